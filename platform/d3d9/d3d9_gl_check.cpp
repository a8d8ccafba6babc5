#include "platform/d3d9/d3d9_gl_check.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/d3d9/d3d9_fault.h"
#include "platform/d3d9/d3d9_log.h"

std::atomic<bool> g_d3dGlCheck{[] {
  const char* value = std::getenv("RVL_GL_CHECK");
  return value && std::strcmp(value, "1") == 0;
}()};

namespace {

// GL keeps one flag per kind of error; a lost context may answer an error forever, so the
// flags are read a bounded number of times.
constexpr int kMaxErrorReads = 16;

// The errors the checks read since the last D3DTakeGlErrors, summarised as it answers.
GLenum g_heldError = GL_NO_ERROR;

// Out of memory outweighs any other error; otherwise the first one met stays.
void Hold(GLenum error) {
  if (g_heldError == GL_NO_ERROR || error == GL_OUT_OF_MEMORY) g_heldError = error;
}

const char* ErrorName(GLenum error) {
  switch (error) {
    case GL_INVALID_ENUM: return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE: return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION: return "GL_INVALID_OPERATION";
    case GL_STACK_OVERFLOW: return "GL_STACK_OVERFLOW";
    case GL_STACK_UNDERFLOW: return "GL_STACK_UNDERFLOW";
    case GL_OUT_OF_MEMORY: return "GL_OUT_OF_MEMORY";
    case 0x0506: return "GL_INVALID_FRAMEBUFFER_OPERATION";
    default: return "unknown";
  }
}

GLenum InjectedError(const char* call) {
  const HRESULT fault = D3DTakeGlFault(call);
  if (SUCCEEDED(fault)) return GL_NO_ERROR;
  return fault == D3DERR_OUTOFVIDEOMEMORY ? GL_OUT_OF_MEMORY : GL_INVALID_OPERATION;
}

void Report(GLenum error, const char* call) {
  char code[16];
  std::snprintf(code, sizeof(code), "0x%04X", static_cast<unsigned>(error));
  D3DReportError(std::string("GL error ") + ErrorName(error) + " (" + code + ") after " + call);
  Hold(error);
}

}  // namespace

void D3DSetGlCheck(bool on) { g_d3dGlCheck.store(on); }

bool D3DGlCheckIsOn() { return g_d3dGlCheck.load(); }

bool D3DCheckGlCall(const char* call) {
  bool clean = true;
  for (int i = 0; i < kMaxErrorReads; ++i) {
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR) break;
    Report(error, call);
    clean = false;
  }
  if (const GLenum injected = InjectedError(call)) {
    Report(injected, call);
    clean = false;
  }
  return clean;
}

void D3DReportEarlierGlErrors() {
  D3DCheckGlCall("an earlier GL call (RVL_GL_CHECK=1 names it)");
}

unsigned D3DTakeGlErrors() {
  for (int i = 0; i < kMaxErrorReads; ++i) {
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR) break;
    Hold(error);
  }
  const GLenum taken = g_heldError;
  g_heldError = GL_NO_ERROR;
  return taken;
}
