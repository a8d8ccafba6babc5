#pragma once

#include <memory>
#include <string>
#include <vector>

#include "minigames/jigsaws/hom_minigame_jigsaw.h"

namespace hom {

class HOMMinigameFactory;

// A piece of the ordered jigsaw: the names of the items that must be placed before it counts.
struct HOMOrderedJigsawPiece : HOMJigsawPiece {
  std::vector<std::string> blockedBy;
};

// The ordered jigsaw ("ordered_jigsaw"): a piece counts as placed only once every piece it is
// blocked by ("BlockedBy[B,C]" in its custom data) has been placed; hints and the outside win
// take only such free pieces, though a blocked piece can still be dragged. Always reshuffled.
// A blocker that names no piece is never placed, so its piece can never be solved.
class HOMMinigameOrderedJigsaw : public HOMMinigameJigsaw {
 public:
  explicit HOMMinigameOrderedJigsaw(HOMRoom* room) : HOMMinigameJigsaw(room) {}

  std::string GetTypeName() const override { return "ordered_jigsaw"; }

  // Solves the free pieces in passes until a pass frees no more.
  void OnWin() override;
  void ReportCorrect(HOMItem* item, bool playSound) override;
  // A piece in its right place but still blocked tells the UI "wrong_order" first.
  void OnItemWrong(HOMItem* item) override;
  bool CanHintPiece(HOMJigsawPiece* piece) override;
  bool IsPieceCorrect(HOMJigsawPiece* piece) override;
  void SetupPieces() override;
  std::unique_ptr<HOMJigsawPiece> CreatePiece() override;
  void ReadPieceData(HOMJigsawPiece* piece, const std::string& name, const std::string& inner) override;

  // The item's name leaves the blocked-by list of every piece not yet placed.
  void UnblockBy(const HOMItem* item);
  static bool IsUnblocked(const HOMJigsawPiece* piece);

 private:
  // One pass of the outside win; false when it solved nothing.
  bool SolveFreePieces();
};

void RegisterOrderedJigsawGame(HOMMinigameFactory& factory);

}  // namespace hom
