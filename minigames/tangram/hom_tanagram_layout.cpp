/*
 * Tracks which piece elements lie on which cells of the target shape and draws the cells to match.
 * AddElement fills the layout with cells, TryPlace snaps a piece and records its elements, and
 * RemovePiece takes those records out again. IsComplete, Draw, DrawOverlaps and the debug text all
 * read the same per-cell lists. TryPlace does not withdraw earlier records, so a placed piece has
 * to go through RemovePiece before it is tried again, or its elements count twice.
 */
#include "minigames/tangram/hom_tanagram_layout.h"

#include <algorithm>
#include <utility>

#include "core/log.h"
#include "ui/fonts/font_manager.h"

namespace hom {

namespace {

// A piece element lies on a cell when it is within half the cell's size.
constexpr float kSnapTolerance = 0.5f;

}  // namespace

HOMTanagramLayout::HOMTanagramLayout(HOMRoom* room, HOMTanagramGrid* grid)
    : HOMTanagramElementSet(room, grid, SpriteAnchor::kStaysInPlace) {}

// GetCell casts elements to HOMTanagramLayoutCell without a check, so the elements of this set
// must be of that type and not plain cells.
std::unique_ptr<HOMTanagramCell> HOMTanagramLayout::NewElement() const {
  return std::make_unique<HOMTanagramLayoutCell>();
}

HOMTanagramCell* HOMTanagramLayout::AddElement(const HOMTanagramCell& cell) {
  // A cell already present is not added twice; the caller gets null.
  if (FindElement(cell)) return nullptr;
  std::unique_ptr<HOMTanagramCell> made = NewElement();
  made->base = cell.base;
  made->rotation = cell.rotation;
  made->position = cell.position;
  made->offset = cell.position;
  elements_.push_back(std::move(made));
  return elements_.back().get();
}

void HOMTanagramLayout::RenderDebugInfo(const Vec2& offset, float zoom, DebugDetail detail) {
  HOMItem::RenderDebugInfo(offset, zoom, detail);
  FontManager& fonts = FontManager::Instance();
  for (int i = 0; i < GetElementCount(); ++i) {
    const HOMTanagramLayoutCell* cell = GetCell(i);
    fonts.Print(cell->position, "%i", static_cast<int>(cell->pieceElements.size()));
  }
}

void HOMTanagramLayout::Draw(const Vec2& /*position*/, const Vec2& origin, float /*zoom*/) {
  HOMTanagramGrid* grid = GetGrid();
  if (showGrid_ && grid) grid->DrawCells(origin, 1.0f);
  if (HasPicture()) {
    DrawPicture(PictureTurn::kUpright, 0xFFFFFFFFu);
  } else {
    for (int i = 0; i < GetElementCount(); ++i) {
      const HOMTanagramLayoutCell* cell = GetCell(i);
      if (!cell) {
        LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
        continue;
      }
      // Covered cells look lit whether they carry one element or several; DrawOverlaps marks the
      // second case.
      const bool on = IsHighlighted() || cell->selected || !cell->pieceElements.empty();
      cell->Draw(on ? HOMTanagramElementBase::kOnImage : HOMTanagramElementBase::kOffImage, origin, 1.0f, 0.0f);
    }
  }
  if (IsEditorSelected()) DrawSelectionBox();
}

bool HOMTanagramLayout::Write(WriteLua* writer) const {
  if (!writer) {
    LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
    return false;
  }
  WriteHeader(*writer);
  return true;
}

void HOMTanagramLayout::Read(const luaplus::LuaObject& table, const num::DataPlace& place) {
  if (GetGrid()) ReadHeader(table, place);
}

bool HOMTanagramLayout::TryPlace(HOMTanagramElementSet& piece) {
  std::vector<std::pair<HOMTanagramLayoutCell*, const HOMTanagramCell*>> found;
  Vec2 snap;
  for (int e = 0; e < piece.GetElementCount(); ++e) {
    const HOMTanagramCell* element = piece.GetElement(e);
    HOMTanagramLayoutCell* cell = nullptr;
    for (int c = 0; c < GetElementCount() && !cell; ++c) {
      // The first matching cell wins. For a cell 0.1 wide the limit is 0.5 * 0.1, so an element
      // 0.04 away on that axis matches and one 0.06 away does not.
      if (HOMTanagramCell::Match(*GetCell(c), *element, piece.GetRotationStep(), kSnapTolerance)) cell = GetCell(c);
    }
    if (!cell) {
      // Undoes the move made after the first element; if the first element itself found no cell,
      // snap still has its initial value.
      piece.SetPosition(piece.GetPosition(Placement::kAbsolute) - snap, Placement::kAbsolute);
      return false;
    }
    if (e == 0) {
      // The rest of the piece is tested where the first element snapped it.
      snap = cell->position - element->position;
      piece.SetPosition(piece.GetPosition(Placement::kAbsolute) + snap, Placement::kAbsolute);
    }
    found.emplace_back(cell, element);
  }
  // Recording waits until every element has a cell, so a piece that fails halfway leaves no trace
  // in the lists.
  for (const auto& [cell, element] : found) cell->pieceElements.push_back(element);
  return true;
}

void HOMTanagramLayout::RemovePiece(const HOMTanagramElementSet& piece) {
  for (int e = 0; e < piece.GetElementCount(); ++e) {
    const HOMTanagramCell* element = piece.GetElement(e);
    for (int c = 0; c < GetElementCount(); ++c) {
      std::vector<const HOMTanagramCell*>& list = GetCell(c)->pieceElements;
      // Elements are compared by address, so this must be the same piece object that was placed; a
      // piece not on the layout changes nothing.
      const auto at = std::find(list.begin(), list.end(), element);
      if (at != list.end()) list.erase(at);
    }
  }
}

bool HOMTanagramLayout::IsComplete() const {
  for (int c = 0; c < GetElementCount(); ++c) {
    // Both a gap (0) and an overlap (2 or more) fail: counts 1, 1, 2 are not complete.
    if (GetCell(c)->pieceElements.size() != 1) return false;
  }
  return true;
}

void HOMTanagramLayout::DrawOverlaps(const Vec2& origin, float alpha) const {
  for (int c = 0; c < GetElementCount(); ++c) {
    const HOMTanagramLayoutCell* cell = GetCell(c);
    if (cell->pieceElements.size() >= 2) cell->Draw(HOMTanagramElementBase::kOverlayImage, origin, alpha, 0.0f);
  }
}

}  // namespace hom
