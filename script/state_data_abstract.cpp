/*
 * Walks the table entries of a Lua global and keeps the list of live data tables. ForEachEntry
 * wraps its callback for ForEachIndexedEntry, which runs the file, looks up the global and leaves
 * the loop to ForEachTableAt. The holder's state stays open after the walk.
 */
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
  return ForEachIndexedEntry(holder, file, tableName,
                             [&read](int, const LuaObject& entry) { read(entry); });
}

bool ForEachIndexedEntry(StateHolder& holder, const std::string& file, const std::string& tableName,
                         const std::function<void(int position, const LuaObject& entry)>& read) {
  if (!holder.Load(file)) {
    return false;
  }
  // The walk reads from the holder's open state, so read must not load or close that holder.
  const LuaObject table = GetGlobal(holder.GetState(), tableName.c_str());
  if (!table.IsTable()) {
    return false;
  }
  ForEachTableAt(table, read);
  return true;
}

void ForEachTableAt(const LuaObject& table,
                    const std::function<void(int position, const LuaObject& entry)>& read) {
  if (!table.IsTable()) {
    return;
  }
  // For { {}, 'x', {} } the count is 3 and read gets positions 1 and 3.
  const int count = table.GetCount();
  for (int i = 1; i <= count; ++i) {
    const LuaObject entry = table.RawGetAt(i);
    if (entry.IsTable()) {
      read(i, entry);
    }
  }
}

}  // namespace script
