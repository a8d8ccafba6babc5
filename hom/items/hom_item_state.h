#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/math_angle.h"
#include "core/math_counter.h"
#include "core/vec.h"
#include "hom/items/hom_item_state_drag.h"

namespace math {
class RubDetector;
}

namespace hom {

class HOMEffect;
class HOMItem;
class HOMLayoutPath;
class HOMRoom;
class ItemStateData;
struct ItemStateInfo;

// Whether a state named for an item is entered now or by the controller's next update.
enum class StateTiming { kNextUpdate, kNow };
// Which button clicked the item.
enum class StateClick { kLeft, kRight };
// Whether an ended drag runs the state's drop actions and the room's drop handling.
enum class DragCommit { kCancel, kCommit };
// Whether GetDraggedItem answers for a pressed item too or only for a dragged one.
enum class DragPhase { kPressedOrDragging, kDraggingOnly };
// Whether linked children are turned by an angle or set to it.
enum class ChildMove { kBy, kTo };
// What of the linked children follows the item: their rotation, the position of their pivot
// round the item's pivot, both or neither.
struct ChildLinks {
  bool rotation = false;
  bool position = false;
};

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
//
// A state may make its item draggable (ItemDragSettings): the controller registers the item with
// the drag tracker, follows one pointer (0 unless set), and moves the item along X and Y within
// the screen, the room or a layout volume, along the layout's paths, or by turning it; it may
// detect shaking. The process-wide dragged-item table names, per pointer, the item pressed or
// dragged; the system options' shutdown clears it. While dragged the item floats past all others,
// shows the state's drag effect and cursor and plays its loop sound; the drop runs the state's
// drop actions and the room's drop handling. Main thread only.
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
  // Hands the two values to the drag effect's operation of the same name; nothing without one.
  virtual void ForwardToEffect(float first, float second);
  // Moves the item's children with it. By an angle: a linked rotation turns each child by its
  // "ChildRotation" factor (1 without an entry or a state) times the angle, a linked position
  // swings each child's pivot round the item's pivot by the angle. To an angle: a linked
  // rotation sets each child's rotation to it, and positions stay. Nothing with neither link.
  virtual void MoveLinkedChildren(float angle, ChildMove move, ChildLinks links);
  // The links of the current state ("LinkRotation", "LinkRotatePos"); none without a state.
  ChildLinks GetStateLinks() const;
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

  // ---- dragging ----

  // Moves the item towards the top-left target by the state's drag kind (path, turn or plain);
  // then feeds the shake detector.
  virtual void DragMove(const Vec2& target);
  // Polls the drag tracker: press, drag start, drag and release.
  virtual void UpdateDrag(float dt);
  // Ends a press or drag; true when a drag (not only a press) ended. Committed, the state's
  // "OnDragDone" and volume actions run and the room's drop handling takes the item.
  virtual bool EndDrag(DragCommit commit);
  // The held item's anchor offset, scaled in over the first kGrabRampSeconds of a drag.
  static constexpr float kGrabRampSeconds = 0.15f;
  virtual Vec2 GetGrabOffset() const;
  // What the state shows with its item, drawn after the item at the drawing origin and zoom:
  // the drag effect.
  void RenderAdditions(const Vec2& offset, float zoom);
  // Developer drawing while dragging: the layout, the turning centre and the turn so far.
  virtual void RenderDebug(const Vec2& offset, float scale);
  // The owning item is its pointer's entry of the dragged-item table.
  bool IsDragged() const;
  // While dragged, the pointer's movement since the last update; else zero.
  Vec2 GetDragDelta() const;
  // Leaves the drag tracker; a press or drag of the item ends uncommitted and the item goes back
  // where the press found it.
  void CancelDrag();
  // The sign of the turn dragged so far: 0, 1 or -1.
  int GetRotationDirection() const;
  void SetPointerIndex(int pointer) { pointer_ = pointer; }
  int GetPointerIndex() const { return pointer_; }
  const ItemDragSettings& GetDragSettings() const { return drag_; }
  bool IsDragging() const { return dragging_; }
  // The turn dragged so far, within ±360 degrees.
  float GetDraggedTurn() const { return signedTurn_; }
  // The pointer's entry exists, lies in the room (any room for null) and is being dragged; an
  // entry without a controller is a programming error (logged) and answers false.
  static bool IsPointerDragging(const HOMRoom* room, int pointer);
  // The pointer's entry, or null when there is none, when only a dragging one is wanted and it
  // is only pressed, or when it lies in another room (any room for null).
  static HOMItem* GetDraggedItem(DragPhase phase, const HOMRoom* room, int pointer);
  // Empties the dragged-item table (the run reset).
  static void ClearDraggedItems();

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
  // The dragged-item table's entry of a pointer (0..10); out of range reads null and writes
  // nothing.
  static HOMItem* GetDragEntry(int pointer);
  static void SetDragEntry(int pointer, HOMItem* item);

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

  // Drag parts (hom_item_state_drag.cpp).
  void ReadDragSettings(const ItemStateInfo& record);
  void ReleaseDragHandle();
  void Press(const Vec2& pointer);
  void StartDrag(const Vec2& pointer);
  void DragAlongPath(const Vec2& target);
  void DragByTurning(const Vec2& target);
  void DragPlainly(const Vec2& target);
  void FeedShake();
  // The angle snapped to the turning steps; true when it changed.
  bool SnapTurn(float& angle) const;
  void PlayTurnSound() const;
  void StartDragEffect();
  void FollowWithEffect();
  void RaiseFloat();
  void LowerFloat();
  void RunVolumeActions(const ItemStateInfo& record);
  // The loop sound and the drag effect of an update without a move running.
  void UpdateDragLoop(float dt);
  // Stops the loop sound and the drag effect and lets go of the table's entry and the shake
  // detector; touches the owning item only as a key, so that it runs while the item is destroyed.
  void ForgetDrag();
  void StopLoopSound();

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

  // Drag settings and bookkeeping.
  ItemDragSettings drag_;
  int32_t dragHandle_ = 0;
  int pointer_ = 0;
  bool dragging_ = false;
  float dragTime_ = 0.0f;
  Vec2 pressPointer_;
  Vec2 pressItem_;
  // Item position minus pointer position when the drag began.
  Vec2 pointerOffset_;
  // The pointer position the last update saw, for GetDragDelta.
  Vec2 lastPointer_;
  int floatBase_ = 0;
  const HOMLayoutPath* path_ = nullptr;
  const HOMLayoutPath* lastPath_ = nullptr;
  float baseAngle_ = 0.0f;
  float signedTurn_ = 0.0f;
  float absoluteTurn_ = 0.0f;
  int fullTurns_ = 0;
  std::string savedCursor_;
  bool cursorSaved_ = false;
  // The loop sound started, empty while none plays.
  std::string playingLoop_;
  std::unique_ptr<HOMEffect> effect_;
  std::unique_ptr<math::RubDetector> shake_;
};

}  // namespace hom
