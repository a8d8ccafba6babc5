/*
 * Shows a sequence of items, then judges the player's clicks against it position by position. Each
 * newly drawn sequence raises a pending flag, and Tick turns that flag into a demonstration once
 * no message is waiting. Highlights, busy items and the demonstration each hold back the selection
 * base's Tick, so rounds change only after they have finished. A wrong click runs through two
 * timers of its own before the round restarts.
 */
#include "minigames/sequences/hom_minigame_simonsays.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/minigame/hom_minigame_steps.h"
#include "hom/rooms/hom_room.h"

namespace hom {

namespace {

// A missing key reads as -1 and so counts as off, the same as 0.
bool IsKeyOn(const HOMMinigameBase& game, const char* key) { return game.GetParamFloat(key, -1.0f) > 0.0f; }

}  // namespace

HOMMinigameSimonSays::HOMMinigameSimonSays(HOMRoom* room) : HOMMinigameSelectionBase(room) {
  SetMessages("SIMONSAYS_START_MSG", "SIMONSAYS_CORRECT_MSG", "SIMONSAYS_WRONG_MSG", "SIMONSAYS_WIN_MSG");
}

HOMMinigameSimonSays::~HOMMinigameSimonSays() { timedHighlights_.clear(); }

void HOMMinigameSimonSays::Setup(const MinigameInfo* record) {
  HOMMinigameSelectionBase::Setup(record);
  demoDisabled_ = IsKeyOn(*this, "DisableDemo");
  highlightTimerOff_ = IsKeyOn(*this, "ResetTimerOff");
}

void HOMMinigameSimonSays::EndGame() {
  timedHighlights_.clear();
  HOMMinigameSelectionBase::EndGame();
}

// ---- the sequence ----

void HOMMinigameSimonSays::ChooseCorrectSet() {
  HOMMinigameSelectionBase::ChooseCorrectSet();
  // Only a flag is set here; TickDemo starts the showing later. A sequence drawn after a failed
  // round is therefore demonstrated again too.
  if (!demoDisabled_) demoPending_ = true;
}

// The number of entries already selected is the position asked for: after two clicks only
// sequence[2] is right. An item that occurs twice is thus judged by its place, and nothing is
// right once the sequence is full.
bool HOMMinigameSimonSays::IsCorrect(SELECTION_ENTRY* entry) {
  if (!entry || entry->decoy) return false;
  const auto& sequence = GetCorrectSet();
  const size_t next = GetSelected().size();
  return next < sequence.size() && sequence[next] == entry;
}

bool HOMMinigameSimonSays::IsRoundDone() {
  const auto& selected = GetSelected();
  const auto& sequence = GetCorrectSet();
  if (selected.size() != sequence.size()) return false;
  // Equal length settles it unless wrong picks stay in the list; then the order has to match as
  // well.
  return !KeepsWrongSelection() || selected == sequence;
}

// Compares place by place over the shorter list. For the sequence A B C and the selection A C the
// count is 1, although C occurs in the sequence.
int HOMMinigameSimonSays::CountCorrectSelected() const {
  const auto& selected = GetSelected();
  const auto& sequence = GetCorrectSet();
  const size_t shorter = std::min(selected.size(), sequence.size());
  int count = 0;
  for (size_t i = 0; i < shorter; ++i) count += selected[i] == sequence[i] ? 1 : 0;
  return count;
}

float HOMMinigameSimonSays::GetProgress(int* done, int* total) const {
  const int round = GetRoundIndex();
  int notes = 0;
  int rung = 0;
  for (int r = 0; r < GetRoundCount(); ++r) {
    // With sizes 3, 4 and 5, round index 1 and two notes repeated, the result is 3 + 2 = 5 of 12.
    const int length = std::max(0, GetSetSize(r));
    notes += length;
    if (r < round) {
      rung += length;
    } else if (r == round && !IsRoundChangePending()) {
      // While a new sequence is pending the running round counts nothing: one just won is
      // among the rounds behind already, one failed starts again.
      rung += std::min(length, CountCorrectSelected());
    }
  }
  return ProgressShare(rung, notes, done, total);
}

// The compared places that did not match: A C against A B C gives 2 - 1 = 1. Places beyond the
// shorter list count as neither correct nor wrong.
int HOMMinigameSimonSays::CountWrongSelected() const {
  const size_t shorter = std::min(GetSelected().size(), GetCorrectSet().size());
  return static_cast<int>(shorter) - CountCorrectSelected();
}

// ---- highlights ----

void HOMMinigameSimonSays::SelectItem(SELECTION_ENTRY* entry) {
  AddTimedHighlight(entry);
  HOMMinigameSelectionBase::SelectItem(entry);
}

void HOMMinigameSimonSays::AddTimedHighlight(SELECTION_ENTRY* entry) {
  // Without timed highlights nothing goes out by time, so a list would only grow.
  if (!entry || !UsesTimedHighlights()) return;
  // One record per entry: with a second one, the older time would put the item out while the newer
  // still ran.
  for (auto& lit : timedHighlights_) {
    if (lit.first == entry) {
      lit.second = kHighlightSeconds;
      return;
    }
  }
  timedHighlights_.emplace_back(entry, kHighlightSeconds);
}

void HOMMinigameSimonSays::ShowSelection(SELECTION_ENTRY* entry, bool selected) {
  HOMItem* item = entry ? entry->item.Get() : nullptr;
  if (!item) return;
  // Without a suffix there is no second image, so lighting runs the item's glow action and putting
  // out does nothing.
  if (entry->spriteSuffix.empty()) {
    if (selected) item->RunActions("DEMO_GLOW");
    return;
  }
  const std::string image = selected ? item->GetName() + entry->spriteSuffix : item->GetName();
  HOMMinigameItemAnim* anim = GetItemAnim();
  // The item's own image is set only when there is no item animation or it does not take the
  // change.
  if (anim && anim->SetItemImageEx(item, image, !selected, 0, 0)) return;
  item->SetImage(image);
}

// SelectItem is not called, so a demonstrated entry is not entered as the player's pick.
void HOMMinigameSimonSays::ShowEntry(SELECTION_ENTRY* entry) {
  if (!entry) return;
  ReportCorrect(entry->item.Get(), true);
  ShowSelection(entry, true);
  AddTimedHighlight(entry);
}

// ---- the tick ----

void HOMMinigameSimonSays::Tick(float dt) {
  // The order matters: the demonstration's pause does not run while a highlight is lit, so notes
  // follow about 0.75 + 0.5 seconds apart. A pending message skips TickDemo, and the selection
  // base's Tick below can then deliver it.
  if (TickTimedHighlights(dt) || IsSequenceItemBusy() || (GetPendingMessage().empty() && TickDemo(dt))) {
    HOMMinigameBase::Tick(dt);
    return;
  }
  TickWrong(dt);
  HOMMinigameSelectionBase::Tick(dt);
}

bool HOMMinigameSimonSays::TickTimedHighlights(float dt) {
  if (!UsesTimedHighlights() || timedHighlights_.empty()) return false;
  // Runs backwards so that erasing an element moves only those already visited.
  for (size_t i = timedHighlights_.size(); i-- > 0;) {
    timedHighlights_[i].second -= dt;
    if (timedHighlights_[i].second >= 0.0f) continue;
    SELECTION_ENTRY* entry = timedHighlights_[i].first;
    timedHighlights_.erase(timedHighlights_.begin() + static_cast<std::ptrdiff_t>(i));
    ShowSelection(entry, false);
  }
  // Also true in the tick that puts out the last highlight; the rest of the game goes on one tick
  // later.
  return true;
}

bool HOMMinigameSimonSays::IsSequenceItemBusy() const {
  return std::any_of(GetCorrectSet().begin(), GetCorrectSet().end(), [](const SELECTION_ENTRY* entry) {
    const HOMItem* item = entry->item.Get();
    return item && item->IsBusy();
  });
}

void HOMMinigameSimonSays::SetEntryItemsActive(bool active) {
  for (const auto& entry : GetEntries()) {
    if (HOMItem* item = entry->item.Get()) item->SetActive(active);
  }
}

void HOMMinigameSimonSays::StartDemo() {
  if (demoDisabled_ || demoIndex_ >= 0 || GetCorrectSet().empty()) return;
  demoPending_ = false;
  demoTimer_ = math::Counter(kDemoPause);
  demoIndex_ = 0;
  ShowEntry(GetCorrectSet().front());
}

bool HOMMinigameSimonSays::TickDemo(float dt) {
  if (demoDisabled_) return false;
  demoTimer_.Update(dt);
  if (!demoTimer_.IsDone()) return true;
  if (demoPending_) {
    StartDemo();
    SetEntryItemsActive(false);
    return true;
  }
  if (demoIndex_ < 0) return false;
  // StartDemo showed index 0. With three entries the steps 1 and 2 show the others, and step 3
  // ends the demonstration and makes the items active again.
  ++demoIndex_;
  if (static_cast<size_t>(demoIndex_) < GetCorrectSet().size()) {
    ShowEntry(GetCorrectSet()[static_cast<size_t>(demoIndex_)]);
    demoTimer_ = math::Counter(kDemoPause);
    return true;
  }
  demoIndex_ = -1;
  SetEntryItemsActive(true);
  if (ShowsReadyMessage() && !IsDisableMessage()) SetPendingMessage("SIMONSAYS_READY_MSG");
  return false;
}

// ---- clicks ----

int HOMMinigameSimonSays::OnItemClicked(HOMItem* item) {
  if (demoIndex_ >= 0) return kNotHandled;
  return HOMMinigameSelectionBase::OnItemClicked(item);
}

void HOMMinigameSimonSays::OnItemWrong(HOMItem* item) {
  // One wrong reaction at a time: until TickWrong clears the flag, further wrong clicks are
  // ignored.
  if (wrongPending_) return;
  HOMMinigameSelectionBase::OnItemWrong(item);
  if (!item || !IsEnableWrong() || wrongItem_.Get()) return;
  resetDelayTimer_ = math::Counter(kDemoPause);
  wrongImageTimer_ = math::Counter(kDemoPause);
  wrongItem_ = ItemRef(item);
  wrongPending_ = true;
  item->SetImage(item->GetName() + wrongSuffix_);
}

// Two waits in a row: the wrong image stays for half a second, then the reset delay starts to
// count, so the restart comes about one second after the click.
void HOMMinigameSimonSays::TickWrong(float dt) {
  if (!IsEnableWrong() || !wrongPending_) return;
  wrongImageTimer_.Update(dt);
  if (!wrongImageTimer_.IsDone()) return;
  if (HOMItem* item = wrongItem_.Get()) item->SetImage(item->GetName());
  // Emptying the reference keeps the image from being set again in every tick of the second wait.
  wrongItem_ = ItemRef();
  resetDelayTimer_.Update(dt);
  if (!resetDelayTimer_.IsDone()) return;
  if (FailsOnWrong()) RestartRound();
  wrongPending_ = false;
}

int HOMMinigameSimonSays::ShowHint(std::unique_ptr<HOMGameItem>* /*target*/) {
  if (IsEffectRunning(false) || IsRoundChangePending() || GetRoundIndex() >= GetRoundCount()) return kNotHandled;
  // The same position that IsCorrect expects next, so the queued click is on the item due now.
  const size_t next = GetSelected().size();
  if (next >= GetCorrectSet().size()) return kNotHandled;
  HOMItem* item = GetCorrectSet()[next]->item.Get();
  if (!item) return kNotHandled;
  QueueItemAnim(CreateAutoClickStep(this, {item}, -1.0f, false));
  if (HOMRoom* room = GetRoom()) room->ShowHintOnItem(item, 0);
  return kHintGiven;
}

void RegisterSimonSaysGames(HOMMinigameFactory& factory) {
  factory.Register("simonsays", &HOMMinigameFactory::Make<HOMMinigameSimonSays>, false);
  factory.Register("simonsays_toggle", &HOMMinigameFactory::Make<HOMMinigameSimonSaysToggle>, false);
}

}  // namespace hom
