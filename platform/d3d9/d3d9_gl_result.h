#pragma once

#include "platform/d3d9/d3d9_types.h"

// Where the layer makes GL objects (texture storage, framebuffers, the full-screen back buffer),
// GL's answer becomes the result code the interface defines for a failed creation. Render thread
// only, with the device's context current.

// Forgets earlier GL errors, so that a creation is not blamed for a draw before it.
void D3DClearGlErrors();
// The outcome of the GL calls since D3DClearGlErrors: D3DERR_OUTOFVIDEOMEMORY when GL ran out of
// memory, D3DERR_INVALIDCALL for any other error, else D3D_OK. A fault injected on
// D3DCall::kCreateGlObject stands for the driver's refusal.
HRESULT D3DGlCreationResult();
// The same, and D3DERR_INVALIDCALL when the bound framebuffer is not complete.
HRESULT D3DGlFramebufferResult();
