#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/math_counter.h"
#include "core/param_set.h"
#include "core/weak_ref.h"
#include "hom/minigame/hom_minigame_rules.h"
#include "script/state_data_abstract.h"

class MF2MinigameNodeInfect;
class MF2MinigameTriggerSwap;

// One boss fight: the mini-game it belongs to (Name), the rule kind that fights there (Type), an
// optional effect image put on every item the rule spoils, the rule's parameters and the seconds
// between two actions.
struct MF2BossfightInfo {
  std::string Name;
  std::string Type;
  std::string TriggerEffect;
  num::ParamSet Params;
  float Duration = 5.0f;
};

// "infos/bossfight_data.lua", global "BossfightData", read whole on first use and kept until the
// run reset (ResetBossfightData). A record without Name or Type is dropped, a repeated Name keeps
// the first; a missing or broken file leaves the table empty, so that no game gets a boss.
class MF2BossfightData final : public script::StateDataAbstract<MF2BossfightInfo> {
 public:
  static constexpr const char* kFile = "infos/bossfight_data.lua";
  static constexpr const char* kTable = "BossfightData";

  static MF2BossfightData& Instance();
  // Reads the file and lets go of the Lua state.
  MF2BossfightData();
  void LoadData() override;
  void ParseEntry(const script::LuaObject& entry) override;
};

// Deletes the process's boss table; the next Instance reads the file again.
void ResetBossfightData();

// A boss rule: every Duration seconds it picks an item of its mini-game and spoils it. The
// record is the boss table's entry named by the rule's parameter text; a rule whose parameter
// names none logs it and ends at its start, never acting. Main thread only.
class MF2MinigameBossRule : public hom::HOMMinigameRule {
 public:
  MF2MinigameBossRule(std::string name, std::string parameters, hom::HOMMinigameBase* minigame);
  ~MF2MinigameBossRule() override;

  void OnStart() override;
  // Acts when it can and its timer has run out; an expired timer waits while it cannot act.
  void Tick(float dt) override;
  // Every item but the one being spoiled, unless the rule itself is clicking it.
  bool AllowsItem(hom::HOMItem* item) override;
  bool IsBusy() override { return target_ != nullptr; }
  void OnFinish() override { End(); }

  // The item to spoil now; null for none.
  virtual hom::HOMItem* PickTarget() = 0;
  // True when the item was spoiled.
  virtual bool Act(hom::HOMItem* item) = 0;
  virtual bool CanAct() { return true; }

  const MF2BossfightInfo* GetRecord() const { return record_; }
  const math::Counter& GetTimer() const { return timer_; }

 protected:
  // The record's effect image over the item, one layer below it; nothing without an image or room.
  void PlayTriggerEffect(hom::HOMItem* item);
  math::Counter& Timer() { return timer_; }
  // Ends the rule with a BADDATA line naming the kind and the mini-game when the game does not
  // fit the kind; false then.
  bool RequireGame(bool fits, const char* kind);

 private:
  // Not owned: the boss table's.
  const MF2BossfightInfo* record_ = nullptr;
  num::WeakRef<hom::HOMItem> target_;
  math::Counter timer_{0.0f, 0.0f};
  bool acting_ = false;
};

// "invalidator": clicks a random piece on the screen that is in play (state bits 1 and 2, not 4)
// as the player would.
class MF2MinigameBossInvalidator : public MF2MinigameBossRule {
 public:
  static constexpr const char* kKind = "invalidator";
  using MF2MinigameBossRule::MF2MinigameBossRule;

  hom::HOMItem* PickTarget() override;
  // A refused click (answer below 1, or 3) fails.
  bool Act(hom::HOMItem* item) override;

 protected:
  // A random one of the items on the screen with the state bits wanted and not bit 4; null for none.
  hom::HOMItem* RandomItem(uint32_t wanted, int filter) const;
};

// "invalidate_pair": clicks the target, then another random piece (bit 1, not 4); nothing when
// the target is the only one.
class MF2MinigameBossInvalidatePair : public MF2MinigameBossInvalidator {
 public:
  static constexpr const char* kKind = "invalidate_pair";
  using MF2MinigameBossInvalidator::MF2MinigameBossInvalidator;

  bool Act(hom::HOMItem* item) override;
};

// "infectbomb": on the node infection only; recolours a random infected node (not the player's
// value nor "Value") and its neighbours with "Value" (a random other value when negative). With
// "TriggerC" above 0 the bomb also falls once the player has made that many moves.
class MF2MinigameBossInfectBomb : public MF2MinigameBossInvalidator {
 public:
  static constexpr const char* kKind = "infectbomb";
  using MF2MinigameBossInvalidator::MF2MinigameBossInvalidator;

  void OnStart() override;
  void Tick(float dt) override;
  // Never while an infection spreads.
  bool CanAct() override;
  hom::HOMItem* PickTarget() override;
  bool Act(hom::HOMItem* item) override;

  int GetValue() const { return value_; }
  int GetTriggerCount() const { return triggerCount_; }

 private:
  MF2MinigameNodeInfect* Game() const;

  int value_ = -1;
  int triggerCount_ = -1;
};

// "triggerswap": on the game's trigger swap only; fires a random trigger that moves a piece
// standing home, the effect on the fired trigger's item.
class MF2MinigameBossTriggerSwap : public MF2MinigameBossInvalidator {
 public:
  static constexpr const char* kKind = "triggerswap";
  using MF2MinigameBossInvalidator::MF2MinigameBossInvalidator;

  void OnStart() override;
  hom::HOMItem* PickTarget() override;
  bool Act(hom::HOMItem* item) override;

 private:
  MF2MinigameTriggerSwap* Game() const;
};

// Enters the four boss kinds in the rule factory, replacing kinds of those names.
void MF2RegisterBossRules(hom::HOMMinigameRuleFactory& factory);
// The rule text of the boss fight whose Name is the mini-game's record name ("Type[Name]"), or
// empty when it has none.
std::string MF2BossRuleFor(const hom::HOMMinigameBase* minigame);
