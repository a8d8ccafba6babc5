#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/bounded_number.h"
#include "core/game_base.h"
#include "core/vec.h"
#include "minigames/tangram/hom_tanagram_element_base.h"

class WriteLua;

namespace ui {
class UISprite;
}

namespace hom {

class HOMMinigameEditor;

// The name the tangram files give a file chosen anywhere on disk: the name of its folder, "/"
// and its file name ("\" and "/" both separate); the file name alone for a file without folder.
std::string TangramDataName(const std::string& path);

// A prototype placement of a base; its displacements, applied again and again, make the lattice.
struct HOMTanagramElement {
  HOMTanagramElementBase* base = nullptr;
  std::vector<Vec2> displacements;
  int rotation = 0;
  // The centre of the element's image.
  Vec2 position;
};

// An element placed at a position: a lattice cell of the grid, or an element of a piece.
struct HOMTanagramCell {
  // The layout keeps cells of its own kind in the same lists.
  virtual ~HOMTanagramCell() = default;
  HOMTanagramCell() = default;
  HOMTanagramCell(const HOMTanagramCell&) = default;
  HOMTanagramCell& operator=(const HOMTanagramCell&) = default;

  HOMTanagramElementBase* base = nullptr;
  // The world centre of the image.
  Vec2 position;
  // The position relative to the centre of the set that owns the cell; (0, 0) in the grid.
  Vec2 offset;
  int rotation = 0;
  bool selected = false;

  // Whether candidate b (carried by a set turned by rotationOffset steps) lies on a, the cell in
  // place: the same base, an equivalent rotation for a's base, and each axis strictly closer than
  // tolerance times a's size (plain normalised coordinates).
  static bool Match(const HOMTanagramCell& a, const HOMTanagramCell& b, int rotationOffset, float tolerance);
  bool HitTest(Vec2 point, float angle) const;
  void Draw(int image, Vec2 origin, float alpha, float angle) const;
};

struct HOMTanagramCellEntry {
  HOMTanagramCell* cell = nullptr;
  // The prototype whose displacements are applied from this cell.
  HOMTanagramElement* source = nullptr;
  bool selected = false;
};

// Whether ToggleCellsAt stops at the first cell hit or also deselects every cell not hit.
enum class CellToggle { kFirstHit, kExclusive };

// The shapes of a tangram, the rules by which its elements compare, and the prototypes from which
// the editors generate a lattice of cells. An editable object: it loads and saves its own file (a
// global "TangramGrid"). The lattice exists only while a grid editor is open: the grid editor
// lives in the editor library and is opened through minigames::MinigameEditors; it tells the
// grid when it goes (DetachEditor). Main thread only.
class HOMTanagramGrid : public editor::GameBase {
 public:
  static constexpr int kMaxRotationCount = 12;
  // The last entry index the lattice walk visits.
  static constexpr int kMaxCellEntryIndex = 10000;
  // Places are screen fractions: a few screens off is honest, 1e30 only overflows the pixels the
  // shapes are drawn at.
  static constexpr float kMaxCoordinate = 1000.0f;
  // How near (in image sizes) a generated cell may come to one of the same shape.
  static constexpr float kDuplicateTolerance = 0.1f;

  HOMTanagramGrid();
  ~HOMTanagramGrid() override;

  bool Save(const std::string& path) override;
  bool Load(const std::string& path) override;
  bool Clear() override;
  // Forgets the grid editor; the editor calls it when it goes.
  void DetachEditor();
  // Opens the grid editor on this grid as the parent's child editor (closing one still open) and
  // marks the grid dirty; without an opener installed nothing opens.
  void OpenEditor(HOMMinigameEditor& parent);
  // Once a frame: regenerates the lattice when dirty and a grid editor is open.
  void Update();
  // The lattice from the elements; an element whose shape has no size (its picture did not load)
  // is left out with one line.
  void BuildCells();
  // Flips the selection of the entries whose cell the point hits, in order; kFirstHit stops at the
  // first, kExclusive also deselects every entry not hit.
  void ToggleCellsAt(Vec2 point, CellToggle mode);
  // Appends the cell of every selected entry.
  void CollectSelectedCells(std::vector<HOMTanagramCell*>& cells) const;
  // Every cell with the "on" image when its entry is selected, else the "off" image.
  void DrawCells(Vec2 origin, float alpha) const;
  // Some cell in place lies on the given one (same shape, equivalent rotation).
  bool CellOverlapsExisting(const HOMTanagramCell& cell) const;

  // ---- Editing (each marks the grid dirty but GetDisplacement) ----
  // Ignored unless 1 <= count <= 12; rotations of count or more are lowered to count.
  void SetRotationCount(int count);
  // Turns the element by steps, wrapping; answers the whole turns made (0 without element).
  int RotateElement(HOMTanagramElement* element, int steps);
  void SetElementPos(HOMTanagramElement* element, Vec2 position);
  // (0, 0) for an index outside the list.
  Vec2 GetDisplacement(const HOMTanagramElement* element, int index) const;
  // A negative index appends; an index in the list replaces. The index written, else -1.
  int SetDisplacement(HOMTanagramElement* element, Vec2 displacement, int index);
  void ClearDisplacements(HOMTanagramElement* element);
  // A new element of the sprite's shape (the last base whose image file is the sprite's, or a new
  // base) at the rotation, placed at the area's corner plus the sprite's size.
  HOMTanagramElement* AddElement(const ui::UISprite& sprite, int rotation);
  // Deletes the element, and its base when no other element uses it (renumbering the rest).
  void RemoveElement(HOMTanagramElement* element);

  int GetRotationCount() const { return rotationCount_; }
  // The grid file as the tangram file names it.
  const std::string& GetPath() const { return path_; }
  const std::vector<std::unique_ptr<HOMTanagramElementBase>>& GetElementBases() const { return bases_; }
  const std::vector<std::unique_ptr<HOMTanagramElement>>& GetElements() const { return elements_; }
  const std::vector<std::unique_ptr<HOMTanagramCell>>& GetCells() const { return cells_; }
  const std::vector<std::unique_ptr<HOMTanagramCellEntry>>& GetCellEntries() const { return entries_; }
  bool IsDirty() const { return dirty_; }
  bool IsEditorOpen() const { return editorOpen_; }
  // The part of the screen (normalised) the lattice fills, edges included.
  static Vec2 GetAreaMin();
  static Vec2 GetAreaMax();
  // The mean of the bases' (width + height × screen aspect) / 2, as Load computed it.
  float GetMeanElementSize() const { return meanElementSize_; }

 private:
  void ReadElement(const luaplus::LuaObject& entry, const num::DataPlace& place);
  void WriteFile(WriteLua& file) const;
  static bool InArea(Vec2 point);
  void ClearCells();
  // The cell and its entry appended to the lattice.
  void AddCell(std::unique_ptr<HOMTanagramCell> cell, HOMTanagramElement* source);
  // Applies the entry's displacements from its cell.
  void GrowFrom(const HOMTanagramCellEntry& entry);

  int rotationCount_ = 1;
  std::string path_;
  std::vector<std::unique_ptr<HOMTanagramElementBase>> bases_;
  std::vector<std::unique_ptr<HOMTanagramElement>> elements_;
  std::vector<std::unique_ptr<HOMTanagramCell>> cells_;
  std::vector<std::unique_ptr<HOMTanagramCellEntry>> entries_;
  bool editorOpen_ = false;
  bool dirty_ = false;
  float meanElementSize_ = 0.0f;
};

}  // namespace hom
