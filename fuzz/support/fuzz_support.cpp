/*
 * Gives fuzz targets their surroundings: a memory-backed file, scratch folders, a silent log and a
 * bounded trial run of Lua text. The trial run ties a capped allocator and an instruction hook to
 * one throwaway state, with g_luaBytes counting what that state holds.
 */
#include "fuzz/support/fuzz_support.h"

#include <dirent.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <lua.hpp>

#include "core/log.h"
#include "platform/luaplus/lua_state.h"
#include "script/scripthelper.h"

namespace fuzz {
namespace {

constexpr int kInstructionLimit = 200000;
constexpr size_t kMemoryLimit = 64u << 20;

size_t g_luaBytes = 0;

void* CappedAlloc(void*, void* block, size_t oldSize, size_t newSize) {
  // For a new block Lua may pass a type tag here instead of a size.
  if (block == nullptr) oldSize = 0;
  // Growth alone is checked against the cap: going from 100 to 160 bytes needs 60 more, while
  // shrinking and freeing are not refused here.
  if (newSize > oldSize && g_luaBytes + (newSize - oldSize) > kMemoryLimit) return nullptr;
  void* result = script::Alloc(nullptr, block, oldSize, newSize);
  // Freeing also yields null, so a zero size must still lower the count.
  if (result != nullptr || newSize == 0) g_luaBytes = g_luaBytes - oldSize + newSize;
  return result;
}

void StopLongRun(lua_State* state, lua_Debug*) { luaL_error(state, "runs too long"); }

}  // namespace

MemoryFile::MemoryFile(const char* name) : descriptor_(::memfd_create(name, 0)) {}

std::string MemoryFile::Write(const void* bytes, size_t size) {
  // Emptied first, so a shorter input keeps no tail of a longer one.
  if (descriptor_ < 0 || ::ftruncate(descriptor_, 0) != 0 ||
      ::pwrite(descriptor_, bytes, size, 0) != static_cast<ssize_t>(size)) {
    return std::string();
  }
  return "/proc/self/fd/" + std::to_string(descriptor_);
}

std::string ScratchFolder(const char* name) {
  for (const char* base : {"/dev/shm", "/tmp"}) {
    std::string pattern = std::string(base) + "/" + name + "_XXXXXX";
    if (::mkdtemp(pattern.data())) return pattern;
  }
  std::abort();
}

void EmptyFolder(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    // Subfolders and their contents stay.
    if (entry->d_type == DT_REG) ::unlink((folder + "/" + entry->d_name).c_str());
  }
  ::closedir(dir);
}

void OpenQuietLog() {
  static const bool opened = (Log::Instance().Open("/dev/null", false), true);
  (void)opened;
}

bool RunsBriefly(const uint8_t* bytes, size_t size) {
  g_luaBytes = 0;
  luaplus::LuaState::SetAllocator(CappedAlloc, nullptr);
  luaplus::LuaState* state = luaplus::LuaState::Create(false);
  // The readers' own states are made with the usual allocator.
  luaplus::LuaState::SetAllocator(script::Alloc, nullptr);
  if (!state) return false;
  // After 200000 instructions the hook raises a Lua error, so Run does not answer kOk.
  lua_sethook(state->GetCState(), &StopLongRun, LUA_MASKCOUNT, kInstructionLimit);
  const bool ran = state->Run(reinterpret_cast<const char*>(bytes), size, false) ==
                   luaplus::LuaState::RunResult::kOk;
  luaplus::LuaState::Destroy(state);
  return ran;
}

const std::string& EnterScratchFolder(const char* name) {
  // The folder is made and entered once; later names are ignored.
  static const std::string folder = [name] {
    std::string made = ScratchFolder(name);
    if (::chdir(made.c_str()) != 0) std::abort();
    return made;
  }();
  return folder;
}

void PutFile(const std::string& name, const void* bytes, size_t size) {
  // For "a/b/c.lua" this makes "a", then "a/b"; folders that already exist are left as they are.
  for (size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1)) {
    ::mkdir(name.substr(0, slash).c_str(), 0755);
  }
  if (FILE* out = std::fopen(name.c_str(), "wb")) {
    std::fwrite(bytes, 1, size, out);
    std::fclose(out);
  }
}

}  // namespace fuzz
