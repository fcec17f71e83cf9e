/*
 * Checks IsArabicLetter with Qt Test's data-driven slots. Each _data slot fills a table of named
 * rows, and Qt Test then calls the matching test slot once per row; that slot fetches the row's
 * columns and compares IsArabicLetter's answer with the expected flag. One table decodes all 256
 * bytes of Windows-1256 and expects true for exactly the 36 codes that isLetterCode accepts. The
 * other table lists single characters at and just past the range ends, harakat, tatweel, Persian
 * letters, Latin letters, digits, a presentation form, two-character strings and the empty string.
 */
#include "core/text/CharacterClasses.h"

#include <QStringDecoder>
#include <QtTest>

class TestCharacterClasses : public QObject {
    Q_OBJECT
private slots:
    void arabicLetterOverTheCodePage_data();
    void arabicLetterOverTheCodePage();
    void arabicLetterEdges_data();
    void arabicLetterEdges();
};

// Every byte of the Arabic code page, decoded, against the codes the letters have there.
void TestCharacterClasses::arabicLetterOverTheCodePage_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<bool>("letter");
    // The six groups hold 22 + 4 + 3 + 1 + 4 + 2 = 36 codes, which is the total checked after the
    // loop, so editing a range without updating that count fails the data slot.
    const auto isLetterCode = [](int code) {
        return (code >= 193 && code <= 214) || (code >= 216 && code <= 219) || (code >= 221 && code <= 223)
            || code == 225 || (code >= 227 && code <= 230) || code == 236 || code == 237;
    };
    QStringDecoder decode("windows-1256");
    // If Qt has no decoder under this name, the data slot stops here instead of building rows from
    // an invalid decoder.
    QVERIFY2(decode.isValid(), "no decoder for windows-1256");
    int letters = 0;
    for (int code = 0; code < 256; ++code) {
        const char byte = char(code);
        const QString character = decode(QByteArrayView(&byte, 1));
        // Each byte must decode to exactly one UTF-16 unit; otherwise the character column would
        // not hold one character per code.
        QCOMPARE(character.size(), 1);
        letters += isLetterCode(code) ? 1 : 0;
        // The row name carries both the byte and the decoded code point, so a failing row shows
        // which byte and which character disagree.
        QTest::addRow("code %d U+%04X", code, unsigned(character.at(0).unicode()))
            << character << isLetterCode(code);
    }
    QCOMPARE(letters, 36);
}

void TestCharacterClasses::arabicLetterOverTheCodePage()
{
    QFETCH(QString, character);
    QFETCH(bool, letter);
    QCOMPARE(IsArabicLetter(character), letter);
}

void TestCharacterClasses::arabicLetterEdges_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("letter");
    QTest::addRow("hamza") << QStringLiteral(u"\u0621") << true;
    QTest::addRow("alef") << QStringLiteral(u"\u0627") << true;
    QTest::addRow("ghain, last of the first range") << QStringLiteral(u"\u063A") << true;
    QTest::addRow("feh, first of the second range") << QStringLiteral(u"\u0641") << true;
    QTest::addRow("yeh") << QStringLiteral(u"\u064A") << true;
    QTest::addRow("alef maksura") << QStringLiteral(u"\u0649") << true;
    // Together with the "space then letter" row, this shows that only the first character of the
    // string decides the answer.
    QTest::addRow("letter then digits") << QStringLiteral(u"\u0628123") << true;
    QTest::addRow("U+0620 before hamza") << QStringLiteral(u"\u0620") << false;
    QTest::addRow("U+063B after ghain") << QStringLiteral(u"\u063B") << false;
    QTest::addRow("tatweel") << QStringLiteral(u"\u0640") << false;
    QTest::addRow("fathatan") << QStringLiteral(u"\u064B") << false;
    QTest::addRow("fatha") << QStringLiteral(u"\u064E") << false;
    QTest::addRow("shadda") << QStringLiteral(u"\u0651") << false;
    QTest::addRow("sukun") << QStringLiteral(u"\u0652") << false;
    QTest::addRow("multiplication sign") << QStringLiteral(u"\u00D7") << false;
    QTest::addRow("a with grave") << QStringLiteral(u"\u00E0") << false;
    QTest::addRow("e with acute") << QStringLiteral(u"\u00E9") << false;
    QTest::addRow("Latin A") << QStringLiteral(u"A") << false;
    QTest::addRow("Latin z") << QStringLiteral(u"z") << false;
    QTest::addRow("digit 7") << QStringLiteral(u"7") << false;
    QTest::addRow("Arabic-Indic digit one") << QStringLiteral(u"\u0661") << false;
    QTest::addRow("Persian peh") << QStringLiteral(u"\u067E") << false;
    QTest::addRow("Persian tcheh") << QStringLiteral(u"\u0686") << false;
    QTest::addRow("Persian jeh") << QStringLiteral(u"\u0698") << false;
    QTest::addRow("Persian gaf") << QStringLiteral(u"\u06AF") << false;
    QTest::addRow("Persian keheh") << QStringLiteral(u"\u06A9") << false;
    QTest::addRow("Farsi yeh") << QStringLiteral(u"\u06CC") << false;
    QTest::addRow("lam-alef ligature form") << QStringLiteral(u"\uFEFB") << false;
    QTest::addRow("space then letter") << QStringLiteral(u" \u0628") << false;
    // A null QString counts as no letter.
    QTest::addRow("empty") << QString() << false;
}

void TestCharacterClasses::arabicLetterEdges()
{
    QFETCH(QString, text);
    QFETCH(bool, letter);
    QCOMPARE(IsArabicLetter(text), letter);
}

// No application object is created, because only strings are tested.
QTEST_APPLESS_MAIN(TestCharacterClasses)
#include "tst_characterclasses.moc"
