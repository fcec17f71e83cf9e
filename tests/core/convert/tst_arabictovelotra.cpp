// Arabic to Velotra: every table entry, the word examples, and the one-pass
// conversion against the ordered replacements it stands for.
#include "core/convert/Velotra.h"
#include "core/convert/VelotraTables.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

// The conversion written the long way: each table entry replaced over the whole text, in table order.
QString orderedReplacements(QString text)
{
    // Each replace rescans the whole text, so later entries also read what earlier ones wrote. The
    // one-pass conversion must match that result.
    for (int i = 0; i < kBaseCount; ++i)
        text.replace(QChar(kBaseArabic[i]), QChar(kBaseVelotra[i]));
    // kDigraphVelotra holds two units per entry, so entry i's pair sits at 2i and 2i+1; entry 3,
    // for example, sits at 6 and 7.
    for (int i = 0; i < kDigraphCount; ++i)
        text.replace(QChar(kDigraphArabic[i]), QString(QChar(kDigraphVelotra[2 * i])) + QChar(kDigraphVelotra[2 * i + 1]));
    return text;
}

} // namespace

class TestArabicToVelotra : public QObject {
    Q_OBJECT
private slots:
    // One row per table entry, named by code point, such as "U+0628".
    void baseTable_data()
    {
        QTest::addColumn<QString>("arabic");
        QTest::addColumn<QString>("velotra");
        // from is a single UTF-16 unit; to is the expected Latin-1 output of one or two
        // characters.
        struct Row { char16_t from; const char* to; };
        static const Row rows[] = {
            {0x0627, "a"}, {0x0623, "2"}, {0x0622, "a"}, {0x0628, "b"}, {0x062A, "t"}, {0x062C, "g"},
            {0x062D, "7"}, {0x062F, "d"}, {0x0630, "Z"}, {0x0631, "r"}, {0x0632, "z"}, {0x0633, "s"},
            {0x0635, "9"}, {0x0637, "6"}, {0x0639, "3"}, {0x0641, "f"}, {0x0642, "8"}, {0x0643, "k"},
            {0x0644, "l"}, {0x0645, "m"}, {0x0646, "n"}, {0x0647, "h"}, {0x0648, "w"}, {0x064A, "y"},
            {0x0649, "i"}, {0x0621, "2"}, {'1', "1"}, {'2', "2"}, {'3', "3"}, {'4', "4"}, {'5', "5"},
            {'6', "6"}, {'7', "7"}, {'8', "8"}, {'9', "9"}, {'0', "0"}, {'.', "."}, {',', ","},
            {'/', "\\"}, {0x060C, ","}, {'>', ">"}, {'<', "<"}, {0x064E, "a"}, {0x064B, "n"},
            {0x064F, "o"}, {0x064C, "o"}, {0x0651, "a"}, {0x0650, "e"}, {0x064D, "n"},
            // the digraphs
            {0x0629, "ET"}, {0x062B, "TH"}, {0x062E, "7'"}, {0x0636, "9'"}, {0x0634, "SH"},
            {0x0638, "6'"}, {0x063A, "3'"}, {0x0624, "W2"}, {0x0626, "E2"}, {0x0625, "2E"},
        };
        // Adding a table entry without a matching row stops the build.
        static_assert(std::size(rows) == kBaseCount + kDigraphCount);
        for (const Row& r : rows)
            QTest::addRow("U+%04X", unsigned(r.from)) << QString(QChar(r.from)) << QString::fromLatin1(r.to);
    }
    // Besides the entry alone, the test wraps it in x and y to check that the mapping holds
    // mid-text and that neighbouring Latin passes through unchanged.
    void baseTable()
    {
        QFETCH(QString, arabic);
        QFETCH(QString, velotra);
        QCOMPARE(ArabicToVelotra(arabic), velotra);
        // in the middle of Latin text too
        QCOMPARE(ArabicToVelotra(QStringLiteral("x") + arabic + QStringLiteral("y")),
                 QStringLiteral("x") + velotra + QStringLiteral("y"));
    }

    void words_data()
    {
        QTest::addColumn<QString>("arabic");
        QTest::addColumn<QString>("velotra");
        QTest::addRow("kitab") << QStringLiteral("\u0643\u062A\u0627\u0628") << QStringLiteral("ktab");
        QTest::addRow("shams") << QStringLiteral("\u0634\u0645\u0633") << QStringLiteral("SHms");
        QTest::addRow("thalatha") << QStringLiteral("\u062B\u0644\u0627\u062B\u0629") << QStringLiteral("THlaTHET");
        QTest::addRow("khayr") << QStringLiteral("\u062E\u064A\u0631") << QStringLiteral("7'yr");
        QTest::addRow("mas'ul") << QStringLiteral("\u0645\u0633\u0624\u0648\u0644") << QStringLiteral("msW2wl");
        QTest::addRow("islam") << QStringLiteral("\u0625\u0633\u0644\u0627\u0645") << QStringLiteral("2Eslam");
        QTest::addRow("sama'") << QStringLiteral("\u0633\u0645\u0627\u0621") << QStringLiteral("sma2");
        QTest::addRow("dhahab") << QStringLiteral("\u0630\u0647\u0628") << QStringLiteral("Zhb");
        QTest::addRow("ala") << QStringLiteral("\u0639\u0644\u0649") << QStringLiteral("3li");
        QTest::addRow("na'am, la") << QStringLiteral("\u0646\u0639\u0645\u060C \u0644\u0627") << QStringLiteral("n3m, la");
        QTest::addRow("1/2") << QStringLiteral("1/2") << QStringLiteral("1\\2");
        QTest::addRow("kataba with fathas") << QStringLiteral("\u0643\u064E\u062A\u064E\u0628\u064E") << QStringLiteral("kataba");
        // Traced through the table: m, o for damma, d, a for fatha, r, a for shadda, e for kasra,
        // s, o for dammatan give "modaraeso".
        QTest::addRow("modarris with marks")
            << QStringLiteral("\u0645\u064F\u062F\u064E\u0631\u0651\u0650\u0633\u064C") << QStringLiteral("modaraeso");
        // Sukun U+0652 is in neither table, so it passes through unchanged after the m.
        QTest::addRow("sukun stays") << QStringLiteral("\u0645\u0652") << QStringLiteral("m\u0652");
        QTest::addRow("latin passes") << QStringLiteral("Hello 123") << QStringLiteral("Hello 123");
        QTest::addRow("mixed line and breaks")
            << QStringLiteral("Hi \u0628\r\n\u062A\tx") << QStringLiteral("Hi b\r\nt\tx");
        QTest::addRow("empty") << QString() << QString();
        QTest::addRow("outside the tables")
            << QStringLiteral("\u061F\u061B\u0640\u0670\u0660\u0669\u06AF\uFEFB") << QStringLiteral("\u061F\u061B\u0640\u0670\u0660\u0669\u06AF\uFEFB");
    }
    void words()
    {
        QFETCH(QString, arabic);
        QFETCH(QString, velotra);
        QCOMPARE(ArabicToVelotra(arabic), velotra);
    }

    void onePassEqualsOrderedReplacements()
    {
        // Text drawn from the table sources, the Arabic block around them, Latin letters and line breaks.
        QString alphabet = QString::fromUtf16(kBaseArabic) + QString::fromUtf16(kDigraphArabic)
                           + QStringLiteral("abcXYZ'\\ \r\n\t\u061F\u0652\u0670\u0660");
        // Every unit from U+0600 to U+06FF is added, so characters beside the table entries, but
        // not in them, appear too.
        for (char16_t c = 0x0600; c < 0x0700; ++c)
            alphabet += QChar(c);
        // A fixed seed makes any failing text come back on every run.
        QRandomGenerator random(20261212);
        for (int round = 0; round < 200; ++round) {
            QString text;
            // The length runs from 1 to 399, so the empty text is covered only by words_data.
            const int length = int(random.bounded(1, 400));
            for (int i = 0; i < length; ++i)
                text += alphabet.at(random.bounded(int(alphabet.size())));
            // Each round compares the one-pass conversion with the entry-by-entry replacement of
            // the same random text.
            QCOMPARE(ArabicToVelotra(text), orderedReplacements(text));
        }
    }
};

// Builds a main with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestArabicToVelotra)
#include "tst_arabictovelotra.moc"
