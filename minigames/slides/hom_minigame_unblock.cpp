/*
 * Runs a puzzle of blocks sliding on a grid, solved when the exit block covers the exit cell.
 * InitEntries makes the blocks and notes those with an exit; StartGame shows the round's blocks,
 * puts them home and picks the exit block again. SetupGrid works out the cell size from the
 * visible blocks and walls in a corridor when the exit lies outside them. exitBlock_ and
 * exitCandidates_ point into the base's entries, so they must be dropped whenever those are.
 */
#include "minigames/slides/hom_minigame_unblock.h"

#include <algorithm>
#include <cmath>

#include "core/log.h"
#include "core/random.h"
#include "graphics/dd_man.h"
#include "graphics/screen.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_layout.h"
#include "minigames/waypoint_hint_effect.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/rooms/hom_room.h"
#include "minigames/slides/hom_slide_pieces.h"
#include "ui/fonts/font_manager.h"

namespace hom {

namespace {

constexpr uint32_t kUnblockExtentColour = 0xC800FF00u;
// A block a fifth of the smallest one longer than a whole multiple of it is not a multiple.
constexpr float kUnblockCellRemainder = 0.2f;
// A grid cell's side in pixels: a cell larger than any screen is no board.
constexpr int kUnblockMaxGridSide = 1 << 16;
// Board sizes this close to a whole number of cells are that number.
constexpr float kUnblockWhole = 0.00001f;
// The answers of ShowHint: nothing shown, an effect played, or a block taken away.
constexpr int kUnblockNoHint = 0;
constexpr int kUnblockHintEffect = 1;
constexpr int kUnblockHintRemoved = 2;

// The cell side the blocks' sides give: the largest side / n for which a side is n smallest
// sides and less than a fifth over.
float UnblockCellSide(const std::vector<float>& sides, float smallest) {
  // For sides 0.1, 0.21 and 0.35 with 0.1 the smallest, the ratios are 1, 2.1 and 3.5. The last is
  // half a cell over and is skipped, the others give 0.1 and 0.105, and the result is 0.105.
  float cell = 0.0f;
  for (float side : sides) {
    const float ratio = side / smallest;
    const float whole = std::floor(ratio);
    if (whole >= 1.0f && ratio - whole < kUnblockCellRemainder) cell = std::max(cell, side / whole);
  }
  return cell;
}

// How many cells cover the length, a hair over a whole number not counting.
int UnblockCellCount(float length, float cell) {
  // A side of almost nothing gives no cells instead of a division by zero.
  if (std::fabs(cell) < kUnblockWhole) return 0;
  const float cells = length / cell;
  const float nearest = std::round(cells);
  // A quotient of 6.000001 from float rounding stays 6, while 6.3 needs 7 cells.
  return static_cast<int>(std::fabs(cells - nearest) < kUnblockWhole ? nearest : std::ceil(cells));
}

}  // namespace

void RegisterUnblockGame(HOMMinigameFactory& factory) {
  factory.Register("unblock", &HOMMinigameFactory::Make<HOMMinigameUnblock>, false);
}

HOMMinigameUnblock::HOMMinigameUnblock(HOMRoom* room) : HOMMinigameSliderBase(room) {}

HOMMinigameUnblock::~HOMMinigameUnblock() = default;

void HOMMinigameUnblock::Setup(const MinigameInfo* record) {
  // Without its layout the hint could never find its waypoints.
  if (record && !record->Layout.empty()) LoadLayout(record->Layout);
  HOMMinigameSliderBase::Setup(record);
}

void HOMMinigameUnblock::ReadParameters() {
  freeMove_ = GetParamFloat("FreeMove", -1.0f) > 0.0f;
  exitItemFreeMove_ = GetParamFloat("ExitItemFreeMove", -1.0f) > 0.0f;
  // -1 stands for not given; SetupGrid uses the pair only when both are above 0.
  gridSizeX_ = GetParamInt("GridSizeX", -1, -1, kUnblockMaxGridSide, num::OutOfRange::kClamp);
  gridSizeY_ = GetParamInt("GridSizeY", -1, -1, kUnblockMaxGridSide, num::OutOfRange::kClamp);
  hintWaypoints_.clear();
  // The data counts waypoints from 1 and the list holds them from 0, so "3,5" becomes 2 and 4.
  // Numbers below 1 are dropped.
  for (const std::string& number : Tokenize(GetParamString("HintFX", std::string()), "|,", true)) {
    const int waypoint = ReadInt(number);
    if (waypoint >= 1) hintWaypoints_.push_back(waypoint - 1);
  }
  hintRemove_ = GetParamFloat("HintRemove", -1.0f) > 0.0f;
}

// ---- the blocks ----

const ItemListEntry* HOMMinigameUnblock::ListEntryOf(const SliderEntry* entry) const {
  const ItemListInfo* list = GetItemList();
  // The corridor's blockers carry the index -1 and end here with null, so they belong to no round
  // and have no exit.
  if (!list || !entry || entry->data < 0 || static_cast<size_t>(entry->data) >= list->Entries.size()) return nullptr;
  return &list->Entries[static_cast<size_t>(entry->data)];
}

bool HOMMinigameUnblock::IsInRound(const SliderEntry* entry) const {
  const ItemListEntry* listed = ListEntryOf(entry);
  return listed && IsRoundInRange(listed->RoundMin, listed->RoundMax);
}

// Only a list entry with both X and Y of at least 1 marks an exit block. The data counts cells
// from 1: X 7 and Y 3 give column 6, row 2. On false the outputs are left untouched.
bool HOMMinigameUnblock::ReadExit(const SliderEntry* entry, int* column, int* row) const {
  const ItemListEntry* listed = ListEntryOf(entry);
  if (!listed) return false;
  const int x = listed->Params.GetInt("X", -1);
  const int y = listed->Params.GetInt("Y", -1);
  if (x < 1 || y < 1) return false;
  *column = x - 1;
  *row = y - 1;
  return true;
}

void HOMMinigameUnblock::InitEntries() {
  // These point at earlier pieces and are emptied before the new ones are made.
  exitCandidates_.clear();
  exitBlock_ = nullptr;
  AddListedSlidePieces(*this, ListedGroups::kLeftOut);
  for (const std::unique_ptr<SliderEntry>& entry : GetEntries()) {
    HOMItem* item = entry->item.Get();
    if (!item) continue;
    const bool inRound = IsInRound(entry.get());
    int column = 0;
    int row = 0;
    if (ReadExit(entry.get(), &column, &row)) {
      // Candidates of all rounds are kept, so StartGame can choose anew when the round changes. If
      // several fit the round, the last one wins.
      exitCandidates_.push_back(entry.get());
      if (inRound) {
        exitBlock_ = entry.get();
        exitColumn_ = column;
        exitRow_ = row;
      }
    }
    item->SetVisible(inRound);
  }
}

// While placing_ is set, both move tests answer true for any block, so a block can be put in place
// along either axis. It must be cleared again, or the player's moves would lose their axis limits
// too. Hidden blocks stay where they are.
void HOMMinigameUnblock::PlaceShownBlocksHome(bool cascade) {
  placing_ = true;
  for (const std::unique_ptr<SliderEntry>& entry : GetEntries()) {
    HOMItem* item = entry->item.Get();
    if (!item || !item->IsVisible()) continue;
    item->SetPosition(item->GetHomePosition(), Placement::kAbsolute);
    SnapEntry(entry.get(), cascade);
  }
  placing_ = false;
}

void HOMMinigameUnblock::StartGame() {
  PlayEndDelayFX(false);
  // The round's blocks are shown first, because both the placing below and SetupGrid pass over
  // hidden ones.
  for (const std::unique_ptr<SliderEntry>& entry : GetEntries()) {
    HOMItem* item = entry->item.Get();
    if (item && IsInRound(entry.get())) item->SetVisible(true);
  }
  PlaceShownBlocksHome(false);
  exitBlock_ = nullptr;
  for (SliderEntry* candidate : exitCandidates_) {
    int column = 0;
    int row = 0;
    if (!IsInRound(candidate) || !ReadExit(candidate, &column, &row)) continue;
    exitBlock_ = candidate;
    exitColumn_ = column;
    exitRow_ = row;
    if (exitColumn_ < 0 || exitRow_ < 0) LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
  }
  if (!exitBlock_) LOG_WARNING("No exit item for current round!");
  // Later rounds show other blocks, so the board is measured anew from those now visible.
  if (GetRound() > 1) SetupGrid();
  HOMMinigameSliderBase::StartGame();
}

void HOMMinigameUnblock::EndGame() {
  // Both point into the base's pieces, which the base's end deletes.
  exitBlock_ = nullptr;
  exitCandidates_.clear();
  HOMMinigameSliderBase::EndGame();
}

// ---- the board ----

void HOMMinigameUnblock::SetupGrid() {
  // The bounds start inside out, so the first block sets them. Places and sizes are fractions of
  // the screen. With no visible block the extent is 0 - 1 = -1 and the set-up fails below.
  Vec2 min(1.0f, 1.0f);
  Vec2 max(0.0f, 0.0f);
  Vec2 smallest(1.0f, 1.0f);
  std::vector<float> widths;
  std::vector<float> heights;
  for (const std::unique_ptr<SliderEntry>& entry : GetEntries()) {
    const HOMItem* item = entry->item.Get();
    if (!item || !item->IsVisible()) continue;
    const Vec2 home = item->GetHomePosition();
    const Vec2 size = item->GetSize();
    min = Vec2(std::min(min.x, home.x), std::min(min.y, home.y));
    max = Vec2(std::max(max.x, home.x + size.x), std::max(max.y, home.y + size.y));
    smallest = Vec2(std::min(smallest.x, size.x), std::min(smallest.y, size.y));
    widths.push_back(size.x);
    heights.push_back(size.y);
  }
  const Vec2 extent = max - min;
  Vec2 cell = widths.empty() ? Vec2(0.0f, 0.0f)
                             : Vec2(UnblockCellSide(widths, smallest.x), UnblockCellSide(heights, smallest.y));
  const std::string name = GetInfo() ? GetInfo()->Name : std::string();
  if (extent.x <= 0.0f || extent.y <= 0.0f || cell.x <= 0.0f || cell.y <= 0.0f) {
    LOG_ERROR("Error setting up grid for minigame " << name << " !!!");
    SetSetupFailed();
    return;
  }
  // The board must be longer than one cell on both axes, so a single block that fills it is
  // refused as well.
  if (!(cell.x < extent.x && extent.y > cell.y)) {
    LOG_ERROR("Error, some items are larger than the grid for minigame " << name << " !!!");
    SetSetupFailed();
    return;
  }
  boardExtent_ = extent;
  if (gridSizeX_ > 0 && gridSizeY_ > 0 && g_screen.width > 0 && g_screen.height > 0) {
    // A side given in pixels becomes a fraction of the screen: 64 pixels on a width of 1024 are
    // 0.0625. It replaces the side worked out from the blocks.
    cell = Vec2(static_cast<float>(gridSizeX_) / static_cast<float>(g_screen.width),
                static_cast<float>(gridSizeY_) / static_cast<float>(g_screen.height));
  }
  int columns = UnblockCellCount(extent.x, cell.x);
  int rows = UnblockCellCount(extent.y, cell.y);
  // Set here at the size of the blocks alone for the placing below, and again at the end with the
  // corridor included.
  SetBoard(columns, rows, min, cell);

  placing_ = true;
  for (const std::unique_ptr<SliderEntry>& entry : GetEntries()) {
    const HOMItem* item = entry->item.Get();
    if (!item || !item->IsVisible()) continue;
    // Rounding absorbs small differences in the art: with a cell of 0.105, a block of 0.1 is one
    // cell wide and one of 0.21 is two.
    entry->width = static_cast<int>(std::round(item->GetSize().x / cell.x));
    entry->height = static_cast<int>(std::round(item->GetSize().y / cell.y));
    UpdateEntryCell(entry.get(), true);
  }
  // A second pass, so that no block is snapped while a later one still has its old size and cell.
  for (const std::unique_ptr<SliderEntry>& entry : GetEntries()) {
    const HOMItem* item = entry->item.Get();
    if (item && item->IsVisible()) SnapEntry(entry.get(), false);
  }
  placing_ = false;

  AddExitCorridor(&columns, &rows);
  SetBoard(columns, rows, min, cell);
}

// A blocker is a piece with neither item nor list entry. It fills a cell of the board, while loops
// that ask for an item pass it over.
void HOMMinigameUnblock::AddBlocker(int column, int row) {
  SliderEntry* blocker = AddEntry(nullptr, -1);
  blocker->column = column;
  blocker->row = row;
}

void HOMMinigameUnblock::AddExitCorridor(int* columns, int* rows) {
  if (exitColumn_ < 0 || exitRow_ < 0) return;
  // With 6 columns, 6 rows and the exit at column 7, row 2, columns 6 and 7 are added and filled
  // except for row 2, which takes 10 blockers and makes the board 8 wide. An exit in the last
  // column adds nothing, nor does one further inside. The column is tested first, so a board grows
  // along one axis only.
  if (exitColumn_ >= *columns - 1) {
    for (int column = *columns; column <= exitColumn_; ++column) {
      for (int row = 0; row < *rows; ++row) {
        if (row != exitRow_) AddBlocker(column, row);
      }
    }
    *columns = exitColumn_ + 1;
  } else if (exitRow_ >= *rows - 1) {
    for (int row = *rows; row <= exitRow_; ++row) {
      for (int column = 0; column < *columns; ++column) {
        if (column != exitColumn_) AddBlocker(column, row);
      }
    }
    *rows = exitRow_ + 1;
  }
}

// ---- moves and the end ----

bool HOMMinigameUnblock::CanMoveHorizontally(const SliderEntry* entry) const {
  if (!entry) return false;
  // A block slides along its longer side: one of 3 by 1 only sideways, a square one both ways.
  if (freeMove_ || placing_ || entry->width >= entry->height) return true;
  return entry == exitBlock_ && exitItemFreeMove_;
}

bool HOMMinigameUnblock::CanMoveVertically(const SliderEntry* entry) const {
  if (!entry) return false;
  if (freeMove_ || placing_ || entry->height >= entry->width) return true;
  return entry == exitBlock_ && exitItemFreeMove_;
}

// Any cell of the block may cover the exit: a block at column 4 with width 2 reaches columns 4 and
// 5. Without an exit block the round cannot be solved this way.
bool HOMMinigameUnblock::IsSolved() {
  const SliderEntry* block = exitBlock_;
  return block && exitColumn_ >= block->column && exitColumn_ < block->column + block->width &&
         exitRow_ >= block->row && exitRow_ < block->row + block->height;
}

void HOMMinigameUnblock::OnWin() {
  // A call while an effect is running only skips it and returns, so the round is not ended a
  // second time.
  if (IsEffectRunning(false)) {
    SkipActiveEffect(true);
    return;
  }
  DropHoverAndHold();
  EndRound();
  PlayWinEffect(false);
  HOMMinigameSliderBase::OnWin();
}

void HOMMinigameUnblock::ResetGame(int flag) {
  PlaceShownBlocksHome(true);
  HOMMinigameSliderBase::ResetGame(flag);
}

void HOMMinigameUnblock::OnRoundOver(bool last, bool playSound) {
  HOMMinigameItemAnim* anim = GetItemAnim();
  const std::vector<std::unique_ptr<SliderEntry>>& entries = GetEntries();
  if (playSound && !last) {
    // Runs from the end because RemoveEntry shortens the list, which leaves the lower indexes
    // valid. The pieces without an item are removed, since SetupGrid adds blockers for the next
    // round's own exit. Blocks the item animation is still using stay visible.
    for (size_t i = entries.size(); i-- > 0;) {
      SliderEntry* entry = entries[i].get();
      HOMItem* item = entry->item.Get();
      if (!item) {
        RemoveEntry(entry);
      } else if (IsInRound(entry) && !(anim && anim->IsItemBusy(item, false))) {
        item->SetVisible(false);
      }
    }
  } else if (anim) {
    for (const std::unique_ptr<SliderEntry>& entry : entries) {
      HOMItem* item = entry->item.Get();
      if (item && IsInRound(entry.get())) anim->ReleaseItem(item, false);
    }
  }
  HOMMinigameSliderBase::OnRoundOver(last, playSound);
}

// ---- the hint ----

int HOMMinigameUnblock::RemoveRandomBlock() {
  std::vector<SliderEntry*> blocks;
  for (const std::unique_ptr<SliderEntry>& entry : GetEntries()) {
    const HOMItem* item = entry->item.Get();
    // A block already hidden (another round's, or one an earlier hint took) would be no hint.
    if (item && item->IsVisible() && entry.get() != exitBlock_) blocks.push_back(entry.get());
  }
  if (blocks.empty()) return kUnblockNoHint;
  HOMItem* item = blocks[static_cast<size_t>(CRand()) % blocks.size()]->item.Get();
  // The block is hidden but remains an entry, so pointers to it stay valid.
  item->SetHidden(true);
  item->UpdateVisibility(false);
  // The list is empty because the block is gone and there is no item left to point at.
  if (HOMRoom* room = GetRoom()) room->ShowHintOnItems({});
  return kUnblockHintRemoved;
}

// The room is told of a hint only once the effect has started; without a layout, without waypoints
// or when the effect does not start, the answer is 0.
int HOMMinigameUnblock::PlayHintEffect() {
  const HOMLayout* layout = GetLayout();
  if (!layout || hintWaypoints_.empty()) return kUnblockNoHint;
  const std::string name = (GetInfo() ? GetInfo()->Name : std::string()) + "_hint";
  if (!PlayWaypointHintEffect(name, *layout, hintWaypoints_)) return kUnblockNoHint;
  if (HOMRoom* room = GetRoom()) room->ShowHintOnItems({});
  return kUnblockHintEffect;
}

int HOMMinigameUnblock::ShowHint(std::unique_ptr<HOMGameItem>* /*target*/) {
  // Removal takes precedence, so waypoints given along with it are not used.
  return hintRemove_ ? RemoveRandomBlock() : PlayHintEffect();
}

// ---- debug drawing ----

void HOMMinigameUnblock::RenderDebug(const Vec2& origin, float scale) {
  HOMMinigameSliderBase::RenderDebug(origin, scale);
  FontManager& fonts = FontManager::Instance();
  for (const std::unique_ptr<SliderEntry>& entry : GetEntries()) {
    const HOMItem* item = entry->item.Get();
    if (!item || !item->IsVisible()) continue;
    for (int row = entry->row; row < entry->row + entry->height; ++row) {
      for (int column = entry->column; column < entry->column + entry->width; ++column) {
        // Each cell of a block shows the block's first cell and its size, so a block's whole area
        // can be read off the board.
        fonts.Print(CellToPosition(column, row), "%i,%i\n%i,%i", entry->column, entry->row, entry->width,
                    entry->height);
      }
    }
  }
  if (exitColumn_ >= 0 && exitRow_ >= 0) fonts.Print(CellToPosition(exitColumn_, exitRow_), "exit");
  dd::DDMan::Instance().AddBox2D(GetOrigin(), GetOrigin() + boardExtent_, kUnblockExtentColour, false);
}

}  // namespace hom
