// The tower's broken pane, a jigsaw played in the running program by a player's mouse. First
// start: a new player walks the walkthrough's way from the hall through the study's letter and the map
// to the tower and opens the pane over it: the six pieces and the shard lie on the floor's
// waypoints, none at home, the loose pieces darkened; within a few seconds the carved owl's eyes
// look at a piece or at the pointer; a piece turned upright and dragged home snaps there, loses
// its tint and can no longer be picked up; a piece dropped far from home goes back to where it
// was picked up; a piece clicked without a drag turns a quarter about the pointer; two pieces are
// placed, the puzzle is closed and the program quits. Second start: the pane shows the two placed
// pieces at home and the others where they were left; the rest are placed, the shard still
// loose, and the glass roundel comes from the reward popup.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/vec.h"
#include "game/mf2_app.h"
#include "hom/items/hom_item.h"
#include "hom/items/kinds/hom_item_eyes.h"
#include "hom/minigame/hom_layout.h"
#include "minigames/jigsaws/hom_minigame_jigsaw.h"
#include "tests/game/chapter_player.h"
#include "tests/game/effect_watch.h"
#include "tests/game/puzzle_player.h"
#include "tests/game/room_player.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "tools/sample_content/pane_artwork.h"
#include "ui/input/mouse_manager.h"

namespace {

// How far, in fractions of the screen, a piece may lie from a place it was put or sent to.
constexpr float kPlaceReach = 0.003f;
// Seconds of play within which the owl has glanced at something (it glances every 1.5 s).
constexpr float kGlanceBound = 4.0f;
// A darkened piece's tint, and a placed piece's.
constexpr float kDarkTint = 0.5f;
constexpr float kFullTint = 1.0f;

bool Near(const Vec2& a, const Vec2& b) { return std::fabs(a.x - b.x) < kPlaceReach && std::fabs(a.y - b.y) < kPlaceReach; }

Vec2 Corner(const hom::HOMJigsawPiece& piece) { return piece.item.Get()->GetPosition(hom::Placement::kAbsolute); }

hom::HOMJigsawPiece* PieceNamed(const std::string& name) {
  for (hom::HOMJigsawPiece* piece : PanePieces()) {
    if (piece->item.Get() && piece->item.Get()->GetName() == name) return piece;
  }
  return nullptr;
}

bool OnAWaypoint(const hom::HOMJigsawPiece& piece) {
  const hom::HOMLayout* layout = Pane()->GetLayout();
  if (!layout) return false;
  const hom::HOMItem& item = *piece.item.Get();
  return std::any_of(layout->GetWaypoints().begin(), layout->GetWaypoints().end(),
                     [&](const hom::HOMLayoutWaypoint* waypoint) { return Near(waypoint->GetAlignedPos(item.GetSize()), Corner(piece)); });
}

void OpenThePane(GameApp& app) {
  ASSERT_NO_FATAL_FAILURE(OpenPuzzle(app, "tower_pane", sample::kTowerPanePlace, kPaneGame));
  ASSERT_EQ(PanePieces().size(), 7u) << "six pieces and the shard";
}

void ExpectScatteredOnTheFloor() {
  int decoys = 0;
  for (const hom::HOMJigsawPiece* piece : PanePieces()) {
    SCOPED_TRACE(piece->item.Get()->GetName());
    decoys += piece->decoy;
    EXPECT_TRUE(OnAWaypoint(*piece)) << "on a waypoint of the floor";
    EXPECT_FALSE(Near(Corner(*piece), piece->home)) << "not at home";
    EXPECT_FALSE(piece->placed);
    if (!piece->decoy) {
      EXPECT_FLOAT_EQ(piece->item.Get()->GetColor().x, kDarkTint) << "a loose piece is darkened";
    }
  }
  EXPECT_EQ(decoys, 1) << "the shard belongs nowhere";
}

// The owl glances at a piece's middle or at the pointer, read from its running eyes.
void ExpectTheOwlWatches(GameApp& app) {
  auto* owl = dynamic_cast<hom::HOMItemEyes*>(PuzzleItem(kPaneGame, "pane_owl_eyes"));
  ASSERT_NE(owl, nullptr);
  const auto lookedAtSomething = [owl] {
    const Vec2 target = owl->GetEyes().GetLastTarget();
    if (Near(target, input::MouseManager::Instance().GetPointer(0)->position)) return true;
    const std::vector<hom::HOMJigsawPiece*> pieces = PanePieces();
    return std::any_of(pieces.begin(), pieces.end(), [&target](const hom::HOMJigsawPiece* piece) {
      return Near(target, piece->item.Get()->GetCenter(hom::Placement::kAbsolute));
    });
  };
  const Vec2 before = owl->GetEyes().GetLastTarget();
  EXPECT_TRUE(TickUntilWithin(app, kGlanceBound, [&] { return owl->GetEyes().GetLastTarget() != before && lookedAtSomething(); }))
      << "the owl looks at a piece or at the pointer";
}

void ExpectPlacedForGood(GameApp& app, hom::HOMJigsawPiece& piece) {
  SCOPED_TRACE(piece.item.Get()->GetName());
  EXPECT_TRUE(piece.placed);
  EXPECT_TRUE(Near(Corner(piece), piece.home)) << "snapped home";
  EXPECT_FLOAT_EQ(piece.item.Get()->GetColor().x, kFullTint) << "the placed piece loses its tint";
  EXPECT_FALSE(piece.item.Get()->IsActive()) << "and can no longer be picked up";
  const Vec2 home = Corner(piece);
  ASSERT_NO_FATAL_FAILURE(DragPiece(app, piece, ItemCentre(*piece.item.Get()) + RoomPixel(150.0f, 0.0f)));
  EXPECT_TRUE(Near(Corner(piece), home)) << "a drag does not move it";
}

// A piece dropped far from home goes back; a click without a drag turns it a quarter about the
// pointer.
void DropFarThenTurn(GameApp& app, hom::HOMJigsawPiece& piece) {
  SCOPED_TRACE(piece.item.Get()->GetName());
  const Vec2 pickedAt = Corner(piece);
  ASSERT_NO_FATAL_FAILURE(DragPiece(app, piece, RoomPixel(683.0f, 480.0f)));
  EXPECT_FALSE(piece.placed);
  EXPECT_TRUE(Near(Corner(piece), pickedAt)) << "back where it was picked up";

  const Vec2 pointer = ItemCentre(*piece.item.Get()) + RoomPixel(20.0f, -15.0f);
  const float reach = (ItemCentre(*piece.item.Get()) - pointer).Length();
  const int turn = piece.rotation;
  ASSERT_NO_FATAL_FAILURE(ClickPiece(app, pointer));
  EXPECT_EQ(piece.rotation, (turn + 3) % 4) << "a quarter back";
  EXPECT_NEAR(piece.item.Get()->GetRotation(), 90.0f * static_cast<float>(piece.rotation), 0.5f);
  EXPECT_NEAR((ItemCentre(*piece.item.Get()) - pointer).Length(), reach, kPlaceReach) << "about the pointer";
  EXPECT_FALSE(piece.placed);
}

struct LeftPane {
  std::vector<std::string> placed;
  std::vector<std::pair<std::string, Vec2>> loose;
};

void PlaceTwoAndClose(LeftPane* left) {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
    ASSERT_NE(app, nullptr);
    ASSERT_NO_FATAL_FAILURE(WalkFromTheHallToTheTower(*app));
    ASSERT_NO_FATAL_FAILURE(OpenThePane(*app));
    ASSERT_NO_FATAL_FAILURE(ExpectScatteredOnTheFloor());
    ASSERT_NO_FATAL_FAILURE(ExpectTheOwlWatches(*app));
    for (const char* name : {"pane_piece1", "pane_piece6"}) {
      hom::HOMJigsawPiece* piece = PieceNamed(name);
      ASSERT_NE(piece, nullptr) << name;
      ASSERT_NO_FATAL_FAILURE(PlacePiece(*app, *piece));
      ASSERT_NO_FATAL_FAILURE(ExpectPlacedForGood(*app, *piece));
      left->placed.push_back(name);
    }
    ASSERT_NO_FATAL_FAILURE(DropFarThenTurn(*app, *PieceNamed("pane_piece3")));
    for (const hom::HOMJigsawPiece* piece : PanePieces()) {
      if (!piece->placed) left->loose.emplace_back(piece->item.Get()->GetName(), Corner(*piece));
    }
    ASSERT_NO_FATAL_FAILURE(ClosePuzzle(*app, kPaneGame));
    EXPECT_FALSE(Holds("pane_done"));
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  EXPECT_TRUE(log.Contains(MSG_ERROR, kFreshSaveLine));
  ExpectNoErrors(log);
}

void FinishThePane(const LeftPane& left) {
  LogCapture log;
  {
    std::unique_ptr<MF2App> app = StartPlaying(Player::kSaved, "tower");
    ASSERT_NE(app, nullptr);
    ASSERT_NO_FATAL_FAILURE(OpenThePane(*app));
    for (const std::string& name : left.placed) {
      const hom::HOMJigsawPiece* piece = PieceNamed(name);
      ASSERT_NE(piece, nullptr) << name;
      EXPECT_TRUE(piece->placed) << name << " stays placed";
      EXPECT_TRUE(Near(Corner(*piece), piece->home)) << name;
      EXPECT_FALSE(piece->item.Get()->IsActive()) << name;
    }
    for (const auto& [name, corner] : left.loose) {
      const hom::HOMJigsawPiece* piece = PieceNamed(name);
      ASSERT_NE(piece, nullptr) << name;
      EXPECT_TRUE(Near(Corner(*piece), corner)) << name << " lies where it was left";
    }
    for (hom::HOMJigsawPiece* piece : PanePieces()) {
      if (piece->placed || piece->decoy || !Pane()) continue;
      ASSERT_NO_FATAL_FAILURE(PlacePiece(*app, *piece));
    }
    ASSERT_NO_FATAL_FAILURE(TakePuzzleReward(*app, "glass_roundel"));
    EXPECT_EQ(Pane(), nullptr) << "the pane is won with its shard still loose";
    EXPECT_TRUE(Holds("pane_done"));
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  }
  ExpectNoErrors(log);
}

class MF2PaneTest : public SampleGameFixture {};

TEST_F(MF2PaneTest, ThePaneIsPiecedTogetherAcrossARestartWhileTheOwlWatches) {
  LeftPane left;
  ASSERT_NO_FATAL_FAILURE(PlaceTwoAndClose(&left));
  ASSERT_NO_FATAL_FAILURE(FinishThePane(left));
}

}  // namespace
