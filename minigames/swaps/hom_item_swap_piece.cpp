/*
 * A UV sprite that keeps its texture rectangle and lends it by name, ignoring case.
 */
#include "minigames/swaps/hom_item_swap_piece.h"

#include "core/string_utils.h"

namespace hom {

HOMItemSwapPiece::HOMItemSwapPiece(HOMRoom* room) : HOMItemUVSprite(room) {}

HOMItemSwapPiece::~HOMItemSwapPiece() = default;

bool HOMItemSwapPiece::IsKindOf(const std::string& kind) const {
  return ToLower(kind) == kKind || HOMItemUVSprite::IsKindOf(kind);
}

void* HOMItemSwapPiece::GetVariable(const std::string& name) const {
  // This is the piece's own storage: the pointer lasts as long as the piece, and writing through
  // it would bypass SetUV.
  if (ToLower(name) == kKind) return const_cast<float*>(rect_);
  return HOMItemUVSprite::GetVariable(name);
}

void HOMItemSwapPiece::SetPieceUV(const Vec2& uv1, const Vec2& uv2) {
  rect_[0] = uv1.x;
  rect_[1] = uv1.y;
  rect_[2] = uv2.x;
  rect_[3] = uv2.y;
  SetUV(uv1, uv2);
}

}  // namespace hom
