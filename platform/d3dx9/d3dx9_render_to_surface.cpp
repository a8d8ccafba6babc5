/*
 * Redirects a device's drawing to a caller's surface and puts the device back afterwards.
 * BeginScene saves render target 0 and the viewport before it changes either, and EndScene
 * restores both. The saved target doubles as the "between Begin and End" flag, so the two calls
 * must alternate. Two free functions adjust texture parameters and create the helper object.
 */
#include <algorithm>

#include "platform/d3d9/d3d9_format.h"
#include "platform/d3dx9/d3dx9.h"

HRESULT D3DXCheckTextureRequirements(IDirect3DDevice9* device, uint32_t* width, uint32_t* height,
                                     uint32_t* mipLevels, uint32_t usage, D3DFORMAT* format, D3DPOOL) {
  if (!device) return D3DERR_INVALIDCALL;
  const uint32_t maxSide = device->GetMaxTextureSize();
  // Null pointers mean the caller does not ask about that value; a side of 0 becomes 1.
  for (uint32_t* side : {width, height}) {
    if (side) *side = std::min(std::max(*side, 1u), maxSide);
  }
  if (mipLevels && *mipLevels == 0) *mipLevels = 1;
  if (format) {
    if (!D3DIsPixelFormat(*format)) *format = D3DFMT_A8R8G8B8;
    if ((usage & D3DUSAGE_RENDERTARGET) && *format == D3DFMT_R8G8B8) *format = D3DFMT_X8R8G8B8;
  }
  return D3D_OK;
}

HRESULT D3DXCreateRenderToSurface(IDirect3DDevice9* device, uint32_t width, uint32_t height,
                                  D3DFORMAT format, bool depthStencil, D3DFORMAT depthStencilFormat,
                                  ID3DXRenderToSurface** out) {
  if (!out) return D3DERR_INVALIDCALL;
  *out = nullptr;
  if (!device || width == 0 || height == 0) return D3DERR_INVALIDCALL;
  *out = new ID3DXRenderToSurface(device, D3DXRTS_DESC{width, height, format, depthStencil, depthStencilFormat});
  return D3D_OK;
}

ID3DXRenderToSurface::ID3DXRenderToSurface(IDirect3DDevice9* device, const D3DXRTS_DESC& desc)
    : device_(D3DRef<IDirect3DDevice9>::kRetain, device), desc_(desc) {}

ID3DXRenderToSurface::~ID3DXRenderToSurface() = default;

uint32_t ID3DXRenderToSurface::Release() {
  const uint32_t left = --references_;
  if (left == 0) delete this;
  return left;
}

HRESULT ID3DXRenderToSurface::GetDesc(D3DXRTS_DESC* desc) const {
  if (!desc) return D3DERR_INVALIDCALL;
  *desc = desc_;
  return D3D_OK;
}

HRESULT ID3DXRenderToSurface::BeginScene(IDirect3DSurface9* surface, const D3DVIEWPORT9* viewport) {
  if (!surface || savedTarget_) return D3DERR_INVALIDCALL;
  HRESULT result = device_->GetRenderTarget(0, savedTarget_.Receive());
  if (FAILED(result)) return result;
  device_->GetViewport(&savedViewport_);
  result = device_->SetRenderTarget(0, surface);
  // Direct3D 9 resets the viewport when target 0 changes, so the caller's viewport has to be set
  // after the target.
  if (SUCCEEDED(result) && viewport) result = device_->SetViewport(viewport);
  // A scene the caller already opened is left alone, and begunDeviceScene_ stays false so that
  // EndScene does not close it.
  if (SUCCEEDED(result) && !device_->IsInScene()) {
    result = device_->BeginScene();
    begunDeviceScene_ = SUCCEEDED(result);
  }
  // Undoes a partial start; clearing the saved target lets a later BeginScene through.
  if (FAILED(result)) {
    device_->SetRenderTarget(0, savedTarget_.Get());
    device_->SetViewport(&savedViewport_);
    savedTarget_.Reset();
  }
  return result;
}

HRESULT ID3DXRenderToSurface::EndScene(uint32_t) {
  if (!savedTarget_) return D3DERR_INVALIDCALL;
  if (begunDeviceScene_) device_->EndScene();
  begunDeviceScene_ = false;
  device_->SetRenderTarget(0, savedTarget_.Get());
  device_->SetViewport(&savedViewport_);
  savedTarget_.Reset();
  return D3D_OK;
}
