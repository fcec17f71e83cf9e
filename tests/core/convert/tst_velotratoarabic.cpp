/*
 * Tests VelotraToArabic, which turns Latin Velotra transliteration into Arabic using
 * single-character and two-character (digraph) rules. It is checked against hand-written examples
 * and against ordered::velotraToArabic, a reference that applies the replacements one after
 * another. Arabic text is also sent through ArabicToVelotra and back, with expectedRoundTrip
 * predicting the result and isDigraphClash filtering out pairs whose spellings merge wrongly.
 * Further tests check that VelotraToArabicCanSplitAt only allows cuts where the two halves convert
 * as the whole does, and that VelotraToArabicUtf8 writes the same bytes as the UTF-16 conversion
 * encoded to UTF-8. The randomised tests use fixed seeds, so any failure repeats on every run.
 */
#include "OrderedReplacements.h"
#include "core/convert/Velotra.h"

#include <QtTest>

namespace {

// The Arabic letters and marks of the two Velotra tables, and the Arabic comma.
const QString kTableLetters = QStringLiteral(
    u"\u0627\u0623\u0622\u0628\u062A\u062C\u062D\u062F\u0630\u0631\u0632\u0633\u0635\u0637\u0639\u0641\u0642"
    u"\u0643\u0644\u0645\u0646\u0647\u0648\u064A\u0649\u0621\u060C"
    u"\u064E\u064B\u064F\u064C\u0651\u0650\u064D"
    u"\u0629\u062B\u062E\u0636\u0634\u0638\u063A\u0624\u0626\u0625");

// These constants are the letters that isDigraphClash compares.
constexpr char16_t kAlef = u'\u0627';
constexpr char16_t kAlefHamza = u'\u0623';
constexpr char16_t kHamza = u'\u0621';
constexpr char16_t kAlefHamzaBelow = u'\u0625';
constexpr char16_t kTehMarbuta = u'\u0629';

// What Arabic text of the table letters becomes after a trip to Velotra and
// back: the letters that share a Velotra spelling come back as one of them.
QString expectedRoundTrip(const QString& arabic)
{
    // The prediction is built one character at a time. Madda alef, fatha and shadda come back as
    // alef; hamza comes back as alef-hamza; fathatan and kasratan come back as noon; dammatan
    // comes back as damma. Every other character is kept.
    QString s;
    for (QChar c : arabic) {
        switch (c.unicode()) {
        case u'\u0622':  // alef with madda
        case u'\u064E':  // fatha
        case u'\u0651':  // shadda
            s += QChar(kAlef);
            break;
        case u'\u0621':  // hamza
            s += QChar(kAlefHamza);
            break;
        case u'\u064B':  // fathatan
        case u'\u064D':  // kasratan
            s += QChar(u'\u0646');
            break;
        case u'\u064C':  // dammatan
            s += QChar(u'\u064F');
            break;
        default:
            s += c;
        }
    }
    // The alef fix runs after the mapping, so a hamza that follows an alef ends up as hamza again.
    // Since replace works left to right without overlap, alef, alef-hamza, alef-hamza becomes
    // alef, hamza, alef-hamza, which matches the a22 example.
    s.replace(QStringLiteral(u"\u0627\u0623"), QStringLiteral(u"\u0627\u0621"));
    return s;
}

// The two letter pairs whose Velotra spellings run into another digraph:
// alef with hamza below before a hamza (2E2, E2 is read first), and a hamza
// before teh marbuta (2ET, 2E is read first).
bool isDigraphClash(QChar first, QChar second)
{
    // The round-trip tests skip pairs that return true here, and roundTripDigraphClashes pins down
    // what those pairs actually become.
    const char16_t a = first.unicode();
    const char16_t b = second.unicode();
    // Hamza below is spelled 2E. A following letter spelled with 2 or 2E gives the string E2 in
    // the middle, which is read first.
    if (a == kAlefHamzaBelow && (b == kAlefHamza || b == kHamza || b == kAlefHamzaBelow))
        return true;
    // Alef-hamza and hamza are spelled 2, and teh marbuta is spelled ET. The resulting 2ET is read
    // as 2E followed by a lone T.
    return (a == kAlefHamza || a == kHamza) && b == kTehMarbuta;
}

bool hasDigraphClash(const QString& s)
{
    // The loop starts at 1 so that every adjacent pair is checked once. A string shorter than two
    // characters has no pair and returns false.
    for (qsizetype i = 1; i < s.size(); ++i) {
        if (isDigraphClash(s[i - 1], s[i]))
            return true;
    }
    return false;
}

} // namespace

class TestVelotraToArabic : public QObject {
    Q_OBJECT
private slots:
    void examples_data();
    void examples();
    void singleCharacters_data();
    void singleCharacters();
    void digraphs_data();
    void digraphs();
    void copiedUnchanged_data();
    void copiedUnchanged();
    void sameAsOrderedReplacementsOnGeneratedText();
    void roundTripOfEveryLetterPair();
    void roundTripOfGeneratedText();
    void roundTripDigraphClashes_data();
    void roundTripDigraphClashes();
    void splitPointsConvertApart();
    void utf8WayEqualsUtf16Way_data();
    void utf8WayEqualsUtf16Way();
};

void TestVelotraToArabic::examples_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    // Each row must give the same result from the one-pass conversion and from the ordered
    // reference.
    QTest::addRow("empty") << QString() << QString();
    QTest::addRow("ktab") << QStringLiteral(u"ktab") << QStringLiteral(u"\u0643\u062A\u0627\u0628");
    QTest::addRow("SHms") << QStringLiteral(u"SHms") << QStringLiteral(u"\u0634\u0645\u0633");
    // Both TH and the final ET are digraphs, so eight characters become five letters.
    QTest::addRow("THlaTHET") << QStringLiteral(u"THlaTHET") << QStringLiteral(u"\u062B\u0644\u0627\u062B\u0629");
    QTest::addRow("7'yr") << QStringLiteral(u"7'yr") << QStringLiteral(u"\u062E\u064A\u0631");
    QTest::addRow("msW2wl") << QStringLiteral(u"msW2wl") << QStringLiteral(u"\u0645\u0633\u0624\u0648\u0644");
    QTest::addRow("2Eslam") << QStringLiteral(u"2Eslam") << QStringLiteral(u"\u0625\u0633\u0644\u0627\u0645");
    QTest::addRow("sma2") << QStringLiteral(u"sma2") << QStringLiteral(u"\u0633\u0645\u0627\u0621");
    QTest::addRow("Zhb") << QStringLiteral(u"Zhb") << QStringLiteral(u"\u0630\u0647\u0628");
    QTest::addRow("3li") << QStringLiteral(u"3li") << QStringLiteral(u"\u0639\u0644\u0649");
    QTest::addRow("n3m, la") << QStringLiteral(u"n3m, la") << QStringLiteral(u"\u0646\u0639\u0645\u060C \u0644\u0627");
    // AH and plain h both give U+0647.
    QTest::addRow("AH") << QStringLiteral(u"AH") << QStringLiteral(u"\u0647");
    // letter case decides between a digraph and two letters
    QTest::addRow("sh") << QStringLiteral(u"sh") << QStringLiteral(u"\u0633\u0647");
    QTest::addRow("SH") << QStringLiteral(u"SH") << QStringLiteral(u"\u0634");
    QTest::addRow("shams") << QStringLiteral(u"shams") << QStringLiteral(u"\u0633\u0647\u0627\u0645\u0633");
    // After SH becomes a letter, the capitals A, M and S are not part of any digraph here and are
    // copied as Latin.
    QTest::addRow("SHAMS") << QStringLiteral(u"SHAMS") << QStringLiteral(u"\u0634AMS");
    // A lone H is copied, e and o become the marks listed in singleCharacters, and each l becomes
    // lam.
    QTest::addRow("Hello") << QStringLiteral(u"Hello") << QStringLiteral(u"H\u0650\u0644\u0644\u064F");
    // the order of the digraphs, not their position, decides an overlap
    QTest::addRow("ETH") << QStringLiteral(u"ETH") << QStringLiteral(u"E\u062B");
    // Together these rows show TH, W2 and E2 winning over 2E, and 2E winning over ET, even when
    // the loser starts earlier.
    QTest::addRow("2E2") << QStringLiteral(u"2E2") << QStringLiteral(u"\u0623\u0626");
    QTest::addRow("E2E") << QStringLiteral(u"E2E") << QStringLiteral(u"\u0626E");
    QTest::addRow("W2E") << QStringLiteral(u"W2E") << QStringLiteral(u"\u0624E");
    QTest::addRow("2ET") << QStringLiteral(u"2ET") << QStringLiteral(u"\u0625T");
    QTest::addRow("2E2E") << QStringLiteral(u"2E2E") << QStringLiteral(u"\u0623\u0626E");
    QTest::addRow("E2E2") << QStringLiteral(u"E2E2") << QStringLiteral(u"\u0626\u0626");
    QTest::addRow("2ETH") << QStringLiteral(u"2ETH") << QStringLiteral(u"\u0625\u062B");
    QTest::addRow("W2ETH") << QStringLiteral(u"W2ETH") << QStringLiteral(u"\u0624E\u062B");
    // After 8, r and a become letters, 2E is read before ET, so the trailing T is left as Latin.
    QTest::addRow("8ra2ET") << QStringLiteral(u"8ra2ET") << QStringLiteral(u"\u0642\u0631\u0627\u0625T");
    // the alef fix
    QTest::addRow("2") << QStringLiteral(u"2") << QStringLiteral(u"\u0623");
    // A 2 directly after alef gives hamza instead of alef-hamza. A 2 anywhere else gives
    // alef-hamza.
    QTest::addRow("a2") << QStringLiteral(u"a2") << QStringLiteral(u"\u0627\u0621");
    QTest::addRow("2ana") << QStringLiteral(u"2ana") << QStringLiteral(u"\u0623\u0627\u0646\u0627");
    // Only the 2 right after the alef changes. The second 2 follows a hamza and stays alef-hamza.
    QTest::addRow("a22") << QStringLiteral(u"a22") << QStringLiteral(u"\u0627\u0621\u0623");
    QTest::addRow("a2a2") << QStringLiteral(u"a2a2") << QStringLiteral(u"\u0627\u0621\u0627\u0621");
    QTest::addRow("alef and alef-hamza already Arabic") << QStringLiteral(u"\u0627\u0623")
                                                         << QStringLiteral(u"\u0627\u0621");
    // The fix also applies when the alef-hamza is already Arabic and only the alef was typed in
    // Latin.
    QTest::addRow("a before Arabic alef-hamza") << QStringLiteral(u"a\u0623") << QStringLiteral(u"\u0627\u0621");
    // Here 2E is taken as a digraph first, and the fix touches only alef-hamza, so the hamza below
    // stays.
    QTest::addRow("a2E keeps the hamza below") << QStringLiteral(u"a2E") << QStringLiteral(u"\u0627\u0625");
    // vowels
    QTest::addRow("kataba") << QStringLiteral(u"kataba") << QStringLiteral(u"\u0643\u0627\u062A\u0627\u0628\u0627");
    QTest::addRow("enta") << QStringLiteral(u"enta") << QStringLiteral(u"\u0650\u0646\u062A\u0627");
    // Backslash maps to '/', 1 is not in the table, and 2 becomes alef-hamza.
    QTest::addRow("1\\2") << QStringLiteral(u"1\\2") << QStringLiteral(u"1/\u0623");
    QTest::addRow("ktab with Arabic") << QStringLiteral(u"ktab \u0643\u062A\u0627\u0628")
                                      << QStringLiteral(u"\u0643\u062A\u0627\u0628 \u0643\u062A\u0627\u0628");
    QTest::addRow("line breaks") << QStringLiteral(u"ktab\r\n\r\nSHms\n")
                                 << QStringLiteral(u"\u0643\u062A\u0627\u0628\r\n\r\n\u0634\u0645\u0633\n");
    // A digraph only joins adjacent characters, so a line break between S and H leaves both as
    // Latin.
    QTest::addRow("digraph split by a line break") << QStringLiteral(u"S\r\nH") << QStringLiteral(u"S\r\nH");
}

void TestVelotraToArabic::examples()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(VelotraToArabic(input), expected);
    // The reference must agree on every row, so these examples pin down both implementations at
    // once.
    QCOMPARE(ordered::velotraToArabic(input), expected);
}

// Each Velotra character that the base table turns into Arabic.
void TestVelotraToArabic::singleCharacters_data()
{
    // The digits 2, 3, 6, 7, 8 and 9 stand for letters, while 0, 1, 4 and 5 are copied (see
    // copiedUnchanged).
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::addRow("a") << QStringLiteral(u"a") << QStringLiteral(u"\u0627");
    QTest::addRow("t") << QStringLiteral(u"t") << QStringLiteral(u"\u062A");
    QTest::addRow("b") << QStringLiteral(u"b") << QStringLiteral(u"\u0628");
    QTest::addRow("w") << QStringLiteral(u"w") << QStringLiteral(u"\u0648");
    QTest::addRow("d") << QStringLiteral(u"d") << QStringLiteral(u"\u062F");
    QTest::addRow("y") << QStringLiteral(u"y") << QStringLiteral(u"\u064A");
    QTest::addRow("e") << QStringLiteral(u"e") << QStringLiteral(u"\u0650");
    QTest::addRow("z") << QStringLiteral(u"z") << QStringLiteral(u"\u0632");
    QTest::addRow("f") << QStringLiteral(u"f") << QStringLiteral(u"\u0641");
    // Z is the one capital that is a letter on its own. Other capitals convert only inside
    // digraphs.
    QTest::addRow("Z") << QStringLiteral(u"Z") << QStringLiteral(u"\u0630");
    QTest::addRow("g") << QStringLiteral(u"g") << QStringLiteral(u"\u062C");
    QTest::addRow("2") << QStringLiteral(u"2") << QStringLiteral(u"\u0623");
    QTest::addRow("h") << QStringLiteral(u"h") << QStringLiteral(u"\u0647");
    QTest::addRow("3") << QStringLiteral(u"3") << QStringLiteral(u"\u0639");
    QTest::addRow("i") << QStringLiteral(u"i") << QStringLiteral(u"\u0649");
    QTest::addRow("6") << QStringLiteral(u"6") << QStringLiteral(u"\u0637");
    QTest::addRow("k") << QStringLiteral(u"k") << QStringLiteral(u"\u0643");
    QTest::addRow("7") << QStringLiteral(u"7") << QStringLiteral(u"\u062D");
    QTest::addRow("l") << QStringLiteral(u"l") << QStringLiteral(u"\u0644");
    QTest::addRow("8") << QStringLiteral(u"8") << QStringLiteral(u"\u0642");
    QTest::addRow("m") << QStringLiteral(u"m") << QStringLiteral(u"\u0645");
    QTest::addRow("9") << QStringLiteral(u"9") << QStringLiteral(u"\u0635");
    QTest::addRow("n") << QStringLiteral(u"n") << QStringLiteral(u"\u0646");
    QTest::addRow("backslash") << QStringLiteral(u"\\") << QStringLiteral(u"/");
    QTest::addRow("o") << QStringLiteral(u"o") << QStringLiteral(u"\u064F");
    QTest::addRow("comma") << QStringLiteral(u",") << QStringLiteral(u"\u060C");
    QTest::addRow("r") << QStringLiteral(u"r") << QStringLiteral(u"\u0631");
    QTest::addRow("s") << QStringLiteral(u"s") << QStringLiteral(u"\u0633");
}

void TestVelotraToArabic::singleCharacters()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(VelotraToArabic(input), expected);
}

void TestVelotraToArabic::digraphs_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    // Each digraph is two input characters that give exactly one Arabic letter.
    QTest::addRow("AH") << QStringLiteral(u"AH") << QStringLiteral(u"\u0647");
    QTest::addRow("TH") << QStringLiteral(u"TH") << QStringLiteral(u"\u062B");
    QTest::addRow("7'") << QStringLiteral(u"7'") << QStringLiteral(u"\u062E");
    QTest::addRow("9'") << QStringLiteral(u"9'") << QStringLiteral(u"\u0636");
    QTest::addRow("SH") << QStringLiteral(u"SH") << QStringLiteral(u"\u0634");
    QTest::addRow("6'") << QStringLiteral(u"6'") << QStringLiteral(u"\u0638");
    QTest::addRow("3'") << QStringLiteral(u"3'") << QStringLiteral(u"\u063A");
    QTest::addRow("W2") << QStringLiteral(u"W2") << QStringLiteral(u"\u0624");
    QTest::addRow("E2") << QStringLiteral(u"E2") << QStringLiteral(u"\u0626");
    QTest::addRow("2E") << QStringLiteral(u"2E") << QStringLiteral(u"\u0625");
    QTest::addRow("ET") << QStringLiteral(u"ET") << QStringLiteral(u"\u0629");
}

void TestVelotraToArabic::digraphs()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(VelotraToArabic(input), expected);
    // a digraph between spaces and letters is still one letter
    QCOMPARE(VelotraToArabic(QStringLiteral(u" b") + input + QStringLiteral(u"b ")),
             QStringLiteral(u" \u0628") + expected + QStringLiteral(u"\u0628 "));
}

void TestVelotraToArabic::copiedUnchanged_data()
{
    QTest::addColumn<QString>("input");
    // Every input here must come back identical.
    QTest::addRow("letters without a letter") << QStringLiteral(u"cjpquvx");
    QTest::addRow("capitals outside digraphs") << QStringLiteral(u"ABCDFGIJKLMNOPQRUVXY");
    QTest::addRow("digits") << QStringLiteral(u"0145");
    QTest::addRow("apostrophe alone") << QStringLiteral(u"'");
    // An apostrophe with no digraph-starting digit before it is copied.
    QTest::addRow("apostrophe after 8") << QStringLiteral(u"'x'");
    QTest::addRow("punctuation") << QStringLiteral(u"./><");
    QTest::addRow("white space") << QStringLiteral(u" \t\r\n");
    QTest::addRow("Arabic letters") << QStringLiteral(u"\u0643\u062A\u0627\u0628 \u0634\u0645\u0633");
    // A surrogate pair must be copied whole and never split into two units.
    QTest::addRow("surrogate pair") << QStringLiteral(u"\U0001F600");
}

void TestVelotraToArabic::copiedUnchanged()
{
    QFETCH(QString, input);
    QCOMPARE(VelotraToArabic(input), input);
}

// The one-pass conversion against the literal ordered replacements, on text
// crowded with the characters of overlapping digraphs.
void TestVelotraToArabic::sameAsOrderedReplacementsOnGeneratedText()
{
    // The fixed seed makes the random texts the same on every run. The alphabets grow from only
    // the characters of overlapping digraphs to ones that also include Arabic alef, alef-hamza and
    // hamza, which exercise the alef fix.
    QRandomGenerator random(20240601);
    const QString alphabets[] = {
        QStringLiteral(u"WE2TH"),
        QStringLiteral(u"AHTSWE2'796 3a,\\"),
        QStringLiteral(u"AHTSWE2'79638abehnotwZ,\\. \r\n\u0627\u0623\u0621"),
    };
    for (const QString& alphabet : alphabets) {
        for (int i = 0; i < 20000; ++i) {
            const QString input = ordered::randomText(random, alphabet, 24);
            const QString expected = ordered::velotraToArabic(input);
            // QFAIL is used instead of QCOMPARE so the failure message names the input that
            // differed.
            if (VelotraToArabic(input) != expected)
                QFAIL(qPrintable(QStringLiteral("differs on \"%1\"").arg(input)));
        }
    }
}

void TestVelotraToArabic::roundTripOfEveryLetterPair()
{
    // Every ordered pair of table letters is tested, including a letter paired with itself and the
    // Arabic comma.
    for (QChar first : kTableLetters) {
        for (QChar second : kTableLetters) {
            if (isDigraphClash(first, second))
                continue;
            const QString arabic = QString(first) + second;
            QCOMPARE(VelotraToArabic(ArabicToVelotra(arabic)), expectedRoundTrip(arabic));
        }
    }
}

void TestVelotraToArabic::roundTripOfGeneratedText()
{
    QRandomGenerator random(777);
    // Space, CR and LF are added so that generated texts contain word and line breaks. Space is
    // listed twice.
    const QString alphabet = kTableLetters + QStringLiteral(u"  \r\n");
    int checked = 0;
    // Only texts without a clash are counted, so the loop checks exactly 5000 clash-free texts and
    // draws again whenever it meets a clash.
    while (checked < 5000) {
        const QString arabic = ordered::randomText(random, alphabet, 30);
        if (hasDigraphClash(arabic))
            continue;
        ++checked;
        const QString back = VelotraToArabic(ArabicToVelotra(arabic));
        if (back != expectedRoundTrip(arabic))
            QFAIL(qPrintable(QStringLiteral("\"%1\" came back as \"%2\"").arg(arabic, back)));
    }
}

void TestVelotraToArabic::roundTripDigraphClashes_data()
{
    QTest::addColumn<QString>("arabic");
    QTest::addColumn<QString>("back");
    // These rows record what the clashing pairs skipped above actually become. The hamza and teh
    // marbuta pair, for example, comes back with a Latin T.
    QTest::addRow("hamza before teh marbuta") << QStringLiteral(u"\u0642\u0631\u0627\u0621\u0629")
                                              << QStringLiteral(u"\u0642\u0631\u0627\u0625T");
    QTest::addRow("alef-hamza before teh marbuta") << QStringLiteral(u"\u0623\u0629")
                                                   << QStringLiteral(u"\u0625T");
    QTest::addRow("hamza below before alef-hamza") << QStringLiteral(u"\u0625\u0623")
                                                   << QStringLiteral(u"\u0623\u0626");
    QTest::addRow("hamza below before hamza") << QStringLiteral(u"\u0625\u0621") << QStringLiteral(u"\u0623\u0626");
    QTest::addRow("hamza below twice") << QStringLiteral(u"\u0625\u0625") << QStringLiteral(u"\u0623\u0626E");
    // Latin letters and digits in the Arabic input are left alone by ArabicToVelotra, so
    // VelotraToArabic then converts them.
    QTest::addRow("Latin letters and digits are converted too") << QStringLiteral(u"\u0628 b3")
                                                                << QStringLiteral(u"\u0628 \u0628\u0639");
    // For the same reason, a Latin comma comes back as the Arabic comma.
    QTest::addRow("Latin comma") << QStringLiteral(u"\u0628, \u0628") << QStringLiteral(u"\u0628\u060C \u0628");
}

void TestVelotraToArabic::roundTripDigraphClashes()
{
    QFETCH(QString, arabic);
    QFETCH(QString, back);
    QCOMPARE(VelotraToArabic(ArabicToVelotra(arabic)), back);
}

// Where the conversion may cut, two pieces convert as the whole does.
void TestVelotraToArabic::splitPointsConvertApart()
{
    // The alphabet is made of digraph characters and Arabic alef forms, so many positions fall
    // inside a digraph or next to the alef fix.
    QRandomGenerator random(99);
    const QString alphabet = QStringLiteral(u"AHTSWE2'7963a \u0627\u0623");
    int cuts = 0;
    for (int i = 0; i < 5000; ++i) {
        const QString input = ordered::randomText(random, alphabet, 16);
        const QString whole = VelotraToArabic(input);
        // Every inner position is tried, but only the cuts that VelotraToArabicCanSplitAt allows
        // are checked.
        for (qsizetype pos = 1; pos < input.size(); ++pos) {
            if (!VelotraToArabicCanSplitAt(input, pos))
                continue;
            ++cuts;
            QCOMPARE(VelotraToArabic(input.left(pos)) + VelotraToArabic(input.mid(pos)), whole);
        }
    }
    // This guards against a split function that refuses almost every cut, which would make the
    // loop above pass without testing anything.
    QVERIFY(cuts > 1000);
    // A cut inside a digraph, or between an alef and the 2 that the alef fix changes, must be
    // refused.
    QVERIFY(!VelotraToArabicCanSplitAt(u"SH", 1));
    QVERIFY(!VelotraToArabicCanSplitAt(u"a2", 1));
    QVERIFY(VelotraToArabicCanSplitAt(u"ab", 1));
}

void TestVelotraToArabic::utf8WayEqualsUtf16Way_data()
{
    QTest::addColumn<QStringList>("pieces");
    // Each piece is a whole code point, so joining pieces never splits a surrogate pair.
    QTest::addRow("digraph letters, chains") << QStringList{u"W"_qs, u"E"_qs, u"2"_qs, u"T"_qs, u"H"_qs, u"A"_qs,
                                                           u"S"_qs, u"'"_qs, u"7"_qs, u"a"_qs};
    QTest::addRow("alef fix across Latin and Arabic")
        << QStringList{u"a"_qs, u"2"_qs, u"\u0627"_qs, u"\u0623"_qs, u"E"_qs, u"W"_qs, u" "_qs};
    QTest::addRow("plain letters, marks, line ends")
        << QStringList{u"b"_qs, u"t"_qs, u"k"_qs, u"Z"_qs, u"."_qs, u","_qs, u"\\"_qs, u"\r"_qs, u"\n"_qs,
                       u" "_qs, u"\u061F"_qs, u"\u064E"_qs, u"9"_qs, u"3"_qs, u"'"_qs};
    // These sit next to the UTF-8 length boundaries: U+00E9 and U+07FF take two bytes, U+0800 and
    // U+20AC take three, and the emoji takes four.
    QTest::addRow("three- and four-byte characters beside digraphs")
        << QStringList{u"\u20AC"_qs, u"\U0001F600"_qs, u"S"_qs, u"H"_qs, u"2"_qs, u"a"_qs, u"\u00E9"_qs,
                       u"\u0800"_qs, u"\u07FF"_qs};
}

// The streaming converter's UTF-8 way has its own loop; it must write the
// UTF-8 of the reference conversion, for every prefix of the text (a text may
// end inside a digraph or a chain).
void TestVelotraToArabic::utf8WayEqualsUtf16Way()
{
    QFETCH(QStringList, pieces);
    QRandomGenerator random(31337);
    for (int i = 0; i < 3000; ++i) {
        QString input;
        // The text is built from 0 to 24 randomly chosen pieces.
        for (int k = random.bounded(25); k > 0; --k)
            input += pieces[random.bounded(int(pieces.size()))];
        // Every prefix is tried, from empty to the whole text.
        for (qsizetype end = 0; end <= input.size(); ++end) {
            const QStringView prefix = QStringView(input).left(end);
            // A prefix ending on a high surrogate would cut a pair in half, so it is skipped.
            if (end > 0 && prefix.back().isHighSurrogate())
                continue;
            // Each UTF-16 unit needs at most three UTF-8 bytes, and a surrogate pair (two units)
            // needs four. The buffer is then cut to the byte count that VelotraToArabicUtf8
            // returns.
            QByteArray utf8(3 * prefix.size(), '\0');
            utf8.truncate(VelotraToArabicUtf8(prefix, utf8.data()));
            // The reference is the UTF-16 conversion encoded with Qt's own UTF-8 encoder.
            const QByteArray expected = VelotraToArabic(prefix.toString()).toUtf8();
            if (utf8 != expected)
                QFAIL(qPrintable(QStringLiteral("differs on \"%1\"").arg(prefix)));
        }
    }
}

// As in the other test file, main runs without a QApplication, and the moc include serves the
// Q_OBJECT class declared in this file.
QTEST_APPLESS_MAIN(TestVelotraToArabic)
#include "tst_velotratoarabic.moc"
