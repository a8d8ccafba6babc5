#pragma once

#include <cstdint>
#include <string>

namespace util {
class AbstractFile;
}
namespace vfs {
class FileData;
}

namespace hom {

// Where each profile left its tutorial, so that it can continue there: the game state that ran
// it, its current event and whether the state's tutorial trigger still had events pending. One
// fixed block per profile slot of the save store, saved as its own record of the save file.
// Main thread only.
class HOMTutorialProgress {
 public:
  static constexpr int kSlotCount = 7;
  static constexpr uint32_t kNameSize = 250;
  static constexpr uint32_t kTag = 0x484D4702;
  static constexpr uint32_t kVersion = 7;
  static constexpr uint32_t kEndTag = 0x454F4302;
  // Bit of Block::flags: the tutorial trigger had pending events.
  static constexpr uint32_t kTriggerPending = 1;

  enum class Trigger { kIdle, kPending };

  // The saved layout of one slot, 512 bytes.
  struct Block {
    char stateName[kNameSize];
    char eventName[kNameSize];
    uint32_t flags;
    uint8_t reserved[8];
  };
  static_assert(sizeof(Block) == 512, "a block is saved as it lies in memory");

  HOMTutorialProgress();

  static HOMTutorialProgress& Instance();

  // In the current slot: the running tutorial's game state, its current event (empty for none)
  // and its trigger; an empty state name records that none runs. Nothing without a current slot.
  void Record(const std::string& stateName, const std::string& eventName, Trigger trigger);
  // The current slot's block when it belongs to the game state (case ignored), else null.
  const Block* Find(const std::string& stateName) const;
  // Zeroes the slot's block; slots out of range are ignored.
  void ClearProfile(int slot);
  // Zeroes the slot's block and moves the later ones down; the last slot ends zeroed.
  void DeleteProfile(int slot);
  // False at the first failed write.
  bool Save(util::AbstractFile& file) const;
  // False for a short or foreign record, another version, or a name without its terminating
  // zero (that name is emptied).
  bool Load(vfs::FileData& data);

  const Block& GetBlock(int slot) const { return blocks_[slot]; }

 private:
  // The save store's current profile slot, or null without a store or out of range.
  Block* CurrentBlock();
  const Block* CurrentBlock() const;

  Block blocks_[kSlotCount];
};

}  // namespace hom
