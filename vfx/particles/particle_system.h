#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "vfx/particles/particle.h"

class WriteLua;
namespace luaplus {
class LuaState;
}

namespace part2d {

class Part2DGroup;

// One particle effect: a named, ordered list of emitter groups with a position (the origin of
// the forces) and a tint multiplied into every group's colour ramp. Group i is index i of the
// groups' "TriggerIndex" and of the die behaviours' "Group". Systems are read from ".p2d" Lua
// files whose global table "Part2D" lists the groups; most users take pooled copies from the
// Part2DCache. The owner updates it, makes it emit and draws it each frame. Main thread only.
class Part2DSystem {
 public:
  // Which "MaxC" GetParticleLimit answers.
  enum class Limit { kSmallest, kLargest };

  Part2DSystem();
  ~Part2DSystem();
  Part2DSystem(const Part2DSystem&) = delete;
  Part2DSystem& operator=(const Part2DSystem&) = delete;

  // A copy of the source's groups under its name, with the default position and a white tint.
  static std::unique_ptr<Part2DSystem> Clone(const Part2DSystem& source);
  // Replaces the target's groups with copies of the source's and gives it the source's name; the
  // target keeps its position and tint, and the copied ramps are baked with that tint.
  static Part2DSystem& Clone(const Part2DSystem& source, Part2DSystem& target);

  // --- Files ---------------------------------------------------------------------------------

  // Runs the file in a Lua state of its own and appends its groups; the name becomes the path.
  // True also when the file defines no group. A file that does not run is logged and leaves the
  // system unchanged.
  bool Load(const std::string& path);
  // Appends a group for every table entry of the global "Part2D"; true when the system then has
  // a group.
  bool ReadTable(luaplus::LuaState* state);
  // The top-level table "Part2D" with every group.
  void WriteTable(WriteLua& writer) const;
  // Writes the system to a file (the particle editor's save); the name becomes the path. False
  // when the file could not be written.
  bool SaveToFile(const std::string& path);

  // --- Groups (the particle editor adds and removes them) ------------------------------------

  // Appends a group with a pool of 100; from the sixth group on each addition logs an ERROR.
  Part2DGroup* AddGroup();
  // Deletes the group; the groups after it move down one index. Nothing when it is not ours.
  void RemoveGroup(const Part2DGroup* group);
  // Null when the index is out of range.
  Part2DGroup* GetGroup(int index) const;
  int GetGroupCount() const { return static_cast<int>(groups_.size()); }

  // --- Running -------------------------------------------------------------------------------

  // Every particle dies; emission times are kept.
  void Reset();
  // Every group's spawn callback; null turns them off. Clear it before the owner goes away.
  void SetSpawnCallback(Part2DSpawnCallback callback, void* userData);
  // Forces, life and motion of every group in order; false without groups.
  bool Update(float dt);
  // Every group's particles at (position − origin) × scale; always true.
  bool Render(Vec2 origin, float scale);
  // Rate emission of every group that is not "IsSecondary" inside the rectangle at corner of the
  // size (Part2DGroup::Emit); true when any of them had a birth fall due.
  bool Emit(float dt, Vec2 corner, Vec2 size, bool catchUp);
  // One particle at the position in every group that is not "IsSecondary" (none in a full one);
  // true when any was born.
  bool Burst(Vec2 position);
  // Burst, count times, stopping at the first round that bears nothing: once every pool is full
  // the rest of a huge count would only search full pools.
  void BurstN(int count, Vec2 position);
  // One particle in every group that is not "IsSecondary", each at its own random point of the
  // segment a–b.
  void BurstAlongLine(Vec2 a, Vec2 b);
  // Every group, secondary or not, tries "MaxC" births at random points between the corners.
  void Fill(Vec2 corner1, Vec2 corner2);
  // The largest "MaxC" (0 without groups), or the smallest that is above 0 (0 when none is).
  int GetParticleLimit(Limit which) const;
  bool HasLiveParticles() const;

  // --- Placement and look --------------------------------------------------------------------

  const std::string& GetName() const { return name_; }
  Vec2 GetPosition() const { return position_; }
  void SetPosition(Vec2 position) { position_ = position; }
  const Vec4& GetColor() const { return colour_; }
  // The tint; every group rebakes its ramp.
  void SetColor(const Vec4& colour);

 private:
  std::string name_;
  std::vector<std::unique_ptr<Part2DGroup>> groups_;
  Vec2 position_;
  Vec4 colour_{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace part2d
