#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/named_set.h"
#include "script/state_holder.h"

namespace script {

class StateDataBase;

// Runs the file in the holder and hands every table at positions 1..N of the named global (N
// counting every key, not only the array part) to read; other values are skipped. False when the
// file did not run (logged by the holder) or the global is not a table (silent).
bool ForEachEntry(StateHolder& holder, const std::string& file, const std::string& tableName,
                  const std::function<void(const LuaObject& entry)>& read);
// The same, handing each table its position 1..N as well, so that a reader can count the
// skipped values too.
bool ForEachIndexedEntry(StateHolder& holder, const std::string& file, const std::string& tableName,
                         const std::function<void(int position, const LuaObject& entry)>& read);
// Hands every table at positions 1..N of table (N counting every key) to read with its position;
// other values are skipped, and so is the whole of a value that is not a table (a missing
// sub-table, say).
void ForEachTableAt(const LuaObject& table,
                    const std::function<void(int position, const LuaObject& entry)>& read);

// The live data tables, in order of construction.
class StateDataRegistry {
 public:
  static StateDataRegistry& Instance();
  void Add(StateDataBase* table) { tables_.push_back(table); }
  // Removes the first occurrence.
  void Remove(StateDataBase* table);
  const std::vector<StateDataBase*>& Tables() const { return tables_; }

 private:
  std::vector<StateDataBase*> tables_;
};

// The untyped part of every data table: a holder that registers itself while it lives.
class StateDataBase : public StateHolder {
 public:
  StateDataBase() { StateDataRegistry::Instance().Add(this); }
  ~StateDataBase() override { StateDataRegistry::Instance().Remove(this); }
};

// A data table: each array entry of one global Lua table parsed into a record of type Info,
// kept by name in an owning, case-insensitive named set.
template <typename Info>
class StateDataAbstract : public StateDataBase {
 public:
  StateDataAbstract() = default;

  // Parses one entry into a record and stores it; tables using Load override it.
  virtual void ParseEntry(const LuaObject& entry) { (void)entry; }

  Info* Find(const std::string& name) const { return records_.Find(name); }
  bool HasEntry(const std::string& name) const { return records_.HasEntry(name); }
  const num::NamedSet<Info>& Records() const { return records_; }

  // Runs the file and hands every table at positions 1..N of the global (N counting every
  // key) to ParseEntry; true when the number of records grew.
  bool Load(const std::string& file, const std::string& tableName, bool clear) {
    if (clear) {
      records_.Clear();
    }
    const size_t before = records_.Count();
    if (!ForEachEntry(*this, file, tableName,
                      [this](const LuaObject& entry) { ParseEntry(entry); })) {
      return false;
    }
    return records_.Count() > before;
  }

 protected:
  // Stores a record under its key; an empty or duplicate key (the first record stays) deletes
  // this one.
  bool AddRecord(const std::string& key, std::unique_ptr<Info> record) {
    return !key.empty() && records_.Insert(key, std::move(record));
  }

  num::NamedSet<Info> records_;
};

}  // namespace script
