/*
 * Reads the numbers typed in number boxes and repeats a text under a length limit, keeping every
 * step within range.
 */
#include "core/tools/RepeatText.h"

#include <limits>

long long LeadingNumber(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    long long value = 0;
    constexpr long long kCap = std::numeric_limits<int>::max();
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = std::min(kCap, value * 10 + (text[i].unicode() - u'0'));
    return negative ? -value : value;
}

QString TypedNumberText(const QString& typed)
{
    return typed.isEmpty() ? QString() : QString::number(std::max<long long>(LeadingNumber(typed), 0));
}

QString NumberBoxText(const QString& typed, int smallest)
{
    return QString::number(std::max<long long>(LeadingNumber(typed), smallest));
}

std::optional<QString> RepeatText(const QString& source, long long count, int limit)
{
    if (count <= 0)
        return QString();
    // With integer division, count * length stays within limit exactly when count is at most limit
    // / length. Limit 10 and length 3 allow 3 copies and refuse 4. An empty source repeats to ""
    // for any count.
    if (!source.isEmpty() && count > limit / source.size())  // count * length > limit, without overflow
        return std::nullopt;
    return source.repeated(qsizetype(count));
}
