#pragma once

#include "platform/d3d9/d3d9_types.h"

// OpenGL never loses its device, so the layer can be told to fail its calls on purpose: tests
// drive every branch of the renderer's lost-device handling with it. A call with a pending fault
// returns the chosen code without doing its work. Any thread may inject, clear and take faults;
// one lock covers the table.
enum class D3DCall {
  kCreate,
  kGetAdapterDisplayMode,
  kGetDeviceCaps,
  kCheckDeviceFormat,
  kCreateDevice,
  kTestCooperativeLevel,
  kReset,
  kBeginScene,
  kEndScene,
  kPresent,
  kClear,
  kCreateTexture,
  kCreateBuffer,
  kGetBackBuffer,
  kSetTextureStageState,
  kSetTransform,
  kDraw,
  // The driver refuses a GL object the layer makes (texture storage, a framebuffer, the
  // full-screen back buffer), as a driver out of memory would.
  kCreateGlObject,
  kCount,
};

// The next `times` calls (every call when times is negative) return the code.
void D3DInjectFault(D3DCall call, HRESULT code, int times = -1);
void D3DClearFaults();
// The pending fault of the call, consumed, or D3D_OK.
HRESULT D3DTakeFault(D3DCall call);
