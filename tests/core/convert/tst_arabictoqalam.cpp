/*
 * Tests the Arabic-to-Qalam conversion against fixed words, against each table entry on its own,
 * against counts of collapsed a runs, and against characters that must pass through unchanged. The
 * ordered:: reference, which does one literal replacement per table entry, is the yardstick for
 * the seeded random comparisons. Two further tests cover the streaming side: converting the two
 * halves of a text cut where ArabicToQalamCanSplitAt allows must equal converting the whole text,
 * and ConvertStream in ToQalam mode must give the UTF-8 of ArabicToQalam however its input bytes
 * are cut into writes.
 */
#include "OrderedReplacements.h"
#include "core/convert/ConvertStream.h"
#include "core/convert/Qalam.h"

#include <QtTest>

class TestArabicToQalam : public QObject {
    Q_OBJECT
private slots:
    void words_data();
    void words();
    void everyTableEntry_data();
    void everyTableEntry();
    void runsOfA_data();
    void runsOfA();
    void copiedUnchanged_data();
    void copiedUnchanged();
    void sameAsOrderedReplacementsOnGeneratedText();
    void splitPointsConvertApart();
    void utf8WayEqualsUtf16Way_data();
    void utf8WayEqualsUtf16Way();
};

void TestArabicToQalam::words_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::addRow("empty") << QString() << QString();
    QTest::addRow("ktab") << QStringLiteral(u"\u0643\u062A\u0627\u0628") << QStringLiteral(u"ktab");
    QTest::addRow("mrHba") << QStringLiteral(u"\u0645\u0631\u062D\u0628\u0627") << QStringLiteral(u"mrHba");
    QTest::addRow("alslam 'lykm") << QStringLiteral(u"\u0627\u0644\u0633\u0644\u0627\u0645 \u0639\u0644\u064A\u0643\u0645")
                                  << QStringLiteral(u"alslam 'lykm");
    QTest::addRow("thlathet") << QStringLiteral(u"\u062B\u0644\u0627\u062B\u0629") << QStringLiteral(u"thlathet");
    QTest::addRow("qran") << QStringLiteral(u"\u0642\u0631\u0622\u0646") << QStringLiteral(u"qran");
    QTest::addRow("dhhb") << QStringLiteral(u"\u0630\u0647\u0628") << QStringLiteral(u"dhhb");
    QTest::addRow("'eslam") << QStringLiteral(u"\u0625\u0633\u0644\u0627\u0645") << QStringLiteral(u"'eslam");
    QTest::addRow("msw'wl") << QStringLiteral(u"\u0645\u0633\u0624\u0648\u0644") << QStringLiteral(u"msw'wl");
    QTest::addRow("sae'l") << QStringLiteral(u"\u0633\u0627\u0626\u0644") << QStringLiteral(u"sae'l");
    QTest::addRow("sma'") << QStringLiteral(u"\u0633\u0645\u0627\u0621") << QStringLiteral(u"sma'");
    QTest::addRow("'Hmd") << QStringLiteral(u"\u0623\u062D\u0645\u062F") << QStringLiteral(u"'Hmd");
    QTest::addRow("ghrfet") << QStringLiteral(u"\u063A\u0631\u0641\u0629") << QStringLiteral(u"ghrfet");
    QTest::addRow("Dw'") << QStringLiteral(u"\u0636\u0648\u0621") << QStringLiteral(u"Dw'");
    QTest::addRow("SbaH") << QStringLiteral(u"\u0635\u0628\u0627\u062D") << QStringLiteral(u"SbaH");
    QTest::addRow("Talb") << QStringLiteral(u"\u0637\u0627\u0644\u0628") << QStringLiteral(u"Talb");
    QTest::addRow("n'm, la") << QStringLiteral(u"\u0646\u0639\u0645\u060C \u0644\u0627") << QStringLiteral(u"n'm, la");
    // the fatha before an alef keeps the long a
    QTest::addRow("baaba") << QStringLiteral(u"\u0628\u064E\u0627\u0628\u064E") << QStringLiteral(u"baaba");
    QTest::addRow("two alefs") << QStringLiteral(u"\u0628\u0627\u0627\u0628") << QStringLiteral(u"baab");
    // the a's of Latin text collapse as well
    QTest::addRow("bazaar") << QStringLiteral(u"bazaar") << QStringLiteral(u"bazar");
    QTest::addRow("Latin a after alef") << QStringLiteral(u"\u0627a") << QStringLiteral(u"aa");
    QTest::addRow("capital A stays") << QStringLiteral(u"AA") << QStringLiteral(u"AA");
    QTest::addRow("lines") << QStringLiteral(u"\u0643\u062A\u0627\u0628\r\n\u0630\u0647\u0628\r\n")
                           << QStringLiteral(u"ktab\r\ndhhb\r\n");
    QTest::addRow("slash and Arabic comma") << QStringLiteral(u"1/2\u060C3") << QStringLiteral(u"1\\2,3");
}

void TestArabicToQalam::words()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(ArabicToQalam(input), expected);
    QCOMPARE(ordered::arabicToQalam(input), expected);
}

// Each letter and mark of the two tables on its own (a bare alef is one a:
// its aa collapses).
void TestArabicToQalam::everyTableEntry_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::addRow("base 1 U+0623") << QStringLiteral(u"\u0623") << QStringLiteral(u"'");
    QTest::addRow("base 2 U+0622") << QStringLiteral(u"\u0622") << QStringLiteral(u"a");
    QTest::addRow("base 3 U+0628") << QStringLiteral(u"\u0628") << QStringLiteral(u"b");
    QTest::addRow("base 4 U+062A") << QStringLiteral(u"\u062A") << QStringLiteral(u"t");
    QTest::addRow("base 5 U+062C") << QStringLiteral(u"\u062C") << QStringLiteral(u"g");
    QTest::addRow("base 6 U+062D") << QStringLiteral(u"\u062D") << QStringLiteral(u"H");
    QTest::addRow("base 7 U+062F") << QStringLiteral(u"\u062F") << QStringLiteral(u"d");
    QTest::addRow("base 8 U+0631") << QStringLiteral(u"\u0631") << QStringLiteral(u"r");
    QTest::addRow("base 9 U+0632") << QStringLiteral(u"\u0632") << QStringLiteral(u"z");
    QTest::addRow("base 10 U+0633") << QStringLiteral(u"\u0633") << QStringLiteral(u"s");
    QTest::addRow("base 11 U+0635") << QStringLiteral(u"\u0635") << QStringLiteral(u"S");
    QTest::addRow("base 12 U+0636") << QStringLiteral(u"\u0636") << QStringLiteral(u"D");
    QTest::addRow("base 13 U+0637") << QStringLiteral(u"\u0637") << QStringLiteral(u"T");
    QTest::addRow("base 14 U+0638") << QStringLiteral(u"\u0638") << QStringLiteral(u"Z");
    QTest::addRow("base 15 U+0639") << QStringLiteral(u"\u0639") << QStringLiteral(u"'");
    QTest::addRow("base 16 U+0641") << QStringLiteral(u"\u0641") << QStringLiteral(u"f");
    QTest::addRow("base 17 U+0642") << QStringLiteral(u"\u0642") << QStringLiteral(u"q");
    QTest::addRow("base 18 U+0643") << QStringLiteral(u"\u0643") << QStringLiteral(u"k");
    QTest::addRow("base 19 U+0644") << QStringLiteral(u"\u0644") << QStringLiteral(u"l");
    QTest::addRow("base 20 U+0645") << QStringLiteral(u"\u0645") << QStringLiteral(u"m");
    QTest::addRow("base 21 U+0646") << QStringLiteral(u"\u0646") << QStringLiteral(u"n");
    QTest::addRow("base 22 U+0647") << QStringLiteral(u"\u0647") << QStringLiteral(u"h");
    QTest::addRow("base 23 U+0648") << QStringLiteral(u"\u0648") << QStringLiteral(u"w");
    QTest::addRow("base 24 U+064A") << QStringLiteral(u"\u064A") << QStringLiteral(u"y");
    QTest::addRow("base 25 U+0649") << QStringLiteral(u"\u0649") << QStringLiteral(u"i");
    QTest::addRow("base 26 U+0621") << QStringLiteral(u"\u0621") << QStringLiteral(u"'");
    QTest::addRow("base 40 U+060C") << QStringLiteral(u"\u060C") << QStringLiteral(u",");
    QTest::addRow("base 43 U+064E") << QStringLiteral(u"\u064E") << QStringLiteral(u"a");
    QTest::addRow("base 44 U+064B") << QStringLiteral(u"\u064B") << QStringLiteral(u"n");
    QTest::addRow("base 45 U+064F") << QStringLiteral(u"\u064F") << QStringLiteral(u"o");
    QTest::addRow("base 46 U+064C") << QStringLiteral(u"\u064C") << QStringLiteral(u"o");
    QTest::addRow("base 47 U+0651") << QStringLiteral(u"\u0651") << QStringLiteral(u"a");
    QTest::addRow("base 48 U+0650") << QStringLiteral(u"\u0650") << QStringLiteral(u"e");
    QTest::addRow("base 49 U+064D") << QStringLiteral(u"\u064D") << QStringLiteral(u"n");
    QTest::addRow("digraph 1 U+0630") << QStringLiteral(u"\u0630") << QStringLiteral(u"dh");
    QTest::addRow("digraph 2 U+0627") << QStringLiteral(u"\u0627") << QStringLiteral(u"a");
    QTest::addRow("digraph 3 U+0629") << QStringLiteral(u"\u0629") << QStringLiteral(u"et");
    QTest::addRow("digraph 4 U+062B") << QStringLiteral(u"\u062B") << QStringLiteral(u"th");
    QTest::addRow("digraph 5 U+062E") << QStringLiteral(u"\u062E") << QStringLiteral(u"kh");
    QTest::addRow("digraph 6 U+0634") << QStringLiteral(u"\u0634") << QStringLiteral(u"sh");
    QTest::addRow("digraph 7 U+063A") << QStringLiteral(u"\u063A") << QStringLiteral(u"gh");
    QTest::addRow("digraph 8 U+0624") << QStringLiteral(u"\u0624") << QStringLiteral(u"w'");
    QTest::addRow("digraph 9 U+0626") << QStringLiteral(u"\u0626") << QStringLiteral(u"e'");
    QTest::addRow("digraph 10 U+0625") << QStringLiteral(u"\u0625") << QStringLiteral(u"'e");
}

void TestArabicToQalam::everyTableEntry()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(ArabicToQalam(input), expected);
}

void TestArabicToQalam::runsOfA_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("kept");
    // one pass of aa to a, then one of aaa to aa
    QTest::addRow("1") << 1 << 1;
    QTest::addRow("2") << 2 << 1;
    QTest::addRow("3") << 3 << 2;
    QTest::addRow("4") << 4 << 2;
    QTest::addRow("5") << 5 << 2;
    QTest::addRow("6") << 6 << 2;
    QTest::addRow("7") << 7 << 3;
    QTest::addRow("8") << 8 << 3;
    QTest::addRow("9") << 9 << 4;
    QTest::addRow("12") << 12 << 4;
}

void TestArabicToQalam::runsOfA()
{
    QFETCH(int, count);
    QFETCH(int, kept);
    QCOMPARE(QalamCollapsedRun(count), kept);
    // The b's on both sides keep the run from touching the ends of the text.
    const QString latin = u'b' + QString(count, u'a') + u'b';
    QCOMPARE(ArabicToQalam(latin), u'b' + QString(kept, u'a') + u'b');
    QCOMPARE(ordered::arabicToQalam(latin), u'b' + QString(kept, u'a') + u'b');
}

void TestArabicToQalam::copiedUnchanged_data()
{
    QTest::addColumn<QString>("input");
    QTest::addRow("Latin") << QStringLiteral(u"Hello World xyz");
    QTest::addRow("sukun") << QStringLiteral(u"\u0652");
    QTest::addRow("tatweel") << QStringLiteral(u"\u0640");
    QTest::addRow("question mark and semicolon") << QStringLiteral(u"\u061F\u061B");
    QTest::addRow("Arabic-Indic digits") << QStringLiteral(u"\u0660\u0661\u0669");
    QTest::addRow("presentation form") << QStringLiteral(u"\uFEFB");
    QTest::addRow("white space") << QStringLiteral(u" \t\r\n");
}

void TestArabicToQalam::copiedUnchanged()
{
    QFETCH(QString, input);
    QCOMPARE(ArabicToQalam(input), input);
}

void TestArabicToQalam::sameAsOrderedReplacementsOnGeneratedText()
{
    QRandomGenerator random(4242);
    const QString everySource = QString::fromUtf16(kQalamBaseArabic) + QString::fromUtf16(kQalamDigraphArabic);
    const QString alphabets[] = {
        everySource + QStringLiteral(u"aA \r\n\u0652"),
        QStringLiteral(u"\u0627\u0627\u064E\u0651\u0622ab "),
    };
    for (const QString& alphabet : alphabets) {
        for (int i = 0; i < 20000; ++i) {
            const QString input = ordered::randomText(random, alphabet, 30);
            if (ArabicToQalam(input) != ordered::arabicToQalam(input))
                QFAIL(qPrintable(QStringLiteral("differs on \"%1\"").arg(input)));
        }
    }
}

void TestArabicToQalam::splitPointsConvertApart()
{
    QRandomGenerator random(5);
    // A small alphabet of a-making characters, b and space, so that runs of a's often reach a
    // possible cut.
    const QString alphabet = QStringLiteral(u"\u0627\u064E\u0628ab ");
    int cuts = 0;
    for (int i = 0; i < 5000; ++i) {
        const QString input = ordered::randomText(random, alphabet, 12);
        const QString whole = ArabicToQalam(input);
        for (qsizetype pos = 1; pos < input.size(); ++pos) {
            if (!ArabicToQalamCanSplitAt(input, pos))
                continue;
            ++cuts;
            // Wherever a cut is allowed, converting the two halves on their own and joining them
            // must give the same text as converting the whole.
            QCOMPARE(ArabicToQalam(input.left(pos)) + ArabicToQalam(input.mid(pos)), whole);
        }
    }
    // More than 1000 allowed cuts are needed, or the loop above would have tested almost nothing.
    QVERIFY(cuts > 1000);
    // A cut between a Latin a and an alef must be refused.
    QVERIFY(!ArabicToQalamCanSplitAt(u"a\u0627", 1));
}

void TestArabicToQalam::utf8WayEqualsUtf16Way_data()
{
    QTest::addColumn<QString>("alphabet");
    const QString everySource = QString::fromUtf16(kQalamBaseArabic) + QString::fromUtf16(kQalamDigraphArabic);
    // Latin a and b sit next to the table letters so that their a's mix into runs with the
    // converted ones.
    QTest::addRow("every table letter, Latin, line ends") << everySource + QStringLiteral(u"aAb \r\n\u0652");
    QTest::addRow("runs of a's") << QStringLiteral(u"\u0627\u0627\u064E\u064B\u0651\u0622aab ");
    // These code points take two bytes in UTF-8 up to U+07FF and three from U+0800 on, so
    // characters of different lengths are cut at every possible byte.
    QTest::addRow("letters past the table") << QStringLiteral(u"\u0627a\u0700\u06FF\u07FF\u0800\u20AC\u00E9x");
}

// The streaming converter goes from UTF-8 to UTF-8 with its own loop, and
// holds a run of a's from one write to the next: it must write the UTF-8 of
// the conversion however the bytes arrive.
void TestArabicToQalam::utf8WayEqualsUtf16Way()
{
    QFETCH(QString, alphabet);
    QRandomGenerator random(2718);
    for (int i = 0; i < 3000; ++i) {
        // In one case in four an emoji, a four-byte UTF-8 sequence, is added with an a after it,
        // so a run of a's starts after a character outside the Basic Multilingual Plane.
        const QString input = ordered::randomText(random, alphabet, 30)
            + (random.bounded(4) == 0 ? QStringLiteral(u"\U0001F600a") : QString());
        const QByteArray expected = ArabicToQalam(input).toUtf8();
        const QByteArray bytes = input.toUtf8();
        // Pieces of 1, 2, 3 and 5 bytes cut multi-byte characters and runs of a's across writes,
        // and 1 << 20 is larger than any input, so the whole text arrives in one write.
        for (int piece : {1, 2, 3, 5, 1 << 20}) {
            QByteArray got;
            // The sink appends each chunk it is handed to got and returns true.
            ConvertStream stream(ConversionMode::ToQalam, [&got](const char* data, qsizetype size) {
                got.append(data, size);
                return true;
            });
            for (qsizetype pos = 0; pos < bytes.size(); pos += piece)
                QCOMPARE(stream.write(bytes.constData() + pos, qMin<qsizetype>(piece, bytes.size() - pos)),
                         ConvertStream::Status::Ok);
            // finish() must flush a run of a's still held back after the last write.
            QCOMPARE(stream.finish(), ConvertStream::Status::Ok);
            if (got != expected)
                QFAIL(qPrintable(QStringLiteral("differs on \"%1\" in pieces of %2 bytes").arg(input).arg(piece)));
        }
    }
}

// No application object is created, since this file starts no processes and uses no event loop.
QTEST_APPLESS_MAIN(TestArabicToQalam)
#include "tst_arabictoqalam.moc"
