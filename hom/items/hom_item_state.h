#pragma once

#include <string>
#include <vector>

#include "core/math_angle.h"
#include "core/math_counter.h"
#include "core/vec.h"

namespace hom {

class HOMItem;
class ItemStateData;
struct ItemStateInfo;

// Whether a state named for an item is entered now or by the controller's next update.
enum class StateTiming { kNextUpdate, kNow };
// Which button clicked the item.
enum class StateClick { kLeft, kRight };

// The item-state controller of a scene item: which record of the item state table the item is
// in, and the change into it. Entering a state sets the item's image, attaches the state's
// children, and moves and turns the item to the state's offset and rotation: at once for the
// first state, over the state's duration for a later one, whose "OnChangeTo" actions run once
// both have finished. Clicks, signals, animation ends and keywords switch states through a
// pending name that the next update enters, so that a change asked for while actions run never
// interrupts them. The item state store keeps the save text "state[previous]".
//
// Made by its item on first use (or by the store restoring a state) and owned by it; the state
// logic's kinds derive from it. It listens to the item registry's animation ends for its item
// from construction to destruction, except while a new image waits for the item to be visible.
// Main thread only.
class HOMItemState {
 public:
  explicit HOMItemState(HOMItem& owner);
  virtual ~HOMItemState();
  HOMItemState(const HOMItemState&) = delete;
  HOMItemState& operator=(const HOMItemState&) = delete;

  // The table the controllers look states up in: ItemStateData::Instance unless a table is put
  // in its place (tools and tests reading their own file; not owned); null puts it back. The
  // system options' shutdown puts it back.
  static const ItemStateData& GetStateTable();
  static void UseStateTable(const ItemStateData* table);

  // Enters the record at once; null is a programming error (logged). The current record does
  // nothing: no event, no store write.
  virtual void SetState(const ItemStateInfo* record);
  // An empty name does nothing. Later: the name waits for the next update (a later name replaces
  // it). Now: the record of that name is entered; a name the table lacks is logged and changes
  // nothing.
  virtual void SetStateByName(const std::string& name, StateTiming timing);
  // One frame: the keyword check, the pending state, the turn and move of a change and the end
  // of a change ("OnChangeTo").
  virtual void Update(float dt);
  // The click of the room's state machine: a left click runs "OnLeftClick" and makes "LeftClick"
  // pending, a right click makes "RightClick" pending. Nothing without a state.
  virtual void OnClick(StateClick click);
  // Wraps the angle into [0, 360), turns the item to it and turns the linked children with it.
  virtual void SetRotation(float degrees);
  // The item's rotation, as SetRotation left it.
  float GetRotation() const;
  // Forgets the state, the previous one, the pending name and any change in progress; the
  // state's children are detached.
  virtual void Reset();
  // With detachPrevious the previous state's children are detached first; then every item of
  // the room of a listed name becomes a child of the item (names not found are skipped).
  enum class PreviousChildren { kKeep, kDetach };
  virtual void AttachChildren(const std::vector<std::string>& names, PreviousChildren previous);
  virtual void DetachChildren(const std::vector<std::string>& names);

  // What the item state store keeps of the state: its name, with "[" previous "]" while a change
  // from a previous state is still in progress; empty without a state.
  virtual std::string GetSaveText() const;
  // Takes a save text back: "state[previous]" enters state at the next update as a change from
  // previous (with its animation and "OnChangeTo"); "state" enters it at the next update at once.
  // A state the table lacks is logged and leaves the controller without a state.
  virtual void RestoreState(const std::string& text);
  // A named signal: its "SignalActions" entry runs on the item, then its "SignalTransitions"
  // entry becomes pending. Nothing without a state.
  void OnSignal(const std::string& name);

  // While the state drags its item itself: true, with the drag's movement not yet applied. The
  // plain state drags nothing.
  virtual bool GetDragOffset(Vec2* /*offset*/) const { return false; }

  // The current state's name; empty before the first state.
  const std::string& GetStateName() const;
  // The current state's record, or null.
  virtual const ItemStateInfo* GetRecord() const { return record_; }
  // The name the next update enters; empty when none waits.
  const std::string& GetPendingName() const { return pending_; }
  // Queries on the current state; false (IsPassive: true) without one.
  bool IsCorrect() const;
  bool CanHint() const;
  bool IsHintDisabled() const;
  bool IsPassive() const;
  bool AllowsMinigameClick() const;
  bool IsCombinationDisabled() const;
  // The state's "CorrectVolume" above 0, and its 0-based index (-1 without one).
  virtual bool HasCorrectVolume() const;
  virtual int GetCorrectVolumeIndex() const;
  // Whether the item's rectangle lies wholly inside a volume of the room layout with the given
  // 1-based number (any volume for a number below 1); false without a room layout.
  virtual bool IsInVolume(int number) const;
  // IsInVolume of the state's "CorrectVolume"; false when it names none.
  virtual bool IsInCorrectVolume() const;
  // A dropped item is not tried on what lies under it while its state blocks drops; it lands at
  // the state's snap point when it has one. The plain state does neither.
  virtual bool BlocksDrop() const { return false; }
  virtual bool GetSnapPoint(Vec2* /*point*/) const { return false; }
  // The keyword refresh asks for the state's keywords to be checked by the next update.
  void MarkForRefresh() { refreshMarked_ = true; }
  bool IsMarkedForRefresh() const { return refreshMarked_; }

 protected:
  HOMItem& GetOwner() const { return owner_; }
  // Turns the linked children by the angle as the current state links them: "LinkRotation" turns
  // each by its "ChildRotation" factor times the angle, "LinkRotatePos" swings each child's pivot
  // round the item's pivot.
  virtual void MoveLinkedChildren(float angle);

 private:
  static void AnimationEnded(HOMItem* item, void* listener, void* userData);
  void OnAnimationEnded();
  // The image part of entering a state.
  void ApplyImage(const ItemStateInfo& record);
  // The move and turn of entering a state.
  void StartChange(const ItemStateInfo& record);
  // Clears the change in progress and runs the state's "OnChangeTo".
  void FinishChange();
  // The first keyword pair of the state that holds becomes pending; false when none does.
  bool CheckKeywords();
  // One frame of a running turn; false when the turn had already arrived.
  bool UpdateTurn(float dt);
  void UpdateMove(float dt);

  HOMItem& owner_;
  const ItemStateInfo* record_ = nullptr;
  const ItemStateInfo* previous_ = nullptr;
  std::string pending_;
  math::Counter move_{0.0f, -1.0f};
  Vec2 moveStart_;
  Vec2 moveTarget_;
  math::AngleTracker turn_;
  bool changing_ = false;
  bool refreshMarked_ = false;
  // Whether animation ends of the item are heard; from construction until a new image waits.
  bool listening_ = true;
  bool listenOnceVisible_ = false;
};

}  // namespace hom
