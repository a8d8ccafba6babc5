#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hom/popups/hom_overlay.h"
#include "hom/tutorial/hom_tutorial_overlays.h"
#include "tests/support/fake_overlay.h"
#include "tutorial/tutorial_data.h"

// For the length of a scope, the tutorial overlay maker makes fake overlays of the tutorial type
// named after their step, noting "<step> <panel>" for each; the overlays write into the journal,
// which the popup manager's overlays must not outlive.
class ScopedTutorialOverlays {
 public:
  ScopedTutorialOverlays() {
    hom::HOMTutorialOverlays::Install([this](const tutorial::TutorialInfo* info, const std::string& panel) {
      made.push_back(info->name + " " + panel);
      auto overlay = std::make_unique<FakeOverlay>(info->name, hom::kOverlayTutorial, &journal);
      last = overlay.get();
      return std::unique_ptr<hom::HOMOverlay>(std::move(overlay));
    });
  }
  ~ScopedTutorialOverlays() { hom::HOMTutorialOverlays::Install(nullptr); }
  ScopedTutorialOverlays(const ScopedTutorialOverlays&) = delete;
  ScopedTutorialOverlays& operator=(const ScopedTutorialOverlays&) = delete;

  std::vector<std::string> made;
  std::vector<std::string> journal;
  // The overlay made last (owned by the popup manager once queued).
  FakeOverlay* last = nullptr;
};
