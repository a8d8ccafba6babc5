#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/math_angle.h"
#include "core/vec.h"
#include "minigames/links/hom_minigame_linkslider.h"

namespace hom {

class HOMMinigameFactory;

// A token's turn towards its way.
struct HOMLinkSpin {
  ItemRef item;
  math::AngleTracker angle;
};

// The link maze "linkmaze": the layout's links are corridors and each token (a piece whose entry
// names its goal node's UID as "wp" in its Params) must be steered to its goal. The drag's
// direction picks the corridor at each junction, a token moves at most one screen unit per
// second and turns to face its way. After an outside win the misplaced tokens walk home by
// themselves, one after another. Tokens that start on a "DummyID" waypoint may end anywhere.
// Main thread only.
class HOMMinigameLinkMaze : public HOMMinigameLinkSlider {
 public:
  static constexpr float kSpinStartSpeed = 180.0f;
  static constexpr float kSpinSpeed = 1800.0f;

  explicit HOMMinigameLinkMaze(HOMRoom* room);
  ~HOMMinigameLinkMaze() override;

  std::string GetTypeName() const override { return "linkmaze"; }

  void ReadParameters() override;
  void Tick(float dt) override;
  // The self-solve starts, unless an end or win effect runs.
  void OnWin() override;
  void RenderDebug(const Vec2& origin, float scale) override;
  // 2 a token moved one node towards its goal, 0 none.
  int ShowHint(std::unique_ptr<HOMGameItem>* target) override;
  void SetupLinks(LinksStart start) override;
  // Forgets the spins and the self-solve with the pieces they point at.
  void ClearLinks() override;
  void MovePiece(HOMLinkPiece* piece, const Vec2& target, PieceMove move) override;
  bool IsSolved() override;
  bool PlacesExactlyOnDrop() override { return false; }
  // The entry travels with the token.
  void SwapPieceData(HOMLinkPiece* a, HOMLinkPiece* b) override;

  // The first token whose entry's goal is not its slot; null when every one is home.
  HOMLinkPiece* FirstMisplacedPiece() const;
  // Breadth-first along the usable links, ignoring other tokens: start first, the piece on the
  // goal UID (-1: the start's own goal) last.
  bool FindRoute(HOMLinkPiece* start, int32_t goal, std::vector<HOMLinkPiece*>* out);
  void SetSpinTarget(HOMItem* item, float angle);

  // The entry's "wp".
  static int32_t GoalOf(const ItemListEntry* entry);

  const std::vector<std::unique_ptr<HOMLinkSpin>>& GetSpins() const { return spins_; }
  const Vec2& GetMoveDir() const { return moveDir_; }
  HOMLinkPiece* GetRoutePiece() const { return routePiece_; }
  const std::vector<HOMLinkPiece*>& GetRoute() const { return route_; }
  int32_t GetDummyType() const { return dummyType_; }

 private:
  void TrackPointer();
  void StepSelfSolve();
  // Through the item animation when it takes the move, else at once.
  void SendItem(HOMItem* item, const Vec2& position, HOMLayoutWaypoint* waypoint);
  // The link from the node the steering picks for the aim point; null when none qualifies.
  HOMLink* ChooseCorridor(HOMLinkPiece* piece, HOMLinkPiece* node, const Vec2& aim);

  std::vector<std::unique_ptr<HOMLinkSpin>> spins_;
  Vec2 lastPointer_;
  Vec2 moveDir_;
  HOMLinkPiece* routePiece_ = nullptr;
  std::vector<HOMLinkPiece*> route_;
  int32_t dummyType_ = -1;
  // The current tick's time: how far a token may go this frame.
  float frameSeconds_ = 0.0f;
};

void RegisterLinkMazeGame(HOMMinigameFactory& factory);

}  // namespace hom
