/*
 * Data-driven Qt tests fix how numeric text is turned into English words. NumberToWordsCleaned is
 * checked against a table of integers, decimals, signs and malformed input. NumberToWords is
 * checked on its raw output to show the spacing that the cleaned form removes. A loop rebuilds
 * every number from 1 to 99 from its own word lists and compares each one alone and behind a
 * hundreds group. IsNumberText is checked on its own for what it accepts as a number.
 */
#include "core/tools/NumberWords.h"

#include <QtTest>

class TestNumberWords : public QObject {
    Q_OBJECT
private slots:
    void cleanedWords_data();
    void cleanedWords();
    void rawWordsKeepTheirSpaces();
    void everyTwoDigitNumber();
    void numberText_data();
    void numberText();
};

// The rows fix the reading rules. Groups of three digits are named up to Trillion, and all-zero
// groups are skipped. Fifteen integer digits are still read as words, but a sixteen-digit number
// comes back as bare digits, with its sign and commas removed.
void TestNumberWords::cleanedWords_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("words");
    QTest::addRow("5") << "5" << "Five";
    QTest::addRow("10") << "10" << "Ten";
    QTest::addRow("15") << "15" << "Fifteen";
    QTest::addRow("40 Forty") << "40" << "Forty";
    QTest::addRow("44 Forty Four") << "44" << "Forty Four";
    QTest::addRow("110") << "110" << "One Hundred Ten";
    QTest::addRow("1001") << "1001" << "One Thousand One";
    QTest::addRow("20000") << "20000" << "Twenty Thousand";
    QTest::addRow("100000") << "100000" << "One Hundred Thousand";
    QTest::addRow("123456") << "123456" << "One Hundred Twenty Three Thousand Four Hundred Fifty Six";
    QTest::addRow("1,234,567") << "1,234,567"
                               << "One Million Two Hundred Thirty Four Thousand Five Hundred Sixty Seven";
    QTest::addRow("1000000 empty groups skipped") << "1000000" << "One Million";
    QTest::addRow("1000000001") << "1000000001" << "One Billion One";
    QTest::addRow("2000000000000 trillions") << "2000000000000" << "Two Trillion";
    QTest::addRow("999999999999999 fifteen digits")
        << "999999999999999"
        << "Nine Hundred Ninety Nine Trillion Nine Hundred Ninety Nine Billion Nine Hundred Ninety Nine Million "
           "Nine Hundred Ninety Nine Thousand Nine Hundred Ninety Nine";
    QTest::addRow("sixteen digits back as digits") << "1234567890123456" << "1234567890123456";
    QTest::addRow("sixteen digits lose sign and commas")
        << "-1,234,567,890,123,456.5" << "1234567890123456.5";
    QTest::addRow("-12") << "-12" << "Negative Twelve";
    // The scale word follows how many fraction digits are written, not their value: one digit
    // gives Tenths, and "3.40" keeps its zero and reads as Forty Hundredths.
    QTest::addRow("3.5") << "3.5" << "Three and Five Tenths";
    QTest::addRow("3.1 one Tenth") << "3.1" << "Three and One Tenth";
    QTest::addRow("0.25") << "0.25" << "Twenty Five Hundredths";
    QTest::addRow("3.05") << "3.05" << "Three and Five Hundredths";
    QTest::addRow("3.40") << "3.40" << "Three and Forty Hundredths";
    QTest::addRow("1.005") << "1.005" << "One and Five Thousandths";
    // Only three fraction digits are read. 0.12345 keeps 123 and drops 45, giving One Hundred
    // Twenty Three Thousandths.
    QTest::addRow("0.12345 three decimals read") << "0.12345" << "One Hundred Twenty Three Thousandths";
    // A fraction of zero, or no digits after the point, leaves only the whole part with no "and".
    QTest::addRow("12.0") << "12.0" << "Twelve";
    QTest::addRow("12.") << "12." << "Twelve";
    QTest::addRow("-0.5") << "-0.5" << "Negative Five Tenths";
    QTest::addRow(".5") << ".5" << "Five Tenths";
    QTest::addRow("-1234.567")
        << "-1234.567"
        << "Negative One Thousand Two Hundred Thirty Four and Five Hundred Sixty Seven Thousandths";
    // Zero gives an empty string, not a word, and a minus sign alone is not spoken when nothing
    // follows it.
    QTest::addRow("0 has no words") << "0" << "";
    QTest::addRow("-0 has no words, no sign") << "-0" << "";
    // A second decimal point gives the fixed text "Multi Decimaled" rather than an empty result.
    QTest::addRow("two points") << "1.2.3" << "Multi Decimaled";
    QTest::addRow("spaces around") << "  7  " << "Seven";
    QTest::addRow("leading plus") << "+5" << "Five";
}

void TestNumberWords::cleanedWords()
{
    QFETCH(QString, number);
    QFETCH(QString, words);
    QCOMPARE(NumberToWordsCleaned(number), words);
}

void TestNumberWords::rawWordsKeepTheirSpaces()
{
    // The joining pieces leave double and trailing spaces; the command cleans them.
    QCOMPARE(NumberToWords(QStringLiteral("40")), QStringLiteral("Forty "));
    QCOMPARE(NumberToWords(QStringLiteral("1000")), QStringLiteral("One Thousand "));
    QCOMPARE(NumberToWords(QStringLiteral("1020")), QStringLiteral("One Thousand Twenty "));
    // Two spaces survive before "and": the tens word keeps its trailing space, and the decimal
    // joiner adds its own leading one.
    QCOMPARE(NumberToWords(QStringLiteral("120.5")), QStringLiteral("One Hundred Twenty  and Five Tenths"));
}

// Every number below a hundred, spelled from the word lists by hand.
void TestNumberWords::everyTwoDigitNumber()
{
    // The lists are indexed by digit. units[0] and tens[0..1] are empty, so a zero unit digit or a
    // number under twenty picks up no word; teens is offset by ten.
    const QStringList units{"", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine"};
    const QStringList teens{"Ten",     "Eleven",  "Twelve",    "Thirteen", "Fourteen",
                            "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen"};
    const QStringList tens{"", "", "Twenty", "Thirty", "Forty", "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};
    for (int n = 1; n < 100; ++n) {
        QString expected;
        if (n < 10)
            expected = units[n];
        else if (n < 20)
            expected = teens[n - 10];
        else
            expected = (tens[n / 10] + u' ' + units[n % 10]).trimmed();
        QCOMPARE(NumberToWordsCleaned(QString::number(n)), expected);
        // Adding 700 checks the same words behind a hundreds group. For example, 744 must read
        // "Seven Hundred Forty Four" with single spaces.
        QCOMPARE(NumberToWordsCleaned(QString::number(n + 700)), QStringLiteral("Seven Hundred ") + expected);
    }
}

void TestNumberWords::numberText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("number");
    // Accepted: a sign, thousands commas, one decimal point and surrounding spaces. Refused:
    // letters, an exponent, a second point, empty text and trailing words.
    QTest::addRow("12") << "12" << true;
    QTest::addRow("-1,234.5") << "-1,234.5" << true;
    QTest::addRow("letters") << "abc" << false;
    QTest::addRow("two points") << "1.2.3" << false;
    QTest::addRow("empty") << "" << false;
    QTest::addRow("number and word") << "12 apples" << false;
    QTest::addRow("exponent refused") << "1e5" << false;
    QTest::addRow("spaces around") << " 7 " << true;
}

void TestNumberWords::numberText()
{
    QFETCH(QString, text);
    QFETCH(bool, number);
    QCOMPARE(IsNumberText(text), number);
}

// QTEST_APPLESS_MAIN runs the slots without an application object. The moc include is needed
// because this Q_OBJECT class is defined in the .cpp file.
QTEST_APPLESS_MAIN(TestNumberWords)
#include "tst_numberwords.moc"
