/*
 * Holds the shapes of a tangram grid and the elements that repeat them by displacements, and grows
 * the lattice of selectable cells from both. Load and the editing methods change the shapes and
 * elements and mark the lattice dirty; Update rebuilds it only while an editor is open. BuildCells
 * seeds one cell per element and then spreads from each cell by its source's displacements, inside
 * a fixed area and without duplicates. Ownership runs one way: elements point at shapes, and cell
 * entries point at cells and elements, so entries and cells have to go before what they refer to.
 */
#include "minigames/tangram/hom_tanagram_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "core/log.h"
#include "graphics/screen.h"
#include "minigames/minigame_editors.h"
#include "script/bounded_read.h"
#include "script/scripthelper.h"
#include "script/state_cache.h"
#include "script/write_lua.h"
#include "ui/ui_sprite.h"

namespace hom {

namespace {

// Lua lists count from 1. Entries that are not tables are skipped and the rest close up, so an
// index in the result can be lower than the one in the file. A missing axis counts as 0, and both
// are clamped to kMaxCoordinate either way.
std::vector<Vec2> ReadDisplacements(const script::LuaObject& list, const num::DataPlace& place) {
  std::vector<Vec2> displacements;
  const int count = list.GetCount();
  for (int at = 1; at <= count; ++at) {
    const script::LuaObject entry = list.RawGetAt(at);
    if (!entry.IsTable()) continue;
    displacements.emplace_back(
        script::GetBoundedFloat(entry, "x", 0.0f, -HOMTanagramGrid::kMaxCoordinate, HOMTanagramGrid::kMaxCoordinate, place),
        script::GetBoundedFloat(entry, "y", 0.0f, -HOMTanagramGrid::kMaxCoordinate, HOMTanagramGrid::kMaxCoordinate, place));
  }
  return displacements;
}

// The duplicate test measures in the shape's size: with none, no cell is ever a duplicate and a
// shape's displacements fill the area with copies (tens of thousands over seconds).
bool HasSize(const HOMTanagramElementBase& base) {
  const Vec2 size = base.GetSize();
  return size.x > 0.0f && size.y > 0.0f;
}

}  // namespace

// Reduces a path to its last folder and file name, with either kind of slash:
// "data/tangram/grid.lua" becomes "tangram/grid.lua". A bare file name comes back unchanged.
std::string TangramDataName(const std::string& path) {
  const size_t fileAt = path.find_last_of("/\\");
  if (fileAt == std::string::npos) return path;
  const std::string folder = path.substr(0, fileAt);
  const size_t folderAt = folder.find_last_of("/\\");
  const std::string folderName = folder.substr(folderAt == std::string::npos ? 0 : folderAt + 1);
  const std::string fileName = path.substr(fileAt + 1);
  // A file at the root has no folder to name; "/" in front would make the path absolute.
  return folderName.empty() ? fileName : folderName + "/" + fileName;
}

// ---------------------------------------------------------------------------------------------
// Cells

bool HOMTanagramCell::Match(const HOMTanagramCell& a, const HOMTanagramCell& b, int rotationOffset,
                            float tolerance) {
  if (!a.base || !b.base || a.base->GetIndex() != b.base->GetIndex()) return false;
  // The position first: the lattice's duplicate test asks every cell in place, and nearly all of
  // them lie elsewhere.
  const Vec2 size = a.base->GetSize();
  // The tolerance is a fraction of the shape's size on each axis: 0.2 on a shape 0.1 wide accepts
  // centres less than 0.02 apart. The comparison is strict, so a shape of zero size matches
  // nothing, not even a cell at the same spot.
  if (!(std::fabs(b.position.x - a.position.x) < tolerance * size.x &&
        std::fabs(b.position.y - a.position.y) < tolerance * size.y)) {
    return false;
  }
  // Rotations from files may lie anywhere in the int range; the sum must not overflow.
  const int64_t steps = a.base->GetGridRotationCount();
  // The offset applies to b only: offset 6 and rotation 3 on 8 steps give 1, which is then
  // compared with a's rotation. The shape decides which rotations look the same.
  const int turned = static_cast<int>((static_cast<int64_t>(rotationOffset) + b.rotation) % steps);
  return a.base->RotationsEquivalent(turned, a.rotation);
}

bool HOMTanagramCell::HitTest(Vec2 point, float angle) const {
  // Subtracting the position hands the shape a point relative to the cell's centre. A cell without
  // a shape is never hit.
  return base && base->HitTest(point - position, rotation, angle);
}

void HOMTanagramCell::Draw(int image, Vec2 origin, float alpha, float angle) const {
  if (base) base->Draw(position, image, origin, alpha, rotation, angle);
}

// ---------------------------------------------------------------------------------------------
// The grid

HOMTanagramGrid::HOMTanagramGrid() = default;

HOMTanagramGrid::~HOMTanagramGrid() { HOMTanagramGrid::Clear(); }

Vec2 HOMTanagramGrid::GetAreaMin() { return Vec2(0.2f, 0.15f); }

Vec2 HOMTanagramGrid::GetAreaMax() { return Vec2(0.8f, 0.8f); }

bool HOMTanagramGrid::InArea(Vec2 point) {
  const Vec2 min = GetAreaMin();
  const Vec2 max = GetAreaMax();
  // The borders belong to the area, so a point exactly on an edge is kept.
  return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
}

bool HOMTanagramGrid::Clear() {
  // Cells go first, then elements, then shapes, so that no raw pointer outlives its target. The
  // rotation count falls back to 1, not 0, because it serves as a divisor.
  ClearCells();
  elements_.clear();
  for (const std::unique_ptr<HOMTanagramElementBase>& base : bases_) base->ReleaseImages();
  bases_.clear();
  rotationCount_ = 1;
  dirty_ = true;
  return true;
}

bool HOMTanagramGrid::Load(const std::string& path) {
  script::StateCache& cache = script::StateCache::Instance();
  script::LuaState* state = cache.GetState(path);
  // The state is fetched before Clear, so a file that cannot be opened leaves the present grid
  // untouched. Past this point the old contents are gone, even if the load ends in false for want
  // of shapes.
  if (!state) return false;
  Clear();
  meanElementSize_ = 0.0f;
  const script::LuaObject table = script::GetGlobal(state, "TangramGrid");
  if (table.IsTable()) {
    const num::DataPlace place{path, "TangramGrid"};
    // A missing or zero count becomes 1, since the rotation arithmetic takes remainders by it.
    rotationCount_ = std::max(1, script::GetBoundedInt(table, "RotationCount", 0, 0, kMaxRotationCount, place));
    const script::LuaObject bases = script::GetField(table, "ElementBases");
    const int baseCount = bases.IsTable() ? bases.GetCount() : 0;
    float sizeSum = 0.0f;
    for (int at = 1; at <= baseCount; ++at) {
      const script::LuaObject entry = bases.RawGetAt(at);
      if (!entry.IsTable()) continue;
      auto base = std::make_unique<HOMTanagramElementBase>(this);
      // The index is the shape's place in bases_, not in the file: entries that are not tables
      // take up no number. Elements and sets look shapes up by this index, so the two must stay
      // equal.
      base->SetIndex(static_cast<int>(bases_.size()));
      base->Read(entry, {path, "element base " + std::to_string(at - 1)});
      const Vec2 size = base->GetSize();
      sizeSum += size.x + size.y * g_screen.widthOverHeight;
      bases_.push_back(std::move(base));
    }
    // Each shape adds two lengths to the sum, hence the division by twice their number; the check
    // for an empty list prevents a division by zero.
    if (!bases_.empty()) meanElementSize_ = sizeSum / (2.0f * static_cast<float>(bases_.size()));
    const script::LuaObject elements = script::GetField(table, "Elements");
    const int elementCount = elements.IsTable() ? elements.GetCount() : 0;
    for (int at = 1; at <= elementCount; ++at) {
      const script::LuaObject entry = elements.RawGetAt(at);
      // Elements are read only after all shapes, because ReadElement resolves its shape index
      // against bases_ at once.
      if (entry.IsTable()) ReadElement(entry, {path, "element " + std::to_string(at)});
    }
  }
  cache.Release(state);
  if (bases_.empty()) return false;
  path_ = path;
  // Without an editor no cells are built here; Clear has left the lattice marked dirty, so Update
  // builds it once an editor is open.
  if (editorOpen_) BuildCells();
  return true;
}

void HOMTanagramGrid::ReadElement(const script::LuaObject& entry, const num::DataPlace& place) {
  const int baseIndex = script::GetInt(entry, "ElementBase", -1);
  const script::LuaObject displacements = script::GetField(entry, "Displacements");
  // An element needs a valid shape and a "Displacements" table, though the table may be empty. The
  // default index of -1 makes an entry without "ElementBase" fail this check.
  if (baseIndex < 0 || baseIndex >= static_cast<int>(bases_.size()) || !displacements.IsTable()) return;
  auto element = std::make_unique<HOMTanagramElement>();
  element->base = bases_[static_cast<size_t>(baseIndex)].get();
  element->rotation = script::GetBoundedInt(entry, "Rotation", 0, 0, kMaxRotationCount, place);
  element->position = num::ClampPair(script::GetVec2(entry, "Pos", Vec2()), -HOMTanagramGrid::kMaxCoordinate,
                                     HOMTanagramGrid::kMaxCoordinate, Vec2(), place, "Pos");
  element->displacements = ReadDisplacements(displacements, place);
  elements_.push_back(std::move(element));
}

bool HOMTanagramGrid::Save(const std::string& path) {
  WriteLua file;
  if (!file.Open(path)) {
    LOG_ERROR("Unable to open file!");
    return false;
  }
  WriteFile(file);
  // Closing is checked as well as opening, so a failed write is reported and neither the cache nor
  // path_ changes.
  if (!file.Close()) {
    LOG_ERROR("Unable to open file!");
    return false;
  }
  // The state cache is told to reload the file so that a later Load sees what was just written.
  // The path is then kept in the short folder and file form, not as the one passed in.
  script::StateCache::Instance().Reload(path);
  path_ = TangramDataName(path);
  return true;
}

void HOMTanagramGrid::WriteFile(WriteLua& file) const {
  file.BeginTable("TangramGrid");
  file.WriteInt("RotationCount", rotationCount_);
  file.BeginTable("ElementBases");
  for (const std::unique_ptr<HOMTanagramElementBase>& base : bases_) {
    file.BeginTable("");
    base->Write(file);
    file.EndTable(true);
  }
  file.EndTable(true);
  file.BeginTable("Elements");
  for (const std::unique_ptr<HOMTanagramElement>& element : elements_) {
    file.BeginTable("");
    // The shape pointer is used without a check: ReadElement and AddElement both set it before the
    // element joins the list. Shapes are written in index order, so the number matches on reading.
    file.WriteInt("ElementBase", element->base->GetIndex());
    file.WriteInt("Rotation", element->rotation);
    file.WriteVec2("Pos", element->position);
    file.BeginTable("Displacements");
    for (const Vec2& displacement : element->displacements) {
      file.BeginTable("");
      file.WriteFloat("x", displacement.x);
      file.WriteFloat("y", displacement.y);
      file.EndTable(true);
    }
    file.EndTable(true);
    file.EndTable(true);
  }
  file.EndTable(true);
  file.EndTable(false);
}

void HOMTanagramGrid::DetachEditor() { editorOpen_ = false; }

void HOMTanagramGrid::OpenEditor(HOMMinigameEditor& parent) {
  // The parent closes a grid editor still open as it takes the new one; that one detaches first.
  if (minigames::MinigameEditors::OpenTangramGridEditor(*this, parent)) editorOpen_ = true;
  dirty_ = true;
}

void HOMTanagramGrid::Update() {
  // Edits only set the flag, so several changes between two updates cost a single rebuild.
  if (dirty_ && editorOpen_) BuildCells();
}

void HOMTanagramGrid::ClearCells() {
  // Entries hold raw pointers to the cells, so they are dropped first. Pointers handed out by
  // CollectSelectedCells are invalid after this.
  entries_.clear();
  cells_.clear();
}

void HOMTanagramGrid::AddCell(std::unique_ptr<HOMTanagramCell> cell, HOMTanagramElement* source) {
  auto entry = std::make_unique<HOMTanagramCellEntry>();
  // The raw pointer has to be taken before the move below empties the unique_ptr. It stays valid
  // as cells_ grows, because the cell itself lives on the heap.
  entry->cell = cell.get();
  entry->source = source;
  cells_.push_back(std::move(cell));
  entries_.push_back(std::move(entry));
}

void HOMTanagramGrid::BuildCells() {
  ClearCells();
  if (elements_.empty()) return;
  // Seeds stay even where two coincide.
  for (size_t at = 0; at < elements_.size(); ++at) {
    const std::unique_ptr<HOMTanagramElement>& element = elements_[at];
    // The dirty flag is cleared at the end even when elements are left out, so the message comes
    // once per rebuild and not at every update.
    if (!HasSize(*element->base)) {
      LOG_BADDATA(path_ << ": element " << at + 1 << ": its shape " << element->base->GetIndex()
                        << " has no picture to give its size; left out of the lattice");
      continue;
    }
    auto cell = std::make_unique<HOMTanagramCell>();
    cell->base = element->base;
    cell->rotation = element->rotation;
    cell->position = element->position;
    AddCell(std::move(cell), element.get());
  }
  // Entries appended on the way are visited too, up to the index limit.
  for (size_t at = 0; at < entries_.size() && at <= static_cast<size_t>(kMaxCellEntryIndex); ++at) {
    // The reference survives the appends in GrowFrom, since the vector moves only the owning
    // pointers and not the entries.
    const HOMTanagramCellEntry& entry = *entries_[at];
    if (!entry.cell || !entry.source) {
      LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
      continue;
    }
    GrowFrom(entry);
  }
  dirty_ = false;
}

void HOMTanagramGrid::GrowFrom(const HOMTanagramCellEntry& entry) {
  HOMTanagramElement* source = entry.source;
  const Vec2 from = entry.cell->position;
  // Displacements are added as they stand, without the element's rotation. From (0.3, 0.3), a
  // displacement of (0.1, 0) adds a cell at x 0.4, whose own visit adds one at 0.5, and so on to
  // the area's edge. A displacement of (-0.1, 0) from 0.4 lands on the first cell and is dropped
  // as a duplicate.
  for (const Vec2& displacement : source->displacements) {
    const Vec2 point = from + displacement;
    if (!InArea(point)) continue;
    auto candidate = std::make_unique<HOMTanagramCell>();
    candidate->base = source->base;
    candidate->rotation = source->rotation;
    candidate->position = point;
    if (CellOverlapsExisting(*candidate)) continue;
    AddCell(std::move(candidate), source);
  }
}

bool HOMTanagramGrid::CellOverlapsExisting(const HOMTanagramCell& cell) const {
  // Compares with every entry so far, including those from other elements, so two elements of the
  // same shape whose lattices meet share the cells there. The full scan for each candidate makes
  // this the costly part of a rebuild.
  return std::any_of(entries_.begin(), entries_.end(), [&](const std::unique_ptr<HOMTanagramCellEntry>& entry) {
    return entry->cell && HOMTanagramCell::Match(*entry->cell, cell, 0, kDuplicateTolerance);
  });
}

void HOMTanagramGrid::ToggleCellsAt(Vec2 point, CellToggle mode) {
  for (const std::unique_ptr<HOMTanagramCellEntry>& entry : entries_) {
    if (!entry->cell) continue;
    // Cells are tried in the order they were added, seeds first, so with kFirstHit the earliest of
    // several overlapping cells is flipped. The lattice itself is never turned, hence the angle of
    // 0.
    if (entry->cell->HitTest(point, 0.0f)) {
      entry->selected = !entry->selected;
      entry->cell->selected = !entry->cell->selected;
      if (mode == CellToggle::kFirstHit) return;
    } else if (mode == CellToggle::kExclusive) {
      // The cell's flag follows its entry's, so that a later flip keeps the two alike.
      entry->selected = false;
      entry->cell->selected = false;
    }
  }
}

void HOMTanagramGrid::CollectSelectedCells(std::vector<HOMTanagramCell*>& cells) const {
  for (const std::unique_ptr<HOMTanagramCellEntry>& entry : entries_) {
    // Appends without clearing the vector, and in lattice order. The cells stay owned by the grid,
    // so the pointers last only until the next rebuild or Clear.
    if (entry->selected && entry->cell) cells.push_back(entry->cell);
  }
}

void HOMTanagramGrid::DrawCells(Vec2 origin, float alpha) const {
  for (const std::unique_ptr<HOMTanagramCellEntry>& entry : entries_) {
    if (!entry->cell) continue;
    const int image = entry->selected ? HOMTanagramElementBase::kOnImage : HOMTanagramElementBase::kOffImage;
    entry->cell->Draw(image, origin, alpha, 0.0f);
  }
}

// ---------------------------------------------------------------------------------------------
// Editing

void HOMTanagramGrid::SetRotationCount(int count) {
  // A count out of range is ignored and does not mark the lattice dirty; refusing 0 keeps the
  // divisor in RotateElement valid.
  if (count < 1 || count > kMaxRotationCount) return;
  for (const std::unique_ptr<HOMTanagramElement>& element : elements_) {
    if (element->rotation >= count) element->rotation = count;
  }
  rotationCount_ = count;
  dirty_ = true;
}

int HOMTanagramGrid::RotateElement(HOMTanagramElement* element, int steps) {
  dirty_ = true;
  if (!element) return 0;
  const int64_t count = rotationCount_;
  // One full turn is added so that a step backwards stays positive; steps must not go below
  // -count. With 8 steps, 3 plus 1 gives 12: rotation 4, result 1. From 7, one step on gives 16:
  // rotation 0, result 2. From 0, one step back gives 7: rotation 7, result 0. So 1 means no wrap,
  // 2 a wrap forwards and 0 a wrap backwards or no element.
  const int64_t turned = static_cast<int64_t>(element->rotation) + steps + count;
  element->rotation = static_cast<int>(turned % count);
  return static_cast<int>(turned / count);
}

void HOMTanagramGrid::SetElementPos(HOMTanagramElement* element, Vec2 position) {
  dirty_ = true;
  if (element) element->position = position;
}

Vec2 HOMTanagramGrid::GetDisplacement(const HOMTanagramElement* element, int index) const {
  // An invalid index gives a default vector, which the caller cannot tell from a stored
  // displacement of the same value.
  if (!element || index < 0 || index >= static_cast<int>(element->displacements.size())) return Vec2();
  return element->displacements[static_cast<size_t>(index)];
}

int HOMTanagramGrid::SetDisplacement(HOMTanagramElement* element, Vec2 displacement, int index) {
  dirty_ = true;
  if (!element) return -1;
  std::vector<Vec2>& displacements = element->displacements;
  // A negative index appends and returns the new index; an index past the end changes nothing and
  // returns -1.
  if (index < 0) {
    displacements.push_back(displacement);
    return static_cast<int>(displacements.size()) - 1;
  }
  if (index >= static_cast<int>(displacements.size())) return -1;
  displacements[static_cast<size_t>(index)] = displacement;
  return index;
}

void HOMTanagramGrid::ClearDisplacements(HOMTanagramElement* element) {
  dirty_ = true;
  if (element) element->displacements.clear();
}

HOMTanagramElement* HOMTanagramGrid::AddElement(const ui::UISprite& sprite, int rotation) {
  const std::string file = sprite.GetFileName();
  HOMTanagramElementBase* base = nullptr;
  for (const std::unique_ptr<HOMTanagramElementBase>& candidate : bases_) {
    // Shapes are shared by image file, so adding the same picture twice makes a second element but
    // no second shape.
    if (candidate->GetImage(HOMTanagramElementBase::kShapeImage).GetFileName() == file) base = candidate.get();
  }
  if (!base) {
    auto added = std::make_unique<HOMTanagramElementBase>(this);
    added->LoadImage(HOMTanagramElementBase::kShapeImage, file);
    // A new shape takes the grid's current rotation count, and its index is the place it is about
    // to fill in bases_.
    added->SetRotationCount(rotationCount_);
    added->SetIndex(static_cast<int>(bases_.size()));
    base = added.get();
    bases_.push_back(std::move(added));
  }
  auto element = std::make_unique<HOMTanagramElement>();
  element->base = base;
  element->rotation = rotation;
  // The position is a centre, so one full sprite size in from the area's corner leaves half a
  // sprite of margin: a sprite of (0.1, 0.1) is centred at (0.3, 0.25). With no displacements yet,
  // the element yields just its seed cell.
  element->position = GetAreaMin() + sprite.GetSize();
  elements_.push_back(std::move(element));
  dirty_ = true;
  return elements_.back().get();
}

void HOMTanagramGrid::RemoveElement(HOMTanagramElement* element) {
  // The pointer is looked up among the held elements before it is followed, so null or an element
  // of another grid is ignored.
  const auto found = std::find_if(elements_.begin(), elements_.end(),
                                  [&](const std::unique_ptr<HOMTanagramElement>& held) { return held.get() == element; });
  if (found == elements_.end()) return;
  // The shape is remembered here because the erase destroys the element.
  HOMTanagramElementBase* base = element->base;
  elements_.erase(found);
  dirty_ = true;
  // The lattice points at the element (and perhaps its base) until it is built again.
  ClearCells();
  const bool used = std::any_of(elements_.begin(), elements_.end(),
                                [&](const std::unique_ptr<HOMTanagramElement>& held) { return held->base == base; });
  // A shape stays as long as another element uses it; the last one to go takes the shape and its
  // images along.
  if (used) return;
  const auto baseAt = std::find_if(bases_.begin(), bases_.end(),
                                   [&](const std::unique_ptr<HOMTanagramElementBase>& held) { return held.get() == base; });
  if (baseAt == bases_.end()) return;
  (*baseAt)->ReleaseImages();
  bases_.erase(baseAt);
  // Closes the gap so that index and place agree again: with shape 1 of 0, 1 and 2 removed, the
  // old 2 becomes 1. Elements follow by pointer, whereas the "Idx" in a set's file refers to the
  // numbering at the time of writing.
  for (size_t at = 0; at < bases_.size(); ++at) bases_[at]->SetIndex(static_cast<int>(at));
}

}  // namespace hom
