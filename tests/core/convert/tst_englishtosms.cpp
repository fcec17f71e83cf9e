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
};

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

QTEST_APPLESS_MAIN(TestEnglishToSms)
#include "tst_englishtosms.moc"
