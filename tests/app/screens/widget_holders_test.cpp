// The popups' holders of widgets (their panels, navigation and highlights, the yes/no box and
// the bound widgets) driven after their widget, or the widget's parent, died: nothing may read
// freed memory and the holder forgets the widget.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/screens/ui_popup.h"
#include "app/shell/run_state.h"
#include "tests/support/fake_game_flow.h"
#include "tests/support/log_capture.h"
#include "tests/support/widget_holder_table.h"
#include "tests/support/widget_fixture.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

using gameflow::UIPopup;
using gameflow::UIPopupAnimations;
using gameflow::UIPopupManager;
using gameflow::Highlight;
using gameflow::OtherHighlights;
using gameflow::PopupBlocking;
using gameflow::PopupLayer;
using gameflow::PopupTiming;
using ui::UIWidget;

class PopupHolderTest;

// One kind of holder: hold gives it a widget (not a panel) and answers it; drive updates, draws,
// clicks and refreshes; remembers answers whether it still hands out the dead widget.
struct Holder {
  const char* id;  // the test's name
  const char* name;
  UIWidget* (*hold)(PopupHolderTest& test);
  void (*drive)(PopupHolderTest& test);
  bool (*remembers)(PopupHolderTest& test, const UIWidget* dead);
};

bool Lists(const std::vector<UIWidget*>& widgets, const UIWidget* widget) {
  return std::find(widgets.begin(), widgets.end(), widget) != widgets.end();
}

std::string Panel(const std::string& name, const std::string& children) {
  return "Panel = { Name = '" + name + "', Pos = { 0.1, 0.1 }, Size = { 0.5, 0.5 }, Children = { " + children + " } }";
}

std::string Child(const std::string& name, const std::string& children = "") {
  return "{ Name = '" + name + "', Pos = { 0.1, 0.1 }, Size = { 0.1, 0.1 }, Children = { " + children + " } },";
}

// The popup panels, the yes/no box and a popup manager without animations over the process's
// game flow, put back afterwards.
class PopupHolderTest : public WidgetTest, public ::testing::WithParamInterface<std::tuple<Holder, WidgetDeath>> {
 public:
  PopupHolderTest() {
    for (const char* name : {"alpha", "beta", "gamma"}) {
      dir_.Write(std::string("ui/") + name + ".ui", Panel(name, Child("close") + Child("other")));
    }
    dir_.Write("ui/yesno.ui", Panel("YesNo", Child("YesWidget", Child("YesWidget_txt")) + Child("NoWidget") +
                                                 Child("YesNoText")));
    manager = std::make_unique<UIPopupManager>(&noAnimations);
    app::ResetRunState();
  }
  ~PopupHolderTest() override {
    manager.reset();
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

  ui::UIManager& ui = ui::UIManager::Instance();
  UIPopupAnimations noAnimations{"infos/none.lua"};
  std::unique_ptr<UIPopupManager> manager;
  LogCapture log;
  int clicks = 0;
};

const Holder kHolders[] = {
    {"PopupPanelNavigationAndHighlights", "a popup's panel navigation and highlights",
     [](PopupHolderTest& t) {
       UIPopup* popup = t.Shown("alpha");
       popup->AddNavigationWidget("close");
       popup->AddNavigationWidget("other");
       popup->SetWidgetHighlight("close", Highlight::kOn, OtherHighlights::kKeep);
       return popup->FindWidget("close");
     },
     [](PopupHolderTest& t) {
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
     [](PopupHolderTest& t, const UIWidget* dead) {
       const UIPopup* popup = t.manager->FindPopup("alpha");
       return popup->GetPanel() == dead || Lists(popup->GetNavigationWidgets(), dead) ||
              Lists(popup->GetHighlightedWidgets(), dead);
     }},
    {"YesNoButtons", "the yes/no box's buttons",
     [](PopupHolderTest& t) {
       const auto count = [&t](int, UIWidget*) { ++t.clicks; };
       UIPopup* box = t.manager->ShowYesNo(L"Sure?", count, count, PopupTiming::kImmediate, L"Yes", L"No", PopupLayer::kNormal,
                                           PopupBlocking::kNonBlocking);
       t.manager->Update(0.0f);
       return box ? box->FindWidget("YesWidget") : nullptr;
     },
     [](PopupHolderTest& t) {
       t.manager->Navigate(0, 1, 1);
       t.Frame();
       t.manager->ShowYesNo(L"Again?", nullptr, nullptr, PopupTiming::kImmediate, L"Yes", L"No", PopupLayer::kNormal,
                           PopupBlocking::kNonBlocking);
       t.Frame();
       t.manager->Navigate(0, -1, 1);
     },
     [](PopupHolderTest& t, const UIWidget* dead) {
       const UIPopup* box = t.manager->FindPopup(UIPopupManager::kYesNoName);
       return box->GetPanel() == dead || Lists(box->GetNavigationWidgets(), dead);
     }},
    {"BoundWidgets", "widgets bound to popups",
     [](PopupHolderTest& t) {
       UIWidget* menu = t.ui.LoadPanel("ui/gamma.ui");
       UIWidget* button = menu->FindWidget("close");
       t.manager->AddPopup("ui/alpha.ui", "close");
       t.manager->AttachPopupToWidget("alpha", [&t](int) { ++t.clicks; }, nullptr, button);
       return button;
     },
     [](PopupHolderTest& t) {
       t.Frame();
       if (UIWidget* menu = t.ui.FindPanel("gamma")) {
         t.manager->AttachPopupToWidget("beta", nullptr, nullptr, menu->FindWidget("other"));
       }
       t.Frame();
     },
     [](PopupHolderTest& t, const UIWidget* dead) {
       for (const auto& binding : t.manager->GetBindings()) {
         if (!binding->widget || binding->widget == dead) return true;
       }
       return false;
     }},
};

TEST_P(PopupHolderTest, ForgetsADeadWidgetAndDrivesSafely) {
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

INSTANTIATE_TEST_SUITE_P(EveryHolder, PopupHolderTest,
                         ::testing::Combine(::testing::ValuesIn(kHolders),
                                            ::testing::Values(WidgetDeath::kWidget, WidgetDeath::kParent)),
                         HolderCaseName<Holder>);

}  // namespace
