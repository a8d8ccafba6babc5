#pragma once

#include <memory>
#include <string>
#include <vector>

#include "aids/guide/guide_manager.h"
#include "core/vec.h"
#include "ui/widget_ref.h"

namespace ui {
class UIListWidget;
class UIScrollList;
class UIWidget;
}  // namespace ui

// The guide's three pages: the table of contents, the content page with its thumbnail strip and
// the picture popup. Their widgets are found by name once, at Init; a missing one is not used.
// Every button acts on its release. Main thread only.
namespace guide {

struct GuideChapter;
struct GuideEntry;
struct GuideImage;
struct GuideImageSet;
struct GuideLayout;
class GuideContentPage;

// A button per chapter, "chapter_1", "chapter_2" … (numbered without gaps), each with its
// "chapter_%d_text" and "chapter_%d_image".
class GuideTocPage : public GuidePage {
 public:
  struct ChapterSlot {
    ui::WidgetRef button;
    ui::WidgetRef image;
    ui::WidgetRef text;
    const GuideChapter* chapter = nullptr;
  };

  using GuidePage::GuidePage;

  std::string GetTypeName() const override { return "toc"; }
  void Init() override;
  // Chapter i of the file on button i; buttons without a chapter hidden. Always true.
  bool Open(const std::string& argument) override;
  // The clicked button's chapter opens; nothing for a button without one.
  virtual void OnChapterClicked(int event, ui::UIWidget* widget);
  // The chapter's first entry in the content page, and this page asks to close.
  virtual void OpenChapter(const GuideChapter* chapter);

  const std::vector<ChapterSlot>& GetSlots() const { return slots_; }

 private:
  std::vector<ChapterSlot> slots_;
};

// The thumbnails of the content page's entry: "thumbnail_1", "thumbnail_2" … (numbered without
// gaps), each with its "thumbnail_%d_image" and "thumbnail_%d_caption"; a click opens the
// picture popup at that picture.
class GuideThumbnailStrip {
 public:
  struct ThumbSlot {
    ui::WidgetRef button;
    ui::WidgetRef image;
    ui::WidgetRef caption;
    const GuideImage* picture = nullptr;
  };

  // The page owns the strip.
  explicit GuideThumbnailStrip(GuideContentPage* page) : page_(page) {}
  virtual ~GuideThumbnailStrip() = default;
  GuideThumbnailStrip(const GuideThumbnailStrip&) = delete;
  GuideThumbnailStrip& operator=(const GuideThumbnailStrip&) = delete;

  virtual void Init();
  // Picture i of the set on thumbnail i; the others hidden. Null hides them all.
  virtual void SetImageSet(const GuideImageSet* set);
  virtual void OnThumbClicked(int event, ui::UIWidget* widget);
  // A release opens the popup at the picture's first place in the set.
  virtual void OnThumbActivated(const ThumbSlot& slot, int event);

  const std::vector<ThumbSlot>& GetSlots() const { return slots_; }

 private:
  GuideContentPage* page_;
  const GuideImageSet* set_ = nullptr;
  std::vector<ThumbSlot> slots_;
  GuideButtonBindings bindings_;
};

// One entry at a time in the entry's layout, with previous and next within the chapter, the body
// list scrolled by two buttons, the thumbnails of the entry's set, and two ways out: the exit
// button returns to the table of contents, "shutdown_btn" leaves the guide.
class GuideContentPage : public GuidePage {
 public:
  GuideContentPage(GuideManager* guide, ui::UIWidget* panel);
  ~GuideContentPage() override;

  std::string GetTypeName() const override { return "page"; }
  // The buttons, every layout the entries use planted in this panel, and the thumbnail strip
  // when the guide uses one.
  void Init() override;
  bool Show(const std::string& argument) override;
  // Reopens the table of contents first, unless leaving by the shutdown button or the guide has
  // stopped.
  void Hide() override;
  void Update(float dt) override;
  // The entry in its layout, the scroll buttons shown only when the body has more lines than fit;
  // an unknown layout is logged and the layout shown before stays.
  void Refresh() override;
  // A list body to its first row, or to its end.
  void ScrollUp(int step) override;
  void ScrollDown(int step) override;
  void RequestClose() override;
  // The entry named by the argument's part before any bracket; false for an unknown name.
  bool Open(const std::string& argument) override;
  void Reset() override;

  virtual void OnShutdown();
  virtual void OnScrollUpButton() { ScrollUp(1); }
  virtual void OnScrollDownButton() { ScrollDown(1); }
  virtual void OnNext();
  virtual void OnPrev();
  // Whether Update reports the pointer over the body list.
  virtual bool TracksBodyHover() const { return false; }
  virtual void OnBodyHover(ui::UIListWidget* list, const Vec2& pointer);
  virtual void OnBodyHoverOff(ui::UIListWidget* list, const Vec2& pointer);

  // Null while the page shows no entry.
  const GuideEntry* GetEntry() const { return entry_; }
  const GuideLayout* GetLayout() const { return layout_; }
  GuideThumbnailStrip* GetThumbnails() const { return thumbnails_.get(); }
  ui::UIListWidget* GetBodyList() const;
  ui::UIScrollList* GetBodyScrollList() const;

 private:
  // Moves to the neighbour when there is one, with the guide's hooks around it.
  void MoveTo(GuideEntry* neighbour);
  void ForgetLayout();
  // The scroll buttons only while the body holds more than it shows.
  void ShowScrollButtons();

  const GuideEntry* entry_ = nullptr;
  GuideLayout* layout_ = nullptr;
  std::unique_ptr<GuideThumbnailStrip> thumbnails_;
  ui::WidgetRef scrollUp_;
  ui::WidgetRef scrollDown_;
  ui::WidgetRef next_;
  ui::WidgetRef prev_;
  ui::WidgetRef shutdown_;
  ui::WidgetRef bodyList_;
  ui::WidgetRef bodyScrollList_;
  bool shutdownRequested_ = false;
};

// One picture of an image set with its caption, opened by a picture reference ("maps[2]"), with
// previous and next greyed at the ends of the set.
class GuideImagePopup : public GuidePage {
 public:
  using GuidePage::GuidePage;

  std::string GetTypeName() const override { return "popup"; }
  void Init() override;
  void Refresh() override;
  void ScrollUp(int step) override;
  void ScrollDown(int step) override;
  // Hides at once, without waiting for the guide's update.
  void RequestClose() override;
  // The set before the bracket, the position inside it (its leading digits; 0 without); false
  // for an unknown set.
  bool Open(const std::string& argument) override;
  void Reset() override;

  virtual void OnNextButton() { ScrollDown(1); }
  virtual void OnPrevButton() { ScrollUp(1); }

  const GuideImageSet* GetSet() const { return set_; }
  int GetIndex() const { return index_; }

 private:
  const GuideImageSet* set_ = nullptr;
  int index_ = 0;
  ui::WidgetRef title_;
  ui::WidgetRef image_;
  ui::WidgetRef caption_;
  ui::WidgetRef next_;
  ui::WidgetRef prev_;
};

}  // namespace guide
