#pragma once

#include <string>
#include <vector>

#include "aids/guide/guide_manager.h"
#include "hom/hom_strategyguide.h"

namespace guide {

// The guide engine behind the framework's strategy guide: the pages of this library, shown and
// hidden as the framework guide's popups, their panels loaded through it, and the links of a body
// answered by its commands. The framework guide is the one that called Init (not owned); without
// it (before Init, after Shutdown) the pages show as plain panels and links do nothing. The run's
// bridge is made and installed by the library's start-up and deleted by its run reset. Main
// thread only.
class GuideEngineBridge : public GuideManager, public hom::HOMGuideEngine {
 public:
  // Makes the run's bridge when there is none and installs it as the framework's guide engine.
  static void InstallInstance();
  // Takes the run's bridge out of the framework's slot (when it stands there) and deletes it.
  static void DestroyInstance();
  // Null while the run has none.
  static GuideEngineBridge* Existing();

  GuideEngineBridge() = default;
  ~GuideEngineBridge() override = default;

  // --- The framework's engine ---------------------------------------------------------------------

  // The entry table's records, made on the first call.
  const std::vector<hom::GuideEntryInfo>& GetEntries() const override;
  // The set's reference to the first picture of that image (the first picture for another
  // name); false without the set.
  bool BuildImagePage(const std::string& set, const std::string& image, std::string& page) override;
  // Opens the page of that panel with the text.
  void ShowText(const std::string& panel, const std::string& text) override;
  // The loaded panel of that name, else loaded from "ui/" + name + ".ui".
  ui::UIWidget* OpenPanel(const std::string& name) override;
  // The popup manager showed or hid the panel: its page joins or leaves the open pages (the
  // popup manager shows and hides the panel itself, with its animations and backdrop).
  void PanelShown(ui::UIWidget& panel) override;
  void PanelHidden(ui::UIWidget& panel) override;
  // The entry the content page on that panel shows; "" for another panel.
  std::string GetPanelPage(const ui::UIWidget& panel) const override;
  int GetOpenPageCount() const override { return static_cast<int>(GetOpenPages().size()); }
  void Update(float dt) override { GuideManager::Update(dt); }
  // Keeps the framework guide and starts the pages.
  void Init(hom::HOMStrategyGuide* guide) override;
  // Stops the pages and forgets the framework guide.
  void Shutdown() override;

  // --- The guide's hooks --------------------------------------------------------------------------

  using GuideManager::Init;
  // Through the framework guide's popups.
  void SetPageVisible(GuidePage* page, bool visible) override;
  // The framework guide's command of that kind.
  void HandleLink(const std::string& kind, const std::string& target) override;
  // The framework guide remembers the entry the content page moved to as the last one read.
  void OnPageChanged(GuidePage* page) override;

  hom::HOMStrategyGuide* GetFrameworkGuide() const { return frameworkGuide_; }

 protected:
  // Through the framework guide, which makes the panel a popup without hooks of its own.
  ui::UIWidget* LoadPanel(const std::string& name) override;

 private:
  GuidePage* PageOfPanel(const ui::UIWidget& panel) const;

  hom::HOMStrategyGuide* frameworkGuide_ = nullptr;
  mutable std::vector<hom::GuideEntryInfo> entries_;
  mutable bool entriesMade_ = false;
};

}  // namespace guide
