#pragma once

#include <memory>

namespace luaplus {
class LuaObject;
}

namespace part2d {

class Part2DGroup;
class Part2DSystem;
struct Part2DParticle;

// A group's die behaviour ("part_rebirth"): told of every death in the group, it spawns a
// particle where the dead one was, into the group "Group" of the same system (possibly the dying
// particle's own group), with a chance per death in percent. The system is not owned.
class PartDie {
 public:
  PartDie(Part2DSystem* system, int group, int percent)
      : system_(system), group_(group), percent_(percent) {}
  virtual ~PartDie() = default;
  PartDie(const PartDie&) = delete;
  PartDie& operator=(const PartDie&) = delete;

  // Below 100 % the chance draws rand() % 100 (the process's CRand); at 100 % or more nothing is
  // drawn. A target group out of range spawns nothing.
  void OnParticleDeath(const Part2DParticle& dead);
  virtual const char* GetTypeName() const { return "part_rebirth"; }

  Part2DSystem* GetSystem() const { return system_; }
  int GetGroup() const { return group_; }
  int GetPercent() const { return percent_; }

 protected:
  // Spawns the new particle into the target.
  virtual void Spawn(Part2DGroup& target, const Part2DParticle& dead) const;

 private:
  Part2DSystem* system_;
  int group_;
  int percent_;
};

// "part_direction": the new particle's velocity is the target's random speed read in the dead
// particle's frame (x across its motion, y against it), scaled by its speed.
class PartDieDirection : public PartDie {
 public:
  using PartDie::PartDie;
  const char* GetTypeName() const override { return "part_direction"; }

 protected:
  void Spawn(Part2DGroup& target, const Part2DParticle& dead) const override;
};

// A behaviour from a "PartDie" table ("Type", "Group", "Probability"); null when the value is not
// a table or the type is unknown.
std::unique_ptr<PartDie> ReadPartDie(const luaplus::LuaObject& table, Part2DSystem* system);
// A behaviour of the same type, group and percent bound to the system; null for null.
std::unique_ptr<PartDie> ClonePartDie(const PartDie* behaviour, Part2DSystem* system);

}  // namespace part2d
