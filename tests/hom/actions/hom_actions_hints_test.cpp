// The keywords that talk to the player: tooltips and hints on the room's message line, the
// held item, item cursors, hint effects on interface widgets, prompts, yes/no questions and
// general popups, and every complaint of bad input.
#include "hom/actions/hom_actions_hints.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/screens/ui_popup.h"
#include "core/log.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/actions/hom_action_registry.h"
#include "hom/data/action_data.h"
#include "hom/data/room_presentation_data.h"
#include "hom/effects/hom_effect.h"
#include "hom/effects/hom_effect_factory.h"
#include "hom/effects/hom_effect_manager.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_drag_item.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/tutorial/hom_tutorial.h"
#include "tests/hom/popups/popup_fixture.h"
#include "tests/support/action_steps.h"
#include "tests/support/aimed_spotlight.h"
#include "tests/support/fake_items.h"
#include "tests/support/log_capture.h"
#include "tests/support/probe_actions.h"
#include "tests/support/recording_rooms.h"
#include "tutorial/tutorial_data.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

using hom::ActionInfo;
using hom::HOMAction;
using Lines = std::vector<std::string>;

// Messages last 6 s.
class MessageOptions : public hom::HOMSysOpt {
 public:
  // A duration unlike the ones written in the tests, so a 6 in a message line can only come from
  // here.
  float GetMessageDuration() override { return 6.0f; }
};

// An effect that only lives.
class StillEffect : public hom::HOMEffect {
 public:
  // The record is handed to the base class, from which the tests read it back to see which effect
  // was shown.
  explicit StillEffect(const hom::EffectInfo* record) : HOMEffect(record) {}
  void Render(Vec2, float) override {}
};

// The popup fixture's boxes shown by the process's shell popup manager, the panel "hud" with the
// widget "map_btn", the effects "vfx_hint" and "glow" (still effects), and the room "Hall" whose
// probes are done at once.
class HOMActionsHintsTest : public PopupFixture {
 protected:
  HOMActionsHintsTest() {
    ProbeJournal().clear();
    hom::HOMActionRegistry::Instance().Reset();
    RegisterProbes(hom::HOMActionFactory::Instance());
    // This writes the panel's file. A test that needs the panel loads it with LoadHud and removes
    // it at its end.
    WritePanel("hud", Child("map_btn"));
    // The type must be known to the factory before an effect with Type "still" can be made from
    // the table below.
    hom::HOMEffectFactory::Instance().Register(
        "still", [](const hom::EffectInfo* record) { return std::make_unique<StillEffect>(record); },
        hom::HOMEffectFactory::Present::kReplace);
    effects_ = std::make_unique<hom::EffectData>();
    // File and table name are taken from the data object itself, so that Read below finds exactly
    // what is written here.
    dir_.Write(effects_->Source().file, std::string(effects_->Source().table) +
                                            R"( = { { Name = "vfx_hint", Type = "still" }, { Name = "glow", Type = "still" } })");
    effects_->Read();
    // The manager gets a plain pointer and effects_ stays the owner, which is why the destructor
    // resets the manager first.
    hom::HOMEffectManager::Instance().UseEffectTable(effects_.get());
    room_.SetName("Hall");
  }
  ~HOMActionsHintsTest() override {
    // The framework's popup records point into the shell's popups: they go first.
    hom::HOMPopupManager::ResetInstance();
    gameflow::UIPopupManager::Instance().Reset();
    // Live effects and the table pointer are dropped here, while effects_ still exists.
    hom::HOMEffectManager::Instance().Reset();
    hom::HOMEffectFactory::Instance().Reset();
    hom::HOMActionFactory::Instance().Reset();
    hom::HOMActionRegistry::Instance().Reset();
  }

  // Runs the text through the room's parser without an item. Tests that must look at the action
  // object itself use StartedAction instead.
  void Run(const std::string& text) { room_.RunActions(text, nullptr, hom::ActionTiming::kNow, std::string()); }
  ui::UIWidget* LoadHud() {
    ui::UIWidget* panel = ui::UIManager::Instance().LoadPanel("ui/hud.ui");
    // A function that returns a value cannot use ASSERT_NE, so this reports the failure and the
    // callers stop on a null panel themselves.
    EXPECT_NE(panel, nullptr);
    return panel;
  }

  // Outlives the questions asked with it.
  const ActionInfo question_ = StepRecord("Leave?", "PROBE_NOW[yes]", "PROBE_NOW[no]");
  MessageOptions options_;
  LogCapture log_;
  std::unique_ptr<hom::EffectData> effects_;
  MessageLineRoom room_;
};

TEST_F(HOMActionsHintsTest, TooltipsShowForWholeSecondsOrTheMessageDurationAndOnlyTheForcedOneClearsFirst) {
  Run("SET_TOOLTIP[Locked|2.5]");
  // A recorded line reads text, seconds, then a third number. The 2.5 is cut down to 2, not
  // rounded up, and the missing third parameter becomes -1.
  EXPECT_EQ(room_.messages, Lines{"Locked|2|-1"});
  room_.messages.clear();
  Run("SET_TOOLTIP[Locked]");
  // Without a time in the keyword the 6 seconds come from MessageOptions.
  EXPECT_EQ(room_.messages, Lines{"Locked|6|-1"});
  room_.messages.clear();
  Run("FORCE_TOOLTIP[Dusty|3|7]");
  // An empty message with 0 seconds and the number 9999 comes first and clears the line. The
  // tooltip then follows with its own 3 and 7.
  EXPECT_EQ(room_.messages, (Lines{"|0|9999", "Dusty|3|7"}));
  room_.messages.clear();
  Run("CLEAR_TOOLTIP");
  // The same line that begins a forced tooltip, here on its own.
  EXPECT_EQ(room_.messages, Lines{"|0|9999"});
}

TEST_F(HOMActionsHintsTest, SetCursorGivesTheItemItsCursor) {
  RecordingItemStore store;
  FakeItem lamp(&room_);
  lamp.SetName("lamp");
  // Started by hand because BlocksPlayer has to be asked of the action object.
  std::unique_ptr<HOMAction> action = StartedAction(&hom::CreateSetCursorAction, StepRecord("hand"), &lamp, &room_);
  EXPECT_TRUE(action->done);
  EXPECT_FALSE(action->BlocksPlayer());
  EXPECT_EQ(lamp.GetCursor(), "hand");
  // Changing the cursor also records the item in the store, once.
  EXPECT_EQ(store.lines, Lines{"record lamp"});
}

TEST_F(HOMActionsHintsTest, AHintWidgetShowsVfxHintByDefaultAndEndsWithItsEffectWhenThePanelHides) {
  ui::UIWidget* hud = LoadHud();
  ASSERT_NE(hud, nullptr);
  hom::HOMEffectManager& effects = hom::HOMEffectManager::Instance();
  std::unique_ptr<HOMAction> action = StartedAction(&hom::CreateHintWidgetAction, StepRecord("hud", "map_btn"), nullptr, &room_);
  // The creator is known to build this type, so the cast is not checked at run time.
  auto* hint = static_cast<hom::HOMActionHintWidget*>(action.get());
  ASSERT_NE(hint->effect, nullptr);
  EXPECT_EQ(hint->effect->GetRecord()->Name, "vfx_hint");
  EXPECT_FALSE(hint->BlocksPlayer());
  action->Tick(0.1f);
  // With the panel visible and the widget unused, a tick alone must not end the hint.
  EXPECT_FALSE(action->IsDone());

  // Hides the panel and not the widget. The hint notices it at its next tick.
  hud->SetVisible(false);
  action->Tick(0.1f);
  ASSERT_TRUE(action->IsDone());
  // Stop sets hint->effect to null, so the address is kept for asking the manager afterwards. It
  // is compared and never dereferenced.
  hom::HOMEffect* shown = hint->effect;
  action->Stop();
  EXPECT_FALSE(effects.HasEffect(shown));
  EXPECT_EQ(hint->effect, nullptr);

  // A named effect, ended by a use of the widget.
  hud->SetVisible(true);
  action = StartedAction(&hom::CreateHintWidgetAction, StepRecord("hud", "map_btn", "glow"), nullptr, &room_);
  // The assignment above destroyed the previous action, so the old pointer may no longer be used.
  hint = static_cast<hom::HOMActionHintWidget*>(action.get());
  ASSERT_NE(hint->effect, nullptr);
  EXPECT_EQ(hint->effect->GetRecord()->Name, "glow");
  ui::UIWidget* button = hud->FindWidget("map_btn");
  // Set after the hint has started: a callback of the widget's own must not keep the hint from
  // noticing the use.
  button->SetEventCallback(ui::UIWidget::kEventLmbRelease, [](int, ui::UIWidget*) {});
  button->FireEvent(ui::UIWidget::kEventLmbRelease);
  // Done as soon as the event fires, without a tick in between.
  EXPECT_TRUE(action->IsDone());
  action->Stop();
  EXPECT_EQ(effects.GetEffectCount(), 0u);
  ui::UIManager::Instance().RemovePanel(hud, ui::PanelRemoval::kDelete);
}

TEST_F(HOMActionsHintsTest, TheTutorialHintWidgetAlsoPointsTheTutorialsSpotlightAtTheWidget) {
  ui::UIWidget* hud = LoadHud();
  ASSERT_NE(hud, nullptr);
  ui::UIWidget* button = hud->FindWidget("map_btn");
  // With the corner at (0.2, 0.4) and the size (0.2, 0.1), the centre lies at 0.2 + 0.1 = 0.3 and
  // 0.4 + 0.05 = 0.45, which is where the spotlight has to point.
  button->SetAbsolutePos(Vec2(0.2f, 0.4f));
  button->SetSize(Vec2(0.2f, 0.1f));
  // Without a tutorial the hint shows alone.
  std::unique_ptr<HOMAction> action =
      StartedAction(&hom::CreateHintWidgetTutorialAction, StepRecord("hud", "map_btn"), nullptr, &room_);
  EXPECT_NE(static_cast<hom::HOMActionHintWidget*>(action.get())->effect, nullptr);
  action->Stop();

  // A tutorial without steps will do, as long as it runs and has an effect to aim.
  const tutorial::TutorialData noSteps;
  AimedTutorial running(noSteps);
  running.Start(std::string());
  ASSERT_NE(running.GetEffect(), nullptr);
  // The plain keyword comes first as a counter-check: even with a tutorial running it must leave
  // the spotlight alone.
  action = StartedAction(&hom::CreateHintWidgetAction, StepRecord("hud", "map_btn"), nullptr, &room_);
  action->Stop();
  EXPECT_TRUE(running.Spotlight().aims.empty());
  action = StartedAction(&hom::CreateHintWidgetTutorialAction, StepRecord("hud", "map_btn"), nullptr, &room_);
  // Exactly one aim, so the keyword points the spotlight once when it starts.
  ASSERT_EQ(running.Spotlight().aims.size(), 1u);
  const AimedSpotlight::Aim& aim = running.Spotlight().aims.front();
  // Compared with a small tolerance, because the centre is computed in floating point.
  EXPECT_NEAR(aim.centre.x, 0.3f, 1e-5f);
  EXPECT_NEAR(aim.centre.y, 0.45f, 1e-5f);
  EXPECT_NEAR(aim.radius, 0.15f, 1e-5f);
  EXPECT_EQ(aim.zoom, hom::HOMTutorialFXBase::Zoom::kRest);
  action->Stop();
  ui::UIManager::Instance().RemovePanel(hud, ui::PanelRemoval::kDelete);
}

TEST_F(HOMActionsHintsTest, APromptShowsItsTextAndHeadingWithTheOkLabel) {
  // The inner brackets hold the heading. "Saved the game[Note]" is split into the message "Saved
  // the game" and the heading "Note".
  Run("START_PROMPT[Saved the game[Note]]");
  gameflow::UIPopupManager& popups = gameflow::UIPopupManager::Instance();
  // The popup can be found and its texts read while its showing is still pending, so no update is
  // needed here.
  EXPECT_TRUE(popups.IsShowPending("Prompt"));
  gameflow::UIPopup* prompt = popups.FindPopup("Prompt");
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->FindWidget("namebox")->GetText(), "Note");
  EXPECT_EQ(prompt->FindWidget("messagebox")->GetText(), "Saved the game");
  EXPECT_EQ(prompt->FindWidget("btn_ok")->GetText(), "OK_TXT");
}

TEST_F(HOMActionsHintsTest, AYesNoQuestionRunsTheAnswersActionsAndLeavingTheRoomHidesItUnanswered) {
  gameflow::UIPopupManager& popups = gameflow::UIPopupManager::Instance();
  struct Case {
    const char* button;
    Lines ran;
  };
  // Both answers run through the same steps. The yes button must run the record's second parameter
  // and the no button its third, never both.
  for (const Case& c : {Case{"YesWidget", {"yes"}}, Case{"NoWidget", {"no"}}}) {
    SCOPED_TRACE(c.button);
    std::unique_ptr<HOMAction> action = StartedAction(&hom::CreateStartYesNoAction, question_, nullptr, &room_);
    auto* question = static_cast<hom::HOMActionStartYesNo*>(action.get());
    EXPECT_TRUE(question->shown);
    action->Tick(10.0f);
    EXPECT_FALSE(action->IsDone());  // the player may take their time
    gameflow::UIPopup* box = popups.FindPopup("YesNo");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->FindWidget("YesWidget")->GetText(), "YES_TXT");
    EXPECT_EQ(box->FindWidget("NoWidget")->GetText(), "NO_TXT");
    // Lets the pending show take effect before the button is pressed.
    popups.Update(0.0f);
    box->FindWidget(c.button)->FireEvent(ui::UIWidget::kEventLmbRelease);
    // The answer's actions run within the button event itself, before any further tick.
    EXPECT_EQ(TakeExecutedProbes(), c.ran);
    EXPECT_TRUE(action->IsDone());
    EXPECT_FALSE(question->shown);
    action->Stop();
    // Completes the closing of the box, so the next question starts from a clean popup manager.
    popups.Update(0.0f);
  }

  // The room is left before an answer.
  std::unique_ptr<HOMAction> action = StartedAction(&hom::CreateStartYesNoAction, question_, nullptr, &room_);
  popups.Update(0.0f);
  // False tells the action that its room is no longer the active one, and it responds by asking
  // for the box to be hidden.
  action->Poll(false);
  // Asked for in lower case, while the box was found as "YesNo": popup names ignore case.
  EXPECT_TRUE(popups.IsHidePending("yesno"));
  // Destroyed before the journal is read, so an answer given during destruction would be caught as
  // well.
  action.reset();
  EXPECT_EQ(TakeExecutedProbes(), Lines{});
}

// Every complaint, each keyword done at once and the interface left as it was.
TEST_F(HOMActionsHintsTest, EveryBadInputIsLoggedAndTheActionIsDone) {
  ui::UIWidget* hud = LoadHud();
  ASSERT_NE(hud, nullptr);
  FakeItem plain(&room_);
  plain.SetName("plain");
  // Hidden for all the cases, but it matters to the one that names both hud and map_btn. The other
  // widget cases fail earlier, on an empty Var2, an unknown panel or an unknown widget.
  hud->FindWidget("map_btn")->SetVisible(false);
  // Without an item its name is empty in the message, hence the two spaces in "Item  doesn't
  // exists".
  const LoggedBadActionInput cases[] = {
      {&hom::CreateShowHintAction, nullptr, true, "", "", MSG_BADDATA, "Step Show hint need a valid item!"},
      {&hom::CreateShowHintAction, &plain, false, "", "", MSG_BADDATA, "Step Show hint need a valid room!"},
      {&hom::CreateSetTooltipAction, nullptr, false, "Hi", "", MSG_BADDATA, "Step Set tooltip needs a valid room!"},
      {&hom::CreateForceTooltipAction, nullptr, true, "", "", MSG_BADDATA, "Step Set tooltip need at least Var1 set!"},
      {&hom::CreateClearMouseAction, nullptr, true, "1", "", MSG_COMMENT, "Clear mouse item called but nothing to clear"},
      {&hom::CreateSetCursorAction, nullptr, true, "hand", "", MSG_BADDATA, "Step Item  doesn't exists"},
      {&hom::CreateSetCursorAction, &plain, true, "", "", MSG_BADDATA, "Step SET_CURSOR action need Var1 for cursor name!"},
      {&hom::CreateHintWidgetAction, nullptr, true, "hud", "", MSG_BADDATA,
       "Step HINT_WIDGET action needs Var1 for panel name AND Var2 for widget name!"},
      {&hom::CreateHintWidgetTutorialAction, nullptr, true, "nopanel", "map_btn", MSG_BADDATA,
       "Step HINT_WIDGET cannot find panel nopanel!"},
      {&hom::CreateHintWidgetAction, nullptr, true, "hud", "nowidget", MSG_BADDATA,
       "Step HINT_WIDGET cannot find widget nowidget!"},
      {&hom::CreateHintWidgetAction, nullptr, true, "hud", "map_btn", MSG_BADDATA,
       "Step HINT_WIDGET - invisible widget map_btn!"},
      {&hom::CreateStartPromptAction, nullptr, true, "", "", MSG_BADDATA, "Step Start Prompt requires at least Var1 set!!"},
      {&hom::CreateStartYesNoAction, nullptr, true, "", "yes", MSG_BADDATA,
       "Step Start Prompt requires at least Var1 set!!"},
      {&hom::CreateStartGenPopupAction, nullptr, true, "", "x", MSG_BADDATA,
       "Step start gen popup requires at least VAR1 set!!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    log_.Clear();
    // The action is kept in a variable, so it is still alive while its flag and the log are
    // checked.
    std::unique_ptr<HOMAction> action = StartedAction(c.create, StepRecord(c.var1, c.var2), c.target, c.withRoom ? &room_ : nullptr);
    EXPECT_TRUE(action->done);
    EXPECT_EQ(log_.Count(c.level, c.message), 1);
    // One line in total: the first complaint must end the action before it can raise another.
    EXPECT_EQ(log_.Lines().size(), 1u);
  }
  // After all the cases no message, cursor, effect or popup may be left, so a refused keyword has
  // to stop before it changes anything.
  EXPECT_TRUE(room_.messages.empty());
  EXPECT_EQ(plain.GetCursor(), "");
  EXPECT_EQ(hom::HOMEffectManager::Instance().GetEffectCount(), 0u);
  EXPECT_EQ(gameflow::UIPopupManager::Instance().GetPendingShowCount(), 0u);
  ui::UIManager::Instance().RemovePanel(hud, ui::PanelRemoval::kDelete);
}

}  // namespace
