#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hom/scene_refs.h"
#include "minigames/jigsaws/hom_minigame_ordered_jigsaw.h"

namespace hom {

class HOMMinigameFactory;

// A piece of the multi-round jigsaw: the stage it is played in.
struct HOMMultiRoundJigsawPiece : HOMOrderedJigsawPiece {
  int32_t stage = 1;
};

// A background item of one stage: shown while its stage is played.
struct HOMJigsawBackground {
  ItemRef item;
  int32_t stage = 1;
};

// The multi-round jigsaw ("multiround_jigsaw"): an ordered jigsaw played in stages. Every piece
// belongs to a stage ("Round[n]" in its custom data, 1 when absent); only the current stage's
// pieces count as placed and take hints. When the last of them is placed the next stage begins:
// the backgrounds ("Bg" entries) of other stages hide, those of the new stage show. BlockedBy
// works within and across stages. The stages are this game's own, apart from the holder's
// rounds; they must run from 1 without gaps, as a stage without pieces can never be left.
class HOMMinigameMultiRoundJigsaw : public HOMMinigameOrderedJigsaw {
 public:
  explicit HOMMinigameMultiRoundJigsaw(HOMRoom* room) : HOMMinigameOrderedJigsaw(room) {}

  std::string GetTypeName() const override { return "multiround_jigsaw"; }

  // Skips a running effect, else ends the round with the pieces where they are.
  void OnWin() override;
  // Starts the next stage once the current one is complete and some piece is still loose.
  void ReportCorrect(HOMItem* item, bool playSound) override;
  bool CanHintPiece(HOMJigsawPiece* piece) override;
  bool IsPieceCorrect(HOMJigsawPiece* piece) override;
  void SetupPieces() override;
  std::unique_ptr<HOMJigsawPiece> CreatePiece() override;
  // Reads "Round" and hands every other "|"-separated part to the ordered jigsaw.
  void ReadPieceData(HOMJigsawPiece* piece, const std::string& name, const std::string& inner) override;
  // Takes an entry with a "Bg" part as a background of its "Round" stage, shown in stage 1.
  bool ConsumeEntry(HOMItem* item, const ItemListEntry* entry) override;

  // The stage grows by one; backgrounds of other stages hide and those of the new one show.
  void NextRound();

  int32_t GetStage() const { return stage_; }
  const std::vector<HOMJigsawBackground>& GetBackgrounds() const { return backgrounds_; }

 private:
  bool IsStagePiece(const HOMJigsawPiece* piece) const;

  std::vector<HOMJigsawBackground> backgrounds_;
  int32_t stage_ = 1;
};

void RegisterMultiRoundJigsawGame(HOMMinigameFactory& factory);

}  // namespace hom
