#pragma once

#include <cstdint>

#include "graphics/image.h"
#include "platform/d3d9/d3d9_ref.h"
#include "platform/d3d9/d3d9_texture.h"
#include "platform/d3d9/d3d9_types.h"

// A dynamic image as a Direct3D 9 dynamic texture: 16 bits per pixel make R5G6B5, 24 R8G8B8,
// anything else A8R8G8B8. Frames come as 32-bit pixels and are converted to the format.
class Dx8DynamicImage : public DynamicImage {
 public:
  Dx8DynamicImage(uint16_t width, uint16_t height, uint16_t bitsPerPixel)
      : DynamicImage(width, height, bitsPerPixel) {}

  bool Bind(int stage) override;
  bool UpdatePixels(const void* pixels) override;
  bool CreateTexture() override;

  IDirect3DTexture9* GetTexture() const { return texture_.Get(); }
  D3DFORMAT GetFormat() const;

 private:
  D3DRef<IDirect3DTexture9> texture_;
};
