#pragma once

#include <string>

#include "hom/itemanims/hom_minigame_itemanim.h"

namespace hom {

// Kinds that answer show and hide requests by running an item action string on the item itself
// (through HOMItem::RunActions), with the animation's parameter text inside the brackets. The
// actions they start run on their own in the item's action list, so the kinds are never busy.
// Every show and hide request answers true; a null item runs nothing.
class HOMMinigameItemActionsAnim : public HOMMinigameItemAnim {
 public:
  using HOMMinigameItemAnim::HOMMinigameItemAnim;

  void Setup() override {}
  void Clear() override {}
  bool IsBusy() override { return false; }
  bool ShowItem(HOMItem* item, int value, int extra) override;
  bool ShowItemAt(HOMItem* item, const Vec2* position) override;
  bool HideItem(HOMItem* item, int value, int extra) override;
  bool HideItemAt(HOMItem* item, const Vec2* position) override;

 protected:
  virtual std::string GetShowActions() const = 0;
  virtual std::string GetHideActions() const = 0;
  static void RunOnItem(HOMItem* item, const std::string& actions);
};

// "scale": GROW_ITEM to show, SHRINK_ITEM to hide, the parameter text bracketed when given.
class HOMMinigameScaleAnim : public HOMMinigameItemActionsAnim {
 public:
  using HOMMinigameItemActionsAnim::HOMMinigameItemActionsAnim;

 protected:
  std::string GetShowActions() const override;
  std::string GetHideActions() const override;
};

// "fade": SHOW_ITEM and HIDE_ITEM over the parameter text's seconds (1.0 without one).
class HOMMinigameFadeAnim : public HOMMinigameItemActionsAnim {
 public:
  using HOMMinigameItemActionsAnim::HOMMinigameItemActionsAnim;

 protected:
  std::string GetShowActions() const override;
  std::string GetHideActions() const override;
};

// "fade_correct": shows and hides at a place as "fade"; a plain hide request hides the item only
// when its value (a byte) is not 0, through HIDE_ITEM with the parameter text bracketed when
// given. A hide with value 0 answers true and leaves the item shown.
class HOMMinigameFadeCorrectAnim : public HOMMinigameFadeAnim {
 public:
  using HOMMinigameFadeAnim::HOMMinigameFadeAnim;

  bool HideItem(HOMItem* item, int value, int extra) override;
};

// Registers "scale", "fade" and "fade_correct", keeping kinds already registered under them.
void RegisterActionItemAnims(HOMMinigameItemAnimFactory& factory);

}  // namespace hom
