// Every complaint of the item appearance, movement, animation and effect keywords, with the scene
// left as it was.
#include "hom/actions/hom_actions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/actions/hom_action.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/items/hom_item_queue.h"
#include "tests/hom/actions/item_actions_fixture.h"
#include "tests/support/data_folder.h"
#include "tests/support/room_layout_file.h"

namespace {

// A room effect that runs until stopped.
class EndlessRoomFX : public hom::HOMRoomFX {
 public:
  using HOMRoomFX::HOMRoomFX;
  void OnStart() override {}
  void Update(float) override {}
  void Render(const Vec2&, float) override {}
};

// Runs actions without any runner, so a test sees what an action itself does at its start, on
// ticks and on its stop, even with no room at all.
class HOMActionsLogTest : public ItemActionsTest {
 protected:
  // Builds the token's actions for the room (or none) with lamp as the default item and runs
  // each until it is done: started, then ticked in 1 s steps for at most 10 s.
  std::vector<bool> RunAlone(const std::string& token, hom::HOMRoom* room) {
    // Owns the actions, which are deleted when the helper returns; the caller gets one flag for
    // each, telling whether it was done straight after Start.
    hom::ActionList actions;
    hom::HOMActionFactory::Instance().CreateActions(actions, token, room, lamp_);
    std::vector<bool> doneAtOnce;
    for (const auto& action : actions) {
      action->Start();
      doneAtOnce.push_back(action->IsDone());
      // The limit keeps an action that never ends from hanging the test. Such an action is stopped
      // all the same, so reaching the limit isn't reported as a failure here.
      for (int i = 0; i < 10 && !action->IsDone(); ++i) action->Tick(1.0f);
      action->Stop();
    }
    return doneAtOnce;
  }
};

TEST_F(HOMActionsLogTest, EveryFaultIsLoggedAndFinishesTheActionLeavingTheSceneAlone) {
  FakeItem* hero = Add("hero", "biped");
  // Active but not visible, which makes cupboard an item that exists and still can't be clicked.
  FakeItem* hidden = Add("cupboard");
  hidden->SetActive(true);
  hidden->SetVisible(false);
  FakeItem* queued = Add("door");
  queued->SetActive(true);
  // Door already waits in the queue, so TRIGGER_ITEM[door] can't set up its own entry. This one
  // entry must also be the only one left at the end.
  ASSERT_TRUE(hom::HOMItemQueue::Instance().EnqueueClick(queued, Vec2(), 0, hom::QueueForce::kForced));
  hom::HOMRoomFXFactory::Instance().Register(
      "fog", [](hom::HOMRoom* room) { return std::make_unique<EndlessRoomFX>(room); },
      hom::HOMRoomFXFactory::Present::kReplace);
  // The effect must be running before the loop, as the last case expects the comment about an
  // existing fog.
  ASSERT_NE(room_->StartEffect("fog"), nullptr);
  const DataFolder folder;  // where the laid-out room finds its layout
  // The kLaidOut cases load a layout into this same room and it stays there. The kBare case must
  // therefore stand before them in the table.
  hom::HOMRoom bare;  // a room without a layout
  bare.SetName("Bare");

  // Chooses the room the token is built for: the fixture's own, none, or bare before or after it
  // gets a layout.
  enum Where { kHall, kNoRoom, kBare, kLaidOut };
  const struct {
    const char* token;
    Where where;
    // Checked together with the text: a missing or bad argument is bad data or an error, while
    // adding an effect that already runs is only a comment.
    int level;
    const char* message;
  } cases[] = {
      {"SHOW_ITEM[$ghost]", kHall, MSG_BADDATA, "SHOW_ITEM[$ghost] Invalid item passed to SHOW_ITEM: ghost"},
      {"HIDE_ITEM[$ghost|1]", kHall, MSG_BADDATA, "HIDE_ITEM[$ghost|1] Invalid item passed to HIDE_ITEM: ghost"},
      {"DELETE_ITEM[$ghost]", kHall, MSG_BADDATA, "DELETE_ITEM[$ghost] Invalid item passed to HIDE_ITEM: ghost"},
      {"GROW_ITEM[$ghost|2]", kHall, MSG_ERROR, "No valid item passed to Action_Scale 2"},
      {"SHRINK_ITEM[$ghost]", kHall, MSG_ERROR, "No valid item passed to Action_Scale "},
      {"GLOW_ITEM[$ghost]", kHall, MSG_ERROR, "No valid item to glow!"},
      {"DEMO_GLOW[$ghost]", kHall, MSG_ERROR, "No valid item to glow!"},
      {"HINT_ITEM[$ghost]", kHall, MSG_ERROR, "No valid item to hint!"},
      {"HINT_ITEM_TUTORIAL", kNoRoom, MSG_ERROR, "No valid room to hint item!"},
      {"SET_ACTIVE[$ghost|1]", kHall, MSG_BADDATA, "SET_ACTIVE[$ghost|1] Set Item Attribute cannot find item ghost!"},
      {"KILL_ITEM[$ghost]", kHall, MSG_BADDATA, "KILL_ITEM[$ghost] Set Item Attribute cannot find item ghost!"},
      {"MOVE_ITEM[$ghost|1|2]", kHall, MSG_BADDATA, "MOVE_ITEM[$ghost|1|2] Mover action needs a valid item!"},
      {"MOVE_ITEM[|5]", kHall, MSG_BADDATA, "MOVE_ITEM[|5] Mover action need at least Var1 and Var2 set!"},
      {"MOVE_ITEM_RELATIVE[-9999|10]", kHall, MSG_BADDATA,
       "MOVE_ITEM_RELATIVE[-9999|10] Mover action needs valid coordinates in Var1 and Var2!!!"},
      {"MOVE_ITEM_WAYPOINT[$ghost|1]", kHall, MSG_BADDATA, "MOVE_ITEM_WAYPOINT[$ghost|1] Mover action needs a valid item!"},
      {"MOVE_ITEM_WAYPOINT", kHall, MSG_BADDATA, "MOVE_ITEM_WAYPOINT Mover action need at least Var1 set!"},
      {"MOVE_ITEM_WAYPOINT[1]", kNoRoom, MSG_BADDATA, "MOVE_ITEM_WAYPOINT[1] Mover action needs a valid room!"},
      {"MOVE_ITEM_WAYPOINTSET[1]", kBare, MSG_BADDATA, "MOVE_ITEM_WAYPOINTSET[1] Mover action needs a valid room layout!"},
      {"MOVE_ITEM_WAYPOINTSET[0,-1,9]", kLaidOut, MSG_BADDATA,
       "MOVE_ITEM_WAYPOINTSET[0,-1,9] Mover action found no valid waypoints!!!"},
      {"MOVE_ITEM_WAYPOINT[-1,77]", kLaidOut, MSG_BADDATA, "MOVE_ITEM_WAYPOINT[-1,77] Mover action found no valid waypoints!!!"},
      {"PLACE_ITEM[$ghost|lamp]", kHall, MSG_BADDATA, "PLACE_ITEM[$ghost|lamp] Item ghost doesn't exist!"},
      {"PLACE_ITEM", kHall, MSG_BADDATA, "PLACE_ITEM PLACE_ITEM action need Var1 to place item!"},
      {"PLACE_ITEM[nowhere]", kHall, MSG_BADDATA, "PLACE_ITEM[nowhere] Item nowhere doesn't exist!"},
      {"SET_ANIMATION[$ghost|walk]", kHall, MSG_ERROR, "Set animation action needs a valid item!"},
      {"CHANGE_ANIMATION[$hero]", kHall, MSG_ERROR, "Set animation action need at least Var1 set!"},
      {"TRIGGER_ITEM", kHall, MSG_BADDATA, "TRIGGER_ITEM trigger_item action requires at least Var1 set!"},
      {"TRIGGER_ITEM[lamp]", kNoRoom, MSG_BADDATA, "TRIGGER_ITEM[lamp] needs a valid room!"},
      {"TRIGGER_ITEM[nowhere]", kHall, MSG_BADDATA, "Could not find item 'nowhere' in room 'Hall' !!"},
      {"TRIGGER_ITEM[cupboard|PROBE_NOW[yes]|PROBE_NOW[no]]", kHall, MSG_BADDATA,
       "TRIGGER_ITEM[cupboard|PROBE_NOW[yes]|PROBE_NOW[no]] cannot trigger item 'cupboard', item is not clickable!!"},
      {"TRIGGER_ITEM[door]", kHall, MSG_BADDATA, "Failed to properly setup trigger_item action for item 'door' !!"},
      {"CREATE_EFFECT[$ghost|probe]", kHall, MSG_BADDATA, "CREATE_EFFECT[$ghost|probe] Create effect needs a valid item!"},
      {"CREATE_EFFECT_CURSOR[probe]", kNoRoom, MSG_BADDATA, "CREATE_EFFECT_CURSOR[probe] Create effect needs a valid room!"},
      {"CREATE_EFFECT", kHall, MSG_BADDATA, "CREATE_EFFECT Create effect need at least Var1 set!"},
      {"CREATE_EFFECT[nothing]", kHall, MSG_BADDATA, "CREATE_EFFECT[nothing] Create effect failed, nothing does not exist!!!"},
      {"CREATE_EFFECT_CURSOR[nothing|lamp|far]", kHall, MSG_BADDATA,
       "CREATE_EFFECT_CURSOR[nothing|lamp|far] Create effect failed, nothing does not exist!!!"},
      {"ADD_ROOMFX[fog]", kNoRoom, MSG_BADDATA, "ADD_ROOMFX[fog] Room effect needs a valid room!"},
      {"REMOVE_ROOMFX", kHall, MSG_BADDATA, "REMOVE_ROOMFX Room effect need at least Var1 set!"},
      {"ADD_ROOMFX[fog|thick]", kHall, MSG_COMMENT, "Room effect fog already exists!!!"},
  };
  // Taken after the set-up items were added. No case may change it, which shows for instance that
  // a failed CREATE_EFFECT leaves no item behind.
  const size_t items = room_->GetItems().size();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.token);
    // Otherwise a message from an earlier case could satisfy this one, as GLOW_ITEM and DEMO_GLOW
    // expect the same text.
    log_.Clear();
    hom::HOMRoom* room = room_.get();
    if (c.where == kNoRoom) room = nullptr;
    if (c.where == kBare) room = &bare;
    if (c.where == kLaidOut) {
      // One waypoint, UID 1 of type 1: neither type 0 nor UID 77 names it.
      RoomLayoutFile file;
      file.layout.CreateWaypoint(Vec2(0.5f, 0.5f), 1, 0.0f, -1, -1);
      ASSERT_NE(file.LoadInto(bare, "hall"), nullptr);
      room = &bare;
    }
    // The lamp is the default item of each token, so this guards against a fallback:
    // MOVE_ITEM[$ghost|1|2] must complain about ghost and not move the lamp instead.
    const Vec2 lampAt = lamp_->GetPosition(hom::Placement::kAbsolute);
    const std::vector<bool> doneAtOnce = RunAlone(c.token, room);
    // A faulty token must still build its one action, and the flag read next needs it. There rfind
    // with position 0 is a prefix test: it gives 0 for HINT_ITEM[$ghost] and HINT_ITEM_TUTORIAL,
    // so those two are expected not to be done at once.
    ASSERT_EQ(doneAtOnce.size(), 1u);
    // The hint keywords wait for their run timer; every other fault finishes at once.
    EXPECT_EQ(doneAtOnce[0], std::string(c.token).rfind("HINT_ITEM", 0) != 0);
    EXPECT_TRUE(log_.HasMessage(c.level, "hom_actions", c.message));
    EXPECT_EQ(room_->GetItems().size(), items);
    EXPECT_EQ(lamp_->GetPosition(hom::Placement::kAbsolute), lampAt);
    EXPECT_TRUE(lamp_->IsVisible());
    // The nested PROBE_NOW actions of the cupboard case must run on neither branch when the
    // trigger is refused.
    EXPECT_TRUE(ProbeJournal().empty());
  }
  EXPECT_EQ(hero->GetImage(), "hero.png");
  // This is the door click from the set-up; no failed trigger added an entry or took that one
  // away.
  EXPECT_EQ(hom::HOMItemQueue::Instance().GetWaitingCount(), 1u);
}

}  // namespace
