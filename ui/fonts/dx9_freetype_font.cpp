/*
 * Forwards the glyph texture operations of a FreeType font to one DX9GlyphTexture, and turns a
 * glyph's cell and bearings into the place where its bitmap is written.
 */
#include "ui/fonts/dx9_freetype_font.h"

FreetypeFont* DX9FreetypeFont::Make(const std::string& name) { return new DX9FreetypeFont(name); }

void DX9FreetypeFont::BindTexture(bool) { texture_.Bind(); }

bool DX9FreetypeFont::CreateGlyphTexture() { return texture_.Create(textureWidth_, textureHeight_); }

bool DX9FreetypeFont::ReleaseGlyphTexture() { return texture_.Release(); }

bool DX9FreetypeFont::LockGlyphTexture() { return texture_.Lock(); }

bool DX9FreetypeFont::UnlockGlyphTexture() { return texture_.Unlock(); }

bool DX9FreetypeFont::WriteGlyph(const GlyphData& glyph, const uint16_t* words, int width,
                                 int height, int left, int top) {
  // With cellX 64 and left 2 the bitmap starts at column 66; with cellY 32, baseline offset 20 and
  // top 15 it starts at row 37.
  GlyphCell cell;
  cell.x = glyph.cellX;
  cell.y = glyph.cellY;
  cell.width = glyph.cellWidth;
  cell.height = glyph.cellHeight;
  cell.bitmapLeft = glyph.cellX + left;
  // The bitmap's top sits `top` pixels above the baseline, which lies the baseline offset below
  // the cell's top.
  cell.bitmapTop = glyph.cellY + baselineOffset_ - top;
  return texture_.WriteGlyph(cell, words, width, height);
}
