/*
 * Keeps pre-drawn pictures in a render-target texture and moves their pixels to and from system
 * memory. A pass runs from BeginRender to EndRender, which redirect drawing into the texture and
 * then put back the draw offsets and viewport of the frame. The device objects can be released at
 * any time outside a pass: width, height and depth remain, and the next pass or Restore creates
 * them again. Backup, Restore, ProcessPixels and SaveToFile all work through MakeSystemCopy,
 * because the processor cannot lock the render target itself.
 */
#include "graphics/dx9/dx9_image_cache.h"

#include <algorithm>
#include <cstring>

#include "core/log.h"
#include "graphics/dx9/dx9_graphics.h"
#include "graphics/dx9/dx9_surface.h"
#include "graphics/screen.h"
#include "platform/d3d9/d3d9_device.h"
#include "platform/d3d9/d3d9_format.h"
#include "platform/d3dx9/d3dx9.h"

namespace {

// The cast gives nullptr when the current renderer is another kind, or when there is none, and
// callers treat both alike.
Dx9Graphics* Renderer() { return dynamic_cast<Dx9Graphics*>(Graphics::Instance()); }

IDirect3DDevice9* Device() {
  Dx9Graphics* graphics = Renderer();
  return graphics ? graphics->GetD3DDevice() : nullptr;
}

}  // namespace

D3DFORMAT ImageCacheFormat(uint32_t depth) {
  switch (depth) {
    case 24: return D3DFMT_R8G8B8;
    case 16: return D3DFMT_R5G6B5;
    case 8: return D3DFMT_A8;
    default: return D3DFMT_A8R8G8B8;
  }
}

// The count only goes up; destroying a cache does not lower it.
DX9ImageCache::DX9ImageCache() { ++constructed_; }

DX9ImageCache::~DX9ImageCache() { Release(); }

// Also resets the scales and marks the content invalid, even when it fails later on. On failure
// objects made so far may remain, but renderToSurface_ is made last, so the other methods test
// that one to learn whether the cache can be drawn into.
bool DX9ImageCache::Create(uint32_t width, uint32_t height, uint32_t depth) {
  width_ = width;
  height_ = height;
  depth_ = depth;
  contentValid_ = false;
  uvScale_ = Vec2(1.0f, 1.0f);
  renderScale_ = 1.0f;
  IDirect3DDevice9* device = Device();
  D3DFORMAT format = ImageCacheFormat(depth);
  // D3DX may change the size and format to what the device supports, for example 300 to 512 where
  // powers of two are required. The members therefore hold the real texture size from here on, not
  // the requested one.
  HRESULT result = device ? D3DXCheckTextureRequirements(device, &width_, &height_, nullptr,
                                                         D3DUSAGE_RENDERTARGET, &format, D3DPOOL_DEFAULT)
                          : D3DERR_INVALIDCALL;
  if (FAILED(result)) {
    LOG_ERROR("unable to check texture requirements for render to texture " << width_ << ", " << height_);
    return false;
  }
  result = D3DXCreateTexture(device, width_, height_, 1, D3DUSAGE_RENDERTARGET, format, D3DPOOL_DEFAULT,
                             texture_.Receive());
  if (FAILED(result)) {
    LOG_WARNING("unable to create render target number " << constructed_ << ". [" << width_ << "x"
                                                          << height_ << " format: " << format
                                                          << "] with error : " << GetDxErrorText(result));
    return false;
  }
  if (FAILED(texture_->GetSurfaceLevel(0, surface_.Receive()))) {
    LOG_WARNING("unable to recover surface from R2T  [" << width_ << ", " << height_ << "]");
    return false;
  }
  D3DSURFACE_DESC desc;
  surface_->GetDesc(&desc);
  // The size and format are read back from the surface, so the render object matches the texture
  // that was really made. No depth buffer is requested.
  if (FAILED(D3DXCreateRenderToSurface(device, desc.Width, desc.Height, desc.Format, false,
                                       D3DFMT_UNKNOWN, renderToSurface_.Receive()))) {
    LOG_WARNING("Unable to create render target object [" << width_ << ", " << height_ << "]");
    return false;
  }
  return true;
}

bool DX9ImageCache::Recreate() {
  LOG_INIT("recreating render target " << width_ << "x" << height_);
  // Create sets the scale back to 1, so it is saved here and put back whether or not the creation
  // succeeds. The size passed on is the one already adjusted by the earlier Create.
  const Vec2 scale = uvScale_;
  Release();
  const bool created = Create(width_, height_, depth_);
  uvScale_ = scale;
  return created;
}

// Render targets live in the default pool, and Direct3D refuses to reset a device while such
// resources exist. A system-memory backup is left alone, so Restore can bring the picture back
// afterwards.
void DX9ImageCache::Release() {
  renderToSurface_.Reset();
  surface_.Reset();
  texture_.Reset();
  contentValid_ = false;
}

bool DX9ImageCache::BeginTargetScene() {
  return renderToSurface_ && surface_ && SUCCEEDED(renderToSurface_->BeginScene(surface_.Get(), nullptr));
}

void DX9ImageCache::EndTargetScene() { renderToSurface_->EndScene(D3DX_FILTER_NONE); }

void DX9ImageCache::Clear(uint32_t colour) {
  IDirect3DDevice9* device = Device();
  if (!renderToSurface_ || !device) return;
  // Outside a pass the device's target is the back buffer, which must keep what was drawn.
  const bool ownScene = !inPass_;
  // Inside a pass the target's scene is already open and a second BeginScene would fail, so the
  // clear then uses the open one.
  if (ownScene && !BeginTargetScene()) return;
  device->Clear(0, nullptr, D3DCLEAR_TARGET, colour, 0.0f, 0);
  if (ownScene) EndTargetScene();
}

bool DX9ImageCache::BeginRender() {
  Dx9Graphics* graphics = Renderer();
  // Passes do not nest: a second one would overwrite the saved offsets and viewport with those of
  // the first.
  if (!graphics || !graphics->CanRenderNow() || inPass_) return false;
  ImageCache::BeginRender();
  if (!renderToSurface_ && !Recreate()) return false;
  // The viewport must be saved before the pass sets its own, or RestoreTarget would bring back the
  // wrong one.
  if (IDirect3DDevice9* device = Device()) device->GetViewport(&savedViewport_);
  Viewport viewport;
  const D3DPRESENT_PARAMETERS& params = graphics->GetPresentParams();
  // The smaller of the two sizes is taken, as a viewport may not reach beyond its target: an 800
  // wide screen in a 1024 wide back buffer gives 800.
  viewport.width = std::min(graphics->GetScreenWidth(), static_cast<int>(params.BackBufferWidth));
  viewport.height = std::min(graphics->GetScreenHeight(), static_cast<int>(params.BackBufferHeight));
  graphics->SetViewport(viewport);
  // Set after the possible Recreate, which puts it back to 1. Scales above 1 are cut off, so 1.5
  // gives 1 and 0.75 stays.
  renderScale_ = std::min(graphics->GetScale(), 1.0f);
  savedOffsetX_ = g_screen.drawOffsetX;
  savedOffsetY_ = g_screen.drawOffsetY;
  // Inside the cache, drawing starts at its own corner, so the frame's offset must not apply.
  g_screen.drawOffsetX = g_screen.drawOffsetY = 0;
  graphics->SetDefaultRenderStates();
  if (!BeginTargetScene()) {
    RestoreTarget();
    return false;
  }
  g_screen.renderingToCache = true;
  inPass_ = true;
  EnterRendering();
  return true;
}

void DX9ImageCache::EndRender() {
  // Lowered before the check, so the flag is cleared even when no pass is open.
  g_screen.renderingToCache = false;
  if (!renderToSurface_ || !inPass_) return;
  LeaveRendering();
  ImageCache::EndRender();
  // The target's scene must end before RestoreTarget, so that the viewport is set on the frame's
  // target and not on the cache.
  EndTargetScene();
  inPass_ = false;
  contentValid_ = true;
  RestoreTarget();
}

void DX9ImageCache::RestoreTarget() {
  g_screen.drawOffsetX = savedOffsetX_;
  g_screen.drawOffsetY = savedOffsetY_;
  if (IDirect3DDevice9* device = Device()) device->SetViewport(&savedViewport_);
}

void DX9ImageCache::Bind(int stage) {
  IDirect3DDevice9* device = Device();
  if (texture_ && device) device->SetTexture(static_cast<uint32_t>(stage), texture_.Get());
}

Vec2 DX9ImageCache::GetUVScale(const Vec2& v) const { return ImageCache::GetUVScale(v) * renderScale_; }

int32_t DX9ImageCache::GetMemorySize() const {
  const int32_t own = texture_ ? ImageCache::GetMemorySize() : 0;
  // The backup takes 4 bytes per pixel whatever the depth: 256x256 adds 262144 bytes, for a 16-bit
  // cache as well.
  return own + (backup_ ? static_cast<int32_t>(backupWidth_ * backupHeight_ * 4) : 0);
}

// On failure both references are empty, so callers never see half a copy. GetRenderTargetData
// needs a system-memory surface of the same size and format as the target, and it waits for the
// graphics card to finish, which makes this too slow for use in every frame.
bool DX9ImageCache::MakeSystemCopy(D3DRef<IDirect3DTexture9>* texture,
                                   D3DRef<IDirect3DSurface9>* surface) const {
  texture->Reset();
  surface->Reset();
  IDirect3DDevice9* device = Device();
  if (!surface_ || !device) return false;
  const bool made =
      SUCCEEDED(device->CreateTexture(width_, height_, 1, D3DUSAGE_DYNAMIC, ImageCacheFormat(depth_),
                                      D3DPOOL_SYSTEMMEM, texture->Receive(), nullptr)) &&
      SUCCEEDED((*texture)->GetSurfaceLevel(0, surface->Receive())) &&
      SUCCEEDED(device->GetRenderTargetData(surface_.Get(), surface->Get()));
  if (!made) {
    surface->Reset();
    texture->Reset();
  }
  return made;
}

// The rows are converted through 32-bit pixels, so caches of every depth keep a full backup
// without reading past their rows.
bool DX9ImageCache::Backup() {
  // A cache that was never drawn, or lost its pixels in Release, has nothing worth keeping, and an
  // older backup then stays as it was.
  if (!contentValid_ || width_ == 0 || height_ == 0) return false;
  D3DRef<IDirect3DTexture9> copy;
  D3DRef<IDirect3DSurface9> copySurface;
  if (!MakeSystemCopy(&copy, &copySurface)) return false;
  D3DLOCKED_RECT locked;
  const bool lockedOk = SUCCEEDED(copySurface->LockRect(&locked, nullptr, D3DLOCK_READONLY));
  if (lockedOk) {
    // The buffer is reused while the size is unchanged, so repeated backups do not allocate again.
    if (!backup_ || backupWidth_ != width_ || backupHeight_ != height_) {
      backup_.reset(new uint32_t[static_cast<size_t>(width_) * height_]);
      backupWidth_ = width_;
      backupHeight_ = height_;
    }
    D3DDecodePixels(ImageCacheFormat(depth_), static_cast<const uint8_t*>(locked.pBits),
                    static_cast<uint32_t>(locked.Pitch), width_, height_,
                    reinterpret_cast<uint8_t*>(backup_.get()));
    copySurface->UnlockRect();
  }
  return lockedOk;
}

// Writes the backup into a system-memory copy and uploads that with UpdateTexture, which takes a
// system-memory source and a default-pool destination.
bool DX9ImageCache::Restore() {
  Dx9Graphics* graphics = Renderer();
  IDirect3DDevice9* device = Device();
  if (!backup_ || !graphics || !device || graphics->IsDeviceLost()) return false;
  if (!renderToSurface_ && !Recreate()) return false;
  // Recreate may have ended up with another size, and encoding width_ x height_ pixels from a
  // smaller backup would read past its end.
  if (backupWidth_ != width_ || backupHeight_ != height_) return false;
  D3DRef<IDirect3DTexture9> copy;
  D3DRef<IDirect3DSurface9> copySurface;
  if (!MakeSystemCopy(&copy, &copySurface)) return false;
  D3DLOCKED_RECT locked;
  bool restored = SUCCEEDED(copySurface->LockRect(&locked, nullptr, 0));
  if (restored) {
    D3DEncodePixels(ImageCacheFormat(depth_), reinterpret_cast<const uint8_t*>(backup_.get()), width_,
                    height_, static_cast<uint8_t*>(locked.pBits), static_cast<uint32_t>(locked.Pitch));
    copySurface->UnlockRect();
    restored = SUCCEEDED(device->UpdateTexture(copy.Get(), texture_.Get()));
  }
  // Needed because Release marked the content invalid; without it a later Backup would refuse the
  // restored picture.
  if (restored) contentValid_ = true;
  return restored;
}

void DX9ImageCache::FreeBackup() {
  backup_.reset();
  backupWidth_ = backupHeight_ = 0;
}

int DX9ImageCache::Blur(void* parameters, int a, int b, int c) {
  ImageCacheBlurRoutine routine = GetImageCacheBlurRoutine();
  // Without an installed routine nothing is blurred and the result is 0.
  return routine ? routine(this, parameters, a, b, c, nullptr) : 0;
}

bool DX9ImageCache::ProcessPixels(PixelCallback callback, void* userData) {
  IDirect3DDevice9* device = Device();
  // The callback gets one 32-bit value per pixel, so caches of other depths are refused.
  if (depth_ != 32 || !callback || !device) return false;
  D3DRef<IDirect3DTexture9> copy;
  D3DRef<IDirect3DSurface9> copySurface;
  if (!MakeSystemCopy(&copy, &copySurface)) return false;
  D3DLOCKED_RECT locked;
  bool processed = SUCCEEDED(copySurface->LockRect(&locked, nullptr, 0));
  if (processed) {
    // Rows are packed for the callback and spread out again afterwards, since the pitch can exceed
    // the row: a width of 100 is 400 bytes, while the driver may place rows 512 apart.
    const size_t rowBytes = static_cast<size_t>(width_) * 4;
    std::unique_ptr<uint32_t[]> pixels(new uint32_t[static_cast<size_t>(width_) * height_]);
    auto* bits = static_cast<uint8_t*>(locked.pBits);
    for (uint32_t y = 0; y < height_; ++y) {
      std::memcpy(&pixels[static_cast<size_t>(y) * width_], bits + static_cast<size_t>(y) * locked.Pitch,
                  rowBytes);
    }
    callback(pixels.get(), width_, height_, userData);
    for (uint32_t y = 0; y < height_; ++y) {
      std::memcpy(bits + static_cast<size_t>(y) * locked.Pitch, &pixels[static_cast<size_t>(y) * width_],
                  rowBytes);
    }
    copySurface->UnlockRect();
    processed = SUCCEEDED(device->UpdateTexture(copy.Get(), texture_.Get()));
  }
  return processed;
}

// The render target's pixels live on the device, so they are saved from a read-back copy.
bool DX9ImageCache::SaveToFile(const std::string& path, const std::string& type) {
  if (!texture_) {
    LOG_ERROR("Invalid image cache texture, cannot save file " << path);
    return false;
  }
  D3DRef<IDirect3DTexture9> copy;
  D3DRef<IDirect3DSurface9> copySurface;
  // Starts as an error, so a failed system copy takes the same logged path as a failed save.
  HRESULT result = D3DERR_INVALIDCALL;
  if (MakeSystemCopy(&copy, &copySurface)) {
    result = D3DXSaveTextureToFileA(path.c_str(), SurfaceSaveFormat(type), copy.Get(), nullptr);
  }
  if (FAILED(result)) {
    LOG_ERROR("Failed to save surface to file " << path << " because " << GetDxErrorText(result));
    return false;
  }
  return true;
}
