// The flying copy's motion: its pulse and straight path through the delay and the flight, the
// arc and the spin, the target kept on the screen, the start moved with the room's scroll, the
// copy fitted to its scene item, and a missing image.
#include "hom/transitions/hom_transition_gen_sprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "tests/hom/transitions/transition_fixture.h"
#include "tests/support/quad_bounds.h"

namespace {

// A sprite flight whose motion parameters the test sets.
class ShapedFlight : public hom::HOMItemTransitionGenSprite {
 public:
  using HOMItemTransitionGenSprite::HOMItemTransitionGenSprite;
  float GetSizeFactor() const override { return sizeFactor; }
  float GetArcHeight() const override { return arc; }
  int GetSpinCount() const override { return spin; }
  bool KeepsOnScreen() const override { return keepsOnScreen; }
  bool StartsInRoom() const override { return startsInRoom; }
  void OnDelayEnd() override { ++delayEnds; }

  float sizeFactor = 1.0f;
  float arc = 0.0f;
  int spin = 0;
  bool keepsOnScreen = true;
  bool startsInRoom = true;
  int delayEnds = 0;
};

// "ui/cup_icon.png" is 80 × 40 pixels: 0.08 × 0.04 of the 1000 × 1000 screen.
class GenSpriteTest : public TransitionTest {
 protected:
  // The pixel box of the copy drawn now, or none.
  bool Draw(ShapedFlight& flight, const Vec2& offset, float scale, QuadBox* box) {
    graphics_.Clear();
    flight.Render(offset, scale);
    if (graphics_.Draws().empty()) return false;
    *box = QuadBoundsOf(graphics_.Draws().back().vertices, 0, false);
    return true;
  }
  static void Tick(ShapedFlight& flight, int frames, float dt) {
    for (int i = 0; i < frames; ++i) flight.Tick(dt);
  }
};

TEST_F(GenSpriteTest, TheCopyPulsesInPlaceThenMovesStraightAndPulsesAgainDrawnAtTheScenesOffsetAndScale) {
  // Waiting 0.5 s at (0.2, 0.3), then flying 1 s to (0.6, 0.7), in frames of 0.25 s.
  const struct {
    const char* what;
    int frames;
    Vec2 offset;
    float scale;
    float sizeFactor;
    QuadBox box;
  } cases[] = {
      {"at rest before the first frame", 0, Vec2(), 1.0f, 1.0f, {160, 280, 240, 320}},
      {"half way through the delay: 1.6 times", 1, Vec2(), 1.0f, 1.0f, {136, 268, 264, 332}},
      {"the delay over, the flight at its start", 3, Vec2(), 1.0f, 1.0f, {160, 280, 240, 320}},
      {"a quarter of the flight: sin 45 degrees", 4, Vec2(), 1.0f, 1.0f, {243.03f, 371.51f, 356.97f, 428.49f}},
      {"half way: 1.6 times", 5, Vec2(), 1.0f, 1.0f, {336, 468, 464, 532}},
      {"half way at scale 2 from (0.1, 0.1): 2 + 0.6", 5, Vec2(0.1f, 0.1f), 2.0f, 1.0f, {496, 748, 704, 852}},
      {"half way at half the size", 5, Vec2(), 1.0f, 0.5f, {368, 484, 432, 516}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ShapedFlight flight(Record("cup"), &room_);
    flight.sizeFactor = c.sizeFactor;
    flight.SetupFlight("ui/cup_icon.png", Vec2(0.2f, 0.3f), Vec2(0.6f, 0.7f), 0.5f, 1.0f);
    Tick(flight, c.frames, 0.25f);
    QuadBox box{};
    ASSERT_TRUE(Draw(flight, c.offset, c.scale, &box));
    ExpectQuadBox(box, c.box.left, c.box.top, c.box.right, c.box.bottom, 1.0f);
    EXPECT_EQ(flight.delayEnds, c.frames >= 3 ? 1 : 0);
  }
}

TEST_F(GenSpriteTest, TheFlightArrivesInTheFrameItsTimerRunsOutAndIsNotDrawnAfterwards) {
  int arrivals = 0;
  ShapedFlight flight(Record("cup"), &room_);
  flight.SetCallback([](hom::HOMItemTransition*, void* count) { ++*static_cast<int*>(count); }, &arrivals);
  flight.SetupFlight("ui/cup_icon.png", Vec2(0.2f, 0.3f), Vec2(0.6f, 0.7f), 0.5f, 1.0f);
  // The delay ends in the third frame (0.75 s); the flight's 1 s has run down to 0 by the seventh
  // (1.75 s) and runs out in the eighth.
  Tick(flight, 7, 0.25f);
  EXPECT_FALSE(flight.IsFinished());
  flight.Tick(0.25f);
  EXPECT_TRUE(flight.IsFinished());
  EXPECT_EQ(arrivals, 1);
  QuadBox box{};
  EXPECT_FALSE(Draw(flight, Vec2(), 1.0f, &box));

  // Without a flight the copy arrives in the frame after its delay ended, drawn only while it
  // waits.
  ShapedFlight pulse(Record("cup"), &room_);
  pulse.SetupFlight("ui/cup_icon.png", Vec2(0.2f, 0.3f), Vec2(0.6f, 0.7f), 0.5f, -1.0f);
  Tick(pulse, 3, 0.25f);
  EXPECT_FALSE(pulse.IsFinished());
  EXPECT_TRUE(Draw(pulse, Vec2(), 1.0f, &box));
  pulse.Tick(0.25f);
  EXPECT_TRUE(pulse.IsFinished());
  EXPECT_FALSE(Draw(pulse, Vec2(), 1.0f, &box));
}

TEST_F(GenSpriteTest, AnArcBowsThePathAcrossItsNormalAndASpinTurnsTheCopy) {
  // A path of 0.5 along y = 0.5 without delay; an arc of 0.1 bows it by at most 0.05. The drawn
  // centre is the path point less arc × length × sin(π t) × (dy, -dx) / length. The copy is 1.6
  // times its size half way and 1 + 0.6 sin 45° times a quarter of the way.
  const Vec2 kFrom(0.2f, 0.5f);
  const Vec2 kTo(0.7f, 0.5f);
  const Vec2 kPeak(0.128f, 0.064f);
  const Vec2 kQuarter(0.1139f, 0.0570f);
  const struct {
    const char* what;
    Vec2 from, to;
    float arc;
    int spin;
    float flown;
    Vec2 centre;
    Vec2 size;
  } cases[] = {
      {"rightwards, half way", kFrom, kTo, 0.1f, 0, 0.5f, Vec2(0.45f, 0.55f), kPeak},
      {"rightwards, a quarter", kFrom, kTo, 0.1f, 0, 0.25f, Vec2(0.325f, 0.5354f), kQuarter},
      {"leftwards, half way", kTo, kFrom, 0.1f, 0, 0.5f, Vec2(0.45f, 0.45f), kPeak},
      {"below the threshold", kFrom, kTo, 0.001f, 0, 0.5f, Vec2(0.45f, 0.5f), kPeak},
      {"one turn, a quarter flown: 90 degrees", kFrom, kTo, 0.0f, 1, 0.25f, Vec2(0.325f, 0.5f),
       Vec2(kQuarter.y, kQuarter.x)},
      {"two turns, a quarter flown: 180 degrees", kFrom, kTo, 0.0f, 2, 0.25f, Vec2(0.325f, 0.5f), kQuarter},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ShapedFlight flight(Record("cup"), &room_);
    flight.arc = c.arc;
    flight.spin = c.spin;
    flight.SetupFlight("ui/cup_icon.png", c.from, c.to, 0.0f, 1.0f);
    flight.Tick(c.flown);
    QuadBox box{};
    ASSERT_TRUE(Draw(flight, Vec2(), 1.0f, &box));
    EXPECT_NEAR((box.left + box.right) * 0.5f, c.centre.x * 1000.0f, 1.0f);
    EXPECT_NEAR((box.top + box.bottom) * 0.5f, c.centre.y * 1000.0f, 1.0f);
    EXPECT_NEAR(box.right - box.left, c.size.x * 1000.0f, 1.0f);
    EXPECT_NEAR(box.bottom - box.top, c.size.y * 1000.0f, 1.0f);
  }
}

TEST_F(GenSpriteTest, TheTargetIsPulledInsideTheScreenByHalfTheCopysSize) {
  const struct {
    const char* what;
    std::string image;
    Vec2 target;
    bool keepsOnScreen;
    Vec2 end;
  } cases[] = {
      {"inside", "ui/cup_icon.png", Vec2(0.5f, 0.5f), true, Vec2(0.5f, 0.5f)},
      {"near the top left", "ui/cup_icon.png", Vec2(0.01f, 0.0f), true, Vec2(0.04f, 0.02f)},
      {"near the bottom right", "ui/cup_icon.png", Vec2(0.99f, 1.2f), true, Vec2(0.96f, 0.98f)},
      {"wider than the screen: the upper bound last", "ui/huge.png", Vec2(0.9f, 0.5f), true, Vec2(0.4f, 0.5f)},
      {"left where it is", "ui/cup_icon.png", Vec2(0.99f, 1.2f), false, Vec2(0.99f, 1.2f)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ShapedFlight flight(Record("cup"), &room_);
    flight.keepsOnScreen = c.keepsOnScreen;
    flight.SetupFlight(c.image, Vec2(0.5f, 0.5f), c.target, 0.7f, 0.7f);
    EXPECT_NEAR(flight.GetEnd().x, c.end.x, 1e-5f);
    EXPECT_NEAR(flight.GetEnd().y, c.end.y, 1e-5f);
  }
}

TEST_F(GenSpriteTest, ASceneItemsCopyStartsWhereTheRoomScrolledItAndCoversTheItem) {
  // The cup lies at (0.1, 0.2), 0.1 × 0.05; the room is scrolled by (0.2, 0.1).
  FakeItem* cup = Place("cup", "cup.png", 100, 200, 100, 50);
  room_.SetPosition(Vec2(0.2f, 0.1f));
  const struct {
    const char* what;
    bool withItem;
    bool startsInRoom;
    Vec2 start;
  } cases[] = {
      {"a scene item's room start", true, true, Vec2(-0.05f, 0.125f)},
      {"a screen start", true, false, Vec2(0.15f, 0.225f)},
      {"a record's start", false, true, Vec2(0.15f, 0.225f)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto flight = c.withItem ? std::make_unique<ShapedFlight>(cup, &room_)
                             : std::make_unique<ShapedFlight>(Record("cup"), &room_);
    flight->startsInRoom = c.startsInRoom;
    flight->SetupFlight("ui/cup_icon.png", Vec2(0.15f, 0.225f), Vec2(0.5f, 0.5f), 0.7f, 0.7f);
    EXPECT_NEAR(flight->GetStart().x, c.start.x, 1e-5f);
    EXPECT_NEAR(flight->GetStart().y, c.start.y, 1e-5f);
    // The 0.08 × 0.04 icon stretches its texture over the 0.1 × 0.05 item.
    const Vec2 uv = flight->GetSprite().GetUV2();
    EXPECT_NEAR(uv.x, c.withItem ? 1.25f : 1.0f, 1e-5f);
    EXPECT_NEAR(uv.y, c.withItem ? 1.25f : 1.0f, 1e-5f);
  }
}

TEST_F(GenSpriteTest, AMissingImageIsReportedAndTheTransitionStillRunsItsCourseUnseen) {
  ShapedFlight flight(Record("cup"), &room_);
  flight.SetupFlight("ui/none.png", Vec2(0.2f, 0.3f), Vec2(0.6f, 0.7f), 0.5f, 0.5f);
  EXPECT_TRUE(log_.Contains(MSG_WARNING, "Failed to create sprite 'ui/none.png' for transition fx!!"));
  QuadBox box{};
  EXPECT_FALSE(Draw(flight, Vec2(), 1.0f, &box));
  Tick(flight, 5, 0.25f);
  EXPECT_FALSE(flight.IsFinished());
  flight.Tick(0.25f);
  EXPECT_TRUE(flight.IsFinished());
}

// A game's flight that leaves the inventory to the sprite base.
class HandingFlight : public ShapedFlight {
 public:
  using ShapedFlight::ShapedFlight;
  bool AddsToInventory() const override { return true; }
  int GetInventoryCount() const override { return 2; }
};

TEST_F(GenSpriteTest, AKindThatLeavesTheInventoryToTheBaseHasItsCopiesAddedAtTheStartAndDeliveredOnArrival) {
  FakeItem* key = Place("key", "cup.png", 100, 200, 100, 50);
  HandingFlight flight(key, &room_);
  flight.Start();
  EXPECT_EQ(flight.GetInfo(), Record("key"));
  EXPECT_EQ(inventory_.GetCount("ring"), 2);
  flight.Finish();
  EXPECT_EQ(room_.arrived, std::vector<std::string>{"ring"});
  EXPECT_EQ(inventory_.FindEntry("ring")->pending, 0);

  // The framework's kinds do their own inventory work: the base leaves it alone.
  ShapedFlight plain(Place("key", "cup.png", 100, 200, 100, 50), &room_);
  plain.Start();
  plain.Finish();
  EXPECT_EQ(inventory_.GetCount("ring"), 2);
  EXPECT_EQ(room_.arrived.size(), 1u);
}

}  // namespace
