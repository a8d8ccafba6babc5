/*
 * Turns the death of one particle into the birth of another, by chance, in a group of the same
 * system. OnParticleDeath makes the draw and finds the target, then the virtual Spawn decides how
 * the new particle starts. Reading and cloning both build the behaviour through MakePartDie.
 */
#include "vfx/particles/particle_die.h"

#include <string>

#include "core/random.h"
#include "core/string_utils.h"
#include "core/vec.h"
#include "script/scripthelper.h"
#include "vfx/particles/particle.h"
#include "vfx/particles/particle_group.h"
#include "vfx/particles/particle_system.h"

namespace part2d {
namespace {

std::unique_ptr<PartDie> MakePartDie(const std::string& typeName, Part2DSystem* system,
                                     int group, int percent) {
  // These names must equal what GetTypeName returns, because ClonePartDie comes through here too:
  // a type without a branch would be lost in every clone.
  const std::string type = ToLower(typeName);
  if (type == "part_rebirth") return std::make_unique<PartDie>(system, group, percent);
  if (type == "part_direction") return std::make_unique<PartDieDirection>(system, group, percent);
  return nullptr;
}

// Probability × 100 truncated. A hair is added first: a written percentage such as 0.29 reads
// back as 28.999998 and would otherwise lose a percent at every save.
int ToPercent(float probability) {
  return math::TruncateToInt(static_cast<float>(static_cast<double>(probability) * 100.0 + 1e-4));
}

}  // namespace

void PartDie::OnParticleDeath(const Part2DParticle& dead) {
  // At 30 percent the draws 0 to 29 spawn and 30 to 99 do not; at 0 nothing passes.
  if (percent_ < 100 && percent_ <= CRand() % 100) return;
  Part2DGroup* target = system_ != nullptr ? system_->GetGroup(group_) : nullptr;
  if (target != nullptr) Spawn(*target, dead);
}

void PartDie::Spawn(Part2DGroup& target, const Part2DParticle& dead) const {
  target.SpawnParticle(dead.position);
}

void PartDieDirection::Spawn(Part2DGroup& target, const Part2DParticle& dead) const {
  const Vec2 u = target.RandomSpeed();
  const Vec2 d = dead.direction;
  const Vec2 across(d.y, -d.x);
  const float s = dead.speed;
  // With d (0, 1), s 2 and u (0.5, -1), across is (1, 0) and the velocity (1, 2). A negative speed
  // flips both terms, so the result still follows the real motion.
  target.SpawnParticleWithVelocity(dead.position, across * (u.x * s) + d * (-u.y * s));
}

std::unique_ptr<PartDie> ReadPartDie(const luaplus::LuaObject& table, Part2DSystem* system) {
  if (!table.IsTable()) return nullptr;
  return MakePartDie(script::GetString(table, "Type", "part_rebirth"), system,
                     script::GetInt(table, "Group", 0),
                     ToPercent(script::GetFloat(table, "Probability", 1.0f)));
}

std::unique_ptr<PartDie> ClonePartDie(const PartDie* behaviour, Part2DSystem* system) {
  if (behaviour == nullptr) return nullptr;
  return MakePartDie(behaviour->GetTypeName(), system, behaviour->GetGroup(),
                     behaviour->GetPercent());
}

}  // namespace part2d
