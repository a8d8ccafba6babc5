// The bonus menu: the screens it makes and registers, what its buttons open, the cheat list for
// developers, and the list it reopens on the way back from a replay.
#include "aids/bonus/hom_ce_bonus_ui.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "aids/bonus/bonus_state.h"
#include "aids/bonus/hom_ce_lists.h"
#include "aids/bonus/hom_ce_states.h"
#include "app/flow/game_flow_manager.h"
#include "core/log.h"
#include "tests/aids/bonus/bonus_screens_fixture.h"
#include "tests/support/fake_game_flow.h"
#include "tests/support/fake_game_state.h"
#include "tests/support/fake_transitions.h"
#include "tests/support/log_capture.h"

namespace {

using bonustest::BonusScreensTest;

// The framework's menu with a guide that counts its openings.
class CountingGuideBonusUI : public hom::HOMCEBonusUI {
 public:
  // The base class is not called, so the count rises without a guide having to exist.
  void OpenGuide() override { ++guidesOpened; }
  int guidesOpened = 0;
};

// A Ctrl key held down for as long as it lives.
class ScopedCtrlKey {
 public:
  // Pressing adds the left Ctrl bit; releasing clears both Ctrl bits, so a key really held on the
  // test machine cannot change a case. The other modifiers stay as they were.
  explicit ScopedCtrlKey(bool down) : before_(SDL_GetModState()) {
    SDL_SetModState(down ? static_cast<SDL_Keymod>(before_ | KMOD_LCTRL) : static_cast<SDL_Keymod>(before_ & ~KMOD_CTRL));
  }
  // Puts back the whole saved state, including a Ctrl that was down before.
  ~ScopedCtrlKey() { SDL_SetModState(before_); }

 private:
  SDL_Keymod before_;
};

// Drives the whole menu: registering menu_ makes its screens, and the tests reach them through the
// popup container by name.
class BonusMenuTest : public BonusScreensTest {
 protected:
  BonusMenuTest() {
    flow_.SetTransitions(std::make_unique<FakeTransitions>(&trace_));
    flow_.AddState("mainmenu", std::make_unique<FakeGameState>(&trace_));
    flow_.JumpToState("mainmenu");
    // Choosing an entry needs these states to exist, otherwise no replay starts. They are added
    // once the flow stands on the main menu.
    hom::RegisterReplayStates(nullptr);
  }
  // The flow's states and transitions go while the trace they write lives.
  ~BonusMenuTest() override { app::ResetRunState(); }

  void RegisterMenu() { Popups().Register(&menu_); }
  // The cast holds because the screen registered under this name is the cutscene list. Call it
  // after RegisterMenu, which puts the list in the container.
  hom::HOMCEReplayListUI* CutsceneList() const {
    return static_cast<hom::HOMCEReplayListUI*>(Popups().Find(hom::HOMCECutsceneListUI::kName));
  }
  int ListedCutscenes() const { return CutsceneList()->GetList()->GetItemCount(); }
  // front() needs at least one visible cell, so open a list with entries and settle first.
  int FirstCutsceneShown() const { return CutsceneList()->GetList()->GetVisibleIndices(true).front(); }

  FlowTrace trace_;
  gameflow::GameFlowManager& flow_ = gameflow::GameFlowManager::Instance();
  // Declared before options_, which is built from it; members are initialised in declaration
  // order.
  StateJournal journal_;
  GameStateOptions options_{journal_};
  LogCapture log_;
  CountingGuideBonusUI menu_;
};

TEST_F(BonusMenuTest, BindingMakesEveryScreenInOrderAndEachButtonOpensItsOwn) {
  RegisterMenu();
  std::vector<std::string> names;
  for (const auto& screen : menu_.GetSubScreens()) names.push_back(screen->GetName());
  EXPECT_EQ(names, (std::vector<std::string>{"wallpaper_ce", "wallpaper_popup", "concept_art_ce", "concept_art_popup_ce",
                                             "soundtrack_ce", "minigame_list", "cutscene_list"}));
  // Compares addresses: the container must hold the very objects the menu owns, not others of the
  // same name.
  for (const auto& screen : menu_.GetSubScreens()) EXPECT_EQ(Popups().Find(screen->GetName()), screen.get());
  const hom::HOMCEBonusUI::BonusSections& sections = hom::GetBonusSections();
  EXPECT_TRUE(sections.guide && sections.wallpapers && sections.conceptArt && sections.soundtrack &&
              sections.cutscenes && sections.minigames);
  ASSERT_NE(menu_.GetPopup(), nullptr);
  EXPECT_TRUE(menu_.GetPopup()->ShowsDuringSwitch());

  Open("bonus_ce");
  ASSERT_TRUE(IsShown("bonus_ce"));
  EXPECT_FALSE(menu_.IsModal());
  const std::vector<std::pair<std::string, std::string>> buttons = {
      {"wallpaper_btn", "wallpaper_ce"}, {"conceptart_btn", "concept_art_ce"}, {"soundtrack_btn", "soundtrack_ce"},
      {"cutscene_btn", "cutscene_list"}, {"minigame_btn", "minigame_list"}};
  for (const auto& [button, screen] : buttons) {
    SCOPED_TRACE(button);
    // Checked before each press, so the screen seen afterwards was opened by this button and not
    // by an earlier one.
    EXPECT_FALSE(IsShown(screen));
    EXPECT_TRUE(Release(menu_, button));
    Settle();
    EXPECT_TRUE(IsShown(screen));
  }
  // None of the five presses above may reach the guide. Its own press counts at once, without
  // settling, because it is a direct call.
  EXPECT_EQ(menu_.guidesOpened, 0);
  Release(menu_, "guide_btn");
  EXPECT_EQ(menu_.guidesOpened, 1);
  EXPECT_FALSE(log_.Contains(MSG_FATAL, "Cannot find"));
}

TEST_F(BonusMenuTest, AScreenWhosePanelIsMissingLeavesItsButtonSilentAndTheOthersWorking) {
  // Removed before registering, since that is when the panel is loaded.
  std::remove(dir_.File("ui/soundtrack_ce.ui").c_str());
  RegisterMenu();
  EXPECT_TRUE(log_.Contains(MSG_ERROR, "Popup soundtrack_ce does not have a valid panel"));
  // The section flag stays false although the screen itself is registered, so the flag tells
  // whether the panel loaded.
  EXPECT_FALSE(hom::GetBonusSections().soundtrack);
  ASSERT_NE(Popups().Find("soundtrack_ce"), nullptr) << "still registered";
  Open("bonus_ce");
  Release(menu_, "soundtrack_btn");
  Settle();
  EXPECT_FALSE(IsShown("soundtrack_ce"));
  Release(menu_, "wallpaper_btn");
  Settle();
  EXPECT_TRUE(IsShown("wallpaper_ce"));
}

TEST_F(BonusMenuTest, OnlyADeveloperHoldingCtrlGetsEveryCutscene) {
  RegisterMenu();
  struct Case {
    bool developer;
    bool ctrl;
    int listed;
  };
  // The four combinations of developer mode and Ctrl. No cutscene is unlocked in this fixture, so
  // a list without the cheat has 0 entries and one with it has the table's 6.
  for (const Case& c : {Case{false, false, 0}, Case{false, true, 0}, Case{true, false, 0}, Case{true, true, 6}}) {
    SCOPED_TRACE(testing::Message() << "developer " << c.developer << ", ctrl " << c.ctrl);
    options_.developerMode = c.developer;
    Open("bonus_ce");
    {
      // The key is down during the press alone and up again before Settle, so the menu must read
      // it at the click and pass the cheat on.
      ScopedCtrlKey ctrl(c.ctrl);
      Release(menu_, "cutscene_btn");
    }
    Settle();
    ASSERT_TRUE(IsShown("cutscene_list"));
    EXPECT_EQ(ListedCutscenes(), c.listed);
    EXPECT_EQ(CutsceneList()->IsCheat(), c.listed > 0);
    CloseAll();
    Settle();
  }
}

TEST_F(BonusMenuTest, TheWayBackFromACutsceneReplayReopensItsListWhereItWas) {
  options_.developerMode = true;
  RegisterMenu();
  Open("bonus_ce");
  {
    ScopedCtrlKey ctrl(true);
    Release(menu_, "cutscene_btn");
  }
  Settle();
  // Six entries in a list three cells wide: scrolled by 3, it shows items 3 to 5.
  CutsceneList()->GetList()->QueueScrollColumns(3, true);
  Settle();
  ASSERT_EQ(FirstCutsceneShown(), 3);
  ui::UIScrollList* list = CutsceneList()->GetList();
  // Item 4 is chosen while item 3 is the first shown, so the later check can tell a restored
  // scroll position from a jump to the chosen item.
  hom::HOMCEReplayListUI::OnChosen(list, list->GetItemCellWidget(4), list->GetItemData(4), CutsceneList());
  ASSERT_TRUE(hom::HOMCECutsceneListUI::IsReturning()) << "the replay started";
  Settle();
  EXPECT_FALSE(IsShown("bonus_ce"));

  // The replay state reopens the menu once the cutscene is over.
  hom::ReopenBonusMenu();
  Settle();
  EXPECT_TRUE(IsShown("bonus_ce"));
  EXPECT_TRUE(IsShown("cutscene_list"));
  // Ctrl is no longer held, yet position 3 is reached again, which requires the list to have kept
  // its cheat entries.
  EXPECT_EQ(FirstCutsceneShown(), 3);
  EXPECT_FALSE(hom::IsBonusMenuReturning());
  EXPECT_FALSE(menu_.IsModal());
}

TEST_F(BonusMenuTest, OnTheWayBackTheListThatLaunchedTheReplayOpensTheCutsceneListFirst) {
  RegisterMenu();
  struct Case {
    bool returning;
    bool cutscenes;
    bool minigames;
    const char* opened;
  };
  // Without the menu's own flag the list flags are ignored; with it, no list flag opens nothing,
  // one opens its list, and both open the cutscene list alone.
  for (const Case& c : {Case{false, true, true, nullptr}, Case{true, false, false, nullptr},
                        Case{true, true, false, "cutscene_list"}, Case{true, false, true, "minigame_list"},
                        Case{true, true, true, "cutscene_list"}}) {
    SCOPED_TRACE(testing::Message() << c.returning << c.cutscenes << c.minigames);
    // Both list flags are set afresh in each case, so a flag left standing by the previous one has
    // no effect.
    hom::SetListReturning(hom::BonusList::kCutscenes, c.cutscenes);
    hom::SetListReturning(hom::BonusList::kMinigames, c.minigames);
    hom::SetBonusMenuReturning(c.returning);
    // Modal and immediate closing follow the flag, so they are read before Open clears it.
    EXPECT_EQ(menu_.IsModal(), c.returning);
    EXPECT_EQ(menu_.ClosesImmediately(), c.returning);
    Open("bonus_ce");
    EXPECT_TRUE(IsShown("bonus_ce"));
    for (const char* list : {"cutscene_list", "minigame_list"}) {
      // A null name expects both lists closed; the check for null comes first so that no string is
      // built from it.
      EXPECT_EQ(IsShown(list), c.opened && std::string(c.opened) == list) << list;
    }
    EXPECT_FALSE(hom::IsBonusMenuReturning()) << "cleared in every case";
    CloseAll();
    Settle();
  }
}

TEST_F(BonusMenuTest, ASectionThatNeverLoadedKeepsItsListClosedOnTheWayBack) {
  // With both flags set the cutscene list would win, as the case table above shows. Without its
  // panel the turn passes to the mini-game list.
  std::remove(dir_.File("ui/cutscene_list.ui").c_str());
  RegisterMenu();
  hom::SetListReturning(hom::BonusList::kCutscenes, true);
  hom::SetListReturning(hom::BonusList::kMinigames, true);
  hom::ReopenBonusMenu();
  Settle();
  EXPECT_TRUE(IsShown("minigame_list"));
  EXPECT_FALSE(log_.Contains(MSG_FATAL, "Cannot find"));
}

}  // namespace
