#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"

class WriteLua;
namespace luaplus {
class LuaState;
}

namespace part2d {

class Part2DGroup;

// One particle effect: a named, ordered list of emitter groups with a position (the origin of
// the forces) and a tint multiplied into every group's colour ramp. Group i is index i of the
// groups' "TriggerIndex" and of the die behaviours' "Group". Systems are read from ".p2d" Lua
// files whose global table "Part2D" lists the groups. Main thread only.
class Part2DSystem {
 public:
  Part2DSystem();
  ~Part2DSystem();
  Part2DSystem(const Part2DSystem&) = delete;
  Part2DSystem& operator=(const Part2DSystem&) = delete;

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

  // Null when the index is out of range.
  Part2DGroup* GetGroup(int index) const;
  int GetGroupCount() const { return static_cast<int>(groups_.size()); }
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
