/*
 * Writes a number given as text in English words. The integer part is split into groups of three
 * digits, each read by the small helpers and followed by its scale word. Up to three decimals are
 * then read as tenths, hundredths or thousandths. The helpers leave spaces behind, such as the one
 * after "Twenty" when the unit is 0, which NumberToWordsCleaned trims and halves.
 */
#include "core/tools/NumberWords.h"

#include "core/text/TextHelpers.h"
#include "core/tools/Calculator.h"

namespace {

const char* const kUnits[] = {"", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine"};
const char* const kTeens[] = {"Ten",     "Eleven",  "Twelve",    "Thirteen", "Fourteen",
                              "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen"};
const char* const kTens[] = {"", "", "Twenty", "Thirty", "Forty", "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};

int digitOf(QChar c)
{
    return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : -1;
}

QString unitWord(QChar c)
{
    const int d = digitOf(c);
    return d < 0 ? QString() : QString::fromLatin1(kUnits[d]);
}

QString twoDigitWord(QChar tens, QChar unit)
{
    const int t = digitOf(tens);
    // A leading 0 reads as the unit alone, so "07" is "Seven" and "00" is "".
    if (t == 0)
        return unitWord(unit);
    if (t == 1) {
        const int u = digitOf(unit);
        return u < 0 ? QString() : QString::fromLatin1(kTeens[u]);
    }
    if (t >= 2)
        return QString::fromLatin1(kTens[t]) + u' ' + unitWord(unit);
    // Reached only for a non-digit in the tens place, which gives no words.
    return QString();
}

QString hundredPart(QChar c)
{
    const QString w = unitWord(c);
    return w.isEmpty() ? QString() : w + QStringLiteral(" Hundred ");
}

QString groupWords(QStringView group)
{
    switch (group.size()) {
    case 1:
        return unitWord(group[0]);
    case 2:
        return twoDigitWord(group[0], group[1]);
    case 3:
        return hundredPart(group[0]) + twoDigitWord(group[1], group[2]);
    }
    return QString();
}

} // namespace

QString NumberToWords(const QString& input)
{
    QString text = TrimText(input);
    text.remove(u',');
    bool negative = false;
    // A minus anywhere in the text, not only in front, marks the number negative and is removed.
    if (text.contains(u'-')) {
        negative = true;
        text.remove(u'-');
    }
    // A written plus sign has no words and would take the place of a digit.
    if (text.startsWith(u'+'))
        text.remove(0, 1);
    QString integer = text;
    QString decimals;
    const qsizetype point = text.indexOf(u'.');
    const bool hasPoint = point >= 0;
    if (hasPoint) {
        integer = text.left(point);
        decimals = text.mid(point + 1);
        if (decimals.contains(u'.'))
            return QStringLiteral("Multi Decimaled");
    }
    // There is no scale word past the fifth group, so such numbers come back as they now stand,
    // without commas or sign.
    if (integer.size() >= 16)
        return text;

    static const char* const kScales[] = {"", " Thousand ", " Million ", " Billion ", " Trillion "};
    QString words;
    // Rounding the group count up lets the first group hold the one or two leftover digits: "1234"
    // has 2 groups, of lengths 1 and 3.
    const qsizetype groups = (integer.size() + 2) / 3;
    qsizetype start = 0;
    for (qsizetype g = groups - 1; g >= 0; --g) {
        const qsizetype length = integer.size() - start - 3 * g;
        const QString group = groupWords(QStringView(integer).mid(start, length));
        start += length;
        words += group;
        // A group of all zeros reads as "", and its scale is then left out: 1000000 gives "One
        // Million " with nothing after it.
        if (g > 0 && !group.isEmpty())
            words += QLatin1StringView(kScales[g]);
    }

    if (hasPoint && !decimals.isEmpty()) {
        QString w;
        QString piece;
        // Only the first three decimals are read, and later ones are ignored. "1.05" reads "One
        // and Five Hundredths", since the tens digit 0 leaves the unit alone.
        if (decimals.size() == 1) {
            w = unitWord(decimals[0]);
            // Only a single tenth takes the singular form.
            piece = w == QStringLiteral("One") ? QStringLiteral(" Tenth") : QStringLiteral(" Tenths");
        } else if (decimals.size() == 2) {
            w = twoDigitWord(decimals[0], decimals[1]);
            piece = QStringLiteral(" Hundredths");
        } else {
            w = hundredPart(decimals[0]) + twoDigitWord(decimals[1], decimals[2]);
            piece = QStringLiteral(" Thousandths");
        }
        // Decimals that read as nothing, like ".0", add no " and ".
        if (!w.isEmpty()) {
            if (!words.isEmpty())
                words += QStringLiteral(" and ");
            words += w + piece;
        }
    }
    // A minus on a number whose words are empty, such as "-0", still gives "".
    if (!words.isEmpty() && negative)
        words.prepend(QStringLiteral("Negative "));
    return words;
}

QString NumberToWordsCleaned(const QString& text)
{
    QString words = TrimText(NumberToWords(TrimText(text)));
    // Each pair of spaces becomes one: "Twenty " joined to " Thousand " gives "Twenty  Thousand",
    // cleaned to "Twenty Thousand".
    words.replace(QStringLiteral("  "), QStringLiteral(" "));
    return words;
}

bool IsNumberText(const QString& text)
{
    // An exponent would be read as digits without words: 1e5 is not "One Hundred".
    return IsPlainNumber(text) && !text.contains(u'e', Qt::CaseInsensitive);
}
