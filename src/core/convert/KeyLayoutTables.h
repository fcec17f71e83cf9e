// The keys of the English (US) and the Arabic layout: position i of
// kKeysEnglish and of kKeysArabic are the same key, with or without Shift.
// Non-ASCII characters are written as escapes so that no editor can reorder
// the combining marks.
#pragma once

inline constexpr char16_t kKeysEnglish[] =
    u"`~]}[{pPoOiIuUyYtrReEwWqQ';lLkKjJhHgfFdDsSaA/?.>,<mMnNvVcCxXzZ1234567890";
inline constexpr char16_t kKeysArabic[] =
    u"\u0630\u0651\u062F>\u062C<\u062D\u061B\u062E\u00D7\u0647\u00F7\u0639\u2018\u063A\u0625\u0641\u0642"
    u"\u064C\u062B\u064F\u0635\u064B\u0636\u064E\u0637\u0643\u0645/\u0646\u060C\u062A\u0640\u0627\u0623"
    u"\u0644\u0628[\u064A]\u0633\u064D\u0634\u0650\u0638\u061F\u0632.\u0648,\u0629\u2019\u0649\u0622"
    u"\u0631{\u0624}\u0621\u0652\u0626~1234567890";
inline constexpr int kKeyCount = 72;

// The lam-alef keys: English letter i gives characters 2i and 2i+1 of kLamAlefArabic.
inline constexpr char16_t kLamAlefEnglish[] = u"TGBb";
inline constexpr char16_t kLamAlefArabic[] = u"\u0644\u0625\u0644\u0623\u0644\u0622\u0644\u0627";
inline constexpr int kLamAlefCount = 4;

static_assert(sizeof(kKeysEnglish) / sizeof(char16_t) == kKeyCount + 1);
static_assert(sizeof(kKeysArabic) / sizeof(char16_t) == kKeyCount + 1);
static_assert(sizeof(kLamAlefEnglish) / sizeof(char16_t) == kLamAlefCount + 1);
static_assert(sizeof(kLamAlefArabic) / sizeof(char16_t) == 2 * kLamAlefCount + 1);
