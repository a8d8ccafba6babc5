/*
 * Starts a Dx9Graphics on a real window and checks start-up, device loss, reset, recreation and
 * the pixels drawn. The fixture builds a fake host, a window and a renderer, in that order; the
 * tests then call Init and InitWindow themselves, since several must arm a fault or change the
 * host first. Failures come from D3DInjectFault, which takes a call, a result code and the number
 * of times the call is to fail. Outcomes are read from the captured log, the renderer's getters,
 * the fake host's records and the OpenGL back buffer.
 */
#include "graphics/dx9/dx9_graphics.h"

#include <gtest/gtest.h>

// Has to be defined before gl.h is included, because the header declares the extension prototypes
// only if it already sees the macro.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "graphics/quad_builder.h"
#include "graphics/screen.h"
#include "platform/d3d9/d3d9_device.h"
#include "platform/d3d9/d3d9_fault.h"
#include "platform/win32/win32_display.h"
#include "platform/win32/win32_message_box.h"
#include "platform/win32/win32_window.h"
#include "tests/support/graphics_fakes.h"

namespace {

// The index of the first captured line at or after `from` that contains the text, or -1.
int FindLine(const LogCapture& log, const std::string& text, int from) {
  const std::vector<LogCapture::Line>& lines = log.Lines();
  // The search includes `from` itself, so two texts may be found in the same line. A start at or
  // past the end gives -1; a negative start must not be passed, as it would index before the
  // vector.
  for (int i = from; i < static_cast<int>(lines.size()); ++i) {
    if (lines[i].text.find(text) != std::string::npos) return i;
  }
  return -1;
}

// Owns everything a test needs. When SetUp skips for want of a display, GoogleTest still runs
// TearDown, which then resets null pointers and does no harm.
class Dx9GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The desktop mode is read before Start because the fake host is built from its size.
    if (!Win32Window::InitVideo() || !Win32GetDesktopMode(&desktop_)) {
      GTEST_SKIP() << "No display can be had; run under xvfb-run for the device tests.";
    }
    // Armed faults live outside the fixture, so they are cleared before the renderer is made and
    // again in TearDown; one left over would strike the next test's start.
    D3DClearFaults();
    Start(1366, 768);
  }

  // Can be called again within a test to get a fresh host, window and renderer. What was changed
  // on the earlier host or renderer is lost, so a test sets its conditions after this call.
  void Start(int width, int height) {
    // The old objects go first, the renderer before the window it draws to. Assigning a new host
    // without the reset would construct it while the old one still existed, and the old one's
    // destructor would then run last.
    graphics_.reset();
    window_.reset();
    host_.reset();
    host_ = std::make_unique<FakeRenderHost>(width, height, desktop_.width, desktop_.height);
    window_.reset(Win32Window::Create("test", width, height));
    ASSERT_NE(window_, nullptr);
    graphics_ = std::make_unique<Dx9Graphics>();
    graphics_->SetWindowHandle(window_.get());
    // The loss paths run against the device's fault injection; nothing is gained by waiting.
    graphics_->SetLossPause(0);
  }

  void TearDown() override {
    D3DClearFaults();
    graphics_.reset();
    window_.reset();
    host_.reset();
  }

  bool InitWindowed(int width, int height) {
    // The && keeps InitWindow from running after a failed Init.
    return graphics_->Init() && graphics_->InitWindow(width, height, false);
  }

  // Members are destroyed in reverse order, so the renderer still goes before the window and the
  // window before the host if TearDown has not already released them.
  Win32DisplayMode desktop_;
  std::unique_ptr<FakeRenderHost> host_;
  std::unique_ptr<Win32Window> window_;
  std::unique_ptr<Dx9Graphics> graphics_;
};

TEST_F(Dx9GraphicsTest, WindowedStartLogsAndSizesTheClientArea) {
  LogCapture log;
  ASSERT_TRUE(InitWindowed(1366, 768));
  // The texts must appear in this order, though other lines may stand between them.
  const char* inOrder[] = {"Initializing D3D9",
                           "D3D9 COM Object created",
                           "System has 1 devices",
                           "SYSTEM INFORMATION",
                           "D3D9 Initialized successfully",
                           "Starting window initialization for DX9",
                           "Building presentation params for windowed mode",
                           "Creating device",
                           "Trying to initialize full HWTL card",
                           "Initialized Pure D3D HWTL!",
                           "Init successful with size 1366 x 768 windowed!",
                           "Device reset!",
                           "Setting up windowed parameters",
                           "Initialized image loading code!"};
  int at = 0;
  for (const char* line : inOrder) {
    at = FindLine(log, line, at);
    EXPECT_GE(at, 0) << line;
    // After a miss the search starts again at the top. Keeping -1 would make FindLine index before
    // the first line, and one missing text would spoil the checks after it.
    if (at < 0) at = 0;
  }
  EXPECT_FALSE(graphics_->IsDeviceLost());
  // 0 stands for pure hardware vertex processing, the first kind tried. The fallback test below
  // shows 2 for mixed and 1 for software.
  EXPECT_EQ(graphics_->GetVertexProcessing(), 0);
  int width = 0, height = 0;
  window_->GetClientSize(&width, &height);
  EXPECT_EQ(width, 1366);
  EXPECT_EQ(height, 768);
  EXPECT_EQ(graphics_->GetScreenWidth(), 1366);
  EXPECT_EQ(graphics_->GetScale(), 1.0f);
}

TEST_F(Dx9GraphicsTest, RunsWindowedWithoutAnApplication) {
  // Removes the host that SetUp installed, so the renderer has to get by with its own defaults for
  // scale, offset and resolution.
  host_.reset();
  ASSERT_EQ(RenderHost::Current(), nullptr);
  ASSERT_TRUE(InitWindowed(1366, 768));
  EXPECT_FALSE(graphics_->IsDeviceLost());
  EXPECT_TRUE(graphics_->CanRenderNow());
  EXPECT_EQ(graphics_->GetScale(), 1.0f);
  // Started at -1 so that a 0 afterwards proves the call wrote both values.
  int x = -1, y = -1;
  graphics_->GetDrawOffset(&x, &y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  uint32_t width = 0, height = 0;
  EXPECT_FALSE(graphics_->GetResolution(false).Choose(&width, &height));  // no forced size
  int clientWidth = 0, clientHeight = 0;
  window_->GetClientSize(&clientWidth, &clientHeight);
  EXPECT_EQ(clientWidth, 1366);
  EXPECT_EQ(clientHeight, 768);
  ASSERT_TRUE(graphics_->BeginScene());
  EXPECT_EQ(g_screen.drawOffsetX, 0);
  EXPECT_EQ(g_screen.drawOffsetY, 0);
  graphics_->Clear(0xFF336699u, 1.0f, 0, D3DCLEAR_TARGET, false, false);
  graphics_->EndScene();
  uint8_t pixel[4] = {};
  glReadBuffer(GL_BACK);
  // OpenGL counts rows from the bottom, so (1365, 767) is the top right pixel of the 1366 x 768
  // area, and it has the clear colour only if the clear reached the far corner. It is read before
  // Present because a swap leaves the back buffer's contents undefined.
  glReadPixels(1365, 767, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  EXPECT_EQ(pixel[0], 0x33);
  EXPECT_EQ(pixel[1], 0x66);
  EXPECT_EQ(pixel[2], 0x99);
  EXPECT_TRUE(graphics_->Present());
}

TEST_F(Dx9GraphicsTest, FullScreenAsksTheApplicationsWindow) {
  host_->fullScreen = true;
  ASSERT_TRUE(graphics_->Init());
  ASSERT_TRUE(graphics_->InitWindow(1366, 768, true));
  const std::vector<std::string>& calls = host_->window.calls;
  // rfind with position 0 can match only at the start, which makes it a prefix test; the size
  // after the space is left open.
  EXPECT_TRUE(std::any_of(calls.begin(), calls.end(),
                          [](const std::string& call) { return call.rfind("ChangeResolution ", 0) == 0; }));
  // Each change of scale hands the application its own full-screen flag back.
  ASSERT_FALSE(host_->fullScreenFlagsSeen.empty());
  // The host was set to full screen above, so a single false here would mean that the renderer had
  // passed on a flag of its own.
  EXPECT_EQ(std::count(host_->fullScreenFlagsSeen.begin(), host_->fullScreenFlagsSeen.end(), false), 0);
  EXPECT_TRUE(graphics_->CanRenderNow());
  host_->window.active = false;
  EXPECT_FALSE(graphics_->CanRenderNow());  // full screen renders only while the window is active
}

TEST_F(Dx9GraphicsTest, WindowIsCentredOnceAndTheFullScreenSetupForgetsThePosition) {
  ASSERT_TRUE(InitWindowed(1366, 768));
  int x, y, outerWidth, outerHeight;
  window_->GetOuterRect(&x, &y, &outerWidth, &outerHeight);
  int rememberedX, rememberedY;
  graphics_->GetWindowPosition(&rememberedX, &rememberedY);
  // Centring uses the outer rectangle, with caption and borders, not the client size. On a desktop
  // 1920 wide, an outer width of 1370 gives x = (1920 - 1370) / 2 = 275.
  EXPECT_EQ(rememberedX, (desktop_.width - outerWidth) / 2);
  EXPECT_EQ(rememberedY, (desktop_.height - outerHeight) / 2);
  // An 800 x 600 window centred anew would sit elsewhere, so an unchanged position shows that the
  // remembered one was used.
  graphics_->SetupWindow(800, 600, false, false);
  int keptX, keptY;
  graphics_->GetWindowPosition(&keptX, &keptY);
  EXPECT_EQ(keptX, rememberedX);
  EXPECT_EQ(keptY, rememberedY);
  int width = 0, height = 0;
  window_->GetClientSize(&width, &height);
  EXPECT_EQ(width, 800);
  EXPECT_EQ(height, 600);
  // The third argument asks for full screen. That setup drops the remembered position to -1, -1
  // and takes the caption off the window.
  graphics_->SetupWindow(1366, 768, true, false);
  graphics_->GetWindowPosition(&keptX, &keptY);
  EXPECT_EQ(keptX, -1);
  EXPECT_EQ(keptY, -1);
  EXPECT_FALSE(window_->HasCaption());
}

// Creation is tried as pure hardware, then mixed, then software, and the fault count decides where
// it stops: one failure ends at mixed, two at software, three at none. The same renderer goes
// through all three blocks, so InitWindow must also work when a device already exists.
TEST_F(Dx9GraphicsTest, DeviceCreationFallsBackToMixedThenSoftware) {
  ASSERT_TRUE(graphics_->Init());
  {
    LogCapture log;
    D3DInjectFault(D3DCall::kCreateDevice, D3DERR_NOTAVAILABLE, 1);
    ASSERT_TRUE(graphics_->InitWindow(1366, 768, false));
    EXPECT_TRUE(log.Contains("Trying to initialize mixed-mode HWTL card"));
    EXPECT_TRUE(log.Contains("Initialized Mixed D3D HWTL!"));
    EXPECT_EQ(graphics_->GetVertexProcessing(), 2);
  }
  {
    // Each block has its own capture, so the counts and texts of one block cannot satisfy the
    // next.
    LogCapture log;
    D3DInjectFault(D3DCall::kCreateDevice, E_OUTOFMEMORY, 2);
    ASSERT_TRUE(graphics_->InitWindow(1366, 768, false));
    EXPECT_TRUE(log.Contains("Unable to create 3D Device"));
    EXPECT_TRUE(log.Contains("Are you trying to create an unsupported mode ?"));
    EXPECT_TRUE(log.Contains("DX Error: E_OUTOFMEMORY"));
    EXPECT_TRUE(log.Contains("Trying to initialize software T&L card"));
    EXPECT_TRUE(log.Contains("Initialized D3D Software T&L!"));
    EXPECT_EQ(graphics_->GetVertexProcessing(), 1);
  }
  {
    LogCapture log;
    D3DInjectFault(D3DCall::kCreateDevice, D3DERR_NOTAVAILABLE, 3);
    EXPECT_FALSE(graphics_->InitWindow(1366, 768, false));
    // Three creations fail, but this text is expected twice, so one of the three failures is
    // reported without it.
    EXPECT_EQ(log.Count("Unable to create 3D Device"), 2);
    EXPECT_TRUE(log.Contains("Failed to initalize device. Bombing out"));
    // The failing path has to clear the initializing flag as well, not just the successful one.
    EXPECT_FALSE(graphics_->IsInitializing());
  }
}

// One injected failure and the state expected after it. For kBeginScene notResettable is a filler,
// since the test skips that comparison.
struct LossCase {
  D3DCall call;
  HRESULT code;
  bool notResettable;
};

TEST_F(Dx9GraphicsTest, FailedCallsMarkTheDeviceLost) {
  ASSERT_TRUE(InitWindowed(1366, 768));
  const LossCase cases[] = {{D3DCall::kTestCooperativeLevel, D3DERR_DEVICELOST, true},
                            {D3DCall::kTestCooperativeLevel, D3DERR_DEVICENOTRESET, false},
                            {D3DCall::kPresent, D3DERR_DEVICELOST, true},
                            {D3DCall::kPresent, D3DERR_DRIVERINTERNALERROR, false},
                            {D3DCall::kBeginScene, D3DERR_INVALIDCALL, false}};
  for (const LossCase& c : cases) {
    SCOPED_TRACE(GetDxErrorText(c.code));
    // Brings the device back from the loss of the previous case. Both checks are fatal, because a
    // case started on a lost device would pass without its fault ever being hit.
    ASSERT_TRUE(graphics_->ResetDevice(1366, 768, false));
    ASSERT_FALSE(graphics_->IsDeviceLost());
    LogCapture log;
    D3DInjectFault(c.call, c.code, 1);
    if (c.call == D3DCall::kPresent) {
      EXPECT_FALSE(graphics_->Present());
    } else {
      // A kTestCooperativeLevel fault also shows up here, since BeginScene tests the cooperative
      // level before it opens the scene.
      EXPECT_FALSE(graphics_->BeginScene());
    }
    EXPECT_TRUE(graphics_->IsDeviceLost());
    if (c.call != D3DCall::kBeginScene) {
      EXPECT_EQ(graphics_->IsLostNotResettable(), c.notResettable);
    }
    if (c.call == D3DCall::kTestCooperativeLevel) {
      EXPECT_TRUE(log.Contains("Failed D3D device TestCooperativeLevel! [" + GetDxErrorText(c.code) + "]"));
    }
    if (c.call == D3DCall::kBeginScene) {
      EXPECT_TRUE(log.Contains("Failed D3D device BeginScene!"));
    }
    // A lost device fails the next frame at once.
    EXPECT_FALSE(graphics_->BeginScene());
    // The single fault has been used up by now, so the loss must persist without another one being
    // armed.
    EXPECT_FALSE(graphics_->TestCooperativeLevel());
  }
}

TEST_F(Dx9GraphicsTest, LostDeviceIsRetriedTwiceBeforeAForcedReset) {
  ASSERT_TRUE(InitWindowed(1366, 768));
  D3DInjectFault(D3DCall::kPresent, D3DERR_DEVICELOST, 1);
  ASSERT_FALSE(graphics_->Present());
  LogCapture log;
  // Three failures are armed for three attempts. The first two give up with [1/2] and [2/2]; the
  // third meets the same D3DERR_DEVICELOST but goes on to reset the device and succeeds.
  D3DInjectFault(D3DCall::kTestCooperativeLevel, D3DERR_DEVICELOST, 3);
  // Direct3D 9 refuses a Reset while default-pool resources are still alive, so the device objects
  // are let go first.
  graphics_->ReleaseBeforeReset();
  EXPECT_FALSE(graphics_->ResetDevice(1366, 768, false));
  EXPECT_TRUE(log.Contains("\t\t... will retry testing cooperative level again [1/2]"));
  EXPECT_FALSE(graphics_->ResetDevice(1366, 768, false));
  EXPECT_TRUE(log.Contains("\t\t... will retry testing cooperative level again [2/2]"));
  EXPECT_TRUE(graphics_->ResetDevice(1366, 768, false));
  EXPECT_EQ(log.Count("Device was lost, trying to reacquire..."), 3);
  EXPECT_TRUE(log.Contains("\t\tDevice reset!"));
  EXPECT_FALSE(graphics_->IsDeviceLost());
  // A scene that opens shows that the device can be used again, beyond the cleared flag.
  EXPECT_TRUE(graphics_->BeginScene());
  graphics_->EndScene();
}

// The counters and one-time decisions belong to a renderer: the next one starts afresh.
TEST_F(Dx9GraphicsTest, ASecondRendererStartsLikeTheFirst) {
  // Set before the renderer first decides about large targets. The decision is kept per renderer,
  // and Start later replaces this host with one that has the real desktop's width.
  host_->window.desktopWidth = 800;  // too small for large render targets
  ASSERT_TRUE(InitWindowed(320, 240));
  EXPECT_FALSE(graphics_->AllowLargeRenderTargets());
  ASSERT_TRUE(graphics_->BeginScene());
  graphics_->EndScene();
  // Two failed resets stay one below the three at which the renderer turns to recreating the
  // device, so the counter can be seen at 2.
  D3DInjectFault(D3DCall::kReset, D3DERR_INVALIDCALL, 2);
  graphics_->ResetDevice(320, 240, false);
  graphics_->ResetDevice(320, 240, false);
  D3DInjectFault(D3DCall::kPresent, D3DERR_DEVICELOST, 1);
  graphics_->Present();
  // With the device marked lost by Present, one failed cooperative test adds one retry and leaves
  // the failed reset count at 2.
  D3DInjectFault(D3DCall::kTestCooperativeLevel, D3DERR_DEVICELOST, 1);
  graphics_->ResetDevice(320, 240, false);
  ASSERT_EQ(graphics_->GetFrameCounter(), 1);
  ASSERT_EQ(graphics_->GetFailedResetCount(), 2);
  ASSERT_EQ(graphics_->GetCooperativeRetryCount(), 1);

  D3DClearFaults();
  Start(320, 240);
  EXPECT_EQ(graphics_->GetFrameCounter(), 0);
  EXPECT_EQ(graphics_->GetFailedResetCount(), 0);
  EXPECT_EQ(graphics_->GetCooperativeRetryCount(), 0);
  EXPECT_TRUE(graphics_->AllowLargeRenderTargets());  // asks its own desktop, 1024 or more
}

// The game's system options set the switch; the device then takes resources from other threads.
TEST_F(Dx9GraphicsTest, TheMultithreadedSwitchReachesTheDevice) {
  for (const bool multithreaded : {true, false}) {
    SCOPED_TRACE(multithreaded);
    // The switch is static and takes effect when a device is created, so it is set before the new
    // renderer is started. The loop ends with false, which leaves it off for the tests that follow
    // in the same process.
    Dx9Graphics::multithreadedDevice = multithreaded;
    Start(320, 240);
    ASSERT_TRUE(InitWindowed(320, 240));
    EXPECT_EQ((graphics_->GetD3DDevice()->GetBehaviourFlags() & D3DCREATE_MULTITHREADED) != 0, multithreaded);
  }
}

TEST_F(Dx9GraphicsTest, NotResetDeviceIsResetAtOnce) {
  ASSERT_TRUE(InitWindowed(1366, 768));
  D3DInjectFault(D3DCall::kPresent, D3DERR_DEVICELOST, 1);
  ASSERT_FALSE(graphics_->Present());
  LogCapture log;
  // D3DERR_DEVICENOTRESET means that the device can be reset now, so the first ResetDevice
  // succeeds instead of using up the two retries that D3DERR_DEVICELOST gets.
  D3DInjectFault(D3DCall::kTestCooperativeLevel, D3DERR_DEVICENOTRESET, 1);
  EXPECT_TRUE(graphics_->ResetDevice(1366, 768, false));
  EXPECT_TRUE(log.Contains("\t\t... now trying to reset..."));
  EXPECT_FALSE(graphics_->IsWaitForVSync());
}

TEST_F(Dx9GraphicsTest, ThreeFailedResetsRecreateTheDeviceOnTheFourth) {
  ASSERT_TRUE(InitWindowed(1366, 768));
  FakeTheoraStream stream;
  stream.hasClip = true;
  graphics_->VideoStreams().push_back(&stream);
  D3DInjectFault(D3DCall::kPresent, D3DERR_DEVICENOTRESET, 1);
  ASSERT_FALSE(graphics_->Present());
  LogCapture log;
  D3DInjectFault(D3DCall::kReset, D3DERR_INVALIDCALL, 3);
  for (int attempt = 1; attempt <= 3; ++attempt) {
    EXPECT_FALSE(graphics_->ResetDevice(1366, 768, false));
    // The flag must rise with the third failure and not before, since it is what sends the next
    // attempt to recreation.
    EXPECT_EQ(graphics_->HasResetIssues(), attempt == 3) << attempt;
  }
  EXPECT_EQ(log.Count("Unable to reset 3D Device.. try again later [D3DERR_INVALIDCALL]"), 3);
  // The Reset faults are used up, so success alone would not tell a reset from a recreation. The
  // stream being closed once and created once shows that the device was made anew.
  EXPECT_TRUE(graphics_->ResetDevice(1366, 768, false));
  EXPECT_EQ(stream.closes, 1);
  EXPECT_EQ(stream.creates, 1);
  EXPECT_FALSE(graphics_->HasResetIssues());
  EXPECT_FALSE(graphics_->IsDeviceLost());
  EXPECT_EQ(graphics_->GetFailedResetCount(), 0);
}

TEST_F(Dx9GraphicsTest, FailedRecreationShutsTheGameDown) {
  ASSERT_TRUE(InitWindowed(1366, 768));
  D3DInjectFault(D3DCall::kPresent, D3DERR_DEVICENOTRESET, 1);
  ASSERT_FALSE(graphics_->Present());
  D3DInjectFault(D3DCall::kReset, D3DERR_INVALIDCALL, 3);
  for (int attempt = 0; attempt < 3; ++attempt) graphics_->ResetDevice(1366, 768, false);
  ASSERT_TRUE(graphics_->HasResetIssues());
  LogCapture log;
  // Recreation goes through the same three kinds of vertex processing as the first creation, so
  // three faults are needed to leave it without a device.
  D3DInjectFault(D3DCall::kCreateDevice, D3DERR_NOTAVAILABLE, 3);
  EXPECT_FALSE(graphics_->ResetDevice(1366, 768, false));
  EXPECT_TRUE(log.Contains("Failed to recreate the device!! Force to shutdown"));
  const std::vector<std::string>& calls = host_->window.calls;
  // The shutdown is asked of the host's window, and just once. The device stays lost and not
  // resettable, so no later frame can start.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "DestroyAppWindow"), 1);
  EXPECT_TRUE(graphics_->IsDeviceLost());
  EXPECT_TRUE(graphics_->IsLostNotResettable());
}

TEST_F(Dx9GraphicsTest, FirstSceneFailureIsResetUpToElevenTimes) {
  ASSERT_TRUE(graphics_->Init());
  {
    LogCapture log;
    // InitWindow opens a trial scene before it reports success. One failure costs one reset, after
    // which the second trial passes.
    D3DInjectFault(D3DCall::kBeginScene, D3DERR_DEVICELOST, 1);
    ASSERT_TRUE(graphics_->InitWindow(1366, 768, false));
    EXPECT_EQ(log.Count("First BeginScene failed, try Resetting..."), 1);
    EXPECT_FALSE(graphics_->IsDeviceLost());
  }
  {
    LogCapture log;
    // The faults are on Reset this time, so the device never recovers between the trials.
    // InitWindow gives up after logging the message 11 times and returns false.
    D3DInjectFault(D3DCall::kReset, D3DERR_DEVICELOST, 12);
    EXPECT_FALSE(graphics_->InitWindow(1366, 768, false));
    EXPECT_EQ(log.Count("First BeginScene failed, try Resetting..."), 11);
    EXPECT_TRUE(log.Contains("Failed to init after resetting device!"));
  }
}

TEST_F(Dx9GraphicsTest, InitWindowReservesTwoImageCaches) {
  std::vector<std::string> calls;
  // The pool has to be in place before InitWindow, which makes the reservation: two caches of 1024
  // x 1024 at 32 bits, in one call.
  graphics_->SetImageCachePool(std::make_unique<FakeImageCachePool>(&calls));
  ASSERT_TRUE(InitWindowed(1366, 768));
  EXPECT_EQ(calls, std::vector<std::string>{"Reserve 2 1024x1024x32"});
  graphics_->ReleaseBeforeReset();
  EXPECT_EQ(calls.back(), "ReleaseDeviceObjects");
  // The fake pool holds a pointer to the local `calls`. Destroying the renderer, and the pool it
  // owns, here keeps that pointer from outliving the vector, which is gone before TearDown runs.
  graphics_.reset();
}

TEST_F(Dx9GraphicsTest, GammaOnlyInFullScreen) {
  ASSERT_TRUE(InitWindowed(1366, 768));
  graphics_->SetGamma(0.9f, 0.9f, 0.9f);
  float r, g, b;
  graphics_->GetGamma(&r, &g, &b);
  // The windowed 0.9 was ignored: the value read back is still the neutral 0.5.
  EXPECT_EQ(r, 0.5f);
  ASSERT_TRUE(graphics_->ResetDevice(1366, 768, true));
  graphics_->SetGamma(0.75f, 0.5f, 0.0f);
  D3DGAMMARAMP ramp;
  graphics_->GetD3DDevice()->GetGammaRamp(0, &ramp);
  for (int i = 0; i < 256; ++i) {
    // Folding t at one half makes k rise from 0 to 1 at mid range and fall back to 0, so the
    // correction bends the middle and leaves both ends alone. For i = 51, t is 0.2 and k is 0.16:
    // red at gamma 0.75 is 1.08 * 51 * 256 = 14100, green at 0.5 stays 13056 and blue at 0 is 0.84
    // * 13056 = 10967.
    float t = static_cast<float>(i) * (1.0f / 255.0f);
    if (t > 0.5f) t = 1.0f - t;
    const float k = 4.0f * t * t;
    EXPECT_EQ(ramp.red[i], static_cast<uint16_t>((0.5f * k + 1.0f) * i * 256.0f)) << i;
    EXPECT_EQ(ramp.green[i], i * 256) << i;
    EXPECT_EQ(ramp.blue[i], static_cast<uint16_t>((-k + 1.0f) * i * 256.0f)) << i;
  }
  EXPECT_EQ(ramp.blue[0], 0);
  EXPECT_EQ(ramp.blue[255], 255 * 256);
}

// Clears, draws one quad through the GL path and reads the frame back, windowed (the window's
// own back buffer) and full screen (the off-screen back buffer).
TEST_F(Dx9GraphicsTest, PixelsOfAClearAndAQuad) {
  // Starts again in a small window, because every pixel is compared.
  Start(320, 240);
  ASSERT_TRUE(graphics_->Init());
  for (bool fullScreen : {false, true}) {
    SCOPED_TRACE(fullScreen ? "full screen" : "windowed");
    ASSERT_TRUE(graphics_->InitWindow(320, 240, fullScreen));
    ASSERT_TRUE(graphics_->BeginScene());
    graphics_->SetDefaultRenderStates();
    graphics_->Clear(0xFF204080u, 1.0f, 0, D3DCLEAR_TARGET, false, false);
    // g_screen is shared by all tests, so snapping is switched on just for MakeQuad and off again
    // right after.
    g_screen.pixelSnap = 1;
    ScreenVertex quad[6];
    // Position and size are fractions of the screen: 0.25 * 320 = 80 and 0.5 * 320 = 160 give
    // columns 80 to 239, and 60 and 120 give rows 60 to 179.
    MakeQuad({0.25f, 0.25f}, {0.5f, 0.5f}, {0, 0}, {1, 1}, 0xFFFF0000u, quad);
    g_screen.pixelSnap = 0;
    graphics_->DrawVertices(quad, 6, kPrimitiveTriangles);
    graphics_->EndScene();
    std::vector<uint8_t> pixels(320 * 240 * 4);
    // In full screen the frame lies in an off-screen framebuffer, which has no GL_BACK to select,
    // so the read uses the buffer already bound.
    if (!fullScreen) glReadBuffer(GL_BACK);
    glReadPixels(0, 0, 320, 240, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    auto at = [&](int x, int y) {
      // glReadPixels delivers the bottom row first, so screen row y is stored at 239 - y: the
      // quad's top row, 60, is read from row 179. Alpha is dropped from the result.
      const uint8_t* p = &pixels[((239 - y) * 320 + x) * 4];
      return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    };
    // The quad covers columns 80..239 and rows 60..179 exactly.
    for (int y = 0; y < 240; y += 1) {
      for (int x = 0; x < 320; x += 1) {
        const bool inside = x >= 80 && x < 240 && y >= 60 && y < 180;
        // Fatal on purpose: the first wrong pixel ends the test instead of reporting up to 76800
        // of them.
        ASSERT_EQ(at(x, y), inside ? 0xFF0000u : 0x204080u) << x << "," << y;
      }
    }
    EXPECT_TRUE(graphics_->Present());
  }
}

TEST_F(Dx9GraphicsTest, SurveyFindsTheAdapterAndAppliesTheFixedSize) {
  // Both values go into the host's settings before Init. Choose then returns them as the
  // resolution, whatever modes the survey found.
  host_->config["FixedWidth"] = 1280;
  host_->config["FixedHeight"] = 720;
  LogCapture log;
  ASSERT_TRUE(graphics_->Init());
  EXPECT_TRUE(log.Contains(" - Description\t\t: "));
  EXPECT_TRUE(log.Contains("Viable Display Modes"));
  EXPECT_TRUE(log.Contains("GfxInfo : ["));
  EXPECT_EQ(graphics_->GetDeviceName().rfind("[", 0), 0u);
  EXPECT_EQ(graphics_->GetSystemInfo().rfind("[Unknown OS : ", 0), 0u);
  EXPECT_EQ(graphics_->GetGraphicsClass(), 3);
  EXPECT_TRUE(graphics_->RenderTargetsSupported());
  EXPECT_FALSE(graphics_->GetDisplayModes().empty());
  uint32_t width = 0, height = 0;
  ASSERT_TRUE(graphics_->GetResolution(false).Choose(&width, &height));
  EXPECT_EQ(width, 1280u);
  EXPECT_EQ(height, 720u);
}

TEST_F(Dx9GraphicsTest, FixedSizeNeedsBothValues) {
  // A width no display offers, so only the forcing could produce it.
  host_->config["FixedWidth"] = 1234;
  ASSERT_TRUE(graphics_->Init());
  uint32_t width = 0, height = 0;
  // Choose may find another size or none at all. Either is accepted, as long as the lone width is
  // not used.
  if (graphics_->GetResolution(false).Choose(&width, &height)) {
    EXPECT_NE(width, 1234u);
  }
}

TEST_F(Dx9GraphicsTest, UnreadableCapabilitiesEndTheProcessWithFailure) {
  // The threadsafe style runs the test binary again for the child instead of going on in a bare
  // fork, which matters once a display connection is open.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Win32SetMessageBoxQuiet(true);
  // The fault is armed inside the statement, so it exists in the child process alone. The expected
  // text is matched against the child's standard error.
  EXPECT_EXIT(
      {
        D3DInjectFault(D3DCall::kGetDeviceCaps, D3DERR_NOTAVAILABLE, 1);
        graphics_->Init();
      },
      ::testing::ExitedWithCode(1), "Unable to create Game Window!");
}

TEST_F(Dx9GraphicsTest, FullScreenPresentParamsUseTheBestRate) {
  ASSERT_TRUE(graphics_->Init());
  ASSERT_TRUE(graphics_->InitWindow(1366, 768, true));
  const D3DPRESENT_PARAMETERS& params = graphics_->GetPresentParams();
  EXPECT_FALSE(params.Windowed);
  EXPECT_EQ(params.BackBufferWidth, 1366u);
  EXPECT_EQ(params.BackBufferFormat, D3DFMT_X8R8G8B8);
  EXPECT_EQ(params.PresentationInterval, D3DPRESENT_INTERVAL_IMMEDIATE);
  EXPECT_TRUE(window_->IsDesktopFullscreen());
  EXPECT_TRUE(graphics_->GammaSupported());
  // Going back to windowed through a reset must also take the window itself out of full screen,
  // not just change the present parameters.
  ASSERT_TRUE(graphics_->ResetDevice(1366, 768, false));
  EXPECT_FALSE(window_->IsDesktopFullscreen());
}

}  // namespace
