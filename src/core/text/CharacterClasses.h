// Classes of characters that several commands share.
#pragma once

#include <QStringView>

// True when the text starts with one of the 36 Arabic letters of the Arabic
// Windows code page (1256): hamza to ghain (U+0621..U+063A) and feh to yeh
// (U+0641..U+064A). The tatweel, the harakat, the Persian letters, the
// Arabic-Indic digits and the Latin letters of that code page are not letters here.
bool IsArabicLetter(QStringView text);
