// Named property tracks: keyed values by frame, the track set read and written as a "Timeline"
// table, and the editor panel's boxes, hits and key drags.
#include "cutscene/particles/cutscene_timeline.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "graphics/dd_man.h"
#include "script/write_lua.h"
#include "tests/support/log_capture.h"
#include "tests/support/lua_tables.h"
#include "tests/support/temp_dir.h"
#include "ui/fonts/font_manager.h"

namespace {

using cutscene::FloatTrack;
using cutscene::PropertyTrack;
using cutscene::StringTrack;
using cutscene::TimelineDrag;
using cutscene::TimelinePanel;
using cutscene::TimelineSet;
using cutscene::Vec2Track;
using cutscene::Vec4Track;
using Frames = std::vector<int>;

// Passing -1 for both ends asks for an unbounded range. The frames come back latest first, so the
// lists expected below run downwards, such as 10 then 0.
Frames KeyFrames(PropertyTrack& track) {
  Frames frames;
  track.GetKeyFrames(-1, -1, frames);
  return frames;
}

// Keys are set out of order on purpose: the track has to sort them by frame before it can mix
// neighbours.
TEST(PropertyTrackTest, CurveTracksMixNeighbouringKeysIn256StepsAndHoldTheLast) {
  FloatTrack ramp;
  ramp.SetKey(30, 1.0f);
  ramp.SetKey(0, 0.0f);
  // Frame 15 is halfway between the keys at 0 and 30. Half of 256 steps is 128, and the weight is
  // 128 / 255, about 0.502, so an exact 0.5 would fail here.
  EXPECT_FLOAT_EQ(ramp.Evaluate(15), 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(ramp.Evaluate(40), 1.0f);
  EXPECT_FLOAT_EQ(ramp.Evaluate(0), 0.0f);

  // The keys are spread from frame 0 to the last key.
  FloatTrack late;
  late.SetKey(50, 0.2f);
  late.SetKey(100, 1.0f);
  EXPECT_FLOAT_EQ(late.Evaluate(0), 0.2f);
  // The two keys act as if they stood at frames 0 and 100, so frame 50 is the midpoint although a
  // key was set there: 0.2 + 0.8 * 128 / 255 is about 0.602, which the tolerance of 0.01 admits.
  EXPECT_NEAR(late.Evaluate(50), 0.6f, 0.01f);

  // A single key at frame 0 holds at every frame, rather than dividing by zero.
  FloatTrack single;
  single.SetKey(0, 0.7f);
  for (int frame : {0, 7, 1000}) EXPECT_FLOAT_EQ(single.Evaluate(frame), 0.7f) << frame;

  Vec2Track path;
  path.SetKey(0, Vec2(0.0f, 1.0f));
  path.SetKey(30, Vec2(1.0f, 0.0f));
  EXPECT_FLOAT_EQ(path.Evaluate(15).x, 128.0f / 255.0f);
  // The falling component gets the complementary weight, 255 - 128 = 127 steps, so the two weights
  // add up to exactly one.
  EXPECT_FLOAT_EQ(path.Evaluate(15).y, 127.0f / 255.0f);
  Vec4Track colour;
  colour.SetKey(0, Vec4(0.0f, 0.0f, 0.0f, 1.0f));
  colour.SetKey(10, Vec4(1.0f, 0.5f, 0.0f, 1.0f));
  // On the last key the value comes out unmixed, with no trace of the 256-step rounding.
  EXPECT_FLOAT_EQ(colour.Evaluate(10).y, 0.5f);
  EXPECT_FLOAT_EQ(colour.Evaluate(10).w, 1.0f);
}

TEST(PropertyTrackTest, StringTracksStepToTheNextKeyAndAnswerTheDefaultBeforeTheFirst) {
  StringTrack images;
  images.SetKey(100, "b.png");
  images.SetKey(0, "a.png");
  const struct {
    int frame;
    const char* image;
  } cases[] = {{0, "a.png"}, {1, "b.png"}, {100, "b.png"}, {500, "b.png"}};
  // A frame between keys takes the later key, not the earlier one: frame 1 already answers with
  // the image keyed at 100. Past the last key its string is held.
  for (const auto& c : cases) EXPECT_EQ(images.Evaluate(c.frame), c.image) << c.frame;

  StringTrack later;
  later.defaultValue = "none.png";
  later.SetKey(10, "c.png");
  // Stepping forward applies only between keys. Ahead of the first key, frames 0 and 9 answer
  // defaultValue, not the coming "c.png".
  for (int frame : {0, 9}) EXPECT_EQ(later.Evaluate(frame), "none.png") << frame;
  EXPECT_EQ(later.Evaluate(10), "c.png");
}

TEST(PropertyTrackTest, KeysMoveOnlyFromAKeyToAFreeFrameAndRemovalsTakeOnlyWhatTheyName) {
  FloatTrack track;
  track.SetKey(0, 1.0f);
  track.SetKey(10, 2.0f);
  track.SetKey(10, 3.0f);  // replaces
  EXPECT_EQ(track.KeyCount(), 2);
  EXPECT_FALSE(track.MoveKey(0, 10)) << "onto a key";
  EXPECT_FALSE(track.MoveKey(5, 20)) << "no key to move";
  // A move onto its own frame is refused like any other occupied target, so false does not by
  // itself mean that the key was missing.
  EXPECT_FALSE(track.MoveKey(10, 10));
  EXPECT_EQ(KeyFrames(track), (Frames{10, 0}));
  EXPECT_TRUE(track.MoveKey(10, 30));
  EXPECT_EQ(KeyFrames(track), (Frames{30, 0}));
  // The value travels with its key: 3.0 is what the second SetKey at frame 10 left there before
  // the move to 30.
  EXPECT_FLOAT_EQ(track.Evaluate(30), 3.0f);

  const struct {
    int index;
    Frames left;
  } removals[] = {{0, {20, 10}}, {2, {10, 0}}, {1, {20, 0}}, {-1, {20, 10, 0}}, {3, {20, 10, 0}}};
  // RemoveKeyAt counts from the earliest frame, the reverse of the order KeyFrames lists: index 0
  // takes frame 0 and index 2 takes frame 20. The indices -1 and 3 fall outside the three keys and
  // change nothing.
  for (const auto& r : removals) {
    SCOPED_TRACE(r.index);
    FloatTrack keys;
    for (int frame : {0, 10, 20}) keys.SetKey(frame, 1.0f);
    keys.RemoveKeyAt(r.index);
    EXPECT_EQ(KeyFrames(keys), r.left);
  }
  track.RemoveKey(30);
  track.RemoveKey(99);
  EXPECT_EQ(KeyFrames(track), Frames{0});
  Frames ranged;
  for (int frame : {5, 15, 25}) track.SetKey(frame, 0.0f);
  // Both ends of the range count. Of the keys at 0, 5, 15 and 25 the range 5 to 15 gives 15 and 5.
  track.GetKeyFrames(5, 15, ranged);
  EXPECT_EQ(ranged, (Frames{15, 5}));
}

// A set with the tracks a particle group has a few of.
class TimelineSetTest : public ::testing::Test {
 protected:
  // The set takes ownership of each track and hands back a plain pointer to it. The casts rely on
  // that pointer being the very object passed in, which holds because the three names differ; a
  // repeated name would give null.
  TimelineSetTest() {
    size_ = static_cast<FloatTrack*>(set_.AddTrack("Size", std::make_unique<FloatTrack>(), 0xFF00FF00u));
    pos_ = static_cast<Vec2Track*>(set_.AddTrack("Pos", std::make_unique<Vec2Track>(), 0xFFFF0000u));
    image_ = static_cast<StringTrack*>(set_.AddTrack("Image", std::make_unique<StringTrack>(), 0xFF0000FFu));
    dd::DDMan::Instance().Clear();
  }
  // The debug drawing and font managers are shared by the whole process, so boxes and prints left
  // here would be counted by whichever test runs next.
  ~TimelineSetTest() override {
    dd::DDMan::Instance().Clear();
    FontManager::Instance().Shutdown();
  }

  // The Lua tables die when this returns, so the later checks see just what the set took over for
  // itself. Repeated calls work on the same set, which lets a test read one text on top of
  // another.
  void Read(const std::string& timelineText) {
    LuaTables lua;
    set_.Read(lua.Run("Timeline = " + timelineText, "Timeline"));
  }
  // A half-width panel over 100 frames makes a frame 0.005 wide, and a height of 0.3 makes rows of
  // 0.1. The bounds start as a single point at the origin because RenderPanel grows them from
  // whatever it is given.
  TimelinePanel Panel() const {
    TimelinePanel panel;
    panel.origin = Vec2(0.1f, 0.2f);
    panel.width = 0.5f;
    panel.height = 0.3f;
    panel.emptyHeight = 0.05f;
    panel.boundsMin = panel.boundsMax = panel.origin;
    panel.firstFrame = 0;
    panel.frameCount = 100;
    return panel;
  }
  static Vec2 Centre(const Vec2& min, const Vec2& max) { return (min + max) * 0.5f; }

  TimelineSet set_;
  // These three point into set_, which owns the tracks, and must not be deleted or used beyond its
  // lifetime.
  FloatTrack* size_;
  Vec2Track* pos_;
  StringTrack* image_;
};

TEST_F(TimelineSetTest, TracksAreFoundByHashAndTypeAndAnswerOnlyWithKeys) {
  // The hash ignores case: "size" here and "POS" below reach the tracks added as "Size" and "Pos".
  const uint32_t size = set_.HashOf("size");
  // The odd starting value shows whether a failed call wrote to its output. It must still be -1
  // after the lookups that find no keys or no track.
  float value = -1.0f;
  EXPECT_FALSE(set_.GetFloat(size, 0, value)) << "no keys";
  EXPECT_FALSE(set_.GetFloat(set_.HashOf("Unknown"), 0, value));
  EXPECT_TRUE(set_.SetFloatKey(size, 10, 2.0f));
  EXPECT_FALSE(set_.SetFloatKey(set_.HashOf("Pos"), 10, 2.0f)) << "another type";
  Vec2 position(7.0f, 7.0f);
  EXPECT_FALSE(set_.GetVec2(size, 10, position)) << "another type";
  EXPECT_FLOAT_EQ(position.x, 7.0f);
  EXPECT_FLOAT_EQ(value, -1.0f);

  EXPECT_TRUE(set_.GetFloat(size, 10, value)) << "a key at the frame";
  EXPECT_FLOAT_EQ(value, 2.0f);
  value = -1.0f;
  // The result says whether a key stands exactly on the frame, not whether a value was written.
  // With its one key at 10 the track still fills in 2.0 for frame 12, so a caller that needs the
  // value must not discard it on false.
  EXPECT_FALSE(set_.GetFloat(size, 12, value)) << "no key at the frame, but a value";
  EXPECT_FLOAT_EQ(value, 2.0f);

  EXPECT_TRUE(set_.SetVec2Key("POS", 0, Vec2(0.5f, 0.25f)));
  EXPECT_TRUE(set_.GetVec2(set_.HashOf("pos"), 0, position));
  EXPECT_FLOAT_EQ(position.y, 0.25f);
  std::string image;
  EXPECT_TRUE(set_.SetStringKey(set_.HashOf("Image"), 3, "moth.png"));
  EXPECT_TRUE(set_.GetString(set_.HashOf("Image"), 3, image));
  EXPECT_EQ(image, "moth.png");
  Vec4 colour;
  EXPECT_FALSE(set_.SetVec4Key(size, 0, colour));
  EXPECT_FALSE(set_.GetVec4(size, 0, colour));
}

TEST_F(TimelineSetTest, ADuplicateNameIsLoggedAndTheNewTrackDiscarded) {
  LogCapture log;
  // The clash is decided by name alone, ignoring case; the new track's different type does not let
  // it in. The null result means a caller must check before using the pointer.
  EXPECT_EQ(set_.AddTrack("SIZE", std::make_unique<Vec4Track>(), 0u), nullptr);
  EXPECT_TRUE(log.HasMessage(MSG_ERROR, "cutscene_timeline", "Timeline SIZE already exists!"));
  EXPECT_EQ(set_.FindTrack(set_.HashOf("Size")), size_);
}

TEST_F(TimelineSetTest, ReadMergesKeysByNameSkipsStrangersAndNeverMakesATrack) {
  // The second entry reaches the same track by its lower-case name and adds to it: frame 10
  // changes from 2 to 5, the string 'x' is skipped and frame 20 becomes a key without a value.
  // That key reads as 0 despite Default = 9, and Type = 1 does not alter the track's type. 1/0 is
  // infinity in Lua.
  Read("{ { Name = 'Size', Values = { { Frame = 0, Value = 1 }, { Frame = 10, Value = 2 } } },"
       "  { Name = 'size', Type = 1, Default = 9, Values = { { Frame = 10, Value = 5 }, 'x', { Frame = 20 } } },"
       "  { Name = 'Unknown', Values = { { Frame = 0, Value = 1 } } },"
       "  7,"
       "  { Name = 'Pos', Values = { { Frame = 4, Value = { 0.5, 1/0 } } } } }");
  EXPECT_EQ(KeyFrames(*size_), (Frames{20, 10, 0}));
  EXPECT_FLOAT_EQ(size_->Evaluate(10), 5.0f) << "the second reading of a frame wins";
  EXPECT_FLOAT_EQ(size_->Evaluate(20), 0.0f) << "a key without a value takes the default";
  EXPECT_EQ(size_->GetType(), PropertyTrack::kFloatType);
  EXPECT_EQ(set_.FindTrack(set_.HashOf("Unknown")), nullptr);
  EXPECT_FLOAT_EQ(pos_->Evaluate(4).y, 0.0f) << "no infinity gets into a curve";

  LogCapture log;
  // Neither a number nor nil is a table, and the three keys read earlier survive both, so a read
  // does not clear the tracks first. The log capture starts after the good read and so covers
  // these two alone.
  for (const char* broken : {"3", "nil"}) {
    Read(broken);
    EXPECT_EQ(size_->KeyCount(), 3) << broken;
  }
  EXPECT_TRUE(log.Lines().empty()) << "bad tables are not logged";
}

TEST_F(TimelineSetTest, WriteLeavesOutEmptyTracksAndReadsBackIntoTheSameValues) {
  size_->SetKey(0, 0.25f);
  size_->SetKey(30, 0.75f);
  image_->SetKey(5, "moth.png");
  TempDir dir;
  const std::string path = dir.File("timeline.lua");
  {
    // The inner block ends the writer's life before the file is read back below.
    WriteLua writer;
    ASSERT_TRUE(writer.Open(path));
    writer.BeginTable("Timeline");
    set_.Write(writer);
    writer.EndTable(false);
  }
  LuaTables lua;
  const script::LuaObject timeline = lua.Run(ReadFileBytes(path), "Timeline");
  ASSERT_EQ(timeline.GetCount(), 2) << "the empty Pos track is left out";
  // Lua arrays count from 1. The fallback of -1 for Type can be told apart from a written type, so
  // a missing field fails the check.
  for (int i = 1; i <= 2; ++i) {
    const script::LuaObject track = timeline.RawGetAt(i);
    EXPECT_FALSE(script::GetField(track, "Default").IsNil());
    EXPECT_NE(script::GetInt(track, "Type", -1), -1);
  }

  TimelineSet copy;
  // The copy needs tracks of the same names before Read, which fills existing tracks and creates
  // none. Comparing at frame 15, between the keys at 0 and 30, tests both keys through the mix.
  auto* size = static_cast<FloatTrack*>(copy.AddTrack("Size", std::make_unique<FloatTrack>(), 0u));
  auto* image = static_cast<StringTrack*>(copy.AddTrack("Image", std::make_unique<StringTrack>(), 0u));
  copy.Read(timeline);
  EXPECT_FLOAT_EQ(size->Evaluate(15), size_->Evaluate(15));
  EXPECT_EQ(image->Evaluate(5), "moth.png");
}

TEST_F(TimelineSetTest, TheNearestKeyFrameLooksOneWayOverTheFilteredTracks) {
  for (int frame : {10, 40}) size_->SetKey(frame, 1.0f);
  pos_->SetKey(25, Vec2(0.0f, 0.0f));
  TimelinePanel panel = Panel();
  const struct {
    int frame;
    int direction;
    int nearest;
  } cases[] = {{20, 1, 25}, {20, -1, 10}, {40, 1, -1}, {0, -1, -1}, {10, -1, -1}, {26, 1, 40}};
  // The search is strict: a key on the starting frame does not count, so 40 forwards and 10
  // backwards both give -1, the answer for no key. From 20 forwards the nearest is 25 on Pos; once
  // the filter leaves only Size, it is 40.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frame << " " << c.direction);
    EXPECT_EQ(set_.NearestKeyFrame(c.frame, c.direction, panel), c.nearest);
  }
  panel.nameFilter.Parse("Size");
  EXPECT_EQ(set_.NearestKeyFrame(20, 1, panel), 40);
}

TEST_F(TimelineSetTest, KeyBoxesSitWhereTheirFrameAndRowPutThem) {
  const TimelinePanel panel = Panel();
  Vec2 min;
  Vec2 max;
  set_.KeyRect(panel, 10, 2, min, max);
  // Cells of 0.5 / 100 across and 0.3 / 3 down, centred on their frame.
  EXPECT_FLOAT_EQ(min.x, 0.1f + 10 * 0.005f - 0.0025f);
  EXPECT_FLOAT_EQ(min.y, 0.2f + 2 * 0.1f);
  EXPECT_FLOAT_EQ(max.x, min.x + 0.005f);
  EXPECT_FLOAT_EQ(max.y, min.y + 0.1f);

  // Only the tracks with keys take rows; the filter takes more away.
  size_->SetKey(10, 1.0f);
  image_->SetKey(10, "a.png");
  EXPECT_FALSE(set_.TrackKeyRect(panel, pos_, 10, min, max));
  Vec2 sizeMin;
  Vec2 imageMin;
  ASSERT_TRUE(set_.TrackKeyRect(panel, size_, 10, sizeMin, max));
  ASSERT_TRUE(set_.TrackKeyRect(panel, image_, 10, imageMin, max));
  // The two rows are compared as a pair because the test does not fix which track comes first.
  // Track rows start at 1, one cell of 0.1 below the panel's top at 0.2.
  EXPECT_FLOAT_EQ(std::min(sizeMin.y, imageMin.y), 0.3f) << "row 1";
  EXPECT_FLOAT_EQ(std::max(sizeMin.y, imageMin.y), 0.4f) << "row 2";
  TimelinePanel filtered = panel;
  filtered.nameFilter.Parse("image");
  EXPECT_FALSE(set_.TrackKeyRect(filtered, size_, 10, min, max));
  ASSERT_TRUE(set_.TrackKeyRect(filtered, image_, 10, min, max));
  // With a single row left the image track moves up to row 1, but rows stay 0.1 high: filtering
  // closes gaps without stretching the cells.
  EXPECT_FLOAT_EQ(min.y, 0.3f);
  set_.hideEmptyTracks = false;
  // Pos has no key at all, yet it gets a box once empty tracks are shown: the rectangle is where a
  // key at that frame would sit, not proof that one exists.
  EXPECT_TRUE(set_.TrackKeyRect(panel, pos_, 10, min, max));
}

TEST_F(TimelineSetTest, RenderDrawsEachShownKeyInItsTrackColourAndGrowsTheBounds) {
  TimelinePanel panel = Panel();
  set_.RenderPanel(panel);
  EXPECT_TRUE(dd::DDMan::Instance().GetBoxes().empty());
  EXPECT_FLOAT_EQ(panel.boundsMin.x, 0.1f);
  EXPECT_FLOAT_EQ(panel.boundsMax.x, 0.5f) << "the width, from the left edge";
  // With no row to show, the panel takes emptyHeight instead of its full height: 0.2 + 0.05 =
  // 0.25.
  EXPECT_FLOAT_EQ(panel.boundsMax.y, 0.25f);

  size_->SetKey(0, 1.0f);
  size_->SetKey(99, 1.0f);
  size_->SetKey(150, 1.0f);  // beyond the frames shown
  // A fresh panel is needed because the first render has already widened the bounds of the old
  // one.
  panel = Panel();
  set_.RenderPanel(panel);
  const std::vector<dd::Box2D>& boxes = dd::DDMan::Instance().GetBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  for (const dd::Box2D& box : boxes) {
    EXPECT_EQ(box.colour, 0xFF00FF00u);
    EXPECT_TRUE(box.filled);
  }
  // Boxes are centred on their frame, so the one at frame 0 reaches half a cell left of the
  // origin. The one at 99 ends at 0.1 + 0.495 + 0.0025 = 0.5975, and row 1 ends at 0.4.
  EXPECT_FLOAT_EQ(panel.boundsMin.x, 0.1f - 0.0025f);
  EXPECT_FLOAT_EQ(panel.boundsMax.x, 0.1f + 99 * 0.005f + 0.0025f);
  EXPECT_FLOAT_EQ(panel.boundsMax.y, 0.4f);
  // The name is printed once for the row, not once per key, and the earlier render without rows
  // printed nothing.
  ASSERT_EQ(FontManager::Instance().GetPrints().size(), 1u);
  EXPECT_EQ(FontManager::Instance().GetPrints()[0].text, "Size");
}

TEST_F(TimelineSetTest, ADraggedKeyFollowsThePointerWithinTheShownFrames) {
  size_->SetKey(10, 1.0f);
  size_->SetKey(60, 2.0f);
  const TimelinePanel panel = Panel();
  Vec2 min;
  Vec2 max;
  ASSERT_TRUE(set_.TrackKeyRect(panel, size_, 10, min, max));
  TimelineDrag drag;
  EXPECT_FALSE(set_.BeginDrag(Vec2(0.9f, 0.9f), panel, drag));
  EXPECT_FALSE(drag.active);
  ASSERT_TRUE(set_.BeginDrag(Centre(min, max), panel, drag));
  EXPECT_EQ(drag.track, size_);
  EXPECT_EQ(drag.fromFrame, 10);

  const float y = Centre(min, max).y;
  // The extra 0.001 puts the pointer a fifth of a cell past frame 30, so float rounding cannot tip
  // it to 29. The key moves during the drag itself, and fromFrame must follow it or the next step
  // would look for a key at the old frame.
  set_.DragTo(Vec2(0.1f + 30 * 0.005f + 0.001f, y), panel, drag);
  EXPECT_EQ(KeyFrames(*size_), (Frames{60, 30}));
  EXPECT_EQ(drag.fromFrame, 30);
  set_.DragTo(Vec2(0.1f + 60 * 0.005f + 0.001f, y), panel, drag);
  EXPECT_EQ(drag.fromFrame, 30) << "the frame holds a key: the dragged one stays";
  // The pointer lies (0.95 - 0.1) / 0.005 = 170 frames along and is held to firstFrame +
  // frameCount = 100. The dragged key passes over the one at 60, because only the target frame has
  // to be free.
  set_.Drop(Vec2(0.95f, y), panel, drag);
  EXPECT_EQ(KeyFrames(*size_), (Frames{100, 60})) << "clamped to the frames shown";
  EXPECT_FALSE(drag.active);
  EXPECT_FALSE(dd::DDMan::Instance().GetBoxes().empty()) << "the drag outlines its target";
}

}  // namespace
