#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/named_set.h"
#include "script/state_data_abstract.h"

// The strategy guide's contents: its pages, chapters and pictures, read from three "infos"
// tables the first time each is asked for and kept, unchanged, until the run reset. Main thread
// only.
namespace guide {

// One piece of a page's body text, with the link it carries (both empty when it carries none).
struct GuideBodyItem {
  std::string text;
  std::string linkKind;
  std::string linkTarget;

  bool HasLink() const { return !linkKind.empty() || !linkTarget.empty(); }
};

// One page of "GuideEntries".
struct GuideEntry {
  std::string name;
  std::string chapter;
  // The layout panel "ui/" + layout + ".ui" shows the page.
  std::string layout;
  std::string title;
  std::string text;
  // Up to three image files separated by ','.
  std::string image;
  std::string caption;
  // The image set of the page's thumbnail strip.
  std::string thumbnails;
  // Read only by the framework's page choice.
  std::string locationInfo;
  std::string locationData;
  std::string customData;
  std::string appData;
  // The body text cut into pieces.
  std::vector<GuideBodyItem> bodyItems;
};

// One chapter of "GuideChapters": its name is also its table-of-contents button's text.
struct GuideChapter {
  std::string name;
  std::string image;
};

// One picture of "GuideImages", keyed by its image file.
struct GuideImage {
  std::string image;
  std::string caption;
};

// The pictures that name a set, in file order (not owned); a set exists once a picture names it.
struct GuideImageSet {
  std::string name;
  std::vector<const GuideImage*> pictures;

  int IndexOf(const GuideImage* picture, int fallback) const;
  // The first picture of that image, letter case ignored.
  int IndexOfName(const std::string& image, int fallback) const;
};

// The set's name with the picture's position in brackets ("maps[1]"); the name alone for a
// position outside the set, "" without a set. The picture popup reads this form back.
std::string MakeImageRef(const GuideImageSet* set, int index);

// "infos/guide_entries.lua", "GuideEntries". A repeated name adds its "Text" to the first entry
// of that name ("|" between); an entry without chapter or layout is dropped with a WARNING.
class GuideEntryData : public script::StateDataAbstract<GuideEntry> {
 public:
  // The run's table, read on the first call.
  static GuideEntryData& Instance();
  // Deletes the run's table; the next Instance reads the file again.
  static void DestroyInstance();

  // Reads the file and lets go of its Lua state.
  GuideEntryData();

  // Cuts a body text at ',', ';' and '|' into pieces, each "text[kind:target]" with an optional
  // link found by the first '[' and the last ']' (the whole piece is the text when nothing stands
  // before the bracket).
  static std::vector<GuideBodyItem> ParseBody(const std::string& text);
  // One piece of that syntax.
  static GuideBodyItem ParsePiece(const std::string& piece);

  std::vector<GuideEntry*> GetEntries() const { return inFileOrder_; }
  // Every layout the entries name, once (letter case ignored), in order of first use.
  std::vector<std::string> GetLayoutNames() const { return layoutNames_; }
  // The entry after (before) the given one in file order; null past the end, for an entry that
  // is not listed and, unless crossChapters, when the neighbour belongs to another chapter.
  GuideEntry* GetNextInChapter(const GuideEntry* entry, bool crossChapters) const;
  GuideEntry* GetPrevInChapter(const GuideEntry* entry, bool crossChapters) const;
  // The first entry of the chapter (letter case ignored); of the file for an empty name.
  GuideEntry* GetFirstOfChapter(const std::string& chapter) const;

  void LoadData() override;

 private:
  GuideEntry* Neighbour(const GuideEntry* entry, int step, bool crossChapters) const;
  void ReadEntry(const script::LuaObject& element);
  void CollectLayout(const std::string& layout);

  std::vector<GuideEntry*> inFileOrder_;
  std::vector<std::string> layoutNames_;
};

// "infos/guide_chapters.lua", "GuideChapters". A repeated name is listed twice; lookups by name
// find the first.
class GuideChapterData : public script::StateDataAbstract<GuideChapter> {
 public:
  static GuideChapterData& Instance();
  static void DestroyInstance();

  GuideChapterData();

  std::vector<const GuideChapter*> GetChapters() const { return inFileOrder_; }

  void ParseEntry(const script::LuaObject& entry) override;

 private:
  std::vector<const GuideChapter*> inFileOrder_;
  std::vector<std::unique_ptr<GuideChapter>> repeated_;
};

// "infos/guide_images.lua", "GuideImages": the pictures by image file and the sets their "Sets"
// name (cut at ',', ';' and '|'). A repeated image stays in its sets; lookups by name find the
// first.
class GuideImageData : public script::StateDataAbstract<GuideImage> {
 public:
  static GuideImageData& Instance();
  static void DestroyInstance();

  GuideImageData();

  GuideImageSet* FindSet(const std::string& name) const { return sets_.Find(name); }

  void ParseEntry(const script::LuaObject& entry) override;

 private:
  num::NamedSet<GuideImageSet> sets_;
  std::vector<std::unique_ptr<GuideImage>> repeated_;
};

}  // namespace guide
