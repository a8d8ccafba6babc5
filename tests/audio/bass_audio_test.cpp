/*
 * Runs the BASS back end against sound files synthesized into a temporary folder and checks its
 * channels, volumes, caches and log lines. The fixture writes the files and makes their folder the
 * working folder, so tests can name sounds by relative paths. Starting the back end is left to the
 * test bodies, since some must change the driver, the clock or the files first. The dummy device
 * plays in real time, so positions are compared with margins, while fades follow the seconds
 * handed to Update and can be checked exactly.
 */
#include "audio/bass_audio.h"

#include <gtest/gtest.h>
#include <optional>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "audio/audio_set.h"
#include "core/log.h"
#include "platform/bass/bass.h"
#include "tests/support/audio_fixtures.h"
#include "tests/support/fake_audio_set.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"

namespace {

constexpr uint32_t kToneRate = 44100;

// Starts from -1 so that a read which stores nothing cannot pass for a silent channel, whose
// volume is 0.
float ChannelVolume(audio::Channel channel) {
  float volume = -1.0f;
  bass::ChannelGetAttribute(channel, bass::kAttribVol, &volume);
  return volume;
}

// A back end started on the dummy device, working in a folder of sound files made for the test.
class BassAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One second of a mono 16-bit tone at full amplitude: 44100 frames of 2 bytes. The sample
    // length and level tests depend on these numbers.
    dir_.Write("sounds/click.wav", audiofx::Text(audiofx::Wav(audiofx::Sine(1000, kToneRate, kToneRate, 1.0f), kToneRate, 1, 16)));
    // Static, so the three-second stereo stream is encoded once per process and shared by the
    // tests that follow.
    static const std::string music =
        audiofx::Text(audiofx::OggVorbis(audiofx::Sine(440, kToneRate, 3 * kToneRate, 0.5f, 2), kToneRate, 2));
    for (const char* name : {"music/a.ogg", "music/b.ogg", "music/c.ogg", "vo/line.ogg"}) {
      dir_.Write(name, music);
    }
    dir_.Write("music/tune.mod", audiofx::Text(audiofx::TinyModule()));
    // Entered after the files are written; from here on relative names resolve inside the
    // temporary folder.
    folder_.emplace(dir_.Path());
  }

  // The back end goes first, while its files are still in reach; the old working folder is
  // restored before the destructor of dir_ runs.
  void TearDown() override {
    audio_.Shutdown();
    folder_.reset();
  }

  void Start() {
    audio_.Init("", false);
    ASSERT_TRUE(audio_.available);
  }

  TempDir dir_;
  std::optional<ScopedWorkingFolder> folder_;
  audio::BassAudio audio_;
};

TEST_F(BassAudioTest, LibraryFailureLeavesEverythingSilent) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // Copied, because the setenv below may change or free the text that getenv points to.
  const std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  LogCapture log;
  audio_.Init("", false);
  // Restored before the first expectation, so later tests in this process get their driver back. A
  // variable that was unset is removed again, not left empty.
  if (before) {
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
  EXPECT_TRUE(log.Contains("Unable to load BASS sound system!"));
  EXPECT_FALSE(audio_.available);
  EXPECT_EQ(audio_.LoadSound("sounds/click.wav", false), 0u);
  EXPECT_EQ(audio_.PlaySound("sounds/click.wav", 1.0f), 0u);
  EXPECT_EQ(audio_.PlayMusic("music/a.ogg", 1.0f, true), 0u);
  EXPECT_EQ(audio_.PlayMusicFade("music/a.ogg", 2.0f, 2.0f, 1.0f, true), 0u);
  EXPECT_EQ(audio_.PlayVoice("vo/line.ogg", 1.0f), 0u);
  EXPECT_FALSE(audio_.IsChannelPlaying(1));
  EXPECT_FALSE(audio_.PauseAll());
  audio_.StopChannel(1);
  audio_.Update(0.1f);
  EXPECT_EQ(audio_.GetMusicPosition(), 0.0f);
  EXPECT_EQ(audio_.GetChannelLevel(1), 0.0f);
  EXPECT_FALSE(audio_.Shutdown());
  // The failed loads above are not remembered as broken: the back end was at fault, not the files.
  EXPECT_EQ(audio_.brokenSamples.Count(), 0u);
}

TEST_F(BassAudioTest, DeviceListIsLogged) {
  LogCapture log;
  Start();
  const char* expected[] = {"------------------------------------------",
                            "AUDIO INFORMATION",
                            "------------------------------------------",
                            "Device 1:",
                            " - Name   : No sound",
                            " - Driver : no driver",
                            " - Status : enabled",
                            "Device 2:",
                            " - Name   : Default",
                            " - Driver : dummy",
                            " - Status : enabled, default, initialized"};
  // The index moves forward only, so the lines must appear in this order, though others may stand
  // between them. The assertion on the size stops the test before a missing line would be read
  // past the end.
  size_t at = 0;
  for (const char* line : expected) {
    while (at < log.Lines().size() && log.Lines()[at].text.find(line) == std::string::npos) ++at;
    ASSERT_LT(at, log.Lines().size()) << "missing or out of order: " << line;
    EXPECT_EQ(log.Lines()[at].level, MSG_INIT) << line;
  }
}

TEST_F(BassAudioTest, SoundVolumeProducts) {
  Start();
  struct Case {
    int soundVolume;
    float volume;
    bool plays;
  };
  // Volume times setting decides whether a sound starts: 0.07 * 70% = 0.049 and 1.0 * 5% = 0.05
  // are too quiet, 0.08 * 70% = 0.056 and 1.0 * 6% = 0.06 play.
  const Case cases[] = {{70, 0.07f, false}, {70, 0.08f, true}, {70, 1.0f, true}, {5, 1.0f, false}, {6, 1.0f, true}};
  for (const Case& c : cases) {
    audio_.SetSoundVolume(c.soundVolume);
    const audio::Channel channel = audio_.PlaySound("sounds/click.wav", c.volume);
    EXPECT_EQ(channel != 0, c.plays) << c.soundVolume << " " << c.volume;
    if (channel) {
      // Sounds carry an extra factor of 0.6: the second case gives 0.08 * 0.6 * 0.7 = 0.0336.
      EXPECT_FLOAT_EQ(ChannelVolume(channel), c.volume * 0.6f * c.soundVolume * 0.01f);
    }
  }
  audio_.SetSoundVolume(70);
  const audio::Channel channel = audio_.PlaySound("sounds/click.wav", 1.0f);
  // A later volume change goes through the same factors as the start and replaces the first
  // volume: 0.5 * 0.6 * 0.7 = 0.21.
  audio_.SetChannelVolume(channel, 0.5f);
  EXPECT_FLOAT_EQ(ChannelVolume(channel), 0.5f * 0.6f * 0.7f);
}

TEST_F(BassAudioTest, SamplesAreCachedByNameAndFailuresRemembered) {
  Start();
  const audio::SoundHandle sound = audio_.LoadSound("sounds/click.wav", false);
  ASSERT_NE(sound, 0u);
  // With the file gone, the next load can succeed only from the cache, which must also ignore the
  // case of the name.
  ASSERT_EQ(unlink("sounds/click.wav"), 0);
  EXPECT_EQ(audio_.LoadSound("SOUNDS/Click.WAV", false), sound);
  EXPECT_EQ(audio_.samples.Count(), 1u);
  // The length is in bytes, not frames: 44100 * 2 = 88200.
  EXPECT_EQ(audio_.GetSampleLength(sound), kToneRate * 2);

  EXPECT_EQ(audio_.PlaySound("sounds/missing.wav", 1.0f), 0u);
  EXPECT_TRUE(audio_.brokenSamples.HasEntry("sounds/missing.wav"));
  // The name now has a valid file behind it, so the refusal below can come only from the
  // remembered failure.
  dir_.Write("sounds/missing.wav", audiofx::Text(audiofx::Wav(audiofx::Sine(500, kToneRate, 100, 0.5f), kToneRate, 1, 16)));
  EXPECT_EQ(audio_.PlaySound("sounds/missing.wav", 1.0f), 0u);  // never read again
}

// A second start in the process (a second run of the game) plays what the first played: the
// bank and the cached samples of the first library are gone with it.
TEST_F(BassAudioTest, ASecondStartLoadsItsBankAndSamplesAfresh) {
  dir_.Write("sounds/bank.lua", "SoundBank = { { Name = 'ping', Filename = 'sounds/click.wav' } }\n");
  audio_.Init("sounds/bank.lua", false);
  ASSERT_TRUE(audio_.available);
  ASSERT_NE(audio_.PlaySound("ping", 1.0f), 0u);
  ASSERT_NE(audio_.PlaySound("sounds/click.wav", 1.0f), 0u);
  // Puts the name among the broken ones of the first run; the file is written only after the
  // shutdown.
  EXPECT_EQ(audio_.PlaySound("sounds/late.wav", 1.0f), 0u);
  audio_.Shutdown();

  dir_.Write("sounds/late.wav", audiofx::Text(audiofx::Wav(audiofx::Sine(500, kToneRate, 100, 0.5f), kToneRate, 1, 16)));
  audio_.Init("sounds/bank.lua", false);
  ASSERT_TRUE(audio_.available);
  EXPECT_NE(audio_.PlaySound("ping", 1.0f), 0u);
  EXPECT_NE(audio_.PlaySound("sounds/click.wav", 1.0f), 0u);
  EXPECT_NE(audio_.PlaySound("sounds/late.wav", 1.0f), 0u) << "a file missing in the first run is read in the second";
}

TEST_F(BassAudioTest, TenPlaysOfOneSample) {
  Start();
  const audio::SoundHandle sound = audio_.LoadSound("sounds/click.wav", false);
  // The click lasts a second, so the first plays are still sounding when the eleventh is asked
  // for. That one is refused; no running play gives up its channel.
  for (int i = 0; i < 10; ++i) ASSERT_NE(audio_.PlaySample(sound, 1.0f), 0u) << i;
  EXPECT_EQ(audio_.PlaySample(sound, 1.0f), 0u);
}

TEST_F(BassAudioTest, BadSoundFilesFailWithALogLine) {
  const auto wav = audiofx::Wav(audiofx::Sine(500, kToneRate, 1000, 0.5f), kToneRate, 1, 16);
  auto claimsMore = wav;
  // In a plain 44-byte WAV header this is the second byte of the data size. The 1000 frames take
  // 2000 bytes, 0x07D0; the change makes it 0x7FD0, or 32720 bytes, far more than the file holds.
  claimsMore[41] = 0x7F;
  const auto ogg = audiofx::OggVorbis(audiofx::Sine(500, kToneRate, 4000, 0.5f), kToneRate, 1);
  dir_.Write("sounds/short.wav", audiofx::Text(std::vector<uint8_t>(wav.begin(), wav.begin() + 20)));
  dir_.Write("sounds/claims.wav", audiofx::Text(claimsMore));
  dir_.Write("sounds/short.ogg", audiofx::Text(std::vector<uint8_t>(ogg.begin(), ogg.begin() + 80)));
  // The first two bytes of an MPEG frame header and nothing after them.
  dir_.Write("sounds/short.mp3", audiofx::Text(std::vector<uint8_t>{0xFF, 0xFB}));
  Start();
  for (const char* name : {"sounds/short.wav", "sounds/claims.wav", "sounds/short.ogg", "sounds/short.mp3"}) {
    // A fresh capture per file, so the count of one below belongs to this name alone.
    LogCapture log;
    EXPECT_EQ(audio_.PlaySound(name, 1.0f), 0u) << name;
    EXPECT_EQ(log.Count("Audio: sample: "), 1) << name;
    EXPECT_TRUE(audio_.brokenSamples.HasEntry(name));
  }
  // Failures are kept apart from the loaded samples, and a good file still plays after them.
  EXPECT_EQ(audio_.samples.Count(), 0u);
  EXPECT_NE(audio_.PlaySound("sounds/click.wav", 1.0f), 0u);
}

TEST_F(BassAudioTest, MusicStreamsAndModules) {
  Start();
  const audio::Channel music = audio_.PlayMusic("music/a.ogg", 1.0f, true);
  ASSERT_NE(music, 0u);
  EXPECT_TRUE(audio_.musicIsStream);
  // Music has no 0.6 factor: 1.0 at the initial setting of 70 gives 0.7.
  EXPECT_FLOAT_EQ(ChannelVolume(music), 0.7f);
  // Asking for the music that already plays, in whatever case, keeps its channel instead of
  // starting over.
  EXPECT_EQ(audio_.PlayMusic("MUSIC/A.OGG", 0.5f, true), music);
  EXPECT_NEAR(audio_.GetMusicLength(), 3.0f, 0.001f);

  LogCapture log;
  // A module takes the other loading path, yet it still replaces the stream: one piece of music
  // plays at a time unless a fade is asked for.
  const audio::Channel module = audio_.PlayMusic("music/tune.mod", 1.0f, true);
  ASSERT_NE(module, 0u);
  EXPECT_FALSE(audio_.IsChannelPlaying(music));
  EXPECT_FALSE(audio_.musicIsStream);
  EXPECT_TRUE(audio_.IsChannelPlaying(module));
  EXPECT_EQ(audio_.currentMusicFile, "music/tune.mod");
  // Asserted, not just expected, because the next line reads the first log entry.
  ASSERT_EQ(log.Count("Playing music music/tune.mod"), 1);
  EXPECT_EQ(log.Lines()[0].level, MSG_COMMENT);

  // The extension is compared in lower case: OGG in capitals is a stream too.
  dir_.Write("music/loud.OGG", audiofx::Text(audiofx::OggVorbis(audiofx::Sine(300, kToneRate, kToneRate, 0.5f), kToneRate, 1)));
  const audio::Channel stream = audio_.PlayMusic("music/loud.OGG", 1.0f, false);
  EXPECT_NE(stream, 0u);
  EXPECT_TRUE(audio_.musicIsStream);
  EXPECT_FALSE(audio_.IsChannelPlaying(module));

  // At 5 the product is 0.05, too quiet to start. The refusal must come before the current music
  // is stopped.
  audio_.SetMusicVolume(5);
  EXPECT_EQ(audio_.PlayMusic("music/b.ogg", 1.0f, true), 0u);
  EXPECT_TRUE(audio_.IsChannelPlaying(stream));  // the current music goes on
}

TEST_F(BassAudioTest, CrossFadeAndInterruptedFade) {
  Start();
  const audio::Channel a = audio_.PlayMusic("music/a.ogg", 1.0f, true);
  const audio::Channel b = audio_.PlayMusicFade("music/b.ogg", 2.0f, 2.0f, 1.0f, true);
  ASSERT_NE(b, 0u);
  EXPECT_EQ(audio_.oldMusicChannel, a);
  EXPECT_EQ(ChannelVolume(b), 0.0f);
  // Halfway through both two-second fades: the old music has fallen to 0.5 * 0.7 = 0.35 and the
  // new one has risen to the same level.
  audio_.Update(1.0f);
  EXPECT_FLOAT_EQ(ChannelVolume(a), 0.5f * 0.7f);
  EXPECT_FLOAT_EQ(ChannelVolume(b), 0.5f * 0.7f);

  // There is room for one outgoing channel. The third piece pushes out a, which was still fading,
  // and b takes its place as the old music.
  const audio::Channel c = audio_.PlayMusicFade("music/c.ogg", 2.0f, 2.0f, 1.0f, true);
  EXPECT_FALSE(audio_.IsChannelPlaying(a));  // stopped at once
  EXPECT_EQ(audio_.oldMusicChannel, b);
  EXPECT_EQ(ChannelVolume(c), 0.0f);
  audio_.Update(1.0f);
  // After one of its two seconds b stands at 0.35, not at 0.175: its fade-out is reckoned from the
  // full level, not from the half it had reached when interrupted.
  EXPECT_FLOAT_EQ(ChannelVolume(b), 0.5f * 0.7f);
  // The fades have now had 2.5 of their 2 seconds. The overshoot must end b and leave c at exactly
  // its target.
  audio_.Update(1.5f);
  EXPECT_FALSE(audio_.IsChannelPlaying(b));
  EXPECT_EQ(audio_.oldMusicChannel, 0u);
  EXPECT_FLOAT_EQ(ChannelVolume(c), 0.7f);
  EXPECT_TRUE(audio_.IsChannelPlaying(c));
}

TEST_F(BassAudioTest, StopsAndSeeksWaitWhilePaused) {
  Start();
  const audio::Channel music = audio_.PlayMusic("music/a.ogg", 1.0f, true);
  const audio::Channel click = audio_.PlaySound("sounds/click.wav", 1.0f);
  ASSERT_TRUE(audio_.PauseAll());
  // Repeated requests merge: two stops and two seeks become two waiting operations, and the later
  // seek time wins.
  audio_.StopChannel(click);
  audio_.StopChannel(click);
  audio_.SetChannelPosition(music, 2.0f);
  audio_.SetChannelPosition(music, 1.5f);
  // However much time passes, an update while paused must not carry out the waiting operations.
  audio_.Update(5.0f);
  ASSERT_EQ(audio_.deferredOps.size(), 2u);
  EXPECT_EQ(audio_.deferredOps[1].seconds, 1.5f);
  EXPECT_TRUE(audio_.IsChannelPlaying(click));
  EXPECT_LT(audio_.GetMusicPosition(), 1.0f);

  audio_.ResumeAll();
  EXPECT_TRUE(audio_.deferredOps.empty());
  EXPECT_FALSE(audio_.IsChannelPlaying(click));
  // The margin allows for the playback that goes on between resuming and reading.
  EXPECT_NEAR(audio_.GetMusicPosition(), 1.5f, 0.2f);
}

TEST_F(BassAudioTest, PositionsAreClampedToTheChannel) {
  Start();
  EXPECT_EQ(audio_.GetMusicPosition(), 0.0f);  // no music: 0, not the library's error value
  EXPECT_EQ(audio_.GetMusicLength(), 0.0f);
  EXPECT_EQ(audio_.GetMusicPositionBytes(), 0u);
  const audio::Channel music = audio_.PlayMusic("music/a.ogg", 1.0f, false);
  // Beyond the end the seek lands on the length, 3 seconds; a negative time lands on the start.
  audio_.SetChannelPosition(music, 1000.0f);
  EXPECT_FLOAT_EQ(audio_.GetChannelPosition(music), 3.0f);
  audio_.SetMusicPosition(-5.0f);
  EXPECT_LT(audio_.GetMusicPosition(), 0.2f);
  // Channel 0 means no channel; this seek has no result to check and must simply return.
  audio_.SetChannelPosition(0, 1.0f);
  EXPECT_EQ(audio_.GetChannelLength(0), 0.0f);
}

TEST_F(BassAudioTest, FrequencyFactorUsesItsSize) {
  Start();
  const audio::Channel click = audio_.PlaySound("sounds/click.wav", 1.0f);
  // The sign is dropped: 44100 * 1.5 = 66150. A factor of 0 ends at the lowest rate the library
  // accepts.
  audio_.SetChannelFrequency(click, -1.5f);
  float rate = 0.0f;
  bass::ChannelGetAttribute(click, bass::kAttribFreq, &rate);
  EXPECT_EQ(rate, 66150.0f);
  audio_.SetChannelFrequency(click, 0.0f);
  bass::ChannelGetAttribute(click, bass::kAttribFreq, &rate);
  EXPECT_EQ(rate, static_cast<float>(bass::kMinRate));
}

TEST_F(BassAudioTest, VoiceStream) {
  Start();
  const audio::Channel voice = audio_.PlayVoice("vo/line.ogg", 0.5f);
  ASSERT_NE(voice, 0u);
  EXPECT_FLOAT_EQ(ChannelVolume(voice), 0.5f * 0.7f);
  EXPECT_EQ(audio_.PlayVoice("VO/LINE.OGG", 1.0f), voice);
  EXPECT_NEAR(audio_.GetVoiceLength(), 3.0f, 0.001f);
  // For a voice the new volume multiplies the one it was started with: 2.0 * 0.5 * 0.7 = 0.7.
  audio_.SetChannelVolume(voice, 2.0f);
  EXPECT_FLOAT_EQ(ChannelVolume(voice), 2.0f * 0.5f * 0.7f);
  // The general stop must also clear the voice channel, or the position below would be asked of a
  // dead channel.
  audio_.StopChannel(voice);
  EXPECT_EQ(audio_.voiceChannel, 0u);
  EXPECT_EQ(audio_.GetVoicePosition(), 0.0f);
  EXPECT_EQ(audio_.PlayVoice("vo/none.ogg", 1.0f), 0u);
}

TEST_F(BassAudioTest, LevelOfAPlayingSound) {
  Start();
  audio_.SetSoundVolume(100);
  const audio::Channel click = audio_.PlaySound("sounds/click.wav", 1.0f);
  // The dummy device pulls in real time; wait for its first blocks.
  float level = 0.0f;
  // Waits at most 100 * 10 ms, the length of the click, and leaves as soon as the level is high
  // enough.
  for (int i = 0; i < 100 && level < 0.9f; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    level = audio_.GetChannelLevel(click);
  }
  // The channel volume here is 1.0 * 0.6 * 1.0 = 0.6, so a level above 0.9 shows that the level is
  // measured before the volume is applied.
  EXPECT_GT(level, 0.9f);
  EXPECT_LE(level, 1.0f);
  EXPECT_EQ(audio_.GetChannelLevel(0), 0.0f);
}

// Clocked by the frames, the voice moves only as far as the updates' time says, however long
// they take, and ends when they have summed its length.
TEST_F(BassAudioTest, FramesClockTheOutputWhenAskedSoAVoiceEndsOnGameTime) {
  // Chosen before Init, which opens the output.
  audio_.SetOutputClock(audio::BassAudio::OutputClock::kFrames);
  Start();
  const audio::Channel voice = audio_.PlayVoice("vo/line.ogg", 1.0f);
  ASSERT_NE(voice, 0u);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(audio_.GetVoicePosition(), 0.0f) << "no device pulls on its own";
  for (int frame = 0; frame < 30; ++frame) audio_.Update(1.0f / 30.0f);
  EXPECT_NEAR(audio_.GetVoicePosition(), 1.0f, 0.05f);
  EXPECT_GT(audio_.GetChannelLevel(voice), 0.1f) << "the mixed sound has a level";
  // Together with the 30 frames above this makes at most 100 frames, about 3.33 s, enough for the
  // three-second line.
  for (int frame = 0; frame < 70 && audio_.voiceChannel != 0; ++frame) audio_.Update(1.0f / 30.0f);
  EXPECT_EQ(audio_.voiceChannel, 0u) << "the three-second line ended within 3.4 s of updates";
}

TEST_F(BassAudioTest, UnusedSamplesAreReleasedAndReloaded) {
  Start();
  const audio::SoundHandle sound = audio_.LoadSound("sounds/click.wav", false);
  audio_.FreeUnusedSamples();
  // The entry stays under its hash with an empty library handle, so handles held by callers remain
  // valid and the next play loads the file again.
  EXPECT_EQ(audio_.samples.FindHash(sound)->handle, 0u);
  const audio::Channel channel = audio_.PlaySample(sound, 1.0f);
  EXPECT_NE(channel, 0u);
  audio_.FreeUnusedSamples();
  EXPECT_NE(audio_.samples.FindHash(sound)->handle, 0u);  // still playing
}

TEST_F(BassAudioTest, SoundBankIsAskedFirst) {
  Start();
  // The back end takes ownership; the plain pointer is kept to ask afterwards which names the bank
  // was given.
  auto* bank = new FakeAudioSet(audio_, {{"bank_sound", 4242}, {"silent", 0}});
  audio_.soundBank.reset(bank);
  EXPECT_EQ(audio_.PlaySound("bank_sound", 0.5f), 4242u);
  // The bank does not know this name, so the play falls through to the file.
  EXPECT_NE(audio_.PlaySound("sounds/click.wav", 0.5f), 0u);
  EXPECT_EQ(audio_.PlaySound("silent", 1.0f), 0u);
  EXPECT_TRUE(audio_.brokenSamples.HasEntry("silent"));
  EXPECT_EQ(bank->Played(), (std::vector<std::string>{"bank_sound", "sounds/click.wav", "silent"}));
}

// Loads a sound from inside the bank load, as a preloading bank does.
class PreloadingAudio : public audio::BassAudio {
 public:
  bool availableDuringLoad = false;
  audio::SoundHandle preloaded = 0;

 protected:
  // Stands in for the real bank load and records what a bank would see at that moment.
  void LoadSoundBank(const std::string& /*file*/, bool /*precache*/) override {
    availableDuringLoad = available;
    preloaded = LoadSound("sounds/click.wav", false);
  }
};

TEST_F(BassAudioTest, BankLoadsWithTheBackEndAvailable) {
  PreloadingAudio preloading;
  preloading.Init("sounds/soundbank.lua", true);
  // Loads are refused while the back end is unavailable, so the flag has to be set before the bank
  // is loaded, or preloading would yield nothing.
  EXPECT_TRUE(preloading.availableDuringLoad);
  EXPECT_NE(preloading.preloaded, 0u);
  EXPECT_EQ(preloading.bankFile, "sounds/soundbank.lua");
  preloading.Shutdown();

  // An empty bank name makes no bank.
  Start();
  EXPECT_EQ(audio_.soundBank, nullptr);
}

}  // namespace
