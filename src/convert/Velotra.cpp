#include "convert/Velotra.h"

#include "convert/VelotraTables.h"

#include <array>

namespace {

// Every table source is below U+0660, so one flat array covers them all.
constexpr char16_t kLookupEnd = 0x0660;

struct Target {
    char16_t chars[2] = {0, 0};
    unsigned char length = 0;  // 0: the character is copied as it is
};

struct ArabicToVelotraMap {
    std::array<Target, kLookupEnd> entries{};

    constexpr ArabicToVelotraMap()
    {
        // The table is applied in order, one replacement after another; the
        // first entry for a character therefore wins (none repeats today).
        for (int i = kBaseCount - 1; i >= 0; --i)
            entries[kBaseArabic[i]] = Target{{kBaseVelotra[i], 0}, 1};
        for (int i = kDigraphCount - 1; i >= 0; --i)
            entries[kDigraphArabic[i]] = Target{{kDigraphVelotra[2 * i], kDigraphVelotra[2 * i + 1]}, 2};
    }
};

constexpr ArabicToVelotraMap kMap;

} // namespace

// The ordered whole-text replacements of the tables never produce a character
// that a later replacement looks for, so one pass over the text gives the same
// result (tests compare both on the whole table and on generated text).
QString ArabicToVelotra(const QString& text)
{
    const qsizetype n = text.size();
    const char16_t* src = reinterpret_cast<const char16_t*>(text.constData());
    qsizetype outLength = n;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = src[i];
        if (c < kLookupEnd && kMap.entries[c].length == 2)
            ++outLength;
    }
    QString out(outLength, Qt::Uninitialized);
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = src[i];
        if (c >= kLookupEnd) {
            *dst++ = c;
            continue;
        }
        const Target& t = kMap.entries[c];
        if (t.length == 0) {
            *dst++ = c;
        } else {
            *dst++ = t.chars[0];
            if (t.length == 2)
                *dst++ = t.chars[1];
        }
    }
    return out;
}
