/*
 * Turns game events into checkpoint progress. Fire hands an event's type and value to the
 * condition registry, and a checkpoint reached meanwhile comes back through OnReached, which finds
 * the event's item and room in the members Fire has set. Events raised during that time, and all
 * keyword events, wait in the queue until ProcessQueued takes them one per call. Enable connects
 * the tracker to the registry, the room manager and the hooks, and Disable undoes this. While the
 * entries are built, the two build callbacks switch off trailing collector's-edition checkpoints.
 */
#include "hom/actions/hom_action_trigger_events.h"

#include <utility>

#include "app/shell/game_app.h"
#include "hom/data/checkpoint_hooks.h"
#include "hom/data/hint_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/save/hom_game_rms.h"
#include "hom/save/keyword_hooks.h"

namespace hom {
namespace {

constexpr const char* kKeywordEvent = "keyword";
// The events whose value is compared as text with the checkpoint's.
constexpr const char* kNamedEvents[] = {"minigame_start", "minigame_end", "room", "invitem"};

HOMActionTriggerEvents::HintRegistrar& TheHintRegistrar() {
  static HOMActionTriggerEvents::HintRegistrar registrar;
  return registrar;
}

// The fired value is ignored: any keyword change may make the condition hold.
bool KeywordConditionHolds(const std::string& parameter, const std::string&, uintptr_t) {
  // An empty parameter or a store that does not exist yet counts as not fulfilled.
  HOMGameRMS* store = HOMGameRMS::Instance();
  return !parameter.empty() && store &&
         store->TestKeywords(parameter, HOMGameRMS::KeywordMatch::All, nullptr);
}

}  // namespace

HOMActionTriggerEvents& HOMActionTriggerEvents::Instance() {
  // An installed tracker wins, and while one is installed the static one is not built by this
  // call.
  if (installed_) return *installed_;
  static HOMActionTriggerEvents events;
  return events;
}

void HOMActionTriggerEvents::SetInstance(HOMActionTriggerEvents* events) { installed_ = events; }

void HOMActionTriggerEvents::SetHintRegistrar(HintRegistrar registrar) { TheHintRegistrar() = std::move(registrar); }

HOMActionTriggerEvents::HOMActionTriggerEvents() { RegisterEventTypes(); }

HOMActionTriggerEvents::HOMActionTriggerEvents(const CheckpointManager& checkpoints, const ChapterData& chapters)
    : CheckpointTracker(checkpoints), chapters_(&chapters) {
  RegisterEventTypes();
}

void HOMActionTriggerEvents::RegisterEventTypes() {
  CheckpointConditionRegistry& registry = CheckpointConditionRegistry::Instance();
  using Replace = CheckpointConditionRegistry::Replace;
  // Registering with kReplace lets a second tracker register the same types again.
  for (const char* type : kNamedEvents) registry.Register(type, nullptr, 0, Replace::kReplace);
  registry.Register(kKeywordEvent, &KeywordConditionHolds, 0, Replace::kReplace);
}

const ChapterData& HOMActionTriggerEvents::Chapters() const { return chapters_ ? *chapters_ : ChapterData::Instance(); }

HOMActionTriggerEvents::~HOMActionTriggerEvents() {
  // The hooks and the room listener hold this pointer, so they must be gone before the object is.
  Disable();
  if (installed_ == this) installed_ = nullptr;
}

void HOMActionTriggerEvents::Enable() {
  if (enabled_ || !GameApp::Current || Table().Checkpoints().empty()) return;
  CheckpointConditionRegistry::Instance().SetTracker(this);
  GameApp::Current->AddShutdownCallback(&OnAppShutdown, false);
  HOMRoomManager::Instance().SetRoomListener(ListenerId(), &OnRoomReleased, this);
  // Keyword events are always queued, so their conditions and actions run later from ProcessQueued
  // and not inside the keyword store's call.
  KeywordHooks::Instance().fireKeywordEvent = [this](const std::string& text) {
    Fire(kKeywordEvent, text, nullptr, nullptr, EventQueue::kAlways);
  };
  CheckpointHooks& checkpoints = CheckpointHooks::Instance();
  checkpoints.isInChapter = [this](const std::string& checkpoint, const ChapterInfo& chapter) {
    return IsInGroup(checkpoint, chapter.name);
  };
  checkpoints.isOpen = [this](const std::string& checkpoint) {
    return IsNextByName(checkpoint, GroupScope::kAnyGroup, NextRule::kLenient);
  };
  // The shutdown callback takes no argument and finds the tracker to disable through this static
  // pointer.
  enabledTracker_ = this;
  enabled_ = true;
}

void HOMActionTriggerEvents::Disable() {
  if (!enabled_) return;
  CheckpointConditionRegistry& registry = CheckpointConditionRegistry::Instance();
  // Another tracker may have taken the registry over since Enable; it is left in place.
  if (registry.GetTracker() == this) registry.SetTracker(nullptr);
  if (GameApp::Current) GameApp::Current->RemoveShutdownCallback(&OnAppShutdown);
  HOMRoomManager::Instance().RemoveRoomListener(ListenerId());
  KeywordHooks::Instance().fireKeywordEvent = nullptr;
  CheckpointHooks& checkpoints = CheckpointHooks::Instance();
  checkpoints.isInChapter = nullptr;
  checkpoints.isOpen = nullptr;
  queue_.clear();
  eventRoom_ = nullptr;
  eventItem_ = nullptr;
  enabled_ = false;
  if (enabledTracker_ == this) enabledTracker_ = nullptr;
}

void HOMActionTriggerEvents::OnAppShutdown() {
  if (enabledTracker_) enabledTracker_->Disable();
}

void HOMActionTriggerEvents::OnRoomReleased(HOMRoom* room, void*, void* events) {
  // Clears the room from the running event and from the queued ones. A queued event is kept: when
  // it is fired without a room, Fire falls back to its item's room or to the current room.
  auto* self = static_cast<HOMActionTriggerEvents*>(events);
  if (self->eventRoom_ == room) self->eventRoom_ = nullptr;
  for (Event& event : self->queue_) {
    if (event.room == room) event.room = nullptr;
  }
}

void HOMActionTriggerEvents::Fire(const std::string& type, const std::string& value, HOMItem* item, HOMRoom* room,
                                  EventQueue queue) {
  if (!enabled_) return;
  if (busy_ || queue == EventQueue::kAlways) {
    queue_.push_back({type, value, room, item});
    return;
  }
  // The flag sends events raised by the checkpoint's own actions to the queue instead of nesting
  // them. Item and room must be set before the registry fires, because OnReached reads them during
  // that call.
  busy_ = true;
  eventItem_ = item;
  eventRoom_ = room ? room : item ? item->GetRoom() : HOMRoomManager::Instance().GetRoom(nullptr);
  CheckpointConditionRegistry::Instance().Fire(type, value);
  eventItem_ = nullptr;
  eventRoom_ = nullptr;
  busy_ = false;
}

void HOMActionTriggerEvents::ProcessQueued() {
  if (!enabled_ || queue_.empty()) return;
  // The event is taken out of the queue before it is fired, since firing may append to the queue
  // or, through Disable, clear it. With kWhenBusy it is processed now; kAlways would put it back
  // at the end.
  const Event event = std::move(queue_.front());
  queue_.pop_front();
  Fire(event.type, event.value, event.item, event.room, EventQueue::kWhenBusy);
}

void HOMActionTriggerEvents::OnReached(const CheckpointInfo& record) {
  if (record.actions.empty()) return;
  // The item goes before the room. A checkpoint reached outside an event finds neither and runs no
  // actions.
  if (eventItem_) {
    eventItem_->RunActions(record.actions);
  } else if (eventRoom_) {
    eventRoom_->RunActions(record.actions, nullptr, ActionTiming::kNow, std::string());
  }
}

void HOMActionTriggerEvents::OnBuildEntriesBegin() {
  editionCut_ = -1;
  editionCutFound_ = false;
  HOMSysOpt* options = HOMSysOpt::Instance();
  if (!options || options->IsCollectorsEdition()) return;
  const std::vector<const CheckpointGroup*>& groups = Table().Groups();
  // Walks back from the last group and moves the cut to just before each collector's-edition
  // chapter until an ordinary chapter stops it. With groups holding checkpoints 0-4, 5-7 and 8-9,
  // the last two collector's-edition, the cut becomes 7, then 4, and 5 to 9 are switched off.
  // Groups without a chapter or without checkpoints are passed over.
  for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
    const ChapterInfo* chapter = Chapters().Find((*group)->name);
    if (!chapter) continue;
    if (!chapter->collectorsEdition) break;
    if ((*group)->checkpoints.empty()) continue;
    editionCut_ = (*group)->checkpoints.front()->index - 1;
    editionCutFound_ = true;
  }
}

void HOMActionTriggerEvents::OnEntryBuilt(Entry& entry) {
  // The cut is told by its own flag: trailing collector's-edition chapters that start at
  // checkpoint 0 or 1 leave the cut at -1 or 0, which as a bare index would switch nothing off.
  if (editionCutFound_ && entry.record->index > editionCut_) {
    // A checkpoint that is switched off returns here and so is not handed to the hint registrar.
    entry.active = false;
    return;
  }
  if (TheHintRegistrar()) TheHintRegistrar()(*entry.record);
}

}  // namespace hom
