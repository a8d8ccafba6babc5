// The kinds that do not fly a copy: the shatter of "found_shatter", the fall of "found_drop"
// and "found_drop_jump", the video of "video" with its inventory hand-over, and the walk of
// "go_waypoint" with its layer steps and turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/random.h"
#include "hom/transitions/hom_transition_drop.h"
#include "hom/transitions/hom_transition_shatter.h"
#include "hom/transitions/hom_transition_video.h"
#include "tests/hom/transitions/transition_fixture.h"
#include "tests/support/fake_video_player.h"
#include "vfx/effects/shatter_fx.h"

namespace {

using hom::HOMItemTransition;
using Lines = std::vector<std::string>;

// The cup lies at (0.1, 0.2), 0.1 × 0.05, on layer 2 (its centre (0.15, 0.225)).
class SceneKindsTest : public TransitionTest {
 protected:
  SceneKindsTest() {
    // Speeds, lives and spins of the shards are drawn at random, so both generators get a fixed
    // seed and each run sees the same draws.
    CRandSeed(11);
    Random::Instance().Seed(11);
  }
  // Each call adds a further item named "cup"; earlier ones stay in items_, which owns them. The
  // returned pointer survives later calls because the vector holds unique_ptrs, so growing it
  // moves the pointers and not the items. Pixels are thousandths of the room: 100 becomes 0.1.
  FakeItem* Cup(const std::string& image = "cup.png") {
    items_.push_back(std::make_unique<FakeItem>(&room_));
    items_.back()->Init("cup", image, 100, 200, 100, 50, 2, "");
    return items_.back().get();
  }
  // An unknown name gives -1, which keeps "no entry at all" apart from an entry whose copies have
  // all arrived (0).
  int Pending(const std::string& name) const {
    const hom::HOMInventory::INVENTORY_ENTRY* entry = inventory_.FindEntry(name);
    return entry ? entry->pending : -1;
  }
};

TEST_F(SceneKindsTest, AShatteredItemBreaksIntoFiveByFiveShardsAndEndsWhenItsSecondIsOver) {
  // "none.png" is not among the pictures the fixture registers, so no shards can be cut from it.
  // The transition must still start, hide the item and last as long as the one with shards.
  const struct {
    const char* image;
    bool broken;
  } cases[] = {{"cup.png", true}, {"none.png", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.image);
    FakeItem* cup = Cup(c.image);
    const auto* shatter =
        dynamic_cast<hom::HOMItemTransitionShatter*>(manager_.StartForItem("found_shatter", cup, &room_, 0));
    ASSERT_NE(shatter, nullptr);
    EXPECT_FALSE(cup->IsVisible());
    EXPECT_FALSE(shatter->BlocksInput());
    // This has to be an ASSERT: the shards are dereferenced below, and a null pointer must stop
    // the test first.
    ASSERT_EQ(shatter->GetShatter() != nullptr, c.broken);
    if (c.broken) {
      const vfx::VFXShatterRectFX& shards = *shatter->GetShatter();
      EXPECT_EQ(shards.GetColumns(), 5u);
      EXPECT_EQ(shards.GetRows(), 5u);
      ASSERT_EQ(shards.GetShards().size(), 25u);
      EXPECT_TRUE(shards.IsLaunched());
      EXPECT_NEAR(shards.GetPosition().x, 0.1f, 1e-5f);
      EXPECT_NEAR(shards.GetPosition().y, 0.2f, 1e-5f);
      int turningBack = 0;
      for (const auto& shard : shards.GetShards()) {
        const float speed = shard.velocity.Length();
        // The margin of 1e-4 absorbs the rounding of a length computed from two float components.
        // Life and spin are compared without one.
        EXPECT_TRUE(speed >= 0.25f - 1e-4f && speed <= 0.5f + 1e-4f) << speed;
        // No shard outlives 1 s, the length of the transition's own timer, so the end of the timer
        // cuts none of them short.
        EXPECT_TRUE(shard.life.duration >= 0.5f && shard.life.duration <= 1.0f) << shard.life.duration;
        const float spin = std::fabs(shard.rotationSpeed);
        EXPECT_TRUE(spin >= 90.0f && spin <= 360.0f) << shard.rotationSpeed;
        if (shard.rotationSpeed < 0.0f) ++turningBack;
      }
      // Both ways round, by the random sign.
      EXPECT_GT(turningBack, 0);
      EXPECT_LT(turningBack, 25);
    }
    // The timer's 1 s runs out in the fifth frame of 0.25 s.
    Run(4, 0.25f);
    // Four frames add up to exactly 1 s, and the transition is still there: reaching the full time
    // does not end it in that same frame.
    EXPECT_TRUE(manager_.Contains(shatter));
    Run(1, 0.25f);
    EXPECT_FALSE(manager_.HasActive());
  }
}

TEST_F(SceneKindsTest, ADroppedItemFallsUnderGravitySpinningAndJumpsFirstWhenAsked) {
  const struct {
    hom::DropStart start;
    // y grows downwards, so a jump starts with a negative speed and the highest point is the
    // smallest y. With a gravity of 1 screen per second squared, a start at 0.25 rises 0.25² / (2
    // × 1) = 0.03125 above 0.225; from rest the start itself is the highest point.
    float speed;
    float highest;
  } cases[] = {{hom::DropStart::kFromRest, 0.0f, 0.225f}, {hom::DropStart::kJump, -0.25f, 0.225f - 0.03125f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    FakeItem* cup = Cup();
    // Built directly and not through the manager, so the test ticks it by hand and can still read
    // its position after it has finished.
    hom::HOMItemTransitionDrop drop(*cup, &room_, c.start);
    drop.Start();
    EXPECT_FALSE(cup->IsVisible());
    EXPECT_NEAR(drop.GetDropPosition().x, 0.15f, 1e-5f);
    EXPECT_NEAR(drop.GetDropPosition().y, 0.225f, 1e-5f);
    EXPECT_FLOAT_EQ(drop.GetVerticalSpeed(), c.speed);
    // In frames of 1 ms: the highest point, the spin after 2.5 s, and the frame in which the
    // centre passes 1 + the larger side (0.1) below the top.
    float highest = 1.0f;
    float previous = drop.GetDropPosition().y;
    int frames = 0;
    // The frame limit turns a drop that never ends into a failed assertion below instead of an
    // endless loop.
    while (!drop.IsFinished() && frames < 5000) {
      // Taken before the tick, so after the loop it holds the position one frame before the end.
      // Together with the final position it proves that the drop ended in the very frame that
      // crossed 1.1, neither earlier nor later.
      previous = drop.GetDropPosition().y;
      drop.Tick(0.001f);
      highest = std::min(highest, drop.GetDropPosition().y);
      if (++frames == 2500) {
        EXPECT_NEAR(drop.GetRotation(), 90.0f, 0.05f);
      }
    }
    ASSERT_TRUE(drop.IsFinished());
    EXPECT_NEAR(highest, c.highest, 0.001f);
    EXPECT_LE(previous, 1.1f);
    EXPECT_GT(drop.GetDropPosition().y, 1.1f);
    EXPECT_NEAR(drop.GetDropPosition().x, 0.15f, 1e-5f);
  }
}

TEST_F(SceneKindsTest, ADropStartsOnlyForAVisibleItemAndEndsAtOnceWithoutAnImage) {
  FakeItem* cup = Cup();
  cup->SetVisible(false);
  // The only "cup" in the room is hidden, so no transition is made and the caller gets null.
  EXPECT_EQ(manager_.StartForInfo("found_drop_jump", Record("cup"), &room_, 0, 1), nullptr);
  FakeItem* blank = Cup("none.png");
  const HOMItemTransition* drop = manager_.StartForItem("found_drop", blank, &room_, 0);
  ASSERT_NE(drop, nullptr);
  // Unlike the shatter, a drop without an image leaves its item visible, although a transition is
  // returned and stays active until the next update.
  EXPECT_TRUE(blank->IsVisible());
  manager_.Update(0.01f);
  EXPECT_FALSE(manager_.HasActive());
}

TEST_F(SceneKindsTest, AVideoPlaysInTheItemsPlaceUnderTheNameItIsGiven) {
  FakeVideoPlayerHost host;
  const struct {
    const char* name;
    // Without brackets the item's own name is used. A name without a folder gets "cutscenes/" and
    // one without an extension gets ".lua", each on its own: "movies/intro" gains only the
    // extension, "intro.lua" only the folder.
    std::string asked;
  } cases[] = {
      {"video", "cutscenes/cup.lua"},
      {"video[intro]", "cutscenes/intro.lua"},
      {"video[movies/intro]", "movies/intro.lua"},
      {"video[intro.lua]", "cutscenes/intro.lua"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The host lives through all the cases, so its list of requests is emptied for each one.
    host.asked.clear();
    FakeItem* cup = Cup();
    const auto* video = dynamic_cast<hom::HOMItemTransitionVideo*>(manager_.StartForItem(c.name, cup, &room_, 0));
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(host.asked, Lines{c.asked});
    EXPECT_FALSE(host.Latest()->looping);
    EXPECT_TRUE(video->BlocksInput());
    EXPECT_FALSE(cup->IsVisible());
    manager_.Render(Vec2(0.1f, 0.2f), 2.0f);
    ASSERT_EQ(host.Latest()->renders.size(), 1u);
    EXPECT_FLOAT_EQ(host.Latest()->renders[0].scale, 2.0f);
    // Resetting drops the running video and hands its player back, which is why the loop ends with
    // four releases, one for each case, and no live player.
    manager_.Reset();
  }
  EXPECT_EQ(host.releases, 4);
  EXPECT_TRUE(host.live.empty());
}

TEST_F(SceneKindsTest, AVideosInventoryItemArrivesWithEveryCopyWhenTheVideoEnds) {
  FakeVideoPlayerHost host;
  // Four frames of 0.25 s.
  manager_.StartForInfo("video", Record("cup"), &room_, 0, 3);
  // All three copies are counted as soon as the video starts, but they share a single pending
  // mark, because one transition carries them. That mark goes, and the room hears of one arrival,
  // when the video ends.
  EXPECT_EQ(inventory_.GetCount("cup"), 3);
  EXPECT_EQ(Pending("cup"), 1);
  Run(3, 0.25f);
  EXPECT_EQ(Pending("cup"), 1);
  EXPECT_TRUE(room_.arrived.empty());
  Run(1, 0.25f);
  EXPECT_EQ(Pending("cup"), 0);
  EXPECT_EQ(room_.arrived, Lines{"cup"});
  EXPECT_FALSE(manager_.HasActive());
  EXPECT_EQ(host.releases, 1);
}

TEST_F(SceneKindsTest, AVideoWithoutANameOrAClipArrivesInItsFirstTickStillDelivering) {
  FakeVideoPlayerHost host;
  host.missing = {"cutscenes/ghost.lua"};
  manager_.StartForInfo("video", Record("ghost"), &room_, 0, 1);
  EXPECT_TRUE(log_.Contains(MSG_WARNING, "Cannot find video 'cutscenes/ghost.lua' for video transition!!"));
  items_.push_back(std::make_unique<FakeItem>(&room_));
  // Init is not called on this item, so it has no name from which a clip could be derived.
  FakeItem* nameless = items_.back().get();
  manager_.StartForItem("video", nameless, &room_, 0);
  EXPECT_TRUE(log_.Contains(MSG_WARNING, "No video name, cannot start video transition!!"));
  // Still one request: the nameless video gives up before it asks the host for anything.
  EXPECT_EQ(host.asked, Lines{"cutscenes/ghost.lua"});
  manager_.Update(0.01f);
  EXPECT_FALSE(manager_.HasActive());
  // Both transitions end in the same update, but only the one started from an item record has
  // something to deliver.
  EXPECT_EQ(room_.arrived, Lines{"ghost"});
  EXPECT_EQ(Pending("ghost"), 0);
}

TEST_F(SceneKindsTest, AWalkToAWaypointStepsThroughTheLayersAndTurnsTheLongWayRound) {
  // From (0.1, 0.2) on layer 2 at 10 degrees to a waypoint whose centred 0.1 × 0.05 object lies
  // at (0.45, 0.575), on layer 7 at 350 degrees.
  LoneWaypoint waypoint(Vec2(0.5f, 0.6f), 0, 7, 350.0f);
  FakeItem* cup = Cup();
  cup->SetRotation(10.0f, hom::RotationTarget::kItem);
  int callbacks = 0;
  HOMItemTransition* walk = manager_.StartForItem("go_waypoint", cup, &room_, waypoint.AsUserValue());
  ASSERT_NE(walk, nullptr);
  // The callback gets the counter as a plain pointer, so the counter has to outlive the walk.
  walk->SetCallback([](HOMItemTransition*, void* count) { ++*static_cast<int*>(count); }, &callbacks);
  EXPECT_TRUE(walk->BlocksInput());
  // At t = 0.1, 0.3, 0.5, 0.7 and 0.9 of the 0.7 s walk.
  const struct {
    int frames;
    // The five layers between 2 and 7 are spread evenly over the walk: 2 + floor(5t), so t = 0.3
    // gives 2 + 1 = 3. Each sample lies in the middle of a layer's share, where rounding of the
    // time cannot tip it into the next one.
    int layer;
    float rotation;
    Vec2 position;
  } steps[] = {
      {1, 2, 44.0f, Vec2(0.135f, 0.2375f)}, {2, 3, 112.0f, Vec2(0.205f, 0.3125f)},
      {2, 4, 180.0f, Vec2(0.275f, 0.3875f)}, {2, 5, 248.0f, Vec2(0.345f, 0.4625f)},
      {2, 6, 316.0f, Vec2(0.415f, 0.5375f)},
  };
  // Position and rotation run linearly. At t = 0.3 the rotation is 10 + 340 × 0.3 = 112, x is 0.1
  // + 0.35 × 0.3 = 0.205 and y is 0.2 + 0.375 × 0.3 = 0.3125. The short way from 10 to 350 degrees
  // would run backwards through 0.
  for (const auto& step : steps) {
    Run(step.frames, 0.07f);
    SCOPED_TRACE(step.layer);
    EXPECT_EQ(cup->GetLayer(), step.layer);
    EXPECT_NEAR(cup->GetRotation(), step.rotation, 0.05f);
    EXPECT_NEAR(cup->GetPosition(hom::Placement::kAbsolute).x, step.position.x, 1e-4f);
    EXPECT_NEAR(cup->GetPosition(hom::Placement::kAbsolute).y, step.position.y, 1e-4f);
  }
  EXPECT_TRUE(room_.IsDrawOrderStale());
  // This frame passes the end, 0.63 + 0.1 = 0.73 s of 0.7 s, so the exact end values show that the
  // overshoot is not carried into the item.
  Run(1, 0.1f);
  EXPECT_FALSE(manager_.HasActive());
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(cup->GetLayer(), 7);
  EXPECT_FLOAT_EQ(cup->GetRotation(), 350.0f);
  EXPECT_NEAR(cup->GetPosition(hom::Placement::kAbsolute).x, 0.45f, 1e-5f);
  EXPECT_NEAR(cup->GetPosition(hom::Placement::kAbsolute).y, 0.575f, 1e-5f);
}

TEST_F(SceneKindsTest, AWalkOverInItsFirstFrameStillTakesTheWaypointsRotation) {
  // The second argument selects how the item stands on the point: 0 centres it, 1 puts its bottom
  // centre there. For a 0.1 × 0.05 item at (0.5, 0.6) the top-left corner is then (0.5 - 0.05, 0.6
  // - 0.05) = (0.45, 0.55).
  LoneWaypoint waypoint(Vec2(0.5f, 0.6f), 1, 7, 350.0f);
  FakeItem* cup = Cup();
  cup->SetRotation(10.0f, hom::RotationTarget::kItem);
  manager_.StartForItem("go_waypoint", cup, &room_, waypoint.AsUserValue());
  // One step longer than the whole 0.7 s walk, so there is no frame in between and the arrival
  // alone must set rotation, layer and position.
  manager_.Update(1.0f);
  EXPECT_FALSE(manager_.HasActive());
  EXPECT_FLOAT_EQ(cup->GetRotation(), 350.0f);
  EXPECT_EQ(cup->GetLayer(), 7);
  // Standing on the point with its bottom centre.
  EXPECT_NEAR(cup->GetPosition(hom::Placement::kAbsolute).x, 0.45f, 1e-5f);
  EXPECT_NEAR(cup->GetPosition(hom::Placement::kAbsolute).y, 0.55f, 1e-5f);
}

TEST_F(SceneKindsTest, AWalkWithoutAWaypointEndsWithoutMovingTheItemOrCallingBack) {
  FakeItem* cup = Cup();
  int callbacks = 0;
  // A user value of 0 means no waypoint. The walk is still created and returned, so a non-null
  // result does not promise an arrival or a callback.
  HOMItemTransition* walk = manager_.StartForItem("go_waypoint", cup, &room_, 0);
  ASSERT_NE(walk, nullptr);
  walk->SetCallback([](HOMItemTransition*, void* count) { ++*static_cast<int*>(count); }, &callbacks);
  EXPECT_TRUE(log_.Contains(MSG_WARNING, "HOMItemTransitionWaypoint needs a valid waypoint!!!"));
  manager_.Update(0.1f);
  EXPECT_FALSE(manager_.HasActive());
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(cup->GetLayer(), 2);
  EXPECT_NEAR(cup->GetPosition(hom::Placement::kAbsolute).x, 0.1f, 1e-5f);
  // The layer never changed, so the room has no reason to sort its items again.
  EXPECT_FALSE(room_.IsDrawOrderStale());
}

// The room deletes the walking item half-way: the walk ends at its next tick without arriving,
// calling back or touching the other item, and a later finish of the room's transitions has
// nothing to arrive either.
TEST_F(SceneKindsTest, AWalkWhoseItemIsDeletedOnTheWayEndsQuietly) {
  LoneWaypoint waypoint(Vec2(0.5f, 0.6f), 0, 7, 350.0f);
  // A bystander on layer 1 that must come through both rounds unchanged.
  FakeItem* other = Place("gem", "cup.png", 300, 300, 100, 50);
  for (const bool finishAll : {false, true}) {
    SCOPED_TRACE(finishAll ? "finished from outside" : "ticked");
    FakeItem* cup = Cup();
    int callbacks = 0;
    HOMItemTransition* walk = manager_.StartForItem("go_waypoint", cup, &room_, waypoint.AsUserValue());
    ASSERT_NE(walk, nullptr);
    walk->SetCallback([](HOMItemTransition*, void* count) { ++*static_cast<int*>(count); }, &callbacks);
    Run(2, 0.07f);
    // Counted after the walk has started, so only lines written after the deletion can make the
    // final comparison fail.
    const size_t logged = log_.Lines().size();
    // Erasing the owning pointer destroys the item, and cup dangles from here on. The walk must
    // let go of the item at once, before its next tick.
    items_.erase(std::find_if(items_.begin(), items_.end(), [cup](const auto& item) { return item.get() == cup; }));
    EXPECT_EQ(walk->GetItem(), nullptr);
    // In this round the walk is finished from outside with its item already gone; the tick that
    // follows must find nothing left to do.
    if (finishAll) manager_.FinishAll(&room_, nullptr);
    Run(1, 0.07f);
    EXPECT_FALSE(manager_.HasActive());
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(log_.Lines().size(), logged);
  }
  EXPECT_EQ(other->GetLayer(), 1);
  EXPECT_NEAR(other->GetPosition(hom::Placement::kAbsolute).x, 0.3f, 1e-5f);
}

}  // namespace
