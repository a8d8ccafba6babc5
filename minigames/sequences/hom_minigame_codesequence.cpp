/*
 * Runs a keypad on top of the simon says game: entered keys are pictured on a row of display
 * items, and clicks on trigger items flash them. TakeListItem sorts the listed items into displays
 * and triggers and leaves the others to the base. SelectItem uses the number of keys entered so
 * far to pick the display, so the order of displays_ is the order in which the code appears.
 * Trigger clicks arrive through the item registry, which holds a plain pointer to the game between
 * StartGame and EndGame.
 */
#include "minigames/sequences/hom_minigame_codesequence.h"

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/string_utils.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_registry.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/rooms/hom_room.h"

namespace hom {

HOMMinigameCodeSequence::~HOMMinigameCodeSequence() {
  // A game dropped without EndGame must not stay a listener of the registry.
  HOMItemRegistry::Instance().OnClicked.RemoveListener(this);
}

void HOMMinigameCodeSequence::StartGame() {
  HOMMinigameSimonSays::StartGame();
  HOMItemRegistry::Instance().OnClicked.SetListener(this, &HOMMinigameCodeSequence::OnTriggerClicked, nullptr);
}

void HOMMinigameCodeSequence::EndGame() {
  HOMMinigameSimonSays::EndGame();
  HOMItemRegistry::Instance().OnClicked.RemoveListener(this);
}

// ---- entries ----

void HOMMinigameCodeSequence::BuildEntries() {
  // TakeListItem only appends, so without emptying both lists a rebuild would keep the records of
  // the earlier one.
  displays_.clear();
  triggers_.clear();
  HOMMinigameSimonSays::BuildEntries();
}

// True means the item was taken as a trigger or display; false leaves it to the caller, which is
// how keys pass through.
bool HOMMinigameCodeSequence::TakeListItem(const std::string& name, const ItemListEntry* listEntry) {
  HOMRoom* room = GetRoom();
  HOMItem* item = room ? room->FindItem(name, NeighbourSearch::kThisRoom) : nullptr;
  if (!item || !listEntry) return false;
  const MinigameInfo* record = GetInfo();
  const bool named = record && !record->TriggerItem.empty() && ToLower(item->GetName()) == ToLower(record->TriggerItem);
  const HOMMinigameHolder* holder = GetHolder();
  // Triggers are tested first, so a trigger whose entry also has a "Display" image does not become
  // a display.
  if (named || (holder && holder->IsHolderItem(item))) {
    std::unique_ptr<SELECTION_ENTRY> trigger = CreateEntry();
    trigger->item = ItemRef(item);
    trigger->listEntry = listEntry;
    // The suffix ends before the first bracket: "glow[2]" gives "glow". Without a bracket, find
    // returns npos and the whole text is used.
    if (IsCustomSprite()) trigger->spriteSuffix = listEntry->CustomData.substr(0, listEntry->CustomData.find('['));
    triggers_.push_back(std::move(trigger));
    return true;
  }
  const std::string display = listEntry->Params.GetString("Display", "");
  if (display.empty()) return false;
  displays_.push_back({ItemRef(item), listEntry});
  item->SetImage(display);
  return true;
}

// ---- keys and displays ----

bool HOMMinigameCodeSequence::CanSelect(SELECTION_ENTRY* /*entry*/) {
  // With a code of four keys, the fourth is taken at 3 < 4 and a fifth is refused at 4 < 4.
  return !GetCorrectSet().empty() && GetSelected().size() < GetCorrectSet().size();
}

void HOMMinigameCodeSequence::SelectItem(SELECTION_ENTRY* entry) {
  // The base goes first so that the count below includes this key: the third key gives 3 and lands
  // on displays_[2].
  HOMMinigameSimonSays::SelectItem(entry);
  const size_t entered = GetSelected().size();
  // Keys beyond the last display are still entered, just not pictured.
  if (!entry || !entry->listEntry || entered == 0 || displays_.size() < entered) return;
  const std::string key = entry->listEntry->Params.GetString("Key", "");
  if (key.empty()) return;
  if (HOMItem* display = displays_[entered - 1].item.Get()) display->SetImage(key);
}

void HOMMinigameCodeSequence::ClearDisplays() {
  for (const DISPLAY& display : displays_) {
    HOMItem* item = display.item.Get();
    if (item && display.listEntry) item->SetImage(display.listEntry->Params.GetString("Display", ""));
  }
}

void HOMMinigameCodeSequence::OnTriggerClicked(HOMItem* item, void* listener, void* /*userData*/) {
  // StartGame registered this object as the listener, which is what makes the cast valid.
  auto* game = static_cast<HOMMinigameCodeSequence*>(listener);
  for (const auto& trigger : game->triggers_) {
    // The registry reports clicks on other items too; those match no trigger and fall through.
    if (trigger->item.Get() != item) continue;
    game->ShowSelection(trigger.get(), true);
    game->AddTimedHighlight(trigger.get());
    return;
  }
}

// ---- rounds ----

void HOMMinigameCodeSequence::OnWin() {
  // A call during an effect only skips it; the code is entered by a later call.
  if (IsEffectRunning(false)) {
    SkipActiveEffect(true);
    return;
  }
  SetRoundIndex(GetRoundCount());
  // This is a copy, so the loop is unaffected by what SelectItem does to the game's own lists.
  const std::vector<SELECTION_ENTRY*> code = GetCorrectSet();
  for (SELECTION_ENTRY* entry : code) {
    if (!entry) {
      LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
      continue;
    }
    SelectItem(entry);
  }
  InitUI();
}

void HOMMinigameCodeSequence::ResetGame(int flag) {
  ClearDisplays();
  HOMMinigameSimonSays::ResetGame(flag);
}

void HOMMinigameCodeSequence::OnRoundOver(bool last, bool won) {
  // After a win the displays keep showing the solved code.
  if (!won) ClearDisplays();
  HOMMinigameSimonSays::OnRoundOver(last, won);
}

void HOMMinigameCodeSequence::OnTriggerFailed(HOMItem* item) {
  // HOMMinigameBase is called directly, passing over the simon says level. The ResetGame that
  // follows is this class's own, so the displays are cleared as well.
  HOMMinigameBase::OnTriggerFailed(item);
  ResetGame(0);
}

void RegisterCodeSequenceGame(HOMMinigameFactory& factory) {
  factory.Register("codesequence", &HOMMinigameFactory::Make<HOMMinigameCodeSequence>, false);
}

}  // namespace hom
