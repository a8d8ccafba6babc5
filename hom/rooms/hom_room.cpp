/*
 * Runs a room from its record. Load turns the room file's layers into items, adds the layout and
 * the frame and queues the entry actions; Update then settles keyword and visibility changes, runs
 * effects, items, triggers, actions and sequences, and last works out what the pointers are over.
 * Clicks use that pointer state from the last Update. Deferred action requests wait in one list,
 * which the room's work empties and which passes through the save when the room is left and
 * entered again. Effects are kept in start order, and an upper one can hide, freeze or hold what
 * lies below.
 */
#include "hom/rooms/hom_room.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/flow/game_flow_manager.h"
#include "app/flow/screen_transitions.h"
#include "app/screens/ui_popup.h"
#include "audio/audio_manager.h"
#include "core/background_loader.h"
#include "core/frame_timer.h"
#include "core/hash_name.h"
#include "core/log.h"
#include "core/string_utils.h"
#include "graphics/graphics.h"
#include "hom/actions/hom_action.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/actions/hom_action_sequence.h"
#include "hom/actions/hom_action_trigger_events.h"
#include "hom/actions/hom_action_trigger.h"
#include "hom/actions/hom_deferred_room_actions.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/hint_data.h"
#include "hom/data/item_data.h"
#include "hom/data/item_rule_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/data/room_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/hom_verifier.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/items/hom_ambient_player.h"
#include "hom/items/hom_drag_item.h"
#include "hom/items/hom_drag_tracker.h"
#include "hom/items/hom_inventory.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_factory.h"
#include "hom/items/hom_item_frame.h"
#include "hom/items/hom_item_queue.h"
#include "hom/items/hom_item_registry.h"
#include "hom/items/hom_item_state.h"
#include "hom/effects/hom_room_fx.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/minigame/hom_layout.h"
#include "hom/rooms/hom_play_time_groups.h"
#include "hom/rooms/hom_room_frame.h"
#include "hom/rooms/hom_room_hooks.h"
#include "hom/rooms/hom_room_loader.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/rooms/hom_room_res_man.h"
#include "hom/save/hom_game_rms.h"
#include "hom/save/hom_profile_data.h"
#include "hom/save/keyword_hooks.h"
#include "hom/story/hom_goal_manager.h"
#include "hom/transitions/hom_transition_manager.h"
#include "hom/tutorial/hom_tutorial.h"
#include "vfx/background/bg_scene.h"
#include "platform/win32/win32_keyboard.h"
#include "script/scripthelper.h"
#include "script/state_cache.h"
#include "ui/fonts/font.h"
#include "ui/fonts/font_manager.h"
#include "ui/input/keyboard_manager.h"
#include "ui/input/mouse_manager.h"
#include "ui/text/lang_manager.h"
#include "ui/ui_manager.h"

namespace hom {

namespace {

// Stands in for the shared room table while it is set; null means RoomData::Instance. It is not
// owned, so it has to outlive its use here.
const RoomData* roomTable = nullptr;

// The editors number the buttons 0 (left) and 1 (right).
int EditorButton(PointerButton button) { return button == PointerButton::kPrimary ? 0 : 1; }

// Rooms save the game after a load from this autosave level on.
constexpr int kRoomAutosaveLevel = 2;
// The layer blend texts of room files and the item blend modes they give.
constexpr int kBlendNormal = 0;
constexpr int kBlendMultiply = 1;
// The find texts' keys, and the autosave level above which a find saves the game.
const char* const kFindMorePrefix = "FIND_MORE_";
const char* const kFoundPartialPrefix = "FOUND_PARTIAL_";
const char* const kFoundAllPrefix = "FOUND_ALL_";
// Compared with >, so a find saves from level 4 up, while a room load compares with >= and saves
// from level 2.
constexpr int kFindAutosaveLevel = 3;
// Probes on each ring of a click's ring search.
constexpr int kRingProbes = 5;
// How long a room's messages stay.
constexpr float kMessageSeconds = 4.0f;
// The colour-write masks of the two drawing passes, and of all channels.
constexpr int kWriteAlpha = 8;
constexpr int kWriteColour = 7;
constexpr int kWriteAll = 255;
// Where the developer's background caption stands, and its colour.
const Vec2 kEditorCaptionAt(0.01f, 0.05f);
constexpr uint32_t kEditorCaptionColour = 0xFFFFFFFF;
// The save's text of the requests a room keeps for its next visit, and how it is cut.
const char* const kDelayedActionsKey = "delayed_actions";
const char* const kDelayedActionSeparator = "@";
// GenStringData::GetString's mode that removes the entry read.
constexpr int kTakeStringEntry = 1;

bool SameText(const std::string& a, const std::string& b) { return ToLower(a) == ToLower(b); }

// The current tutorial lets the player reach the item; without one every item may be reached.
bool IsAllowedByTutorial(const HOMItem* item) {
  const HOMTutorial* running = HOMTutorial::GetCurrent();
  return !running || running->IsItemAllowed(item->GetName());
}

// The item use kind of item states, whose switch lets a held item be pressed onto a set.
constexpr int kItemStateUseKind = 2;
// The inventory kind of cursor shown while the held item is over something it may be tried on.
constexpr int kHeldItemCursorKind = 2;

// "Folder/file" split at its first "/"; without one the folder is empty.
std::pair<std::string, std::string> SplitRoomFile(const std::string& file) {
  // "docks/pier/main.lua" gives "docks" and "pier/main.lua": only the first slash cuts, so deeper
  // folders stay with the file.
  const size_t slash = file.find('/');
  if (slash == std::string::npos) return {std::string(), file};
  return {file.substr(0, slash), file.substr(slash + 1)};
}

// The folder of a localised room file: the UI's language in lower case, only when it is an
// installed language and a plain folder name; else empty.
std::string LanguageFolder() {
  // The name becomes part of a file path, so one with a slash, a backslash or ".." gives no
  // folder. OpenRoomFile then uses the record's own folder, and OnLanguageChanged leaves the path
  // as it is.
  const std::string language = ToLower(ui::UIManager::Instance().GetLanguage());
  if (language.empty() || language.find('/') != std::string::npos || language.find('\\') != std::string::npos ||
      language.find("..") != std::string::npos) {
    return std::string();
  }
  return lang::LangManager::Instance().Find(language) ? language : std::string();
}

// The layout file of a layout name: a bare name lies in "layouts/"; a name without an
// extension after its first character gets ".lua".
std::string LayoutPath(const std::string& name) {
  // "desk" becomes "layouts/desk.lua" and "puzzles/desk" becomes "puzzles/desk.lua". A name that
  // starts with a slash still goes under "layouts/", and a dot in first place does not count as an
  // extension.
  const size_t slash = name.find('/');
  std::string path = slash == std::string::npos || slash == 0 ? "layouts/" + name : name;
  if (name.find('.', 1) == std::string::npos) path += ".lua";
  return path;
}

}  // namespace

const RoomData& HOMRoom::GetRoomTable() { return roomTable ? *roomTable : RoomData::Instance(); }

void HOMRoom::UseRoomTable(const RoomData* table) { roomTable = table; }

HOMRoom::HOMRoom() {
  // The room's own address is the listener key, by which the destructor takes the listener off
  // again. Without a store no listener is set, and the room has to be told of changes through
  // OnKeywordsChanged or MarkDirty.
  if (HOMGameRMS* store = HOMGameRMS::Instance()) {
    store->AddKeywordListener(this, &HOMRoom::OnKeywordStoreChanged, nullptr, HOMGameRMS::ListenerReplace::Replace);
  }
}

num::WeakLife* LifeOf(HOMRoom* room) { return room->anchor_.Life(); }

HOMRoom::~HOMRoom() {
  anchor_.Sever();
  // The store calls back with a raw pointer to this room, so the listener goes before Unload
  // starts to take the room apart.
  if (HOMGameRMS* store = HOMGameRMS::Instance()) store->RemoveKeywordListener(this);
  Unload();
}

void HOMRoom::OnKeywordStoreChanged(void* listener, const char* /*text*/, void* /*userData*/) {
  // The store's notice only marks the room. Several keywords may change within one frame, and a
  // single refresh in the next running Update covers them all.
  static_cast<HOMRoom*>(listener)->OnKeywordsChanged(KeywordRefresh::kLater);
}

bool HOMRoom::CanScroll() const { return info_ && info_->CanScroll; }

bool HOMRoom::CanMouseScroll() const { return info_ && info_->CanMouseScroll; }

float HOMRoom::GetEdgeSize() const { return info_ ? info_->ScrollThreshold : kDefaultEdgeSize; }

float HOMRoom::GetScrollSpeed() const { return info_ ? info_->ScrollSpeed : kDefaultScrollSpeed; }

void HOMRoom::GetLimits(Vec2* min, Vec2* max) const {
  *min = scrollMin_;
  *max = scrollMax_;
}

void HOMRoom::GetLayerBounds(Vec2* min, Vec2* max) const {
  *min = layerMin_;
  *max = layerMax_;
}

HOMItem* HOMRoom::PickForClick(const Vec2& point) const {
  HOMDragItem& held = HOMDragItem::Instance();
  HOMSysOpt* options = HOMSysOpt::Instance();
  // The anchored pick needs both a held item and the option. The ring probes below reuse this
  // anchor, so they test in the same way as the first pick did.
  const PickAnchor anchor =
      held.GetItem() && options && options->PicksWithHeldItem() ? PickAnchor::kAnchored : PickAnchor::kAtPoint;
  HOMRoom* self = const_cast<HOMRoom*>(this);
  HOMItem* item = held.Pick(point, self, PickScope::kFull, anchor);
  if (item || !options || !options->UsesClickRingSearch()) return item;
  // Two rings of five probes, 72 degrees apart, at one and two click radii.
  const float step = options->GetClickRingRadius() / static_cast<float>(kReferenceWidth);
  const float turn = static_cast<float>(M_PI) * 2.0f / kRingProbes;
  // The inner ring is searched in full before the outer one, so a near item wins over a far one.
  // Angles start at one turn step, not at 0: the fifth probe lies at 360 degrees, straight along
  // positive x. Both loops stop at the first item found.
  for (int ring = 1; ring <= 2 && !item; ++ring) {
    for (int probe = 1; probe <= kRingProbes && !item; ++probe) {
      const float angle = turn * static_cast<float>(probe);
      const Vec2 offset(ring * step * std::cos(angle), ring * step * std::sin(angle));
      item = held.Pick(point + offset, self, PickScope::kFull, anchor);
    }
  }
  return item;
}

void HOMRoom::OnButtonDown(PointerButton button, const Vec2& point) {
  HOMSysOpt* options = HOMSysOpt::Instance();
  // With pointer copies on, UpdatePointerItems fills the slots only while button 0 is down, so a
  // new press has to start from empty ones and not from those of the press before.
  if (options && options->CopiesPointerItems()) ClearPointerItems();
  RestartIdleCounter();
  if (particleEditor_) particleEditor_->OnButtonDown(EditorButton(button), point);
}

void HOMRoom::OnButtonHeld(PointerButton button, const Vec2& point) {
  if (particleEditor_) particleEditor_->OnButtonHeld(EditorButton(button), point);
}

void HOMRoom::OnButtonUp(PointerButton button, const Vec2& point) {
  RestartIdleCounter();
  if (particleEditor_) particleEditor_->OnButtonUp(EditorButton(button), point);
  // Clicks are taken on release. The busy flag dates from the last Update, so a release that puts
  // a carried piece down still finds the pointer busy and does not also click what lies beneath.
  if (!IsEditing() && !IsPointerBusy(0)) OnClickPrimary(point, button);
}

void HOMRoom::OnButtonUpIndexed(int pointer, PointerButton button, const Vec2& point) {
  // Pointer 0 comes through OnButtonUp instead; an index below 1 or past the last slot is ignored,
  // so it never reaches the slot arrays.
  if (pointer < 1 || pointer >= kPointerCount) return;
  RestartIdleCounter();
  if (!IsEditing() && !IsPointerBusy(pointer)) OnClick(point, button, pointer);
}

void HOMRoom::OnButtonUpOverUI(PointerButton button, const Vec2& point) {
  RestartIdleCounter();
  if (!IsEditing() && !IsPointerBusy(0)) HandleInventoryPress(point, button);
}

bool HOMRoom::IsPointerBusy(int pointer) const {
  return pointer >= 0 && pointer < kPointerCount && pointerBusy_[pointer];
}

void HOMRoom::ClearPointerItems() {
  // Slots past the count in use are left as they are; without multi-touch just slot 0 is cleared.
  std::fill(std::begin(pointerItems_), std::begin(pointerItems_) + PointerCountInUse(), nullptr);
}

HOMItem* HOMRoom::GetPointerItemCopy(int pointer) const {
  return pointer >= 0 && pointer < kPointerCount ? pointerCopy_[pointer] : nullptr;
}

int HOMRoom::PointerCountInUse() {
  HOMSysOpt* options = HOMSysOpt::Instance();
  return options && options->UsesMultiTouch() ? kPointerCount : 1;
}

void HOMRoom::OnClick(const Vec2& point, PointerButton button, int pointer) {
  // A child room, a running sequence or the click lock swallows the whole click, including one
  // that would have sent a held item back.
  if (childRoom_ || HasRunningSequences() || HOMInteractionManager::Instance().IsInputLocked(kLockClicks)) return;
  HOMDragItem& dragItem = HOMDragItem::Instance();
  const ItemInfo* held = dragItem.GetItem();
  HOMItem* item = PickForClick(point);
  if (item && !IsAllowedByTutorial(item)) item = nullptr;
  if (item) {
    // A failed check ends the click here: no clicked event, no drop of a held item and no use. The
    // check itself acts on the failure (kAct), where UpdateHover asks the same question quietly.
    if (!HOMItem::GetPrerequisiteTable().Check(item, nullptr, PrerequisiteFailure::kAct, PrerequisitePurpose::kUse)) {
      return;
    }
    HOMItemRegistry& registry = HOMItemRegistry::Instance();
    (button == PointerButton::kSecondary ? registry.OnRightClicked : registry.OnClicked).Notify(item);
  }
  // Past its event, the secondary button does nothing with the item; it just sends a held item
  // back.
  if (button == PointerButton::kSecondary) {
    if (held) dragItem.Drop(DropFlight::kFlyBack, FlightSpin::kSpin);
    return;
  }
  if (held && !ClickWithHeldItem(item, held)) return;
  if (item && item->IsActive() && !item->IsBusy()) ClickItem(item, point, pointer);
}

// Tries the held item on the clicked one. True lets the click go on as an ordinary one, which
// needs CombinationClickThru on the item and a held item that found no use there. The item comes
// by reference because the try may take it out of the room; it is then set to null, and OnClick
// tests it again.
bool HOMRoom::ClickWithHeldItem(HOMItem*& item, const ItemInfo* held) {
  HOMDragItem& dragItem = HOMDragItem::Instance();
  const ClickThrough through =
      item && item->GetInfo() && item->GetInfo()->CombinationClickThru ? ClickThrough::kYes : ClickThrough::kNo;
  HOMSysOpt* options = HOMSysOpt::Instance();
  if (!item && options && options->ShowsCombineFailMessage()) {
    dragItem.Drop(DropFlight::kFlyBack, FlightSpin::kSpin);
    ShowMessage(GetCombineFailedKey(), kMessageSeconds, 0);
    return false;
  }
  if (item && item->IsBusy()) return false;
  // The use may spend the last unit, so the inventory is asked about the held item only
  // afterwards. A click-through try that found no use skips that question and leaves the item in
  // hand.
  const bool used = UseHeldItemOn(item, held, through);
  // A held item used up by what it was used on goes back.
  if (dragItem.GetItem() && (through == ClickThrough::kNo || used) &&
      !HOMInventory::Instance().HasItem(dragItem.GetItem()->Name, HOMInventory::UnitCheck::kAtLeastOne,
                                        HOMInventory::CompleteCheck::kAny)) {
    HOMAudioManager::Instance().PlayItemInfoSound(dragItem.GetItem(), kSoundOnDrop);
    dragItem.Drop(DropFlight::kFlyBack, FlightSpin::kSpin);
  }
  if (through == ClickThrough::kNo || used) return false;
  const std::vector<HOMItem*>& items = items_.Items();
  // The address is looked up in the room's list before IsDeleted is read: the use may have
  // destroyed the item, and then its pointer may be compared but not followed.
  if (std::find(items.begin(), items.end(), item) == items.end() || item->IsDeleted()) item = nullptr;
  return true;
}

// Gives the item queue the first say and handles the click itself only when the queue declines. An
// item without a record, or one that is no inventory item, is used on the spot. An inventory item
// has to pass the take lock, its item state and the inventory's CanAdd before it is picked up;
// each of these ends the click silently.
void HOMRoom::ClickItem(HOMItem* item, const Vec2& point, int pointer) {
  if (HOMItemQueue::Instance().EnqueueClick(item, point, pointer, QueueForce::kAsked)) return;
  const ItemInfo* info = item->GetInfo();
  if (!info || !info->IsInventory) {
    item->OnUse(point);
    return;
  }
  if (HOMInteractionManager::Instance().IsInputLocked(kLockInventoryTake)) return;
  // An item held by a state that is not passive (stuck, covered) stays where it is.
  if (const HOMItemState* state = item->GetItemState(); state && !state->IsPassive()) return;
  if (!HOMInventory::Instance().CanAdd(info->Name)) return;
  // OnPickup takes the place of the built-in pickup: neither the pickup sound nor the fly-in below
  // is started for such an item.
  if (!info->OnPickup.empty()) {
    item->RunActions(info->OnPickup);
    return;
  }
  HOMAudioManager::Instance().PlayItemSound(item, kSoundOnPickup, HOMAudioManager::GenericSound::kAllowed);
  StartItemTransition(item, info->FlyInFX);
  // The item is on its way out of the room, so the slot lets go of it at once and
  // GetItemUnderMouse no longer reports it through this pointer.
  if (pointer >= 0 && pointer < kPointerCount) pointerItems_[pointer] = nullptr;
}

void HOMRoom::HandleInventoryPress(const Vec2& point, PointerButton button) {
  if (childRoom_ || !HOMProfileData::Instance().GetCurrent() ||
      HOMInteractionManager::Instance().IsInputLocked(kLockRoomInventory)) {
    return;
  }
  HOMDragItem& dragItem = HOMDragItem::Instance();
  HOMSysOpt* options = HOMSysOpt::Instance();
  // With the item-state uses on, a held item may be pressed onto a set of the inventory.
  const bool viaItemState = dragItem.GetItem() && options && options->IsKindEnabled(kItemStateUseKind);
  if (button == PointerButton::kPrimary && (!dragItem.GetItem() || viaItemState)) {
    InventoryEntry* entry = nullptr;
    const ItemInfo* record = dragItem.GetInventoryItemAt(point, &entry);
    if (record && entry->count > 0 && IsEntryReachable(record)) {
      // An item that comes in units can be taken only as a full set: with MaxQuantity 3, two units
      // give the message and three can be taken. An IsMultiItem record can be taken from the first
      // unit on.
      if (record->IsMultiItem || entry->count >= record->MaxQuantity) {
        // The item-state logic that would take a held item with the set is not part of the
        // framework: a held item goes back below.
        if (!dragItem.GetItem()) {
          TakeFromInventory(record);
          return;
        }
      } else {
        ShowMessage(GetNeedCompleteSetKey(), kMessageSeconds, 0);
      }
    }
  }
  // Unless the checks at the top stopped the press, a held item goes back whichever button was
  // used and whether or not a slot was hit.
  if (dragItem.GetItem()) dragItem.Drop(DropFlight::kFlyBack, FlightSpin::kSpin);
}

bool HOMRoom::IsEntryReachable(const ItemInfo* record) {
  // A running tutorial decides alone; whether units are still in flight is then not asked.
  if (const HOMTutorial* running = HOMTutorial::GetCurrent()) return running->IsItemAllowed(record->Name);
  // Units still flying to their slot cannot be taken yet.
  return !HOMItemTransitionManager::Instance().FindTransitions(nullptr, record, std::string(), nullptr);
}

void HOMRoom::TakeFromInventory(const ItemInfo* record) {
  HOMSysOpt* options = HOMSysOpt::Instance();
  const bool fromUISound = options && options->PlaysPickupFromUISound();
  HOMAudioManager::Instance().PlayItemInfoSound(record, fromUISound ? kSoundOnPickupFromUI : kSoundOnPickup);
  HOMDragItem::Instance().Take(record);
  if (options && options->ShowsItemNameOnPickup()) ShowMessage(record->Tooltip, kMessageSeconds, 0);
}

int HOMRoom::CountItemsYielding(const std::string& itemName, std::vector<HOMItem*>* out, VisibleOnly visible) const {
  // An empty name asks for any item that yields something.
  const auto names = [&](const std::string& name) { return itemName.empty() || SameText(name, itemName); };
  int count = 0;
  for (HOMItem* item : items_) {
    const ItemInfo* info = item->GetInfo();
    if (!info || item->IsDeleted()) continue;
    if (visible == VisibleOnly::kYes && (!item->IsVisible() || !item->IsActive() || item->IsBusy())) continue;
    // An item yields either by what it adds to the inventory or by being the inventory item
    // itself; one that matches both ways still counts once. With an empty name, an item with no
    // AddInventory that is no inventory item is left out.
    if ((!info->AddInventory.empty() && names(info->AddInventory)) || (info->IsInventory && names(info->Name))) {
      ++count;
      if (out) out->push_back(item);
    }
  }
  return count;
}

void HOMRoom::ShowFindText(const std::string& itemName) {
  if (!HOMProfileData::Instance().GetCurrent()) return;
  const ItemInfo* record = HOMItem::GetItemTable().Find(itemName);
  const int found = HOMInventory::Instance().GetCount(itemName);
  if (!record || !record->ShowFindMessage || found <= 0) return;
  // With MaxQuantity 5 and 3 coins found, the key is FIND_MORE_coin while the room still has an
  // item that yields one and FOUND_PARTIAL_coin when it has none; from 5 on it is FOUND_ALL_coin.
  if (found >= record->MaxQuantity) {
    ShowMessage(kFoundAllPrefix + itemName, kMessageSeconds, 0);
  } else {
    ShowMessage((CountItemsYielding(itemName) > 0 ? kFindMorePrefix : kFoundPartialPrefix) + itemName,
                kMessageSeconds, 0);
  }
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (store && KeywordHooks::Instance().AutosaveLevel() > kFindAutosaveLevel) store->Save();
}

void HOMRoom::ShowRoomPopup(const std::string& title, const std::string& body, const std::string& image) {
  const std::string panel = image.empty() ? "basic_popup" : "image_popup";
  gameflow::UIPopupManager& popups = gameflow::UIPopupManager::Instance();
  gameflow::UIPopup* popup = popups.GetPopup(panel, gameflow::PopupOrder::kKeep, gameflow::MissingPopup::kCreate);
  if (!popup || !popup->GetPanel()) {
    LOG_BADDATA("Unable to find popup UI " << panel);
    return;
  }
  popup->SetWidgetText("Title", Utf8ToWide(title), "");
  popup->SetWidgetText("Body", Utf8ToWide(body), "");
  if (!image.empty()) {
    if (ui::UIWidget* picture = popup->FindWidget("Image")) picture->SetStateImageForState(0, image);
  }
  popups.ShowPopup(panel, nullptr, gameflow::PopupTiming::kAnimated, gameflow::PopupLayer::kNormal);
}

std::string HOMRoom::GetHintText(const std::string& name) const {
  return HintTextData::Instance().GetHintText(name, HintRequest::Idle, info_ ? info_->Name : std::string());
}

void HOMRoom::ShowHintText(const std::string& name, float seconds, int arg, HintKind kind) {
  // An explicit hint is a text of its own: "door" is looked up as "door_explicit".
  ShowMessage(GetHintText(kind == HintKind::kExplicit ? name + "_explicit" : name), seconds, arg);
}

void HOMRoom::ShowHintTextDefault(const std::string& name, int /*value*/, float seconds, int arg, HintKind kind) {
  ShowHintText(name, seconds, arg, kind);
}

void HOMRoom::SetPointerItem(int pointer, HOMItem* item) {
  if (pointer >= 0 && pointer < kPointerCount) pointerItems_[pointer] = item;
}

HOMItem* HOMRoom::GetPointerItem(int pointer) const {
  // An index out of range is pulled to the nearest slot, -1 to slot 0, where GetPointerItemChecked
  // answers null.
  return pointerItems_[std::clamp(pointer, 0, kPointerCount - 1)];
}

HOMItem* HOMRoom::GetPointerItemChecked(int pointer) const {
  return pointer >= 0 && pointer < kPointerCount ? pointerItems_[pointer] : nullptr;
}

HOMItem* HOMRoom::GetItemUnderMouse() const {
  const auto end = std::begin(pointerItems_) + PointerCountInUse();
  // The lowest-numbered pointer that is over an item wins.
  const auto found = std::find_if(std::begin(pointerItems_), end, [](const HOMItem* item) { return item != nullptr; });
  return found != end ? *found : nullptr;
}

bool HOMRoom::IsPointerItem(const HOMItem* item) const {
  return item && std::find(std::begin(pointerItems_), std::end(pointerItems_), item) != std::end(pointerItems_);
}

void HOMRoom::SetParentRoom(HOMRoom* parent) {
  // The old parent's link is cleared only while it still names this room, as that parent may have
  // been given another child since.
  if (parentRoom_ && parentRoom_->childRoom_ == this) parentRoom_->childRoom_ = nullptr;
  parentRoom_ = parent;
  if (parent) parent->childRoom_ = this;
}

// Builds the room step by step: record, room file, layers, layout, bounds, frame, entry actions,
// then OnLoaded. Each failing return clears loading_, and once BeginRoom was called FinishRoom
// follows on the failing path too. After false, info_ is null when the name is unknown but stays
// set when just the room file could not be opened.
bool HOMRoom::Load(const std::string& name) {
  HOMGameRMS* store = HOMGameRMS::Instance();
  inactive_ = false;
  backgroundLoading_ = false;
  loading_ = true;
  info_ = GetRoomTable().Find(name);
  if (!info_) {
    LOG_ERROR("Unable to load room " << name);
    loading_ = false;
    return false;
  }
  name_ = name;
  basePath_.clear();
  if (ambient_) ambient_->MarkStopped();
  managedAssets_ = !info_->UnmanagedAssets;
  std::fill(std::begin(pointerItems_), std::end(pointerItems_), nullptr);
  std::fill(std::begin(pointerBusy_), std::end(pointerBusy_), false);
  updated_ = false;
  changed_ = true;
  visibilityDirty_ = true;

  SwitchProfileMode();
  HOMRoomResMan* resources = HOMRoomResMan::Instance();
  if (resources) resources->BeginRoom(*this);
  luaplus::LuaState* roomFile = OpenRoomFile();
  if (!roomFile) {
    if (resources) resources->FinishRoom(*this);
    loading_ = false;
    return false;
  }
  LoadLayers(roomFile);
  OnLayersLoaded(roomFile);
  // LoadLayers and OnLayersLoaded both read from this state, so it goes back to the cache only
  // after the two of them.
  script::StateCache::Instance().Release(roomFile);
  if (!blackList_.empty()) ApplyBlackList(blackList_);
  for (HOMItem* item : items_) item->Apply();
  if (!info_->Layout.empty()) LoadLayout(info_->Layout);
  if (HOMVerifier* verifier = HOMVerifier::Instance()) verifier->CheckRoom(*info_, items_.Items());
  ComputeBounds();
  if (!info_->Frame.empty()) LoadRoomFrame(info_->Frame);
  if (!IsStandalone() && !info_->Music.empty()) audio::AudioManager::Instance().PlayMusic(info_->Music, true);
  // Raised by hand so that OnLoaded brings the items in line with the keywords even when none
  // changed during the load. Without a store there are no keywords to read, and the flag stays
  // down.
  keywordsChanged_ = store != nullptr;
  if (!IsStandalone()) {
    // Has to come before OnLoaded: it raises the EnterKeyword, and the choice of OnFirstLoad there
    // goes by the raised level.
    EnterKeywordsAndActions();
    HOMAudioManager::Instance().PlayRoomSound(this, kSoundOnEnter);
    HOMAudioManager::Instance().PlayRoomSound(this, kSoundOnActivate);
  }
  if (resources) resources->FinishRoom(*this);
  if (!IsStandalone() && store && KeywordHooks::Instance().AutosaveLevel() >= kRoomAutosaveLevel) store->Save();
  if (HOMSysOpt* options = HOMSysOpt::Instance(); options && options->UsesTouchScroll()) {
    if (RoomHooks::Instance().resetTouchScroll) RoomHooks::Instance().resetTouchScroll();
  }
  OnLoaded();
  // Sorted after OnLoaded, whose actions may add items or change layers. loading_ stays up until
  // the sort is done and falls before the room manager hears of the room.
  SortItems();
  loading_ = false;
  HOMRoomManager::Instance().OnRoomLoaded(this);
  return true;
}

void HOMRoom::SwitchProfileMode() {
  HOMSysOpt* options = HOMSysOpt::Instance();
  // A room with a parent keeps the mode it was opened in. info_ is read without a test, so Load
  // calls this only after it has found the record.
  if (parentRoom_ || !options || !options->UsesRoomProfileModes() || info_->Subgame.empty()) return;
  HOMProfileData::Profile* profile = HOMProfileData::Instance().GetCurrent();
  if (!profile) return;
  const HOMProfileData::ProfileMode* mode = profile->GetCurrentMode();
  const std::string oldMode = mode ? mode->name : HOMProfileData::MainModeName();
  // Mode names match in any case; entering another room of the same subgame then neither sets the
  // mode again nor calls OnProfileModeChanged.
  if (!oldMode.empty() && SameText(oldMode, info_->Subgame)) return;
  profile->SetMode(info_->Subgame);
  OnProfileModeChanged();
  LOG_COMMENT("Changing profile mode from '" << oldMode << "' to '" << info_->Subgame << "' when entering room '"
                                             << info_->Name << "' ...");
}

luaplus::LuaState* HOMRoom::OpenRoomFile() {
  script::StateCache& cache = script::StateCache::Instance();
  // A localised "docks/pier.lua" is first tried as "pier.lua" in the folder of the language, then
  // in "docks". basePath_ is set before each try and ends as the folder tried last, which
  // ReapplyLocalizedLayers later reads from.
  const auto [folder, file] = SplitRoomFile(info_->File);
  if (info_->Localized) {
    // An unknown language, or one that is no plain folder name, goes straight to the fallback.
    basePath_ = LanguageFolder();
    if (!basePath_.empty()) {
      if (luaplus::LuaState* state = cache.GetState(InRoomFolder(basePath_, file))) return state;
    }
    LOG_ERROR("Failed to load localized room, falling back to original base path '" << folder << "'...");
  }
  basePath_ = folder;
  return cache.GetState(InRoomFolder(basePath_, file));
}

void HOMRoom::LoadLayers(luaplus::LuaState* roomFile) {
  RoomLayers layers;
  // A layer table that cannot be read leaves the room without layer items but does not fail the
  // load.
  if (!HOMRoomLoader::ReadRoomLayers(roomFile, layers)) return;
  SetPixelSize(layers.width, layers.height);
  HOMSysOpt* options = HOMSysOpt::Instance();
  const bool timed = options && options->developerInfo;
  for (const RoomLayerInfo& layer : layers.layers) {
    const double started = timed ? FrameTimer::GetTime() : 0.0;
    ItemDescriptor descriptor;
    std::unique_ptr<HOMItem> item = HOMItemFactory::Instance().CreateItem(layer.name, this, &descriptor);
    // A layer the factory makes nothing for is skipped, and the ones after it still load.
    if (!item) continue;
    item->SetLocalised(layer.localized);
    item->SetRestoresState(true);
    item->SetSavesState(!IsStandalone());
    item->Init(descriptor.name, layer.image, layer.x, layer.y, layer.width, layer.height, layer.layerId,
               descriptor.params);
    // Set after Init, so the layer's text has the last word; a text that is neither of the two
    // leaves the item's blend mode alone.
    if (SameText(layer.blendMode, "BlendMode.NORMAL")) {
      item->SetBlendMode(kBlendNormal);
    } else if (SameText(layer.blendMode, "BlendMode.MULTIPLY")) {
      item->SetBlendMode(kBlendMultiply);
    }
    AddItem(std::move(item));
    if (timed) LOG_COMMENT("   * " << FrameTimer::GetTime() - started << " : Loaded item " << layer.name);
  }
}

void HOMRoom::EnterKeywordsAndActions() {
  if (HOMGameRMS* store = HOMGameRMS::Instance()) {
    if (!info_->EnterKeyword.empty()) {
      // The keyword counts visits. The first raises it to 1, the level IsFirstVisit looks for, so
      // the raise has to come before that test; at the second visit the level is 2 and
      // OnFirstEnter is left out.
      store->SetKeywords(info_->EnterKeyword + "[+1]", HOMGameRMS::KeywordStorage::Permanent, 0,
                         HOMGameRMS::KeywordNotify::Notify);
      if (!info_->OnFirstEnter.empty() && IsFirstVisit()) {
        RunActions(info_->OnFirstEnter, nullptr, ActionTiming::kDeferred, std::string());
      }
    }
  }
  // Deferred like OnFirstEnter above: the entry actions wait for the first room work with time
  // passing, when the load is complete, and run in the order they were queued.
  if (!info_->OnEnter.empty()) RunActions(info_->OnEnter, nullptr, ActionTiming::kDeferred, std::string());
  // Requests kept at the last visit run after the room's own entry actions.
  RestoreDelayedActions();
  HOMStrKeywordSets::Instance().Run(info_->Name, this, HOMStrKeywordSets::RunMode::kRemove);
}

bool HOMRoom::IsFirstVisit() const {
  HOMGameRMS* store = HOMGameRMS::Instance();
  // A room without an EnterKeyword has nothing to count its visits by, so it is not on a first
  // visit even when it is new, and its OnFirstLoad does not run.
  return store && info_ && !info_->EnterKeyword.empty() && store->GetKeywordLevel(info_->EnterKeyword) == 1;
}

void HOMRoom::OnLoaded() {
  if (!IsStandalone() && HOMGameRMS::Instance()) {
    if (!info_->OnFirstLoad.empty() && IsFirstVisit()) {
      RunActions(info_->OnFirstLoad, nullptr, ActionTiming::kNow, std::string());
    }
    if (!info_->OnLoad.empty()) RunActions(info_->OnLoad, nullptr, ActionTiming::kNow, std::string());
  }
  // The refresh follows the load actions, so keywords they set reach the items in the same pass,
  // before ambient sound and triggers look at the room.
  if (keywordsChanged_) {
    RefreshKeywordState();
    HOMActionTriggers::Instance().RequestCheck(CheckForce::kForce);
  }
  // Sets aside the items that are already deleted at this point, without the removal event that
  // the same step sends during play.
  MoveDeletedItems(SetAsideNotice::kSilent);
  if (!IsStandalone()) {
    // A StopAmbient that came before this point, for instance from a load action, holds: the load
    // does not start the sound again.
    if (!ambientStopped_) StartAmbient(AmbientLoops::kWith, AmbientStart::kRestart);
    HOMActionTriggers::Instance().Check(this, TriggerPass::kPostLoad, RoomReady::kNo);
    HOMActionSequences::Instance().RestoreAll(*this, sequences_);
    HOMActionTriggerEvents::Instance().Fire("room", info_->Name, nullptr, this, EventQueue::kWhenBusy);
  }
  backgroundLoading_ = UsesBackgroundLoading();
}

bool HOMRoom::UsesBackgroundLoading() {
  HOMSysOpt* options = HOMSysOpt::Instance();
  return options && options->UsesBackgroundLoader();
}

void HOMRoom::MoveDeletedItems(SetAsideNotice notice) {
  std::vector<HOMItem*> deleted;
  // The deleted items are gathered first, because taking them out of the list during the walk
  // would disturb the walk.
  for (HOMItem* item : items_) {
    if (item->IsDeleted()) deleted.push_back(item);
  }
  for (HOMItem* item : deleted) {
    // Listeners hear of the removal while the item is still in the room's list.
    if (notice == SetAsideNotice::kTell) HOMItemRegistry::Instance().OnRemoved.Notify(item);
    items_.Remove(item, false);
    deletedItems_.Add(item);
  }
}

void HOMRoom::AddItem(std::unique_ptr<HOMItem> item) {
  // The list takes over ownership with the release; a null item is ignored.
  if (item) items_.Add(item.release());
}

bool HOMRoom::RemoveItem(HOMItem* item) { return items_.Remove(item, true); }

std::unique_ptr<HOMItem> HOMRoom::TakeItem(HOMItem* item) {
  // Ownership passes to the caller only if the item was in this room's list. For any other item
  // the result is null, so the caller does not end up owning what belongs elsewhere.
  return std::unique_ptr<HOMItem>(items_.Remove(item, false) ? item : nullptr);
}

void HOMRoom::SortItems(SortTiming timing) {
  if (timing == SortTiming::kLater) {
    sortPending_ = true;
    return;
  }
  std::vector<HOMItem*> sorted = items_.Items();
  // The highest layer comes first, as the list is drawn from its start and so begins at the back.
  // The stable sort keeps items of one layer in their present order; otherwise they could change
  // places from one sort to the next.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const HOMItem* a, const HOMItem* b) { return a->GetLayer() > b->GetLayer(); });
  for (HOMItem* item : sorted) items_.Remove(item, false);
  for (HOMItem* item : sorted) items_.Add(item);
  const int count = static_cast<int>(sorted.size());
  // Draw indexes run against the list: items on layers 5, 3 and 1 get 2, 1 and 0, so 0 belongs to
  // the item drawn last, on top.
  for (int i = 0; i < count; ++i) sorted[i]->SetDrawIndex(count - 1 - i);
  sortPending_ = false;
}

void HOMRoom::ResetItems() {
  // A copy is walked, since Remove changes the list itself. The items set aside as deleted come
  // back first, so that the reset reaches them with the rest, and the sort at the end puts them
  // back in their layers.
  const std::vector<HOMItem*> deleted = deletedItems_.Items();
  for (HOMItem* item : deleted) {
    deletedItems_.Remove(item, false);
    items_.Add(item);
  }
  for (HOMItem* item : items_.Items()) item->ResetToDefaults();
  for (background::BGScene* scene : backgroundScenes_) scene->Reset();
  SortItems(SortTiming::kNow);
}

void HOMRoom::Render(const Vec2& offset, float scale) {
  const Vec2 origin = offset + GetPosition();
  const float zoom = scale * GetZoom();
  // From the top: the first enabled effect that draws the room itself or hides those below it
  // is the lowest one drawn.
  size_t firstDrawn = 0;
  bool drawItems = true;
  // With effects A, B and C in start order and B drawing the room itself, drawing starts at B: the
  // items and A are left out and C is drawn over B. If B is opaque but lets the room draw its
  // items, they are drawn before B and A is still left out.
  for (size_t i = roomEffects_.size(); i-- > 0;) {
    const HOMRoomFX& effect = *roomEffects_[i];
    if (!effect.IsEnabled()) continue;
    if (!effect.LetsRoomDrawItems() || !effect.IsTransparent()) {
      firstDrawn = i;
      drawItems = effect.LetsRoomDrawItems();
      break;
    }
  }
  if (drawItems) RenderItems(origin, zoom);
  // An effect's drawing cannot start effects: the list stays as it is.
  for (size_t i = firstDrawn; i < roomEffects_.size(); ++i) {
    if (roomEffects_[i]->IsEnabled()) roomEffects_[i]->Render(origin, zoom);
  }
}

void HOMRoom::RenderItems(const Vec2& origin, float zoom) {
  const std::vector<HOMItem*>& items = items_.Items();
  // The live list is walked between BeginIteration and EndIteration, so no branch below may return
  // before the end call.
  items_.BeginIteration();
  if (colourOnly_) {
    Graphics* graphics = Graphics::Instance();
    if (graphics) graphics->SetRenderState(kRenderColourWrite, kWriteColour);
    for (HOMItem* item : items) {
      if (!item->IsVisible()) continue;
      item->Render(origin, zoom);
      // An item that touched the render state may have changed the mask, so it is set again for
      // the items that follow. The full mask comes back after the loop, or whatever is drawn next
      // would miss its alpha.
      if (graphics && item->ChangesRenderState()) graphics->SetRenderState(kRenderColourWrite, kWriteColour);
    }
    if (graphics) graphics->SetRenderState(kRenderColourWrite, kWriteAll);
  } else if (drawPasses_ == DrawPasses::kTwo) {
    Graphics* graphics = Graphics::Instance();
    // Each pass sets its mask again after an item that changed the render state.
    auto drawPass = [&](HOMItem* item, int mask) {
      if (!item->IsVisible()) return;
      item->Render(origin, zoom);
      if (graphics && item->ChangesRenderState()) graphics->SetRenderState(kRenderColourWrite, mask);
    };
    if (graphics) graphics->SetRenderState(kRenderColourWrite, kWriteAlpha);
    // The alpha pass runs from the top item down to the back, the colour pass after it from the
    // back up, which is the normal drawing order.
    for (size_t i = items.size(); i-- > 0;) drawPass(items[i], kWriteAlpha);
    if (graphics) graphics->SetRenderState(kRenderColourWrite, kWriteColour);
    for (HOMItem* item : items) drawPass(item, kWriteColour);
    if (graphics) graphics->SetRenderState(kRenderColourWrite, kWriteAll);
  } else {
    for (HOMItem* item : items) {
      if (item->IsVisible()) item->Render(origin, zoom);
    }
  }
  items_.EndIteration();
}

void HOMRoom::RenderOverlay(const Vec2& offset, float scale) {
  // Should drawing the overlay lead back here, the flag ends the inner call at once; the scoped
  // guard puts it back on every return below.
  if (overlayDrawing_) return;
  ScopedRestore<bool> guard(&overlayDrawing_, true);
  if (particleEditor_) particleEditor_->Render(offset, scale);
  HOMSysOpt* options = HOMSysOpt::Instance();
  const RoomHooks& hooks = RoomHooks::Instance();
  if (options && options->PicksItemStatesEachFrame() && hooks.drawPieceOnTop) {
    for (int pointer = 0; pointer < kPointerCount; ++pointer) {
      if (pointerBusy_[pointer]) hooks.drawPieceOnTop(pointer, offset, scale);
    }
  }
  if (!options || !options->IsDeveloperMode() || !hooks.editedBackground) return;
  const std::string edited = hooks.editedBackground(this);
  Font* font = FontManager::Instance().GetDefaultFont();
  if (edited.empty() || !font) return;
  font->DrawText(FormatString("Editing BG %s", edited.c_str()), kEditorCaptionAt, Vec2(1.0f, 0.1f), 0,
                 kEditorCaptionColour);
}

void HOMRoom::OnEnter(HOMRoom* /*previousRoom*/) {
  HOMAudioManager::Instance().PlayRoomSound(this, kSoundOnActivate);
  HOMActionTriggers::Instance().RequestCheck(CheckForce::kForce);
}

// Stops play but keeps the room's items, layout and effects, so that Activate can go on with them.
// A standalone room leaves the save and the inventory untouched and does not release its sound
// owners.
void HOMRoom::Deactivate() {
  inactive_ = true;
  if (!IsStandalone()) HOMAudioManager::Instance().ReleaseRoomOwners(this);
  HOMItemTransitionManager::Instance().FinishAll(this, nullptr);
  actions_.StopRoomActions();
  // The save text is made from requests_, so this has to come before the list is cleared. Activate
  // or the next load queues the requests again.
  if (!IsStandalone()) SaveDelayedActions();
  requests_.clear();
  HOMActionSequences::Instance().DestroyAll(sequences_);
  for (HOMItem* item : items_) item->FlushActions();
  if (!IsStandalone()) {
    HOMInventory& inventory = HOMInventory::Instance();
    inventory.RestoreTentativeRemovals();
    inventory.Refresh(HOMInventory::RefreshNotify::kSilent, HOMInventory::RefreshTiming::kNow);
  }
  if (ambient_) ambient_->Stop();
  if (playTimeGroups_) playTimeGroups_->Clear();
}

void HOMRoom::Activate() {
  inactive_ = false;
  for (HOMItem* item : items_) item->TakeFinishedFlag();
  StartAmbient(AmbientLoops::kWith, AmbientStart::kRestart);
  if (IsStandalone()) return;
  // Leaving stopped the sequences where they stood; the room goes on with them.
  HOMActionSequences::Instance().RestoreAll(*this, sequences_);
  RestoreDelayedActions();
}

void HOMRoom::Suspend() {
  // Deactivate flushes the items' actions first, so the playback starts over with none of them
  // still pending.
  Deactivate();
  for (HOMItem* item : items_) item->RestartPlayback();
}

// Takes the room apart from the outside in: links to other rooms, effects, actions and sequences
// go first and the items last, because the former may still refer to items. The destructor calls
// it as well, so it has to cope with a room that never loaded.
void HOMRoom::Unload() {
  HOMItemRegistry::Instance().ClearGlowing(this, GlowNotify::kNotify);
  // A link is cleared only while it still names this room, so a room that has since been tied to
  // another keeps its new link.
  if (parentRoom_ && parentRoom_->childRoom_ == this) parentRoom_->childRoom_ = nullptr;
  if (childRoom_ && childRoom_->parentRoom_ == this) childRoom_->parentRoom_ = nullptr;
  parentRoom_ = nullptr;
  childRoom_ = nullptr;
  roomEffects_.clear();
  highlighted_ = nullptr;
  goalsDirty_ = false;
  actions_.DropActions([](const HOMAction&) { return true; });
  requests_.clear();
  HOMActionSequences::Instance().DestroyAll(sequences_);
  // An empty name just removes. The layout and the frame take their own items out of the room
  // here, which has to happen before items_.Clear destroys the rest.
  LoadLayout(std::string());
  LoadRoomFrame(std::string());
  playTimeGroups_.reset();
  ambient_.reset();
  items_.Clear();
  deletedItems_.Clear();
  itemList_ = nullptr;
  blackList_.clear();
  standalone_ = Standalone::kNo;
  detached_ = false;
  backgroundLoading_ = false;
  RestartIdleCounter();
  idleHints_ = false;
  ScrollToFinish();
}

HOMRoomFX* HOMRoom::StartEffect(const std::string& request) {
  std::unique_ptr<HOMRoomFX> effect = HOMRoomFXFactory::Instance().Create(request, this);
  if (!effect) return nullptr;
  effect->OnStart();
  // An effect that is finished right after its start has failed. It never enters the list, so it
  // is destroyed here without OnRemove.
  if (effect->IsFinished()) {
    LOG_ERROR("Unable to start room effect " << request);
    return nullptr;
  }
  roomEffects_.push_back(std::move(effect));
  return roomEffects_.back().get();
}

void HOMRoom::AddBackgroundScene(background::BGScene* scene) {
  // Each scene is listed once, so ResetItems does not reset it twice. Scenes are not owned.
  if (scene && std::find(backgroundScenes_.begin(), backgroundScenes_.end(), scene) == backgroundScenes_.end()) {
    backgroundScenes_.push_back(scene);
  }
}

void HOMRoom::RemoveBackgroundScene(const background::BGScene* scene) {
  backgroundScenes_.erase(std::remove(backgroundScenes_.begin(), backgroundScenes_.end(), scene),
                          backgroundScenes_.end());
}

HOMRoomFX* HOMRoom::FindEffect(const std::string& name, const void* owner) const {
  // Searched from the newest effect back. An empty name or a null owner leaves that test out, so
  // with both the newest running effect is returned.
  for (auto it = roomEffects_.rbegin(); it != roomEffects_.rend(); ++it) {
    HOMRoomFX* effect = it->get();
    if (effect->IsFinished()) continue;
    if (!name.empty() && strcasecmp(effect->GetName().c_str(), name.c_str()) != 0) continue;
    if (owner && effect->GetEffectObject() != owner) continue;
    return effect;
  }
  return nullptr;
}

namespace {

// kNow marks the effect as finished, while Stop leaves it to the effect how it ends. In both cases
// it stays listed until UpdateEffects takes it out, so the callers can walk the list while they
// use this.
void EndEffect(HOMRoomFX& effect, EffectEnd end) {
  if (end == EffectEnd::kNow) {
    effect.SetFinished();
  } else {
    effect.Stop();
  }
}

}  // namespace

void HOMRoom::StopEffectsNamed(const std::string& name, EffectEnd end) {
  for (const auto& effect : roomEffects_) {
    if (!effect->IsFinished() && effect->GetName() == name) EndEffect(*effect, end);
  }
}

void HOMRoom::StopEffectsOfOwner(const void* owner, EffectEnd end) {
  for (const auto& effect : roomEffects_) {
    if (effect->IsFinished() || effect->GetEffectObject() != owner) continue;
    EndEffect(*effect, end);
    // One effect per call: the oldest running one of that owner.
    return;
  }
}

void HOMRoom::OnLanguageChanged() {
  if (info_ && info_->Localized) {
    const std::string language = LanguageFolder();
    // Switched before the items are told and before the layers are read again, since
    // ReapplyLocalizedLayers opens the room file from this folder.
    if (!language.empty()) basePath_ = language;
  }
  for (HOMItem* item : items_) item->OnLoaded();
  if (info_ && info_->Localized) ReapplyLocalizedLayers();
}

void HOMRoom::ReapplyLocalizedLayers() {
  script::StateCache& cache = script::StateCache::Instance();
  luaplus::LuaState* state = cache.GetState(InRoomFolder(basePath_, SplitRoomFile(info_->File).second));
  if (!state) return;
  const script::LuaObject layers = script::GetGlobal(state, "Layers");
  const int count = layers.GetCount();
  // Lua lists count from 1, so the last entry is at count itself.
  for (int index = 1; index <= count; ++index) {
    const script::LuaObject entry = layers.RawGetAt(index);
    HOMItem* item = items_.FindByName(script::GetString(entry, "Name", ""));
    const int x = script::GetInt(entry, "X", 0);
    const int y = script::GetInt(entry, "Y", 0);
    const int width = script::GetInt(entry, "Width", 0);
    const int height = script::GetInt(entry, "Height", 0);
    // A number missing from the entry reads as 0, so an incomplete entry leaves the item's
    // rectangle alone. An entry whose name matches no item is passed over.
    if (item && x > 0 && y > 0 && width > 0 && height > 0) item->SetInitialRect(x, y, width, height);
  }
  cache.Release(state);
}

void HOMRoom::LoadLayout(const std::string& name) {
  // The old layout goes before the new one is tried, so after a file that does not load the room
  // has no layout at all.
  if (layout_) {
    layout_->RemoveAllLayeredItems();
    layout_.reset();
  }
  if (name.empty()) return;
  const std::string path = LayoutPath(name);
  auto layout = std::make_unique<HOMLayout>(this, OwnsRoom::kNo);
  if (!layout->Load(path)) {
    LOG_BADDATA("Room could not load layout " << name << " from " << path << " !!");
    return;
  }
  layout_ = std::move(layout);
  // The links are looked up by layout and room together: layout "desk" in room "attic" reads the
  // record "deskattic", so one layout can be linked differently in each room.
  if (info_) layout_->LoadItemLinks(LayoutItemLinkData::Instance().Find(name + info_->Name));
}

bool HOMRoom::LoadRoomFrame(const std::string& name) {
  if (frame_) {
    frame_->RemoveItems();
    frame_.reset();
  }
  if (name.empty()) return true;
  std::unique_ptr<HOMRoomFrame> frame = HOMRoomFrame::Create(*this);
  // As with layouts, the old frame is gone by now; a failure leaves the room without one and with
  // the bounds it had.
  if (!frame || !frame->Load(name)) {
    LOG_WARNING("Failed to load room frame " << name);
    return false;
  }
  frame_ = std::move(frame);
  // The item is built on *frame_, so the frame has to be moved into the member first.
  // LoadRoomFrame and Unload take such items out through RemoveItems before they drop the frame.
  auto item = std::make_unique<HOMItemFrame>(this, *frame_);
  item->InitFromFrame();
  AddItem(std::move(item));
  // The new item has no sorted place yet; the next Update moves it to its layer.
  sortPending_ = true;
  // The frame's borders widen the scroll bounds, which were computed without it.
  ComputeBounds();
  return true;
}

void HOMRoom::StartAmbient(AmbientLoops loops, AmbientStart start) {
  // The value of AmbientSet goes first and the plain Ambient fills in when it is empty. Starting
  // also lifts the mark that StopAmbient left.
  std::string name = info_ ? info_->AmbientSet.GetValue() : std::string();
  if (name.empty() && info_) name = info_->Ambient;
  ambientStopped_ = false;
  if (!ambient_) {
    // The player is made on first use. Without the options there is none, and the loop sounds
    // below are still started.
    if (HOMSysOpt* options = HOMSysOpt::Instance()) ambient_ = options->CreateAmbientPlayer();
  }
  if (ambient_) ambient_->Play(name, start);
  if (loops == AmbientLoops::kWithout) return;
  HOMAudioManager& audio = HOMAudioManager::Instance();
  audio.PlayRoomSound(this, kSoundActiveLoop);
  for (HOMItem* item : items_) {
    if (item->IsActive() && item->IsVisible()) audio.PlayItemSound(item, kSoundActiveLoop, HOMAudioManager::GenericSound::kAllowed);
  }
}

void HOMRoom::StopAmbient(AmbientLoops loops) {
  ambientStopped_ = true;
  if (ambient_) ambient_->Stop();
  if (loops == AmbientLoops::kWith) HOMAudioManager::Instance().StopAmbientLoop(std::string(), 0.0f);
}

void HOMRoom::OnKeywordsChanged(KeywordRefresh refresh) {
  keywordsChanged_ = true;
  // A kNow request made during a running refresh is not nested: the flag raised above waits for
  // the next running Update.
  if (refresh == KeywordRefresh::kNow && !keywordRefreshRunning_) RefreshKeywordState();
}

void HOMRoom::MarkDirty(KeywordRefresh refresh) {
  keywordsChanged_ = true;
  visibilityDirty_ = true;
  if (refresh == KeywordRefresh::kLater) return;
  // Keywords come first, since they may change what an item shows and the layer it lies on;
  // visibility and then the order follow from them.
  RefreshKeywordState();
  RefreshVisibility();
  SortItems(SortTiming::kNow);
}

void HOMRoom::RefreshKeywordState() {
  if (!keywordsChanged_ || keywordRefreshRunning_) return;
  ScopedRestore<bool> guard(&keywordRefreshRunning_, true);
  // Lowered before the items are refreshed, so a keyword that changes during the refresh raises it
  // again and is picked up by the next one instead of being lost.
  keywordsChanged_ = false;
  for (HOMItem* item : items_) item->RefreshFromKeywords();
  if (ambient_) ambient_->Refresh();
  goalsDirty_ = true;
}

// Works out two rectangles. The scroll bounds enclose every item that contributes to bounds; the
// layer bounds are those of the backmost such item. With a back layer from 0 to 1.2 and another
// item from -0.1 to 0.5 across, the scroll bounds run from -0.1 to 1.2 and the layer bounds from 0
// to 1.2. A room with no such item gets 0 to 1 for both.
void HOMRoom::ComputeBounds() {
  Vec2 low(9999.9f, 9999.9f);
  Vec2 high(-9999.9f, -9999.9f);
  const HOMItem* back = nullptr;
  for (HOMItem* item : items_) {
    if (!item->ContributesToBounds()) continue;
    const Vec2 position = item->GetPosition(Placement::kAbsolute);
    const Vec2 end = position + item->GetSize();
    low = Vec2(std::min(low.x, position.x), std::min(low.y, position.y));
    high = Vec2(std::max(high.x, end.x), std::max(high.y, end.y));
    // The highest layer is the back. On a tie the earlier item in the list stays.
    if (!back || item->GetLayer() > back->GetLayer()) back = item;
  }
  if (back) {
    scrollMin_ = low;
    scrollMax_ = high;
    layerMin_ = back->GetPosition(Placement::kAbsolute);
    layerMax_ = layerMin_ + back->GetSize();
  } else {
    scrollMin_ = layerMin_ = Vec2(0.0f, 0.0f);
    scrollMax_ = layerMax_ = Vec2(1.0f, 1.0f);
  }
  Vec2 cameraMin;
  Vec2 cameraMax;
  const RoomHooks& hooks = RoomHooks::Instance();
  if (hooks.cameraBounds && hooks.cameraBounds(&cameraMin, &cameraMax)) {
    // The camera can only narrow the layer bounds: a layer from 0 to 1.5 and a camera from 0.1 to
    // 1.2 leave 0.1 to 1.2. The scroll bounds are not touched.
    layerMin_ = Vec2(std::max(layerMin_.x, cameraMin.x), std::max(layerMin_.y, cameraMin.y));
    layerMax_ = Vec2(std::min(layerMax_.x, cameraMax.x), std::min(layerMax_.y, cameraMax.y));
  }
  if (frame_) {
    Vec2 frameMin;
    Vec2 frameMax;
    frame_->GetOuterRect(&frameMin, &frameMax);
    // The frame can only widen the scroll bounds: a frame reaching from -0.05 to 1.05 around a
    // scroll range of 0 to 1 makes it -0.05 to 1.05, and a smaller frame changes nothing.
    scrollMin_ = Vec2(std::min(scrollMin_.x, frameMin.x), std::min(scrollMin_.y, frameMin.y));
    scrollMax_ = Vec2(std::max(scrollMax_.x, frameMax.x), std::max(scrollMax_.y, frameMax.y));
  }
}

void HOMRoom::GetPrecacheList(std::vector<std::string>& names) const {
  if (!info_) return;
  names.insert(names.end(), info_->Precache.begin(), info_->Precache.end());
  HOMRoomManager::Instance().GetLinkedRooms(info_, names);
}

std::vector<std::string> HOMRoom::GetDeferredActions() const {
  std::vector<std::string> actions;
  for (const Request& request : requests_) actions.push_back(request.actions);
  return actions;
}

void HOMRoom::SetPixelSize(int width, int height) {
  pixelWidth_ = width;
  pixelHeight_ = height;
}

ui::UIWidget* HOMRoom::GetFramePanel() const {
  if (framePanels_.empty()) return nullptr;
  const int count = static_cast<int>(framePanels_.size());
  // The index wraps both ways. With 3 panels, 4 gives 1 and -1 gives 2; the added count is needed
  // because % keeps the sign of a negative index.
  return framePanels_[static_cast<size_t>((frameIndex_ % count + count) % count)].Get();
}

void HOMRoom::AddToPlayTimeGroup(HOMItem* item, const std::string& group) {
  // Items of another room are refused, because the groups advance with this room's work and are
  // cleared when this room is left.
  if (!item || item->GetRoom() != this || group.empty()) return;
  if (!playTimeGroups_) playTimeGroups_ = std::make_unique<HOMPlayTimeGroups>();
  playTimeGroups_->Add(item, group);
}

bool HOMRoom::IsInItemList(const std::string& itemName) const {
  if (!itemList_ || itemName.empty()) return false;
  return std::any_of(itemList_->Entries.begin(), itemList_->Entries.end(),
                     [&](const ItemListEntry& entry) { return entry.MatchesItem(itemName, HOMItem::GetItemTable()); });
}

void HOMRoom::SetNeighbours(HOMRoom* left, HOMRoom* right) {
  left_ = left;
  right_ = right;
}

HOMItem* HOMRoom::FindOwnItem(const std::string& name) const {
  const uint32_t hash = HashName(name, true);
  const std::vector<HOMItem*>& items = HOMItemRegistry::Instance().GetItems();
  // The registry's list holds items of all rooms, so the room is tested along with the name. The
  // walk runs from the end, and of two items with one name in the room the later entry wins.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if ((*it)->GetRoom() == this && HashName((*it)->GetName(), true) == hash) return *it;
  }
  return nullptr;
}

HOMItemTransition* HOMRoom::StartItemTransition(HOMItem* item, const std::string& name) {
  if (!item) return nullptr;
  return HOMItemTransitionManager::Instance().StartForItem(name, item, this, 0);
}

HOMItemTransition* HOMRoom::StartItemInfoTransition(const ItemInfo* info, const std::string& name, int count) {
  if (!info) return nullptr;
  return HOMItemTransitionManager::Instance().StartForInfo(name, info, this, 0, count);
}

HOMItem* HOMRoom::FindItem(const std::string& name, NeighbourSearch search) const {
  if (HOMItem* own = FindOwnItem(name)) return own;
  if (search == NeighbourSearch::kThisRoom) return nullptr;
  // This room comes first, then the rooms to the left one after another, then those to the right.
  // Both walks share the visited list: neighbours may form a ring, and a walk ends at the first
  // room already seen, so it cannot go round for ever.
  std::vector<const HOMRoom*> visited{this};
  const auto walk = [&](RoomRef HOMRoom::*next) -> HOMItem* {
    for (const HOMRoom* room = this->*next; room; room = room->*next) {
      if (std::find(visited.begin(), visited.end(), room) != visited.end()) return nullptr;
      visited.push_back(room);
      if (HOMItem* found = room->FindOwnItem(name)) return found;
    }
    return nullptr;
  };
  if (HOMItem* found = walk(&HOMRoom::left_)) return found;
  return walk(&HOMRoom::right_);
}

void HOMRoom::RunActions(const std::string& actions, HOMItem* target, ActionTiming timing,
                         const std::string& targetName, NextVisit keep) {
  if (actions.empty()) return;
  if (timing == ActionTiming::kDeferred) {
    // A deferred request keeps the target's name but not the target pointer, as the item might be
    // gone by the time the request runs. A caller that defers has to name its target.
    requests_.push_back({actions, targetName, keep});
    return;
  }
  // A name overrides the pointer passed in and is looked up in this room only; when it is not
  // found the actions are created with a null target.
  if (!targetName.empty()) target = FindItem(targetName, NeighbourSearch::kThisRoom);
  for (const std::string& token : SplitActionString(actions)) {
    ActionList built;
    HOMActionFactory::Instance().CreateActions(built, token, this, target);
    for (std::unique_ptr<HOMAction>& action : built) {
      // An item's action shows its first values in the frame it is run in, as the item's own
      // actions do.
      if (HOMItem* owner = action->item) {
        // The owner was read from the action before this move, which leaves the action pointer
        // empty.
        owner->AddRunningAction(std::move(action), ActionStart::kNow, ActionRefresh::kNow);
      } else {
        actions_.Run(std::move(action), ActionStart::kNow, GetPresence());
      }
    }
  }
}

void HOMRoom::UpdateActions(float seconds) {
  RunDeferredRequests();
  actions_.UpdateRoomActions(seconds);
}

void HOMRoom::RunDeferredRequests() {
  std::vector<Request> requests;
  // Swapped out first, so a request that an action defers while these run lands in the fresh list
  // and waits for the next run. Running from the live list would grow it during the walk.
  requests.swap(requests_);
  for (Request& request : requests) {
    // Requests marked for the next visit go back into the list unrun, until Deactivate writes them
    // to the save.
    if (request.keep == NextVisit::kKeep) {
      requests_.push_back(std::move(request));
    } else {
      RunActions(request.actions, nullptr, ActionTiming::kNow, request.targetName);
    }
  }
}

bool HOMRoom::AddActionSequence(const std::string& name) {
  std::unique_ptr<HOMActionSequence> sequence = HOMActionSequences::Instance().Create(name, this);
  if (!sequence) {
    LOG_BADDATA("Failed to add action sequence '" << name << "' to room!!");
    return false;
  }
  HOMActionSequence& added = *sequence;
  sequences_.push_back(std::move(sequence));
  // Started only once it is in the room's list, through the reference taken before the move
  // emptied the pointer.
  added.Start();
  return true;
}

void HOMRoom::UpdateActionSequences(float seconds) {
  // A step's actions cannot add sequences: none is made while a step runs.
  for (const std::unique_ptr<HOMActionSequence>& sequence : sequences_) sequence->Update(seconds);
  for (auto it = sequences_.begin(); it != sequences_.end();) {
    if ((*it)->IsFinished()) {
      // Taken out of the list before Destroy gets it, so whatever Destroy sets off finds the list
      // without the finished sequence.
      std::unique_ptr<HOMActionSequence> finished = std::move(*it);
      it = sequences_.erase(it);
      HOMActionSequences::Instance().Destroy(std::move(finished));
    } else {
      ++it;
    }
  }
}

void HOMRoom::Update(float seconds) {
  const bool running = seconds > 0.0f;
  const RoomHooks& hooks = RoomHooks::Instance();
  for (int pointer = 0; pointer < kPointerCount; ++pointer) {
    // Asked anew at each Update, also when no time passes. The click handlers, the overlay and the
    // pointer work go by this copy until the next Update.
    pointerBusy_[pointer] = hooks.pointerPiece && hooks.pointerPiece(pointer) != nullptr;
  }
  updated_ = true;
  changed_ = false;
  // A sort asked for with kLater is done here, before anything in this frame walks the list.
  if (sortPending_) {
    SortItems(SortTiming::kNow);
    changed_ = true;
  }
  if (running) {
    // When no time passes, keyword and goal changes stay marked and are dealt with in the next
    // running frame.
    RefreshKeywordState();
    RefreshVisibility();
    // The keyword refresh above raises this flag, so the goals are updated after the items have
    // taken in the keywords, in the same frame.
    if (goalsDirty_) {
      goalsDirty_ = false;
      if (HOMGoalManager* goals = HOMGoalManager::Instance()) goals->Update();
    }
  }
  if (particleEditor_) particleEditor_->Update(seconds);
  const bool workHeld = UpdateEffects(seconds);
  if (!workHeld) UpdateRoomWork(seconds);
  // Called again for what the effects and the room's work marked. It also runs when the work was
  // held or no time passes, and costs nothing when nothing is marked.
  RefreshVisibility();
  if (!info_) return;
  if (running && ambient_ && CanAmbientPlay()) UpdateAmbient(seconds);
  // The pointers come after the work, so they pick from the items as they now stand. This runs in
  // a stopped frame as well, because the hover state then has to be cleared.
  UpdatePointerItems(seconds, workHeld);
  UpdateHighlightedItem();
  if (!running) return;
  if (!workHeld) UpdateIdleCounter(seconds);
  HandOffBackgroundLoading();
}

bool HOMRoom::UpdateEffects(float seconds) {
  bool workHeld = false;
  // Effects started from inside an update are appended, above the ones still to come.
  for (size_t i = roomEffects_.size(); i-- > 0;) {
    // The list holds pointers, so this reference stays valid when the update starts another effect
    // and the list grows. The new one goes to the end, and i still names this effect for the erase
    // below.
    HOMRoomFX& effect = *roomEffects_[i];
    effect.Update(seconds);
    if (effect.IsFinished()) {
      effect.OnRemove();
      roomEffects_.erase(roomEffects_.begin() + static_cast<std::ptrdiff_t>(i));
      changed_ = true;
      // A finished effect neither holds the work nor stops the walk, even if it was opaque: those
      // beneath it go on in this same frame.
      continue;
    }
    if (effect.HoldsRoomWork()) workHeld = true;
    // An opaque effect hides, and freezes, those started before it.
    if (!effect.IsTransparent()) break;
  }
  return workHeld;
}

// One step of the room proper, skipped while an effect holds it. Deferred requests run first, then
// scrolling and items, then triggers, room actions and sequences; play time groups come last, so
// they align the times the items have reached in this step.
void HOMRoom::UpdateRoomWork(float seconds) {
  if (seconds > 0.0f) RunDeferredRequests();
  math::Scrolling::Update(seconds);
  const std::vector<HOMItem*>& items = items_.Items();
  items_.BeginIteration();
  for (size_t i = items.size(); i-- > 0;) items[i]->Update(seconds);
  // A second pass, so the children are updated only after every item has had its own update.
  for (size_t i = items.size(); i-- > 0;) items[i]->UpdateChildren();
  items_.EndIteration();
  const size_t deleted = deletedItems_.Items().size();
  // Done after EndIteration, because it takes items out of the list that was just walked.
  MoveDeletedItems(SetAsideNotice::kTell);
  RefreshVisibility();
  if (deletedItems_.Items().size() != deleted) changed_ = true;
  // A room shown outside the story does no trigger or sequence work.
  if (!IsStandalone()) {
    // Triggers are checked in a stopped frame too, but are then told that the room is not ready.
    HOMActionTriggers::Instance().Check(this, TriggerPass::kNormal,
                                        seconds > 0.0f ? RoomReady::kYes : RoomReady::kNo);
  }
  actions_.UpdateRoomActions(seconds);
  if (!IsStandalone()) {
    UpdateActionSequences(seconds);
    // The inventory advances with the room's work, so an effect that holds the work holds the
    // inventory too.
    HOMInventory::Instance().Update(seconds);
  }
  if (playTimeGroups_) playTimeGroups_->Update(seconds);
}

// Ambient sound waits while a screen transition runs, a popup forbids it or the game state is
// changing rooms. The room the game state plays then always may sound; another room may as long as
// its find list is not done. A hook that is not set counts as no objection.
bool HOMRoom::CanAmbientPlay() {
  const gameflow::ScreenTransitions* transitions = gameflow::GameFlowManager::Instance().GetTransitions();
  if ((transitions && transitions->IsRunning()) || !HOMPopupManager::Instance().AllowsRoomAudio()) return false;
  const RoomHooks& hooks = RoomHooks::Instance();
  if (hooks.gameStateChangingRooms && hooks.gameStateChangingRooms()) return false;
  if (hooks.gameStateRoom && hooks.gameStateRoom() == this) return true;
  return !hooks.findListDone || !hooks.findListDone(this);
}

void HOMRoom::UpdateAmbient(float seconds) {
  HOMAmbientPlayer* player = ambient_.get();
  player->Update(seconds);
  // Parent links may not loop, but a close-up never brings a room along twice.
  std::vector<const HOMRoom*> visited{this};
  // Keeps the ambient players of the parent rooms going while they share this room's record, so a
  // shared sound carries on without a break. The climb ends at the first parent that has no
  // player, has a stopped one or plays another record. Each step compares with the player below,
  // not with the first.
  for (HOMRoom* parent = parentRoom_; parent && player->UpdatesParent(); parent = parent->parentRoom_) {
    HOMAmbientPlayer* parentPlayer = parent->ambient_.get();
    if (!parentPlayer || parentPlayer->IsStopped() || !parentPlayer->HasSameRecord(*player) ||
        std::find(visited.begin(), visited.end(), parent) != visited.end()) {
      return;
    }
    visited.push_back(parent);
    // Called for parents only, ahead of their update; the room's own player is updated without it.
    parentPlayer->SkipFootsteps();
    parentPlayer->Update(seconds);
    player = parentPlayer;
  }
}

void HOMRoom::UpdateHighlightedItem() {
  HOMSysOpt* options = HOMSysOpt::Instance();
  highlighted_ = nullptr;
  if (!options || !options->developerInfo || childRoom_) return;
  const Vec2 mouse = input::MouseManager::Instance().GetCursorPos(0);
  const std::vector<HOMItem*>& items = items_.Items();
  // The items hit at the mouse, topmost first.
  std::vector<HOMItem*> hit;
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if ((*it)->HitTest(mouse)) hit.push_back(*it);
  }
  HOMItem* marked = GetItemUnderMouse();
  if (!marked && !hit.empty()) marked = hit.front();
  if (marked && input::KeyboardManager::Instance().IsKeyDown(VK_CONTROL)) {
    // The topmost item under the marked one.
    const auto under = std::find(hit.begin(), hit.end(), marked);
    // With hits A, B and C from the top, Ctrl turns a marked A into B. If C is marked, or the
    // marked item was not hit, nothing is highlighted.
    marked = under != hit.end() && under + 1 != hit.end() ? *(under + 1) : nullptr;
  }
  highlighted_ = marked;
}

void HOMRoom::RefreshVisibility() {
  if (!visibilityDirty_) return;
  // Lowered before the walk, so a change that an item marks meanwhile is kept for the next call.
  visibilityDirty_ = false;
  for (HOMItem* item : items_) {
    item->UpdateVisibility(true);
    item->UpdateActivity(true);
  }
}

bool HOMRoom::TakesHover(float seconds, bool workHeld) const {
  return seconds > 0.0f && !workHeld && !childRoom_ && (!IsStandalone() || IsStandaloneInteractive()) &&
         !HasRunningSequences() && !HOMInteractionManager::Instance().IsInputLocked(kLockHover);
}

void HOMRoom::UpdatePointerItems(float seconds, bool workHeld) {
  if (!TakesHover(seconds, workHeld)) {
    // Looked at before the slots are cleared. The hover text is taken down once, in the first
    // frame without hover; after that the slots are empty and the text is left to others.
    const bool pointedAtItem =
        std::any_of(std::begin(pointerItems_), std::begin(pointerItems_) + PointerCountInUse(),
                    [](const HOMItem* item) { return item != nullptr; });
    ClearPointerItems();
    HOMInteractionManager::Instance().RequestDefaultCursor(false, false);
    // What the pointer rested on is no longer under it (a game opened over the room, or the room
    // is held): its name must not stay shown meanwhile.
    if (pointedAtItem) ShowHoverInfo(nullptr, nullptr);
    return;
  }
  HOMSysOpt* options = HOMSysOpt::Instance();
  input::MouseManager& mouse = input::MouseManager::Instance();
  const int pointers = PointerCountInUse();
  // A pointer carrying a piece holds its state before any other pointer is checked.
  StateHolders holders;
  for (int pointer = 0; pointer < pointers; ++pointer) {
    // The flag is raised only when the hook is set, so the hook can be called here without a test;
    // its answer is tested again all the same.
    const HOMItem* piece = pointerBusy_[pointer] ? RoomHooks::Instance().pointerPiece(pointer) : nullptr;
    if (piece && piece->GetItemState()) holders.emplace_back(piece->GetItemState(), pointer);
  }
  for (int pointer = 0; pointer < pointers; ++pointer) {
    const Vec2 at = mouse.GetCursorPos(pointer);
    HOMItem* item = FindPointerItem(pointer, at, holders);
    if (options && options->CopiesPointerItems()) {
      // The copy keeps what the pointer is over at all times, while the live slot is filled only
      // as long as button 0 is down.
      pointerCopy_[pointer] = item;
      const input::PointerState* state = mouse.GetPointer(pointer);
      if (!state || !state->buttons[0].down) item = nullptr;
    }
    // Tested after the copy is made, so the copy may hold an item that the tutorial keeps out of
    // reach.
    if (item && !IsAllowedByTutorial(item)) item = nullptr;
    pointerItems_[pointer] = item;
    UpdateHover(item, at);
  }
}

HOMItem* HOMRoom::FindPointerItem(int pointer, const Vec2& at, StateHolders& holders) const {
  // A pointer that carries a piece is over that piece, whatever lies beneath it, so no pick is
  // made.
  if (pointerBusy_[pointer]) return RoomHooks::Instance().pointerPiece(pointer);
  HOMDragItem& held = HOMDragItem::Instance();
  HOMSysOpt* options = HOMSysOpt::Instance();
  const PickAnchor anchor =
      held.GetItem() && options && options->PicksWithHeldItem() ? PickAnchor::kAnchored : PickAnchor::kAtPoint;
  HOMItem* picked = held.Pick(at, const_cast<HOMRoom*>(this), PickScope::kHitOnly, anchor);
  // A pointer that drags, or that presses another pointer's piece, keeps its item while it is
  // over one.
  if (picked && (ResolvePointerConflict(pointer, picked, holders) || HOMDragTracker::Instance().IsPointerBusy(pointer))) {
    // This is the item of the frame before, as the slot is written only after this call returns.
    return pointerItems_[pointer];
  }
  return picked;
}

// Tells whether a pressed pointer is over a piece that another pointer carries. The first pointer
// pressed on a state becomes its holder. If pointer 0 carries a piece, its state is entered for 0
// beforehand; pointer 1 pressed on the same piece then gets true, while on another item of that
// state it gets false. Without multi-touch, a state or a press there is no conflict.
bool HOMRoom::ResolvePointerConflict(int pointer, const HOMItem* item, StateHolders& holders) const {
  const HOMItemState* state = item->GetItemState();
  HOMSysOpt* options = HOMSysOpt::Instance();
  if (!state || !options || !options->UsesMultiTouch()) return false;
  const input::PointerState* pressed = input::MouseManager::Instance().GetPointer(pointer);
  if (!pressed || !pressed->buttons[0].down) return false;
  const auto held = std::find_if(holders.begin(), holders.end(),
                                 [state](const std::pair<const HOMItemState*, int>& h) { return h.first == state; });
  if (held == holders.end()) {
    holders.emplace_back(state, pointer);
    return false;
  }
  if (held->second == pointer) return false;
  const RoomHooks& hooks = RoomHooks::Instance();
  return hooks.pointerPiece && hooks.pointerPiece(held->second) == item;
}

void HOMRoom::UpdateHover(HOMItem* item, const Vec2& at) {
  HOMSysOpt* options = HOMSysOpt::Instance();
  HOMInteractionManager& cursors = HOMInteractionManager::Instance();
  HOMAudioManager& audio = HOMAudioManager::Instance();
  const ItemInfo* held = HOMDragItem::Instance().GetItem();
  const auto showHeldCursor = [&] {
    if (options) cursors.RequestCursorByName(options->GetInventoryCursorName(held, kHeldItemCursorKind), false, false);
  };
  // An item hovers only if it could be used now and no interface lies over the point. A held item
  // takes the hover away unless the option allows both.
  const bool hovers = item && item->IsActive() && !item->IsBusy() && !ui::UIManager::Instance().IsOverUI(at) &&
                      !cursors.IsInputLocked(kLockHoverCursor) && (!held || (options && options->UsesHeldItemHover()));
  if (hovers) {
    // The quiet form of the check, or resting the pointer on a blocked item would act on the
    // failure as a click does. Such an item shows the default cursor and no description.
    if (!HOMItem::GetPrerequisiteTable().Check(item, nullptr, PrerequisiteFailure::kQuiet, PrerequisitePurpose::kUse)) {
      cursors.RequestDefaultCursor(false, false);
      ShowHoverInfo(nullptr, nullptr);
    } else if (item->GetInfo()) {
      // The item's own hover (its cursor and its hover sound), or the held item's cursor; then
      // its description.
      if (held) {
        showHeldCursor();
      } else {
        item->ApplyHoverCursor(at);
      }
      ShowHoverInfo(item->GetInfo(), item);
    } else {
      cursors.RequestDefaultCursor(false, false);
      ShowHoverInfo(nullptr, nullptr);
    }
    return;
  }
  if (held) {
    showHeldCursor();
    ShowHoverInfo(nullptr, nullptr);
    return;
  }
  // Reached with an empty hand and no item hovering, so the pointer may be over an inventory slot,
  // whose item then gives the sound and the description.
  const InventoryEntry* entry = HOMInventory::Instance().PickEntry(at);
  cursors.RequestDefaultCursor(false, false);
  if (entry && entry->item) {
    audio.PlayItemInfoSound(entry->item, kSoundOnHover);
    ShowHoverInfo(entry->item, nullptr);
  } else {
    ShowHoverInfo(nullptr, nullptr);
  }
}

void HOMRoom::UpdateIdleCounter(float seconds) {
  const RoomHooks& hooks = RoomHooks::Instance();
  if (!idleHints_ || !hooks.idleMayCount || !hooks.idleMayCount()) return;
  idle_.Update(seconds);
  if (!idle_.IsDone()) return;
  // Restarted before the hook is called, so the next idle period is counted in full whatever the
  // hook does.
  RestartIdleCounter();
  if (hooks.onIdle) hooks.onIdle();
}

void HOMRoom::HandOffBackgroundLoading() {
  const RoomHooks& hooks = RoomHooks::Instance();
  // The flag stays up until the game state has settled, so this is tried each running frame and
  // then done once per load.
  if (!backgroundLoading_ || !hooks.gameStateSettled || !hooks.gameStateSettled()) return;
  std::vector<std::string> names;
  GetPrecacheList(names);
  const bool ownRoom = hooks.gameStateRoom && hooks.gameStateRoom() == this;
  // With nothing to precache in the room the game state plays, the loader gets null in place of a
  // list. An empty list of another room still goes to the hook, which is told that it is not the
  // played room's.
  if (names.empty() && ownRoom) {
    vfs::BackgroundLoader::Instance().KeepArchives(nullptr);
  } else if (hooks.precache) {
    hooks.precache(names, ownRoom);
  }
  backgroundLoading_ = false;
}

std::string HOMRoom::FormatDelayedActions() const {
  std::string text;
  for (size_t i = 0; i < requests_.size(); ++i) {
    const Request& request = requests_[i];
    // The room asks for its "OnEnter" again at every load.
    if (SameText(request.actions, info_->OnEnter)) continue;
    // Requests "open" for item "door" and "blink" without a target give "open{door}@blink", the
    // form RestoreDelayedActions cuts up again.
    text += request.actions;
    if (!request.targetName.empty()) text += "{" + request.targetName + "}";
    if (i + 1 < requests_.size()) text += kDelayedActionSeparator;
  }
  return text;
}

void HOMRoom::SaveDelayedActions() {
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (!store || !info_) return;
  // Written even when empty: an empty text removes the one stored at an earlier visit.
  store->GetStringData().SetString(info_->Name, kDelayedActionsKey, FormatDelayedActions());
}

void HOMRoom::RestoreDelayedActions() {
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (!store || !info_) return;
  std::string text;
  // Taken out of the save as it is read: the requests run once, not at every later load.
  if (!store->GetStringData().GetString(info_->Name, kDelayedActionsKey, text, nullptr, nullptr,
                                        kTakeStringEntry)) {
    return;
  }
  for (const std::string& part : Tokenize(text, kDelayedActionSeparator, false)) {
    const std::pair<std::string, std::string> request = SplitBrackets(part, '{', '}');
    // The text before the braces is the actions and the text inside is the target's name; a part
    // without actions is dropped. Restored requests are marked kNo, so they run with the next
    // deferred requests instead of waiting for yet another visit.
    if (!request.first.empty()) requests_.push_back({request.first, request.second, NextVisit::kNo});
  }
}

}  // namespace hom
