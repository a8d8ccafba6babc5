#include "script/script_constants.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace script {
namespace {

constexpr const char* kConstantsFile = "infos/constants.lua";
constexpr float kDataEpsilon = 0.00001f;

}  // namespace

ScriptConstants& ScriptConstants::Instance() {
  static ScriptConstants constants;
  return constants;
}

ScriptConstants::ScriptConstants() {
  LoadData();
  Close();
}

void ScriptConstants::LoadData() {
  const bool loaded = Load(kConstantsFile);
  constants_.Clear();
  if (!loaded) {
    return;
  }
  const LuaObject table = GetGlobal(GetState(), "Constants");
  if (!table.IsTable()) {
    return;
  }
  const int count = table.GetCount();
  for (int i = 1; i <= count; ++i) {
    const LuaObject entry = table.RawGetAt(i);
    if (!entry.IsTable()) {
      continue;
    }
    const std::string name = script::GetString(entry, "Name", "");
    if (name.empty()) {
      continue;
    }
    auto constant = std::make_unique<ValueSet>();
    constant->ValueStr = script::GetString(entry, "ValueStr", "");
    constant->Data = script::GetFloat(entry, "Data", 0.0f);
    // An entry is kept when it gives at least one of the two keys, whatever their values.
    const bool given = !constant->ValueStr.empty() || std::fabs(constant->Data) > kDataEpsilon ||
                       !GetField(entry, "ValueStr").IsNil() || !GetField(entry, "Data").IsNil();
    if (given) constants_.Insert(name, std::move(constant));
  }
}

float ScriptConstants::GetFloat(const std::string& name, float defaultValue) const {
  const ValueSet* constant = constants_.Find(name);
  return constant != nullptr ? constant->Data : defaultValue;
}

std::string ScriptConstants::GetString(const std::string& name,
                                       const std::string& defaultValue) const {
  const ValueSet* constant = constants_.Find(name);
  return constant != nullptr ? constant->ValueStr : defaultValue;
}

float GetConstantFloat(const std::string& name, float defaultValue) {
  return ScriptConstants::Instance().GetFloat(name, defaultValue);
}

const char* GetConstantString(const std::string& name, const std::string& defaultValue) {
  static char buffer[1024];
  const std::string text = ScriptConstants::Instance().GetString(name, defaultValue);
  const size_t length = std::min(text.size(), sizeof buffer - 1);
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
  return buffer;
}

}  // namespace script
