// Room transition kinds beyond the pans and the cross-fade: the sweep, the swirl and vortex
// grids and the page-turn book, and the questions every kind answers.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "graphics/graphics.h"
#include "hom/transitions/hom_room_transition.h"
#include "hom/transitions/hom_room_transition_book.h"
#include "hom/transitions/hom_room_transition_grid.h"
#include "tests/hom/transitions/room_transition_fixture.h"
#include "vfx/effects/vfx_vertgrid.h"
#include "vfx/effects/vfx_book.h"

namespace {

TEST_F(RoomTransitionTest, EveryKindAnswersTheGameStatesQuestions) {
  struct Case {
    const char* kind;
    bool keepsRoomRunning;
    bool drawsSceneUnder;
    float speedUp;
  };
  const Case cases[] = {{"pan_left", true, false, 2.0f},     {"natural_pand", true, false, 2.0f},
                        {"crossfade", false, true, 2.0f},    {"sweep_left", true, true, 2.0f},
                        {"sweep_right", true, true, 2.0f},   {"swirl", true, false, 2.0f},
                        {"vortex", true, false, 2.0f},       {"book_forward", false, true, -1.0f},
                        {"book_reverse", false, true, -1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    hom::TransitionInfo record = Record(c.kind);
    record.SpeedUp = 2.0f;
    Pair pair = Make(record);
    for (const gameflow::GameTransition* half : {pair.from.get(), pair.to.get()}) {
      EXPECT_EQ(half->AllowsStateUpdate(), c.keepsRoomRunning);
      EXPECT_EQ(half->DrawsSceneUnder(), c.drawsSceneUnder);
      EXPECT_EQ(half->GetSpeedUp(), c.speedUp);
      EXPECT_TRUE(half->GetExtraFlag());
      EXPECT_FALSE(half->RunsDuringPopups());
    }
  }
}

// Frames of dt until the half has finished (at most 100).
int FramesToFinish(gameflow::GameTransition* half, float dt) {
  int frames = 0;
  while (!half->IsFinished() && frames < 100) {
    half->Update(dt);
    ++frames;
  }
  return frames;
}

// Every kind that takes a picture of a room draws it as a capture, so that the room's zoom
// lenses stay out of the picture (each lens draws only on the screen).
TEST_F(RoomTransitionTest, EveryKindDrawsTheRoomIntoItsPicturesAsACapture) {
  for (const char* kind :
       {"pan_left", "natural_panr", "sweep_left", "swirl", "vortex", "book_forward", "book_reverse"}) {
    SCOPED_TRACE(kind);
    room_.SetName("hall");
    room_.drawsOutsideCapture = 0;
    Pair pair = Make(Record(kind));
    FramesToFinish(pair.from.get(), 0.25f);
    FinishOutgoing(&pair);
    room_.SetName("attic");
    FramesToFinish(pair.to.get(), 0.25f);
    EXPECT_GT(Count("room hall 0.00 0.00 1.00") + Count("room attic 0.00 0.00 1.00"), 0);
    EXPECT_EQ(room_.drawsOutsideCapture, 0);
    EXPECT_FALSE(room_.IsCapturing());
  }
}

// --- sweep ---------------------------------------------------------------------------------------

TEST_F(RoomTransitionTest, TheSweepWipesTheOldRoomOffWithASoftEdge) {
  for (const char* kind : {"sweep_left", "sweep_right"}) {
    SCOPED_TRACE(kind);
    const bool left = std::string(kind) == "sweep_left";
    Pair pair = Make(Record(kind));
    EXPECT_EQ(FramesToFinish(pair.from.get(), 0.01f), 1);
    FinishOutgoing(&pair);
    EXPECT_EQ(LastAcquire(), "1024x1024x32 hom_room_transition HOMGameTransitionSweep::OnFromCompleted");
    EXPECT_EQ(Count("room hall 0.00 0.00 1.00"), 1);

    SetMotion(pair.to.get(), 0.0f);
    graphics_.Clear();
    pair.to->Render();
    ASSERT_EQ(graphics_.Draws().size(), 1u);
    ASSERT_EQ(graphics_.Draws()[0].vertices.size(), 6u);  // the whole old room, opaque
    EXPECT_EQ(Alpha(graphics_.Draws()[0]), 255u);

    // Half way: the opaque part, then the soft edge fading towards the uncovered side.
    SetMotion(pair.to.get(), 0.5f);
    graphics_.Clear();
    pair.to->Render();
    ASSERT_EQ(graphics_.Draws().size(), 1u);
    const auto& vertices = graphics_.Draws()[0].vertices;
    ASSERT_EQ(vertices.size(), 12u);
    for (const ScreenVertex& v : vertices) {
      const float x = v.x / 1000.0f;
      const bool uncovered = left ? x > 0.61f : x < 0.39f;
      const bool opaque = left ? x < 0.39f : x > 0.61f;
      EXPECT_FALSE(uncovered) << "drawn at " << x;
      if (opaque) {
        EXPECT_EQ(v.colour >> 24, 255u);
      }
      if (std::fabs(x - (left ? 0.6f : 0.4f)) < 0.01f) {
        EXPECT_EQ(v.colour >> 24, 0u);
      }
    }

    SetMotion(pair.to.get(), 1.0f);
    graphics_.Clear();
    pair.to->Render();
    EXPECT_TRUE(graphics_.Draws().empty());
  }
}

// --- grids ---------------------------------------------------------------------------------------

// The counter, direction and vertices of the swirl or vortex behind a grid kind.
struct GridMotion {
  const math::Counter* counter;
  vfx::GridDirection direction;
};

GridMotion MotionOf(const vfx::VFXVertGrid* grid) {
  if (const auto* swirl = dynamic_cast<const vfx::VFXSwirlGrid*>(grid)) {
    return {&swirl->GetCounter(), swirl->GetDirection()};
  }
  const auto* vortex = dynamic_cast<const vfx::VFXVortexGrid*>(grid);
  return {&vortex->GetCounter(), vortex->GetDirection()};
}

// How far the grid's vertices lie from their rest, all told.
float Displacement(const vfx::VFXVertGrid& grid) {
  float total = 0.0f;
  for (uint32_t i = 0; i < grid.GetVertexCount(); ++i) {
    const vfx::VFXVertGrid::VERTEX& vertex = grid.GetVertices()[i];
    total += std::hypot(vertex.position.x - vertex.restPosition.x, vertex.position.y - vertex.restPosition.y);
  }
  return total;
}

TEST_F(RoomTransitionTest, TheGridKindsTwistTheirOwnRoomIntoBlackOverBothPhases) {
  for (const char* kind : {"swirl", "vortex"}) {
    SCOPED_TRACE(kind);
    const bool swirlKind = std::string(kind) == "swirl";
    room_.SetName("hall");
    Pair pair = Make(Record(kind));
    pair.from->Update(0.2f);
    auto* from = dynamic_cast<hom::HOMGameTransitionGridBase*>(pair.from.get());
    vfx::VFXVertGrid* grid = from->GetGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetColumns(), 31u);
    EXPECT_EQ(grid->GetRows(), 31u);
    if (swirlKind) {
      auto* swirl = dynamic_cast<vfx::VFXSwirlGrid*>(grid);
      ASSERT_NE(swirl, nullptr);
      EXPECT_EQ(swirl->GetMaxAngle(), 540.0f);
    } else {
      auto* vortex = dynamic_cast<vfx::VFXVortexGrid*>(grid);
      ASSERT_NE(vortex, nullptr);
      EXPECT_EQ(vortex->GetCoreRadius(), vfx::VFXVortexGrid::kDefaultCoreRadius);
    }
    EXPECT_EQ(LastAcquire(), "1024x1024x32 hom_room_transition HOMGameTransitionGridBase::InitCache");
    EXPECT_EQ(Count("room hall 0.00 0.00 1.00"), 1);
    // The outgoing grid distorts forward as its picture darkens: a quarter in, a quarter dark.
    GridMotion motion = MotionOf(grid);
    EXPECT_NEAR(motion.counter->GetProgress(), 0.25f, 1e-5f);
    EXPECT_EQ(motion.direction, vfx::GridDirection::kForward);
    EXPECT_GT(Displacement(*grid), 0.0f);
    EXPECT_NEAR(grid->GetColour().x, 0.75f, 1e-5f);

    // One indexed list of two triangles a cell over the room's snapshot.
    graphics_.Clear();
    pair.from->Render();
    ASSERT_EQ(graphics_.Draws().size(), 1u);
    const RecordingGraphics::Draw& draw = graphics_.Draws()[0];
    EXPECT_EQ(draw.vertices.size(), 31u * 31u);
    EXPECT_EQ(draw.indices.size(), 30u * 30u * 6u);
    EXPECT_EQ(draw.primitiveKind, kPrimitiveTriangles);
    // The window's part of the snapshot; a reused larger cache holding it in its top-left
    // quarter maps it there.
    EXPECT_NEAR(FarUV(draw).x, 1000.0f / 1024.0f, 1e-5f);
    EXPECT_NEAR(FarUV(draw).y, 800.0f / 1024.0f, 1e-5f);
    cache_.SetUVScale(Vec2(0.5f, 0.5f));
    graphics_.Clear();
    pair.from->Render();
    EXPECT_NEAR(FarUV(graphics_.Draws()[0]).x, 500.0f / 1024.0f, 1e-5f);
    EXPECT_NEAR(FarUV(graphics_.Draws()[0]).y, 400.0f / 1024.0f, 1e-5f);
    cache_.SetUVScale(Vec2(1.0f, 1.0f));

    // The rest of the first phase and the hold: both phases run, unlike the other kinds.
    EXPECT_EQ(FramesToFinish(pair.from.get(), 0.25f), 3);

    FinishOutgoing(&pair);
    room_.SetName("attic");
    pair.to->Update(0.2f);
    auto* to = dynamic_cast<hom::HOMGameTransitionGridBase*>(pair.to.get());
    ASSERT_NE(to->GetGrid(), nullptr);
    EXPECT_EQ(Count("room attic 0.00 0.00 1.00"), 1);  // the incoming half distorts the new room
    motion = MotionOf(to->GetGrid());
    EXPECT_NEAR(motion.counter->GetProgress(), 0.25f, 1e-5f);
    EXPECT_EQ(motion.direction, vfx::GridDirection::kReverse);
    EXPECT_GT(Displacement(*to->GetGrid()), 0.0f);
    EXPECT_NEAR(to->GetGrid()->GetColour().x, 0.25f, 1e-5f);
    EXPECT_EQ(FramesToFinish(pair.to.get(), 0.25f), 3);
    // At its end the incoming half shows the new room undistorted.
    EXPECT_NEAR(Displacement(*to->GetGrid()), 0.0f, 1e-4f);
  }
}

// --- book ----------------------------------------------------------------------------------------

TEST_F(RoomTransitionTest, TheBookTurnsTheOldRoomAwayInOneSecondAndHidesTheSwitch) {
  hom::TransitionInfo record = Record("book_forward");
  record.Duration = 3.0f;
  Pair pair = Make(record);
  EXPECT_FLOAT_EQ(pair.to->Motion().duration, 1.0f);
  EXPECT_EQ(FramesToFinish(pair.from.get(), 0.01f), 1);
  auto* book = dynamic_cast<hom::HOMGameTransitionBook*>(pair.to.get());
  ASSERT_NE(book, nullptr);

  FinishOutgoing(&pair);
  // The book's pages are the whole screen: 1000 × 800 pixels in 1024-pixel squares.
  EXPECT_NEAR(book->GetBook().GetUVScale().y, 800.0f / 1024.0f, 1e-6f);
  // The old room becomes page A, and its snapshot is taken on transparent black.
  EXPECT_EQ(calls_, (std::vector<std::string>{"Acquire", "clear 00FFFFFF", "Acquire", "clear 00FFFFFF",
                                              "begin", "clear 00FFFFFF", "room hall 0.00 0.00 1.00", "end",
                                              "Acquire", "clear 00000000", "begin", "room hall 0.00 0.00 1.00",
                                              "end"}));
  EXPECT_EQ(LastAcquire(), "1024x1024x32 hom_room_transition HOMGameTransitionBook::OnFromCompleted");
  EXPECT_FALSE(book->DrawsSceneUnder());

  room_.SetName("attic");
  calls_.clear();
  pair.to->Update(0.1f);
  EXPECT_TRUE(book->IsTurning());
  EXPECT_EQ(Count("room attic 0.00 0.00 1.00"), 1);  // the new room is page B
  EXPECT_EQ(book->GetBook().GetTurn(), vfx::VFXBook::Turn::kReverse);  // from page A to page B
  EXPECT_FALSE(book->DrawsSceneUnder());
  graphics_.Clear();
  pair.to->Render();
  // The uncovered half, the flat and the folded part, and the old room's cover.
  EXPECT_EQ(graphics_.Draws().size(), 4u);

  pair.to->Update(0.1f);
  EXPECT_TRUE(book->DrawsSceneUnder());
  EXPECT_LT(book->GetBook().GetProgress(vfx::VFXBook::Turn::kReverse), 1.0f);
  graphics_.Clear();
  pair.to->Render();
  EXPECT_EQ(graphics_.Draws().size(), 3u);  // the turn alone
  EXPECT_EQ(FramesToFinish(pair.to.get(), 0.25f), 4);  // the rest of the second and the hold
}

}  // namespace
