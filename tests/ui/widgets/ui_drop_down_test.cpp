/*
 * Tests a drop-down that shows its selected option as text and opens a list below itself. A
 * release on its button opens or closes the list, and a release on an option selects it, runs the
 * selected script and closes the list. While open, the drop-down is registered with the UI manager
 * as the one pop-out widget, which is how a press elsewhere closes it. That pointer has to be
 * cleared on closing, on selecting from code and when the widget dies.
 */
#include "ui/widgets/ui_drop_down.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/quad_bounds.h"
#include "tests/support/widget_fixture.h"
#include "ui/ui_manager.h"

namespace {

using ui::UIDropDown;
using ui::UIWidget;

// The drop-down lies over x 0.2–0.5, y 0.2–0.25 (pixels 200–500 × 100–125); option i over
// y 0.2 + 0.05 × (i + 1) onwards, from x 0.215.
const char* const kDropDown = "Name = 'quality', Pos = { 0.2, 0.2 }, Size = { 0.3, 0.05 }, Font = 'Test',"
                              " selected = 'Picked()'";
// On the left part of the widget, outside the square that a button image would occupy at its right
// end.
const Vec2 kOnWidget(0.3f, 0.225f);

// The middle of an option's row: option 1 covers y 0.3–0.35, so its point is at 0.325.
Vec2 OnOption(int index) { return Vec2(0.3f, 0.2f + 0.05f * static_cast<float>(index + 1) + 0.025f); }

class UIDropDownTest : public WidgetTest {
 protected:
  UIDropDownTest() {
    // Text is drawn with this font's texture, which is how the drawing test recognises options.
    AddTestFont();
    graphics_.AddImage("ui/button.png", 50, 25);
    graphics_.AddImage("ui/list.png", 300, 100);
  }

  std::unique_ptr<UIDropDown> DropDown(const std::string& keys) {
    return BuildKind<UIDropDown>(std::string("{ ") + kDropDown + ", " + keys + " }");
  }

  ui::UIManager& manager_ = ui::UIManager::Instance();
};

TEST_F(UIDropDownTest, LoadingOptionsSelectsTheFirstWithoutAnEvent) {
  // Entries that are not strings are skipped, so the number and the empty table leave two options,
  // with "High" at index 1.
  std::unique_ptr<UIDropDown> box = DropDown("Options = { 'Low', 4, {}, 'High' }");
  EXPECT_EQ(box->GetOptionCount(), 2);
  EXPECT_EQ(box->GetOption(1), "High");
  EXPECT_EQ(box->GetSelected(), 0);
  EXPECT_EQ(box->GetText(), "Low");
  EXPECT_FALSE(box->IsListOpen());
  EXPECT_TRUE(consoleLines_.empty());

  // With no options the index is −1 and the loaded text stays until the first option is added,
  // which is then selected.
  std::unique_ptr<UIDropDown> empty = DropDown("Text = 'none'");
  EXPECT_EQ(empty->GetSelected(), -1);
  empty->AddOption("First");
  EXPECT_EQ(empty->GetSelected(), 0);
  EXPECT_EQ(empty->GetText(), "First");
  // An index outside the options is stored but shows nothing new.
  empty->Select(5, false);
  EXPECT_EQ(empty->GetSelected(), 5);
  EXPECT_EQ(empty->GetText(), "First");
  EXPECT_TRUE(consoleLines_.empty());
}

TEST_F(UIDropDownTest, OpeningAndReleasingOnAnOptionSelectsItFiresSelectedAndCloses) {
  std::unique_ptr<UIDropDown> box = DropDown("Options = { 'Low', 'High' }");
  EXPECT_FALSE(box->OnButtonUp(OnOption(1), 0));  // closed: the list is not there
  EXPECT_TRUE(box->OnButtonUp(kOnWidget, 0));
  EXPECT_TRUE(box->IsListOpen());
  // Registering here is what lets the manager close the list later.
  EXPECT_EQ(manager_.GetPopOutWidget(), box.get());
  // Presses over the open list are taken, so nothing under it gets them.
  EXPECT_TRUE(box->OnButtonHeld(OnOption(1), 0));
  EXPECT_FALSE(box->OnButtonHeld(Vec2(0.9f, 0.9f), 0));

  EXPECT_TRUE(box->OnButtonUp(OnOption(1), 0));
  EXPECT_EQ(box->GetSelected(), 1);
  EXPECT_EQ(box->GetText(), "High");
  EXPECT_FALSE(box->IsListOpen());
  EXPECT_EQ(manager_.GetPopOutWidget(), nullptr);
  // The script has run once, for the option, and not for the release that opened the list.
  EXPECT_EQ(consoleLines_, std::vector<std::string>{"Picked()"});

  // A second release on the button closes an open list without selecting.
  box->OnButtonUp(kOnWidget, 0);
  box->OnButtonUp(kOnWidget, 0);
  EXPECT_FALSE(box->IsListOpen());
  EXPECT_EQ(consoleLines_.size(), 1u);
  // The manager closes the list through it when a press lands elsewhere.
  box->OnButtonUp(kOnWidget, 0);
  // Goes through the manager and not the widget, at a point off both the button and the list.
  manager_.OnButtonDown(input::ButtonState(), PointerAt(Vec2(0.9f, 0.9f)));
  EXPECT_FALSE(box->IsListOpen());
  EXPECT_EQ(manager_.GetPopOutWidget(), nullptr);
  EXPECT_EQ(consoleLines_.size(), 1u);
}

TEST_F(UIDropDownTest, AnOpenListIsHitAcrossOneWidgetHeightPerOptionBelowTheWidget) {
  std::unique_ptr<UIDropDown> box = DropDown("Options = { 'a', 'b', 'c', 'd' }");
  // The same point lies within the list once it is open, so a closed list must not catch it.
  EXPECT_FALSE(box->HitTest(Vec2(0.3f, 0.3f)));
  box->OnButtonUp(kOnWidget, 0);
  ASSERT_TRUE(box->IsListOpen());
  EXPECT_TRUE(box->HitTest(Vec2(0.2f, 0.2f)));
  // The widget and four options are five heights of 0.05 from y 0.2.
  EXPECT_TRUE(box->HitTest(Vec2(0.5f, 0.449f)));  // five heights: to y 0.45
  EXPECT_FALSE(box->HitTest(Vec2(0.3f, 0.46f)));
  EXPECT_FALSE(box->HitTest(Vec2(0.51f, 0.3f)));
  box->OnButtonUp(OnOption(3), 0);
  EXPECT_EQ(box->GetSelected(), 3);
}

TEST_F(UIDropDownTest, ADropButtonImageMakesTheButtonASquareAtTheRightEnd) {
  std::unique_ptr<UIDropDown> box = DropDown("Options = { 'Low', 'High' }, DropButton = 'ui/button.png'");
  // The box is borrowed to compare four numbers: here its fields hold the position and the size,
  // not four edges. The side is the widget's height, 0.05, so the button starts at 0.5 − 0.05 =
  // 0.45.
  ExpectQuadBox({box->GetButtonPos().x, box->GetButtonPos().y, box->GetButtonSize().x, box->GetButtonSize().y}, 0.45f,
                0.2f, 0.05f, 0.05f, 1e-5f);
  EXPECT_FALSE(box->OnButtonUp(kOnWidget, 0));  // the left half is not the button
  EXPECT_FALSE(box->IsListOpen());
  box->OnButtonUp(Vec2(0.47f, 0.22f), 0);
  EXPECT_TRUE(box->IsListOpen());

  graphics_.Clear();
  box->Render(false);
  std::vector<std::string> textures = DrawnTextures();
  const auto button = std::find(textures.begin(), textures.end(), "ui/button.png");
  ASSERT_NE(button, textures.end());
  // The names and the draws run in parallel, so the index of the name is also that of the draw.
  const RecordingGraphics::Draw& drawn = graphics_.Draws()[static_cast<size_t>(button - textures.begin())];
  ExpectQuadBox(QuadBoundsOf(drawn.vertices, 0, false), 450, 100, 500, 125, 1.0f);

  // Covering completely, the whole widget opens the list and the text is never set.
  std::unique_ptr<UIDropDown> covering =
      DropDown("Options = { 'Low', 'High' }, DropButton = 'ui/button.png', CoversCompletely = true, Text = 'Pick'");
  // The selected option's name is not shown in this mode, neither after loading nor after a
  // choice, and SetText has no effect either.
  EXPECT_EQ(covering->GetText(), "Pick");
  EXPECT_TRUE(covering->OnButtonUp(kOnWidget, 0));
  EXPECT_TRUE(covering->IsListOpen());
  covering->OnButtonUp(OnOption(1), 0);
  EXPECT_EQ(covering->GetSelected(), 1);
  EXPECT_EQ(covering->GetText(), "Pick");
  covering->SetText("Other");
  EXPECT_EQ(covering->GetText(), "Pick");
}

TEST_F(UIDropDownTest, AnOpenListDrawsItsBackgroundAndEveryOptionBelowTheWidget) {
  std::unique_ptr<UIDropDown> box = DropDown("Options = { 'a', 'b', '0' }, DropBG = 'ui/list.png'");
  graphics_.Clear();
  box->Render(false);
  const std::vector<std::string> closed = DrawnTextures();
  const size_t closedDraws = closed.size();
  ASSERT_EQ(closed, std::vector<std::string>{"fonts/test.png"});  // the selected option's text
  // Kept before the draws are cleared, as the measure for the option texts below.
  const QuadBox shown = QuadBoundsOf(graphics_.Draws()[0].vertices, 0, false);
  EXPECT_EQ(std::count(closed.begin(), closed.end(), "ui/list.png"), 0);

  box->OnButtonUp(kOnWidget, 0);
  graphics_.Clear();
  box->Render(false);
  const std::vector<std::string> textures = DrawnTextures();
  ASSERT_EQ(textures.size(), closedDraws + 4);  // the background and three option texts
  // The background comes before the option texts; drawn later, it would cover them.
  EXPECT_EQ(textures[closedDraws], "ui/list.png");
  // From the widget's lower edge at 125 down by three rows of 25 pixels, to 200.
  ExpectQuadBox(QuadBoundsOf(graphics_.Draws()[closedDraws].vertices, 0, false), 200, 125, 500, 200, 1.0f);
  for (size_t i = closedDraws + 1; i < textures.size(); ++i) EXPECT_EQ(textures[i], "fonts/test.png");
  // Option i is laid out as the widget's own text, moved down i + 1 heights (25 pixels each) and
  // right by the indent (15 pixels).
  for (int i = 0; i < 3; ++i) {
    // Draw closedDraws is the background, so option i is one further on.
    const QuadBox text = QuadBoundsOf(graphics_.Draws()[closedDraws + 1 + static_cast<size_t>(i)].vertices, 0, false);
    EXPECT_NEAR(text.top, shown.top + 25.0f * static_cast<float>(i + 1), 1.0f) << i;
    // Left plus right is twice the middle, so an indent of 15 pixels adds 30. Middles are compared
    // because the characters may differ in width.
    EXPECT_NEAR(text.left + text.right, shown.left + shown.right + 30.0f, 2.0f) << i;
  }
  EXPECT_TRUE(box->HasImage());
}

TEST_F(UIDropDownTest, AClonesOptionsAreItsOwn) {
  std::unique_ptr<UIDropDown> box = DropDown("Options = { 'Low', 'High' }, CoversCompletely = 1");
  box->Select(1, false);
  std::unique_ptr<UIWidget> clone = box->Clone();
  auto* copy = dynamic_cast<UIDropDown*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetType(), UIWidget::kKindDropDown);
  EXPECT_EQ(copy->GetSelected(), 1);
  EXPECT_TRUE(copy->GetCoversCompletely());
  ASSERT_EQ(copy->GetOptionCount(), 2);
  EXPECT_EQ(copy->GetOption(0), "Low");
  // Neither the original's options nor the clone's own selection may change with this.
  copy->AddOption("Ultra");
  EXPECT_EQ(copy->GetOptionCount(), 3);
  EXPECT_EQ(box->GetOptionCount(), 2);
  EXPECT_EQ(copy->GetSelected(), 1);
}

TEST_F(UIDropDownTest, SavingWritesTheOptionsAsLuaStringLiterals) {
  std::unique_ptr<UIDropDown> box = DropDown(
      "Options = { 'Say \"hi\"', 'back\\\\slash', 'two\\nlines' }, DropButton = 'ui/button.png', Tip = 'hint'");
  const std::string saved = SaveText(*box);
  EXPECT_NE(saved.find("DropButton = \"ui/button.png\",\n   CoversCompletely = 0,\n   Options = \n"), std::string::npos)
      << saved;
  // The quotes inside the option must be written with backslashes, or the saved table would not
  // load again.
  EXPECT_NE(saved.find("\"Say \\\"hi\\\"\",\n"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("DropBG"), std::string::npos);
  EXPECT_EQ(saved.find("Tip"), std::string::npos);
  const std::unique_ptr<UIDropDown> reloaded = ReloadKind<UIDropDown>(saved);
  ASSERT_EQ(reloaded->GetOptionCount(), 3);
  EXPECT_EQ(reloaded->GetOption(0), "Say \"hi\"");
  EXPECT_EQ(reloaded->GetOption(1), "back\\slash");
  EXPECT_EQ(reloaded->GetOption(2), "two\nlines");
  EXPECT_EQ(SaveText(*reloaded), saved);
}

TEST_F(UIDropDownTest, OpeningBringsAPanelToTheFrontAndADyingDropDownIsForgotten) {
  std::unique_ptr<UIDropDown> dropDown = DropDown("Options = { 'Low', 'High' }");
  // Taken before ownership moves to the manager, which keeps the widget as a panel of its own.
  UIDropDown* box = dropDown.get();
  manager_.AddPanel(std::move(dropDown));
  UIWidget* other = manager_.CreatePanel("other");
  box->OnButtonUp(kOnWidget, 0);
  // "other" was added later and lay on top; opening moves the drop-down to the end of the list,
  // which is the front.
  EXPECT_EQ(manager_.GetPanels(), (std::vector<UIWidget*>{other, box}));
  // Selecting from code forgets the pop-out.
  box->Select(0, false);
  EXPECT_EQ(manager_.GetPopOutWidget(), nullptr);
  // Selecting from code left the list open, so the first release closes it and the second opens it
  // and registers it again.
  box->OnButtonUp(kOnWidget, 0);
  box->OnButtonUp(kOnWidget, 0);
  ASSERT_EQ(manager_.GetPopOutWidget(), box);
  ASSERT_TRUE(manager_.RemovePanel(box, ui::PanelRemoval::kDelete));
  EXPECT_EQ(manager_.GetPopOutWidget(), nullptr);
  // A press after its death reaches the remaining panels without touching it.
  manager_.OnButtonDown(input::ButtonState(), PointerAt(kOnWidget));
  EXPECT_EQ(manager_.GetPanels(), std::vector<UIWidget*>{other});
}

}  // namespace
