/*
 * Turns a Lua table of recorded soft-body states into entries held in memory, then copies an entry
 * onto a built body. Load fills the process-wide set by way of the two readers below, and Apply
 * looks an entry up by name and writes to the body's points and permanent forces. The fixed lists
 * serve local bodies and the unfixed lists placed ones, so a body reads just the pair for its
 * frame.
 */
#include "vfx/effects/sfx_softbody_cache.h"

#include <utility>

#include "graphics/screen.h"
#include "script/scripthelper.h"
#include "script/state_cache.h"
#include "script/state_data_abstract.h"
#include "vfx/effects/sfx_softbody.h"
#include "vfx/effects/sfx_softbody_force.h"

namespace vfx {

namespace {

using PointRecords = std::vector<SFXSoftbodyCache::PointRecord>;
using ForceStates = std::vector<std::unique_ptr<num::ParamSet>>;

// The point records of an entry's array; a value that is not a record empties the array and
// ends it, records without both a column and a row are left out.
PointRecords ReadCachedPoints(const script::LuaObject& entry, const char* key) {
  PointRecords records;
  const script::LuaObject list = script::GetField(entry, key);
  if (!list.IsTable()) return records;
  const int count = list.GetCount();
  // Lua arrays count from 1, so the last index is count itself.
  for (int i = 1; i <= count; ++i) {
    const script::LuaObject item = list.RawGetAt(i);
    if (!item.IsTable()) {
      records.clear();
      break;
    }
    SFXSoftbodyCache::PointRecord record;
    // -1 marks a missing coordinate, since 0 is a valid column and row.
    record.column = script::GetInt(item, "x", -1);
    record.row = script::GetInt(item, "y", -1);
    record.lastPosition = script::GetVec2(item, "LastPos", Vec2());
    record.position = script::GetVec2(item, "Pos", Vec2());
    record.speed = script::GetVec2(item, "Speed", Vec2());
    if (record.column != -1 && record.row != -1) records.push_back(record);
  }
  return records;
}

// Keeps the order of the strings, because Apply pairs states with forces by index.
ForceStates ReadCachedForces(const script::LuaObject& entry, const char* key) {
  ForceStates states;
  for (const std::string& text : script::GetStringArray(entry, key)) {
    states.push_back(std::make_unique<num::ParamSet>(text));
  }
  return states;
}

}  // namespace

SFXSoftbodyCache& SFXSoftbodyCache::Instance() {
  static SFXSoftbodyCache cache;
  return cache;
}

void SFXSoftbodyCache::Load(const std::string& file) {
  // Emptied before the file is opened, so a failed load leaves no entries from the previous one.
  Clear();
  script::StateCache& scripts = script::StateCache::Instance();
  script::LuaState* state = scripts.GetState(file);
  if (!state) return;
  const script::LuaObject table = script::GetGlobal(state, "SoftbodyCache");
  // A missing table or field gives 0, which the size test below rejects.
  const int width = table.IsTable() ? script::GetInt(table, "Width", 0) : 0;
  const int height = table.IsTable() ? script::GetInt(table, "Height", 0) : 0;
  // States recorded at another screen size would put the points in the wrong places.
  if (width != 0 && height != 0 && static_cast<uint32_t>(width) == g_screen.width &&
      static_cast<uint32_t>(height) == g_screen.height) {
    script::ForEachTableAt(script::GetField(table, "Entries"), [this](int, const script::LuaObject& entry) {
      auto info = std::make_unique<SbdCacheInfo>();
      info->name = script::GetString(entry, "Name", "");
      if (info->name.empty()) return;
      info->fixedData = ReadCachedPoints(entry, "FixedData");
      info->unfixedData = ReadCachedPoints(entry, "UnfixedData");
      info->fixedForces = ReadCachedForces(entry, "FixedForces");
      info->unfixedForces = ReadCachedForces(entry, "UnfixedForces");
      // Forces alone don't keep an entry: Apply needs points before it gets to them.
      if (info->fixedData.empty() && info->unfixedData.empty()) return;
      // Copied first, as the key must outlive the info that is moved away in the same call.
      const std::string name = info->name;
      // A later entry of a name already present is refused and freed.
      entries_.Insert(name, std::move(info));
    });
  }
  scripts.Release(state);
}

bool SFXSoftbodyCache::Apply(SFXSoftbody& softbody, const std::string& name) const {
  const SbdCacheInfo* info = Find(name);
  if (!info) return false;
  const bool local = softbody.IsLocal();
  const PointRecords& records = local ? info->fixedData : info->unfixedData;
  if (records.empty()) return false;
  for (const PointRecord& record : records) {
    SFXSoftbody::POINT* point = softbody.GetPoint(record.column, record.row);
    // Records outside the body's grid are skipped, and pinned points stay where the clamping holds
    // them.
    if (!point || point->pinned) continue;
    // Carries over the recorded displacement, not the absolute place: recorded from x 40 to 43, a
    // point whose reference x is 100 lands at 103.
    point->position = point->referencePosition + record.position - record.lastPosition;
    point->velocity = record.speed;
  }
  const ForceStates& states = local ? info->fixedForces : info->unfixedForces;
  const auto& forces = softbody.GetForces();
  // With differing counts the forces keep their present state, yet the points are already set and
  // the result is still true.
  if (states.size() == forces.size()) {
    for (size_t i = 0; i < forces.size(); ++i) forces[i]->ReadState(*states[i]);
  }
  return true;
}

void LoadSoftbodyCacheUnit(const std::string& unit) {
  SFXSoftbodyCache::Instance().Load(unit == SFXSoftbodyCache::kDefaultUnit ? SFXSoftbodyCache::kDefaultFile : unit);
}

}  // namespace vfx
