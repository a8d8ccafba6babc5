/*
 * Adds the game's effects, messages and journal flights to the framework's room. Most overrides do
 * their own part and then call the base, or fall back to it when the item's data asks for its own
 * look. The HUD is looked up afresh at each use and may be absent, in which case the messages,
 * tips and journal refreshes are dropped. The one thing remembered between calls is the hover
 * name, kept so that it can later be taken off the message line.
 */
#include "game/mf2_room.h"

#include <cstdlib>

#include "core/log.h"
#include "core/string_utils.h"
#include "game/mf2_game_ui.h"
#include "game/mf2_profile.h"
#include "game/mf2_tuning.h"
#include "hom/data/item_data.h"
#include "hom/items/hom_drag_item.h"
#include "hom/items/hom_item_effect.h"
#include "hom/journal/hom_journal.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/states/hom_game_state.h"
#include "hom/transitions/hom_transition.h"
#include "ui/ui_manager.h"

namespace {

// The remainder runs from 0 to 4 and 1 is added: a draw of 7 gives 7 % 5 + 1 = 3, so the key ends
// in "_3".
constexpr int kTextVariants = 5;

// The key with a number from 1 to 5 picked by the C library's generator.
std::string VariantKey(const char* key) { return std::string(key) + "_" + std::to_string(std::rand() % kTextVariants + 1); }

// Null both when there is no HUD and when the HUD is of another class, so callers test the result.
MF2GameUI* CurrentHUD() { return dynamic_cast<MF2GameUI*>(hom::HOMGameUI::Instance()); }

bool HasOwnHintEffect(const hom::HOMItem& item) {
  const hom::ItemInfo* record = item.GetInfo();
  // An item without a record counts as having no effect of its own and so gets the game's.
  return record && !record->HintFX.empty();
}

void RefreshJournal() {
  if (MF2GameUI* hud = CurrentHUD()) hud->RequestJournalRefresh();
}

}  // namespace

bool MF2Room::HasHUD() const {
  HOMGameState* state = HOMGameState::GetCurrent();
  // The cutscene bars take the whole interface away; an overlay such as the chapter card slides
  // the HUD's bars out.
  return state && state->HasHUD() && CurrentHUD() && ui::UIManager::Instance().IsUIActive() &&
         hom::HOMPopupManager::Instance().ShowsHUD();
}

void MF2Room::OnLoaded() {
  HOMRoom::OnLoaded();
  SetIdleSeconds(GetGlintTimer());
  // Difficulties 0 and 1 turn the idle hints on; 2 and above turn them off.
  SetIdleHints(GetProfileValue(profile::kDifficulty) < kNoGlintDifficulty);
}

void MF2Room::ShowHintOnItem(hom::HOMItem* item, int arg) {
  if (item) {
    item->RunActions(kGlowAction);
    if (!HasOwnHintEffect(*item)) CreateItemFromItem(kHintEffect, item, item, kHintEffectLayers);
  }
  HOMRoom::ShowHintOnItem(item, arg);
}

void MF2Room::ShowHintOnItems(const std::vector<hom::HOMItem*>& items) {
  for (hom::HOMItem* item : items) {
    if (!item) continue;
    item->RunActions(kGlowAction);
    if (HasOwnHintEffect(*item)) continue;
    // The indirect hint stays whatever the player does with the item.
    if (auto* hint = static_cast<hom::HOMItemEffect*>(
            CreateItemFromItem(kIndirectHintEffect, item, item, kHintEffectLayers))) {
      hint->SetListening(false);
    }
  }
  // A second pass, so the glow actions and effects of the whole list are started before the
  // framework's first hint.
  for (hom::HOMItem* item : items) {
    if (item) HOMRoom::ShowHintOnItem(item, 0);
  }
}

void MF2Room::ShowSparkle(hom::HOMItem* item) {
  const hom::ItemInfo* record = item ? item->GetInfo() : nullptr;
  // An item without a record does not take this branch; it goes to the framework's sparkle.
  if (record && record->SparkleFX.empty()) {
    CreateItemFromItem(kGlintEffect, item, item, kSparkleLayers);
    return;
  }
  HOMRoom::ShowSparkle(item);
}

void MF2Room::ShowHoverInfo(const hom::ItemInfo* record, hom::HOMItem* item) {
  // With no scene item the HUD is told even of a null record. While an item is held, an inventory
  // record falls through to the framework's handling below.
  if (!item) {
    if (MF2GameUI* hud = CurrentHUD()) hud->ShowItemTip(record);
    if (record && !hom::HOMDragItem::Instance().GetItem()) {
      // An inventory slot's name shows in the bar's tip, not on the line.
      KeepOrClearHoverName(std::string());
      return;
    }
  }
  HOMRoom::ShowHoverInfo(record, item);
  // Runs after the base call, because it compares the name with what the message line holds by
  // then.
  KeepOrClearHoverName(item ? item->GetDescription() : record ? record->Description : std::string());
}

void MF2Room::KeepOrClearHoverName(const std::string& name) {
  MF2GameUI* hud = CurrentHUD();
  if (!hud) return;
  const std::wstring wide = Utf8ToWide(name);
  // A name is remembered only when the line really shows it. Later, if the line still reads that
  // name it is cleared; if a message such as "Locked" has replaced it, that message stays.
  if (!wide.empty() && hud->GetMessage() == wide) {
    hoverName_ = wide;
    return;
  }
  // The name was shown with the lowest priority, which an empty text of the same replaces.
  if (!hoverName_.empty() && hud->GetMessage() == hoverName_) hud->ShowMessage(std::wstring(), -1.0f, -1);
  hoverName_.clear();
}

void MF2Room::OnJournalEntry(const std::string& itemName) {
  if (!itemName.empty()) {
    hom::HOMItem* item = FindItem(itemName, hom::NeighbourSearch::kThisRoom);
    hom::HOMRoom* itemRoom = item ? item->GetRoom() : nullptr;
    if (!item) LOG_BADDATA("Could not find item '" << itemName << "' in room for journal page transition!!");
    if (itemRoom) {
      if (hom::HOMItemTransition* flight = itemRoom->StartItemTransition(item, kJournalTransition)) {
        // The callback holds no HUD pointer: RefreshJournal looks the HUD up on arrival, so one
        // that has gone meanwhile does no harm.
        flight->SetCallback([](hom::HOMItemTransition*, void*) { RefreshJournal(); }, nullptr);
        return;
      }
    }
  }
  // Reached with an empty name, an item not found, an item without a room or a flight that did not
  // start, so a new page still gets its refresh.
  const HOMJournal* journal = HOMJournal::GetCurrent();
  if (journal && journal->IsUpdated()) RefreshJournal();
}

std::string MF2Room::GetNeedCompleteSetKey() const { return VariantKey("NEED_COMPLETE_SET"); }

void MF2Room::ShowMessage(const std::string& text, float seconds, int priority) {
  if (MF2GameUI* hud = CurrentHUD()) hud->ShowMessageUtf8(text, seconds, priority);
}

bool MF2Room::IsMessageShowing() const {
  const MF2GameUI* hud = CurrentHUD();
  return hud && hud->HasMessage();
}
