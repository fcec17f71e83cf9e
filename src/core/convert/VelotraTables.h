// The Velotra alphabet: the base table (one character each way) and the
// digraph table (one Arabic letter to two Latin characters). Both directions
// of the conversion read these. Non-ASCII characters are written as escapes so
// that no editor can reorder the combining marks.
#pragma once

#include <QStringView>

// Position i of kBaseArabic becomes position i of kBaseVelotra.
inline constexpr char16_t kBaseArabic[] =
    u"\u0627\u0623\u0622\u0628\u062A\u062C\u062D\u062F\u0630\u0631\u0632\u0633\u0635\u0637\u0639\u0641\u0642"
    u"\u0643\u0644\u0645\u0646\u0647\u0648\u064A\u0649\u0621"
    u"1234567890.,/\u060C><"
    u"\u064E\u064B\u064F\u064C\u0651\u0650\u064D";
inline constexpr char16_t kBaseVelotra[] = u"a2abtg7dZrzs963f8klmnhwyi21234567890.,\\,><anooaen";
inline constexpr int kBaseCount = 49;

// Letter i of kDigraphArabic becomes characters 2i and 2i+1 of kDigraphVelotra.
inline constexpr char16_t kDigraphArabic[] = u"\u0629\u062B\u062E\u0636\u0634\u0638\u063A\u0624\u0626\u0625";
inline constexpr char16_t kDigraphVelotra[] = u"ETTH7'9'SH6'3'W2E22E";
inline constexpr int kDigraphCount = 10;

static_assert(sizeof(kBaseArabic) / sizeof(char16_t) == kBaseCount + 1);
static_assert(sizeof(kBaseVelotra) / sizeof(char16_t) == kBaseCount + 1);
static_assert(sizeof(kDigraphArabic) / sizeof(char16_t) == kDigraphCount + 1);
static_assert(sizeof(kDigraphVelotra) / sizeof(char16_t) == 2 * kDigraphCount + 1);

// Velotra back to Arabic: the two-character groups are read first, in this
// order (ة comes last, and AH is an extra spelling of ه). Group i is
// characters 2i and 2i+1 of kReverseDigraphVelotra and becomes letter i of
// kReverseDigraphArabic. The base table then runs from Velotra to Arabic.
inline constexpr char16_t kReverseDigraphArabic[] =
    u"\u0647\u062B\u062E\u0636\u0634\u0638\u063A\u0624\u0626\u0625\u0629";
inline constexpr char16_t kReverseDigraphVelotra[] = u"AHTH7'9'SH6'3'W2E22EET";
inline constexpr int kReverseDigraphCount = 11;

// Last step back to Arabic: a hamza on alef right after an alef is written
// as a bare hamza (Velotra writes both as 2).
inline constexpr char16_t kAlef = u'\u0627';
inline constexpr char16_t kAlefHamzaAbove = u'\u0623';
inline constexpr char16_t kHamza = u'\u0621';

static_assert(sizeof(kReverseDigraphArabic) / sizeof(char16_t) == kReverseDigraphCount + 1);
static_assert(sizeof(kReverseDigraphVelotra) / sizeof(char16_t) == 2 * kReverseDigraphCount + 1);
