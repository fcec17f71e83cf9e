#pragma once

#include <QString>
#include <QStringView>

// English to text-message shorthand: the text in lower case, then the
// shorthand rules and the clean-up of doubled line feeds, spaces and dots.
QString EnglishToSms(const QString& text);

// Whether EnglishToSms may cut a text between text[pos - 1] and text[pos] and
// convert the two pieces on their own. True after a character that no rule
// reads and that lower-casing keeps (a line feed, a comma, a digit but 0,
// an Arabic letter, ...).
bool EnglishToSmsCanSplitAt(QStringView text, qsizetype pos);
