// The item-state controller: entering a first and a later state, offsets, rotations and images,
// keywords, clicks, signals, animation ends, linked children, the save text and the volumes.
#include "hom/items/hom_item_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/actions/hom_action_registry.h"
#include "hom/data/item_data.h"
#include "hom/data/item_state_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item_registry.h"
#include "hom/rooms/hom_room.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/room_layout_file.h"
#include "tests/support/keyword_store.h"
#include "tests/support/log_capture.h"
#include "tests/support/probe_actions.h"

namespace {

using hom::HOMItem;
using hom::HOMItemState;
using hom::Placement;
using hom::StateClick;
using hom::StateTiming;
using Lines = std::vector<std::string>;

// State offsets count pixels of a 1366 × 768 screen, although the fixture's room is 800 × 600, so
// expected places are worked out with these factors: OffsetY = 20 moves an item down by 20 / 768,
// about 0.026 of the screen height.
constexpr float kPixelX = 1.0f / 1366.0f;
constexpr float kPixelY = 1.0f / 768.0f;

// The actions the states run are probes done at once: KNOCK, ARRIVED, BELL, ENDED, USED.
constexpr const char* kItemStateRecords = R"({
  { Name = "shut", Image = "+_shut", Rotation = 0, OffsetX = 0, OffsetY = 0, Duration = 2,
    OnChangeTo = "ARRIVED", OnLeftClick = "KNOCK", LeftClick = "open", RightClick = "locked",
    Keywords = "k1:open,k2:locked", SignalActions = "ring['BELL']", SignalTransitions = "ring['locked']",
    CorrectVolume = 2 },
  { Name = "open", Image = "door_open", Rotation = 90, OffsetY = 20, Duration = 0, OnChangeTo = "ARRIVED",
    IsCorrect = true, PassiveState = true },
  { Name = "ajar", Rotation = 90, OffsetY = 20, Duration = -1, OnChangeTo = "ARRIVED" },
  { Name = "locked", Image = "+_locked", OffsetX = 30, Duration = 1, OnChangeTo = "ARRIVED",
    OnAnimEnd = "ENDED", AnimationEnd = "open" },
  { Name = "turned", Rotation = 180, Duration = 1, OnChangeTo = "ARRIVED" },
  { Name = "spun", Rotation = 90, Duration = 1, Children = "lid,knob", ChildRotation = "knob[0.5]",
    LinkRotation = true, LinkRotatePos = true },
  { Name = "bare", Image = "+" },
  { Name = "plain" },
})";

// The record is found by the item name, so an item made as "door" has USED as its own use. The
// state tests tell this action apart from the KNOCK of a state's click.
constexpr const char* kItemStateItems = R"({
  { Name = "door", IsVisible = true, IsActive = true, OnUse = "USED" },
})";

// Builds the tables, the room and the probe actions anew for each test. The tables and registries
// are reached through static calls and outlive a test, so whatever the constructor hooks in, the
// destructor has to take out again.
class HOMItemStateTest : public ::testing::Test {
 protected:
  HOMItemStateTest() {
    // The journal is shared by all tests of the program; lines left by an earlier one would turn
    // up in the first Ran().
    ProbeJournal().clear();
    hom::HOMActionRegistry::Instance().Reset();
    hom::HOMActionFactory& factory = hom::HOMActionFactory::Instance();
    for (const char* name : {"KNOCK", "ARRIVED", "BELL", "ENDED", "USED"}) {
      factory.Register(name, &CreateProbeNow, hom::HOMActionFactory::Replace::kReplace);
    }
    states_ = data_.Read<hom::ItemStateData>(kItemStateRecords);
    items_ = data_.Read<hom::ItemData>(kItemStateItems);
    // The controller gets a plain pointer, while states_ keeps the ownership. The table must
    // therefore stay alive until the pointer is cleared in the destructor.
    HOMItemState::UseStateTable(states_.get());
    HOMItem::UseItemTable(items_.get());
    room_ = std::make_unique<hom::HOMRoom>();
    // Pixel sizes given to Make become screen fractions through this size: 80 / 800 and 60 / 600
    // are both 0.1, and 160 × 120 is 0.2 × 0.2.
    room_->SetPixelSize(800, 600);
  }
  ~HOMItemStateTest() override {
    // The room goes first because it owns the items and they own their controllers; these are
    // destroyed while the tables and registries they use are still in place.
    room_.reset();
    HOMItemState::UseStateTable(nullptr);
    HOMItem::UseItemTable(nullptr);
    hom::HOMItemRegistry::Instance().Reset();
    hom::HOMActionFactory::Instance().Reset();
    hom::HOMActionRegistry::Instance().Reset();
  }

  // An item of the room at (80, 60) pixels of the 800 × 600 screen, 160 × 120 large.
  FakeItem& Make(const std::string& name, int x = 80, int y = 60) {
    auto item = std::make_unique<FakeItem>(room_.get());
    // Taken before the pointer is moved away. The item itself stays where it is on the heap, so
    // the reference holds for as long as the room does. Several items may share a name, as loops
    // make a new "door" for each case.
    FakeItem& made = *item;
    made.Init(name, "door", x, y, 160, 120, 5, "");
    room_->AddItem(std::move(item));
    return made;
  }
  // The item's controller, made on first use.
  static HOMItemState& State(HOMItem& item) {
    // An item restored from a store already has its controller, which is then kept.
    if (!item.GetItemState()) item.AdoptItemState(std::make_unique<HOMItemState>(item));
    return *item.GetItemState();
  }
  // The actions run since the last call.
  static Lines Ran() {
    Lines ran;
    for (const std::string& line : ProbeJournal()) {
      // The prefix is 8 characters long, so "execute KNOCK" gives "KNOCK". Lines of other kinds
      // are skipped, yet the clear below drops them too.
      if (line.rfind("execute ", 0) == 0) ran.push_back(line.substr(8));
    }
    ProbeJournal().clear();
    return ran;
  }
  // Updates in steps of dt until the action ran or the time is up; the seconds it took, or -1.
  static float SecondsUntil(HOMItemState& state, const std::string& action, float dt, float limit) {
    // The small margin keeps the last step when the summed floats land just above the limit: steps
    // of 0.1 up to 2.0 may not add up to exactly 2.0.
    for (float t = dt; t <= limit + 1e-4f; t += dt) {
      state.Update(dt);
      // Empties the journal at each step, so other actions that ran on the way are lost to the
      // caller. An action still unread from before the call would count for the first step; call
      // Ran() first where that matters.
      const Lines ran = Ran();
      if (std::find(ran.begin(), ran.end(), action) != ran.end()) return t;
    }
    return -1.0f;
  }

  hom::HOMSysOpt options_;
  DataFolder data_;
  LogCapture log_;
  ScopedKeywordStore keywords_;
  RecordingItemStore store_;
  std::unique_ptr<hom::ItemStateData> states_;
  std::unique_ptr<hom::ItemData> items_;
  std::unique_ptr<hom::HOMRoom> room_;
};

TEST_F(HOMItemStateTest, TheFirstStateTakesItsPlaceAtOnceALaterOneMovesThereAndThenRunsOnChangeTo) {
  // "open" has Duration 0 and "ajar" -1: both keep the 2 s and 180 degrees per second of "shut".
  for (const char* later : {"open", "ajar"}) {
    SCOPED_TRACE(later);
    FakeItem& door = Make("door");
    // Put out of place and turned, so that taking the first state's place and rotation at once can
    // be seen.
    door.SetPosition(Vec2(0.5f, 0.5f), Placement::kAbsolute);
    door.SetRotation(33.0f, hom::RotationTarget::kItem);
    const Vec2 home = door.GetHomePosition();
    HOMItemState& state = State(door);

    state.SetStateByName("shut", StateTiming::kNow);
    EXPECT_EQ(door.GetPosition(Placement::kAbsolute), home);
    EXPECT_FLOAT_EQ(door.GetRotation(), 0.0f);
    state.Update(0.5f);
    // A first state has no change to finish, so its OnChangeTo does not run even after time has
    // passed.
    EXPECT_EQ(Ran(), Lines{});

    state.SetStateByName(later, StateTiming::kNow);
    EXPECT_EQ(door.GetPosition(Placement::kAbsolute), home);
    state.Update(1.0f);
    // Half of the 2 s has passed, hence half of the 20 pixels. The turn is done already: 90
    // degrees at 180 per second take 0.5 s.
    EXPECT_NEAR(door.GetPosition(Placement::kAbsolute).y, home.y + 10 * kPixelY, 1e-5f);
    EXPECT_NEAR(door.GetPosition(Placement::kAbsolute).x, home.x, 1e-6f);
    EXPECT_NEAR(door.GetRotation(), 90.0f, 1e-3f);
    EXPECT_EQ(Ran(), Lines{});
    const float seconds = SecondsUntil(state, "ARRIVED", 0.25f, 3.0f);
    // One second of the move is left, and the step that ends exactly there must not report yet.
    // With steps of 0.25 the action may come at 1.25 or 1.5.
    EXPECT_GT(seconds, 1.0f);
    EXPECT_LE(seconds, 1.5f);
    EXPECT_EQ(door.GetPosition(Placement::kAbsolute), home + Vec2(0.0f, 20 * kPixelY));
    EXPECT_EQ(SecondsUntil(state, "ARRIVED", 0.25f, 1.0f), -1.0f);  // once only
  }
}

TEST_F(HOMItemStateTest, AChangeRunsOnChangeToOnlyOnceTheTurnHasArrivedToo) {
  FakeItem& door = Make("door");
  HOMItemState& state = State(door);
  // Entered just to make "turned" a later state; as the first one it would take its rotation at
  // once and run no action.
  state.SetStateByName("plain", StateTiming::kNow);
  // No move at all: 180 degrees at 360 per second take half a second.
  state.SetStateByName("turned", StateTiming::kNow);
  const float seconds = SecondsUntil(state, "ARRIVED", 0.1f, 2.0f);
  // The window admits the step that completes the turn at about 0.5 s and the one after it, with
  // room for float error in the summed steps.
  EXPECT_GT(seconds, 0.45f);
  EXPECT_LE(seconds, 0.65f);
  EXPECT_FLOAT_EQ(door.GetRotation(), 180.0f);
}

TEST_F(HOMItemStateTest, EnteringTheCurrentStateAgainDoesNothing) {
  FakeItem& door = Make("door");
  HOMItemState& state = State(door);
  int changes = 0;
  // The address of the counter serves both as the key of the listener and as the data handed to
  // the lambda, which captures nothing.
  hom::HOMItemRegistry::Instance().OnStateChanged.SetListener(
      &changes, [](HOMItem*, void* count, void*) { ++*static_cast<int*>(count); }, nullptr);
  state.SetStateByName("shut", StateTiming::kNow);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(store_.lines.back(), "record door");

  store_.lines.clear();
  state.SetStateByName("shut", StateTiming::kNow);
  // Another spelling by case and the delayed way in: the update below gives a pending state its
  // chance to be entered, and still nothing is counted or recorded.
  state.SetStateByName("SHUT", StateTiming::kNextUpdate);
  state.Update(0.1f);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(store_.lines, Lines{});
  // The counter is a local variable, so the listener must be gone before the test returns.
  hom::HOMItemRegistry::Instance().OnStateChanged.RemoveListener(&changes);
}

TEST_F(HOMItemStateTest, AnAxisOrRotationNotGivenKeepsWhatTheItemHas) {
  struct Case {
    const char* state;
    Vec2 pixels;  // from the default place
    // When set, pixels is not used and the item is expected where the test moved it.
    bool keepsPlace;
    float rotation;
  };
  // Giving one axis is enough to leave the present place: "locked" ends at x = 0.1 + 30 / 1366,
  // about 0.122, and at the default y of 0.1, not at the 0.5 it was moved to. Rotation is judged
  // on its own.
  const Case cases[] = {
      {"open", Vec2(0, 20), false, 90.0f},    // x not given: the default x
      {"locked", Vec2(30, 0), false, 33.0f},  // y and rotation not given
      {"plain", Vec2(), true, 33.0f},         // nothing given: the item stays where it is
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    FakeItem& door = Make("door");
    const Vec2 moved(0.5f, 0.5f);
    door.SetPosition(moved, Placement::kAbsolute);
    door.SetRotation(33.0f, hom::RotationTarget::kItem);
    // The first state of a new item, so place and rotation are final without an update.
    State(door).SetStateByName(c.state, StateTiming::kNow);
    const Vec2 expected =
        c.keepsPlace ? moved : door.GetHomePosition() + Vec2(c.pixels.x * kPixelX, c.pixels.y * kPixelY);
    EXPECT_EQ(door.GetPosition(Placement::kAbsolute), expected);
    EXPECT_FLOAT_EQ(door.GetRotation(), c.rotation);
  }
}

TEST_F(HOMItemStateTest, AnImageWithAPlusIsASuffixOfTheBaseImageWhichComesBackAfterIt) {
  struct Case {
    const char* state;
    const char* image;
  };
  // One after the other on the same item, whose base image is "door".
  const Case cases[] = {
      {"shut", "door_shut"},  {"open", "door_open"}, {"locked", "door_locked"},
      {"plain", "door"},      {"bare", "+"},         {"turned", "+"},
  };
  FakeItem& door = Make("door");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    State(door).SetStateByName(c.state, StateTiming::kNow);
    EXPECT_EQ(door.GetImage(), c.image);
  }
}

TEST_F(HOMItemStateTest, TheFirstKeywordPairThatHoldsIsEnteredByTheNextUpdateAfterARefresh) {
  struct Case {
    const char* keywords;
    bool refresh;
    const char* entered;
  };
  // With both keywords set the pairs "k1:open,k2:locked" both hold, and the first one listed wins.
  // With none set, the refresh leaves the state as it is.
  const Case cases[] = {
      {"k1, k2", true, "open"},
      {"k2", true, "locked"},
      {"", true, "shut"},
      {"k1, k2", false, "shut"},  // nothing asked the keywords again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keywords);
    // The keyword store lasts for the whole test, so keywords of the previous case would otherwise
    // still hold.
    keywords_.Clear();
    keywords_.Set(c.keywords);
    FakeItem& door = Make("door");
    HOMItemState& state = State(door);
    state.SetStateByName("shut", StateTiming::kNow);
    if (c.refresh) door.RefreshFromKeywords();
    // The refresh just marks the controller; the pairs are looked at in the update. No time needs
    // to pass for that, so a step of 0 is enough.
    EXPECT_EQ(state.GetStateName(), "shut");
    state.Update(0.0f);
    EXPECT_EQ(state.GetStateName(), c.entered);
    EXPECT_FALSE(state.IsMarkedForRefresh());
  }
}

TEST_F(HOMItemStateTest, ClicksRunTheirActionsAndChangeStateAtTheNextUpdate) {
  struct Case {
    StateClick click;
    Lines ran;
    const char* entered;
  };
  // "shut" names a state for the right click but no action, so that click changes state without
  // running anything.
  const Case cases[] = {
      {StateClick::kLeft, {"KNOCK"}, "open"},
      {StateClick::kRight, {}, "locked"},
  };
  for (const Case& c : cases) {
    FakeItem& door = Make("door");
    HOMItemState& state = State(door);
    state.OnClick(c.click);  // no state yet: nothing
    EXPECT_EQ(state.GetPendingName(), "");
    state.SetStateByName("shut", StateTiming::kNow);
    state.OnClick(c.click);
    EXPECT_EQ(Ran(), c.ran);
    // The action has run within the click, but the new state is still pending.
    EXPECT_EQ(state.GetStateName(), "shut");
    state.Update(0.1f);
    EXPECT_EQ(state.GetStateName(), c.entered);
  }
}

TEST_F(HOMItemStateTest, AStateTakesTheItemsUseUnlessItIsPassive) {
  struct Case {
    const char* state;
    Lines ran;
  };
  const Case cases[] = {
      {"shut", {"KNOCK"}},  // the state's click, not the item's use
      {"open", {"USED"}},   // passive: the item's own use runs after the state's click
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    FakeItem& door = Make("door");
    State(door).SetStateByName(c.state, StateTiming::kNow);
    // Throws away whatever entering the state wrote, so that what follows comes from the use
    // alone.
    Ran();
    // The point is the centre of the door, which covers 0.1 to 0.3 on both axes.
    door.OnUse(Vec2(0.2f, 0.2f));
    EXPECT_EQ(Ran(), c.ran);
  }
}

TEST_F(HOMItemStateTest, ASignalRunsItsActionsThenMakesItsStatePending) {
  FakeItem& door = Make("door");
  HOMItemState& state = State(door);
  // Without a state there is no signal list to look in, so the signal is ignored.
  state.OnSignal("ring");
  EXPECT_EQ(Ran(), Lines{});
  state.SetStateByName("shut", StateTiming::kNow);

  // A signal that "shut" does not list: it runs nothing and leaves nothing pending.
  state.OnSignal("knock");
  EXPECT_EQ(Ran(), Lines{});
  EXPECT_EQ(state.GetPendingName(), "");
  state.OnSignal("ring");
  // The action runs inside the signal call, while "locked" waits for the update below.
  EXPECT_EQ(Ran(), Lines{"BELL"});
  state.Update(0.1f);
  EXPECT_EQ(state.GetStateName(), "locked");
}

TEST_F(HOMItemStateTest, AnAnimationEndIsHeardOnceTheNewImageIsVisibleAndFinishesTheChangeFirst) {
  FakeItem& door = Make("door");
  HOMItemState& state = State(door);
  hom::HOMItemRegistry& registry = hom::HOMItemRegistry::Instance();
  state.SetStateByName("plain", StateTiming::kNow);
  state.SetStateByName("locked", StateTiming::kNow);  // a new image: waits for visibility

  // Three ends that must go unheard: before any update, after an update of no time, and after time
  // passed with the item hidden. Hearing one would run ENDED too early and leave for "open" before
  // the image was shown.
  registry.OnAnimationEnded.Notify(&door);
  state.Update(0.0f);  // no time passed
  registry.OnAnimationEnded.Notify(&door);
  door.SetVisible(false);
  state.Update(0.1f);
  registry.OnAnimationEnded.Notify(&door);
  EXPECT_EQ(Ran(), Lines{});

  door.SetVisible(true);
  state.Update(0.1f);
  registry.OnAnimationEnded.Notify(&door);
  // The move of "locked" takes 1 s and just 0.2 s have passed, so the animation end cuts it short:
  // ENDED runs, then ARRIVED. The save text has no previous state any more, and "open" is entered
  // in the next update.
  EXPECT_EQ(Ran(), (Lines{"ENDED", "ARRIVED"}));
  EXPECT_EQ(state.GetSaveText(), "locked");
  state.Update(0.1f);
  EXPECT_EQ(state.GetStateName(), "open");
}

TEST_F(HOMItemStateTest, AnAnimationEndForAnItemWhoseControllerIsAnotherIsAProgrammingError) {
  FakeItem& door = Make("door");
  State(door).SetStateByName("plain", StateTiming::kNow);
  // A second controller for the same item that is not adopted by it. It listens from its
  // construction on, so both controllers hear the notification.
  HOMItemState stray(door);
  log_.Clear();
  hom::HOMItemRegistry::Instance().OnAnimationEnded.Notify(&door);
  EXPECT_TRUE(log_.HasMessage(MSG_FATAL, "hom_item_state", "--- PROGRAMMER ASSERT!!! ---"));
  // Exactly one: the adopted controller accepts the notification and the stray one reports it.
  EXPECT_EQ(log_.Count(MSG_FATAL, "PROGRAMMER ASSERT"), 1);
}

TEST_F(HOMItemStateTest, LinkedChildrenTurnByTheirFactorsAndSwingRoundThePivot) {
  // The centre lies at pixel (380, 260). The lid's is at (540, 260), and 160 / 800 is 0.2; the
  // knob's is at (380, 380), and 120 / 600 is 0.2.
  FakeItem& door = Make("door", 300, 200);
  FakeItem& lid = Make("lid", 460, 200);    // its centre 0.2 to the right of the door's
  FakeItem& knob = Make("knob", 300, 320);  // 0.2 below
  HOMItemState& state = State(door);
  state.SetStateByName("plain", StateTiming::kNow);
  const Vec2 centre = door.GetCenter(Placement::kAbsolute);
  state.SetStateByName("spun", StateTiming::kNow);
  ASSERT_TRUE(door.HasChild(&lid));
  ASSERT_TRUE(door.HasChild(&knob));
  // One second in small steps. At 360 degrees per second the quarter turn is over after 0.25 s,
  // and the children follow it step by step, hence the tolerances below.
  for (int i = 0; i < 10; ++i) state.Update(0.1f);

  EXPECT_FLOAT_EQ(door.GetRotation(), 90.0f);
  EXPECT_NEAR(lid.GetRotation(), 90.0f, 1e-3f);
  // The factor 0.5 scales the knob's own rotation, not its swing: its arm below still makes the
  // full quarter. The lid has no factor listed and turns by 1.
  EXPECT_NEAR(knob.GetRotation(), 45.0f, 1e-3f);
  // Turned by a quarter the other way round in screen units: right goes up, down goes right.
  const Vec2 lidArm = lid.GetCenter(Placement::kAbsolute) - centre;
  const Vec2 knobArm = knob.GetCenter(Placement::kAbsolute) - centre;
  EXPECT_NEAR(lidArm.x, 0.0f, 1e-3f);
  EXPECT_NEAR(lidArm.y, -0.2f, 1e-3f);
  EXPECT_NEAR(knobArm.x, 0.2f, 1e-3f);
  EXPECT_NEAR(knobArm.y, 0.0f, 1e-3f);

  // A rotation given to the state is wrapped and turns the children the short way back.
  state.SetRotation(-270.0f);
  EXPECT_FLOAT_EQ(door.GetRotation(), 90.0f);
  EXPECT_NEAR(knob.GetRotation(), 45.0f, 1e-3f);
  // 360 wraps to 0, a turn of -90, and the knob goes from 45 back to 0. The long way of +270 would
  // leave it at 45 + 135 = 180.
  state.SetRotation(360.0f);
  EXPECT_FLOAT_EQ(state.GetRotation(), 0.0f);
  EXPECT_NEAR(lid.GetRotation(), 0.0f, 1e-3f);
  EXPECT_NEAR(knob.GetRotation(), 0.0f, 1e-3f);
  EXPECT_NEAR((lid.GetCenter(Placement::kAbsolute) - centre).x, 0.2f, 1e-3f);

  // Leaving the state frees its children.
  state.SetStateByName("plain", StateTiming::kNow);
  EXPECT_FALSE(door.HasChild(&lid));
  EXPECT_FALSE(door.HasChild(&knob));
}

TEST_F(HOMItemStateTest, MovingChildrenToAnAngleSetsTheirRotationAndLeavesTheirPlaces) {
  struct Case {
    const char* name;
    // The first flag links the rotation, the second the position.
    hom::ChildLinks links;
    float lidTurn;  // the lid's rotation afterwards; it starts at 10
  };
  const Case cases[] = {
      {"rotation", {true, false}, 30.0f},
      {"both", {true, true}, 30.0f},
      {"position alone", {false, true}, 10.0f},
      {"neither", {false, false}, 10.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeItem& door = Make("door", 300, 200);
    FakeItem& lid = Make("lid", 460, 200);
    door.AddChild(&lid);
    lid.SetRotation(10.0f, hom::RotationTarget::kItem);
    const Vec2 place = lid.GetPosition(Placement::kAbsolute);
    // kTo gives the angle itself: the lid goes from 10 to 30, not to 40. A linked position makes
    // no difference here, since there is no angle to swing by.
    State(door).MoveLinkedChildren(30.0f, hom::ChildMove::kTo, c.links);
    EXPECT_FLOAT_EQ(lid.GetRotation(), c.lidTurn);
    EXPECT_EQ(lid.GetPosition(Placement::kAbsolute), place);
    // Moved by an angle without a state, the factor is 1 and the pivot swings with a linked
    // position.
    State(door).MoveLinkedChildren(90.0f, hom::ChildMove::kBy, c.links);
    // kBy adds to the present rotation: 30 + 90 = 120 where the rotation is linked, otherwise 10
    // stays.
    EXPECT_FLOAT_EQ(lid.GetRotation(), c.links.rotation ? c.lidTurn + 90.0f : c.lidTurn);
    // True on both sides or false on both: the place changes exactly when the position is linked.
    EXPECT_EQ(lid.GetPosition(Placement::kAbsolute) == place, !c.links.position);
  }
}

TEST_F(HOMItemStateTest, TheSaveTextNamesThePreviousStateWhileAChangeRuns) {
  FakeItem& door = Make("door");
  HOMItemState& state = State(door);
  EXPECT_EQ(state.GetSaveText(), "");
  state.SetStateByName("shut", StateTiming::kNow);
  // The first state is entered without a change, so no previous state is named.
  EXPECT_EQ(state.GetSaveText(), "shut");
  state.SetStateByName("open", StateTiming::kNow);
  EXPECT_EQ(state.GetSaveText(), "open[shut]");
  ASSERT_GT(SecondsUntil(state, "ARRIVED", 0.5f, 3.0f), 0.0f);
  EXPECT_EQ(state.GetSaveText(), "open");
}

TEST_F(HOMItemStateTest, RestoringAChangeAnimatesItAndRestoringAStateEntersItAtOnce) {
  struct Case {
    const char* text;
    bool animated;
  };
  // The name in brackets decides. A known previous state makes it a change that still has to run;
  // an unknown one is treated like none at all.
  const Case cases[] = {{"open[shut]", true}, {"open", false}, {"open[nosuch]", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    FakeItem& door = Make("door");
    const Vec2 target = door.GetHomePosition() + Vec2(0.0f, 20 * kPixelY);
    HOMItemState& state = State(door);
    // The item already has a state, so entering "open" in the ordinary way would animate; the
    // restored text alone must decide.
    state.SetStateByName("locked", StateTiming::kNow);
    state.RestoreState(c.text);
    state.Update(0.1f);
    EXPECT_EQ(state.GetStateName(), "open");
    EXPECT_EQ(door.GetPosition(Placement::kAbsolute) == target, !c.animated);
    const float seconds = SecondsUntil(state, "ARRIVED", 0.5f, 3.0f);
    // Entering at once runs no OnChangeTo, so the action is found just for the text with a valid
    // previous state.
    EXPECT_EQ(seconds > 0.0f, c.animated);
    EXPECT_EQ(door.GetPosition(Placement::kAbsolute), target);
  }
}

TEST_F(HOMItemStateTest, TheStoreKeepsAChangeInProgressAndTheRestoredItemFinishesItInItsUpdate) {
  hom::HOMItemStateStore saved;
  // Takes the place of the fixture's store, so that the texts can be read back.
  hom::HOMItemStateStore::SetCurrent(&saved);
  FakeItem& before = Make("door");
  State(before).SetStateByName("shut", StateTiming::kNow);
  State(before).SetStateByName("open", StateTiming::kNow);
  ASSERT_NE(saved.Find("door"), nullptr);
  // Entering the state has already written the running change to the store, without a separate
  // save.
  EXPECT_EQ(saved.Find("door")->stateText, "open[shut]");

  FakeItem& after = Make("door");  // restored from the store as it is made
  ASSERT_NE(after.GetItemState(), nullptr);
  // Goes through the item's own update, which has to drive the controller. A step of 0.1 s of the
  // 2 s leaves the change unfinished, so the text keeps its brackets.
  after.Update(0.1f);
  EXPECT_EQ(after.GetItemState()->GetStateName(), "open");
  EXPECT_EQ(after.GetItemState()->GetSaveText(), "open[shut]");
  EXPECT_GT(SecondsUntil(*after.GetItemState(), "ARRIVED", 0.5f, 3.0f), 0.0f);
  // Arriving writes to the store again, this time without the previous state.
  EXPECT_EQ(saved.Find("door")->stateText, "open");
  // The local store ends with this test, while the items live on until the fixture's destructor.
  hom::HOMItemStateStore::SetCurrent(&store_);
}

TEST_F(HOMItemStateTest, UnknownStatesAreLoggedAndChangeNothing) {
  FakeItem& door = Make("door");
  HOMItemState& state = State(door);
  state.SetStateByName("shut", StateTiming::kNow);
  log_.Clear();

  state.SetStateByName("nosuch", StateTiming::kNow);
  EXPECT_TRUE(log_.HasMessage(MSG_BADDATA, "hom_item_state", "Attempting to set invalid state nosuch for item door !!"));
  EXPECT_EQ(state.GetStateName(), "shut");
  state.SetStateByName("nosuch", StateTiming::kNextUpdate);
  state.Update(0.1f);
  EXPECT_EQ(state.GetStateName(), "shut");
  // A null state is reported as fatal, but the call returns and the current state stays.
  state.SetState(nullptr);
  EXPECT_TRUE(log_.HasMessage(MSG_FATAL, "hom_item_state", "--- PROGRAMMER ASSERT!!! ---"));
  EXPECT_EQ(state.GetStateName(), "shut");

  state.RestoreState("nosuch[shut]");
  EXPECT_TRUE(log_.HasMessage(MSG_BADDATA, "hom_item_state", "Warning!! Could not restore item state nosuch[shut] !!"));
  state.Update(0.1f);
  // Unlike a refused set, a refused restore does not keep the current state: the text is empty,
  // and the valid name in brackets is not used instead.
  EXPECT_EQ(state.GetSaveText(), "");
}

TEST_F(HOMItemStateTest, TheCorrectVolumeIsTheLayoutVolumeThatHoldsTheWholeItem) {
  // The door lies at (0.1, 0.1) to (0.3, 0.3) of the screen.
  struct Case {
    const char* what;
    Vec2 min;
    Vec2 max;
    int type;
    bool layout;
    bool inCorrect;
    bool inAny;
  };
  // The state's CorrectVolume = 2 counts from one and the layout's type from zero, so type 1 is
  // the volume looked for. Touching edges count as inside, while a volume starting at x = 0.2 cuts
  // the door in half.
  const Case cases[] = {
      {"inside volume 2", Vec2(0.0f, 0.0f), Vec2(0.5f, 0.5f), 1, true, true, true},
      {"edges included", Vec2(0.1f, 0.1f), Vec2(0.3f, 0.3f), 1, true, true, true},
      {"half outside", Vec2(0.2f, 0.0f), Vec2(0.5f, 0.5f), 1, true, false, false},
      {"inside volume 1 only", Vec2(0.0f, 0.0f), Vec2(0.5f, 0.5f), 0, true, false, true},
      {"no layout", Vec2(0.0f, 0.0f), Vec2(0.5f, 0.5f), 1, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new room for each case, so volumes do not add up. The old room takes its items with it,
    // and references from the previous case end there.
    room_ = std::make_unique<hom::HOMRoom>();
    room_->SetPixelSize(800, 600);
    if (c.layout) {
      RoomLayoutFile file;
      file.layout.AddVolume(c.min, c.max, c.type);
      ASSERT_NE(file.LoadInto(*room_, "volumes"), nullptr);
    }
    FakeItem& door = Make("door");
    HOMItemState& state = State(door);
    state.SetStateByName("shut", StateTiming::kNow);
    EXPECT_TRUE(state.HasCorrectVolume());
    EXPECT_EQ(state.GetCorrectVolumeIndex(), 1);
    EXPECT_EQ(state.IsInCorrectVolume(), c.inCorrect);
    // Number 0 asks for any volume, whatever its type.
    EXPECT_EQ(state.IsInVolume(0), c.inAny);

    state.SetStateByName("open", StateTiming::kNow);
    EXPECT_FALSE(state.HasCorrectVolume());
    EXPECT_EQ(state.GetCorrectVolumeIndex(), -1);
    // "open" names no volume, so the answer is no even where the door still lies inside one.
    EXPECT_FALSE(state.IsInCorrectVolume());
  }
}

TEST_F(HOMItemStateTest, StateQueriesAnswerForTheCurrentStateAndPassiveWithoutOne) {
  FakeItem& door = Make("door");
  HOMItemState& state = State(door);
  // Without a state the controller counts as passive, which leaves the use to the item itself.
  EXPECT_TRUE(state.IsPassive());
  EXPECT_FALSE(state.IsCorrect());
  state.SetStateByName("shut", StateTiming::kNow);
  EXPECT_FALSE(state.IsPassive());
  EXPECT_FALSE(state.IsCorrect());
  state.SetStateByName("open", StateTiming::kNow);
  EXPECT_TRUE(state.IsPassive());
  EXPECT_TRUE(state.IsCorrect());
}

}  // namespace
