// The sliding-block puzzle: the board and its cell from the blocks, the exit corridor, which
// blocks slide which way, the exit block dragged out by the pointer, two rounds with their own
// blocks and exits, both hints, the reset, and boards that cannot be played.
#include "minigames/slides/hom_minigame_unblock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/log.h"
#include "core/random.h"
#include "graphics/dd_man.h"
#include "hom/data/room_presentation_data.h"
#include "hom/effects/hom_effect.h"
#include "hom/effects/hom_effect_factory.h"
#include "hom/effects/hom_effect_manager.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "tests/minigames/slides/slide_board.h"
#include "tests/support/probe_item_anim.h"
#include "tests/support/room_layout_file.h"

namespace slide_test {
namespace {

using hom::HOMMinigameUnblock;
using Cells = std::set<std::pair<int, int>>;

// The two rounds of the board. Round 1, 6 × 6: the exit block "exit" (2 × 1) on row 2 with its
// exit at X 7, Y 3, beside the board; "wide" (2 × 1), "tall" (1 × 2), the squares "corner" and
// "stop" (1 × 1) and "square" (2 × 2). Round 2, 5 × 5: the exit block "exit2" (1 × 2) in
// column 2 with its exit at X 3, Y 6, below the board, and "first2" and "last2" in its corners.
const struct {
  const char* name;
  float column, row, width, height;
  const char* fields;
} kUnblockBlocks[] = {
    {"exit", 0, 2, 2, 1, "Params = \"X[7],Y[3]\", RoundMin = 1, RoundMax = 1"},
    {"wide", 0, 5, 2, 1, "RoundMin = 1, RoundMax = 1"},
    {"tall", 3, 0, 1, 2, "RoundMin = 1, RoundMax = 1"},
    {"corner", 0, 0, 1, 1, "RoundMin = 1, RoundMax = 1"},
    {"stop", 5, 1, 1, 1, "RoundMin = 1, RoundMax = 1"},
    {"square", 4, 4, 2, 2, "RoundMin = 1, RoundMax = 1"},
    {"exit2", 2, 0, 1, 2, "Params = \"X[3],Y[6]\", RoundMin = 2, RoundMax = 2"},
    {"first2", 0, 0, 1, 1, "RoundMin = 2, RoundMax = 2"},
    {"last2", 4, 4, 1, 1, "RoundMin = 2, RoundMax = 2"},
};

// The board of the record "slide" in two rounds over a holder of its own, with the layout
// "unblock_hints" (waypoints of UIDs 1, 2 and 3) and the effect record "slide_hint" of a kind
// that journals "<record> <params>" when it starts.
class UnblockTest : public SlideBoardTest {
 protected:
  UnblockTest() {
    record_.Rounds = 2;
    record_.Layout = "unblock_hints";
    RoomLayoutFile file;
    file.layout.CreateWaypoint(Vec2(0.25f, 0.5f), 0, 0.0f, -1, -1);
    file.layout.CreateWaypoint(Vec2(0.125f, 0.75f), 0, 0.0f, -1, -1);
    file.layout.CreateWaypoint(Vec2(0.375f, 0.0625f), 0, 0.0f, -1, -1);
    std::filesystem::create_directories("layouts");
    EXPECT_TRUE(file.layout.Save("layouts/unblock_hints.lua"));
    hom::HOMEffectFactory::Instance().Register(
        "recorded",
        [this](const hom::EffectInfo* info) {
          return std::unique_ptr<hom::HOMEffect>(std::make_unique<RecordedEffect>(info, &effects_));
        },
        hom::HOMEffectFactory::Present::kReplace);
    effectTable_ = data_.Read<hom::EffectData>(R"({ { Name = "slide_hint", Type = "recorded" } })");
    hom::HOMEffectManager::Instance().UseEffectTable(effectTable_.get());
    ResetProbeItemAnims();
  }
  ~UnblockTest() override {
    game_.reset();
    hom::HOMEffectManager::Instance().Reset();
    hom::HOMEffectManager::Instance().UseEffectTable(nullptr);
    hom::HOMEffectFactory::Instance().Reset();
    hom::HOMMinigameItemAnimFactory::Instance().Reset();
    ResetProbeItemAnims();
  }

  // Lays the blocks (all of them, or the first `count`) and lists them.
  void LayBlocks(size_t count = sizeof kUnblockBlocks / sizeof kUnblockBlocks[0]) {
    std::vector<std::string> entries;
    for (size_t i = 0; i < count; ++i) {
      const auto& block = kUnblockBlocks[i];
      Piece(block.name, block.column, block.row, block.width, block.height);
      entries.push_back("Item = \"" + std::string(block.name) + "\", " + block.fields);
    }
    ListEntries(entries);
  }
  // The game over the listed blocks with the parameters, set up in the first round.
  HOMMinigameUnblock& Make(const std::string& parameters = std::string()) {
    record_.Parameters.Parse(parameters, true);
    game_ = std::make_unique<HOMMinigameUnblock>(&room_);
    game_->SetHolder(&holder_);
    game_->Setup(&record_);
    return *game_;
  }
  HOMMinigameUnblock& Started(const std::string& parameters = std::string()) {
    LayBlocks();
    HOMMinigameUnblock& game = Make(parameters);
    game.StartGame();
    return game;
  }
  Entry* EntryOf(const std::string& name) const {
    for (const auto& entry : game_->GetEntries()) {
      if (entry->item.Get() && entry->item.Get()->GetName() == name) return entry.get();
    }
    return nullptr;
  }
  Cells Blockers() const {
    Cells cells;
    for (const auto& entry : game_->GetEntries()) {
      if (!entry->item.Get()) cells.insert({entry->column, entry->row});
    }
    return cells;
  }
  // Every cell of the board's columns × rows but the cells given.
  static Cells AllBut(int columnFrom, int columnTo, int rowFrom, int rowTo, const Cells& left) {
    Cells cells;
    for (int column = columnFrom; column <= columnTo; ++column) {
      for (int row = rowFrom; row <= rowTo; ++row) {
        if (!left.count({column, row})) cells.insert({column, row});
      }
    }
    return cells;
  }
  std::string CellOf(const std::string& name) const {
    const Entry* entry = EntryOf(name);
    return std::to_string(entry->column) + "," + std::to_string(entry->row);
  }
  // Moves the block as a drag would, a tenth of a cell at a time, and lets it go.
  void Slide(const std::string& name, int columns, int rows) {
    Entry* entry = EntryOf(name);
    const int steps = 10 * std::max(std::abs(columns), std::abs(rows));
    const Vec2 step(0.1f * static_cast<float>(columns) / static_cast<float>(steps),
                    0.1f * static_cast<float>(rows) / static_cast<float>(steps));
    for (int i = 0; i < steps; ++i) game_->MoveEntry(entry, step, false, false);
    game_->SnapEntry(entry, true);
  }

  hom::HOMMinigameHolder holder_;
  std::unique_ptr<hom::EffectData> effectTable_;
  std::vector<std::string> effects_;
  std::unique_ptr<HOMMinigameUnblock> game_;

 private:
  class RecordedEffect : public hom::HOMEffect {
   public:
    RecordedEffect(const hom::EffectInfo* info, std::vector<std::string>* journal)
        : HOMEffect(info), journal_(journal) {}
    void Start() override {
      journal_->push_back(GetRecord()->Name + " " + GetParams());
      HOMEffect::Start();
    }

   private:
    std::vector<std::string>* journal_;
  };
};

// ---- the board ----

TEST_F(UnblockTest, TheFirstRoundsBlocksMakeASixBySixBoardWidenedByTheExitCorridor) {
  HOMMinigameUnblock& game = Started();
  EXPECT_EQ(game.GetTypeName(), "unblock");
  EXPECT_FALSE(game.IsSetupFailed());
  EXPECT_NEAR(game.GetCellSize().x, 0.1f, 1e-6f);
  EXPECT_NEAR(game.GetCellSize().y, 0.1f, 1e-6f);
  EXPECT_NEAR(game.GetOrigin().x, 0.1f, 1e-6f);
  EXPECT_NEAR(game.GetBoardExtent().x, 0.6f, 1e-5f);
  EXPECT_NEAR(game.GetBoardExtent().y, 0.6f, 1e-5f);
  EXPECT_EQ(game.GetColumns(), 7);
  EXPECT_EQ(game.GetRows(), 6);
  EXPECT_EQ(Blockers(), AllBut(6, 6, 0, 5, {{6, 2}}));
  ASSERT_NE(game.GetExitBlock(), nullptr);
  EXPECT_EQ(game.GetExitBlock(), EntryOf("exit"));
  EXPECT_EQ(game.GetExitColumn(), 6);
  EXPECT_EQ(game.GetExitRow(), 2);
  EXPECT_EQ(game.GetExitCandidates(), (std::vector<Entry*>{EntryOf("exit"), EntryOf("exit2")}));
  const struct {
    const char* name;
    int column, row, width, height;
  } spans[] = {{"exit", 0, 2, 2, 1}, {"tall", 3, 0, 1, 2}, {"square", 4, 4, 2, 2}, {"stop", 5, 1, 1, 1}};
  for (const auto& span : spans) {
    SCOPED_TRACE(span.name);
    const Entry* entry = EntryOf(span.name);
    EXPECT_EQ(entry->column, span.column);
    EXPECT_EQ(entry->row, span.row);
    EXPECT_EQ(entry->width, span.width);
    EXPECT_EQ(entry->height, span.height);
  }
  // The second round's blocks wait hidden.
  EXPECT_FALSE(Find("exit2")->IsVisible());
  EXPECT_TRUE(Find("exit")->IsVisible());
  EXPECT_TRUE(game.IsResettable());
  EXPECT_FALSE(game.IsSolved());
}

TEST_F(UnblockTest, TheCellIsTheLargestSideThatTheBlocksAreWholeMultiplesOf) {
  const struct {
    int second;
    const char* parameters;
    float cellWidth;
    float cellHeight;
    int columns;
  } cases[] = {
      // 100 and 200 pixels: 100, four cells exactly.
      {200, "", 0.125f, 0.125f, 4},
      // 100 and 230: 2.3 is no multiple (a remainder of 0.3), so 100 and not 115.
      {230, "", 0.125f, 0.125f, 4},
      // 100 and 210: 2.1 is close enough, so 105, and 3.8 cells make four.
      {210, "", 0.13125f, 0.125f, 4},
      // Only both sizes replace the derived cell, as pixels of the screen.
      {200, "GridSizeX[80]", 0.125f, 0.125f, 4},
      {200, "GridSizeX[80],GridSizeY[80]", 0.1f, 80.0f / 600.0f, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.second) + " " + c.parameters);
    ClearRoom();
    // Blocks 75 pixels high, 100 wide but one, over a board of 400 × 300 pixels.
    const auto add = [this](const char* name, int x, int y, int width) {
      auto item = std::make_unique<FakeItem>(&room_);
      item->Init(name, "", x, y, width, 75, 1, "");
      room_.AddItem(std::move(item));
    };
    add("small", 100, 75, 100);
    add("long", 200, 75, c.second);
    add("far", 400, 300, 100);
    ListItems({"small", "long", "far"});
    HOMMinigameUnblock& game = Make(c.parameters);
    EXPECT_FALSE(game.IsSetupFailed());
    EXPECT_NEAR(game.GetCellSize().x, c.cellWidth, 1e-5f);
    EXPECT_NEAR(game.GetCellSize().y, c.cellHeight, 1e-5f);
    EXPECT_NEAR(game.GetBoardExtent().x, 0.5f, 1e-5f);
    EXPECT_NEAR(game.GetBoardExtent().y, 0.5f, 1e-5f);
    EXPECT_EQ(game.GetColumns(), c.columns);
    // 300 pixels in 75 or, at 80, in 3.75 cells: four rows either way.
    EXPECT_EQ(game.GetRows(), 4);
  }
}

TEST_F(UnblockTest, AHostileGridSizeIsClampedWithOneLineBeforeItBecomesACell) {
  const struct {
    const char* parameters;
    float cellWidth;
    const char* line;
  } cases[] = {
      // The size was cast to an int as read: 1e30 overflowed the conversion.
      {"GridSizeX[1.0e30],GridSizeY[80]", 65536.0f / 800.0f,
       "infos/minigames.lua: minigame slide: \"GridSizeX\" 1e+30 is outside -1 to 65536; using 65536"},
      {"GridSizeX[80],GridSizeY[-1.0e30]", 0.125f, "\"GridSizeY\" -1e+30 is outside -1 to 65536; using -1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parameters);
    ClearRoom();
    log_.Clear();
    auto item = std::make_unique<FakeItem>(&room_);
    item->Init("small", "", 100, 75, 100, 75, 1, "");
    room_.AddItem(std::move(item));
    auto far = std::make_unique<FakeItem>(&room_);
    far->Init("far", "", 400, 300, 100, 75, 1, "");
    room_.AddItem(std::move(far));
    ListItems({"small", "far"});
    record_.Parameters = num::ParamSet();
    HOMMinigameUnblock& game = Make(c.parameters);
    EXPECT_EQ(log_.Count(MSG_BADDATA, c.line), 1);
    EXPECT_EQ(log_.Count(MSG_BADDATA, "is outside"), 1);
    EXPECT_FALSE(game.IsSetupFailed());
    EXPECT_NEAR(game.GetCellSize().x, c.cellWidth, 1e-4f);
  }
}

// ---- moves ----

TEST_F(UnblockTest, LongBlocksSlideAlongTheirLengthAndTheSwitchesFreeThem) {
  const struct {
    const char* parameters;
    const char* block;
    bool sideways;
    bool upDown;
  } cases[] = {
      {"", "wide", true, false},
      {"", "tall", false, true},
      {"", "square", true, true},
      {"", "exit", true, false},
      {"FreeMove", "wide", true, true},
      {"FreeMove", "tall", true, true},
      {"ExitItemFreeMove", "exit", true, true},
      {"ExitItemFreeMove", "wide", true, false},
      {"ExitItemFreeMove", "tall", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.parameters) + " " + c.block);
    ClearRoom();
    HOMMinigameUnblock& game = Started(c.parameters);
    EXPECT_EQ(game.CanMoveHorizontally(EntryOf(c.block)), c.sideways);
    EXPECT_EQ(game.CanMoveVertically(EntryOf(c.block)), c.upDown);
    EXPECT_FALSE(game.CanMoveHorizontally(nullptr));
  }
  // Moved as a drag moves them: the tall block stays put sideways and slides down.
  ClearRoom();
  Started();
  Slide("tall", 1, 0);
  EXPECT_EQ(CellOf("tall"), "3,0");
  Slide("tall", 0, 1);
  EXPECT_EQ(CellOf("tall"), "3,1");
  Slide("wide", 0, -1);
  EXPECT_EQ(CellOf("wide"), "0,5");
  Slide("wide", 1, 0);
  EXPECT_EQ(CellOf("wide"), "1,5");
}

TEST_F(UnblockTest, OnlyTheExitRowLeadsOffTheBoardAndTheExitBlockDraggedOutSolvesTheRound) {
  HOMMinigameUnblock& game = Started();
  // The blockers beside the exit row hold the blocks on the board.
  Slide("stop", 1, 0);
  EXPECT_EQ(CellOf("stop"), "5,1");
  Slide("square", 1, 0);
  EXPECT_EQ(CellOf("square"), "4,4");
  EXPECT_FALSE(game.CheckGameOver());
  EXPECT_FALSE(game.IsStopped());

  // The pointer drags the exit block along row 2, five cells to the right.
  Drag(game, 0, 2, Vec2(0.01f, 0.0f), 52);
  EXPECT_EQ(game.GetHeld(), nullptr);
  EXPECT_EQ(CellOf("exit"), "5,2");
  EXPECT_NEAR(At(Find("exit")).x, 0.6f, 1e-5f);
  EXPECT_TRUE(game.IsSolved());
  game.CheckGameOver();
  EXPECT_TRUE(game.IsStopped());
  EXPECT_TRUE(game.IsRoundEnded());
}

// ---- rounds ----

TEST_F(UnblockTest, ARoundOverClearsItsBlockersAndBlocksAndTheNextRoundLaysItsOwnBoard) {
  RegisterProbeItemAnim("probe");
  record_.ItemAnim = "probe";
  HOMMinigameUnblock& game = Started();
  ASSERT_NE(game.GetItemAnim(), nullptr);
  // The item animation is still busy with "tall": it is left to it.
  ProbeItemAnims().answersTrue.insert("probe itembusy tall");
  game.EndRound();
  EXPECT_TRUE(Blockers().empty());
  for (const char* name : {"exit", "wide", "corner", "stop", "square"}) EXPECT_FALSE(Find(name)->IsVisible()) << name;
  EXPECT_TRUE(Find("tall")->IsVisible());
  EXPECT_FALSE(Find("exit2")->IsVisible());

  // The animation has hidden it by the time the next round starts.
  Find("tall")->SetVisible(false);
  holder_.SetRoundIndex(1);
  log_.Clear();
  game.StartRound(2);
  for (const char* name : {"exit2", "first2", "last2"}) EXPECT_TRUE(Find(name)->IsVisible()) << name;
  EXPECT_EQ(game.GetExitBlock(), EntryOf("exit2"));
  EXPECT_EQ(game.GetExitColumn(), 2);
  EXPECT_EQ(game.GetExitRow(), 5);
  // A 5 × 5 board that grows a row below, blocked but for the exit column.
  EXPECT_EQ(game.GetColumns(), 5);
  EXPECT_EQ(game.GetRows(), 6);
  EXPECT_EQ(Blockers(), AllBut(0, 4, 5, 5, {{2, 5}}));
  EXPECT_FALSE(log_.Contains("No exit item for current round!"));
  Slide("exit2", 0, 4);
  EXPECT_EQ(CellOf("exit2"), "2,4");
  EXPECT_TRUE(game.IsSolved());

  // The last round's end hands the round's blocks back to the item animation.
  ProbeItemAnims().calls.clear();
  game.EndRound();
  EXPECT_TRUE(game.IsLastRound());
  const std::vector<std::string>& calls = ProbeItemAnims().calls;
  for (const char* name : {"exit2", "first2", "last2"}) {
    EXPECT_NE(std::find(calls.begin(), calls.end(), std::string("probe release ") + name), calls.end()) << name;
  }
  EXPECT_EQ(std::find(calls.begin(), calls.end(), "probe release exit"), calls.end());
  EXPECT_TRUE(Find("exit2")->IsVisible());
}

TEST_F(UnblockTest, ARoundWithoutAnExitWarnsAndCanOnlyBeSkipped) {
  record_.Rounds = 1;
  Piece("wide", 0, 5, 2, 1);
  Piece("corner", 0, 0, 1, 1);
  Piece("far", 5, 0, 1, 1);
  ListItems({"wide", "corner", "far"});
  HOMMinigameUnblock& game = Make();
  game.StartGame();
  EXPECT_TRUE(log_.Contains(MSG_WARNING, "No exit item for current round!"));
  EXPECT_EQ(game.GetExitBlock(), nullptr);
  EXPECT_TRUE(Blockers().empty());
  EXPECT_FALSE(game.IsSolved());
  EXPECT_FALSE(game.CheckGameOver());
  EXPECT_FALSE(game.IsStopped());
  game.SkipGame();
  EXPECT_TRUE(game.IsStopped());
  game.EndGame();
}

// ---- hints and the reset ----

TEST_F(UnblockTest, HintRemoveHidesARandomBlockOtherThanTheExitBlock) {
  HOMMinigameUnblock& game = Started("HintRemove");
  std::set<std::string> hidden;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    game.ResetGame(0);
    for (const char* name : {"wide", "tall", "corner", "stop", "square"}) Find(name)->SetHidden(false);
    room_.hints.clear();
    CRandSeed(seed);
    EXPECT_EQ(game.ShowHint(nullptr), 2);
    std::vector<std::string> gone;
    for (const char* name : {"exit", "wide", "tall", "corner", "stop", "square"}) {
      if (!Find(name)->IsVisible()) gone.push_back(name);
    }
    ASSERT_EQ(gone.size(), 1u);
    EXPECT_NE(gone[0], "exit");
    hidden.insert(gone[0]);
    // The room's hint runs with no items.
    EXPECT_TRUE(room_.hints.empty());
  }
  // The choice is random over every other shown block.
  EXPECT_EQ(hidden, (std::set<std::string>{"wide", "tall", "corner", "stop", "square"}));
  EXPECT_TRUE(effects_.empty());
  // A block taken away no longer stands in the way.
  for (const char* name : {"wide", "tall", "corner", "stop", "square"}) Find(name)->SetHidden(false);
  Slide("tall", 0, 1);
  EXPECT_EQ(CellOf("tall"), "3,1");
  Drag(game, 0, 2, Vec2(0.01f, 0.0f), 52);
  EXPECT_EQ(CellOf("exit"), "1,2");
  Find("tall")->SetHidden(true);
  Drag(game, 1, 2, Vec2(0.01f, 0.0f), 52);
  EXPECT_EQ(CellOf("exit"), "5,2");
  // Once every other block is gone there is nothing left to take away.
  for (const char* name : {"wide", "corner", "stop", "square"}) Find(name)->SetHidden(true);
  EXPECT_EQ(game.ShowHint(nullptr), 0);
}

TEST_F(UnblockTest, TheHintEffectGetsTheHintWaypointsOfTheLayoutInTheirOrder) {
  // "3|1,0": the waypoints of UIDs 2 and 0; 0 adds none; 9 is not in the layout.
  HOMMinigameUnblock& game = Started("HintFX['3|1,0|9']");
  EXPECT_EQ(game.GetHintWaypoints(), (std::vector<int>{2, 0, 8}));
  ASSERT_NE(game.GetLayout(), nullptr);
  // A layout file cannot keep UID 0 (its loader numbers such waypoints anew): given here.
  game.GetLayout()->FindWaypoint(1)->uid = 0;
  EXPECT_EQ(game.ShowHint(nullptr), 1);
  EXPECT_EQ(effects_, (std::vector<std::string>{"slide_hint |x0[0.12500]|y0[0.75000]|x1[0.25000]|y1[0.50000]"}));
  for (const char* name : {"exit", "wide", "tall", "corner", "stop", "square"}) EXPECT_TRUE(Find(name)->IsVisible());

  // Without the effect record: logged, no hint.
  effects_.clear();
  auto empty = data_.Read<hom::EffectData>("{ }");
  hom::HOMEffectManager::Instance().UseEffectTable(empty.get());
  EXPECT_EQ(game.ShowHint(nullptr), 0);
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Cannot find effect slide_hint"));
  EXPECT_TRUE(effects_.empty());
  hom::HOMEffectManager::Instance().UseEffectTable(effectTable_.get());
}

TEST_F(UnblockTest, WithoutHintWaypointsOrALayoutThereIsNoHint) {
  const struct {
    const char* layout;
    const char* parameters;
  } cases[] = {{"unblock_hints", ""}, {"unblock_hints", "HintFX['0']"}, {"", "HintFX['1']"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.layout) + " " + c.parameters);
    ClearRoom();
    record_.Layout = c.layout;
    HOMMinigameUnblock& game = Started(c.parameters);
    EXPECT_EQ(game.ShowHint(nullptr), 0);
  }
  EXPECT_TRUE(effects_.empty());
  EXPECT_FALSE(log_.Contains("Cannot find effect"));
}

TEST_F(UnblockTest, ResetBringsEveryBlockHomeOntoItsCell) {
  HOMMinigameUnblock& game = Started();
  Slide("exit", 3, 0);
  Slide("stop", 0, 1);
  Slide("wide", 1, 0);
  EXPECT_EQ(CellOf("exit"), "3,2");
  EXPECT_EQ(CellOf("stop"), "5,2");
  EXPECT_EQ(CellOf("wide"), "1,5");
  ASSERT_TRUE(game.CanResetNow());
  game.ResetGame(0);
  EXPECT_FALSE(game.IsPlacing());
  for (const char* name : {"exit", "wide", "tall", "corner", "stop", "square"}) {
    SCOPED_TRACE(name);
    const hom::HOMItem* item = Find(name);
    EXPECT_NEAR(At(item).x, item->GetHomePosition().x, 1e-6f);
    EXPECT_NEAR(At(item).y, item->GetHomePosition().y, 1e-6f);
    const Entry* entry = EntryOf(name);
    const Vec2 cell = game.CellToPosition(entry->column, entry->row);
    EXPECT_NEAR(cell.x, At(item).x, 1e-6f);
    EXPECT_NEAR(cell.y, At(item).y, 1e-6f);
  }
  EXPECT_EQ(CellOf("exit"), "0,2");
  EXPECT_EQ(CellOf("stop"), "5,1");
}

TEST_F(UnblockTest, TheDebugViewBoxesTheBoardWithoutItsCorridor) {
  HOMMinigameUnblock& game = Started();
  dd::DDMan& dd = dd::DDMan::Instance();
  dd.Clear();
  game.RenderDebug(Vec2(0.0f, 0.0f), 1.0f);
  std::vector<const dd::Box2D*> extents;
  int cells = 0;
  for (const dd::Box2D& box : dd.GetBoxes()) {
    if (box.colour == 0xC800FF00u) extents.push_back(&box);
    cells += box.colour == hom::HOMMinigameSliderBase::kDebugCellColour ? 1 : 0;
  }
  // The base's cells cover the widened board, the extra box the blocks' 6 × 6.
  EXPECT_EQ(cells, 42);
  ASSERT_EQ(extents.size(), 1u);
  EXPECT_NEAR(extents[0]->a.x, 0.1f, 1e-5f);
  EXPECT_NEAR(extents[0]->b.x, 0.7f, 1e-5f);
  EXPECT_NEAR(extents[0]->b.y, 0.7f, 1e-5f);
  dd.Clear();
}

// ---- boards that cannot be played ----

TEST_F(UnblockTest, BadBoardsAreLoggedMarkedFailedAndRefuseMoves) {
  // A missing item and an external entry: the one logged, both skipped.
  Piece("corner", 0, 0, 1, 1);
  Piece("far", 5, 5, 1, 1);
  Piece("elsewhere", 2, 2, 1, 1);
  ListEntries({"Item = \"corner\"", "Item = \"ghost\"", "Item = \"far\"", "Item = \"elsewhere\", IsExternal = true"});
  HOMMinigameUnblock& game = Make();
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Could not find item 'ghost' in room!!"));
  EXPECT_EQ(game.GetEntries().size(), 2u);
  EXPECT_FALSE(game.IsSetupFailed());

  // A board no wider than its cell: one column of two blocks.
  ClearRoom();
  Piece("top", 0, 0, 1, 1);
  Piece("inside", 0, 1, 1, 1);
  ListItems({"top", "inside"});
  HOMMinigameUnblock& large = Make();
  EXPECT_TRUE(log_.Contains(MSG_ERROR, "Error, some items are larger than the grid for minigame slide !!!"));
  EXPECT_TRUE(large.IsSetupFailed());
  EXPECT_EQ(large.GetColumns(), 0);
  const Vec2 before = At(Find("inside"));
  Drag(large, 0, 1, Vec2(0.0f, 0.01f), 10);
  EXPECT_EQ(At(Find("inside")).y, before.y);
  large.EndGame();

  // No block at all.
  ClearRoom();
  ListItems({"ghost"});
  HOMMinigameUnblock& none = Make();
  EXPECT_TRUE(log_.Contains(MSG_ERROR, "Error setting up grid for minigame slide !!!"));
  EXPECT_TRUE(none.IsSetupFailed());
  none.StartGame();
  none.Tick(0.02f);
  EXPECT_FALSE(none.CheckGameOver());
  none.EndGame();
}

}  // namespace
}  // namespace slide_test
