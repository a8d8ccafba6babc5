#pragma once

#include <memory>

#include "hom/actions/hom_action.h"

namespace hom {

// The keywords that change the player's progress: the inventory (adding items with or without
// their fly-in, removing them for good or for the moment), the keyword store (setting, committing
// and clearing keywords), the reward popup and the achievements (keywords, timers, counters).
// Each does its work in Execute and is done at once, whatever happened; its complaints are log
// lines. Without a keyword store the keyword actions do nothing, and without the application's
// achievements the achievement actions do nothing. Main thread only.

// ADD_INVENTORY: the items named in Var1 to Var3 fly in (or are added at once when no flight
// starts); with no Var the target item is picked up from the scene.
class HOMActionAddInventory : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Execute() override;

 private:
  void AddNamed(const std::string& name);
  void PickUpTarget();
};

// ADD_INVENTORY_INSTANT: one Var1 is added at once, without a flight or a sound.
class HOMActionAddInventoryInstant : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Execute() override;
};

// REMOVE_INVENTORY: Var1 (else the target's name) loses one unit or use; Var2 uses up every
// reuse, Var3 removes the whole count.
class HOMActionRemoveInventory : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Execute() override;
};

// TEMP_REMOVE_INVENTORY: Var1 (else the target's name) loses one unit until the removal is
// confirmed or undone.
class HOMActionTempRemoveInventory : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Execute() override;
};

// SET_KEYWORD: the keywords of Var1; Var2 makes them temporary, Var3 makes this room their owner.
class HOMActionSetKeyword : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Execute() override;
};

// COMMIT_KEYWORDS and CLEAR_KEYWORDS: the temporary keywords (this room's with Var1) become
// permanent, or are dropped.
class HOMActionKeywords : public HOMAction {
 public:
  HOMActionKeywords(HOMItem* target, const ActionInfo* record, HOMRoom* room, bool clearKeywords)
      : HOMAction(target, record, room), clear(clearKeywords) {}
  void Execute() override;

  bool clear;
};

// ADD_REWARD: the reward popup gives Var1, Var2 times (1 when empty), with the text Var3.
class HOMActionAddReward : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Execute() override;
};

// SET_ACHIEV_KEYWORD and DROP_ACHIEV_KEYWORD on Var1.
class HOMActionAchievementKeyword : public HOMAction {
 public:
  HOMActionAchievementKeyword(HOMItem* target, const ActionInfo* record, HOMRoom* room, bool setKeyword)
      : HOMAction(target, record, room), set(setKeyword) {}
  void Execute() override;

  bool set;
};

// START_ACHIEV_TIMER and STOP_ACHIEV_TIMER on Var1; a non-empty Var2 restarts a running timer, or
// discards the time instead of recording it.
class HOMActionAchievementTimer : public HOMAction {
 public:
  HOMActionAchievementTimer(HOMItem* target, const ActionInfo* record, HOMRoom* room, bool startTimer)
      : HOMAction(target, record, room), start(startTimer) {}
  void Execute() override;

  bool start;
};

// INC_ACHIEV_COUNTER (op 1), DEC_ACHIEV_COUNTER (op 2) and SET_ACHIEV_COUNTER (op 3, to Var2) on
// Var1.
class HOMActionAchievementCounter : public HOMAction {
 public:
  static constexpr int32_t kIncrement = 1;
  static constexpr int32_t kDecrement = 2;
  static constexpr int32_t kSet = 3;
  HOMActionAchievementCounter(HOMItem* target, const ActionInfo* record, HOMRoom* room, int32_t operation)
      : HOMAction(target, record, room), op(operation) {}
  void Execute() override;

  int32_t op;
};

std::unique_ptr<HOMAction> CreateAddInventoryAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateAddInventoryInstantAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateRemoveInventoryAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateTempRemoveInventoryAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateSetKeywordAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateCommitKeywordsAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateClearKeywordsAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateAddRewardAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateSetAchievementKeywordAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateDropAchievementKeywordAction(HOMItem* target, const ActionInfo* record,
                                                              HOMRoom* room);
std::unique_ptr<HOMAction> CreateStartAchievementTimerAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateStopAchievementTimerAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateIncAchievementCounterAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateDecAchievementCounterAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateSetAchievementCounterAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);

}  // namespace hom
