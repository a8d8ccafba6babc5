#pragma once

#include <string>

#include "core/math_counter.h"
#include "core/math_steps.h"
#include "hom/minigame/hom_minigame_rules.h"

namespace cutscene {
class VFXEntry;
}

// "click_penalty": too many wrong clicks in a row darken the play area, play the shade video,
// show the "noclick" cursor and refuse items and hints until the penalty has run out. A right
// click clears the count and ends a running penalty. A game finished without any penalty counts
// towards "ho_without_penalty". The shade video comes from the cutscene entry manager and goes
// back to it with the rule. Main thread only.
class MF2RuleClickPenalty : public hom::HOMMinigameRule {
 public:
  static constexpr const char* kKind = "click_penalty";
  static constexpr const char* kShadeVideo = "penalty_shade";
  static constexpr const char* kNoClickCursor = "noclick";
  static constexpr const char* kAchievement = "ho_without_penalty";

  // The parameter text is not used.
  MF2RuleClickPenalty(std::string name, std::string parameters, hom::HOMMinigameBase* minigame);
  ~MF2RuleClickPenalty() override;

  // Counts cleared, the limit and duration read, no penalty running.
  void OnStart() override;
  void Tick(float dt) override;
  void Render(const Vec2& origin, float scale) override;
  bool AllowsItem(hom::HOMItem* item) override;
  bool AllowsHint() override;
  void OnItemCorrect(hom::HOMItem* item) override;
  void OnItemWrong(hom::HOMItem* item) override;
  void SkipEffects() override;
  void OnFinish() override;

  bool IsPenaltyRunning() const { return timer_.remaining >= 0.0f; }
  const math::Counter& GetTimer() const { return timer_; }
  int GetLimit() const { return limit_; }
  int GetWrongClicks() const { return wrongClicks_; }
  int GetPenalties() const { return penalties_; }
  cutscene::VFXEntry* GetShadeVideo() const { return shade_; }

 private:
  void CountWrongClick();
  // The darkening's strength at the penalty's progress: in, held, out.
  float ShadeAlpha() const;

  math::Counter timer_{3.0f, 3.0f};
  math::Phases phases_;
  int limit_ = 5;
  int wrongClicks_ = 0;
  int penalties_ = 0;
  // The entry manager's; handed back by the destructor.
  cutscene::VFXEntry* shade_ = nullptr;
};

// Enters the rule under "click_penalty", replacing a kind of that name.
void MF2RegisterClickPenalty(hom::HOMMinigameRuleFactory& factory);
