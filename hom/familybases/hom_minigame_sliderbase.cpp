/*
 * Lets the player drag pieces over a board, freely or held to cells. Tick drives it: a press on
 * the hovered piece makes it held_, Drag turns mouse travel into MoveEntry calls, and Release
 * snaps the piece and asks the family whether it is correct. MoveEntry keeps a piece inside its
 * bounds, then either undoes a colliding move or pushes the neighbours. CheckGameOver tests for
 * the win only while nothing is held. Cell-bounded pieces cannot move before SetupGrid or SetBoard
 * has given the board its size. hovered_ and held_ point into entries_, so they are dropped before
 * their piece is deleted.
 */
#include "hom/familybases/hom_minigame_sliderbase.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/log.h"
#include "graphics/dd_man.h"
#include "graphics/screen.h"
#include "hom/data/minigame_data.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_rules.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/rooms/hom_room.h"
#include "ui/fonts/font_manager.h"
#include "ui/input/mouse_manager.h"

namespace hom {

namespace {

constexpr float kSliderContinueSeconds = 4.0f;
// Squared multiples of the pixel width: the drag's start, its least step, a push and a snap.
constexpr float kSliderDragStart = 16.0f;
// The square roots give the distances: 16 stands for 4 pixel widths, 0.25 for half a pixel width
// and 0.025 for about 0.16 of one.
constexpr float kSliderMinStep = 0.25f;
constexpr float kSliderMinSnap = 0.025f;

// One pixel of the screen in normalised units; (0, 0) while the screen has no size.
Vec2 SliderPixel() {
  if (g_screen.width == 0 || g_screen.height == 0) return Vec2(0.0f, 0.0f);
  return Vec2(1.0f / static_cast<float>(g_screen.width), 1.0f / static_cast<float>(g_screen.height));
}

float SquaredLength(const Vec2& v) { return v.x * v.x + v.y * v.y; }

// Whether the ranges from..to (both ends included) share a cell.
bool SliderSpansMeet(int from1, int to1, int from2, int to2) {
  // Spans 1..2 and 2..4 meet in cell 2, while 1..2 and 3..4 do not meet. The tests from the second
  // span's side catch a short span lying wholly inside a long one.
  return (from1 >= from2 && from1 <= to2) || (to1 >= from2 && to1 <= to2) || (from2 >= from1 && from2 <= to1) ||
         (to2 >= from1 && to2 <= to1);
}

// How far a moves along one axis to leave b, or 0.
float SliderSeparation(float aMin, float aMax, float bMin, float bMax) {
  // The sign gives the direction. With a at 0.30 to 0.40 and b at 0.35 to 0.45, the far edge of a
  // is inside b and the answer is -0.05; with a at 0.40 to 0.50 it is +0.05.
  if (aMin > bMin && aMin < bMax) return bMax - aMin;
  if (aMax > bMin && aMax < bMax) return bMin - aMax;
  return 0.0f;
}

void SetSliderGlow(HOMItem* item, bool on) {
  if (item) item->SetGlowing(on, on ? GlowListing::kListed : GlowListing::kUnlisted, GlowActions::kKeep, "");
}

}  // namespace

HOMMinigameSliderBase::HOMMinigameSliderBase(HOMRoom* room) : HOMMinigameBase(room) { SetTag(kFamilyKind); }

HOMMinigameSliderBase::~HOMMinigameSliderBase() = default;

void HOMMinigameSliderBase::SetBoard(int columns, int rows, const Vec2& origin, const Vec2& cellSize) {
  columns_ = columns;
  rows_ = rows;
  origin_ = origin;
  cellSize_ = cellSize;
}

// ---- pieces and the board ----

HOMMinigameSliderBase::SliderEntry* HOMMinigameSliderBase::AddEntry(HOMItem* item, int data) {
  auto entry = std::make_unique<SliderEntry>();
  entry->item = item;
  entry->data = data;
  entries_.push_back(std::move(entry));
  // Growing entries_ moves only the owning pointers, so this one stays valid until the piece is
  // removed or EndGame clears the list.
  return entries_.back().get();
}

void HOMMinigameSliderBase::RemoveEntry(const SliderEntry* entry) {
  // Tick would go on using the deleted piece if either pointer still held it. Both are dropped
  // even when just one refers to it.
  if (entry && (entry == held_ || entry == hovered_)) {
    DropHoverAndHold();
    dragging_ = false;
  }
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [entry](const std::unique_ptr<SliderEntry>& owned) { return owned.get() == entry; }),
                 entries_.end());
}

void HOMMinigameSliderBase::SetupGrid() {
  // The box starts inside out so that the first item sets both corners. With no items the extent
  // comes out as -1, and the test below fails the setup.
  Vec2 min(1.0f, 1.0f);
  Vec2 max(0.0f, 0.0f);
  Vec2 largest(0.0f, 0.0f);
  for (const std::unique_ptr<SliderEntry>& entry : entries_) {
    const HOMItem* item = entry->item.Get();
    if (!item) continue;
    const Vec2 position = item->GetHomePosition();
    const Vec2 size = item->GetSize();
    min = Vec2(std::min(min.x, position.x), std::min(min.y, position.y));
    max = Vec2(std::max(max.x, position.x + size.x), std::max(max.y, position.y + size.y));
    largest = Vec2(std::max(largest.x, size.x), std::max(largest.y, size.y));
  }
  const Vec2 extent = max - min;
  const std::string name = GetInfo() ? GetInfo()->Name : std::string();
  if (extent.x <= 0.0f || extent.y <= 0.0f || largest.x <= 0.0f || largest.y <= 0.0f) {
    LOG_ERROR("Error setting up grid for minigame " << name << " !!!");
    SetSetupFailed();
    return;
  }
  // The pieces together must reach further than the largest single piece on both axes, otherwise
  // the setup fails.
  if (extent.x > largest.x && extent.y > largest.y) {
    // Counts are rounded to the nearest whole, so small gaps between pieces do no harm: an extent
    // of 0.42 with a largest piece of 0.1 gives 4.2 and thus 4 columns. The largest piece becomes
    // the cell size.
    SetBoard(static_cast<int>(std::floor(extent.x / largest.x + 0.5f)),
             static_cast<int>(std::floor(extent.y / largest.y + 0.5f)), min, largest);
    return;
  }
  LOG_ERROR("Error, some items are larger than the grid for minigame " << name << " !!!");
  SetSetupFailed();
}

void HOMMinigameSliderBase::PositionToCell(const Vec2& position, int* column, int* row, bool nearest) const {
  // A board that was never set up has no cell size to divide by; every position then reads as cell
  // 0, 0.
  if (cellSize_.x <= 0.0f || cellSize_.y <= 0.0f) {
    *column = 0;
    *row = 0;
    return;
  }
  const Vec2 d = position - origin_;
  const Vec2 pixel = SliderPixel();
  // Nearest rounds, so 2.6 cells gives 3; otherwise the value is floored and 2.6 gives 2. The
  // small bias absorbs float error at a cell's edge: on a screen 1000 pixels wide it is 0.0005, so
  // 2.9999 still gives 3.
  const Vec2 bias = nearest ? Vec2(0.5f, 0.5f) : pixel * 0.5f;
  *column = static_cast<int>(std::floor(d.x / cellSize_.x + bias.x));
  *row = static_cast<int>(std::floor(d.y / cellSize_.y + bias.y));
}

Vec2 HOMMinigameSliderBase::CellToPosition(int column, int row) const {
  return origin_ + Vec2(static_cast<float>(column) * cellSize_.x, static_cast<float>(row) * cellSize_.y);
}

void HOMMinigameSliderBase::UpdateEntryCell(SliderEntry* entry, bool nearest) const {
  const HOMItem* item = entry ? entry->item.Get() : nullptr;
  if (!item || !UsesCellGrid()) return;
  PositionToCell(item->GetPosition(Placement::kAbsolute), &entry->column, &entry->row, nearest);
}

// The item is not tested here; PiecesOverlap and MoveEntry do that before they call.
void HOMMinigameSliderBase::GetPieceBox(const SliderEntry* entry, Vec2* min, Vec2* max) const {
  const HOMItem* item = entry->item.Get();
  *min = item->GetPosition(Placement::kAbsolute);
  // On a cell grid the box comes from the cells and not from the item's size: a width of 2 with
  // cells 0.1 wide makes 0.2.
  const Vec2 size = UsesCellGrid() ? Vec2(static_cast<float>(entry->width) * cellSize_.x,
                                          static_cast<float>(entry->height) * cellSize_.y)
                                   : item->GetSize();
  *max = *min + size;
}

bool HOMMinigameSliderBase::PiecesOverlap(const SliderEntry* a, const SliderEntry* b, Vec2* separation) const {
  if (!a || !b || !a->item.Get() || !b->item.Get()) return false;
  Vec2 aMin, aMax, bMin, bMax;
  GetPieceBox(a, &aMin, &aMax);
  GetPieceBox(b, &bMin, &bMax);
  // The comparisons are strict, so pieces that merely touch along an edge do not overlap.
  if (!(aMin.x < bMax.x && aMax.x > bMin.x && aMin.y < bMax.y && aMax.y > bMin.y)) return false;
  const Vec2 pixel = SliderPixel();
  // The result is the move that takes a off b on each axis, which is why PushOthers passes the
  // piece to be shoved as a.
  Vec2 apart(SliderSeparation(aMin.x, aMax.x, bMin.x, bMax.x), SliderSeparation(aMin.y, aMax.y, bMin.y, bMax.y));
  // Less than half a pixel is treated as float error, so pieces lying side by side do not block
  // each other.
  if (std::fabs(apart.x) < pixel.x * 0.5f) apart.x = 0.0f;
  if (std::fabs(apart.y) < pixel.y * 0.5f) apart.y = 0.0f;
  if (separation) *separation = apart;
  return apart.x != 0.0f || apart.y != 0.0f;
}

// The target matters only in cell mode. Otherwise the overlap is read from the item's present
// position, so MoveEntry has to place the item before it asks.
bool HOMMinigameSliderBase::CollidesAt(const SliderEntry* entry, const Vec2& target, const Vec2& delta) const {
  const bool cellMode = UsesCellGrid() && UsesCellBounds();
  int column = 0;
  int row = 0;
  if (cellMode) {
    PositionToCell(target, &column, &row, false);
    // A piece between two cells reaches into the next one on the side it moves to. With cells 0.1
    // wide and the origin at 0, a target of 0.23 lies in column 2: moving right tests column 3,
    // moving left tests column 2.
    if (delta.x > 0.0f) ++column;
    if (delta.y > 0.0f) ++row;
  }
  for (const std::unique_ptr<SliderEntry>& other : entries_) {
    if (other.get() == entry) continue;
    const HOMItem* item = other->item.Get();
    // Hidden items block nothing. A piece without an item still blocks its cells in cell mode.
    if (item && !item->IsVisible()) continue;
    if (cellMode) {
      // This relies on the stored cells of the other pieces, which MoveEntry and SnapEntry keep up
      // to date.
      if (SliderSpansMeet(column, column + entry->width - 1, other->column, other->column + other->width - 1) &&
          SliderSpansMeet(row, row + entry->height - 1, other->row, other->row + other->height - 1)) {
        return true;
      }
    } else if (item && PiecesOverlap(entry, other.get(), nullptr)) {
      return true;
    }
  }
  return false;
}

void HOMMinigameSliderBase::PushOthers(SliderEntry* entry, bool lockX, bool lockY) {
  const bool cellMode = UsesCellGrid() && UsesCellBounds();
  const float pixelWidth = SliderPixel().x;
  for (size_t i = 0; i < entries_.size(); ++i) {
    SliderEntry* other = entries_[i].get();
    const HOMItem* item = other->item.Get();
    if (other == entry || !item || !item->IsVisible()) continue;
    // In cell mode only a piece recorded in the same cell as the mover is shoved.
    if (cellMode && (other->column != entry->column || other->row != entry->row)) continue;
    Vec2 shove;
    if (!PiecesOverlap(other, entry, &shove)) continue;
    // The mover's locks limit the shove too, so a piece sliding sideways does not nudge its
    // neighbours up or down.
    if (lockX) shove.x = 0.0f;
    if (lockY) shove.y = 0.0f;
    // The last argument marks the move as a push, which ends the chain: the shoved piece pushes
    // nobody, and its move is undone if it runs into another piece.
    if (SquaredLength(shove) > kSliderMinStep * pixelWidth * pixelWidth) MoveEntry(other, shove, true, true);
  }
}

void HOMMinigameSliderBase::MoveEntry(SliderEntry* entry, const Vec2& delta, bool push, bool pushed) {
  HOMItem* item = entry ? entry->item.Get() : nullptr;
  if (!item) return;
  // A board without cells has nowhere to move to.
  if (UsesCellBounds() && (columns_ < 1 || rows_ < 1)) return;
  Vec2 min, max;
  GetPieceBox(entry, &min, &max);
  const Vec2 position = min;
  const Vec2 size = max - min;
  // Being pushed outweighs both the caller's wish to push and the family's CanPush.
  const bool pushing = !pushed && (push || CanPush(entry));
  const bool lockX = lockHorizontal_ || !CanMoveHorizontally(entry);
  const bool lockY = lockVertical_ || !CanMoveVertically(entry);
  const Vec2 d(lockX ? 0.0f : delta.x, lockY ? 0.0f : delta.y);
  Vec2 boundsMin, boundsMax;
  if (UsesCellBounds()) {
    boundsMin = origin_;
    // This cell index is one past the last on both axes, so its position is the far corner of the
    // board.
    boundsMax = CellToPosition(columns_, rows_);
  } else {
    GetPlayArea(&boundsMin, &boundsMax);
  }
  Vec2 target = position + d;
  // The piece's size is taken off the far bound so that its whole box stays inside: with bounds
  // 0.1 to 0.9 and a width of 0.2, x ends between 0.1 and 0.7.
  target.x = std::min(std::max(target.x, boundsMin.x), boundsMax.x - size.x);
  target.y = std::min(std::max(target.y, boundsMin.y), boundsMax.y - size.y);
  item->SetPosition(target, Placement::kAbsolute);
  // A colliding move is undone as a whole, not shortened to the point of contact. A pushing piece
  // skips the test and keeps its new place.
  if (!pushing && CollidesAt(entry, target, d)) item->SetPosition(position, Placement::kAbsolute);
  // The cell must be current before PushOthers runs, since that compares cells. Nearest means a
  // piece changes cell once it is halfway across.
  UpdateEntryCell(entry, true);
  if (pushing) PushOthers(entry, lockX, lockY);
}

void HOMMinigameSliderBase::SnapEntry(SliderEntry* entry, bool cascade) {
  HOMItem* item = entry ? entry->item.Get() : nullptr;
  if (!item || columns_ < 1 || rows_ < 1) return;
  const Vec2 position = item->GetPosition(Placement::kAbsolute);
  PositionToCell(position, &entry->column, &entry->row, true);
  const Vec2 d = CellToPosition(entry->column, entry->row) - position;
  const float pixelWidth = SliderPixel().x;
  // A piece that already sits on its cell ends here, and its neighbours are not snapped either.
  if (SquaredLength(d) <= kSliderMinSnap * pixelWidth * pixelWidth) return;
  // Moving with push set keeps the snap from being undone by a collision; whatever is in the way
  // gets shoved.
  MoveEntry(entry, d, true, false);
  if (!cascade || !CanPush(entry)) return;
  for (size_t i = 0; i < entries_.size(); ++i) {
    SliderEntry* other = entries_[i].get();
    const HOMItem* otherItem = other->item.Get();
    // Passing false for the cascade stops the neighbours from snapping everyone again, so the
    // recursion is one level deep.
    if (other != entry && otherItem && otherItem->IsVisible()) SnapEntry(other, false);
  }
}

// ---- life cycle ----

bool HOMMinigameSliderBase::CanResetNow() const { return !dragging_ && IsResettable() && !IsEffectRunning(false); }

void HOMMinigameSliderBase::Setup(const MinigameInfo* record) {
  HOMMinigameBase::Setup(record);
  LookUpItemList();
  SetupRules();
  // Both parameters default to -1, so a rule is off unless its value is above 0.
  lockCorrect_ = GetParamFloat("LockCorrect", -1.0f) > 0.0f;
  noLastRoundAnim_ = GetParamFloat("NoLastRoundAnim", -1.0f) > 0.0f;
  if (record && !record->ItemAnim.empty()) SetupItemAnim(record->ItemAnim);
  // A restored game returns before InitEntries and SetupGrid, keeping the pieces and board as the
  // restore left them.
  if (record && RestoreSave(record)) {
    SetInactive(false);
    return;
  }
  PlayEndDelayFX(false);
  InitEntries();
  // The grid is measured from the pieces' items, so the pieces have to exist first.
  if (UsesCellGrid()) SetupGrid();
}

void HOMMinigameSliderBase::StartGame() {
  // Setup clears the inactive state after a restore, so a resumed game is not scrambled again.
  if (IsInactive()) {
    ShuffleEntries();
    if (HOMMinigameItemAnim* anim = GetItemAnim()) {
      std::vector<HOMItem*> items;
      for (const std::unique_ptr<SliderEntry>& entry : entries_) {
        if (HOMItem* item = entry->item.Get()) items.push_back(item);
      }
      AddListItemsToItemAnim(items, anim, ListItemsTo::kShow, nullptr, nullptr, nullptr, nullptr);
    }
  }
  HOMMinigameBase::StartGame();
}

void HOMMinigameSliderBase::DropHoverAndHold() {
  if (hovered_) SetSliderGlow(hovered_->item.Get(), false);
  if (held_) SetSliderGlow(held_->item.Get(), false);
  hovered_ = nullptr;
  held_ = nullptr;
}

void HOMMinigameSliderBase::EndGame() {
  // The glow is switched off through the pieces, so this has to come before entries_ is cleared.
  DropHoverAndHold();
  dragging_ = false;
  entries_.clear();
  HOMMinigameBase::EndGame();
}

void HOMMinigameSliderBase::OnWin() {
  // A running effect is left alone, so a second win call does not start the win effect again.
  if (IsEffectRunning(false)) return;
  DropHoverAndHold();
  PlayWinEffect(false);
}

void HOMMinigameSliderBase::RequestExit() {
  // An exit request is ignored while a piece is in the player's hand.
  if (!held_) HOMMinigameBase::RequestExit();
}

HOMMinigameSliderBase::SliderEntry* HOMMinigameSliderBase::FindEntry(const HOMItem* item) const {
  for (const std::unique_ptr<SliderEntry>& entry : entries_) {
    if (item && entry->item.Get() == item) return entry.get();
  }
  return nullptr;
}

bool HOMMinigameSliderBase::GetItemState(HOMItem* item, uint32_t* flags) const {
  const SliderEntry* entry = FindEntry(item);
  if (!entry) return false;
  if (flags) {
    // Bit 1 stands for a piece that can move on some axis, 2 for a correct one and 8 for the one
    // being held; they are added to the flags passed in.
    if (CanMoveHorizontally(entry) || CanMoveVertically(entry)) *flags |= 1u;
    if (entry->correct) *flags |= 2u;
    if (entry == held_) *flags |= 8u;
  }
  return true;
}

// ---- the mouse ----

HOMMinigameSliderBase::SliderEntry* HOMMinigameSliderBase::PieceUnderMouse(const Vec2& mouse) const {
  for (const std::unique_ptr<SliderEntry>& entry : entries_) {
    HOMItem* item = entry->item.Get();
    // With LockCorrect on, a correct piece no longer answers to the mouse and can be neither
    // hovered nor picked up. Where pieces overlap, the first hit in entries_ order wins.
    if (!item || (entry->correct && lockCorrect_)) continue;
    if (item->HitTest(mouse)) return entry.get();
  }
  return nullptr;
}

void HOMMinigameSliderBase::SetHovered(SliderEntry* entry) {
  if (hovered_) SetSliderGlow(hovered_->item.Get(), false);
  if (entry) SetSliderGlow(entry->item.Get(), true);
  hovered_ = entry;
}

void HOMMinigameSliderBase::Drag(const Vec2& mouse) {
  // A screen without a size gives no pixel to measure drags by.
  if (g_screen.width == 0 || g_screen.height == 0) return;
  const float pixelWidth = SliderPixel().x;
  // The distance is measured from the point of the press, so a click with a slight tremor, up to 4
  // pixel widths, never moves the piece.
  if (!dragging_) dragging_ = SquaredLength(mouse - grabPos_) > kSliderDragStart * pixelWidth * pixelWidth;
  if (dragging_) {
    const Vec2 d = mouse - lastMouse_;
    // Returning without updating lastMouse_ lets slow travel add up: steps of 0.3 pixel widths are
    // held back until together they exceed half a pixel width.
    if (SquaredLength(d) <= kSliderMinStep * pixelWidth * pixelWidth) return;
    // Without free movement each step follows one axis, chosen anew every time, and MoveEntry
    // drops the travel on the locked one.
    if (!AllowsFreeMovement()) {
      const float aspect = static_cast<float>(g_screen.width) / static_cast<float>(g_screen.height);
      if (CanMoveHorizontally(held_) && std::fabs(d.y * aspect) < std::fabs(d.x)) {
        lockVertical_ = true;
        lockHorizontal_ = false;
      } else if (CanMoveVertically(held_)) {
        lockHorizontal_ = true;
        lockVertical_ = false;
      }
    }
    MoveEntry(held_, d, false, false);
  }
  // Before the drag begins this still follows the mouse, so the piece does not jump by the travel
  // it took to start.
  lastMouse_ = mouse;
}

void HOMMinigameSliderBase::Release() {
  // The drag's locks must be gone before the snap, or MoveEntry would drop the correction on the
  // locked axis.
  lockVertical_ = false;
  lockHorizontal_ = false;
  if (UsesCellBounds()) SnapEntry(held_, true);
  // Judged after the snap, so the family sees the piece where it came to rest.
  held_->correct = IsEntryCorrect(held_);
  SetSliderGlow(held_->item.Get(), false);
  // Cleared before InitUI, which keeps the buttons locked for as long as a piece is held.
  held_ = nullptr;
  dragging_ = false;
  InitUI();
}

void HOMMinigameSliderBase::Tick(float dt) {
  input::MouseManager& mouseManager = input::MouseManager::Instance();
  const input::PointerState* pointer = mouseManager.GetPointer(0);
  const bool down = pointer && pointer->buttons[0].down;
  const Vec2 mouse = mouseManager.GetCursorPos(0);
  const MinigameInfo* record = GetInfo();
  if (IsEffectRunning(false)) {
    // During an effect the pieces take no input; a press only skips the effect, and only when the
    // record has ClickContinue.
    if (record && record->ClickContinue && down) SkipActiveEffect(true);
  } else if (held_) {
    if (down) {
      Drag(mouse);
    } else {
      Release();
    }
  } else {
    SliderEntry* under = PieceUnderMouse(mouse);
    if (under != hovered_) SetHovered(under);
    HOMMinigameRules* rules = GetRules();
    if (hovered_ && down && (!rules || rules->AllowsItem(hovered_->item.Get()))) {
      held_ = hovered_;
      // Set directly and not through SetHovered, so the glow stays on during the drag until
      // Release turns it off.
      hovered_ = nullptr;
      lastMouse_ = grabPos_ = mouse;
      dragging_ = false;
      lockVertical_ = false;
      lockHorizontal_ = false;
      InitUI();
    }
  }
  HOMMinigameBase::Tick(dt);
}

// ---- the end of a round ----

bool HOMMinigameSliderBase::CheckGameOver() {
  // A win is not tested in mid-drag, because a piece may pass through its right place before it is
  // let go.
  if (held_) return false;
  if (IsEffectRunning(false) && IsEndDelayDone()) return true;
  if (!IsStopped()) {
    if (IsSolved()) EndRound();
    // When EndRound has stopped the game, this same call goes on to the win effect.
    if (!IsStopped()) return false;
  }
  if (IsBusy()) return false;
  DropHoverAndHold();
  PlayWinEffect(false);
  HOMMinigameItemAnim* anim = GetItemAnim();
  // With NoLastRoundAnim on, the last round leaves its pieces out of the hiding animation.
  if (anim && !(IsLastRound() && noLastRoundAnim_)) {
    std::vector<HOMItem*> items;
    for (const std::unique_ptr<SliderEntry>& entry : entries_) {
      if (HOMItem* item = entry->item.Get()) items.push_back(item);
    }
    AddListItemsToItemAnim(items, anim, ListItemsTo::kHide, [](HOMItem*, void*) { return 1; }, nullptr, nullptr,
                           nullptr);
  }
  const MinigameInfo* record = GetInfo();
  HOMRoom* room = GetRoom();
  if (record && record->ClickContinue && room) room->ShowMessage("CLICK_TO_CONTINUE", kSliderContinueSeconds, 0);
  return false;
}

// ---- interface and debug drawing ----

void HOMMinigameSliderBase::InitUI() {
  HOMMinigameUIBase* ui = GetUI();
  if (!ui) return;
  if (ui->HasFindList()) {
    std::vector<ItemCell> items;
    for (const std::unique_ptr<SliderEntry>& entry : entries_) items.push_back({entry->item.Get(), entry->correct});
    SetItemCells(*ui, items);
  } else {
    ui->RefreshNoList();
  }
  // The grab and the release both call InitUI, so the lock follows held_ in both directions.
  ui->LockButtons(held_ != nullptr);
}

void HOMMinigameSliderBase::RenderDebug(const Vec2& origin, float scale) {
  HOMMinigameBase::RenderDebug(origin, scale);
  dd::DDMan& dd = dd::DDMan::Instance();
  FontManager& fonts = FontManager::Instance();
  for (const std::unique_ptr<SliderEntry>& entry : entries_) {
    const HOMItem* item = entry->item.Get();
    if (!item || !item->IsVisible()) continue;
    const Vec2 at = item->GetPosition(Placement::kAbsolute);
    dd.AddBox2D(at, at + item->GetSize(), kDebugPieceColour, false);
    // The upper line is the piece's column and row, the lower one its width and height in cells.
    fonts.Print(at, "%i,%i\n%i,%i", entry->column, entry->row, entry->width, entry->height);
  }
  for (int row = 0; row < rows_; ++row) {
    for (int column = 0; column < columns_; ++column) {
      // The position of the cell one further on both axes is this cell's far corner. A board
      // without columns or rows draws no cells.
      dd.AddBox2D(CellToPosition(column, row), CellToPosition(column + 1, row + 1), kDebugCellColour, false);
    }
  }
  dd.AddBox2D(origin_, CellToPosition(columns_, rows_), kDebugBoardColour, false);
}

}  // namespace hom
