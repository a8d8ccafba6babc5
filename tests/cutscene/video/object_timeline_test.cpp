// An object's keyframe timeline: reading and writing its "Timeline" table, the interpolated state
// at a time, and which keyframe playback applies when.
#include "cutscene/video/object_timeline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/screen_metrics.h"
#include "cutscene/video/video_object.h"
#include "script/write_lua.h"
#include "tests/support/fake_cutscene_video.h"
#include "tests/support/log_capture.h"
#include "tests/support/lua_tables.h"
#include "tests/support/temp_dir.h"

namespace {

using cutscene::ObjectKeyframe;
using cutscene::ObjectTimeline;

// Seconds of a frame as the timeline counts them.
constexpr float kFrame = 0.033333335f;

class ObjectTimelineTest : public ::testing::Test {
 protected:
  // timeline_ is built on video_, so video_ has to stay declared before it. With absoluteRes set,
  // positions are held just as the table gives them, and the tests can compare them directly.
  ObjectTimelineTest() : timeline_(video_) { video_.absoluteRes = true; }

  // Reads the object table's text ("Object = { ... }").
  void Read(const std::string& objectText) {
    // The Lua state ends with this function, while the tests go on using the keyframes. The
    // timeline must therefore have taken its own copies by the time Read returns.
    LuaTables lua;
    timeline_.Read(lua.Run("Object = " + objectText, "Object"));
  }
  // Fields other than the frame and position keep their defaults. The caller gets ownership and
  // passes it on to AddKeyframe.
  std::unique_ptr<ObjectKeyframe> Keyframe(int frame, Vec2 pos) {
    auto keyframe = std::make_unique<ObjectKeyframe>();
    keyframe->frame = frame;
    keyframe->pos = pos;
    return keyframe;
  }
  // Lists the frames in the order the timeline holds them, without sorting here, so that comparing
  // the result also checks the timeline's own sorting.
  std::vector<int> Frames() const {
    std::vector<int> frames;
    for (const auto& keyframe : timeline_.GetKeyframes()) frames.push_back(keyframe->frame);
    return frames;
  }

  FakeVideo video_;
  ObjectTimeline timeline_;
};

TEST_F(ObjectTimelineTest, AnEmptyTimelineAppliesNothingAndWritesNothing) {
  Read("{ Timeline = {} }");
  cutscene::VideoObject target(video_);
  target.position = Vec2(0.7f, 0.7f);
  target.colour = 0x12345678u;
  // The flag goes in as true and comes out as true. With a keyframe present, the read at 0 s turns
  // it to false instead.
  bool passed = true;
  EXPECT_EQ(timeline_.Update(0.0f, 0.5f, &target, &passed), nullptr);
  EXPECT_TRUE(passed);
  EXPECT_FLOAT_EQ(target.position.x, 0.7f);
  EXPECT_EQ(target.colour, 0x12345678u);
}

TEST_F(ObjectTimelineTest, OneKeyframeHoldsStillAndIsAppliedOnReadAndOnceMorePastItsFrame) {
  Read("{ Timeline = { { Frame = 0, Pos = { 0.2, 0.3 }, Scale = 2, Rotation = 45, Color = { 1, 0, 0, 1 } } } }");
  cutscene::VideoObject target(video_);
  bool passed = true;
  // A borrowed pointer into the timeline, used to compare identity. Another Read would replace the
  // keyframes and leave it dangling.
  const ObjectKeyframe* only = timeline_.GetKeyframes().front().get();
  EXPECT_EQ(timeline_.Update(0.0f, 0.0f, &target, &passed), only);
  EXPECT_FALSE(passed) << "no sound or event on the read";
  EXPECT_EQ(timeline_.Update(0.0f, 0.02f, &target, &passed), nullptr);
  EXPECT_EQ(timeline_.Update(0.02f, 0.04f, &target, &passed), only);
  EXPECT_TRUE(passed);
  EXPECT_EQ(timeline_.Update(0.04f, 5.0f, &target, &passed), nullptr);
  // Equal start and end times ask for the state at one moment. Times before the start and far past
  // the end are included, and the flag pointer may be null.
  for (float time : {-3.0f, 0.0f, 0.5f, 100.0f}) {
    SCOPED_TRACE(time);
    timeline_.Update(time, time, &target, nullptr);
    EXPECT_FLOAT_EQ(target.position.x, 0.2f);
    EXPECT_FLOAT_EQ(target.position.y, 0.3f);
    EXPECT_FLOAT_EQ(target.keyframeScale, 2.0f);
    EXPECT_FLOAT_EQ(target.rotation, 45.0f);
    // The table lists red, green, blue, alpha, while the packed value has alpha in the top byte: {
    // 1, 0, 0, 1 } becomes 0xFFFF0000.
    EXPECT_EQ(target.colour, 0xFFFF0000u);
  }
}

TEST_F(ObjectTimelineTest, PlaybackAppliesEachKeyframeWhenItsFrameIsPassed) {
  // The keyframes are given out of order on purpose: Read has to sort them, or playback would meet
  // frame 30 before frame 0.
  Read("{ Timeline = { { Frame = 30, Pos = { 1, 1 } }, { Frame = 0 } } }");
  ASSERT_EQ(Frames(), (std::vector<int>{0, 30}));
  const ObjectKeyframe* first = timeline_.GetKeyframes()[0].get();
  const ObjectKeyframe* second = timeline_.GetKeyframes()[1].get();
  // The steps are one continuous playback, each starting where the last one ended. At 1.0 s the
  // division by the frame time, a float slightly above 1/30, falls just short of 30, so the second
  // keyframe has to wait for 1.001 s.
  const struct {
    float time;
    const ObjectKeyframe* applied;
    bool passed;
  } steps[] = {
      {0.0f, first, false},   // the read
      {0.02f, nullptr, false},
      {0.034f, first, true},  // the first time above 1/30 s
      {0.5f, nullptr, true},
      {1.0f, nullptr, true},  // still frame 29
      {1.001f, second, true},
      {1.5f, nullptr, true},
  };
  float previous = 0.0f;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.time);
    // Starts as the opposite of the expected value, so a step in which Update leaves the flag
    // alone fails.
    bool passed = !step.passed;
    // The target may be null: the keyframe and the flag are still worked out.
    EXPECT_EQ(timeline_.Update(previous, step.time, nullptr, &passed), step.applied);
    EXPECT_EQ(passed, step.passed);
    previous = step.time;
  }
}

TEST_F(ObjectTimelineTest, ValuesHoldBeforeTheFirstAndAfterTheLastAndStepIn256ths) {
  Read("{ Timeline = { { Frame = 30, Pos = { 0.1, 0.2 } }, { Frame = 60, Pos = { 0.9, 0.8 } } } }");
  // Frame 30 is at about 1 s and frame 60 at about 2 s, so 0 s lies before the first keyframe and
  // 10 s far behind the last. Both take the nearest keyframe's value and nothing is extrapolated.
  EXPECT_FLOAT_EQ(timeline_.PositionAt(0.0f).x, 0.1f);
  EXPECT_FLOAT_EQ(timeline_.PositionAt(10.0f).y, 0.8f);

  // Twenty seconds: the scale changes every 20/256 s, not in between.
  Read("{ Timeline = { { Frame = 0, Scale = 0 }, { Frame = 600, Scale = 255 } } }");
  cutscene::VideoObject target(video_);
  const auto scaleAt = [&](float time) {
    timeline_.Update(time, time, &target, nullptr);
    return target.keyframeScale;
  };
  // 20 / 256 is 0.078125 s. For k = 0, the times 0.01 and 0.068125 fall in the same step and must
  // give equal scales, while 0.088125 is in the next one and must give a larger scale. The 0.01 s
  // margin keeps rounding at the borders out of the test.
  const float step = 20.0f / 256.0f;
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_FLOAT_EQ(scaleAt(k * step + 0.01f), scaleAt((k + 1) * step - 0.01f));
    EXPECT_LT(scaleAt(k * step + 0.01f), scaleAt((k + 1) * step + 0.01f));
  }
}

TEST_F(ObjectTimelineTest, TheSplinePathNeedsThreeKeyframesAndTheMirrorAppliesOnce) {
  Read("{ Timeline = { { Frame = 0, Pos = { 0, 0 } }, { Frame = 10, Pos = { 0.1, 0.5 } },"
       " { Frame = 20, Pos = { 0.2, 0.1 } }, { Frame = 30, Pos = { 0.9, 0.9 } } } }");
  // Set once for the whole test: the later Reads rely on it staying set, so Read must not reset
  // it.
  timeline_.useSpline = true;
  const float duration = timeline_.GetDuration();
  // With n = 4 the last keyframe, j = 3, is reached at 3/4 of the duration, although its frame 30
  // is the very end. The remaining quarter is spent at rest there.
  EXPECT_NEAR(timeline_.PositionAt(0.75f * duration).x, 0.9f, 1e-4f);
  EXPECT_NEAR(timeline_.PositionAt(0.75f * duration).y, 0.9f, 1e-4f);
  for (float t : {0.8f, 0.9f, 1.0f, 2.0f}) {
    SCOPED_TRACE(t);
    EXPECT_FLOAT_EQ(timeline_.PositionAt(t * duration).x, 0.9f) << "rests at the last position";
  }
  // The path passes keyframe j at j / n of the duration, whatever the frames say.
  EXPECT_NEAR(timeline_.PositionAt(0.25f * duration).y, 0.5f, 1e-4f);
  // Halfway between the first two keyframes, so the value comes from the curve itself and not from
  // a keyframe. Mirroring turns x into 1 - x; doing it twice would give x back, which the next
  // check would catch.
  const Vec2 curved = timeline_.PositionAt(0.125f * duration);
  video_.mirrored = true;
  EXPECT_FLOAT_EQ(timeline_.PositionAt(0.125f * duration).x, 1.0f - curved.x);
  video_.mirrored = false;

  // Three keyframes still follow the spline; two follow the lines between them.
  Read("{ Timeline = { { Frame = 0, Pos = { 0, 0 } }, { Frame = 15, Pos = { 0.5, 1 } }, { Frame = 30, Pos = { 1, 0 } } } }");
  // At a third of the duration the spline is at keyframe 1, x = 0.5. Straight lines timed by the
  // frames would be at about x = 0.33 there, since frame 15 is the middle, so the check tells the
  // two paths apart.
  const float third = timeline_.GetDuration() / 3.0f;
  EXPECT_NEAR(timeline_.PositionAt(third).x, 0.5f, 1e-4f) << "the spline passes keyframe 1 at 1/3";
  Read("{ Timeline = { { Frame = 0, Pos = { 0, 0 } }, { Frame = 30, Pos = { 1, 0.5 } } } }");
  const float half = timeline_.GetDuration() / 2.0f;
  // Half the duration picks sample 128 of the 256, numbered 0 to 255. That sample lies at 128 /
  // 255, about 0.502, and the tolerance is tight enough to tell it from 0.5.
  EXPECT_NEAR(timeline_.PositionAt(half).x, 128.0f / 255.0f, 1e-5f);
  video_.mirrored = true;
  EXPECT_NEAR(timeline_.PositionAt(half).x, 1.0f - 128.0f / 255.0f, 1e-5f);
}

TEST_F(ObjectTimelineTest, ColoursAreTintedByTheEntryAndKeepTheirLowByte) {
  Read("{ Timeline = { { Frame = 0, Color = { 1.2, 1, 0.5, 1 } } } }");
  // The fraction is cut off, not rounded: 0.5 × 255 = 127.5 becomes 127, or 0x7F. The red value
  // 306 is 256 + 50, and its low byte 50 is 0x32.
  EXPECT_EQ(timeline_.ColorAt(0.0f), 0xFF32FF7Fu) << "1.2 × 255 = 306, stored as 50";
  // The tint is taken at the time of the call, with no new Read. Halving green turns 0xFF into
  // 0x7F and leaves the other channels as they were.
  video_.color = Vec4(1.0f, 0.5f, 1.0f, 1.0f);
  EXPECT_EQ(timeline_.ColorAt(0.0f), 0xFF327F7Fu);
}

TEST_F(ObjectTimelineTest, ReadMapsNativePositionsAndGivesWrongKeysTheirDefaults) {
  // The screen size is global and is put back further down. The checks in between are EXPECTs,
  // which do not leave the test, so the restore is reached even when one fails.
  const math::ScreenMetrics saved = math::GetScreenMetrics();
  math::PublishScreenSize(1366, 768);
  // The native picture is half as wide as the screen and equally high. Centred, it covers x from
  // 0.25 to 0.75, so a native x of 0 maps to 0.25 and 1 to 0.75, while y stays at 0.5.
  video_.nativeWidth = 683;
  video_.nativeHeight = 768;
  const std::string text = "{ Timeline = { { Frame = 0, Pos = { 0, 0.5 } }, { Frame = 9, Pos = { 1, 0.5 } } } }";
  video_.absoluteRes = false;
  Read(text);
  EXPECT_FLOAT_EQ(timeline_.GetKeyframes()[0]->pos.x, 0.25f);
  EXPECT_FLOAT_EQ(timeline_.GetKeyframes()[1]->pos.x, 0.75f);
  EXPECT_FLOAT_EQ(timeline_.GetKeyframes()[1]->pos.y, 0.5f);
  video_.absoluteRes = true;
  Read(text);
  EXPECT_FLOAT_EQ(timeline_.GetKeyframes()[0]->pos.x, 0.0f);
  EXPECT_FLOAT_EQ(timeline_.GetKeyframes()[1]->pos.x, 1.0f);
  math::PublishScreenSize(saved.width, saved.height);

  Read("{ Timeline = { { Frame = 4, IsVisible = 'yes', Scale = 'big', Color = 'white', Rotation = 1/0,"
       " IsAdditive = 1, IsFlipped = 0, Image = 'moth.png', Sort = 2 }, 'not a table' } }");
  // The string element still makes a keyframe, with frame 0. It sorts ahead of the one at frame 4,
  // so the keyframe with the wrong keys is at index 1.
  ASSERT_EQ(Frames(), (std::vector<int>{0, 4}));
  const ObjectKeyframe& read = *timeline_.GetKeyframes()[1];
  EXPECT_TRUE(read.isVisible);
  EXPECT_FLOAT_EQ(read.scale, 1.0f);
  EXPECT_FLOAT_EQ(read.rotation, 0.0f) << "an infinity from the file takes the default";
  // The four channels add up to 4, which stands for the default white.
  EXPECT_FLOAT_EQ(read.color.x + read.color.y + read.color.z + read.color.w, 4.0f);
  EXPECT_TRUE(read.isAdditive);
  // A number is accepted as a flag and 0 means false here, although Lua itself treats 0 as true.
  EXPECT_FALSE(read.isFlipped);
  EXPECT_EQ(read.image, "moth.png");
  EXPECT_EQ(read.sort, 2);
  EXPECT_TRUE(timeline_.GetKeyframes()[0]->isVisible) << "a non-table element gives defaults";

  LogCapture log;
  for (const char* missing : {"{}", "{ Timeline = 3 }"}) {
    SCOPED_TRACE(missing);
    // Puts a keyframe in first, so that the empty result shows the next Read cleared it.
    Read("{ Timeline = { { Frame = 1 } } }");
    Read(missing);
    EXPECT_TRUE(timeline_.GetKeyframes().empty());
  }
  EXPECT_TRUE(log.Lines().empty()) << "bad tables are not logged";
}

TEST_F(ObjectTimelineTest, WriteGivesTheKeyframesSortedWithTheirPositionsAsHeld) {
  Read("{ Timeline = { { Frame = 20, Pos = { 0.5, 0.25 }, TriggerEvent = 'ring', IsVisible = false },"
       " { Frame = 5, Pos = { 0.125, 0.75 }, TriggerSound = 'bell', Sort = 3 } } }");
  TempDir dir;
  const std::string path = dir.File("object.lua");
  {
    // The writer has its own block so that it is destroyed before the file is read back.
    WriteLua writer;
    ASSERT_TRUE(writer.Open(path));
    writer.BeginTable("Object");
    timeline_.Write(writer);
    writer.EndTable(false);
  }
  const std::string text = ReadFileBytes(path);
  EXPECT_LT(text.find("Frame"), text.find("Pos"));
  EXPECT_LT(text.find("IsFlipped"), text.find("TriggerEvent"));
  EXPECT_LT(text.find("Image"), text.find("Sort"));

  // Stays in scope to the end of the test, because the table it produced is read once more in the
  // last check.
  LuaTables lua;
  const script::LuaObject object = lua.Run(text, "Object");
  ObjectTimeline copy(video_);
  copy.Read(object);
  ASSERT_EQ(copy.GetKeyframes().size(), 2u);
  const ObjectKeyframe& early = *copy.GetKeyframes()[0];
  const ObjectKeyframe& late = *copy.GetKeyframes()[1];
  EXPECT_EQ(early.frame, 5);
  EXPECT_FLOAT_EQ(early.pos.y, 0.75f);
  EXPECT_EQ(early.triggerSound, "bell");
  EXPECT_EQ(early.sort, 3);
  EXPECT_EQ(late.frame, 20);
  EXPECT_FLOAT_EQ(late.pos.x, 0.5f);
  EXPECT_EQ(late.triggerEvent, "ring");
  EXPECT_FALSE(late.isVisible);
  // The first element of the written table is the earlier keyframe.
  EXPECT_EQ(script::GetInt(script::GetField(object, "Timeline").RawGetAt(1), "Frame", -1), 5);
}

TEST_F(ObjectTimelineTest, KeyframesSharingOneFrameHoldTheFirstOfThemStill) {
  Read("{ Timeline = { { Frame = 5, Pos = { 0.2, 0.2 }, Scale = 3 }, { Frame = 5, Pos = { 0.8, 0.8 } } } }");
  cutscene::VideoObject target(video_);
  // The two keyframes span no time, so interpolating between them would divide by zero. The times
  // lie before, at and after the shared frame; the first keyframe listed wins at all three, and
  // the position stays finite.
  for (float time : {0.0f, 5 * kFrame, 1.0f}) {
    SCOPED_TRACE(time);
    timeline_.Update(time, time, &target, nullptr);
    EXPECT_FLOAT_EQ(target.position.x, 0.2f);
    EXPECT_FLOAT_EQ(target.keyframeScale, 3.0f);
    EXPECT_TRUE(std::isfinite(timeline_.PositionAt(time).y));
  }
}

TEST_F(ObjectTimelineTest, EditingRebuildsAtOnceAndFindsKeyframesAroundAFrame) {
  timeline_.AddKeyframe(Keyframe(20, Vec2(1.0f, 1.0f)));
  timeline_.AddKeyframe(Keyframe(0, Vec2(0.0f, 0.0f)));
  timeline_.AddKeyframe(Keyframe(10, Vec2(0.5f, 0.5f)));
  EXPECT_EQ(Frames(), (std::vector<int>{0, 10, 20}));
  // No Read has taken place here, so adding alone must have rebuilt the values: frame 20 is at
  // about 0.667 s.
  EXPECT_FLOAT_EQ(timeline_.PositionAt(20 * kFrame).x, 1.0f);

  // A frame of -1 stands for no keyframe found. The search backwards includes the frame itself and
  // the one forwards does not: frame 10 gives 10 and 20. With nothing after the frame, as for 25,
  // the index is the number of keyframes, 3.
  const struct {
    int frame;
    int atOrBefore;
    int after;
    int afterIndex;
  } cases[] = {{-1, -1, 0, 0}, {10, 10, 20, 2}, {25, 20, -1, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frame);
    const ObjectKeyframe* before = timeline_.LastKeyframeAtOrBefore(c.frame);
    EXPECT_EQ(before ? before->frame : -1, c.atOrBefore);
    int index = -1;
    const ObjectKeyframe* after = timeline_.FirstKeyframeAfter(c.frame, &index);
    EXPECT_EQ(after ? after->frame : -1, c.after);
    EXPECT_EQ(index, c.afterIndex);
  }

  const ObjectKeyframe* last = timeline_.GetKeyframes().back().get();
  // The timeline owns its keyframes, so last must not be used after this call.
  EXPECT_TRUE(timeline_.RemoveKeyframe(last));
  EXPECT_EQ(Frames(), (std::vector<int>{0, 10}));
  EXPECT_FLOAT_EQ(timeline_.PositionAt(10 * kFrame).x, 0.5f) << "rebuilt without it";
  // A keyframe the timeline does not hold is refused, and the list stays as it was.
  ObjectKeyframe stranger;
  EXPECT_FALSE(timeline_.RemoveKeyframe(&stranger));
  EXPECT_EQ(Frames(), (std::vector<int>{0, 10}));
}

}  // namespace
