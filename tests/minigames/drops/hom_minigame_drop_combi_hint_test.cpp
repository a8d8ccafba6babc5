// The drop combination's hint: the cheapest next step towards a goal on a surface, a stray
// ingredient taken off first, plans that need a goal not yet made left out, and no hint where
// none may be given.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hom/minigame/hom_minigame_end_delay.h"
#include "minigames/common/hom_minigame_enddelay.h"
#include "minigames/drops/hom_minigame_drop_combi.h"
#include "tests/minigames/drops/drop_game_fixture.h"

namespace drops_test {
namespace {

using hom::HOMMinigameDropCombi;
using CombiGame = Journaled<HOMMinigameDropCombi>;

class DropCombiHintTest : public DropGameTest {
 protected:
  DropCombiHintTest() {
    record_.Type = "drop_combi";
    record_.ItemAnim = "droprecord";
    Parameters("SurfaceCombi");
  }
  CombiGame& Combi(const std::vector<Piece>& pieces) {
    for (const Piece& piece : pieces) {
      if (!Find(piece.item)) Item(piece.item);
    }
    CombiGame& game = Make<HOMMinigameDropCombi>(pieces);
    Anims().placements.clear();
    room_.journal.clear();
    return game;
  }
  // The goal g of c and d, where c is made of a and b; the source e lays the stray x on the bowl.
  CombiGame& Recipe() {
    return Combi({{"bowl", "x", "id['bowl']", true},
                  {"a", "x", "src,id['a']"},
                  {"b", "x", "src,id['b']"},
                  {"d", "x", "src,id['d']"},
                  {"e", "x", "src,id['e']"},
                  {"c", "x", "id['c'],combi['a+b']"},
                  {"g", "x", "id['g'],combi['c+d'],correct"},
                  {"x", "x", "id['x'],combi['bowl+e']"}});
  }
  // Asks for a hint; the journal gets what the room was asked for it.
  int Hint(HOMMinigameDropCombi& game, Lines* journal) {
    room_.journal.clear();
    const int answer = game.ShowHint(nullptr);
    *journal = room_.journal;
    return answer;
  }
};

TEST_F(DropCombiHintTest, TheFirstHintMarksTheItemsOfTheCheapestStep) {
  CombiGame& game = Recipe();
  Lines journal;
  EXPECT_EQ(Hint(game, &journal), 2);
  EXPECT_EQ(journal, Lines{"hints a b"});
  ASSERT_EQ(game.GetHintPlans().size(), 1u);
  // The goal's step, then the one making the c it lacks.
  const auto& steps = game.GetHintPlans()[0]->steps;
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_TRUE(steps[0]->goal);
  EXPECT_EQ(steps[0]->missingIds, Lines{"c"});
  EXPECT_FALSE(steps[1]->goal);
  EXPECT_TRUE(steps[1]->missingIds.empty());
  EXPECT_EQ(steps[1]->missing, 1);
  EXPECT_TRUE(Find("a")->IsVisible());
}

TEST_F(DropCombiHintTest, AStrayIngredientOnTheSurfaceIsTakenOffFirst) {
  CombiGame& game = Recipe();
  Drop(game, "e", "bowl");
  ASSERT_TRUE(Find("x")->IsVisible());
  Anims().placements.clear();
  Lines journal;
  EXPECT_EQ(Hint(game, &journal), 2);
  EXPECT_EQ(journal, Lines{"hints"});
  EXPECT_FALSE(Find("x")->IsVisible());
  EXPECT_EQ(Anims().placements, (Lines{"hide x", "release x"}));
  EXPECT_EQ(game.GetSurfaces().Find("bowl")->contents.Count(), 0u);
  // With the bowl clear the hint goes on to the ingredients.
  EXPECT_EQ(Hint(game, &journal), 2);
  EXPECT_EQ(journal, Lines{"hints a b"});
}

TEST_F(DropCombiHintTest, FollowingTheHintsMakesTheGoalAndThenThereIsNoHint) {
  CombiGame& game = Combi({{"bowl", "x", "id['bowl']", true},
                      {"sa", "x", "src,id['sa']"},
                      {"sb", "x", "src,id['sb']"},
                      {"pa", "x", "id['a'],combi['bowl+sa']"},
                      {"pb", "x", "id['b'],combi['bowl+sb']"},
                      {"g", "x", "id['g'],combi['a+b'],correct"}});
  Lines journal;
  // Either ingredient is as cheap as the other at first.
  EXPECT_EQ(Hint(game, &journal), 2);
  ASSERT_EQ(journal.size(), 1u);
  EXPECT_TRUE(journal[0] == "hints bowl sa" || journal[0] == "hints bowl sb") << journal[0];
  Drop(game, "sa", "bowl");
  EXPECT_EQ(Hint(game, &journal), 2);
  EXPECT_EQ(journal, Lines{"hints bowl sb"});
  Drop(game, "sb", "bowl");
  EXPECT_EQ(Hint(game, &journal), 2);
  EXPECT_EQ(journal, Lines{"hints pa pb"});
  ASSERT_EQ(game.OnItemClicked(Find("bowl")), 1);
  ASSERT_TRUE(PieceOf(game, "g")->correct);
  EXPECT_EQ(Hint(game, &journal), 0);
  EXPECT_TRUE(journal.empty());
}

TEST_F(DropCombiHintTest, APlanThatNeedsAGoalNotYetMadeIsAbandoned) {
  // g1 needs c, and c needs the goal g2: only g2's plan stays.
  CombiGame& game = Combi({{"bowl", "x", "id['bowl']", true},
                      {"a", "x", "src,id['a']"},
                      {"b", "x", "src,id['b']"},
                      {"d", "x", "src,id['d']"},
                      {"c", "x", "id['c'],combi['g2+d']"},
                      {"g1", "x", "id['g1'],combi['c+d'],correct"},
                      {"g2", "x", "id['g2'],combi['a+b'],correct"}});
  Lines journal;
  EXPECT_EQ(Hint(game, &journal), 2);
  EXPECT_EQ(journal, Lines{"hints a b"});
  ASSERT_EQ(game.GetHintPlans().size(), 1u);
  EXPECT_EQ(game.GetHintPlans()[0]->combination->resultName, "g2");
}

TEST_F(DropCombiHintTest, NoHintWithoutSurfaceCombiOrWhileTheGameIsBusy) {
  Parameters("");
  CombiGame& plain = Recipe();
  Lines journal;
  EXPECT_EQ(Hint(plain, &journal), 0);
  EXPECT_TRUE(journal.empty());

  Parameters("SurfaceCombi");
  CombiGame& game = Recipe();
  Anims().busy = true;
  EXPECT_EQ(Hint(game, &journal), 0);
  EXPECT_TRUE(journal.empty());
  Anims().busy = false;
  EXPECT_EQ(Hint(game, &journal), 2);
}

TEST_F(DropCombiHintTest, NoHintWhileAnEndEffectRuns) {
  hom::InstallEndDelays(hom::HOMMinigameEndDelayFactory::Instance());
  CombiGame& game = Recipe();
  Lines journal;
  game.PlayWinEffect(false);
  EXPECT_TRUE(game.IsEffectRunning(false));
  EXPECT_EQ(Hint(game, &journal), 0);
  EXPECT_TRUE(journal.empty());
  game_.reset();
  hom::HOMMinigamePresentation::Reset();
  hom::HOMMinigameEndDelayFactory::Instance().Reset();
}

TEST_F(DropCombiHintTest, AGoalMadeOnOneSurfaceIsNoHintOnAnother) {
  CombiGame& game = Combi({{"bowl1", "x", "id['bowl1']", true},
                           {"bowl2", "x", "id['bowl2']", true},
                           {"sa", "x", "src,id['sa']"},
                           {"sb", "x", "src,id['sb']"},
                           {"pa", "x", "id['a'],combi['bowl1+sa']"},
                           {"pb", "x", "id['b'],combi['bowl1+sb']"},
                           {"g", "x", "id['g'],combi['a+b'],correct"}});
  Drop(game, "sa", "bowl1");
  Drop(game, "sb", "bowl1");
  ASSERT_EQ(game.OnItemClicked(Find("bowl1")), 1);
  ASSERT_TRUE(PieceOf(game, "g")->correct);
  // The second bowl never saw the goal made, but the game would refuse to make it again there.
  EXPECT_FALSE(game.IsCombination(PieceOf(game, "pa"), PieceOf(game, "pb")));
  Lines journal;
  EXPECT_EQ(Hint(game, &journal), 0);
  EXPECT_TRUE(journal.empty());
}

TEST_F(DropCombiHintTest, AfterTheEndTheSurfacesAreGoneWithThePiecesTheyHeld) {
  CombiGame& game = Combi({{"bowl", "x", "id['bowl']", true},
                           {"sa", "x", "src,id['sa']"},
                           {"pa", "x", "id['a'],combi['bowl+sa']"},
                           {"g", "x", "id['g'],combi['a+a'],correct"}});
  Drop(game, "sa", "bowl");
  ASSERT_EQ(game.GetSurfaces().Find("bowl")->contents.Count(), 1u);
  game.EndGame();
  EXPECT_EQ(game.GetSurfaces().Count(), 0u);
  EXPECT_TRUE(game.GetCombinations().empty());
  EXPECT_TRUE(game.GetHintPlans().empty());
  Lines journal;
  EXPECT_EQ(Hint(game, &journal), 0);
}

}  // namespace
}  // namespace drops_test
