/*
 * Drives an AudioManager through the bass back end, with a fake provider supplying the event,
 * loop, music and sting lists and a fake host supplying settings and window focus. A test fills
 * these fakes, starts the manager, makes requests and then calls Update, whose argument is the
 * time that passes for fades, re-trigger limits and music checks. Rows passed to Event or
 * GetLoopData are positions in the provider's lists. Tests let a sound or track end by stopping
 * its channel in bass directly, so the manager has to discover the ending in a later Update.
 */
#include "audio/audio_manager.h"

#include <cstdlib>

#include "core/log.h"
#include "tests/audio/audio_manager_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using audiotest::Volume;

class AudioManagerTest : public audiotest::AudioWorld {
 protected:
  // The base receives a reference to a member that is constructed after it, so the base
  // constructor may bind the reference but must not call the manager. The name manager_ here hides
  // the base's reference of that name; both mean the same object.
  AudioManagerTest() : AudioWorld(manager_) {}

  const audio::AudioManager::EVENT_DATA& Event(int row) { return *manager_.GetEventData(row); }
  audio::Channel LastChannel(int row) { return Event(row).channels.back().channel; }
  // Asks the back end about the channel itself, because the manager can hold a current music row
  // while nothing sounds.
  bool MusicPlays() { return Backend().IsChannelPlaying(Backend().musicChannel); }

  audio::AudioManager manager_;
};

// The files in vo are listed before those in ce_vo. Five files are added but the total says 4,
// because both folders hold a file titled line and the total counts titles.
TEST_F(AudioManagerTest, StartUpReadsTheSettingsAndListsTheVoiceOvers) {
  host_.volumes = {40.0f, 30.5f, 20.0f};
  LogCapture log;
  ASSERT_TRUE(Start());
  EXPECT_EQ(Backend().soundVolume, 40.0f);
  EXPECT_EQ(Backend().musicVolume, 30.0f);
  EXPECT_EQ(Backend().voiceVolume, 20.0f);
  const std::string size = std::to_string(audiotest::Ogg(2.0f).size());
  const char* expected[] = {"Audio Manager Init",
                            "Enumerating streamed VO files...",
                            "    + added bad (vo/bad.ogg, 19) successfully!!",
                            "    + added hello (vo/hello.ogg, ",
                            "    + added line (vo/line.ogg, ",
                            "    + added extra (ce_vo/extra.ogg, ",
                            "    + added line (ce_vo/line.ogg, ",
                            "Added 4 files!!",
                            "Audio Manager Cache Complete"};
  size_t at = 0;
  // The index moves only forward and stays on the line that matched, so other lines may stand
  // between the expected ones but their order must hold.
  for (const char* line : expected) {
    while (at < log.Lines().size() && log.Lines()[at].text.find(line) == std::string::npos) ++at;
    ASSERT_LT(at, log.Lines().size()) << "missing or out of order: " << line;
  }
  EXPECT_TRUE(log.Contains("    + added extra (ce_vo/extra.ogg, " + size + ") successfully!!"));
  EXPECT_TRUE(manager_.HasStreamedVO("EXTRA"));
  EXPECT_FALSE(manager_.HasStreamedVO("click"));
  manager_.Release();
  audiotest::ResetBackend();

  // Without a save store the volumes stay as they are, with no line.
  host_.hasStore = false;
  LogCapture quiet;
  // Start can't serve twice, since it has released owned_; the second round needs a provider of
  // its own.
  ASSERT_TRUE(manager_.Init(new FakeAudioProvider, audio::AudioManager::ProviderOwnership::kManagerDeletes, false));
  EXPECT_FALSE(quiet.Contains("Audio Manager Init"));
  EXPECT_EQ(Backend().soundVolume, 70.0f);
}

// A provider that says when it is deleted.
class NotingProvider : public FakeAudioProvider {
 public:
  explicit NotingProvider(bool* deleted) : deleted_(deleted) {}
  ~NotingProvider() override { *deleted_ = true; }

 private:
  bool* deleted_;
};

TEST_F(AudioManagerTest, ReleaseDeletesTheProviderOnlyWhenItWasHandedOver) {
  using Ownership = audio::AudioManager::ProviderOwnership;
  for (const Ownership ownership : {Ownership::kManagerDeletes, Ownership::kCallerKeeps}) {
    SCOPED_TRACE(ownership == Ownership::kManagerDeletes ? "handed over" : "kept");
    bool deleted = false;
    auto* provider = new NotingProvider(&deleted);
    ASSERT_TRUE(manager_.Init(provider, ownership, false));
    manager_.Release();
    EXPECT_EQ(deleted, ownership == Ownership::kManagerDeletes);
    // The caller still owns a kept provider, so the test must free it; deleting after a handover
    // would free it twice.
    if (!deleted) delete provider;
    audiotest::ResetBackend();
  }
}

TEST_F(AudioManagerTest, BackEndFailureLeavesTheManagerReleased) {
  provider_.events = {"click"};
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // Copied now because setenv may invalidate the pointer from getenv; afterwards the pointer only
  // tells whether the variable was set.
  const std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  LogCapture log;
  const bool started = Start();
  // Restored before any check, so that later tests in this process find the driver setting as it
  // was.
  before ? setenv("SDL_AUDIODRIVER", saved.c_str(), 1) : unsetenv("SDL_AUDIODRIVER");
  EXPECT_FALSE(started);
  EXPECT_EQ(log.Count("Audio failed to initialize; skipping audio manager precache sequence"), 1);
  EXPECT_EQ(manager_.GetProvider(), nullptr);
  manager_.PlaySound("click", true);
  EXPECT_FALSE(manager_.HasSound("click"));
  EXPECT_FALSE(manager_.IsSoundPlaying("click"));
}

TEST_F(AudioManagerTest, RequestsOfOneFrameMakeOnePlayAtTheLargestVolume) {
  provider_.events = {"sounds/long.wav"};
  ASSERT_TRUE(Start());
  // The largest volume stands in the middle, so neither a first-wins nor a last-wins rule would
  // pass.
  for (float volume : {0.3f, 0.9f, 0.5f}) manager_.PlaySoundVolume("sounds/long.wav", volume, false);
  manager_.PlaySoundVolume("sounds/long.wav", 0.0f, false);  // no request at all
  // A waiting request already counts as playing, although no channel exists before Update.
  EXPECT_TRUE(manager_.IsSoundPlaying("sounds/long.wav"));
  EXPECT_EQ(Event(0).pending, 3);
  EXPECT_TRUE(Event(0).channels.empty());
  manager_.Update(0.016f);
  ASSERT_EQ(Event(0).channels.size(), 1u);
  EXPECT_EQ(Event(0).pending, 0);
  EXPECT_FLOAT_EQ(Event(0).channels[0].volume, 0.9f);
  // 0.9 * 0.6 * 0.7 = 0.378: the request's volume, a factor that the sounds here carry but the
  // music does not, and the setting of 70 as a fraction. The event names a file, so the 0.5 bias
  // of the bank's long is not applied.
  EXPECT_FLOAT_EQ(Volume(LastChannel(0)), 0.9f * 0.6f * 0.7f);
}

TEST_F(AudioManagerTest, UniqueRetriggerAndImmediateRules) {
  // Both rows lead to the same three-second file, one by bank name and one by path, and only the
  // first is marked unique.
  provider_.events = {"long", "sounds/long.wav"};
  provider_.unique = {0};
  ASSERT_TRUE(Start());
  // A unique event is dropped while it sounds, however long ago it started.
  manager_.PlaySound("long", false);
  manager_.Update(0.25f);
  ASSERT_EQ(Event(0).channels.size(), 1u);
  manager_.Update(1.0f);
  manager_.PlaySound("long", false);
  EXPECT_EQ(Event(0).pending, 0);
  manager_.PlaySound("long", true);  // an immediate request is never dropped
  EXPECT_EQ(Event(0).channels.size(), 2u);

  // A plain event is dropped only within the re-trigger time and only while it sounds.
  manager_.PlaySound("sounds/long.wav", false);
  manager_.Update(0.25f);
  manager_.PlaySound("sounds/long.wav", false);
  EXPECT_EQ(Event(1).pending, 0);
  manager_.Update(0.5f);
  manager_.PlaySound("sounds/long.wav", false);
  manager_.Update(0.25f);
  ASSERT_EQ(Event(1).channels.size(), 2u);
  for (const auto& play : Event(1).channels) bass::ChannelStop(play.channel);
  // Zero seconds pass: the ended plays are removed but the re-trigger time does not advance. The
  // request below is therefore accepted because nothing sounds, not because enough time went by.
  manager_.Update(0.0f);
  EXPECT_TRUE(Event(1).channels.empty());
  manager_.PlaySound("sounds/long.wav", false);
  EXPECT_EQ(Event(1).pending, 1);
}

TEST_F(AudioManagerTest, InterruptingEventStopsItsPreviousPlay) {
  provider_.events = {"long"};
  provider_.interrupting = {0};
  ASSERT_TRUE(Start());
  manager_.PlaySound("long", true);
  const audio::Channel first = LastChannel(0);
  EXPECT_FLOAT_EQ(Volume(first), 0.5f * 0.6f * 0.7f);  // the bank plays it at its bias
  manager_.Update(0.75f);                               // past the re-trigger time, still sounding
  // The old play is cut at the request, not when the new one starts, so the event is silent until
  // the next Update.
  manager_.PlaySound("long", false);
  EXPECT_FALSE(Backend().IsChannelPlaying(first));
  EXPECT_TRUE(Event(0).channels.empty());
  manager_.Update(0.016f);
  ASSERT_EQ(Event(0).channels.size(), 1u);
  EXPECT_TRUE(Backend().IsChannelPlaying(LastChannel(0)));

  manager_.StopSound("long");
  EXPECT_FALSE(manager_.IsSoundPlaying("long"));
}

TEST_F(AudioManagerTest, LoopsAreCountedByReference) {
  provider_.loops = {"long"};
  ASSERT_TRUE(Start());
  manager_.PlayLoop("long");
  manager_.PlayLoop("long");
  const audio::Channel channel = manager_.GetLoopData(0)->channel;
  ASSERT_NE(channel, 0u);
  EXPECT_EQ(manager_.GetLoopData(0)->refCount, 2);
  // Takes back one of the two references; the sound goes on until the last one is gone.
  manager_.StopLoop("long", false);
  EXPECT_TRUE(Backend().IsChannelPlaying(channel));
  manager_.StopLoop("long", false);
  EXPECT_FALSE(Backend().IsChannelPlaying(channel));
  EXPECT_EQ(manager_.GetLoopData(0)->channel, 0u);

  manager_.PlayLoop("long");
  manager_.PlayLoop("long");
  manager_.StopLoop("long", true);
  EXPECT_EQ(manager_.GetLoopData(0)->refCount, 0);
  EXPECT_EQ(manager_.GetLoopData(0)->channel, 0u);
  manager_.StopLoop("nothing", true);
}

TEST_F(AudioManagerTest, LoopsReplayWhileReferencedAndRestWhenMuted) {
  provider_.loops = {"hum"};
  ASSERT_TRUE(Start());
  manager_.PlayLoop("hum");
  const audio::Channel first = manager_.GetLoopData(0)->channel;
  bass::ChannelStop(first);  // the sound ended
  manager_.Update(0.016f);
  const audio::Channel second = manager_.GetLoopData(0)->channel;
  EXPECT_NE(second, 0u);
  EXPECT_TRUE(Backend().IsChannelPlaying(second));

  // Muting sets the running channel to zero without giving it up. Reapplying brings back 0.6 * 0.7
  // = 0.42 even though no MuteLoops(false) came in between.
  manager_.MuteLoops(true);
  EXPECT_EQ(Volume(second), 0.0f);
  manager_.ReapplyLoopVolumes();
  EXPECT_FLOAT_EQ(Volume(second), 0.6f * 0.7f);
  manager_.SetLoopVolume("hum", 0.5f);
  EXPECT_FLOAT_EQ(Volume(second), 0.5f * 0.6f * 0.7f);

  // Ending while the sound setting is below the threshold leaves the loop silent, and the loop
  // pass rests until a loop operation wakes it.
  Backend().SetSoundVolume(4);
  bass::ChannelStop(second);
  manager_.Update(0.016f);
  EXPECT_EQ(manager_.GetLoopData(0)->channel, 0u);
  Backend().SetSoundVolume(70);
  manager_.Update(0.016f);
  EXPECT_EQ(manager_.GetLoopData(0)->channel, 0u);
  manager_.PlayLoop("hum");
  EXPECT_NE(manager_.GetLoopData(0)->channel, 0u);
  EXPECT_EQ(manager_.GetLoopData(0)->refCount, 2);
}

TEST_F(AudioManagerTest, PausingStingResumesTheMusicWhereItWas) {
  provider_.music = {"a", "b"};
  // Two rows share one name: PlaySting finds row 0, the pausing one, while PlayStingIndex(1)
  // reaches the plain one.
  provider_.stings = {"sting", "sting"};
  provider_.pausingStings = {0};
  provider_.playlist = {1};
  provider_.fadeIn = provider_.fadeOut = 2.0f;
  ASSERT_TRUE(Start());
  manager_.PlayMusic("a", true);
  ASSERT_TRUE(MusicPlays());
  manager_.SetMusicPosition(3.0f);
  EXPECT_NEAR(manager_.GetMusicPosition(), 3.0f, 0.2f);

  manager_.PlaySting("sting");
  EXPECT_EQ(Backend().currentMusicFile, "music/sting.ogg");
  bass::ChannelStop(Backend().musicChannel);  // the sting ends
  manager_.Update(1.0f);
  EXPECT_EQ(provider_.stingsFinished, 1);
  EXPECT_FALSE(MusicPlays());  // the music follows on a later frame
  manager_.Update(0.25f);
  ASSERT_TRUE(MusicPlays());
  EXPECT_EQ(Backend().currentMusicFile, "music/a.ogg");
  EXPECT_NEAR(manager_.GetMusicPosition(), 3.0f, 0.3f);
  EXPECT_EQ(provider_.nextMusicCalls, 0);

  // A plain sting is followed by the provider's next music, from its start.
  manager_.PlayStingIndex(1);
  bass::ChannelStop(Backend().musicChannel);
  manager_.Update(1.0f);
  manager_.Update(0.25f);
  EXPECT_EQ(provider_.nextMusicCalls, 1);
  EXPECT_EQ(manager_.GetCurrentMusic(), 1);
  ASSERT_TRUE(MusicPlays());
  EXPECT_EQ(Backend().currentMusicFile, "music/b.ogg");
  // Near zero and not near 3, so the position kept for the pausing sting is not carried over to b.
  EXPECT_LT(manager_.GetMusicPosition(), 0.5f);
}

TEST_F(AudioManagerTest, MusicSettingsAtAndBelowTheThreshold) {
  provider_.music = {"a"};
  ASSERT_TRUE(Start());
  // 4: no music starts and the channel is forgotten; raising the setting starts the row.
  Backend().SetMusicVolume(4);
  manager_.PlayMusic("a", true);
  EXPECT_EQ(manager_.GetCurrentMusic(), 0);
  manager_.Update(1.0f);
  EXPECT_EQ(Backend().musicChannel, 0u);
  EXPECT_EQ(provider_.nextMusicCalls, 0);
  Backend().SetMusicVolume(70);
  manager_.Update(0.25f);
  EXPECT_EQ(provider_.nextMusicCalls, 1);
  EXPECT_TRUE(MusicPlays());

  // 5: the manager asks for music, the back end refuses, and the manager asks again a second later.
  Backend().StopMusic();
  // The track was stopped in the back end because the manager's own StopMusic would turn music off
  // and end the requests counted here.
  Backend().SetMusicVolume(5);
  manager_.Update(1.0f);
  EXPECT_EQ(provider_.nextMusicCalls, 2);
  EXPECT_FALSE(MusicPlays());
  manager_.Update(0.5f);
  EXPECT_EQ(provider_.nextMusicCalls, 2);
  manager_.Update(0.5f);
  EXPECT_EQ(provider_.nextMusicCalls, 3);
  EXPECT_FALSE(MusicPlays());
}

TEST_F(AudioManagerTest, SwitchingMusic) {
  provider_.music = {"a", "b"};
  provider_.startMusic = 0;
  ASSERT_TRUE(Start(true));
  EXPECT_EQ(manager_.GetCurrentMusic(), 0);
  const audio::Channel first = Backend().musicChannel;
  ASSERT_TRUE(MusicPlays());
  manager_.PlayMusic("A", true);  // the current music: nothing changes
  manager_.PlayMusic("unknown", true);
  EXPECT_EQ(Backend().musicChannel, first);
  EXPECT_EQ(manager_.GetCurrentMusic(), 0);

  // Without start now the row waits for the current music to end.
  manager_.PlayMusic("b", false);
  EXPECT_EQ(manager_.GetCurrentMusic(), 1);
  manager_.Update(1.0f);
  EXPECT_EQ(Backend().musicChannel, first);
  bass::ChannelStop(first);
  manager_.Update(0.25f);
  EXPECT_EQ(Backend().currentMusicFile, "music/b.ogg");
  EXPECT_TRUE(MusicPlays());

  manager_.StopMusic();
  EXPECT_FALSE(MusicPlays());
  EXPECT_FALSE(manager_.IsMusicEnabled());
  // Two seconds would be enough for a music check, so the silence comes from music being disabled.
  manager_.Update(2.0f);
  EXPECT_FALSE(MusicPlays());
  manager_.ResumeMusic(true);
  EXPECT_TRUE(manager_.IsMusicEnabled());
  EXPECT_EQ(manager_.GetCurrentMusic(), 0);
  EXPECT_EQ(Backend().currentMusicFile, "music/a.ogg");
}

TEST_F(AudioManagerTest, FirstMusicFadesInThroughTheTransition) {
  provider_.music = {"a"};
  ASSERT_TRUE(Start());
  manager_.SetMusicTransition(2.0f, true, false);
  manager_.ResumeMusic(false);  // nothing: music is enabled
  manager_.StopMusic();
  manager_.ResumeMusic(true);
  const audio::Channel music = Backend().musicChannel;
  ASSERT_TRUE(MusicPlays());
  EXPECT_EQ(Volume(music), 0.0f);
  manager_.Update(0.5f);  // the music check waits a second; the transition runs meanwhile
  // 0.5 of 2 seconds gives 0.25 of the full 0.7, or 0.175; the next 1.5 seconds complete the fade.
  // The time comes from Update, so no real waiting is needed.
  EXPECT_FLOAT_EQ(Volume(music), 0.25f * 0.7f);
  manager_.Update(1.5f);
  EXPECT_FLOAT_EQ(Volume(music), 0.7f);
}

TEST_F(AudioManagerTest, UpdateRunsOnlyWithAFocusedWindowAndARunningBackEnd) {
  provider_.events = {"click"};
  ASSERT_TRUE(Start());
  manager_.PlaySound("click", false);
  // Each of the three conditions is broken alone and restored before the next, and the waiting
  // request must survive them: pending stays 1 until the last Update plays it.
  host_.windowActive = false;
  manager_.Update(0.016f);
  EXPECT_EQ(Event(0).pending, 1);
  host_.windowActive = true;
  audio::AudioHost::Install(nullptr);  // no application
  manager_.Update(0.016f);
  EXPECT_EQ(Event(0).pending, 1);
  audio::AudioHost::Install(&host_);
  Backend().PauseAll();
  manager_.Update(0.016f);
  EXPECT_EQ(Event(0).pending, 1);
  Backend().ResumeAll();
  manager_.Update(0.016f);
  EXPECT_EQ(Event(0).pending, 0);
  EXPECT_EQ(Event(0).channels.size(), 1u);
}

TEST_F(AudioManagerTest, VoiceOversFromFilesOrEvents) {
  provider_.events = {"click", "long"};
  ASSERT_TRUE(Start());
  audio::Channel channel = 99;
  ASSERT_TRUE(manager_.PlayVO("line", 1.0f, &channel));
  EXPECT_NE(channel, 0u);
  EXPECT_EQ(channel, Backend().voiceChannel);
  EXPECT_TRUE(manager_.IsVOPlaying());
  audio::Channel again = 0;
  // Asking for the line that is already playing succeeds and reports the running channel instead
  // of starting over.
  EXPECT_TRUE(manager_.PlayVO("LINE", 1.0f, &again));
  EXPECT_EQ(again, channel);

  // An unreadable file: the line playing before is stopped, nothing plays, the rest still does.
  EXPECT_FALSE(manager_.PlayVO("bad", 1.0f, &again));
  // The title bad was listed at start-up because listing accepts the file whatever it holds; the
  // failure shows only when it is played.
  EXPECT_EQ(again, 0u);
  EXPECT_FALSE(Backend().IsChannelPlaying(channel));
  EXPECT_TRUE(manager_.PlayVO("hello", 1.0f, nullptr));

  // No voice-over file is titled long, so the event of that name, row 1, plays the line.
  ASSERT_TRUE(manager_.PlayVO("long", 1.0f, &channel));
  EXPECT_EQ(channel, LastChannel(1));
  EXPECT_TRUE(manager_.PlayVO("long", 1.0f, &again));  // the same event line
  EXPECT_EQ(Event(1).channels.size(), 1u);
  manager_.StopSound("long");
  EXPECT_EQ(manager_.GetVOChannel(), 0u);

  EXPECT_FALSE(manager_.PlayVO("nothing", 1.0f, &channel));
  EXPECT_EQ(channel, 0u);
  ASSERT_TRUE(manager_.PlayVO("extra", 1.0f, nullptr));
  manager_.StopAllSounds();
  EXPECT_FALSE(manager_.IsVOPlaying());
}

}  // namespace
