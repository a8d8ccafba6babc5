#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/bounded_number.h"
#include "core/vec.h"
#include "hom/items/hom_item.h"
#include "minigames/tangram/hom_tanagram_grid.h"
#include "ui/ui_sprite.h"

class WriteLua;

namespace hom {

class HOMRoom;

// A rigid group of elements of a grid's shapes, stored as offsets from the set's centre and turned
// as a whole in grid steps; drawn as its own picture when it has one, else element by element.
// Pieces and the tangram's layout are sets. A set is a room item the tangram makes and hands to
// its room, which owns it; it is never stored or restored as a room item. The grid is not owned
// and must outlive the set. Main thread only.
class HOMTanagramElementSet : public HOMItem {
 public:
  // The grid is required; a set made without one logs a broken invariant and stays inert.
  HOMTanagramElementSet(HOMRoom* room, HOMTanagramGrid* grid);
  ~HOMTanagramElementSet() override;

  // ---- the item's operations ----
  // Elements and the picture lie at absolute positions: the offset and zoom do not apply.
  void Draw(const Vec2& position, const Vec2& offset, float zoom) override;
  // The glow's extra pass draws the set again.
  void DrawOverlay(const Vec2& position, const Vec2& offset, float zoom) override;
  // The picture's alpha mask when the set has a picture, else any element's shape.
  bool HitTest(const Vec2& point) override;
  // Moves the item, then the centre and the elements with it.
  void SetPosition(const Vec2& position, Placement placement) override;
  // Loads the set's picture (the name is kept even when it fails); an empty name changes nothing.
  void SetImage(const std::string& name) override;
  using HOMItem::SetRotation;

  // ---- the set's operations ----
  // A copy of the cell (offset (0, 0), not selected) appended; null when an equal one is there.
  virtual HOMTanagramCell* AddElement(const HOMTanagramCell& cell);
  // Deletes the first equal element; the picture then stops drawing, though its name is still
  // written.
  void RemoveElement(const HOMTanagramCell& cell);
  // Null outside the list.
  HOMTanagramCell* GetElement(int index) const;
  // The first element of the same base at an equivalent rotation (the set's step added to the
  // element's) within 0.00001 on each axis.
  HOMTanagramCell* FindElement(const HOMTanagramCell& cell) const;
  int GetElementCount() const { return static_cast<int>(elements_.size()); }
  // Turns the item (through its state when it has one) and the elements with it.
  void SetAngle(float degrees);
  const std::string& GetImageName() const { return imageName_; }
  // The entry "Image", "Pos", "SpriteOffset", "Elements"; false without writer.
  virtual bool Write(WriteLua* writer) const;
  // Places and offsets past a few screens, and rotations past the grid's, are clamped (logged
  // with place).
  virtual void Read(const luaplus::LuaObject& table, const num::DataPlace& place);
  // Fits the item's box around the turned elements and centres the offsets in it; nothing
  // without grid or for an empty box.
  void UpdateBounds();
  // No elements, no picture, centre (0.45, 0.45) in a box of 0.1.
  virtual void Clear();
  virtual std::unique_ptr<HOMTanagramCell> NewElement() const;

  // Step modulo the grid's count; the item turns to its angle.
  void SetRotation(int step);
  void RotateNext();
  // The grid's count, 1 without grid.
  int GetRotationCount() const;
  // Every element's position from the centre, its offset and the set's angle.
  void UpdateElementPositions();
  // Flips the selection of the elements the point hits: kFirstHit the first only, kExclusive
  // every one, deselecting the rest.
  void ToggleElementsAt(Vec2 point, CellToggle mode);
  // Moves the picture against the centre (only when there is a picture).
  void MoveSprite(Vec2 vector);

  HOMTanagramGrid* GetGrid() const { return grid_; }
  int GetRotationStep() const { return rotationStep_; }
  const Vec2& GetCentre() const { return centre_; }
  const Vec2& GetSpriteOffset() const { return spriteOffset_; }
  bool HasPicture() const { return sprite_.HasImage(); }
  int GetColour() const { return colour_; }
  void SetColour(int image) { colour_ = image; }
  bool IsHighlighted() const { return highlight_; }
  void SetHighlight(bool on) { highlight_ = on; }
  bool IsEditorSelected() const { return editorSelected_; }
  void SetEditorSelected(bool on) { editorSelected_ = on; }

 protected:
  // Whether a change of centre by UpdateBounds is taken out of the picture's offset.
  enum class SpriteAnchor { kFollowsCentre, kStaysInPlace };
  HOMTanagramElementSet(HOMRoom* room, HOMTanagramGrid* grid, SpriteAnchor anchor);

  // The three keys every set writes and reads.
  void WriteHeader(WriteLua& writer) const;
  void ReadHeader(const luaplus::LuaObject& table, const num::DataPlace& place);
  // The picture centred on the centre plus its offset (turned by the angle when asked), turned by
  // the angle when asked, in the colour.
  enum class PictureTurn { kWithSet, kUpright };
  void PlacePicture(PictureTurn turn, uint32_t colour);
  void DrawPicture(PictureTurn turn, uint32_t colour);
  // The debug box over the item while the editor works on the set.
  void DrawSelectionBox() const;

  std::vector<std::unique_ptr<HOMTanagramCell>> elements_;

 private:
  HOMTanagramGrid* grid_;
  SpriteAnchor anchor_;
  int rotationStep_ = 0;
  ui::UISprite sprite_;
  std::string imageName_;
  int colour_ = 0;
  bool highlight_ = false;
  bool editorSelected_ = false;
  Vec2 centre_{-1.0f, -1.0f};
  Vec2 spriteOffset_;
};

// A piece the player drags and turns; its default position is its solution.
class HOMTanagramPiece : public HOMTanagramElementSet {
 public:
  HOMTanagramPiece(HOMRoom* room, HOMTanagramGrid* grid);

  // The piece lies on the layout.
  bool IsPlaced() const { return placed_; }
  void SetPlaced(bool on) { placed_ = on; }

 private:
  bool placed_ = false;
};

}  // namespace hom
