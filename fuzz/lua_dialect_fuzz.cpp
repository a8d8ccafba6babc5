// libFuzzer target: any text as a script in our Lua dialect, translated and then compiled (not
// run) by Lua.
#include <lua.hpp>

#include <cstddef>
#include <cstdint>

#include "platform/luaplus/lua_dialect.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const char* source = reinterpret_cast<const char*>(bytes);
  // Precompiled chunks pass the translation untouched; Lua 5.1 does not verify them.
  if (size > 0 && source[0] == '\033') return 0;
  const luaplus::DialectTranslation translation = luaplus::TranslateDialect(source, size);
  if (!translation.error.empty()) return 0;
  lua_State* state = luaL_newstate();
  const std::string& text = translation.text;
  if (translation.changed) {
    if (luaL_loadbuffer(state, text.data(), text.size(), "fuzz") != 0) {
      luaplus::RestoreLocalNames(translation, lua_tostring(state, -1));
    }
  } else {
    luaL_loadbuffer(state, source, size, "fuzz");
  }
  lua_close(state);
  return 0;
}
