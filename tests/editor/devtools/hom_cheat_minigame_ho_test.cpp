// The cheat hidden-object scene: Begin makes the scene's "CHEAT_" copy record once, builds the
// hidden cheat panel with its list and closes the scene; only the scene's own removal opens the
// copy; a copy that cannot open leaves the record idle; the look into a slave game's room needs
// the game's room.
#include "editor/devtools/hom_cheat_minigame_ho.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/shell/run_state.h"
#include "core/log.h"
#include "editor/editor_dev_tools.h"
#include "editor/run_state.h"
#include "hom/data/minigame_data.h"
#include "hom/hom_dev_tools.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_light_loading.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/scenes/hom_minigame_ho.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_minigame.h"
#include "tests/support/log_capture.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_list_widget.h"

namespace {

using hom::HOMCheatMinigameHO;

constexpr const char* kCheatScenes =
    R"({ { Name = "cabinet_scene", Type = "ho_normal", Room = "cabinet", UIType = "ui_ho", ItemC = 5 },
         { Name = "roomless_scene", Type = "ho_normal" } })";

class HOMCheatMinigameHOTest : public ::testing::Test {
 protected:
  HOMCheatMinigameHOTest() {
    hom::HOMPopupManager::ResetInstance();
    hom::HOMMinigameHolder::UseMinigameTable(records_.get());
    editor::ResetEditorState();
  }
  ~HOMCheatMinigameHOTest() override {
    editor::ResetEditorState();
    hom::HOMPopupManager::ResetInstance();
    hom::HOMMinigameHolder::UseMinigameTable(nullptr);
    hom::HOMMinigameManager::Instance().Reset();
    if (ui::UIWidget* panel = ui::UIManager::Instance().FindPanel(HOMCheatMinigameHO::kPanelName)) {
      ui::UIManager::Instance().RemovePanel(panel, ui::PanelRemoval::kDelete);
    }
    SDL_SetModState(KMOD_NONE);
  }

  // A find-list game on the cabinet scene's record.
  std::unique_ptr<hom::HOMMinigameHO> Scene() {
    auto game = std::make_unique<hom::HOMMinigameHO>(&room_);
    game->Setup(records_->Find("cabinet_scene"));
    return game;
  }

  DataFolder data_;
  LogCapture log_;
  hom::HOMSysOpt options_;
  std::unique_ptr<hom::MinigameData> records_ = data_.Read<hom::MinigameData>(kCheatScenes);
  hom::HOMRoom room_;
  HOMCheatMinigameHO& cheat_ = HOMCheatMinigameHO::Instance();
};

TEST_F(HOMCheatMinigameHOTest, WithoutAGameBeginIsAProgrammingErrorAndDoesNothing) {
  cheat_.Begin(nullptr);
  EXPECT_EQ(log_.Count(MSG_FATAL, "--- PROGRAMMER ASSERT!!! ---"), 1);
  EXPECT_EQ(cheat_.GetCheatInfo(), nullptr);
  hom::HOMMinigameHO unset(&room_);
  cheat_.Begin(&unset);
  EXPECT_EQ(log_.Count(MSG_FATAL, "--- PROGRAMMER ASSERT!!! ---"), 2);
  EXPECT_EQ(ui::UIManager::Instance().FindPanel(HOMCheatMinigameHO::kPanelName), nullptr);
}

TEST_F(HOMCheatMinigameHOTest, BeginMakesOneCopyRecordAndTheHiddenPanelAndClosesTheScene) {
  std::unique_ptr<hom::HOMMinigameHO> scene = Scene();
  cheat_.Begin(scene.get());
  const hom::MinigameInfo* copy = cheat_.GetCheatInfo();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Name, "CHEAT_cabinet_scene");
  EXPECT_EQ(copy->ItemC, 999);
  EXPECT_EQ(copy->UIType, "cheat_ho");
  EXPECT_EQ(copy->Room, "cabinet");
  EXPECT_EQ(hom::MinigameData::Instance().Find("CHEAT_cabinet_scene"), copy);
  EXPECT_EQ(cheat_.GetSourceName(), "cabinet_scene");
  EXPECT_TRUE(scene->IsSkipRequested()) << "the scene closes to make way for its copy";

  ui::UIWidget* panel = ui::UIManager::Instance().FindPanel(HOMCheatMinigameHO::kPanelName);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(cheat_.GetPanel(), panel);
  EXPECT_FALSE(panel->IsVisible());
  auto* list = dynamic_cast<ui::UIListWidget*>(panel->FindChild("ho_list"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetDataFont(), "SmallFont");
  EXPECT_EQ(list->GetFlags(), 9u);

  // A second Begin while the copy is awaited changes nothing.
  cheat_.Begin(scene.get());
  EXPECT_EQ(cheat_.GetCheatInfo(), copy);
  const int copies = static_cast<int>(hom::MinigameData::Instance().Records().Count());
  editor::ResetEditorState();
  cheat_.Begin(scene.get());
  EXPECT_EQ(cheat_.GetCheatInfo(), copy) << "the copy's record is found again, not made twice";
  EXPECT_EQ(static_cast<int>(hom::MinigameData::Instance().Records().Count()), copies);
}

TEST_F(HOMCheatMinigameHOTest, OnlyTheScenesOwnRemovalOpensTheCopyAndAFailedOpeningLeavesItIdle) {
  std::unique_ptr<hom::HOMMinigameHO> scene = Scene();
  cheat_.Begin(scene.get());
  ASSERT_NE(cheat_.GetCheatInfo(), nullptr);
  {
    // Another mini-game going does not open a copy.
    MinigameTrace trace;
    FakeMinigame other("other", &trace, &room_, records_->Find("roomless_scene"));
  }
  EXPECT_NE(cheat_.GetCheatInfo(), nullptr);
  EXPECT_EQ(hom::HOMPopupManager::Instance().GetRequestCount(), 0u);
  // The scene goes; without a holder's room the copy cannot open: the record is idle again.
  scene.reset();
  EXPECT_EQ(cheat_.GetCheatInfo(), nullptr);
  EXPECT_EQ(cheat_.GetGame(), nullptr);
  EXPECT_EQ(hom::HOMPopupManager::Instance().GetRequestCount(), 0u);
  // Idle, Ctrl+A is no stop key, and no key ever starts the cheat.
  SDL_SetModState(KMOD_LCTRL);
  EXPECT_FALSE(cheat_.IsStopKey('A'));
  for (int key : {int{'A'}, int{'C'}, 27}) EXPECT_FALSE(cheat_.IsStartKey(key));
}

TEST_F(HOMCheatMinigameHOTest, ARecordWithoutARoomHoldsNothingToFind) {
  std::unique_ptr<hom::HOMMinigameHO> scene = Scene();
  EXPECT_FALSE(HOMCheatMinigameHO::RoomHasFindItem("roomless_scene", *scene));
  EXPECT_FALSE(HOMCheatMinigameHO::RoomHasFindItem("nosuch", *scene));
  EXPECT_FALSE(HOMCheatMinigameHO::RoomHasFindItem(std::string(5000, 'x'), *scene));
  EXPECT_FALSE(hom::LightLoading::IsOn());
}

// The editor library's tools answer the find-list games' cheat calls through the cheat scene.
TEST_F(HOMCheatMinigameHOTest, TheInstalledToolsAnswerThroughTheCheatScene) {
  editor::InstallEditorTools();
  hom::HOMDevTools* tools = hom::HOMDevTools::Instance();
  ASSERT_NE(tools, nullptr);
  std::unique_ptr<hom::HOMMinigameHO> scene = Scene();
  tools->BeginCheatHO(*scene);
  EXPECT_NE(cheat_.GetCheatInfo(), nullptr);
  EXPECT_FALSE(log_.Contains(MSG_ERROR, "Cheat hidden-object scene is not built yet"));
  tools->RequestCheatHOStop();
  EXPECT_FALSE(tools->SlaveRoomHoldsNeededItem("roomless_scene", *scene));
  EXPECT_NE(tools->CreateRunAllRoomsTest(), nullptr);
  hom::HOMDevTools::Reset();
}

}  // namespace
