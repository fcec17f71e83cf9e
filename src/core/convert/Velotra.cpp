#include "core/convert/Velotra.h"

#include "core/convert/CharMap.h"
#include "core/convert/UnitWriters.h"
#include "core/convert/VelotraTables.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Every table source is below U+0660, so one flat array covers them all.
constexpr std::size_t kArabicLookupEnd = 0x0660;

constexpr auto kArabicToVelotra = [] {
    CharMap<kArabicLookupEnd> map;
    map.replaceEach(kBaseArabic, kBaseVelotra, kBaseCount);
    map.replaceEachByTwo(kDigraphArabic, kDigraphVelotra, kDigraphCount);
    return map;
}();

} // namespace

// The ordered whole-text replacements of the tables never produce a character
// that a later replacement looks for (CharMap refuses such a table), so one
// pass over the text gives the same result. The loop has no data-dependent
// branch: every character writes two slots and moves on by its length, which
// more than halved the time on mixed Arabic and Latin text (bench/).
QString ArabicToVelotra(const QString& text)
{
    const qsizetype n = text.size();
    QString out(n * 2, Qt::Uninitialized);
    const auto* src = reinterpret_cast<const char16_t*>(text.constData());
    auto* const begin = reinterpret_cast<char16_t*>(out.data());
    char16_t* dst = begin;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = src[i];
        const bool inTable = c < kArabicLookupEnd;
        const CharTarget& t = kArabicToVelotra[inTable ? c : 0];
        dst[0] = inTable ? t.chars[0] : c;
        dst[1] = t.chars[1];
        dst += inTable ? t.length : 1;
    }
    out.truncate(dst - begin);
    return out;
}

// ---------------------------------------------------------------------------
// Velotra to Arabic
//
// The reverse conversion is three ordered steps over the whole text: the
// reverse digraph table (eleven passes), the base table read backwards
// (49 passes) and the alef fix. It runs here in one pass:
//  - The base-table passes only ever look for ASCII characters and write
//    Arabic ones, so they collapse into one lookup (CharMap checks this).
//  - Digraph matches can only interact where they overlap. A "chain" is a
//    maximal run of characters in which every neighbouring pair is a digraph
//    (like E2E or ETH); outside chains each digraph stands alone. A replaced
//    pair becomes one Arabic letter, which no digraph contains, so no new
//    pair ever forms across it, and a pass that runs over the whole text
//    treats each chain exactly as it would treat the chain alone. Chains of
//    three or more characters are therefore resolved by running the eleven
//    passes over the chain only.
//  - The alef fix needs the character written before.
namespace {

constexpr char16_t kAsciiEnd = 128;

struct ReverseDigraphs {
    signed char index[kAsciiEnd][kAsciiEnd];  // -1: not a digraph

    constexpr ReverseDigraphs() : index{}
    {
        for (auto& row : index)
            for (signed char& cell : row)
                cell = -1;
        for (int i = kReverseDigraphCount - 1; i >= 0; --i)
            index[kReverseDigraphVelotra[2 * i]][kReverseDigraphVelotra[2 * i + 1]] = static_cast<signed char>(i);
    }
};
constexpr ReverseDigraphs kReverseDigraphs;

constexpr auto kVelotraLetters = [] {
    CharMap<0x0700> map;
    map.replaceEach(kBaseVelotra, kBaseArabic, kBaseCount);
    return map;
}();

inline int reverseDigraphAt(const char16_t* s, qsizetype i, qsizetype n)
{
    if (i + 1 >= n || s[i] >= kAsciiEnd || s[i + 1] >= kAsciiEnd)
        return -1;
    return kReverseDigraphs.index[s[i]][s[i + 1]];
}

constexpr char16_t velotraLetter(char16_t c)
{
    return c < 0x0700 ? kVelotraLetters[c].chars[0] : c;
}

// One character of a chain while it is resolved: an original character, or
// the Arabic letter of a digraph that has been replaced.
struct ChainCell {
    char16_t c;
    bool replaced;
};

} // namespace

bool VelotraToArabicCanSplitAt(QStringView text, qsizetype pos)
{
    if (pos <= 0 || pos >= text.size())
        return true;
    const auto* s = reinterpret_cast<const char16_t*>(text.data());
    if (QChar::isHighSurrogate(s[pos - 1]) && QChar::isLowSurrogate(s[pos]))
        return false;
    if (reverseDigraphAt(s, pos - 1, text.size()) >= 0)
        return false;
    // The alef fix looks at the pair; taken conservatively, whatever the
    // digraphs do to it.
    return !(velotraLetter(s[pos - 1]) == kAlef && velotraLetter(s[pos]) == kAlefHamzaAbove);
}

namespace {

// Resolves the chain that starts at src[i] (three or more characters in
// which every neighbouring pair is a digraph) by running the digraph passes
// over it alone; the cells end as letters. Returns one past the chain.
qsizetype resolveChain(const char16_t* src, qsizetype i, qsizetype n, std::vector<ChainCell>& chain)
{
    qsizetype end = i + 3;  // one past the chain
    while (reverseDigraphAt(src, end - 1, n) >= 0)
        ++end;
    chain.clear();
    for (qsizetype k = i; k < end; ++k)
        chain.push_back({src[k], false});
    for (int d = 0; d < kReverseDigraphCount; ++d) {
        const char16_t first = kReverseDigraphVelotra[2 * d];
        const char16_t second = kReverseDigraphVelotra[2 * d + 1];
        std::size_t w = 0;
        for (std::size_t r = 0; r < chain.size(); ++r) {
            if (!chain[r].replaced && chain[r].c == first && r + 1 < chain.size() && !chain[r + 1].replaced
                && chain[r + 1].c == second) {
                chain[w++] = {kReverseDigraphArabic[d], true};
                ++r;
            } else {
                chain[w++] = chain[r];
            }
        }
        chain.resize(w);
    }
    for (ChainCell& cell : chain) {
        if (!cell.replaced)
            cell = {velotraLetter(cell.c), true};
    }
    return end;
}

template <class Out>
void velotraToArabic(const char16_t* src, qsizetype n, Out& out)
{
    char16_t previous = 0;

    const auto write = [&](char16_t c) {
        out((c == kAlefHamzaAbove && previous == kAlef) ? kHamza : c);
        previous = c;
    };

    std::vector<ChainCell> chain;
    qsizetype i = 0;
    while (i < n) {
        const int digraph = reverseDigraphAt(src, i, n);
        if (digraph < 0 || reverseDigraphAt(src, i + 1, n) < 0) {
            // A letter or a lone digraph, chosen without a branch: digraphs
            // come at unforeseeable places, and the mispredicted branch took
            // a fifth of the time (bench/).
            const bool pair = digraph >= 0;
            write(pair ? kReverseDigraphArabic[digraph] : velotraLetter(src[i]));
            i += 1 + pair;
            continue;
        }
        i = resolveChain(src, i, n, chain);
        for (const ChainCell& cell : chain)
            write(cell.c);
    }
}

// The UTF-8 way, for the streaming converter. Outside chains a digraph
// stands alone, so whether a character is the second half of one depends
// only on the pair before it, not on how the text before was read: each
// position looks up whether a digraph starts there and one position on (a
// chain, rare, goes the slow way), and writes its letter, or the digraph's,
// or nothing. The step has no branch on the text and no lookup that waits
// for the one before. Moving on by one or two characters after a lookup made
// each step wait for the last, and a branch on the digraph starters (A, E,
// T, S, 2, 3, 7, 9: common in Velotra text) went wrong often; the two took
// most of the loop's time (perf). to-arabic now takes about half the CPU
// time it took.
struct Utf8Letter {
    unsigned char bytes[2];
    unsigned char length;
    unsigned char flags;
};
constexpr unsigned char kIsAlef = 1;
constexpr unsigned char kIsAlefHamzaAbove = 2;

constexpr Utf8Letter utf8Letter(char16_t c)
{
    if (c >= 0x800)
        throw "a letter of three UTF-8 bytes";
    unsigned char flags = 0;
    if (c == kAlef)
        flags |= kIsAlef;
    if (c == kAlefHamzaAbove)
        flags |= kIsAlefHamzaAbove;
    if (c < 0x80)
        return {{static_cast<unsigned char>(c), 0}, 1, flags};
    return {{static_cast<unsigned char>(0xC0 | (c >> 6)), static_cast<unsigned char>(0x80 | (c & 0x3F))}, 2, flags};
}

// The letter of each ASCII character, then at kAsciiEnd + d that of digraph d.
constexpr auto kUtf8Letters = [] {
    std::array<Utf8Letter, kAsciiEnd + kReverseDigraphCount> table{};
    for (char16_t c = 0; c < kAsciiEnd; ++c)
        table[c] = utf8Letter(velotraLetter(c));
    for (int d = 0; d < kReverseDigraphCount; ++d) {
        table[kAsciiEnd + d] = utf8Letter(kReverseDigraphArabic[d]);
        // the alef fix never applies to what a digraph writes
        if (table[kAsciiEnd + d].flags != 0)
            throw "a digraph that writes an alef";
    }
    // A character outside ASCII is read as NUL in the digraph table, which
    // must then find no digraph.
    for (int d = 0; d < 2 * kReverseDigraphCount; ++d) {
        if (kReverseDigraphVelotra[d] == 0)
            throw "a digraph with NUL";
    }
    return table;
}();

constexpr Utf8Letter kHamzaUtf8 = utf8Letter(kHamza);
static_assert(kHamzaUtf8.length == utf8Letter(kAlefHamzaAbove).length, "the alef fix keeps the length");

// For two ASCII characters, the index in kUtf8Letters of what the first one
// writes when it is not the second half of a digraph: itself, or from
// kAsciiEnd on the digraph the two make.
struct PairLetters {
    unsigned char index[kAsciiEnd][kAsciiEnd];

    constexpr PairLetters() : index{}
    {
        static_assert(kAsciiEnd + kReverseDigraphCount <= 256);
        for (int c = 0; c < kAsciiEnd; ++c) {
            for (int next = 0; next < kAsciiEnd; ++next) {
                const int d = kReverseDigraphs.index[c][next];
                index[c][next] = static_cast<unsigned char>(d >= 0 ? kAsciiEnd + d : c);
            }
        }
    }
};
constexpr PairLetters kPairLetters;

inline char16_t asciiOrNul(char16_t c)
{
    return c < kAsciiEnd ? c : 0;
}

// Whether a character, written on its own, is an alef. No character of a
// digraph is, so the alef fix at a character needs only the one before it
// (whatever it was part of), not what was written last.
constexpr auto kAlefSources = [] {
    std::array<unsigned char, kAsciiEnd> table{};
    for (char16_t c = 0; c < kAsciiEnd; ++c)
        table[c] = velotraLetter(c) == kAlef;
    for (int d = 0; d < 2 * kReverseDigraphCount; ++d) {
        if (velotraLetter(kReverseDigraphVelotra[d]) == kAlef)
            throw "a digraph character that is an alef on its own";
    }
    return table;
}();
static_assert(velotraLetter(kAlef) == kAlef);

inline unsigned isAlefSource(char16_t c)
{
    return kAlefSources[asciiOrNul(c)] | unsigned(c == kAlef);
}

// One past the run of ASCII characters that starts at src[i].
inline qsizetype asciiRunEnd(const char16_t* src, qsizetype i, qsizetype n)
{
#if defined(__SSE2__)
    const __m128i nonAscii = _mm_set1_epi16(static_cast<short>(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    while (n - i >= 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const int ascii = _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(units, nonAscii), zero));
        if (ascii != 0xFFFF)
            return i + std::countr_one(unsigned(ascii)) / 2;
        i += 8;
    }
#endif
    while (i < n && src[i] < kAsciiEnd)
        ++i;
    return i;
}

inline bool afterAlefAt(const char16_t* src, qsizetype i)
{
    return i > 0 && isAlefSource(src[i - 1]);
}

} // namespace

QString VelotraToArabic(const QString& text)
{
    const qsizetype n = text.size();
    QString out(n, Qt::Uninitialized);  // never longer than the input
    auto* const begin = reinterpret_cast<char16_t*>(out.data());
    Utf16Out put{begin};
    velotraToArabic(reinterpret_cast<const char16_t*>(text.constData()), n, put);
    out.truncate(put.dst - begin);
    return out;
}

qsizetype VelotraToArabicUtf8(QStringView text, char* out)
{
    const auto* const src = reinterpret_cast<const char16_t*>(text.data());
    const qsizetype n = text.size();
    auto* const begin = reinterpret_cast<unsigned char*>(out);
    Utf8Out put{begin};
    std::vector<ChainCell> chain;
    qsizetype asciiEnd = 0;  // one past the run of ASCII characters last found
    qsizetype i = 0;
    while (i < n) {
        if (src[i] < kAsciiEnd && i + 2 < n) {
            // The second half of the digraph at i - 1: nothing to write.
            // Kept as numbers, so that the compiler makes no branch of them.
            unsigned second = 0;
            unsigned letterNext = kPairLetters.index[src[i]][asciiOrNul(src[i + 1])];
            std::uint16_t hamzaBytes;
            std::memcpy(&hamzaBytes, kHamzaUtf8.bytes, 2);
            unsigned char* dst = put.dst;
            unsigned afterAlef = afterAlefAt(src, i);
            // One step; false at a chain: two digraphs in a row (never when
            // second).
            const auto step = [&](char16_t c, char16_t next, char16_t afterNext) {
                const unsigned letter = letterNext;
                letterNext = kPairLetters.index[next][afterNext];
                if ((letter & letterNext) >= kAsciiEnd) [[unlikely]]
                    return false;
                const Utf8Letter& e = kUtf8Letters[letter];
                std::uint16_t bytes;
                std::memcpy(&bytes, e.bytes, 2);
                const unsigned hamza = (e.flags / kIsAlefHamzaAbove) & afterAlef;
                bytes = std::uint16_t(bytes ^ ((bytes ^ hamzaBytes) & (0u - hamza)));
                // Two bytes are stored either way, inside the three a unit may take.
                std::memcpy(dst, &bytes, 2);
                dst += e.length & (second - 1);
                second = letter / kAsciiEnd;
                afterAlef = kAlefSources[c];
                return true;
            };
            // Where the three characters a step reads are all ASCII, without
            // looking at each (Velotra text is, but for a question mark at
            // some line ends), then up to the first character that is not.
            // (Found once a run: chains come back into this loop, and a scan
            // from each to the run's end made a long ASCII text quadratic.)
            if (i >= asciiEnd)
                asciiEnd = asciiRunEnd(src, i, n);
            bool chainAhead = false;
            for (; i + 2 < asciiEnd; ++i) {
                if (!step(src[i], src[i + 1], src[i + 2])) {
                    chainAhead = true;
                    break;
                }
            }
            for (; !chainAhead && i + 2 < n; ++i) {
                const char16_t c = src[i];
                if (c >= kAsciiEnd)
                    break;  // never the second half of a digraph
                if (!step(c, asciiOrNul(src[i + 1]), asciiOrNul(src[i + 2])))
                    break;
            }
            put.dst = dst;
            i += second;
            if (i >= n)
                break;
            if (reverseDigraphAt(src, i, n) >= 0 && reverseDigraphAt(src, i + 1, n) >= 0) {
                bool afterAlefInChain = afterAlefAt(src, i);
                i = resolveChain(src, i, n, chain);
                for (const ChainCell& cell : chain) {
                    put((cell.c == kAlefHamzaAbove && afterAlefInChain) ? kHamza : cell.c);
                    afterAlefInChain = cell.c == kAlef;
                }
                continue;
            }
        }
        // Outside ASCII, or one of the last two characters.
        const int digraph = reverseDigraphAt(src, i, n);
        if (digraph >= 0) {
            // no chain here: it would need three characters
            put(kReverseDigraphArabic[digraph]);
            i += 2;
            continue;
        }
        const char16_t letter = velotraLetter(src[i]);
        put((letter == kAlefHamzaAbove && afterAlefAt(src, i)) ? kHamza : letter);
        ++i;
    }
    return reinterpret_cast<char*>(put.dst) - out;
}
