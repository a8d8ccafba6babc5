#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "platform/d3d9/d3d9_types.h"

class IDirect3DDevice9;

// The Direct3D 9 object: the one adapter (the GL renderer of the display), its display modes and
// capabilities, and device creation. Made by Direct3DCreate9, freed by Release.
class IDirect3D9 {
 public:
  uint32_t AddRef();
  uint32_t Release();

  uint32_t GetAdapterCount() const;
  HRESULT GetAdapterIdentifier(uint32_t adapter, uint32_t flags, D3DADAPTER_IDENTIFIER9* identifier) const;
  uint32_t GetAdapterModeCount(uint32_t adapter, D3DFORMAT format) const;
  HRESULT EnumAdapterModes(uint32_t adapter, D3DFORMAT format, uint32_t mode, D3DDISPLAYMODE* out) const;
  HRESULT GetAdapterDisplayMode(uint32_t adapter, D3DDISPLAYMODE* out) const;
  HRESULT CheckDeviceType(uint32_t adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                          D3DFORMAT backBufferFormat, bool windowed) const;
  HRESULT CheckDeviceFormat(uint32_t adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                            uint32_t usage, D3DRESOURCETYPE resourceType, D3DFORMAT format) const;
  HRESULT GetDeviceCaps(uint32_t adapter, D3DDEVTYPE type, D3DCAPS9* caps) const;
  HRESULT CreateDevice(uint32_t adapter, D3DDEVTYPE type, HWND focusWindow, uint32_t behaviourFlags,
                       D3DPRESENT_PARAMETERS* params, IDirect3DDevice9** device);

 private:
  friend IDirect3D9* Direct3DCreate9(uint32_t sdkVersion);
  IDirect3D9() = default;
  ~IDirect3D9() = default;
  bool ProbeAdapter();
  bool IsAdapter(uint32_t adapter) const { return adapter < GetAdapterCount(); }

  std::atomic<uint32_t> references_{1};
  std::string renderer_;
  std::string vendor_;
  std::string version_;
  uint32_t versionMajor_ = 0;
  uint32_t versionMinor_ = 0;
  uint32_t maxTextureSize_ = 0;
  std::vector<D3DDISPLAYMODE> modes_;
};

// Null when the interface version is not ours or no GL context can be had (no display).
IDirect3D9* Direct3DCreate9(uint32_t sdkVersion);

// The colour depth of a display or back-buffer format: 16 for the 16-bit formats, else 32.
uint32_t D3DFormatBits(D3DFORMAT format);
