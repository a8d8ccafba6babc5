// The loading half of the combination sets: it reads through the script layer, which the core
// library that holds the dial model cannot reach.
#include "core/combination.h"

#include <vector>

#include "core/log.h"
#include "script/scripthelper.h"
#include "script/state_cache.h"

namespace num {

namespace {

// The numbers of the "Combination" array in order, truncated; anything else is skipped.
std::vector<int> ReadSequence(const script::LuaObject& entry) {
  std::vector<int> numbers;
  const script::LuaObject sequence = script::GetField(entry, "Combination");
  const int count = sequence.GetCount();
  for (int i = 1; i <= count; ++i) {
    const script::LuaObject value = sequence.RawGetAt(i);
    if (value.IsNumber()) numbers.push_back(value.GetInteger());
  }
  return numbers;
}

}  // namespace

bool CombinationSet::Load(const std::string& file) {
  script::StateCache& cache = script::StateCache::Instance();
  script::LuaState* state = cache.GetState(file);
  if (!state) {
    LOG_ERROR("Could not load combination set from file " << file << " !!");
    return false;
  }

  bool found = true;
  const script::LuaObject table = script::GetGlobal(state, "Combinations");
  if (!table.IsTable()) {
    LOG_WARNING("Could not find table header 'Combinations' from file " << file << " !!");
    found = false;
  } else {
    const int count = table.GetCount();
    for (int i = 1; i <= count; ++i) {
      const script::LuaObject entry = table.RawGetAt(i);
      if (!entry.IsTable()) continue;
      const std::string name = script::GetString(entry, "Name", "");
      const int positions = script::GetInt(entry, "Positions", 0);
      const int start = script::GetInt(entry, "StartIdx", -1);
      const std::vector<int> numbers = ReadSequence(entry);
      if (positions > 1 && !numbers.empty()) {
        Combination* combination = Add(positions, name);
        combination->SetValues(numbers);
        combination->Reset(start);
        LOG_COMMENT("Read combination index " << i << " with " << positions
                                              << " positions and " << numbers.size()
                                              << " elements");
      } else {
        LOG_WARNING("Could not read combination index " << i << " !!");
      }
    }
  }
  cache.Release(state);

  if (ordered_.empty()) {
    LOG_WARNING("No combinations loaded from file " << file << " !!");
    return false;
  }
  return found;
}

}  // namespace num
