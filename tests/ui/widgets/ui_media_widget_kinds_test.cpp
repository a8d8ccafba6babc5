// The video, movie and stream kinds in the widget factory and in panel files.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/widget_fixture.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_moviewidget.h"
#include "ui/widgets/ui_streamwidget.h"
#include "ui/widgets/ui_videowidget.h"
#include "ui/ui_widget.h"

namespace {

using ui::UIManager;
using ui::UIWidget;

using MediaWidgetKindsTest = WidgetTest;

TEST_F(MediaWidgetKindsTest, TheFactoryBuildsTheVideoMovieAndStreamKinds) {
  UIManager& manager = UIManager::Instance();
  UIWidget parent(nullptr, "parent");
  // The three names differ in letter case (Video, movie, STREAM), so the lookup has to ignore
  // case. The widgets are declared after parent and are therefore destroyed before it.
  std::unique_ptr<UIWidget> video = manager.CreateWidget(&parent, "Video");
  std::unique_ptr<UIWidget> movie = manager.CreateWidget(&parent, "movie");
  std::unique_ptr<UIWidget> stream = manager.CreateWidget(&parent, "STREAM");
  EXPECT_NE(dynamic_cast<ui::UIVideoWidget*>(video.get()), nullptr);
  EXPECT_NE(dynamic_cast<ui::UIMovieWidget*>(movie.get()), nullptr);
  EXPECT_NE(dynamic_cast<ui::UIStreamWidget*>(stream.get()), nullptr);
  // A widget straight from the factory already has its parent set but carries an empty name; in a
  // panel file the Name key supplies one.
  for (const UIWidget* widget : {video.get(), movie.get(), stream.get()}) {
    EXPECT_EQ(widget->GetParent(), &parent);
    EXPECT_EQ(widget->GetName(), "");
  }
}

TEST_F(MediaWidgetKindsTest, APanelFileLoadsEachMediaKind) {
  dir_.Write("ui/media.ui",
             "Panel = { Name = 'media', Children = {\n"
             "  { Name = 'clip', Type = 'Video', Video = 'intro', RenderAtPos = true },\n"
             "  { Name = 'film', Type = 'Movie' },\n"
             "  { Name = 'reel', Type = 'Stream', RandomStream = true, Streams = { 'a.ogv', 7, 'b.ogv' } },\n"
             "} }");
  UIWidget* panel = UIManager::Instance().LoadPanel("ui/media.ui");
  ASSERT_NE(panel, nullptr);

  auto* clip = dynamic_cast<ui::UIVideoWidget*>(panel->FindWidget("clip"));
  ASSERT_NE(clip, nullptr);
  // The plain Video key has to answer for the mouse-over state as well, although the panel names
  // no state.
  EXPECT_EQ(clip->GetVideoName(ui::UIWidget::kMouseOver), "intro");
  EXPECT_TRUE(clip->GetRenderAtPos());
  EXPECT_NE(dynamic_cast<ui::UIMovieWidget*>(panel->FindWidget("film")), nullptr);
  auto* reel = dynamic_cast<ui::UIStreamWidget*>(panel->FindWidget("reel"));
  ASSERT_NE(reel, nullptr);
  EXPECT_TRUE(reel->IsRandom());
  // The number 7 between the two names is skipped: the list closes up to two entries, in file
  // order, with no blank left for the dropped one.
  EXPECT_EQ(reel->GetStreams(), (std::vector<std::string>{"a.ogv", "b.ogv"}));
}

}  // namespace
