/*
 * Reads the bonus tables from their Lua files and answers lookups on them. A first call to a
 * class's Instance() builds the table, and its constructor runs the whole load, with ParseEntry
 * turning one Lua entry into one record. Soundtrack, wallpaper and concept art records pass
 * through Keep, which also notes their file order in a list of pointers. Cutscene and mini-game
 * records carry an order number instead, for the lists to sort by. DestroyInstance frees the
 * table, so the next Instance() reads the file again.
 */
#include "aids/bonus/bonus_data.h"

#include <memory>
#include <utility>

#include "core/log.h"
#include "core/string_utils.h"
#include "hom/save/hom_game_rms.h"
#include "script/scripthelper.h"

namespace {

constexpr const char* kSoundtrackFile = "infos/soundtrack.lua";
constexpr const char* kSoundtrackTable = "Soundtrack";
constexpr const char* kWallpaperFile = "infos/wallpapers.lua";
constexpr const char* kWallpaperTable = "Wallpapers";
constexpr const char* kConceptArtFile = "infos/conceptart.lua";
constexpr const char* kConceptArtTable = "ConceptArt";
constexpr const char* kCutsceneListFile = "infos/cutscene_list.lua";
constexpr const char* kCutsceneListTable = "CutsceneList";
constexpr const char* kMinigameReplayFile = "infos/minigame_replay.lua";
constexpr const char* kMinigameReplayTable = "MinigameReplay";
constexpr const char* kUnlockedSuffix = "_unlocked";

// A key the entry lacks gives an empty text, which is how the ParseEntry methods recognise an
// entry without a Name.
std::string ReadText(const script::LuaObject& entry, const std::string& key) {
  return script::GetString(entry, key.c_str(), std::string());
}

// One table of the run per class: made and read on first use, deleted by the run reset.
template <typename Table>
std::unique_ptr<Table>& BonusTableSlot() {
  // Each Table type gets its own static slot. Resetting it frees the records too, so no reference
  // or record pointer may be held across DestroyInstance.
  static std::unique_ptr<Table> table;
  return table;
}

template <typename Table>
Table& BonusTableInstance() {
  std::unique_ptr<Table>& table = BonusTableSlot<Table>();
  // The slot stays null until the constructor, and with it the file read, has finished. A
  // ParseEntry that called its own Instance() would therefore start a second read.
  if (!table) table = std::make_unique<Table>();
  return *table;
}

}  // namespace

const char* WallpaperInfo::AspectSuffix(int aspect) { return aspect == 1 ? "16x9" : "4x3"; }

// Called from the constructors of the derived tables, not from this class's own: only there does
// the virtual ParseEntry already resolve to the derived version.
template <typename Info>
void FileOrderBonusTable<Info>::Read(const char* file, const char* table) {
  this->Load(file, table, true);
  this->Close();
}

template <typename Info>
void FileOrderBonusTable<Info>::Keep(std::unique_ptr<Info> record, const char* table) {
  // An entry without a Name goes silently; only a repeat is logged.
  if (record->Name.empty()) return;
  if (this->HasEntry(record->Name)) {
    LOG_BADDATA("Bonus table " << table << " repeats the name '" << record->Name << "': the entry is left out");
    return;
  }
  // The pointer and a copy of the name are taken first, because the move leaves record null and
  // the name would otherwise live inside the object being handed over.
  Info* kept = record.get();
  const std::string name = record->Name;
  // Only a record the table accepted enters the file order, so the list never points at one that
  // was refused and freed.
  if (this->AddRecord(name, std::move(record))) inFileOrder_.push_back(kept);
}

// The template's bodies live in this source file, so each record type used with it needs its own
// instantiation here or its table will not link.
template class FileOrderBonusTable<SoundtrackInfo>;
template class FileOrderBonusTable<WallpaperInfo>;
template class FileOrderBonusTable<ConceptArtInfo>;

// --- Soundtrack ------------------------------------------------------------------------------

SoundtrackData& SoundtrackData::Instance() { return BonusTableInstance<SoundtrackData>(); }
void SoundtrackData::DestroyInstance() { BonusTableSlot<SoundtrackData>().reset(); }
SoundtrackData::SoundtrackData() { Read(kSoundtrackFile, kSoundtrackTable); }

void SoundtrackData::ParseEntry(const script::LuaObject& entry) {
  auto record = std::make_unique<SoundtrackInfo>();
  record->Name = ReadText(entry, "Name");
  record->ImageOff = ReadText(entry, "ImageOff");
  record->ImageOn = ReadText(entry, "ImageOn");
  record->Title = ReadText(entry, "Title");
  Keep(std::move(record), kSoundtrackTable);
}

// --- Wallpapers ------------------------------------------------------------------------------

WallpaperData& WallpaperData::Instance() { return BonusTableInstance<WallpaperData>(); }
void WallpaperData::DestroyInstance() { BonusTableSlot<WallpaperData>().reset(); }
WallpaperData::WallpaperData() { Read(kWallpaperFile, kWallpaperTable); }

void WallpaperData::ParseEntry(const script::LuaObject& entry) {
  auto record = std::make_unique<WallpaperInfo>();
  record->Name = ReadText(entry, "Name");
  // Both arrays are indexed by aspect in the order AspectSuffix uses: 0 reads "Icon4x3" and
  // "Image4x3", 1 reads "Icon16x9" and "Image16x9".
  std::string* icons[] = {&record->Icon4x3, &record->Icon16x9};
  std::string* images[] = {&record->Image4x3, &record->Image16x9};
  for (int aspect = 0; aspect < 2; ++aspect) {
    const std::string suffix = WallpaperInfo::AspectSuffix(aspect);
    *icons[aspect] = ReadText(entry, "Icon" + suffix);
    *images[aspect] = ReadText(entry, "Image" + suffix);
  }
  Keep(std::move(record), kWallpaperTable);
}

// --- Concept art -----------------------------------------------------------------------------

ConceptArtData& ConceptArtData::Instance() { return BonusTableInstance<ConceptArtData>(); }
void ConceptArtData::DestroyInstance() { BonusTableSlot<ConceptArtData>().reset(); }
ConceptArtData::ConceptArtData() { Read(kConceptArtFile, kConceptArtTable); }

void ConceptArtData::ParseEntry(const script::LuaObject& entry) {
  auto record = std::make_unique<ConceptArtInfo>();
  record->Name = ReadText(entry, "Name");
  record->IconOff = ReadText(entry, "IconOff");
  record->IconOn = ReadText(entry, "IconOn");
  record->ImageOff = ReadText(entry, "ImageOff");
  record->ImageOn = ReadText(entry, "ImageOn");
  Keep(std::move(record), kConceptArtTable);
}

// --- Cutscenes -------------------------------------------------------------------------------

CutsceneListData& CutsceneListData::Instance() { return BonusTableInstance<CutsceneListData>(); }
void CutsceneListData::DestroyInstance() { BonusTableSlot<CutsceneListData>().reset(); }

// nextOrder_ has its initial 0 before this body runs, so the numbering starts afresh with each new
// table.
CutsceneListData::CutsceneListData() {
  Load(kCutsceneListFile, kCutsceneListTable, true);
  Close();
}

void CutsceneListData::ParseEntry(const script::LuaObject& entry) {
  auto record = std::make_unique<CutsceneListInfo>();
  record->Name = ReadText(entry, "Name");
  // Leaving before nextOrder_ is touched keeps nameless entries out of the numbering: the entries
  // A, nameless, B get the orders 0 for A and 1 for B.
  if (record->Name.empty()) return;
  record->Image = ReadText(entry, "Image");
  record->ImageOn = ReadText(entry, "ImageOn");
  record->Title = ReadText(entry, "Title");
  record->ce = script::GetBool(entry, "ce", false);
  // A repeated Name still uses up its number, so that the orders follow the file's lines.
  record->order = nextOrder_++;
  // Copied because the record, and the Name in it, is moved away in the next call.
  const std::string name = record->Name;
  AddRecord(name, std::move(record));
}

// For example, both "intro" and "intro[2]" give "intro_unlocked", so variants of one story share a
// keyword.
std::string CutsceneListData::UnlockKeyword(const std::string& name) {
  return SplitBrackets(name, '[', ']').first + kUnlockedSuffix;
}

bool CutsceneListData::IsUnlocked(const std::string& name) {
  HOMGameRMS* store = HOMGameRMS::Instance();
  return store && store->TestKeywords(UnlockKeyword(name), HOMGameRMS::KeywordMatch::All, nullptr);
}

// --- Mini-game replays -----------------------------------------------------------------------

MinigameReplayData& MinigameReplayData::Instance() { return BonusTableInstance<MinigameReplayData>(); }
void MinigameReplayData::DestroyInstance() { BonusTableSlot<MinigameReplayData>().reset(); }

MinigameReplayData::MinigameReplayData() {
  Load(kMinigameReplayFile, kMinigameReplayTable, true);
  Close();
}

void MinigameReplayData::ParseEntry(const script::LuaObject& entry) {
  auto record = std::make_unique<MinigameReplayInfo>();
  record->Name = ReadText(entry, "Name");
  if (record->Name.empty()) return;
  record->Image = ReadText(entry, "Image");
  record->ImageOn = ReadText(entry, "ImageOn");
  record->Title = ReadText(entry, "Title");
  record->Room = ReadText(entry, "Room");
  // Counted before the record is added: the first gets 0, the second 1. Unlike the cutscenes'
  // counter, the number advances only when the table itself grows.
  record->order = static_cast<int32_t>(records_.Count());
  const std::string name = record->Name;
  AddRecord(name, std::move(record));
}
