#pragma once

#include <memory>
#include <string>

#include "core/vec.h"
#include "hom/actions/hom_action.h"

class BipedInstance;
class TheoraStream;
namespace cutscene {
struct CharacterAnimInfo;
}
namespace bones {
struct BipedAnimation;
}  // namespace bones

namespace hom {

// The keywords that move scene items, change their animation, put effect items into the room,
// switch room effects on and off, and use an item as if the player had clicked it. Positions are
// the item's, relative to its parent. A missing target or parameter is a log line, and the action
// finishes leaving the scene as it was. Main thread only.

// MOVE_ITEM and MOVE_ITEM_RELATIVE: to (Var1, Var2) screen pixels, or by them, over Var3 seconds
// (the run timer's 4 s without Var3).
class HOMActionMoveItem : public HOMAction {
 public:
  enum class Relative { kNo, kYes };
  HOMActionMoveItem(HOMItem* target, const ActionInfo* record, HOMRoom* room, Relative byOffset)
      : HOMAction(target, record, room), relative(byOffset == Relative::kYes) {}
  void Execute() override;
  void OnStop() override;
  void Tick(float seconds) override;

  Vec2 startPos;
  Vec2 endPos;
  bool relative;
  bool moving = false;
};

// MOVE_ITEM_WAYPOINT and MOVE_ITEM_WAYPOINTSET: to a waypoint of the room's layout picked at
// random among those Var1 names (by uid, or by type + 1 for a set), over Var2 seconds; a Var3
// other than empty or "0" also carries the item's layer to the waypoint's.
class HOMActionMoveItemWaypoint : public HOMAction {
 public:
  enum class BySet { kNo, kYes };
  HOMActionMoveItemWaypoint(HOMItem* target, const ActionInfo* record, HOMRoom* room, BySet byType)
      : HOMAction(target, record, room), bySet(byType == BySet::kYes) {}
  void Execute() override;
  void OnStop() override;
  void Tick(float seconds) override;

  Vec2 startPos;
  Vec2 endPos;
  int layerFrom = 0;
  int layerTo = 0;
  bool bySet;
  bool changeLayer = false;
  bool moving = false;

 private:
  // Puts the item on the layer and has the room sort it in before it draws again.
  void SetLayer(int layer);
};

// PLACE_ITEM: onto the default position of the room item named by Var1, or its current one with
// a non-empty Var2.
class HOMActionPlaceItem : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Execute() override;
  bool BlocksPlayer() const override { return false; }
};

// SET_ANIMATION (restoring the old image at the end) and CHANGE_ANIMATION: the item shows the
// animation or image Var1, by its kind; the action lasts while it plays, ends as soon as the item
// shows something else, and runs Var2 when it ends. The kinds' animation objects (GetEffectObject)
// are a BipedInstance for "biped", a TheoraStream for "video" and a cutscene::Character for
// "character". The action lets go of
// the object in OnStop, which the item's runner calls before it deletes the action.
class HOMActionSetAnimation : public HOMAction {
 public:
  enum class Restore { kNo, kYes };
  HOMActionSetAnimation(HOMItem* target, const ActionInfo* record, HOMRoom* room, Restore restoreImage)
      : HOMAction(target, record, room), restore(restoreImage == Restore::kYes) {}
  void Execute() override;
  void OnStop() override;
  void Tick(float seconds) override;
  bool BlocksPlayer() const override { return false; }

  std::string previousImage;
  bool restore;

 private:
  // Each starts the kind's animation; false when the item lacks its animation object.
  bool StartBiped();
  bool StartVideo();
  bool StartCharacter();
  void StopBiped();
  void StopVideo();
  void StopCharacter();
  // Whether the item still shows this action's image (case counts).
  bool ShowsOwnImage() const;
  // Whether the old image comes back at the end.
  bool RestoresImage() const;
  static void OnBipedCycle(BipedInstance* instance, const bones::BipedAnimation* animation, void* userData);
  static void OnVideoEnded(TheoraStream* stream, void* listener, void* userData);
  static void OnCharacterFinished(const cutscene::CharacterAnimInfo* animation, void* listener, void* userData);
};

// TRIGGER_ITEM: queues a click on the room item named by Var1 and runs Var2 once the item reports
// the click, or Var3 when the queue lets the click go without it.
class HOMActionTriggerItem : public HOMAction {
 public:
  using HOMAction::HOMAction;
  ~HOMActionTriggerItem() override;
  void Execute() override;
  void Tick(float seconds) override;

  ItemRef target;

 private:
  enum class Outcome { kSuccess, kFailure };
  static void OnItemClicked(HOMItem* item, void* listener, void* userData);
  void Conclude(Outcome outcome);
  void StopListening();

  bool listening_ = false;
};

// CREATE_EFFECT (on the target's rectangle) and CREATE_EFFECT_CURSOR (on the mouse): an effect
// item showing Var1, one layer behind the target, or 9999 with a non-empty Var3, a child of the
// room item named by Var2.
class HOMActionCreateEffect : public HOMAction {
 public:
  enum class AtCursor { kNo, kYes };
  HOMActionCreateEffect(HOMItem* target, const ActionInfo* record, HOMRoom* room, AtCursor where)
      : HOMAction(target, record, room), atCursor(where == AtCursor::kYes) {}
  void Execute() override;

  bool atCursor;
};

// ADD_ROOMFX and REMOVE_ROOMFX: starts the room effect "Var1[Var2]" unless one named Var1 runs,
// or asks the running ones named Var1 to end.
class HOMActionRoomEffect : public HOMAction {
 public:
  enum class Adds { kNo, kYes };
  HOMActionRoomEffect(HOMItem* target, const ActionInfo* record, HOMRoom* room, Adds adds)
      : HOMAction(target, record, room), add(adds == Adds::kYes) {}
  void Execute() override;

  bool add;
};

std::unique_ptr<HOMAction> CreateMoveItemAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateMoveItemRelativeAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateMoveItemWaypointAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateMoveItemWaypointSetAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreatePlaceItemAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateSetAnimationAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateChangeAnimationAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateTriggerItemAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateCreateEffectAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateCreateEffectCursorAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateAddRoomFxAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);
std::unique_ptr<HOMAction> CreateRemoveRoomFxAction(HOMItem* target, const ActionInfo* record, HOMRoom* room);

}  // namespace hom
