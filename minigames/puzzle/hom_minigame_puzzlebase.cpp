/*
 * Plays one round over the puzzle systems behind a room's items. Setup turns the matching items
 * into entries; the solved test, skip, hints and editor then reach the systems through Systems(),
 * which resolves the entries anew on each call, so no system pointer is kept in between.
 * CheckGameOver carries the round from solved through the win effect to its end, while OnWin only
 * starts the effect and leaves the ending to CheckGameOver.
 */
#include "minigames/puzzle/hom_minigame_puzzlebase.h"

#include <algorithm>

#include "core/log.h"
#include "hom/data/minigame_data.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_item.h"
#include "hom/items/kinds/hom_item_puzzle.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/rooms/hom_room.h"
#include "minigames/minigame_editors.h"
#include "minigames/puzzle/puzzle.h"

namespace hom {

namespace {

void ProgrammerAssert() { LOG_FATAL("--- PROGRAMMER ASSERT!!! ---"); }

}  // namespace

void RegisterPuzzleGame(HOMMinigameFactory& factory) {
  factory.Register(HOMMinigamePuzzleBase::kTypeKey, &HOMMinigameFactory::Make<HOMMinigamePuzzleBase>, false);
}

// Members and base are destroyed only after this body, so entries_ is whole and virtual calls
// still reach this class while the editor closes.
HOMMinigamePuzzleBase::~HOMMinigamePuzzleBase() {
  if (!editor_) return;
  editor_->Close();
  editor_.reset();
}

// ---- set-up and start ----

void HOMMinigamePuzzleBase::Setup(const MinigameInfo* record) {
  HOMMinigameBase::Setup(record);
  LookUpItemList();
  SetupRules();
  // The animation has to be set up before the items are collected, because AddEntry shows each
  // item through it.
  if (record && !record->ItemAnim.empty()) SetupItemAnim(record->ItemAnim);
  PlayEndDelayFX(false);
  CollectPuzzleItems();
  // Restoring follows the collecting, so the entries already exist. Leaving the inactive state is
  // what lets StartGame call StartPuzzle later.
  if (RestoreSave(record)) {
    SetInactive(false);
    return;
  }
  OnNotRestored();
}

void HOMMinigamePuzzleBase::CollectPuzzleItems() {
  HOMRoom* room = GetRoom();
  if (!room) {
    ProgrammerAssert();
    return;
  }
  bool found = false;
  // A copy: making an item active may reach the room's item list.
  const std::vector<HOMItem*> items = room->GetItems();
  for (HOMItem* item : items) {
    // The exact name: the room's own kind search ignores case, which would take "Puzzle" too.
    if (item->GetTypeName() != HOMItemPuzzle::kTypeName) continue;
    AddEntry(item, 0, true);
    found = true;
  }
  if (!found) {
    const std::string name = GetInfo() ? GetInfo()->Name : std::string();
    LOG_BADDATA("Warning!!! No puzzle objects found in room of minigame " << name << " !!!");
  }
}

// Items are told apart by pointer; null is turned away first, so an entry whose item is gone
// cannot match. For a known item isPuzzle is ignored.
void HOMMinigamePuzzleBase::AddEntry(HOMItem* item, int value, bool isPuzzle) {
  if (!item) return;
  const auto known = std::find_if(entries_.begin(), entries_.end(),
                                  [item](const std::unique_ptr<PUZZLE_ENTRY>& entry) { return entry->item.Get() == item; });
  if (known != entries_.end()) {
    (*known)->value = value;
  } else {
    auto entry = std::make_unique<PUZZLE_ENTRY>();
    entry->item = ItemRef(item);
    entry->value = value;
    entry->isPuzzle = isPuzzle;
    entries_.push_back(std::move(entry));
  }
  item->SetActive(true);
  if (HOMMinigameItemAnim* anim = GetItemAnim()) anim->ShowItem(item, 0, 0);
}

void HOMMinigamePuzzleBase::StartGame() {
  if (!IsInactive()) StartPuzzle();
  HOMMinigameBase::StartGame();
}

// ---- the systems ----

PuzzleSystem* HOMMinigamePuzzleBase::GetSystem(const PUZZLE_ENTRY& entry) const {
  if (!entry.isPuzzle) return nullptr;
  HOMItem* item = entry.item.Get();
  if (!item) {
    ProgrammerAssert();
    return nullptr;
  }
  // A cast of null gives null, so an item of another class or one without a puzzle ends as null,
  // with no log line.
  auto* puzzleItem = dynamic_cast<HOMItemPuzzle*>(item);
  return puzzleItem ? dynamic_cast<PuzzleSystem*>(puzzleItem->GetPuzzle()) : nullptr;
}

std::vector<PuzzleSystem*> HOMMinigamePuzzleBase::Systems() const {
  std::vector<PuzzleSystem*> systems;
  for (const std::unique_ptr<PUZZLE_ENTRY>& entry : entries_) {
    if (PuzzleSystem* system = GetSystem(*entry)) systems.push_back(system);
  }
  return systems;
}

// A piece still held keeps the round open even when it already lies in the right place. With no
// systems all_of is true.
bool HOMMinigamePuzzleBase::IsSolved() const {
  const std::vector<PuzzleSystem*> systems = Systems();
  return std::all_of(systems.begin(), systems.end(),
                     [](const PuzzleSystem* system) { return !system->GetSelected() && system->IsSolved(); });
}

// ---- the round ----

bool HOMMinigamePuzzleBase::CheckGameOver() {
  // Reached once the effect was started by an earlier call or by OnWin. OnWin does not end the
  // round itself, hence EndRound here.
  if (IsEffectRunning(false) && IsEndDelayDone()) {
    EndRound();
    return true;
  }
  if (!IsRoundEnded()) {
    if (IsSolved()) EndRound();
    // Asked again instead of returning at once, so the call that finds the puzzle solved can go on
    // to start the win effect.
    if (!IsRoundEnded()) return false;
  }
  if (!IsBusy() && CanPlayWinEffect()) {
    PlayWinEffect(false);
    HideVisibleItems();
    HOMRoom* room = GetRoom();
    if (room && GetInfo() && GetInfo()->ClickContinue) room->ShowMessage(room->GetContinueKey(), kContinueSeconds, 0);
  }
  return false;
}

void HOMMinigamePuzzleBase::HideVisibleItems() {
  HOMMinigameItemAnim* anim = GetItemAnim();
  if (!anim) return;
  for (const std::unique_ptr<PUZZLE_ENTRY>& entry : entries_) {
    HOMItem* item = entry->item.Get();
    if (item && item->IsVisible()) anim->HideItem(item, 1, 0);
  }
}

void HOMMinigamePuzzleBase::OnWin() {
  if (IsEffectRunning(false)) {
    SkipActiveEffect(true);
    return;
  }
  // A skip wins whatever the pieces: a spinner or slider that cannot be solved stays as it is.
  for (PuzzleSystem* system : Systems()) system->SolveAll();
  PlayWinEffect(false);
}

int HOMMinigamePuzzleBase::ShowHint(std::unique_ptr<HOMGameItem>* /*target*/) {
  // Each hint starts again from the first system; a later one gets its turn only when those before
  // it solve nothing.
  for (PuzzleSystem* system : Systems()) {
    if (system->SolveNext()) return kHintGiven;
  }
  return kNoHint;
}

// ---- the editors ----

void HOMMinigamePuzzleBase::ToggleEditor(bool /*open*/) {
  if (editor_) return;
  // The editor library's maker opens the editor with an object editor from NextObjectEditor.
  editor_ = minigames::MinigameEditors::Make(kTypeKey, *this);
}

void HOMMinigamePuzzleBase::OnEditorClosed() {
  for (PuzzleSystem* system : Systems()) {
    if (system->GetEditor()) system->CloseEditor();
  }
}

std::unique_ptr<PuzzleSystemEditor> HOMMinigamePuzzleBase::NextObjectEditor() {
  const std::vector<PuzzleSystem*> systems = Systems();
  if (systems.empty()) return nullptr;
  const auto open = std::find_if(systems.begin(), systems.end(), [](const PuzzleSystem* s) { return s->GetEditor(); });
  // The remainder wraps the step: with three systems, an editor open on index 2 leads to (2 + 1) %
  // 3 = 0, one on index 0 to 1. The empty list was turned away above, so the divisor is not zero.
  const size_t chosen = open == systems.end() ? 0 : (static_cast<size_t>(open - systems.begin()) + 1) % systems.size();
  return systems[chosen]->OpenEditor(PuzzleSystem::EditorHolder::kCaller);
}

}  // namespace hom
