#pragma once

#include <string>

#include "core/vec.h"
#include "hom/items/hom_item_sprite_kind.h"

namespace hom {

// One tile or frame strip of a cut picture: a UV sprite that also answers to the kind
// "swappiece" and lends its rectangle (uA, vA, uB, vB) under the name "swappiece". The picture
// cutter makes it directly; the room owns it once added. Main thread only.
class HOMItemSwapPiece : public HOMItemUVSprite {
 public:
  static constexpr const char* kKind = "swappiece";

  explicit HOMItemSwapPiece(HOMRoom* room);
  ~HOMItemSwapPiece() override;

  bool IsKindOf(const std::string& kind) const override;
  // "swappiece" is the piece's rectangle as four floats; other names are the UV sprite's.
  void* GetVariable(const std::string& name) const;
  // The rectangle the piece shows of its picture.
  void SetPieceUV(const Vec2& uv1, const Vec2& uv2);
  // The cutter's exact size, which whole-pixel initialisation cannot give.
  void SetPieceSize(const Vec2& size) { SetSize(size); }

 private:
  float rect_[4] = {0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace hom
