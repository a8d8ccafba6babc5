/*
 * Runs a mini-game from opening to closing: it gets the room, finds the helper items the record
 * names, builds the game and its UI and ties them together. Open prepares, Start begins play, Tick
 * updates the room and the game and lets CheckGame move on to the next round or to Complete, and
 * Close ends the game and returns to the own room. Complete and skip requests only set
 * closeRequested_; the closing itself is done by Close. Rooms and items are held through
 * references whose Get may give null, so they are tested at each use.
 */
#include "hom/minigame/hom_minigame_holder.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "core/bounded_number.h"
#include "core/log.h"
#include "core/string_utils.h"
#include "hom/actions/hom_action_trigger_events.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/data_text.h"
#include "hom/data/item_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/hom_verifier.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/items/hom_drag_item.h"
#include "hom/items/hom_inventory.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_state.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/minigame/hom_minigame_ui_factory.h"
#include "hom/popups/hom_overlay_minigame.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/popups/hom_reward_popup.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/rooms/hom_room_res_man.h"
#include "hom/save/hom_game_rms.h"
#include "hom/save/keyword_hooks.h"
#include "hom/transitions/hom_transition_manager.h"
#include "ui/input/mouse_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace hom {
namespace {

// Settings shared by all holders, set through UseTransitionTable, UseMinigameTable and
// SetDetachesRooms. A null table means the table class's own Instance. The tables are not owned
// here and must outlive their use.
const MinigameTransitionData* holderTransitionTable = nullptr;
const MinigameData* holderMinigameTable = nullptr;
bool holderDetachesRooms = false;

// The room message of an opened game that was completed before, and of a closing game.
constexpr float kHolderMessageSeconds = 4.0f;
// The save is written at completion from this save level up.
constexpr int kCompletionSaveLevel = 3;
// The background items' names carry their round in three digits: no later round has any.
constexpr int kMaxBackgroundRound = 999;
// The status names tested, in order, before "default".
constexpr int kStatusOrder[] = {kMinigameStatusWin, kMinigameStatusStuck, kMinigameStatusWrong};

// An empty animation of the record still replaces the record's own: "none" plays none.
std::string AnimationOrNone(const std::string& animation) { return animation.empty() ? "none" : animation; }

bool SameName(const std::string& left, const std::string& right) { return ToLower(left) == ToLower(right); }

std::string RoomRecordName(const HOMRoom* room) { return room ? room->GetName() : std::string(); }

// A missing room or an empty name finds nothing, so a field left empty in the record simply gives
// a null item.
HOMItem* FindRoomItem(HOMRoom* room, const std::string& name) {
  if (!room || name.empty()) return nullptr;
  return room->FindItem(name, NeighbourSearch::kThisRoom);
}

}  // namespace

HOMMinigameHolder::HOMMinigameHolder(HOMRoom* ownRoom) : ownRoom_(ownRoom) { ListenForRooms(); }

HOMMinigameHolder::~HOMMinigameHolder() {
  // The listener goes first, so the room released further down cannot call back into a holder that
  // is being destroyed.
  if (listening_) HOMRoomManager::Instance().RemoveRoomListener(ListenerId());
  listening_ = false;
  HOMGameRMS* store = HOMGameRMS::Instance();
  // The game this holder runs is still registered: it is the last one when it is the only one.
  if (store && HOMMinigameManager::Instance().GetMinigames().size() == 1) {
    store->ClearTemporaryKeywords(0, HOMGameRMS::KeywordNotify::Notify, HOMGameRMS::TemporaryDrop::Unforced);
  }
  Release();
}

// The address serves as the id: no two living holders share it, and the destructor computes the
// same value as the constructor did.
uint64_t HOMMinigameHolder::ListenerId() const { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(this)); }

void HOMMinigameHolder::ListenForRooms() {
  HOMRoomManager::Instance().SetRoomListener(ListenerId(), &HOMMinigameHolder::OnRoomReleased, this);
  listening_ = true;
}

void HOMMinigameHolder::OnRoomReleased(HOMRoom* room, void* listener, void* /*userData*/) {
  auto* holder = static_cast<HOMMinigameHolder*>(listener);
  if (!room || room != holder->ownRoom_.Get()) return;
  // The scene under the mini-game went away: the mini-game now opens over that scene's parent.
  HOMRoom* parent = room->GetParentRoom();
  holder->ownRoom_ = parent;
  HOMRoom* own = holder->room_.Get();
  // If the game plays in the own room, both are the same room, and a room that is going gets no
  // new parent.
  if (own && own != room) own->SetParentRoom(parent);
}

const MinigameInfo* HOMMinigameHolder::GetEntry() const {
  // Open sets data_ before the game exists, so a game that asks for the record during its Setup
  // already gets it.
  if (data_) return data_;
  const HOMMinigameBase* minigame = GetMinigame();
  return minigame ? minigame->GetInfo() : nullptr;
}

std::vector<HOMItem*> HOMMinigameHolder::GetResetItems() const {
  std::vector<HOMItem*> items;
  for (const ResetEntry& entry : resetItems_) {
    // Items that have gone since the opening are left out, so the result can be shorter than
    // resetItems_.
    if (HOMItem* item = entry.item.Get()) items.push_back(item);
  }
  return items;
}

bool HOMMinigameHolder::IsHolderItem(const HOMItem* item) const {
  if (!item) return false;
  if (item == triggerItem_.Get() || item == exitItem_.Get() || item == statusItem_.Get()) return true;
  return std::any_of(resetItems_.begin(), resetItems_.end(),
                     [item](const ResetEntry& entry) { return entry.item.Get() == item; });
}

// ---- opening ----

void HOMMinigameHolder::Release() {
  // The game and UI were built with the room, so they go before its reference is given back.
  DeleteGameAndUI();
  resetItems_.clear();
  ReleaseRoom();
}

void HOMMinigameHolder::DeleteGameAndUI() {
  // Each side is cut loose from the other first, so that neither reaches for its partner while the
  // two are deleted in turn.
  if (ui_) ui_->SetMinigame(nullptr);
  if (game_) game_->SetUI(nullptr);
  game_.reset();
  ui_.reset();
}

void HOMMinigameHolder::ReleaseRoom() {
  HOMRoom* room = room_.Get();
  // Cleared before the manager is called, so whatever the release sets off finds no room here, and
  // a second call does nothing.
  room_ = nullptr;
  if (!room) return;
  // The mini-game room's parent link goes with it; the own room only loses the extra reference.
  if (room != ownRoom_.Get()) room->SetParentRoom(nullptr);
  HOMRoomManager::Instance().ReleaseRoom(room);
}

bool HOMMinigameHolder::Open(const std::string& name) {
  // The refusals all come first and leave the holder as it was: no name, no record, a game already
  // open, or one already completed.
  if (name.empty()) return false;
  const MinigameInfo* data = GetMinigameTable().Find(name);
  if (!data) {
    LOG_BADDATA("Could not find minigame data " << name << " !!!");
    return false;
  }
  if (HOMMinigameManager::Instance().IsOpen(data)) {
    LOG_WARNING("Minigame " << data->Name << " is already open!!!");
    return false;
  }
  if (!allowCompleted_ && IsCompletionKeywordSet(*data)) {
    HOMRoom* own = ownRoom_.Get();
    if (own && !data->CompletedMessage.empty()) own->ShowMessage(data->CompletedMessage, kHolderMessageSeconds, 0);
    LOG_COMMENT("Not opening minigame " << name << " because it was already completed.");
    return false;
  }
  exitCursor_ = data->ExitCursor;
  forceCursor_ = data->ForceCursor;
  if (exitCursor_.empty()) {
    // The default fills in only for a record without an exit cursor. If both are empty,
    // UpdateCursor shows no exit cursor.
    if (HOMSysOpt* options = HOMSysOpt::Instance()) exitCursor_ = options->GetDefaultExitCursorName();
  }
  HOMRoom* room = LoadRoom(*data);
  if (!room) return false;
  // The room and record are stored before the item searches and the game's creation, since both
  // work through the holder.
  room_ = room;
  data_ = data;
  triggerItem_ = FindTriggerItem(*data);
  exitItem_ = FindExitItem(*data);
  SetupResetItems(*data);
  SetupStatusItem(*data);
  SetupBGItems(*data);
  game_ = CreateMinigame(*data, room);
  if (!game_) {
    // Nothing of the failed opening stays: the room reference and the items found go.
    data_ = nullptr;
    triggerItem_ = nullptr;
    exitItem_ = nullptr;
    statusItem_ = nullptr;
    resetItems_.clear();
    bgItems_.clear();
    ReleaseRoom();
    return false;
  }
  // Only the finished game can say whether it may be reset, so the items are gathered earlier and
  // dropped here if it may not.
  if (!game_->IsResettable()) resetItems_.clear();
  ui_ = CreateUI(*data, *game_);
  LinkUI();
  RaiseEvent(HOMMinigameManager::kOpened);
  return true;
}

bool HOMMinigameHolder::IsCompletionKeywordSet(const MinigameInfo& data) {
  HOMGameRMS* store = HOMGameRMS::Instance();
  // Without a store, or with an empty keyword, the game counts as not completed. With several
  // keywords all of them must be set.
  return store && !data.CompletionKeyword.empty() &&
         store->TestKeywords(data.CompletionKeyword, HOMGameRMS::KeywordMatch::All, nullptr);
}

HOMRoom* HOMMinigameHolder::LoadRoom(const MinigameInfo& data) {
  HOMRoomManager& rooms = HOMRoomManager::Instance();
  HOMRoom* own = ownRoom_.Get();
  // With no room named, or the own room named in whatever case, the game plays in the own room.
  // That room gets an extra reference, so ReleaseRoom can give one back in either case.
  if (data.Room.empty() || (own && SameName(RoomRecordName(own), data.Room))) {
    if (!own) return nullptr;
    rooms.AddReference(own);
    return own;
  }
  const RoomPlacement placement = holderDetachesRooms ? RoomPlacement::kDetached : RoomPlacement::kStacked;
  HOMRoom* room = rooms.AcquireRoom(nullptr, placement);
  if (!room) return nullptr;
  room->SetBlackList(data.BlackList);
  room->SetParentRoom(own);
  // A game replayed outside the story keeps its room outside it too.
  if (own && own->IsStandalone()) room->SetStandalone(own->GetStandalone());
  if (!room->Load(data.Room)) {
    // room_ is not set yet, so ReleaseRoom could not clean up; the parent link and the reference
    // are undone by hand.
    room->SetParentRoom(nullptr);
    rooms.ReleaseRoom(room);
    LOG_BADDATA("Could not load room for minigame " << data.Name << " !!!");
    return nullptr;
  }
  return room;
}

HOMItem* HOMMinigameHolder::FindTriggerItem(const MinigameInfo& data) { return FindRoomItem(room_.Get(), data.TriggerItem); }

HOMItem* HOMMinigameHolder::FindExitItem(const MinigameInfo& data) { return FindRoomItem(room_.Get(), data.ExitItem); }

void HOMMinigameHolder::SetupResetItems(const MinigameInfo& data) {
  HOMRoom* room = room_.Get();
  if (!room || data.ResetItem.empty()) return;
  for (const std::string& text : Tokenize(data.ResetItem, ",|;", true, "[]")) {
    // An entry is a name with optional parameters in square brackets. Names the room does not have
    // are passed over without a message.
    const auto [name, params] = SplitBrackets(text, '[', ']');
    HOMItem* item = FindRoomItem(room, name);
    if (!item) continue;
    if (!item->IsActive()) item->SetActive(true);
    if (!item->GetInfo()) LOG_BADDATA("Reset item doesn't have gamedata entry.");
    ResetEntry entry;
    entry.item = item;
    entry.params.Parse(params, true);
    resetItems_.push_back(std::move(entry));
  }
}

void HOMMinigameHolder::SetupStatusItem(const MinigameInfo& data) {
  HOMRoom* room = room_.Get();
  if (data.StatusItem.empty() || !room) return;
  const auto [name, params] = SplitBrackets(data.StatusItem, '[', ']');
  // The parameters give the item state for each status name, so without them the item is not even
  // looked up.
  if (params.empty()) {
    LOG_BADDATA("Status item '" << data.StatusItem << "' does not have any valid parameters!!");
    return;
  }
  statusItem_ = FindRoomItem(room, name);
  statusParams_.ParseStrings(params, true);
}

void HOMMinigameHolder::SetupBGItems(const MinigameInfo& data) {
  HOMRoom* room = room_.Get();
  // Backgrounds by round need at least two rounds. A list that is already filled stays as it is,
  // which lets CollectBackgroundItems call this again.
  if (!room || data.BGItems.empty() || data.Rounds < 2 || !bgItems_.empty()) return;
  // The record's reader holds Rounds to its bound and says so; no name carries a later round.
  const int rounds = std::min(data.Rounds, kMaxBackgroundRound);
  for (int round = 1; round <= rounds; ++round) {
    // Numbers must run without a gap: for "bg" in round 2 the names are bg_002_001, bg_002_002 and
    // so on, up to the first one the room lacks. A round without items does not stop the later
    // rounds.
    for (int number = 1;; ++number) {
      char name[256];
      std::snprintf(name, sizeof name, "%s_%.3d_%.3d", data.BGItems.c_str(), round, number);
      HOMItem* item = FindRoomItem(room, name);
      if (!item) break;
      // The names count rounds from 1, while round_ counts from 0.
      bgItems_.push_back(BackgroundItem{ItemRef(item), round - 1});
    }
  }
  ShowRoomItems(round_, true);
}

void HOMMinigameHolder::CollectBackgroundItems() {
  if (data_) SetupBGItems(*data_);
}

void HOMMinigameHolder::ShowRoomItems(int round, bool immediate) {
  for (const BackgroundItem& background : bgItems_) {
    HOMItem* item = background.item.Get();
    if (!item) continue;
    const bool wanted = background.round == round;
    // Items already as wanted are skipped, so an item shown in two calls running does not play its
    // show action twice.
    if (item->IsVisible() == wanted) continue;
    if (immediate) {
      item->SetVisible(wanted);
      item->RecordState();
    } else {
      item->RunActions(wanted ? "show_item" : "hide_item");
    }
  }
}

std::unique_ptr<HOMMinigameBase> HOMMinigameHolder::CreateMinigame(const MinigameInfo& data, HOMRoom* room) {
  std::unique_ptr<HOMMinigameBase> game = HOMMinigameFactory::Instance().Create(data.Type, &data, room, this);
  if (!game) {
    LOG_BADDATA("Could not create minigame type " << data.Type << " !!!");
    return nullptr;
  }
  // A game whose own Setup failed is deleted on return, so callers get either a usable game or
  // null.
  if (game->IsSetupFailed()) return nullptr;
  return game;
}

std::unique_ptr<HOMMinigameUIBase> HOMMinigameHolder::CreateUI(const MinigameInfo& data, HOMMinigameBase& game) {
  std::string type = data.UIType;
  const std::string forced = game.GetForcedUIType();
  if (!forced.empty()) {
    type = forced;
    LOG_COMMENT("Minigame " << data.Name << " forcing UI type to " << type);
  }
  // Having no UI is a valid outcome; LinkUI and Tick both cope with a null ui_.
  if (type.empty()) return nullptr;
  ui::UIWidget* panel = nullptr;
  if (!data.UIPanel.empty()) {
    ui::UIManager& panels = ui::UIManager::Instance();
    // A panel the manager already has is taken as it is, while a newly loaded one starts hidden.
    // If loading fails, the factory is still called, with a null panel.
    panel = panels.FindPanel(data.UIPanel);
    if (!panel) {
      panel = panels.LoadPanel("ui/" + data.UIPanel + ".ui");
      if (panel) panel->SetVisible(false);
    }
  }
  return HOMMinigameUIFactory::Instance().Create(type, game.GetRoom(), panel);
}

void HOMMinigameHolder::LinkUI() {
  if (!ui_) return;
  // The UI learns its game and holder before the game is given the UI, so SetUI hands over one
  // that knows both.
  ui_->SetMinigame(game_.get());
  ui_->SetHolder(this);
  if (game_) game_->SetUI(ui_.get());
}

// ---- starting and ticking ----

void HOMMinigameHolder::Start() {
  HOMInteractionManager::Instance().RequestDefaultCursor(true, false);
  if (const MinigameInfo* entry = GetEntry()) {
    // Locking wins over clearing, since LockMouseItem itself releases whatever else is held.
    if (!entry->LockMouseItem.empty()) {
      LockMouseItem(entry->LockMouseItem);
    } else if (entry->ClearMouseItem) {
      HOMDragItem::Instance().Release();
    }
    // Only stored here; the first Tick with time passing runs them, after the game has started.
    pendingStartActions_ = entry->OnStart;
    HOMActionTriggerEvents::Instance().Fire("minigame_start", entry->Name, nullptr, room_.Get(), EventQueue::kWhenBusy);
  }
  if (game_) {
    HOMAudioManager::Instance().PlayMinigameSound(game_.get(), kSoundOnActivate);
    game_->StartGame();
    RaiseEvent(HOMMinigameManager::kStarted);
  }
  // Tick runs CheckGame only while this is set, and Close clears it again.
  started_ = true;
  UpdateStatusItem(StatusRefresh::kNow);
}

void HOMMinigameHolder::LockMouseItem(const std::string& name) {
  HOMDragItem& held = HOMDragItem::Instance();
  // If the wanted item is already in hand it is locked where it is, without being put down and
  // taken again.
  if (held.GetItem() && SameName(held.GetItem()->Name, name)) {
    held.SetLocked(true);
    return;
  }
  held.Release();
  const HOMInventory::INVENTORY_ENTRY* entry = HOMInventory::Instance().FindEntry(name);
  // The item is not in the inventory, so the game starts with an empty hand.
  if (!entry || !entry->item) return;
  held.Take(entry->item);
  held.SetLocked(true);
}

void HOMMinigameHolder::Tick(float dt) {
  const bool active = dt > 0.0f;
  HOMRoom* room = room_.Get();
  if (active && !pendingStartActions_.empty()) {
    const std::string actions = std::move(pendingStartActions_);
    // Moving from a string does not promise to leave it empty, so it is cleared, and that before
    // the actions run, because they may act on this holder.
    pendingStartActions_.clear();
    if (room) room->RunActions(actions, nullptr, ActionTiming::kNow, std::string());
  }
  if (room) room->Update(dt);
  // No time passing, or a UI that answers true to ReservedQuery2, pauses the game: TickPaused
  // replaces Tick and nothing checks for an end. The room has been updated all the same.
  if (!active || (ui_ && ui_->ReservedQuery2())) {
    if (ui_) ui_->Update(dt);
    if (game_) game_->TickPaused();
    return;
  }
  if (!game_) return;
  game_->Tick(dt);
  if (game_->IsEditorOpen()) return;
  if (statusRefreshPending_) UpdateStatusItem(StatusRefresh::kNow);
  UpdateCursor();
  // A win is not judged while the room or the UI is busy, so completing waits for them to finish.
  if ((room && room->IsBusy(BusyScope::kBlockingOnly)) || (ui_ && ui_->IsBusy())) return;
  HOMSysOpt* options = HOMSysOpt::Instance();
  const bool allPlay = options && options->allMinigamesPlay;
  // Unless the options let all games play, only the manager's active game may complete. The others
  // can still be left by a skip request.
  if (!allPlay && HOMMinigameManager::Instance().GetActive() != game_.get()) {
    if (game_->IsSkipRequested()) closeRequested_ = true;
    return;
  }
  if (started_ && !(ui_ && ui_->ReservedQuery1())) {
    CheckGame();
    // Completing or changing may have ended the game.
    if (!game_) return;
  }
  if (game_->IsSkipRequested()) closeRequested_ = true;
}

void HOMMinigameHolder::UpdateCursor() {
  if (exitCursor_.empty() && forceCursor_.empty()) return;
  HOMInteractionManager& cursors = HOMInteractionManager::Instance();
  for (int kind = 0; kind < 8; ++kind) {
    // One locked kind is enough to leave the cursor alone.
    if (cursors.IsInputLocked(kind)) return;
  }
  const input::PointerState* mouse = input::MouseManager::Instance().GetPointer(0);
  if (!mouse) return;
  // A widget under the pointer takes precedence over both of the holder's cursors.
  if (ui::UIManager::Instance().FindWidgetAt(mouse->position, true, nullptr)) return;
  // Inside the play area the exit cursor is not used, even when the record forces no other.
  if (game_->IsFullScreenPlayArea() || game_->IsPointInPlayArea(mouse->position)) {
    if (!forceCursor_.empty()) cursors.RequestCursorByName(forceCursor_, false, false);
    return;
  }
  if (exitCursor_.empty() || game_->IsTutorialBlocking() || mouse->tracking || HOMDragItem::Instance().GetItem()) return;
  cursors.RequestCursorByName(exitCursor_, false, false);
}

void HOMMinigameHolder::CheckGame() {
  // Without a trigger item every check counts as asked for. With one, the player must press it
  // first, unless the game ended early.
  const bool asked = !triggerItem_.Get() || triggerPressed_ || game_->IsEndedEarly();
  if (!asked) {
    CheckCompletionKeyword();
    return;
  }
  if (game_->CheckGameOver()) {
    // round_ counts from 0: with Rounds at 3, the first two finishes give 1 and 2 and start a new
    // round, and the third gives 3 and completes. If StartRound refuses, the game completes at
    // once.
    ++round_;
    const MinigameInfo* entry = GetEntry();
    if (entry && round_ < entry->Rounds && game_->StartRound(round_)) {
      RaiseEvent(HOMMinigameManager::kNextRound);
      // Each round needs its own press of the trigger.
      triggerPressed_ = false;
      ShowRoomItems(round_, false);
      return;
    }
    if (continueWith_.empty()) {
      Complete(false, nullptr);
    } else {
      // The record named by continueWith_ stands in for this one's rewards and actions. An unknown
      // name gives null, and the own record is used.
      Complete(true, GetMinigameTable().Find(continueWith_));
    }
  } else if (!CheckCompletionKeyword()) {
    // Item transitions are still running. The trigger press is left set, so the next check takes
    // it up again.
    return;
  }
  if (!game_) return;
  // The press did not finish the round, so the game hears of the failed try. While an effect runs,
  // the press is kept for later.
  if (triggerItem_.Get() && triggerPressed_ && !game_->IsRoundEnded() && !game_->IsEffectRunning(false)) {
    game_->OnTriggerFailed(triggerItem_.Get());
    triggerPressed_ = false;
  }
}

// The result tells whether the caller may go on, not whether the keyword was set. It is false only
// while an item transition runs, because the keyword is then not tested.
bool HOMMinigameHolder::CheckCompletionKeyword() {
  const MinigameInfo* entry = GetEntry();
  if (allowCompleted_ || !entry || entry->CompletionKeyword.empty()) return true;
  if (HOMItemTransitionManager::Instance().HasActive()) return false;
  if (IsCompletionKeywordSet(*entry)) Complete(true, nullptr);
  return true;
}

// ---- completing and closing ----

void HOMMinigameHolder::Complete(bool completed, const MinigameInfo* nextData) {
  const MinigameInfo* entry = GetEntry();
  // Captured under the game's own record, before entry may switch to nextData below.
  if (game_) game_->CaptureSave(entry);
  // closed_ keeps Close from giving the rewards a second time, and closeRequested_ asks for the
  // closing.
  closed_ = true;
  closeRequested_ = true;
  RaiseEvent(HOMMinigameManager::kEnded);
  if (nextData) entry = nextData;
  // When the caller does not vouch for completion, the game must have ended its round. Otherwise
  // it closes without rewards, though the flags and the ended event stand.
  if (!completed && !(game_ && game_->IsRoundEnded())) return;
  HOMSysOpt* options = HOMSysOpt::Instance();
  if (game_ && options && options->PlaysMinigameWinSound(game_.get())) {
    HOMAudioManager::Instance().PlayMinigameSound(game_.get(), kSoundOnCorrect);
  }
  if (!entry) return;
  OnCompleted(*entry, RewardDelivery::kPopup);
  if (completionSuppressed_) return;
  HOMGameRMS* store = HOMGameRMS::Instance();
  // Saving follows OnCompleted, so the completed keyword is already in the store when it is
  // written.
  if (store && KeywordHooks::Instance().AutosaveLevel() >= kCompletionSaveLevel) store->Save();
  if (!entry->NextGame.empty()) NextGame(entry->NextGame);
}

void HOMMinigameHolder::OnCompleted(const MinigameInfo& entry, RewardDelivery delivery) {
  HOMRoom* room = room_.Get();
  if (!completionSuppressed_) {
    HOMGameRMS* store = HOMGameRMS::Instance();
    // CompletedKeyword is written here; CompletionKeyword, a separate field, is the one
    // IsCompletionKeywordSet tests.
    if (store && !entry.CompletedKeyword.empty()) {
      store->SetKeywords(entry.CompletedKeyword, HOMGameRMS::KeywordStorage::Permanent, 0,
                         HOMGameRMS::KeywordNotify::Notify);
    }
    GiveRewards(entry.RewardItem, delivery);
    if (game_ && game_->IsRoundEnded()) {
      // A developer's win counts as played although it ends the game early. Any other early end
      // runs the skip actions instead.
      const bool played = !game_->IsEndedEarly() || game_->IsDeveloperWin();
      if (!entry.OnWinGame.empty() && played) {
        RunParentAction(entry.OnWinGame);
        if (game_->GetHintCount() == 0) RunParentAction(entry.OnWinNoHint);
      } else if (!entry.OnSkipGame.empty() && !played) {
        RunParentAction(entry.OnSkipGame);
      }
      if (HOMRoomResMan* resources = HOMRoomResMan::Instance(); resources && room) resources->RequestRoomFlush(*room);
    }
    RunParentAction(entry.OnComplete);
  }
  // Sent even when the completion is suppressed, so triggers on the end of a game still fire.
  HOMActionTriggerEvents::Instance().Fire("minigame_end", entry.Name, nullptr, room, EventQueue::kWhenBusy);
}

void HOMMinigameHolder::GiveRewards(const std::string& rewards, RewardDelivery delivery) {
  for (const std::string& text : Tokenize(rewards, ",;|", true, "[]")) {
    const auto [name, countText] = SplitBrackets(text, '[', ']');
    if (name.empty()) continue;
    // A name alone gives one item, "coin[3]" gives three, and "coin[0]" is passed over by the next
    // line.
    const int count = countText.empty() ? 1 : StrToIntDefault(countText, 1);
    if (count < 1) continue;
    // Close asks for direct delivery, which puts the items straight into the inventory; Complete
    // goes through the reward popup.
    if (delivery == RewardDelivery::kDirect) {
      HOMInventory::Instance().Add(name, HOMInventory::Arrival::kArrived, count);
    } else {
      HOMRewardPopup::Instance().AddReward(name, std::string(), count, room_.Get(), nullptr);
    }
  }
}

void HOMMinigameHolder::RunParentAction(const std::string& text) {
  if (text.empty()) return;
  HOMRoom* own = ownRoom_.Get();
  if (!own) {
    LOG_ERROR("Parent is invalid, unable to set parent action!!");
    return;
  }
  // A leading @ asks for deferred running and is cut off first: "@open" runs "open" later, "open"
  // runs now. The empty text has been turned away above, so the first character exists.
  const bool deferred = text[0] == '@';
  own->RunActions(deferred ? text.substr(1) : text, nullptr, deferred ? ActionTiming::kDeferred : ActionTiming::kNow,
                  std::string());
}

void HOMMinigameHolder::Close() {
  started_ = false;
  HOMInteractionManager::Instance().RequestDefaultCursor(true, false);
  const MinigameInfo* entry = GetEntry();
  // Passed over if Complete has run. Otherwise the keyword may have been set with no check
  // noticing it, and the rewards are given now.
  if (!closed_ && entry) {
    if (IsCompletionKeywordSet(*entry)) OnCompleted(*entry, RewardDelivery::kDirect);
    // While a verifier exists, the game's state is not captured for the save.
    if (game_ && !HOMVerifier::Instance()) game_->CaptureSave(entry);
    closed_ = true;
  }
  HOMRoom* room = room_.Get();
  HOMRoom* own = ownRoom_.Get();
  // A count below 2 means no reference is left besides the holder's own.
  if (room && HOMRoomManager::Instance().GetReferenceCount(room) < 2) room->Activate();
  if (own && own != room) {
    own->ResumeAudio(AmbientLoops::kWith);
    own->MarkDirty(KeywordRefresh::kNow);
  }
  if (game_) {
    HOMAudioManager::Instance().PlayMinigameSound(game_.get(), kSoundOnDeactivate);
    // The game is ended but not deleted; Release does that later, so listeners to the closed event
    // still get a valid pointer.
    game_->EndGame();
    RaiseEvent(HOMMinigameManager::kClosed);
  }
  if (!entry) return;
  // Takes back the lock that Start put on the held item.
  if (!entry->LockMouseItem.empty()) {
    HOMDragItem& held = HOMDragItem::Instance();
    held.SetLocked(false);
    held.Release();
  }
  RunParentAction(entry->OnClose);
  if (room) room->ShowMessage(std::string(), kHolderMessageSeconds, entry->ClearTooltip);
}

// Puts another game into the same holder. An unknown name changes nothing, but if the new room or
// game cannot be made, the old game and UI are deleted too and the holder is left without a game.
bool HOMMinigameHolder::ChangeTo(const std::string& name, bool start) {
  const MinigameInfo* data = GetMinigameTable().Find(name);
  if (!data) {
    LOG_WARNING("Warning!!! Could not change to data " << name << " because it doesn't exist!!!");
    return false;
  }
  closed_ = false;
  if (data == GetEntry()) {
    // The same record means a full reopening. Release has to come first, because Open refuses a
    // game the manager still counts as open.
    Release();
    return Open(name);
  }
  data_ = data;
  // Only filled fields replace the cursors; an empty one keeps the cursor of the game before.
  if (!data->ExitCursor.empty()) exitCursor_ = data->ExitCursor;
  if (!data->ForceCursor.empty()) forceCursor_ = data->ForceCursor;
  HOMRoom* room = room_.Get();
  // The current room stays when the new record names none or names the same one.
  if (!data->Room.empty() && (!room || !SameName(RoomRecordName(room), data->Room))) {
    ReleaseRoom();
    room = LoadRoom(*data);
    if (!room) {
      DeleteGameAndUI();
      return false;
    }
    room_ = room;
  }
  std::unique_ptr<HOMMinigameBase> game = CreateMinigame(*data, room);
  if (!game) {
    DeleteGameAndUI();
    return false;
  }
  std::string type = data->UIType;
  const std::string forced = game->GetForcedUIType();
  if (!forced.empty()) {
    // The game may accept several UI types. The record's own type is used if it is listed,
    // otherwise the first in the list: with "a,b" forced, "B" gives "b" and "c" gives "a".
    const std::vector<std::string> listed = Tokenize(forced, ",|", true);
    const auto match = std::find_if(listed.begin(), listed.end(), [data](const std::string& kind) { return SameName(kind, data->UIType); });
    type = match != listed.end() ? *match : listed.empty() ? std::string() : listed.front();
  }
  // The old game lets go of the UI before it is deleted; a kept UI is relinked below.
  if (game_) game_->SetUI(nullptr);
  if (ui_ && type.empty() && !ui_->GetKindName().empty()) ui_.reset();
  // From here on the local variable holds the old game. It is deleted only after LinkUI has
  // pointed the UI at the new one.
  std::swap(game_, game);
  if (!ui_ && !type.empty()) ui_ = CreateUI(*data, *game_);
  LinkUI();
  game.reset();
  closeRequested_ = false;
  if (start) Start();
  return true;
}

void HOMMinigameHolder::NextGame(const std::string& text) {
  const auto [name, params] = SplitBrackets(text, '[', ']');
  if (name.empty()) return;
  // The ended game may take on the follow-up itself; only if it declines does a new overlay open.
  if (game_ && game_->HandleNextGame(name)) return;
  auto overlay = std::make_unique<HOMOverlayMinigame>(ownRoom_.Get());
  HOMMinigameHolder* next = overlay->GetHolder();
  // On failure the overlay is deleted as it leaves this scope, and nothing has been queued.
  if (!next || !overlay->OpenMinigame(name)) {
    LOG_BADDATA("Could not continue to NextGame " << text << " !!!");
    return;
  }
  // An entry in the transition table wins over animations in the text. For "safe[in,out]" the next
  // game starts with "in" and this one closes with "out"; a single name serves for both.
  if (!ApplyTransition(*this, *next) && !params.empty()) {
    const std::vector<std::string> animations = Tokenize(params, ",;|", true);
    if (!animations.empty()) {
      next->SetStartAnim(animations.front());
      SetCloseAnim(animations.size() > 1 ? animations[1] : animations.front());
    }
  }
  // Taken before the overlay is moved to the popup manager, which then owns it and the holder
  // inside it.
  HOMMinigameBase* opened = next->GetMinigame();
  HOMPopupManager::Instance().QueuePopup(std::move(overlay), OverlayPlace::kBack, std::string(), std::string(),
                                         std::string());
  HOMMinigameManager::Instance().GetEvent(HOMMinigameManager::kOpenedFromOther).Notify(opened, game_.get());
}

// ---- rounds, status and drawing ----

bool HOMMinigameHolder::IsOnLastRound() const {
  const MinigameInfo* record = GetEntry();
  // With Rounds at 3, a round_ of 2 is the last, as 2 + 1 reaches 3. A game without a record or
  // with a single round is on its last from the start.
  if (!record || record->Rounds <= 1 || round_ + 1 >= record->Rounds) return true;
  const HOMMinigameBase* game = GetMinigame();
  return game && game->GetRound() >= record->Rounds;
}

void HOMMinigameHolder::UpdateStatusItem(StatusRefresh refresh) {
  if (refresh == StatusRefresh::kLater) {
    // Only a mark: the next active Tick does the refresh, so several requests in between become
    // one.
    statusRefreshPending_ = true;
    return;
  }
  statusRefreshPending_ = false;
  HOMItem* item = statusItem_.Get();
  if (!item || !game_) return;
  int flags = 0;
  game_->GetStatusFlags(&flags);
  std::string wanted;
  // The first flag set decides, in the order win, stuck, wrong: with win and wrong both set, the
  // win entry is read. If that entry is empty the default is tried, then the state in the item's
  // own record, and with none of these the item is left alone.
  for (const int bit : kStatusOrder) {
    if (flags & bit) {
      wanted = statusParams_.GetString(HOMMinigameBase::GetStatusName(bit), std::string());
      break;
    }
  }
  if (wanted.empty()) wanted = statusParams_.GetString("default", std::string());
  if (wanted.empty() && item->GetInfo()) wanted = item->GetInfo()->State;
  if (wanted.empty()) return;
  const HOMItemState* state = item->GetItemState();
  if (state && SameName(state->GetStateName(), wanted)) return;
  item->SetItemState(wanted, 1);
}

void HOMMinigameHolder::Render(const Vec2& origin, float scale, bool withRoom, bool colourOnly) {
  if (!game_) return;
  // Game, room and overlay share this shifted origin, so they move together. They are drawn in the
  // order game, room, room overlay, and then the game's RenderOver on top.
  const Vec2 at = origin - game_->GetDrawOffset();
  game_->SetEffectsColourOnly(colourOnly);
  game_->Render(at, scale);
  HOMRoom* room = room_.Get();
  if (withRoom && room) {
    // The room's own setting is remembered and put back after drawing, so this call does not
    // change how the room is drawn elsewhere.
    const bool roomColourOnly = room->IsColourOnly();
    room->SetColourOnly(colourOnly);
    room->Render(at, scale);
    if (!room->GetParentRoom()) room->RenderOverlay(at, scale);
    room->SetColourOnly(roomColourOnly);
  }
  game_->RenderOver(at, scale);
  game_->SetEffectsColourOnly(false);
}

void HOMMinigameHolder::RenderEditorInfo(const Vec2& origin, float scale) {
  if (HOMRoom* room = room_.Get()) room->RenderEditorInfo(origin, scale);
}

void HOMMinigameHolder::RaiseEvent(int event, HOMMinigameBase* other) {
  // The number must be one of MinigameEvent's values, as the cast checks nothing.
  HOMMinigameManager::Instance().GetEvent(static_cast<HOMMinigameManager::MinigameEvent>(event)).Notify(game_.get(),
                                                                                                  other);
}

// ---- transitions between mini-games ----

void HOMMinigameHolder::SkipMinigame() {
  HOMMinigameBase* minigame = GetMinigame();
  // Only asks; Tick turns the request into closeRequested_.
  if (minigame && !minigame->IsRoundEnded()) minigame->RequestSkip();
}

bool HOMMinigameHolder::ApplyTransition(HOMMinigameHolder& previous, HOMMinigameHolder& next) {
  const MinigameInfo* from = previous.GetEntry();
  const MinigameInfo* to = next.GetEntry();
  if (!from || !to) return false;
  // The key is both names joined with nothing between: from "lock" to "safe" it is "locksafe". The
  // order counts, so the way back needs an entry of its own.
  const MinigameTransitionInfo* transition = GetTransitionTable().Find(from->Name + to->Name);
  if (!transition) return false;
  next.SetStartAnim(AnimationOrNone(transition->StartAnim));
  previous.SetCloseAnim(AnimationOrNone(transition->CloseAnim));
  // After Complete closeRequested_ is already true, so this matters only for a previous game that
  // is still being played.
  if (transition->ForceClose && !previous.closeRequested_) {
    HOMMinigameBase* minigame = previous.GetMinigame();
    if (minigame && !minigame->IsStopped()) minigame->RequestSkip();
    previous.closeRequested_ = true;
  }
  return true;
}

const MinigameTransitionData& HOMMinigameHolder::GetTransitionTable() {
  return holderTransitionTable ? *holderTransitionTable : MinigameTransitionData::Instance();
}

void HOMMinigameHolder::UseTransitionTable(const MinigameTransitionData* table) { holderTransitionTable = table; }

const MinigameData& HOMMinigameHolder::GetMinigameTable() {
  return holderMinigameTable ? *holderMinigameTable : MinigameData::Instance();
}

void HOMMinigameHolder::UseMinigameTable(const MinigameData* table) { holderMinigameTable = table; }

// LoadRoom reads this for each new room, so rooms already loaded keep their placement.
void HOMMinigameHolder::SetDetachesRooms(bool on) { holderDetachesRooms = on; }

bool HOMMinigameHolder::DetachesRooms() { return holderDetachesRooms; }

}  // namespace hom
