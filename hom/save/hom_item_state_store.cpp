/*
 * Keeps in memory how scene items were changed and turns those records into a save chunk and back.
 * Recording copies an item's fields into the record found by its save key, restoring copies them
 * the other way, and both first ask the lock count, the ResetItem mark and the item's own save or
 * restore switch. A record is read in exactly the order it is written, with later fields taken
 * only from chunks new enough to hold them. One process-wide slot decides which store Instance
 * answers.
 */
#include "hom/save/hom_item_state_store.h"

#include <strings.h>

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "core/file_io.h"
#include "core/hash_name.h"
#include "core/log.h"
#include "core/vfs.h"
#include "hom/data/item_data.h"
#include "hom/data/room_data.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_state.h"
#include "hom/rooms/hom_room.h"
#include "hom/save/hom_game_rms.h"
#include "hom/save/keyword_hooks.h"
#include "hom/save/save_fields.h"

namespace hom {
namespace {

constexpr uint32_t kTagMask = 0xFFFFFF00;
constexpr uint32_t kLatestVersion = HOMItemStateStore::kTag & ~kTagMask;
// The first version with the extra text, and the first with the layer.
constexpr uint32_t kExtraTextVersion = 8;
constexpr uint32_t kLayerVersion = 9;
// A text with a length byte holds at most this many bytes before its terminating zero.
constexpr size_t kTextLimit = 254;
constexpr const char* kUnknownRoom = "UNKNOWN_ROOM";

// Not owned, so whoever puts a store here must empty the slot before destroying it; a profile's
// destructor does so for its own.
HOMItemStateStore* currentStore = nullptr;

// ResetItem items are laid out afresh every time and never kept.
bool IsResetItem(const HOMItem& item) { return item.GetInfo() && item.GetInfo()->ResetItem; }

std::string RoomNameOf(const HOMItem& item) {
  const RoomInfo* room = item.GetRoom() ? item.GetRoom()->GetInfo() : nullptr;
  return room ? room->Name : kUnknownRoom;
}

void SaveWhenParanoid() {
  if (KeywordHooks::Instance().AutosaveLevel() < HOMGameRMS::kParanoidAutosaveLevel) return;
  if (HOMGameRMS* rms = HOMGameRMS::Instance()) rms->Save();
}

std::string ItemStateWhat(const char* what, const std::string& key) {
  return std::string("Item state ") + what + " of " + key;
}

bool WriteField(util::AbstractFile& file, const std::string& text, const char* what, const std::string& key) {
  return save_fields::WriteField(file, text, HOMItemStateStore::kFieldSize, ItemStateWhat(what, key));
}

// The length byte counts the terminating zero: "abc" is written as 4 and then four bytes. The text
// limit of 254 keeps that sum at 255 at most, the largest value a byte holds. An empty text is a
// lone 0 with no terminator after it.
bool WriteText(util::AbstractFile& file, const std::string& text, const char* what, const std::string& key) {
  const std::string fitted = save_fields::FitText(text, kTextLimit, ItemStateWhat(what, key));
  const uint8_t length = fitted.empty() ? 0 : static_cast<uint8_t>(fitted.size() + 1);
  return file.Write(&length, 1) && (length == 0 || file.Write(fitted.c_str(), length));
}

template <typename T>
bool WriteValue(util::AbstractFile& file, const T& value) {
  return file.Write(&value, sizeof(value));
}

bool WriteRecord(util::AbstractFile& file, const HOMItemStateStore::ItemStateRecord& record) {
  const std::string& key = record.key;
  if (!WriteField(file, record.key, "key", key) || !WriteField(file, record.roomName, "room name", key) ||
      !WriteField(file, record.cursor, "cursor", key)) {
    return false;
  }
  for (bool flag : {record.active, record.visible, record.hint, record.glint, record.deleted, record.glow}) {
    if (!WriteValue(file, static_cast<uint8_t>(flag ? 1 : 0))) return false;
  }
  return WriteValue(file, record.position.x) && WriteValue(file, record.position.y) &&
         WriteValue(file, record.rotation) && WriteText(file, record.stateText, "state text", key) &&
         WriteText(file, record.extraText, "extra text", key) && WriteValue(file, record.layer);
}

bool ReadField(vfs::FileData& data, std::string* text) {
  return save_fields::ReadField(data, HOMItemStateStore::kFieldSize, text);
}

bool ReadText(vfs::FileData& data, std::string* text) {
  uint8_t length = 0;
  if (!data.Read(&length, 1)) return false;
  // A length of 0 gives an empty text. Otherwise the stored zero is among the bytes read, and
  // going through c_str() ends the text there: the 4 bytes of "abc" and its zero become a text of
  // length 3.
  std::string bytes(length, '\0');
  if (!data.Read(bytes.data(), length)) return false;
  *text = bytes.c_str();
  return true;
}

// Bytes above 127 were negative chars to the format's first writer.
bool ReadFlag(vfs::FileData& data, bool* flag) {
  uint8_t byte = 0;
  if (!data.Read(&byte, 1)) return false;
  *flag = byte >= 1 && byte <= 127;
  return true;
}

bool ReadRecord(vfs::FileData& data, uint32_t version, HOMItemStateStore::ItemStateRecord* record) {
  if (!ReadField(data, &record->key) || !ReadField(data, &record->roomName) || !ReadField(data, &record->cursor)) {
    return false;
  }
  for (bool* flag : {&record->active, &record->visible, &record->hint, &record->glint, &record->deleted,
                     &record->glow}) {
    if (!ReadFlag(data, flag)) return false;
  }
  if (!data.Read(&record->position.x, 4) || !data.Read(&record->position.y, 4) ||
      !data.Read(&record->rotation, 4) || !ReadText(data, &record->stateText)) {
    return false;
  }
  // Older chunks lack these fields, and the record's defaults stand in: version 7 yields an empty
  // extra text and layer -999, version 8 has the extra text but still layer -999, which
  // RestoreItem takes as no layer override.
  if (version >= kExtraTextVersion && !ReadText(data, &record->extraText)) return false;
  if (version >= kLayerVersion && !data.Read(&record->layer, 4)) return false;
  return true;
}

}  // namespace

HOMItemStateStore::HOMItemStateStore() : records_(num::EntryOwnership::kOwned, num::NameCase::kInsensitive) {}

HOMItemStateStore::~HOMItemStateStore() = default;

HOMItemStateStore& HOMItemStateStore::Instance() { return currentStore ? *currentStore : DefaultStore(); }

HOMItemStateStore* HOMItemStateStore::Current() { return currentStore; }

void HOMItemStateStore::SetCurrent(HOMItemStateStore* store) { currentStore = store; }

HOMItemStateStore& HOMItemStateStore::DefaultStore() {
  static HOMItemStateStore store;
  return store;
}

bool HOMItemStateStore::Insert(std::unique_ptr<ItemStateRecord> record) {
  // Copied first, because the record is given away in the same call that needs its key.
  const std::string key = record->key;
  return records_.Insert(key, std::move(record));
}

void HOMItemStateStore::RestoreItem(HOMItem& item) {
  // Only a lock of 2 or more stops restoring, so at 1 an item still gets its record back while its
  // changes are not recorded.
  if (lockCount > 1 || IsResetItem(item) || !item.restoresState_) return;
  const ItemStateRecord* record = records_.Find(item.GetSaveKey());
  if (!record) return;
  item.active_ = record->active;
  item.visible_ = record->visible;
  item.hint_ = record->hint;
  item.glint_ = record->glint;
  item.deleted_ = record->deleted;
  item.glow_ = record->glow;
  item.position_ = record->position;
  item.rotation_ = record->rotation;
  item.cursor_ = record->cursor;
  if (record->layer != kNoLayer) {
    item.layer_ = record->layer;
    item.layerOverridden_ = true;
  }
  if (!record->stateText.empty()) {
    if (!item.state_) item.state_ = std::make_unique<HOMItemState>(item);
    item.state_->RestoreState(record->stateText);
  }
  item.RestoreSaveText(record->extraText);
  // A room drawn per language keeps the geometry of its layout.
  const RoomInfo* room = item.GetRoom() ? item.GetRoom()->GetInfo() : nullptr;
  // Has to follow the copy from the record, as it replaces the stored position with the item's
  // home position; the size is not in the record at all.
  if (room && room->Localized) {
    item.position_ = item.homePosition_;
    item.size_ = item.homeSize_;
  }
  if (item.GetRoom() && item.GetRoom()->IsLoading()) return;
  if (item.savesState_) SaveWhenParanoid();
}

void HOMItemStateStore::RecordItem(HOMItem& item) {
  if (lockCount > 0 || IsResetItem(item) || !item.savesState_) return;
  const std::string key = item.GetSaveKey();
  ItemStateRecord* record = records_.Find(key);
  if (!record) {
    auto created = std::make_unique<ItemStateRecord>();
    created->key = key;
    created->roomName = RoomNameOf(item);
    // The plain pointer stays good after the move, since the set now owns the record, and Insert
    // cannot refuse a key that Find has just missed.
    record = created.get();
    Insert(std::move(created));
  }
  record->position = item.position_;
  // An item on its laid-out layer stores -999, so a later change to the layout still reaches it.
  record->layer = item.layerOverridden_ ? item.layer_ : kNoLayer;
  record->rotation = item.rotation_;
  record->active = item.active_;
  record->visible = item.visible_;
  record->hint = item.hint_;
  record->glint = item.glint_;
  record->deleted = item.deleted_;
  record->glow = item.glow_;
  record->cursor = item.cursor_;
  record->stateText = item.state_ ? item.state_->GetSaveText() : std::string();
  record->extraText = item.GetSaveText();
  SaveWhenParanoid();
}

// Works on the record and never on the item. When there is no record yet, the item's present
// fields are stored and the change is not looked at, so it counts only as far as the item already
// carries it.
void HOMItemStateStore::SetItemFlags(HOMItem& item, const FlagChange& change) {
  if (lockCount >= 1 || IsResetItem(item) || !item.savesState_) return;
  ItemStateRecord* record = records_.Find(item.GetSaveKey());
  if (!record) {
    RecordItem(item);
    return;
  }
  const std::pair<int, bool*> flags[] = {{change.active, &record->active},   {change.visible, &record->visible},
                                         {change.hint, &record->hint},       {change.glint, &record->glint},
                                         {change.deleted, &record->deleted}, {change.glow, &record->glow}};
  for (const auto& [value, field] : flags) {
    if (value >= 0) *field = value > 0;
  }
  if (!change.cursor.empty()) record->cursor = change.cursor;
  for (const auto& [text, field] : {std::make_pair(&change.stateText, &record->stateText),
                                    std::make_pair(&change.extraText, &record->extraText)}) {
    if (!text->empty()) *field = *text == "0" ? std::string() : *text;
  }
  SaveWhenParanoid();
}

void HOMItemStateStore::RemoveItem(HOMItem& item) {
  if (lockCount > 0 || IsResetItem(item) || !item.savesState_) return;
  records_.Remove(item.GetSaveKey());
  SaveWhenParanoid();
}

void HOMItemStateStore::ForgetRoom(const std::string& roomName) {
  if (roomName.empty()) return;
  const uint32_t roomHash = HashName(roomName, true);
  // The hashes are gathered first because removing a record while walking the set could disturb
  // the walk. Unlike the item methods, this asks no guards and starts no save.
  std::vector<uint32_t> doomed;
  for (const auto& [hash, record] : records_) {
    if (HashName(record->roomName, true) == roomHash) doomed.push_back(hash);
  }
  for (uint32_t hash : doomed) records_.RemoveHash(hash);
}

int HOMItemStateStore::RenameRoom(const std::string& from, const std::string& to) {
  if (from.empty() || to.empty()) return 0;
  const uint32_t fromHash = HashName(from, true);
  std::vector<uint32_t> hashes;
  for (const auto& [hash, record] : records_) {
    if (HashName(record->roomName, true) == fromHash) hashes.push_back(hash);
  }
  // All out first, so that no moved record meets one still waiting to move.
  std::vector<std::unique_ptr<ItemStateRecord>> moving;
  for (uint32_t hash : hashes) moving.push_back(records_.TakeHash(hash));
  const std::string keyHead = from + "_";
  int moved = 0;
  for (std::unique_ptr<ItemStateRecord>& record : moving) {
    record->roomName = to;
    // For a rename of Hall to Attic, "Hall_Lamp" loses its first four characters and becomes
    // "Attic_Lamp", the underscore staying in place. A key that does not begin with "Hall_", such
    // as "Hallway_Lamp", is kept whole, though its record still gets the new room name.
    if (strncasecmp(record->key.c_str(), keyHead.c_str(), keyHead.size()) == 0) {
      record->key = to + record->key.substr(from.size());
    }
    if (Insert(std::move(record))) ++moved;
  }
  return moved;
}

bool HOMItemStateStore::WriteChunk(util::AbstractFile& file) {
  if (!WriteValue(file, kTag) || !WriteValue(file, static_cast<uint32_t>(records_.Count()))) return false;
  for (const auto& [hash, record] : records_) {
    if (!WriteRecord(file, *record)) return false;
  }
  return true;
}

bool HOMItemStateStore::ReadChunk(vfs::FileData& data) {
  uint32_t tag = 0;
  if (data.Remaining() < sizeof(tag)) {
    data.position = data.size;
    return false;
  }
  data.Read(&tag, sizeof(tag));
  const uint32_t version = tag & ~kTagMask;
  // Checked before Clear, so that a refused chunk costs no records: 0x49545308 passes as version
  // 8, 0x4954530A is refused as version 10. The four tag bytes are used up either way.
  if ((tag & kTagMask) != (kTag & kTagMask) || version > kLatestVersion) return false;
  Clear();
  int32_t count = 0;
  if (!data.Read(&count, sizeof(count))) return false;
  // The count is not trusted: records are read one by one until it is reached or data ends.
  for (int32_t i = 0; i < count; ++i) {
    auto record = std::make_unique<ItemStateRecord>();
    // A record cut short is discarded whole. Of two with the same key the first stays, and the
    // refusal of the second does not fail the read.
    if (!ReadRecord(data, version, record.get())) return false;
    Insert(std::move(record));
  }
  return true;
}

}  // namespace hom
