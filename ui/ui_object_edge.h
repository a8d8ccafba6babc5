#pragma once

#include <cstdint>

#include "core/object_edge.h"

namespace ui {

class UISprite;
class UIWidget;

// A widget as an edge shape: a point belongs to it when the widget's hit test says so (its
// image's outline when the widget uses alpha masks); its box is the widget's rectangle. Made on
// the stack for one build; the widget is not owned.
class UIObjEdgeWidget : public math::ObjectEdgeBase {
 public:
  explicit UIObjEdgeWidget(UIWidget* widget) : widget_(widget) {}

  bool Contains(const Vec2& point) const override;
  Vec2 GetPos() const override;
  Vec2 GetSize() const override;

 private:
  UIWidget* widget_;
};

// A sprite as an edge shape: its alpha mask decides when it has one, else its plain rectangle.
class UIObjEdgeSprite : public math::ObjectEdgeBase {
 public:
  explicit UIObjEdgeSprite(const UISprite* sprite) : sprite_(sprite) {}

  bool Contains(const Vec2& point) const override;
  Vec2 GetPos() const override;
  Vec2 GetSize() const override;

 private:
  const UISprite* sprite_;
};

// An object edge built from a widget or a sprite. The parameters and kinds are those of
// math::ObjectEdge::Build.
class UIObjectEdge : public math::ObjectEdge {
 public:
  virtual void BuildFromSprite(const UISprite& sprite, float a, float b, bool c, int32_t kind);
  virtual void BuildFromWidget(UIWidget& widget, float a, float b, bool c, int32_t kind);
};

}  // namespace ui
