/*
 * Holds a font's glyphs in one Direct3D texture that is written cell by cell. CreateGlyphTexture
 * needs the size set beforehand and leaves the texture cleared and unlocked; glyphs are then
 * written between LockGlyphTexture and UnlockGlyphTexture, and BindGlyphTexture selects the
 * texture for drawing.
 */
#include "graphics/dx9/dx9_freetype_font.h"

#include <algorithm>
#include <cstring>

#include "core/log.h"
#include "graphics/graphics.h"
#include "platform/d3d9/d3d9_device.h"

namespace {

// Arguments for Graphics::SetTextureStageOp: the first two pick the operation to change, the third
// is the value given to it. The two fives are unrelated.
constexpr int kStageColourOp = 4;
constexpr int kStageAlphaOp = 5;
constexpr int kStageDisable = 5;

IDirect3DDevice9* Device() {
  Graphics* graphics = Graphics::Instance();
  return graphics ? static_cast<IDirect3DDevice9*>(graphics->GetDevice()) : nullptr;
}

}  // namespace

DX9FreetypeFont::~DX9FreetypeFont() { ReleaseGlyphTexture(); }

bool DX9FreetypeFont::CreateGlyphTexture() {
  // The raw pointer holds its own reference, so the old texture must be released before
  // CreateTexture overwrites it.
  ReleaseGlyphTexture();
  IDirect3DDevice9* device = Device();
  const HRESULT result =
      device ? device->CreateTexture(static_cast<uint32_t>(textureWidth_), static_cast<uint32_t>(textureHeight_),
                                     1, 0, D3DFMT_A4R4G4B4, D3DPOOL_MANAGED, &texture_, nullptr)
             : D3DERR_INVALIDCALL;
  if (FAILED(result)) {
    texture_ = nullptr;
    LOG_ERROR("Unable to create Font texture : " << GetDxErrorText(result));
    return false;
  }
  D3DLOCKED_RECT locked;
  if (SUCCEEDED(texture_->LockRect(0, &locked, nullptr, 0))) {
    std::memset(locked.pBits, 0, static_cast<size_t>(textureHeight_) * static_cast<uint32_t>(locked.Pitch));
    texture_->UnlockRect(0);
  }
  return true;
}

bool DX9FreetypeFont::ReleaseGlyphTexture() {
  if (texture_) texture_->Release();
  texture_ = nullptr;
  // The lock state goes with the texture, or a later LockGlyphTexture would report true for memory
  // that is gone.
  lockedBits_ = nullptr;
  lockedPitch_ = 0;
  return true;
}

bool DX9FreetypeFont::LockGlyphTexture() {
  if (!texture_) return false;
  // Locks are not counted: a second call succeeds without locking again, and a single unlock ends
  // both.
  if (lockedBits_) return true;
  D3DLOCKED_RECT locked;
  if (FAILED(texture_->LockRect(0, &locked, nullptr, 0))) {
    LOG_WARNING("Unable to lock rect!");
    return false;
  }
  lockedBits_ = static_cast<uint8_t*>(locked.pBits);
  lockedPitch_ = locked.Pitch;
  return true;
}

bool DX9FreetypeFont::UnlockGlyphTexture() {
  if (texture_ && lockedBits_) {
    texture_->UnlockRect(0);
    lockedBits_ = nullptr;
  }
  return true;
}

bool DX9FreetypeFont::WriteGlyph(const Glyph& glyph, const uint16_t* words, int width, int height,
                                 int bearingX, int bearingY) {
  if (!texture_ || !lockedBits_) return false;
  auto texel = [this](int x, int y) { return lockedBits_ + static_cast<size_t>(y) * lockedPitch_ + x * 2; };
  // The cell is clipped to the texture before clearing, and each texel takes two bytes. An empty
  // or fully clipped cell clears nothing.
  const int cellLeft = std::max(glyph.cellX, 0);
  const int cellRight = std::min(glyph.cellX + glyph.cellWidth, textureWidth_);
  const int cellBottom = std::min(glyph.cellY + glyph.cellHeight, textureHeight_);
  for (int y = std::max(glyph.cellY, 0); y < cellBottom && cellLeft < cellRight; ++y) {
    std::memset(texel(cellLeft, y), 0, static_cast<size_t>(cellRight - cellLeft) * 2);
  }
  // A glyph without pixels, such as a space, is complete once its cell is cleared.
  if (!words) return true;
  for (int row = 0; row < height; ++row) {
    // The baseline lies ascent_ rows below the cell top and the bitmap starts bearingY rows above
    // it: cellY 10, ascent 12 and bearingY 9 put row 0 at 13.
    const int y = std::max(glyph.cellY + ascent_ - bearingY + row, 0);
    if (y >= textureHeight_) break;
    const int left = std::max(glyph.cellX + bearingX, 0);
    const int count = std::min(width, textureWidth_ - left);
    for (int column = 0; column < count; ++column) {
      // The word 0xFF80, full alpha and half brightness, becomes the texel 0xF888.
      const uint16_t value = GlyphTexel(words[static_cast<size_t>(row) * width + column]);
      std::memcpy(texel(left + column, y), &value, 2);
    }
  }
  // The layer sends the whole level again after the unlock, so no dirty region is kept.
  return true;
}

void DX9FreetypeFont::BindGlyphTexture(int) {
  Graphics* graphics = Graphics::Instance();
  IDirect3DDevice9* device = Device();
  if (!texture_ || !graphics || !device) return;
  // The null goes through Graphics first and the font texture then straight to the device; in the
  // other order the null would replace the font texture.
  graphics->SetTexture(0, nullptr);
  device->SetTexture(0, texture_);
  graphics->SetTexture(1, nullptr);
  graphics->SetTextureStageOp(1, kStageColourOp, kStageDisable);
  graphics->SetTextureStageOp(1, kStageAlphaOp, kStageDisable);
}
