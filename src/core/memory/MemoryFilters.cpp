/*
 * Paste filters on the memory text, built on keepOnly, which copies the characters a predicate
 * accepts in order. LettersOnly and DigitsOnly pass their ranges as lambdas, while PureText and
 * TextWithout work on the whole string.
 */
#include "core/memory/MemoryFilters.h"

#include "core/text/TextHelpers.h"

namespace {

bool isBlank(char16_t c) { return c == u'\t' || c == u'\n' || c == u'\r' || c == u' '; }

bool isArabicLetter(char16_t c) { return (c >= 0x0621 && c <= 0x063A) || (c >= 0x0641 && c <= 0x064A); }

bool isLatinLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

template <typename Keep>
QString keepOnly(const QString& text, Keep keep)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (keep(c.unicode()))
            out.append(c);
    return out;
}

} // namespace

QString PureText(const QString& text) { return TrimText(text); }

QString TextWithout(const QString& memory, const QString& selection)
{
    if (selection.isEmpty())
        return memory;
    QString out = memory;
    // Occurrences are removed left to right without overlap: "aaa" without "aa" leaves "a".
    out.remove(selection, Qt::CaseSensitive);
    return out;
}

QString LettersOnly(const QString& text)
{
    return keepOnly(text, [](char16_t c) { return isLatinLetter(c) || isArabicLetter(c) || isBlank(c); });
}

QString DigitsOnly(const QString& text)
{
    return keepOnly(text, [](char16_t c) { return (c >= u'0' && c <= u'9') || isBlank(c); });
}
