// The tower's window plays the sample game's clip: the click on it enters the video screen,
// which plays the clip to its end and returns to the tower. With the clip taken out of the
// game folder the window's video is refused, the game stays in the tower and goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/flow/game_flow_manager.h"
#include "core/log.h"
#include "game/mf2_app.h"
#include "game/mf2_game_state.h"
#include "game/mf2_video_state.h"
#include "hom/hom_sys_opt.h"
#include "hom/rooms/hom_room.h"
#include "platform/win32/win32_message_box.h"
#include "tests/game/room_player.h"
#include "tests/support/game_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/sample_game_folder.h"
#include "tools/sample_content/chapter_artwork.h"

namespace {

constexpr const char* kClipFile = "video/tower_bells.ogv";
constexpr const char* kClip = "tower_bells";
// The clip lasts 2 s; the frames of a loaded machine under the sanitizer are far longer than
// its pictures, so this bounds a hung video, not its length.
constexpr int kVideoFrames = 20000;

std::string CurrentState() { return gameflow::GameFlowManager::Instance().GetCurrentStateName(); }

MF2VideoState* VideoScreen() {
  return dynamic_cast<MF2VideoState*>(gameflow::GameFlowManager::Instance().Find(MF2VideoState::kName));
}

// From the main menu with a new player into the game, then to the tower, and the window
// clicked.
void ClickTheTowerWindow(GameApp& app) {
  ASSERT_TRUE(TickUntilMenuShown(app));
  ASSERT_NE(MainMenu(), nullptr);
  ASSERT_NO_FATAL_FAILURE(CreateProfile(app, *MainMenu(), "Vi"));
  PressPlay(app);
  ASSERT_TRUE(WaitForRoom(app, "hall"));
  GameScreen()->GoToRoom("tower", -1.0f, HOMGameState::ClosePopups::kNo);
  ASSERT_TRUE(WaitForRoom(app, "tower"));
  const Vec2 window = PlaceCentre(sample::kWindowPlace);
  ASSERT_TRUE(HoverOver(app, "tower_window", window));
  ClickAt(app, window);
}

class MF2VideoPlayTest : public SampleGameFixture {};

TEST_F(MF2VideoPlayTest, TheTowerWindowPlaysTheClipOnTheVideoScreenAndComesBackToTheTower) {
  LogCapture log;
  std::unique_ptr<MF2App> app = StartMorrowfane(0, nullptr, &NoSleep);
  ASSERT_NE(app, nullptr);
  ASSERT_TRUE(app->Init());
  ASSERT_EQ(hom::HOMSysOpt::Instance()->GetVideoState(), VideoScreen()) << "the video action finds the game's screen";
  ASSERT_NO_FATAL_FAILURE(ClickTheTowerWindow(*app));

  MF2VideoState* video = VideoScreen();
  ASSERT_NE(video, nullptr);
  ASSERT_TRUE(TickUntilSettled(*app, MF2VideoState::kName)) << "the window's action switches to the video screen";
  EXPECT_EQ(video->GetVideoName(), kClip);
  EXPECT_EQ(video->GetReturnState(), MF2GameState::kName);
  ASSERT_NE(video->GetVideoArea(), nullptr) << "the panel's video area is bound";
  EXPECT_FALSE(video->GetVideoArea()->IsVisible()) << "the area places the clip and is never drawn itself";
  EXPECT_NE(video->GetSkipButton(), nullptr);
  ASSERT_NE(video->GetSubtitlesText(), nullptr);

  float lastTime = -1.0f;
  bool subtitled = false;
  int frames = 0;
  for (; frames < kVideoFrames && CurrentState() == MF2VideoState::kName && !video->IsFinished(); ++frames) {
    lastTime = std::max(lastTime, video->GetVideoTime());
    subtitled = subtitled || !video->GetSubtitlesText()->GetText().empty();
    ASSERT_TRUE(app->Tick());
  }
  ASSERT_LT(frames, kVideoFrames) << "the clip never ended";
  EXPECT_TRUE(video->IsFinished()) << "the video ended on its own, not by leaving the screen";
  EXPECT_GT(lastTime, 1.0f) << "the clip of 2 s played through, not cut short";
  EXPECT_TRUE(subtitled) << "the clip's line showed while it played";
  ASSERT_TRUE(WaitForRoom(*app, "tower")) << "the video screen returns to the tower";
  EXPECT_EQ(video->GetPlayer(), nullptr) << "leaving the screen released the clip";
  ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  ExpectNoErrors(log);
}

TEST_F(MF2VideoPlayTest, WithoutTheClipTheWindowsVideoIsRefusedAndTheGameGoesOn) {
  ASSERT_EQ(std::remove(kClipFile), 0) << "the copy of the game folder holds the clip";
  LogCapture log;
  std::unique_ptr<MF2App> app = StartMorrowfane(0, nullptr, &NoSleep);
  ASSERT_NE(app, nullptr);
  ASSERT_TRUE(app->Init());
  ASSERT_NO_FATAL_FAILURE(ClickTheTowerWindow(*app));

  for (int frame = 0; frame < 60; ++frame) {
    ASSERT_NE(CurrentState(), MF2VideoState::kName) << "a refused clip never shows the video screen";
    ASSERT_TRUE(app->Tick());
  }
  ASSERT_TRUE(WaitForRoom(*app, "tower")) << "the game stays in the tower";
  MF2VideoState* video = VideoScreen();
  ASSERT_NE(video, nullptr);
  EXPECT_EQ(video->GetPlayer(), nullptr) << "no clip is held";
  EXPECT_TRUE(video->GetReturnState().empty()) << "nothing waits to return from a video never shown";

  // The game goes on: the player leaves the tower for the hall.
  GameScreen()->GoToRoom("hall", -1.0f, HOMGameState::ClosePopups::kNo);
  ASSERT_TRUE(WaitForRoom(*app, "hall"));
  ASSERT_NO_FATAL_FAILURE(LeaveAndQuit(*app));
  // A missing clip is an ordinary refusal.
  ExpectNoErrors(log);
}

}  // namespace
