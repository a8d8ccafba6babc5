/*
 * Gives math::ObjectEdge::Build one shape interface over two kinds of UI object. BuildFromSprite
 * and BuildFromWidget wrap their argument in a temporary adapter that lives until Build returns,
 * and the adapter passes point and box questions on to the object.
 */
#include "ui/ui_object_edge.h"

#include "ui/ui_sprite.h"
#include "ui/ui_widget.h"

namespace ui {

bool UIObjEdgeWidget::Contains(const Vec2& point) const { return widget_->HitTest(point); }

Vec2 UIObjEdgeWidget::GetPos() const { return widget_->GetAbsolutePos(); }

Vec2 UIObjEdgeWidget::GetSize() const { return widget_->GetSize(); }

bool UIObjEdgeSprite::Contains(const Vec2& point) const {
  // Both tests run unrotated and without tolerance, so a turned sprite is tested as its upright
  // shape.
  return sprite_->GetMask() ? sprite_->HitTestMask(point, false, 0.0f)
                            : sprite_->HitTestRect(point, false, 0.0f);
}

Vec2 UIObjEdgeSprite::GetPos() const { return sprite_->GetPosition(); }

Vec2 UIObjEdgeSprite::GetSize() const { return sprite_->GetSize(); }

void UIObjectEdge::BuildFromSprite(const UISprite& sprite, float a, float b, bool c, int32_t kind) {
  Build(UIObjEdgeSprite(&sprite), a, b, c, kind);
}

void UIObjectEdge::BuildFromWidget(UIWidget& widget, float a, float b, bool c, int32_t kind) {
  Build(UIObjEdgeWidget(&widget), a, b, c, kind);
}

}  // namespace ui
