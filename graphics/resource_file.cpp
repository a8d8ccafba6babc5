/*
 * Implements the loading cycle that concrete resources share. Open binds the names and calls Load,
 * which reads the bytes and hands over to the derived class's Create; the outcome travels in
 * state_, which Open turns into its result.
 */
#include "graphics/resource_file.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "core/hash_name.h"
#include "core/log.h"

namespace res {

namespace {

std::string Lower(std::string text) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

const char* GetResourceStateName(int state) {
  // Indexed by ResourceState, so the order must follow the enum.
  static const char* const kNames[] = {"new", "loading", "cached", "ready", "released", "failed"};
  return state >= kStateNew && state <= kStateFailed ? kNames[state] : "unknown";
}

std::string ResourceExtension(const std::string& name) {
  const size_t dot = name.rfind('.');
  return Lower(dot == std::string::npos ? name : name.substr(dot + 1));
}

void RVLResourceFile::Reload(int) {
  Unload();
  Load();
}

bool RVLResourceFile::Open(const std::string& name) {
  // A leading '/' keeps the case of name_; path_ keeps the spelling given either way.
  const bool keepCase = !name.empty() && name[0] == '/';
  name_ = keepCase ? name : Lower(name);
  path_ = name;
  extension_ = ResourceExtension(name_);
  if (name.empty()) {
    LOG_WARNING("Unable to find resource " << name);
    return false;
  }
  hash_ = HashName(name, true);
  Load();
  return state_ != kStateFailed;
}

void RVLResourceFile::Load() {
  state_ = kStateLoading;
  // An empty file counts as a failed load.
  if (vfs::VFS::Instance().ReadFile(path_, file_) && file_.size != 0) {
    // Must precede Create, since Surface::Create refuses to build in the loading state.
    state_ = kStateCached;
    Create();
    return;
  }
  LOG_ERROR("Unable to load surface " << name_);
  state_ = kStateFailed;
}

void RVLResourceFile::LoadFromMemory(const void* data, uint32_t size) {
  name_ = "FROM_MEMORY";
  path_ = "MEMORY";
  extension_.clear();
  hash_ = 0;
  uint8_t* block = file_.Allocate(size);
  if (size > 0) std::memcpy(block, data, size);
  file_.name = name_;
  state_ = kStateCached;
}

}  // namespace res
