#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "graphics/graphics.h"
#include "graphics/window_resolution.h"
#include "platform/d3d9/d3d9_ref.h"
#include "platform/d3d9/d3d9_types.h"

class DX9IBSet;
class DX9IndexBuffer;
class DX9VBSet;
class DX9VertexBuffer;
class IDirect3D9;
class IDirect3DDevice9;

// The Direct3D 9 renderer: device life, display modes, window placement, the frame, and the
// detection and repair of a lost device.
//
// Start-up and shutdown, in order:
//   1. CreateRenderer makes the renderer the instance and registers the image formats.
//   2. Init makes the Direct3D object and surveys the adapter.
//   3. InitWindow makes the device, places the window, clears the first scene and reserves the
//      two image caches of 1024 × 1024.
//   4. Frames: BeginScene, drawing, EndScene, Present; a lost device is reset on a later frame.
//   5. ShutdownRenderer deletes the caches and the renderer, which releases the device.
// Each renderer starts alike: its counters and one-time decisions are its own.
//
// Threads: only the main thread calls the renderer, textures included (the loading state hands
// the units that load textures to the main thread). With multithreadedDevice set, the device
// would also take texture and buffer creation from other threads; without it only the main
// thread may.
class Dx9Graphics : public Graphics {
 public:
  // Set by the game's start-up before the device is made: the device is created with
  // D3DCREATE_MULTITHREADED.
  inline static bool multithreadedDevice = false;

  Dx9Graphics();
  ~Dx9Graphics() override;

  // Creates the renderer once and makes it the instance.
  static void CreateRenderer();

  // Makes the renderer's FreeType fonts; the font classes live above the renderer, so the
  // application installs their maker at start-up. Null uninstalls.
  using FreetypeFontMaker = FreetypeFont* (*)(const std::string& fontName);
  static void SetFreetypeFontMaker(FreetypeFontMaker maker) { fontMaker_ = maker; }
  static FreetypeFontMaker GetFreetypeFontMaker() { return fontMaker_; }

  bool Init() override;
  bool InitWindow(int width, int height, bool fullScreen) override;
  void RegisterSurfaceFormats() override;
  void* GetDevice() override { return device_.Get(); }
  void* GetReserved() override { return nullptr; }
  void ChooseWidescreenMode(int* width, int* height, bool forBackBuffer) override;
  void Choose4x3Mode(int* width, int* height, bool forBackBuffer) override;
  bool ReleaseAll() override;
  bool ReleaseDevice() override;
  bool ResetDevice(int width, int height, bool fullScreen) override;
  bool TestCooperativeLevel() override;
  bool BeginScene() override;
  void EndScene() override;
  bool Present() override;
  bool IsDeviceUsable() override { return !IsDeviceLost(); }
  bool AllowLargeRenderTargets() override;
  bool IsDeviceLost() override { return lost_ || resetIssues_ || initializing_ || resetting_; }
  bool HasResetIssues() override { return resetIssues_; }
  bool IsInitializing() override { return initializing_; }
  bool IsResetting() override { return resetting_; }
  void ReleaseBeforeReset() override;
  void SetGamma(float red, float green, float blue) override;
  bool GammaSupported() override { return !windowed_; }

  // Drawing (dx9_graphics_draw.cpp).
  void Clear(uint32_t colour, float depth, uint32_t stencil, uint32_t flags, bool clearDepth,
             bool clearStencil) override;
  void SetDefaultRenderStates() override;
  void SetDefaultTextureStates() override;
  void SetTextureStageOp(int stage, int stateKind, int value) override;
  void SetRenderState(int stateKind, int value) override;
  void SetTexture(int stage, Image* image) override;
  void SetTextureAddress(int stage, bool wrapU, bool wrapV) override;
  void SetTransform(int transformKind, const Matrix4& matrix) override;
  void SetViewport(const Viewport& viewport) override;
  void DrawVertices(const ScreenVertex* vertices, int count, int primitiveKind) override;
  void DrawIndexedVertices(const ScreenVertex* vertices, int vertexCount, const uint16_t* indices,
                           int indexCount, int primitiveKind) override;
  void DrawIndexed2Tex(const ScreenVertex2* vertices, int vertexCount, const uint16_t* indices,
                       int indexCount, int primitiveKind) override;
  void DrawVertices3D(const SceneVertex* vertices, int count, int primitiveKind) override;
  void DrawIndexedVertices3D(const SceneVertex* vertices, int vertexCount, const uint16_t* indices,
                             int indexCount, int primitiveKind) override;
  void BeginStencil(int compare, int reference, uint32_t writeMask, int failOp, int passOp,
                    int depthFailOp) override;
  void EndStencil() override;
  bool GetTextureMemory(uint32_t* megabytes, bool inMegabytes) override;
  Image* LoadTexture(const std::string& fileName) override;
  Image* NewSurface(const void* bytes, uint32_t size) override;
  Image* NewDynamicImage(int width, int height, int bitsPerPixel) override;
  FreetypeFont* NewFreetypeFont(const std::string& fontName) override;
  Image* NewTheoraStream(const std::string& videoName) override;
  void SetLinearFiltering(bool on) override;
  bool IsRendering() override;
  // The image last bound on stage 0 or 1 (null after the default states).
  Image* GetBoundImage(int stage) const { return stage == 0 || stage == 1 ? boundImages_[stage] : nullptr; }

  // Vertex and index buffers (dx9_graphics_buffers.cpp): a buffer of the first set whose
  // capacity is above the count, in turn; null when no set is large enough.
  DX9VertexBuffer* GetVertexBuffer(int count);
  DX9IndexBuffer* GetIndexBuffer(int count);
  void ReleaseBuffers();
  size_t GetVertexBufferSetCount() const { return vertexSets_.size(); }
  size_t GetIndexBufferSetCount() const { return indexSets_.size(); }
  // Dynamic and write-only, plus software processing on a software-processing device.
  uint32_t BufferUsage() const;

  // Captures the pending screenshot request from the back buffer (dx9_graphics_screenshot.cpp).
  void TakeScreenshot();

  // Adapter survey (dx9_adapter_survey.cpp).
  std::string GetDeviceName() override { return deviceText_; }
  std::string GetSystemInfo() override { return systemText_; }
  void SurveyAdapters();

  bool CreateDevice(int width, int height, bool fullScreen);
  bool RecreateDevice(int width, int height, bool fullScreen);
  void BuildPresentParams(int width, int height, bool fullScreen);
  void SetupWindow(int width, int height, bool fullScreen, bool initializing);
  int EnumerateModes(D3DFORMAT format, uint32_t minWidth, uint32_t minHeight, uint32_t minRate,
                     bool startOver);
  uint32_t BestRefreshRate(uint32_t width, uint32_t height, uint32_t bits, uint32_t preferred) const;
  void UpdateScale(int width, int height);
  bool CanRenderNow();

  void SetWindowHandle(HWND window) { window_ = window; }
  HWND GetWindowHandle() const { return window_; }
  IDirect3DDevice9* GetD3DDevice() const { return device_.Get(); }
  const D3DPRESENT_PARAMETERS& GetPresentParams() const { return presentParams_; }
  const std::vector<D3DDISPLAYMODE>& GetDisplayModes() const { return displayModes_; }
  int GetVertexProcessing() const { return vertexProcessing_; }
  bool IsLostNotResettable() const { return lostNotResettable_; }
  bool IsInScene() const override { return inScene_; }
  int GetAdapterOrdinal() const { return adapter_; }
  void GetNativeSize(uint32_t* width, uint32_t* height, uint32_t* bits) const;
  void GetWindowPosition(int* x, int* y) const;
  WindowResolution& GetResolution(bool sixteenBit) { return sixteenBit ? resolution16_ : resolution32_; }

  // The counters of the lost-device handling.
  int GetFrameCounter() const { return frameCounter_; }
  int GetFailedResetCount() const { return failedResets_; }
  int GetCooperativeRetryCount() const { return cooperativeRetries_; }
  // How long the loss paths pause so that a lost device does not spin the main loop (100 ms);
  // tests that drive the loss paths through the device's fault injection set 0.
  void SetLossPause(int milliseconds) { lossPauseMilliseconds_ = milliseconds; }

 private:
  void ApplyScreenOutput(ScreenOutput output) override;
  // Windows would keep an inactive window from taking the focus; SDL shows without activating.
  void Pause() const;
  void SetupFullscreenWindow(int width, int height);
  void SetupWindowedWindow(int width, int height);
  void ClearFirstScene();
  bool ReacquireLostDevice(bool fullScreen);
  void NoteFailure(HRESULT result);
  void ChooseMode(bool widescreen, int* width, int* height, bool forBackBuffer);
  void CountPrimitives(uint32_t primitives);
  void ReportDraw(HRESULT result);
  void NoteDroppedDraw(std::set<int>* logged, const char* what, int count);
  void SetStageState(uint32_t stage, uint32_t type, uint32_t value);

  D3DRef<IDirect3D9> d3d_;
  D3DRef<IDirect3DDevice9> device_;
  D3DDISPLAYMODE adapterMode_{};
  D3DPRESENT_PARAMETERS presentParams_{};
  int vertexProcessing_ = 2;
  bool hardwareTransform_ = true;
  bool depthBuffer_ = false;
  bool stencilBuffer_ = false;
  bool lost_ = true;
  bool lostNotResettable_ = false;
  bool resetIssues_ = false;
  bool initializing_ = false;
  bool resetting_ = false;
  bool inScene_ = false;
  std::vector<D3DDISPLAYMODE> displayModes_;
  std::string deviceText_;
  std::string systemText_;
  int adapter_ = 0;
  int backBufferWidth_ = 0;
  int backBufferHeight_ = 0;
  HWND window_ = nullptr;
  uint32_t nativeWidth_ = 0;
  uint32_t nativeHeight_ = 0;
  uint32_t nativeBits_ = 0;
  WindowResolution resolution32_;
  WindowResolution resolution16_;
  bool recreated_ = false;
  Image* boundImages_[2] = {nullptr, nullptr};
  static constexpr int kRenderStateKinds = 11;
  static constexpr int kStageStateKinds = 7;
  static constexpr int kUnknownStageValue = 12;
  int renderStateCache_[kRenderStateKinds] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  int stageCache_[2][kStageStateKinds] = {{12, 12, 12, 12, 12, 12, 12}, {12, 12, 12, 12, 12, 12, 12}};
  std::vector<std::unique_ptr<DX9VBSet>> vertexSets_;
  std::vector<std::unique_ptr<DX9IBSet>> indexSets_;
  // Scaled copies of the caller's vertices, reused from draw to draw.
  std::vector<ScreenVertex> scaledScreen_;
  std::vector<ScreenVertex2> scaledScreen2_;
  std::vector<SceneVertex> scaledScene_;
  // Counts of draws too large for any buffer, each reported once.
  std::set<int> droppedVertexCounts_;
  std::set<int> droppedIndexCounts_;
  bool noFontMakerLogged_ = false;
  int frameCounter_ = 0;
  int cooperativeRetries_ = 0;
  int failedResets_ = 0;
  bool seen32BitMode_ = false;
  bool formatsRegistered_ = false;
  // Decided at the first ask from the desktop's size: -1 until then.
  int largeTargetsAllowed_ = -1;
  int lossPauseMilliseconds_ = 100;

  inline static FreetypeFontMaker fontMaker_ = nullptr;
};

// "Windows XP", "Windows 7" … from the version numbers; "Unknown OS" for any other.
std::string GetOsName(int major, int minor, int suiteMask);
const char* YesNo(bool flag);
// How many fragments of the hardware exclusion list the adapter description contains, in any
// letter case.
int CountExcludedFragments(const std::string& description);
