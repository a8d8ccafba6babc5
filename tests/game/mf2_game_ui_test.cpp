// The game's HUD over a reduced "ui/game_screen.ui" of its own: where each panel hides, how the
// panels slide and turn round, what Enter shows for each difficulty, the goal line over a goals
// table, the map and journal glows, the buttons' rules, and a HUD without its panel or with a
// list panel missing.
#include "game/mf2_game_ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/strman.h"
#include "core/string_utils.h"
#include "game/mf2_profile.h"
#include "graphics/texture_loading.h"
#include "hom/actions/hom_action_trigger_events.h"
#include "hom/checkpoints/checkpoint_manager.h"
#include "hom/data/hint_data.h"
#include "hom/data/map_data.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/data/reading_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_inventory.h"
#include "hom/journal/hom_journal.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/save/hom_game_rms.h"
#include "hom/story/hom_goal_manager.h"
#include "tests/game/game_tables_fixture.h"
#include "tests/support/fake_game_state.h"
#include "tests/support/fake_minigame.h"
#include "tests/support/fake_overlay.h"
#include "tests/support/panel_text.h"
#include "tests/support/sprite_fixtures.h"
#include "tests/support/temp_dir.h"
#include "ui/sprite_set.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_videowidget.h"
#include "vfx/ui_particle_widget.h"
#include "vfx/vfx_widget_kinds.h"

namespace {

// Every panel (but the guide tab, which has no children) has a part from its corner twice its width and half its
// height again, so that its whole tree, not its own rectangle, sets how far it hides.
const std::string kScreen = PanelText(R"(
local function P(name, x, y, w, h, children)
  children = children or {}
  children[#children + 1] = W(name .. "_part", 0, 0, w * 2, h * 1.5)
  return W(name, x, y, w, h, { Children = children })
end
Panel = W("game_screen", 0, 0, 0, 0, { Children = {
  P("panel_topcenter", 0.25, 0.0, 0.5, 0.1),
  P("panel_bottomcenter", 0.0, 0.85, 1.0, 0.1, {
    W("MenuBtn", 0.9, 0.0, 0.05, 0.1),
    W("JournalBtn", 0.8, 0.0, 0.05, 0.1, { Children = {
      W("JournalBtn_image", 0, 0, 0.05, 0.1),
      W("JournalBtn_fx", 0, 0, 0.05, 0.1, { Type = "part2d" }),
    } }),
    W("JournalBtn_fx", 0.8, 0.0, 0.05, 0.1, { Type = "video" }),
    W("JournalBtn_open", 0.8, 0.0, 0.05, 0.1, { Type = "video" }),
    W("MapBtn", 0.7, 0.0, 0.05, 0.1, { Children = { W("MapBtn_fx", 0, 0, 0.05, 0.1, { Type = "part2d" }) } }),
    W("MapBtn_fx", 0.7, 0.0, 0.05, 0.1, { Type = "video" }),
    W("LocketBtn", 0.6, 0.0, 0.05, 0.1),
    W("LocketBtn_fx", 0.6, 0.0, 0.05, 0.1, { Type = "video" }),
    W("GoalsBtn", 0.5, 0.0, 0.05, 0.1),
    W("current_goal", 0.1, 0.0, 0.3, 0.1),
    W("HintBtn", 0.0, 0.0, 0.05, 0.1),
  }),
  W("panel_guide", 0.9, 0.7, 0.05, 0.1),
  P("panel_inventory", 0.3, 0.85, 0.4, 0.15),
  W("minigame_panels", 0, 0, 0, 0),
  P("panel_goals", 0.0, 0.2, 0.3, 0.1, { W("goals_text", 0, 0, 0.3, 0.1, { Text = "stale" }) }),
  P("panel_globalhint", 0.0, 0.4, 0.3, 0.1, { W("globalhint_text", 0, 0, 0.3, 0.1, { Text = "stale" }) }),
  P("panel_instructions", 0.7, 0.2, 0.3, 0.1, {
    W("InstructionsBtn", 0, 0, 0.05, 0.05),
    W("instructions_txt", 0, 0.05, 0.3, 0.05, { Text = "stale" }),
  }),
  P("panel_npchint", 0.7, 0.4, 0.3, 0.1),
  W("ho_leave", 0.0, 0.0, 0.05, 0.05),
  W("ho_leave_4", 0.1, 0.0, 0.05, 0.05),
} })
)");

// A list panel and its play area, which stays put while the panel slides.
std::string ListPanel(const std::string& name) {
  // The play area's offset of -0.3, -0.85 cancels the panel's own position, so it covers the
  // screen from its top left corner down to y 0.85. Its tree therefore reaches from 0.85 above the
  // panel's corner to 0.15 below it, 1.0 in all, and the hidden place the tests expect is 0.85 +
  // 1.0 = 1.85.
  return "Panel = { Name = '" + name +
         "', Pos = { 0.3, 0.85 }, Size = { 0.4, 0.1 }, Children = {"
         " { Name = '" + name + "_part', Pos = { 0, 0 }, Size = { 0.8, 0.15 } },"
         " { Name = 'active_area', Pos = { -0.3, -0.85 }, Size = { 1.0, 0.85 } } } }";
}

// A goal is in progress once its include keyword is set and until its exclude keyword is. With
// has_key and has_map both set the two goals are listed in this order; adding door_open leaves
// read_map alone, and adding map_read leaves none.
constexpr const char* kGoals = R"({
  { Name = "open_door", GroupName = "hall", IncludeKeywords = "has_key", ExcludeKeywords = "door_open" },
  { Name = "read_map", GroupName = "hall", IncludeKeywords = "has_map", ExcludeKeywords = "map_read" },
})";

// A holder that opens a record of the process's mini-game table as a fake mini-game, and refuses
// a name the table lacks or a mini-game already open.
class TableHolder : public hom::HOMMinigameHolder {
 public:
  // Neither the room nor the trace is owned here; both are handed on to the fake mini-game, so the
  // trace in the options has to outlive the holder.
  TableHolder(hom::HOMRoom* room, MinigameTrace* trace) : room_(room), trace_(trace) {}

  // The record is looked up at the moment of opening, so a table replaced in the middle of a test
  // counts from the next click on. A refusal leaves the mini-game opened before, if there is one,
  // untouched.
  bool Open(const std::string& name) override {
    const hom::MinigameInfo* record = hom::MinigameData::Instance().Find(name);
    if (!record || hom::HOMMinigameManager::Instance().IsOpen(record)) return false;
    minigame_ = std::make_unique<FakeMinigame>(name, trace_, room_, record);
    return true;
  }
  // Null until an Open has succeeded. The holder keeps ownership, so the pointer is good only
  // while the holder lives and opens nothing else.
  hom::HOMMinigameBase* GetMinigame() const override { return minigame_.get(); }

 private:
  hom::HOMRoom* room_;
  MinigameTrace* trace_;
  std::unique_ptr<FakeMinigame> minigame_;
};

// The options of the test: its own goal manager over the fixture's tables, fake mini-game
// holders, and the collector's edition when asked.
class HUDOptions : public hom::HOMSysOpt {
 public:
  // Without all three tables there is no manager to build, so the answer is null. The fixture
  // fills the pointers at the end of its SetUp, which means that a manager asked for earlier would
  // not exist.
  std::unique_ptr<HOMGoalManager> CreateGoalManager() override {
    return goals && chapters && tracker ? std::make_unique<HOMGoalManager>(*goals, *chapters, *tracker) : nullptr;
  }
  bool IsCollectorsEdition() override { return edition; }
  // Holders that open the mini-game table's records as fake mini-games.
  std::unique_ptr<hom::HOMMinigameHolder> CreateMinigameHolder(hom::HOMRoom* room) override {
    return std::make_unique<TableHolder>(room, &trace);
  }

  // Shared by the fake mini-games of all holders made here, since each holder is given its
  // address.
  MinigameTrace trace;

  // Borrowed from the fixture, which owns the tables and the tracker.
  hom::GoalData* goals = nullptr;
  hom::ChapterData* chapters = nullptr;
  hom::CheckpointTracker* tracker = nullptr;
  bool edition = false;
};

// Each test runs a real HUD on panel files and tables written into the test's game folder. SetUp
// prepares files and tables but makes no HUD, so a test can still change files, keywords or
// profile values first; EnterAt or the test itself then creates it. Many of the parts it works
// with are singletons of the process, which is why both SetUp and TearDown put them back.
class MF2GameUITest : public GameTablesTest {
 protected:
  // A skip in the base's SetUp ends only that function, so it has to be asked for here, or the
  // lines below would run without what the base prepares.
  void SetUp() override {
    GameTablesTest::SetUp();
    if (IsSkipped()) return;
    // The panel files must be in place before a HUD is constructed, because its constructor loads
    // them. The manager is emptied first so that no panel kept from an earlier test stands in for
    // the ones written below.
    ui::UIManager::Instance().Reset();
    g_textureLoadingSuspended.dataCheck = true;
    vfx::RegisterWidgetKinds();
    HOMGoalManager::DestroyInstance();
    Write("ui/game_screen.ui", kScreen);
    // Both ends count: these are panels 4 to 8, one file for each, all of the same shape and
    // differing only in name.
    for (int i = MF2GameUI::kFirstMinigamePanel; i <= MF2GameUI::kLastMinigamePanel; ++i) {
      Write(std::string("ui/") + MF2GameUI::kPanelNames[i] + ".ui", ListPanel(MF2GameUI::kPanelNames[i]));
    }
    // The tracker is built on the checkpoints and the chapters, so those two are read before it.
    // The options get their pointers last, when everything they point to exists.
    goals_ = ReadTable<hom::GoalData>(kGoals);
    chapters_ = ReadTable<hom::ChapterData>("{ { Name = 'one' } }");
    checkpoints_ = ReadTable<hom::CheckpointManager>("{}");
    tracker_ = std::make_unique<hom::HOMActionTriggerEvents>(*checkpoints_, *chapters_);
    options_.goals = goals_.get();
    options_.chapters = chapters_.get();
    options_.tracker = tracker_.get();
  }

  // The HUD goes first, while the panels and managers it worked with are still there. The goal
  // manager must go here too: it was built on tables that belong to this fixture and are freed
  // right after.
  void TearDown() override {
    hud_.reset();
    hom::HOMPopupManager::Instance().Reset();
    HOMGoalManager::DestroyInstance();
    HOMJournal::ResetProcessState();
    // The inventory counts its slot widgets once per run: the fixture's panel has none, and the
    // next game in the process would be left with no slots.
    hom::HOMInventory::ResetProcessState();
    ui::UIManager::Instance().Reset();
    ui::SpriteSet::Instance().Clear();
    g_textureLoadingSuspended.dataCheck = false;
  }

  // The process's table read from the text given while it lives, and from the sample's file
  // again afterwards.
  template <typename Table>
  class ReplacedTable {
   public:
    // The file's old content is read in the initialiser list, before the body overwrites it. In
    // the other order the replacement would be saved as the sample. The text is written as it
    // stands, so it has to name its table itself, as in "Maps = {}".
    ReplacedTable(const MF2GameUITest& test, const std::string& text)
        : test_(test), sample_(ReadFileBytes(Table::Instance().Source().file)) {
      test_.Write(Table::Instance().Source().file, text);
      Table::Instance().Read();
    }
    // Runs at the end of the test's body, before TearDown, so the HUD in the fixture outlives the
    // replacement. Anything that still points to a record of the replaced table has to be gone by
    // then.
    ~ReplacedTable() {
      test_.Write(Table::Instance().Source().file, sample_);
      Table::Instance().Read();
    }
    // A copy would write the sample back and read the table when it died, ending the replacement
    // while the first object still lives.
    ReplacedTable(const ReplacedTable&) = delete;
    ReplacedTable& operator=(const ReplacedTable&) = delete;

   private:
    const MF2GameUITest& test_;
    std::string sample_;
  };

  // Makes a table of the test's own and leaves the process's instance alone. The caller gives only
  // the value; the table's name and " = " are put before it, so "{}" is enough for an empty table.
  template <typename Table>
  std::unique_ptr<Table> ReadTable(const std::string& lua) const {
    auto table = std::make_unique<Table>();
    Write(table->Source().file, std::string(table->Source().table) + " = " + lua);
    table->Read();
    return table;
  }

  // A player of that difficulty, and the HUD made and entered for them.
  MF2GameUI& EnterAt(int difficulty) {
    // The order matters: the difficulty is stored in the current player's profile, so the player
    // comes first, and Enter goes by the difficulty, so it is set before the HUD enters. The
    // reference returned is good until hud_ is reset or replaced.
    AddPlayer("ada");
    // The glows' sprites, kept by name without pictures, so that the buttons name the one they
    // show.
    for (const char* sprite : {MF2GameUI::kMapOnImage, MF2GameUI::kMapOffImage, MF2GameUI::kJournalOnImage,
                               MF2GameUI::kJournalOffImage}) {
      ui::SpriteSet::Instance().AddSprite(MakeSpriteDesc(sprite, std::string("ui_img/") + sprite + ".png"));
    }
    SetProfileValue(profile::kDifficulty, difficulty);
    hud_ = std::make_unique<MF2GameUI>();
    hud_->Enter();
    return *hud_;
  }
  // Time passes in steps of at most a tenth of a second.
  void Pass(float seconds) {
    // The tolerance swallows what rounding may leave after repeated subtraction, so that 0.6 is
    // six frames and not a seventh of almost no length. A time that is no multiple ends in a
    // shorter frame: 0.25 runs as 0.1, 0.1 and 0.05.
    while (seconds > 1e-5f) {
      const float step = std::min(seconds, 0.1f);
      hud_->Update(step);
      seconds -= step;
    }
  }
  // Needs a HUD that found its panel, since the root is null without one. For a name that occurs
  // twice in the screen, such as "MapBtn_fx", use OfKind instead.
  ui::UIWidget* Widget(const char* name) const { return hud_->GetRoot()->FindWidget(name); }
  // The event is fired at the widget itself, with no pointer position involved, so a test can also
  // try a button at a moment when the HUD should ignore it.
  void Click(const char* name) const { Widget(name)->FireEvent(ui::UIWidget::kEventLmbRelease); }
  void SetKeywords(const std::string& keywords) const {
    // The change is stored silently, so a test that alters goals while the HUD is running calls
    // the goal manager's Update itself before it looks at the line.
    store_->SetKeywords(keywords, HOMGameRMS::KeywordStorage::Permanent, 0, HOMGameRMS::KeywordNotify::Silent);
  }
  // Expected texts come from the string table by key, so the tests hold whatever wording it has.
  static std::string Shown(const std::string& key) { return WideToUtf8(lang::StrMan::Instance().GetShownText(key)); }

  // Members are destroyed from the last to the first: the HUD goes before the tracker, the tracker
  // before the checkpoints and chapters it was built on, and the options, which only point to
  // them, at the very end. Keep this order when adding a member.
  HUDOptions options_;
  std::unique_ptr<hom::GoalData> goals_;
  std::unique_ptr<hom::ChapterData> chapters_;
  std::unique_ptr<hom::CheckpointManager> checkpoints_;
  std::unique_ptr<hom::HOMActionTriggerEvents> tracker_;
  std::unique_ptr<MF2GameUI> hud_;
  std::vector<std::string> overlayCalls_;
};

// The first widget of that name and kind in the tree, depth first.
ui::UIWidget* OfKind(ui::UIWidget& root, const std::string& name, int kind) {
  // The screen has a particle widget and a video both named "MapBtn_fx", and the particle one, a
  // child of the button, comes first. Asked for the video, the search passes over it because its
  // kind differs and goes on to the later sibling. Null means that no widget matches in both name
  // and kind.
  if (root.GetType() == kind && root.GetName() == name) return &root;
  std::vector<ui::UIWidget*> children;
  root.GetChildren(children);
  for (ui::UIWidget* child : children) {
    if (ui::UIWidget* found = OfKind(*child, name, kind)) return found;
  }
  return nullptr;
}

// Places are sums of many small float steps, so they are compared with a tolerance, far smaller
// than the movement of a single tenth of a second.
void ExpectAt(const Vec2& actual, float x, float y, const char* what) {
  EXPECT_NEAR(actual.x, x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, y, 1e-4f) << what;
}

// The hidden places follow from kScreen's sizes. The top bar is 0.1 high and its part half as much
// again, so it hides at 0 - 0.15; the inventory goes down by 0.15 * 1.5 = 0.225 to 1.075; the
// goals panel goes left by 0.3 * 2 = 0.6. The panels on the right end at x 1.0 and not at 0.7 +
// 0.6, as their tree already starts off the screen there.
TEST_F(MF2GameUITest, EachPanelHidesOffItsEdgeByItsWholeTree) {
  MF2GameUI& hud = EnterAt(0);
  const struct {
    int panel;
    float shownX, shownY;
    float hiddenX, hiddenY;
  } rows[] = {
      {0, 0.25f, 0.0f, 0.25f, -0.15f},   // above the screen by the tree's height
      {1, 0.0f, 0.85f, 0.0f, 1.0f},      // below by it
      {2, 0.9f, 0.7f, 0.9f, 0.8f},       // nothing in its tree: its own size
      {3, 0.3f, 0.85f, 0.3f, 1.075f},
      {4, 0.3f, 0.85f, 0.3f, 1.85f},     // the play area above counts in its tree
      {5, 0.3f, 0.85f, 0.3f, 1.85f},
      {6, 0.3f, 0.85f, 0.3f, 1.85f},
      {7, 0.3f, 0.85f, 0.3f, 1.85f},
      {8, 0.3f, 0.85f, 0.3f, 1.85f},
      {9, 0.0f, 0.2f, -0.6f, 0.2f},      // left of the screen by the tree's width
      {10, 0.0f, 0.4f, -0.6f, 0.4f},
      {11, 0.7f, 0.2f, 1.0f, 0.2f},      // right of the screen
      {12, 0.7f, 0.4f, 1.0f, 0.4f},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(MF2GameUI::kPanelNames[row.panel]);
    // The widget is checked with an assertion that stops the test, because a panel that was not
    // loaded has no meaningful places to compare.
    const MF2GameUI::PANEL_SLIDE& slide = hud.GetPanelSlide(row.panel);
    ASSERT_NE(slide.widget.Get(), nullptr);
    ExpectAt(slide.shown, row.shownX, row.shownY, "shown");
    ExpectAt(slide.hidden, row.hiddenX, row.hiddenY, "hidden");
  }
  // The list panels live in "minigame_panels" now, their play areas fixed in place.
  ui::UIWidget* list = hud.GetPanelSlide(MF2GameUI::kFirstMinigamePanel).widget.Get();
  // The HUD has taken the list panel over from the UI manager: its parent is the container in the
  // game screen and the manager no longer lists it. The floating play area is what stays put while
  // its parent slides.
  EXPECT_EQ(list->GetParent(), Widget(MF2GameUI::kMinigamePanels));
  EXPECT_FALSE(ui::UIManager::Instance().HasPanel(list));
  EXPECT_TRUE(list->FindWidget("active_area")->IsFloating());
}

TEST_F(MF2GameUITest, APanelSlidesTurnsRoundWhereItIsAndAShownOneStays) {
  // Without goals the frame leaves the goals panel to the test.
  MF2GameUI& hud = EnterAt(1);
  const MF2GameUI::PANEL_SLIDE& inventory = hud.GetPanelSlide(MF2GameUI::kInventoryPanel);
  hud.ShowPanel(MF2GameUI::kInventoryPanel);
  Pass(0.3f);
  EXPECT_EQ(inventory.state, MF2GameUI::kShown) << "showing a shown panel changes nothing";
  ExpectAt(hud.GetPanelOffset(MF2GameUI::kInventoryPanel), 0.0f, 0.0f, "in place");

  // The goals panel slides in from 0.6 left of its place; half way a hide turns it round.
  const int goals = MF2GameUI::kGoalsPanel;
  hud.ShowPanel(goals);
  EXPECT_EQ(hud.GetPanelState(goals), MF2GameUI::kSlidingIn);
  Pass(0.25f);
  ExpectAt(hud.GetPanelOffset(goals), -0.3f, 0.0f, "half way in");
  hud.HidePanel(goals);
  EXPECT_EQ(hud.GetPanelState(goals), MF2GameUI::kSlidingOut);
  Pass(0.1f);
  ExpectAt(hud.GetPanelOffset(goals), -0.42f, 0.0f, "on from where it was");
  Pass(0.14f);
  EXPECT_EQ(hud.GetPanelState(goals), MF2GameUI::kSlidingOut) << "not yet out";
  hud.Update(0.02f);
  EXPECT_EQ(hud.GetPanelState(goals), MF2GameUI::kHidden) << "out after the time it had run";
  ExpectAt(hud.GetPanelOffset(goals), -0.6f, 0.0f, "at its hidden place");
}

// Only the panels from the inventory on are looked at; the top and bottom bars are outside this
// rule.
TEST_F(MF2GameUITest, ShowOnlyPanelKeepsOneOfTheLowerPanels) {
  MF2GameUI& hud = EnterAt(0);
  hud.ShowOnlyPanel(5);
  for (int i = MF2GameUI::kInventoryPanel; i < MF2GameUI::kPanelCount; ++i) {
    SCOPED_TRACE(i);
    const int32_t state = hud.GetPanelState(i);
    if (i == 5) {
      EXPECT_EQ(state, MF2GameUI::kSlidingIn);
    } else {
      // Both states are right here: a panel that was never in stays hidden, while one that was in
      // place, like the inventory after Enter, needs time to slide out.
      EXPECT_TRUE(state == MF2GameUI::kHidden || state == MF2GameUI::kSlidingOut) << state;
    }
  }
  EXPECT_EQ(hud.GetPanelState(MF2GameUI::kInventoryPanel), MF2GameUI::kSlidingOut);
  EXPECT_TRUE(hud.IsAnyPanelMoving());
}

TEST_F(MF2GameUITest, TheBarsMakeWayForAnOverlayWithoutHUDAndAreHalfWayOutAfterAQuarterSecond) {
  MF2GameUI& hud = EnterAt(0);
  // A bar takes half a second to come in, so 0.6 leaves a frame to spare and the offsets below
  // start from rest.
  Pass(0.6f);
  ASSERT_EQ(hud.GetPanelState(MF2GameUI::kBottomPanel), MF2GameUI::kShown);
  EXPECT_FALSE(hud.IsAnyPanelMoving());
  auto overlay = std::make_unique<FakeOverlay>("story", 3, &overlayCalls_);
  overlay->answers.showsHUD = false;
  hom::HOMPopupManager& popups = hom::HOMPopupManager::Instance();
  popups.QueuePopup(std::move(overlay), hom::OverlayPlace::kFront, std::string(), std::string(), std::string());
  // Queuing alone does not bring the overlay up; the popup manager's next Update does, and from
  // then on its answer about the HUD counts.
  popups.Update(0.01f);
  ASSERT_FALSE(popups.ShowsHUD());
  Pass(0.25f);
  EXPECT_EQ(hud.GetPanelState(MF2GameUI::kBottomPanel), MF2GameUI::kSlidingOut);
  // The bar's tree is 0.15 high and a quarter second is half the slide, which gives 0.075.
  ExpectAt(hud.GetPanelOffset(MF2GameUI::kBottomPanel), 0.0f, 0.075f, "half its tree's height down");
  EXPECT_EQ(hud.GetPanelState(MF2GameUI::kTopPanel), MF2GameUI::kSlidingOut);
  EXPECT_EQ(hud.GetPanelState(MF2GameUI::kInventoryPanel), MF2GameUI::kShown) << "the inventory stays";
}

// A bonus replay runs in the game screen with the HUD off: no bar, tab or inventory of its own
// comes in, only the panel the replayed game asks for slides; back on, the bars come again.
TEST_F(MF2GameUITest, AnOffHUDShowsNoPanelOfItsOwnAndSlidesWhatTheReplayedGameAsks) {
  // EnterAt is no use here, as it enters at once and the HUD has to be off before Enter.
  AddPlayer("ada");
  SetProfileValue(profile::kDifficulty, 0);
  hud_ = std::make_unique<MF2GameUI>();
  MF2GameUI& hud = *hud_;
  hud.suspended = true;
  hud.Enter();
  Pass(0.6f);
  for (int i = 0; i < MF2GameUI::kPanelCount; ++i) {
    EXPECT_EQ(hud.GetPanelState(i), MF2GameUI::kHidden) << "panel " << i;
  }
  const int game = MF2GameUI::kFirstMinigamePanel;
  hud.ShowOnlyPanel(game);
  Pass(0.6f);
  EXPECT_EQ(hud.GetPanelState(game), MF2GameUI::kShown) << "the replayed game's panel slides in";
  ExpectAt(hud.GetPanelOffset(game), 0.0f, 0.0f, "in place");
  EXPECT_EQ(hud.GetPanelState(MF2GameUI::kBottomPanel), MF2GameUI::kHidden);

  // No second Enter follows: the HUD notices in its Update that it is on again and brings the bars
  // in, which takes one slide.
  hud.suspended = false;
  Pass(0.6f);
  EXPECT_EQ(hud.GetPanelState(MF2GameUI::kBottomPanel), MF2GameUI::kShown) << "on again, the bars come back";
  EXPECT_EQ(hud.GetPanelState(MF2GameUI::kTopPanel), MF2GameUI::kShown);
}

TEST_F(MF2GameUITest, EnterShowsTheGoalsAndHintsTheDifficultyAllows) {
  const struct {
    int difficulty;
    bool goals;
    bool hints;
  } rows[] = {{0, true, true}, {1, true, true}, {2, true, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.difficulty);
    // The player is added in the first round only; later rounds change the difficulty of the same
    // profile.
    if (!store_->GetCurrentProfile()) AddPlayer("ada");
    SetProfileValue(profile::kDifficulty, row.difficulty);
    // Each round needs a freshly loaded screen: the old HUD goes first, then the UI manager's
    // panels. Otherwise the "stale" texts, which Enter is expected to clear, would already be gone
    // after the first round.
    hud_.reset();
    ui::UIManager::Instance().Reset();
    hud_ = std::make_unique<MF2GameUI>();
    hud_->Enter();
    EXPECT_EQ(hud_->AreGoalsEnabled(), row.goals);
    EXPECT_EQ(Widget(MF2GameUI::kGoalsButton)->IsVisible(), row.goals);
    EXPECT_EQ(hud_->AreHintsEnabled(), row.hints);
    EXPECT_EQ(hud_->GetPanelState(MF2GameUI::kInventoryPanel), MF2GameUI::kShown) << "the inventory is there at once";
    ExpectAt(hud_->GetPanelOffset(MF2GameUI::kInventoryPanel), 0.0f, 0.0f, "inventory");
    EXPECT_EQ(hud_->GetPanelState(MF2GameUI::kTopPanel), MF2GameUI::kSlidingIn);
    EXPECT_EQ(hud_->GetPanelState(MF2GameUI::kBottomPanel), MF2GameUI::kSlidingIn);
    EXPECT_EQ(hud_->GetPanelState(MF2GameUI::kGuidePanel), MF2GameUI::kHidden) << "no guide tab without the edition";
    EXPECT_FALSE(Widget("ho_leave")->IsVisible());
    EXPECT_FALSE(Widget("ho_leave_4")->IsVisible());
    EXPECT_FALSE(Widget(MF2GameUI::kInstructionsButton)->IsVisible());
    EXPECT_EQ(Widget(MF2GameUI::kGlobalHintText)->GetText(), "");
  }
  options_.edition = true;
  // The same HUD enters a second time, which shows that the edition is asked for on entering and
  // not just when the HUD is made.
  hud_->Enter();
  EXPECT_EQ(hud_->GetPanelState(MF2GameUI::kGuidePanel), MF2GameUI::kSlidingIn) << "the edition's guide tab";
}

TEST_F(MF2GameUITest, TimersStandStillWhileAPopupIsOpenButPanelsGoOnSliding) {
  MF2GameUI& hud = EnterAt(0);
  Pass(0.6f);
  // The panel's time starts with the click and not with the end of the slide: after 0.6 seconds,
  // of which 0.5 were the slide, the whole 0.6 is gone.
  Click(MF2GameUI::kGoalsButton);
  ASSERT_EQ(hud.GetPanelState(MF2GameUI::kGoalsPanel), MF2GameUI::kSlidingIn);
  const float full = hud.GetGoalsTimeLeft();
  Pass(0.6f);
  EXPECT_NEAR(hud.GetGoalsTimeLeft(), full - 0.6f, 1e-4f) << "the goals panel's time runs";

  // A popup opens: the goals panel makes way, sliding from the next frame on, while its time
  // stands.
  hom::HOMPopupManager::Instance().pendingPopups = 1;
  const float left = hud.GetGoalsTimeLeft();
  // This frame only turns the panel's state round; it does not move yet. Had it moved, the quarter
  // second after it would end at -0.42 instead of -0.3.
  hud.Update(0.1f);
  EXPECT_EQ(hud.GetPanelState(MF2GameUI::kGoalsPanel), MF2GameUI::kSlidingOut);
  Pass(0.25f);
  EXPECT_EQ(hud.GetPanelState(MF2GameUI::kGoalsPanel), MF2GameUI::kSlidingOut);
  ExpectAt(hud.GetPanelOffset(MF2GameUI::kGoalsPanel), -0.3f, 0.0f, "half way out under the popup");
  EXPECT_FLOAT_EQ(hud.GetGoalsTimeLeft(), left);
  Pass(0.3f);
  EXPECT_EQ(hud.GetPanelState(MF2GameUI::kGoalsPanel), MF2GameUI::kHidden) << "the slide went on to its end";
  EXPECT_FLOAT_EQ(hud.GetGoalsTimeLeft(), left);
  // The popup was only a number in a manager shared by the process, so the test takes it back
  // itself.
  hom::HOMPopupManager::Instance().pendingPopups = 0;
}

// On every difficulty the line and the goals panel's list follow each change of the goals.
class MF2GameUIGoalLineTest : public MF2GameUITest, public ::testing::WithParamInterface<int> {};

// The keywords are set before the HUD exists, so Enter already finds two goals in progress. Later
// changes go through three steps: the keyword, the goal manager's Update, and then the HUD's own,
// which holds the new text back until the bottom bar has finished its half second.
TEST_P(MF2GameUIGoalLineTest, TheGoalLineNamesTheGoalInProgressAndFollowsItOnceTheBarIsStill) {
  AddPlayer("ada");
  SetProfileValue(profile::kDifficulty, GetParam());
  SetKeywords("has_key");
  SetKeywords("has_map");
  hud_ = std::make_unique<MF2GameUI>();
  hud_->Enter();
  EXPECT_TRUE(Widget(MF2GameUI::kGoalsButton)->IsVisible()) << "the goals button is there";
  const ui::UIWidget* line = Widget(MF2GameUI::kGoalText);
  const ui::UIWidget* list = Widget(MF2GameUI::kGoalsListText);
  EXPECT_EQ(line->GetText(), Shown("open_door_shortdesc")) << "the line names the first goal";
  EXPECT_EQ(list->GetText(), Shown("open_door_shortdesc") + "\n" + Shown("read_map_shortdesc")) << "the panel lists both";

  SetKeywords("door_open");
  HOMGoalManager::Instance()->Update();
  hud_->Update(0.1f);
  EXPECT_EQ(line->GetText(), Shown("open_door_shortdesc")) << "not while the bar slides";
  EXPECT_TRUE(hud_->IsJournalRefreshPending()) << "the journal button follows too";
  // With the 0.1 before it this makes 0.6, past the end of the bar's slide, so the waiting refresh
  // is carried out.
  Pass(0.5f);
  EXPECT_EQ(line->GetText(), Shown("read_map_shortdesc")) << "the door's goal is done";
  EXPECT_EQ(list->GetText(), Shown("read_map_shortdesc"));

  SetKeywords("map_read");
  HOMGoalManager::Instance()->Update();
  Pass(0.6f);
  EXPECT_EQ(line->GetText(), Shown(MF2GameUI::kNoGoalsKey)) << "every goal is done";
  EXPECT_EQ(list->GetText(), Shown(MF2GameUI::kNoGoalsKey));
}

INSTANTIATE_TEST_SUITE_P(Difficulties, MF2GameUIGoalLineTest, ::testing::Values(0, 1, 2));

TEST_F(MF2GameUITest, ANewMapAreaLightsTheMapButtonAndVisitingItPutsItOut) {
  MF2GameUI& hud = EnterAt(0);
  ui::UIWidget* button = Widget(MF2GameUI::kMapButton);
  ASSERT_TRUE(button->IsVisible()) << "a new player's map is open";
  auto* video = dynamic_cast<ui::UIVideoWidget*>(OfKind(*hud.GetRoot(), MF2GameUI::kMapEffect, ui::UIWidget::kKindVideo));
  auto* particles =
      dynamic_cast<ui::UIPart2DWidget*>(OfKind(*hud.GetRoot(), MF2GameUI::kMapEffect, ui::UIWidget::kKindPart2D));
  ASSERT_NE(video, nullptr);
  ASSERT_NE(particles, nullptr);
  EXPECT_FALSE(video->IsVisible());
  EXPECT_TRUE(particles->emissionPaused);
  EXPECT_TRUE(video->IsPinned());

  // An area that is open but not yet visited is what lights the button. RefreshMapGlow acts at
  // once even though the bar is still sliding in, unlike RequestMapRefresh further down, which
  // waits.
  SetMapAreaState(kSecondArea, MapAreaState::kOpen);
  hud.RefreshMapGlow();
  EXPECT_EQ(ui::UIWidget::GetImageName(button->GetImage(ui::UIWidget::kImageOff)), MF2GameUI::kMapOnImage);
  EXPECT_TRUE(video->IsVisible());
  EXPECT_FALSE(particles->emissionPaused);

  SetMapAreaState(kSecondArea, MapAreaState::kVisited);
  hud.RequestMapRefresh();
  hud.Update(0.1f);
  EXPECT_TRUE(hud.IsMapRefreshPending()) << "it waits for the bar to stand still";
  Pass(0.5f);
  EXPECT_FALSE(hud.IsMapRefreshPending());
  EXPECT_EQ(ui::UIWidget::GetImageName(button->GetImage(ui::UIWidget::kImageOff)), MF2GameUI::kMapOffImage);
  EXPECT_FALSE(video->IsVisible());
  EXPECT_TRUE(particles->emissionPaused);
}

TEST_F(MF2GameUITest, AMapTableWithoutMapsLeavesTheGlowOff) {
  // Replaced before the HUD is made, so that it never sees the sample's maps. The area opened
  // below would light the button with those.
  const ReplacedTable<hom::MapData> table(*this, "Maps = {}");
  MF2GameUI& hud = EnterAt(0);
  SetMapAreaState(kSecondArea, MapAreaState::kOpen);
  hud.RefreshMapGlow();
  EXPECT_FALSE(OfKind(*hud.GetRoot(), MF2GameUI::kMapEffect, ui::UIWidget::kKindVideo)->IsVisible());
  EXPECT_EQ(ui::UIWidget::GetImageName(Widget(MF2GameUI::kMapButton)->GetImage(ui::UIWidget::kImageOff)),
            MF2GameUI::kMapOffImage);
}

TEST_F(MF2GameUITest, AnUnreadJournalPagePlaysTheOpeningThenTheGlowThenShowsTheImage) {
  HOMJournal::SetEnabled(true);
  Write("infos/journal.lua", "Journal = { { ID = 'letter', Title = 'Letter', Body = 'Dear friend' } }");
  hom::JournalData table;
  table.Read();
  // The journal is pointed at a table that lives in this function, so it has to be let go before
  // the function returns.
  HOMJournal::UseTable(&table);
  MF2GameUI& hud = EnterAt(0);
  HOMJournal* journal = HOMJournal::GetCurrent();
  ASSERT_NE(journal, nullptr);
  ui::UIWidget* image = Widget(MF2GameUI::kJournalImage);
  ui::UIWidget* glow = OfKind(*hud.GetRoot(), MF2GameUI::kJournalEffect, ui::UIWidget::kKindVideo);
  ASSERT_NE(glow, nullptr);
  ui::UIWidget* opening = Widget(MF2GameUI::kJournalOpening);
  EXPECT_TRUE(Widget(MF2GameUI::kJournalButton)->IsActive()) << "refreshed on entering";
  EXPECT_EQ(ui::UIWidget::GetImageName(image->GetImage(image->GetImageState(ui::UIWidget::kImageClick))),
            MF2GameUI::kJournalOffImage);

  journal->AddEntry("letter", "1", HOMJournal::Select::kNo);
  hud.RequestJournalRefresh();
  // The refresh waits for the bar, in by the sixth frame; the opening then plays at once.
  Pass(0.55f);
  ASSERT_FALSE(hud.IsJournalRefreshPending());
  EXPECT_EQ(ui::UIWidget::GetImageName(image->GetImage(image->GetImageState(ui::UIWidget::kImageClick))),
            MF2GameUI::kJournalOnImage);
  // The three widgets take turns: while the opening plays, the image and the glow are both hidden,
  // and they come back together when it is over.
  ASSERT_TRUE(hud.IsJournalOpening());
  EXPECT_TRUE(opening->IsVisible());
  EXPECT_FALSE(image->IsVisible());
  EXPECT_FALSE(glow->IsVisible());
  // The opening has no clip here, so it is over at the next frame.
  hud.Update(0.1f);
  EXPECT_FALSE(hud.IsJournalOpening());
  EXPECT_FALSE(opening->IsVisible());
  EXPECT_TRUE(glow->IsVisible()) << "then the glow";
  EXPECT_TRUE(image->IsVisible()) << "and the image again";
  HOMJournal::UseTable(nullptr);
}

TEST_F(MF2GameUITest, ButtonsWaitForTheBarAndFollowTheirRules) {
  MF2GameUI& hud = EnterAt(0);
  // Tutorial mode is on so that the map button's first use is recorded in the profile; the early
  // clicks must leave that profile untouched.
  SetProfileValue(profile::kTutorialMode, 1);
  Click(MF2GameUI::kGoalsButton);
  Click(MF2GameUI::kMapButton);
  EXPECT_EQ(hud.GetPanelState(MF2GameUI::kGoalsPanel), MF2GameUI::kHidden) << "nothing while the bar slides";
  EXPECT_EQ(GetProfileValue(profile::kMapTutorial), 0);

  Pass(0.6f);
  Click(MF2GameUI::kMapButton);
  EXPECT_EQ(GetProfileValue(profile::kMapTutorial), 2);
  EXPECT_EQ(GetProfileValue(profile::kMapButtonUsed), 1) << "first used with tutorials on";

  Click(MF2GameUI::kGoalsButton);
  EXPECT_EQ(hud.GetPanelState(MF2GameUI::kGoalsPanel), MF2GameUI::kSlidingIn);
  // The second click comes with no frame in between, so the panel is turned round at the very
  // start of its slide.
  Click(MF2GameUI::kGoalsButton);
  EXPECT_EQ(hud.GetPanelState(MF2GameUI::kGoalsPanel), MF2GameUI::kSlidingOut) << "a sliding panel goes back";
  Pass(0.6f);
  Click(MF2GameUI::kGoalsButton);
  Pass(0.6f);
  ASSERT_EQ(hud.GetPanelState(MF2GameUI::kGoalsPanel), MF2GameUI::kShown);
  // No game state is entered in this test, so a click on the goal line leaves the panel as it is,
  // while the goals button works without one.
  Click(MF2GameUI::kGoalText);
  EXPECT_EQ(hud.GetPanelState(MF2GameUI::kGoalsPanel), MF2GameUI::kShown) << "the goal line needs a game state";
  Click(MF2GameUI::kGoalsButton);
  EXPECT_EQ(hud.GetPanelState(MF2GameUI::kGoalsPanel), MF2GameUI::kSlidingOut);

  // The goals panel does not open over a popup.
  Pass(0.6f);
  hom::HOMPopupManager::Instance().pendingPopups = 1;
  Click(MF2GameUI::kGoalsButton);
  EXPECT_EQ(hud.GetPanelState(MF2GameUI::kGoalsPanel), MF2GameUI::kHidden);
  hom::HOMPopupManager::Instance().pendingPopups = 0;

  Vec2 target;
  ASSERT_TRUE(hud.GetMapButtonTarget(target, true));
  const ui::UIWidget* map = Widget(MF2GameUI::kMapButton);
  // With the bar in place the button's corner is at 0.7, 0.85 and its size 0.05 by 0.1, so the
  // middle is at 0.725, 0.9.
  ExpectAt(target, map->GetAbsolutePos().x + map->GetSize().x * 0.5f, map->GetAbsolutePos().y + map->GetSize().y * 0.5f,
           "the map button's middle");
}

TEST_F(MF2GameUITest, TheLocketButtonOpensTheLocketGameAndClickedAgainAsksItToClose) {
  StateJournal calls;
  // The locket is opened within a game state, so one is entered by hand and left at the end; it is
  // local to the test and must not stay current after it.
  RecordingGameState state(calls);
  ASSERT_TRUE(state.OnEnter());
  MF2GameUI& hud = EnterAt(0);
  Pass(0.6f);
  Click(MF2GameUI::kLocketButton);
  hom::HOMPopupManager& popups = hom::HOMPopupManager::Instance();
  EXPECT_EQ(popups.GetRequestCount(), 0u) << "not while the locket is off";
  SetProfileValue(profile::kLocketEnabled, 1);
  hud.RefreshLocketButton(true);
  ASSERT_TRUE(Widget(MF2GameUI::kLocketButton)->IsVisible());

  Click(MF2GameUI::kLocketButton);
  // The tutorial value is written although nothing opens: the table has no locket game yet, so the
  // holder refuses the name and no request is left in the queue.
  EXPECT_EQ(GetProfileValue(profile::kLocketTutorial), 2);
  EXPECT_EQ(popups.GetRequestCount(), 0u) << "a locket game the holder cannot open goes with it";

  // The locket game in the mini-game table, for this test alone.
  const ReplacedTable<hom::MinigameData> table(*this, "Minigames = { { Name = 'locket_game', Type = 'locket' } }");
  Click(MF2GameUI::kLocketButton);
  ASSERT_EQ(popups.GetRequestCount(), 1u) << "queued as a mini-game overlay";
  hom::HOMMinigameBase* locket = hom::HOMMinigameManager::Instance().FindByName(MF2GameUI::kLocketGame);
  ASSERT_NE(locket, nullptr);
  EXPECT_FALSE(locket->IsSkipRequested());
  Click(MF2GameUI::kLocketButton);
  EXPECT_TRUE(locket->IsSkipRequested()) << "the running locket game is asked to close";
  EXPECT_EQ(popups.GetRequestCount(), 1u) << "and no second one opens";
  // The fake mini-game was given a pointer to its record in the replaced table. The popups are
  // emptied here, before that table reads the sample again at the end of the test.
  popups.Reset();
  state.OnExit();
}

TEST_F(MF2GameUITest, WithoutItsPanelEveryOperationDoesNothing) {
  // Removed before the HUD is made, as the constructor is what looks for the file. The HUD is then
  // built by hand so that the missing root and the logged error can be checked before Enter.
  std::filesystem::remove(GameFolder() + "/ui/game_screen.ui");
  AddPlayer("ada");
  hud_ = std::make_unique<MF2GameUI>();
  EXPECT_EQ(hud_->GetRoot(), nullptr);
  EXPECT_TRUE(log_.Contains(MSG_ERROR, "The HUD has no panel game_screen"));
  hud_->Enter();
  hud_->Update(0.1f);
  // The loop runs over all panel numbers, since none of them has a widget now and each call has to
  // cope with that.
  for (int i = 0; i < MF2GameUI::kPanelCount; ++i) {
    hud_->ShowPanel(i);
    hud_->HidePanel(i);
  }
  hud_->ShowOnlyPanel(4);
  hud_->RefreshMapButton(false);
  hud_->RefreshLocketButton(false);
  hud_->RefreshLocketEffect();
  hud_->RefreshMapGlow();
  hud_->RefreshJournalButton(false);
  hud_->RefreshGoalText();
  hud_->Update(0.6f);
  hud_->Exit();
  Vec2 target;
  EXPECT_FALSE(hud_->GetJournalButtonTarget(target, true));
  EXPECT_FALSE(hud_->GetMapButtonTarget(target, false));
  EXPECT_FALSE(hud_->GetLocketButtonTarget(target, false));
  ExpectAt(hud_->GetPanelOffset(1), 0.0f, 0.0f, "no panel");
  hud_->ShowMessage(L"still", 1.0f, 0);
  EXPECT_EQ(hud_->GetMessage(), L"still") << "the message keeps working";
}

TEST_F(MF2GameUITest, AMissingListPanelIsLeftOutAndTheOthersWork) {
  // This is panel 6. The game screen itself is still there, so the loss is logged as a warning and
  // not as an error, and the numbers of the other panels do not shift.
  std::filesystem::remove(GameFolder() + "/ui/panel_minigame_ho2.ui");
  MF2GameUI& hud = EnterAt(0);
  EXPECT_EQ(hud.GetPanelSlide(6).widget.Get(), nullptr);
  EXPECT_TRUE(log_.Contains(MSG_WARNING, "The HUD's list panel panel_minigame_ho2 is missing"));
  for (int i : {4, 5, 7, 8}) {
    SCOPED_TRACE(i);
    EXPECT_NE(hud.GetPanelSlide(i).widget.Get(), nullptr);
  }
  // Asking for the missing panel still sends the others away, so the inventory goes although
  // nothing takes its place. Asking for panel 7 afterwards shows that the HUD is not stuck in that
  // state.
  hud.ShowOnlyPanel(6);
  Pass(0.6f);
  EXPECT_EQ(hud.GetPanelState(MF2GameUI::kInventoryPanel), MF2GameUI::kHidden);
  hud.ShowOnlyPanel(7);
  Pass(0.6f);
  EXPECT_EQ(hud.GetPanelState(7), MF2GameUI::kShown);
  ExpectAt(hud.GetPanelOffset(7), 0.0f, 0.0f, "the next list panel shows");
}

}  // namespace
