#pragma once

namespace hom {

// The paged help screen. The system options' CreateHelpScreen makes it. Main thread only.
class HOMHelpScreen {
 public:
  HOMHelpScreen() = default;
  virtual ~HOMHelpScreen() = default;
  HOMHelpScreen(const HOMHelpScreen&) = delete;
  HOMHelpScreen& operator=(const HOMHelpScreen&) = delete;
};

}  // namespace hom
