#include "audio/audio_vohelper.h"

#include <unistd.h>

#include "tests/audio/audio_manager_fixture.h"
#include "tests/support/log_capture.h"

namespace {

class AudioVOHelperTest : public audiotest::AudioWorld {
 protected:
  AudioVOHelperTest() : AudioWorld(audio::AudioManager::Instance()) {}

  void SetUp() override {
    AudioWorld::SetUp();
    provider_.events = {"click", "long"};
    ASSERT_TRUE(Start());
  }
};

TEST_F(AudioVOHelperTest, ANewLineStopsTheCurrentOneWithOneWarning) {
  audio::AudioVOHelper a;
  audio::AudioVOHelper b;
  ASSERT_TRUE(a.Play("line"));
  EXPECT_TRUE(a.IsStream());
  EXPECT_EQ(audio::AudioVOHelper::GetCurrent(), &a);
  const audio::Channel first = manager_.GetVOChannel();

  LogCapture log;
  ASSERT_TRUE(b.Play("hello"));
  EXPECT_EQ(log.Count("Another VO is currently playing... stopping it first!!"), 1);
  EXPECT_FALSE(Backend().IsChannelPlaying(first));
  EXPECT_EQ(audio::AudioVOHelper::GetCurrent(), &b);
  EXPECT_TRUE(a.GetName().empty());
  EXPECT_FALSE(a.IsPlaying(true));
  EXPECT_TRUE(a.IsPlaying(false));
  a.Update();  // no longer current: nothing happens
  EXPECT_EQ(audio::AudioVOHelper::GetCurrent(), &b);

  // The same line again restarts it, with the warning.
  log.Clear();
  ASSERT_TRUE(b.Play("hello"));
  EXPECT_EQ(log.Count("Another VO is currently playing"), 1);

  // An event line; it ends, and the next update lets the helper go.
  ASSERT_TRUE(a.Play("click"));
  EXPECT_FALSE(a.IsStream());
  EXPECT_TRUE(a.IsPlaying(true));
  bass::ChannelStop(manager_.GetEventData(0)->channels.back().channel);
  manager_.Update(0.016f);
  a.Update();
  EXPECT_EQ(audio::AudioVOHelper::GetCurrent(), nullptr);
  EXPECT_TRUE(a.GetName().empty());
}

TEST_F(AudioVOHelperTest, PausedLineResumesWhereItStopped) {
  audio::AudioVOHelper helper;
  ASSERT_TRUE(helper.Play("line"));
  Backend().SetVoicePosition(12.5f);
  helper.Update();
  EXPECT_NEAR(helper.GetPosition(), 12.5f, 0.1f);
  const float kept = helper.GetPosition();

  helper.Pause(true);
  EXPECT_TRUE(helper.IsPaused());
  EXPECT_EQ(audio::AudioVOHelper::GetCurrent(), nullptr);
  EXPECT_FALSE(manager_.IsVOPlaying());
  EXPECT_EQ(helper.GetName(), "line");
  EXPECT_EQ(helper.GetPosition(), kept);
  helper.Update();  // not current: kept as it is
  EXPECT_EQ(helper.GetName(), "line");

  Backend().PauseAll();
  helper.Pause(false);  // waits for the back end
  EXPECT_TRUE(helper.IsPaused());
  Backend().ResumeAll();
  helper.Pause(false);
  EXPECT_FALSE(helper.IsPaused());
  EXPECT_EQ(audio::AudioVOHelper::GetCurrent(), &helper);
  EXPECT_NEAR(Backend().GetVoicePosition(), kept, 0.1f);

  // Event lines cannot be paused.
  ASSERT_TRUE(helper.Play("long"));
  helper.Pause(true);
  EXPECT_FALSE(helper.IsPaused());
  EXPECT_TRUE(helper.IsPlaying(true));
}

TEST_F(AudioVOHelperTest, LinesThatCannotPlay) {
  audio::AudioVOHelper helper;
  LogCapture log;
  EXPECT_FALSE(helper.Play(""));
  EXPECT_FALSE(helper.Play("bad"));
  EXPECT_EQ(log.Count("Failed to play VO file 'bad' !!"), 1);
  EXPECT_FALSE(helper.Play("nothing"));
  EXPECT_EQ(log.Count("Failed to play VO as event 'nothing' !!"), 1);
  EXPECT_TRUE(helper.GetName().empty());
  EXPECT_EQ(audio::AudioVOHelper::GetCurrent(), nullptr);
  EXPECT_EQ(helper.GetLevel(), 0.0f);

  // A paused line whose file has become unplayable is dropped on resume.
  ASSERT_TRUE(helper.Play("hello"));
  helper.Update();
  helper.Pause(true);
  ASSERT_EQ(unlink("vo/hello.ogg"), 0);
  helper.Pause(false);
  EXPECT_FALSE(helper.IsPaused());
  EXPECT_TRUE(helper.GetName().empty());
  EXPECT_EQ(audio::AudioVOHelper::GetCurrent(), nullptr);
}

TEST_F(AudioVOHelperTest, DestroyingTheCurrentHelperStopsItsLine) {
  {
    audio::AudioVOHelper helper;
    ASSERT_TRUE(helper.Play("line"));
  }
  EXPECT_EQ(audio::AudioVOHelper::GetCurrent(), nullptr);
  EXPECT_FALSE(manager_.IsVOPlaying());
}

TEST(AudioLipSyncTest, DefaultThresholds) {
  audio::AudioLipSync lipSync;
  EXPECT_EQ(lipSync.Update(0.1f, 1.0f), 0);  // not set up
  EXPECT_FALSE(lipSync.Setup(1, nullptr));
  EXPECT_EQ(lipSync.Update(0.1f, 1.0f), 0);
  ASSERT_TRUE(lipSync.Setup(4, nullptr));
  const std::vector<float> expected = {0.025f, 0.2875f, 0.525f, 1.0f};
  ASSERT_EQ(lipSync.GetThresholds().size(), 4u);
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(lipSync.GetThresholds()[i], expected[i]) << i;
  const float given[] = {0.1f, 0.5f, 0.9f};
  ASSERT_TRUE(lipSync.Setup(3, given));
  EXPECT_EQ(lipSync.GetThresholds(), std::vector<float>(given, given + 3));

  struct Case {
    float level;
    int frame;
  };
  const Case cases[] = {{0.0f, 0}, {0.05f, 0}, {0.3f, 1}, {0.5f, 2}, {0.95f, 2}, {1.5f, 2}, {-1.0f, 0}};
  for (const Case& c : cases) EXPECT_EQ(lipSync.LevelToFrame(c.level), c.frame) << c.level;
}

TEST(AudioLipSyncTest, DirectionChangesAreHeldForHalfASecond) {
  audio::AudioLipSync lipSync;
  ASSERT_TRUE(lipSync.Setup(4, nullptr));
  const float step = 0.02f;  // one smoothing step per update
  // From silence the smoothed level rises 0.25, 0.375: frames 1 then 2 (opening freely).
  EXPECT_EQ(lipSync.Update(step, 1.0f), 1);
  EXPECT_EQ(lipSync.Update(step, 1.0f), 2);
  // Falling to 0.3 smooths to 0.15 (frame 1): a reversal, refused until 0.5 s have passed.
  float held = 0.0f;
  while (lipSync.Update(step, 0.3f) == 2) {
    held += step;
    ASSERT_LT(held, 1.0f);
  }
  EXPECT_NEAR(held, 0.5f - step, step * 1.5f);
  EXPECT_EQ(lipSync.GetFrame(), 1);
  // Silence closes the mouth at once.
  EXPECT_EQ(lipSync.Update(step, 0.0f), 0);

  // Opening again right after closing is a reversal too.
  lipSync.Reset();
  EXPECT_EQ(lipSync.GetFrame(), -1);
  EXPECT_EQ(lipSync.Update(step, 1.0f), 1);
  EXPECT_EQ(lipSync.Update(step, 1.0f), 2);
  EXPECT_EQ(lipSync.Update(step, 0.0f), 0);
  held = 0.0f;
  while (lipSync.Update(step, 1.0f) == 0) {
    held += step;
    ASSERT_LT(held, 1.0f);
  }
  EXPECT_NEAR(held, 0.5f - step, step * 1.5f);
  // A negative level keeps the frame.
  const int frame = lipSync.GetFrame();
  EXPECT_EQ(lipSync.Update(step, -1.0f), frame);
}

}  // namespace
