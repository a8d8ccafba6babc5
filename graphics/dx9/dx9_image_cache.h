#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "graphics/image_cache.h"
#include "platform/d3d9/d3d9_ref.h"
#include "platform/d3d9/d3d9_texture.h"
#include "platform/d3d9/d3d9_types.h"

class ID3DXRenderToSurface;

// An image cache as a Direct3D 9 render-target texture, drawn into through a render-to-surface
// object. Its device objects go at a device reset and come back at its next render pass.
class DX9ImageCache : public ImageCache {
 public:
  // How many caches were constructed in this process; numbers them in log lines.
  static int GetConstructedCount() { return constructed_; }

  DX9ImageCache();
  ~DX9ImageCache() override;

  bool Create(uint32_t width, uint32_t height, uint32_t depth) override;
  // Clears the cache itself, also outside a render pass.
  void Clear(uint32_t colour) override;
  bool BeginRender() override;
  void EndRender() override;
  void Release() override;
  bool Recreate() override;
  bool Backup() override;
  bool Restore() override;
  void FreeBackup() override;
  int Blur(void* parameters, int a, int b, int c) override;
  bool ProcessPixels(PixelCallback callback, void* userData) override;
  void Bind(int stage) override;
  // The base scale × renderScale.
  Vec2 GetUVScale(const Vec2& v) const override;
  // The texture's bytes (0 without one) plus the backup's.
  int32_t GetMemorySize() const override;
  bool SaveToFile(const std::string& path, const std::string& type) override;

  IDirect3DTexture9* GetTexture() const { return texture_.Get(); }
  float GetRenderScale() const { return renderScale_; }
  bool HasBackup() const { return backup_ != nullptr; }

 private:
  // A system-memory copy of the render target with its top-level surface, or false.
  bool MakeSystemCopy(D3DRef<IDirect3DTexture9>* texture, D3DRef<IDirect3DSurface9>* surface) const;
  bool BeginTargetScene();
  void EndTargetScene();
  // The draw offset and viewport the frame had before the pass.
  void RestoreTarget();

  D3DRef<ID3DXRenderToSurface> renderToSurface_;
  D3DRef<IDirect3DTexture9> texture_;
  D3DRef<IDirect3DSurface9> surface_;
  int savedOffsetX_ = 0;
  int savedOffsetY_ = 0;
  // The target's viewport before the pass: the pass's own viewport is the game's screen size,
  // which is less than the back buffer when the window shows the screen scaled up.
  D3DVIEWPORT9 savedViewport_{};
  uint32_t backupWidth_ = 0;
  uint32_t backupHeight_ = 0;
  std::unique_ptr<uint32_t[]> backup_;
  float renderScale_ = 1.0f;
  // Between BeginRender and EndRender: the cache is the device's target.
  bool inPass_ = false;
  inline static int constructed_ = 0;
};

// The renderer's pool: makes DX9ImageCache objects.
class DX9CachePool : public ImageCachePool {
 public:
  using ImageCachePool::ImageCachePool;
  ImageCache* NewCache() override { return new DX9ImageCache(); }
};

// The format of a cache of the depth: 24 R8G8B8, 16 R5G6B5, 8 A8, anything else A8R8G8B8.
D3DFORMAT ImageCacheFormat(uint32_t depth);
