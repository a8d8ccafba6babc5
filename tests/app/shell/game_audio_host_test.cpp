/*
 * Checks that the audio system's questions about volumes, language, version tags and window focus
 * are answered from the live application. The host is a singleton that the application puts in the
 * audio slot, so the answers change with the application's state and must still be harmless after
 * it is gone.
 */
#include "app/shell/game_audio_host.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/save/game_rms.h"
#include "tests/support/app_fakes.h"
#include "ui/ui_version_replacer.h"

namespace {

TEST(GameAudioHostTest, AnswersFromTheApplicationWhileItLives) {
  audio::AudioHost::Volumes volumes;
  std::string language = "unchanged";
  {
    FakeGameApp app(new FakeWindowHandler(800, 600, 1920, 1080));
    audio::AudioHost* host = audio::AudioHost::Current();
    ASSERT_EQ(host, &GameAudioHost::Instance());
    // Without a profile store there is nothing to answer from, so both calls return false.
    EXPECT_FALSE(host->GetStoredVolumes(volumes));
    EXPECT_FALSE(host->GetLanguage(language));

    auto store = std::make_unique<GameRMS>("", "unused.rms");
    store->GetHeader().soundVolume = 40.0f;
    store->GetHeader().musicVolume = 50.0f;
    store->GetHeader().voiceVolume = 60.0f;
    store->SetLanguage("german");
    // The store is filled in first because the move hands it to the application and leaves the
    // local pointer null.
    app.SetGameRMS(std::move(store));
    ASSERT_TRUE(host->GetStoredVolumes(volumes));
    EXPECT_FLOAT_EQ(volumes.sound, 40.0f);
    EXPECT_FLOAT_EQ(volumes.music, 50.0f);
    EXPECT_FLOAT_EQ(volumes.voice, 60.0f);
    ASSERT_TRUE(host->GetLanguage(language));
    EXPECT_EQ(language, "german");

    UIVersionReplacer::Instance().AddTag("ce", true);
    // The bar separates alternatives and one match is enough: ce is set, so "deluxe|ce" matches
    // although deluxe was never added.
    EXPECT_TRUE(host->MatchVersion("deluxe|ce"));
    EXPECT_FALSE(host->MatchVersion("se"));
    UIVersionReplacer::Instance().AddTag("", true);

    EXPECT_TRUE(host->IsWindowActive());
    app.Handler()->SetActive(false, false);
    EXPECT_FALSE(host->IsWindowActive());
  }
  EXPECT_EQ(audio::AudioHost::Current(), nullptr);
  // The singleton can still be called without an application and then reports an inactive window.
  EXPECT_FALSE(GameAudioHost::Instance().IsWindowActive());
}

}  // namespace
