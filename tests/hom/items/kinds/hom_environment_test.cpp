// The environment item and its creatures: layers sharing one simulation and its owner's removal,
// the creature's integration step and heading, its collision rule, which layer draws which
// creature and in what colour, the creature factory and the bad names that leave a layer empty.
#include "hom/items/kinds/hom_environment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/log.h"
#include "core/vec.h"
#include "hom/data/item_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/rooms/hom_room.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_environment.h"
#include "tests/support/fake_items.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"

namespace {

using hom::EnvironmentCritterInfo;
using hom::EnvironmentForceKind;
using hom::HOMItemEnvironment;

// Drives environment items and their creatures through a fake engine that journals its calls and
// hands out movements by keyword. The first fixture fills that engine with environments and
// layers. Its tests make items as layers, spawn creatures into the shared simulation and read the
// journal to see who loads, advances and deletes it. The second fixture adds a set of movements
// and a pond whose simulation hosts single creatures, which are stepped by hand and compared with
// worked numbers. Movements must be entered in the engine before a creature is set up, since its
// setup is what builds them.
void ExpectEnvironmentVecNear(const Vec2& actual, const Vec2& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

// One environment "forest" with two layers: "birds_front" draws crows, owls and herons,
// "birds_back" sparrows. Creatures of masses 1 and 4; movements and behaviours by keyword.
class HOMEnvironmentTest : public ::testing::Test {
 protected:
  // A layer entry holds its name, its environment and the creatures it lists. The front list mixes
  // a comma, a bar and a capital letter, so the tests also cover how it is split and compared.
  // "lost" names an environment that is not entered, for the test of bad names.
  HOMEnvironmentTest() {
    table_ = data_.Read<hom::ItemData>("{ }");
    hom::HOMItem::UseItemTable(table_.get());
    engine_.environments["forest"].Name = "forest";
    engine_.environments["pond"].Name = "pond";
    engine_.layers["birds_front"] = {"birds_front", "forest", "crow, Owl|heron"};
    engine_.layers["birds_back"] = {"birds_back", "forest", "sparrow"};
    engine_.layers["lost"] = {"lost", "desert", "crow"};
    crow_.Name = "crow";
    sparrow_.Name = "sparrow";
    sparrow_.Mass = 4.0f;
  }
  ~HOMEnvironmentTest() override { hom::HOMItem::UseItemTable(nullptr); }

  // The last argument, the key, chooses the layer or environment. Init looks for the simulation,
  // so the engine must be filled before this is called. The caller owns the item, which is never
  // added to the room's own list.
  std::unique_ptr<HOMItemEnvironment> MakeLayer(hom::HOMRoom& room, const std::string& name,
                                                const std::string& key) {
    auto item = std::make_unique<HOMItemEnvironment>(&room);
    item->Init(name, "", 0, 0, 512, 256, 1, key);
    return item;
  }
  // The cast holds because the fake engine is the one installed. The item must have a simulation,
  // as the pointer is dereferenced unchecked.
  FakeEnvironmentSimulation& SimulationOf(const HOMItemEnvironment& item) {
    return *static_cast<FakeEnvironmentSimulation*>(item.GetSimulation());
  }

  hom::HOMSysOpt options_;
  RecordingGraphics graphics_{1024, 512};
  RecordingItemStore store_;
  DataFolder data_;
  std::unique_ptr<hom::ItemData> table_;
  FakeEnvironmentEngine engine_;
  hom::HOMRoom room_;
  // Creatures keep the address of their record, so these must outlive every creature spawned from
  // them.
  EnvironmentCritterInfo crow_;
  EnvironmentCritterInfo sparrow_;
  // Spawned creatures write here when they are drawn: name, colour and the last argument of Draw.
  std::vector<std::string> draws_;
};

// The first layer made becomes the owner, and later ones in the same room join it. The order in
// which the items are made therefore decides who loads and who is added.
TEST_F(HOMEnvironmentTest, LayersOfOneEnvironmentInOneRoomShareTheFirstOnesSimulation) {
  auto front = MakeLayer(room_, "front", "birds_front");
  auto back = MakeLayer(room_, "back", "birds_back");
  // The environment's own name works as a key too.
  auto plain = MakeLayer(room_, "plain", "forest");
  hom::HOMRoom otherRoom;
  auto elsewhere = MakeLayer(otherRoom, "elsewhere", "birds_front");

  ASSERT_NE(front->GetSimulation(), nullptr);
  EXPECT_TRUE(front->OwnsSimulation());
  EXPECT_EQ(front->GetSimulation()->GetOwner(), front.get());
  EXPECT_EQ(back->GetSimulation(), front->GetSimulation());
  EXPECT_EQ(plain->GetSimulation(), front->GetSimulation());
  EXPECT_FALSE(back->OwnsSimulation());
  EXPECT_FALSE(plain->OwnsSimulation());
  ASSERT_NE(elsewhere->GetSimulation(), nullptr);
  EXPECT_NE(elsewhere->GetSimulation(), front->GetSimulation()) << "each room runs its own";
  // "load" appears once for each room, while the two joining layers only produce "add".
  EXPECT_EQ(engine_.calls, (std::vector<std::string>{"load forest", "add back", "add plain", "load forest"}));

  engine_.calls.clear();
  // A layer that is not the owner goes first in each frame. Nine item updates must still give
  // three simulation updates, or creatures would run faster with each added layer.
  for (int frame = 0; frame < 3; ++frame) {
    back->Update(0.1f);
    front->Update(0.1f);
    plain->Update(0.1f);
  }
  EXPECT_EQ(engine_.calls, (std::vector<std::string>(3, "update"))) << "only the owner advances it";
}

// Both ways out must leave the same journal, so one body runs for each. They differ in that a
// removed item still exists and can be asked for its state, while a destroyed one cannot.
TEST_F(HOMEnvironmentTest, TheOwnersRemovalOrDestructionDeletesTheSimulationAndEveryLayersCreatures) {
  enum class Departure { kRemoved, kDestroyed };
  for (Departure departure : {Departure::kRemoved, Departure::kDestroyed}) {
    SCOPED_TRACE(departure == Departure::kRemoved ? "removed" : "destroyed");
    engine_.calls.clear();
    draws_.clear();
    auto front = MakeLayer(room_, "front", "birds_front");
    auto back = MakeLayer(room_, "back", "birds_back");
    // The simulation hands each creature to a layer that lists it, so the crow goes to the front
    // and the sparrow to the back, although both are spawned through the front's simulation.
    SimulationOf(*front).Spawn(crow_, &draws_);
    SimulationOf(*front).Spawn(sparrow_, &draws_);
    ASSERT_EQ(back->GetCritters().size(), 1u);
    engine_.calls.clear();

    if (departure == Departure::kRemoved) {
      // The flag is followed by an update, after which the simulation must be gone while the item
      // itself lives on.
      front->SetRemoved(true);
      front->Update(0.1f);
      EXPECT_EQ(front->GetSimulation(), nullptr);
      EXPECT_TRUE(front->GetCritters().empty());
    } else {
      front.reset();
    }
    // Only the crow is named, as it belongs to the departing layer. The sparrow in the other
    // layer's list goes with the simulation, and the checks below show that no pointer to it stays
    // behind.
    EXPECT_EQ(engine_.calls, (std::vector<std::string>{"critter crow", "remove front", "shutdown"}));
    EXPECT_TRUE(engine_.running.empty()) << "the simulation was deleted";
    // The other layer neither draws the deleted sparrow nor reaches the deleted simulation.
    EXPECT_TRUE(back->GetCritters().empty());
    EXPECT_EQ(back->GetSimulation(), nullptr);
    // Updating and drawing must work on a layer whose simulation has gone, because the other layer
    // can stay in use after the owner leaves.
    back->Update(0.1f);
    back->Draw(Vec2(), Vec2(), 1.0f);
    EXPECT_TRUE(draws_.empty());
    // The late layer must not try to remove its creatures or itself from the deleted simulation,
    // so the journal stays at three entries.
    back.reset();
    EXPECT_EQ(engine_.calls.size(), 3u) << "nothing more once the simulation has gone";
  }
}

// The counterpart of the owner's departure: no "shutdown" appears, and the simulation keeps
// running for the layer that remains.
TEST_F(HOMEnvironmentTest, AnotherLayerLeavingDeletesOnlyItsOwnCreatures) {
  auto front = MakeLayer(room_, "front", "birds_front");
  auto back = MakeLayer(room_, "back", "birds_back");
  FakeEnvironmentSimulation& simulation = SimulationOf(*front);
  simulation.Spawn(crow_, &draws_);
  simulation.Spawn(sparrow_, &draws_);
  engine_.calls.clear();

  back.reset();
  EXPECT_EQ(engine_.calls, (std::vector<std::string>{"critter sparrow", "remove back"}));
  ASSERT_EQ(simulation.critters.size(), 1u);
  // The crow is recognised by the address of its record, which shows that the right creature was
  // kept.
  EXPECT_EQ(simulation.critters[0]->GetData(), &crow_);
  EXPECT_EQ(front->GetCritters().size(), 1u);
  front->Update(0.1f);
  EXPECT_EQ(engine_.calls.back(), "update");
}

// Names match whole and without regard to case: "CROW" and "owl" are accepted, "crows" is not. An
// empty name is accepted too.
TEST_F(HOMEnvironmentTest, EachLayerDrawsTheCreaturesItListsInTheColourWithItsOwnAlpha) {
  auto front = MakeLayer(room_, "front", "birds_front");
  auto back = MakeLayer(room_, "back", "birds_back");
  for (const char* name : {"crow", "CROW", "owl", "heron", ""}) EXPECT_TRUE(front->Accepts(name)) << name;
  EXPECT_FALSE(front->Accepts("sparrow"));
  EXPECT_FALSE(front->Accepts("crows"));
  EXPECT_TRUE(back->Accepts("sparrow"));

  FakeEnvironmentSimulation& simulation = SimulationOf(*front);
  FakeCritter& crow = simulation.Spawn(crow_, &draws_);
  FakeCritter& sparrow = simulation.Spawn(sparrow_, &draws_);
  EXPECT_EQ(crow.GetItem(), front.get());
  EXPECT_EQ(sparrow.GetItem(), back.get()) << "the sparrow is no creature of the front layer";

  // The colour's alpha of 0.5 gives 7F, from 127.5 cut to 127. The separate alpha of 0.25 would
  // give 3F, so it plainly takes no part. Red 1, green 0.5 and blue 0 follow as FF, 7F and 00. The
  // back layer was given no colour and draws in opaque white.
  front->SetColor(Vec4(1.0f, 0.5f, 0.0f, 0.5f));
  front->SetAlpha(0.25f);
  front->Draw(Vec2(), Vec2(), 2.0f);
  back->Draw(Vec2(), Vec2(), 3.0f);
  EXPECT_EQ(draws_, (std::vector<std::string>{"crow 7FFF7F00 2", "sparrow FFFFFFFF 3"}));

  // Removing a creature from its layer only unlinks it. The simulation still holds it, which is
  // why the reference can be used on the next line.
  front->RemoveCritter(crow);
  EXPECT_EQ(crow.GetItem(), nullptr);
  EXPECT_TRUE(front->GetCritters().empty());
}

TEST_F(HOMEnvironmentTest, TheItemIsNeverHit) {
  auto front = MakeLayer(room_, "front", "birds_front");
  // Being hidden would also make an item miss, so visibility is checked first. The plain item with
  // the same rectangle then shows that the point really lies inside.
  ASSERT_TRUE(front->IsVisible());
  FakeItem plain(&room_);
  plain.Init("plain", "", 0, 0, 512, 256, 1, "");
  const Vec2 inside(0.25f, 0.25f);
  ASSERT_TRUE(plain.HitTestRaw(inside)) << "an item at the same place is hit there";
  EXPECT_FALSE(front->HitTest(inside));
  EXPECT_FALSE(front->HitTestRaw(inside));
}

// "nowhere" is neither a layer nor an environment, so the log names the key itself. "lost" is a
// known layer, so the log names the environment it asks for, "desert".
TEST_F(HOMEnvironmentTest, UnknownNamesOrNoEngineLeaveTheItemWithoutSimulation) {
  const struct {
    const char* key;
    bool withEngine;
    // Null means that the log is not examined for that case.
    const char* logged;
  } cases[] = {
      {"nowhere", true, "Environment item layer: no environment named 'nowhere'"},
      {"lost", true, "Environment item layer: no environment named 'desert'"},
      {"forest", false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    engine_.calls.clear();
    LogCapture log;
    // The engine is missing only while the item is being made. It is back before the update, the
    // draw and the deletion, so the empty journal shows that the item does not call on it later.
    if (!c.withEngine) hom::HOMEnvironmentEngine::Install(nullptr);
    auto item = MakeLayer(room_, "layer", c.key);
    hom::HOMEnvironmentEngine::Install(&engine_);
    EXPECT_EQ(item->GetSimulation(), nullptr);
    if (c.logged) {
      EXPECT_TRUE(log.Contains(MSG_BADDATA, c.logged));
    }
    item->Update(0.1f);
    item->Draw(Vec2(), Vec2(), 1.0f);
    item.reset();
    EXPECT_TRUE(engine_.calls.empty());
  }
}

// ---- the creature ----

// A lone creature of a simulation owned by a "pond" layer.
class HOMEnvironmentCritterTest : public HOMEnvironmentTest {
 protected:
  // Each entry describes what a movement or behaviour built from that keyword will answer. The
  // keywords serve both roles, since a test may put "push" or "kick" in either place.
  HOMEnvironmentCritterTest() {
    pond_ = MakeLayer(room_, "pond", "pond");
    engine_.movements["push"].force = Vec2(10.0f, 0.0f);
    engine_.movements["push"].kind = EnvironmentForceKind::kAdditive;
    engine_.movements["kick"].force = Vec2(2.0f, 0.0f);
    engine_.movements["kick"].kind = EnvironmentForceKind::kAbsolute;
    engine_.movements["float"].ignoresGravity = true;
    engine_.movements["slide"].ignoresFriction = true;
    engine_.movements["shelter"].ignoresEnvironment = true;
    engine_.movements["stiff"].facesForce = false;
    // Copies "push" as it stands at this point, so the force and kind above must be set first.
    engine_.movements["snap"] = engine_.movements["push"];
    engine_.movements["snap"].snaps = true;
    engine_.movements["veer"].facesForce = false;
    engine_.movements["veer"].givesAngle = true;
    engine_.movements["veer"].angle = 90.0f;
  }

  // The record is kept by address and must outlive the creature, and null is allowed. The creature
  // belongs to the caller and not to the simulation's list, and starts at the origin.
  std::unique_ptr<FakeCritter> MakeCritter(const EnvironmentCritterInfo* data) {
    auto critter = std::make_unique<FakeCritter>(*pond_->GetSimulation(), data);
    critter->Setup(data, Vec2());
    return critter;
  }

  // Declared in the derived class, so it is destroyed before the engine, the room and the item
  // table of the base.
  std::unique_ptr<HOMItemEnvironment> pond_;
};

// The wind is halved by mass 4, as a division by its square root would do, while gravity pulls
// four times as hard: 2 × 4 × 0.5 s gives a velocity of 4, and half a second of that moves the
// creature by 2.
TEST_F(HOMEnvironmentCritterTest, AStepMovesTheCreatureUnderItsForcesLimitsAndFriction) {
  const Vec2 none;
  const struct {
    const char* label;
    bool withData;
    float mass;
    float speed;
    // 0 means no limit. A limit applies to velocity times speed: a force of 10 for 1 s at speed 4
    // would move the creature by 40, so with a limit of 2 the velocity is cut to 0.5, and 0.5 × 4
    // gives the allowed 2.
    float maxSpeed;
    // An empty first entry stands for no movement, which lets a case have behaviours alone.
    std::vector<std::string> rules;  // movement first, then behaviours
    Vec2 added;                      // a force added before the step
    Vec2 velocity;
    Vec2 wind;
    float gravity;
    // The loss is measured in frames of 1/60 s. At 0.5, one such frame halves (3, 4) to (1.5, 2),
    // while 0.1 s is six frames, so 0.5 × 6 is more than the whole and the creature stops at zero
    // instead of reversing.
    float friction;
    float dt;
    Vec2 expectedVelocity;
    // The move uses the velocity from before friction: (3, 4) for 0.1 s gives (0.3, 0.4), even
    // where the step ends at a standstill.
    Vec2 expectedPosition;
  } cases[] = {
      {"wind on mass 1", true, 1, 1, 0, {}, none, none, {1, 0}, 0, 0, 1, {1, 0}, {1, 0}},
      {"wind on mass 4 is halved", true, 4, 1, 0, {}, none, none, {1, 0}, 0, 0, 1, {0.5f, 0}, {0.5f, 0}},
      {"gravity on mass 1", true, 1, 1, 0, {}, none, none, none, 2, 0, 0.5f, {0, 1}, {0, 0.5f}},
      {"gravity on mass 4 is four times", true, 4, 1, 0, {}, none, none, none, 2, 0, 0.5f, {0, 4}, {0, 2}},
      {"a mass of 0 counts as 1", true, 0, 1, 0, {}, none, none, {1, 0}, 2, 0, 1, {1, 2}, {1, 2}},
      {"no data: mass and speed 1", false, 0, 0, 0, {}, none, none, {2, 0}, 0, 0, 1, {2, 0}, {2, 0}},
      {"speed scales the move", true, 1, 3, 0, {}, none, {1, 0}, none, 0, 0, 1, {1, 0}, {3, 0}},
      {"a movement's force", true, 1, 1, 0, {"push"}, none, none, none, 0, 0, 0.5f, {5, 0}, {2.5f, 0}},
      {"a behaviour's impulse", true, 1, 1, 0, {"", "kick"}, none, none, none, 0, 0, 0.5f, {1, 0}, {0.5f, 0}},
      {"an added force", true, 1, 1, 0, {}, {2, 0}, none, none, 0, 0, 1, {2, 0}, {2, 0}},
      {"max speed limits velocity × speed", true, 1, 4, 2, {"push"}, none, none, none, 0, 0, 1, {0.5f, 0}, {2, 0}},
      {"under max speed", true, 1, 4, 100, {"push"}, none, none, none, 0, 0, 1, {10, 0}, {40, 0}},
      {"friction 0.5 at 1/60 s halves", true, 1, 1, 0, {}, none, {3, 4}, none, 0, 0.5f, 1.0f / 60, {1.5f, 2},
       {0.05f, 4.0f / 60}},
      {"friction 0.5 at 0.1 s stops", true, 1, 1, 0, {}, none, {3, 4}, none, 0, 0.5f, 0.1f, {0, 0}, {0.3f, 0.4f}},
      {"a behaviour ignoring gravity floats", true, 1, 1, 0, {"", "float"}, none, none, none, 9.8f, 0, 1, {0, 0},
       {0, 0}},
      {"a behaviour ignoring friction", true, 1, 1, 0, {"", "slide"}, none, {3, 4}, none, 0, 0.5f, 0.1f, {3, 4},
       {0.3f, 0.4f}},
      {"a movement ignoring the wind", true, 1, 1, 0, {"shelter"}, none, none, {1, 0}, 0, 0, 1, {0, 0}, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EnvironmentCritterInfo data;
    data.Name = "fish";
    data.Mass = c.mass;
    data.Speed = c.speed;
    data.MaxSpeed = c.maxSpeed;
    if (!c.rules.empty()) data.Movement = c.rules[0];
    for (size_t i = 1; i < c.rules.size(); ++i) data.Behaviors.push_back(c.rules[i]);
    auto critter = MakeCritter(c.withData ? &data : nullptr);
    critter->SetVelocity(c.velocity);
    // Most cases add a zero vector here, which leaves their result unchanged.
    critter->AddForce(c.added, EnvironmentForceKind::kAdditive);
    critter->Step(c.dt, c.wind, c.gravity, c.friction);
    ExpectEnvironmentVecNear(critter->GetVelocity(), c.expectedVelocity);
    ExpectEnvironmentVecNear(critter->GetPosition(), c.expectedPosition);
  }
}

// The force sum's kinds: 1 adds to the additive part, 2 to the absolute part until something set
// it, 3 sets it (replacing what kind 2 put there) and then adds; 0 and unknown kinds add nothing.
TEST(HOMEnvironmentForceSumTest, EachKindGoesIntoItsPart) {
  using Kind = EnvironmentForceKind;
  // The total is the sum of both parts. In the last case the additive (2, 0) stays, the absolute
  // (1, 0) is replaced by (0, 3), and the result is (2, 3).
  const struct {
    const char* label;
    std::vector<std::pair<Vec2, Kind>> added;
    Vec2 total;
    bool empty;
  } cases[] = {
      {"nothing", {}, {0, 0}, true},
      {"kind 0 leaves it empty", {{{5, 5}, Kind::kNone}}, {0, 0}, true},
      {"an unknown kind leaves it empty", {{{5, 5}, static_cast<Kind>(7)}}, {0, 0}, true},
      {"kind 1 adds", {{{1, 0}, Kind::kAdditive}, {{0, 2}, Kind::kAdditive}}, {1, 2}, false},
      {"kind 2 adds while unset", {{{1, 0}, Kind::kAbsolute}, {{0, 2}, Kind::kAbsolute}}, {1, 2}, false},
      {"kind 2 then kind 3 replaces", {{{1, 0}, Kind::kAbsolute}, {{0, 3}, Kind::kSetAbsolute}}, {0, 3}, false},
      {"kind 3 then kind 2 adds nothing", {{{0, 3}, Kind::kSetAbsolute}, {{1, 0}, Kind::kAbsolute}}, {0, 3}, false},
      {"kind 3 twice adds", {{{0, 3}, Kind::kSetAbsolute}, {{1, 0}, Kind::kSetAbsolute}}, {1, 3}, false},
      {"kind 1 stays beside kind 3",
       {{{2, 0}, Kind::kAdditive}, {{1, 0}, Kind::kAbsolute}, {{0, 3}, Kind::kSetAbsolute}}, {2, 3}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    hom::HOMEnvironmentForceSum sum;
    // The order in a case matters: kind 2 before kind 3 is replaced, and after it is ignored.
    for (const auto& [vector, kind] : c.added) sum.Add(vector, kind);
    ExpectEnvironmentVecNear(sum.Total(), c.total);
    EXPECT_EQ(sum.IsEmpty(), c.empty);
  }
}

// The third force comes after the absolute part was set, so it is dropped and the total is (2, 0)
// + (0, 1). The first step turns that into velocity (2, 1) and the second keeps it, reaching (4,
// 2). Had the forces counted twice, the velocity would be (4, 2) and the position (6, 3).
TEST_F(HOMEnvironmentCritterTest, AddedForcesCountForOneStepOnly) {
  auto critter = MakeCritter(&crow_);
  critter->AddForce(Vec2(2.0f, 0.0f), EnvironmentForceKind::kAdditive);
  critter->AddForce(Vec2(0.0f, 1.0f), EnvironmentForceKind::kSetAbsolute);
  critter->AddForce(Vec2(5.0f, 5.0f), EnvironmentForceKind::kAbsolute);
  EXPECT_FALSE(critter->GetForces().IsEmpty());
  EXPECT_TRUE(critter->GetForces().IsAbsoluteSet());
  ExpectEnvironmentVecNear(critter->GetForces().Total(), Vec2(2.0f, 1.0f));
  critter->Step(1.0f, Vec2(), 0.0f, 0.0f);
  EXPECT_TRUE(critter->GetForces().IsEmpty());
  critter->Step(1.0f, Vec2(), 0.0f, 0.0f);
  ExpectEnvironmentVecNear(critter->GetVelocity(), Vec2(2.0f, 1.0f));
  ExpectEnvironmentVecNear(critter->GetPosition(), Vec2(4.0f, 2.0f));
}

// A behaviour's kind 3 replaces what the movement's kind 2 gave for the step.
TEST_F(HOMEnvironmentCritterTest, ABehavioursSetAbsoluteForceReplacesTheMovementsForce) {
  // Both kinds go into the same absolute part. If the behaviour added to the movement's force
  // instead of replacing it, the velocity would be (10, 3).
  engine_.movements["steer"].force = Vec2(0.0f, 3.0f);
  engine_.movements["steer"].kind = EnvironmentForceKind::kSetAbsolute;
  engine_.movements["drive"].force = Vec2(10.0f, 0.0f);
  engine_.movements["drive"].kind = EnvironmentForceKind::kAbsolute;
  EnvironmentCritterInfo data;
  data.Name = "fish";
  data.Movement = "drive";
  data.Behaviors = {"steer"};
  auto critter = MakeCritter(&data);
  critter->Step(1.0f, Vec2(), 0.0f, 0.0f);
  ExpectEnvironmentVecNear(critter->GetVelocity(), Vec2(0.0f, 3.0f));
}

// Headings: 270 points right (+x), 180 down (+y). The creatures turn 10 degrees a second.
TEST_F(HOMEnvironmentCritterTest, TheHeadingSnapsOnTheFirstStepThenTurnsTowardTheForce) {
  // The first step faces the force of (10, 0) at once, giving 270. From the second step on the
  // force is (0, 10), so the goal is 180, and at 10 degrees a second the heading passes 260 and
  // 250. The "veer" case starts at its own 90 and goes on by 10 for each step, whatever the force
  // does.
  const struct {
    const char* label;
    std::vector<std::string> rules;
    std::vector<float> headings;  // after each step of 1 s
  } cases[] = {
      {"faces the force, then turns toward its new direction", {"push"}, {270, 260, 250}},
      {"a behaviour that does not face the force keeps it from turning", {"push", "stiff"}, {0, 0, 0}},
      // Each snap lands on the force's direction again, never on the difference from it.
      {"a snapping movement stays on the force", {"snap"}, {270, 180, 180}},
      {"a movement's own turn", {"veer"}, {90, 100, 110}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EnvironmentCritterInfo data;
    data.Name = "fish";
    data.RotateSpeed = 10.0f;
    data.Movement = c.rules[0];
    for (size_t i = 1; i < c.rules.size(); ++i) data.Behaviors.push_back(c.rules[i]);
    // The engine's list of built movements grows from case to case, so this marks where the
    // present creature's begin. Its movement comes first and its behaviours follow.
    const size_t firstMade = engine_.made.size();
    auto critter = MakeCritter(&data);
    ASSERT_EQ(engine_.made.size(), firstMade + c.rules.size());
    FakeEnvironmentMovement* movement = engine_.made[firstMade];
    for (size_t step = 0; step < c.headings.size(); ++step) {
      // Changes the movement the creature already has. Editing the engine's entry at this point
      // would reach only movements built later.
      if (step == 1) movement->answers.force = Vec2(0.0f, 10.0f);
      critter->Step(1.0f, Vec2(), 0.0f, 0.0f);
      EXPECT_NEAR(critter->GetHeading().angle, c.headings[step], 1e-3f) << "step " << step;
    }
  }
}

TEST_F(HOMEnvironmentCritterTest, ACreatureSetUpAgainSnapsOnItsNextStep) {
  EnvironmentCritterInfo data;
  data.Name = "fish";
  data.RotateSpeed = 10.0f;
  data.Movement = "push";
  auto critter = MakeCritter(&data);
  critter->Step(1.0f, Vec2(), 0.0f, 0.0f);
  ASSERT_NEAR(critter->GetHeading().angle, 270.0f, 1e-3f);
  // The engine's entry is changed before the second setup, which builds a new movement from it.
  // Without a fresh snap the heading would turn by only 10 degrees, to 260.
  engine_.movements["push"].force = Vec2(0.0f, 10.0f);
  critter->Setup(&data, Vec2());
  critter->Step(1.0f, Vec2(), 0.0f, 0.0f);
  EXPECT_NEAR(critter->GetHeading().angle, 180.0f, 1e-3f);
}

// The text between the brackets is passed on whole, spaces included. Empty brackets and no
// brackets both give an empty string.
TEST_F(HOMEnvironmentCritterTest, SetupBuildsTheMovementAndTheBehavioursItsEngineKnows) {
  EnvironmentCritterInfo data;
  data.Name = "fish";
  data.RotateSpeed = 45.0f;
  data.Movement = "push[0.5, 2]";
  data.Behaviors = {"float[]", "nothing[1]", "kick"};
  auto critter = MakeCritter(&data);
  ASSERT_NE(critter->GetMovement(), nullptr);
  EXPECT_EQ(critter->GetBehaviorCount(), 2u) << "an unknown keyword builds nothing";
  // The unknown keyword leaves no gap, so "kick" is the third one built, after the movement and
  // "float".
  ASSERT_EQ(engine_.made.size(), 3u);
  EXPECT_EQ(engine_.made[0]->setupParams, "0.5, 2");
  EXPECT_EQ(engine_.made[1]->setupParams, "");
  EXPECT_EQ(engine_.made[2]->setupParams, "");
  EXPECT_FLOAT_EQ(critter->GetHeading().speed, 45.0f);

  // A repeated setup also drops what the earlier one built, so the creature is left with nothing
  // from the old engine. Its position is still set.
  hom::HOMEnvironmentEngine::Install(nullptr);
  critter->Setup(&data, Vec2(0.5f, 0.5f));
  hom::HOMEnvironmentEngine::Install(&engine_);
  EXPECT_EQ(critter->GetMovement(), nullptr) << "without an engine it has none";
  EXPECT_EQ(critter->GetBehaviorCount(), 0u);
  ExpectEnvironmentVecNear(critter->GetPosition(), Vec2(0.5f, 0.5f));
}

// Two creatures are kin if they share a record or a group of 0 or more, and kin need CollideSelf.
// All others need CollideOther on both sides. So social5 and social5b, both in group 5, do not
// collide despite CollideOther, while social5 and social6 do.
TEST_F(HOMEnvironmentCritterTest, CreaturesCollideByRecordGroupAndFlags) {
  auto record = [](bool self, bool other, int group) {
    EnvironmentCritterInfo info;
    info.CollideSelf = self;
    info.CollideOther = other;
    info.GroupID = group;
    return info;
  };
  // The pairs below have equal contents but different addresses. Sharing a record means being the
  // same object, so the two loners, with group -1, are not kin.
  const EnvironmentCritterInfo selfish = record(true, false, 3);
  const EnvironmentCritterInfo selfishKin = record(true, false, 3);
  const EnvironmentCritterInfo loner = record(true, false, -1);
  const EnvironmentCritterInfo lonerToo = record(true, false, -1);
  const EnvironmentCritterInfo social = record(false, true, -1);
  const EnvironmentCritterInfo social5 = record(false, true, 5);
  const EnvironmentCritterInfo social5b = record(false, true, 5);
  const EnvironmentCritterInfo social6 = record(false, true, 6);
  const EnvironmentCritterInfo inert = record(false, false, -1);
  const struct {
    const char* label;
    const EnvironmentCritterInfo* mine;
    const EnvironmentCritterInfo* theirs;
    bool collides;
  } cases[] = {
      {"same record, CollideSelf", &selfish, &selfish, true},
      {"same non-negative group, CollideSelf", &selfish, &selfishKin, true},
      {"no group, other record, CollideSelf only", &loner, &lonerToo, false},
      {"same record, CollideOther only", &social, &social, false},
      {"CollideOther both, no group", &social, &social5, true},
      {"CollideOther both, one group", &social5, &social5b, false},
      {"CollideOther both, other groups", &social5, &social6, true},
      {"CollideOther on this side only", &social, &inert, false},
      {"no flags", &inert, &inert, false},
      {"the other without data", &social, nullptr, false},
      {"without data", nullptr, &social, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto mine = MakeCritter(c.mine);
    auto theirs = MakeCritter(c.theirs);
    EXPECT_EQ(mine->CanCollideWith(theirs.get()), c.collides);
  }
  // With none: whether it meets the rest of the world.
  EXPECT_TRUE(MakeCritter(&social)->CanCollideWith(nullptr));
  // Against the world CollideOther decides, so a creature with CollideSelf alone passes through,
  // as does one without a record.
  EXPECT_FALSE(MakeCritter(&selfish)->CanCollideWith(nullptr));
  EXPECT_FALSE(MakeCritter(nullptr)->CanCollideWith(nullptr));
  // This record collides with others of its own kind, so the refusal can only come from the
  // creature being compared with itself.
  auto alone = MakeCritter(&selfish);
  EXPECT_FALSE(alone->CanCollideWith(alone.get())) << "never with itself";
}

// With a radius of 0.1 the margin is 0.2 around a screen running from 0 to 1, so the limits are
// -0.2 and 1.2 on both axes. The cases lie 0.01 to either side of them, and being outside on one
// axis is enough to be away.
TEST_F(HOMEnvironmentCritterTest, ACreatureIsNearTheScreenWithinTwoRadii) {
  auto critter = MakeCritter(&crow_);
  critter->SetRadius(0.1f);
  const struct {
    Vec2 position;
    bool near;
  } cases[] = {
      {{0.5f, 0.5f}, true},    {{-0.19f, 0.5f}, true},  {{1.19f, 1.19f}, true},
      {{-0.21f, 0.5f}, false}, {{0.5f, 1.21f}, false}, {{1.21f, -0.21f}, false},
  };
  for (const auto& c : cases) {
    critter->SetPosition(c.position);
    EXPECT_EQ(critter->IsNearScreen(), c.near) << c.position.x << ", " << c.position.y;
  }
}

TEST_F(HOMEnvironmentCritterTest, TheFactoryMakesAKindByNameElseTheDefaultElseNothing) {
  hom::HOMEnvironmentCritterFactory factory;
  hom::HOMEnvironmentSimulation& simulation = *pond_->GetSimulation();
  EXPECT_EQ(factory.Create("sprite", simulation, &crow_), nullptr) << "nothing registered";
  std::vector<std::string> made;
  // Builds a maker that notes its own name when it is called, so the test can tell which
  // registration answered. The name is captured by value, as the maker outlives this call.
  auto kind = [&made](const char* name) {
    return [&made, name](hom::HOMEnvironmentSimulation& sim, const EnvironmentCritterInfo* data) {
      made.push_back(name);
      return std::make_unique<FakeCritter>(sim, data);
    };
  };
  factory.Register("sprite", kind("sprite"));
  // An unknown name gives null until a kind called "default" exists, so callers must be ready for
  // null.
  EXPECT_EQ(factory.Create("bird", simulation, &crow_), nullptr) << "no default yet";
  factory.Register("default", kind("default"));
  // Differs from the first registration only in case. The expected list holds no "second sprite",
  // so the first one keeps the name.
  factory.Register("SPRITE", kind("second sprite"));
  for (const char* name : {"sprite", "Sprite", "bird", ""}) {
    std::unique_ptr<hom::HOMEnvironmentCritter> critter = factory.Create(name, simulation, &crow_);
    ASSERT_NE(critter, nullptr) << name;
    EXPECT_EQ(critter->GetData(), &crow_);
    EXPECT_EQ(&critter->GetSimulation(), &simulation);
  }
  // Both spellings of the known name reach the first maker, while "bird" and the empty name fall
  // back to the default.
  EXPECT_EQ(made, (std::vector<std::string>{"sprite", "sprite", "default", "default"}));
}

}  // namespace
