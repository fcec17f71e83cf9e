// The conversions written the slow, literal way: each table entry is one
// replacement of every occurrence over the whole text, in table order. The
// fast conversions must give exactly the same text.
#pragma once

#include "core/convert/QalamTables.h"
#include "core/convert/SmsTables.h"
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

// Each code point through its simple lower-case mapping (UnicodeData.txt), then every rule over
// the whole text in table order, then the clean-up rounds.
inline QString englishToSms(const QString& text)
{
    QString s;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        // QChar leaves U+0130 alone (its full mapping has two characters);
        // its simple mapping is i.
        const char32_t lower = c == 0x0130 ? U'i' : QChar::isSurrogate(c) ? c : QChar::toLower(c);
        s += QChar::requiresSurrogates(lower) ? QString::fromUcs4(&lower, 1) : QString(QChar(char16_t(lower)));
    }
    for (const ShorthandRule& rule : kShorthandRules)
        s.replace(QString::fromUtf16(rule.find), QString::fromUtf16(rule.replace));
    for (int round = 0; round < kShorthandCleanUpRounds; ++round) {
        for (const ShorthandRule& rule : kShorthandCleanUp)
            s.replace(QString::fromUtf16(rule.find), QString::fromUtf16(rule.replace));
    }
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
