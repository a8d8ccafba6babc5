// The links base in play: pieces pushing each other apart, the crossing test and its display,
// dragging over the drag tracker, the click-to-exchange mode and the win sequence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/frame_timer.h"
#include "hom/items/hom_drag_tracker.h"
#include "hom/minigame/hom_minigame_end_delay.h"
#include "minigames/common/hom_minigame_enddelay.h"
#include "minigames/links/hom_minigame_links.h"
#include "tests/minigames/links/links_fixture.h"
#include "tests/support/fake_clock.h"

namespace links_test {
namespace {

using LinksPlayTest = LinksFixture;

// A push works along the line between the two centres and moves only the piece being moved. It
// corrects a drag move, while a drop keeps the position as given, overlap included.
TEST_F(LinksPlayTest, AMovedPieceIsPushedOutOfAnothersCircleByTheDepthAndADropPlacesItExactly) {
  Started<ProbeLinks>();
  hom::HOMItem* moved = ItemAt(1);
  hom::HOMItem* other = ItemAt(2);
  const Vec2 otherAt = Where(other);
  // Both pieces are alike: their circles touch with the centres one smaller side apart.
  const float touching = std::min(moved->GetSize().x, moved->GetSize().y);
  const Vec2 half = moved->GetSize() * 0.5f;
  // The target centre lies 0.01 short of the touching distance, so the circles overlap by 0.01
  // along x and the expected correction is 0.01 back to the left. MovePiece takes the item's
  // corner, hence the half size subtracted below.
  const Vec2 into = Centre(other) - Vec2(touching - 0.01f, 0.0f);
  game_->MovePiece(PieceAt(1), into - half, hom::PieceMove::kPushApart);
  EXPECT_NEAR(Centre(moved).x, Centre(other).x - touching, 1e-5f);
  EXPECT_NEAR(Centre(moved).y, Centre(other).y, 1e-5f);
  EXPECT_EQ(Where(other), otherAt);
  // Left touching: no push worth a pixel.
  Vec2 push;
  // At exact contact rounding decides whether an overlap is reported, so either answer is accepted
  // and only the length of a reported push is bounded.
  if (game_->GetOverlapPush(PieceAt(1), PieceAt(2), &push)) {
    EXPECT_LT(push.Length(), 1e-5f);
  }
  // Setting the position directly bypasses MovePiece and its push, which restores the 0.01 overlap
  // for the query and the drop.
  moved->SetPosition(into - half, hom::Placement::kAbsolute);
  ASSERT_TRUE(game_->GetOverlapPush(PieceAt(1), PieceAt(2), &push));
  // The push points from the first piece towards the second, so it is positive here although the
  // moved piece itself has to go left.
  EXPECT_NEAR(push.x, 0.01f, 1e-5f);
  EXPECT_NEAR(push.y, 0.0f, 1e-5f);
  game_->DropPiece(PieceAt(1));
  EXPECT_NEAR(Centre(moved).x, into.x, 1e-5f);
  EXPECT_EQ(Where(other), otherAt);
  // The drop redrew the piece's lines.
  EXPECT_NEAR(LineOf(1, 2)->points[0].x, into.x, 1e-5f);
}

// Two links given by their end pieces and points.
struct CrossCase {
  const char* name;
  Vec2 a0, a1, b0, b1;
  // Which end of b is a's first end (0 none, 1 b's first, 2 b's last).
  int shared;
  bool crosses;
};

// Unit vector at an angle from the positive x axis, used to set two links from the origin a
// fraction of a degree apart.
Vec2 AtDegrees(float degrees) {
  const float radians = degrees * 3.14159265f / 180.0f;
  return Vec2(std::cos(radians), std::sin(radians));
}

// Links without a common piece cross when their segments meet, end points included. Links with a
// common piece always meet there, so they cross only when they leave it in nearly the same
// direction: 0.3 degrees apart counts, 0.6 does not. The rows at 179.9 and -179.9 are 0.2 degrees
// apart although the raw angles differ by 359.8, so the comparison must survive the wrap. A
// zero-length link has no direction and does not cross.
TEST_F(LinksPlayTest, TheCrossingTable) {
  ProbeLinks game(&room_);
  const Vec2 o(0.0f, 0.0f);
  const CrossCase cases[] = {
      {"crossing without a common end", Vec2(0, 0), Vec2(1, 1), Vec2(0, 1), Vec2(1, 0), 0, true},
      {"touching ends", Vec2(0, 0), Vec2(1, 0), Vec2(1, 0), Vec2(1, 1), 0, true},
      {"parallel", Vec2(0, 0), Vec2(1, 0), Vec2(0, 0.1f), Vec2(1, 0.1f), 0, false},
      {"one node at 90 degrees", o, Vec2(1, 0), o, Vec2(0, 1), 1, false},
      {"one node at 0.3 degrees", o, Vec2(1, 0), o, AtDegrees(0.3f), 1, true},
      {"one node at 0.6 degrees", o, Vec2(1, 0), o, AtDegrees(0.6f), 1, false},
      {"a zero-length link", o, o, o, Vec2(1, 0), 1, false},
      {"pointing left either side of the axis", o, AtDegrees(179.9f), o, AtDegrees(-179.9f), 1, true},
      {"the same, the shared node b's last end", o, AtDegrees(179.9f), AtDegrees(-179.9f), o, 2, true},
      {"opposite directions from one node", o, Vec2(1, 0), o, Vec2(-1, 0), 1, false},
  };
  for (const CrossCase& c : cases) {
    hom::HOMLinkPiece p1, p2, p3, p4;
    hom::HOMLink a{&p1, &p2, 0, {c.a0, c.a1}};
    hom::HOMLink b{&p3, &p4, 0, {c.b0, c.b1}};
    if (c.shared == 1) b.endA = &p1;
    // Here b runs towards the shared node, so its direction has to be taken from its last end for
    // the angle to be 0.2 degrees rather than nearly opposite.
    if (c.shared == 2) b.endB = &p1;
    Vec2 point(-1.0f, -1.0f);
    EXPECT_EQ(game.LinksCross(&a, &b, &point), c.crosses) << c.name;
  }
  // The diagonals of the unit square meet halfway along each, at (0.5, 0.5).
  hom::HOMLinkPiece p1, p2, p3, p4;
  hom::HOMLink a{&p1, &p2, 0, {Vec2(0, 0), Vec2(1, 1)}};
  hom::HOMLink b{&p3, &p4, 0, {Vec2(0, 1), Vec2(1, 0)}};
  Vec2 point;
  ASSERT_TRUE(game.LinksCross(&a, &b, &point));
  EXPECT_NEAR(point.x, 0.5f, 1e-5f);
  EXPECT_NEAR(point.y, 0.5f, 1e-5f);
}

// The crossing state shows in the line's colour or, with the alternative image, in its alt flag
// while the colour stays white. It has to be cleared again as well as set.
TEST_F(LinksPlayTest, CrossingLinesAreDarkenedOrDrawnAltUntilAMoveUndoesTheCrossing) {
  struct Case {
    const char* parameters;
    uint32_t crossingColour;
    bool crossingAlt;
  };
  for (const Case& c :
       {Case{"DarkenIntersect", 0xFF808080u, false}, Case{"DarkenIntersect,AltIntersectImage", 0xFFFFFFFFu, true}}) {
    Started<ProbeLinks>(c.parameters);
    const int plain[][2] = {{1, 2}, {1, 3}, {4, 6}};
    for (const int* pair : {std::begin(plain)[0], std::begin(plain)[1], std::begin(plain)[2]}) {
      EXPECT_EQ(LineOf(pair[0], pair[1])->colour, 0xFFFFFFFFu) << c.parameters;
      EXPECT_FALSE(LineOf(pair[0], pair[1])->alt) << c.parameters;
    }
    for (const auto& pair : {std::make_pair(2, 5), std::make_pair(3, 6)}) {
      EXPECT_EQ(LineOf(pair.first, pair.second)->colour, c.crossingColour) << c.parameters;
      EXPECT_EQ(LineOf(pair.first, pair.second)->alt, c.crossingAlt) << c.parameters;
      // The recolouring kept the points.
      EXPECT_EQ(LineOf(pair.first, pair.second)->points.size(), 2u);
    }
    // Node 5 moves above the horizontal line: neither crosses any more.
    game_->MovePiece(PieceAt(5), Vec2(0.475f, 0.325f), hom::PieceMove::kExact);
    // The colours are checked only after the drop, once the piece has its final place.
    game_->DropPiece(PieceAt(5));
    for (const auto& pair : {std::make_pair(2, 5), std::make_pair(3, 6)}) {
      EXPECT_EQ(LineOf(pair.first, pair.second)->colour, 0xFFFFFFFFu) << c.parameters;
      EXPECT_FALSE(LineOf(pair.first, pair.second)->alt) << c.parameters;
    }
  }
  // Without the option every line stays plain.
  Started<ProbeLinks>();
  EXPECT_EQ(LineOf(2, 5)->colour, 0xFFFFFFFFu);
}

// Drag mode over the real drag tracker: its frame timer on a clock the test moves, the pointer
// scripted over the pieces.
class LinksDragTest : public DragScripted<LinksFixture> {};

TEST_F(LinksDragTest, APressGrabsADragMovesThePieceWithItsLinesAndADropLetsGoInsideThePlayArea) {
  Started<ProbeLinks>();
  ASSERT_NE(game_->GetTrackerId(), 0);
  hom::HOMItem* item = ItemAt(4);
  // The pointer sits 0.01 and 0.02 inside the item's corner; that distance becomes the grab offset
  // and is subtracted from every later pointer position.
  const Vec2 on = Where(item) + Vec2(0.01f, 0.02f);
  Frame(on, item, false);
  EXPECT_EQ(game_->GetHover(), PieceAt(4));
  Frame(on, item, true);
  Frame(on, item, true);
  EXPECT_NEAR(game_->GetGrabOffset().x, 0.01f, 1e-5f);
  EXPECT_NEAR(game_->GetGrabOffset().y, 0.02f, 1e-5f);
  EXPECT_EQ(game_->GetHover(), nullptr);
  Frame(on + Vec2(0.1f, 0.1f), item, true);
  Frame(on + Vec2(0.1f, 0.2f), item, true);
  ASSERT_EQ(game_->GetHeld(), PieceAt(4));
  // A held piece blocks interaction and hints in drag mode, unlike a selected piece in swap mode.
  EXPECT_FALSE(game_->CanInteract());
  EXPECT_FALSE(game_->TryHint());
  uint32_t flags = 0;
  ASSERT_TRUE(game_->GetItemState(item, &flags));
  // The held piece reports 8 on top of the 1 that a resting piece reports.
  EXPECT_EQ(flags, 1u | 8u);
  flags = 0;
  ASSERT_TRUE(game_->GetItemState(ItemAt(1), &flags));
  EXPECT_EQ(flags, 1u);
  // The line item belongs to the game but is not a piece, so it has no state to report.
  EXPECT_FALSE(game_->GetItemState(game_->GetLineItem(), &flags));
  EXPECT_NEAR(Where(item).x, on.x + 0.1f - 0.01f, 1e-5f);
  EXPECT_NEAR(Where(item).y, on.y + 0.2f - 0.02f, 1e-5f);
  EXPECT_NEAR(LineOf(4, 6)->points[0].y, Centre(item).y, 1e-5f);
  // Dragged off the right edge and let go there: the whole item stays on screen.
  Frame(Vec2(0.999f, 0.5f), item, true);
  Frame(Vec2(0.999f, 0.5f), item, false);
  EXPECT_EQ(game_->GetHeld(), nullptr);
  // With the grab offset kept, the left edge alone would be at 0.989, so the limit has to allow
  // for the item's width.
  EXPECT_LE(Where(item).x + item->GetSize().x, 1.0f + 1e-5f);
  EXPECT_NEAR(LineOf(4, 6)->points[0].x, Centre(item).x, 1e-5f);
  game_->EndGame();
  EXPECT_EQ(hom::HOMDragTracker::Instance().FindHandle(game_->GetTrackerId()), nullptr);
}

TEST_F(LinksDragTest, SwapModeExchangesTwoClickedPiecesAndRegistersNoTracker) {
  Started<ProbeLinks>("SwapItems");
  EXPECT_EQ(game_->GetTrackerId(), 0);
  hom::HOMItem* first = ItemAt(1);
  hom::HOMItem* second = ItemAt(2);
  const Vec2 firstAt = Where(first);
  const Vec2 secondAt = Where(second);
  EXPECT_EQ(game_->OnItemClicked(first), 1);
  EXPECT_EQ(game_->GetHeld(), PieceAt(1));
  EXPECT_TRUE(first->IsGlowForced());
  // A selection waits for a second click, so it must not block interaction.
  EXPECT_TRUE(game_->CanInteract());
  // A click on the selection drops it.
  EXPECT_EQ(game_->OnItemClicked(first), 1);
  EXPECT_EQ(game_->GetHeld(), nullptr);
  EXPECT_FALSE(first->IsGlowForced());
  EXPECT_EQ(game_->OnItemClicked(first), 1);
  EXPECT_EQ(game_->OnItemClicked(second), 1);
  EXPECT_EQ(game_->GetHeld(), nullptr);
  EXPECT_EQ(Where(first), secondAt);
  EXPECT_EQ(Where(second), firstAt);
  EXPECT_NEAR(LineOf(1, 3)->points[0].x, Centre(first).x, 1e-5f);
}

TEST_F(LinksDragTest, SwapModeHandsTheExchangeToTheAnimationAndOnlyTheLinesFollowWhileItRuns) {
  RegisterProbeItemAnim("links");
  record_.ItemAnim = "links";
  Started<ProbeLinks>("SwapItems");
  hom::HOMItem* first = ItemAt(1);
  hom::HOMItem* second = ItemAt(2);
  const Vec2 firstAt = Where(first);
  // Answering true claims the exchange for the animation, so the game must leave both positions
  // alone, yet it still clears the selection.
  ProbeItemAnims().answersTrue.insert("links pair C");
  game_->OnItemClicked(first);
  game_->OnItemClicked(second);
  EXPECT_EQ(CountAnim("links pair C"), 1);
  EXPECT_EQ(Where(first), firstAt);
  EXPECT_EQ(game_->GetHeld(), nullptr);
  // The animation moves the item; the lines follow, the hover does not change.
  ProbeItemAnims().answersTrue.insert("links busy");
  first->SetPosition(Vec2(0.3f, 0.3f), hom::Placement::kAbsolute);
  // The pointer is over the second item, which would become the hover if the animation were not
  // busy.
  Frame(Centre(second), second, false);
  EXPECT_NEAR(LineOf(1, 2)->points[0].x, Centre(first).x, 1e-5f);
  EXPECT_EQ(game_->GetHover(), nullptr);
}

TEST_F(LinksPlayTest, TheWinEndsTheRoundHidesThePiecesAndIsOverOnceTheEndDelayIsDone) {
  hom::InstallEndDelays(hom::HOMMinigameEndDelayFactory::Instance());
  RegisterProbeItemAnim("links");
  record_.ItemAnim = "links";
  record_.ClickContinue = true;
  auto& game = Started<ProbeLinks>();
  EXPECT_FALSE(game.CheckGameOver());
  EXPECT_FALSE(game.IsRoundEnded());
  game.solved = true;
  ProbeItemAnims().calls.clear();
  // A busy animation holds back the hiding but not the end of the round: the first check ends the
  // round, and the next one after the animation finishes hides the pieces.
  ProbeItemAnims().answersTrue.insert("links busy");
  EXPECT_FALSE(game.CheckGameOver());
  EXPECT_TRUE(game.IsRoundEnded());
  EXPECT_EQ(CountAnim("links hide C"), 0);
  ProbeItemAnims().answersTrue.clear();
  EXPECT_FALSE(game.CheckGameOver());
  EXPECT_EQ(CountAnim("links hide C"), 1);
  int hidden = 0;
  // Each name adds at most one, so a piece hidden twice cannot make up for one that was missed.
  for (int uid = 1; uid <= 6; ++uid) hidden += CountAnim("links hide " + NameAt(uid)) > 0 ? 1 : 0;
  EXPECT_EQ(hidden, 6);
  EXPECT_NE(std::find(room_.journal.begin(), room_.journal.end(), "message CLICK_TO_CONTINUE 4.000000"),
            room_.journal.end());
  EXPECT_TRUE(game.IsEffectRunning(false));
  EXPECT_FALSE(game.CheckGameOver());
  game.SkipActiveEffect(true);
  // The loop is bounded at 50 ticks of 0.1, so a delay that never finishes fails the assertion
  // below instead of hanging the test.
  for (int tick = 0; tick < 50 && !game.IsEndDelayDone(); ++tick) game.Tick(0.1f);
  ASSERT_TRUE(game.IsEndDelayDone());
  EXPECT_TRUE(game.CheckGameOver());
  game_->EndGame();
  // The game is destroyed before the shared presentation and factory are reset, and the resets
  // keep the installed delays from reaching later tests.
  game_.reset();
  hom::HOMMinigamePresentation::Reset();
  hom::HOMMinigameEndDelayFactory::Instance().Reset();
}

}  // namespace
}  // namespace links_test
