// The ambient environment tables: environments with their numbered forces and spawners, critters
// with their pictures and spawn edges, layers, and where a critter of a record is born.
#include "minigames/ambient/hom_environment_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/bounded_number.h"
#include "core/log.h"
#include "core/random.h"
#include "tests/support/data_folder.h"
#include "tests/support/log_capture.h"

namespace {

using hom::CritterSpawnEdge;
using hom::EnvironmentCritterInfo;

// Two of the four rows survive: "GARDEN" repeats "garden" in other case and the last row has no
// name. In "garden" the missing Force2 and the empty Spawner2 cut off the third keys, and both
// friction values lie outside 0 to 1.
constexpr const char* kEnvironmentFile = R"(Environment = {
  { Name = "garden", Gravity = 0.5, Friction = 1.5, Force1 = "wind[x[0.1]]", Force3 = "wind_random",
    Spawner1 = "generator[leaf:4]", Spawner2 = "", Spawner3 = "seed[leaf]" },
  { Name = "pond", Friction = -0.2 },
  { Name = "GARDEN", Gravity = 9 },
  { Gravity = 3 },
})";

// Three of the six rows survive: "ghost" has no picture, "nameless" has no type and the second
// "leaf" is a duplicate. The first "leaf" mixes three separators in Image and skips Behavior3, so
// Behavior4 is out of reach.
constexpr const char* kCrittersFile = R"(EnvironmentCritters = {
  { Name = "leaf", Type = "sprite", Image = "a.png; b.png|c.png , ", SpawnPos = "TOP", Behavior1 = "avoider",
    Behavior2 = "avoid_mouse[range[0.2]]", Behavior4 = "pusher" },
  { Name = "bug", Type = "sprite_tail", Image = "bug.png", SpawnPos = "sideways", Movement = "linear[speed[2]]",
    Mass = 2, MaxSpeed = 3, GroupID = 4, CollideSelf = true },
  { Name = "dot", Type = "default", Image = "dot.png", SpawnPos = "point", MinSpawnPos = 0.25, MaxSpawnPos = 0.75 },
  { Name = "ghost", Type = "sprite", Movement = "linear" },
  { Name = "nameless", Image = "x.png" },
  { Name = "leaf", Type = "default", Image = "other.png" },
})";

// "back" shows that Critters may be missing, "lost" that Environment may not.
constexpr const char* kLayersFile = R"(EnvironmentLayer = {
  { Name = "front", Environment = "garden", Critters = "leaf; bug" },
  { Name = "back", Environment = "garden" },
  { Name = "lost", Critters = "leaf" },
})";

// Reads the three tables anew for each test and captures the log meanwhile. The files have to be
// written before the reads, because Read is given no text and finds them in the data folder.
class EnvironmentDataTest : public ::testing::Test {
 protected:
  EnvironmentDataTest() {
    folder_.Write("infos/environment.lua", kEnvironmentFile);
    folder_.Write("infos/environment_critters.lua", kCrittersFile);
    folder_.Write("infos/environment_layer.lua", kLayersFile);
    environments_ = DataFolder::Read<hom::EnvironmentData>();
    critters_ = DataFolder::Read<hom::EnvironmentCritterData>();
    layers_ = DataFolder::Read<hom::EnvironmentLayerData>();
  }

  LogCapture log_;
  DataFolder folder_;
  std::unique_ptr<hom::EnvironmentData> environments_;
  std::unique_ptr<hom::EnvironmentCritterData> critters_;
  std::unique_ptr<hom::EnvironmentLayerData> layers_;
};

TEST_F(EnvironmentDataTest, AnEnvironmentReadsItsNumberedKeysUpToTheFirstGapAndClampsItsFriction) {
  EXPECT_EQ(environments_->Count(), 2);
  // Names are found without regard to case. The gravity of 0.5 rather than 9 shows that the first
  // of the two rows was kept.
  const hom::EnvironmentInfo* garden = environments_->Find("Garden");
  ASSERT_NE(garden, nullptr);
  EXPECT_FLOAT_EQ(garden->Gravity, 0.5f);
  // The table's 1.5 is cut to the upper bound; the -0.2 of "pond" below is raised to 0.
  EXPECT_FLOAT_EQ(garden->Friction, 1.0f);
  EXPECT_EQ(garden->Forces, (std::vector<std::string>{"wind[x[0.1]]"}));
  EXPECT_EQ(garden->Spawners, (std::vector<std::string>{"generator[leaf:4]"}));  // the empty key ends them
  const hom::EnvironmentInfo* pond = environments_->Find("pond");
  ASSERT_NE(pond, nullptr);
  // "pond" names no gravity, so this is the default and not a clamped value.
  EXPECT_FLOAT_EQ(pond->Gravity, 1.0f);
  EXPECT_FLOAT_EQ(pond->Friction, 0.0f);
  EXPECT_TRUE(pond->Forces.empty());
}

TEST_F(EnvironmentDataTest, ACritterNeedsANameATypeAndAPictureAndTheFirstOfANameStays) {
  EXPECT_EQ(critters_->Count(), 3);
  EXPECT_EQ(critters_->Find("ghost"), nullptr);
  EXPECT_EQ(critters_->Find("nameless"), nullptr);
  const EnvironmentCritterInfo* leaf = critters_->Find("LEAF");
  ASSERT_NE(leaf, nullptr);
  EXPECT_EQ(leaf->Type, "sprite");
  // The string "a.png; b.png|c.png , " is split at all three separators, the blanks are trimmed
  // and the empty piece after the last comma is dropped.
  EXPECT_EQ(leaf->Images, (std::vector<std::string>{"a.png", "b.png", "c.png"}));
  EXPECT_EQ(leaf->SpawnPos, CritterSpawnEdge::kTop);
  EXPECT_EQ(leaf->Behaviors, (std::vector<std::string>{"avoider", "avoid_mouse[range[0.2]]"}));
  // The defaults.
  EXPECT_TRUE(leaf->Movement.empty());
  EXPECT_FLOAT_EQ(leaf->MinSpawnPos, 0.0f);
  EXPECT_FLOAT_EQ(leaf->MaxSpawnPos, 1.0f);
  EXPECT_FLOAT_EQ(leaf->Mass, 1.0f);
  EXPECT_FLOAT_EQ(leaf->Speed, 1.0f);
  // The default is negative, unlike the other speeds, so code that reads MaxSpeed has to expect a
  // value below zero.
  EXPECT_FLOAT_EQ(leaf->MaxSpeed, -1.0f);
  EXPECT_FLOAT_EQ(leaf->RotateSpeed, 720.0f);
  EXPECT_EQ(leaf->GroupID, -1);
  EXPECT_FALSE(leaf->CollideSelf);
  EXPECT_FALSE(leaf->CollideOther);
  const EnvironmentCritterInfo* bug = critters_->Find("bug");
  ASSERT_NE(bug, nullptr);
  EXPECT_EQ(bug->SpawnPos, CritterSpawnEdge::kBottom);  // an unknown word
  EXPECT_EQ(bug->Movement, "linear[speed[2]]");
  EXPECT_FLOAT_EQ(bug->Mass, 2.0f);
  EXPECT_FLOAT_EQ(bug->MaxSpeed, 3.0f);
  EXPECT_EQ(bug->GroupID, 4);
  EXPECT_TRUE(bug->CollideSelf);
}

TEST_F(EnvironmentDataTest, ALayerNeedsANameAndAnEnvironment) {
  EXPECT_EQ(layers_->Count(), 2);
  const hom::EnvironmentLayerInfo* front = layers_->Find("front");
  ASSERT_NE(front, nullptr);
  EXPECT_EQ(front->Environment, "garden");
  EXPECT_EQ(front->Critters, "leaf; bug");
  EXPECT_EQ(layers_->Find("lost"), nullptr);
}

// For the four edges one coordinate is fixed by the edge and the other is drawn between
// MinSpawnPos and MaxSpawnPos. Positions are fractions of the screen with y growing downward, so
// the bottom edge is y = 1 and the right edge x = 1.
TEST_F(EnvironmentDataTest, ACritterIsBornOnItsEdgeWithinItsBounds) {
  EnvironmentCritterInfo record;
  record.MinSpawnPos = 0.2f;
  record.MaxSpawnPos = 0.6f;
  const struct {
    CritterSpawnEdge edge;
    bool alongX;  // the drawn coordinate is x
    float fixed;  // the other one
  } cases[] = {
      {CritterSpawnEdge::kBottom, true, 1.0f},
      {CritterSpawnEdge::kTop, true, 0.0f},
      {CritterSpawnEdge::kLeft, false, 0.0f},
      {CritterSpawnEdge::kRight, false, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.edge));
    record.SpawnPos = c.edge;
    // The same seed before both calls has to give the same place, which holds only if the draw
    // comes from this generator.
    Random::Instance().Seed(11);
    const Vec2 first = hom::CritterSpawnPosition(&record);
    Random::Instance().Seed(11);
    EXPECT_EQ(hom::CritterSpawnPosition(&record), first);  // the seeded generator decides
    // One draw could fall within the bounds by chance, so fifty are checked for each edge.
    for (int n = 0; n < 50; ++n) {
      const Vec2 at = hom::CritterSpawnPosition(&record);
      const float drawn = c.alongX ? at.x : at.y;
      EXPECT_FLOAT_EQ(c.alongX ? at.y : at.x, c.fixed);
      EXPECT_GE(drawn, 0.2f);
      EXPECT_LE(drawn, 0.6f);
    }
  }
  const EnvironmentCritterInfo* dot = critters_->Find("dot");
  ASSERT_NE(dot, nullptr);
  // With "point" nothing is drawn: MinSpawnPos serves as x and MaxSpawnPos as y, giving (0.25,
  // 0.75) each time.
  for (int n = 0; n < 5; ++n) EXPECT_EQ(hom::CritterSpawnPosition(dot), Vec2(0.25f, 0.75f));
  // A null record is allowed and gives the bottom left corner.
  EXPECT_EQ(hom::CritterSpawnPosition(nullptr), Vec2(0.0f, 1.0f));
}

// Each number of an environment or a critter held to its range with one BADDATA line naming the
// file, the record and the key; one that is not finite keeps its default.
TEST_F(EnvironmentDataTest, HostileNumbersAreHeldToTheirRangeWithOneLineEach) {
  struct Case {
    const char* key;
    const char* value;
    float expected;
    // Reads the field under test as a float, so that the integer GroupID and the float fields fit
    // one table. The lambdas capture nothing and therefore convert to this plain function pointer.
    float (*read)(const EnvironmentCritterInfo&);
  };
  // Finite values move to the nearest bound: a Mass of 1e30 becomes 10000 and a MinSpawnPos of
  // -1e30 becomes -100. In Lua 0/0 is not a number and -1/0 is minus infinity, so Speed and
  // MaxSpeed keep their defaults of 1 and -1. 3e9 would not fit a 32-bit int.
  const Case cases[] = {
      {"GroupID", "3e9", static_cast<float>(num::kMaxDataId),
       [](const EnvironmentCritterInfo& c) { return static_cast<float>(c.GroupID); }},
      {"GroupID", "-2147483648", static_cast<float>(-num::kMaxDataId),
       [](const EnvironmentCritterInfo& c) { return static_cast<float>(c.GroupID); }},
      {"Mass", "1e30", 10000.0f, [](const EnvironmentCritterInfo& c) { return c.Mass; }},
      {"Speed", "0/0", 1.0f, [](const EnvironmentCritterInfo& c) { return c.Speed; }},
      {"MaxSpeed", "-1/0", -1.0f, [](const EnvironmentCritterInfo& c) { return c.MaxSpeed; }},
      {"RotateSpeed", "1e30", 360000.0f, [](const EnvironmentCritterInfo& c) { return c.RotateSpeed; }},
      {"MinSpawnPos", "-1e30", -100.0f, [](const EnvironmentCritterInfo& c) { return c.MinSpawnPos; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.value);
    // Each case overwrites the table with a single critter that is valid except for the key under
    // test.
    folder_.Write("infos/environment_critters.lua", std::string(R"(EnvironmentCritters = {
      { Name = "leaf", Type = "sprite", Image = "a.png", )") + c.key + " = " + c.value + " } }");
    // Drops the lines of the case before, so that the count below covers this read alone.
    log_.Clear();
    const auto critters = DataFolder::Read<hom::EnvironmentCritterData>();
    const EnvironmentCritterInfo* leaf = critters->Find("leaf");
    ASSERT_NE(leaf, nullptr);
    EXPECT_FLOAT_EQ(c.read(*leaf), c.expected);
    EXPECT_EQ(log_.Count(MSG_BADDATA, std::string("infos/environment_critters.lua: leaf: \"") + c.key + "\""), 1);
  }
  folder_.Write("infos/environment.lua", R"(Environment = { { Name = "storm", Gravity = 1e30, Friction = 0/0 } })");
  log_.Clear();
  const auto environments = DataFolder::Read<hom::EnvironmentData>();
  const hom::EnvironmentInfo* storm = environments->Find("storm");
  ASSERT_NE(storm, nullptr);
  EXPECT_FLOAT_EQ(storm->Gravity, 10000.0f);
  EXPECT_FLOAT_EQ(storm->Friction, 0.0f);
  // One line for Gravity, which was clamped, and one for Friction, which fell back to its default.
  EXPECT_EQ(log_.Count(MSG_BADDATA, "infos/environment.lua: storm: "), 2);
}

}  // namespace
