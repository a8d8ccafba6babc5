// The application's holders of widgets outside the widget tree (the popups' panels, navigation,
// highlights, yes/no box and bound widgets; a screen's panels; the storyboard, credits, loading
// and boot screens; the screen transitions' bound widgets; the achievements' list and the
// settings' language entries) driven after their widget, or the widget's parent, died: nothing
// may read freed memory and the holder forgets the widget.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/flow/boot_loader.h"
#include "app/flow/boot_states.h"
#include "app/flow/game_flow_manager.h"
#include "app/flow/loading_state.h"
#include "app/flow/transition.h"
#include "app/flow/ui_state.h"
#include "app/save/game_rms.h"
#include "app/screens/achievement_popups.h"
#include "app/screens/achievements.h"
#include "app/screens/credit_state.h"
#include "app/screens/game_settings.h"
#include "app/screens/storyboard.h"
#include "app/screens/ui_popup.h"
#include "app/shell/run_state.h"
#include "audio/audio_manager.h"
#include "core/strman.h"
#include "tests/app/screens/achievement_tables.h"
#include "tests/support/app_fakes.h"
#include "tests/support/log_capture.h"
#include "tests/support/widget_fixture.h"
#include "tests/support/widget_holder_table.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_progress.h"

namespace {

using gameflow::Highlight;
using gameflow::OtherHighlights;
using gameflow::PopupBlocking;
using gameflow::PopupLayer;
using gameflow::PopupTiming;
using gameflow::UIPopup;
using gameflow::UIPopupAnimations;
using gameflow::UIPopupManager;
using ui::UIWidget;

class AppHolderTest;

// One kind of holder: hold gives it a widget (not a panel) and answers it; drive updates, draws,
// clicks and refreshes; remembers answers whether it still hands out the dead widget.
struct Holder {
  const char* id;  // the test's name
  const char* name;
  UIWidget* (*hold)(AppHolderTest& test);
  void (*drive)(AppHolderTest& test);
  bool (*remembers)(AppHolderTest& test, const UIWidget* dead);
};

bool Lists(const std::vector<UIWidget*>& widgets, const UIWidget* widget) {
  return std::find(widgets.begin(), widgets.end(), widget) != widgets.end();
}

std::string HolderPanel(const std::string& name, const std::string& children) {
  return "Panel = { Name = '" + name + "', Pos = { 0.1, 0.1 }, Size = { 0.5, 0.5 }, Children = { " + children + " } }";
}

std::string HolderChild(const std::string& name, const std::string& children = "", const std::string& extra = "") {
  return "{ Name = '" + name + "', Pos = { 0.1, 0.1 }, Size = { 0.1, 0.1 }" + extra + ", Children = { " + children +
         " } },";
}

// The popup panels, the yes/no box and a popup manager without animations over the process's
// game flow; each kind of holder makes the rest it needs. The run's state is put back
// afterwards.
class AppHolderTest : public WidgetTest, public ::testing::WithParamInterface<std::tuple<Holder, WidgetDeath>> {
 public:
  // For the holders' table.
  using WidgetTest::dir_;

  AppHolderTest() {
    for (const char* name : {"alpha", "beta", "gamma"}) {
      dir_.Write(std::string("ui/") + name + ".ui", HolderPanel(name, HolderChild("close") + HolderChild("other")));
    }
    dir_.Write("ui/yesno.ui", HolderPanel("YesNo", HolderChild("YesWidget", HolderChild("YesWidget_txt")) +
                                                       HolderChild("NoWidget") + HolderChild("YesNoText")));
    manager = std::make_unique<UIPopupManager>(&noAnimations);
    app::ResetRunState();
  }
  ~AppHolderTest() override {
    settings.reset();
    achievements.reset();
    AchievementScreenHost::Install(nullptr);
    splash.reset();
    bootLoader.reset();
    loading.reset();
    credits.reset();
    story.reset();
    state.reset();
    manager.reset();
    app.reset();
    app::ResetRunState();
  }

  UIPopup* Shown(const std::string& name) {
    UIPopup* popup = manager->AddPopup("ui/" + name + ".ui", "close");
    manager->ShowPopup(name, nullptr, PopupTiming::kAnimated, PopupLayer::kNormal);
    manager->Update(0.0f);
    return popup;
  }

  // Every frame's work of the popups and the UI, with a click in the middle of the screen.
  void Frame() {
    manager->Update(0.016f);
    ui.Update(0.016f);
    ui.Render();
    const Vec2 point(0.25f, 0.25f);
    ui.OnButtonDown(input::ButtonState(), PointerAt(point));
    ui.OnButtonUp(input::ButtonState(), PointerAt(point));
    ui.RefreshTexts();
  }

  // An application whose save store lies in the test's folder.
  void MakeApp() {
    app = std::make_unique<FakeGameApp>(new FakeWindowHandler(800, 600, 800, 600));
    app->SetGameRMS(std::make_unique<GameRMS>(dir_.Path(), "holders.rms"));
  }

  ui::UIManager& ui = ui::UIManager::Instance();
  UIPopupAnimations noAnimations{"infos/none.lua"};
  std::unique_ptr<UIPopupManager> manager;
  LogCapture log;
  int clicks = 0;
  std::unique_ptr<FakeGameApp> app;
  std::unique_ptr<gameflow::UIState> state;
  std::unique_ptr<gameflow::Storyboard> story;
  std::unique_ptr<CreditState> credits;
  std::unique_ptr<gameflow::LoadingState> loading;
  std::unique_ptr<gameflow::BootLoader> bootLoader;
  std::unique_ptr<gameflow::BootLoaderTheora> splash;
  audio::AudioManager audio;
  std::unique_ptr<AchievementData> achievementData;
  std::unique_ptr<AchievementTriggerData> triggerData;
  std::unique_ptr<Achievements> achievements;
  std::unique_ptr<AchievementPopups> achievementHost;
  std::unique_ptr<GameSettings> settings;
};

gameflow::TransitionManager& ProcessTransitions() {
  return dynamic_cast<gameflow::TransitionManager&>(*gameflow::GameFlowManager::Instance().GetTransitions());
}

// The list of the achievements as two pages of two entries, with the page buttons.
std::string AchievementPages() {
  std::string children =
      HolderChild("achievement_close") + HolderChild("achievement_scrollup") + HolderChild("achievement_scrolldown");
  for (const char* number : {"01", "02"}) {
    for (const char* kind : {"header", "body", "progress", "icon"})
      children += HolderChild(std::string("achievement_") + kind + number);
  }
  return HolderPanel("show_achievement", children);
}

const Holder kHolders[] = {
    {"PopupPanelNavigationAndHighlights", "a popup's panel navigation and highlights",
     [](AppHolderTest& t) {
       UIPopup* popup = t.Shown("alpha");
       popup->AddNavigationWidget("close");
       popup->AddNavigationWidget("other");
       popup->SetWidgetHighlight("close", Highlight::kOn, OtherHighlights::kKeep);
       return popup->FindWidget("close");
     },
     [](AppHolderTest& t) {
       t.manager->Navigate(0, 1, 0);
       t.manager->Navigate(1, 0, 1);
       t.manager->HandleBack();
       t.manager->FindPopup("alpha")->SetWidgetHighlight("other", Highlight::kOn, OtherHighlights::kClear);
       t.manager->HidePopup("alpha", nullptr, PopupTiming::kImmediate);
       t.Frame();
       t.manager->ShowPopup("alpha", nullptr, PopupTiming::kImmediate, PopupLayer::kNormal);
       t.Frame();
       t.manager->RaisePopups();
     },
     [](AppHolderTest& t, const UIWidget* dead) {
       const UIPopup* popup = t.manager->FindPopup("alpha");
       return popup->GetPanel() == dead || Lists(popup->GetNavigationWidgets(), dead) ||
              Lists(popup->GetHighlightedWidgets(), dead);
     }},
    {"YesNoButtons", "the yes/no box's buttons",
     [](AppHolderTest& t) {
       const auto count = [&t](int, UIWidget*) { ++t.clicks; };
       UIPopup* box = t.manager->ShowYesNo(L"Sure?", count, count, PopupTiming::kImmediate, L"Yes", L"No", PopupLayer::kNormal,
                                           PopupBlocking::kNonBlocking);
       t.manager->Update(0.0f);
       return box ? box->FindWidget("YesWidget") : nullptr;
     },
     [](AppHolderTest& t) {
       t.manager->Navigate(0, 1, 1);
       t.Frame();
       t.manager->ShowYesNo(L"Again?", nullptr, nullptr, PopupTiming::kImmediate, L"Yes", L"No", PopupLayer::kNormal,
                           PopupBlocking::kNonBlocking);
       t.Frame();
       t.manager->Navigate(0, -1, 1);
     },
     [](AppHolderTest& t, const UIWidget* dead) {
       const UIPopup* box = t.manager->FindPopup(UIPopupManager::kYesNoName);
       return box->GetPanel() == dead || Lists(box->GetNavigationWidgets(), dead);
     }},
    {"BoundWidgets", "widgets bound to popups",
     [](AppHolderTest& t) {
       UIWidget* menu = t.ui.LoadPanel("ui/gamma.ui");
       UIWidget* button = menu->FindWidget("close");
       t.manager->AddPopup("ui/alpha.ui", "close");
       t.manager->AttachPopupToWidget("alpha", [&t](int) { ++t.clicks; }, nullptr, button);
       return button;
     },
     [](AppHolderTest& t) {
       t.Frame();
       if (UIWidget* menu = t.ui.FindPanel("gamma")) {
         t.manager->AttachPopupToWidget("beta", nullptr, nullptr, menu->FindWidget("other"));
       }
       t.Frame();
     },
     [](AppHolderTest& t, const UIWidget* dead) {
       for (const auto& binding : t.manager->GetBindings()) {
         if (!binding->widget || binding->widget == dead) return true;
       }
       return false;
     }},
    {"ScreenPanels", "a screen's panels",
     [](AppHolderTest& t) {
       t.state = std::make_unique<gameflow::UIState>(nullptr, "ui/alpha.ui", "", "");
       return t.state->FindWidget("close");
     },
     [](AppHolderTest& t) {
       t.state->OnEnter();
       t.state->PreEnter();
       t.state->Update(0.016f);
       t.state->FindWidget("other");
       t.state->OnExit();
     },
     [](AppHolderTest& t, const UIWidget* dead) {
       return Lists(t.state->GetPanels(), dead) || t.state->FindWidget("close") == dead;
     }},
    {"StoryboardWidgets", "the storyboard's panel and its widgets",
     [](AppHolderTest& t) {
       // The storyboard takes a widget "story" wherever it lies among the panels.
       t.dir_.Write(
           "ui/host.ui",
           HolderPanel("host", HolderChild("story", HolderChild("story_text_container", HolderChild("story_text")) +
                                                        HolderChild("story_title") + HolderChild("story_frame") +
                                                        HolderChild("story_controls", HolderChild("btn_left")))));
       t.ui.LoadPanel("ui/host.ui");
       t.dir_.Write("infos/story.lua", "Storyboard = { { Name = 'one', Text = 'ONE', Next = 'two' }, { Name = 'two', Prev = 'one' } }");
       t.story = std::make_unique<gameflow::Storyboard>();
       t.story->Load("infos/story.lua");
       t.story->GoToPage("one");
       t.story->Update(0.1f);
       return t.story->GetPanel();
     },
     [](AppHolderTest& t) {
       t.story->Start();
       t.story->NextPage();
       for (int i = 0; i < 3; ++i) t.story->Update(0.1f);
       t.story->Render();
       t.story->SetPageText("TWO", "Title");
       t.story->PrevPage();
       t.story->Update(0.1f);
       t.story->Finish();
     },
     [](AppHolderTest& t, const UIWidget* dead) { return t.story->GetPanel() == dead; }},
    {"CreditSlots", "the credits' line slots",
     [](AppHolderTest& t) {
       t.dir_.Write("ui/credits.ui", HolderPanel("credits", HolderChild("Credits0") + HolderChild("Credits1") +
                                                                HolderChild("ReturnWidget")));
       t.dir_.Write("scripts/credits.lua", "CREDITS = { '#Header', 'A line', '*Small', 'Last' }");
       t.credits = std::make_unique<CreditState>(nullptr);
       t.credits->OnEnter();
       return t.credits->GetSlots().empty() ? nullptr : t.credits->GetSlots()[0]->widget.Get();
     },
     [](AppHolderTest& t) {
       for (int i = 0; i < 40; ++i) t.credits->Update(0.25f);
       t.credits->Start();
       t.credits->OnExit();
       t.credits->OnEnter();
       t.credits->Update(0.25f);
     },
     [](AppHolderTest& t, const UIWidget* dead) {
       for (const auto& slot : t.credits->GetSlots()) {
         if (slot->widget == dead) return true;
       }
       return false;
     }},
    {"LoadingPanel", "the loading screen's panel and bar",
     [](AppHolderTest& t) {
       t.dir_.Write("ui/loading.ui", HolderPanel("loading", HolderChild("LoadingProgress", "", ", Type = 'progress'") +
                                                                HolderChild("Disclaimer_txt")));
       t.loading = std::make_unique<gameflow::LoadingState>(nullptr);
       t.loading->OnEnter();
       return static_cast<UIWidget*>(t.loading->GetProgressBar());
     },
     [](AppHolderTest& t) {
       t.ui.CallPanelLoadCallback();
       t.loading->Update(0.1f);
       t.loading->Update(0.1f);
       t.loading->Render();
       t.loading->OnExit();
     },
     [](AppHolderTest& t, const UIWidget* dead) {
       return t.loading->GetProgressBar() == dead || t.loading->GetLoadingPanel() == dead;
     }},
    {"BootSplash", "the video boot page's splash panel",
     [](AppHolderTest& t) {
       t.dir_.Write("ui/video_splash.ui", HolderPanel("video_splash", HolderChild("skip_btn")));
       t.bootLoader = std::make_unique<gameflow::BootLoader>(true, false);
       t.splash = std::make_unique<gameflow::BootLoaderTheora>(t.bootLoader.get());
       t.splash->Start();
       return t.splash->GetSkipButton();
     },
     [](AppHolderTest& t) {
       t.splash->Update(0.1f);
       t.splash->Render();
       t.splash->End();
     },
     [](AppHolderTest& t, const UIWidget* dead) {
       return t.splash->GetSkipButton() == dead || t.splash->GetSplashPanel() == dead;
     }},
    {"TransitionBindings", "the screen transitions' bound widgets",
     [](AppHolderTest& t) {
       UIWidget* menu = t.ui.LoadPanel("ui/gamma.ui");
       ProcessTransitions().AttachToWidget(menu->FindWidget("close"), "nowhere", [&t] { ++t.clicks; }, nullptr);
       return menu->FindWidget("close");
     },
     [](AppHolderTest& t) {
       gameflow::TransitionManager& transitions = ProcessTransitions();
       if (UIWidget* menu = t.ui.FindPanel("gamma")) {
         transitions.AttachToWidget(menu->FindWidget("other"), "nowhere", nullptr, nullptr);
       }
       t.Frame();
       transitions.Update(0.016f);
     },
     [](AppHolderTest&, const UIWidget* dead) { return Lists(ProcessTransitions().GetAttachedWidgets(), dead); }},
    {"AchievementList", "the achievements' list screen",
     [](AppHolderTest& t) {
       t.MakeApp();
       t.app->GetGameRMS()->Load();
       t.dir_.Write("ui/show_achievement.ui", AchievementPages());
       t.dir_.Write("infos/achievements.lua", kAchievements);
       t.dir_.Write("infos/achievementtriggers.lua", kTriggers);
       RemakeAchievements<Achievements>(t.achievements, t.achievementData, t.triggerData, t.audio);
       t.achievementHost = std::make_unique<AchievementPopups>(t.manager.get());
       AchievementScreenHost::Install(t.achievementHost.get());
       t.achievements->ShowList();
       t.manager->Update(0.0f);
       const std::vector<AchievementEntry>& entries = t.achievements->GetPageEntries();
       return entries.empty() ? nullptr : entries[0].header.Get();
     },
     [](AppHolderTest& t) {
       t.achievements->NextPage(4);
       t.achievements->RefreshPage();
       t.Frame();
       t.achievements->ShowList();
       t.Frame();
     },
     [](AppHolderTest& t, const UIWidget* dead) {
       for (const AchievementEntry& entry : t.achievements->GetPageEntries()) {
         if (entry.header == dead || entry.body == dead) return true;
       }
       return false;
     }},
    {"SettingsLanguageEntries", "the settings' language entries",
     [](AppHolderTest& t) {
       t.dir_.Write("localization/.keep", "");
       for (const char* language : {"english", "german"}) {
         EXPECT_TRUE(lang::WriteStringTable(t.dir_.File(std::string("localization/") + language + ".bin"), {{"HELLO", L"x"}}));
       }
       t.dir_.Write("ui/language.ui", HolderPanel("language", HolderChild("language_1") + HolderChild("flag_1") +
                                                                  HolderChild("language_2") + HolderChild("flag_2") +
                                                                  HolderChild("OkBtn")));
       t.settings = std::make_unique<GameSettings>(*t.manager);
       t.settings->Init();
       const std::vector<UIWidget*> entries = t.settings->GetLanguageEntryWidgets();
       return entries.empty() ? nullptr : entries[0];
     },
     [](AppHolderTest& t) {
       t.manager->ShowPopup("language", nullptr, PopupTiming::kImmediate, PopupLayer::kNormal);
       t.Frame();
       t.settings->InitLanguageScreen(t.manager->FindPopup("language"), false, false);
       t.Frame();
     },
     [](AppHolderTest& t, const UIWidget* dead) { return Lists(t.settings->GetLanguageEntryWidgets(), dead); }},
};

TEST_P(AppHolderTest, ForgetsADeadWidgetAndDrivesSafely) {
  const Holder& holder = std::get<0>(GetParam());
  const WidgetDeath death = std::get<1>(GetParam());
  SCOPED_TRACE(std::string(holder.name) + DescribeDeath(death));
  UIWidget* held = holder.hold(*this);
  ASSERT_NE(held, nullptr);
  ASSERT_TRUE(holder.remembers(*this, held)) << "the holder must hold the widget before it dies";

  const UIWidget* dead = held;
  ASSERT_TRUE(KillHeldWidget(ui::UIManager::Instance(), held, death));
  holder.drive(*this);
  EXPECT_FALSE(holder.remembers(*this, dead));
}

INSTANTIATE_TEST_SUITE_P(EveryHolder, AppHolderTest,
                         ::testing::Combine(::testing::ValuesIn(kHolders),
                                            ::testing::Values(WidgetDeath::kWidget, WidgetDeath::kParent)),
                         HolderCaseName<Holder>);

}  // namespace
