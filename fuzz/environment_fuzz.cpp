// libFuzzer target: the ambient environment tables. The first byte picks the table (the
// environments, the critters or the layers); with the second byte even the rest is the table's Lua
// file as written (passed over unless it runs briefly as Lua), with it odd the rest is turned into
// entries of the keys the tables read set to hostile values (see GenerateHostileLua). A fresh
// table is read from the file and used as a room uses it: every environment loads its forces and
// spawners and runs a few frames, every critter is born in an environment and moves a few frames.
// The spawners find their critters in a fixed critter table, read once at start.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/random.h"
#include "fuzz/support/fuzz_hom_tables.h"
#include "fuzz/support/fuzz_stage.h"
#include "fuzz/support/fuzz_support.h"
#include "hom/data/item_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/kinds/hom_environment.h"
#include "hom/rooms/hom_room.h"
#include "minigames/ambient/hom_environment.h"
#include "minigames/ambient/hom_environment_critters.h"
#include "minigames/ambient/hom_environment_data.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;
constexpr int kFrames = 3;

// The critters every spawner of an input may name, one of each picture kind.
constexpr const char* kFixedCritters = R"(EnvironmentCritters = {
  { Name = "leaf", Type = "sprite", Image = "spark.png", Movement = "freefall", Behavior1 = "avoider" },
  { Name = "bug", Type = "sprite_tail", Image = "tile.png", Movement = "propel", CollideSelf = true },
  { Name = "dot", Type = "default", Image = "spark.png", SpawnPos = "point", Behavior1 = "avoid_mouse" },
})";

// What the room of every input holds: the item table the items ask and the environment engine.
struct AmbientStage {
  AmbientStage() {
    hom::HOMItem::UseItemTable(&items);
    hom::HOMEnvironmentEngine::Install(&hom::HOMEnvironmentRegistry::Instance());
    hom::RegisterEnvironmentCritterKinds(hom::HOMEnvironmentCritterFactory::Instance());
  }

  hom::HOMSysOpt options;
  hom::ItemData items;
  hom::HOMRoom room;
};

AmbientStage& Stage() {
  static AmbientStage stage;
  return stage;
}

void RunFrames(hom::HOMEnvironment& environment, hom::HOMItemEnvironment& owner) {
  for (int frame = 0; frame < kFrames; ++frame) {
    environment.Update(kFrame);
    owner.Draw(Vec2(), Vec2(), 1.0f);
  }
}

std::unique_ptr<hom::HOMItemEnvironment> MakeOwner() {
  auto owner = std::make_unique<hom::HOMItemEnvironment>(&Stage().room);
  owner->Init("ambient", "", 0, 0, 1366, 768, 1, "");
  return owner;
}

// Every environment loaded into a simulation of its own and run.
void RunEnvironments() {
  hom::EnvironmentData table;
  table.Read();
  for (const auto& [hash, record] : table.Records()) {
    if (!record) continue;
    const std::unique_ptr<hom::HOMItemEnvironment> owner = MakeOwner();
    {
      hom::HOMEnvironment environment(*owner);
      environment.Load(*record);
      RunFrames(environment, *owner);
    }
  }
}

// Every critter born at its spawn position in an environment without forces, and moved.
void RunCritters() {
  hom::EnvironmentCritterData table;
  table.Read();
  const hom::EnvironmentInfo still;
  for (const auto& [hash, record] : table.Records()) {
    if (!record) continue;
    const std::unique_ptr<hom::HOMItemEnvironment> owner = MakeOwner();
    {
      hom::HOMEnvironment environment(*owner);
      environment.Load(still);
      environment.SpawnCritter(record, hom::CritterSpawnPosition(record), owner.get());
      RunFrames(environment, *owner);
    }
  }
}

// Every layer found again by its name.
void ReadLayers() {
  hom::EnvironmentLayerData table;
  table.Read();
  for (const auto& [hash, record] : table.Records()) {
    if (record && table.Find(record->Name) != record) std::abort();
  }
}

struct AmbientTable {
  const char* file;
  const char* global;
  void (*readAndUse)();
};

const AmbientTable kAmbientTables[] = {
    {hom::EnvironmentData::kSource.file, hom::EnvironmentData::kSource.table, &RunEnvironments},
    {hom::EnvironmentCritterData::kSource.file, hom::EnvironmentCritterData::kSource.table, &RunCritters},
    {hom::EnvironmentLayerData::kSource.file, hom::EnvironmentLayerData::kSource.table, &ReadLayers},
};

const std::vector<std::string>& AmbientTableKeys() {
  static const std::vector<std::string> keys = {
      "Name",     "Gravity",  "Friction",    "Force1",      "Force2",   "Spawner1",    "Spawner2",
      "Type",     "Image",    "Movement",    "MinSpawnPos", "MaxSpawnPos", "Mass",     "Speed",
      "MaxSpeed", "RotateSpeed", "GroupID",  "CollideSelf", "CollideOther", "SpawnPos", "Behavior1",
      "Behavior2", "Environment", "Critters"};
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterDataStage("environment_fuzz");
  // The process's critter table, read once from the fixed file.
  fuzz::PutFile(hom::EnvironmentCritterData::kSource.file, kFixedCritters, std::char_traits<char>::length(kFixedCritters));
  static_cast<void>(hom::HOMEnvironmentRegistry::Instance().FindCritter("leaf"));
  Stage();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (size < 2) return 0;
  fuzz::EnterDataStage("environment_fuzz");
  Random::Instance().Seed(7);
  CRandSeed(7);
  const AmbientTable& table = kAmbientTables[bytes[0] % (sizeof(kAmbientTables) / sizeof(kAmbientTables[0]))];
  const fuzz::TableInput form = bytes[1] % 2 == 1 ? fuzz::TableInput::kGenerated : fuzz::TableInput::kAsWritten;
  if (!fuzz::PutTableInput(form, table.file, table.global, AmbientTableKeys(), bytes + 2, size - 2)) return 0;
  table.readAndUse();
  std::remove(table.file);
  return 0;
}
