/*
 * Shows and hides items by spinning them while their scale runs between 0 and 1. The show and hide
 * calls all go through StartSpin, which keeps one spin per item, and Update works out scale and
 * rotation from the spin's timer until it ends. Hiding works by scale alone: the item is left at
 * scale 0 and its visibility is not touched here.
 */
#include "hom/itemanims/hom_minigame_rotscale_anim.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "hom/items/hom_item.h"

namespace hom {

namespace {

HOMMinigameItemAnim* MakeRotScaleItemAnim(HOMMinigameBase* minigame) { return new HOMMinigameRotScaleAnim(minigame); }

}  // namespace

int32_t HOMMinigameRotScaleAnim::TurnsFromText(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  // strtol sets errno only on failure, so an old ERANGE would otherwise reject a good number.
  errno = 0;
  const long turns = std::strtol(begin, &end, 10);
  // Text after the digits is ignored: "3x" gives 3, while "abc", "0", "-2" and "4000000000" all
  // give 1. The upper limit keeps the cast below from changing the value.
  if (end == begin || errno == ERANGE || turns < 1 || turns > std::numeric_limits<int32_t>::max()) return 1;
  return static_cast<int32_t>(turns);
}

HOMMinigameRotScaleAnim::Spin* HOMMinigameRotScaleAnim::FindSpin(const HOMItem* item) {
  for (Spin& spin : spins_) {
    if (spin.item.Get() == item) return &spin;
  }
  return nullptr;
}

void HOMMinigameRotScaleAnim::StartSpin(HOMItem* item, float startScale, float endScale) {
  if (!item) return;
  // A restart only rewinds the timer and swaps the scales; the item itself changes at the next
  // Update. The null check above matters here, since null would match a spin whose item is gone.
  if (Spin* running = FindSpin(item)) {
    running->timer.remaining = running->timer.duration;
    running->startScale = startScale;
    running->endScale = endScale;
    return;
  }
  Spin spin;
  spin.item = item;
  spin.startScale = startScale;
  spin.endScale = endScale;
  spin.turns = TurnsFromText(GetParameterText());
  spins_.push_back(spin);
  item->SetScale(startScale);
  item->SetRotation(0.0f, RotationTarget::kViaState);
}

bool HOMMinigameRotScaleAnim::ShowItem(HOMItem* item, int /*value*/, int /*extra*/) {
  StartSpin(item, 0.0f, 1.0f);
  return true;
}

bool HOMMinigameRotScaleAnim::ShowItemAt(HOMItem* item, const Vec2* /*position*/) {
  StartSpin(item, 0.0f, 1.0f);
  return true;
}

bool HOMMinigameRotScaleAnim::HideItem(HOMItem* item, int /*value*/, int /*extra*/) {
  StartSpin(item, 1.0f, 0.0f);
  return true;
}

bool HOMMinigameRotScaleAnim::HideItemAt(HOMItem* item, const Vec2* /*position*/) {
  StartSpin(item, 1.0f, 0.0f);
  return true;
}

void HOMMinigameRotScaleAnim::CancelItem(HOMItem* item, bool /*flag*/) {
  for (auto it = spins_.begin(); it != spins_.end(); ++it) {
    if (it->item.Get() == item) {
      spins_.erase(it);
      return;
    }
  }
}

void HOMMinigameRotScaleAnim::Update(float dt) {
  // Runs backwards so that an erase moves only spins already handled.
  for (size_t i = spins_.size(); i-- > 0;) {
    Spin& spin = spins_[i];
    HOMItem* item = spin.item.Get();
    // An item deleted while it spun has nothing left to turn.
    if (!item) {
      spins_.erase(spins_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    spin.timer.Update(dt);
    if (spin.timer.IsDone()) {
      // Sets the exact end values, as the last step rarely falls right on the end of the timer.
      item->SetScale(spin.endScale);
      item->SetRotation(0.0f, RotationTarget::kViaState);
      spins_.erase(spins_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    const float t = spin.timer.GetProgress();
    // A hiding spin at t = 0.75 has the scale 1 + (0 - 1) * 0.75 = 0.25; with 2 turns its angle is
    // 540 degrees, which fmod brings to 180.
    item->SetScale(spin.startScale + (spin.endScale - spin.startScale) * t);
    item->SetRotation(std::fmod(t * static_cast<float>(spin.turns) * 360.0f, 360.0f), RotationTarget::kViaState);
  }
}

void RegisterRotScaleItemAnim(HOMMinigameItemAnimFactory& factory) {
  factory.Register(&MakeRotScaleItemAnim, "rotscale", false);
}

}  // namespace hom
