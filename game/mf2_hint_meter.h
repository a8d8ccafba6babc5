#pragma once

#include <vector>

#include "core/math_counter.h"
#include "ui/widget_ref.h"

namespace ui {
class UIWidget;
}

// The HUD's hint meter: ready while a hint may be asked, then, once one is used, draining (its
// orbs empty ten times faster than real time) and charging (they fill over the recharge time,
// GetHOTimer) until it is ready again. Its orbs are the widgets "hint_orb1", "hint_orb2", … of
// the HUD's tree, filled one after another as white with an alpha. A disabled meter (hints off
// for the profile) never becomes ready and shows empty. Owned by the HUD; main thread only.
class MF2HintMeter {
 public:
  static constexpr const char* kOrbPattern = "hint_orb%d";
  // The drain runs this many times faster than the refill.
  static constexpr float kDrainSpeed = 10.0f;

  // Collects the orbs under the root (1, 2, … to the first number missing), then Reset.
  void Bind(ui::UIWidget& root);
  // Ready: not draining, the recharge time as duration, nothing remaining.
  void Reset();
  bool IsReady() const;
  // The charge 0–1; 0 while draining or disabled.
  float GetCharge() const;
  // A hint was given: the orbs drain, then the meter charges for the full duration.
  void Use();
  // Advances the drain (ten times faster) or the charge; nothing while ready.
  void Update(float dt);

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool on) { enabled_ = on; }
  bool IsDraining() const { return draining_; }
  const math::Counter& GetCounter() const { return charge_; }
  size_t GetOrbCount() const { return orbs_.size(); }

 private:
  // Each orb's alpha from the fill.
  void RefreshOrbs();
  // The fill 0–1 the orbs show while not ready.
  float GetFill() const;

  std::vector<ui::WidgetRef> orbs_;
  // Ready (remaining below 0) until the first Reset.
  math::Counter charge_{0.0f, -1.0f};
  bool draining_ = false;
  bool enabled_ = true;
};
