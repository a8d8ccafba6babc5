// Labels a player reads on buttons, measured as their fonts lay them out in the running program:
// the journal's two tab buttons and the guide's chapter buttons each hold their label on one line
// inside the button, with no word broken over two lines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/string_utils.h"
#include "game/mf2_app.h"
#include "game/mf2_game_ui.h"
#include "hom/journal/hom_journal_ui.h"
#include "tests/game/chapter_player.h"
#include "tests/game/puzzle_player.h"
#include "tests/game/room_player.h"
#include "tests/game/text_layout.h"
#include "tests/game/window_size_fixture.h"
#include "tests/support/game_player.h"
#include "ui/ui_widget.h"

namespace {

// The label's text is shown whole on one line of its box.
void ExpectOneLine(const ui::UIWidget* label) {
  ASSERT_NE(label, nullptr);
  const std::vector<std::wstring> lines = LaidOutLines(*label);
  std::string shown;
  for (const std::wstring& line : lines) shown += " | " + WideToUtf8(line);
  EXPECT_EQ(lines.size(), 1u) << label->GetName() << " is laid out as:" << shown;
}

bool JournalStill() {
  hom::HOMJournalUI* journal = hom::HOMJournalUI::Instance();
  return journal && journal->IsPanelVisible() && journal->GetRoot() && !journal->GetRoot()->IsAnimating();
}

class MF2LabelFitTest : public SampleGameAtSizeFixture {};

TEST_P(MF2LabelFitTest, TheJournalsTabsAndTheGuidesChaptersHoldTheirLabelsOnOneLine) {
  std::unique_ptr<MF2App> app = StartPlayingAtSize(Player::kNew, "hall");
  ASSERT_NE(app, nullptr);
  ASSERT_NO_FATAL_FAILURE(ClickBar(*app, MF2GameUI::kJournalButton));
  ASSERT_TRUE(TickUntilPuzzle(*app, JournalStill)) << "the journal opens";
  ui::UIWidget* root = hom::HOMJournalUI::Instance()->GetRoot();
  ui::UIWidget* characters = root->FindWidget("characters_thumbnail");
  ASSERT_NE(characters, nullptr);
  ASSERT_TRUE(characters->IsVisible());
  ExpectOneLine(characters);
  Click(*app, characters);
  ASSERT_TRUE(TickUntilPuzzle(*app, [root] { return root->FindWidget("show_journal")->IsVisible(); }));
  ExpectOneLine(root->FindWidget("show_journal"));
  Click(*app, root->FindWidget("close_btn"));
  ASSERT_TRUE(TickUntilPuzzle(*app, [] { return !hom::HOMJournalUI::Instance()->IsPanelVisible(); }));

  // The guide opens on the hall's page; its Contents lists the chapters.
  const MF2GameUI& hud = MF2GameUI::Instance();
  ASSERT_TRUE(TickUntilPuzzle(*app, [&hud] {
    return !hud.IsAnyPanelMoving() && hud.GetPanelState(MF2GameUI::kGuidePanel) == MF2GameUI::kShown;
  }));
  Click(*app, BarWidget(MF2GameUI::kGuideButton));
  ASSERT_TRUE(WaitForStillPopup(*app, "guide_page"));
  Click(*app, PopupWidget("guide_page", "exit_btn"));
  ASSERT_TRUE(WaitForStillPopup(*app, "guide_toc"));
  for (int chapter = 1; chapter <= 3; ++chapter) {
    ExpectOneLine(PopupWidget("guide_toc", ("chapter_" + std::to_string(chapter) + "_text").c_str()));
  }
  ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
}

RVL_AT_EACH_WINDOW_SIZE(MF2LabelFitTest);

}  // namespace
