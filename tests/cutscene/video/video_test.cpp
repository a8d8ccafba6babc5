// The layered cutscene video: its clock, trigger sounds and events, the mask target, its file,
// the objects' order and the editor's object operations, and the entry manager telling who
// follows an entry that it is handed back.
#include "cutscene/video/video.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "audio/bass_audio.h"
#include "core/bounded_number.h"
#include "core/log.h"
#include "cutscene/cutscene_startup.h"
#include "cutscene/vfx_entry_manager.h"
#include "script/write_lua.h"
#include "tests/support/audio_fixtures.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_cutscene_video.h"
#include "tests/support/fake_video_vis.h"
#include "tests/support/graphics_fakes.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/temp_dir.h"

namespace {

using Lines = std::vector<std::string>;

// One object table of a cutscene file: a "sprite" object with the fake visual, its keyframes at
// the frames given (each visible at the object's place), and any further keys.
std::string ObjectTable(const std::string& name, const std::vector<int>& frames, const std::string& extra = "") {
  // The string is Lua source, so name goes in unescaped and must hold no single quote. An empty
  // frame list leaves "Timeline = { }", which is how a test gets an object without keyframes.
  std::string table = "{ Type = 'sprite', Name = '" + name + "', Vis = 'fake', Pos = { 0.5, 0.5 }, Size = { 0.2, 0.2 }, ";
  table += "Timeline = {";
  for (int frame : frames) table += " { Frame = " + std::to_string(frame) + ", Pos = { 0.5, 0.5 } },";
  // extra is raw Lua placed after the timeline, such as "Mask = 1, ID = 1". When it is empty the
  // table ends in a trailing comma, which Lua accepts.
  return table + " }, " + extra + " }";
}

// Joins settings and objects into the text of one cutscene file. Empty settings leave the
// VideoSettings table out altogether, so that case also covers a file without one. The objects are
// pasted in as they come, which lets a test pass a malformed entry such as "42".
std::string VideoFile(const std::string& settings, const std::vector<std::string>& objects) {
  std::string text = settings.empty() ? "" : "VideoSettings = { " + settings + " }\n";
  text += "VideoObjects = {";
  for (const std::string& object : objects) text += "\n  " + object + ",";
  return text + "\n}\n";
}

// Serves as the listener itself: its address is what SetListener is given, so it must outlive the
// video's last tick.
struct EndCount {
  int ends = 0;
};

// The counter arrives through the listener pointer; the tests pass null as the user data.
void CountEnd(cutscene::VFXEntry* /*entry*/, void* listener, void* /*userData*/) { ++static_cast<EndCount*>(listener)->ends; }

struct TriggerLog {
  Lines actions;
};

// Here the log arrives as the user data. An event whose flag is false gets a suffix, so comparing
// with the plain text also proves that the flag was set.
void NoteTrigger(cutscene::VFXEntry* /*entry*/, const std::string& actions, bool flagged, void* userData) {
  static_cast<TriggerLog*>(userData)->actions.push_back(actions + (flagged ? "" : " (unflagged)"));
}

// Videos read from files the test writes, drawn by a recording renderer whose render targets
// come from a recording pool.
class VideoTest : public ::testing::Test {
 protected:
  // The renderer takes ownership of the pool. pool_ stays a plain pointer into it, so that a test
  // can change what is lent later on, and it is valid only as long as graphics_ keeps that pool.
  VideoTest() {
    auto pool = std::make_unique<FakeImageCachePool>(&poolCalls_);
    pool_ = pool.get();
    pool_->lent = &target_;
    graphics_.SetImageCachePool(std::move(pool));
  }
  // Cutscene state is global and would otherwise leak into the next test. The videos are locals of
  // the test bodies, so they are gone before this runs.
  ~VideoTest() override { cutscene::ResetCutsceneState(); }

  // Writes to the same path each time, so a second Load in a test overwrites the file of the
  // first; a video already loaded has been read by then. The path also turns up in the expected
  // log lines.
  std::unique_ptr<cutscene::Video> Load(const std::string& text) {
    data_.Write("cutscenes/test.lua", text);
    auto video = std::make_unique<cutscene::Video>();
    EXPECT_TRUE(video->Load("cutscenes/test.lua"));
    return video;
  }

  // Compares whole strings, so "Acquire" counts the bare call name and not a longer entry that
  // starts with it.
  int Count(const std::string& call) const {
    return static_cast<int>(std::count(poolCalls_.begin(), poolCalls_.end(), call));
  }

  // The pool records into its calls until the renderer deletes it.
  std::vector<std::string> poolCalls_;
  // Must stay above target_, which keeps its address from construction on.
  std::vector<std::string> targetCalls_;
  RecordingImageCache target_{&targetCalls_};
  DataFolder data_;
  // The screen size behind the expected numbers: half of it is 683 × 384 pixels, the mask area
  // used further down.
  RecordingGraphics graphics_{1366, 768};
  ScopedFakeVideoVisKind visuals_;
  FakeImageCachePool* pool_ = nullptr;
};

// --- The clock ---------------------------------------------------------------------------------

TEST_F(VideoTest, AVideoWithoutObjectsIsAtItsEndOnceItsFirstTickPreparedIt) {
  // Two videos without any frames behave differently: with no objects the clock stands still,
  // while with an object that has no keyframes it runs and passes the end at once.
  auto video = Load("VideoObjects = {}\n");
  // Until it is prepared a video reports this default length; the first tick replaces it with the
  // length found from the keyframes.
  EXPECT_EQ(video->GetFrameCount(), 300);
  EndCount ends;
  video->Ended.SetListener(&ends, &CountEnd, nullptr);
  video->Tick(0.1f, false);
  EXPECT_EQ(video->GetFrameCount(), 0);
  EXPECT_TRUE(video->IsAtEnd());
  video->Tick(0.5f, false);
  EXPECT_FLOAT_EQ(video->GetTime(), 0.0f);
  EXPECT_EQ(ends.ends, 0) << "without objects the clock never runs";

  // The same counter goes on to the second video. It is still 0 here, so the 1 expected below
  // comes from this video alone.
  auto still = Load(VideoFile("", {ObjectTable("bare", {})}));
  still->Ended.SetListener(&ends, &CountEnd, nullptr);
  still->Tick(0.1f, false);
  EXPECT_EQ(still->GetFrameCount(), 0);
  EXPECT_EQ(ends.ends, 1) << "objects without keyframes end on the first advancing tick";
}

// The last keyframe is at 59, which makes 60 frames, or 2 seconds at 30 frames a second.
TEST_F(VideoTest, ShortTicksAddUpToTheMinimumStepAndOnlyAForcedTickMovesWithoutTime) {
  auto video = Load(VideoFile("", {ObjectTable("a", {0, 59})}));
  video->Tick(0.1f, false);  // prepares and plays
  ASSERT_EQ(video->GetFrameCount(), 60);
  // The preparing tick may already have moved the clock, so the later times are measured from here
  // and not from zero.
  const float start = video->GetTime();
  // Half a step is held back without moving the clock. The second half brings the sum to 0.01, and
  // the whole sum is then applied, so no time is lost.
  video->Tick(0.005f, false);
  EXPECT_FLOAT_EQ(video->GetTime(), start);
  video->Tick(0.005f, false);
  EXPECT_FLOAT_EQ(video->GetTime(), start + 0.01f);
  // Zero and negative steps leave the clock alone; time does not run backwards through Tick.
  for (const float dt : {0.0f, -0.5f}) video->Tick(dt, false);
  EXPECT_FLOAT_EQ(video->GetTime(), start + 0.01f);

  // A forced tick prepares again: a keyframe added since counts at once.
  video->GetObjects().front()->RecordKeyframe(89);
  video->Tick(0.0f, true);
  EXPECT_EQ(video->GetFrameCount(), 90);
  EXPECT_FLOAT_EQ(video->GetTime(), start + 0.01f);

  // Speed scales the step: 0.1 s at speed 2 adds 0.2 to the 0.01 already run, giving 0.21.
  video->speed = 2.0f;
  video->Tick(0.1f, false);
  EXPECT_FLOAT_EQ(video->GetTime(), start + 0.21f);
  // The upper limit here is a fixed 30 seconds, not the length of the video, which at 90 frames is
  // only 3 seconds.
  video->SetTime(45.0f);
  EXPECT_FLOAT_EQ(video->GetTime(), 30.0f);
}

// Runs the same 2-second video with and without looping. Both raise Ended when passing the end;
// they differ in where the clock goes and whether the visuals are rewound.
TEST_F(VideoTest, ALoopingVideoStartsAgainAtItsEndAndAnotherStaysThere) {
  for (const bool looping : {true, false}) {
    SCOPED_TRACE(looping);
    auto video = Load(VideoFile(std::string("Looping = ") + (looping ? "1" : "0"), {ObjectTable("a", {0, 59})}));
    EndCount ends;
    video->Ended.SetListener(&ends, &CountEnd, nullptr);
    // The counts are static and shared by the fake visuals, so without this the second round would
    // still see the rewind of the first.
    FakeVideoVis::counts = FakeVideoVis::Counts();
    video->Tick(1.9f, false);
    EXPECT_EQ(ends.ends, 0);
    // 1.9 + 0.2 = 2.1 passes the end. A looping video goes to exactly 0 and does not carry the
    // extra 0.1 over; the other is held at 2.0.
    video->Tick(0.2f, false);  // past 2.0 s
    EXPECT_EQ(ends.ends, 1);
    if (looping) {
      EXPECT_FLOAT_EQ(video->GetTime(), 0.0f);
      EXPECT_EQ(FakeVideoVis::counts.rewinds, 1);
    } else {
      EXPECT_FLOAT_EQ(video->GetTime(), 2.0f);
      EXPECT_EQ(FakeVideoVis::counts.rewinds, 0);
      video->Tick(0.1f, false);
      video->Tick(0.1f, false);
      EXPECT_EQ(ends.ends, 3) << "each later advancing tick passes the end again";
      EXPECT_FLOAT_EQ(video->GetTime(), 2.0f);
    }
  }
}

// Extreme numbers from a file must neither overflow nor flood the log. Frames are pulled into
// range and the keyframe is kept, while an ID out of range is dropped and the object gets a free
// one.
TEST_F(VideoTest, HostileKeyframeFramesAndIdsAreClampedOrRefusedWithOneLineEach) {
  const struct {
    const char* name;
    std::string object;
    // For the largest int the last frame becomes kMaxFrame, and the length is one more. For the
    // smallest int the last keyframe is still 59, so the length stays 60.
    int frames;  // once prepared
    // With the ID refused, the only object takes the smallest free one, which is 0.
    int id;
    const char* line;
  } cases[] = {
      // The last frame plus one would overflow.
      {"a keyframe at the largest int", ObjectTable("a", {0, 2147483647}), num::kMaxFrame + 1, 0,
       "cutscenes/test.lua: keyframe 2: \"Frame\" 2147483647 is outside"},
      {"a keyframe at the smallest int", ObjectTable("a", {-2147483647 - 1, 59}), 60, 0,
       "cutscenes/test.lua: keyframe 1: \"Frame\" -2147483648 is outside"},
      {"an id at the largest int", ObjectTable("a", {0, 59}, "ID = 2147483647"), 60, 0,
       "cutscenes/test.lua: object: \"ID\" 2147483647 is outside -1 to 16777216; refused"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Has to exist before Load, because the lines are written while the file is read.
    LogCapture log;
    auto video = Load(VideoFile("", {c.object}));
    // A first tick of zero length is enough to prepare the video and so to settle its frame count.
    video->Tick(0.0f, false);
    EXPECT_EQ(video->GetFrameCount(), c.frames);
    ASSERT_EQ(video->GetObjects().size(), 1u);
    EXPECT_EQ(video->GetObjects().front()->id, c.id);
    // The empty text matches any line of this level, so this counts all of them: one bad value,
    // one line, with none added by the tick.
    EXPECT_EQ(log.Count(MSG_BADDATA, ""), 1);
    EXPECT_TRUE(log.Contains(MSG_BADDATA, c.line));
  }
}

// While a skip is requested, a tick runs on to the next keyframe change instead of advancing by
// its own time. The video is 90 frames long, with events at 30 and 60 that must still fire, since
// a host may depend on them.
TEST_F(VideoTest, ASkipRunsAheadToEachKeyframeChangeFiringEventsUntilTheEnd) {
  const std::string keyframes =
      "{ Frame = 0, Pos = { 0.5, 0.5 } }, { Frame = 30, Pos = { 0.5, 0.5 }, TriggerEvent = 'one' },"
      "{ Frame = 60, Pos = { 0.5, 0.5 }, TriggerEvent = 'two' }, { Frame = 89, Pos = { 0.5, 0.5 } }";
  auto video = Load("VideoObjects = { { Type = 'sprite', Vis = 'fake', Timeline = { " + keyframes + " } } }\n");
  TriggerLog triggers;
  // Set before the first tick, because an event without a callback goes unanswered.
  video->SetActionCallback(&NoteTrigger, &triggers);
  video->Tick(0.1f, false);
  video->skipRequested = true;
  // The tick's 0.1 s alone would cover 3 frames; with the request it covers the whole way to frame
  // 30. The request stays set, so the following ticks go on skipping.
  video->Tick(0.1f, false);
  // Stops where the keyframe of frame 30 is entered (the last step lands within a frame of it).
  EXPECT_NEAR(video->GetFrameIndex(), 31, 1);
  EXPECT_TRUE(video->skipRequested);
  video->Tick(0.1f, false);
  EXPECT_NEAR(video->GetFrameIndex(), 61, 1);
  // Two more ticks cover the last stretch, past the keyframe at 89 and up to the end.
  video->Tick(0.1f, false);
  video->Tick(0.1f, false);
  EXPECT_TRUE(video->IsAtEnd());
  EXPECT_FALSE(video->skipRequested) << "the end clears the request";
  // The exact list shows that each event fired once and in timeline order.
  EXPECT_EQ(triggers.actions, (Lines{"one", "two"}));
}

// Calls OnTriggerEvent directly, with a keyframe that belongs to no timeline, so the clock plays
// no part. The return value tells whether a host was there to take the event.
TEST_F(VideoTest, TriggerEventsReachTheHostsCallbackAndNothingAnswersWithoutOne) {
  auto video = Load(VideoFile("", {ObjectTable("a", {0, 59})}));
  cutscene::VideoObject* object = video->GetObjects().front();
  cutscene::ObjectKeyframe keyframe;
  keyframe.triggerEvent = "OPEN_DOOR";
  EXPECT_FALSE(video->OnTriggerEvent(object, &keyframe));
  TriggerLog triggers;
  video->SetActionCallback(&NoteTrigger, &triggers);
  EXPECT_TRUE(video->OnTriggerEvent(object, &keyframe));
  EXPECT_EQ(triggers.actions, Lines{"OPEN_DOOR"});
  // After Stop the callback is gone, so a host that wants events from a video it plays again has
  // to set it again.
  video->Stop();
  EXPECT_FALSE(video->OnTriggerEvent(object, &keyframe)) << "Stop detaches the host";
}

// Trigger sounds through the audio back end on the silent device, with sounds of 4 s and 1 s.
class VideoSoundTest : public VideoTest {
 protected:
  // Lengths come from the sample counts: 4 × 8000 samples at 8000 a second last 4 s, and 8000
  // samples last 1 s. They lie on either side of the 3-second limit for tracking.
  void SetUp() override {
    constexpr uint32_t kRate = 8000;
    data_.Write("long.wav", audiofx::Text(audiofx::Wav(audiofx::Sine(440, kRate, 4 * kRate, 0.5f), kRate, 1, 8)));
    data_.Write("short.wav", audiofx::Text(audiofx::Wav(audiofx::Sine(440, kRate, kRate, 0.5f), kRate, 1, 8)));
    audio_.Init("", false);
    // A fatal check: without a working back end the test body is not run, as its channels would
    // mean nothing.
    ASSERT_TRUE(audio_.available);
  }
  // Runs after the test body's own videos are destroyed, so they can still stop their channels on
  // a live back end.
  void TearDown() override { audio_.Shutdown(); }

  // One instance for the whole process, which is why SetUp and TearDown have to pair Init with
  // Shutdown around each test.
  audio::BassAudio& audio_ = audio::BassAudio::Instance();
};

// Tracking needs both the setting and a sound longer than 3 s. A tracked channel is one the video
// stops itself; an untracked one plays to its own end.
TEST_F(VideoSoundTest, LongTriggerSoundsAreTrackedWithContainAudioAndStoppedWithTheVideo) {
  auto video = Load(VideoFile("", {ObjectTable("a", {0, 59})}));
  cutscene::VideoObject* object = video->GetObjects().front();
  cutscene::ObjectKeyframe longSound;
  longSound.triggerSound = "long.wav";
  cutscene::ObjectKeyframe shortSound;
  shortSound.triggerSound = "short.wav";

  video->PlayTriggerSound(object, &longSound);
  EXPECT_TRUE(video->GetTrackedChannels().empty()) << "contain-audio is off";
  video->containAudio = true;
  video->PlayTriggerSound(object, &shortSound);
  EXPECT_TRUE(video->GetTrackedChannels().empty()) << "3 s or shorter plays on";
  video->PlayTriggerSound(object, &longSound);
  ASSERT_EQ(video->GetTrackedChannels().size(), 1u);
  const audio::Channel channel = video->GetTrackedChannels().front();
  EXPECT_TRUE(audio_.IsChannelPlaying(channel));
  EXPECT_NEAR(audio_.GetChannelLength(channel), 4.0f, 0.01f);

  using Stopper = void (*)(cutscene::Video&);
  // The three ways to break off a video, all of which must silence its tracked sounds. The lambdas
  // capture nothing, so they convert to plain function pointers.
  const Stopper stoppers[] = {[](cutscene::Video& v) { v.Restart(); }, [](cutscene::Video& v) { v.Stop(); },
                              [](cutscene::Video& v) { v.Clear(); }};
  for (const Stopper stop : stoppers) {
    // A new video for each way, this time with ContainAudio read from the file instead of set on
    // the object.
    auto again = Load(VideoFile("ContainAudio = 1", {ObjectTable("a", {0, 59})}));
    again->PlayTriggerSound(again->GetObjects().front(), &longSound);
    ASSERT_EQ(again->GetTrackedChannels().size(), 1u);
    // Copied out before stopping, because the list is empty afterwards and the channel could no
    // longer be asked about.
    const audio::Channel held = again->GetTrackedChannels().front();
    stop(*again);
    EXPECT_TRUE(again->GetTrackedChannels().empty());
    EXPECT_FALSE(audio_.IsChannelPlaying(held));
  }
}

// The tracked channels serve as evidence here: with ContainAudio on, a 4-second sound that was
// started shows up in the list.
TEST_F(VideoSoundTest, KeyframeSoundsPlayWhilePlayingButNotWhileSkipping) {
  const std::string keyframes =
      "{ Frame = 0, Pos = { 0.5, 0.5 } }, { Frame = 30, Pos = { 0.5, 0.5 }, TriggerSound = 'long.wav' },"
      "{ Frame = 59, Pos = { 0.5, 0.5 } }";
  for (const bool skipping : {false, true}) {
    SCOPED_TRACE(skipping);
    auto video = Load("VideoSettings = { ContainAudio = 1 }\nVideoObjects = { { Type = 'sprite', Vis = 'fake', "
                      "Timeline = { " + keyframes + " } } }\n");
    video->Tick(0.1f, false);
    // Set after the first tick, so that both rounds prepare in the same way and differ only from
    // here on.
    video->skipRequested = skipping;
    // In play each tick covers 3 frames, so about ten more are needed to get beyond frame 31,
    // while a skip gets near it in one. Leaving there keeps the video short of its end at frame
    // 60, and the limit of 12 stops the loop if the clock should stand still.
    for (int i = 0; i < 12 && video->GetFrameIndex() <= 31; ++i) video->Tick(0.1f, false);
    EXPECT_EQ(video->GetTrackedChannels().size(), skipping ? 0u : 1u);
    video->Stop();
  }
}

// --- Masks -------------------------------------------------------------------------------------

// A video with one mask object and one maskable layer over the mask area (0.25, 0.25)–(0.75, 0.75).
std::string MaskedVideo(const std::string& settings = "") {
  // settings follows the last table directly, so a caller has to begin it with ", ". No MaskMin or
  // MaskMax is given: the mask area then takes the total area.
  return VideoFile("TotalMin = { 0.25, 0.25 }, TotalMax = { 0.75, 0.75 }" + settings,
                   {ObjectTable("mask", {0, 59}, "Mask = 1, ID = 1"), ObjectTable("layer", {0, 59}, "ID = 2")});
}

// The capture happens in Tick and Render only draws its result. The mask's shape goes into the
// target's alpha first and the layers' colours after it, so one quad of the target shows the
// layers cut to the mask.
TEST_F(VideoTest, AMaskAreaGetsAPowerOfTwoTargetAndTheCaptureWritesAlphaThenColour) {
  auto video = Load(MaskedVideo());
  video->Tick(0.1f, false);
  // Half the screen is 683 × 384 pixels, and each side is rounded up to a power of two: 1024 and
  // 512.
  EXPECT_EQ(pool_->lastAcquire.substr(0, 10), "1024x512x3");
  EXPECT_NE(pool_->lastAcquire.find("cutscene::Video::Tick"), std::string::npos);
  EXPECT_EQ(video->GetMaskTarget(), &target_);
  EXPECT_TRUE(video->usesImageCache);
  // The used share of the target is snapped to whole screen pixels: 683 / 1024 × 1366 = 911.1,
  // rounded to 911, and 911 / 1366 gives about 0.667.
  EXPECT_FLOAT_EQ(video->GetMaskTargetExtent().x, std::round(683.0f / 1024.0f * 1366.0f) / 1366.0f);
  EXPECT_EQ(targetCalls_, (Lines{"begin", "clear 00000000", "end"}));
  ASSERT_EQ(graphics_.Draws().size(), 2u);
  EXPECT_EQ(graphics_.Draws()[0].colourWrite, 8) << "the mask into the alpha channel";
  EXPECT_EQ(graphics_.Draws()[1].colourWrite, 7) << "the layer into the colours";
  // All channels are writable again after the capture; left at 7, later draws would not reach the
  // alpha channel.
  EXPECT_EQ(graphics_.RenderState(kRenderColourWrite), 255);
  EXPECT_FLOAT_EQ(FakeVideoVis::counts.renderOrigins[0].x, 0.25f) << "drawn from origin + maskMin";

  // The frame drawn: one quad of the target instead of both objects.
  graphics_.Clear();
  video->Render(Vec2(0.0f, 0.0f), 1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  EXPECT_EQ(std::count(targetCalls_.begin(), targetCalls_.end(), "bind 0"), 1);

  // Nothing changed: the capture is kept; a moved view captures again on the next tick.
  target_.SetContentValid(true);
  targetCalls_.clear();
  video->Tick(0.0f, false);
  EXPECT_TRUE(targetCalls_.empty());
  // Render does not capture by itself when the origin changes. It only sets the flag, and the next
  // tick does the work, even one of zero length.
  video->Render(Vec2(0.1f, 0.0f), 1.0f);
  EXPECT_TRUE(video->forceTargetRefresh);
  video->Tick(0.0f, false);
  EXPECT_EQ(std::count(targetCalls_.begin(), targetCalls_.end(), "begin"), 1);
  // Counted over the whole test: the second capture goes into the target acquired at the start.
  EXPECT_EQ(Count("Acquire"), 1) << "the target is kept";
}

// Three ways to lose masking. DisableMask turns mask objects into ordinary layers, whereas a mask
// that was wanted but has no target is left out, because drawn plainly it would cover the picture.
// The pool's calls add up across the blocks.
TEST_F(VideoTest, WithoutMaskingTheMaskObjectsAreLayersOrNotDrawnAtAll) {
  {
    SCOPED_TRACE("DisableMask");
    auto video = Load(MaskedVideo(", DisableMask = 1"));
    video->Tick(0.1f, false);
    graphics_.Clear();
    video->Render(Vec2(0.0f, 0.0f), 1.0f);
    EXPECT_EQ(Count("Acquire"), 0);
    EXPECT_EQ(graphics_.Draws().size(), 2u) << "the mask is drawn as a layer";
  }
  {
    SCOPED_TRACE("no render targets");
    // Set before the tick that would acquire the target, and undone at the end of the block for
    // the next one.
    graphics_.SetRenderTargetsDisabled(true);
    auto video = Load(MaskedVideo());
    video->Tick(0.1f, false);
    graphics_.Clear();
    video->Render(Vec2(0.0f, 0.0f), 1.0f);
    EXPECT_EQ(Count("Acquire"), 0);
    EXPECT_EQ(graphics_.Draws().size(), 1u) << "only the layer";
    graphics_.SetRenderTargetsDisabled(false);
  }
  {
    SCOPED_TRACE("refused target");
    // The pool now answers with null, although the renderer does support targets.
    pool_->lent = nullptr;
    auto video = Load(MaskedVideo());
    video->Tick(0.1f, false);
    EXPECT_FALSE(video->IsMaskInUse());
    graphics_.Clear();
    video->Render(Vec2(0.0f, 0.0f), 1.0f);
    EXPECT_EQ(graphics_.Draws().size(), 1u) << "the layer drawn normally, the mask not at all";
    pool_->lent = &target_;
    video->Tick(0.1f, false);
    // Both calls come from this block, as the two before it made none: one refused, and one
    // granted after the pool could lend again.
    EXPECT_EQ(Count("Acquire"), 2) << "tried again on the next tick";
    EXPECT_TRUE(video->IsMaskInUse());
  }
}

// The areas measure -0.2 and 0 a side. Each side has a floor of 2 pixels, so no target of zero or
// negative size is ever asked for here.
TEST_F(VideoTest, AnInvertedOrEmptyMaskAreaGetsTheSmallestTarget) {
  for (const char* area : {"MaskMin = { 0.6, 0.6 }, MaskMax = { 0.4, 0.4 }", "MaskMin = { 0.5, 0.5 }, MaskMax = { 0.5, 0.5 }"}) {
    SCOPED_TRACE(area);
    auto video = Load(VideoFile(std::string("TotalMin = { 0, 0 }, TotalMax = { 1, 1 }, ") + area,
                                {ObjectTable("mask", {0, 59}, "Mask = 1")}));
    video->Tick(0.1f, false);
    EXPECT_EQ(pool_->lastAcquire.substr(0, 5), "2x2x3");
    // Destroyed by hand while the pool and its call list are still there to record the return.
    video.reset();
    EXPECT_EQ(poolCalls_.back(), "Release") << "the target goes back with the video";
  }
}

// --- Objects and files -------------------------------------------------------------------------

TEST_F(VideoTest, MissingIdsTakeTheSmallestFreeOneAndEqualIdsKeepTheirFileOrder) {
  const struct {
    std::vector<std::string> ids;
    std::vector<int> expected;
  } cases[] = {
      {{"", "", ""}, {0, 1, 2}},
      {{"", "ID = 1", ""}, {0, 1, 2}},
      {{"ID = 4", "", "ID = 0"}, {4, 0, 0}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> objects;
    for (size_t i = 0; i < c.ids.size(); ++i) objects.push_back(ObjectTable("o" + std::to_string(i), {0}, c.ids[i]));
    auto video = Load(VideoFile("", objects));
    // Read before anything is prepared, so the objects are still in file order: 4 comes first
    // although it is the largest.
    std::vector<int> ids;
    for (const cutscene::VideoObject* object : video->GetObjects()) ids.push_back(object->id);
    EXPECT_EQ(ids, c.expected);
  }
  auto video = Load(VideoFile("", {ObjectTable("first", {0}, "ID = 3"), ObjectTable("zero", {0}, "ID = 0"),
                                   ObjectTable("second", {0}, "ID = 3")}));
  // Prepare sorts by ID. The two objects with 3 must stay in file order, which takes a stable
  // sort; otherwise equal layers could swap places on screen.
  video->Prepare(false, false, false);
  Lines order;
  for (const cutscene::VideoObject* object : video->GetObjects()) order.push_back(object->name);
  EXPECT_EQ(order, (Lines{"zero", "first", "second"}));
}

// Scaled, the size is 0.5 × 0.25, and centred on (0.5, 0.5) the box reaches from (0.25, 0.375) to
// (0.75, 0.625). These are exact binary fractions, so the corner can be tested without a
// tolerance.
TEST_F(VideoTest, AnObjectWithoutVisualContainsTheBoxOfItsScaledSize) {
  cutscene::Video video;
  cutscene::VideoObject object(video);
  object.size = Vec2(0.25f, 0.125f);
  object.keyframeScale = 2.0f;
  object.position = Vec2(0.5f, 0.5f);
  EXPECT_TRUE(object.Contains(Vec2(0.75f, 0.625f))) << "edges count";
  EXPECT_FALSE(object.Contains(Vec2(0.76f, 0.5f)));
}

// A bad entry costs as little as possible. An unknown type or a value that is no table drops that
// entry alone; an unknown or missing visual keeps the object, with a null visual that callers have
// to expect.
TEST_F(VideoTest, UnknownKindsAndVisualsAreLoggedAndSkipped) {
  LogCapture log;
  auto video = Load(VideoFile("", {"{ Type = 'ghost' }", "42", ObjectTable("kept", {0}),
                                   "{ Type = 'sprite', Name = 'bare', Vis = 'nothing' }", "{ Type = 'sprite', Name = 'empty' }"}));
  EXPECT_TRUE(log.Contains(MSG_ERROR, "unable to create physics object ghost"));
  EXPECT_TRUE(log.Contains(MSG_ERROR, "unable to create visual object nothing"));
  // Of the five entries "ghost" and 42 are gone; "kept", "bare" and "empty" remain.
  ASSERT_EQ(video->GetObjects().size(), 3u);
  EXPECT_NE(video->FindObject("kept")->GetVisual(), nullptr);
  EXPECT_EQ(video->FindObject("bare")->GetVisual(), nullptr);
  EXPECT_EQ(video->FindObject("empty")->GetVisual(), nullptr);
  EXPECT_EQ(log.Count(MSG_ERROR, "unable to create visual object "), 2) << "the empty kind too";
}

TEST_F(VideoTest, MissingTablesKeepTheDefaultsAndAnInvertedTotalAreaBecomesTheScreen) {
  auto empty = Load("Nothing = 1\n");
  EXPECT_TRUE(empty->GetObjects().empty());
  EXPECT_FALSE(empty->loop || empty->disableMask || empty->containAudio || empty->absoluteRes);
  EXPECT_TRUE(empty->canSkip);
  EXPECT_FLOAT_EQ(empty->maskMax.x, 1.0f);

  // Only x is inverted, yet the whole area is replaced, and the mask area with it, although
  // MaskMin was given.
  auto inverted = Load(VideoFile("CanSkip = 1, TotalMin = { 0.8, 0.1 }, TotalMax = { 0.2, 0.9 }, MaskMin = { 0.3, 0.3 }",
                                 {ObjectTable("a", {0})}));
  for (const Vec2& corner : {inverted->totalMin, inverted->maskMin}) EXPECT_TRUE(corner.x == 0.0f && corner.y == 0.0f);
  for (const Vec2& corner : {inverted->totalMax, inverted->maskMax}) EXPECT_TRUE(corner.x == 1.0f && corner.y == 1.0f);
  EXPECT_TRUE(inverted->canSkip);
  EXPECT_EQ(inverted->nativeWidth, 1366) << "the screen's size by default";
}

// Saves a loaded video, checks the text for its keys, then loads the copy and compares. The three
// objects cover a visual, a mask, and no visual at all.
TEST_F(VideoTest, AWrittenVideoReadsBackTheSameWithItsSettingsInOrder) {
  auto video = Load(VideoFile("Looping = 1, ContainAudio = 1, TotalMin = { 0, 0 }, TotalMax = { 1, 1 }",
                              {ObjectTable("a", {0, 30}, "ID = 2, CanClick = 1"), ObjectTable("b", {5}, "Mask = 1"),
                               "{ Type = 'vanim', Name = 'c', ID = 7, Pos = { 0.1, 0.2 } }"}));
  ASSERT_TRUE(video->Save("cutscenes/copy.lua"));
  const std::string text = ReadFileBytes("cutscenes/copy.lua");
  const Lines keys = {"Looping", "CanSkip", "DisableMask", "NativeWidth", "NativeHeight", "TotalMin",
                      "TotalMax", "MaskMin", "MaskMax", "AbsoluteRes", "VideoObjects"};
  size_t at = text.find("VideoSettings");
  for (const std::string& key : keys) {
    SCOPED_TRACE(key);
    // Each search starts where the previous key was found, so a key written out of order is not
    // found and fails the test.
    const size_t found = text.find(key + " = ", at);
    ASSERT_NE(found, std::string::npos);
    at = found;
  }
  // ContainAudio is read from a file but is not among the keys written, so a saved copy starts
  // with the default.
  EXPECT_EQ(text.find("ContainAudio"), std::string::npos);
  const size_t bare = text.find("\"c\"");
  ASSERT_NE(bare, std::string::npos);
  // "c" is the last object, so searching from its name to the end of the text looks at its table
  // alone. "Vis" also matches the start of VisImage.
  EXPECT_EQ(text.find("Vis", bare), std::string::npos) << "no visual, no Vis, VisImage or Mask";

  cutscene::Video copy;
  ASSERT_TRUE(copy.Load("cutscenes/copy.lua"));
  ASSERT_EQ(copy.GetObjects().size(), video->GetObjects().size());
  EXPECT_TRUE(copy.loop);
  for (size_t i = 0; i < copy.GetObjects().size(); ++i) {
    const cutscene::VideoObject& a = *video->GetObjects()[i];
    const cutscene::VideoObject& b = *copy.GetObjects()[i];
    SCOPED_TRACE(a.name);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.id, b.id);
    EXPECT_EQ(a.canClick, b.canClick);
    // Numbers pass through text on the way, so places and sizes are compared with a small
    // tolerance.
    EXPECT_NEAR(a.position.x, b.position.x, 1e-4f);
    EXPECT_NEAR(a.size.y, b.size.y, 1e-4f);
    EXPECT_EQ(a.GetVisual() != nullptr, b.GetVisual() != nullptr);
    // Both may be null, which the check above accepts, so the mask flag is read only where there
    // is a visual.
    if (a.GetVisual()) {
      EXPECT_EQ(a.GetVisual()->isMask, b.GetVisual()->isMask);
    }
    EXPECT_EQ(a.GetTimeline().GetKeyframes().size(), b.GetTimeline().GetKeyframes().size());
  }
}

// Recording copies the object's present state into the keyframe of the given frame. Frame 30
// exists and is overwritten; frame 15 does not and is inserted between the two others.
TEST_F(VideoTest, RecordingAKeyframeFillsTheOneOfThatFrameOrAddsOne) {
  auto video = Load(VideoFile("", {ObjectTable("a", {0, 30})}));
  cutscene::VideoObject& object = *video->GetObjects().front();
  object.position = Vec2(0.2f, 0.3f);
  object.colour = 0x80FF0000u;
  object.RecordKeyframe(30);
  // A reference to the timeline's own list, so it also shows the keyframe added further down.
  const auto& keyframes = object.GetTimeline().GetKeyframes();
  ASSERT_EQ(keyframes.size(), 2u);
  EXPECT_FLOAT_EQ(keyframes[1]->pos.x, 0.2f);
  // The alpha byte 0x80 is 128, stored as 128 / 255 in w.
  EXPECT_FLOAT_EQ(keyframes[1]->color.w, 128.0f / 255.0f);
  // Frame 30 lies at 1.0 s. The curve gives the new position without another Prepare.
  EXPECT_FLOAT_EQ(object.GetTimeline().PositionAt(1.0f).x, 0.2f) << "rebuilt";

  object.keyframeScale = 3.0f;
  object.RecordKeyframe(15);
  ASSERT_EQ(keyframes.size(), 3u);
  EXPECT_EQ(keyframes[1]->frame, 15);
  EXPECT_FLOAT_EQ(keyframes[1]->scale, 3.0f) << "filled from the object";
  // sort follows the place in the list, so an insertion has to renumber it.
  EXPECT_EQ(keyframes[1]->sort, 1);

  // 0.5 s is frame 15, exactly the keyframe just added.
  video->SetTime(0.5f);
  int index = -1;
  EXPECT_EQ(object.FindCurrentKeyframe(&index), keyframes[1].get());
  EXPECT_EQ(index, 1);
}

// Up means towards the front of the list and down towards its end. Later objects lie on top, so a
// hit test answers from the end of the list back to the front.
TEST_F(VideoTest, ObjectsMoveInTheOrderOnlyWithinTheListAndAreCollectedFromTheTop) {
  auto video = Load(VideoFile("", {ObjectTable("a", {0}, "ID = 0"), ObjectTable("b", {0}, "ID = 1"),
                                   ObjectTable("c", {0}, "ID = 2")}));
  video->Prepare(false, false, false);
  const auto names = [&video] {
    Lines order;
    for (const cutscene::VideoObject* object : video->GetObjects()) order.push_back(object->name);
    return order;
  };
  // The first object cannot go up nor the last one down; both calls leave the order as it is.
  video->MoveObjectUp(video->FindObject("a"));
  video->MoveObjectDown(video->FindObject("c"));
  EXPECT_EQ(names(), (Lines{"a", "b", "c"}));
  video->MoveObjectDown(video->FindObject("a"));
  EXPECT_EQ(names(), (Lines{"b", "a", "c"}));
  video->MoveObjectUp(video->FindObject("c"));
  EXPECT_EQ(names(), (Lines{"b", "c", "a"}));

  // Without a visual the hit test falls back on each object's box. All three share the same place
  // and size, so the point hits them all and the order of the hits can be checked.
  for (cutscene::VideoObject* object : video->GetObjects()) object->SetVisual("");
  std::vector<cutscene::VideoObject*> hits;
  video->CollectObjectsAt(Vec2(0.5f, 0.5f), hits);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0]->name, "a");
  EXPECT_EQ(hits[2]->name, "b");
}

// --- The seam hosts use ----------------------------------------------------------------------

TEST(VideoFindTest, FindObjectAnswersTheFirstObjectOfExactlyThatName) {
  // Names are compared exactly, including case. Of two equal names the earlier object wins, and an
  // empty name finds nothing here.
  FakeVideo video;
  cutscene::VideoObject& first = video.Add("moth");
  video.Add("moth");
  cutscene::VideoObject& other = video.Add("Lamp");
  EXPECT_EQ(video.FindObject("moth"), &first);
  EXPECT_EQ(video.FindObject("Lamp"), &other);
  EXPECT_EQ(video.FindObject("lamp"), nullptr);
  EXPECT_EQ(video.FindObject(""), nullptr);
  EXPECT_EQ(video.GetTypeKey(), "video");
}

// Each entry handed back, with the manager's count of live entries at that moment.
struct Released {
  // Kept for comparing addresses only; an entry must not be used through these once its release is
  // over.
  std::vector<const cutscene::VFXEntry*> entries;
  std::vector<size_t> liveCounts;
};

void NoteRelease(cutscene::VFXEntry* entry, void* listener, void* /*userData*/) {
  auto* released = static_cast<Released*>(listener);
  released->entries.push_back(entry);
  // Asked from within the callback, which is the only moment that shows whether the manager still
  // holds the entry.
  released->liveCounts.push_back(cutscene::VFXEntryManager::Instance().GetLiveCount());
}

// A host that follows an entry has to let go of it while the pointer is still good, so the manager
// tells its listeners before it drops the entry.
TEST(VideoFindTest, HandingAnEntryBackTellsTheListenersOnceWhileItLives) {
  ScopedFakeVideoKind kind;
  cutscene::VFXEntryManager& manager = cutscene::VFXEntryManager::Instance();
  Released released;
  manager.EntryReleased.SetListener(&released, &NoteRelease, nullptr);
  cutscene::VFXEntry* entry = manager.Create("video", "clip");
  ASSERT_NE(entry, nullptr);
  // Measured instead of assumed, since the manager is shared by the whole process.
  const size_t live = manager.GetLiveCount();

  manager.Release(entry);
  EXPECT_EQ(released.entries, std::vector<const cutscene::VFXEntry*>{entry});
  EXPECT_EQ(released.liveCounts, std::vector<size_t>{live}) << "told while the entry is still held";
  EXPECT_EQ(manager.GetLiveCount(), live - 1);
  // Neither an entry already handed back nor null is reported or counted, so a second release does
  // no harm.
  manager.Release(entry);  // no longer held
  manager.Release(nullptr);
  EXPECT_EQ(released.entries.size(), 1u);
  // released is a local and the manager outlives it; a listener left behind would be called with a
  // dangling pointer.
  manager.EntryReleased.RemoveListener(&released);
  cutscene::ResetCutsceneState();
}

}  // namespace
