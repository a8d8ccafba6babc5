// The value widget kinds through the widget factory, a panel file and the UI manager's input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/widget_fixture.h"
#include "ui/widgets/ui_check_box.h"
#include "ui/widgets/ui_dial_widget.h"
#include "ui/widgets/ui_drop_down.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_progress.h"
#include "ui/widgets/ui_roller_widget.h"
#include "ui/widgets/ui_slider.h"
#include "ui/widgets/ui_ver_slider.h"

namespace {

using ui::UIManager;
using ui::UIWidget;

template <typename Kind>
bool IsValueWidgetKind(const UIWidget* widget) {
  return dynamic_cast<const Kind*>(widget) != nullptr;
}

class ValueWidgetKindsTest : public WidgetTest {
 protected:
  // A press and release of the left button at the position, as the mouse manager reports them.
  void ClickAt(Vec2 position) {
    MovePointer(position);
    manager_.OnButtonDown(input::ButtonState(), PointerAt(position));
    manager_.OnButtonUp(input::ButtonState(), PointerAt(position));
  }

  UIManager& manager_ = UIManager::Instance();
};

TEST_F(ValueWidgetKindsTest, TheFactoryBuildsEachValueKindByItsName) {
  const struct {
    int kind;
    bool (*isKind)(const UIWidget*);
  } cases[] = {
      {UIWidget::kKindProgress, &IsValueWidgetKind<ui::UIProgress>},
      {UIWidget::kKindCheckBox, &IsValueWidgetKind<ui::UICheckBox>},
      {UIWidget::kKindRoller, &IsValueWidgetKind<ui::UIRollerWidget>},
      {UIWidget::kKindSlider, &IsValueWidgetKind<ui::UISlider>},
      {UIWidget::kKindVerSlider, &IsValueWidgetKind<ui::UIVerSlider>},
      {UIWidget::kKindDial, &IsValueWidgetKind<ui::UIDialWidget>},
      {UIWidget::kKindDropDown, &IsValueWidgetKind<ui::UIDropDown>},
  };
  UIWidget parent;
  for (const auto& c : cases) {
    const std::string name = UIWidget::GetKindName(c.kind);
    SCOPED_TRACE(name);
    const std::unique_ptr<UIWidget> widget = manager_.CreateWidget(&parent, name);
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(c.isKind(widget.get()));
    EXPECT_EQ(widget->GetType(), c.kind);
    EXPECT_EQ(widget->GetParent(), &parent);
  }
  // The horizontal slider is not the vertical one, and names are matched in any letter case.
  EXPECT_FALSE(IsValueWidgetKind<ui::UIVerSlider>(manager_.CreateWidget(nullptr, "Slider").get()));
  EXPECT_TRUE(IsValueWidgetKind<ui::UIDropDown>(manager_.CreateWidget(nullptr, "DropDown").get()));
}

TEST_F(ValueWidgetKindsTest, APanelFileOfValueWidgetsLoadsAndItsDropDownWorksThroughTheManager) {
  AddTestFont();
  dir_.Write("ui/settings.ui",
             "Panel = { Name = 'settings', Size = { 1, 1 }, Children = {\n"
             "  { Name = 'volume', Type = 'Slider', Pos = { 0.1, 0.1 }, Size = { 0.4, 0.05 }, SliderValue = 0.25 },\n"
             "  { Name = 'quality', Type = 'DropDown', Pos = { 0.1, 0.2 }, Size = { 0.3, 0.05 },\n"
             "    Options = { 'a', 'b' }, selected = 'Picked()' },\n"
             "  { Name = 'music', Type = 'CheckBox', IsChecked = 1 },\n"
             "  { Name = 'speed', Type = 'Dial', MaxAngle = 90, DialPos = 1 },\n"
             "} }");
  UIWidget* panel = manager_.LoadPanel("ui/settings.ui");
  ASSERT_NE(panel, nullptr);
  auto* volume = dynamic_cast<ui::UISlider*>(manager_.FindWidget("volume"));
  auto* quality = dynamic_cast<ui::UIDropDown*>(manager_.FindWidget("quality"));
  auto* music = dynamic_cast<ui::UICheckBox*>(manager_.FindWidget("music"));
  auto* speed = dynamic_cast<ui::UIDialWidget*>(manager_.FindWidget("speed"));
  ASSERT_TRUE(volume && quality && music && speed);
  EXPECT_FLOAT_EQ(volume->GetValue(), 0.25f);
  EXPECT_EQ(quality->GetOptionCount(), 2);
  EXPECT_EQ(quality->GetSelected(), 0);
  EXPECT_TRUE(music->IsChecked());
  EXPECT_NEAR(speed->GetAngle(), 45.0f, 1e-3f);
  EXPECT_TRUE(consoleLines_.empty());

  // Opened by a click on it, the list lies outside the drop-down's own rectangle; the manager
  // hands the click on the second option to the open drop-down.
  ClickAt(Vec2(0.2f, 0.225f));
  ASSERT_TRUE(quality->IsListOpen());
  EXPECT_EQ(manager_.GetPopOutWidget(), quality);
  ClickAt(Vec2(0.2f, 0.325f));
  EXPECT_EQ(quality->GetSelected(), 1);
  EXPECT_EQ(quality->GetText(), "b");
  EXPECT_FALSE(quality->IsListOpen());
  EXPECT_EQ(manager_.GetPopOutWidget(), nullptr);
  EXPECT_EQ(consoleLines_, std::vector<std::string>{"Picked()"});

  // Open again, a press elsewhere only closes the list.
  ClickAt(Vec2(0.2f, 0.225f));
  ASSERT_TRUE(quality->IsListOpen());
  ClickAt(Vec2(0.9f, 0.9f));
  EXPECT_FALSE(quality->IsListOpen());
  EXPECT_EQ(quality->GetSelected(), 1);
  EXPECT_EQ(consoleLines_.size(), 1u);
}

}  // namespace
