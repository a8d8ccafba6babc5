#include "minigames/jigsaws/hom_minigame_multiround_jigsaw.h"

#include <algorithm>
#include <utility>

#include "core/string_utils.h"
#include "hom/data/minigame_side_data.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_factory.h"

namespace hom {

namespace {

// One key with its optional bracketed value per "|"-separated part; empty parts are dropped.
std::vector<std::pair<std::string, std::string>> SplitParts(const std::string& data) {
  std::vector<std::pair<std::string, std::string>> parts;
  for (const std::string& part : Tokenize(data, "|", false)) {
    std::string key;
    std::string value;
    SplitCustomData(part, &key, &value);
    parts.emplace_back(std::move(key), std::move(value));
  }
  return parts;
}

HOMMultiRoundJigsawPiece* AsStaged(HOMJigsawPiece* piece) { return static_cast<HOMMultiRoundJigsawPiece*>(piece); }

}  // namespace

void RegisterMultiRoundJigsawGame(HOMMinigameFactory& factory) {
  factory.Register("multiround_jigsaw", &HOMMinigameFactory::Make<HOMMinigameMultiRoundJigsaw>, false);
}

std::unique_ptr<HOMJigsawPiece> HOMMinigameMultiRoundJigsaw::CreatePiece() {
  return std::make_unique<HOMMultiRoundJigsawPiece>();
}

void HOMMinigameMultiRoundJigsaw::SetupPieces() {
  // The backgrounds are read with the pieces; a second build must not list them twice.
  backgrounds_.clear();
  stage_ = 1;
  HOMMinigameOrderedJigsaw::SetupPieces();
}

bool HOMMinigameMultiRoundJigsaw::ConsumeEntry(HOMItem* item, const ItemListEntry* entry) {
  if (!item || !entry) return false;
  bool background = false;
  int32_t stage = 1;
  for (const auto& [key, value] : SplitParts(entry->CustomData)) {
    if (key == "Bg") background = true;
    if (key == "Round") stage = ReadInt(value);
  }
  if (!background) return false;
  backgrounds_.push_back({item, stage});
  // Recorded and refreshed only when it changes anything.
  item->SetVisible(stage == 1);
  return true;
}

void HOMMinigameMultiRoundJigsaw::ReadPieceData(HOMJigsawPiece* piece, const std::string& name,
                                                const std::string& inner) {
  HOMMinigameJigsaw::ReadPieceData(piece, name, inner);
  const bool inside = (IsCustomCorrectSprite() || piece->decoy) && !inner.empty();
  const std::string text = inside ? inner : (piece->entry ? piece->entry->CustomData : std::string());
  // Each part goes through the jigsaw's own reading again, which would otherwise forget the
  // decoy mark and the sprite suffix the earlier parts gave.
  const std::string sprite = piece->correctSprite;
  bool decoy = piece->decoy;
  for (const auto& [key, value] : SplitParts(text)) {
    if (key == "Round") {
      AsStaged(piece)->stage = ReadInt(value);
      continue;
    }
    HOMMinigameOrderedJigsaw::ReadPieceData(piece, key, value);
    decoy = decoy || piece->decoy;
  }
  piece->correctSprite = sprite;
  piece->decoy = decoy;
}

bool HOMMinigameMultiRoundJigsaw::IsStagePiece(const HOMJigsawPiece* piece) const {
  return piece && static_cast<const HOMMultiRoundJigsawPiece*>(piece)->stage == stage_;
}

bool HOMMinigameMultiRoundJigsaw::CanHintPiece(HOMJigsawPiece* piece) {
  return IsStagePiece(piece) && HOMMinigameOrderedJigsaw::CanHintPiece(piece);
}

bool HOMMinigameMultiRoundJigsaw::IsPieceCorrect(HOMJigsawPiece* piece) {
  return IsStagePiece(piece) && HOMMinigameOrderedJigsaw::IsPieceCorrect(piece);
}

void HOMMinigameMultiRoundJigsaw::ReportCorrect(HOMItem* item, bool playSound) {
  HOMMinigameOrderedJigsaw::ReportCorrect(item, playSound);
  bool anyLoose = false;
  for (const auto& piece : GetPieces()) {
    // Decoys are never placed; counted, they would hold their stage for ever.
    if (!piece->item.Get() || piece->decoy || piece->placed) continue;
    if (IsStagePiece(piece.get())) return;
    anyLoose = true;
  }
  // With every piece placed the jigsaw's game-over test ends the game.
  if (anyLoose) NextRound();
}

void HOMMinigameMultiRoundJigsaw::NextRound() {
  ++stage_;
  for (const HOMJigsawBackground& background : backgrounds_) {
    HOMItem* item = background.item.Get();
    if (!item) continue;
    const bool visible = item->IsVisible();
    if (visible && background.stage != stage_) {
      item->RunActions("HIDE_ITEM");
    } else if (!visible && background.stage == stage_) {
      item->RunActions("SHOW_ITEM");
    }
  }
}

void HOMMinigameMultiRoundJigsaw::OnWin() {
  if (IsEffectRunning(false)) {
    SkipActiveEffect(true);
    return;
  }
  EndRound();
}

}  // namespace hom
