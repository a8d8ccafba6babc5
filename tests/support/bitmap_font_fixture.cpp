/*
 * Supplies a small bitmap font as Lua text with its two images, and turns recorded draws back into
 * glyph rectangles. A test registers the images, lets the font draw, and passes the recorded draws
 * to QuadsOf to compare positions, colours and UVs.
 */
#include "tests/support/bitmap_font_fixture.h"

#include "graphics/vertex.h"

std::string TestBitmapFontDescription(bool withAltImage, const std::string& extraGlyphs) {
  std::string text = "Img = 'fonts/test.png'\n";
  if (withAltImage) text += "AltImg = 'fonts/test_alt.png'\n";
  text +=
      "Offset = 6\n"
      "Font = {\n"
      "  { Glyph = 'a', x = 0, y = 0, w = 10, h = 20, Offset = 2 },\n"
      "  { Glyph = 'b', x = 16, y = 0, w = 12, h = 24 },\n"
      "  { Glyph = ' ', x = 32, y = 0, w = 8, h = 20 },\n"
      "  { Glyph = '0', x = 48, y = 0, w = 6, h = 20 },\n"
      "  { Glyph = '2', x = 64, y = 0, w = 6, h = 20 },\n"
      "  { Glyph = '7', x = 80, y = 0, w = 6, h = 20 },\n"
      "  { Glyph = '-', x = 96, y = 0, w = 6, h = 20 },\n"
      "  { Glyph = 'W', x = 0, y = 64, w = 300, h = 40 },\n"
      "  { GlyphID = 9 },\n";
  // Extra entries land inside the Font table after a trailing comma, so several of them need
  // commas between them.
  return text + extraGlyphs + "}\n";
}

void AddTestBitmapFontImages(RecordingGraphics& graphics) {
  graphics.AddImage("fonts/test.png", 256, 128);
  graphics.AddImage("fonts/test_alt.png", 256, 128);
}

std::vector<GlyphQuad> QuadsOf(const std::vector<RecordingGraphics::Draw>& draws) {
  std::vector<GlyphQuad> quads;
  for (const RecordingGraphics::Draw& draw : draws) {
    // Six vertices make one glyph; a remainder of fewer than six is ignored.
    for (size_t i = 0; i + 6 <= draw.vertices.size(); i += 6) {
      const ScreenVertex& topLeft = draw.vertices[i + 1];
      const ScreenVertex& bottomRight = draw.vertices[i + 2];
      // Two opposite corners fix the rectangle. Adding 0.5 turns a drawn 9.5 back into pixel 10,
      // and the colour is read from the top-left vertex alone.
      quads.push_back({topLeft.x + 0.5f, topLeft.y + 0.5f, bottomRight.x + 0.5f,
                       bottomRight.y + 0.5f, topLeft.colour, topLeft.u, topLeft.v, bottomRight.u,
                       bottomRight.v, draw.texture});
    }
  }
  return quads;
}
