/*
 * Loads a particle system from a Lua file, saves it again and hands out its groups by index. Load
 * runs the file in a short-lived Lua state, and ReadTable turns the table left there into groups,
 * each given a pointer back to this system. WriteTable sends the groups to a writer in the same
 * order, so their indices survive a save.
 */
#include "vfx/part2d/part2d.h"

#include "core/log.h"
#include "script/scripthelper.h"
#include "script/write_lua.h"
#include "vfx/part2d/part2d_group.h"

namespace part2d {
namespace {

// The line a failed load is logged at; log readers match the source and line.
constexpr int kLoadErrorLine = 120;

struct StateCloser {
  void operator()(script::LuaState* state) const { script::DestroyState(state); }
};
using StateHandle = std::unique_ptr<script::LuaState, StateCloser>;

}  // namespace

Part2DSystem::Part2DSystem() = default;

// Defined here because the header only forward-declares Part2DGroup, and deleting the groups needs
// the full type.
Part2DSystem::~Part2DSystem() = default;

bool Part2DSystem::Load(const std::string& path) {
  const StateHandle state(script::CreateState(false));
  if (!state || !script::DoFile(state.get(), path)) {
    Log& log = Log::Instance().SetContext(MSG_ERROR, RVL_LOG_SOURCE, kLoadErrorLine);
    log << "\t Error loading Particle system object " << path;
    log.EndEntry();
    return false;
  }
  name_ = path;
  ReadTable(state.get());
  return true;
}

bool Part2DSystem::ReadTable(luaplus::LuaState* state) {
  const script::LuaObject root = script::GetGlobal(state, "Part2D");
  if (root.IsTable()) {
    const int count = root.GetCount();
    for (int i = 1; i <= count; ++i) {
      const script::LuaObject entry = root.RawGetAt(i);
      // A skipped entry takes no index: in a list of group, number, group, the second group gets
      // index 1.
      if (!entry.IsTable()) continue;
      auto group = std::make_unique<Part2DGroup>(this);
      group->Read(entry);
      groups_.push_back(std::move(group));
    }
  }
  return !groups_.empty();
}

void Part2DSystem::WriteTable(WriteLua& writer) const {
  writer.BeginTable("Part2D");
  for (const auto& group : groups_) group->Write(writer);
  writer.EndTable(false);
}

bool Part2DSystem::SaveToFile(const std::string& path) {
  name_ = path;
  WriteLua writer;
  if (!writer.Open(path)) return false;
  WriteTable(writer);
  return writer.Close();
}

Part2DGroup* Part2DSystem::GetGroup(int index) const {
  if (index < 0 || index >= GetGroupCount()) return nullptr;
  return groups_[static_cast<size_t>(index)].get();
}

void Part2DSystem::SetColor(const Vec4& colour) {
  // Stored first, since RebuildColourTable is passed no colour and the groups' ramps depend on the
  // system's tint.
  colour_ = colour;
  for (const auto& group : groups_) group->RebuildColourTable();
}

}  // namespace part2d
