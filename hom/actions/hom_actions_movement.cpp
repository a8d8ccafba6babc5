/*
 * Moves, places, animates and clicks room items for action records, and starts effects in the
 * room. Most Execute methods set done before their checks, so an early return leaves a finished
 * action; those with something to wait for clear it at the end. Movers blend from start to end by
 * the run timer's progress in Tick, and OnStop puts them on the exact end. Animations and clicks
 * wait for a callback that holds the bare action pointer, so the listener has to come off before
 * the action goes: in OnStop for animations, in Conclude or the destructor for clicks. The
 * creators pair each keyword with a class and, where two share one, a flag.
 */
#include "hom/actions/hom_actions_movement.h"

#include <cmath>
#include <vector>

#include "core/log.h"
#include "core/random.h"
#include "core/string_utils.h"
#include "cutscene/actors/character.h"
#include "graphics/graphics.h"
#include "graphics/theora_stream.h"
#include "hom/actions/hom_actions.h"
#include "hom/data/action_data.h"
#include "hom/data/data_text.h"
#include "hom/data/item_rule_data.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_queue.h"
#include "hom/items/hom_item_registry.h"
#include "hom/minigame/hom_layout.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/rooms/hom_room.h"
#include "ui/ui_manager.h"
#include "vfx/bones/biped_instance.h"

namespace hom {
namespace {

// Var1 and Var2 of a move read as this when they are no number.
constexpr float kNoCoordinate = -9999.0f;

// Screen pixels per normalised unit; the reference screen before graphics exist.
Vec2 MovementScreenPixels() {
  // The size ends up as a divisor in HOMActionMoveItem::Execute, so a width or height of zero must
  // not get through.
  const Graphics* graphics = Graphics::Instance();
  if (!graphics || graphics->GetScreenWidth() <= 0 || graphics->GetScreenHeight() <= 0) {
    return Vec2(HOMRoom::kReferenceWidth, HOMRoom::kReferenceHeight);
  }
  return Vec2(graphics->GetScreenWidth(), graphics->GetScreenHeight());
}

// Progress 0 gives from and 1 gives to; from 0.2 to 0.6 at 0.25 gives 0.3. Progress is not clamped
// here.
Vec2 Lerp(const Vec2& from, const Vec2& to, float progress) { return from + (to - from) * progress; }

bool IsKind(const HOMItem& item, const char* kind) { return item.GetTypeName() == kind; }

}  // namespace

// ---- MOVE_ITEM, MOVE_ITEM_RELATIVE ----

void HOMActionMoveItem::Execute() {
  const ActionInfo& record = ActionRecord(*this);
  // Stays true on each early return below. Only the end of the method clears it, together with
  // setting moving, which Tick and OnStop go by.
  done = true;
  if (!item) {
    LogActionMessage(MSG_BADDATA, record.name + " Mover action needs a valid item!");
    return;
  }
  if (record.value1.empty() || record.value2.empty()) {
    LogActionMessage(MSG_BADDATA, record.name + " Mover action need at least Var1 and Var2 set!");
    return;
  }
  const float x = StrToFloatDefault(record.value1, kNoCoordinate);
  const float y = StrToFloatDefault(record.value2, kNoCoordinate);
  // Floats near 9999 lie about 0.001 apart, so the tolerance amounts to equality. A coordinate
  // written as -9999 is refused just like text that is no number.
  if (std::fabs(x - kNoCoordinate) < 0.00001f || std::fabs(y - kNoCoordinate) < 0.00001f) {
    LogActionMessage(MSG_BADDATA, record.name + " Mover action needs valid coordinates in Var1 and Var2!!!");
    return;
  }
  const Vec2 screen = MovementScreenPixels();
  // Pixels become fractions of the screen: on a 1000 by 500 screen, "250" and "-50" give (0.25,
  // -0.1).
  const Vec2 offset(x / screen.x, y / screen.y);
  startPos = item->GetPosition(Placement::kRelative);
  // From a start of (0.5, 0.5), an offset of (0.25, -0.1) ends at (0.75, 0.4) when relative and at
  // (0.25, -0.1) itself when not.
  endPos = relative ? startPos + offset : offset;
  // A Var3 that is no number means 1 second, while an empty one keeps the timer the action already
  // has.
  if (!record.value3.empty()) runTimer = math::Counter(StrToFloatDefault(record.value3, 1.0f));
  moving = true;
  done = false;
}

// Ticks also arrive during the delay before Execute; moving is still false then, so the item stays
// where it is.
void HOMActionMoveItem::Tick(float seconds) {
  HOMAction::Tick(seconds);
  if (moving) item->SetPosition(Lerp(startPos, endPos, runTimer.GetProgress()), Placement::kRelative);
}

// The last tick may have left the item short of the end, say at progress 0.97. An action stopped
// half way also jumps to its end position, so what follows can count on it.
void HOMActionMoveItem::OnStop() {
  if (moving && item) item->SetPosition(endPos, Placement::kRelative);
}

// ---- MOVE_ITEM_WAYPOINT, MOVE_ITEM_WAYPOINTSET ----

void HOMActionMoveItemWaypoint::Execute() {
  const ActionInfo& record = ActionRecord(*this);
  done = true;
  if (!item) {
    LogActionMessage(MSG_BADDATA, record.name + " Mover action needs a valid item!");
    return;
  }
  if (record.value1.empty()) {
    LogActionMessage(MSG_BADDATA, record.name + " Mover action need at least Var1 set!");
    return;
  }
  // The room supplies the waypoints here and sorts its items later in SetLayer, so unlike
  // HOMActionMoveItem this mover cannot do without one.
  if (!room) {
    LogActionMessage(MSG_BADDATA, record.name + " Mover action needs a valid room!");
    return;
  }
  const HOMLayout* layout = room->GetLayout();
  if (!layout) {
    LogActionMessage(MSG_BADDATA, record.name + " Mover action needs a valid room layout!");
    return;
  }
  std::vector<HOMLayoutWaypoint*> candidates;
  // With "3,7", a set move gathers the waypoints of types 2 and 6, and a plain move those with
  // uids 3 and 7. A part that is no number reads as -1 and is passed over in both cases; uid 0 is
  // valid.
  for (const std::string& part : Tokenize(record.value1, ",", true)) {
    const int number = StrToIntDefault(part, -1);
    if (bySet) {
      // A set is named by its type + 1, so 0 and below name none.
      if (number > 0) layout->CollectWaypoints(candidates, number - 1, nullptr);
    } else if (number >= 0) {
      // An unknown uid is dropped without a log line as long as another part yields a waypoint. A
      // uid listed twice is pushed twice and so is twice as likely to be picked.
      if (HOMLayoutWaypoint* waypoint = layout->FindWaypoint(number)) candidates.push_back(waypoint);
    }
  }
  if (candidates.empty()) {
    LogActionMessage(MSG_BADDATA, record.name + " Mover action found no valid waypoints!!!");
    return;
  }
  // The empty check above keeps the modulo from dividing by zero. With 3 candidates, a random 7
  // picks index 1.
  const HOMLayoutWaypoint* waypoint = candidates[static_cast<size_t>(CRand()) % candidates.size()];
  Vec2 size;
  // The waypoint needs the item's size to work out the aligned position, so the size is fetched
  // first.
  item->GetRect(nullptr, &size);
  startPos = item->GetPosition(Placement::kRelative);
  endPos = waypoint->GetAlignedPos(size);
  if (!record.value2.empty()) runTimer = math::Counter(StrToFloatDefault(record.value2, 1.0f));
  // The comparison is on text, so "0.0" or "no" turns the layer change on as well.
  if (!record.value3.empty() && record.value3 != "0") {
    changeLayer = true;
    layerFrom = item->GetLayer();
    layerTo = waypoint->layer;
  }
  moving = true;
  done = false;
}

// Needs both item and room. Callers compare with the current layer first, so the room is asked to
// sort only when the layer really changes.
void HOMActionMoveItemWaypoint::SetLayer(int layer) {
  item->SetLayer(layer);
  room->SortItems(SortTiming::kLater);
}

void HOMActionMoveItemWaypoint::Tick(float seconds) {
  HOMAction::Tick(seconds);
  if (!moving) return;
  const float progress = runTimer.GetProgress();
  item->SetPosition(Lerp(startPos, endPos, progress), Placement::kRelative);
  if (!changeLayer) return;
  // Rounds to the nearest layer: from 10 to 13 at progress 0.5 is 11.5, which gives 12. The floor
  // makes this hold below zero too: from 0 to -4 at 0.4 is -1.6, which gives -2, where the cast
  // alone would cut -1.1 to -1.
  const int layer = static_cast<int>(std::floor(layerFrom + (layerTo - layerFrom) * progress + 0.5f));
  if (layer != item->GetLayer()) SetLayer(layer);
}

// Position and layer both land on their exact targets, even when the action is stopped early and
// the blended layer was still on its way.
void HOMActionMoveItemWaypoint::OnStop() {
  if (!moving || !item) return;
  item->SetPosition(endPos, Placement::kRelative);
  if (changeLayer && item->GetLayer() != layerTo) SetLayer(layerTo);
}

// ---- PLACE_ITEM ----

void HOMActionPlaceItem::Execute() {
  const ActionInfo& record = ActionRecord(*this);
  done = true;
  if (!item) {
    LogActionMessage(MSG_BADDATA, record.name + " Item " + record.targetItem + " doesn't exist!");
    return;
  }
  if (record.value1.empty()) {
    LogActionMessage(MSG_BADDATA, record.name + " PLACE_ITEM action need Var1 to place item!");
    return;
  }
  // Without a room the lookup counts as not found and ends in the same log line as an unknown
  // name.
  const HOMItem* other = room ? room->FindItem(record.value1, NeighbourSearch::kThisRoom) : nullptr;
  if (!other) {
    LogActionMessage(MSG_BADDATA, record.name + " Item " + record.value1 + " doesn't exist!");
    return;
  }
  // Only emptiness is tested, so a Var2 of "0" also selects the current position.
  const Vec2 position = record.value2.empty() ? other->GetHomePosition() : other->GetPosition(Placement::kRelative);
  item->SetPosition(position, Placement::kRelative);
}

// ---- SET_ANIMATION, CHANGE_ANIMATION ----

void HOMActionSetAnimation::Execute() {
  // Here done is not set up front: a Start method that returns true leaves the action pending
  // until its callback or Tick ends it. One that returns false falls through to the last line and
  // finishes at once.
  if (!item) {
    LogActionMessage(MSG_ERROR, "Set animation action needs a valid item!");
    done = true;
    return;
  }
  const std::string& image = ActionRecord(*this).value1;
  if (IsKind(*item, "biped") && StartBiped()) return;
  if (IsKind(*item, "video") && StartVideo()) return;
  if (IsKind(*item, "character") && StartCharacter()) return;
  // These kinds have no end to wait for, so they take the image and finish at once. Items of other
  // kinds keep their image.
  if (IsKind(*item, "smoke") || IsKind(*item, "text")) item->SetImage(image);
  done = true;
}

bool HOMActionSetAnimation::StartBiped() {
  const std::string& image = ActionRecord(*this).value1;
  // An empty Var1 is only logged; the start goes on and sets the empty image.
  if (image.empty()) LogActionMessage(MSG_ERROR, "Set animation action need at least Var1 set!");
  auto* biped = static_cast<BipedInstance*>(item->GetEffectObject());
  if (!biped) return false;
  // Has to be read before SetImage, or RestoresImage would have nothing but the new image to go
  // back to.
  previousImage = item->GetImage();
  item->SetImage(image);
  // The biped has a single callback slot, so this replaces whoever held it. StopBiped checks
  // cycleUserData for that reason.
  biped->cycleCallback = &HOMActionSetAnimation::OnBipedCycle;
  biped->cycleUserData = this;
  biped->loop = false;
  return true;
}

bool HOMActionSetAnimation::StartVideo() {
  const std::string& image = ActionRecord(*this).value1;
  if (image.empty()) LogActionMessage(MSG_ERROR, "Set animation action need at least Var1 set!");
  previousImage = item->GetImage();
  item->SetImage(image);
  // One small step opens the new clip, so that its length is known.
  item->Update(0.01f);
  // Fetched only after the image is set and updated, since a new image may bring another video
  // object; a pointer taken earlier could be the old one.
  auto* video = static_cast<TheoraStream*>(item->GetEffectObject());
  if (!video) return false;
  video->onEnd.SetListener(this, &HOMActionSetAnimation::OnVideoEnded, nullptr);
  video->SetLooping(false);
  // Takes the clip's own length in place of the timer's default seconds, so that a 10 second clip
  // is given its full 10 seconds.
  runTimer = math::Counter(video->GetDuration());
  return true;
}

bool HOMActionSetAnimation::StartCharacter() {
  previousImage = item->GetImage();
  item->SetImage(ActionRecord(*this).value1);
  auto* character = static_cast<cutscene::Character*>(item->GetEffectObject());
  if (!character) return false;
  // The event is taken from the object the item has after SetImage, and StopCharacter removes this
  // listener again.
  character->GetEvent(cutscene::Character::kAnimationFinished)
      .SetListener(this, &HOMActionSetAnimation::OnCharacterFinished, nullptr);
  return true;
}

// The listener is the action given to SetListener. The callback only sets done and leaves the
// unregistering to OnStop, so no listener is removed while its event is still being sent.
void HOMActionSetAnimation::OnCharacterFinished(const cutscene::CharacterAnimInfo* /*animation*/, void* listener,
                                                void* /*userData*/) {
  static_cast<HOMActionSetAnimation*>(listener)->done = true;
}

// The biped hands the action back as userData, taken from cycleUserData, rather than as a
// listener.
void HOMActionSetAnimation::OnBipedCycle(BipedInstance* /*instance*/, const bones::BipedAnimation* /*animation*/,
                                         void* userData) {
  static_cast<HOMActionSetAnimation*>(userData)->done = true;
}

void HOMActionSetAnimation::OnVideoEnded(TheoraStream* /*stream*/, void* listener, void* /*userData*/) {
  static_cast<HOMActionSetAnimation*>(listener)->done = true;
}

bool HOMActionSetAnimation::ShowsOwnImage() const { return item->GetImage() == ActionRecord(*this).value1; }

// An image that someone else set in the meantime is kept. An empty previousImage covers both an
// item that had no image before and an animation that never started.
bool HOMActionSetAnimation::RestoresImage() const { return restore && !previousImage.empty() && ShowsOwnImage(); }

void HOMActionSetAnimation::Tick(float seconds) {
  HOMAction::Tick(seconds);
  // Someone else gave the item another image: the animation is no longer this action's. Only
  // once started, since the delay ticks before the image is set.
  if (started && !done && item && !ShowsOwnImage()) done = true;
}

void HOMActionSetAnimation::OnStop() {
  if (!item) return;
  const ActionInfo& record = ActionRecord(*this);
  // Runs before the image is restored. If Var2 gives the item a new image right away,
  // ShowsOwnImage turns false and the old image is not put over it. Without a room Var2 does not
  // run.
  if (room && !record.value2.empty()) room->RunActions(record.value2, nullptr, ActionTiming::kNow, record.targetItem);
  if (IsKind(*item, "biped")) {
    StopBiped();
  } else if (IsKind(*item, "video")) {
    StopVideo();
  } else if (IsKind(*item, "smoke")) {
    // Smoke is given Var1 again rather than its old image; neither restore nor previousImage plays
    // a part for this kind.
    item->SetImage(record.value1);
  } else if (IsKind(*item, "character")) {
    StopCharacter();
  }
}

void HOMActionSetAnimation::StopBiped() {
  auto* biped = static_cast<BipedInstance*>(item->GetEffectObject());
  if (!biped) return;
  // Another action may have taken the slot since. Clearing it then would leave that action without
  // the callback it waits for.
  if (biped->cycleUserData == this) {
    biped->cycleCallback = nullptr;
    biped->cycleUserData = nullptr;
  }
  // Looping comes back only together with the old image. CHANGE_ANIMATION, or an image set by
  // someone else, leaves the loop flag as it is.
  if (!RestoresImage()) return;
  item->SetImage(previousImage);
  biped->loop = true;
}

void HOMActionSetAnimation::StopVideo() {
  // The listener goes first: the old image may bring another video object.
  if (auto* video = static_cast<TheoraStream*>(item->GetEffectObject())) video->onEnd.RemoveListener(this);
  if (RestoresImage()) item->SetImage(previousImage);
}

void HOMActionSetAnimation::StopCharacter() {
  if (auto* character = static_cast<cutscene::Character*>(item->GetEffectObject())) {
    // Removed before the old image is set, while the item still has the character this code looked
    // up.
    character->GetEvent(cutscene::Character::kAnimationFinished).RemoveListener(this);
  }
  if (RestoresImage()) item->SetImage(previousImage);
}

// ---- TRIGGER_ITEM ----

HOMActionTriggerItem::~HOMActionTriggerItem() { StopListening(); }

void HOMActionTriggerItem::Execute() {
  const ActionInfo& record = ActionRecord(*this);
  const std::string& name = record.value1;
  done = true;
  if (name.empty()) {
    LogActionMessage(MSG_BADDATA, record.name + " trigger_item action requires at least Var1 set!");
    return;
  }
  if (!room) {
    LogActionMessage(MSG_BADDATA, record.name + " needs a valid room!");
    return;
  }
  target = room->FindItem(name, NeighbourSearch::kThisRoom);
  if (!target) {
    LogActionMessage(MSG_BADDATA, "Could not find item '" + name + "' in room '" + room->GetName() + "' !!");
    return;
  }
  // A target that fails any of these tests ends the action with a log line alone. Var3 is not run,
  // since it belongs to a click that was queued and then lost.
  if (!target->IsVisible() || !target->IsActive() ||
      !HOMItem::GetPrerequisiteTable().Check(target, nullptr, PrerequisiteFailure::kQuiet, PrerequisitePurpose::kUse)) {
    LogActionMessage(MSG_BADDATA, record.name + " cannot trigger item '" + name + "', item is not clickable!!");
    return;
  }
  HOMItemQueue& queue = HOMItemQueue::Instance();
  // A target whose click is already waiting is not queued again; control falls to the log line at
  // the end, and the action finishes.
  if (!queue.IsQueued(target)) {
    const Vec2 centre = target->GetCenter(Placement::kAbsolute);
    const HOMMinigameBase* minigame =
        HOMMinigameManager::Instance().FindInRoom(room, HOMMinigameManager::Search::kFromFirst, nullptr);
    // When a minigame in this room has a click holder, the click is queued for that holder;
    // otherwise it goes in as an ordinary click on the item. Both are forced and aimed at the
    // target's centre.
    HOMMinigameHolder* holder = minigame ? minigame->GetClickHolder() : nullptr;
    const bool queued = holder ? queue.Enqueue(target, holder, centre, 0, ClickEntry::kPoint, QueueForce::kForced)
                               : queue.EnqueueClick(target, centre, 0, QueueForce::kForced);
    if (queued) {
      // Listening starts only after the queue has accepted the click, so a failed setup leaves no
      // listener behind. The flag tells Tick to watch the queue and StopListening that there is
      // something to remove.
      HOMItemRegistry::Instance().OnClicked.SetListener(this, &HOMActionTriggerItem::OnItemClicked, nullptr);
      listening_ = true;
      done = false;
      return;
    }
  }
  LogActionMessage(MSG_BADDATA, "Failed to properly setup trigger_item action for item '" + name + "' !!");
}

// The registry reports clicks on other items too, hence the comparison with target. The done test
// keeps Var2 or Var3 from being run a second time.
void HOMActionTriggerItem::OnItemClicked(HOMItem* item, void* listener, void* /*userData*/) {
  auto* action = static_cast<HOMActionTriggerItem*>(listener);
  if (item == action->target && !action->done) action->Conclude(Outcome::kSuccess);
}

void HOMActionTriggerItem::Tick(float seconds) {
  HOMAction::Tick(seconds);
  // The queue let the click go without the item reporting it.
  if (listening_ && !done && !HOMItemQueue::Instance().IsQueued(target)) Conclude(Outcome::kFailure);
}

void HOMActionTriggerItem::Conclude(Outcome outcome) {
  // The action is finished and off the registry before the follow-up actions run, so a click they
  // cause cannot come back into it.
  done = true;
  StopListening();
  const ActionInfo& record = ActionRecord(*this);
  const std::string& actions = outcome == Outcome::kSuccess ? record.value2 : record.value3;
  if (actions.empty()) return;
  // The follow-up runs on the action's own item if it has one, not on the clicked target; the room
  // is the fallback.
  if (item) {
    item->RunActions(actions);
  } else if (room) {
    room->RunActions(actions, nullptr, ActionTiming::kNow, std::string());
  }
}

void HOMActionTriggerItem::StopListening() {
  // Makes repeated calls harmless: Conclude stops listening, and the destructor calls this again
  // later.
  if (!listening_) return;
  HOMItemRegistry::Instance().OnClicked.RemoveListener(this);
  listening_ = false;
}

// ---- CREATE_EFFECT, CREATE_EFFECT_CURSOR ----

void HOMActionCreateEffect::Execute() {
  const ActionInfo& record = ActionRecord(*this);
  done = true;
  if (!item) {
    LogActionMessage(MSG_BADDATA, record.name + " Create effect needs a valid item!");
    return;
  }
  if (!room) {
    LogActionMessage(MSG_BADDATA, record.name + " Create effect needs a valid room!");
    return;
  }
  if (record.value1.empty()) {
    LogActionMessage(MSG_BADDATA, record.name + " Create effect need at least Var1 set!");
    return;
  }
  // A Var2 that matches no item in this room leaves the parent null, just as an empty one does,
  // and is not logged.
  HOMItem* parent = record.value2.empty() ? nullptr : room->FindItem(record.value2, NeighbourSearch::kThisRoom);
  // The depth is subtracted from the target's layer. For a target on layer 20, a depth of 1 gives
  // 19 and one of 9999 gives -9979.
  const int depth = record.value3.empty() ? HOMRoom::kSparkleLayers : HOMRoom::kHintEffectLayers;
  HOMItem* made = nullptr;
  if (!atCursor) {
    made = room->CreateItemFromItem(record.value1, item, parent, depth);
  } else {
    Vec2 size;
    item->GetRect(nullptr, &size);
    // Half the size is taken off so that the effect is centred on the mouse: with the mouse at
    // (0.5, 0.5) and a size of (0.2, 0.1), the corner is (0.4, 0.45).
    const Vec2 position = ui::UIManager::Instance().GetMousePosition() - size * 0.5f;
    made = room->CreateItem(record.value1, position, size, item->GetLayer() - depth, parent, nullptr);
  }
  // The new item is only tested, not kept: the action is already done and does not follow or
  // remove the effect.
  if (!made) {
    LogActionMessage(MSG_BADDATA, record.name + " Create effect failed, " + record.value1 + " does not exist!!!");
  }
}

// ---- ADD_ROOMFX, REMOVE_ROOMFX ----

void HOMActionRoomEffect::Execute() {
  const ActionInfo& record = ActionRecord(*this);
  done = true;
  if (!room) {
    LogActionMessage(MSG_BADDATA, record.name + " Room effect needs a valid room!");
    return;
  }
  if (record.value1.empty()) {
    LogActionMessage(MSG_BADDATA, record.name + " Room effect need at least Var1 set!");
    return;
  }
  if (!add) {
    // Running effects are named by their keyword alone, so the parameters cannot tell them apart.
    room->StopEffectsNamed(record.value1, EffectEnd::kFinish);
  } else if (room->FindEffect(record.value1)) {
    // The lookup goes by Var1 alone, so a running effect blocks a second one even with a different
    // Var2. This is logged as a comment, not as bad data.
    LogActionMessage(MSG_COMMENT, "Room effect " + record.value1 + " already exists!!!");
  } else {
    // "glow" with a Var2 of "3" starts "glow[3]"; with an empty Var2 the brackets are left out.
    room->StartEffect(record.value2.empty() ? record.value1 : record.value1 + "[" + record.value2 + "]");
  }
}

// ---- creators ----

std::unique_ptr<HOMAction> CreateMoveItemAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  // The creators only construct: the caller owns the result, and nothing is checked or changed in
  // the scene until Execute.
  return std::make_unique<HOMActionMoveItem>(target, record, room, HOMActionMoveItem::Relative::kNo);
}
std::unique_ptr<HOMAction> CreateMoveItemRelativeAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionMoveItem>(target, record, room, HOMActionMoveItem::Relative::kYes);
}
std::unique_ptr<HOMAction> CreateMoveItemWaypointAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionMoveItemWaypoint>(target, record, room, HOMActionMoveItemWaypoint::BySet::kNo);
}
std::unique_ptr<HOMAction> CreateMoveItemWaypointSetAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionMoveItemWaypoint>(target, record, room, HOMActionMoveItemWaypoint::BySet::kYes);
}
std::unique_ptr<HOMAction> CreatePlaceItemAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionPlaceItem>(target, record, room);
}
std::unique_ptr<HOMAction> CreateSetAnimationAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionSetAnimation>(target, record, room, HOMActionSetAnimation::Restore::kYes);
}
std::unique_ptr<HOMAction> CreateChangeAnimationAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  // Shares everything with SET_ANIMATION except that RestoresImage is always false, so the new
  // image stays.
  return std::make_unique<HOMActionSetAnimation>(target, record, room, HOMActionSetAnimation::Restore::kNo);
}
std::unique_ptr<HOMAction> CreateTriggerItemAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionTriggerItem>(target, record, room);
}
std::unique_ptr<HOMAction> CreateCreateEffectAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionCreateEffect>(target, record, room, HOMActionCreateEffect::AtCursor::kNo);
}
std::unique_ptr<HOMAction> CreateCreateEffectCursorAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionCreateEffect>(target, record, room, HOMActionCreateEffect::AtCursor::kYes);
}
std::unique_ptr<HOMAction> CreateAddRoomFxAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionRoomEffect>(target, record, room, HOMActionRoomEffect::Adds::kYes);
}
std::unique_ptr<HOMAction> CreateRemoveRoomFxAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionRoomEffect>(target, record, room, HOMActionRoomEffect::Adds::kNo);
}

}  // namespace hom
