/*
 * Fits the framework's map screen to this game: it opens the map, answers which areas are open or
 * new, and passes clicks to the map room. GoToMap prepares the next entry and then switches state.
 * OnEnter and OnExit share enterTime_ to measure the visit, and mouse buttons go to the panels
 * before the room.
 */
#include "game/mf2_map_state.h"

#include "app/flow/game_flow_manager.h"
#include "game/mf2_game_state.h"
#include "game/mf2_profile.h"
#include "hom/data/map_data.h"
#include "hom/rooms/hom_room.h"
#include "ui/ui_manager.h"

namespace {

constexpr const char* kMapStateTransition = "fade";
// The mouse's buttons as the input layer numbers them.
constexpr int kLeftButton = 0;
constexpr int kRightButton = 1;

hom::PointerButton Which(const input::ButtonState& button) {
  // Callers have already turned away numbers above kRightButton, so a middle button does not
  // arrive here as secondary.
  return button.button == kLeftButton ? hom::PointerButton::kPrimary : hom::PointerButton::kSecondary;
}

}  // namespace

void GoToMap(HOMGameState* from, MapEntry entry) {
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  auto* map = dynamic_cast<MF2MapState*>(flow.Find(MF2MapState::kName));
  if (!map) return;
  // Has to come before the switch, because the request is meant for the entry that the switch
  // causes.
  if (entry == MapEntry::kZoomOut) map->RequestZoomOut();
  if (from) {
    from->GoToState(MF2MapState::kName, -1.0f, HOMGameState::ClosePopups::kNo);
    return;
  }
  flow.SwitchState(kMapStateTransition, MF2MapState::kName, "", nullptr);
}

MF2MapState::MF2MapState(camera::AbstractCamera* camera) : HOMMapState(camera, kPanelFile) {}

MF2MapState::~MF2MapState() { ReleaseRoom(); }

bool MF2MapState::OnEnter() {
  enterTime_ = MF2GameState::Now();
  return HOMMapState::OnEnter();
}

bool MF2MapState::OnExit() {
  // Entering at 1000 and leaving at 1090 on the clock books 90.
  MF2GameState::BookPlayTime(MF2GameState::Now() - enterTime_);
  return HOMMapState::OnExit();
}

void MF2MapState::GoToRoom(const std::string& roomName) { StartGame(roomName, this, OpeningTutorial::kNo); }

void MF2MapState::OnFocusLost() {
  HOMMapState::OnFocusLost();
  ShowLoseFocusPopup();
}

bool MF2MapState::IsAreaOpen(const hom::MapAreaInfo& area) { return IsMapAreaOpen(area.name); }

bool MF2MapState::IsAreaNew(const hom::MapAreaInfo& area) { return IsMapAreaNew(area.name); }

std::string MF2MapState::GetStateTransitionName(const std::string& /*stateName*/) { return kMapStateTransition; }

bool MF2MapState::RenderUnderUI() {
  // Drawn first so that the panels lie over it.
  if (hom::HOMRoom* room = GetRoom()) room->Render(Vec2(), 1.0f);
  return gameflow::UIState::RenderUnderUI();
}

void MF2MapState::OnKeyDown(const input::KeyState& key) {
  if (!HandleGameScreenKey(key.code)) HOMMapState::OnKeyDown(key);
}

void MF2MapState::OnButtonDown(const input::ButtonState& button, const input::PointerState& pointer) {
  gameflow::UIState::OnButtonDown(button, pointer);
  hom::HOMRoom* room = GetRoom();
  // The room gets no click without a loaded room, while input is blocked, or for extra mouse
  // buttons; below, a picture of the panels also shields what lies under it.
  if (!room || GetInputBlock() != InputBlock::kFree || button.button > kRightButton) return;
  if (IsInputRefused(0, button.button, pointer.position)) return;
  if (ui::UIManager::Instance().IsOverUIImage(pointer.position)) return;
  room->OnButtonDown(Which(button), ScreenToRoom(pointer.position, 1.0f));
}

void MF2MapState::OnButtonUp(const input::ButtonState& button, const input::PointerState& pointer) {
  // The tests are made afresh for the release, so a press that reached the room may have no
  // matching release there, for instance when the pointer has moved over a panel's picture.
  gameflow::UIState::OnButtonUp(button, pointer);
  hom::HOMRoom* room = GetRoom();
  if (!room || GetInputBlock() != InputBlock::kFree || button.button > kRightButton) return;
  if (IsInputRefused(0, button.button, pointer.position)) return;
  if (ui::UIManager::Instance().IsOverUIImage(pointer.position)) return;
  room->OnButtonUp(Which(button), ScreenToRoom(pointer.position, 1.0f));
}
