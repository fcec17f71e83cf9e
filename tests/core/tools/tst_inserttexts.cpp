// The texts of the Insert menu: dates and times at a fixed moment in an
// English locale, the Hijri date against ICU's islamic-civil calendar, and the
// random characters.
#include "core/tools/InsertTexts.h"

#include "IcuIslamicCivil.h"

#include <QRandomGenerator>
#include <QSet>
#include <QtTest>

namespace {

// A fixed English (United States) locale keeps the expected texts independent of the machine's
// locale.
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

} // namespace

// Each private slot is a test. A slot named X_data fills the rows that X reads.
class TestInsertTexts : public QObject {
    Q_OBJECT
private slots:
    void dateAndTime_data();
    void dateAndTime();
    void fullDateInArabic();
    void hijriMatchesIcu_data();
    void hijriMatchesIcu();
    void fullHijriDate_data();
    void fullHijriDate();
    void hijriMonthNames_data();
    void hijriMonthNames();
    void hijriShortDate();
    void hijriFallsBackToTheGregorianDate();
    void randomCharacters_data();
    void randomCharacters();
    void randomCountIsClamped_data();
    void randomCountIsClamped();
    void randomWithoutAnyClassIsEmpty();
    void randomReachesEveryDigitAndLetter();
};

void TestInsertTexts::dateAndTime_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("expected");

    // One morning and one evening moment with single-digit fields show the padding rules: 24-hour
    // text pads the hour, the long time does not.
    const QDateTime morning(QDate(2026, 12, 10), QTime(8, 5, 7));
    const QDateTime evening(QDate(2026, 1, 5), QTime(20, 45, 9));
    // The full date separates weekday, day, month and year with two spaces, and the day has no
    // leading zero.
    QTest::addRow("full date, 10 December 2026") << morning << "full" << "Thursday  10 December  2026";
    QTest::addRow("full date without leading zeros") << evening << "full" << "Monday  5 January  2026";
    QTest::addRow("24h at 8:05:07 in the morning") << morning << "24h" << "08:05:07";
    QTest::addRow("24h in the evening") << evening << "24h" << "20:45:09";
    QTest::addRow("long time without a zone") << morning << "time" << "8:05:07 AM";
    QTest::addRow("long time in the evening") << evening << "time" << "8:45:09 PM";
    // The locale's short date is M/d/yy.
    QTest::addRow("short date") << morning << "date" << "12/10/26";
    QTest::addRow("now: short date, a space, long time") << morning << "now" << "12/10/26 8:05:07 AM";
}

void TestInsertTexts::dateAndTime()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, form);
    QFETCH(QString, expected);
    QString text;
    // The form column picks the function. An unknown form fails at once instead of comparing empty
    // text.
    if (form == QLatin1String("full"))
        text = FullDateText(now.date(), kEnglish);
    else if (form == QLatin1String("24h"))
        text = Time24Text(now.time());
    else if (form == QLatin1String("time"))
        text = LongTimeText(now.time(), kEnglish);
    else if (form == QLatin1String("date"))
        text = ShortDateText(now.date(), kEnglish);
    else if (form == QLatin1String("now"))
        text = NowText(now, kEnglish);
    else
        QFAIL(qPrintable(QStringLiteral("no form ") + form));
    QCOMPARE(text, expected);
}

// On an Arabic system the names are Arabic; the numbers stay as they are.
void TestInsertTexts::fullDateInArabic()
{
    const QLocale arabic(QLocale::Arabic, QLocale::Egypt);
    // Thursday (al-khamis), December (disambir)
    QCOMPARE(FullDateText(QDate(2026, 12, 10), arabic),
             QStringLiteral("\u0627\u0644\u062E\u0645\u064A\u0633  10 \u062F\u064A\u0633\u0645\u0628\u0631  2026"));
}

void TestInsertTexts::hijriMatchesIcu_data()
{
    QTest::addColumn<QDate>("first");
    QTest::addColumn<int>("days");

    // This row follows the day the test runs on, so current dates are always covered.
    QTest::addRow("today and the 40 days after") << QDate::currentDate() << 41;
    QTest::addRow("around the new year 1448") << QDate(2026, 6, 1) << 40;
    QTest::addRow("around the new year 1447") << QDate(2025, 6, 10) << 40;
    QTest::addRow("around the new year 1400") << QDate(1979, 11, 1) << 40;
    QTest::addRow("a leap Zu Al-Hijjah 1445 and the new year") << QDate(2024, 6, 20) << 30;
    // A Hijri year has 354 or 355 days, so 5 × 355 days covers every day of five whole years.
    QTest::addRow("every day of 1446 to 1450") << QDate(2024, 7, 1) << 5 * 355;
}

void TestInsertTexts::hijriMatchesIcu()
{
    QFETCH(QDate, first);
    QFETCH(int, days);
    // Both calendars number months from 1, so the fields compare directly.
    const QCalendar calendar = HijriCalendar();
    for (int i = 0; i < days; ++i) {
        const QDate day = first.addDays(i);
        const IcuHijriDate icu = IcuIslamicCivil(day);
        // An ICU failure stops the test with the ISO date of the day.
        QVERIFY2(icu.ok, qPrintable(day.toString(Qt::ISODate)));
        const QCalendar::YearMonthDay ours = calendar.partsFromDate(day);
        // The failure message shows both triples so the differing field can be seen.
        if (ours.year != icu.year || ours.month != icu.month || ours.day != icu.day)
            QFAIL(qPrintable(QStringLiteral("%1: %2-%3-%4, ICU %5-%6-%7")
                                 .arg(day.toString(Qt::ISODate))
                                 .arg(ours.year)
                                 .arg(ours.month)
                                 .arg(ours.day)
                                 .arg(icu.year)
                                 .arg(icu.month)
                                 .arg(icu.day)));
        // The full Hijri text is day, month name and year separated by single spaces, built here
        // from ICU's fields.
        QCOMPARE(FullHijriDateText(day), QStringLiteral("%1 %2 %3").arg(icu.day).arg(HijriMonthName(icu.month)).arg(icu.year));
    }
}

void TestInsertTexts::fullHijriDate_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("expected");

    // A leap year's last month has a 30th day, while a common year's ends on the 29th. Both year
    // ends and the first day after each are pinned.
    QTest::addRow("29th of the last month of the leap year 1447") << QDate(2026, 6, 15) << "29 Zu Al-Hijjah 1447";
    QTest::addRow("its 30th, the last day of 1447") << QDate(2026, 6, 16) << "30 Zu Al-Hijjah 1447";
    QTest::addRow("first day of 1448") << QDate(2026, 6, 17) << "1 Muharram 1448";
    QTest::addRow("10 December 2026") << QDate(2026, 12, 10) << "29 Jumada Al-Thani 1448";
    QTest::addRow("last day of the common year 1448") << QDate(2027, 6, 5) << "29 Zu Al-Hijjah 1448";
    QTest::addRow("first day of 1449") << QDate(2027, 6, 6) << "1 Muharram 1449";
}

void TestInsertTexts::fullHijriDate()
{
    QFETCH(QDate, date);
    QFETCH(QString, expected);
    QCOMPARE(FullHijriDateText(date), expected);
}

void TestInsertTexts::hijriMonthNames_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("name");

    const char* const names[] = {"Muharram",        "Safar",           "Rabi Al-Awwal", "Rabi Al-Thani",
                                 "Jumada Al-Awwal", "Jumada Al-Thani", "Rajab",         "Shaaban",
                                 "Ramadan",         "Shawwal",         "Zu Al-Qidah",   "Zu Al-Hijjah"};
    // The names array is indexed from 0 and months from 1.
    for (int m = 1; m <= 12; ++m)
        QTest::addRow("month %d", m) << m << names[m - 1];
}

// The first day of each month of 1447, found by ICU, is written with that month's name.
void TestInsertTexts::hijriMonthNames()
{
    QFETCH(int, month);
    QFETCH(QString, name);
    // Days are scanned forward until ICU reports the first day of the row's month. If none matches
    // within 400 days, day ends 400 days on and the comparison fails.
    QDate day(2025, 6, 1);
    for (int i = 0; i < 400; ++i, day = day.addDays(1)) {
        const IcuHijriDate icu = IcuIslamicCivil(day);
        if (icu.year == 1447 && icu.month == month && icu.day == 1)
            break;
    }
    QCOMPARE(FullHijriDateText(day), QStringLiteral("1 ") + name + QStringLiteral(" 1447"));
}

void TestInsertTexts::hijriShortDate()
{
    // the locale's short form (M/d/yy) over the Hijri day, month and year
    QCOMPARE(HijriDateText(QDate(2026, 6, 16), kEnglish), QStringLiteral("12/30/47"));
    // The Hijri year is written with two digits under the locale's yy.
    QCOMPARE(HijriDateText(QDate(2026, 6, 17), kEnglish), QStringLiteral("1/1/48"));
    QCOMPARE(HijriDateText(QDate(2026, 12, 10), kEnglish), QStringLiteral("6/29/48"));
}

void TestInsertTexts::hijriFallsBackToTheGregorianDate()
{
    // A QCalendar built from an unknown name is invalid.
    const QCalendar none(QStringLiteral("no such calendar"));
    QVERIFY(!none.isValid());
    // With an invalid calendar, the short form falls back to the Gregorian date as zero-padded
    // MM-dd-yyyy, and the full form returns an empty string.
    QCOMPARE(HijriDateText(QDate(2026, 3, 7), kEnglish, none), QStringLiteral("03-07-2026"));
    QCOMPARE(FullHijriDateText(QDate(2026, 3, 7), none), QString());
}

void TestInsertTexts::randomCharacters_data()
{
    // The classes are bit flags and can be ORed together, as in the digits-and-letters row.
    QTest::addColumn<unsigned>("classes");
    QTest::addColumn<QString>("allowed");  // "" : any character of the code page that is none of the three ASCII classes

    const QString digits = QStringLiteral("0123456789");
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const QString symbols = QStringLiteral("\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~");
    QTest::addRow("digits") << unsigned(Digits) << digits;
    QTest::addRow("letters") << unsigned(Letters) << letters;
    QTest::addRow("symbols") << unsigned(Symbols) << symbols;
    QTest::addRow("digits and letters") << unsigned(Digits | Letters) << digits + letters;
    QTest::addRow("others") << unsigned(OtherCharacters) << QString();
}

void TestInsertTexts::randomCharacters()
{
    QFETCH(unsigned, classes);
    QFETCH(QString, allowed);
    // A fixed seed makes the draws, and so any failure, repeat exactly.
    QRandomGenerator random(20261210);
    for (int round = 0; round < 50; ++round) {
        const QString text = RandomCharacters(100, classes, random);
        QCOMPARE(text.size(), 100);
        for (const QChar c : text) {
            if (!allowed.isEmpty()) {
                QVERIFY2(allowed.contains(c), qPrintable(QString(c)));
            } else {
                // the others: controls, space, "!" and the upper half of the code page
                const bool control = c.unicode() >= 1 && c.unicode() <= 33;
                // This rejects '?' and U+FFFD, the marks for a character that did not convert.
                const bool upperHalf = c.unicode() >= 127 && c != u'?' && c != QChar::ReplacementCharacter;
                QVERIFY2(control || upperHalf, qPrintable(QString::number(c.unicode(), 16)));
            }
        }
    }
}

void TestInsertTexts::randomCountIsClamped_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("length");

    // The count is clamped to the range 1 to 100.
    QTest::addRow("0 gives 1") << 0 << 1;
    QTest::addRow("-7 gives 1") << -7 << 1;
    QTest::addRow("1") << 1 << 1;
    QTest::addRow("37") << 37 << 37;
    QTest::addRow("100") << 100 << 100;
    QTest::addRow("101 gives 100") << 101 << 100;
    QTest::addRow("5000 gives 100") << 5000 << 100;
}

void TestInsertTexts::randomCountIsClamped()
{
    QFETCH(int, count);
    QFETCH(int, length);
    QRandomGenerator random(7);
    // With every class allowed, each draw succeeds, so only the clamping decides the length.
    QCOMPARE(RandomCharacters(count, Digits | Letters | Symbols | OtherCharacters, random).size(), length);
}

// Drawing until an allowed class comes would never end.
void TestInsertTexts::randomWithoutAnyClassIsEmpty()
{
    QRandomGenerator random(1);
    QCOMPARE(RandomCharacters(10, 0, random), QString());
}

// One random digit can be 0; every letter of both cases comes; the others
// include the Arabic letters of the code page (0xC7 is alef).
void TestInsertTexts::randomReachesEveryDigitAndLetter()
{
    QRandomGenerator random(99);
    QSet<QChar> digits, letters, others;
    // With 3000 draws per class, missing one of 52 letters has a chance of about 52 ×
    // (51/52)^3000, about 3E-24, and the fixed seed makes the outcome the same on every run.
    for (int i = 0; i < 3000; ++i) {
        digits.insert(RandomCharacters(1, Digits, random).at(0));
        letters.insert(RandomCharacters(1, Letters, random).at(0));
        others.insert(RandomCharacters(1, OtherCharacters, random).at(0));
    }
    QCOMPARE(digits.size(), 10);
    QVERIFY(digits.contains(u'0'));
    QCOMPARE(letters.size(), 52);
    QVERIFY(others.contains(QChar(0x0627)));
}

// No application object is created for these tests.
QTEST_APPLESS_MAIN(TestInsertTexts)
#include "tst_inserttexts.moc"
