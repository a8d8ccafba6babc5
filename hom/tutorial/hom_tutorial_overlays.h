#pragma once

#include <functional>
#include <memory>
#include <string>

namespace tutorial {
struct TutorialInfo;
}

namespace hom {

class HOMOverlay;

// The maker of the tutorial overlay (overlay type 4) that shows a message step: for the step's
// record, on the loaded panel of that name. The overlay belongs to the mini-game library, which
// installs the maker at start-up; the run-reset path uninstalls it. Without a maker no overlay
// is made. Main thread only.
class HOMTutorialOverlays {
 public:
  using Maker = std::function<std::unique_ptr<HOMOverlay>(const tutorial::TutorialInfo* info, const std::string& panel)>;

  static void Install(Maker maker) { maker_ = std::move(maker); }
  static std::unique_ptr<HOMOverlay> Create(const tutorial::TutorialInfo* info, const std::string& panel) {
    return maker_ ? maker_(info, panel) : nullptr;
  }

 private:
  inline static Maker maker_;
};

}  // namespace hom
