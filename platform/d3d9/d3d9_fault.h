#pragma once

#include <string>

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
  // A checked GL call meets an error: injected by name with D3DInjectGlFault.
  kGlCall,
  kCount,
};

// The next `times` calls (every call when times is negative) return the code.
void D3DInjectFault(D3DCall call, HRESULT code, int times = -1);
void D3DClearFaults();
// The pending fault of the call, consumed, or D3D_OK.
HRESULT D3DTakeFault(D3DCall call);

// The next `times` checks of the named call (a GL function, "SDL_GL_SwapWindow" or
// "SDL_GL_MakeCurrent") meet a failure, as a driver's refusal would (d3d9_gl_check.h):
// D3DERR_OUTOFVIDEOMEMORY stands for GL_OUT_OF_MEMORY, any other code for
// GL_INVALID_OPERATION. Replaces any GL-call fault pending.
void D3DInjectGlFault(const std::string& call, HRESULT code, int times = -1);
// The pending fault of the named call's check, consumed, or D3D_OK.
HRESULT D3DTakeGlFault(const char* call);
