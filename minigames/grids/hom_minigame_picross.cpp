/*
 * Runs a picture-logic puzzle on a grid of clickable items. The layout table gives each cell a
 * designed state, and the lengths of the filled runs in that picture become the clues for the rows
 * and columns. Loading leaves the picture on the board, so the clues must be taken before the
 * board is emptied for play. A later change goes through ApplyState, which updates the cell, its
 * item and the grid value together, and RefreshItem then checks the two lines through that cell.
 * CheckGameOver relies on those stored results, so a change without a recheck leaves it with an
 * old answer.
 */
#include "minigames/grids/hom_minigame_picross.h"

#include <strings.h>

#include <algorithm>
#include <optional>

#include "core/log.h"
#include "core/random.h"
#include "hom/data/minigame_data.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/rooms/hom_room.h"
#include "minigames/grids/grid_layout_file.h"
#include "minigames/minigame_editors.h"
#include "script/scripthelper.h"
#include "script/write_lua.h"
#include "ui/fonts/font_manager.h"
#include "ui/input/mouse_manager.h"

namespace hom {

namespace {

// The order is that of the State values 0 to 2, because the index of a name is used as the state
// itself. The names serve both as the keys of the sprites in the layout table and as the State
// text of a cell.
constexpr const char* kPicrossStateNames[] = {"fill", "free", "block"};
constexpr int kPicrossStateCount = 3;
constexpr GridLayoutFormat kPicrossLayout{"picross", "Grid", kPicrossStateNames, kPicrossStateCount};
// The clue text's first line and the step between lines, in normalised screen units.
constexpr float kPicrossClueX = 0.01f;
constexpr float kPicrossClueY = 0.6f;
constexpr float kPicrossClueStep = 0.02f;

HOMMinigameBase* MakePicrossGame(HOMRoom* room) { return new HOMMinigamePicross(room); }

// Case does not matter, so "fill" and "FILL" both give 0. An empty or misspelt name gives
// kUnknown, which lies outside 0-2 and must not be used as an index into sprites_.
int PicrossStateOfName(const std::string& name) {
  for (int state = 0; state < kPicrossStateCount; ++state) {
    if (strcasecmp(name.c_str(), kPicrossStateNames[state]) == 0) return state;
  }
  return HOMMinigamePicross::kUnknown;
}

// The runs of true values among count steps, in order.
template <typename Filled>
std::vector<int> PicrossRuns(int count, Filled filled) {
  // A run is stored by the first false step after it, so a wider gap adds no zeros. For 1 1 0 0 1
  // the run reaches 2 and is stored at the first 0, the second 0 adds nothing, and the last 1 is
  // still open when the loop ends; the result is {2, 1}.
  std::vector<int> runs;
  int run = 0;
  for (int i = 0; i < count; ++i) {
    if (filled(i)) {
      ++run;
    } else if (run > 0) {
      runs.push_back(run);
      run = 0;
    }
  }
  // A run that touches the end meets no false step to close it. Without this, a line of five
  // filled cells would give no clue at all instead of {5}.
  if (run > 0) runs.push_back(run);
  return runs;
}

std::string PicrossClueText(const std::vector<int>& clue) {
  std::string text;
  for (int number : clue) text += std::to_string(number) + ", ";
  return text;
}

}  // namespace

void RegisterPicrossGame(HOMMinigameFactory& factory) { factory.Register("picross", &MakePicrossGame, false); }

// ---- the board ----

void HOMPicrossItemGrid::Clear() {
  HOMMinigameItemGrid::Clear();
  columnLines_.clear();
  rowLines_.clear();
  // The flag has to fall with the lines: IsSolved finds nothing wrong in two empty lists and would
  // answer true.
  cluesReady_ = false;
}

bool HOMPicrossItemGrid::IsFilled(int column, int row) {
  const GridCell* cell = CellAtIndex(GetCellIndex(column, row));
  return cell && cell->item && cell->value != HOMMinigamePicross::kFree;
}

std::vector<int> HOMPicrossItemGrid::ColumnRuns(int column) {
  return PicrossRuns(GetRows(), [this, column](int row) { return IsFilled(column, row); });
}

std::vector<int> HOMPicrossItemGrid::RowRuns(int row) {
  return PicrossRuns(GetColumns(), [this, row](int column) { return IsFilled(column, row); });
}

void HOMPicrossItemGrid::ComputeClues() {
  // A negative size would turn into a huge count in the casts below. Zero passes and gives empty
  // lists.
  if (GetColumns() < 0 || GetRows() < 0) return;
  // The fresh records all start as not correct, so RecheckAll must follow before IsSolved gives a
  // meaningful answer.
  columnLines_.assign(static_cast<size_t>(GetColumns()), LINE_CLUES());
  rowLines_.assign(static_cast<size_t>(GetRows()), LINE_CLUES());
  for (int column = 0; column < GetColumns(); ++column) columnLines_[static_cast<size_t>(column)].clue = ColumnRuns(column);
  for (int row = 0; row < GetRows(); ++row) rowLines_[static_cast<size_t>(row)].clue = RowRuns(row);
  cluesReady_ = true;
}

void HOMPicrossItemGrid::CheckLine(Line line, int index) {
  // Without clues there are no lines to compare, so a recheck at that time ends here quietly and
  // does not reach the range check, which would log it as fatal.
  if (columnLines_.empty() || rowLines_.empty()) return;
  std::vector<LINE_CLUES>& lines = line == Line::kRow ? rowLines_ : columnLines_;
  if (index < 0 || index >= static_cast<int>(lines.size())) {
    LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
    return;
  }
  LINE_CLUES& checked = lines[static_cast<size_t>(index)];
  // Number, length and order of the runs must all agree: a clue of {2, 1} is met neither by {1, 2}
  // nor by {3}. The design is not consulted, so another picture with the same runs passes too.
  checked.correct = (line == Line::kRow ? RowRuns(index) : ColumnRuns(index)) == checked.clue;
}

void HOMPicrossItemGrid::RecheckAll() {
  if (GetColumns() <= 0 || GetRows() <= 0) return;
  for (int column = 0; column < GetColumns(); ++column) CheckLine(Line::kColumn, column);
  for (int row = 0; row < GetRows(); ++row) CheckLine(Line::kRow, row);
}

void HOMPicrossItemGrid::RefreshItem(HOMItem* item) {
  int column = 0;
  int row = 0;
  // When no cell is found for the item, the stored results stay as they are. Otherwise one row and
  // one column cross the cell, so two checks are enough after a single change.
  if (!CellAtItem(item, column, row)) return;
  CheckLine(Line::kRow, row);
  CheckLine(Line::kColumn, column);
}

bool HOMPicrossItemGrid::IsSolved() {
  // Before the clues exist (an editor open over the game) there is nothing to solve.
  if (!cluesReady_) return false;
  for (const std::vector<LINE_CLUES>* lines : {&columnLines_, &rowLines_}) {
    for (const LINE_CLUES& line : *lines) {
      // A line without a clue is passed over whatever its flag says, so an extra filled cell there
      // counts against the player only through a crossing line that has a clue.
      if (!line.clue.empty() && !line.correct) return false;
    }
  }
  return true;
}

// The caller's y moves on with each printed line, so a second list starts where the first ended.
// With clues on rows 0 and 2 of three, the rows print at 0.60 and 0.62 and the columns begin at
// 0.64; the printed index stays that of the grid.
void HOMPicrossItemGrid::PrintClues(const char* kind, const std::vector<LINE_CLUES>& lines, float& y) const {
  FontManager& fonts = FontManager::Instance();
  for (size_t i = 0; i < lines.size(); ++i) {
    const LINE_CLUES& line = lines[i];
    if (line.clue.empty()) continue;
    fonts.Print(Vec2(kPicrossClueX, y), "%s %i: %s : Correct: %s", kind, static_cast<int>(i),
                PicrossClueText(line.clue).c_str(), line.correct ? "yes" : "no");
    y += kPicrossClueStep;
  }
}

void HOMPicrossItemGrid::RenderDebug() {
  HOMMinigameItemGrid::RenderDebug();
  if (!cluesReady_) return;
  float y = kPicrossClueY;
  PrintClues("row", rowLines_, y);
  PrintClues("col", columnLines_, y);
}

// ---- the game ----

HOMMinigamePicross::HOMMinigamePicross(HOMRoom* room) : HOMMinigameGrid(room) {
  // GetPicrossGrid casts to this type without a check, so the grid set here has to be a
  // HOMPicrossItemGrid.
  SetGrid(std::make_unique<HOMPicrossItemGrid>());
}

HOMMinigamePicross::~HOMMinigamePicross() = default;

HOMPicrossItemGrid* HOMMinigamePicross::GetPicrossGrid() const { return static_cast<HOMPicrossItemGrid*>(GetGrid()); }

HOMMinigamePicross::PICROSS_CELL* HOMMinigamePicross::FindCell(const HOMItem* item) const {
  // A handle whose item is null would otherwise match a null argument.
  if (!item) return nullptr;
  for (const std::unique_ptr<CellHandle>& handle : GetCellHandles()) {
    // The cast holds because NewHandle makes PICROSS_CELL objects; the other handle casts in this
    // class rest on the same rule.
    if (handle->item.Get() == item) return static_cast<PICROSS_CELL*>(handle.get());
  }
  return nullptr;
}

std::string HOMMinigamePicross::GetCellItemSpec(int flags) const {
  return flags >= 0 && flags < kPicrossStateCount ? sprites_[flags] : std::string();
}

void HOMMinigamePicross::SetCellState(CellHandle* handle, int state, bool /*initial*/) {
  if (handle) ApplyState(*static_cast<PICROSS_CELL*>(handle), state);
}

void HOMMinigamePicross::ApplyState(PICROSS_CELL& cell, int state) {
  if (state < 0 || state >= kPicrossStateCount) return;
  // The state is kept even when the cell has no item, but the grid value further down is then not
  // updated.
  cell.state = state;
  HOMItem* item = cell.item.Get();
  if (!item) return;
  const std::string& sprite = sprites_[state];
  const bool shown = !sprite.empty();
  // A state with an empty sprite name is drawn by hiding the item. The old image stays on it until
  // a state with a sprite is applied.
  if (item->IsVisibleFlagSet() != shown) item->SetVisible(shown);
  // The animation is asked first, and the image is set directly when there is none or it answers
  // false. An animation that answers true is left to show the change.
  if (shown && strcasecmp(sprite.c_str(), item->GetImage().c_str()) != 0) {
    HOMMinigameItemAnim* anim = GetItemAnim();
    if (!anim || !anim->SetItemImage(item, sprite, 0, 0)) item->SetImage(sprite);
  }
  // IsFilled reads this value, so without it clues and checks would go by the previous state.
  // Lines are not rechecked here, so a caller that changes many cells can do that once at the end.
  GetGrid()->SetCellValue(state, item, HOMMinigameGridSet::CellLock::kUnlocked);
}

void HOMMinigamePicross::Toggle(PICROSS_CELL& cell) {
  if (cell.state == kBlock) return;
  ApplyState(cell, cell.state == kFree ? kFill : kFree);
  // ApplyState checks no line, so without this call IsSolved would answer for the board before the
  // click.
  GetGrid()->RefreshItem(cell.item.Get());
}

// The design of each cell is left alone, since OnWin and ShowHint still compare against it. The
// line results are out of date afterwards, so callers follow with RecheckAll.
void HOMMinigamePicross::ClearBoard() {
  for (const std::unique_ptr<CellHandle>& handle : GetCellHandles()) {
    auto& cell = static_cast<PICROSS_CELL&>(*handle);
    if (cell.state != kBlock) ApplyState(cell, kFree);
  }
}

void HOMMinigamePicross::PrepareBoard() {
  // The order matters: the clues are read while the board still shows the design, as after
  // ClearBoard just the blocked cells would count. A row of fill, fill, free, block gets the clue
  // {2, 1} and starts play with the run {1}. A line whose clue comes from blocked cells alone is
  // correct from the start.
  GetPicrossGrid()->ComputeClues();
  ClearBoard();
  GetPicrossGrid()->RecheckAll();
}

// ---- the layout file ----

bool HOMMinigamePicross::Load(const std::string& path) {
  Clear();
  return ReadGridLayout(path, kPicrossLayout,
                        [this, &path](const luaplus::LuaObject& table) { return ReadGridTable(table, path); });
}

bool HOMMinigamePicross::ReadGridTable(const luaplus::LuaObject& table, const std::string& path) {
  // A board without a size grows to take its cells.
  GetGrid()->Load(table);
  // The sprites are read before the cells, because applying a state to a cell looks its sprite up
  // here.
  for (int index = 0; index < kPicrossStateCount; ++index) {
    sprites_[index] = script::GetString(table, kPicrossStateNames[index], "");
  }
  if (sprites_[kFill].empty()) LOG_ERROR("Cannot load sprite " << sprites_[kFill] << " (" << path << " names none)");
  // The fill sprite has to load before any cell is made, and a failure ends the load with none.
  // The sprites for free and block may be empty, which hides the items in those states.
  if (!LoadCellSprite(sprites_[kFill])) return false;
  ForEachLayoutCell(table, path, [this, &path](const luaplus::LuaObject& entry, const GridLayoutCell& cell, int index) {
    ReadCell(entry, cell, index, path);
  });
  return true;
}

void HOMMinigamePicross::ReadCell(const luaplus::LuaObject& entry, const GridLayoutCell& cell, int index,
                                  const std::string& path) {
  const std::string name = script::GetString(entry, "State", "");
  const int design = PicrossStateOfName(name);
  if (design == kUnknown) {
    LOG_BADDATA("Warning: item " << index << " of " << path << " has the unknown state \"" << name << "\"");
  }
  // A cell of an unknown design stays free, on the board as in the clues.
  CellHandle* made = CreateCellItem(cell.column, cell.row, cell.layer, design == kUnknown ? kFree : design);
  // Applying a state never touches the design, so it is stored here. Otherwise it would stay at
  // the default kFree, and OnWin and ShowHint would take an empty board for the picture.
  if (made) static_cast<PICROSS_CELL*>(made)->design = design;
}

bool HOMMinigamePicross::Save(const std::string& path) {
  // The current state is written, not the design, so the board must be showing the design when it
  // is saved. ToggleCellAt keeps the two equal while editing.
  return WriteGridLayout(path, kPicrossLayout, sprites_, *this,
                         [](const CellHandle& cell) { return static_cast<const PICROSS_CELL&>(cell).state; }, {});
}

void HOMMinigamePicross::OnGridStart() { Load(GetLayoutFile()); }

// ---- play ----

void HOMMinigamePicross::StartGame() {
  HOMMinigameGrid::StartGame();
  // The editor works on the designed picture, so the board must not be emptied while it is open.
  if (IsEditorOpen()) return;
  PrepareBoard();
}

bool HOMMinigamePicross::CheckGameOver() {
  // This is the one place that can answer true. The call that starts the win effect still returns
  // false, so the game ends no sooner than a later call that finds the effect running and its end
  // delay done.
  if (IsEffectRunning(false)) return IsEndDelayDone();
  if (!IsStopped()) {
    // A board without cells has no line that could be wrong and would count as solved, so a failed
    // load would end the round.
    if (GetCellHandles().empty()) return false;
    if (GetGrid()->IsSolved()) EndRound();
    // EndRound may have stopped the game at once, and then this same call goes on to the effect;
    // if not, a later call does.
    if (!IsStopped()) return false;
  }
  if (IsBusy()) return false;
  PlayWinEffect(false);
  if (HOMMinigameItemAnim* anim = GetItemAnim()) {
    std::vector<HOMItem*> items;
    for (const std::unique_ptr<CellHandle>& handle : GetCellHandles()) {
      if (HOMItem* item = handle->item.Get()) items.push_back(item);
    }
    AddListItemsToItemAnim(items, anim, ListItemsTo::kHide, nullptr, nullptr, nullptr, nullptr);
  }
  return false;
}

void HOMMinigamePicross::OnWin() {
  for (const std::unique_ptr<CellHandle>& handle : GetCellHandles()) {
    auto& cell = static_cast<PICROSS_CELL&>(*handle);
    if (cell.state == cell.design) continue;
    // The clues can fit more than one picture: on a 2 by 2 board with a single fill in each row
    // and column, both diagonals match. This puts the designed one on show.
    ApplyState(cell, cell.design);
    GetGrid()->RefreshItem(cell.item.Get());
  }
  const MinigameInfo* record = GetInfo();
  // With three rounds the index becomes 2, and with Rounds at 0 it is held at 0 instead of -1.
  if (HOMMinigameHolder* holder = GetHolder(); holder && record) holder->SetRoundIndex(std::max(0, record->Rounds - 1));
}

void HOMMinigamePicross::ResetGame(int flag) {
  ClearBoard();
  // The clues are kept, because the board shows the player's cells at this point and no longer the
  // design they came from. Just the results need renewing.
  GetPicrossGrid()->RecheckAll();
  HOMMinigameGrid::ResetGame(flag);
}

int HOMMinigamePicross::OnItemClicked(HOMItem* item) {
  // A value from the screening is the final answer, and no cell is toggled then.
  if (const std::optional<int> screened = ScreenItemClick(item)) return *screened;
  PICROSS_CELL* cell = FindCell(item);
  if (!cell || cell->state == kBlock) return 0;
  Toggle(*cell);
  return 1;
}

int HOMMinigamePicross::ShowHint(std::unique_ptr<HOMGameItem>* /*target*/) {
  std::vector<PICROSS_CELL*> wrong;
  for (const std::unique_ptr<CellHandle>& handle : GetCellHandles()) {
    auto& cell = static_cast<PICROSS_CELL&>(*handle);
    // Cells are measured against the design and not the clues, so a fill that suits the clues can
    // still be picked.
    if (cell.state != cell.design) wrong.push_back(&cell);
  }
  if (wrong.empty()) return 0;
  // The remainder keeps the index inside the list: a draw of 7 with three wrong cells takes index
  // 1. The empty list has to be turned away first, as a remainder by zero is undefined.
  PICROSS_CELL& cell = *wrong[static_cast<size_t>(CRand()) % wrong.size()];
  if (cell.state != kBlock) {
    ApplyState(cell, cell.state == kFree ? kFill : kFree);
    GetGrid()->RefreshItem(cell.item.Get());
  }
  if (HOMRoom* room = GetRoom()) room->ShowHintOnItem(cell.item.Get(), 0);
  return 2;
}

void HOMMinigamePicross::SkipEffects() {
  // A finished board keeps its picture: the click only skips the effect that shows it.
  if (IsStopped() || IsEffectRunning(false)) {
    HOMMinigameGrid::SkipEffects();
    return;
  }
  // A click on no item: the empty cells hide their items, so the pointer finds the cell itself.
  CellHandle* handle = GetHandleAtPoint(input::MouseManager::Instance().GetCursorPos(0));
  if (handle) Toggle(static_cast<PICROSS_CELL&>(*handle));
}

// ---- the editor ----

void HOMMinigamePicross::ToggleEditor(bool open) {
  if (!open) {
    if (!editor_) return;
    editor_->RequestClose();
    PrepareBoard();
    return;
  }
  // A second request to open, or a type without an editor, must leave before the board is cleared.
  if (editor_ || !minigames::MinigameEditors::Has(GetTypeName())) return;
  Clear();
  // Play has emptied the board, so the file is read again to put the design back as the cells'
  // states before the editor gets the game.
  Load(GetLayoutFile());
  editor_ = minigames::MinigameEditors::Make(GetTypeName(), *this);
}

void HOMMinigamePicross::OnEditorClosed() {
  Clear();
  // The board comes from the file again, so edits that were not saved are dropped here.
  Load(GetLayoutFile());
  PrepareBoard();
}

bool HOMMinigamePicross::ToggleCellAt(const Vec2& point) {
  CellHandle* handle = GetHandleAtPoint(point);
  if (!handle) return false;
  auto& cell = static_cast<PICROSS_CELL&>(*handle);
  // The cycle is fill, free, block and back to fill: a blocked cell has state 2, and (2 + 1) % 3
  // is 0.
  ApplyState(cell, (cell.state + 1) % kPicrossStateCount);
  cell.design = cell.state;
  return true;
}

std::string HOMMinigamePicross::GetSprite(int index) const {
  return index >= 0 && index < kPicrossStateCount ? sprites_[index] : std::string();
}

bool HOMMinigamePicross::SetCellImage(int index, const std::string& name) {
  if (index < 0 || index >= kPicrossStateCount) return false;
  // The fill sprite is tried before the name is stored, so a refused name leaves the sprites and
  // the board as they were.
  if (index == kFill && !LoadCellSprite(name)) return false;
  sprites_[index] = name;
  for (const std::unique_ptr<CellHandle>& handle : GetCellHandles()) {
    auto& cell = static_cast<PICROSS_CELL&>(*handle);
    // Applying the state a cell already has redraws it with the new name, or hides its item if the
    // name is now empty.
    if (cell.state == index) ApplyState(cell, index);
  }
  return true;
}

}  // namespace hom
