#include "ui/dev/ui_notify_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "audio/bass_audio.h"
#include "core/log.h"
#include "tests/support/fake_audio_set.h"
#include "tests/support/fake_notify_app_host.h"
#include "tests/support/log_capture.h"
#include "tests/support/widget_fixture.h"
#include "ui/ui_manager.h"

namespace {

using ui::UIWidget;

// The notification panel stopped, an application that records its shutdown hooks, the log open
// (through the capture) and the audio back end playing into a bank that records the sounds.
class UINotifyPanelTest : public WidgetTest {
 protected:
  UINotifyPanelTest() {
    notify_.Stop();
    audio::BassAudio& backend = audio::BassAudio::Instance();
    backend.available = true;
    bank_ = new FakeAudioSet(backend, {{"button_press", 2}});
    backend.soundBank.reset(bank_);
  }
  ~UINotifyPanelTest() override {
    notify_.Stop();
    audio::BassAudio& backend = audio::BassAudio::Instance();
    backend.soundBank.reset();
    backend.available = false;
  }

  static int PanelsNamed(const std::string& name) {
    int count = 0;
    for (const UIWidget* panel : ui::UIManager::Instance().GetPanels()) count += panel->GetName() == name ? 1 : 0;
    return count;
  }
  UIWidget* Label(const char* name) const { return notify_.GetPanel()->FindChild(name); }
  // A left press on the middle of the panel.
  void Click() const {
    UIWidget* panel = notify_.GetPanel();
    panel->OnButtonDown(panel->GetAbsolutePos() + panel->GetSize() * 0.5f, 0);
  }

  LogCapture log_;
  FakeNotifyAppHost app_;
  UINotifyPanel& notify_ = UINotifyPanel::Instance();
  FakeAudioSet* bank_;
};

TEST_F(UINotifyPanelTest, StartingBuildsOneHiddenPanelAndHooksIn) {
  notify_.Start();
  ASSERT_TRUE(notify_.IsStarted());
  EXPECT_TRUE(UINotifyPanel::IsActive());
  EXPECT_TRUE(log_.Contains(MSG_INIT, "UINotifyPanel started"));
  UIWidget* panel = notify_.GetPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetName(), "__UI_NOTIFY_PANEL");
  EXPECT_FALSE(panel->IsVisible());
  EXPECT_EQ(Label("NotifyPanel_Text")->GetFontName(), "default");
  EXPECT_EQ(Label("NotifyPanel_More")->GetSourceText(), "more...");
  EXPECT_EQ(panel->GetSize(), Vec2(0.33f, 0.25f));
  EXPECT_EQ(app_.callbacks.size(), 1u);

  notify_.Start();
  EXPECT_EQ(PanelsNamed("__UI_NOTIFY_PANEL"), 1);
  EXPECT_EQ(log_.Count("UINotifyPanel started"), 1);
  EXPECT_EQ(app_.callbacks.size(), 1u);
}

TEST_F(UINotifyPanelTest, WithoutAnApplicationNothingStarts) {
  UINotifyAppHost::Install(nullptr);
  notify_.Start();
  EXPECT_FALSE(notify_.IsStarted());
  EXPECT_EQ(PanelsNamed("__UI_NOTIFY_PANEL"), 0);
  LOG_BADDATA("unheard");
  EXPECT_EQ(notify_.QueuedCount(), 0u);
}

// Three data errors: the first shows with "more..."; each click drops the one shown; the last
// click hides the panel.
TEST_F(UINotifyPanelTest, ClicksWorkThroughTheQueuedMessages) {
  notify_.Start();
  LOG_BADDATA("first broken item");
  LOG_BADDATA("second broken item");
  LOG_BADDATA("third broken item");
  UIWidget* panel = notify_.GetPanel();
  UIWidget* text = Label("NotifyPanel_Text");
  UIWidget* more = Label("NotifyPanel_More");
  ASSERT_TRUE(panel->IsVisible());
  EXPECT_NE(text->GetText().find("first broken item"), std::string::npos);
  EXPECT_EQ(text->GetText().find('\n'), std::string::npos);
  EXPECT_TRUE(more->IsVisible());
  // In the bottom-right corner, in front of the other panels.
  EXPECT_EQ(panel->GetAbsolutePos() + panel->GetSize(), Vec2(1.0f, 1.0f));
  EXPECT_EQ(ui::UIManager::Instance().GetPanels().back(), panel);
  EXPECT_EQ(bank_->Played(), (std::vector<std::string>(3, "button_press")));

  Click();
  EXPECT_NE(text->GetText().find("second broken item"), std::string::npos);
  EXPECT_TRUE(more->IsVisible());
  Click();
  EXPECT_NE(text->GetText().find("third broken item"), std::string::npos);
  EXPECT_FALSE(more->IsVisible());
  EXPECT_TRUE(panel->IsVisible());
  Click();
  EXPECT_FALSE(panel->IsVisible());
  EXPECT_EQ(notify_.QueuedCount(), 0u);
}

// Script lines show only for a nil value or a file that did not parse; other levels never.
TEST_F(UINotifyPanelTest, OnlyDataErrorsAndLuaFailuresAreShown) {
  notify_.Start();
  LOG_SCRIPT("hello from a script");
  LOG_ERROR("an error, but not of the data");
  LOG_WARNING("attempt to call a nil value");
  EXPECT_EQ(notify_.QueuedCount(), 0u);
  EXPECT_FALSE(notify_.GetPanel()->IsVisible());
  LOG_SCRIPT("attempt to index a nil value");
  LOG_SCRIPT("unable to parse script file x.lua");
  EXPECT_EQ(notify_.QueuedCount(), 2u);
  EXPECT_NE(Label("NotifyPanel_Text")->GetText().find("a nil value"), std::string::npos);
}

// The application's shutdown deletes the panel; lines logged later change nothing. Stopping
// unhooks from the log and the application.
TEST_F(UINotifyPanelTest, ShutdownAndStopTakeThePanelAway) {
  notify_.Start();
  LOG_BADDATA("before shutdown");
  app_.Shutdown();
  EXPECT_EQ(notify_.GetPanel(), nullptr);
  EXPECT_EQ(PanelsNamed("__UI_NOTIFY_PANEL"), 0);
  EXPECT_EQ(notify_.QueuedCount(), 0u);
  LOG_BADDATA("after shutdown");
  EXPECT_TRUE(notify_.IsStarted());

  notify_.Stop();
  EXPECT_FALSE(UINotifyPanel::IsActive());
  EXPECT_TRUE(app_.callbacks.empty());
  LOG_BADDATA("after stop");
  EXPECT_EQ(notify_.QueuedCount(), 0u);

  notify_.Start();
  ASSERT_NE(notify_.GetPanel(), nullptr);
  notify_.Stop();
  EXPECT_EQ(PanelsNamed("__UI_NOTIFY_PANEL"), 0);
}

// A screen that clears the UI takes the panel with it: later lines are queued, not shown.
TEST_F(UINotifyPanelTest, APanelDeletedElsewhereIsNotTouched) {
  notify_.Start();
  ASSERT_TRUE(ui::UIManager::Instance().RemovePanel(notify_.GetPanel(), ui::PanelRemoval::kDelete));
  EXPECT_EQ(notify_.GetPanel(), nullptr);
  LOG_BADDATA("nobody sees this");
  EXPECT_EQ(notify_.QueuedCount(), 1u);
  EXPECT_TRUE(bank_->Played().empty());
}

// A line logged on another thread waits in the queue: the panel's widgets belong to the main
// thread, which shows it with its next line.
TEST_F(UINotifyPanelTest, LinesFromOtherThreadsShowAtTheNextRefresh) {
  notify_.Start();
  std::thread worker([] { LOG_BADDATA("from the worker"); });
  worker.join();
  EXPECT_EQ(notify_.QueuedCount(), 1u);
  EXPECT_FALSE(notify_.GetPanel()->IsVisible());
  LOG_BADDATA("from the main thread");
  EXPECT_TRUE(notify_.GetPanel()->IsVisible());
  EXPECT_NE(Label("NotifyPanel_Text")->GetText().find("from the worker"), std::string::npos);
  EXPECT_TRUE(Label("NotifyPanel_More")->IsVisible());
}

}  // namespace
