/*
 * Fills the two replay lists and starts the chosen replay. CanOpen collects the table's entries,
 * adds the unlocked ones to the scroll list and, after a replay, restores the scroll position. The
 * scroll list calls back into FillItem to draw a cell, SortByOrder to order the items and OnChosen
 * for a click. A click leads through Choose and the subclass's Play to StartReplay, which switches
 * the flow. The returning flag set by Choose lasts until OnOpened clears it.
 */
#include "aids/bonus/hom_ce_lists.h"

#include <strings.h>

#include <cmath>

#include "aids/bonus/bonus_data.h"
#include "aids/bonus/hom_ce_states.h"
#include "app/flow/game_flow_manager.h"
#include "app/screens/ui_popup.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/save/hom_game_rms.h"
#include "hom/states/hom_game_state.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_scroll_list.h"

namespace hom {

namespace {

constexpr const char* kScrollListName = "scrolllist";
constexpr const char* kIconName = "video_icon";
constexpr const char* kTitleName = "video_title";
constexpr const char* kEmptyLineName = "empty_txt";
constexpr const char* kCheatText = "cheat";
// The icon's normal, moused-over and pressed states.
constexpr int kIconNormal = 0;
constexpr int kIconOver = 1;
constexpr int kIconPressed = 2;

// Every entry of a table, in the order of its name index.
template <typename Table>
std::vector<const BonusReplayEntry*> EntriesOf(const Table& table) {
  // The pointers are borrowed: the table owns the entries, so items built from them are valid only
  // until the table is destroyed. The index order is not the file order, hence the sort function.
  std::vector<const BonusReplayEntry*> entries;
  for (const auto& [hash, entry] : table.Records()) entries.push_back(entry);
  return entries;
}

// Rounds to the nearest line, so a position saved in mid-scroll at 2.6 comes back as 3 and 2.4 as
// 2.
int WholeLines(float lines) { return static_cast<int>(std::lround(lines)); }

}  // namespace

// --- The shared list -------------------------------------------------------------------------

ui::UIScrollList* HOMCEReplayListUI::GetList() const { return static_cast<ui::UIScrollList*>(list_.Get()); }

void HOMCEReplayListUI::BindWidgets(ui::UIWidget* panel) {
  auto* list = panel ? static_cast<ui::UIScrollList*>(panel->FindScrollList(kScrollListName)) : nullptr;
  // Assigned even when null, so that a rebinding without a list drops the old one and CanOpen then
  // refuses.
  list_ = list;
  if (list) {
    list->SetCallback(ui::UIScrollList::kCallbackSelect, &HOMCEReplayListUI::OnChosen, this);
    list->SetCallback(ui::UIScrollList::kCallbackFill, &HOMCEReplayListUI::FillItem, this);
    list->SetSortFunction(&HOMCEReplayListUI::SortByOrder, this);
  }
  emptyLine_ = panel ? panel->FindWidget(kEmptyLineName) : nullptr;
  // The bonus menu reopens the list while the flow is still switching back from the replay.
  if (gameflow::UIPopup* popup = GetPopup()) popup->SetShowsDuringSwitch(true);
  HOMCEBonusSections& sections = GetBonusSections();
  (kind_ == BonusList::kCutscenes ? sections.cutscenes : sections.minigames) = true;
}

bool HOMCEReplayListUI::CanOpen(const std::string& text, void* /*argument*/) {
  ui::UIScrollList* list = GetList();
  if (!list) return false;
  list->ClearItems();
  // Still set at this point, as OnOpened clears it only later.
  const bool returning = IsListReturning(kind_);
  // On the way back the list shows what it showed when the replay was chosen.
  if (!returning) cheat_ = strcasecmp(text.c_str(), kCheatText) == 0;
  for (const BonusReplayEntry* entry : CollectEntries()) {
    // The cast only satisfies the list's untyped item data; the callbacks read the entry back as
    // const. They cast to BonusReplayEntry, so that is the pointer type to store here.
    if (IsUnlocked(entry)) list->AddItem(const_cast<BonusReplayEntry*>(entry));
  }
  if (ui::UIWidget* line = emptyLine_) line->SetVisible(list->GetItemCount() == 0);
  if (returning) {
    // Comes after the refill, because ClearItems has removed the items the position refers to.
    list->QueueScrollColumns(WholeLines(savedColumn_), true);
    list->QueueScrollRows(WholeLines(savedRow_), true);
  }
  return true;
}

void HOMCEReplayListUI::FillItem(ui::UIScrollList* /*list*/, ui::UIWidget* cell, void* data, void* /*userData*/) {
  const auto* entry = static_cast<const BonusReplayEntry*>(data);
  if (!entry || !cell) return;
  if (ui::UIWidget* icon = cell->FindWidget(kIconName)) {
    icon->SetStateImageForState(kIconNormal, entry->Image);
    icon->SetStateImageForState(kIconOver, entry->GetImageOn());
    icon->SetStateImageForState(kIconPressed, entry->GetImageOn());
  }
  if (ui::UIWidget* title = cell->FindWidget(kTitleName)) title->SetText(entry->Title);
}

void HOMCEReplayListUI::OnChosen(ui::UIScrollList* list, ui::UIWidget* /*cell*/, void* data, void* userData) {
  const auto* entry = static_cast<const BonusReplayEntry*>(data);
  auto* self = static_cast<HOMCEReplayListUI*>(userData);
  if (entry && list && self) self->Choose(*list, *entry);
}

void HOMCEReplayListUI::Choose(ui::UIScrollList& list, const BonusReplayEntry& entry) {
  // Read before the replay starts: leaving for it may empty the list.
  const float column = list.GetScrollColumn();
  const float row = list.GetScrollRow();
  // When the replay could not start, neither the position nor the flag changes; a flag left set
  // would make the next ordinary opening count as a return.
  if (!Play(entry.Name)) return;
  savedColumn_ = column;
  savedRow_ = row;
  SetListReturning(kind_, true);
}

// Strictly greater: orders 2 and 0 ask for a swap, 0 and 2 or two equal ones do not. A null item
// never asks for one.
bool HOMCEReplayListUI::SortByOrder(void* a, void* b, void* /*userData*/) {
  const auto* first = static_cast<const BonusReplayEntry*>(a);
  const auto* second = static_cast<const BonusReplayEntry*>(b);
  return first && second && first->order > second->order;
}

bool HOMCEReplayListUI::StartReplay(HOMGameState* state, const std::string& name) {
  if (!state) return false;
  // The replay's name is handed over before the switch, so that the state has its room pending
  // when the flow reaches it. Popups stay open here; both paths below close them.
  state->GoToRoom(name, -1.0f, HOMGameState::ClosePopups::kNo);
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  HOMGameState* current = HOMGameState::GetCurrent();
  // When the current game state is also the flow's active state, it makes the change itself.
  // Otherwise, for example with no game state at all, the popups are closed here and the flow is
  // switched directly.
  if (current && flow.GetCurrentState() == current) {
    current->GoToState(state->GetName(), -1.0f, HOMGameState::ClosePopups::kYes);
    return true;
  }
  HOMPopupManager::Instance().CloseAll(CloseMode::kImmediate);
  flow.SwitchState(state->GetDefaultTransitionName(), state->GetName(), std::string(), nullptr);
  return true;
}

// --- Cutscenes -------------------------------------------------------------------------------

std::vector<const BonusReplayEntry*> HOMCECutsceneListUI::CollectEntries() const {
  return EntriesOf(CutsceneListData::Instance());
}

bool HOMCECutsceneListUI::IsUnlocked(const BonusReplayEntry* entry) {
  if (!entry) return false;
  // The cheat skips the keyword test, so it lists every cutscene even without a save store.
  return cheat_ || CutsceneListData::IsUnlocked(entry->Name);
}

bool HOMCECutsceneListUI::PlayCutscene(const std::string& name) {
  return StartReplay(HOMCECutsceneState::Instance(), name);
}

// --- Mini-games ------------------------------------------------------------------------------

std::vector<const BonusReplayEntry*> HOMCEMinigameListUI::CollectEntries() const {
  return EntriesOf(MinigameReplayData::Instance());
}

bool HOMCEMinigameListUI::IsUnlocked(const BonusReplayEntry* entry) {
  HOMGameRMS* store = HOMGameRMS::Instance();
  // Tested before the cheat: without a save store no mini-game is listed at all.
  if (!store || !entry) return false;
  // Not even the cheat lists a game the mini-game table does not have: it could not be opened.
  const MinigameInfo* game = HOMMinigameHolder::GetMinigameTable().Find(entry->Name);
  if (!game) return false;
  // A game without a completion keyword has nothing to test and counts as unlocked from the start.
  if (cheat_ || game->CompletedKeyword.empty()) return true;
  return store->TestKeywords(game->CompletedKeyword, HOMGameRMS::KeywordMatch::All, nullptr);
}

bool HOMCEMinigameListUI::PlayMinigame(const std::string& name) {
  // A null state makes StartReplay return false, and Choose then leaves the list as it is.
  return StartReplay(HOMCEMinigameState::Instance(), name);
}

}  // namespace hom
