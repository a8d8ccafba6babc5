#pragma once

#include <string>

#include "hom/items/hom_item.h"
#include "vfx/bones/vertex_anim.h"

namespace hom {

class HOMItemFactory;

// The item kind "vanim": a vertex animation named by the descriptor's params or by SetImage, pinned to
// a point of the item's rectangle that the record's Properties "anchor" chooses (bottom centre by
// default). It draws with the item's colour (and the glow's tint over it) and hits by its own
// shape whether or not the item is visible or active. Main thread only.
class HOMItemVertexAnim : public HOMItem {
 public:
  // Where the animation stands on the item's rectangle.
  enum Anchor { kBottomCentre = 0, kTopCentre = 1, kLeftMiddle = 2, kRightMiddle = 3, kCentre = 4 };

  explicit HOMItemVertexAnim(HOMRoom* room);

  void Init(const std::string& name, const std::string& image, int x, int y, int width, int height, int layer,
            const std::string& params) override;
  void SetImage(const std::string& name) override;
  void Update(float dt) override;
  void Draw(const Vec2& position, const Vec2& offset, float zoom) override;
  void DrawOverlay(const Vec2& position, const Vec2& offset, float zoom) override;
  // The hotspot alone when it decides, else the animation's shape; visibility is not asked.
  bool HitTest(const Vec2& point) override;
  std::string GetTypeName() const override { return "vanim"; }
  void* GetEffectObject() override { return &vertexAnim_; }
  bool UsesItemShape() override { return false; }

  int GetAnchor() const { return anchor_; }
  // The anchor of a Properties text ("top", "left", "right", "center", case ignored); others 0.
  static int AnchorOf(const std::string& text);
  // The point of the rectangle at position with the item's size that the anchor names.
  Vec2 AnchorPoint(const Vec2& position) const;

 private:
  void DrawAnimation(const Vec2& position, const Vec2& offset, float zoom, uint32_t colour);

  int anchor_ = kBottomCentre;
  bones::VAnimInstance vertexAnim_;
};

void RegisterVertexAnimItemKind(HOMItemFactory& factory);

}  // namespace hom
