/*
 * Gives the snow editor's layer brush its panel measurements and the handlers that copy widget
 * values into the edited snow. The layer brush reaches the snow through editor and entry anew on
 * each call, so a missing link ends the handler without effect.
 */
#include "editor/snow_layer_panel.h"

#include "cutscene/particles/snow_vfx.h"
#include "graphics/screen.h"
#include "ui/widgets/ui_check_box.h"
#include "ui/widgets/ui_slider.h"
#include "vfx/effects/vfx_snow.h"

namespace cutscene {

namespace {

constexpr float kSnowPanelCellWidthPixels = 150.0f;
constexpr float kSnowPanelCellHeightPixels = 20.0f;
constexpr float kSnowDepthSpan = 1.0f - SnowEditLayerBrush::kNearestDepth;

// Maps a slider from 0 to 1 onto depths from 0.3 to 1: 0 gives 0.3, 0.5 gives 0.65 and 1 gives 1.
float SnowDepthAt(float sliderValue) { return SnowEditLayerBrush::kNearestDepth + kSnowDepthSpan * sliderValue; }

}  // namespace

// A block has one gap fewer than cells in each direction: 2 columns and 3 rows take 2 cell widths
// plus 1 gap by 3 cell heights plus 2 gaps.
Vec2 SnowLayerPanel::GetCellPosition(int columns, int rows) const {
  const Vec2 cell = GetElementSize();
  const Vec2 gap = GetSpacing();
  return Vec2(static_cast<float>(columns) * cell.x + static_cast<float>(columns - 1) * gap.x,
              static_cast<float>(rows) * cell.y + static_cast<float>(rows - 1) * gap.y);
}

Vec2 SnowLayerPanel::GetElementSize() const {
  return ScreenPixels(kSnowPanelCellWidthPixels, kSnowPanelCellHeightPixels);
}

SnowEditor::SnowEditor(SnowVFX* entry) : EditorMain(entry), entry_(entry) {}

SnowEditLayerBrush::SnowEditLayerBrush(SnowEditor* editor) : EditorBrush(editor), snowEditor_(editor) {}

vfx::VFXSnow* SnowEditLayerBrush::GetEditedSnow() const {
  SnowVFX* entry = snowEditor_ ? snowEditor_->GetEntry() : nullptr;
  return entry ? entry->GetSnow() : nullptr;
}

void SnowEditLayerBrush::OnRangeChanged() {
  if (!selectedLayer_ || !sliderX_ || !sliderY_) return;
  selectedLayer_->SetSizeRange(SnowDepthAt(sliderX_->GetValue()), SnowDepthAt(sliderY_->GetValue()));
}

void SnowEditLayerBrush::OnPreInitChanged() {
  vfx::VFXSnow* snow = GetEditedSnow();
  if (snow && preInit_) snow->SetPrefill(preInit_->IsChecked());
}

void SnowEditLayerBrush::OnSpeedChanged() {
  vfx::VFXSnow* snow = GetEditedSnow();
  if (snow && speedSlider_) snow->SetDensity(speedSlider_->GetValue());
}

}  // namespace cutscene
