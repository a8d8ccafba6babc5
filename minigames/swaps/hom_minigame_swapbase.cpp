/*
 * Carries a swap game from set-up to win. A piece's index in pieces_ is its home slot and
 * piece->slot is where it stands now, so exchanges change the slots and leave the list order
 * alone. Clicks, drags, hints, the shuffle and the self-solve all exchange through SwapPair, which
 * derived games override to keep their own data in step. Outcomes are flagged on the pieces and
 * reported by TickReports once the items are idle. After OnWin each tick calls FixRotations until
 * it leaves finishing_ false, and CheckGameOver then ends the round and plays the win effect.
 */
#include "minigames/swaps/hom_minigame_swapbase.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "core/log.h"
#include "core/random.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_drag_item.h"
#include "hom/items/hom_drag_tracker.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_layout.h"
#include "hom/minigame/hom_minigame_rules.h"
#include "hom/minigame/hom_minigame_steps.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_room.h"
#include "minigames/common/hom_item_manipulator.h"
#include "ui/input/mouse_manager.h"

namespace hom {

namespace {

// Answers of the mouse and hint methods. A refused click differs from an unhandled one: the game
// knew the item but would not act on it.
constexpr int kNotHandled = 0;
constexpr int kHandled = 1;
constexpr int kHintShown = 2;
constexpr int kRefused = 3;
// Bits that GetItemState adds to the caller's flags, leaving the bits already there untouched.
constexpr uint32_t kStateMovable = 1;
constexpr uint32_t kStateHome = 2;
constexpr uint32_t kStateSelected = 8;
// More steps than degrees cannot be told apart on screen; the bound also keeps a hostile value
// out of the integer conversion.
constexpr float kMaxSteps = 360.0f;

bool SameNameNoCase(const std::string& a, const std::string& b) {
  // The sizes are compared first because std::equal reads as many characters of b as a has. The
  // casts matter too: std::tolower is undefined for negative char values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

HOMItem* LastItemNamed(const HOMRoom& room, const std::string& name) {
  const std::vector<HOMItem*>& items = room.GetItems();
  // Walked from the back, so among items of the same name the one added last is taken.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (*it && SameNameNoCase((*it)->GetName(), name)) return *it;
  }
  return nullptr;
}

Vec2 PointerPosition(int pointer) { return input::MouseManager::Instance().GetCursorPos(pointer); }

bool IsPointerDown(int pointer) {
  const input::PointerState* state = input::MouseManager::Instance().GetPointer(pointer);
  // A pointer that has no state counts as released.
  return state && state->buttons[0].down;
}

bool UsesMultiTouch() {
  HOMSysOpt* options = HOMSysOpt::Instance();
  return options && options->UsesMultiTouch();
}

bool SwapsOnClick() {
  HOMSysOpt* options = HOMSysOpt::Instance();
  // Without options a click swaps, whereas UsesMultiTouch answers false in the same case.
  return !options || options->SwapOnClick();
}

int ReadBoundedInt(const HOMMinigameBase& game, const std::string& key) {
  return game.GetParamInt(key, -1, -1, kMaxSteps, num::OutOfRange::kClamp);
}

}  // namespace

HOMMinigameSwapBase::HOMMinigameSwapBase(HOMRoom* room) : HOMMinigameBase(room) { SetTag(kFamily); }

HOMMinigameSwapBase::~HOMMinigameSwapBase() {
  // Covers a game destroyed without EndGame, whose handle would otherwise stay with the tracker.
  if (trackerId_ != 0) HOMDragTracker::Instance().RemoveHandle(trackerId_);
}

// ---- set-up and options ----

void HOMMinigameSwapBase::ReadParameters() {
  const int steps = ReadBoundedInt(*this, "EnableRotate");
  // 1 merely switches turning on and stands for four steps of 90 degrees. Other values are the
  // step count itself, so 8 gives steps of 45 degrees; 0 and -1 leave turning off, as the code
  // tests for steps_ > 1.
  steps_ = steps == 1 ? 4 : steps;
  darkenIncorrect_ = GetParamFloat("DarkenIncorrect", -1.0f) > 0.0f;
  lockCorrect_ = GetParamFloat("LockCorrect", -1.0f) > 0.0f;
  alignment_ = ReadBoundedInt(*this, "Alignment");
  useLayoutRotate_ = GetParamFloat("UseLayoutRotate", -1.0f) > 0.0f;
  disableToggle_ = GetParamFloat("DisableToggle", -1.0f) > 0.0f;
  enableFX_ = GetParamFloat("EnableFX", -1.0f) > 0.0f;
  dragItems_ = GetParamFloat("DragItems", -1.0f) > 0.0f;
  dragTopmost_ = GetParamFloat("DragTopmost", -1.0f) > 0.0f;
  enableOnWrong_ = GetParamFloat("EnableOnWrong", -1.0f) > 0.0f;
  // Picking up by drag replaces the toggling of a selection by clicks.
  if (dragItems_) disableToggle_ = true;
  HOMSysOpt* options = HOMSysOpt::Instance();
  if (options && options->PicksItemStatesEachFrame()) dragTopmost_ = true;
}

void HOMMinigameSwapBase::Setup(const MinigameInfo* record) {
  HOMMinigameBase::Setup(record);
  HOMRoom* room = GetRoom();
  // The zero test keeps a repeated set-up from adding a second handle.
  if (dragItems_ && room && trackerId_ == 0) {
    trackerId_ = HOMDragTracker::Instance().AddRoomHandle(room, ReleaseLookup::kByMode);
  }
  LookUpItemList();
  SetupRules();
  HOMSysOpt* options = HOMSysOpt::Instance();
  if (steps_ > 1 && AllowsPieceRotation() && options && options->UsesRotatorItem()) CreateRotator();
  // The layout has to be loaded before any piece is made, because AddPiece looks up each item's
  // waypoint in it.
  if (useLayoutRotate_ && record && !record->Layout.empty()) LoadLayout(record->Layout);
  if (record && !record->ItemAnim.empty()) {
    SetupItemAnim(record->ItemAnim);
    if (HOMMinigameItemAnim* anim = GetItemAnim()) anim->SetMatchEffects(enableFX_ ? 1 : 0);
  }
  PlayEndDelayFX(false);
  if (RestoreSave(record)) {
    if (HasValidSnapshotPieces()) {
      // Marks the game as already under way, so that StartGame does not shuffle the restored
      // arrangement.
      SetInactive(false);
      return;
    }
    LOG_ERROR("Failed to resume minigame " << record->Name
                                           << ": the saved pieces do not stand each in its own slot at a valid step !!");
  }
  // A restore that failed part-way has made some pieces already; building on them would put one
  // item in two pieces.
  pieces_.clear();
  if (GetItemList()) {
    BuildPieces();
    if (room) room->SortItems(SortTiming::kLater);
  }
}

void HOMMinigameSwapBase::CreateRotator() {
  HOMRoom* room = GetRoom();
  if (!room) return;
  // The room owns the rotator and rotator_ only refers to it, so the reference is taken before
  // ownership moves. The item neither saves nor restores state, as each set-up makes it anew.
  auto rotator = std::make_unique<HOMItemManipulator>(room);
  rotator->SetSavesState(false);
  rotator->SetRestoresState(false);
  rotator->Init(kRotatorName, "", 0, 0, 1, 1, 0, "");
  rotator_ = rotator.get();
  room->AddItem(std::move(rotator));
}

bool HOMMinigameSwapBase::HasValidSnapshotPieces() const {
  std::vector<bool> taken(pieces_.size(), false);
  for (const auto& piece : pieces_) {
    // Distinct slots that all lie within the list form a permutation: each slot is held exactly
    // once. The exchange code and the self-solve depend on that.
    if (piece->slot < 0 || static_cast<size_t>(piece->slot) >= pieces_.size() || taken[piece->slot]) return false;
    taken[piece->slot] = true;
    // With turning off only step 0 is valid; with four steps 0 to 3 are.
    const int steps = steps_ > 1 ? steps_ : 1;
    if (piece->rotationStep < 0 || piece->rotationStep >= steps) return false;
  }
  return true;
}

HOMItem* HOMMinigameSwapBase::FindLatestRoomItem(const std::string& name) const {
  const HOMRoom* room = GetRoom();
  return room ? LastItemNamed(*room, name) : nullptr;
}

std::unique_ptr<HOMSwapPiece> HOMMinigameSwapBase::CreatePiece() { return std::make_unique<HOMSwapPiece>(); }

HOMSwapPiece* HOMMinigameSwapBase::AddPiece(const std::string& name, const ItemListEntry* entry) {
  HOMRoom* room = GetRoom();
  if (!room) return nullptr;
  std::unique_ptr<HOMSwapPiece> piece = CreatePiece();
  // Nothing is added when the item is missing, so the caller gets null and the next piece takes
  // this index.
  HOMItem* item = LastItemNamed(*room, name);
  if (!item || !piece) {
    LOG_BADDATA("Warning: Item " << name << " does not exist in room!");
    return nullptr;
  }
  item->SetActive(true);
  // Put at its home position before the waypoint search below, which tests what lies under the
  // item where it stands.
  item->SetPosition(item->GetHomePosition(), Placement::kRelative);
  piece->item = item;
  piece->entry = entry;
  // A new piece starts at home: its slot equals the index it is about to get.
  piece->slot = static_cast<int32_t>(pieces_.size());
  if (useLayoutRotate_ && GetLayout()) {
    for (HOMLayoutWaypoint* waypoint : GetLayout()->GetWaypoints()) {
      // The first waypoint under the item wins. Its angle at this moment is kept in slotAngle, so
      // that later only the change since then is added to the item's rotation.
      if (!waypoint || !item->HitTest(waypoint->GetPos())) continue;
      piece->waypoint = waypoint;
      piece->slotAngle = waypoint->rot;
      break;
    }
  }
  HOMSwapPiece* added = piece.get();
  // Called before the piece is listed, so GetSlotIndex still gives -1 for it inside the hook.
  OnPieceAdded(added);
  pieces_.push_back(std::move(piece));
  return added;
}

// ---- the life cycle ----

void HOMMinigameSwapBase::StartGame() {
  PlayEndDelayFX(false);
  // Only a fresh game is shuffled; a resumed one was made active in Setup.
  if (IsInactive()) ShufflePieces();
  HOMMinigameBase::StartGame();
}

void HOMMinigameSwapBase::EndGame() {
  if (trackerId_ != 0) HOMDragTracker::Instance().RemoveHandle(trackerId_);
  // Selection, hover and pointer entries are raw pointers into pieces_, so they go before the
  // pieces do.
  ForgetPieceRefs();
  pieces_.clear();
  if (HOMItem* rotator = rotator_.Get()) {
    rotator_ = nullptr;
    rotator->SetDeleted(true);
    if (HOMRoom* room = GetRoom()) room->RemoveItem(rotator);
  }
  HOMMinigameBase::EndGame();
}

void HOMMinigameSwapBase::OnWin() {
  ForgetGlows();
  if (IsEffectRunning(false)) {
    SkipActiveEffect(false);
  } else {
    // Starts the self-solve, which Tick carries on. If an effect is already running the puzzle is
    // past that point, and the effect is skipped instead.
    finishing_ = true;
  }
}

void HOMMinigameSwapBase::PlayWinEffect(bool required) {
  // From here on ReportCorrect deactivates items too, so a report that is still pending cannot
  // leave an item active.
  lockCorrect_ = true;
  for (const auto& piece : pieces_) {
    if (HOMItem* item = piece->item.Get()) item->SetActive(false);
  }
  HOMMinigameBase::PlayWinEffect(required);
}

// Keeps CheckGameOver waiting until the self-solve has left finishing_ false.
bool HOMMinigameSwapBase::IsBusy() const { return finishing_ || HOMMinigameBase::IsBusy(); }

bool HOMMinigameSwapBase::IsItemBusy(HOMItem* item, int mode) const {
  if (HOMMinigameBase::IsItemBusy(item, mode)) return true;
  // A non-zero mode asks about the item alone. Mode 0 asks whether the player may use it, and once
  // the game has ended early a self-solve or any running animation blocks all items.
  if (mode || !IsEndedEarly()) return false;
  HOMMinigameItemAnim* anim = GetItemAnim();
  return finishing_ || (anim && anim->IsBusy());
}

bool HOMMinigameSwapBase::TryHint() {
  // A hint may exchange pieces or drop the selection, which would pull the dragged piece from
  // under the pointer or mix with the self-solve.
  if (finishing_ || dragging_) return false;
  return HOMMinigameBase::TryHint();
}

bool HOMMinigameSwapBase::GetItemState(HOMItem* item, uint32_t* flags) const {
  HOMSwapPiece* piece = FindPiece(item);
  if (!piece) return false;
  // The tests called below are virtual and not const, so the const is cast away for them.
  auto* self = const_cast<HOMMinigameSwapBase*>(this);
  if (flags) {
    if (self->CanMovePiece(piece)) *flags |= kStateMovable;
    if (self->IsPieceHome(piece, -1)) *flags |= kStateHome;
    if (piece == selected_) *flags |= kStateSelected;
  }
  return true;
}

void HOMMinigameSwapBase::ClampAllItems() {
  for (const auto& piece : pieces_) {
    if (HOMItem* item = piece->item.Get()) ClampItemToPlayArea(item);
  }
}

void HOMMinigameSwapBase::InitUI() {
  HOMMinigameUIBase* ui = GetUI();
  if (!ui) return;
  if (!ui->HasFindList()) {
    ui->RefreshNoList();
    return;
  }
  std::vector<ItemCell> cells;
  for (const auto& piece : pieces_) {
    // The home flag goes into the cell as it is now, which is why selections and exchanges call
    // this method again.
    if (const HOMItem* item = piece->item.Get()) cells.push_back({item, IsPieceHome(piece.get(), -1)});
  }
  SetItemCells(*ui, cells);
}

// ---- pieces: home, rotation, glows ----

int HOMMinigameSwapBase::GetSlotIndex(const HOMSwapPiece* piece) const {
  // Gives the piece's home slot, not the one it stands in; -1 for null or for a piece that is not
  // listed.
  for (size_t i = 0; i < pieces_.size(); ++i) {
    if (pieces_[i].get() == piece) return static_cast<int>(i);
  }
  return -1;
}

float HOMMinigameSwapBase::GetPieceAngle(const HOMSwapPiece* piece) const {
  if (!piece || steps_ < 1) return 0.0f;
  // Step 3 of 8 gives 135 degrees.
  return static_cast<float>(piece->rotationStep) / static_cast<float>(steps_) * 360.0f;
}

bool HOMMinigameSwapBase::IsPieceHomeIgnoringTurn(HOMSwapPiece* piece, int slot, bool turned) {
  if (!piece) return false;
  // Asks whether the piece stands in the given slot, with -1 meaning its own. A piece of index 0
  // standing in slot 2 gives false for -1 and true for 2; the hint and the self-solve use the
  // second form to find whose home it occupies. Passing false for turned leaves the rotation out
  // of the question.
  const int index = slot == -1 ? GetSlotIndex(piece) : slot;
  if (index < 0) return false;
  return index == piece->slot && !(steps_ > 1 && turned);
}

bool HOMMinigameSwapBase::IsPieceHome(HOMSwapPiece* piece, int slot) {
  return piece && IsPieceHomeIgnoringTurn(piece, slot, piece->rotationStep != 0);
}

bool HOMMinigameSwapBase::AreAllPiecesHome() {
  return std::all_of(pieces_.begin(), pieces_.end(), [this](const std::unique_ptr<HOMSwapPiece>& piece) {
    // Pieces without an item cannot hold up the win, and an empty list counts as solved.
    return !piece->item.Get() || IsPieceHome(piece.get(), -1);
  });
}

bool HOMMinigameSwapBase::CanMovePiece(HOMSwapPiece* piece) {
  HOMItem* item = piece ? piece->item.Get() : nullptr;
  return item && !IsItemBusy(item, false);
}

void HOMMinigameSwapBase::UpdatePieceRotation(HOMSwapPiece* piece) {
  HOMItem* item = piece ? piece->item.Get() : nullptr;
  if (!item) return;
  if (steps_ > 1 || useLayoutRotate_) {
    float angle = steps_ < 2 ? 0.0f : GetPieceAngle(piece);
    // Only the turn of the waypoint since it was paired with the piece is added. Step 1 of 4, a
    // waypoint now at 90 and a slotAngle of 30 give 90 + 60 = 150 degrees.
    if (useLayoutRotate_ && piece->waypoint) angle += piece->waypoint->rot - piece->slotAngle;
    item->SetRotation(angle, RotationTarget::kViaState);
  }
  HOMSysOpt* options = HOMSysOpt::Instance();
  if (darkenIncorrect_ && options) options->GetItemTint(item, !IsPieceHome(piece, -1));
}

void HOMMinigameSwapBase::RotatePiece(HOMSwapPiece* piece) {
  HOMItem* item = piece ? piece->item.Get() : nullptr;
  if (!item || steps_ < 2 || IsLockedHome(piece)) return;
  const int old = piece->rotationStep;
  // One step forward, wrapping from the last to 0: with four steps 3 becomes 0, and the animation
  // below is given 270 and 0 degrees.
  piece->rotationStep = old + 1 >= steps_ ? 0 : old + 1;
  UpdatePieceRotation(piece);
  const bool home = IsPieceHome(piece, -1);
  if (HOMMinigameItemAnim* anim = GetItemAnim()) {
    const float steps = static_cast<float>(steps_);
    anim->RotateItem(item, static_cast<float>(old) / steps * 360.0f,
                     static_cast<float>(piece->rotationStep) / steps * 360.0f, item->GetCenter(Placement::kAbsolute),
                     home, 0);
  }
  if (home) {
    // Only flagged here; TickReports reports it once the turn has finished and the item is no
    // longer busy.
    piece->correctPending = true;
    if (piece == hover_ || piece == selected_) ForgetGlows();
  } else if (enableOnWrong_) {
    piece->wrongPending = true;
  }
}

void HOMMinigameSwapBase::TurnHome(HOMSwapPiece* piece) {
  HOMItem* item = piece->item.Get();
  // Read before the step is cleared, because the animation needs the angle it starts from.
  const float from = GetPieceAngle(piece);
  piece->rotationStep = 0;
  HOMMinigameItemAnim* anim = GetItemAnim();
  // Without an animation to turn it, the item is turned at once so that it shows its step.
  if (!item || steps_ < 2 || !anim ||
      !anim->RotateItem(item, from, 0.0f, item->GetCenter(Placement::kAbsolute), true, 0)) {
    UpdatePieceRotation(piece);
  }
}

void HOMMinigameSwapBase::SetSelectionGlow(HOMSwapPiece* piece, bool on) {
  HOMItem* item = piece ? piece->item.Get() : nullptr;
  if (item) item->SetGlowing(on, on ? GlowListing::kListed : GlowListing::kUnlisted, GlowActions::kKeep, "");
}

void HOMMinigameSwapBase::SetHoverGlow(HOMSwapPiece* piece, bool on) {
  HOMItem* item = piece ? piece->item.Get() : nullptr;
  if (item) item->SetGlowing(on, GlowListing::kUnlisted, GlowActions::kKeep, "");
}

void HOMMinigameSwapBase::ForgetGlows() {
  SetSelectionGlow(selected_, false);
  SetHoverGlow(hover_, false);
  selected_ = nullptr;
  hover_ = nullptr;
}

void HOMMinigameSwapBase::ForgetPieceRefs() {
  ForgetGlows();
  // Needed besides the glows: a stale pointer here would be compared or dereferenced on a later
  // tick.
  lastToggled_ = nullptr;
  std::fill(std::begin(pointerHover_), std::end(pointerHover_), nullptr);
}

void HOMMinigameSwapBase::DropSelection() {
  HOMSwapPiece* dropped = selected_;
  ForgetGlows();
  // Remembered so that UpdateHover does not light the piece again while the same press still rests
  // on it. Set after ForgetGlows, which clears selected_.
  lastToggled_ = dropped;
  InitUI();
}

// ---- the shuffle and the exchange ----

void HOMMinigameSwapBase::ShufflePieces() {
  if (pieces_.empty()) return;
  // While set, exchanges place items at once instead of animating them.
  shuffling_ = true;
  topLayer_ = 0;
  for (size_t i = 0; i < pieces_.size(); ++i) {
    HOMSwapPiece* piece = pieces_[i].get();
    HOMItem* item = piece->item.Get();
    if (!item) continue;
    // The layer for a dragged item: one less than the lowest initial layer, and at most 0. Initial
    // layers 5 and -3 give -4.
    topLayer_ = std::min(topLayer_, item->GetInitialLayer() - 1);
    const int index = static_cast<int>(i);
    // Only pieces still in their own slot are moved on. An exchange cannot bring either piece
    // home: this one leaves its slot and the partner gets a slot that is not its own. With three
    // pieces, slots 0, 1, 2 may become 2, 1, 0 and then 1, 2, 0.
    if (piece->slot != index || !CanMovePiece(piece)) continue;
    std::vector<HOMSwapPiece*> candidates;
    for (const auto& other : pieces_) {
      HOMSwapPiece* candidate = other.get();
      if (candidate == piece || !candidate->item.Get() || candidate->slot == index) continue;
      if (CanMovePiece(candidate) && CanSwapPieces(piece, candidate)) candidates.push_back(candidate);
    }
    if (candidates.size() == 1) {
      SwapPair(piece, candidates.front());
    } else if (!candidates.empty()) {
      SwapPair(piece, candidates[static_cast<size_t>(CRand()) % candidates.size()]);
    }
  }
  shuffling_ = false;
  HOMMinigameItemAnim* anim = GetItemAnim();
  // A second pass, because rotation, tint and the home flag have to be taken from the final slots.
  // A random step may be 0, so a piece can remain unturned.
  for (size_t i = 0; i < pieces_.size(); ++i) {
    HOMSwapPiece* piece = pieces_[i].get();
    HOMItem* item = piece->item.Get();
    if (!item) continue;
    if (item->IsActive() && CanMovePiece(piece) && steps_ > 1 && AllowsPieceRotation()) {
      piece->rotationStep = static_cast<int32_t>(static_cast<unsigned>(CRand()) % static_cast<unsigned>(steps_));
    }
    UpdatePieceRotation(piece);
    if (anim) anim->ShowItem(item, IsPieceHome(piece, static_cast<int>(i)) ? 1 : 0, 0);
  }
}

void HOMMinigameSwapBase::SwapPair(HOMSwapPiece* a, HOMSwapPiece* b) { SwapPieces({a, b}); }

void HOMMinigameSwapBase::MoveOrPlace(HOMItem* item, const Vec2& target) {
  HOMMinigameItemAnim* anim = GetItemAnim();
  // The animation may decline the move; the item is then placed directly, so it reaches the target
  // either way.
  if (!shuffling_ && anim && anim->MoveItem(item, target, nullptr, nullptr)) return;
  item->SetPosition(target, Placement::kRelative);
}

void HOMMinigameSwapBase::PlaceSwapPair(HOMSwapPiece* d, HOMSwapPiece* e, const Vec2& dTarget, const Vec2& offset) {
  HOMItem* dItem = d->item.Get();
  HOMItem* eItem = e->item.Get();
  // Reads the position of d, so it has to run before either item has moved.
  const Vec2 eTarget = dItem->GetPosition(Placement::kRelative) + offset;
  OnPieceMoving(d, dTarget, true);
  OnPieceMoving(e, eTarget, true);
  HOMMinigameItemAnim* anim = GetItemAnim();
  if (!shuffling_ && anim && anim->MoveItemPair(dItem, eItem, 0, 0, dTarget, eTarget, 0, 0)) return;
  dItem->SetPosition(dTarget, Placement::kRelative);
  eItem->SetPosition(eTarget, Placement::kRelative);
}

void HOMMinigameSwapBase::SwapPieces(const std::vector<HOMSwapPiece*>& list) {
  // Hover glows are cleared even if the list turns out too short, since the held pieces may be
  // about to move.
  for (HOMSwapPiece*& held : pointerHover_) {
    SetHoverGlow(held, false);
    held = nullptr;
  }
  std::vector<HOMSwapPiece*> cycle;
  for (HOMSwapPiece* piece : list) {
    if (!piece) {
      LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
      continue;
    }
    HOMItem* item = piece->item.Get();
    if (!item) continue;
    if (std::find(cycle.begin(), cycle.end(), piece) != cycle.end()) {
      LOG_ERROR("duplicated item in swap set detected and ignored: " << item->GetName());
      continue;
    }
    cycle.push_back(piece);
  }
  // Null entries, pieces without item and repeats are gone by now; fewer than two pieces left
  // means there is nothing to exchange.
  if (cycle.size() < 2) return;

  // The first piece's slot, remembered for the last piece, which moves into it.
  HOMSwapPiece first = *cycle.front();
  HOMItem* firstItem = first.item.Get();
  const int firstLayer = firstItem->GetLayer();
  const Vec2 firstPosition = firstItem->GetPosition(Placement::kRelative);
  const Vec2 firstSize = firstItem->GetSize();

  // Outside a drag, two pieces go as one animated pair. During a drag they are handled singly,
  // because the dragged item is not standing at its slot.
  const bool pairAtOnce = cycle.size() == 2 && !(dragItems_ && dragging_);
  HOMLayout* layout = GetLayout();
  // Each piece takes the slot of the next and the last takes that of the first: slots 0, 1, 2
  // become 1, 2, 0. The forward order reads the next piece before it is changed, and only the
  // first has to be remembered.
  for (size_t k = 0; k < cycle.size(); ++k) {
    HOMSwapPiece* d = cycle[k];
    const bool last = k + 1 == cycle.size();
    HOMSwapPiece* e = last ? &first : cycle[k + 1];
    HOMItem* dItem = d->item.Get();
    HOMItem* eItem = last ? firstItem : e->item.Get();
    // The entry belongs to the slot and changes hands with it. The rotation step stays with the
    // piece.
    d->entry = e->entry;
    d->slot = e->slot;
    if (PiecesFollowWaypoints()) d->waypoint = e->waypoint;
    if (layout && PiecesFollowWaypoints() && dItem && eItem) {
      HOMLayoutWaypoint* waypointA = nullptr;
      HOMLayoutWaypoint* waypointB = nullptr;
      layout->SwapLayeredItems(dItem, last ? cycle.front()->item.Get() : eItem, &waypointA, &waypointB);
    }
    // Games that trade only looks stop here: slot and entry have changed, while layer and position
    // stay.
    if (!MovesPiecesOnSwap()) continue;
    const int eLayer = last ? firstLayer : eItem->GetLayer();
    const Vec2 ePosition = last ? firstPosition : eItem->GetPosition(Placement::kRelative);
    const float eHeight = last ? firstSize.y : eItem->GetSize().y;
    dItem->SetLayer(eLayer);
    d->slotAngle = e->slotAngle;
    // Alignment 1 lines up bottom edges instead of top edges. With d 80 high at y 100 and e 50
    // high at y 200 the offset is 30: d goes to 170 and e to 130, so the bottoms stay at 250 and
    // 180.
    const Vec2 offset = alignment_ == 1 ? Vec2(0.0f, dItem->GetSize().y - eHeight) : Vec2();
    Vec2 target = ePosition - offset;
    if (pairAtOnce) {
      if (k == 0) PlaceSwapPair(d, cycle[1], target, offset);
      continue;
    }
    // The dragged item is wherever the pointer took it, so its partner is sent to the place the
    // drag began.
    if (d != selected_ && dragItems_ && dragging_ && cycle.size() == 2) target = startPosition_ - offset;
    OnPieceMoving(d, target, true);
    MoveOrPlace(dItem, target);
  }
  if (HOMRoom* room = GetRoom()) room->SortItems(SortTiming::kLater);
}

void HOMMinigameSwapBase::FlagSwappedPieces(const std::vector<HOMSwapPiece*>& list) {
  for (HOMSwapPiece* piece : list) {
    if (!piece) continue;
    // Comes after the exchange, so the display follows the new slot. The home verdict is only
    // flagged, and TickReports delivers it once the item has arrived.
    UpdatePieceRotation(piece);
    if (IsPieceHome(piece, -1)) {
      piece->correctPending = true;
    } else if (enableOnWrong_) {
      piece->wrongPending = true;
    }
    if (HOMItem* item = piece->item.Get()) PlayItemEffect("_onswapstart", item, item->GetPosition(Placement::kAbsolute));
  }
}

void HOMMinigameSwapBase::SwapPairWithEffects(HOMSwapPiece* a, HOMSwapPiece* b) {
  if (!a || !b) return;
  SwapPair(a, b);
  FlagSwappedPieces({a, b});
}

// ---- reports ----

void HOMMinigameSwapBase::ReportCorrect(HOMItem* item, bool playSound) {
  HOMMinigameBase::ReportCorrect(item, playSound);
  if (!item) return;
  if (enableFX_) PlayItemEffect("_oncorrect", item, item->GetPosition(Placement::kAbsolute));
  // Done after the effect and the base's report, so a locked item still shows both.
  if (lockCorrect_) item->SetActive(false);
}

void HOMMinigameSwapBase::OnItemWrong(HOMItem* item) {
  HOMMinigameBase::OnItemWrong(item);
  if (item && enableFX_) PlayItemEffect("_onwrong", item, item->GetPosition(Placement::kAbsolute));
}

void HOMMinigameSwapBase::TickReports() {
  heldBackReports_ = 0;
  bool firstCorrect = true;
  for (const auto& owned : pieces_) {
    HOMSwapPiece* piece = owned.get();
    HOMItem* item = piece->item.Get();
    if (!item || !(piece->correctPending || piece->wrongPending)) continue;
    if (IsItemBusy(item, true)) {
      // The flag stays set, so the report is tried again on the next tick.
      ++heldBackReports_;
      continue;
    }
    // Correct goes first; if both flags are set, the wrong report follows on a later tick. Only
    // the first correct report of a tick asks for the sound, so several pieces landing together do
    // not stack it.
    if (piece->correctPending) {
      piece->correctPending = false;
      UpdatePieceRotation(piece);
      ReportCorrect(item, firstCorrect);
      firstCorrect = false;
    } else {
      piece->wrongPending = false;
      UpdatePieceRotation(piece);
      OnItemWrong(item);
    }
  }
}

// ---- the tick ----

void HOMMinigameSwapBase::Tick(float dt) {
  // Runs before the reports, so that what it flags can be reported in the same tick if the item is
  // idle.
  if (finishing_) FixRotations();
  TickReports();
  if (!IsEffectRunning(false) && !finishing_) {
    // Has to come before TickDrag, which accepts a press only on the piece already in hover_.
    UpdateHover();
    if (dragItems_ && GetRoom() && trackerId_ != 0) TickDrag(dt);
  }
  TickRotator();
  HOMMinigameBase::Tick(dt);
}

void HOMMinigameSwapBase::TickPaused() {
  const HOMDragHandle* handle = trackerId_ != 0 ? HOMDragTracker::Instance().FindHandle(trackerId_) : nullptr;
  // A drag in progress keeps following the pointer during a pause. With a time step of 0 the lift
  // does not advance.
  if (handle && handle->IsBusy(-1)) Tick(0.0f);
}

void HOMMinigameSwapBase::TickRotator() {
  auto* rotator = static_cast<HOMItemManipulator*>(rotator_.Get());
  if (!rotator) return;
  HOMItem* item = selected_ ? selected_->item.Get() : nullptr;
  if (!item) {
    rotator->SetVisible(false);
    return;
  }
  rotator->SetVisible(true);
  // Attached only when the followed item changes; the update by zero time lets it take up the new
  // item in this tick.
  if (rotator->GetFollowed() != item) {
    rotator->Attach(item, &HOMMinigameSwapBase::OnRotatorClicked, this);
    rotator->Update(0.0f);
  }
}

void HOMMinigameSwapBase::OnRotatorClicked(HOMItemManipulator* rotator, int event, void* game) {
  auto* self = static_cast<HOMMinigameSwapBase*>(game);
  if (!self || !rotator || event != HOMItemManipulator::kClick) return;
  HOMSwapPiece* target = self->selected_ ? self->selected_ : self->hover_;
  HOMItem* item = target ? target->item.Get() : nullptr;
  // A click is ignored when the rotator still follows another item than the one now selected or
  // hovered.
  if (item && rotator->GetFollowed() == item) self->RotatePiece(target);
}

// ---- hover ----

HOMSwapPiece* HOMMinigameSwapBase::HoverCandidate(const Vec2& point) {
  // Walked from the back, so where items overlap the piece listed last is taken. Locked or busy
  // pieces do not block those beneath.
  for (auto it = pieces_.rbegin(); it != pieces_.rend(); ++it) {
    HOMSwapPiece* piece = it->get();
    HOMItem* item = piece->item.Get();
    if (item && !IsLockedHome(piece) && CanMovePiece(piece) && item->HitTest(point)) return piece;
  }
  return nullptr;
}

void HOMMinigameSwapBase::UpdateHover() {
  if (UsesMultiTouch()) {
    UpdateTouchHover();
    return;
  }
  HOMSwapPiece* candidate = IsPointerDown(0) ? HoverCandidate(PointerPosition(0)) : nullptr;
  // The selected piece already glows, and during a drag on any handle no other piece may light up.
  if (candidate == selected_ || HOMDragTracker::Instance().IsAnyHandleBusy()) candidate = nullptr;
  if (candidate != hover_) {
    // A hovered piece that has since been selected keeps its glow.
    if (hover_ != selected_) SetHoverGlow(hover_, false);
    hover_ = candidate;
    if (candidate && candidate != lastToggled_) SetHoverGlow(candidate, true);
  }
  // The mark lasts only while the pointer rests on the toggled piece; a fresh press on it glows
  // again.
  if (lastToggled_ != hover_) lastToggled_ = nullptr;
}

void HOMMinigameSwapBase::UpdateTouchHover() {
  // The pointers' pieces are found anew on each call, so released or moved fingers leave nothing
  // behind.
  for (HOMSwapPiece*& held : pointerHover_) {
    SetHoverGlow(held, false);
    held = nullptr;
  }
  const bool trackerBusy = HOMDragTracker::Instance().IsAnyHandleBusy();
  int holding = 0;
  for (int pointer = 0; pointer < kPointers && holding < 2; ++pointer) {
    if (!IsPointerDown(pointer) || trackerBusy) continue;
    HOMSwapPiece* candidate = HoverCandidate(PointerPosition(pointer));
    if (!candidate || candidate == selected_) continue;
    pointerHover_[pointer] = candidate;
    SetHoverGlow(candidate, true);
    ++holding;
  }
  // Two fingers on two pieces replace the one-piece selection, so the selected piece is let go.
  if (holding == 2) {
    SetSelectionGlow(selected_, false);
    selected_ = nullptr;
  }
}

int HOMMinigameSwapBase::ReleaseHeldItem(int pointer, HOMItem* item) {
  if (!UsesMultiTouch() || pointer < 0 || pointer >= kPointers) return kNotHandled;
  if (HOMSwapPiece* held = pointerHover_[pointer]) {
    if (held != selected_) SetHoverGlow(held, false);
    pointerHover_[pointer] = nullptr;
  }
  // For pointers other than 0 the release itself serves as the click; for pointer 0 only the hover
  // is cleared.
  return pointer != 0 ? OnItemClicked(item) : kNotHandled;
}

// ---- click mode ----

bool HOMMinigameSwapBase::RotatesOnClick() const {
  auto* self = const_cast<HOMMinigameSwapBase*>(this);
  // Turning by click is left to the rotator item where one exists, and it needs the option by
  // which clicks swap; otherwise OnItemMouseDown turns the piece on the press.
  return steps_ > 1 && self->AllowsPieceRotation() && !rotator_.Get() && SwapsOnClick();
}

int HOMMinigameSwapBase::OnItemMouseDown(HOMItem* item) {
  if (IsEffectRunning(false) || IsStopped() || IsSetupFailed() ||
      HOMInteractionManager::Instance().IsInputLocked(kLockClicks)) {
    return kNotHandled;
  }
  if (IsItemBusy(item, false)) return kRefused;
  if (HOMMinigameRules* rules = GetRules()) {
    if (!rules->AllowsItem(item)) return kRefused;
    if (rules->ConsumesItem(item)) return kHandled;
  }
  const bool swapOnClick = SwapsOnClick();
  // In drag mode disableToggle_ is set as well, so a press stops here unless a plain press is
  // meant to turn the piece.
  if ((rotator_.Get() || swapOnClick) && disableToggle_) return kRefused;
  HOMSwapPiece* piece = FindPiece(item);
  if (!piece || IsLockedHome(piece) || !CanMovePiece(piece)) return kNotHandled;
  if (!rotator_.Get() && !swapOnClick) {
    RotatePiece(piece);
    return kHandled;
  }
  // A selected piece the click will turn keeps its selection through the press: the press of the
  // same click must not drop what the release is about to turn.
  if (piece != selected_ || RotatesOnClick()) return kNotHandled;
  DropSelection();
  return kHandled;
}

int HOMMinigameSwapBase::OnItemClicked(HOMItem* item) {
  if (std::optional<int> screened = ScreenItemClick(item)) return *screened;
  if (dragItems_) return kNotHandled;
  // The rotator reports its own clicks through OnRotatorClicked.
  if (item && item == rotator_.Get()) return kRefused;
  HOMSwapPiece* piece = FindPiece(item);
  if (piece && piece == selected_) {
    if (RotatesOnClick()) {
      RotatePiece(piece);
      return kHandled;
    }
    if (disableToggle_) return kRefused;
    DropSelection();
    return kHandled;
  }
  if (!piece) return kNotHandled;
  if (IsLockedHome(piece) || !CanMovePiece(piece)) return kRefused;
  // The first click selects and a second on another piece exchanges the two. If that pair is not
  // allowed, the selection moves to the newly clicked piece instead.
  if (!selected_) {
    if (hover_ && hover_ != piece) SetHoverGlow(hover_, false);
    selected_ = piece;
    SetSelectionGlow(piece, true);
  } else if (CanSwapPieces(selected_, piece)) {
    // Kept aside because selected_ is cleared before the exchange, so code called from there sees
    // no selection.
    HOMSwapPiece* partner = selected_;
    SetSelectionGlow(partner, false);
    SetHoverGlow(piece, false);
    selected_ = nullptr;
    SwapPairWithEffects(partner, piece);
  } else {
    SetSelectionGlow(selected_, false);
    selected_ = piece;
    SetSelectionGlow(piece, true);
  }
  hover_ = nullptr;
  InitUI();
  return kHandled;
}

// ---- drag mode ----

Vec2 HOMMinigameSwapBase::GetDragLift() {
  if (dragTime_ <= 0.0f) return Vec2();
  if (dragTime_ >= kLiftSeconds) return liftOffset_;
  // The lift grows evenly over kLiftSeconds, so the item does not jump: halfway through that time
  // it has half the offset.
  return liftOffset_ * (dragTime_ / kLiftSeconds);
}

bool HOMMinigameSwapBase::AcceptsDragItem(HOMItem* item, void* game) {
  auto* self = static_cast<HOMMinigameSwapBase*>(game);
  if (!self) {
    LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
    return false;
  }
  HOMSwapPiece* piece = self->FindPiece(item);
  // Both kinds of busy are asked: CanMovePiece tests whether the player may use the item, the last
  // call whether the item itself is free.
  return piece && self->CanMovePiece(piece) && !self->IsItemBusy(item, true);
}

void HOMMinigameSwapBase::TickDrag(float dt) {
  Vec2 position;
  HOMItem* reported = nullptr;
  HOMDragTracker& tracker = HOMDragTracker::Instance();
  const int phase = tracker.Update(trackerId_, &position, &reported, 0, &HOMMinigameSwapBase::AcceptsDragItem, this, 0);
  HOMSwapPiece* out = FindPiece(reported);
  HOMItem* item = out ? out->item.Get() : nullptr;
  switch (phase) {
    case kDragPressed:
      // Only a piece that was already hovered can be picked up.
      if (!out || out != hover_) break;
      selected_ = out;
      pressPosition_ = PointerPosition(0);
      HOMDragItem::Instance().GetAnchorOffset(&liftOffset_);
      if (HOMSysOpt* options = HOMSysOpt::Instance(); options && options->KeepsGrabOffset()) {
        // Adds the distance between pointer and item centre to the lift.
        liftOffset_ = liftOffset_ + (pressPosition_ - item->GetCenter(Placement::kAbsolute));
      }
      dragging_ = false;
      // Position and layer are saved on the press, before anything moves the item. DropPiece and
      // SwapPieces need them to send a piece to the slot the drag left.
      startPosition_ = item->GetPosition(Placement::kRelative);
      savedLayer_ = item->GetLayer();
      hover_ = nullptr;
      GetRoom()->SortItems(SortTiming::kLater);
      InitUI();
      OnItemPickup(item);
      break;
    case kDragStarted:
    case kDragMoving:
      if (phase == kDragStarted && out && out == selected_) {
        dragging_ = true;
        dragTime_ = 0.0f;
        item->SetLayer(topLayer_);
      }
      dragTime_ += dt;
      if (!out || out != selected_) break;
      if (IsItemBusy(item, true)) {
        // Something else has taken hold of the item, so the drag is given up rather than both
        // moving it.
        tracker.ResetHandle(trackerId_);
        break;
      }
      OnPieceMoving(selected_, position, false);
      item->SetPosition(position + GetDragLift(), Placement::kAbsolute);
      ClampItemToPlayArea(item);
      break;
    case kDragDropped:
      if (!out || out != selected_) break;
      // Set before the drop, so that DropPiece clears the glow of this piece; selected_ has to
      // stay set until the exchange is over, as SwapPieces tells the dragged piece by it.
      hover_ = selected_;
      DropPiece(selected_);
      ClampItemToPlayArea(item);
      selected_ = nullptr;
      break;
    case kDragClicked:
      if (!out || out != selected_) break;
      if (RotatesOnClick()) RotatePiece(selected_);
      hover_ = selected_;
      // A press without a drag must not exchange: with this flag DropPiece only puts the piece
      // back.
      dropping_ = true;
      DropPiece(selected_);
      dropping_ = false;
      selected_ = nullptr;
      break;
    default:
      // No press or drag of a piece: the hover glow simply follows the item the tracker reports.
      if (out == hover_) break;
      SetHoverGlow(hover_, false);
      hover_ = out;
      SetHoverGlow(out, true);
      break;
  }
}

void HOMMinigameSwapBase::DropPiece(HOMSwapPiece* piece) {
  HOMItem* item = piece ? piece->item.Get() : nullptr;
  HOMRoom* room = GetRoom();
  if (!item || !room) return;
  if (dragItems_) {
    // The saved layer returns before the pick and is sorted in at once, so the exchange below
    // trades real slot layers and not the drag layer.
    item->SetLayer(savedLayer_);
    room->SortItems(SortTiming::kNow);
  }
  // Hidden for the pick, so that the piece under the dragged one is found.
  item->SetVisible(false);
  HOMItem* under =
      HOMDragItem::Instance().Pick(PointerPosition(0) + GetDragLift(), room, PickScope::kHitOnly, PickAnchor::kAtPoint);
  item->SetVisible(true);
  for (const auto& owned : pieces_) {
    HOMSwapPiece* other = owned.get();
    if (other == piece || !under || other->item.Get() != under || IsLockedHome(other) || !CanMovePiece(other)) {
      continue;
    }
    if (!dropping_ && CanSwapPieces(piece, other)) {
      SetSelectionGlow(piece, false);
      SetHoverGlow(hover_, false);
      SwapPairWithEffects(piece, other);
      // Cleared only after the exchange, because SwapPieces uses dragging_ to send the other piece
      // to the start position.
      dragging_ = false;
      return;
    }
    break;
  }
  // No allowed partner lies below, so the piece goes back to where the drag began.
  OnPieceMoving(piece, startPosition_, false);
  SetSelectionGlow(piece, false);
  SetHoverGlow(piece, false);
  HOMMinigameItemAnim* anim = GetItemAnim();
  if (!anim || !anim->MoveItem(item, startPosition_, nullptr, nullptr)) {
    item->SetPosition(startPosition_, Placement::kRelative);
  }
  dragging_ = false;
}

// ---- drawing ----

bool HOMMinigameSwapBase::IsDraggedTopmost() const {
  return dragItems_ && dragTopmost_ && selected_ && selected_->item.Get() &&
         HOMPopupManager::Instance().HasNoPopups();
}

void HOMMinigameSwapBase::Render(const Vec2& origin, float scale) {
  // Hidden for the normal drawing; RenderUI shows it again and draws it over the interface. The
  // two calls belong together in a frame.
  if (IsDraggedTopmost()) selected_->item.Get()->SetVisible(false);
  HOMMinigameBase::Render(origin, scale);
}

void HOMMinigameSwapBase::RenderUI(const Vec2& origin, float scale) {
  HOMMinigameBase::RenderUI(origin, scale);
  if (!IsDraggedTopmost()) return;
  HOMItem* item = selected_->item.Get();
  item->SetVisible(true);
  item->Render(origin, scale);
}

// ---- the win, the hint and the self-solve ----

bool HOMMinigameSwapBase::CheckGameOver() {
  const MinigameInfo* record = GetInfo();
  if (!record) return true;
  // Once the win effect runs, the game is over as soon as the end delay has passed.
  if (IsEffectRunning(false)) return IsEndDelayDone();
  // The round ends first and the items are hidden; the win effect waits for a later call if those
  // animations make the game busy.
  if (!IsBusy() && !IsRoundEnded() && AreAllPiecesHome()) {
    EndRound();
    ForgetGlows();
    HOMMinigameItemAnim* anim = GetItemAnim();
    for (const auto& piece : pieces_) {
      HOMItem* item = piece->item.Get();
      if (anim && item && item->IsVisible()) anim->HideItem(item, 1, 0);
    }
  }
  if (!IsRoundEnded() || IsBusy()) return false;
  PlayWinEffect(false);
  OnPuzzleSolved();
  HOMRoom* room = GetRoom();
  if (record->ClickContinue && room) room->ShowMessage(room->GetContinueKey(), kContinueSeconds, 0);
  return false;
}

int HOMMinigameSwapBase::ShowHint(std::unique_ptr<HOMGameItem>* /*target*/) {
  if (IsEffectRunning(false)) return kNotHandled;
  std::vector<HOMSwapPiece*> candidates;
  for (const auto& owned : pieces_) {
    HOMSwapPiece* piece = owned.get();
    HOMItem* item = piece->item.Get();
    // Only pieces that are out of place or turned, idle and allowed by the derived game can be
    // hinted.
    if (item && !IsPieceHome(piece, -1) && !IsItemBusy(item, true) && CanHintPiece(piece)) {
      candidates.push_back(piece);
    }
  }
  if (candidates.empty()) return kNotHandled;
  SetSelectionGlow(selected_, false);
  selected_ = nullptr;
  HOMSwapPiece* piece =
      candidates.size() == 1 ? candidates.front() : candidates[static_cast<size_t>(CRand()) % candidates.size()];
  HOMItem* item = piece->item.Get();
  // A piece in the wrong slot needs a partner; one that is merely turned is dealt with below.
  if (!IsPieceHomeIgnoringTurn(piece, GetSlotIndex(piece), false)) return ShowMisplacedHint(piece, candidates.size());
  if (HOMRoom* room = GetRoom()) room->ShowHintOnItems({item});
  UpdatePieceRotation(piece);
  piece->correctPending = true;
  if (piece->rotationStep > 0) {
    if (HintsByAutoClick()) {
      // One click selects the piece and the others turn it. At step 3 of 4 one turn is missing,
      // giving 2 clicks; at step 1 three are missing, giving 4.
      const size_t clicks = static_cast<size_t>((steps_ - piece->rotationStep) % steps_ + 1);
      QueueItemAnim(CreateAutoClickStep(this, std::vector<HOMItem*>(clicks, item), kHintClickInterval, false));
    } else {
      TurnHome(piece);
    }
  }
  return kHintShown;
}

int HOMMinigameSwapBase::ShowMisplacedHint(HOMSwapPiece* piece, size_t candidates) {
  // A lone candidate has no misplaced partner to be exchanged with.
  if (candidates < 2) return kNotHandled;
  std::vector<HOMSwapPiece*> partners;
  for (size_t j = 0; j < pieces_.size(); ++j) {
    HOMSwapPiece* other = pieces_[j].get();
    if (other == piece || !other->item.Get() || IsPieceHomeIgnoringTurn(other, -1, false)) continue;
    // Index j fits when the hinted piece stands in slot j, so the exchange brings the partner
    // home; the hinted piece itself may need a further one.
    if (IsPieceHomeIgnoringTurn(piece, static_cast<int>(j), false) && CanSwapPieces(other, piece)) {
      partners.push_back(other);
    }
  }
  if (partners.empty()) return kNotHandled;
  HOMSwapPiece* partner =
      partners.size() == 1 ? partners.front() : partners[static_cast<size_t>(CRand()) % partners.size()];
  if (partner->rotationStep != 0) TurnHome(partner);
  // The hinted piece is straightened only if the partner stands in its own slot, that is, if the
  // exchange brings both home.
  if (piece->rotationStep != 0 && IsPieceHomeIgnoringTurn(partner, GetSlotIndex(piece), false)) TurnHome(piece);
  HOMItem* item = piece->item.Get();
  HOMItem* partnerItem = partner->item.Get();
  if (HintsByAutoClick()) {
    QueueItemAnim(CreateAutoClickStep(this, {item, partnerItem}, kHintClickInterval, false));
  } else {
    SetSelectionGlow(piece, false);
    // The glows go before the exchange, and both references are dropped after it, so that no
    // hinted piece stays selected.
    SetSelectionGlow(partner, false);
    SwapPairWithEffects(piece, partner);
    selected_ = nullptr;
    hover_ = nullptr;
  }
  if (HOMRoom* room = GetRoom()) room->ShowHintOnItems({item, partnerItem});
  return kHintShown;
}

void HOMMinigameSwapBase::FixRotations() {
  if (pieces_.empty()) return;
  // Set again below if a piece was not home when reached, so one more call is needed after the
  // last fix to find everything in place.
  finishing_ = false;
  for (size_t i = 0; i < pieces_.size(); ++i) {
    HOMSwapPiece* piece = pieces_[i].get();
    HOMItem* item = piece->item.Get();
    const int index = static_cast<int>(i);
    if (!item || IsPieceHome(piece, index)) continue;
    finishing_ = true;
    // A busy piece waits for a later tick; finishing_ is already set and brings the call back.
    if (IsItemBusy(item, true)) continue;
    if (IsPieceHomeIgnoringTurn(piece, index, false)) {
      TurnHome(piece);
      continue;
    }
    // The piece is exchanged with the one whose slot it occupies, which goes home. From slots 1,
    // 2, 0 pieces 0 and 1 change places (2, 1, 0), and the next call exchanges pieces 0 and 2.
    // Looking only above i is enough, since the lowest misplaced piece stands in a higher slot.
    for (size_t j = i + 1; j < pieces_.size(); ++j) {
      HOMSwapPiece* other = pieces_[j].get();
      HOMItem* otherItem = other->item.Get();
      const int otherIndex = static_cast<int>(j);
      if (!otherItem || IsPieceHome(other, otherIndex) || !IsPieceHomeIgnoringTurn(piece, otherIndex, false)) continue;
      if (IsItemBusy(otherItem, true)) break;
      // Both are turned upright before the exchange, so that SwapPairWithEffects finds the
      // arriving piece at home and flags it as correct.
      if (piece->rotationStep != 0) TurnHome(piece);
      if (other->rotationStep != 0) TurnHome(other);
      SwapPairWithEffects(piece, other);
      break;
    }
  }
}

}  // namespace hom
