#pragma once

class ImageCache;

// The pool of render-target image caches, as the renderer drives it around device resets and
// shutdown. The image-cache module completes it with its caches and lists.
class ImageCachePool {
 public:
  virtual ~ImageCachePool() = default;
  virtual ImageCache* Acquire(int width, int height, int depth, const char* sourceFile,
                              const char* function, int line) = 0;
  virtual void Release(ImageCache* cache) = 0;
  // Makes `count` caches of the size ready in the free list.
  virtual void Reserve(int count, int width, int height, int depth) = 0;
  // Every cache in the used list, then every cache in the free list, frees its device objects.
  virtual void ReleaseDeviceObjects() = 0;
  // Every cache in the free list frees its device objects.
  virtual void ReleaseFreeTargets() = 0;
  // Deletes the free caches.
  virtual void FlushFree() = 0;
  // Deletes every cache.
  virtual void DeleteAll() = 0;
};
