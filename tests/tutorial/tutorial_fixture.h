#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/screens/ui_popup.h"
#include "app/shell/run_state.h"
#include "tests/support/tutorial_fakes.h"
#include "tests/support/widget_fixture.h"
#include "tutorial/run_state.h"
#include "tutorial/tutorial.h"
#include "tutorial/tutorial_data.h"
#include "tutorial/tutorial_event.h"
#include "ui/ui_widget.h"

// Tutorials over small tutorial files in the test's game folder, with the process's popups and
// UI as a new run has them, the tutorial's registries as at start-up, and the four
// notifications recorded. Put back afterwards.
class TutorialTest : public WidgetTest {
 protected:
  ~TutorialTest() override {
    tutorial_.reset();
    tutorial::ResetTutorialState();
    app::ResetRunState();
  }

  // Reads a fresh table from a file whose "Tutorial" global is the Lua text given.
  const tutorial::TutorialData& Load(const std::string& steps) {
    dir_.Write(tutorial::TutorialData::kFile, std::string(tutorial::TutorialData::kTable) + " = " + steps);
    data_ = std::make_unique<tutorial::TutorialData>();
    data_->Read();
    return *data_;
  }

  // A tutorial over the table loaded last.
  template <typename Kind = tutorial::Tutorial>
  Kind& Make() {
    auto made = std::make_unique<Kind>(*data_);
    Kind& tutorial = *made;
    tutorial_ = std::move(made);
    return tutorial;
  }

  // One frame: the tutorial, then the popups' requests.
  void Frame(float dt = 0.0f) {
    tutorial_->Update(dt);
    gameflow::UIPopupManager::Instance().Update(0.0f);
  }

  // Releases the widget of the popup, as a click does; false when either is missing.
  static bool Press(const std::string& popup, const std::string& widget) {
    gameflow::UIPopup* box = gameflow::UIPopupManager::Instance().FindPopup(popup);
    ui::UIWidget* found = box ? box->FindWidget(widget) : nullptr;
    if (!found) return false;
    found->FireEvent(ui::UIWidget::kEventLmbRelease);
    return true;
  }

  // The name of the running step; empty without one.
  std::string Step() const {
    const tutorial::TutorialEvent* event = tutorial_->GetEvent();
    return event ? event->GetInfo()->name : "";
  }

 private:
  // Before the recorder listens: the run and the registries start clean.
  struct FreshRun {
    FreshRun() {
      app::ResetRunState();
      tutorial::ResetTutorialState();
    }
  } freshRun_;

 protected:
  TutorialNoticeRecorder notices_;
  std::unique_ptr<tutorial::TutorialData> data_;
  std::unique_ptr<tutorial::Tutorial> tutorial_;
};
