#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/random.h"
#include "hom/data/item_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/kinds/hom_environment.h"
#include "hom/rooms/hom_room.h"
#include "minigames/ambient/hom_environment.h"
#include "minigames/ambient/hom_environment_critters.h"
#include "minigames/run_state.h"
#include "tests/support/data_folder.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"

// The environment tables of every ambient test (the process reads them once, so every test
// writes the same): "still" has no gravity, forces or spawners; "garden" one wind (its second
// force key is missing), leaves for the "front" layer and strays no layer lists; "seeded" plants
// three bugs; "faulty" holds every bad entry; "pixels" plants one block that the wind blows right.
constexpr const char* kAmbientEnvironmentFile = R"(Environment = {
  { Name = "still", Gravity = 0 },
  { Name = "garden", Gravity = 0, Force1 = "wind[force[(0.5, 0)]]", Force3 = "wind[force[(9, 9)]]",
    Spawner1 = "generator[leaf:4]", Spawner2 = "generator[stray:4]" },
  { Name = "seeded", Gravity = 0, Spawner1 = "seed[bug:seed[(3, 3)], min[(0.2, 0.3)], max[(0.4, 0.6)]]" },
  { Name = "faulty", Gravity = 0, Force1 = "storm[force[(1, 0)]]", Spawner1 = "generator[]",
    Spawner2 = "bogus[:2]", Spawner3 = "generator[ghost]", Spawner4 = "randomgen[odd:time[(5, 5)]]" },
  { Name = "pixels", Gravity = 0, Force1 = "wind[force[(0.5, 0)]]",
    Spawner1 = "seed[block:seed[(1, 1)], min[(0.25, 0.5)], max[(0.25, 0.5)]]" },
})";

// Pictures: "square.png" 100 × 100 and "tall.png" 100 × 300 pixels of a 1000 × 1000 screen;
// "block.png" a solid picture the drawing test writes.
constexpr const char* kAmbientCrittersFile = R"(EnvironmentCritters = {
  { Name = "leaf", Type = "sprite", Image = "square.png" },
  { Name = "bug", Type = "sprite", Image = "square.png" },
  { Name = "stray", Type = "sprite", Image = "square.png" },
  { Name = "tail", Type = "sprite_tail", Image = "tall.png" },
  { Name = "pair", Type = "sprite", Image = "square.png; tall.png" },
  { Name = "broken", Type = "sprite", Image = "missing.png" },
  { Name = "odd", Type = "weird", Image = "square.png" },
  { Name = "flock", Type = "sprite", Image = "square.png", CollideSelf = true },
  { Name = "block", Type = "sprite", Image = "block.png" },
})";

constexpr const char* kAmbientLayersFile = R"(EnvironmentLayer = {
  { Name = "front", Environment = "garden", Critters = "leaf" },
  { Name = "back", Environment = "garden", Critters = "bug" },
})";

// Writes the three tables into the folder (anything with Write (file, text)).
template <typename Folder>
void WriteAmbientTables(const Folder& folder) {
  folder.Write("infos/environment.lua", kAmbientEnvironmentFile);
  folder.Write("infos/environment_critters.lua", kAmbientCrittersFile);
  folder.Write("infos/environment_layer.lua", kAmbientLayersFile);
}

// A 1000 × 1000 room with the environment engine installed and its picture kinds registered, the
// tables written and both random sources seeded; the engine and kinds go again afterwards, as a
// run's shutdown and reset take them.
class AmbientRoomTest : public ::testing::Test {
 protected:
  AmbientRoomTest() {
    WriteAmbientTables(folder_);
    graphics_.AddImage("square.png", 100, 100);
    graphics_.AddImage("tall.png", 100, 300);
    items_ = folder_.Read<hom::ItemData>("{ }");
    hom::HOMItem::UseItemTable(items_.get());
    hom::HOMEnvironmentEngine::Install(&hom::HOMEnvironmentRegistry::Instance());
    hom::RegisterEnvironmentCritterKinds(hom::HOMEnvironmentCritterFactory::Instance());
    Random::Instance().Seed(7);
    CRandSeed(7);
  }
  ~AmbientRoomTest() override {
    layers_.clear();
    hom::HOMItem::UseItemTable(nullptr);
    hom::HOMEnvironmentCritterFactory::Instance().Reset();
    hom::HOMEnvironmentEngine::Install(nullptr);
    minigames::ResetMinigamesState();
  }

  // An environment item of the room naming a layer or an environment.
  hom::HOMItemEnvironment& AddLayer(const std::string& name, const std::string& key) {
    layers_.push_back(std::make_unique<hom::HOMItemEnvironment>(&room_));
    layers_.back()->Init(name, "", 0, 0, 1000, 1000, 1, key);
    return *layers_.back();
  }
  static hom::HOMEnvironment& EnvironmentOf(const hom::HOMItemEnvironment& item) {
    return dynamic_cast<hom::HOMEnvironment&>(*item.GetSimulation());
  }
  static const hom::EnvironmentCritterInfo* Critter(const std::string& name) {
    return hom::HOMEnvironmentRegistry::Instance().FindCritter(name);
  }

  LogCapture log_;
  hom::HOMSysOpt options_;
  RecordingGraphics graphics_{1000, 1000};
  DataFolder folder_;
  std::unique_ptr<hom::ItemData> items_;
  hom::HOMRoom room_;
  std::vector<std::unique_ptr<hom::HOMItemEnvironment>> layers_;
};

inline void ExpectAmbientNear(const Vec2& actual, const Vec2& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}
