#pragma once

#include <string>

#include "hom/scene_refs.h"
#include "minigames/sequences/hom_minigame_timer.h"

// The timer game with reaction videos ("mftiming"): after each selection the room's video item
// named after the game plays once, Name + "_correct" for a right selection and Name + "_wrong"
// for a wrong one, and hides again at its end. While either still plays the game is busy and
// takes no selection. A missing video, or an item of another kind, leaves that reaction silent.
// The room owns the videos (held weakly). Main thread only.
class MF2MinigameTimer : public hom::HOMMinigameTimer {
 public:
  static constexpr const char* kCorrectSuffix = "_correct";
  static constexpr const char* kWrongSuffix = "_wrong";

  explicit MF2MinigameTimer(hom::HOMRoom* room);
  ~MF2MinigameTimer() override;

  std::string GetTypeName() const override { return "mftiming"; }
  // Then playing ends once neither reaction video has more to play.
  void Tick(float dt) override;
  // The timer game's report, then the correct reaction.
  void ReportCorrect(hom::HOMItem* item, bool playSound) override;
  // The timer game's report, then the wrong reaction.
  void OnItemWrong(hom::HOMItem* item) override;
  bool IsBusy() const override;
  // The timer game's entries, then the two reaction videos, hidden until they play.
  void BuildEntries() override;

  // Shows the video and starts it from its first frame; nothing for null.
  void PlayVideo(hom::HOMItem* item);
  // True when the video has no more to play: none, not shown, without a video, or at its end
  // (then it is hidden).
  bool FinishVideo(hom::HOMItem* item);

  hom::HOMItem* GetCorrectVideo() const { return correctVideo_.Get(); }
  hom::HOMItem* GetWrongVideo() const { return wrongVideo_.Get(); }
  bool IsPlaying() const { return playing_; }

 private:
  // The room's video item of that name, hidden; null (logged) when missing or of another kind.
  hom::HOMItem* FindVideo(const std::string& name) const;

  hom::ItemRef correctVideo_;
  hom::ItemRef wrongVideo_;
  bool playing_ = false;
};
