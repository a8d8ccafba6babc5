#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/bounded_number.h"
#include "core/math_counter.h"
#include "core/named_set.h"
#include "core/param_set.h"
#include "core/vec.h"
#include "hom/items/kinds/hom_environment.h"

// The small objects an environment is assembled from: forces pushing every creature, spawners
// deciding when and where creatures are born, a creature's movement and its behaviours, and the
// factory that makes them by the names the environment tables use. Main thread only.
namespace hom {

class HOMEnvironment;

// A force on every creature of its environment; Read takes the text in its entry's brackets.
class HOMEnvironmentForce {
 public:
  explicit HOMEnvironmentForce(HOMEnvironment& environment) : environment_(environment) {}
  virtual ~HOMEnvironmentForce() = default;
  HOMEnvironmentForce(const HOMEnvironmentForce&) = delete;
  HOMEnvironmentForce& operator=(const HOMEnvironmentForce&) = delete;

  // Parses the parameters afresh, then the kind reads its keys.
  void Read(const std::string& params);
  virtual void Update(float /*dt*/) {}
  virtual EnvironmentForceKind GetForce(Vec2* force) = 0;

 protected:
  virtual void ReadParams() {}

  HOMEnvironment& environment_;
  num::ParamSet params_;
};

// "wind": a steady "force" (default (1, 0)).
class HOMEnvironmentWind : public HOMEnvironmentForce {
 public:
  using HOMEnvironmentForce::HOMEnvironmentForce;
  EnvironmentForceKind GetForce(Vec2* force) override;

 protected:
  void ReadParams() override;

  Vec2 force_{1.0f, 0.0f};
};

// "wind_random": the wind in gusts, each "active" for a time drawn in its range, then resting for
// one drawn in the "passive" range (seconds, both (1, 2) by default).
class HOMEnvironmentRandomWind : public HOMEnvironmentWind {
 public:
  using HOMEnvironmentWind::HOMEnvironmentWind;
  void Update(float dt) override;
  EnvironmentForceKind GetForce(Vec2* force) override;

  bool IsBlowing() const { return !active_.IsDone(); }

 private:
  void ReadParams() override;
  // Draws both phases; with randomStart the gust starts at a random point of its cycle.
  void Reset(bool randomStart);

  Vec2 activeRange_{1.0f, 2.0f};
  Vec2 passiveRange_{1.0f, 2.0f};
  math::Counter active_;
  math::Counter passive_;
};

// Decides when its environment spawns creatures of one name. The environment takes what it has
// pending and removes it once finished.
class HOMEnvironmentSpawner {
 public:
  HOMEnvironmentSpawner(HOMEnvironment& environment, const std::string& critterName)
      : environment_(environment), critterName_(critterName) {}
  virtual ~HOMEnvironmentSpawner() = default;
  HOMEnvironmentSpawner(const HOMEnvironmentSpawner&) = delete;
  HOMEnvironmentSpawner& operator=(const HOMEnvironmentSpawner&) = delete;

  // The text after the colon of its entry's brackets.
  virtual void Read(const std::string& /*params*/) {}
  virtual void Update(float dt) = 0;
  // One pending spawn taken; false when none is pending or it has finished.
  bool TakeSpawn();
  // Where a creature of the record is born: its edge or point.
  virtual Vec2 GetSpawnPosition(const EnvironmentCritterInfo* record) const;

  const std::string& GetCritterName() const { return critterName_; }
  bool IsFinished() const { return finished_; }

 protected:
  // Where the spawner of the kind logs a number of its parameters.
  num::DataPlace GetPlace(const char* kind) const;

  HOMEnvironment& environment_;
  std::string critterName_;
  int pending_ = 0;
  bool finished_ = false;
};

// "generator" (also "default"): n creatures a second, or with perMinute n a minute; a text that
// is no number above 0 gives one a second.
class HOMEnvironmentGenerator : public HOMEnvironmentSpawner {
 public:
  enum class Rate { kPerSecond, kPerMinute };

  HOMEnvironmentGenerator(HOMEnvironment& environment, const std::string& critterName, Rate rate)
      : HOMEnvironmentSpawner(environment, critterName), rate_(rate) {}
  void Read(const std::string& params) override;
  void Update(float dt) override;

 private:
  Rate rate_;
  math::Counter timer_{1.0f};
};

// "seed": on its first update, a number of creatures drawn in "seed" (default (10, 20)) at random
// points between "min" and "max"; then finished.
class HOMEnvironmentSeed : public HOMEnvironmentSpawner {
 public:
  using HOMEnvironmentSpawner::HOMEnvironmentSpawner;
  void Read(const std::string& params) override;
  void Update(float dt) override;

 private:
  Vec2 seed_{10.0f, 20.0f};
  Vec2 min_{0.0f, 0.0f};
  Vec2 max_{1.0f, 1.0f};
};

// "randomgen": bursts of "spawn" creatures (default (1, 1)), one every "time" seconds (0.1 to 0.3),
// with a rest of "delay" seconds (1 to 2) between bursts; each range drawn anew per burst.
class HOMEnvironmentRandomGenerator : public HOMEnvironmentSpawner {
 public:
  using HOMEnvironmentSpawner::HOMEnvironmentSpawner;
  void Read(const std::string& params) override;
  void Update(float dt) override;

 private:
  void Reset();

  Vec2 spawn_{1.0f, 1.0f};
  Vec2 time_{0.1f, 0.3f};
  Vec2 delay_{1.0f, 2.0f};
  math::Counter interval_;
  math::Counter rest_;
  int burst_ = 1;
};

// The base of the movements: the critter they drive and their parsed parameters.
class HOMEnvironmentMovementKind : public HOMEnvironmentMovement {
 public:
  explicit HOMEnvironmentMovementKind(HOMEnvironmentCritter& critter) : critter_(critter) {}
  void Setup(const std::string& params) override;

 protected:
  virtual void ReadParams() {}

  HOMEnvironmentCritter& critter_;
  num::ParamSet params_;
};

// "linear": a steady "force" (default (0, 0)); with "nogravity" the creature floats.
class HOMEnvironmentLinearMovement : public HOMEnvironmentMovementKind {
 public:
  using HOMEnvironmentMovementKind::HOMEnvironmentMovementKind;
  bool IgnoresGravity() const override { return noGravity_; }
  EnvironmentForceKind ComputeForce(float dt, Vec2* force, float* angle) override;

 private:
  void ReadParams() override;

  Vec2 force_;
  bool noGravity_ = false;
};

// "propel": strokes of "force" (default (0, −1)) rising over "attack", held over "sustain", then a
// pause of "delay" (1 s each).
class HOMEnvironmentPropelMovement : public HOMEnvironmentMovementKind {
 public:
  using HOMEnvironmentMovementKind::HOMEnvironmentMovementKind;
  EnvironmentForceKind ComputeForce(float dt, Vec2* force, float* angle) override;

 private:
  void ReadParams() override;

  Vec2 force_{0.0f, -1.0f};
  math::Counter attack_{1.0f};
  math::Counter sustain_{1.0f};
  math::Counter delay_{1.0f};
};

// "freefall": no force of its own, a steady spin of "speed" degrees a second (default 45), drawn
// once within ±speed unless only "nonrandom" is given.
class HOMEnvironmentFreefallMovement : public HOMEnvironmentMovementKind {
 public:
  using HOMEnvironmentMovementKind::HOMEnvironmentMovementKind;
  bool FacesForce() const override { return false; }
  EnvironmentForceKind ComputeForce(float dt, Vec2* force, float* angle) override;

 private:
  void ReadParams() override;

  float spin_ = 0.0f;
};

// The base of the behaviours: a strength (the numeric value of the text, 1 without one) and the
// flag that turns the kind's push into a pull or the other way round. Their range is twice the
// critter's radius; a critter without radius does nothing.
class HOMEnvironmentBehavior : public HOMEnvironmentMovement {
 public:
  enum class Mode { kAway, kToward };

  HOMEnvironmentBehavior(HOMEnvironmentCritter& critter, Mode mode) : critter_(critter), mode_(mode) {}
  void Setup(const std::string& params) override;

 protected:
  float Range() const { return 2.0f * critter_.GetRadius(); }
  // The critter's neighbours within its range, gathered afresh each call into a list kept
  // between frames; false without any (or without a radius).
  bool FindNeighbours();

  HOMEnvironmentCritter& critter_;
  Mode mode_;
  float strength_ = 1.0f;
  std::vector<HOMEnvironmentCritter*> neighbours_;
};

// "avoider" (away) and "attractor" (toward): steers the critter itself by its neighbours.
class HOMEnvironmentSteeringBehavior : public HOMEnvironmentBehavior {
 public:
  using HOMEnvironmentBehavior::HOMEnvironmentBehavior;
  EnvironmentForceKind ComputeForce(float dt, Vec2* force, float* angle) override;
};

// "pusher" (away) and "puller" (toward): moves the neighbours, not the critter.
class HOMEnvironmentImpulseBehavior : public HOMEnvironmentBehavior {
 public:
  using HOMEnvironmentBehavior::HOMEnvironmentBehavior;
  EnvironmentForceKind ComputeForce(float dt, Vec2* force, float* angle) override;
};

// "avoid_mouse" (away) and "attract_mouse" (toward): the mouse pointer within range.
class HOMEnvironmentMouseBehavior : public HOMEnvironmentBehavior {
 public:
  using HOMEnvironmentBehavior::HOMEnvironmentBehavior;
  EnvironmentForceKind ComputeForce(float dt, Vec2* force, float* angle) override;
};

// The four families of kinds by name, compared without case. An unknown spawner name makes the
// "default" one; unknown names of the others make nothing. It holds only makers, built once.
class HOMEnvironmentFactory {
 public:
  static HOMEnvironmentFactory& Instance();

  std::unique_ptr<HOMEnvironmentForce> CreateForce(const std::string& kind, HOMEnvironment& environment) const;
  // Null for an empty critter name.
  std::unique_ptr<HOMEnvironmentSpawner> CreateSpawner(const std::string& kind, HOMEnvironment& environment,
                                                       const std::string& critterName) const;
  std::unique_ptr<HOMEnvironmentMovement> CreateMovement(const std::string& kind,
                                                         HOMEnvironmentCritter& critter) const;
  std::unique_ptr<HOMEnvironmentMovement> CreateBehavior(const std::string& kind,
                                                         HOMEnvironmentCritter& critter) const;

 private:
  using ForceMaker = std::function<std::unique_ptr<HOMEnvironmentForce>(HOMEnvironment&)>;
  using SpawnerMaker =
      std::function<std::unique_ptr<HOMEnvironmentSpawner>(HOMEnvironment&, const std::string& critterName)>;
  using CritterRuleMaker = std::function<std::unique_ptr<HOMEnvironmentMovement>(HOMEnvironmentCritter&)>;

  HOMEnvironmentFactory();

  num::NamedSet<ForceMaker> forces_;
  num::NamedSet<SpawnerMaker> spawners_;
  num::NamedSet<CritterRuleMaker> movements_;
  num::NamedSet<CritterRuleMaker> behaviors_;
};

}  // namespace hom
