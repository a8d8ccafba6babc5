// The drag half of the item-state controller: settings, press, drag, drop, float, effect and
// loop sound.
#include "hom/items/hom_item_state_drag.h"

#include <algorithm>
#include <cmath>

#include "core/log.h"
#include "core/math_steps.h"
#include "core/rub_detector.h"
#include "core/string_utils.h"
#include "graphics/dd_man.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/item_rule_data.h"
#include "hom/data/item_state_data.h"
#include "hom/effects/hom_effect.h"
#include "hom/effects/hom_effect_manager.h"
#include "hom/items/hom_drag_item.h"
#include "hom/items/hom_drag_tracker.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_registry.h"
#include "hom/items/hom_item_state.h"
#include "hom/minigame/hom_layout.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_hooks.h"
#include "ui/fonts/font_manager.h"
#include "ui/input/mouse_manager.h"

namespace hom {

namespace {

constexpr int kPointerCount = 11;
// A plain drag's bounds without a room or screen limit.
constexpr float kNoBound = 9999.0f;
// A path drag moves at most this far in one update.
constexpr float kPathStepLimit = 0.05f;
constexpr float kAngleTolerance = 0.00001f;
constexpr uint32_t kDebugRed = 0xFFFF0000;
constexpr uint32_t kDebugText = 0xFFFFFFFF;

// One entry per pointer, set by Press and cleared when the press or drag ends or the item's
// controller goes. The table owns nothing; an item left in it after its destruction would be a
// dangling pointer for the whole process.
HOMItem* draggedItems[kPointerCount] = {};

bool Has(const num::ParamSet& params, const char* name) { return params.FindTyped(name, num::ParamSet::TYPE_NUMBER); }

void RunDragActions(HOMItem& item, const std::string& actions) {
  if (!actions.empty()) item.RunActions(actions);
}

void PlayNamed(const std::string& sound) {
  if (!sound.empty()) HOMAudioManager::Instance().PlaySound(sound, 1.0f);
}

// Asked of every item the pointer hovers or presses: a drag the prerequisites block is never
// pressed, so the lever stays put while its rule does not hold.
bool MayDrag(HOMItem* item, void*) {
  return HOMItem::GetPrerequisiteTable().Check(item, nullptr, PrerequisiteFailure::kQuiet, PrerequisitePurpose::kDrag);
}

float Wrapped(float angle) {
  math::WrapAngle(angle);
  return angle;
}

}  // namespace

// ---- settings ----

ItemDragSettings ItemDragSettings::Read(const ItemStateInfo& record) {
  ItemDragSettings s;
  s.alongPath = record.CanDragPath.Count() > 0;
  s.turns = record.CanDragRotate.Count() > 0;
  s.any = s.alongPath || s.turns || record.CanDragX || record.CanDragY;
  s.detectsShake = s.any && record.CanShake.Count() > 0;

  const num::ParamSet& limits = record.DragConstrains;
  // The data count volumes from 1: "vol" 3 becomes index 2, and 0 becomes -1, which DragPlainly
  // takes for no volume.
  if (Has(limits, "vol")) s.volumeIndex = limits.GetInt("vol", 0) - 1;
  s.inRoom = !limits.GetBool("noroom", false);
  s.onScreen = !limits.GetBool("noscreen", false);

  const num::ParamSet& turn = record.CanDragRotate;
  s.turnMin = turn.GetFloat("min", 0.0f);
  s.turnMax = turn.GetFloat("max", kFullTurn);
  s.turnSteps = turn.GetInt("steps", 0);
  const float direction = turn.GetFloat("dir", 0.0f);
  s.turnDirection = direction > 0.0f ? 1 : (direction < 0.0f ? -1 : 0);
  s.turnInvert = turn.GetBool("invert", false);
  s.turnSnap = turn.GetBool("snap", false);
  s.turnSpeed = std::max(0.0f, std::min(100.0f, turn.GetFloat("speed", 1.0f)));
  s.turnSound = turn.GetString("sound", "");
  // With neither limit given nothing is wrapped, since the full turn of the default maximum would
  // become 0. A range through zero ends up as its complement: min -30 and max 30 become 330 and 30
  // and are swapped to 30 and 330, so it takes "invert" to allow the arc through zero.
  if (Has(turn, "min") || Has(turn, "max")) {
    s.turnMin = Wrapped(s.turnMin);
    s.turnMax = Wrapped(s.turnMax);
    if (s.turnMin > s.turnMax) std::swap(s.turnMin, s.turnMax);
  }

  const num::ParamSet& shake = record.CanShake;
  s.shakeStrokes = shake.GetInt("count", 5);
  s.shakeTime = shake.GetFloat("time", 0.2f);
  // Each level defaults to twice the one below: 0.05, 0.1 and 0.2 with nothing given.
  s.shakeLevel1 = shake.GetFloat("mag", 0.05f);
  s.shakeLevel2 = shake.GetFloat("mag2", 2.0f * s.shakeLevel1);
  s.shakeLevel3 = shake.GetFloat("mag3", 2.0f * s.shakeLevel2);
  s.shakeSound = shake.GetString("sound", "");
  s.shakeAction = shake.GetString("action", "");

  const num::ParamSet& path = record.CanDragPath;
  const num::ParamSet& params = record.DragParams;
  s.pathJump = s.alongPath && path.GetBool("jump", false);
  s.pathSnap = s.alongPath && path.GetBool("snap", false);
  s.floats = (s.alongPath && path.GetBool("float", false)) || (s.any && params.GetBool("float", false));
  s.staysOnTop = (s.alongPath && path.GetBool("stay_top", false)) || (s.any && params.GetBool("stay_top", false));
  s.clickToDrag = params.GetBool("click_drag", false);
  s.cursor = params.GetString("cursor", "");
  s.loopSound = params.GetString("loop", "");
  s.effect = params.GetString("effect", "");
  // "effect" wins over "effect_cursor"; the second, used alone, is carried by the cursor instead
  // of the item.
  if (s.effect.empty()) {
    s.effect = params.GetString("effect_cursor", "");
    s.effectFollowsCursor = !s.effect.empty();
  }
  return s;
}

void HOMItemState::ReadDragSettings(const ItemStateInfo& record) {
  drag_ = ItemDragSettings::Read(record);
  if (drag_.detectsShake) {
    if (shake_) {
      shake_->Init(drag_.shakeStrokes, drag_.shakeTime, drag_.shakeLevel1, drag_.shakeLevel2, drag_.shakeLevel3);
    } else {
      shake_ = std::make_unique<math::RubDetector>(drag_.shakeStrokes, drag_.shakeTime, drag_.shakeLevel1,
                                                   drag_.shakeLevel2, drag_.shakeLevel3);
    }
  } else {
    shake_.reset();
  }
  // Read after SetState has ended the drag, when the item is back in its own layer. Under
  // staysOnTop it is not lowered, and the raised layer becomes the base.
  floatBase_ = owner_.GetLayer();
}

void HOMItemState::ReleaseDragHandle() {
  if (dragHandle_) HOMDragTracker::Instance().RemoveHandle(dragHandle_);
}

// ---- the dragged-item table ----

HOMItem* HOMItemState::GetDragEntry(int pointer) {
  return pointer >= 0 && pointer < kPointerCount ? draggedItems[pointer] : nullptr;
}

void HOMItemState::SetDragEntry(int pointer, HOMItem* item) {
  if (pointer >= 0 && pointer < kPointerCount) draggedItems[pointer] = item;
}

void HOMItemState::ClearDraggedItems() { std::fill(std::begin(draggedItems), std::end(draggedItems), nullptr); }

// True from the press on; dragging_ tells whether the press has become a drag.
bool HOMItemState::IsDragged() const { return GetDragEntry(pointer_) == &owner_; }

bool HOMItemState::IsPointerDragging(const HOMRoom* room, int pointer) {
  HOMItem* entry = GetDragEntry(pointer);
  if (!entry) return false;
  if (!entry->GetItemState()) {
    LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
    return false;
  }
  return (!room || entry->GetRoom() == room) && entry->GetItemState()->IsDragging();
}

HOMItem* HOMItemState::GetDraggedItem(DragPhase phase, const HOMRoom* room, int pointer) {
  HOMItem* entry = GetDragEntry(pointer);
  if (!entry) return nullptr;
  const HOMItemState* state = entry->GetItemState();
  if (phase == DragPhase::kDraggingOnly && !(state && state->IsDragging())) return nullptr;
  if (room && entry->GetRoom() != room) return nullptr;
  return entry;
}

Vec2 HOMItemState::GetDragDelta() const {
  if (!IsDragged()) return Vec2();
  return input::MouseManager::Instance().GetCursorPos(pointer_) - lastPointer_;
}

int HOMItemState::GetRotationDirection() const {
  if (std::fabs(signedTurn_) <= kAngleTolerance) return 0;
  return signedTurn_ > 0.0f ? 1 : -1;
}

Vec2 HOMItemState::GetGrabOffset() const {
  if (dragTime_ <= 0.0f) return Vec2();
  Vec2 anchor;
  HOMDragItem::Instance().GetAnchorOffset(&anchor);
  // The anchor comes in gradually, so the item does not jump as the drag starts: 0.05 seconds in,
  // a third of it is applied.
  return dragTime_ < kGrabRampSeconds ? anchor * (dragTime_ / kGrabRampSeconds) : anchor;
}

// ---- press, drag, release ----

void HOMItemState::UpdateDrag(float dt) {
  if (!dragHandle_) return;
  const int flags = kDragReportsPointer | (drag_.clickToDrag ? kDragClickToCarry : 0);
  Vec2 pointer;
  const int phase = HOMDragTracker::Instance().Update(dragHandle_, &pointer, nullptr, flags, MayDrag, nullptr, pointer_);
  switch (phase) {
    case kDragPressed:
      Press(pointer);
      return;
    case kDragStarted:
      // Press comes before StartDrag because it clears dragging_ and path_ and expires the effect;
      // the other way round it would undo the start.
      if (drag_.clickToDrag) Press(pointer);
      StartDrag(pointer);
      [[fallthrough]];
    case kDragMoving:
      dragTime_ += dt;
      if (shake_) shake_->Update(dt);
      // pointerOffset_ keeps the item where it was under the pointer: an item at 0.4 gripped at
      // 0.5 gives -0.1, so a pointer at 0.7 aims it at 0.6, before the grab offset.
      DragMove(pointer + pointerOffset_ + GetGrabOffset());
      return;
    default:
      // Reached in updates without a press or drag too, where EndDrag does nothing but clear
      // path_. The cursor is restored here rather than in EndDrag, so a drag ended by a click gets
      // it back once the tracker reports no drag.
      EndDrag(DragCommit::kCommit);
      if (cursorSaved_) {
        owner_.SetCursor(savedCursor_);
        cursorSaved_ = false;
      }
  }
}

void HOMItemState::Press(const Vec2& pointer) {
  HOMRoom* room = owner_.GetRoom();
  // Where items overlap, the room's choice for this pointer decides, so that no second item takes
  // the entry.
  if (!room || room->GetPointerItem(pointer_) != &owner_) return;
  SetDragEntry(pointer_, &owner_);
  owner_.SetGlowing(true, GlowListing::kUnlisted, GlowActions::kKeep, std::string());
  pressPointer_ = pointer;
  pressItem_ = owner_.GetPosition(Placement::kAbsolute);
  dragging_ = false;
  if (effect_) effect_->Expire();
  // The drag then begins on lastPath_ if there is one, and its first move is free of the limit on
  // jumps along the path.
  path_ = nullptr;
}

void HOMItemState::StartDrag(const Vec2& pointer) {
  RaiseFloat();
  dragging_ = true;
  dragTime_ = 0.0f;
  StartDragEffect();
  pointerOffset_ = owner_.GetPosition(Placement::kAbsolute) - pointer;
  if (drag_.turns) {
    signedTurn_ = absoluteTurn_ = 0.0f;
    fullTurns_ = 0;
    // Chosen so that pointer direction plus baseAngle_ is the current rotation: an item at 30 with
    // the pointer at 100 gives -70, and the pointer at 120 then asks for 50.
    baseAngle_ = owner_.GetRotation() - math::ScreenDirectionAngle(owner_.GetCenter(Placement::kAbsolute), pointer);
  }
  if (shake_) shake_->Reset(owner_.GetPosition(Placement::kAbsolute));
  if (!drag_.cursor.empty()) {
    savedCursor_ = owner_.GetCursor();
    cursorSaved_ = true;
    owner_.SetCursor(drag_.cursor);
  }
  HOMItemRegistry::Instance().OnDragStarted.Notify(&owner_);
}

bool HOMItemState::EndDrag(DragCommit commit) {
  // Needs path_, so it comes before the reset below, and it happens for a cancelled drag too.
  if (dragging_ && path_ && drag_.pathSnap) {
    if (const HOMLayoutWaypoint* waypoint = path_->FindNearestWaypoint(owner_.GetCenter(Placement::kAbsolute))) {
      owner_.SetPosition(waypoint->GetAlignedPos(owner_.GetSize()), Placement::kAbsolute);
    }
  }
  path_ = nullptr;
  if (!IsDragged()) return false;
  if (shake_) shake_->Reset();
  owner_.SetGlowing(false, GlowListing::kUnlisted, GlowActions::kKeep, std::string());
  // Let go before the events and actions below: those then find no drag, and an EndDrag called
  // from them returns at once.
  SetDragEntry(pointer_, nullptr);
  if (!dragging_) return false;
  // With turnSnap the item turned freely during the drag and falls into a step only now; otherwise
  // DragByTurning has already snapped each move.
  if (drag_.turns && drag_.turnSnap && drag_.turnSteps > 1) {
    float angle = owner_.GetRotation();
    SnapTurn(angle);
    SetRotation(angle);
    PlayTurnSound();
  }
  LowerFloat();
  dragging_ = false;
  if (effect_) effect_->Expire();
  HOMItemRegistry::Instance().OnDragEnded.Notify(&owner_);
  // Actions may change the state: the record of the drag is the one its drop acts on.
  const ItemStateInfo* dropped = record_;
  if (commit == DragCommit::kCommit && dropped) {
    RunDragActions(owner_, dropped->OnDragDone);
    RunVolumeActions(*dropped);
    // Asked for only after the actions, which may have moved the item to another room or out of
    // its room.
    if (HOMRoom* room = owner_.GetRoom()) {
      HOMDragItem& held = HOMDragItem::Instance();
      held.SetDroppingSceneItem(true);
      room->OnItemDropped(&owner_);
      held.SetDroppingSceneItem(false);
    }
  }
  return true;
}

void HOMItemState::CancelDrag() {
  ReleaseDragHandle();
  if (!IsDragged()) return;
  EndDrag(DragCommit::kCancel);
  // Comes after EndDrag, which may have snapped the item to a waypoint. A turn made by the drag is
  // not taken back.
  owner_.SetPosition(pressItem_, Placement::kAbsolute);
}

void HOMItemState::RunVolumeActions(const ItemStateInfo& record) {
  const HOMRoom* room = owner_.GetRoom();
  const HOMLayout* layout = room ? room->GetLayout() : nullptr;
  if (record.OnDragToVolumeDone.Count() == 0 || !layout) return;
  const Vec2 half = owner_.GetBoundingSize() * 0.5f;
  const Vec2 centre = owner_.GetCenter(Placement::kAbsolute);
  std::vector<HOMLayoutVolume*> holding;
  layout->CollectVolumesForRect(centre - half, centre + half, -1, RectTest::kInside, holding);
  // Each volume type runs its actions once, in layout order.
  std::vector<int> types;
  for (const HOMLayoutVolume* volume : holding) {
    if (std::find(types.begin(), types.end(), volume->type) != types.end()) continue;
    types.push_back(volume->type);
    // The type number as text is the key: two volumes of type 2 run the entry "2" once.
    RunDragActions(owner_, record.OnDragToVolumeDone.GetString(IntToString(volume->type), ""));
  }
}

// ---- moving ----

void HOMItemState::DragMove(const Vec2& target) {
  if (drag_.alongPath) {
    DragAlongPath(target);
  } else if (drag_.turns) {
    DragByTurning(target);
  } else {
    DragPlainly(target);
  }
  // Fed with the position after the limits, so shaking the pointer against a bound does not count
  // as shaking the item.
  FeedShake();
}

void HOMItemState::FeedShake() {
  if (!shake_) return;
  const Vec2 position = owner_.GetPosition(Placement::kAbsolute);
  bool stroke = false;
  if (shake_->AddPoint(position, &stroke) > 0) {
    RunDragActions(owner_, drag_.shakeAction);
    shake_->Reset(position);
  }
  if (stroke) PlayNamed(drag_.shakeSound);
}

void HOMItemState::DragAlongPath(const Vec2& target) {
  const HOMRoom* room = owner_.GetRoom();
  const HOMLayout* layout = room ? room->GetLayout() : nullptr;
  if (!layout) return;
  const Vec2 half = owner_.GetSize() * 0.5f;
  const Vec2 centre = owner_.GetPosition(Placement::kAbsolute) + half;
  const float reach = (half.x + half.y) * 0.5f;
  Vec2 wanted = target + half;
  const bool wasCurrent = path_ != nullptr;
  // The path being followed comes first, then the one last used, then one found within reach.
  // wasCurrent is read before this, since it has to mark the first move of a drag.
  if (!path_) path_ = lastPath_;
  if (!path_) path_ = lastPath_ = layout->FindPathNear(centre, reach);
  if (!path_) return;
  if (drag_.pathJump) {
    const HOMLayoutWaypoint* waypoint = layout->FindWaypointAt(centre, -1);
    std::vector<HOMLayoutPath*> through;
    // A change of path is possible only on a waypoint shared by several paths. Among those the
    // wanted point projects onto with a parameter below 1, the last one in the list wins.
    if (waypoint && path_->HasWaypoint(*waypoint)) layout->CollectPaths(waypoint, through);
    if (through.size() > 1) {
      for (const HOMLayoutPath* path : through) {
        float parameter = 0.0f;
        // The path taken is also the one the next drag starts on.
        if (path->Project(wanted, &parameter) && parameter < 1.0f) path_ = lastPath_ = path;
      }
    }
  }
  const float step = std::min(reach, kPathStepLimit);
  const Vec2 pull = wanted - centre;
  const float distance = pull.Length();
  // Limits the move: a pull of 0.2 with a step of 0.05 is cut to a quarter.
  if (distance > step) wanted = centre + pull * (step / distance);
  const float here = path_->FindClosestBetween(centre, 0.0f, 1.0f);
  float found = 0.0f;
  const bool near = path_->FindClosest(wanted, step, &found);
  // The nearest point may lie on a stretch that passes close by but is far along the path. Then
  // the search is held to the parameters from here - step to here + step, so the item does not
  // leap across a bend. The step serves as a distance and as a path parameter alike.
  if (!near || (wasCurrent && std::fabs(found - here) > step)) {
    wanted = path_->GetPoint(path_->FindClosestBetween(wanted, here - step, here + step));
  } else {
    wanted = path_->GetPoint(found);
  }
  owner_.SetPosition(wanted - half, Placement::kAbsolute);
  FollowWithEffect();
}

bool HOMItemState::SnapTurn(float& angle) const {
  if (drag_.turnSteps <= 1) return false;
  const float before = angle;
  if (drag_.turnInvert) {
    // The allowed arc runs from turnMax through zero to turnMin. Shifting turnMax to 0 makes it
    // one piece: for 30 and 330 the shift is 30, the arc 0 to 60, and an angle of 350 is snapped
    // as 20.
    const float shift = ItemDragSettings::kFullTurn - drag_.turnMax;
    angle = Wrapped(angle + shift);
    math::SnapToSteps(angle, drag_.turnSteps, 0.0f, ItemDragSettings::kFullTurn - drag_.turnMax + drag_.turnMin);
    angle -= shift;
  } else {
    math::SnapToSteps(angle, drag_.turnSteps, drag_.turnMin, drag_.turnMax);
  }
  angle = Wrapped(angle);
  return angle != before;
}

void HOMItemState::PlayTurnSound() const { PlayNamed(drag_.turnSound); }

void HOMItemState::DragByTurning(const Vec2& target) {
  const Vec2 centre = owner_.GetCenter(Placement::kAbsolute);
  // Takes off again what UpdateDrag added, which leaves the bare pointer position; the two sums
  // must stay in step.
  const float pointerAngle = math::ScreenDirectionAngle(centre, target - GetGrabOffset() - pointerOffset_);
  const float rotation = owner_.GetRotation();
  float angle = Wrapped(pointerAngle + baseAngle_);
  // The speed scales this move's turn, and baseAngle_ keeps the surplus so that it is not added
  // again. At speed 2, from 40 with the pointer asking for 50, f is 10, the angle becomes 60, and
  // the same pointer position gives 60 next time.
  if (std::fabs(drag_.turnSpeed - 1.0f) > kAngleTolerance && std::fabs(angle - rotation) > kAngleTolerance) {
    float f = math::AngleDiff(rotation, angle);
    // From 10 to 350 the short way is 20 back, so a positive difference has to change its sign.
    if (rotation < angle && f > 0.0f && angle - rotation > 180.0f) f = -f;
    const float extra = f * (drag_.turnSpeed - 1.0f);
    baseAngle_ += extra;
    angle = Wrapped(angle + extra);
  }
  if (drag_.turnDirection != 0) {
    float d = angle - rotation;
    // Folds the difference across zero: from 350 to 10, -340 becomes 20 and counts as forwards.
    if (d > 180.0f) d -= ItemDragSettings::kFullTurn;
    if (d < -180.0f) d += ItemDragSettings::kFullTurn;
    const bool backwards = drag_.turnDirection > 0 ? d < 0.0f : d > 0.0f;
    if (std::fabs(d) < 180.0f && backwards) {
      // The item stays; the pointer's next move turns it on from here.
      baseAngle_ = rotation - pointerAngle;
      return;
    }
  }
  if (drag_.turnMin > 0.0f || drag_.turnMax < ItemDragSettings::kFullTurn) {
    const float middle = (drag_.turnMin + drag_.turnMax) * 0.5f;
    const bool inside = drag_.turnMin <= angle && angle <= drag_.turnMax;
    if (!drag_.turnInvert && !inside) {
      // With limits 60 and 120 the middle is 90 and its opposite 270: 20 and 300 go to 60, 200
      // goes to 120.
      angle = angle < drag_.turnMin || angle > Wrapped(middle + 180.0f) ? drag_.turnMin : drag_.turnMax;
    } else if (drag_.turnInvert && inside) {
      // Inverted, the arc between the limits is closed: for 30 and 330, 100 goes back to 30 and
      // 250 to 330.
      angle = angle > middle ? drag_.turnMax : drag_.turnMin;
    }
  }
  if (drag_.turnSteps > 1 && !drag_.turnSnap) {
    SnapTurn(angle);
    if (std::fabs(angle - rotation) > kAngleTolerance) PlayTurnSound();
  }
  angle = Wrapped(angle);
  const float diff = math::AngleDiff(rotation, angle);
  // Turning back takes away from signedTurn_, while absoluteTurn_ below grows with turns either
  // way.
  signedTurn_ += diff;
  if (signedTurn_ > ItemDragSettings::kFullTurn) signedTurn_ -= ItemDragSettings::kFullTurn;
  if (signedTurn_ < -ItemDragSettings::kFullTurn) signedTurn_ += ItemDragSettings::kFullTurn;
  if (angle == rotation) return;
  SetRotation(angle);
  float grown = std::fabs(diff);
  // A jump over zero counts the short way: 350 becomes 10.
  if (grown >= 180.0f) grown = ItemDragSettings::kFullTurn - grown;
  absoluteTurn_ += grown;
  // 200 degrees forwards and 160 back make 360 and run the actions once; the next run waits for
  // 720.
  if (record_ && !record_->OnDragRotate.empty() &&
      absoluteTurn_ >= static_cast<float>(fullTurns_ + 1) * ItemDragSettings::kFullTurn) {
    ++fullTurns_;
    RunDragActions(owner_, record_->OnDragRotate);
  }
}

void HOMItemState::DragPlainly(const Vec2& target) {
  HOMRoom* room = owner_.GetRoom();
  if (!room) {
    LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
    return;
  }
  const ItemStateInfo* record = record_;
  const Vec2 position = owner_.GetPosition(Placement::kAbsolute);
  Vec2 step = target - position;
  // An axis the state does not free gets no step from the pointer, though the limits below still
  // apply to it.
  if (!record || !record->CanDragX) step.x = 0.0f;
  if (!record || !record->CanDragY) step.y = 0.0f;
  if (step.x == 0.0f && step.y == 0.0f) return;
  Vec2 next = position + step;
  Vec2 low(-kNoBound, -kNoBound);
  Vec2 high(kNoBound, kNoBound);
  const RoomHooks& hooks = RoomHooks::Instance();
  if (drag_.onScreen && hooks.cameraBounds) {
    Vec2 cameraLow;
    Vec2 cameraHigh;
    if (hooks.cameraBounds(&cameraLow, &cameraHigh)) {
      low = cameraLow;
      high = cameraHigh;
    }
  }
  if (drag_.inRoom) room->GetLimits(&low, &high);
  const Vec2 size = owner_.GetSize();
  // An axis whose bounds have no extent is left alone. The upper bound is applied last and wins
  // for an item too large: width 0.6 within 0 to 0.5 ends at -0.1.
  if (low.x < high.x) next.x = std::min(std::max(next.x, low.x), high.x - size.x);
  if (low.y < high.y) next.y = std::min(std::max(next.y, low.y), high.y - size.y);
  const HOMLayout* layout = room->GetLayout();
  if (drag_.volumeIndex >= 0 && layout) layout->ClampRectToVolumes(&next, size, drag_.volumeIndex, ClampMode::kMove, nullptr);
  owner_.SetPosition(next, Placement::kAbsolute);
  FollowWithEffect();
}

// ---- float, effect, loop sound ----

void HOMItemState::RaiseFloat() {
  if (!drag_.floats) return;
  floatBase_ = owner_.GetLayer();
  HOMRoom* room = owner_.GetRoom();
  if (!room || room->GetItems().empty()) return;
  int lowest = owner_.GetLayer();
  for (const HOMItem* item : room->GetItems()) lowest = std::min(lowest, item->GetLayer());
  if (lowest - 1 < owner_.GetLayer()) {
    // A lower layer lies further in front: with the room's items down to layer 3, this one goes to
    // 2.
    owner_.SetLayer(lowest - 1);
    room->MarkDrawOrderStale();
  }
}

void HOMItemState::LowerFloat() {
  // staysOnTop leaves the item raised, and the next drag then takes that layer as its base.
  if (!drag_.floats || drag_.staysOnTop || owner_.GetLayer() == floatBase_) return;
  owner_.SetLayer(floatBase_);
  if (HOMRoom* room = owner_.GetRoom()) room->MarkDrawOrderStale();
}

void HOMItemState::StartDragEffect() {
  if (effect_ && effect_->IsFinished()) effect_.reset();
  if (effect_) {
    effect_->Restart();
    return;
  }
  if (drag_.effect.empty()) return;
  Vec2 position;
  Vec2 size;
  owner_.GetRect(&position, &size);
  if (drag_.effectFollowsCursor) size = Vec2();
  // Created unstarted, so that following the mouse is set and an effect with an end is turned away
  // before it runs.
  effect_ = HOMEffectManager::Instance().CreateUnstartedEffectByName(drag_.effect, position, size, &owner_);
  if (!effect_) return;
  if (drag_.effectFollowsCursor) effect_->SetFollowMouse(true);
  if (!effect_->IsEndless()) {
    LOG_BADDATA("Only effects without limited duration can be used as drag effects!");
    effect_->Stop();
    effect_.reset();
    // Keeps later drags from creating and logging it again until a state's settings are read anew.
    drag_.effect.clear();
    return;
  }
  effect_->Start();
}

void HOMItemState::FollowWithEffect() {
  if (!effect_ || drag_.effectFollowsCursor) return;
  Vec2 position;
  Vec2 size;
  owner_.GetRect(&position, &size);
  effect_->Place(position, size);
}

void HOMItemState::UpdateDragLoop(float dt) {
  // The loop starts with the press, not with the drag. playingLoop_ keeps the name started, as
  // drag_ may hold another state's settings by the time it is stopped.
  const bool entry = IsDragged();
  if (entry && playingLoop_.empty() && !drag_.loopSound.empty()) {
    playingLoop_ = drag_.loopSound;
    HOMAudioManager::Instance().StartActiveLoop(playingLoop_, &owner_);
  } else if (!entry) {
    StopLoopSound();
  }
  // Runs without a drag as well, so that an expired effect can die away.
  if (effect_) effect_->Update(dt);
}

void HOMItemState::StopLoopSound() {
  if (playingLoop_.empty()) return;
  HOMAudioManager::Instance().StopActiveLoop(playingLoop_, &owner_);
  playingLoop_.clear();
}

void HOMItemState::ForgetDrag() {
  StopLoopSound();
  if (effect_) effect_->Stop();
  effect_.reset();
  if (IsDragged()) SetDragEntry(pointer_, nullptr);
  shake_.reset();
}

// ---- drawing ----

void HOMItemState::RenderAdditions(const Vec2& offset, float zoom) {
  // The effect outlives the drag until its particles have died, so it is drawn whenever it runs.
  if (effect_) effect_->Render(offset, zoom);
}


void HOMItemState::RenderDebug(const Vec2& offset, float scale) {
  if (!dragging_) return;
  const HOMRoom* room = owner_.GetRoom();
  if (HOMLayout* layout = room ? room->GetLayout() : nullptr) layout->RenderDebug(offset, scale);
  Vec2 centre;
  if (owner_.GetRotationCentre(&centre)) {
    const Vec2 at = (centre - offset) * scale;
    const float half = scale * 0.01f * 0.5f;
    dd::DDMan::Instance().AddBox2D(at - Vec2(half, half), at + Vec2(half, half), kDebugRed, true);
  }
  Font* font = FontManager::Instance().GetDefaultFont();
  if (!font) return;
  const Vec2 at = (owner_.GetPosition(Placement::kAbsolute) - offset) * scale - Vec2(0.0f, 0.05f);
  font->DrawText(FormatString("rot dir: %.3f", signedTurn_), at, Vec2(1.0f, 0.1f), 0, kDebugText);
}

}  // namespace hom
