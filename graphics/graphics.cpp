/*
 * Holds the part of the renderer that needs no graphics interface: screen size, gamma, blend
 * presets, border bars and the pending screenshot, with device work passed to virtual methods. The
 * free functions for streams and image caches reach the renderer through Graphics::Instance and do
 * nothing, or return null or 0, without one. Streams are listed by raw pointer and not owned, so
 * each must be unregistered before it is deleted. ShutdownRenderer takes everything down in a
 * fixed order.
 */
#include "graphics/graphics.h"

#include <algorithm>
#include <cctype>

#include "graphics/alpha_mask_cache.h"
#include "graphics/image_cache.h"
#include "graphics/screen.h"
#include "graphics/theora_stream.h"
#include "platform/d3d9/d3d9_types.h"
#include "platform/theora/video_manager.h"

namespace {

float ClampGamma(float value) { return std::min(1.0f, std::max(0.0f, value)); }

// The name less its extension, lower-cased; a name without '.' is taken whole.
std::string ScreenshotBaseName(const std::string& name) {
  std::string base = name.substr(0, name.rfind('.'));
  // The lambda takes unsigned char because tolower is undefined for the negative values a plain
  // char can hold.
  std::transform(base.begin(), base.end(), base.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return base;
}

}  // namespace

Graphics::Graphics() = default;

Graphics::~Graphics() {
  // Deleting a renderer that is not the current one must leave the current one reachable.
  if (instance_ == this) instance_ = nullptr;
}

void Graphics::SetImageCachePool(std::unique_ptr<ImageCachePool> pool) { imageCachePool_ = std::move(pool); }

bool Graphics::SetScreenSize(int width, int height) {
  screenWidth_ = static_cast<uint16_t>(width);
  screenHeight_ = static_cast<uint16_t>(height);
  UpdateScreenGlobals(screenWidth_, screenHeight_);
  return true;
}

// False tells the caller that the output was not written and must not be read.
bool Graphics::GetTextureMemory(uint32_t*, bool) { return false; }

void Graphics::FlushImageCaches() {
  if (imageCachePool_) imageCachePool_->FlushFree();
}

// Must run before the device is reset: Direct3D 9 refuses a reset while default-pool resources are
// still held.
void Graphics::ReleaseBeforeReset() {
  if (imageCachePool_) imageCachePool_->ReleaseDeviceObjects();
  AlphaMaskCache::Instance().MarkUsedForRebuild();
}

void Graphics::ResetBlend() {
  SetRenderState(kRenderAlphaTest, 1);
  SetRenderState(kRenderSourceBlend, kBlendSourceAlpha);
  SetRenderState(kRenderDestBlend, kBlendInverseSourceAlpha);
}

void Graphics::SetAdditive(bool on) {
  if (!on) {
    ResetBlend();
    return;
  }
  // Adds the source, weighted by its alpha, to the full target: 200 at alpha 0.5 over 100 gives
  // 200, where ResetBlend's factors give 150.
  SetRenderState(kRenderAlphaTest, 0);
  SetRenderState(kRenderSourceBlend, kBlendSourceAlpha);
  SetRenderState(kRenderDestBlend, kBlendOne);
}

void Graphics::SetGamma(float red, float green, float blue) {
  gammaRed_ = ClampGamma(red);
  gammaGreen_ = ClampGamma(green);
  gammaBlue_ = ClampGamma(blue);
}

void Graphics::GetGamma(float* red, float* green, float* blue) const {
  *red = gammaRed_;
  *green = gammaGreen_;
  *blue = gammaBlue_;
}

void Graphics::GetDrawOffset(int* x, int* y) const {
  *x = drawOffsetX_;
  *y = drawOffsetY_;
}

void Graphics::SetDrawOffset(int x, int y) {
  drawOffsetX_ = x;
  drawOffsetY_ = y;
}

// The mode is stored, not worked out on reading, so this must run after scale_ changes.
void Graphics::UpdateScaleMode() { scaleMode_ = scale_ < 1.0f ? 1 : (scale_ > 1.0f ? 2 : 0); }

void Graphics::FillBorders() {
  const int ox = g_screen.drawOffsetX;
  const int oy = g_screen.drawOffsetY;
  const int sw = screenWidth_;
  const int sh = screenHeight_;
  struct Bar {
    int x, y, width, height;
  };
  Bar bars[4];
  int count = 0;
  // On a 640x480 screen with ox 80 and oy 0, the side bars start at x 0 and 720, each 80 wide and
  // 480 high.
  if (ox >= 1) {
    const int y = oy >= 1 ? oy : 0;
    bars[count++] = {0, y, ox, sh};
    bars[count++] = {sw + ox, y, ox, sh};
  }
  if (oy >= 1) {
    // With both offsets set, these bars also cover the corners: ox 80 makes them 640 + 160 = 800
    // wide. The side bars start at oy, so they do not overlap the top one.
    const int width = ox >= 1 ? sw + 2 * ox : sw;
    bars[count++] = {0, 0, width, oy};
    bars[count++] = {0, sh + oy, width, oy};
  }
  if (count == 0) return;
  // Up to 4 bars of 6 vertices are written, so the scratch buffer must hold at least 24.
  ScreenVertex* vertices = GetScratchVertices();
  for (int i = 0; i < count; ++i) {
    const float left = static_cast<float>(bars[i].x);
    const float top = static_cast<float>(bars[i].y);
    const float right = left + static_cast<float>(bars[i].width);
    const float bottom = top + static_cast<float>(bars[i].height);
    const float corners[6][2] = {{left, top},  {right, top},   {right, bottom},
                                 {left, top},  {right, bottom}, {left, bottom}};
    for (int k = 0; k < 6; ++k) {
      vertices[i * 6 + k] = ScreenVertex{corners[k][0], corners[k][1], 0.0f, 1.0f, 0xFF000000u, 0.0f, 0.0f};
    }
  }
  // Without a texture the bars take their opaque black from the vertex colour alone. Stage 0 is
  // left unset for later draws.
  SetTexture(0, nullptr);
  DrawVertices(vertices, count * 6, kPrimitiveTriangles);
}

void Graphics::SetScreenOutput(ScreenOutput output) {
  screenOutput_ = output;
  ApplyScreenOutput(output);
}

void Graphics::RequestScreenshot(const std::string& name, int flags,
                                 ScreenshotRequest::Callback callback, int userData) {
  // Only one request is held: a new one deletes a request still pending, without running its
  // callback.
  screenshot_ = std::make_unique<ScreenshotRequest>();
  screenshot_->baseName = ScreenshotBaseName(name);
  screenshot_->flags = flags;
  screenshot_->callback = callback;
  screenshot_->userData = userData;
}

void RegisterVideoStream(TheoraStream* stream) {
  Graphics* graphics = Graphics::Instance();
  if (!graphics || !stream) return;
  std::vector<TheoraStream*>& streams = graphics->VideoStreams();
  // A stream listed twice would be counted twice by CountPlayingVideoStreams.
  if (std::find(streams.begin(), streams.end(), stream) == streams.end()) streams.push_back(stream);
}

void UnregisterVideoStream(TheoraStream* stream) {
  Graphics* graphics = Graphics::Instance();
  if (!graphics) return;
  std::vector<TheoraStream*>& streams = graphics->VideoStreams();
  streams.erase(std::remove(streams.begin(), streams.end(), stream), streams.end());
}

int CountPlayingVideoStreams() {
  Graphics* graphics = Graphics::Instance();
  if (!graphics) return 0;
  const std::vector<TheoraStream*>& streams = graphics->GetVideoStreams();
  return static_cast<int>(std::count_if(streams.begin(), streams.end(),
                                        [](TheoraStream* stream) { return stream->HasClip(); }));
}

ImageCache* AcquireImageCache(int width, int height, int depth, const char* sourceFile,
                              const char* function, int line) {
  Graphics* graphics = Graphics::Instance();
  ImageCachePool* pool = graphics ? graphics->GetImageCachePool() : nullptr;
  return pool ? pool->Acquire(width, height, depth, sourceFile, function, line) : nullptr;
}

void ReleaseImageCache(ImageCache* cache) {
  Graphics* graphics = Graphics::Instance();
  ImageCachePool* pool = graphics ? graphics->GetImageCachePool() : nullptr;
  if (pool) pool->Release(cache);
}

void ReleaseFreeImageCacheTargets() {
  Graphics* graphics = Graphics::Instance();
  ImageCachePool* pool = graphics ? graphics->GetImageCachePool() : nullptr;
  if (pool) pool->ReleaseFreeTargets();
}

std::string GetDxErrorText(int32_t result) {
  const char* name = D3DResultName(result);
  return name ? name : "no error";
}

void ShutdownRenderer() {
  Graphics* graphics = Graphics::Instance();
  if (!graphics) return;
  // Streams that outlive the player must not keep its clips.
  for (TheoraStream* stream : graphics->videoStreams_) stream->Close();
  delete theora::VideoManager::GetCurrent();
  // The caches go while the device still exists. Once the pool is null, a late ReleaseImageCache
  // does nothing.
  if (graphics->imageCachePool_) {
    graphics->imageCachePool_->DeleteAll();
    graphics->imageCachePool_.reset();
  }
  // Called on the whole object, since a virtual call from ~Graphics would no longer reach the
  // derived renderer.
  graphics->ReleaseAll();
  delete graphics;
  Graphics::SetInstance(nullptr);
}
