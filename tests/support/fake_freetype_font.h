#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/recording_graphics.h"
#include "ui/fonts/freetype_font.h"

// A FreeType font whose glyph texture is CPU memory of A4R4G4B4 texels, written as the
// Direct3D 9 texture writes them. Texture calls are counted and every glyph write is kept.
// Binding sets an image named "glyphs:" + the font's name on stage 0 of the current renderer,
// so that recorded draws show which font drew.
class FakeFreetypeFont : public FreetypeFont {
 public:
  // One WriteGlyph call: the glyph's code and the image as handed over.
  struct Write {
    uint16_t code;
    int width;
    int height;
    int left;
    int top;
    std::vector<uint16_t> words;
  };

  explicit FakeFreetypeFont(const std::string& name);
  // A maker for RecordingGraphics::SetFreetypeFontMaker.
  static FreetypeFont* Make(const std::string& name) { return new FakeFreetypeFont(name); }

  void BindTexture(bool alternate) override;
  bool CreateGlyphTexture() override;
  bool ReleaseGlyphTexture() override;
  bool LockGlyphTexture() override;
  bool UnlockGlyphTexture() override;
  bool WriteGlyph(const GlyphData& glyph, const uint16_t* words, int width, int height, int left,
                  int top) override;

  bool HasTexture() const { return !texels_.empty(); }
  // The texel at (x, y); the texture must exist.
  uint16_t Texel(int x, int y) const;
  const std::vector<Write>& Writes() const { return writes_; }
  // The record of the code without allocating or stamping one; null for none.
  const GlyphData* Record(uint16_t code) const { return glyphs_.FindHash(code); }

  int creates = 0;
  int locks = 0;
  int unlocks = 0;
  bool failLock = false;

 private:
  std::vector<uint16_t> texels_;
  bool locked_ = false;
  std::vector<Write> writes_;
  FakeImage image_;
};
