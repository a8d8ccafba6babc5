// The video editor's colour brush: the object's colour follows the picker, an accepted colour is
// reported once and ends the brush, and F records the object's key at the video's frame.
#include "editor/cutscene/video_color_brush.h"

#include <gtest/gtest.h>

#include "cutscene/cutscene_startup.h"
#include "cutscene/video/video.h"
#include "cutscene/video/video_object.h"
#include "tests/support/fake_video_editor.h"

namespace {

using cutscene::ObjectEdit;
using cutscene::VideoColorBrush;

class VideoColorBrushTest : public ::testing::Test {
 protected:
  // The body runs before the members are destroyed, so the cutscene state is reset while the
  // video, the object and the editor still exist.
  ~VideoColorBrushTest() override { cutscene::ResetCutsceneState(); }

  // The order of these members matters: the object is built from the video and the editor takes
  // its address, so the video must come first and is destroyed last.
  cutscene::Video video_;
  cutscene::VideoObject object_{video_};
  FakeVideoEditor editor_{&video_};
};

TEST_F(VideoColorBrushTest, TheColourStartsFromTheObjectsAndFollowsThePicker) {
  // The colour is packed as alpha, red, green, blue: 0x80 is alpha 128 of 255 and goes to w, 0xFF
  // is a full red and goes to x.
  object_.colour = 0x80FF0000u;
  VideoColorBrush brush(&editor_, &object_);
  EXPECT_FLOAT_EQ(brush.GetColor().x, 1.0f);
  EXPECT_FLOAT_EQ(brush.GetColor().y, 0.0f);
  EXPECT_FLOAT_EQ(brush.GetColor().z, 0.0f);
  EXPECT_FLOAT_EQ(brush.GetColor().w, 128.0f / 255.0f);

  brush.ChangeColor(Vec4(0.0f, 1.0f, 0.5f, 0.25f));
  EXPECT_EQ(object_.colour, MakeColorARGB(0.0f, 1.0f, 0.5f, 0.25f));
  EXPECT_TRUE(editor_.reports.empty()) << "a change on the way is no edit yet";
  EXPECT_FALSE(brush.IsFinished());

  brush.ChangeColor(Vec4(0.2f, 0.4f, 0.6f, 1.0f));
  // Two changes came before, yet one report is expected: accepting the colour is the edit, and the
  // object already holds the last colour picked.
  brush.PickColor();
  EXPECT_EQ(object_.colour, MakeColorARGB(0.2f, 0.4f, 0.6f, 1.0f));
  ASSERT_EQ(editor_.reports.size(), 1u);
  EXPECT_EQ(editor_.reports[0].object, &object_);
  EXPECT_EQ(editor_.reports[0].edit, ObjectEdit::kColor);
  EXPECT_TRUE(brush.IsFinished());
}

TEST_F(VideoColorBrushTest, WithoutAnObjectThePickerChangesNothingAndReportsNothing) {
  VideoColorBrush brush(&editor_, nullptr);
  brush.ChangeColor(Vec4(0.2f, 0.4f, 0.6f, 1.0f));
  brush.PickColor();
  EXPECT_TRUE(editor_.reports.empty());
  EXPECT_TRUE(brush.IsFinished());
  EXPECT_TRUE(brush.OnKeyDown(VideoColorBrush::kKeyframeKey)) << "F is the brush's even without an object";
  EXPECT_EQ(editor_.timelineRefreshes, 0);
}

TEST_F(VideoColorBrushTest, FRecordsTheObjectsStateAsTheKeyOfTheVideosCurrentFrame) {
  struct Case {
    float time;
    int frame;
  };
  // 0.05 s is frame 1.5 at 30 frames a second: the key goes to the frame the clock reaches.
  const Case cases[] = {{0.0f, 0}, {0.05f, 2}};
  for (const Case& c : cases) {
    // A new object for each case keeps the count of one keyframe true; with a shared one the
    // second case would find two.
    cutscene::VideoObject object(video_);
    video_.SetTime(c.time);
    object.position = Vec2(0.25f, 0.75f);
    object.colour = 0x80FF0000u;
    object.visible = true;
    // The editor is shared by both cases, so its counter starts again from zero here.
    editor_.timelineRefreshes = 0;
    VideoColorBrush brush(&editor_, &object);
    EXPECT_TRUE(brush.OnKeyDown(VideoColorBrush::kKeyframeKey)) << c.time;
    const cutscene::ObjectKeyframe* key = object.GetTimeline().FindKeyframe(c.frame);
    ASSERT_NE(key, nullptr) << c.time;
    EXPECT_EQ(object.GetTimeline().GetKeyframes().size(), 1u);
    EXPECT_FLOAT_EQ(key->pos.x, 0.25f);
    EXPECT_FLOAT_EQ(key->pos.y, 0.75f);
    EXPECT_FLOAT_EQ(key->color.x, 1.0f);
    EXPECT_FLOAT_EQ(key->color.w, 128.0f / 255.0f);
    // Scale and sort are not set above; these are the values that an untouched object gives its
    // key.
    EXPECT_FLOAT_EQ(key->scale, 1.0f);
    EXPECT_TRUE(key->isVisible);
    EXPECT_EQ(key->sort, 1);
    EXPECT_EQ(editor_.timelineRefreshes, 1) << c.time;
  }
}

TEST_F(VideoColorBrushTest, OnlyFIsTakenAndNotWhileATextFieldHasTheFocus) {
  VideoColorBrush brush(&editor_, &object_);
  EXPECT_FALSE(brush.OnKeyDown('G'));
  EXPECT_FALSE(brush.OnKeyDown(VideoColorBrush::kKeyframeKey + 32)) << "the character f is no key code";
  {
    // The focus lasts to the end of this block, so the same key is refused here and taken further
    // down.
    ScopedTextFocus typing;
    EXPECT_FALSE(brush.OnKeyDown(VideoColorBrush::kKeyframeKey));
  }
  EXPECT_TRUE(object_.GetTimeline().GetKeyframes().empty());

  // A closed timeline panel holds back just the refresh; the keyframe is recorded all the same.
  editor_.timelineOpen = false;
  EXPECT_TRUE(brush.OnKeyDown(VideoColorBrush::kKeyframeKey));
  EXPECT_EQ(object_.GetTimeline().GetKeyframes().size(), 1u);
  EXPECT_EQ(editor_.timelineRefreshes, 0) << "a closed panel is not refreshed";
}

}  // namespace
