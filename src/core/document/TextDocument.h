// Pure pieces of the document commands: the proposed file name, the web-page
// export and the test for names of text files.
#pragma once

#include <QString>

// A file name taken from the start of a text: its first word, or its first
// maxLength characters when it holds no space. Line breaks and TABs are dropped
// (lines are joined), leading and trailing spaces ignored, and the characters a
// file name cannot hold (/ \ : * ? " < > | and control characters) left out.
QString SuggestFileName(const QString& text, int maxLength);

// The text as an XHTML 1.0 Transitional page: the head, the text with each
// CR LF as a line break element, and the closing tags. The text is escaped
// (&, <, >) and characters XML does not allow become U+FFFD, so the page is
// always well-formed; it declares UTF-8 and is meant to be written in UTF-8.
QString BuildWebPage(const QString& text);

// The head of the page: nine lines, each ending in CR LF.
QString WebPageHead();

// Where the web-page export writes a name chosen in the save dialog: a name
// ending in .htm or .html as it is, a name with a three-letter extension with
// that extension replaced by .htm, any other name with .htm appended.
QString WebPageTarget(const QString& chosenName);

// True when a dropped file's name marks a text file. Only the end of the name
// counts, in lower case, without requiring a dot.
bool IsTextFileName(const QString& path);
