/*
 * Writes sound banks as Lua text into a folder, loads them through BassAudio and checks what the
 * resulting AudioSet holds and plays. Start writes and loads the bank, after which tests call Play
 * by group name: a positive result is a channel, 0 means that this play found its entry unusable,
 * and kUnknownName covers both an absent group and an entry already known to be broken. The sounds
 * are 16-bit mono, two bytes a frame, so a.wav, b.wav and c.wav count 200, 400 and 600 bytes in
 * the size checks.
 */
#include "audio/audio_set.h"

#include <gtest/gtest.h>
#include <optional>

#include "audio/bass_audio.h"
#include "core/log.h"
#include "core/random.h"
#include "platform/bass/bass.h"
#include "tests/support/audio_fixtures.h"
#include "tests/support/fake_audio_host.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"

namespace {

constexpr uint32_t kRate = 22050;

std::string ShortWav(size_t frames) {
  return audiofx::Text(audiofx::Wav(audiofx::Sine(800, kRate, frames, 0.5f), kRate, 1, 16));
}

// A back end on the dummy device whose bank is read from a folder the test fills.
class AudioSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Write("sounds/a.wav", ShortWav(100));
    dir_.Write("sounds/b.wav", ShortWav(200));
    dir_.Write("sounds/c.wav", ShortWav(300));
    folder_.emplace(dir_.Path());
    CRandSeed(1);
    Random::Instance().Seed(7);
  }

  void TearDown() override {
    audio_.Shutdown();
    folder_.reset();
  }

  // The return type must stay void, because the ASSERT macros return from the function they stand
  // in.
  void Start(const std::string& bank, bool precache = false) {
    dir_.Write("sounds/soundbank.lua", "SoundBank = {\n" + bank + "}\n");
    audio_.Init("sounds/soundbank.lua", precache);
    ASSERT_TRUE(audio_.available);
    ASSERT_NE(audio_.soundBank, nullptr);
  }

  audio::AudioSubset* Group(const std::string& name) { return audio_.soundBank->Find(name); }

  float Rate(audio::Channel channel) {
    float rate = 0.0f;
    bass::ChannelGetAttribute(channel, bass::kAttribFreq, &rate);
    return rate;
  }

  TempDir dir_;
  std::optional<ScopedWorkingFolder> folder_;
  FakeAudioHost host_;
  audio::BassAudio audio_;
};

// Names group without regard to case, and the group keeps the spelling of its first entry, door.
// The plain string among the entries is skipped without spoiling those after it, so two groups
// remain: door with three entries, and bell.
TEST_F(AudioSetTest, EntriesOfOneNameFormAGroupPlayedAtRandom) {
  Start(R"({ Name = "door", Filename = "sounds/a.wav", SoundBias = 0.5 },
           { Name = "DOOR", Filename = "sounds/b.wav" },
           { Name = "door", Filename = "sounds/c.wav", Version = "" },
           "not a table",
           { Name = "bell", Filename = "sounds/a.wav" },)");
  ASSERT_EQ(audio_.soundBank->Count(), 2u);
  audio::AudioSubset* door = Group("Door");
  ASSERT_NE(door, nullptr);
  ASSERT_EQ(door->entries.size(), 3u);
  EXPECT_EQ(door->name, "door");
  EXPECT_EQ(door->entries[0].title, "a");
  EXPECT_EQ(door->entries[0].bias, 0.5f);
  EXPECT_EQ(door->entries[1].bias, 1.0f);
  EXPECT_EQ(door->entries[1].forceCache, -1);
  EXPECT_EQ(door->entries[0].soundHandle, 0u);  // loaded on first play

  // With three entries, 300 plays should pick the first about 100 times; the limits 70 and 130
  // leave room for chance.
  int picks[3] = {0, 0, 0};
  for (int i = 0; i < 300; ++i) {
    const int64_t channel = audio_.soundBank->Play("door");
    ASSERT_GT(channel, 0);
    float volume = 0.0f;
    bass::ChannelGetAttribute(static_cast<audio::Channel>(channel), bass::kAttribVol, &volume);
    audio_.StopChannel(static_cast<audio::Channel>(channel));
    // The entry shows in its bias: the first plays at half volume, the others do not.
    if (volume < 0.3f) ++picks[0];
  }
  EXPECT_GT(picks[0], 70);
  EXPECT_LT(picks[0], 130);
  for (const audio::AudioSet::ENTRY& entry : door->entries) EXPECT_NE(entry.soundHandle, 0u) << entry.fileName;
  EXPECT_EQ(audio_.soundBank->Play("window"), audio::AudioSet::kUnknownName);
}

TEST_F(AudioSetTest, VersionTagsFilterEntries) {
  // One matching tag is enough, so se|ce passes for ce. The group mixed loses its se entry and
  // keeps the other, while standard loses its only entry and has no group at all.
  host_.editionTags = {"ce"};
  Start(R"({ Name = "plain", Filename = "sounds/a.wav" },
           { Name = "special", Filename = "sounds/a.wav", Version = "se|ce" },
           { Name = "standard", Filename = "sounds/a.wav", Version = "se" },
           { Name = "mixed", Filename = "sounds/a.wav", Version = "se" },
           { Name = "mixed", Filename = "sounds/b.wav", Version = "ce" },)");
  EXPECT_NE(Group("plain"), nullptr);
  EXPECT_NE(Group("special"), nullptr);
  EXPECT_EQ(Group("standard"), nullptr);
  ASSERT_NE(Group("mixed"), nullptr);
  EXPECT_EQ(Group("mixed")->version, "ce");
  EXPECT_EQ(Group("mixed")->entries.size(), 1u);
}

TEST_F(AudioSetTest, WithoutAnApplicationVersionedEntriesAreSkipped) {
  // Removed before Start, because entries are filtered while the bank loads; with no application
  // there are no edition tags for ce to match.
  audio::AudioHost::Install(nullptr);
  Start(R"({ Name = "plain", Filename = "sounds/a.wav" },
           { Name = "special", Filename = "sounds/a.wav", Version = "ce" },)");
  EXPECT_NE(Group("plain"), nullptr);
  EXPECT_EQ(Group("special"), nullptr);
}

TEST_F(AudioSetTest, ForceCacheAndThePrecacheFlag) {
  struct Case {
    int forceCache;
    bool precache;
    bool loaded;
  };
  // ForceCache 1 loads at once with or without the flag, and 0 waits even with it; -1, the value
  // of an entry without the key, follows the flag.
  const Case cases[] = {{1, false, true}, {1, true, true}, {0, true, false}, {-1, true, true}, {-1, false, false}};
  for (const Case& c : cases) {
    audio::BassAudio audio;
    dir_.Write("sounds/bank.lua", "SoundBank = { { Name = 'n', Filename = 'sounds/b.wav', ForceCache = " +
                                      std::to_string(c.forceCache) + " } }");
    audio.Init("sounds/bank.lua", c.precache);
    // A reference and not a copy, so that the check after Play sees the handle that Play stores in
    // the entry.
    const audio::AudioSet::ENTRY& entry = audio.soundBank->Find("n")->entries[0];
    EXPECT_EQ(entry.soundHandle != 0, c.loaded) << c.forceCache << " " << c.precache;
    EXPECT_EQ(entry.length, c.loaded ? 400u : 0u);
    // Not loaded at load time: loaded on first play.
    EXPECT_GT(audio.soundBank->Play("n"), 0);
    EXPECT_NE(entry.soundHandle, 0u);
    audio.Shutdown();
  }
}

TEST_F(AudioSetTest, MessagesAndStatistics) {
  dir_.Write("sounds/broken.wav", "RIFF and nothing else");
  {
    LogCapture log;
    Start(R"({ Name = "a", Filename = "sounds/a.wav", ForceCache = 1 },
             { Name = "b", Filename = "sounds/b.wav", ForceCache = 1 },
             { Name = "gone", Filename = "sounds/gone.wav", ForceCache = 1 },
             { Name = "later", Filename = "sounds/c.wav", ForceCache = 0 },)");
    EXPECT_EQ(log.Count("SFX: error loading sample sounds/gone.wav"), 1);
    // 200 + 400 bytes of the loaded entries; the others count 0 until loaded.
    ASSERT_EQ(log.Count("Audio files 4(0kb)"), 1);
  }
  int count = 0;
  uint32_t bytes = 0;
  audio_.GetSoundBankStats(count, bytes);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(bytes, 600u);

  LogCapture log;
  // Precaching tries the failed entry again, after which it is marked broken, and loads the one
  // that ForceCache 0 held back: 200 + 400 + 600 = 1200 bytes.
  audio_.PrecacheSoundBank();
  EXPECT_EQ(log.Count("SFX: error loading sample sounds/gone.wav"), 1);
  EXPECT_TRUE(Group("gone")->entries[0].broken);
  EXPECT_NE(Group("later")->entries[0].soundHandle, 0u);
  audio_.GetSoundBankStats(count, bytes);
  EXPECT_EQ(bytes, 1200u);
  EXPECT_EQ(audio_.soundBank->Play("gone"), audio::AudioSet::kUnknownName);
  log.Clear();
  audio_.PrecacheSoundBank();  // broken entries are not tried again
  EXPECT_EQ(log.Count("SFX:"), 0);

  // No Init has run on this one; the counts must be overwritten with zero rather than keep 4 and
  // 1200.
  audio::BassAudio none;
  none.GetSoundBankStats(count, bytes);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(bytes, 0u);
}

TEST_F(AudioSetTest, MissingOrCorruptFilesBreakTheirEntryOnly) {
  dir_.Write("sounds/corrupt.wav", "RIFF\x10\0\0\0WAVEjunk");
  Start(R"({ Name = "gone", Filename = "sounds/gone.wav" },
           { Name = "corrupt", Filename = "sounds/corrupt.wav" },
           { Name = "mixed", Filename = "sounds/gone.wav" },
           { Name = "mixed", Filename = "sounds/a.wav" },)");
  for (const char* name : {"gone", "corrupt"}) {
    LogCapture log;
    const std::string path = std::string("sounds/") + name + ".wav";
    EXPECT_EQ(audio_.soundBank->Play(name), 0) << name;  // the play that finds it broken
    EXPECT_EQ(log.Count(std::string("SFX: error playing sample ") + name + ", couldn't find file " + path), 1);
    // The first failure marked the entry, so the second play gives a different answer and logs
    // nothing more.
    EXPECT_EQ(audio_.soundBank->Play(name), audio::AudioSet::kUnknownName) << name;
    EXPECT_EQ(log.Count("SFX:"), 1);
  }
  // A group answers -1 exactly when its chosen entry is the broken one.
  int unknown = 0;
  int played = 0;
  // The broken entry stays in the group and can still be chosen; Play does not turn to the good
  // one instead. Of 40 plays, the first to choose the broken entry answers 0 and the other 39
  // split into -1 and channels.
  for (int i = 0; i < 40; ++i) {
    const int64_t channel = audio_.soundBank->Play("mixed");
    if (channel == audio::AudioSet::kUnknownName) ++unknown;
    if (channel > 0) {
      ++played;
      audio_.StopChannel(static_cast<audio::Channel>(channel));
    }
  }
  EXPECT_GT(unknown, 5);
  EXPECT_GT(played, 5);
  EXPECT_EQ(unknown + played, 39);  // one play broke the entry and answered 0
}

TEST_F(AudioSetTest, UnreadableOrEmptyBanks) {
  {
    LogCapture log;
    audio::BassAudio audio;
    audio.Init("sounds/none.lua", false);
    EXPECT_EQ(log.Count("Unable to load audio-set sounds/none.lua!"), 1);
    EXPECT_TRUE(audio.soundBank->IsEmpty());
    EXPECT_NE(audio.PlaySound("sounds/a.wav", 1.0f), 0u);  // names go to files
    audio.Shutdown();
  }
  {
    LogCapture log;
    dir_.Write("sounds/broken.lua", "SoundBank = { { Name = 'x' ");
    audio::BassAudio audio;
    audio.Init("sounds/broken.lua", false);
    EXPECT_EQ(log.Count("Unable to load audio-set sounds/broken.lua!"), 1);
    // A bank that fails to parse logs no statistics line, while the readable empty bank below
    // does, and its last line is a warning.
    EXPECT_EQ(log.Count("Audio files"), 0);
    audio.Shutdown();
  }
  LogCapture log;
  Start("");
  EXPECT_EQ(log.Count("Audio files 0(0kb)"), 1);
  EXPECT_EQ(log.Lines().back().level, MSG_WARNING);
  EXPECT_NE(audio_.PlaySound("sounds/b.wav", 1.0f), 0u);
}

TEST_F(AudioSetTest, PitchVariesAroundTheFileRate) {
  // PitchRand = 0.2 means 1 plus or minus 0.2, so 0.8 to 1.2. In fixed, PitchRand is present as 0
  // and takes precedence over the 1.1 of the other two keys, which leaves the rate unchanged.
  Start(R"({ Name = "range", Filename = "sounds/a.wav", PitchRandMin = 0.9, PitchRandMax = 1.1 },
           { Name = "spread", Filename = "sounds/b.wav", PitchRand = 0.2 },
           { Name = "fixed", Filename = "sounds/c.wav", PitchRand = 0, PitchRandMin = 1.1, PitchRandMax = 1.1 },)");
  struct Case {
    const char* name;
    float low;
    float high;
  };
  const Case cases[] = {{"range", 0.9f, 1.1f}, {"spread", 0.8f, 1.2f}, {"fixed", 1.0f, 1.0f}};
  for (const Case& c : cases) {
    float lowest = 10.0f;
    float highest = 0.0f;
    for (int i = 0; i < 50; ++i) {
      const audio::Channel channel = static_cast<audio::Channel>(audio_.soundBank->Play(c.name));
      ASSERT_NE(channel, 0u);
      const float factor = Rate(channel) / kRate;
      lowest = std::min(lowest, factor);
      highest = std::max(highest, factor);
      audio_.StopChannel(channel);
    }
    EXPECT_GE(lowest, c.low - 0.001f) << c.name;
    EXPECT_LE(highest, c.high + 0.001f) << c.name;
    // Fifty plays must cover over half the allowed span, for example more than 0.1 of the 0.2
    // between 0.9 and 1.1, so a constant pitch would fail.
    if (c.low < c.high) {
      EXPECT_GT(highest - lowest, (c.high - c.low) * 0.5f) << c.name;
    }
  }
}

TEST_F(AudioSetTest, LocalizedEntriesFollowTheLanguage) {
  // Two seconds long, so that the sound has not run out when the language changes and its length
  // tells it from the French file.
  dir_.Write("english/hello.wav", ShortWav(kRate * 2));
  dir_.Write("french/hello.wav", ShortWav(300));
  // The raw string hands Lua two backslashes, which Lua reads as one. For a localized entry the
  // language replaces the folders of the path, so hello.wav is read from the english folder.
  Start(R"({ Name = "hello", Filename = "sounds\\voice\\hello.wav", Localized = true },
           { Name = "plain", Filename = "sounds/a.wav", Localized = false },)");
  const audio::Channel english = static_cast<audio::Channel>(audio_.soundBank->Play("hello"));
  ASSERT_NE(english, 0u);
  EXPECT_EQ(audio_.GetChannelLength(english), 2.0f);
  const audio::Channel plain = static_cast<audio::Channel>(audio_.soundBank->Play("plain"));
  // Kept now because ResetLocalized sets the entry's handle to 0, and the check below needs it to
  // find the sample's record, which stays with its own handle cleared.
  const audio::SoundHandle englishSound = Group("hello")->entries[0].soundHandle;

  host_.language = "french";
  audio_.soundBank->ResetLocalized();
  // The old language's sound stops and its sample is released; other sounds go on.
  EXPECT_FALSE(audio_.IsChannelPlaying(english));
  EXPECT_EQ(audio_.samples.FindHash(englishSound)->handle, 0u);
  EXPECT_EQ(Group("hello")->entries[0].soundHandle, 0u);
  EXPECT_TRUE(audio_.IsChannelPlaying(plain));
  EXPECT_NE(Group("plain")->entries[0].soundHandle, 0u);

  const audio::Channel french = static_cast<audio::Channel>(audio_.soundBank->Play("hello"));
  ASSERT_NE(french, 0u);
  EXPECT_NEAR(audio_.GetChannelLength(french), 300.0f / kRate, 0.0001f);

  // Without a save store the file is read as written.
  host_.hasStore = false;
  EXPECT_EQ(audio::AudioSet::EntryPath(Group("hello")->entries[0]), "sounds\\voice\\hello.wav");
}

}  // namespace
