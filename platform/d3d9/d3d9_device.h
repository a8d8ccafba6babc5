#pragma once

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/d3d9/d3d9_types.h"

#include "platform/d3d9/d3d9_buffer.h"
#include "platform/d3d9/d3d9_ref.h"
#include "platform/d3d9/d3d9_texture.h"

class IDirect3D9;
using SDL_GLContext = void*;

// The Direct3D 9 device over an OpenGL 2.1 context on the device window. Windowed, the back
// buffer is the window's own; full screen, the window covers the desktop without a border and
// the back buffer is a framebuffer object of the asked size, scaled to the window with its aspect
// kept when presented. The calls are grouped by file: life and frame here, drawing beside it.
// GL's errors are checked as d3d9_gl_check.h says: after every GL call with RVL_GL_CHECK=1, and
// always after read-back (which then fails), the buffer swap and making the context current.
//
// Threads: the thread that created the device is its render thread; its GL context is current
// there and every call that touches GL (frame, states, drawing, render targets, read-back, reset)
// belongs to it. Created with D3DCREATE_MULTITHREADED, the device also takes resource creation
// (textures, surfaces, buffers) from any thread, as the loading worker needs: those calls touch
// CPU memory only, and their GL objects are made on the render thread before first use. Without
// that flag a resource call from another thread fails with D3DERR_INVALIDCALL. AddRef and Release
// may come from any thread (the counts are atomic); the layer takes no lock of its own besides
// the fault table's and the released-GL-name list's.
//
// Life: Direct3DCreate9 → IDirect3D9::CreateDevice (makes the context and the back buffer) →
// frames (BeginScene, draws, EndScene, Present) → Reset on a mode change or a lost device →
// Release on the render thread, which deletes the context.
class IDirect3DDevice9 {
 public:
  uint32_t AddRef();
  uint32_t Release();

  HRESULT TestCooperativeLevel();
  HRESULT Reset(D3DPRESENT_PARAMETERS* params);
  HRESULT BeginScene();
  HRESULT EndScene();
  // Our own, not the platform's: while on, drawing and clearing that reach the back buffer and
  // the present are dropped, while drawing into a texture target goes on. A frame nobody looks
  // at then runs its whole render pass at the cost of the calls, without the rasteriser's.
  void SetBackBufferDiscard(bool on) { backBufferDiscard_ = on; }
  bool DiscardsBackBuffer() const { return backBufferDiscard_; }
  HRESULT Present(const void* sourceRect, const void* destRect, HWND overrideWindow,
                  const void* dirtyRegion);
  HRESULT Clear(uint32_t rectCount, const void* rects, uint32_t flags, D3DCOLOR colour, float z,
                uint32_t stencil);
  void SetGammaRamp(uint32_t swapChain, uint32_t flags, const D3DGAMMARAMP* ramp);
  void GetGammaRamp(uint32_t swapChain, D3DGAMMARAMP* ramp) const;
  // Bytes of texture memory the driver reports free; 0 when it does not say.
  uint32_t GetAvailableTextureMem() const;

  // Resources (d3d9_device_resources.cpp). Creation touches CPU memory only: any thread may
  // create and fill textures and buffers.
  HRESULT CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                        D3DFORMAT format, D3DPOOL pool, IDirect3DTexture9** texture, void* shared);
  HRESULT CreateCubeTexture(uint32_t edge, uint32_t levels, uint32_t usage, D3DFORMAT format,
                            D3DPOOL pool, IDirect3DCubeTexture9** texture, void* shared);
  HRESULT CreateOffscreenPlainSurface(uint32_t width, uint32_t height, D3DFORMAT format,
                                      D3DPOOL pool, IDirect3DSurface9** surface, void* shared);
  HRESULT CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, D3DPOOL pool,
                             IDirect3DVertexBuffer9** buffer, void* shared);
  HRESULT CreateIndexBuffer(uint32_t length, uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                            IDirect3DIndexBuffer9** buffer, void* shared);
  // The back buffer as a surface whose pixels are read when it is locked (render thread).
  HRESULT GetBackBuffer(uint32_t swapChain, uint32_t index, D3DBACKBUFFER_TYPE type,
                        IDirect3DSurface9** surface);
  // Render targets (render thread): the back buffer or level 0 of a texture made with
  // D3DUSAGE_RENDERTARGET. Setting one makes the viewport cover it, as the interface does.
  HRESULT SetRenderTarget(uint32_t index, IDirect3DSurface9* surface);
  HRESULT GetRenderTarget(uint32_t index, IDirect3DSurface9** surface);
  // Copies a render target's pixels into a system-memory surface of its size.
  HRESULT GetRenderTargetData(IDirect3DSurface9* target, IDirect3DSurface9* destination);
  // Copies every level of a system-memory texture into a default-pool texture of its size and
  // format; a render target shows the pixels from its next use on.
  HRESULT UpdateTexture(IDirect3DBaseTexture9* source, IDirect3DBaseTexture9* destination);

  // States (d3d9_device_state.cpp). Render states reach GL at once; stage and sampler states,
  // textures and transforms when the next draw needs them.
  HRESULT SetRenderState(D3DRENDERSTATETYPE state, uint32_t value);
  HRESULT GetRenderState(D3DRENDERSTATETYPE state, uint32_t* value) const;
  HRESULT SetTextureStageState(uint32_t stage, D3DTEXTURESTAGESTATETYPE type, uint32_t value);
  HRESULT GetTextureStageState(uint32_t stage, D3DTEXTURESTAGESTATETYPE type, uint32_t* value) const;
  HRESULT SetSamplerState(uint32_t sampler, D3DSAMPLERSTATETYPE type, uint32_t value);
  HRESULT GetSamplerState(uint32_t sampler, D3DSAMPLERSTATETYPE type, uint32_t* value) const;
  HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix);
  HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) const;
  // Only the fixed-function pipeline exists: the one shader that may be set is none.
  HRESULT SetVertexShader(const void* shader) { return shader ? D3DERR_INVALIDCALL : D3D_OK; }
  HRESULT SetTexture(uint32_t stage, IDirect3DBaseTexture9* texture);
  HRESULT GetTexture(uint32_t stage, IDirect3DBaseTexture9** texture) const;

  // Drawing (d3d9_device_draw.cpp).
  HRESULT SetViewport(const D3DVIEWPORT9* viewport);
  HRESULT GetViewport(D3DVIEWPORT9* viewport) const;
  HRESULT SetFVF(uint32_t fvf);
  HRESULT GetFVF(uint32_t* fvf) const;
  HRESULT SetStreamSource(uint32_t stream, IDirect3DVertexBuffer9* buffer, uint32_t offset,
                          uint32_t stride);
  HRESULT SetIndices(IDirect3DIndexBuffer9* buffer);
  HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, uint32_t startVertex, uint32_t primitiveCount);
  HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, int32_t baseVertex, uint32_t minIndex,
                               uint32_t vertexCount, uint32_t startIndex, uint32_t primitiveCount);
  HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, uint32_t primitiveCount, const void* vertices,
                          uint32_t stride);
  HRESULT DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, uint32_t minIndex, uint32_t vertexCount,
                                 uint32_t primitiveCount, const void* indices,
                                 D3DFORMAT indexFormat, const void* vertices, uint32_t stride);

  // The behaviour flags the device was created with (D3DCREATE_*).
  uint32_t GetBehaviourFlags() const { return behaviourFlags_; }

  // The layer's own: the back buffer's size and where the next frame is drawn.
  uint32_t GetBackBufferWidth() const { return params_.BackBufferWidth; }
  uint32_t GetBackBufferHeight() const { return params_.BackBufferHeight; }
  bool IsInScene() const { return inScene_; }
  // The largest texture side the GL renderer takes.
  uint32_t GetMaxTextureSize() const { return maxTextureSize_; }
  // The back buffer's pixels, top row first, as X8R8G8B8 rows `pitch` bytes apart.
  HRESULT ReadBackBuffer(uint8_t* bits, uint32_t pitch);

 private:
  friend class IDirect3D9;
  static HRESULT Create(IDirect3D9* owner, HWND window, uint32_t behaviourFlags,
                        D3DPRESENT_PARAMETERS* params, IDirect3DDevice9** device);
  IDirect3DDevice9(IDirect3D9* owner, HWND window, SDL_GLContext context, uint32_t behaviourFlags);
  ~IDirect3DDevice9();
  void MakeCurrent() const;
  bool OnRenderThread() const { return std::this_thread::get_id() == renderThread_; }
  // D3D_OK when the calling thread may create resources (see the thread rules above).
  HRESULT CheckResourceThread() const;
  HRESULT MakeVideoMemoryTexture(IDirect3DBaseTexture9* texture);
  HRESULT ApplyPresentParams(const D3DPRESENT_PARAMETERS& params);
  // The full-screen back buffer: a framebuffer of the asked size with colour and stencil.
  HRESULT MakeBackBufferTarget(const D3DPRESENT_PARAMETERS& params);
  void DeleteBackBufferTarget();
  // Binds the current render target's framebuffer for drawing and clearing.
  void BindTarget() const;
  // A texture target stores its top row first, so drawing into one is flipped upright.
  bool TargetIsTexture() const { return static_cast<bool>(renderTarget_); }
  // Drawing into the current target is dropped (SetBackBufferDiscard).
  bool DropsDrawing() const { return backBufferDiscard_ && !TargetIsTexture(); }
  uint32_t TargetHeight() const;
  // The GL viewport rectangle of the current viewport in the current target.
  void ApplyGlViewport() const;
  void SetPixelProjection() const;
  void SetSceneProjection() const;
  // The first count vertices are drawn; false for a layout the layer does not draw; *textures
  // gets a texture GL refused, once.
  bool EnableVertexArrays(const void* vertices, uint32_t stride, uint32_t count, HRESULT* textures);
  // Pre-transformed positions whose rhw varies within a draw, as homogeneous clip positions
  // (x·w, y·w, z·w, w) with w = 1 / rhw, so that GL interpolates with the interface's perspective;
  // null when every rhw is the same (a constant w changes nothing).
  const float* PerspectivePositions(const unsigned char* bytes, uint32_t stride, uint32_t count);
  void DisableVertexArrays();
  HRESULT DrawArrays(D3DPRIMITIVETYPE type, uint32_t primitiveCount, const void* vertices,
                     uint32_t stride);
  HRESULT DrawElements(D3DPRIMITIVETYPE type, uint32_t minIndex, uint32_t vertexCount,
                       uint32_t primitiveCount, const uint16_t* indices, const void* vertices,
                       uint32_t stride);
  void ResetStates();
  void ApplyAllRenderStates();
  void ApplyRenderState(D3DRENDERSTATETYPE state);
  // The first texture GL refused since it was last reported, else D3D_OK.
  HRESULT ApplyStages();
  HRESULT ApplyStage(uint32_t stage);
  uint32_t BindWhiteTexture();
  void ReleaseBindings();

  std::atomic<uint32_t> references_{1};
  D3DRef<IDirect3D9> owner_;
  HWND window_;
  SDL_GLContext context_;
  uint32_t behaviourFlags_;
  std::thread::id renderThread_;
  D3DPRESENT_PARAMETERS params_{};
  uint32_t framebuffer_ = 0;
  uint32_t colourBuffer_ = 0;
  bool inScene_ = false;
  D3DVIEWPORT9 viewport_{};
  uint32_t fvf_ = 0;
  D3DGAMMARAMP gamma_{};
  uint32_t depthStencilBuffer_ = 0;
  uint32_t maxTextureSize_ = 0;
  uint32_t whiteTexture_ = 0;
  uint32_t renderStates_[kD3DRenderStateCount] = {};
  uint32_t stageStates_[kD3DStageCount][kD3DTextureStageStateCount] = {};
  uint32_t samplerStates_[kD3DStageCount][kD3DSamplerStateCount] = {};
  D3DRef<IDirect3DBaseTexture9> textures_[kD3DStageCount];
  D3DMATRIX world_{};
  D3DMATRIX view_{};
  D3DMATRIX projection_{};
  D3DMATRIX textureTransforms_[8] = {};
  D3DRef<IDirect3DVertexBuffer9> stream_;
  uint32_t streamOffset_ = 0;
  uint32_t streamStride_ = 0;
  D3DRef<IDirect3DIndexBuffer9> indices_;
  // PerspectivePositions' output, four floats a vertex, kept between draws.
  std::vector<float> clipPositions_;
  // The texture level drawn into; empty while the back buffer is the target.
  D3DRef<IDirect3DSurface9> renderTarget_;
  bool backBufferDiscard_ = false;
};
