#pragma once

#include <vector>

#include "core/math_counter.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/scene_refs.h"

// "monkeytimer": a clicked piece plays an animation item over it, made in its room from the
// image named after the piece with "_correct" (found) or "_wrong" (a wrong click). A found piece
// goes at once; a wrongly clicked one is held hidden for two seconds and then comes back, one
// piece at a time. Shows and hides asked for while an animation item plays wait until it has
// gone, then run in the order they came. Every item is held weakly: one deleted meanwhile is
// simply dropped. Main thread only.
class MF2MonkeyTimerAnim : public hom::HOMMinigameItemAnim {
 public:
  static constexpr float kHoldSeconds = 2.0f;

  using HOMMinigameItemAnim::HOMMinigameItemAnim;

  // Empties both waiting lists.
  void Setup() override;
  // Gives the held piece back and empties both waiting lists.
  void Clear() override;
  // An animation item plays.
  bool IsBusy() override { return playing_; }
  // An animation item plays or a piece is held, whatever the piece asked about.
  bool IsItemBusy(hom::HOMItem* item, int mode) override;
  // Until the animation item has gone, only its end is watched; then the held piece's time runs
  // and the waiting shows, then the waiting hides, are applied.
  void Update(float dt) override;
  bool ShowItem(hom::HOMItem* item, int value, int extra) override;
  bool HideItem(hom::HOMItem* item, int value, int extra) override;
  // Queued while an animation item plays, else applied; false for none or the animation item.
  bool ShowItemAt(hom::HOMItem* item, const Vec2* position) override;
  bool HideItemAt(hom::HOMItem* item, const Vec2* position) override;
  // The "_correct" animation over the piece, which is made invisible; false for none.
  bool NotifyItem(hom::HOMItem* item, int value) override;
  // Holds the piece hidden for two seconds under its "_wrong" animation (unless one plays
  // already). A second wrong piece while one is held is a caller's fault: logged and refused.
  bool OnItemWrong(hom::HOMItem* item, int value) override;
  // Forgets the piece as the held one and in both waiting lists.
  void CancelItem(hom::HOMItem* item, bool flag) override;

  static hom::HOMMinigameItemAnim* Make(hom::HOMMinigameBase* minigame);

  hom::HOMItem* GetAnimationItem() const { return animationItem_.Get(); }
  hom::HOMItem* GetHeldItem() const { return held_.Get(); }

 private:
  // The animation item from the image named after the piece with the suffix, over the piece's
  // rectangle on its layer; none when the image makes no item.
  void StartAnimation(hom::HOMItem* item, const char* suffix);
  // Whether the animation item has gone (deleted, or flagged for removal).
  bool AnimationEnded() const;
  void ApplyWaiting();

  hom::ItemRef animationItem_;
  // Set while an animation item is known to play, until Update sees its end: the waiting lists
  // keep their order even when the item is deleted between two updates.
  bool playing_ = false;
  hom::ItemRef held_;
  math::Counter holdTimer_{kHoldSeconds, -1.0f};
  std::vector<hom::ItemRef> waitingShows_;
  std::vector<hom::ItemRef> waitingHides_;
};
