// libFuzzer target: the strategy guide's three tables (its entries with their bodies and layout
// names, its chapters and its pictures). The first byte picks the table; with the second byte even
// the rest is the table's Lua file as written (passed over unless it runs briefly as Lua), with it
// odd the rest is turned into entries of the keys the tables read set to hostile values (see
// GenerateHostileLua). The tables are read afresh and walked as the guide's pages walk them: every
// entry's neighbours both ways within and across chapters, every chapter's first entry, every
// body's links and every picture's place in its sets.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "aids/guide/guide_data.h"
#include "core/string_utils.h"
#include "fuzz/support/fuzz_hom_tables.h"
#include "fuzz/support/fuzz_stage.h"
#include "fuzz/support/fuzz_support.h"

namespace {

void WalkEntries() {
  const guide::GuideEntryData& table = guide::GuideEntryData::Instance();
  const std::vector<guide::GuideEntry*> entries = table.GetEntries();
  for (const guide::GuideEntry* entry : entries) {
    if (table.Find(entry->name) != entry) std::abort();
    for (const bool cross : {false, true}) {
      const guide::GuideEntry* next = table.GetNextInChapter(entry, cross);
      if (next && table.GetPrevInChapter(next, cross) != entry) std::abort();
    }
    if (!table.GetFirstOfChapter(entry->chapter)) std::abort();
    for (const guide::GuideBodyItem& item : entry->bodyItems) {
      if (item.HasLink()) static_cast<void>(table.Find(item.linkTarget));
    }
  }
  for (const std::string& layout : table.GetLayoutNames()) {
    if (layout.empty()) std::abort();
  }
}

void WalkChapters() {
  const guide::GuideChapterData& table = guide::GuideChapterData::Instance();
  for (const guide::GuideChapter* chapter : table.GetChapters()) {
    if (!chapter || !table.Find(chapter->name)) std::abort();
  }
}

void WalkPictures() {
  const guide::GuideImageData& table = guide::GuideImageData::Instance();
  for (const auto& [hash, picture] : table.Records()) {
    if (!picture) continue;
    for (const std::string& name : Tokenize(picture->caption + "," + picture->image, ",;|", true)) {
      const guide::GuideImageSet* set = table.FindSet(name);
      if (!set) continue;
      const int index = set->IndexOfName(picture->image, -1);
      static_cast<void>(guide::MakeImageRef(set, index));
      static_cast<void>(set->IndexOf(picture, -1));
    }
  }
}

void DestroyTables() {
  guide::GuideEntryData::DestroyInstance();
  guide::GuideChapterData::DestroyInstance();
  guide::GuideImageData::DestroyInstance();
}

struct GuideTable {
  const char* file;
  const char* global;
  void (*readAndWalk)();
};

const GuideTable kGuideTables[] = {
    {"infos/guide_entries.lua", "GuideEntries", &WalkEntries},
    {"infos/guide_chapters.lua", "GuideChapters", &WalkChapters},
    {"infos/guide_images.lua", "GuideImages", &WalkPictures},
};

const std::vector<std::string>& GuideTableKeys() {
  static const std::vector<std::string> keys = {
      "Name",       "Chapter",      "Layout",     "Title",      "Text",    "Image",   "Caption",
      "Thumbnails", "LocationInfo", "LocationData", "CustomData", "AppData", "Sets"};
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterDataStage("guide_data_fuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (size < 2) return 0;
  fuzz::EnterDataStage("guide_data_fuzz");
  const GuideTable& table = kGuideTables[bytes[0] % (sizeof(kGuideTables) / sizeof(kGuideTables[0]))];
  const bool generated = bytes[1] % 2 == 1;
  bytes += 2;
  size -= 2;
  if (generated) {
    const std::string lua = fuzz::GenerateHostileLua(table.global, GuideTableKeys(), bytes, size);
    fuzz::PutFile(table.file, lua.data(), lua.size());
  } else {
    if (!fuzz::RunsBriefly(bytes, size)) return 0;
    fuzz::PutFile(table.file, bytes, size);
  }
  DestroyTables();
  table.readAndWalk();
  DestroyTables();
  std::remove(table.file);
  return 0;
}
