#include "core/text/CharacterClasses.h"

// The code page puts these letters at 193-214, 216-219, 221-223, 225, 227-230,
// 236 and 237; in Unicode they are exactly the two ranges below, with the
// tatweel U+0640 (code 220) between them.
bool IsArabicLetter(QStringView text)
{
    if (text.isEmpty())
        return false;
    const char16_t c = text.front().unicode();
    return (c >= 0x0621 && c <= 0x063A) || (c >= 0x0641 && c <= 0x064A);
}
