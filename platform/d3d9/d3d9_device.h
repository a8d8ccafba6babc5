#pragma once

#include <cstdint>

#include "platform/d3d9/d3d9_types.h"

class IDirect3D9;
class IDirect3DBaseTexture9;
using SDL_GLContext = void*;

// The Direct3D 9 device over an OpenGL 2.1 context on the device window. Windowed, the back
// buffer is the window's own; full screen, the window covers the desktop without a border and
// the back buffer is a framebuffer object of the asked size, scaled to the window with its aspect
// kept when presented. The calls are grouped by file: life and frame here, drawing beside it.
class IDirect3DDevice9 {
 public:
  uint32_t AddRef();
  uint32_t Release();

  HRESULT TestCooperativeLevel();
  HRESULT Reset(D3DPRESENT_PARAMETERS* params);
  HRESULT BeginScene();
  HRESULT EndScene();
  HRESULT Present(const void* sourceRect, const void* destRect, HWND overrideWindow,
                  const void* dirtyRegion);
  HRESULT Clear(uint32_t rectCount, const void* rects, uint32_t flags, D3DCOLOR colour, float z,
                uint32_t stencil);
  void SetGammaRamp(uint32_t swapChain, uint32_t flags, const D3DGAMMARAMP* ramp);
  void GetGammaRamp(uint32_t swapChain, D3DGAMMARAMP* ramp) const;
  // Bytes of texture memory the driver reports free; 0 when it does not say.
  uint32_t GetAvailableTextureMem() const;

  // Drawing (d3d9_device_draw.cpp).
  HRESULT SetViewport(const D3DVIEWPORT9* viewport);
  HRESULT GetViewport(D3DVIEWPORT9* viewport) const;
  HRESULT SetTexture(uint32_t stage, IDirect3DBaseTexture9* texture);
  HRESULT SetFVF(uint32_t fvf);
  HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, uint32_t primitiveCount, const void* vertices,
                          uint32_t stride);
  HRESULT DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, uint32_t minIndex, uint32_t vertexCount,
                                 uint32_t primitiveCount, const void* indices,
                                 D3DFORMAT indexFormat, const void* vertices, uint32_t stride);

  // The layer's own: the back buffer's size and where the next frame is drawn.
  uint32_t GetBackBufferWidth() const { return params_.BackBufferWidth; }
  uint32_t GetBackBufferHeight() const { return params_.BackBufferHeight; }
  bool IsInScene() const { return inScene_; }

 private:
  friend class IDirect3D9;
  static HRESULT Create(IDirect3D9* owner, HWND window, uint32_t behaviourFlags,
                        D3DPRESENT_PARAMETERS* params, IDirect3DDevice9** device);
  IDirect3DDevice9(IDirect3D9* owner, HWND window, SDL_GLContext context);
  ~IDirect3DDevice9();
  void MakeCurrent() const;
  bool ApplyPresentParams(const D3DPRESENT_PARAMETERS& params);
  void DeleteBackBufferTarget();
  void BindBackBuffer() const;
  void SetPixelProjection() const;
  bool EnableVertexArrays(const void* vertices, uint32_t stride);
  void DisableVertexArrays();

  uint32_t references_ = 1;
  IDirect3D9* owner_;
  HWND window_;
  SDL_GLContext context_;
  D3DPRESENT_PARAMETERS params_{};
  uint32_t framebuffer_ = 0;
  uint32_t colourBuffer_ = 0;
  bool inScene_ = false;
  D3DVIEWPORT9 viewport_{};
  uint32_t fvf_ = 0;
  D3DGAMMARAMP gamma_{};
};
