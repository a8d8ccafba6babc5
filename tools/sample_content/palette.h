#pragma once

#include "tools/sample_content/canvas.h"

// The colours that several of the sample game's pictures share, so that rooms, chapter pages and
// story pages keep one gold, one paper and one ink.
namespace sample {

inline const Colour kGold = Rgb(0xE8C06A);
inline const Colour kPaleGold = Rgb(0xFFE7A8);
inline const Colour kDarkGold = Rgb(0x8A6420);
inline const Colour kEmber = Rgb(0xFF7A2E);
inline const Colour kPaper = Rgb(0xF0E6CC);
inline const Colour kInk = Rgb(0x4A2E12);
inline const Colour kSeal = Rgb(0xB01C2C);
inline const Colour kBlack = Rgb(0x000000);
inline const Colour kWhite = Rgb(0xFFFFFF);

}  // namespace sample
