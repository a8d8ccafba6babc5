/*
 * Adds a count of started infections to the framework's puzzle, and two moves that work on its
 * pieces. The moves are linked through each piece's infectCount: PickRandomNode takes only pieces
 * whose count is above 0, and RecolourNode sets the counts of those it changes back to 0.
 */
#include "game/minigames/mf2_minigame_nodeinfect.h"

#include <memory>
#include <vector>

#include "core/random.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_factory.h"

namespace {

// Whether the value is a real one that the candidate must differ from.
bool Excludes(int32_t excluded, int32_t value) { return excluded >= 0 && value == excluded; }

// The unsigned cast keeps the index from going negative. The count must not be 0, so both callers
// test for an empty list first.
int PickIndex(size_t count) { return static_cast<int>(static_cast<unsigned>(CRand()) % count); }

}  // namespace

MF2MinigameNodeInfect::MF2MinigameNodeInfect(hom::HOMRoom* room) : HOMMinigameNodeInfect(room) {}

MF2MinigameNodeInfect::~MF2MinigameNodeInfect() = default;

void MF2MinigameNodeInfect::UseInfector(hom::HOMNodeInfector* infector) {
  // The base call returns nothing, so a start shows only as a change from idle to under way across
  // it.
  const bool idleBefore = !IsMoveUnderWay();
  HOMMinigameNodeInfect::UseInfector(infector);
  if (idleBefore && IsMoveUnderWay()) ++infectionCount_;
}

hom::HOMItem* MF2MinigameNodeInfect::PickRandomNode(int32_t excluded) {
  const int32_t own = GetCorrectInfection();
  std::vector<hom::HOMItem*> candidates;
  for (const std::unique_ptr<hom::HOMNodepathPiece>& record : GetPieces()) {
    const auto* piece = static_cast<const hom::HOMNodeInfectPiece*>(record.get());
    hom::HOMItem* item = piece->item.Get();
    if (!item || !piece->node || Excludes(own, piece->value) || Excludes(excluded, piece->value)) continue;
    // A node just recoloured therefore drops out of the picks until its count rises again.
    if (piece->infectCount > 0) candidates.push_back(item);
  }
  if (candidates.empty()) return nullptr;
  return candidates[PickIndex(candidates.size())];
}

bool MF2MinigameNodeInfect::RecolourNode(hom::HOMItem* item, int32_t value) {
  auto* piece = static_cast<hom::HOMNodeInfectPiece*>(FindPieceOfItem(item));
  if (!item || !piece) return false;
  if (value < 0) {
    const int32_t own = GetCorrectInfection();
    std::vector<int32_t> others;
    // With values 0, 1, 2 and 3, a node of value 2 and the game's own value 0, the pick is between
    // 1 and 3.
    for (int32_t candidate : GetValues()) {
      if (candidate != piece->value && candidate != own) others.push_back(candidate);
    }
    if (others.empty()) return false;
    value = others[PickIndex(others.size())];
  }
  if (piece->node) {
    std::vector<hom::HOMLayoutWaypoint*> neighbours;
    GetNeighbours(piece->node, neighbours, false);
    for (hom::HOMLayoutWaypoint* node : neighbours) {
      auto* other = static_cast<hom::HOMNodeInfectPiece*>(FindPieceOnNode(node));
      // A neighbour that already has the value is left alone and keeps its count.
      if (!other || other->value == value) continue;
      SetPieceValue(other, value, false);
      other->infectCount = 0;
    }
  }
  // The node itself is set even if it already had the value, so its count is cleared either way.
  SetPieceValue(piece, value, false);
  piece->infectCount = 0;
  return true;
}

void MF2RegisterNodeInfect(hom::HOMMinigameFactory& factory) {
  factory.Register(MF2MinigameNodeInfect::kTypeName, &hom::HOMMinigameFactory::Make<MF2MinigameNodeInfect>, true);
}
