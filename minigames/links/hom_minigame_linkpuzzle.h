#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "minigames/links/hom_minigame_linkslider.h"

namespace hom {

class HOMMinigameFactory;

// The link puzzle ("linkpuzzle"): a sliding puzzle on a graph. Items stand on the layout's
// nodes, some nodes are empty, and an item slides along a link into an empty neighbour. Dropped
// on a node of the "CustomType" kind an item turns a step of 360 / "RotateAngles" degrees. The
// puzzle is solved when every item stands on its own node, upright when items turn; items whose
// home waypoint has the "DummyID" type may end anywhere. The set-up shuffles by sliding (with
// "FreeShuffle" by exchanging any two items) or, with "NoShuffle", places each item on the
// waypoint its entry's Params "startwp" names. The hint (only with "FreeShuffle") exchanges one
// misplaced item home. Nothing is saved. Main thread only.
class HOMMinigameLinkPuzzle : public HOMMinigameLinkSlider {
 public:
  static constexpr int kShuffleMovesPerPiece = 5;
  static constexpr int kMinShuffleMoves = 25;
  static constexpr uint32_t kMisplacedColour = 0xff0000ffu;
  static constexpr uint32_t kHomeColour = 0xff00ff00u;

  explicit HOMMinigameLinkPuzzle(HOMRoom* room);
  ~HOMMinigameLinkPuzzle() override;

  std::string GetTypeName() const override { return "linkpuzzle"; }

  // ---- the base's operations ----
  void ReadParameters() override;
  // Every item home, occupants exchanged.
  void OnWin() override;
  // 1 a misplaced item went home, 0 no hint.
  int ShowHint(std::unique_ptr<HOMGameItem>* target) override;
  void RenderDebug(const Vec2& origin, float scale) override;

  // ---- the links base's and the slider's operations ----
  void SetupLinks(LinksStart start) override;
  // The slider's drop, then the turn or the report, then the solved test.
  void DropPiece(HOMLinkPiece* piece) override;
  bool IsSolved() override { return solved_; }
  bool CanMovePiece(HOMLinkPiece* /*piece*/) override { return !solved_; }
  bool SnapsNearNodes() override { return true; }
  bool UsesItemRadius() override { return true; }

  // ---- the puzzle's operations ----
  virtual void Shuffle(int moves);
  virtual bool CheckSolved();

  // Snaps the piece's item to the nearest rotation step; answers the step (0 without turning).
  int SnapRotation(HOMLinkPiece* piece);
  // The links along which an item may slide into an empty node that is not its home.
  void CollectSlideMoves(std::vector<HOMLink*>* out) const;

  // ---- state ----
  bool IsPuzzleSolved() const { return solved_; }
  int GetRotateAngles() const { return rotateAngles_; }
  int GetCustomType() const { return customType_; }
  int GetDummyType() const { return dummyType_; }
  bool IsNoShuffle() const { return noShuffle_; }
  bool IsFreeShuffle() const { return freeShuffle_; }

 private:
  static bool IsHome(const HOMLinkPiece* piece) { return piece->itemWaypoint == piece->slotWaypoint; }
  bool IsDummy(const HOMLinkPiece* piece) const;
  bool IsTurningNode(const HOMLinkPiece* piece) const;
  // One rotation step in whole degrees; 0 while items do not turn.
  int RotationStep() const { return rotateAngles_ > 1 ? 360 / rotateAngles_ : 0; }
  // Sets the piece's item on the node's waypoint at once.
  void PlaceOn(HOMLinkPiece* piece, const HOMLinkPiece* node);
  // The same through the item animation when it takes the move.
  void SendTo(HOMLinkPiece* piece, const HOMLinkPiece* node);
  // Both items change nodes and the records follow.
  void ExchangeAt(HOMLinkPiece* a, HOMLinkPiece* b);
  void FreeShuffle(int moves);
  void SlideShuffle(int moves);
  void PlaceAtStartWaypoints();
  void TurnItem(HOMItem* item);
  // The exchange that sends the piece's item home; answers the home node, null when none is.
  HOMLinkPiece* SendHome(HOMLinkPiece* piece);

  bool solved_ = false;
  int rotateAngles_ = -1;
  int customType_ = -1;
  int dummyType_ = -1;
  bool noShuffle_ = false;
  bool freeShuffle_ = false;
};

void RegisterLinkPuzzleGame(HOMMinigameFactory& factory);

}  // namespace hom
