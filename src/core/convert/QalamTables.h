// The Qalam romanisation: a base table (one character each) and a digraph
// table (one Arabic letter to two Latin characters), applied in this order.
// Non-ASCII characters are written as escapes so that no editor can reorder
// the combining marks.
#pragma once

// Position i of kQalamBaseArabic becomes position i of kQalamBaseLatin.
inline constexpr char16_t kQalamBaseArabic[] =
    u"\u0623\u0622\u0628\u062A\u062C\u062D\u062F\u0631\u0632\u0633\u0635\u0636\u0637\u0638\u0639\u0641\u0642"
    u"\u0643\u0644\u0645\u0646\u0647\u0648\u064A\u0649\u0621"
    u"1234567890.,/\u060C><"
    u"\u064E\u064B\u064F\u064C\u0651\u0650\u064D";
inline constexpr char16_t kQalamBaseLatin[] = u"'abtgHdrzsSDTZ'fqklmnhwyi'1234567890.,\\,><anooaen";
inline constexpr int kQalamBaseCount = 49;

// Letter i of kQalamDigraphArabic becomes characters 2i and 2i+1 of kQalamDigraphLatin.
inline constexpr char16_t kQalamDigraphArabic[] =
    u"\u0630\u0627\u0629\u062B\u062E\u0634\u063A\u0624\u0626\u0625";
inline constexpr char16_t kQalamDigraphLatin[] = u"dhaaetthkhshghw'e''e";
inline constexpr int kQalamDigraphCount = 10;

static_assert(sizeof(kQalamBaseArabic) / sizeof(char16_t) == kQalamBaseCount + 1);
static_assert(sizeof(kQalamBaseLatin) / sizeof(char16_t) == kQalamBaseCount + 1);
static_assert(sizeof(kQalamDigraphArabic) / sizeof(char16_t) == kQalamDigraphCount + 1);
static_assert(sizeof(kQalamDigraphLatin) / sizeof(char16_t) == 2 * kQalamDigraphCount + 1);
