// The ambient simulation: layers sharing one environment and the spawned critters' layers, the
// inside test and leaving the screen, what detaching and deleting a layer deletes, the picture
// critters' pictures, radii and drawing, and the bad specs and names that are logged and skipped.
#include "minigames/ambient/hom_environment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "tests/minigames/ambient/ambient_room.h"

namespace {

using hom::HOMEnvironment;
using hom::HOMEnvironmentCritter;

// Also true for a layer with no critters, so a caller that needs some to have been there must
// check that separately.
bool DrawsOnly(const hom::HOMItemEnvironment& item, const std::string& name) {
  return std::all_of(item.GetCritters().begin(), item.GetCritters().end(),
                     [&name](const HOMEnvironmentCritter* critter) { return critter->GetData()->Name == name; });
}

int CountDrawn(const hom::HOMItemEnvironment& item, const std::string& name) {
  return static_cast<int>(std::count_if(item.GetCritters().begin(), item.GetCritters().end(),
                                        [&name](const HOMEnvironmentCritter* c) { return c->GetData()->Name == name; }));
}

class HOMEnvironmentSimulationTest : public AmbientRoomTest {};

TEST_F(HOMEnvironmentSimulationTest, LayersOfOneEnvironmentShareItAndSpawnersFeedTheLayerListingTheirCritter) {
  hom::HOMItemEnvironment& front = AddLayer("front", "front");
  hom::HOMItemEnvironment& back = AddLayer("back", "back");
  ASSERT_NE(front.GetSimulation(), nullptr);
  // Two different layer specs lead to the same simulation. The layer added first owns it, and
  // GetItems() lists only the others, hence back alone.
  EXPECT_EQ(back.GetSimulation(), front.GetSimulation());
  EXPECT_TRUE(front.OwnsSimulation());
  EXPECT_FALSE(back.OwnsSimulation());
  HOMEnvironment& environment = EnvironmentOf(front);
  EXPECT_EQ(environment.GetItems(), std::vector<hom::HOMItemEnvironment*>{&back});
  // "Force3" after a missing "Force2" is not read.
  EXPECT_EQ(environment.GetForceCount(), 1u);
  EXPECT_EQ(environment.GetSpawnerCount(), 2u);

  // Only the owner's update advances the simulation: a whole second given to back spawns nothing,
  // while front's updates below move the critters of both layers.
  back.Update(1.0f);
  EXPECT_TRUE(environment.GetCritters().empty());
  int frontStrays = 0, backStrays = 0;
  for (int frame = 0; frame < 40; ++frame) {
    front.Update(0.26f);
    // The highest count is kept because strays may have left again by the last frame; 40 steps of
    // 0.26 come to 10.4 seconds.
    frontStrays = std::max(frontStrays, CountDrawn(front, "stray"));
    backStrays = std::max(backStrays, CountDrawn(back, "stray"));
    // Every critter of the environment is in exactly one layer's list, so the two sizes add up to
    // the total after each step.
    EXPECT_EQ(back.GetCritters().size() + front.GetCritters().size(), environment.GetCritters().size());
  }
  EXPECT_GT(CountDrawn(front, "leaf"), 0);
  EXPECT_TRUE(DrawsOnly(back, "stray"));
  EXPECT_GT(frontStrays, 0);
  EXPECT_GT(backStrays, 0);
}

TEST_F(HOMEnvironmentSimulationTest, ACritterHasLeftOffScreenAfterBeingOnItOrPastTheMiddleLineWithout) {
  hom::HOMItemEnvironment& still = AddLayer("still", "still");
  const struct {
    const char* label;
    Vec2 spawn;
    bool everInside;
    bool inside;
    Vec2 now;
    bool left;
    bool everInsideAfter;
  } cases[] = {
      {"was inside, is inside", {0.5f, 1}, true, true, {0.5f, 0.5f}, false, true},
      {"was inside, is out", {0.5f, 1}, true, false, {0.5f, 2}, true, true},
      {"comes inside", {-0.5f, 0.3f}, false, true, {0, 0.3f}, false, true},
      {"outside, short of the middle", {-0.5f, 1.5f}, false, false, {0.4f, 1.5f}, false, false},
      {"outside, past the middle in x", {-0.5f, 1.5f}, false, false, {0.6f, 1.5f}, true, false},
      {"outside, past the middle leftward", {1.5f, 1.5f}, false, false, {0.4f, 1.5f}, true, false},
      {"outside, past the middle in y", {2, -0.5f}, false, false, {2, 0.6f}, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The entry is built by hand and not added to the environment, so its inside flags are exactly
    // those of the case, whatever the position says.
    HOMEnvironment::CritterEntry entry{
        hom::HOMEnvironmentCritterFactory::Instance().Create("sprite", *still.GetSimulation(), nullptr), c.spawn,
        c.everInside, c.inside};
    entry.critter->SetPosition(c.now);
    // This call must come before the next check, since it also updates the entry: "comes inside"
    // starts with everInside false and ends with it true.
    EXPECT_EQ(HOMEnvironment::HasLeftArea(entry), c.left);
    EXPECT_EQ(entry.everInside, c.everInsideAfter);
  }
}

TEST_F(HOMEnvironmentSimulationTest, UpdatesRemoveCrittersThatLeaveButNeverWithoutTime) {
  hom::HOMItemEnvironment& still = AddLayer("still", "still");
  HOMEnvironment& environment = EnvironmentOf(still);
  HOMEnvironmentCritter& rising = *environment.SpawnCritter(Critter("leaf"), Vec2(0.5f, 1.0f), &still);
  // Spawned right on the bottom edge, the critter already counts as inside, because the area
  // reaches two radii beyond the screen.
  EXPECT_TRUE(environment.GetCritters()[0].inside);
  EXPECT_TRUE(environment.GetCritters()[0].everInside);
  rising.SetVelocity(Vec2(0.0f, 1.0f));
  // Read before the loop, as the critter it is taken from no longer exists when the margin is
  // compared.
  const float margin = 2.0f * rising.GetRadius();
  // Without time nothing leaves, wherever it is.
  rising.SetPosition(Vec2(5.0f, 5.0f));
  environment.Update(0.0f);
  ASSERT_EQ(environment.GetCritters().size(), 1u);
  rising.SetPosition(Vec2(0.5f, 1.0f));
  float y = 1.0f;
  while (!environment.GetCritters().empty() && y < 3.0f) {
    // The position is taken before each update, so after the loop y holds the last place seen
    // before removal. At speed 1 and steps of 0.01 that is within one step of the limit, which the
    // tolerance of 0.011 allows for.
    y = environment.GetCritters()[0].critter->GetPosition().y;
    environment.Update(0.01f);
  }
  EXPECT_NEAR(y, 1.0f + margin, 0.011f);
  EXPECT_TRUE(still.GetCritters().empty());

  // Never on screen (below it), drifting right: gone once past the middle.
  HOMEnvironmentCritter& drifter = *environment.SpawnCritter(Critter("leaf"), Vec2(-0.5f, 1.5f), &still);
  drifter.SetVelocity(Vec2(1.0f, 0.0f));
  float x = -0.5f;
  while (!environment.GetCritters().empty() && x < 3.0f) {
    x = environment.GetCritters()[0].critter->GetPosition().x;
    environment.Update(0.01f);
  }
  // The drifter keeps y = 1.5 and never comes inside, so the middle line ends it at x = 0.5,
  // without the two-radius margin that applied above.
  EXPECT_NEAR(x, 0.5f, 0.011f);
}

TEST_F(HOMEnvironmentSimulationTest, DetachingALayerDeletesItsCrittersAndTheOwnersGoingDeletesAll) {
  hom::HOMItemEnvironment& front = AddLayer("front", "front");
  hom::HOMItemEnvironment& back = AddLayer("back", "back");
  hom::HOMItemEnvironment& extra = AddLayer("extra", "back");
  HOMEnvironment& environment = EnvironmentOf(front);
  // One critter for front, two for back and one for extra: detaching back must take exactly its
  // two and leave two of the four.
  for (hom::HOMItemEnvironment* item : {&front, &back, &back, &extra}) {
    environment.SpawnCritter(Critter("leaf"), Vec2(0.5f, 0.5f), item);
  }
  back.Detach();
  EXPECT_EQ(back.GetSimulation(), nullptr);
  EXPECT_TRUE(back.GetCritters().empty());
  EXPECT_EQ(environment.GetCritters().size(), 2u);
  EXPECT_EQ(environment.GetItems(), std::vector<hom::HOMItemEnvironment*>{&extra});

  // The first layer added is front, the owner. Its deletion takes the simulation along, so the
  // references front and environment are dead from here on and the checks go through extra and the
  // registry.
  layers_.front().reset();
  EXPECT_EQ(extra.GetSimulation(), nullptr);
  EXPECT_TRUE(extra.GetCritters().empty());
  EXPECT_TRUE(hom::HOMEnvironmentRegistry::Instance().GetLive().empty());
}

TEST_F(HOMEnvironmentSimulationTest, BadSpecsAndNamesAreLoggedAndSkipped) {
  hom::HOMItemEnvironment& faulty = AddLayer("faulty", "faulty");
  HOMEnvironment& environment = EnvironmentOf(faulty);
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Unrecognized environment force type 'storm' !!"));
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "No valid critter defined for environment spawner 'generator[]' !!"));
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Unrecognized environment spawner type 'bogus' !!"));
  EXPECT_EQ(environment.GetForceCount(), 0u);
  EXPECT_EQ(environment.GetSpawnerCount(), 2u);
  // After more than a second of updates, the unknown name 'ghost' has led to a warning and no
  // critter.
  faulty.Update(1.01f);
  EXPECT_TRUE(log_.Contains(MSG_WARNING, "Unrecognized environment critter data 'ghost' !!"));
  EXPECT_TRUE(environment.GetCritters().empty());

  // A kind the factory lacks goes to "default"; without that, nothing is made.
  HOMEnvironmentCritter* odd = environment.SpawnCritter(Critter("odd"), Vec2(0.5f, 0.5f), &faulty);
  ASSERT_NE(odd, nullptr);
  EXPECT_NE(dynamic_cast<hom::HOMEnvironmentSpriteCritter*>(odd), nullptr);
  // The reset removes "default" along with the other kinds, so the same spawn that worked above
  // now returns null.
  hom::HOMEnvironmentCritterFactory::Instance().Reset();
  EXPECT_EQ(environment.SpawnCritter(Critter("odd"), Vec2(0.5f, 0.5f), &faulty), nullptr);
  EXPECT_TRUE(log_.Contains(MSG_WARNING, "Unrecognized environment critter type 'weird' !!"));

  hom::HOMItemEnvironment& lost = AddLayer("lost", "nowhere");
  EXPECT_EQ(lost.GetSimulation(), nullptr);
  // Passes by returning: a layer whose environment was not found has no simulation and must still
  // accept updates.
  lost.Update(1.0f);
}

// ---- the picture critters ----

TEST_F(HOMEnvironmentSimulationTest, PictureCrittersTakeARandomPictureAndTheirRadii) {
  hom::HOMItemEnvironment& still = AddLayer("still", "still");
  HOMEnvironment& environment = EnvironmentOf(still);
  CRandSeed(11);
  std::vector<float> heights;
  for (int i = 0; i < 8; ++i) {
    auto* critter = static_cast<hom::HOMEnvironmentSpriteCritter*>(
        environment.SpawnCritter(Critter("pair"), Vec2(0.5f, 0.5f), &still));
    heights.push_back(critter->GetImageSize().y);
    EXPECT_NEAR(critter->GetRadius(), 0.5f * critter->GetImageSize().Length(), 1e-6f);
  }
  // Replays the sequence the spawns used. This matches only while spawning such a critter takes
  // exactly one random number, an even one choosing the picture of height 0.1 and an odd one that
  // of 0.3.
  CRandSeed(11);
  for (float height : heights) EXPECT_NEAR(height, CRand() % 2 == 0 ? 0.1f : 0.3f, 1e-6f);

  auto* tail = dynamic_cast<hom::HOMEnvironmentTailCritter*>(
      environment.SpawnCritter(Critter("tail"), Vec2(0.5f, 1.3f), &still));
  ASSERT_NE(tail, nullptr);
  // A radius is half the picture's diagonal. The tail, 0.1 by 0.3, gives about 0.158 and the head,
  // 0.1 by 0.1, about 0.071. At y = 1.3 the critter is 0.3 below the edge: within twice the first,
  // 0.316, but not twice the second, 0.141.
  EXPECT_NEAR(tail->GetTailRadius(), 0.5f * std::sqrt(0.1f), 1e-6f);
  EXPECT_NEAR(tail->GetRadius(), 0.5f * std::sqrt(0.02f), 1e-6f);
  ExpectAmbientNear(tail->GetDrawOffset(), Vec2(0.0f, 0.1f));
  // Within two tail radii of the bottom edge, beyond two head radii.
  EXPECT_TRUE(tail->IsNearScreen());
  HOMEnvironmentCritter& leaf = *environment.SpawnCritter(Critter("leaf"), Vec2(0.5f, 1.3f), &still);
  EXPECT_FALSE(leaf.IsNearScreen());

  HOMEnvironmentCritter& broken = *environment.SpawnCritter(Critter("broken"), Vec2(0.5f, 0.5f), &still);
  // A critter that is dead from the start is still added to the environment; the next update
  // removes it.
  EXPECT_TRUE(broken.IsDead());
  const size_t before = environment.GetCritters().size();
  // A step of zero time still clears the dead, though it lets nothing leave: the count goes from
  // 11 to 10, and the leaf below the screen stays.
  environment.Update(0.0f);
  EXPECT_EQ(environment.GetCritters().size(), before - 1);
}

TEST_F(HOMEnvironmentSimulationTest, TheLayerDrawsItsCrittersAtTheirPlaceAndOffsetScaledInItsColour) {
  hom::HOMItemEnvironment& still = AddLayer("still", "still");
  HOMEnvironment& environment = EnvironmentOf(still);
  environment.SpawnCritter(Critter("leaf"), Vec2(0.4f, 0.5f), &still);
  environment.SpawnCritter(Critter("tail"), Vec2(0.2f, 0.3f), &still);
  still.SetColor(Vec4(1.0f, 0.0f, 0.0f, 0.5f));
  graphics_.Clear();
  still.Draw(Vec2(), Vec2(0.1f, 0.1f), 2.0f);
  ASSERT_EQ(graphics_.Draws().size(), 2u);
  // Pixels are (position - 0.1) * 2 * 1000. The leaf at (0.4, 0.5) is centred on (600, 800) with
  // sides of 200. The tail at (0.2, 0.3) would be centred on (200, 400), but its draw offset of
  // 0.1 moves it down 200 to y = 600, with a height of 600.
  const struct {
    float left, top, right, bottom;
  } boxes[] = {{500, 700, 700, 900}, {100, 300, 300, 900}};
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const auto& vertices = graphics_.Draws()[i].vertices;
    ASSERT_GE(vertices.size(), 4u);
    // The bounds of all vertices are compared, so the order in which the quad's corners are sent
    // does not matter.
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    for (const ScreenVertex& v : vertices) {
      left = std::min(left, v.x);
      right = std::max(right, v.x);
      top = std::min(top, v.y);
      bottom = std::max(bottom, v.y);
      // The layer's colour packed as alpha, red, green, blue: half of 255 is 127.5, cut down to
      // 0x7F.
      EXPECT_EQ(v.colour, 0x7FFF0000u);
    }
    EXPECT_NEAR(left, boxes[i].left, 1.0f);
    EXPECT_NEAR(top, boxes[i].top, 1.0f);
    EXPECT_NEAR(right, boxes[i].right, 1.0f);
    EXPECT_NEAR(bottom, boxes[i].bottom, 1.0f);
  }
}

}  // namespace
