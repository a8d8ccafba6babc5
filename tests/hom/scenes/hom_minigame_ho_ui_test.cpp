// The find-list UI: the form a panel and the game's options choose, the list's layout, which
// entries are listed and in what colour (found ones kept while their item still flies), the text
// form's markup, where an entry is, the scroll list's reselect, the leave button and the kind
// registration with its answer to the found-item flights.
#include "hom/scenes/hom_minigame_ho_ui.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "hom/data/item_data.h"
#include "hom/data/minigame_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_ui_factory.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/transitions/hom_find_list_positions.h"
#include "hom/transitions/hom_transition_manager.h"
#include "tests/support/fake_bounded_room.h"
#include "tests/support/fake_transitions.h"
#include "tests/support/log_capture.h"
#include "tests/support/widget_fixture.h"
#include "ui/fonts/font.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/widgets/ui_scroll_list.h"

namespace {

using hom::HOMHOUI;
using hom::HOMMinigameListEntry;
using ui::UIListWidget;
using ui::UIScrollList;

// Colours are packed with the alpha in the top byte. The tests expect kWhite for an unfound entry
// whose own colour was left unset and kDim for a found entry that is still shown.
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kDim = 0xFF808080u;

// A game that hands its entries to its UI on every InitUI and counts the calls; its exit, its
// solved state and whether it fills the screen are the test's.
class FindListProbeGame : public hom::HOMMinigameBase {
 public:
  using HOMMinigameBase::HOMMinigameBase;
  // The UI gets the address of the game's own vector, so list cells point into it and go stale
  // when the vector changes, until the next call. The null check covers the times when a test has
  // unlinked the UI.
  void InitUI() override {
    ++initCalls;
    if (GetUI()) GetUI()->SetEntries(&GetCells(), GetCellCount(), false);
  }
  bool IsFullScreenPlayArea() const override { return fullScreen; }
  bool IsRoundSolved() const override { return solved; }
  bool CanExit(bool) override { return canExit; }

  int initCalls = 0;
  bool fullScreen = false;
  bool solved = false;
  bool canExit = true;
};

// The UI as the game layer makes it: the list follows the item transitions.
class FollowingHOUI : public HOMHOUI {
 public:
  using HOMHOUI::HOMHOUI;
  // With this answer a found entry stays listed while its item is in flight, and the UI waits for
  // a refill once the flight ends.
  bool UpdatesAfterTransitions() const override { return true; }
};

// Chooses the widgets MakePanel builds. The leave button is not among them because each panel has
// one.
struct PanelParts {
  bool list = false;
  bool scroll = false;
  bool text = false;
};

// A test goes through MakePanel, Start, SetCells and then InitUI, in that order: Start needs the
// panel, and InitUI hands over whatever cells are set at that moment.
class HOUITest : public WidgetTest {
 protected:
  HOUITest() {
    record_.Name = "study_ho";
    game_ = std::make_unique<FindListProbeGame>(&room_);
    // The names match those SetCells gives its entries, item0 to item9, so an entry can be found
    // by name or by the address of its info.
    for (int i = 0; i < 10; ++i) infos_[i].Name = "item" + std::to_string(i);
  }
  ~HOUITest() override {
    // Release comes first, while the panel and the game still exist. Several tests have already
    // released the UI themselves, so Release must bear a second call; the loop tests have dropped
    // it altogether, hence the check.
    if (ui_) ui_->Release();
    // The game must lose its pointer before the UI is destroyed, and the UI goes before the game
    // it points back to. The manager is shared by the whole process, so it is reset for the next
    // test.
    game_->SetUI(nullptr);
    ui_.reset();
    game_.reset();
    hom::HOMMinigameManager::Instance().Reset();
  }

  // A full-screen panel with a 0.3 × 0.4 list of three columns and a header at (0.1, 0.2), a
  // 0.1 × 0.3 scroll list of 0.1 × 0.1 cells whose sample holds "ho_sample_text", a text widget
  // and a leave button, as asked.
  void MakePanel(PanelParts parts) {
    // Replacing panel_ destroys the previous panel, so a test that loops must first release and
    // drop the UI that was built over it.
    panel_ = std::make_unique<ui::UIWidget>(nullptr, "ho_panel");
    panel_->Init("ho_panel", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
    if (parts.list) {
      auto* list = new UIListWidget(nullptr, "ho_list");
      list->Init("ho_list", Vec2(0.1f, 0.2f), Vec2(0.3f, 0.4f));
      // The list starts with one column; these two make the three that the row and position tests
      // count on.
      list->AddColumn(std::wstring(L"B"));
      list->AddColumn(std::wstring(L"C"));
      list->SetFlags(UIListWidget::kDefaultFlags | UIListWidget::kColumnHeaders);
      list->SetDataFont("panel_font");
      panel_->AddChild(list);
    }
    if (parts.scroll) {
      // Cells 0.1 high in a list 0.3 high leave three in view, so item 3 starts out of sight. The
      // reselect test depends on that.
      std::unique_ptr<UIScrollList> scroll = BuildKind<UIScrollList>(
          "{ Name = 'ho_scrolllist', Pos = {0.6, 0.1}, Size = {0.1, 0.3}, Sample = 'sample', Children = { "
          "{ Name = 'sample', Size = {0.1, 0.1}, Children = { { Name = 'ho_sample_text', Size = {0.1, 0.05} } } } } }");
      // The panel takes ownership here, as it does of the widgets made with new above and below.
      panel_->AddChild(scroll.release());
    }
    if (parts.text) {
      auto* text = new ui::UIWidget(nullptr, "ho_text");
      text->Init("ho_text", Vec2(0.2f, 0.7f), Vec2(0.4f, 0.1f));
      panel_->AddChild(text);
    }
    auto* leave = new ui::UIWidget(nullptr, "ho_leave");
    leave->Init("ho_leave", Vec2(0.9f, 0.9f), Vec2(0.05f, 0.05f));
    panel_->AddChild(leave);
  }

  // The game set up with the parameters and linked with a UI of that type over the panel.
  template <typename UI = HOMHOUI>
  UI& Start(const std::string& parameters) {
    // The parse replaces what an earlier Start set: in the text test both ShowFound and the custom
    // separator are gone after the second call.
    record_.Parameters.Parse(parameters, true);
    game_->Setup(&record_);
    auto ui = std::make_unique<UI>(&room_, panel_.get());
    // The reference is taken before the move because ui_ only knows the base type. Moving the
    // pointer leaves the object where it is, so the reference stays valid.
    UI& made = *ui;
    // This destroys the UI of an earlier Start, which is why tests call Release on the old one
    // before they start again.
    ui_ = std::move(ui);
    // Both links are made before LoadPanel and Setup, since the form depends on the game's
    // parameters. Once Setup returns the choice is settled and tests read the widget getters
    // straight away.
    ui_->SetMinigame(game_.get());
    game_->SetUI(ui_.get());
    ui_->LoadPanel();
    ui_->Setup();
    return made;
  }

  // Item entries item0.. in order, the found ones as given.
  void SetCells(const std::vector<bool>& found) {
    // Works on the game's own vector, so entries already handed to a widget are destroyed here and
    // InitUI has to follow. At most ten flags may be passed, as infos_ holds ten records.
    std::vector<HOMMinigameListEntry>& cells = game_->GetCells();
    cells.clear();
    for (size_t i = 0; i < found.size(); ++i) {
      HOMMinigameListEntry entry;
      entry.name = infos_[i].Name;
      entry.text = L"Item " + std::to_wstring(i);
      entry.kind = 1;
      // The flight test starts its transition for this same address, which ties the entry to the
      // flying item.
      entry.source = &infos_[i];
      entry.found = found[i];
      cells.push_back(entry);
    }
  }

  // The entry names of the list widget's cells, row by row ("-" for an empty cell).
  static std::vector<std::string> Cells(UIListWidget& list) {
    // The cast holds because the UI stores entry pointers as cell data. Empty cells fill up the
    // last row: four entries in three columns read as four names and two dashes.
    std::vector<std::string> names;
    for (int row = 0; row < list.GetRowCount(); ++row) {
      for (int column = 0; column < list.GetColumnCount(); ++column) {
        const auto* entry = static_cast<const HOMMinigameListEntry*>(list.GetCellData(row, column));
        names.push_back(entry ? entry->name : "-");
      }
    }
    return names;
  }

  static std::vector<std::string> Items(UIScrollList& scroll) {
    // Unlike Cells this has no null check: a scroll list has no filler cells, so each item must
    // carry an entry.
    std::vector<std::string> names;
    for (int i = 0; i < scroll.GetItemCount(); ++i) {
      names.push_back(static_cast<const HOMMinigameListEntry*>(scroll.GetItemData(i))->name);
    }
    return names;
  }

  // Both lookups ask the panel and not the UI, so a widget the UI has passed over can still be
  // checked for being empty. They return null when the panel was built without it.
  ui::UIListWidget* PanelList() { return static_cast<UIListWidget*>(panel_->FindList("ho_list")); }
  UIScrollList* PanelScroll() { return static_cast<UIScrollList*>(panel_->FindScrollList("ho_scrolllist")); }

  // Members are destroyed from the bottom up, so the UI goes before the panel, and the game before
  // the records and the room it points to.
  LogCapture log_;
  hom::HOMSysOpt options_;
  BoundedRoom room_;
  hom::MinigameInfo record_;
  hom::ItemInfo infos_[10];
  std::unique_ptr<FindListProbeGame> game_;
  std::unique_ptr<ui::UIWidget> panel_;
  std::unique_ptr<HOMHOUI> ui_;
};

TEST_F(HOUITest, TheFormFollowsThePanelAndTheOptionsAndTheOthersAreEmptiedAndForgotten) {
  enum Form { kList, kScroll, kText, kNone };
  struct Case {
    PanelParts parts;
    const char* parameters;
    Form form;
  };
  // UseText[1] beats the plain list, UseText[0] counts as off, and UseScrollList without a scroll
  // widget falls back to the list. A text widget alone is not used unless asked for, so the sixth
  // case has no form at all.
  const Case cases[] = {
      {{true, false, true}, "UseScrollList,UseText[1]", kText},
      {{true, false, true}, "UseScrollList", kList},
      {{true, true, true}, "UseScrollList[1]", kScroll},
      {{true, true, true}, "UseText[1]", kText},
      {{true, true, true}, "UseText[0]", kList},
      {{false, false, true}, "", kNone},
      {{false, false, false}, "UseScrollList,UseText", kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parameters);
    MakePanel(c.parts);
    HOMHOUI& ui = Start(c.parameters);
    // At most one getter may be non-null; the UI forgets the widgets of the other forms.
    EXPECT_EQ(ui.GetListWidget() != nullptr, c.form == kList);
    EXPECT_EQ(ui.GetScrollList() != nullptr, c.form == kScroll);
    EXPECT_EQ(ui.GetTextWidget() != nullptr, c.form == kText);
    SetCells({false, false});
    game_->InitUI();
    // The widgets that were not chosen are still in the panel, so they must have no rows, items or
    // text left after the fill.
    if (PanelList()) {
      EXPECT_EQ(PanelList()->GetRowCount() > 0, c.form == kList);
    }
    if (PanelScroll()) {
      EXPECT_EQ(PanelScroll()->GetItemCount() > 0, c.form == kScroll);
    }
    if (ui::UIWidget* text = panel_->FindWidget("ho_text")) {
      EXPECT_EQ(!text->GetText().empty(), c.form == kText);
    }
    // Without a form each name counts as listed, yet no position can be given, even for item0,
    // which is among the cells.
    if (c.form == kNone) {
      EXPECT_TRUE(ui.IsEntryListed("anything"));
      Vec2 position;
      EXPECT_FALSE(ui.GetEntryPosition("item0", &position));
    }
    // The UI must be gone before the next pass replaces the panel, and the game's pointer must be
    // cleared before Start sets the game up again.
    ui.Release();
    ui_.reset();
    game_->SetUI(nullptr);
  }
}

TEST_F(HOUITest, RowsComeFromTheCountAndTheColumnsAndFillTheFixedHeight) {
  // RowC[4] gives 5 rows because 10 entries do not divide by 3, while ColumnC[2] gives exactly 10
  // / 2 = 5. ColumnC[0] leaves the panel's three columns, so 10 / 3 rounds up to 4.
  struct Case {
    const char* parameters;
    int rows;
    int columns;
  };
  // 10 entries: a row more whenever the count is not a multiple of the columns, "RowC" or not.
  const Case cases[] = {{"", 4, 3}, {"RowC[4]", 5, 3}, {"ColumnC[2]", 5, 2}, {"ColumnC[5]", 2, 5}, {"ColumnC[0]", 4, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parameters);
    MakePanel({true, false, false});
    HOMHOUI& ui = Start(c.parameters);
    SetCells(std::vector<bool>(10, false));
    game_->InitUI();
    UIListWidget& list = *ui.GetListWidget();
    EXPECT_EQ(list.GetColumnCount(), c.columns);
    EXPECT_EQ(list.GetFlags(), 41u);
    // Each row has a gap above it and the last one also a gap below, so four rows share what five
    // gaps leave of the 0.4 height.
    const float expected = (0.4f - static_cast<float>(c.rows + 1) * list.GetRowSpacing()) / static_cast<float>(c.rows);
    EXPECT_FLOAT_EQ(list.GetRowHeight(0), expected);
    // The rows that exist follow the entries alone, not the count used for the height: RowC[4]
    // sizes the rows for 5 but fills (10 + 2) / 3 = 4.
    EXPECT_EQ(list.GetRowCount(), (10 + c.columns - 1) / c.columns);
    ui.Release();
    ui_.reset();
    game_->SetUI(nullptr);
  }
}

TEST_F(HOUITest, FoundEntriesTakeNoCellUnlessShownAndThenShowDimmed) {
  MakePanel({true, false, false});
  HOMHOUI& ui = Start("");
  SetCells({false, true, false, false});
  // Entry colours are signed while cell colours are unsigned, hence the cast. This entry keeps its
  // own colour where item0, which has none, turns white.
  game_->GetCells()[3].colour = static_cast<int32_t>(0xFF112233u);
  game_->InitUI();
  UIListWidget& list = *ui.GetListWidget();
  EXPECT_EQ(Cells(list), (std::vector<std::string>{"item0", "item2", "item3"}));
  EXPECT_EQ(list.GetCell(0, 0)->colour, kWhite);
  EXPECT_EQ(list.GetCell(0, 2)->colour, 0xFF112233u);
  // Names are compared without regard to case. A found entry that takes no cell does not count as
  // listed.
  EXPECT_FALSE(ui.IsEntryListed("ITEM1"));
  EXPECT_TRUE(ui.IsEntryListed("ITEM2"));

  // The panel and the game's cells are kept; only the UI is made anew, with ShowFound added.
  ui.Release();
  HOMHOUI& shown = Start("ShowFound");
  game_->InitUI();
  UIListWidget& again = *shown.GetListWidget();
  // Four entries in three columns need a second row, whose last two cells stay empty.
  EXPECT_EQ(Cells(again), (std::vector<std::string>{"item0", "item1", "item2", "item3", "-", "-"}));
  EXPECT_EQ(again.GetCell(0, 1)->colour, kDim);
}

TEST_F(HOUITest, OneColumnKeepsEntriesMarkedKeepWhenFound) {
  MakePanel({true, false, false});
  HOMHOUI& ui = Start("ColumnC[1]");
  SetCells({true, true, false});
  // item0 and item1 are both found and differ only in this flag, so it alone explains why item1
  // still has a cell.
  game_->GetCells()[1].keepWhenFound = true;
  game_->InitUI();
  EXPECT_EQ(Cells(*ui.GetListWidget()), (std::vector<std::string>{"item1", "item2"}));
}

TEST_F(HOUITest, AFoundEntryStaysWhileItsItemFliesAndGoesAfterOneRefill) {
  ScopedProbeTransitions probes;
  MakePanel({true, false, false});
  HOMHOUI& ui = Start<FollowingHOUI>("");
  SetCells({false, true, false});
  hom::HOMItemTransitionManager& manager = hom::HOMItemTransitionManager::Instance();
  // The flight has to be running before the first fill, because the fill is where the UI sees that
  // item1 is found but still on its way.
  ASSERT_NE(manager.StartForInfo("probe", &infos_[1], &room_, 0, 1), nullptr);
  game_->InitUI();
  EXPECT_TRUE(ui.IsRefillPending());
  UIListWidget& list = *ui.GetListWidget();
  EXPECT_EQ(Cells(list), (std::vector<std::string>{"item0", "item1", "item2"}));
  EXPECT_EQ(list.GetCell(0, 1)->colour, kDim) << "the list form shows the found colour in flight";

  // Still flying: the next fill keeps it by the remembered name.
  game_->InitUI();
  EXPECT_EQ(Cells(list).size(), 3u);
  const int before = game_->initCalls;
  ui.Update(0.1f);
  EXPECT_EQ(game_->initCalls, before) << "no refill while a transition runs";

  // Two seconds end the probe flight. The refill request comes from within the manager's update,
  // before the UI itself is updated again.
  manager.Update(2.0f);
  EXPECT_GT(game_->initCalls, before) << "the arrival asks for a refill";
  manager.Update(0.0f);
  ui.Update(0.1f);
  EXPECT_FALSE(ui.IsRefillPending());
  // item1 has lost its cell, item2 has moved up, and the third column of the single row is empty.
  EXPECT_EQ(Cells(list), (std::vector<std::string>{"item0", "item2", "-"}));
  const int settled = game_->initCalls;
  ui.Update(0.1f);
  EXPECT_EQ(game_->initCalls, settled) << "one refill only";
}

TEST_F(HOUITest, TheTextFormMarksEachEntryWithItsColourIndex) {
  Font* font = AddTestFont();
  ASSERT_NE(font, nullptr);
  MakePanel({false, false, true});
  // The font is set before Start because the fill looks up its colour indexes in the text widget's
  // font.
  panel_->FindWidget("ho_text")->SetFont(font->GetName());
  HOMHOUI& ui = Start("UseText,TextSeparator[' / '],ShowFound");
  SetCells({false, true, false});
  game_->GetCells()[2].colour = static_cast<int32_t>(0xFF00FF00u);
  game_->InitUI();
  // The indexes are read after InitUI, since the fill adds the colours it needs to the font.
  const int white = font->FindColour(kWhite);
  const int dim = font->FindColour(kDim);
  const int green = font->FindColour(0xFF00FF00u);
  ASSERT_GT(white, 0);
  ASSERT_GT(dim, 0);
  ASSERT_GT(green, 0);
  const auto mark = [](int index, const std::wstring& text) {
    wchar_t number[8];
    // The precision pads the index to three digits, so index 7 becomes 007. Each entry is then
    // U+00A5, the index, the text and a closing U+00A5.
    swprintf(number, 8, L"%.3d", index);
    return std::wstring(1, 0x00A5) + number + text + std::wstring(1, 0x00A5);
  };
  const std::wstring expected = mark(white, L"Item 0") + L" / " + mark(dim, L"Item 1") + L" / " + mark(green, L"Item 2");
  EXPECT_EQ(ui.GetTextWidget()->GetTextBox().GetText(), expected);
  EXPECT_TRUE(ui.IsEntryListed("no_such_key")) << "an unknown name looks up empty, which every text contains";

  ui.Release();
  HOMHOUI& limited = Start("UseText,MaxItemListC[2]");
  game_->InitUI();
  // The limit counts listed entries: item1 is found and hidden, so it does not use up one of the
  // two places and item2 still gets in. Without TextSeparator the entries are joined by a comma
  // and a space.
  EXPECT_EQ(limited.GetTextWidget()->GetTextBox().GetText(), mark(white, L"Item 0") + L", " + mark(green, L"Item 2"));
  EXPECT_EQ(font->FindColour(kDim), dim) << "a known colour is not added again";
}

TEST_F(HOUITest, EntryPositionsComeFromTheListGeometryAndReachTheFoundItemFlight) {
  MakePanel({true, false, false});
  hom::HOMMinigameUIFactory& factory = hom::HOMMinigameUIFactory::Instance();
  // Registering the kind also installs the process-wide answer to where a find-list entry is,
  // which the second half of the test asks.
  RegisterFindListUI(factory);
  record_.Parameters.Parse("RowC[2]", true);
  game_->Setup(&record_);
  std::unique_ptr<hom::HOMMinigameUIBase> made = factory.Create("UI_HO", &room_, panel_.get());
  ASSERT_NE(dynamic_cast<HOMHOUI*>(made.get()), nullptr);
  // The dynamic_cast above has proved the type, so the static_cast is valid. ui_ now owns the UI
  // and the destructor tears it down as in the other tests.
  ui_.reset(static_cast<HOMHOUI*>(made.release()));
  ui_->SetMinigame(game_.get());
  game_->SetUI(ui_.get());
  ui_->Setup();
  SetCells({false, false, false, false, false});
  game_->InitUI();
  UIListWidget& list = *ui_->GetListWidget();
  // item4 sits in row 1, column 1.
  const float header = list.HasFlag(UIListWidget::kColumnHeaders) ? list.GetRowHeight(-1) + list.GetRowSpacing() : 0.0f;
  // With three columns entry 4 lands in row 4 / 3 = 1, column 4 % 3 = 1. The position is the
  // middle of that cell, so it passes one whole column and one whole row with their gaps, then
  // adds half a cell each way.
  const Vec2 expected = list.GetAbsolutePos() +
                        Vec2(list.GetColumnWidth(0) + list.GetColumnSpacing() + list.GetColumnWidth(1) * 0.5f,
                             header + list.GetRowHeight(0) + list.GetRowSpacing() + list.GetRowHeight(1) * 0.5f);
  Vec2 position;
  ASSERT_TRUE(ui_->GetEntryPosition("ITEM4", &position));
  EXPECT_FLOAT_EQ(position.x, expected.x);
  EXPECT_FLOAT_EQ(position.y, expected.y);
  // infos_ has an item9 but the game has just five entries, and the lookup goes by the entries.
  EXPECT_FALSE(ui_->GetEntryPosition("item9", &position));

  hom::HOMFindListPositions* installed = hom::HOMFindListPositions::Installed();
  ASSERT_NE(installed, nullptr);
  Vec2 asked;
  // This is the way a flight asks: it gives the game and the entry's name and knows nothing of the
  // UI.
  ASSERT_TRUE(installed->GetEntryPosition(*game_, "item4", &asked));
  EXPECT_FLOAT_EQ(asked.x, expected.x);
  EXPECT_FLOAT_EQ(asked.y, expected.y);
  // Both the installed positions and the factory outlive the test, so they are cleared here,
  // before the UI they lead to is destroyed.
  hom::HOMFindListPositions::Install(nullptr);
  factory.Reset();
}

TEST_F(HOUITest, TheScrollListListsAtMostMaxItemsAndNeverKeepsReplacedEntries) {
  MakePanel({false, true, false});
  HOMHOUI& ui = Start("UseScrollList,MaxItemListC[5]");
  SetCells(std::vector<bool>(8, false));
  game_->InitUI();
  UIScrollList& scroll = *ui.GetScrollList();
  EXPECT_EQ(Items(scroll), (std::vector<std::string>{"item0", "item1", "item2", "item3", "item4"}));
  // Item 0 is in view and so has a cell widget, a copy of the sample whose text child now shows
  // the entry's text.
  ui::UIWidget* shown = scroll.GetItemCellWidget(0);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->FindWidget("ho_sample_text")->GetText(), "Item 0");
  EXPECT_TRUE(ui.IsEntryListed("item0"));
  // item7 is not found, but it lies beyond the limit of five and so is not listed.
  EXPECT_FALSE(ui.IsEntryListed("item7"));

  // The game replaces its entries with a new array: the list is built from the new one.
  auto replaced = std::make_unique<std::vector<HOMMinigameListEntry>>(game_->GetCells());
  // Clearing destroys the old entries and shrinking asks for their memory to be given back, so a
  // pointer the list had kept would no longer lead to an entry.
  game_->GetCells().clear();
  game_->GetCells().shrink_to_fit();
  (*replaced)[0].found = true;
  ui.SetEntries(replaced.get(), 8, false);
  EXPECT_EQ(Items(scroll).front(), "item1");
  // Comparing addresses shows that the list points at the entries it was given and holds no
  // copies. Entry 0 is found, so item 0 of the list is entry 1.
  EXPECT_EQ(scroll.GetItemData(0), &(*replaced)[1]);
  // The scroll list belongs to the panel and outlives the release, so Release has to empty it
  // before the entries it points to are freed.
  ui.Release();
  EXPECT_EQ(scroll.GetItemCount(), 0);
  replaced.reset();
}

TEST_F(HOUITest, AfterAFindTheScrollListMovesOnToAnUnfoundEntryOnceTheDelayHasRun) {
  MakePanel({false, true, false});
  HOMHOUI& ui = Start("UseScrollList,ShowFound");
  // With ShowFound the found entries keep their places, so list index 3 is item3, the first
  // unfound one.
  SetCells({true, true, true, false, false, false});
  game_->InitUI();
  UIScrollList& scroll = *ui.GetScrollList();
  scroll.ScrollToItem(0, true);
  // An update of zero time lets the list lay out its cells at the new place before they are
  // checked. An item out of view has no cell widget.
  scroll.Update(0.0f);
  ASSERT_NE(scroll.GetItemCellWidget(0), nullptr);
  ASSERT_EQ(scroll.GetItemCellWidget(3), nullptr) << "three cells show";

  FakeItem found(&room_);
  // The item carries the name of entry 2, which is how the UI can tell which entry was found.
  found.Init("item2", std::string(), 0, 0, 10, 10, 0, std::string());
  ui.OnItemFound(&found, std::string());
  EXPECT_FLOAT_EQ(ui.GetReselectTimer(), 2.0f);
  // This leaves 0.1 of the 2 seconds. The loop then gives the scroll list 3 seconds, enough to
  // show a scroll that had begun too early.
  ui.Update(1.9f);
  for (int i = 0; i < 60; ++i) scroll.Update(0.05f);
  EXPECT_EQ(scroll.GetItemCellWidget(3), nullptr) << "not before the delay";
  // 0.2 is more than the 0.1 left, so the UI picks an unfound entry and the loop below lets the
  // list travel there.
  ui.Update(0.2f);
  for (int i = 0; i < 60; ++i) scroll.Update(0.05f);
  EXPECT_NE(scroll.GetItemCellWidget(3), nullptr);
}

TEST_F(HOUITest, TheLeaveButtonClosesTheFollowingFindListGameOrElseThisOne) {
  MakePanel({true, false, false});
  HOMHOUI& windowed = Start("");
  EXPECT_FALSE(windowed.GetLeaveButton()->IsVisible());
  windowed.Release();

  // Set before Start, because Setup decides whether the leave button shows and a windowed game has
  // none.
  game_->fullScreen = true;
  HOMHOUI& ui = Start("");
  ui::UIWidget* leave = ui.GetLeaveButton();
  ASSERT_TRUE(leave->IsVisible());
  game_->solved = true;
  leave->FireEvent(ui::UIWidget::kEventLmbRelease);
  EXPECT_FALSE(game_->IsSkipRequested()) << "a solved game stays";
  game_->solved = false;
  // The game is unsolved again but refuses to exit, so each of the two conditions is tried alone.
  game_->canExit = false;
  leave->FireEvent(ui::UIWidget::kEventLmbRelease);
  EXPECT_FALSE(game_->IsSkipRequested());
  game_->canExit = true;

  // Made later in the same room, this game counts as the one that follows. It is a local, so it is
  // gone before the destructor resets the manager.
  FindListProbeGame following(&room_);
  following.fullScreen = true;
  leave->FireEvent(ui::UIWidget::kEventLmbRelease);
  EXPECT_FALSE(following.IsSkipRequested()) << "not a find-list game";
  EXPECT_FALSE(game_->IsSkipRequested()) << "another game follows";
  // The tag is what makes the following game count as a find-list game. Until it is set the click
  // closes neither game; afterwards it closes this one and leaves game_ alone.
  following.SetTag(1);
  leave->FireEvent(ui::UIWidget::kEventLmbRelease);
  EXPECT_TRUE(following.IsSkipRequested());
  EXPECT_FALSE(game_->IsSkipRequested());
}

TEST_F(HOUITest, TheLeaveButtonClosesItsOwnGameWhenNoneFollows) {
  MakePanel({true, false, false});
  game_->fullScreen = true;
  HOMHOUI& ui = Start("");
  ui.GetLeaveButton()->FireEvent(ui::UIWidget::kEventLmbRelease);
  EXPECT_TRUE(game_->IsSkipRequested());
  // The UI object stays alive after Release and still returns its button, which belongs to the
  // panel, so the hidden state and the missing callback can be checked.
  ui.Release();
  EXPECT_FALSE(ui.GetLeaveButton()->IsVisible());
  EXPECT_FALSE(ui.GetLeaveButton()->HasEventCallback(ui::UIWidget::kEventLmbRelease));
}

}  // namespace
