/*
 * Runs the journal screen: it loads the popup panel, fills it with tabs and passes each frame's
 * update and drawing to the current one. Init works in a fixed order, popup then tabs then widget
 * binding, because the tabs look their widgets up in the panel the popup supplies. Clicks reach a
 * tab's callback, which asks the screen to close or to change tab; a change is only noted as
 * pending, and a later Update carries it out once the current tab is not busy. Open and Close are
 * a pair around the popup, the touch scroll hold and the debug menu item.
 */
#include "hom/journal/hom_journal_ui.h"

#include <cstdint>
#include <utility>

#include "app/screens/ui_popup.h"
#include "core/frame_timer.h"
#include "core/log.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/reading_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/input/hom_touch_scroll.h"
#include "hom/journal/hom_journal.h"
#include "hom/journal/hom_journal_goal_ui.h"
#include "hom/journal/hom_journal_layouts.h"
#include "hom/journal/hom_journal_story_tab_flip_ui.h"
#include "hom/journal/hom_journal_story_tab_ui.h"
#include "hom/journal/hom_journal_widget_events.h"
#include "hom/popups/hom_popup_manager.h"
#include "ui/dev/debug_menu.h"
#include "ui/ui_widget.h"

namespace hom {
namespace {

constexpr const char* kDebugMenu = "Journal";
constexpr const char* kAddAllLabel = "Add all entries";

// Never destroyed at exit: the screen's destructor talks to the popup manager, which may be
// gone by then. The system options' shutdown deletes the screen.
std::unique_ptr<HOMJournalUI>& Screen() {
  static auto* screen = new std::unique_ptr<HOMJournalUI>();
  return *screen;
}

}  // namespace

// ---- HOMJournalTabUI ------------------------------------------------------------------------

HOMJournalTabUI::HOMJournalTabUI(HOMJournalUI& screen, ui::UIWidget* root) : screen_(screen), root_(root) {}

// Both lambdas set in BindWidgets hold a bare pointer to this tab, so a click after its deletion
// would run on freed memory.
HOMJournalTabUI::~HOMJournalTabUI() {
  // The buttons outlive the tab in the UI manager's panel.
  ForgetWidgetRelease(tabButton_);
  ForgetWidgetRelease(closeButton_);
}

// The entry id and page mean nothing to the base tab; derived tabs use them. The tab's own button
// hides because the tab is now the selected one.
void HOMJournalTabUI::Show(const std::string& /*id*/, int /*page*/) {
  SetWidgetVisible(page_, true);
  ShowTabButton(false);
}

// OnHide runs while the page widget is still showing. It is told kYes whoever calls; Close calls
// OnHide directly when it has to tell the tabs apart.
void HOMJournalTabUI::Hide() {
  OnHide(WasCurrent::kYes);
  SetWidgetVisible(page_, false);
  ShowTabButton(true);
}

void HOMJournalTabUI::ShowTabButton(bool on) {
  if (HasTabButton()) SetWidgetVisible(tabButton_, on);
}

// Needs the finished panel, so Init calls it after the tabs are created. A name that finds no
// widget leaves that part of the tab unhooked.
void HOMJournalTabUI::BindWidgets() {
  ui::UIWidget* root = root_;
  if (!root) return;
  page_ = root->FindWidget(GetPageName());
  tabButton_ = root->FindWidget(GetTabName());
  closeButton_ = root->FindWidget(GetButtonName());
  OnWidgetRelease(tabButton_, [this] { OnTabClicked(); });
  OnWidgetRelease(closeButton_, [this] { OnCloseClicked(); });
}

void HOMJournalTabUI::OnTabClicked() { screen_.SelectTab(this); }

// The busy test asks the screen's current tab, which need not be this one. Clicks on the panel and
// the back key also end up here, so an override changes all three ways of closing.
void HOMJournalTabUI::OnCloseClicked() {
  HOMJournalTabUI* current = screen_.GetCurrentTab();
  if (current && current->IsBusy()) return;
  screen_.Close();
}

// ---- HOMJournalUI ---------------------------------------------------------------------------

HOMJournalUI* HOMJournalUI::Instance() {
  // The enabled test comes before the stored screen is looked at: a screen made earlier is kept
  // but not handed out while the journal is off.
  std::unique_ptr<HOMJournalUI>& screen = Screen();
  if (!HOMJournal::IsEnabled()) return nullptr;
  if (!screen) {
    HOMSysOpt* options = HOMSysOpt::Instance();
    if (!options) return nullptr;
    screen = options->CreateJournalUI();
    // Held before Init, so that what Init runs finds this screen rather than making another.
    if (screen) screen->Init();
  }
  return screen.get();
}

void HOMJournalUI::ResetInstance() { Screen().reset(); }

HOMJournalUI::HOMJournalUI() = default;

HOMJournalUI::HOMJournalUI(HOMPopupManager& popups) : popups_(&popups) {}

HOMJournalUI::~HOMJournalUI() {
  // The tabs first: their buttons' callbacks point at them and at this screen.
  tabs_.clear();
  ForgetWidgetRelease(root_);
  // Testing popup_ first also keeps Popups() from fetching the process's manager just to tear down
  // a screen that never registered with it.
  if (popup_) Popups().ClearPopupHandlers(this);
}

HOMPopupManager& HOMJournalUI::Popups() {
  if (!popups_) popups_ = &HOMPopupManager::Instance();
  return *popups_;
}

// userData is the this pointer Init registered. The callback brings no frame time, so it is read
// from the frame timer.
void HOMJournalUI::OnPopupUpdate(gameflow::UIPopup* /*popup*/, void* userData) {
  static_cast<HOMJournalUI*>(userData)->Update(FrameTimer::Instance().GetDeltaTime());
}

// Calls virtual methods such as GetPanelName and CreateTabs, so it cannot be part of the
// constructor, where overrides would not run yet. The default panel name gives "ui/journal.ui".
void HOMJournalUI::Init() {
  const std::string file = "ui/" + GetPanelName() + ".ui";
  popup_ = Popups().SetPopupHandlers(file, &HOMJournalUI::OnPopupUpdate, nullptr, nullptr, this);
  root_ = popup_ ? popup_->GetPanel() : nullptr;
  if (ui::UIWidget* root = root_) {
    // Build gets the panel before the tabs bind, so their lookups by name see the panel as Build
    // left it.
    if (HOMJournalLayouts* layouts = HOMJournalLayouts::Installed()) layouts->Build(root);
    CreateTabs();
    if (ClosesOnPanelClick()) OnWidgetRelease(root, [this] { OnPanelClicked(); });
  } else {
    LOG_ERROR("Journal panel " << file << " did not load; the journal cannot open");
  }
  for (const auto& tab : tabs_) tab->BindWidgets();
}

// The order matters: Open falls back on the front tab, so the story tab has to be added first.
// Without system options the plain story tab is the only one.
void HOMJournalUI::CreateTabs() {
  HOMSysOpt* options = HOMSysOpt::Instance();
  if (options && options->FlipsJournalPages()) {
    AddTab(std::make_unique<HOMJournalStoryTabFlipUI>(*this, root_));
  } else {
    AddTab(std::make_unique<HOMJournalStoryTabUI>(*this, root_));
  }
  if (options && options->HasJournalGoalsTab()) AddTab(std::make_unique<HOMJournalGoalsTabUI>(*this, root_));
}

void HOMJournalUI::AddTab(std::unique_ptr<HOMJournalTabUI> tab) {
  if (tab) tabs_.push_back(std::move(tab));
}

bool HOMJournalUI::IsPanelVisible() const {
  const ui::UIWidget* root = root_;
  return root && root->IsVisible();
}

void HOMJournalUI::OnPanelClicked() {
  ui::UIWidget* root = root_;
  // The panel still moving in or out takes no click.
  if (root && root->IsAnimating()) return;
  if (currentTab_) {
    currentTab_->OnCloseClicked();
  } else {
    Close();
  }
}

// Returns true even when a busy tab refuses to close, so the key is used up and does not reach
// another popup.
bool HOMJournalUI::HandleBack() {
  ui::UIWidget* root = root_;
  if (!popup_ || !root || !root->IsVisible() || root->IsAnimating()) return false;
  if (Popups().GetShell().GetTopPopup() != popup_) return false;
  OnPanelClicked();
  return true;
}

void HOMJournalUI::Open(const std::string& id, int page) {
  if (ReadsAllOnOpen()) {
    if (HOMJournal* journal = HOMJournal::GetCurrent()) journal->SetAllRead();
  }
  if (root_) {
    const gameflow::PopupLayer layer = modal_ ? gameflow::PopupLayer::kTopmost : gameflow::PopupLayer::kNormal;
    if (Popups().OpenPopup(GetPanelName(), layer, gameflow::PopupTiming::kAnimated)) {
      // A pending tab wins over the first one. After closing on the second tab, the next opening
      // shows the first again, unless SelectTab was called in between or ReselectsOnOpen is
      // overridden to keep the current tab.
      if (!tabs_.empty() && (!currentTab_ || pendingTab_ || ReselectsOnOpen())) {
        currentTab_ = pendingTab_ ? pendingTab_ : tabs_.front().get();
        pendingTab_ = nullptr;
      }
      // Every tab gets a Show or a Hide, so pages left visible by an earlier opening do not
      // overlap the chosen one.
      for (const auto& tab : tabs_) {
        if (tab.get() == currentTab_) {
          tab->Show(id, page);
        } else {
          tab->Hide();
        }
      }
    }
  }
  HoldTouchScroll(TouchScrollHold::kHeld);
  if (ShowsDebugMenu()) AddDebugMenu();
}

// Uses OnHide rather than Hide: the page widgets stay visible, so the panel keeps its content
// while the popup animates out.
void HOMJournalUI::Close() {
  for (const auto& tab : tabs_) {
    tab->OnHide(tab.get() == currentTab_ ? HOMJournalTabUI::WasCurrent::kYes : HOMJournalTabUI::WasCurrent::kNo);
  }
  if (root_) Popups().ClosePopup(GetPanelName(), gameflow::PopupTiming::kAnimated);
  HoldTouchScroll(TouchScrollHold::kReleased);
  const std::string sound = GetCloseSoundName();
  if (!sound.empty()) HOMAudioManager::Instance().PlaySound(sound, 1.0f);
  if (ShowsDebugMenu()) RemoveDebugMenu();
}

void HOMJournalUI::Update(float dt) {
  if (!IsPanelVisible() || !currentTab_) return;
  // If the second tab is clicked while the first is flipping a page, the first keeps updating with
  // the second pending. On the first update that finds it idle, the first hides, the second shows,
  // and the second gets this frame's update as well.
  if (pendingTab_ && !currentTab_->IsBusy()) {
    currentTab_->Hide();
    currentTab_ = pendingTab_;
    pendingTab_ = nullptr;
    currentTab_->Show(std::string(), -1);
    OnTabChanged(currentTab_);
  }
  currentTab_->Update(dt);
}

void HOMJournalUI::Render(const Vec2& origin, float scale) {
  if (IsPanelVisible() && currentTab_) currentTab_->Render(origin, scale);
}

void HOMJournalUI::RenderOver(const Vec2& origin, float scale) {
  if (IsPanelVisible() && currentTab_) currentTab_->RenderOver(origin, scale);
}

// Selecting the current tab changes nothing, so an earlier pending request stays in force.
void HOMJournalUI::SelectTab(HOMJournalTabUI* tab) {
  if (tab != currentTab_) pendingTab_ = tab;
}

void HOMJournalUI::AddAllEntries() {
  if (HOMJournal* journal = HOMJournal::GetCurrent()) {
    for (const auto& [hash, record] : HOMJournal::GetTable().Records()) {
      journal->AddEntry(record->id, std::string(), HOMJournal::Select::kYes);
    }
  }
  Open(std::string(), -1);
}

bool HOMJournalUI::ShowsDebugMenu() const {
  HOMSysOpt* options = HOMSysOpt::Instance();
  return options && options->IsDeveloperMode() && options->ShowsDebugMenus();
}

void HOMJournalUI::HoldTouchScroll(TouchScrollHold hold) {
  HOMSysOpt* options = HOMSysOpt::Instance();
  if (!options || !options->UsesTouchScroll()) return;
  // The room's view stays where it is while the journal covers it, so that a drag started on
  // the journal's pages does not scroll the room underneath.
  if (HOMTouchScroll* scroll = HOMTouchScroll::Instance()) scroll->SetFrozen(hold == TouchScrollHold::kHeld);
}

void HOMJournalUI::AddDebugMenu() {
  // The callback captures nothing and asks Instance() when clicked, so the menu item holds no
  // pointer to a screen that may have been deleted.
  dd::DebugMenu::Instance().AddItem(
      kAddAllLabel, kDebugMenu, 0, true,
      [](uintptr_t, uintptr_t) {
        if (HOMJournalUI* screen = Instance()) screen->AddAllEntries();
      },
      0, 0, nullptr, 0);
}

void HOMJournalUI::RemoveDebugMenu() { dd::DebugMenu::Instance().RemoveItem(kAddAllLabel, kDebugMenu); }

}  // namespace hom
