// What a text is made of: words, characters, spaces, digits, lines, tabs,
// Arabic and English letters and other characters.
#pragma once

#include <QString>

// Words of a text: spaces and line breaks between words, a final line break
// adding none. 0 only for a text of spaces.
int WordCount(const QString& text);

// The summary, one item a line, each line ended by CR LF; "" for an empty text.
QString TextInformation(const QString& text);

// The summary joined into one line, as the editor's tooltip shows it.
QString TextInformationTooltip(const QString& text);
