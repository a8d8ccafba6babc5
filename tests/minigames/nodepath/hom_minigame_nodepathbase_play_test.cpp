// The node-path base in play: what a click does, and the win once the puzzle is solved.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "hom/input/hom_interaction_manager.h"
#include "hom/minigame/hom_minigame_end_delay.h"
#include "hom/minigame/hom_minigame_rules.h"
#include "minigames/common/hom_minigame_enddelay.h"
#include "tests/minigames/nodepath/nodepath_fixture.h"

namespace nodepath_test {
namespace {

// Refuses the items named in refused and takes the clicks on those in consumed.
class GateRule : public hom::HOMMinigameRule {
 public:
  using HOMMinigameRule::HOMMinigameRule;
  void OnStart() override {}
  bool AllowsItem(hom::HOMItem* item) override { return !refused.count(item->GetName()); }
  bool ConsumesItemClick(hom::HOMItem* item) override { return consumed.count(item->GetName()) > 0; }
  // The sets are static because the factory creates the rule and the tests never hold the
  // instance. They are shared by the whole program, so the fixture's destructor empties them.
  static std::set<std::string> refused;
  static std::set<std::string> consumed;
};
std::set<std::string> GateRule::refused;
std::set<std::string> GateRule::consumed;

// Puts GateRule into the rule factory and names it in the record before a test starts a game, so
// that games started here run with it.
class NodepathPlayTest : public NodepathFixture {
 protected:
  NodepathPlayTest() {
    hom::HOMMinigameRuleFactory::Instance().Register(
        "gate",
        [](const std::string& name, const std::string& parameters, hom::HOMMinigameBase* minigame) {
          return std::make_unique<GateRule>(name, parameters, minigame);
        },
        hom::HOMMinigameRuleFactory::Present::kReplace);
    record_.Rules = "gate";
  }
  // The game goes first, while the factory its rule came from is still set up; only then are the
  // shared factories and the presentation reset for the next test. There may be no game left to
  // end.
  ~NodepathPlayTest() override {
    GateRule::refused.clear();
    GateRule::consumed.clear();
    if (game_) game_->EndGame();
    game_.reset();
    hom::HOMMinigameRuleFactory::Instance().Reset();
    hom::HOMMinigamePresentation::Reset();
    hom::HOMMinigameEndDelayFactory::Instance().Reset();
  }
  // Returns what OnItemClicked answers. In these tests 0 means the click is passed over, 1 that it
  // was taken and 3 that it was refused. The journal is emptied first, so afterwards it holds the
  // effects of this one click.
  int Click(const std::string& name) {
    journal_.clear();
    return game_->OnItemClicked(room_.FindItem(name, hom::NeighbourSearch::kThisRoom));
  }
  bool Journaled(const std::string& line) const {
    return std::find(journal_.begin(), journal_.end(), line) != journal_.end();
  }
};

// Each obstacle is lifted before the next is set, so every answer has a single cause.
TEST_F(NodepathPlayTest, ClicksAreScreenedBeforeThePieceIsTried) {
  Start();
  hom::HOMInteractionManager::Instance().AddInputLock(hom::kLockClicks);
  EXPECT_EQ(Click("stone_1"), 0);
  hom::HOMInteractionManager::Instance().RemoveInputLock(hom::kLockClicks);
  // Makes the item animation report just this one item as busy.
  ProbeItemAnims().answersTrue.insert("probe itembusy stone_1");
  EXPECT_EQ(Click("stone_1"), 3);
  ProbeItemAnims().answersTrue.clear();
  GateRule::refused = {"stone_1"};
  EXPECT_EQ(Click("stone_1"), 3);
  GateRule::refused.clear();
  GateRule::consumed = {"stone_1"};
  EXPECT_EQ(Click("stone_1"), 1);
  // A consumed click answers 1, the same as a tried piece, so only the empty journal shows that
  // the piece was not tried.
  EXPECT_TRUE(journal_.empty());
  GateRule::consumed.clear();

  // An item of the room that is no piece.
  auto item = std::make_unique<FakeItem>(&room_);
  item->Init("lamp", "", 0, 0, 10, 10, 2, "");
  room_.AddItem(std::move(item));
  EXPECT_EQ(Click("lamp"), 0);
  // The same piece is taken once nothing stands in the way, which shows that the earlier answers
  // came from the obstacles.
  EXPECT_EQ(Click("stone_1"), 1);

  game_->Stop();
  EXPECT_EQ(Click("stone_1"), 0);
  // A fresh start is needed because the stopped game would answer 0 anyway, whatever the failed
  // setup does.
  Start();
  game_->SetSetupFailed();
  EXPECT_EQ(Click("stone_1"), 0);
}

TEST_F(NodepathPlayTest, AClickDuringTheEndEffectSkipsItAndIsRefused) {
  // Registers the end delays that the effect is run with; the fixture's destructor resets their
  // factory.
  hom::InstallEndDelays(hom::HOMMinigameEndDelayFactory::Instance());
  Start();
  game_->PlayWinEffect(false);
  ASSERT_TRUE(game_->IsEffectRunning(false));
  EXPECT_EQ(Click("stone_1"), 3);
  EXPECT_TRUE(journal_.empty());
}

// One click with the answers the probe game gives for it, and then the expected journal and solved
// state.
struct TryCase {
  bool goodMove;
  bool roundSolved;
  std::vector<std::string> journal;
  bool solved;
};

// The round is complete only if the move was good and the puzzle is solved. In the third case
// roundSolved is true but the move is wrong, so nothing is completed.
TEST_F(NodepathPlayTest, ATriedPieceIsReportedAndASolvingMoveCompletesTheRound) {
  const std::vector<TryCase> cases = {
      {true, false, {"try stone_2", "correct stone_2 sound", "initui"}, false},
      {true, true, {"try stone_2", "correct stone_2 sound", "initui"}, true},
      {false, true, {"try stone_2", "wrong stone_2", "initui"}, false},
  };
  for (const TryCase& test : cases) {
    SCOPED_TRACE(test.journal[1]);
    // A new game for each case, since the second leaves a solved one that would refuse further
    // clicks.
    Start();
    game_->goodMove = test.goodMove;
    game_->roundSolved = test.roundSolved;
    EXPECT_EQ(Click("stone_2"), 1);
    EXPECT_EQ(journal_, test.journal);
    EXPECT_EQ(game_->IsPuzzleSolved(), test.solved);
    EXPECT_EQ(game_->IsRoundSolved(), test.solved);
  }
  // Once solved every click is refused.
  Start();
  game_->roundSolved = true;
  ASSERT_EQ(Click("stone_2"), 1);
  EXPECT_EQ(Click("stone_1"), 3);
  EXPECT_TRUE(journal_.empty());
}

// On a piece that is on the path, the click goes to the disconnect and not to a try. If the kind
// then forbids it, the click is still taken (1) and the segment stays.
TEST_F(NodepathPlayTest, APieceOnThePathIsDisconnectedByAClickWhenTheKindSaysSo) {
  Start("", [](ProbeNodepath& game) { game.disconnects = true; });
  hom::HOMNodepathPiece* p = PieceOnUid(1);
  hom::HOMNodepathPiece* q = PieceOnUid(2);
  game_->AddSegment(p, q);
  game_->canDisconnect = false;
  EXPECT_EQ(Click("stone_1"), 1);
  EXPECT_EQ(journal_, std::vector<std::string>({"initui"}));
  EXPECT_EQ(game_->FindSegment(p, q), 0);
  game_->canDisconnect = true;
  EXPECT_EQ(Click("stone_1"), 1);
  // The journal reads the same whether or not the piece was disconnected, so the segment lookup is
  // what tells the two apart.
  EXPECT_EQ(journal_, std::vector<std::string>({"initui"}));
  EXPECT_EQ(game_->FindSegment(p, q), -1);
  // Off the path, it is tried again.
  EXPECT_EQ(Click("stone_1"), 1);
  EXPECT_TRUE(Journaled("try stone_1"));
}

// The win advances through repeated CheckGameOver calls: the round ends, then the effect starts
// and the pieces are hidden once the animation is idle, then the end delay runs out. Only after
// that does the call answer true.
TEST_F(NodepathPlayTest, TheWinEndsTheRoundOnceIdleHidesThePiecesAndAsksForAClick) {
  hom::InstallEndDelays(hom::HOMMinigameEndDelayFactory::Instance());
  record_.ClickContinue = true;
  Start();
  EXPECT_FALSE(game_->CheckGameOver());
  EXPECT_FALSE(game_->IsRoundEnded());
  game_->roundSolved = true;
  ASSERT_EQ(Click("stone_1"), 1);
  ProbeItemAnims().calls.clear();
  ProbeItemAnims().answersTrue.insert("probe busy");
  EXPECT_FALSE(game_->CheckGameOver());
  // Ending the round does not wait for the animation; the effect and the hiding do.
  EXPECT_TRUE(game_->IsRoundEnded());
  EXPECT_FALSE(game_->IsEffectRunning(false));
  EXPECT_EQ(CountAnim("probe hide stone_1"), 0);
  ProbeItemAnims().answersTrue.clear();
  EXPECT_FALSE(game_->CheckGameOver());
  EXPECT_TRUE(game_->IsEffectRunning(false));
  for (const std::string& name : PieceNames()) EXPECT_EQ(CountAnim("probe hide " + name), 1) << name;
  EXPECT_NE(std::find(room_.journal.begin(), room_.journal.end(), "message CLICK_TO_CONTINUE 4.000000"),
            room_.journal.end());
  // A further call while the effect runs only waits.
  EXPECT_FALSE(game_->CheckGameOver());
  game_->SkipActiveEffect(true);
  // At most 50 ticks of 0.1, so a delay that never finishes fails the assertion below instead of
  // hanging the test.
  for (int tick = 0; tick < 50 && !game_->IsEndDelayDone(); ++tick) game_->Tick(0.1f);
  ASSERT_TRUE(game_->IsEndDelayDone());
  EXPECT_TRUE(game_->CheckGameOver());
}

// OnWin sets the flag and nothing more. Since nothing is busy here, a single CheckGameOver both
// ends the round and starts the effect, which takes two calls in the test above.
TEST_F(NodepathPlayTest, AnOutsideWinOnlySetsSolvedAndTheSameWinFollows) {
  hom::InstallEndDelays(hom::HOMMinigameEndDelayFactory::Instance());
  Start();
  ProbeItemAnims().calls.clear();
  game_->OnWin();
  EXPECT_TRUE(game_->IsPuzzleSolved());
  EXPECT_FALSE(game_->IsEffectRunning(false));
  EXPECT_TRUE(ProbeItemAnims().calls.empty());
  EXPECT_FALSE(game_->CheckGameOver());
  EXPECT_TRUE(game_->IsRoundEnded());
  EXPECT_TRUE(game_->IsEffectRunning(false));
  EXPECT_EQ(CountAnim("probe hide stone_1"), 1);
  // Without "ClickContinue" no message.
  EXPECT_TRUE(room_.journal.empty());
}

}  // namespace
}  // namespace nodepath_test
