// A room's input entry points, pointer items and hover: releases reach the click or the
// inventory press unless the room is edited or the pointer carries a piece; the pointers take
// no items while the room takes no hover, and let go of the one they rested on; the hover
// tooltip follows the held item, the prerequisites and the inventory; the idle counter leads to
// the game state's idle operation.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hom/actions/hom_action_factory.h"
#include "hom/actions/hom_action_sequence.h"
#include "hom/data/item_data.h"
#include "hom/data/item_rule_data.h"
#include "hom/data/room_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/items/hom_drag_item.h"
#include "hom/items/hom_item_queue.h"
#include "hom/items/hom_item_state.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_hooks.h"
#include "hom/save/hom_profile_data.h"
#include "hom/tutorial/hom_tutorial.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_inventory.h"
#include "tests/support/fake_items.h"
#include "tests/support/probe_actions.h"
#include "tutorial/tutorial_data.h"
#include "platform/win32/win32_keyboard.h"
#include "ui/input/keyboard_manager.h"
#include "ui/input/mouse_manager.h"

namespace {

using hom::HOMItem;
using hom::PointerButton;
using Lines = std::vector<std::string>;

// Drives a real HOMRoom subclass through Update and the button entry points, then checks a shared
// log, the pointer items, the held item or counters fed by hooks. The fixture registers the item
// tables, fills the inventory and places two items. Its hooks read the fixture's own fields, so a
// test steers the room by assigning a field or option and calling Update. The room picks its
// pointer items during Update and not at the mouse move, which is why HoverAt does both. Much of
// the state sits behind Instance(), so whatever the destructor does not put back, the test that
// changed it must undo.
constexpr const char* kInputItems = R"({
  { Name = "box", IsActive = true, IsVisible = true, Description = "BOX_DESC" },
  { Name = "door", IsActive = true, IsVisible = true },
  { Name = "floor", IsActive = true, IsVisible = true },
  { Name = "key", IsActive = true, IsVisible = true, IsInventory = true, Tooltip = "KEY_TIP" },
  { Name = "gem", IsActive = true, IsVisible = true, IsInventory = true, MaxQuantity = 3 },
})";

// Where the box (left half) and the door (right half) lie, and a point below both.
const Vec2 kOverBox(0.25f, 0.25f);
// Points are fractions of the room's size: at 800 × 600 this is pixel (600, 150), inside the
// door's 400 to 800 by 0 to 300.
const Vec2 kOverDoor(0.75f, 0.25f);
// Pixel (400, 540), below the items' lower edge at 300. Two tests place a further item there, and
// the point is then no longer empty.
const Vec2 kOverNothing(0.5f, 0.9f);

// Answers the option queries from plain fields, so a test can flip an option between two updates.
// The developerInfo field that one test assigns is inherited.
class InputOptions : public hom::HOMSysOpt {
 public:
  bool UsesMultiTouch() override { return multiTouch; }
  bool UsesHeldItemHover() override { return heldHover; }
  bool UsesBackgroundLoader() override { return backgroundLoader; }
  // Kind 0 is on whatever the switch says; a single switch turns on all the other kinds.
  bool IsKindEnabled(int kind) override { return kind == 0 || itemStateUses; }
  bool ShowsItemNameOnPickup() override { return namesOnPickup; }
  bool itemStateUses = false;
  bool namesOnPickup = false;
  bool multiTouch = false;
  bool backgroundLoader = false;
  bool heldHover = false;
};

// A scene item that writes its uses.
class UsedItem : public FakeItem {
 public:
  // The log is borrowed and must outlive the item, which the room comes to own.
  UsedItem(hom::HOMRoom* room, Lines* log) : FakeItem(room), log_(log) {}
  void OnUse(const Vec2&) override { log_->push_back("use " + GetName()); }

 private:
  Lines* log_;
};

// A room that writes its clicks and hover tooltips to the log and may be in the editors' hands.
class InputRoom : public hom::HOMRoom {
 public:
  explicit InputRoom(Lines* log) : log_(log) {}
  // The line is written before the base class handles the click, so an item's use follows its
  // click in the log: "click 0", then "use box".
  void OnClick(const Vec2& point, PointerButton button, int pointer) override {
    log_->push_back("click " + std::to_string(pointer) + (button == PointerButton::kSecondary ? " right" : ""));
    HOMRoom::OnClick(point, button, pointer);
  }
  bool IsEditing() const override { return editing; }
  // Record and item can each be null, written as "-". An inventory entry gives "hover key -", a
  // scene item "hover box box", and "hover - -" means that nothing is described.
  void ShowHoverInfo(const hom::ItemInfo* record, HOMItem* item) override {
    log_->push_back(std::string("hover ") + (record ? record->Name : "-") + " " + (item ? item->GetName() : "-"));
    if (describes) HOMRoom::ShowHoverInfo(record, item);
  }
  // The base class is not called: the text ends in the log, and the two unnamed arguments are
  // ignored.
  void ShowMessage(const std::string& text, float, int) override { log_->push_back("message " + text); }
  bool editing = false;
  // The framework's tooltip follows the log.
  bool describes = false;

 private:
  Lines* log_;
};

// A hall of 800 × 600 with the box on its left half and the door on its right half (the door
// needs a gem the inventory lacks), a profile whose inventory holds a key, and the room's
// hooks: the piece a pointer carries and the game state's idle answers.
class HOMRoomInputTest : public ::testing::Test {
 protected:
  HOMRoomInputTest() {
    items_ = data_.Read<hom::ItemData>(kInputItems);
    rules_ = data_.Read<hom::PrerequisiteData>(R"({ { Item = "door", Inventory = "gem" } })");
    rooms_ = data_.Read<hom::RoomData>(R"({
      { Name = "Hall", File = "hall.lua" },
      { Name = "Cellar", File = "cellar.lua", Precache = "crates, barrels" },
    })");
    HOMItem::UseItemTable(items_.get());
    HOMItem::UsePrerequisiteTable(rules_.get());
    HOMProfileData::Instance().Clear();
    // The profile store outlives a single test, so it is emptied before slot 0 gets this test's
    // player.
    HOMProfileData::Instance().Put(std::make_unique<HOMProfileData::Profile>("player"), 0);
    inventory_ = std::make_unique<FakeInventory>();
    inventory_->Add("key", hom::HOMInventory::Arrival::kArrived, 1);
    // One gem of a MaxQuantity of 3: the entry exists, but its set is incomplete. A press onto it
    // can thus be answered with NEED_COMPLETE_SET, and the door's rule on the gem still counts as
    // unmet.
    inventory_->Add("gem", hom::HOMInventory::Arrival::kArrived, 1);
    room_.SetInfo(rooms_->Find("Hall"));
    room_.SetPixelSize(800, 600);
    box_ = Place("box", 0);
    door_ = Place("door", 400);
    // The piece stays with the fixture and is never added to the room, so a pointer can get it
    // only through the pointerPiece hook and not by lying over it.
    piece_ = std::make_unique<FakeItem>(&room_);
    piece_->Init("piece", "", 0, 0, 10, 10, 1, "");
    hom::RoomHooks& hooks = hom::RoomHooks::Instance();
    // The fields are read at each call, so assigning busyPointer is enough to change the answer.
    // Its default of -1 matches no pointer.
    hooks.pointerPiece = [this](int pointer) { return pointer == busyPointer ? piece_.get() : nullptr; };
    hooks.idleMayCount = [this] { return idleMayCount; };
    hooks.onIdle = [this] { ++idles; };
  }
  // The hooks go first: some tests replace them with lambdas over their own local variables, which
  // are gone by now, so Unload must not reach them. The room is unloaded while the inventory and
  // tables still exist, and HOMItem lets go of the tables before the members that own them are
  // destroyed.
  ~HOMRoomInputTest() override {
    hom::RoomHooks::Reset();
    room_.Unload();
    // The mouse manager is shared between tests; without this the next one would start with
    // pointer 0 where this one left it.
    input::MouseManager::Instance().MouseMove(0, Vec2());
    hom::HOMItemQueue::Instance().Shutdown();
    hom::HOMDragItem::ResetInstance();
    inventory_.reset();
    HOMProfileData::Instance().Clear();
    HOMItem::UsePrerequisiteTable(nullptr);
    HOMItem::UseItemTable(nullptr);
  }

  // Builds an item 400 × 300 pixels in size at the room's top edge. The room takes ownership, so
  // the raw pointer is fetched before the move and is good only as long as the room keeps the
  // item.
  HOMItem* Place(const std::string& name, int x) {
    auto item = std::make_unique<UsedItem>(&room_, &log_);
    item->Init(name, "", x, 0, 400, 300, 1, "");
    HOMItem* placed = item.get();
    room_.AddItem(std::move(item));
    return placed;
  }
  // A frame with the mouse at the point.
  void HoverAt(const Vec2& point, float seconds = 0.1f) {
    // The default time is above zero on purpose: an update without time takes no pointer items and
    // drops those there are.
    input::MouseManager::Instance().MouseMove(0, point);
    room_.Update(seconds);
  }
  // Puts the record straight into the hand, without an inventory press, so neither the tutorial
  // nor the pickup message plays a part.
  void Hold(const std::string& name) { hom::HOMDragItem::Instance().Take(items_->Find(name)); }
  // Null with an empty hand. The tests compare it with the table's own record, so identity counts
  // and not just the name.
  const hom::ItemInfo* Held() const { return hom::HOMDragItem::Instance().GetItem(); }

  // Members are destroyed in reverse order: the room goes before the log whose address it and its
  // items hold, and before the tables.
  InputOptions options_;
  DataFolder data_;
  std::unique_ptr<hom::ItemData> items_;
  std::unique_ptr<hom::PrerequisiteData> rules_;
  std::unique_ptr<hom::RoomData> rooms_;
  std::unique_ptr<FakeInventory> inventory_;
  Lines log_;
  InputRoom room_{&log_};
  HOMItem* box_ = nullptr;
  HOMItem* door_ = nullptr;
  std::unique_ptr<FakeItem> piece_;
  int busyPointer = -1;
  bool idleMayCount = true;
  int idles = 0;
};

// The block is per pointer: with pointer 0 carrying the piece, a release of pointer 3 still
// clicks. The indexed entry refuses pointer 0, which OnButtonUp serves, and 11, since the last
// pointer is 10.
TEST_F(HOMRoomInputTest, ReleasesClickUnlessTheRoomIsEditedOrThePointerCarriesAPiece) {
  enum class Entry { kUp, kIndexed };
  const struct Case {
    const char* what;
    Entry entry;
    int pointer;
    bool editing;
    int busyPointer;
    Lines log;
  } cases[] = {
      {"a release", Entry::kUp, 0, false, -1, {"click 0"}},
      {"while editing", Entry::kUp, 0, true, -1, {}},
      {"pointer 0 carrying a piece", Entry::kUp, 0, false, 0, {}},
      {"a touch release", Entry::kIndexed, 3, false, 0, {"click 3"}},
      {"a touch release while editing", Entry::kIndexed, 3, true, -1, {}},
      {"a touch pointer carrying a piece", Entry::kIndexed, 3, false, 3, {}},
      {"pointer 0 as a touch pointer", Entry::kIndexed, 0, false, -1, {}},
      {"a pointer beyond the last", Entry::kIndexed, 11, false, -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    room_.editing = c.editing;
    busyPointer = c.busyPointer;
    // An update without time lets the room see the case's busyPointer before the release comes.
    room_.Update(0.0f);
    EXPECT_EQ(room_.IsPointerBusy(c.pointer), c.busyPointer == c.pointer);
    log_.clear();
    if (c.entry == Entry::kUp) {
      room_.OnButtonUp(PointerButton::kSecondary, kOverNothing);
    } else {
      room_.OnButtonUpIndexed(c.pointer, PointerButton::kSecondary, kOverNothing);
    }
    Lines expected = c.log;
    // Each release uses the secondary button, so "click 3" in the table becomes "click 3 right";
    // an empty list stays empty and asks for no click at all.
    for (std::string& line : expected) line += " right";
    EXPECT_EQ(log_, expected);
  }
}

TEST_F(HOMRoomInputTest, TheItemUnderTheMouseIsTheFirstPointersWithMultiTouch) {
  // Without multi-touch only pointer 0 counts, and it has nothing. With it, the lowest pointer
  // that has an item wins: 2 before 10, then 0 before 2.
  room_.SetPointerItem(2, door_);
  room_.SetPointerItem(10, box_);
  EXPECT_EQ(room_.GetItemUnderMouse(), nullptr);
  options_.multiTouch = true;
  EXPECT_EQ(room_.GetItemUnderMouse(), door_);
  room_.SetPointerItem(0, box_);
  EXPECT_EQ(room_.GetItemUnderMouse(), box_);
  // Out of range: clamped, or none when checked.
  EXPECT_EQ(room_.GetPointerItem(-3), box_);
  EXPECT_EQ(room_.GetPointerItem(15), box_);
  room_.SetPointerItem(0, nullptr);
  EXPECT_EQ(room_.GetPointerItem(-1), nullptr);
  // Pointer 10 still has the box here, so a clamped 15 would return it; null shows that the
  // checked getter refuses the index.
  EXPECT_EQ(room_.GetPointerItemChecked(15), nullptr);
  EXPECT_EQ(room_.GetPointerItemChecked(2), door_);
}

TEST_F(HOMRoomInputTest, AReleaseOverTheInterfaceIsAnInventoryPressOnTheSameTerms) {
  // The fake inventory reports this entry as the one hit, so the point passed with the presses
  // below does not matter.
  inventory_->entryUnderPoint = inventory_->FindEntry("key");
  room_.editing = true;
  room_.OnButtonUpOverUI(PointerButton::kPrimary, Vec2());
  EXPECT_EQ(Held(), nullptr);
  room_.editing = false;
  busyPointer = 0;
  room_.Update(0.0f);
  room_.OnButtonUpOverUI(PointerButton::kPrimary, Vec2());
  EXPECT_EQ(Held(), nullptr);
  busyPointer = -1;
  room_.Update(0.0f);
  room_.OnButtonUpOverUI(PointerButton::kPrimary, Vec2());
  EXPECT_EQ(Held(), items_->Find("key"));
  // The press never went through OnClick, and with namesOnPickup off it showed no message.
  EXPECT_TRUE(log_.empty());
}

TEST_F(HOMRoomInputTest, AnInventoryPressFollowsTheTutorialTheTooltipSwitchAndTheItemStateUses) {
  // The blacklist names the key, so the first press below must leave the hand empty although the
  // entry is under the pointer.
  data_.Write(tutorial::TutorialData::kFile, R"(Tutorial = { { Name = "no_key", Type = "wait", BlackList = "key" } })");
  tutorial::TutorialData steps;
  steps.Read();
  auto running = std::make_unique<hom::HOMTutorial>(nullptr, steps);
  running->Start("no_key");
  inventory_->entryUnderPoint = inventory_->FindEntry("key");
  room_.HandleInventoryPress(Vec2(), PointerButton::kPrimary);
  EXPECT_EQ(Held(), nullptr);
  // The step applies as long as the tutorial object exists. Destroying it lifts the ban, and the
  // same press then takes the key.
  running.reset();
  options_.namesOnPickup = true;
  room_.HandleInventoryPress(Vec2(), PointerButton::kPrimary);
  EXPECT_EQ(Held(), items_->Find("key"));
  EXPECT_EQ(log_, Lines{"message KEY_TIP"});

  // A press onto an incomplete set with the key held: told of only with the item-state uses on;
  // the key goes back either way.
  inventory_->entryUnderPoint = inventory_->FindEntry("gem");
  for (bool itemStateUses : {false, true}) {
    SCOPED_TRACE(itemStateUses);
    options_.itemStateUses = itemStateUses;
    // The press at the end of a pass empties the hand, so each pass takes the key afresh. The
    // pickup message is still switched on, and its absence from the log shows that the gem is not
    // picked up in exchange.
    Hold("key");
    log_.clear();
    room_.HandleInventoryPress(Vec2(), PointerButton::kPrimary);
    EXPECT_EQ(Held(), nullptr);
    EXPECT_EQ(log_, itemStateUses ? Lines{"message NEED_COMPLETE_SET"} : Lines{});
  }
}

TEST_F(HOMRoomInputTest, PointersTakeNoItemWhileTheRoomTakesNoHover) {
  hom::HOMInteractionManager& locks = hom::HOMInteractionManager::Instance();
  // Giving this room a parent is what opens it as a child of room_. Each case's unset undoes its
  // set, since the lock manager is shared and the child is a local variable.
  hom::HOMRoom child;
  const struct Case {
    const char* what;
    std::function<void()> set;
    std::function<void()> unset;
    float seconds;
  } cases[] = {
      {"a child room", [&] { child.SetParentRoom(&room_); }, [&] { child.SetParentRoom(nullptr); }, 0.1f},
      {"only looked at", [&] { room_.SetStandalone(hom::Standalone::kViewOnly); },
       [&] { room_.SetStandalone(hom::Standalone::kNo); }, 0.1f},
      {"hover locked", [&] { locks.AddInputLock(hom::kLockHover); }, [&] { locks.RemoveInputLock(hom::kLockHover); },
       0.1f},
      {"no time", [] {}, [] {}, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts with the box hovered, so there is something to let go of. The assertion
    // also shows that the case before gave hover back.
    HoverAt(kOverBox);
    ASSERT_EQ(room_.GetPointerItem(0), box_);
    c.set();
    log_.clear();
    HoverAt(kOverBox, c.seconds);
    EXPECT_EQ(room_.GetPointerItem(0), nullptr);
    // What the pointer rested on is let go of once, so its name does not stay shown.
    HoverAt(kOverBox, c.seconds);
    EXPECT_EQ(log_, Lines{"hover - -"});
    c.unset();
  }
  // Being standalone is not what stops hover: the interactive kind takes items as usual, unlike
  // the view-only one among the cases.
  room_.SetStandalone(hom::Standalone::kInteractive);
  HoverAt(kOverBox);
  EXPECT_EQ(room_.GetPointerItem(0), box_);
}

TEST_F(HOMRoomInputTest, WithMultiTouchEveryPointerTakesAnItemAndOneCarryingAPieceThePiece) {
  options_.multiTouch = true;
  input::MouseManager& mouse = input::MouseManager::Instance();
  // All pointers but the first lie over the door, pointer 4 included, so the piece it ends up with
  // can only come from the hook.
  for (int pointer = 1; pointer < hom::HOMRoom::kPointerCount; ++pointer) mouse.MouseMove(pointer, kOverDoor);
  busyPointer = 4;
  HoverAt(kOverBox);
  EXPECT_EQ(room_.GetPointerItem(0), box_);
  EXPECT_EQ(room_.GetPointerItem(3), door_);
  EXPECT_EQ(room_.GetPointerItem(4), piece_.get());
  EXPECT_EQ(room_.GetPointerItem(10), door_);
  // An update without time empties every pointer, even the one that carries the piece.
  room_.Update(0.0f);
  for (int pointer = 0; pointer < hom::HOMRoom::kPointerCount; ++pointer) {
    EXPECT_EQ(room_.GetPointerItem(pointer), nullptr);
  }
  // The fixture's destructor moves only pointer 0 back, so a test that moves others must return
  // them itself.
  for (int pointer = 1; pointer < hom::HOMRoom::kPointerCount; ++pointer) mouse.MouseMove(pointer, Vec2());
}

TEST_F(HOMRoomInputTest, APointerPressingAnotherPointersPieceKeepsItsItem) {
  options_.multiTouch = true;
  box_->AdoptItemState(std::make_unique<hom::HOMItemState>(*box_));
  bool carried = false;
  // Replaces the fixture's hook, so busyPointer has no effect in this test. It reads a local
  // variable by reference and must not be called once the test body has ended.
  hom::RoomHooks::Instance().pointerPiece = [&](int pointer) { return pointer == 1 && carried ? box_ : nullptr; };
  input::MouseManager& mouse = input::MouseManager::Instance();
  mouse.MouseMove(1, kOverBox);
  const struct Case {
    const char* what;
    bool carried;
    bool down;
    // The pointer keeps the door it was over before, else takes the box.
    bool keepsDoor;
  } cases[] = {
      {"pressing the piece pointer 1 carries", true, true, true},
      {"over the piece, not pressing", true, false, false},
      {"pressing an item no pointer carries", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    carried = c.carried;
    // Pointer 2 first rests on the door, so that keeping the old item can be told from taking the
    // box or nothing.
    mouse.MouseMove(2, kOverDoor);
    room_.Update(0.1f);
    ASSERT_EQ(room_.GetPointerItem(2), door_);
    // The press goes to the mouse manager only, not to the room's OnButtonDown; the room finds the
    // button down during its next update.
    if (c.down) mouse.ButtonDown(2, 0);
    mouse.MouseMove(2, kOverBox);
    room_.Update(0.1f);
    EXPECT_EQ(room_.GetPointerItem(2), c.keepsDoor ? door_ : box_);
    if (c.down) mouse.ButtonUp(2, 0);
  }
  mouse.MouseMove(1, Vec2());
  mouse.MouseMove(2, Vec2());
}

TEST_F(HOMRoomInputTest, TheDeveloperInformationMarksThePointersItemOrWithCtrlTheOneUnderIt) {
  auto floor = std::make_unique<UsedItem>(&room_, &log_);
  // Covers the whole room, with 5 where the box and door have 1. After SortItems it lies beneath
  // them, so it is the pointer's item only where nothing else is.
  floor->Init("floor", "", 0, 0, 800, 600, 5, "");
  HOMItem* floorItem = floor.get();
  room_.AddItem(std::move(floor));
  room_.SortItems();
  input::KeyboardManager& keys = input::KeyboardManager::Instance();
  hom::HOMRoom child;
  const struct Case {
    const char* what;
    bool info;
    bool ctrl;
    bool child;
    Vec2 at;
    HOMItem* expected;
  } cases[] = {
      {"off", false, false, false, kOverBox, nullptr},
      {"the pointer's item", true, false, false, kOverBox, box_},
      {"the item under it", true, true, false, kOverBox, floorItem},
      {"nothing under the floor", true, true, false, kOverNothing, nullptr},
      {"the floor alone", true, false, false, kOverNothing, floorItem},
      {"a child room open", true, false, true, kOverBox, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    options_.developerInfo = c.info;
    if (c.ctrl) keys.KeyDown(VK_CONTROL);
    if (c.child) child.SetParentRoom(&room_);
    HoverAt(c.at);
    EXPECT_EQ(room_.GetHighlightedItem(), c.expected);
    // Both undo calls run for every case, also where nothing was set, so no case starts with a
    // child room open or Ctrl held down.
    child.SetParentRoom(nullptr);
    keys.KeyUp(VK_CONTROL);
  }
}

TEST_F(HOMRoomInputTest, NoClickAndNoPointerItemWhileASequenceRuns) {
  hom::HOMActionSequences& sequences = hom::HOMActionSequences::Instance();
  // The second action waits 5 seconds and the test lets only 0.1 pass, so the sequence keeps
  // running throughout. The table stays with this local variable, so the sequences are reset
  // before it goes.
  auto table = data_.Read<hom::ActionSequenceData>(
      R"({ { Name = "cutscene", Action = "PROBE[wait]" },
           { Name = "cutscene", Action = "PROBE[later]", Delay = 5 } })");
  sequences.UseTable(table.get());
  RegisterProbes(hom::HOMActionFactory::Instance());
  ASSERT_TRUE(room_.AddActionSequence("cutscene"));
  ASSERT_TRUE(room_.HasRunningSequences());
  HoverAt(kOverBox);
  EXPECT_EQ(room_.GetPointerItem(0), nullptr);
  log_.clear();
  room_.OnButtonUp(PointerButton::kPrimary, kOverBox);
  // The click arrives at the room, but no "use box" follows it: while the sequence runs it does
  // not reach the item.
  EXPECT_EQ(log_, Lines{"click 0"});
  room_.Unload();
  EXPECT_FALSE(room_.HasRunningSequences());
  sequences.Reset();
  hom::HOMActionFactory::Instance().Reset();
}

TEST_F(HOMRoomInputTest, TheTutorialKeepsItemsItDoesNotAllowFromPointersAndClicks) {
  // A whitelist works the other way round from a blacklist: only the box is named, so the door is
  // kept from hover and click alike.
  data_.Write(tutorial::TutorialData::kFile,
              R"(Tutorial = { { Name = "only_box", Type = "wait", WhiteList = "box" } })");
  tutorial::TutorialData steps;
  steps.Read();
  auto running = std::make_unique<hom::HOMTutorial>(nullptr, steps);
  running->Start("only_box");
  HoverAt(kOverDoor);
  EXPECT_EQ(room_.GetPointerItem(0), nullptr);
  HoverAt(kOverBox);
  EXPECT_EQ(room_.GetPointerItem(0), box_);
  // The door's click finds nothing; the box is used.
  log_.clear();
  room_.OnButtonUp(PointerButton::kPrimary, kOverDoor);
  room_.OnButtonUp(PointerButton::kPrimary, kOverBox);
  EXPECT_EQ(log_, (Lines{"click 0", "click 0", "use box"}));
  running.reset();
  HoverAt(kOverDoor);
  // The door becomes the pointer's item although its gem rule is unmet: prerequisites hold back
  // the tooltip, not the pointer item.
  EXPECT_EQ(room_.GetPointerItem(0), door_);
}

TEST_F(HOMRoomInputTest, TheHoverTooltipFollowsTheHeldItemThePrerequisitesAndTheInventory) {
  hom::InventoryEntry* key = inventory_->FindEntry("key");
  const struct Case {
    const char* what;
    Vec2 at;
    bool holdKey;
    bool heldHover;
    hom::InventoryEntry* entry;
    Lines log;
  } cases[] = {
      {"an item, nothing held", kOverBox, false, false, nullptr, {"hover box box"}},
      {"an item, held with held hover", kOverBox, true, true, nullptr, {"hover box box"}},
      {"an item, held without held hover", kOverBox, true, false, nullptr, {"hover - -"}},
      {"an item failing its prerequisites", kOverDoor, true, true, nullptr, {"hover - -"}},
      {"nothing, held", kOverNothing, true, true, key, {"hover - -"}},
      {"an inventory entry", kOverNothing, false, false, key, {"hover key -"}},
      {"nothing at all", kOverNothing, false, false, nullptr, {"hover - -"}},
  };
  // With the key held, held hover decides whether the box is described, and the door stays silent
  // because its rule is unmet. An inventory entry is described only with an empty hand: held hover
  // is on in the fifth case, yet the key's entry gives "hover - -".
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.holdKey) Hold("key");
    options_.heldHover = c.heldHover;
    inventory_->entryUnderPoint = c.entry;
    log_.clear();
    HoverAt(c.at);
    EXPECT_EQ(log_, c.log);
    // Empties the hand without a flight, so the next case does not inherit the key.
    hom::HOMDragItem::Instance().Drop(hom::DropFlight::kNone, hom::FlightSpin::kNone);
  }
}

TEST_F(HOMRoomInputTest, HoveringAnItemShowsItsDescriptionAndMovingOffClearsIt) {
  room_.describes = true;
  HoverAt(kOverBox);
  EXPECT_EQ(log_, (Lines{"hover box box", "message BOX_DESC"}));
  log_.clear();
  HoverAt(kOverNothing);
  EXPECT_EQ(log_, (Lines{"hover - -"}));

  // An item without a record has nothing to describe and clears what was shown.
  auto plank = std::make_unique<UsedItem>(&room_, &log_);
  // Spans y 500 to 600, so kOverNothing at pixel (400, 540) now lies on it. No entry in
  // kInputItems is called "plank", hence an item without a record.
  plank->Init("plank", "", 0, 500, 800, 100, 1, "");
  room_.AddItem(std::move(plank));
  log_.clear();
  HoverAt(kOverNothing);
  EXPECT_EQ(log_, (Lines{"hover - -"}));
}

TEST_F(HOMRoomInputTest, AnIdlePlayerSeesTheIdleOperationEveryFifteenSeconds) {
  room_.SetIdleHints(true);
  room_.Update(10.0f);
  EXPECT_EQ(idles, 0);
  // 10 and 5.5 make 15.5, past the limit of 15. The counter then starts from the full time again
  // and the extra half second is not carried over, as the check on remaining shows.
  room_.Update(5.5f);
  EXPECT_EQ(idles, 1);
  EXPECT_FLOAT_EQ(room_.GetIdleCounter().remaining, hom::HOMRoom::kIdleSeconds);
  // A press or a release starts the count over.
  room_.Update(10.0f);
  room_.OnButtonDown(PointerButton::kPrimary, kOverNothing);
  room_.Update(10.0f);
  room_.OnButtonUp(PointerButton::kPrimary, kOverNothing);
  room_.Update(10.0f);
  EXPECT_EQ(idles, 1);
  // No count while the game state does not let it run or without time.
  idleMayCount = false;
  room_.Update(20.0f);
  idleMayCount = true;
  room_.Update(0.0f);
  EXPECT_EQ(idles, 1);
  // Five seconds were left after the last release. The 20 seconds while counting was barred
  // neither used them up nor started the count over, so 5.5 more are enough.
  room_.Update(5.5f);
  EXPECT_EQ(idles, 2);
  // Unloading switches the idle hints off.
  room_.Unload();
  EXPECT_FALSE(room_.HasIdleHints());
}

TEST_F(HOMRoomInputTest, ALoadedRoomHandsItsPrecacheListOverOnceTheGameStateIsSettled) {
  options_.backgroundLoader = true;
  struct Handed {
    Lines names;
    bool ownRoom;
    bool operator==(const Handed& other) const { return names == other.names && ownRoom == other.ownRoom; }
  };
  std::vector<Handed> handed;
  bool settled = false;
  hom::HOMRoom* gameStateRoom = &room_;
  hom::RoomHooks& hooks = hom::RoomHooks::Instance();
  // These hooks hold references to local variables, so they are of use only while the test body
  // runs.
  hooks.precache = [&](const Lines& names, bool ownRoom) { handed.push_back({names, ownRoom}); };
  hooks.gameStateSettled = [&] { return settled; };
  hooks.gameStateRoom = [&] { return gameStateRoom; };

  room_.SetInfo(rooms_->Find("Cellar"));
  room_.OnLoaded();
  ASSERT_TRUE(room_.IsBackgroundLoadingPending());
  // Three conditions are tried in turn: time without a settled state, a settled state without
  // time, then both. Only the last hands the list over, and the update after it adds nothing.
  room_.Update(0.1f);
  settled = true;
  room_.Update(0.0f);
  EXPECT_TRUE(handed.empty());
  room_.Update(0.1f);
  room_.Update(0.1f);
  EXPECT_EQ(handed, (std::vector<Handed>{{{"crates", "barrels"}, true}}));
  EXPECT_FALSE(room_.IsBackgroundLoadingPending());

  // Nothing to precache: the game state's own room has the loader forget its files instead;
  // another room hands its empty list over.
  room_.SetInfo(rooms_->Find("Hall"));
  handed.clear();
  room_.OnLoaded();
  room_.Update(0.1f);
  EXPECT_TRUE(handed.empty());
  EXPECT_FALSE(room_.IsBackgroundLoadingPending());
  gameStateRoom = nullptr;
  // Loading again makes the hand-over pending once more. With no game state room set, room_ is not
  // the game state's own, so the empty list goes out with ownRoom false.
  room_.OnLoaded();
  room_.Update(0.1f);
  EXPECT_EQ(handed, (std::vector<Handed>{{{}, false}}));
}

}  // namespace
