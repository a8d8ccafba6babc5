/*
 * Drives a MouseManager with presses, moves, wheel steps and updates, and compares the listener
 * events with an expected log. Presses, releases, moves and wheel steps are logged during the call
 * itself, while held, hold, hover, drag and drop come out of Update, so tests alternate input with
 * Update and Take. The time step is an argument of Update, so no clock is needed. Pointer 0 raises
 * a plain event and an indexed one, other pointers the indexed one alone. The last two tests add a
 * fake input host, and one of them a real window, to check where the cursor position comes from.
 */
#include "ui/input/mouse_manager.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32/win32_window.h"
#include "tests/support/fake_input_host.h"

namespace {

using input::ButtonState;
using input::MouseManager;
using input::PointerState;

// Writes every event it receives to a shared log as "name:Event(arguments)". Indexed events of
// other pointers than `pointer` are left out (-1 keeps them all).
class MouseRecorder : public input::MouseListener {
 public:
  // Construction through the base class registers the recorder, so its place in the event order
  // depends on when it is created.
  MouseRecorder(MouseManager& manager, std::vector<std::string>& log, std::string name)
      : MouseListener(manager), log_(log), name_(std::move(name)) {}

  // Starts at 0 because the untouched pointers 1 to 10 hover as well and would otherwise crowd the
  // log.
  int pointer = 0;
  ButtonState lastButton;
  std::function<void()> onButtonDown;

  void OnButtonDown(const ButtonState& b, const PointerState&) override {
    // A copy, so a test can still read the changed and down flags after the call has returned.
    lastButton = b;
    Note("Down(" + std::to_string(b.button) + ")");
    // Must remain the last statement: the hook may destroy this recorder, and with it log_ and
    // name_.
    if (onButtonDown) onButtonDown();
  }
  void OnButtonDownN(int i, const ButtonState& b, const PointerState&) override {
    NoteN(i, "DownN", std::to_string(b.button));
  }
  void OnButtonUp(const ButtonState& b, const PointerState&) override {
    lastButton = b;
    Note("Up(" + std::to_string(b.button) + ")");
  }
  void OnButtonUpN(int i, const ButtonState& b, const PointerState&) override {
    NoteN(i, "UpN", std::to_string(b.button));
  }
  void OnButtonHeld(const ButtonState& b, const PointerState&) override {
    Note("Held(" + std::to_string(b.button) + ")");
  }
  void OnButtonHeldN(int i, const ButtonState& b, const PointerState&) override {
    NoteN(i, "HeldN", std::to_string(b.button));
  }
  void OnButtonHold(const ButtonState& b, const PointerState&) override {
    Note("Hold(" + std::to_string(b.button) + ")");
  }
  void OnButtonHoldN(int i, const ButtonState& b, const PointerState&) override {
    NoteN(i, "HoldN", std::to_string(b.button));
  }
  void OnWheel(int step, const PointerState&) override {
    Note("Wheel(" + std::to_string(step) + ")");
  }
  void OnWheelN(int i, int step, const PointerState&) override {
    NoteN(i, "WheelN", std::to_string(step));
  }
  void OnHover(const PointerState&) override { Note("Hover"); }
  void OnHoverN(int i, const PointerState&) override { NoteN(i, "HoverN", ""); }
  void OnMove(const Vec2& from, const Vec2& to) override { Note("Move(" + Xs(from, to) + ")"); }
  void OnMoveN(int i, const Vec2& from, const Vec2& to) override {
    NoteN(i, "MoveN", Xs(from, to));
  }
  void OnDrag(const Vec2& start, const PointerState& p) override {
    Note("Drag(" + Xs(start, p.position) + ")");
  }
  // The indexed drag and drop leave out the positions, which the plain forms already log.
  void OnDragN(int i, const Vec2&, const PointerState&) override { NoteN(i, "DragN", ""); }
  void OnDrop(const Vec2& start, const PointerState& p) override {
    Note("Drop(" + Xs(start, p.position) + ")");
  }
  void OnDropN(int i, const Vec2&, const PointerState&) override { NoteN(i, "DropN", ""); }
  void OnMouseEnter(const PointerState&) override { Note("Enter"); }
  void OnMouseEnterN(int i, const PointerState&) override { NoteN(i, "EnterN", ""); }
  void OnMouseLeave(const PointerState&) override { Note("Leave"); }
  void OnMouseLeaveN(int i, const PointerState&) override { NoteN(i, "LeaveN", ""); }

 private:
  // The x coordinates of two points, enough to tell them apart in these tests.
  static std::string Xs(const Vec2& a, const Vec2& b) {
    // std::to_string prints six decimals, so 0.5 becomes "0.500000" and is cut to "0.5000".
    // Movements below 0.0001 can look the same in the log.
    return std::to_string(a.x).substr(0, 6) + "->" + std::to_string(b.x).substr(0, 6);
  }
  void Note(const std::string& event) { log_.push_back(name_ + ":" + event); }
  void NoteN(int index, const std::string& event, const std::string& args) {
    if (pointer >= 0 && index != pointer) return;
    // Without arguments the comma is dropped as well: "HoverN(3)" as against "DownN(0,1)".
    Note(event + "(" + std::to_string(index) + (args.empty() ? "" : "," + args) + ")");
  }

  std::vector<std::string>& log_;
  std::string name_;
};

class MouseManagerTest : public ::testing::Test {
 protected:
  // The log since the last call.
  std::vector<std::string> Take() {
    std::vector<std::string> taken;
    taken.swap(log_);
    return taken;
  }
  int Count(const std::vector<std::string>& events, const std::string& event) {
    // Compares whole strings, so "A:Hover" does not count "A:HoverN(0)".
    return static_cast<int>(std::count(events.begin(), events.end(), event));
  }
  void Updates(int count, float dt) {
    for (int i = 0; i < count; ++i) mouse_.Update(dt);
  }

  // The manager and the log come before the recorder that refers to both, so they are built
  // earlier and destroyed later.
  MouseManager mouse_;
  std::vector<std::string> log_;
  MouseRecorder a_{mouse_, log_, "A"};
};

using Events = std::vector<std::string>;

TEST_F(MouseManagerTest, PressesAndReleasesPassOnAtOnceWithTheirChangedFlag) {
  mouse_.ButtonDown(0, 0);
  EXPECT_EQ(Take(), (Events{"A:Down(0)", "A:DownN(0,0)"}));
  EXPECT_TRUE(a_.lastButton.changed);
  EXPECT_TRUE(a_.lastButton.down);
  // A second press without a release is passed on too, as no change.
  mouse_.ButtonDown(0, 0);
  EXPECT_EQ(Take(), (Events{"A:Down(0)", "A:DownN(0,0)"}));
  EXPECT_FALSE(a_.lastButton.changed);
  EXPECT_TRUE(a_.lastButton.down);
  mouse_.ButtonUp(0, 0);
  EXPECT_EQ(Take(), (Events{"A:Up(0)", "A:UpN(0,0)"}));
  EXPECT_TRUE(a_.lastButton.changed);
  EXPECT_FALSE(a_.lastButton.down);
  // A repeated release mirrors the repeated press: it keeps down at false and reports no change.
  mouse_.ButtonUp(0, 0);
  EXPECT_FALSE(a_.lastButton.changed);
  EXPECT_FALSE(a_.lastButton.down);
}

TEST_F(MouseManagerTest, APressAndReleaseBetweenUpdatesRaiseNothingMore) {
  mouse_.ButtonDown(0, 0);
  mouse_.ButtonUp(0, 0);
  Take();
  Updates(12, 0.125f);
  EXPECT_EQ(Count(Take(), "A:Hover"), 11);  // at rest: nothing but hovers after the first
  // Update clears the changed flag even though the button went down and up before it ran.
  EXPECT_FALSE(mouse_.GetPointer(0)->buttons[0].changed);
  // The press was over before an update could see it, so no tracking for a drag began.
  EXPECT_FALSE(mouse_.GetPointer(0)->tracking);
}

TEST_F(MouseManagerTest, EveryButtonDownIsHeldOnEveryUpdateInButtonOrder) {
  mouse_.MouseMove(0, Vec2(0.5f, 0.5f));
  mouse_.ButtonDown(0, 2);
  // Button 2 goes down before button 0, so the order of the held events has to come from the
  // button number and not from the presses.
  mouse_.ButtonDown(0, 0);
  Take();
  for (int update = 0; update < 3; ++update) {
    mouse_.Update(0.01f);
    EXPECT_EQ(Take(), (Events{"A:Held(0)", "A:HeldN(0,0)", "A:Held(2)", "A:HeldN(0,2)"}));
    EXPECT_FALSE(mouse_.GetPointer(0)->buttons[0].changed);
  }
  mouse_.ButtonUp(0, 0);
  mouse_.ButtonUp(0, 2);
  Take();
  // The four updates add up to 0.04 s, too short for a hover, so the log can be compared as a
  // whole here.
  mouse_.Update(0.01f);
  EXPECT_EQ(Take(), Events{});
}

TEST_F(MouseManagerTest, AStillButtonHoldsOnceAfterMoreThanTheHoldTime) {
  mouse_.ButtonDown(0, 1);
  // The first update starts the timer; four more of 0.25 s reach exactly 1 s, not more.
  Updates(5, 0.25f);
  EXPECT_EQ(Count(Take(), "A:Hold(1)"), 0);
  // The sixth update brings the timer to 1.25 s, the first value above 1 s. Steps of 0.25 add up
  // without rounding, so the case of exactly 1 s before it is a real one.
  mouse_.Update(0.25f);
  const Events events = Take();
  EXPECT_EQ(Count(events, "A:Hold(1)"), 1);
  EXPECT_EQ(Count(events, "A:HoldN(0,1)"), 1);
  // Five more seconds with the button still down must not raise the hold again.
  Updates(20, 0.25f);
  EXPECT_EQ(Count(Take(), "A:Hold(1)"), 0);
}

TEST_F(MouseManagerTest, SmallMovementsKeepAHoldAndOneLargerMovementCancelsItUntilTheNextPress) {
  mouse_.MouseMove(0, Vec2(0.5f, 0.5f));
  // Lets the manager take in the jump to 0.5 before the press, so that it does not count as
  // movement during the hold.
  mouse_.Update(0.1f);
  mouse_.ButtonDown(0, 0);
  float x = 0.5f;
  // The first update starts the timer and the other eleven add 1.1 s, enough for one hold. The
  // pointer moves 0.0005 per update, 0.006 in all.
  for (int update = 0; update < 12; ++update) {
    mouse_.MouseMove(0, Vec2(x += 0.0005f, 0.5f));
    mouse_.Update(0.1f);
  }
  // Counts one kind of event because the log also holds the moves and the held events of these
  // updates.
  EXPECT_EQ(Count(Take(), "A:Hold(0)"), 1);

  mouse_.ButtonUp(0, 0);
  mouse_.ButtonDown(0, 0);
  // Gets the timer running, but only to about 0.2 s, so the movement below interrupts a hold that
  // is under way.
  Updates(3, 0.1f);
  mouse_.MouseMove(0, Vec2(x + 0.01f, 0.5f));
  // Three seconds at rest do not bring the hold back: the cancellation lasts as long as the button
  // stays down.
  Updates(30, 0.1f);
  EXPECT_EQ(Count(Take(), "A:Hold(0)"), 0);

  // A release and a new press clear the cancellation, and the same twelve updates as above give a
  // hold again.
  mouse_.ButtonUp(0, 0);
  mouse_.ButtonDown(0, 0);
  Updates(12, 0.1f);
  EXPECT_EQ(Count(Take(), "A:Hold(0)"), 1);
}

TEST_F(MouseManagerTest, ARestingPointerHoversOnEveryUpdateAfterTheHoverTime) {
  // Keeps the indexed events of all pointers, which the loop below counts one by one.
  a_.pointer = -1;
  // The first update only begins the rest period, so nothing hovers yet.
  mouse_.Update(0.125f);
  EXPECT_EQ(Take(), Events{});
  for (int update = 0; update < 3; ++update) {
    mouse_.Update(0.125f);
    const Events events = Take();
    EXPECT_EQ(Count(events, "A:Hover"), 1);
    // Pointers 1 to 10 never move, so they hover too.
    for (int pointer = 0; pointer < MouseManager::kPointerCount; ++pointer) {
      EXPECT_EQ(Count(events, "A:HoverN(" + std::to_string(pointer) + ")"), 1) << pointer;
    }
  }
  mouse_.MouseMove(0, Vec2(0.25f, 0.0f));
  mouse_.Update(0.125f);
  EXPECT_EQ(Count(Take(), "A:Hover"), 0);
  // After a movement the hover comes one update later than at the start: the update before this
  // one still took in the movement, this one begins the rest and the next one hovers.
  mouse_.Update(0.125f);
  EXPECT_EQ(Count(Take(), "A:Hover"), 0);
  mouse_.Update(0.125f);
  EXPECT_EQ(Count(Take(), "A:Hover"), 1);
}

TEST_F(MouseManagerTest, ADragStartsAtTheDragDistanceAndDropsInTheUpdateAfterTheRelease) {
  mouse_.MouseMove(0, Vec2(0.5f, 0.5f));
  // Settles the pointer at 0.5, so the press and the drag both start from there.
  mouse_.Update(0.01f);
  mouse_.ButtonDown(0, 0);
  // Tracking begins in the update that finds the button down, not in ButtonDown itself.
  mouse_.Update(0.01f);
  EXPECT_TRUE(mouse_.GetPointer(0)->tracking);
  // 1/1024 is short of the drag distance, 2/1024 beyond it.
  mouse_.MouseMove(0, Vec2(0.5f + 1.0f / 1024, 0.5f));
  mouse_.Update(0.01f);
  EXPECT_FALSE(mouse_.GetPointer(0)->dragging);
  // This is again a step of just 1/1024 from the last position. The drag starts because the
  // distance is measured from the press, where it is now 2/1024.
  mouse_.MouseMove(0, Vec2(0.5f + 2.0f / 1024, 0.5f));
  mouse_.Update(0.01f);
  EXPECT_TRUE(mouse_.GetPointer(0)->dragging);
  Take();
  // The first drag event comes with the next movement.
  mouse_.MouseMove(0, Vec2(0.75f, 0.5f));
  mouse_.Update(0.01f);
  EXPECT_EQ(Count(Take(), "A:Drag(0.5000->0.7500)"), 1);
  // Drag events follow movement: an update with the pointer at rest raises none, though the drag
  // goes on.
  mouse_.Update(0.01f);
  EXPECT_EQ(Count(Take(), "A:Drag(0.5000->0.7500)"), 0);

  mouse_.ButtonUp(0, 0);
  // The release is logged at once, and the drop waits for the next update.
  EXPECT_EQ(Take(), (Events{"A:Up(0)", "A:UpN(0,0)"}));
  mouse_.Update(0.01f);
  // The drop carries the position of the press and the last position, 0.5 and 0.75.
  EXPECT_EQ(Take(), (Events{"A:Drop(0.5000->0.7500)", "A:DropN(0)"}));
  EXPECT_FALSE(mouse_.GetPointer(0)->dragging);
  EXPECT_FALSE(mouse_.GetPointer(0)->tracking);
  // The drop is raised once; with the drag state cleared, a further update has nothing to report.
  mouse_.Update(0.01f);
  EXPECT_EQ(Take(), Events{});
}

TEST_F(MouseManagerTest, ADragStartsAtExactlyTheDragDistance) {
  mouse_.ButtonDown(0, 0);
  mouse_.Update(0.01f);
  // The pointer starts at 0, so the distance is the constant itself without any rounding, and the
  // limit proves to be inclusive.
  mouse_.MouseMove(0, Vec2(MouseManager::kDragDistance, 0.0f));
  mouse_.Update(0.01f);
  EXPECT_TRUE(mouse_.GetPointer(0)->dragging);
}

TEST_F(MouseManagerTest, ListenersHearThePlainFormBeforeTheIndexedOneInListOrder) {
  MouseRecorder b(mouse_, log_, "B");
  // Both recorders need -1, or the press of pointer 3 below would not reach the log.
  b.pointer = a_.pointer = -1;
  mouse_.ButtonDown(0, 0);
  // A gets both forms before B gets its first one; the forms are not sent in two rounds over the
  // list.
  EXPECT_EQ(Take(), (Events{"A:Down(0)", "A:DownN(0,0)", "B:Down(0)", "B:DownN(0,0)"}));
  // Other pointers raise the indexed form alone.
  mouse_.ButtonDown(3, 1);
  EXPECT_EQ(Take(), (Events{"A:DownN(3,1)", "B:DownN(3,1)"}));
  mouse_.MouseMove(0, Vec2(0.25f, 0.0f));
  // The move is logged before an update runs, and starts from 0, where a new pointer stands.
  EXPECT_EQ(Take(), (Events{"A:Move(0.0000->0.2500)", "A:MoveN(0,0.0000->0.2500)",
                            "B:Move(0.0000->0.2500)", "B:MoveN(0,0.0000->0.2500)"}));
  mouse_.MouseEnter(0);
  mouse_.MouseLeave(0);
  EXPECT_EQ(Take(), (Events{"A:Enter", "A:EnterN(0)", "B:Enter", "B:EnterN(0)", "A:Leave",
                            "A:LeaveN(0)", "B:Leave", "B:LeaveN(0)"}));
}

TEST_F(MouseManagerTest, ANewListenerTakesTheFirstVacantEntry) {
  auto b = std::make_unique<MouseRecorder>(mouse_, log_, "B");
  MouseRecorder c(mouse_, log_, "C");
  // Leaves a gap between A and C. D, created next, fills it and therefore hears events before C,
  // although C is older.
  b.reset();
  MouseRecorder d(mouse_, log_, "D");
  mouse_.MouseWheel(0, 120);
  EXPECT_EQ(Take(), (Events{"A:Wheel(1)", "A:WheelN(0,1)", "D:Wheel(1)", "D:WheelN(0,1)",
                            "C:Wheel(1)", "C:WheelN(0,1)"}));
  mouse_.AddListener(&c);
  mouse_.MouseWheel(0, 120);
  // Three listeners with two forms each make six events; adding C again would have made eight.
  EXPECT_EQ(Take().size(), 6u) << "a listener already registered is not added twice";
}

TEST_F(MouseManagerTest, DisabledListenersHearNothing) {
  MouseRecorder b(mouse_, log_, "B");
  a_.SetEnabled(false);
  mouse_.ButtonDown(0, 0);
  mouse_.Update(0.01f);
  // The update is too short for a hover, so the held events are all that it adds.
  EXPECT_EQ(Take(), (Events{"B:Down(0)", "B:DownN(0,0)", "B:Held(0)", "B:HeldN(0,0)"}));
  // A comes back at its old place ahead of B: disabling does not give up the entry.
  a_.SetEnabled(true);
  mouse_.ButtonUp(0, 0);
  EXPECT_EQ(Take(), (Events{"A:Up(0)", "A:UpN(0,0)", "B:Up(0)", "B:UpN(0,0)"}));
}

TEST_F(MouseManagerTest, AListenerDestroyedByAHandlerIsSkippedForTheRestOfTheEvent) {
  auto b = std::make_unique<MouseRecorder>(mouse_, log_, "B");
  auto c = std::make_unique<MouseRecorder>(mouse_, log_, "C");
  // C stands behind A in the list, so it is destroyed before the press reaches it and logs
  // nothing.
  a_.onButtonDown = [&] { c.reset(); };
  // B destroys itself in its plain handler: its indexed handler must not run.
  b->onButtonDown = [&] { b.reset(); };
  mouse_.ButtonDown(0, 0);
  // A outlives its own hook and so still gets the indexed form, unlike B.
  EXPECT_EQ(Take(), (Events{"A:Down(0)", "A:DownN(0,0)", "B:Down(0)"}));
}

// One wheel delta and the first event it should produce.
struct WheelCase {
  int delta;
  const char* event;
};

TEST_F(MouseManagerTest, TheWheelDeltaBecomesItsSign) {
  const WheelCase cases[] = {
      {120, "A:Wheel(1)"}, {240, "A:Wheel(1)"},   {1, "A:Wheel(1)"},
      {-120, "A:Wheel(-1)"}, {-1, "A:Wheel(-1)"}, {0, "A:Wheel(0)"},
  };
  for (const WheelCase& c : cases) {
    mouse_.MouseWheel(0, c.delta);
    const Events events = Take();
    // Has to be fatal, because front() on an empty vector is undefined.
    ASSERT_FALSE(events.empty());
    // Only the plain event is compared, and the indexed one follows it. A delta of 0 still raises
    // an event, with step 0.
    EXPECT_EQ(events.front(), c.event) << c.delta;
  }
}

TEST_F(MouseManagerTest, PointersAndButtonsOutsideTheTablesAreIgnored) {
  a_.pointer = -1;
  // Pointers run from 0 to 10 and buttons from 0 to 2, so 11 and 3 are the first values past the
  // end, with -1 just before the start.
  mouse_.ButtonDown(11, 0);
  mouse_.ButtonDown(-1, 0);
  mouse_.ButtonDown(0, 3);
  mouse_.ButtonUp(0, -1);
  mouse_.MouseMove(11, Vec2(0.5f, 0.5f));
  mouse_.MouseWheel(12, 120);
  EXPECT_EQ(Take(), Events{});
  EXPECT_EQ(mouse_.GetPointer(11), nullptr);
  EXPECT_EQ(mouse_.GetPointer(-1), nullptr);
  ASSERT_NE(mouse_.GetPointer(10), nullptr);
  // An untouched button already knows its number, and its hold timer rests at -1 rather than 0.
  EXPECT_EQ(mouse_.GetPointer(10)->buttons[2].button, 2);
  EXPECT_EQ(mouse_.GetPointer(10)->buttons[2].holdTimer, -1.0f);
}

TEST_F(MouseManagerTest, AHandlerMayRegisterListenersWhileTheLockIsHeld) {
  mouse_.EnableLock(true);
  EXPECT_TRUE(mouse_.HasLock());
  std::unique_ptr<MouseRecorder> late;
  // The recorder's constructor registers it, so the manager is entered again from inside its own
  // event while the lock is on.
  a_.onButtonDown = [&] { late = std::make_unique<MouseRecorder>(mouse_, log_, "L"); };
  mouse_.ButtonDown(0, 0);
  a_.onButtonDown = nullptr;
  // Drops the log of the press, so the test leaves open whether L heard the event during which it
  // was added.
  Take();
  mouse_.ButtonUp(0, 0);
  EXPECT_EQ(Take(), (Events{"A:Up(0)", "A:UpN(0,0)", "L:Up(0)", "L:UpN(0,0)"}));
  mouse_.EnableLock(false);
  EXPECT_FALSE(mouse_.HasLock());
}

TEST_F(MouseManagerTest, TheCursorIsTheStoredPositionWhileTheWindowIsNotActive) {
  mouse_.MouseMove(0, Vec2(0.25f, 0.75f));
  EXPECT_EQ(mouse_.GetCursorPos(0).x, 0.25f) << "no window handler";
  // From here on a host exists, though the manager is not told of it; each step then removes one
  // more reason to use the stored position.
  FakeInputHost host;
  host.active = false;
  EXPECT_EQ(mouse_.GetCursorPos(0).y, 0.75f);
  host.active = true;
  EXPECT_EQ(mouse_.GetCursorPos(0).y, 0.75f) << "no window to measure in";
  // A pointer outside the table yields zero instead of a stored position.
  EXPECT_EQ(mouse_.GetCursorPos(11).x, 0.0f);
}

TEST_F(MouseManagerTest, TheActiveWindowReadsTheSystemCursorClamped) {
  if (!Win32Window::InitVideo()) GTEST_SKIP() << "No display can be had; run under xvfb-run.";
  std::unique_ptr<Win32Window> window(Win32Window::Create("cursor", 400, 200));
  ASSERT_NE(window, nullptr);
  window->Show();
  FakeInputHost host;
  host.window = window.get();
  // The cursor is scaled by this client size: 100 of 400 gives 0.25, and 150 of 200 gives 0.75.
  host.clientWidth = 400;
  host.clientHeight = 200;
  SDL_WarpMouseInWindow(window->GetSdlWindow(), 100, 150);
  const Vec2 inside = mouse_.GetCursorPos(0);
  EXPECT_FLOAT_EQ(inside.x, 0.25f);
  EXPECT_FLOAT_EQ(inside.y, 0.75f);
  // Left of and below the window.
  int left, top;
  SDL_GetWindowPosition(window->GetSdlWindow(), &left, &top);
  // One pixel left of the window, or column 0 if the window touches the screen edge; x is 0 either
  // way. The 300 lies beyond the height of 200, so y is clamped to 1.
  SDL_WarpMouseGlobal(left > 0 ? left - 1 : 0, top + 300);
  const Vec2 outside = mouse_.GetCursorPos(0);
  EXPECT_EQ(outside.x, 0.0f);
  EXPECT_EQ(outside.y, 1.0f);
}

}  // namespace
