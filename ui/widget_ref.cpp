#include "ui/widget_ref.h"

#include "ui/text/ui_text_box.h"
#include "ui/ui_widget.h"

namespace ui {

namespace detail {

WeakLife* LifeOf(UIWidget* widget) { return widget->anchor_.Life(); }

WeakLife* LifeOf(UITextBox* text) { return text->anchor_.Life(); }

}  // namespace detail

detail::WeakLife* WeakAnchor::Life() {
  if (severed_) return nullptr;
  if (!life_) life_ = new detail::WeakLife;
  return life_;
}

bool WeakAnchor::Sever() {
  if (severed_) return false;
  severed_ = true;
  if (life_) {
    life_->alive = false;
    detail::Release(life_);
    life_ = nullptr;
  }
  return true;
}

}  // namespace ui
