/*
 * Creates the device's textures, surfaces and buffers, chooses the render target and moves pixels
 * between GL, caller memory and textures. The creation methods share one order: clear the caller's
 * pointer, take an injected fault, check the thread, check the arguments, and only then allocate.
 * Methods that bind another framebuffer call BindTarget afterwards, so drawing goes on into the
 * target renderTarget_ names, where an empty reference means the back buffer. Both read-backs go
 * through BeginGlRead and ReadGlPixels, which together decide whether the pixels may be handed on.
 */
#include "platform/d3d9/d3d9_device.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/d3d9/d3d9_fault.h"
#include "platform/d3d9/d3d9_format.h"
#include "platform/d3d9/d3d9_gl_check.h"

namespace {

// Both bounds matter: with a limit of 4096, a 4096 by 1 texture passes, while a side of 0 or 4097
// is refused.
bool SizeFits(uint32_t width, uint32_t height, uint32_t limit) {
  return width > 0 && height > 0 && width <= limit && height <= limit;
}

// A read-back is checked whether the GL check is on or not: its caller would otherwise take
// whatever the buffer held for the picture. Errors earlier calls left are logged and forgotten
// first, so that only the read-back's own calls decide.
void BeginGlRead() {
  D3DReportEarlierGlErrors();
  D3DTakeGlErrors();
}

// Reads the bound read buffer as BGRA rows, bottom row first; false, logged, when GL refused it
// or a call since BeginGlRead.
bool ReadGlPixels(uint32_t width, uint32_t height, uint8_t* bgra) {
  glReadPixels(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_BGRA,
               GL_UNSIGNED_BYTE, bgra);
  // This check has to come before the errors are taken, so that a failure of glReadPixels itself
  // counts in the result below.
  D3DCheckGlCall("glReadPixels");
  return D3DTakeGlErrors() == GL_NO_ERROR;
}

}  // namespace

HRESULT IDirect3DDevice9::CreateTexture(uint32_t width, uint32_t height, uint32_t levels,
                                        uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                                        IDirect3DTexture9** texture, void*) {
  if (!texture) return D3DERR_INVALIDCALL;
  *texture = nullptr;
  // The fault is taken before the size and format are looked at, so a call with bad arguments
  // still uses up one of the injected times. Textures, cube textures and offscreen surfaces draw
  // on the same kCreateTexture count.
  const HRESULT fault = D3DTakeFault(D3DCall::kCreateTexture);
  if (FAILED(fault)) return fault;
  if (FAILED(CheckResourceThread())) return D3DERR_INVALIDCALL;
  if (!D3DIsPixelFormat(format)) return D3DERR_INVALIDCALL;
  if (!SizeFits(width, height, maxTextureSize_)) return D3DERR_INVALIDCALL;
  // The reference adopts the new object's first count, so the early return below releases the
  // texture when GL refuses it. Detach hands that count to the caller on success.
  D3DRef<IDirect3DTexture9> created(D3DRef<IDirect3DTexture9>::kAdopt,
                                    new IDirect3DTexture9(width, height, levels, usage, format, pool));
  const HRESULT made = MakeVideoMemoryTexture(created.Get());
  if (FAILED(made)) return made;
  *texture = created.Detach();
  return D3D_OK;
}

HRESULT IDirect3DDevice9::CreateCubeTexture(uint32_t edge, uint32_t levels, uint32_t usage,
                                            D3DFORMAT format, D3DPOOL pool,
                                            IDirect3DCubeTexture9** texture, void*) {
  if (!texture) return D3DERR_INVALIDCALL;
  *texture = nullptr;
  const HRESULT fault = D3DTakeFault(D3DCall::kCreateTexture);
  if (FAILED(fault)) return fault;
  if (FAILED(CheckResourceThread())) return D3DERR_INVALIDCALL;
  if (!D3DIsPixelFormat(format)) return D3DERR_INVALIDCALL;
  // A cube face is square, so the one edge length stands for both sides.
  if (!SizeFits(edge, edge, maxTextureSize_)) return D3DERR_INVALIDCALL;
  D3DRef<IDirect3DCubeTexture9> created(D3DRef<IDirect3DCubeTexture9>::kAdopt,
                                        new IDirect3DCubeTexture9(edge, levels, usage, format, pool));
  const HRESULT made = MakeVideoMemoryTexture(created.Get());
  if (FAILED(made)) return made;
  *texture = created.Detach();
  return D3D_OK;
}

// A texture of the default pool lives in video memory, where the interface reports a creation
// the driver refuses; made on the render thread, its GL objects are made at once for that.
// Other pools, and textures made on other threads, reach GL at their first use.
HRESULT IDirect3DDevice9::MakeVideoMemoryTexture(IDirect3DBaseTexture9* texture) {
  if (texture->Pool() != D3DPOOL_DEFAULT || !OnRenderThread()) return D3D_OK;
  MakeCurrent();
  const HRESULT made = texture->CreateGl();
  // Runs whether or not CreateGl succeeded, because the device's own target must be bound again
  // before the next draw.
  BindTarget();
  return made;
}

HRESULT IDirect3DDevice9::CreateOffscreenPlainSurface(uint32_t width, uint32_t height,
                                                      D3DFORMAT format, D3DPOOL pool,
                                                      IDirect3DSurface9** surface, void*) {
  if (!surface) return D3DERR_INVALIDCALL;
  *surface = nullptr;
  const HRESULT fault = D3DTakeFault(D3DCall::kCreateTexture);
  if (FAILED(fault)) return fault;
  if (FAILED(CheckResourceThread())) return D3DERR_INVALIDCALL;
  if (!D3DIsPixelFormat(format) || !SizeFits(width, height, maxTextureSize_)) return D3DERR_INVALIDCALL;
  *surface = new IDirect3DSurface9(width, height, format, pool);
  return D3D_OK;
}

HRESULT IDirect3DDevice9::CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf,
                                             D3DPOOL pool, IDirect3DVertexBuffer9** buffer, void*) {
  if (!buffer) return D3DERR_INVALIDCALL;
  *buffer = nullptr;
  const HRESULT fault = D3DTakeFault(D3DCall::kCreateBuffer);
  if (FAILED(fault)) return fault;
  if (FAILED(CheckResourceThread())) return D3DERR_INVALIDCALL;
  if (length == 0) return D3DERR_INVALIDCALL;
  *buffer = new IDirect3DVertexBuffer9(length, usage, fvf, pool);
  return D3D_OK;
}

HRESULT IDirect3DDevice9::CreateIndexBuffer(uint32_t length, uint32_t usage, D3DFORMAT format,
                                            D3DPOOL pool, IDirect3DIndexBuffer9** buffer, void*) {
  if (!buffer) return D3DERR_INVALIDCALL;
  *buffer = nullptr;
  const HRESULT fault = D3DTakeFault(D3DCall::kCreateBuffer);
  if (FAILED(fault)) return fault;
  if (FAILED(CheckResourceThread())) return D3DERR_INVALIDCALL;
  // Indices are 16-bit only; a request for any other index format fails here and not at the draw.
  if (length == 0 || format != D3DFMT_INDEX16) return D3DERR_INVALIDCALL;
  *buffer = new IDirect3DIndexBuffer9(length, usage, format, pool);
  return D3D_OK;
}

HRESULT IDirect3DDevice9::GetBackBuffer(uint32_t swapChain, uint32_t index, D3DBACKBUFFER_TYPE,
                                        IDirect3DSurface9** surface) {
  if (!surface) return D3DERR_INVALIDCALL;
  *surface = nullptr;
  const HRESULT fault = D3DTakeFault(D3DCall::kGetBackBuffer);
  if (FAILED(fault)) return fault;
  // There is one swap chain with one back buffer, so only index 0 of each exists. Each successful
  // call makes a new surface object that refers to this device, so two calls give different
  // pointers for the same picture.
  if (swapChain != 0 || index != 0) return D3DERR_INVALIDCALL;
  *surface = new IDirect3DSurface9(this);
  return D3D_OK;
}

HRESULT IDirect3DDevice9::ReadBackBuffer(uint8_t* bits, uint32_t pitch) {
  const uint32_t width = params_.BackBufferWidth;
  const uint32_t height = params_.BackBufferHeight;
  // The pitch may exceed the row size but not fall below it: a width of 800 needs at least 3200
  // bytes. Padding past the pixels is left as it was.
  if (!bits || pitch < width * 4) return D3DERR_INVALIDCALL;
  MakeCurrent();
  BeginGlRead();
  D3D_GL(glBindFramebuffer, GL_READ_FRAMEBUFFER, framebuffer_);
  // GL_BACK names a buffer of the window's own framebuffer and is an error on a framebuffer
  // object, so it is chosen only when framebuffer_ is 0.
  if (!framebuffer_) D3D_GL(glReadBuffer, GL_BACK);
  // Rows must be packed without gaps to match the vector. With an alignment of 8, a width of 3
  // would take 16 bytes a row instead of 12 and run past the end.
  D3D_GL(glPixelStorei, GL_PACK_ALIGNMENT, 1);
  // The read goes into a buffer of its own, so a refused read leaves the caller's bits untouched.
  // Widening before multiplying matters: 32768 by 32768 by 4 wraps to 0 in 32 bits.
  std::vector<uint8_t> rows(static_cast<size_t>(width) * height * 4);
  if (!ReadGlPixels(width, height, rows.data())) return D3DERR_INVALIDCALL;
  // GL's rows run bottom up; the surface's top down, with the unused alpha byte opaque.
  for (uint32_t y = 0; y < height; ++y) {
    uint8_t* out = bits + static_cast<size_t>(y) * pitch;
    // With a height of 600, output row 0 takes GL row 599 and output row 599 takes GL row 0.
    std::memcpy(out, &rows[static_cast<size_t>(height - 1 - y) * width * 4], width * 4);
    for (uint32_t x = 0; x < width; ++x) out[x * 4 + 3] = 255;
  }
  return D3D_OK;
}

HRESULT IDirect3DDevice9::SetRenderTarget(uint32_t index, IDirect3DSurface9* surface) {
  if (index != 0 || !surface) return D3DERR_INVALIDCALL;
  IDirect3DBaseTexture9* texture = surface->Texture();
  const bool backBuffer = surface->IsBackBuffer();
  // Only the top level of a plain 2D render-target texture can be drawn into. Comparing the
  // level's address with Level(0, 0) turns away surfaces of smaller mip levels.
  if (!backBuffer && !(texture && texture->IsRenderTarget() && texture->GetType() == D3DRTYPE_TEXTURE &&
                       surface->PixelLevel() == texture->Level(0, 0))) {
    return D3DERR_INVALIDCALL;
  }
  if (!backBuffer) {
    MakeCurrent();
    // The framebuffer is tried before any device state changes, so on failure renderTarget_ and
    // the viewport still describe the former target and BindTarget goes back to it.
    const HRESULT bound = texture->BindFramebufferGl();
    if (FAILED(bound)) {
      BindTarget();
      return bound;
    }
  }
  // The back buffer is stored as an empty reference, which GetRenderTarget answers with a new
  // back-buffer surface.
  renderTarget_ = D3DRef<IDirect3DSurface9>(D3DRef<IDirect3DSurface9>::kRetain,
                                           backBuffer ? nullptr : surface);
  const D3DPixelLevel* level = surface->PixelLevel();
  // A new target resets the viewport to its full size and the depth range to 0 to 1, so a caller
  // that wants a smaller viewport must set it after this call. The level is read only for a
  // texture.
  viewport_ = D3DVIEWPORT9{0, 0, backBuffer ? params_.BackBufferWidth : level->width,
                           backBuffer ? params_.BackBufferHeight : level->height, 0.0f, 1.0f};
  BindTarget();
  // The winding flips with the target.
  ApplyRenderState(D3DRS_CULLMODE);
  return D3D_OK;
}

HRESULT IDirect3DDevice9::GetRenderTarget(uint32_t index, IDirect3DSurface9** surface) {
  if (index != 0 || !surface) return D3DERR_INVALIDCALL;
  if (renderTarget_) {
    *surface = D3DRef<IDirect3DSurface9>(renderTarget_).Detach();
    return D3D_OK;
  }
  *surface = new IDirect3DSurface9(this);
  return D3D_OK;
}

HRESULT IDirect3DDevice9::GetRenderTargetData(IDirect3DSurface9* target, IDirect3DSurface9* destination) {
  if (!target || !destination || destination->IsBackBuffer()) return D3DERR_INVALIDCALL;
  IDirect3DBaseTexture9* texture = target->Texture();
  D3DPixelLevel* out = destination->PixelLevel();
  const D3DPixelLevel* in = target->PixelLevel();
  // Nothing is scaled, so both sizes must match exactly. The formats may differ, since the pixels
  // are encoded into the destination's format at the end.
  if (!texture || !texture->IsRenderTarget() || in->width != out->width || in->height != out->height) {
    return D3DERR_INVALIDCALL;
  }
  D3DSURFACE_DESC desc;
  destination->GetDesc(&desc);
  MakeCurrent();
  const HRESULT bound = texture->BindFramebufferGl();
  if (FAILED(bound)) {
    BindTarget();
    return bound;
  }
  // Started after BindFramebufferGl, which reports its own failure, so only the calls from here on
  // decide whether the read counts.
  BeginGlRead();
  D3D_GL(glPixelStorei, GL_PACK_ALIGNMENT, 1);
  // Drawing into a texture is upright, so GL's first row is the target's top row.
  std::vector<uint8_t> bgra(static_cast<size_t>(in->width) * in->height * 4);
  const bool read = ReadGlPixels(in->width, in->height, bgra.data());
  // The target is bound again before the result is looked at, so a failed read does not leave the
  // other framebuffer in place.
  BindTarget();
  if (!read) return D3DERR_INVALIDCALL;
  return D3DEncodePixels(desc.Format, bgra.data(), out->width, out->height, out->bits.data(), out->pitch)
             ? D3D_OK
             : D3DERR_INVALIDCALL;
}

HRESULT IDirect3DDevice9::UpdateTexture(IDirect3DBaseTexture9* source, IDirect3DBaseTexture9* destination) {
  if (!source || !destination || source->Pool() != D3DPOOL_SYSTEMMEM ||
      destination->Pool() != D3DPOOL_DEFAULT || source->Format() != destination->Format() ||
      source->GetType() != destination->GetType()) {
    return D3DERR_INVALIDCALL;
  }
  const uint32_t faces = source->GetType() == D3DRTYPE_CUBETEXTURE ? 6 : 1;
  // Levels pair up by index from the largest down, and only those both textures have are updated:
  // 5 levels against 1 updates level 0 alone.
  const uint32_t levels = std::min(source->GetLevelCount(), destination->GetLevelCount());
  for (uint32_t face = 0; face < faces; ++face) {
    for (uint32_t level = 0; level < levels; ++level) {
      const D3DPixelLevel* from = source->Level(face, level);
      D3DPixelLevel* to = destination->Level(face, level);
      if (from->width != to->width || from->height != to->height) return D3DERR_INVALIDCALL;
      to->bits = from->bits;
    }
  }
  // The loop changes only the pixel levels and makes no GL call, so the texture has to be told
  // that its contents are new.
  destination->MarkChanged();
  return D3D_OK;
}
