// The bonus menu's replay lists: which entries they list and in what order, what an entry shows,
// the replay a choice starts and the scroll position the list comes back at.
#include "aids/bonus/hom_ce_lists.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "aids/bonus/bonus_data.h"
#include "aids/bonus/bonus_state.h"
#include "aids/bonus/hom_ce_states.h"
#include "aids/run_state.h"
#include "app/flow/game_flow_manager.h"
#include "app/screens/ui_popup.h"
#include "app/shell/run_state.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/popups/hom_popup_container.h"
#include "hom/popups/hom_popup_manager.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_game_flow.h"
#include "tests/support/fake_game_state.h"
#include "tests/support/keyword_store.h"
#include "tests/support/widget_fixture.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_scroll_list.h"

namespace {

using hom::HOMCECutsceneListUI;
using hom::HOMCEMinigameListUI;
using hom::HOMCEReplayListUI;

// A list three cells wide that scrolls across, its cells showing an icon and a title, and the
// line shown while it is empty.
std::string ReplayListPanel(const std::string& name, bool withList) {
  // Leaving the list out still gives a valid panel: the entry before it ends in a comma, which Lua
  // allows at the end of a table.
  const std::string list =
      "{ Type = 'scrolllist', Name = 'scrolllist', Pos = { 0.1, 0.1 }, Size = { 0.3, 0.1 }, CanScrollHorz = true, "
      "CanSort = true, SmoothScroll = false, Sample = 'cell', Children = { { Name = 'cell', Size = { 0.1, 0.1 }, "
      "Children = { { Name = 'video_icon', Size = { 0.05, 0.05 } }, "
      "{ Name = 'video_title', Size = { 0.1, 0.02 } } } } } },";
  return "Panel = { Name = '" + name +
         "', Size = { 1, 1 }, Children = { { Name = 'cancel_btn', Size = { 0.05, 0.05 } }, "
         "{ Name = 'empty_txt', Size = { 0.3, 0.05 } }, " +
         (withList ? list : std::string()) + " } }";
}

// Eight cutscenes, named so that the name index's order is not the file's.
constexpr const char* kCutscenes = R"(CutsceneList = {
  { Name = 'zeta[video]', Title = 'Zeta', Image = 'zeta.png', ImageOn = 'zeta_on.png' },
  { Name = 'alpha', Title = 'Alpha', Image = 'alpha.png' },
  { Name = 'mu', Title = 'Mu' }, { Name = 'beta', Title = 'Beta' }, { Name = 'omega', Title = 'Omega' },
  { Name = 'kappa', Title = 'Kappa' }, { Name = 'delta', Title = 'Delta' }, { Name = 'iota', Title = 'Iota' },
})";

// Tests each list on its own, without the bonus menu: a test makes a list, and Open registers it
// and shows it.
class ReplayListTest : public WidgetTest {
 protected:
  ReplayListTest() {
    app::ResetRunState();
    hom::HOMPopupManager::ResetInstance();
    // The alpha entry has a plain picture and no ImageOn, while zeta has both; the icon test
    // relies on that difference.
    for (const char* image : {"zeta.png", "zeta_on.png", "alpha.png"}) graphics_.AddImage(image, 4, 4);
    dir_.Write("ui/cutscene_list.ui", ReplayListPanel("cutscene_list", true));
    dir_.Write("ui/minigame_list.ui", ReplayListPanel("minigame_list", true));
    dir_.Write("infos/cutscene_list.lua", kCutscenes);
    // Four entries for the three mini-games written below: "missing" has no record there, so it
    // can test an entry whose game is unknown.
    dir_.Write("infos/minigame_replay.lua", R"(MinigameReplay = {
      { Name = 'free', Title = 'Free' }, { Name = 'solved', Title = 'Solved' },
      { Name = 'unsolved', Title = 'Unsolved' }, { Name = 'missing', Title = 'Missing' } })");
    // The three ways a game can stand: without a keyword, with one that is set, and with one that
    // is not.
    games_ = WriteAndReadTable<hom::MinigameData>(dir_, R"({
      { Name = 'free', Type = 'probe' },
      { Name = 'solved', Type = 'probe', CompletedKeyword = 'solved_it' },
      { Name = 'unsolved', Type = 'probe', CompletedKeyword = 'unsolved_it' } })");
    // The holder is given a plain pointer, so games_ must stay alive until the destructor passes
    // null.
    hom::HOMMinigameHolder::UseMinigameTable(games_.get());
    // "zeta_unlocked" opens the entry named "zeta[video]", so the part in brackets does not belong
    // to the keyword.
    store_.Set("solved_it, alpha_unlocked, zeta_unlocked");
    flow_.SetTransitions(std::make_unique<FakeTransitions>(&trace_));
    flow_.AddState("mainmenu", std::make_unique<FakeGameState>(&trace_));
    flow_.JumpToState("mainmenu");
    hom::RegisterReplayStates(nullptr);
    // The jump to the main menu is not to show up in the trace, so a test sees just what its own
    // choice caused.
    trace_.clear();
  }
  ~ReplayListTest() override {
    hom::HOMPopupContainer::ResetInstance();
    hom::HOMPopupManager::ResetInstance();
    app::ResetRunState();
    aids::ResetAidsState();
    // Done in the destructor's body, before the member games_ is destroyed, so the holder is not
    // left with a dangling pointer.
    hom::HOMMinigameHolder::UseMinigameTable(nullptr);
    HOMGameState::ResetGlobals();
  }

  // Registers the list (which loads its panel) and opens it with the text; the list laid out.
  void Open(HOMCEReplayListUI& list, const std::string& text) {
    // A list is registered once, at its first Open. Later calls show the same object again, which
    // lets a test follow what it remembers between openings; changes to its panel file must come
    // before the first call.
    if (!list.GetPopup()) hom::HOMPopupContainer::Instance().Register(&list);
    hom::HOMPopupContainer::Instance().OpenPopup(list.GetName(), text, nullptr);
    Settle(list);
  }
  static void Settle(HOMCEReplayListUI& list) {
    // Popups and list take turns, as the list can be laid out after its popup is shown. The list
    // is null before loading and when the panel has none.
    for (int i = 0; i < 3; ++i) {
      gameflow::UIPopupManager::Instance().Update(0.0f);
      if (list.GetList()) list.GetList()->Update(0.0f);
    }
  }
  static void CloseAll() { hom::HOMPopupManager::Instance().CloseAll(hom::CloseMode::kImmediate); }
  // The titles the list shows, in its order.
  static std::vector<std::string> Titles(const HOMCEReplayListUI& list) {
    std::vector<std::string> titles;
    ui::UIScrollList* scroll = list.GetList();
    // A missing list gives no titles instead of a crash. The cast fits because the items carry
    // replay entries as their data.
    for (int i = 0; scroll && i < scroll->GetItemCount(); ++i) {
      titles.push_back(static_cast<const BonusReplayEntry*>(scroll->GetItemData(i))->Title);
    }
    return titles;
  }
  // False also when the panel or its line is missing, so a false result alone does not prove that
  // the line exists.
  static bool EmptyLineShown(const HOMCEReplayListUI& list) {
    const ui::UIWidget* line = list.GetPanel() ? list.GetPanel()->FindWidget("empty_txt") : nullptr;
    return line && line->IsVisible();
  }
  // Needs a list that is laid out with at least one entry, because front() on an empty result is
  // undefined.
  static int FirstShown(const HOMCEReplayListUI& list) { return list.GetList()->GetVisibleIndices(true).front(); }
  // Chooses the item at the index, as a click on its cell does.
  static void Choose(HOMCEReplayListUI& list, int index) {
    // The list screen goes in as the last argument, through which the static handler finds its
    // object.
    ui::UIScrollList* scroll = list.GetList();
    HOMCEReplayListUI::OnChosen(scroll, scroll->GetItemCellWidget(index), scroll->GetItemData(index), &list);
  }

  ScopedKeywordStore store_;
  std::unique_ptr<hom::MinigameData> games_;
  FlowTrace trace_;
  gameflow::GameFlowManager& flow_ = gameflow::GameFlowManager::Instance();
};

TEST_F(ReplayListTest, TheCutsceneListShowsTheUnlockedEntriesInFileOrderAndAllWithTheCheat) {
  HOMCECutsceneListUI list;
  Open(list, "");
  EXPECT_TRUE(list.IsOpen());
  // Zeta before Alpha is the file's order; sorting by title would swap them, although the panel
  // sets CanSort.
  EXPECT_EQ(Titles(list), (std::vector<std::string>{"Zeta", "Alpha"}));
  EXPECT_TRUE(hom::GetBonusSections().cutscenes);
  EXPECT_FALSE(EmptyLineShown(list));
  CloseAll();
  // Upper case here and lower case further down: the word works in either.
  Open(list, "CHEAT");
  EXPECT_EQ(Titles(list),
            (std::vector<std::string>{"Zeta", "Alpha", "Mu", "Beta", "Omega", "Kappa", "Delta", "Iota"}));
  CloseAll();
  // With no keyword set the list is empty but still opens, so the player sees the line saying so.
  store_.Clear();
  Open(list, "");
  EXPECT_TRUE(list.IsOpen());
  EXPECT_TRUE(Titles(list).empty()) << "nothing unlocked";
  EXPECT_TRUE(EmptyLineShown(list)) << "the panel says the list is empty";
  CloseAll();
  Open(list, "cheat");
  EXPECT_FALSE(EmptyLineShown(list));
}

TEST_F(ReplayListTest, AMiniGameIsListedOnceSolvedOrWithoutKeywordAndNeverWithoutItsRecord) {
  HOMCEMinigameListUI list;
  Open(list, "");
  // Free has no keyword to wait for and the keyword of Solved is in the store; Unsolved waits for
  // one that is not.
  EXPECT_EQ(Titles(list), (std::vector<std::string>{"Free", "Solved"}));
  EXPECT_TRUE(hom::GetBonusSections().minigames);
  CloseAll();
  Open(list, "cheat");
  // The cheat skips the keyword but not the record: Unsolved joins the list, while Missing stays
  // out.
  EXPECT_EQ(Titles(list), (std::vector<std::string>{"Free", "Solved", "Unsolved"}));
  // Taken from the replay table, where the entry does exist, so the refusal comes from the absent
  // game record.
  const BonusReplayEntry* missing = MinigameReplayData::Instance().Find("missing");
  EXPECT_FALSE(list.IsUnlocked(missing));
  EXPECT_FALSE(list.IsUnlocked(nullptr));
}

TEST_F(ReplayListTest, AnEntryShowsItsTitleAndItsImageOnOrElseItsImageInEveryState) {
  HOMCECutsceneListUI list;
  Open(list, "");
  for (int index = 0; index < 2; ++index) {
    ui::UIWidget* cell = list.GetList()->GetItemCellWidget(index);
    ASSERT_NE(cell, nullptr);
    const auto* entry = static_cast<const BonusReplayEntry*>(list.GetList()->GetItemData(index));
    SCOPED_TRACE(entry->Title);
    EXPECT_EQ(cell->FindWidget("video_title")->GetText(), entry->Title);
    ui::UIWidget* icon = cell->FindWidget("video_icon");
    // Asks by state number: state 0 must give the plain picture, states 1 and 2 the lit one.
    const auto image = [icon](int state) {
      return ui::UIWidget::GetImageName(icon->GetImage(icon->GetImageState(state)));
    };
    // Entry 0 is Zeta, with its own ImageOn; entry 1 is Alpha, which falls back to its plain
    // picture in states 1 and 2 as well.
    const std::string on = index == 0 ? "zeta_on.png" : "alpha.png";
    EXPECT_EQ(image(0), entry->Image);
    EXPECT_EQ(image(1), on);
    EXPECT_EQ(image(2), on);
  }
}

TEST_F(ReplayListTest, AListReopenedAfterItsReplayComesBackWhereItWasAndAFreshOneAtTheStart) {
  HOMCECutsceneListUI list;
  Open(list, "cheat");
  // Eight entries, three cells: scrolled by 3, the list shows items 3 to 5.
  list.GetList()->QueueScrollColumns(3, true);
  Settle(list);
  ASSERT_EQ(FirstShown(list), 3);
  // Item 4 is Omega, one cell past the first shown, so the position restored later is the scroll
  // offset and not the chosen item.
  Choose(list, 4);
  EXPECT_TRUE(HOMCECutsceneListUI::IsReturning());
  EXPECT_FALSE(HOMCEMinigameListUI::IsReturning());
  EXPECT_EQ(hom::HOMCECutsceneState::Instance()->GetNextRoom(), "omega");
  // The trace holds a single transition to the cutscene state: the choice asks for the fade and
  // does not jump directly.
  EXPECT_EQ(trace_, (FlowTrace{"transition start fade ce_cutscene "}));
  EXPECT_FALSE(list.IsOpen()) << "the popups closed for the replay";

  // The bonus menu reopens the list on the way back, without the cheat.
  EXPECT_TRUE(list.IsModal());
  // The text is empty, yet all eight entries return, because the returning flag brings back the
  // earlier cheat along with the position. Opening uses the flag up.
  Open(list, "");
  EXPECT_EQ(FirstShown(list), 3);
  EXPECT_EQ(Titles(list).size(), 8u) << "still every entry";
  EXPECT_FALSE(HOMCECutsceneListUI::IsReturning());
  EXPECT_FALSE(list.IsModal());

  CloseAll();
  Open(list, "");
  // The flag is gone by now, so this opening starts at item 0 and lists the two unlocked cutscenes
  // again.
  EXPECT_EQ(FirstShown(list), 0);
  EXPECT_EQ(Titles(list).size(), 2u);
}

TEST_F(ReplayListTest, FromAHiddenObjectStateTheChoiceAsksThatStateToGo) {
  // Declared before the options and the state that write to it, so it outlives the options; the
  // jump at the end leaves the state while it still exists.
  StateJournal journal;
  GameStateOptions options(journal);
  auto* game = static_cast<RecordingGameState*>(flow_.AddState("game", std::make_unique<RecordingGameState>(journal)));
  // Without transitions the jump to "game" takes effect at once.
  flow_.SetTransitions(nullptr);
  flow_.JumpToState("game");
  HOMCEMinigameListUI list;
  Open(list, "");
  // Item 1 is Solved, the second of the two games listed without the cheat.
  Choose(list, 1);
  EXPECT_EQ(game->GetNextState(), hom::HOMCEMinigameState::kName);
  EXPECT_EQ(hom::HOMCEMinigameState::Instance()->GetNextRoom(), "solved");
  EXPECT_EQ(flow_.GetCurrentState(), game) << "the state leaves on its next frame";
  // Left while its journal lives.
  flow_.JumpToState("mainmenu");
}

TEST_F(ReplayListTest, APanelWithoutAListCountsAsLoadedButNeverOpens) {
  // Replaces the fixture's panel before the list is registered, which is when the file is read.
  dir_.Write("ui/minigame_list.ui", ReplayListPanel("minigame_list", false));
  HOMCEMinigameListUI list;
  Open(list, "");
  EXPECT_NE(list.GetPopup(), nullptr);
  EXPECT_TRUE(list.GetPopup()->ShowsDuringSwitch());
  // The section flag tells that the panel loaded, not that it can be used: the list stays closed
  // although the flag is true.
  EXPECT_TRUE(hom::GetBonusSections().minigames);
  EXPECT_FALSE(list.IsOpen());
}

TEST_F(ReplayListTest, ChoosingWithoutAReplayStateDoesNothing) {
  // Drops the states the fixture added. The main menu and the transitions are set up again, but
  // the replay states are left out.
  app::ResetRunState();
  aids::ResetAidsState();
  flow_.SetTransitions(std::make_unique<FakeTransitions>(&trace_));
  flow_.AddState("mainmenu", std::make_unique<FakeGameState>(&trace_));
  flow_.JumpToState("mainmenu");
  // Clears the entries of the new setup, so the empty trace below proves that the choice asked for
  // nothing.
  trace_.clear();
  HOMCECutsceneListUI list;
  Open(list, "");
  Choose(list, 0);
  EXPECT_TRUE(trace_.empty());
  EXPECT_FALSE(HOMCECutsceneListUI::IsReturning());
  // The popups close when a replay starts; here none does, so the list stays on screen and its
  // returning flag stays unset.
  EXPECT_TRUE(list.IsOpen());
}

}  // namespace
