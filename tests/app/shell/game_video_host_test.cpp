/*
 * Asks one video host the same questions before and after changing the state behind them: the
 * sound volume in the save store's header, the audio back end's availability and the window's
 * activity. An answer remembered from an earlier question would fail here. The host is installed
 * with the application and gone from VideoHost::Current with it, though the object itself can
 * still be asked.
 */
#include "app/shell/game_video_host.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/save/game_rms.h"
#include "audio/bass_audio.h"
#include "tests/support/app_fakes.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(GameVideoHostTest, InstalledWhileTheApplicationLives) {
  EXPECT_EQ(VideoHost::Current(), nullptr);
  {
    FakeGameApp app(new FakeWindowHandler(800, 600, 1920, 1080));
    EXPECT_EQ(VideoHost::Current(), &GameVideoHost::Instance());
  }
  EXPECT_EQ(VideoHost::Current(), nullptr);
  EXPECT_FALSE(GameVideoHost::Instance().IsWindowPlaying());  // no application, no window
}

TEST(GameVideoHostTest, AnswersFromTheBackEndTheWindowAndTheStore) {
  FakeGameApp app(new FakeWindowHandler(800, 600, 1920, 1080));
  GameVideoHost& host = GameVideoHost::Instance();
  EXPECT_FLOAT_EQ(host.GetSoundVolume(), 100.0f);  // no store yet

  TempDir folder;
  app.SetGameRMS(std::make_unique<GameRMS>(folder.Path(), "save.dat"));
  app.GetGameRMS()->GetHeader().soundVolume = 35.0f;
  EXPECT_FLOAT_EQ(host.GetSoundVolume(), 35.0f);

  audio::BassAudio& audio = audio::BassAudio::Instance();
  audio.available = true;
  EXPECT_TRUE(host.IsAudioAvailable());
  audio.available = false;
  EXPECT_FALSE(host.IsAudioAvailable());

  FakeWindowHandler* window = app.Handler();
  EXPECT_TRUE(host.IsWindowPlaying());
  window->SetSleepingInBackground(true);
  EXPECT_FALSE(host.IsWindowPlaying());
  // Sleeping is cleared before the window is made inactive, so the second false can come from the
  // inactivity alone.
  window->SetSleepingInBackground(false);
  window->SetActive(false, false);
  EXPECT_FALSE(host.IsWindowPlaying());
}

}  // namespace
