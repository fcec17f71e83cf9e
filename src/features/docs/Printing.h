// Printing the editor text: the block that is printed (the text and the
// footer) and the job that lays it out on pages.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QPrinter;

// The text followed by the footer: an empty line, a rule, the product line, an
// empty line, the maker's name and the maker's address, each line ended by CR.
QString PrintedText(const QString& editorText);

// Prints the lines of text (ended by CR LF, CR or LF) from 10 twips inside the
// top-left corner of the printable area, wrapped at its width and continued
// on new pages; each line reads in the direction of its first strong letter,
// so Arabic lines print right to left from the right edge. On failure *error
// gets the reason.
bool PrintText(QPrinter& printer, const QString& text, const QFont& font, const QColor& color, QString* error);
