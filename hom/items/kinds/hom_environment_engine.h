#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "core/weak_ref.h"

namespace hom {

class HOMEnvironmentCritter;
class HOMItemEnvironment;
class HOMRoom;

// What the environment item and the creature base read of the environment engine's tables. The
// engine (the mini-game library) fills them from "infos/environment_layer.lua",
// "infos/environment.lua" and "infos/environment_critters.lua" and keeps them; its records may
// carry more.

// A layer: the environment it draws from and the creatures it draws ("Critters", names split at
// ",", ";" and "|").
struct EnvironmentLayerInfo {
  std::string Name;
  std::string Environment;
  std::string Critters;
};

struct EnvironmentInfo {
  std::string Name;
  float Gravity = 1.0f;
  float Friction = 0.0f;
  // "kind[params]" texts of "Force1", "Force2", …
  std::vector<std::string> Forces;
  // "kind[critter:params]" texts of "Spawner1", "Spawner2", …
  std::vector<std::string> Spawners;
};

// The edge new creatures of a record come in from; a point is the record's spawn bounds.
enum class CritterSpawnEdge { kBottom = 0, kTop = 1, kLeft = 2, kRight = 3, kPoint = 4 };

struct EnvironmentCritterInfo {
  std::string Name;
  // The creature kind of the creature factory.
  std::string Type;
  // The pictures of which each new creature takes one.
  std::vector<std::string> Images;
  // The bounds of the random spawn coordinate along the edge; for a point, its x and y.
  float MinSpawnPos = 0.0f;
  float MaxSpawnPos = 1.0f;
  CritterSpawnEdge SpawnPos = CritterSpawnEdge::kBottom;
  // "keyword[params]" texts.
  std::string Movement;
  std::vector<std::string> Behaviors;
  float Mass = 1.0f;
  float Speed = 1.0f;
  // 0 or less: no limit.
  float MaxSpeed = 0.0f;
  float RotateSpeed = 180.0f;
  // Negative: no group.
  int GroupID = -1;
  bool CollideSelf = false;
  bool CollideOther = false;
};

// How a contribution goes into a force sum: nothing; added to the additive part; added to the
// absolute part unless something set it; setting the absolute part (what kind 2 put there is
// replaced), or adding to it once set.
enum class EnvironmentForceKind { kNone = 0, kAdditive = 1, kAbsolute = 2, kSetAbsolute = 3 };

// The sum of the contributions to a creature's force for one step: the environment's forces,
// its movement's and behaviours' and the impulses other creatures give it.
class HOMEnvironmentForceSum {
 public:
  void Add(const Vec2& vector, EnvironmentForceKind kind);
  void Clear() { *this = HOMEnvironmentForceSum(); }
  Vec2 Total() const { return additive_ + absolute_; }
  // Nothing of kinds 1 to 3 was added.
  bool IsEmpty() const { return empty_; }
  bool IsAbsoluteSet() const { return absoluteSet_; }

 private:
  Vec2 additive_;
  Vec2 absolute_;
  bool absoluteSet_ = false;
  bool empty_ = true;
};

// A creature's movement, or one of its behaviours: each frame it adds a force and says which of
// the environment's influences the creature ignores and how it turns. Owned by its creature.
class HOMEnvironmentMovement {
 public:
  HOMEnvironmentMovement() = default;
  HOMEnvironmentMovement(const HOMEnvironmentMovement&) = delete;
  HOMEnvironmentMovement& operator=(const HOMEnvironmentMovement&) = delete;

  virtual bool IgnoresEnvironmentForce() const { return false; }
  virtual bool IgnoresGravity() const { return false; }
  virtual bool IgnoresFriction() const { return false; }
  // Whether the creature turns toward the force it is given.
  virtual bool FacesForce() const { return true; }
  virtual ~HOMEnvironmentMovement() = default;
  // The text between the brackets of its "keyword[params]".
  virtual void Setup(const std::string& /*params*/) {}
  // The force of this frame, and possibly a turn in degrees (angle keeps its value otherwise).
  virtual EnvironmentForceKind ComputeForce(float dt, Vec2* force, float* angle) = 0;
  // Whether the creature takes its new heading at once rather than turning toward it.
  virtual bool SnapsRotation() const { return false; }
};

// The simulation of one environment record in one room: its forces, spawners and creatures. The
// first environment item of the room for a record makes it and owns it; further layers join it.
// It owns its creatures and tells the items that draw them through AddCritter; a creature leaves
// its item's list as it is deleted.
// Its engine keeps it findable while it lives. Main thread only.
class HOMEnvironmentSimulation {
 public:
  explicit HOMEnvironmentSimulation(HOMItemEnvironment& owner) : owner_(&owner) {}
  virtual ~HOMEnvironmentSimulation() = default;
  HOMEnvironmentSimulation(const HOMEnvironmentSimulation&) = delete;
  HOMEnvironmentSimulation& operator=(const HOMEnvironmentSimulation&) = delete;

  virtual void Load(const EnvironmentInfo& record) = 0;
  // Further layers; the item stays the caller's.
  virtual void AddItem(HOMItemEnvironment& item) = 0;
  virtual void RemoveItem(HOMItemEnvironment& item) = 0;
  // Deletes the creatures the item draws.
  virtual void RemoveCritters(HOMItemEnvironment& item) = 0;
  // Forces and spawners, then every creature's visual update and step.
  virtual void Update(float dt) = 0;
  // Deletes every creature and forgets every layer.
  virtual void Shutdown() = 0;

  // The item that made it and owns it.
  HOMItemEnvironment* GetOwner() const { return owner_; }

 private:
  friend num::WeakLife* LifeOf(HOMEnvironmentSimulation* simulation) { return simulation->anchor_.Life(); }

  HOMItemEnvironment* owner_;
  // Other layers hold the simulation weakly: their owner may delete it first.
  num::WeakAnchor anchor_;
};

// The environment engine as the environment items and creatures reach it: its tables, its
// registry of running simulations and its movement and behaviour factories. The mini-game library
// installs it at start-up and the system options' shutdown takes it out; without one no
// simulation is made and environment items draw nothing. Main thread only.
class HOMEnvironmentEngine {
 public:
  HOMEnvironmentEngine() = default;
  virtual ~HOMEnvironmentEngine() = default;
  HOMEnvironmentEngine(const HOMEnvironmentEngine&) = delete;
  HOMEnvironmentEngine& operator=(const HOMEnvironmentEngine&) = delete;

  // Null for a name without a record.
  virtual const EnvironmentLayerInfo* FindLayer(const std::string& name) = 0;
  virtual const EnvironmentInfo* FindEnvironment(const std::string& name) = 0;
  // The running simulation of the record in the room, or null.
  virtual HOMEnvironmentSimulation* Find(const HOMRoom* room, const EnvironmentInfo& record) = 0;
  // A new simulation owned by the item, not loaded yet.
  virtual std::unique_ptr<HOMEnvironmentSimulation> Make(HOMItemEnvironment& owner) = 0;
  // Null for an unknown keyword.
  virtual std::unique_ptr<HOMEnvironmentMovement> CreateMovement(const std::string& keyword,
                                                                 HOMEnvironmentCritter& critter) = 0;
  virtual std::unique_ptr<HOMEnvironmentMovement> CreateBehavior(const std::string& keyword,
                                                                 HOMEnvironmentCritter& critter) = 0;

  // Not owned; null takes it out.
  static void Install(HOMEnvironmentEngine* engine) { installed_ = engine; }
  static HOMEnvironmentEngine* Installed() { return installed_; }

 private:
  inline static HOMEnvironmentEngine* installed_ = nullptr;
};

}  // namespace hom
