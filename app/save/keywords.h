#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/named_set.h"

namespace util {
class AbstractFile;
}
namespace vfs {
class FileData;
}

// Named integer levels: one set shared by every profile and one set per profile slot of the save
// store. "Local" means the set of the save store's current profile; without one, local
// operations do nothing.
class Keywords {
 public:
  struct KEYWORD_DATA {
    std::string name;
    int32_t level = 0;
    // Bit 0: the keyword survives a partial clear.
    uint8_t flags = 0;
  };
  using KeywordSet = num::NamedSet<KEYWORD_DATA>;

  static constexpr int kLocalSets = 7;
  static constexpr uint32_t kTag = 0x6B776401;
  static constexpr uint32_t kEndTag = 0x075DB389;
  static constexpr int kNameSize = 250;
  static constexpr uint8_t FLAG_KEEP = 0x01;

  Keywords();
  ~Keywords();
  Keywords(const Keywords&) = delete;
  Keywords& operator=(const Keywords&) = delete;

  KEYWORD_DATA* Find(const std::string& name, bool local);
  // Answers the new level; 0, storing nothing, for a local keyword without a current profile or
  // a name too long for the save file.
  int SetKeyword(const std::string& name, bool local, int value, bool add);
  int GetLevel(const std::string& name, bool lookLocal, bool lookGlobal);
  // Level above 0; "!name" asks for a level below 1.
  bool Test(const std::string& name, bool lookLocal, bool lookGlobal);
  // Level at least minimum; "!name" asks for a level below minimum.
  bool TestLevel(const std::string& name, int minimum, bool lookLocal, bool lookGlobal);
  void Remove(const std::string& name, bool local, bool global, bool allProfiles);
  // Without all, keywords flagged FLAG_KEEP stay.
  static void ClearSet(KeywordSet& set, bool all);
  void ClearProfile(int index, bool all);
  void ClearAll(bool all);
  // Drops the profile's set; the later sets move down one place and the last ends empty.
  void RemoveProfile(int index);
  // Reads the chunk at the read position; false at the first short read or bad value, keeping
  // what was read.
  bool Load(vfs::FileData& data);
  bool Save(util::AbstractFile& file);
  void Dump();

  KeywordSet& GetGlobalSet() { return global_; }
  // Null outside 0-6.
  KeywordSet* GetLocalSet(int index);

 private:
  KeywordSet* CurrentLocalSet();
  KeywordSet* TargetSet(bool local);

  KeywordSet global_;
  std::unique_ptr<KeywordSet> local_[kLocalSets];
};
