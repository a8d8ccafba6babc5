#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "graphics/dx9/dx9_graphics.h"
#include "graphics/dx9/dx9_surface.h"
#include "graphics/quad_builder.h"
#include "graphics/resman.h"
#include "platform/d3d9/d3d9_device.h"
#include "platform/d3d9/d3d9_fault.h"
#include "platform/win32/win32_window.h"
#include "tests/support/working_folder.h"
#include "tests/support/graphics_fakes.h"
#include "tests/support/temp_dir.h"

// A windowed renderer of kFixtureSize × kFixtureSize pixels on a real window and GL context,
// made the process instance, with the image formats registered and a test folder as the working
// folder. Tests skip when no display can be had.
constexpr int kFixtureSize = 64;

class FixtureGraphics : public Dx9Graphics {
 public:
  using Graphics::SetInstance;
  void SetScale(float scale) { scale_ = scale; }
  void SetSixteenBitColour(bool on) { sixteenBitColour_ = on; }
  // Free texture memory in bytes as the renderer reports it; 0 asks the device.
  uint32_t reportedTextureMemory = 0;
  bool GetTextureMemory(uint32_t* amount, bool inMegabytes) override {
    if (reportedTextureMemory == 0) return Dx9Graphics::GetTextureMemory(amount, inMegabytes);
    *amount = inMegabytes ? reportedTextureMemory >> 20 : reportedTextureMemory;
    return true;
  }
};

// The 16-bit texel at (x, y) of level 0 of an unlocked texture.
inline uint16_t Texel16(IDirect3DTexture9* texture, int x, int y) {
  D3DLOCKED_RECT locked;
  EXPECT_TRUE(SUCCEEDED(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY)));
  uint16_t value;
  std::memcpy(&value, static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch + x * 2, 2);
  texture->UnlockRect(0);
  return value;
}

class Dx9Fixture : public ::testing::Test {
 protected:
  Dx9Fixture() = default;
  // A screen of another size, for pictures that do not fit the usual one; At then does not
  // apply, PixelAt does.
  Dx9Fixture(int width, int height) : width_(width), height_(height) {}

  void SetUp() override {
    if (!Win32Window::InitVideo()) GTEST_SKIP() << "No display can be had; run under xvfb-run.";
    host_ = std::make_unique<FakeRenderHost>(width_, height_, 1920, 1080);
    window_.reset(Win32Window::Create("fixture", width_, height_));
    ASSERT_NE(window_, nullptr);
    graphics_ = std::make_unique<FixtureGraphics>();
    FixtureGraphics::SetInstance(graphics_.get());
    graphics_->SetWindowHandle(window_.get());
    graphics_->SetLossPause(0);
    ASSERT_TRUE(graphics_->Init() && graphics_->InitWindow(width_, height_, false));
    manager_.Reset();
    for (const char* extension : {"jpg", "tga", "bmp", "dds", "png"}) {
      manager_.RegisterExtension(&DX9Surface::CreateInstance, extension);
    }
    device_ = graphics_->GetD3DDevice();
  }

  void TearDown() override {
    D3DClearFaults();
    manager_.Reset();
    FixtureGraphics::SetInstance(nullptr);
    graphics_.reset();
    window_.reset();
    host_.reset();
  }

  void BeginFrame(uint32_t background) {
    ASSERT_TRUE(graphics_->BeginScene());
    graphics_->SetDefaultRenderStates();
    graphics_->Clear(background, 1.0f, 0, D3DCLEAR_TARGET, false, false);
  }

  // The back buffer as 0xAARRGGBB values, top row first.
  std::vector<uint32_t> ReadFrame() {
    D3DRef<IDirect3DSurface9> back;
    EXPECT_TRUE(SUCCEEDED(device_->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, back.Receive())));
    D3DLOCKED_RECT locked;
    EXPECT_TRUE(SUCCEEDED(back->LockRect(&locked, nullptr, D3DLOCK_READONLY)));
    std::vector<uint32_t> pixels(static_cast<size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y) {
      std::memcpy(&pixels[static_cast<size_t>(y) * width_], static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch,
                  static_cast<size_t>(width_) * 4);
    }
    back->UnlockRect();
    return pixels;
  }

  static uint32_t At(const std::vector<uint32_t>& frame, int x, int y) { return frame[y * kFixtureSize + x]; }
  uint32_t PixelAt(const std::vector<uint32_t>& frame, int x, int y) const { return frame[y * width_ + x]; }

  // The texture is bound on stage 0, nothing on stage 1, and stage 1's colour and alpha
  // operations are off.
  void ExpectBoundAlone(IDirect3DTexture9* texture) {
    EXPECT_EQ(Bound(0), texture);
    EXPECT_FALSE(Bound(1));
    uint32_t op = 0;
    device_->GetTextureStageState(1, D3DTSS_COLOROP, &op);
    EXPECT_EQ(op, D3DTOP_DISABLE);
    device_->GetTextureStageState(1, D3DTSS_ALPHAOP, &op);
    EXPECT_EQ(op, D3DTOP_DISABLE);
  }

  // The texture the device has on the stage.
  D3DRef<IDirect3DBaseTexture9> Bound(uint32_t stage) const {
    D3DRef<IDirect3DBaseTexture9> bound;
    device_->GetTexture(stage, bound.Receive());
    return bound;
  }

  // A quad of w × h pixels at (x, y) with texture coordinates from uv0 to uv1.
  void DrawQuad(float x, float y, float w, float h, uint32_t colour, Vec2 uv0 = {0, 0}, Vec2 uv1 = {1, 1}) {
    ScreenVertex quad[6];
    MakeQuad({x / kFixtureSize, y / kFixtureSize}, {w / kFixtureSize, h / kFixtureSize}, uv0, uv1, colour, quad);
    graphics_->DrawVertices(quad, 6, kPrimitiveTriangles);
  }

  const int width_ = kFixtureSize;
  const int height_ = kFixtureSize;
  res::ResMan& manager_ = res::ResMan::Instance();
  TempDir folder_;
  ScopedWorkingFolder inFolder_{folder_.Path()};
  std::unique_ptr<FakeRenderHost> host_;
  std::unique_ptr<Win32Window> window_;
  std::unique_ptr<FixtureGraphics> graphics_;
  IDirect3DDevice9* device_ = nullptr;
};
