#pragma once

#include <cstdint>

#include "platform/d3d9/d3d9_ref.h"
#include "platform/d3d9/d3d9_texture.h"

// Where one glyph goes in a glyph texture: the cell it owns, cleared before the glyph is written,
// and the texel the top-left corner of its bitmap lands on, which the font's bearings may put
// outside the cell or the texture.
struct GlyphCell {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int bitmapLeft = 0;
  int bitmapTop = 0;
};

// One texture of glyph cells as a Direct3D 9 A4R4G4B4 texture in the managed pool, made, locked,
// written and bound on the render thread.
class DX9GlyphTexture {
 public:
  DX9GlyphTexture() = default;
  ~DX9GlyphTexture() { Release(); }
  DX9GlyphTexture(const DX9GlyphTexture&) = delete;
  DX9GlyphTexture& operator=(const DX9GlyphTexture&) = delete;

  // Releases any earlier texture and makes a cleared one of width × height; false (and an ERROR
  // line) when the device refused.
  bool Create(int width, int height);
  bool Release();
  // False without a texture or when the lock failed; true when already locked.
  bool Lock();
  bool Unlock();
  // words: one 16-bit word per bitmap pixel, row after row, alpha in the high byte and
  // brightness in the low byte. The texture must be locked. Rows above the texture fold onto its
  // first row; pixels past its right or bottom edge are not written.
  bool WriteGlyph(const GlyphCell& cell, const uint16_t* words, int width, int height);
  // Sets the texture on stage 0, no texture on stage 1 and turns stage 1's colour and alpha
  // operations off; nothing without a texture.
  void Bind();

  IDirect3DTexture9* GetTexture() const { return texture_.Get(); }
  uint8_t* GetLockedBits() const { return lockedBits_; }
  int GetLockedPitch() const { return lockedPitch_; }
  bool IsLocked() const { return lockedBits_ != nullptr; }

 private:
  D3DRef<IDirect3DTexture9> texture_;
  uint8_t* lockedBits_ = nullptr;
  int lockedPitch_ = 0;
  int width_ = 0;
  int height_ = 0;
};

// One glyph word (alpha in the high byte, brightness in the low) as an A4R4G4B4 texel.
inline uint16_t GlyphTexel(uint16_t word) {
  return static_cast<uint16_t>((word & 0xF0F0) | ((word >> 4) & 0xF) | ((word & 0xF0) << 4));
}
