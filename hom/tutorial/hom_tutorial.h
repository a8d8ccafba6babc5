#pragma once

#include <memory>
#include <string>

#include "hom/tutorial/hom_tutorial_fx_base.h"
#include "tutorial/tutorial.h"

class HOMGameState;

namespace hom {

// The framework's tutorial for a game state: the engine's chain of steps, frozen while the
// state changes rooms, popups animate or items fly, with a spotlight the game may provide
// (CreateEffect) and item white and black lists that rooms ask through the current tutorial.
// The system options' CreateTutorial makes it.
//
// The newest tutorial is the process's current one until it is deleted; deleting an older one
// leaves a newer one current. Main thread only.
class HOMTutorial : public tutorial::Tutorial {
 public:
  // Over the process's tutorial data.
  explicit HOMTutorial(HOMGameState* gameState);
  // Over the data given, which outlives the tutorial.
  HOMTutorial(HOMGameState* gameState, const tutorial::TutorialData& data);
  ~HOMTutorial() override;

  // The tutorial made last and not deleted since; null otherwise.
  static HOMTutorial* GetCurrent() { return current_; }
  // The current tutorial's spotlight; null without a tutorial or before it made one.
  static HOMTutorialFXBase* CurrentEffect() { return current_ ? current_->GetEffect() : nullptr; }
  // Complex logic's "tutorial" operand asks the current tutorial and its running step (start-up
  // phase 3; the shutdown empties the hooks again).
  static void InstallComplexLogicHooks();

  // The base start; a tutorial left running makes its spotlight once.
  void Start(const std::string& name) override;
  // The base move, then the progress store learns where the chain stands.
  void GoToNext() override;
  // Nothing moves while the game state changes, popups animate or items fly.
  void Update(float dt) override;
  // Both drop the trigger's pending steps first.
  void SetStopped() override;
  void Abort() override;
  // The spotlight under the step.
  void Render(const Vec2& origin, float scale) override;
  // A spotlight that pauses the game pauses it; else the step's switch.
  bool IsGamePaused() const override;
  // A showing spotlight fades out with the step.
  void OnEventDone(tutorial::TutorialEvent* event) override;

  // Whether the player may use the item: every item without a running step; else a step with
  // a white list allows what it lists, one with only a black list what it does not list. Unlike
  // the engine's test, a white list wins over a black list and a disabled tutorial still
  // answers from its step.
  bool IsItemAllowed(const std::string& item) const;
  // The spotlight the tutorial makes on its first start; none in the framework.
  virtual std::unique_ptr<HOMTutorialFXBase> CreateEffect() { return nullptr; }

  // The game state it belongs to (not owned); may be null.
  HOMGameState* GetGameState() const { return gameState_; }
  // Null until made, or when none was made.
  HOMTutorialFXBase* GetEffect() const { return effect_.get(); }

 private:
  // The game state's trigger still has steps to start.
  bool TriggerPending() const;
  void ClearTriggerPending() const;
  // In the progress store: running with the current step, or ended.
  enum class Progress { kEnded, kRunning };
  void RecordProgress(Progress progress) const;

  inline static HOMTutorial* current_ = nullptr;

  HOMGameState* gameState_;
  std::unique_ptr<HOMTutorialFXBase> effect_;
};

}  // namespace hom
