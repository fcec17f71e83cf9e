#pragma once

#include <QString>
#include <QStringView>

// Arabic script to the Velotra chat alphabet; characters outside the tables are copied.
QString ArabicToVelotra(const QString& text);
// Velotra back to Arabic script: the two-character groups first, then the
// single characters, then a hamza on alef after an alef becomes a bare hamza.
QString VelotraToArabic(const QString& text);

// VelotraToArabic written as UTF-8 to out, which has room for three bytes a
// UTF-16 unit of text; returns the number of bytes written.
qsizetype VelotraToArabicUtf8(QStringView text, char* out);

// Where VelotraToArabic may cut a text into two pieces that convert on their
// own: between text[pos - 1] and text[pos], for 0 < pos < size.
bool VelotraToArabicCanSplitAt(QStringView text, qsizetype pos);
