/*
 * Keeps a dynamic texture that is refilled with whole frames of 32-bit pixels. CreateTexture makes
 * and blanks it, UpdatePixels converts each frame into its format under a lock, and Bind puts it
 * on a texture stage. The device is fetched from the Graphics instance on each use and is not
 * stored.
 */
#include "graphics/dx9/dx9_dynamic_image.h"

#include <cstring>

#include "core/log.h"
#include "graphics/dx9/dx9_graphics.h"
#include "platform/d3d9/d3d9_device.h"
#include "platform/d3d9/d3d9_format.h"
#include "platform/d3dx9/d3dx9.h"

namespace {

IDirect3DDevice9* Device() {
  Graphics* graphics = Graphics::Instance();
  return graphics ? static_cast<IDirect3DDevice9*>(graphics->GetDevice()) : nullptr;
}

}  // namespace

D3DFORMAT Dx8DynamicImage::GetFormat() const {
  switch (GetBitsPerPixel()) {
    case 16: return D3DFMT_R5G6B5;
    case 24: return D3DFMT_R8G8B8;
    default: return D3DFMT_A8R8G8B8;
  }
}

bool Dx8DynamicImage::CreateTexture() {
  IDirect3DDevice9* device = Device();
  // One level only. Dynamic usage is what allows the discard locks here and in UpdatePixels; a
  // missing device is turned into an error code so that it shares the failure path.
  const HRESULT result = device ? D3DXCreateTexture(device, width_, height_, 1, D3DUSAGE_DYNAMIC, GetFormat(),
                                                    D3DPOOL_DEFAULT, texture_.Receive())
                                : D3DERR_INVALIDCALL;
  if (FAILED(result)) {
    LOG_ERROR("Unable to create a " << width_ << " x " << height_ << " texture surface for the AVI file");
    texture_.Reset();
    return false;
  }
  D3DLOCKED_RECT locked;
  if (SUCCEEDED(texture_->LockRect(0, &locked, nullptr, D3DLOCK_DISCARD))) {
    // Clears by pitch, which may be larger than the pixel width. A failed lock skips the clearing,
    // yet the texture still counts as created.
    std::memset(locked.pBits, 0, static_cast<size_t>(height_) * static_cast<uint32_t>(locked.Pitch));
    texture_->UnlockRect(0);
  }
  return true;
}

// Every format takes the frame: the 32-bit pixels are converted row by row into the texture's
// own layout, so 16- and 24-bit images show the frame as well.
bool Dx8DynamicImage::UpdatePixels(const void* pixels) {
  if (!texture_ || !pixels) return false;
  D3DLOCKED_RECT locked;
  if (FAILED(texture_->LockRect(0, &locked, nullptr, D3DLOCK_DISCARD))) {
    LOG_ERROR("Unable to lock the " << width_ << " x " << height_ << " dynamic texture");
    return false;
  }
  const bool copied = D3DEncodePixels(GetFormat(), static_cast<const uint8_t*>(pixels), width_, height_,
                                      static_cast<uint8_t*>(locked.pBits), static_cast<uint32_t>(locked.Pitch));
  // Unlocked whether or not the conversion succeeded, as a texture left locked could not be locked
  // for the next frame.
  texture_->UnlockRect(0);
  return copied;
}

bool Dx8DynamicImage::Bind(int stage) {
  IDirect3DDevice9* device = Device();
  if (texture_ && device) device->SetTexture(static_cast<uint32_t>(stage), texture_.Get());
  // Reports true even when there was no texture or device and nothing was bound.
  return true;
}
