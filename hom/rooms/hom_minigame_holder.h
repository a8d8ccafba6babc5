#pragma once

#include "core/vec.h"

namespace hom {

class HOMMinigameBase;

// The runner of one mini-game inside its overlay, as far as clicks reach it: its two click
// entries, by the mouse at a point, and by a pointer index at a point. Both pick the clicked
// item through the held item's Pick and fire the item registry's OnClicked for it; the item
// queue delivers its clicks aimed at a mini-game here. Opening, ticking and closing mini-games
// come with the holder itself. Main thread only.
class HOMMinigameHolder {
 public:
  HOMMinigameHolder() = default;
  virtual ~HOMMinigameHolder() = default;
  HOMMinigameHolder(const HOMMinigameHolder&) = delete;
  HOMMinigameHolder& operator=(const HOMMinigameHolder&) = delete;

  virtual void OnClick(const Vec2& point) = 0;
  virtual void OnClickPointer(int pointer, const Vec2& point) = 0;
  // The mini-game it runs; null before it opened one.
  virtual HOMMinigameBase* GetMinigame() const { return nullptr; }
};

}  // namespace hom
