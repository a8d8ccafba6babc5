/*
 * Backs a FreeType font's glyph texture with a vector of 16-bit texels, so that the placement of
 * glyphs can be read back through Texel. An empty vector means there is no texture: creating fills
 * it with zeros, releasing empties it, and without it binding sets nothing and locking fails.
 * WriteGlyph works only between a successful lock and the unlock or release.
 */
#include "tests/support/fake_freetype_font.h"

#include <algorithm>

#include "graphics/dx9/dx9_glyph_texture.h"
#include "graphics/graphics.h"

FakeFreetypeFont::FakeFreetypeFont(const std::string& name)
    : FreetypeFont(name), image_("glyphs:" + name, 0, 0) {}

void FakeFreetypeFont::BindTexture(bool) {
  Graphics* graphics = Graphics::Instance();
  if (graphics && HasTexture()) graphics->SetTexture(0, &image_);
}

bool FakeFreetypeFont::CreateGlyphTexture() {
  ++creates;
  texels_.assign(static_cast<size_t>(textureWidth_) * textureHeight_, 0);
  return true;
}

bool FakeFreetypeFont::ReleaseGlyphTexture() {
  texels_.clear();
  locked_ = false;
  return true;
}

bool FakeFreetypeFont::LockGlyphTexture() {
  if (failLock || !HasTexture()) return false;
  ++locks;
  locked_ = true;
  return true;
}

bool FakeFreetypeFont::UnlockGlyphTexture() {
  // Only a held lock is counted; an extra unlock still returns true.
  if (locked_) ++unlocks;
  locked_ = false;
  return true;
}

bool FakeFreetypeFont::WriteGlyph(const GlyphData& glyph, const uint16_t* words, int width,
                                  int height, int left, int top) {
  if (!locked_) return false;
  // Kept before any clipping, so the record has the whole image.
  writes_.push_back({glyph.code, width, height, left, top,
                     std::vector<uint16_t>(words, words + static_cast<size_t>(width) * height)});
  // Zeroes the whole cell first, so nothing of an earlier glyph shows around a smaller image.
  for (int y = glyph.cellY; y < glyph.cellY + glyph.cellHeight && y < textureHeight_; ++y) {
    for (int x = glyph.cellX; x < glyph.cellX + glyph.cellWidth && x < textureWidth_; ++x) {
      texels_[static_cast<size_t>(y) * textureWidth_ + x] = 0;
    }
  }
  const int firstX = std::max(glyph.cellX + left, 0);
  for (int row = 0; row < height; ++row) {
    // With cellY 10, baseline offset 12 and top 9, row 0 lands on y = 13.
    const int y = std::max(glyph.cellY + GetBaselineOffset() + row - top, 0);
    if (y >= textureHeight_) break;
    for (int column = 0; column < width && firstX + column < textureWidth_; ++column) {
      texels_[static_cast<size_t>(y) * textureWidth_ + firstX + column] =
          GlyphTexel(words[static_cast<size_t>(row) * width + column]);
    }
  }
  return true;
}

uint16_t FakeFreetypeFont::Texel(int x, int y) const {
  return texels_.at(static_cast<size_t>(y) * textureWidth_ + x);
}
