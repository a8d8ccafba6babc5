#pragma once

#include <cstdint>
#include <memory>

#include "core/vec.h"

class ImageCache;

namespace vfx {

// A blurred copy of whatever is drawn between BeginCapture and EndCapture: the drawing lands in a
// down-sampled render target, which EndCapture blurs on the processor with an N × N box of ones
// (through the image caches' blur routine) and Render stretches back over a rectangle of the
// screen. Owners capture again whenever IsStale says the target holds no valid picture (a lost
// device, a failed capture). Main thread only.
class VFXBlur {
 public:
  VFXBlur();
  // Gives the target back to the image-cache pool.
  ~VFXBlur();
  VFXBlur(const VFXBlur&) = delete;
  VFXBlur& operator=(const VFXBlur&) = delete;

  // Takes a render target of the power-of-two sides holding width × scale by height × scale
  // pixels (width and height in pixels) and builds the kernel (kernel sizes below 2 blur
  // nothing). Nothing when a target is held already; without a pool, or when the pool hands back
  // a smaller target that cannot be made at the wanted size, the blur stays without target.
  void Init(int width, int height, int depth, float scale, int kernelSize);
  // Makes the target the render target and clears it to the colour; callers then draw with their
  // scale reduced to the blur's scale. False while capturing, without target, or when the
  // target cannot become the render target.
  bool BeginCapture(uint32_t clearColour);
  // Ends the capture and runs the blur pass; answers whether the target holds a valid picture
  // (false when no capture runs, true without target).
  bool EndCapture();
  // The picture at (position − origin) × scale, of size × scale, with linear filtering and no
  // pixel snapping. Nothing while capturing, without target, or without a valid picture (which
  // marks the blur stale).
  void Render(const Vec2& origin, float scale);
  // Keep the picture in memory before a device reset and put it back after.
  void SaveContent();
  void RestoreContent();

  bool IsStale() const { return stale_; }
  bool IsCapturing() const { return capturing_; }
  ImageCache* GetTarget() const { return target_; }
  const Vec2& GetPosition() const { return position_; }
  void SetPosition(const Vec2& position) { position_ = position; }
  const Vec2& GetSize() const { return size_; }
  void SetSize(const Vec2& size) { size_ = size; }
  uint32_t GetColour() const { return colour_; }
  void SetColour(uint32_t argb) { colour_ = argb; }
  float GetScale() const { return scale_; }
  int GetKernelSize() const { return kernelSize_; }
  const Vec2& GetUVExtent() const { return uvExtent_; }
  int GetCapturedWidth() const { return capturedWidth_; }
  int GetCapturedHeight() const { return capturedHeight_; }
  int GetTextureWidth() const { return textureWidth_; }
  int GetTextureHeight() const { return textureHeight_; }

 private:
  // Whether a save or restore of the picture may run now.
  bool CanKeepContent() const;
  void UpdateStale();

  ImageCache* target_ = nullptr;  // the pool's
  Vec2 uvExtent_{1.0f, 1.0f};
  Vec2 position_{0.0f, 0.0f};
  Vec2 size_{1.0f, 1.0f};
  int textureWidth_ = 0;
  int textureHeight_ = 0;
  int capturedWidth_ = 0;
  int capturedHeight_ = 0;
  uint32_t colour_ = 0xFFFFFFFFu;
  float scale_ = 1.0f;
  int kernelSize_ = 0;
  std::unique_ptr<int[]> kernel_;
  bool capturing_ = false;
  bool stale_ = true;
};

// The image caches' blur routine (graphics' ImageCache::Blur reaches it through its slot): a box
// filter over the cache's pixels with the a × a kernel of weights in parameters (an int array),
// divided by the weights' sum, on the rectangle of b × c pixels at the top left (limited to the
// cache), or on the BoxFilterRect region when one is given. Answers 1 when the pass ran, 0
// without a cache, parameters, a or b, or when the cache's pixels cannot be reached.
int BlurImageCache(ImageCache* cache, void* parameters, int a, int b, int c, const void* region);
// Installs BlurImageCache in graphics' slot; the application does it once at start-up. It holds
// no state, so a run reset leaves it in place.
void InstallBlurRoutine();

}  // namespace vfx
