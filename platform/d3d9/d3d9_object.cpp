/*
 * Presents the GL renderer of the display as the single Direct3D adapter. Direct3DCreate9 makes
 * the object and has ProbeAdapter fill in the names, GL version, texture limit and display modes
 * once; later queries answer from those members, except the desktop mode, which is asked for at
 * each call. Several methods first take an injected fault and return it before looking at their
 * arguments. CreateDevice settles which window to use and leaves the rest to
 * IDirect3DDevice9::Create.
 */
#include "platform/d3d9/d3d9_object.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>

#include <cstdio>
#include <cstring>

#include "platform/d3d9/d3d9_device.h"
#include "platform/d3d9/d3d9_fault.h"
#include "platform/d3d9/d3d9_gl_check.h"
#include "platform/d3d9/d3d9_ref.h"
#include "platform/win32/win32_display.h"

namespace {

// Depths other than 15 and 16, such as 24 and 32, are all presented as X8R8G8B8.
D3DFORMAT FormatOfBits(int bits) {
  switch (bits) {
    case 16: return D3DFMT_R5G6B5;
    case 15: return D3DFMT_X1R5G5B5;
    default: return D3DFMT_X8R8G8B8;
  }
}

D3DDISPLAYMODE ToD3D(const Win32DisplayMode& mode) {
  // A display that does not report its rate is taken to run at the usual 60 Hz.
  const uint32_t rate = mode.refreshRate > 0 ? static_cast<uint32_t>(mode.refreshRate) : 60;
  return D3DDISPLAYMODE{static_cast<uint32_t>(mode.width), static_cast<uint32_t>(mode.height), rate,
                        FormatOfBits(mode.bitsPerPixel)};
}

// Cuts text that is too long and still ends it with a zero. The "%s" keeps a percent sign in a
// driver's name from being read as a format.
void CopyText(char* out, size_t capacity, const std::string& text) {
  std::snprintf(out, capacity, "%s", text.c_str());
}

// Needs a current context. GL may answer null, from which a std::string must not be built, so that
// becomes an empty string.
std::string GlString(GLenum name) {
  const GLubyte* text = glGetString(name);
  D3DAfterGlCall("glGetString");
  return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

// Counts stored bits, so X1R5G5B5 gives 16 although FormatOfBits derives it from a depth of 15.
uint32_t D3DFormatBits(D3DFORMAT format) {
  switch (format) {
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
      return 16;
    default:
      return 32;
  }
}

IDirect3D9* Direct3DCreate9(uint32_t sdkVersion) {
  if (sdkVersion != D3D_SDK_VERSION || FAILED(D3DTakeFault(D3DCall::kCreate))) return nullptr;
  // A new object starts with one reference, which the handle adopts. If the probe fails the
  // handle's destructor releases it, and so deletes the object; on success Detach passes that same
  // reference to the caller.
  D3DRef<IDirect3D9> object(D3DRef<IDirect3D9>::kAdopt, new IDirect3D9());
  if (!object->ProbeAdapter()) return nullptr;
  return object.Detach();
}

// The adapter is whatever renders GL for the display: a throw-away hidden window and context
// tell its name, version and limits.
bool IDirect3D9::ProbeAdapter() {
  Win32Window* window = Win32Window::Create("probe", 16, 16);
  if (!window) return false;
  SDL_GLContext context = SDL_GL_CreateContext(window->GetSdlWindow());
  if (!context) {
    delete window;
    return false;
  }
  renderer_ = GlString(GL_RENDERER);
  vendor_ = GlString(GL_VENDOR);
  version_ = GlString(GL_VERSION);
  unsigned major = 0, minor = 0;
  // "4.6.0" gives 4 and 6. A text that does not start with two numbers leaves both members at 0,
  // and GetDeviceCaps then offers only shader version 1.1.
  if (std::sscanf(version_.c_str(), "%u.%u", &major, &minor) == 2) {
    versionMajor_ = major;
    versionMinor_ = minor;
  }
  // Stays 0 if GL refuses the query.
  GLint maxTexture = 0;
  D3D_GL(glGetIntegerv, GL_MAX_TEXTURE_SIZE, &maxTexture);
  maxTextureSize_ = static_cast<uint32_t>(maxTexture);
  // The context goes before the window it was made for. The GL strings were copied into members,
  // so they outlive both.
  SDL_GL_DeleteContext(context);
  delete window;
  for (const Win32DisplayMode& mode : Win32GetDisplayModes()) modes_.push_back(ToD3D(mode));
  return true;
}

uint32_t IDirect3D9::AddRef() { return ++references_; }

uint32_t IDirect3D9::Release() {
  // The decision rests on the value the atomic decrement returned, so just one caller sees zero.
  // The member must not be read again, as the object may be gone by then.
  const uint32_t left = --references_;
  if (left == 0) delete this;
  return left;
}

uint32_t IDirect3D9::GetAdapterCount() const { return 1; }

HRESULT IDirect3D9::GetAdapterIdentifier(uint32_t adapter, uint32_t,
                                         D3DADAPTER_IDENTIFIER9* identifier) const {
  if (!IsAdapter(adapter) || !identifier) return D3DERR_INVALIDCALL;
  // Fields that are not set below read as zero, and so do the unused ends of the texts.
  std::memset(identifier, 0, sizeof(*identifier));
  CopyText(identifier->Description, sizeof(identifier->Description), renderer_);
  CopyText(identifier->Driver, sizeof(identifier->Driver), vendor_ + " OpenGL " + version_);
  CopyText(identifier->DeviceName, sizeof(identifier->DeviceName), "display0");
  identifier->DriverVersionHighPart = versionMajor_;
  identifier->DriverVersionLowPart = versionMinor_;
  return D3D_OK;
}

uint32_t IDirect3D9::GetAdapterModeCount(uint32_t adapter, D3DFORMAT format) const {
  if (!IsAdapter(adapter)) return 0;
  uint32_t count = 0;
  for (const D3DDISPLAYMODE& mode : modes_) count += mode.Format == format ? 1 : 0;
  return count;
}

HRESULT IDirect3D9::EnumAdapterModes(uint32_t adapter, D3DFORMAT format, uint32_t index,
                                     D3DDISPLAYMODE* out) const {
  if (!IsAdapter(adapter) || !out) return D3DERR_INVALIDCALL;
  for (const D3DDISPLAYMODE& mode : modes_) {
    if (mode.Format != format) continue;
    // The index counts only modes of the requested format. With X8R8G8B8, R5G6B5, X8R8G8B8 and
    // index 1, the first mode lowers it to 0, the second is skipped and the third is returned.
    // GetAdapterModeCount filters alike, so indices below its count succeed.
    if (index-- == 0) {
      *out = mode;
      return D3D_OK;
    }
  }
  return D3DERR_INVALIDCALL;
}

HRESULT IDirect3D9::GetAdapterDisplayMode(uint32_t adapter, D3DDISPLAYMODE* out) const {
  const HRESULT fault = D3DTakeFault(D3DCall::kGetAdapterDisplayMode);
  if (FAILED(fault)) return fault;
  Win32DisplayMode desktop;
  // The arguments are tested before the desktop is asked; a desktop mode that cannot be read gives
  // the same error as a bad argument.
  if (!IsAdapter(adapter) || !out || !Win32GetDesktopMode(&desktop)) return D3DERR_INVALIDCALL;
  *out = ToD3D(desktop);
  return D3D_OK;
}

HRESULT IDirect3D9::CheckDeviceType(uint32_t adapter, D3DDEVTYPE type, D3DFORMAT, D3DFORMAT,
                                    bool) const {
  // The formats and the windowed flag play no part in the answer.
  return IsAdapter(adapter) && type == D3DDEVTYPE_HAL ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT IDirect3D9::CheckDeviceFormat(uint32_t adapter, D3DDEVTYPE type, D3DFORMAT, uint32_t,
                                      D3DRESOURCETYPE, D3DFORMAT format) const {
  const HRESULT fault = D3DTakeFault(D3DCall::kCheckDeviceFormat);
  if (FAILED(fault)) return fault;
  if (!IsAdapter(adapter) || type != D3DDEVTYPE_HAL) return D3DERR_NOTAVAILABLE;
  // A shorter list than D3DIsPixelFormat accepts: the luminance and DXT formats, for example, are
  // answered as not available.
  switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
    case D3DFMT_A4R4G4B4:
    case D3DFMT_A8:
      return D3D_OK;
    default:
      return D3DERR_NOTAVAILABLE;
  }
}

HRESULT IDirect3D9::GetDeviceCaps(uint32_t adapter, D3DDEVTYPE type, D3DCAPS9* caps) const {
  const HRESULT fault = D3DTakeFault(D3DCall::kGetDeviceCaps);
  if (FAILED(fault)) return fault;
  if (!IsAdapter(adapter) || type != D3DDEVTYPE_HAL || !caps) return D3DERR_INVALIDCALL;
  // A capability that is not set below reads as absent.
  std::memset(caps, 0, sizeof(*caps));
  caps->DeviceType = type;
  caps->AdapterOrdinal = adapter;
  // No calibrated gamma: the ramp goes to the display as given.
  caps->Caps2 = D3DCAPS2_FULLSCREENGAMMA | D3DCAPS2_CANMANAGERESOURCE | D3DCAPS2_DYNAMICTEXTURES;
  caps->DevCaps = D3DDEVCAPS_HWTRANSFORMANDLIGHT | D3DDEVCAPS_HWRASTERIZATION;
  caps->TextureCaps = D3DPTEXTURECAPS_ALPHA | D3DPTEXTURECAPS_MIPMAP | D3DPTEXTURECAPS_CUBEMAP;
  caps->TextureAddressCaps = D3DPTADDRESSCAPS_WRAP | D3DPTADDRESSCAPS_CLAMP;
  caps->MaxTextureWidth = maxTextureSize_;
  caps->MaxTextureHeight = maxTextureSize_;
  caps->MaxTextureAspectRatio = maxTextureSize_;
  // GL 2.0 and later give programmable stages at least as able as shader model 2.
  const bool programmable = versionMajor_ >= 2;
  caps->VertexShaderVersion = programmable ? D3DVS_VERSION(2, 0) : D3DVS_VERSION(1, 1);
  caps->PixelShaderVersion = programmable ? D3DPS_VERSION(2, 0) : D3DPS_VERSION(1, 1);
  return D3D_OK;
}

HRESULT IDirect3D9::CreateDevice(uint32_t adapter, D3DDEVTYPE type, HWND focusWindow,
                                 uint32_t behaviourFlags, D3DPRESENT_PARAMETERS* params,
                                 IDirect3DDevice9** device) {
  const HRESULT fault = D3DTakeFault(D3DCall::kCreateDevice);
  if (FAILED(fault)) return fault;
  // Tested apart from the other arguments, so that the caller's pointer can be nulled before any
  // of them is refused.
  if (!device) return D3DERR_INVALIDCALL;
  *device = nullptr;
  if (!IsAdapter(adapter) || type != D3DDEVTYPE_HAL || !params) return D3DERR_INVALIDCALL;
  // The window named in the parameters wins; the focus window serves only when there is none.
  HWND window = params->hDeviceWindow ? params->hDeviceWindow : focusWindow;
  if (!window) return D3DERR_INVALIDCALL;
  return IDirect3DDevice9::Create(this, window, behaviourFlags, params, device);
}
