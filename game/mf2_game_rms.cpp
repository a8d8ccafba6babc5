/*
 * Adapts the framework's save store to the game: both constructors register the room renames,
 * adding a profile seeds its map values, and adding or selecting one calls the installed menu
 * hook. A separate function zeroes one range of values in the profile slots.
 */
#include "game/mf2_game_rms.h"

#include <strings.h>

#include <iterator>
#include <string>
#include <vector>

#include "app/flow/game_flow_manager.h"
#include "game/mf2_profile.h"
#include "hom/data/map_data.h"
#include "hom/popups/hom_popup_container.h"

namespace {

constexpr const char* kRefreshingMenuState = "mainmenu";

// The mini-game rooms renamed after the game's name they hold, so that the run-all-rooms test
// opens their games instead of travelling to them.
const HOMGameRMS::RoomRename kMF2RenamedRooms[] = {
    {"cabinet", "cabinet_scene"},
    {"cardtable", "card_memory"},
};

}  // namespace

MF2GameRMS::MF2GameRMS(const std::string& userFolder, const std::string& saveFileName)
    : HOMGameRMS(userFolder, saveFileName) {
  // The base constructor has already returned here, so the renames cannot affect anything it did
  // itself.
  InstallRoomRenames();
}

MF2GameRMS::MF2GameRMS(const std::string& userFolder, const std::string& saveFileName, const KeywordData& table)
    : HOMGameRMS(userFolder, saveFileName, table) {
  InstallRoomRenames();
}

void MF2GameRMS::InstallRoomRenames() {
  SetRoomRenames(std::vector<RoomRename>(std::begin(kMF2RenamedRooms), std::end(kMF2RenamedRooms)));
}

bool MF2GameRMS::OnProfileAdded(int index) {
  // A profile the framework refuses gets neither the map values nor a menu refresh.
  if (!HOMGameRMS::OnProfileAdded(index)) return false;
  // With no first area nothing is marked visited, yet the map is still enabled below.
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
    // Both bounds are inclusive, so kLastRunValue is cleared too; values outside the range stay as
    // loaded.
    for (int index = profile::kFirstRunValue; index <= profile::kLastRunValue; ++index) slot.values[index] = 0;
  }
}
