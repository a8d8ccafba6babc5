/*
 * Selects a screen resolution from candidates offered one at a time. Setup has to come first, as
 * it fixes the wanted size, the native limits and the shape to match; Consider then keeps the best
 * candidate so far, and Choose reports it unless a forced size overrides it.
 */
#include "graphics/window_resolution.h"

#include <cstdlib>

#include "core/log.h"

WindowResolution::WindowResolution(uint32_t targetWidth, uint32_t targetHeight,
                                   uint32_t nativeWidth, uint32_t nativeHeight) {
  if (targetWidth && targetHeight && nativeWidth && nativeHeight) {
    Setup(targetWidth, targetHeight, nativeWidth, nativeHeight);
  }
}

bool WindowResolution::Setup(uint32_t targetWidth, uint32_t targetHeight, uint32_t nativeWidth,
                             uint32_t nativeHeight) {
  if (valid_) {
    // The forced size is not cleared here, so it carries over to the new setup.
    chosenWidth_ = chosenHeight_ = 0;
    widthDifference_ = heightDifference_ = 0;
    targetWidth_ = targetHeight_ = nativeWidth_ = nativeHeight_ = 0;
    valid_ = exactMatch_ = wide_ = portrait_ = false;
  }
  valid_ = targetWidth && targetHeight && nativeWidth && nativeHeight;
  if (!valid_) return false;
  targetWidth_ = targetWidth;
  targetHeight_ = targetHeight;
  nativeWidth_ = nativeWidth;
  nativeHeight_ = nativeHeight;
  const float aspect = static_cast<float>(nativeWidth) / static_cast<float>(nativeHeight);
  wide_ = IsWideAspect(aspect);
  portrait_ = aspect < 1.0f;
  return true;
}

bool WindowResolution::Consider(uint32_t width, uint32_t height) {
  if (!valid_ || exactMatch_ || height < targetHeight_ || width > nativeWidth_ ||
      height > nativeHeight_) {
    return false;
  }
  // The height is at least the target height, which Setup requires to be non-zero, so this cannot
  // divide by zero.
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  if (IsWideAspect(aspect) != wide_ || (aspect < 1.0f) != portrait_) return false;
  if (width == targetWidth_ && height == targetHeight_) {
    chosenWidth_ = width;
    chosenHeight_ = height;
    widthDifference_ = heightDifference_ = 0;
    exactMatch_ = true;
    return true;
  }
  // The casts come before the subtraction because a candidate may be narrower than the target:
  // 1024 against 1280 must give −256, not a wrapped unsigned value.
  const int dh = static_cast<int>(height) - static_cast<int>(targetHeight_);
  const int dw = static_cast<int>(width) - static_cast<int>(targetWidth_);
  if (chosenWidth_ != 0) {
    // The smaller excess height wins, then the smaller width difference in either direction; a
    // full tie goes to the later candidate. For a 1280x720 target, 1360x768 (48, 80) replaces
    // 1366x768 (48, 86), and a height of 1080 is then refused.
    if (dh > heightDifference_) return false;
    if (dh == heightDifference_ && std::abs(widthDifference_) < std::abs(dw)) return false;
  }
  chosenWidth_ = width;
  chosenHeight_ = height;
  widthDifference_ = dw;
  heightDifference_ = dh;
  return true;
}

void WindowResolution::SetForced(uint32_t width, uint32_t height) {
  forcedWidth_ = width;
  forcedHeight_ = height;
}

bool WindowResolution::Choose(uint32_t* width, uint32_t* height) const {
  // A forced size needs both parts non-zero and works even without a valid setup. Exceeding the
  // native size or differing in orientation only logs a warning; the size is still returned.
  if (forcedWidth_ && forcedHeight_) {
    *width = forcedWidth_;
    *height = forcedHeight_;
    if (valid_) {
      if (nativeWidth_ < *width || nativeHeight_ < *height) {
        LOG_WARNING("Forced res " << *width << "x" << *height << " is larger than native desktop res "
                                  << nativeWidth_ << "x" << nativeHeight_);
      }
      if ((*width < *height) != portrait_) {
        LOG_WARNING("Forced res " << *width << "x" << *height
                                  << " is a different orientation from native desktop res "
                                  << nativeWidth_ << "x" << nativeHeight_);
      }
    }
    return true;
  }
  if (valid_ && chosenWidth_ != 0) {
    *width = chosenWidth_;
    *height = chosenHeight_;
    return true;
  }
  // Both outputs are left untouched here, so the caller must check the result before reading them.
  return false;
}
