// Whole numbers as Roman numerals.
#pragma once

#include <QString>

#include <optional>

// The numeral of a whole number from 0 to 32,767,999 (thousands are written
// as that many "M": 5000 is MMMMM); "" for 0 and for an empty text. nullopt
// for text that is not a whole number, a negative number, and 32768
// thousands or more.
std::optional<QString> Roman(const QString& text);
