#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "minigames/locks/hom_minigame_combi.h"

namespace hom {

// The switch lock (type "combi_switch"): the player never touches the dials. Separate trigger
// switches each cycle through their own positions, and every press of one moves whole groups of
// dials by fixed amounts. An item-list entry whose CustomData has a bracket part ("A[B:2,C]") is
// a trigger moving the dials of group B by 2 and of group C by 1 per press; any other CustomData
// names the group of a dial. Both show Item + "_001" onwards, never image lists. The lock starts
// as if each trigger had been pressed into a start value, so pressing every trigger back to its
// first position opens it; an "init" in a dial's Params starts every dial from its own "init"
// instead.
//
// A press steps the trigger at once; the dials it moves follow on a later tick, once the
// trigger's item is no longer busy, so they change after the trigger's own animation.
//
// Ownership: the lock owns its triggers; their items belong to the room and are held weakly, as
// is the trigger glowing under UseSelectedFX. Main thread only.
class HOMMinigameCombiSwitch : public HOMMinigameCombi {
 public:
  // One group a trigger moves, by amount steps per press.
  struct TriggerTarget {
    std::string group;
    int amount = 1;
  };
  // A trigger switch: the fields of a dial, then its presses not yet applied to the dials.
  struct Trigger : Dial {
    int pending = 0;
    std::vector<TriggerTarget> targets;
  };

  explicit HOMMinigameCombiSwitch(HOMRoom* room);
  ~HOMMinigameCombiSwitch() override;

  // ---- base operations ----
  void ReadParameters() override;
  // The lock's tick, the glow under UseSelectedFX, then the pending presses of every trigger
  // that is no longer busy.
  void Tick(float dt) override;
  // With HintSkipItems the dials are solved; otherwise every trigger is pressed home.
  void OnWin() override;
  void ResetGame(int flag) override;
  // 2 with a trigger pressed home by the hint, else 0.
  int ShowHint(std::unique_ptr<HOMGameItem>* target) override;

  // ---- the family's operations ----
  // 1 for a pressed trigger; a dial answers 0.
  int HandleDialClick(HOMItem* item, DialTurn turn) override;
  // The dials; the triggers are kept aside.
  void CollectDialEntries(std::vector<const ItemListEntry*>& out) override;
  void ShuffleDials() override;
  bool UsesImageLists() const override { return false; }

  // ---- the switch lock's operations ----
  // Each trigger to its start value, its targets moved as if it had been pressed there.
  virtual void ShuffleTriggers();
  // Moves every dial of the group (any letter case) by amount, wrapped into its count.
  virtual void ApplyTrigger(const std::string& group, int amount);

  // Steps the trigger as a dial at that place, shows it and counts the press.
  void PressTrigger(Trigger& trigger, DialPlace place, DialTurn turn);
  // The trigger under the pointer glows while the primary button is held.
  void UpdateSelection();
  // Whether the item animation still animates a dial of one of the trigger's groups.
  bool TargetsAnimating(const Trigger& trigger) const;

  // ---- state ----
  const std::vector<Trigger>& GetTriggers() const { return triggers_; }
  // The trigger shown by the item; null for none.
  Trigger* FindTrigger(const HOMItem* item);
  bool IsRotateTriggers() const { return rotateTriggers_; }
  bool IsStaticTriggers() const { return staticTriggers_; }
  bool IsHintSkipItems() const { return hintSkipItems_; }
  bool IsItemAnimBlocksTrigger() const { return itemAnimBlocksTrigger_; }
  bool IsUseSelectedFX() const { return useSelectedFX_; }
  float GetHintClickInterval() const { return hintClickInterval_; }
  bool IsUseInitParams() const { return useInitParams_; }
  HOMItem* GetSelected() const { return selected_.Get(); }

 protected:
  void SetHintClickInterval(float seconds) { hintClickInterval_ = seconds; }
  // The place of the trigger in the trigger list.
  DialPlace PlaceOf(const Trigger& trigger) const;
  // A trigger not at its first position, chosen at random; null for none.
  Trigger* PickHintTrigger();
  // Applies every target of the trigger once.
  void ApplyTargets(const Trigger& trigger);

 private:
  // The trigger of the entry; false (logged) when its item is missing.
  bool AddTrigger(const ItemListEntry& entry, const std::string& targets);
  // Every dial to its "init" - 1, the triggers to 0.
  void StartFromInitParams();
  // Every dial not at 0 back there, shown.
  void ZeroDials();
  // The trigger's look for its value: rotated with RotateTriggers, else its image.
  void ShowTriggerAt(Trigger& trigger);

  std::vector<Trigger> triggers_;
  bool rotateTriggers_ = false;
  bool staticTriggers_ = false;
  bool hintSkipItems_ = false;
  bool itemAnimBlocksTrigger_ = false;
  bool useSelectedFX_ = false;
  // Below 0 the auto-click step's default interval.
  float hintClickInterval_ = -1.0f;
  bool useInitParams_ = false;
  ItemRef selected_;
};

// The switch lock whose dials show their value as their rotation (type "combi_switchrot"),
// value v of count at v / count × 360 degrees, turned by the item animation when it takes them,
// else by a spin at "RotateSpeed" degrees a second. A dial keeps its first image.
class HOMMinigameCombiSwitchRot : public HOMMinigameCombiSwitch {
 public:
  using Spin = HOMMinigameCombiRot::Spin;

  explicit HOMMinigameCombiSwitchRot(HOMRoom* room);
  ~HOMMinigameCombiSwitchRot() override;

  void Setup(const MinigameInfo* record) override;
  // The spins go after the lock's end.
  void EndGame() override;
  // The spins, then the switch lock's tick.
  void Tick(float dt) override;
  // False while a spin turns.
  bool CheckGameOver() override;
  int HandleDialClick(HOMItem* item, DialTurn turn) override;
  void ShowDialValue(HOMItem* item, const std::string& name, int value) override;

  const std::vector<std::unique_ptr<Spin>>& GetSpins() const { return spins_; }
  // The spin turning the item; null for none.
  Spin* FindSpin(const HOMItem* item) const;
  float GetRotateSpeed() const { return rotateSpeed_; }

 private:
  void QueueTurn(HOMItem& item, float angle);

  std::vector<std::unique_ptr<Spin>> spins_;
  float rotateSpeed_ = 180.0f;
};

// The switch lock whose dials stand on layout waypoints (type "combi_switchmove"): a dial's
// entry lists in its Params "wp" the waypoint UIDs of its values (separated by any of ":,;"),
// and the dial moves to the waypoint of its value, taking its rotation ("UseLayoutRotate"
// animates it). The record's "Layout" names the layout. A dial's image never changes.
class HOMMinigameCombiSwitchMove : public HOMMinigameCombiSwitch {
 public:
  explicit HOMMinigameCombiSwitchMove(HOMRoom* room);
  ~HOMMinigameCombiSwitchMove() override;

  // The layout first, then the lock's set-up.
  void Setup(const MinigameInfo* record) override;
  void ReadParameters() override;
  // Presses a trigger home at once and hints it: 2, or 0 without one.
  int ShowHint(std::unique_ptr<HOMGameItem>* target) override;
  // The lock's dials, then each dial's waypoint list.
  void BuildDials() override;
  void ShowDialValue(HOMItem* item, const std::string& name, int value) override;

  // The waypoint UIDs of each dial, in dial order.
  const std::vector<std::vector<int32_t>>& GetWaypointLists() const { return waypoints_; }
  bool IsUseLayoutRotate() const { return useLayoutRotate_; }

 private:
  std::vector<std::vector<int32_t>> waypoints_;
  bool useLayoutRotate_ = false;
};

// The keys "combi_switch", "combi_switchrot" and "combi_switchmove".
void RegisterCombiSwitchGames(HOMMinigameFactory& factory);

}  // namespace hom
