/*
 * Connects the framework's strategy guide with this library's pages, passing calls both ways.
 * Requests from the framework are answered from the guide tables and the page manager, while the
 * pages' hooks go out to the framework guide when one is set. Showing a page only asks for its
 * panel to be shown; the page joins the open pages when PanelShown reports back.
 */
#include "aids/guide/guide_engine_bridge.h"

#include <memory>

#include "aids/guide/guide_data.h"
#include "aids/guide/guide_pages.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace guide {

namespace {

std::unique_ptr<GuideEngineBridge>& RunBridge() {
  static std::unique_ptr<GuideEngineBridge> bridge;
  return bridge;
}

}  // namespace

// Calling it again keeps the existing bridge and puts it back into the framework's slot.
void GuideEngineBridge::InstallInstance() {
  std::unique_ptr<GuideEngineBridge>& bridge = RunBridge();
  if (!bridge) bridge = std::make_unique<GuideEngineBridge>();
  hom::HOMGuideEngine::Install(bridge.get());
}

void GuideEngineBridge::DestroyInstance() {
  std::unique_ptr<GuideEngineBridge>& bridge = RunBridge();
  // The slot is emptied before the bridge is deleted, or it would keep a dangling pointer. Another
  // engine standing there is left alone.
  if (bridge && hom::HOMGuideEngine::Instance() == bridge.get()) hom::HOMGuideEngine::Install(nullptr);
  bridge.reset();
}

GuideEngineBridge* GuideEngineBridge::Existing() { return RunBridge().get(); }

const std::vector<hom::GuideEntryInfo>& GuideEngineBridge::GetEntries() const {
  // A flag rather than a test for emptiness, so that an empty table is not walked on every call.
  // The list is not rebuilt while this bridge lives, even if the entry table is reset.
  if (!entriesMade_) {
    entriesMade_ = true;
    for (const GuideEntry* entry : GuideEntryData::Instance().GetEntries()) {
      entries_.push_back({entry->name, entry->chapter, entry->locationInfo, entry->locationData});
    }
  }
  return entries_;
}

bool GuideEngineBridge::BuildImagePage(const std::string& set, const std::string& image, std::string& page) {
  const GuideImageSet* found = GuideImageData::Instance().FindSet(set);
  if (!found) return false;
  // An unknown image falls back to index 0, giving for example "maps[0]". When the set is missing,
  // page is left untouched.
  page = MakeImageRef(found, found->IndexOfName(image, 0));
  return true;
}

void GuideEngineBridge::ShowText(const std::string& panel, const std::string& text) { OpenPage(panel, text); }

// Names the base version on purpose: the override of LoadPanel would hand the request back to the
// framework guide.
ui::UIWidget* GuideEngineBridge::OpenPanel(const std::string& name) { return GuideManager::LoadPanel(name); }

void GuideEngineBridge::PanelShown(ui::UIWidget& panel) {
  GuidePage* page = PageOfPanel(panel);
  if (!page) return;
  // A page shown again comes to the front even when the popup manager had it up already.
  ui::UIManager::Instance().BringToFront(&panel);
  AddOpenPage(page);
}

void GuideEngineBridge::PanelHidden(ui::UIWidget& panel) {
  // Hiding the panel here would make the popup manager skip its own hide, and with it the fading
  // out of the dimmed backdrop.
  if (GuidePage* page = PageOfPanel(panel)) RemoveOpenPage(page);
}

std::string GuideEngineBridge::GetPanelPage(const ui::UIWidget& panel) const {
  // The cast gives null both for no page and for a page of another kind, so either ends in an
  // empty name.
  const auto* content = dynamic_cast<const GuideContentPage*>(PageOfPanel(panel));
  const GuideEntry* entry = content ? content->GetEntry() : nullptr;
  return entry ? entry->name : std::string();
}

void GuideEngineBridge::Init(hom::HOMStrategyGuide* guide) {
  // Set before the pages start, so that hooks called during the start already reach the framework
  // guide; Shutdown clears it last for the same reason.
  frameworkGuide_ = guide;
  GuideManager::Init();
}

void GuideEngineBridge::Shutdown() {
  GuideManager::Shutdown();
  frameworkGuide_ = nullptr;
}

void GuideEngineBridge::SetPageVisible(GuidePage* page, bool visible) {
  ui::UIWidget* panel = page ? page->GetPanel() : nullptr;
  if (!panel) return;
  if (frameworkGuide_) {
    frameworkGuide_->SetPanelVisible(panel, visible);
  } else {
    // The qualified call reaches the plain-panel version; unqualified, it would call this method
    // again without end.
    GuideManager::SetPageVisible(page, visible);
  }
}

void GuideEngineBridge::HandleLink(const std::string& kind, const std::string& target) {
  if (frameworkGuide_) frameworkGuide_->OnCommand(kind, target);
}

void GuideEngineBridge::OnPageChanged(GuidePage* page) {
  ui::UIWidget* panel = page ? page->GetPanel() : nullptr;
  if (frameworkGuide_ && panel) frameworkGuide_->OnPanelShown(panel);
}

// The outgoing counterpart of OpenPanel: pages load through the framework guide when it is set,
// else directly.
ui::UIWidget* GuideEngineBridge::LoadPanel(const std::string& name) {
  return frameworkGuide_ ? frameworkGuide_->OpenPanel(name) : GuideManager::LoadPanel(name);
}

// Matches by the panel's address among the contents, content and popup pages, so a panel belonging
// to none of them gives null and callers ignore it.
GuidePage* GuideEngineBridge::PageOfPanel(const ui::UIWidget& panel) const {
  for (const std::string& name : {GetTocPanelName(), GetPagePanelName(), GetPopupPanelName()}) {
    GuidePage* page = FindPage(name);
    if (page && page->GetPanel() == &panel) return page;
  }
  return nullptr;
}

}  // namespace guide
