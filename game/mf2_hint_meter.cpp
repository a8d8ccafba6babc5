/*
 * Runs one counter through two phases, a fast drain and a normal-speed refill, and paints the orbs
 * from its progress. Use starts the drain, Update moves it on and switches to the refill, and both
 * repaint through RefreshOrbs. Bind must run before there are orbs to paint.
 */
#include "game/mf2_hint_meter.h"

#include <algorithm>
#include <cmath>

#include "game/mf2_tuning.h"
#include "ui/ui_widget.h"

void MF2HintMeter::Bind(ui::UIWidget& root) {
  orbs_.clear();
  for (int number = 1;; ++number) {
    ui::UIWidget* orb = root.FindWidgetF(kOrbPattern, number);
    if (!orb) break;
    orbs_.emplace_back(orb);
  }
  Reset();
}

void MF2HintMeter::Reset() {
  draining_ = false;
  charge_.duration = GetHOTimer();
  charge_.remaining = -1.0f;
  RefreshOrbs();
}

bool MF2HintMeter::IsReady() const { return !draining_ && enabled_ && charge_.IsDone(); }

float MF2HintMeter::GetCharge() const {
  if (draining_ || !enabled_) return 0.0f;
  return std::clamp(charge_.GetProgress(), 0.0f, 1.0f);
}

void MF2HintMeter::Use() {
  draining_ = true;
  // The drain uses the full duration too: with 60 seconds it lasts about 6, then the refill takes
  // 60.
  charge_.remaining = charge_.duration;
  RefreshOrbs();
}

void MF2HintMeter::Update(float dt) {
  if (!draining_ && charge_.IsDone()) return;
  charge_.Update(draining_ ? kDrainSpeed * dt : dt);
  if (draining_ && charge_.IsDone()) {
    // The orbs are empty: the refill starts from nothing.
    draining_ = false;
    charge_.remaining = charge_.duration;
  }
  RefreshOrbs();
}

float MF2HintMeter::GetFill() const {
  if (!enabled_) return 0.0f;
  const float progress = std::clamp(charge_.GetProgress(), 0.0f, 1.0f);
  // Progress rises in both phases, so the drain shows it reversed.
  return draining_ ? 1.0f - progress : progress;
}

void MF2HintMeter::RefreshOrbs() {
  if (orbs_.empty()) return;
  if (enabled_ && charge_.IsDone()) {
    for (const ui::WidgetRef& ref : orbs_) {
      if (ui::UIWidget* orb = ref.Get()) orb->SetColorRGBA(1.0f, 1.0f, 1.0f, draining_ ? 0.0f : 1.0f);
    }
    return;
  }
  // The orbs fill one after another: those below the filling one full, those above it empty.
  const float filled = static_cast<float>(orbs_.size()) * GetFill();
  // With 4 orbs and a fill of 0.6, filled is 2.4 and whole is 2: orbs 0 and 1 are full, orb 2 has
  // alpha 0.4, orb 3 is empty.
  const float whole = std::floor(filled);
  for (size_t i = 0; i < orbs_.size(); ++i) {
    ui::UIWidget* orb = orbs_[i].Get();
    if (!orb) continue;
    const float index = static_cast<float>(i);
    const float alpha = index < whole ? 1.0f : index == whole ? filled - whole : 0.0f;
    orb->SetColorRGBA(1.0f, 1.0f, 1.0f, alpha);
  }
}
