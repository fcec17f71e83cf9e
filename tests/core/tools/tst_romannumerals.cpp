/*
 * Tests cover Roman, which turns decimal text into Roman numerals and returns nullopt for text it
 * refuses. Expected numerals come from a table of cases, from an independent greedy converter for
 * every value below 5000, and from sampled values up to 32767999. Above 3999, thousands are
 * written as repeated M. A refusal table covers text that is not a whole non-negative number
 * inside that range.
 */
#include "core/tools/RomanNumerals.h"

#include <QtTest>

namespace {

// The classic greedy conversion, written independently of the place tables.
QString greedyRoman(int n)
{
    // The entries run from largest to smallest value and include the subtractive pairs, so taking
    // each one as often as it fits gives the canonical form. For example, 1987 is M, CM, L, XXX, V
    // and II, which makes MCMLXXXVII.
    static const struct {
        int value;
        const char* numeral;
    } kTable[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
                  {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},   {1, "I"}};
    QString s;
    for (const auto& entry : kTable) {
        while (n >= entry.value) {
            s += QLatin1StringView(entry.numeral);
            n -= entry.value;
        }
    }
    return s;
}

} // namespace

class TestRomanNumerals : public QObject {
    Q_OBJECT
private slots:
    void numerals_data();
    void numerals();
    void everyNumberUpTo4999();
    void thousandsAsManyM();
    void refused_data();
    void refused();
};

void TestRomanNumerals::numerals_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("numeral");
    QTest::addRow("4") << "4" << "IV";
    QTest::addRow("9") << "9" << "IX";
    QTest::addRow("14") << "14" << "XIV";
    QTest::addRow("40") << "40" << "XL";
    QTest::addRow("49") << "49" << "XLIX";
    QTest::addRow("305") << "305" << "CCCV";
    QTest::addRow("1005") << "1005" << "MV";
    QTest::addRow("1987") << "1987" << "MCMLXXXVII";
    QTest::addRow("2024") << "2024" << "MMXXIV";
    QTest::addRow("3999") << "3999" << "MMMCMXCIX";
    QTest::addRow("5000") << "5000" << "MMMMM";
    QTest::addRow("12000 twelve M") << "12000" << QString(12, u'M');
    // A leading zero is ignored.
    QTest::addRow("05") << "05" << "V";
    QTest::addRow("spaces around") << " 7 " << "VII";
    // Zero and empty text both give an empty numeral rather than nullopt, so they count as
    // accepted.
    QTest::addRow("0 empty") << "0" << "";
    QTest::addRow("empty text") << "" << "";
    // 32767999 is 32767 thousands plus 999. One thousand more, 32768000, is in the refused table.
    QTest::addRow("32767999 the largest") << "32767999" << QString(32767, u'M') + QStringLiteral("CMXCIX");
}

void TestRomanNumerals::numerals()
{
    QFETCH(QString, text);
    QFETCH(QString, numeral);
    QCOMPARE(Roman(text), std::optional<QString>(numeral));
}

void TestRomanNumerals::everyNumberUpTo4999()
{
    for (int n = 1; n < 5000; ++n)
        QCOMPARE(Roman(QString::number(n)), std::optional<QString>(greedyRoman(n)));
}

// Above 3999 each thousand is one more "M", up to 32767 of them.
void TestRomanNumerals::thousandsAsManyM()
{
    // Stepping by 99991 samples about 328 values across the range instead of testing each one. The
    // thousands part is built directly as that many M characters.
    for (qint64 n = 4000; n <= 32767999; n += 99991) {
        const QString expected = QString(n / 1000, u'M') + greedyRoman(int(n % 1000));
        QCOMPARE(Roman(QString::number(n)), std::optional<QString>(expected));
    }
}

void TestRomanNumerals::refused_data()
{
    QTest::addColumn<QString>("text");
    QTest::addRow("letters") << "abc";
    QTest::addRow("numeral already") << "XIV";
    QTest::addRow("negative") << "-5";
    QTest::addRow("decimal") << "12.5";
    QTest::addRow("32768 thousands") << "32768000";
    QTest::addRow("more than 32 bits") << "99999999999";
    QTest::addRow("number and word") << "12 apples";
}

void TestRomanNumerals::refused()
{
    QFETCH(QString, text);
    // Roman returns std::optional, so a refusal is an empty optional, which is different from the
    // empty numeral given for zero.
    QCOMPARE(Roman(text), std::nullopt);
}

QTEST_APPLESS_MAIN(TestRomanNumerals)
#include "tst_romannumerals.moc"
