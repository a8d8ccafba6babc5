#pragma once

#include <memory>
#include <string>
#include <vector>

#include "minigames/jigsaws/hom_minigame_jigsaw.h"

namespace hom {

class HOMMinigameFactory;
struct HOMLayoutVolume;

// A piece of the sorting jigsaw: the number of the volume it belongs in, as the data wrote it
// (1-based; 0 or less for any volume).
struct HOMJigsawSortPiece : HOMJigsawPiece {
  std::string volume;
};

// The sorting jigsaw ("jigsaw_sort"): a piece belongs in an area rather than at a spot, and is
// correct once it lies wholly inside a layout volume of index n − 1 for its number n (with
// "LooseVolume" once its centre does). Pieces stay where the room puts them and where they are
// dropped; one already in its volume starts placed. No rotation, no drag return, always
// reshuffled, whatever the record says. A piece's solving home is the centre of the first
// volume of its index (of a random volume for any).
class HOMMinigameJigsawSort : public HOMMinigameJigsaw {
 public:
  explicit HOMMinigameJigsawSort(HOMRoom* room) : HOMMinigameJigsaw(room) {}

  std::string GetTypeName() const override { return "jigsaw_sort"; }

  void ReadParameters() override;
  void RenderDebug(const Vec2& origin, float scale) override;
  bool IsPieceCorrect(HOMJigsawPiece* piece) override;
  void SetupPieces() override;
  void ScatterPieces() override {}
  // Also, when showing, sends each piece's home to its volume and places the pieces already in it.
  void RefreshPieces(PieceRefresh refresh) override;
  std::unique_ptr<HOMJigsawPiece> CreatePiece() override;
  // A piece without a volume number becomes a decoy.
  void ReadPieceData(HOMJigsawPiece* piece, const std::string& name, const std::string& inner) override;
  bool SnapsCorrectPieces() override { return false; }

  bool IsLooseVolume() const { return looseVolume_; }

 private:
  // Retargets the piece's home; false when it had to become a decoy.
  bool AimAtVolume(HOMJigsawPiece* piece, const std::vector<HOMLayoutVolume*>& all);

  bool looseVolume_ = false;
};

void RegisterJigsawSortGame(HOMMinigameFactory& factory);

}  // namespace hom
