// The cabinet scene's find list as a player watches it while finding: each entry keeps its place
// in the list's three columns when another is found, the found one leaving its place empty, and
// the candles' entry reads the count it had while it goes.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "core/vec.h"
#include "game/mf2_app.h"
#include "game/mf2_game_state.h"
#include "game/mf2_game_ui.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/scenes/hom_minigame_ho_ui.h"
#include "tests/game/puzzle_player.h"
#include "tests/game/room_player.h"
#include "tests/game/window_size_fixture.h"
#include "tests/support/game_player.h"
#include "tools/sample_content/cabinet_artwork.h"
#include "ui/widgets/ui_list_widget.h"

namespace {

hom::HOMMinigameBase* CabinetScene() { return hom::HOMMinigameManager::Instance().FindByName("cabinet_scene"); }

hom::HOMHOUI* CabinetList() {
  hom::HOMMinigameBase* scene = CabinetScene();
  return scene ? dynamic_cast<hom::HOMHOUI*>(scene->GetUI()) : nullptr;
}

// Where the list shows each entry it lists, by the entry's name.
std::map<std::string, Vec2> ListedPlaces() {
  std::map<std::string, Vec2> places;
  hom::HOMHOUI* ui = CabinetList();
  ui::UIListWidget* list = ui ? ui->GetListWidget() : nullptr;
  if (!list) return places;
  for (int row = 0; row < list->GetRowCount(); ++row) {
    for (int column = 0; column < list->GetColumnCount(); ++column) {
      const auto* entry = static_cast<const hom::HOMMinigameListEntry*>(list->GetCellData(row, column));
      Vec2 at;
      if (entry && ui->GetEntryPosition(entry->name, &at)) places[entry->name] = at;
    }
  }
  return places;
}

hom::HOMItem* CabinetThing(const char* name) {
  hom::HOMMinigameBase* scene = CabinetScene();
  hom::HOMRoom* room = scene ? scene->GetRoom() : nullptr;
  return room ? room->FindItem(name, hom::NeighbourSearch::kThisRoom) : nullptr;
}

// The thing clicked and its flight to the list over.
void Find(GameApp& app, const char* name) {
  SCOPED_TRACE(name);
  hom::HOMItem* item = CabinetThing(name);
  ASSERT_NE(item, nullptr);
  ClickAt(app, ItemCentre(*item));
  ASSERT_TRUE(WaitForFlights(app));
  TickFrames(app, 3);
}

class MF2FindListPlacesTest : public SampleGameAtSizeFixture {};

TEST_P(MF2FindListPlacesTest, AFindLeavesItsPlaceEmptyAndMovesNoOtherEntry) {
  std::unique_ptr<MF2App> app = StartPlayingAtSize(Player::kNew, "hall");
  ASSERT_NE(app, nullptr);
  GameScreen()->GoToRoom("study", -1.0f, HOMGameState::ClosePopups::kNo);
  ASSERT_TRUE(WaitForRoom(*app, "study"));
  ASSERT_TRUE(HoverOver(*app, "study_cabinet", PlaceCentre(sample::kStudyCabinetPlace)));
  ClickAt(*app, PlaceCentre(sample::kStudyCabinetPlace));
  ASSERT_TRUE(TickUntilPuzzle(*app, [] { return CabinetList() && !MF2GameUI::Instance().IsAnyPanelMoving(); }))
      << "the cabinet scene opens with its list";
  std::map<std::string, Vec2> before = ListedPlaces();
  ASSERT_EQ(before.size(), 6u) << "five things and the candles";

  // The first entry found: packed, every other entry would move.
  for (const char* found : {sample::kCabinetFinds[0].name, sample::kCabinetFinds[2].name}) {
    ASSERT_NO_FATAL_FAILURE(Find(*app, found));
    const std::map<std::string, Vec2> after = ListedPlaces();
    EXPECT_EQ(after.count(found), 0u) << found << " is no longer listed";
    EXPECT_EQ(after.size(), before.size() - 1);
    for (const auto& [name, place] : after) {
      ASSERT_EQ(before.count(name), 1u) << name;
      EXPECT_NEAR(place.x, before[name].x, 1e-4f) << name << " moved after " << found << " was found ";
      EXPECT_NEAR(place.y, before[name].y, 1e-4f) << name << " moved after " << found << " was found";
    }
    before = after;
  }
  ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
}

RVL_AT_EACH_WINDOW_SIZE(MF2FindListPlacesTest);

}  // namespace
