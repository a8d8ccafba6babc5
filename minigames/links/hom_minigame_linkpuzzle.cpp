/*
 * Each record stands for one node: its slotWaypoint stays put while item and itemWaypoint travel
 * between records, so an item is home when the two waypoints are equal. The puzzle's own
 * relocations, ExchangeAt at once and SendHome through the animation, place the items first and
 * swap the records afterwards. SetupLinks lets the base build the nodes, then shuffles or places
 * the items at their start nodes. During play DropPiece, ShowHint and OnWin set solved_, which
 * IsSolved reports and which stops further moves through CanMovePiece.
 */
#include "minigames/links/hom_minigame_linkpuzzle.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/param_set.h"
#include "core/random.h"
#include "graphics/dd_man.h"
#include "hom/data/minigame_side_data.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_layout.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/rooms/hom_room.h"

namespace hom {

namespace {

constexpr int kPuzzleNoHint = 0;
constexpr int kPuzzleHintShown = 1;
// A rotation closer to 0 than this counts as none.
constexpr float kPuzzleNoRotation = 0.000005f;
// One degree a step is the finest turn there is; more steps would make a step of 0 degrees.
constexpr int kPuzzleMaxRotateAngles = 360;

// The rotation in whole degrees within one turn either way; none for a rotation that is no number.
int WholeDegrees(float rotation) {
  // The remainder keeps its sign, so 725 gives 5 and -450 gives -90. Infinity and NaN are caught
  // first because converting them to int is undefined.
  return std::isfinite(rotation) ? static_cast<int>(std::fmod(rotation, 360.0f)) : 0;
}

}  // namespace

void RegisterLinkPuzzleGame(HOMMinigameFactory& factory) {
  factory.Register("linkpuzzle", &HOMMinigameFactory::Make<HOMMinigameLinkPuzzle>, false);
}

HOMMinigameLinkPuzzle::HOMMinigameLinkPuzzle(HOMRoom* room) : HOMMinigameLinkSlider(room) {}

HOMMinigameLinkPuzzle::~HOMMinigameLinkPuzzle() = default;

void HOMMinigameLinkPuzzle::ReadParameters() {
  HOMMinigameLinkSlider::ReadParameters();
  // The -1 defaults leave each feature off: turning needs at least 2 angles and a CustomType above
  // 0, while a DummyID counts from 0 upwards. The two flags hold only for values above 0, so a
  // missing one reads as false.
  rotateAngles_ = GetParamInt("RotateAngles", -1, -1, kPuzzleMaxRotateAngles, num::OutOfRange::kClamp);
  customType_ = GetParamInt("CustomType", -1, -1, num::kMaxDataId, num::OutOfRange::kRefuse);
  dummyType_ = GetParamInt("DummyID", -1, -1, num::kMaxDataId, num::OutOfRange::kRefuse);
  noShuffle_ = GetParamFloat("NoShuffle", -1.0f) > 0.0f;
  freeShuffle_ = GetParamFloat("FreeShuffle", -1.0f) > 0.0f;
}

// ---- the pieces ----

bool HOMMinigameLinkPuzzle::IsDummy(const HOMLinkPiece* piece) const {
  return dummyType_ >= 0 && piece->itemWaypoint && piece->itemWaypoint->type == dummyType_;
}

bool HOMMinigameLinkPuzzle::IsTurningNode(const HOMLinkPiece* piece) const {
  return customType_ > 0 && rotateAngles_ > 1 && piece->item.Get() && piece->slotWaypoint &&
         piece->slotWaypoint->customType == customType_;
}

void HOMMinigameLinkPuzzle::PlaceOn(HOMLinkPiece* piece, const HOMLinkPiece* node) {
  HOMItem* item = piece->item.Get();
  if (!item || !node->slotWaypoint) return;
  // Qualified: the slider's own move would take this for a drop onto a rail.
  HOMMinigameLinksBase::MovePiece(piece, node->slotWaypoint->GetAlignedPos(item->GetSize()), PieceMove::kExact);
}

void HOMMinigameLinkPuzzle::SendTo(HOMLinkPiece* piece, const HOMLinkPiece* node) {
  HOMItem* item = piece->item.Get();
  if (!item || !node->slotWaypoint) return;
  HOMMinigameItemAnim* anim = GetItemAnim();
  const Vec2 at = node->slotWaypoint->GetAlignedPos(item->GetSize());
  // Without an animation, or when it declines the move, the item must still arrive, so it is set
  // down at once.
  if (!anim || !anim->MoveItem(item, at, nullptr, node->slotWaypoint)) PlaceOn(piece, node);
}

// The records are swapped last because PlaceOn reads the item from its record; after a swap each
// item would be put back on the node it already stands on. PlaceOn ignores a record without an
// item, so with b empty only a's item moves and a becomes the empty node.
void HOMMinigameLinkPuzzle::ExchangeAt(HOMLinkPiece* a, HOMLinkPiece* b) {
  PlaceOn(a, b);
  PlaceOn(b, a);
  SwapPieceData(a, b);
}

HOMLinkPiece* HOMMinigameLinkPuzzle::SendHome(HOMLinkPiece* piece) {
  // itemWaypoint names the item's home, and the record with that waypoint as its slot is the node
  // to go to. Nothing moves when no such node exists or the item already stands there.
  HOMLinkPiece* home = FindPieceByWaypoint(piece->itemWaypoint, PieceWaypoint::kSlot);
  if (!home || home == piece) return nullptr;
  SendTo(piece, home);
  SendTo(home, piece);
  SwapPieceData(piece, home);
  return home;
}

// ---- set-up ----

void HOMMinigameLinkPuzzle::SetupLinks(LinksStart start) {
  HOMMinigameLinkSlider::SetupLinks(start);
  // A set-up may follow a solved game, and a solved_ left true would refuse every move through
  // CanMovePiece.
  solved_ = false;
  if (!noShuffle_) {
    const int pieces = static_cast<int>(GetPieces().size());
    // The floor matters for small graphs: 4 records would give 20 moves and get 25, while 12
    // records give 60. Records of empty nodes are counted too.
    Shuffle(std::max(kShuffleMovesPerPiece * pieces, kMinShuffleMoves));
    return;
  }
  PlaceAtStartWaypoints();
}

void HOMMinigameLinkPuzzle::PlaceAtStartWaypoints() {
  const HOMLayout* layout = GetLayout();
  if (!layout) return;
  // The wishes are read first and followed by item: an exchange moves a record's item, so a
  // record met later may no longer hold the item its entry names.
  struct Start {
    HOMItem* item;
    HOMLinkPiece* node;
  };
  std::vector<Start> starts;
  for (const auto& piece : GetPieces()) {
    HOMItem* item = piece->item.Get();
    if (!item || !piece->entry) continue;
    const HOMLayoutWaypoint* waypoint = layout->FindWaypoint(piece->entry->Params.GetInt("startwp", -1));
    HOMLinkPiece* node = FindPieceByWaypoint(waypoint, PieceWaypoint::kSlot);
    if (node) starts.push_back({item, node});
  }
  // When two entries name the same node, the later one gets it: its exchange sends the earlier
  // item to the node the later item came from.
  for (const Start& start : starts) {
    HOMLinkPiece* piece = FindPiece(start.item);
    if (!piece) continue;
    SnapRotation(piece);
    if (piece != start.node) ExchangeAt(piece, start.node);
  }
}

int HOMMinigameLinkPuzzle::SnapRotation(HOMLinkPiece* piece) {
  HOMItem* item = piece ? piece->item.Get() : nullptr;
  if (!item) return 0;
  const float rotation = item->GetRotation();
  if (rotateAngles_ < 2) {
    // The negated comparison is also true for NaN, so a rotation that is no number is reset as
    // well.
    if (!(std::fabs(rotation) <= kPuzzleNoRotation)) item->SetRotation(0.0f, RotationTarget::kItem);
    return 0;
  }
  const float step = 360.0f / static_cast<float>(rotateAngles_);
  float turned = std::isfinite(rotation) ? std::fmod(rotation, 360.0f) : 0.0f;
  if (turned < 0.0f) turned += 360.0f;
  // Adding half a step makes the count round to the nearest step. With 4 angles a rotation of 50
  // becomes 95 and counts one step, giving 90; 350 becomes 395 and counts four, which the modulo
  // below brings back to 0. An exact half such as 45 stays at the lower step, as 90 is not above
  // 90.
  float rest = turned + step * 0.5f;
  int count = 0;
  while (rest > step) {
    rest -= step;
    ++count;
  }
  const int index = count % rotateAngles_;
  item->SetRotation(step * static_cast<float>(index), RotationTarget::kItem);
  return index;
}

// ---- the shuffle ----

void HOMMinigameLinkPuzzle::Shuffle(int moves) {
  if (freeShuffle_) {
    FreeShuffle(moves);
  } else {
    SlideShuffle(moves);
  }
}

void HOMMinigameLinkPuzzle::FreeShuffle(int moves) {
  const auto& pieces = GetPieces();
  const size_t count = pieces.size();
  if (count < 2) return;
  for (int move = 0; move < moves; ++move) {
    const size_t a = static_cast<size_t>(CRand()) % count;
    size_t b = static_cast<size_t>(CRand()) % count;
    // A doubled pick takes the neighbouring record instead. Index 1 exists when a is 0 because
    // fewer than two records returned above.
    if (b == a) b = a == 0 ? 1 : a - 1;
    HOMLinkPiece* first = pieces[a].get();
    HOMLinkPiece* second = pieces[b].get();
    // A shuffle that sends an item home undoes itself.
    if (second->slotWaypoint == first->itemWaypoint || second->itemWaypoint == first->slotWaypoint) continue;
    ExchangeAt(first, second);
  }
}

void HOMMinigameLinkPuzzle::SlideShuffle(int moves) {
  std::vector<HOMLink*> links;
  for (int move = 0; move < moves; ++move) {
    links.clear();
    // Collected anew for each move, since the exchange before it filled one empty node and emptied
    // another. The shuffle ends early when no slide is left that avoids an item's home.
    CollectSlideMoves(&links);
    if (links.empty()) return;
    HOMLink* link = links[static_cast<size_t>(CRand()) % links.size()];
    const bool fromA = link->endA->item.Get() != nullptr;
    const bool fromB = link->endB->item.Get() != nullptr;
    if (fromA && !fromB) {
      ExchangeAt(link->endA, link->endB);
    } else if (fromB && !fromA) {
      ExchangeAt(link->endB, link->endA);
    }
  }
}

void HOMMinigameLinkPuzzle::CollectSlideMoves(std::vector<HOMLink*>* out) const {
  std::vector<HOMLink*> links;
  for (const auto& piece : GetPieces()) {
    if (!piece->item.Get()) continue;
    links.clear();
    CollectLinksOfPiece(piece.get(), &links);
    for (HOMLink* link : links) {
      // One end must hold an item and the other must be empty, so a link between two nodes is
      // added from its filled end alone and appears once. The list is appended to; clearing it is
      // the caller's task.
      const HOMLinkPiece* other = OtherEnd(link, piece.get());
      if (other && !other->item.Get() && other->slotWaypoint != piece->itemWaypoint) out->push_back(link);
    }
  }
}

// ---- play ----

void HOMMinigameLinkPuzzle::TurnItem(HOMItem* item) {
  int angle = WholeDegrees(item->GetRotation()) + RotationStep();
  // One subtraction is enough: the rotation is below 360 and a step is at most 180. With 4 angles,
  // 270 plus 90 comes back to 0.
  if (angle >= 360) angle -= 360;
  item->SetRotation(static_cast<float>(angle), RotationTarget::kItem);
}

void HOMMinigameLinkPuzzle::DropPiece(HOMLinkPiece* piece) {
  // The item is remembered before the slider's drop, because afterwards this record may no longer
  // hold it.
  HOMItem* item = piece ? piece->item.Get() : nullptr;
  HOMMinigameLinkSlider::DropPiece(piece);
  // A drop into an empty node has taken the item's record there.
  if (HOMLinkPiece* at = item ? FindPiece(item) : nullptr) {
    if (IsTurningNode(at)) {
      TurnItem(item);
    } else if (IsHome(at)) {
      ReportCorrect(item, true);
    } else {
      OnItemWrong(item);
    }
  }
  // Turning drops count too: the last turn may be the one that finishes the puzzle.
  solved_ = CheckSolved();
}

bool HOMMinigameLinkPuzzle::CheckSolved() {
  const int step = RotationStep();
  for (const auto& piece : GetPieces()) {
    const HOMItem* item = piece->item.Get();
    if (!item || IsDummy(piece.get())) continue;
    if (!IsHome(piece.get())) return false;
    // Integer division lets a remainder smaller than a step pass as upright: with a step of 90, 89
    // gives 0 and 90 gives 1.
    if (step > 0 && WholeDegrees(item->GetRotation()) / step != 0) return false;
  }
  return true;
}

// ---- hint and win ----

int HOMMinigameLinkPuzzle::ShowHint(std::unique_ptr<HOMGameItem>* /*target*/) {
  if (!freeShuffle_ || IsEffectRunning(false)) return kPuzzleNoHint;
  std::vector<HOMLinkPiece*> misplaced;
  for (const auto& piece : GetPieces()) {
    if (piece->item.Get() && !IsHome(piece.get()) && !IsDummy(piece.get())) misplaced.push_back(piece.get());
  }
  if (misplaced.empty()) return kPuzzleNoHint;
  HOMLinkPiece* chosen = misplaced[static_cast<size_t>(CRand()) % misplaced.size()];
  const HOMLinkPiece* home = SendHome(chosen);
  if (!home) return kPuzzleNoHint;
  // The records are already exchanged although the items may still be travelling, so the test sees
  // the final arrangement.
  solved_ = CheckSolved();
  // The chosen record now holds the occupant sent away; its home holds the item sent home.
  if (HOMRoom* room = GetRoom()) room->ShowPairHint(chosen->item.Get(), home->item.Get());
  return kPuzzleHintShown;
}

void HOMMinigameLinkPuzzle::OnWin() {
  solved_ = true;
  const auto& pieces = GetPieces();
  for (const auto& piece : pieces) {
    // The occupant an exchange brings here may belong elsewhere as well: it goes on before the
    // pass moves on, each exchange putting one item home for good.
    for (size_t exchanges = 0; exchanges < pieces.size(); ++exchanges) {
      // In a ring where node 1 holds item 2, node 2 item 3 and node 3 item 1, two exchanges at
      // node 1 settle all three. An emptied node, an item already home or one without a home node
      // ends the loop early.
      if (!piece->item.Get() || IsHome(piece.get()) || !SendHome(piece.get())) break;
    }
  }
}

void HOMMinigameLinkPuzzle::RenderDebug(const Vec2& origin, float scale) {
  HOMMinigameLinkSlider::RenderDebug(origin, scale);
  dd::DDMan& dd = dd::DDMan::Instance();
  for (const auto& piece : GetPieces()) {
    const HOMItem* item = piece->item.Get();
    if (!item) continue;
    const Vec2 centre = (item->GetCenter(Placement::kAbsolute) - origin) * scale;
    if (!IsHome(piece.get())) {
      if (piece->itemWaypoint) dd.AddLine2D(centre, (piece->itemWaypoint->GetPos() - origin) * scale, kMisplacedColour, false);
      continue;
    }
    const Vec2& size = item->GetSize();
    // The radius is the item's longer side, not half of it, so the circle runs around the whole
    // item.
    dd.AddCircle2D(centre, std::max(size.x, size.y) * scale, kHomeColour, false, Vec2(1.0f, 1.0f));
  }
}

}  // namespace hom
