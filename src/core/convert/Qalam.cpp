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

// The UTF-8 way, for the streaming converter: every character below
// U+0700 with its result in UTF-8 (at most two bytes: two Latin letters, or
// one letter kept) and what it does to a run of a's. A character that writes
// no a costs one lookup and one two-byte store; the run is only looked at
// when it is not empty.
struct QalamUtf8 {
    unsigned char bytes[2];
    unsigned char length;
    unsigned char as;  // kNoA: writes no a; else how many a's it writes and nothing else
};
constexpr unsigned char kNoA = 0;
constexpr unsigned char kMixed = 0xFF;  // a's and other letters: written through the run

constexpr auto kQalamUtf8 = [] {
    std::array<QalamUtf8, kLookupEnd> table{};
    for (char16_t c = 0; c < kLookupEnd; ++c) {
        const CharTarget& t = kQalamMap[c];
        QalamUtf8& e = table[c];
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
        e.length = static_cast<unsigned char>(length);
        e.as = as == 0 ? kNoA : as == t.length ? static_cast<unsigned char>(as) : kMixed;
    }
    return table;
}();

inline void writeRun(Utf8Out& put, qsizetype run)
{
    for (qsizetype k = QalamCollapsedRun(run); k > 0; --k)
        *put.dst++ = 'a';
}

} // namespace

qsizetype ArabicToQalamUtf8(QStringView text, char* out)
{
    const auto* const src = reinterpret_cast<const char16_t*>(text.data());
    const qsizetype n = text.size();
    Utf8Out put{reinterpret_cast<unsigned char*>(out)};
    qsizetype run = 0;  // a's seen and not yet written
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = src[i];
        if (c < kLookupEnd) [[likely]] {
            const QalamUtf8& e = kQalamUtf8[c];
            if (e.as == kNoA) {
                if (run != 0) {
                    writeRun(put, run);
                    run = 0;
                }
                // two bytes stored either way, inside the three a unit may take
                put.dst[0] = e.bytes[0];
                put.dst[1] = e.bytes[1];
                put.dst += e.length;
                continue;
            }
            if (e.as != kMixed) {
                run += e.as;
                continue;
            }
            const CharTarget& t = kQalamMap[c];
            for (int k = 0; k < t.length; ++k) {
                if (t.chars[k] == u'a') {
                    ++run;
                    continue;
                }
                writeRun(put, run);
                run = 0;
                put(t.chars[k]);
            }
            continue;
        }
        writeRun(put, run);
        run = 0;
        put(c);
    }
    writeRun(put, run);
    return reinterpret_cast<char*>(put.dst) - out;
}
