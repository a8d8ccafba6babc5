/*
 * Tests a helper that builds a panel and its widgets from code. CreatePanel has to come first,
 * because labels, entries, check boxes and sliders are added to the panel it made or found, and
 * FitPanel then sizes that panel to its elements. A panel without a parent is listed by the UI
 * manager, a single instance that the code panels here share. Either the helper or its panel may
 * be destroyed first, so the last two tests follow both orders.
 */
#include "ui/widgets/ui_code_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "tests/support/log_capture.h"
#include "tests/support/widget_fixture.h"
#include "ui/ui_manager.h"
#include "ui/text/ui_text_box.h"

namespace {

using ui::UICodePanel;
using ui::UIWidget;

// 1000 × 500 screen: a pixel is 0.001 wide and 0.002 high.
class UICodePanelTest : public WidgetTest {
 protected:
  UICodePanelTest() {
    // The pixel sizes become screen fractions in the checks below: 20 × 10 gives 0.02 × 0.02, 30 ×
    // 15 gives 0.03 × 0.03 and 10 × 20 gives 0.01 × 0.04.
    graphics_.AddImage("framework/panel_bg.png", 64, 64);
    graphics_.AddImage("framework/entry.png", 64, 16);
    graphics_.AddImage("framework/checked.png", 20, 10);
    graphics_.AddImage("framework/unchecked.png", 30, 15);
    graphics_.AddImage("framework/slider_button.png", 10, 20);
  }

  // The panels of the UI manager with that name.
  static int PanelsNamed(const std::string& name) {
    int count = 0;
    for (const UIWidget* panel : manager_.GetPanels()) count += panel->GetName() == name ? 1 : 0;
    return count;
  }

  // Static so that PanelsNamed, which is static too, can use it.
  static inline ui::UIManager& manager_ = ui::UIManager::Instance();
};

TEST_F(UICodePanelTest, CellsAreLaidOutInPixelsOfTheScreen) {
  UICodePanel code;
  EXPECT_EQ(code.GetElementSize(), Vec2(0.2f, 0.03f));
  EXPECT_EQ(code.GetSpacing(), Vec2(0.005f, 0.004f));
  EXPECT_EQ(code.GetCellPositionAt(0, 0), Vec2(0.005f, 0.004f));
  // A cell's pitch is the element size plus the spacing, 0.205 × 0.034, and the grid starts one
  // spacing in: cell (2, 3) lies at (0.415, 0.106).
  EXPECT_EQ(code.GetCellPositionAt(2, 3), Vec2(0.005f + 2 * 0.205f, 0.004f + 3 * 0.034f));
  EXPECT_EQ(code.GetCellPosition(2, 3), code.GetCellPositionAt(2, 3));
}

TEST_F(UICodePanelTest, APanelIsMadeOnceUnderItsName) {
  UICodePanel first;
  UIWidget* panel = first.CreatePanel("debug", Vec2(0.1f, 0.2f), nullptr);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(manager_.FindPanel("debug"), panel);
  EXPECT_EQ(panel->GetAbsolutePos(), Vec2(0.1f, 0.2f));
  // Without a size argument the panel starts as large as the screen; FitPanel is what shrinks it.
  EXPECT_EQ(panel->GetSize(), Vec2(1.0f, 1.0f));
  EXPECT_EQ(UIWidget::GetImageName(panel->GetImage(UIWidget::kImageOff)), "framework/panel_bg.png");

  LogCapture log;
  UICodePanel second;
  // The name differs only in case and still finds the first panel. The new position is applied to
  // it, so asking again for an existing panel moves it.
  EXPECT_EQ(second.CreatePanel("DEBUG", Vec2(0.3f, 0.4f), nullptr), panel);
  EXPECT_TRUE(log.Contains(MSG_WARNING, "Panel already exists!"));
  EXPECT_EQ(panel->GetAbsolutePos(), Vec2(0.3f, 0.4f));
  EXPECT_EQ(PanelsNamed("debug"), 1);

  // A panel inside another is a child, placed relative to it.
  UICodePanel inner;
  UIWidget* child = inner.CreatePanel("inner", Vec2(0.1f, 0.1f), panel);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->GetParent(), panel);
  EXPECT_EQ(panel->FindChild("inner"), child);
  // The parent stands at (0.3, 0.4) since the second request moved it, and the child's (0.1, 0.1)
  // is added to that.
  EXPECT_EQ(child->GetAbsolutePos(), Vec2(0.4f, 0.5f));
  // The manager looks through its own list of panels, not through their children.
  EXPECT_EQ(manager_.FindPanel("inner"), nullptr);
}

TEST_F(UICodePanelTest, LabelsAndEntriesTakeTheFontAlignmentAndElementSize) {
  UICodePanel code;
  // With no panel to hold the label nothing is made, and the caller gets null.
  EXPECT_EQ(code.AddLabel("none", "no panel yet", Vec2(), Vec2()), nullptr);
  UIWidget* panel = code.CreatePanel("debug", Vec2(0.1f, 0.1f), nullptr);
  // One negative component is enough to select the element size: the height 0.05 is dropped along
  // with the width −1, which leaves 0.2 × 0.03.
  UIWidget* label = code.AddLabel("label", "Speed", Vec2(0.01f, 0.02f), Vec2(-1.0f, 0.05f));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetParent(), panel);
  EXPECT_EQ(label->GetAbsolutePos(), Vec2(0.11f, 0.12f));
  EXPECT_EQ(label->GetSize(), Vec2(0.2f, 0.03f));
  EXPECT_EQ(label->GetFontName(), "tinyfont");
  EXPECT_EQ(label->GetSourceText(), "Speed");
  EXPECT_FALSE(label->GetTextBox().IsEditable());
  EXPECT_FALSE(label->HasImage());
  EXPECT_EQ(label->GetTextBox().GetHJust(), ui::UITextBox::kJustCentre);
  EXPECT_EQ(label->GetTextBox().GetVJust(), ui::UITextBox::kJustCentre);
  // A name taken answers the widget there, unchanged.
  EXPECT_EQ(code.AddLabel("label", "other", Vec2(0.5f, 0.5f), Vec2(0.1f, 0.1f)), label);
  EXPECT_EQ(label->GetSourceText(), "Speed");

  std::vector<std::string> entered;
  UIWidget* entry = code.AddEntry("entry", Vec2(0.0f, 0.1f), Vec2(0.3f, 0.04f),
                                  [&](int, UIWidget* widget) { entered.push_back(widget->GetName()); });
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->GetSize(), Vec2(0.3f, 0.04f));
  EXPECT_TRUE(entry->GetTextBox().IsEditable());
  EXPECT_EQ(UIWidget::GetImageName(entry->GetImage(UIWidget::kImageOff)), "framework/entry.png");
  // The event is fired by hand, without any typing; the callback has run by the time FireEvent
  // returns.
  EXPECT_TRUE(entry->FireEvent(UIWidget::kEventTextEnter));
  EXPECT_EQ(entered, std::vector<std::string>{"entry"});
}

TEST_F(UICodePanelTest, CheckBoxesAndSlidersCarryTheirImagesAndCallbacks) {
  UICodePanel code;
  code.CreatePanel("debug", Vec2(), nullptr);
  std::vector<int> events;
  // One callback serves both widgets, so the list shows which events reached it and in which
  // order.
  const UICodePanel::Callback record = [&](int event, UIWidget*) { events.push_back(event); };

  UIWidget* box = code.AddCheckBox("box", Vec2(0.1f, 0.1f), record);
  ASSERT_NE(box, nullptr);
  // Slot 7 holds the checked image and slot 8 the unchecked one.
  EXPECT_EQ(UIWidget::GetImageName(box->GetImage(7)), "framework/checked.png");
  EXPECT_EQ(UIWidget::GetImageName(box->GetImage(8)), "framework/unchecked.png");
  EXPECT_EQ(box->GetSize(), Vec2(0.02f, 0.02f));  // the checked image's 20 × 10 pixels
  box->FireEvent(UIWidget::kEventLmbRelease);

  UIWidget* slider = code.AddSlider("slider", Vec2(0.1f, 0.2f), Vec2(-1.0f, -1.0f), record);
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ(slider->GetSize(), code.GetElementSize());
  EXPECT_EQ(UIWidget::GetImageName(slider->GetImage(UIWidget::kImageOff)), "framework/entry.png");
  // Slot 5 holds the slider's button, while the bar behind it uses the same image as an entry.
  EXPECT_EQ(UIWidget::GetImageName(slider->GetImage(5)), "framework/slider_button.png");
  EXPECT_EQ(slider->GetImage(5).GetSize(), Vec2(0.01f, 0.04f));
  slider->FireEvent(UIWidget::kEventSliderChange);
  EXPECT_EQ(events, (std::vector<int>{UIWidget::kEventLmbRelease, UIWidget::kEventSliderChange}));
}

// A subclass changes the look entry by entry: here a check box without a checked image takes
// the size of its unchecked one.
TEST_F(UICodePanelTest, ASubclassOverridesSingleEntries) {
  class Plain : public UICodePanel {
   public:
    // The fixture never registers this image, so slot 7 stays empty and the size comes from the
    // unchecked image, 30 × 15 pixels.
    std::string GetCheckedImage() const override { return "framework/missing.png"; }
    std::string GetFontName() const override { return "default"; }
  };
  Plain code;
  code.CreatePanel("debug", Vec2(), nullptr);
  UIWidget* box = code.AddCheckBox("box", Vec2(), nullptr);
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->GetImage(7).HasImage());
  EXPECT_EQ(box->GetSize(), Vec2(0.03f, 0.03f));
  // A null callback leaves the event unbound.
  EXPECT_FALSE(box->HasEventCallback(UIWidget::kEventLmbRelease));
  EXPECT_EQ(code.AddLabel("label", "", Vec2(), Vec2())->GetFontName(), "default");
}

// The panel grows to its elements' farthest edges, and to one cell at least.
TEST_F(UICodePanelTest, FittingSizesThePanelToItsElements) {
  UICodePanel code;
  UIWidget* panel = code.CreatePanel("debug", Vec2(0.1f, 0.1f), nullptr);
  // Hidden first, so that the visibility check below proves that fitting shows the panel.
  panel->SetVisible(false);
  code.FitPanel(false);
  // With no elements the size is that of one cell with a spacing on either side: 0.21 × 0.038.
  EXPECT_EQ(panel->GetSize(), code.GetCellPositionAt(1, 1));
  EXPECT_TRUE(panel->IsVisible());

  // "a" reaches to (0.33, 0.21) and "b" to (0.2 + 0.13, 0.21 + 0.04) = (0.33, 0.25), so "b" alone
  // decides the height.
  code.AddLabel("a", "", Vec2(0.0f, 0.0f), Vec2(0.33f, 0.21f));
  code.AddLabel("b", "", Vec2(0.2f, 0.21f), Vec2(0.13f, 0.04f));
  code.FitPanel(true);
  EXPECT_EQ(panel->GetSize(), Vec2(0.33f, 0.25f));
  // Passing true also centres the panel: (1 − 0.33) ÷ 2 = 0.335 and (1 − 0.25) ÷ 2 = 0.375. Its
  // children move with it.
  EXPECT_EQ(panel->GetAbsolutePos(), Vec2(0.335f, 0.375f));
  EXPECT_EQ(panel->FindChild("b")->GetAbsolutePos(), Vec2(0.535f, 0.585f));
}

// Going, a code panel unbinds the callbacks it bound and, when it removes its panel, deletes it.
TEST_F(UICodePanelTest, DestructionUnbindsAndRemovesThePanelWhenAsked) {
  // Both pointers outlive the code panel below. They stay valid because it leaves its panel alone
  // unless told to remove it.
  UIWidget* kept;
  UIWidget* entry;
  {
    UICodePanel code;
    kept = code.CreatePanel("kept", Vec2(), nullptr);
    entry = code.AddEntry("entry", Vec2(), Vec2(-1.0f, -1.0f), [](int, UIWidget*) {});
    EXPECT_TRUE(entry->HasEventCallback(UIWidget::kEventTextEnter));
  }
  EXPECT_EQ(manager_.FindPanel("kept"), kept);
  EXPECT_FALSE(entry->HasEventCallback(UIWidget::kEventTextEnter));
  {
    UICodePanel code;
    code.SetRemovesPanel(true);
    code.CreatePanel("removed", Vec2(), nullptr);
    code.AddEntry("entry", Vec2(), Vec2(-1.0f, -1.0f), [](int, UIWidget*) {});
  }
  // Looked up by name, since a pointer to the deleted panel could no longer be used.
  EXPECT_EQ(manager_.FindPanel("removed"), nullptr);
}

// A panel deleted by others (a screen clearing the UI) is forgotten with its elements.
TEST_F(UICodePanelTest, APanelDeletedElsewhereIsForgotten) {
  // Held by pointer so that the test can destroy it at a chosen moment, after its panel.
  auto code = std::make_unique<UICodePanel>();
  code->SetRemovesPanel(true);
  UIWidget* panel = code->CreatePanel("debug", Vec2(), nullptr);
  code->AddEntry("entry", Vec2(), Vec2(-1.0f, -1.0f), [](int, UIWidget*) {});
  // Deletes the entry along with the panel while the code panel still refers to both.
  ASSERT_TRUE(manager_.RemovePanel(panel, ui::PanelRemoval::kDelete));
  EXPECT_EQ(code->GetPanel(), nullptr);
  EXPECT_EQ(code->AddLabel("late", "", Vec2(), Vec2()), nullptr);
  // Must do nothing when there is no panel.
  code->FitPanel(true);
  // The removal flag is still set, so a panel not forgotten would be deleted a second time here.
  code.reset();  // nothing left to unbind or delete
  EXPECT_TRUE(manager_.GetPanels().empty());
}

}  // namespace
