/*
 * Runs the guide's pages: creates them on loaded panels, keeps the open ones in showing order,
 * updates them and closes those that ask. OpenPage leads through the page's Show to Open and back
 * to SetPageVisible, which alone changes both the panel's visibility and the open list. A page's
 * Hide takes the same way back. The open list holds plain pointers to pages owned by pages_, so it
 * has to be emptied before the pages are deleted.
 */
#include "aids/guide/guide_manager.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "aids/guide/guide_data.h"
#include "aids/guide/guide_layout.h"
#include "aids/guide/guide_pages.h"
#include "app/shell/game_app.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace guide {

namespace {

constexpr const char* kExitButton = "exit_btn";
constexpr float kEnabledShade = 1.0f;
constexpr float kDisabledShade = 0.5f;

// Pages are left alone once the program has begun to shut down (or has not finished starting):
// their panels may be going. A guide without an application (a tool, a test) always runs.
bool ApplicationRuns() { return !GameApp::Current || GameApp::Current->IsRunning(); }

// Each page class gets its own plain function, whose address the factory can store as a creator.
// The page is returned as a raw pointer and CreatePage takes ownership.
template <typename Page>
GuidePage* MakePage(GuideManager* guide, ui::UIWidget* panel) {
  return new Page(guide, panel);
}

}  // namespace

// --- Button bindings -----------------------------------------------------------------------------

GuideButtonBindings::~GuideButtonBindings() {
  // The actions capture the page or strip that bound them, so a release after its deletion would
  // run on a dead object.
  for (ui::UIWidget* button : ui::LiveTargets(bound_)) button->SetEventCallback(ui::UIWidget::kEventLmbRelease, {});
}

void GuideButtonBindings::Bind(ui::UIWidget* button, std::function<void(int event, ui::UIWidget* widget)> action) {
  if (!button) return;
  button->SetEventCallback(ui::UIWidget::kEventLmbRelease, std::move(action));
  bound_.emplace_back(button);
}

// --- Page base -----------------------------------------------------------------------------------

GuidePage::GuidePage(GuideManager* guide, ui::UIWidget* panel) : guide_(guide), panel_(panel) {}

void GuidePage::Init() {
  ui::UIWidget* panel = panel_;
  exitButton_ = panel ? panel->FindWidget(kExitButton) : nullptr;
  // RequestClose is virtual, so the exit button follows the derived page: the content page also
  // drops its layout, and the popup hides at once.
  BindButton(exitButton_, [this](int, ui::UIWidget*) { RequestClose(); });
}

// Reset runs first so that Open starts without the last visit's close request. When Open refuses,
// the panel's visibility and the open list stay as they were, though the page has been reset.
bool GuidePage::Show(const std::string& argument) {
  Reset();
  if (!Open(argument)) return false;
  guide_->SetPageVisible(this, true);
  return true;
}

void GuidePage::Hide() { guide_->SetPageVisible(this, false); }

void GuidePage::Update(float) {}

void GuidePage::Refresh() {}

void GuidePage::ScrollUp(int) {}

void GuidePage::ScrollDown(int) {}

void GuidePage::RequestClose() { closeRequested_ = true; }

void GuidePage::Reset() { closeRequested_ = false; }

// --- Factory -------------------------------------------------------------------------------------

GuidePageFactory& GuidePageFactory::Instance() {
  static GuidePageFactory factory;
  return factory;
}

GuidePageFactory::GuidePageFactory() { Reset(); }

// Cleared first, because a name still registered would keep its old creator.
void GuidePageFactory::Reset() {
  Clear();
  Register(&MakePage<GuideTocPage>, "toc");
  Register(&MakePage<GuideContentPage>, "page");
  Register(&MakePage<GuideImagePopup>, "popup");
}

// --- Manager -------------------------------------------------------------------------------------

GuideManager::GuideManager() = default;

// Unlike Shutdown, this deletes the pages without hiding them, so no page's Hide runs during
// destruction.
GuideManager::~GuideManager() {
  StopListening();
  openPages_.clear();
  pages_.Clear();
}

// A page whose panel does not load is simply absent, and OpenPage for it does nothing.
void GuideManager::Init() {
  CreatePage(GetTocPanelName(), "toc");
  CreatePage(GetPagePanelName(), "page");
  CreatePage(GetPopupPanelName(), "popup");
  GuideLayoutManager::Instance().GetLinkEvent().SetListener(this, &GuideManager::OnLinkClicked, nullptr);
  listening_ = true;
  active_ = true;
}

void GuideManager::Shutdown() {
  // Inactive first: a content page hidden now must not reopen the table of contents.
  active_ = false;
  StopListening();
  CloseAll();
  pages_.Clear();
}

// Both Shutdown and the destructor come here. The flag makes the second call harmless and avoids
// building a layout manager through Instance just to remove a listener.
void GuideManager::StopListening() {
  if (!listening_) return;
  listening_ = false;
  // Removed once the event has finished notifying, when it is notifying now.
  GuideLayoutManager::Instance().GetLinkEvent().RemoveListener(this);
}

void GuideManager::Update(float dt) {
  // The pages open now; those a page opens while it is updated or hidden wait for the next frame.
  const std::vector<GuidePage*> walked = openPages_;
  // With the list [toc, page], the content page is updated before the table of contents.
  for (auto it = walked.rbegin(); it != walked.rend(); ++it) {
    GuidePage* page = *it;
    // An earlier page in this walk may have closed this one; the copy would still list it.
    if (std::find(openPages_.begin(), openPages_.end(), page) == openPages_.end()) continue;
    page->Update(dt);
    // Tested after Update, so a request made during it, or by a button since the last frame, is
    // met in the same call.
    if (page->IsCloseRequested()) page->Hide();
  }
}

void GuideManager::OpenPage(const std::string& panel, const std::string& argument) {
  if (GuidePage* page = FindPage(panel)) page->Show(argument);
}

void GuideManager::CloseAll() {
  if (ApplicationRuns()) {
    // A copy, since each Hide removes its page from openPages_ and would upset the iterators.
    const std::vector<GuidePage*> open = openPages_;
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
      (*it)->closeRequested_ = true;
      (*it)->Hide();
    }
  }
  openPages_.clear();
}

void GuideManager::SetPageVisible(GuidePage* page, bool visible) {
  ui::UIWidget* panel = page ? page->GetPanel() : nullptr;
  if (!panel) return;
  if (visible) {
    ui::UIManager::Instance().BringToFront(panel);
    panel->SetVisible(true);
    AddOpenPage(page);
  } else {
    panel->SetVisible(false);
    RemoveOpenPage(page);
  }
}

// Changes colours only: the button's action stays bound. A handler must therefore cope with a
// click on a grey button, as the content page's MoveTo does by ignoring a null neighbour.
void GuideManager::SetButtonEnabled(GuidePage*, ui::UIWidget* widget, bool enabled) {
  if (!widget) return;
  const float shade = enabled ? kEnabledShade : kDisabledShade;
  widget->SetColorRGBA(shade, shade, shade, 1.0f);
  widget->SetTextColor(shade, shade, shade, 1.0f);
}

void GuideManager::HandleLink(const std::string&, const std::string&) {}

GuideEntry* GuideManager::GetNextEntry(const GuideEntry* entry) {
  return GuideEntryData::Instance().GetNextInChapter(entry, false);
}

GuideEntry* GuideManager::GetPrevEntry(const GuideEntry* entry) {
  return GuideEntryData::Instance().GetPrevInChapter(entry, false);
}

void GuideManager::OnPageLeaving(GuidePage*) {}

void GuideManager::OnPageChanged(GuidePage*) {}

// The name is checked before the panel is touched, so a page already there is not hidden by a
// second call. Init runs before the insertion, so FindPage does not find the page until it is
// ready.
GuidePage* GuideManager::CreatePage(const std::string& panelName, const std::string& kind) {
  if (pages_.HasEntry(panelName)) return nullptr;
  ui::UIWidget* panel = LoadPanel(panelName);
  if (!panel) return nullptr;
  panel->SetVisible(false);
  std::unique_ptr<GuidePage> page(GuidePageFactory::Instance().Create(kind, this, panel));
  if (!page) return nullptr;
  page->Init();
  GuidePage* made = page.get();
  pages_.Insert(panelName, std::move(page));
  return made;
}

ui::UIWidget* GuideManager::LoadPanel(const std::string& name) {
  ui::UIManager& manager = ui::UIManager::Instance();
  if (ui::UIWidget* loaded = manager.FindPanel(name)) return loaded;
  return manager.LoadPanel("ui/" + name + ".ui");
}

// Removing first moves a page shown again to the end: [toc, page] becomes [page, toc] when the
// table of contents is shown.
void GuideManager::AddOpenPage(GuidePage* page) {
  RemoveOpenPage(page);
  openPages_.push_back(page);
}

void GuideManager::RemoveOpenPage(GuidePage* page) {
  const auto found = std::find(openPages_.begin(), openPages_.end(), page);
  if (found != openPages_.end()) openPages_.erase(found);
}

// Layout widgets can report a click when no page is open; such a click is dropped here. Otherwise
// the virtual HandleLink decides what the link does.
void GuideManager::OnLinkClicked(const GuideBodyItem* item, void* listener, void*) {
  auto* guide = static_cast<GuideManager*>(listener);
  if (!guide || !item || !guide->HasOpenPages() || !item->HasLink()) return;
  guide->HandleLink(item->linkKind, item->linkTarget);
}

}  // namespace guide
