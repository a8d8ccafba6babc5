#pragma once

#include <memory>
#include <vector>

#include "minigames/tangram/hom_tanagram_element_set.h"

namespace hom {

// A cell of the layout and the piece elements lying on it now (not owned: they belong to the
// pieces, which the tangram removes from the layout before it deletes them).
struct HOMTanagramLayoutCell : HOMTanagramCell {
  std::vector<const HOMTanagramCell*> pieceElements;
};

// The tangram's target silhouette: one cell for every element of every piece at its solution.
// It snaps dropped pieces onto its cells, records which piece elements cover each cell, and is
// complete when every cell is covered exactly once. Its picture never turns and stays in place
// when its bounds change; its cells are rebuilt from the pieces and never stored.
class HOMTanagramLayout : public HOMTanagramElementSet {
 public:
  HOMTanagramLayout(HOMRoom* room, HOMTanagramGrid* grid);

  // The item's text, then the number of piece elements on every cell.
  void RenderDebugInfo(const Vec2& offset, float zoom, DebugDetail detail) override;
  void Draw(const Vec2& position, const Vec2& offset, float zoom) override;
  // A cell at the cell's position (also its offset) with no piece elements.
  HOMTanagramCell* AddElement(const HOMTanagramCell& cell) override;
  // "Image", "Pos" and "SpriteOffset" only; a missing writer is a broken invariant.
  bool Write(WriteLua* writer) const override;
  // The same three keys; the bounds stay.
  void Read(const luaplus::LuaObject& table, const num::DataPlace& place) override;
  std::unique_ptr<HOMTanagramCell> NewElement() const override;

  // Snaps the piece when every element finds a cell (0.5 of a cell's size), recording them there;
  // otherwise the piece stays where it was and nothing is recorded.
  bool TryPlace(HOMTanagramElementSet& piece);
  // The piece's elements leave every cell.
  void RemovePiece(const HOMTanagramElementSet& piece);
  // Every cell carries exactly one piece element (a layout without cells is complete).
  bool IsComplete() const;
  // The overlay image on every cell carrying two or more.
  void DrawOverlaps(const Vec2& origin, float alpha) const;
  void SetShowGrid(bool on) { showGrid_ = on; }
  bool IsShowingGrid() const { return showGrid_; }

  HOMTanagramLayoutCell* GetCell(int index) const { return static_cast<HOMTanagramLayoutCell*>(GetElement(index)); }

 private:
  bool showGrid_ = false;
};

}  // namespace hom
