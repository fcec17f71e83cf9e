// The text transformations on their own: letter case, reversal, lines,
// deletions and the two spacings.
#include "core/tools/Transformations.h"

#include <QtTest>

#include <functional>
#include <map>

namespace {

// A fixed US English locale keeps the sort order the same whatever the locale of the machine
// running the tests.
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

// The transformations by the name a row gives, as the menus apply them.
const std::map<QString, std::function<QString(const QString&)>>& Transforms()
{
    // The function-local static builds the map once, on first use. Transforms that need extra
    // arguments are wrapped in lambdas that fix the order, locale or count.
    static const std::map<QString, std::function<QString(const QString&)>> transforms = {
        {QStringLiteral("upper"), UpperCase},
        {QStringLiteral("lower"), LowerCase},
        {QStringLiteral("proper"), ProperCase},
        {QStringLiteral("inverse"), InverseCase},
        {QStringLiteral("zigzag"), ZigZagCase},
        {QStringLiteral("reverse letters"), ReverseLetters},
        {QStringLiteral("reverse words"), ReverseWords},
        {QStringLiteral("reverse lines"), ReverseLines},
        {QStringLiteral("merge"), MergeLines},
        {QStringLiteral("sort ascending"), [](const QString& t) { return Sortlines(t, SortOrder::Ascending, kEnglish); }},
        {QStringLiteral("sort descending"),
         [](const QString& t) { return Sortlines(t, SortOrder::Descending, kEnglish); }},
        {QStringLiteral("delete spaces"), DeleteSpaces},
        {QStringLiteral("delete tabs"), DeleteTabs},
        {QStringLiteral("unique"), UniqueCharacters},
        {QStringLiteral("delete letters"), DeleteLetters},
        {QStringLiteral("delete digits"), DeleteDigits},
        {QStringLiteral("expand 2"), [](const QString& t) { return ExpandText(t, 2); }},
        {QStringLiteral("wide 1"), [](const QString& t) { return WidenText(t, 1); }},
    };
    return transforms;
}

// Reports whether every surrogate of the text belongs to a whole pair.
bool IsWellFormed(const QString& text)
{
    // A high surrogate must be followed by a low one, which is then skipped; a low surrogate met
    // on its own fails. A transform that splits or reorders a pair is caught here.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate()) {
            if (i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate())
                return false;
            ++i;
        } else if (text.at(i).isLowSurrogate()) {
            return false;
        }
    }
    return true;
}

} // namespace

class TestTransformations : public QObject {
    Q_OBJECT
private slots:
    void transform_data();
    void transform();
    void countsAreClamped_data();
    void countsAreClamped();
    void sortKeepsEveryCharacter();
};

void TestTransformations::transform_data()
{
    QTest::addColumn<QString>("transform");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    const QString emoji = QStringLiteral("\U0001F600");   // grinning face, a surrogate pair
    const QString emoji2 = QStringLiteral("\U0001F601");  // shares its high surrogate with the one above
    const QString thumb = QStringLiteral("\U0001F44D\U0001F3FD");  // thumbs up with a skin tone
    // kataba: kaf, fatha, teh, fatha, beh, fatha
    const QString kataba = QStringLiteral("\u0643\u064E\u062A\u064E\u0628\u064E");
    // The same three letters in reverse order, each still followed by its own fatha.
    const QString batak = QStringLiteral("\u0628\u064E\u062A\u064E\u0643\u064E");

    QTest::addRow("upper: Hello World 123") << "upper" << "Hello World 123" << "HELLO WORLD 123";
    // ß upper-cases to two letters, so the result can be longer than the input.
    QTest::addRow("upper: sharp s is mapped whole") << "upper" << "stra\u00DFe" << "STRASSE";
    QTest::addRow("upper: Arabic and digits unchanged") << "upper" << "\u0633\u0644\u0627\u0645 7a" << "\u0633\u0644\u0627\u0645 7A";
    QTest::addRow("lower: Hello World 123") << "lower" << "Hello World 123" << "hello world 123";
    QTest::addRow("proper: words by space, tab and line break")
        << "proper" << "hello wORLD\tfOO\r\nbar" << "Hello World\tFoo\r\nBar";
    // Only a word's first character is raised and the rest are lowered, so a word that starts with
    // a digit ends up entirely lower case.
    QTest::addRow("proper: a word starting with digits") << "proper" << "12ABC dEF" << "12abc Def";
    // Apostrophe and hyphen do not start a new word, so "neil" and "smith" are lowered.
    QTest::addRow("proper: punctuation does not start a word") << "proper" << "o'NEIL-smith" << "O'neil-smith";
    QTest::addRow("inverse: Hello World 123") << "inverse" << "Hello World 123" << "hELLO wORLD 123";
    QTest::addRow("inverse: Arabic unchanged") << "inverse" << "a\u0628B" << "A\u0628b";
    QTest::addRow("inverse: sharp s becomes SS") << "inverse" << "Stra\u00DFe" << "sTRASSE";
    // Places count from zero across the whole text, spaces included: odd places are raised and
    // even ones lowered, so the w after the space is at place 6 and lowered.
    QTest::addRow("zigzag: hello world") << "zigzag" << "hello world" << "hElLo wOrLd";
    // Places are counted on the input, so the two letters each ß becomes do not shift later
    // places. B at place 2 is still lowered.
    QTest::addRow("zigzag: sharp s at an even place") << "zigzag" << "A\u00DFB\u00DF" << "aSSbSS";
    // CR and LF each take one place, so c is at place 4 and d at place 5.
    QTest::addRow("zigzag: line breaks count") << "zigzag" << "ab\r\ncd" << "aB\r\ncD";
    // The emoji takes one place, not two code units, so c lands at place 3 and is raised.
    QTest::addRow("zigzag: an emoji counts as one character") << "zigzag" << "a" + emoji + "bc" << "a" + emoji + "bC";

    QTest::addRow("reverse letters: abc") << "reverse letters" << "abc" << "cba";
    // The CR LF pair moves as one unit and keeps its order, instead of becoming LF CR.
    QTest::addRow("reverse letters: CR LF stays one break") << "reverse letters" << "ab\r\ncd" << "dc\r\nba";
    QTest::addRow("reverse letters: emoji stays whole") << "reverse letters" << "ab" + emoji + "c" << "c" + emoji + "ba";
    // The skin-tone modifier stays after its emoji, moving with it as one unit.
    QTest::addRow("reverse letters: emoji with skin tone") << "reverse letters" << "x" + thumb << thumb + "x";
    QTest::addRow("reverse letters: Arabic marks stay on their letter")
        << "reverse letters" << kataba << batak;
    QTest::addRow("reverse letters: empty") << "reverse letters" << "" << "";
    // The words swap but the two-space gap stays where it was.
    QTest::addRow("reverse words: one  two") << "reverse words" << "one  two" << "two  one";
    QTest::addRow("reverse words: no spaces unchanged") << "reverse words" << "abc" << "abc";
    // Only spaces separate words, so the words are "a", "b\r\nc" and "d", and only the outer two
    // swap.
    QTest::addRow("reverse words: line breaks are not separators")
        << "reverse words" << "a b\r\nc d" << "d b\r\nc a";
    QTest::addRow("reverse lines: a, b, c") << "reverse lines" << "a\r\nb\r\nc" << "c\r\nb\r\na";
    // Each line is trimmed, and a line of spaces becomes an empty line that is kept.
    QTest::addRow("reverse lines: spaces trimmed, blank line kept")
        << "reverse lines" << "  a \r\n   \r\nb" << "b\r\n\r\na";
    QTest::addRow("merge: each CR LF becomes one space") << "merge" << "a\r\nb\r\nc" << "a b c";
    // A CR LF pair, a lone CR and a lone LF each become one space, so the two pairs between c and
    // d give two spaces.
    QTest::addRow("merge: lone CR and lone LF too") << "merge" << "a\rb\nc\r\n\r\nd" << "a b c  d";

    // The blank line is dropped. Apple sorts before banana despite its capital letter.
    QTest::addRow("sort ascending: banana, Apple, blank, cherry")
        << "sort ascending" << "banana\r\nApple\r\n\r\ncherry" << "Apple\r\nbanana\r\ncherry";
    QTest::addRow("sort descending: banana, Apple, blank, cherry")
        << "sort descending" << "banana\r\nApple\r\n\r\ncherry" << "cherry\r\nbanana\r\nApple";
    // The line of spaces and the empty line after the final break are dropped, and the result has
    // no trailing break.
    QTest::addRow("sort: lines of spaces dropped, final break dropped")
        << "sort ascending" << "b\r\n   \r\na\r\n" << "a\r\nb";
    // A lone CR ends a line, and the result is joined with CR LF.
    QTest::addRow("sort: a lone CR ends a line") << "sort ascending" << "b\ra" << "a\r\nb";
    QTest::addRow("sort: lines kept unchanged") << "sort ascending" << "b  \r\na\tx" << "a\tx\r\nb  ";
    // b and B do not differ in the ordering, so b stays before B, as it came in.
    QTest::addRow("sort: case does not order, equal lines keep their order")
        << "sort ascending" << "b\r\na\r\nB" << "a\r\nb\r\nB";
    QTest::addRow("sort: characters outside the Arabic code page")
        << "sort ascending" << "\u0436\u0443\u043A\r\n\u03A9mega\r\nalpha\r\n" + emoji + " smile"
        << emoji + " smile\r\nalpha\r\n\u03A9mega\r\n\u0436\u0443\u043A";
    QTest::addRow("sort: Arabic lines") << "sort descending"
                                        << "\u0628\u0627\u0628\r\n\u0623\u0645\u0644\r\n\u062A\u0645\u0631"
                                        << "\u062A\u0645\u0631\r\n\u0628\u0627\u0628\r\n\u0623\u0645\u0644";
    QTest::addRow("sort: empty") << "sort ascending" << "" << "";

    QTest::addRow("delete spaces") << "delete spaces" << " a b\tc  d " << "ab\tcd";
    QTest::addRow("delete tabs") << "delete tabs" << "\ta b\t\tc" << "a bc";
    QTest::addRow("unique: hello world") << "unique" << "hello world" << "helo wrd";
    QTest::addRow("unique: case-sensitive") << "unique" << "AaAa" << "Aa";
    // Each character is kept at its first appearance, compared as whole code points, so emoji2 is
    // not taken for a repeat of emoji even though they share a high surrogate.
    QTest::addRow("unique: emoji sharing a surrogate stay whole")
        << "unique" << emoji + emoji2 + emoji << emoji + emoji2;
    // Letters and the comma are removed, and the two spaces left between 12 and 3 are squeezed to
    // one.
    QTest::addRow("delete letters: Room 12, floor 3") << "delete letters" << "Room 12, floor 3" << " 12 3";
    QTest::addRow("delete letters: Arabic letters go, breaks stay")
        << "delete letters" << "\u0633\u0644\u0627\u0645 7\r\nx9" << " 7\r\n9";
    // The five spaces left once the letters are gone are squeezed to a single space.
    QTest::addRow("delete letters: five spaces become one") << "delete letters" << "a  b   c" << " ";
    QTest::addRow("delete digits") << "delete digits" << "a1b22 c0" << "ab c";
    // Only ASCII digits are removed; the Arabic-Indic three stays.
    QTest::addRow("delete digits: Arabic-Indic digits kept") << "delete digits" << "1\u0663" << "\u0663";
    QTest::addRow("expand: abc") << "expand 2" << "abc" << "aabbcc";
    QTest::addRow("expand: empty") << "expand 2" << "" << "";
    // The surrogate pair is repeated as a whole, not unit by unit.
    QTest::addRow("expand: emoji doubled whole") << "expand 2" << emoji << emoji + emoji;
    QTest::addRow("wide: abc") << "wide 1" << "abc" << "a b c";
    // CR and LF are widened separately, and no space follows the final b.
    QTest::addRow("wide: a space after CR and after LF") << "wide 1" << "a\r\nb" << "a \r \n b";
    QTest::addRow("wide: emoji kept whole") << "wide 1" << emoji + "a" << emoji + " a";
    QTest::addRow("wide: empty") << "wide 1" << "" << "";
}

void TestTransformations::transform()
{
    QFETCH(QString, transform);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const auto it = Transforms().find(transform);
    QVERIFY2(it != Transforms().end(), qPrintable(transform));
    // Every result is also checked for unbroken surrogate pairs, whatever the transform.
    const QString result = it->second(text);
    QCOMPARE(result, expected);
    QVERIFY(IsWellFormed(result));
}

void TestTransformations::countsAreClamped_data()
{
    QTest::addColumn<bool>("widen");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("copies");  // of each character (expand) or spaces after it (wide)

    // Counts are held between 1 and 100, so zero and negative values act as 1 and larger ones as
    // 100.
    QTest::addRow("expand 0 is 1") << false << 0 << 1;
    QTest::addRow("expand -5 is 1") << false << -5 << 1;
    QTest::addRow("expand 3") << false << 3 << 3;
    QTest::addRow("expand 500 is 100") << false << 500 << 100;
    QTest::addRow("wide 0 is 1") << true << 0 << 1;
    QTest::addRow("wide 4") << true << 4 << 4;
    QTest::addRow("wide 101 is 100") << true << 101 << 100;
}

void TestTransformations::countsAreClamped()
{
    QFETCH(bool, widen);
    QFETCH(int, n);
    QFETCH(int, copies);
    if (widen) {
        // each character, then its spaces; the very last space goes
        const QString expected = "x" + QString(copies, u' ') + "y" + QString(copies - 1, u' ');
        QCOMPARE(WidenText(QStringLiteral("xy"), n), expected);
    } else {
        QCOMPARE(ExpandText(QStringLiteral("xy"), n), QString(copies, u'x') + QString(copies, u'y'));
    }
}

// The lines come back as they went in, whatever their characters: no code
// page on the way turns any of them into "?".
void TestTransformations::sortKeepsEveryCharacter()
{
    QStringList lines;
    // Forty consecutive code points, each on its own line with a suffix, make lines that differ
    // only in their first character.
    for (char32_t c = 0x20AC; c < 0x20AC + 40; ++c)
        lines << QString::fromUcs4(&c, 1) + QStringLiteral(" line");
    // These code points lie above the Basic Multilingual Plane, so each is a surrogate pair that
    // sorting must keep intact.
    const char32_t pictographs[] = {0x1F600, 0x1F680, 0x1F4A1, 0x1F9E9};
    for (char32_t c : pictographs)
        lines << QString::fromUcs4(&c, 1) + QStringLiteral(" emoji");
    lines << QStringLiteral("\u4E2D\u6587") << QStringLiteral("\u05E2\u05D1\u05E8\u05D9\u05EA");
    const QString sorted = Sortlines(lines.join(QStringLiteral("\r\n")), SortOrder::Ascending, kEnglish);
    QStringList back = sorted.split(QStringLiteral("\r\n"));
    // An equal line count means no line was dropped, merged or split. Sorting both lists before
    // comparing checks the same multiset of lines, whatever order the locale chose.
    QCOMPARE(back.size(), lines.size());
    QVERIFY(!sorted.contains(u'?'));
    back.sort();
    lines.sort();
    QCOMPARE(back, lines);
}

QTEST_APPLESS_MAIN(TestTransformations)
#include "tst_transformations.moc"
