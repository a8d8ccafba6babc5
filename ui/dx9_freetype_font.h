#pragma once

#include <cstdint>
#include <string>

#include "graphics/dx9/dx9_glyph_texture.h"
#include "ui/freetype_font.h"

class IDirect3DTexture9;

// The FreeType font on the Direct3D 9 renderer: its glyph texture is a DX9GlyphTexture of the
// font's texture size, and glyphs are placed in their cells by the font's ascent and bearings.
class DX9FreetypeFont : public FreetypeFont {
 public:
  explicit DX9FreetypeFont(const std::string& name) : FreetypeFont(name) {}

  // The renderer's font maker (Dx9Graphics::SetFreetypeFontMaker): a new font of that name.
  static FreetypeFont* Make(const std::string& name);

  void BindGlyphTexture(int ignored) override;
  bool CreateGlyphTexture() override;
  bool ReleaseGlyphTexture() override;
  bool LockGlyphTexture() override;
  bool UnlockGlyphTexture() override;
  // The texture must be locked. Pixels that would fall outside the texture are not written.
  bool WriteGlyph(const Glyph& glyph, const uint16_t* words, int width, int height, int bearingX,
                  int bearingY) override;

  IDirect3DTexture9* GetTexture() const { return texture_.GetTexture(); }
  bool IsLocked() const { return texture_.IsLocked(); }

 protected:
  void SetTextureSize(int width, int height) {
    textureWidth_ = width;
    textureHeight_ = height;
  }
  void SetAscent(int pixels) { ascent_ = pixels; }

 private:
  DX9GlyphTexture texture_;
};
