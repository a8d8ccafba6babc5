// libFuzzer target: any bytes as an image file (PNG, JPEG, TGA, BMP or DDS): its information
// read, then made into a texture at its own size and at another, and into a cube texture.
// Needs a display for the device: run it under xvfb-run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/d3d9/d3d9_device.h"
#include "platform/d3d9/d3d9_object.h"
#include "platform/d3dx9/d3dx9.h"
#include "platform/win32/win32_window.h"

namespace {

IDirect3DDevice9* g_device = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!Win32Window::InitVideo()) std::abort();
  IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
  Win32Window* window = Win32Window::Create("image_fuzz", 64, 32);
  D3DPRESENT_PARAMETERS params;
  std::memset(&params, 0, sizeof(params));
  params.BackBufferWidth = 64;
  params.BackBufferHeight = 32;
  params.BackBufferFormat = D3DFMT_X8R8G8B8;
  params.Windowed = true;
  params.hDeviceWindow = window;
  if (!d3d || !window || d3d->CreateDevice(0, D3DDEVTYPE_HAL, window, 0, &params, &g_device) != D3D_OK) {
    std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (size == 0 || size > UINT32_MAX) return 0;
  const auto length = static_cast<uint32_t>(size);
  D3DXIMAGE_INFO info;
  D3DXGetImageInfoFromFileInMemory(bytes, length, &info);
  for (uint32_t side : {static_cast<uint32_t>(D3DX_DEFAULT), 16u}) {
    IDirect3DTexture9* texture = nullptr;
    D3DXCreateTextureFromFileInMemoryEx(g_device, bytes, length, side, side, D3DX_DEFAULT, 0,
                                        D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_FILTER_LINEAR,
                                        D3DX_FILTER_BOX, 0xFF000000u, &info, nullptr, &texture);
    if (texture) texture->Release();
  }
  IDirect3DCubeTexture9* cube = nullptr;
  D3DXCreateCubeTextureFromFileInMemory(g_device, bytes, length, &cube);
  if (cube) cube->Release();
  return 0;
}
