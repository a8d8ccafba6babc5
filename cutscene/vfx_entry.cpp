#include "cutscene/vfx_entry.h"

#include <cmath>

namespace cutscene {

int VFXEntry::GetCurrentFrame() const {
  // A kind that has not read its frames yet has no frame to be at.
  if (frameTime_ <= 0.0f) return 0;
  return static_cast<int>(std::ceil(time_ / frameTime_));
}

void VFXEntry::RequestActions(const std::string& actions, bool flagged) {
  if (actionCallback_) actionCallback_(this, actions, flagged, actionUserData_);
}

}  // namespace cutscene
