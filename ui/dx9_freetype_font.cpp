/*
 * Forwards the font's glyph texture operations to a DX9GlyphTexture and turns each glyph's cell
 * and bearings into texture pixel positions.
 */
#include "ui/dx9_freetype_font.h"

// The caller receives a plain new object and must take ownership.
FreetypeFont* DX9FreetypeFont::Make(const std::string& name) { return new DX9FreetypeFont(name); }

void DX9FreetypeFont::BindGlyphTexture(int) { texture_.Bind(); }

bool DX9FreetypeFont::CreateGlyphTexture() { return texture_.Create(textureWidth_, textureHeight_); }

bool DX9FreetypeFont::ReleaseGlyphTexture() { return texture_.Release(); }

bool DX9FreetypeFont::LockGlyphTexture() { return texture_.Lock(); }

bool DX9FreetypeFont::UnlockGlyphTexture() { return texture_.Unlock(); }

bool DX9FreetypeFont::WriteGlyph(const Glyph& glyph, const uint16_t* words, int width, int height,
                                 int bearingX, int bearingY) {
  GlyphCell cell;
  cell.x = glyph.cellX;
  cell.y = glyph.cellY;
  cell.width = glyph.cellWidth;
  cell.height = glyph.cellHeight;
  // A negative bearing starts the bitmap left of its cell. For the top, cellY 64, ascent 20 and
  // bearing 15 give 69.
  cell.bitmapLeft = glyph.cellX + bearingX;
  // The bitmap's top sits the bearing above the baseline, which lies the ascent below the cell's top.
  cell.bitmapTop = glyph.cellY + ascent_ - bearingY;
  return texture_.WriteGlyph(cell, words, width, height);
}
