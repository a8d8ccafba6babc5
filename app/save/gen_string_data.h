#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/named_set.h"

namespace util {
class AbstractFile;
}
namespace vfs {
class FileData;
}

// Free-form named texts per profile slot of the save store: named sets of entries, each a key
// with a value and further texts. Operations work on the save store's current profile, or on
// the slot being read while a chunk loads.
class GenStringData {
 public:
  struct StringData {
    std::string key;
    std::string value;
    std::vector<std::string> values;
  };
  struct StringDataSet {
    std::string name;
    num::NamedSet<StringData> entries;
  };
  using SlotSets = num::NamedSet<StringDataSet>;

  static constexpr int kSlots = 7;
  static constexpr uint32_t kTag = 0x67736400;
  static constexpr uint32_t kEndTag = 0x0466C880;
  // Texts are stored with a 16-bit length.
  static constexpr size_t kMaxTextLength = 0xFFFF;

  GenStringData();
  ~GenStringData();
  GenStringData(const GenStringData&) = delete;
  GenStringData& operator=(const GenStringData&) = delete;

  // A non-empty value stores the entry with the given further values; an empty value removes
  // the entry (the set stays). Texts longer than kMaxTextLength are refused.
  void SetString(const std::string& setName, const std::string& key, const std::string& value,
                 const std::vector<std::string>& values = {});
  // Mode 0 then removes the whole set, mode 1 the entry, any other mode keeps both. With both
  // values and count given, copies at most *count further values and stores how many in *count.
  bool GetString(const std::string& setName, const std::string& key, std::string& value,
                 std::vector<std::string>* values, int* count, int mode);
  void ClearProfile(int index);
  // Drops the slot's sets; the later slots move down one place and the last ends empty.
  void RemoveProfile(int index);
  void ClearAll();
  // Reads the chunk at the read position; false at the first short read or bad value, keeping
  // what was read.
  bool Load(vfs::FileData& data);
  bool Save(util::AbstractFile& file);

  // Null outside 0-6.
  SlotSets* GetSlot(int index);

 private:
  SlotSets* TargetSlot();
  bool LoadSlot(vfs::FileData& data);

  std::unique_ptr<SlotSets> slots_[kSlots];
  int loadingSlot_ = -1;
};
