#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "graphics/vertex.h"

class FreetypeFont;
class Image;
class ImageCache;
class ImageCachePool;
class TheoraStream;

// A region of the render target and its depth range.
struct Viewport {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  float minZ = 0.0f;
  float maxZ = 1.0f;
};

// Render-state kinds of Graphics::SetRenderState.
enum RenderStateKind {
  kRenderAlphaBlend = 0,
  kRenderAlphaTest = 1,
  kRenderAlphaRef = 2,
  kRenderLighting = 3,
  kRenderDepthWrite = 4,
  kRenderDepthTest = 5,
  kRenderSourceBlend = 6,
  kRenderDestBlend = 7,
  kRenderCulling = 8,
  kRenderAlphaFunc = 9,
  kRenderColourWrite = 10,
};

// Blend values of the two blend-factor states.
enum BlendValue {
  kBlendOne = 3,
  kBlendZero = 4,
  kBlendSourceColour = 5,
  kBlendInverseSourceColour = 6,
  kBlendSourceAlpha = 7,
  kBlendInverseSourceAlpha = 8,
};

// Primitive kinds of every draw.
enum PrimitiveKind {
  kPrimitivePoints = 0,
  kPrimitiveLines = 1,
  kPrimitiveLineStrip = 2,
  kPrimitiveTriangles = 3,
  kPrimitiveTriangleStrip = 4,
  kPrimitiveTriangleFan = 5,
};

// One pending screenshot, captured at the end of the next frame.
struct ScreenshotRequest {
  enum Flags { kKeepPixels = 2, kHalfSize = 4, kJpeg = 8 };
  using Callback = void (*)(ScreenshotRequest* request);

  std::string baseName;
  std::string path;
  int flags = 0;
  Callback callback = nullptr;
  int userData = 0;
  int width = 0;
  int height = 0;
  int format = 0;
  std::unique_ptr<uint8_t[]> pixels;
  uint32_t pixelBytes = 0;
};

// The renderer every drawing caller works through. Exactly one exists per process, reached by
// Graphics::Instance; the base holds what does not depend on the graphics interface.
class Graphics {
 public:
  static Graphics* Instance() { return instance_; }

  Graphics();
  virtual ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  virtual bool Init() = 0;
  virtual bool InitWindow(int width, int height, bool fullScreen) = 0;
  virtual void RegisterSurfaceFormats() = 0;
  virtual void* GetDevice() { return nullptr; }
  virtual void* GetReserved() = 0;
  virtual void ChooseWidescreenMode(int* width, int* height, bool forBackBuffer) = 0;
  virtual void Choose4x3Mode(int* width, int* height, bool forBackBuffer) = 0;
  virtual bool ReleaseAll() = 0;
  virtual bool ReleaseDevice() = 0;
  virtual bool SetScreenSize(int width, int height);
  virtual bool ResetDevice(int width, int height, bool fullScreen) = 0;
  virtual bool TestCooperativeLevel() { return IsDeviceUsable(); }
  virtual bool BeginScene() = 0;
  virtual void EndScene() = 0;
  // Between BeginScene and EndScene.
  virtual bool IsInScene() const { return false; }
  virtual void Clear(uint32_t colour, float depth, uint32_t stencil, uint32_t flags, bool clearDepth,
                     bool clearStencil) = 0;
  virtual bool Present() = 0;
  // Whether what reaches the screen (drawing and clearing in the back buffer, the present) is
  // shown or dropped; drawing into render targets goes on either way, so that captures stay
  // right. A frame whose picture nobody looks at runs its render pass at the cost of the calls;
  // a capture made anew each frame only for that frame's picture may be skipped in it.
  enum class ScreenOutput { kShown, kDiscarded };
  void SetScreenOutput(ScreenOutput output);
  bool IsScreenShown() const { return screenOutput_ == ScreenOutput::kShown; }
  virtual void SetDefaultRenderStates() = 0;
  virtual void SetDefaultTextureStates() = 0;
  virtual void SetTextureStageOp(int stage, int stateKind, int value) = 0;
  virtual void SetRenderState(int stateKind, int value) = 0;
  virtual void SetTexture(int stage, Image* image) = 0;
  virtual void SetTextureAddress(int stage, bool wrapU, bool wrapV) = 0;
  // The matrix is row by row, positions as row vectors, as Direct3D lays out its matrices.
  virtual void SetTransform(int transformKind, const Matrix4& matrix) = 0;
  virtual void SetViewport(const Viewport& viewport) = 0;
  virtual void DrawVertices(const ScreenVertex* vertices, int count, int primitiveKind) = 0;
  virtual void DrawIndexedVertices(const ScreenVertex* vertices, int vertexCount,
                                   const uint16_t* indices, int indexCount, int primitiveKind) = 0;
  virtual void DrawIndexed2Tex(const ScreenVertex2* vertices, int vertexCount,
                               const uint16_t* indices, int indexCount, int primitiveKind) = 0;
  virtual void DrawVertices3D(const SceneVertex* vertices, int count, int primitiveKind) = 0;
  virtual void DrawIndexedVertices3D(const SceneVertex* vertices, int vertexCount,
                                     const uint16_t* indices, int indexCount,
                                     int primitiveKind) = 0;
  virtual void BeginStencil(int compare, int reference, uint32_t writeMask, int failOp, int passOp,
                            int depthFailOp) = 0;
  virtual void EndStencil() = 0;
  virtual std::string GetDeviceName() { return "Unknown Graphics Info"; }
  virtual std::string GetSystemInfo() { return "Unknown System Info"; }
  virtual bool GetTextureMemory(uint32_t* megabytes, bool inMegabytes);
  virtual void FlushImageCaches();
  virtual bool IsDeviceUsable() { return true; }
  virtual bool AllowLargeRenderTargets() { return false; }
  virtual bool IsRendering() { return true; }
  virtual Image* LoadTexture(const std::string& fileName) = 0;
  virtual Image* NewSurface(const void* bytes, uint32_t size) = 0;
  virtual Image* NewDynamicImage(int width, int height, int bitsPerPixel) = 0;
  virtual FreetypeFont* NewFreetypeFont(const std::string& fontName) = 0;
  virtual Image* NewTheoraStream(const std::string& videoName) = 0;
  virtual bool RenderTargetsSupported() { return !renderTargetsDisabled_; }
  virtual bool IsDeviceLost() { return false; }
  virtual bool HasResetIssues() { return false; }
  virtual bool IsInitializing() { return false; }
  virtual bool IsResetting() { return false; }
  virtual void SetLinearFiltering(bool on) { linearFiltering_ = on; }
  virtual void ReleaseBeforeReset();
  virtual void AfterReset() {}
  virtual void ResetBlend();
  virtual void SetGamma(float red, float green, float blue);
  virtual bool GammaSupported() { return false; }

  void SetAdditive(bool on);
  void GetDrawOffset(int* x, int* y) const;
  void SetDrawOffset(int x, int y);
  void UpdateScaleMode();
  void FillBorders();
  void RequestScreenshot(const std::string& name, int flags, ScreenshotRequest::Callback callback,
                         int userData);
  ScreenshotRequest* GetScreenshotRequest() const { return screenshot_.get(); }

  int GetScreenWidth() const { return screenWidth_; }
  int GetScreenHeight() const { return screenHeight_; }
  float GetScale() const { return scale_; }
  int GetScaleMode() const { return scaleMode_; }
  bool IsWindowed() const { return windowed_; }
  bool IsLinearFiltering() const { return linearFiltering_; }
  int GetGraphicsClass() const { return graphicsClass_; }
  void GetGamma(float* red, float* green, float* blue) const;
  void SetRenderTargetsDisabled(bool on) { renderTargetsDisabled_ = on; }
  bool IsSixteenBitColour() const { return sixteenBitColour_; }
  bool IsSquareTexturesOnly() const { return squareTexturesOnly_; }
  // The longest side a back buffer or render target may have; 0 while the renderer has not
  // surveyed its device.
  int GetLargestTarget() const { return largestTarget_; }
  bool IsLowTextureMemory() const { return lowTextureMemory_; }
  bool IsWaitForVSync() const { return waitForVSync_; }
  void SetNoLargeRenderTargets(bool on) { noLargeRenderTargets_ = on; }
  int GetPrimitivesThisFrame() const { return primitivesThisFrame_; }
  int GetDrawCallsThisFrame() const { return drawCallsThisFrame_; }

  ImageCachePool* GetImageCachePool() const { return imageCachePool_.get(); }
  // A pool held before is deleted with its caches; null leaves the renderer without one.
  void SetImageCachePool(std::unique_ptr<ImageCachePool> pool);
  const std::vector<TheoraStream*>& GetVideoStreams() const { return videoStreams_; }
  std::vector<TheoraStream*>& VideoStreams() { return videoStreams_; }

 protected:
  static void SetInstance(Graphics* graphics) { instance_ = graphics; }
  friend void ShutdownRenderer();

  std::vector<TheoraStream*> videoStreams_;
  std::unique_ptr<ImageCachePool> imageCachePool_;
  uint16_t screenWidth_ = 0;
  uint16_t screenHeight_ = 0;
  int windowX_ = -1;
  int windowY_ = -1;
  float scale_ = 1.0f;
  bool windowed_ = false;
  bool linearFiltering_ = false;
  int drawOffsetX_ = 0;
  int drawOffsetY_ = 0;
  std::unique_ptr<ScreenshotRequest> screenshot_;
  int primitivesThisFrame_ = 0;
  int drawCallsThisFrame_ = 0;
  int graphicsClass_ = 3;
  int scaleMode_ = 0;
  float gammaRed_ = 0.5f;
  float gammaGreen_ = 0.5f;
  float gammaBlue_ = 0.5f;
  bool squareTexturesOnly_ = false;
  int largestTarget_ = 0;
  bool sixteenBitColour_ = false;
  bool osMajorIsSix_ = false;
  bool softwareVertexProcessing_ = false;
  bool renderTargetsDisabled_ = false;
  bool waitForVSync_ = false;
  bool osSixPointOneOrLater_ = false;
  bool noGammaCalibration_ = false;
  bool lowTextureMemory_ = false;
  bool noLargeRenderTargets_ = false;

  // The renderer's part of SetScreenOutput; also applied to a device made while it holds.
  virtual void ApplyScreenOutput(ScreenOutput output) { (void)output; }

 private:
  ScreenOutput screenOutput_ = ScreenOutput::kShown;
  inline static Graphics* instance_ = nullptr;
};

// The renderer's list of video streams. Null and already listed streams are ignored.
void RegisterVideoStream(TheoraStream* stream);
void UnregisterVideoStream(TheoraStream* stream);
// Listed streams that currently have a clip.
int CountPlayingVideoStreams();

// The renderer's image-cache pool; null or nothing without renderer or pool.
ImageCache* AcquireImageCache(int width, int height, int depth, const char* sourceFile,
                              const char* function, int line);
void ReleaseImageCache(ImageCache* cache);
void ReleaseFreeImageCacheTargets();

// The symbolic name of a device result code for log lines, or "no error".
std::string GetDxErrorText(int32_t result);

// Once, from the application's shutdown: the pool, the device and the renderer go.
void ShutdownRenderer();
