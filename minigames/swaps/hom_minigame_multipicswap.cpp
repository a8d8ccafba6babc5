/*
 * Builds several pictures in one round, one per base, and records which range of the piece list
 * belongs to each. SetupRound empties the bases, IsBaseEntry collects them again and SetupBases
 * fills them with randomly picked pictures. The ranges then decide which swaps are allowed. The
 * group form also uses them to accept a complete picture on another base's slots, and caches how
 * many pictures are complete until pieces move or turn.
 */
#include "minigames/swaps/hom_minigame_multipicswap.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "core/log.h"
#include "core/random.h"
#include "graphics/screen.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_factory.h"

namespace hom {
namespace {

// A tile's size in whole pixels of the screen.
std::pair<int, int> WholePixelSize(const HOMItem& item) {
  // The casts drop fractions: on a screen 1000 pixels wide, widths of 0.1001 and 0.1004 both give
  // 100, so tiny differences don't count.
  return {static_cast<int>(g_screen.width * item.GetSize().x), static_cast<int>(g_screen.height * item.GetSize().y)};
}

}  // namespace

void RegisterMultiPicSwapGames(HOMMinigameFactory& factory) {
  factory.Register("multipicswap", &HOMMinigameFactory::Make<HOMMinigameMultiPicSwap>, false);
  factory.Register("multipicgroupswap", &HOMMinigameFactory::Make<HOMMinigameMultiPicGroupSwap>, false);
}

// ---- the multi-picture swap ----

HOMMinigameMultiPicSwap::HOMMinigameMultiPicSwap(HOMRoom* room) : HOMMinigameAutoPicSwap(room) {}

HOMMinigameMultiPicSwap::~HOMMinigameMultiPicSwap() = default;

void HOMMinigameMultiPicSwap::ReadParameters() {
  HOMMinigameAutoPicSwap::ReadParameters();
  allowCrossSwap_ = GetParamFloat("AllowXSwap", -1.0f) > 0.0f;
}

int HOMMinigameMultiPicSwap::BaseOfSlot(int slot) const {
  for (size_t i = 0; i < bases_.size(); ++i) {
    // Both ends are inclusive. With ranges 0 to 15 and 16 to 31, slot 17 belongs to base 1.
    if (bases_[i].firstPiece <= slot && slot <= bases_[i].lastPiece) return static_cast<int>(i);
  }
  return -1;
}

bool HOMMinigameMultiPicSwap::CanSwapPieces(HOMSwapPiece* a, HOMSwapPiece* b) {
  if (!a || !b || allowCrossSwap_) return true;
  return BaseOfSlot(a->slot) == BaseOfSlot(b->slot);
}

bool HOMMinigameMultiPicSwap::IsBaseEntry(const ItemListEntry& entry, const std::string& kind,
                                          const std::string& inner) {
  if (!HOMMinigameAutoPicSwap::IsBaseEntry(entry, kind, inner)) return false;
  Base base;
  // Read only after the parent has accepted the entry; each accepted entry adds one base.
  base.position = GetBasePosition();
  base.layer = GetBaseLayer();
  bases_.push_back(base);
  return true;
}

void HOMMinigameMultiPicSwap::SetupRound(int round) {
  // Must come before the parent's setup, during which the bases are collected and filled, or those
  // of the last round would stay.
  bases_.clear();
  HOMMinigameAutoPicSwap::SetupRound(round);
}

bool HOMMinigameMultiPicSwap::SetupBases(const std::vector<const ItemListEntry*>& candidates) {
  if (bases_.empty()) {
    LOG_BADDATA("No valid bases to setup multipicswap!!");
    return false;
  }
  // A copy, from which used entries are erased so that no entry is picked twice in a round.
  std::vector<const ItemListEntry*> left = candidates;
  const Vec2 savedPosition = GetBasePosition();
  const int savedLayer = GetBaseLayer();
  for (Base& base : bases_) {
    if (left.empty()) {
      LOG_BADDATA("Insufficient items to cover all bases for multipicswap!!");
      // The bases left over get no picture, but the round goes on with those already built.
      break;
    }
    // BuildPicture takes no place as an argument, so the base's place is set just before it and
    // put back after it.
    SetBasePlace(base.position, base.layer);
    const size_t pick = static_cast<size_t>(CRand()) % left.size();
    // The piece count before and after the build gives the range: with 16 pieces per picture, 0 to
    // 15 and then 16 to 31. A picture that adds no pieces gets a last index below its first, which
    // matches no slot.
    base.firstPiece = static_cast<int>(GetPieces().size());
    BuildPicture(*left[pick]);
    base.lastPiece = static_cast<int>(GetPieces().size()) - 1;
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(pick));
    SetBasePlace(savedPosition, savedLayer);
  }
  if (allowCrossSwap_ && !AreAllPicturesOneSize()) {
    LOG_BADDATA("Not all pics in multipicswap are identical size; cross-swapping is disabled!!");
    // SetupBases never turns this back on, so it also holds for later rounds until the parameters
    // are read again.
    allowCrossSwap_ = false;
  }
  return true;
}

bool HOMMinigameMultiPicSwap::AreAllPicturesOneSize() {
  if (bases_.size() < 2) return true;
  const auto& pieces = GetPieces();
  std::pair<int, int> first;
  for (size_t i = 0; i < bases_.size(); ++i) {
    // The first tile stands for its whole picture. A base without a valid first piece makes the
    // answer false.
    const int index = bases_[i].firstPiece;
    if (index < 0 || static_cast<size_t>(index) >= pieces.size()) return false;
    const HOMItem* item = pieces[static_cast<size_t>(index)]->item.Get();
    if (!item) return false;
    const std::pair<int, int> size = WholePixelSize(*item);
    if (i == 0) first = size;
    if (size != first) return false;
  }
  return true;
}

// ---- the group form ----

HOMMinigameMultiPicGroupSwap::HOMMinigameMultiPicGroupSwap(HOMRoom* room) : HOMMinigameMultiPicSwap(room) {}

HOMMinigameMultiPicGroupSwap::~HOMMinigameMultiPicGroupSwap() = default;

void HOMMinigameMultiPicGroupSwap::ReadParameters() {
  HOMMinigameMultiPicSwap::ReadParameters();
  // Set after the parent has read "AllowXSwap", so that parameter has no say in the group form.
  SetAllowCrossSwap(true);
}

bool HOMMinigameMultiPicGroupSwap::AreAllPiecesHome() {
  // -1 means not counted yet. Home checks may ask once per piece, so the count is kept until a
  // swap, a turn or a new round resets it.
  if (completeCount_ == -1) {
    completeCount_ = 0;
    for (const Base& base : GetBases()) {
      if (IsBaseComplete(base)) ++completeCount_;
    }
  }
  return completeCount_ == static_cast<int>(GetBases().size());
}

bool HOMMinigameMultiPicGroupSwap::IsBaseComplete(const Base& base) {
  const auto& pieces = GetPieces();
  const int count = static_cast<int>(pieces.size());
  if (stride_ == -1 || base.firstPiece < 0 || base.lastPiece < 0 || base.firstPiece >= count ||
      base.lastPiece >= count) {
    return false;
  }
  const bool rotates = GetSteps() > 1;
  const int start = pieces[static_cast<size_t>(base.firstPiece)]->slot;
  // A picture may only begin at a multiple of the stride. With a stride of 16, a first piece in
  // slot 16 needs the rest in 17 to 31 in order, while one in slot 20 fails here.
  if (start % stride_ != 0) return false;
  const int target = start / stride_ * stride_;
  for (int j = 0; j <= base.lastPiece - base.firstPiece; ++j) {
    const HOMSwapPiece& piece = *pieces[static_cast<size_t>(base.firstPiece + j)];
    if (piece.slot != target + j || (rotates && piece.rotationStep != 0)) return false;
  }
  return true;
}

void HOMMinigameMultiPicGroupSwap::FixRotations() {
  // Turning can complete or break a picture, so the cached count is dropped.
  completeCount_ = -1;
  HOMMinigameMultiPicSwap::FixRotations();
}

void HOMMinigameMultiPicGroupSwap::SwapPieces(const std::vector<HOMSwapPiece*>& pieces) {
  completeCount_ = -1;
  HOMMinigameMultiPicSwap::SwapPieces(pieces);
}

void HOMMinigameMultiPicGroupSwap::SwapPair(HOMSwapPiece* a, HOMSwapPiece* b) {
  completeCount_ = -1;
  HOMMinigameMultiPicSwap::SwapPair(a, b);
}

bool HOMMinigameMultiPicGroupSwap::IsPieceHomeIgnoringTurn(HOMSwapPiece* piece, int slot, bool turned) {
  // Under group solving the pieces are judged together: each is home only when all pictures are
  // complete, and slot and turn are not looked at here.
  if (UsesGroupSolving()) return AreAllPiecesHome();
  return HOMMinigameMultiPicSwap::IsPieceHomeIgnoringTurn(piece, slot, turned);
}

bool HOMMinigameMultiPicGroupSwap::IsPieceHome(HOMSwapPiece* piece, int slot) {
  if (UsesGroupSolving()) return AreAllPiecesHome();
  return HOMMinigameMultiPicSwap::IsPieceHome(piece, slot);
}

void HOMMinigameMultiPicGroupSwap::SetupRound(int round) {
  completeCount_ = -1;
  stride_ = -1;
  HOMMinigameMultiPicSwap::SetupRound(round);
  // Read after the parent's setup, which fills the ranges and may switch cross-swapping off. A
  // first picture ending at piece 15 gives a stride of 16.
  if (IsAllowCrossSwap() && GetBases().size() >= 2) stride_ = GetBases().front().lastPiece + 1;
}

}  // namespace hom
