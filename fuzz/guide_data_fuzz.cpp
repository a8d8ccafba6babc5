// libFuzzer target: the strategy guide's three tables (its entries with their bodies and layout
// names, its chapters and its pictures) and its layouts. The first byte picks the table or, past
// them, a layout; for a table, with the second byte even the rest is the table's Lua file as
// written (passed over unless it runs briefly as Lua), with it odd the rest is turned into entries
// of the keys the tables read set to hostile values (see GenerateHostileLua). The tables are read
// afresh and walked as the guide's pages walk them: every entry's neighbours both ways within and
// across chapters, every chapter's first entry, every body's links and every picture's place in
// its sets. A layout's input (after the second byte) is the ".ui" file of the layout
// "fuzz_layout", planted into a content page, its fields bound, filled, drawn and its body
// clicked row by row.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "aids/guide/guide_data.h"
#include "aids/guide/guide_layout.h"
#include "core/string_utils.h"
#include "fuzz/support/fuzz_hom_tables.h"
#include "fuzz/support/fuzz_stage.h"
#include "fuzz/support/fuzz_support.h"
#include "tests/support/recording_graphics.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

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

// A popup opens one set at one picture, and finds the picture by walking the set: the first
// picture's first names are tried as sets, so that the walk stays linear in the table.
void WalkPictures() {
  constexpr size_t kPicturesTried = 1;
  constexpr size_t kNamesTried = 2;
  const guide::GuideImageData& table = guide::GuideImageData::Instance();
  size_t tried = 0;
  for (const auto& [hash, picture] : table.Records()) {
    if (!picture || ++tried > kPicturesTried) break;
    std::vector<std::string> names = Tokenize(picture->caption + "," + picture->image, ",;|", true);
    if (names.size() > kNamesTried) names.resize(kNamesTried);
    for (const std::string& name : names) {
      const guide::GuideImageSet* set = table.FindSet(name);
      if (!set) continue;
      const int index = set->IndexOfName(picture->image, -1);
      static_cast<void>(guide::MakeImageRef(set, index));
      static_cast<void>(set->IndexOf(picture, -1));
    }
  }
}

constexpr const char* kLayoutName = "fuzz_layout";
constexpr const char* kLayoutFile = "ui/fuzz_layout.ui";
constexpr const char* kPageFile = "ui/guide_page.ui";
// The content page the layouts are planted in: its "layouts" child holds them.
constexpr const char* kPage = R"(Panel = { Name = "guide_page", Size = { 1, 1 }, Children = {
  { Name = "layouts", Type = "Widget", Pos = { 0, 0 }, Size = { 1, 1 } } } })";

// The layout planted, every kind of field bound, filled with texts, pictures and body rows with
// links, drawn, and its body and rows clicked.
void PlantLayout(RecordingGraphics& graphics) {
  ui::UIManager& ui = ui::UIManager::Instance();
  fuzz::PutFile(kPageFile, kPage, std::char_traits<char>::length(kPage));
  ui::UIWidget* page = ui.LoadPanel(kPageFile);
  if (!page) std::abort();
  {
    guide::GuideLayoutManager layouts;
    layouts.SetHost(page);
    layouts.AddField("title", guide::GuideLayoutField::kText, false);
    layouts.AddField("image", guide::GuideLayoutField::kImage, false);
    layouts.AddField("body", guide::GuideLayoutField::kList, false);
    layouts.AddField("thumbnails", guide::GuideLayoutField::kScrollList, false);
    layouts.AddLayouts({kLayoutName, kLayoutName});
    guide::GuideLayout* layout = layouts.SelectLayout(kLayoutName);
    const std::vector<guide::GuideBodyItem> body =
        guide::GuideEntryData::ParseBody("first|see [entry:b]|[:c]|[x]|" + std::string(300, 'w'));
    layouts.SetFieldText(layout, "title", "TITLE");
    layouts.SetFieldText(layout, "image", "spark.png|tile.png|missing.png");
    layouts.SetFieldText(layout, "thumbnails", "a|b|c|d");
    layouts.SetFieldItems(layout, "body", body);
    layouts.SetFieldItems(layout, "thumbnails", body);
    for (int frame = 0; frame < 2; ++frame) {
      ui.Update(1.0f / 30.0f);
      ui.Render();
    }
    if (layout) {
      for (const auto& [hash, binding] : layout->bindings) {
        if (ui::UIWidget* widget = binding->widget.Get()) {
          layouts.OnListEvent(ui::UIWidget::kEventLmbRelease, widget);
          widget->FireEvent(ui::UIWidget::kEventLmbRelease);
        }
      }
    }
    graphics.Clear();
  }
  ui.Reset();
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
  RecordingGraphics& graphics = fuzz::EnterDataStage("guide_data_fuzz");
  constexpr size_t kTableCount = sizeof(kGuideTables) / sizeof(kGuideTables[0]);
  if (bytes[0] % (kTableCount + 1) == kTableCount) {
    if (!fuzz::RunsBriefly(bytes + 2, size - 2)) return 0;
    fuzz::PutFile(kLayoutFile, bytes + 2, size - 2);
    PlantLayout(graphics);
    std::remove(kLayoutFile);
    return 0;
  }
  const GuideTable& table = kGuideTables[bytes[0] % (kTableCount + 1)];
  const fuzz::TableInput form = bytes[1] % 2 == 1 ? fuzz::TableInput::kGenerated : fuzz::TableInput::kAsWritten;
  if (!fuzz::PutTableInput(form, table.file, table.global, GuideTableKeys(), bytes + 2, size - 2)) return 0;
  DestroyTables();
  table.readAndWalk();
  DestroyTables();
  std::remove(table.file);
  return 0;
}
