/*
 * Clicks through the extras popup and reads its lists and the player's keywords for checks. The
 * moves wait on popups before they return, so OpenTheExtras has to succeed before OpenExtra or
 * LeaveTheExtrasAndQuit finds its buttons. The lookups run no frames.
 */
#include "tests/game/bonus_player.h"

#include <gtest/gtest.h>

#include "app/flow/ui_state.h"
#include "app/shell/game_app.h"
#include "app/save/keywords.h"
#include "app/screens/ui_popup.h"
#include "hom/save/hom_game_rms.h"
#include "tests/game/room_player.h"
#include "tests/support/game_player.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_scroll_list.h"

void OpenTheExtras(GameApp& app) {
  gameflow::UIState* menu = MainMenu();
  ASSERT_NE(menu, nullptr);
  Click(app, menu->FindWidget("bonus"));
  ASSERT_TRUE(WaitForStillPopup(app, kBonusMenu)) << "the bonus button opens the extras";
}

void LeaveTheExtrasAndQuit(GameApp& app) {
  Click(app, PopupWidget(kBonusMenu, "exit_btn"));
  ASSERT_TRUE(WaitForPopupGone(app, kBonusMenu)) << "Exit closes the extras";
  EXPECT_TRUE(QuitThroughMenu(app, MainMenu()->FindWidget("QUIT_GAME")));
  EndGame(app);
}

void OpenExtra(GameApp& app, const char* button, const char* screen) {
  const ui::UIWidget* pressed = PopupWidget(kBonusMenu, button);
  // Stops the move before Click is handed a null widget.
  ASSERT_NE(pressed, nullptr) << button;
  Click(app, pressed);
  ASSERT_TRUE(WaitForStillPopup(app, screen)) << button << " opens " << screen;
}

ui::UIScrollList* ExtraList(const char* popup, const char* list) {
  gameflow::UIPopup* screen = gameflow::UIPopupManager::Instance().FindPopup(popup);
  // The cast also answers null when a widget of that name exists but is no scrolling list.
  return screen ? dynamic_cast<ui::UIScrollList*>(screen->FindWidget(list)) : nullptr;
}

ui::UIWidget* ExtraCell(const char* popup, const char* list, int index) {
  ui::UIScrollList* found = ExtraList(popup, list);
  return found ? found->GetItemCellWidget(index) : nullptr;
}

std::map<std::string, int> PlayerKeywords() {
  std::map<std::string, int> levels;
  HOMGameRMS* store = HOMGameRMS::Instance();
  // Without a store there is no set, and the map comes back empty.
  Keywords::KeywordSet* set = store ? store->GetKeywords().GetLocalSet(store->GetCurrentProfileIndex()) : nullptr;
  if (!set) return levels;
  for (const auto& [hash, keyword] : *set) {
    // The set is keyed by hash; the map is keyed by name, so tests can compare readable entries.
    if (keyword) levels[keyword->name] = keyword->level;
  }
  return levels;
}
