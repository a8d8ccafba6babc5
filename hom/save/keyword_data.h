#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/named_set.h"
#include "script/state_holder.h"

// One entry of the table "Keywords" in "infos/keywords.lua".
struct KeywordInfo {
  std::string name;
  // The level of progress that setting the keyword reaches; 0 or less for none.
  int32_t level = -1;
  // True keeps the permanent keyword in the profile's own set, false in the shared set.
  bool global = false;
};

// The keyword table: the keywords that carry a level of progress or choose their set. A file
// that is missing or broken leaves it empty. Main thread only.
class KeywordData : public script::StateHolder {
 public:
  static constexpr const char* kFile = "infos/keywords.lua";

  // Reads the file at once and lets go of its Lua state.
  explicit KeywordData(const std::string& file = kFile);
  // The process's table, read on first use and kept until exit.
  static KeywordData& Instance();

  // Null when the name has no entry (compared without case).
  const KeywordInfo* Find(const std::string& name) const { return entries_.Find(name); }
  // The highest Level above 0 of the file's entries, duplicates included; 0 when none.
  int32_t GetHighestLevel() const { return highestLevel_; }
  // Appends the entries whose Level is above 0, in the set's order.
  void CollectLevelled(std::vector<const KeywordInfo*>& list) const;
  // Appends every entry, in the set's order.
  void CollectAll(std::vector<const KeywordInfo*>& list) const;

 private:
  void LoadData() override;

  num::NamedSet<KeywordInfo> entries_;
  int32_t highestLevel_ = 0;
  std::string file_;
};
