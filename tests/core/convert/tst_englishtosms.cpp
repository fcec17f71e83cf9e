#include "OrderedReplacements.h"
#include "core/convert/Sms.h"
#include "core/convert/SmsTables.h"

#include <QtTest>

class TestEnglishToSms : public QObject {
    Q_OBJECT
private slots:
    void shorthand_data();
    void shorthand();
    void cleanUp_data();
    void cleanUp();
    void everyRuleReadsLowerCase();
    void splitPointsConvertApart();
    void oneCharacterLowerCase_data();
    void oneCharacterLowerCase();
    void everyRuleAsTheOrderedReplacements_data();
    void everyRuleAsTheOrderedReplacements();
    void everyOverlapOfTwoRulesAsTheOrderedReplacements();
    void generatedTextAsTheOrderedReplacements();
    void piecesAndSmallTablesAsTheOrderedReplacements();
    void longPiecesAsTheOrderedReplacements();
    void wordsAtOnceAsOneCharacterAtATime_data();
    void wordsAtOnceAsOneCharacterAtATime();
};

namespace {

QString text(const char16_t* s)
{
    return QString::fromUtf16(s);
}

// The find and replace strings of the rules and the clean-up, as pieces of
// generated text.
QStringList ruleFragments()
{
    QStringList fragments;
    for (const ShorthandRule& rule : kShorthandRules)
        fragments << text(rule.find) << text(rule.replace);
    for (const ShorthandRule& rule : kShorthandCleanUp)
        fragments << text(rule.find) << text(rule.replace);
    fragments.removeAll(QString());
    return fragments;
}

} // namespace

void TestEnglishToSms::shorthand_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::addRow("empty") << QString() << QString();
    QTest::addRow("Thank you for your help") << QStringLiteral("Thank you for your help, see you tomorrow.")
                                             << QStringLiteral("snk U 4 Ur help, C U 2moz.");
    QTest::addRow("Hello, what's your phone number?") << QStringLiteral("Hello, what's your phone number?")
                                                      << QStringLiteral("hi, w@s Ur Tel No?");
    QTest::addRow("Please send the information") << QStringLiteral("Please send the information to my email")
                                                 << QStringLiteral("plz send z info 2 my @");
    QTest::addRow("You are welcome!!") << QStringLiteral("You are welcome!!") << QStringLiteral("U R hi!!");
    QTest::addRow("I am going to the office...") << QStringLiteral("I am going to the office...")
                                                 << QStringLiteral("i'm gong 2 z ofice.");
    // word fragments are replaced inside words
    QTest::addRow("connection") << QStringLiteral("connection") << QStringLiteral("conecshn");
    QTest::addRow("bigger apple") << QStringLiteral("bigger apple") << QStringLiteral("biger aple");
    QTest::addRow("moment") << QStringLiteral("moment") << QStringLiteral("momnt");
    QTest::addRow("ruler") << QStringLiteral("ruler") << QStringLiteral("rulr");
    QTest::addRow("total") << QStringLiteral("total") << QStringLiteral("2tal");
    // order: ll becomes l before " will " is looked for, so will never gives 'll
    QTest::addRow("I will be there") << QStringLiteral("I will be there") << QStringLiteral("i wil B zer");
    QTest::addRow("we shall see") << QStringLiteral("we shall see") << QStringLiteral("we shal C");
    // order: don't know gives dunno, whose nn a later rule reduces
    QTest::addRow("I don't know") << QStringLiteral("I don't know") << QStringLiteral("i duno");
    // order: you're before you
    QTest::addRow("you're") << QStringLiteral("You're") << QStringLiteral("U R");
    // a capital written by a rule is not read again; the input's are lowered
    QTest::addRow("capitals") << QStringLiteral("XYZ QUIZ") << QStringLiteral("xyz quiz");
    QTest::addRow("untouched words") << QStringLiteral("xyz") << QStringLiteral("xyz");
    QTest::addRow("line ends stay") << QStringLiteral("Hello\r\nworld\n") << QStringLiteral("hi\r\nworld\n");
}

void TestEnglishToSms::shorthand()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(EnglishToSms(input), expected);
    QCOMPARE(ordered::englishToSms(input), expected);
}

void TestEnglishToSms::cleanUp_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    // five rounds of halving: 32 equal characters shrink to one, 33 to two
    QTest::addRow("two CRs") << QStringLiteral("x\r\rx") << QStringLiteral("x\rx");
    QTest::addRow("blank line with CR LF stays") << QStringLiteral("x\r\n\r\nx") << QStringLiteral("x\r\n\r\nx");
    QTest::addRow("32 spaces") << (u'x' + QString(32, u' ') + u'x') << QStringLiteral("x x");
    QTest::addRow("33 spaces") << (u'x' + QString(33, u' ') + u'x') << QStringLiteral("x  x");
    QTest::addRow("40 spaces") << (u'x' + QString(40, u' ') + u'x') << QStringLiteral("x  x");
    QTest::addRow("five dots") << QStringLiteral("wait.....") << QStringLiteral("wait.");
    QTest::addRow("two dots") << QStringLiteral("x..") << QStringLiteral("x.");
    QTest::addRow("seven CRs") << (u'x' + QString(7, u'\r') + u'x') << QStringLiteral("x\rx");
}

void TestEnglishToSms::cleanUp()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(EnglishToSms(input), expected);
    QCOMPARE(ordered::englishToSms(input), expected);
}

// The text is lower-cased before the rules run, so a rule with a capital in
// its find string could never match.
void TestEnglishToSms::everyRuleReadsLowerCase()
{
    QCOMPARE(int(std::size(kShorthandRules)), 209);
    for (const ShorthandRule& rule : kShorthandRules) {
        const QString find = QString::fromUtf16(rule.find);
        QVERIFY2(!find.isEmpty(), "empty find string");
        QVERIFY2(find == find.toLower(), qPrintable(find));
    }
}

void TestEnglishToSms::splitPointsConvertApart()
{
    QRandomGenerator random(31);
    const QString alphabet = QStringLiteral("you are the best, will it  see..\r\n\r\nAND 19 TH");
    int cuts = 0;
    for (int i = 0; i < 3000; ++i) {
        const QString input = ordered::randomText(random, alphabet, 40);
        const QString whole = EnglishToSms(input);
        for (qsizetype pos = 1; pos < input.size(); ++pos) {
            if (!EnglishToSmsCanSplitAt(input, pos))
                continue;
            ++cuts;
            QCOMPARE(EnglishToSms(input.left(pos)) + EnglishToSms(input.mid(pos)), whole);
        }
    }
    QVERIFY(cuts > 1000);
    QVERIFY(!EnglishToSmsCanSplitAt(u"ab", 1));
    QVERIFY(!EnglishToSmsCanSplitAt(u"a b", 1));
    QVERIFY(EnglishToSmsCanSplitAt(u"a\nb", 1));
}

void TestEnglishToSms::oneCharacterLowerCase_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    // U+0130's full lower case adds a combining dot that would break the rule
    QTest::addRow("dotted capital I") << QStringLiteral(u"\u0130") << QStringLiteral("i");
    QTest::addRow("dotted capital I in SINGING") << QStringLiteral(u"S\u0130NG\u0130NG") << QStringLiteral("sngng");
    QTest::addRow("Kelvin sign before s") << QStringLiteral(u"\u212As") << QStringLiteral("X");
    QTest::addRow("capital sharp s stays one") << QStringLiteral(u"\u1E9E") << QStringLiteral(u"\u00DF");
    QTest::addRow("Greek capitals") << QStringLiteral(u"\u039F\u03A3") << QStringLiteral(u"\u03BF\u03C3");
    QTest::addRow("Deseret capital") << QStringLiteral(u"\U00010400 see") << QStringLiteral(u"\U00010428 C");
    QTest::addRow("lone surrogate kept") << QString(QChar(0xD801)) + QStringLiteral("ee")
                                   << QString(QChar(0xD801)) + QStringLiteral("e");
}

void TestEnglishToSms::oneCharacterLowerCase()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(EnglishToSms(input), expected);
    QCOMPARE(ordered::englishToSms(input), expected);
}

void TestEnglishToSms::everyRuleAsTheOrderedReplacements_data()
{
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replace");
    int number = 0;
    for (const ShorthandRule& rule : kShorthandRules)
        QTest::addRow("rule %d \"%s\"", ++number, qPrintable(text(rule.find))) << text(rule.find) << text(rule.replace);
    for (const ShorthandRule& rule : kShorthandCleanUp)
        QTest::addRow("clean-up \"%s\"", qPrintable(text(rule.find).replace(u'\r', QStringLiteral("CR"))))
            << text(rule.find) << text(rule.replace);
}

// Each find string alone, in capitals, twice, inside words and beside what the
// rule writes, through the machines and through the literal replacements.
void TestEnglishToSms::everyRuleAsTheOrderedReplacements()
{
    QFETCH(QString, find);
    QFETCH(QString, replace);
    const QStringList inputs = {
        find,
        find.toUpper(),
        find + find,
        find + find + find,
        u'x' + find + u'x',
        u' ' + find + u' ' + find + u' ',
        find.left(find.size() - 1) + find,
        find + find.mid(1),
        replace + find,
        find + replace,
        find + u'\n' + find,
        find + u'.' + u'\r',
    };
    for (const QString& input : inputs)
        QCOMPARE(EnglishToSms(input), ordered::englishToSms(input));
}

// Two rules' strings one after the other and overlapping by every length at
// which the end of one is the start of the other: where one pass could go
// wrong, taking a match that an earlier rule's replacement had used up.
void TestEnglishToSms::everyOverlapOfTwoRulesAsTheOrderedReplacements()
{
    const QStringList fragments = ruleFragments();
    int compared = 0;
    for (const QString& a : fragments) {
        for (const QString& b : fragments) {
            for (qsizetype k = 0; k < qMin(a.size(), b.size()); ++k) {
                if (k > 0 && QStringView(a).right(k) != QStringView(b).left(k))
                    continue;
                const QString input = a + b.mid(k);
                const QString expected = ordered::englishToSms(input);
                if (EnglishToSms(input) != expected)
                    QCOMPARE(EnglishToSms(input), expected);
                ++compared;
            }
        }
    }
    QVERIFY2(compared > 150000, qPrintable(QString::number(compared)));
}

// Random strings of rule fragments, letters, capitals, spaces, dots, line ends
// and characters outside ASCII.
void TestEnglishToSms::generatedTextAsTheOrderedReplacements()
{
    QStringList pieces = ruleFragments();
    for (const char16_t* extra : {u"a", u"e", u"s", u"t", u" ", u"  ", u".", u"\r", u"\r\n", u"\n", u"T", u"I",
                                  u"\u0130", u"\u0634", u"\U0001F600", u"'", u"0", u":"})
        pieces << QString::fromUtf16(extra);
    QRandomGenerator random(2026);
    for (int i = 0; i < 20000; ++i) {
        QString input;
        for (int n = random.bounded(12); n > 0; --n)
            input += pieces[random.bounded(int(pieces.size()))];
        if (random.bounded(4) == 0)
            input = input.toUpper();
        const QString expected = ordered::englishToSms(input);
        if (EnglishToSms(input) != expected)
            QCOMPARE(EnglishToSms(input), expected);
    }
}

// The stream gives the same however the text is cut, surrogate pairs
// included, and however small its table of steps (a table that overflows
// starts again from the state at hand).
void TestEnglishToSms::piecesAndSmallTablesAsTheOrderedReplacements()
{
    const QStringList fragments = ruleFragments();
    const QString alphabet = QStringLiteral(u"thE sin\r\n..\U00010400\u0130");
    QRandomGenerator random(77);
    for (std::size_t maxStates : {std::size_t(2), std::size_t(40), std::size_t(8192)}) {
        ShorthandStream stream(maxStates);
        for (int i = 0; i < 2000; ++i) {
            QString input;
            for (int n = random.bounded(30); n > 0; --n) {
                input += random.bounded(3) == 0 ? QString(alphabet[random.bounded(int(alphabet.size()))])
                                                : fragments[random.bounded(int(fragments.size()))];
            }
            std::u16string out;
            const auto* units = reinterpret_cast<const char16_t*>(input.constData());
            qsizetype pos = 0;
            while (pos < input.size()) {
                const qsizetype n = qMin<qsizetype>(random.bounded(1, 6), input.size() - pos);
                stream.convert(units + pos, n, out);
                pos += n;
            }
            stream.finish(out);
            const QString got = QString::fromStdU16String(out);
            const QString expected = ordered::englishToSms(input);
            if (got != expected)
                QFAIL(qPrintable(QStringLiteral("\"%1\" gave \"%2\", table of %3 states, not \"%4\"")
                                     .arg(input, got)
                                     .arg(maxStates)
                                     .arg(expected)));
        }
    }
}

// Long pieces are read in stretches side by side, each starting after a
// character that empties the machines; a table that overflows meanwhile
// renumbers the states that every stretch holds.
void TestEnglishToSms::longPiecesAsTheOrderedReplacements()
{
    const QStringList fragments = ruleFragments();
    const QStringList separators = {QStringLiteral(" "), QStringLiteral(", "), QStringLiteral("\r\n"),
                                    QStringLiteral("  "), QStringLiteral("!"), QStringLiteral(u"\U0001F600")};
    QRandomGenerator random(5);
    for (std::size_t maxStates : {std::size_t(2), std::size_t(300), std::size_t(1) << 17}) {
        QString input;
        while (input.size() < 60000) {
            input += fragments[random.bounded(int(fragments.size()))];
            if (random.bounded(3) == 0)
                input += separators[random.bounded(int(separators.size()))];
        }
        const QString expected = ordered::englishToSms(input);
        ShorthandStream stream(maxStates);
        std::u16string out;
        const auto* units = reinterpret_cast<const char16_t*>(input.constData());
        qsizetype pos = 0;
        while (pos < input.size()) {
            const qsizetype n = qMin<qsizetype>(random.bounded(1, 20000), input.size() - pos);
            stream.convert(units + pos, n, out);
            pos += n;
        }
        stream.finish(out);
        QCOMPARE(QString::fromStdU16String(out), expected);
    }
}

void TestEnglishToSms::wordsAtOnceAsOneCharacterAtATime_data()
{
    QTest::addColumn<QStringList>("pieces");
    QTest::addColumn<int>("maxStates");
    const QStringList english = {u"thank"_qs, u" you"_qs, u" will "_qs, u"professional"_qs, u"serial number"_qs,
                                 u"I am "_qs, u"don't "_qs, u"user name:"_qs, u"See"_qs, u" "_qs, u"  "_qs,
                                 u"..."_qs, u"\r\n"_qs, u","_qs, u"!"_qs, u"e"_qs, u"E"_qs, u"s"_qs, u"x"_qs};
    QTest::addRow("English words, a table that fills up") << english << 2;
    QTest::addRow("English words, a large table") << english << (1 << 17);
    // runs of letters without a space, longer than a word read at once
    QTest::addRow("long runs of letters") << QStringList{u"aaaa"_qs, u"ee"_qs, u"professional"_qs, u"gg"_qs,
                                                         u"ff"_qs, u"bb"_qs, u"ETSH"_qs, u" "_qs}
                                          << (1 << 17);
    QTest::addRow("letters beside characters that no rule reads")
        << QStringList{u"you"_qs, u"r"_qs, u"'re"_qs, u"\u0130"_qs, u"\U0001F600"_qs, u"0"_qs, u"7"_qs, u":"_qs,
                       u" 00"_qs, u"\u00C9"_qs}
        << 40;
}

// A stream reads a word at once where sixteen characters lie ahead, and one
// character at a time near the end of what it was given: fed a character at a
// time it never reads a word at once. Both must give the ordered replacements.
void TestEnglishToSms::wordsAtOnceAsOneCharacterAtATime()
{
    QFETCH(QStringList, pieces);
    QFETCH(int, maxStates);
    QRandomGenerator random(404);
    ShorthandStream whole(maxStates);
    ShorthandStream single(maxStates);
    for (int i = 0; i < 300; ++i) {
        QString input;
        for (int n = random.bounded(60); n > 0; --n)
            input += pieces[random.bounded(int(pieces.size()))];
        const auto* units = reinterpret_cast<const char16_t*>(input.constData());
        std::u16string wholeOut;
        whole.convert(units, input.size(), wholeOut);
        whole.finish(wholeOut);
        std::u16string singleOut;
        for (qsizetype k = 0; k < input.size(); ++k)
            single.convert(units + k, 1, singleOut);
        single.finish(singleOut);
        const QString expected = ordered::englishToSms(input);
        if (QString::fromStdU16String(wholeOut) != expected || QString::fromStdU16String(singleOut) != expected) {
            QFAIL(qPrintable(QStringLiteral("\"%1\": at once \"%2\", a character at a time \"%3\", not \"%4\"")
                                 .arg(input, QString::fromStdU16String(wholeOut),
                                      QString::fromStdU16String(singleOut), expected)));
        }
    }
}

QTEST_APPLESS_MAIN(TestEnglishToSms)
#include "tst_englishtosms.moc"
