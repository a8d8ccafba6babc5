/*
 * Owns an ordered list of groups and passes loading, saving, births, updates and drawing on to
 * them. Load runs a script file in a Lua state of its own and ReadTable builds one group per table
 * entry; WriteTable puts them out in the same order. That order matters, because a group names its
 * trigger group by index and reaches it through GetGroup. Emit and the bursts go to primary groups
 * alone, while Fill, Update and Render cover secondary ones too.
 */
#include "vfx/particles/particle_system.h"

#include <algorithm>

#include "core/log.h"
#include "core/random.h"
#include "script/scripthelper.h"
#include "script/write_lua.h"
#include "vfx/particles/particle_group.h"

namespace part2d {
namespace {

// The lines these entries are logged at; log readers match the source and line.
constexpr int kLoadErrorLine = 120;
constexpr int kBigSystemLine = 141;
// More groups than this make a system suspiciously big.
constexpr int kGroupWarningCount = 5;
// The pool of a group the editor adds.
constexpr int kNewGroupCapacity = 100;

struct StateCloser {
  void operator()(script::LuaState* state) const { script::DestroyState(state); }
};
using StateHandle = std::unique_ptr<script::LuaState, StateCloser>;

void LogAtLine(int level, int line, const std::string& text) {
  Log& log = Log::Instance().SetContext(level, RVL_LOG_SOURCE, line);
  log << text;
  log.EndEntry();
}

// Secondary groups are left to births from elsewhere, such as the trigger of a dying particle or
// Fill.
bool IsPrimary(const Part2DGroup& group) { return !group.Settings().isSecondary; }

}  // namespace

Part2DSystem::Part2DSystem() = default;

Part2DSystem::~Part2DSystem() = default;

std::unique_ptr<Part2DSystem> Part2DSystem::Clone(const Part2DSystem& source) {
  auto target = std::make_unique<Part2DSystem>();
  Clone(source, *target);
  return target;
}

Part2DSystem& Part2DSystem::Clone(const Part2DSystem& source, Part2DSystem& target) {
  // Without this test, clearing the target would delete the groups about to be copied.
  if (&source == &target) return target;
  target.groups_.clear();
  target.name_ = source.name_;
  // Copying in order keeps each triggerIndex pointing at the matching group. The target's own
  // colour stays and is baked into the copies.
  for (const auto& group : source.groups_) {
    // Made before it is appended, so that its display name counts the groups before it.
    auto copy = std::make_unique<Part2DGroup>(&target);
    group->CopyTo(*copy);
    target.groups_.push_back(std::move(copy));
  }
  return target;
}

// --- Files -----------------------------------------------------------------------------------

bool Part2DSystem::Load(const std::string& path) {
  const StateHandle state(script::CreateState(false));
  if (!state || !script::DoFile(state.get(), path)) {
    LogAtLine(MSG_ERROR, kLoadErrorLine, "\t Error loading Particle system object " + path);
    return false;
  }
  name_ = path;
  // The result is ignored, so a script that runs but defines no groups still counts as loaded.
  ReadTable(state.get());
  return true;
}

bool Part2DSystem::ReadTable(luaplus::LuaState* state) {
  const script::LuaObject root = script::GetGlobal(state, "Part2D");
  if (root.IsTable()) {
    const int count = root.GetCount();
    for (int i = 1; i <= count; ++i) {
      const script::LuaObject entry = root.RawGetAt(i);
      // Skipped entries take no index: if the second of three is not a table, the third becomes
      // group 1 in an empty system.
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

// --- Groups ----------------------------------------------------------------------------------

Part2DGroup* Part2DSystem::AddGroup() {
  groups_.push_back(std::make_unique<Part2DGroup>(this));
  if (GetGroupCount() > kGroupWarningCount) {
    LogAtLine(MSG_ERROR, kBigSystemLine,
              "You're creating a VERY VERY big particle system. Are you sure you know what "
              "you're doing?");
  }
  Part2DGroup* group = groups_.back().get();
  // A new group has capacity 0 and could hold no particle without this.
  group->SetCapacity(kNewGroupCapacity);
  return group;
}

void Part2DSystem::RemoveGroup(const Part2DGroup* group) {
  const auto found = std::find_if(groups_.begin(), groups_.end(),
                                  [group](const auto& entry) { return entry.get() == group; });
  // Groups behind the erased one move down an index, which is the number triggerIndex refers to.
  if (found != groups_.end()) groups_.erase(found);
}

Part2DGroup* Part2DSystem::GetGroup(int index) const {
  if (index < 0 || index >= GetGroupCount()) return nullptr;
  return groups_[static_cast<size_t>(index)].get();
}

// --- Running ---------------------------------------------------------------------------------

void Part2DSystem::Reset() {
  for (const auto& group : groups_) group->Reset();
}

void Part2DSystem::SetSpawnCallback(Part2DSpawnCallback callback, void* userData) {
  // Reaches the groups present now; one added later starts without a callback.
  for (const auto& group : groups_) group->SetSpawnCallback(callback, userData);
}

bool Part2DSystem::Update(float dt) {
  if (groups_.empty()) return false;
  // A death that triggers a later group gives a particle that is already stepped in this call; in
  // an earlier group it waits for the next.
  for (const auto& group : groups_) group->Update(dt);
  return true;
}

bool Part2DSystem::Render(Vec2 origin, float scale) {
  for (const auto& group : groups_) group->Render(origin, scale);
  return true;
}

bool Part2DSystem::Emit(float dt, Vec2 corner, Vec2 size, bool catchUp) {
  bool due = false;
  for (const auto& group : groups_) {
    // The group's Emit must run even when due is already true, or later groups would miss their
    // time.
    if (IsPrimary(*group) && group->Emit(dt, corner, size, catchUp)) due = true;
  }
  return due;
}

bool Part2DSystem::Burst(Vec2 position) {
  bool born = false;
  for (const auto& group : groups_) {
    if (IsPrimary(*group) && group->SpawnParticle(position)) born = true;
  }
  return born;
}

void Part2DSystem::BurstN(int count, Vec2 position) {
  // Ends at the first burst without a birth: with 10 and 100 free slots and a count of 500, the
  // 101st burst finds both pools full and stops the loop.
  for (int i = 0; i < count && Burst(position); ++i) {
  }
}

void Part2DSystem::BurstAlongLine(Vec2 a, Vec2 b) {
  for (const auto& group : groups_) {
    if (!IsPrimary(*group)) continue;
    const float t = Random::Instance().RangeFloat(0.0f, 1.0f);
    group->SpawnParticle(a + (b - a) * t);
  }
}

void Part2DSystem::Fill(Vec2 corner1, Vec2 corner2) {
  for (const auto& group : groups_) {
    // Tries once per slot, so with 100 slots and 30 live particles the first 70 tries fill the
    // pool and the rest do nothing.
    for (int i = group->GetCapacity(); i > 0; --i) {
      group->SpawnParticle(Random::Instance().RangeVec2(corner1, corner2));
    }
  }
}

int Part2DSystem::GetParticleLimit(Limit which) const {
  if (which == Limit::kLargest) {
    const auto largest = std::max_element(
        groups_.begin(), groups_.end(),
        [](const auto& a, const auto& b) { return a->GetCapacity() < b->GetCapacity(); });
    return largest != groups_.end() ? (*largest)->GetCapacity() : 0;
  }
  // Here 0 means none found yet, so groups without a pool are passed over: capacities 0, 50 and 20
  // give 20.
  int smallest = 0;
  for (const auto& group : groups_) {
    const int capacity = group->GetCapacity();
    if (capacity > 0 && (smallest == 0 || capacity < smallest)) smallest = capacity;
  }
  return smallest;
}

bool Part2DSystem::HasLiveParticles() const {
  return std::any_of(groups_.begin(), groups_.end(),
                     [](const auto& group) { return group->GetLiveCount() > 0; });
}

// --- Placement and look ----------------------------------------------------------------------

void Part2DSystem::SetColor(const Vec4& colour) {
  // Stored first, because each rebuild asks the system for its colour. Live particles change too,
  // as Render looks their colour up in the table.
  colour_ = colour;
  for (const auto& group : groups_) group->RebuildColourTable();
}

}  // namespace part2d
