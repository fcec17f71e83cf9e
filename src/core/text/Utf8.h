// The program's one UTF-8 decoder, a sequence at a time: the text-file reader
// checks bytes with it, and the streaming converter decodes its input with it
// (inline, since that loop runs per character).
#pragma once

#include <QtGlobal>

namespace utf8 {

// Length of a sequence from its first byte (0: never a first byte) and the
// allowed range of its second byte, which rules out overlong forms, encoded
// surrogates and values past U+10FFFF.
struct LeadByte {
    unsigned char length;
    unsigned char secondLow;
    unsigned char secondHigh;
};

constexpr LeadByte leadByte(unsigned char b)
{
    if (b < 0x80)
        return {1, 0, 0};
    if (b < 0xC2)
        return {0, 0, 0};
    if (b < 0xE0)
        return {2, 0x80, 0xBF};
    if (b == 0xE0)
        return {3, 0xA0, 0xBF};
    if (b == 0xED)
        return {3, 0x80, 0x9F};  // no encoded surrogates
    if (b < 0xF0)
        return {3, 0x80, 0xBF};
    if (b == 0xF0)
        return {4, 0x90, 0xBF};
    if (b < 0xF4)
        return {4, 0x80, 0xBF};
    if (b == 0xF4)
        return {4, 0x80, 0x8F};  // nothing above U+10FFFF
    return {0, 0, 0};
}

// Decodes the sequence at p (p < end) into one or two UTF-16 units at out,
// and moves out past them. Returns the sequence's length, 0 when the bytes up
// to end are a valid but unfinished start, -1 when it is invalid.
inline int decodeOne(const unsigned char* p, const unsigned char* end, char16_t*& out)
{
    const LeadByte lead = leadByte(p[0]);
    if (lead.length == 0)
        return -1;
    if (lead.length == 1) {
        *out++ = p[0];
        return 1;
    }
    const qsizetype available = end - p;
    for (int k = 1; k < lead.length; ++k) {
        if (k >= available)
            return 0;
        const unsigned char low = k == 1 ? lead.secondLow : 0x80;
        const unsigned char high = k == 1 ? lead.secondHigh : 0xBF;
        if (p[k] < low || p[k] > high)
            return -1;
    }
    char32_t cp = p[0] & (0xFF >> (lead.length + 1));
    for (int k = 1; k < lead.length; ++k)
        cp = (cp << 6) | (p[k] & 0x3F);
    if (cp >= 0x10000) {
        cp -= 0x10000;
        *out++ = char16_t(0xD800 + (cp >> 10));
        *out++ = char16_t(0xDC00 + (cp & 0x3FF));
    } else {
        *out++ = char16_t(cp);
    }
    return lead.length;
}

} // namespace utf8
