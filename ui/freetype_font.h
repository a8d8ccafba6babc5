#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// The FreeType font as the renderer's glyph textures see it: the font renders each glyph once
// into a cell of one texture and draws text from it. The texture itself is left to six
// operations that the renderer's font class implements. The font module completes this class
// with its face, glyph cache, cell layout and text drawing.
class FreetypeFont {
 public:
  // What writing a glyph into the texture reads of a glyph record.
  struct Glyph {
    int cellX = 0;
    int cellY = 0;
    int cellWidth = 0;
    int cellHeight = 0;
    int width = 0;
    int height = 0;
  };

  explicit FreetypeFont(const std::string& name) : name_(name) { LiveFonts().push_back(this); }
  virtual ~FreetypeFont() {
    std::vector<FreetypeFont*>& fonts = LiveFonts();
    fonts.erase(std::remove(fonts.begin(), fonts.end(), this), fonts.end());
  }
  FreetypeFont(const FreetypeFont&) = delete;
  FreetypeFont& operator=(const FreetypeFont&) = delete;

  // The glyph texture, in the order the font uses them: rebuilding creates it; rendering new
  // glyphs locks it, writes each glyph and unlocks it; drawing unlocks it when still locked and
  // binds it; freeing the glyph textures releases it.
  virtual void BindGlyphTexture(int ignored) = 0;
  virtual bool CreateGlyphTexture() = 0;
  virtual bool ReleaseGlyphTexture() = 0;
  virtual bool LockGlyphTexture() = 0;
  virtual bool UnlockGlyphTexture() = 0;
  // words: one 16-bit word per bitmap pixel, row after row, alpha in the high byte and
  // brightness in the low byte.
  virtual bool WriteGlyph(const Glyph& glyph, const uint16_t* words, int width, int height,
                          int bearingX, int bearingY) = 0;

  // Around a device reset: every font frees its glyph textures before it and rebuilds them
  // after it.
  virtual void FreeGlyphTextures() { ReleaseGlyphTexture(); }
  virtual bool Recreate() { return CreateGlyphTexture(); }
  static void FreeAllGlyphTextures() {
    for (FreetypeFont* font : LiveFonts()) font->FreeGlyphTextures();
  }
  static void RecreateAll() {
    for (FreetypeFont* font : LiveFonts()) font->Recreate();
  }

  const std::string& GetName() const { return name_; }
  int GetTextureWidth() const { return textureWidth_; }
  int GetTextureHeight() const { return textureHeight_; }
  // Distance in pixels from a cell's top to the baseline glyph bitmaps are placed on.
  int GetAscent() const { return ascent_; }

 protected:
  static std::vector<FreetypeFont*>& LiveFonts() {
    static std::vector<FreetypeFont*> fonts;
    return fonts;
  }

  std::string name_;
  int textureWidth_ = 256;
  int textureHeight_ = 256;
  int ascent_ = 0;
};
