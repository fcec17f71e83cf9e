// Twips, the unit of the original layout and of the stored window positions:
// 15 to a pixel at 96 dpi.
#pragma once

inline constexpr int kTwipsPerPixel = 15;

constexpr int px(int twips) { return twips / kTwipsPerPixel; }
