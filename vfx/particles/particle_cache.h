#pragma once

#include <memory>
#include <string>

#include "core/named_set.h"

namespace part2d {

class Part2DSystem;

// The process-wide store of loaded ".p2d" files. Each file is loaded once into a prototype that
// is never handed out; users get ready copies (the prototype's name and groups, position (0, 0),
// white tint) and give them back with Release, which pools them for the next user. File names
// are compared without case. A file that does not load is remembered as invalid and not tried
// again. Main thread only; the cache has no lock.
class Part2DCache {
 public:
  // Made on first use, destroyed at exit.
  static Part2DCache& Instance();
  // Deletes every pooled copy and prototype; copies still held by users are theirs to delete.
  virtual ~Part2DCache();
  Part2DCache(const Part2DCache&) = delete;
  Part2DCache& operator=(const Part2DCache&) = delete;

  // A ready copy of the file's system, the caller's until it goes back through Release; null when
  // the file does not load (a WARNING the first time only). A count other than 0 becomes the
  // number of copies the file's pool makes whenever it runs dry (at least one is made).
  std::unique_ptr<Part2DSystem> Acquire(const std::string& fileName, int count);
  // Takes a system back. One of a cached file returns to the pool with every particle dead, no
  // emission time and no spawn callback (its position, tint and group changes stay); any other
  // system is deleted. Null is ignored.
  void Release(std::unique_ptr<Part2DSystem> system);
  // Copies of the file ready in its pool; 0 for a file never asked for.
  int GetFreeCount(const std::string& fileName) const;
  // Forgets every file: prototypes and pooled copies are deleted.
  void Clear();

 private:
  struct PART_CACHE;

  Part2DCache();
  // Loads the prototype and, when it loaded, makes count copies; stored either way.
  PART_CACHE* CreateEntry(const std::string& fileName, int count);
  // Makes copies until the pool holds the greater of n and the entry's count.
  static void Refill(PART_CACHE* entry, int n);

  num::NamedSet<PART_CACHE> entries_;
};

}  // namespace part2d
