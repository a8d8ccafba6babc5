#pragma once

#include <memory>
#include <string>
#include <vector>

#include "minigames/nodepath/hom_minigame_nodepathbase.h"

namespace hom {

// The node-path game "nodepath": from the start node the player clicks linked nodes one after
// another until the path reaches the end node. With "MaxOrder" each step must also go up one in
// the nodes' "order" numbers, wrapping from MaxOrder back to the first. The graph gives the hint
// and the automatic completion on a win. Nothing is saved: every opening starts afresh.
class HOMMinigameNodepath : public HOMMinigameNodepathBase {
 public:
  static constexpr int kWrongTakeBack = 0x10;
  static constexpr int kWrongStuck = 0x20;
  static constexpr int kMissingOrder = -999;

  explicit HOMMinigameNodepath(HOMRoom* room);
  ~HOMMinigameNodepath() override;

  std::string GetTypeName() const override { return "nodepath"; }

  bool IsResettable() const override { return true; }
  void ReadParameters() override;
  void OnWin() override;
  void ResetGame(int flag) override;
  // 0 nothing shown, 2 shown, 3 not now.
  int ShowHint(std::unique_ptr<HOMGameItem>* target) override;
  void OnItemAnimFinished() override;
  void GetStatusFlags(int* flags) const override;

  void RefreshPieceStates() override;
  bool DisconnectsOnClick() override { return !disableToggle_; }
  bool UsesPathFinder() override { return true; }
  void SetupRound(int round) override;
  void OnPieceCreated(HOMNodepathPiece* piece) override;
  bool TryPiece(HOMNodepathPiece* piece) override;
  bool IsSolved() override;
  // Only the path's last node.
  bool CanDisconnect(HOMNodepathPiece* piece) override;
  void DisconnectNode(HOMNodepathPiece* piece) override;
  void ClearPaths() override;
  void GetNeighbours(HOMLayoutWaypoint* node, std::vector<HOMLayoutWaypoint*>& out, bool sameValueOnly) override;

  // A link in its direction and, with "MaxOrder", the next order.
  bool IsStepAllowed(const HOMNodepathPiece* from, const HOMNodepathPiece* to) const;

  HOMLayoutWaypoint* GetStartNode() const { return start_; }
  HOMLayoutWaypoint* GetEndNode() const { return end_; }
  int GetWrongIndex() const { return wrongIndex_; }
  bool HasZeroBasedOrders() const { return zeroBased_; }

 private:
  bool IsOrderAllowed(const HOMNodepathPiece* from, const HOMNodepathPiece* to) const;
  // The second piece of the current path's last segment; null on an empty path.
  HOMNodepathPiece* LastPiece() const;
  HOMNodepathPiece* HintPiece();
  // True when automatic clicks were queued.
  bool QueueCompletion();

  HOMLayoutWaypoint* start_ = nullptr;
  HOMLayoutWaypoint* end_ = nullptr;
  int startId_ = -1;
  int endId_ = -1;
  int maxOrder_ = 0;
  int wrongIndex_ = -1;
  bool disableStartGlow_ = false;
  bool zeroBased_ = false;
  bool allowWrongLink_ = false;
  bool disableToggle_ = false;
  bool resetOnWrong_ = false;
  bool hintSearch_ = false;
  bool startToggled_ = false;
};

}  // namespace hom
