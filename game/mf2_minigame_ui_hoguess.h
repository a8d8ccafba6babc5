#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/scenes/hom_minigame_ho_ui.h"
#include "ui/widget_ref.h"

namespace audio {
class AudioVOHelper;
}

// "ui_pickycustomer": the picky-customer scene's screen on HUD panel 8. Instead of a find list it
// shows one clue, the riddle of the first entry not yet found ("<item>_clue_1"), changed only on
// a frame without item flights so that it never changes under a flying item, and the customers
// still waiting on two digit rollers (tens "pc_num1", units "pc_num2"; more than 99 show 99).
// Once the round is solved, a mini-game opened over the scene (a close-up) is asked to close.
// Main thread only.
class MF2HOGuessUI : public hom::HOMHOUI {
 public:
  static constexpr const char* kClue = "clue%i";
  static constexpr const char* kClueText = "clue%i_text";
  static constexpr const char* kRoller = "pc_num%i";
  static constexpr const char* kLeave = "ho_leave_5";
  static constexpr const char* kClueKey = "%s_clue_%i";
  static constexpr const char* kGameType = "mf_pickycustomer";
  // The most the two rollers can show.
  static constexpr int kMaxShown = 99;

  MF2HOGuessUI(hom::HOMRoom* room, ui::UIWidget* recordPanel);
  ~MF2HOGuessUI() override;

  bool LoadPanel() override;
  void Setup() override;
  void Release() override;
  void Update(float dt) override;
  void OnGameFinished() override;
  bool UpdatesAfterTransitions() const override { return true; }
  void SetEntries(std::vector<hom::HOMMinigameListEntry>* entries, int count, bool scrollToTop) override;
  // The clue's centre; (0.5, 0.9) and false without the clue widget.
  bool GetEntryPosition(const std::string& name, Vec2* position) const override;

  // A clue has just been shown (repeated is false for a new clue).
  virtual void OnClueShown(const std::string& key, bool repeated);

  ui::UIWidget* GetClueText() const { return clueText_.Get(); }
  const std::string& GetClueItem() const { return clueItem_; }
  bool IsCluePending() const { return cluePending_; }
  bool IsRoundSolved() const { return roundSolved_; }

 private:
  void TakeClue(const std::vector<hom::HOMMinigameListEntry>& entries, int count);
  void RollCount();
  void ShowPendingClue();
  void CloseGameAbove();

  ui::WidgetRef clue_;
  ui::WidgetRef clueText_;
  ui::WidgetRef tens_;
  ui::WidgetRef units_;
  std::string clueKey_;
  bool cluePending_ = false;
  std::string clueItem_;
  bool roundSolved_ = false;
  bool firstRoll_ = true;
};

// "ui_pickycustomer_vo": the picky-customer screen that also speaks each new clue ("vo_" + its
// key), pausing the line while the game stands still and resuming it where it stopped.
class MF2HOGuessVOUI : public MF2HOGuessUI {
 public:
  static constexpr const char* kVoicePrefix = "vo_";

  MF2HOGuessVOUI(hom::HOMRoom* room, ui::UIWidget* recordPanel);
  ~MF2HOGuessVOUI() override;

  // Stops the line, the screen's own Release, then the voice goes.
  void Release() override;
  void Update(float dt) override;
  void OnGameFinished() override;
  void OnClueShown(const std::string& key, bool repeated) override;

  // Null once released.
  audio::AudioVOHelper* GetVoiceOver() const { return voiceOver_.get(); }

 private:
  void StopLine();

  std::unique_ptr<audio::AudioVOHelper> voiceOver_;
};
