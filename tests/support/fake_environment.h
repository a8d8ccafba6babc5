#pragma once

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/vec.h"
#include "hom/items/kinds/hom_environment.h"

// Stand-ins for the environment engine of the mini-game library: a movement with set answers, a
// creature that records its draws, a simulation that records its calls and owns the creatures a
// test spawns, and an engine with the test's tables that keeps the simulations it made findable.

// A movement or behaviour whose answers and force the test sets; it records its set-up params.
class FakeEnvironmentMovement : public hom::HOMEnvironmentMovement {
 public:
  struct Answers {
    bool ignoresEnvironment = false;
    bool ignoresGravity = false;
    bool ignoresFriction = false;
    bool facesForce = true;
    bool snaps = false;
    Vec2 force;
    hom::EnvironmentForceKind kind = hom::EnvironmentForceKind::kNone;
    // Given as the turn when set.
    bool givesAngle = false;
    float angle = 0.0f;
  };

  explicit FakeEnvironmentMovement(const Answers& given) : answers(given) {}

  bool IgnoresEnvironmentForce() const override { return answers.ignoresEnvironment; }
  bool IgnoresGravity() const override { return answers.ignoresGravity; }
  bool IgnoresFriction() const override { return answers.ignoresFriction; }
  bool FacesForce() const override { return answers.facesForce; }
  void Setup(const std::string& params) override { setupParams = params; }
  hom::EnvironmentForceKind ComputeForce(float /*dt*/, Vec2* force, float* angle) override {
    *force = answers.force;
    if (answers.givesAngle) *angle = answers.angle;
    return answers.kind;
  }
  bool SnapsRotation() const override { return answers.snaps; }

  // The test may change them between steps.
  Answers answers;
  std::string setupParams;
};

// A creature kind that draws nothing but a line per draw, "<name> <colour in hex> <zoom>", into
// the shared log the test gives it.
class FakeCritter : public hom::HOMEnvironmentCritter {
 public:
  FakeCritter(hom::HOMEnvironmentSimulation& simulation, const hom::EnvironmentCritterInfo* data,
              std::vector<std::string>* draws = nullptr)
      : HOMEnvironmentCritter(simulation, data), draws_(draws) {}

  void UpdateVisual(float /*dt*/) override { ++visualUpdates; }
  void Render(const Vec2& /*offset*/, float zoom) override {
    if (!draws_) return;
    char colour[16];
    snprintf(colour, sizeof colour, "%08X", GetColor());
    draws_->push_back((GetData() ? GetData()->Name : std::string("?")) + " " + colour + " " +
                      std::to_string(static_cast<int>(zoom)));
  }
  using HOMEnvironmentCritter::SetRadius;

  int visualUpdates = 0;

 private:
  std::vector<std::string>* draws_;
};

class FakeEnvironmentEngine;

// A simulation that records "load <record>", "add <item>", "remove <item>", "critter <name>"
// (deleted with its item's creatures), "update", "shutdown" in a log shared with its engine, owns what
// Spawn makes and leaves its engine's registry when deleted.
class FakeEnvironmentSimulation : public hom::HOMEnvironmentSimulation {
 public:
  FakeEnvironmentSimulation(hom::HOMItemEnvironment& owner, FakeEnvironmentEngine& engine);
  ~FakeEnvironmentSimulation() override;

  void Load(const hom::EnvironmentInfo& record) override {
    loaded = &record;
    Record("load " + record.Name);
  }
  void AddItem(hom::HOMItemEnvironment& item) override {
    items.push_back(&item);
    Record("add " + item.GetName());
  }
  void RemoveItem(hom::HOMItemEnvironment& item) override {
    items.erase(std::remove(items.begin(), items.end(), &item), items.end());
    Record("remove " + item.GetName());
  }
  void RemoveCritters(hom::HOMItemEnvironment& item) override {
    // Taken first: each creature leaves the item's list as it is deleted.
    const std::vector<hom::HOMEnvironmentCritter*> drawn = item.GetCritters();
    for (hom::HOMEnvironmentCritter* critter : drawn) {
      Record("critter " + (critter->GetData() ? critter->GetData()->Name : std::string("?")));
      critters.erase(std::remove_if(critters.begin(), critters.end(),
                                    [critter](const auto& owned) { return owned.get() == critter; }),
                     critters.end());
    }
  }
  void Update(float /*dt*/) override { Record("update"); }
  void Shutdown() override {
    Record("shutdown");
    critters.clear();
    items.clear();
  }

  // A new creature of the record, drawn by the first of the layers (owner first) that accepts
  // its name; owned by the simulation.
  FakeCritter& Spawn(const hom::EnvironmentCritterInfo& data, std::vector<std::string>* draws);

  const hom::EnvironmentInfo* loaded = nullptr;
  // The layers that joined, owner not included.
  std::vector<hom::HOMItemEnvironment*> items;
  std::vector<std::unique_ptr<hom::HOMEnvironmentCritter>> critters;

 private:
  void Record(const std::string& line);

  FakeEnvironmentEngine& engine_;
};

// The engine: the test's layer, environment and creature records by name, the simulations it
// made by room and record, and movements and behaviours by keyword. Installed for its lifetime.
class FakeEnvironmentEngine : public hom::HOMEnvironmentEngine {
 public:
  FakeEnvironmentEngine() { Install(this); }
  ~FakeEnvironmentEngine() override { Install(nullptr); }

  const hom::EnvironmentLayerInfo* FindLayer(const std::string& name) override {
    const auto found = layers.find(name);
    return found == layers.end() ? nullptr : &found->second;
  }
  const hom::EnvironmentInfo* FindEnvironment(const std::string& name) override {
    const auto found = environments.find(name);
    return found == environments.end() ? nullptr : &found->second;
  }
  hom::HOMEnvironmentSimulation* Find(const hom::HOMRoom* room, const hom::EnvironmentInfo& record) override {
    for (FakeEnvironmentSimulation* simulation : running) {
      const hom::HOMItemEnvironment* owner = simulation->GetOwner();
      if (owner->GetRoom() == room && simulation->loaded == &record) return simulation;
    }
    return nullptr;
  }
  std::unique_ptr<hom::HOMEnvironmentSimulation> Make(hom::HOMItemEnvironment& owner) override {
    return std::make_unique<FakeEnvironmentSimulation>(owner, *this);
  }
  std::unique_ptr<hom::HOMEnvironmentMovement> CreateMovement(const std::string& keyword,
                                                              hom::HOMEnvironmentCritter& /*critter*/) override {
    return MakeMovement(keyword);
  }
  std::unique_ptr<hom::HOMEnvironmentMovement> CreateBehavior(const std::string& keyword,
                                                              hom::HOMEnvironmentCritter& /*critter*/) override {
    return MakeMovement(keyword);
  }

  std::map<std::string, hom::EnvironmentLayerInfo> layers;
  std::map<std::string, hom::EnvironmentInfo> environments;
  // Keyword to the answers of the movements and behaviours it makes.
  std::map<std::string, FakeEnvironmentMovement::Answers> movements;
  std::vector<FakeEnvironmentSimulation*> running;
  // Every simulation's calls, in order.
  std::vector<std::string> calls;
  // The movements and behaviours made, in order (owned by their creatures).
  std::vector<FakeEnvironmentMovement*> made;

 private:
  std::unique_ptr<hom::HOMEnvironmentMovement> MakeMovement(const std::string& keyword) {
    const auto found = movements.find(keyword);
    if (found == movements.end()) return nullptr;
    auto movement = std::make_unique<FakeEnvironmentMovement>(found->second);
    made.push_back(movement.get());
    return movement;
  }
};

inline FakeEnvironmentSimulation::FakeEnvironmentSimulation(hom::HOMItemEnvironment& owner,
                                                            FakeEnvironmentEngine& engine)
    : HOMEnvironmentSimulation(owner), engine_(engine) {
  engine_.running.push_back(this);
}

inline FakeEnvironmentSimulation::~FakeEnvironmentSimulation() {
  engine_.running.erase(std::remove(engine_.running.begin(), engine_.running.end(), this), engine_.running.end());
}

inline void FakeEnvironmentSimulation::Record(const std::string& line) { engine_.calls.push_back(line); }

inline FakeCritter& FakeEnvironmentSimulation::Spawn(const hom::EnvironmentCritterInfo& data,
                                                     std::vector<std::string>* draws) {
  auto critter = std::make_unique<FakeCritter>(*this, &data, draws);
  FakeCritter& made = *critter;
  critters.push_back(std::move(critter));
  std::vector<hom::HOMItemEnvironment*> layers{GetOwner()};
  layers.insert(layers.end(), items.begin(), items.end());
  for (hom::HOMItemEnvironment* layer : layers) {
    if (layer->Accepts(data.Name)) {
      layer->AddCritter(made);
      break;
    }
  }
  return made;
}
