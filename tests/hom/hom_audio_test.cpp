/*
 * Checks the answers an audio provider gives when a game supplies only its lists of names, and how
 * some of those answers follow others. One provider adds fixed lists to the framework's class, and
 * a second one derived from it overrides three answers to show which further ones change with
 * them. The name searches run through the base class and read the same lists, so the order of the
 * names decides the expected rows.
 */
#include "hom/hom_audio.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The framework's provider completed with fixed lists, as a game completes it.
class ListedProvider : public hom::HOMAudioProvider {
 public:
  int GetMusicCount() override { return static_cast<int>(music_.size()); }
  int GetStingCount() override { return static_cast<int>(stings_.size()); }
  int GetEventCount() override { return static_cast<int>(events_.size()); }
  int GetLoopCount() override { return static_cast<int>(loops_.size()); }
  std::string GetMusicName(int row) override { return At(music_, row); }
  std::string GetStingName(int row) override { return At(stings_, row); }
  std::string GetEventName(int row) override { return At(events_, row); }
  std::string GetLoopName(int row) override { return At(loops_, row); }

 private:
  // A row outside the list, such as -1 or 2 for two names, gives an empty string instead of
  // reading past the end.
  static std::string At(const std::vector<std::string>& names, int row) {
    return row >= 0 && row < static_cast<int>(names.size()) ? names[row] : std::string();
  }
  std::vector<std::string> music_ = {"Theme", "Forest"};
  std::vector<std::string> stings_ = {"Found"};
  // The repeated "click" is needed: a search has to give row 0 and not row 2.
  std::vector<std::string> events_ = {"click", "Door_Open", "click"};
  std::vector<std::string> loops_ = {"rain"};
};

// A game that moves its sounds and music elsewhere.
class MovedProvider : public ListedProvider {
 public:
  int GetMainThemeIndex() override { return 1; }
  std::string GetSoundFolder() override { return "audio/"; }
  std::string GetMusicExtension() override { return ".mp3"; }
};

TEST(HOMAudioProviderTest, FrameworkDefaults) {
  ListedProvider provider;
  EXPECT_EQ(provider.GetMainThemeIndex(), 0);
  EXPECT_EQ(provider.GetStartMusicIndex(), 0);
  EXPECT_EQ(provider.GetSoundFolder(), "sounds/");
  EXPECT_EQ(provider.GetMusicFolder(), "sounds/");
  EXPECT_EQ(provider.GetExtraMusicFolder(), "");
  EXPECT_EQ(provider.GetVOFolder(), "vo/");
  EXPECT_EQ(provider.GetBankFileName(), "soundbank.lua");
  EXPECT_EQ(provider.GetMusicExtension(), ".ogg");
  EXPECT_EQ(provider.GetVOExtension(), ".ogg");
  EXPECT_EQ(provider.GetMusicFadeInTime(), 2.0f);
  EXPECT_EQ(provider.GetMusicFadeOutTime(), 2.0f);
  EXPECT_FALSE(provider.IsMusicLooped(0));
  EXPECT_FALSE(provider.ShouldPrecacheMusic());
  EXPECT_FALSE(provider.ShouldPrecacheSFX());
  EXPECT_FALSE(provider.IsEventUnique(0));
  EXPECT_FALSE(provider.IsEventInterrupting(0));
  EXPECT_FALSE(provider.IsPausingSting(0));
  // Starts at 1, not 0, so that a default which reset the row would be noticed.
  int row = 1;
  provider.NextMusic(row);
  provider.OnStingFinished(row);
  EXPECT_EQ(row, 1);
}

// Only the theme index, sound folder and music extension are overridden. The start music, music
// folder and voice extension checked here are derived from them.
TEST(HOMAudioProviderTest, DerivedAnswersFollowTheGamesOwn) {
  MovedProvider provider;
  EXPECT_EQ(provider.GetStartMusicIndex(), 1);
  EXPECT_EQ(provider.GetMusicFolder(), "audio/");
  EXPECT_EQ(provider.GetVOExtension(), ".mp3");
}

TEST(HOMAudioProviderTest, NamesAreFoundIgnoringCaseFirstRowFirst) {
  ListedProvider provider;
  audio::AudioProvider& asManagerSeesIt = provider;
  EXPECT_EQ(asManagerSeesIt.FindMusic("forest"), 1);
  EXPECT_EQ(asManagerSeesIt.FindMusic("THEME"), 0);
  EXPECT_EQ(asManagerSeesIt.FindSting("found"), 0);
  EXPECT_EQ(asManagerSeesIt.FindEvent("door_open"), 1);
  EXPECT_EQ(asManagerSeesIt.FindEvent("Click"), 0);
  EXPECT_EQ(asManagerSeesIt.FindLoop("Rain"), 0);
  // An unknown name gives -1, as does an empty one, so callers must check before using the result
  // as a row.
  EXPECT_EQ(asManagerSeesIt.FindLoop("thunder"), -1);
  EXPECT_EQ(asManagerSeesIt.FindMusic(""), -1);
}

}  // namespace
