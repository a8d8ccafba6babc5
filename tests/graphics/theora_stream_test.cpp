/*
 * Plays small generated clips through a stream that records its texture calls instead of drawing,
 * and checks lookup, timing, looping, aborts, seeking, worker threads and sound. UpdateVideoPlayer
 * moves the clip's time, then IsReady steps the stream, which hands a due frame to UploadFrame.
 * Decoding takes real time, so tests mostly repeat that pair through StepUntil until a condition
 * holds. The stream-info table lasts for the whole process, so the answer for a name carries over
 * from one test to the next. Sound tests also need the audio library initialised and a fake host
 * for the settings.
 */
#include "graphics/theora_stream.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/log.h"
#include "graphics/dx9/dx9_graphics.h"
#include "graphics/graphics.h"
#include "platform/bass/bass.h"
#include "platform/theora/video_clip.h"
#include "platform/theora/video_manager.h"
#include "tests/graphics/theora_stream_fixture.h"
#include "tests/support/graphics_fakes.h"
#include "tests/support/log_capture.h"

namespace {

using theora_stream_test::MarkerNumber;
using theora_stream_test::StepUntil;
using theora_stream_test::StreamTest;

// A stream that records what it would do with a texture; `stalled` holds the decoded frames
// back as a decoder that has stopped would.
class RecordingStream : public TheoraStream {
 public:
  // The handler gets the stream back as the sender, which is what makes the downcast in CountEnd
  // valid.
  RecordingStream() { onEnd.SetListener(this, &CountEnd, nullptr); }

  bool stalled = false;
  int texturesCreated = 0;
  int texturesReleased = 0;
  std::vector<int> shownFrames;  // marker numbers of the uploaded frames
  int ends = 0;
  // No limit by default; a test lowers it to have a clip refused.
  int textureSide = INT_MAX;

 protected:
  void CreateTexture() override { ++texturesCreated; }
  int MaxFrameSide() const override { return textureSide; }
  // Reads the number drawn into the picture itself, so the list proves which frame was shown and
  // not just that one was. Frame 29 is read as 13 + 16 × 1.
  void UploadFrame() override { shownFrames.push_back(MarkerNumber(framePixels_, stride_)); }
  void ReleaseTexture() override { ++texturesReleased; }
  // Null means that no frame is due, so a stalled stream keeps stepping but never gets a picture.
  theora::VideoFrame* NextDueFrame() override { return stalled ? nullptr : TheoraStream::NextDueFrame(); }

 private:
  static void CountEnd(TheoraStream* sender, void*, void*) { ++static_cast<RecordingStream*>(sender)->ends; }
};

using TheoraStreamLookupTest = StreamTest;

TEST_F(TheoraStreamLookupTest, NamesAndPathsFindTheirFiles) {
  struct Case {
    const char* name;
    bool loads;
    const char* imageName;
    uint32_t width;
  };
  const Case cases[] = {
      {"intro", true, "ce_video/intro.ogv", 96},       // the ce_video copy wins
      {"INTRO", true, "ce_video/intro.ogv", 96},       // names ignore case
      {"video/intro.ogv", true, "ce_video/intro.ogv", 96},  // a path finds the scanned title
      {"short", true, "video/short.ogv", 64},
      {"elsewhere/outside.ogv", true, "elsewhere/outside.ogv", 64},
      {"elsewhere/missing.ogv", false, "elsewhere/missing.ogv", 0},
      {"unscanned", false, "unscanned", 0},  // neither a scanned name nor a path
      {"", false, "", 0},
      {"../escape.ogv", false, "../escape.ogv", 0},
      {"/etc/passwd.ogv", false, "/etc/passwd.ogv", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingStream stream;
    EXPECT_EQ(stream.Load(c.name), c.loads);
    EXPECT_EQ(stream.HasClip(), c.loads);
    // A failed load still reports the name that was asked for.
    EXPECT_EQ(stream.GetName(), c.imageName);
    if (c.loads) {
      EXPECT_EQ(stream.GetWidth(), c.width);
    }
    // A stream without a clip counts as finished, so code waiting for the end is not held up.
    EXPECT_EQ(stream.IsFinished(), !c.loads);
  }
  EXPECT_EQ(FindStreamInfo("INTRO"), FindStreamInfo("intro"));
  // A file outside the scanned folders is also found by its bare title once its path has been
  // looked up. The loop has done that already, so the order in which the two arguments are
  // evaluated does not matter.
  EXPECT_EQ(FindStreamInfo("elsewhere/outside.ogv"), FindStreamInfo("outside"));
}

TEST_F(TheoraStreamLookupTest, AMissingFileIsLookedUpOnce) {
  RecordingStream stream;
  EXPECT_FALSE(stream.Load("elsewhere/later.ogv"));
  TempDir scratch;
  // The file appears on disk now, but the first answer stands.
  theora_stream_test::EncodeTo(scratch, "x.ogv", theora_stream_test::Clip(64, 48, 10, 2));
  // The target is relative, so it lands in the shared video folder, which is the working folder
  // here.
  ASSERT_EQ(0, std::rename(scratch.File("x.ogv").c_str(), "elsewhere/later.ogv"));
  EXPECT_FALSE(stream.Load("elsewhere/later.ogv"));
  EXPECT_EQ(FindStreamInfo("elsewhere/later.ogv"), nullptr);
  // The folder is shared by the other stream tests, so the extra file must not stay.
  std::remove("elsewhere/later.ogv");
}

TEST_F(TheoraStreamLookupTest, PathsLeavingTheGameFolderAreRefused) {
  // The table keeps the answer for every name for the rest of the process, and the refusal is
  // logged when a name is first looked up: each run of the test asks about a name of its own.
  static int run = 0;
  const std::string path = "../../secret" + std::to_string(++run) + ".ogv";
  LogCapture log;
  EXPECT_EQ(FindStreamInfo(path), nullptr);
  EXPECT_TRUE(log.Contains("Refusing to play " + path + " : the path leaves the game folder"));
  EXPECT_EQ(FindStreamInfo(path), nullptr);
}

using TheoraStreamTest = StreamTest;

TEST_F(TheoraStreamTest, FirstClipMakesThePlayerAndItsLogGoesToOurs) {
  LogCapture log;
  RecordingStream stream;
  ASSERT_TRUE(stream.Load("short"));
  EXPECT_EQ(log.Count("Theora video manager [" + theora::VideoManager::GetVersionString() + "] initialized!!"), 1);
  EXPECT_TRUE(log.Contains("VIDEO : Opened video clip video/short.ogv"));
  EXPECT_TRUE(Log::Instance().HasLock());
  RecordingStream second;
  ASSERT_TRUE(second.Load("intro"));
  // The second clip reuses the player, so the start-up line is not logged again.
  EXPECT_EQ(log.Count("] initialized!!"), 1);
  // 5 frames at 10 frames per second last 0.5 s.
  EXPECT_EQ(stream.GetDuration(), 0.5f);
  EXPECT_EQ(stream.GetFramesPerSecond(), 10);
  // The stride counts pixels, not bytes: a row of 64 pixels gives 64 here, not 256.
  EXPECT_EQ(stream.GetStride(), 64);
  EXPECT_EQ(stream.texturesCreated, 1);
}

TEST_F(TheoraStreamTest, BadFilesGiveNoClipAndALogLine) {
  // The text file is asked for by path and by title, and the truncated clip is the first 300 bytes
  // of a good one.
  for (const char* name : {"video/not_ogg.ogv", "not_ogg", "truncated"}) {
    SCOPED_TRACE(name);
    LogCapture log;
    RecordingStream stream;
    EXPECT_FALSE(stream.Load(name));
    EXPECT_FALSE(stream.HasClip());
    EXPECT_TRUE(stream.IsFinished());
    EXPECT_TRUE(log.Contains("VIDEO : Unable to open video clip"));
    // Ready does not mean there is a picture: with no clip there is nothing to wait for, so
    // callers must ask HasFrame as well.
    EXPECT_TRUE(stream.IsReady());
    EXPECT_FALSE(stream.HasFrame());
  }
}

TEST_F(TheoraStreamTest, ClipsLargerThanTheTextureTakesAreRefusedWithAnError) {
  LogCapture log;
  RecordingStream stream;
  stream.textureSide = 32;
  EXPECT_FALSE(stream.Load("short"));
  EXPECT_FALSE(stream.HasClip());
  // The size is checked before any texture is made.
  EXPECT_EQ(stream.texturesCreated, 0);
  EXPECT_EQ(log.Count(MSG_ERROR, "Unable to play video video/short.ogv : the frame size 64 x 48 "
                                 "is larger than the renderer takes (32 x 32)"),
            1);
  // The limit is inclusive, as a 64-pixel width passes a limit of 64, and an earlier refusal does
  // not stop the same stream from loading the clip later.
  stream.textureSide = 64;
  EXPECT_TRUE(stream.Load("short"));
}

TEST_F(TheoraStreamTest, FramesAreShownInOrderAndANonLoopingClipEndsOnce) {
  RecordingStream stream;
  stream.SetLooping(false);
  ASSERT_TRUE(stream.Load("short"));
  // Steps of zero seconds let the decoder deliver while the clip's time stands still, so frame 0
  // is shown before playback moves on.
  ASSERT_TRUE(StepUntil(stream, 0.0f, [&] { return stream.HasFrame(); }));
  // One frame time per step: every frame is due in its own step once decoded.
  ASSERT_TRUE(StepUntil(stream, 0.1f, [&] { return stream.IsFinished(); }));
  // The condition is true at once, so each call makes a single step. Twenty steps past the end
  // must not report the end again.
  for (int i = 0; i < 20; ++i) StepUntil(stream, 0.1f, [] { return true; });
  EXPECT_EQ(stream.ends, 1);
  EXPECT_TRUE(stream.IsFinished());
  ASSERT_FALSE(stream.shownFrames.empty());
  EXPECT_EQ(stream.shownFrames.front(), 0);
  EXPECT_EQ(stream.shownFrames.back(), 4);
  // Numbers must rise strictly, but gaps are accepted, so the test does not depend on every frame
  // being decoded in time.
  for (size_t i = 1; i < stream.shownFrames.size(); ++i) {
    EXPECT_LT(stream.shownFrames[i - 1], stream.shownFrames[i]);
  }
  EXPECT_FLOAT_EQ(stream.GetTime(), 0.5f);
}

TEST_F(TheoraStreamTest, ALoopingClipEndsAtEveryPassAndRestarts) {
  RecordingStream stream;
  ASSERT_TRUE(stream.Load("short"));
  // Looping is never switched on here, so this also checks that it is the default.
  ASSERT_TRUE(StepUntil(stream, 0.1f, [&] { return stream.ends == 3; }));
  EXPECT_FALSE(stream.IsFinished());
  // Each pass starts again from the beginning.
  int wraps = 0;
  // A drop in the frame number marks a new pass. Three ends guarantee just two drops, because the
  // pass after the third end may not have shown a frame yet.
  for (size_t i = 1; i < stream.shownFrames.size(); ++i) wraps += stream.shownFrames[i] < stream.shownFrames[i - 1];
  EXPECT_GE(wraps, 2);
}

TEST_F(TheoraStreamTest, AClipWithoutAFirstFrameIsAbortedAfterTenSeconds) {
  FakeClock clock;
  // Set before Load so that the wait for the first frame is measured on the fake clock from its
  // start.
  TheoraStream::SetClock(&clock);
  RecordingStream stream;
  stream.SetLooping(false);
  stream.stalled = true;
  ASSERT_TRUE(stream.Load("short"));
  LogCapture log;
  // Exactly ten seconds is still allowed; the extra 0.01 s below passes the limit.
  clock.now += 10.0;
  stream.IsReady();
  EXPECT_FALSE(stream.IsFinished());
  EXPECT_EQ(stream.ends, 0);
  clock.now += 0.01;
  stream.IsReady();
  // A second step after the abort must neither raise the end event nor log the error again.
  stream.IsReady();
  EXPECT_TRUE(stream.IsFinished());
  EXPECT_EQ(stream.ends, 1);
  EXPECT_EQ(log.Count("Waited too long to start, aborting clip video/short.ogv"), 1);
  EXPECT_EQ(log.Lines().back().level, MSG_ERROR);
}

// An aborted looping clip used to keep its abort, restarting and ending at every step.
TEST_F(TheoraStreamTest, AnAbortedLoopingClipRestartsWithAFreshTimeout) {
  FakeClock clock;
  TheoraStream::SetClock(&clock);
  RecordingStream stream;
  stream.stalled = true;
  ASSERT_TRUE(stream.Load("short"));
  clock.now += 10.5;
  stream.IsReady();
  EXPECT_EQ(stream.ends, 1);
  // The clock has not moved since the abort, so the restarted wait stands at zero and these steps
  // must not end the clip again.
  for (int i = 0; i < 5; ++i) stream.IsReady();
  EXPECT_EQ(stream.ends, 1);
  EXPECT_FALSE(stream.IsFinished());
  // Now 21 s on the clock, but 10.5 s since the restart, which is what triggers the second abort.
  clock.now += 10.5;
  stream.IsReady();
  EXPECT_EQ(stream.ends, 2);
  stream.stalled = false;
  ASSERT_TRUE(StepUntil(stream, 0.0f, [&] { return stream.HasFrame(); }));
  EXPECT_EQ(stream.shownFrames.front(), 0);
  EXPECT_EQ(stream.ends, 2);
}

TEST_F(TheoraStreamTest, SeekClampsAndKeepsThePause) {
  RecordingStream stream;
  stream.SetLooping(false);
  ASSERT_TRUE(stream.Load("long"));
  stream.Pause(true);
  const struct {
    float to;
    float lands;
    int frame;
  } cases[] = {{7.0f, 7.0f, 14}, {-3.0f, 0.0f, 0}, {99.0f, 15.0f, 29}, {12.5f, 12.5f, 25}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    // Cleared before the seek so that the first entry is a frame shown after it.
    stream.shownFrames.clear();
    stream.Seek(c.to);
    EXPECT_FLOAT_EQ(stream.GetClip()->GetTimePosition(), c.lands);
    EXPECT_TRUE(stream.GetClip()->IsPaused());
    // Paused: the clock stays, and the frame at the new time shows once decoded.
    ASSERT_TRUE(StepUntil(stream, 0.5f, [&] { return !stream.shownFrames.empty(); }));
    EXPECT_EQ(stream.shownFrames.front(), c.frame);
    EXPECT_FLOAT_EQ(stream.GetTime(), c.lands);
  }
}

TEST_F(TheoraStreamTest, WaitForFrame) {
  RecordingStream closed;
  EXPECT_FALSE(closed.WaitForFrame(1, 1));
  RecordingStream stream;
  ASSERT_TRUE(stream.Load("short"));
  EXPECT_TRUE(stream.WaitForFrame(10, 300));
  // Once frames are held back the wait gives up and returns false, although the clip is still
  // open.
  stream.stalled = true;
  EXPECT_FALSE(stream.WaitForFrame(1, 2));
}

TEST_F(TheoraStreamTest, TheFrameUpdateAdvancesThePlayer) {
  UpdateVideoPlayer(0.2f);  // no player yet: nothing happens
  RecordingStream stream;
  ASSERT_TRUE(stream.Load("long"));
  UpdateVideoPlayer(0.25f);
  EXPECT_FLOAT_EQ(stream.GetClip()->GetTimePosition(), 0.25f);
  UpdateVideoPlayer(0.0f);  // a paused frame
  EXPECT_FLOAT_EQ(stream.GetClip()->GetTimePosition(), 0.25f);
  stream.Pause(true);
  UpdateVideoPlayer(0.5f);
  EXPECT_FLOAT_EQ(stream.GetClip()->GetTimePosition(), 0.25f);
  stream.Pause(false);
  // The 0.5 s that passed during the pause is not made up: 0.25 + 0.5 gives 0.75.
  UpdateVideoPlayer(0.5f);
  EXPECT_FLOAT_EQ(stream.GetClip()->GetTimePosition(), 0.75f);
}

TEST_F(TheoraStreamTest, WorkerThreadsFollowTheOpenStreams) {
  // The renderer keeps the list of open streams, and shutting it down takes the player with it.
  Dx9Graphics::CreateRenderer();
  {
    LogCapture log;
    RecordingStream first, second;
    ASSERT_TRUE(first.Load("short"));
    theora::VideoManager* manager = theora::VideoManager::GetCurrent();
    EXPECT_EQ(manager->GetNumWorkerThreads(), 1);
    ASSERT_TRUE(second.Load("intro"));
    EXPECT_EQ(manager->GetNumWorkerThreads(), 2);
    EXPECT_EQ(log.Count("Increased video worker threads to 2 to handle multiple streams"), 1);
    EXPECT_EQ(CountPlayingVideoStreams(), 2);
    first.Close();
    // Closing one of two streams keeps both workers; the number falls back to one after the second
    // is closed.
    EXPECT_EQ(manager->GetNumWorkerThreads(), 2);
    second.Close();
    EXPECT_EQ(manager->GetNumWorkerThreads(), 1);
    ASSERT_TRUE(first.Load("short"));
    ShutdownRenderer();  // the player goes with the renderer; the streams lose their clips
    EXPECT_EQ(theora::VideoManager::GetCurrent(), nullptr);
    EXPECT_FALSE(first.HasClip());
    // The streams outlive the player here, so stepping one that has lost its clip must still work.
    EXPECT_TRUE(first.IsReady());
  }
}

TEST_F(TheoraStreamTest, DestroyingAStreamUnlistsItAndFreesItsClip) {
  Dx9Graphics::CreateRenderer();
  auto* stream = new RecordingStream();
  ASSERT_TRUE(stream->Load("short"));
  EXPECT_EQ(Graphics::Instance()->GetVideoStreams().size(), 1u);
  delete stream;
  // The renderer's list refers to streams it does not own, so the destructor has to take the
  // stream out of it.
  EXPECT_TRUE(Graphics::Instance()->GetVideoStreams().empty());
  EXPECT_EQ(CountPlayingVideoStreams(), 0);
  ShutdownRenderer();
}

// ---------------------------------------------------------------------------------------------
// Sound

class TheoraSoundTest : public StreamTest {
 protected:
  void SetUp() override { ASSERT_TRUE(bass::Init(0, 22050, 0)); }
  void TearDown() override {
    // The player goes first because its clips' sinks hold streams of the audio library. The base
    // destructor deletes the current player again, which is harmless once there is none.
    delete theora::VideoManager::GetCurrent();
    bass::Free();
  }

  // The sink the player made for the stream's clip.
  static BassStreamInterface* SinkOf(const TheoraStream& stream) {
    // Gives null when the clip has no sink or one of another type, so the tests check the result
    // before using it.
    return dynamic_cast<BassStreamInterface*>(stream.GetClip()->GetAudioInterface());
  }

  FakeVideoHost host_;
};

TEST_F(TheoraSoundTest, SoundPlaysAtTheSoundVolumeSetting) {
  host_.soundVolume = 35.0f;
  RecordingStream stream;
  ASSERT_TRUE(stream.Load("stereo"));
  BassStreamInterface* sink = SinkOf(stream);
  ASSERT_NE(sink, nullptr);
  EXPECT_EQ(sink->GetChannels(), 2);
  EXPECT_EQ(sink->GetSampleRate(), 22050);
  EXPECT_EQ(sink->GetClip(), stream.GetClip());
  ASSERT_NE(sink->GetStream(), 0u);
  EXPECT_EQ(bass::ChannelIsActive(sink->GetStream()), bass::kActiveStopped);  // until sound comes
  // A filled buffer shows that decoded sound has reached the sink, which is also when the channel
  // starts.
  ASSERT_TRUE(StepUntil(stream, 0.1f, [&] { return sink->GetBufferBytes() > 0; }));
  float volume = 0.0f;
  ASSERT_TRUE(bass::ChannelGetAttribute(sink->GetStream(), bass::kAttribVol, &volume));
  // The setting runs to 100 and the channel's volume to 1, so 35 becomes 0.35.
  EXPECT_FLOAT_EQ(volume, 0.35f);
  EXPECT_NE(bass::ChannelIsActive(sink->GetStream()), bass::kActiveStopped);
}

TEST_F(TheoraSoundTest, InTheBackgroundSoundIsPushedButNotStarted) {
  host_.windowPlaying = false;
  RecordingStream stream;
  ASSERT_TRUE(stream.Load("stereo"));
  BassStreamInterface* sink = SinkOf(stream);
  ASSERT_NE(sink, nullptr);
  ASSERT_TRUE(StepUntil(stream, 0.1f, [&] { return sink->GetBufferBytes() > 0; }));
  // Sound has arrived by now, so it is the host's window state that keeps the channel stopped.
  EXPECT_EQ(bass::ChannelIsActive(sink->GetStream()), bass::kActiveStopped);
}

TEST_F(TheoraSoundTest, WithoutTheAudioBackEndTheClipPlaysSilently) {
  host_.audioAvailable = false;
  RecordingStream stream;
  ASSERT_TRUE(stream.Load("stereo"));
  BassStreamInterface* sink = SinkOf(stream);
  ASSERT_NE(sink, nullptr);
  EXPECT_EQ(sink->GetStream(), 0u);
  // Three pictures show that video time moves on without a working audio stream.
  ASSERT_TRUE(StepUntil(stream, 0.1f, [&] { return stream.shownFrames.size() >= 3; }));
  EXPECT_EQ(sink->GetBufferBytes(), 0u);  // nothing interleaved for no stream
}

TEST(BassStreamInterfaceTest, InterleavesChannelsIntoThePushStream) {
  ASSERT_TRUE(bass::Init(0, 22050, 0));
  FakeVideoHost host;
  host.windowPlaying = false;
  // Made without a clip, and allocated with new because Destroy below frees the object itself.
  auto* sink = new BassStreamInterface(nullptr, 2, 22050);
  ASSERT_NE(sink->GetStream(), 0u);
  const float left[] = {0.5f, 0.5f, 0.5f};
  const float right[] = {-0.25f, -0.25f, -0.25f};
  const float* channels[] = {left, right};
  sink->InsertData(channels, 3);
  // 3 samples × 2 channels × 4 bytes per float makes 24 bytes.
  EXPECT_EQ(sink->GetBufferBytes(), 3u * 2u * 4u);
  sink->InsertData(channels, 1);  // the buffer never shrinks
  EXPECT_EQ(sink->GetBufferBytes(), 3u * 2u * 4u);
  sink->InsertData(channels, 0);
  // Back in the foreground, the next push may start the channel, which the mixer needs in order to
  // have something to render.
  host.windowPlaying = true;
  sink->InsertData(channels, 3);
  std::vector<float> mixed(6, 0.0f);
  ASSERT_TRUE(bass::MixerRender(mixed.data(), 3));
  // Left and right alternate in the output. Each channel holds one constant value, so the result
  // is the same whichever push is heard first.
  EXPECT_FLOAT_EQ(mixed[0], 0.5f);
  EXPECT_FLOAT_EQ(mixed[1], -0.25f);
  sink->Destroy();  // frees the stream and the sink
  bass::Free();
}

}  // namespace
