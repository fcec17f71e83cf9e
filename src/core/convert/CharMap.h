// Building block of the table conversions: a table applied as an ordered
// series of whole-text replacements, each of one character, collapses into a
// lookup from each character to what it finally becomes. The collapse is
// computed at compile time, and it refuses (a compile error) a table for
// which one pass over the text would not give the same result: a rule that
// looks for a character which an earlier rule wrote as part of two.
#pragma once

#include <array>
#include <cstddef>

struct CharTarget {
    char16_t chars[2] = {0, 0};
    unsigned char length = 1;  // one or two characters
};

// Characters from 0 to End - 1 are looked up; the others are copied.
template <std::size_t End>
struct CharMap {
    std::array<CharTarget, End> entries{};

    constexpr CharMap()
    {
        for (std::size_t c = 0; c < End; ++c)
            entries[c] = CharTarget{{char16_t(c), 0}, 1};
    }

    // "Replace every `from` in the text by `to`" (one or two characters),
    // after all the rules applied so far.
    constexpr void replaceAll(char16_t from, char16_t to0, char16_t to1 = 0)
    {
        if (from >= End)
            throw "a rule reads a character outside the lookup";
        for (CharTarget& e : entries) {
            if (e.length == 1 && e.chars[0] == from)
                e = CharTarget{{to0, to1}, static_cast<unsigned char>(to1 ? 2 : 1)};
            else if (e.length == 2 && (e.chars[0] == from || e.chars[1] == from))
                throw "a rule reads the output of an earlier two-character rule";
        }
    }

    // An ordered table of one-character rules: from[i] becomes to[i].
    constexpr void replaceEach(const char16_t* from, const char16_t* to, int count)
    {
        for (int i = 0; i < count; ++i)
            replaceAll(from[i], to[i]);
    }

    // An ordered table of rules that write two characters: from[i] becomes
    // to[2i] and to[2i + 1].
    constexpr void replaceEachByTwo(const char16_t* from, const char16_t* to, int count)
    {
        for (int i = 0; i < count; ++i)
            replaceAll(from[i], to[2 * i], to[2 * i + 1]);
    }

    constexpr const CharTarget& operator[](char16_t c) const { return entries[c]; }
};
