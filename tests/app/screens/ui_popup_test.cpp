// Popups: queued requests, levels, the backdrop, the back key, the yes/no and prompt boxes,
// keyboard navigation, bound widgets and the data-driven show and hide animations.
#include "app/screens/ui_popup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/flow/game_flow_manager.h"
#include "app/flow/transition.h"
#include "app/shell/run_state.h"
#include "audio/audio_manager.h"
#include "audio/bass_audio.h"
#include "core/log.h"
#include "core/random.h"
#include "tests/audio/audio_manager_fixture.h"
#include "tests/support/fake_audio_provider.h"
#include "tests/support/fake_audio_set.h"
#include "tests/support/fake_game_flow.h"
#include "tests/support/log_capture.h"
#include "tests/support/widget_fixture.h"
#include "ui/ui_manager.h"
#include "ui/ui_mover.h"
#include "ui/ui_widget.h"

namespace {

using gameflow::AnimationEnd;
using gameflow::BackKey;
using gameflow::GameFlowManager;
using gameflow::Highlight;
using gameflow::OtherHighlights;
using gameflow::PendingShows;
using gameflow::PopupBlocking;
using gameflow::PopupLayer;
using gameflow::PopupTiming;
using gameflow::UIPopup;
using gameflow::UIPopupAnimations;
using gameflow::UIPopupManager;
using ui::UIWidget;

// A panel file: a panel of that name at (0.1, 0.1) with the children given (Lua constructors).
std::string PanelFile(const std::string& name, const std::string& children = "", const std::string& extra = "") {
  // The extra text lands directly after Size, so it must bring its own leading comma, as ", Color
  // = { ... }" does. The children are pasted in unchanged between the braces.
  return "Panel = { Name = '" + name + "', Pos = { 0.1, 0.1 }, Size = { 0.5, 0.5 }" + extra +
         ", Children = { " + children + " } }";
}

// The entry ends in a comma so that several children can be joined with plain +, or nested through
// the second argument. Lua accepts the comma left after the last entry.
std::string PopupChild(const std::string& name, const std::string& children = "") {
  return "{ Name = '" + name + "', Pos = { 0.1, 0.1 }, Size = { 0.1, 0.1 }, Children = { " + children + " } },";
}

// Only slide_in and drop_in can be picked for a show, and fade_out is the single choice for a
// hide, which makes the hide predictable. "defaults" and "not_a_table" are in neither list, so
// they run only where a test plays them by name.
constexpr const char* kAnimations = R"(
StartAnimations = { "slide_in", "drop_in" }
EndAnimations = { "fade_out" }
slide_in = {
  { Duration = 0.5, From = { 0.1, -1.0 }, To = { 0.1, 0.1 }, Audio = "whoosh" },
  { Duration = 0.25, XFade = { -2, -2 } },
}
drop_in = {
  { Duration = 0.5, RelativePos = true, From = { 0.0, -0.5 }, To = { 0.0, 0.0 } },
}
fade_out = {
  { Duration = 0.5, XFade = { 1, 0 } },
}
defaults = {
  { Duration = 0.5 },
  { Duration = 0.5, Pos = { 0.0, 0.0 }, To = { 0.2, 0.2 } },
  { Duration = 0.5, To = { 0.4, 0.2 } },
  { Duration = 0.5, XFade = { 0.5, 1.0 }, Audio = "ding" },
}
not_a_table = 3
)";

// A game folder with the popup panels, a backdrop and the two boxes; a popup manager without
// animations (so that shows and hides take effect at once) over the process's game flow, which
// is put back afterwards.
class PopupTest : public WidgetTest {
 protected:
  // The panel files are written before any test loads them. Each panel carries the same name as
  // its file, except for the two boxes, whose popups are known by the panel's name.
  PopupTest() {
    for (const char* name : {"alpha", "beta", "gamma"})
      dir_.Write(std::string("ui/") + name + ".ui", PanelFile(name, PopupChild("close")));
    // The level panels have no children, so the level tests add them with an empty close widget
    // name.
    dir_.Write("ui/level_high.ui", PanelFile("level_high"));
    dir_.Write("ui/level_low.ui", PanelFile("level_low"));
    dir_.Write("ui/level_any.ui", PanelFile("level_any"));
    // The alpha of 0.6 is the full strength of the backdrop: the fade tests expect 0.3 halfway and
    // 0.6 at the end.
    dir_.Write("ui/fade_panel.ui", PanelFile("fade_panel", "", ", Color = { 0.2, 0.4, 0.6, 0.6 }"));
    // Only the yes button gets a child with the "_txt" suffix. The no button has none, so one box
    // covers both places a label can go: the text child, or the button itself.
    dir_.Write("ui/yesno.ui", PanelFile("YesNo", PopupChild("YesWidget", PopupChild("YesWidget_txt")) +
                                                     PopupChild("NoWidget") + PopupChild("YesNoText")));
    dir_.Write("ui/prompt.ui", PanelFile("Prompt", PopupChild("namebox") + PopupChild("messagebox") +
                                                       PopupChild("btn_ok", PopupChild("btn_ok_txt"))));
    // A UIPopupAnimations made without a file name reads this file. The fixture's own
    // noAnimations_ names another file, which is not written here, so its lists stay empty.
    dir_.Write("infos/popup_anim.lua", kAnimations);
    manager_ = std::make_unique<UIPopupManager>(&noAnimations_);
    app::ResetRunState();
  }
  ~PopupTest() override {
    // Level mode is static and outlives any one manager. Left on, it would carry over into
    // whichever test runs next.
    UIPopupManager::SetLevelMode(false);
    manager_.reset();
    app::ResetRunState();
  }


  // The popup of the panel file, shown through the queue.
  UIPopup* Shown(const std::string& name) {
    // Adding a name that is already there gives back the popup made before, so a test may call
    // this again for the same popup and go on using its first pointer.
    UIPopup* popup = manager_->AddPopup("ui/" + name + ".ui", "close");
    manager_->ShowPopup(name, nullptr, PopupTiming::kAnimated, PopupLayer::kNormal);
    // ShowPopup only queues the request for a popup that was added. This update carries it out,
    // and with no animations the popup is fully shown on return.
    manager_->Update(0.0f);
    return popup;
  }

  // Runs the widget's movers until its queue is empty.
  static void RunMovers(UIWidget* widget) {
    // Each update is longer than any step in the animation files used here. The limit of 100
    // rounds makes a mover that never finishes end in a failed expectation, not in a hang.
    for (int i = 0; i < 100 && widget->IsAnimating(); ++i) widget->Update(1.0f);
  }

  // Runs the first mover of a fresh queue for that many seconds: a mover spends its first update
  // on its delay and applies its progress at the start of each later one.
  static void Advance(UIWidget* widget, float seconds) {
    // The closing update adds no time; it makes the progress gathered in the second one visible.
    // Advance(backdrop, 0.25f) on a half-second fade therefore leaves the colour at the halfway
    // point.
    widget->Update(0.01f);
    widget->Update(seconds);
    widget->Update(0.0f);
  }

  // Updates the widget in steps of 0.05 s until the condition holds.
  static void AdvanceUntil(UIWidget* widget, const std::function<bool()>& done) {
    // The limit is 200 steps of 0.05 s, ten seconds in all. A failed ASSERT_TRUE returns from this
    // helper only, so the calling test still runs its next lines.
    for (int i = 0; i < 200 && !done(); ++i) widget->Update(0.05f);
    ASSERT_TRUE(done());
  }

  // The event hands back the pointer given to SetListener untyped, so a test using this callback
  // must register a vector of strings. Names are appended, which keeps the order and the number of
  // events.
  static void Record(UIPopup* popup, void* listener, void*) {
    static_cast<std::vector<std::string>*>(listener)->push_back(popup->GetName());
  }

  // A higher index is nearer the front. Index(backdrop) + 1 == Index(panel) therefore says that
  // the backdrop lies directly beneath that panel, with nothing in between.
  int Index(const UIWidget* panel) const { return ui_.IndexOfPanel(panel); }

  ui::UIManager& ui_ = ui::UIManager::Instance();
  // Written by the game states the tests add to the process's game flow.
  FlowTrace trace_;
  // The manager is handed a pointer to this object. Being declared first, it is built before
  // manager_ and destroyed after it.
  UIPopupAnimations noAnimations_{"infos/none.lua"};
  std::unique_ptr<UIPopupManager> manager_;
  LogCapture log_;
};

// --- Requests ----------------------------------------------------------------------------------

TEST_F(PopupTest, TwoShowsInOneFrameQueueOneRequestAndAVisiblePopupQueuesNothing) {
  std::vector<std::string> requested;
  manager_->GetShowRequestedEvent().SetListener(&requested, &Record, nullptr);
  UIPopup* popup = manager_->AddPopup("ui/alpha.ui", "close");
  EXPECT_EQ(popup->GetName(), "alpha");
  EXPECT_EQ(popup->GetFile(), "ui/alpha.ui");
  EXPECT_FALSE(popup->IsVisible());

  // The popup is returned as soon as the request is queued, so a non-null result means "accepted",
  // not "visible".
  EXPECT_EQ(manager_->ShowPopup("alpha", nullptr, PopupTiming::kAnimated, PopupLayer::kNormal), popup);
  // Names are matched without regard to case: "ALPHA" finds the popup of alpha.ui and its waiting
  // request, so neither a second request nor a second event follows.
  EXPECT_EQ(manager_->ShowPopup("ALPHA", nullptr, PopupTiming::kAnimated, PopupLayer::kNormal), popup);
  EXPECT_EQ(manager_->GetPendingShowCount(), 1u);
  EXPECT_EQ(requested, std::vector<std::string>{"alpha"});
  EXPECT_FALSE(popup->IsVisible());
  // The popup is still hidden, so the count of 1 comes from the queued request that kInclude adds
  // in.
  EXPECT_EQ(manager_->GetVisibleCount(PendingShows::kInclude), 1);

  manager_->Update(0.0f);
  EXPECT_TRUE(popup->IsVisible());
  EXPECT_TRUE(popup->GetPanel()->GetBlockAll());
  EXPECT_EQ(manager_->GetPendingShowCount(), 0u);
  // Asking for a popup that is already visible succeeds and returns it, but leaves the queue empty
  // and raises no further request event.
  EXPECT_EQ(manager_->ShowPopup("alpha", nullptr, PopupTiming::kAnimated, PopupLayer::kNormal), popup);
  EXPECT_EQ(manager_->GetPendingShowCount(), 0u);
  EXPECT_EQ(requested.size(), 1u);
}

TEST_F(PopupTest, ShowsAreRefusedDuringAPendingSwitchOrACoveringTransitionUnlessThePopupMayShowThen) {
  // One row per state of the game flow. The running and covering flags go into the fake
  // transitions, and refused is the answer expected for both a plain popup and the yes/no box.
  struct Case {
    const char* what;
    bool pendingState;
    bool running;
    bool covering;
    bool refused;
  };
  // The third row separates "running" from "covering": a transition that is uncovering the screen
  // no longer holds popups back.
  const Case cases[] = {
      {"a state switch pending", true, false, false, true},
      {"a covering transition", false, true, true, true},
      {"an uncovering transition", false, true, false, false},
      {"nothing", false, false, false, false},
  };
  manager_->AddPopup("ui/alpha.ui", "close");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FlowTrace& trace = trace_;
    GameFlowManager& flow = GameFlowManager::Instance();
    // The game flow belongs to the process, so each row starts by emptying it; the state and
    // transitions of the row before would otherwise still count.
    flow.Shutdown();
    // The state has to exist before GoToState can leave a switch to it pending.
    flow.AddState("next", std::make_unique<FakeGameState>(&trace));
    if (c.pendingState) flow.GoToState("next", 0.0f);
    auto transitions = std::make_unique<FakeTransitions>(&trace);
    transitions->running = c.running;
    transitions->covering = c.covering;
    flow.SetTransitions(std::move(transitions));

    EXPECT_EQ(manager_->ShowPopup("alpha", nullptr, PopupTiming::kAnimated, PopupLayer::kNormal) == nullptr, c.refused);
    EXPECT_EQ(manager_->ShowYesNo(L"Sure?", nullptr, nullptr, PopupTiming::kAnimated, L"Yes", L"No",
                                  PopupLayer::kNormal, PopupBlocking::kNonBlocking) == nullptr,
              c.refused);
    // A refusal is final: the request is not kept for later, so nothing is pending after it.
    EXPECT_EQ(manager_->IsShowPending("alpha"), !c.refused);
    // A popup allowed to show during switches (a menu reopened on the way back) always may.
    UIPopup* alpha = manager_->FindPopup("alpha");
    // The flag is looked at when the show is requested. Set here, it lets through the same request
    // that was refused a few lines above in the first two rows.
    alpha->SetShowsDuringSwitch(true);
    EXPECT_EQ(manager_->ShowPopup("alpha", nullptr, PopupTiming::kAnimated, PopupLayer::kNormal), alpha);
    EXPECT_TRUE(manager_->IsShowPending("alpha"));
    alpha->SetShowsDuringSwitch(false);
    // HideAll leaves queued requests alone, so one call can't clean up. Once the flow is shut
    // down, the update turns the leftover requests into visible popups, and the second HideAll
    // hides those. The next row then starts with nothing shown or pending.
    manager_->HideAll(PopupTiming::kImmediate, nullptr);
    flow.Shutdown();
    manager_->Update(0.0f);
    manager_->HideAll(PopupTiming::kImmediate, nullptr);
  }
}

TEST_F(PopupTest, AnUnknownNameIsMadeFromItsPanelFileAndShownAtOnceWithoutTheBackdrop) {
  UIPopupAnimations animations;
  // The manager is replaced by one with real animations, because the test tells an immediate show
  // by its running start animation.
  manager_ = std::make_unique<UIPopupManager>(&animations);
  manager_->SetBackdrop("ui/fade_panel.ui");
  // "beta" was never added, so the name is turned into "ui/beta.ui" and the popup skips the queue.
  // This path also passes over the backdrop and the topmost slot, although kTopmost is asked for.
  UIPopup* popup = manager_->ShowPopup("beta", nullptr, PopupTiming::kAnimated, PopupLayer::kTopmost);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->GetFile(), "ui/beta.ui");
  EXPECT_TRUE(popup->IsVisible());
  EXPECT_TRUE(popup->IsAnimating());  // its start animation runs
  EXPECT_EQ(manager_->GetPendingShowCount(), 0u);
  manager_->Update(0.0f);
  EXPECT_FALSE(manager_->GetBackdrop()->IsVisible());
  EXPECT_EQ(manager_->GetTopmostPopup(), nullptr);

  // A name with no panel file leaves a popup without panel, and nothing shows.
  EXPECT_EQ(manager_->ShowPopup("missing", nullptr, PopupTiming::kAnimated, PopupLayer::kNormal), nullptr);
  // The failed popup stays in the manager under its file path, since there was no panel to take a
  // name from.
  ASSERT_NE(manager_->FindPopup("ui/missing.ui"), nullptr);
  EXPECT_EQ(manager_->FindPopup("ui/missing.ui")->GetPanel(), nullptr);
}

// The popups belong to one run of the application: after a reset the next run adds its popups
// afresh, with their panels, and shows them.
TEST_F(PopupTest, AResetForgetsThePopupsTheirPanelsAndRequests) {
  // Three kinds of state are set up for the reset to clear: alpha is visible, beta is only
  // requested, and level mode is on.
  UIPopup* alpha = Shown("alpha");
  ASSERT_TRUE(alpha->IsVisible());
  // After the reset this pointer serves only as a key for HasPanel. The panel may be gone by then,
  // so it must not be dereferenced.
  const UIWidget* panel = alpha->GetPanel();
  manager_->AddPopup("ui/beta.ui", "close");
  manager_->ShowPopup("beta", nullptr, PopupTiming::kAnimated, PopupLayer::kNormal);
  UIPopupManager::SetLevelMode(true);
  manager_->Reset();
  EXPECT_FALSE(UIPopupManager::IsLevelMode());
  EXPECT_TRUE(manager_->GetPopups().empty());
  EXPECT_EQ(manager_->GetPendingShowCount(), 0u);
  EXPECT_FALSE(ui_.HasPanel(panel));
  // Adding the same file again has to load a new panel. A popup remembered from before the reset
  // would have none left to show.
  UIPopup* again = manager_->AddPopup("ui/alpha.ui", "close");
  ASSERT_NE(again->GetPanel(), nullptr);
  manager_->ShowPopup("alpha", nullptr, PopupTiming::kAnimated, PopupLayer::kNormal);
  manager_->Update(0.0f);
  EXPECT_TRUE(again->IsVisible());
}

TEST_F(PopupTest, InLevelModeALowerRequestWaitsDropsOrShowsByItsMode) {
  // Each row gives a mode of the lower popup, whether it shows while the higher one is up, and
  // whether its request is thrown away.
  struct Case {
    int mode;
    bool shownBehindHigh;
    bool dropped;
  };
  const Case cases[] = {{UIPopup::kModeWait, false, false}, {UIPopup::kModeDrop, false, true},
                        {UIPopup::kModeIgnoreLevels, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // A new manager per row keeps the popups, levels and requests of the previous mode out of this
    // one.
    manager_ = std::make_unique<UIPopupManager>(&noAnimations_);
    UIPopupManager::SetLevelMode(true);
    std::vector<std::string> hidden;
    manager_->GetHiddenEvent().SetListener(&hidden, &Record, nullptr);
    UIPopup* high = manager_->AddPopup("ui/level_high.ui", "");
    high->SetLevel(2);
    UIPopup* low = manager_->AddPopup("ui/level_low.ui", "");
    low->SetLevel(1);
    low->SetMode(c.mode);
    manager_->ShowPopup("level_high", nullptr, PopupTiming::kAnimated, PopupLayer::kNormal);
    manager_->Update(0.0f);
    ASSERT_TRUE(high->IsVisible());

    manager_->ShowPopup("level_low", nullptr, PopupTiming::kAnimated, PopupLayer::kNormal);
    // The level 1 request meets a visible level 2 popup. Waiting keeps it queued, dropping removes
    // it, and ignoring the levels shows it at once.
    manager_->Update(0.0f);
    EXPECT_EQ(low->IsVisible(), c.shownBehindHigh);
    // A dropped request raises the hidden event although the popup never appeared, so a listener
    // waiting for the popup to end still hears of it.
    EXPECT_EQ(hidden, c.dropped ? std::vector<std::string>{"level_low"} : std::vector<std::string>{});
    EXPECT_EQ(manager_->IsShowPending("level_low"), c.mode == UIPopup::kModeWait);

    manager_->HidePopup("level_high", nullptr, PopupTiming::kAnimated);
    // Two updates leave room for the hide and for the waiting show, whichever of them a single
    // update handles first.
    manager_->Update(0.0f);
    manager_->Update(0.0f);
    EXPECT_FALSE(high->IsVisible());
    // With the higher popup gone, the waiting request is carried out. The popup that ignores
    // levels was visible already, and the dropped one does not come back.
    EXPECT_EQ(low->IsVisible(), !c.dropped);
  }
}

TEST_F(PopupTest, OutsideLevelModeLevelsDoNotMatter) {
  UIPopup* high = manager_->AddPopup("ui/level_high.ui", "");
  // The same higher level would hold a lower request back in level mode. Here the second popup
  // keeps its default level and still shows.
  high->SetLevel(2);
  Shown("level_high");
  UIPopup* low = Shown("level_low");
  EXPECT_TRUE(low->IsVisible());
}

// --- Backdrop and order ------------------------------------------------------------------------

TEST_F(PopupTest, TheBackdropFadesInUnderThePopupAndOutOverHalfASecond) {
  manager_->SetBackdrop("ui/fade_panel.ui");
  UIWidget* backdrop = manager_->GetBackdrop();
  ASSERT_NE(backdrop, nullptr);
  EXPECT_FALSE(backdrop->IsVisible());
  // The tolerance of 1/255 is one step of an 8-bit colour channel and allows for rounding.
  const Vec4 colour = manager_->GetBackdropColour();
  EXPECT_NEAR(colour.x, 0.2f, 1.0f / 255);
  EXPECT_NEAR(colour.y, 0.4f, 1.0f / 255);
  EXPECT_NEAR(colour.z, 0.6f, 1.0f / 255);
  EXPECT_NEAR(colour.w, 0.6f, 1.0f / 255);
  // A second SetBackdrop is ignored: the first panel stays, and the pointer held by the test
  // remains good.
  manager_->SetBackdrop("ui/alpha.ui");  // one backdrop only
  EXPECT_EQ(manager_->GetBackdrop(), backdrop);

  UIPopup* popup = Shown("alpha");
  EXPECT_TRUE(backdrop->IsVisible());
  EXPECT_EQ(Index(backdrop) + 1, Index(popup->GetPanel()));
  // GetColor packs the alpha into the top byte. It is zero straight after the show, so the
  // backdrop's first drawn frame does not flash at full strength.
  EXPECT_EQ(backdrop->GetColor() >> 24, 0u);
  Advance(backdrop, 0.25f);  // half of the fade in
  EXPECT_NEAR(static_cast<float>(backdrop->GetColor() >> 24) / 255.0f, 0.3f, 0.02f);

  // Another panel put on top: the update moves the backdrop back under the popup.
  ui_.BringToFront(backdrop);
  // The order is put right on each update, not only when a popup is shown, so a change made by
  // other code lasts until the next update.
  manager_->Update(0.0f);
  EXPECT_EQ(Index(backdrop) + 1, Index(popup->GetPanel()));

  manager_->HidePopup("alpha", nullptr, PopupTiming::kAnimated);
  manager_->Update(0.0f);
  // The popup has no end animation and goes at once, while the backdrop must stay visible for its
  // own fade. From 0.6 down to 0 over half a second, it is at 0.3 after 0.25 s.
  EXPECT_FALSE(popup->IsVisible());
  EXPECT_TRUE(backdrop->IsVisible());
  Advance(backdrop, 0.25f);  // half of the fade out
  EXPECT_NEAR(static_cast<float>(backdrop->GetColor() >> 24) / 255.0f, 0.3f, 0.02f);
  RunMovers(backdrop);
  EXPECT_FALSE(backdrop->IsVisible());
}

TEST_F(PopupTest, AnImmediateShowTakesTheBackdropColourAtOnce) {
  manager_->SetBackdrop("ui/fade_panel.ui");
  manager_->AddPopup("ui/alpha.ui", "close");
  manager_->ShowPopup("alpha", nullptr, PopupTiming::kImmediate, PopupLayer::kNormal);
  manager_->Update(0.0f);
  UIWidget* backdrop = manager_->GetBackdrop();
  // An immediate show gives the backdrop no mover; it has its final alpha of 0.6 before any widget
  // update.
  EXPECT_FALSE(backdrop->IsAnimating());
  EXPECT_NEAR(static_cast<float>(backdrop->GetColor() >> 24) / 255.0f, 0.6f, 1.0f / 255);
  // An immediate show puts the panel at (0, 0), not at the (0.1, 0.1) of its file.
  EXPECT_EQ(manager_->FindPopup("alpha")->GetPanel()->GetAbsolutePos(), Vec2(0.0f, 0.0f));
}

TEST_F(PopupTest, HidingTheNewerOfTwoBringsTheOlderAndTheBackdropForward) {
  manager_->SetBackdrop("ui/fade_panel.ui");
  UIWidget* backdrop = manager_->GetBackdrop();
  UIPopup* older = Shown("alpha");
  UIPopup* newer = Shown("beta");
  // The fade in is run to its end first, so that an animating backdrop further down could only
  // mean a new fade.
  RunMovers(backdrop);
  // The popup list is kept with the most recently shown popup at its front.
  EXPECT_EQ(manager_->GetPopups().front().get(), newer);
  EXPECT_EQ(Index(backdrop) + 1, Index(newer->GetPanel()));
  EXPECT_LT(Index(older->GetPanel()), Index(backdrop));
  EXPECT_EQ(manager_->GetTopPopup(), newer);

  // The backdrop now has to move from beneath beta to beneath alpha, and alpha's panel has to come
  // to the front again.
  manager_->HidePopup("beta", nullptr, PopupTiming::kAnimated);
  manager_->Update(0.0f);
  EXPECT_FALSE(newer->IsVisible());
  EXPECT_TRUE(backdrop->IsVisible());
  EXPECT_FALSE(backdrop->IsAnimating());  // still needed: no fade out
  EXPECT_EQ(Index(backdrop) + 1, Index(older->GetPanel()));
  EXPECT_EQ(ui_.GetTopPanel(ui::PanelFilter::kVisibleOnly), older->GetPanel());
  EXPECT_EQ(manager_->GetTopPopup(), older);
}

TEST_F(PopupTest, TheTopmostPopupStaysOnTopUntilHidden) {
  UIPopup* topmost = manager_->AddPopup("ui/alpha.ui", "close");
  // The popup was added beforehand, so the request goes through the queue, and the update records
  // it as the topmost popup.
  manager_->ShowPopup("alpha", nullptr, PopupTiming::kAnimated, PopupLayer::kTopmost);
  manager_->Update(0.0f);
  EXPECT_EQ(manager_->GetTopmostPopup(), topmost);
  UIPopup* other = Shown("beta");
  EXPECT_TRUE(other->IsVisible());
  // Beta was shown later and would normally be in front, yet the topmost panel is raised above it.
  EXPECT_EQ(ui_.GetTopPanel(ui::PanelFilter::kVisibleOnly), topmost->GetPanel());
  EXPECT_EQ(manager_->GetTopPopup(), topmost);
  manager_->HidePopup("alpha", nullptr, PopupTiming::kAnimated);
  // The topmost slot is given up as soon as the hide is requested, before any update carries the
  // hide out.
  EXPECT_EQ(manager_->GetTopmostPopup(), nullptr);
}

TEST_F(PopupTest, HideAllHidesAtOnceOrThroughTheAnimationsAndKeepsTheRequests) {
  manager_->SetBackdrop("ui/fade_panel.ui");
  UIPopup* a = Shown("alpha");
  UIPopup* b = Shown("beta");
  manager_->AddPopup("ui/gamma.ui", "");
  // Gamma is left queued, without an update, so that HideAll meets two visible popups and one
  // waiting request.
  manager_->ShowPopup("gamma", nullptr, PopupTiming::kAnimated, PopupLayer::kNormal);
  manager_->HideAll(PopupTiming::kImmediate, nullptr);
  EXPECT_FALSE(a->IsVisible());
  EXPECT_FALSE(b->IsVisible());
  // An immediate HideAll takes the backdrop away without a fade.
  EXPECT_FALSE(manager_->GetBackdrop()->IsVisible());
  EXPECT_TRUE(manager_->IsShowPending("gamma"));

  // The surviving request is carried out here, which brings gamma and the backdrop back for the
  // animated HideAll to act on.
  manager_->Update(0.0f);
  manager_->HideAll(PopupTiming::kAnimated, nullptr);
  EXPECT_FALSE(manager_->FindPopup("gamma")->IsVisible());  // no end animation: hidden at once
  EXPECT_TRUE(manager_->GetBackdrop()->IsAnimating());      // fading out
}

// --- Back key and raising ----------------------------------------------------------------------

TEST_F(PopupTest, TheBackKeyHidesAStillPopupWithTheFlagOrIsSwallowedWhilePopupsAnimateOrWait) {
  // With no popup shown or waiting the key is not used, and the false answer leaves it to the
  // caller.
  EXPECT_FALSE(manager_->HandleBack());

  UIPopup* popup = Shown("alpha");
  EXPECT_FALSE(manager_->HandleBack());  // no back-key flag, nothing animating or pending
  EXPECT_FALSE(manager_->IsHidePending("alpha"));

  popup->SetBackKey(BackKey::kCloses);
  // The mover is never updated, so it does not hide the panel; it only makes the popup count as
  // animating. The key is then used up without queuing a hide, even though the popup may be closed
  // by it.
  ui::UIHide::Create(popup->GetPanel());  // a mover: the popup animates
  EXPECT_TRUE(manager_->HandleBack());
  EXPECT_FALSE(manager_->IsHidePending("alpha"));
  popup->GetPanel()->ClearMovers();

  // With the movers cleared the popup is still, so the same key press now queues the hide. The
  // popup goes at the next update.
  EXPECT_TRUE(manager_->HandleBack());
  EXPECT_TRUE(manager_->IsHidePending("alpha"));
  manager_->Update(0.0f);
  EXPECT_FALSE(popup->IsVisible());

  manager_->AddPopup("ui/beta.ui", "");
  manager_->ShowPopup("beta", nullptr, PopupTiming::kAnimated, PopupLayer::kNormal);
  // Beta has no back-key flag and isn't visible yet. The waiting show alone is enough to use up
  // the key.
  EXPECT_TRUE(manager_->HandleBack());  // a show is pending
}

TEST_F(PopupTest, RaisingBringsTheBackdropThePopupsAndThePendingPanelsForwardInTheirOrder) {
  manager_->SetBackdrop("ui/fade_panel.ui");
  UIPopup* shown = Shown("alpha");
  UIPopup* waiting = manager_->AddPopup("ui/beta.ui", "");
  UIPopup* idle = manager_->AddPopup("ui/gamma.ui", "");
  manager_->ShowPopup("beta", nullptr, PopupTiming::kAnimated, PopupLayer::kNormal);
  UIWidget* first = ui_.CreatePanel("game_first");
  UIWidget* second = ui_.CreatePanel("game_second");
  // The order is mixed up on purpose: the waiting panel goes in front of everything, ahead of the
  // shown popup it should lie behind or above only by one place.
  ui_.BringToFront(waiting->GetPanel());

  manager_->RaisePopups();
  const std::vector<UIWidget*>& panels = ui_.GetPanels();
  const std::vector<UIWidget*> expected = {manager_->GetBackdrop(), shown->GetPanel(), waiting->GetPanel()};
  ASSERT_GE(panels.size(), expected.size());
  // The end of the panel list is the front, so from back to front the last three must be the
  // backdrop, the visible popup and the popup still waiting.
  EXPECT_EQ(std::vector<UIWidget*>(panels.end() - 3, panels.end()), expected);
  EXPECT_LT(Index(first), Index(manager_->GetBackdrop()));
  EXPECT_LT(Index(second), Index(manager_->GetBackdrop()));
  // Gamma has a panel but is neither visible nor requested, so it is not raised with the others.
  EXPECT_LT(Index(idle->GetPanel()), Index(manager_->GetBackdrop()));
}

// --- Boxes and navigation ----------------------------------------------------------------------

TEST_F(PopupTest, TheBoxesLogTheirErrorsAndAnswerNone) {
  struct Case {
    const char* what;
    const char* file;      // written over the box's panel file; null removes it
    const char* contents;
    bool prompt;
    const char* message;
  };
  // Both buttons are there and only the YesNoText child is left out, so the panel loads and the
  // check of the widgets is what fails.
  const std::string noText = PanelFile("YesNo", PopupChild("YesWidget") + PopupChild("NoWidget"));
  const Case cases[] = {
      {"no yes/no panel", "ui/yesno.ui", nullptr, false, "No valid yes/no box created!"},
      {"no yes/no text", "ui/yesno.ui", noText.c_str(), false, "The Yes/No box is missing required widgets!"},
      {"no prompt panel", "ui/prompt.ui", nullptr, true, "No valid prompt box created!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The loaded panels and the old manager both go, so the box has to be built again from the
    // file as this row leaves it.
    ui_.Reset();
    manager_ = std::make_unique<UIPopupManager>(&noAnimations_);
    std::remove(dir_.File(c.file).c_str());
    if (c.contents) dir_.Write(c.file, c.contents);
    // Clearing the log last ties the message to this row's show and not to the setup.
    log_.Clear();
    UIPopup* box = c.prompt ? manager_->ShowPrompt(L"n", L"m", L"b", nullptr, PopupTiming::kAnimated,
                                                   PopupLayer::kNormal, PopupBlocking::kNonBlocking)
                            : manager_->ShowYesNo(L"t", nullptr, nullptr, PopupTiming::kAnimated, L"y", L"n",
                                                  PopupLayer::kNormal, PopupBlocking::kNonBlocking);
    EXPECT_EQ(box, nullptr);
    EXPECT_TRUE(log_.HasMessage(MSG_ERROR, "ui_popup", c.message));
  }
}

TEST_F(PopupTest, TheYesNoBoxFillsItsWidgetsAndItsButtonsCallBackAndHideIt) {
  std::vector<std::string> calls;
  // Builds a callback that writes down its label, the event number and the widget's name. The list
  // is captured by reference, so both buttons write into the same one.
  auto note = [&calls](const char* what) {
    return [&calls, what](int event, UIWidget* widget) {
      calls.push_back(std::string(what) + " " + std::to_string(event) + " " + widget->GetName());
    };
  };
  UIPopup* box = manager_->ShowYesNo(L"Leave now?", note("yes"), note("no"), PopupTiming::kAnimated, L"Sure",
                                     L"Never", PopupLayer::kNormal, PopupBlocking::kBlocking);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetName(), "YesNo");
  EXPECT_EQ(box->FindWidget("YesNoText")->GetText(), "Leave now?");
  // The yes button has a "_txt" child, which takes the label while the button's own text stays
  // empty. The no button has no such child and carries its label itself.
  EXPECT_EQ(box->FindWidget("YesWidget_txt")->GetText(), "Sure");
  EXPECT_EQ(box->FindWidget("YesWidget")->GetText(), "");
  EXPECT_EQ(box->FindWidget("NoWidget")->GetText(), "Never");
  EXPECT_TRUE(box->IsBlocking());
  // A blocking box counts only once it is visible; while its request is queued, nothing is blocked
  // yet.
  EXPECT_FALSE(manager_->IsBlockingPopupShown());
  manager_->Update(0.0f);
  EXPECT_TRUE(box->IsVisible());
  EXPECT_TRUE(manager_->IsBlockingPopupShown());

  box->FindWidget("NoWidget")->FireEvent(UIWidget::kEventLmbRelease);
  // The callback receives the event as fired and the button itself, not the box: kEventLmbRelease
  // arrives as 14.
  EXPECT_EQ(calls, std::vector<std::string>{"no 14 NoWidget"});
  manager_->Update(0.0f);
  EXPECT_FALSE(box->IsVisible());

  // The shell's short form: only the first button calls back.
  bool confirmed = false;
  // The box is reused, so the pointer from the first call still finds the widgets. Its callbacks
  // are replaced: the press sets confirmed, and the first call's list stays at one entry.
  EXPECT_TRUE(manager_->ShowYesNo(L"QUIT_YES_NO", L"YES_TXT", L"NO_TXT", [&confirmed] { confirmed = true; }));
  manager_->Update(0.0f);
  box->FindWidget("YesWidget")->FireEvent(UIWidget::kEventLmbRelease);
  EXPECT_TRUE(confirmed);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(PopupTest, ThePromptFillsItsWidgetsAndItsButtonCallsBackAndHidesIt) {
  int presses = 0;
  UIPopup* box = manager_->ShowPrompt(L"Title", L"Message", L"Fine", [&presses](int, UIWidget*) { ++presses; },
                                      PopupTiming::kAnimated, PopupLayer::kNormal, PopupBlocking::kNonBlocking);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->FindWidget("namebox")->GetText(), "Title");
  EXPECT_EQ(box->FindWidget("messagebox")->GetText(), "Message");
  EXPECT_EQ(box->FindWidget("btn_ok_txt")->GetText(), "Fine");
  EXPECT_EQ(box->FindWidget("btn_ok")->GetText(), "");
  // The button is the only widget the keyboard can reach; the two text widgets are not part of the
  // navigation.
  EXPECT_EQ(box->GetNavigationWidgets(), std::vector<UIWidget*>{box->FindWidget("btn_ok")});
  manager_->Update(0.0f);
  box->FindWidget("btn_ok")->FireEvent(UIWidget::kEventLmbRelease);
  EXPECT_EQ(presses, 1);
  manager_->Update(0.0f);
  EXPECT_FALSE(box->IsVisible());

  // The short form takes no callback. The box is the same one as before, and the count staying at
  // 1 shows that the earlier callback no longer hangs on its button.
  manager_->ShowPrompt(L"", L"NOTICE_TXT", L"OK_TXT");
  manager_->Update(0.0f);
  EXPECT_TRUE(box->IsVisible());
  EXPECT_EQ(box->FindWidget("messagebox")->GetText(), "NOTICE_TXT");
  box->FindWidget("btn_ok")->FireEvent(UIWidget::kEventLmbRelease);
  EXPECT_EQ(presses, 1);
}

// The audio back end playing into a bank that records the sounds asked for.
class PopupSoundTest : public PopupTest {
 protected:
  PopupSoundTest() {
    audio::BassAudio& backend = audio::BassAudio::Instance();
    // The back end is shared by the whole process and has to be marked available before the tests
    // play their sounds.
    backend.available = true;
    bank_ = new FakeAudioSet(backend, {{"button_rollover", 1}, {"button_press", 2}});
    // The back end owns the bank from here on; bank_ is only a view of it, good until the
    // destructor resets soundBank.
    backend.soundBank.reset(bank_);
  }
  ~PopupSoundTest() override {
    // Later tests must find the back end as it was, without a bank and not available.
    audio::BassAudio& backend = audio::BassAudio::Instance();
    backend.soundBank.reset();
    backend.available = false;
  }

  FakeAudioSet* bank_;
};

TEST_F(PopupSoundTest, NavigationWrapsBetweenTheButtonsAndPressesTheFocusedOne) {
  std::vector<std::string> calls;
  UIPopup* box = manager_->ShowYesNo(
      L"?", [&calls](int, UIWidget*) { calls.push_back("yes"); }, [&calls](int, UIWidget*) { calls.push_back("no"); },
      PopupTiming::kAnimated, L"Y", L"N", PopupLayer::kNormal, PopupBlocking::kNonBlocking);
  manager_->Update(0.0f);
  UIWidget* yes = box->FindWidget("YesWidget");
  UIWidget* no = box->FindWidget("NoWidget");
  // The order of this list decides what the indices mean: yes is 0 and no is 1.
  ASSERT_EQ(box->GetNavigationWidgets(), (std::vector<UIWidget*>{yes, no}));

  // The arguments are the horizontal step, the vertical step and the press. With two buttons, 0 -
  // 1 wraps to 1, and the later 1 + 1 wraps back to 0.
  manager_->Navigate(0, -1, 0);  // from the yes button (index 0) up to the no button
  EXPECT_EQ(box->GetNavigationIndex(), 1);
  EXPECT_EQ(no->GetMouseState(), UIWidget::kMouseOver);
  EXPECT_EQ(yes->GetMouseState(), UIWidget::kMouseOff);
  manager_->Navigate(0, 1, 0);  // and down, wrapping to the yes button
  EXPECT_EQ(box->GetNavigationIndex(), 0);
  EXPECT_EQ(yes->GetMouseState(), UIWidget::kMouseOver);
  EXPECT_EQ(no->GetMouseState(), UIWidget::kMouseOff);
  // One rollover sound per change of focus, so two moves give exactly two entries.
  EXPECT_EQ(bank_->Played(), (std::vector<std::string>{"button_rollover", "button_rollover"}));
  EXPECT_TRUE(consoleLines_.empty());  // the focus moved without events

  // Only the last sound is checked here. The press that follows calls the yes callback, so the
  // sideways step has not left the focus on the no button.
  manager_->Navigate(1, 0, 0);
  EXPECT_EQ(bank_->Played().back(), "button_rollover");
  manager_->Navigate(0, 0, 1);
  EXPECT_EQ(calls, std::vector<std::string>{"yes"});
  EXPECT_EQ(bank_->Played().back(), "button_press");
}

TEST_F(PopupSoundTest, APopupWithoutNavigationWidgetsIgnoresNavigation) {
  UIPopup* popup = Shown("alpha");
  // A step and a press together reach a popup whose list is empty: there is no index to wrap and
  // no widget to press, so the call must do nothing.
  popup->NavigateFocus(0, 1, 1);
  // A name that matches no widget adds nothing, not even a null entry, so the second call meets an
  // empty list again.
  popup->AddNavigationWidget("no_such_widget");
  popup->NavigateFocus(0, 1, 1);
  EXPECT_TRUE(popup->GetNavigationWidgets().empty());
  EXPECT_TRUE(bank_->Played().empty());
}

// --- Popup services ----------------------------------------------------------------------------

TEST_F(PopupTest, TheCloseWidgetHidesThePopupThroughTheQueueOnlyWithABackdrop) {
  UIPopup* popup = Shown("alpha");
  // Without a backdrop the close widget hides the popup directly, before any update.
  popup->FindWidget("close")->FireEvent(UIWidget::kEventLmbRelease);
  EXPECT_FALSE(popup->IsVisible());

  manager_->SetBackdrop("ui/fade_panel.ui");
  Shown("alpha");
  popup->FindWidget("close")->FireEvent(UIWidget::kEventLmbRelease);
  // With a backdrop the same press only queues the hide, and the popup stays visible until the
  // update carries it out.
  EXPECT_TRUE(popup->IsVisible());
  EXPECT_TRUE(manager_->IsHidePending("alpha"));
  manager_->Update(0.0f);
  EXPECT_FALSE(popup->IsVisible());
}

TEST_F(PopupTest, HighlightsAreSetClearedAndDroppedOnShow) {
  UIPopup* popup = manager_->AddPopup("ui/alpha.ui", "close");
  UIWidget* close = popup->FindWidget("close");
  popup->SetWidgetHighlight("close", Highlight::kOn, OtherHighlights::kKeep);
  // Switching on a highlight that is on already must not add a second entry, or one kOff would no
  // longer clear it from the list.
  popup->SetWidgetHighlight("close", Highlight::kOn, OtherHighlights::kKeep);
  EXPECT_TRUE(close->IsForcedOver());
  EXPECT_EQ(popup->GetHighlightedWidgets().size(), 1u);
  popup->SetWidgetHighlight("close", Highlight::kOff, OtherHighlights::kKeep);
  EXPECT_FALSE(close->IsForcedOver());
  popup->SetWidgetHighlight("close", Highlight::kOn, OtherHighlights::kKeep);
  // An unknown widget name is ignored and the list keeps its one entry.
  popup->SetWidgetHighlight("missing", Highlight::kOn, OtherHighlights::kKeep);
  EXPECT_EQ(popup->GetHighlightedWidgets().size(), 1u);
  manager_->ShowPopup("alpha", nullptr, PopupTiming::kAnimated, PopupLayer::kNormal);
  // The show itself clears the highlights, so a popup never reopens with a widget still forced
  // into the over state.
  manager_->Update(0.0f);
  EXPECT_FALSE(close->IsForcedOver());
  EXPECT_TRUE(popup->GetHighlightedWidgets().empty());
}

TEST_F(PopupTest, ABoundWidgetRequestsItsPopupOnceAndDyingUnbindsIt) {
  // Gamma serves as an ordinary panel here, loaded through the UI manager and not added as a
  // popup. Its close child plays the button.
  UIWidget* menu = ui_.LoadPanel("ui/gamma.ui");
  ASSERT_NE(menu, nullptr);
  UIWidget* button = menu->FindWidget("close");
  std::vector<int> clicks;
  manager_->AttachPopupToWidget("alpha", [&clicks](int value) { clicks.push_back(value); }, nullptr, button);
  // A widget can hold one popup only: the second binding is refused with an error and the first
  // stays. The call with a null widget after it is ignored as well, which leaves one binding.
  manager_->AttachPopupToWidget("beta", nullptr, nullptr, button);
  EXPECT_TRUE(log_.HasMessage(MSG_ERROR, "ui_popup", "There's already a popup registered for close"));
  manager_->AttachPopupToWidget("beta", nullptr, nullptr, nullptr);
  ASSERT_EQ(manager_->GetBindings().size(), 1u);

  // The binding holds just the name, so the popup may be added later. It has to be there before
  // the press, though: an unknown name would be shown at once and never be pending.
  manager_->AddPopup("ui/alpha.ui", "close");
  button->FireEvent(UIWidget::kEventLmbRelease);
  EXPECT_EQ(clicks, std::vector<int>{0});
  EXPECT_TRUE(manager_->IsShowPending("alpha"));

  // Deleting the panel deletes the button with it. The binding must go at the same moment, or it
  // would keep pointing to a dead widget.
  ui_.RemovePanel(menu, ui::PanelRemoval::kDelete);
  EXPECT_TRUE(manager_->GetBindings().empty());
}

TEST_F(PopupTest, APopupForgetsItsPanelWhenTheUIManagerDeletesIt) {
  UIPopup* popup = Shown("alpha");
  // This gives the popup a second pointer into its panel, so that the test covers the navigation
  // list as well as the panel itself.
  popup->AddNavigationWidget("close");
  ui_.RemoveAllPanels();
  EXPECT_EQ(popup->GetPanel(), nullptr);
  EXPECT_TRUE(popup->GetNavigationWidgets().empty());
  EXPECT_FALSE(popup->IsVisible());
  // The popup is still known by its name, but without a panel there is nothing to show, so the
  // answer is null.
  EXPECT_EQ(manager_->ShowPopup("alpha", nullptr, PopupTiming::kAnimated, PopupLayer::kNormal), nullptr);
  // No expectation follows: hiding a popup without a panel, and the update after it, only have to
  // run through.
  manager_->HidePopup("alpha", nullptr, PopupTiming::kAnimated);
  manager_->Update(0.0f);
}

TEST_F(PopupTest, AttachingATransitionToAMissingWidgetLogsAndABoundOneClosesThePopup) {
  UIPopup* popup = Shown("alpha");
  // A missing widget is reported in the log, with the widget's and the popup's names, and nothing
  // is attached.
  popup->AttachTransition("nowhere", "menu", nullptr);
  EXPECT_TRUE(log_.HasMessage(MSG_ERROR, "ui_popup", "No ui Widget nowhere exists in the pupup alpha"));

  GameFlowManager::Instance().AddState("menu", std::make_unique<FakeGameState>(&trace_));
  popup->AttachTransition("close", "menu", nullptr);
  popup->FindWidget("close")->FireEvent(UIWidget::kEventLmbRelease);
  // The popup is gone straight after the press, with no update in between.
  EXPECT_FALSE(popup->IsVisible());
}

// --- Animations --------------------------------------------------------------------------------

TEST_F(PopupTest, TheAnimationFileGivesTheNameListsAndAMissingOneLeavesThemEmpty) {
  UIPopupAnimations animations;
  EXPECT_EQ(animations.GetStartAnimations(), (std::vector<std::string>{"slide_in", "drop_in"}));
  EXPECT_EQ(animations.GetEndAnimations(), std::vector<std::string>{"fade_out"});
  EXPECT_EQ(animations.PickEndAnimation(), "fade_out");
  // An empty list gives an empty name and not an error, and a popup without animations then shows
  // and hides at once.
  EXPECT_EQ(noAnimations_.PickStartAnimation(), "");
  std::vector<std::string> picked;
  // The pick is random, so both names are looked for among 20 picks. If the two are equally
  // likely, one of them is missing with a chance of 2 in 2^20, about one in 500,000.
  for (int i = 0; i < 20; ++i) picked.push_back(animations.PickStartAnimation());
  EXPECT_NE(std::find(picked.begin(), picked.end(), "slide_in"), picked.end());
  EXPECT_NE(std::find(picked.begin(), picked.end(), "drop_in"), picked.end());

  UIWidget* panel = ui_.LoadPanel("ui/alpha.ui");
  // None of the three names leads to a table, so no mover is made. That includes the hide mover
  // asked for with kHide: the panel is left as it is.
  noAnimations_.Play(panel, "slide_in", 0.0f, AnimationEnd::kHide, nullptr);
  animations.Play(panel, "not_a_table", 0.0f, AnimationEnd::kHide, nullptr);
  animations.Play(panel, "no_such_animation", 0.0f, AnimationEnd::kHide, nullptr);
  EXPECT_FALSE(panel->IsAnimating());
}

TEST_F(PopupTest, StepsDefaultTheirPositionsAndIgnoreTheNoFadeValue) {
  UIPopupAnimations animations;
  UIWidget* panel = ui_.LoadPanel("ui/alpha.ui");
  // A place other than the loaded (0.1, 0.1) lets the test tell "where the panel is now" from
  // "where its file put it".
  panel->SetPos(Vec2(0.3f, 0.3f));
  animations.Play(panel, "defaults", 0.0f, AnimationEnd::kStayShown, nullptr);
  // Step 1 moves nothing; steps 2 and 3 move; step 4 fades only.
  ASSERT_EQ(panel->GetMoverCount(), 3u);
  EXPECT_NE(dynamic_cast<ui::UIMove*>(panel->GetMover(0)), nullptr);
  EXPECT_NE(dynamic_cast<ui::UIMove*>(panel->GetMover(1)), nullptr);
  EXPECT_NE(dynamic_cast<ui::UIXFade*>(panel->GetMover(2)), nullptr);
  EXPECT_EQ(panel->GetAbsolutePos(), Vec2(0.3f, 0.3f));  // the first step starts where the panel is

  // Step 2 runs from its "Pos" (0, 0) to (0.2, 0.2).
  AdvanceUntil(panel, [panel] { return panel->GetMoverCount() == 2; });
  EXPECT_EQ(panel->GetAbsolutePos(), Vec2(0.2f, 0.2f));
  // Step 3 starts from step 2's "To": its first move keeps y at 0.2.
  AdvanceUntil(panel, [panel] { return panel->GetAbsolutePos().x > 0.2f; });
  EXPECT_LT(panel->GetAbsolutePos().x, 0.4f);
  EXPECT_NEAR(panel->GetAbsolutePos().y, 0.2f, 1e-4f);

  // "RelativePos": offsets from the panel's loaded position (0.1, 0.1).
  panel->SetPos(Vec2(0.7f, 0.7f));
  animations.Play(panel, "drop_in", 0.0f, AnimationEnd::kHide, nullptr);
  EXPECT_NEAR(panel->GetAbsolutePos().x, 0.1f, 1e-4f);
  EXPECT_NEAR(panel->GetAbsolutePos().y, -0.4f, 1e-4f);
  RunMovers(panel);
  EXPECT_NEAR(panel->GetAbsolutePos().y, 0.1f, 1e-4f);
  EXPECT_FALSE(panel->IsVisible());  // hide at end
}

TEST_F(PopupTest, AHideAnimationEndsWithAHideMoverAndTheHiddenEventComesAtOnce) {
  UIPopupAnimations animations;
  manager_ = std::make_unique<UIPopupManager>(&animations);
  std::vector<std::string> hidden;
  manager_->GetHiddenEvent().SetListener(&hidden, &Record, nullptr);
  UIPopup* popup = manager_->AddPopup("ui/alpha.ui", "close");
  // An immediate show skips the start animation, so the movers counted below belong to the hide
  // alone.
  manager_->ShowPopup("alpha", nullptr, PopupTiming::kImmediate, PopupLayer::kNormal);
  manager_->Update(0.0f);
  ASSERT_TRUE(popup->IsVisible());
  EXPECT_FALSE(popup->IsAnimating());

  manager_->HidePopup("alpha", nullptr, PopupTiming::kAnimated);
  manager_->Update(0.0f);
  EXPECT_TRUE(popup->IsVisible());
  // Listeners hear of the hide when the update starts it, while the panel is still fading. They
  // must not take the event to mean that the panel is off the screen.
  EXPECT_EQ(hidden, std::vector<std::string>{"alpha"});
  UIWidget* panel = popup->GetPanel();
  // The hide mover waits in the queue behind the fade; in front of it, the panel would vanish
  // before the fade could be seen.
  ASSERT_EQ(panel->GetMoverCount(), 2u);
  EXPECT_NE(dynamic_cast<ui::UIXFade*>(panel->GetMover(0)), nullptr);
  EXPECT_NE(dynamic_cast<ui::UIHide*>(panel->GetMover(1)), nullptr);
  RunMovers(panel);
  EXPECT_FALSE(popup->IsVisible());

  // The popup's own list replaces the file's.
  popup->HideAnimations() = {"no_such_animation"};
  manager_->ShowPopup("alpha", nullptr, PopupTiming::kImmediate, PopupLayer::kNormal);
  manager_->Update(0.0f);
  popup->Hide(nullptr, PopupTiming::kAnimated);
  EXPECT_TRUE(popup->IsVisible());  // a name that is not a table leaves the panel shown
  EXPECT_FALSE(popup->IsAnimating());
}

TEST_F(PopupTest, AShownPopupIsDrawnInItsAnimationsFirstStateFromItsFirstFrame) {
  dir_.Write("infos/fade_in.lua", R"(
StartAnimations = { "fade_in" }
EndAnimations = { "fade_out" }
fade_in = { { Duration = 0.3, RelativePos = true, From = { 0.0, -0.2 }, To = { 0.0, 0.0 }, XFade = { 0.25, 1 } } }
fade_out = { { Duration = 0.2, XFade = { 1, 0 } } }
)");
  // This file has one start animation, so the pick is certain and the first frame can be checked
  // against fixed numbers.
  UIPopupAnimations animations("infos/fade_in.lua");
  UIPopupManager popups(&animations);
  UIPopup* popup = popups.AddPopup("ui/alpha.ui", "close");
  UIWidget* panel = popup->GetPanel();
  ASSERT_NE(panel, nullptr);
  // Taken before the first show, because the animation moves the panel away from this position and
  // back.
  const Vec2 home = panel->GetAbsolutePos();
  // The second pass matters because the fade-out of the first leaves the panel at alpha 0 and the
  // show has to replace that.
  for (const char* showing : {"first", "after a fade-out"}) {
    SCOPED_TRACE(showing);
    popups.ShowPopup("alpha", nullptr, PopupTiming::kAnimated, PopupLayer::kNormal);
    popups.Update(0.0f);
    ASSERT_TRUE(popup->IsVisible());
    // No widget has been updated yet: what the next frame draws is the animation's start, not
    // the panel as it was left.
    EXPECT_NEAR(static_cast<float>(panel->GetColor() >> 24) / 255.0f, 0.25f, 1.0f / 255);
    // The relative "From" applies already: the loaded y of 0.1 less 0.2 puts the panel at -0.1
    // before any widget update.
    EXPECT_NEAR(panel->GetAbsolutePos().y, home.y - 0.2f, 1e-5f);
    RunMovers(panel);
    EXPECT_EQ(panel->GetColor() >> 24, 0xFFu);
    EXPECT_NEAR(panel->GetAbsolutePos().y, home.y, 1e-5f);
    popups.HidePopup("alpha", nullptr, PopupTiming::kAnimated);
    popups.Update(0.0f);
    RunMovers(panel);
    ASSERT_FALSE(popup->IsVisible());
    EXPECT_EQ(panel->GetColor() >> 24, 0u) << "a fade-out leaves the panel invisible";
  }
}

TEST_F(PopupTest, AStepSoundPlaysWhenTheAnimationStarts) {
  audiotest::ResetBackend();
  audio::AudioManager& audio = audio::AudioManager::Instance();
  auto provider = std::make_unique<FakeAudioProvider>();
  provider->events = {"whoosh", "ding"};
  // The manager deletes the provider, as the ownership argument says, so the unique_ptr has to let
  // go of it here.
  ASSERT_TRUE(audio.Init(provider.release(), audio::AudioManager::ProviderOwnership::kManagerDeletes, false));
  audio::BassAudio& backend = audio::BassAudio::Instance();
  auto* bank = new FakeAudioSet(backend, {{"whoosh", 1}, {"ding", 2}});
  // The back end now owns the bank; the raw pointer is used only until the reset at the end of the
  // test.
  backend.soundBank.reset(bank);

  UIPopupAnimations animations;
  UIWidget* panel = ui_.LoadPanel("ui/alpha.ui");
  animations.Play(panel, "defaults", 0.0f, AnimationEnd::kStayShown, nullptr);
  // The sound belongs to the fourth step, which is still waiting behind two moves, yet it is heard
  // as soon as Play is called.
  EXPECT_EQ(bank->Played(), std::vector<std::string>{"ding"});
  EXPECT_EQ(panel->GetMoverCount(), 3u);  // played before any mover has run
  // The audio manager and the back end are shared by the process, so both are put back before the
  // next test.
  audio.Release();
  audiotest::ResetBackend();
}

}  // namespace
