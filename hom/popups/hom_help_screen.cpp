/*
 * Shows the help table one page at a time in a popup, on a screen created at the first request.
 * Load registers the popup and finds its widgets, and ResetPages copies the table's pages. The
 * show calls settle on an index, open the popup and end in Refresh, which writes the page into the
 * widgets; the arrows change the same index and go through Refresh too. The popup manager and
 * table are either passed in or fetched on first need.
 */
#include "hom/popups/hom_help_screen.h"

#include <algorithm>

#include "app/screens/ui_popup.h"
#include "core/log.h"
#include "core/string_utils.h"
#include "hom/hom_sys_opt.h"
#include "hom/journal/hom_journal_widget_events.h"
#include "hom/popups/hom_popup_manager.h"
#include "ui/ui_layouts.h"
#include "ui/ui_widget.h"

namespace hom {
namespace {

constexpr const char* kLayoutsWidget = "Layouts";

// Never destroyed at exit: the screen's destructor talks to the popup manager, which may be gone
// by then. The system options' shutdown deletes the screen.
std::unique_ptr<HOMHelpScreen>& HelpScreenHolder() {
  static auto* screen = new std::unique_ptr<HOMHelpScreen>();
  return *screen;
}

void SetWidgetText(ui::UIWidget* widget, const std::string& text) {
  if (widget) widget->SetText(text);
}

void SetWidgetImage(ui::UIWidget* widget, const std::string& image) {
  if (widget) widget->LoadStateImage(ui::UIWidget::kImageOff, image);
}

void SetWidgetActive(ui::UIWidget* widget, bool on) {
  if (widget) widget->SetActive(on);
}

}  // namespace

HOMHelpScreen* HOMHelpScreen::Instance() {
  std::unique_ptr<HOMHelpScreen>& screen = HelpScreenHolder();
  if (!screen) {
    HOMSysOpt* options = HOMSysOpt::Instance();
    if (!options) return nullptr;
    // A null result is not final: the holder stays empty and the next call asks the system options
    // again.
    screen = options->CreateHelpScreen();
    if (screen) {
      // Called on the finished object, since Load uses the virtual name getters and a base
      // constructor would not reach a derived screen's overrides.
      screen->Load();
      screen->ResetPages();
    }
  }
  return screen.get();
}

void HOMHelpScreen::ResetInstance() { HelpScreenHolder().reset(); }

HOMHelpScreen::HOMHelpScreen() = default;

HOMHelpScreen::HOMHelpScreen(HOMPopupManager& popups, const HelpData& table) : popups_(&popups), table_(&table) {}

HOMHelpScreen::~HOMHelpScreen() {
  // The release handlers capture this, so they must be dropped before the screen goes, or a later
  // click would call into a deleted object.
  for (ui::UIWidget* button : {nextArrow_.Get(), previousArrow_.Get(), closeButton_.Get()}) {
    ForgetWidgetRelease(button);
  }
  // popup_ is set only when Load registered the popup, so a screen that never loaded does not
  // fetch the popup manager just to be destroyed.
  if (popup_) Popups().ClearPopupHandlers(this);
}

HOMPopupManager& HOMHelpScreen::Popups() {
  if (!popups_) popups_ = &HOMPopupManager::Instance();
  return *popups_;
}

const HelpData& HOMHelpScreen::Table() {
  if (!table_) table_ = &HelpData::Instance();
  return *table_;
}

void HOMHelpScreen::Load() {
  const std::string file = "ui/" + GetPanelName() + ".ui";
  popup_ = Popups().SetPopupHandlers(file, nullptr, nullptr, nullptr, this);
  if (!popup_) {
    LOG_ERROR("Help panel " << file << " did not load; the help shows nothing");
    return;
  }
  popup_->SetBlocking(gameflow::PopupBlocking::kBlocking);
  // Escape over the pages closes them, as it closes every other popup in front.
  popup_->SetBackKey(gameflow::BackKey::kCloses);
  ui::UIWidget* root = popup_->GetPanel();
  root_ = root;
  if (!root) return;
  nextArrow_ = root->FindWidget(GetNextArrowName());
  previousArrow_ = root->FindWidget(GetPreviousArrowName());
  closeButton_ = root->FindWidget(GetCloseButtonName());
  title_ = root->FindWidget(GetTitleName());
  text_ = root->FindWidget(GetTextName());
  image_ = root->FindWidget(GetImageName());
  HookButtons();
  const std::vector<std::string> layouts = Table().LayoutNames();
  // layouts_ stays null when the table names no layout, and Refresh then uses only the plain text
  // and image widgets.
  if (layouts.empty()) return;
  layouts_ = std::make_unique<ui::UILayouts>(root, kLayoutsWidget, false);
  for (const std::string& name : layouts) layouts_->LoadLayout(name);
}

void HOMHelpScreen::HookButtons() {
  OnWidgetRelease(nextArrow_, [this] { NextPage(); });
  OnWidgetRelease(previousArrow_, [this] { PreviousPage(); });
  OnWidgetRelease(closeButton_, [this] { Close(); });
}

void HOMHelpScreen::ResetPages() {
  // current_ is left as it is; if the new list is shorter, ShowPage clamps the index and Refresh
  // ignores one outside the list.
  pages_.clear();
  for (const HelpInfo* page : Table().Topics()) pages_.push_back(*page);
}

void HOMHelpScreen::ShowPageOf(const HelpInfo& page) {
  // pages_ holds copies, so the record is matched by its position and not by its address.
  const auto found = std::find_if(pages_.begin(), pages_.end(),
                                  [&page](const HelpInfo& listed) { return listed.position == page.position; });
  if (found == pages_.end()) {
    ShowCurrent();
  } else {
    ShowPage(static_cast<int>(found - pages_.begin()));
  }
}

void HOMHelpScreen::ShowPageNamed(const std::string& title) {
  if (const HelpInfo* page = Table().Find(title)) {
    ShowPageOf(*page);
  } else {
    ShowCurrent();
  }
}

void HOMHelpScreen::ShowPage(int index) {
  // Without pages the index stays 0, which Refresh finds outside the list.
  const int last = static_cast<int>(pages_.size()) - 1;
  // The upper bound must be applied first: with five pages 9 becomes 4 and -2 becomes 0, and with
  // no pages the inner result of -1 or less is lifted to 0.
  current_ = std::max(0, std::min(index, last));
  Popups().OpenPopup(GetPanelName(), gameflow::PopupLayer::kNormal, gameflow::PopupTiming::kAnimated);
  Refresh();
}

void HOMHelpScreen::Close() { Popups().ClosePopup(GetPanelName(), gameflow::PopupTiming::kAnimated); }

void HOMHelpScreen::NextPage() {
  if (current_ + 1 < static_cast<int>(pages_.size())) {
    ++current_;
  } else if (wrap_) {
    current_ = 0;
  }
  Refresh();
}

void HOMHelpScreen::PreviousPage() {
  if (current_ <= 0) return;
  --current_;
  Refresh();
}

void HOMHelpScreen::Refresh() {
  if (current_ < 0 || current_ >= static_cast<int>(pages_.size())) return;
  const HelpInfo& page = pages_[static_cast<size_t>(current_)];
  const bool numbered = layouts_ && FillNumberedWidgets(page);
  // Once a numbered widget has taken the page's content, the plain widgets are emptied so that
  // they neither repeat it nor keep the previous page's.
  SetWidgetText(text_, numbered ? std::string() : page.text);
  SetWidgetImage(image_, numbered ? std::string() : page.image);
  SetWidgetText(title_, page.title);
  const int last = static_cast<int>(pages_.size()) - 1;
  SetWidgetActive(nextArrow_, wrap_ || current_ < last);
  SetWidgetActive(previousArrow_, wrap_ || current_ > 0);
}

bool HOMHelpScreen::FillNumberedWidgets(const HelpInfo& page) {
  // A page that names no layout keeps whichever one was selected before.
  if (!page.layout.empty()) layouts_->SelectLayout(page.layout, false);
  bool found = false;
  // Entry 0 is the page itself and entry n is its extra n - 1, so a page with two extras fills
  // text1 to text3 and image1 to image3.
  for (size_t n = 0; n <= page.pages.size(); ++n) {
    const HelpPageInfo& entry = n == 0 ? static_cast<const HelpPageInfo&>(page) : page.pages[n - 1];
    const int number = static_cast<int>(n) + 1;
    // The |= evaluates its right side even when found is already true; a short-circuiting || would
    // leave the later widgets unfilled.
    found |= layouts_->SetText(FormatString("%s%d", GetTextName().c_str(), number), entry.text);
    found |= layouts_->SetImage(FormatString("%s%d", GetImageName().c_str(), number), entry.image);
  }
  return found;
}

}  // namespace hom
