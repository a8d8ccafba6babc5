#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/math_counter.h"
#include "core/weak_ref.h"
#include "hom/itemanims/hom_minigame_itemanim.h"

namespace hom {

// "rotscale": shows an item by spinning it while it grows from scale 0 to 1 in one second, and
// hides it by spinning it while it shrinks from 1 to 0. The parameter text gives the full turns
// of a spin (at least 1). A spin always plays to its end: Setup, Clear and FinishAll leave it, and
// the kind never reports itself busy. Every show and hide request answers true; a null item
// starts nothing. Main thread only.
class HOMMinigameRotScaleAnim : public HOMMinigameItemAnim {
 public:
  static constexpr float kSpinSeconds = 1.0f;

  using HOMMinigameItemAnim::HOMMinigameItemAnim;

  void Setup() override {}
  void Clear() override {}
  bool IsBusy() override { return false; }
  // Advances the spins, last started first; a spin that ran out leaves its item at the end scale
  // and unturned.
  void Update(float dt) override;
  bool ShowItem(HOMItem* item, int value, int extra) override;
  bool ShowItemAt(HOMItem* item, const Vec2* position) override;
  bool HideItem(HOMItem* item, int value, int extra) override;
  bool HideItemAt(HOMItem* item, const Vec2* position) override;
  // Stops the item's spin where it is: the item keeps its current scale and rotation.
  void CancelItem(HOMItem* item, bool flag) override;

  // The turns of a spin the parameter text asks for: a decimal number of at least 1, else 1.
  static int32_t TurnsFromText(const std::string& text);

 private:
  struct Spin {
    num::WeakRef<HOMItem> item;
    math::Counter timer{kSpinSeconds};
    float startScale = 0.0f;
    float endScale = 1.0f;
    int32_t turns = 1;
  };

  // A spin of the item running already starts over with the new scales and keeps its turns and
  // its current rotation; otherwise a new one starts with the item at the start scale, unturned.
  void StartSpin(HOMItem* item, float startScale, float endScale);
  Spin* FindSpin(const HOMItem* item);

  std::vector<Spin> spins_;
};

// Registers "rotscale", keeping a kind already registered under it.
void RegisterRotScaleItemAnim(HOMMinigameItemAnimFactory& factory);

}  // namespace hom
