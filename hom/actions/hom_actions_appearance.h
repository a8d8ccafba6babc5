#pragma once

#include <memory>

#include "hom/actions/hom_action.h"

namespace hom {

// The keywords that change how a scene item looks or whether it takes part in the game. Fades and
// scales publish their values through the action channels, which the item combines; the others
// set the item's flags. A missing target is a log line and the action finishes. Main thread only.

// SHOW_ITEM, HIDE_ITEM and DELETE_ITEM: fades the item's alpha from one value to the other over
// Var1 seconds (1 s when empty); a non-empty Var2 takes over a fade already running from where it
// is. Hiding ends with the item invisible and its old alpha back; deleting also kills it.
class HOMActionShowItem : public HOMAction {
 public:
  enum class Deletes { kNo, kYes };
  HOMActionShowItem(HOMItem* target, const ActionInfo* record, HOMRoom* room, float fromAlpha, float toAlpha,
                    Deletes deletes);
  void Execute() override;
  void OnStop() override;
  void Tick(float seconds) override;
  // An instant fade has left the item as it ends at once: it drives no alpha while it blocks.
  bool HasValue1() const override { return !instant_; }

  float from;
  float to;
  // The item's alpha when the action was built, given back after hiding.
  float restoreAlpha;
  bool deleteItem;

 private:
  bool instant_ = false;
  bool Hides() const;
  // Finishes the item's other fades and starts from the alpha they left; answers the duration
  // scaled to the distance left.
  float TakeOverRunningFade(float duration);
  void BeginShowing();
};

// GROW_ITEM and SHRINK_ITEM: scales the item over Var1 seconds (1 s when empty).
class HOMActionScaleItem : public HOMAction {
 public:
  HOMActionScaleItem(HOMItem* target, const ActionInfo* record, HOMRoom* room, float fromScale, float toScale)
      : HOMAction(target, record, room), from(fromScale), to(toScale) {}
  void Execute() override;
  void OnStop() override;
  void Tick(float seconds) override;
  bool HasValue3() const override { return true; }

  float from;
  float to;
};

// GLOW_ITEM and DEMO_GLOW: the item glows until the run timer ends (Var1 whole seconds when
// given).
class HOMActionGlowItem : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Execute() override;
  void OnStop() override;
  bool IsGlowEffect() const override { return true; }
  bool BlocksPlayer() const override { return false; }
};

// HINT_ITEM and HINT_ITEM_TUTORIAL: the room hints the item; HINT_ITEM_TUTORIAL also points the
// running tutorial's spotlight at it.
class HOMActionHintItem : public HOMAction {
 public:
  enum class Tutorial { kNo, kYes };
  HOMActionHintItem(HOMItem* target, const ActionInfo* record, HOMRoom* room, Tutorial forTutorial)
      : HOMAction(target, record, room), tutorial(forTutorial == Tutorial::kYes) {}
  void Execute() override;
  bool BlocksPlayer() const override { return false; }

  bool tutorial;
};

// SET_ACTIVE, SET_VISIBLE, KILL_ITEM, ENABLE_HINTING, ENABLE_SPARKLING and ENABLE_GLOWING: one
// flag of the item from Var1 (true unless empty or starting with '0'); KILL_ITEM ignores it.
class HOMActionItemAttribute : public HOMAction {
 public:
  enum class Attribute { kActive = 0, kVisible = 1, kKill = 2, kHinting = 3, kSparkling = 4, kGlowing = 5 };
  HOMActionItemAttribute(HOMItem* target, const ActionInfo* record, HOMRoom* room, Attribute which)
      : HOMAction(target, record, room), attribute(which) {}
  void Execute() override;

  Attribute attribute;

 private:
  // The room shows the sparkling item's sparkle again when the system options ask for it.
  void ReaddSparkle();
};

std::unique_ptr<HOMAction> CreateShowItemAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateHideItemAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateDeleteItemAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateGrowItemAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateShrinkItemAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateGlowItemAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateDemoGlowAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateHintItemAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateHintItemTutorialAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateSetActiveAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateSetVisibleAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateKillItemAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateEnableHintingAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateEnableSparklingAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateEnableGlowingAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);

}  // namespace hom
