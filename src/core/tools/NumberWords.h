// Numbers written out in English words.
#pragma once

#include <QString>

// The words of a number of up to 15 integer digits, with a sign and up to
// three decimals read: 1234.5 is "One Thousand Two Hundred Thirty Four and
// Five Tenths". The words may hold double and trailing spaces. Two decimal
// points give "Multi Decimaled"; 16 or more integer digits come back as the
// digits. Characters other than digits have no words.
QString NumberToWords(const QString& text);

// NumberToWords with the spaces cleaned, as the command writes it.
QString NumberToWordsCleaned(const QString& text);

// Whether a text is a number the command converts: digits with an optional
// sign, "," digit groups and one decimal point; no exponent.
bool IsNumberText(const QString& text);
