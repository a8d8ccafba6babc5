/*
 * Swaps a running item-finding scene for a copy of its record that carries kAllItems and lists its
 * items in a panel of its own. Begin prepares the copy and asks the scene to go; the swap happens
 * when the minigame manager reports the removal, and the copy then opens in an overlay on the same
 * room. Once the copy is removed the cheat lets go, and it reopens the source scene if a stop was
 * requested. A set cheatInfo_ with a null game_ means that the copy is still awaited. Apart from
 * this, a room can be loaded out of view to see whether it holds an item that a scene still wants.
 */
#include "editor/devtools/hom_cheat_minigame_ho.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/log.h"
#include "hom/data/item_data.h"
#include "hom/data/item_rule_data.h"
#include "hom/data/minigame_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_light_loading.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_save_store.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/minigame/hom_minigame_ui_factory.h"
#include "hom/popups/hom_overlay_minigame.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/scenes/hom_minigame_ho.h"
#include "ui/input/keyboard_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_list_widget.h"

namespace hom {
namespace {

constexpr uint32_t kCheatListFlags = 9;
constexpr uint32_t kCheatRowColour = 0xFFFFFFFFu;
constexpr const char* kCheatListFont = "SmallFont";

ui::UIWidget* CheatPanel() { return ui::UIManager::Instance().FindPanel(HOMCheatMinigameHO::kPanelName); }

bool OnScreen(const HOMItem& item) {
  // The centre decides, with the borders included: an item centred at x = 1.02 counts as off
  // screen even if its left part can be seen.
  const Vec2 centre = item.GetCenter(Placement::kAbsolute);
  return centre.x >= 0.0f && centre.y >= 0.0f && centre.x <= 1.0f && centre.y <= 1.0f;
}

// The item's state lets the player take it now: it is active and its prerequisites allow it.
bool StateAllowsTaking(HOMItem* item) {
  if (!item->IsActive()) return false;
  bool returnFail = false;
  return HOMItem::GetPrerequisiteTable().Check(item, &returnFail, PrerequisiteFailure::kQuiet,
                                               PrerequisitePurpose::kUse);
}

// A find list names an item by its own name, its record's name or one of its groups.
bool ListsItem(const HOMMinigameUIBase& ui, const HOMItem& item, const ItemInfo& info) {
  if (ui.IsEntryListed(item.GetName()) || ui.IsEntryListed(info.Name)) return true;
  return std::any_of(info.Groups.begin(), info.Groups.end(),
                     [&ui](const std::string& group) { return ui.IsEntryListed(group); });
}

}  // namespace

// ---- the cheat scene's list ----

HOMCheatHOUI::HOMCheatHOUI(HOMRoom* room, ui::UIWidget* panel) : HOMHOUI(room, panel) {}

// The panel passed in is ignored in favour of the cheat's own, which is looked up by name and may
// be null.
HOMMinigameUIBase* HOMCheatHOUI::Create(HOMRoom* room, ui::UIWidget* /*panel*/) {
  return new HOMCheatHOUI(room, CheatPanel());
}

void HOMCheatHOUI::Setup() {
  // The panel is shown before the base class sets up its list, and Release hides it after the base
  // class is done.
  if (ui::UIWidget* panel = CheatPanel()) {
    panel->SetVisible(true);
    ui::UIManager::Instance().BringToFront(panel);
  }
  HOMHOUI::Setup();
}

void HOMCheatHOUI::Release() {
  HOMHOUI::Release();
  if (ui::UIWidget* panel = CheatPanel()) panel->SetVisible(false);
}

// ---- the cheat ----

HOMCheatMinigameHO& HOMCheatMinigameHO::Instance() {
  static HOMCheatMinigameHO cheat;
  return cheat;
}

// Forgets the cheat's state without destroying the panel or closing a running copy; neither is
// owned here.
void HOMCheatMinigameHO::Reset() {
  HOMCheatMinigameHO& cheat = Instance();
  cheat.Listen(false);
  cheat.panel_.Reset();
  cheat.game_ = nullptr;
  cheat.cheatInfo_ = nullptr;
  cheat.sourceName_.clear();
  cheat.stopRequested_ = false;
}

void HOMCheatMinigameHO::Begin(HOMMinigameHO* game) {
  if (!game || !game->GetInfo()) {
    LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
    return;
  }
  sourceName_ = game->GetInfo()->Name;
  stopRequested_ = false;
  // A copy that is open or still awaited is not prepared a second time.
  if (game_ || cheatInfo_) return;
  cheatInfo_ = FindOrAddCheatRecord(*game->GetInfo());
  if (!cheatInfo_) return;
  if (!panel_.Get()) BuildPanel();
  // The copy's record names this kind as its UIType, so it has to be registered before the copy
  // opens.
  HOMMinigameUIFactory::Instance().Register(HOMCheatHOUI::kKind, &HOMCheatHOUI::Create, true);
  // The copy always starts fresh.
  HOMMinigameSaveStore::Instance().DropRecord(cheatInfo_, HOMMinigameSaveStore::RecordDrop::kRemove);
  // The copy isn't opened here: OnMinigameRemoved does that when the source scene's removal is
  // reported.
  game->RequestSkip();
  Listen(true);
}

const MinigameInfo* HOMCheatMinigameHO::FindOrAddCheatRecord(const MinigameInfo& source) {
  MinigameData& table = MinigameData::Instance();
  const std::string name = kRecordPrefix + source.Name;
  // A record made by an earlier run is used again, so the table gets one copy for each source
  // name. For a source called "attic" that is kRecordPrefix followed by "attic".
  if (const MinigameInfo* found = table.Find(name)) return found;
  auto copy = std::make_unique<MinigameInfo>(source);
  copy->Name = name;
  copy->ItemC = kAllItems;
  copy->UIType = HOMCheatHOUI::kKind;
  return table.Add(std::move(copy));
}

// Can run again without harm to what exists: a panel or list that is already there is kept. A new
// list that AddChild refuses is freed by its unique_ptr.
void HOMCheatMinigameHO::BuildPanel() {
  ui::UIManager& manager = ui::UIManager::Instance();
  ui::UIWidget* panel = manager.FindPanel(kPanelName);
  if (!panel) panel = manager.CreatePanel(kPanelName);
  if (!panel) {
    LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
    return;
  }
  panel->SetPos(Vec2(0.0f, 0.0f));
  panel->SetSize(Vec2(1.0f, 1.0f));
  HOMSysOpt* options = HOMSysOpt::Instance();
  const std::string listName = options ? options->GetHOListName() : std::string("ho_list");
  if (!panel->FindChild(listName)) {
    auto list = std::make_unique<ui::UIListWidget>(nullptr, listName, ui::UIListWidget::kTable, kCheatListFlags);
    list->SetPos(Vec2(0.1f, 0.1f));
    list->SetSize(Vec2(0.8f, 0.8f));
    list->SetDataFont(kCheatListFont);
    list->SetDataColor(kCheatRowColour, true);
    // The panel owns the list once it took it.
    if (panel->AddChild(list.get())) list.release();
  }
  // Stays hidden until HOMCheatHOUI::Setup shows it.
  panel->SetVisible(false);
  panel_ = ui::WidgetRef(panel);
}

void HOMCheatMinigameHO::RequestStop() {
  // Set before the skip, so that the handler sees the request however soon the removal comes.
  // Without a running copy only the flag is set.
  stopRequested_ = true;
  if (game_) game_->RequestSkip();
}

bool HOMCheatMinigameHO::IsStopKey(int key) const { return game_ && input::IsCtrlDown() && key == kStopKey; }

void HOMCheatMinigameHO::Listen(bool on) {
  // Keeps the listener registered at most once, and makes repeated calls harmless.
  if (on == listening_) return;
  num::NotifyEventEx<HOMMinigameBase, HOMMinigameBase>& removed =
      HOMMinigameManager::Instance().GetEvent(HOMMinigameManager::kRemoved);
  if (on) {
    removed.SetListenerEx(this, &HOMCheatMinigameHO::OnRemoved, nullptr);
  } else {
    removed.RemoveListener(this);
  }
  listening_ = on;
}

void HOMCheatMinigameHO::OnRemoved(HOMMinigameBase* removed, HOMMinigameBase* /*info*/, void* listener,
                                   void* /*userData*/) {
  // The cast relies on Listen having registered this object as the listener.
  if (removed) static_cast<HOMCheatMinigameHO*>(listener)->OnMinigameRemoved(*removed);
}

void HOMCheatMinigameHO::OnMinigameRemoved(HOMMinigameBase& removed) {
  HOMMinigameHolder* holder = removed.GetHolder();
  HOMRoom* room = holder ? holder->GetOwnRoom() : nullptr;
  // Two removals matter: that of the source scene, which opens the copy, and that of the copy,
  // which ends the cheat.
  const bool copyRemoved = game_ && &removed == game_;
  if (!copyRemoved) {
    // Only the scene the cheat was started on makes way for the copy; other games come and go.
    const MinigameInfo* record = removed.GetInfo();
    if (game_ || !cheatInfo_ || !record || record->Name != sourceName_) return;
    // If the copy can't be opened, control falls through to the cleanup below and the cheat ends
    // as if the copy had been removed.
    if (HOMMinigameBase* copy = OpenOver(room, cheatInfo_->Name)) {
      game_ = copy;
      if (auto* scene = dynamic_cast<HOMMinigameHO*>(copy)) scene->StartCheatHO();
      return;
    }
  }
  // The state is cleared before the source scene is reopened, so that its next removal doesn't
  // open another copy. A copy that ends without a stop request reopens nothing.
  game_ = nullptr;
  cheatInfo_ = nullptr;
  Listen(false);
  if (stopRequested_) OpenOver(room, sourceName_);
  stopRequested_ = false;
}

HOMMinigameBase* HOMCheatMinigameHO::OpenOver(HOMRoom* room, const std::string& name) {
  if (!room) return nullptr;
  auto overlay = std::make_unique<HOMOverlayMinigame>(room);
  if (!overlay->OpenMinigame(name) || !overlay->GetHolder()) return nullptr;
  // Taken before the overlay moves into the popup queue. The caller gets a pointer it doesn't own,
  // and a failure before this point destroys the overlay.
  HOMMinigameBase* game = overlay->GetHolder()->GetMinigame();
  HOMPopupManager::Instance().QueuePopup(std::move(overlay), OverlayPlace::kFront, std::string(), std::string(),
                                         std::string());
  return game;
}

bool HOMCheatMinigameHO::RoomHasFindItem(const std::string& minigame, const HOMMinigameHO& game) {
  const MinigameInfo* record = HOMMinigameHolder::GetMinigameTable().Find(minigame);
  if (!record || record->Room.empty()) return false;
  HOMRoomManager& rooms = HOMRoomManager::Instance();
  // A detached room, so the rooms in play are left alone. Once it is acquired, each path below has
  // to reach ReleaseRoom, which is why the loop breaks and doesn't return.
  HOMRoom* room = rooms.AcquireRoom(nullptr, RoomPlacement::kDetached);
  if (!room) return false;
  bool found = false;
  {
    // The look needs the items' places and states only, not their pictures and sounds.
    LightLoading::Scope light;
    // Set before Load, so that the room is already view-only while it loads.
    room->SetStandalone(Standalone::kViewOnly);
    if (room->Load(record->Room)) {
      const HOMMinigameUIBase* ui = game.GetUI();
      for (HOMItem* item : room->GetItems()) {
        const ItemInfo* info = item->GetInfo();
        if (!info || !item->IsVisible() || !OnScreen(*item) || !StateAllowsTaking(item)) continue;
        // Without a list UI this test is skipped, and the scene's own find checks decide alone.
        if (ui && !ListsItem(*ui, *item, *info)) continue;
        if (game.IsItemToFind(item, SkipDone::kYes) || game.IsInFindGroup(item, SkipDone::kYes)) {
          found = true;
          break;
        }
      }
    }
  }
  rooms.ReleaseRoom(room);
  return found;
}

}  // namespace hom
