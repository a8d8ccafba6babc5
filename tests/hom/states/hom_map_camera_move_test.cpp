// Map camera moves: the linear glide of the room's view between two centres and zooms, its end
// callback, and the factory of move kinds.

#include "hom/states/hom_map_camera_move.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "tests/support/fake_game_state.h"

namespace {

using hom::HOMMapCameraMove;
using hom::HOMMapCameraMoveFactory;
using hom::HOMMapLinearCameraMove;

// For values that come out of arithmetic. Where a finished move has to store its target itself,
// the tests compare exactly instead.
constexpr float kTolerance = 1e-5f;

// The centre of a view: its position plus half a screen at its zoom.
Vec2 ViewCentre(const hom::HOMRoom& room) {
  // Half a screen shrinks as the zoom grows: at zoom 2 it is 0.25, so a room at (0.55, 0.35) is
  // centred on (0.8, 0.6).
  return room.GetPosition() + Vec2(0.5f, 0.5f) * (1.0f / room.GetZoom());
}

class HOMMapCameraMoveTest : public ::testing::Test {
 protected:
  // The list is static and outlives each fixture, so callbacks recorded by an earlier test must
  // not be counted here.
  HOMMapCameraMoveTest() { ends_.clear(); }
  ~HOMMapCameraMoveTest() override {
    state_.reset();
    hom::HOMRoomManager::Instance().Reset();
    // The factory is a singleton: kinds registered or replaced by one test would otherwise still
    // be there for the next.
    HOMMapCameraMoveFactory::Instance().Reset();
  }

  hom::HOMRoom& LoadRoom() {
    EXPECT_TRUE(state_->LoadRoom("map"));
    return *state_->GetRoom();
  }

  // Static so that its plain address can be given to Start. With no fixture to reach, it records
  // into the static list.
  static void OnEnd(HOMGameState* owner, const void* userData) {
    ends_.push_back({owner, userData});
  }

  struct End {
    HOMGameState* owner;
    const void* userData;
  };
  static std::vector<End> ends_;

  // Members are built in the order of declaration: the state takes the journal and the move takes
  // the state's pointer, so this order must stay.
  StateJournal journal_;
  GameStateOptions options_{journal_};
  std::unique_ptr<RecordingGameState> state_ = std::make_unique<RecordingGameState>(journal_);
  HOMMapLinearCameraMove move_{state_.get()};
};

std::vector<HOMMapCameraMoveTest::End> HOMMapCameraMoveTest::ends_;

TEST_F(HOMMapCameraMoveTest, AMoveGlidesLinearlyAndLandsExactlyOnItsTargetWithOneCallback) {
  hom::HOMRoom& room = LoadRoom();
  const int marker = 7;
  EXPECT_FALSE(move_.IsRunning());
  // The target centre and zoom come first, the start centre and zoom last: this glides from (0.2,
  // 0.4) at zoom 1 to (0.8, 0.6) at zoom 2.
  move_.Start(Vec2(0.8f, 0.6f), 2.0f, &OnEnd, &marker, Vec2(0.2f, 0.4f), 1.0f);
  EXPECT_TRUE(move_.IsRunning());
  // Begin: the view is centred on the start at the start zoom.
  EXPECT_NEAR(room.GetZoom(), 1.0f, kTolerance);
  EXPECT_NEAR(room.GetPosition().x, 0.2f - 0.5f, kTolerance);
  EXPECT_NEAR(room.GetPosition().y, 0.4f - 0.5f, kTolerance);

  // Half the time: half way in centre and zoom.
  move_.Update(HOMMapCameraMove::kDuration / 2.0f);
  EXPECT_TRUE(move_.IsRunning());
  EXPECT_NEAR(room.GetZoom(), 1.5f, kTolerance);
  // The centre is what glides linearly, not the position. At zoom 1.5 the position's x is 0.5 -
  // 0.333 = 0.167, while half way between the end positions -0.3 and 0.55 would be 0.125.
  EXPECT_NEAR(ViewCentre(room).x, 0.5f, kTolerance);
  EXPECT_NEAR(ViewCentre(room).y, 0.5f, kTolerance);
  EXPECT_TRUE(ends_.empty());

  move_.Update(1.0f);
  EXPECT_FALSE(move_.IsRunning());
  // Exact comparisons: the last update must set the target, not a blend that is merely close to
  // it.
  EXPECT_EQ(room.GetZoom(), 2.0f);
  EXPECT_EQ(room.GetPosition().x, 0.8f - 0.25f);
  EXPECT_EQ(room.GetPosition().y, 0.6f - 0.25f);
  // An assertion, because the next lines index the first entry.
  ASSERT_EQ(ends_.size(), 1u);
  EXPECT_EQ(ends_[0].owner, state_.get());
  EXPECT_EQ(ends_[0].userData, &marker);

  // Not running: an update changes nothing and calls nothing.
  room.SetPosition(Vec2(0.1f, 0.1f));
  move_.Update(0.1f);
  EXPECT_EQ(room.GetPosition().x, 0.1f);
  EXPECT_EQ(room.GetZoom(), 2.0f);
  EXPECT_EQ(ends_.size(), 1u);
}

TEST_F(HOMMapCameraMoveTest, OneUpdateOfTheWholeDurationEndsTheMove) {
  hom::HOMRoom& room = LoadRoom();
  // A step of just the duration and one far past it must land alike. The second pass also starts a
  // move that has already finished.
  for (float dt : {HOMMapCameraMove::kDuration, 5.0f}) {
    ends_.clear();
    move_.Start(Vec2(0.3f, 0.7f), 1.5f, &OnEnd, nullptr, Vec2(0.5f, 0.5f), 1.0f);
    move_.Update(dt);
    EXPECT_FALSE(move_.IsRunning()) << dt;
    EXPECT_EQ(room.GetZoom(), 1.5f) << dt;
    EXPECT_NEAR(ViewCentre(room).x, 0.3f, kTolerance) << dt;
    EXPECT_NEAR(ViewCentre(room).y, 0.7f, kTolerance) << dt;
    EXPECT_EQ(ends_.size(), 1u) << dt;
  }
}

TEST_F(HOMMapCameraMoveTest, ZoomsOfZeroAreOneAndTheStartDefaultsToTheCurrentView) {
  hom::HOMRoom& room = LoadRoom();
  room.SetZoom(2.0f);
  room.SetPosition(Vec2(0.25f, 0.0f));
  move_.Start(Vec2(0.5f, 0.5f), 0.0f, nullptr, nullptr);
  EXPECT_EQ(move_.GetStartZoom(), 2.0f);
  // From the room's view: 0.25 + 0.5 / 2 = 0.5 across and 0 + 0.5 / 2 = 0.25 down.
  EXPECT_NEAR(move_.GetStartCentre().x, 0.5f, kTolerance);
  EXPECT_NEAR(move_.GetStartCentre().y, 0.25f, kTolerance);
  EXPECT_EQ(move_.GetEndZoom(), 1.0f);
  // Reaching the end with a null callback must simply finish the move.
  move_.Update(1.0f);
  EXPECT_EQ(room.GetZoom(), 1.0f);
  EXPECT_EQ(room.GetPosition().x, 0.0f);
  EXPECT_EQ(room.GetPosition().y, 0.0f);

  // A start zoom of zero is one as well.
  move_.Start(Vec2(0.5f, 0.5f), 2.0f, nullptr, nullptr, Vec2(0.5f, 0.5f), 0.0f);
  EXPECT_EQ(move_.GetStartZoom(), 1.0f);
  EXPECT_EQ(room.GetZoom(), 1.0f);
}

TEST_F(HOMMapCameraMoveTest, WithoutARoomAMoveNeverRunsNorCallsBack) {
  move_.Start(Vec2(0.5f, 0.5f), 1.5f, &OnEnd, nullptr, Vec2(0.1f, 0.1f), 1.0f);
  EXPECT_FALSE(move_.IsRunning());
  move_.Update(1.0f);
  EXPECT_TRUE(ends_.empty());

  // A move whose room went away while it ran stops where it was.
  hom::HOMRoom& room = LoadRoom();
  move_.Start(Vec2(0.5f, 0.5f), 1.5f, &OnEnd, nullptr, Vec2(0.1f, 0.1f), 1.0f);
  // Taken after Start, which has already placed the view on the start centre.
  const Vec2 before = room.GetPosition();
  state_->ReleaseRoom();
  move_.Update(1.0f);
  EXPECT_TRUE(ends_.empty());
  EXPECT_EQ(room.GetPosition().x, before.x);
}

TEST_F(HOMMapCameraMoveTest, TheFactoryMakesItsKindsByNameAndFallsBackToTheDefault) {
  HOMMapCameraMoveFactory& factory = HOMMapCameraMoveFactory::Instance();
  for (const char* kind : {"default", "ZOOM"}) {
    std::unique_ptr<HOMMapCameraMove> move = factory.Create(kind, state_.get());
    // The cast of a null pointer is null too, so this also stops the test before a kind that was
    // not made is dereferenced.
    ASSERT_NE(dynamic_cast<HOMMapLinearCameraMove*>(move.get()), nullptr) << kind;
    EXPECT_EQ(move->GetOwner(), state_.get());
  }
  EXPECT_EQ(factory.Create("swoop", state_.get()), nullptr);
  EXPECT_NE(dynamic_cast<HOMMapLinearCameraMove*>(factory.CreateOrDefault("swoop", state_.get()).get()), nullptr);

  // A game's kind; a taken name is replaced only when asked.
  class Swoop : public HOMMapLinearCameraMove {
   public:
    using HOMMapLinearCameraMove::HOMMapLinearCameraMove;
  };
  factory.Register("swoop", [](HOMGameState* owner) { return std::make_unique<Swoop>(owner); },
                   HOMMapCameraMoveFactory::Replace::kNo);
  // Names are matched without regard to case. The cast tells the registered kind from the
  // fallback, which would be a plain linear move.
  EXPECT_NE(dynamic_cast<Swoop*>(factory.CreateOrDefault("Swoop", state_.get()).get()), nullptr);
  factory.Register("default", [](HOMGameState* owner) { return std::make_unique<Swoop>(owner); },
                   HOMMapCameraMoveFactory::Replace::kNo);
  EXPECT_EQ(dynamic_cast<Swoop*>(factory.Create("default", state_.get()).get()), nullptr);
  factory.Register("default", [](HOMGameState* owner) { return std::make_unique<Swoop>(owner); },
                   HOMMapCameraMoveFactory::Replace::kYes);
  EXPECT_NE(dynamic_cast<Swoop*>(factory.Create("default", state_.get()).get()), nullptr);

  // The run's reset forgets the game's kinds and puts the built-in ones back.
  factory.Reset();
  EXPECT_EQ(factory.Create("swoop", state_.get()), nullptr);
  EXPECT_EQ(dynamic_cast<Swoop*>(factory.Create("default", state_.get()).get()), nullptr);
}

}  // namespace
