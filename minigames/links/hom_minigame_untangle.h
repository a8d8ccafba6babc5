#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/math_counter.h"
#include "core/vec.h"
#include "minigames/links/hom_minigame_linkdraw.h"

namespace hom {

class HOMGameItem;
class HOMLayout;
class HOMMinigameFactory;

// The untangle game ("untangle"): the player drags the nodes of a graph until no two of its lines
// cross. With "UseLayoutHint" the hint shows the answer (the nodes travel to the layout
// "<layout>_solution" and back) and the win moves them there for good; without it the hint glows
// a node of the first crossing. The round the game was left in is what its snapshot keeps. Main
// thread only.
class HOMMinigameUntangle : public HOMMinigameLinkDrawBase {
 public:
  static constexpr float kHintSeconds = 4.0f;
  static constexpr float kWinSeconds = 1.0f;

  explicit HOMMinigameUntangle(HOMRoom* room);
  ~HOMMinigameUntangle() override;

  std::string GetTypeName() const override { return "untangle"; }

  // False while the solution animation runs.
  bool CanInteract() const override;
  void ReadParameters() override;
  void Tick(float dt) override;
  void OnWin() override;
  // 0 nothing shown, 1 shown.
  int ShowHint(std::unique_ptr<HOMGameItem>* target) override;
  // A round ended with its sound forgets its solution, so that the next round loads its own;
  // the last round keeps it for the win move.
  void OnRoundOver(bool last, bool playSound) override;
  bool IsRoundSolved() const override;
  bool IsSolved() override;

  const math::Counter& GetSolutionAnim() const { return anim_; }
  bool IsHintDisabled() const { return disableHint_; }
  bool UsesLayoutHint() const { return useLayoutHint_; }

 private:
  // The solution of the current layout, loaded on first need; null (logged) when it will not load.
  HOMLayout* GetSolution();
  void StartSolutionAnim(float seconds);
  void TickSolutionAnim(float dt);

  bool disableHint_ = false;
  bool useLayoutHint_ = false;
  // Set by the win: the solution move then goes out only and ends all rounds.
  bool finished_ = false;
  math::Counter anim_{0.0f, -1.0f};
  std::unique_ptr<HOMLayout> solution_;
  std::vector<Vec2> starts_;
};

void RegisterUntangleGame(HOMMinigameFactory& factory);

}  // namespace hom
