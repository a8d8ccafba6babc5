#pragma once

#include <memory>
#include <vector>

#include "core/math_counter.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/scene_refs.h"
#include "minigames/itemanim/item_anim_conventions.h"

namespace hom {

class HOMMinigameItemAnimFactory;

// A piece grows out of nothing when shown, optionally spinning, gives a short springy pop, and
// shrinks away when hidden ("popanim"). The parameter text is a parameter set: "time" (grow
// and shrink seconds, 0.5), "pop" (pop seconds, 0.2; 0 or less for none), "spin" (whole turns
// per grow or shrink, 0) and "nostart" (pieces shown before the first hide appear at once).
// Nothing moves before the game has started (the animate-moves option). Main thread only.
class HOMMinigamePopAnim : public HOMMinigameItemAnim {
 public:
  struct PopEntry : minigames::WalkedEntry {
    ItemRef item;
    float baseRotation = 0.0f;
    math::Counter counter;
    bool popPhase = false;
    bool show = false;
  };

  using HOMMinigameItemAnim::HOMMinigameItemAnim;
  ~HOMMinigamePopAnim() override;

  void Setup() override;
  // Drops every entry; the pieces keep their scale and rotation.
  void Clear() override { entries_.clear(); }
  bool IsBusy() override { return !entries_.empty(); }
  bool IsItemBusy(HOMItem* item, int mode) override;
  // Ends every current phase; a grow goes on into its pop.
  void FinishAll() override;
  void Update(float dt) override;
  bool ShowItem(HOMItem* item, int value, int extra) override;
  bool HideItem(HOMItem* item, int value, int extra) override;
  bool ShowItemAt(HOMItem* item, const Vec2* position) override;
  bool HideItemAt(HOMItem* item, const Vec2* position) override;
  // Drops the item's entry without restoring anything.
  void CancelItem(HOMItem* item, bool flag) override;

  float GetTime() const { return time_; }
  float GetPop() const { return pop_; }
  int GetSpin() const { return spin_; }
  bool PlaysOnStart() const { return playsOnStart_; }

  static HOMMinigameItemAnim* Make(HOMMinigameBase* minigame);

 private:
  enum class PopKind { kHide, kShow };
  bool Show(HOMItem* item);
  bool Hide(HOMItem* item);
  void AddEntry(HOMItem* item, PopKind kind);
  // One entry's frame; whether it goes on.
  bool Advance(PopEntry& entry, float dt);

  std::vector<std::unique_ptr<PopEntry>> entries_;
  float time_ = 0.5f;
  float pop_ = 0.2f;
  int spin_ = 0;
  bool playsOnStart_ = true;
  bool beforeFirstHide_ = true;
};

// Registers "popanim".
void RegisterPopItemAnim(HOMMinigameItemAnimFactory& factory);

}  // namespace hom
