// The story players' sounds on the dummy audio device: the page sound and its loop, the music,
// the voice-over and the sound kept in step with the media, while playing and while paused.
#include "cutscene/story/story_player.h"

#include <gtest/gtest.h>

#include <memory>

#include "cutscene/cutscene_startup.h"
#include "cutscene/story/storyboard_data.h"
#include "cutscene/story/stream_story.h"
#include "tests/audio/audio_manager_fixture.h"
#include "tests/support/fake_cutscene_video.h"
#include "tests/support/fake_stream_maker.h"
#include "tests/support/graphics_fakes.h"
#include "tests/support/recording_graphics.h"
#include "ui/run_state.h"

namespace {

class StoryAudioTest : public audiotest::AudioWorld {
 protected:
  StoryAudioTest() : AudioWorld(audio::AudioManager::Instance()) {}

  // The base set-up runs first. The storyboards, events and music must be in place before Start(),
  // which the tests rely on to bring the audio up.
  void SetUp() override {
    AudioWorld::SetUp();
    dir_.Write(cutscene::VideoStoryboardData::kFile,
               "VideoStoryboard = {"
               "  { Name = 'a', Next = 'b', Video = 'clip', FadeIn = 0, Sound = 'long', Music = 'a',"
               "    Voiceover = 'line', SyncSound = 'hum' },"
               "  { Name = 'b', Video = 'clip', FadeIn = 0, Sound = 'click', LoopSound = true, Voiceover = 'hello' } }");
    dir_.Write(cutscene::StreamStoryboardData::kFile,
               "StreamStoryboard = { { Name = 'told', Video = 'clip', Voice = 'line', Next = 'end' },"
               "  { Name = 'end', Video = 'clip' } }");
    provider_.events = {"click", "long", "hum"};
    provider_.music = {"a"};
    ASSERT_TRUE(Start());
  }
  // The story goes first, while the audio manager is still running, because destroying a story
  // stops its voice line through that manager. The base tear-down comes last for the same reason.
  void TearDown() override {
    story_.reset();
    cutscene::ResetCutsceneState();
    ui::ResetUIState();
    AudioWorld::TearDown();
  }

  // Zero and negative numbers count as no channel and give false; the check comes first, so they
  // are never cast and passed to the back end.
  bool Plays(int64_t channel) { return channel > 0 && Backend().IsChannelPlaying(static_cast<audio::Channel>(channel)); }

  ScopedFakeVideoKind videoKind_{30, 0.1f};
  RecordingGraphics graphics_{1000, 500};
  // Built from graphics_, so it must stay declared after it.
  FakeStreamMaker streams_{graphics_};
  std::unique_ptr<cutscene::StoryPlayer> story_;
};

TEST_F(StoryAudioTest, PagesStartTheirSoundsAndTheNextPageReplacesThem) {
  story_ = std::make_unique<cutscene::VideoStory>();
  ASSERT_TRUE(story_->Start("a"));
  // Remembered now because Next() puts page b's sound in its place, and the old channel is needed
  // to see that it was stopped.
  const int64_t first = story_->GetSoundChannel();
  EXPECT_TRUE(Plays(first));
  EXPECT_EQ(manager_.GetCurrentMusic(), 0) << "the page's music at once";
  // Compares addresses: the current voice-over must be the story's own object, not merely one with
  // the same name.
  EXPECT_EQ(audio::AudioVOHelper::GetCurrent(), &story_->GetVoiceOver());
  EXPECT_EQ(story_->GetVoiceOver().GetName(), "line");
  EXPECT_EQ(story_->GetSyncedSound().GetName(), "hum");

  ASSERT_TRUE(story_->Tick(0.1f));
  EXPECT_TRUE(Plays(story_->GetSyncedSound().GetChannel())) << "in step with the video's clock";

  story_->SetPaused(true);
  EXPECT_TRUE(story_->GetVoiceOver().IsPaused());
  // A paused story still gets ticks, and such a tick must not resume the line.
  story_->Tick(0.1f);
  EXPECT_TRUE(story_->GetVoiceOver().IsPaused()) << "kept paused by the tick";
  story_->SetPaused(false);
  story_->Tick(0.1f);
  EXPECT_FALSE(story_->GetVoiceOver().IsPaused());

  ASSERT_TRUE(story_->Next());
  EXPECT_FALSE(Plays(first)) << "the previous page's sound stops";
  EXPECT_EQ(story_->GetVoiceOver().GetName(), "hello");
  // Page b has no SyncSound, so the hum of page a must not carry over.
  EXPECT_TRUE(story_->GetSyncedSound().IsDisabled());
}

TEST_F(StoryAudioTest, ALoopingSoundStartsAgainOnceStoppedButNotWhileTheBackEndIsPaused) {
  story_ = std::make_unique<cutscene::VideoStory>();
  ASSERT_TRUE(story_->Start("b"));
  const int64_t first = story_->GetSoundChannel();
  ASSERT_TRUE(Plays(first));
  story_->Tick(0.1f);
  EXPECT_EQ(story_->GetSoundChannel(), first) << "still playing";

  // Stopped directly in the back end, so the story has to discover it on a tick. The pause is set
  // before that tick, as otherwise the loop would restart at once.
  Backend().StopChannel(static_cast<audio::Channel>(first));
  Backend().paused = true;
  story_->Tick(0.1f);
  EXPECT_FALSE(Plays(story_->GetSoundChannel())) << "not while the back end is paused";
  Backend().paused = false;
  story_->Tick(0.1f);
  // The channel is asked for again, since the restarted sound may have a different one from the
  // first.
  EXPECT_TRUE(Plays(story_->GetSoundChannel())) << "started again";
}

TEST_F(StoryAudioTest, AFinishedStreamWaitsForTheVoiceOverAndTheStoryStopsItsLineAtTheEnd) {
  story_ = std::make_unique<cutscene::StreamStory>();
  ASSERT_TRUE(story_->Start("told"));
  EXPECT_EQ(story_->GetVoiceOver().GetName(), "line") << "Voice stands in for Voiceover";
  // The static_cast reaches GetStream() on the concrete story. The dynamic_cast to a reference
  // throws if the stream isn't the fake one, instead of yielding a null pointer.
  auto& stream = dynamic_cast<FakeTheoraStream&>(*static_cast<cutscene::StreamStory&>(*story_).GetStream());
  // The page may turn only when the stream has finished and the line has ended. The test meets the
  // first condition here and the second with StopVO(), checking in between that the page index
  // stays 0.
  stream.finished = true;
  story_->Tick(0.1f);
  EXPECT_EQ(story_->GetCurrentPageIndex(), 0) << "the line still plays";

  story_->SetPaused(true);
  story_->Tick(0.1f);
  EXPECT_TRUE(stream.pauses.back());
  EXPECT_TRUE(story_->GetVoiceOver().IsPaused());
  EXPECT_EQ(story_->GetCurrentPageIndex(), 0) << "a paused story and its paused line hold the page";
  story_->SetPaused(false);

  manager_.StopVO();
  // The page has turned after two ticks; the test doesn't pin down which of them does it.
  story_->Tick(0.1f);
  story_->Tick(0.1f);
  EXPECT_EQ(story_->GetCurrentPageIndex(), 1);

  // A story destroyed while its line plays takes the line with it.
  story_ = std::make_unique<cutscene::StreamStory>();
  ASSERT_TRUE(story_->Start("told"));
  // Makes sure a line is really playing, or the check after the reset would pass without proving
  // anything.
  ASSERT_TRUE(manager_.IsVOPlaying());
  story_.reset();
  EXPECT_FALSE(manager_.IsVOPlaying());
  // The current voice-over pointed into the story, so it must be cleared with it or it would
  // dangle.
  EXPECT_EQ(audio::AudioVOHelper::GetCurrent(), nullptr);
}

}  // namespace
