// libFuzzer target: the game's own data tables (the ink-blot transitions and the journal's
// characters). The first byte picks the table; with the second byte even the rest is the table's
// Lua file as written (passed over unless it runs briefly as Lua), with it odd the rest is turned
// into entries of the keys the game reads set to hostile values (see GenerateHostileLua). A fresh
// table is read from the file and queried as the game queries it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/support/fuzz_hom_tables.h"
#include "fuzz/support/fuzz_stage.h"
#include "fuzz/support/fuzz_support.h"
#include "game/mf2_data.h"

namespace {

// Each record found again by its name, and the transition's length worked out as the ink-blot
// transition works it out.
void ReadInkblotTransitions() {
  MF2InkblotTransitionData table;
  for (const auto& [hash, record] : table.Records()) {
    if (!record || !table.Find(record->Name)) continue;
    float total = std::max({record->VideoDelay, record->VideoBgDelay, record->FadeDelay, record->Duration});
    for (const MF2InkblotInfo& blot : record->Inkblots) total = std::max(total, blot.Time + blot.Delay);
    static_cast<void>(total);
  }
}

// Each character found again by its name, its descriptions walked in order.
void ReadJournalCharacters() {
  JournalCharactersData table;
  for (const JournalCharactersInfo* character : table.InOrder()) {
    if (table.Find(character->name) != character) std::abort();
    int32_t previous = -1;
    for (const JournalCharacterEntry& entry : character->entries) {
      if (entry.order <= previous) std::abort();
      previous = entry.order;
    }
  }
}

struct GameTable {
  const char* file;
  const char* global;
  void (*readAndQuery)();
};

const GameTable kGameTables[] = {
    {MF2InkblotTransitionData::kFile, MF2InkblotTransitionData::kTable, &ReadInkblotTransitions},
    {JournalCharactersData::kFile, JournalCharactersData::kTable, &ReadJournalCharacters},
};

const std::vector<std::string>& GameTableKeys() {
  static const std::vector<std::string> keys = {
      "Name",  "Video", "VideoBg",  "VideoDelay", "VideoBgDelay", "FadeDelay", "Duration",
      "Inkblots", "Item", "Type", "Inkblot", "Effect", "Scale",   "Time",      "Delay",
      "CharName", "Image", "Description", "Keyword"};
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterDataStage("game_tables_fuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (size < 2) return 0;
  fuzz::EnterDataStage("game_tables_fuzz");
  const GameTable& table = kGameTables[bytes[0] % (sizeof(kGameTables) / sizeof(kGameTables[0]))];
  const fuzz::TableInput form = bytes[1] % 2 == 1 ? fuzz::TableInput::kGenerated : fuzz::TableInput::kAsWritten;
  if (!fuzz::PutTableInput(form, table.file, table.global, GameTableKeys(), bytes + 2, size - 2)) return 0;
  table.readAndQuery();
  std::remove(table.file);
  return 0;
}
