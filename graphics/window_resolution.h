#pragma once

#include <cstdint>

// A width ÷ height ratio counts as wide above 1.5 and, for tall portrait screens, below 0.7.
inline bool IsWideAspect(float ratio) { return ratio > 1.5f || ratio < 0.7f; }

// Picks the display mode for one colour depth closest to the size the game was laid out for,
// among the modes no larger than the desktop and of the desktop's shape; a size forced by
// configuration wins over the choice.
class WindowResolution {
 public:
  WindowResolution(uint32_t targetWidth = 0, uint32_t targetHeight = 0, uint32_t nativeWidth = 0,
                   uint32_t nativeHeight = 0);

  bool Setup(uint32_t targetWidth, uint32_t targetHeight, uint32_t nativeWidth,
             uint32_t nativeHeight);
  // Offers one mode; true when it became the chosen one.
  bool Consider(uint32_t width, uint32_t height);
  void SetForced(uint32_t width, uint32_t height);
  // The size to use, or false (outputs untouched) when the record has none.
  bool Choose(uint32_t* width, uint32_t* height) const;

  bool IsValid() const { return valid_; }
  bool IsWide() const { return wide_; }
  bool IsPortrait() const { return portrait_; }

 private:
  uint32_t chosenWidth_ = 0;
  uint32_t chosenHeight_ = 0;
  uint32_t targetWidth_ = 0;
  uint32_t targetHeight_ = 0;
  uint32_t nativeWidth_ = 0;
  uint32_t nativeHeight_ = 0;
  uint32_t forcedWidth_ = 0;
  uint32_t forcedHeight_ = 0;
  int widthDifference_ = 0;
  int heightDifference_ = 0;
  bool valid_ = false;
  bool exactMatch_ = false;
  bool wide_ = false;
  bool portrait_ = false;
};
