/*
 * Runs a drag-and-turn puzzle on room items. Setup turns the item list into pieces, and StartGame
 * scatters, pre-places and layers them. On each tick UpdatePointer asks the drag tracker for a
 * phase, HandleDragPhase moves or turns the held piece, and PlacePieceInSlot judges the drop. That
 * judgement only sets a pending flag; a later ReportPendingPieces reports it once the item is
 * idle. Hints and OnWin send pieces home by queued moves that end in the same flags. The drag
 * slots and the hint hold plain pointers into the owned piece list, so these must be cleared
 * before a piece is destroyed.
 */
#include "minigames/jigsaws/hom_minigame_jigsaw.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "core/log.h"
#include "core/random.h"
#include "core/screen_metrics.h"
#include "graphics/quad_builder.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_drag_item.h"
#include "hom/items/hom_drag_tracker.h"
#include "hom/items/hom_glow_behavior.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_layout.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/minigame/hom_minigame_rules.h"
#include "hom/minigame/hom_minigame_steps.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_room.h"
#include "minigames/swaps/hom_minigame_swapbase.h"
#include "ui/input/mouse_manager.h"

namespace hom {

namespace {

constexpr int kNoHint = 0;
constexpr int kHintShown = 2;
// These are bits that GetItemState combines: a loose piece in the hand that the rules allow reads
// 1 + 8 = 9.
constexpr uint32_t kStatePickable = 1;
constexpr uint32_t kStatePlaced = 2;
constexpr uint32_t kStateDecoy = 4;
constexpr uint32_t kStateHeld = 8;
constexpr float kPi = 3.14159265358979f;
// An angle this close to 0 counts as unturned when rotation is off.
constexpr float kUnturned = 0.000005f;
// More steps than degrees cannot be told apart on screen; the bound also keeps a hostile value
// out of the integer conversion.
constexpr int kMaxSteps = 360;

// The default of -1 makes an absent key read as off, as do 0 and negative values.
bool OptionOn(const HOMMinigameBase& game, const std::string& key) { return game.GetParamFloat(key, -1.0f) > 0.0f; }

// The sizes are compared first because std::equal takes its length from a alone and would run past
// the end of a shorter b. The casts matter because tolower is undefined for negative char values.
bool SameNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool IsPointerDown(int pointer) {
  const input::PointerState* state = input::MouseManager::Instance().GetPointer(pointer);
  return state && state->buttons[0].down;
}

bool KeepsGrabOffset() {
  HOMSysOpt* options = HOMSysOpt::Instance();
  return options && options->KeepsGrabOffset();
}

// Accepts a null piece and a piece whose item is gone, so callers can pass a slot's pointers
// unchecked.
void SetGlow(HOMJigsawPiece* piece, bool on) {
  HOMItem* item = piece ? piece->item.Get() : nullptr;
  if (item) item->SetGlowing(on, GlowListing::kUnlisted, GlowActions::kKeep, "");
}

Vec2 AbsolutePosition(const HOMItem* item) { return item->GetPosition(Placement::kAbsolute); }

float Millipixels(float pixels) { return std::round(pixels * 1000.0f); }

// count must not be 0, since it is the divisor; the callers here check that their list is not
// empty or that rotation is on.
size_t RandomIndex(size_t count) { return static_cast<size_t>(static_cast<unsigned>(CRand())) % count; }

}  // namespace

// "name[inner]": split at the first "[" and the last "]"; no "[" leaves the whole text the name.
void SplitCustomData(const std::string& data, std::string* name, std::string* inner) {
  const size_t open = data.find('[');
  if (open == std::string::npos) {
    *name = data;
    inner->clear();
    return;
  }
  *name = data.substr(0, open);
  // "edge[a[1]]" gives "edge" and "a[1]". Without a "]" after the opening bracket, as in "edge[a",
  // the rest of the text, "a", is the inner part.
  const size_t close = data.rfind(']');
  *inner = close != std::string::npos && close > open ? data.substr(open + 1, close - open - 1) : data.substr(open + 1);
}

void RegisterJigsawGame(HOMMinigameFactory& factory) {
  factory.Register("jigsaw", &HOMMinigameFactory::Make<HOMMinigameJigsaw>, false);
}

HOMMinigameJigsaw::HOMMinigameJigsaw(HOMRoom* room) : HOMMinigameBase(room) {
  SetTag(kFamily);
  HOMSysOpt* options = HOMSysOpt::Instance();
  // Without multi-touch just slot 0 is ticked and drawn. The array has its full size either way,
  // so loops over all of dragSlots_ stay valid.
  dragSlotCount_ = options && options->UsesMultiTouch() ? kDragSlots : 1;
}

HOMMinigameJigsaw::~HOMMinigameJigsaw() {
  if (trackerId_ != 0) HOMDragTracker::Instance().RemoveHandle(trackerId_);
}

HOMJigsawPiece* HOMMinigameJigsaw::FindPiece(const HOMItem* item) const { return FindPieceByItem(pieces_, item); }

bool HOMMinigameJigsaw::IsAnyPieceHeld() const {
  return std::any_of(dragSlots_, dragSlots_ + dragSlotCount_, [](const HOMJigsawDragSlot& slot) { return slot.held; });
}

// ---- options and set-up ----

bool HOMMinigameJigsaw::CanInteract() const { return HOMMinigameBase::CanInteract(); }

bool HOMMinigameJigsaw::HasSaveData() const { return HOMMinigameBase::HasSaveData() || !alwaysReshuffle_; }

void HOMMinigameJigsaw::ReadParameters() {
  // The result lies between -1 and 360, and RotationOn needs at least 2, so -1, 0 and 1 all mean
  // that pieces cannot be turned.
  rotateAngles_ = GetParamInt("RotateAngles", -1, -1, kMaxSteps, num::OutOfRange::kClamp);
  snapSensitivity_ = GetParamFloat("SnapSensitivity", 1.0f);
  // A NaN fails every comparison, so the test is written to catch it as well.
  if (!(snapSensitivity_ >= 0.00001f) || !std::isfinite(snapSensitivity_)) snapSensitivity_ = 1.0f;
  darkenIncorrect_ = OptionOn(*this, "DarkenIncorrect");
  customCorrectSprite_ = OptionOn(*this, "CustomCorrectSprite");
  alwaysReshuffle_ = OptionOn(*this, "AlwaysReshuffle");
  sortOnTop_ = OptionOn(*this, "SortOnTop");
  enableDragReturn_ = OptionOn(*this, "EnableDragReturn");
  enableFX_ = OptionOn(*this, "EnableFX");
  constrainDragReturn_ = OptionOn(*this, "ConstrainDragReturn");
  // ReturnWrongPiece looks at the constraint only inside its return branch, so the constraint has
  // no effect unless returning is on too.
  if (constrainDragReturn_) enableDragReturn_ = true;
  initialPlacement_ = OptionOn(*this, "InitialPlacementEnabled");
  HOMSysOpt* options = HOMSysOpt::Instance();
  dragTopmost_ = (options && options->PicksItemStatesEachFrame()) || OptionOn(*this, "DragTopmost");
}

void HOMMinigameJigsaw::Setup(const MinigameInfo* record) {
  HOMMinigameBase::Setup(record);
  LookUpItemList();
  SetupRules();
  if (record && !record->Layout.empty()) LoadLayout(record->Layout);
  if (record && !record->ItemAnim.empty()) SetupItemAnim(record->ItemAnim);
  PlayEndDelayFX(false);
  // An id of 0 means that no handle is registered, so a repeated Setup keeps the handle it has.
  if (HOMRoom* room = GetRoom(); room && trackerId_ == 0) {
    trackerId_ = HOMDragTracker::Instance().AddRoomHandle(room, ReleaseLookup::kByMode);
  }
  if (!GetItemList()) return;
  // A restored save skips SetupPieces, and leaving the inactive state keeps StartGame from
  // scattering the restored arrangement.
  if (RestoreSave(record)) {
    SetInactive(false);
    return;
  }
  SetupPieces();
}

// The hint and slot pointers are cleared before the vector, because clearing it destroys the
// pieces they point to. Glows are not touched here; a caller that wants them out runs
// ForgetSlotGlows first.
void HOMMinigameJigsaw::DeletePieces() {
  hintPiece_ = nullptr;
  for (HOMJigsawDragSlot& slot : dragSlots_) {
    slot.held = nullptr;
    slot.hovered = nullptr;
    slot.dragging = false;
  }
  pieces_.clear();
}

void HOMMinigameJigsaw::SetupPieces() {
  DeletePieces();
  HOMRoom* room = GetRoom();
  const ItemListInfo* list = GetItemList();
  if (!room || !list) return;
  size_t counted = 0;
  for (const ItemListEntry& entry : list->Entries) {
    HOMItem* item = room->FindItem(entry.Item, NeighbourSearch::kThisRoom);
    if (!item) {
      OnMissingItem(&entry);
      continue;
    }
    if (ConsumeEntry(item, &entry)) continue;
    std::unique_ptr<HOMJigsawPiece> piece = CreatePiece();
    piece->item = item;
    // This points into the item list itself, so the list must outlive the piece.
    piece->entry = &entry;
    piece->home = item->GetHomePosition();
    piece->correctRotation = 0;
    piece->layer = item->GetInitialLayer();
    piece->placed = false;
    piece->decoy = false;
    // This needs piece->item, set above, and must come before the IsPieceCorrect test below, which
    // compares the step number found here. The item's own angle is straightened to that step as
    // well.
    piece->rotation = SnapRotation(piece.get());
    if (!entry.CustomData.empty()) {
      std::string name;
      std::string inner;
      SplitCustomData(entry.CustomData, &name, &inner);
      ReadPieceData(piece.get(), name, inner);
    }
    // Decoys count as settled because they have no right place. ReadPieceData must have run by
    // now, as it sets the decoy flag.
    if (piece->decoy || IsPieceCorrect(piece.get())) ++counted;
    item->SetActive(true);
    if (customCorrectSprite_ && piece->correctSprite.empty()) {
      LOG_BADDATA("Warning! Minigame uses CustomCorrectSprite but item " << entry.Item << " has empty CustomData!!!");
    }
    pieces_.push_back(std::move(piece));
  }
  // If all pieces are settled, the room shows the finished picture, and the game stays as it is
  // for StartGame to scatter. With 8 pieces at home and 2 decoys, counted is 10 of 10; move one
  // piece away and it is 9, which marks a puzzle in progress. An empty list ends here too, as 0
  // equals 0.
  if (counted == pieces_.size() || alwaysReshuffle_) return;
  // The room shows a puzzle in progress: it is kept as it stands.
  SetInactive(false);
  for (const auto& piece : pieces_) {
    piece->placed = IsPieceCorrect(piece.get());
    piece->item.Get()->SetActive(CanPickPiece(piece.get()));
    RefreshPieceDisplay(piece.get());
  }
}

std::unique_ptr<HOMJigsawPiece> HOMMinigameJigsaw::CreatePiece() { return std::make_unique<HOMJigsawPiece>(); }

HOMJigsawPiece* HOMMinigameJigsaw::AdoptPiece(std::unique_ptr<HOMJigsawPiece> piece) {
  pieces_.push_back(std::move(piece));
  return pieces_.back().get();
}

void HOMMinigameJigsaw::ReadPieceData(HOMJigsawPiece* piece, const std::string& name, const std::string& /*inner*/) {
  piece->correctSprite = name;
  piece->tab.clear();
  // The same text serves as image suffix and decoy mark: "Decoy" in any letter case makes a decoy,
  // while other text is just the suffix.
  piece->decoy = !name.empty() && SameNoCase(name, "decoy");
}

// ---- the life cycle ----

void HOMMinigameJigsaw::StartGame() {
  hintPiece_ = nullptr;
  for (HOMJigsawDragSlot& slot : dragSlots_) slot.dragging = false;
  PlayEndDelayFX(false);
  // The order matters. Scattering changes positions and step numbers without turning the items,
  // and the initial placement then brings some pieces home. The refresh comes last, since it works
  // out the layer range and shows the angles, images and layers that result.
  if (IsInactive()) ScatterPieces();
  if (initialPlacement_) ApplyInitialPlacement();
  RefreshPieces(PieceRefresh::kShowAndClamp);
  HOMMinigameBase::StartGame();
}

void HOMMinigameJigsaw::ApplyInitialPlacement() {
  const int toSolve = GetInfo() ? GetInfo()->ItemC : 0;
  const size_t count = pieces_.size();
  if (toSolve < 1 || static_cast<size_t>(toSolve) > count) {
    LOG_BADDATA("Warning! Minigame uses InitialPlacementEnabled but ItemC value " << toSolve << " is incorrect!!!");
    return;
  }
  std::vector<HOMJigsawPiece*> left;
  for (const auto& piece : pieces_) left.push_back(piece.get());
  // ItemC is the number of pieces left to solve: with 12 pieces and ItemC 5, 7 are placed, and
  // with ItemC 12 none. Erasing each chosen piece keeps it from being drawn twice, and left cannot
  // run empty because toSolve is at least 1.
  for (size_t n = count - static_cast<size_t>(toSolve); n > 0; --n) {
    const size_t index = RandomIndex(left.size());
    PlacePieceHome(left[index], HomeMove::kInstant);
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(index));
  }
}

// Gives each piece a waypoint of its own by taking used ones out of the list. An entry's
// "Waypoint" parameter asks for a certain waypoint by uid; otherwise the choice is random.
void HOMMinigameJigsaw::ScatterPieces() {
  HOMLayout* layout = GetLayout();
  if (!layout) {
    LOG_BADDATA("Can't randomize jigsaw pieces if there is no valid layout!");
    return;
  }
  std::vector<HOMLayoutWaypoint*> remaining;
  for (HOMLayoutWaypoint* waypoint : layout->GetWaypoints()) {
    if (waypoint) remaining.push_back(waypoint);
  }
  if (remaining.empty()) {
    LOG_BADDATA("No valid waypoints found to randomize jigsaw pieces!");
    return;
  }
  for (const auto& piece : pieces_) {
    HOMItem* item = piece->item.Get();
    if (!item) continue;
    // Draws a step from 0 to rotateAngles_ - 1, so a piece may also come out unturned. Only the
    // number changes here; RefreshPieceDisplay turns the item later.
    if (RotationOn()) piece->rotation = static_cast<int32_t>(RandomIndex(static_cast<size_t>(rotateAngles_)));
    const int uid = piece->entry ? piece->entry->Params.GetInt("Waypoint", -1) : -1;
    auto chosen = remaining.end();
    if (uid >= 0) {
      chosen = std::find_if(remaining.begin(), remaining.end(),
                            [uid](const HOMLayoutWaypoint* waypoint) { return waypoint->uid == uid; });
    }
    // Reached without a requested uid, and also when that uid does not exist or an earlier piece
    // has already taken its waypoint.
    if (chosen == remaining.end()) chosen = remaining.begin() + static_cast<std::ptrdiff_t>(RandomIndex(remaining.size()));
    item->SetPosition((*chosen)->GetAlignedPos(item->GetSize()), Placement::kAbsolute);
    remaining.erase(chosen);
    // With more pieces than waypoints, the pieces later in the list keep the position and rotation
    // they had.
    if (remaining.empty()) return;
  }
}

void HOMMinigameJigsaw::EndGame() {
  if (trackerId_ != 0) HOMDragTracker::Instance().RemoveHandle(trackerId_);
  // The glows go out while the slots still point to live pieces; DeletePieces below would drop the
  // pointers and leave the items glowing.
  ForgetSlotGlows();
  DeletePieces();
  HOMMinigameBase::EndGame();
}

void HOMMinigameJigsaw::ForgetSlotGlows() {
  for (HOMJigsawDragSlot& slot : dragSlots_) {
    SetGlow(slot.held, false);
    // A piece can be both held and hovered; the test keeps its glow from being switched off twice.
    if (slot.hovered != slot.held) SetGlow(slot.hovered, false);
    slot.held = nullptr;
    slot.hovered = nullptr;
    slot.dragging = false;
  }
}

void HOMMinigameJigsaw::Tick(float dt) {
  for (int pointer = 0; pointer < dragSlotCount_; ++pointer) UpdatePointer(dt, pointer);
  HOMMinigameBase::Tick(dt);
}

void HOMMinigameJigsaw::TickPaused() {
  const HOMDragHandle* handle = trackerId_ != 0 ? HOMDragTracker::Instance().FindHandle(trackerId_) : nullptr;
  // With a time step of 0 the pointer and drop handling still run, but dragTime stands still, and
  // with it the easing to the anchor offset.
  if (handle && handle->IsBusy(-1)) Tick(0.0f);
}

void HOMMinigameJigsaw::EndRound() {
  for (HOMJigsawDragSlot& slot : dragSlots_) {
    SetGlow(slot.held, false);
    if (slot.hovered != slot.held) SetGlow(slot.hovered, false);
    slot.held = nullptr;
    slot.hovered = nullptr;
  }
  HOMMinigameBase::EndRound();
}

// ---- layers and display ----

void HOMMinigameJigsaw::RefreshPieces(PieceRefresh refresh) {
  layerMax_ = -9999;
  layerMin_ = 9999;
  HOMMinigameItemAnim* anim = GetItemAnim();
  for (const auto& piece : pieces_) {
    HOMItem* item = piece->item.Get();
    if (!item) continue;
    layerMax_ = std::max(layerMax_, piece->layer);
    layerMin_ = std::min(layerMin_, piece->layer);
    item->SetActive(CanPickPiece(piece.get()));
    RefreshPieceDisplay(piece.get());
    if (refresh == PieceRefresh::kShowAndClamp) {
      if (anim) anim->ShowItem(item, piece->placed ? 1 : 0, 0);
      ClampItemToPlayArea(item);
    }
  }
  // No piece has an item, so the start values are still crossed; 0 replaces them to give
  // SetPieceLayer and the getters a plain range.
  if (layerMin_ > layerMax_) {
    layerMin_ = 0;
    layerMax_ = 0;
  }
  for (const auto& piece : pieces_) {
    if (piece->item.Get()) SetPieceLayer(piece.get(), piece->placed ? kPiecePlaced : kPieceLoose);
  }
  SortRoom();
}

void HOMMinigameJigsaw::SetPieceLayer(HOMJigsawPiece* piece, int state) {
  HOMItem* item = piece ? piece->item.Get() : nullptr;
  if (!item) return;
  // With data layers 10 to 14, a held piece gets 8, a number below that of any loose or placed
  // piece. For a piece of layer 12, loose gives 11 and placed 14; with sortOnTop_ on, loose gives
  // 9 and placed its own 12.
  switch (state) {
    case kPieceLoose:
      item->SetLayer(sortOnTop_ ? layerMin_ - 1 : piece->layer - 1);
      break;
    case kPiecePlaced:
      item->SetLayer(sortOnTop_ ? piece->layer : layerMax_);
      break;
    case kPieceHeld:
      item->SetLayer(layerMin_ - 2);
      break;
    default:
      break;
  }
}

void HOMMinigameJigsaw::SortRoom() {
  if (HOMRoom* room = GetRoom()) room->SortItems(SortTiming::kLater);
}

void HOMMinigameJigsaw::RefreshPieceDisplay(HOMJigsawPiece* piece) {
  HOMItem* item = piece ? piece->item.Get() : nullptr;
  if (!item) return;
  HOMSysOpt* options = HOMSysOpt::Instance();
  if (darkenIncorrect_ && options) options->GetItemTint(item, !piece->placed);
  if (customCorrectSprite_) {
    const bool correct = piece->placed && !piece->correctSprite.empty();
    // An item named "gear" with suffix "_ok" shows "gear_ok" once placed and "gear" before that. A
    // placed piece without a suffix keeps the plain image.
    const std::string image = correct ? item->GetName() + piece->correctSprite : item->GetName();
    HOMMinigameItemAnim* anim = GetItemAnim();
    // The item animation is offered the image first; the item is set directly when there is no
    // animation or it declines.
    if (!anim || !anim->SetItemImage(item, image, piece->placed ? 1 : 0, 0)) item->SetImage(image);
  }
  if (RotationOn()) {
    // Step 3 of 8 gives 3 * 360 / 8 = 135 degrees.
    item->SetRotation(static_cast<float>(piece->rotation) * 360.0f / static_cast<float>(rotateAngles_),
                      RotationTarget::kViaState);
  }
}

// ---- snapping and rotation ----

void HOMMinigameJigsaw::GetSnapDistance(float* x, float* y) {
  HOMSysOpt* options = HOMSysOpt::Instance();
  // The base distance is in pixels, 10 without options. At a sensitivity of 1.5 that makes 15
  // pixels, or 0.015 on a screen 1000 pixels wide. A screen side of 0 gives 0, and as the
  // comparison in IsItemNearPosition is strict, nothing snaps then.
  const float pixels = (options ? options->GetSnapDistance() : 10.0f) * snapSensitivity_;
  const math::ScreenMetrics& screen = math::GetScreenMetrics();
  *x = screen.width > 0 ? pixels / static_cast<float>(screen.width) : 0.0f;
  *y = screen.height > 0 ? pixels / static_cast<float>(screen.height) : 0.0f;
}

bool HOMMinigameJigsaw::IsItemNearPosition(HOMItem* item, const Vec2& position) {
  if (!item) return false;
  const Vec2 d = AbsolutePosition(item) - position;
  float sx = 0.0f;
  float sy = 0.0f;
  GetSnapDistance(&sx, &sy);
  const float scale = item->GetScale();
  const math::ScreenMetrics& screen = math::GetScreenMetrics();
  const auto width = static_cast<float>(screen.width);
  const auto height = static_cast<float>(screen.height);
  // Compared in whole thousandths of a pixel: a piece exactly at the snap distance must not snap
  // because the normalised positions carry rounding noise.
  auto near = [&](const Vec2& v) {
    // The axes are tested apart, so the snap area is a rectangle that shrinks and grows with the
    // item's scale. At 10 pixels and scale 0.5 the limit is 5000 thousandths: an offset of 4.9996
    // pixels rounds to 5000 and fails, 4.999 gives 4999 and passes.
    return Millipixels(std::fabs(v.x) * width) < Millipixels(sx * scale * width) &&
           Millipixels(std::fabs(v.y) * height) < Millipixels(sy * scale * height);
  };
  if (near(d)) return true;
  // A glow that lifts its item shows the piece away from its position; where it is seen counts.
  const HOMGlowBehavior* glow = item->GetCurrentGlow();
  Vec2 extent;
  if (!glow || !glow->GetExtent(&extent)) return false;
  return near(d + extent);
}

int HOMMinigameJigsaw::SnapRotation(HOMJigsawPiece* piece) {
  HOMItem* item = piece ? piece->item.Get() : nullptr;
  if (!item) return 0;
  const float angle = item->GetRotation();
  if (!RotationOn()) {
    if (!std::isfinite(angle) || std::fabs(angle) > kUnturned) item->SetRotation(0.0f, RotationTarget::kViaState);
    return 0;
  }
  // Counted by division: stepping one turn at a time never ends for an angle so large that
  // subtracting a step leaves it unchanged. An angle that is no number counts as unturned.
  const double step = 360.0 / rotateAngles_;
  double a = std::isfinite(angle) ? std::fmod(static_cast<double>(angle), 360.0) : 0.0;
  // fmod keeps the sign of the angle, so -90 has to be lifted to 270 before steps are counted.
  if (a < 0.0) a += 360.0;
  // Adding half a step turns the rounding down below into rounding to the nearest step. With 8
  // steps of 45 degrees, 50 becomes 72.5 and counts 1, while 22.5 becomes exactly 45 and counts 0.
  a += step / 2.0;
  // A half step rounds down: a value of exactly k steps counts k − 1.
  const int count = a > step ? static_cast<int>(std::ceil(a / step)) - 1 : 0;
  // Angles just short of a full turn count one step too many and wrap to 0: 350 becomes 372.5,
  // counts 8, and 8 % 8 is 0.
  const int answer = count % rotateAngles_;
  item->SetRotation(static_cast<float>(answer * step), RotationTarget::kViaState);
  return answer;
}

// Does nothing while an effect runs or rotation is off. The step number changes at once even if an
// animation shows the turn, so a caller can test IsPieceCorrect straight afterwards. direction
// should be 1 or -1: the step number looks at its sign alone, but the swing about the pivot is
// scaled by its value.
void HOMMinigameJigsaw::RotatePiece(HOMJigsawPiece* piece, const Vec2* pivot, int direction) {
  HOMItem* item = piece ? piece->item.Get() : nullptr;
  if (!item || IsEffectRunning(false) || !RotationOn()) return;
  const int old = piece->rotation;
  if (direction > 0) {
    piece->rotation = old + 1 >= rotateAngles_ ? 0 : old + 1;
  } else {
    piece->rotation = old <= 0 ? rotateAngles_ - 1 : old - 1;
  }
  const float step = 360.0f / static_cast<float>(rotateAngles_);
  HOMMinigameItemAnim* anim = GetItemAnim();
  const Vec2 centre = item->GetCenter(Placement::kAbsolute);
  const Vec2 about = pivot ? *pivot : centre;
  // An animation that accepts the turn takes over the movement about the pivot as well, so neither
  // position nor display is set here.
  if (anim && anim->RotateItem(item, static_cast<float>(old) * step, static_cast<float>(piece->rotation) * step,
                               about, piece->placed, 0)) {
    return;
  }
  if (pivot) {
    Vec2 arm = centre - *pivot;
    // The item's centre swings about the pivot by one step, and the item is then shifted by as
    // much as its centre moved. With 8 steps and direction -1 the angle is 2 * pi / 8, an eighth
    // of a turn.
    RotateScreenVector(&arm, static_cast<float>(-direction) * 2.0f * kPi / static_cast<float>(rotateAngles_));
    item->SetPosition(AbsolutePosition(item) + (*pivot + arm - centre), Placement::kAbsolute);
  }
  RefreshPieceDisplay(piece);
}

// ---- pieces ----

bool HOMMinigameJigsaw::CanPickPiece(HOMJigsawPiece* piece) {
  if (!piece) return false;
  HOMMinigameRules* rules = GetRules();
  if (rules && !rules->AllowsItem(piece->item.Get())) return false;
  return !piece->placed;
}

// A decoy is left out because it would glide to its home and then be judged wrong there.
bool HOMMinigameJigsaw::CanHintPiece(HOMJigsawPiece* piece) {
  HOMItem* item = piece ? piece->item.Get() : nullptr;
  return item && !piece->placed && !piece->decoy && !IsItemBusy(item, true) && !IsItemBusy(item, false);
}

// Compares step numbers, not angles, so the piece's rotation must be up to date. A decoy is
// refused even when it lies exactly at its home.
bool HOMMinigameJigsaw::IsPieceCorrect(HOMJigsawPiece* piece) {
  return piece && !piece->decoy && piece->rotation == piece->correctRotation &&
         IsItemNearPosition(piece->item.Get(), piece->home);
}

void HOMMinigameJigsaw::CorrectRotation(HOMJigsawPiece* piece) {
  if (!RotationOn() || piece->rotation == piece->correctRotation) return;
  const float step = 360.0f / static_cast<float>(rotateAngles_);
  // The old angle is taken before the step number is overwritten. The piece is fully corrected
  // first and the animation only replays the turn, so the result is the same without one.
  const float from = static_cast<float>(piece->rotation) * step;
  piece->rotation = piece->correctRotation;
  RefreshPieceDisplay(piece);
  HOMItem* item = piece->item.Get();
  if (HOMMinigameItemAnim* anim = GetItemAnim(); anim && item) {
    anim->RotateItem(item, from, static_cast<float>(piece->correctRotation) * step, item->GetCenter(Placement::kAbsolute),
                     true, 0);
  }
}

void HOMMinigameJigsaw::PlacePieceHome(HOMJigsawPiece* piece, HomeMove move) {
  HOMItem* item = piece ? piece->item.Get() : nullptr;
  if (!item) return;
  CorrectRotation(piece);
  if (move == HomeMove::kInstant) {
    item->SetPosition(piece->home, Placement::kAbsolute);
    // Nothing is marked pending here, so a piece placed at once is not reported as correct and
    // plays no sound or effect for it.
    piece->placed = true;
    SetPieceLayer(piece, kPiecePlaced);
    return;
  }
  // The item is inactive while it glides and placed stays false. For a hint, OnItemAnimFinished
  // later drops the piece, and that drop sets placed.
  item->SetActive(false);
  std::vector<HOMItemMove> moves;
  moves.push_back({item, AbsolutePosition(item), piece->home, {}});
  QueueItemAnim(CreateItemMoveStep(this, std::move(moves)));
}

// pointer is used as an index unchecked, so it must lie between 0 and kDragSlots - 1.
void HOMMinigameJigsaw::SetHeld(HOMJigsawPiece* piece, int pointer) {
  for (HOMJigsawDragSlot& slot : dragSlots_) {
    if (slot.held == piece) slot.held = nullptr;
  }
  dragSlots_[pointer].held = piece;
}

void HOMMinigameJigsaw::RemovePiece(HOMJigsawPiece* piece) {
  auto owned = std::find_if(pieces_.begin(), pieces_.end(),
                            [piece](const std::unique_ptr<HOMJigsawPiece>& candidate) { return candidate.get() == piece; });
  // An unknown pointer has only been compared up to here, not read, so a piece that is already
  // gone does no harm.
  if (owned == pieces_.end()) return;
  if (HOMItem* item = piece->item.Get()) {
    piece->item = nullptr;
    item->SetDeleted(true);
    if (HOMRoom* room = GetRoom()) room->RemoveItem(item);
  }
  // All slots and the hint must let go of the piece before the erase below destroys it. InitUI
  // then rebuilds the list and the button lock without it.
  for (HOMJigsawDragSlot& slot : dragSlots_) {
    if (slot.held == piece) {
      slot.held = nullptr;
      slot.dragging = false;
    }
    if (slot.hovered == piece) slot.hovered = nullptr;
  }
  if (hintPiece_ == piece) hintPiece_ = nullptr;
  pieces_.erase(owned);
  InitUI();
}

Vec2 HOMMinigameJigsaw::GetDragOffset(Vec2* out, int pointer) {
  const HOMJigsawDragSlot& slot = dragSlots_[pointer];
  Vec2 offset;
  if (slot.dragTime > 0.0f) {
    // The offset grows evenly with time: at 0.075 of the 0.15 seconds half of it applies, so the
    // piece glides to its anchor instead of jumping.
    offset = slot.dragTime < kAnchorEaseSeconds ? slot.anchorOffset * (slot.dragTime / kAnchorEaseSeconds)
                                                 : slot.anchorOffset;
  }
  if (out) *out = offset;
  return offset;
}

// ---- the pointer ----

bool HOMMinigameJigsaw::AcceptsDragItem(HOMItem* item, void* game) {
  // The void pointer must have been made from a HOMMinigameJigsaw pointer, as UpdatePointer does
  // with this; a static_cast cannot check or adjust it.
  auto* self = static_cast<HOMMinigameJigsaw*>(game);
  if (!self) return false;
  HOMJigsawPiece* piece = self->FindPiece(item);
  return piece && self->CanPickPiece(piece);
}

// The piece must still have its item. Without drag return the piece stays where it was dropped and
// is only clamped to the play area.
void HOMMinigameJigsaw::ReturnWrongPiece(HOMJigsawPiece* piece, int pointer) {
  HOMItem* item = piece->item.Get();
  HOMJigsawDragSlot& slot = dragSlots_[pointer];
  if (enableDragReturn_) {
    if (constrainDragReturn_) {
      Vec2 correction;
      HOMLayout* layout = GetLayout();
      if (!layout || !layout->ClampItemToVolumes(item, -1, ClampMode::kQueryOnly, &correction)) correction = Vec2();
      // The constraint replaces the place where the drag began with the drop position moved by the
      // layout's correction. With no layout, or when the query fails, the correction is reset and
      // the piece stays at its drop position.
      slot.grabStart = AbsolutePosition(item) + correction;
    }
    HOMMinigameItemAnim* anim = GetItemAnim();
    if (!anim || !anim->MoveItem(item, slot.grabStart, nullptr, nullptr)) {
      item->SetPosition(slot.grabStart, Placement::kAbsolute);
    }
  }
  ClampItemToPlayArea(item);
  SetPieceLayer(piece, kPieceLoose);
  RefreshPieceDisplay(piece);
}

bool HOMMinigameJigsaw::ReportPendingPieces(int pointer) {
  bool reported = false;
  // A report may remove pieces in a derived game; the list is walked by index.
  for (size_t i = 0; i < pieces_.size(); ++i) {
    HOMJigsawPiece* piece = pieces_[i].get();
    HOMItem* item = piece->item.Get();
    // A piece whose item is still busy keeps its flag and is tried again at the next update.
    if (!item || IsItemBusy(item, true)) continue;
    if (piece->correctPending) {
      // The flag is cleared first, so one drop leads to one report.
      piece->correctPending = false;
      ReportCorrect(item, true);
      // The drop may have been off by up to the snap distance; this closes the gap. A derived game
      // can keep the piece where it was dropped.
      if (SnapsCorrectPieces()) item->SetPosition(piece->home, Placement::kAbsolute);
      SetPieceLayer(piece, kPiecePlaced);
      RefreshPieceDisplay(piece);
      reported = true;
    } else if (piece->wrongPending) {
      piece->wrongPending = false;
      OnItemWrong(item);
      ReturnWrongPiece(piece, pointer);
      reported = true;
    }
  }
  return reported;
}

void HOMMinigameJigsaw::UpdatePointer(float dt, int pointer) {
  if (pointer < 0 || pointer >= kDragSlots) return;
  // Runs before the effect test below, so drops that are already judged get reported even while an
  // effect blocks new input.
  if (ReportPendingPieces(pointer)) SortRoom();
  // During an effect a pressed pointer skips it and reaches no piece, since the tracker is not
  // asked.
  if (IsEffectRunning(false)) {
    if (IsPointerDown(pointer)) SkipActiveEffect(false);
    return;
  }
  if (!GetRoom() || trackerId_ == 0) return;
  Vec2 position;
  HOMItem* reported = nullptr;
  const int phase = HOMDragTracker::Instance().Update(trackerId_, &position, &reported, 0,
                                                      &HOMMinigameJigsaw::AcceptsDragItem, this, pointer);
  HandleDragPhase(phase, position, FindPiece(reported), dt, pointer);
}

void HOMMinigameJigsaw::HandleDragPhase(int phase, const Vec2& position, HOMJigsawPiece* piece, float dt,
                                        int pointer) {
  HOMJigsawDragSlot& slot = dragSlots_[pointer];
  HOMItem* item = piece ? piece->item.Get() : nullptr;
  switch (phase) {
    case kDragPressed:
      // Normally a press takes only a piece that the hover phase has already recorded for this
      // pointer. When the grab offset is kept, a press may take a piece without a hover before it.
      if (!item || (!KeepsGrabOffset() && piece != slot.hovered)) break;
      SetHeld(piece, pointer);
      HOMDragItem::Instance().GetAnchorOffset(&slot.anchorOffset);
      slot.grabStart = AbsolutePosition(item);
      slot.dragging = false;
      SetPieceLayer(piece, kPieceHeld);
      slot.hovered = nullptr;
      SortRoom();
      InitUI();
      OnItemPickup(item);
      break;
    case kDragStarted:
    case kDragMoving:
      // The first drag phase restarts the easing time and then runs on into the move code, so the
      // piece follows the pointer in that same update.
      if (phase == kDragStarted && item && slot.held == piece) {
        slot.dragging = true;
        slot.dragTime = 0.0f;
        if (KeepsGrabOffset()) SetGlow(piece, true);
      }
      slot.dragTime += dt;
      if (!item || slot.held != piece) break;
      // A busy item is not moved under its animation; the drag handle is reset instead.
      if (IsItemBusy(item, true)) {
        HOMDragTracker::Instance().ResetHandle(trackerId_);
        break;
      }
      item->SetPosition(position + GetDragOffset(nullptr, pointer), Placement::kAbsolute);
      ClampItemToPlayArea(item);
      break;
    case kDragDropped:
      if (!item || slot.held != piece) break;
      // Marking the piece as hovered makes held and hovered equal inside PlacePieceInSlot, which
      // then leaves its glow alone while the pointer is still over it.
      slot.hovered = piece;
      PlacePieceInSlot(piece, pointer);
      break;
    case kDragClicked:
      if (!item || slot.held != piece) break;
      // A click turns the piece one step back about the pointer and then judges it like a drop, so
      // a piece lying at its home can be completed by a click.
      RotatePiece(piece, &position, -1);
      slot.hovered = piece;
      PlacePieceInSlot(piece, pointer);
      break;
    default:
      // The remaining phases are hovering: the glow moves only when the piece under the pointer
      // changes, and a null piece just puts out the old one.
      if (piece == slot.hovered) break;
      SetGlow(slot.hovered, false);
      slot.hovered = piece;
      SetGlow(piece, true);
      break;
  }
}

void HOMMinigameJigsaw::PlacePieceInSlot(HOMJigsawPiece* piece, int pointer) {
  HOMItem* item = piece ? piece->item.Get() : nullptr;
  if (!item || pointer < 0 || pointer >= kDragSlots) return;
  HOMJigsawDragSlot& slot = dragSlots_[pointer];
  // Another piece still held by this pointer is dropped first. The recursion goes one level deep,
  // because the inner call finds its own piece in the slot.
  if (slot.held && slot.held != piece) PlacePieceInSlot(slot.held, pointer);
  SetHeld(piece, pointer);
  if (IsPieceCorrect(piece)) {
    // placed is set before CanPickPiece is asked, so the answer is false and the item becomes
    // inactive. The report waits for ReportPendingPieces, as the item may still be moving.
    piece->placed = true;
    item->SetActive(CanPickPiece(piece));
    piece->correctPending = true;
  } else {
    piece->wrongPending = true;
  }
  // Happens when the dropped piece is not the one under the pointer, for instance after a hint.
  if (slot.hovered != slot.held) {
    SetGlow(slot.hovered, false);
    SetGlow(slot.held, false);
    slot.hovered = nullptr;
  }
  slot.held = nullptr;
  slot.dragging = false;
  InitUI();
}

// ---- the UI, hints and the win ----

void HOMMinigameJigsaw::InitUI() {
  HOMMinigameUIBase* ui = GetUI();
  if (!ui) return;
  if (ui->HasFindList()) {
    std::vector<ItemCell> cells;
    for (const auto& piece : pieces_) {
      const HOMItem* item = piece->item.Get();
      if (item && item->GetInfo()) cells.push_back({item, piece->placed || piece->handled});
    }
    SetItemCells(*ui, cells);
  } else {
    ui->RefreshNoList();
  }
  // The lock follows the held pieces, so InitUI has to run after each pick-up and drop to keep the
  // buttons in step.
  ui->LockButtons(IsAnyPieceHeld());
}

int HOMMinigameJigsaw::ShowHint(std::unique_ptr<HOMGameItem>* /*target*/) {
  if (IsEffectRunning(false) || IsAnyPieceHeld()) return kNoHint;
  std::vector<HOMJigsawPiece*> candidates;
  for (const auto& piece : pieces_) {
    if (piece->item.Get() && CanHintPiece(piece.get())) candidates.push_back(piece.get());
  }
  if (candidates.empty()) return kNoHint;
  // While this is set TryHint refuses another hint. OnItemAnimFinished clears it when the glide
  // has ended.
  hintPiece_ = candidates[RandomIndex(candidates.size())];
  PlacePieceHome(hintPiece_, HomeMove::kGlide);
  if (HOMRoom* room = GetRoom()) room->ShowHintOnItems({hintPiece_->item.Get()});
  return kHintShown;
}

bool HOMMinigameJigsaw::TryHint() {
  if (hintPiece_ || IsAnyPieceHeld()) return false;
  return HOMMinigameBase::TryHint();
}

void HOMMinigameJigsaw::OnItemAnimFinished() {
  // Other queued moves, such as those of OnWin, end here too; without a hint piece there is
  // nothing to drop.
  if (!hintPiece_) return;
  HOMJigsawPiece* piece = hintPiece_;
  hintPiece_ = nullptr;
  // The drop is judged by position like one made by hand, so the move must have left the item at
  // its home. Slot 0 is used because it exists with or without multi-touch.
  PlacePieceInSlot(piece, 0);
}

void HOMMinigameJigsaw::ReportCorrect(HOMItem* item, bool playSound) {
  HOMMinigameBase::ReportCorrect(item, playSound);
  if (enableFX_ && item) PlayItemEffect("_oncorrect", item, AbsolutePosition(item));
}

void HOMMinigameJigsaw::ClampAllItems() {
  for (const auto& piece : pieces_) {
    if (HOMItem* item = piece->item.Get()) ClampItemToPlayArea(item);
  }
}

bool HOMMinigameJigsaw::GetItemState(HOMItem* item, uint32_t* flags) const {
  HOMJigsawPiece* piece = FindPiece(item);
  if (!piece) return false;
  // Without flags the call only tells whether the item belongs to a piece. Otherwise bits are
  // added to what is there, so the caller should start from 0.
  if (!flags) return true;
  if (piece->decoy) {
    *flags |= kStateDecoy;
    return true;
  }
  if (piece->placed) *flags |= kStatePlaced;
  if (const_cast<HOMMinigameJigsaw*>(this)->CanPickPiece(piece)) *flags |= kStatePickable;
  if (std::any_of(dragSlots_, dragSlots_ + kDragSlots, [piece](const HOMJigsawDragSlot& slot) { return slot.held == piece; })) {
    *flags |= kStateHeld;
  }
  return true;
}

// Answers true only through the end delay of a running effect. The call that finds the last piece
// placed ends the round, may start the win effect and still answers false; later calls then wait
// for that effect.
bool HOMMinigameJigsaw::CheckGameOver() {
  if (IsEffectRunning(false)) return IsEndDelayDone();
  if (IsAnyPieceHeld()) return false;
  if (!IsStopped()) {
    for (const auto& piece : pieces_) {
      // Pieces that have lost their item do not hold up the win, and neither do decoys.
      if (piece->item.Get() && !piece->decoy && !piece->placed) return false;
    }
    EndRound();
  }
  if (!IsBusy() && PlaysWinSequence()) {
    PlayWinEffect(false);
    if (HOMMinigameItemAnim* anim = GetItemAnim()) {
      for (const auto& piece : pieces_) {
        HOMItem* item = piece->item.Get();
        if (item && piece->placed && item->IsVisible()) anim->HideItem(item, 1, 0);
      }
    }
    const MinigameInfo* record = GetInfo();
    HOMRoom* room = GetRoom();
    if (record && record->ClickContinue && room) room->ShowMessage(room->GetContinueKey(), kContinueSeconds, 0);
  }
  return false;
}

void HOMMinigameJigsaw::OnWin() {
  if (IsEffectRunning(false)) {
    SkipActiveEffect(true);
    return;
  }
  std::vector<HOMItemMove> moves;
  for (const auto& owned : pieces_) {
    HOMJigsawPiece* piece = owned.get();
    HOMItem* item = piece->item.Get();
    if (!item || piece->placed || piece->decoy) continue;
    CorrectRotation(piece);
    // Pieces the player could pick glide home and are reported when they are idle; those the rules
    // hold back jump there without a report. CanPickPiece has to be asked before placed is set at
    // the end of the loop, as it would then refuse every piece.
    if (AnimatesFinish() && CanPickPiece(piece)) {
      moves.push_back({item, AbsolutePosition(item), piece->home, {}});
      item->SetActive(false);
      piece->correctPending = true;
    } else {
      item->SetPosition(piece->home, Placement::kAbsolute);
      SetPieceLayer(piece, kPiecePlaced);
      item->SetActive(false);
      piece->correctPending = false;
    }
    piece->placed = true;
  }
  if (!moves.empty()) QueueItemAnim(CreateItemMoveStep(this, std::move(moves)));
  ForgetSlotGlows();
  SortRoom();
}

// ---- drawing ----

bool HOMMinigameJigsaw::DrawsHeldTopmost() const { return dragTopmost_ && !HOMPopupManager::Instance().PopupsUp(); }

// Hides the held items for the base's drawing and leaves it to RenderUI to show them again, so the
// two must run in this order within a frame.
void HOMMinigameJigsaw::Render(const Vec2& origin, float scale) {
  if (DrawsHeldTopmost()) {
    for (int pointer = 0; pointer < dragSlotCount_; ++pointer) {
      HOMJigsawDragSlot& slot = dragSlots_[pointer];
      // When the grab offset is kept, the item is lifted out of the scene only while its pointer
      // is really down.
      if (KeepsGrabOffset() && !IsPointerDown(pointer)) {
        slot.hiddenForTop = false;
        continue;
      }
      HOMItem* item = slot.held ? slot.held->item.Get() : nullptr;
      if (!item) continue;
      item->SetHidden(true);
      item->UpdateVisibility(false);
      slot.hiddenForTop = true;
    }
  }
  HOMMinigameBase::Render(origin, scale);
}

void HOMMinigameJigsaw::RenderUI(const Vec2& origin, float scale) {
  HOMMinigameBase::RenderUI(origin, scale);
  if (!DrawsHeldTopmost()) return;
  for (int pointer = 0; pointer < dragSlotCount_; ++pointer) {
    HOMJigsawDragSlot& slot = dragSlots_[pointer];
    HOMItem* item = slot.held ? slot.held->item.Get() : nullptr;
    // Only an item that Render hid is shown and drawn here. The base's UI is drawn first, which
    // puts the held piece on top of it.
    if (!item || !slot.hiddenForTop) continue;
    item->SetHidden(false);
    item->UpdateVisibility(false);
    item->Render(origin, scale);
  }
}

}  // namespace hom
