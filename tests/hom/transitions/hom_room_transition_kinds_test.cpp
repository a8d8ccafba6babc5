// Room transition kinds beyond the pans and the cross-fade: the sweep, the swirl and vortex
// grids and the page-turn book, and the questions every kind answers.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "hom/transitions/hom_room_transition.h"
#include "hom/transitions/hom_room_transition_book.h"
#include "hom/transitions/hom_room_transition_grid.h"
#include "tests/hom/transitions/room_transition_fixture.h"
#include "vfx/vfx_book.h"
#include "vfx/vfx_grid.h"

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

TEST_F(RoomTransitionTest, TheGridKindsTwistTheirOwnRoomIntoBlackOverBothPhases) {
  struct Case {
    const char* kind;
    float angle;
  };
  for (const Case& c : {Case{"swirl", 540.0f}, Case{"vortex", vfx::VFXVortexGrid::kDefaultAngle}}) {
    SCOPED_TRACE(c.kind);
    room_.SetName("hall");
    Pair pair = Make(Record(c.kind));
    pair.from->Update(0.2f);
    auto* from = dynamic_cast<hom::HOMGameTransitionGridBase*>(pair.from.get());
    vfx::VFXGrid* grid = from->GetGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetColumns(), 30);
    EXPECT_EQ(grid->GetRows(), 30);
    auto* swirl = dynamic_cast<vfx::VFXSwirlGrid*>(grid);
    auto* vortex = dynamic_cast<vfx::VFXVortexGrid*>(grid);
    ASSERT_TRUE(swirl || vortex);
    EXPECT_EQ(swirl ? swirl->GetAngle() : vortex->GetAngle(), c.angle);
    EXPECT_EQ(LastAcquire(), "1024x1024x32 hom_room_transition HOMGameTransitionGridBase::InitCache");
    EXPECT_EQ(Count("room hall 0.00 0.00 1.00"), 1);
    // The outgoing grid twists up as its picture darkens: a quarter in, a quarter dark.
    EXPECT_NEAR(grid->GetStrength(), 0.25f, 1e-5f);
    EXPECT_NEAR(grid->GetColour().x, 0.75f, 1e-5f);

    graphics_.Clear();
    pair.from->Render();
    ASSERT_EQ(graphics_.Draws().size(), 1u);
    EXPECT_EQ(graphics_.Draws()[0].vertices.size(), 30u * 30u * 6u);

    // The rest of the first phase and the hold: both phases run, unlike the other kinds.
    EXPECT_EQ(FramesToFinish(pair.from.get(), 0.25f), 3);

    FinishOutgoing(&pair);
    room_.SetName("attic");
    pair.to->Update(0.2f);
    auto* to = dynamic_cast<hom::HOMGameTransitionGridBase*>(pair.to.get());
    ASSERT_NE(to->GetGrid(), nullptr);
    EXPECT_EQ(Count("room attic 0.00 0.00 1.00"), 1);  // the incoming half twists the new room
    EXPECT_NEAR(to->GetGrid()->GetStrength(), 0.75f, 1e-5f);
    EXPECT_NEAR(to->GetGrid()->GetColour().x, 0.25f, 1e-5f);
    EXPECT_EQ(FramesToFinish(pair.to.get(), 0.25f), 3);
  }
}

// --- book ----------------------------------------------------------------------------------------

TEST_F(RoomTransitionTest, TheBookTurnsTheOldRoomAwayInOneSecondAndHidesTheSwitch) {
  hom::TransitionInfo record = Record("book_forward");
  record.Duration = 3.0f;
  Pair pair = Make(record);
  EXPECT_FLOAT_EQ(pair.to->Motion().duration, 1.0f);
  EXPECT_EQ(FramesToFinish(pair.from.get(), 0.01f), 1);

  FinishOutgoing(&pair);
  auto* book = dynamic_cast<hom::HOMGameTransitionBook*>(pair.to.get());
  // The old room becomes the first page, and its snapshot is taken on transparent black.
  EXPECT_EQ(calls_, (std::vector<std::string>{"Acquire", "clear FF000000", "begin", "room hall 0.00 0.00 1.00", "end",
                                              "Acquire", "clear 00000000", "begin", "room hall 0.00 0.00 1.00",
                                              "end"}));
  EXPECT_EQ(LastAcquire(), "1024x1024x32 hom_room_transition HOMGameTransitionBook::OnFromCompleted");
  EXPECT_FALSE(book->DrawsSceneUnder());

  room_.SetName("attic");
  calls_.clear();
  pair.to->Update(0.1f);
  EXPECT_TRUE(book->IsTurning());
  EXPECT_EQ(Count("room attic 0.00 0.00 1.00"), 1);  // the new room is the second page
  EXPECT_FALSE(book->DrawsSceneUnder());
  graphics_.Clear();
  pair.to->Render();
  EXPECT_EQ(graphics_.Draws().size(), 3u);  // both pages, not yet turning, and the old room's cover

  pair.to->Update(0.1f);
  EXPECT_TRUE(book->DrawsSceneUnder());
  EXPECT_GT(book->GetBook().GetProgress(), 0.0f);
  graphics_.Clear();
  pair.to->Render();
  EXPECT_EQ(graphics_.Draws().size(), 3u);  // both pages and the fold's shadow
  EXPECT_EQ(FramesToFinish(pair.to.get(), 0.25f), 4);  // the rest of the second and the hold
}

}  // namespace
