/*
 * Checks a movie widget against fake streams and recorded draws: how a clip name becomes a stream,
 * and what the widget then draws, saves and clones. Each test builds its widget from table text
 * through Make, and StreamOf reaches the fake stream behind it. The fixture's stream maker notes
 * the names it is asked for, and the log capture holds the warnings, so a test can tell a kept
 * stream from a reopened one.
 */
#include "ui/widgets/ui_moviewidget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "tests/support/fake_stream_maker.h"
#include "tests/support/graphics_fakes.h"
#include "tests/support/log_capture.h"
#include "tests/support/quad_bounds.h"
#include "tests/support/widget_fixture.h"
#include "tests/support/widget_tables.h"
#include "ui/ui_manager.h"

namespace {

using ui::UIMovieWidget;
using ui::UIWidget;

// The screen is 1000 × 500 pixels.
class UIMovieWidgetTest : public WidgetTest {
 protected:
  UIMovieWidgetTest() {
    graphics_.AddImage("ui/back.png", 100, 50);
    graphics_.AddImage("ui/child.png", 100, 50);
  }

  // The fixed keys put the widget over pixels 100–500 × 100–250: 0.1 and 0.4 of 1000 across, 0.2
  // and 0.3 of 500 down. A failed load is reported, but the widget is still returned.
  std::unique_ptr<UIMovieWidget> Make(const std::string& keys) {
    auto widget = std::make_unique<UIMovieWidget>();
    EXPECT_TRUE(LoadWidgetTable(*widget, "{ Name = 'movie', Pos = { 0.1, 0.2 }, Size = { 0.4, 0.3 }, " +
                                             keys + " }"));
    return widget;
  }

  // Gives null both for a widget without a stream and for a stream that is not the fake one.
  static FakeTheoraStream* StreamOf(const UIMovieWidget& widget) {
    return dynamic_cast<FakeTheoraStream*>(widget.GetStream());
  }

  FakeStreamMaker maker_{graphics_};
  LogCapture log_;
};

TEST_F(UIMovieWidgetTest, SettingTheClipItAlreadyShowsWarnsAndKeepsTheStream) {
  std::unique_ptr<UIMovieWidget> widget = Make("Clip = 'video/sea.ogv'");
  FakeTheoraStream* stream = StreamOf(*widget);
  ASSERT_NE(stream, nullptr);

  widget->SetClip("video/sea.ogv");
  EXPECT_EQ(widget->GetStream(), stream);
  // One entry means the second SetClip asked for no new stream; an equal pointer alone would not
  // show that.
  EXPECT_EQ(maker_.asked, std::vector<std::string>{"video/sea.ogv"});
  ASSERT_EQ(log_.Count("Trying to re-set the file. Reset instead?"), 1);
  for (const LogCapture::Line& line : log_.Lines()) {
    if (line.text.find("re-set") == std::string::npos) continue;
    EXPECT_EQ(line.level, MSG_WARNING);
    // The prefix is matched with its number, so this check depends on the exact text of the log
    // line and not just on the message.
    EXPECT_NE(line.text.find("ui_moviewidget.cpp(92)> "), std::string::npos) << line.text;
  }

  // A different name replaces the stream, and an empty name removes it.
  widget->SetClip("video/sky.ogv");
  EXPECT_EQ(StreamOf(*widget)->GetName(), "video/sky.ogv");
  widget->SetClip("");
  EXPECT_EQ(widget->GetStream(), nullptr);
}

TEST_F(UIMovieWidgetTest, LoopingAppliesToTheStreamAndBothKeysAreSavedOnlyWithAStream) {
  std::unique_ptr<UIMovieWidget> widget = Make("Clip = 'video/sea.ogv', Looping = false");
  EXPECT_FALSE(StreamOf(*widget)->IsLooping());
  const std::string saved = SaveWidgetText(*widget, dir_.File("movie.lua"));
  EXPECT_NE(saved.find("Clip = \"video/sea.ogv\","), std::string::npos) << saved;
  EXPECT_NE(saved.find("Looping = 0,"), std::string::npos) << saved;

  EXPECT_TRUE(Make("Clip = 'video/sea.ogv'")->GetStream()->IsLooping());

  // Without a clip there is no stream to take the setting, and the save leaves Looping out, so a
  // false given here does not survive saving.
  std::unique_ptr<UIMovieWidget> empty = Make("Looping = false");
  EXPECT_EQ(empty->GetStream(), nullptr);
  const std::string emptyText = SaveWidgetText(*empty, dir_.File("empty.lua"));
  EXPECT_EQ(emptyText.find("Clip"), std::string::npos);
  EXPECT_EQ(emptyText.find("Looping"), std::string::npos);
}

TEST_F(UIMovieWidgetTest, TheFrameReplacesTheImageAndTheChildrenAreDrawnOverIt) {
  std::unique_ptr<UIMovieWidget> widget = Make(
      "Clip = 'video/sea.ogv', MouseOff = 'ui/back.png', UV1 = { 0, 0.25 }, UV2 = { 1, 0.75 },"
      " Children = { { Name = 'child', Pos = { 0, 0 }, MouseOff = 'ui/child.png' } }");
  ASSERT_TRUE(widget->Render(false));
  // The list is in drawing order: the frame comes first, the child over it, and ui/back.png is
  // absent although MouseOff names it.
  EXPECT_EQ(DrawnTextures(), (std::vector<std::string>{"video/sea.ogv", "ui/child.png"}));
  const RecordingGraphics::Draw& frame = graphics_.Draws()[0];
  EXPECT_EQ(frame.primitiveKind, kPrimitiveTriangles);
  ASSERT_EQ(frame.vertices.size(), 6u);
  ExpectQuadBox(QuadBoundsOf(frame.vertices, 0, false), 100.0f, 100.0f, 500.0f, 250.0f, 1.0f);
  // UV1 is the upper left and UV2 the lower right corner of the part shown, here the middle half
  // of the frame's height. The tolerance is too tight for a half-texel inset.
  ExpectQuadBox(QuadBoundsOf(frame.vertices, 0, true), 0.0f, 0.25f, 1.0f, 0.75f, 1e-5f);
}

TEST_F(UIMovieWidgetTest, NothingIsDrawnWhileHiddenOrDraggedUnlessForced) {
  std::unique_ptr<UIMovieWidget> widget = Make("Clip = 'video/sea.ogv', Visible = 0");
  EXPECT_FALSE(widget->Render(false));
  widget->SetVisible(true);
  ui::UIManager::Instance().SetDraggedWidget(widget.get());
  EXPECT_FALSE(widget->Render(false));
  EXPECT_TRUE(graphics_.Draws().empty());
  EXPECT_TRUE(widget->Render(true));
  EXPECT_EQ(DrawnTextures(), std::vector<std::string>{"video/sea.ogv"});
  // The manager is shared between tests and would otherwise keep pointing at a widget that is
  // destroyed when this test ends.
  ui::UIManager::Instance().SetDraggedWidget(nullptr);
}

TEST_F(UIMovieWidgetTest, UpdatesRunTheStreamAndAClonesHasNone) {
  std::unique_ptr<UIMovieWidget> widget = Make("Clip = 'video/sea.ogv'");
  widget->Update(0.1f);
  widget->Update(0.1f);
  EXPECT_EQ(StreamOf(*widget)->updates, 2);

  std::unique_ptr<UIWidget> clone = widget->Clone();
  auto* copy = dynamic_cast<UIMovieWidget*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetType(), UIWidget::kKindMovie);
  EXPECT_EQ(copy->GetStream(), nullptr);
  EXPECT_EQ(copy->GetSize(), widget->GetSize());
}

}  // namespace
