// The collectibles and difficulty popups over panels the tests write: the count of fifty, the
// popup refused without achievements, the difficulty and achievements choice, cancel, the hover
// texts and a panel without its check box.
#include "game/mf2_collectibles_ui.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/screens/achievements.h"
#include "core/log.h"
#include "game/mf2_profile.h"
#include "hom/popups/hom_popup_container.h"
#include "tests/game/game_popup_fixture.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_check_box.h"
#include "ui/widgets/ui_progress.h"

namespace {

// The popup finds its widgets by these names. The Type of 'progress' matters too, as the test
// casts that widget to ui::UIProgress and fails on a null result.
constexpr const char* kCollectiblesPanel = R"(Panel = { Name = 'collectibles', Pos = { 0.3, 0.3 }, Size = { 0.4, 0.4 },
  Children = {
    { Name = 'progress', Type = 'progress', Pos = { 0.05, 0.1 }, Size = { 0.3, 0.05 } },
    { Name = 'progress_txt', Pos = { 0.05, 0.2 }, Size = { 0.3, 0.05 }, Localize = false },
    { Name = 'close_btn', Pos = { 0.1, 0.3 }, Size = { 0.1, 0.05 } },
  } })";

// The three buttons in a column, the description, and the check box unless left out.
std::string DifficultyPanel(bool withBox) {
  // The Children list is left open here, so that the check box can be added as one more child
  // before the closing braces are put on.
  std::string panel = R"(Panel = { Name = 'difficulty', Pos = { 0.2, 0.1 }, Size = { 0.6, 0.8 },
  Children = {
    { Name = 'DIFF_EASY', Pos = { 0.1, 0.1 }, Size = { 0.2, 0.1 } },
    { Name = 'DIFF_NORMAL', Pos = { 0.1, 0.25 }, Size = { 0.2, 0.1 } },
    { Name = 'DIFF_HARD', Pos = { 0.1, 0.4 }, Size = { 0.2, 0.1 } },
    { Name = 'desc_txt', Pos = { 0.35, 0.1 }, Size = { 0.2, 0.3 }, Localize = false },
    { Name = 'diff_cancel', Pos = { 0.1, 0.6 }, Size = { 0.2, 0.1 } },
)";
  // Type 'checkbox' is what lets Box() cast the widget. Without this line the panel still parses,
  // but the popup has no box to read.
  if (withBox) panel += "    { Name = 'enable_achievements', Type = 'checkbox', Pos = { 0.35, 0.6 }, Size = { 0.05, 0.05 } },\n";
  return panel + "  } }";
}

class MF2CollectiblesUITest : public GamePopupTest {
 protected:
  void SetUp() override {
    GamePopupTest::SetUp();
    // A skip in the base SetUp returns from that function alone, so it has to be asked about here
    // before the set-up goes on.
    if (IsSkipped()) return;
    Write("ui/collectibles.ui", kCollectiblesPanel);
    AddPlayer("Ada");
  }
  // The app takes ownership and the reference stays with the test for setting counters. This is
  // not part of SetUp, because one test needs an app that has no achievements.
  Achievements& WithAchievements() {
    app_.AdoptAchievements(std::make_unique<Achievements>());
    return *app_.GetAchievements();
  }
  MF2CollectiblesUI popup_;
};

TEST_F(MF2CollectiblesUITest, ShowsTheCountOfFiftyInTheBarAndTheText) {
  Achievements& achievements = WithAchievements();
  hom::HOMPopupContainer::Instance().Register(&popup_);
  // The bar is the count divided by fifty: 13 / 50 = 0.26. The empty row comes after the full one,
  // so a bar or text left over from the opening before would show up.
  const struct {
    int found;
    float bar;
    const char* text;
  } rows[] = {{13, 0.26f, "13/50"}, {50, 1.0f, "50/50"}, {0, 0.0f, "0/50"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    // The counter changes while the popup is closed, so the new count can only appear if opening
    // reads it.
    achievements.SetCounter(MF2CollectiblesUI::kCounter, row.found);
    hom::HOMPopupContainer::Instance().OpenPopup(MF2CollectiblesUI::kName, "", nullptr);
    Settle();
    ASSERT_TRUE(Shown(MF2CollectiblesUI::kName));
    const auto* bar = dynamic_cast<ui::UIProgress*>(Find(MF2CollectiblesUI::kName, "progress"));
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->GetProgress(false), row.bar);
    EXPECT_EQ(Find(MF2CollectiblesUI::kName, "progress_txt")->GetText(), row.text);
    Release(Find(MF2CollectiblesUI::kName, "close_btn"));
    Settle();
    EXPECT_FALSE(Shown(MF2CollectiblesUI::kName));
  }
}

TEST_F(MF2CollectiblesUITest, WithoutAchievementsItIsToldAndStaysClosed) {
  hom::HOMPopupContainer::Instance().Register(&popup_);
  // Clearing the log first makes the single error counted below belong to this opening.
  log_.Clear();
  hom::HOMPopupContainer::Instance().OpenPopup(MF2CollectiblesUI::kName, "", nullptr);
  Settle();
  EXPECT_FALSE(Shown(MF2CollectiblesUI::kName));
  EXPECT_FALSE(popup_.IsOpen());
  EXPECT_EQ(log_.Count(MSG_ERROR, "No achievements system!! Can't open collectibles popup!!"), 1);
}

class MF2DifficultyUITest : public GamePopupTest {
 protected:
  void SetUp() override {
    GamePopupTest::SetUp();
    if (IsSkipped()) return;
    AddPlayer("Ada");
    app_.AdoptAchievements(std::make_unique<Achievements>());
  }
  // The panel is written before the popup opens. The assertion at the end returns from this helper
  // only, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
  void Open(bool withBox) {
    Write("ui/difficulty.ui", DifficultyPanel(withBox));
    hom::HOMPopupContainer::Instance().Register(&popup_);
    hom::HOMPopupContainer::Instance().OpenPopup(MF2DifficultyUI::kName, "", nullptr);
    Settle();
    ASSERT_TRUE(Shown(MF2DifficultyUI::kName));
  }
  // Null both when the panel has no such widget and when the widget is not a check box.
  static ui::UICheckBox* Box() {
    return dynamic_cast<ui::UICheckBox*>(Find(MF2DifficultyUI::kName, MF2DifficultyUI::kAchievementsBox));
  }
  MF2DifficultyUI popup_;
};

TEST_F(MF2DifficultyUITest, AChoiceStoresTheDifficultyAndWhetherThePlayerPlaysWithAchievements) {
  // The stored flag is the reverse of the tick: DIFF_HARD with the box unticked stores difficulty
  // 2 and achievementsOff 1, and the achievements are suspended.
  const struct {
    const char* button;
    bool ticked;
    int difficulty;
    int achievementsOff;
  } rows[] = {{"DIFF_EASY", true, 0, 0}, {"DIFF_NORMAL", true, 1, 0}, {"DIFF_HARD", false, 2, 1}};
  ASSERT_NO_FATAL_FAILURE(Open(true));
  for (const auto& row : rows) {
    SCOPED_TRACE(row.button);
    // Set back for each row, so that the 1 expected at the end comes from this row's choice and
    // does not add up over the rows.
    SetProfileValue(profile::kMainPlays, 0);
    // In the first row the popup is still open from Open(true); in the later rows the choice
    // before has closed it.
    hom::HOMPopupContainer::Instance().OpenPopup(MF2DifficultyUI::kName, "", nullptr);
    Settle();
    ASSERT_TRUE(Shown(MF2DifficultyUI::kName));
    ASSERT_NE(Box(), nullptr);
    EXPECT_TRUE(Box()->IsChecked()) << "ticked on each opening";
    Box()->SetChecked(row.ticked);
    Release(Find(MF2DifficultyUI::kName, row.button));
    Settle();
    EXPECT_FALSE(Shown(MF2DifficultyUI::kName));
    EXPECT_EQ(GetProfileValue(profile::kDifficulty), row.difficulty);
    EXPECT_EQ(GetProfileValue(profile::kAchievementsOff), row.achievementsOff);
    EXPECT_EQ(app_.GetAchievements()->IsSuspended(), row.achievementsOff == 1);
    EXPECT_EQ(GetProfileValue(profile::kMainPlays), 1) << "the new game starts at once without a menu";
  }
}

TEST_F(MF2DifficultyUITest, CancelStartsNothing) {
  ASSERT_NO_FATAL_FAILURE(Open(true));
  // A value other than zero, so that a cancel which stored DIFF_EASY's 0 or cleared the setting
  // would be noticed.
  SetProfileValue(profile::kDifficulty, 1);
  Release(Find(MF2DifficultyUI::kName, MF2DifficultyUI::kCancelButton));
  Settle();
  EXPECT_FALSE(Shown(MF2DifficultyUI::kName));
  EXPECT_EQ(GetProfileValue(profile::kDifficulty), 1);
  EXPECT_EQ(GetProfileValue(profile::kMainPlays), 0);
  EXPECT_EQ(GetProfileValue(profile::kMainCountedThisRun), 0);
}

TEST_F(MF2DifficultyUITest, TheDescriptionFollowsTheButtonUnderTheMouse) {
  ASSERT_NO_FATAL_FAILURE(Open(true));
  const ui::UIWidget* text = Find(MF2DifficultyUI::kName, MF2DifficultyUI::kDescriptionText);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetSourceText(), "") << "cleared on opening";
  // The last row points at no button and follows DIFF_HARD, so the description has to be emptied
  // again and not just replaced.
  const struct {
    const char* button;
    const char* description;
  } rows[] = {{"DIFF_EASY", "DIFF_EASY_DESC"}, {"DIFF_NORMAL", "DIFF_NORMAL_DESC"},
              {"DIFF_HARD", "DIFF_HARD_DESC"}, {nullptr, ""}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.description);
    ASSERT_NO_FATAL_FAILURE(PointAt(row.button ? Find(MF2DifficultyUI::kName, row.button) : nullptr));
    // The popup is updated by hand after the mouse has moved, and the text is looked at only then.
    popup_.Update(0.1f);
    EXPECT_EQ(text->GetSourceText(), row.description);
  }
}

TEST_F(MF2DifficultyUITest, APanelWithoutTheCheckBoxPlaysWithAchievements) {
  ASSERT_NO_FATAL_FAILURE(Open(false));
  // Starting from 1 proves that the choice writes the 0: a missing box counts as ticked, and the
  // older setting is not kept.
  SetProfileValue(profile::kAchievementsOff, 1);
  Release(Find(MF2DifficultyUI::kName, "DIFF_HARD"));
  Settle();
  EXPECT_EQ(GetProfileValue(profile::kDifficulty), 2);
  EXPECT_EQ(GetProfileValue(profile::kAchievementsOff), 0);
  EXPECT_FALSE(app_.GetAchievements()->IsSuspended());
}

}  // namespace
