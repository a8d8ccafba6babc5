#include "game/mf2_game_rms.h"

#include <strings.h>

#include "app/flow/game_flow_manager.h"
#include "game/mf2_profile.h"
#include "hom/data/map_data.h"
#include "hom/popups/hom_popup_container.h"

namespace {

constexpr const char* kRefreshingMenuState = "mainmenu";

}  // namespace

bool MF2GameRMS::OnProfileAdded(int index) {
  if (!HOMGameRMS::OnProfileAdded(index)) return false;
  if (const hom::MapAreaInfo* first = hom::MapAreaData::Instance().FirstArea()) {
    SetMapAreaState(first->name, MapAreaState::kVisited);
  }
  SetProfileValue(profile::kMapEnabled, 1);
  RefreshMainMenu();
  return true;
}

void MF2GameRMS::OnProfileSelected(int index) {
  HOMGameRMS::OnProfileSelected(index);
  RefreshMainMenu();
}

void MF2GameRMS::OnModeChanged(HOMProfileData::ProfileMode* /*oldMode*/, HOMProfileData::ProfileMode* /*newMode*/) {
  if (hom::HOMGameUI* hud = hom::HOMGameUI::Instance()) hud->Enter();
}

void MF2GameRMS::RefreshMainMenu() {
  if (!mainMenuRefresh_) return;
  const std::string current = gameflow::GameFlowManager::Instance().GetCurrentStateName();
  if (strcasecmp(current.c_str(), kRefreshingMenuState) == 0) mainMenuRefresh_();
}

void ResetRunProfileValues(GameRMS& store) {
  for (GameRMS::PROFILE_DATA& slot : store.GetHeader().profiles) {
    for (int index = profile::kFirstRunValue; index <= profile::kLastRunValue; ++index) slot.values[index] = 0;
  }
}
