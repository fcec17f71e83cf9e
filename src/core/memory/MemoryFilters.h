// The filters of the Paste commands: pure functions of the memory text.
#pragma once

#include <QString>

// The text without leading and trailing spaces.
QString PureText(const QString& text);
// memory with every occurrence of selection removed (exact, case-sensitive);
// memory unchanged when selection is empty.
QString TextWithout(const QString& memory, const QString& selection);
// The Latin letters A-Z and a-z, the Arabic letters U+0621-U+063A and
// U+0641-U+064A, and TAB, LF, CR and space, in order; everything else dropped.
QString LettersOnly(const QString& text);
// The digits 0-9 and TAB, LF, CR and space, in order (Arabic-Indic digits are dropped).
QString DigitsOnly(const QString& text);
