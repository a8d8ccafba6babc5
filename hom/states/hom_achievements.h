#pragma once

#include "app/screens/achievements.h"

namespace hom {

// The framework's achievements: a notice pops only when the current hidden-object game state
// lets popups show (always without one). Main thread only.
class HOMAchievements : public Achievements {
 public:
  using Achievements::Achievements;

  bool CanShowPopup() override;
};

}  // namespace hom
