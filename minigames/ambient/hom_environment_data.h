#pragma once

#include "core/vec.h"
#include "hom/data/hom_data.h"
#include "hom/items/kinds/hom_environment_engine.h"

// The three tables of the ambient environments: the environments with their physics, forces and
// spawners, the creatures with their look, movement and behaviours, and the layers that name the
// creatures an environment item draws. Each is read once per process on first use. Main thread
// only.
namespace hom {

// "Environment" of "infos/environment.lua", records by Name.
class EnvironmentData : public HOMDataTable<EnvironmentData, EnvironmentInfo> {
 public:
  static constexpr DataTableSource kSource{"infos/environment.lua", "Environment"};

  EnvironmentData() : HOMDataTable(kSource) {}
  void ParseEntry(const script::LuaObject& entry) override;
};

// "EnvironmentCritters" of "infos/environment_critters.lua", records by Name; a record needs a
// Name, a Type and at least one Image.
class EnvironmentCritterData : public HOMDataTable<EnvironmentCritterData, EnvironmentCritterInfo> {
 public:
  static constexpr DataTableSource kSource{"infos/environment_critters.lua", "EnvironmentCritters"};

  EnvironmentCritterData() : HOMDataTable(kSource) {}
  void ParseEntry(const script::LuaObject& entry) override;
};

// "EnvironmentLayer" of "infos/environment_layer.lua", records by Name; a record needs a Name
// and an Environment.
class EnvironmentLayerData : public HOMDataTable<EnvironmentLayerData, EnvironmentLayerInfo> {
 public:
  static constexpr DataTableSource kSource{"infos/environment_layer.lua", "EnvironmentLayer"};

  EnvironmentLayerData() : HOMDataTable(kSource) {}
  void ParseEntry(const script::LuaObject& entry) override;
};

// Where a new creature of the record appears: a random place along its edge (drawn between its
// spawn bounds from the program's generator), its point, or (0, 1) without a record.
Vec2 CritterSpawnPosition(const EnvironmentCritterInfo* record);

}  // namespace hom
