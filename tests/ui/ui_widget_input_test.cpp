/*
 * Checks how a widget tree answers pointer, key and wheel input and which events, sounds and
 * manager changes follow. Panels are built from Lua tables, and the input methods are then called
 * directly with positions given as fractions of the screen. The effects are read in three places:
 * consoleLines_ holds the handler texts that were run, the fake sound bank holds the sounds asked
 * for, and the shared UIManager holds the pressed, current, focused and dragged widgets. Many
 * checks depend on order, because a release means something only after a press on the same widget
 * and the manager remembers state between calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/bass_audio.h"
#include "tests/support/fake_audio_set.h"
#include "tests/support/widget_fixture.h"
#include "ui/fonts/font_animation.h"
#include "ui/ui_manager.h"
#include "ui/text/ui_text_box.h"
#include "ui/ui_widget.h"

namespace {

using ui::UIWidget;

// Widgets with the audio back end playing into a bank that records the sounds asked for.
class UIWidgetInputTest : public WidgetTest {
 protected:
  UIWidgetInputTest() {
    graphics_.AddImage("ui/button.png", 100, 50);
    graphics_.AddImage("ui/over.png", 100, 50);
    graphics_.AddImage("ui/click.png", 100, 50);
    audio::BassAudio& backend = audio::BassAudio::Instance();
    // The back end is a singleton, so the destructor has to take the bank out and clear this flag
    // again.
    backend.available = true;
    bank_ = new FakeAudioSet(backend, {{"BUTTON_OVER", 1}, {"button_press", 2}, {"hover", 3}, {"ding", 4}});
    // The back end owns the bank from here on; bank_ only looks at it.
    backend.soundBank.reset(bank_);
  }
  ~UIWidgetInputTest() override {
    audio::BassAudio& backend = audio::BassAudio::Instance();
    backend.soundBank.reset();
    backend.available = false;
  }

  const std::vector<std::string>& Sounds() const { return bank_->Played(); }

  // Shared by all widgets, so what one call leaves here, such as a press, affects the next.
  ui::UIManager& manager_ = ui::UIManager::Instance();
  // Not owned. Whoever puts another bank into the back end must point this at the new one, or
  // Sounds() reads a deleted object.
  FakeAudioSet* bank_;
};

// Two children side by side: "a" over x 0.1–0.3, "b" over x 0.3–0.5 (touching at 0.3), y 0.1–0.2.
const char* const kPair =
    "{ Name = 'panel', Size = { 1, 1 }, Children = {"
    "  { Name = 'a', Pos = { 0.1, 0.1 }, Size = { 0.2, 0.1 }, lmb_click = 'ClickA()', lmb_release = 'ReleaseA()' },"
    "  { Name = 'b', Pos = { 0.31, 0.1 }, Size = { 0.2, 0.1 }, lmb_click = 'ClickB()', lmb_release = 'ReleaseB()' } } }";
const Vec2 kOverA(0.2f, 0.15f);
// Inside "b", which runs from 0.31 to 0.51, and clear of "a", which ends at 0.3. Both points have
// y 0.15, halfway down the two widgets.
const Vec2 kOverB(0.4f, 0.15f);

// --- Mouse handlers ------------------------------------------------------------------------------

TEST_F(UIWidgetInputTest, ChildrenAreOfferedAPressFromTheLastToTheFirstAndBlockAllStopsIt) {
  const std::string children[] = {
      "{ Name = 'under', Size = { 0.5, 0.5 }, lmb_click = 'Under()' }",
      "{ Name = 'over', Size = { 0.5, 0.5 }, lmb_click = 'Over()' }",
  };
  // The two children cover the same area, so the order in the list alone decides which one gets
  // the press. "over" stands last and is asked first.
  std::unique_ptr<UIWidget> panel =
      Build("{ Name = 'p', Size = { 1, 1 }, Children = { " + children[0] + ", " + children[1] + " } }");
  EXPECT_TRUE(panel->OnButtonDown(Vec2(0.2f, 0.2f), 0));
  EXPECT_EQ(consoleLines_, std::vector<std::string>{"Over()"});

  // Without a handler the child on top lets the press through, unless it blocks all.
  UIWidget* over = panel->FindChild("over");
  // An empty text removes the handler, so "over" no longer takes a press by itself.
  over->SetHandler(UIWidget::kEventLmbClick, "");
  consoleLines_.clear();
  EXPECT_TRUE(panel->OnButtonDown(Vec2(0.2f, 0.2f), 0));
  EXPECT_EQ(consoleLines_, std::vector<std::string>{"Under()"});
  over->SetBlockAll(true);
  consoleLines_.clear();
  // The press counts as taken although no handler ran, which is how a blocking widget shields what
  // lies under it.
  EXPECT_TRUE(panel->OnButtonDown(Vec2(0.2f, 0.2f), 0));
  EXPECT_TRUE(consoleLines_.empty());

  // A press that hits nothing is not taken; inactive and hidden widgets take nothing.
  EXPECT_FALSE(panel->FindChild("under")->OnButtonDown(Vec2(0.9f, 0.9f), 0));
  // "over" still blocks all, yet the press reaches "under" again: being inactive outweighs
  // blocking.
  over->SetActive(false);
  consoleLines_.clear();
  EXPECT_TRUE(panel->OnButtonDown(Vec2(0.2f, 0.2f), 0));
  EXPECT_EQ(consoleLines_, std::vector<std::string>{"Under()"});
  // Hiding the panel shuts off its children too, though "under" itself is still visible and
  // active.
  panel->SetVisible(false);
  EXPECT_FALSE(panel->OnButtonDown(Vec2(0.2f, 0.2f), 0));
}

TEST_F(UIWidgetInputTest, ALeftPressClicksAtOnceAndOnlyThePressedWidgetGetsTheRelease) {
  std::unique_ptr<UIWidget> panel = Build(kPair);
  // The click handler runs on the press itself, and the manager notes "a" as pressed by pointer 0
  // so that the release can be matched to it.
  EXPECT_TRUE(panel->OnButtonDown(kOverA, 0));
  EXPECT_EQ(consoleLines_, std::vector<std::string>{"ClickA()"});
  EXPECT_TRUE(manager_.IsPressed(0, panel->FindChild("a")));

  // Released over b, which was not pressed: nothing fires there.
  EXPECT_FALSE(panel->OnButtonUp(kOverB, 0));
  EXPECT_EQ(consoleLines_, std::vector<std::string>{"ClickA()"});
  EXPECT_EQ(panel->FindChild("b")->GetMouseState(), UIWidget::kMouseOver);
  EXPECT_EQ(panel->FindChild("a")->GetMouseState(), UIWidget::kMouseOff);

  // The release over "b" did not use up the press on "a", so a release over "a" is still honoured.
  EXPECT_TRUE(panel->OnButtonUp(kOverA, 0));
  EXPECT_EQ(consoleLines_, (std::vector<std::string>{"ClickA()", "ReleaseA()"}));
  EXPECT_EQ(manager_.GetCurrentWidget(), panel->FindChild("a"));
  // One sound for the whole exchange: the press and the release do not each play one.
  EXPECT_EQ(Sounds(), std::vector<std::string>{"button_press"});
}

TEST_F(UIWidgetInputTest, OtherPointersUseTheirOwnPressedLists) {
  std::unique_ptr<UIWidget> panel = Build(kPair);
  // Pointer 3 keeps its own list, so the button coming up for pointer 0 at the same place finds no
  // press and fires nothing.
  EXPECT_TRUE(panel->OnButtonDownN(kOverB, 3));
  EXPECT_TRUE(manager_.IsPressed(3, panel->FindChild("b")));
  EXPECT_FALSE(manager_.IsPressed(0, panel->FindChild("b")));
  EXPECT_FALSE(panel->OnButtonUp(kOverB, 0));
  EXPECT_TRUE(panel->OnButtonUpN(kOverB, 3));
  EXPECT_EQ(consoleLines_, (std::vector<std::string>{"ClickB()", "ReleaseB()"}));
  // Pointers above 10 share the last list.
  EXPECT_TRUE(panel->OnButtonDownN(kOverA, 42));
  // Pointer 42 is filed under list 10, so two high pointers cannot be told apart.
  EXPECT_TRUE(manager_.IsPressed(10, panel->FindChild("a")));
}

TEST_F(UIWidgetInputTest, OtherButtonsClickAndReleaseButABlockingWidgetSwallowsTheRelease) {
  std::unique_ptr<UIWidget> widget = Build(
      "{ Name = 'w', Size = { 0.5, 0.5 }, rmb_click = 'RightClick()', rmb_release = 'RightRelease()' }");
  EXPECT_TRUE(widget->OnButtonDown(Vec2(0.1f, 0.1f), 1));
  // A right press is not entered in the pressed list. Its release therefore fires by position
  // alone, unlike the left button's.
  EXPECT_FALSE(manager_.IsPressed(0, widget.get()));
  EXPECT_TRUE(widget->OnButtonUp(Vec2(0.1f, 0.1f), 1));
  EXPECT_EQ(consoleLines_, (std::vector<std::string>{"RightClick()", "RightRelease()"}));
  widget->SetBlockAll(true);
  consoleLines_.clear();
  // Taken, but the handler stays silent, because blocking comes before the release event.
  EXPECT_TRUE(widget->OnButtonUp(Vec2(0.1f, 0.1f), 1));
  EXPECT_TRUE(consoleLines_.empty());
}

TEST_F(UIWidgetInputTest, WithoutClickOnPressThePressFiresBothEventsWithTheClickSound) {
  // The mode is kept in the shared manager and holds for all widgets, not just this panel.
  manager_.SetClickOnPress(false);
  std::unique_ptr<UIWidget> panel = Build(kPair);
  EXPECT_TRUE(panel->OnButtonDown(kOverA, 0));
  EXPECT_EQ(consoleLines_, (std::vector<std::string>{"ClickA()", "ReleaseA()"}));
  EXPECT_EQ(Sounds(), std::vector<std::string>{"button_press"});
  // Both events went out with the press, so nothing is left for the release to do and it is not
  // taken.
  EXPECT_FALSE(panel->OnButtonUp(kOverA, 0));
  EXPECT_EQ(consoleLines_.size(), 2u);
}

TEST_F(UIWidgetInputTest, AHeldPressShowsThePressedImageOfThePressedWidget) {
  std::unique_ptr<UIWidget> panel = Build(
      "{ Name = 'p', Size = { 1, 1 }, Children = {"
      "  { Name = 'with', Size = { 0.2, 0.2 }, MouseOff = 'ui/button.png', MouseClick = 'ui/click.png' },"
      "  { Name = 'without', Pos = { 0.5, 0 }, Size = { 0.2, 0.2 }, MouseOff = 'ui/button.png' } } }");
  UIWidget* with = panel->FindChild("with");
  UIWidget* without = panel->FindChild("without");
  // Not pressed yet.
  EXPECT_FALSE(panel->OnButtonHeld(Vec2(0.1f, 0.1f), 0));
  EXPECT_NE(with->GetMouseState(), UIWidget::kMousePressed);
  panel->OnButtonDown(Vec2(0.1f, 0.1f), 0);
  EXPECT_TRUE(panel->OnButtonHeld(Vec2(0.1f, 0.1f), 0));
  EXPECT_EQ(with->GetMouseState(), UIWidget::kMousePressed);
  // Drops the draws recorded so far, so that the list holds this one Render.
  graphics_.Clear();
  with->Render(false);
  EXPECT_EQ(DrawnTextures(), std::vector<std::string>{"ui/click.png"});
  // Held off the widget: no longer.
  EXPECT_FALSE(panel->OnButtonHeld(Vec2(0.9f, 0.9f), 0));

  panel->OnButtonDown(Vec2(0.6f, 0.1f), 0);
  // This widget was pressed as well, but it has no MouseClick image to show, so the hold is not
  // taken and its state does not become pressed.
  EXPECT_FALSE(panel->OnButtonHeld(Vec2(0.6f, 0.1f), 0));
  EXPECT_NE(without->GetMouseState(), UIWidget::kMousePressed);
}

TEST_F(UIWidgetInputTest, ADraggedWidgetTrailsThePointerByATenthOfItsSize) {
  std::unique_ptr<UIWidget> panel = Build(
      "{ Name = 'p', Pos = { 0.1, 0.1 }, Size = { 0.8, 0.8 }, Children = {"
      "  { Name = 'd', Pos = { 0.1, 0.1 }, Size = { 0.2, 0.1 }, CanDrag = 1 },"
      "  { Name = 'fixed', Pos = { 0.5, 0.5 }, Size = { 0.2, 0.1 } } } }");
  UIWidget* dragged = panel->FindChild("d");
  // "d" lies at 0.2, 0.2 on the screen, so the drag begins inside it. A tenth of its size is 0.02
  // by 0.01, and the pointer at 0.6, 0.3 therefore puts it at 0.58, 0.29.
  EXPECT_TRUE(panel->OnDrag(Vec2(0.25f, 0.25f), Vec2(0.6f, 0.3f)));
  EXPECT_NEAR(dragged->GetAbsolutePos().x, 0.58f, 1e-6f);
  EXPECT_NEAR(dragged->GetAbsolutePos().y, 0.29f, 1e-6f);
  EXPECT_EQ(manager_.GetDraggedWidget(), dragged);
  EXPECT_EQ(manager_.GetCurrentWidget(), dragged);
  // 0.48 is the new 0.58 less the panel's own 0.1. The value is recorded with the first move and
  // stays the same when the drag goes on.
  EXPECT_NEAR(manager_.GetDragStart().x, 0.48f, 1e-6f);
  // Once dragged it follows wherever the drag began.
  EXPECT_TRUE(panel->OnDrag(Vec2(0.0f, 0.0f), Vec2(0.2f, 0.8f)));
  EXPECT_NEAR(dragged->GetAbsolutePos().x, 0.18f, 1e-6f);
  EXPECT_NEAR(manager_.GetDragStart().x, 0.48f, 1e-6f);

  // A widget that cannot be dragged stays.
  manager_.SetDraggedWidget(nullptr);
  UIWidget* fixed = panel->FindChild("fixed");
  EXPECT_FALSE(panel->OnDrag(Vec2(0.65f, 0.65f), Vec2(0.9f, 0.9f)));
  // Still the panel's 0.1 plus the widget's own 0.5.
  EXPECT_NEAR(fixed->GetAbsolutePos().x, 0.6f, 1e-6f);
}

TEST_F(UIWidgetInputTest, MovingThePointerInAndOutFiresOverAndOffWithTheOverSoundAndNamesTheTip) {
  std::unique_ptr<UIWidget> panel = Build(
      "{ Name = 'p', Size = { 1, 1 }, Children = {"
      "  { Name = 'w', Pos = { 0.1, 0.1 }, Size = { 0.2, 0.2 }, MouseOver = 'ui/over.png', Tip = 'w_tip',"
      "    mouse_over = 'In()', mouse_off = 'Out()' } } }");
  UIWidget* widget = panel->FindChild("w");
  // The two arguments are the old and the new position; an edge is found by comparing them. Even a
  // move that enters a widget reports false.
  EXPECT_FALSE(panel->OnMouseMove(Vec2(0.9f, 0.9f), Vec2(0.2f, 0.2f)));
  EXPECT_EQ(widget->GetMouseState(), UIWidget::kMouseOver);
  EXPECT_TRUE(widget->IsHovered());
  EXPECT_TRUE(consoleLines_.empty());  // the move itself fires nothing
  // The move just marks the edge. This call turns the mark into the event, the sound and the tip
  // name, so a caller has to run it after the moves.
  EXPECT_TRUE(panel->ProcessMouseEnter());
  EXPECT_FALSE(panel->ProcessMouseLeave());
  EXPECT_EQ(consoleLines_, std::vector<std::string>{"In()"});
  EXPECT_EQ(manager_.GetTipName(), "w_tip");
  EXPECT_EQ(Sounds(), std::vector<std::string>{"BUTTON_OVER"});

  panel->Update(0.01f);  // clears the edge flags
  panel->OnMouseMove(Vec2(0.2f, 0.2f), Vec2(0.25f, 0.25f));
  // Both ends of this move lie inside the widget, so there is no new edge once Update has cleared
  // the old one.
  EXPECT_FALSE(panel->ProcessMouseEnter());
  panel->OnMouseMove(Vec2(0.25f, 0.25f), Vec2(0.8f, 0.8f));
  EXPECT_TRUE(panel->ProcessMouseLeave());
  EXPECT_EQ(widget->GetMouseState(), UIWidget::kMouseOff);
  EXPECT_EQ(consoleLines_, (std::vector<std::string>{"In()", "Out()"}));
  // Leaving plays nothing; the one sound is still that of entering.
  EXPECT_EQ(Sounds().size(), 1u);
}

TEST_F(UIWidgetInputTest, OverAndClickSoundsTakeTheirDefaultsTheirNamesAndTheirFlags) {
  struct Case {
    const char* keys;
    std::vector<std::string> sounds;
  };
  const Case cases[] = {
      {"", {"BUTTON_OVER", "button_press"}},
      {"OverSound = 'hover', ClickSound = 'ding'", {"hover", "ding"}},
      {"DisableOverSound = 1", {"button_press"}},
      {"DisableClickSound = 1", {"BUTTON_OVER"}},
      {"PlaySoundEvent = 0", {}},
      // Neither an over image nor a mouse_over handler, nor a release handler: nothing is due.
      {"MouseOver = '', lmb_release = ''", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // A fresh bank for each case, so that sounds do not add up from one to the next. The reset on
    // the next line deletes the previous bank, hence bank_ is changed together with it.
    bank_ = new FakeAudioSet(audio::BassAudio::Instance(), {{"BUTTON_OVER", 1}, {"button_press", 2}, {"hover", 3}, {"ding", 4}});
    audio::BassAudio::Instance().soundBank.reset(bank_);
    // The case's keys stand after the common ones in the same table, so a case can name MouseOver
    // or lmb_release a second time and blank it.
    std::unique_ptr<UIWidget> widget = Build(
        std::string("{ Name = 'w', Size = { 0.2, 0.2 }, MouseOver = 'ui/over.png', lmb_release = 'R()', ") +
        c.keys + " }");
    // The sequence enters, presses and releases once, which gives the over sound and the click
    // sound one chance each.
    widget->OnMouseMove(Vec2(0.9f, 0.9f), Vec2(0.1f, 0.1f));
    widget->ProcessMouseEnter();
    widget->OnButtonDown(Vec2(0.1f, 0.1f), 0);
    widget->OnButtonUp(Vec2(0.1f, 0.1f), 0);
    EXPECT_EQ(Sounds(), c.sounds);
    // Empties pointer 0's list before the next widget is built, so each case starts without a
    // press.
    manager_.ClearPressed(0);
  }
}

TEST_F(UIWidgetInputTest, RepeatsHoldsDoubleClicksAndTheWheelReachTheirEvents) {
  std::unique_ptr<UIWidget> widget = Build(
      "{ Name = 'w', Size = { 0.2, 0.2 }, lmb_dbl_click = 'Double()', rmb_repeat = 'Repeat()',"
      "  unknown = 'Hold()' }");
  const Vec2 inside(0.1f, 0.1f);
  // Button 0 is the left one and has a handler; the same double click with button 1 finds none and
  // is refused. The repeat below is the other way round.
  EXPECT_TRUE(widget->OnDoubleClick(inside, 0));
  EXPECT_FALSE(widget->OnDoubleClick(inside, 1));
  // A double click also leaves the widget in its over state, although no move came before it.
  EXPECT_EQ(widget->GetMouseState(), UIWidget::kMouseOver);
  EXPECT_TRUE(widget->OnButtonRepeat(inside, 1));
  EXPECT_FALSE(widget->OnButtonRepeat(inside, 0));
  // The hold event takes its handler from the key "unknown".
  EXPECT_TRUE(widget->OnButtonHold(inside, 0));
  EXPECT_FALSE(widget->OnButtonHold(Vec2(0.5f, 0.5f), 0));
  // The widget has no use for the wheel itself. It takes the wheel only to keep it from others,
  // when it blocks all and the pointer is over it.
  EXPECT_FALSE(widget->OnWheel(1, inside));
  widget->SetBlockAll(true);
  EXPECT_TRUE(widget->OnWheel(1, inside));
  EXPECT_FALSE(widget->OnWheel(1, Vec2(0.5f, 0.5f)));
  EXPECT_EQ(consoleLines_, (std::vector<std::string>{"Double()", "Repeat()", "Hold()"}));
}

TEST_F(UIWidgetInputTest, TheUIManagersQueriesFindInteractiveWidgets) {
  std::unique_ptr<UIWidget> panel = Build(
      "{ Name = 'p', Size = { 1, 1 }, MouseOff = 'ui/button.png', Children = {"
      "  { Name = 'plain', Size = { 0.5, 0.5 } },"
      "  { Name = 'button', Size = { 0.2, 0.2 }, lmb_release = 'Go()', Next = 'field' },"
      "  { Name = 'field', Pos = { 0.6, 0.6 }, Size = { 0.2, 0.2 }, CanEdit = 1, Cursor = 'text' } } }");
  // At 0.1, 0.1 both children are hit. At 0.3, 0.3 only "plain" and the panel are, and neither has
  // a handler, so the search limited to interactive widgets finds nothing.
  EXPECT_EQ(panel->FindWidgetAt(Vec2(0.1f, 0.1f), true), panel->FindChild("button"));
  EXPECT_EQ(panel->FindWidgetAt(Vec2(0.3f, 0.3f), false), panel->FindChild("plain"));
  EXPECT_EQ(panel->FindWidgetAt(Vec2(0.3f, 0.3f), true), nullptr);
  // "field" has no handler; being editable is enough to make it interactive.
  EXPECT_TRUE(panel->IsOverInteractive(Vec2(0.7f, 0.7f)));
  EXPECT_FALSE(panel->IsOverInteractive(Vec2(0.3f, 0.3f)));
  // "plain" has no image, but the panel behind it has one, and that counts.
  EXPECT_TRUE(panel->IsOverImage(Vec2(0.3f, 0.3f)));
  EXPECT_EQ(panel->FindFirstNavigable(), panel->FindChild("button"));
  panel->FindChild("button")->SetActive(false);
  // "field" is still active and editable, yet it is not found: being editable does not make a
  // widget a starting point for the keyboard.
  EXPECT_EQ(panel->FindFirstNavigable(), nullptr);

  EXPECT_EQ(panel->FindCursorWidget(), nullptr);
  // The cursor widget is found by mouse state and not by position, so setting the state by hand is
  // enough.
  panel->FindChild("field")->SetMouseState(UIWidget::kMouseOver);
  EXPECT_EQ(panel->FindCursorWidget(), panel->FindChild("field"));
}

// --- Events --------------------------------------------------------------------------------------

TEST_F(UIWidgetInputTest, ACallbackRunsBeforeTheManagersNotifierAndReplacesTheHandlerText) {
  // The notifier takes a plain function and hands back an untyped pointer to the listener, so the
  // cast must name exactly the type passed to SetListener.
  struct Listener {
    std::vector<std::string>* trace;
    static void OnEvent(UIWidget* widget, void* listener, void*) {
      static_cast<Listener*>(listener)->trace->push_back("notifier " + widget->GetName());
    }
  };
  std::vector<std::string> trace;
  Listener listener{&trace};
  // The notifiers of the widget events are numbered one higher than the events themselves.
  num::NotifyEvent<UIWidget>* notifier = manager_.GetWidgetNotifier(1 + UIWidget::kEventLmbClick);
  notifier->SetListener(&listener, &Listener::OnEvent, nullptr);
  std::unique_ptr<UIWidget> widget = Build("{ Name = 'w', lmb_click = 'Text()' }");
  widget->SetEventCallback(UIWidget::kEventLmbClick, [&](int, UIWidget*) { trace.push_back("callback"); });
  EXPECT_TRUE(widget->FireEvent(UIWidget::kEventLmbClick));
  EXPECT_EQ(trace, (std::vector<std::string>{"callback", "notifier w"}));
  EXPECT_TRUE(consoleLines_.empty());
  widget->SetEventCallback(UIWidget::kEventLmbClick, nullptr);
  // With the callback gone the handler text runs instead, and the notifier is not told: the trace
  // stays at two entries.
  EXPECT_TRUE(widget->FireEvent(UIWidget::kEventLmbClick));
  EXPECT_EQ(consoleLines_, std::vector<std::string>{"Text()"});
  EXPECT_EQ(trace.size(), 2u);
  // The notifier belongs to the shared manager while the listener lives on this stack, so it has
  // to be taken out before the test returns.
  notifier->RemoveListener(&listener);
}

TEST_F(UIWidgetInputTest, TabAndTheArrowKeysMoveTheFocusAlongTheNextChain) {
  std::unique_ptr<UIWidget> panel = Build(
      "{ Name = 'p', Size = { 1, 1 }, Children = {"
      "  { Name = 'first', Size = { 0.2, 0.1 }, Next = 'second', tab_key = 'NotRun()', mouse_off = 'LeftFirst()' },"
      "  { Name = 'second', Pos = { 0, 0.2 }, Size = { 0.2, 0.1 }, Next = 'nowhere', CanEdit = 1, Text = 'typed',"
      "    MouseOver = 'ui/over.png', mouse_over = 'EnteredSecond()' },"
      "  { Name = 'last', Pos = { 0, 0.4 }, Size = { 0.2, 0.1 }, tab_key = 'AlsoNotRun()' } } }");
  // Going left needs the back links that PostLoad makes from the Next names.
  panel->PostLoad();
  UIWidget* first = panel->FindChild("first");
  UIWidget* second = panel->FindChild("second");
  // The key is used for moving the focus, so the tab_key text does not run.
  EXPECT_TRUE(first->FireEvent(UIWidget::kEventTabKey));
  EXPECT_EQ(manager_.GetFocusedWidget(), second);
  EXPECT_EQ(manager_.GetFocusedText(), &second->GetTextBox());
  EXPECT_EQ(second->GetTextBox().GetSelectionStart(), 0);
  // The whole text is selected on arrival, from 0 to 5, the length of "typed".
  EXPECT_EQ(second->GetTextBox().GetSelectionEnd(), 5);
  // Moving the focus counts as hovering: the widget left behind fires mouse_off, and the one
  // entered fires mouse_over with its sound.
  EXPECT_EQ(consoleLines_, (std::vector<std::string>{"LeftFirst()", "EnteredSecond()"}));
  EXPECT_EQ(Sounds(), std::vector<std::string>{"BUTTON_OVER"});

  // Left goes back to the widget that names this one as its next.
  EXPECT_TRUE(second->FireEvent(UIWidget::kEventLeftKey));
  EXPECT_EQ(manager_.GetFocusedWidget(), first);
  // A next that names no widget: handled, and the focus stays.
  EXPECT_TRUE(second->FireEvent(UIWidget::kEventRightKey));
  EXPECT_EQ(manager_.GetFocusedWidget(), first);
  // Without a next the key is not handled and the handler text does not run.
  EXPECT_FALSE(panel->FindChild("last")->FireEvent(UIWidget::kEventTabKey));
  // Still the two lines from the first step. The way back added none, because "second" has no
  // mouse_off text and "first" no mouse_over text.
  EXPECT_EQ(consoleLines_.size(), 2u);
}

TEST_F(UIWidgetInputTest, EnterInATextReleasesTheLeftButtonAtTheWidgetsCentre) {
  std::unique_ptr<UIWidget> widget =
      Build("{ Name = 'w', Pos = { 0.4, 0.4 }, Size = { 0.2, 0.2 }, CanEdit = 1, lmb_release = 'Submit()' }");
  // Enter acts as a release, and a release needs a press on record, so without one nothing is
  // submitted.
  EXPECT_FALSE(widget->FireEvent(UIWidget::kEventTextEnter));
  EXPECT_TRUE(consoleLines_.empty());
  // Gives the release its press. The press is near the corner and the release is made at the
  // centre, 0.5, 0.5; both lie inside the widget, which is all that matters.
  widget->OnButtonDown(Vec2(0.41f, 0.41f), 0);
  EXPECT_TRUE(widget->FireEvent(UIWidget::kEventTextEnter));
  EXPECT_EQ(consoleLines_, std::vector<std::string>{"Submit()"});
  // Pressing an editable widget also gives its text the keyboard.
  EXPECT_EQ(manager_.GetFocusedText(), &widget->GetTextBox());
}

TEST_F(UIWidgetInputTest, EachEventStartsItsStatesTextAnimationOrStopsThemAll) {
  std::unique_ptr<UIWidget> widget =
      Build("{ Name = 'w', FontAnimOver = 'bounce[height:4]', FontAnimClick = 'drop' }");
  const ui::UITextBox& text = widget->GetTextBox();
  widget->FireEvent(UIWidget::kEventMouseOver);
  ASSERT_EQ(text.GetAnimationCount(), 1u);
  // The parameters in square brackets are not part of the name.
  EXPECT_EQ(text.GetAnimation()->GetName(), "bounce");
  // Already held: a second hover adds none.
  widget->FireEvent(UIWidget::kEventMouseOver);
  // The left release asks for the over state's animation, the same bounce that is already running,
  // so the count stays at one.
  widget->FireEvent(UIWidget::kEventLmbRelease);
  EXPECT_EQ(text.GetAnimationCount(), 1u);
  // The repeating bounce stays while the click's drop queues behind it.
  widget->FireEvent(UIWidget::kEventLmbClick);
  EXPECT_EQ(text.GetAnimationCount(), 2u);
  // No animation for the off state: all stop.
  widget->FireEvent(UIWidget::kEventMouseOff);
  EXPECT_EQ(text.GetAnimationCount(), 0u);
  // A finite animation in the list is stopped for the new one.
  widget->FireEvent(UIWidget::kEventRmbClick);
  widget->FireEvent(UIWidget::kEventRmbRelease);
  ASSERT_EQ(text.GetAnimationCount(), 1u);
  EXPECT_EQ(text.GetAnimation()->GetName(), "bounce");
  // Any other event stops them.
  widget->FireEvent(UIWidget::kEventSliderChange);
  EXPECT_EQ(text.GetAnimationCount(), 0u);
}

TEST_F(UIWidgetInputTest, ADestroyedWidgetLeavesTheManagersReferences) {
  std::unique_ptr<UIWidget> panel = Build(kPair);
  UIWidget* a = panel->FindChild("a");
  // Together with the next two calls this puts "a" into three of the manager's references:
  // pressed, current and focused.
  panel->OnButtonDown(kOverA, 0);
  manager_.SetCurrentWidget(a);
  manager_.SetFocusedWidget(a);
  // The true has the child deleted as well as unlinked. From here on "a" may be compared as an
  // address but must not be followed.
  EXPECT_TRUE(panel->RemoveChild(a, true));
  EXPECT_FALSE(manager_.IsPressed(0, a));
  EXPECT_EQ(manager_.GetCurrentWidget(), nullptr);
  EXPECT_EQ(manager_.GetFocusedWidget(), nullptr);
}

}  // namespace
