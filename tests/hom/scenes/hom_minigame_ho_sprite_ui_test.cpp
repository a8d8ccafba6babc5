// The icon find-list UIs: the sprite list's one row of icons in their box, the sprite scroll
// list kept in step with the entries (a flying item's icon transparent), the touch-scroll lock,
// and the reverse UI's clicks selecting entries in the game.
#include "hom/scenes/hom_minigame_ho_sprite_ui.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/data/item_data.h"
#include "hom/data/minigame_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_ui_factory.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/transitions/hom_transition_manager.h"
#include "tests/support/fake_bounded_room.h"
#include "tests/support/fake_transitions.h"
#include "tests/support/log_capture.h"
#include "tests/support/sprite_fixtures.h"
#include "tests/support/widget_fixture.h"
#include "ui/sprite_set.h"
#include "ui/ui_sprite.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/widgets/ui_scroll_list.h"

namespace {

using hom::HOMHOReverseUI;
using hom::HOMHOSpriteUI;
using hom::HOMMinigameListEntry;
using ui::UIListWidget;
using ui::UIScrollList;

// A game cut down to what the icon UIs touch: it hands over its cells and notes which entry names
// are selected, with no find logic behind it.
class SpriteProbeGame : public hom::HOMMinigameBase {
 public:
  using HOMMinigameBase::HOMMinigameBase;
  // The UI receives the address of the game's own cell vector, not a copy, which is why the tests
  // can compare row data with cell addresses. Before a UI is attached the call does nothing.
  void InitUI() override {
    if (GetUI()) GetUI()->SetEntries(&GetCells(), GetCellCount(), false);
  }
  // Answers 1 without marking the entry, so a click leaves the cells unchanged.
  int SelectEntryByName(const std::string& name) override {
    selected.push_back(name);
    return 1;
  }
  std::vector<std::string> selected;
};

// The sprite UI as the game layer makes it: the list follows the item transitions.
class FollowingSpriteUI : public HOMHOSpriteUI {
 public:
  using HOMHOSpriteUI::HOMHOSpriteUI;
  // This answer makes a found entry stay in the list while its item is still flying. Without a
  // flight, found entries leave at the next refill.
  bool UpdatesAfterTransitions() const override { return true; }
};

// Icons of 40 × 40 pixels for item0 to item4 on the 1000 × 500 screen, and one of 800 × 800 for
// item5; item6 has none.
class HOSpriteUITest : public WidgetTest {
 protected:
  HOSpriteUITest() {
    record_.Name = "sprite_ho";
    game_ = std::make_unique<SpriteProbeGame>(&room_);
    for (int i = 0; i < 7; ++i) infos_[i].Name = "item" + std::to_string(i);
    graphics_.AddImage("icons/small.png", 40, 40);
    graphics_.AddImage("icons/big.png", 800, 800);
    for (int i = 0; i < 5; ++i) {
      // The UI builds the sprite name from the entry's name: "item0" is looked up as
      // "icon_item0_sm".
      ui::SpriteSet::Instance().AddSprite(MakeSpriteDesc("icon_item" + std::to_string(i) + "_sm", "icons/small.png"));
    }
    // Far larger than a list cell, so this icon has to be scaled down to the box.
    ui::SpriteSet::Instance().AddSprite(MakeSpriteDesc("icon_item5_sm", "icons/big.png"));
    panel_ = std::make_unique<ui::UIWidget>(nullptr, "sprite_panel");
    panel_->Init("sprite_panel", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
    auto* list = new UIListWidget(nullptr, "ho_list");
    list->Init("ho_list", Vec2(0.1f, 0.8f), Vec2(0.6f, 0.1f));
    // Three columns are made here, and the UI brings them up to the four it needs.
    for (int i = 0; i < 3; ++i) list->AddColumn(std::wstring());
    panel_->AddChild(list);
    // The list builds its cells from the child named in Sample; the icon widget inside is found by
    // its own name, so both names must match what the UI looks for.
    std::unique_ptr<UIScrollList> scroll = BuildKind<UIScrollList>(
        "{ Name = 'ho_sprite_scrolllist', Pos = {0.6, 0.1}, Size = {0.1, 0.5}, Sample = 'sample', Children = { "
        "{ Name = 'sample', Size = {0.1, 0.1}, Children = { { Name = 'ho_sprite_sample_icon', Size = {0.05, 0.05} } "
        "} } } }");
    panel_->AddChild(scroll.release());
  }
  // The game holds a plain pointer to the UI, so it is detached before the UI is freed. The UI in
  // turn was given the game, which is freed after it.
  ~HOSpriteUITest() override {
    if (ui_) ui_->Release();
    game_->SetUI(nullptr);
    ui_.reset();
    game_.reset();
    hom::HOMMinigameManager::Instance().Reset();
  }

  // The order matters: the record is parsed before the game reads it in Setup, and game and UI
  // know each other before the UI loads its panel and sets itself up. The returned reference stays
  // valid as long as ui_ holds the object.
  template <typename UI = HOMHOSpriteUI>
  UI& Start(const std::string& parameters) {
    record_.Parameters.Parse(parameters, true);
    game_->Setup(&record_);
    auto ui = std::make_unique<UI>(&room_, panel_.get());
    UI& made = *ui;
    ui_ = std::move(ui);
    ui_->SetMinigame(game_.get());
    game_->SetUI(ui_.get());
    ui_->LoadPanel();
    ui_->Setup();
    return made;
  }

  // Refills the vector in place, so entry pointers taken before this call must not be used
  // afterwards. There are seven infos, which limits how many flags can be given.
  void SetCells(const std::vector<bool>& found) {
    std::vector<HOMMinigameListEntry>& cells = game_->GetCells();
    cells.clear();
    for (size_t i = 0; i < found.size(); ++i) {
      HOMMinigameListEntry entry;
      entry.name = infos_[i].Name;
      entry.text = L"Item";
      entry.kind = 1;
      // The link to the item's info ties an entry to a transition started for that same info.
      entry.source = &infos_[i];
      entry.found = found[i];
      cells.push_back(entry);
    }
  }

  // The list stores each item as an untyped pointer to a game cell, so the names are read from the
  // live cells and the vector must not have been refilled since the last InitUI.
  static std::vector<std::string> Items(UIScrollList& scroll) {
    std::vector<std::string> names;
    for (int i = 0; i < scroll.GetItemCount(); ++i) {
      names.push_back(static_cast<const HOMMinigameListEntry*>(scroll.GetItemData(i))->name);
    }
    return names;
  }

  UIScrollList& Scroll() { return *static_cast<UIScrollList*>(panel_->FindScrollList("ho_sprite_scrolllist")); }

  LogCapture log_;
  hom::HOMSysOpt options_;
  BoundedRoom room_;
  hom::MinigameInfo record_;
  hom::ItemInfo infos_[7];
  std::unique_ptr<SpriteProbeGame> game_;
  std::unique_ptr<ui::UIWidget> panel_;
  std::unique_ptr<HOMHOSpriteUI> ui_;
};

TEST_F(HOSpriteUITest, TheListFormShowsTheFirstIconsInOneRowWithinASquareBox) {
  HOMHOSpriteUI& ui = Start("");
  UIListWidget& list = *ui.GetListWidget();
  // The fixture made only three columns; the fourth was added while the UI was set up.
  ASSERT_EQ(list.GetColumnCount(), 4);
  SetCells({false, false, false, false, false, false});
  // Renaming the second entry puts the 800 pixel icon in column 1, beside a 40 pixel one in column
  // 0.
  game_->GetCells()[1].name = "item5";
  game_->InitUI();
  EXPECT_EQ(list.GetFlags(), 41u);
  EXPECT_NEAR(list.GetRowHeight(0), 0.1f - list.GetRowSpacing(), 1e-5f);
  // Six entries meet four columns: the first four fill the single row and the last two are not
  // shown.
  ASSERT_EQ(list.GetRowCount(), 1);
  for (int column = 0; column < 4; ++column) {
    const auto* entry = static_cast<const HOMMinigameListEntry*>(list.GetCellData(0, column));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry, &game_->GetCells()[static_cast<size_t>(column)]);
  }
  const float boxHeight = 0.1f * 0.99f - list.GetRowSpacing();
  // Sizes are fractions of a 1000 × 500 screen, so the width is halved to make the box square in
  // pixels. Ignoring the row spacing, a height of 0.099 is 49.5 pixels and a width of 0.0495 is
  // 49.5 pixels too.
  const Vec2 box(boxHeight * 500.0f / 1000.0f, boxHeight);
  const Vec2 big = list.GetCell(0, 1)->imageSize;
  EXPECT_NEAR(big.x, box.x, 1e-5f);
  EXPECT_NEAR(big.y, box.y, 1e-5f);
  const ui::UISprite* small = list.GetCellImage(0, 0);
  ASSERT_TRUE(small->HasImage());
  // An icon smaller than the box is not enlarged: the cell takes the sprite's own size.
  EXPECT_LT(small->GetSize().x, box.x);
  EXPECT_NEAR(list.GetCell(0, 0)->imageSize.x, small->GetSize().x, 1e-5f);
  EXPECT_NEAR(list.GetCell(0, 0)->imageSize.y, small->GetSize().y, 1e-5f);
  EXPECT_FALSE(log_.Contains(MSG_ERROR, "Cannot find icon sprite"));
}

TEST_F(HOSpriteUITest, AnEntryWithoutItsIconLeavesItsCellEmpty) {
  HOMHOSpriteUI& ui = Start("");
  SetCells({false, false});
  // No sprite was made for "item6", so the lookup fails for this entry alone. The error names the
  // entry, and the icon beside it is still drawn.
  game_->GetCells()[1].name = "item6";
  game_->InitUI();
  EXPECT_TRUE(log_.Contains(MSG_ERROR, "Cannot find icon sprite for item6"));
  EXPECT_FALSE(ui.GetListWidget()->GetCellImage(0, 1)->HasImage());
  EXPECT_TRUE(ui.GetListWidget()->GetCellImage(0, 0)->HasImage());
}

TEST_F(HOSpriteUITest, TheScrollListKeepsItsItemsInStepWithTheEntries) {
  HOMHOSpriteUI& ui = Start("UseScrollList");
  ASSERT_EQ(ui.GetScrollList(), &Scroll());
  SetCells({false, false, false});
  game_->InitUI();
  ASSERT_EQ(Items(Scroll()), (std::vector<std::string>{"item0", "item1", "item2"}));
  Scroll().Update(0.0f);
  ui::UIWidget* firstCell = Scroll().GetItemCellWidget(0);
  ASSERT_NE(firstCell, nullptr);
  // Fully opaque white, so the icon is drawn with its own colours.
  EXPECT_EQ(firstCell->FindWidget("ho_sprite_sample_icon")->GetColor(), 0xFFFFFFFFu);

  game_->GetCells()[1].found = true;
  game_->InitUI();
  EXPECT_EQ(Items(Scroll()), (std::vector<std::string>{"item0", "item2"}));
  // The same cell is still behind the first item, so removing item1 did not disturb its neighbour.
  EXPECT_EQ(Scroll().GetItemData(0), &game_->GetCells()[0]) << "the first item stays";

  // Entries given anew replace every item.
  SetCells({false, false, true});
  game_->InitUI();
  EXPECT_EQ(Items(Scroll()), (std::vector<std::string>{"item0", "item1"}));
  EXPECT_EQ(Scroll().GetItemData(1), &game_->GetCells()[1]);
}

TEST_F(HOSpriteUITest, AFoundEntryWhoseItemFliesKeepsATransparentIconUntilTheRefill) {
  ScopedProbeTransitions probes;
  HOMHOSpriteUI& ui = Start<FollowingSpriteUI>("UseScrollList");
  SetCells({false, false, false});
  game_->InitUI();
  game_->GetCells()[1].found = true;
  hom::HOMItemTransitionManager& manager = hom::HOMItemTransitionManager::Instance();
  // The flight is started for the found entry's info before InitUI, so the refill already sees the
  // item in the air.
  ASSERT_NE(manager.StartForInfo("probe", &infos_[1], &room_, 0, 1), nullptr);
  game_->InitUI();
  EXPECT_EQ(Items(Scroll()), (std::vector<std::string>{"item0", "item1", "item2"}));
  Scroll().Update(0.0f);
  ui::UIWidget* flying = Scroll().GetItemCellWidget(1);
  ASSERT_NE(flying, nullptr);
  // Zero includes the alpha, so the icon is invisible while its cell keeps its place and the later
  // icons do not move up yet.
  EXPECT_EQ(flying->FindWidget("ho_sprite_sample_icon")->GetColor(), 0u);

  manager.Update(2.0f);
  manager.Update(0.0f);
  // No InitUI is called after the transitions have run out: the UI notices the end in its own
  // Update and drops the found entry itself.
  ui.Update(0.1f);
  EXPECT_EQ(Items(Scroll()), (std::vector<std::string>{"item0", "item2"}));
}

TEST_F(HOSpriteUITest, ReverseClicksSelectTheEntryInTheGame) {
  HOMHOReverseUI& ui = Start<HOMHOReverseUI>("UseScrollList");
  EXPECT_TRUE(ui.ProvidesListClicks());
  EXPECT_FALSE(ui.UsesEntryColours());
  SetCells({false, false, false});
  game_->InitUI();
  // The click passes the entry's name on to the game and leaves the choice to it, instead of
  // changing the list here.
  ui.OnEntryClicked(&game_->GetCells()[2]);
  EXPECT_EQ(game_->selected, (std::vector<std::string>{"item2"}));
  // A click without an entry must be ignored, so the count stays at 1.
  ui.OnEntryClicked(nullptr);
  EXPECT_EQ(game_->selected.size(), 1u);
}

TEST_F(HOSpriteUITest, TheFactoryMakesTheIconKinds) {
  hom::HOMMinigameUIFactory factory;
  hom::RegisterSpriteFindListUIs(factory);
  std::unique_ptr<hom::HOMMinigameUIBase> sprite = factory.Create("ui_hosprite", &room_, panel_.get());
  // The name is given in capitals on purpose: kinds are matched without regard to case.
  std::unique_ptr<hom::HOMMinigameUIBase> reverse = factory.Create("UI_HOREVERSE", &room_, panel_.get());
  EXPECT_NE(dynamic_cast<HOMHOSpriteUI*>(sprite.get()), nullptr);
  EXPECT_NE(dynamic_cast<HOMHOReverseUI*>(reverse.get()), nullptr);
  EXPECT_TRUE(reverse->ProvidesListClicks());
}

}  // namespace
