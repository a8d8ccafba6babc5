// The flip lock: a click steps the dial and its touching neighbours, each by a plain click of
// its own; neighbours found once within the 30-pixel margin; the hint; the debug lines; a dial
// without a list.
#include "minigames/locks/hom_minigame_combi_flip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "graphics/dd_man.h"
#include "tests/minigames/locks/combi_lock_fixture.h"

namespace {

using Flip = hom::HOMMinigameCombiFlip;
using JournalFlip = JournalLock<Flip>;

// A 1366 × 768 screen; by default a 3 × 3 grid of touching 50-pixel dials "g0" to "g8" (items
// "g0_001" ...), in reading order, each with four variations.
class CombiFlipTest : public CombiLockTest {
 protected:
  CombiFlipTest() { graphics_.SetScreenSize(1366, 768); }
  ~CombiFlipTest() override { game_.reset(); }

  FakeItem* ItemAt(const std::string& name, int x, int y) {
    auto item = std::make_unique<FakeItem>(&room_);
    item->Init(name, name, x, y, 50, 50, 1, "");
    FakeItem* made = item.get();
    room_.AddItem(std::move(item));
    return made;
  }
  static std::string Name(int i) { return "g" + std::to_string(i); }
  void PlaceGrid() {
    for (int i = 0; i < 9; ++i) ItemAt(Name(i) + "_001", 100 + 50 * (i % 3), 100 + 50 * (i / 3));
  }
  // The grid's dials; entry fields for some of them.
  JournalFlip& MakeGrid(const std::string& parameters, const std::map<int, std::string>& fields = {}) {
    std::string entries;
    for (int i = 0; i < 9; ++i) {
      const auto found = fields.find(i);
      entries += Dial(Name(i), "VariationC = 4" + (found == fields.end() ? std::string() : ", " + found->second));
    }
    return MakeFlip(entries, parameters);
  }
  JournalFlip& MakeFlip(const std::string& entries, const std::string& parameters) {
    game_.reset();
    UseList(entries, parameters);
    game_ = std::make_unique<JournalFlip>(&room_);
    game_->Setup(&record_);
    game_->StartGame();
    game_->journal.clear();
    return *game_;
  }
  int Value(int i) const { return game_->FindDial(Find(Name(i) + "_001"))->current; }
  std::vector<int> Values() const {
    std::vector<int> values;
    for (int i = 0; i < 9; ++i) values.push_back(Value(i));
    return values;
  }
  // The names of the dial's neighbours, in list order.
  std::vector<std::string> NeighboursOf(const std::string& item) const {
    std::vector<std::string> names;
    const Flip::DialList* list = game_->FindNeighbourList(item);
    if (!list) return {"none"};
    for (const Flip::Dial* dial : *list) names.push_back(dial->item.Get()->GetName());
    return names;
  }

  std::unique_ptr<JournalFlip> game_;
};

TEST_F(CombiFlipTest, AClickStepsTheDialAndItsTouchingNeighboursEachReportingOnce) {
  PlaceGrid();
  // Every dial starts at 1; a step takes it to 2, wrong.
  const struct {
    int clicked;
    std::vector<int> stepped;
  } cases[] = {{4, {1, 3, 4, 5, 7}}, {0, {0, 1, 3}}, {8, {5, 7, 8}}, {1, {0, 1, 2, 4}}, {5, {2, 4, 5, 8}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clicked);
    JournalFlip& game = MakeGrid("InitialVariation[2]");
    EXPECT_FALSE(game.IsHintByAutoClick());
    EXPECT_EQ(game.OnItemClicked(Find(Name(c.clicked) + "_001")), 1);
    std::vector<int> expected(9, 1);
    for (int i : c.stepped) expected[static_cast<size_t>(i)] = 2;
    EXPECT_EQ(Values(), expected);
    int reports = 0;
    for (const std::string& line : game.journal) reports += line.rfind("wrong ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(reports, static_cast<int>(c.stepped.size()));
    EXPECT_TRUE(game.IsFlippingNeighbours());
  }
  // The centre's neighbours: right, left, below, above.
  EXPECT_EQ(NeighboursOf("G4_001"), (std::vector<std::string>{"g5_001", "g3_001", "g7_001", "g1_001"}));
}

TEST_F(CombiFlipTest, NeighboursStepInTheirOwnPlainDirectionAndReportCorrectOrWrong) {
  PlaceGrid();
  // With AlternateDirection the odd dials step down. A click the other way turns only the
  // clicked dial the other way.
  const struct {
    int clicked;
    std::vector<int> values;
  } cases[] = {
      // g1 (odd) the other way goes up; its even neighbours g0, g2, g4 up as plain.
      {1, {2, 2, 2, 1, 2, 1, 1, 1, 1}},
      // g0 (even) the other way goes down to 0; its odd neighbours g1, g3 down to 0 as plain.
      {0, {0, 0, 1, 0, 1, 1, 1, 1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clicked);
    JournalFlip& game = MakeGrid("InitialVariation[2],AlternateDirection");
    EXPECT_EQ(game.HandleDialClick(Find(Name(c.clicked) + "_001"), Flip::DialTurn::kOtherWay), 1);
    EXPECT_EQ(Values(), c.values);
  }
  // The corner's click: its neighbours report first, each through a whole click.
  EXPECT_EQ(game_->journal, (std::vector<std::string>{"correct g1_001", "ui", "correct g3_001", "ui",
                                                       "correct g0_001", "ui"}));
}

TEST_F(CombiFlipTest, LockCorrectLeavesACorrectNeighbourAlone) {
  PlaceGrid();
  JournalFlip& game = MakeGrid("InitialVariation[2],LockCorrect", {{1, "InitialVariation = 1"}});
  ASSERT_EQ(Value(1), 0);
  game.OnItemClicked(Find("g4_001"));
  EXPECT_EQ(Values(), (std::vector<int>{1, 0, 1, 2, 2, 2, 1, 2, 1}));
  EXPECT_EQ(game.journal.size(), 8u);
}

TEST_F(CombiFlipTest, NeighboursLieWithinThirtyScreenPixelsAcrossInBothDirectionsDecidedOnce) {
  // At 768 pixels high thirty of the 1366 across are under 17 pixels down.
  const struct {
    int gapAcross;
    int gapDown;
    bool neighbours;
  } cases[] = {{29, 0, true}, {31, 0, false}, {0, 16, true}, {0, 18, false}, {0, 29, false}};
  int made = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.gapAcross) + " " + std::to_string(c.gapDown));
    const std::string a = "a" + std::to_string(made);
    const std::string b = "b" + std::to_string(made++);
    ItemAt(a + "_001", 100, 100);
    FakeItem* other = c.gapAcross > 0 ? ItemAt(b + "_001", 150 + c.gapAcross, 100)
                                      : ItemAt(b + "_001", 100, 150 + c.gapDown);
    JournalFlip& game = MakeFlip(Dial(a, "VariationC = 3") + Dial(b, "VariationC = 3"), "InitialVariation[2]");
    const std::vector<std::string> none;
    EXPECT_EQ(NeighboursOf(a + "_001"), c.neighbours ? std::vector<std::string>{b + "_001"} : none);
    EXPECT_EQ(NeighboursOf(b + "_001"), c.neighbours ? std::vector<std::string>{a + "_001"} : none);
    // Moving the item afterwards changes nothing.
    other->SetPosition(c.neighbours ? Vec2(0.9f, 0.9f) : Find(a + "_001")->GetPosition(hom::Placement::kAbsolute),
                       hom::Placement::kAbsolute);
    game.OnItemClicked(Find(a + "_001"));
    EXPECT_EQ(game.FindDial(other)->current, c.neighbours ? 2 : 1);
  }
}

TEST_F(CombiFlipTest, TheHintSetsOneWrongDialStraightAndTheDebugLinesReachTowardsTheNeighbours) {
  PlaceGrid();
  JournalFlip& game = MakeGrid("InitialVariation[2]");
  EXPECT_EQ(game.ShowHint(nullptr), 2);
  EXPECT_EQ(game.GetQueuedStepCount(), 0u);
  std::vector<int> values = Values();
  EXPECT_EQ(std::count(values.begin(), values.end(), 0), 1);
  EXPECT_EQ(std::count(values.begin(), values.end(), 1), 8);
  ASSERT_EQ(room_.hinted.size(), 1u);
  EXPECT_TRUE(game.IsFlippingNeighbours());

  dd::DDMan& dd = dd::DDMan::Instance();
  dd.Clear();
  game.RenderDebug(Vec2(0.0f, 0.0f), 1.0f);
  // Four corners with two neighbours, four edges with three, the centre with four.
  ASSERT_EQ(dd.GetLines().size(), 24u);
  const Vec2 centre = Find("g4_001")->GetCenter(hom::Placement::kAbsolute);
  std::vector<Vec2> ends;
  for (const dd::Line2D& line : dd.GetLines()) {
    EXPECT_EQ(line.colour, 0xFF00FFFFu);
    if (line.from == centre) ends.push_back(line.to);
  }
  ASSERT_EQ(ends.size(), 4u);
  const char* expected[] = {"g5_001", "g3_001", "g7_001", "g1_001"};
  for (size_t i = 0; i < 4; ++i) {
    const Vec2 other = Find(expected[i])->GetCenter(hom::Placement::kAbsolute);
    EXPECT_FLOAT_EQ(ends[i].x, centre.x + 0.7f * (other.x - centre.x)) << expected[i];
    EXPECT_FLOAT_EQ(ends[i].y, centre.y + 0.7f * (other.y - centre.y)) << expected[i];
  }
  dd.Clear();
}

TEST_F(CombiFlipTest, ADialWithoutAListIsAProgrammerErrorAndFlipsNothing) {
  PlaceGrid();
  JournalFlip& game = MakeGrid("InitialVariation[2]");
  Flip::Dial stray;
  stray.item = Item("stray");
  for (const Flip::Dial* dial : {static_cast<const Flip::Dial*>(nullptr), static_cast<const Flip::Dial*>(&stray)}) {
    log_.Clear();
    game.FlipNeighbours(dial);
    EXPECT_TRUE(log_.Contains(MSG_FATAL, "--- PROGRAMMER ASSERT!!! ---"));
    EXPECT_EQ(Values(), std::vector<int>(9, 1));
    EXPECT_TRUE(game.journal.empty());
    EXPECT_TRUE(game.IsFlippingNeighbours());
  }
  Flip::DialList list;
  log_.Clear();
  game.FindNeighbours(nullptr, list);
  EXPECT_TRUE(log_.Contains(MSG_FATAL, "--- PROGRAMMER ASSERT!!! ---"));
  EXPECT_TRUE(list.empty());
}

}  // namespace
