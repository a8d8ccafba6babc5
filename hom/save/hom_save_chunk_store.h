#pragma once

namespace util {
class AbstractFile;
}
namespace vfs {
class FileData;
}

namespace hom {

// A per-profile store that the framework's save store writes as one of its progress chunks and
// keeps in step with the engine's profile slots. The subsystems that own such stores fill their
// slot at start-up; an empty slot writes and reads no chunk. Main thread only.
class HOMSaveChunkStore {
 public:
  virtual ~HOMSaveChunkStore() = default;

  // False at the first failed write.
  virtual bool Save(util::AbstractFile& file) = 0;
  // False for a damaged chunk.
  virtual bool Load(vfs::FileData& data) = 0;
  virtual void ClearProfile(int slot) = 0;
  // The later slots move down one place.
  virtual void RemoveProfile(int slot) = 0;
  virtual void ClearAll() = 0;
  // The slot became the current profile.
  virtual void SelectProfile(int /*slot*/) {}
};

// The stores in the order of their chunks in the save file.
enum class SaveChunkSlot { kMinigames, kActionTriggers, kCheckpoints, kActionSequences };
constexpr int kSaveChunkSlotCount = 4;

// Not owned; null empties the slot. The system options' shutdown empties every slot.
void SetSaveChunkStore(SaveChunkSlot slot, HOMSaveChunkStore* store);
HOMSaveChunkStore* GetSaveChunkStore(SaveChunkSlot slot);

}  // namespace hom
