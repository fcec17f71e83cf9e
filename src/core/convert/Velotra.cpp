#include "core/convert/Velotra.h"

#include "core/convert/CharMap.h"
#include "core/convert/UnitWriters.h"
#include "core/convert/VelotraTables.h"

#include <array>
#include <vector>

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

inline char16_t velotraLetter(char16_t c)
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
        for (const ChainCell& cell : chain)
            write(cell.replaced ? cell.c : velotraLetter(cell.c));
        i = end;
    }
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
    Utf8Out put{reinterpret_cast<unsigned char*>(out)};
    velotraToArabic(reinterpret_cast<const char16_t*>(text.data()), text.size(), put);
    return reinterpret_cast<char*>(put.dst) - out;
}
