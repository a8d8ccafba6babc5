// The animated-sprite item: its data file and layout, objects on distinct waypoints, resting and
// travelling with the postcat images, mirroring, bobbing, trails, hits, volumes to avoid, the
// room's water, biped objects and a fleeing behaviour over the real item.
#include "hom/items/kinds/hom_item_animsprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "core/random.h"
#include "hom/effects/hom_room_fx.h"
#include "hom/items/hom_animsprite_behaviours.h"
#include "hom/items/hom_item_factory.h"
#include "hom/items/hom_item_registry.h"
#include "hom/minigame/hom_layout.h"
#include "hom/rooms/hom_room.h"
#include "tests/support/fake_water_fx.h"
#include "tests/support/widget_fixture.h"
#include "tests/vfx/biped_fixture.h"
#include "vfx/run_state.h"

namespace {

using hom::HOMAnimSpriteObject;
using hom::HOMAnimSpriteSpriteObject;
using hom::HOMItemAnimSprite;
using Pair = std::pair<float, float>;

// Four waypoints, one left of a wall across the screen and three right of it.
constexpr const char* kMeadowLayout = R"(
Waypoints = {
  { UID = 1, Pos = { 0.2, 0.5 } },
  { UID = 2, Pos = { 0.8, 0.3 } },
  { UID = 3, Pos = { 0.8, 0.5 } },
  { UID = 4, Pos = { 0.8, 0.7 } },
}
Volumes = { { From = { 0.45, 0 }, To = { 0.55, 1 } } }
)";
// Both waypoints stand at the same height, 0.6 apart. An object at one of them has just the other
// to leave for, so tests with this layout know the direction of a journey whatever the random
// source yields.
constexpr const char* kPairLayout = R"(
Waypoints = { { UID = 1, Pos = { 0.2, 0.5 } }, { UID = 2, Pos = { 0.8, 0.5 } } }
)";

// std::pair brings the ordering that std::set needs and compares by value, so positions and sizes
// can be collected and checked as pairs.
Pair AsPair(const Vec2& v) { return {v.x, v.y}; }

// The room "Hall" on the widget fixture's 1000 × 500 screen with the layouts "meadow" and
// "pair" and the pictures "fly_rest.png" (20 × 10 pixels) and "fly_go.png"; the C random source
// is seeded.
class AnimSpriteItemTest : public WidgetTest {
 protected:
  // Both random sources get a fixed seed, so the waypoints and rest times drawn are the same on
  // each run. The tests still check ranges or look an object up by its position rather than rely
  // on a particular draw.
  AnimSpriteItemTest() {
    CRandSeed(11);
    Random::Instance().Seed(11);
    vfx::ResetVfxState();
    room_.SetName("Hall");
    graphics_.AddImage("fly_rest.png", 20, 10);
    graphics_.AddImage("fly_go.png", 20, 10);
    dir_.Write("layouts/meadow.lua", kMeadowLayout);
    dir_.Write("layouts/pair.lua", kPairLayout);
  }
  // The room is a member and would outlive this body, so it is unloaded by hand first, while the
  // factories and the registry still hold their entries. The process-wide tables are emptied
  // afterwards, so that a behaviour or a water effect registered by one test does not reach the
  // next.
  ~AnimSpriteItemTest() override {
    room_.Unload();
    HOMItemAnimSprite::BehaviorFactory().Clear();
    hom::HOMRoomFXFactory::Instance().Reset();
    hom::HOMItemRegistry::Instance().Reset();
    vfx::ResetVfxState();
  }

  // "anim/<name>.lua" holding the global table <name> = { <keys> }.
  void WriteAnim(const std::string& name, const std::string& keys) {
    // The name serves three times: as the file name, as the global table inside the file and as
    // the argument that Place() hands to the item. WriteAnim("one", "IdleTime = 2") writes "one =
    // { IdleTime = 2 }" to anim/one.lua.
    dir_.Write("anim/" + name + ".lua", name + " = { " + keys + " }");
  }
  // The item goes through Init before the room takes it over. The room owns it from then on; the
  // returned pointer is taken before the move and is good for as long as the room keeps the item.
  // Several items may be placed in one test, all under the name "flock".
  HOMItemAnimSprite* Place(const std::string& anim) {
    auto item = std::make_unique<HOMItemAnimSprite>(&room_);
    // What the tests change (a hidden flock) stays out of the process's item state store.
    item->SetSavesState(false);
    item->Init("flock", "", 0, 0, 10, 10, 5, anim);
    item->SetActive(true);
    HOMItemAnimSprite* raw = item.get();
    room_.AddItem(std::move(item));
    return raw;
  }
  // For items with ObjectCount = 1. The count is checked with EXPECT because the ASSERT macros
  // return without a value and so do not compile in a function that returns a reference.
  static HOMAnimSpriteObject& Only(HOMItemAnimSprite* item) {
    EXPECT_EQ(item->GetObjects().size(), 1u);
    return *item->GetObjects().front();
  }
  // The cast is unchecked, so the item's Type must not be biped; the biped test casts to its own
  // object class instead.
  static const ui::UISprite& SpriteOf(const HOMAnimSpriteObject& object) {
    return static_cast<const HOMAnimSpriteSpriteObject&>(object).GetSprite();
  }
  // Updates until the object's rest is over (at most ten seconds).
  static void EndRest(HOMItemAnimSprite* item, HOMAnimSpriteObject& object, float dt = 0.05f) {
    // The update that ends a rest also picks the next target, so a caller can look at the target
    // and the travelling image straight after this returns. The frame limit keeps a rest that does
    // not end from hanging the test.
    for (int frame = 0; frame < 200 && object.rest > 0.0f; ++frame) item->Update(dt);
  }

  hom::HOMRoom room_;
};

TEST_F(AnimSpriteItemTest, TheDataFileGivesEveryKeyAndValuesOfTheWrongTypeKeepTheirDefaults) {
  // Nearly all keys get a value that differs from what the "odd" item below shows as a default, so
  // a key that is not read would be noticed. ObjectCount = 0 keeps the item from building objects,
  // so the pictures and the behaviour named here need not exist.
  WriteAnim("full",
            "Layout = 'meadow', IdlePostcat = '_go', MovePostcat = '_rest', Type = 'Biped', Behaviour = 'hover', "
            "MoveSpeed = 40, BobSpeed = 90, BobAmplitude = 4, RotateSpeed = 45, IdleTime = 3, TrailTime = 0.2, "
            "TrailDuration = 0.5, TrailTransparency = 0.3, TrailCount = 4, ObjectCount = 0, IsAdditive = true, "
            "ReverseFlip = 1, ClickThru = true, CanRotate = true, AvoidVolumes = true, DisturbWater = true, "
            "Image = ' fly, moth ;bee|wasp / ant '");
  // The first three values and the last have the wrong type for their key. ReverseFlip is
  // different: a number does serve as a truth value there, 1 giving true in "full" and 0 giving
  // false here, although Lua itself counts 0 as true.
  WriteAnim("odd", "MoveSpeed = 'fast', Layout = 7, ClickThru = 'yes', ReverseFlip = 0, TrailCount = {}");
  const hom::HOMAnimSpriteSettings& full = Place("full")->GetSettings();
  EXPECT_EQ(full.Layout, "meadow");
  EXPECT_EQ(full.IdlePostcat, "_go");
  EXPECT_EQ(full.MovePostcat, "_rest");
  EXPECT_TRUE(full.IsBiped());
  EXPECT_EQ(full.Behaviour, "hover");
  EXPECT_EQ(full.MoveSpeed, 40.0f);
  EXPECT_EQ(full.BobSpeed, 90.0f);
  EXPECT_EQ(full.BobAmplitude, 4.0f);
  EXPECT_EQ(full.RotateSpeed, 45.0f);
  EXPECT_EQ(full.IdleTime, 3.0f);
  EXPECT_EQ(full.TrailTime, 0.2f);
  EXPECT_EQ(full.TrailDuration, 0.5f);
  EXPECT_EQ(full.TrailTransparency, 0.3f);
  EXPECT_EQ(full.TrailCount, 4);
  EXPECT_TRUE(full.IsAdditive && full.ReverseFlip && full.ClickThru && full.CanRotate && full.AvoidVolumes &&
              full.DisturbWater);
  // Comma, semicolon, bar and slash all separate names, and the blanks around a name are dropped,
  // so the string yields five clean names in their written order.
  EXPECT_EQ(full.Images, (std::vector<std::string>{"fly", "moth", "bee", "wasp", "ant"}));

  const hom::HOMAnimSpriteSettings& odd = Place("odd")->GetSettings();
  EXPECT_EQ(odd.MoveSpeed, 5.0f);
  EXPECT_EQ(odd.Layout, "");
  EXPECT_FALSE(odd.ClickThru);
  EXPECT_FALSE(odd.ReverseFlip);
  EXPECT_EQ(odd.TrailCount, 0);
  EXPECT_FALSE(odd.IsBiped());
}

// Ten objects are asked for and the layout has four waypoints, so four are built. The positions go
// into a set, where two objects on one waypoint would leave fewer than four entries.
TEST_F(AnimSpriteItemTest, ObjectsTakeDistinctWaypointsAndNoMoreThanTheLayoutHas) {
  WriteAnim("swarm", "Layout = 'meadow', ObjectCount = 10, Image = 'fly', MovePostcat = '_rest.png'");
  HOMItemAnimSprite* swarm = Place("swarm");
  ASSERT_EQ(swarm->GetObjects().size(), 4u);
  std::set<Pair> taken;
  for (const auto& object : swarm->GetObjects()) {
    taken.insert(AsPair(object->position));
    // A target equal to the position means that the object has nowhere to go yet: it starts at
    // rest.
    EXPECT_EQ(object->target, object->position);
    // The size is the picture's in fractions of the screen: 20 / 1000 and 10 / 500 both give 0.02.
    EXPECT_EQ(AsPair(object->size), AsPair(Vec2(0.02f, 0.02f)));
  }
  EXPECT_EQ(taken, (std::set<Pair>{{0.2f, 0.5f}, {0.8f, 0.3f}, {0.8f, 0.5f}, {0.8f, 0.7f}}));
  EXPECT_EQ(swarm->GetEffectObject(), &swarm->GetObjects());

  // Setting the image again builds the objects anew.
  swarm->SetImage("swarm");
  // Four again rather than eight: the earlier objects are dropped, not added to.
  EXPECT_EQ(swarm->GetObjects().size(), 4u);

  dir_.Write("layouts/bare.lua", "Waypoints = {}");
  dir_.Write("anim/notable.lua", "notable = 3");
  WriteAnim("unlaid", "ObjectCount = 3");
  WriteAnim("empty", "Layout = 'bare', ObjectCount = 3");
  WriteAnim("none", "Layout = 'meadow', ObjectCount = 0");
  // Six ways to end up without objects: no layout named, a layout without waypoints, a count of
  // zero, a global that is a number instead of a table, no file at all, and a name with a path in
  // it, which is refused although it would lead to the valid "swarm" file. Such an item must still
  // take updates and hit tests.
  for (const char* anim : {"unlaid", "empty", "none", "notable", "missing", "../anim/swarm"}) {
    SCOPED_TRACE(anim);
    HOMItemAnimSprite* item = Place(anim);
    EXPECT_TRUE(item->GetObjects().empty());
    item->Update(0.1f);
    EXPECT_FALSE(item->HitTest(Vec2(0.2f, 0.5f)));
  }
}

TEST_F(AnimSpriteItemTest, ATargetWithinAStepIsReachedThatFrameAndTheRestingImageReturns) {
  // At rest the object shows the image name with MovePostcat, and while travelling the one with
  // IdlePostcat; the pictures are named after what is seen, not after the key. MoveSpeed = 100 is
  // a tenth of the screen per second, along either axis.
  WriteAnim("one", "Layout = 'pair', ObjectCount = 1, Image = 'fly', IdlePostcat = '_go.png', "
                   "MovePostcat = '_rest.png', MoveSpeed = 100, IdleTime = 2");
  HOMItemAnimSprite* item = Place("one");
  HOMAnimSpriteObject& fly = Only(item);
  // Placed at rest with the resting image.
  EXPECT_EQ(SpriteOf(fly).GetFileName(), "fly_rest.png");
  // The length of a rest is drawn anew for each one, so it is checked against its bounds, here 0.2
  // and the IdleTime of 2 seconds.
  EXPECT_GE(fly.rest, 0.2f);
  EXPECT_LE(fly.rest, 2.0f);

  // The rest ends: the object leaves for the other waypoint's placement point with the
  // travelling image.
  const Vec2 start = fly.position;
  EndRest(item, fly);
  EXPECT_NE(fly.target, start);
  // The tolerance leaves room for a target that lies half the object's width (0.01) off the
  // waypoint: the way is then 0.59 or 0.61 long instead of 0.6.
  EXPECT_NEAR(std::fabs(fly.target.x - start.x), 0.6f, 0.011f);
  EXPECT_EQ(SpriteOf(fly).GetFileName(), "fly_go.png");

  // A step of 0.05 s is 0.005 of the screen: a target 0.004 away is reached exactly.
  fly.target = fly.position + Vec2(0.004f, 0.0f);
  // A copy, so that the check below does not depend on what the update does to the object's target
  // on arrival.
  const Vec2 goal = fly.target;
  item->Update(0.05f);
  // Exact equality is meant: the object is put on its target and does not overshoot it by the
  // 0.001 left of the step.
  EXPECT_EQ(fly.position, goal);
  EXPECT_GE(fly.rest, 0.2f);
  EXPECT_LE(fly.rest, 2.0f);
  EXPECT_EQ(SpriteOf(fly).GetFileName(), "fly_rest.png");
  // A target exactly one step away (0.0625 in 0.625 s) is an arrival too: a new rest starts
  // rather than the object standing on its target for good.
  fly.rest = 0.0f;
  // The values 0.5, 0.5625 and 0.625 are exact in binary, so the distance of 0.0625 carries no
  // rounding error and the case truly sits on the border between arriving and travelling on.
  fly.position = Vec2(0.5f, 0.5f);
  fly.target = Vec2(0.5f, 0.5625f);
  item->Update(0.625f);
  EXPECT_EQ(fly.position, Vec2(0.5f, 0.5625f));
  // The position would be the same whether or not the arrival was noticed. The rest, set to zero
  // above, is what tells the two apart.
  EXPECT_NE(fly.rest, 0.0f);
}

TEST_F(AnimSpriteItemTest, RotatingObjectsAreNeverMirroredAndOthersMirrorWhenHeadingLeftUnlessReversed) {
  // Without rotation an object is mirrored when headingLeft and reverseFlip differ: left and not
  // reversed gives true, left and reversed gives false. With rotation the answer is false in each
  // case listed, since the heading turns the picture instead.
  const struct {
    bool canRotate;
    bool reverseFlip;
    bool headingLeft;
    bool mirrored;
  } cases[] = {{true, false, true, false},   {true, true, true, false},   {true, true, false, false},
               {false, false, true, true},   {false, false, false, false}, {false, true, true, false},
               {false, true, false, true}};
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << index);
    const std::string name = "turn" + std::to_string(index++);
    // Each case writes a file of its own, "turn0", "turn1" and so on, as the keys differ. The
    // picture is named in full without postcats, so it is the same at rest and on the way.
    WriteAnim(name, std::string("Layout = 'pair', ObjectCount = 1, Image = 'fly_rest.png', IdleTime = 0.1, ") +
                        "CanRotate = " + (c.canRotate ? "true" : "false") +
                        ", ReverseFlip = " + (c.reverseFlip ? "true" : "false"));
    HOMItemAnimSprite* item = Place(name);
    HOMAnimSpriteObject& fly = Only(item);
    // Standing on one waypoint of the pair, the object can leave for the other alone, so the place
    // decides the heading. The rest of 0.01 s is over within the single update of 0.05 s, and the
    // ASSERT below confirms the heading before the mirroring is judged.
    fly.Place(c.headingLeft ? Vec2(0.8f, 0.5f) : Vec2(0.2f, 0.5f));
    fly.rest = 0.01f;
    item->Update(0.05f);
    ASSERT_EQ(fly.target.x < 0.5f, c.headingLeft);
    EXPECT_EQ(fly.IsDrawnMirrored(), c.mirrored);
    // The drawn quad's left edge shows the picture's right edge when mirrored.
    graphics_.Clear();
    item->Draw(Vec2(), Vec2(), 1.0f);
    ASSERT_EQ(graphics_.Draws().size(), 1u);
    const auto& vertices = graphics_.Draws()[0].vertices;
    // The vertex with the smallest x is on the quad's left edge. Its u is near 0 when the picture
    // is drawn as it is and near 1 when it is mirrored, so 0.5 separates the two.
    const auto leftmost = std::min_element(vertices.begin(), vertices.end(),
                                           [](const ScreenVertex& a, const ScreenVertex& b) { return a.x < b.x; });
    // A rotated quad has no fixed left edge, so its leftmost vertex says nothing about mirroring.
    if (!c.canRotate) {
      EXPECT_EQ(leftmost->u > 0.5f, c.mirrored);
    }
  }
}

TEST_F(AnimSpriteItemTest, ObjectsBobBySineOfThePhaseAndTurnTowardTheirHeading) {
  // Both speeds are in degrees per second: half a second gives a bob phase of 45 degrees and a
  // turn of 45 degrees. The long IdleTime is there to keep the object at its place, since a
  // departure would give it a new heading.
  WriteAnim("bob", "Layout = 'pair', ObjectCount = 1, Image = 'fly_rest.png', BobSpeed = 90, BobAmplitude = 10, "
                   "CanRotate = true, RotateSpeed = 90, IdleTime = 100");
  HOMItemAnimSprite* item = Place("bob");
  HOMAnimSpriteObject& fly = Only(item);
  EXPECT_EQ(fly.heading.speed, 90.0f);
  fly.heading.angle = 0.0f;
  fly.heading.target = 90.0f;
  item->Update(0.5f);
  // Phase 45 degrees; amplitude 10 pixels of a 500 pixel high screen.
  EXPECT_NEAR(fly.GetBobOffset(), std::sin(45.0f * 0.01745f) * 10.0f / 500.0f, 1e-6f);
  EXPECT_NEAR(fly.heading.angle, 45.0f, 1e-3f);
  // Four more seconds add 360 degrees to the phase, so the offset is the same as before. The turn
  // would also be 360 degrees, but it stops at its target of 90.
  item->Update(4.0f);
  EXPECT_NEAR(fly.GetBobOffset(), std::sin(45.0f * 0.01745f) * 10.0f / 500.0f, 1e-6f);
  EXPECT_NEAR(fly.heading.angle, 90.0f, 1e-3f);
}

TEST_F(AnimSpriteItemTest, TrailCopiesAppearOnlyWhileTravellingAndFadeFromTheirTransparency) {
  // A copy is due each 0.1 s and lives 0.4 s, so about four would be alive at once; TrailCount = 2
  // is what holds them to two. The second item differs in its count of 0 alone and shows that no
  // copies come then.
  const std::string travel = "Layout = 'pair', ObjectCount = 1, Image = 'fly_rest.png', MoveSpeed = 100, "
                             "IdleTime = 100, TrailTime = 0.1, TrailDuration = 0.4, TrailTransparency = 0.5, ";
  WriteAnim("trail", travel + "TrailCount = 2");
  WriteAnim("untrailed", travel + "TrailCount = 0");
  HOMItemAnimSprite* plain = Place("untrailed");
  HOMItemAnimSprite* item = Place("trail");
  HOMAnimSpriteObject& fly = Only(item);
  // At rest: no copies.
  for (int frame = 0; frame < 10; ++frame) item->Update(0.05f);
  EXPECT_TRUE(fly.GetTrail().empty());

  // Moving the target away from the position sends the object off although its rest is not over.
  // The 0.3 take three seconds at this speed, so it is still on its way after the 12 frames (0.6
  // s) below.
  fly.target = fly.position + Vec2(0.3f, 0.0f);
  Only(plain).target = Only(plain).position + Vec2(0.3f, 0.0f);
  size_t most = 0;
  for (int frame = 0; frame < 12; ++frame) {
    item->Update(0.05f);
    plain->Update(0.05f);
    most = std::max(most, fly.GetTrail().size());
  }
  EXPECT_EQ(most, 2u);
  EXPECT_TRUE(Only(plain).GetTrail().empty());

  // Copies draw additively, oldest first, faded by their age; the object last, opaque.
  graphics_.Clear();
  item->Draw(Vec2(), Vec2(), 1.0f);
  const auto& draws = graphics_.Draws();
  ASSERT_EQ(draws.size(), fly.GetTrail().size() + 1);
  for (size_t copy = 0; copy < fly.GetTrail().size(); ++copy) {
    const HOMAnimSpriteObject::Trail& trail = fly.GetTrail()[copy];
    EXPECT_TRUE(draws[copy].additive);
    // The remaining life scales TrailTransparency: a new copy has 0.5 × 255, cut to 127, and one
    // halfway through its 0.4 s has 63. The cast drops the fraction, and the colour's top byte
    // holds the alpha.
    const auto alpha = static_cast<uint32_t>((1.0f - trail.life.GetProgress()) * 0.5f * 255.0f);
    EXPECT_EQ(draws[copy].vertices[0].colour >> 24, alpha);
    EXPECT_LE(alpha, 127u);
  }
  EXPECT_FALSE(draws.back().additive);
  EXPECT_EQ(draws.back().vertices[0].colour, 0xFFFFFFFFu);

  // Arrived and resting, the copies fade away and no new ones come.
  for (int frame = 0; frame < 60; ++frame) item->Update(0.05f);
  // The 72 frames since the departure make 3.6 s. The journey takes 3 s of them, which leaves the
  // last copies more than their 0.4 s to fade.
  EXPECT_EQ(fly.position, fly.target);
  EXPECT_TRUE(fly.GetTrail().empty());
}

TEST_F(AnimSpriteItemTest, OnlyAnActiveVisibleItemWithoutClickThruIsHitOverAnObjectUnlessInactiveOnesAreAsked) {
  // Two objects on two waypoints fill the layout, so the places to hit are known: boxes from 0.19
  // to 0.21 and from 0.79 to 0.81 across, and from 0.49 to 0.51 down.
  WriteAnim("solid", "Layout = 'pair', ObjectCount = 2, Image = 'fly_rest.png'");
  WriteAnim("ghost", "Layout = 'pair', ObjectCount = 2, Image = 'fly_rest.png', ClickThru = true");
  HOMItemAnimSprite* solid = Place("solid");
  HOMItemAnimSprite* ghost = Place("ghost");
  // The sprite's box is 0.02 × 0.02 about its centre, edges included.
  EXPECT_TRUE(solid->HitTest(Vec2(0.205f, 0.495f)));
  EXPECT_TRUE(solid->HitTest(Vec2(0.79f, 0.5f)));
  EXPECT_FALSE(solid->HitTest(Vec2(0.5f, 0.5f)));
  EXPECT_FALSE(solid->HitTest(Vec2(0.2f, 0.52f)));
  EXPECT_FALSE(ghost->HitTest(Vec2(0.2f, 0.5f)));
  solid->SetActive(false);
  EXPECT_FALSE(solid->HitTest(Vec2(0.2f, 0.5f)));
  // The play-area query of a mini-game takes inactive items; click-through ones still not.
  hom::HOMItem::SetHitInactiveItems(true);
  EXPECT_TRUE(solid->HitTest(Vec2(0.2f, 0.5f)));
  ghost->SetActive(false);
  EXPECT_FALSE(ghost->HitTest(Vec2(0.2f, 0.5f)));
  hom::HOMItem::SetHitInactiveItems(false);
  solid->SetActive(true);
  solid->SetVisible(false);
  EXPECT_FALSE(solid->HitTest(Vec2(0.2f, 0.5f)));
}

TEST_F(AnimSpriteItemTest, WithEveryWaypointBehindAVolumeTheObjectStaysWithTheTravellingImage) {
  // Four objects fill the four waypoints, so one is certain to stand alone at 0.2, left of the
  // wall, with its three possible targets on the other side.
  const std::string keys = "Layout = 'meadow', ObjectCount = 4, Image = 'fly', IdlePostcat = '_go.png', "
                           "MovePostcat = '_rest.png', IdleTime = 0.2, ";
  WriteAnim("walled", keys + "AvoidVolumes = true");
  WriteAnim("free", keys + "AvoidVolumes = false");
  for (bool avoid : {true, false}) {
    SCOPED_TRACE(avoid ? "avoiding" : "crossing");
    HOMItemAnimSprite* item = Place(avoid ? "walled" : "free");
    const auto lonely = std::find_if(item->GetObjects().begin(), item->GetObjects().end(),
                                     [](const auto& object) { return object->position.x < 0.5f; });
    ASSERT_NE(lonely, item->GetObjects().end());
    HOMAnimSpriteObject& fly = **lonely;
    const Vec2 start = fly.position;
    EndRest(item, fly);
    if (avoid) {
      // No waypoint can be reached, so the target stays where the object is. The rest is over and
      // no new one begins, as there is no arrival; that is why the travelling image remains for
      // the two seconds that follow.
      EXPECT_EQ(fly.target, start);
      for (int frame = 0; frame < 40; ++frame) item->Update(0.05f);
      EXPECT_EQ(fly.position, start);
      EXPECT_LE(fly.rest, 0.0f);
      EXPECT_EQ(SpriteOf(fly).GetFileName(), "fly_go.png");
    } else {
      EXPECT_GT(fly.target.x, 0.5f);
    }
  }
}

TEST_F(AnimSpriteItemTest, DeparturesAndArrivalsRippleTheRoomsWaterWithoutTheItemCheck) {
  // The fake takes the place of whatever is registered as "water" and writes down each disturbance
  // as a line of text, which the test compares as a whole.
  hom::HOMRoomFXFactory::Instance().Register(
      "water", [](hom::HOMRoom* room) { return std::make_unique<FakeWaterFX>(room); },
      hom::HOMRoomFXFactory::Present::kReplace);
  auto* water = static_cast<FakeWaterFX*>(room_.StartEffect("water"));
  ASSERT_NE(water, nullptr);
  // MoveSpeed = 1000 covers the screen's width in one second, or 0.05 per frame. The way of about
  // 0.6 takes some 12 frames, within the 20 that the loop below allows.
  WriteAnim("fish", "Layout = 'pair', ObjectCount = 1, Image = 'fly_rest.png', IdleTime = 1, MoveSpeed = 1000, "
                    "DisturbWater = true");
  WriteAnim("dry", "Layout = 'pair', ObjectCount = 1, Image = 'fly_rest.png', IdleTime = 0.1, MoveSpeed = 1000");
  HOMItemAnimSprite* dry = Place("dry");
  HOMItemAnimSprite* item = Place("fish");
  HOMAnimSpriteObject& fish = Only(item);
  // Puts the fish where the first line's coordinates are known. Placing it makes no ripple, since
  // the departure below is the first line recorded.
  fish.Place(Vec2(0.2f, 0.5f));
  for (int frame = 0; frame < 3; ++frame) dry->Update(0.1f);
  EXPECT_TRUE(water->water.lines.empty());
  fish.rest = 0.01f;
  item->Update(0.05f);
  ASSERT_EQ(water->water.lines.size(), 1u);
  EXPECT_EQ(water->water.lines[0], "disturb 0.2 0.5 down unchecked");
  // Kept as a copy, because the loop must stop at this arrival and the last line must name this
  // point, whatever target comes next.
  const Vec2 goal = fish.target;
  for (int frame = 0; frame < 20 && fish.position != goal; ++frame) item->Update(0.05f);
  ASSERT_EQ(water->water.lines.size(), 2u);
  EXPECT_EQ(water->water.lines[1], "disturb " + FakeWaterObject::Num(goal.x) + " " + FakeWaterObject::Num(goal.y) +
                                       " up unchecked");
}

TEST_F(AnimSpriteItemTest, BipedObjectsTakeTheirAnimationsBoundsAndPostcats) {
  AddBipedAnimation("crawl_rest", {{"body", "fly_rest.png", 0, 0, Hold(10, Pose(0, 0, 0))}});
  AddBipedAnimation("crawl_go", {{"body", "fly_go.png", 0, 0, Hold(10, Pose(0, 0, 0))}});
  // The type is written in capitals here and as "Biped" in the data file test; both are
  // understood. Image and postcat together name an animation, "crawl" and "_rest", with no file
  // extension.
  WriteAnim("beetles", "Layout = 'pair', ObjectCount = 2, Type = 'BIPED', Image = 'crawl', IdlePostcat = '_go', "
                       "MovePostcat = '_rest', IdleTime = 0.1");
  HOMItemAnimSprite* item = Place("beetles");
  ASSERT_EQ(item->GetObjects().size(), 2u);
  // A dynamic_cast to a reference throws when the object is of another class, so this line checks
  // the kind as well.
  auto& beetle = dynamic_cast<hom::HOMAnimSpriteBipedObject&>(*item->GetObjects().front());
  EXPECT_EQ(beetle.GetBiped().GetAnimationName(), "crawl_rest");
  // Bounds of 400 × 400 pixels on the 1000 × 500 screen.
  EXPECT_NEAR(beetle.size.x, 0.4f, 1e-6f);
  EXPECT_NEAR(beetle.size.y, 0.8f, 1e-6f);
  // Hit from its bottom centre upward.
  const Vec2 foot = beetle.position;
  // The position is the middle of the bottom edge, so the box reaches 0.2 to either side and 0.8
  // up. The first point lies just inside its upper right corner and the next one just below the
  // foot. A sprite's box lies around its position instead.
  EXPECT_TRUE(beetle.HitTest(foot + Vec2(0.19f, -0.79f)));
  EXPECT_FALSE(beetle.HitTest(foot + Vec2(0.0f, 0.01f)));
  EndRest(item, beetle);
  EXPECT_EQ(beetle.GetBiped().GetAnimationName(), "crawl_go");
  graphics_.Clear();
  item->Draw(Vec2(), Vec2(), 1.0f);
  EXPECT_FALSE(graphics_.Draws().empty());
}

TEST_F(AnimSpriteItemTest, AFleeMouseSpriteLeavesWhenThePointerComesNear) {
  HOMItemAnimSprite::RegisterBehaviors();
  // With an IdleTime of 100 seconds a departure after two frames can be put down to the pointer.
  // "bold" has the same keys without the behaviour and serves as the comparison.
  WriteAnim("shy", "Layout = 'meadow', ObjectCount = 1, Image = 'fly_rest.png', IdleTime = 100, "
                   "Behaviour = 'flee_mouse'");
  WriteAnim("bold", "Layout = 'meadow', ObjectCount = 1, Image = 'fly_rest.png', IdleTime = 100");
  for (const char* anim : {"shy", "bold"}) {
    SCOPED_TRACE(anim);
    const bool flees = std::string(anim) == "shy";
    HOMItemAnimSprite* item = Place(anim);
    HOMAnimSpriteObject& fly = Only(item);
    EXPECT_EQ(dynamic_cast<hom::HOMAnimSpriteFleeMouse*>(fly.GetBehavior()) != nullptr, flees);
    fly.Place(Vec2(0.8f, 0.5f));
    const float rest = fly.rest;
    // The far position is seen by one update first, so that the next move gives the pointer a
    // direction, from the left toward the object.
    MovePointer(Vec2(0.1f, 0.1f));
    item->Update(0.05f);
    // The pointer comes from the left, inside the box of 1.5 times the object's size.
    MovePointer(Vec2(0.79f, 0.495f));
    item->Update(0.05f);
    if (!flees) {
      // The two updates of 0.05 s have merely been counted off the rest; the pointer had no
      // effect.
      EXPECT_NEAR(fly.rest, rest - 0.1f, 1e-4f);
      EXPECT_EQ(fly.target, fly.position);
      continue;
    }
    EXPECT_LE(fly.rest, 0.0f);
    // Away from the pointer: the waypoints above and below, right of the wall.
    EXPECT_NEAR(fly.target.x, 0.79f, 1e-5f);
    EXPECT_NE(fly.target.y, fly.position.y);
    const Vec2 before = fly.position;
    item->Update(0.05f);
    EXPECT_NE(fly.position, before);
  }
  MovePointer(Vec2(-1.0f, -1.0f));
}

TEST_F(AnimSpriteItemTest, TheFactoryBuildsTheKindByName) {
  hom::HOMItemFactory factory;
  hom::RegisterAnimSpriteItemKind(factory);
  // The factory knows the kind as "AnimSprite", while the item gives its own type name in small
  // letters.
  EXPECT_TRUE(factory.HasKind("AnimSprite"));
  EXPECT_EQ(HOMItemAnimSprite(&room_).GetTypeName(), "animsprite");
}

}  // namespace
