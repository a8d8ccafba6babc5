#pragma once

#include <memory>
#include <string>
#include <vector>

#include "minigames/nodepath/hom_minigame_nodepathbase.h"

namespace hom {

// Connect the dots "connect_dots": the layout's waypoints in ascending UID order are the dots
// round a closed figure. The first click picks a dot, the second the direction (up or down the
// order), each further click the next dot; the figure closes by itself when the next dot would
// be the first. The order alone decides: no links, no graph. Nothing is saved.
class HOMMinigameConnectTheDots : public HOMMinigameNodepathBase {
 public:
  explicit HOMMinigameConnectTheDots(HOMRoom* room);
  ~HOMMinigameConnectTheDots() override;

  std::string GetTypeName() const override { return "connect_dots"; }

  bool IsResettable() const override { return true; }
  void ReadParameters() override;
  void OnWin() override;
  void ResetGame(int flag) override;
  // 0 nothing shown, 2 shown, 3 not now.
  int ShowHint(std::unique_ptr<HOMGameItem>* target) override;
  void OnItemAnimFinished() override;

  void RefreshPieceStates() override;
  bool DisconnectsOnClick() override { return false; }
  bool UsesPathFinder() override { return false; }
  void SetupRound(int round) override;
  bool TryPiece(HOMNodepathPiece* piece) override;
  bool IsSolved() override;
  void DisconnectNode(HOMNodepathPiece* piece) override;
  void ClearPaths() override;
  void GetNeighbours(HOMLayoutWaypoint* /*node*/, std::vector<HOMLayoutWaypoint*>& /*out*/,
                     bool /*sameValueOnly*/) override {}

  // +1 one dot up the order, -1 one down (wrapping between the first and the last), else the
  // difference of the positions; 0 when either is not a dot.
  int GetStep(const HOMNodepathPiece* a, const HOMNodepathPiece* b) const;

  HOMNodepathPiece* GetFirstDot() const { return firstDot_; }
  int GetDirection() const { return direction_; }
  const std::vector<HOMLayoutWaypoint*>& GetDots() const { return dots_; }

 private:
  // The dot's order position, or -1.
  int PositionOf(const HOMLayoutWaypoint* node) const;
  int Wrap(int position) const;
  bool CanConnect(const HOMNodepathPiece* piece) const;
  void AddStep(HOMNodepathPiece* piece);
  HOMNodepathPiece* HintPiece() const;
  // True when automatic clicks were queued.
  bool QueueCompletion();

  HOMNodepathPiece* firstDot_ = nullptr;
  HOMLayoutWaypoint* start_ = nullptr;
  int startId_ = -1;
  int direction_ = 0;
  bool oneWay_ = false;
  bool resetOnWrong_ = false;
  std::vector<HOMLayoutWaypoint*> dots_;
};

}  // namespace hom
