#pragma once

#include <memory>
#include <vector>

#include "core/math_counter.h"
#include "core/math_steps.h"
#include "core/vec.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/scene_refs.h"

namespace ui {
class UISprite;
}

namespace hom {

// "teleport": a moved item stands at its target at once, hidden for half a second, while a copy
// of its image fades out where it was (first half) and fades in at the target (second half). An
// item whose image does not load is refused, so the game places it. Busy while any copy shows.
// Main thread only.
class HOMMinigameTeleportAnim : public HOMMinigameItemAnim {
 public:
  static constexpr float kTeleportSeconds = 0.5f;

  explicit HOMMinigameTeleportAnim(HOMMinigameBase* minigame);
  ~HOMMinigameTeleportAnim() override;

  void Setup() override {}
  // Shows every item still hidden for its copy and drops the copies.
  void Clear() override;
  bool IsBusy() override { return !entries_.empty(); }
  bool IsItemBusy(HOMItem* item, int mode) override;
  // Shows the item again once its copy has faded in.
  void Update(float dt) override;
  // Each copy at (place − origin) × scale with its size × scale.
  void RenderOver(const Vec2& origin, float scale) override;
  // An item teleporting already only changes its target. False for a null item or one whose
  // image does not load.
  bool MoveItem(HOMItem* item, Vec2 target, HOMItem* other, HOMLayoutWaypoint* waypoint) override;
  // MoveItem for each item given; false when neither is.
  bool MoveItemPair(HOMItem* item1, HOMItem* item2, int a, int b, const Vec2& target1, const Vec2& target2, int c,
                    int d) override;
  // Drops the item's copy; the item stays hidden or shown as it is.
  void CancelItem(HOMItem* item, bool flag) override;

 private:
  struct Entry {
    Entry();
    ~Entry();
    ItemRef item;
    std::unique_ptr<ui::UISprite> sprite;
    math::Counter timer{kTeleportSeconds};
    // Fading out at the start, then in at the target.
    math::Phases phases{0.0f, 1.0f};
    Vec2 start;
    Vec2 target;
    Vec2 size;
  };

  Entry* FindEntry(const HOMItem* item);

  std::vector<std::unique_ptr<Entry>> entries_;
};

// "fadeswap", "fadeswap_f" and "fadeswap_f2": when two items swap places, their images fade out
// at their old places over the kind's duration. The game places the items itself unless the
// instant flag is set. Busy while any image fades. Main thread only.
class HOMMinigameFadeSwapAnim : public HOMMinigameItemAnim {
 public:
  HOMMinigameFadeSwapAnim(HOMMinigameBase* minigame, float seconds);
  ~HOMMinigameFadeSwapAnim() override;

  void Setup() override {}
  void Clear() override { entries_.clear(); }
  bool IsBusy() override { return !entries_.empty(); }
  bool IsItemBusy(HOMItem* item, int mode) override;
  void Update(float dt) override;
  // Both images at (old place − origin) × scale with their native size × scale, fading out.
  void RenderOver(const Vec2& origin, float scale) override;
  // Both items are required. True (the items placed at their targets) only with the instant flag.
  bool MoveItemPair(HOMItem* item1, HOMItem* item2, int a, int b, const Vec2& target1, const Vec2& target2, int c,
                    int d) override;
  // Drops every swap the item takes part in.
  void CancelItem(HOMItem* item, bool flag) override;

  float GetSeconds() const { return seconds_; }

 private:
  struct Entry {
    Entry();
    ~Entry();
    ItemRef item1;
    ItemRef item2;
    std::unique_ptr<ui::UISprite> sprite1;
    std::unique_ptr<ui::UISprite> sprite2;
    // Where each image is drawn: its item's place before the swap.
    Vec2 position1;
    Vec2 position2;
    math::Counter timer;
  };

  float seconds_;
  std::vector<std::unique_ptr<Entry>> entries_;
};

// Registers "teleport", "fadeswap" (1 s), "fadeswap_f" (0.5 s) and "fadeswap_f2" (0.25 s),
// keeping kinds already registered under them.
void RegisterImageCopyItemAnims(HOMMinigameItemAnimFactory& factory);

}  // namespace hom
