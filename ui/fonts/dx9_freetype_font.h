#pragma once

#include <cstdint>
#include <string>

#include "graphics/dx9/dx9_glyph_texture.h"
#include "ui/fonts/freetype_font.h"

class IDirect3DTexture9;

// The FreeType font on the Direct3D 9 renderer: its glyph texture is a DX9GlyphTexture of the
// font's texture size, and glyphs are placed in their cells by the baseline offset and bearings.
class DX9FreetypeFont : public FreetypeFont {
 public:
  explicit DX9FreetypeFont(const std::string& name) : FreetypeFont(name) {}

  // The renderer's font maker (Dx9Graphics::SetFreetypeFontMaker): a new font of that name.
  static FreetypeFont* Make(const std::string& name);

  // Binds the glyph texture whatever the alternate flag says.
  void BindTexture(bool alternate) override;
  bool CreateGlyphTexture() override;
  bool ReleaseGlyphTexture() override;
  bool LockGlyphTexture() override;
  bool UnlockGlyphTexture() override;
  // The texture must be locked. Pixels that would fall outside the texture are not written.
  bool WriteGlyph(const GlyphData& glyph, const uint16_t* words, int width, int height, int left,
                  int top) override;

  IDirect3DTexture9* GetTexture() const { return texture_.GetTexture(); }
  bool IsLocked() const { return texture_.IsLocked(); }

 private:
  DX9GlyphTexture texture_;
};
