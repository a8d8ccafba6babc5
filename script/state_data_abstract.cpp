#include "script/state_data_abstract.h"

#include <algorithm>

namespace script {

StateDataRegistry& StateDataRegistry::Instance() {
  static StateDataRegistry registry;
  return registry;
}

void StateDataRegistry::Remove(StateDataBase* table) {
  const auto it = std::find(tables_.begin(), tables_.end(), table);
  if (it != tables_.end()) {
    tables_.erase(it);
  }
}

bool ForEachEntry(StateHolder& holder, const std::string& file, const std::string& tableName,
                  const std::function<void(const LuaObject& entry)>& read) {
  return ForEachKeyedEntry(holder, file, tableName,
                           [&read](const LuaObject& entry, int) { read(entry); });
}

bool ForEachKeyedEntry(StateHolder& holder, const std::string& file, const std::string& tableName,
                       const std::function<void(const LuaObject& entry, int key)>& read) {
  if (!holder.Load(file)) {
    return false;
  }
  const LuaObject table = GetGlobal(holder.GetState(), tableName.c_str());
  if (!table.IsTable()) {
    return false;
  }
  const int count = table.GetCount();
  for (int i = 1; i <= count; ++i) {
    const LuaObject entry = table.RawGetAt(i);
    if (entry.IsTable()) {
      read(entry, i);
    }
  }
  return true;
}

}  // namespace script
