/*
 * Keeps mini-game progress in memory, one record per type, name and profile slot, and moves it to
 * and from a tagged section of the save file. GetRecord finds or makes the current profile's
 * record through the creator registered for its type; Save writes the filled records, and Load
 * rebuilds the set through the same registrations. Kinds therefore have to be registered before
 * Load. Suspension stops GetRecord and DropRecord, while saving, loading and profile removal go on
 * regardless.
 */
#include "hom/minigame/hom_minigame_save_store.h"

#include <cstring>
#include <utility>
#include <vector>

#include "core/chunk.h"
#include "core/file_io.h"
#include "core/log.h"
#include "core/vfs.h"
#include "hom/data/minigame_data.h"
#include "hom/save/hom_game_rms.h"
#include "hom/save/save_fields.h"

namespace hom {
namespace {

bool WriteMinigameU32(util::AbstractFile& file, uint32_t value) { return file.Write(&value, sizeof(value)); }

bool ReadMinigameU32(vfs::FileData& data, uint32_t* value) { return data.Read(value, sizeof(*value)); }

}  // namespace

// A field without a zero byte holds a text of its full size.
bool HOMMinigameSaveStore::ReadTextField(vfs::FileData& data, std::string* text) {
  char field[kTextFieldSize];
  if (!data.Read(field, sizeof(field))) return false;
  text->assign(field, strnlen(field, sizeof(field)));
  return true;
}

HOMMinigameSaveStore& HOMMinigameSaveStore::Instance() {
  static HOMMinigameSaveStore store;
  return store;
}

std::string HOMMinigameSaveStore::RecordKey(const std::string& type, const std::string& name, int slot) {
  // Slots count from 0 but keys from 1: type "swap", name "door" and slot 0 give "swap_door_1". As
  // the slot is part of the key, a record that changes slot has to be stored again.
  return type + "_" + name + "_" + std::to_string(slot + 1);
}

void HOMMinigameSaveStore::Register(const std::string& type, MinigameSaveCreator creator, MinigameSaveReader reader,
                                    MinigameSaveWriter writer, RegisterMode mode) {
  if (type.empty()) return;
  if (MinigameSaveRegistration* existing = registrations_.Find(type)) {
    // The first spelling of the type survives a replacement: registering "SWAP" over "swap" still
    // hands "swap" to the new creator.
    if (mode == RegisterMode::kReplace) *existing = MinigameSaveRegistration{existing->type, creator, reader, writer};
    return;
  }
  registrations_.Insert(
      type, std::make_unique<MinigameSaveRegistration>(MinigameSaveRegistration{type, creator, reader, writer}));
}

bool HOMMinigameSaveStore::HasRegistration(const MinigameInfo* info) const {
  return !suspended_ && info && !info->Type.empty() && registrations_.HasEntry(info->Type);
}

std::unique_ptr<AbstractMinigameSave> HOMMinigameSaveStore::MakeRecord(const MinigameSaveRegistration* registration) {
  // Callers pass the result of Find straight in, so an unknown type and a registration without a
  // creator both end here.
  if (!registration || !registration->creator) return nullptr;
  return registration->creator(registration->type, registration->reader, registration->writer);
}

AbstractMinigameSave* HOMMinigameSaveStore::GetRecord(const MinigameInfo* info) {
  const HOMGameRMS* rms = HOMGameRMS::Instance();
  if (suspended_ || !rms || !info) return nullptr;
  const int slot = rms->GetCurrentProfileIndex();
  const std::string key = RecordKey(info->Type, info->Name, slot);
  if (AbstractMinigameSave* record = records_.Find(key)) return record;
  std::unique_ptr<AbstractMinigameSave> record = MakeRecord(registrations_.Find(info->Type));
  if (!record) return nullptr;
  record->name = info->Name;
  record->profile = slot;
  // The flag makes Save pass over the new record until it is cleared.
  record->empty = true;
  // Taken before the move empties the unique_ptr. The set owns the record, so the pointer dangles
  // once the record is removed.
  AbstractMinigameSave* stored = record.get();
  records_.Insert(key, std::move(record));
  return stored;
}

AbstractMinigameSave* HOMMinigameSaveStore::FindRecord(const std::string& key) const { return records_.Find(key); }

void HOMMinigameSaveStore::StoreRecord(std::unique_ptr<AbstractMinigameSave> record) {
  const std::string key = RecordKey(record->type, record->name, record->profile);
  // A refused record is deleted by the set.
  records_.Insert(key, std::move(record));
}

bool HOMMinigameSaveStore::Save(util::AbstractFile& file) {
  if (registrations_.IsEmpty()) return true;
  // Gathered first because the count goes into the file ahead of the records and has to match what
  // follows. Leaving out records without a writer also lets SaveRecord call the writer unchecked.
  std::vector<AbstractMinigameSave*> filled;
  for (const auto& entry : records_) {
    if (entry.second->writer && !entry.second->empty) filled.push_back(entry.second);
  }
  if (!WriteMinigameU32(file, kSectionTag) || !WriteMinigameU32(file, static_cast<uint32_t>(filled.size()))) {
    return false;
  }
  for (AbstractMinigameSave* record : filled) {
    if (!SaveRecord(file, *record)) return false;
  }
  return true;
}

bool HOMMinigameSaveStore::SaveRecord(util::AbstractFile& file, AbstractMinigameSave& record) {
  const int32_t profile = record.profile;
  if (!save_fields::WriteField(file, record.type, kTextFieldSize, "Minigame save type") ||
      !save_fields::WriteField(file, record.name, kTextFieldSize, "Minigame save name") ||
      !file.Write(&profile, sizeof(profile))) {
    return false;
  }
  // Type, name and slot stay outside the chunk so that a load can identify the record first and
  // then skip the payload as a whole if it cannot make that type.
  ChunkWriter chunk(file);
  return chunk.Begin() && record.writer(file, record) && WriteMinigameU32(file, kEndTag) && chunk.End();
}

bool HOMMinigameSaveStore::Load(vfs::FileData& data) {
  // Comes before the registration check, so the old records go even when nothing is read.
  Clear();
  if (registrations_.IsEmpty()) return true;
  const uint32_t start = data.position;
  uint32_t tag = 0;
  if (!ReadMinigameU32(data, &tag)) return false;
  if (tag != kSectionTag) {
    // Saves written while no kinds were registered hold no section: the next chunk starts here.
    data.position = start;
    LOG_COMMENT("No minigame data in the save");
    return true;
  }
  uint32_t count = 0;
  if (!ReadMinigameU32(data, &count)) return false;
  // The count is trusted for nothing but the loop: a damaged one ends at the first short read.
  for (int32_t i = 0; i < static_cast<int32_t>(count); ++i) {
    if (!LoadRecord(data)) return false;
  }
  return true;
}

bool HOMMinigameSaveStore::LoadRecord(vfs::FileData& data) {
  std::string type;
  std::string name;
  int32_t profile = 0;
  if (!ReadTextField(data, &type) || !ReadTextField(data, &name) ||
      !data.Read(&profile, sizeof(profile))) {
    return false;
  }
  ChunkReader chunk(data);
  // A negative result fails the record. Zero means there is no chunk, which a known type survives
  // because its reader finds the payload's end itself.
  const int begun = chunk.Begin();
  if (begun < 0) return false;
  std::unique_ptr<AbstractMinigameSave> record = MakeRecord(registrations_.Find(type));
  if (!record) {
    // Without a chunk there is no telling where the unknown payload ends.
    if (begun == 0) {
      LOG_ERROR("Minigame save of unknown type " << type << " cannot be skipped");
      return false;
    }
    // Reports success so that the records after it still load. The skipped one is not kept, so a
    // later Save writes the section without it.
    return chunk.End();
  }
  record->name = name;
  record->profile = profile;
  record->empty = false;
  if (!record->reader || !record->reader(data, *record)) {
    LOG_ERROR("Minigame save " << type << " " << name << " is damaged");
    return false;
  }
  // Stored before the end tag is checked, so a record whose payload was read stays in the set even
  // if the tag then fails the load.
  StoreRecord(std::move(record));
  uint32_t endTag = 0;
  return ReadMinigameU32(data, &endTag) && endTag == kEndTag;
}

void HOMMinigameSaveStore::RemoveProfile(int slot, ProfileRemoval removal) {
  if (registrations_.IsEmpty()) return;
  // The keys are copied first because taking records out changes the set being walked.
  std::vector<uint32_t> keys;
  for (const auto& entry : records_) keys.push_back(entry.first);
  // Records wait here until the set is empty, so that no shifted key meets one still in use.
  // Deleting slot 1 with kShift turns slot 2 into 1 and slot 3 into 2; storing the latter while
  // the old slot 2 record was still in place would find the key taken and delete the moved record.
  std::vector<std::unique_ptr<AbstractMinigameSave>> kept;
  for (uint32_t key : keys) {
    std::unique_ptr<AbstractMinigameSave> record = records_.TakeHash(key);
    if (record->profile == slot) continue;
    if (removal == ProfileRemoval::kShift && record->profile > slot) --record->profile;
    kept.push_back(std::move(record));
  }
  for (auto& record : kept) StoreRecord(std::move(record));
}

void HOMMinigameSaveStore::Clear() { records_.Clear(); }

void HOMMinigameSaveStore::DropRecord(const MinigameInfo* info, RecordDrop drop) {
  const HOMGameRMS* rms = HOMGameRMS::Instance();
  if (suspended_ || !rms || !info) return;
  const std::string key = RecordKey(info->Type, info->Name, rms->GetCurrentProfileIndex());
  AbstractMinigameSave* record = records_.Find(key);
  if (!record) return;
  if (drop == RecordDrop::kRemove) {
    records_.Remove(key);
  } else {
    // The record stays in place, so pointers from GetRecord remain valid, which removal would not
    // allow.
    record->empty = true;
  }
}

void HOMMinigameSaveStore::Reset() {
  records_.Clear();
  // This is what sets Reset apart from Clear: Save writes nothing and Load reads nothing until
  // kinds are registered again.
  registrations_.Clear();
  suspended_ = false;
}

}  // namespace hom
