/*
 * Runs mini-games in which clicking a piece moves it to another depth of a stack. Setup prepares
 * the rules and then either restores a save or initialises the entries, and StartGame shuffles a
 * game that is still inactive. Tick keeps the piece under the cursor glowing, a click sends a
 * piece to its target layer while the others close the gap, and CheckGameOver, called repeatedly,
 * takes a solved game through its ending. The hovered piece is a plain pointer to an entry, so it
 * must be dropped before the entries are destroyed.
 */
#include "hom/familybases/hom_minigame_layerbase.h"

#include <algorithm>

#include "core/log.h"
#include "hom/data/minigame_data.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/rooms/hom_room.h"
#include "ui/input/mouse_manager.h"

namespace hom {

namespace {

constexpr float kLayerContinueSeconds = 4.0f;
// ComputeLayerRange's starting bounds, crossed over so that any piece narrows them.
constexpr int kLayerRangeLow = 9999;
constexpr int kLayerRangeHigh = -9999;

void SetLayerPieceGlow(HOMItem* item, bool on) {
  if (item) item->SetGlowing(on, on ? GlowListing::kListed : GlowListing::kUnlisted, GlowActions::kKeep, "");
}

std::string LayerGameName(const MinigameInfo* record) { return record ? record->Name : std::string(); }

}  // namespace

HOMMinigameLayerBase::HOMMinigameLayerBase(HOMRoom* room) : HOMMinigameBase(room) { SetTag(kFamilyKind); }

HOMMinigameLayerBase::~HOMMinigameLayerBase() = default;

// ---- pieces and layers ----

void HOMMinigameLayerBase::ComputeLayerRange() {
  minLayer_ = kLayerRangeLow;
  maxLayer_ = kLayerRangeHigh;
  for (const std::unique_ptr<LayerEntry>& entry : entries_) {
    const HOMItem* item = entry->item.Get();
    if (!item) continue;
    minLayer_ = std::min(minLayer_, item->GetLayer());
    maxLayer_ = std::max(maxLayer_, item->GetLayer());
  }
  // Without any piece the bounds are still 9999 and -9999 and the test fails. A single piece at
  // layer 5 gives 5 and 5, which is a valid range.
  if (maxLayer_ >= minLayer_) return;
  LOG_WARNING("Warning!!! No items or invalid layering of minigame " << LayerGameName(GetInfo()) << " !!!");
  minLayer_ = 0;
  maxLayer_ = 0;
}

// Nothing is added when the room or the item is missing. The returned pointer stays valid while
// more entries are added, because the list holds each entry through its own allocation.
HOMMinigameLayerBase::LayerEntry* HOMMinigameLayerBase::AddEntry(const std::string& name, int data) {
  HOMRoom* room = GetRoom();
  HOMItem* item = room ? room->FindItem(name, NeighbourSearch::kThisRoom) : nullptr;
  if (!item) {
    LOG_BADDATA("Warning! Could not find item " << name << " for minigame " << LayerGameName(GetInfo()) << " !!!");
    return nullptr;
  }
  auto entry = std::make_unique<LayerEntry>();
  entry->item = item;
  entry->data = data;
  // Records the layer the item has at this moment, so entries must be added before any layers are
  // changed.
  entry->initialLayer = item->GetLayer();
  item->SetActive(true);
  entries_.push_back(std::move(entry));
  return entries_.back().get();
}

int HOMMinigameLayerBase::GetTargetLayer(LayerEntry* /*entry*/) { return minLayer_; }

// Shifts the pieces between the old and the target layer one place back, reusing only layers
// already taken. With layers 9, 6 and 3, moving the piece at 9 to 3 puts 6 on 9 and 3 on 6. This
// works towards lower layers; for a higher target the loop shifts no other piece.
void HOMMinigameLayerBase::MoveToLayer(LayerEntry* entry, int layer) {
  HOMItem* moved = entry ? entry->item.Get() : nullptr;
  if (!moved) return;
  // The stack from the back: pieces without an item go last, as they are skipped anyway.
  std::vector<LayerEntry*> stack;
  for (const std::unique_ptr<LayerEntry>& other : entries_) stack.push_back(other.get());
  std::stable_sort(stack.begin(), stack.end(), [](const LayerEntry* a, const LayerEntry* b) {
    const HOMItem* itemA = a->item.Get();
    const HOMItem* itemB = b->item.Get();
    // Two pieces without an item compare as equal, which keeps the ordering consistent as the sort
    // requires.
    if (!itemA || !itemB) return itemA != nullptr && itemB == nullptr;
    return itemA->GetLayer() > itemB->GetLayer();
  });
  const int old = moved->GetLayer();
  int carry = old;
  for (LayerEntry* other : stack) {
    HOMItem* item = other->item.Get();
    if (other == entry || !item || item->GetLayer() > old) continue;
    // The stack is sorted by falling layer, so no later piece can lie in the range either.
    if (item->GetLayer() < layer) break;
    // Read before the layer is overwritten, as it becomes the place for the next piece.
    const int former = item->GetLayer();
    item->SetLayer(carry);
    carry = former;
  }
  moved->SetLayer(layer);
  SortRoomLater();
}

void HOMMinigameLayerBase::SortRoomLater() {
  if (HOMRoom* room = GetRoom()) room->SortItems(SortTiming::kLater);
}

HOMMinigameLayerBase::LayerEntry* HOMMinigameLayerBase::FindEntry(const HOMItem* item) const {
  for (const std::unique_ptr<LayerEntry>& entry : entries_) {
    // The null check matters because an entry whose item is gone would otherwise match a null
    // argument.
    if (item && entry->item.Get() == item) return entry.get();
  }
  return nullptr;
}

// ---- life cycle ----

void HOMMinigameLayerBase::Setup(const MinigameInfo* record) {
  HOMMinigameBase::Setup(record);
  LookUpItemList();
  SetupRules();
  if (record && !record->ItemAnim.empty()) SetupItemAnim(record->ItemAnim);
  PlayEndDelayFX(false);
  if (!GetItemList()) return;
  if (RestoreSave(record)) {
    // StartGame shuffles only an inactive game, so clearing the flag keeps the restored layers as
    // they were saved.
    SetInactive(false);
    return;
  }
  InitEntries();
}

void HOMMinigameLayerBase::StartGame() {
  PlayEndDelayFX(false);
  if (IsInactive()) {
    ShuffleLayers();
    SortRoomLater();
  }
  HOMMinigameBase::StartGame();
}

void HOMMinigameLayerBase::EndGame() {
  // Has to come before the entries are cleared: it reads the hovered entry to switch off its glow.
  SetHovered(nullptr);
  entries_.clear();
  HOMMinigameBase::EndGame();
}

// ---- the mouse ----

HOMMinigameLayerBase::LayerEntry* HOMMinigameLayerBase::PieceUnderMouse() const {
  const HOMRoom* room = GetRoom();
  // Only the topmost item counts, so anything lying over a piece hides it from the mouse. The room
  // is used unchecked; Tick calls this only when there is one.
  const HOMItem* top = room->HitTestItems(input::MouseManager::Instance().GetCursorPos(0), HitOrder::kTopmostFirst);
  if (!top) return nullptr;
  for (const std::unique_ptr<LayerEntry>& entry : entries_) {
    if (entry->item.Get() == top && IsEntryActive(entry.get())) return entry.get();
  }
  return nullptr;
}

void HOMMinigameLayerBase::SetHovered(LayerEntry* entry) {
  // The old glow goes off before the new one comes on, so setting the same piece again leaves it
  // lit.
  if (hovered_) SetLayerPieceGlow(hovered_->item.Get(), false);
  hovered_ = entry;
  if (hovered_) SetLayerPieceGlow(hovered_->item.Get(), true);
}

void HOMMinigameLayerBase::Tick(float dt) {
  if (IsEffectRunning(false)) {
    SetHovered(nullptr);
  } else if (GetRoom()) {
    LayerEntry* candidate = PieceUnderMouse();
    // Compared first so that the glow is not switched off and on again in every tick.
    if (candidate != hovered_) SetHovered(candidate);
  }
  HOMMinigameBase::Tick(dt);
}

int HOMMinigameLayerBase::OnItemClicked(HOMItem* item) {
  // A result from the screening is final and is returned as it is; the piece logic runs only when
  // there is none. After that, 1 means a piece was moved and 0 that nothing changed.
  if (const std::optional<int> screened = ScreenItemClick(item)) return *screened;
  LayerEntry* entry = FindEntry(item);
  if (!entry || !IsEntryActive(entry)) return 0;
  // The glow is dropped even if the piece already lies on its target layer; the next Tick lights
  // whatever piece is then under the cursor.
  SetHovered(nullptr);
  const int target = GetTargetLayer(entry);
  if (item->GetLayer() == target) return 0;
  MoveToLayer(entry, target);
  return 1;
}

// ---- the end of a round ----

bool HOMMinigameLayerBase::CheckGameOver() {
  // Once the win effect runs, this line alone answers, so the steps further down are not repeated.
  // Those steps return false themselves, and the game is over only when the end delay is done.
  if (IsEffectRunning(false)) return IsEndDelayDone();
  if (!IsStopped()) {
    if (IsSolved()) EndRound();
    // Asked again because EndRound may have stopped the game just now, in which case the same call
    // goes on to the ending.
    if (!IsStopped()) return false;
  }
  // The ending waits for whatever is still in progress and is tried again on a later call.
  if (IsBusy()) return false;
  PlayWinEffect(false);
  if (HOMMinigameItemAnim* anim = GetItemAnim()) {
    std::vector<HOMItem*> items;
    for (const std::unique_ptr<LayerEntry>& entry : entries_) {
      if (HOMItem* item = entry->item.Get()) items.push_back(item);
    }
    AddListItemsToItemAnim(items, anim, ListItemsTo::kHide, nullptr, nullptr, nullptr, nullptr);
  }
  const MinigameInfo* record = GetInfo();
  HOMRoom* room = GetRoom();
  if (record && record->ClickContinue && room) room->ShowMessage("CLICK_TO_CONTINUE", kLayerContinueSeconds, 0);
  return false;
}

// ---- interface ----

void HOMMinigameLayerBase::InitUI() {
  HOMMinigameUIBase* ui = GetUI();
  if (!ui) return;
  if (!ui->HasFindList()) {
    ui->RefreshNoList();
    return;
  }
  std::vector<ItemCell> items;
  for (const std::unique_ptr<LayerEntry>& entry : entries_) {
    // Entries without an item are passed on as well, with a null item in their cell.
    items.push_back({entry->item.Get(), IsEntryCorrect(entry.get()) != 0});
  }
  SetItemCells(*ui, items);
}

bool HOMMinigameLayerBase::GetItemState(HOMItem* item, uint32_t* flags) const {
  const LayerEntry* entry = FindEntry(item);
  if (!entry) return false;
  if (flags) {
    // The bits are added to what the caller already has in flags, never cleared: an active and
    // correct piece adds 3. For an item that is no piece the flags stay untouched.
    if (IsEntryCorrect(entry) != 0) *flags |= 2u;
    if (IsEntryActive(entry)) *flags |= 1u;
  }
  return true;
}

}  // namespace hom
