#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/vec.h"

// An off-screen render target that drawing code renders into and then draws like a texture. The
// base holds what does not depend on the graphics interface; DX9ImageCache implements it.
class ImageCache {
 public:
  // Runs over a 32-bit copy of the cache's pixels (0xAARRGGBB, rows packed, top row first).
  using PixelCallback = void (*)(uint32_t* pixels, uint32_t width, uint32_t height, void* userData);

  ImageCache() = default;
  // A cache dropped inside its own pass no longer takes the drawing.
  virtual ~ImageCache() { LeaveRendering(); }
  ImageCache(const ImageCache&) = delete;
  ImageCache& operator=(const ImageCache&) = delete;

  virtual bool Create(uint32_t width, uint32_t height, uint32_t depth) = 0;
  virtual void Clear(uint32_t colour) = 0;
  virtual bool BeginRender();
  virtual void EndRender();
  // Frees the device objects; the cache makes them again at its next render pass.
  virtual void Release() = 0;
  virtual bool Recreate() = 0;
  // Keeps the rendered pixels in memory, and puts them back after the device objects went.
  virtual bool Backup() { return false; }
  virtual bool Restore() { return false; }
  virtual void FreeBackup() {}
  // Runs the effects library's blur over the pixels; the three numbers are the blur's own.
  virtual int Blur(void* /*parameters*/, int /*a*/, int /*b*/, int /*c*/) { return 0; }
  // True when the callback ran over the pixels and they were written back.
  virtual bool ProcessPixels(PixelCallback /*callback*/, void* /*userData*/) { return false; }
  virtual void Bind(int stage) = 0;
  // uvScale × v, component by component.
  virtual Vec2 GetUVScale(const Vec2& v) const;
  // Bytes the cache takes: width × height × depth ÷ 8.
  virtual int32_t GetMemorySize() const;
  virtual bool SaveToFile(const std::string& /*path*/, const std::string& /*type*/) { return false; }

  uint32_t GetWidth() const { return width_; }
  uint32_t GetHeight() const { return height_; }
  uint32_t GetDepth() const { return depth_; }
  const Vec2& GetRawUVScale() const { return uvScale_; }
  void SetUVScale(const Vec2& scale) { uvScale_ = scale; }
  bool IsContentValid() const { return contentValid_; }
  void SetContentValid(bool valid) { contentValid_ = valid; }
  const std::string& GetTag() const { return tag_; }
  void SetTag(const std::string& tag) { tag_ = tag; }
  float GetLastUsedTime() const { return lastUsedTime_; }
  void SetLastUsedTime(float seconds) { lastUsedTime_ = seconds; }
  int GetBeginCount() const { return beginCount_; }
  int GetEndCount() const { return endCount_; }
  // "%s : Locks[%i/%i], Last Used %f secs ago" of the tag, the pass counts and the idle time.
  std::string Describe(float now) const;
  // The cache whose render pass is open, null while drawing goes to the screen: what is drawn
  // outside its size is clipped away. Main thread only.
  static const ImageCache* Rendering() { return rendering_; }

 protected:
  // The derived passes mark where drawing goes: Enter once a pass opened, Leave as it closes,
  // giving back the pass it interrupted.
  void EnterRendering() {
    interrupted_ = rendering_;
    rendering_ = this;
  }
  void LeaveRendering() {
    if (rendering_ == this) rendering_ = interrupted_;
    interrupted_ = nullptr;
  }

  uint32_t width_ = 0;
  uint32_t height_ = 0;
  uint32_t depth_ = 0;
  Vec2 uvScale_{1.0f, 1.0f};
  bool contentValid_ = false;
  std::string tag_;
  float lastUsedTime_ = 0.0f;
  int beginCount_ = 0;
  int endCount_ = 0;

 private:
  inline static const ImageCache* rendering_ = nullptr;
  const ImageCache* interrupted_ = nullptr;
};

// The blur the effects library runs over an image cache's pixels (through ProcessPixels); it
// registers itself at start-up. Null until then, and a cache's Blur then does nothing.
using ImageCacheBlurRoutine = int (*)(ImageCache* cache, void* parameters, int a, int b, int c,
                                      const void* region);
void SetImageCacheBlurRoutine(ImageCacheBlurRoutine routine);
ImageCacheBlurRoutine GetImageCacheBlurRoutine();

// "[%ix%ix%i] %s : %i (%s) %s": who holds a cache.
std::string MakeImageCacheTag(uint32_t width, uint32_t height, uint32_t depth, const char* file,
                              int line, const char* function, const char* how);

// The pool of render-target caches: hands out a free cache of the size (or the smallest larger
// one) before it makes a new one. It owns every cache in its two lists.
class ImageCachePool {
 public:
  ImageCachePool(float maxIdleSeconds, uint32_t maxFreeCount, bool allowLarger, bool freeOnRelease);
  // Deletes the caches still held.
  virtual ~ImageCachePool();
  ImageCachePool(const ImageCachePool&) = delete;
  ImageCachePool& operator=(const ImageCachePool&) = delete;

  virtual void GetCounts(int* usedCount, int* freeCount, int* usedMemory, int* freeMemory) const;
  virtual ImageCache* NewCache() = 0;
  // Clears the cache for its new holder; null gives null.
  virtual ImageCache* ReuseCache(ImageCache* cache, const char* file, const char* function, int line,
                                 const Vec2& uvScale);

  virtual ImageCache* Acquire(int width, int height, int depth, const char* sourceFile,
                              const char* function, int line);
  virtual void Release(ImageCache* cache);
  // Makes `count` caches of the size ready in the free list.
  virtual void Reserve(int count, int width, int height, int depth);
  // Every cache in the used list, then every cache in the free list, frees its device objects.
  virtual void ReleaseDeviceObjects();
  // Every cache in the free list frees its backup and its device objects.
  virtual void ReleaseFreeTargets();
  // Deletes the free caches.
  virtual void FlushFree();
  // Deletes every cache, used ones first.
  virtual void DeleteAll();
  // ERROR lines with the counts and every cache's description.
  void LogStatus() const;

  void SetMemoryThreshold(int32_t bytes, bool continueOver) {
    memoryThreshold_ = bytes;
    continueOverThreshold_ = continueOver;
  }
  const std::vector<ImageCache*>& GetUsed() const { return used_; }
  const std::vector<ImageCache*>& GetFree() const { return free_; }
  int GetPeak() const { return peak_; }

 protected:
  // The running time the caches' idle ages are measured against.
  virtual float Now() const;

 private:
  ImageCache* CreateNew(int width, int height, int depth);
  bool OverThreshold(int width, int height, int depth) const;
  void MoveToUsed(ImageCache* cache);

  std::vector<ImageCache*> free_;
  std::vector<ImageCache*> used_;
  int peak_ = 0;
  float maxIdleSeconds_;
  uint32_t maxFreeCount_;
  bool allowLarger_;
  bool freeOnRelease_;
  int32_t memoryThreshold_ = 0;
  bool continueOverThreshold_ = false;
};
