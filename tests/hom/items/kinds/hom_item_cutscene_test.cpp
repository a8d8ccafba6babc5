// The cutscene item: its actor cutscene stands still while the item is hidden, is drawn again over
// a glow, and its custom actions reach the item, the room or another item. The roomitem actor:
// it stands for an item of the current room, forgets it when the item or the room goes, and
// leaves it to its room when the cutscene goes.
#include "hom/items/kinds/hom_item_cutscene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cutscene/actors/cutscene.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/data/room_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item_factory.h"
#include "hom/items/hom_item_registry.h"
#include "hom/items/kinds/hom_cutscene_room_item.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_manager.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_actor.h"
#include "tests/support/fake_items.h"
#include "tests/support/probe_actions.h"
#include "tests/support/recording_rooms.h"

namespace {

using hom::HOMItemCutscene;
using Lines = std::vector<std::string>;

// Who an action was made for: the item's name, or "room" for the room itself.
Lines& CutsceneActionTargets() {
  // The list outlives a single test, so the fixture clears it before each one and the routing test
  // clears it before each case.
  static Lines targets;
  return targets;
}

// Notes the target when the action is made, not when it runs, so an empty list proves that no
// action was created at all. The probe finishes on execution and leaves nothing pending for the
// next case.
std::unique_ptr<hom::HOMAction> CreateTargetProbe(hom::HOMItem* target, const hom::ActionInfo* record,
                                                  hom::HOMRoom* room) {
  CutsceneActionTargets().push_back(target ? target->GetName() : "room");
  auto probe = std::make_unique<ProbeAction>(target, record, room);
  probe->finishOnExecute = true;
  return probe;
}

// Builds a room by hand, without the room manager. The fake "probe" actor kind logs what the
// cutscene passes on, so the tests can see whether time and drawing reached the actor.
class HOMItemCutsceneTest : public ::testing::Test {
 protected:
  HOMItemCutsceneTest() {
    CutsceneActionTargets().clear();
    // kReplace lets every test install the probe again under the same name; the destructor resets
    // the shared factory.
    hom::HOMActionFactory::Instance().Register("TAG", &CreateTargetProbe, hom::HOMActionFactory::Replace::kReplace);
    data_.Write("cutscenes/scene.lua", "Cutscene = { Actors = { 'Keeper' } }\n"
                                       "Keeper = { Type = 'probe', FromData = 'keeper', Frames = { {} } }");
    hall_.Name = "Hall";
    // The room takes its name through this record, and the name is what a CustomTarget is compared
    // with. hall_ is declared before room_ and so is destroyed after it.
    room_.SetInfo(&hall_);
    room_.SetPixelSize(800, 600);
  }
  ~HOMItemCutsceneTest() override {
    hom::HOMActionFactory::Instance().Reset();
    hom::HOMItemRegistry::Instance().Reset();
  }

  // The params name the cutscene file without folder or extension: "scene" loads
  // cutscenes/scene.lua. The file must be written before this call, since Init loads it. The room
  // owns the item behind the returned reference.
  HOMItemCutscene& Add(const std::string& name, const std::string& params) {
    auto item = std::make_unique<HOMItemCutscene>(&room_);
    item->Init(name, "", 80, 60, 160, 120, 1, params);
    HOMItemCutscene& added = *item;
    room_.AddItem(std::move(item));
    return added;
  }

  hom::HOMSysOpt options_;
  DataFolder data_;
  RecordingItemStore store_;
  ScopedFakeActorKind actors_{"probe"};
  hom::RoomInfo hall_;
  hom::HOMRoom room_;
};

TEST_F(HOMItemCutsceneTest, AHiddenItemStandsStillBaseItemStateIncluded) {
  HOMItemCutscene& item = Add("intro", "scene");
  ASSERT_EQ(item.GetCutscene().GetActors().size(), 1u);
  EXPECT_EQ(item.GetTypeName(), "cutscene");

  item.Update(0.5f);
  // Reference value for the checks below: a further 1 s update that reached the actor would change
  // this 0.5.
  EXPECT_FLOAT_EQ(actors_.log.updated, 0.5f);

  // The base update clamps the alpha: an alpha left above 1 shows whether it ran.
  for (bool hiddenFlag : {true, false}) {
    // Two ways of not being shown, one at a time: first the hidden flag with visibility on, then
    // no hidden flag with visibility off. Either one must stop both the cutscene and the base
    // update.
    SCOPED_TRACE(hiddenFlag);
    item.SetHidden(hiddenFlag);
    item.SetVisible(hiddenFlag);
    item.SetAlpha(3.0f);
    item.Update(1.0f);
    EXPECT_FLOAT_EQ(actors_.log.updated, 0.5f);
    EXPECT_FLOAT_EQ(item.GetAlpha(), 3.0f);
  }

  // Paused, the cutscene holds while the base item goes on.
  item.SetHidden(false);
  item.SetVisible(true);
  // A pause differs from hiding: the actor's time still stands at 0.5, but the base update runs
  // and brings the alpha from 3 down to 1.
  item.SetPaused(true);
  item.Update(1.0f);
  EXPECT_FLOAT_EQ(actors_.log.updated, 0.5f);
  EXPECT_FLOAT_EQ(item.GetAlpha(), 1.0f);
}

TEST_F(HOMItemCutsceneTest, TheCutsceneIsDrawnWithTheItemAndAgainOverAGlow) {
  // Params and image are both empty, so the item's own name picks the file, cutscenes/scene.lua.
  HOMItemCutscene& item = Add("scene", "");
  // An actor shows once its first frame started.
  item.Update(0.0f);
  item.Draw(Vec2(0.1f, 0.1f), Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_EQ(actors_.log.rendered.size(), 1u);
  // The log keeps adding up, so 2 means that the overlay rendered the actor exactly once more.
  item.DrawOverlay(Vec2(0.1f, 0.1f), Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_EQ(actors_.log.rendered.size(), 2u);
}

TEST_F(HOMItemCutsceneTest, CustomActionsGoToTheItemTheRoomOrTheNamedItem) {
  auto door = std::make_unique<FakeItem>(&room_);
  door->Init("door", "", 0, 0, 10, 10, 1, "");
  room_.AddItem(std::move(door));

  // An empty target means the item that plays the cutscene. "hALL" still reaches the room "Hall",
  // as the comparison ignores case. A name that fits neither the room nor an item in it is dropped
  // without making an action.
  const struct {
    const char* target;
    Lines heard;
  } cases[] = {
      {"", {"intro"}},
      {"hALL", {"room"}},
      {"door", {"door"}},
      {"nobody", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    // The same file is rewritten for each target, and the item added afterwards reads the new
    // text.
    data_.Write("cutscenes/route.lua", std::string("Cutscene = { Actors = { 'Caller' } }\n"
                                                   "Caller = { Type = 'probe', Frames = { { CustomAction = 'TAG[x]', "
                                                   "CustomTarget = '") + c.target + "' } } }");
    CutsceneActionTargets().clear();
    HOMItemCutscene& item = Add("intro", "route");
    // No time needs to pass: the zero update starts the first frame, and starting it fires the
    // custom action.
    item.Update(0.0f);
    EXPECT_EQ(CutsceneActionTargets(), c.heard);
    // The returned owner is dropped at once, which destroys the item, so the next round has a
    // single "intro" in the room. The reference must not be used after this.
    room_.TakeItem(&item);
  }

  // An item outside any room runs only what is meant for itself.
  HOMItemCutscene loose(nullptr);
  loose.SetName("loose");
  loose.SetImage("route");
  CutsceneActionTargets().clear();
  // Updates the cutscene directly, so the item's own state cannot be what keeps the action from
  // running.
  loose.GetCutscene().Update(0.0f);
  EXPECT_TRUE(CutsceneActionTargets().empty());
}

TEST_F(HOMItemCutsceneTest, TheFactoryMakesTheKindAndThePreviewSwitchSkipsTheLoad) {
  hom::HOMItemFactory factory;
  hom::RegisterCutsceneItemKind(factory);
  hom::ItemDescriptor descriptor;
  // The text splits into the item name "intro", the kind "cutscene" and the params "scene".
  // CreateItem only makes the object and fills the descriptor; loading waits for the Init below.
  std::unique_ptr<hom::HOMItem> made = factory.CreateItem("intro[cutscene:scene]", &room_, &descriptor);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetTypeName(), "cutscene");

  // The switch is static and shared by all items, so it is turned off again right after the one
  // Init it is meant for; left on, it would stop later tests from loading their files.
  hom::HOMItem::SetPreviewLoad(true);
  made->Init(descriptor.name, "", 0, 0, 10, 10, 1, descriptor.params);
  hom::HOMItem::SetPreviewLoad(false);
  EXPECT_TRUE(static_cast<HOMItemCutscene&>(*made).GetCutscene().GetActors().empty());
  EXPECT_TRUE(actors_.log.shown.empty());
}

// ---- the roomitem actor ----

class HOMCutsceneRoomItemTest : public ::testing::Test {
 protected:
  // The actor kind must be registered before a scene with Type 'roomitem' is loaded. The room
  // comes from the room manager, because the actor finds its room there and hears from it when the
  // room goes. "Ghost" names an item that the room does not hold.
  HOMCutsceneRoomItemTest() {
    hom::RegisterRoomItemActor();
    data_.Write("cutscenes/door.lua", "Cutscene = { Actors = { 'Door', 'Ghost' } }\n"
                                      "Door = { Type = 'roomitem', FromData = 'door', Frames = { {} } }\n"
                                      "Ghost = { Type = 'roomitem', FromData = 'ghost', Frames = {} }");
    room_ = hom::HOMRoomManager::Instance().AcquireRoom(FakeState(1), hom::RoomPlacement::kStacked);
    room_->SetPixelSize(800, 600);
    auto door = std::make_unique<FakeItem>(room_);
    // On 800 × 600 pixels the test point (0.2, 0.2) is pixel (160, 120), inside this 160 × 120
    // item placed at (80, 60); (0.6, 0.6) is pixel (480, 360), outside it.
    door->Init("door", "door.png", 80, 60, 160, 120, 1, "");
    door->SetActive(true);
    door_ = door.get();
    room_->AddItem(std::move(door));
  }
  // The scenes are locals of the tests and are gone by now. The manager is reset first, which
  // drops the room and its items, then the kind is taken out of the shared actor factory.
  ~HOMCutsceneRoomItemTest() override {
    hom::HOMRoomManager::Instance().Reset();
    cutscene::ActorFactory::Instance().Remove(hom::HOMCutsceneRoomItem::kKind);
    hom::HOMItemRegistry::Instance().Reset();
  }

  // The cast is unchecked and the lookup is used without a null test: name only actors that the
  // loaded file declares with Type 'roomitem'.
  hom::HOMCutsceneRoomItem& Actor(cutscene::ActorCutscene& scene, const char* name) {
    return static_cast<hom::HOMCutsceneRoomItem&>(*scene.FindActor(name)->visual);
  }

  hom::HOMSysOpt options_;
  DataFolder data_;
  RecordingItemStore store_;
  // Belongs to the room manager, and door_ belongs to this room; both pointers are dead once the
  // room is released.
  hom::HOMRoom* room_ = nullptr;
  FakeItem* door_ = nullptr;
};

TEST_F(HOMCutsceneRoomItemTest, TheActorStandsForTheRoomsItemUntilItLeavesTheRoom) {
  cutscene::ActorCutscene scene;
  ASSERT_TRUE(scene.Load("cutscenes/door.lua"));
  hom::HOMCutsceneRoomItem& door = Actor(scene, "Door");
  hom::HOMCutsceneRoomItem& ghost = Actor(scene, "Ghost");
  EXPECT_TRUE(door.UpdatesItself());
  EXPECT_EQ(door.GetRoom(), room_);
  EXPECT_EQ(door.GetItem(), door_);

  const Vec2 onDoor(0.2f, 0.2f);
  const Vec2 offDoor(0.6f, 0.6f);
  EXPECT_TRUE(door.HitTest(onDoor));
  EXPECT_FALSE(door.HitTest(offDoor));
  // Playing an animation on the actor sets the image of the item it stands for.
  door.PlayAnimation("door_open.png");
  EXPECT_EQ(door_->GetImage(), "door_open.png");

  // An unknown item leaves the actor without one.
  EXPECT_EQ(ghost.GetItem(), nullptr);
  EXPECT_FALSE(ghost.HitTest(onDoor));
  // Without an item the call does nothing; it is here to show that it does not crash.
  ghost.PlayAnimation("x.png");

  // Taken out of the room, the item still answers until the actor's next update.
  std::unique_ptr<hom::HOMItem> taken = room_->TakeItem(door_);
  ASSERT_NE(taken, nullptr);
  EXPECT_TRUE(door.HitTest(onDoor));
  // The actor notices that the item has left during its update, even one of no length.
  door.Update(0.0f);
  EXPECT_EQ(door.GetItem(), nullptr);
  EXPECT_FALSE(door.HitTest(onDoor));
  door.PlayAnimation("door_closed.png");
  // The later animation did not reach the item, which keeps the image set while the actor still
  // stood for it.
  EXPECT_EQ(taken->GetImage(), "door_open.png");
}

TEST_F(HOMCutsceneRoomItemTest, ReleasingItsRoomForgetsRoomAndItemAndOnlyThatRoomCounts) {
  auto scene = std::make_unique<cutscene::ActorCutscene>();
  ASSERT_TRUE(scene->Load("cutscenes/door.lua"));
  hom::HOMCutsceneRoomItem& door = Actor(*scene, "Door");

  // A second room, with another state, is acquired and released while the actor is bound to the
  // first; the actor must compare rooms and not drop its item on just any release.
  hom::HOMRoom* other = hom::HOMRoomManager::Instance().AcquireRoom(FakeState(2), hom::RoomPlacement::kStacked);
  hom::HOMRoomManager::Instance().ReleaseRoom(other);
  EXPECT_EQ(door.GetItem(), door_);

  // Room and item are forgotten during the release itself, with no update in between. From here on
  // room_ and door_ must not be used.
  hom::HOMRoomManager::Instance().ReleaseRoom(room_);
  EXPECT_EQ(door.GetRoom(), nullptr);
  EXPECT_EQ(door.GetItem(), nullptr);
  EXPECT_FALSE(door.HitTest(Vec2(0.2f, 0.2f)));

  // The cutscene deletes its roomitem actors, which stop listening to the room manager.
  scene.reset();
  hom::HOMRoom* again = hom::HOMRoomManager::Instance().AcquireRoom(FakeState(1), hom::RoomPlacement::kStacked);
  hom::HOMRoomManager::Instance().ReleaseRoom(again);
}

TEST_F(HOMCutsceneRoomItemTest, TheCutsceneNeitherDrivesNorDeletesTheRoomsItem) {
  auto scene = std::make_unique<cutscene::ActorCutscene>();
  ASSERT_TRUE(scene->Load("cutscenes/door.lua"));
  // Sets a known image, so the check at the end can tell whether the cutscene changed the item.
  door_->SetImage("door.png");
  scene->Update(0.5f);
  scene->Update(0.5f);
  scene->Render(Vec2(0.0f, 0.0f), 1.0f);
  // Started and finished are both checked, so the item was left alone by a cutscene that really
  // ran, not by one that never began.
  EXPECT_TRUE(scene->FindActor("Door")->started);
  EXPECT_TRUE(scene->IsFinished());
  scene.reset();
  // The item is its room's: still listed and whole once the cutscene and its handles are gone.
  const std::vector<hom::HOMItem*>& items = room_->GetItems();
  // Looks for the pointer itself in the room's list before using it, since door_ would be dangling
  // if the scene had deleted the item.
  ASSERT_NE(std::find(items.begin(), items.end(), door_), items.end());
  EXPECT_EQ(door_->GetImage(), "door.png");
  // Calls into the item to show that it still answers, beyond being listed.
  EXPECT_TRUE(door_->HitTest(Vec2(0.2f, 0.2f)));
}

}  // namespace
