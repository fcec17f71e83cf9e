// The conversions written the slow, literal way: each table entry is one
// replacement of every occurrence over the whole text, in table order. The
// fast conversions must give exactly the same text.
#pragma once

#include "core/convert/QalamTables.h"
#include "core/convert/VelotraTables.h"

#include <QRandomGenerator>
#include <QString>

namespace ordered {

inline QString pair(const char16_t* twoChars)
{
    return QString(reinterpret_cast<const QChar*>(twoChars), 2);
}

inline QString velotraToArabic(QString s)
{
    for (int i = 0; i < kReverseDigraphCount; ++i)
        s.replace(pair(kReverseDigraphVelotra + 2 * i), QString(QChar(kReverseDigraphArabic[i])));
    for (int i = 0; i < kBaseCount; ++i)
        s.replace(QChar(kBaseVelotra[i]), QChar(kBaseArabic[i]));
    s.replace(QStringLiteral(u"\u0627\u0623"), QStringLiteral(u"\u0627\u0621"));
    return s;
}

inline QString arabicToQalam(QString s)
{
    for (int i = 0; i < kQalamBaseCount; ++i)
        s.replace(QChar(kQalamBaseArabic[i]), QChar(kQalamBaseLatin[i]));
    for (int i = 0; i < kQalamDigraphCount; ++i)
        s.replace(QChar(kQalamDigraphArabic[i]), pair(kQalamDigraphLatin + 2 * i));
    s.replace(QStringLiteral("aa"), QStringLiteral("a"));
    s.replace(QStringLiteral("aaa"), QStringLiteral("aa"));
    return s;
}

// Random text over an alphabet, with a fixed seed so that a failure repeats.
inline QString randomText(QRandomGenerator& random, const QString& alphabet, int maxLength)
{
    QString s;
    const int length = random.bounded(maxLength + 1);
    for (int i = 0; i < length; ++i)
        s += alphabet[random.bounded(int(alphabet.size()))];
    return s;
}

} // namespace ordered
