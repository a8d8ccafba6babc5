// Pointer gestures on items: press, click, drag, drop, click-to-carry and their cancellation.

#include "hom/items/hom_drag_tracker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/screens/ui_popup.h"
#include "core/frame_timer.h"
#include "hom/hom_sys_opt.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "tests/support/fake_clock.h"
#include "tests/support/fake_items.h"
#include "ui/input/mouse_manager.h"

namespace {

using hom::HOMDragTracker;
using hom::HOMItem;
using hom::ReleaseLookup;

// The mouse over a detached room with a box and a crate, a frame timer on a clock the test
// moves, and the tracker subscribed to the events that cancel gestures.
class HOMDragTrackerTest : public ::testing::Test {
 protected:
  // The member initialisers have already run, so the room handle is added before Startup and has
  // to survive it. The body then gives the items their places and puts the pointer on the middle
  // of the box: 0.55 of 800 by 600 is pixel (440, 330).
  HOMDragTrackerTest() {
    timer_.SetSmoothing(0.0f);
    HOMDragTracker::UseFrameTimer(&timer_);
    tracker_.Startup();
    room_.SetDetached(true);
    room_.SetPixelSize(800, 600);
    box_->Init("box", "", 400, 300, 80, 60, 2, "");
    crate_->Init("crate", "", 100, 100, 80, 60, 3, "");
    // Items without a record start inactive, and inactive items cannot be dragged.
    box_->SetActive(true);
    crate_->SetActive(true);
    Move(Vec2(0.55f, 0.55f));
  }
  // Runs before the members are destroyed, so the tracker singleton is shut down and loses its
  // timer while the timer, room and items are still alive.
  ~HOMDragTrackerTest() override {
    tracker_.Shutdown();
    HOMDragTracker::UseFrameTimer(nullptr);
    mouse().ButtonUp(0, 0);
    mouse().MouseMove(0, Vec2());
  }

  static input::MouseManager& mouse() { return input::MouseManager::Instance(); }
  void Move(const Vec2& position) { mouse().MouseMove(0, position); }
  // Puts the pointer over the item (null: over nothing).
  void Hover(HOMItem* item) { room_.SetPointerItem(0, item); }
  // One frame of seconds, then the handle's update.
  int Step(float seconds, int flags = 0, hom::DragFilter filter = nullptr, void* data = nullptr) {
    // The timer has to see the new time before the tracker asks it for the frame's length.
    clock_.now += seconds;
    timer_.Update();
    return tracker_.Update(handle_, &position_, &item_, flags, filter, data, 0);
  }

  HOMDragTracker& tracker_ = HOMDragTracker::Instance();
  hom::HOMSysOpt options_;
  FakeClock clock_;
  // Needs the clock declared above it, as members are built in order of declaration.
  FrameTimer timer_{clock_};
  hom::HOMRoom room_;
  // The items are held by pointer so that a test can destroy one in the middle of a gesture. They
  // stand below the room and so die before it.
  std::unique_ptr<FakeItem> box_ = std::make_unique<FakeItem>(&room_);
  std::unique_ptr<FakeItem> crate_ = std::make_unique<FakeItem>(&room_);
  int32_t handle_ = tracker_.AddRoomHandle(&room_, ReleaseLookup::kByMode);
  Vec2 position_;
  HOMItem* item_ = nullptr;
};

// Ids must not come back, or a caller holding an old id would silently drive somebody else's
// handle.
TEST_F(HOMDragTrackerTest, HandleIdsCountUpAndAreNeverReused) {
  int32_t second = tracker_.AddItemHandle(box_.get(), ReleaseLookup::kByMode);
  EXPECT_EQ(second, handle_ + 1);
  // RemoveHandle takes its argument by reference and sets it to 0, so the id is copied for the
  // lookups that follow.
  const int32_t removed = second;
  tracker_.RemoveHandle(second);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(tracker_.FindHandle(removed), nullptr);
  // With a first id of n, the removed handle had n + 1 and the new one gets n + 2, although n + 1
  // is free.
  EXPECT_EQ(tracker_.AddRoomHandle(&room_, ReleaseLookup::kByMode), removed + 1);

  // An item without a room gets no handle; like a null room or a null item it is answered with 0.
  FakeItem loose(nullptr);
  EXPECT_EQ(tracker_.AddRoomHandle(nullptr, ReleaseLookup::kByMode), 0);
  EXPECT_EQ(tracker_.AddItemHandle(nullptr, ReleaseLookup::kByMode), 0);
  EXPECT_EQ(tracker_.AddItemHandle(&loose, ReleaseLookup::kByMode), 0);

  // An unknown id answers -1 and leaves the outputs alone.
  position_ = Vec2(7.0f, 8.0f);
  item_ = crate_.get();
  EXPECT_EQ(tracker_.Update(removed, &position_, &item_, 0, nullptr, nullptr, 0), hom::kDragNoHandle);
  EXPECT_EQ(position_.x, 7.0f);
  EXPECT_EQ(item_, crate_.get());
}

TEST_F(HOMDragTrackerTest, APressReleasedInTimeOnTheSameItemIsAClickAtThePressPosition) {
  Hover(box_.get());
  EXPECT_EQ(Step(0.1f), hom::kDragIdle);
  EXPECT_EQ(item_, box_.get());
  mouse().ButtonDown(0, 0);
  std::vector<int> states;
  // The first of these frames registers the press, so the button has been held for 0.3 s after the
  // fourth.
  for (int frame = 0; frame < 4; ++frame) states.push_back(Step(0.1f));
  EXPECT_EQ(states, std::vector<int>(4, hom::kDragPressed));
  mouse().ButtonUp(0, 0);
  // A shift of 0.001 is about 1.4 of 1366 reference pixels, and the release comes at 0.35 s: too
  // little movement and too little time for a drag.
  Move(Vec2(0.551f, 0.55f));
  EXPECT_EQ(Step(0.05f), hom::kDragClicked);
  EXPECT_EQ(item_, box_.get());
  // The click reports where the button went down, not the 0.551 where it came up.
  EXPECT_FLOAT_EQ(position_.x, 0.55f);
  EXPECT_FALSE(tracker_.IsAnyHandleBusy());
}

// Either limit is enough on its own: one case holds without moving, the other moves within a
// single short frame.
TEST_F(HOMDragTrackerTest, HoldingStillOrMovingFarEnoughStartsADrag) {
  const struct Case {
    const char* what;
    float seconds;
    float moveX;
  } cases[] = {
      {"held over half a second", 0.11f, 0.0f},
      {"moved five reference pixels", 0.1f, 5.0f / 1366.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Move(Vec2(0.55f, 0.55f));
    Hover(box_.get());
    Step(0.1f);
    mouse().ButtonDown(0, 0);
    ASSERT_EQ(Step(0.1f), hom::kDragPressed);
    Move(Vec2(0.55f + c.moveX, 0.55f));
    std::vector<int> states;
    // The size check keeps back() off an empty vector, and the cap of seven frames ends the loop
    // if no drag ever starts.
    for (int frame = 0; frame < 7 && (states.empty() || states.back() == hom::kDragPressed); ++frame) {
      states.push_back(Step(c.seconds));
    }
    EXPECT_EQ(states.back(), hom::kDragStarted);
    // Steps of 0.11 s reach 0.44 s on the fourth frame and 0.55 s on the fifth, the first beyond
    // half a second. The moved pointer starts its drag on the first frame.
    EXPECT_EQ(states.size(), c.moveX > 0.0f ? 1u : 5u);
    EXPECT_TRUE(tracker_.IsPointerBusy(0));
    EXPECT_EQ(Step(0.1f), hom::kDragMoving);
    // The item is drawn with the movement the tracker has not read yet.
    Move(Vec2(0.6f, 0.5f));
    Vec2 delta;
    ASSERT_TRUE(tracker_.GetDragDelta(box_.get(), &delta));
    // The delta counts from the position read in the last update, not from the press. After the
    // five pixel move that leaves about 0.0463 instead of 0.05.
    EXPECT_NEAR(delta.x, 0.6f - 0.55f - c.moveX, 1e-5f);
    EXPECT_NEAR(delta.y, -0.05f, 1e-5f);
    // Only the item being dragged has a delta; the crate merely shares the room.
    EXPECT_FALSE(tracker_.GetDragDelta(crate_.get(), &delta));
    mouse().ButtonUp(0, 0);
    EXPECT_EQ(Step(0.1f), hom::kDragDropped);
    EXPECT_EQ(item_, box_.get());
    // The pointer is free again in the same update that reports the drop.
    EXPECT_FALSE(tracker_.IsPointerBusy(0));
  }
}

// A press belongs to whatever was under the pointer when the button went down. Otherwise sweeping
// a held button over the room would pick up items.
TEST_F(HOMDragTrackerTest, APressOffEveryItemNeverPressesTheItemItIsMovedOnto) {
  Hover(nullptr);
  Step(0.1f);
  mouse().ButtonDown(0, 0);
  EXPECT_EQ(Step(0.1f), hom::kDragIdle);
  Hover(box_.get());
  // Eight frames make 0.8 s, longer than the hold that starts a drag, so a late start would show
  // up as well.
  for (int frame = 0; frame < 8; ++frame) {
    EXPECT_EQ(Step(0.1f), hom::kDragIdle);
    EXPECT_EQ(item_, nullptr);
  }
  mouse().ButtonUp(0, 0);
  EXPECT_EQ(Step(0.1f), hom::kDragIdle);
  // The release frame already finds the box again, which lets the very next press take hold.
  EXPECT_EQ(item_, box_.get());
  mouse().ButtonDown(0, 0);
  EXPECT_EQ(Step(0.1f), hom::kDragPressed);
}

// The causes reach the tracker from outside between two updates, and the next update turns them
// into an ordinary drop that still names the item.
TEST_F(HOMDragTrackerTest, PopupsAndInputLocksDropADrag) {
  const struct Case {
    const char* what;
    std::function<void()> cause;
    // The popup events are one-off notices with nothing to take back, while a lock stays until it
    // is removed and would spoil the next case.
    std::function<void()> undo;
  } cases[] = {
      {"popup shown", [] { gameflow::UIPopupManager::Instance().GetShownEvent().Notify(nullptr); }, [] {}},
      {"popup hidden", [] { gameflow::UIPopupManager::Instance().GetHiddenEvent().Notify(nullptr); }, [] {}},
      {"mouse lock", [] { hom::HOMInteractionManager::Instance().AddInputLock(hom::kLockMouse); },
       [] { hom::HOMInteractionManager::Instance().RemoveInputLock(hom::kLockMouse); }},
      {"click lock", [] { hom::HOMInteractionManager::Instance().AddInputLock(hom::kLockClicks); },
       [] { hom::HOMInteractionManager::Instance().RemoveInputLock(hom::kLockClicks); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Hover(box_.get());
    Step(0.1f);
    mouse().ButtonDown(0, 0);
    Step(0.1f);
    // Six frames after the press make 0.6 s, enough to turn it into a drag; the step after them
    // must then report movement.
    for (int frame = 0; frame < 6; ++frame) Step(0.1f);
    ASSERT_EQ(Step(0.1f), hom::kDragMoving);
    c.cause();
    EXPECT_EQ(Step(0.1f), hom::kDragDropped);
    EXPECT_EQ(item_, box_.get());
    c.undo();
    // The button is still down: nothing is pressed until it is released.
    EXPECT_EQ(Step(0.1f), hom::kDragIdle);
    mouse().ButtonUp(0, 0);
    // Shows the tracker the released button, without which the next case could not press.
    Step(0.1f);
  }
}

// A dead item cannot be handed out, so unlike a popup or a lock this ends in idle and not in a
// drop.
TEST_F(HOMDragTrackerTest, DestroyingTheDraggedItemCancelsWithoutAnItem) {
  Hover(box_.get());
  Step(0.1f);
  mouse().ButtonDown(0, 0);
  for (int frame = 0; frame < 7; ++frame) Step(0.1f);
  ASSERT_TRUE(tracker_.IsPointerBusy(0));
  // Takes the box from under the pointer first, so this test covers only the tracker's own hold on
  // it.
  Hover(nullptr);
  box_.reset();
  EXPECT_EQ(Step(0.1f), hom::kDragIdle);
  EXPECT_EQ(item_, nullptr);
  EXPECT_FALSE(tracker_.IsAnyHandleBusy());
}

// The room still has the pressed item under the pointer when it dies: the press is forgotten,
// the room's pointer item reads null, and nothing is pressed until the button comes up.
TEST_F(HOMDragTrackerTest, DestroyingThePressedItemDropsThePressWithoutAnItem) {
  Hover(box_.get());
  Step(0.1f);
  mouse().ButtonDown(0, 0);
  EXPECT_EQ(Step(0.1f), hom::kDragPressed);
  ASSERT_TRUE(tracker_.IsPointerBusy(0));
  box_.reset();
  EXPECT_EQ(room_.GetPointerItem(0), nullptr);
  EXPECT_EQ(Step(0.1f), hom::kDragIdle);
  EXPECT_EQ(item_, nullptr);
  Hover(crate_.get());
  EXPECT_EQ(Step(0.1f), hom::kDragIdle);
  mouse().ButtonUp(0, 0);
  Step(0.1f);
  EXPECT_FALSE(tracker_.IsAnyHandleBusy());
}

// An item handle depends on its one item, a room handle on its room. Destroying the crate
// therefore leaves the handle of the room it lay in.
TEST_F(HOMDragTrackerTest, AnItemHandleGoesWithItsItemAndEveryHandleWithItsRoom) {
  int32_t itemHandle = tracker_.AddItemHandle(crate_.get(), ReleaseLookup::kByMode);
  const int32_t id = itemHandle;
  crate_.reset();
  EXPECT_EQ(tracker_.FindHandle(id), nullptr);
  EXPECT_NE(tracker_.FindHandle(handle_), nullptr);

  hom::HOMRoomManager& rooms = hom::HOMRoomManager::Instance();
  // This room comes from the manager, because here it is ReleaseRoom that has to take the handles
  // with it.
  hom::HOMRoom* shown = rooms.AcquireRoom(nullptr, hom::RoomPlacement::kDetached);
  ASSERT_NE(shown, nullptr);
  const int32_t roomHandle = tracker_.AddRoomHandle(shown, ReleaseLookup::kByMode);
  ASSERT_NE(tracker_.FindHandle(roomHandle), nullptr);
  rooms.ReleaseRoom(shown);
  EXPECT_EQ(tracker_.FindHandle(roomHandle), nullptr);
  // The fixture's room was not released, so its handle stays.
  EXPECT_NE(tracker_.FindHandle(handle_), nullptr);
}

// A filter that turns down each item it is offered and counts the offers. The counter travels
// through the tracker's data pointer, so that pointer must be a Refusals.
struct Refusals {
  static bool Refuse(HOMItem*, void* data) {
    ++static_cast<Refusals*>(data)->asked;
    return false;
  }
  int asked = 0;
};

// Here the release is what counts: the first one picks the box up, the second one puts it down,
// and between them the box is carried with no button held.
TEST_F(HOMDragTrackerTest, ClickToCarryPicksUpOnAClickAndDropsOnTheNext) {
  const int carry = hom::kDragClickToCarry;
  Hover(box_.get());
  EXPECT_EQ(Step(0.1f, carry), hom::kDragIdle);
  EXPECT_EQ(item_, box_.get());
  mouse().ButtonDown(0, 0);
  // In this mode a button going down reports idle, where a normal handle would report a press.
  EXPECT_EQ(Step(0.1f, carry), hom::kDragIdle);
  mouse().ButtonUp(0, 0);
  EXPECT_EQ(Step(0.1f, carry), hom::kDragStarted);
  EXPECT_EQ(item_, box_.get());
  Move(Vec2(0.2f, 0.3f));
  EXPECT_EQ(Step(0.1f, carry), hom::kDragMoving);
  // The carried item follows the pointer itself.
  EXPECT_FLOAT_EQ(position_.x, 0.2f);
  mouse().ButtonDown(0, 0);
  // The second press alone does not let go; the carry goes on until the button comes up.
  EXPECT_EQ(Step(0.1f, carry), hom::kDragMoving);
  mouse().ButtonUp(0, 0);
  EXPECT_EQ(Step(0.1f, carry), hom::kDragDropped);
  EXPECT_EQ(item_, box_.get());
}

// The filter is not asked in each frame, and a refused item is not reported as being under the
// pointer either.
TEST_F(HOMDragTrackerTest, ARefusedItemIsOfferedAgainOnlyWhenTheRefusalTimerRunsOut) {
  Refusals refusals;
  Hover(box_.get());
  std::vector<int> asked;
  for (int frame = 0; frame < 7; ++frame) {
    Step(0.1f, hom::kDragClickToCarry, &Refusals::Refuse, &refusals);
    asked.push_back(refusals.asked);
    EXPECT_EQ(item_, nullptr);
  }
  EXPECT_EQ(asked.front(), 1);
  // With frames of 0.1 s, the fourth comes 0.3 s after the first refusal and brings no new offer;
  // the seventh, at 0.6 s, has seen exactly one more. The timer thus runs out somewhere between
  // the two.
  EXPECT_EQ(asked[3], 1);
  EXPECT_EQ(asked.back(), 2);
}

// Touch input with several fingers: every pointer is tracked on its own.
class MultiTouchOptions : public hom::HOMSysOpt {
 public:
  bool UsesMultiTouch() override { return true; }
};

TEST_F(HOMDragTrackerTest, TwoFingersPressClickAndDragTwoItemsAtOnce) {
  // Creating the options is enough to put them in force: they are not passed to the tracker.
  MultiTouchOptions touch;
  int32_t fingers = tracker_.AddRoomHandle(&room_, ReleaseLookup::kByMode);
  Vec2 positions[2];
  HOMItem* items[2] = {nullptr, nullptr};
  // One frame, then the update of each finger.
  auto frame = [&](float seconds) {
    clock_.now += seconds;
    timer_.Update();
    std::vector<int> states;
    for (int finger = 0; finger < 2; ++finger) {
      states.push_back(tracker_.Update(fingers, &positions[finger], &items[finger], 0, nullptr, nullptr, finger));
    }
    return states;
  };
  using States = std::vector<int>;
  room_.SetPointerItem(0, box_.get());
  room_.SetPointerItem(1, crate_.get());
  mouse().MouseMove(1, Vec2(0.2f, 0.2f));
  mouse().ButtonDown(0, 0);
  mouse().ButtonDown(1, 0);
  // The first frame of a touch finds the item under it; the next presses it.
  EXPECT_EQ(frame(0.1f), (States{hom::kDragIdle, hom::kDragIdle}));
  EXPECT_EQ(frame(0.1f), (States{hom::kDragPressed, hom::kDragPressed}));
  EXPECT_EQ(items[0], box_.get());
  EXPECT_EQ(items[1], crate_.get());
  mouse().ButtonUp(0, 0);
  // One finger's release ends only its own gesture, and the other's press carries on.
  EXPECT_EQ(frame(0.1f), (States{hom::kDragClicked, hom::kDragPressed}));
  EXPECT_EQ(items[0], box_.get());
  EXPECT_FALSE(tracker_.IsPointerBusy(0));
  EXPECT_TRUE(tracker_.IsPointerBusy(1));
  EXPECT_EQ(frame(0.2f), (States{hom::kDragIdle, hom::kDragPressed}));
  // The second finger was pressed in the second frame and has since been held for 0.1 + 0.2 + 0.3
  // = 0.6 s. At 0.3 s, one frame earlier, it was still a press.
  EXPECT_EQ(frame(0.3f), (States{hom::kDragIdle, hom::kDragStarted}));
  // The second finger drags the crate, whatever the first does meanwhile.
  mouse().MouseMove(1, Vec2(0.3f, 0.25f));
  Vec2 delta;
  ASSERT_TRUE(tracker_.GetDragDelta(crate_.get(), &delta));
  EXPECT_NEAR(delta.x, 0.1f, 1e-5f);
  mouse().ButtonDown(0, 0);
  // The returning finger again needs one frame to find the box before it presses, while the drag
  // beside it goes on.
  EXPECT_EQ(frame(0.1f), (States{hom::kDragIdle, hom::kDragMoving}));
  EXPECT_EQ(frame(0.1f), (States{hom::kDragPressed, hom::kDragMoving}));
  mouse().ButtonUp(1, 0);
  EXPECT_EQ(frame(0.1f), (States{hom::kDragPressed, hom::kDragDropped}));
  EXPECT_EQ(items[1], crate_.get());
  mouse().ButtonUp(0, 0);
  // The fixture resets only the first pointer, so the second is put back here.
  mouse().MouseMove(1, Vec2());
  tracker_.RemoveHandle(fingers);
}

// With the plain options a second pointer is answered with idle even though it has an item under
// it and its button down. Step always passes pointer 0, so the update is written out.
TEST_F(HOMDragTrackerTest, WithAMouseOnlyTheFirstPointerIsTracked) {
  room_.SetPointerItem(1, crate_.get());
  mouse().ButtonDown(1, 0);
  for (int frame = 0; frame < 3; ++frame) {
    // Filled anew in each frame to show that the update clears it, unlike an unknown handle, which
    // leaves the outputs as they were.
    item_ = crate_.get();
    clock_.now += 0.1f;
    timer_.Update();
    EXPECT_EQ(tracker_.Update(handle_, &position_, &item_, 0, nullptr, nullptr, 1), hom::kDragIdle);
    EXPECT_EQ(item_, nullptr);
  }
  EXPECT_FALSE(tracker_.IsPointerBusy(1));
  // The destructor releases only pointer 0, and the mouse manager outlives this test.
  mouse().ButtonUp(1, 0);
}

}  // namespace
