/*
 * Computes cell and block sizes for the snow layer panel, converting pixel sizes for the screen on
 * each call.
 */
#include "editor/cutscene/snow_layer_panel.h"

#include "graphics/screen.h"

namespace cutscene {

namespace {

constexpr float kSnowPanelCellWidthPixels = 150.0f;
constexpr float kSnowPanelCellHeightPixels = 20.0f;

}  // namespace

Vec2 SnowLayerPanel::GetCellPosition(int columns, int rows) const {
  const Vec2 cell = GetElementSize();
  const Vec2 gap = GetSpacing();
  // A block has one gap fewer than cells: two columns take two widths and one gap.
  return Vec2(static_cast<float>(columns) * cell.x + static_cast<float>(columns - 1) * gap.x,
              static_cast<float>(rows) * cell.y + static_cast<float>(rows - 1) * gap.y);
}

Vec2 SnowLayerPanel::GetElementSize() const {
  return ScreenPixels(kSnowPanelCellWidthPixels, kSnowPanelCellHeightPixels);
}

}  // namespace cutscene
