/*
 * Tests cover the text statistics. TextInformation builds a report of the non-zero counts, one per
 * CR LF terminated line. TextInformationTooltip puts the same figures on a single comma-separated
 * line. WordCount counts words by a space-squeezing rule, and a brute-force test checks it against
 * a literal restatement of that rule on every short text built from spaces, letters and line
 * breaks. TextTally keeps the figures incrementally: it is reset once from the text, then given
 * each edit's position, removed text and added length, and after every edit its report must equal
 * a full recount.
 */
#include "core/tools/TextInformation.h"

#include "core/text/TextHelpers.h"

#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>

class TestTextInformation : public QObject {
    Q_OBJECT
private slots:
    void summary_data();
    void summary();
    void wordCount_data();
    void wordCount();
    void wordCountMatchesTheSqueezingRule();
    void tooltip_data();
    void tooltip();
    void tallyFollowsEveryChange_data();
    void tallyFollowsEveryChange();
};

void TestTextInformation::summary_data()
{
    // Each row lists the expected report lines in order. A figure that is zero gets no line, so
    // "abc" has no Spaces or Numerics line.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");

    // "Hello world 123" has 15 characters. Of these, 2 are spaces, which leaves 13 Letters; digits
    // and Latin letters are also counted separately, as 3 Numerics and 10 English Letters.
    QTest::addRow("Hello world 123") << QStringLiteral("Hello world 123")
                                     << QStringList{"3 Words", "15 Characters ( 13 Letters + 2 Spaces)", "3 Numerics",
                                                    "10 English Letters"};
    QTest::addRow("Arabic words only") << QStringLiteral(u"\u0645\u0631\u062D\u0628\u0627 \u0628\u0643\u0645")
                                       << QStringList{"2 Words", "9 Characters ( 8 Letters + 1 Spaces)"};
    // Characters exclude the CR LF pairs: 21 code units minus four gives 17. The empty line after
    // the final break makes 3 Lines.
    QTest::addRow("two lines ending in a line break")
        << QStringLiteral("one two\r\nthree four\r\n")
        << QStringList{"4 Words", "17 Characters ( 15 Letters + 2 Spaces)", "3 Lines"};
    QTest::addRow("abc") << QStringLiteral("abc") << QStringList{"1 Words", "3 Characters"};
    QTest::addRow("three spaces") << QStringLiteral("   ") << QStringList{"3 Spaces"};
    QTest::addRow("mixed scripts and punctuation")
        << QStringLiteral(u"Hi, \u0639\u0644\u064A!")
        << QStringList{"2 Words", "8 Characters ( 7 Letters + 1 Spaces)", "3 Arabic Letters", "2 English Letters",
                       "2 Special Caracters"};
    // The blank line counts as a word. With no spaces and two CRs, and the second-last character
    // not a CR, the count is 2 + 1 = 3.
    QTest::addRow("empty line between two lines")
        << QStringLiteral("one\r\n\r\ntwo") << QStringList{"3 Words", "6 Characters", "3 Lines"};
    // A tab is reported under Tabs and is left out of Characters, so "a\tb" has 2 Characters and
    // is still 1 Word.
    QTest::addRow("tabs are not characters")
        << QStringLiteral("a\tb") << QStringList{"1 Words", "2 Characters", "1 Tabs"};
    // Harakat and Arabic-Indic digits are reported as special characters, not as Arabic Letters or
    // Numerics.
    QTest::addRow("harakat and Arabic digits are special")
        << QStringLiteral(u"\u0628\u064E\u0661") << QStringList{"1 Words", "3 Characters", "1 Arabic Letters", "2 Special Caracters"};
    // The control character counts toward Characters but belongs to no class.
    QTest::addRow("control characters count in no class")
        << QStringLiteral(u"a\u0001b") << QStringList{"1 Words", "3 Characters", "2 English Letters"};
    QTest::addRow("digits only") << QStringLiteral("2024")
                                 << QStringList{"1 Words", "4 Characters", "4 Numerics"};
    QTest::addRow("one letter and spaces around it")
        << QStringLiteral("  x  ") << QStringList{"1 Words", "5 Characters ( 1 Letters + 4 Spaces)"};
}

void TestTextInformation::summary()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    // Every report line, including the last, ends in CR LF, so the expected text is joined and
    // then terminated once more.
    const QString expected = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    QCOMPARE(TextInformation(text), expected);
}

void TestTextInformation::wordCount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("words");
    QTest::addRow("empty") << QString() << 0;
    QTest::addRow("spaces only") << QStringLiteral("     ") << 0;
    QTest::addRow("one word") << QStringLiteral("word") << 1;
    QTest::addRow("runs of two to six spaces") << QStringLiteral("a  b   c    d     e      f") << 6;
    // Leading and trailing spaces each count: three spaces plus one, since the text does not end
    // in a line break, gives 4.
    QTest::addRow("leading and trailing spaces") << QStringLiteral(" a b ") << 4;
    // One space plus one CR, and no extra one because the second-last character is a CR, gives 2.
    QTest::addRow("final line break adds none") << QStringLiteral("a b\r\n") << 2;
    // One CR, and since that CR is the second-last character, nothing is added, so the count is 1.
    QTest::addRow("line break alone") << QStringLiteral("\r\n") << 1;
    QTest::addRow("a line break between words") << QStringLiteral("a\r\nb") << 2;
}

void TestTextInformation::wordCount()
{
    QFETCH(QString, text);
    QFETCH(int, words);
    QCOMPARE(WordCount(text), words);
}

// The rule written out literally: squeeze the spaces in three passes, then
// count spaces and CRs, with or without one for a final line break.
static int literalWordCount(const QString& text)
{
    // Each replace scans left to right without rescanning its own output, so a long run is not
    // squeezed to a single space. For example, 40 spaces become 20, then 8, then 4, and still
    // count as four.
    QString s = text;
    s.replace(QLatin1String("  "), QLatin1String(" "));
    s.replace(QLatin1String("   "), QLatin1String(" "));
    s.replace(QLatin1String("  "), QLatin1String(" "));
    if (TrimText(s).isEmpty())
        return 0;
    const int spaces = int(s.count(u' '));
    const int breaks = int(s.count(u'\r'));
    // The extra one is left out when the second-last character is a CR, which is the case for a
    // text ending in CR LF.
    const int count = (s.size() >= 2 && s.at(s.size() - 2) == u'\r') ? spaces + breaks : spaces + breaks + 1;
    // A non-blank text with no spaces or CRs is still one word.
    return count == 0 ? 1 : count;
}

void TestTextInformation::wordCountMatchesTheSqueezingRule()
{
    // every text of up to 7 pieces out of space, letter and CR LF, and longer runs of spaces
    const QStringList pieces{QStringLiteral(" "), QStringLiteral("a"), QStringLiteral("\r\n")};
    // Each round multiplies the texts by three, so 3 + 9 + … + 3^7 = 3279 texts, plus the empty
    // one, are compared.
    QStringList texts{QString()};
    QStringList last{QString()};
    for (int count = 1; count <= 7; ++count) {
        QStringList longer;
        for (const QString& t : std::as_const(last))
            for (const QString& p : pieces)
                longer << t + p;
        texts += longer;
        last = longer;
    }
    // Runs of up to 40 spaces before, after and between words, and after a line break, reach the
    // lengths where the three squeezing passes leave more than one space.
    for (int run = 1; run <= 40; ++run) {
        texts << QString(run, u' ') + u'x' << u'x' + QString(run, u' ') << QStringLiteral("x\r\n") + QString(run, u' ');
        texts << u'x' + QString(run, u' ') + u'y';
    }
    for (const QString& text : std::as_const(texts))
        QVERIFY2(WordCount(text) == literalWordCount(text), qPrintable(QString(text).replace(u'\r', u'R').replace(u'\n', u'N') + u'|'));
}

void TestTextInformation::tooltip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tooltip");
    QTest::addRow("Hello world 123") << QStringLiteral("Hello world 123")
                                     << QStringLiteral(" 3 Words, 15 Characters ( 13 Letters + 2 Spaces), 3 Numerics, 10 English Letters ");
    QTest::addRow("abc") << QStringLiteral("abc") << QStringLiteral(" 1 Words, 3 Characters ");
    QTest::addRow("empty") << QString() << QStringLiteral("  ");
}

void TestTextInformation::tooltip()
{
    QFETCH(QString, text);
    QFETCH(QString, tooltip);
    QCOMPARE(TextInformationTooltip(text), tooltip);
}

void TestTextInformation::tallyFollowsEveryChange_data()
{
    QTest::addColumn<QString>("alphabet");
    // spaces and line breaks weigh most: the word count lives on their runs
    QTest::addRow("spaces and line breaks") << QStringLiteral("a  \r\n\r\n ");
    // This alphabet includes upper and lower Latin, Arabic letters, a digit, a tab, CR LF,
    // punctuation, a haraka and a control character, so every class of the report is exercised.
    QTest::addRow("every class") << QStringLiteral("aZ \u0628\u0645 7\t\r\n.\u064B\u0001 ");
    QTest::addRow("spaces only") << QStringLiteral(" ");
}

// Random edits, each a replacement somewhere in the text (at the ends, in
// runs of spaces, across line breaks); after each the kept figures must give
// what counting the whole text gives.
void TestTextInformation::tallyFollowsEveryChange()
{
    QFETCH(QString, alphabet);
    // The fixed seed repeats the same edit sequence on every run, so a failure can be reproduced.
    QRandomGenerator random(20261213);
    const auto piece = [&](int maxLength) {
        QString s;
        const int length = random.bounded(maxLength + 1);
        for (int i = 0; i < length; ++i)
            s += alphabet.at(random.bounded(int(alphabet.size())));
        return s;
    };
    QString text;
    TextTally tally;
    tally.reset(text);
    for (int step = 0; step < 3000; ++step) {
        // Any position from the start to just past the end can be chosen.
        const int position = text.isEmpty() ? 0 : random.bounded(int(text.size()) + 1);
        // Between zero and six characters are removed, never past the end, so some edits are pure
        // insertions.
        const int removedLength = random.bounded(int(std::min<qsizetype>(6, text.size() - position)) + 1);
        const QString removed = text.mid(position, removedLength);
        // Every fiftieth step inserts up to 40 characters to build long runs; the other steps
        // insert up to 4.
        const QString added = piece(step % 50 == 0 ? 40 : 4);
        text.replace(position, removed.size(), added);
        // update is called after text.replace, so it receives the already edited text along with
        // the removed string and the added length.
        tally.update(text, position, removed, added.size());
        QCOMPARE(tally.information(text), TextInformation(text));
        QCOMPARE(tally.tooltip(text), TextInformationTooltip(text));
    }
    // Resetting to a different text checks that the earlier figures are discarded rather than
    // added to.
    tally.reset(QStringLiteral("  two   words \r\n"));
    QCOMPARE(tally.information(QStringLiteral("  two   words \r\n")), TextInformation(QStringLiteral("  two   words \r\n")));
}

QTEST_APPLESS_MAIN(TestTextInformation)
#include "tst_textinformation.moc"
