/*
 * Turns room items as trees of gears, where starting, turning or stopping one gear is passed down
 * to the gears it drives. Execute builds the trees from a Lua table, and from then on Tick moves
 * them. Keywords, the start and stop actions and vanished items only set request flags, which Tick
 * acts on at step boundaries, so a request does not cut a step short. A shared list of live
 * puzzles lets the start and stop actions reach them by item name. The list and the events hold
 * raw puzzle pointers, so what the constructor registers the destructor has to take back.
 */
#include "hom/actions/hom_complex_gears.h"

#include <algorithm>

#include "core/log.h"
#include "core/math_angle.h"
#include "core/string_utils.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/action_data.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_registry.h"
#include "hom/rooms/hom_room.h"
#include "hom/save/hom_game_rms.h"
#include "script/scripthelper.h"
#include "script/state_cache.h"

namespace hom {
namespace {

constexpr const char* kComplexGearsFile = "infos/complex_gears.lua";
// Shorter step times than this are taken for a mistake and become one second.
constexpr float kGearShortestRotateTime = 0.00001f;

std::vector<HOMComplexGears*>& LiveGearPuzzles() {
  static std::vector<HOMComplexGears*> live;
  return live;
}

float WrappedGearAngle(float degrees) {
  math::WrapAngle(degrees);
  return degrees;
}

ComplexGear* FindGearOfItem(const std::vector<std::unique_ptr<ComplexGear>>& gears, const HOMItem* target) {
  for (const auto& gear : gears) {
    if (gear->item.Get() == target) return gear.get();
    if (ComplexGear* found = FindGearOfItem(gear->driven, target)) return found;
  }
  return nullptr;
}

// A dying item has cut its references before it says so: its gear is the one whose item is gone.
ComplexGear* FindGearOfDyingItem(const std::vector<std::unique_ptr<ComplexGear>>& gears, const HOMItem* dying) {
  // When several items are gone, the gear found may belong to another of them than the one passed
  // in, which is why RemoveGearOf asks again until nothing is found.
  for (const auto& gear : gears) {
    if (gear->item.IsExpired() || gear->item.Get() == dying) return gear.get();
    if (ComplexGear* found = FindGearOfDyingItem(gear->driven, dying)) return found;
  }
  return nullptr;
}

int GearKeywordLevel(HOMGameRMS& store, const std::string& keyword) {
  return keyword.empty() ? -1 : store.GetKeywordLevel(keyword);
}

bool GearKeywordHolds(const std::string& keyword, HOMRoom* room) {
  HOMGameRMS* store = HOMGameRMS::Instance();
  return store && !keyword.empty() && store->TestKeywords(keyword, HOMGameRMS::KeywordMatch::All, room);
}

}  // namespace

HOMComplexGears::HOMComplexGears(HOMItem* target, const ActionInfo* record, HOMRoom* actionRoom)
    : HOMAction(target, record, actionRoom) {
  LiveGearPuzzles().push_back(this);
  HOMItemRegistry& registry = HOMItemRegistry::Instance();
  registry.OnDestroyed.SetListener(this, &HOMComplexGears::OnItemGone, nullptr);
  registry.OnRemoved.SetListener(this, &HOMComplexGears::OnItemGone, nullptr);
  if (HOMGameRMS* store = HOMGameRMS::Instance()) {
    store->AddKeywordListener(this, &HOMComplexGears::OnKeywordStoreChanged, nullptr,
                              HOMGameRMS::ListenerReplace::Replace);
  }
}

HOMComplexGears::~HOMComplexGears() {
  std::vector<HOMComplexGears*>& live = LiveGearPuzzles();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  Unsubscribe();
  ClearGears();
}

const std::vector<HOMComplexGears*>& HOMComplexGears::Live() { return LiveGearPuzzles(); }

void HOMComplexGears::Unsubscribe() {
  HOMItemRegistry& registry = HOMItemRegistry::Instance();
  registry.OnDestroyed.RemoveListener(this);
  registry.OnRemoved.RemoveListener(this);
  if (HOMGameRMS* store = HOMGameRMS::Instance()) store->RemoveKeywordListener(this);
}

void HOMComplexGears::Execute() {
  if (!room.Get()) {
    LOG_BADDATA("Warning!!! Complex gears requires a valid room!!!");
    done = true;
    return;
  }
  if (!info || info->value1.empty()) {
    LOG_BADDATA("Warning!!! Complex gears needs VAR1 to be set!!!");
    done = true;
    return;
  }
  if (!Load()) done = true;
}

// A missing table, an empty gear list or a list without usable items leaves no gears; the result
// is then false and Execute ends the action.
bool HOMComplexGears::Load() {
  HOMRoom* own = room.Get();
  if (!own) {
    LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
    return false;
  }
  script::StateCache& cache = script::StateCache::Instance();
  script::LuaState* lua = cache.GetState(kComplexGearsFile);
  if (!lua) return false;
  {
    // The Lua objects live in a block of their own so that they are gone before the state is
    // released.
    const luaplus::LuaObject table = script::GetGlobal(lua, info->value1.c_str());
    if (table.IsTable()) {
      rotateSpeed_ = script::GetFloat(table, "RotateSpeed", 360.0f);
      rotateTime_ = script::GetFloat(table, "RotateTime", 1.0f);
      // TurnGear divides by this time, so zero must not get through.
      if (rotateTime_ < kGearShortestRotateTime) rotateTime_ = 1.0f;
      stepCount_ = script::GetInt(table, "StepC", 0);
      stepRatio_ = script::GetFloat(table, "StepRatio", 0.25f);
      stepSound_ = script::GetString(table, "StepSound", "");
      keywordDone_ = script::GetString(table, "KeywordDone", "");
      persistent_ = script::GetBool(table, "Persistent", false);
      const luaplus::LuaObject entries = script::GetField(table, "Gears");
      const int count = entries.IsTable() ? entries.GetCount() : 0;
      // Lua lists start at 1. Their order matters: LinkGear searches the gears already placed, so
      // a driver has to be listed before the gears it drives.
      for (int index = 1; index <= count; ++index) {
        const luaplus::LuaObject entry = entries.RawGetAt(index);
        if (!entry.IsTable()) continue;
        auto gear = std::make_unique<ComplexGear>();
        gear->keywordStart = script::GetString(entry, "KeywordStart", "");
        gear->keywordStop = script::GetString(entry, "KeywordStop", "");
        gear->ratio = script::GetFloat(entry, "GearRatio", 1.0f);
        const std::string itemName = script::GetString(entry, "Item", "");
        HOMItem* gearItem = own->FindItem(itemName, NeighbourSearch::kThisRoom);
        if (!gearItem) {
          LOG_BADDATA("Could not find gear item '" << itemName << "' in room!!");
          continue;
        }
        gear->item = gearItem;
        gear->initial = gear->startAngle = gear->targetAngle = gearItem->GetRotation();
        // Has to come before the push: it sets the parent, which decides whether the gear goes
        // into a driver's list or the top level.
        LinkGear(script::GetString(entry, "Link", ""), *gear, script::GetBool(entry, "AutoStart", false));
        ComplexGear* parent = gear->parent;
        (parent ? parent->driven : gears_).push_back(std::move(gear));
      }
    }
  }
  cache.Release(lua);
  stepped_ = stepCount_ > 1;
  stepCounter_ = math::Counter(rotateTime_);
  atStepStart_ = true;
  ended_ = false;
  return !gears_.empty();
}

// A gear with a link name returns before AutoStart is looked at, even when the link fails; it then
// waits for a keyword or a request.
void HOMComplexGears::LinkGear(const std::string& linkName, ComplexGear& gear, bool autoStart) {
  if (!linkName.empty()) {
    HOMItem* linkItem = room.Get()->FindItem(linkName, NeighbourSearch::kThisRoom);
    if (!linkItem) {
      LOG_BADDATA("Could not find link item '" << linkName << "' in room!!");
    } else if (ComplexGear* driver = FindGearOfItem(gears_, linkItem)) {
      gear.parent = driver;
    } else {
      LOG_BADDATA("Link item '" << linkName << "' not found or not yet declared!!");
    }
    return;
  }
  gear.startRequested = autoStart;
}

// If the item is invisible or gone, a pending startRequested stays set, so Tick tries a top-level
// gear again at later step starts. The gears below it are not reached.
void HOMComplexGears::StartGear(ComplexGear& gear) {
  HOMItem* gearItem = gear.item.Get();
  if (!gearItem || !gearItem->IsVisible()) return;
  gear.startRequested = false;
  gear.stopRequested = false;
  gear.running = true;
  if (stepped_) {
    // The target is left unwrapped so that the turn runs straight on past a full circle: from 350
    // with speed 90 and ratio 1 it is 440, and halfway TurnGear computes 395 and wraps only that
    // result.
    gear.startAngle = gearItem->GetRotation();
    gear.targetAngle = gear.startAngle + rotateSpeed_ * gear.ratio;
  }
  for (auto& driven : gear.driven) StartGear(*driven);
}

// The meaning of t depends on the mode: in steps it is the share of the step's turn already made,
// otherwise the seconds of this tick.
void HOMComplexGears::TurnGear(ComplexGear& gear, float t) {
  if (HOMItem* gearItem = gear.item.Get()) {
    if (stepped_) {
      gearItem->SetRotation(WrappedGearAngle(gear.startAngle + t * (gear.targetAngle - gear.startAngle)),
                            RotationTarget::kItem);
    } else {
      // With speed 360, ratio 0.5, rotate time 2 and a tick of 0.1 seconds, the item turns by 360
      // × 0.5 × 0.1 / 2 = 9 degrees.
      const float turned = WrappedGearAngle(gearItem->GetRotation() + rotateSpeed_ * gear.ratio * t / rotateTime_);
      gearItem->SetRotation(turned, RotationTarget::kItem);
      // Keeps the target at the angle just reached, so a later StopGear with a snap does not move
      // the item.
      gear.startAngle = gear.targetAngle = turned;
    }
    if (!gearItem->IsVisible()) gear.stopRequested = true;
  }
  for (auto& driven : gear.driven) TurnGear(*driven, t);
}

void HOMComplexGears::StopGear(ComplexGear& gear, GearSnap snap) {
  gear.running = false;
  gear.startRequested = false;
  gear.stopRequested = false;
  HOMItem* gearItem = gear.item.Get();
  if (snap == GearSnap::kYes && gearItem) gearItem->SetRotation(WrappedGearAngle(gear.targetAngle), RotationTarget::kItem);
  for (auto& driven : gear.driven) StopGear(*driven, snap);
}

void HOMComplexGears::Tick(float seconds) {
  if (done) return;
  if (!ended_ && GearKeywordHolds(keywordDone_, room.Get())) {
    ended_ = true;
    // Between steps the puzzle ends at once; otherwise the running step is played out and the end
    // of Tick sets done. Without steps, each tick begins at a step start.
    if (atStepStart_) {
      done = true;
      return;
    }
  }
  bool boundary = atStepStart_;
  atStepStart_ = false;
  float t = seconds;
  bool stepEnded = true;
  if (stepped_) {
    stepCounter_.Update(seconds);
    const float progress = stepCounter_.GetProgress();
    // With StepRatio 0.25 a progress of 0.1 gives t = 0.4, and from 0.25 on t stays 1, so the
    // gears rest for the remainder. Zero or less spreads the turn over the whole step and avoids
    // the division.
    t = stepRatio_ > 0.0f ? std::clamp(progress / stepRatio_, 0.0f, 1.0f) : progress;
    stepEnded = stepCounter_.IsDone();
  } else {
    // Without steps every tick is both the start and the end of one, so requests are served in the
    // next tick.
    boundary = true;
  }
  int runningCount = 0;
  for (auto& gear : gears_) {
    if (boundary && gear->startRequested && !ended_) StartGear(*gear);
    if (!gear->running) continue;
    TurnGear(*gear, t);
    if (stepEnded && gear->stopRequested) StopGear(*gear, GearSnap::kNo);
    ++runningCount;
  }
  if (!stepEnded) {
    // Plays in the first tick of a step, and only if a gear turned; a step that ends within that
    // tick is silent.
    if (boundary && stepped_ && runningCount > 0 && !stepSound_.empty()) {
      HOMAudioManager::Instance().PlaySound(stepSound_, 1.0f);
    }
    return;
  }
  NextStep();
  if (ended_) done = true;
}

void HOMComplexGears::NextStep() {
  stepCounter_.remaining = stepCounter_.duration;
  atStepStart_ = true;
  if (!stepped_) return;
  for (auto& gear : gears_) {
    if (!gear->running) continue;
    const bool stopAsked = gear->stopRequested;
    // StopGear clears both requests, hence the copy above. Asking for a new start lets StartGear
    // take the angle now reached as the next start and check the item's visibility again.
    StopGear(*gear, GearSnap::kNo);
    gear->startRequested = !stopAsked;
    gear->stopRequested = stopAsked;
  }
}

void HOMComplexGears::OnStop() {
  HOMRoom* own = room.Get();
  if (!ended_ && (!own || own->IsInactive())) return;
  ClearGears();
}

void HOMComplexGears::ClearGears() {
  // The snap matters for a persistent puzzle: an item stopped at 40 on its way from 0 to 90 is
  // left at 90. Otherwise the loop below overwrites the angle.
  for (auto& gear : gears_) StopGear(*gear, GearSnap::kYes);
  if (!persistent_) {
    std::vector<ComplexGear*> pending;
    for (auto& gear : gears_) pending.push_back(gear.get());
    while (!pending.empty()) {
      ComplexGear* gear = pending.back();
      pending.pop_back();
      if (HOMItem* gearItem = gear->item.Get()) gearItem->SetRotation(gear->initial, RotationTarget::kItem);
      for (auto& driven : gear->driven) pending.push_back(driven.get());
    }
  }
  gears_.clear();
}

// Driven gears are not searched, so START_GEAR or STOP_GEAR naming one has no effect.
ComplexGear* HOMComplexGears::FindTopLevel(const std::string& itemName) const {
  for (const auto& gear : gears_) {
    const HOMItem* gearItem = gear->item.Get();
    if (gearItem && ToLower(gearItem->GetName()) == ToLower(itemName)) return gear.get();
  }
  return nullptr;
}

bool HOMComplexGears::RequestStart(const std::string& itemName) {
  ComplexGear* gear = FindTopLevel(itemName);
  if (!gear) return false;
  // The result tells that the gear exists, not that anything changed: a gear already running is
  // left as it is.
  if (!gear->running) {
    gear->startRequested = true;
    gear->stopRequested = false;
  }
  return true;
}

bool HOMComplexGears::RequestStop(const std::string& itemName) {
  ComplexGear* gear = FindTopLevel(itemName);
  if (!gear) return false;
  if (gear->running) {
    gear->stopRequested = true;
    gear->startRequested = false;
  }
  return true;
}

void HOMComplexGears::OnKeywordsChanged() {
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (!store) return;
  for (auto& gear : gears_) {
    const int start = GearKeywordLevel(*store, gear->keywordStart);
    const int stop = GearKeywordLevel(*store, gear->keywordStop);
    // The higher level wins and a tie goes to stop: start 3 with stop 2 asks for a start, 3 with 3
    // for a stop. A missing keyword counts as -1, so it neither starts nor stops a gear.
    if (start > 0 && stop < start) {
      if (!gear->running) {
        gear->startRequested = true;
        gear->stopRequested = false;
      }
    } else if (stop > 0 && stop >= start) {
      if (gear->running) {
        gear->stopRequested = true;
        gear->startRequested = false;
      }
    }
  }
}

void HOMComplexGears::RemoveGearOf(const HOMItem* dying) {
  // Each pass removes one gear with all it drives, so the loop comes to an end.
  while (ComplexGear* gear = FindGearOfDyingItem(gears_, dying)) {
    // The dying item itself is half torn down: only the gears it drives are put at their angles.
    gear->item = ItemRef();
    StopGear(*gear, GearSnap::kYes);
    // The parent owns this list and outlives the gear. The erase destroys the gear and, through
    // its driven list, everything below it, so the pointer must not be used afterwards.
    std::vector<std::unique_ptr<ComplexGear>>& owner = gear->parent ? gear->parent->driven : gears_;
    owner.erase(std::remove_if(owner.begin(), owner.end(),
                               [gear](const std::unique_ptr<ComplexGear>& held) { return held.get() == gear; }),
                owner.end());
  }
}

void HOMComplexGears::OnItemGone(HOMItem* sender, void* listener, void* /*userData*/) {
  static_cast<HOMComplexGears*>(listener)->RemoveGearOf(sender);
}

void HOMComplexGears::OnKeywordStoreChanged(void* listener, const char* /*text*/, void* /*userData*/) {
  static_cast<HOMComplexGears*>(listener)->OnKeywordsChanged();
}

// ---- START_GEAR and STOP_GEAR ----

HOMActionStartGear::HOMActionStartGear(HOMItem* target, const ActionInfo* record, HOMRoom* actionRoom,
                                       GearCommand command)
    : HOMAction(target, record, actionRoom), command_(command) {}

void HOMActionStartGear::Execute() {
  std::vector<std::string> names;
  if (info) {
    for (const std::string* value : {&info->value1, &info->value2, &info->value3}) {
      if (!value->empty()) names.push_back(*value);
    }
  }
  if (names.empty()) {
    LOG_BADDATA("Start/stop gears action requires at least one VAR set!!");
    return;
  }
  for (const std::string& itemName : names) {
    // Puzzles of all rooms are asked, and more than one may answer. Requests only set flags, so
    // the live list does not change during the loop.
    for (HOMComplexGears* puzzle : HOMComplexGears::Live()) {
      if (command_ == GearCommand::kStart) {
        puzzle->RequestStart(itemName);
      } else {
        puzzle->RequestStop(itemName);
      }
    }
  }
}

std::unique_ptr<HOMAction> CreateComplexGearsAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMComplexGears>(target, record, room);
}

std::unique_ptr<HOMAction> CreateStartGearAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionStartGear>(target, record, room, GearCommand::kStart);
}

std::unique_ptr<HOMAction> CreateStopGearAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionStartGear>(target, record, room, GearCommand::kStop);
}

}  // namespace hom
