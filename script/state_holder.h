#pragma once

#include <string>

#include "script/bounded_run.h"
#include "script/scripthelper.h"

namespace script {

// Holds one Lua state for the duration of one load: load a file, find its tables, read, close.
class StateHolder {
 public:
  StateHolder() = default;
  virtual ~StateHolder();
  StateHolder(const StateHolder&) = delete;
  StateHolder& operator=(const StateHolder&) = delete;

  // Who can change the file: the game's own data, or the player's machine (the settings file),
  // whose files run within bounds (bounded_run.h).
  enum class Source { kGameData, kPlayerEditable };

  // Runs the file in a new state without the standard libraries; false (and no state) on failure.
  bool Load(const std::string& name, Source source = Source::kGameData);
  // Runs the text in a new state in the same way, as the file of the given name would run.
  bool LoadText(const std::string& text, const std::string& name);
  void Close();
  // A hook for subclasses that read their whole file themselves.
  virtual void LoadData() {}

  LuaObject FindObject(const std::string& name) const;
  std::string GetObjectString(const std::string& defaultValue, const std::string& tableName,
                              const char* key) const;
  int GetObjectInt(int defaultValue, const std::string& tableName, const char* key) const;
  bool GetObjectBool(bool defaultValue, const std::string& tableName, const char* key) const;

  LuaState* GetState() const { return state_; }

 private:
  LuaState* state_ = nullptr;
};

}  // namespace script
