/*
 * Plays small generated clips through VideoManager and VideoClip and checks the frames, clock,
 * seeking, sound and teardown. The silent clip has 20 frames at 10 fps, so frame n is due at n /
 * 10 seconds, and its marker tells which picture it holds. Worker threads decode ahead while the
 * test thread moves the clock, takes the due frame and pops it before asking for the next. Tests
 * call Update(0) after a step so that the sound catches up with the clock, which stays where it
 * is.
 */
#include <gtest/gtest.h>

#include "tests/platform/theora/theora_fixtures.h"

namespace {

using theora::VideoClip;
using theora::VideoFrame;
using theora::VideoManager;
using namespace theora_test;

class VideoClipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    manager_.SetLogFunction(&LogRecorder::Record);
    manager_.SetAudioInterfaceFactory(&factory_);
  }

  // The manager keeps ownership of the clip. EXPECT is used because ASSERT needs a function that
  // returns void, so each caller must check for null itself before using the clip.
  VideoClip* Open(const std::string& path) {
    VideoClip* clip = manager_.CreateVideoClip(path);
    EXPECT_NE(clip, nullptr) << path;
    return clip;
  }

  // The factory comes before the manager because members are destroyed in reverse order: the
  // manager tells its sinks of their end while it dies, and the factory still holds them then.
  FakeFactory factory_;
  VideoManager manager_{1};
};

TEST_F(VideoClipTest, ReportsTheClipFormatAndAPowerOfTwoStride) {
  VideoClip* clip = Open(GetClips().silent);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->GetName(), GetClips().silent);
  EXPECT_EQ(clip->GetWidth(), 100);
  EXPECT_EQ(clip->GetHeight(), 60);
  EXPECT_EQ(clip->GetStride(), 128);
  EXPECT_FLOAT_EQ(clip->GetFps(), 10.0f);
  EXPECT_FLOAT_EQ(clip->GetDuration(), 2.0f);
  EXPECT_EQ(clip->GetAudioChannels(), 0);
  EXPECT_FALSE(clip->IsPaused());
  EXPECT_TRUE(factory_.calls.empty());

  VideoFrame* frame = StepToNextFrame(clip);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetWidth(), 100);
  EXPECT_EQ(frame->GetHeight(), 60);
  EXPECT_EQ(frame->GetStride(), 128);
  // Blue, green, red, unused: the grey marker has equal colour bytes; beyond the width is black.
  const uint8_t* row = frame->GetBuffer() + 8 * 128 * 4;
  EXPECT_NEAR(row[8 * 4 + 0], row[8 * 4 + 1], 3);
  EXPECT_NEAR(row[8 * 4 + 2], row[8 * 4 + 1], 3);
  for (int x = 100; x < 128; ++x) EXPECT_EQ(row[x * 4 + 0] | row[x * 4 + 1] | row[x * 4 + 2], 0);

  VideoClip* narrow = manager_.CreateVideoClip(GetClips().silent, theora::kOutputBGRX, 0, false);
  ASSERT_NE(narrow, nullptr);
  EXPECT_EQ(narrow->GetStride(), 100);
}

TEST_F(VideoClipTest, FramesComeOutInOrderWithTheirTimestamps) {
  VideoClip* clip = Open(GetClips().silent);
  ASSERT_NE(clip, nullptr);
  for (int n = 0; n < 20; ++n) {
    VideoFrame* frame = StepToNextFrame(clip);
    ASSERT_NE(frame, nullptr) << n;
    EXPECT_EQ(frame->GetFrameNumber(), n);
    EXPECT_DOUBLE_EQ(frame->GetTimeToDisplay(), n / 10.0);
    EXPECT_FLOAT_EQ(clip->GetTimePosition(), n / 10.0f);
    EXPECT_EQ(MarkerNumber(*frame), n);
    clip->PopFrame();
  }
  EXPECT_EQ(StepToNextFrame(clip), nullptr);
  EXPECT_TRUE(clip->IsDone());
}

TEST_F(VideoClipTest, ClockDropsLateFramesAndStopsWhilePaused) {
  VideoClip* clip = Open(GetClips().silent);
  ASSERT_NE(clip, nullptr);
  // Decoding runs on a worker thread, so the clock may move only once enough frames are queued;
  // otherwise which frames are late would depend on timing.
  while (clip->GetNumReadyFrames() < VideoManager::kDefaultPrecachedFrames) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  manager_.Update(0.25f);
  VideoFrame* frame = clip->GetNextFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetFrameNumber(), 2);  // 0 and 1 are late
  clip->PopFrame();
  EXPECT_EQ(clip->GetNextFrame(), nullptr);  // frame 3 is due at 0.3

  clip->Pause();
  manager_.Update(1.0f);
  EXPECT_TRUE(clip->IsPaused());
  EXPECT_FLOAT_EQ(clip->GetTimePosition(), 0.25f);
  clip->Play();
  manager_.Update(10.0f);
  EXPECT_FLOAT_EQ(clip->GetTimePosition(), 2.0f);  // the clock stops at the end
}

TEST_F(VideoClipTest, SeekLandsOnTheRequestedTime) {
  // The request is given to Seek, time is the clock position expected after it and frame the one
  // showing then: 1.25 s falls in frame 12, which covers 1.2 to 1.3. Requests outside the clip are
  // clamped, so -3 gives 0 and 5 gives 2.0, where the last frame, 19, still shows.
  struct Case {
    float request;
    float time;
    int frame;
  };
  // A keyframe every 8 frames: 12 and 19 are reached from keyframes 8 and 16.
  const Case cases[] = {{0.75f, 0.75f, 7}, {1.25f, 1.25f, 12}, {1.9f, 1.9f, 19}, {0.3f, 0.3f, 3},
                        {0.0f, 0.0f, 0},   {-3.0f, 0.0f, 0},   {5.0f, 2.0f, 19}, {0.8f, 0.8f, 8}};
  VideoClip* clip = Open(GetClips().silent);
  ASSERT_NE(clip, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    clip->Seek(c.request);
    EXPECT_FLOAT_EQ(clip->GetTimePosition(), c.time);
    VideoFrame* frame = WaitForDueFrame(clip);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetFrameNumber(), c.frame);
    EXPECT_EQ(MarkerNumber(*frame), c.frame);
    clip->PopFrame();
    if (c.frame < 19) {
      frame = StepToNextFrame(clip);
      ASSERT_NE(frame, nullptr);
      EXPECT_EQ(frame->GetFrameNumber(), c.frame + 1);
      EXPECT_EQ(MarkerNumber(*frame), c.frame + 1);
      clip->PopFrame();
    }
  }
}

TEST_F(VideoClipTest, SeekKeepsAPausedClipPausedAndWorksAfterTheEnd) {
  VideoClip* clip = Open(GetClips().silent);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(PlayToEnd(clip), Range(0, 20));
  // Pausing after the end shows that Seek clears the done state but not the pause. The target
  // frame, 10, still arrives because a seek makes it due without the clock moving.
  clip->Pause();
  clip->Seek(1.0f);
  EXPECT_FALSE(clip->IsDone());
  EXPECT_TRUE(clip->IsPaused());
  VideoFrame* frame = WaitForDueFrame(clip);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(MarkerNumber(*frame), 10);
  manager_.Update(0.5f);
  EXPECT_FLOAT_EQ(clip->GetTimePosition(), 1.0f);
}

TEST_F(VideoClipTest, RestartAfterTheEndPlaysEveryFrameAgain) {
  VideoClip* clip = Open(GetClips().silent);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(PlayToEnd(clip), Range(0, 20));
  EXPECT_TRUE(clip->IsDone());
  clip->Restart();
  EXPECT_FALSE(clip->IsDone());
  EXPECT_FLOAT_EQ(clip->GetTimePosition(), 0.0f);
  VideoFrame* first = WaitForDueFrame(clip);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetFrameNumber(), 0);
  EXPECT_EQ(MarkerNumber(*first), 0);
  // The first frame was looked at but not popped, so it is still queued and the full run counts
  // from 0.
  EXPECT_EQ(PlayToEnd(clip), Range(0, 20));
  EXPECT_TRUE(clip->IsDone());
}

// Counts sign changes: a tone of f Hz over s seconds has about 2 f s of them.
int ZeroCrossings(const std::vector<float>& samples) {
  int crossings = 0;
  // Starting at 1 gives 0 for an empty or single-sample list. Zero counts as positive, so 0.1, 0,
  // -0.1 has one crossing, not two.
  for (size_t i = 1; i < samples.size(); ++i) {
    if ((samples[i - 1] < 0) != (samples[i] < 0)) ++crossings;
  }
  return crossings;
}

double Rms(const std::vector<float>& samples) {
  double sum = 0;
  for (float s : samples) sum += s * s;
  return samples.empty() ? 0 : std::sqrt(sum / samples.size());
}

TEST_F(VideoClipTest, SoundGoesToOneSinkAtTheClipsRate) {
  struct Case {
    const std::string* path;
    int channels;
    int rate;
  };
  const Case cases[] = {{&GetClips().mono, 1, 11025}, {&GetClips().stereo, 2, 22050}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channels);
    factory_.calls.clear();
    VideoClip* clip = Open(*c.path);
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(factory_.calls.size(), 1u);
    EXPECT_EQ(factory_.calls[0].clip, clip);
    EXPECT_EQ(factory_.calls[0].channels, c.channels);
    EXPECT_EQ(factory_.calls[0].rate, c.rate);
    FakeSink* sink = factory_.sinks.back().get();
    EXPECT_EQ(clip->GetAudioInterface(), sink);

    // Each frame step pushes the sound up to the clock: rate samples per second of video.
    while (VideoFrame* frame = StepToNextFrame(clip)) {
      manager_.Update(0.0f);
      // The small addition guards the truncation: 0.7 * 22050 can come out just below 15435 and
      // would lose a sample. A half sample is dropped, as in 0.3 * 11025 = 3307.5, which gives
      // 3307.
      EXPECT_EQ(sink->Samples(), static_cast<size_t>(frame->GetTimeToDisplay() * c.rate + 1e-6))
          << frame->GetFrameNumber();
      clip->PopFrame();
    }
    manager_.Update(1.0f);
    ASSERT_EQ(sink->Samples(), static_cast<size_t>(2 * c.rate));
    for (int channel = 0; channel < c.channels; ++channel) {
      const std::vector<float>& samples = sink->received[channel];
      // A sine of amplitude 0.25 has an RMS of 0.25 / sqrt(2), about 0.177. Channel 0 carries 440
      // Hz and channel 1 880 Hz, so 1760 and 3520 crossings in 2 seconds also tell swapped
      // channels apart.
      EXPECT_NEAR(Rms(samples), 0.25 / std::sqrt(2.0), 0.02);
      EXPECT_NEAR(ZeroCrossings(samples), 2 * 440 * (channel + 1) * 2, 20);
    }

    // The factory still owns the sink object after the clip is gone, so its counters can be read;
    // the later update must not reach it.
    manager_.DestroyVideoClip(clip);
    EXPECT_EQ(sink->destroyCalls, 1);
    EXPECT_EQ(sink->wrongThreadCalls, 0);
    manager_.Update(1.0f);
    EXPECT_EQ(sink->callsAfterDestroy, 0);
  }
}

TEST_F(VideoClipTest, SoundAfterASeekStartsAtTheNewTime) {
  VideoClip* clip = Open(GetClips().stereo);
  ASSERT_NE(clip, nullptr);
  FakeSink* sink = factory_.sinks.back().get();
  clip->Seek(1.25f);
  ASSERT_NE(WaitForDueFrame(clip), nullptr);
  clip->PopFrame();
  VideoFrame* frame = nullptr;
  while ((frame = StepToNextFrame(clip)) && frame->GetFrameNumber() < 15) clip->PopFrame();
  ASSERT_NE(frame, nullptr);
  manager_.Update(0.0f);
  // 1.25 * 22050 = 27562.5 is cut to 27562, and frame 15 is due at 1.5 s, sample 33075, so 5513
  // samples are expected.
  const size_t first = static_cast<size_t>(1.25 * 22050);
  const size_t last = static_cast<size_t>(1.5 * 22050);
  ASSERT_EQ(sink->Samples(), last - first);
  // The tone continues in phase: compare with the generator's sine at those positions.
  const double step = 2 * 3.14159265358979 * 440 / 22050;
  double error = 0;
  for (size_t i = 0; i < sink->Samples(); ++i) {
    error += std::fabs(sink->received[0][i] - 0.25 * std::sin(step * (first + i)));
  }
  // Silence would average an error of about 0.16, so the limit of 0.02 accepts coding loss but not
  // a missing tone.
  EXPECT_LT(error / sink->Samples(), 0.02);
}

TEST_F(VideoClipTest, DestroyingAManagerDestroysItsClipsAndSinks) {
  FakeFactory factory;
  {
    VideoManager manager(2);
    // The newest manager becomes the current one although the fixture's own exists already, and
    // after its end there is none: the fixture's manager does not come back.
    EXPECT_EQ(VideoManager::GetCurrent(), &manager);
    manager.SetAudioInterfaceFactory(&factory);
    ASSERT_NE(manager.CreateVideoClip(GetClips().stereo), nullptr);
    ASSERT_NE(manager.CreateVideoClip(GetClips().mono), nullptr);
  }
  EXPECT_EQ(VideoManager::GetCurrent(), nullptr);
  ASSERT_EQ(factory.sinks.size(), 2u);
  EXPECT_EQ(factory.sinks[0]->destroyCalls, 1);
  EXPECT_EQ(factory.sinks[1]->destroyCalls, 1);
}

TEST_F(VideoClipTest, SeveralClipsShareChangingWorkerThreads) {
  manager_.SetNumWorkerThreads(2);
  EXPECT_EQ(manager_.GetNumWorkerThreads(), 2);
  std::vector<VideoClip*> clips = {Open(GetClips().silent), Open(GetClips().stereo),
                                   Open(GetClips().mono), Open(GetClips().silent)};
  for (VideoClip* clip : clips) ASSERT_NE(clip, nullptr);
  std::vector<std::vector<int64_t>> shown(clips.size());
  // Thirty steps exceed the 20 frames, so the later steps get null and must leave the list alone.
  // Only clips 0 to 2 are stepped, since the pointer to clip 3 is dead after step 10.
  for (int step = 0; step < 30; ++step) {
    if (step == 5) manager_.SetNumWorkerThreads(3);
    if (step == 10) manager_.DestroyVideoClip(clips[3]);  // while it decodes ahead
    if (step == 15) manager_.SetNumWorkerThreads(0);      // at least one remains
    for (size_t i = 0; i < 3; ++i) {
      if (VideoFrame* frame = StepToNextFrame(clips[i])) {
        shown[i].push_back(frame->GetFrameNumber());
        clips[i]->PopFrame();
      }
    }
    manager_.Update(0.0f);
  }
  EXPECT_EQ(manager_.GetNumWorkerThreads(), 1);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(shown[i], Range(0, 20)) << i;
  ASSERT_EQ(factory_.sinks.size(), 2u);  // the stereo and mono clips
  EXPECT_EQ(factory_.sinks[0]->Samples(), static_cast<size_t>(1.9 * 22050));
  EXPECT_EQ(factory_.sinks[1]->Samples(), static_cast<size_t>(1.9 * 11025));
}

}  // namespace

namespace {

TEST(TheoraEncoderTest, DrawnPicturesAndGivenSoundAreEncoded) {
  TempDir folder;
  theora::TheoraEncodeSettings settings = theora_test::SmallClip(1, 11025);
  settings.frameCount = 4;
  // Left half one colour, right half another: both must survive the colour conversion.
  settings.drawFrame = [&settings](int, std::vector<uint32_t>* pixels) {
    for (int y = 0; y < settings.height; ++y) {
      // Colours are 0xRRGGBB, while frame bytes run blue, green, red: 0xC83250 must come back with
      // 0xC8 at index 2 and 0x50 at index 0.
      for (int x = 0; x < settings.width; ++x) (*pixels)[y * settings.width + x] = x < 50 ? 0xC83250u : 0x30A0E0u;
    }
  };
  settings.soundSample = [](int, int64_t index) { return index % 2 ? 0.5f : -0.5f; };
  const std::string path = theora_test::Encode(folder.File("drawn.ogv"), settings);
  VideoManager manager(1);
  VideoClip* clip = manager.CreateVideoClip(path);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->GetAudioChannels(), 1);
  VideoFrame* frame = theora_test::StepToNextFrame(clip);
  ASSERT_NE(frame, nullptr);
  // Columns 20 and 80 lie well inside their halves, away from the edge at 50 where lossy coding
  // mixes the colours.
  const uint8_t* row = frame->GetBuffer() + 30 * frame->GetStride() * 4;
  const uint8_t* left = row + 20 * 4;
  const uint8_t* right = row + 80 * 4;
  EXPECT_NEAR(left[2], 0xC8, 10);
  EXPECT_NEAR(left[1], 0x32, 10);
  EXPECT_NEAR(left[0], 0x50, 10);
  EXPECT_NEAR(right[2], 0x30, 10);
  EXPECT_NEAR(right[1], 0xA0, 10);
  EXPECT_NEAR(right[0], 0xE0, 10);
  manager.DestroyVideoClip(clip);
}

}  // namespace
