#pragma once

#include "core/vec.h"
#include "ui/font.h"

struct ScreenVertex;

// A per-draw animation of a text's glyphs. A caller hands it to the font for one draw
// (Font::SetAnimation), and the font calls it while it lays the glyphs out. The animation
// kinds complete it.
class FontAnimation {
 public:
  virtual ~FontAnimation() = default;

  // After each glyph's six vertices are appended: vertexCount counts them with the batch's
  // earlier ones, so the glyph's quad is vertices[vertexCount − 6 … vertexCount − 1].
  virtual void ApplyToGlyph(Font* /*font*/, const Font::GlyphData* /*glyph*/,
                            const Font::LineTable& /*lines*/, int /*lineIndex*/,
                            int /*charIndex*/, ScreenVertex* /*vertices*/, int /*vertexCount*/) {}
  // Before a batch is drawn, with the extents at that moment (pixels).
  virtual void ApplyToVertices(Font* /*font*/, Vec2 /*extentMin*/, Vec2 /*extentMax*/,
                               ScreenVertex* /*vertices*/, int /*count*/) {}
};
