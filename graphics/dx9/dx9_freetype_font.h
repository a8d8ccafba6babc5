#pragma once

#include <cstdint>
#include <string>

#include "ui/freetype_font.h"

class IDirect3DTexture9;

// The FreeType font's glyph texture as a Direct3D 9 A4R4G4B4 texture in the managed pool.
class DX9FreetypeFont : public FreetypeFont {
 public:
  explicit DX9FreetypeFont(const std::string& name) : FreetypeFont(name) {}
  ~DX9FreetypeFont() override;

  void BindGlyphTexture(int ignored) override;
  bool CreateGlyphTexture() override;
  bool ReleaseGlyphTexture() override;
  bool LockGlyphTexture() override;
  bool UnlockGlyphTexture() override;
  // The texture must be locked. Pixels that would fall outside the texture are not written.
  bool WriteGlyph(const Glyph& glyph, const uint16_t* words, int width, int height, int bearingX,
                  int bearingY) override;

  IDirect3DTexture9* GetTexture() const { return texture_; }
  bool IsLocked() const { return lockedBits_ != nullptr; }

 protected:
  void SetTextureSize(int width, int height) {
    textureWidth_ = width;
    textureHeight_ = height;
  }
  void SetAscent(int pixels) { ascent_ = pixels; }

 private:
  IDirect3DTexture9* texture_ = nullptr;
  uint8_t* lockedBits_ = nullptr;
  int lockedPitch_ = 0;
};

// One glyph word (alpha in the high byte, brightness in the low) as an A4R4G4B4 texel.
inline uint16_t GlyphTexel(uint16_t word) {
  return static_cast<uint16_t>((word & 0xF0F0) | ((word >> 4) & 0xF) | ((word & 0xF0) << 4));
}
