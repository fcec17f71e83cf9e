#include "core/convert/Qalam.h"

#include "core/convert/CharMap.h"
#include "core/convert/QalamTables.h"
#include "core/convert/UnitWriters.h"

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

qsizetype ArabicToQalamUtf8(QStringView text, char* out)
{
    Utf8Out put{reinterpret_cast<unsigned char*>(out)};
    arabicToQalam(reinterpret_cast<const char16_t*>(text.data()), text.size(), put);
    return reinterpret_cast<char*>(put.dst) - out;
}
