#pragma once

#include <cstdint>
#include <string>

#include "core/vfs.h"

namespace res {

// Load states of a resource.
enum ResourceState {
  kStateNew = 0,
  kStateLoading = 1,
  kStateCached = 2,
  kStateReady = 3,
  kStateReleased = 4,
  kStateFailed = 5,
};

// "new", "loading", "cached", "ready", "released", "failed", or "unknown".
const char* GetResourceStateName(int state);

// The root of tracked resources.
class Tracked {
 public:
  virtual ~Tracked() = default;
  virtual void Reload(int) {}
};

// A file read once and shared by name: its names, its bytes, its load state and its holders.
class RVLResourceFile : public Tracked {
 public:
  RVLResourceFile() = default;
  ~RVLResourceFile() override = default;
  RVLResourceFile(const RVLResourceFile&) = delete;
  RVLResourceFile& operator=(const RVLResourceFile&) = delete;

  // Unloads, then loads.
  void Reload(int ignored) override;
  // Builds the usable object from the loaded bytes.
  virtual void Create() = 0;
  // Frees what Create built and the bytes.
  virtual void Unload() = 0;
  // Reads the bytes through the file system and, when they came, calls Create.
  virtual void Load();

  // Binds the resource to a name and loads it; false when the name is empty or the load failed.
  bool Open(const std::string& name);
  // A copy of bytes in memory, named "FROM_MEMORY"; the caller builds the usable object.
  void LoadFromMemory(const void* data, uint32_t size);

  const std::string& GetName() const { return name_; }
  const std::string& GetPath() const { return path_; }
  const std::string& GetExtension() const { return extension_; }
  uint32_t GetHash() const { return hash_; }
  int GetReleaseClass() const { return releaseClass_; }
  int GetState() const { return state_; }
  int GetUseCount() const { return useCount_; }
  void AddUse() { ++useCount_; }
  void RemoveUse() { --useCount_; }
  const vfs::FileData& GetFile() const { return file_; }

 protected:
  // Frees the bytes when owned; size and read position 0.
  void ReleaseBytes() { file_.ReleaseData(); }

  std::string name_;
  std::string path_;
  std::string extension_;
  uint32_t hash_ = 0;
  int releaseClass_ = 2;
  int state_ = kStateNew;
  int useCount_ = 0;
  vfs::FileData file_;
};

// The lower-cased text after the last '.' of a name; the whole name, lower-cased, without one.
std::string ResourceExtension(const std::string& name);

}  // namespace res
