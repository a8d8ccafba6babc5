#pragma once

#include <string>

#include "tools/sample_content/canvas.h"

// Short texts set in one of the system's free fonts and painted into a generated picture: the
// playing cards' ranks and suits.
namespace sample {

// The text (one code point per character) in the font file at an em size of pixelSize pixels,
// painted in the colour with the middle of its ink at (cx, cy). False, with nothing painted, when
// the font does not load or has none of the characters.
bool PaintText(Canvas& canvas, const std::string& fontFile, const std::u32string& text, float pixelSize, float cx,
               float cy, const Colour& colour);

}  // namespace sample
