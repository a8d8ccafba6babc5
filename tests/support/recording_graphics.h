#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "graphics/graphics.h"
#include "graphics/image.h"
#include "graphics/surface.h"

// An image with a name and a size set by the test; it has no surface and binds nothing.
class FakeImage : public Image {
 public:
  FakeImage(const std::string& name, uint32_t width, uint32_t height) {
    name_ = name;
    width_ = width;
    height_ = height;
  }
  bool Load(const std::string&) override { return true; }
  bool Bind(int) override { return true; }
};

// A surface without a texture, for images whose shape a test draws: GetAlphaMask answers a mask
// of the surface's size (from the alpha-mask cache) with the pixels the test made solid. Loading
// reads no file, so the resource manager can also create it by name from a registered creator.
class FakeSurface : public Surface {
 public:
  FakeSurface(uint32_t width, uint32_t height);

  void SetSolid(int x, int y);
  // Counts the calls; frees the (absent) data as a surface does.
  void Unload() override;
  void Load() override { state_ = res::kStateReady; }
  AlphaMask* GetAlphaMask() override;
  bool Bind(int) override { return true; }
  std::unique_ptr<uint32_t[]> ReadPixels() override { return nullptr; }
  std::unique_ptr<float[]> ReadPixelsF() override { return nullptr; }
  void GetMemoryUsage(uint32_t* total, uint32_t* first, uint32_t* second, uint32_t* third) override;
  void InitTexture() override {}

  int unloads = 0;
  int maskRequests = 0;

 private:
  std::vector<std::pair<int, int>> solid_;
};

// A renderer without a device for logic that draws but reads no pixels: it keeps every draw
// (vertices, indices, the image bound on each stage, the blend states at the time) and every
// state change, and hands out fake images for the names the test registered. It installs
// itself as Graphics::Instance for its lifetime and sets the screen size.
class RecordingGraphics : public Graphics {
 public:
  struct Draw {
    std::vector<ScreenVertex> vertices;
    std::vector<uint16_t> indices;
    int primitiveKind = 0;
    std::string texture;   // name of the image on stage 0, "" for none
    std::string texture1;  // name of the image on stage 1
    bool additive = false;  // destination blend was One
    bool linearFiltering = false;
    int colourWrite = -1;  // the colour-write mask at the time, -1 while never set
    int alphaBlend = -1;   // the alpha-blend state at the time, -1 while never set
  };

  RecordingGraphics(int width = 1366, int height = 768);
  ~RecordingGraphics() override;

  // LoadTexture answers a new image of that size for the name (case ignored); other names fail.
  // With a surface (not owned; it must outlive the images) the image holds it as its resource
  // and takes its size.
  void AddImage(const std::string& name, uint32_t width, uint32_t height,
                Surface* surface = nullptr);
  // AddImage of a 16 × 16 FakeSurface that the resource manager creates (through a creator it
  // registers for the name's extension) and owns, so that unloading by name reaches it.
  // res::ResMan::Reset deletes it, after every image holding it is gone.
  FakeSurface* AddManagedImage(const std::string& name);
  // Names LoadTexture was asked for, in order, answered or not.
  const std::vector<std::string>& LoadRequests() const { return loadRequests_; }

  const std::vector<Draw>& Draws() const { return draws_; }
  // Every state change as "state <kind> <value>", "stage <stage> <kind> <value>",
  // "texture <stage> <name>", "filter <0|1>" or "address <stage> <u> <v>", and every device
  // reset as "release for reset", "reset <width> <height> <full screen 0|1>", "after reset", in
  // order.
  const std::vector<std::string>& Calls() const { return calls_; }
  int RenderState(int kind) const;
  void Clear() {
    draws_.clear();
    calls_.clear();
  }

  bool Init() override { return true; }
  // Records "init window <width> <height> <full screen 0|1>" and answers the next of
  // initWindowAnswers (true once they are used up).
  bool InitWindow(int width, int height, bool fullScreen) override;
  void RegisterSurfaceFormats() override {}
  void* GetReserved() override { return nullptr; }
  // Record "widescreen mode" or "4x3 mode" and answer chosenMode when its sides are above 0.
  void ChooseWidescreenMode(int* width, int* height, bool) override;
  void Choose4x3Mode(int* width, int* height, bool) override;
  bool AllowLargeRenderTargets() override { return largeRenderTargets; }
  bool IsDeviceUsable() override { return deviceUsable; }
  bool HasResetIssues() override { return resetFailing; }
  bool IsInitializing() override { return settingUpWindow; }
  bool IsResetting() override { return resettingDevice; }
  bool GammaSupported() override { return gammaSupported; }
  bool ReleaseAll() override { return true; }
  bool ReleaseDevice() override { return true; }
  // Answers resetSucceeds; a reset that succeeds takes the size.
  bool ResetDevice(int width, int height, bool fullScreen) override;
  void ReleaseBeforeReset() override;
  void AfterReset() override { calls_.push_back("after reset"); }
  void ApplyScreenOutput(ScreenOutput output) override {
    calls_.push_back(output == ScreenOutput::kDiscarded ? "screen discarded" : "screen shown");
  }
  bool BeginScene() override { return true; }
  void EndScene() override {}
  void Clear(uint32_t, float, uint32_t, uint32_t, bool, bool) override {}
  bool Present() override { return true; }
  void SetDefaultRenderStates() override {}
  void SetDefaultTextureStates() override {}
  void SetTextureStageOp(int stage, int stateKind, int value) override;
  void SetRenderState(int stateKind, int value) override;
  void SetTexture(int stage, Image* image) override;
  void SetTextureAddress(int stage, bool wrapU, bool wrapV) override;
  void SetTransform(int, const Matrix4&) override {}
  void SetViewport(const Viewport&) override {}
  void SetLinearFiltering(bool on) override;
  void DrawVertices(const ScreenVertex* vertices, int count, int primitiveKind) override;
  void DrawIndexedVertices(const ScreenVertex* vertices, int vertexCount, const uint16_t* indices,
                           int indexCount, int primitiveKind) override;
  void DrawIndexed2Tex(const ScreenVertex2* vertices, int vertexCount, const uint16_t* indices,
                       int indexCount, int primitiveKind) override;
  void DrawVertices3D(const SceneVertex*, int, int) override {}
  void DrawIndexedVertices3D(const SceneVertex*, int, const uint16_t*, int, int) override {}
  void BeginStencil(int, int, uint32_t, int, int, int) override {}
  void EndStencil() override {}
  Image* LoadTexture(const std::string& fileName) override;
  Image* NewSurface(const void*, uint32_t) override { return nullptr; }
  Image* NewDynamicImage(int, int, int) override { return nullptr; }
  // What the installed font maker makes; null without one.
  FreetypeFont* NewFreetypeFont(const std::string& fontName) override {
    return fontMaker_ ? fontMaker_(fontName) : nullptr;
  }
  // Makes the renderer's FreeType fonts; null (the start) makes none.
  void SetFreetypeFontMaker(FreetypeFont* (*maker)(const std::string& fontName)) {
    fontMaker_ = maker;
  }
  // What the installed stream maker makes; null without one.
  Image* NewTheoraStream(const std::string& videoName) override {
    return theoraMaker_ ? theoraMaker_(videoName) : nullptr;
  }
  // Makes the renderer's video streams; an empty function (the start) makes none.
  void SetTheoraStreamMaker(std::function<Image*(const std::string& videoName)> maker) {
    theoraMaker_ = std::move(maker);
  }

  bool resetSucceeds = true;
  std::vector<bool> initWindowAnswers;
  int chosenModeWidth = 0;
  int chosenModeHeight = 0;
  bool largeRenderTargets = false;
  // The device states and the gamma support the renderer reports.
  bool deviceUsable = true;
  bool resetFailing = false;
  bool settingUpWindow = false;
  bool resettingDevice = false;
  bool gammaSupported = false;

 private:
  void ChooseMode(const char* kind, int* width, int* height);
  void Record(const ScreenVertex* vertices, int count, const uint16_t* indices, int indexCount,
              int primitiveKind);

  struct ImageRecord {
    uint32_t width;
    uint32_t height;
    Surface* surface;
  };
  std::map<std::string, ImageRecord> images_;
  std::vector<std::string> loadRequests_;
  std::vector<Draw> draws_;
  std::vector<std::string> calls_;
  std::map<int, int> renderStates_;
  std::string boundTexture_[2];
  FreetypeFont* (*fontMaker_)(const std::string& fontName) = nullptr;
  std::function<Image*(const std::string& videoName)> theoraMaker_;
};
