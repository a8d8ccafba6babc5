/*
 * Runs a puzzle in which one stroke must fill a whole board. A click goes through OnItemClicked to
 * Move, which fills the cells along a line or schedules them, and Tick then carries out the
 * delayed fills and places the arrows once nothing is filling. State changes pass through
 * ApplyState, which keeps the cell handle and the board's own value in step, because the solved
 * test reads the board while moves read the handle. Head and arrow targets are held as cell keys,
 * with 0 for none. Wins and hints that arrive during filling wait as flags for Tick.
 */
#include "minigames/grids/hom_minigame_fillgrid.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "core/log.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/minigame_data.h"
#include "hom/data/sound_data.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_room.h"
#include "minigames/grids/grid_layout_file.h"
#include "minigames/minigame_editors.h"
#include "script/scripthelper.h"
#include "script/write_lua.h"
#include "ui/ui_sprite.h"
#include "vfx/effects/vfx_partgrid.h"

namespace hom {

namespace {

// The order must follow the State enum, as a state's number indexes both these names and sprites_.
constexpr const char* kFillStateNames[] = {"free", "fill", "block"};
constexpr int kFillStateCount = 3;
constexpr GridLayoutFormat kFillGridLayout{"fillgrid", "FillgridInfo", kFillStateNames, kFillStateCount};
// SetCellImage's index of the arrows' image.
constexpr int kFillArrowImage = 3;
constexpr float kFillDefaultChangeDelay = 0.2f;
// Delays below this fill at once.
constexpr float kFillInstantDelay = 0.01f;
// The arrow picture is used unturned for up; way 1 (right) gets -90 degrees, 2 (down) -180 and 3
// (left) -270.
constexpr float kFillArrowTurn = -90.0f;

HOMMinigameBase* MakeFillGridGame(HOMRoom* room) { return new HOMMinigameFillGrid(room); }

// Case does not matter, so "Fill" gives 1. An unknown name gives kNone, which is 4 and so outside
// the tables indexed by state.
int FillStateOfName(const std::string& name) {
  for (int state = 0; state < kFillStateCount; ++state) {
    if (strcasecmp(name.c_str(), kFillStateNames[state]) == 0) return state;
  }
  return HOMMinigameFillGrid::kNone;
}

}  // namespace

void RegisterFillGridGame(HOMMinigameFactory& factory) { factory.Register("fillgrid", &MakeFillGridGame, false); }

bool HOMFillGridItemGrid::IsSolved() {
  // A board that failed to load has nothing to win.
  if (cells_.empty()) return false;
  // Blocked cells count as done, and cells without an item are passed over.
  return std::none_of(cells_.begin(), cells_.end(),
                      [](const GridCell& cell) { return cell.item && cell.value == HOMMinigameFillGrid::kFree; });
}

HOMMinigameFillGrid::HOMMinigameFillGrid(HOMRoom* room)
    : HOMMinigameGrid(room), self_(std::make_shared<HOMMinigameFillGrid*>(this)) {
  SetGrid(std::make_unique<HOMFillGridItemGrid>());
}

HOMMinigameFillGrid::~HOMMinigameFillGrid() = default;

// ---- cells ----

HOMMinigameFillGrid::FILL_CELL* HOMMinigameFillGrid::FindCell(const HOMItem* item) const {
  // A handle whose item is gone gives null from Get, so without this check a null item would match
  // that handle.
  if (!item) return nullptr;
  for (const std::unique_ptr<CellHandle>& handle : GetCellHandles()) {
    if (handle->item.Get() == item) return static_cast<FILL_CELL*>(handle.get());
  }
  return nullptr;
}

HOMMinigameFillGrid::FILL_CELL* HOMMinigameFillGrid::FindCellByKey(int32_t key) const {
  // 0 stands for "no cell" in head_ and in the arrow targets, so it must not be looked up as a
  // key.
  if (key == 0) return nullptr;
  for (const std::unique_ptr<CellHandle>& handle : GetCellHandles()) {
    if (handle->key == key) return static_cast<FILL_CELL*>(handle.get());
  }
  return nullptr;
}

HOMMinigameFillGrid::FILL_CELL* HOMMinigameFillGrid::GetHead() const { return FindCellByKey(head_); }

HOMItem* HOMMinigameFillGrid::GetArrow(int direction) const {
  return direction >= kUp && direction <= kLeft ? arrows_[direction].item.Get() : nullptr;
}

HOMMinigameFillGrid::FILL_CELL* HOMMinigameFillGrid::Neighbour(const FILL_CELL& cell, int direction) const {
  HOMMinigameItemGrid* grid = GetGrid();
  // The board cell's data is matched against the handles' keys, which is how a board position
  // leads back to a game cell. The result is null where the board has no neighbour or no handle
  // carries that key.
  const HOMMinigameGridSet::GridCell* next = grid->GetCellNeighbour(grid->FindCell(cell.item.Get()), direction);
  return next ? FindCellByKey(next->data) : nullptr;
}

std::string HOMMinigameFillGrid::GetCellItemSpec(int flags) const {
  if (flags == kFillArrowImage) return arrowSprite_;
  return flags >= 0 && flags < kFillStateCount ? sprites_[flags] : std::string();
}

void HOMMinigameFillGrid::SetCellState(CellHandle* handle, int state, bool initial) {
  if (handle) ApplyState(*static_cast<FILL_CELL*>(handle), state, initial ? Change::kSilent : Change::kPlayed);
}

void HOMMinigameFillGrid::ApplyState(FILL_CELL& cell, int state, Change change) {
  // Also turns away kNone, so applying an empty pending change leaves the cell as it was.
  if (state < 0 || state >= kFillStateCount) return;
  HOMItem* item = cell.item.Get();
  if (item) {
    const std::string& sprite = sprites_[state];
    HOMMinigameItemAnim* anim = change == Change::kPlayed ? GetItemAnim() : nullptr;
    // Falls back to setting the image directly when there is no item animation, when it declines
    // the change, or when the change is silent.
    if (!anim || !anim->SetItemImage(item, sprite, 0, 0)) item->SetImage(sprite);
    GetGrid()->SetCellValue(state, item, HOMMinigameGridSet::CellLock::kUnlocked);
  }
  // Recorded even when the item is gone, so the handle can hold a state that the board was not
  // given.
  cell.state = state;
  if (change == Change::kSilent) {
    cell.pending = kNone;
    // A negative remaining time marks the counter as idle, and Tick passes over such cells.
    // Without this a fill scheduled earlier would still arrive after a reset.
    cell.delay.remaining = -1.0f;
  } else if (item) {
    HOMAudioManager::Instance().PlayItemSound(item, kSoundOnUse, HOMAudioManager::GenericSound::kAllowed);
  }
}

void HOMMinigameFillGrid::RestoreStartingStates() {
  for (const std::unique_ptr<CellHandle>& handle : GetCellHandles()) {
    auto& cell = static_cast<FILL_CELL&>(*handle);
    // Blocked cells stay as they are; play turns free cells into filled ones and makes no blocks.
    if (cell.state != kBlock) ApplyState(cell, cell.initial, Change::kSilent);
  }
}

void HOMMinigameFillGrid::FillFreeCells() {
  for (const std::unique_ptr<CellHandle>& handle : GetCellHandles()) {
    auto& cell = static_cast<FILL_CELL&>(*handle);
    if (cell.state == kFree) ApplyState(cell, kFilled, Change::kPlayed);
  }
}

// ---- moves and arrows ----

void HOMMinigameFillGrid::Move(FILL_CELL* cell, int direction) {
  if (!GetGrid()) return;
  // With a head the move sweeps along a direction; without one it fills the single starting cell,
  // which is why kNoDirection passes only in that case.
  if (GetHead()) {
    if (direction < kUp || direction > kLeft) {
      LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
      return;
    }
    HideArrows();
    float delay = 0.0f;
    // Scheduled cells stay kFree until Tick fills them, so the walk goes by the board as it stands
    // now. With a ChangeDelay of 0.2, four free cells in a row fill after 0, 0.2, 0.4 and 0.6
    // seconds; with 0 they all fill within this call.
    for (FILL_CELL* next = cell; next && next->state == kFree; next = Neighbour(*next, direction)) {
      if (delay < kFillInstantDelay) {
        ApplyState(*next, kFilled, Change::kPlayed);
      } else {
        next->pending = kFilled;
        next->delay.duration = next->delay.remaining = delay;
      }
      // The head jumps to the end of the run at once, ahead of the fills still to come, so the
      // arrow targets below are worked out from the final cell.
      head_ = next->key;
      delay += changeDelay_;
    }
  } else {
    if (!cell) return;
    head_ = cell->key;
    ApplyState(*cell, kFilled, Change::kPlayed);
  }
  // The arrows are not shown yet: Tick calls PlaceArrows once the run has finished.
  arrowsDirty_ = true;
  const FILL_CELL* head = GetHead();
  for (int way = kUp; way <= kLeft; ++way) {
    // A target may be filled or blocked at this point; PlaceArrows drops those that are not free.
    const FILL_CELL* target = head ? Neighbour(*head, way) : nullptr;
    arrows_[way].target = target ? target->key : 0;
  }
}

void HOMMinigameFillGrid::PlaceArrows() {
  arrowsDirty_ = false;
  // The dirty flag is already cleared, so a round that has ended gets no arrows and no later
  // retry.
  if (IsRoundEnded()) return;
  bool offered = false;
  for (Arrow& arrow : arrows_) {
    const FILL_CELL* target = FindCellByKey(arrow.target);
    if (!target) continue;
    if (target->state != kFree) {
      arrow.target = 0;
      continue;
    }
    // Set before the items are checked, so a game without arrow pictures is not taken for a
    // boxed-in one.
    offered = true;
    HOMItem* item = arrow.item.Get();
    HOMItem* under = target->item.Get();
    if (!item || !under) continue;
    // Positions are not centres, so the arrow's own offset is taken off. If its centre lies (20,
    // 15) from its position and the cell's centre is (100, 100), the arrow goes to (80, 85).
    const Vec2 centreOffset = item->GetCenter(Placement::kAbsolute) - item->GetPosition(Placement::kAbsolute);
    item->SetPosition(under->GetCenter(Placement::kAbsolute) - centreOffset, Placement::kAbsolute);
    item->SetVisible(true);
  }
  // Boxed in only while free cells are left: a head that filled the last one has won.
  noMoves_ = !offered && !GetGrid()->IsSolved();
}

void HOMMinigameFillGrid::HideArrows() {
  for (Arrow& arrow : arrows_) {
    HOMItem* item = arrow.item.Get();
    if (item && item->IsVisibleFlagSet()) item->SetVisible(false);
    // Clearing the target along with the picture keeps an old offer from surviving into the next
    // move.
    arrow.target = 0;
  }
}

void HOMMinigameFillGrid::RemoveArrows() {
  HOMRoom* room = GetRoom();
  for (Arrow& arrow : arrows_) {
    HOMItem* item = arrow.item.Get();
    // The reference is dropped before the room removes the item, so the slot does not point at it
    // during the removal.
    arrow.item = nullptr;
    arrow.target = 0;
    if (item && room) room->RemoveItem(item);
  }
}

void HOMMinigameFillGrid::CreateArrows() {
  // Removing the old set first keeps a reload from leaving a second set of arrows in the room.
  RemoveArrows();
  HOMRoom* room = GetRoom();
  if (arrowSprite_.empty() || !room) return;
  ui::UISprite sprite;
  // Loaded just to prove that the picture exists and to learn its native size; the arrows are
  // items of their own.
  sprite.Load(arrowSprite_, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
  if (!sprite.HasImage()) {
    LOG_BADDATA("Warning: cannot load the fillgrid arrow sprite " << arrowSprite_ << ": the game has no arrows");
    return;
  }
  Vec2 size;
  sprite.GetNativeSize(&size, 1.0f);
  for (int way = kUp; way <= kLeft; ++way) {
    std::unique_ptr<HOMItem> item = MakeItem(arrowSprite_, arrowSprite_, Vec2(0.0f, 0.0f), size);
    if (!item) continue;
    item->SetVisible(false);
    item->SetRotation(kFillArrowTurn * static_cast<float>(way), RotationTarget::kItem);
    item->SetLayer(0);
    // The pointer has to be taken before the move below, which hands ownership to the room and
    // empties the local.
    arrows_[way].item = item.get();
    room->AddItem(std::move(item));
  }
}

void HOMMinigameFillGrid::PromptNoMoves() {
  // The member self_ is the lasting strong reference, so once the game is destroyed lock gives
  // null and the answer does nothing. Capturing this instead would leave a dangling pointer.
  const std::weak_ptr<HOMMinigameFillGrid*> self = self_;
  HOMPopupManager::Instance().ShowPrompt(
      L"fillgrid_no_moves_header", L"fillgrid_no_moves_txt", L"OK_TXT",
      [self](int, ui::UIWidget*) {
        if (const auto game = self.lock()) (*game)->ResetGame(0);
      },
      gameflow::PopupTiming::kAnimated, gameflow::PopupLayer::kNormal);
}

// ---- the layout file and parameters ----

void HOMMinigameFillGrid::ReadParameters() {
  HOMMinigameGrid::ReadParameters();
  changeDelay_ = GetParamFloat("ChangeDelay", kFillDefaultChangeDelay);
  // Rejects NaN, infinities and negative values. Zero is allowed and makes a whole run fill at
  // once.
  if (!std::isfinite(changeDelay_) || changeDelay_ < 0.0f) {
    LOG_BADDATA("Warning: fillgrid ChangeDelay " << changeDelay_ << " is no delay; " << kFillDefaultChangeDelay
                                                 << " is taken");
    changeDelay_ = kFillDefaultChangeDelay;
  }
  hintPartGridFile_ = GetParamString("HintPartGrid", "");
  // Dropped before the load, so a missing or unreadable file leaves no hint effect rather than the
  // previous one.
  hintPartGrid_.reset();
  if (hintPartGridFile_.empty()) return;
  auto grid = std::make_unique<vfx::VFXGridSet>();
  if (!grid->Load(hintPartGridFile_)) {
    LOG_BADDATA("Cannot load hint partgrid " << hintPartGridFile_);
    return;
  }
  grid->Restart();
  hintPartGrid_ = std::move(grid);
}

bool HOMMinigameFillGrid::Load(const std::string& path) {
  Clear();
  return ReadGridLayout(path, kFillGridLayout,
                        [this, &path](const luaplus::LuaObject& table) { return ReadInfoTable(table, path); });
}

bool HOMMinigameFillGrid::ReadInfoTable(const luaplus::LuaObject& table, const std::string& path) {
  // A board without a size grows to take its cells.
  GetGrid()->Load(table);
  // The pictures must be in place before any cell is made, because GetCellItemSpec and ApplyState
  // take them from sprites_.
  for (int index = 0; index < kFillStateCount; ++index) {
    sprites_[index] = script::GetString(table, kFillStateNames[index], "");
  }
  arrowSprite_ = script::GetString(table, "ArrowSprite", "");
  if (sprites_[kFree].empty()) LOG_ERROR("Cannot load sprite " << sprites_[kFree] << " (" << path << " names none)");
  // An unusable free sprite ends the load before any cell is read. The fill and block sprites are
  // not checked here and may be empty.
  if (!LoadCellSprite(sprites_[kFree])) return false;
  ForEachLayoutCell(table, path, [this, &path](const luaplus::LuaObject& entry, const GridLayoutCell& cell, int index) {
    ReadCell(entry, cell, index, path);
  });
  CreateArrows();
  return true;
}

void HOMMinigameFillGrid::ReadCell(const luaplus::LuaObject& entry, const GridLayoutCell& cell, int index,
                                   const std::string& path) {
  const std::string name = script::GetString(entry, "State", "");
  int state = FillStateOfName(name);
  if (state == kNone) {
    LOG_BADDATA("Warning: item " << index << " of " << path << " has the unknown state \"" << name << "\"");
    // An unknown state costs the cell its state but not its place: it joins the board as a free
    // cell.
    state = kFree;
  }
  CellHandle* made = CreateCellItem(cell.column, cell.row, cell.layer, state);
  // SetCellState does not touch initial, so it is recorded here. Otherwise a reset would turn a
  // cell that the layout had filled into a free one.
  if (made) static_cast<FILL_CELL*>(made)->initial = state;
}

bool HOMMinigameFillGrid::Save(const std::string& path) {
  return WriteGridLayout(path, kFillGridLayout, sprites_, *this,
                         [](const CellHandle& cell) { return static_cast<const FILL_CELL&>(cell).state; },
                         [this](WriteLua& writer) { writer.WriteString("ArrowSprite", arrowSprite_); });
}

bool HOMMinigameFillGrid::Clear() {
  head_ = 0;
  arrowsDirty_ = false;
  wonPending_ = false;
  HideArrows();
  return HOMMinigameGrid::Clear();
}

void HOMMinigameFillGrid::OnGridStart() { Load(GetLayoutFile()); }

// ---- play ----

void HOMMinigameFillGrid::StartGame() {
  // Without a head, the next click on a free cell picks a new starting point.
  head_ = 0;
  RestoreStartingStates();
  HOMMinigameGrid::StartGame();
}

void HOMMinigameFillGrid::Tick(float dt) {
  HOMMinigameGrid::Tick(dt);
  if (hintPartGrid_) hintPartGrid_->Update(dt);
  // Worked out afresh every frame from the running delays and the item animation.
  busy_ = false;
  for (const std::unique_ptr<CellHandle>& handle : GetCellHandles()) {
    auto& cell = static_cast<FILL_CELL&>(*handle);
    if (cell.delay.remaining < 0.0f) continue;
    // Set even if the delay runs out in this very frame, so arrows, a waiting win and a waiting
    // hint come a frame later at the earliest.
    busy_ = true;
    cell.delay.Update(dt);
    if (cell.delay.remaining < 0.0f) {
      ApplyState(cell, cell.pending, Change::kPlayed);
      cell.pending = kNone;
    }
  }
  if (HOMMinigameItemAnim* anim = GetItemAnim(); anim && anim->IsBusy()) busy_ = true;
  // Must follow the delay loop: PlaceArrows judges targets by their state, and a cell still
  // waiting to fill would look free.
  if (arrowsDirty_ && !busy_) PlaceArrows();
  // A win or a hint asked for while cells were filling waits for the last of them.
  if (!IsBusy()) {
    // A waiting win goes before a waiting hint. IsBusy being false means busy_ is false too, so
    // OnWin goes through instead of putting itself off again.
    if (wonPending_) {
      OnWin();
    } else if (hintPending_) {
      FillFreeCells();
      hintPending_ = false;
    }
  }
  if (noMoves_ && !IsBusy()) {
    PromptNoMoves();
    // Cleared at once so that one dead end brings one prompt and not one per frame.
    noMoves_ = false;
  }
}

// Works in stages over several frames: a solved board ends the round, then running fills and
// animations are waited out, then the win effect starts. While that effect runs, the first line
// answers, and true comes back once the end delay is done.
bool HOMMinigameFillGrid::CheckGameOver() {
  if (IsEffectRunning(false)) return IsEndDelayDone();
  if (!IsStopped()) {
    if (GetGrid()->IsSolved()) {
      EndRound();
      noMoves_ = false;
    }
    if (!IsStopped()) return false;
  }
  if (IsBusy()) return false;
  HOMMinigameItemAnim* anim = GetItemAnim();
  // On the last round the hiding animation can be switched off, and the win effect then follows
  // directly.
  if (anim && !(IsLastRound() && IsNoLastRoundAnim())) {
    std::vector<HOMItem*> items;
    for (const std::unique_ptr<CellHandle>& handle : GetCellHandles()) {
      if (HOMItem* item = handle->item.Get()) items.push_back(item);
    }
    AddListItemsToItemAnim(items, anim, ListItemsTo::kHide, nullptr, nullptr, nullptr, nullptr);
  }
  PlayWinEffect(false);
  return false;
}

void HOMMinigameFillGrid::OnWin() {
  if (busy_) {
    wonPending_ = true;
    return;
  }
  // Once run, the win is no longer pending: the frames after it must not run it again.
  wonPending_ = false;
  // Filling what is left makes the board count as solved, so CheckGameOver can end the round in
  // its usual way.
  FillFreeCells();
  const MinigameInfo* record = GetInfo();
  // Moves to the last round, counted from 0: 3 rounds give index 2, and 0 rounds give -1, which is
  // raised to 0.
  if (HOMMinigameHolder* holder = GetHolder(); holder && record) holder->SetRoundIndex(std::max(0, record->Rounds - 1));
}

void HOMMinigameFillGrid::ResetGame(int flag) {
  // Fills still waiting need no separate stop, since the silent restore below cancels their delays
  // as well.
  HideArrows();
  // Back to the layout's starting states, not to an empty board: the cells the layout filled
  // are part of the designed puzzle, which without them may have no solution.
  RestoreStartingStates();
  head_ = 0;
  arrowsDirty_ = false;
  HOMMinigameGrid::ResetGame(flag);
}

int HOMMinigameFillGrid::OnItemClicked(HOMItem* item) {
  if (const std::optional<int> screened = ScreenItemClick(item)) return *screened;
  for (int way = kUp; way <= kLeft; ++way) {
    // The null check keeps a null item from matching the empty slots of a game without arrows.
    if (!item || arrows_[way].item.Get() != item) continue;
    // Looked up before Move, which clears the arrow targets through HideArrows. The cell pointer
    // stays usable after that.
    FILL_CELL* target = FindCellByKey(arrows_[way].target);
    if (!target) {
      LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
      return 0;
    }
    Move(target, way);
    return 1;
  }
  FILL_CELL* cell = FindCell(item);
  if (!cell) return 0;
  // Once there is a head, a click on a cell is still taken but changes nothing; the arrows are
  // then the way to move.
  if (!GetHead() && cell->state == kFree) Move(cell, kNoDirection);
  return 1;
}

// With a hint effect the hint replays it and leaves the board alone, giving 0 while the last
// showing still runs. Without one, the hint fills all free cells, now or once the running fills
// are done.
int HOMMinigameFillGrid::ShowHint(std::unique_ptr<HOMGameItem>* /*target*/) {
  if (hintPartGrid_) {
    if (!hintPartGrid_->IsFinished()) return 0;
    hintPartGrid_->Restart();
    return 2;
  }
  if (busy_) {
    hintPending_ = true;
  } else {
    FillFreeCells();
  }
  return 2;
}

void HOMMinigameFillGrid::RenderOver(const Vec2& origin, float scale) {
  HOMMinigameGrid::RenderOver(origin, scale);
  if (hintPartGrid_) hintPartGrid_->Render(origin, scale);
}

void HOMMinigameFillGrid::RenderDebug(const Vec2& origin, float scale) {
  HOMMinigameGrid::RenderDebug(origin, scale);
  if (hintPartGrid_) hintPartGrid_->RenderDebug(origin, scale);
}

bool HOMMinigameFillGrid::IsBusy() const {
  // A hint effect on show counts as busy and so holds back a waiting win or prompt. The arrows
  // depend on busy_ alone and can still appear meanwhile.
  return busy_ || (hintPartGrid_ && !hintPartGrid_->IsFinished()) || HOMMinigameGrid::IsBusy();
}

bool HOMMinigameFillGrid::IsInteractive() const { return !wonPending_ && CanInteract(); }

// ---- the editor ----

void HOMMinigameFillGrid::ToggleEditor(bool open) {
  if (!open) {
    // Closing is just a request here; editor_ keeps its object for now.
    if (editor_) editor_->RequestClose();
    return;
  }
  if (editor_ || !minigames::MinigameEditors::Has(GetTypeName())) return;
  // Played moves are thrown away so that the editor starts from the layout as it is stored.
  Clear();
  Load(GetLayoutFile());
  editor_ = minigames::MinigameEditors::Make(GetTypeName(), *this);
}

void HOMMinigameFillGrid::OnEditorClosed() {
  Clear();
  // Reads the file again, so edits that were not saved are lost.
  Load(GetLayoutFile());
}

bool HOMMinigameFillGrid::ToggleCellAt(const Vec2& point) {
  CellHandle* handle = GetHandleAtPoint(point);
  if (!handle) return false;
  auto& cell = static_cast<FILL_CELL&>(*handle);
  // Goes round free, fill, block and back to free: 0, 1, 2, then (2 + 1) % 3 = 0.
  ApplyState(cell, (cell.state + 1) % kFillStateCount, Change::kPlayed);
  // The editor's cycling designs the board: a reset keeps what it made.
  cell.initial = cell.state;
  return true;
}

std::string HOMMinigameFillGrid::GetSprite(int index) const {
  if (index == kFillArrowImage) return arrowSprite_;
  return index >= 0 && index < kFillStateCount ? sprites_[index] : std::string();
}

bool HOMMinigameFillGrid::SetCellImage(int index, const std::string& name) {
  if (index == kFillArrowImage) {
    arrowSprite_ = name;
    // Changes arrows that already exist. If none were made, the name is just stored, and
    // CreateArrows uses it when it next runs without a new layout replacing it.
    for (Arrow& arrow : arrows_) {
      if (HOMItem* item = arrow.item.Get()) item->SetImage(name);
    }
    return true;
  }
  if (index < 0 || index >= kFillStateCount) return false;
  // Checked before the name is stored, so a refused free sprite leaves the old one in use.
  if (index == kFree && !LoadCellSprite(name)) return false;
  sprites_[index] = name;
  for (const std::unique_ptr<CellHandle>& handle : GetCellHandles()) {
    auto& cell = static_cast<FILL_CELL&>(*handle);
    // Applying the state a cell already has swaps in the new picture without a sound. It also
    // cancels a delayed fill on that cell.
    if (cell.state == index) ApplyState(cell, index, Change::kSilent);
  }
  return true;
}

}  // namespace hom
