/*
 * Keeps the current frame of a Theora video in a dynamic Direct3D 9 texture. CreateTexture picks
 * size and colour depth, UploadFrame copies framePixels_ into it and Bind sets it on a stage.
 * HasFrame stays false from ReleaseTexture until an upload succeeds.
 */
#include "graphics/dx9/dx9_theora.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "core/log.h"
#include "graphics/graphics.h"
#include "platform/d3d9/d3d9_device.h"
#include "platform/d3d9/d3d9_texture.h"

namespace {

IDirect3DDevice9* TheoraDevice() {
  Graphics* graphics = Graphics::Instance();
  return graphics ? static_cast<IDirect3DDevice9*>(graphics->GetDevice()) : nullptr;
}

float Clamp01(float value) { return std::min(1.0f, std::max(0.0f, value)); }

// Drops alpha and keeps the top 5, 6 and 5 bits of red, green and blue: 0xFFFF8000 becomes 0xF800
// | 0x0400 = 0xFC00.
uint16_t ToR5G6B5(uint32_t pixel) {
  return static_cast<uint16_t>(((pixel >> 8) & 0xF800) | ((pixel >> 5) & 0x07E0) | ((pixel >> 3) & 0x001F));
}

}  // namespace

int TheoraTextureHeight(int height) {
  // A height of 480 gives 512. The shift stops at 30 because 1 << 31 does not fit a signed int.
  for (int shift = 1; shift < 31; ++shift) {
    if ((1 << shift) >= height) return 1 << shift;
  }
  return 0;
}

DX9Theora::~DX9Theora() { ReleaseTexture(); }

bool DX9Theora::Bind(int stage) {
  IDirect3DDevice9* device = TheoraDevice();
  if (texture_ && device) device->SetTexture(static_cast<uint32_t>(stage), texture_.Get());
  return true;
}

void DX9Theora::Close() {
  TheoraStream::Close();
  ReleaseTexture();
}

void DX9Theora::CreateClip() {
  ReleaseTexture();
  TheoraStream::CreateClip();
}

bool DX9Theora::HasFrame() const { return texture_ && uploaded_ && framePixels_; }

void DX9Theora::ReleaseTexture() {
  texture_.Reset();
  uploaded_ = false;
}

int DX9Theora::MaxFrameSide() const {
  IDirect3DDevice9* device = TheoraDevice();
  return device ? static_cast<int>(device->GetMaxTextureSize()) : INT_MAX;
}

void DX9Theora::CreateTexture() {
  ReleaseTexture();
  textureWidth_ = stride_;
  textureHeight_ = TheoraTextureHeight(static_cast<int>(height_));
  Graphics* graphics = Graphics::Instance();
  sixteenBit_ = graphics && graphics->IsSixteenBitColour();
  uint32_t freeBytes = 0;
  const uint64_t neededBytes = static_cast<uint64_t>(textureWidth_) * static_cast<uint64_t>(textureHeight_) * 6;
  // Skipped when the renderer cannot report its memory, as in the base Graphics. Memory is not
  // measured again after the flush.
  if (graphics && graphics->GetTextureMemory(&freeBytes, false) && freeBytes < neededBytes) {
    graphics->FlushImageCaches();
    sixteenBit_ = true;
  }
  IDirect3DDevice9* device = TheoraDevice();
  // Dynamic usage permits the D3DLOCK_DISCARD in UploadFrame and rules out the managed pool, so
  // the texture must be released before a device reset.
  const HRESULT result =
      device ? device->CreateTexture(static_cast<uint32_t>(textureWidth_), static_cast<uint32_t>(textureHeight_), 1,
                                     D3DUSAGE_DYNAMIC, sixteenBit_ ? D3DFMT_R5G6B5 : D3DFMT_X8R8G8B8,
                                     D3DPOOL_DEFAULT, texture_.Receive(), nullptr)
             : D3DERR_INVALIDCALL;
  LOG_COMMENT("Creating texture for theora surface " << width_ << "x" << height_ << ", " << name_);
  if (FAILED(result)) {
    LOG_ERROR("Unable to create theora texture : " << GetDxErrorText(result));
    return;
  }
  D3DLOCKED_RECT locked;
  if (SUCCEEDED(texture_->LockRect(0, &locked, nullptr, 0))) {
    std::memset(locked.pBits, 0, static_cast<size_t>(locked.Pitch) * static_cast<size_t>(textureHeight_));
    texture_->UnlockRect(0);
  }
  // The frame fills only the top left of the texture: 640x480 in 640x512 gives a uScale_ of 1 and
  // a vScale_ of 0.9375.
  if (textureWidth_ > 0) uScale_ = Clamp01(static_cast<float>(width_) / static_cast<float>(textureWidth_));
  if (textureHeight_ > 0) vScale_ = Clamp01(static_cast<float>(height_) / static_cast<float>(textureHeight_));
}

void DX9Theora::UploadFrame() {
  if (!texture_ || !framePixels_) return;
  D3DLOCKED_RECT locked;
  // Discarding avoids waiting for the GPU to finish with the last frame but loses the old
  // contents, so every frame is copied whole.
  if (FAILED(texture_->LockRect(0, &locked, nullptr, D3DLOCK_DISCARD))) {
    LOG_WARNING("Unable to lock rect!");
    return;
  }
  const int rows = std::min(static_cast<int>(height_), textureHeight_);
  for (int y = 0; y < rows; ++y) {
    // The source advances by stride_ pixels, the texture by Pitch bytes, which can exceed the
    // row's own size. Reading textureWidth_ pixels stays within the source row because
    // CreateTexture took that width from stride_.
    const uint32_t* source = framePixels_ + static_cast<size_t>(y) * static_cast<size_t>(stride_);
    uint8_t* row = static_cast<uint8_t*>(locked.pBits) + static_cast<size_t>(y) * static_cast<size_t>(locked.Pitch);
    if (sixteenBit_) {
      auto* out = reinterpret_cast<uint16_t*>(row);
      for (int x = 0; x < textureWidth_; ++x) out[x] = ToR5G6B5(source[x]);
    } else {
      std::memcpy(row, source, static_cast<size_t>(textureWidth_) * 4);
    }
  }
  uploaded_ = SUCCEEDED(texture_->UnlockRect(0));
}
