/*
 * Takes a scene item through the records of the state table, with the image, children, move and
 * turn each brings. Clicks, signals, animation ends and keywords leave a name in pending_; Update
 * hands it to SetState, which ends a running drag, shifts record_ to previous_ and starts the
 * change. Further updates advance turn and move, and once both rest FinishChange runs and dragging
 * is polled again. previous_ decides between a jump and a change over time, which is why
 * RestoreState fills record_ before the pending name is entered.
 */
#include "hom/items/hom_item_state.h"

#include "core/log.h"
#include "core/rub_detector.h"
#include "core/string_utils.h"
#include "hom/data/item_state_data.h"
#include "hom/effects/hom_effect.h"
#include "hom/items/hom_drag_tracker.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_registry.h"
#include "hom/minigame/hom_layout.h"
#include "hom/rooms/hom_room.h"
#include "hom/save/hom_game_rms.h"
#include "ui/input/mouse_manager.h"

namespace hom {
namespace {

// The speed a turn has until a state gives a duration: half a turn per second.
constexpr float kDefaultTurnSpeed = 180.0f;

const ItemStateData* stateTable = nullptr;

bool IsSet(int value) { return value != ItemStateInfo::kNotGiven; }

// The turn from one angle to another the short way round, within (-180, 180].
float ShortTurn(float from, float to) {
  // From 350 to 10 the raw difference of -340 wraps to 20; from 10 to 350 it is 340 and comes back
  // as -20. Exactly half a turn stays +180.
  float turn = to - from;
  math::WrapAngle(turn);
  return turn > 180.0f ? turn - 360.0f : turn;
}

// Runs an action string on the item unless it is empty.
void RunOn(HOMItem& item, const std::string& actions) {
  if (!actions.empty()) item.RunActions(actions);
}

// The point children turn round: the item's pivot when it has one, else its centre.
Vec2 PivotOf(const HOMItem& item) {
  Vec2 pivot;
  return item.GetPivot(&pivot) ? pivot : item.GetCenter(Placement::kAbsolute);
}

}  // namespace

HOMItemState::HOMItemState(HOMItem& owner) : owner_(owner) {
  turn_.Init(kDefaultTurnSpeed, 0.0f);
  // Registered for the controller's whole life and gated by listening_: a registration changed
  // while the event is being sent would only take effect after it, out of order with the flag.
  HOMItemRegistry::Instance().OnAnimationEnded.SetListener(this, &HOMItemState::AnimationEnded, nullptr);
  lastPointer_ = input::MouseManager::Instance().GetCursorPos(0);
}

HOMItemState::~HOMItemState() {
  ForgetDrag();
  HOMItemRegistry::Instance().OnAnimationEnded.RemoveListener(this);
  ReleaseDragHandle();
}

const ItemStateData& HOMItemState::GetStateTable() { return stateTable ? *stateTable : ItemStateData::Instance(); }

void HOMItemState::UseStateTable(const ItemStateData* table) { stateTable = table; }

// ---- entering states ----

void HOMItemState::SetStateByName(const std::string& name, StateTiming timing) {
  if (name.empty()) return;
  if (timing == StateTiming::kNextUpdate) {
    pending_ = name;
    return;
  }
  const ItemStateInfo* record = GetStateTable().Find(name);
  if (!record) {
    LOG_BADDATA("Attempting to set invalid state " << name << " for item " << owner_.GetName() << " !!");
    return;
  }
  SetState(record);
}

void HOMItemState::SetState(const ItemStateInfo* record) {
  if (!record) {
    LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
    return;
  }
  if (record == record_) return;
  // Must come first: ending the drag still needs the old drag_ settings and floatBase_, which
  // ReadDragSettings overwrites below.
  EndDrag(DragCommit::kCancel);
  previous_ = record_;
  record_ = record;
  ReleaseDragHandle();
  ReadDragSettings(*record);
  ApplyImage(*record);
  StartChange(*record);
  if (drag_.any) dragHandle_ = HOMDragTracker::Instance().AddItemHandle(&owner_, ReleaseLookup::kByMode);
  AttachChildren(record->Children, PreviousChildren::kDetach);
  // StartChange has set changing_ by now, so GetSaveText already names the previous state.
  // Listeners are told last and find the state fully entered.
  owner_.RecordState();
  HOMItemRegistry::Instance().OnStateChanged.Notify(&owner_);
}

// A leading '+' appends to the item's default image: with default "lever", "+_on" shows
// "lever_on". A lone "+" is taken as a plain image name. Without an image the picture stays as it
// is, unless the previous state showed a suffixed one; then the default image returns.
void HOMItemState::ApplyImage(const ItemStateInfo& record) {
  const std::string& image = record.Image;
  if (!image.empty()) {
    // A new picture ends no animation until the player can see it.
    listening_ = false;
    listenOnceVisible_ = true;
    const bool suffix = image.size() > 1 && image[0] == '+';
    owner_.SetImage(suffix ? owner_.GetDefaultImage() + image.substr(1) : image);
    return;
  }
  const bool hadSuffix = previous_ && previous_->Image.size() > 1 && previous_->Image[0] == '+';
  if (hadSuffix && !owner_.GetDefaultImage().empty()) {
    listening_ = false;
    listenOnceVisible_ = true;
    owner_.SetImage(owner_.GetDefaultImage());
    return;
  }
  listening_ = true;
}

void HOMItemState::StartChange(const ItemStateInfo& record) {
  const float turnTarget = IsSet(record.Rotation) ? static_cast<float>(record.Rotation) : owner_.GetRotation();
  // The speed is that of a full turn in the duration: 4 seconds give 90 degrees per second, so a
  // quarter turn ends after 1 second while the move takes all 4. Without a duration the values of
  // an earlier state stay in force.
  if (record.Duration > 0.0f) {
    move_.duration = move_.remaining = record.Duration;
    turn_.speed = 360.0f / record.Duration;
  }
  // Offsets are divided by the room's reference size and count from the home position. One axis
  // alone leaves the other at home; with neither, the item stays where it is.
  const bool hasOffset = IsSet(record.OffsetX) || IsSet(record.OffsetY);
  const Vec2 offset(IsSet(record.OffsetX) ? record.OffsetX / static_cast<float>(HOMRoom::kReferenceWidth) : 0.0f,
                    IsSet(record.OffsetY) ? record.OffsetY / static_cast<float>(HOMRoom::kReferenceHeight) : 0.0f);
  const Vec2 target = owner_.GetHomePosition() + offset;
  const Vec2 current = owner_.GetPosition(Placement::kAbsolute);
  if (!previous_) {
    move_.remaining = -1.0f;
    turn_.angle = turn_.target = turnTarget;
    owner_.SetRotation(turnTarget, RotationTarget::kItem);
    if (hasOffset) owner_.SetPosition(target, Placement::kAbsolute);
    changing_ = false;
    return;
  }
  if (hasOffset && target != current) {
    moveStart_ = current;
    moveTarget_ = target;
    move_.remaining = move_.duration;
  } else {
    move_.remaining = -1.0f;
  }
  // The turn starts where the item stands, also when an action or transition turned it since.
  turn_.angle = owner_.GetRotation();
  turn_.target = turnTarget;
  // Set even with nothing to move or turn: the update that finds both at rest then runs
  // FinishChange straight away.
  changing_ = true;
}

void HOMItemState::FinishChange() {
  changing_ = false;
  RunOn(owner_, record_->OnChangeTo);
}

// ---- update ----

void HOMItemState::Update(float dt) {
  bool changed = false;
  if (refreshMarked_) {
    refreshMarked_ = false;
    // A keyword match puts its name into pending_, replacing one that waited, and the block below
    // enters it in this same update.
    changed = CheckKeywords();
  }
  if (!pending_.empty()) {
    // Copied and cleared first: a name made pending while the state is entered then waits for the
    // next update instead of being wiped.
    const std::string name = pending_;
    pending_.clear();
    SetStateByName(name, StateTiming::kNow);
    changed = true;
  }
  if (!record_) return;
  // Not in an update that switched states: animation ends are heard again from a later one, with
  // time passing and the item visible.
  if (listenOnceVisible_ && !changed && dt > 0.0f && owner_.IsVisible()) {
    listenOnceVisible_ = false;
    listening_ = true;
  }
  // Turn and move advance together. UpdateTurn still answers true in the update that arrives, so
  // the change is finished one update later, and dragging is not polled until it is over.
  const bool turned = UpdateTurn(dt);
  if (!move_.IsDone()) {
    UpdateMove(dt);
    return;
  }
  if (turned) return;
  if (changing_) {
    FinishChange();
    owner_.RecordState();
  } else {
    UpdateDrag(dt);
    if (IsDragged()) lastPointer_ = input::MouseManager::Instance().GetCursorPos(pointer_);
  }
  UpdateDragLoop(dt);
}

bool HOMItemState::CheckKeywords() {
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (!record_ || !store) return false;
  for (const ItemKeywordState& pair : record_->KeywordStates) {
    if (store->TestKeywords(pair.Keyword, HOMGameRMS::KeywordMatch::All, owner_.GetRoom())) {
      SetStateByName(pair.State, StateTiming::kNextUpdate);
      return true;
    }
  }
  return false;
}

bool HOMItemState::UpdateTurn(float dt) {
  if (turn_.Distance() <= 0.0f) return false;
  turn_.Update(dt);
  // Measured before the item is set, so that the children turn by what the item really turns this
  // frame, across zero too: 355 to 5 gives 10.
  const float turn = ShortTurn(owner_.GetRotation(), turn_.angle);
  owner_.SetRotation(turn_.angle, RotationTarget::kItem);
  MoveLinkedChildren(turn, ChildMove::kBy, GetStateLinks());
  return true;
}

void HOMItemState::UpdateMove(float dt) {
  move_.Update(dt);
  const Vec2 position = move_.IsDone() ? moveTarget_ : moveStart_ + (moveTarget_ - moveStart_) * move_.GetProgress();
  owner_.SetPosition(position, Placement::kAbsolute);
}

// ---- clicks, signals, animation ends ----

void HOMItemState::OnClick(StateClick click) {
  // The clicked record is kept, since the actions below may change record_. Its transition is set
  // after them and, unless empty, replaces a name they made pending.
  const ItemStateInfo* clicked = record_;
  if (!clicked) return;
  // The release that ends a drag is no click of the state; nor is one while another item is
  // pressed.
  if (IsDragged() && EndDrag(DragCommit::kCommit)) return;
  // A mere press of this item was let go by EndDrag above, so an entry left here belongs to
  // another item.
  if (GetDragEntry(pointer_)) return;
  if (click == StateClick::kRight) {
    SetStateByName(clicked->RightClick, StateTiming::kNextUpdate);
    return;
  }
  RunOn(owner_, clicked->OnLeftClick);
  SetStateByName(clicked->LeftClick, StateTiming::kNextUpdate);
}

void HOMItemState::OnSignal(const std::string& name) {
  const ItemStateInfo* signalled = record_;
  if (!signalled) return;
  RunOn(owner_, signalled->SignalActions.GetString(name, std::string()));
  SetStateByName(signalled->SignalTransitions.GetString(name, std::string()), StateTiming::kNextUpdate);
}

void HOMItemState::AnimationEnded(HOMItem* item, void* listener, void* /*userData*/) {
  HOMItemState* state = static_cast<HOMItemState*>(listener);
  if (item == &state->owner_ && state->listening_) state->OnAnimationEnded();
}

void HOMItemState::OnAnimationEnded() {
  if (owner_.GetItemState() != this) {
    LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
    return;
  }
  const ItemStateInfo* ended = record_;
  if (!ended) return;
  RunOn(owner_, ended->OnAnimEnd);
  if (ended->AnimationEnd.empty()) return;
  // The change into this state counts as done before the animation's end leads on.
  if (changing_) FinishChange();
  SetStateByName(ended->AnimationEnd, StateTiming::kNextUpdate);
}

// ---- rotation and children ----

void HOMItemState::SetRotation(float degrees) {
  math::WrapAngle(degrees);
  const float turn = ShortTurn(owner_.GetRotation(), degrees);
  owner_.SetRotation(degrees, RotationTarget::kItem);
  MoveLinkedChildren(turn, ChildMove::kBy, GetStateLinks());
}

float HOMItemState::GetRotation() const { return owner_.GetRotation(); }

void HOMItemState::ForwardToEffect(float first, float second) {
  if (effect_) effect_->ForwardToEffect(first, second);
}

ChildLinks HOMItemState::GetStateLinks() const {
  ChildLinks links;
  if (record_) {
    links.rotation = record_->LinkRotation;
    links.position = record_->LinkRotatePos;
  }
  return links;
}

void HOMItemState::MoveLinkedChildren(float angle, ChildMove move, ChildLinks links) {
  if (!links.rotation && !links.position) return;
  const Vec2 pivot = PivotOf(owner_);
  // A copy: moving a child may change the list.
  const std::vector<HOMItem*> children = owner_.GetChildren();
  for (HOMItem* child : children) {
    if (move == ChildMove::kTo) {
      if (links.rotation) child->SetRotation(angle, RotationTarget::kItem);
      continue;
    }
    if (links.rotation) {
      // A factor of -2 turns the child 60 degrees back for 30 degrees of the item; 0 keeps it
      // still.
      const float factor = record_ ? record_->ChildRotation.GetFloat(child->GetName(), 1.0f) : 1.0f;
      child->SetRotation(child->GetRotation() + factor * angle, RotationTarget::kItem);
    }
    if (links.position) {
      // The child is shifted by the way its pivot goes, not placed on it: an arm of (0.1, 0)
      // turned by 180 degrees becomes (-0.1, 0), which moves the child by -0.2 in x.
      const Vec2 arm = PivotOf(*child) - pivot;
      Vec2 turned = arm;
      turned.Rotate(-angle);
      child->SetPosition(child->GetPosition(Placement::kAbsolute) + (turned - arm), Placement::kAbsolute);
    }
  }
}

void HOMItemState::AttachChildren(const std::vector<std::string>& names, PreviousChildren previous) {
  // Relies on previous_ already holding the state being left. A child listed by both states is
  // removed here and added again below; without a room only the removal happens.
  if (previous == PreviousChildren::kDetach && previous_) DetachChildren(previous_->Children);
  HOMRoom* room = owner_.GetRoom();
  if (!room) return;
  for (const std::string& name : names) {
    HOMItem* child = room->FindItem(name, NeighbourSearch::kThisRoom);
    if (child && !owner_.HasChild(child)) owner_.AddChild(child);
  }
}

void HOMItemState::DetachChildren(const std::vector<std::string>& names) {
  for (const std::string& name : names) owner_.RemoveChildByName(name);
}

// ---- reset, save text ----

void HOMItemState::Reset() {
  // Drops the drag without EndDrag: no snapping, no drag event, no drop actions. LowerFloat has to
  // run while drag_ and floatBase_ still hold their values.
  if (IsDragged()) {
    LowerFloat();
    if (effect_) effect_->Expire();
    SetDragEntry(pointer_, nullptr);
    dragging_ = false;
  }
  if (record_) DetachChildren(record_->Children);
  listening_ = false;
  record_ = previous_ = nullptr;
  pending_.clear();
  move_.remaining = -1.0f;
  turn_.angle = turn_.target;
  changing_ = false;
  refreshMarked_ = false;
  listenOnceVisible_ = false;
  path_ = lastPath_ = nullptr;
  drag_ = ItemDragSettings();
  floatBase_ = 0;
}

std::string HOMItemState::GetSaveText() const {
  if (!record_) return std::string();
  if (changing_ && previous_) return record_->Name + "[" + previous_->Name + "]";
  return record_->Name;
}

void HOMItemState::RestoreState(const std::string& text) {
  const auto [name, previousName] = SplitBrackets(text, '[', ']');
  Reset();
  if (!GetStateTable().Find(name)) {
    LOG_BADDATA("Warning!! Could not restore item state " << text << " !!");
    return;
  }
  // Set directly, without entering it: when the next update enters the pending name, SetState
  // passes this record to previous_ and StartChange runs a change. Null, also for a previous name
  // the table lacks, makes it a first state that is entered at once.
  record_ = previousName.empty() ? nullptr : GetStateTable().Find(previousName);
  pending_ = name;
}

// ---- queries ----

const std::string& HOMItemState::GetStateName() const {
  static const std::string none;
  // The queries go through GetRecord, not record_, so that a kind overriding it answers for its
  // own record.
  const ItemStateInfo* record = GetRecord();
  return record ? record->Name : none;
}

bool HOMItemState::IsCorrect() const {
  const ItemStateInfo* record = GetRecord();
  return record && record->IsCorrect;
}

bool HOMItemState::CanHint() const {
  const ItemStateInfo* record = GetRecord();
  return record && record->CanHint;
}

bool HOMItemState::IsHintDisabled() const {
  const ItemStateInfo* record = GetRecord();
  return record && record->DisableHint;
}

bool HOMItemState::IsPassive() const {
  const ItemStateInfo* record = GetRecord();
  return !record || record->PassiveState;
}

bool HOMItemState::AllowsMinigameClick() const {
  const ItemStateInfo* record = GetRecord();
  return record && record->AllowMinigameClick;
}

bool HOMItemState::IsCombinationDisabled() const {
  const ItemStateInfo* record = GetRecord();
  return record && record->DisableCombination;
}

bool HOMItemState::HasCorrectVolume() const {
  const ItemStateInfo* record = GetRecord();
  return record && record->CorrectVolume > 0;
}

int HOMItemState::GetCorrectVolumeIndex() const { return HasCorrectVolume() ? GetRecord()->CorrectVolume - 1 : -1; }

bool HOMItemState::IsInVolume(int number) const {
  const HOMRoom* room = owner_.GetRoom();
  const HOMLayout* layout = room ? room->GetLayout() : nullptr;
  if (!layout) return false;
  Vec2 position;
  Vec2 size;
  owner_.GetRect(&position, &size);
  // Below 1 the index is negative, which the layout takes for any volume.
  return layout->IsRectInVolume(position, position + size, number - 1);
}

// The first test matters: a number of 0 would reach the layout as -1 and match any volume.
bool HOMItemState::IsInCorrectVolume() const { return HasCorrectVolume() && IsInVolume(GetRecord()->CorrectVolume); }

}  // namespace hom
