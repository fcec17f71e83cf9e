/*
 * Turns a whole number read from text into a Roman numeral. Thousands are written as repeated M,
 * and each lower place uses the one, five and ten letters of that place.
 */
#include "core/tools/RomanNumerals.h"

#include "core/tools/Calculator.h"

#include <cmath>

namespace {

// The numeral of one decimal digit with the one, five and ten of its place.
QString placeNumeral(int digit, QChar one, QChar five, QChar ten)
{
    switch (digit) {
    case 0:
        return QString();
    case 4:
        return QString(one) + five;
    case 9:
        return QString(one) + ten;
    }
    QString s;
    if (digit >= 5) {
        s += five;
        digit -= 5;
    }
    // 7 gives "V" and then two ones, "VII"; 4 and 9 were already handled as subtractive pairs.
    return s + QString(digit, one);
}

constexpr qint64 kMaxThousands = 32767;

} // namespace

std::optional<QString> Roman(const QString& text)
{
    if (text.trimmed().isEmpty())
        return QString();
    const std::optional<double> value = ReadNumber(text);
    // Fractions, negatives and anything ReadNumber cannot read are refused, and the upper bound is
    // 32,768,000. 1994 gives "M", "CM", "XC", "IV": MCMXCIV.
    if (!value || *value < 0 || *value != std::trunc(*value) || *value >= double(kMaxThousands + 1) * 1000)
        return std::nullopt;
    const qint64 n = qint64(*value);
    return QString(n / 1000, u'M') + placeNumeral(int(n / 100 % 10), u'C', u'D', u'M')
        + placeNumeral(int(n / 10 % 10), u'X', u'L', u'C') + placeNumeral(int(n % 10), u'I', u'V', u'X');
}
