#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/named_set.h"
#include "hom/minigame/hom_minigame_save.h"
#include "hom/save/hom_save_chunk_store.h"

namespace hom {

struct MinigameInfo;

// Every mini-game save record of every profile slot, by record key (type "_" name "_" slot + 1),
// and the registrations that make them, by type key; both ignore letter case. The framework's
// save store writes the records as its mini-game chunk. Kinds are registered at start-up; the
// system options' shutdown empties the store. Main thread only.
//
// The section in the save file, all numbers little-endian: the section tag, the record count,
// then per record the type and the name in fixed text fields, the profile slot, and a chunk
// (tag, size) holding the payload and the end tag.
class HOMMinigameSaveStore : public HOMSaveChunkStore {
 public:
  static constexpr uint32_t kSectionTag = 0x484D4701;
  static constexpr uint32_t kEndTag = 0x454F4301;
  // A text field: the text, a zero byte and zeros; a longer text is cut to leave the zero.
  static constexpr size_t kTextFieldSize = 250;

  enum class RegisterMode { kKeep, kReplace };
  // What happens to the records of the slot a profile leaves: a reset keeps the later slots where
  // they are, a deletion moves them down one slot.
  enum class ProfileRemoval { kReset, kShift };
  // Whether a dropped record is deleted or only marked empty.
  enum class RecordDrop { kMarkEmpty, kRemove };

  // The process's store, made on first use.
  static HOMMinigameSaveStore& Instance();

  // An empty type is ignored; a type already registered keeps its creator, reader and writer
  // unless the mode replaces them.
  void Register(const std::string& type, MinigameSaveCreator creator, MinigameSaveReader reader,
                MinigameSaveWriter writer, RegisterMode mode);
  // Whether records of the mini-game's "Type" can be made: never while suspended or without a
  // data record.
  bool HasRegistration(const MinigameInfo* info) const;
  // The current profile's record of the mini-game, made empty on first ask; null while suspended,
  // before the framework's save store exists, or for a type no registration makes.
  AbstractMinigameSave* GetRecord(const MinigameInfo* info);
  // The record stored under the key; null when there is none.
  AbstractMinigameSave* FindRecord(const std::string& key) const;
  size_t GetRecordCount() const { return records_.Count(); }

  // The mini-game section: nothing at all without registrations; the records that were filled
  // otherwise. False at the first failed write.
  bool Save(util::AbstractFile& file) override;
  // Replaces every record by the section's; reads nothing without registrations. False for a
  // damaged section, keeping the records read before the damage.
  bool Load(vfs::FileData& data) override;

  // Deletes the slot's records; with a shift the records of later slots move down one slot.
  // Nothing happens without registrations.
  void RemoveProfile(int slot, ProfileRemoval removal);
  // Deletes every record.
  void Clear();
  // The current profile's record of the mini-game, deleted or marked empty; nothing while
  // suspended.
  void DropRecord(const MinigameInfo* info, RecordDrop drop);
  // A suspended store neither makes nor hands out records: a replayed mini-game leaves the
  // player's progress alone.
  void SetSuspended(bool suspended) { suspended_ = suspended; }
  bool IsSuspended() const { return suspended_; }

  // The framework save's profile hooks.
  void ClearProfile(int slot) override { RemoveProfile(slot, ProfileRemoval::kReset); }
  void RemoveProfile(int slot) override { RemoveProfile(slot, ProfileRemoval::kShift); }
  void ClearAll() override { Clear(); }

  // The run's end: records, registrations and the suspended flag go.
  void Reset();

  static std::string RecordKey(const std::string& type, const std::string& name, int slot);
  // Reads a text field of kTextFieldSize bytes: the text up to its first zero byte, all of it
  // when there is none. False on a short read.
  static bool ReadTextField(vfs::FileData& data, std::string* text);

 private:
  // Stores the record under its key; a key already taken keeps its record and this one is
  // deleted.
  void StoreRecord(std::unique_ptr<AbstractMinigameSave> record);
  // The registration's new record, or null.
  static std::unique_ptr<AbstractMinigameSave> MakeRecord(const MinigameSaveRegistration* registration);
  bool SaveRecord(util::AbstractFile& file, AbstractMinigameSave& record);
  // One record of the section; a record of a type no registration makes is skipped by its chunk.
  bool LoadRecord(vfs::FileData& data);

  num::NamedSet<MinigameSaveRegistration> registrations_{num::EntryOwnership::kOwned, num::NameCase::kInsensitive};
  num::NamedSet<AbstractMinigameSave> records_{num::EntryOwnership::kOwned, num::NameCase::kInsensitive};
  bool suspended_ = false;
};

}  // namespace hom
