/*
 * Runs a game of steps over pieces built from the item list. A click is routed by piece type; a
 * trigger only sets checkPending_, and the next Tick turns that into stepDone_ through the
 * family's CheckInput. CheckGameOver then acts on stepDone_, either moving to the next step or
 * ending the round and starting the win effect. input_ holds raw pointers into entries_, so it has
 * to be emptied before the pieces are replaced. InitEntries must run before StartGame, from Setup
 * or from a restored save, because SetStep works on the pieces and stepCount_.
 */
#include "hom/familybases/hom_minigame_sequencer.h"

#include <algorithm>
#include <utility>

#include "core/log.h"
#include "core/string_utils.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/rooms/hom_room.h"

namespace hom {

namespace {

constexpr float kSequencerContinueSeconds = 4.0f;

void SetSequencerItemHidden(HOMItem& item, bool hidden) {
  item.SetHidden(hidden);
  item.UpdateVisibility(false);
}

}  // namespace

HOMMinigameSequencer::HOMMinigameSequencer(HOMRoom* room) : HOMMinigameBase(room) { SetTag(kFamilyKind); }

HOMMinigameSequencer::~HOMMinigameSequencer() = default;

// ---- pieces ----

int HOMMinigameSequencer::ParseType(const std::string& kind) const {
  const std::string lower = ToLower(kind);
  if (lower == "node") return kTypeNode;
  if (lower == "trigger") return kTypeTrigger;
  if (lower == "guide") return kTypeGuide;
  return kTypeUnknown;
}

std::unique_ptr<HOMMinigameSequencer::SequencerEntry> HOMMinigameSequencer::CreateEntry() const {
  return std::make_unique<SequencerEntry>();
}

void HOMMinigameSequencer::AddEntry(std::unique_ptr<SequencerEntry> entry) {
  if (!entry) return;
  // A piece stays inactive until SetStep compares its round limits with the step.
  entry->active = false;
  entries_.push_back(std::move(entry));
}

void HOMMinigameSequencer::InitEntries() {
  const MinigameInfo* record = GetInfo();
  stepCount_ = record ? record->Rounds : 0;
  // A second build replaces the pieces; the input pointed into the old ones.
  ClearInput();
  entries_.clear();
  const ItemListInfo* list = GetItemList();
  if (!list) {
    LOG_BADDATA("Unable to init sequencer game due to missing ItemList data!!");
    return;
  }
  HOMRoom* room = GetRoom();
  for (const ItemListEntry& listEntry : list->Entries) {
    HOMItem* item =
        room && !listEntry.Item.empty() ? room->FindItem(listEntry.Item, NeighbourSearch::kThisRoom) : nullptr;
    // CustomData such as node[5] gives the kind "node" and the value "5".
    const auto [kind, value] = SplitBrackets(listEntry.CustomData, '[', ']');
    // This hook runs before the missing-item test, so a family can take an entry that names no
    // room item; HandleItemEntry is only reached with an item.
    if (HandleCustomEntry(&listEntry, kind, value)) continue;
    if (!item) {
      LOG_WARNING("Unable to find item " << listEntry.Item << " in room!!");
      continue;
    }
    if (HandleItemEntry(item, &listEntry, kind, value)) continue;
    const int type = ParseType(kind);
    if (type == kTypeUnknown) {
      LOG_BADDATA("Unrecognized type '" << listEntry.CustomData << "' for ItemList node '" << listEntry.Item
                                        << "' !!");
      continue;
    }
    std::unique_ptr<SequencerEntry> entry = CreateEntry();
    entry->type = type;
    entry->item = item;
    // This points into the item list itself, so the list has to outlive the pieces.
    entry->listEntry = &listEntry;
    entry->value = value;
    AddEntry(std::move(entry));
  }
}

void HOMMinigameSequencer::SetStep(int step) {
  ClearInput();
  // Assigned before the loop because IsRoundInRange compares the limits with step_.
  step_ = step;
  // A restored step 2 is shown by StartGame through this same call, so its pieces change with the
  // animation, not at once.
  const EntryShow timing = step == 0 ? EntryShow::kAtOnce : EntryShow::kAnimated;
  for (const std::unique_ptr<SequencerEntry>& entry : entries_) {
    const ItemListEntry* listEntry = entry->listEntry;
    entry->active = listEntry && IsRoundInRange(listEntry->RoundMin, listEntry->RoundMax);
    if (entry->item.Get()) ShowEntry(entry.get(), timing);
  }
}

void HOMMinigameSequencer::ShowEntry(SequencerEntry* entry, EntryShow timing) {
  HOMItem* item = entry ? entry->item.Get() : nullptr;
  if (!item) return;
  if (timing == EntryShow::kAtOnce) {
    SetSequencerItemHidden(*item, !entry->active);
    return;
  }
  if (entry->active == item->IsVisible()) return;
  HOMMinigameItemAnim* anim = GetItemAnim();
  // When there is no item animation, or it answers false, the line below switches the item
  // directly so that the piece still ends in the right state.
  const bool animated = anim && (entry->active ? anim->ShowItemAt(item, nullptr) : anim->HideItemAt(item, nullptr));
  if (!animated) SetSequencerItemHidden(*item, !entry->active);
}

bool HOMMinigameSequencer::IsActiveNode(const SequencerEntry* entry) const {
  return entry && entry->active && entry->type == kTypeNode;
}

HOMMinigameSequencer::SequencerEntry* HOMMinigameSequencer::FindEntry(const HOMItem* item) const {
  for (const std::unique_ptr<SequencerEntry>& entry : entries_) {
    // Without the null test, a null item would match the first piece whose item reference is
    // empty.
    if (item && entry->item.Get() == item) return entry.get();
  }
  return nullptr;
}

HOMMinigameSequencer::SequencerEntry* HOMMinigameSequencer::FindEntryByItemName(const std::string& name) const {
  const std::string wanted = ToLower(name);
  for (const std::unique_ptr<SequencerEntry>& entry : entries_) {
    const HOMItem* item = entry->item.Get();
    if (item && ToLower(item->GetName()) == wanted) return entry.get();
  }
  return nullptr;
}

int HOMMinigameSequencer::IndexOf(const SequencerEntry* entry, IndexIn where) const {
  if (where == IndexIn::kInput) {
    const auto found = std::find(input_.begin(), input_.end(), entry);
    return found == input_.end() ? -1 : static_cast<int>(found - input_.begin());
  }
  const auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [entry](const std::unique_ptr<SequencerEntry>& own) { return own.get() == entry; });
  return found == entries_.end() ? -1 : static_cast<int>(found - entries_.begin());
}

int HOMMinigameSequencer::CollectEntries(std::vector<SequencerEntry*>& list, int type, EntryFilter filter) const {
  int count = 0;
  for (const std::unique_ptr<SequencerEntry>& entry : entries_) {
    if (entry->type != type || (filter == EntryFilter::kActiveOnly && !entry->active)) continue;
    list.push_back(entry.get());
    ++count;
  }
  return count;
}

// ---- input ----

bool HOMMinigameSequencer::AppendInput(SequencerEntry* value) {
  if (!value) return false;
  // Repeats are judged by piece, not by its value text: two different pieces that both carry the
  // value "5" can both be entered.
  if (!AllowsRepeatedInput() && IndexOf(value, IndexIn::kInput) >= 0) return false;
  input_.push_back(value);
  return true;
}

bool HOMMinigameSequencer::RemoveInput(int index) {
  if (input_.empty()) return false;
  if (index < 0 || index >= static_cast<int>(input_.size())) {
    input_.pop_back();
  } else {
    input_.erase(input_.begin() + index);
  }
  return true;
}

void HOMMinigameSequencer::ClearInput() {
  input_.clear();
  input_.shrink_to_fit();
}

// ---- life cycle ----

void HOMMinigameSequencer::Setup(const MinigameInfo* record) {
  HOMMinigameBase::Setup(record);
  LookUpItemList();
  if (record && !record->Layout.empty()) LoadLayout(record->Layout);
  if (record && !record->ItemAnim.empty()) SetupItemAnim(record->ItemAnim);
  SetupRules();
  PlayEndDelayFX(false);
  // Restoring a sequence save calls InitEntries itself, so the early return does not leave the
  // game without pieces.
  if (RestoreSave(record)) {
    SetInactive(false);
    return;
  }
  InitEntries();
}

void HOMMinigameSequencer::StartGame() {
  SetStep(step_);
  PlayEndDelayFX(false);
  HOMMinigameBase::StartGame();
}

bool HOMMinigameSequencer::StartRound(int /*round*/) { return false; }

bool HOMMinigameSequencer::IsRoundInRange(int from, int to) const {
  // With three steps, limits of 2 to 3 match step_ 1 and 2. A from of 0 or less, or a to below
  // from, counts as no limit.
  if (from <= 0 || to < from || stepCount_ <= 1) return true;
  return from <= step_ + 1 && step_ + 1 <= to;
}

// A submitted but unchecked input counts as busy, which also holds back the win effect in
// CheckGameOver.
bool HOMMinigameSequencer::IsBusy() const { return checkPending_ || HOMMinigameBase::IsBusy(); }

void HOMMinigameSequencer::Tick(float dt) {
  if (checkPending_) {
    // Cleared before CheckInput runs, so a RequestCheck made from inside it survives and causes
    // another check on the next tick.
    checkPending_ = false;
    stepDone_ = CheckInput();
    if (!stepDone_ && ClearsInputOnFailure() && !KeepsInput()) ClearInput();
  }
  HOMMinigameBase::Tick(dt);
}

void HOMMinigameSequencer::OnWin() {
  // While an effect is already running, a win call skips that effect and leaves the step flags
  // alone.
  if (IsEffectRunning(false)) {
    SkipActiveEffect(true);
    return;
  }
  checkPending_ = false;
  // Accepting the step is all that happens here; CheckGameOver does the rest on its next call.
  stepDone_ = true;
}

// ---- clicks ----

int HOMMinigameSequencer::OnTriggerClicked(SequencerEntry* /*entry*/) {
  RequestCheck();
  return 1;
}

int HOMMinigameSequencer::RouteClick(SequencerEntry* entry) {
  if (entry->type == kTypeNode) return OnNodeClicked(entry);
  if (entry->type == kTypeTrigger) return OnTriggerClicked(entry);
  if (entry->type == kTypeGuide) return OnGuideClicked(entry);
  if (entry->type >= kFirstOtherType && entry->type <= kLastOtherType) return OnOtherClicked(entry);
  return 0;
}

int HOMMinigameSequencer::OnItemClicked(HOMItem* item) {
  // The input must not change between its submission and its check, nor after the step was
  // accepted and before CheckGameOver has moved on.
  if (checkPending_ || stepDone_) return 3;
  // An answer from the screening settles the click, and the piece is never asked.
  if (const std::optional<int> screened = ScreenItemClick(item)) return *screened;
  SequencerEntry* entry = FindEntry(item);
  if (!entry) return 0;
  const int answer = RouteClick(entry);
  InitUI();
  return answer;
}

// ---- the end of a round ----

bool HOMMinigameSequencer::IsActiveNodeItem(HOMItem* item, void* sequencer) {
  // The void pointer is the this that CheckGameOver hands over with the callback.
  const auto* game = static_cast<const HOMMinigameSequencer*>(sequencer);
  return game->IsActiveNode(game->FindEntry(item));
}

bool HOMMinigameSequencer::CheckGameOver() {
  // This is the one path that can answer true: the game is over only when the running effect's end
  // delay is done.
  if (IsEffectRunning(false)) return IsEndDelayDone();
  if (!IsStopped()) {
    if (!stepDone_ || !CanAdvanceStep()) return false;
    // A skipped game does not walk the steps it left.
    if (!IsEndedEarly() && step_ < stepCount_ - 1) {
      // Clearing the flag opens the new step to clicks. With stepCount_ 3, steps 0 and 1 come
      // through here and step 2 goes on to IsSolved; with a count of 0 or 1, step 0 goes there
      // directly.
      stepDone_ = false;
      SetStep(step_ + 1);
      return false;
    }
    // stepDone_ stays set on a false answer, so the next call asks again.
    if (!IsSolved()) return false;
    EndRound();
  }
  // The round may have been stopped on an earlier call; the win effect waits here until nothing is
  // busy any more.
  if (IsBusy()) return false;
  PlayWinEffect(false);
  if (HOMMinigameItemAnim* anim = GetItemAnim()) {
    std::vector<HOMItem*> items;
    for (const std::unique_ptr<SequencerEntry>& entry : entries_) {
      if (HOMItem* item = entry->item.Get()) items.push_back(item);
    }
    AddListItemsToItemAnim(items, anim, ListItemsTo::kHide, nullptr, nullptr, &IsActiveNodeItem, this);
  }
  const MinigameInfo* record = GetInfo();
  HOMRoom* room = GetRoom();
  if (record && record->ClickContinue && room) room->ShowMessage("CLICK_TO_CONTINUE", kSequencerContinueSeconds, 0);
  return false;
}

// ---- interface ----

void HOMMinigameSequencer::InitUI() {
  if (HOMMinigameUIBase* ui = GetUI()) ui->RefreshNoList();
}

bool HOMMinigameSequencer::GetItemState(HOMItem* item, uint32_t* flags) const {
  const SequencerEntry* entry = FindEntry(item);
  if (!entry) return false;
  // The bit is added to the caller's flags, and those already set are kept.
  if (flags) *flags |= entry->type == kTypeNode || entry->type == kTypeTrigger ? 1u : 4u;
  return true;
}

}  // namespace hom
