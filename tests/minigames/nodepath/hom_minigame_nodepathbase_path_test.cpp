// The node-path base's path: segments and what the item animation hears of them, the glow of
// the pieces on it, the helper item and the drawing of its lines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/bounded_number.h"
#include "core/log.h"
#include "hom/actions/hom_action_runner.h"
#include "hom/items/hom_item_registry.h"
#include "tests/minigames/nodepath/nodepath_fixture.h"
#include "tests/support/probe_actions.h"

namespace nodepath_test {
namespace {

using hom::HOMNodepathPiece;

// The four piece pointers are borrowed: the game owns the pieces through smart pointers, so they
// hold only for the game that StartFour looked them up in. A test that starts again gets them anew
// from the same call.
class NodepathPathTest : public NodepathFixture {
 protected:
  // Started, with the pieces on UIDs 1, 2, 3 and 5 as p, q, r and s.
  void StartFour(const std::string& parameters = std::string()) {
    Start(parameters);
    p_ = PieceOnUid(1);
    q_ = PieceOnUid(2);
    r_ = PieceOnUid(3);
    s_ = PieceOnUid(5);
    ASSERT_TRUE(p_ && q_ && r_ && s_);
    // Setting up the round already makes animation calls, such as a "probe show" for a piece.
    // Dropping them here lets the tests compare the whole call list with what they caused
    // themselves.
    ProbeItemAnims().calls.clear();
  }
  static std::string Name(const HOMNodepathPiece* piece) { return piece->item.Get()->GetName(); }
  std::vector<hom::HOMNodepathSegment>& Segments() { return game_->GetCurrentPath()->segments; }

  HOMNodepathPiece* p_ = nullptr;
  HOMNodepathPiece* q_ = nullptr;
  HOMNodepathPiece* r_ = nullptr;
  HOMNodepathPiece* s_ = nullptr;
};

// AddSegment returns the index of the new segment, or -1 when it refuses. A refusal must leave
// both the segment list and the refresh flag as they were.
TEST_F(NodepathPathTest, AddSegmentRefusesTwinsNullsAndPairsAlreadyJoined) {
  StartFour();
  // Brings the flag to false first, as otherwise finding it true after AddSegment would prove
  // nothing.
  game_->RefreshPieceStates();
  ASSERT_FALSE(game_->IsRefreshPending());
  EXPECT_EQ(game_->AddSegment(p_, q_), 0);
  EXPECT_TRUE(game_->IsRefreshPending());
  game_->RefreshPieceStates();
  EXPECT_EQ(game_->AddSegment(q_, r_), 1);
  // Clears the flag raised by the second segment, so that the check after the loop speaks for the
  // refused pairs alone.
  game_->RefreshPieceStates();
  // The pairs are a piece with itself, a null at either end, a pair already joined, and two joined
  // pairs given in reverse: p-q counts as the same segment as q-p.
  for (auto [a, b] : std::vector<std::pair<HOMNodepathPiece*, HOMNodepathPiece*>>{
           {p_, p_}, {nullptr, q_}, {q_, nullptr}, {p_, q_}, {q_, p_}, {r_, q_}}) {
    EXPECT_EQ(game_->AddSegment(a, b), -1);
  }
  EXPECT_EQ(Segments().size(), 2u);
  EXPECT_FALSE(game_->IsRefreshPending());
  // Nothing of the pair reaches the item animation: linking is the caller's business.
  EXPECT_TRUE(ProbeItemAnims().calls.empty());
}

TEST_F(NodepathPathTest, FindSegmentMatchesEitherEndAndEitherOrder) {
  StartFour();
  game_->AddSegment(p_, q_);
  game_->AddSegment(q_, r_);
  // A null second piece means "whatever the other end is". q is on both segments, 0 (p-q) and 1
  // (q-r), and the lowest index is returned.
  EXPECT_EQ(game_->FindSegment(q_, nullptr), 0);
  EXPECT_EQ(game_->FindSegment(r_, nullptr), 1);
  EXPECT_EQ(game_->FindSegment(r_, q_), 1);
  EXPECT_EQ(game_->FindSegment(q_, p_), 0);
  // Both pieces are on the path, but no single segment joins them: being linked through q does not
  // count.
  EXPECT_EQ(game_->FindSegment(p_, r_), -1);
  EXPECT_EQ(game_->FindSegment(s_, nullptr), -1);
  // The wildcard holds for the second argument only; a null first piece finds nothing, even though
  // q is on the path.
  EXPECT_EQ(game_->FindSegment(nullptr, q_), -1);
  EXPECT_TRUE(game_->IsPieceOnPath(p_));
  EXPECT_FALSE(game_->IsPieceOnPath(s_));
  // An index past the paths: no current path.
  game_->SetCurrentPathIndex(3);
  // The index is stored as given and not clamped, so callers have to reckon with a null current
  // path. Finding and adding then answer -1.
  EXPECT_EQ(game_->GetCurrentPath(), nullptr);
  EXPECT_EQ(game_->FindSegment(p_, nullptr), -1);
  EXPECT_EQ(game_->AddSegment(p_, s_), -1);
  // This lookup does not go through the current path, so p is still found on the path where its
  // segment was added.
  EXPECT_TRUE(game_->IsPieceOnAnyPath(p_));
  EXPECT_EQ(game_->GetCurrentPathIndex(), 3);
}

// The segments are 0 p-q, 1 r-s, 2 s-p and 3 q-r. Disconnecting p takes out 2 and then 0; going
// from the last, a removal does not shift the indexes still to be visited. The two that stay keep
// their order.
TEST_F(NodepathPathTest, DisconnectNodeRemovesItsSegmentsFromTheLastAndTellsTheAnimation) {
  StartFour();
  game_->AddSegment(p_, q_);
  game_->AddSegment(r_, s_);
  game_->AddSegment(s_, p_);
  game_->AddSegment(q_, r_);
  game_->RefreshPieceStates();
  game_->DisconnectNode(p_);
  ASSERT_EQ(Segments().size(), 2u);
  EXPECT_EQ(Segments()[0], hom::HOMNodepathSegment(r_, s_));
  EXPECT_EQ(Segments()[1], hom::HOMNodepathSegment(q_, r_));
  // An unlink names the first piece of the segment: s for s-p, then p for p-q. The release of p
  // comes last, once no segment holds it.
  EXPECT_EQ(ProbeItemAnims().calls,
            std::vector<std::string>({"probe unlink " + Name(s_), "probe unlink " + Name(p_), "probe release " + Name(p_)}));
  EXPECT_TRUE(game_->IsRefreshPending());
}

TEST_F(NodepathPathTest, ReleaseCurrentPathKeepsItsSegmentsAndReleasesOnlyPiecesOffEveryPath) {
  StartFour();
  game_->AddSegment(p_, q_);
  game_->AddSegment(q_, r_);
  game_->ReleaseCurrentPath();
  // Unlinks run from the last segment to the first, and no release follows: the segments stay in
  // the list, so p, q and r still count as being on a path.
  EXPECT_EQ(ProbeItemAnims().calls, std::vector<std::string>({"probe unlink " + Name(q_), "probe unlink " + Name(p_)}));
  EXPECT_EQ(Segments().size(), 2u);
}

// Unlike ReleaseCurrentPath, this empties the list, so the pieces can be released as well.
TEST_F(NodepathPathTest, ClearPathsUnlinksFromTheLastEmptiesThePathAndReleasesEveryPiece) {
  StartFour();
  game_->AddSegment(p_, q_);
  game_->AddSegment(q_, r_);
  game_->RefreshPieceStates();
  game_->ClearPaths();
  EXPECT_TRUE(Segments().empty());
  EXPECT_TRUE(game_->IsRefreshPending());
  std::vector<std::string> expected = {"probe unlink " + Name(q_), "probe unlink " + Name(p_)};
  // Releases come after the unlinks, in the order of GetPieces, and include pieces that were on no
  // segment, such as s. The expected list is therefore built from the game's pieces rather than
  // from p to s.
  for (const auto& piece : game_->GetPieces()) expected.push_back("probe release " + Name(piece.get()));
  EXPECT_EQ(ProbeItemAnims().calls, expected);
}

TEST_F(NodepathPathTest, PiecesOnThePathGlowListedAndRefreshWaitsForBusyItems) {
  StartFour();
  game_->AddSegment(p_, q_);
  // The glow is not set by AddSegment itself, which only asks for a refresh; the tick carries it
  // out, even with no time passing.
  game_->Tick(0.0f);
  EXPECT_TRUE(p_->item.Get()->IsGlowing());
  EXPECT_TRUE(q_->item.Get()->IsGlowing());
  EXPECT_FALSE(r_->item.Get()->IsGlowing());
  const auto& glowing = hom::HOMItemRegistry::Instance().GetGlowingItems();
  EXPECT_NE(std::find(glowing.begin(), glowing.end(), p_->item.Get()), glowing.end());
  EXPECT_FALSE(game_->IsRefreshPending());

  // p leaves the path while its item runs an action: it keeps glowing until the action is done.
  auto action = std::make_unique<ProbeAction>(p_->item, nullptr, &room_);
  // The item takes over the action with the move below, so this reference is kept to let the test
  // mark it done later.
  ProbeAction& running = *action;
  p_->item.Get()->AddRunningAction(std::move(action), hom::ActionStart::kNow, hom::ActionRefresh::kNow);
  // This leaves the path empty, and q-r is then its only segment. q and r should glow from now on,
  // and p should not.
  game_->DisconnectNode(p_);
  game_->AddSegment(q_, r_);
  game_->RefreshPieceStates();
  EXPECT_TRUE(p_->item.Get()->IsGlowing());
  // A busy item holds back only its own change: r lights up in the same refresh that has to leave
  // p alone. The flag stays set so that p is tried again.
  EXPECT_TRUE(r_->item.Get()->IsGlowing());
  EXPECT_TRUE(game_->IsRefreshPending());
  game_->RefreshPieceStates();
  EXPECT_TRUE(game_->IsRefreshPending());
  running.done = true;
  // Marking the action done is not enough; the item has to update its actions before the refresh
  // finds it free.
  p_->item.Get()->UpdateActions(0.0f);
  game_->RefreshPieceStates();
  EXPECT_FALSE(p_->item.Get()->IsGlowing());
  EXPECT_FALSE(game_->IsRefreshPending());
}

TEST_F(NodepathPathTest, AnEffectLeavingTheRoomAsksForARefreshAnyOtherItemDoesNot) {
  StartFour();
  game_->RefreshPieceStates();
  auto add = [this](const std::string& kind) {
    auto item = std::make_unique<FakeItem>(&room_, kind);
    item->Init(kind, "", 0, 0, 10, 10, 2, "");
    // The room owns the item after AddItem. The raw pointer serves to flag it as deleted and is
    // not used after the room's update.
    hom::HOMItem* raw = item.get();
    room_.AddItem(std::move(item));
    return raw;
  };
  // The game hears of the item when the room updates, not when the flag is set, so each check
  // follows an Update.
  add("plain")->SetDeleted(true);
  room_.Update(0.0f);
  EXPECT_FALSE(game_->IsRefreshPending());
  add("Effect")->SetDeleted(true);
  room_.Update(0.0f);
  EXPECT_TRUE(game_->IsRefreshPending());
}

struct LayerCase {
  const char* parameters;
  int layer;
};

// With no parameters the derived layer is 7, with PathOnTop it is 2. A PathLayer wins over both,
// so in the last case PathOnTop changes nothing.
TEST_F(NodepathPathTest, TheHelperLayerIsGivenOrDerivedFromTheWaypointLayers) {
  const std::vector<LayerCase> cases = {{"", 7}, {"PathOnTop", 2}, {"PathLayer[5]", 5}, {"PathLayer[5], PathOnTop", 5}};
  for (const LayerCase& test : cases) {
    SCOPED_TRACE(test.parameters);
    Make(test.parameters);
    ASSERT_NE(game_->GetRenderHelper(), nullptr);
    EXPECT_EQ(game_->GetRenderHelper()->GetLayer(), test.layer);
  }
}

// Values outside the data bound are pulled to its nearer end. In the first case the waypoint's
// layer becomes kMaxDataId before the one is added, giving kMaxDataId + 1 without overflow.
TEST_F(NodepathPathTest, HostileLayersKeepTheHelperLayerWithinTheDataBoundWithOneLineEach) {
  const struct {
    int waypointLayer;
    const char* parameters;
    int layer;
    const char* line;
  } cases[] = {
      // The derived layer is one above the highest waypoint's: the largest int would wrap.
      {2147483647, "", num::kMaxDataId + 1, "layouts/board.lua: waypoint 1: \"Layer\" 2147483647 is outside"},
      {3, "PathLayer[1.0e30]", num::kMaxDataId, "infos/minigames.lua: minigame paths: \"PathLayer\" 1e+30 is outside"},
      {3, "PathLayer[-1.0e30]", -num::kMaxDataId, "\"PathLayer\" -1e+30 is outside"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parameters);
    WriteLayout({{1, 0, c.waypointLayer}, {2, 0, 4}, {3, 1, 5}});
    record_.Parameters = num::ParamSet();
    // The log starts empty for each case, because the checks below expect a count of exactly one.
    log_.Clear();
    Make(c.parameters);
    ASSERT_NE(game_->GetRenderHelper(), nullptr);
    EXPECT_EQ(game_->GetRenderHelper()->GetLayer(), c.layer);
    EXPECT_EQ(log_.Count(MSG_BADDATA, c.line), 1);
    // The first count ties the message to the right source; this one shows that no other value was
    // reported along with it.
    EXPECT_EQ(log_.Count(MSG_BADDATA, "is outside"), 1);
  }
}

TEST_F(NodepathPathTest, TheHelperCoversTheLayoutBoundsIsNeverHitAndGoesWithTheGame) {
  // The play area is set through the hook, before the helper is made, so that the helper's
  // rectangle can follow from it.
  Make("", [](ProbeNodepath& game) { game.SetPlayArea(Vec2(0.25f, 0.5f), Vec2(0.75f, 1.0f)); });
  hom::HOMItem* helper = game_->GetRenderHelper();
  ASSERT_NE(helper, nullptr);
  EXPECT_EQ(helper->GetTypeName(), "__nodepath_render_helper");
  EXPECT_EQ(helper->GetName(), "__nodepath_render_helper");
  EXPECT_FALSE(helper->HitTest(helper->GetPosition(hom::Placement::kAbsolute)));
  Vec2 min;
  Vec2 max;
  game_->GetLayoutBounds(&min, &max);
  ASSERT_EQ(min, Vec2(0.25f, 0.5f));
  Vec2 position;
  Vec2 size;
  helper->GetRect(&position, &size);
  // The tolerance is one pixel of a 1366 by 768 screen. The size is allowed two, since either of
  // its edges may be off by one.
  EXPECT_NEAR(position.x, min.x, 1.0f / 1366.0f);
  EXPECT_NEAR(position.y, min.y, 1.0f / 768.0f);
  EXPECT_NEAR(size.x, max.x - min.x, 2.0f / 1366.0f);
  EXPECT_NEAR(size.y, max.y - min.y, 2.0f / 768.0f);
  EXPECT_FALSE(helper->IsGlowing());
  game_->EndGame();
  // Ending the game only flags the helper, which can still be read here, while the game itself
  // already answers null for it.
  EXPECT_TRUE(helper->IsDeleted());
  EXPECT_EQ(game_->GetRenderHelper(), nullptr);
}

TEST_F(NodepathPathTest, AGameDeletedWithoutEndGameFlagsItsHelper) {
  Make();
  hom::HOMItem* helper = game_->GetRenderHelper();
  ASSERT_NE(helper, nullptr);
  // The destructor has to flag the helper too, because the helper outlives the game and may still
  // be asked to draw.
  game_.reset();
  EXPECT_TRUE(helper->IsDeleted());
  // Drawing it now reaches no game.
  helper->Draw(Vec2(), Vec2(), 1.0f);
}

TEST_F(NodepathPathTest, TheLineIsDrawnBetweenNodesWithTheHelpersAlphaAndTheGivenWidth) {
  record_.CustomData = "path";
  StartFour();
  ASSERT_NE(game_->GetCurrentPath()->line, nullptr);
  RecordingLine& line = RecordLine();
  // Read before drawing, as the width the line must still have when no PathSize is given.
  const float untouched = line.GetWidth();
  game_->GetRenderHelper()->SetAlpha(0.5f);
  game_->AddSegment(p_, q_);
  game_->AddSegment(r_, s_);
  game_->GetRenderHelper()->Draw(Vec2(), Vec2(), 1.0f);
  ASSERT_EQ(line.drawn.size(), 2u);
  EXPECT_EQ(line.drawn[0].from, p_->node->GetPos());
  EXPECT_EQ(line.drawn[0].to, q_->node->GetPos());
  EXPECT_EQ(line.drawn[1].from, r_->node->GetPos());
  EXPECT_EQ(line.drawn[1].to, s_->node->GetPos());
  // The alpha sits in the top byte: 0.5 of 255 is 127.5, which is cut to 0x7F. The other bytes
  // stay full.
  EXPECT_EQ(line.drawn[0].colour, 0x7FFFFFFFu);
  EXPECT_FLOAT_EQ(line.drawn[0].width, untouched);
  EXPECT_FLOAT_EQ(game_->GetPathSize(), 4.0f);

  StartFour("PathSize[6]");
  // The recorder is put in again after the second start, and the alpha set on the earlier helper
  // plays no part in what follows.
  RecordingLine& sized = RecordLine();
  game_->AddSegment(p_, q_);
  game_->RenderPaths(Vec2(), 1.0f);
  ASSERT_EQ(sized.drawn.size(), 1u);
  // PathSize is given in pixels of a width of 1366, so 6 becomes about 0.0044 in the line's units.
  EXPECT_FLOAT_EQ(sized.drawn[0].width, 6.0f / 1366.0f);
  EXPECT_EQ(sized.drawn[0].colour, 0xFFFFFFFFu);
}

TEST_F(NodepathPathTest, ASegmentWithoutItsPieceIsAssertedAndTheRestStillDraw) {
  record_.CustomData = "path";
  StartFour();
  RecordingLine& line = RecordLine();
  // AddSegment refuses a null piece, so the half segment is put into the list directly. It comes
  // first, so that drawing r-s shows that the loop goes on past it.
  Segments().emplace_back(p_, nullptr);
  game_->AddSegment(r_, s_);
  game_->RenderPaths(Vec2(), 1.0f);
  EXPECT_TRUE(log_.HasMessage(MSG_FATAL, "hom_minigame_nodepathbase", "--- PROGRAMMER ASSERT!!! ---"));
  ASSERT_EQ(line.drawn.size(), 1u);
  EXPECT_EQ(line.drawn[0].from, r_->node->GetPos());

  // The same assert text is expected a second time, so the first has to be gone from the log.
  log_.Clear();
  journal_.clear();
  game_->ReportPiece(nullptr, true);
  EXPECT_TRUE(log_.HasMessage(MSG_FATAL, "hom_minigame_nodepathbase", "--- PROGRAMMER ASSERT!!! ---"));
  // The null piece is caught before the report reaches the kind's hooks, which would have written
  // to the journal.
  EXPECT_TRUE(journal_.empty());
}

TEST_F(NodepathPathTest, APathImageThatDoesNotLoadLeavesAPathThatWorksUndrawn) {
  record_.CustomData = "nosuch";
  StartFour();
  EXPECT_TRUE(log_.HasMessage(MSG_BADDATA, "hom_minigame_nodepathbase",
                              "Failed to initialize textured line with image 'nosuch' !!"));
  // The missing line is the only thing lost: segments, refresh and glow work as usual, and
  // RenderPaths has to cope with the null.
  EXPECT_EQ(game_->GetCurrentPath()->line, nullptr);
  EXPECT_EQ(game_->AddSegment(p_, q_), 0);
  game_->RenderPaths(Vec2(), 1.0f);
  game_->Tick(0.0f);
  EXPECT_TRUE(p_->item.Get()->IsGlowing());
}

}  // namespace
}  // namespace nodepath_test
