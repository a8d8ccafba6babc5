// A player's save written before the cabinet's and the card table's rooms took their games' names
// ("cabinet" became "cabinet_scene", "cardtable" "card_memory"). A new player opens the cabinet's
// scene, makes three finds and closes it; the save is then given the form the game of the earlier
// names wrote (the same format, the finds kept under the room "cabinet"). The game loads it: one
// INIT line tells the two renamed rooms, the scene opens with the three finds kept and the rest
// still to find; the load after that has nothing left to move and says nothing.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>

#include "app/save/game_rms.h"
#include "app/shell/game_app.h"
#include "core/log.h"
#include "game/mf2_app.h"
#include "game/mf2_game_state.h"
#include "game/mf2_game_ui.h"
#include "hom/data/room_data.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/save/hom_game_rms.h"
#include "hom/save/hom_item_state_store.h"
#include "hom/scenes/hom_minigame_ho.h"
#include "hom/scenes/hom_minigame_ho_ui.h"
#include "tests/game/save_files.h"
#include "tests/game/room_player.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "tests/support/temp_dir.h"
#include "tools/sample_content/cabinet_artwork.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_list_widget.h"

namespace {

constexpr const char* kRenamedScene = "cabinet_scene";
// What the INIT line of the moved progress begins with.
constexpr const char* kRenamedRoomsLine =
    "Saved progress moved to the renamed rooms: cabinet -> cabinet_scene, cardtable -> card_memory";
constexpr int kRenamedSceneFrames = 600;
constexpr size_t kRenamedSaveFinds = 3;

hom::HOMMinigameHO* RenamedSaveScene() {
  return dynamic_cast<hom::HOMMinigameHO*>(hom::HOMMinigameManager::Instance().FindByName(kRenamedScene));
}

hom::HOMItem* RenamedSaveThing(const char* name) {
  hom::HOMMinigameHO* scene = RenamedSaveScene();
  hom::HOMRoom* room = scene ? scene->GetRoom() : nullptr;
  return room ? room->FindItem(name, hom::NeighbourSearch::kThisRoom) : nullptr;
}

// The entries on the scene's find list.
size_t RenamedSaveListed() {
  hom::HOMMinigameHO* scene = RenamedSaveScene();
  auto* ui = scene ? dynamic_cast<hom::HOMHOUI*>(scene->GetUI()) : nullptr;
  ui::UIListWidget* list = ui ? ui->GetListWidget() : nullptr;
  size_t listed = 0;
  for (int row = 0; list && row < list->GetRowCount(); ++row) {
    for (int column = 0; column < list->GetColumnCount(); ++column) {
      const ui::UIListWidget::Cell* cell = list->GetCell(row, column);
      listed += cell && cell->data && !cell->text.empty() ? 1 : 0;
    }
  }
  return listed;
}

template <typename Condition>
bool FramesUntilScene(GameApp& app, const Condition& condition) {
  for (int frame = 0; frame < kRenamedSceneFrames; ++frame) {
    if (condition()) return true;
    if (!app.Tick()) return false;
  }
  return condition();
}

// In the study, the cabinet clicked as a player clicks it: the scene opens with its list of
// that many entries on the HUD's panel, slid into place, and plays in the room of that name.
void OpenTheCabinet(GameApp& app, size_t entries, const char* room) {
  MF2GameState* game = GameScreen();
  ASSERT_NE(game, nullptr);
  if (!game->GetRoom() || game->GetRoom()->GetName() != "study") {
    game->GoToRoom("study", -1.0f, HOMGameState::ClosePopups::kNo);
  }
  ASSERT_TRUE(WaitForRoom(app, "study"));
  const Vec2 cabinet = PlaceCentre(sample::kStudyCabinetPlace);
  ASSERT_TRUE(HoverOver(app, "study_cabinet", cabinet));
  ClickAt(app, cabinet);
  ASSERT_TRUE(FramesUntilScene(app, [entries] {
    return RenamedSaveListed() == entries && !MF2GameUI::Instance().IsAnyPanelMoving();
  })) << "the scene opens with " << entries << " entries; " << RenamedSaveListed() << " listed";
  const hom::RoomInfo* record = RenamedSaveScene()->GetRoom()->GetInfo();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->Name, room);
}

void CloseTheScene(GameApp& app) {
  hom::HOMMinigameHO* scene = RenamedSaveScene();
  ASSERT_NE(scene, nullptr);
  ui::UIWidget* panel = scene->GetUI() ? scene->GetUI()->GetPanel() : nullptr;
  ASSERT_NE(panel, nullptr);
  Click(app, panel->FindWidget("minigame_close"));
  ASSERT_TRUE(FramesUntilScene(app, [] { return RenamedSaveScene() == nullptr; })) << "the scene closes";
}

bool CabinetDone() {
  HOMGameRMS* store = HOMGameRMS::Instance();
  return store && store->GetKeywordLevel("cabinet_done") > 0;
}

// Three finds made in the scene and kept in the save, whose path is given.
void MakeThreeFinds(std::string* save) {
  std::unique_ptr<MF2App> app = StartPlaying(Player::kNew, "hall");
  ASSERT_NE(app, nullptr);
  *save = GameRMS::Instance()->GetSavePath();
  ASSERT_NO_FATAL_FAILURE(OpenTheCabinet(*app, 6, kRenamedScene));
  for (size_t i = 0; i < kRenamedSaveFinds; ++i) {
    const sample::CabinetThing& thing = sample::kCabinetFinds[i];
    SCOPED_TRACE(thing.name);
    hom::HOMItem* item = RenamedSaveThing(thing.name);
    ASSERT_NE(item, nullptr);
    ClickAt(*app, item->GetPosition(hom::Placement::kAbsolute) + item->GetSize() * 0.5f);
    ASSERT_TRUE(WaitForFlights(*app));
    TickFrames(*app, 3);
    ASSERT_FALSE(item->IsVisible()) << "found";
  }
  EXPECT_EQ(RenamedSaveListed(), 3u);
  ASSERT_NO_FATAL_FAILURE(CloseTheScene(*app));
  EXPECT_FALSE(CabinetDone());
  ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
}

// The save as the game of the earlier names wrote it: an item state record holds its key and its
// room's name in two fixed fields one after the other, and those of the room "cabinet_scene" held
// "cabinet" there. The mini-game's own record keeps the game's name. Answers the records changed.
int GiveTheEarlierRoomNames(std::string& image) {
  const std::string room = std::string(kRenamedScene) + '\0';
  const std::string keyHead = std::string(kRenamedScene) + "_";
  constexpr size_t kField = hom::HOMItemStateStore::kFieldSize;
  int changed = 0;
  for (size_t at = image.find(keyHead); at != std::string::npos; at = image.find(keyHead, at + 1)) {
    if (image.compare(at + kField, room.size(), room) != 0) continue;
    const std::string item = image.substr(at + keyHead.size(), kField - keyHead.size()).c_str();
    const std::string earlierKey = "cabinet_" + item;
    image.replace(at, kField, earlierKey + std::string(kField - earlierKey.size(), '\0'));
    image.replace(at + kField, kField, "cabinet" + std::string(kField - 7, '\0'));
    ++changed;
  }
  ResealSave(image);
  return changed;
}

// The current player's item states hold the three finds under today's room name alone.
void ExpectFindsUnderTodaysName() {
  const hom::HOMItemStateStore& store = hom::HOMItemStateStore::Instance();
  for (size_t i = 0; i < kRenamedSaveFinds; ++i) {
    const std::string thing = sample::kCabinetFinds[i].name;
    const hom::HOMItemStateStore::ItemStateRecord* record = store.Find("cabinet_scene_" + thing);
    ASSERT_NE(record, nullptr) << thing;
    EXPECT_EQ(record->roomName, kRenamedScene);
    EXPECT_FALSE(record->visible) << thing;
    EXPECT_EQ(store.Find("cabinet_" + thing), nullptr) << thing << " is left under the earlier name";
  }
}

class MF2RenamedRoomsSaveTest : public SampleGameFixture {};

TEST_F(MF2RenamedRoomsSaveTest, AHalfPlayedSceneOfTheEarlierNamesKeepsItsFinds) {
  std::string save;
  {
    LogCapture log;
    ASSERT_NO_FATAL_FAILURE(MakeThreeFinds(&save));
    EXPECT_EQ(log.Count(MSG_INIT, "renamed rooms"), 0) << "a save of today's names has nothing to move";
    ExpectNoErrors(log);
  }
  std::string image = ReadFileBytes(save);
  ASSERT_GE(GiveTheEarlierRoomNames(image), static_cast<int>(kRenamedSaveFinds));
  ASSERT_EQ(image.find("cabinet_scene_cabinet_hourglass"), std::string::npos);
  ASSERT_NE(image.find("cabinet_cabinet_hourglass"), std::string::npos);
  ASSERT_TRUE(WriteSaveFile(save, image));
  {
    LogCapture log;
    std::unique_ptr<MF2App> app = StartPlaying(Player::kSaved, "study");
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(log.Count(MSG_INIT, kRenamedRoomsLine), 1);
    EXPECT_EQ(log.Count(MSG_INIT, "renamed rooms"), 1) << "told once";
    // The scene's own record keeps its finds by the game's name; the items' states are the
    // room's, and they are what moves.
    ASSERT_NO_FATAL_FAILURE(ExpectFindsUnderTodaysName());
    ASSERT_NO_FATAL_FAILURE(OpenTheCabinet(*app, 3, kRenamedScene));
    for (size_t i = 0; i < std::size(sample::kCabinetFinds); ++i) {
      const sample::CabinetThing& thing = sample::kCabinetFinds[i];
      hom::HOMItem* item = RenamedSaveThing(thing.name);
      ASSERT_NE(item, nullptr) << thing.name;
      EXPECT_EQ(item->IsVisible(), i >= kRenamedSaveFinds)
          << thing.name << (i < kRenamedSaveFinds ? " stays found" : " is still to find");
    }
    EXPECT_FALSE(CabinetDone()) << "the scene is still half-played";
    ASSERT_NO_FATAL_FAILURE(CloseTheScene(*app));
    ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
    ExpectNoErrors(log);
  }
  {
    LogCapture log;
    std::unique_ptr<MF2App> app = StartToMenu();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(log.Count(MSG_INIT, "renamed rooms"), 0) << "the second load has nothing to move";
    ASSERT_NO_FATAL_FAILURE(ExpectFindsUnderTodaysName());
    EXPECT_TRUE(QuitThroughMenu(*app, MainMenu()->FindWidget("QUIT_GAME")));
    EndGame(*app);
    ExpectNoErrors(log);
  }
}

}  // namespace
