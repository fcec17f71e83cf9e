#include "core/convert/Qalam.h"

#include "core/convert/CharMap.h"
#include "core/convert/QalamTables.h"
#include "core/convert/UnitWriters.h"

#include <array>

namespace {

constexpr char16_t kLookupEnd = 0x0700;

// The two tables never write a character that a later rule reads (CharMap
// refuses the table otherwise), so they collapse into one lookup.
constexpr auto kQalamMap = [] {
    CharMap<kLookupEnd> map;
    map.replaceEach(kQalamBaseArabic, kQalamBaseLatin, kQalamBaseCount);
    map.replaceEachByTwo(kQalamDigraphArabic, kQalamDigraphLatin, kQalamDigraphCount);
    return map;
}();

inline bool startsWithA(char16_t c)
{
    return c < kLookupEnd ? kQalamMap[c].chars[0] == u'a' : false;
}

inline bool endsWithA(char16_t c)
{
    if (c >= kLookupEnd)
        return false;
    const CharTarget& t = kQalamMap[c];
    return t.chars[t.length - 1] == u'a';
}

} // namespace

bool ArabicToQalamCanSplitAt(QStringView text, qsizetype pos)
{
    if (pos <= 0 || pos >= text.size())
        return true;
    const char16_t before = text[pos - 1].unicode();
    const char16_t after = text[pos].unicode();
    if (QChar::isHighSurrogate(before) && QChar::isLowSurrogate(after))
        return false;
    return !(endsWithA(before) && startsWithA(after));
}

namespace {

// The whole-text passes of aa to a and aaa to aa never join or split a run
// of a's, so each run is shortened on its own as the converted characters
// are written.
template <class Out>
void arabicToQalam(const char16_t* src, qsizetype n, Out& out)
{
    qsizetype run = 0;  // a's seen and not yet written

    const auto put = [&](char16_t c) {
        if (c == u'a') {
            ++run;
            return;
        }
        for (qsizetype k = QalamCollapsedRun(run); k > 0; --k)
            out(u'a');
        run = 0;
        out(c);
    };

    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = src[i];
        if (c >= kLookupEnd) {
            put(c);
            continue;
        }
        const CharTarget& t = kQalamMap[c];
        put(t.chars[0]);
        if (t.length == 2)
            put(t.chars[1]);
    }
    for (qsizetype k = QalamCollapsedRun(run); k > 0; --k)
        out(u'a');
}

} // namespace

QString ArabicToQalam(const QString& text)
{
    const qsizetype n = text.size();
    QString out(2 * n, Qt::Uninitialized);
    auto* const begin = reinterpret_cast<char16_t*>(out.data());
    Utf16Out put{begin};
    arabicToQalam(reinterpret_cast<const char16_t*>(text.constData()), n, put);
    out.truncate(put.dst - begin);
    return out;
}

namespace {

// Each character below U+0800 with its result in UTF-8 for the streaming
// converter (ConvertStream), which reads UTF-8 and writes it without a UTF-16
// copy: two Latin letters or one character at most, or only a's, counted.
constexpr auto kQalamUtf8Steps = [] {
    std::array<QalamUtf8Step, 0x800> table{};
    for (char16_t c = 0; c < 0x800; ++c) {
        QalamUtf8Step& e = table[c];
        if (c >= kLookupEnd) {  // copied
            e = {{static_cast<unsigned char>(0xC0 | (c >> 6)), static_cast<unsigned char>(0x80 | (c & 0x3F))}, 2, 0};
            continue;
        }
        const CharTarget& t = kQalamMap[c];
        int as = 0;
        int length = 0;
        for (int k = 0; k < t.length; ++k) {
            const char16_t x = t.chars[k];
            as += x == u'a';
            if (x < 0x80) {
                if (length < 2)
                    e.bytes[length] = static_cast<unsigned char>(x);
                ++length;
            } else if (x < 0x800) {
                if (length == 0) {
                    e.bytes[0] = static_cast<unsigned char>(0xC0 | (x >> 6));
                    e.bytes[1] = static_cast<unsigned char>(0x80 | (x & 0x3F));
                }
                length += 2;
            } else {
                length += 3;
            }
        }
        if (length > 2)
            throw "a Qalam result longer than two UTF-8 bytes";
        if (as != 0 && as != t.length)
            throw "a Qalam result with a's and other letters";
        e.length = static_cast<unsigned char>(length);
        e.as = static_cast<unsigned char>(as);
    }
    return table;
}();

} // namespace

const QalamUtf8Step* QalamUtf8Steps()
{
    return kQalamUtf8Steps.data();
}
