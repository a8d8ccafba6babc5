#include "platform/d3d9/d3d9_device.h"

#include <gtest/gtest.h>

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/d3d9/d3d9_fault.h"
#include "platform/d3d9/d3d9_gl_check.h"
#include "platform/d3d9/d3d9_log.h"
#include "platform/d3d9/d3d9_object.h"

namespace {

TEST(D3DResultTest, NamesAndFaults) {
  EXPECT_STREQ(D3DResultName(D3DERR_DEVICELOST), "D3DERR_DEVICELOST");
  EXPECT_STREQ(D3DResultName(D3D_OK), "D3D_OK");
  EXPECT_EQ(D3DResultName(MakeResult(0x80001234u)), nullptr);
  EXPECT_TRUE(FAILED(D3DERR_DEVICENOTRESET));
  D3DInjectFault(D3DCall::kPresent, D3DERR_DEVICELOST, 2);
  EXPECT_EQ(D3DTakeFault(D3DCall::kPresent), D3DERR_DEVICELOST);
  EXPECT_EQ(D3DTakeFault(D3DCall::kBeginScene), D3D_OK);
  EXPECT_EQ(D3DTakeFault(D3DCall::kPresent), D3DERR_DEVICELOST);
  EXPECT_EQ(D3DTakeFault(D3DCall::kPresent), D3D_OK);
  D3DInjectFault(D3DCall::kReset, E_OUTOFMEMORY);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(D3DTakeFault(D3DCall::kReset), E_OUTOFMEMORY);
  D3DClearFaults();
  EXPECT_EQ(D3DTakeFault(D3DCall::kReset), D3D_OK);
  EXPECT_EQ(D3DFormatBits(D3DFMT_R5G6B5), 16u);
  EXPECT_EQ(D3DFormatBits(D3DFMT_X8R8G8B8), 32u);
}

class D3DDeviceTest : public ::testing::Test {
 protected:
  // A render-target texture and a system-memory texture of one size, with their first levels:
  // what a read-back of a render target needs.
  struct TargetAndCopy {
    D3DRef<IDirect3DTexture9> target;
    D3DRef<IDirect3DTexture9> plain;
    D3DRef<IDirect3DSurface9> targetLevel;
    D3DRef<IDirect3DSurface9> plainLevel;
  };
  void MakeTargetAndCopy(uint32_t width, uint32_t height, TargetAndCopy* made) {
    ASSERT_EQ(device_->CreateTexture(width, height, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT,
                                     made->target.Receive(), nullptr), D3D_OK);
    ASSERT_EQ(device_->CreateTexture(width, height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM,
                                     made->plain.Receive(), nullptr), D3D_OK);
    made->target->GetSurfaceLevel(0, made->targetLevel.Receive());
    made->plain->GetSurfaceLevel(0, made->plainLevel.Receive());
  }

  void SetUp() override {
    if (!Win32Window::InitVideo()) GTEST_SKIP() << "No display can be had; run under xvfb-run.";
    D3DClearFaults();
    d3d_ = D3DRef<IDirect3D9>(D3DRef<IDirect3D9>::kAdopt, Direct3DCreate9(D3D_SDK_VERSION));
    ASSERT_TRUE(d3d_);
    window_.reset(Win32Window::Create("device", 64, 32));
    ASSERT_NE(window_, nullptr);
    std::memset(&params_, 0, sizeof(params_));
    params_.BackBufferWidth = 64;
    params_.BackBufferHeight = 32;
    params_.BackBufferFormat = D3DFMT_X8R8G8B8;
    params_.Windowed = false;
    params_.hDeviceWindow = window_.get();
    params_.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
  }
  void TearDown() override {
    device_.Reset();
    d3d_.Reset();
    window_.reset();
    D3DClearFaults();
  }

  HRESULT CreateDevice(uint32_t behaviourFlags = 0) {
    return d3d_->CreateDevice(0, D3DDEVTYPE_HAL, window_.get(), behaviourFlags, &params_, device_.Receive());
  }

  D3DRef<IDirect3D9> d3d_;
  D3DRef<IDirect3DDevice9> device_;
  std::unique_ptr<Win32Window> window_;
  D3DPRESENT_PARAMETERS params_;
};

TEST_F(D3DDeviceTest, AdapterDescribesTheGlRenderer) {
  EXPECT_EQ(d3d_->GetAdapterCount(), 1u);
  D3DADAPTER_IDENTIFIER9 id;
  ASSERT_EQ(d3d_->GetAdapterIdentifier(0, 0, &id), D3D_OK);
  EXPECT_STRNE(id.Description, "");
  EXPECT_EQ(d3d_->GetAdapterIdentifier(1, 0, &id), D3DERR_INVALIDCALL);
  D3DDISPLAYMODE mode;
  ASSERT_EQ(d3d_->GetAdapterDisplayMode(0, &mode), D3D_OK);
  EXPECT_GE(mode.RefreshRate, 1u);
  EXPECT_GE(d3d_->GetAdapterModeCount(0, D3DFMT_X8R8G8B8), 1u);
  ASSERT_EQ(d3d_->EnumAdapterModes(0, D3DFMT_X8R8G8B8, 0, &mode), D3D_OK);
  EXPECT_EQ(d3d_->EnumAdapterModes(0, D3DFMT_X8R8G8B8, 1000, &mode), D3DERR_INVALIDCALL);
  D3DCAPS9 caps;
  ASSERT_EQ(d3d_->GetDeviceCaps(0, D3DDEVTYPE_HAL, &caps), D3D_OK);
  EXPECT_GE(caps.MaxTextureWidth, 1024u);
  EXPECT_EQ(d3d_->GetDeviceCaps(1, D3DDEVTYPE_HAL, &caps), D3DERR_INVALIDCALL);
  EXPECT_EQ(Direct3DCreate9(31), nullptr);
}

TEST_F(D3DDeviceTest, FrameCallsKeepTheirOrder) {
  ASSERT_EQ(CreateDevice(), D3D_OK);
  EXPECT_EQ(device_->TestCooperativeLevel(), D3D_OK);
  EXPECT_EQ(device_->EndScene(), D3DERR_INVALIDCALL);
  ASSERT_EQ(device_->BeginScene(), D3D_OK);
  EXPECT_EQ(device_->BeginScene(), D3DERR_INVALIDCALL);
  EXPECT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_INVALIDCALL);
  ASSERT_EQ(device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF336699u, 1.0f, 0), D3D_OK);
  ASSERT_EQ(device_->EndScene(), D3D_OK);
  uint8_t pixel[4];
  glReadPixels(5, 5, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  EXPECT_EQ(pixel[0], 0x33);
  EXPECT_EQ(pixel[1], 0x66);
  EXPECT_EQ(pixel[2], 0x99);
  EXPECT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  D3DPRESENT_PARAMETERS bad = params_;
  bad.BackBufferWidth = 0;
  EXPECT_EQ(device_->Reset(&bad), D3DERR_INVALIDCALL);
  // Beyond the largest target, in either mode: refused before any buffer is asked for.
  for (const bool windowed : {false, true}) {
    bad = params_;
    bad.Windowed = windowed;
    bad.BackBufferWidth = bad.BackBufferHeight = device_->GetMaxTextureSize() + 1;
    EXPECT_EQ(device_->Reset(&bad), D3DERR_OUTOFVIDEOMEMORY) << windowed;
  }
  params_.Windowed = true;
  EXPECT_EQ(device_->Reset(&params_), D3D_OK);
  EXPECT_FALSE(window_->IsDesktopFullscreen());
}

TEST_F(D3DDeviceTest, InjectedFaultsComeBackFromTheCalls) {
  D3DInjectFault(D3DCall::kCreateDevice, D3DERR_NOTAVAILABLE, 1);
  EXPECT_EQ(CreateDevice(), D3DERR_NOTAVAILABLE);
  EXPECT_FALSE(device_);
  ASSERT_EQ(CreateDevice(), D3D_OK);
  D3DInjectFault(D3DCall::kTestCooperativeLevel, D3DERR_DEVICELOST, 1);
  EXPECT_EQ(device_->TestCooperativeLevel(), D3DERR_DEVICELOST);
  EXPECT_EQ(device_->TestCooperativeLevel(), D3D_OK);
  D3DInjectFault(D3DCall::kReset, D3DERR_DEVICENOTRESET, 1);
  EXPECT_EQ(device_->Reset(&params_), D3DERR_DEVICENOTRESET);
  D3DInjectFault(D3DCall::kBeginScene, D3DERR_DEVICELOST, 1);
  EXPECT_EQ(device_->BeginScene(), D3DERR_DEVICELOST);
  EXPECT_FALSE(device_->IsInScene());
}

}  // namespace

namespace {

TEST_F(D3DDeviceTest, RenderTargetsTakeTextureLevelsOnlyAndReadBackUpright) {
  ASSERT_EQ(CreateDevice(), D3D_OK);
  TargetAndCopy made;
  ASSERT_NO_FATAL_FAILURE(MakeTargetAndCopy(16, 8, &made));
  D3DRef<IDirect3DSurface9>& targetLevel = made.targetLevel;
  D3DRef<IDirect3DSurface9>& plainLevel = made.plainLevel;
  EXPECT_EQ(device_->SetRenderTarget(0, plainLevel.Get()), D3DERR_INVALIDCALL);
  EXPECT_EQ(device_->SetRenderTarget(1, targetLevel.Get()), D3DERR_INVALIDCALL);
  EXPECT_EQ(device_->SetRenderTarget(0, nullptr), D3DERR_INVALIDCALL);

  ASSERT_EQ(device_->SetRenderTarget(0, targetLevel.Get()), D3D_OK);
  D3DVIEWPORT9 viewport;
  device_->GetViewport(&viewport);
  EXPECT_EQ(viewport.Width, 16u);
  EXPECT_EQ(viewport.Height, 8u);
  // The top half red: a clear through a viewport of the top four rows.
  const D3DVIEWPORT9 top{0, 0, 16, 4, 0.0f, 1.0f};
  device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FFu, 1.0f, 0);
  device_->SetViewport(&top);
  device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF0000u, 1.0f, 0);
  ASSERT_EQ(device_->GetRenderTargetData(targetLevel.Get(), plainLevel.Get()), D3D_OK);
  D3DLOCKED_RECT locked;
  plainLevel->LockRect(&locked, nullptr, D3DLOCK_READONLY);
  uint32_t first, last;
  std::memcpy(&first, locked.pBits, 4);
  std::memcpy(&last, static_cast<uint8_t*>(locked.pBits) + 7 * locked.Pitch, 4);
  plainLevel->UnlockRect();
  EXPECT_EQ(first, 0xFFFF0000u);
  EXPECT_EQ(last, 0xFF0000FFu);

  D3DRef<IDirect3DSurface9> current;
  device_->GetRenderTarget(0, current.Receive());
  EXPECT_EQ(current, targetLevel.Get());
  D3DRef<IDirect3DSurface9> back;
  device_->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, back.Receive());
  // Captures ask for the current target every frame: the screen's surface knows its size but
  // holds no pixels until it is locked.
  D3DSURFACE_DESC backDesc;
  ASSERT_EQ(back->GetDesc(&backDesc), D3D_OK);
  EXPECT_EQ(backDesc.Width, 64u);
  EXPECT_TRUE(back->PixelLevel()->bits.empty());
  ASSERT_EQ(device_->SetRenderTarget(0, back.Get()), D3D_OK);
  device_->GetViewport(&viewport);
  EXPECT_EQ(viewport.Width, 64u);
  EXPECT_EQ(device_->GetRenderTargetData(back.Get(), plainLevel.Get()), D3DERR_INVALIDCALL);
  EXPECT_EQ(device_->UpdateTexture(made.target.Get(), made.plain.Get()), D3DERR_INVALIDCALL);  // the wrong way round
  EXPECT_EQ(device_->UpdateTexture(made.plain.Get(), made.target.Get()), D3D_OK);
}

}  // namespace

namespace {

// Without D3DCREATE_MULTITHREADED the device is its render thread's alone; with it, other threads
// create resources (touching CPU memory only) as the loading worker does.
TEST_F(D3DDeviceTest, OtherThreadsCreateResourcesOnlyOnAMultithreadedDevice) {
  for (const uint32_t flags : {0u, D3DCREATE_MULTITHREADED}) {
    SCOPED_TRACE(flags);
    ASSERT_EQ(CreateDevice(flags), D3D_OK);
    EXPECT_EQ(device_->GetBehaviourFlags(), flags);
    const HRESULT expected = flags ? D3D_OK : D3DERR_INVALIDCALL;
    D3DRef<IDirect3DTexture9> texture;
    D3DRef<IDirect3DVertexBuffer9> buffer;
    HRESULT textureResult = E_FAIL;
    HRESULT bufferResult = E_FAIL;
    std::thread worker([&] {
      textureResult = device_->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                             texture.Receive(), nullptr);
      bufferResult = device_->CreateVertexBuffer(64, 0, 0, D3DPOOL_DEFAULT, buffer.Receive(), nullptr);
    });
    worker.join();
    EXPECT_EQ(textureResult, expected);
    EXPECT_EQ(bufferResult, expected);
    EXPECT_EQ(static_cast<bool>(texture), flags != 0);
    EXPECT_EQ(device_->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, texture.Receive(),
                                     nullptr),
              D3D_OK);
  }
}

}  // namespace

namespace {

// A pre-transformed quad over the whole 64 × 32 back buffer, texture coordinates 0..1.
struct QuadVertex {
  float x, y, z, rhw;
  uint32_t colour;
  float u, v;
};
constexpr uint32_t kQuadFormat = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
const QuadVertex kQuad[4] = {{0, 0, 0, 1, 0xFFFFFFFFu, 0, 0},
                             {64, 0, 0, 1, 0xFFFFFFFFu, 1, 0},
                             {0, 32, 0, 1, 0xFFFFFFFFu, 0, 1},
                             {64, 32, 0, 1, 0xFFFFFFFFu, 1, 1}};

// The driver's refusal of a GL object the layer makes comes back as the interface's code for a
// failed creation, from the call that made it, and only once.
TEST_F(D3DDeviceTest, AGlObjectTheDriverRefusesComesBackAsTheCreationsCode) {
  ASSERT_EQ(CreateDevice(D3DCREATE_MULTITHREADED), D3D_OK);  // full screen: an off-screen back buffer
  for (const HRESULT code : {D3DERR_OUTOFVIDEOMEMORY, D3DERR_INVALIDCALL}) {
    SCOPED_TRACE(D3DResultName(code));
    // A render target is made in GL when it is created on the render thread.
    D3DRef<IDirect3DTexture9> target;
    D3DInjectFault(D3DCall::kCreateGlObject, code, 1);
    EXPECT_EQ(device_->CreateTexture(16, 16, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT,
                                     target.Receive(), nullptr),
              code);
    EXPECT_FALSE(target);

    // The back buffer's framebuffer, at a reset.
    D3DInjectFault(D3DCall::kCreateGlObject, code, 1);
    EXPECT_EQ(device_->Reset(&params_), code);
    ASSERT_EQ(device_->Reset(&params_), D3D_OK);

    // A render target made on another thread reaches GL when it is set.
    std::thread worker([&] {
      device_->CreateTexture(16, 16, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT,
                             target.Receive(), nullptr);
    });
    worker.join();
    ASSERT_TRUE(target);
    D3DRef<IDirect3DSurface9> level;
    target->GetSurfaceLevel(0, level.Receive());
    D3DInjectFault(D3DCall::kCreateGlObject, code, 1);
    EXPECT_EQ(device_->SetRenderTarget(0, level.Get()), code);
    D3DRef<IDirect3DSurface9> current;
    device_->GetRenderTarget(0, current.Receive());
    EXPECT_TRUE(current->IsBackBuffer());  // the earlier target stays
    // Refused, the texture is tried again once its pixels change.
    EXPECT_EQ(device_->SetRenderTarget(0, level.Get()), code);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(target->LockRect(0, &locked, nullptr, 0), D3D_OK);
    target->UnlockRect(0);
    EXPECT_EQ(device_->SetRenderTarget(0, level.Get()), D3D_OK);

    // A managed texture is made in GL at its first draw, which reports the refusal once.
    D3DRef<IDirect3DTexture9> texture;
    ASSERT_EQ(device_->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, texture.Receive(), nullptr),
              D3D_OK);
    device_->SetTexture(0, texture.Get());
    device_->SetFVF(kQuadFormat);
    ASSERT_EQ(device_->BeginScene(), D3D_OK);
    D3DInjectFault(D3DCall::kCreateGlObject, code, 1);
    EXPECT_EQ(device_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, kQuad, sizeof(QuadVertex)), code);
    EXPECT_EQ(device_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, kQuad, sizeof(QuadVertex)), D3D_OK);
    EXPECT_EQ(device_->EndScene(), D3D_OK);
    device_->SetTexture(0, nullptr);
    D3DRef<IDirect3DSurface9> back;
    device_->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, back.Receive());
    device_->SetRenderTarget(0, back.Get());
  }
}

}  // namespace

namespace {

// Pre-transformed vertices carry perspective in their rhw: colours and texture coordinates are
// interpolated weighted by rhw, so a quad whose right edge has a third of the left edge's rhw shows
// the left half of its texture over three quarters of its width. A 2 × 1 texture, red then blue,
// sampled at points across a row shows where u passes 0.5.
TEST_F(D3DDeviceTest, PreTransformedVerticesInterpolateInPerspectiveOfTheirRhw) {
  ASSERT_EQ(CreateDevice(), D3D_OK);
  D3DRef<IDirect3DTexture9> texture;
  ASSERT_EQ(device_->CreateTexture(2, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, texture.Receive(), nullptr),
            D3D_OK);
  constexpr uint32_t kRed = 0xFFFF0000u;
  constexpr uint32_t kBlue = 0xFF0000FFu;
  D3DLOCKED_RECT locked;
  ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
  const uint32_t texels[2] = {kRed, kBlue};
  std::memcpy(locked.pBits, texels, sizeof(texels));
  texture->UnlockRect(0);
  device_->SetTexture(0, texture.Get());
  device_->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
  device_->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
  device_->SetFVF(kQuadFormat);

  struct Case {
    float left;
    float right;
  };
  // Equal rhw draws as without perspective; rhw 0 (an edge of no height) gives that edge no
  // weight instead of breaking the draw.
  for (const Case c : {Case{1.0f, 1.0f / 3.0f}, Case{0.5f, 0.5f}, Case{1.0f / 3.0f, 1.0f}, Case{0.0f, 1.0f}}) {
    SCOPED_TRACE(testing::Message() << c.left << " " << c.right);
    QuadVertex quad[4];
    std::memcpy(quad, kQuad, sizeof(quad));
    quad[0].rhw = quad[2].rhw = c.left;
    quad[1].rhw = quad[3].rhw = c.right;
    ASSERT_EQ(device_->BeginScene(), D3D_OK);
    device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    ASSERT_EQ(device_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(QuadVertex)), D3D_OK);
    ASSERT_EQ(device_->EndScene(), D3D_OK);

    D3DRef<IDirect3DSurface9> back;
    device_->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, back.Receive());
    D3DLOCKED_RECT pixels;
    ASSERT_EQ(back->LockRect(&pixels, nullptr, D3DLOCK_READONLY), D3D_OK);
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels.pBits) + 16 * pixels.Pitch);
    int checked = 0;
    for (int x = 0; x < 64; ++x) {
      // Pixel centres lie on whole coordinates: t runs 0 → 1 from the left edge to the right.
      const double t = x / 64.0;
      const double u = t * c.right / ((1.0 - t) * c.left + t * c.right);
      // Undefined on an edge of no weight; too close to the texel edge to call.
      if (std::isnan(u) || std::abs(u - 0.5) < 0.03) continue;
      EXPECT_EQ(row[x] & 0xFFFFFFu, (u < 0.5 ? kRed : kBlue) & 0xFFFFFFu) << "x " << x << " u " << u;
      ++checked;
    }
    back->UnlockRect();
    EXPECT_GT(checked, 56);
  }
}

}  // namespace

namespace {

std::vector<std::string> g_logged;
void Capture(const char* line) { g_logged.push_back(line); }

// The layer's error lines captured, and the GL check as the test sets it, for one test; both
// are put back after.
class D3DGlCheckTest : public D3DDeviceTest {
 protected:
  void SetUp() override {
    D3DDeviceTest::SetUp();
    wasOn_ = D3DGlCheckIsOn();
    g_logged.clear();
    D3DSetErrorLog(&Capture);
  }
  void TearDown() override {
    D3DSetErrorLog(nullptr);
    g_logged.clear();
    D3DSetGlCheck(wasOn_);
    D3DDeviceTest::TearDown();
  }
  static bool Logged(const std::string& line) {
    return std::find(g_logged.begin(), g_logged.end(), line) != g_logged.end();
  }
  // Reads the back buffer; the lock's result.
  HRESULT ReadBack() {
    D3DRef<IDirect3DSurface9> back;
    device_->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, back.Receive());
    D3DLOCKED_RECT locked;
    const HRESULT read = back->LockRect(&locked, nullptr, D3DLOCK_READONLY);
    if (SUCCEEDED(read)) back->UnlockRect();
    return read;
  }

  bool wasOn_ = false;
};

TEST_F(D3DGlCheckTest, WithTheCheckOnAFailedGlCallIsLoggedByName) {
  ASSERT_EQ(CreateDevice(), D3D_OK);  // full screen: presenting blits the back buffer
  D3DSetGlCheck(false);
  D3DInjectGlFault("glDepthMask", D3DERR_INVALIDCALL, 1);
  device_->SetRenderState(D3DRS_ZWRITEENABLE, 0);
  EXPECT_TRUE(g_logged.empty());
  D3DClearFaults();

  D3DSetGlCheck(true);
  D3DInjectGlFault("glDepthMask", D3DERR_INVALIDCALL, 1);
  device_->SetRenderState(D3DRS_ZWRITEENABLE, 0);
  EXPECT_TRUE(Logged("GL error GL_INVALID_OPERATION (0x0502) after glDepthMask"));
  EXPECT_EQ(g_logged.size(), 1u);

  ASSERT_EQ(device_->BeginScene(), D3D_OK);
  ASSERT_EQ(device_->EndScene(), D3D_OK);
  D3DInjectGlFault("glBlitFramebuffer", D3DERR_INVALIDCALL, 1);
  EXPECT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  EXPECT_TRUE(Logged("GL error GL_INVALID_OPERATION (0x0502) after glBlitFramebuffer"));

  // A texture upload the check has seen fail still comes back from the draw that made it, and
  // the quad is drawn untextured (white) rather than with whatever GL holds.
  D3DRef<IDirect3DTexture9> texture;
  ASSERT_EQ(device_->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, texture.Receive(), nullptr),
            D3D_OK);
  device_->SetTexture(0, texture.Get());
  device_->SetFVF(kQuadFormat);
  ASSERT_EQ(device_->BeginScene(), D3D_OK);
  D3DInjectGlFault("glTexImage2D", D3DERR_OUTOFVIDEOMEMORY, 1);
  EXPECT_EQ(device_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, kQuad, sizeof(QuadVertex)),
            D3DERR_OUTOFVIDEOMEMORY);
  EXPECT_EQ(device_->EndScene(), D3D_OK);
  EXPECT_TRUE(Logged("GL error GL_OUT_OF_MEMORY (0x0505) after glTexImage2D"));
}

TEST_F(D3DGlCheckTest, ReadBackSwapAndMakingTheContextCurrentAreCheckedAlways) {
  D3DSetGlCheck(false);
  params_.Windowed = true;
  ASSERT_EQ(CreateDevice(), D3D_OK);

  // A read-back GL refuses fails rather than handing over whatever the buffer held.
  D3DInjectGlFault("glReadPixels", D3DERR_INVALIDCALL, 1);
  EXPECT_EQ(ReadBack(), D3DERR_INVALIDCALL);
  EXPECT_TRUE(Logged("GL error GL_INVALID_OPERATION (0x0502) after glReadPixels"));
  EXPECT_EQ(ReadBack(), D3D_OK);

  TargetAndCopy made;
  ASSERT_NO_FATAL_FAILURE(MakeTargetAndCopy(4, 4, &made));
  D3DRef<IDirect3DSurface9>& targetLevel = made.targetLevel;
  D3DRef<IDirect3DSurface9>& plainLevel = made.plainLevel;
  D3DInjectGlFault("glReadPixels", D3DERR_INVALIDCALL, 1);
  EXPECT_EQ(device_->GetRenderTargetData(targetLevel.Get(), plainLevel.Get()), D3DERR_INVALIDCALL);
  EXPECT_EQ(device_->GetRenderTargetData(targetLevel.Get(), plainLevel.Get()), D3D_OK);

  // An error an earlier call left is logged as such and fails neither the read-back nor the
  // swap; the swap's own failure is logged by name.
  g_logged.clear();
  glEnable(0x7FFF);  // no such capability: GL_INVALID_ENUM
  EXPECT_EQ(ReadBack(), D3D_OK);
  EXPECT_TRUE(Logged("GL error GL_INVALID_ENUM (0x0500) after an earlier GL call (RVL_GL_CHECK=1 names it)"));
  D3DInjectGlFault("SDL_GL_SwapWindow", D3DERR_INVALIDCALL, 1);
  EXPECT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  EXPECT_TRUE(Logged("GL error GL_INVALID_OPERATION (0x0502) after SDL_GL_SwapWindow"));
  EXPECT_EQ(g_logged.size(), 2u);

  // Another context current: the device's calls make its own current again, and say when
  // that fails.
  SDL_GL_MakeCurrent(window_->GetSdlWindow(), nullptr);
  D3DInjectGlFault("SDL_GL_MakeCurrent", D3DERR_INVALIDCALL, 1);
  device_->SetRenderState(D3DRS_ZWRITEENABLE, 0);
  EXPECT_TRUE(Logged("SDL_GL_MakeCurrent failed: the driver refused"));
  device_->SetRenderState(D3DRS_ZWRITEENABLE, 1);
  EXPECT_EQ(ReadBack(), D3D_OK);
  EXPECT_EQ(g_logged.size(), 3u);
}

}  // namespace

namespace {

uint32_t BackBufferPixel(IDirect3DDevice9& device) {
  D3DRef<IDirect3DSurface9> back;
  device.GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, back.Receive());
  D3DLOCKED_RECT pixels;
  if (back->LockRect(&pixels, nullptr, D3DLOCK_READONLY) != D3D_OK) return 0;
  uint32_t pixel = 0;
  std::memcpy(&pixel, static_cast<const uint8_t*>(pixels.pBits) + 16 * pixels.Pitch + 4 * 32, 4);
  back->UnlockRect();
  return pixel & 0xFFFFFFu;
}

// While the back buffer is discarded, its clears, draws and presents leave it as it was and
// answer success, and a texture target is still drawn into.
TEST_F(D3DDeviceTest, ADiscardedBackBufferKeepsItsPixelsWhileTextureTargetsAreStillDrawn) {
  ASSERT_EQ(CreateDevice(), D3D_OK);
  TargetAndCopy made;
  ASSERT_NO_FATAL_FAILURE(MakeTargetAndCopy(16, 8, &made));
  ASSERT_EQ(device_->BeginScene(), D3D_OK);
  device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FFu, 1.0f, 0);
  ASSERT_EQ(device_->EndScene(), D3D_OK);

  device_->SetBackBufferDiscard(true);
  device_->SetFVF(kQuadFormat);
  ASSERT_EQ(device_->BeginScene(), D3D_OK);
  EXPECT_EQ(device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF0000u, 1.0f, 0), D3D_OK);
  EXPECT_EQ(device_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, kQuad, sizeof(QuadVertex)), D3D_OK);
  ASSERT_EQ(device_->SetRenderTarget(0, made.targetLevel.Get()), D3D_OK);
  device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00u, 1.0f, 0);
  ASSERT_EQ(device_->EndScene(), D3D_OK);
  EXPECT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  ASSERT_EQ(device_->GetRenderTargetData(made.targetLevel.Get(), made.plainLevel.Get()), D3D_OK);
  D3DLOCKED_RECT locked;
  ASSERT_EQ(made.plainLevel->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
  uint32_t texel = 0;
  std::memcpy(&texel, locked.pBits, 4);
  made.plainLevel->UnlockRect();
  EXPECT_EQ(texel, 0xFF00FF00u) << "the texture target was cleared";
  D3DRef<IDirect3DSurface9> back;
  device_->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, back.Receive());
  ASSERT_EQ(device_->SetRenderTarget(0, back.Get()), D3D_OK);
  EXPECT_EQ(BackBufferPixel(*device_.Get()), 0x0000FFu) << "the back buffer kept its blue";

  device_->SetBackBufferDiscard(false);
  ASSERT_EQ(device_->BeginScene(), D3D_OK);
  device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF0000u, 1.0f, 0);
  ASSERT_EQ(device_->EndScene(), D3D_OK);
  EXPECT_EQ(BackBufferPixel(*device_.Get()), 0xFF0000u) << "drawn again once shown";
}

}  // namespace
