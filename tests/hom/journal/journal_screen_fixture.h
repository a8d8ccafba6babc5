#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hom/hom_sys_opt.h"
#include "hom/journal/hom_journal.h"
#include "hom/journal/hom_journal_ui.h"
#include "hom/save/hom_profile_data.h"
#include "hom/story/hom_goal_manager.h"
#include "tests/hom/journal/journal_fixture.h"
#include "tests/hom/popups/popup_fixture.h"
#include "ui/ui_widget.h"

// System options that make the test's screen over the fixture's popup manager, counting them,
// and the test's goal manager when it gives one.
class JournalOptions : public hom::HOMSysOpt {
 public:
  using ScreenMaker = std::function<std::unique_ptr<hom::HOMJournalUI>(hom::HOMPopupManager&)>;
  using GoalManagerMaker = std::function<std::unique_ptr<HOMGoalManager>()>;

  explicit JournalOptions(hom::HOMPopupManager& popups) : popups_(popups) {}

  std::unique_ptr<hom::HOMJournalUI> CreateJournalUI() override {
    ++screensMade;
    return makeScreen ? makeScreen(popups_) : std::make_unique<hom::HOMJournalUI>(popups_);
  }
  std::unique_ptr<HOMGoalManager> CreateGoalManager() override {
    return makeGoalManager ? makeGoalManager() : hom::HOMSysOpt::CreateGoalManager();
  }
  bool HasJournalGoalsTab() override { return goalsTab; }
  bool FlipsJournalPages() override { return flipsPages; }
  bool IsDeveloperMode() override { return developer; }
  bool ShowsDebugMenus() override { return developer; }
  bool UsesTouchScroll() override { return touchScroll; }

  ScreenMaker makeScreen;
  GoalManagerMaker makeGoalManager;
  bool goalsTab = false;
  bool flipsPages = false;
  bool developer = false;
  bool touchScroll = false;
  int screensMade = 0;

 private:
  hom::HOMPopupManager& popups_;
};

// The panel "journal" (its children written by the test), a current profile whose journal is
// switched on, the tests' journal table and system options that make the screen.
class JournalScreenFixture : public PopupFixture {
 protected:
  JournalScreenFixture() {
    HOMJournal::SetEnabled(true);
    HOMProfileData::Instance().Clear();
    HOMProfileData::Instance().Put(std::make_unique<HOMProfileData::Profile>("ann"), 0);
  }
  // A goals tab asks the options for the process's goal manager: it goes with the test.
  ~JournalScreenFixture() override {
    hom::HOMJournalUI::ResetInstance();
    HOMGoalManager::DestroyInstance();
    HOMProfileData::Instance().Clear();
  }

  // The journal panel holds plain widgets of these names (and whatever extra table constructors
  // add, each ending in a comma).
  void WriteJournalPanel(const std::vector<std::string>& names, const std::string& extra = "") {
    std::string children;
    for (const std::string& name : names) children += Child(name);
    WritePanel("journal", children + extra);
  }
  hom::HOMJournalUI& Screen() {
    hom::HOMJournalUI* screen = hom::HOMJournalUI::Instance();
    EXPECT_NE(screen, nullptr);
    return *screen;
  }
  ui::UIWidget* Widget(const std::string& name) { return Screen().GetRoot()->FindWidget(name); }
  bool Visible(const std::string& name) { return Widget(name)->IsVisible(); }
  // The shell shows and hides what was asked.
  void Frame() { shell_.Update(0.0f); }
  void Click(const std::string& name) { Widget(name)->FireEvent(ui::UIWidget::kEventLmbRelease); }
  void OpenNow() {
    Screen().Open("", -1);
    Frame();
  }
  void CloseNow() {
    Screen().Close();
    Frame();
  }
  std::string Text(const std::string& name) { return Widget(name)->GetText(); }

  ScopedJournalTable table_{dir_};
  JournalOptions options_{manager_};
};
