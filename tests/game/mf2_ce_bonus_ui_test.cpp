// The game's bonus menu: its guide button opens the game's strategy guide on the page that fits,
// and its cutscene list is the game's.
#include "game/mf2_ce_bonus_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aids/aids_startup.h"
#include "aids/bonus/bonus_state.h"
#include "aids/run_state.h"
#include "game/mf2_strategy_guide.h"
#include "hom/popups/hom_popup_container.h"
#include "hom/popups/hom_popup_manager.h"
#include "tests/game/game_tables_fixture.h"
#include "tests/support/recording_popups.h"
#include "tests/support/recording_rooms.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

using Lines = std::vector<std::string>;

// The children text is pasted in right after exit_btn, so it must be empty or a list of table
// entries that ends in its own comma; Lua accepts that trailing comma.
std::string BonusPanel(const std::string& name, const std::string& children) {
  return "Panel = { Name = '" + name + "', Size = { 1, 1 }, Children = { { Name = 'exit_btn', Size = { 0.05, 0.05 } }, " +
         children + " } }";
}

class MF2CEBonusUITest : public GameTablesTest {
 protected:
  void SetUp() override {
    GameTablesTest::SetUp();
    // A skip in the base SetUp returns only from that function, so this one has to check for it
    // and stop too.
    if (IsSkipped()) return;
    ui::UIManager::Instance().Reset();
    Write("ui/bonus_ce.ui", BonusPanel("bonus_ce", "{ Name = 'guide_btn', Size = { 0.05, 0.05 } },"));
    Write("ui/guide_toc.ui", BonusPanel("guide_toc", ""));
    Write("ui/cutscene_list.ui", BonusPanel("cutscene_list", "{ Name = 'cancel_btn', Size = { 0.05, 0.05 } },"));
    Write("infos/guide_chapters.lua", "GuideChapters = { { Name = 'Manor' } }");
    Write("infos/guide_entries.lua", "GuideEntries = { }");
    aids::StartUp();
    MF2StrategyGuide::Instance().Init();
  }

  void TearDown() override {
    // GoogleTest runs TearDown even after a skipped SetUp, so these calls must also work when
    // nothing was started.
    hom::HOMPopupContainer::ResetInstance();
    MF2StrategyGuide::Instance().Shutdown();
    aids::ResetAidsState();
    MF2StrategyGuide::ResetInstance();
    hom::HOMPopupManager::Instance().Reset();
    ui::UIManager::Instance().Reset();
  }

  // As members, both exist before SetUp begins and last until TearDown has finished.
  RoomMakingOptions options_;
  RecordingPopups popups_;
};

TEST_F(MF2CEBonusUITest, TheGuideButtonOpensTheGamesGuideAndTheCutsceneListIsTheGames) {
  MF2CEBonusUI menu;
  hom::HOMPopupContainer::Instance().Register(&menu);
  // The test registers just the menu, so finding the list by name shows that the menu brings its
  // sub-screens along.
  hom::HOMUIPopup* list = hom::HOMPopupContainer::Instance().Find("cutscene_list");
  ASSERT_NE(list, nullptr);
  EXPECT_NE(dynamic_cast<MF2CECutsceneListUI*>(list), nullptr);
  EXPECT_EQ(list, menu.GetSubScreens().back().get()) << "made last and kept by the menu";
  EXPECT_TRUE(hom::GetBonusSections().guide);
  // Empties the record, so the comparison below sees just what the click causes.
  popups_.Take();
  menu.GetPanel()->FindWidget("guide_btn")->FireEvent(ui::UIWidget::kEventLmbRelease);
  // The whole list is compared: a second popup would fail this as surely as a missing one.
  EXPECT_EQ(popups_.Take(), (Lines{"show guide_toc"}));
  EXPECT_TRUE(MF2StrategyGuide::Instance().HasOpenPage());
}

}  // namespace
