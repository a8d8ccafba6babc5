// The movement behaviours of animated sprites: fleeing from the mouse and gliding along the
// layout's waypoints, and their registration by name.
#include "hom/items/hom_animsprite_behaviours.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "core/log.h"
#include "core/random.h"
#include "hom/rooms/hom_room.h"
#include "hom/minigame/hom_layout.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "ui/input/mouse_manager.h"

namespace {

using hom::HOMAnimSpriteFleeMouse;
using hom::HOMAnimSpriteSplineMove;
using Reacts = hom::HOMAnimSpriteFleeMouse::Reacts;

constexpr float kDt = 0.02f;

// One object of 0.1 × 0.1 resting at the centre of the screen, its item's layout empty until the
// test fills it; the mouse starts far away and the C random source is seeded.
class AnimSpriteBehaviourTest : public ::testing::Test {
 protected:
  AnimSpriteBehaviourTest() {
    CRandSeed(7);
    MoveMouse(Vec2(0.95f, 0.95f));
    sprite_.position = sprite_.target = Vec2(0.5f, 0.5f);
    sprite_.size = Vec2(0.1f, 0.1f);
  }
  ~AnimSpriteBehaviourTest() override {
    MoveMouse(Vec2());
    hom::HOMItemAnimSprite::BehaviorFactory().Clear();
  }

  static void MoveMouse(const Vec2& to) { input::MouseManager::Instance().MouseMove(0, to); }

  // A waypoint of type 0 at the position.
  hom::HOMLayoutWaypoint* Add(const Vec2& position) { return layout_.CreateWaypoint(position, 0, 0.0f, -1, -1); }

  // The item owns the layout.
  static hom::HOMLayout& AdoptLayout(hom::HOMItemAnimSprite& owner) {
    owner.SetLayout(std::make_unique<hom::HOMLayout>(nullptr, hom::OwnsRoom::kNo));
    return *owner.GetLayout();
  }

  hom::HOMItemAnimSprite owner_{nullptr};
  hom::HOMLayout& layout_ = AdoptLayout(owner_);
  hom::HOMAnimSpriteSpriteObject sprite_{owner_};
};

TEST_F(AnimSpriteBehaviourTest, TheBehavioursAreMadeByTheirNamesWhateverTheCase) {
  hom::HOMItemAnimSprite::RegisterBehaviors();
  const struct {
    const char* name;
    bool flees;
    bool glides;
  } cases[] = {{"flee_mouse", true, false},
               {"FLEE_MOUSE_IDLE", true, false},
               {"spline_move", false, true},
               {"hover", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    owner_.GetSettings().Behaviour = c.name;
    hom::HOMAnimSpriteSpriteObject object(owner_);
    EXPECT_EQ(dynamic_cast<HOMAnimSpriteFleeMouse*>(object.GetBehavior()) != nullptr, c.flees);
    EXPECT_EQ(dynamic_cast<HOMAnimSpriteSplineMove*>(object.GetBehavior()) != nullptr, c.glides);
  }
}

TEST_F(AnimSpriteBehaviourTest, TheMouseComingNearEndsTheRestUnlessOnlyRestingObjectsFlee) {
  const struct {
    const char* what;
    Reacts reacts;
    float rest;
    Vec2 target;
    Vec2 mouse;
    float restAfter;
  } cases[] = {
      {"idle only, travelling", Reacts::kWhileResting, 0.0f, Vec2(0.7f, 0.5f), Vec2(0.56f, 0.5f), 0.0f},
      {"idle only, resting", Reacts::kWhileResting, 1.0f, Vec2(0.5f, 0.5f), Vec2(0.56f, 0.5f), kDt / 2.0f},
      {"always, travelling", Reacts::kAlways, 0.0f, Vec2(0.7f, 0.5f), Vec2(0.56f, 0.5f), kDt / 2.0f},
      {"always, resting", Reacts::kAlways, 1.0f, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.56f), kDt / 2.0f},
      // Outside the box of 1.5 times the size.
      {"always, mouse beyond the box", Reacts::kAlways, 1.0f, Vec2(0.5f, 0.5f), Vec2(0.58f, 0.5f), 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sprite_.target = c.target;
    HOMAnimSpriteFleeMouse flee(sprite_, c.reacts);
    float rest = c.rest;
    MoveMouse(Vec2(0.95f, 0.95f));
    EXPECT_FALSE(flee.OnRest(kDt, rest));
    MoveMouse(c.mouse);
    EXPECT_FALSE(flee.OnRest(kDt, rest));
    EXPECT_FLOAT_EQ(rest, c.restAfter);
  }
}

TEST_F(AnimSpriteBehaviourTest, AMouseRestingInTheBoxScaresOnlyOnceUntilItLeavesAndComesBack) {
  const Vec2 inside(0.55f, 0.52f);
  const Vec2 outside(0.9f, 0.2f);
  const struct {
    Vec2 mouse;
    bool scared;
  } steps[] = {{outside, false}, {inside, true}, {inside, false}, {inside, false}, {outside, false}, {inside, true}};
  for (Reacts reacts : {Reacts::kAlways, Reacts::kWhileResting}) {
    HOMAnimSpriteFleeMouse flee(sprite_, reacts);
    int step = 0;
    for (const auto& s : steps) {
      SCOPED_TRACE(testing::Message() << "idle only " << (reacts == Reacts::kWhileResting) << " step " << step++);
      MoveMouse(s.mouse);
      float rest = 1.0f;
      flee.OnRest(kDt, rest);
      EXPECT_EQ(rest != 1.0f, s.scared);
    }
  }
}

TEST_F(AnimSpriteBehaviourTest, AFleeingObjectPicksOnlyWaypointsAwayFromTheMouseAndNotTooNear) {
  HOMAnimSpriteFleeMouse flee(sprite_, Reacts::kAlways);
  Vec2 target(-1.0f, -1.0f);
  // Without a layout or a waypoint the object picks its own target.
  EXPECT_FALSE(flee.PickTarget(sprite_, nullptr, target));
  EXPECT_FALSE(flee.PickTarget(sprite_, &layout_, target));
  EXPECT_EQ(target, Vec2(-1.0f, -1.0f));

  // The mouse is left of the object. Each waypoint is placed for the object's size (centred).
  MoveMouse(Vec2(0.45f, 0.5f));
  Add(Vec2(0.15f, 0.55f));  // toward the mouse
  Add(Vec2(0.2f, 0.3f));    // up and to the left, on the mouse's side
  Add(Vec2(0.5f, 0.15f));   // almost straight up, still just on the mouse's side
  Add(Vec2(0.57f, 0.55f));  // nearer than the object's smaller side
  EXPECT_FALSE(flee.PickTarget(sprite_, &layout_, target));
  const hom::HOMLayoutWaypoint* away = Add(Vec2(0.85f, 0.55f));
  const hom::HOMLayoutWaypoint* belowRight = Add(Vec2(0.7f, 0.85f));
  std::set<std::pair<float, float>> picked;
  for (int i = 0; i < 40; ++i) {
    ASSERT_TRUE(flee.PickTarget(sprite_, &layout_, target));
    picked.insert({target.x, target.y});
  }
  // Both far waypoints, placed for the object's size (0.8, 0.5 and 0.65, 0.8), and nothing else.
  std::set<std::pair<float, float>> expected;
  for (const hom::HOMLayoutWaypoint* waypoint : {away, belowRight}) {
    const Vec2 placed = waypoint->GetAlignedPos(sprite_.size);
    expected.insert({placed.x, placed.y});
  }
  EXPECT_EQ(picked, expected);
  EXPECT_NEAR(away->GetAlignedPos(sprite_.size).x, 0.8f, 1e-6f);
}

// A line A – B – C along which the spline has come; C is the end the spline grows from.
class SplineMoveTest : public AnimSpriteBehaviourTest {
 protected:
  SplineMoveTest() {
    sprite_.size = Vec2();
    a_ = Add(Vec2(0.1f, 0.5f));
    b_ = Add(Vec2(0.3f, 0.5f));
    c_ = Add(Vec2(0.5f, 0.5f));
    layout_.AddLink(a_, b_, false);
    layout_.AddLink(b_, c_, false);
  }
  void Walk(HOMAnimSpriteSplineMove& glide) {
    for (hom::HOMLayoutWaypoint* waypoint : {a_, b_, c_}) {
      auto* node = new math::DynamicSpline2D::NodeInfo;
      node->position = waypoint->pos;
      node->object = waypoint;
      glide.GetSpline().AddNode(node);
    }
  }

  hom::HOMLayoutWaypoint* a_;
  hom::HOMLayoutWaypoint* b_;
  hom::HOMLayoutWaypoint* c_;
};

TEST_F(SplineMoveTest, TheNextNodeGoesAheadWhenItCanAndTurnsBackAtADeadEnd) {
  hom::HOMLayoutWaypoint* behind = Add(Vec2(0.3f, 0.7f));
  hom::HOMLayoutWaypoint* ahead = Add(Vec2(0.7f, 0.5f));
  hom::HOMLayoutWaypoint* unlinked = Add(Vec2(0.7f, 0.4f));
  (void)unlinked;
  const struct {
    const char* what;
    bool linkBehind;
    bool linkAhead;
    hom::HOMLayoutWaypoint* expected;
  } cases[] = {
      {"ahead and behind", true, true, ahead},
      {"a dead end", true, false, behind},
      // C's only link is B, a node of the spline already: the spline stops growing.
      {"nothing new", false, false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    layout_.RemoveWaypointLinks(c_);
    layout_.AddLink(b_, c_, false);
    if (c.linkBehind) layout_.AddLink(c_, behind, false);
    // Stored from the far end: a two-way link is walked either way.
    if (c.linkAhead) layout_.AddLink(ahead, c_, false);
    HOMAnimSpriteSplineMove glide(sprite_);
    Walk(glide);
    for (int i = 0; i < 8; ++i) {
      std::unique_ptr<math::DynamicSpline2D::NodeInfo> node(HOMAnimSpriteSplineMove::NextNode(&glide, &glide.GetSpline()));
      ASSERT_EQ(node != nullptr, c.expected != nullptr);
      if (!node) continue;
      EXPECT_EQ(node->object, c.expected);
      EXPECT_EQ(node->position, c.expected->pos);
    }
  }
}

TEST_F(SplineMoveTest, AGlidingObjectNeverHasAWaypointTwiceOnItsSplineAndMovesAtTheReferenceSpeed) {
  // The spline's speed does not follow the screen's width.
  RecordingGraphics graphics(800, 600);
  hom::HOMLayoutWaypoint* d = Add(Vec2(0.7f, 0.5f));
  hom::HOMLayoutWaypoint* e = Add(Vec2(0.5f, 0.8f));
  layout_.AddLink(c_, d, false);
  layout_.AddLink(c_, e, false);
  owner_.GetSettings().MoveSpeed = 50.0f;
  HOMAnimSpriteSplineMove glide(sprite_);
  const Vec2 start = sprite_.position;
  EXPECT_TRUE(glide.OnMove(sprite_, 2.0f));
  EXPECT_NEAR(glide.GetSpline().Travelled(), 2.0f * 50.0f / 1366.0f, 1e-5f);
  for (int frame = 0; frame < 300; ++frame) {
    EXPECT_TRUE(glide.OnMove(sprite_, 0.1f));
    std::set<void*> seen;
    for (const math::DynamicSpline2D::NodeInfo* node : glide.GetSpline().GetNodes()) {
      ASSERT_TRUE(seen.insert(node->object).second) << "frame " << frame;
    }
  }
  EXPECT_NE(sprite_.position, start);
}

TEST_F(AnimSpriteBehaviourTest, WithoutWaypointsAGlidingObjectStaysWhereItIs) {
  // The empty layout first: the item deletes it when it is taken away.
  for (bool withLayout : {true, false}) {
    SCOPED_TRACE(withLayout ? "empty layout" : "no layout");
    if (!withLayout) owner_.SetLayout(nullptr);
    HOMAnimSpriteSplineMove glide(sprite_);
    for (int frame = 0; frame < 5; ++frame) EXPECT_TRUE(glide.OnMove(sprite_, 0.5f));
    EXPECT_EQ(sprite_.position, Vec2(0.5f, 0.5f));
    EXPECT_TRUE(glide.GetSpline().GetNodes().empty());
    float rest = 1.0f;
    Vec2 target;
    EXPECT_FALSE(glide.OnRest(kDt, rest));
    EXPECT_FALSE(glide.PickTarget(sprite_, owner_.GetLayout(), target));
  }
}

TEST_F(SplineMoveTest, TheNodeFeedRefusesAMissingBehaviourOrAFixedSpline) {
  HOMAnimSpriteSplineMove glide(sprite_);
  math::DynamicSpline2D fixed;
  fixed.feedMode = false;
  const struct {
    const char* what;
    void* behaviour;
    math::DynamicSpline2D* spline;
  } cases[] = {{"no behaviour", nullptr, &glide.GetSpline()}, {"fixed spline", &glide, &fixed}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture log;
    EXPECT_EQ(HOMAnimSpriteSplineMove::NextNode(c.behaviour, c.spline), nullptr);
    EXPECT_TRUE(log.Contains(MSG_FATAL, "--- PROGRAMMER ASSERT!!! ---"));
  }
}

}  // namespace
