// Repeat and the number boxes of the Repeat and Go to line dialogs.
#pragma once

#include <QString>
#include <optional>

// The number a text starts with, as the number boxes read it: leading spaces
// skipped, an optional sign, then digits ("12abc" is 12; letters alone, or no
// digits, are 0). Values beyond the int range saturate.
long long LeadingNumber(const QString& text);

// What a number box shows while the user types: the number the text starts
// with, without leading zeros ("12abc" is "12", letters alone "0"); an empty
// box stays empty, so that the next digit typed starts a number.
QString TypedNumberText(const QString& typed);
// The number the box settles on (when it is read, stepped or left): as above,
// and at least `smallest` (a Repeat box never settles on 0 or 1).
QString NumberBoxText(const QString& typed, int smallest);

// `count` copies of `source` joined, or nothing when the result would be
// longer than `limit` characters (the text would be too large).
std::optional<QString> RepeatText(const QString& source, long long count, int limit);
