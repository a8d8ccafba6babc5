#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/vec.h"
#include "graphics/vertex.h"
#include "ui/ui_sprite.h"

class ImageCache;

namespace vfx {

// Whether the water's vertex colours follow the slope of its waves.
enum class WaterShading { kOff, kOn };
// Which cells the mesh draws: those that can show something (the same picture, with far fewer
// triangles), or every cell of the window, which a picture of the first is compared against.
enum class WaterMesh { kCellsThatShow, kEveryCell };

// A rippling water surface over a rectangle of the screen (normalised screen units). It steps a
// grid of integer wave heights with the two-buffer ripple rule and draws a mesh whose texture
// coordinates are bent by the wave slopes, so that the captured picture under it looks
// refracted. Each frame the owner captures into the water's render target (BeginCapture draws
// the background, the owner may draw more, EndCapture closes it), then renders. The owner
// deletes the water after a failed Create. Main thread only.
class VFXWater {
 public:
  // Disturbances are capped at this height.
  static constexpr int kMaxHeight = 75;
  static constexpr float kStepSeconds = 1.0f / 30.0f;
  // Flat-surface colour level of each channel until the owner sets its own.
  static constexpr float kDefaultColourBase = 200.0f;

  VFXWater(const Vec2& position, const Vec2& size);
  // Not virtual: the owner deletes the water as what it is.
  ~VFXWater();
  VFXWater(const VFXWater&) = delete;
  VFXWater& operator=(const VFXWater&) = delete;

  // Sizes the grid, loads the background and takes a render target at least the screen's size.
  // False, with an ERROR line, for a grid below 3 × 3 or one whose mesh window would pass the
  // 16-bit vertex numbers, and when no render target is given.
  bool Create(int columns, int rows, const std::string& backgroundName);

  // Steps the waves at most once per 1/30 s over the cells the view shows.
  virtual void Update(float dt, const Vec2& view);
  // Draws the mesh with the last completed capture; nothing before one.
  virtual void Render(const Vec2& view, float factor);
  // One box per cell of the mesh window through the debug-draw manager.
  virtual void RenderDebug(const Vec2& view, float factor);

  // Opens the render target, clears it and draws the background; false when it cannot be
  // opened. The caller draws the rest and calls EndCapture.
  bool BeginCapture(const Vec2& view, float factor);
  void EndCapture();
  // Whether the background picture draws over the whole capture.
  bool HasBackground() const;
  // Told by the owner during a capture without a background: it drew nothing outside this
  // rectangle (normalised units of the capture). Cells that can only sample the cleared,
  // transparent rest are then left out of the mesh, which draws the same picture with far fewer
  // triangles; the next capture forgets it.
  void LimitToCapturedArea(const Vec2& min, const Vec2& max);

  // Sets the height of the cell under the point (negative strengths give 0); nothing on the
  // border, on ground, outside the water or before Create.
  void Disturb(const Vec2& point, float strength);

  // True once Create has succeeded: render target, heights and vertices in place.
  bool IsReady() const;
  int GetColumns() const { return columns_; }
  int GetRows() const { return rows_; }
  int GetTargetWidth() const { return targetWidth_; }
  int GetTargetHeight() const { return targetHeight_; }
  int GetWindowColumns() const { return windowColumns_; }
  int GetWindowRows() const { return windowRows_; }
  // The cell's current wave height; 0 outside the grid or before Create.
  int GetHeight(int column, int row) const;
  // Makes the cell dry ground (or water again); nothing outside the grid or before Create.
  void SetGround(int column, int row, bool ground);
  void SetShading(WaterShading shading) { shading_ = shading; }
  void SetMesh(WaterMesh mesh) { mesh_ = mesh; }
  void SetColourBases(float red, float green, float blue) {
    redBase_ = red;
    greenBase_ = green;
    blueBase_ = blue;
  }

 protected:
  // Called on every update with the view; the factor is always 1.
  virtual void OnUpdate(const Vec2& /*view*/, float /*factor*/) {}

 private:
  struct CellRange {
    int firstColumn, lastColumn, firstRow, lastRow;
  };
  // The cells the view shows, with a margin so that waves just off screen keep moving; inside
  // the grid's inner cells.
  CellRange VisibleRange(const Vec2& view) const;
  void Step(const Vec2& view);
  // Each window vertex's sides of the target drawn into and of the captured area it lies beyond.
  void MarkHiddenCorners(const Vec2& extent);
  // The mesh of the window's cells that can show anything (inside the target drawn into, and
  // sampling the captured area; all of them without a limit): the vertices of their block and
  // the triangles of those cells. Answers the vertex count, 0 for none.
  int BuildShownMesh(const Vec2& extent);
  uint32_t VertexColour(int cell, int slopeX) const;
  void DrawBackground(const Vec2& view);

  int targetWidth_ = 0;
  int targetHeight_ = 0;
  int columns_ = 0;
  int rows_ = 0;
  std::vector<int32_t> current_;
  std::vector<int32_t> previous_;
  float stepTimer_ = 0.0f;
  ui::UISprite background_;
  std::vector<uint8_t> ground_;
  Vec2 position_;
  Vec2 size_;
  float cellWidth_ = 0.0f;
  float cellHeight_ = 0.0f;
  std::vector<uint16_t> indices_;
  std::vector<ScreenVertex> vertices_;
  // Each vertex's sample point before the target's UV scale, as this frame's mesh takes it.
  std::vector<Vec2> samples_;
  std::vector<uint8_t> corners_;
  std::vector<ScreenVertex> shown_;
  // This frame's vertices: the grid cell of the first, and how many columns and rows.
  int windowOrigin_ = 0;
  int frameColumns_ = 0;
  int frameRows_ = 0;
  // The last capture's limit in the mesh's sample units (before the target's UV scale).
  bool captureLimited_ = false;
  Vec2 capturedMin_;
  Vec2 capturedMax_;
  int windowColumns_ = 0;
  int windowRows_ = 0;
  WaterShading shading_ = WaterShading::kOn;
  WaterMesh mesh_ = WaterMesh::kCellsThatShow;
  ImageCache* target_ = nullptr;  // from the renderer's pool, returned to it on destruction
  float redBase_ = kDefaultColourBase;
  float greenBase_ = kDefaultColourBase;
  float blueBase_ = kDefaultColourBase;
};

}  // namespace vfx
