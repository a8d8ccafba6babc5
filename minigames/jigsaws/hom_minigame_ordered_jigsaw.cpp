/*
 * Adds an order of placement to the jigsaw by keeping on each piece the item names it still waits
 * for. Reading the data fills these lists, and each correct placement strikes the placed item's
 * name from them. A piece with an empty list falls back to the base jigsaw's rules for hints and
 * correctness. The outside win works on the same lists, solving whatever is free and repeating
 * until a pass finds nothing.
 */
#include "minigames/jigsaws/hom_minigame_ordered_jigsaw.h"

#include <strings.h>

#include <algorithm>
#include <utility>

#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/minigame/hom_minigame_steps.h"
#include "hom/minigame/hom_minigame_ui.h"

namespace hom {

namespace {

// Appends the parts of the text between any of ":", "," and "|"; empty parts are dropped.
void AppendNames(const std::string& text, std::vector<std::string>* names) {
  // For "B,,C" the scan adds "B", skips the empty part at 2 and adds "C". At the end min turns
  // npos into size(), so start becomes size() + 1 and the loop stops.
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find_first_of(":,|", start), text.size());
    if (end > start) names->push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

}  // namespace

void RegisterOrderedJigsawGame(HOMMinigameFactory& factory) {
  factory.Register("ordered_jigsaw", &HOMMinigameFactory::Make<HOMMinigameOrderedJigsaw>, false);
}

bool HOMMinigameOrderedJigsaw::IsUnblocked(const HOMJigsawPiece* piece) {
  return piece && static_cast<const HOMOrderedJigsawPiece*>(piece)->blockedBy.empty();
}

std::unique_ptr<HOMJigsawPiece> HOMMinigameOrderedJigsaw::CreatePiece() {
  return std::make_unique<HOMOrderedJigsawPiece>();
}

void HOMMinigameOrderedJigsaw::SetupPieces() {
  SetAlwaysReshuffle(true);
  HOMMinigameJigsaw::SetupPieces();
}

void HOMMinigameOrderedJigsaw::ReadPieceData(HOMJigsawPiece* piece, const std::string& name,
                                             const std::string& inner) {
  HOMMinigameJigsaw::ReadPieceData(piece, name, inner);
  std::string key = name;
  std::string value = inner;
  // The sprite suffix or the decoy mark takes the outer name; the blockers sit one level in.
  if ((IsCustomCorrectSprite() || piece->decoy) && !inner.empty()) SplitCustomData(inner, &key, &value);
  // The key matches in any letter case, but UnblockBy compares the names themselves exactly.
  if (strcasecmp(key.c_str(), "BlockedBy") == 0) {
    // Names are appended, so several "BlockedBy" parts read for one piece add up.
    AppendNames(value, &static_cast<HOMOrderedJigsawPiece*>(piece)->blockedBy);
  }
}

void HOMMinigameOrderedJigsaw::UnblockBy(const HOMItem* item) {
  if (!item) return;
  const std::string& name = item->GetName();
  for (const auto& owned : GetPieces()) {
    if (owned->placed) continue;
    auto& list = static_cast<HOMOrderedJigsawPiece*>(owned.get())->blockedBy;
    // Removes every copy, so a name listed twice does not keep the piece blocked.
    list.erase(std::remove(list.begin(), list.end(), name), list.end());
  }
}

bool HOMMinigameOrderedJigsaw::CanHintPiece(HOMJigsawPiece* piece) {
  return IsUnblocked(piece) && HOMMinigameJigsaw::CanHintPiece(piece);
}

bool HOMMinigameOrderedJigsaw::IsPieceCorrect(HOMJigsawPiece* piece) {
  return IsUnblocked(piece) && HOMMinigameJigsaw::IsPieceCorrect(piece);
}

void HOMMinigameOrderedJigsaw::ReportCorrect(HOMItem* item, bool playSound) {
  // Names are struck first, so the base handling already finds the freed pieces unblocked.
  UnblockBy(item);
  HOMMinigameJigsaw::ReportCorrect(item, playSound);
}

void HOMMinigameOrderedJigsaw::OnItemWrong(HOMItem* item) {
  HOMJigsawPiece* piece = FindPiece(item);
  HOMMinigameUIBase* ui = GetUI();
  // The explicit base call leaves out the blocker test, which tells a wrong order from a wrong
  // place.
  if (piece && ui && HOMMinigameJigsaw::IsPieceCorrect(piece)) ui->ShowMessage("", "wrong_order");
  HOMMinigameJigsaw::OnItemWrong(item);
}

void HOMMinigameOrderedJigsaw::OnWin() {
  if (IsEffectRunning(false)) {
    SkipActiveEffect(true);
    return;
  }
  if (HOMMinigameItemAnim* anim = GetItemAnim()) anim->SetGameFlag(0);
  // If C waits for B and D for C, three passes solve them and a fourth returns false. The loop
  // ends because each successful pass marks at least one more piece placed.
  while (SolveFreePieces()) {
  }
  ForgetSlotGlows();
  SortRoom();
}

bool HOMMinigameOrderedJigsaw::SolveFreePieces() {
  // Collected first: a piece solved in this pass frees others only for the next one.
  std::vector<HOMJigsawPiece*> free;
  for (const auto& owned : GetPieces()) {
    HOMJigsawPiece* piece = owned.get();
    if (piece->item.Get() && !piece->placed && CanHintPiece(piece)) free.push_back(piece);
  }
  HOMMinigameItemAnim* anim = GetItemAnim();
  std::vector<HOMItemMove> moves;
  for (HOMJigsawPiece* piece : free) {
    HOMItem* item = piece->item.Get();
    CorrectRotation(piece);
    // A piece joins the plain move step only when there is no item animation or it declines the
    // move.
    if (!anim || !anim->MoveItem(item, piece->home, nullptr, nullptr)) {
      moves.push_back({item, item->GetPosition(Placement::kAbsolute), piece->home, {}});
    }
    item->SetActive(false);
    // The placed mark keeps the next pass from collecting this piece again.
    piece->placed = true;
    UnblockBy(item);
  }
  // All the plain moves of one pass share a single queued step.
  if (!moves.empty()) QueueItemAnim(CreateItemMoveStep(this, std::move(moves)));
  return !free.empty();
}

}  // namespace hom
