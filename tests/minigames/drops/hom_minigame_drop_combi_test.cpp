// The drop combination: its entries from Params or CustomData, the drop that makes results on
// and off surfaces, collecting made results, combining on a surface, reset, win and bad data.
#include "minigames/drops/hom_minigame_drop_combi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/log.h"
#include "tests/minigames/drops/drop_game_fixture.h"

namespace drops_test {
namespace {

using hom::HOMMinigameDropCombi;
using CombiGame = Journaled<HOMMinigameDropCombi>;

// Compares whole lines, so "record c" does not match "record c2"; neither the order nor the number
// of repeats is looked at. A test that cares about order compares the full list instead.
bool HasLine(const Lines& lines, const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); }

// Fixture for games in which a dropped item makes results. The constructor fills the record before
// a test makes its game; tests that need parameters call Parameters before Combi for the same
// reason.
class DropCombiTest : public DropGameTest {
 protected:
  DropCombiTest() {
    record_.Type = "drop_combi";
    record_.ItemAnim = "droprecord";
  }
  // The game over the pieces, with a room item for each.
  CombiGame& Combi(const std::vector<Piece>& pieces) {
    // An item is added just once per name, so a test that calls Combi in a loop reuses the room
    // items of the pass before, with the flags that pass left on them. The new game has to put
    // them back into the starting state.
    for (const Piece& piece : pieces) {
      if (!Find(piece.item)) Item(piece.item);
    }
    CombiGame& game = Make<HOMMinigameDropCombi>(pieces);
    // Cleared after the game is made, so that a test reads what its own drops and clicks caused
    // and not what the making placed. The room's messages are not cleared here; a looping test has
    // to do that itself.
    Anims().calls.clear();
    Anims().placements.clear();
    return game;
  }
  // A bowl that takes one thing at a time, the sources a and d (read from their CustomData), c
  // made of a on the bowl, and the goal made of d on c.
  CombiGame& Crafting() {
    // The second field is the CustomData, the third the Params, and the last marks a surface. The
    // sources leave Params empty, so their CustomData is parsed; for the others the words
    // "surface" and "result" have to be ignored because Params has content.
    return Combi({{"bowl", "surface", "id['bowl'],single_active", true},
                  {"a", "src,id['a']", ""},
                  {"d", "src,id['d']", ""},
                  {"c", "result", "id['c'],combi['bowl+a']"},
                  {"goal", "result", "id['goal'],combi['c+d'],correct"}});
  }
  bool Shown(const std::string& item) const { return Find(item)->IsVisible(); }
  bool Active(const std::string& item) const { return Find(item)->IsActive(); }
  // The name has to be that of a surface the game made, since a reference is returned. The
  // expectation adds the name to the output when the lookup finds nothing.
  static const HOMMinigameDropCombi::Surface& SurfaceNamed(const HOMMinigameDropCombi& game, const std::string& name) {
    const HOMMinigameDropCombi::Surface* surface = game.GetSurfaces().Find(name);
    EXPECT_NE(surface, nullptr) << name;
    return *surface;
  }
  // Compares pointers: what lies on the surface under the item's name must be the game's own
  // entry, not a copy of it.
  static bool Holds(const HOMMinigameDropCombi& game, const std::string& surface, const std::string& item) {
    return SurfaceNamed(game, surface).contents.Find(item) == PieceOf(game, item);
  }
};

TEST_F(DropCombiTest, EntriesAreReadFromTheirParamsOrElseFromTheirCustomData) {
  CombiGame& game = Crafting();
  ASSERT_EQ(game.GetEntries().size(), 5u);
  EXPECT_TRUE(PieceOf(game, "a")->isSource);
  // The key is the text inside id['...'], which need not be the item's name; other tests here give
  // the two different values.
  EXPECT_EQ(PieceOf(game, "a")->key, "a");
  EXPECT_FALSE(PieceOf(game, "c")->isSource);
  EXPECT_EQ(PieceOf(game, "goal")->key, "goal");
  // Only a goal starts not correct.
  EXPECT_TRUE(PieceOf(game, "c")->correct);
  EXPECT_FALSE(PieceOf(game, "goal")->correct);
  // Combinations follow the order of the pieces that define them: index 0 is c from bowl and a,
  // index 1 the goal from c and d.
  ASSERT_EQ(game.GetCombinations().size(), 2u);
  EXPECT_EQ(game.GetCombinations()[1].ids, (std::vector<std::string>{"c", "d"}));
  EXPECT_EQ(game.GetCombinations()[1].resultName, "goal");
  ASSERT_EQ(game.GetSurfaces().Count(), 1u);
  // Asked for in capitals on purpose: the piece is called "bowl", so the lookup must ignore case.
  EXPECT_TRUE(SurfaceNamed(game, "BOWL").singleActive);
  // Results start hidden, everything else shown, and all active.
  for (const char* item : {"bowl", "a", "d"}) EXPECT_TRUE(Shown(item)) << item;
  for (const char* item : {"c", "goal"}) EXPECT_FALSE(Shown(item)) << item;
  for (const char* item : {"bowl", "a", "d", "c", "goal"}) EXPECT_TRUE(Active(item)) << item;
}

// Follows the set through two drops: a on the bowl gives c, then d on c gives the goal. The rest
// checks that the goal cannot be made a second time while it lies there uncollected.
TEST_F(DropCombiTest, ACraftingSetMakesItsResultOnTheBowlAndThenTheGoalOnlyOnce) {
  CombiGame& game = Crafting();
  store_.lines.clear();
  Drop(game, "a", "bowl");
  EXPECT_TRUE(Shown("c"));
  EXPECT_TRUE(Active("c"));
  // single_active turns the bowl off while something lies on it, so the next ingredient has to go
  // on c itself.
  EXPECT_FALSE(Active("bowl"));
  EXPECT_TRUE(Holds(game, "bowl", "c"));
  EXPECT_EQ(game.GetSelected(), nullptr);

  Drop(game, "d", "c");
  EXPECT_FALSE(Shown("c"));
  EXPECT_TRUE(Shown("goal"));
  // The drop target was c, which is no surface. The goal takes over c's place on the bowl, so the
  // count below stays at one.
  EXPECT_TRUE(Holds(game, "bowl", "goal"));
  EXPECT_EQ(SurfaceNamed(game, "bowl").contents.Count(), 1u);
  // Making a goal disables the goal's own id on the surface where it lies. An ordinary result does
  // not do this, which is why c can be made again.
  EXPECT_EQ(SurfaceNamed(game, "bowl").disabledIds, Lines{"goal"});
  // The item animation was asked first; declining, the items' own flags changed and were stored.
  EXPECT_EQ(Anims().placements, (Lines{"show c", "hide c", "show goal"}));
  EXPECT_TRUE(HasLine(store_.lines, "record goal"));
  EXPECT_TRUE(HasLine(store_.lines, "record c"));

  // No second goal anywhere: its id is disabled although it is not collected yet.
  EXPECT_TRUE(game.IsIdDisabled("goal"));
  // Both ids still fit the recipe; it is the disabled result that makes the answer false. The bowl
  // with a is the counterpart, as the id of c is not disabled.
  EXPECT_FALSE(game.IsCombination(PieceOf(game, "c"), PieceOf(game, "d")));
  EXPECT_TRUE(game.IsCombination(PieceOf(game, "bowl"), PieceOf(game, "a")));
  // ApplyKey goes straight to the combining, without a click that selects a source. The first call
  // makes a new c. Had the second been accepted, it would have taken c away as in the earlier
  // drop, so c still showing proves the refusal.
  game.ApplyKey(PieceOf(game, "bowl"), "a");
  game.ApplyKey(PieceOf(game, "c"), "d");
  EXPECT_TRUE(Shown("c"));
}

// When the animation accepts a placement, showing the item is its job. The game must then leave
// the visible flag unset, or the item would appear before the animation brings it in.
TEST_F(DropCombiTest, AnItemAnimationThatTakesThePlacementLeavesTheFlagsAlone) {
  CombiGame& game = Crafting();
  Anims().acceptsPlacements = true;
  Drop(game, "a", "bowl");
  EXPECT_EQ(Anims().placements, Lines{"show c"});
  EXPECT_FALSE(Find("c")->IsVisibleFlagSet());
}

TEST_F(DropCombiTest, CombinationIdsMatchInEitherOrder) {
  for (const char* combi : {"b+e", "e+b"}) {
    SCOPED_TRACE(combi);
    // No piece is marked as a surface, so this also covers combining away from surfaces: the
    // result appears and the target b disappears.
    CombiGame& game = Combi({{"b", "x", "id['b']"}, {"e", "x", "src,id['e']"}, {"r", "x", std::string("id['r'],combi['") + combi + "']"}});
    EXPECT_TRUE(game.IsCombination(PieceOf(game, "b"), PieceOf(game, "e")));
    EXPECT_TRUE(game.IsCombination(PieceOf(game, "e"), PieceOf(game, "b")));
    // Two pieces with the id b must not pass for b+e: both ids of the recipe have to be supplied,
    // not one of them twice.
    EXPECT_FALSE(game.IsCombination(PieceOf(game, "b"), PieceOf(game, "b")));
    Drop(game, "e", "b");
    EXPECT_TRUE(Shown("r"));
    EXPECT_FALSE(Shown("b"));
  }
}

TEST_F(DropCombiTest, OneDropFiresEveryCombinationOfItsIds) {
  // r2 lists two recipes parted by a semicolon. Nothing supplies x+y, but e+b fits the drop, and
  // one fitting recipe is enough.
  CombiGame& game = Combi({{"b", "x", "id['b']"},
                      {"e", "x", "src,id['e']"},
                      {"r1", "x", "id['r1'],combi['b+e']"},
                      {"r2", "x", "id['r2'],combi['x+y;e+b']"},
                      {"r3", "x", "id['r3'],combi['b+e+e']"}});
  Drop(game, "e", "b");
  EXPECT_TRUE(Shown("r1"));
  EXPECT_TRUE(Shown("r2"));
  // Three ids are no match for two.
  EXPECT_FALSE(Shown("r3"));
}

// Making p on the first bowl disables the ids q and z. On the second bowl a would make the items q
// and s, and s is blocked as well because its id is z: ids are disabled, not item names.
TEST_F(DropCombiTest, AnIdDisabledOnOneSurfaceIsBlockedOnEverySurface) {
  CombiGame& game = Combi({{"bowl1", "x", "id['bowl1']", true},
                      {"bowl2", "x", "id['bowl2']", true},
                      {"a", "x", "src,id['a']"},
                      {"p", "x", "id['p'],combi['bowl1+a'],disable['q|z']"},
                      {"q", "x", "id['q'],combi['bowl2+a']"},
                      {"s", "x", "id['z'],combi['bowl2+a']"}});
  // Checked before p exists, so that the refusal further down can be put down to the disabling and
  // not to a recipe that does not fit.
  EXPECT_TRUE(game.IsCombination(PieceOf(game, "bowl2"), PieceOf(game, "a")));
  Drop(game, "a", "bowl1");
  EXPECT_TRUE(Shown("p"));
  EXPECT_EQ(SurfaceNamed(game, "bowl1").disabledIds, (Lines{"q", "z"}));
  for (const char* id : {"q", "z"}) EXPECT_TRUE(game.IsIdDisabled(id)) << id;
  // p is not a goal, so making it disables what its disable list names but not its own id.
  EXPECT_FALSE(game.IsIdDisabled("p"));
  EXPECT_FALSE(game.IsCombination(PieceOf(game, "bowl2"), PieceOf(game, "a")));
  Drop(game, "a", "bowl2");
  EXPECT_FALSE(Shown("q"));
  EXPECT_FALSE(Shown("s"));
  EXPECT_EQ(SurfaceNamed(game, "bowl2").contents.Count(), 0u);
}

TEST_F(DropCombiTest, ACollectedGoalReactivatesItsSurfaceIsReportedAndWinsTheGame) {
  Parameters("EnableFX,ClearOnCorrect");
  CombiGame& game = Crafting();
  Drop(game, "a", "bowl");
  Drop(game, "d", "c");
  // The goal has been made but not collected. Its entry is still not correct, and that keeps the
  // game going until the click below.
  EXPECT_FALSE(game.CheckGameOver());
  EXPECT_FALSE(game.IsStopped());
  ASSERT_EQ(game.OnItemClicked(Find("goal")), 1);
  EXPECT_TRUE(Active("bowl"));
  EXPECT_TRUE(PieceOf(game, "goal")->correct);
  EXPECT_EQ(game.reports, Lines{"correct goal sound"});
  ASSERT_EQ(effects_.size(), 1u);
  // rfind with position 0 tests the beginning of the string; what follows the effect's name is
  // left open.
  EXPECT_EQ(effects_[0].rfind("effect paints_oncorrect ", 0), 0u) << effects_[0];
  EXPECT_FALSE(Shown("goal"));
  EXPECT_TRUE(room_.messages.empty());
  game.CheckGameOver();
  EXPECT_TRUE(game.IsStopped());
}

// The counterpart of collecting a goal: the click takes c off the bowl, which turns the bowl on
// again, and the room shows the message for a mistake. No correct item is reported.
TEST_F(DropCombiTest, ClickingAMadeResultThatIsNoGoalTakesItBackAsWrong) {
  CombiGame& game = Crafting();
  Drop(game, "a", "bowl");
  ASSERT_FALSE(Active("bowl"));
  ASSERT_EQ(game.OnItemClicked(Find("c")), 1);
  EXPECT_FALSE(Shown("c"));
  EXPECT_EQ(SurfaceNamed(game, "bowl").contents.Count(), 0u);
  EXPECT_TRUE(Active("bowl"));
  EXPECT_TRUE(HasLine(Anims().calls, "wrong c"));
  EXPECT_EQ(room_.messages, Lines{"paints_wrong|4|0"});
  EXPECT_TRUE(game.reports.empty());
  // Taken back, it can be made again.
  Drop(game, "a", "bowl");
  EXPECT_TRUE(Shown("c"));
}

// Fixture for the mode in which ingredients gather on the surface and a click combines them. The
// bowl is not single_active, so it can hold several pieces. Item names and ids differ (pa has the
// id a), so mixing them up makes a test fail.
class SurfaceCombiTest : public DropCombiTest {
 protected:
  // Sources dropped on the bowl lay the ingredients a, b and x there; a and b make the goal g.
  CombiGame& Kitchen() {
    return Combi({{"bowl", "x", "id['bowl']", true},
                  {"sa", "x", "src,id['sa']"},
                  {"sb", "x", "src,id['sb']"},
                  {"sx", "x", "src,id['sx']"},
                  {"pa", "x", "id['a'],combi['bowl+sa']"},
                  {"pb", "x", "id['b'],combi['bowl+sb']"},
                  {"px", "x", "id['x'],combi['bowl+sx']"},
                  {"g", "x", "id['g'],combi['a+b'],correct"}});
  }
};

TEST_F(SurfaceCombiTest, IngredientsThatMakeNothingAreReportedWrongAndTheSurfaceIsEmptied) {
  for (const bool tooltip : {false, true}) {
    SCOPED_TRACE(tooltip);
    Parameters(tooltip ? "SurfaceCombi,WrongCombiTooltip" : "SurfaceCombi");
    // Combi clears the animation's journals but not the room's messages, so without this the
    // second pass would still see the line of the first.
    room_.messages.clear();
    CombiGame& game = Kitchen();
    Drop(game, "sa", "bowl");
    Drop(game, "sx", "bowl");
    EXPECT_TRUE(Shown("pa"));
    EXPECT_TRUE(Shown("px"));
    ASSERT_EQ(game.OnItemClicked(Find("bowl")), 1);
    EXPECT_TRUE(HasLine(Anims().calls, "wrong bowl"));
    // The tooltip comes in addition to the usual message and after it; it does not replace it.
    const Lines expected = tooltip ? Lines{"paints_wrong|4|0", "paints_wrong_combi|4|0"} : Lines{"paints_wrong|4|0"};
    EXPECT_EQ(room_.messages, expected);
    EXPECT_FALSE(Shown("pa"));
    EXPECT_FALSE(Shown("px"));
    EXPECT_EQ(SurfaceNamed(game, "bowl").contents.Count(), 0u);
    EXPECT_FALSE(Shown("g"));
  }
}

TEST_F(SurfaceCombiTest, IngredientsOfAGoalMakeItOnAClickOfTheSurfaceOrOfWhatLiesOnIt) {
  const struct {
    const char* parameters;
    // The item clicked: either the surface or an ingredient on it, which has to count as a click
    // on the surface.
    const char* clicked;
    bool cleared;
  } cases[] = {
      {"SurfaceCombi", "bowl", false},
      {"SurfaceCombi", "pb", false},
      {"SurfaceCombi,ClearOnCorrect", "bowl", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.parameters) + " " + c.clicked);
    Parameters(c.parameters);
    CombiGame& game = Kitchen();
    Drop(game, "sa", "bowl");
    Drop(game, "sb", "bowl");
    ASSERT_EQ(game.OnItemClicked(Find(c.clicked)), 1);
    // Here the click that combines also collects: g is correct at once, whereas a goal made by a
    // drop waits for a click of its own.
    EXPECT_TRUE(PieceOf(game, "g")->correct);
    EXPECT_EQ(game.reports, Lines{"correct g sound"});
    EXPECT_EQ(SurfaceNamed(game, "bowl").disabledIds, Lines{"g"});
    EXPECT_EQ(Shown("g"), !c.cleared);
    EXPECT_EQ(Shown("pa"), !c.cleared);
    // Without ClearOnCorrect three pieces stay on the bowl, pa, pb and the new g; with it the bowl
    // is emptied.
    EXPECT_EQ(SurfaceNamed(game, "bowl").contents.Count(), c.cleared ? 0u : 3u);
    game.CheckGameOver();
    EXPECT_TRUE(game.IsStopped());
  }
}

TEST_F(SurfaceCombiTest, ResultsMadeByADropStayAsActiveAsTheyWere) {
  Parameters("SurfaceCombi");
  CombiGame& game = Kitchen();
  // Turned off beforehand to show that making a result changes whether it is visible but not
  // whether it is active.
  Find("pa")->SetActive(false);
  game.ApplyKey(PieceOf(game, "bowl"), "sa");
  EXPECT_TRUE(Shown("pa"));
  EXPECT_FALSE(Active("pa"));
}

TEST_F(DropCombiTest, AResetShowsTheStartAndEmptiesTheSurfacesButKeepsTheCorrectFlags) {
  CombiGame& game = Crafting();
  Drop(game, "a", "bowl");
  Drop(game, "d", "c");
  game.OnItemClicked(Find("goal"));
  // Gives the reset an inactive item to turn on again, besides what the drops changed.
  Find("a")->SetActive(false);
  Anims().placements.clear();
  game.ResetGame(0);
  for (const char* item : {"bowl", "a", "d"}) EXPECT_TRUE(Shown(item)) << item;
  for (const char* item : {"c", "goal"}) EXPECT_FALSE(Shown(item)) << item;
  for (const char* item : {"bowl", "a", "d", "c", "goal"}) {
    EXPECT_TRUE(Active(item)) << item;
    EXPECT_TRUE(HasLine(Anims().placements, std::string("release ") + item)) << item;
  }
  EXPECT_EQ(SurfaceNamed(game, "bowl").contents.Count(), 0u);
  EXPECT_TRUE(SurfaceNamed(game, "bowl").disabledIds.empty());
  EXPECT_TRUE(PieceOf(game, "goal")->correct);
  // The goal is still correct, yet its id is free again: the disabling lives in the surfaces'
  // lists, which the reset emptied, and not in the correct flag.
  EXPECT_FALSE(game.IsIdDisabled("goal"));
}

TEST_F(DropCombiTest, TheWinShowsTheGoalsNotYetMadeAndCountsThemCorrect) {
  CombiGame& game = Combi({{"bowl", "x", "id['bowl']", true},
                      {"a", "x", "src,id['a']"},
                      {"c", "x", "id['c'],combi['bowl+a']"},
                      {"g1", "x", "id['g1'],combi['c+a'],correct"},
                      {"g2", "x", "id['g2'],combi['bowl+c'],correct"}});
  // Dropped so that the stored record of g2 found below can come from the win alone.
  store_.lines.clear();
  game.OnWin();
  EXPECT_TRUE(Shown("g1"));
  EXPECT_TRUE(Shown("g2"));
  EXPECT_TRUE(PieceOf(game, "g1")->correct);
  EXPECT_TRUE(HasLine(store_.lines, "record g2"));
  // Not a goal: it stays hidden.
  EXPECT_FALSE(Shown("c"));
  // Goals filled in by the win are not reported as the player's finds.
  EXPECT_TRUE(game.reports.empty());
  game.CheckGameOver();
  EXPECT_TRUE(game.IsStopped());
}

TEST_F(DropCombiTest, SkippingEffectsDropsTheSelection) {
  CombiGame& game = Crafting();
  ASSERT_EQ(game.OnItemClicked(Find("a")), 1);
  ASSERT_NE(game.GetSelected(), nullptr);
  game.SkipEffects();
  EXPECT_EQ(game.GetSelected(), nullptr);
}

// Uses Make directly, since Combi would create the very room items that have to be absent here.
TEST_F(DropCombiTest, BadEntriesAreLoggedAndLeftOutWhileTheGamePlays) {
  Parameters("SurfaceCombi");
  for (const char* item : {"plain", "bowl", "a", "c", "never"}) Item(item);
  // No room items for the shelf (a surface) and for "lost" (a result).
  CombiGame& game = Make<HOMMinigameDropCombi>({{"bare", "", ""},
                                           {"plain", ", | :", ""},
                                           {"shelf", "x", "id['shelf']", true},
                                           {"bowl", "x", "id['bowl']", true},
                                           {"a", "x", "src,id['a']"},
                                           {"c", "x", "id['c'],combi['a;bowl+a|a+']"},
                                           {"lost", "x", "id['lost'],combi['bowl+a']"},
                                           {"never", "x", "id['never'],combi['bowl+nothing']"}});
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Item bare from ItemList does not have valid CustomData property!"));
  EXPECT_TRUE(log_.Contains(MSG_ERROR, "Cannot add plain CustomData or Params must contain data."));
  EXPECT_TRUE(log_.Contains(MSG_ERROR, "Cannot add c combination: must contain more than one property."));
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Could not find item shelf in room!"));
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Could not find item lost in room!"));
  // Eight pieces go in; bare, plain, shelf and lost are left out, which leaves bowl, a, c and
  // never.
  ASSERT_EQ(game.GetEntries().size(), 4u);
  EXPECT_EQ(PieceOf(game, "plain"), nullptr);
  EXPECT_EQ(game.GetSurfaces().Find("shelf"), nullptr);
  ASSERT_EQ(game.GetSurfaces().Count(), 1u);
  EXPECT_EQ(game.GetCombinations().size(), 3u);

  // Still playable: the result without an item and the one of an id nobody gives never show.
  Drop(game, "a", "bowl");
  EXPECT_TRUE(Find("c")->IsVisible());
  EXPECT_FALSE(Find("never")->IsVisible());
  // None of these pieces is a goal, so there is nothing a hint could lead to.
  EXPECT_EQ(game.ShowHint(nullptr), 0);
  // c alone on the bowl makes nothing, so the click clears it away like any wrong set of
  // ingredients.
  ASSERT_EQ(game.OnItemClicked(Find("bowl")), 1);
  EXPECT_FALSE(Find("c")->IsVisible());
  game.ResetGame(0);
  EXPECT_TRUE(Find("bowl")->IsVisible());

  DropPiece orphan;
  EXPECT_FALSE(game.ParseCustomData(&orphan, "src,id['a']"));
  EXPECT_FALSE(game.ParseCustomData(nullptr, "src"));
  game.OnTargetWithoutSource(nullptr);
  // Three misuses, three asserts: an entry set up by nothing, a null entry and a null target. They
  // are logged and refused, and the test runs on.
  EXPECT_EQ(log_.Count(MSG_FATAL, "--- PROGRAMMER ASSERT!!! ---"), 3);
}

}  // namespace
}  // namespace drops_test
