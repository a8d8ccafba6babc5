/*
 * Manages one texture of glyph cells, from creation through locked writing to binding. Create
 * replaces any earlier texture with a cleared one, WriteGlyph works only between Lock and Unlock,
 * and Bind leaves stage 0 as the only active stage. The reference-counted pointer owns the
 * texture, while lockedBits_ doubles as the mark of an open lock.
 */
#include "graphics/dx9/dx9_glyph_texture.h"

#include <algorithm>
#include <cstring>

#include "core/log.h"
#include "graphics/graphics.h"
#include "platform/d3d9/d3d9_device.h"

namespace {

constexpr int kStageColourOp = 4;
constexpr int kStageAlphaOp = 5;
constexpr int kStageDisable = 5;

IDirect3DDevice9* GlyphDevice() {
  Graphics* graphics = Graphics::Instance();
  return graphics ? static_cast<IDirect3DDevice9*>(graphics->GetDevice()) : nullptr;
}

}  // namespace

bool DX9GlyphTexture::Create(int width, int height) {
  // Drops the lock state along with the old texture, so the new one starts out unlocked.
  Release();
  IDirect3DDevice9* device = GlyphDevice();
  const HRESULT result =
      device ? device->CreateTexture(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 1, 0,
                                     D3DFMT_A4R4G4B4, D3DPOOL_MANAGED, texture_.Receive(), nullptr)
             : D3DERR_INVALIDCALL;
  if (FAILED(result)) {
    LOG_ERROR("Unable to create Font texture : " << GetDxErrorText(result));
    return false;
  }
  // Stored only on success. After a failure the old size may remain, but WriteGlyph stops at the
  // null texture before using it.
  width_ = width;
  height_ = height;
  D3DLOCKED_RECT locked;
  if (SUCCEEDED(texture_->LockRect(0, &locked, nullptr, 0))) {
    std::memset(locked.pBits, 0, static_cast<size_t>(height) * static_cast<uint32_t>(locked.Pitch));
    texture_->UnlockRect(0);
  }
  return true;
}

bool DX9GlyphTexture::Release() {
  texture_.Reset();
  lockedBits_ = nullptr;
  lockedPitch_ = 0;
  return true;
}

bool DX9GlyphTexture::Lock() {
  if (!texture_) return false;
  // Repeated locks are not counted, so one Unlock closes them all.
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

bool DX9GlyphTexture::Unlock() {
  if (texture_ && lockedBits_) {
    texture_->UnlockRect(0);
    lockedBits_ = nullptr;
  }
  return true;
}

bool DX9GlyphTexture::WriteGlyph(const GlyphCell& cell, const uint16_t* words, int width, int height) {
  if (!texture_ || !lockedBits_) return false;
  auto texel = [this](int x, int y) { return lockedBits_ + static_cast<size_t>(y) * lockedPitch_ + x * 2; };
  // Clips the cell to the texture: x 500 and width 20 in a texture 512 wide clear texels 500 to
  // 511, which is 24 bytes per row.
  const int cellLeft = std::max(cell.x, 0);
  const int cellRight = std::min(cell.x + cell.width, width_);
  const int cellBottom = std::min(cell.y + cell.height, height_);
  for (int y = std::max(cell.y, 0); y < cellBottom && cellLeft < cellRight; ++y) {
    std::memset(texel(cellLeft, y), 0, static_cast<size_t>(cellRight - cellLeft) * 2);
  }
  if (!words) return true;
  for (int row = 0; row < height; ++row) {
    // With bitmapTop -2, rows 0, 1 and 2 all land on texture row 0 and the last one written stays;
    // row 3 goes to row 1.
    const int y = std::max(cell.bitmapTop + row, 0);
    if (y >= height_) break;
    const int left = std::max(cell.bitmapLeft, 0);
    // Zero or negative when the bitmap starts at or beyond the right edge, in which case the loop
    // below does not run.
    const int count = std::min(width, width_ - left);
    for (int column = 0; column < count; ++column) {
      // The source index steps by the full bitmap width even when the row is cut short, so later
      // rows still start in the right place.
      const uint16_t value = GlyphTexel(words[static_cast<size_t>(row) * width + column]);
      std::memcpy(texel(left + column, y), &value, 2);
    }
  }
  // The layer sends the whole level again after the unlock, so no dirty region is kept.
  return true;
}

void DX9GlyphTexture::Bind() {
  Graphics* graphics = Graphics::Instance();
  IDirect3DDevice9* device = GlyphDevice();
  if (!texture_ || !graphics || !device) return;
  // Stage 0 is emptied through Graphics before the device gets the glyph texture; swapping the two
  // calls would unbind the glyphs.
  graphics->SetTexture(0, nullptr);
  device->SetTexture(0, texture_.Get());
  graphics->SetTexture(1, nullptr);
  graphics->SetTextureStageOp(1, kStageColourOp, kStageDisable);
  graphics->SetTextureStageOp(1, kStageAlphaOp, kStageDisable);
}
