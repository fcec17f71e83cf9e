// The searches and replacements of Find and Replace, and the helpers of Repeat
// and the number boxes, as pure functions.
#include "core/tools/FindText.h"
#include "core/tools/RepeatText.h"

#include <QtTest>

// Each private slot is a test. A slot named X_data fills the rows that X reads.
class TestFindText : public QObject {
    Q_OBJECT
private slots:
    void find_data();
    void find();
    void successiveFinds_data();
    void successiveFinds();
    void replaceEvery_data();
    void replaceEvery();
    void leadingNumber_data();
    void leadingNumber();
    void typedNumberText_data();
    void typedNumberText();
    void numberBoxText_data();
    void numberBoxText();
    void repeatText_data();
    void repeatText();
};

void TestFindText::find_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("backward");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("expected");

    // from is the search point. A result of -1 means no hit.
    QTest::addRow("forward from the start") << "one two one" << "one" << false << false << 0 << 0;
    // From 1 the hit at 0 lies before the point, so the next "one", at 8, is found.
    QTest::addRow("forward skips a hit before the point") << "one two one" << "one" << false << false << 1 << 8;
    QTest::addRow("forward finds a hit at the point") << "one two one" << "two" << false << false << 4 << 4;
    // The only "two" starts before 5, and a forward search does not go back to the start.
    QTest::addRow("forward does not wrap") << "one two one" << "two" << false << false << 5 << -1;
    QTest::addRow("forward at the very end") << "abc" << "c" << false << false << 3 << -1;
    // A point far past the end gives no hit.
    QTest::addRow("forward past the end") << "abc" << "c" << false << false << 40 << -1;
    QTest::addRow("case ignored") << "xx abc" << "Abc" << false << false << 0 << 3;
    QTest::addRow("case matched misses") << "xx abc" << "Abc" << false << true << 0 << -1;
    QTest::addRow("case matched finds exact") << "abc Abc" << "Abc" << false << true << 0 << 4;
    // Positions count UTF-16 units: a four-letter word, a space, a five-letter word and a space
    // put the second occurrence at 4+1+5+1 = 11.
    QTest::addRow("Arabic letters") << QString::fromUtf8("سلام عليكم سلام") << QString::fromUtf8("سلام") << false
                                    << false << 1 << 11;
    // CR and LF count as two characters, and a match may span them.
    QTest::addRow("across a line break") << "ab\r\ncd" << "b\r\nc" << false << false << 0 << 1;
    QTest::addRow("longer than the text") << "ab" << "abc" << false << false << 0 << -1;
    // An empty search text never matches.
    QTest::addRow("empty search text") << "abc" << "" << false << false << 0 << -1;
    QTest::addRow("empty text") << "" << "a" << false << false << 0 << -1;
    // backward: starts two before the point, so from a caret right after a
    // one-character occurrence, that occurrence is not found
    QTest::addRow("backward one character right before the caret") << "xax" << "a" << true << false << 2 << -1;
    // From 3, hits starting at or before 3-2 = 1 count, so the 'a' at 1 is found.
    QTest::addRow("backward one character further back") << "xaxx" << "a" << true << false << 3 << 1;
    // A two-character word ending at the caret starts at 5-2 = 3, so it is found.
    QTest::addRow("backward word ending at the caret") << "ab cd" << "cd" << true << false << 5 << 3;
    QTest::addRow("backward last of several") << "ab ab ab x" << "ab" << true << false << 10 << 6;
    // From 7 the limit is 5, so the hit at 6 is skipped and the one at 3 is found.
    QTest::addRow("backward continuing below a hit") << "ab ab ab" << "ab" << true << false << 7 << 3;
    QTest::addRow("backward from the start") << "abc" << "a" << true << false << 0 << -1;
    // From 1 the limit is -1, so not even position 0 is searched.
    QTest::addRow("backward from one") << "abc" << "a" << true << false << 1 << -1;
    QTest::addRow("backward to position zero") << "abc" << "a" << true << false << 2 << 0;
    QTest::addRow("backward ignores case") << "ABC x" << "abc" << true << false << 5 << 0;
    QTest::addRow("backward matches case") << "ABC abc x" << "ABC" << true << true << 9 << 0;
    // From 50 the limit 48 lies past every position, so the last 'c', at 2, is found.
    QTest::addRow("backward from beyond the end") << "abc" << "c" << true << false << 50 << 2;
}

void TestFindText::find()
{
    QFETCH(QString, text);
    QFETCH(QString, what);
    QFETCH(bool, backward);
    QFETCH(bool, matchCase);
    QFETCH(int, from);
    QFETCH(int, expected);
    // The fields are filled in declaration order: search text, direction, case flag, point.
    SearchRequest request{what, backward ? SearchDirection::Backward : SearchDirection::Forward, matchCase, from};
    QCOMPARE(FindInText(text, request), expected);
}

void TestFindText::successiveFinds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("backward");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QList<int>>("hits");

    // The Find button moves the caret one on from a hit before searching again.
    QTest::addRow("aa in aaa overlaps") << "aaa" << "aa" << false << 0 << QList<int>{0, 1, -1};
    QTest::addRow("forward through three") << "a-a-a" << "a" << false << 0 << QList<int>{0, 2, 4, -1};
    QTest::addRow("backward through three") << "a-a-a" << "a" << true << 5 << QList<int>{2, 0, -1};
    QTest::addRow("backward words") << "ab ab ab" << "ab" << true << 8 << QList<int>{6, 3, 0, -1};
}

// Find as the button runs it: the point of each search comes from the caret
// (one on from the previous hit) and the previous search.
void TestFindText::successiveFinds()
{
    QFETCH(QString, text);
    QFETCH(QString, what);
    QFETCH(bool, backward);
    QFETCH(int, caret);
    QFETCH(QList<int>, hits);
    // point carries state between iterations. from() maps the current selection start to a search
    // position, and searched() records where this search left the selection.
    SearchPoint point;
    int selStart = caret;
    bool hitBefore = false;
    QList<int> found;
    // There is one search per expected entry. A trailing -1 shows the sequence stops rather than
    // wraps.
    for (qsizetype i = 0; i < hits.size(); ++i) {
        if (hitBefore)
            selStart += 1;
        const int hit = FindInText(text, {what, backward ? SearchDirection::Backward : SearchDirection::Forward, false,
                                          point.from(selStart)});
        // A miss leaves the selection start where it was.
        if (hit >= 0) {
            selStart = hit;
            hitBefore = true;
        }
        point.searched(selStart);
        found << hit;
    }
    QCOMPARE(found, hits);
}

void TestFindText::replaceEvery_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("with");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("count");

    QTest::addRow("every word") << "a b a b a" << "a" << "xy" << "xy b xy b xy" << 3;
    // ReplaceEvery always matches case, so "abc" and "ABC" stay.
    QTest::addRow("exact case only") << "Abc abc ABC Abc" << "Abc" << "-" << "- abc ABC -" << 2;
    // Matches are taken left to right without overlap, at 0 and 2, and the fifth 'a' is left
    // alone: "bba".
    QTest::addRow("no overlaps, left to right") << "aaaaa" << "aa" << "b" << "bba" << 2;
    // Inserted text is not searched again, so one replacement happens.
    QTest::addRow("replacement holds the search text") << "ab" << "a" << "aa" << "aab" << 1;
    QTest::addRow("to nothing") << "1,234,567" << "," << "" << "1234567" << 2;
    QTest::addRow("line breaks") << "a\r\nb\r\nc" << "\r\n" << " " << "a b c" << 2;
    QTest::addRow("not there") << "abc" << "z" << "y" << "abc" << 0;
    // An empty search text replaces nothing and counts zero.
    QTest::addRow("empty search text changes nothing") << "abc" << "" << "y" << "abc" << 0;
    QTest::addRow("empty text") << "" << "a" << "b" << "" << 0;
    QTest::addRow("Arabic") << QString::fromUtf8("من من إلى") << QString::fromUtf8("من") << QString::fromUtf8("عن")
                            << QString::fromUtf8("عن عن إلى") << 2;
}

void TestFindText::replaceEvery()
{
    QFETCH(QString, text);
    QFETCH(QString, what);
    QFETCH(QString, with);
    QFETCH(QString, expected);
    QFETCH(int, count);
    const Replaced replaced = ReplaceEvery(text, what, with);
    QCOMPARE(replaced.text, expected);
    QCOMPARE(replaced.count, count);
}

void TestFindText::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<long long>("expected");
    QTest::addRow("digits") << "123" << 123LL;
    QTest::addRow("digits then letters") << "12abc" << 12LL;
    QTest::addRow("letters alone") << "abc" << 0LL;
    QTest::addRow("empty") << "" << 0LL;
    QTest::addRow("leading spaces") << "  42" << 42LL;
    QTest::addRow("leading zeros") << "007" << 7LL;
    QTest::addRow("minus sign") << "-5" << -5LL;
    // The sign is accepted, and reading stops at the first non-digit.
    QTest::addRow("plus sign") << "+9x" << 9LL;
    QTest::addRow("sign alone") << "-" << 0LL;
    // Only ASCII digits are read.
    QTest::addRow("Arabic-Indic digits are not read") << QString::fromUtf8("١٢") << 0LL;
    // The value is capped at INT_MAX, 2147483647, even though the return is a long long.
    QTest::addRow("saturates") << "99999999999999999999" << 2147483647LL;
}

void TestFindText::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(long long, expected);
    QCOMPARE(LeadingNumber(text), expected);
}

void TestFindText::typedNumberText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::addRow("12abc") << "12abc" << "12";
    QTest::addRow("a first digit below the smallest stays") << "1" << "1";
    // Text with no leading digits becomes "0".
    QTest::addRow("letters alone") << "x" << "0";
    QTest::addRow("leading zeros") << "007" << "7";
    // Leading zeros collapse to a single 0.
    QTest::addRow("a second zero") << "00" << "0";
    // A negative number is not allowed and becomes "0".
    QTest::addRow("negative") << "-4" << "0";
    // Empty text stays empty, unlike the letters-only case.
    QTest::addRow("empty stays empty") << "" << "";
}

void TestFindText::typedNumberText()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QCOMPARE(TypedNumberText(typed), expected);
}

void TestFindText::numberBoxText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("smallest");
    QTest::addColumn<QString>("expected");
    // Values below the smallest allowed, 2 for Repeat, are raised to it.
    QTest::addRow("0 in Repeat") << "0" << 2 << "2";
    QTest::addRow("1 in Repeat") << "1" << 2 << "2";
    QTest::addRow("12abc in Repeat") << "12abc" << 2 << "12";
    QTest::addRow("letters in Repeat") << "x" << 2 << "2";
    QTest::addRow("leading zeros dropped") << "0040" << 2 << "40";
    QTest::addRow("0 in Go to line") << "0" << 1 << "1";
    QTest::addRow("1 in Go to line") << "1" << 1 << "1";
    QTest::addRow("negative in Go to line") << "-3" << 1 << "1";
    QTest::addRow("five digits kept") << "40000" << 2 << "40000";
    // Unlike TypedNumberText, empty text is also replaced by the smallest value.
    QTest::addRow("empty in Repeat") << "" << 2 << "2";
}

void TestFindText::numberBoxText()
{
    QFETCH(QString, typed);
    QFETCH(int, smallest);
    QFETCH(QString, expected);
    QCOMPARE(NumberBoxText(typed, smallest), expected);
}

void TestFindText::repeatText_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<long long>("count");
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<QString>("expected");
    QTest::addRow("ab three times") << "ab" << 3LL << 32000 << true << "ababab";
    QTest::addRow("line break kept") << "a\r\n" << 2LL << 32000 << true << "a\r\na\r\n";
    // 4 × 8000 = 32000 characters, exactly the limit, still fits.
    QTest::addRow("exactly the limit") << "abcd" << 8000LL << 32000 << true << QString(QStringLiteral("abcd").repeated(8000));
    // 3 × 10667 = 32001 characters is one over the limit.
    QTest::addRow("one over the limit") << "abc" << 10667LL << 32000 << false << "";
    QTest::addRow("20000 characters twice") << QString(20000, u'x') << 2LL << 32000 << false << "";
    QTest::addRow("one character 40000 times") << "x" << 40000LL << 32000 << false << "";
    // 3 × 4E+18 exceeds the long long range, yet the result must simply be none.
    QTest::addRow("huge count does not overflow") << "abc" << 4000000000000000000LL << 32000 << false << "";
}

void TestFindText::repeatText()
{
    QFETCH(QString, source);
    QFETCH(long long, count);
    QFETCH(int, limit);
    QFETCH(bool, fits);
    QFETCH(QString, expected);
    const std::optional<QString> repeated = RepeatText(source, count, limit);
    QCOMPARE(repeated.has_value(), fits);
    // A result that does not fit has no text to compare.
    if (fits)
        QCOMPARE(*repeated, expected);
}

// A QCoreApplication is created but no GUI.
QTEST_GUILESS_MAIN(TestFindText)
#include "tst_findtext.moc"
