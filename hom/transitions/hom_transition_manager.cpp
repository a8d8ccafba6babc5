/*
 * Keeps the running item transitions in one owning list and takes them from start to deletion.
 * Both starters split the name, ask the factory for an object and pass it to Launch, which hands
 * it to the list. Update ticks by index and leaves deletion to Purge after the loop, because
 * callbacks may start or finish other transitions in between. The queries walk the same list and
 * share the matching helpers below.
 */
#include "hom/transitions/hom_transition_manager.h"

#include <utility>

#include "core/hash_name.h"
#include "core/string_utils.h"
#include "hom/data/item_data.h"
#include "hom/items/hom_item.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/states/hom_cutscene_bars.h"
#include "hom/transitions/hom_find_list_positions.h"
#include "hom/transitions/hom_transition.h"
#include "hom/transitions/hom_transition_factory.h"

namespace hom {

namespace {

bool SameName(const std::string& a, const std::string& b) { return HashName(a, true) == HashName(b, true); }

// The record is the target, or its inventory alias names the target.
bool CarriesRecord(const ItemInfo* record, const ItemInfo* target) {
  if (!record) return false;
  if (record == target) return true;
  // Follows one alias step only. If A's AddInventory names B and B's names C, A carries B but not
  // C.
  return !record->AddInventory.empty() && HOMItem::GetItemTable().Find(record->AddInventory) == target;
}

bool ListsGroup(const ItemInfo* record, const std::string& group) {
  if (!record) return false;
  for (const std::string& name : record->Groups) {
    if (SameName(name, group)) return true;
  }
  return false;
}

const ItemInfo* ItemRecordOf(const HOMItemTransition& transition) {
  return transition.GetItem() ? transition.GetItem()->GetInfo() : nullptr;
}

// A transition can be made from a record or from a scene item, so the record it holds and the one
// its item holds are both tried.
bool CarriesRecordOf(const HOMItemTransition& transition, const ItemInfo* target) {
  return CarriesRecord(transition.GetInfo(), target) || CarriesRecord(ItemRecordOf(transition), target);
}

bool CarriesGroup(const HOMItemTransition& transition, const std::string& group) {
  const HOMItem* item = transition.GetItem();
  return (item && item->IsInGroup(group, HOMItem::GroupScope::kAny)) || ListsGroup(transition.GetInfo(), group);
}

// Every popup holds the transitions that do not keep running.
bool PopupsOpen() { return !HOMPopupManager::Instance().HasNoPopups(); }

}  // namespace

HOMItemTransitionManager& HOMItemTransitionManager::Instance() {
  static HOMItemTransitionManager manager;
  return manager;
}

// The first argument makes the list own its transitions, which is why the defaulted destructor and
// the plain Clear in Reset are enough to delete them.
HOMItemTransitionManager::HOMItemTransitionManager() : transitions_(true, kInitialCapacity) {}

HOMItemTransitionManager::~HOMItemTransitionManager() = default;

HOMItemTransition* HOMItemTransitionManager::StartForItem(const std::string& name, HOMItem* item, HOMRoom* room,
                                                         uintptr_t userValue) {
  // "go_inv[coin]" gives the key "go_inv" for the factory and the text "coin" for SetParams.
  const auto [key, params] = SplitBrackets(name, '[', ']');
  return Launch(HOMItemTransitionFactory::Instance().CreateForItem(key, item, room), params, userValue, 1);
}

HOMItemTransition* HOMItemTransitionManager::StartForInfo(const std::string& name, const ItemInfo* info,
                                                         HOMRoom* room, uintptr_t userValue, int count) {
  const auto [key, params] = SplitBrackets(name, '[', ']');
  return Launch(HOMItemTransitionFactory::Instance().CreateForInfo(key, info, room), params, userValue, count);
}

// Parameters, user value and count must be set before Start, which reads them: the inventory
// flight takes its image from the parameters and its amount from the count. The transition is
// listed only after Start returns, so a query made during Start does not find it. Listeners of
// started do find it listed.
HOMItemTransition* HOMItemTransitionManager::Launch(std::unique_ptr<HOMItemTransition> transition,
                                                    const std::string& params, uintptr_t userValue, int count) {
  if (!transition) return nullptr;
  transition->SetParams(params);
  transition->SetUserValue(userValue);
  transition->SetCount(count);
  transition->Start();
  HOMItemTransition* running = transition.release();
  transitions_.Add(running);
  started.Notify(running);
  return running;
}

void HOMItemTransitionManager::Update(float dt) {
  // Read once for the whole pass, so a popup that a callback opens holds transitions from the next
  // update on.
  const bool allRun = !PopupsOpen();
  updating_ = true;
  // The length is read anew each step: a transition a callback starts is ticked in this update.
  for (size_t i = 0; i < transitions_.Count(); ++i) {
    // Fetched by index each time, because a transition added by a callback can make the vector
    // reallocate, which would break an iterator.
    HOMItemTransition* transition = transitions_.Items()[i];
    // A finished transition ticked again would arrive, and deliver its item, twice.
    if (transition->IsPaused() || transition->IsFinished()) continue;
    if (!allRun && !transition->KeepsRunning()) continue;
    transition->Tick(dt);
    // A transition that was already finished before its turn, for example one that ended in its
    // own Start, is skipped above and raises no event here. Purge still deletes it.
    if (transition->IsFinished()) finished.Notify(transition);
  }
  updating_ = false;
  Purge();
}

void HOMItemTransitionManager::Purge() {
  transitions_.BeginIteration();
  const std::vector<HOMItemTransition*>& items = transitions_.Items();
  // Goes from the back, so a removal does not disturb the indexes still to be visited. The test
  // comes before the decrement: two items give 1, then 0, and an empty list gives no step, without
  // the unsigned index wrapping into the body.
  for (size_t i = items.size(); i-- > 0;) {
    if (items[i]->IsFinished()) transitions_.Remove(items[i], true);
  }
  transitions_.EndIteration();
}

void HOMItemTransitionManager::Render(const Vec2& offset, float scale) {
  // The cutscene bars count here but not in Update, so a flight goes on unseen behind them and may
  // have arrived by the time they leave.
  const bool allShow = !HOMCutsceneBars::Instance().HasClients() && !PopupsOpen();
  for (HOMItemTransition* transition : transitions_) {
    if (allShow || transition->KeepsRunning()) transition->Render(offset, scale);
  }
}

void HOMItemTransitionManager::FinishAll(HOMRoom* room, HOMItem* item) {
  // The count is read anew each step, so a transition that an arrival starts is reached too when
  // it matches the filters. With both a room and an item given, a transition must match both.
  for (size_t i = 0; i < transitions_.Count(); ++i) {
    HOMItemTransition* transition = transitions_.Items()[i];
    if (room && transition->GetRoom() != room) continue;
    if (item && transition->GetItem() != item) continue;
    transition->ArriveQuietly();
  }
  // Deleting under a running update would pull a transition from under its own Tick.
  if (!updating_) Purge();
}

void HOMItemTransitionManager::Reset() { transitions_.Clear(); }

bool HOMItemTransitionManager::HasBlocking() const {
  for (const HOMItemTransition* transition : transitions_) {
    if (transition->BlocksInput()) return true;
  }
  return false;
}

bool HOMItemTransitionManager::HasHeldByPopups() const {
  for (const HOMItemTransition* transition : transitions_) {
    // Mirrors the skips in Update as they would fall with a popup open, so it can be asked before
    // one opens. A change to the conditions there belongs here as well.
    if (!transition->IsFinished() && !transition->IsPaused() && !transition->KeepsRunning()) return true;
  }
  return false;
}

// Compares addresses and does not follow the pointer, so it can be asked about a transition that
// has since been deleted.
bool HOMItemTransitionManager::Contains(const HOMItemTransition* transition) const {
  const std::vector<HOMItemTransition*>& items = transitions_.Items();
  for (size_t i = items.size(); i-- > 0;) {
    if (items[i] == transition) return true;
  }
  return false;
}

bool HOMItemTransitionManager::FindTransitions(const HOMItem* item, const ItemInfo* info, const std::string& group,
                                               std::vector<HOMItemTransition*>* out) const {
  if (!item && !info && group.empty()) return false;
  for (HOMItemTransition* transition : transitions_) {
    bool match = false;
    if (item) {
      // A shared record is enough: an item with record R matches a transition started from R
      // alone. The null check keeps an item without a record from matching every transition that
      // has none either.
      match = transition->GetItem() == item || (item->GetInfo() && transition->GetInfo() == item->GetInfo());
    } else if (info) {
      match = CarriesRecordOf(*transition, info);
    } else {
      match = CarriesGroup(*transition, group);
    }
    if (!match) continue;
    if (!out) return true;
    out->push_back(transition);
  }
  return out && !out->empty();
}

bool HOMItemTransitionManager::IsEntryInFlight(const FindListEntry& entry, EntryNameMatch match) const {
  if (!entry.HasTarget()) return false;
  for (const HOMItemTransition* transition : transitions_) {
    // The name test can only add matches. When it fails, the same transition is still tested
    // against the entry's target below.
    if (match == EntryNameMatch::kByName) {
      const ItemInfo* info = transition->GetInfo();
      const HOMItem* item = transition->GetItem();
      if ((info && SameName(info->Name, entry.name)) || (item && SameName(item->GetName(), entry.name))) return true;
    }
    const bool carried = entry.kind == FindListEntryKind::kItem ? CarriesRecordOf(*transition, entry.record)
                                                                : CarriesGroup(*transition, entry.group);
    if (carried) return true;
  }
  return false;
}

}  // namespace hom
