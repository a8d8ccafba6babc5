#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/d3d9/d3d9_ref.h"
#include "platform/d3d9/d3d9_types.h"

class IDirect3DDevice9;
class IDirect3DSurface9;

// Textures and surfaces of the layer. Their pixels live in CPU memory in the format they were
// created in, so creating, locking and filling them works on any thread (the loading worker
// does it); the GL texture is made or refreshed from those pixels on the render thread when the
// texture is first drawn after a change.

// One mip level of one face, or the pixels of a plain surface.
struct D3DPixelLevel {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t pitch = 0;
  std::vector<uint8_t> bits;
};

class IDirect3DBaseTexture9 {
 public:
  uint32_t AddRef();
  uint32_t Release();
  virtual D3DRESOURCETYPE GetType() const = 0;
  uint32_t GetLevelCount() const { return levelCount_; }

  // The layer's own, render thread only: binds the GL texture to the active unit, creating or
  // refreshing it first; returns its GL target (2D or cube map), or 0 when GL refused the
  // texture. A refused texture is tried again only once its pixels change.
  uint32_t BindGl();
  // The failure of the last GL creation that nobody has been told of yet, once; else D3D_OK.
  HRESULT TakeGlFailure();
  // Render thread: makes the GL texture (and a render target's framebuffer) now, so that a
  // driver that refuses it is known when the texture is created. D3D_OK,
  // D3DERR_OUTOFVIDEOMEMORY or D3DERR_INVALIDCALL.
  HRESULT CreateGl();
  D3DFORMAT Format() const { return format_; }
  D3DPOOL Pool() const { return pool_; }
  uint32_t Usage() const { return usage_; }
  bool IsRenderTarget() const { return (usage_ & D3DUSAGE_RENDERTARGET) != 0; }
  // Render thread: binds the framebuffer object that draws into level 0 of a render target,
  // making it (and the GL texture, with any pixels written on the CPU) first. D3DERR_INVALIDCALL
  // when the texture is no render target or the framebuffer is incomplete,
  // D3DERR_OUTOFVIDEOMEMORY when GL ran out of memory.
  HRESULT BindFramebufferGl();
  // Pixels of the level of the face; null when out of range.
  D3DPixelLevel* Level(uint32_t face, uint32_t level);
  void MarkChanged() { changed_ = true; }

 protected:
  IDirect3DBaseTexture9(uint32_t faces, uint32_t width, uint32_t height, uint32_t levels,
                        uint32_t usage, D3DFORMAT format, D3DPOOL pool);
  virtual ~IDirect3DBaseTexture9();
  HRESULT Describe(uint32_t level, D3DSURFACE_DESC* desc) const;
  HRESULT Lock(uint32_t face, uint32_t level, D3DLOCKED_RECT* locked, const RECT* rect);
  HRESULT SurfaceOf(uint32_t face, uint32_t level, IDirect3DSurface9** surface);

 private:
  void Upload(uint32_t target);
  void DeleteGlNames();

  std::atomic<uint32_t> references_{1};
  uint32_t faces_;
  uint32_t levelCount_;
  uint32_t usage_;
  D3DFORMAT format_;
  D3DPOOL pool_;
  std::vector<D3DPixelLevel> levels_;  // face by face, each from the largest level down
  std::atomic<bool> changed_{true};
  // Render thread only.
  uint32_t glName_ = 0;
  uint32_t glFramebuffer_ = 0;
  uint64_t glGeneration_ = 0;
  HRESULT glFailure_ = D3D_OK;
  bool glFailureTold_ = true;
};

class IDirect3DTexture9 : public IDirect3DBaseTexture9 {
 public:
  D3DRESOURCETYPE GetType() const override { return D3DRTYPE_TEXTURE; }
  HRESULT GetLevelDesc(uint32_t level, D3DSURFACE_DESC* desc) const { return Describe(level, desc); }
  HRESULT LockRect(uint32_t level, D3DLOCKED_RECT* locked, const RECT* rect, uint32_t flags);
  HRESULT UnlockRect(uint32_t level);
  HRESULT GetSurfaceLevel(uint32_t level, IDirect3DSurface9** surface);

 private:
  friend class IDirect3DDevice9;
  IDirect3DTexture9(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                    D3DFORMAT format, D3DPOOL pool)
      : IDirect3DBaseTexture9(1, width, height, levels, usage, format, pool) {}
};

class IDirect3DCubeTexture9 : public IDirect3DBaseTexture9 {
 public:
  D3DRESOURCETYPE GetType() const override { return D3DRTYPE_CUBETEXTURE; }
  HRESULT GetLevelDesc(uint32_t level, D3DSURFACE_DESC* desc) const { return Describe(level, desc); }
  HRESULT LockRect(D3DCUBEMAP_FACES face, uint32_t level, D3DLOCKED_RECT* locked, const RECT* rect,
                   uint32_t flags);
  HRESULT UnlockRect(D3DCUBEMAP_FACES face, uint32_t level);
  HRESULT GetCubeMapSurface(D3DCUBEMAP_FACES face, uint32_t level, IDirect3DSurface9** surface);

 private:
  friend class IDirect3DDevice9;
  IDirect3DCubeTexture9(uint32_t edge, uint32_t levels, uint32_t usage, D3DFORMAT format, D3DPOOL pool)
      : IDirect3DBaseTexture9(6, edge, edge, levels, usage, format, pool) {}
};

// A rectangle of pixels: a plain off-screen surface, one level of a texture (holding a reference
// on it), or the device's back buffer, whose pixels are read from GL when it is locked.
class IDirect3DSurface9 {
 public:
  uint32_t AddRef();
  uint32_t Release();
  HRESULT GetDesc(D3DSURFACE_DESC* desc) const;
  HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, uint32_t flags);
  HRESULT UnlockRect();

  // The layer's own: the texture this surface is a level of (null for plain surfaces and the
  // back buffer), and whether it is the back buffer.
  IDirect3DBaseTexture9* Texture() const { return texture_.Get(); }
  bool IsBackBuffer() const { return static_cast<bool>(backBufferOf_); }
  D3DPixelLevel* PixelLevel() const { return level_; }

 private:
  friend class IDirect3DDevice9;
  friend class IDirect3DBaseTexture9;
  IDirect3DSurface9(uint32_t width, uint32_t height, D3DFORMAT format, D3DPOOL pool);
  IDirect3DSurface9(IDirect3DBaseTexture9* texture, D3DPixelLevel* level);
  explicit IDirect3DSurface9(IDirect3DDevice9* backBufferOf);
  ~IDirect3DSurface9();

  std::atomic<uint32_t> references_{1};
  D3DFORMAT format_;
  D3DPOOL pool_;
  D3DPixelLevel own_;
  D3DPixelLevel* level_;
  D3DRef<IDirect3DBaseTexture9> texture_;
  D3DRef<IDirect3DDevice9> backBufferOf_;
};

// The GL objects of a context die with it: each device context starts a new generation, and a
// texture drawn in a later generation than the one it was uploaded in is uploaded again. GL names
// of textures (and of render targets' framebuffers) released off the render thread wait for the
// render thread's next scene.
void D3DBeginGlGeneration();
void D3DDeleteReleasedGlTextures();
