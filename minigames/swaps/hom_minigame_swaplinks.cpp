/*
 * Runs a tile puzzle in which each tile has openings on some of its four sides and the player
 * exchanges and turns tiles until the two single-opening ends are joined; with "LinkAll", every
 * opening must be answered too. The grid holds the cells and judges the links, while the game
 * holds the pieces and their items. A move goes through the base class first, then into the grid,
 * and then the touched cells and their neighbours are judged again. StartGame reads the solved
 * board from a Lua layout, notes the tiles that join the ends for the hints, and only then lets
 * the base shuffle. The editor changes the same board through the functions at the end, and Save
 * writes a layout that Load reads back.
 */
#include "minigames/swaps/hom_minigame_swaplinks.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <optional>
#include <utility>

#include "core/log.h"
#include "core/notify_event.h"
#include "core/random.h"
#include "graphics/dd_man.h"
#include "graphics/graphics.h"
#include "graphics/screen.h"
#include "hom/data/minigame_data.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_factory.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/rooms/hom_room.h"
#include "minigames/minigame_editors.h"
#include "script/bounded_read.h"
#include "script/scripthelper.h"
#include "script/write_lua.h"
#include "ui/ui_sprite.h"

namespace hom {

namespace {

// The index is the kind, and the names serve both as sprite keys in the Grid table and as "Node"
// values of the tiles. Renaming one turns tiles in existing layouts into blocks, as KindOfName
// falls back to that; the order must match the openings table below.
constexpr const char* kSwapLinkKindNames[HOMMinigameSwapLinks::kKindCount] = {
    "line", "turn", "tcross", "cross", "block", "start", "stop", "custom1", "custom2"};
// Side bits before turning: up 1, right 2, down 4, left 8.
constexpr int kSwapLinkKindOpenings[HOMMinigameSwapLinks::kKindCount] = {1 | 4, 1 | 2, 2 | 4 | 8, 15, 0, 1, 1, 0, 0};
constexpr int kSwapLinkTurns = 4;
constexpr float kSwapLinkQuarter = 90.0f;
// A rotation this close below a whole quarter turn counts as that turn.
constexpr float kSwapLinkTurnSlack = 0.00001f;
// A block sprite smaller than this on either axis is refused, because its size becomes the cell
// size of the whole board.
constexpr float kSwapLinkMinSpriteExtent = 0.00001f;
constexpr float kSwapLinkDebugRadiusPixels = 5.0f;
constexpr uint32_t kSwapLinkLockedCross = 0x80ff0000u;
constexpr uint32_t kSwapLinkAnswered = 0xff00c040u;
constexpr uint32_t kSwapLinkUnanswered = 0xffc04000u;
constexpr uint32_t kSwapLinkConnected = 0xff0000ffu;

// True for exactly one set bit: 4 & 3 is 0, so 4 is an end, while 5 & 4 is 4, so 5 is not. Zero is
// ruled out first because it would pass the bit test.
bool IsSwapLinkEnd(int mask) { return mask != 0 && (mask & (mask - 1)) == 0; }

// Guards every index into the per-kind tables and sprites_.
bool IsSwapLinkKind(int kind) { return kind >= 0 && kind < HOMMinigameSwapLinks::kKindCount; }

// Pixels of the current screen; the reference screen before graphics exist.
Vec2 SwapLinkScreenPixels() {
  const Graphics* graphics = Graphics::Instance();
  if (!graphics || graphics->GetScreenWidth() <= 0 || graphics->GetScreenHeight() <= 0) {
    return Vec2(HOMRoom::kReferenceWidth, HOMRoom::kReferenceHeight);
  }
  return Vec2(graphics->GetScreenWidth(), graphics->GetScreenHeight());
}

// Turns a fraction of the screen into whole pixels, cutting toward zero: 0.25 of 1366 pixels is
// 341.5 and gives 341.
int SwapLinkPixels(float units, float pixelsPerUnit) { return static_cast<int>(std::trunc(units * pixelsPerUnit)); }

}  // namespace

void RegisterSwapLinksGame(HOMMinigameFactory& factory) {
  factory.Register("linkswap", &HOMMinigameFactory::Make<HOMMinigameSwapLinks>, false);
}

// ---- the board ----

void HOMSwapLinkGrid::Clear() {
  HOMMinigameItemGrid::Clear();
  // A board loaded afresh has not been solved, whatever the last one was.
  solved_ = false;
}

// Maps any angle to 0 to 3 quarter turns. An angle between two quarters counts as the lower one,
// so a tile shown at 100 degrees during an animation is judged as turned once.
int HOMSwapLinkGrid::QuarterTurns(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  // fmod keeps the sign of its argument, so -90 stays -90 and becomes 270 here, which is three
  // turns.
  if (wrapped < 0.0f) wrapped += 360.0f;
  // Catches NaN and infinite input, and a tiny negative angle whose sum with 360 rounds to 360
  // itself; all of these count as unturned.
  if (!(wrapped >= 0.0f && wrapped < 360.0f)) wrapped = 0.0f;
  const float turns = wrapped / kSwapLinkQuarter;
  int whole = static_cast<int>(std::trunc(turns));
  if (turns - static_cast<float>(whole) > 1.0f - kSwapLinkTurnSlack) ++whole;
  // The step up above can reach 4: 359.9999 degrees gives about 3.999999, is raised from 3 to 4,
  // and wraps to 0.
  return whole % kSwapLinkTurns;
}

// The openings as they lie on the screen, taken from the item's shown rotation and not from the
// piece's rotationStep. A piece must therefore show its new angle before its cell is judged. A
// cell without an item counts as unturned.
int HOMSwapLinkGrid::GetWorldOpenings(const GridCell& cell) const {
  HOMItem* item = cell.item.Get();
  const int turns = item ? QuarterTurns(item->GetRotation()) : 0;
  int world = 0;
  for (int side = 0; side < kSides; ++side) {
    // Each side reads the stored opening that lies turns places further on. With one turn, side 0
    // shows what is stored for side 1, and side 3 wraps round to side 0.
    if (cell.data & kSideBits[(side + turns) % kSides]) world |= kSideBits[side];
  }
  return world;
}

// A link needs an opening on both faces of the shared edge, so it holds equally when asked from
// the neighbour's side. The neighbour must be the cell that lies on the given side.
bool HOMSwapLinkGrid::IsLinked(const GridCell& cell, const GridCell& neighbour, int side) const {
  return (GetWorldOpenings(cell) & kSideBits[side]) &&
         (GetWorldOpenings(neighbour) & kSideBits[GetOppositeDirection(side)]);
}

// Judges one cell: correct means that every opening it has is answered. A tile without openings,
// such as a block, is therefore correct wherever it stands, and an opening with no neighbour on
// its side makes the tile incorrect. The neighbours' own flags are left as they were;
// RefreshAround covers them.
void HOMSwapLinkGrid::RefreshItem(HOMItem* item) {
  GridCell* cell = FindCell(item);
  if (!cell) return;
  const int openings = GetWorldOpenings(*cell);
  bool connected = true;
  for (int side = 0; side < kSides && connected; ++side) {
    if (!(openings & kSideBits[side])) continue;
    const GridCell* neighbour = GetNeighbour(cell->column, cell->row, side);
    connected = neighbour && IsLinked(*cell, *neighbour, side);
  }
  cell->correct = connected;
  // The path search covers the board and would run for every tile touched, so bulk changes suspend
  // it. While suspended, solved_ keeps its last value, which is false after Clear.
  if (!suspended_) solved_ = IsPathConnected();
}

// Needed after a tile moves or turns, since that also changes whether the openings facing it are
// answered. The column and row are copied first and the neighbours are found by position.
void HOMSwapLinkGrid::RefreshAround(HOMItem* item) {
  const GridCell* cell = FindCell(item);
  if (!cell) return;
  const int column = cell->column;
  const int row = cell->row;
  RefreshItem(item);
  for (int side = 0; side < kSides; ++side) {
    if (GridCell* neighbour = GetNeighbour(column, row, side)) RefreshItem(neighbour->item.Get());
  }
}

// Reads what the refreshes have stored and searches nothing itself, so a change without a refresh
// goes unseen. With LinkAll, one occupied cell with an unanswered opening is enough to refuse,
// even when the ends are joined.
bool HOMSwapLinkGrid::IsSolved() {
  if (linkAll_) {
    for (int index = 0; const GridCell* cell = CellAtIndex(index); ++index) {
      if (cell->item && !cell->correct) return false;
    }
  }
  return solved_;
}

// Also places the four opening marks that RenderDebug draws, measured from the cell's origin. A
// cell of 80 by 60 has them at (40, 0), (80, 30), (40, 60) and (0, 30).
void HOMSwapLinkGrid::SetCellSize(const Vec2& size) {
  HOMMinigameItemGrid::SetCellSize(size);
  const Vec2& cell = GetCellSize();
  openingPoints_[kUp] = Vec2(cell.x * 0.5f, 0.0f);
  openingPoints_[kRight] = Vec2(cell.x, cell.y * 0.5f);
  openingPoints_[kDown] = Vec2(cell.x * 0.5f, cell.y);
  openingPoints_[kLeft] = Vec2(0.0f, cell.y * 0.5f);
}

// Searches breadth first from one end to the other and leaves the cells it expanded in closed,
// with the stop last. The caller passes an empty list; after a failed search it holds the cells
// reached so far.
bool HOMSwapLinkGrid::SearchPath(std::vector<const GridCell*>* closed) {
  // Only start and stop tiles have a single opening.
  const GridCell* start = nullptr;
  const GridCell* stop = nullptr;
  // The first two ends in cell order are used and later ones are ignored. Which of the two is the
  // start tile does not matter, since links hold in both directions.
  for (int index = 0; const GridCell* cell = CellAtIndex(index); ++index) {
    if (!IsSwapLinkEnd(cell->data)) continue;
    if (!start) {
      start = cell;
    } else {
      stop = cell;
      break;
    }
  }
  if (!start || !stop) return false;
  auto isClosed = [closed](const GridCell* cell) { return std::find(closed->begin(), closed->end(), cell) != closed->end(); };
  std::deque<const GridCell*> open{start};
  while (!open.empty()) {
    const GridCell* current = open.front();
    open.pop_front();
    for (int side = 0; side < kSides; ++side) {
      const GridCell* neighbour = GetNeighbour(current->column, current->row, side);
      if (!neighbour || isClosed(neighbour) || !IsLinked(*current, *neighbour, side)) continue;
      // A cell is closed only once it has a linked neighbour that is still unclosed, so a dead end
      // stays out of the list. A cell that adds to the queue is closed in the same step and closed
      // cells are never queued again, so the search ends even on a loop of tiles.
      if (!isClosed(current)) closed->push_back(current);
      if (neighbour == stop) {
        closed->push_back(stop);
        return true;
      }
      if (std::find(open.begin(), open.end(), neighbour) == open.end()) open.push_back(neighbour);
    }
  }
  return false;
}

// With fewer than two ends there is no path to ask for, so the answer is true; with LinkAll such a
// board is then decided by the cells' correct flags alone.
bool HOMSwapLinkGrid::IsPathConnected() {
  int ends = 0;
  for (int index = 0; const GridCell* cell = CellAtIndex(index); ++index) ends += IsSwapLinkEnd(cell->data) ? 1 : 0;
  if (ends < 2) return true;
  std::vector<const GridCell*> closed;
  return SearchPath(&closed);
}

// The items along the joined ends, or an empty list when they are not joined. Tiles of a side
// branch that the search expanded before it reached the stop are included, so this is not strictly
// the shortest path.
std::vector<HOMItem*> HOMSwapLinkGrid::CollectPath() {
  std::vector<const GridCell*> closed;
  std::vector<HOMItem*> items;
  if (!SearchPath(&closed)) return items;
  for (const GridCell* cell : closed) {
    if (HOMItem* item = cell->item.Get()) items.push_back(item);
  }
  return items;
}

// Draws a dot at each opening, coloured by whether it is answered, and one in the middle for the
// cell's stored flag. The opening dots are worked out afresh while the middle one is not, so a
// mismatch between them shows a missed refresh.
void HOMSwapLinkGrid::RenderDebug() {
  dd::DDMan& dd = dd::DDMan::Instance();
  const float radius = ScreenPixels(kSwapLinkDebugRadiusPixels, kSwapLinkDebugRadiusPixels).y;
  const Vec2 round(1.0f, 1.0f);
  for (int index = 0; const GridCell* cell = CellAtIndex(index); ++index) {
    if (!cell->item) continue;
    Vec2 origin;
    GetCellOrigin(origin, cell->column, cell->row);
    const int openings = GetWorldOpenings(*cell);
    for (int side = 0; side < kSides; ++side) {
      if (!(openings & kSideBits[side])) continue;
      const GridCell* neighbour = GetNeighbour(cell->column, cell->row, side);
      const bool answered = neighbour && IsLinked(*cell, *neighbour, side);
      dd.AddCircle2D(origin + openingPoints_[side], radius, answered ? kSwapLinkAnswered : kSwapLinkUnanswered, false,
                     round);
    }
    dd.AddCircle2D(origin + GetCellSize() * 0.5f, radius, cell->correct ? kSwapLinkConnected : kSwapLinkUnanswered,
                   false, round);
  }
}

// ---- the game: kinds and pieces ----

int HOMMinigameSwapLinks::KindOpenings(int kind) { return IsSwapLinkKind(kind) ? kSwapLinkKindOpenings[kind] : 0; }

const char* HOMMinigameSwapLinks::KindName(int kind) {
  return IsSwapLinkKind(kind) ? kSwapLinkKindNames[kind] : kSwapLinkKindNames[kBlock];
}

// Case is ignored, and an unknown or empty name gives a block, so a layout with a misspelt node
// still loads.
int HOMMinigameSwapLinks::KindOfName(const std::string& name) {
  for (int kind = 0; kind < kKindCount; ++kind) {
    if (strcasecmp(name.c_str(), kSwapLinkKindNames[kind]) == 0) return kind;
  }
  return kBlock;
}

// The grid exists from construction on, because ReadParameters, Clear and the loading code use it
// without a check.
HOMMinigameSwapLinks::HOMMinigameSwapLinks(HOMRoom* room) : HOMMinigamePictureSwap(room) { CreateGrid(); }

HOMMinigameSwapLinks::~HOMMinigameSwapLinks() = default;

void HOMMinigameSwapLinks::CreateGrid() {
  grid_ = std::make_unique<HOMSwapLinkGrid>();
  grid_->SetLinkAll(linkAll_);
}

// The casts from HOMSwapPiece to HOMSwapLinkPiece throughout this game rely on every piece being
// made here.
std::unique_ptr<HOMSwapPiece> HOMMinigameSwapLinks::CreatePiece() { return std::make_unique<HOMSwapLinkPiece>(); }

HOMSwapLinkPiece* HOMMinigameSwapLinks::GetTile(HOMItem* item) const {
  return static_cast<HOMSwapLinkPiece*>(FindPiece(item));
}

HOMSwapLinkPiece* HOMMinigameSwapLinks::TileAtPoint(const Vec2& point) const {
  HOMMinigameGridSet::GridCell* cell = grid_->CellAtPoint(point);
  return cell ? GetTile(cell->item.Get()) : nullptr;
}

// Rounds count from 0 but files from 1, padded to three digits: round index 0 of a record named
// pipes gives layouts/pipes_001.lua. Empty without a record or a holder.
std::string HOMMinigameSwapLinks::GetLayoutFileName() const {
  const MinigameInfo* record = GetInfo();
  const HOMMinigameHolder* holder = GetHolder();
  if (!record || !holder) return std::string();
  char round[32];
  std::snprintf(round, sizeof(round), "_%.3d.lua", holder->GetRoundIndex() + 1);
  return "layouts/" + record->Name + round;
}

// Makes a room item named after the kind's sprite and a piece for it; position and size are
// fractions of the screen. Returns null if either cannot be made. The new tile has no cell, kind
// or home yet: the caller places it in the grid first and then calls SetPieceKind.
HOMSwapLinkPiece* HOMMinigameSwapLinks::CreatePieceItem(const Vec2& position, const Vec2& size, int layer, int kind) {
  HOMRoom* room = GetRoom();
  const std::string name = IsSwapLinkKind(kind) ? sprites_[kind] : std::string();
  ItemDescriptor descriptor;
  std::unique_ptr<HOMItem> item = room ? HOMItemFactory::Instance().CreateItem(name, room, &descriptor) : nullptr;
  HOMSwapLinkPiece* tile = nullptr;
  if (item) {
    // The tiles are made afresh by every start: their state is not the profile's to keep.
    item->SetSavesState(false);
    item->SetRestoresState(false);
    const Vec2 pixels = SwapLinkScreenPixels();
    item->Init(name, name, SwapLinkPixels(position.x, pixels.x), SwapLinkPixels(position.y, pixels.y),
               SwapLinkPixels(size.x, pixels.x), SwapLinkPixels(size.y, pixels.y), layer, "");
    item->SetActive(true);
    item->SetVisible(true);
    HOMItem* made = item.get();
    room->AddItem(std::move(item));
    made->SetLayer(layer);
    // AddPiece finds the item by name and takes the last one in the room. Many tiles share a
    // sprite name, so the item must be in the room already and nothing may be added between the
    // two calls.
    tile = static_cast<HOMSwapLinkPiece*>(AddPiece(name, nullptr));
    // Without a piece nothing would track the item, so it is taken out of the room again.
    if (!tile) room->RemoveItem(made);
  }
  if (!tile) {
    LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
    return nullptr;
  }
  if (kind == kStart || kind == kStop) tile->item.Get()->SetActive(false);
  return tile;
}

// Sets the picture, the kind and the cell's openings together so that they agree. The openings
// reach the grid only if the item already stands in a cell, and no link is judged here, so the
// caller refreshes afterwards. The piece's lock must be set beforehand, because the picture
// depends on it.
void HOMMinigameSwapLinks::SetPieceKind(HOMSwapLinkPiece* piece, int kind) {
  if (!piece) return;
  if (!IsSwapLinkKind(kind)) kind = kBlock;
  HOMItem* item = piece->item.Get();
  ApplyKindSprite(item, kind, piece->locked);
  piece->kind = kind;
  if (HOMMinigameGridSet::GridCell* cell = grid_->FindCell(item)) cell->data = KindOpenings(kind);
}

// A kind without a sprite leaves the item's present picture alone. With "UseLockSprite", a locked
// tile shows the sprite of the same name with _lock added.
void HOMMinigameSwapLinks::ApplyKindSprite(HOMItem* item, int kind, bool locked) {
  if (!item || !IsSwapLinkKind(kind) || sprites_[kind].empty()) return;
  item->SetImage(locked && useLockSprite_ ? sprites_[kind] + "_lock" : sprites_[kind]);
}

// ---- the layout file ----

bool HOMMinigameSwapLinks::BlockSpriteSize(const std::string& name, Vec2* size) {
  ui::UISprite sprite;
  sprite.Load(name, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
  if (!sprite.HasImage()) {
    LOG_ERROR("Cannot load sprite " << name);
    return false;
  }
  sprite.GetNativeSize(size, 1.0f);
  if (size->x < kSwapLinkMinSpriteExtent || size->y < kSwapLinkMinSpriteExtent) {
    LOG_BADDATA("Invalid sprite " << name);
    return false;
  }
  return true;
}

// Runs the file in a Lua state of its own and reads its global table Grid. The board is not
// emptied first, so callers call Clear before this.
bool HOMMinigameSwapLinks::Load(const std::string& path) {
  script::LuaState* state = script::CreateState(false);
  const luaplus::LuaObject table =
      state && script::DoFile(state, path) ? script::GetGlobal(state, "Grid") : luaplus::LuaObject();
  bool loaded = false;
  if (!table.IsTable()) {
    LOG_ERROR("\t Error loading swaplink data " << path);
  } else {
    loaded = ReadGridTable(table, path);
  }
  if (state) script::DestroyState(state);
  return loaded;
}

// The order matters: the grid's dimensions come first, then the sprites, then the block sprite's
// size as the cell size, and last the tiles, which are made at that size. False means the grid or
// the block sprite was refused and no tile was read; a single bad tile does not fail the load.
bool HOMMinigameSwapLinks::ReadGridTable(const luaplus::LuaObject& table, const std::string& path) {
  if (!grid_->Load(table)) {
    LOG_BADDATA("Warning: swaplink board of " << script::GetInt(table, "Width", 0) << " x "
                                               << script::GetInt(table, "Height", 0) << " cells refused");
    return false;
  }
  for (int kind = 0; kind < kKindCount; ++kind) sprites_[kind] = script::GetString(table, kSwapLinkKindNames[kind], "");
  Vec2 size;
  if (!BlockSpriteSize(sprites_[kBlock], &size)) return false;
  grid_->SetSuspended(true);
  grid_->SetCellSize(size);
  const luaplus::LuaObject items = script::GetField(table, "Items");
  const int count = items.IsTable() ? items.GetCount() : 0;
  // Lua lists count from 1. Entries that are not tables are skipped.
  for (int index = 1; index <= count; ++index) {
    const luaplus::LuaObject entry = items.RawGetAt(index);
    if (entry.IsTable()) ReadTile(entry, {path, "item " + std::to_string(index)});
  }
  // While the tiles were read, each was judged against a board still missing the later ones, so
  // all are judged again once everything stands. The grid is still suspended, so loading does not
  // mark the board solved.
  for (const auto& piece : GetPieces()) grid_->RefreshAround(piece->item.Get());
  grid_->SetSuspended(false);
  return true;
}

// Makes one tile from its entry and records the place and turn in the file as its home, so a
// layout describes the solved board. "Rot" may be any whole number: -1 becomes step 3 and 5
// becomes step 1.
void HOMMinigameSwapLinks::ReadTile(const luaplus::LuaObject& entry, const num::DataPlace& place) {
  const int layer = script::GetBoundedInt(entry, "Layer", 0, -num::kMaxDataId, num::kMaxDataId, place);
  const int column = script::GetInt(entry, "X", 0);
  const int row = script::GetInt(entry, "Y", 0);
  // Any whole number names one of the four turns.
  const int step = ((script::GetInt(entry, "Rot", 0) % kSwapLinkTurns) + kSwapLinkTurns) % kSwapLinkTurns;
  const bool locked = script::GetBool(entry, "Locked", false);
  const int kind = KindOfName(script::GetString(entry, "Node", ""));
  HOMSwapLinkPiece* tile = CreatePieceItem(Vec2(0.0f, 0.0f), grid_->GetCellSize(), layer, kind);
  if (!tile) return;
  HOMItem* item = tile->item.Get();
  // A tile without a cell could never link, and the board could never be won.
  if (!grid_->PlaceItem(item, column, row, 0)) {
    LOG_BADDATA("Warning: swaplink tile at (" << column << ", " << row << ") refused: the cell is taken or outside");
    // Undoes CreatePieceItem: the piece leaves the list before its item leaves the room, and tile
    // must not be used after the erase.
    auto& pieces = GetPieces();
    pieces.erase(std::find_if(pieces.begin(), pieces.end(), [tile](const auto& held) { return held.get() == tile; }));
    if (HOMRoom* room = GetRoom()) room->RemoveItem(item);
    return;
  }
  // Set before SetPieceKind, which picks the locked or the plain picture from it.
  tile->locked = locked;
  SetPieceKind(tile, kind);
  tile->rotationStep = step;
  UpdatePieceRotation(tile);
  tile->homeColumn = column;
  tile->homeRow = row;
  tile->homeRotation = step;
  item->SetActive(!locked);
}

// Writes each tile where it stands and as it is turned now, not its recorded home. Since loading
// takes the file as the solution, a board saved after a shuffle would make the shuffled state the
// goal.
bool HOMMinigameSwapLinks::Save(const std::string& path) {
  if (!grid_) return false;
  WriteLua writer;
  if (!writer.Open(path)) {
    LOG_ERROR("Unable to open file " << path);
    return false;
  }
  writer.BeginTable("Grid");
  grid_->Save(writer);
  for (int kind = 0; kind < kKindCount; ++kind) writer.WriteString(kSwapLinkKindNames[kind], sprites_[kind]);
  writer.BeginTable("Items");
  for (const auto& piece : GetPieces()) {
    const auto* tile = static_cast<const HOMSwapLinkPiece*>(piece.get());
    HOMItem* item = tile->item.Get();
    if (!item) continue;
    int column = 0;
    int row = 0;
    grid_->CellAtItem(item, column, row);
    writer.BeginTable("");
    writer.WriteString("Node", KindName(tile->kind));
    writer.WriteInt("X", column);
    writer.WriteInt("Y", row);
    writer.WriteInt("Rot", tile->rotationStep);
    writer.WriteInt("Layer", item->GetLayer());
    // Left out for an unlocked tile, as ReadTile takes a missing "Locked" as false.
    if (tile->locked) writer.WriteInt("Locked", 1);
    writer.EndTable(true);
  }
  writer.EndTable(true);
  writer.EndTable(false);
  return writer.Close();
}

// Empties the board, the piece list and the room's tile items. The base's selection, hover and
// pointer holds are raw pointers to pieces, so they are dropped before any piece is deleted. The
// hint list stays; StartGame clears it separately.
bool HOMMinigameSwapLinks::Clear() {
  ForgetPieceRefs();
  grid_->Clear();
  HOMRoom* room = GetRoom();
  for (const auto& piece : GetPieces()) {
    HOMItem* item = piece->item.Get();
    piece->item = nullptr;
    if (item && room) room->RemoveItem(item);
  }
  GetPieces().clear();
  return true;
}

// ---- the life cycle ----

void HOMMinigameSwapLinks::Setup(const MinigameInfo* record) {
  // Lets go of the events of an earlier Setup before the base runs again, so that this game is
  // never left registered on an animation it no longer uses.
  StopListening();
  HOMMinigamePictureSwap::Setup(record);
  ListenToItemEvents();
}

void HOMMinigameSwapLinks::ReadParameters() {
  HOMMinigamePictureSwap::ReadParameters();
  // An option counts as on only when its value is above 0; the default of -1 leaves it off when
  // the record lacks it.
  noSwap_ = GetParamFloat("NoSwap", -1.0f) > 0.0f;
  noRotate_ = GetParamFloat("NoRotate", -1.0f) > 0.0f;
  linkAll_ = GetParamFloat("LinkAll", -1.0f) > 0.0f;
  useLockSprite_ = GetParamFloat("UseLockSprite", -1.0f) > 0.0f;
  // Comes after the base has read its options, so four turns stand whatever "EnableRotate" says.
  ForceSteps(kSwapLinkTurns);
  // The grid was made before the options were read, so it has to be told now.
  grid_->SetLinkAll(linkAll_);
  if (noSwap_ && noRotate_) LOG_BADDATA("NoSwap and NoRotate should not be enabled together!! Bad designer no cookie!!");
}

// Keeps the events it registered with, so that StopListening detaches from exactly those. It does
// nothing without an item animation, and an event the animation does not offer is skipped.
void HOMMinigameSwapLinks::ListenToItemEvents() {
  HOMMinigameItemAnim* anim = GetItemAnim();
  if (!anim) return;
  for (int kind = 0; kind < 2; ++kind) {
    itemEvents_[kind] = anim->GetItemEvent(kind);
    if (itemEvents_[kind]) itemEvents_[kind]->SetListener(this, &HOMMinigameSwapLinks::OnItemEvent, nullptr);
  }
}

void HOMMinigameSwapLinks::StopListening() {
  for (num::NotifyEvent<HOMItem>*& event : itemEvents_) {
    if (event) event->RemoveListener(this);
    event = nullptr;
  }
}

// The listener passed back is the game itself. The cell is judged again with the rotation the item
// shows at the time of the event, because a judgement made earlier may have used another angle.
void HOMMinigameSwapLinks::OnItemEvent(HOMItem* item, void* listener, void* /*userData*/) {
  auto* game = static_cast<HOMMinigameSwapLinks*>(listener);
  if (game && item) game->grid_->RefreshItem(item);
}

void HOMMinigameSwapLinks::StartGame() {
  // Every start loads the round's board afresh: the tiles and the hint path of an earlier start
  // go first, or a restart and every further round would pile a board on the last.
  Clear();
  hintList_.clear();
  Load(GetLayoutFileName());
  // The shuffle exchanges and turns many tiles; suspended, it neither searches for a path at each
  // step nor marks the board solved by a chance arrangement.
  grid_->SetSuspended(true);
  // Collected before the base shuffles, since the ends are joined only while the tiles stand as
  // the layout has them.
  for (HOMItem* item : grid_->CollectPath()) hintList_.emplace_back(item);
  HOMMinigamePictureSwap::StartGame();
  grid_->SetSuspended(false);
}

void HOMMinigameSwapLinks::EndGame() {
  HOMMinigamePictureSwap::EndGame();
  StopListening();
}

// Marks each locked tile with a diagonal cross, under the grid's own dots.
void HOMMinigameSwapLinks::RenderDebug(const Vec2& origin, float scale) {
  HOMMinigameBase::RenderDebug(origin, scale);
  dd::DDMan& dd = dd::DDMan::Instance();
  for (const auto& piece : GetPieces()) {
    const auto* tile = static_cast<const HOMSwapLinkPiece*>(piece.get());
    HOMItem* item = tile->item.Get();
    if (!item || !tile->locked) continue;
    const Vec2 a = item->GetPosition(Placement::kAbsolute);
    const Vec2 b = a + item->GetSize();
    dd.AddLine2D(a, b, kSwapLinkLockedCross, false);
    dd.AddLine2D(Vec2(b.x, a.y), Vec2(a.x, b.y), kSwapLinkLockedCross, false);
  }
  grid_->RenderDebug();
}

// ---- play ----

int HOMMinigameSwapLinks::OnItemClicked(HOMItem* item) {
  // With "NoSwap" there is nothing to select, so a click turns the tile at once; otherwise the
  // base's select and exchange rules apply.
  if (!noSwap_) return HOMMinigamePictureSwap::OnItemClicked(item);
  // A click already answered by the screening goes no further.
  if (std::optional<int> screened = ScreenItemClick(item)) return *screened;
  if (GetSteps() <= 1) return 0;
  HOMSwapLinkPiece* tile = GetTile(item);
  if (!tile) return 0;
  if (!CanMovePiece(tile)) return 3;
  RotatePiece(tile);
  return 1;
}

// The start and stop tiles keep their cells. A lock is not looked at here but in CanMovePiece.
bool HOMMinigameSwapLinks::CanSwapPieces(HOMSwapPiece* a, HOMSwapPiece* b) {
  if (noSwap_ || !a || !b) return false;
  for (const HOMSwapPiece* piece : {a, b}) {
    const int kind = static_cast<const HOMSwapLinkPiece*>(piece)->kind;
    if (kind == kStart || kind == kStop) return false;
  }
  return true;
}

bool HOMMinigameSwapLinks::CanMovePiece(HOMSwapPiece* piece) {
  if (piece && static_cast<HOMSwapLinkPiece*>(piece)->locked) return false;
  return HOMMinigamePictureSwap::CanMovePiece(piece);
}

// The base shows the new angle first, because the grid reads the turn from the item. Only this
// tile's cell is judged; a caller that changed the turn refreshes the neighbours itself.
void HOMMinigameSwapLinks::UpdatePieceRotation(HOMSwapPiece* piece) {
  HOMMinigamePictureSwap::UpdatePieceRotation(piece);
  if (HOMItem* item = piece ? piece->item.Get() : nullptr) grid_->RefreshItem(item);
}

// The base exchanges the pieces and their items, and the grid must then exchange its cells' items
// too, or links would be judged for the old places. Both surroundings are refreshed, as each tile
// leaves one set of neighbours and joins another.
void HOMMinigameSwapLinks::SwapPair(HOMSwapPiece* a, HOMSwapPiece* b) {
  HOMMinigamePictureSwap::SwapPair(a, b);
  HOMItem* itemA = a ? a->item.Get() : nullptr;
  HOMItem* itemB = b ? b->item.Get() : nullptr;
  if (!itemA || !itemB || !grid_->SwapItems(itemA, itemB)) return;
  grid_->RefreshAround(itemA);
  grid_->RefreshAround(itemB);
}

void HOMMinigameSwapLinks::RotatePiece(HOMSwapPiece* piece) {
  HOMMinigamePictureSwap::RotatePiece(piece);
  if (HOMItem* item = piece ? piece->item.Get() : nullptr) grid_->RefreshAround(item);
}

// The turn cannot be left out here, because whether a tile links depends on it.
bool HOMMinigameSwapLinks::IsPieceHomeIgnoringTurn(HOMSwapPiece* piece, int slot, bool /*turned*/) {
  return IsPieceHome(piece, slot);
}

// Home here means linked: every opening is answered, in whatever cell the tile stands, so the slot
// plays no part. A board can thus be won with an arrangement other than the layout's. The layout's
// own place is asked by IsInHomeCell instead.
bool HOMMinigameSwapLinks::IsPieceHome(HOMSwapPiece* piece, int /*slot*/) {
  HOMItem* item = piece ? piece->item.Get() : nullptr;
  return item && grid_->IsItemCorrect(item);
}

bool HOMMinigameSwapLinks::AreAllPiecesHome() { return grid_->IsSolved(); }

bool HOMMinigameSwapLinks::IsInHomeCell(HOMSwapLinkPiece* tile) const {
  const HOMMinigameGridSet::GridCell* cell = grid_->FindCell(tile->item.Get());
  return cell && cell->column == tile->homeColumn && cell->row == tile->homeRow;
}

// Pass a real item: a null one would match any entry whose item is gone.
bool HOMMinigameSwapLinks::IsInHintList(const HOMItem* item) const {
  return std::any_of(hintList_.begin(), hintList_.end(), [item](const ItemRef& held) { return held.Get() == item; });
}

void HOMMinigameSwapLinks::TurnToHome(HOMSwapLinkPiece* tile) {
  HOMItem* item = tile->item.Get();
  // Taken before the step changes, since the animation has to start from the old angle.
  const float from = GetPieceAngle(tile);
  tile->rotationStep = tile->homeRotation;
  // Shown at once, so that the cells judge the turn the animation is about to show.
  UpdatePieceRotation(tile);
  if (HOMMinigameItemAnim* anim = GetItemAnim()) {
    anim->RotateItem(item, from, GetPieceAngle(tile), item->GetCenter(Placement::kAbsolute), true, 0);
  }
  grid_->RefreshAround(item);
}

// Makes a move for the player, chosen at random among those that bring a tile nearer to the
// layout. Each candidate starts from an idle tile on the hint path: it is turned if it already
// stands in its home cell, else exchanged with the tile whose home it occupies.
int HOMMinigameSwapLinks::ShowHint(std::unique_ptr<HOMGameItem>* /*target*/) {
  auto& pieces = GetPieces();
  if (IsEffectRunning(false) || pieces.empty()) return 0;
  std::vector<std::pair<HOMSwapLinkPiece*, HOMSwapLinkPiece*>> candidates;
  for (size_t i = 0; i < pieces.size(); ++i) {
    auto* tile = static_cast<HOMSwapLinkPiece*>(pieces[i].get());
    HOMItem* item = tile->item.Get();
    if (!item || !IsInHintList(item) || IsItemBusy(item, true)) continue;
    if (IsInHomeCell(tile)) {
      // A null partner marks a candidate that only needs turning.
      if (tile->rotationStep != tile->homeRotation) candidates.emplace_back(tile, nullptr);
      continue;
    }
    const HOMMinigameGridSet::GridCell* cell = grid_->FindCell(item);
    if (!cell) continue;
    for (size_t j = i + 1; j < pieces.size(); ++j) {
      auto* other = static_cast<HOMSwapLinkPiece*>(pieces[j].get());
      HOMItem* otherItem = other->item.Get();
      if (!otherItem || IsItemBusy(otherItem, true) || IsInHomeCell(other)) continue;
      // For example, a tile standing at (2, 1) pairs with the tile whose home is (2, 1). The
      // exchange brings that partner home; the first tile lands in the partner's old cell, which
      // need not be its own home.
      if (other->homeColumn == cell->column && other->homeRow == cell->row) candidates.emplace_back(tile, other);
    }
  }
  if (candidates.empty()) return 0;
  const auto& [tile, partner] = candidates[static_cast<size_t>(CRand()) % candidates.size()];
  HOMRoom* room = GetRoom();
  if (!partner) {
    TurnToHome(tile);
    if (room) room->ShowHintOnItems({tile->item.Get()});
    return 0;
  }
  // Both are turned before the exchange, so the partner arrives in its home cell already at its
  // home turn.
  for (HOMSwapLinkPiece* turned : {tile, partner}) {
    if (turned->rotationStep != turned->homeRotation) TurnToHome(turned);
  }
  SwapPairWithEffects(tile, partner);
  if (room) room->ShowHintOnItems({tile->item.Get(), partner->item.Get()});
  return 0;
}

// Runs again and again until every unlocked tile is back at its layout cell and turn. Each pass
// clears the finishing flag and sets it again for each tile still out of place, so the first pass
// that finds none ends the self-solve.
void HOMMinigameSwapLinks::FixRotations() {
  auto& pieces = GetPieces();
  SetFinishing(false);
  for (size_t i = 0; i < pieces.size(); ++i) {
    auto* tile = static_cast<HOMSwapLinkPiece*>(pieces[i].get());
    HOMItem* item = tile->item.Get();
    const HOMMinigameGridSet::GridCell* cell = grid_->FindCell(item);
    if (!item || !cell || tile->locked) continue;
    const bool homeCell = IsInHomeCell(tile);
    if (homeCell && tile->rotationStep == tile->homeRotation) continue;
    SetFinishing(true);
    // The flag is already set, so a busy tile keeps the self-solve alive and is dealt with in a
    // later pass.
    if (IsItemBusy(item, true)) continue;
    if (homeCell) {
      TurnToHome(tile);
      continue;
    }
    // Looking only further down the list is enough. Say tiles 0, 1 and 2 with homes A, B and C
    // stand in B, C and A: tile 0 first swaps with tile 1, which brings 1 home and puts 0 in C.
    // The next pass swaps tile 0 with tile 2 and both are home.
    for (size_t j = i + 1; j < pieces.size(); ++j) {
      auto* other = static_cast<HOMSwapLinkPiece*>(pieces[j].get());
      HOMItem* otherItem = other->item.Get();
      if (!otherItem || other->locked || IsInHomeCell(other)) continue;
      if (other->homeColumn != cell->column || other->homeRow != cell->row) continue;
      if (!IsItemBusy(otherItem, true)) SwapPairWithEffects(tile, other);
      // At most one tile has this cell as its home, so the search ends here even when that tile is
      // busy.
      break;
    }
  }
}

// ---- the editor ----

void HOMMinigameSwapLinks::ToggleEditor(bool open) {
  if (!open) {
    if (editor_) editor_->RequestClose();
    return;
  }
  if (editor_ || !minigames::MinigameEditors::Has(GetTypeName())) return;
  // Editing starts from the layout as stored, without a shuffle, because Save records the tiles
  // where they stand.
  Clear();
  Load(GetLayoutFileName());
  editor_ = minigames::MinigameEditors::Make(GetTypeName(), *this);
}

// Rebuilds the board from the file, so edits that were not saved are dropped and saved ones take
// effect.
void HOMMinigameSwapLinks::OnEditorClosed() {
  Clear();
  Load(GetLayoutFileName());
}

// Adds a block where the point lies on the board and no cell answers yet. The cell becomes the
// tile's home, and the tile must be placed before SetPieceKind so that the openings reach the
// cell.
bool HOMMinigameSwapLinks::AddPieceAt(const Vec2& point) {
  int column = 0;
  int row = 0;
  if (grid_->CellAtPoint(point) || !grid_->PointToCell(point, column, row)) return false;
  HOMSwapLinkPiece* tile = CreatePieceItem(Vec2(0.0f, 0.0f), grid_->GetCellSize(), 0, kBlock);
  if (!tile) return false;
  HOMItem* item = tile->item.Get();
  grid_->PlaceItem(item, column, row, 0);
  SetPieceKind(tile, kBlock);
  tile->homeColumn = column;
  tile->homeRow = row;
  grid_->RefreshAround(item);
  return true;
}

bool HOMMinigameSwapLinks::RemovePieceAt(const Vec2& point) {
  HOMMinigameGridSet::GridCell* cell = grid_->CellAtPoint(point);
  if (!cell) return false;
  HOMItem* item = cell->item.Get();
  auto& pieces = GetPieces();
  const auto it = std::find_if(pieces.begin(), pieces.end(),
                               [item](const std::unique_ptr<HOMSwapPiece>& piece) { return item && piece->item.Get() == item; });
  if (it == pieces.end()) {
    LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
    return false;
  }
  // Copied while the cell still holds the tile: the neighbours are refreshed by position after the
  // cell has been cleared.
  const int column = cell->column;
  const int row = cell->row;
  // The selection or hover may point to this piece, so they let go before it is deleted. The item
  // leaves the room last, after the piece list and the grid have stopped using it.
  ForgetPieceRefs();
  pieces.erase(it);
  grid_->ClearCellAt(point);
  if (HOMRoom* room = GetRoom()) room->RemoveItem(item);
  // Openings that faced the removed tile are now unanswered, so the neighbours are judged again.
  for (int side = 0; side < HOMSwapLinkGrid::kSides; ++side) {
    if (HOMMinigameGridSet::GridCell* neighbour = grid_->GetNeighbour(column, row, side)) {
      grid_->RefreshItem(neighbour->item.Get());
    }
  }
  return true;
}

// Moves on to the next kind that has a sprite, wrapping past the last: if neither custom kind has
// one, "stop" is followed by "line". If no other kind has a sprite, the tile keeps its own.
bool HOMMinigameSwapLinks::CycleKindAt(const Vec2& point) {
  HOMSwapLinkPiece* tile = TileAtPoint(point);
  if (!tile) return false;
  int next = tile->kind;
  for (int step = 1; step < kKindCount; ++step) {
    const int kind = (tile->kind + step) % kKindCount;
    if (!sprites_[kind].empty()) {
      next = kind;
      break;
    }
  }
  HOMItem* item = tile->item.Get();
  item->SetVisible(!sprites_[next].empty());
  SetPieceKind(tile, next);
  grid_->RefreshAround(item);
  return true;
}

// A lock changes the picture and whether the item is active but not the openings, so no link needs
// judging again.
bool HOMMinigameSwapLinks::ToggleLockAt(const Vec2& point) {
  HOMSwapLinkPiece* tile = TileAtPoint(point);
  if (!tile) return false;
  tile->locked = !tile->locked;
  HOMItem* item = tile->item.Get();
  if (useLockSprite_) ApplyKindSprite(item, tile->kind, tile->locked);
  item->SetActive(!tile->locked);
  return true;
}

// The step may be negative. The value is kept in the cell and has no part in the links.
bool HOMMinigameSwapLinks::StepCellValue(const Vec2& point, int step) {
  HOMMinigameGridSet::GridCell* cell = grid_->CellAtPoint(point);
  if (!cell) return false;
  cell->value += step;
  return true;
}

std::string HOMMinigameSwapLinks::GetSprite(int kind) const {
  return IsSwapLinkKind(kind) ? sprites_[kind] : std::string();
}

// Changes a kind's sprite and repaints the tiles of that kind. The block's sprite also sets the
// cell size of the board, and one that cannot be measured is refused with nothing changed.
bool HOMMinigameSwapLinks::SetKindSprite(int kind, const std::string& name) {
  if (!IsSwapLinkKind(kind)) return false;
  if (kind == kBlock) {
    // Checked before it is kept: a saved board naming a block sprite that cannot be drawn would
    // never load again.
    Vec2 size;
    if (!BlockSpriteSize(name, &size)) return false;
    grid_->SetCellSize(size);
  }
  sprites_[kind] = name;
  for (const auto& piece : GetPieces()) {
    const auto* tile = static_cast<const HOMSwapLinkPiece*>(piece.get());
    if (tile->kind == kind) ApplyKindSprite(tile->item.Get(), kind, tile->locked);
  }
  return true;
}

}  // namespace hom
