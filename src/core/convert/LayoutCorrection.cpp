/*
 * Builds, at compile time, two lookups between the English (US) and Arabic key layouts from the
 * shared key tables, and remaps text one character at a time with them. To Arabic, a key may give
 * one or two characters (the lam-alef keys), so that direction writes into a wider buffer; to
 * English, every character maps to exactly one.
 */
#include "core/convert/LayoutCorrection.h"

#include "core/convert/CharMap.h"
#include "core/convert/KeyLayoutTables.h"

namespace {

// Each character is looked up once: what a key writes is never looked up
// again (} gives >, not the Arabic letter of the > key). So the tables are
// lookups from the start, not ordered replacements.
constexpr char16_t kEnglishEnd = 128;
constexpr char16_t kArabicEnd = 0x0700;

constexpr auto kToArabic = [] {
    CharMap<kEnglishEnd> map;
    for (int i = 0; i < kKeyCount; ++i)
        map.entries[kKeysEnglish[i]] = CharTarget{{kKeysArabic[i], 0}, 1};
    for (int i = 0; i < kLamAlefCount; ++i)
        map.entries[kLamAlefEnglish[i]] = CharTarget{{kLamAlefArabic[2 * i], kLamAlefArabic[2 * i + 1]}, 2};
    return map;
}();

struct ToEnglish {
    char16_t below[kArabicEnd];
    char16_t leftQuote = 0;   // U+2018
    char16_t rightQuote = 0;  // U+2019

    constexpr ToEnglish() : below{}
    {
        // Starting from the identity leaves every character that no key gives as it is.
        for (char16_t c = 0; c < kArabicEnd; ++c)
            below[c] = c;
        for (int i = 0; i < kKeyCount; ++i) {
            const char16_t a = kKeysArabic[i];
            // The throw makes constant evaluation fail, so a key character outside the table and
            // the two quote slots stops the build.
            if (a < kArabicEnd)
                below[a] = kKeysEnglish[i];
            else if (a == u'\u2018')
                leftQuote = kKeysEnglish[i];
            else if (a == u'\u2019')
                rightQuote = kKeysEnglish[i];
            else
                throw "a key character outside the lookup";
        }
    }

    constexpr char16_t operator()(char16_t c) const
    {
        if (c < kArabicEnd)
            return below[c];
        if (c == u'\u2018')
            return leftQuote;
        if (c == u'\u2019')
            return rightQuote;
        return c;
    }
};
constexpr ToEnglish kToEnglish;

} // namespace

QString CorrectToArabic(const QString& text)
{
    const qsizetype n = text.size();
    // Each input unit gives at most two output units, so 2n always fits: "Tb" gives four.
    QString out(2 * n, Qt::Uninitialized);
    const auto* src = reinterpret_cast<const char16_t*>(text.constData());
    auto* const begin = reinterpret_cast<char16_t*>(out.data());
    char16_t* dst = begin;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = src[i];
        // Non-ASCII text passes through unchanged, and the index stays inside the 128-entry map.
        if (c >= kEnglishEnd) {
            *dst++ = c;
            continue;
        }
        const CharTarget& t = kToArabic[c];
        *dst++ = t.chars[0];
        if (t.length == 2)
            *dst++ = t.chars[1];
    }
    // Cuts the buffer down to the units actually written.
    out.truncate(dst - begin);
    return out;
}

QString CorrectToEnglish(const QString& text)
{
    QString out = text;
    // Surrogates lie above U+0700 and come back unchanged, so pairs stay whole.
    for (QChar& c : out)
        c = QChar(kToEnglish(c.unicode()));
    return out;
}
