#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/items/kinds/hom_environment.h"
#include "hom/items/kinds/hom_environment_engine.h"
#include "minigames/ambient/hom_environment_kinds.h"

// The ambient simulation of a room: one per environment record and room, made by the room's first
// environment item for the record (its owner) and joined by the further layers. Main thread only.
namespace hom {

class HOMEnvironment : public HOMEnvironmentSimulation {
 public:
  // A creature of the simulation with where it was born and whether it has been on screen.
  struct CritterEntry {
    std::unique_ptr<HOMEnvironmentCritter> critter;
    Vec2 spawnPosition;
    bool everInside = false;
    bool inside = false;
  };

  // Enters the registry of live simulations.
  explicit HOMEnvironment(HOMItemEnvironment& owner);
  // Leaves the registry; deletes its creatures, forces and spawners.
  ~HOMEnvironment() override;

  // Makes the record's forces and spawners; what cannot be made is logged and left out.
  void Load(const EnvironmentInfo& record) override;
  void AddItem(HOMItemEnvironment& item) override;
  void RemoveItem(HOMItemEnvironment& item) override;
  void RemoveCritters(HOMItemEnvironment& item) override;
  // Sums the forces, runs the spawners (last first), then steps every creature (last first) and
  // removes the dead and those that have left the screen (never for a dt of 0).
  void Update(float dt) override;
  // Forgets every other layer (they lose the simulation) and deletes every creature.
  void Shutdown() override;

  // The layer a new creature of the name goes to: one of those listing it, else any layer.
  HOMItemEnvironment* PickItem(const std::string& critterName) const;
  // A creature of the spawner's name at its spawn position, drawn by the item.
  void Spawn(const HOMEnvironmentSpawner& spawner, HOMItemEnvironment* item);
  // A creature of the spawner's name at the position; false when none was made.
  bool SpawnAt(const HOMEnvironmentSpawner& spawner, const Vec2& position);
  // A creature of the record's type at the position, drawn by the item; null when none was made.
  HOMEnvironmentCritter* SpawnCritter(const EnvironmentCritterInfo* record, const Vec2& position,
                                      HOMItemEnvironment* item);
  // The creatures other than the given one that meet it (see CanCollideWith) within the range
  // plus their radius of the point, appended to the list; without a list it stops at the first.
  bool FindNeighbours(const Vec2& point, float range, std::vector<HOMEnvironmentCritter*>* neighbours,
                      const HOMEnvironmentCritter* critter) const;
  // Whether the creature has gone: off screen after having been on it, or, never on it, past the
  // screen's middle line from where it was born.
  static bool HasLeftArea(CritterEntry& entry);

  const EnvironmentInfo* GetInfo() const { return info_; }
  const std::vector<CritterEntry>& GetCritters() const { return critters_; }
  const std::vector<HOMItemEnvironment*>& GetItems() const { return items_; }
  size_t GetForceCount() const { return forces_.size(); }
  size_t GetSpawnerCount() const { return spawners_.size(); }

 private:
  void RemoveEntry(size_t index);

  const EnvironmentInfo* info_ = nullptr;
  std::vector<CritterEntry> critters_;
  std::vector<HOMItemEnvironment*> items_;
  std::vector<std::unique_ptr<HOMEnvironmentForce>> forces_;
  std::vector<std::unique_ptr<HOMEnvironmentSpawner>> spawners_;
};

// The live simulations, and the environment engine the framework's items reach: the three tables,
// the simulations by room and record, new simulations and the creatures' movements and behaviours.
// The mini-game library installs it at start-up; the run reset forgets its simulations.
class HOMEnvironmentRegistry : public HOMEnvironmentEngine {
 public:
  static HOMEnvironmentRegistry& Instance();

  const EnvironmentLayerInfo* FindLayer(const std::string& name) override;
  const EnvironmentInfo* FindEnvironment(const std::string& name) override;
  HOMEnvironmentSimulation* Find(const HOMRoom* room, const EnvironmentInfo& record) override;
  std::unique_ptr<HOMEnvironmentSimulation> Make(HOMItemEnvironment& owner) override;
  std::unique_ptr<HOMEnvironmentMovement> CreateMovement(const std::string& keyword,
                                                         HOMEnvironmentCritter& critter) override;
  std::unique_ptr<HOMEnvironmentMovement> CreateBehavior(const std::string& keyword,
                                                         HOMEnvironmentCritter& critter) override;
  // Null for an unknown name.
  const EnvironmentCritterInfo* FindCritter(const std::string& name) const;

  void Add(HOMEnvironment& environment) { live_.push_back(&environment); }
  void Remove(HOMEnvironment& environment);
  const std::vector<HOMEnvironment*>& GetLive() const { return live_; }
  // Forgets every simulation (their rooms have deleted them by the run's end).
  void Reset() { live_.clear(); }

 private:
  HOMEnvironmentRegistry() = default;

  std::vector<HOMEnvironment*> live_;
};

}  // namespace hom
