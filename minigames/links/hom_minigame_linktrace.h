#pragma once

#include <memory>
#include <string>
#include <vector>

#include "minigames/links/hom_minigame_linkdraw.h"

namespace hom {

class HOMMinigameFactory;

// The link trace ("linktrace"): a one-stroke drawing puzzle. The player clicks nodes one after
// another; each step from the last node to a neighbour traces the link between them, and no
// link may be traced twice, though a node may be visited again. The round is won once every
// link of the figure is traced; clicking the last node again takes the last step back. Traced
// links show the line item's alternate image ("<CustomData>_alt"). With "AlertNoMoves" a stroke
// that leaves no step brings a prompt once. "HintFX" names the waypoints (UID + 1) the hint
// effect "<Name>_hint" runs along. Nodes are never dragged. Nothing is saved. Main thread only.
class HOMMinigameLinkTrace : public HOMMinigameLinkDrawBase {
 public:
  explicit HOMMinigameLinkTrace(HOMRoom* room);
  ~HOMMinigameLinkTrace() override;

  std::string GetTypeName() const override { return "linktrace"; }

  // ---- the base's operations ----
  void ReadParameters() override;
  void StartGame() override;
  void Tick(float dt) override;
  // 0 not a legal step (or refused by the base's screening), 1 a step taken, 3 refused.
  int OnItemClicked(HOMItem* item) override;
  void ResetGame(int flag) override;
  bool IsResettable() const override { return true; }
  // 1 the hint effect runs along the hint path, 0 no hint (not spent).
  int ShowHint(std::unique_ptr<HOMGameItem>* target) override;

  // ---- the links base's operations ----
  // Every line: the alternate image when traced, else the normal one; never tinted or moved.
  void UpdateLinks(HOMLinkPiece* piece) override;
  // The traced nodes keep their glow whatever the pointer passes over.
  void UpdateHover() override;
  // Won from outside, else the rounds' test.
  bool IsSolved() override;
  // Whether a click on the piece is a legal step.
  bool CanMovePiece(HOMLinkPiece* piece) override;
  bool AllowsPieceInput() override { return false; }
  bool WarnsWithoutLinks() override { return false; }
  // The trace goes with the pieces it points at.
  void ClearLinks() override;
  bool IsRoundSolved() const override;

  // ---- the game's operations ----
  // No legal step is left from the last node (an empty trace always has one).
  virtual bool IsStuck();
  // The no-moves prompt's button.
  virtual void OnNoMovesClosed() {}

  void PushNode(HOMLinkPiece* piece);
  // Takes the last step back; an inconsistent undo is asserted and changes nothing.
  void PopNode(HOMLinkPiece* piece);

  // ---- state ----
  const std::vector<int>& GetHintWaypoints() const { return hintWaypoints_; }
  const std::vector<HOMLinkPiece*>& GetTrace() const { return trace_; }
  const std::vector<HOMLink*>& GetTracedLinks() const { return tracedLinks_; }
  bool IsAlertNoMoves() const { return alertNoMoves_; }
  bool IsAlertPending() const { return alertPending_; }

 private:
  bool IsTraced(const HOMLink* link) const;
  void SetTraceGlows(bool on);
  void PromptNoMoves();

  std::vector<int> hintWaypoints_;
  std::vector<HOMLinkPiece*> trace_;
  std::vector<HOMLink*> tracedLinks_;
  bool alertNoMoves_ = false;
  bool alertPending_ = false;
  // The prompt's callback holds it weakly: an answer after the game has gone reaches nothing.
  std::shared_ptr<HOMMinigameLinkTrace*> self_;
};

void RegisterLinkTraceGame(HOMMinigameFactory& factory);

}  // namespace hom
