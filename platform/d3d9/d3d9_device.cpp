/*
 * Runs a Direct3D 9 device on an OpenGL 2.1 context made by SDL. Create and Reset both go through
 * ApplyPresentParams, which sets up the back buffer and puts the states back to their defaults. In
 * a window, drawing goes straight to the window's framebuffer; in full screen it goes to an
 * off-screen framebuffer that Present scales onto the window. The scene calls, Clear, Present and
 * Reset first ask D3DTakeFault and return its failure before changing anything. GL work needs the
 * device's context to be current, which MakeCurrent sees to.
 */
#include "platform/d3d9/d3d9_device.h"

// Must stand before the GL headers, which declare the prototypes of the newer functions only when
// it is defined.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <string>

#include "platform/d3d9/d3d9_fault.h"
#include "platform/d3d9/d3d9_gl_check.h"
#include "platform/d3d9/d3d9_gl_result.h"
#include "platform/d3d9/d3d9_log.h"
#include "platform/d3d9/d3d9_object.h"

namespace {

using GlxQueryRenderer = int (*)(int attribute, unsigned* value);
// This query answers in megabytes and the one below in kilobytes; GetAvailableTextureMem brings
// both to bytes.
constexpr int kGlxRendererVideoMemory = 0x8187;
constexpr GLenum kNvxAvailableVideoMemory = 0x9049;

void IdentityRamp(D3DGAMMARAMP* ramp) {
  for (int i = 0; i < 256; ++i) {
    // The factor 257 spreads 8 bits over the full 16: 0 stays 0, 128 becomes 32896 and 255 becomes
    // 65535.
    ramp->red[i] = ramp->green[i] = ramp->blue[i] = static_cast<uint16_t>(i * 257);
  }
}

}  // namespace

HRESULT IDirect3DDevice9::Create(IDirect3D9* owner, HWND window, uint32_t behaviourFlags,
                                 D3DPRESENT_PARAMETERS* params, IDirect3DDevice9** device) {
  // SDL uses the version attributes when it creates the context, so they are set before that.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GLContext context = SDL_GL_CreateContext(window->GetSdlWindow());
  if (!context) return D3DERR_NOTAVAILABLE;
  D3DBeginGlGeneration();
  // Held in a reference of its own until everything has worked, so the caller's pointer is written
  // only on success.
  D3DRef<IDirect3DDevice9> created(D3DRef<IDirect3DDevice9>::kAdopt,
                                   new IDirect3DDevice9(owner, window, context, behaviourFlags));
  GLint maxTexture = 0;
  D3D_GL(glGetIntegerv, GL_MAX_TEXTURE_SIZE, &maxTexture);
  // Must be known before ApplyPresentParams, which compares the back buffer with it and skips that
  // test while it is 0.
  created->maxTextureSize_ = static_cast<uint32_t>(maxTexture);
  const HRESULT applied = created->ApplyPresentParams(*params);
  if (FAILED(applied)) return applied;
  *device = created.Detach();
  return D3D_OK;
}

IDirect3DDevice9::IDirect3DDevice9(IDirect3D9* owner, HWND window, SDL_GLContext context,
                                   uint32_t behaviourFlags)
    : owner_(D3DRef<IDirect3D9>::kRetain, owner),
      window_(window),
      context_(context),
      behaviourFlags_(behaviourFlags),
      renderThread_(std::this_thread::get_id()) {
  IdentityRamp(&gamma_);
}

IDirect3DDevice9::~IDirect3DDevice9() {
  // GL names can only be deleted in the context that holds them, so it is made current first, and
  // detached and deleted last.
  MakeCurrent();
  ReleaseBindings();
  DeleteBackBufferTarget();
  SDL_GL_MakeCurrent(window_->GetSdlWindow(), nullptr);
  SDL_GL_DeleteContext(context_);
}

uint32_t IDirect3DDevice9::AddRef() { return ++references_; }

uint32_t IDirect3DDevice9::Release() {
  const uint32_t left = --references_;
  if (left == 0) delete this;
  return left;
}

HRESULT IDirect3DDevice9::CheckResourceThread() const {
  // The whole "or" is the condition: the render thread always passes, other threads only if the
  // device was created as multithreaded.
  return OnRenderThread() || (behaviourFlags_ & D3DCREATE_MULTITHREADED) ? D3D_OK : D3DERR_INVALIDCALL;
}

void IDirect3DDevice9::MakeCurrent() const {
  if (SDL_GL_GetCurrentContext() == context_) return;
  // Every GL call after a failure here would go to another context or none.
  const bool refused = FAILED(D3DTakeGlFault("SDL_GL_MakeCurrent"));
  // After a refusal SDL is not asked at all. A failure is reported but not returned, so callers
  // carry on.
  if (refused || SDL_GL_MakeCurrent(window_->GetSdlWindow(), context_) != 0) {
    D3DReportError(std::string("SDL_GL_MakeCurrent failed: ") +
                   (refused ? "the driver refused" : SDL_GetError()));
  }
}

void IDirect3DDevice9::DeleteBackBufferTarget() {
  if (framebuffer_) D3D_GL(glDeleteFramebuffers, 1, &framebuffer_);
  if (colourBuffer_) D3D_GL(glDeleteRenderbuffers, 1, &colourBuffer_);
  if (depthStencilBuffer_) D3D_GL(glDeleteRenderbuffers, 1, &depthStencilBuffer_);
  // Zeroed names make a second call harmless, and a framebuffer_ of 0 is also GL's name for the
  // window's own framebuffer, which BindTarget and Present depend on.
  framebuffer_ = colourBuffer_ = depthStencilBuffer_ = 0;
}

HRESULT IDirect3DDevice9::ApplyPresentParams(const D3DPRESENT_PARAMETERS& params) {
  if (params.BackBufferWidth == 0 || params.BackBufferHeight == 0) return D3DERR_INVALIDCALL;
  // A back buffer beyond the largest target the driver serves fails its allocation, and a
  // driver that ran out of memory for it may not survive its next frame: refused beforehand.
  if (maxTextureSize_ > 0 && (params.BackBufferWidth > maxTextureSize_ || params.BackBufferHeight > maxTextureSize_)) {
    // Returned before anything is touched, so the present target and parameters stay in use.
    return D3DERR_OUTOFVIDEOMEMORY;
  }
  MakeCurrent();
  // The old target goes in either mode; in a window framebuffer_ then stays 0 and drawing reaches
  // the window directly.
  DeleteBackBufferTarget();
  // The monitor's mode is never changed: full screen covers the desktop and draws off screen.
  window_->SetDesktopFullscreen(!params.Windowed);
  if (!params.Windowed) {
    const HRESULT made = MakeBackBufferTarget(params);
    if (FAILED(made)) return made;
  }
  // Every interval other than immediate waits for one refresh, including those that ask for more.
  SDL_GL_SetSwapInterval(params.PresentationInterval == D3DPRESENT_INTERVAL_IMMEDIATE ? 0 : 1);
  params_ = params;
  viewport_ = D3DVIEWPORT9{0, 0, params.BackBufferWidth, params.BackBufferHeight, 0.0f, 1.0f};
  // A reset in the middle of a scene ends it, so the next call may be BeginScene.
  inScene_ = false;
  // A reset puts every state back to its default, as the interface does.
  ResetStates();
  return D3D_OK;
}

HRESULT IDirect3DDevice9::MakeBackBufferTarget(const D3DPRESENT_PARAMETERS& params) {
  // Clears what earlier calls left, so the result taken at the end speaks of this target alone.
  D3DClearGlErrors();
  const GLsizei width = static_cast<GLsizei>(params.BackBufferWidth);
  const GLsizei height = static_cast<GLsizei>(params.BackBufferHeight);
  D3D_GL(glGenRenderbuffers, 1, &colourBuffer_);
  D3D_GL(glBindRenderbuffer, GL_RENDERBUFFER, colourBuffer_);
  // Any back buffer format that is not 16 bits wide gets 8 bits a channel with alpha.
  const GLenum format = D3DFormatBits(params.BackBufferFormat) == 16 ? GL_RGB565 : GL_RGBA8;
  D3D_GL(glRenderbufferStorage, GL_RENDERBUFFER, format, width, height);
  D3D_GL(glGenFramebuffers, 1, &framebuffer_);
  D3D_GL(glBindFramebuffer, GL_FRAMEBUFFER, framebuffer_);
  D3D_GL(glFramebufferRenderbuffer, GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
         colourBuffer_);
  // A stencil like the window's own, so that stencil drawing works in both modes.
  D3D_GL(glGenRenderbuffers, 1, &depthStencilBuffer_);
  D3D_GL(glBindRenderbuffer, GL_RENDERBUFFER, depthStencilBuffer_);
  D3D_GL(glRenderbufferStorage, GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  D3D_GL(glFramebufferRenderbuffer, GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
         depthStencilBuffer_);
  // Taken while the framebuffer is still bound, since GL's completeness check looks at the bound
  // one.
  const HRESULT made = D3DGlFramebufferResult();
  D3D_GL(glBindFramebuffer, GL_FRAMEBUFFER, 0);
  if (FAILED(made)) DeleteBackBufferTarget();
  return made;
}

void IDirect3DDevice9::BindTarget() const {
  MakeCurrent();
  // If the texture cannot be bound as a target, drawing falls back to the back buffer rather than
  // staying on whatever was bound before.
  if (!renderTarget_ || FAILED(renderTarget_->Texture()->BindFramebufferGl())) {
    D3D_GL(glBindFramebuffer, GL_FRAMEBUFFER, framebuffer_);
  }
}

uint32_t IDirect3DDevice9::TargetHeight() const {
  return renderTarget_ ? renderTarget_->PixelLevel()->height : params_.BackBufferHeight;
}

void IDirect3DDevice9::ApplyGlViewport() const {
  // Direct3D measures Y from the top and GL from the bottom: in a target 600 high, Y 100 with
  // height 200 gives 600 - 300 = 300. A texture target takes Y unchanged.
  const GLint y = TargetIsTexture() ? static_cast<GLint>(viewport_.Y)
                                    : static_cast<GLint>(TargetHeight()) -
                                          static_cast<GLint>(viewport_.Y + viewport_.Height);
  D3D_GL(glViewport, static_cast<GLint>(viewport_.X), y, static_cast<GLsizei>(viewport_.Width),
         static_cast<GLsizei>(viewport_.Height));
  // The scissor box follows the viewport but has an effect only while the scissor test is on, as
  // during Clear.
  D3D_GL(glScissor, static_cast<GLint>(viewport_.X), y, static_cast<GLsizei>(viewport_.Width),
         static_cast<GLsizei>(viewport_.Height));
}

HRESULT IDirect3DDevice9::TestCooperativeLevel() { return D3DTakeFault(D3DCall::kTestCooperativeLevel); }

HRESULT IDirect3DDevice9::Reset(D3DPRESENT_PARAMETERS* params) {
  const HRESULT fault = D3DTakeFault(D3DCall::kReset);
  if (FAILED(fault)) return fault;
  return params ? ApplyPresentParams(*params) : D3DERR_INVALIDCALL;
}

HRESULT IDirect3DDevice9::BeginScene() {
  const HRESULT fault = D3DTakeFault(D3DCall::kBeginScene);
  if (FAILED(fault)) return fault;
  if (inScene_) return D3DERR_INVALIDCALL;
  BindTarget();
  // Comes after BindTarget, which has made the context current for the deletions.
  D3DDeleteReleasedGlTextures();
  inScene_ = true;
  return D3D_OK;
}

HRESULT IDirect3DDevice9::EndScene() {
  const HRESULT fault = D3DTakeFault(D3DCall::kEndScene);
  if (FAILED(fault)) return fault;
  if (!inScene_) return D3DERR_INVALIDCALL;
  // Sends the queued commands on their way without waiting for them to finish.
  D3D_GL(glFlush);
  inScene_ = false;
  return D3D_OK;
}

HRESULT IDirect3DDevice9::Present(const void*, const void*, HWND, const void*) {
  const HRESULT fault = D3DTakeFault(D3DCall::kPresent);
  if (FAILED(fault)) return fault;
  // Presenting is allowed only between scenes, so EndScene has to come first.
  if (inScene_) return D3DERR_INVALIDCALL;
  if (backBufferDiscard_) return D3D_OK;
  MakeCurrent();
  // Nonzero only in full screen; in a window the frame is already in the window's back buffer and
  // just needs the swap.
  if (framebuffer_) {
    int windowWidth = 0, windowHeight = 0;
    SDL_GL_GetDrawableSize(window_->GetSdlWindow(), &windowWidth, &windowHeight);
    const int width = static_cast<int>(params_.BackBufferWidth);
    const int height = static_cast<int>(params_.BackBufferHeight);
    // The back buffer's aspect kept, centred; black around it.
    const Win32FitRect out = Win32FitAspect(windowWidth, windowHeight, width, height);
    D3D_GL(glBindFramebuffer, GL_DRAW_FRAMEBUFFER, 0);
    // The scissor test would cut both the clear and the blit, and a closed colour mask would keep
    // the clear from blackening the borders.
    D3D_GL(glDisable, GL_SCISSOR_TEST);
    D3D_GL(glColorMask, GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    D3D_GL(glClearColor, 0.0f, 0.0f, 0.0f, 1.0f);
    D3D_GL(glClear, GL_COLOR_BUFFER_BIT);
    // Only the read side is bound to the back buffer; the draw side stays on the window, so the
    // blit copies from one to the other.
    D3D_GL(glBindFramebuffer, GL_READ_FRAMEBUFFER, framebuffer_);
    D3D_GL(glBlitFramebuffer, 0, 0, width, height, out.x, out.y, out.x + out.width,
           out.y + out.height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    D3D_GL(glBindFramebuffer, GL_FRAMEBUFFER, 0);
  }
  // A swap has no answer of its own: GL's error flags tell whether it went wrong. Errors the
  // frame left are told apart from it first.
  D3DReportEarlierGlErrors();
  SDL_GL_SwapWindow(window_->GetSdlWindow());
  D3DCheckGlCall("SDL_GL_SwapWindow");
  return D3D_OK;
}

HRESULT IDirect3DDevice9::Clear(uint32_t rectCount, const void* rects, uint32_t flags,
                                D3DCOLOR colour, float, uint32_t stencil) {
  const HRESULT fault = D3DTakeFault(D3DCall::kClear);
  if (FAILED(fault)) return fault;
  // Count and pointer must agree: either both are given or neither is.
  if ((rectCount != 0) != (rects != nullptr)) return D3DERR_INVALIDCALL;
  if (DropsDrawing()) return D3D_OK;
  BindTarget();
  GLbitfield mask = 0;
  if (flags & D3DCLEAR_TARGET) {
    // The colour is packed as alpha, red, green, blue from the top byte down: 0xFF8000FF gives red
    // 0.502, green 0, blue 1 and alpha 1.
    D3D_GL(glClearColor, ((colour >> 16) & 0xFF) / 255.0f, ((colour >> 8) & 0xFF) / 255.0f,
           (colour & 0xFF) / 255.0f, (colour >> 24) / 255.0f);
    mask |= GL_COLOR_BUFFER_BIT;
  }
  if (flags & D3DCLEAR_STENCIL) {
    D3D_GL(glClearStencil, static_cast<GLint>(stencil));
    mask |= GL_STENCIL_BUFFER_BIT;
  }
  // A clear covers the viewport, as Direct3D's does.
  D3D_GL(glEnable, GL_SCISSOR_TEST);
  // glClear ignores the GL viewport and heeds the scissor box, which this call sets to the same
  // rectangle. The test goes off again afterwards so that later drawing is not cut.
  ApplyGlViewport();
  D3D_GL(glClear, mask);
  D3D_GL(glDisable, GL_SCISSOR_TEST);
  return D3D_OK;
}

void IDirect3DDevice9::SetGammaRamp(uint32_t, uint32_t, const D3DGAMMARAMP* ramp) {
  if (!ramp) return;
  // Stored in a window too, so GetGammaRamp returns what was last set even when the display was
  // left alone.
  gamma_ = *ramp;
  // Only a full-screen window may change the display's ramp; SDL puts the old one back when the
  // window goes.
  if (!params_.Windowed) {
    SDL_SetWindowGammaRamp(window_->GetSdlWindow(), gamma_.red, gamma_.green, gamma_.blue);
  }
}

void IDirect3DDevice9::GetGammaRamp(uint32_t, D3DGAMMARAMP* ramp) const {
  if (ramp) *ramp = gamma_;
}

uint32_t IDirect3DDevice9::GetAvailableTextureMem() const {
  MakeCurrent();
  uint64_t bytes = 0;
  auto query = reinterpret_cast<GlxQueryRenderer>(
      SDL_GL_GetProcAddress("glXQueryCurrentRendererIntegerMESA"));
  unsigned megabytes = 0;
  // The NVX extension is asked first and the Mesa query only without it; when neither answers, the
  // result is 0.
  if (SDL_GL_ExtensionSupported("GL_NVX_gpu_memory_info")) {
    GLint kilobytes = 0;
    D3D_GL(glGetIntegerv, kNvxAvailableVideoMemory, &kilobytes);
    // Widened before multiplying: 8388608 kilobytes are 8589934592 bytes, more than 32 bits hold.
    bytes = static_cast<uint64_t>(kilobytes) * 1024;
  } else if (query && query(kGlxRendererVideoMemory, &megabytes)) {
    bytes = static_cast<uint64_t>(megabytes) << 20;
  }
  // The interface returns 32 bits, so 4 GiB or more is reported as 4294967295 instead of wrapping
  // to a small number.
  return static_cast<uint32_t>(std::min<uint64_t>(bytes, 0xFFFFFFFFu));
}
