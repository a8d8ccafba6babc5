#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/recording_graphics.h"

// The small bitmap font of the text tests, drawn from "fonts/test.png" (alternate image
// "fonts/test_alt.png"), both 256 × 128. Advances: a 10 + 2, b 12, space 8, digits 6, '-' 6,
// tab (a record of its own, so that drawing sees it) 0; W is 300 wide; the tallest glyph is 40,
// so with Offset 6 a line is 46 pixels high. extraGlyphs are more entries of the "Font" table.
std::string TestBitmapFontDescription(bool withAltImage, const std::string& extraGlyphs = "");

// Registers the font's two images with the renderer.
void AddTestBitmapFontImages(RecordingGraphics& graphics);

// A glyph quad as drawn: its pixel rectangle (the half-pixel shift undone), colour and UVs.
struct GlyphQuad {
  float left, top, right, bottom;
  uint32_t colour;
  float u0, v0, u1, v1;
  std::string texture;
};

// The quads of every draw, in order; the font's vertices come as bottom-left, top-left,
// bottom-right, top-right, bottom-right, top-left.
std::vector<GlyphQuad> QuadsOf(const std::vector<RecordingGraphics::Draw>& draws);
