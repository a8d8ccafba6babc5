// The line-drawing base: rounds with a layout each, the fades of the lines (and, with
// "FadeNodes", of the pieces) between them, the busy and round answers, and the round the
// "untangle" snapshot keeps.
#include "minigames/links/hom_minigame_linkdraw.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/bounded_number.h"
#include "core/log.h"
#include "hom/familybases/hom_minigame_links_savedata.h"
#include "hom/minigame/hom_minigame_end_delay.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "minigames/common/hom_minigame_enddelay.h"
#include "tests/minigames/links/links_fixture.h"

namespace links_test {
namespace {

// A holder that journals the rounds it is told to show.
class RoundHolder : public hom::HOMMinigameHolder {
 public:
  void ShowRoomItems(int round, bool immediate) override { shown.push_back({round, immediate}); }
  std::vector<std::pair<int, bool>> shown;
};

// The probe game journaling its round-over calls.
class JournalLinkDraw : public ProbeLinkDraw {
 public:
  using ProbeLinkDraw::ProbeLinkDraw;
  void OnRoundOver(bool last, bool playSound) override {
    roundsOver.push_back({last, playSound});
    ProbeLinkDraw::OnRoundOver(last, playSound);
  }
  std::vector<std::pair<bool, bool>> roundsOver;
};

class LinkDrawTest : public LinksFixture {
 protected:
  JournalLinkDraw& Draw() { return static_cast<JournalLinkDraw&>(*game_); }
  JournalLinkDraw& Open(const std::string& parameters = std::string()) {
    JournalLinkDraw& game = Make<JournalLinkDraw>(parameters);
    game.SetHolder(&holder_);
    game.StartGame();
    return game;
  }
  // The current round solved by a drop.
  void Solve() {
    Draw().roundSolved = true;
    if (game_->GetPieces().empty()) {
      Draw().NextRound();
    } else {
      game_->DropPiece(game_->GetPieces().front().get());
    }
    Draw().roundSolved = false;
  }
  float LineAlpha() const { return game_->GetLineItem()->GetAlpha(); }
  ~LinkDrawTest() override {
    if (game_) game_->SetHolder(nullptr);
  }

  RoundHolder holder_;
};

TEST_F(LinkDrawTest, OneRoundFadesItsLinesOutHidesTheLineItemAndWins) {
  record_.Rounds = 0;
  JournalLinkDraw& game = Open();
  EXPECT_EQ(game.GetRounds(), 1);
  EXPECT_EQ(game.GetRound(), 1);
  EXPECT_TRUE(game.GetFade().IsDone());
  EXPECT_FLOAT_EQ(LineAlpha(), 1.0f);
  EXPECT_FALSE(game.IsBusy());
  // A drop that does not solve the round changes nothing.
  game.DropPiece(game.GetPieces().front().get());
  EXPECT_FALSE(game.IsSolved());
  Solve();
  EXPECT_TRUE(game.IsSolved());
  EXPECT_TRUE(game.IsLastRound());
  EXPECT_FALSE(game.HasMoreRounds());
  EXPECT_TRUE(game.roundsOver.empty());
  // The fade-out after the last round keeps nobody waiting.
  EXPECT_FALSE(game.IsBusy());
  game.Tick(0.25f);
  EXPECT_NEAR(LineAlpha(), 0.75f, 1e-4f);
  EXPECT_TRUE(game.GetLineItem()->IsVisibleFlagSet());
  game.Tick(0.8f);
  EXPECT_FLOAT_EQ(LineAlpha(), 0.0f);
  EXPECT_FALSE(game.GetLineItem()->IsVisibleFlagSet());
  EXPECT_FALSE(game.CheckGameOver());
  EXPECT_TRUE(game.IsRoundEnded());
}

TEST_F(LinkDrawTest, AWaypointLayerAtTheIntegersEndPutsTheLinesOneAboveTheBoundWithOneLine) {
  // The lines are drawn one layer above the highest waypoint: the largest int would have wrapped.
  data_.Write("layouts/maze.lua",
              "Waypoints = { { UID = 1, Pos = { 0.2, 0.2 }, Layer = 2147483647 }, { UID = 2, Pos = { 0.5, 0.2 } } }"
              "Links = { { LinkFrom = 1, LinkTo = 2 } }");
  log_.Clear();
  JournalLinkDraw& game = Open();
  EXPECT_EQ(log_.Count(MSG_BADDATA, "layouts/maze.lua: waypoint 1: \"Layer\" 2147483647 is outside"), 1);
  EXPECT_EQ(log_.Count(MSG_BADDATA, "is outside"), 1);
  ASSERT_NE(game.GetLineItem(), nullptr);
  EXPECT_EQ(game.GetLineItem()->GetLayer(), num::kMaxDataId + 1);
}

TEST_F(LinkDrawTest, ASolvedRoundWaitsForTheFadeAndThePiecesThenLoadsTheNextLayoutAndFadesIn) {
  RegisterProbeItemAnim("links");
  record_.ItemAnim = "links";
  record_.Rounds = 3;
  JournalLinkDraw& game = Open();
  EXPECT_EQ(game.GetRound(), 1);
  ProbeItemAnims().calls.clear();
  Solve();
  EXPECT_EQ(game.GetRound(), 2);
  EXPECT_FALSE(game.IsLastRound());
  EXPECT_TRUE(game.HasMoreRounds());
  EXPECT_TRUE(game.IsBusy());
  EXPECT_EQ(game.roundsOver, (std::vector<std::pair<bool, bool>>{{false, true}}));
  // Every piece is handed to the animation to hide.
  EXPECT_EQ(CountAnim("links hide C"), 1);
  game.Tick(0.5f);
  EXPECT_NEAR(LineAlpha(), 0.5f, 1e-4f);
  // The fade is over but the animation still runs: the round waits.
  ProbeItemAnims().answersTrue.insert("links busy");
  game.Tick(0.6f);
  EXPECT_FLOAT_EQ(LineAlpha(), 0.0f);
  EXPECT_EQ(game.GetLayout()->GetName(), "layouts/maze.lua");
  EXPECT_TRUE(holder_.shown.empty());
  EXPECT_TRUE(game.IsBusy());
  ProbeItemAnims().answersTrue.clear();
  game.Tick(0.02f);
  EXPECT_FALSE(game.HasMoreRounds());
  ASSERT_EQ(game.GetPieces().size(), 2u);
  EXPECT_EQ(game.GetLinks().size(), 1u);
  EXPECT_EQ(game.GetLineItem()->GetLayer(), 6);
  EXPECT_EQ(holder_.shown, (std::vector<std::pair<int, bool>>{{1, false}}));
  // The lines come in from nothing over the fade, which keeps the game busy.
  EXPECT_FLOAT_EQ(LineAlpha(), 0.0f);
  EXPECT_TRUE(game.IsBusy());
  game.Tick(0.5f);
  EXPECT_NEAR(LineAlpha(), 0.5f, 1e-4f);
  game.Tick(0.6f);
  EXPECT_FLOAT_EQ(LineAlpha(), 1.0f);
  EXPECT_FALSE(game.IsBusy());
  EXPECT_FALSE(game.IsSolved());

  // Round 3's layout does not exist: logged, no pieces, and the game still ends.
  Solve();
  for (int tick = 0; tick < 3; ++tick) game.Tick(0.6f);
  EXPECT_EQ(game.GetRound(), 3);
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Failed to load layout maze_3 for minigame!!!"));
  EXPECT_TRUE(game.GetPieces().empty());
  EXPECT_FALSE(game.IsLastRound());
  Solve();
  EXPECT_TRUE(game.IsLastRound());
  EXPECT_TRUE(game.IsSolved());
  game.EndGame();
}

TEST_F(LinkDrawTest, ASolvedRoundBeforeTheLastPlaysTheWinRoundEffectWhenOneIsNamed) {
  hom::InstallEndDelays(hom::HOMMinigameEndDelayFactory::Instance());
  record_.Rounds = 2;
  JournalLinkDraw& plain = Open();
  Solve();
  EXPECT_EQ(plain.GetWinRoundEffect(), nullptr);
  record_.WinRoundFX = "ribbon";
  JournalLinkDraw& game = Open();
  Solve();
  ASSERT_NE(game.GetWinRoundEffect(), nullptr);
  EXPECT_TRUE(game.IsEffectRunning(false));
  // The last round's solve is the win's business, not a round's.
  for (int tick = 0; tick < 5; ++tick) game.Tick(0.6f);
  game.SkipActiveEffect(true);
  for (int tick = 0; tick < 5; ++tick) game.Tick(0.6f);
  ASSERT_EQ(game.GetRound(), 2);
  const size_t roundsOver = game.roundsOver.size();
  Solve();
  EXPECT_EQ(game.roundsOver.size(), roundsOver);
  EXPECT_TRUE(game.IsSolved());
  game_->EndGame();
  game_.reset();
  hom::HOMMinigamePresentation::Reset();
  hom::HOMMinigameEndDelayFactory::Instance().Reset();
}

TEST_F(LinkDrawTest, RoundRangesAreReadForTheCurrentRound) {
  record_.Rounds = 3;
  ListEntries({"Item = \"A\", RoundMin = 3, RoundMax = 4", "Item = \"B\", RoundMin = 2, RoundMax = 2"});
  JournalLinkDraw& game = Open();
  game.SetRoundIndex(1);
  struct Case {
    int min;
    int max;
    bool inRange;
  };
  for (const Case& c : {Case{0, 5, true}, Case{3, 2, true}, Case{2, 2, true}, Case{3, 4, false}, Case{1, 1, false}}) {
    EXPECT_EQ(game.IsRoundInRange(c.min, c.max), c.inRange) << c.min << ".." << c.max;
  }
  // So an entry of rounds 3..4 is no candidate in round 2.
  game.SetupLinks(hom::LinksStart::kFresh);
  ASSERT_FALSE(game.GetPieces().empty());
  for (const auto& piece : game.GetPieces()) EXPECT_EQ(piece->item.Get()->GetName(), "B");
}

TEST_F(LinkDrawTest, LinkAlphaIsClampedAndReachesThePlacedItemsOnlyWhenAsked) {
  JournalLinkDraw& game = Open();
  for (const auto& piece : game.GetPieces()) piece->item.Get()->SetAlpha(0.5f);
  game.SetLinkAlpha(1.5f, hom::AlphaScope::kWithNodes);
  EXPECT_FLOAT_EQ(LineAlpha(), 1.0f);
  for (const auto& piece : game.GetPieces()) EXPECT_FLOAT_EQ(piece->item.Get()->GetAlpha(), 1.0f);
  for (const auto& piece : game.GetPieces()) piece->item.Get()->SetAlpha(0.5f);
  game.SetLinkAlpha(-1.0f, hom::AlphaScope::kLinesOnly);
  EXPECT_FLOAT_EQ(LineAlpha(), 0.0f);
  for (const auto& piece : game.GetPieces()) EXPECT_FLOAT_EQ(piece->item.Get()->GetAlpha(), 0.5f);
}

TEST_F(LinkDrawTest, FadeNodesFadesThePiecesWithTheLinesInsteadOfHidingThem) {
  RegisterProbeItemAnim("links");
  record_.ItemAnim = "links";
  record_.Rounds = 2;
  JournalLinkDraw& game = Open("FadeNodes");
  EXPECT_TRUE(game.IsFadeNodes());
  ProbeItemAnims().calls.clear();
  hom::HOMItem* node = game.GetPieces().front()->item.Get();
  Solve();
  EXPECT_EQ(CountAnim("links hide C"), 0);
  game.Tick(0.25f);
  EXPECT_NEAR(node->GetAlpha(), 0.75f, 1e-4f);
  // The fade ends with nothing running on the pieces: round 2 starts in the same tick, its nodes
  // coming in from nothing with the lines.
  game.Tick(0.8f);
  ASSERT_EQ(game.GetPieces().size(), 2u);
  EXPECT_FLOAT_EQ(game.GetPieces().front()->item.Get()->GetAlpha(), 0.0f);
  game.Tick(0.5f);
  EXPECT_NEAR(game.GetPieces().front()->item.Get()->GetAlpha(), 0.5f, 1e-4f);
}

TEST_F(LinkDrawTest, TheUntangleSnapshotResumesTheRoundItKept) {
  record_.Rounds = 3;
  Open();
  Solve();
  for (int tick = 0; tick < 3; ++tick) game_->Tick(0.6f);
  ASSERT_EQ(game_->GetRound(), 2);
  std::unique_ptr<hom::AbstractMinigameSave> save = hom::HOMLinksSaveData::Create("untangle", nullptr, nullptr);
  auto& rounds = static_cast<hom::HOMLinksSaveData&>(*save);
  ASSERT_TRUE(rounds.Capture(game_.get()));
  EXPECT_EQ(rounds.value, 1);

  JournalLinkDraw& fresh = Make<JournalLinkDraw>();
  fresh.SetHolder(&holder_);
  ASSERT_TRUE(rounds.Restore(&fresh));
  fresh.StartGame();
  EXPECT_EQ(fresh.GetRound(), 2);
  EXPECT_EQ(fresh.GetLayout()->GetName(), "layouts/maze_2.lua");
  EXPECT_EQ(fresh.GetPieces().size(), 2u);
  EXPECT_FALSE(fresh.IsSolved());

  // A kept round the game does not have is refused: the game plays its first round.
  for (int kept : {3, 7, -2}) {
    rounds.value = kept;
    log_.Clear();
    JournalLinkDraw& again = Make<JournalLinkDraw>();
    rounds.Restore(&again);
    again.StartGame();
    EXPECT_EQ(log_.Count(MSG_BADDATA, "Minigame knot"), kept > 0 ? 1 : 0) << kept;
    EXPECT_EQ(again.GetRound(), 1) << kept;
    EXPECT_EQ(again.GetLayout()->GetName(), "layouts/maze.lua") << kept;
    EXPECT_FALSE(again.IsSolved()) << kept;
  }
}

}  // namespace
}  // namespace links_test
