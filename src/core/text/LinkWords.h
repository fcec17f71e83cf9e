// Links in a text: the word under the mouse that the editor opens when clicked.
#pragma once

#include <QString>

// The run of link characters around the 1-based position p of text: backwards
// over letters, digits, "_", "-", ".", "/" and ":", forwards over the same
// without ":". "" when the character at p is none of them.
QString LinkWordAt(const QString& text, int p);

// A word that the editor opens when it is clicked: it holds "www.", "http://"
// or "ftp://" (in any letter case).
bool IsLinkWord(const QString& word);

// The address to open for a link word: the word from its first "http://",
// "ftp://" or "www." on, so that what comes before it can never make it a
// local path or another kind of address.
QString LinkTarget(const QString& word);
