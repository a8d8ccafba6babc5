#include "platform/d3d9/d3d9_gl_result.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include "platform/d3d9/d3d9_fault.h"

namespace {

// GL keeps one flag per kind of error; a lost context may answer an error forever, so the
// flags are read a bounded number of times.
constexpr int kMaxErrorReads = 16;

}  // namespace

void D3DClearGlErrors() {
  for (int i = 0; i < kMaxErrorReads && glGetError() != GL_NO_ERROR; ++i) {
  }
}

HRESULT D3DGlCreationResult() {
  HRESULT result = D3D_OK;
  for (int i = 0; i < kMaxErrorReads; ++i) {
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR) break;
    if (error == GL_OUT_OF_MEMORY) {
      result = D3DERR_OUTOFVIDEOMEMORY;
    } else if (result == D3D_OK) {
      result = D3DERR_INVALIDCALL;
    }
  }
  const HRESULT fault = D3DTakeFault(D3DCall::kCreateGlObject);
  return FAILED(fault) ? fault : result;
}

HRESULT D3DGlFramebufferResult() {
  const HRESULT made = D3DGlCreationResult();
  if (FAILED(made)) return made;
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE ? D3D_OK : D3DERR_INVALIDCALL;
}
