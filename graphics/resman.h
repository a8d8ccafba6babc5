#pragma once

#include <cstdint>
#include <string>

#include "core/named_set.h"
#include "graphics/resource_file.h"

namespace res {

// The process-wide registry of shared resources: creators by file extension, resources by name.
// Resources stay registered until the manager goes; unloading keeps them, and they load again
// on their next use. Main thread only, like the renderer whose images register here: the
// loading state hands the units that load textures to the main thread.
class ResMan {
 public:
  using CreatorFunction = RVLResourceFile* (*)();
  struct ResourceCreator {
    CreatorFunction create = nullptr;
  };

  static ResMan& Instance();
  ~ResMan();
  ResMan(const ResMan&) = delete;
  ResMan& operator=(const ResMan&) = delete;

  void RegisterExtension(CreatorFunction creator, const std::string& extension);
  // Makes, opens and registers a new resource; does not look in the registry first.
  RVLResourceFile* Create(const std::string& name);
  // The registered resource of the name (any letter case), or null.
  RVLResourceFile* Find(const std::string& name) const { return resources_.Find(name); }
  // Finds or creates the resource and adds one use; null when it cannot be had.
  RVLResourceFile* Acquire(const std::string& name);
  void UnloadResource(const std::string& name);
  void UnloadAll();
  // Unloads every resource of release class 0 that nobody holds, or all of them when forced.
  void ReleaseUnused(bool force);
  // Counts the ready surfaces of release class 0 and sums their memory (total in bytes, the
  // three categories in kilobytes); with dump it also writes the texture-memory report.
  void GetMemoryUsage(uint32_t* count, uint32_t* total, uint32_t* first, uint32_t* second,
                      uint32_t* third, bool dump);
  void DumpStates();

  size_t GetResourceCount() const { return resources_.Count(); }
  // Deletes every resource and creator; for tools and tests that start over in one process.
  void Reset();

 private:
  ResMan();
  num::NamedSet<ResourceCreator> creators_;
  num::NamedSet<RVLResourceFile> resources_;
};

}  // namespace res
