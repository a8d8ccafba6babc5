/*
 * Checks the audio data at three levels: the framework's provider with the defaults a game
 * inherits, the data built from sound map, sound bank and music folder, and the music sets once
 * the audio manager plays them. The first level needs no files. The second constructs the data
 * directly, which reads the files at that moment, so a test writes them beforehand. The third
 * hands the data to the manager, after which SelectMusicSet changes the manager's current music,
 * while NextMusic only moves a row number within the set.
 */
#include "hom/audio/hom_audio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include <string>
#include <vector>

#include "audio/bass_audio.h"
#include "core/log.h"
#include "tests/hom/audio/hom_audio_fixture.h"
#include "tests/support/log_capture.h"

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
  // Answers an empty name for a row outside the list, including the -1 of a failed lookup, instead
  // of indexing past the vector.
  static std::string At(const std::vector<std::string>& names, int row) {
    return row >= 0 && row < static_cast<int>(names.size()) ? names[row] : std::string();
  }
  std::vector<std::string> music_ = {"Theme", "Forest"};
  std::vector<std::string> stings_ = {"Found"};
  // The repeated name checks that a lookup returns the first of two equal rows.
  std::vector<std::string> events_ = {"click", "Door_Open", "click"};
  std::vector<std::string> loops_ = {"rain"};
};

// A game that moves its sounds and music elsewhere.
class MovedProvider : public ListedProvider {
 public:
  // Start music, music folder and voice extension are left alone here, so the test can see them
  // follow these three: 1, "audio/" and ".mp3".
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
  // A nonzero row, so that a default that reset it to the first row would fail the test.
  int row = 1;
  provider.NextMusic(row);
  provider.OnStingFinished(row);
  EXPECT_EQ(row, 1);
}

TEST(HOMAudioProviderTest, DerivedAnswersFollowTheGamesOwn) {
  MovedProvider provider;
  EXPECT_EQ(provider.GetStartMusicIndex(), 1);
  EXPECT_EQ(provider.GetMusicFolder(), "audio/");
  EXPECT_EQ(provider.GetVOExtension(), ".mp3");
}

TEST(HOMAudioProviderTest, NamesAreFoundIgnoringCaseFirstRowFirst) {
  ListedProvider provider;
  // The lookups go through the base type, the one the audio manager works with.
  audio::AudioProvider& asManagerSeesIt = provider;
  EXPECT_EQ(asManagerSeesIt.FindMusic("forest"), 1);
  EXPECT_EQ(asManagerSeesIt.FindMusic("THEME"), 0);
  EXPECT_EQ(asManagerSeesIt.FindSting("found"), 0);
  EXPECT_EQ(asManagerSeesIt.FindEvent("door_open"), 1);
  EXPECT_EQ(asManagerSeesIt.FindEvent("Click"), 0);
  EXPECT_EQ(asManagerSeesIt.FindLoop("Rain"), 0);
  EXPECT_EQ(asManagerSeesIt.FindLoop("thunder"), -1);
  EXPECT_EQ(asManagerSeesIt.FindMusic(""), -1);
}

// ---- the framework's audio data ----

using HOMAudioDataTest = homaudiotest::HOMAudioWorld;

// Collects rows 0 to count - 1 in order, so that one comparison checks number, names and order
// together; the answer past the end needs a check of its own.
std::vector<std::string> RowNames(int count, const std::function<std::string(int)>& nameOf) {
  std::vector<std::string> names;
  for (int row = 0; row < count; ++row) names.push_back(nameOf(row));
  return names;
}

using List = std::vector<std::string>;

TEST_F(HOMAudioDataTest, RowsComeFromTheBankTheSoundMapAndTheMusicFolder) {
  // s1 has a music file but is mapped as a sting, so it is not added again as music, and notes.txt
  // lacks the music extension; forest alone is left to be added as unmapped.
  Music({"intro", "theme_main", "forest", "s1"});
  dir_.Write("music/notes.txt", "not music");
  // Types are matched ignoring case, and sets may be parted by commas or slashes. The entry of
  // unknown type and the nameless one are skipped altogether.
  dir_.Write("infos/soundmap.lua", R"(SoundMap = {
    { Name = "intro", Type = "music" },
    { Name = "theme_main", Type = "Music", Set = "forest, night" },
    { Name = "s1", Type = "sting", Set = "forest/night" },
    { Name = "p1", Type = "sting_pause" },
    { Name = "bell", Type = "loop" },
    { Name = "ghost", Type = "loop", Set = "forest" },
    { Name = "door", Type = "unique" },
    { Name = "chime", Type = "interrupt" },
    { Name = "x", Type = "weird", Set = "forest" },
    { Name = "", Type = "music" },
  })");
  LogCapture log;
  hom::HOMAudioData data("infos/soundmap.lua");

  EXPECT_EQ(RowNames(data.GetMusicCount(), [&](int row) { return data.GetMusicName(row); }),
            (List{"intro", "theme_main", "forest"}));
  EXPECT_EQ(RowNames(data.GetStingCount(), [&](int row) { return data.GetStingName(row); }), (List{"s1", "p1"}));
  // Mapped events come first, in map order, then the bank's sounds not yet used: Door equals door
  // when case is ignored and bell is already a loop, so rain and wind remain.
  EXPECT_EQ(RowNames(data.GetEventCount(), [&](int row) { return data.GetEventName(row); }),
            (List{"door", "chime", "rain", "wind"}));
  EXPECT_EQ(RowNames(data.GetLoopCount(), [&](int row) { return data.GetLoopName(row); }), (List{"bell"}));
  EXPECT_EQ(data.GetMusicName(3), "");
  // theme_main is row 1; with no theme_loading in the map, the start music falls back to it.
  EXPECT_EQ(data.GetMainThemeIndex(), 1);
  EXPECT_EQ(data.GetStartMusicIndex(), 1);
  EXPECT_EQ(data.GetMusicFolder(), "music/");

  EXPECT_TRUE(log.Contains(MSG_COMMENT, "Adding unmapped music streams:"));
  EXPECT_TRUE(log.Contains(MSG_COMMENT, "    + forest"));
  EXPECT_EQ(log.Count("    + "), 1);
  EXPECT_TRUE(log.Contains(MSG_WARNING, "Loop sound ghost does not exist in SoundBank!!!"));
  EXPECT_TRUE(log.Contains(MSG_WARNING, "Unknown type weird for sound x !!!"));

  EXPECT_TRUE(data.IsEventUnique(0));
  EXPECT_FALSE(data.IsEventInterrupting(0));
  EXPECT_TRUE(data.IsEventInterrupting(1));
  EXPECT_FALSE(data.IsEventUnique(1));
  // The four events are rows 0 to 3, so -1 and 4 lie just outside and are answered with false.
  EXPECT_FALSE(data.IsEventUnique(-1));
  EXPECT_FALSE(data.IsEventInterrupting(4));
  EXPECT_FALSE(data.IsPausingSting(0));
  EXPECT_TRUE(data.IsPausingSting(1));

  audio::AudioProvider& asManagerSeesIt = data;
  EXPECT_EQ(asManagerSeesIt.FindEvent("DOOR"), 0);
  EXPECT_EQ(asManagerSeesIt.FindEvent("bell"), -1);
  EXPECT_EQ(asManagerSeesIt.FindLoop("Bell"), 0);
  EXPECT_EQ(asManagerSeesIt.FindMusic("Forest"), 2);
  EXPECT_EQ(asManagerSeesIt.FindSting("P1"), 1);
  EXPECT_EQ(asManagerSeesIt.FindMusic("x"), -1);

  // Every entry that is not skipped joins its sets; stings apart, a missing loop among the tracks.
  for (const char* name : {"forest", "NIGHT"}) {
    SCOPED_TRACE(name);
    const hom::HOMAudioData::MusicSet* set = data.FindMusicSet(name);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->stings, List{"s1"});
  }
  EXPECT_EQ(data.FindMusicSet("forest")->tracks, (List{"theme_main", "ghost"}));
  EXPECT_EQ(data.FindMusicSet("night")->tracks, (List{"theme_main"}));
  EXPECT_EQ(data.FindMusicSet("x"), nullptr);
}

TEST_F(HOMAudioDataTest, UnreadableFilesAreLoggedAndTheThemesFallBack) {
  Music({"forest"});
  struct Case {
    const char* what;
    const char* map;        // null: no sound map
    // False takes the sound bank away while the data is read.
    bool bank;
    // Text of the expected error, or null when no error may be logged.
    const char* error;
    int musicCount;
    int eventCount;
    // Row of theme_main, or 0 when the map has none.
    int mainTheme;
    // Row of theme_loading, or the main theme's row when the map has none.
    int startMusic;
  };
  // Without a readable map nothing is listed, though forest.ogg and the bank are there. Without
  // the bank there are no events, but the music still counts three: two mapped and the unmapped
  // forest. With both files the bank's six sounds make five events, because Door repeats door.
  const Case cases[] = {
      {"no sound map", nullptr, true, "Unable to load script infos/soundmap.lua!", 0, 0, 0, 0},
      {"broken sound map", "SoundMap = {", true, "Unable to load script infos/soundmap.lua!", 0, 0, 0, 0},
      {"no sound bank", "SoundMap = { { Name = 'intro', Type = 'music' }, { Name = 'theme_loading', Type = 'music' } }",
       false, "Unable to load script sounds/soundbank.lua!", 3, 0, 0, 1},
      {"both themes", "SoundMap = { { Name = 'theme_loading', Type = 'music' }, { Name = 'theme_main', Type = 'music' } }",
       true, nullptr, 3, 5, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ::unlink(dir_.File("infos/soundmap.lua").c_str());
    // The case before may have left a map, hence the removal above; a null map then leaves the
    // file missing.
    if (c.map) dir_.Write("infos/soundmap.lua", c.map);
    const std::string bank = ReadFileBytes(dir_.File("sounds/soundbank.lua"));
    if (!c.bank) ::unlink(dir_.File("sounds/soundbank.lua").c_str());
    LogCapture log;
    hom::HOMAudioData data("infos/soundmap.lua");
    // The constructor has done its reading, so the bank can come back now for the following cases.
    if (!c.bank) dir_.Write("sounds/soundbank.lua", bank);
    if (c.error) {
      EXPECT_TRUE(log.Contains(MSG_ERROR, c.error));
    } else {
      EXPECT_EQ(log.Count(MSG_ERROR, ""), 0);
    }
    EXPECT_EQ(data.GetMusicCount(), c.musicCount);
    EXPECT_EQ(data.GetEventCount(), c.eventCount);
    EXPECT_EQ(data.GetMainThemeIndex(), c.mainTheme);
    EXPECT_EQ(data.GetStartMusicIndex(), c.startMusic);
  }
}

// Music sets: forest has the tracks t1, t2, t3; night the sting s1 and the track n1.
class HOMMusicSetTest : public homaudiotest::HOMAudioWorld {
 protected:
  void SetUp() override {
    HOMAudioWorld::SetUp();
    Music({"t1", "t2", "t3", "n1", "s1", "other"});
    // The music rows are t1, t2, t3 and n1 in map order, then other, which has a file but no entry
    // and so belongs to no set; s1 is a sting and has no music row.
    dir_.Write("infos/soundmap.lua", R"(SoundMap = {
      { Name = "t1", Type = "music", Set = "forest" },
      { Name = "t2", Type = "music", Set = "forest" },
      { Name = "t3", Type = "music", Set = "forest" },
      { Name = "n1", Type = "music", Set = "night" },
      { Name = "s1", Type = "sting", Set = "night" },
    })");
  }

  // The audio manager started with the data, which it owns.
  template <typename Data>
  Data& Start() {
    // Handed over with kManagerDeletes, so nothing here may delete it, and the returned reference
    // is good only until the manager lets the data go, at the latest in TearDown. The check below
    // is an EXPECT because an ASSERT cannot stand in a function that returns a value.
    auto* data = new Data("infos/soundmap.lua");
    EXPECT_TRUE(manager_.Init(data, audio::AudioManager::ProviderOwnership::kManagerDeletes, false));
    return *data;
  }

  std::string CurrentMusic() { return manager_.GetProvider()->GetMusicName(manager_.GetCurrentMusic()); }

  audio::AudioManager& manager_ = audio::AudioManager::Instance();
};

TEST_F(HOMMusicSetTest, ASetStartsARandomTrackAndTheMusicGoesOnThroughItsTracks) {
  hom::HOMAudioData& data = Start<hom::HOMAudioData>();
  manager_.PlayMusic("other", true);  // a current music outside the set, whatever ran before
  data.SelectMusicSet("forest", false);
  ASSERT_TRUE(data.HasMusicSet());
  const std::vector<std::string> tracks = data.FindMusicSet("forest")->tracks;
  // The track is picked at random, so the test looks up which one it was and reckons the rest from
  // there.
  const auto first = std::find(tracks.begin(), tracks.end(), CurrentMusic());
  ASSERT_NE(first, tracks.end()) << CurrentMusic();
  EXPECT_EQ(audio::BassAudio::Instance().currentMusicFile, "music/" + CurrentMusic() + ".ogg");

  // At the end of a music the next track of the set follows, wrapping.
  int row = manager_.GetCurrentMusic();
  // NextMusic writes the next row back and the loop feeds it in again. From t2, index 1, the steps
  // give t3, t1, t2: once round the set, so the wrap is met whichever track came first.
  for (size_t step = 1; step <= tracks.size(); ++step) {
    data.NextMusic(row);
    EXPECT_EQ(data.GetMusicName(row), tracks[(first - tracks.begin() + step) % tracks.size()]);
  }

  // The current set again: nothing without force, a track of it with force.
  manager_.PlayMusic("other", true);
  // other lies outside the set, so finding it still current shows that the call changed nothing,
  // and finding a track of the set after the forced call shows that it did.
  data.SelectMusicSet("FOREST", false);
  EXPECT_EQ(CurrentMusic(), "other");
  data.SelectMusicSet("forest", true);
  EXPECT_NE(std::find(tracks.begin(), tracks.end(), CurrentMusic()), tracks.end()) << CurrentMusic();

  // A set with a sting plays the sting; its track waits for the sting to end.
  data.SelectMusicSet("night", false);
  // The manager already names n1 as current while the back end plays s1: CurrentMusic tells what
  // is selected, not what is heard.
  EXPECT_EQ(CurrentMusic(), "n1");
  EXPECT_EQ(audio::BassAudio::Instance().currentMusicFile, "music/s1.ogg");

  // Leaving the set: the music stays, and its end no longer moves through a set.
  data.SelectMusicSet("", false);
  EXPECT_FALSE(data.HasMusicSet());
  // Row 4 is other, the last music row, and must come back unchanged.
  row = 4;
  data.NextMusic(row);
  EXPECT_EQ(row, 4);
}

// Data that remembers each set's track and goes on with the next one.
class RememberingData : public hom::HOMAudioData {
 public:
  using HOMAudioData::HOMAudioData;
  bool RemembersSetTrack() override { return true; }
  bool AdvancesSetTrack() override { return true; }
};

TEST_F(HOMMusicSetTest, ARememberedSetGoesOnWithTheTrackAfterItsLast) {
  RememberingData& data = Start<RememberingData>();
  manager_.PlayMusic("other", true);
  data.SelectMusicSet("forest", false);
  const std::vector<std::string> tracks = data.FindMusicSet("forest")->tracks;
  // The distance equals tracks.size() when the name is not found, which the next check rules out
  // before the index is used.
  const size_t first = std::find(tracks.begin(), tracks.end(), CurrentMusic()) - tracks.begin();
  ASSERT_LT(first, tracks.size());
  data.SelectMusicSet("night", false);
  EXPECT_EQ(CurrentMusic(), "n1");
  // If t3 came first, index 2, this gives (2 + 1) % 3 = 0, so t1. The visit to night in between
  // must not disturb what forest remembers.
  data.SelectMusicSet("forest", false);
  EXPECT_EQ(CurrentMusic(), tracks[(first + 1) % tracks.size()]);
}

}  // namespace
