#pragma once

#include <string>

#include "core/named_set.h"
#include "script/state_holder.h"

namespace script {

// The named tuning values of "infos/constants.lua", loaded once on first use.
class ScriptConstants : public StateHolder {
 public:
  struct ValueSet {
    std::string ValueStr;
    float Data = 0.0f;
  };

  static ScriptConstants& Instance();

  // Reads the "Constants" table; the constants held before are dropped.
  void LoadData() override;
  float GetFloat(const std::string& name, float defaultValue) const;
  std::string GetString(const std::string& name, const std::string& defaultValue) const;

 private:
  ScriptConstants();

  num::NamedSet<ValueSet> constants_;
};

float GetConstantFloat(const std::string& name, float defaultValue);
// The text lives in a buffer of 1024 bytes that the next call overwrites; a longer text is cut.
const char* GetConstantString(const std::string& name, const std::string& defaultValue);

}  // namespace script
