#include "editor/color_picker_brush.h"

namespace editor {

void ColorPickerBrush::ChangeColor(const Vec4& colour) {
  colour_ = colour;
  OnColorChanged(colour_.x, colour_.y, colour_.z, colour_.w);
}

void ColorPickerBrush::PickColor() { OnColorPicked(colour_.x, colour_.y, colour_.z, colour_.w); }

}  // namespace editor
