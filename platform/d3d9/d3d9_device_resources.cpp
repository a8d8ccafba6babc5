#include "platform/d3d9/d3d9_device.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>
#include <vector>

#include "platform/d3d9/d3d9_fault.h"
#include "platform/d3d9/d3d9_format.h"

namespace {

bool SizeFits(uint32_t width, uint32_t height, uint32_t limit) {
  return width > 0 && height > 0 && width <= limit && height <= limit;
}

}  // namespace

HRESULT IDirect3DDevice9::CreateTexture(uint32_t width, uint32_t height, uint32_t levels,
                                        uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                                        IDirect3DTexture9** texture, void*) {
  if (!texture) return D3DERR_INVALIDCALL;
  *texture = nullptr;
  const HRESULT fault = D3DTakeFault(D3DCall::kCreateTexture);
  if (FAILED(fault)) return fault;
  if (!D3DIsPixelFormat(format)) return D3DERR_INVALIDCALL;
  if (!SizeFits(width, height, maxTextureSize_)) return D3DERR_INVALIDCALL;
  *texture = new IDirect3DTexture9(width, height, levels, usage, format, pool);
  return D3D_OK;
}

HRESULT IDirect3DDevice9::CreateCubeTexture(uint32_t edge, uint32_t levels, uint32_t usage,
                                            D3DFORMAT format, D3DPOOL pool,
                                            IDirect3DCubeTexture9** texture, void*) {
  if (!texture) return D3DERR_INVALIDCALL;
  *texture = nullptr;
  const HRESULT fault = D3DTakeFault(D3DCall::kCreateTexture);
  if (FAILED(fault)) return fault;
  if (!D3DIsPixelFormat(format)) return D3DERR_INVALIDCALL;
  if (!SizeFits(edge, edge, maxTextureSize_)) return D3DERR_INVALIDCALL;
  *texture = new IDirect3DCubeTexture9(edge, levels, usage, format, pool);
  return D3D_OK;
}

HRESULT IDirect3DDevice9::CreateOffscreenPlainSurface(uint32_t width, uint32_t height,
                                                      D3DFORMAT format, D3DPOOL pool,
                                                      IDirect3DSurface9** surface, void*) {
  if (!surface) return D3DERR_INVALIDCALL;
  *surface = nullptr;
  const HRESULT fault = D3DTakeFault(D3DCall::kCreateTexture);
  if (FAILED(fault)) return fault;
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
  if (swapChain != 0 || index != 0) return D3DERR_INVALIDCALL;
  *surface = new IDirect3DSurface9(this);
  return D3D_OK;
}

HRESULT IDirect3DDevice9::ReadBackBuffer(uint8_t* bits, uint32_t pitch) {
  const uint32_t width = params_.BackBufferWidth;
  const uint32_t height = params_.BackBufferHeight;
  if (!bits || pitch < width * 4) return D3DERR_INVALIDCALL;
  MakeCurrent();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  if (!framebuffer_) glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  std::vector<uint8_t> rows(static_cast<size_t>(width) * height * 4);
  glReadPixels(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_BGRA,
               GL_UNSIGNED_BYTE, rows.data());
  // GL's rows run bottom up; the surface's top down, with the unused alpha byte opaque.
  for (uint32_t y = 0; y < height; ++y) {
    uint8_t* out = bits + static_cast<size_t>(y) * pitch;
    std::memcpy(out, &rows[static_cast<size_t>(height - 1 - y) * width * 4], width * 4);
    for (uint32_t x = 0; x < width; ++x) out[x * 4 + 3] = 255;
  }
  return D3D_OK;
}
