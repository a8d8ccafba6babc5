/*
 * Drives the stream widget's play list, frame placement and saving against a fake stream maker, so
 * no real video is decoded. A test loads a widget from a table of keys, and its first Update opens
 * an entry. Marking the fake stream finished and updating again makes the widget move on. The
 * maker logs the names it is asked to open and the fixture logs the start and end events, so the
 * tests can compare whole sequences. Both logs belong to the fixture and go on growing across
 * widgets within a test unless cleared.
 */
#include "ui/widgets/ui_streamwidget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/random.h"
#include "tests/support/fake_stream_maker.h"
#include "tests/support/graphics_fakes.h"
#include "tests/support/quad_bounds.h"
#include "tests/support/widget_fixture.h"
#include "tests/support/widget_tables.h"

namespace {

using ui::UIStreamWidget;
using ui::UIWidget;

// The screen is 1000 × 500 pixels, twice as wide as high.
class UIStreamWidgetTest : public WidgetTest {
 protected:
  // Shuffling draws on random numbers, so a fixed seed gives each test the same order on every
  // run.
  UIStreamWidgetTest() { CRandSeed(3); }

  // The callbacks are attached after loading, so events_ holds only what happens from then on.
  // They capture the fixture, which outlives the widgets because the tests hold them as locals.
  std::unique_ptr<UIStreamWidget> Make(const std::string& keys) {
    auto widget = std::make_unique<UIStreamWidget>();
    EXPECT_TRUE(LoadWidgetTable(*widget, "{ Name = 'stream', Pos = { 0.1, 0.2 }, Size = { 0.4, 0.4 }, " +
                                             keys + " }"));
    widget->SetEventCallback(UIWidget::kEventClipStarted, [this](int, UIWidget*) { events_.push_back("started"); });
    widget->SetEventCallback(UIWidget::kEventClipEnded, [this](int, UIWidget*) { events_.push_back("ended"); });
    return widget;
  }

  // Null when no stream is open, and also when the open one is not a fake.
  static FakeTheoraStream* StreamOf(const UIStreamWidget& widget) {
    return dynamic_cast<FakeTheoraStream*>(widget.GetStream());
  }

  // Ends the open stream and lets the widget move on.
  static void Finish(UIStreamWidget& widget) {
    FakeTheoraStream* stream = StreamOf(widget);
    // ASSERT_NE returns from this helper only, so the calling test carries on after a failure
    // here.
    ASSERT_NE(stream, nullptr);
    stream->finished = true;
    widget.Update(0.1f);
  }

  FakeStreamMaker maker_{graphics_};
  std::vector<std::string> events_;
};

TEST_F(UIStreamWidgetTest, AShuffledListPlaysEveryEntryOncePerCycleWithoutAnImmediateRepeat) {
  const std::vector<std::string> files = {"a", "b", "c", "d"};
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    CRandSeed(seed);
    // The maker is shared by all the seeds, so its log must start empty for the count of 12 to
    // hold.
    maker_.asked.clear();
    std::unique_ptr<UIStreamWidget> widget = Make("RandomStream = true, Streams = { 'a', 'b', 'c', 'd' }");
    widget->Update(0.1f);
    // The first Update opens one entry and each of the 11 finishes opens another: 12 in all, three
    // cycles of four.
    for (int i = 1; i < 12; ++i) Finish(*widget);
    ASSERT_EQ(maker_.asked.size(), 12u);
    for (size_t cycle = 0; cycle < 3; ++cycle) {
      std::vector<std::string> played(maker_.asked.begin() + cycle * 4, maker_.asked.begin() + cycle * 4 + 4);
      // Sorting drops the order, so a cycle played as c, a, d, b still equals the full list, while
      // a repeated or skipped entry does not.
      std::sort(played.begin(), played.end());
      EXPECT_EQ(played, files);
    }
    // Runs across the cycle borders too, such as entries 3 and 4, where a fresh shuffle could
    // begin with the name just played.
    for (size_t i = 1; i < maker_.asked.size(); ++i) EXPECT_NE(maker_.asked[i], maker_.asked[i - 1]);
  }
}

TEST_F(UIStreamWidgetTest, AnOrderedListPlaysOnAndWrapsAndEveryEndIsAnnounced) {
  std::unique_ptr<UIStreamWidget> widget = Make("Streams = { 'a', 'b', 'c' }");
  widget->Update(0.1f);
  EXPECT_FALSE(StreamOf(*widget)->IsLooping());
  // With 'a' already open, three finishes open 'b', 'c' and 'a' again. That makes four starts but
  // three ends, and the index is back at 0.
  for (int i = 0; i < 3; ++i) Finish(*widget);
  EXPECT_EQ(maker_.asked, (std::vector<std::string>{"a", "b", "c", "a"}));
  EXPECT_EQ(widget->GetCurrentIndex(), 0);
  EXPECT_EQ(events_, (std::vector<std::string>{"started", "ended", "started", "ended", "started",
                                               "ended", "started"}));
}

TEST_F(UIStreamWidgetTest, ASingleEntryLoopsByItselfAndEndsOnce) {
  std::unique_ptr<UIStreamWidget> widget = Make("Streams = { 'only' }");
  widget->Update(0.1f);
  FakeTheoraStream* stream = StreamOf(*widget);
  ASSERT_NE(stream, nullptr);
  EXPECT_TRUE(stream->IsLooping());
  // The fake stays finished through all three updates, yet the end is announced once and the same
  // stream is kept rather than opened again.
  for (int i = 0; i < 3; ++i) Finish(*widget);
  EXPECT_EQ(widget->GetStream(), stream);
  EXPECT_EQ(maker_.asked, std::vector<std::string>{"only"});
  EXPECT_EQ(events_, (std::vector<std::string>{"started", "ended"}));
}

TEST_F(UIStreamWidgetTest, EntriesThatCannotOpenAreRemoved) {
  maker_.unplayable = {"bad", "worse"};
  std::unique_ptr<UIStreamWidget> widget = Make("Streams = { 'a', 'bad', 'BAD', 'c' }");
  widget->Update(0.1f);
  // One Update has to skip past the failed entry and open 'c'. 'BAD' is never asked for: the
  // failure of 'bad' removes every spelling of that name, which leaves 'a' and 'c'.
  Finish(*widget);
  EXPECT_EQ(maker_.asked, (std::vector<std::string>{"a", "bad", "c"}));
  EXPECT_EQ(widget->GetStreams(), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(StreamOf(*widget)->GetName(), "c");
  // Two entries left: no looping.
  EXPECT_FALSE(StreamOf(*widget)->IsLooping());

  // When nothing can open, a single Update empties the list and must still come to an end, leaving
  // index -1 and no stream.
  std::unique_ptr<UIStreamWidget> hopeless = Make("Streams = { 'bad', 'worse', 'bad' }");
  hopeless->Update(0.1f);
  EXPECT_TRUE(hopeless->GetStreams().empty());
  EXPECT_EQ(hopeless->GetCurrentIndex(), -1);
  EXPECT_EQ(hopeless->GetStream(), nullptr);
}

TEST_F(UIStreamWidgetTest, OpeningWaitsForTheFirstFrameAndPausesUntilTheNextUpdate) {
  std::unique_ptr<UIStreamWidget> widget = Make("Streams = { 'a', 'b' }");
  widget->Update(0.1f);
  FakeTheoraStream* stream = StreamOf(*widget);
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(stream->waits, (std::vector<std::pair<int, int>>{{10, 25}}));
  EXPECT_EQ(stream->pauses, std::vector<bool>{true});
  EXPECT_EQ(stream->updates, 1);
  widget->Update(0.1f);
  // A step of zero time pauses the stream again, but the stream is still updated: three widget
  // updates give three stream updates.
  widget->Update(0.0f);
  EXPECT_EQ(stream->pauses, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(stream->updates, 3);
}

TEST_F(UIStreamWidgetTest, TheFrameKeepsItsAspectInsideTheWidget) {
  // The widget is 0.4 × 0.4 of a 1000 × 500 screen: 400 × 200 pixels.
  struct Case {
    const char* name;
    uint32_t width, height;
    // The part of the texture that the picture fills; a width of 640 with 0.625 fits a texture
    // 1024 wide.
    Vec2 scale;
    // Offset and size are fractions of the screen, so 50 of 1000 pixels is 0.05. The uv corners
    // are in texture space, so a tenth cut from a picture that fills 0.78125 starts at 0.078125.
    Vec2 offset, size, uvMin, uvMax;
  };
  const Case cases[] = {
      // The widget's own aspect, and one within 0.05 of it: stretched over the widget.
      {"same", 640, 320, Vec2(0.625f, 0.625f), Vec2(0, 0), Vec2(0.4f, 0.4f), Vec2(0, 0), Vec2(0.625f, 0.625f)},
      {"near", 650, 320, Vec2(0.6347656f, 0.625f), Vec2(0, 0), Vec2(0.4f, 0.4f), Vec2(0, 0),
       Vec2(0.6347656f, 0.625f)},
      // 800 × 320 at 200 pixels high is 500 wide: a tenth is cut from each side.
      {"wider", 800, 320, Vec2(0.78125f, 0.625f), Vec2(0, 0), Vec2(0.4f, 0.4f), Vec2(0.078125f, 0),
       Vec2(0.703125f, 0.625f)},
      // 480 × 320 at 200 pixels high is 300 wide: centred in the 400.
      {"narrower", 480, 320, Vec2(0.9375f, 0.625f), Vec2(0.05f, 0), Vec2(0.3f, 0.4f), Vec2(0, 0),
       Vec2(0.9375f, 0.625f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    maker_.SetFrame(c.name, c.width, c.height, c.scale);
    std::unique_ptr<UIStreamWidget> widget = Make(std::string("Streams = { '") + c.name + "' }");
    widget->Update(0.1f);
    EXPECT_EQ(widget->GetFrameOffset(), c.offset);
    EXPECT_EQ(widget->GetFrameSize(), c.size);
    EXPECT_EQ(widget->GetTextureMin(), c.uvMin);
    EXPECT_EQ(widget->GetTextureMax(), c.uvMax);
  }
}

TEST_F(UIStreamWidgetTest, TheFrameIsDrawnWhereItWasPlacedAndPlacedAgainAfterAResize) {
  maker_.SetFrame("narrow", 480, 320, Vec2(0.9375f, 0.625f));
  std::unique_ptr<UIStreamWidget> widget = Make("Streams = { 'narrow' }");
  widget->Update(0.1f);
  widget->SetRenderOrigin(Vec2(0.1f, 0.0f), 1.0f);
  ASSERT_TRUE(widget->Render(false));
  ASSERT_EQ(DrawnTextures(), std::vector<std::string>{"narrow"});
  // Offset 0.05 inside the widget at 0.1, less the origin: 50 pixels from the left, 300 wide.
  ExpectQuadBox(QuadBoundsOf(graphics_.Draws()[0].vertices, 0, false), 50.0f, 100.0f, 350.0f, 300.0f, 1.0f);
  ExpectQuadBox(QuadBoundsOf(graphics_.Draws()[0].vertices, 0, true), 0.0f, 0.0f, 0.9375f, 0.625f, 1e-5f);

  // Clearing first makes Draws()[0] the quad of the next Render, not the earlier one.
  graphics_.Clear();
  widget->SetSize(Vec2(0.3f, 0.4f));  // now the frame's own aspect: it fills the widget
  widget->Render(false);
  ExpectQuadBox(QuadBoundsOf(graphics_.Draws()[0].vertices, 0, false), 0.0f, 100.0f, 300.0f, 300.0f, 1.0f);

  graphics_.Clear();
  // An open stream that has no frame yet must draw nothing at all.
  StreamOf(*widget)->hasFrame = false;
  widget->Render(false);
  EXPECT_TRUE(graphics_.Draws().empty());
}

TEST_F(UIStreamWidgetTest, HidingTheWidgetOrAnAncestorClosesTheStreamAndShowingStartsTheEntryAgain) {
  UIWidget parent(nullptr, "parent");
  std::unique_ptr<UIStreamWidget> owned = Make("Streams = { 'a', 'b' }");
  UIStreamWidget* widget = owned.get();
  // The parent takes over ownership; the raw pointer stays usable because the parent lives to the
  // end of the test.
  ASSERT_TRUE(parent.AddChild(owned.release()));
  widget->Update(0.1f);
  Finish(*widget);
  ASSERT_EQ(StreamOf(*widget)->GetName(), "b");

  widget->SetVisible(false);
  // The stream closes inside SetVisible, without waiting for an Update, and the Update that
  // follows must not open it again while hidden.
  EXPECT_EQ(widget->GetStream(), nullptr);
  widget->Update(0.1f);
  EXPECT_EQ(widget->GetStream(), nullptr);
  widget->SetVisible(true);
  widget->Update(0.1f);
  EXPECT_EQ(StreamOf(*widget)->GetName(), "b");

  parent.SetVisible(false);
  EXPECT_EQ(widget->GetStream(), nullptr);
  widget->Update(0.1f);
  EXPECT_EQ(widget->GetStream(), nullptr);
  // The second 'b' is the reopening after the widget was shown. The updates made while hidden
  // asked for nothing.
  EXPECT_EQ(maker_.asked, (std::vector<std::string>{"a", "b", "b"}));
}

TEST_F(UIStreamWidgetTest, ThePlayListCanBeChangedWhilePlaying) {
  std::unique_ptr<UIStreamWidget> widget = Make("Streams = { 'a', 'b', 'c' }");
  widget->Update(0.1f);
  EXPECT_TRUE(widget->PlayStream(2));
  EXPECT_EQ(StreamOf(*widget)->GetName(), "c");
  // Index 3 is one past the end of three entries: the call is refused and the current entry stays.
  EXPECT_FALSE(widget->PlayStream(3));
  EXPECT_EQ(widget->GetCurrentIndex(), 2);

  // Names match without regard to case. Two entries remain, so index 2 is pulled back to 1, and
  // the next Update opens 'b' there.
  widget->RemoveStream("C");  // the current one: the stream closes, the index stays in the list
  EXPECT_EQ(widget->GetStream(), nullptr);
  EXPECT_EQ(widget->GetCurrentIndex(), 1);
  widget->Update(0.1f);
  EXPECT_EQ(StreamOf(*widget)->GetName(), "b");
  // Removing another entry leaves 'b' open, and looping is switched on in the stream that is
  // already playing.
  widget->RemoveStream("a");
  EXPECT_TRUE(StreamOf(*widget)->IsLooping());  // one entry left

  widget->ClearStreams();
  EXPECT_EQ(widget->GetStream(), nullptr);
  EXPECT_TRUE(widget->GetStreams().empty());
  EXPECT_EQ(widget->GetCurrentIndex(), -1);
  EXPECT_EQ(widget->PickRandomStream(), -1);
  widget->AddStream("");
  EXPECT_TRUE(widget->GetStreams().empty());
}

TEST_F(UIStreamWidgetTest, ThePlayListIsSavedAlwaysAndRandomOnlyWhenOn) {
  // The number 7 is not a name and is dropped from the list, while 1 switches random order on just
  // as true does.
  std::unique_ptr<UIStreamWidget> widget = Make("RandomStream = 1, Streams = { 'a', 7, 'b' }");
  EXPECT_TRUE(widget->IsRandom());
  EXPECT_EQ(widget->GetStreams(), (std::vector<std::string>{"a", "b"}));
  const std::string saved = SaveWidgetText(*widget, dir_.File("stream.lua"));
  EXPECT_NE(saved.find("RandomStream = 1,"), std::string::npos) << saved;
  auto reloaded = std::make_unique<UIStreamWidget>();
  // The saved text has something before its first brace; the loader is given the bare table.
  ASSERT_TRUE(LoadWidgetTable(*reloaded, saved.substr(saved.find('{'))));
  EXPECT_TRUE(reloaded->IsRandom());
  EXPECT_EQ(reloaded->GetStreams(), widget->GetStreams());

  std::unique_ptr<UIStreamWidget> empty = Make("");
  const std::string emptyText = SaveWidgetText(*empty, dir_.File("empty.lua"));
  EXPECT_NE(emptyText.find("Streams = "), std::string::npos) << emptyText;
  EXPECT_EQ(emptyText.find("RandomStream"), std::string::npos);
}

TEST_F(UIStreamWidgetTest, AClonesKeepsThePlayListAndIndexButNotTheOrderModeOrStream) {
  std::unique_ptr<UIStreamWidget> widget = Make("RandomStream = true, Streams = { 'a', 'b' }");
  // Opening an entry first gives the original a stream and an index, so the checks can tell what a
  // clone takes over from what it leaves behind.
  widget->Update(0.1f);
  std::unique_ptr<UIWidget> clone = widget->Clone();
  auto* copy = dynamic_cast<UIStreamWidget*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetType(), UIWidget::kKindStream);
  EXPECT_EQ(copy->GetStreams(), widget->GetStreams());
  EXPECT_EQ(copy->GetCurrentIndex(), widget->GetCurrentIndex());
  EXPECT_FALSE(copy->IsRandom());
  EXPECT_EQ(copy->GetStream(), nullptr);
}

}  // namespace
