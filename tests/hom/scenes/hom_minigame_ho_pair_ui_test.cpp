// The pair game's UI: pairs counted by their item-list keys, the counter the game layer names,
// and the leave button of a full-screen game.
#include "hom/scenes/hom_minigame_ho_pair_ui.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "tests/support/fake_bounded_room.h"
#include "tests/support/log_capture.h"
#include "tests/support/widget_fixture.h"
#include "ui/ui_widget.h"

namespace {

using hom::HOMHOPairUI;
using hom::HOMMinigameListEntry;

// Stands in for a real game: its three answers come from plain public flags, so a test can change
// the game's state between two clicks without playing a round.
class PairProbeGame : public hom::HOMMinigameBase {
 public:
  using HOMMinigameBase::HOMMinigameBase;
  bool IsFullScreenPlayArea() const override { return fullScreen; }
  bool IsRoundSolved() const override { return solved; }
  bool IsTutorialBlocking() const override { return tutorialBlocks; }

  bool fullScreen = false;
  bool solved = false;
  bool tutorialBlocks = false;
};

// The game layer's part: the counter is the panel's "pair_count".
class ProbePairUI : public HOMHOPairUI {
 public:
  using HOMHOPairUI::HOMHOPairUI;
  // Answers null when there is no panel or the panel has no such widget; the test with the bare
  // panel relies on that.
  ui::UIWidget* GetCounterWidget() override { return GetPanel() ? GetPanel()->FindWidget("pair_count") : nullptr; }
};

// Holds one panel with a counter and a leave button, and an item list of two pairs plus one item
// without a key. Each test calls Start to join them to a fresh UI.
class HOPairUITest : public WidgetTest {
 protected:
  HOPairUITest() {
    record_.Name = "pair_ho";
    game_ = std::make_unique<PairProbeGame>(&room_);
    panel_ = std::make_unique<ui::UIWidget>(nullptr, "pair_panel");
    panel_->Init("pair_panel", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
    for (const char* name : {"pair_count", "ho_leave"}) {
      auto* widget = new ui::UIWidget(nullptr, name);
      widget->Init(name, Vec2(0.8f, 0.8f), Vec2(0.1f, 0.1f));
      panel_->AddChild(widget);
    }
    // "apple" and "APPLE" differ only in case and are expected to form one pair, while the empty
    // key of "loose" must form none.
    for (const auto& [item, key] : std::vector<std::pair<std::string, std::string>>{
             {"a1", "apple"}, {"a2", "APPLE"}, {"b1", "bell"}, {"b2", "bell"}, {"loose", ""}}) {
      hom::ItemListEntry entry;
      entry.Item = item;
      entry.CustomData = key;
      itemList_.Entries.push_back(entry);
    }
  }
  ~HOPairUITest() override {
    // ui_ is null when a test has already reset it. The leave button test releases its UI but
    // keeps it, so Release runs a second time here.
    if (ui_) ui_->Release();
    game_->SetUI(nullptr);
    ui_.reset();
    game_.reset();
    hom::HOMMinigameManager::Instance().Reset();
  }

  // Game and UI are linked in both directions before LoadPanel and Setup run. The returned
  // reference lasts only until ui_ is reset or Start is called again, which replaces the UI.
  HOMHOPairUI& Start(ui::UIWidget* panel) {
    game_->Setup(&record_);
    game_->SetItemList(&itemList_);
    ui_ = std::make_unique<ProbePairUI>(&room_, panel);
    ui_->SetMinigame(game_.get());
    game_->SetUI(ui_.get());
    ui_->LoadPanel();
    ui_->Setup();
    return *ui_;
  }

  // Names need not occur in the item list, so a case can include an entry that has no key at all.
  std::vector<HOMMinigameListEntry> Entries(const std::vector<std::pair<std::string, bool>>& found) {
    std::vector<HOMMinigameListEntry> entries;
    for (const auto& [name, isFound] : found) {
      HOMMinigameListEntry entry;
      entry.name = name;
      entry.found = isFound;
      entries.push_back(entry);
    }
    return entries;
  }

  // Reads the fixture's own panel, so it tells nothing about a UI started on another one.
  std::wstring Counter() { return panel_->FindWidget("pair_count")->GetTextBox().GetText(); }

  LogCapture log_;
  hom::HOMSysOpt options_;
  BoundedRoom room_;
  hom::MinigameInfo record_;
  hom::ItemListInfo itemList_;
  std::unique_ptr<PairProbeGame> game_;
  std::unique_ptr<ui::UIWidget> panel_;
  std::unique_ptr<HOMHOPairUI> ui_;
};

TEST_F(HOPairUITest, APairCountsOnceWhenBothItsItemsAreFound) {
  struct Case {
    std::vector<std::pair<std::string, bool>> found;
    const wchar_t* shown;
  };
  // The total comes from the entries passed in, not from the whole item list: the last case has no
  // bell entry, so it shows "0 / 1" though the list holds two pairs. In the first case apple is
  // complete and bell has one of two, giving "1 / 2".
  const Case cases[] = {
      {{{"a1", true}, {"a2", true}, {"b1", true}, {"b2", false}}, L"1 / 2"},
      {{{"a1", true}, {"a2", true}, {"b1", true}, {"b2", true}}, L"2 / 2"},
      {{{"a1", false}, {"a2", true}, {"b1", false}, {"b2", false}, {"loose", true}}, L"0 / 2"},
      {{{"a1", true}, {"loose", true}, {"unlisted", true}}, L"0 / 1"},
  };
  for (const Case& c : cases) {
    HOMHOPairUI& ui = Start(panel_.get());
    std::vector<HOMMinigameListEntry> entries = Entries(c.found);
    ui.SetEntries(&entries, static_cast<int>(entries.size()), false);
    EXPECT_EQ(Counter(), c.shown);
    // A second fill counts afresh over the same pairs.
    ui.SetEntries(&entries, static_cast<int>(entries.size()), false);
    EXPECT_EQ(Counter(), c.shown);
    ui.Release();
    ui_.reset();
    game_->SetUI(nullptr);
  }
}

TEST_F(HOPairUITest, WithoutAGameNothingIsCountedAndTheFaultIsLogged) {
  HOMHOPairUI& ui = Start(panel_.get());
  ui.SetMinigame(nullptr);
  std::vector<HOMMinigameListEntry> entries = Entries({{"a1", true}, {"a2", true}});
  ui.SetEntries(&entries, 2, false);
  EXPECT_TRUE(log_.Contains(MSG_FATAL, "--- PROGRAMMER ASSERT!!! ---"));
  // The counter stays empty instead of showing "0 / 1".
  EXPECT_EQ(Counter(), L"");
  // Puts the game back so that the Release in the fixture's destructor runs with one attached.
  ui.SetMinigame(game_.get());
}

TEST_F(HOPairUITest, ThePanelWithoutCounterOrLeaveButtonStillCounts) {
  ui::UIWidget bare(nullptr, "bare");
  bare.Init("bare", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
  HOMHOPairUI& ui = Start(&bare);
  EXPECT_EQ(ui.GetCounterText(), nullptr);
  EXPECT_EQ(ui.GetLeaveButton(), nullptr);
  std::vector<HOMMinigameListEntry> entries = Entries({{"a1", true}, {"a2", true}});
  ui.SetEntries(&entries, 2, false);
  ASSERT_EQ(ui.GetPairs().size(), 1u);
  EXPECT_EQ(ui.GetPairs()[0].count, 2);
  // The UI must go before this test returns, because its panel is a local that is destroyed ahead
  // of the fixture.
  ui.Release();
  ui_.reset();
  game_->SetUI(nullptr);
}

TEST_F(HOPairUITest, TheLeaveButtonOfAFullScreenGameRequestsTheExitUnlessSolvedOrHeld) {
  HOMHOPairUI& windowed = Start(panel_.get());
  EXPECT_FALSE(windowed.GetLeaveButton()->IsVisible());
  windowed.Release();

  // Set before Start so that LoadPanel and Setup already see a full-screen game.
  game_->fullScreen = true;
  HOMHOPairUI& ui = Start(panel_.get());
  ui::UIWidget* leave = ui.GetLeaveButton();
  ASSERT_TRUE(leave->IsVisible());
  game_->solved = true;
  leave->FireEvent(ui::UIWidget::kEventLmbRelease);
  EXPECT_FALSE(game_->IsSkipRequested()) << "a solved game stays";
  // Cleared first, so that the next click is held back by the tutorial alone.
  game_->solved = false;
  game_->tutorialBlocks = true;
  leave->FireEvent(ui::UIWidget::kEventLmbRelease);
  EXPECT_FALSE(game_->IsSkipRequested()) << "the tutorial holds it";
  game_->tutorialBlocks = false;
  leave->FireEvent(ui::UIWidget::kEventLmbRelease);
  EXPECT_TRUE(game_->IsSkipRequested());
  ui.Release();
  // The button belongs to the fixture's panel, so the pointer is still valid after the UI's
  // release.
  EXPECT_FALSE(leave->IsVisible());
  EXPECT_FALSE(leave->HasEventCallback(ui::UIWidget::kEventLmbRelease));
}

}  // namespace
