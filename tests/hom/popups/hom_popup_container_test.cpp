// Popups by name: registering, opening and closing through the popup manager, queued open
// requests, popups that cannot load, and the current HUD.
#include "hom/popups/hom_popup_container.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/log.h"
#include "hom/popups/hom_popup_manager.h"
#include "tests/hom/popups/popup_fixture.h"
#include "tests/support/log_capture.h"
#include "ui/ui_widget.h"

namespace {

using hom::HOMPopupManager;
using Lines = std::vector<std::string>;

// A popup whose switches the test sets; it writes what it is asked into its journal.
class TestPopup : public hom::HOMUIPopup {
 public:
  explicit TestPopup(std::string name) : name_(std::move(name)) {}

  std::string GetName() const override { return name_; }
  bool ClosesImmediately() const override { return closesImmediately; }
  bool QueuesOpenRequests() const override { return queuesRequests; }
  bool IsBlocking() const override { return blocking; }
  // Returning null stands for a popup that fails to load. Registration is where this is asked, so
  // loads and the other switches are set before the popup is registered.
  gameflow::UIPopup* RegisterHandlers() override { return loads ? HOMUIPopup::RegisterHandlers() : nullptr; }
  void BindWidgets(ui::UIWidget*) override { journal.push_back("bind"); }
  // Never refuses, so whether a popup opens in these tests is decided by the container and the
  // manager.
  bool CanOpen(const std::string& text, void*) override {
    journal.push_back("can open " + text);
    return true;
  }
  void OnOpened() override { journal.push_back("opened"); }
  void OnHidden() override { journal.push_back("hidden"); }

  bool closesImmediately = false;
  bool queuesRequests = false;
  bool blocking = false;
  bool loads = true;
  Lines journal;

 private:
  std::string name_;
};

class PopupContainerTest : public PopupFixture {
 protected:
  void Registered(TestPopup& popup) { container_.Register(&popup); }
  // A frame of no length: it lets the shell carry out pending shows and hides without advancing
  // any time.
  void ShellFrame() { shell_.Update(0.0f); }

  // manager_ belongs to the base class, so it exists before the container and outlives it.
  hom::HOMPopupContainer container_{manager_};
};

TEST(PopupNameTest, APanelFileIsNamedByItsBaseName) {
  // The name is cut out only when a folder comes before the slash and an extension after it:
  // "ui/menus/pause.ui" gives "pause". "pause.ui" has no slash, "/pause.ui" has nothing before it,
  // and in "ui.v2/pause" the dot belongs to the folder, so all three stay whole.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"ui/gain_item.ui", "gain_item"}, {"gain_item", "gain_item"},   {"ui/menus/pause.ui", "pause"},
      {"/pause.ui", "/pause.ui"},       {"ui.v2/pause", "ui.v2/pause"}, {"pause.ui", "pause.ui"},
  };
  for (const auto& [file, name] : cases) EXPECT_EQ(HOMPopupManager::PopupNameOfFile(file), name) << file;
}

TEST_F(PopupContainerTest, OpeningCountsThePopupAtOnceAndClosingAnswersTrue) {
  struct Case {
    bool blocking;
    int blockingCount;
  };
  for (const Case c : {Case{false, 0}, Case{true, 1}}) {
    SCOPED_TRACE(c.blocking);
    TestPopup pause("pause");
    pause.blocking = c.blocking;
    // A container for this pass alone; declared after the popup, it is destroyed first and never
    // holds a pointer to a dead popup.
    hom::HOMPopupContainer container(manager_);
    container.Register(&pause);
    EXPECT_EQ(pause.GetPopup()->IsBlocking(), c.blocking);
    manager_.Update(0.0f);
    // Names are matched without regard to case: "PAUSE" opens "pause".
    container.OpenPopup("PAUSE", "first", nullptr);
    EXPECT_TRUE(pause.IsOpen());
    // "bind" dates from registration. The other two lines come from OpenPopup itself, before the
    // shell has run a frame.
    EXPECT_EQ(pause.journal, (Lines{"bind", "can open first", "opened"}));
    // The popup counts as visible while its show is still pending, and must not be counted a
    // second time once the shell has really shown it.
    EXPECT_EQ(manager_.visiblePopups, 1);
    EXPECT_EQ(manager_.pendingPopups, 1);
    EXPECT_EQ(manager_.blockingPopups, c.blockingCount);
    ShellFrame();
    manager_.Update(0.1f);
    EXPECT_EQ(manager_.visiblePopups, 1);
    EXPECT_EQ(manager_.blockingPopups, c.blockingCount);
    EXPECT_TRUE(manager_.ClosePopup("pause", gameflow::PopupTiming::kImmediate));
    ShellFrame();
    manager_.Update(0.1f);
    EXPECT_EQ(manager_.visiblePopups, 0);
    EXPECT_FALSE(pause.IsOpen());
    manager_.Reset();
  }
}

TEST_F(PopupContainerTest, TheFirstPopupOfANameIsKept) {
  TestPopup first("pause");
  TestPopup second("PAUSE");
  Registered(first);
  Registered(second);
  EXPECT_EQ(container_.Find("Pause"), &first);
  // The duplicate is turned away before its handlers are registered: it has no shell popup and its
  // widgets are never bound.
  EXPECT_EQ(second.GetPopup(), nullptr);
  EXPECT_TRUE(second.journal.empty());
}

TEST_F(PopupContainerTest, TheCloseButtonClosesThePopupOnceItsPanelHasStoppedAndHidden) {
  TestPopup pause("pause");
  Registered(pause);
  container_.OpenPopup("pause", "", nullptr);
  ShellFrame();
  ASSERT_NE(pause.GetCloseButton(), nullptr);
  pause.GetCloseButton()->FireEvent(ui::UIWidget::kEventLmbRelease);
  // Closing waits: still open while the panel is shown, even when its animations end.
  EXPECT_TRUE(pause.IsOpen());
  // The animations have ended, but the panel is still on screen. Both conditions are needed, so it
  // takes the shell's frame below, which hides the panel, to finish the closing.
  pause.GetPanel()->FireEvent(ui::UIWidget::kEventMoversDone);
  EXPECT_TRUE(pause.IsOpen());
  ShellFrame();
  EXPECT_FALSE(pause.GetPanel()->IsVisible());
  EXPECT_FALSE(pause.IsOpen());
  EXPECT_EQ(pause.journal.back(), "hidden");
}

TEST_F(PopupContainerTest, APopupThatClosesImmediatelyIsClosedAsSoonAsItIsClosed) {
  TestPopup pause("pause");
  pause.closesImmediately = true;
  Registered(pause);
  container_.OpenPopup("pause", "", nullptr);
  ShellFrame();
  pause.Close();
  // No shell frame and no event in between: the popup is closed while its panel is still visible.
  EXPECT_FALSE(pause.IsOpen());
  EXPECT_TRUE(pause.GetPanel()->IsVisible());
}

TEST_F(PopupContainerTest, ASecondOpenWaitsForTheFirstToCloseOnlyWhenThePopupQueuesRequests) {
  for (const bool queues : {false, true}) {
    SCOPED_TRACE(queues);
    TestPopup pause("pause");
    pause.queuesRequests = queues;
    hom::HOMPopupContainer container(manager_);
    container.Register(&pause);
    container.OpenPopup("pause", "first", nullptr);
    // The popup is already open. Without queueing, this request is dropped; with it, the request
    // is kept until the first opening is over.
    container.OpenPopup("pause", "second", nullptr);
    EXPECT_EQ(container.GetQueuedCount("pause"), queues ? 1u : 0u);
    ShellFrame();
    pause.Close();
    ShellFrame();
    // This completes the first closing, and the queued request is opened within the same call, so
    // the last journal line is "opened" rather than "hidden".
    pause.GetPanel()->FireEvent(ui::UIWidget::kEventMoversDone);
    EXPECT_EQ(pause.IsOpen(), queues);
    EXPECT_EQ(pause.journal.back(), queues ? "opened" : "hidden");
    EXPECT_EQ(container.GetQueuedCount("pause"), 0u);
    EXPECT_FALSE(container.OpenNextQueued("pause"));
    // In the queueing pass the popup is open again here and has to be closed before it goes out of
    // scope.
    manager_.CloseAll(hom::CloseMode::kImmediate);
    manager_.Reset();
  }
}

TEST_F(PopupContainerTest, APopupThatCannotLoadIsRegisteredButNeverOpens) {
  struct Case {
    const char* name;
    bool loads;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"missing", true, "ERROR!! Popup missing does not have a valid panel!!"},
      {"refused", false, "ERROR!! Unable to load popup refused !!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    TestPopup popup(c.name);
    popup.loads = c.loads;
    Registered(popup);
    EXPECT_TRUE(log.HasMessage(MSG_ERROR, "hom_popup_container", c.error));
    // A failed popup keeps its place under its name, so opening it does nothing instead of
    // reporting an unknown name.
    EXPECT_EQ(container_.Find(c.name), &popup);
    container_.OpenPopup(c.name, "", nullptr);
    ShellFrame();
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_EQ(popup.GetPanel(), nullptr);
    // The popup dies with this pass while container_ lives on, so the container has to forget it
    // first.
    container_.Reset();
  }
}

TEST_F(PopupContainerTest, AnUnknownNameOpensNothing) {
  TestPopup pause("pause");
  Registered(pause);
  LogCapture log;
  container_.OpenPopup("options", "", nullptr);
  ShellFrame();
  EXPECT_TRUE(log.HasMessage(MSG_FATAL, "hom_popup_container", "Cannot find options popup!"));
  // Counting pending shows as well proves that nothing was even asked of the shell.
  EXPECT_EQ(shell_.GetVisibleCount(gameflow::PendingShows::kInclude), 0);
}

TEST_F(PopupContainerTest, ClosingEverythingAtOnceLeavesNoPopupOpen) {
  TestPopup pause("pause");
  Registered(pause);
  container_.OpenPopup("pause", "", nullptr);
  ShellFrame();
  manager_.CloseAll(hom::CloseMode::kImmediate);
  // No shell frame follows the immediate close: the popup is closed and its panel hidden by the
  // time CloseAll returns.
  EXPECT_FALSE(pause.IsOpen());
  EXPECT_FALSE(pause.GetPanel()->IsVisible());
}

TEST_F(PopupContainerTest, APopupThatIsGoneIsNotCalledBack) {
  {
    TestPopup options("options");
    Registered(options);
    container_.Reset();
  }
  // Its panel, close button and hooks stay with the shell and the manager.
  ASSERT_NE(manager_.OpenPopup("options", gameflow::PopupLayer::kNormal, gameflow::PopupTiming::kImmediate), nullptr);
  ShellFrame();
  manager_.Update(0.1f);
  EXPECT_TRUE(manager_.ClosePopup("options", gameflow::PopupTiming::kImmediate));
  ShellFrame();
  // With no user data the surviving hooks have no popup object to call, so opening and closing
  // above went through the manager alone.
  EXPECT_EQ(manager_.FindHandlers("options")->userData, nullptr);
}

// A HUD that does nothing.
class TestHUD : public hom::HOMGameUI {
 public:
  void Enter() override {}
  void Update(float) override {}
};

TEST(HOMGameUITest, TheHUDIsCurrentWhileItLives) {
  // The pointer is shared by the whole process, so this also requires that no earlier test left a
  // HUD alive.
  EXPECT_EQ(hom::HOMGameUI::Instance(), nullptr);
  {
    TestHUD hud;
    EXPECT_EQ(hom::HOMGameUI::Instance(), &hud);
    EXPECT_FALSE(hud.suspended);
  }
  EXPECT_EQ(hom::HOMGameUI::Instance(), nullptr);
}

}  // namespace
