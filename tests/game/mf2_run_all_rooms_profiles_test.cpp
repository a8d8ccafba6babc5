// The run-all-rooms test of a developer's run over the sample game and the players' progress. It
// finds every mini-game of the sample in a room of the game's own name; it plays on the developer
// player "runallrooms" alone; a mini-game it plays is left completed there; and a player made
// before it ("anna", with the cabinet's scene half-played) has the same save afterwards as before
// it, once the developer player is gone again.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/save/game_rms.h"
#include "app/shell/game_app.h"
#include "core/log.h"
#include "editor/devtools/hom_run_all_rooms_test.h"
#include "editor/editor_dev_tools.h"
#include "editor/run_state.h"
#include "editor/devtools/hom_cheat_minigame_ho.h"
#include "game/mf2_app.h"
#include "game/mf2_game_state.h"
#include "hom/data/minigame_data.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/popups/hom_overlay.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/save/hom_game_rms.h"
#include "tests/game/room_player.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "tests/support/temp_dir.h"
#include "ui/dev/console.h"
#include "ui/ui_widget.h"

namespace {

constexpr const char* kSoakPlayer = "runallrooms";
constexpr const char* kEarlierPlayer = "anna";
constexpr int kSoakFrames = 4000;
constexpr int kSoakSceneFrames = 600;

hom::HOMMinigameBase* SoakRunning(const std::string& name) {
  return hom::HOMMinigameManager::Instance().FindByName(name);
}

template <typename Condition>
bool SoakFramesUntil(GameApp& app, int frames, const Condition& condition) {
  for (int frame = 0; frame < frames; ++frame) {
    if (condition()) return true;
    if (!app.Tick()) return false;
  }
  return condition();
}

// The player of that name made current; false when there is none.
bool SoakSelect(GameRMS& store, const std::string& name) {
  for (int i = 0; i < store.GetProfileCount(); ++i) {
    if (store.GetProfileName(i) != name) continue;
    store.SelectProfile(i);
    return store.GetCurrentProfileName() == name;
  }
  return false;
}

bool SoakCompleted(const hom::MinigameInfo& game) {
  HOMGameRMS* store = HOMGameRMS::Instance();
  return store && store->TestKeywords(game.CompletionKeyword, HOMGameRMS::KeywordMatch::All, nullptr);
}

std::set<std::string> SoakNames(const std::vector<const hom::MinigameInfo*>& games) {
  std::set<std::string> names;
  for (const hom::MinigameInfo* game : games) names.insert(game->Name);
  return names;
}

// Anna's progress: the cabinet's scene opened from the console, one thing found, closed.
void HalfPlayTheScene(GameApp& app) {
  console::Console::Instance().Execute(":game cabinet_scene");
  ASSERT_TRUE(SoakFramesUntil(app, kSoakSceneFrames, [] {
    hom::HOMMinigameBase* scene = SoakRunning("cabinet_scene");
    return scene && scene->CanInteract();
  })) << "the console opens the scene";
  hom::HOMMinigameBase* scene = SoakRunning("cabinet_scene");
  hom::HOMItem* hourglass = scene->GetRoom()->FindItem("cabinet_hourglass", hom::NeighbourSearch::kThisRoom);
  ASSERT_NE(hourglass, nullptr);
  ClickAt(app, hourglass->GetPosition(hom::Placement::kAbsolute) + hourglass->GetSize() * 0.5f);
  ASSERT_TRUE(WaitForFlights(app));
  TickFrames(app, 3);
  ASSERT_FALSE(hourglass->IsVisible()) << "the hourglass is found";
  ui::UIWidget* panel = scene->GetUI() ? scene->GetUI()->GetPanel() : nullptr;
  ASSERT_NE(panel, nullptr);
  Click(app, panel->FindWidget("minigame_close"));
  ASSERT_TRUE(SoakFramesUntil(app, kSoakSceneFrames, [] { return SoakRunning("cabinet_scene") == nullptr; }));
}

void BackToTheMenu(GameApp& app) {
  MF2GameState* game = GameScreen();
  ASSERT_NE(game, nullptr);
  game->GoToState("mainmenu", -1.0f, HOMGameState::ClosePopups::kYes);
  ASSERT_TRUE(TickUntilMenuShown(app));
}

std::string SavedNow(GameRMS& store) {
  EXPECT_TRUE(store.Save());
  return ReadFileBytes(store.GetSavePath());
}

// The save but for its checksum and the header's slots after the first: a deleted player's slot
// is left zeroed, one never used holds the store's defaults. The first slot and every chunk
// after the header are kept.
std::string FirstPlayersSave(const std::string& image) {
  const size_t from = offsetof(GameRMS::HEADER, flags);
  const size_t slotsEnd = offsetof(GameRMS::HEADER, profiles) + sizeof(GameRMS::PROFILE_DATA);
  if (image.size() < sizeof(GameRMS::HEADER)) return image;
  return image.substr(from, slotsEnd - from) + image.substr(sizeof(GameRMS::HEADER));
}

size_t FirstDifference(const std::string& a, const std::string& b) {
  size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  return at;
}

class MF2RunAllRoomsProfilesTest : public SampleGameFixture {};

TEST_F(MF2RunAllRoomsProfilesTest, TheSoakPlaysOnItsOwnPlayerAndLeavesAnEarlierOneAsItWas) {
  LogCapture log;
  std::unique_ptr<MF2App> app = StartToMenu({"-developer"}, &editor::InstallEditorTools, &editor::ResetEditorState);
  ASSERT_NE(app, nullptr);
  ASSERT_NO_FATAL_FAILURE(CreateProfile(*app, *MainMenu(), kEarlierPlayer));
  ASSERT_NO_FATAL_FAILURE(PressPlay(*app));
  ASSERT_TRUE(WaitForRoom(*app, "hall"));
  ASSERT_NO_FATAL_FAILURE(HalfPlayTheScene(*app));
  ASSERT_NO_FATAL_FAILURE(BackToTheMenu(*app));
  GameRMS& store = *GameRMS::Instance();
  const std::string before = FirstPlayersSave(SavedNow(store));

  // The developer's player, and the soak started on it in the hall.
  ASSERT_TRUE(store.AddProfile(kSoakPlayer, "en", ""));
  ASSERT_TRUE(SoakSelect(store, kSoakPlayer));
  ASSERT_NO_FATAL_FAILURE(PressPlay(*app));
  ASSERT_TRUE(WaitForRoom(*app, "hall"));
  app->StartServer("");
  auto* soak = dynamic_cast<hom::HOMRunAllRoomsTest*>(app->GetTask());
  ASSERT_NE(soak, nullptr) << "the soak runs on its own player";
  std::set<std::string> sample;
  // A developer's cheat copy of a scene, made by an earlier test in the process, stays in the
  // table; it is no mini-game of the sample.
  for (const auto& slot : hom::MinigameData::Instance().Records()) {
    if (slot.second->Name.rfind(hom::HOMCheatMinigameHO::kRecordPrefix, 0) != 0) sample.insert(slot.second->Name);
  }
  const std::set<std::string> toPlay = SoakNames(soak->GetMinigames());
  EXPECT_EQ(toPlay, sample) << "every mini-game of the sample has a room of its own name";

  // Until it has acted on one mini-game and that game's overlay has gone.
  const auto oneGamePlayed = [soak, &toPlay] {
    return soak->GetMinigames().size() < toPlay.size() &&
           !hom::HOMPopupManager::Instance().FindPopup("", hom::kOverlayMinigame, nullptr);
  };
  ASSERT_TRUE(SoakFramesUntil(*app, kSoakFrames, [&] { return app->GetTask() == nullptr || oneGamePlayed(); }));
  ASSERT_NE(app->GetTask(), nullptr) << "the soak ended before it played a mini-game";
  std::vector<std::string> played;
  const std::set<std::string> left = SoakNames(soak->GetMinigames());
  for (const std::string& name : toPlay) {
    if (!left.count(name)) played.push_back(name);
  }
  ASSERT_EQ(played.size(), 1u);
  const hom::MinigameInfo* game = hom::MinigameData::Instance().Find(played.front());
  ASSERT_NE(game, nullptr);
  SCOPED_TRACE(game->Name);
  EXPECT_TRUE(SoakCompleted(*game)) << "the played game is completed for the soak's player";

  // A state switch ends the soak; then the developer's player goes again.
  ASSERT_NO_FATAL_FAILURE(BackToTheMenu(*app));
  EXPECT_EQ(app->GetTask(), nullptr);
  ASSERT_TRUE(SoakSelect(store, kEarlierPlayer));
  EXPECT_FALSE(SoakCompleted(*game)) << "the earlier player's game is untouched";
  EXPECT_FALSE(HOMGameRMS::Instance()->TestKeywords("cabinet_done", HOMGameRMS::KeywordMatch::All, nullptr));
  for (int i = 0; i < store.GetProfileCount(); ++i) {
    if (store.GetProfileName(i) == kSoakPlayer) store.DeleteProfile(i);
  }
  ASSERT_TRUE(SoakSelect(store, kEarlierPlayer));
  const std::string after = FirstPlayersSave(SavedNow(store));
  EXPECT_TRUE(after == before) << "the saves differ from byte " << FirstDifference(before, after) << " of "
                               << before.size() << " (" << after.size() << " after)";
  // A reward the soak took first earned the first find, whose notice waits for the menu.
  ASSERT_TRUE(CloseAchievementNotices(*app));
  EXPECT_TRUE(QuitThroughMenu(*app, MainMenu()->FindWidget("QUIT_GAME")));
  EndGame(*app);
  ExpectNoErrors(log);
}

}  // namespace
