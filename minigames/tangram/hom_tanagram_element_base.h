#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/bounded_number.h"
#include "core/vec.h"
#include "ui/ui_sprite.h"

class WriteLua;

namespace luaplus {
class LuaObject;
}

namespace hom {

class HOMTanagramGrid;

// One shape of a tangram grid: its own image (which also gives its size and hit area), its
// rotational symmetry in grid steps and the images its elements are drawn with. Owned by its grid,
// which it never outlives. Main thread only.
class HOMTanagramElementBase {
 public:
  static constexpr int kImageCount = 17;
  // Images 0 to 11 are the colour images; 12 is never used.
  static constexpr int kColourImageCount = 12;
  static constexpr int kOverlayImage = 13;
  // The cell images; never loaded, so they always draw with the colour table.
  static constexpr int kOnImage = 14;
  static constexpr int kOffImage = 15;
  static constexpr int kShapeImage = 16;
  static constexpr int kMaxRotationCount = 12;

  // A base belongs to a grid; one made without logs a broken invariant.
  explicit HOMTanagramElementBase(HOMTanagramGrid* grid);
  ~HOMTanagramElementBase();
  HOMTanagramElementBase(const HOMTanagramElementBase&) = delete;
  HOMTanagramElementBase& operator=(const HOMTanagramElementBase&) = delete;

  // False (and a line) when the file gives no image; an empty name loads nothing, silently.
  bool LoadImage(int index, const std::string& file);
  // One "ElementBases" entry: the shape's image from "Image", then "RotationCount".
  void Read(const luaplus::LuaObject& table, const num::DataPlace& place);
  void Write(WriteLua& file) const;

  // Ignored unless 1 <= count <= 12 and the grid's rotation count is a multiple of it.
  void SetRotationCount(int count);
  int GetRotationCount() const { return rotationCount_; }
  // Rotations a and b (grid steps) look alike for this shape.
  bool RotationsEquivalent(int a, int b) const;
  // 1 without grid.
  int GetGridRotationCount() const;

  // The shape image's native size in normalised screen units; (0, 0) without it.
  Vec2 GetSize() const;
  // Image k centred on the position, turned by angle - rotation steps; image 16 tinted with the
  // colour table's entry k when image k is not loaded. Origin and alpha are not applied: element
  // images are drawn at their absolute positions.
  void Draw(Vec2 position, int image, Vec2 origin, float alpha, int rotation, float angle);
  // The point (relative to the element's centre) against the turned shape: its alpha mask when it
  // keeps one, else its rectangle.
  bool HitTest(Vec2 point, int rotation, float angle);
  void ReleaseImages();

  // The tint an element drawn with image index k gets when image k is not loaded (ARGB).
  static uint32_t FallbackColour(int image);

  int GetIndex() const { return index_; }
  void SetIndex(int index) { index_ = index; }
  HOMTanagramGrid* GetGrid() const { return grid_; }
  // The image of the index (0 to 16).
  const ui::UISprite& GetImage(int index) const { return images_.at(static_cast<size_t>(index)); }

 private:
  // The sprite turn of an element at the rotation step drawn at the angle, in [0, 360).
  float ImageRotation(int rotation, float angle) const;

  int rotationCount_ = 1;
  int index_ = -1;
  std::array<ui::UISprite, kImageCount> images_;
  HOMTanagramGrid* grid_;
};

}  // namespace hom
