#pragma once

#include "minigames/common/hom_eye_behavior_minigame.h"

// "crazy_eyes" and "crazy_eyes_sel": eyes that watch the mini-game played in their room, glancing
// restlessly between its pieces and the cursor. With the cursor on a piece they fix that piece
// every "rate" seconds; with the cursor far from every piece they pick a piece or the cursor at
// random, each as likely; near a piece but not on it, that piece or the cursor. Away from the
// pieces they wait longer the farther the cursor is (its distance × rate). Parameters: "rate"
// (2 s; 0 or less takes 2) and "threshold" (0.1: how much farther than its half extent the cursor
// must be from a piece to count as far). The pieces are the visible items the mini-game flags 1;
// "crazy_eyes_sel" leaves out those it also flags 4. Without a running mini-game the eyes keep
// looking where they looked last. Main thread only.
class MF2CrazyEyes : public hom::HOMEyeBehaviorMinigameBase {
 public:
  // Whether the pieces flagged 4 are left out.
  enum class Pieces { kAll, kLeaveOutFlagged };

  static constexpr float kDefaultRate = 2.0f;
  static constexpr float kDefaultThreshold = 0.1f;

  explicit MF2CrazyEyes(Pieces pieces);

  // Attaches, then reads the parameters; the first glance comes after one rate.
  vfx::VFXEyes* Init(vfx::VFXEyes* eyes) override;
  void Update(float dt) override;

  float GetRate() const { return rate_; }
  float GetThreshold() const { return threshold_; }

 private:
  float rate_ = kDefaultRate;
  float threshold_ = kDefaultThreshold;
  Pieces pieces_;
};

// Adds "crazy_eyes" and then "crazy_eyes_sel" to the eye-behaviour factory, in place of any
// behaviour of those names.
void MF2RegisterEyeBehaviors();
