/*
 * Plays a find list backwards: the listed items are concealed in the scene and appear when the
 * player clicks where they belong. The target is the item selected from the list or, failing that,
 * the one carried on the cursor. SkipEffects tries the target's unfound entries at the cursor;
 * TryPlacement reveals an item, tests the hit and its prerequisites, and hands it to
 * OnItemClicked. Whatever is not placed must be concealed again, or the player would see the
 * answer. SetCurrentItem keeps the selection, its icon and the lock on the UI's buttons in step,
 * so changes of selection go through it.
 */
#include "hom/scenes/hom_minigame_ho_reverse.h"

#include <cmath>

#include "core/log.h"
#include "core/random.h"
#include "core/string_utils.h"
#include "graphics/graphics.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/item_data.h"
#include "hom/data/item_rule_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/sound_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/items/hom_drag_item.h"
#include "hom/items/hom_hotspot.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_sprite.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/minigame/hom_minigame_steps.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_room.h"
#include "ui/input/mouse_manager.h"
#include "ui/ui_sprite.h"

namespace hom {

namespace {

// The click answer that refuses an item, and ShowHint's answer for a hint given.
constexpr int kReverseClickRefused = 3;
constexpr int kReverseHintShown = 2;
// The flight that takes an item not placed back to the list.
constexpr const char* kReverseReturnTransition = "found_item_ui";
// The hint picture lies one layer in front of the item's place.
constexpr int kReverseHintLayersInFront = 1;
// The developer's colour of the items still to place.
const Vec4 kReverseDebugColour(0.0f, 1.0f, 0.0f, 0.33f);

// A missing parameter reads as -1 and so counts as off, as does 0; a value above 0 switches the
// option on.
bool ReverseOptionOn(const HOMMinigameBase& game, const char* key) { return game.GetParamFloat(key, -1.0f) > 0.0f; }

bool ReverseSameName(const std::string& a, const std::string& b) { return ToLower(a) == ToLower(b); }

// The screen in pixels; the reference screen when there is no renderer.
Vec2 ReverseScreenPixels() {
  // Callers divide by this size, so a width or height of zero must not get through.
  const Graphics* graphics = Graphics::Instance();
  if (!graphics || graphics->GetScreenWidth() <= 0 || graphics->GetScreenHeight() <= 0) {
    return Vec2(static_cast<float>(HOMRoom::kReferenceWidth), static_cast<float>(HOMRoom::kReferenceHeight));
  }
  return Vec2(static_cast<float>(graphics->GetScreenWidth()), static_cast<float>(graphics->GetScreenHeight()));
}

// The cursor in normalised screen units.
Vec2 ReverseCursor() {
  const input::PointerState* mouse = input::MouseManager::Instance().GetPointer(0);
  return mouse ? mouse->position : Vec2();
}

Vec2 ReverseAnchorOffset() {
  Vec2 offset;
  HOMDragItem::Instance().GetAnchorOffset(&offset);
  return offset;
}

// Each axis is judged by itself and the limits are exclusive, so a tolerance of 0 accepts nothing,
// not even an exact match.
bool ReverseWithin(const Vec2& distance, const Vec2& tolerance) {
  return std::fabs(distance.x) < tolerance.x && std::fabs(distance.y) < tolerance.y;
}

HOMMinigameBase* MakeReverseGame(HOMRoom* room) { return new HOMMinigameHOReverse(room); }
HOMMinigameBase* MakeReverseUISetGame(HOMRoom* room) { return new HOMMinigameHOReverseUISet(room); }

}  // namespace

void RegisterReverseFindListGames(HOMMinigameFactory& factory) {
  factory.Register("ho_reverse", &MakeReverseGame, false);
  factory.Register("ho_reverse_uiset", &MakeReverseUISetGame, false);
}

HOMMinigameHOReverse::HOMMinigameHOReverse(HOMRoom* room)
    : HOMMinigameHO(room), icon_(std::make_unique<ui::UISprite>()) {}

// Defined here because deleting the icon needs the complete UISprite type, which the header only
// declares.
HOMMinigameHOReverse::~HOMMinigameHOReverse() = default;

void HOMMinigameHOReverse::ReadParameters() {
  HOMMinigameHO::ReadParameters();
  useIcons_ = ReverseOptionOn(*this, "UseIcons");
  returnOnFail_ = ReverseOptionOn(*this, "ReturnOnFail");
  iconClickOffset_ = ReverseOptionOn(*this, "IconClickOffset");
}

// ---- life ----

void HOMMinigameHOReverse::StartGame() {
  HOMMinigameHO::StartGame();
  const HOMMinigameUIBase* ui = GetUI();
  // The game still starts after the warning, but SkipEffects will place nothing until something is
  // selected or carried.
  if (ui && RequiresSelection() && !ui->ProvidesListClicks()) {
    const std::string name = GetInfo() ? GetInfo()->Name : std::string();
    LOG_WARNING("Minigame '" << name << "' requires current item selection, but UI does not provide list item clicks!!");
  }
}

void HOMMinigameHOReverse::EndGame() {
  HOMMinigameHO::EndGame();
  // SetCurrentItem locks the buttons while an item is held, so a game that ends in the middle of a
  // placement has to free them.
  if (HOMMinigameUIBase* ui = GetUI()) ui->LockButtons(false);
}

bool HOMMinigameHOReverse::IsRoundSolved() const { return solved_ || HOMMinigameHO::IsRoundSolved(); }

void HOMMinigameHOReverse::OnWin() {
  // Deselecting first unlocks the UI's buttons on both paths. With required selection the base win
  // is then skipped: the entries stay unfound and solved_ alone makes IsRoundSolved true.
  SetCurrentItem(nullptr, nullptr);
  if (RequiresSelection()) {
    solved_ = true;
    return;
  }
  HOMMinigameHO::OnWin();
}

// ---- visibility of the items to place ----

void HOMMinigameHOReverse::Conceal(HOMItem* item) {
  // The hidden flag is separate from the visible flag that a placement sets, so an item can be
  // concealed and revealed for a test without its visible flag being touched here.
  item->SetHidden(true);
  item->UpdateVisibility(false);
}

void HOMMinigameHOReverse::Reveal(HOMItem* item) {
  item->SetHidden(false);
  item->UpdateVisibility(false);
}

void HOMMinigameHOReverse::MakeItemFindable(HOMItem* item) {
  HOMMinigameHO::MakeItemFindable(item);
  // Concealing comes after the base call, so it has the last word on how the item enters play.
  if (item) Conceal(item);
}

void HOMMinigameHOReverse::HideFoundItem(HOMItem* item) {
  if (!item) return;
  // A placed item stays shown; the change is recorded.
  if (!item->IsVisibleFlagSet()) item->SetVisible(true);
  item->SetKeywordsFrozen(true);
}

// The base version is not called, which is why no flight to the list is played. The UI is told
// first, with an empty group name when there is no group.
void HOMMinigameHOReverse::PlayFoundTransition(HOMItem* item, const HOFindGroup* group) {
  if (!item) return;
  if (HOMMinigameUIBase* ui = GetUI()) ui->OnItemFound(item, group && group->group ? group->group->name : std::string());
  item->SetKeywordsFrozen(true);
  Reveal(item);
  if (!item->IsVisibleFlagSet()) item->SetVisible(true);
  // In its place for good: no longer clicked.
  item->SetActive(false);
  // Records are compared by address, not by name. Placing the selected item ends the selection and
  // thereby unlocks the UI's buttons; placing another item leaves the selection alone.
  if (currentItem_ && item->GetInfo() == currentItem_) ClearSelection();
}

// ---- selection ----

const ItemInfo* HOMMinigameHOReverse::Target() const {
  // The selected item takes precedence over a carried one when both exist.
  return currentItem_ ? currentItem_ : HOMDragItem::Instance().GetItem();
}

void HOMMinigameHOReverse::ClearSelection() {
  HOMDragItem& carried = HOMDragItem::Instance();
  // The drop must come before the selection is cleared, since it compares the carried item with
  // currentItem_. A different carried item stays on the cursor.
  if (currentItem_ && carried.GetItem() == currentItem_) carried.Drop(DropFlight::kNone, FlightSpin::kNone);
  SetCurrentItem(nullptr, nullptr);
}

void HOMMinigameHOReverse::SetCurrentItem(const ItemInfo* data, HOMItem* sceneItem) {
  // Reset on each change, because a leftover true would let HitTestAt accept near misses for an
  // item shown with its list icon.
  iconFromItem_ = false;
  currentItem_ = data;
  if (data) {
    // The list icon is used when there is no scene item to copy or "UseIcons" asks for it.
    // Otherwise the picture is the scene item's own, and iconFromItem_ turns on the tolerance test
    // in HitTestAt.
    if (!sceneItem || useIcons_) {
      HOMSysOpt* options = HOMSysOpt::Instance();
      icon_->Load(options ? options->GetRecordLargeIconName(data) : std::string(), Vec2(0.0f, 0.0f),
                  Vec2(1.0f, 1.0f), false);
    } else {
      LoadItemSprite(*icon_, *sceneItem);
      iconFromItem_ = true;
    }
  }
  // With null data the icon keeps its last picture, but RenderUI draws it only while there is a
  // current item.
  if (HOMMinigameUIBase* ui = GetUI()) ui->LockButtons(data != nullptr);
}

int HOMMinigameHOReverse::SelectEntryByName(const std::string& name) {
  const HOFindEntry* chosen = nullptr;
  for (const auto& entry : GetItemEntries()) {
    if (entry->info && ReverseSameName(entry->info->Name, name)) {
      chosen = entry.get();
      break;
    }
  }
  if (!chosen) {
    SetCurrentItem(nullptr, nullptr);
    return 0;
  }
  // Choosing the current item again puts it back and still answers 1, since an entry with the name
  // exists.
  if (chosen->info == currentItem_ && TogglesSelection()) {
    SetCurrentItem(nullptr, nullptr);
    return 1;
  }
  SetCurrentItem(chosen->info, chosen->item.Get());
  HOMSysOpt* options = HOMSysOpt::Instance();
  const bool fromList = options && options->GetItemSoundFlag();
  HOMAudioManager::Instance().PlayItemInfoSound(chosen->info, fromList ? kSoundOnPickupFromUI : kSoundOnPickup);
  return 1;
}

// ---- placement ----

void HOMMinigameHOReverse::SkipEffects() {
  const ItemInfo* target = Target();
  // Where selection is not required the method goes on without a target, and then any unfound item
  // under the cursor may be placed.
  if (!target && RequiresSelection()) return;
  Vec2 point = ReverseCursor();
  if (iconClickOffset_ && target) {
    const Vec2 screen = ReverseScreenPixels();
    // The record's icon offset is in pixels and the point in normalised units, hence the division:
    // an offset of 96 on a screen 1920 wide moves the point by 0.05.
    point = point + ReverseAnchorOffset() - Vec2(target->IconOffsetX / screen.x, target->IconOffsetY / screen.y);
  }
  bool placed = false;
  // By index: a placement refreshes the list but never drops its entries.
  const auto& entries = GetItemEntries();
  for (size_t i = 0; i < entries.size(); ++i) {
    const HOFindEntry& entry = *entries[i];
    HOMItem* item = entry.item.Get();
    // Several entries may share the target's record. A miss on one goes on to the next, while a
    // placement or a stop ends the search.
    if (entry.found || !item || (target && entry.info != target)) continue;
    const PlacementTry result = TryPlacement(item, point);
    if (result == PlacementTry::kMissed) continue;
    placed = result == PlacementTry::kPlaced;
    break;
  }
  // A refused item or a failed prerequisite counts as a failure here, just like a click that hit
  // nothing.
  if (placed || !returnOnFail_) return;
  // The flight needs the current item's record, so it starts before ClearSelection forgets it. An
  // item that is merely carried gets no flight.
  if (HOMRoom* room = GetRoom(); room && currentItem_) {
    room->StartItemInfoTransition(currentItem_, kReverseReturnTransition, 1);
  }
  ClearSelection();
}

HOMMinigameHOReverse::PlacementTry HOMMinigameHOReverse::TryPlacement(HOMItem* item, const Vec2& point) {
  // Shown for the test, so that it can be hit.
  Reveal(item);
  if (!HitTestAt(item, point)) {
    Conceal(item);
    return PlacementTry::kMissed;
  }
  bool returnFail = false;
  // Checked after the hit test, so that a failed prerequisite can act only for an item that was
  // really clicked.
  if (!HOMItem::GetPrerequisiteTable().Check(item, &returnFail, PrerequisiteFailure::kAct, PrerequisitePurpose::kUse)) {
    Conceal(item);
    return PlacementTry::kStopped;
  }
  const int answer = OnItemClicked(item);
  // The refusal is 3 and would also pass the test for 1 or more below, so it has to be caught
  // first.
  if (answer == kReverseClickRefused) {
    Conceal(item);
    return PlacementTry::kStopped;
  }
  // The found transition has shown the placed item.
  if (answer >= 1) return PlacementTry::kPlaced;
  // An answer of 0 or less means the click had no effect; the item is concealed and the caller may
  // try another entry.
  Conceal(item);
  return PlacementTry::kMissed;
}

bool HOMMinigameHOReverse::HitTestAt(HOMItem* item, const Vec2& point) {
  if (!item) return false;
  if (item->HitTest(point)) return true;
  // Near misses are accepted only when the icon is the scene item's own picture; with a list icon
  // the item's own hit test decides alone.
  if (!iconFromItem_) return false;
  HOMSysOpt* options = HOMSysOpt::Instance();
  const float pixels = options ? options->GetPlacementTolerance() : 0.0f;
  const Vec2 screen = ReverseScreenPixels();
  // Dividing per axis keeps the tolerance equal in pixels: 48 pixels on a 1920 by 1080 screen give
  // 0.025 across and about 0.044 down. Without system options it is 0 and nothing counts as near.
  const Vec2 tolerance(pixels / screen.x, pixels / screen.y);
  // The icon's position is the one RenderCurrentIcon set when it was last drawn, half the
  // picture's size back from the cursor. Without a picture the click point stands in.
  const Vec2 reference = icon_->HasImage() ? icon_->GetPosition() : point;
  const Vec2 distance = reference + ReverseAnchorOffset() - item->GetPosition(Placement::kAbsolute);
  if (ReverseWithin(distance, tolerance)) return true;
  const HOMHotspot* hotspot = item->GetHotspot();
  // A second try with the distance shifted by the hotspot's draw offset, for an item whose hotspot
  // does not lie at its position.
  return hotspot && ReverseWithin(distance + hotspot->GetDrawOffset(), tolerance);
}

// ---- drawing ----

void HOMMinigameHOReverse::RenderUI(const Vec2& origin, float scale) {
  // The base draws first, so the icon lies over the rest of the game's UI.
  HOMMinigameHO::RenderUI(origin, scale);
  if (currentItem_ && !HOMDragItem::Instance().GetItem() && HOMPopupManager::Instance().HasNoPopups()) {
    RenderCurrentIcon(origin, scale);
  }
}

void HOMMinigameHOReverse::RenderCurrentIcon(const Vec2& /*origin*/, float scale) {
  if (!icon_->HasImage()) return;
  Vec2 size;
  icon_->GetNativeSize(&size, 1.0f);
  size = size * scale;
  icon_->SetSize(size);
  // Subtracting half the size centres the picture: with the cursor at 0.5 and a width of 0.1 it
  // starts at 0.45, before the anchor offset is added.
  icon_->SetPosition(ReverseCursor() - size * 0.5f + ReverseAnchorOffset());
  icon_->Render();
}

void HOMMinigameHOReverse::RenderDebug(const Vec2& origin, float scale) {
  for (const auto& entry : GetItemEntries()) {
    HOMItem* item = entry->item.Get();
    if (entry->found || !item) continue;
    // The item's own colour is kept and restored, as the tint is meant for this one drawing. The
    // hidden flag goes back to true, the normal state of an item still to place.
    const Vec4 colour = item->GetColor();
    item->SetColor(kReverseDebugColour);
    item->SetHidden(false);
    item->Render(origin, scale);
    item->SetHidden(true);
    item->SetColor(colour);
  }
  HOMMinigameHO::RenderDebug(origin, scale);
}

// ---- find-hidden mode ----

void HOMMinigameHOReverse::ShowHiddenItems() {
  // Reveals the target so that a click can be judged against it; HideFindItems is the counterpart
  // that conceals it again. Without a target nothing is revealed.
  const ItemInfo* target = Target();
  if (!IsFindHidden() || !target) return;
  HOMSysOpt* options = HOMSysOpt::Instance();
  const bool touchScroll = options && options->UsesTouchScroll();
  for (const auto& entry : GetItemEntries()) {
    if (entry->info != target) continue;
    HOMItem* item = entry->item.Get();
    if (entry->found || !item) break;
    Reveal(item);
    // Kinds placed against the view follow the scrolled view before the click is judged.
    if (touchScroll) item->InvalidateLayout();
  }
}

void HOMMinigameHOReverse::HideFindItems() {
  if (!IsFindHidden()) return;
  const ItemInfo* target = Target();
  for (const auto& entry : GetItemEntries()) {
    HOMItem* item = entry->item.Get();
    // With no target all unfound items are concealed, so one revealed before the selection ended
    // does not stay in view.
    if (entry->found || !item || (target && entry->info != target)) continue;
    Conceal(item);
  }
}

// ---- hints ----

std::vector<HOHintCandidate> HOMMinigameHOReverse::CollectPlacementHints() const {
  std::vector<HOHintCandidate> candidates;
  const HOMMinigameUIBase* ui = GetUI();
  for (const auto& entry : GetItemEntries()) {
    HOMItem* item = entry->item.Get();
    if (entry->found || !item || !entry->info || !CanHintItem(item)) continue;
    // Items the UI does not list at the moment are passed over; without a UI this test excludes
    // nothing.
    if (ui && !ui->IsEntryListed(entry->info->Name)) continue;
    if (currentItem_ && entry->info != currentItem_) continue;
    candidates.push_back({item, entry->info->Name});
    // The item in hand is the one to hint.
    if (currentItem_) break;
  }
  return candidates;
}

int HOMMinigameHOReverse::ShowHint(std::unique_ptr<HOMGameItem>* target) {
  if (IsEffectRunning(false) || HOMInteractionManager::Instance().IsInputLocked(kLockHoverCursor)) return 0;
  std::vector<HOHintCandidate> candidates = CollectPlacementHints();
  FilterHintCandidates(candidates);
  // The filter may remove candidates, so emptiness is tested after it; the modulo below would
  // otherwise divide by zero.
  if (candidates.empty()) return 0;
  const HOHintCandidate& chosen = candidates[static_cast<size_t>(CRand()) % candidates.size()];
  // A caller that passes a target receives the item and no hint picture is created here. The UI
  // shows the entry in both cases.
  if (target) {
    *target = std::make_unique<HOMGameItem>(chosen.item);
  } else if (GetRoom()) {
    ShowItemHint(chosen.item);
  }
  if (HOMMinigameUIBase* ui = GetUI()) ui->ShowEntry(chosen.entry);
  return kReverseHintShown;
}

void HOMMinigameHOReverse::ShowItemHint(HOMItem* item) {
  const std::string picture = GetHintEffectName();
  HOMRoom* room = GetRoom();
  if (!item || !room || picture.empty()) return;
  // The picture takes the item's place and size. Lower layers lie in front, so an item on layer 10
  // gets its hint on layer 9.
  room->CreateItem(picture, item->GetPosition(Placement::kAbsolute), item->GetSize(),
                   item->GetLayer() - kReverseHintLayersInFront, nullptr, nullptr);
}

}  // namespace hom
