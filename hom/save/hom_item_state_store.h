#pragma once

#include <cstdint>
#include <string>

#include "core/named_set.h"
#include "core/vec.h"

namespace util {
class AbstractFile;
}
namespace vfs {
class FileData;
}

namespace hom {

class HOMItem;

// What the player changed in scene items, one record per item, kept per player profile and
// written into the profile's part of the save file. Items report their changes (RecordItem,
// SetItemFlags, RemoveItem) and get them back when they are initialised again (RestoreItem).
//
// Guards: an item whose record in the item table has ResetItem is never stored, restored or
// removed; an item that does not save its state is not recorded, changed or removed; one that
// does not restore its state is not restored. lockCount is a nesting level kept by callers that
// change items without wanting it stored: 1 stops recording, changing and removing; 2 stops
// restoring as well. At autosave level 5 and above every stored change saves the game at once
// (a restore only when the item's room is not loading).
//
// Each profile owns one store and puts it in place while it is current; without one the
// process's default store serves, emptied by the system options' shutdown. Main thread only.
class HOMItemStateStore {
 public:
  // The stored state of one item.
  struct ItemStateRecord {
    // The item's save key: the room's name, "_" and the item's name.
    std::string key;
    // The room's name, or "UNKNOWN_ROOM" for an item without a room record.
    std::string roomName;
    std::string cursor;
    // The item state's save text; empty without a state.
    std::string stateText;
    // The item kind's own save text.
    std::string extraText;
    Vec2 position;
    // kNoLayer when the item keeps its laid-out layer.
    int32_t layer = -999;
    float rotation = 0.0f;
    bool active = false;
    bool visible = false;
    bool hint = false;
    bool glint = false;
    bool deleted = false;
    bool glow = false;
  };

  // Changes to single fields of a record: a flag of -1 keeps the field, 0 clears it, above 0
  // sets it; an empty text keeps the field and the text "0" empties it (the cursor is only
  // replaced).
  struct FlagChange {
    int active = -1;
    int visible = -1;
    int hint = -1;
    int glint = -1;
    int deleted = -1;
    int glow = -1;
    std::string cursor;
    std::string stateText;
    std::string extraText;
  };

  // The chunk tag: "ITS" in the high bytes, the format version in the low byte.
  static constexpr uint32_t kTag = 0x49545309;
  static constexpr int32_t kNoLayer = -999;
  // The fixed text fields of a record, with their terminating zero.
  static constexpr uint32_t kFieldSize = 250;

  HOMItemStateStore();
  virtual ~HOMItemStateStore();
  HOMItemStateStore(const HOMItemStateStore&) = delete;
  HOMItemStateStore& operator=(const HOMItemStateStore&) = delete;

  // The current profile's store, else the default store.
  static HOMItemStateStore& Instance();
  // The current profile's store, or null.
  static HOMItemStateStore* Current();
  // Not owned; null empties the slot.
  static void SetCurrent(HOMItemStateStore* store);
  // The store that serves without a profile.
  static HOMItemStateStore& DefaultStore();

  // Applies the item's record, if any.
  virtual void RestoreItem(HOMItem& item);
  // Creates or updates the item's record from the item.
  virtual void RecordItem(HOMItem& item);
  // Changes single fields of the item's record; an item without one is recorded whole instead.
  virtual void SetItemFlags(HOMItem& item, const FlagChange& change);
  virtual void RemoveItem(HOMItem& item);
  // Writes the chunk; false at the first failed write.
  virtual bool WriteChunk(util::AbstractFile& file);
  // Reads a chunk of version 9 or earlier at the read position. A foreign tag or a later
  // version answers false and leaves the store as it was; otherwise the store is emptied first
  // and a short read answers false, keeping the records read until then.
  virtual bool ReadChunk(vfs::FileData& data);
  // Deletes every record of the room (name compared without case).
  virtual void ForgetRoom(const std::string& roomName);
  // Moves the records of a room whose record was renamed after they were written to its new
  // name: their room name, and the room's name at the head of their save key. A record already
  // kept under the new key is the later one and stays; the earlier one goes. Answers how many
  // records were moved.
  int RenameRoom(const std::string& from, const std::string& to);

  void Clear() { records_.Clear(); }
  // The record of a save key (case ignored), or null.
  const ItemStateRecord* Find(const std::string& key) const { return records_.Find(key); }
  size_t Count() const { return records_.Count(); }

  int lockCount = 0;

 private:
  // Inserts the record unless its key is present; false when it was not taken.
  bool Insert(std::unique_ptr<ItemStateRecord> record);

  num::NamedSet<ItemStateRecord> records_;
};

}  // namespace hom
