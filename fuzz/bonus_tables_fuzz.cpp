// libFuzzer target: the bonus content's five tables. The first byte picks the table; with the
// second byte even the rest is the table's Lua file as written (passed over unless it runs
// briefly as Lua), with it odd the rest is turned into entries of the keys the tables read set to
// hostile values (see GenerateHostileLua). A fresh table is read from the file and queried as the
// bonus screens query it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "aids/bonus/bonus_data.h"
#include "aids/run_state.h"
#include "fuzz/support/fuzz_hom_tables.h"
#include "fuzz/support/fuzz_stage.h"
#include "fuzz/support/fuzz_support.h"

namespace {

// Every file-order record is a distinct one its name finds, and the list ends at Count.
template <typename Table>
void ReadFileOrder() {
  const Table& table = Table::Instance();
  for (size_t i = 0; i < table.Count(); ++i) {
    const auto* record = table.GetItem(static_cast<int>(i));
    if (!record || table.Find(record->Name) != record) std::abort();
  }
  if (table.GetItem(static_cast<int>(table.Count())) || table.GetItem(-1)) std::abort();
}

// Every replay entry is found by its name, its order below the entries read.
template <typename Table>
void ReadReplays() {
  const Table& table = Table::Instance();
  for (const auto& [hash, record] : table.Records()) {
    if (!record || table.Find(record->Name) != record || record->order < 0) std::abort();
    static_cast<void>(CutsceneListData::UnlockKeyword(record->Name));
  }
}

struct BonusTable {
  const char* file;
  const char* global;
  void (*readAndQuery)();
};

const BonusTable kBonusTables[] = {
    {"infos/soundtrack.lua", "Soundtrack", &ReadFileOrder<SoundtrackData>},
    {"infos/wallpapers.lua", "Wallpapers", &ReadFileOrder<WallpaperData>},
    {"infos/conceptart.lua", "ConceptArt", &ReadFileOrder<ConceptArtData>},
    {"infos/cutscene_list.lua", "CutsceneList", &ReadReplays<CutsceneListData>},
    {"infos/minigame_replay.lua", "MinigameReplay", &ReadReplays<MinigameReplayData>},
};

const std::vector<std::string>& BonusTableKeys() {
  static const std::vector<std::string> keys = {"Name",     "ImageOff", "ImageOn",   "Title",     "Icon4x3",
                                                "Icon16x9", "Image4x3", "Image16x9", "IconOff",   "IconOn",
                                                "Image",    "ce",       "Room"};
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterDataStage("bonus_tables_fuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (size < 2) return 0;
  fuzz::EnterDataStage("bonus_tables_fuzz");
  const BonusTable& table = kBonusTables[bytes[0] % (sizeof(kBonusTables) / sizeof(kBonusTables[0]))];
  const fuzz::TableInput form = bytes[1] % 2 == 1 ? fuzz::TableInput::kGenerated : fuzz::TableInput::kAsWritten;
  if (!fuzz::PutTableInput(form, table.file, table.global, BonusTableKeys(), bytes + 2, size - 2)) return 0;
  table.readAndQuery();
  // The next input reads the tables afresh.
  aids::ResetAidsState();
  std::remove(table.file);
  return 0;
}
