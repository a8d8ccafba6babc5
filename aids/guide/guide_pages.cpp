/*
 * Implements the guide's three pages and the thumbnail strip. The table of contents opens a
 * chapter's first entry on the content page, which fills a layout through GuideLayoutManager, and
 * a thumbnail there opens the picture popup. Pages reach one another only through the guide's
 * OpenPage, with a string argument that the target's Open reads. Init finds and binds the widgets
 * once; Refresh redraws from the current entry or picture and has to follow each change of it.
 */
#include "aids/guide/guide_pages.h"

#include <utility>

#include "aids/guide/guide_data.h"
#include "aids/guide/guide_layout.h"
#include "core/log.h"
#include "core/string_utils.h"
#include "ui/input/mouse_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/widgets/ui_scroll_list.h"

namespace guide {

namespace {

// These three helpers accept null, so a panel may leave out an optional widget and the callers
// need no test of their own.
void SetText(ui::UIWidget* widget, const std::string& text) {
  if (widget) widget->SetText(text);
}

void SetPicture(ui::UIWidget* widget, const std::string& image) {
  if (widget) widget->SetStateImageForState(0, image);
}

void SetShown(ui::UIWidget* widget, bool shown) {
  if (widget) widget->SetVisible(shown);
}

// Whether the scroll buttons would move the body: a list that scrolls and holds more rows than
// it shows at once.
bool BodyOverflows(ui::UIListWidget* list) {
  // Twelve rows with eight visible overflow; eight rows with eight visible do not. A null list, as
  // when the body is a scroll list, gives false.
  return list && list->HasFlag(ui::UIListWidget::kCanScrollVert) && list->GetRowCount() > list->GetVisibleRowCount(0);
}

}  // namespace

// --- Table of contents ---------------------------------------------------------------------------

void GuideTocPage::Init() {
  GuidePage::Init();
  ui::UIWidget* panel = panel_;
  if (!panel) return;
  // Slots are numbered from 1 and end at the first gap: with "chapter_1", "chapter_2" and
  // "chapter_4" in the panel, two slots are made.
  for (int i = 1;; ++i) {
    ui::UIWidget* button = panel->FindWidgetF("chapter_%d", i);
    if (!button) break;
    ChapterSlot slot;
    slot.button = button;
    slot.text = button->FindWidgetF("chapter_%d_text", i);
    slot.image = button->FindWidgetF("chapter_%d_image", i);
    // Captures no slot, because slots_ may move its elements as it grows. The click finds its slot
    // by the widget instead.
    BindButton(button, [this](int event, ui::UIWidget* widget) { OnChapterClicked(event, widget); });
    slots_.push_back(std::move(slot));
  }
}

// Slots and chapters are paired by position. With three chapters and five slots, the last two
// buttons are hidden; chapters beyond the last slot are not shown.
bool GuideTocPage::Open(const std::string&) {
  const std::vector<const GuideChapter*> chapters = GuideChapterData::Instance().GetChapters();
  for (size_t i = 0; i < slots_.size(); ++i) {
    ChapterSlot& slot = slots_[i];
    // Set to null for spare slots too, so that a chapter from an earlier opening cannot be reached
    // through them.
    slot.chapter = i < chapters.size() ? chapters[i] : nullptr;
    SetShown(slot.button, slot.chapter != nullptr);
    if (!slot.chapter) continue;
    SetText(slot.text, slot.chapter->name);
    SetPicture(slot.image, slot.chapter->image);
  }
  return true;
}

void GuideTocPage::OnChapterClicked(int, ui::UIWidget* widget) {
  for (const ChapterSlot& slot : slots_) {
    if (slot.button.Get() != widget) continue;
    if (slot.chapter) OpenChapter(slot.chapter);
    return;
  }
}

// A chapter without entries leaves the table of contents open, since the return comes before the
// close request.
void GuideTocPage::OpenChapter(const GuideChapter* chapter) {
  const GuideEntry* entry = chapter ? GuideEntryData::Instance().GetFirstOfChapter(chapter->name) : nullptr;
  if (!entry) return;
  guide_->OpenPage(guide_->GetPagePanelName(), entry->name);
  // This page closes at the guide's next update; the content page stays.
  closeRequested_ = true;
}

// --- Thumbnail strip -----------------------------------------------------------------------------

void GuideThumbnailStrip::Init() {
  ui::UIWidget* panel = page_->GetPanel();
  if (!panel) return;
  // Numbered like the chapter buttons: from 1, without gaps.
  for (int i = 1;; ++i) {
    ui::UIWidget* button = panel->FindWidgetF("thumbnail_%d", i);
    if (!button) break;
    ThumbSlot slot;
    slot.button = button;
    slot.image = button->FindWidgetF("thumbnail_%d_image", i);
    slot.caption = button->FindWidgetF("thumbnail_%d_caption", i);
    bindings_.Bind(button, [this](int event, ui::UIWidget* widget) { OnThumbClicked(event, widget); });
    slots_.push_back(std::move(slot));
  }
}

// A null set counts as zero pictures, so every thumbnail is hidden and loses its picture. The set
// is kept as a pointer and is read again when a thumbnail is clicked.
void GuideThumbnailStrip::SetImageSet(const GuideImageSet* set) {
  set_ = set;
  const size_t count = set ? set->pictures.size() : 0;
  for (size_t i = 0; i < slots_.size(); ++i) {
    ThumbSlot& slot = slots_[i];
    slot.picture = i < count ? set->pictures[i] : nullptr;
    SetShown(slot.button, slot.picture != nullptr);
    if (!slot.picture) continue;
    SetPicture(slot.image, slot.picture->image);
    SetText(slot.caption, slot.picture->caption);
  }
}

void GuideThumbnailStrip::OnThumbClicked(int event, ui::UIWidget* widget) {
  for (const ThumbSlot& slot : slots_) {
    if (slot.picture && slot.button.Get() == widget) {
      OnThumbActivated(slot, event);
      return;
    }
  }
}

void GuideThumbnailStrip::OnThumbActivated(const ThumbSlot& slot, int event) {
  GuideManager* guide = page_->GetGuide();
  if (event != ui::UIWidget::kEventLmbRelease || !set_ || !guide) return;
  // A picture listed twice in the set opens at its first place.
  const int position = set_->IndexOf(slot.picture, 0);
  // The popup's Open splits this argument back into the set's name and the position.
  guide->OpenPage(guide->GetPopupPanelName(), MakeImageRef(set_, position));
}

// --- Content page --------------------------------------------------------------------------------

GuideContentPage::GuideContentPage(GuideManager* guide, ui::UIWidget* panel) : GuidePage(guide, panel) {}

GuideContentPage::~GuideContentPage() = default;

void GuideContentPage::Init() {
  GuidePage::Init();
  ui::UIWidget* panel = panel_;
  if (!panel) return;
  scrollUp_ = panel->FindWidget("scroll_up");
  BindButton(scrollUp_, [this](int, ui::UIWidget*) { OnScrollUpButton(); });
  scrollDown_ = panel->FindWidget("scroll_down");
  BindButton(scrollDown_, [this](int, ui::UIWidget*) { OnScrollDownButton(); });
  next_ = panel->FindWidget("next_btn");
  BindButton(next_, [this](int, ui::UIWidget*) { OnNext(); });
  prev_ = panel->FindWidget("prev_btn");
  BindButton(prev_, [this](int, ui::UIWidget*) { OnPrev(); });
  shutdown_ = panel->FindWidget("shutdown_btn");
  BindButton(shutdown_, [this](int, ui::UIWidget*) { OnShutdown(); });
  GuideLayoutManager& layouts = GuideLayoutManager::Instance();
  // AddLayouts needs the host: without one AddLayout logs a fatal message and plants nothing.
  layouts.SetHost(panel);
  layouts.AddLayouts(GuideEntryData::Instance().GetLayoutNames());
  if (guide_->UsesThumbnails()) {
    thumbnails_ = std::make_unique<GuideThumbnailStrip>(this);
    thumbnails_->Init();
  }
}

// Clears a shutdown request from an earlier visit; if it stayed set, the next Hide would not bring
// back the table of contents.
bool GuideContentPage::Show(const std::string& argument) {
  shutdownRequested_ = false;
  return GuidePage::Show(argument);
}

// Closing by the exit button returns to the table of contents, while the shutdown button or an
// inactive guide just hides the page. The flag is read before it is cleared, and cleared before
// the base hides the panel.
void GuideContentPage::Hide() {
  if (!shutdownRequested_ && guide_->IsActive()) guide_->OpenPage(guide_->GetTocPanelName(), std::string());
  shutdownRequested_ = false;
  GuidePage::Hide();
}

// Hover is followed only while the page stays open and its body is a list; after a close request
// ForgetLayout has dropped the list as well.
void GuideContentPage::Update(float) {
  ui::UIListWidget* list = GetBodyList();
  if (closeRequested_ || !list || !TracksBodyHover()) return;
  const Vec2 pointer = input::MouseManager::Instance().GetCursorPos(0);
  if (list->HitTest(pointer)) {
    OnBodyHover(list, pointer);
  } else {
    OnBodyHoverOff(list, pointer);
  }
}

// The body references are dropped first, so a layout that cannot be selected does not leave the
// scroll methods working on the previous entry's body.
void GuideContentPage::Refresh() {
  bodyList_ = nullptr;
  bodyScrollList_ = nullptr;
  if (!entry_) return;
  GuideLayoutManager& layouts = GuideLayoutManager::Instance();
  // The manager has a single host and searches by it, so the page names its own panel before
  // selecting.
  layouts.SetHost(panel_);
  layout_ = layouts.SelectLayout(entry_->layout);
  if (layout_) {
    layouts.SetFieldText(layout_, "title", entry_->title);
    layouts.SetFieldText(layout_, "image", entry_->image);
    layouts.SetFieldText(layout_, "caption", entry_->caption);
    // Pieces keep their links, so they are preferred. An entry without pieces, or a guide that
    // does not use them, shows its text.
    if (guide_->UsesBodyItems() && !entry_->bodyItems.empty()) {
      layouts.SetFieldItems(layout_, "body", entry_->bodyItems);
    } else {
      layouts.SetFieldText(layout_, "body", entry_->text);
    }
    const GuideEntryData& entries = GuideEntryData::Instance();
    guide_->SetButtonEnabled(this, prev_, entries.GetPrevInChapter(entry_, false) != nullptr);
    guide_->SetButtonEnabled(this, next_, entries.GetNextInChapter(entry_, false) != nullptr);
    // The binding gives the widget, and the casts tell which sort of list it really is. A plain
    // text body leaves both references null, which hides the scroll buttons.
    if (GuideFieldBinding* body = layout_->bindings.Find("body")) {
      ui::UIWidget* widget = body->widget;
      if (dynamic_cast<ui::UIListWidget*>(widget)) bodyList_ = widget;
      if (dynamic_cast<ui::UIScrollList*>(widget)) bodyScrollList_ = widget;
    }
  } else {
    LOG_ERROR("Error setting guide layout to " << entry_->layout << " !!");
  }
  // Done even when the layout failed, so the thumbnails follow the entry in either case.
  if (thumbnails_) thumbnails_->SetImageSet(GuideImageData::Instance().FindSet(entry_->thumbnails));
  ShowScrollButtons();
}

void GuideContentPage::ShowScrollButtons() {
  // A layout the entry could not select leaves the page as it looked, its buttons too.
  if (!layout_) return;
  const bool overflows = BodyOverflows(GetBodyList());
  SetShown(scrollUp_, overflows);
  SetShown(scrollDown_, overflows);
}

// The step is ignored here and in ScrollDown. Both act on a list body only; for a scroll list
// GetBodyList is null and nothing moves.
void GuideContentPage::ScrollUp(int) {
  if (ui::UIListWidget* list = GetBodyList()) list->ScrollRows(0, true);
}

void GuideContentPage::ScrollDown(int) {
  if (ui::UIListWidget* list = GetBodyList()) list->ScrollToEnd();
}

// The panel stays visible until the guide's next Update calls Hide. Until then the page no longer
// touches its layout.
void GuideContentPage::RequestClose() {
  closeRequested_ = true;
  ForgetLayout();
}

// Only the part before the brackets counts: "intro[2]" opens the entry "intro". An unknown name
// leaves entry_ null and the page is not shown.
bool GuideContentPage::Open(const std::string& argument) {
  const std::string name = SplitBrackets(argument, '[', ']').first;
  entry_ = GuideEntryData::Instance().Find(name);
  if (!entry_) return false;
  Refresh();
  return true;
}

void GuideContentPage::Reset() {
  closeRequested_ = false;
  ForgetLayout();
}

// Drops only this page's references; the layout stays with the manager and its panel keeps its
// content.
void GuideContentPage::ForgetLayout() {
  layout_ = nullptr;
  bodyList_ = nullptr;
  bodyScrollList_ = nullptr;
}

// The flag has to be set by the time Hide runs at the next update, where it stops the table of
// contents from opening.
void GuideContentPage::OnShutdown() {
  shutdownRequested_ = true;
  RequestClose();
}

void GuideContentPage::OnNext() {
  if (entry_) MoveTo(guide_->GetNextEntry(entry_));
}

void GuideContentPage::OnPrev() {
  if (entry_) MoveTo(guide_->GetPrevEntry(entry_));
}

// At either end of a chapter the neighbour is null and neither hook is called. OnPageLeaving still
// sees the old entry, OnPageChanged the new one already drawn.
void GuideContentPage::MoveTo(GuideEntry* neighbour) {
  if (!neighbour) return;
  guide_->OnPageLeaving(this);
  entry_ = neighbour;
  Refresh();
  guide_->OnPageChanged(this);
}

void GuideContentPage::OnBodyHover(ui::UIListWidget*, const Vec2&) {}

void GuideContentPage::OnBodyHoverOff(ui::UIListWidget*, const Vec2&) {}

// Cast anew on each call from the weak reference, so a body widget that has gone gives null
// instead of a stale pointer.
ui::UIListWidget* GuideContentPage::GetBodyList() const {
  return dynamic_cast<ui::UIListWidget*>(bodyList_.Get());
}

ui::UIScrollList* GuideContentPage::GetBodyScrollList() const {
  return dynamic_cast<ui::UIScrollList*>(bodyScrollList_.Get());
}

// --- Picture popup -------------------------------------------------------------------------------

void GuideImagePopup::Init() {
  GuidePage::Init();
  ui::UIWidget* panel = panel_;
  if (!panel) return;
  title_ = panel->FindWidget("title");
  image_ = panel->FindWidget("image");
  caption_ = panel->FindWidget("caption");
  next_ = panel->FindWidget("next_btn");
  BindButton(next_, [this](int, ui::UIWidget*) { OnNextButton(); });
  prev_ = panel->FindWidget("prev_btn");
  BindButton(prev_, [this](int, ui::UIWidget*) { OnPrevButton(); });
}

// "harbour[2]" gives the set "harbour" and index 2. The index is not checked here; Refresh brings
// it into range.
bool GuideImagePopup::Open(const std::string& argument) {
  const auto [setName, position] = SplitBrackets(argument, '[', ']');
  set_ = GuideImageData::Instance().FindSet(setName);
  index_ = ReadInt(position);
  if (!set_) return false;
  Refresh();
  return true;
}

void GuideImagePopup::Refresh() {
  const int count = set_ ? static_cast<int>(set_->pictures.size()) : 0;
  // An empty set has no valid index: count - 1 would be -1, and the lookup below needs at least
  // one picture.
  if (count == 0) return;
  if (index_ < 0) index_ = 0;
  // With five pictures, 9 becomes 4 and -3 becomes 0. At 4 the next button turns grey and the
  // previous one stays white.
  if (index_ > count - 1) index_ = count - 1;
  const GuideImage* picture = set_->pictures[static_cast<size_t>(index_)];
  SetText(title_, picture->image);
  SetPicture(image_, picture->image);
  SetText(caption_, picture->caption);
  guide_->SetButtonEnabled(this, next_, index_ < count - 1);
  guide_->SetButtonEnabled(this, prev_, index_ > 0);
}

// For the popup, scrolling up means one picture back, and scrolling down one forward. Neither
// wraps around at the ends.
void GuideImagePopup::ScrollUp(int) {
  if (index_ < 1) return;
  --index_;
  Refresh();
}

void GuideImagePopup::ScrollDown(int) {
  // The size is cast to int before the subtraction: for an empty set this gives -1 and returns,
  // where an unsigned size would wrap to a huge number.
  if (!set_ || index_ >= static_cast<int>(set_->pictures.size()) - 1) return;
  ++index_;
  Refresh();
}

// Hides at once rather than at the next update, which also takes the popup off the open list. The
// request stays set until Reset clears it on the next Show.
void GuideImagePopup::RequestClose() {
  closeRequested_ = true;
  Hide();
}

void GuideImagePopup::Reset() {
  closeRequested_ = false;
  set_ = nullptr;
  index_ = 0;
}

}  // namespace guide
