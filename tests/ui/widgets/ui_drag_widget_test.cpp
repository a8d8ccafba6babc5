/*
 * Tests a handle that lets the user drag the window it sits in. The first Update finds the drag
 * target, a press on the handle then starts the drag, and later updates move the target with the
 * pointer until the mouse button is up. The dragged widget is static state shared by every handle,
 * so any of them can end a drag and the fixture has to cancel one left over. Start and end scripts
 * are seen as lines sent to the console.
 */
#include "ui/widgets/ui_drag_widget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/widget_fixture.h"
#include "ui/input/mouse_manager.h"
#include "ui/ui_manager.h"

namespace {

using ui::UIDragWidget;
using ui::UIWidget;

constexpr float kTolerance = 1e-5f;

// As wide as the window and 0.05 high, so the window below that strip does not start a drag.
constexpr const char* kHandle = R"({
  Name = 'handle', Pos = { 0, 0 }, Size = { 0.4, 0.05 }, CanDrag = 1,
  StartDragScript = 'StartDrag()', EndDragScript = 'EndDrag()',
})";

// Two panels in the UI manager's list: "dialog" (first, below) holds the window "window" at
// (0.2, 0.2), 0.4 × 0.3, whose top strip is the drag handle; "other" lies on top.
class DragWidgetTest : public WidgetTest {
 protected:
  DragWidgetTest() {
    auto dialog = Build(
        "{ Name = 'dialog', Size = { 1, 1 }, Children = {"
        "  { Name = 'window', Pos = { 0.2, 0.2 }, Size = { 0.4, 0.3 } } } }");
    // The raw pointers are taken before the panel is moved into the manager; the widgets
    // themselves stay where they are.
    dialog_ = dialog.get();
    window_ = dialog_->FindChild("window");
    handle_ = AddHandle(window_, kHandle);
    ui::UIManager& manager = ui::UIManager::Instance();
    manager.AddPanel(std::move(dialog));
    // Added last and so on top, which lets the tests see whether a drag brings "dialog" to the
    // front.
    manager.AddPanel(Build("{ Name = 'other', Size = { 1, 1 } }"));
  }
  // The held button and the current drag live outside the fixture and would otherwise carry over
  // into the next test.
  ~DragWidgetTest() override {
    input::MouseManager::Instance().ButtonUp(0, 0);
    UIDragWidget::CancelDrag();
  }

  UIDragWidget* AddHandle(UIWidget* parent, const std::string& table) {
    auto handle = std::make_unique<UIDragWidget>(parent);
    EXPECT_TRUE(LoadInto(*handle, table));
    // The parent owns the handle from here on, so the local pointer gives it up instead of
    // deleting it.
    EXPECT_TRUE(parent->AddChild(handle.get()));
    return handle.release();
  }

  // Presses the left button at the point (the UI manager's press, then the held button).
  void Press(UIDragWidget* handle, Vec2 point, int button = 0) {
    MovePointer(point);
    handle->OnButtonDown(point, button);
    // Update ends a drag when the button is not held, so the mouse manager must show it down
    // before the next Update.
    input::MouseManager::Instance().ButtonDown(0, button);
  }

  // The panel drawn last (offered input first).
  static UIWidget* TopPanel() { return ui::UIManager::Instance().GetTopPanel(ui::PanelFilter::kAll); }

  UIWidget* dialog_;
  UIWidget* window_;
  UIDragWidget* handle_;
};

void ExpectAt(const UIWidget* widget, float x, float y, const std::string& what) {
  EXPECT_NEAR(widget->GetAbsolutePos().x, x, kTolerance) << what;
  EXPECT_NEAR(widget->GetAbsolutePos().y, y, kTolerance) << what;
}

TEST_F(DragWidgetTest, DragsTheWindowWithinTheScreenAndRunsItsScripts) {
  // Finds the drag target; without it the press below would start nothing.
  handle_->Update(0.0f);
  EXPECT_EQ(handle_->GetDragTarget(), window_);
  // The window is at (0.2, 0.2), so it is grabbed (0.1, 0.01) from its corner.
  Press(handle_, Vec2(0.3f, 0.21f));
  EXPECT_EQ(UIDragWidget::GetDraggedWidget(), window_);
  EXPECT_EQ(consoleLines_, std::vector<std::string>{"StartDrag()"});
  EXPECT_EQ(TopPanel(), dialog_);
  // No click of its own: the press does not enter the pressed list.
  EXPECT_FALSE(ui::UIManager::Instance().IsPressed(0, handle_));

  struct Step {
    Vec2 pointer;
    float x, y;
    const char* what;
  };
  // The window's corner is the pointer minus the grab offset, kept on the screen: (0.95, 0.99)
  // would give (0.85, 0.98) but stops at 1 − 0.4 and 1 − 0.3. The last step shows that stopping at
  // an edge does not alter the offset.
  const Step steps[] = {
      {{0.5f, 0.41f}, 0.4f, 0.4f, "follows with the grab offset"},
      {{0.95f, 0.99f}, 0.6f, 0.7f, "stops at the right and bottom edges"},
      {{0.0f, 0.0f}, 0.0f, 0.0f, "stops at the left and top edges"},
      {{0.15f, 0.11f}, 0.05f, 0.1f, "back inside"},
  };
  for (const Step& step : steps) {
    MovePointer(step.pointer);
    EXPECT_TRUE(handle_->Update(0.016f));
    ExpectAt(window_, step.x, step.y, step.what);
  }
  ExpectAt(handle_, 0.05f, 0.1f, "the handle moves with its window");

  input::MouseManager::Instance().ButtonUp(0, 0);
  // The handle is not told of the release; it notices on its next update and then runs the end
  // script.
  handle_->Update(0.016f);
  EXPECT_EQ(UIDragWidget::GetDraggedWidget(), nullptr);
  EXPECT_EQ(consoleLines_, (std::vector<std::string>{"StartDrag()", "EndDrag()"}));
  MovePointer(Vec2(0.9f, 0.9f));
  handle_->Update(0.016f);
  ExpectAt(window_, 0.05f, 0.1f, "released");
}

TEST_F(DragWidgetTest, NoDragBeforeTheFirstUpdateNorWithTheRightButtonNorOffTheHandle) {
  // The point is on the handle, but no update has found a target yet.
  Press(handle_, Vec2(0.3f, 0.21f));
  EXPECT_EQ(UIDragWidget::GetDraggedWidget(), nullptr);
  input::MouseManager::Instance().ButtonUp(0, 0);

  handle_->Update(0.0f);
  Press(handle_, Vec2(0.3f, 0.21f), 1);
  EXPECT_EQ(UIDragWidget::GetDraggedWidget(), nullptr);
  input::MouseManager::Instance().ButtonUp(0, 1);
  Press(handle_, Vec2(0.3f, 0.4f));  // on the window, below the handle
  EXPECT_EQ(UIDragWidget::GetDraggedWidget(), nullptr);
  EXPECT_TRUE(consoleLines_.empty());
  EXPECT_NE(TopPanel(), dialog_);
}

TEST_F(DragWidgetTest, AHandleDirectlyInItsPanelDragsItselfWithoutComingToTheFront) {
  UIDragWidget* loose = AddHandle(dialog_,
                                  "{ Name = 'loose', Pos = { 0.7, 0.7 }, Size = { 0.1, 0.1 },"
                                  "  DoNotPushToFront = true }");
  loose->Update(0.0f);
  // A handle whose parent is a panel of the manager moves itself and leaves the panel where it is.
  EXPECT_EQ(loose->GetDragTarget(), loose);
  Press(loose, Vec2(0.75f, 0.75f));
  EXPECT_EQ(UIDragWidget::GetDraggedWidget(), loose);
  EXPECT_NE(TopPanel(), dialog_);
  EXPECT_TRUE(consoleLines_.empty());
  MovePointer(Vec2(0.65f, 0.85f));
  // Grabbed (0.05, 0.05) from its corner, so the pointer at (0.65, 0.85) puts it at (0.6, 0.8).
  loose->Update(0.016f);
  ExpectAt(loose, 0.6f, 0.8f, "dragged itself");

  // Any drag widget's update ends a drag when the button is up, without the other's script.
  handle_->Update(0.0f);
  input::MouseManager::Instance().ButtonUp(0, 0);
  // This handle has an end script, which the empty console below shows was not run for a drag it
  // did not start.
  handle_->Update(0.016f);
  EXPECT_EQ(UIDragWidget::GetDraggedWidget(), nullptr);
  EXPECT_TRUE(consoleLines_.empty());
}

TEST_F(DragWidgetTest, KeysLoadSaveAndClone) {
  EXPECT_EQ(handle_->GetType(), UIWidget::kKindDrag);
  // The handle does not count as draggable itself, even though its table sets CanDrag.
  EXPECT_FALSE(handle_->IsDraggable());
  EXPECT_EQ(handle_->GetStartDragScript(), "StartDrag()");
  EXPECT_FALSE(handle_->GetDoNotPushToFront());
  handle_->SetDoNotPushToFront(true);
  const std::string saved = SaveText(*handle_);
  const std::unique_ptr<UIWidget> built = Reload(saved);
  const auto* reloaded = dynamic_cast<UIDragWidget*>(built.get());
  ASSERT_NE(reloaded, nullptr);
  EXPECT_EQ(reloaded->GetStartDragScript(), "StartDrag()");
  EXPECT_EQ(reloaded->GetEndDragScript(), "EndDrag()");
  EXPECT_TRUE(reloaded->GetDoNotPushToFront());

  std::unique_ptr<UIWidget> clone = handle_->Clone();
  auto* copy = dynamic_cast<UIDragWidget*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetName().rfind("Clone_", 0), 0u);
  EXPECT_EQ(copy->GetEndDragScript(), "EndDrag()");
  EXPECT_TRUE(copy->GetDoNotPushToFront());

  UIDragWidget plain;
  ASSERT_TRUE(LoadInto(plain, "{ Name = 'plain' }"));
  const std::string plainSaved = SaveText(plain);
  // This one search covers both script keys, which are left out when empty, as is a flag that is
  // not set.
  EXPECT_EQ(plainSaved.find("DragScript"), std::string::npos);
  EXPECT_EQ(plainSaved.find("DoNotPushToFront"), std::string::npos);
}

TEST_F(DragWidgetTest, ADestroyedWindowEndsTheDrag) {
  handle_->Update(0.0f);
  Press(handle_, Vec2(0.3f, 0.21f));
  ASSERT_EQ(UIDragWidget::GetDraggedWidget(), window_);
  // Deletes the handle along with the window, so neither pointer may be used afterwards; the drag
  // is asked about through the static getter.
  ASSERT_TRUE(dialog_->RemoveChild(window_, true));
  EXPECT_EQ(UIDragWidget::GetDraggedWidget(), nullptr);
}

}  // namespace
