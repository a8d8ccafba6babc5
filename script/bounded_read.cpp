#include "script/bounded_read.h"

#include "script/scripthelper.h"

namespace script {

int GetBoundedInt(const luaplus::LuaObject& table, const char* key, int defaultValue, int low, int high,
                  const num::DataPlace& place) {
  return ToBoundedInt(GetField(table, key), defaultValue, low, high, place, key);
}

float GetBoundedFloat(const luaplus::LuaObject& table, const char* key, float defaultValue, float low, float high,
                      const num::DataPlace& place) {
  const luaplus::LuaObject value = GetField(table, key);
  if (!value.IsNumber()) return defaultValue;
  return num::ClampFloat(value.GetNumber(), low, high, defaultValue, place, key);
}

bool GetIntInRange(const luaplus::LuaObject& table, const char* key, int defaultValue, int low, int high,
                   const num::DataPlace& place, int* out) {
  const luaplus::LuaObject value = GetField(table, key);
  if (!value.IsNumber()) {
    *out = defaultValue;
    return true;
  }
  return num::BoundInt(value.GetNumber(), low, high, num::OutOfRange::kRefuse, place, key, out);
}

int ToBoundedInt(const luaplus::LuaObject& value, int defaultValue, int low, int high, const num::DataPlace& place,
                 const char* key) {
  int result = defaultValue;
  if (value.IsNumber()) num::BoundInt(value.GetNumber(), low, high, num::OutOfRange::kClamp, place, key, &result);
  return result;
}

}  // namespace script
