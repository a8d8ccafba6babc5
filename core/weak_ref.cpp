/*
 * Makes the life block on first demand and, on severing, marks it dead before letting go of it.
 */
#include "core/weak_ref.h"

namespace num {

WeakLife* WeakAnchor::Life() {
  if (severed_) return nullptr;
  if (!life_) life_ = new WeakLife;
  return life_;
}

bool WeakAnchor::Sever() {
  if (severed_) return false;
  severed_ = true;
  if (life_) {
    life_->alive = false;
    detail::Release(life_);
    life_ = nullptr;
  }
  return true;
}

}  // namespace num
