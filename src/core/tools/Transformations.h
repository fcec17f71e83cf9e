// The text transformations of the Format, Edit and Tools menus: letter case,
// reversal, merging and sorting lines, deleting classes of characters and the
// two playful spacings. Each is a pure function of its text; a surrogate pair
// is always handled as the one character it is.
#pragma once

#include <QLocale>
#include <QString>

// Case. Upper and lower case are the full-string mappings (ß becomes SS).
QString UpperCase(const QString& text);
QString LowerCase(const QString& text);
// The first character of every word upper case, every other lower case; words
// are separated by spaces, tabs and line breaks.
QString ProperCase(const QString& text);
// Each character that has an upper-case form of its own becomes it; every
// other character becomes lower case.
QString InverseCase(const QString& text);
// Counting every character from 1 (spaces and line breaks too): odd ones
// lower case, even ones upper case. "hello world" gives "hElLo wOrLd".
QString ZigZagCase(const QString& text);

// The text backwards by grapheme cluster: an emoji or a letter with its marks
// stays whole, and so does a CR LF line break.
QString ReverseLetters(const QString& text);
// The parts between single spaces from last to first (two spaces in a row
// give an empty part); line breaks stay inside their part.
QString ReverseWords(const QString& text);
// The CR LF lines from last to first, each without leading and trailing spaces.
QString ReverseLines(const QString& text);
// Every line break (CR LF, or a lone CR or LF) becomes one space. The editor
// turns a lone LF back into a line break, so leaving the LFs would merge nothing.
QString MergeLines(const QString& text);

// The lines (ended by CR LF or a lone CR) that hold more than spaces, unchanged,
// in the alphabetical order of the locale without regard to case, joined by
// CR LF with none after the last. Lines that compare equal keep their order
// (ascending), or the reverse of it (descending).
enum class SortOrder { Ascending, Descending };
QString Sortlines(const QString& text, SortOrder order, const QLocale& locale = QLocale());

QString DeleteSpaces(const QString& text);  // U+0020 only
QString DeleteTabs(const QString& text);
// Each character once, at its first place; case-sensitive.
QString UniqueCharacters(const QString& text);
// Keeps only the digits 0-9, CR, LF, space and TAB; then a run of three spaces
// becomes one (one pass) and two spaces become one (twice).
QString DeleteLetters(const QString& text);
QString DeleteDigits(const QString& text);  // 0-9

// Every character written n times (n clamped to 1..100): "abc", 2 gives "aabbcc".
QString ExpandText(const QString& text, int n);
// Every character followed by n spaces (n clamped to 1..100), less the last
// space: "abc", 1 gives "a b c". CR and LF are characters of their own here.
QString WidenText(const QString& text, int n);
