// Where a conversion writes its characters: a UTF-16 buffer, or UTF-8 bytes
// encoded on the way (the streaming converter's output, without a UTF-16 copy
// of it). Each conversion is written once, over either.
#pragma once

#include <QChar>

// Writes UTF-16 to a buffer.
struct Utf16Out {
    char16_t* dst;
    void operator()(char16_t c) { *dst++ = c; }
};

// Encodes UTF-16 as UTF-8 as it is written: at most three bytes a unit (four
// for a surrogate pair), and it may store one byte past what it writes. For text decoded from UTF-8, which holds no lone
// surrogate; a lone low one is written as U+FFFD.
struct Utf8Out {
    unsigned char* dst;
    char16_t high = 0;
    void operator()(char16_t c)
    {
        if (c < 0x800) {
            // One or two bytes without a branch between them (Arabic
            // output alternates the two at every space): the second byte is
            // stored either way, inside the three bytes the unit may take.
            const bool two = c >= 0x80;
            dst[0] = static_cast<unsigned char>(two ? 0xC0 | (c >> 6) : c);
            dst[1] = static_cast<unsigned char>(0x80 | (c & 0x3F));
            dst += 1 + two;
        } else if (QChar::isHighSurrogate(c)) {
            high = c;
        } else if (QChar::isLowSurrogate(c) && high) {
            const char32_t u = QChar::surrogateToUcs4(high, c);
            high = 0;
            dst[0] = static_cast<unsigned char>(0xF0 | (u >> 18));
            dst[1] = static_cast<unsigned char>(0x80 | ((u >> 12) & 0x3F));
            dst[2] = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3F));
            dst[3] = static_cast<unsigned char>(0x80 | (u & 0x3F));
            dst += 4;
        } else {
            const char16_t u = QChar::isSurrogate(c) ? char16_t(0xFFFD) : c;
            dst[0] = static_cast<unsigned char>(0xE0 | (u >> 12));
            dst[1] = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3F));
            dst[2] = static_cast<unsigned char>(0x80 | (u & 0x3F));
            dst += 3;
        }
    }
};
