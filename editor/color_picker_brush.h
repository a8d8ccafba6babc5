#pragma once

#include "core/vec.h"
#include "editor/editor_brush.h"

namespace editor {

// The editors' colour tool: it holds a colour as four components (red, green, blue, alpha, each
// 0..1) and tells its subclass while the colour changes and when it is accepted. The subclass
// decides what the colour is applied to.
class ColorPickerBrush : public EditorBrush {
 public:
  ColorPickerBrush(EditorMain* editor, const Vec4& colour) : EditorBrush(editor), colour_(colour) {}

  // The colour wheel is drawn by the editors that show it; the brush itself draws nothing.
  void Render(const Vec2& /*origin*/, float /*scale*/) override {}

  // The colour moved to new components: kept, then OnColorChanged.
  void ChangeColor(const Vec4& colour);
  // The colour accepted as it is: OnColorPicked.
  void PickColor();
  // x red, y green, z blue, w alpha.
  const Vec4& GetColor() const { return colour_; }

 protected:
  virtual void OnColorPicked(float /*red*/, float /*green*/, float /*blue*/, float /*alpha*/) {}
  virtual void OnColorChanged(float /*red*/, float /*green*/, float /*blue*/, float /*alpha*/) {}

 private:
  Vec4 colour_;
};

}  // namespace editor
