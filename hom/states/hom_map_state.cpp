/*
 * Runs the map screen: chooses the map that fits the player's progress, loads its room, shows each
 * area's items by state and travels to the area picked. On entry SelectMap leaves its choice in
 * pendingMap_, and Refresh hands it to LoadMap if it is not yet shown; LoadMap then calls Refresh
 * again to fill areas_. Between refreshes, UpdateHover advances the camera move and matches the
 * item under the cursor against areas_. The entries in areas_ point at items of the loaded room,
 * so the list is emptied whenever that room is released.
 */
#include "hom/states/hom_map_state.h"

#include <strings.h>

#include "core/log.h"
#include "hom/data/hint_data.h"
#include "hom/data/map_data.h"
#include "hom/data/room_data.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/items/hom_drag_item.h"
#include "hom/items/hom_item.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "hom/save/hom_game_rms.h"
#include "hom/save/hom_item_state_store.h"
#include "hom/save/hom_profile_data.h"
#include "hom/states/hom_map_camera_move.h"
#include "ui/input/mouse_manager.h"
#include "ui/ui_widget.h"

namespace hom {

namespace {

bool SameName(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

// The current profile's current mode, or null.
const HOMProfileData::ProfileMode* CurrentMode() {
  const HOMProfileData::Profile* profile = HOMProfileData::Instance().GetCurrent();
  return profile ? profile->GetCurrentMode() : nullptr;
}

// Without a keyword store no condition holds.
bool Holds(const std::string& condition) {
  HOMGameRMS* store = HOMGameRMS::Instance();
  return store && store->TestKeywords(condition, HOMGameRMS::KeywordMatch::All, nullptr);
}

// The middle of the item within its parent.
Vec2 CentreOf(const HOMItem& item) { return item.GetPosition(Placement::kRelative) + item.GetSize() * 0.5f; }

// Shows or hides the item at once; nothing for a missing item.
void Show(HOMItem* item, bool visible) {
  if (!item) return;
  item->SetVisible(visible);
  item->UpdateVisibility(true);
}

}  // namespace

HOMMapState::HOMMapState(camera::AbstractCamera* camera, const std::string& panelFile)
    : HOMGameState(camera, panelFile, std::string(), std::string()) {}

HOMMapState::~HOMMapState() {
  // The panel outlives the state: its button must not call back into a dead state.
  if (ui::UIWidget* button = backButton_.Get()) button->SetEventCallback(ui::UIWidget::kEventLmbRelease, nullptr);
}

// ---- tables ----

const MapData& HOMMapState::Maps() const { return tables_.maps ? *tables_.maps : MapData::Instance(); }
// A table set in tables_ takes precedence over the shared one; this holds for all four accessors.
const MapAreaData& HOMMapState::Areas() const { return tables_.areas ? *tables_.areas : MapAreaData::Instance(); }
const MapTaskData& HOMMapState::Tasks() const { return tables_.tasks ? *tables_.tasks : MapTaskData::Instance(); }
const ChapterData& HOMMapState::Chapters() const {
  return tables_.chapters ? *tables_.chapters : ChapterData::Instance();
}

// ---- entry and exit ----

bool HOMMapState::OnEnter() {
  if (widgetsNeeded_) {
    BindPanel();
    widgetsNeeded_ = false;
  }
  const bool entered = HOMGameState::OnEnter();
  // If the chosen map is already loaded, the partial refresh only updates its areas. If no map
  // fits, pendingMap_ is null and a map loaded earlier stays on show.
  pendingMap_ = SelectMap();
  Refresh(RefreshScope::kPartial);
  // A second entry without an exit between must not take a lock that one exit cannot release.
  if (!holdsInputLock_) {
    HOMInteractionManager::Instance().AddInputLock(kLockInventoryTake);
    holdsInputLock_ = true;
  }
  // A back press from the last visit is forgotten here, so it has to be read through TakeBackFlag
  // before the next entry.
  back_ = false;
  return entered;
}

bool HOMMapState::OnExit() {
  RemoveEffectItems();
  if (holdsInputLock_) {
    HOMInteractionManager::Instance().RemoveInputLock(kLockInventoryTake);
    holdsInputLock_ = false;
  }
  return HOMGameState::OnExit();
}

void HOMMapState::BindPanel() {
  ui::UIWidget* panel = GetFirstPanel();
  if (!panel) return;
  if (ui::UIWidget* button = panel->FindWidget(kBackButton)) {
    button->SetEventCallback(ui::UIWidget::kEventLmbRelease, [this](int, ui::UIWidget*) { OnBackButton(); });
    backButton_ = button;
  }
  locationText_ = panel->FindWidget(kLocationText);
  SetLocationText(std::string());
  OnPanelBound(panel);
}

void HOMMapState::OnBackButton() {
  const HOMProfileData::ProfileMode* mode = CurrentMode();
  if (!mode || mode->currentRoom.empty()) return;
  // Raised before GoToRoom, so that anything run by that call already sees it. Without a recorded
  // room the method has returned and the flag stays as it was.
  back_ = true;
  GoToRoom(mode->currentRoom);
}

bool HOMMapState::TakeBackFlag(BackFlag keep) {
  const bool back = back_;
  if (keep == BackFlag::kClear) back_ = false;
  return back;
}

void HOMMapState::SetLocationText(const std::string& text) {
  if (ui::UIWidget* widget = locationText_.Get()) widget->SetText(text);
}

bool HOMMapState::LoadRoom(const std::string& name) { return LoadMap(name); }

// The camera move is driven from here as well, since UpdateHover advances it.
void HOMMapState::OnFreeFrame(float dt, int /*flag*/) { UpdateHover(dt); }

bool HOMMapState::IsInputRefused(int /*kind*/, int /*button*/, const Vec2& /*position*/) {
  return cameraMove_ && cameraMove_->IsRunning();
}

std::unique_ptr<HOMMapCameraMove> HOMMapState::CreateCameraMove() {
  return HOMMapCameraMoveFactory::Instance().CreateOrDefault(GetCameraMoveKind(), this);
}

// ---- choosing and loading the map ----

bool HOMMapState::IsCurrentChapterOf(const MapInfo& map) const {
  for (const std::string& chapter : map.chapters) {
    if (Chapters().IsCurrentChapter(chapter, ChapterMatch::Exact)) return true;
  }
  return false;
}

// Walks the maps in file order. The first one whose keywords hold wins at once, while one without
// keywords is only remembered until the end: with A (no keywords) before B (keywords hold), the
// result is B.
const MapInfo* HOMMapState::SelectMap() const {
  const std::vector<const MapInfo*>& maps = Maps().InFileOrder();
  HOMGameRMS* store = HOMGameRMS::Instance();
  // Without a keyword store nothing can be tested, so the first map is taken with no check of mode
  // or chapter.
  if (!store) return maps.empty() ? nullptr : maps.front();
  const HOMProfileData::ProfileMode* mode = CurrentMode();
  const MapInfo* fallback = nullptr;
  for (const MapInfo* map : maps) {
    // A map without a subgame fits every mode, and with no current mode this filter is skipped.
    if (mode && !map->subgame.empty() && !SameName(map->subgame, mode->name)) continue;
    if (!map->chapters.empty() && !IsCurrentChapterOf(*map)) continue;
    if (!map->keywords.empty()) {
      if (Holds(map->keywords)) return map;
      continue;
    }
    if (fallback) {
      LOG_BADDATA("Warning!! More than one map is default (has empty Keywords)!! Ignoring entry '" << map->name
                                                                                                     << "' !!");
      continue;
    }
    // Only a map of the player's mode and chapter may stand in: the first map of the table may
    // belong to another subgame.
    fallback = map;
  }
  return fallback;
}

bool HOMMapState::LoadMap(const std::string& name) {
  const MapInfo* map = Maps().Find(name);
  if (!map) {
    LOG_WARNING("Warning: Could not load map " << name << " !!");
    return false;
  }
  // The same map with its room still loaded is not loaded again; it only gets the full refresh
  // below.
  if (map != currentMap_ || !GetRoom()) {
    // Set before the load can fail. After a failure there is no room, so the next call for the
    // same map passes the test above and tries again.
    currentMap_ = map;
    ReleaseMapRoom();
    HOMRoom* room = HOMRoomManager::Instance().AcquireRoom(this, RoomPlacement::kStacked);
    if (!room) return false;
    // The room is set before it loads because ReleaseMapRoom works on GetRoom and could not give
    // it back otherwise.
    SetRoom(room);
    // A room that did not load is not kept: the map stays unshown until a load succeeds.
    if (!room->Load(map->room)) {
      ReleaseMapRoom();
      return false;
    }
  }
  Refresh(RefreshScope::kFull);
  return true;
}

void HOMMapState::ReleaseMapRoom() {
  if (HOMRoom* room = GetRoom()) HOMRoomManager::Instance().ReleaseRoom(room);
  SetRoom(nullptr);
  areas_.clear();
  hovered_ = -1;
}

// ---- showing the areas ----

const MapAreaInfo* HOMMapState::FindCurrentArea() const {
  const HOMProfileData::ProfileMode* mode = CurrentMode();
  std::string room = mode ? mode->currentRoom : std::string();
  if (room.empty()) {
    // With no room recorded for the player, the room table's default room decides which area is
    // the current one.
    const RoomInfo* first = HOMRoom::GetRoomTable().GetDefaultRoom();
    if (!first) return nullptr;
    room = first->Name;
  }
  return Areas().FindByRoom(room);
}

// Both scopes rebuild areas_ and set the items' visibility; kFull also resets the room's items
// first and places the camera even when no zoom-out is due.
void HOMMapState::Refresh(RefreshScope scope) {
  areas_.clear();
  hovered_ = -1;
  SetLocationText(std::string());
  HOMRoom* room = GetRoom();
  if (!currentMap_ || !room || (pendingMap_ && pendingMap_ != currentMap_)) {
    const MapInfo* map = pendingMap_;
    // Cleared before LoadMap, which calls back into Refresh: with the map and room in place and
    // nothing pending, that inner call shows the areas instead of loading again.
    pendingMap_ = nullptr;
    if (map) LoadMap(map->name);
    return;
  }
  const MapAreaInfo* currentArea = FindCurrentArea();
  std::vector<const MapAreaInfo*> onMap;
  Areas().CollectByMap(currentMap_->name, onMap);
  if (scope == RefreshScope::kFull) {
    RemoveEffectItems();
    // The reset has to come before ShowArea, whose visibility settings must be the last ones made.
    for (HOMItem* item : room->GetItems()) item->ResetToDefaults();
  }
  // Finding the hint moves the table's cursor on to it, and an area's tasks ask for the hint at
  // the cursor.
  FindGlobalHint();
  HOMItem* youAreHere = nullptr;
  for (const MapAreaInfo* area : onMap) {
    areas_.push_back(ShowArea(*area, area == currentArea));
    // Stays null when the player's area is not on this map or has no item for it; PlaceCamera then
    // centres the view without a glide.
    if (areas_.back().current && areas_.back().currentItem) youAreHere = areas_.back().currentItem;
  }
  PlaceCamera(scope, youAreHere);
}

HOMMapState::AreaEntry HOMMapState::ShowArea(const MapAreaInfo& area, bool current) {
  HOMRoom* room = GetRoom();
  auto find = [room](const std::string& name) {
    // An area may leave out any of its items: an empty name gives null here, and the code below
    // accepts null.
    return name.empty() ? nullptr : room->FindItem(name, NeighbourSearch::kThisRoom);
  };
  AreaEntry entry;
  entry.area = &area;
  entry.item = find(area.item);
  entry.currentItem = find(area.currentItem);
  entry.lockedItem = find(area.lockedItem);
  entry.tasksItem = find(area.tasksItem);
  entry.textItem = find(area.textItem);
  entry.current = current;
  // The current area is never locked. Any other needs IsAreaOpen and, if it has an unlock
  // condition, that condition to hold; with no keyword store it does not, so such an area is
  // locked.
  entry.locked = !current && (!IsAreaOpen(area) || (!area.unlock.empty() && !Holds(area.unlock)));
  const bool open = !entry.current && !entry.locked;
  // Open, locked and current exclude one another, so at most one of the three items is visible:
  // for the current area both open and locked are false, and only currentItem shows.
  Show(entry.item, open);
  if (open && entry.item && IsAreaNew(area)) room->CreateItemFromItem(GetNewAreaEffect(), entry.item, nullptr, -1);
  Show(entry.lockedItem, entry.locked);
  Show(entry.currentItem, entry.current);
  // Unlike the new-area effect, the tasks item is also shown for the area the player is in.
  Show(entry.tasksItem, !entry.locked && Tasks().HasOpenTask(area));
  ShowTextItem(entry);
  return entry;
}

void HOMMapState::ShowTextItem(const AreaEntry& entry) {
  if (!entry.textItem) return;
  // An item of another type is reported and left untouched, since SetImage is meant here for a
  // text item, which is given the area's name.
  if (!SameName(entry.textItem->GetTypeName(), kTextItemKind)) {
    LOG_BADDATA("Error!! Map item " << entry.area->textItem << " is not a valid text item!!");
    return;
  }
  entry.textItem->SetImage(entry.area->name);
}

void HOMMapState::PlaceCamera(RefreshScope scope, HOMItem* youAreHere) {
  // A partial refresh leaves the view where it is unless a zoom-out is waiting.
  if (scope != RefreshScope::kFull && !zoomOut_) return;
  HOMRoom* room = GetRoom();
  Vec2 low;
  Vec2 high;
  room->GetScrollLimits(&low, &high);
  if (!youAreHere || !zoomOut_) {
    // Centred on the middle of the limits, where the zoom-out ends: measured from the low corner,
    // since the limits of a room wider than the screen begin left of 0.
    room->SetPosition((low + high - Vec2(1.0f, 1.0f)) * 0.5f);
    room->SetZoom(1.0f);
  } else {
    if (!cameraMove_) cameraMove_ = CreateCameraMove();
    if (cameraMove_) {
      // Begins close up on the player's area and ends on the whole map; no callback is needed, as
      // nothing follows the arrival.
      cameraMove_->Start((low + high) * 0.5f, 1.0f, nullptr, nullptr, CentreOf(*youAreHere), GetAreaZoom());
    }
  }
  // The request is used up even if there was no item to zoom out from, so a later partial refresh
  // does not move the view.
  zoomOut_ = false;
}

void HOMMapState::RemoveEffectItems() {
  HOMRoom* room = GetRoom();
  if (!room) return;
  for (HOMItem* item : room->GetItems()) {
    if (!SameName(item->GetTypeName(), kEffectItemKind)) continue;
    item->SetRemoved(true);
    item->OnDeleted();
    // The stored state goes with the item, so that none is left behind for something no longer in
    // the room.
    HOMItemStateStore::Instance().RemoveItem(*item);
  }
}

// ---- hover and travel ----

int HOMMapState::FindAreaOf(const HOMItem* item) const {
  // Needed because entries hold null for items an area lacks: a null argument would match the
  // first of those and report the wrong area.
  if (!item) return -1;
  for (size_t i = 0; i < areas_.size(); ++i) {
    const AreaEntry& entry = areas_[i];
    for (const HOMItem* own : {entry.item, entry.currentItem, entry.lockedItem, entry.tasksItem, entry.textItem}) {
      if (own == item) return static_cast<int>(i);
    }
  }
  return -1;
}

void HOMMapState::UpdateHover(float dt) {
  // Comes before the early returns, so a move still runs to its end on a panel without a location
  // text.
  if (cameraMove_) cameraMove_->Update(dt);
  HOMRoom* room = GetRoom();
  if (!room || !locationText_.Get()) return;
  const Vec2 mouse = input::MouseManager::Instance().GetCursorPos(0);
  HOMItem* item = HOMDragItem::Instance().Pick(mouse, room, PickScope::kHitOnly, PickAnchor::kAtPoint);
  const int index = FindAreaOf(item);
  if (index < 0) {
    SetLocationText(std::string());
    hovered_ = -1;
    return;
  }
  // The text is written only when the area changes. Moving between two items of one area keeps it,
  // and Refresh sets hovered_ to -1 so that the next hover writes it again.
  if (index == hovered_) return;
  const AreaEntry& entry = areas_[index];
  std::string text = entry.locked ? entry.area->lockedText.GetValue() : entry.area->activeText.GetValue();
  // An area without a text of its own uses the item's description. The item is not null here,
  // since FindAreaOf gives -1 for null.
  if (text.empty()) text = item->GetDescription();
  SetLocationText(text);
  hovered_ = index;
}

void HOMMapState::StartArea(const MapAreaInfo* area, HOMItem* mapItem) {
  if (!area) return;
  // Refused only when there is neither a conditional entry nor a default value, as no keywords
  // could then yield a room.
  if (area->startRoom.Entries().empty() && area->startRoom.DefaultValue().empty()) {
    LOG_WARNING("Cannot start area " << area->name << ", StartRoom is empty!!");
    return;
  }
  // Without a map item there is nothing to zoom into, so travel is immediate.
  if (!mapItem) {
    GoToRoom(area->startRoom.GetValue());
    return;
  }
  if (!cameraMove_) cameraMove_ = CreateCameraMove();
  // No start is passed, so the glide leaves from the current view. The area pointer is kept until
  // arrival and must stay valid that long.
  if (cameraMove_) cameraMove_->Start(CentreOf(*mapItem), GetAreaZoom(), &OnAreaReached, area);
}

// The StartRoom is looked up only on arrival: the keywords may have changed meanwhile.
void HOMMapState::OnAreaReached(HOMGameState* owner, const void* area) {
  // The cast to HOMMapState relies on the move having been created with this state as its owner,
  // as CreateCameraMove does.
  static_cast<HOMMapState*>(owner)->GoToRoom(static_cast<const MapAreaInfo*>(area)->startRoom.GetValue());
}

}  // namespace hom
