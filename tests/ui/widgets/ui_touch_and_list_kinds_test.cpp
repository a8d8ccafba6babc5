// The factory builds the list, touch-scroll and coverflow kinds by name, and a panel file loads
// them.
#include <gtest/gtest.h>

#include <memory>

#include "tests/support/widget_fixture.h"
#include "ui/widgets/ui_coverflow.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_touch_scroll.h"

namespace {

using ui::UIManager;
using ui::UIWidget;

class TouchAndListKindsTest : public WidgetTest {};

TEST_F(TouchAndListKindsTest, TheFactoryBuildsEachKindByName) {
  UIManager& manager = UIManager::Instance();
  // The factory also builds widgets without a parent. The names here differ in case from those in
  // the panel below, such as 'COVERFLOW' and 'Coverflow', and both must find the same kind.
  std::unique_ptr<UIWidget> list = manager.CreateWidget(nullptr, "List");
  // This check has to stop the test on failure, because the cast below is unchecked and its result
  // is used straight away.
  ASSERT_NE(dynamic_cast<ui::UIListWidget*>(list.get()), nullptr);
  // The factory's list scrolls vertically and sorts.
  EXPECT_EQ(static_cast<ui::UIListWidget*>(list.get())->GetFlags(),
            ui::UIListWidget::kCanScrollVert | ui::UIListWidget::kCanSort);
  std::unique_ptr<UIWidget> touch = manager.CreateWidget(nullptr, "touchscroll");
  EXPECT_NE(dynamic_cast<ui::UITouchScroll*>(touch.get()), nullptr);
  EXPECT_EQ(touch->GetType(), UIWidget::kKindTouchScroll);
  std::unique_ptr<UIWidget> cover = manager.CreateWidget(nullptr, "COVERFLOW");
  EXPECT_NE(dynamic_cast<ui::UICoverflow*>(cover.get()), nullptr);
  EXPECT_EQ(cover->GetType(), UIWidget::kKindCoverflow);
}

TEST_F(TouchAndListKindsTest, APanelFileLoadsTheKinds) {
  // The file must be in place before LoadPanel is given the same relative path. Each child carries
  // a key of its own kind, so the checks show that the keys reached the right class and not just
  // that the widgets exist.
  dir_.Write("ui/scrolling.ui",
             "Panel = { Name = 'scrolling', Size = { 1, 1 }, Children = {\n"
             "  { Name = 'scores', Type = 'list', Size = { 0.5, 0.5 }, ColumnC = 2, ColumnHeaders = true,"
             " ColumnTitle1 = 'Name' },\n"
             "  { Name = 'touch', Type = 'TouchScroll', Size = { 0.5, 0.5 }, StopAtNearestItem = true },\n"
             "  { Name = 'covers', Type = 'Coverflow', Size = { 1, 0.5 }, StepSize = 0.25 } } }");
  UIWidget* panel = UIManager::Instance().LoadPanel("ui/scrolling.ui");
  ASSERT_NE(panel, nullptr);
  auto* list = dynamic_cast<ui::UIListWidget*>(panel->FindChild("scores"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetColumnCount(), 2);
  // Column keys count from 1 but the getter counts from 0, so ColumnTitle1 is title 0.
  EXPECT_EQ(list->GetColumnTitle(0), L"Name");
  auto* touch = dynamic_cast<ui::UITouchScroll*>(panel->FindChild("touch"));
  ASSERT_NE(touch, nullptr);
  EXPECT_TRUE(touch->GetStopAtNearestItem());
  auto* cover = dynamic_cast<ui::UICoverflow*>(panel->FindChild("covers"));
  ASSERT_NE(cover, nullptr);
  // StepSize ends up as the spacing in the scroll settings. 0.25 is exact in binary, so comparing
  // without a tolerance works.
  EXPECT_EQ(cover->GetScrollData().GetSettings().spacing, 0.25f);
}

}  // namespace
