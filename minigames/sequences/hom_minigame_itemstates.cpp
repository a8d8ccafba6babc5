/*
 * Judges a step by the condition of its items: each active item must be in its correct state,
 * volume and angle, and in ordered games the items must also be put right in rising "Order". Click
 * and drag events only queue items in changedItems_; Tick then judges them and asks for a check
 * once the order is broken. CheckInput gives the verdict on the whole step. SetStep clears the
 * order tracking, so each step, and each reset through ResetGame, starts afresh.
 */
#include "minigames/sequences/hom_minigame_itemstates.h"

#include <algorithm>
#include <utility>

#include "core/param_set.h"
#include "core/random.h"
#include "core/vec.h"
#include "hom/data/minigame_side_data.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_registry.h"
#include "hom/items/hom_item_state.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/minigame/hom_minigame_steps.h"
#include "hom/rooms/hom_room.h"

namespace hom {

namespace {

constexpr int kItemStatesHintShown = 2;
constexpr int kItemStatesClickRefused = 3;
constexpr int kItemStatesClickNotTaken = 0;

const num::ParamSet::ParamSetData* ItemStatesParam(const HOMMinigameSequencer::SequencerEntry* entry,
                                                   const char* name) {
  // Null covers a missing entry, a missing list entry and a missing number alike; callers take it
  // as "not set".
  return entry && entry->listEntry ? entry->listEntry->Params.FindTyped(name, num::ParamSet::TYPE_NUMBER) : nullptr;
}

}  // namespace

HOMMinigameItemStates::HOMMinigameItemStates(HOMRoom* room) : HOMMinigameSequencer(room) {}

// The registry holds a plain pointer to this game, so a game destroyed without EndGame has to
// leave it here.
HOMMinigameItemStates::~HOMMinigameItemStates() { Unsubscribe(); }

void HOMMinigameItemStates::ReadParameters() {
  // A missing parameter reads as -1 and counts as off, as does 0; only a positive value switches
  // an option on.
  alwaysReset_ = GetParamFloat("AlwaysReset", -1.0f) > 0.0f;
  alwaysVisible_ = GetParamFloat("AlwaysVisible", -1.0f) > 0.0f;
  lockCorrect_ = GetParamFloat("LockCorrect", -1.0f) > 0.0f;
  isOrdered_ = GetParamFloat("IsOrdered", -1.0f) > 0.0f;
}

// ---- listening to the items ----

void HOMMinigameItemStates::Subscribe() {
  HOMItemRegistry& registry = HOMItemRegistry::Instance();
  registry.OnClicked.SetListener(this, &OnItemChanged, nullptr);
  registry.OnDragEnded.SetListener(this, &OnItemChanged, nullptr);
  // The flag lets Unsubscribe be called at any time, as SetStep, EndGame and the destructor do,
  // subscribed or not.
  subscribed_ = true;
}

void HOMMinigameItemStates::Unsubscribe() {
  if (!subscribed_) return;
  HOMItemRegistry& registry = HOMItemRegistry::Instance();
  registry.OnClicked.RemoveListener(this);
  registry.OnDragEnded.RemoveListener(this);
  subscribed_ = false;
}

void HOMMinigameItemStates::OnItemChanged(HOMItem* sender, void* listener, void* /*userData*/) {
  auto* game = static_cast<HOMMinigameItemStates*>(listener);
  // The registry serves the whole process, so events from items of other rooms are dropped.
  if (!game->isOrdered_ || !sender || sender->GetRoom() != game->GetRoom()) return;
  std::vector<ItemRef>& changed = game->changedItems_;
  const bool known =
      std::any_of(changed.begin(), changed.end(), [sender](const ItemRef& item) { return item.Get() == sender; });
  // An item clicked several times between two ticks is queued once, at the place of its first
  // event.
  if (!known) changed.emplace_back(sender);
}

HOMMinigameSequencer::SequencerEntry* HOMMinigameItemStates::EntryOf(const HOMItem* item) const {
  for (const std::unique_ptr<SequencerEntry>& entry : GetEntries()) {
    // The null test matters: an entry whose item is gone also gives null and would otherwise match
    // a null argument.
    if (item && entry->item.Get() == item) return entry.get();
  }
  return nullptr;
}

// ---- judging ----

bool HOMMinigameItemStates::IsNodeCorrect(const SequencerEntry* entry) const {
  const HOMItem* item = entry ? entry->item.Get() : nullptr;
  // A missing item is never correct here, although CheckInput does not let it block the step.
  if (!item) return false;
  // An item without a state is judged by its angle alone, and one with neither state nor
  // "CorrectAngle" counts as correct.
  if (const HOMItemState* state = item->GetItemState()) {
    if (!state->IsCorrect()) return false;
    if (state->HasCorrectVolume() && !state->IsInCorrectVolume()) return false;
  }
  if (const num::ParamSet::ParamSetData* angle = ItemStatesParam(entry, "CorrectAngle")) {
    return math::FloatNear(item->GetRotation(), angle->f);
  }
  return true;
}

void HOMMinigameItemStates::OnNodeChanged(HOMItem* item) {
  // Once broken, the order stays broken until SetStep clears it.
  if (orderBroken_) return;
  const SequencerEntry* entry = EntryOf(item);
  // An item that is still wrong neither advances nor breaks the order.
  if (!IsActiveNode(entry) || !entry->listEntry || !IsNodeCorrect(entry)) return;
  const num::ParamSet::ParamSetData* order = ItemStatesParam(entry, "Order");
  if (!order) return;
  // Orders 1, 3, 2 break at the last, since 2 < 3. Equal values pass, so nodes sharing an Order
  // can be solved in either sequence.
  if (order->i < highestOrder_) {
    orderBroken_ = true;
  } else {
    highestOrder_ = order->i;
  }
}

bool HOMMinigameItemStates::CheckInput() {
  // A broken order fails the step even when all the items are now correct.
  if (orderBroken_) return false;
  bool anyNode = false;
  for (const std::unique_ptr<SequencerEntry>& entry : GetEntries()) {
    if (!IsActiveNode(entry.get())) continue;
    anyNode = true;
    if (entry->item.Get() && !IsNodeCorrect(entry.get())) return false;
  }
  // A step without active nodes is not solved by default.
  return anyNode;
}

// ---- rounds ----

void HOMMinigameItemStates::InitEntries() {
  HOMMinigameSequencer::InitEntries();
  HOMRoom* room = GetRoom();
  // This resets the items of the whole room, not just the nodes, and runs after the base has set
  // up its entries.
  if (alwaysReset_ && room) room->ResetItems();
}

void HOMMinigameItemStates::SetStep(int step) {
  highestOrder_ = -1;
  orderBroken_ = false;
  changedItems_.clear();
  // Listening stops while the base changes the step, so item events raised by that change are not
  // taken for the player's moves.
  Unsubscribe();
  HOMMinigameSequencer::SetStep(step);
  if (isOrdered_) Subscribe();
}

void HOMMinigameItemStates::ShowEntry(SequencerEntry* entry, EntryShow timing) {
  // The base's showing is bypassed for all entries, leaving the items' visibility as it is.
  if (alwaysVisible_) return;
  HOMMinigameSequencer::ShowEntry(entry, timing);
}

void HOMMinigameItemStates::Tick(float dt) {
  if (isOrdered_ && !changedItems_.empty()) {
    // Moved out first: judging an item may not change the list being walked.
    const std::vector<ItemRef> changed = std::move(changedItems_);
    // Clearing leaves the list empty for new events, whatever the move left in it.
    changedItems_.clear();
    for (const ItemRef& item : changed) {
      // An item deleted since its event gives null and is skipped.
      if (HOMItem* live = item.Get()) OnNodeChanged(live);
    }
    // Only a broken order asks for a check here; a correct move just raises highestOrder_.
    if (orderBroken_) RequestCheck();
  }
  HOMMinigameSequencer::Tick(dt);
}

void HOMMinigameItemStates::EndGame() {
  changedItems_.clear();
  Unsubscribe();
  HOMMinigameSequencer::EndGame();
}

void HOMMinigameItemStates::ResetNodeItems(EntryFilter filter) {
  for (const std::unique_ptr<SequencerEntry>& entry : GetEntries()) {
    if (filter == EntryFilter::kActiveOnly && !entry->active) continue;
    if (HOMItem* item = entry->item.Get()) item->ResetToDefaults();
  }
}

// A nonzero flag restores the items of all steps and returns to step 0; zero restores the active
// ones and repeats the current step. SetStep comes last, so events queued by the item resets are
// discarded with the old order tracking.
void HOMMinigameItemStates::ResetGame(int flag) {
  if (flag != 0) {
    ResetNodeItems(EntryFilter::kAll);
    SetStep(0);
    return;
  }
  ResetNodeItems(EntryFilter::kActiveOnly);
  SetStep(GetStep());
}

// ---- clicks and hints ----

int HOMMinigameItemStates::OnNodeClicked(SequencerEntry* entry) {
  // With locking on, a node that is already correct refuses the click, so the player cannot undo
  // it.
  return lockCorrect_ && IsNodeCorrect(entry) ? kItemStatesClickRefused : kItemStatesClickNotTaken;
}

// Lists the wrong nodes worth hinting. In an ordered game these are the nodes without an Order
// plus those with the smallest Order not below highestOrder_; a lower one would break the order if
// solved now.
std::vector<HOMMinigameSequencer::SequencerEntry*> HOMMinigameItemStates::HintCandidates() const {
  std::vector<SequencerEntry*> candidates;
  bool anyOrder = false;
  int smallest = 0;
  for (const std::unique_ptr<SequencerEntry>& entry : GetEntries()) {
    if (!IsActiveNode(entry.get()) || !entry->item.Get() || IsNodeCorrect(entry.get())) continue;
    if (!isOrdered_) {
      candidates.push_back(entry.get());
      continue;
    }
    if (!entry->listEntry) continue;
    const num::ParamSet::ParamSetData* order = ItemStatesParam(entry.get(), "Order");
    if (!order) {
      candidates.push_back(entry.get());
    } else if (order->i >= highestOrder_ && (!anyOrder || order->i <= smallest)) {
      // With highestOrder_ 2 and Orders 5, 3, 4, 3, the pass takes 5, 3 and 3 and skips 4; the
      // erase below then removes the 5.
      anyOrder = true;
      smallest = order->i;
      candidates.push_back(entry.get());
    }
  }
  // Unordered games leave before the filter: smallest is still 0 there, and nodes with another
  // Order would be erased.
  if (!isOrdered_) return candidates;
  // Nodes taken before a smaller Order turned up are not next.
  const auto later = [smallest](const SequencerEntry* entry) {
    const num::ParamSet::ParamSetData* order = ItemStatesParam(entry, "Order");
    return order && order->i != smallest;
  };
  candidates.erase(std::remove_if(candidates.begin(), candidates.end(), later), candidates.end());
  return candidates;
}

int HOMMinigameItemStates::ShowHint(std::unique_ptr<HOMGameItem>* target) {
  const std::vector<SequencerEntry*> candidates = HintCandidates();
  // This also keeps the remainder below from dividing by zero.
  if (candidates.empty()) return 0;
  // The item cannot be null, as HintCandidates skips entries without one. With three candidates, a
  // random 7 picks index 1.
  HOMItem* item = candidates[static_cast<size_t>(CRand()) % candidates.size()]->item.Get();
  // A caller that passes a target receives the item and shows the hint itself; otherwise the room
  // shows it.
  if (target) {
    *target = std::make_unique<HOMGameItem>(item);
  } else if (HOMRoom* room = GetRoom()) {
    room->ShowHintOnItem(item, 0);
  }
  return kItemStatesHintShown;
}

void RegisterItemStatesGame(HOMMinigameFactory& factory) {
  factory.Register("itemstates", &HOMMinigameFactory::Make<HOMMinigameItemStates>, false);
}

}  // namespace hom
