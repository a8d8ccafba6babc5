/*
 * Collects usage counts from the renderer, the resource manager, the caches and the archives into
 * plain members and prints them as a block of text lines. Sample fetches the figures, clamping the
 * unsigned ones to int32_t, and Draw only formats what the last Sample left. Enable creates and
 * deletes the single report held by Report, and Update repeats Sample when the countdown ends.
 * Draw also works out the vertical shift that its next call applies.
 */
#include "ui/dev/memory_profile.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include "core/string_utils.h"
#include "core/vfs.h"
#include "graphics/alpha_mask_cache.h"
#include "graphics/graphics.h"
#include "graphics/image_cache.h"
#include "graphics/resman.h"
#include "ui/fonts/font_manager.h"

namespace {

// Counts beyond the signed range (a card with more than 2 GB free) show as the largest value
// rather than wrapping to a negative number.
int32_t Saturate(uint64_t value) {
  // The comparison is made in 64 bits, before the narrowing cast: 3,000,000,000 becomes
  // 2,147,483,647.
  return static_cast<int32_t>(
      std::min<uint64_t>(value, static_cast<uint64_t>(std::numeric_limits<int32_t>::max())));
}

// The counts are never negative.
int32_t Sum(int32_t a, int32_t b) {
  // Both operands are widened before adding, because 2,000,000,000 + 2,000,000,000 would overflow
  // int32_t; here it saturates to 2,147,483,647.
  return Saturate(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}

std::string Grouped(int32_t value) { return FormatGroupedInt(value, ',', 3); }

// Returned by reference so that Enable can fill or reset the holder itself.
std::unique_ptr<MemoryProfile>& Report() {
  static std::unique_ptr<MemoryProfile> report;
  return report;
}

}  // namespace

void MemoryProfile::Enable(bool on) {
  if (!on) {
    Report().reset();
  } else if (!Report()) {
    // Reached only when there is no report, so enabling twice keeps the existing one with its
    // figures and offset.
    Report() = std::make_unique<MemoryProfile>();
  }
}

// The caller does not own the pointer, and it dangles after Enable(false), so fetch it anew rather
// than keeping it.
MemoryProfile* MemoryProfile::Current() { return Report().get(); }

MemoryProfile::MemoryProfile() : math::Counter(kSamplePeriod) { Sample(); }

void MemoryProfile::Sample() {
  Graphics* graphics = Graphics::Instance();
  uint32_t textureMemory = 0;
  if (graphics && !graphics->GetTextureMemory(&textureMemory, false)) textureMemory = 0;
  availableTextureMemory_ = Saturate(textureMemory);

  uint32_t count = 0, total = 0, first = 0, second = 0, third = 0;
  res::ResMan::Instance().GetMemoryUsage(&count, &total, &first, &second, &third, false);
  surfaceCount_ = Saturate(count);
  surfaceBytes_ = Saturate(total);
  firstCategoryKB_ = Saturate(first);
  secondCategoryKB_ = Saturate(second);
  thirdCategoryKB_ = Saturate(third);

  // Cleared first because without a renderer or a pool nothing below writes these, and the
  // previous sample's figures would stay on screen.
  cachesUsed_ = cachesFree_ = cachesUsedMemory_ = cachesFreeMemory_ = 0;
  if (ImageCachePool* pool = graphics ? graphics->GetImageCachePool() : nullptr) {
    pool->GetCounts(&cachesUsed_, &cachesFree_, &cachesUsedMemory_, &cachesFreeMemory_);
  }

  AlphaMaskCache::Instance().GetStats(&masksUsed_, &masksUsedBytes_, &masksFree_, &masksFreeBytes_);

  uint32_t entries = 0;
  uint64_t bytes = 0;
  vfs::VFS::Instance().GetArchiveStats(entries, bytes);
  archiveEntries_ = Saturate(entries);
  archiveBytes_ = Saturate(bytes);

  effectCacheUsed_ = effectCacheFree_ = 0;
  if (effectCacheCounter_) effectCacheCounter_(&effectCacheUsed_, &effectCacheFree_);
}

void MemoryProfile::Update(float dt) {
  math::Counter::Update(dt);
  if (!IsDone()) return;
  Sample();
  // Restarts with the full period and drops any overshoot, so a long frame causes one sample, not
  // several.
  remaining = duration;
}

void MemoryProfile::Draw(Vec2 position, float lineHeight) {
  FontManager& fonts = FontManager::Instance();
  Vec2 at = position + offset_;
  // Keeps the first line on screen when the report is taller than the screen; its last lines then
  // run past the bottom instead.
  at.y = std::max(at.y, 0.0f);
  auto line = [&](const std::string& text) {
    fonts.Print(at, "%s", text.c_str());
    at.y += lineHeight;
  };
  line("TEXTURE MEMORY USAGE :");
  line("    * Available Est. : " + Grouped(availableTextureMemory_));
  line("    * TexC           : " + std::to_string(surfaceCount_));
  line("    * TexMem         : " + Grouped(surfaceBytes_));
  line("    * TexMemComp     : " + Grouped(firstCategoryKB_));
  line("    * TexMemFullC    : " + Grouped(secondCategoryKB_));
  line("    * TexMemPal      : " + Grouped(thirdCategoryKB_));
  line("RENDER TARGET USAGE  :");
  line("    * Used / Free    : " + std::to_string(cachesUsed_) + " / " +
       std::to_string(cachesFree_));
  line("    * Total          : " + std::to_string(Sum(cachesUsed_, cachesFree_)));
  line("    * Used/Free MemC : " + Grouped(cachesUsedMemory_) + " / " + Grouped(cachesFreeMemory_));
  line("    * Total Mem      : " + Grouped(Sum(cachesUsedMemory_, cachesFreeMemory_)));
  line("ALPHA MASKUSAGE  :");
  line("    * Used / Free    : " + std::to_string(masksUsed_) + " / " + std::to_string(masksFree_));
  line("    * Total          : " + std::to_string(Sum(masksUsed_, masksFree_)));
  line("    * Used/Free MemC : " + Grouped(masksUsedBytes_) + " / " + Grouped(masksFreeBytes_));
  line("    * Total Mem      : " + Grouped(Sum(masksUsedBytes_, masksFreeBytes_)));
  line("ARCHIVE CACHE USAGE  :");
  line("    * EntryC         : " + std::to_string(archiveEntries_));
  line("    * Total size     : " + std::to_string(archiveBytes_));
  line("VFX CACHE USAGE  :");
  line("    * Used / Free    : " + std::to_string(effectCacheUsed_) + " / " +
       std::to_string(effectCacheFree_));
  // Measured from the unshifted position: measuring the shifted report would find it fitting
  // on the next draw and move it back, flickering between the two places every frame.
  const float bottom = position.y + kLineCount * lineHeight;
  // Used by the next draw. From y 0.5 with a line height of 0.03, 22 lines end at 1.16, so the
  // offset becomes −0.16 and the next draw starts at 0.34. kLineCount must match the number of
  // line() calls above.
  offset_.y = bottom > 1.0f ? 1.0f - bottom : 0.0f;
}
