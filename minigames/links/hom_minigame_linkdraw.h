#pragma once

#include <cstdint>

#include "core/math_counter.h"
#include "hom/familybases/hom_minigame_links_savedata.h"
#include "minigames/links/hom_minigame_links.h"

namespace hom {

// The base of the line-drawing link games: the links base played in rounds. Each round has its
// own layout (the record's "Layout" for the first, "Layout_<round>" after it); the lines fade in
// as a round starts and out when it is solved, and the next round's layout is loaded once the
// pieces have come to rest. A game answers whether the current round is solved; the game is won
// once the last round is. The round index is what the "untangle" snapshot keeps. Main thread
// only.
class HOMMinigameLinkDrawBase : public HOMMinigameLinksBase, public HOMLinksRounds {
 public:
  static constexpr float kFadeSeconds = 1.0f;

  explicit HOMMinigameLinkDrawBase(HOMRoom* room);

  std::string GetTypeName() const override { return "linkdrawbase"; }

  // ---- the base's operations ----
  void Setup(const MinigameInfo* record) override;
  void ReadParameters() override;
  void Tick(float dt) override;
  // The rounds are run here, never by the holder.
  bool StartRound(int /*round*/) override { return false; }
  bool IsRoundInRange(int from, int to) const override;
  // True once the last round is solved.
  bool IsLastRound() const override { return roundIndex_ == rounds_; }
  int GetRound() const override { return roundIndex_ + 1; }
  bool IsBusy() const override;

  // ---- the links base's operations ----
  void SetupLinks(LinksStart start) override;
  // Moves on to the next round when the drop solved this one.
  void DropPiece(HOMLinkPiece* piece) override;
  bool IsSolved() override { return roundIndex_ >= rounds_; }

  // ---- the family's operations ----
  bool IsRoundSolved() const override = 0;
  virtual void NextRound();
  virtual void StartNextRound();

  // ---- the rounds the snapshot reaches ----
  int32_t GetRoundIndex() const override { return roundIndex_; }
  // A round outside the game's rounds is refused (logged).
  void SetRoundIndex(int32_t round) override;
  void LoadRound() override;

  // ---- state ----
  int GetRounds() const { return rounds_; }
  bool HasMoreRounds() const { return moreRounds_; }
  const math::Counter& GetFade() const { return fade_; }
  bool IsFadingOut() const { return fadingOut_; }
  bool IsFadeNodes() const { return fadeNodes_; }

 protected:
  // Every round counts as done; for games whose win move ends the last round themselves.
  void CompleteRounds() { roundIndex_ = rounds_; }

 private:
  AlphaScope FadeScope() const { return fadeNodes_ ? AlphaScope::kWithNodes : AlphaScope::kLinesOnly; }
  void TickFade(float dt);
  // No animation, glow or move still runs on a piece.
  bool PiecesAtRest() const;
  void LoadRoundLayout();

  int32_t roundIndex_ = 0;
  int32_t rounds_ = 1;
  bool moreRounds_ = false;
  math::Counter fade_{kFadeSeconds};
  bool fadingOut_ = false;
  bool fadeNodes_ = false;
};

}  // namespace hom
