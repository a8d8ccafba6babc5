#pragma once

#include <memory>
#include <string>

#include "core/math_counter.h"
#include "hom/minigame/hom_minigame_genui.h"

namespace part2d {
class Part2DSystem;
}

namespace ui {
class UIPart2DWidget;
}

namespace hom {

// The generic UI with a skip timer: the skip button becomes available only once the timer has
// run out, the "skip_progress" bar shows how far it is, and particles around the button and on
// the "SkipFX" widget announce it. A game left before its end keeps the time still to run in
// the profile's string data for the next visit. The game layer derives its generic UI from it.
class HOMGenUI2 : public HOMGenUI {
 public:
  HOMGenUI2(HOMRoom* room, ui::UIWidget* panel);
  // The skip particles go back to the particle cache.
  ~HOMGenUI2() override;

  void Setup() override;
  void Release() override;
  void Update(float dt) override;
  void RenderTop() override;
  void OnGameFinished() override;
  void OnSkip() override;
  void OnReset() override;
  bool CanSkip() const override;

  // The string-data set the timer is kept under; empty keeps nothing.
  virtual void GetSkipSaveKey(std::string* key) const = 0;
  // The particle file drawn around the skip button; empty for none.
  virtual void GetSkipFXName(std::string* name) const = 0;
  // Seconds until the skip button becomes available.
  virtual float GetSkipDelay() const = 0;
  virtual void GetSkipReadySound(std::string* sound) const { sound->clear(); }
  virtual int GetSkipBurstCount() const { return 50; }
  // While false the timer is held at its full duration.
  virtual bool SkipTimerRuns() const { return true; }

  void UpdateSkip(float dt);
  // Takes the stored timer out of the string data; true when it was sound and now runs.
  bool LoadSkipState();
  void SaveSkipState();
  void LoadSkipFX();
  void PlaySkipReadyFX();

  const math::Counter& GetSkipTimer() const { return skipTimer_; }
  part2d::Part2DSystem* GetSkipParticles() const { return skipParticles_.get(); }
  ui::UIProgress* GetSkipProgress() const { return skipProgress_; }
  ui::UIPart2DWidget* GetSkipFXWidget() const { return skipFXWidget_; }

 protected:
  bool usesTimer = true;

 private:
  // The record's name when the timer may be kept for this game, else empty.
  std::string SkipEntryName() const;
  void ClearSkipFXParticles();

  std::unique_ptr<part2d::Part2DSystem> skipParticles_;
  ui::UIProgress* skipProgress_ = nullptr;
  ui::UIPart2DWidget* skipFXWidget_ = nullptr;
  math::Counter skipTimer_{30.0f};
  bool skipUsed_ = false;
  bool timerStopped_ = false;
  bool resetPressed_ = false;
};

}  // namespace hom
