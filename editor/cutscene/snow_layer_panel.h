#pragma once

#include <string>

#include "core/vec.h"
#include "ui/widgets/ui_code_panel.h"

namespace cutscene {

// The code panel of the snow editor's layer brush: cells of 150 × 20 pixels with the dark slider
// knob and the tiny font. Its block size of columns × rows covers those cells and the gaps
// between them, without the outer gaps. Sizes follow the current screen on every call.
class SnowLayerPanel : public ui::UICodePanel {
 public:
  // The block size of columns × rows (this panel's meaning of the slot).
  Vec2 GetCellPosition(int columns, int rows) const override;
  Vec2 GetElementSize() const override;
  std::string GetSliderButtonImage() const override { return "framework/dark.png"; }
  std::string GetFontName() const override { return "tinyfont"; }
};

}  // namespace cutscene
