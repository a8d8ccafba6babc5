/*
 * Turns the errors GL has collected into result codes around the making of an object: clear first,
 * make the GL calls, then ask for the result.
 */
#include "platform/d3d9/d3d9_gl_result.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include "platform/d3d9/d3d9_fault.h"
#include "platform/d3d9/d3d9_gl_check.h"

void D3DClearGlErrors() { D3DTakeGlErrors(); }

HRESULT D3DGlCreationResult() {
  // Taking the errors also forgets them, so a second call answers only for what came after.
  const GLenum error = D3DTakeGlErrors();
  const HRESULT result = error == GL_NO_ERROR        ? D3D_OK
                         : error == GL_OUT_OF_MEMORY ? D3DERR_OUTOFVIDEOMEMORY
                                                     : D3DERR_INVALIDCALL;
  const HRESULT fault = D3DTakeFault(D3DCall::kCreateGlObject);
  return FAILED(fault) ? fault : result;
}

HRESULT D3DGlFramebufferResult() {
  const HRESULT made = D3DGlCreationResult();
  // Returned first, so that running out of memory is not reported as an incomplete framebuffer.
  if (FAILED(made)) return made;
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  D3DAfterGlCall("glCheckFramebufferStatus");
  return status == GL_FRAMEBUFFER_COMPLETE ? D3D_OK : D3DERR_INVALIDCALL;
}
