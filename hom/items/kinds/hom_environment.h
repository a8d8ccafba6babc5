#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/math_angle.h"
#include "core/named_set.h"
#include "core/vec.h"
#include "hom/items/hom_item.h"
#include "hom/items/kinds/hom_environment_engine.h"

namespace hom {

class HOMItemFactory;

// The base of every creature kind of an environment (a bird, a fish, a leaf). The simulation
// makes it through the creature factory, owns it and steps it every frame; the environment item
// that draws it is told through AddCritter. On deletion it leaves the item that draws it and
// deletes its movement and behaviours. Main thread only.
class HOMEnvironmentCritter {
 public:
  // The data may be null.
  HOMEnvironmentCritter(HOMEnvironmentSimulation& simulation, const EnvironmentCritterInfo* data);
  virtual ~HOMEnvironmentCritter();
  HOMEnvironmentCritter(const HOMEnvironmentCritter&) = delete;
  HOMEnvironmentCritter& operator=(const HOMEnvironmentCritter&) = delete;

  // Places the creature, clears its forces and builds its movement and behaviours from the
  // data's "keyword[params]" texts through the installed engine (a keyword it does not know
  // builds nothing).
  virtual void Setup(const EnvironmentCritterInfo* data, const Vec2& position);
  // The item that draws it forgets it.
  virtual void Remove();
  // One integration step under the environment's summed force, gravity and friction.
  virtual void Step(float dt, const Vec2& environmentForce, float gravity, float friction);
  virtual void UpdateVisual(float dt) = 0;
  virtual void Render(const Vec2& offset, float zoom) = 0;
  // Within two radii of the screen on both axes.
  virtual bool IsNearScreen() const;

  // An impulse for the next step, added to its pending sum by the kind's rule.
  void AddForce(const Vec2& vector, EnvironmentForceKind kind) { forces_.Add(vector, kind); }
  // Whether the two meet (see the source); with none, whether it meets the rest of the world.
  bool CanCollideWith(const HOMEnvironmentCritter* other) const;

  HOMEnvironmentSimulation& GetSimulation() const { return simulation_; }
  // The environment item that draws it; null when none does (or it has gone).
  HOMItemEnvironment* GetItem() const { return item_; }
  void SetItem(HOMItemEnvironment* item);
  const EnvironmentCritterInfo* GetData() const { return data_; }
  HOMEnvironmentMovement* GetMovement() const { return movement_.get(); }
  size_t GetBehaviorCount() const { return behaviors_.size(); }
  const HOMEnvironmentForceSum& GetForces() const { return forces_; }
  const Vec2& GetPosition() const { return position_; }
  void SetPosition(const Vec2& position) { position_ = position; }
  const Vec2& GetVelocity() const { return velocity_; }
  void SetVelocity(const Vec2& velocity) { velocity_ = velocity; }
  const math::AngleTracker& GetHeading() const { return heading_; }
  float GetRadius() const { return radius_; }
  uint32_t GetColor() const { return color_; }
  // The drawing item's colour, set before each draw.
  void SetColor(uint32_t argb) { color_ = argb; }
  bool IsDead() const { return dead_; }
  void SetDead(bool dead) { dead_ = dead; }

 protected:
  void SetRadius(float radius) { radius_ = radius; }
  // Within two of the radius of the screen on both axes.
  bool IsNearScreenWithin(float radius) const;

 private:
  // What the movement and behaviours decided for one step.
  struct StepRules {
    bool ignoresEnvironment = false;
    bool ignoresGravity = false;
    bool ignoresFriction = false;
    bool facesForce = true;
    bool snaps = false;
    float angle = 0.0f;
  };

  // Adds the movement's and behaviours' forces to the sum, in that order, and gathers their rules.
  StepRules ComputeRules(float dt, HOMEnvironmentForceSum& forces);
  void ApplySpeedLimit();
  void Turn(float dt, const StepRules& rules, const Vec2& force);

  HOMEnvironmentSimulation& simulation_;
  num::WeakRef<HOMItemEnvironment> item_;
  const EnvironmentCritterInfo* data_;
  std::unique_ptr<HOMEnvironmentMovement> movement_;
  std::vector<std::unique_ptr<HOMEnvironmentMovement>> behaviors_;
  // The impulses other creatures gave it since its last step.
  HOMEnvironmentForceSum forces_;
  Vec2 position_;
  Vec2 velocity_;
  math::AngleTracker heading_;
  float radius_ = 0.0f;
  uint32_t color_ = 0xFFFFFFFF;
  bool dead_ = false;
  bool firstStep_ = true;
};

// The creature kinds by name, compared without case; the environment engine registers its kinds
// ("default", "sprite", "sprite_tail", "sprite_horz") at start-up and the system options'
// shutdown drops them. Main thread only.
class HOMEnvironmentCritterFactory {
 public:
  using Creator = std::function<std::unique_ptr<HOMEnvironmentCritter>(HOMEnvironmentSimulation& simulation,
                                                                       const EnvironmentCritterInfo* data)>;

  static constexpr const char* kDefaultKind = "default";

  // Built on first use, destroyed at exit.
  static HOMEnvironmentCritterFactory& Instance();

  // The first creator of a name stays; nothing for an empty name or creator.
  void Register(const std::string& kind, Creator creator);
  void Reset() { creators_.Clear(); }
  // A new creature of the kind, else of the "default" kind; null when neither is registered.
  std::unique_ptr<HOMEnvironmentCritter> Create(const std::string& kind, HOMEnvironmentSimulation& simulation,
                                                const EnvironmentCritterInfo* data) const;

 private:
  num::NamedSet<Creator> creators_;
};

// Item kind "environment": a layer of a room's ambient creatures. It takes part in the room's
// simulation of its environment record, making and owning it when it is the first layer of the
// room for that record, and draws the creatures the simulation hands it, in the order they came,
// in the item's colour. Only the owner advances the simulation; its removal or destruction
// deletes the simulation and every creature, also those other layers draw. Never hit. Main
// thread only.
class HOMItemEnvironment : public HOMItem {
 public:
  explicit HOMItemEnvironment(HOMRoom* room) : HOMItem(room) {}
  ~HOMItemEnvironment() override;

  // The base Init, then SetEnvironment with the params text, else the image, else the name.
  void Init(const std::string& name, const std::string& image, int x, int y, int width, int height, int layer,
            const std::string& params) override;
  // The base update; a removed item detaches, the owner advances its simulation.
  void Update(float dt) override;
  void Draw(const Vec2& position, const Vec2& offset, float zoom) override;
  bool HitTest(const Vec2& /*point*/) override { return false; }
  std::string GetTypeName() const override { return "environment"; }

  // Takes part in the environment a layer record of the key names, else the environment the key
  // names, and accepts the layer's creatures. Without an engine or a record it takes part in
  // none (logged).
  void SetEnvironment(const std::string& key);
  // Leaves the simulation, which deletes this layer's creatures; the owner shuts the simulation
  // down and deletes it.
  void Detach();

  // The simulation it takes part in; null without one, or once its owner has deleted it.
  HOMEnvironmentSimulation* GetSimulation() const { return simulation_; }
  bool OwnsSimulation() const { return ownedSimulation_ != nullptr; }
  // Draws the creature from now on, and is the item it belongs to.
  void AddCritter(HOMEnvironmentCritter& critter);
  // Stops drawing the creature (its first occurrence).
  void RemoveCritter(HOMEnvironmentCritter& critter);
  const std::vector<HOMEnvironmentCritter*>& GetCritters() const { return critters_; }
  // Whether this layer draws creatures of the name: an empty name, or one the layer lists.
  bool Accepts(const std::string& critterName) const;

 private:
  std::unique_ptr<HOMEnvironmentSimulation> ownedSimulation_;
  num::WeakRef<HOMEnvironmentSimulation> simulation_;
  // Owned by the simulation; a creature leaves the list as it is deleted.
  std::vector<HOMEnvironmentCritter*> critters_;
  // Case-insensitive hashes of the layer's creature names.
  std::vector<uint32_t> accepted_;
};

// Registers the "environment" kind with the factory.
void RegisterEnvironmentItemKind(HOMItemFactory& factory);

}  // namespace hom
