#pragma once

#include <cstdint>

#include "core/math_counter.h"
#include "core/vec.h"

// The developer's on-screen memory report: texture memory (the renderer's estimate and the
// resource manager's ready surfaces), render-target caches, alpha masks, the mounted archives'
// caches of unpacked entries and the cutscene effect cache, sampled at once and then once a
// second, printed through the font manager's debug texts. The application shell creates and
// deletes the one report and, while it exists, updates and draws it every frame.
// Main thread only.
class MemoryProfile : public math::Counter {
 public:
  static constexpr float kSamplePeriod = 1.0f;
  static constexpr int kLineCount = 22;

  // The cutscene effect cache's objects in use and free; the cutscenes install it.
  using EffectCacheCounter = void (*)(int* used, int* free);
  // Null (the start) counts zero.
  static void SetEffectCacheCounter(EffectCacheCounter counter) { effectCacheCounter_ = counter; }

  // Samples at once.
  MemoryProfile();

  // On makes the process's report when there is none; off deletes it.
  static void Enable(bool on);
  // The process's report; null while disabled.
  static MemoryProfile* Current();

  // Refreshes every number.
  void Sample();
  // Counts the second down; when it has run out, samples and starts the next second.
  void Update(float dt) override;
  // Queues the report's lines from the position down, one line height apart. A report that
  // passes the bottom edge of the screen is drawn higher from the next draw on, but never
  // above the top edge.
  void Draw(Vec2 position, float lineHeight);

  Vec2 GetOffset() const { return offset_; }

 private:
  Vec2 offset_;
  int32_t availableTextureMemory_ = 0;
  int32_t surfaceCount_ = 0;
  int32_t surfaceBytes_ = 0;
  int32_t firstCategoryKB_ = 0;
  int32_t secondCategoryKB_ = 0;
  int32_t thirdCategoryKB_ = 0;
  int32_t cachesUsed_ = 0;
  int32_t cachesFree_ = 0;
  int32_t cachesUsedMemory_ = 0;
  int32_t cachesFreeMemory_ = 0;
  int32_t masksUsed_ = 0;
  int32_t masksFree_ = 0;
  int32_t masksUsedBytes_ = 0;
  int32_t masksFreeBytes_ = 0;
  int32_t archiveEntries_ = 0;
  int32_t archiveBytes_ = 0;
  int32_t effectCacheUsed_ = 0;
  int32_t effectCacheFree_ = 0;

  inline static EffectCacheCounter effectCacheCounter_ = nullptr;
};
