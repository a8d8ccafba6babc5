// The jigsaw's set-up: options, snapping, rotation steps, the scatter, the kept arrangement, the
// initial placement, layers, the display and bad data.
#include "minigames/jigsaws/hom_minigame_jigsaw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/minigame/hom_layout.h"
#include "tests/minigames/jigsaws/jigsaw_fixture.h"

namespace jigsaw_test {
namespace {

using JigsawSetupTest = JigsawFixture;

TEST_F(JigsawSetupTest, ConstructionAndOptions) {
  LayFive();
  ProbeJigsaw& game = Make();
  EXPECT_EQ(game.GetTag(), hom::HOMMinigameJigsaw::kFamily);
  EXPECT_EQ(game.GetDragSlotCount(), 1);
  EXPECT_FLOAT_EQ(game.GetSnapSensitivity(), 1.0f);
  EXPECT_FALSE(game.IsEnableDragReturn());
  EXPECT_NE(game.GetTrackerId(), 0);
  EXPECT_TRUE(game.GetItemAnimFlag());
  // A sensitivity this close to zero falls back to 1, as no piece could snap with it.
  // ConstrainDragReturn switches the drag return on by itself, and 4.9 angles are cut down to 4.
  Make("SnapSensitivity[0.000001],ConstrainDragReturn,RotateAngles[4.9]");
  EXPECT_FLOAT_EQ(game_->GetSnapSensitivity(), 1.0f);
  EXPECT_TRUE(game_->IsEnableDragReturn());
  EXPECT_EQ(game_->GetRotateAngles(), 4);
  EXPECT_FALSE(game_->IsDragTopmost());
  // The option alone makes the drag topmost, without any parameter asking for it.
  options_.picksStates = true;
  Make();
  EXPECT_TRUE(game_->IsDragTopmost());
}

TEST_F(JigsawSetupTest, APieceSnapsStrictlyWithinTheSnapDistanceTimesSensitivityAndScale) {
  LayFive();
  // The limit is 10 pixels times the sensitivity times the item's scale, and the limit itself is
  // already too far: with sensitivity 2, 19 snaps and 20 doesn't. Each axis is tested alone, so
  // (-9, -9) snaps although it is nearly 13 pixels away in a straight line.
  struct Case {
    float dx, dy;  // pixels from home
    const char* parameters;
    float scale;
    bool near;
  };
  const Case cases[] = {
      {9, 0, "", 1, true},      {10, 0, "", 1, false},   {0, 9, "", 1, true},
      {0, 10, "", 1, false},    {-9, -9, "", 1, true},   {19, 0, "", 1, false},
      {19, 0, "SnapSensitivity[2]", 1, true}, {20, 0, "SnapSensitivity[2]", 1, false},
      {0, 19, "", 2, true},     {0, 20, "", 2, false},
  };
  hom::HOMItem* item = Find("p1");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy) + " " + c.parameters);
    Make(c.parameters);
    const Vec2 home = PieceOf("p1")->home;
    item->SetScale(c.scale);
    item->SetPosition(home + Px(c.dx, c.dy), hom::Placement::kAbsolute);
    EXPECT_EQ(game_->IsItemNearPosition(item, home), c.near);
    // The item outlives the game, so the scale is put back before the next case makes a new one.
    item->SetScale(1.0f);
  }
  EXPECT_FALSE(game_->IsItemNearPosition(nullptr, Vec2()));
}

TEST_F(JigsawSetupTest, TheCurrentGlowsOffsetCountsWhereThePieceIsSeen) {
  // Created before the pieces are laid, so that the items get their glows from it.
  ExtentGlowFactory glows;
  LayFive();
  Make();
  hom::HOMItem* item = Find("p2");
  ASSERT_NE(item->GetCurrentGlow(), nullptr);
  const Vec2 home = PieceOf("p2")->home;
  item->SetPosition(home + Px(12, 12), hom::Placement::kAbsolute);
  // The glow's offset is added to the item's: 12 - 5 = 7 pixels is near enough, while the bare 12
  // of the next check is not.
  glows.extent = Px(-5, -5);
  EXPECT_TRUE(game_->IsItemNearPosition(item, home));
  glows.extent = Vec2();
  EXPECT_FALSE(game_->IsItemNearPosition(item, home));
}

TEST_F(JigsawSetupTest, AnItemsAngleSnapsToTheNearestStepAndTheItemTurnsExactlyToIt) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float angle;
    int step;  // -1: any valid step
  };
  // With steps of 90 degrees a tie goes to the lower step, so 45 gives 0 and 135 gives 1. Negative
  // angles wrap: -100 is 260, nearest to 270, which is step 3, and 350 rounds up to 360 and so to
  // 0. Angles that aren't finite count as 0, and for huge ones only a valid step is required.
  const Case cases[] = {{44, 0}, {45, 0}, {46, 1}, {-10, 0}, {350, 0}, {135, 1}, {136, 2}, {-100, 3}, {720, 0},
                        {1e30f, -1}, {-1e30f, -1}, {nan, 0}, {inf, 0}, {-inf, 0}};
  LayFive();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    // Set before Make, which reads the item's angle and then turns the item to the step it found.
    Find("p1")->SetRotation(c.angle, hom::RotationTarget::kItem);
    Make("RotateAngles[4]");
    const int step = PieceOf("p1")->rotation;
    if (c.step >= 0) {
      EXPECT_EQ(step, c.step);
    } else {
      EXPECT_GE(step, 0);
      EXPECT_LT(step, 4);
    }
    EXPECT_FLOAT_EQ(Find("p1")->GetRotation(), static_cast<float>(step) * 90.0f);
  }
}

TEST_F(JigsawSetupTest, WithoutRotationOnlyATinyAngleStays) {
  LayFive();
  // An angle this small passes for zero and is left alone, while the 3 degrees of p2 are set back
  // to exactly 0.
  Find("p1")->SetRotation(0.000004f, hom::RotationTarget::kItem);
  Find("p2")->SetRotation(3.0f, hom::RotationTarget::kItem);
  Make("RotateAngles[1]");
  EXPECT_FLOAT_EQ(Find("p1")->GetRotation(), 0.000004f);
  EXPECT_FLOAT_EQ(Find("p2")->GetRotation(), 0.0f);
  EXPECT_EQ(PieceOf("p2")->rotation, 0);
}

TEST_F(JigsawSetupTest, AFreshPuzzleIsScatteredOverDifferentWaypointsAtTheirAlignedPositions) {
  // The parameter ties p1 to waypoint 3, which the check on its uid below confirms; the others may
  // stand on any of the rest.
  Lay({"p1|Params = \"Waypoint[3]\"", "p2", "p3", "p4"});
  LayBoard();
  Start();
  const auto& waypoints = game_->GetLayout()->GetWaypoints();
  ASSERT_EQ(waypoints.size(), 5u);
  std::set<const hom::HOMLayoutWaypoint*> used;
  for (const char* name : {"p1", "p2", "p3", "p4"}) {
    SCOPED_TRACE(name);
    const hom::HOMItem* item = Find(name);
    const Vec2 at = Where(item);
    const Vec2 size = item->GetSize();
    // Finds the waypoint whose expected position matches the item's. It stays null if the piece
    // stands on none.
    const hom::HOMLayoutWaypoint* standing = nullptr;
    for (const hom::HOMLayoutWaypoint* waypoint : waypoints) {
      const Vec2 p = waypoint->GetPos();
      // Bottom centre on an aligned waypoint, else the centre.
      const Vec2 expected = waypoint->alignment == 1 ? Vec2(p.x - size.x / 2, p.y - size.y)
                                                     : Vec2(p.x - size.x / 2, p.y - size.y / 2);
      if (std::fabs(at.x - expected.x) < 1e-5f && std::fabs(at.y - expected.y) < 1e-5f) standing = waypoint;
    }
    ASSERT_NE(standing, nullptr);
    used.insert(standing);
    if (std::string(name) == "p1") {
      EXPECT_EQ(standing->uid, 3);
      EXPECT_EQ(standing->alignment, 1);
    }
    EXPECT_FALSE(PieceOf(name)->placed);
    EXPECT_TRUE(item->IsActive());
  }
  // A set keeps each waypoint once, so four entries for four pieces mean that no two share one.
  EXPECT_EQ(used.size(), 4u);
}

TEST_F(JigsawSetupTest, WithMorePiecesThanWaypointsTheLastKeepsItsPlace) {
  Lay({"p1", "p2", "p3", "p4", "p5", "p6"});
  LayBoard();
  // Read before the start, as the board has five waypoints for six pieces and the last must not
  // move.
  const Vec2 sixth = Where(Find("p6"));
  Start();
  EXPECT_FLOAT_EQ(Where(Find("p6")).x, sixth.x);
  EXPECT_FLOAT_EQ(Where(Find("p6")).y, sixth.y);
  EXPECT_NE(Where(Find("p5")).y, PieceOf("p5")->home.y);
}

TEST_F(JigsawSetupTest, ARoomShowingAPuzzleInProgressKeepsItUnlessAlwaysReshuffle) {
  LayFive();
  LayBoard();
  // p3 stays at home but turned by one step, which tests that the right place isn't enough for
  // being placed.
  Find("p3")->SetRotation(90.0f, hom::RotationTarget::kItem);
  const Vec2 away1 = Px(700, 600);
  Find("p1")->SetPosition(away1, hom::Placement::kAbsolute);
  Find("p2")->SetPosition(Px(900, 600), hom::Placement::kAbsolute);
  Start("RotateAngles[4]");
  EXPECT_FALSE(game_->IsInactive());
  EXPECT_FLOAT_EQ(Where(Find("p1")).x, away1.x);
  EXPECT_FLOAT_EQ(Where(Find("p2")).x, Px(900, 600).x);
  EXPECT_FALSE(PieceOf("p1")->placed);
  EXPECT_TRUE(Find("p1")->IsActive());
  // At home with the right rotation: placed and inactive; turned: still loose.
  EXPECT_TRUE(PieceOf("p4")->placed);
  EXPECT_FALSE(Find("p4")->IsActive());
  EXPECT_FALSE(PieceOf("p3")->placed);
  EXPECT_EQ(PieceOf("p3")->rotation, 1);
  EXPECT_FALSE(PieceOf("d")->placed);
  EXPECT_TRUE(game_->HasSaveData());

  // The same items again, now with the option that ignores what the room shows. All five pieces,
  // the decoy too, must leave their places for a waypoint.
  Start("RotateAngles[4],AlwaysReshuffle");
  EXPECT_FALSE(game_->HasSaveData());
  for (const char* name : {"p1", "p2", "p3", "p4", "d"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(PieceOf(name)->placed);
    bool onWaypoint = false;
    for (const hom::HOMLayoutWaypoint* waypoint : game_->GetLayout()->GetWaypoints()) {
      const Vec2 aligned = waypoint->GetAlignedPos(Find(name)->GetSize());
      onWaypoint = onWaypoint || (std::fabs(aligned.x - Where(Find(name)).x) < 1e-5f &&
                                  std::fabs(aligned.y - Where(Find(name)).y) < 1e-5f);
    }
    EXPECT_TRUE(onWaypoint);
  }
}

TEST_F(JigsawSetupTest, WithoutALayoutOrWaypointsThePiecesStayLooseAtHomeAndPlaceWhenDropped) {
  LayFive();
  Start();
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Can't randomize jigsaw pieces if there is no valid layout!"));
  // Now there is a layout but it has no waypoints, which gives a different warning and the same
  // result.
  LayBoard(0);
  Start();
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "No valid waypoints found to randomize jigsaw pieces!"));
  for (const char* name : {"p1", "p2", "p3", "p4"}) {
    SCOPED_TRACE(name);
    hom::HOMJigsawPiece* piece = PieceOf(name);
    // The pieces lie exactly at home but aren't counted as placed, or the puzzle would start
    // solved. Each needs a drop, which the direct call below stands for.
    EXPECT_FALSE(piece->placed);
    EXPECT_FLOAT_EQ(Where(Find(name)).x, piece->home.x);
    game_->PlacePieceInSlot(piece, 0);
    EXPECT_TRUE(piece->placed);
    EXPECT_FALSE(Find(name)->IsActive());
  }
  game_->PlacePieceInSlot(PieceOf("d"), 0);
  EXPECT_FALSE(PieceOf("d")->placed);
  // A decoy dropped at its own place is a wrong drop, with its report pending.
  EXPECT_TRUE(PieceOf("d")->wrongPending);
}

TEST_F(JigsawSetupTest, InitialPlacementLeavesItemCPiecesToSolve) {
  std::vector<std::string> ten;
  for (int i = 1; i <= 10; ++i) ten.push_back("q" + std::to_string(i));
  Lay(ten);
  // Three of the ten pieces are left to solve, so 10 - 3 = 7 start placed. The test counts them
  // and doesn't say which.
  record_.ItemC = 3;
  Start("InitialPlacementEnabled");
  int placed = 0;
  for (const auto& piece : game_->GetPieces()) {
    if (!piece->placed) continue;
    ++placed;
    EXPECT_FLOAT_EQ(Where(piece->item.Get()).x, piece->home.x);
  }
  EXPECT_EQ(placed, 7);
  // Both values are out of range for ten pieces: 0 leaves nothing to solve and 11 is more than
  // there are. The game warns and places none.
  for (int itemC : {0, 11}) {
    SCOPED_TRACE(itemC);
    record_.ItemC = itemC;
    Start("InitialPlacementEnabled");
    EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Warning! Minigame uses InitialPlacementEnabled but ItemC value " +
                                               std::to_string(itemC) + " is incorrect!!!"));
    for (const auto& piece : game_->GetPieces()) EXPECT_FALSE(piece->placed);
  }
}

TEST_F(JigsawSetupTest, LayersFollowThePieceStates) {
  LayFive();
  // A loose piece lies one below its data layer, so p1 gets 5 - 1 = 4 and p4 gets 7. A placed one
  // goes to the highest layer, 8, and a held one to 5 - 2 = 3. With SortOnTop the loose pieces
  // share layer 4, one below the lowest, and a placed one takes its own data layer.
  struct Case {
    const char* parameters;
    int loose, placed, held;  // the layers of p1 (data layer 5) and p4 (8)
  };
  const Case cases[] = {{"", 4, 8, 3}, {"SortOnTop", 4, 5, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parameters);
    Start(c.parameters);
    EXPECT_EQ(game_->GetLayerMin(), 5);
    EXPECT_EQ(game_->GetLayerMax(), 8);
    EXPECT_EQ(Find("p4")->GetLayer(), std::string(c.parameters).empty() ? 7 : 4);
    EXPECT_EQ(Find("p1")->GetLayer(), c.loose);
    PieceOf("p1")->placed = true;
    game_->SetPieceLayer(PieceOf("p1"), hom::kPiecePlaced);
    EXPECT_EQ(Find("p1")->GetLayer(), c.placed);
    game_->SetPieceLayer(PieceOf("p1"), hom::kPieceHeld);
    EXPECT_EQ(Find("p1")->GetLayer(), c.held);
    // A state the game doesn't know changes nothing, so the held layer stays.
    game_->SetPieceLayer(PieceOf("p1"), 7);
    EXPECT_EQ(Find("p1")->GetLayer(), c.held);
  }
  // With no pieces there are no layers to measure, and both bounds must be 0.
  record_.ItemList = "none";
  Start();
  EXPECT_TRUE(game_->GetPieces().empty());
  EXPECT_EQ(game_->GetLayerMin(), 0);
  EXPECT_EQ(game_->GetLayerMax(), 0);
}

TEST_F(JigsawSetupTest, TheDisplayShowsTheCorrectImageAndTheTint) {
  // The text before the brackets is the suffix of the correct image, here "_done". p2 has no data
  // and so earns the warning.
  Lay({"p1|CustomData = \"_done[x]\"", "p2"});
  record_.ItemAnim = "jigsawrec";
  Start("CustomCorrectSprite,DarkenIncorrect");
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Warning! Minigame uses CustomCorrectSprite but item p2 has empty CustomData!!!"));
  EXPECT_FALSE(log_.Contains(MSG_BADDATA, "item p1 has empty"));
  hom::HOMJigsawPiece* piece = PieceOf("p1");
  EXPECT_EQ(piece->correctSprite, "_done");
  // Incorrect pieces are darkened to half; the tint goes back to 1 when the piece counts as
  // placed.
  EXPECT_FLOAT_EQ(Find("p1")->GetColor().x, 0.5f);
  piece->placed = true;
  // The animation declines: the image is set on the item.
  game_->RefreshPieceDisplay(piece);
  EXPECT_EQ(Anim().lastImage, "p1_done");
  EXPECT_EQ(Find("p1")->GetImage(), "p1_done");
  EXPECT_FLOAT_EQ(Find("p1")->GetColor().x, 1.0f);
  // It takes the change: the item is left to it.
  Anim().takes.insert("image");
  piece->placed = false;
  // The animation is asked for the plain image and accepts, so the game doesn't set it. The item
  // still shows the old one, which proves that it was left alone.
  game_->RefreshPieceDisplay(piece);
  EXPECT_EQ(Anim().lastImage, "p1");
  EXPECT_EQ(Find("p1")->GetImage(), "p1_done");
}

TEST_F(JigsawSetupTest, DecoysAndBadData) {
  // "missing" has no item in the room, and x is marked as a decoy by its data.
  Lay({"p1", "missing", "d", "x|CustomData = \"DECOY\""});
  record_.ItemList = "nolist";
  Start();
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Warning! Could not find itemlist nolist for minigame puzzle !!!"));
  EXPECT_TRUE(game_->GetPieces().empty());
  record_.ItemList = "parts";
  Start();
  // Four names give three pieces: the one without an item is reported once and skipped, and the
  // rest are still built.
  ASSERT_EQ(game_->GetPieces().size(), 3u);
  EXPECT_EQ(CountJournal("missing missing"), 1);
  EXPECT_TRUE(PieceOf("d")->decoy);
  EXPECT_TRUE(PieceOf("x")->decoy);
  EXPECT_FALSE(PieceOf("p1")->decoy);
  // A decoy isn't correct even while it lies where it was laid.
  EXPECT_FALSE(game_->IsPieceCorrect(PieceOf("d")));
}

}  // namespace
}  // namespace jigsaw_test
