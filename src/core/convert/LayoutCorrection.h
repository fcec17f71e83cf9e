#pragma once

#include <QString>

// Text typed on the English (US) layout but meant as Arabic: each character
// becomes the one the same key gives on the Arabic layout (T, G, B and b give
// the two characters of their lam-alef).
QString CorrectToArabic(const QString& text);
// Text typed on the Arabic layout but meant as English, the other way round.
QString CorrectToEnglish(const QString& text);
