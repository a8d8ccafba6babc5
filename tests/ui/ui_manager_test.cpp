// The UI manager: the panel list, input offered topmost first, capture, pop-out, keyboard focus,
// tips, drop, cursor requests, drawing and the references it drops when widgets die.
#include "ui/ui_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "tests/support/fake_ui_host.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/sprite_fixtures.h"
#include "tests/support/widget_fixture.h"
#include "ui/fonts/font_manager.h"
#include "ui/input/keyboard_manager.h"
#include "ui/input/mouse_manager.h"
#include "ui/over_ui_host.h"
#include "ui/widgets/pop_out_list.h"
#include "ui/sprite_set.h"
#include "ui/ui_widget.h"

namespace {

using ui::UIManager;
using ui::UIWidget;

// What the manager offered the recording widgets, "<name> <what>", in order.
std::vector<std::string> g_offers;

// A widget that records the mouse input offered to it and takes it where it is hit while shown.
class RecordingWidget : public UIWidget {
 public:
  explicit RecordingWidget(UIWidget* parent = nullptr) : UIWidget(parent) {}

  // The hit is judged at the end of the move; where it began is ignored.
  bool OnMouseMove(Vec2 /*from*/, Vec2 to) override { return Take("move", to); }
  bool OnDrag(Vec2 /*start*/, Vec2 position) override { return Take("drag", position); }
  bool OnDrop(Vec2 /*start*/, Vec2 position, UIWidget* /*dragged*/) override { return Take("drop", position); }
  bool OnHover(Vec2 position) override { return Take("hover", position); }
  bool OnButtonDown(Vec2 position, int /*button*/) override { return Take("down", position); }
  bool OnDoubleClick(Vec2 position, int /*button*/) override { return Take("double", position); }
  bool OnButtonUp(Vec2 position, int /*button*/) override { return Take("up", position); }
  bool OnButtonHeld(Vec2 position, int /*button*/) override { return Take("held", position); }
  bool OnWheel(int /*step*/, Vec2 position) override { return Take("wheel", position); }
  // The pointer's number goes into the record, so pointer 3 leaves "down3" and cannot be mistaken
  // for a plain press.
  bool OnButtonDownN(Vec2 position, int pointer) override {
    return Take("down" + std::to_string(pointer), position);
  }

  // Where the latest offer was made, whether the widget took it or not.
  Vec2 lastPosition;

 protected:
  // Open to derived widgets so that their own events land in the same list and keep their order
  // among the offers.
  void Record(const std::string& what) { g_offers.push_back(GetName() + " " + what); }

 private:
  // Records before it tests the hit, so an offer the widget declines still shows up. A press at
  // (0.15, 0.15) on a panel that starts at 0.3 is recorded and answered with false, and the
  // manager goes on to the next panel.
  bool Take(const std::string& what, Vec2 position) {
    Record(what);
    lastPosition = position;
    // The visibility check belongs here because the manager offers presses to hidden panels too;
    // without it a hidden widget would take them.
    return IsVisible() && HitTest(position);
  }
};

// A drop-down as the manager sees it while its list is open.
class FakeDropDown : public RecordingWidget, public ui::PopOutList {
 public:
  // It is both the widget and the list behind it, which is why tests pass the same object twice to
  // SetPopOutWidget.
  explicit FakeDropDown(UIWidget* parent = nullptr) : RecordingWidget(parent) {}
  bool IsListOpen() const override { return open; }
  // Must clear the flag as a real list would, since the manager asks IsListOpen to decide whether
  // a press elsewhere is swallowed.
  void CloseList() override {
    open = false;
    Record("close");
  }
  // Starts open, so a test can hand it over without a step to open it.
  bool open = true;
};

input::ButtonState Left() { return input::ButtonState(); }

input::KeyState Key(int code) {
  input::KeyState key;
  key.code = code;
  return key;
}

void ExpectPos(Vec2 actual, float x, float y) {
  EXPECT_NEAR(x, actual.x, 1e-5f);
  EXPECT_NEAR(y, actual.y, 1e-5f);
}

// The widget base's mouse handlers are built apart from the manager; the tests of what the
// manager does with their answers (tips, cursors, the over-UI question) wait for them.
bool WidgetsTakeMouseInput() {
  UIWidget probe;
  probe.Init("probe", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
  // The move starts outside the probe and ends at its centre, so it counts as entering; a working
  // base handler then marks the probe as hovered.
  probe.OnMouseMove(Vec2(-1.0f, -1.0f), Vec2(0.5f, 0.5f));
  return probe.IsHovered();
}

class UIManagerTest : public WidgetTest {
 protected:
  // The record is a global that outlives each test, so leftovers of an earlier one are dropped
  // first.
  UIManagerTest() { g_offers.clear(); }

  // Writes a panel file and loads it.
  UIWidget* LoadPanel(const std::string& file, const std::string& table) {
    // Callers pass only the table; the "Panel = " in front is what makes it a panel file.
    dir_.Write(file, "Panel = " + table);
    UIWidget* panel = manager_.LoadPanel(file);
    // A function that returns a value cannot use ASSERT, so a failed load is reported here and the
    // null still reaches the caller.
    EXPECT_NE(nullptr, panel) << file;
    return panel;
  }

  // Panel files load their plain widgets as recording widgets.
  void RecordPlainWidgets() {
    // Call this before loading: the kind is looked up when a widget is built, so panels loaded
    // earlier stay plain.
    ASSERT_TRUE(kinds_.Register(UIWidget::kKindWidget, &UIManager::MakeWidget<RecordingWidget>));
  }

  // Gives null for a widget that was not built as a recording one, which a test can use to see
  // which kind was made.
  static RecordingWidget* Recording(UIWidget* widget) { return dynamic_cast<RecordingWidget*>(widget); }

  // Calls the manager directly, past the mouse manager, so the listener's enabled state plays no
  // part.
  void Press(Vec2 position) { manager_.OnButtonDown(Left(), PointerAt(position)); }
  void Release(Vec2 position) { manager_.OnButtonUp(Left(), PointerAt(position)); }
  // Hands over the record and empties it, so each expectation covers only the events since the
  // previous call.
  std::vector<std::string> TakeOffers() { return std::exchange(g_offers, {}); }

  // The process's one manager, not a fresh one for each test.
  UIManager& manager_ = UIManager::Instance();
  ScopedWidgetKinds kinds_;
};

// --- Panel list --------------------------------------------------------------------------------

TEST_F(UIManagerTest, PanelListOperations) {
  // New panels go to the end of the list, which is the top: the last one created is asked first
  // and drawn last.
  UIWidget* a = manager_.CreatePanel("A");
  UIWidget* b = manager_.CreatePanel("b");
  UIWidget* c = manager_.CreatePanel("c");
  b->AddChild(new UIWidget(b, "b_child"));
  EXPECT_EQ((std::vector<UIWidget*>{a, b, c}), manager_.GetPanels());
  EXPECT_EQ(2, manager_.IndexOfPanel(c));
  EXPECT_EQ(a, manager_.FindPanel("a"));
  // The search goes below the panels into their children and ignores case.
  EXPECT_EQ(b->FindWidget("b_child"), manager_.FindWidget("B_CHILD"));

  int index = -1;
  c->SetVisible(false);
  EXPECT_EQ(c, manager_.GetTopPanel(ui::PanelFilter::kAll, &index));
  // The hidden c at index 2 is passed over, leaving b at index 1.
  EXPECT_EQ(b, manager_.GetTopPanel(ui::PanelFilter::kVisibleOnly, &index));
  EXPECT_EQ(1, index);

  manager_.MovePanelBefore(c, a);
  EXPECT_EQ((std::vector<UIWidget*>{c, a, b}), manager_.GetPanels());
  // Already directly before a, so the order must not change.
  manager_.MovePanelBefore(c, a);
  EXPECT_EQ((std::vector<UIWidget*>{c, a, b}), manager_.GetPanels());
  // Before a widget that is not a panel: to the top.
  UIWidget loose;
  manager_.MovePanelBefore(c, &loose);
  EXPECT_EQ((std::vector<UIWidget*>{a, b, c}), manager_.GetPanels());

  EXPECT_TRUE(manager_.RemovePanel(a, ui::PanelRemoval::kRelease));
  // Releasing did not delete a, so the pointer may still be passed; a panel no longer listed is
  // refused.
  EXPECT_FALSE(manager_.RemovePanel(a, ui::PanelRemoval::kDelete));
  // An unlisted panel also gets 0, which here is b's index too. The index alone does not tell
  // whether a panel is listed.
  EXPECT_EQ(0, manager_.IndexOfPanel(a));
  // Releasing handed the ownership to the caller.
  delete a;
  EXPECT_TRUE(manager_.RemovePanel(b, ui::PanelRemoval::kDelete));
  EXPECT_EQ((std::vector<UIWidget*>{c}), manager_.GetPanels());
  manager_.RemoveAllPanels();
  EXPECT_TRUE(manager_.GetPanels().empty());
  EXPECT_EQ(nullptr, manager_.GetTopPanel(ui::PanelFilter::kAll));
}

TEST_F(UIManagerTest, AligningAChildKeepsItInsideItsParentAndTheViewport) {
  // The viewport is set narrower than the screen, so that the parent and the viewport give
  // different limits.
  FakeUIHost host;
  host.viewMin = Vec2(0.0f, 0.0f);
  host.viewMax = Vec2(0.8f, 1.0f);
  UIWidget* panel = LoadPanel("ui/frame.ui",
                              "{ Name = 'frame', Pos = { 0.5, 0.1 }, Size = { 0.5, 0.5 }, Children = {"
                              "  { Name = 'corner', Size = { 0.1, 0.1 }, SnapToHorz = 'right', SnapToVert = 'bottom' } } }");
  UIWidget* corner = panel->FindWidget("corner");
  // Snapped to the frame's right edge the corner would start at 1.0 - 0.1 = 0.9; the viewport
  // pulls it back to 0.8 - 0.1 = 0.7. Down the screen the frame's end at 0.6 decides, giving 0.5.
  manager_.AlignPanels(corner, ui::PanelFilter::kAll);
  // The frame spans 0.5..1.0 across, the viewport ends at 0.8.
  ExpectPos(corner->GetAbsolutePos(), 0.7f, 0.5f);
}

// Each panel the list adopts dies exactly once, whichever way it was offered or taken out.
TEST_F(UIManagerTest, AdoptedPanelsDieOnceAndARefusedPanelIsNeverHeld) {
  // Keyed by address. The addresses of dead widgets serve as keys only and are never followed.
  std::map<const UIWidget*, int> deaths;
  manager_.GetWidgetNotifier(UIManager::kWidgetDestroyedNotifier)
      ->SetListener(&deaths, [](UIWidget* dying, void* counts, void*) {
        // The lambda captures nothing, so the map travels through the untyped data pointer; its
        // address is also the listener's key for removal.
        ++(*static_cast<std::map<const UIWidget*, int>*>(counts))[dying];
      }, nullptr);

  EXPECT_EQ(nullptr, manager_.AddPanel(nullptr));
  EXPECT_TRUE(manager_.GetPanels().empty());

  UIWidget* kept = manager_.AddPanel(std::make_unique<UIWidget>(nullptr, "kept"));
  UIWidget* deleted = manager_.AddPanel(std::make_unique<UIWidget>(nullptr, "deleted"));
  ASSERT_NE(nullptr, kept);
  // A second owner of a listed panel handed in: the list keeps its one entry and its ownership.
  EXPECT_EQ(kept, manager_.AddPanel(std::unique_ptr<UIWidget>(kept)));
  EXPECT_EQ((std::vector<UIWidget*>{kept, deleted}), manager_.GetPanels());
  // The second unique_ptr had to let go without deleting; otherwise the list would now hold a dead
  // panel.
  EXPECT_TRUE(deaths.empty());

  EXPECT_TRUE(manager_.RemovePanel(deleted, ui::PanelRemoval::kDelete));
  EXPECT_EQ(1, deaths[deleted]);
  // Released: the caller owns it and the list no longer deletes it.
  ASSERT_TRUE(manager_.RemovePanel(kept, ui::PanelRemoval::kRelease));
  std::unique_ptr<UIWidget> released(kept);
  manager_.RemoveAllPanels();
  // RemoveAllPanels ran while the released panel was still alive, so a death here would mean that
  // the list had kept it.
  EXPECT_EQ(0, deaths[kept]);
  released.reset();
  // The notifier lives on with the manager, so the listener must go before the local map does.
  manager_.GetWidgetNotifier(UIManager::kWidgetDestroyedNotifier)->RemoveListener(&deaths);
  // Comparing the whole map catches a second death as well as the death of an unexpected widget.
  EXPECT_EQ((std::map<const UIWidget*, int>{{kept, 1}, {deleted, 1}}), deaths);
}

// --- Mouse input -------------------------------------------------------------------------------

TEST_F(UIManagerTest, TheTopmostOverlappingPanelGetsThePressUntilTheOtherIsBroughtToFront) {
  RecordPlainWidgets();
  UIWidget* lower = LoadPanel("ui/lower.ui", "{ Name = 'lower', Pos = { 0.1, 0.1 }, Size = { 0.4, 0.4 } }");
  LoadPanel("ui/upper.ui", "{ Name = 'upper', Pos = { 0.3, 0.3 }, Size = { 0.4, 0.4 } }");
  // Lower spans 0.1 to 0.5 and upper 0.3 to 0.7 on both axes, so both cover this point.
  const Vec2 overlap(0.35f, 0.35f);
  Press(overlap);
  EXPECT_EQ(std::vector<std::string>{"upper down"}, TakeOffers());
  // Outside the upper panel it is offered first and declines.
  Press(Vec2(0.15f, 0.15f));
  EXPECT_EQ((std::vector<std::string>{"upper down", "lower down"}), TakeOffers());
  manager_.BringToFront(lower);
  Press(overlap);
  // The lower panel is now asked first and takes the press, so the upper one is not asked at all.
  EXPECT_EQ(std::vector<std::string>{"lower down"}, TakeOffers());
  Release(overlap);
  EXPECT_EQ(std::vector<std::string>{"lower up"}, TakeOffers());
}

TEST_F(UIManagerTest, TheManagerListensToTheMouseManager) {
  RecordPlainWidgets();
  LoadPanel("ui/full.ui", "{ Name = 'full', Size = { 1, 1 } }");
  input::MouseManager& mouse = input::MouseManager::Instance();
  // The move comes first because the button calls below carry no position of their own.
  mouse.MouseMove(0, Vec2(0.5f, 0.5f));
  mouse.ButtonDown(0, 0);
  mouse.ButtonUp(0, 0);
  EXPECT_EQ((std::vector<std::string>{"full move", "full down", "full up"}), TakeOffers());
  manager_.SetInputEnabled(false);
  mouse.ButtonDown(0, 0);
  mouse.ButtonUp(0, 0);
  EXPECT_TRUE(TakeOffers().empty());
  // Switched on again so that the next silence can come only from the inactive UI.
  manager_.SetInputEnabled(true);
  manager_.SetUIActive(false);
  mouse.ButtonDown(0, 0);
  mouse.ButtonUp(0, 0);
  EXPECT_TRUE(TakeOffers().empty());
}

TEST_F(UIManagerTest, ABlockingPanelShieldsThePanelsBelowFromMoves) {
  RecordPlainWidgets();
  UIWidget* lower = LoadPanel("ui/lower.ui", "{ Name = 'lower', Size = { 1, 1 } }");
  UIWidget* blocker =
      LoadPanel("ui/blocker.ui", "{ Name = 'blocker', Pos = { 0.5, 0.5 }, Size = { 0.2, 0.2 }, BlockAll = 1 }");
  LoadPanel("ui/hidden.ui", "{ Name = 'hidden', Size = { 1, 1 }, Visible = 0 }");
  // The hidden panel lies on top and covers the screen, yet it is not offered the move. The
  // blocker spans 0.5 to 0.7 and contains the end point, so the lower panel hears nothing.
  manager_.OnMove(Vec2(0.0f, 0.0f), Vec2(0.6f, 0.6f));
  EXPECT_EQ(std::vector<std::string>{"blocker move"}, TakeOffers());
  // The end point now lies outside the blocker, which is still asked first but no longer shields
  // the panel below.
  manager_.OnMove(Vec2(0.6f, 0.6f), Vec2(0.2f, 0.2f));
  EXPECT_EQ((std::vector<std::string>{"blocker move", "lower move"}), TakeOffers());
  ExpectPos(manager_.GetMousePosition(), 0.2f, 0.2f);

  // The mouse-over refresh stops below the blocking panel too.
  MovePointer(Vec2(0.6f, 0.6f));
  manager_.SetMouseOverRefreshPending(true);
  // Update carries out the refresh and clears the request, which is why it has to be set again
  // after the second move.
  manager_.Update(0.0f);
  EXPECT_FALSE(manager_.IsMouseOverRefreshPending());
  EXPECT_EQ(UIWidget::kMouseOver, blocker->GetMouseState());
  // The lower panel covers the point too; only the blocker above keeps it from changing state.
  EXPECT_EQ(UIWidget::kMouseOff, lower->GetMouseState());
  MovePointer(Vec2(0.2f, 0.2f));
  manager_.SetMouseOverRefreshPending(true);
  manager_.Update(0.0f);
  EXPECT_EQ(UIWidget::kMouseOver, lower->GetMouseState());
}

TEST_F(UIManagerTest, APressOutsideAnOpenPopOutClosesItAndGoesNowhere) {
  RecordPlainWidgets();
  UIWidget* form = LoadPanel("ui/form.ui", "{ Name = 'form', Size = { 1, 1 } }");
  auto* dropDown = new FakeDropDown(form);
  dropDown->Init("drop", Vec2(0.1f, 0.1f), Vec2(0.2f, 0.1f));
  // From here the form owns the drop-down, so the raw new needs no delete in the test.
  ASSERT_TRUE(form->AddChild(dropDown));

  // The first argument is the widget that is hit-tested, the second the list that is asked whether
  // it is open and told to close.
  manager_.SetPopOutWidget(dropDown, dropDown);
  Press(Vec2(0.15f, 0.15f));
  EXPECT_EQ(std::vector<std::string>{"drop down"}, TakeOffers());
  // Neither the drop-down nor the form gets this press: closing the list uses it up.
  Press(Vec2(0.6f, 0.6f));
  EXPECT_EQ(std::vector<std::string>{"drop close"}, TakeOffers());
  EXPECT_EQ(nullptr, manager_.GetPopOutWidget());
  EXPECT_FALSE(dropDown->open);
  // The same press again, now with no pop-out set, reaches the form as usual.
  Press(Vec2(0.6f, 0.6f));
  EXPECT_EQ(std::vector<std::string>{"form down"}, TakeOffers());

  // A pop-out whose list is closed lets presses elsewhere through.
  manager_.SetPopOutWidget(dropDown, dropDown);
  Press(Vec2(0.6f, 0.6f));
  EXPECT_EQ(std::vector<std::string>{"form down"}, TakeOffers());
  // Unlike the press that closed an open list, this one leaves the pop-out registered.
  EXPECT_EQ(dropDown, manager_.GetPopOutWidget());
  // Moves over it reach it alone.
  manager_.OnMove(Vec2(0.6f, 0.6f), Vec2(0.15f, 0.15f));
  EXPECT_EQ(std::vector<std::string>{"drop move"}, TakeOffers());
}

TEST_F(UIManagerTest, ACapturingWidgetTakesEveryMouseEventUntilReleased) {
  RecordPlainWidgets();
  LoadPanel("ui/under.ui", "{ Name = 'under', Size = { 1, 1 } }");
  // Belongs to no panel, so whatever it receives can have come only through the capture. It is
  // built by kind name and therefore records.
  std::unique_ptr<UIWidget> grabber = manager_.CreateWidget(nullptr, "widget");
  grabber->Init("grabber", Vec2(0.0f, 0.0f), Vec2(0.1f, 0.1f));
  const Vec2 away(0.5f, 0.5f);

  // The events below lie outside the grabber, which spans 0 to 0.1, so it answers false each time.
  // The full-screen panel must still not be asked.
  manager_.SetCapture(grabber.get());
  Press(away);
  manager_.OnMove(away, Vec2(0.6f, 0.6f));
  manager_.OnButtonHeld(Left(), PointerAt(away));
  manager_.OnWheel(1, PointerAt(away));
  manager_.OnDrop(Vec2(0.0f, 0.0f), PointerAt(away));
  // While a widget captures the mouse, every point counts as over the UI and belongs to that
  // widget, even far outside it.
  EXPECT_TRUE(manager_.IsOverUI(Vec2(0.9f, 0.9f)));
  EXPECT_EQ(grabber.get(), manager_.FindWidgetAt(Vec2(0.9f, 0.9f), false, nullptr));
  // The release is delivered first and ends the capture afterwards, so the grabber still gets its
  // "up".
  Release(away);
  EXPECT_EQ((std::vector<std::string>{"grabber down", "grabber move", "grabber held", "grabber wheel",
                                      "grabber drop", "grabber up"}),
            TakeOffers());
  EXPECT_EQ(nullptr, manager_.GetCapture());
  Press(away);
  EXPECT_EQ(std::vector<std::string>{"under down"}, TakeOffers());

  // Released by name: only the capturing widget's own name ends it, without an event.
  UIWidget other;
  manager_.SetCapture(grabber.get());
  // Naming a widget that does not hold the capture changes nothing, so one widget cannot end
  // another's capture by mistake.
  manager_.ReleaseCapture(&other);
  EXPECT_EQ(grabber.get(), manager_.GetCapture());
  manager_.ReleaseCapture(grabber.get());
  EXPECT_EQ(nullptr, manager_.GetCapture());
  EXPECT_TRUE(TakeOffers().empty());

  // Released without a name: the release of button 0 at pointer 0 is handed over.
  MovePointer(Vec2(0.7f, 0.2f));
  // Discards whatever the pointer move itself recorded, so that only the release is compared
  // below.
  TakeOffers();
  manager_.SetCapture(grabber.get());
  manager_.ReleaseCapture(nullptr);
  EXPECT_EQ(std::vector<std::string>{"grabber up"}, TakeOffers());
  // The grabber is told the pointer's present position, although it lies outside its own
  // rectangle.
  ExpectPos(Recording(grabber.get())->lastPosition, 0.7f, 0.2f);
  EXPECT_EQ(nullptr, manager_.GetCapture());

  // Switching input off releases the capture first.
  manager_.SetCapture(grabber.get());
  manager_.SetInputEnabled(false);
  EXPECT_EQ(std::vector<std::string>{"grabber up"}, TakeOffers());
  EXPECT_EQ(nullptr, manager_.GetCapture());
  // Both listener bases have an IsEnabled, so the call must name the base. One switch turns off
  // mouse and keyboard together.
  EXPECT_FALSE(manager_.input::MouseListener::IsEnabled());
  EXPECT_FALSE(manager_.input::KeyboardListener::IsEnabled());
}

TEST_F(UIManagerTest, HoversReachEveryPanelAndOtherPointersOnlyWithMultiPointerInput) {
  RecordPlainWidgets();
  LoadPanel("ui/a.ui", "{ Name = 'a', Size = { 1, 1 } }");
  LoadPanel("ui/b.ui", "{ Name = 'b', Size = { 1, 1 } }");
  manager_.OnHover(PointerAt(Vec2(0.5f, 0.5f)));
  // Both panels answer true, yet both hear the hover, topmost first; a press would have stopped at
  // b.
  EXPECT_EQ((std::vector<std::string>{"b hover", "a hover"}), TakeOffers());

  manager_.OnButtonDownN(3, Left(), PointerAt(Vec2(0.5f, 0.5f)));
  EXPECT_TRUE(TakeOffers().empty());
  manager_.SetMultiPointerInput(true);
  // Pointer 0 leaves no record on this path even with multi-pointer input on; its presses come
  // through OnButtonDown.
  manager_.OnButtonDownN(0, Left(), PointerAt(Vec2(0.5f, 0.5f)));
  manager_.OnButtonDownN(3, Left(), PointerAt(Vec2(0.5f, 0.5f)));
  EXPECT_EQ(std::vector<std::string>{"b down3"}, TakeOffers());
}

TEST_F(UIManagerTest, ADropNothingTakesFiresDropAndWithoutAHandlerSnapsBack) {
  UIWidget* board = LoadPanel("ui/board.ui",
                              "{ Name = 'board', Size = { 1, 1 }, Children = {"
                              "  { Name = 'piece', Pos = { 0.1, 0.2 }, Size = { 0.1, 0.1 } } } }");
  UIWidget* piece = board->FindWidget("piece");
  // Puts the manager in the state of a drag under way: the start remembers the old position (0.1,
  // 0.2), and only then is the piece moved.
  const auto drag = [&]() {
    manager_.SetDraggedWidget(piece);
    manager_.SetDragStart(piece->GetPos());
    piece->SetPos(Vec2(0.6f, 0.6f));
  };
  drag();
  manager_.OnDrop(Vec2(0.15f, 0.25f), PointerAt(Vec2(0.65f, 0.65f)));
  // No panel took the drop and the piece has no drop handler, so it returns to the remembered
  // start.
  ExpectPos(piece->GetPos(), 0.1f, 0.2f);
  EXPECT_EQ(nullptr, manager_.GetDraggedWidget());

  std::vector<int> fired;
  piece->SetEventCallback(UIWidget::kEventDrop, [&](int event, UIWidget*) { fired.push_back(event); });
  drag();
  manager_.OnDrop(Vec2(0.15f, 0.25f), PointerAt(Vec2(0.65f, 0.65f)));
  EXPECT_EQ(std::vector<int>{UIWidget::kEventDrop}, fired);
  // With a handler the manager leaves the piece where it was dropped; the position is the
  // handler's business.
  ExpectPos(piece->GetPos(), 0.6f, 0.6f);
  EXPECT_EQ(nullptr, manager_.GetDraggedWidget());
}

TEST_F(UIManagerTest, APanelThatTakesTheDropKeepsTheDraggedWidget) {
  RecordPlainWidgets();
  UIWidget* target = LoadPanel("ui/target.ui", "{ Name = 'target', Pos = { 0.5, 0.5 }, Size = { 0.3, 0.3 } }");
  // On the stack and in no panel, so the target is the only widget that can be offered the drop.
  UIWidget piece;
  piece.Init("piece", Vec2(0.1f, 0.1f), Vec2(0.1f, 0.1f));
  manager_.SetDraggedWidget(&piece);
  manager_.SetDragStart(Vec2(0.1f, 0.1f));
  piece.SetPos(Vec2(0.6f, 0.6f));
  manager_.OnDrop(Vec2(0.15f, 0.15f), PointerAt(Vec2(0.65f, 0.65f)));
  EXPECT_EQ(std::vector<std::string>{"target drop"}, TakeOffers());
  // The manager ends the drag itself only when nothing takes the drop. A taker finds the dragged
  // widget still set and has to deal with it.
  EXPECT_EQ(&piece, manager_.GetDraggedWidget());
  ExpectPos(piece.GetPos(), 0.6f, 0.6f);
  EXPECT_NE(nullptr, target);
}

// --- Keyboard and text focus -------------------------------------------------------------------

TEST_F(UIManagerTest, TabUpAndDownReleasedFireTheirEventsOnTheFocusedField) {
  UIWidget* panel = LoadPanel("ui/field.ui",
                              "{ Name = 'form', Size = { 1, 1 }, Children = {"
                              "  { Name = 'field', CanEdit = 1, Size = { 0.3, 0.05 } } } }");
  UIWidget* field = panel->FindWidget("field");
  std::vector<int> fired;
  for (int event : {UIWidget::kEventTabKey, UIWidget::kEventUpKey, UIWidget::kEventDownKey}) {
    // All three events write to one vector, so the comparison below checks their order as well.
    field->SetEventCallback(event, [&](int id, UIWidget*) { fired.push_back(id); });
  }
  const auto releaseAll = [&]() {
    // Codes 9, 38 and 40 fire the tab, up and down events; 37 and 65 are there to show that other
    // keys fire none.
    for (int code : {9, 38, 40, 37, 65}) manager_.OnKeyUp(Key(code));
  };
  // Without a text focus the same keys must go nowhere.
  releaseAll();
  EXPECT_TRUE(fired.empty());

  manager_.SetTextFocus(field);
  // The focus is kept as a text box and can also be asked for as the widget that holds it.
  EXPECT_EQ(&field->GetTextBox(), manager_.GetFocusedText());
  EXPECT_EQ(field, manager_.GetFocusedTextWidget());
  releaseAll();
  EXPECT_EQ((std::vector<int>{UIWidget::kEventTabKey, UIWidget::kEventUpKey, UIWidget::kEventDownKey}), fired);

  // Through the keyboard manager, as the window delivers keys.
  fired.clear();
  input::KeyboardManager::Instance().KeyDown(9);
  // The event belongs to the release: the pair of calls fires it once, not twice.
  input::KeyboardManager::Instance().KeyUp(9);
  EXPECT_EQ(std::vector<int>{UIWidget::kEventTabKey}, fired);

  // No text focus while the field is hidden or the UI is inactive.
  fired.clear();
  // Hiding the parent is enough, since the field is then no longer shown.
  panel->SetVisible(false);
  releaseAll();
  // Shown again first, so that only the inactive UI can hold the keys back in the next round.
  panel->SetVisible(true);
  manager_.SetUIActive(false);
  releaseAll();
  EXPECT_TRUE(fired.empty());
}

TEST_F(UIManagerTest, TextFocusTakesEditableFieldsOnlyAndTypedCharactersReachThem) {
  AddTestFont();
  UIWidget* panel = LoadPanel("ui/form.ui",
                              "{ Name = 'form', Size = { 1, 1 }, Children = {"
                              "  { Name = 'field', CanEdit = 1, Size = { 0.5, 0.1 } },"
                              "  { Name = 'label', Pos = { 0, 0.5 }, Size = { 0.5, 0.1 } } } }");
  UIWidget* field = panel->FindWidget("field");
  UIWidget* label = panel->FindWidget("label");
  UIWidget dragged;
  // Set beforehand to show that taking the text focus also ends a drag.
  manager_.SetDraggedWidget(&dragged);
  manager_.SetTextFocus(field);
  EXPECT_EQ(field, manager_.GetCurrentWidget());
  EXPECT_EQ(nullptr, manager_.GetDraggedWidget());
  manager_.OnChar('h');
  manager_.OnChar('i');
  EXPECT_EQ("hi", field->GetText());
  // Hidden, it keeps the focus but takes nothing.
  field->SetVisible(false);
  manager_.OnChar('x');
  EXPECT_EQ("hi", field->GetText());
  // Visible again, so that the last character below can be refused only because the focus is gone.
  field->SetVisible(true);

  // The label cannot be edited. Asking for focus on it does not leave the focus with the field but
  // clears it.
  manager_.SetTextFocus(label);
  EXPECT_EQ(nullptr, manager_.GetFocusedText());
  EXPECT_EQ(nullptr, manager_.GetCurrentWidget());
  manager_.OnChar('x');
  EXPECT_EQ("hi", field->GetText());
}

TEST_F(UIManagerTest, AHiddenFocusedFieldDoesNotSwallowPresses) {
  RecordPlainWidgets();
  UIWidget* below = LoadPanel("ui/below.ui", "{ Name = 'below', Size = { 1, 1 } }");
  UIWidget* popup = LoadPanel("ui/popup.ui",
                              "{ Name = 'popup', Pos = { 0.2, 0.2 }, Size = { 0.4, 0.4 }, Children = {"
                              "  { Name = 'name_field', CanEdit = 1, Size = { 0.3, 0.05 } } } }");
  manager_.SetTextFocus(popup->FindWidget("name_field"));
  // Setting the focus may have recorded something; only the presses matter here.
  TakeOffers();
  // The field starts at the popup's corner (0.2, 0.2) and measures 0.3 × 0.05, so this point lies
  // inside it.
  const Vec2 onField(0.3f, 0.22f);
  Press(onField);
  // The focused field uses up the press before the panels are asked, so neither of them appears in
  // the record.
  EXPECT_TRUE(TakeOffers().empty());
  popup->SetVisible(false);
  Press(onField);
  // The hidden popup is still offered the press and declines it itself, and the panel below takes
  // it. Moves differ: hidden panels are not offered those.
  EXPECT_EQ((std::vector<std::string>{"popup down", "below down"}), TakeOffers());
  EXPECT_NE(nullptr, below);
}

TEST_F(UIManagerTest, AFocusedWidgetThatIsDisabledIsForgotten) {
  UIWidget* panel = LoadPanel("ui/nav.ui", "{ Name = 'nav', Size = { 1, 1 }, Children = { { Name = 'item' } } }");
  UIWidget* item = panel->FindWidget("item");
  manager_.SetFocusedWidget(item);
  // A first update with the item enabled shows that updating alone does not clear the focus.
  manager_.Update(0.0f);
  EXPECT_EQ(item, manager_.GetFocusedWidget());
  item->SetActive(false);
  // The loss is noticed in Update, not at the moment the widget is disabled.
  manager_.Update(0.0f);
  EXPECT_EQ(nullptr, manager_.GetFocusedWidget());
}

// --- Tips --------------------------------------------------------------------------------------

TEST_F(UIManagerTest, ATipShowsOnTheUpdateAfterAMoveBesideThePointer) {
  if (!WidgetsTakeMouseInput()) GTEST_SKIP() << "needs the widget base's mouse handlers";
  dir_.Write("ui/tips.ui",
             "Panel = { Name = '_TipsPanel', Children = {"
             "  { Name = 'tip_save', Size = { 0.2, 0.1 } }, { Name = 'tip_load', Size = { 0.2, 0.1 } } } }");
  // The manager keeps a panel named _TipsPanel apart from its list and returns null, so the
  // fixture's helper, which expects a panel, cannot be used.
  EXPECT_EQ(nullptr, manager_.LoadPanel("ui/tips.ui"));
  LoadPanel("ui/menu.ui",
            "{ Name = 'menu', Size = { 1, 1 }, Children = {"
            "  { Name = 'save_btn', Pos = { 0.1, 0.1 }, Size = { 0.2, 0.1 }, Tip = 'tip_save' },"
            "  { Name = 'load_btn', Pos = { 0.85, 0.85 }, Size = { 0.1, 0.1 }, Tip = 'tip_load' },"
            "  { Name = 'plain', Pos = { 0.4, 0.4 }, Size = { 0.1, 0.1 } } } }");
  UIWidget* tips = manager_.GetTipsPanel();
  UIWidget* save = tips->FindWidget("tip_save");
  UIWidget* load = tips->FindWidget("tip_load");

  // Started after the loads, so the capture holds only what the pointer moves log.
  LogCapture log;
  MovePointer(Vec2(0.15f, 0.12f));
  EXPECT_EQ(save, manager_.GetTipWidget());
  // The move only chooses the tip; placing and showing it is left to the next Update.
  EXPECT_FALSE(save->IsVisible());
  for (const char* line : {"TIP: new tip set. Name = tip_save", "TIP: m_CurTipID = tip_save",
                           "TIP: tips panel children count = 2", "TIP: tips panel name = _TipsPanel"}) {
    EXPECT_TRUE(log.HasMessage(MSG_COMMENT, "ui_manager", line)) << line;
  }
  manager_.Update(0.016f);
  EXPECT_TRUE(save->IsVisible());
  // 32 pixels of the 1000 x 500 screen right of and below the pointer.
  ExpectPos(save->GetAbsolutePos(), 0.15f + 0.032f, 0.12f + 0.064f);

  // Moving on the same widget keeps the tip shown and logs nothing new.
  log.Clear();
  // Still on save_btn, which spans 0.1 to 0.3, so the tip is neither hidden nor chosen again.
  MovePointer(Vec2(0.16f, 0.12f));
  EXPECT_TRUE(save->IsVisible());
  EXPECT_EQ(0, log.Count("TIP:"));

  // Near the right and bottom edges the tip goes left of and above the pointer.
  MovePointer(Vec2(0.9f, 0.9f));
  // The old tip goes at once with the move, while the new one waits for the update.
  EXPECT_FALSE(save->IsVisible());
  EXPECT_EQ(load, manager_.GetTipWidget());
  manager_.Update(0.016f);
  // Right of the pointer the tip would end at 0.9 + 0.032 + 0.2 = 1.132 and below it at 0.9 +
  // 0.064 + 0.1 = 1.064, both past the screen. Flipped, it starts at 0.668 and 0.736.
  ExpectPos(load->GetAbsolutePos(), 0.9f - 0.2f - 0.032f, 0.9f - 0.1f - 0.064f);

  // Over a widget without a tip the shown tip goes.
  MovePointer(Vec2(0.45f, 0.45f));
  EXPECT_EQ(nullptr, manager_.GetTipWidget());
  EXPECT_FALSE(load->IsVisible());

  // A held button hides a shown tip.
  MovePointer(Vec2(0.15f, 0.12f));
  manager_.Update(0.016f);
  // The hiding below proves something only if the tip was really shown.
  ASSERT_TRUE(save->IsVisible());
  manager_.OnButtonHeld(Left(), PointerAt(Vec2(0.15f, 0.12f)));
  EXPECT_FALSE(save->IsVisible());
  EXPECT_EQ(nullptr, manager_.GetTipWidget());

  // Replacing the tips panel forgets the tip it showed.
  MovePointer(Vec2(0.16f, 0.12f));
  // Only chosen, not yet shown: the manager must forget a waiting tip as well.
  ASSERT_EQ(save, manager_.GetTipWidget());
  dir_.Write("ui/tips2.ui", "Panel = { Name = '_TipsPanel', Children = { { Name = 'tip_other' } } }");
  manager_.LoadPanel("ui/tips2.ui");
  EXPECT_EQ(nullptr, manager_.GetTipWidget());
  // Would touch the deleted tip if the manager still held it.
  manager_.Update(0.016f);
}

// --- Cursors and the over-UI question ----------------------------------------------------------

TEST_F(UIManagerTest, CursorRequestsReachTheCursorManagerWhileWidgetCursorsAreOn) {
  FakeCursorRequests cursors;
  LoadPanel("ui/menu.ui", "{ Name = 'menu', Size = { 1, 1 } }");
  // Widget cursors are off by default in this setup, so the update must send nothing.
  manager_.Update(0.0f);
  EXPECT_TRUE(cursors.requests.empty());
  manager_.SetWidgetCursors(true);
  manager_.Update(0.0f);
  // Each update sends one request even though the panel names no cursor.
  ASSERT_EQ(1u, cursors.requests.size());
  EXPECT_EQ("", cursors.requests[0].name);
  EXPECT_FALSE(cursors.requests[0].force);
  EXPECT_FALSE(cursors.requests[0].immediate);
  manager_.SetInputEnabled(false);
  manager_.Update(0.0f);
  // Still the one request from before: with input off the update adds none.
  EXPECT_EQ(1u, cursors.requests.size());
}

TEST_F(UIManagerTest, TheCursorFollowsTheInteractiveWidgetUnderThePointer) {
  if (!WidgetsTakeMouseInput()) GTEST_SKIP() << "needs the widget base's mouse handlers";
  FakeCursorRequests cursors;
  manager_.SetWidgetCursors(true);
  LoadPanel("ui/menu.ui",
            "{ Name = 'menu', Size = { 1, 1 }, Children = {"
            "  { Name = 'door', Pos = { 0.1, 0.1 }, Size = { 0.2, 0.2 }, Cursor = 'hand' } } }");
  LoadPanel("ui/top.ui",
            "{ Name = 'top', Pos = { 0.5, 0.5 }, Size = { 0.4, 0.4 }, Children = {"
            "  { Name = 'lens', Size = { 0.4, 0.4 }, Cursor = 'zoom' } } }");
  std::vector<std::string> names;
  // The first point lies in the door, the second in the lens of the upper panel, the third on the
  // menu alone, which names no cursor.
  for (Vec2 point : {Vec2(0.2f, 0.2f), Vec2(0.6f, 0.6f), Vec2(0.4f, 0.1f)}) {
    MovePointer(point);
    manager_.Update(0.0f);
    // The request is sent by Update, not by the move, so the latest one belongs to this point.
    names.push_back(cursors.requests.back().name);
  }
  EXPECT_EQ((std::vector<std::string>{"hand", "zoom", ""}), names);
}

TEST_F(UIManagerTest, APrivateManagerKeepsItsPanelsApartAndLeavesTheProcesssManagerInCharge) {
  RecordPlainWidgets();
  dir_.Write("ui/page.ui", "Panel = { Name = 'page', Size = { 0.5, 0.5 } }");
  std::unique_ptr<UIManager> own = UIManager::CreatePrivate();
  // Creating a second manager must not take over as the one that answers the over-UI question.
  EXPECT_EQ(&manager_, ui::OverUIHost::Current());
  // It does not listen to the devices; otherwise each input event would be handled by two
  // managers.
  EXPECT_FALSE(own->input::MouseListener::IsEnabled());
  EXPECT_FALSE(own->input::KeyboardListener::IsEnabled());

  // It builds the kinds registered with the process's manager, and its panels are its own.
  UIWidget* page = own->LoadPanel("ui/page.ui");
  ASSERT_NE(page, nullptr);
  // The recording kind was registered through the fixture, not with this manager, yet it is used
  // here.
  EXPECT_NE(Recording(page), nullptr);
  EXPECT_EQ(manager_.FindPanel("page"), nullptr);
  EXPECT_EQ(own->FindPanel("page"), page);

  own.reset();
  // The private manager's destructor must leave the process's manager and its role as host alone.
  EXPECT_TRUE(UIManager::Exists());
  EXPECT_EQ(&manager_, ui::OverUIHost::Current());
}

TEST_F(UIManagerTest, TheOverUIQuestionAndWidgetsAtAPoint) {
  EXPECT_EQ(&manager_, ui::OverUIHost::Current());
  UIWidget* panel = LoadPanel("ui/menu.ui",
                              "{ Name = 'menu', Size = { 1, 1 }, Children = {"
                              "  { Name = 'button', Pos = { 0.1, 0.1 }, Size = { 0.2, 0.2 }, lmb_click = 'Go()' } } }");
  UIWidget grabber;
  manager_.SetCapture(&grabber);
  // The button is far from this point and the grabber has no place in a panel; the capture alone
  // makes the answer true.
  EXPECT_TRUE(manager_.IsOverUI(Vec2(0.9f, 0.9f)));
  manager_.SetUIActive(false);
  // An inactive UI outranks a capture: the grabber still holds the mouse, but no point is over the
  // UI.
  EXPECT_FALSE(manager_.IsOverUI(Vec2(0.9f, 0.9f)));
  EXPECT_EQ(nullptr, manager_.FindWidgetAt(Vec2(0.2f, 0.2f), false, nullptr));
  manager_.SetUIActive(true);
  // Released by name, which ends the capture without sending the grabber a release event.
  manager_.ReleaseCapture(&grabber);
  // With true only interactive widgets count, and the click action makes the button one.
  EXPECT_EQ(panel->FindWidget("button"), manager_.FindWidgetAt(Vec2(0.2f, 0.2f), true, nullptr));
  EXPECT_EQ(panel, manager_.FindWidgetAt(Vec2(0.5f, 0.5f), false, nullptr));
  // The menu covers this point but reacts to nothing, so it is skipped here though the previous
  // call found it.
  EXPECT_EQ(nullptr, manager_.FindWidgetAt(Vec2(0.5f, 0.5f), true, nullptr));
  // The panel passed last is left out with everything below it, so the button at this point is not
  // found either.
  EXPECT_EQ(nullptr, manager_.FindWidgetAt(Vec2(0.2f, 0.2f), false, panel));
}

TEST_F(UIManagerTest, APointIsOverTheUIWhereAnEnabledPanelHasAnInteractiveWidget) {
  if (!WidgetsTakeMouseInput()) GTEST_SKIP() << "needs the widget base's mouse handlers";
  UIWidget* panel = LoadPanel("ui/menu.ui",
                              "{ Name = 'menu', Size = { 1, 1 }, Children = {"
                              "  { Name = 'button', Pos = { 0.1, 0.1 }, Size = { 0.2, 0.2 }, lmb_click = 'Go()' } } }");
  EXPECT_TRUE(manager_.IsOverUI(Vec2(0.2f, 0.2f)));
  // The menu fills the screen, but without an interactive widget under the point the UI makes no
  // claim to it.
  EXPECT_FALSE(manager_.IsOverUI(Vec2(0.5f, 0.5f)));
  panel->SetActive(false);
  // Switching off the panel is enough; the button itself is still active.
  EXPECT_FALSE(manager_.IsOverUI(Vec2(0.2f, 0.2f)));
}

// --- Drawing -----------------------------------------------------------------------------------

TEST_F(UIManagerTest, RenderDrawsThePanelsInOrderThenTheTipsAndTheDraggedWidgetOnTop) {
  for (const char* image : {"ui/a.png", "ui/b.png", "ui/hidden.png", "ui/piece.png", "ui/tips.png"}) {
    graphics_.AddImage(image, 100, 100);
  }
  dir_.Write("ui/tips.ui", "Panel = { Name = '_TipsPanel', MouseOff = 'ui/tips.png' }");
  // Loaded before the other panels, so its late place in the drawing order cannot come from the
  // loading order.
  manager_.LoadPanel("ui/tips.ui");
  LoadPanel("ui/a.ui", "{ Name = 'a', MouseOff = 'ui/a.png' }");
  LoadPanel("ui/hidden.ui", "{ Name = 'hidden', MouseOff = 'ui/hidden.png', Visible = 0 }");
  UIWidget* b = LoadPanel("ui/b.ui",
                          "{ Name = 'b', MouseOff = 'ui/b.png', Children = { { Name = 'piece', MouseOff = 'ui/piece.png' } } }");
  manager_.SetDraggedWidget(b->FindWidget("piece"));
  manager_.Render();
  // The dragged piece appears once, at the very end: it is left out when its parent b is drawn.
  EXPECT_EQ((std::vector<std::string>{"ui/a.png", "ui/b.png", "ui/tips.png", "ui/piece.png"}), DrawnTextures());
  // Panels a and b count; the hidden one and the tips panel do not. The widget count does include
  // the tips panel and the dragged piece: a, b, tips, piece.
  EXPECT_EQ(2, manager_.GetDrawnPanelCount());
  EXPECT_EQ(4, manager_.GetDrawnWidgetCount());

  // Emptied so that the second Render is judged by its own drawing only.
  graphics_.Clear();
  manager_.SetUIActive(false);
  manager_.Render();
  EXPECT_TRUE(DrawnTextures().empty());
}

TEST_F(UIManagerTest, WhileAWidgetIsDraggedItsStartIsPrinted) {
  UIWidget piece;
  manager_.SetDraggedWidget(&piece);
  manager_.SetDragStart(Vec2(0.25f, 0.5f));
  manager_.Update(0.0f);
  const std::vector<FontManager::PrintEntry>& prints = FontManager::Instance().GetPrints();
  ASSERT_EQ(1u, prints.size());
  EXPECT_EQ("0.25, 0.50", prints[0].text);
  // The print has a fixed place on the screen; the drag start appears in its text, not in its
  // position.
  ExpectPos(prints[0].position, 0.2f, 0.2f);
}

// --- Widget references -------------------------------------------------------------------------

TEST_F(UIManagerTest, DestroyingAWidgetDropsEveryReferenceToItAndItsDescendants) {
  UIWidget* root = LoadPanel("ui/root.ui",
                             "{ Name = 'root', Size = { 1, 1 }, Children = {"
                             "  { Name = 'branch', Children = { { Name = 'leaf', CanEdit = 1 } } },"
                             "  { Name = 'other' } } }");
  UIWidget* branch = root->FindWidget("branch");
  UIWidget* leaf = root->FindWidget("leaf");
  UIWidget* other = root->FindWidget("other");
  FakeDropDown list;
  // Must come before SetDraggedWidget, because taking the text focus ends a drag and would clear
  // that reference again.
  manager_.SetTextFocus(leaf);
  manager_.SetFocusedWidget(branch);
  // The widget and the list are two objects here: leaf dies below while the list survives, so the
  // reference must be dropped by the widget.
  manager_.SetPopOutWidget(leaf, &list);
  manager_.SetDraggedWidget(leaf);
  manager_.SetCapture(branch);
  manager_.AddPressed(0, leaf);
  // Survives the removal and shows that only the dying widgets leave the pressed set.
  manager_.AddPressed(0, other);
  manager_.AddPressed(10, branch);
  int deaths = 0;
  manager_.GetWidgetNotifier(UIManager::kWidgetDestroyedNotifier)
      ->SetListener(&deaths, [](UIWidget*, void* count, void*) { ++*static_cast<int*>(count); }, nullptr);

  // Deletes branch and, with it, leaf; the notifier must report both, since leaf holds references
  // of its own.
  ASSERT_TRUE(root->RemoveChild(branch, true));
  manager_.GetWidgetNotifier(UIManager::kWidgetDestroyedNotifier)->RemoveListener(&deaths);
  EXPECT_EQ(2, deaths);
  EXPECT_EQ(nullptr, manager_.GetCurrentWidget());
  EXPECT_EQ(nullptr, manager_.GetFocusedText());
  EXPECT_EQ(nullptr, manager_.GetFocusedWidget());
  EXPECT_EQ(nullptr, manager_.GetPopOutWidget());
  EXPECT_EQ(nullptr, manager_.GetDraggedWidget());
  EXPECT_EQ(nullptr, manager_.GetCapture());
  // The pointers leaf and branch are dead by now, so IsPressed may compare them but must not
  // follow them.
  EXPECT_FALSE(manager_.IsPressed(0, leaf));
  EXPECT_FALSE(manager_.IsPressed(10, branch));
  EXPECT_TRUE(manager_.IsPressed(0, other));

  // Presses, drops and the update after it touch nothing that died.
  Press(Vec2(0.5f, 0.5f));
  // Nothing is dragged any more, so the drop must get by without a widget.
  manager_.OnDrop(Vec2(0.5f, 0.5f), PointerAt(Vec2(0.6f, 0.6f)));
  manager_.Update(0.016f);

  // A panel deleted by its holder leaves the list instead of dangling in it.
  manager_.SetFocusedWidget(other);
  // Deletes the panel without going through RemovePanel; the focused child dies with it and must
  // be forgotten as well.
  delete root;
  EXPECT_TRUE(manager_.GetPanels().empty());
  EXPECT_EQ(nullptr, manager_.GetFocusedWidget());
  // Walks the panel list once more, which would reach freed memory if the panel were still in it.
  manager_.Render();
}

// A panel still shown when the process ends is removed by the manager as it goes; the sprite
// entry its picture holds must still exist then, although the manager was made first. Run in a
// fresh process, so that nothing else has made either of the two.
TEST(UIManagerExitTest, PanelsLeftAtExitGiveBackTheirSpritesBeforeTheSpriteSetGoes) {
  // In this style the child process runs the test binary anew instead of continuing from a fork,
  // so no singleton made by earlier tests is carried over.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // std::exit runs the destructors of static objects in reverse order of their construction. The
  // graphics object is made before the manager and so outlives it. A crash during that teardown
  // would change the exit code and fail the test.
  EXPECT_EXIT(
      {
        static RecordingGraphics graphics;
        UIManager& manager = UIManager::Instance();
        graphics.AddImage("ui/strip.png", 256, 64);
        ui::SpriteSet::Instance().AddSprite(MakeSpriteDesc("Strip", "ui/strip.png", 4));
        auto panel = std::make_unique<UIWidget>();
        panel->GetImage(0).Load("Strip", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
        manager.AddPanel(std::move(panel));
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
