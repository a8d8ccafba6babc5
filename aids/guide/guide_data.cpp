/*
 * Reads the three guide tables into owned records and answers lookups on them. Each class has one
 * run-wide table, built by its constructor on the first request and dropped by DestroyInstance.
 * The order lists and image sets hold bare pointers to records owned elsewhere in the same table,
 * so they are valid only as long as that table. Entries take two passes, rows first and body texts
 * after, while chapters and pictures are finished row by row.
 */
#include "aids/guide/guide_data.h"

#include <utility>

#include "core/hash_name.h"
#include "core/log.h"
#include "core/string_utils.h"
#include "script/scripthelper.h"

namespace guide {

namespace {

constexpr const char* kEntriesFile = "infos/guide_entries.lua";
constexpr const char* kEntriesTable = "GuideEntries";
constexpr const char* kChaptersFile = "infos/guide_chapters.lua";
constexpr const char* kChaptersTable = "GuideChapters";
constexpr const char* kImagesFile = "infos/guide_images.lua";
constexpr const char* kImagesTable = "GuideImages";
// Between the pieces of a body text, and between the set names of a picture.
constexpr const char* kListSeparators = ",;|";

// Compares hashes rather than characters, with letter case ignored.
bool SameName(const std::string& a, const std::string& b) { return HashName(a, true) == HashName(b, true); }

std::string Read(const script::LuaObject& element, const char* key) {
  return script::GetString(element, key, std::string());
}

// One table of the run per class: made and read on first use, deleted by the run reset.
template <typename Table>
std::unique_ptr<Table>& RunTable() {
  // One static per Table type, so the accessor and the reset work on the same pointer.
  static std::unique_ptr<Table> table;
  return table;
}

template <typename Table>
Table& RunTableInstance() {
  std::unique_ptr<Table>& table = RunTable<Table>();
  // The pointer stays null until the constructor has returned, so code run while loading must not
  // ask for the same Instance: it would start a second load.
  if (!table) table = std::make_unique<Table>();
  return *table;
}

}  // namespace

// Matches by address, not by file name, so a repeated image is told apart from its first record.
int GuideImageSet::IndexOf(const GuideImage* picture, int fallback) const {
  for (size_t i = 0; i < pictures.size(); ++i) {
    if (pictures[i] == picture) return static_cast<int>(i);
  }
  return fallback;
}

int GuideImageSet::IndexOfName(const std::string& image, int fallback) const {
  for (size_t i = 0; i < pictures.size(); ++i) {
    if (SameName(pictures[i]->image, image)) return static_cast<int>(i);
  }
  return fallback;
}

std::string MakeImageRef(const GuideImageSet* set, int index) {
  if (!set) return std::string();
  // With two pictures in "maps", index 2 or -1 gives plain "maps", while 0 and 1 give a bracketed
  // position.
  if (index < 0 || index >= static_cast<int>(set->pictures.size())) return set->name;
  return set->name + "[" + IntToString(index) + "]";
}

// --- Entries ---------------------------------------------------------------------------------

GuideEntryData& GuideEntryData::Instance() { return RunTableInstance<GuideEntryData>(); }

// Entry pointers handed out earlier die with the table, so their holders must drop them first.
void GuideEntryData::DestroyInstance() { RunTable<GuideEntryData>().reset(); }

GuideEntryData::GuideEntryData() {
  LoadData();
  Close();
}

// "Old map[page: Cellar]" gives the text "Old map", the kind "page" and the target "Cellar".
// Whatever follows the last ']' is dropped.
GuideBodyItem GuideEntryData::ParsePiece(const std::string& piece) {
  GuideBodyItem item;
  const size_t open = piece.find('[');
  const size_t close = piece.rfind(']');
  // A lone bracket, or a ']' that only comes before the '[', leaves the piece as plain text
  // without a link.
  if (open == std::string::npos || close == std::string::npos || close < open) {
    item.text = piece;
    return item;
  }
  item.text = open > 0 ? piece.substr(0, open) : piece;
  // Cut by hand rather than tokenised: a link of a target alone (":x") must not read as a kind.
  const std::string inside = piece.substr(open + 1, close - open - 1);
  const size_t colon = inside.find(':');
  // Without a colon the count is npos, so everything inside the brackets becomes the kind and the
  // target stays empty.
  item.linkKind = Trim(inside.substr(0, colon));
  if (colon != std::string::npos) {
    // A second colon ends the target: in "a:b:c" the colons are at 1 and 3, so one character, "b",
    // is taken.
    const size_t next = inside.find(':', colon + 1);
    item.linkTarget = Trim(inside.substr(colon + 1, next == std::string::npos ? std::string::npos : next - colon - 1));
  }
  return item;
}

// The cut comes before brackets are looked at, so a link cannot contain a separator: "a[x:1,2]"
// falls into "a[x:1" and "2]", both plain text.
std::vector<GuideBodyItem> GuideEntryData::ParseBody(const std::string& text) {
  std::vector<GuideBodyItem> items;
  for (const std::string& piece : Tokenize(text, kListSeparators, true)) items.push_back(ParsePiece(piece));
  return items;
}

void GuideEntryData::LoadData() {
  records_.Clear();
  // This list points into the records just cleared, so the two must be emptied together.
  inFileOrder_.clear();
  layoutNames_.clear();
  script::ForEachEntry(*this, kEntriesFile, kEntriesTable,
                       [this](const script::LuaObject& element) { ReadEntry(element); });
  // Bodies are cut only after the whole file is read, because a later row of the same name may
  // still lengthen an earlier entry's text.
  for (GuideEntry* entry : inFileOrder_) {
    entry->bodyItems = ParseBody(entry->text);
    CollectLayout(entry->layout);
  }
}

void GuideEntryData::ReadEntry(const script::LuaObject& element) {
  const std::string name = Read(element, "Name");
  if (name.empty()) return;
  // Only "Text" is used from a repeated row; its other fields are ignored. A row dropped below for
  // lacking chapter or layout was never recorded, so the next row of that name counts as the
  // first.
  if (GuideEntry* first = Find(name)) {
    const std::string more = Read(element, "Text");
    // The joining "|" is also a list separator, so the added text starts a new body piece.
    if (!more.empty()) first->text += (first->text.empty() ? "" : "|") + more;
    return;
  }
  auto entry = std::make_unique<GuideEntry>();
  entry->name = name;
  entry->chapter = Read(element, "Chapter");
  entry->layout = Read(element, "Layout");
  entry->title = Read(element, "Title");
  entry->text = Read(element, "Text");
  entry->image = Read(element, "Image");
  entry->caption = Read(element, "Caption");
  entry->thumbnails = Read(element, "Thumbnails");
  entry->locationInfo = Read(element, "LocationInfo");
  entry->locationData = Read(element, "LocationData");
  entry->customData = Read(element, "CustomData");
  entry->appData = Read(element, "AppData");
  if (entry->chapter.empty() || entry->layout.empty()) {
    LOG_WARNING("Invalid guide entry data " << name << ": contains empty name, chapter or layout!!");
    return;
  }
  // The pointer is taken before the move empties entry; the record itself keeps its address under
  // its new owner.
  inFileOrder_.push_back(entry.get());
  AddRecord(name, std::move(entry));
}

void GuideEntryData::CollectLayout(const std::string& layout) {
  if (!StringVectorContainsNoCase(layoutNames_, layout.c_str())) layoutNames_.push_back(layout);
}

GuideEntry* GuideEntryData::Neighbour(const GuideEntry* entry, int step, bool crossChapters) const {
  if (!entry) return nullptr;
  for (size_t i = 0; i < inFileOrder_.size(); ++i) {
    if (inFileOrder_[i] != entry) continue;
    // Stepping back from index 0 wraps to the largest size_t, so the single check below covers
    // both ends of the list.
    const size_t next = i + step;
    if (next >= inFileOrder_.size()) return nullptr;
    GuideEntry* neighbour = inFileOrder_[next];
    // Only the direct neighbour is looked at. If a chapter's entries are interrupted by another
    // chapter, the walk stops there instead of skipping ahead.
    return crossChapters || SameName(neighbour->chapter, entry->chapter) ? neighbour : nullptr;
  }
  return nullptr;
}

GuideEntry* GuideEntryData::GetNextInChapter(const GuideEntry* entry, bool crossChapters) const {
  return Neighbour(entry, 1, crossChapters);
}

GuideEntry* GuideEntryData::GetPrevInChapter(const GuideEntry* entry, bool crossChapters) const {
  return Neighbour(entry, -1, crossChapters);
}

GuideEntry* GuideEntryData::GetFirstOfChapter(const std::string& chapter) const {
  // Must come before front(), which is undefined on an empty vector.
  if (inFileOrder_.empty()) return nullptr;
  if (chapter.empty()) return inFileOrder_.front();
  for (GuideEntry* entry : inFileOrder_) {
    if (SameName(entry->chapter, chapter)) return entry;
  }
  return nullptr;
}

// --- Chapters --------------------------------------------------------------------------------

GuideChapterData& GuideChapterData::Instance() { return RunTableInstance<GuideChapterData>(); }

void GuideChapterData::DestroyInstance() { RunTable<GuideChapterData>().reset(); }

GuideChapterData::GuideChapterData() {
  // Loading belongs in this constructor's body: the members already exist here, and virtual calls
  // reach this class's ParseEntry.
  Load(kChaptersFile, kChaptersTable, true);
  Close();
}

void GuideChapterData::ParseEntry(const script::LuaObject& entry) {
  auto chapter = std::make_unique<GuideChapter>();
  chapter->name = Read(entry, "Name");
  chapter->image = Read(entry, "Image");
  if (chapter->name.empty()) return;
  // Every named chapter is listed, repeated or not, so the branches below only decide who owns it.
  inFileOrder_.push_back(chapter.get());
  if (HasEntry(chapter->name)) {
    // Kept alive here because the list above points to it, though a lookup by name will not find
    // it.
    repeated_.push_back(std::move(chapter));
  } else {
    // The name is copied first, since the move may empty chapter before its name is read.
    const std::string name = chapter->name;
    AddRecord(name, std::move(chapter));
  }
}

// --- Pictures --------------------------------------------------------------------------------

GuideImageData& GuideImageData::Instance() { return RunTableInstance<GuideImageData>(); }

void GuideImageData::DestroyInstance() { RunTable<GuideImageData>().reset(); }

GuideImageData::GuideImageData() {
  Load(kImagesFile, kImagesTable, true);
  Close();
}

void GuideImageData::ParseEntry(const script::LuaObject& entry) {
  const std::string sets = Read(entry, "Sets");
  auto picture = std::make_unique<GuideImage>();
  picture->image = Read(entry, "Image");
  picture->caption = Read(entry, "Caption");
  // A picture without an image or a set is dropped without a log line.
  if (sets.empty() || picture->image.empty()) return;
  for (const std::string& name : Tokenize(sets, kListSeparators, true)) {
    GuideImageSet* set = sets_.Find(name);
    // A set is made at its first mention and gets a picture straight away, so a set that can be
    // found is never empty.
    if (!set) {
      auto made = std::make_unique<GuideImageSet>();
      made->name = name;
      set = made.get();
      sets_.Insert(name, std::move(made));
    }
    // The same object goes into each named set; its address stays good when ownership moves below.
    set->pictures.push_back(picture.get());
  }
  if (HasEntry(picture->image)) {
    // The sets already point to this picture, so a repeat must be kept rather than discarded.
    repeated_.push_back(std::move(picture));
  } else {
    const std::string image = picture->image;
    AddRecord(image, std::move(picture));
  }
}

}  // namespace guide
