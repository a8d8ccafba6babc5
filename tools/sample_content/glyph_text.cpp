/*
 * Sets a short text with FreeType and paints it into a canvas, centred by its visible ink and not
 * by its advance widths. SetText renders the characters one by one into an InkMask around a pen at
 * (0, 0), and PaintText then shifts that mask to the wanted middle and colours it. FreeType is
 * opened and closed within each call, so no font state outlives it.
 */
#include "tools/sample_content/glyph_text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace sample {
namespace {

// The coverage of a set text, one byte a pixel, with the pen's origin at (originX, originY).
struct InkMask {
  // The bounds start inverted so that the first glyph's min and max set them. They mean nothing
  // while glyphs is empty; right and bottom are exclusive.
  int left = INT_MAX;
  int top = INT_MAX;
  int right = INT_MIN;
  int bottom = INT_MIN;
  struct Glyph {
    int x;
    int y;
    int width;
    int height;
    std::vector<unsigned char> coverage;
  };
  std::vector<Glyph> glyphs;

  float At(int x, int y) const {
    float ink = 0.0f;
    for (const Glyph& glyph : glyphs) {
      const int gx = x - glyph.x, gy = y - glyph.y;
      if (gx < 0 || gy < 0 || gx >= glyph.width || gy >= glyph.height) continue;
      // The strongest glyph wins where boxes overlap, which keeps the ink within 0..1 where a sum
      // could exceed it.
      ink = std::max(ink, glyph.coverage[static_cast<size_t>(gy) * glyph.width + gx] / 255.0f);
    }
    return ink;
  }
};

// Sets the text with the face, the pen starting at (0, 0) on the baseline.
InkMask SetText(FT_Face face, const std::u32string& text) {
  InkMask mask;
  int pen = 0;
  for (const char32_t code : text) {
    // A character that fails to load is skipped and does not move the pen.
    if (FT_Load_Char(face, code, FT_LOAD_RENDER) != 0) continue;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // FreeType measures bitmap_top upwards from the baseline while y grows downward here, hence
    // the minus sign.
    InkMask::Glyph glyph{pen + slot->bitmap_left, -slot->bitmap_top, static_cast<int>(bitmap.width),
                         static_cast<int>(bitmap.rows), {}};
    glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.height);
    for (int row = 0; row < glyph.height; ++row) {
      // Rows are copied singly because pitch, the step between rows, may differ from the width.
      // The copy is needed since the next load reuses the slot.
      const unsigned char* line = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
      std::copy(line, line + glyph.width, glyph.coverage.begin() + static_cast<ptrdiff_t>(row) * glyph.width);
    }
    // A space has no bitmap and must not widen the bounds, but its advance below still counts.
    if (glyph.width > 0 && glyph.height > 0) {
      mask.left = std::min(mask.left, glyph.x);
      mask.top = std::min(mask.top, glyph.y);
      mask.right = std::max(mask.right, glyph.x + glyph.width);
      mask.bottom = std::max(mask.bottom, glyph.y + glyph.height);
      mask.glyphs.push_back(std::move(glyph));
    }
    // Advances come in 64ths of a pixel: 640 moves the pen by 10.
    pen += static_cast<int>(slot->advance.x >> 6);
  }
  return mask;
}

}  // namespace

bool PaintText(Canvas& canvas, const std::string& fontFile, const std::u32string& text, float pixelSize, float cx,
               float cy, const Colour& colour) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return false;
  FT_Face face = nullptr;
  bool painted = false;
  if (FT_New_Face(library, fontFile.c_str(), 0, &face) == 0) {
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::max(1.0f, pixelSize)));
    const InkMask mask = SetText(face, text);
    if (!mask.glyphs.empty()) {
      // The ink's middle goes to (cx, cy), on whole pixels so that the glyphs stay crisp.
      const int dx = static_cast<int>(std::lround(cx - (mask.left + mask.right) * 0.5f));
      const int dy = static_cast<int>(std::lround(cy - (mask.top + mask.bottom) * 0.5f));
      // With ink from 1 to 11 and cx = 20, dx is 14 and the area spans 15 to 25.
      const Area area{mask.left + dx, mask.top + dy, mask.right + dx, mask.bottom + dy};
      canvas.Paint(
          [&](float x, float y) {
            const int px = static_cast<int>(std::floor(x)) - dx, py = static_cast<int>(std::floor(y)) - dy;
            return Covered(colour, mask.At(px, py));
          },
          area);
      painted = true;
    }
    // The face is released before the library that owns it.
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
  return painted;
}

}  // namespace sample
