/*
 * Runs the Direct3D 9 device through its life: mode choice, window setup, creation, frames, loss,
 * reset and release. Init makes the Direct3D object and surveys the adapters; InitWindow then
 * creates the device, resets it once and tries a first scene. Each frame goes through BeginScene,
 * EndScene and Present, which record failures in lost_ and lostNotResettable_. ResetDevice reads
 * those flags to decide whether to wait, reset or rebuild the device, and after repeated failed
 * resets resetIssues_ makes it rebuild.
 */
#include "graphics/dx9/dx9_graphics.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>
#include <utility>

#include "core/log.h"
#include "graphics/dx9/dx9_buffers.h"
#include "graphics/dx9/dx9_image_cache.h"
#include "graphics/dx9/dx9_surface.h"
#include "graphics/image_cache.h"
#include "graphics/render_host.h"
#include "graphics/resman.h"
#include "graphics/screen.h"
#include "graphics/theora_stream.h"
#include "platform/d3d9/d3d9_device.h"
#include "platform/d3d9/d3d9_log.h"
#include "platform/d3d9/d3d9_object.h"
#include "platform/win32/win32_display.h"

namespace {

// The application's window, or null while no application is installed.
RenderWindow* Handler() { return RenderHost::CurrentWindow(); }

// Sets a flag for the life of a scope and puts its earlier value back on every return.
class FlagScope {
 public:
  // The flag is held by reference and must outlive the scope. Because the earlier value is saved,
  // nested scopes on one flag unwind correctly.
  FlagScope(bool& flag, bool value) : flag_(flag), saved_(flag) { flag_ = value; }
  ~FlagScope() { flag_ = saved_; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
  bool saved_;
};

// Gives an empty string for formats outside the list, such as D3DFMT_R8G8B8, so their mode lines
// end in "()".
const char* FormatName(D3DFORMAT format) {
  switch (format) {
    case D3DFMT_A8R8G8B8: return "D3DFMT_A8R8G8B8";
    case D3DFMT_X8R8G8B8: return "D3DFMT_X8R8G8B8";
    case D3DFMT_R5G6B5: return "D3DFMT_R5G6B5";
    case D3DFMT_X1R5G5B5: return "D3DFMT_X1R5G5B5";
    case D3DFMT_A1R5G5B5: return "D3DFMT_A1R5G5B5";
    default: return "";
  }
}

// The device layer's failures and the image helpers' reasons for refusing a file; the helpers
// run on the loading thread too, where the log has its lock.
void LogDeviceLayerError(const char* line) { LOG_ERROR(line); }

void LogCreateFailure(HRESULT result) {
  LOG_FATAL("Unable to create 3D Device");
  LOG_FATAL("Are you trying to create an unsupported mode ?");
  LOG_FATAL("DX Error: " << GetDxErrorText(result));
}

}  // namespace

// Idle expiry and the memory threshold are off; a larger free cache may serve a request.
Dx9Graphics::Dx9Graphics() { imageCachePool_ = std::make_unique<DX9CachePool>(-1.0f, 0, true, false); }

// The caches' render targets go while their device still exists.
Dx9Graphics::~Dx9Graphics() {
  if (imageCachePool_) imageCachePool_->DeleteAll();
  ReleaseAll();
}

void Dx9Graphics::CreateRenderer() {
  // Does nothing when any renderer is already installed. The new object is handed to SetInstance,
  // and nothing here deletes it.
  if (Instance()) return;
  Dx9Graphics* graphics = new Dx9Graphics();
  SetInstance(graphics);
  graphics->RegisterSurfaceFormats();
}

// The loss paths pause so that a lost device does not spin the main loop.
void Dx9Graphics::Pause() const {
  if (lossPauseMilliseconds_ > 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(lossPauseMilliseconds_));
  }
}

bool Dx9Graphics::Init() {
  LOG_INIT("Initializing D3D9");
  // Direct3DCreate9 returns an object that already carries a reference; kAdopt takes that over, so
  // no extra one is added that would keep the object alive.
  d3d_ = D3DRef<IDirect3D9>(D3DRef<IDirect3D9>::kAdopt, Direct3DCreate9(D3D_SDK_VERSION));
  if (!d3d_) {
    LOG_FATAL("Unable to co-initialise D3D9.. ");
    LOG_FATAL("Unable to start DX9.. .is it installed ?");
    return false;
  }
  LOG_INIT("D3D9 COM Object created");
  // Set before the survey, so that failures inside the device layer during the survey reach the
  // log too.
  D3DSetErrorLog(&LogDeviceLayerError);
  SurveyAdapters();
  LOG_INIT("D3D9 Initialized successfully");
  return true;
}

void Dx9Graphics::RegisterSurfaceFormats() {
  // Called from both CreateRenderer and InitWindow; the flag makes every call after the first do
  // nothing.
  if (formatsRegistered_) return;
  formatsRegistered_ = true;
  res::ResMan& manager = res::ResMan::Instance();
  for (const char* extension : {"jpg", "tga", "bmp", "dds", "png"}) {
    manager.RegisterExtension(&DX9Surface::CreateInstance, extension);
  }
  LOG_INIT("File formats registered for surface");
}

// Adds the modes of one format to displayModes_ and feeds the native size and the resolution
// records. The result is the number of modes the adapter reports, including those that the
// minimums rejected.
int Dx9Graphics::EnumerateModes(D3DFORMAT format, uint32_t minWidth, uint32_t minHeight,
                                uint32_t minRate, bool startOver) {
  RenderWindow* handler = Handler();
  const uint32_t lw = handler ? handler->GetWindowWidth() : 0;
  const uint32_t lh = handler ? handler->GetWindowHeight() : 0;
  const uint32_t dw = handler ? handler->GetDesktopWidth() : 0;
  const uint32_t dh = handler ? handler->GetDesktopHeight() : 0;
  // The window's own size may serve as the native mode only when window and desktop have the same
  // kind of shape and the desktop is at least as large in both directions.
  const bool nativeAllowed =
      handler && handler->IsWindowWide() == handler->IsDesktopWide() && dw >= lw && dh >= lh;
  if (startOver) {
    displayModes_.clear();
    resolution32_.Setup(lw, lh, dw, dh);
    resolution16_.Setup(lw, lh, dw, dh);
  }
  const uint32_t count = d3d_ ? d3d_->GetAdapterModeCount(adapter_, format) : 0;
  for (uint32_t i = 0; i < count; ++i) {
    D3DDISPLAYMODE mode;
    if (FAILED(d3d_->EnumAdapterModes(adapter_, format, i, &mode))) continue;
    if (mode.Height < minHeight || mode.Width < minWidth || mode.RefreshRate < minRate) continue;
    const uint32_t bits = D3DFormatBits(format);
    LOG_INIT(" - [" << mode.Width << " x " << mode.Height << " x " << bits << "] @ "
                    << mode.RefreshRate << "(" << FormatName(format) << ")");
    if (bits == 32) seen32BitMode_ = true;
    if (nativeAllowed && mode.Width == lw && mode.Height == lh) {
      nativeWidth_ = lw;
      nativeHeight_ = lh;
      // The same size can turn up in several formats, so the deepest one found is kept whatever
      // order the formats come in.
      nativeBits_ = std::max(nativeBits_, bits);
    }
    (bits == 32 ? resolution32_ : resolution16_).Consider(mode.Width, mode.Height);
    // Every accepted mode is listed with its format and rate, which BestRefreshRate later
    // searches. Of the two records above, the 16-bit one also takes the 24-bit modes.
    displayModes_.push_back(mode);
  }
  return static_cast<int>(count);
}

// Returns the preferred rate if a matching mode has it, otherwise the highest one. With 60
// preferred, modes at 60 and 75 give 60, and modes at 75 and 85 give 85. No match gives 0, which
// Direct3D takes as the default rate.
uint32_t Dx9Graphics::BestRefreshRate(uint32_t width, uint32_t height, uint32_t bits,
                                      uint32_t preferred) const {
  uint32_t best = 0;
  for (const D3DDISPLAYMODE& mode : displayModes_) {
    if (mode.Width != width || mode.Height != height || D3DFormatBits(mode.Format) != bits) continue;
    if (preferred != 0 && mode.RefreshRate == preferred) return preferred;
    best = std::max(best, mode.RefreshRate);
  }
  return best;
}

// Tries the native mode first, then the resolution record for the current colour depth, then the
// desktop size. Without a native mode, a usable record or a window, width and height keep what the
// caller put in.
void Dx9Graphics::ChooseMode(bool widescreen, int* width, int* height, bool forBackBuffer) {
  RenderWindow* handler = Handler();
  if (widescreen && handler) handler->SetWideModeChosen(true);
  if (nativeWidth_ && nativeHeight_ && nativeBits_) {
    *width = static_cast<int>(nativeWidth_);
    *height = static_cast<int>(nativeHeight_);
  } else {
    const WindowResolution& record = sixteenBitColour_ ? resolution16_ : resolution32_;
    uint32_t chosenWidth = 0, chosenHeight = 0;
    // A record counts only when its shape matches the one asked for; a wide record never answers a
    // 4:3 request.
    if (record.IsWide() == widescreen && record.Choose(&chosenWidth, &chosenHeight)) {
      *width = static_cast<int>(chosenWidth);
      *height = static_cast<int>(chosenHeight);
    } else if (handler) {
      *width = handler->GetDesktopWidth();
      *height = handler->GetDesktopHeight();
    }
  }
  // Applied after the choice, since the stored sizes describe the orientation at startup.
  if (handler && handler->OrientationChanged()) {
    LOG_COMMENT("Orientation changed from original startup orientation");
    std::swap(*width, *height);
  }
  const char* kind = widescreen ? "widescreen" : "4:3";
  const char* target = forBackBuffer ? "backbuffer: " : "display   : ";
  LOG_COMMENT("Selecting " << kind << " res for " << target << *width << " x " << *height);
}

void Dx9Graphics::ChooseWidescreenMode(int* width, int* height, bool forBackBuffer) {
  ChooseMode(true, width, height, forBackBuffer);
}

void Dx9Graphics::Choose4x3Mode(int* width, int* height, bool forBackBuffer) {
  ChooseMode(false, width, height, forBackBuffer);
}

// Fills presentParams_ for the next CreateDevice or Reset. If the adapter's display mode can't be
// read, it returns early and leaves the earlier parameters and windowed_ as they were.
void Dx9Graphics::BuildPresentParams(int width, int height, bool fullScreen) {
  const HRESULT modeResult =
      d3d_ ? d3d_->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &adapterMode_) : D3DERR_INVALIDCALL;
  if (FAILED(modeResult)) {
    LOG_WARNING("Failed to get adapter display mode [" << GetDxErrorText(modeResult) << "]");
    return;
  }
  // Zeroes every field first, so a full-screen refresh rate can't linger into windowed mode, where
  // Direct3D demands 0.
  presentParams_ = D3DPRESENT_PARAMETERS{};
  windowed_ = !fullScreen;
  const char* building = fullScreen ? "Building presentation params for fullscreen window"
                                    : "Building presentation params for windowed mode";
  LOG_COMMENT(building);
  presentParams_.BackBufferWidth = static_cast<uint32_t>(width);
  presentParams_.BackBufferHeight = static_cast<uint32_t>(height);
  presentParams_.BackBufferFormat = sixteenBitColour_ ? D3DFMT_R5G6B5 : D3DFMT_X8R8G8B8;
  presentParams_.BackBufferCount = 1;
  presentParams_.MultiSampleType = D3DMULTISAMPLE_NONE;
  presentParams_.SwapEffect = D3DSWAPEFFECT_DISCARD;
  presentParams_.hDeviceWindow = window_;
  presentParams_.Windowed = !fullScreen;
  presentParams_.EnableAutoDepthStencil = false;
  presentParams_.PresentationInterval =
      waitForVSync_ ? D3DPRESENT_INTERVAL_ONE : D3DPRESENT_INTERVAL_IMMEDIATE;
  // What follows concerns full screen only. d3d_ can't be null from here on, because a null one
  // has already returned as an invalid call.
  if (!fullScreen) return;
  presentParams_.FullScreen_RefreshRateInHz =
      BestRefreshRate(static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                      sixteenBitColour_ ? 16 : 32, 60);
  const D3DFORMAT format = presentParams_.BackBufferFormat;
  // The outcome is only logged; creating or resetting the device gives the real verdict.
  const HRESULT check = d3d_->CheckDeviceFormat(adapter_, D3DDEVTYPE_HAL, format,
                                                D3DUSAGE_RENDERTARGET, D3DRTYPE_SURFACE, format);
  if (FAILED(check)) {
    LOG_FATAL("Error testing device format for fullscreen!");
    LOG_FATAL("DX Error: " << GetDxErrorText(check));
  }
}

void Dx9Graphics::SetupWindow(int width, int height, bool fullScreen, bool) {
  if (fullScreen) {
    SetupFullscreenWindow(width, height);
  } else {
    SetupWindowedWindow(width, height);
  }
}

// Picks a size, switches the display to it and stretches the window over it. The parameters are
// copies, so sizes chosen here do not reach the caller or presentParams_.
void Dx9Graphics::SetupFullscreenWindow(int width, int height) {
  RenderWindow* handler = Handler();
  LOG_COMMENT("Setting up fullscreen parameters");
  // A native mode overrides the requested size altogether.
  if (nativeWidth_ && nativeHeight_ && nativeBits_) {
    width = static_cast<int>(nativeWidth_);
    height = static_cast<int>(nativeHeight_);
    if (handler && handler->OrientationChanged()) {
      LOG_COMMENT("Orientation changed, swapping native resolution");
      std::swap(width, height);
    }
    if (handler && handler->IsDesktopWide()) {
      const bool desktopSize =
          width == handler->GetDesktopWidth() && height == handler->GetDesktopHeight();
      handler->SetWideModeChosen(desktopSize);
      // During startup with the native mode equal to the desktop size, the display and the window
      // are left untouched.
      if (desktopSize && initializing_) return;
    }
    LOG_COMMENT("Detected and using native fullscreen " << width << " x " << height << " res");
  } else if (handler && handler->IsDesktopWide() && !handler->IsWideModeChosen()) {
    ChooseWidescreenMode(&width, &height, false);
  } else if (handler && !handler->IsDesktopWide() && handler->IsWindowWide()) {
    Choose4x3Mode(&width, &height, false);
  } else {
    LOG_COMMENT("No special-case fullscreen logic; using requested " << width << " x " << height
                                                                     << " res directly");
  }
  const int bits = handler ? handler->GetDesktopBpp() : 32;
  // The order of the tests matters: ChangeResolution is called only with a window and a size that
  // isn't zero. When it is skipped or refuses, the window falls back to the current desktop size,
  // or to the size chosen so far if that can't be read either.
  if (width == 0 || height == 0 || !handler || !handler->ChangeResolution(width, height, bits)) {
    Win32DisplayMode desktop;
    if (Win32GetDesktopMode(&desktop)) {
      width = desktop.width;
      height = desktop.height;
    }
    LOG_WARNING("Failed to set up fullscreen parameters... revert to current screen res "
                << width << " x " << height << " !!!");
  }
  // Marks the windowed position as unknown, so the next SetupWindowedWindow centres the window
  // again.
  windowX_ = windowY_ = -1;
  if (!window_) return;
  window_->SetCaption(false);
  window_->SetTopmost(true);
  window_->SetOuterRect(0, 0, width, height);
  window_->Show();
}

void Dx9Graphics::SetupWindowedWindow(int width, int height) {
  RenderWindow* handler = Handler();
  LOG_COMMENT("Setting up windowed parameters");
  if (handler && handler->IsDesktopWide() && !handler->IsWideModeChosen()) {
    LOG_COMMENT("Resolution was changed. Restoring...");
    handler->RestoreResolution();
  }
  if (!window_) return;
  Win32DisplayMode desktop;
  // When the desktop can't be read, the requested size stands in for it, so the centring still has
  // numbers to work with.
  if (!Win32GetDesktopMode(&desktop)) desktop = Win32DisplayMode{width, height, 32, 0};
  window_->SetCaption(true);
  const Win32Window::FrameMetrics frame = window_->GetFrameMetrics();
  // Adds the frame on both sides: a client width of 1024 with frame 4 and border 1 gives 1034. On
  // a desktop 1920 wide the window then starts at (1920 - 1034) / 2 = 443.
  const int outerWidth = width + 2 * (frame.frameWidth + frame.borderWidth);
  const int outerHeight = height + frame.captionHeight + 2 * (frame.frameHeight + frame.borderHeight);
  // Centres only when no position is stored; otherwise the window goes back to where it was last
  // placed.
  if (windowX_ == -1 || windowY_ == -1) {
    windowX_ = (desktop.width - outerWidth) / 2;
    windowY_ = (desktop.height - outerHeight) / 2;
  }
  window_->SetTopmost(false);
  if (!window_->SetOuterRect(windowX_, windowY_, outerWidth, outerHeight)) {
    LOG_ERROR("Unable to setup window position :" << errno);
  }
  int x, y, currentWidth, currentHeight, clientWidth, clientHeight;
  window_->GetOuterRect(&x, &y, &currentWidth, &currentHeight);
  window_->GetClientSize(&clientWidth, &clientHeight);
  // The real client area can differ from the estimate, so the outer size is moved by the
  // difference. If 768 rows were asked for and the client area got 760, the window grows by 8.
  if (!window_->SetOuterRect(x, y, currentWidth + width - clientWidth,
                             currentHeight + height - clientHeight)) {
    LOG_ERROR("Unable to setup tweaked window position :" << errno);
  }
  window_->Show();
}

// Tries hardware, then mixed, then software vertex processing, and records the winner in
// vertexProcessing_ as 0, 2 or 1. It also serves to replace a device, releasing the old one first.
// In windowed mode the window is not touched here; ResetDevice sets it up.
bool Dx9Graphics::CreateDevice(int width, int height, bool fullScreen) {
  if (device_) {
    ReleaseDevice();
    Pause();
  }
  windowed_ = !fullScreen;
  softwareVertexProcessing_ = false;
  inScene_ = false;
  // Must come before the attempts below, which all pass presentParams_.
  BuildPresentParams(width, height, fullScreen);
  if (fullScreen) SetupWindow(width, height, true, true);
  LOG_COMMENT("Creating device");
  if (!d3d_) {
    LogCreateFailure(D3DERR_INVALIDCALL);
    return false;
  }
  const uint32_t threading = multithreadedDevice ? D3DCREATE_MULTITHREADED : 0;
  HRESULT result = D3D_OK;
  if (hardwareTransform_) {
    LOG_COMMENT("Trying to initialize full HWTL card");
    result = d3d_->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window_,
                                threading | D3DCREATE_HARDWARE_VERTEXPROCESSING, &presentParams_, device_.Receive());
    if (SUCCEEDED(result)) {
      vertexProcessing_ = 0;
      LOG_INIT("Initialized Pure D3D HWTL!");
    } else {
      LOG_COMMENT("Trying to initialize mixed-mode HWTL card");
      result = d3d_->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window_,
                                  threading | D3DCREATE_MIXED_VERTEXPROCESSING, &presentParams_, device_.Receive());
      if (SUCCEEDED(result)) {
        vertexProcessing_ = 2;
        LOG_INIT("Initialized Mixed D3D HWTL!");
      } else {
        LogCreateFailure(result);
      }
    }
  }
  // Reached without hardware transform as well as after both hardware attempts failed, so the
  // fatal lines logged above do not yet mean that the call fails.
  if (!device_) {
    LOG_COMMENT("Trying to initialize software T&L card");
    result = d3d_->CreateDevice(static_cast<uint32_t>(adapter_), D3DDEVTYPE_HAL, window_,
                                threading | D3DCREATE_SOFTWARE_VERTEXPROCESSING, &presentParams_, device_.Receive());
    if (FAILED(result)) {
      LogCreateFailure(result);
      return false;
    }
    vertexProcessing_ = 1;
    LOG_INIT("Initialized D3D Software T&L!");
    softwareVertexProcessing_ = true;
  }
  const char* mode = fullScreen ? " fullscreen!" : " windowed!";
  LOG_INIT("Init successful with size " << width << " x " << height << mode);
  // A new device knows nothing of the setting given to the previous one, so it is applied again.
  ApplyScreenOutput(IsScreenShown() ? ScreenOutput::kShown : ScreenOutput::kDiscarded);
  uint32_t megabytes = 0;
  if (GetTextureMemory(&megabytes, true)) {
    LOG_INIT("Available texture memory: " << megabytes << " MB");
    // Zero is not treated as low: 128 sets the flag, while 256 and 0 leave it clear.
    lowTextureMemory_ = megabytes != 0 && megabytes < 256;
    if (lowTextureMemory_) LOG_WARNING("Setting low memory flag!!");
  }
  return true;
}

// Needs the scene opened by BeginScene. It ends that scene on the device directly, so the borders,
// screenshot and frame count of EndScene are left out.
void Dx9Graphics::ClearFirstScene() {
  // Only the colour target is cleared, as the device is made without a depth buffer.
  device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
  device_->EndScene();
  inScene_ = false;
}

// Creates the device, resets it once to apply window and scale, and proves it with an empty scene.
// initializing_ stays true throughout, which makes ResetDevice skip its loss checks and reuse the
// parameters built by CreateDevice.
bool Dx9Graphics::InitWindow(int width, int height, bool fullScreen) {
  FlagScope initializing(initializing_, true);
  inScene_ = false;
  LOG_COMMENT("Starting window initialization for DX9");
  if (!CreateDevice(width, height, fullScreen)) {
    LOG_COMMENT("Failed to initalize device. Bombing out");
    return false;
  }
  lost_ = lostNotResettable_ = resetIssues_ = false;
  ResetDevice(width, height, fullScreen);
  LOG_INIT("Initialized image loading code!");
  RegisterSurfaceFormats();
  if (fullScreen) Pause();
  if (BeginScene()) {
    ClearFirstScene();
  } else {
    BuildPresentParams(width, height, fullScreen);
    bool reset = false;
    // Up to 11 resets, each after a pause, and the loop ends at the first success.
    for (int attempt = 0; attempt < 11 && !reset; ++attempt) {
      Pause();
      LOG_INIT("First BeginScene failed, try Resetting...");
      reset = SUCCEEDED(device_->Reset(&presentParams_));
    }
    if (!reset) {
      LOG_FATAL("Failed to init after resetting device!");
      return false;
    }
    // BeginScene returns at once while lost_ is set, so the failed first try has to be cleared
    // before the second.
    lost_ = lostNotResettable_ = resetIssues_ = false;
    if (BeginScene()) ClearFirstScene();
  }
  // The pool is null when the survey turned render targets off.
  if (imageCachePool_) imageCachePool_->Reserve(2, 1024, 1024, 32);
  return true;
}

// True means that ResetDevice may go on, false that it should try again on a later call. It also
// updates lostNotResettable_ when the device is still lost or reports another error.
bool Dx9Graphics::ReacquireLostDevice(bool fullScreen) {
  LOG_WARNING("Device was lost, trying to reacquire...");
  const HRESULT result = device_ ? device_->TestCooperativeLevel() : D3DERR_DEVICELOST;
  if (SUCCEEDED(result)) return true;
  if (result == D3DERR_DEVICENOTRESET) {
    LOG_COMMENT("\t\t... now trying to reset...");
    if (resetIssues_) {
      LOG_COMMENT("\t\t... but have prev reset issues; try enabling vsync first...");
      // Takes effect when ResetDevice builds the presentation parameters again after this returns.
      waitForVSync_ = true;
    }
    return true;
  }
  LOG_WARNING("\t\tUnable to test cooperative level! [" << GetDxErrorText(result) << "]");
  lostNotResettable_ = result == D3DERR_DEVICELOST;
  if (!lostNotResettable_) return false;
  Pause();
  ++cooperativeRetries_;
  // The first two tries give up after a pause. From the third on, windowed mode goes ahead
  // regardless, and full screen only while the window is active and not minimised.
  if (cooperativeRetries_ < 3) {
    LOG_COMMENT("\t\t... will retry testing cooperative level again [" << cooperativeRetries_ << "/"
                                                                       << 2 << "]");
    return false;
  }
  RenderWindow* handler = Handler();
  const bool visible = handler && handler->IsActive() && !handler->IsMinimised();
  return !fullScreen || visible;
}

void Dx9Graphics::NoteFailure(HRESULT result) {
  lost_ = true;
  // D3DERR_DEVICELOST means that a reset can't work yet; other failures leave the next ResetDevice
  // free to try at once.
  lostNotResettable_ = result == D3DERR_DEVICELOST;
}

// Brings the device back after a loss, a size change or a mode change, and returns true once it is
// usable. The order is: wait if the device is still lost, rebuild it if resets keep failing, build
// the parameters, reset, then store sizes and scale.
bool Dx9Graphics::ResetDevice(int width, int height, bool fullScreen) {
  FlagScope resetting(resetting_, true);
  inScene_ = false;
  if (!initializing_) {
    // Equal values mean a switch of mode, because windowed_ still describes the old mode and
    // fullScreen the new one. A switch skips the wait for a lost device.
    if (windowed_ == fullScreen) {
      LOG_COMMENT("Resetting device with mode change, reset needed...");
    } else if (lostNotResettable_ && !ReacquireLostDevice(fullScreen)) {
      return false;
    }
  }
  // Reached only when the reset goes ahead, so failed waits add up across calls.
  cooperativeRetries_ = 0;
  bool recreated = false;
  if (resetIssues_) {
    if (!RecreateDevice(width, height, fullScreen)) {
      lost_ = lostNotResettable_ = true;
      return false;
    }
    recreated = true;
    resetIssues_ = false;
    Pause();
  }
  // During startup CreateDevice has just built these parameters.
  if (!initializing_) {
    windowed_ = !fullScreen;
    BuildPresentParams(width, height, fullScreen);
  }
  // For full screen the window is arranged before the reset; for windowed mode that happens after
  // it, once the display is no longer held.
  if (fullScreen) SetupWindow(width, height, true, initializing_);
  const HRESULT result = device_ ? device_->Reset(&presentParams_) : D3DERR_INVALIDCALL;
  if (FAILED(result)) {
    LOG_WARNING("Unable to reset 3D Device.. try again later [" << GetDxErrorText(result) << "]");
    NoteFailure(result);
    ++failedResets_;
    // The third failed reset in a row sets the flag, and the next call then rebuilds the device. A
    // successful reset starts the count again.
    resetIssues_ = failedResets_ >= 3;
    Pause();
  } else {
    LOG_COMMENT("\t\tDevice reset!");
    resetIssues_ = false;
    failedResets_ = 0;
    // A reset can succeed and the device be lost again straight away, so lost_ is cleared only
    // after this test passes.
    const HRESULT test = device_->TestCooperativeLevel();
    if (FAILED(test)) {
      LOG_WARNING("\t\tUnable to test cooperative level! [" << GetDxErrorText(test) << "]");
      lostNotResettable_ = test == D3DERR_DEVICELOST;
      Pause();
    } else {
      lost_ = lostNotResettable_ = false;
    }
  }
  // Startup stores the sizes even if the device is lost, since BeginScene and the retries in
  // InitWindow follow.
  if (!lost_ || initializing_) {
    UpdateScale(width, height);
    if (!fullScreen) SetupWindow(width, height, false, initializing_);
    backBufferWidth_ = width;
    backBufferHeight_ = height;
    RenderWindow* handler = Handler();
    if (handler) SetScreenSize(handler->GetWindowWidth(), handler->GetWindowHeight());
    if (recreated) {
      // RecreateDevice closed the streams, so their clips are made anew on the new device.
      for (TheoraStream* stream : videoStreams_) stream->CreateClip();
    }
  }
  return !lost_;
}

// Resources and video clips belong to the old device, so they go before CreateDevice releases it.
// If no new device can be made, the application window is destroyed.
bool Dx9Graphics::RecreateDevice(int width, int height, bool fullScreen) {
  res::ResMan::Instance().UnloadAll();
  inScene_ = false;
  for (TheoraStream* stream : videoStreams_) stream->Close();
  if (CreateDevice(width, height, fullScreen)) return true;
  LOG_FATAL("Failed to recreate the device!! Force to shutdown");
  if (RenderWindow* handler = Handler()) handler->DestroyAppWindow();
  return false;
}

// Scales the logical window height to the real one: 1080 over 600 gives 1.8. A portrait target is
// never enlarged, and the result is held between 0.1 and 2.0, so 2160 over 600 gives 2.0. Without
// a window the old scale stays.
void Dx9Graphics::UpdateScale(int width, int height) {
  RenderWindow* handler = Handler();
  if (!handler) return;
  const int logicalHeight = handler->GetWindowHeight();
  SetScreenSize(handler->GetWindowWidth(), logicalHeight);
  scale_ = 1.0f;
  if (height != logicalHeight && logicalHeight > 0) {
    scale_ = static_cast<float>(height) / static_cast<float>(logicalHeight);
    if (width < height && scale_ > 1.0f) scale_ = 1.0f;
  }
  scale_ = std::min(2.0f, std::max(0.1f, scale_));
  // Both calls below follow the final scale_, so they must stay after the clamping.
  UpdateScaleMode();
  RenderHost* host = RenderHost::Current();  // there is a window, so there is a host
  host->UpdateDrawOffsets(host->IsFullScreen());
}

bool Dx9Graphics::TestCooperativeLevel() {
  if (!IsDeviceUsable() || !device_) return false;
  const HRESULT result = device_->TestCooperativeLevel();
  if (FAILED(result)) {
    NoteFailure(result);
    return false;
  }
  return true;
}

// Opens a scene and leaves inScene_ true only on success. A failure sets lost_, and from then on
// it returns false without touching the device until the flag is cleared.
bool Dx9Graphics::BeginScene() {
  primitivesThisFrame_ = drawCallsThisFrame_ = 0;
  inScene_ = false;
  if (lost_) return false;
  if (!device_) {
    lost_ = true;
    return false;
  }
  RenderWindow* handler = Handler();
  const HRESULT test = device_->TestCooperativeLevel();
  if (FAILED(test)) {
    NoteFailure(test);
    // A device that goes away while the application is quitting is expected and not worth a
    // warning.
    if (!handler || !handler->IsQuitting()) {
      LOG_WARNING("Failed D3D device TestCooperativeLevel! [" << GetDxErrorText(test) << "]");
    }
    Pause();
    return false;
  }
  g_screen.drawOffsetX = drawOffsetX_;
  g_screen.drawOffsetY = drawOffsetY_;
  Viewport viewport;
  viewport.width = handler ? handler->GetBackBufferWidth() : backBufferWidth_;
  viewport.height = handler ? handler->GetBackBufferHeight() : backBufferHeight_;
  SetViewport(viewport);
  if (FAILED(device_->BeginScene())) {
    LOG_WARNING("Failed D3D device BeginScene!");
    lost_ = true;
    return false;
  }
  inScene_ = true;
  return true;
}

void Dx9Graphics::EndScene() {
  // The borders are drawn, so they need the scene still open.
  FillBorders();
  if (device_) device_->EndScene();
  // Runs before Present, because the discard swap effect leaves the back buffer undefined once it
  // has been shown.
  TakeScreenshot();
  ++frameCounter_;
  inScene_ = false;
}

bool Dx9Graphics::Present() {
  const HRESULT result = device_ ? device_->Present(nullptr, nullptr, nullptr, nullptr) : D3DERR_INVALIDCALL;
  if (FAILED(result)) {
    NoteFailure(result);
    Pause();
    return false;
  }
  return true;
}

void Dx9Graphics::ApplyScreenOutput(ScreenOutput output) {
  if (device_) device_->SetBackBufferDiscard(output == ScreenOutput::kDiscarded);
}

bool Dx9Graphics::ReleaseDevice() {
  device_.Reset();
  inScene_ = false;
  return true;
}

// Goes from the dependants to the root: buffers, then the device, then the Direct3D object.
bool Dx9Graphics::ReleaseAll() {
  ReleaseBuffers();
  ReleaseDevice();
  d3d_.Reset();
  return true;
}

// Direct3D refuses a reset while default-pool resources exist. Bound textures are cleared first,
// since the device keeps a reference to them that would hold them alive.
void Dx9Graphics::ReleaseBeforeReset() {
  if (device_) {
    device_->SetTexture(0, nullptr);
    device_->SetTexture(1, nullptr);
  }
  Graphics::ReleaseBeforeReset();
  ReleaseBuffers();
  res::ResMan::Instance().ReleaseUnused(true);
}

void Dx9Graphics::SetGamma(float red, float green, float blue) {
  if (!device_ || !GammaSupported()) return;
  // The base call comes first because the ramp is built from the stored gamma members, not from
  // the arguments.
  Graphics::SetGamma(red, green, blue);
  D3DGAMMARAMP ramp;
  uint16_t* channels[3] = {ramp.red, ramp.green, ramp.blue};
  const float values[3] = {gammaRed_, gammaGreen_, gammaBlue_};
  for (int i = 0; i < 256; ++i) {
    float t = static_cast<float>(i) * (1.0f / 255.0f);
    // Folds the ramp around its middle, so k rises from 0 at both ends to almost 1 at the centre
    // and gamma changes the mid-tones most.
    if (t > 0.5f) t = 1.0f - t;
    const float k = 4.0f * t * t;
    for (int c = 0; c < 3; ++c) {
      // A value of 0.5 leaves the straight line i * 256. At entry 128, 0.5 gives 32768 and 1.0
      // about 65280, while entry 0 stays 0 for any value.
      const float entry = ((values[c] - 0.5f) * 2.0f * k + 1.0f) * static_cast<float>(i) * 256.0f;
      channels[c][i] = static_cast<uint16_t>(std::min(entry, 65535.0f));
    }
  }
  device_->SetGammaRamp(0, noGammaCalibration_ ? D3DSGR_NO_CALIBRATION : D3DSGR_CALIBRATE, &ramp);
}

bool Dx9Graphics::AllowLargeRenderTargets() {
  // A negative value means not yet decided. The desktop test runs once and is kept: 1280 x 1024
  // passes, 1366 x 768 does not. noLargeRenderTargets_ is read on every call.
  if (largeTargetsAllowed_ < 0) {
    RenderWindow* handler = Handler();
    largeTargetsAllowed_ =
        handler && handler->GetDesktopWidth() >= 1024 && handler->GetDesktopHeight() >= 1024;
  }
  return largeTargetsAllowed_ && !noLargeRenderTargets_;
}

// Windowed mode may draw while in the background; full screen must be active and not minimised.
bool Dx9Graphics::CanRenderNow() {
  if (lost_ || resetIssues_ || initializing_ || resetting_) return false;
  if (windowed_) return true;
  RenderWindow* handler = Handler();
  return handler && handler->IsActive() && !handler->IsMinimised();
}

// Treat a zero in any of the three as no native mode, as the mode selection above does.
void Dx9Graphics::GetNativeSize(uint32_t* width, uint32_t* height, uint32_t* bits) const {
  *width = nativeWidth_;
  *height = nativeHeight_;
  *bits = nativeBits_;
}

// Gives -1 for both after a full-screen setup, meaning that no windowed position is stored.
void Dx9Graphics::GetWindowPosition(int* x, int* y) const {
  *x = windowX_;
  *y = windowY_;
}
