/*
 * Stores a dialog figure's file name and passes its clicks, animation ends and non-empty action
 * texts to the listeners.
 */
#include "cutscene/character.h"

namespace cutscene {

bool Character::Load(const std::string& file) {
  file_ = file;
  return !file.empty();
}

void Character::Click(const Vec2& /*point*/) { clicked_.Notify(this); }

void Character::OnAnimationFinished() { finished_.Notify(this); }

void Character::FireAction(const std::string& text) {
  if (!text.empty()) actionEvent_.Notify(this, &text);
}

}  // namespace cutscene
