#pragma once

#include <string>

#include "core/vec.h"
#include "editor/editor_brush.h"
#include "editor/editor_main.h"
#include "ui/widget_ref.h"
#include "ui/widgets/ui_code_panel.h"

namespace ui {
class UICheckBox;
class UISlider;
}  // namespace ui

namespace vfx {
class VFXSnow;
class VFXSnowPart;
}  // namespace vfx

namespace cutscene {

class SnowVFX;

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

// The snow editor on a snow cutscene entry (not owned).
class SnowEditor : public editor::EditorMain {
 public:
  explicit SnowEditor(SnowVFX* entry);

  SnowVFX* GetEntry() const { return entry_; }

 private:
  SnowVFX* entry_;
};

// The snow editor's layer tool: its panel's check box and sliders change the edited snow at
// once. Each field may be missing; the handlers then do nothing.
class SnowEditLayerBrush : public editor::EditorBrush {
 public:
  static constexpr float kNearestDepth = 0.3f;

  explicit SnowEditLayerBrush(SnowEditor* editor);

  void Render(const Vec2& /*origin*/, float /*scale*/) override {}

  // The edited entry's snow; null without entry or snow.
  vfx::VFXSnow* GetEditedSnow() const;
  // The range sliders give the selected layer the depth range (0.3 + 0.7 x, 0.3 + 0.7 y).
  void OnRangeChanged();
  // The check box's state becomes the snow's pre-initialisation flag.
  void OnPreInitChanged();
  // The speed slider's value becomes the whole snow's speed (every layer's), which the entry's
  // file keeps.
  void OnSpeedChanged();

  void SetSelectedLayer(vfx::VFXSnowPart* layer) { selectedLayer_ = layer; }
  void SetPreInitBox(ui::UICheckBox* box) { preInit_ = box; }
  void SetSpeedSlider(ui::UISlider* slider) { speedSlider_ = slider; }
  void SetRangeSliders(ui::UISlider* x, ui::UISlider* y) {
    sliderX_ = x;
    sliderY_ = y;
  }
  SnowLayerPanel& GetPanel() { return panel_; }

 private:
  SnowEditor* snowEditor_;
  vfx::VFXSnowPart* selectedLayer_ = nullptr;
  ui::WeakRef<ui::UICheckBox> preInit_;
  ui::WeakRef<ui::UISlider> speedSlider_;
  ui::WeakRef<ui::UISlider> sliderX_;
  ui::WeakRef<ui::UISlider> sliderY_;
  SnowLayerPanel panel_;
};

}  // namespace cutscene
