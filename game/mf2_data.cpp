/*
 * Reads two Lua tables into records on first use and keeps one instance of each per process.
 * Instance makes the table, and its constructor loads the file and then closes the Lua state, so
 * readers work on C++ records alone. Ink-blot transitions are parsed one record to an entry, while
 * journal rows are walked by hand, as several rows can feed one character. After ResetGameData,
 * references and record pointers taken earlier dangle, and the next Instance reads the file anew.
 */
#include "game/mf2_data.h"

#include <memory>
#include <utility>

#include "core/log.h"
#include "script/bounded_read.h"
#include "script/scripthelper.h"

namespace {

// A transition's times in seconds and a blot's scale: far beyond honest content, and finite.
constexpr float kMaxTransitionSeconds = 3600.0f;
constexpr float kMaxInkblotScale = 1000.0f;

float ReadTransitionSeconds(const script::LuaObject& entry, const char* key, float defaultValue,
                            const num::DataPlace& place) {
  return script::GetBoundedFloat(entry, key, defaultValue, -kMaxTransitionSeconds, kMaxTransitionSeconds, place);
}

// The process's table of one kind: made and read on first use, deleted by ResetGameData.
template <typename Table>
std::unique_ptr<Table>& ProcessGameTable() {
  // Each Table type gets a static of its own, so one table can exist without the other.
  static std::unique_ptr<Table> table;
  return table;
}

template <typename Table>
Table& ProcessGameTableInstance() {
  std::unique_ptr<Table>& table = ProcessGameTable<Table>();
  // A reset leaves the pointer null, so this one test serves the first use and the first use after
  // a reset.
  if (!table) table = std::make_unique<Table>();
  return *table;
}

MF2InkblotInfo ReadInkblot(const script::LuaObject& entry, const num::DataPlace& place) {
  // The struct's own defaults are passed on as fallbacks, so a field left out keeps them: Type
  // "inkblot", Scale 1 by 1, Time 1, Delay 0.
  MF2InkblotInfo blot;
  blot.Item = script::GetString(entry, "Item", "");
  blot.Type = script::GetString(entry, "Type", blot.Type);
  blot.Inkblot = script::GetString(entry, "Inkblot", "");
  blot.Effect = script::GetString(entry, "Effect", "");
  blot.Scale = num::ClampPair(script::GetVec2(entry, "Scale", blot.Scale), -kMaxInkblotScale, kMaxInkblotScale,
                              blot.Scale, place, "Scale");
  blot.Time = ReadTransitionSeconds(entry, "Time", blot.Time, place);
  blot.Delay = ReadTransitionSeconds(entry, "Delay", blot.Delay, place);
  return blot;
}

}  // namespace

// ---- MF2InkblotTransitionData ----

MF2InkblotTransitionData& MF2InkblotTransitionData::Instance() {
  return ProcessGameTableInstance<MF2InkblotTransitionData>();
}

MF2InkblotTransitionData::MF2InkblotTransitionData() {
  // The class is final, so this virtual call in the constructor reaches its own LoadData. Close
  // comes after it, since reading needs the Lua state.
  LoadData();
  Close();
}

void MF2InkblotTransitionData::LoadData() { Load(kFile, kTable, true); }

void MF2InkblotTransitionData::ParseEntry(const script::LuaObject& entry) {
  auto record = std::make_unique<MF2InkblotTransitionInfo>();
  record->Name = script::GetString(entry, "Name", "");
  if (record->Name.empty()) return;
  record->Video = script::GetString(entry, "Video", "");
  record->VideoBg = script::GetString(entry, "VideoBg", "");
  const num::DataPlace place{kFile, record->Name};
  record->VideoDelay = ReadTransitionSeconds(entry, "VideoDelay", record->VideoDelay, place);
  record->VideoBgDelay = ReadTransitionSeconds(entry, "VideoBgDelay", record->VideoBgDelay, place);
  record->FadeDelay = ReadTransitionSeconds(entry, "FadeDelay", record->FadeDelay, place);
  record->Duration = ReadTransitionSeconds(entry, "Duration", record->Duration, place);
  script::ForEachTableAt(script::GetField(entry, "Inkblots"), [&record, &place](int, const script::LuaObject& blot) {
    record->Inkblots.push_back(ReadInkblot(blot, place));
  });
  if (record->Inkblots.empty()) {
    LOG_BADDATA("Warning!! Inkblot data " << record->Name << " does not contain any valid inkblots!!");
    return;
  }
  // Copied first: the record is moved away in the call below, and its Name must not be read
  // through a pointer that may already be empty.
  const std::string name = record->Name;
  AddRecord(name, std::move(record));
}

// ---- JournalCharactersData ----

JournalCharactersData& JournalCharactersData::Instance() { return ProcessGameTableInstance<JournalCharactersData>(); }

JournalCharactersData::JournalCharactersData() {
  LoadData();
  Close();
}

void JournalCharactersData::LoadData() {
  // Both are cleared together, since ordered_ points at the records.
  records_.Clear();
  ordered_.clear();
  if (!script::StateHolder::Load(kFile)) return;
  const script::LuaObject table = FindObject(kTable);
  if (!table.IsTable()) return;
  // Every description gets the next number over the whole table. The count is asked again after
  // every row, as the rows are read one at a time.
  int32_t entryOrder = 0;
  for (int i = 1; i <= table.GetCount(); ++i) {
    const script::LuaObject row = table.RawGetAt(i);
    if (row.IsTable() && ReadRow(row, entryOrder)) ++entryOrder;
  }
}

bool JournalCharactersData::ReadRow(const script::LuaObject& row, int32_t entryOrder) {
  const std::string name = script::GetString(row, "CharName", "");
  if (name.empty()) return false;
  // Rows for A, B, A give A order 0 with entries 0 and 2, and B order 1 with entry 1. The Image of
  // a later row is not read.
  JournalCharactersInfo* character = Find(name);
  if (!character) {
    auto made = std::make_unique<JournalCharactersInfo>();
    made->name = name;
    made->image = script::GetString(row, "Image", "");
    made->order = static_cast<int32_t>(ordered_.size());
    // Taken before the move; handing over the unique_ptr leaves the object where it is, so the
    // address stays good.
    character = made.get();
    if (!AddRecord(name, std::move(made))) return false;
    ordered_.push_back(character);
  }
  character->entries.push_back(JournalCharacterEntry{script::GetString(row, "Description", ""),
                                                     script::GetString(row, "Keyword", ""), entryOrder});
  return true;
}

void ResetGameData() {
  ProcessGameTable<MF2InkblotTransitionData>().reset();
  ProcessGameTable<JournalCharactersData>().reset();
}
