/*
 * Keeps a board of cells in which a grid position, a handle and a room item belong together.
 * CreateCellItem makes the three as one step and ties them with a key: the grid stores it at the
 * cell, the handle carries it, and a point on the board leads through the grid's key back to the
 * handle. RemoveCellAt and Clear take all three apart again, so cells should be added and removed
 * through these methods to keep them in agreement. The grid must be supplied through SetGrid
 * first; without it no cell can be made.
 */
#include "hom/familybases/hom_minigame_grid.h"

#include <algorithm>

#include "core/log.h"
#include "core/vec.h"
#include "graphics/graphics.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/familybases/hom_minigame_gridset.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_factory.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_tables.h"
#include "ui/ui_sprite.h"

namespace hom {

namespace {

// Sprite sizes below this count as degenerate.
constexpr float kGridMinSpriteExtent = 0.00001f;

// Pixels of the current screen per normalised unit; the reference screen before graphics exist.
Vec2 GridScreenPixels() {
  const Graphics* graphics = Graphics::Instance();
  if (!graphics || graphics->GetScreenWidth() <= 0 || graphics->GetScreenHeight() <= 0) {
    return Vec2(HOMRoom::kReferenceWidth, HOMRoom::kReferenceHeight);
  }
  return Vec2(graphics->GetScreenWidth(), graphics->GetScreenHeight());
}

// A cell far past the board's cap (the largest int as its column) is placed before the cap refuses
// it: its pixels out of the int's range must not overflow the conversion.
int TruncatedPixels(float units, float pixelsPerUnit) { return math::TruncateToInt(units * pixelsPerUnit); }

}  // namespace

HOMMinigameGrid::HOMMinigameGrid(HOMRoom* room) : HOMMinigameBase(room) {}

// The cell items belong to the room: only their handles and the grid go here.
HOMMinigameGrid::~HOMMinigameGrid() = default;

// Existing handles are not touched, so their keys would refer to the old board. A family replacing
// a filled board should call Clear first.
void HOMMinigameGrid::SetGrid(std::unique_ptr<HOMMinigameItemGrid> grid) { grid_ = std::move(grid); }

HOMMinigameGrid::CellHandle* HOMMinigameGrid::FindHandle(int32_t key) const {
  for (const std::unique_ptr<CellHandle>& handle : cellHandles_) {
    if (handle->key == key) return handle.get();
  }
  return nullptr;
}

// The handle lets go of the item before the room removes it, so it does not keep referring to an
// item that is leaving. The handle itself stays in the list; the caller erases it.
void HOMMinigameGrid::RemoveHandleItem(CellHandle& handle) const {
  HOMItem* item = handle.item.Get();
  handle.item = nullptr;
  HOMRoom* room = GetRoom();
  if (item && room) room->RemoveItem(item);
}

std::string HOMMinigameGrid::GetLayoutFile() const {
  const MinigameInfo* record = GetInfo();
  if (!record) return std::string();
  // CustomData lets several records share one board. In round 2, a record named "pond" with no
  // CustomData reads "layouts/pond_2.lua", and with CustomData "lake" it reads
  // "layouts/lake_2.lua".
  const std::string& board = record->CustomData.empty() ? record->Name : record->CustomData;
  return "layouts/" + board + "_" + std::to_string(GetRound()) + ".lua";
}

std::unique_ptr<HOMItem> HOMMinigameGrid::MakeItem(const std::string& name, const std::string& picture,
                                                   const Vec2& origin, const Vec2& size) const {
  HOMRoom* room = GetRoom();
  if (!room) return nullptr;
  ItemDescriptor descriptor;
  std::unique_ptr<HOMItem> item = HOMItemFactory::Instance().CreateItem(name, room, &descriptor);
  if (!item) return nullptr;
  // The board's items are made afresh by every game: their state is not the profile's to keep.
  item->SetSavesState(false);
  item->SetRestoresState(false);
  const Vec2 pixels = GridScreenPixels();
  // Origin and size are turned from normalised units into whole pixels, dropping the fraction: 0.3
  // of a 1024 pixel width is 307.2 and becomes 307.
  item->Init(name, picture, TruncatedPixels(origin.x, pixels.x), TruncatedPixels(origin.y, pixels.y),
             TruncatedPixels(size.x, pixels.x), TruncatedPixels(size.y, pixels.y), 0, picture);
  item->SetActive(true);
  return item;
}

// The checks come first and the room receives the item last, so each early return leaves the room,
// the grid and the handle list as they were.
HOMMinigameGrid::CellHandle* HOMMinigameGrid::CreateCellItem(int column, int row, int layer, int flags) {
  HOMRoom* room = GetRoom();
  if (!grid_ || !room) return nullptr;
  if (column < 0 || row < 0) {
    LOG_BADDATA("Warning: grid cell (" << column << ", " << row << ") refused: outside the board");
    return nullptr;
  }
  // An occupied cell is refused because placing over it would replace its key and leave the
  // earlier handle unreachable from a point.
  const HOMMinigameGridSet::GridCell* taken = grid_->CellAtIndex(grid_->GetCellIndex(column, row));
  if (taken && !taken->IsEmpty()) {
    LOG_BADDATA("Warning: grid cell (" << column << ", " << row << ") refused: it holds a cell already");
    return nullptr;
  }
  std::unique_ptr<CellHandle> handle = NewHandle();
  const MinigameInfo* record = GetInfo();
  const std::string name = record ? record->Name + "_item" : std::string("grid_item");
  Vec2 origin;
  grid_->GetCellOrigin(origin, column, row);
  std::unique_ptr<HOMItem> item = MakeItem(name, GetCellItemSpec(flags), origin, grid_->GetCellSize());
  // Whichever of the two was made is freed on return, as both are still owned here.
  if (!handle || !item) return nullptr;
  if (!item->IsVisibleFlagSet()) {
    item->SetVisible(true);
    item->UpdateVisibility(false);
  }
  item->SetLayer(layer);
  // The grid takes the cell before the room takes the item: a cell past the grid's cap is not
  // made at all, rather than left in the room where no lookup finds it.
  if (!grid_->PlaceItem(item.get(), column, row, nextHandleKey_)) return nullptr;
  // The plain pointer is taken before the move, which leaves item empty.
  HOMItem* made = item.get();
  room->AddItem(std::move(item));
  handle->item = made;
  // This has to be the key just given to PlaceItem. It advances after a successful placement, so a
  // refused cell uses none up: the first cell gets 1, the next 2. Starting at 1 keeps 0 free to
  // mean no cell.
  handle->key = nextHandleKey_++;
  CellHandle* kept = handle.get();
  cellHandles_.push_back(std::move(handle));
  // Called last so that a family's override finds the handle complete, with its item and key, and
  // already in the list.
  SetCellState(kept, flags, true);
  return kept;
}

bool HOMMinigameGrid::AddCellAt(const Vec2& point) {
  // A point that already leads to a handle adds nothing. A negative column or row from the
  // conversion below is refused in CreateCellItem.
  if (!grid_ || GetHandleAtPoint(point)) return false;
  int column = 0;
  int row = 0;
  grid_->PointToCell(point, column, row);
  return CreateCellItem(column, row, 0, 0) != nullptr;
}

bool HOMMinigameGrid::RemoveCellAt(const Vec2& point) {
  if (!grid_) return false;
  const int32_t key = grid_->GetDataAtPoint(point);
  if (key == 0) return false;
  const auto it = std::find_if(cellHandles_.begin(), cellHandles_.end(),
                               [key](const std::unique_ptr<CellHandle>& handle) { return handle->key == key; });
  // The grid holds a key that no handle has, so the two no longer agree. Nothing is removed in
  // that case.
  if (it == cellHandles_.end()) {
    LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
    return false;
  }
  // The item goes first because the handle is the way to reach it, and the erase destroys the
  // handle. The grid cell is cleared by point, so it does not need the handle any more.
  RemoveHandleItem(**it);
  cellHandles_.erase(it);
  grid_->ClearCellAt(point);
  return true;
}

bool HOMMinigameGrid::Clear() {
  // Items are removed while their handles still exist. nextHandleKey_ is not reset, so cells made
  // afterwards get fresh keys, not ones used before.
  for (const std::unique_ptr<CellHandle>& handle : cellHandles_) RemoveHandleItem(*handle);
  cellHandles_.clear();
  if (grid_) grid_->Clear();
  return true;
}

void HOMMinigameGrid::Setup(const MinigameInfo* record) {
  // The base runs even for a null record; the steps after it need one.
  HOMMinigameBase::Setup(record);
  if (!record) return;
  if (!record->ItemAnim.empty()) SetupItemAnim(record->ItemAnim);
  if (!record->ItemList.empty()) SetItemList(RoomTables::ItemLists().Find(record->ItemList));
}

void HOMMinigameGrid::ReadParameters() { noLastRoundAnim_ = GetParamFloat("NoLastRoundAnim", -1.0f) > 0.0f; }

void HOMMinigameGrid::StartGame() {
  PlayEndDelayFX(false);
  // Runs before the items are gathered, so cells a family makes here are shown by the item
  // animation too.
  OnGridStart();
  if (HOMMinigameItemAnim* anim = GetItemAnim()) {
    std::vector<HOMItem*> items;
    for (const std::unique_ptr<CellHandle>& handle : cellHandles_) {
      if (HOMItem* item = handle->item.Get()) items.push_back(item);
    }
    AddListItemsToItemAnim(items, anim, ListItemsTo::kShow, nullptr, nullptr, nullptr, nullptr);
  }
  HOMMinigameBase::StartGame();
}

void HOMMinigameGrid::RenderDebug(const Vec2& origin, float scale) {
  HOMMinigameBase::RenderDebug(origin, scale);
  if (grid_) grid_->RenderDebug();
}

HOMMinigameGrid::CellHandle* HOMMinigameGrid::GetHandleAtPoint(const Vec2& point) {
  if (!grid_) return nullptr;
  const int32_t key = grid_->GetDataAtPoint(point);
  // Key 0 means the grid has no cell there, so the handle list is not searched.
  return key == 0 ? nullptr : FindHandle(key);
}

void HOMMinigameGrid::SetGridOffset(const Vec2& offset) {
  // The offset is kept in the grid alone. Set before there is a grid it is lost, and a grid that
  // replaces this one does not inherit it; the spacing below behaves alike.
  if (grid_) grid_->SetOffset(offset);
}

void HOMMinigameGrid::SetGridSpacing(const Vec2& spacing) {
  if (grid_) grid_->SetSpacing(spacing);
}

Vec2 HOMMinigameGrid::GetGridSpacing() const { return grid_ ? grid_->GetSpacing() : Vec2(0.0f, 0.0f); }

bool HOMMinigameGrid::StepCellValue(const Vec2& point, int step) {
  HOMMinigameGridSet::GridCell* cell = grid_ ? grid_->CellAtPoint(point) : nullptr;
  if (!cell) return false;
  // The step is added without limits, so a family that needs a range has to enforce it itself.
  cell->value += step;
  return true;
}

bool HOMMinigameGrid::AdjustLayerAtPoint(const Vec2& point, int delta) {
  CellHandle* handle = GetHandleAtPoint(point);
  if (!handle) return false;
  // A handle whose item is gone still answers true, because the result tells whether a cell was
  // found, not whether a layer changed.
  if (HOMItem* item = handle->item.Get()) item->SetLayer(item->GetLayer() + delta);
  return true;
}

bool HOMMinigameGrid::LoadCellSprite(const std::string& name) {
  if (!grid_ || name.empty()) return false;
  // The sprite is loaded just to be measured and is discarded on return. On each failure the grid
  // keeps its previous cell size.
  ui::UISprite sprite;
  sprite.Load(name, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
  if (!sprite.HasImage()) {
    LOG_ERROR("Cannot load sprite " << name);
    return false;
  }
  Vec2 size;
  sprite.GetNativeSize(&size, 1.0f);
  // Either side being too small is enough to refuse, since a cell with no width or height could
  // not hold an item.
  if (size.x < kGridMinSpriteExtent || size.y < kGridMinSpriteExtent) {
    LOG_BADDATA("Invalid sprite " << name);
    return false;
  }
  grid_->SetCellSize(size);
  return true;
}

}  // namespace hom
