/*
 * Lends out off-screen render targets and takes them back, so that drawing code reuses device
 * memory instead of creating a target for each use. Acquire checks the memory limit, then tries a
 * free cache of the exact size, then a larger one, and creates a new one last; Release puts the
 * cache back in the free list. The pool owns the caches in both lists, so a holder gives its
 * pointer back through Release and does not delete it. EndRender stamps the time from which
 * Acquire later judges whether a free cache has been idle too long.
 */
#include "graphics/image_cache.h"

#include <algorithm>
#include <cstdio>

#include "core/frame_timer.h"
#include "core/log.h"
#include "graphics/graphics.h"

namespace {

ImageCacheBlurRoutine g_blurRoutine = nullptr;

int32_t SumMemory(const std::vector<ImageCache*>& caches) {
  int32_t total = 0;
  for (const ImageCache* cache : caches) total += cache->GetMemorySize();
  return total;
}

// Only takes the pointer out of the list, keeping the order of the rest; the cache itself lives
// on, and a pointer that is not listed changes nothing.
void Erase(std::vector<ImageCache*>* list, ImageCache* cache) {
  list->erase(std::remove(list->begin(), list->end(), cache), list->end());
}

void DeleteEach(std::vector<ImageCache*>* list) {
  for (ImageCache* cache : *list) delete cache;
  list->clear();
}

uint32_t Area(const ImageCache* cache) { return cache->GetWidth() * cache->GetHeight(); }

}  // namespace

bool ImageCache::BeginRender() {
  ++beginCount_;
  return true;
}

// Idle age counts from the end of the last pass, not from the return to the pool. A cache that has
// never finished a pass keeps the time 0 unless SetLastUsedTime is called.
void ImageCache::EndRender() {
  ++endCount_;
  lastUsedTime_ = static_cast<float>(FrameTimer::GetTime());
}

Vec2 ImageCache::GetUVScale(const Vec2& v) const { return Vec2(uvScale_.x * v.x, uvScale_.y * v.y); }

int32_t ImageCache::GetMemorySize() const {
  // The division is done in whole bytes per pixel: 256 × 256 at depth 32 gives 65536 × 4 = 262144
  // bytes, while a depth below 8 counts as 0.
  return static_cast<int32_t>(width_ * height_ * (depth_ / 8));
}

std::string ImageCache::Describe(float now) const {
  char text[512];
  // The text is cut to fit the buffer. The tag comes first, so a very long tag pushes out the
  // counts and the time.
  std::snprintf(text, sizeof(text), "%s : Locks[%i/%i], Last Used %f secs ago", tag_.c_str(),
                beginCount_, endCount_, static_cast<double>(now - lastUsedTime_));
  return text;
}

void SetImageCacheBlurRoutine(ImageCacheBlurRoutine routine) { g_blurRoutine = routine; }

ImageCacheBlurRoutine GetImageCacheBlurRoutine() { return g_blurRoutine; }

std::string MakeImageCacheTag(uint32_t width, uint32_t height, uint32_t depth, const char* file,
                              int line, const char* function, const char* how) {
  char text[1024];
  // A null file or function prints as an empty text, because %s must not be given null; how is not
  // checked and has to be a real string.
  std::snprintf(text, sizeof(text), "[%ix%ix%i] %s : %i (%s) %s", static_cast<int>(width),
                static_cast<int>(height), static_cast<int>(depth), file ? file : "", line,
                function ? function : "", how);
  return text;
}

ImageCachePool::ImageCachePool(float maxIdleSeconds, uint32_t maxFreeCount, bool allowLarger,
                               bool freeOnRelease)
    : maxIdleSeconds_(maxIdleSeconds),
      maxFreeCount_(maxFreeCount),
      allowLarger_(allowLarger),
      freeOnRelease_(freeOnRelease) {}

// A virtual call in a destructor runs this class's own DeleteAll, not an override from a derived
// pool, whose part is already gone by then.
ImageCachePool::~ImageCachePool() { DeleteAll(); }

float ImageCachePool::Now() const { return static_cast<float>(FrameTimer::GetTime()); }

void ImageCachePool::GetCounts(int* usedCount, int* freeCount, int* usedMemory, int* freeMemory) const {
  *usedCount = static_cast<int>(used_.size());
  *freeCount = static_cast<int>(free_.size());
  *usedMemory = SumMemory(used_);
  *freeMemory = SumMemory(free_);
}

ImageCache* ImageCachePool::ReuseCache(ImageCache* cache, const char* file, const char* function,
                                       int line, const Vec2& uvScale) {
  if (!cache) return nullptr;
  cache->SetContentValid(false);
  cache->SetUVScale(uvScale);
  cache->Clear(0);
  // The tag shows the cache's real size, not the requested one: a 200 × 100 request served by a
  // 256 × 128 cache is tagged 256x128.
  cache->SetTag(MakeImageCacheTag(cache->GetWidth(), cache->GetHeight(), cache->GetDepth(), file,
                                  line, function, "Reused"));
  return cache;
}

bool ImageCachePool::OverThreshold(int width, int height, int depth) const {
  // A threshold of 0 means no limit. With nothing handed out the request passes whatever its size,
  // so one cache larger than the limit can still be had.
  if (memoryThreshold_ == 0 || used_.empty()) return false;
  const int64_t current = SumMemory(used_);
  // Worked out in 64 bits, since 32768 × 32768 at 4 bytes is 4294967296 and does not fit in 32.
  // Free caches are not part of the sum, and reaching the limit exactly is allowed.
  const int64_t request = int64_t{width} * height * (depth / 8);
  if (current + request <= memoryThreshold_) return false;
  LOG_ERROR("Image Cache memory threshold reached!!");
  LOG_ERROR("-----");
  LOG_ERROR("Cur  : " << current << " bytes");
  LOG_ERROR("Max  : " << memoryThreshold_ << " bytes");
  LOG_ERROR("Req  : " << request << " bytes");
  LOG_ERROR("-----");
  LogStatus();
  // The status is logged in both modes; with continueOverThreshold_ set the request still goes
  // ahead.
  return !continueOverThreshold_;
}

void ImageCachePool::MoveToUsed(ImageCache* cache) {
  Erase(&free_, cache);
  used_.push_back(cache);
}

ImageCache* ImageCachePool::Acquire(int width, int height, int depth, const char* sourceFile,
                                    const char* function, int line) {
  if (OverThreshold(width, height, depth)) return nullptr;
  // Old caches are cleared out only while more than maxFreeCount_ are free; then each one found
  // too old goes, even if fewer than that number remain.
  const bool expire = maxIdleSeconds_ > 0.0f && free_.size() > maxFreeCount_;
  const float now = Now();
  const auto w = static_cast<uint32_t>(width);
  const auto h = static_cast<uint32_t>(height);
  const auto d = static_cast<uint32_t>(depth);
  ImageCache* chosen = nullptr;
  std::vector<ImageCache*> candidates;
  std::vector<ImageCache*> expired;
  for (ImageCache* cache : free_) {
    const bool sameDepth = cache->GetDepth() == d;
    if (!chosen && sameDepth && cache->GetWidth() == w && cache->GetHeight() == h) {
      chosen = ReuseCache(cache, sourceFile, function, line, Vec2(1.0f, 1.0f));
      // Without a clear-out the search can stop at the first match; otherwise the loop goes on to
      // check the age of the remaining caches.
      if (!expire) break;
    } else if (!chosen && allowLarger_ && sameDepth && cache->GetWidth() >= w && cache->GetHeight() >= h) {
      // A candidate skips the age test, so the cache picked from this list below cannot be one
      // that was just deleted.
      candidates.push_back(cache);
    } else if (expire && now - cache->GetLastUsedTime() > maxIdleSeconds_) {
      expired.push_back(cache);
    }
  }
  // Deleting waits until the loop over free_ has ended, because erasing inside it would invalidate
  // its iterators.
  for (auto it = expired.rbegin(); it != expired.rend(); ++it) {
    Erase(&free_, *it);
    delete *it;
  }
  if (chosen) {
    MoveToUsed(chosen);
    return chosen;
  }
  if (!candidates.empty()) {
    // The smallest area wastes the least memory; among equal areas the stable sort keeps free-list
    // order, so the one given back earliest wins.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const ImageCache* a, const ImageCache* b) { return Area(a) < Area(b); });
    ImageCache* cache = candidates.front();
    MoveToUsed(cache);
    // The share of the larger cache that the request covers: 128 × 64 inside 256 × 128 gives (0.5,
    // 0.5).
    const Vec2 scale(static_cast<float>(w) / static_cast<float>(cache->GetWidth()),
                     static_cast<float>(h) / static_cast<float>(cache->GetHeight()));
    return ReuseCache(cache, sourceFile, function, line, scale);
  }
  ImageCache* cache = CreateNew(width, height, depth);
  if (!cache) return nullptr;
  cache->SetTag(MakeImageCacheTag(w, h, d, sourceFile, line, function, "New"));
  used_.push_back(cache);
  // Moving a cache between the lists leaves the total as it was, so the peak can only rise here.
  peak_ = std::max(peak_, static_cast<int>(used_.size() + free_.size()));
  return cache;
}

// A new cache, created on the device; after a failure the free caches give back their device
// memory and the creation is tried once more.
ImageCache* ImageCachePool::CreateNew(int width, int height, int depth) {
  const auto w = static_cast<uint32_t>(width);
  const auto h = static_cast<uint32_t>(height);
  const auto d = static_cast<uint32_t>(depth);
  ImageCache* cache = NewCache();
  if (!cache) return nullptr;
  if (cache->Create(w, h, d)) return cache;
  LogStatus();
  delete cache;
  // In this mode Release has already freed the device objects of the caches it put in the free
  // list, so flushing them would gain nothing.
  if (freeOnRelease_) return nullptr;
  ReleaseFreeTargets();
  cache = NewCache();
  if (!cache) return nullptr;
  if (cache->Create(w, h, d)) return cache;
  LOG_ERROR("Unable to create cache even after flushing old memory buffers...");
  delete cache;
  return nullptr;
}

void ImageCachePool::Release(ImageCache* cache) {
  // A cache not handed out (already given back) stays where it is: listing it twice would
  // delete it twice.
  if (!cache || std::find(used_.begin(), used_.end(), cache) == used_.end()) return;
  cache->FreeBackup();
  Graphics* graphics = Graphics::Instance();
  // Device objects normally stay alive for quick reuse; they are given up here only in the
  // free-on-release mode or when texture memory is low.
  if (freeOnRelease_ || (graphics && graphics->IsLowTextureMemory())) cache->Release();
  free_.push_back(cache);
  Erase(&used_, cache);
}

void ImageCachePool::Reserve(int count, int width, int height, int depth) {
  std::vector<ImageCache*> made;
  for (int i = 0; i < count; ++i) {
    // All are acquired before any is released; releasing inside the loop would hand out the same
    // cache each time. Matching free caches count too: with two free, a request for three makes
    // one. Failed requests leave nulls, which Release ignores.
    made.push_back(Acquire(width, height, depth, "image_cache", "ImageCachePool::Reserve", __LINE__));
  }
  for (ImageCache* cache : made) Release(cache);
}

void ImageCachePool::ReleaseDeviceObjects() {
  for (ImageCache* cache : used_) cache->Release();
  for (ImageCache* cache : free_) cache->Release();
}

void ImageCachePool::ReleaseFreeTargets() {
  for (ImageCache* cache : free_) {
    cache->FreeBackup();
    cache->Release();
  }
}

void ImageCachePool::FlushFree() { DeleteEach(&free_); }

// Caches still handed out are deleted as well, so pointers kept by their holders are invalid
// afterwards.
void ImageCachePool::DeleteAll() {
  DeleteEach(&used_);
  DeleteEach(&free_);
}

void ImageCachePool::LogStatus() const {
  const float now = Now();
  LOG_ERROR("Render Cache status");
  LOG_ERROR("Used : " << used_.size());
  LOG_ERROR("Free : " << free_.size());
  LOG_ERROR("Peak : " << peak_);
  LOG_ERROR("Used Render targets: ");
  for (size_t i = 0; i < used_.size(); ++i) {
    LOG_ERROR("Target #" << i << " : " << used_[i]->Describe(now));
  }
  LOG_ERROR("Free Render targets: ");
  for (size_t i = 0; i < free_.size(); ++i) {
    LOG_ERROR("Target #" << i << " : " << free_[i]->Describe(now));
  }
}
