// A room's click road: the ring search, prerequisites before any item event, the held item put
// back, combined or let through, the pick-up into the inventory or the item's own use, and the
// inventory press.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hom/actions/hom_action_factory.h"
#include "hom/actions/hom_action_registry.h"
#include "hom/data/item_data.h"
#include "hom/data/item_rule_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/items/hom_drag_item.h"
#include "hom/items/hom_item_queue.h"
#include "hom/items/hom_item_registry.h"
#include "hom/rooms/hom_room.h"
#include "hom/save/hom_profile_data.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_inventory.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_transitions.h"
#include "tests/support/probe_actions.h"

namespace {

using hom::HOMItem;
using hom::PointerButton;
using Lines = std::vector<std::string>;

// The flags choose the road each click takes. Coin and letter are picked up, one with a flight
// effect and one with actions; gem is complete at three; curtain lets a held item's click through;
// box and door are used in place. Key and gem are never placed in the room.
constexpr const char* kRoomClickItems = R"({
  { Name = "key", IsActive = true, IsVisible = true },
  { Name = "gem", IsActive = true, IsVisible = true, MaxQuantity = 3 },
  { Name = "coin", IsActive = true, IsVisible = true, IsInventory = true, FlyInFX = "probe[coin]" },
  { Name = "letter", IsActive = true, IsVisible = true, IsInventory = true, OnPickup = "PROBE_NOW[read]" },
  { Name = "box", IsActive = true, IsVisible = true },
  { Name = "curtain", IsActive = true, IsVisible = true, CombinationClickThru = true },
  { Name = "door", IsActive = true, IsVisible = true },
})";

// The room asks these options at each click, so a test can switch them between two clicks.
class ClickOptions : public hom::HOMSysOpt {
 public:
  bool UsesClickRingSearch() override { return ringSearch; }
  float GetClickRingRadius() override { return 10.0f; }
  bool ShowsCombineFailMessage() override { return combineFail; }
  bool ringSearch = false;
  bool combineFail = false;
};

// A scene item that writes its uses and, when asked, every point it is tested at (never hit).
class ClickItem : public FakeItem {
 public:
  ClickItem(hom::HOMRoom* room, Lines* log) : FakeItem(room), log_(log) {}
  void OnUse(const Vec2&) override { log_->push_back("use " + GetName()); }
  bool HitTest(const Vec2& point) override {
    if (!probed) return FakeItem::HitTest(point);
    probes.push_back(point);
    // A hit would end the search at that point; a miss makes the room go through all the points it
    // has.
    return false;
  }
  bool probed = false;
  std::vector<Vec2> probes;

 private:
  Lines* log_;
};

// A room that keeps its messages in the log.
class MessageRoom : public hom::HOMRoom {
 public:
  explicit MessageRoom(Lines* log) : log_(log) {}
  // Replaces the room's own display, so a message becomes one more line among the clicks and uses
  // and its order can be checked.
  void ShowMessage(const std::string& text, float, int) override { log_->push_back("message " + text); }

 private:
  Lines* log_;
};

// The test's items laid side by side in an 800 × 600 room, a profile whose inventory holds a key
// and one gem of three, and the clicks the item registry reports, in one log.
class HOMRoomClickTest : public ::testing::Test {
 protected:
  HOMRoomClickTest() {
    ProbeJournal().clear();
    RegisterProbes(hom::HOMActionFactory::Instance());
    items_ = data_.Read<hom::ItemData>(kRoomClickItems);
    rules_ = data_.Read<hom::PrerequisiteData>(R"({ { Item = "door", Inventory = "gem", FailTooltip = "LOCKED" } })");
    HOMItem::UseItemTable(items_.get());
    // Both tables are lent as raw pointers and stay owned by the fixture until the destructor has
    // taken them back.
    HOMItem::UsePrerequisiteTable(rules_.get());
    HOMProfileData::Instance().Clear();
    HOMProfileData::Instance().Put(std::make_unique<HOMProfileData::Profile>("player"), 0);
    inventory_ = std::make_unique<FakeInventory>();
    inventory_->Add("key", hom::HOMInventory::Arrival::kArrived, 1);
    // One gem of three leaves the set incomplete, so the door's prerequisite fails until a test
    // adds two more.
    inventory_->Add("gem", hom::HOMInventory::Arrival::kArrived, 1);
    room_.SetPixelSize(800, 600);
    int x = 0;
    // Items are 100 wide and start 150 apart, so they never overlap: coin at 0, letter at 150, box
    // at 300, curtain at 450, door at 600. They fill only the top 100 of 600 pixels, which leaves
    // the lower part of the room empty for clicks that hit nothing.
    for (const char* name : {"coin", "letter", "box", "curtain", "door"}) {
      auto item = std::make_unique<ClickItem>(&room_, &log_);
      item->Init(name, "", x, 0, 100, 100, 1, "");
      items[name] = item.get();
      room_.AddItem(std::move(item));
      x += 150;
    }
    hom::HOMItemRegistry& registry = hom::HOMItemRegistry::Instance();
    // The registry outlives the test and keeps this fixture's address, so the destructor must
    // remove both listeners.
    registry.OnClicked.SetListener(this, &HOMRoomClickTest::OnClicked, nullptr);
    registry.OnRightClicked.SetListener(this, &HOMRoomClickTest::OnRightClicked, nullptr);
  }
  ~HOMRoomClickTest() override {
    hom::HOMItemRegistry& registry = hom::HOMItemRegistry::Instance();
    registry.OnClicked.RemoveListener(this);
    registry.OnRightClicked.RemoveListener(this);
    hom::HOMItemQueue::Instance().Shutdown();
    // The drag item can still point at a record of the item table, so it is reset before that
    // table is taken back and freed.
    hom::HOMDragItem::ResetInstance();
    inventory_.reset();
    HOMProfileData::Instance().Clear();
    HOMItem::UsePrerequisiteTable(nullptr);
    HOMItem::UseItemTable(nullptr);
    hom::HOMActionFactory::Instance().Reset();
    hom::HOMActionRegistry::Instance().Reset();
  }

  // The listener is a plain function, so the fixture comes back through the untyped pointer it was
  // registered with.
  static void OnClicked(HOMItem* item, void* listener, void*) {
    static_cast<HOMRoomClickTest*>(listener)->log_.push_back("clicked " + item->GetName());
  }
  static void OnRightClicked(HOMItem* item, void* listener, void*) {
    static_cast<HOMRoomClickTest*>(listener)->log_.push_back("right clicked " + item->GetName());
  }
  static Vec2 Centre(const HOMItem* item) { return item->GetPosition(hom::Placement::kAbsolute) + item->GetSize() * 0.5f; }
  // An empty name clicks the empty lower part of the room. Any other name must be one of the five
  // placed items: the map would add a null entry for an unknown one, and Centre would read through
  // it.
  void Click(const std::string& name, PointerButton button = PointerButton::kPrimary) {
    room_.OnClick(name.empty() ? Vec2(0.5f, 0.9f) : Centre(items[name]), button, 0);
  }
  // Takes the table's record directly, without an inventory press, so a test can start with an
  // item in hand whatever the inventory would allow.
  void Hold(const std::string& name) { hom::HOMDragItem::Instance().Take(items_->Find(name)); }
  const hom::ItemInfo* Held() const { return hom::HOMDragItem::Instance().GetItem(); }

  ClickOptions options_;
  DataFolder data_;
  std::unique_ptr<hom::ItemData> items_;
  std::unique_ptr<hom::PrerequisiteData> rules_;
  std::unique_ptr<FakeInventory> inventory_;
  Lines log_;
  // Declared after log_, whose address it takes, and destroyed before it.
  MessageRoom room_{&log_};
  // Borrowed pointers: the room owns the items, so an entry is good only while the room keeps its
  // item.
  std::map<std::string, ClickItem*> items;
};

TEST_F(HOMRoomClickTest, TheRingSearchProbesTwoRingsOfFiveAroundAnEmptyPoint) {
  options_.ringSearch = true;
  ClickItem* probe = items["box"];
  probe->probed = true;
  const Vec2 point(0.5f, 0.9f);
  room_.OnClick(point, PointerButton::kPrimary, 0);
  // The clicked point plus two rings of five makes 11. This is an ASSERT because the loop below
  // reads the points by index.
  ASSERT_EQ(probe->probes.size(), 11u);
  EXPECT_FLOAT_EQ(probe->probes[0].x, point.x);
  for (int i = 1; i <= 10; ++i) {
    SCOPED_TRACE(i);
    const Vec2 offset = probe->probes[i] - point;
    // Points 1 to 5 lie on the inner ring at the configured 10 and points 6 to 10 on the outer one
    // at twice that, both divided by 1366 for x and y alike.
    const float radius = (i <= 5 ? 10.0f : 20.0f) / 1366.0f;
    // Each ring starts at 72 degrees and ends at 360: point 1 and point 6 are both at 72, point 5
    // and point 10 both at 360.
    const float angle = 72.0f * static_cast<float>((i - 1) % 5 + 1) * static_cast<float>(M_PI) / 180.0f;
    EXPECT_NEAR(offset.x, radius * std::cos(angle), 1e-6f);
    EXPECT_NEAR(offset.y, radius * std::sin(angle), 1e-6f);
  }
  options_.ringSearch = false;
  probe->probes.clear();
  room_.OnClick(point, PointerButton::kPrimary, 0);
  // Without the option a miss at the clicked point ends the search.
  EXPECT_EQ(probe->probes.size(), 1u);
}

TEST_F(HOMRoomClickTest, AFailingPrerequisiteShowsItsTextBeforeAnyItemEvent) {
  Click("door");
  // There is no "clicked door" line: the failed prerequisite stops the click before the registry
  // reports it.
  EXPECT_EQ(log_, Lines{"message LOCKED"});
  // One gem short of the set is not enough; the whole set is.
  inventory_->Add("gem", hom::HOMInventory::Arrival::kArrived, 1);
  log_.clear();
  Click("door");
  EXPECT_EQ(log_, Lines{"message LOCKED"});
  inventory_->Add("gem", hom::HOMInventory::Arrival::kArrived, 1);
  log_.clear();
  Click("door");
  EXPECT_EQ(log_, (Lines{"clicked door", "use door"}));
}

TEST_F(HOMRoomClickTest, AHeldItemIsPutBackCombinedOrLetThrough) {
  // The log tells the roads apart. Box reports the click but no use, because the key does not
  // combine with it and stops there, while curtain also gets its use. The key leaves the hand on a
  // right click and on a failed combination in empty space, and only when the message is switched
  // on in the latter case.
  const struct Case {
    const char* what;
    const char* target;
    PointerButton button;
    bool combineFail;
    Lines log;
    bool stillHeld;
  } cases[] = {
      {"a right click", "box", PointerButton::kSecondary, false, {"right clicked box"}, false},
      {"empty space with the message", "", PointerButton::kPrimary, true, {"message DEFAULT_COMBINE_FAILED"}, false},
      {"empty space without it", "", PointerButton::kPrimary, false, {}, true},
      {"an item that does not combine", "box", PointerButton::kPrimary, false, {"clicked box"}, true},
      {"an item letting the click through", "curtain", PointerButton::kPrimary, false, {"clicked curtain", "use curtain"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    options_.combineFail = c.combineFail;
    // Taken anew for each case, since some cases end with the key put back.
    Hold("key");
    log_.clear();
    Click(c.target, c.button);
    EXPECT_EQ(log_, c.log);
    EXPECT_EQ(Held() != nullptr, c.stillHeld);
    // Empties the hand without a flight, so the next case does not start with the key of this one.
    hom::HOMDragItem::Instance().Drop(hom::DropFlight::kNone, hom::FlightSpin::kNone);
  }
}

TEST_F(HOMRoomClickTest, AnInventoryItemRunsItsPickUpActionsOrFliesIntoTheInventory) {
  ScopedProbeTransitions transitions;
  // Makes the coin the item under the pointer, so that its pick-up can be seen to clear it.
  room_.SetPointerItem(0, items["coin"]);
  Click("letter");
  EXPECT_EQ(ProbeJournal(), (Lines{"execute read", "stop read"}));
  // The letter's pick-up actions take the place of a flight, so no transition has started yet.
  EXPECT_TRUE(transitions.trace.lines.empty());
  Click("coin");
  EXPECT_EQ(transitions.trace.lines, Lines{"coin start"});
  EXPECT_EQ(room_.GetPointerItem(0), nullptr);
  // Both clicks are reported, but neither item gets a use: picking up replaces it.
  EXPECT_EQ(log_, (Lines{"clicked letter", "clicked coin"}));
}

TEST_F(HOMRoomClickTest, AnInventoryItemHeldByAStateThatIsNotPassiveStaysUntilTheStateTurnsPassive) {
  ScopedProbeTransitions transitions;
  auto made = std::make_unique<FakeItemState>(*items["coin"]);
  // The item takes ownership of the state on the next line; this pointer lets the test change its
  // record afterwards.
  FakeItemState* stuck = made.get();
  items["coin"]->AdoptItemState(std::move(made));
  Click("coin");
  EXPECT_TRUE(transitions.trace.lines.empty());
  // The click is still reported; only the pick-up is held back.
  EXPECT_EQ(log_, (Lines{"clicked coin"}));
  stuck->record.PassiveState = true;
  // The same click on the same item now starts the flight, so the state alone was in the way.
  Click("coin");
  EXPECT_EQ(transitions.trace.lines, Lines{"coin start"});
}

TEST_F(HOMRoomClickTest, NoClickWhileClicksAreLockedOrAChildRoomIsOpen) {
  hom::HOMInteractionManager::Instance().AddInputLock(hom::kLockClicks);
  Click("box");
  hom::HOMInteractionManager::Instance().RemoveInputLock(hom::kLockClicks);
  hom::HOMRoom child;
  // Having a child room attached is enough to block the parent; the child needs no load of its own
  // here.
  child.SetParentRoom(&room_);
  Click("box");
  // Detached before the last click, which must reach the room again.
  child.SetParentRoom(nullptr);
  // Neither blocked click got as far as the registry's report.
  EXPECT_TRUE(log_.empty());
  Click("box");
  EXPECT_EQ(log_, (Lines{"clicked box", "use box"}));
}

TEST_F(HOMRoomClickTest, AnInventoryPressTakesACompleteSetAndOtherwisePutsTheHeldItemBack) {
  hom::HOMDragItem& held = hom::HOMDragItem::Instance();
  // The fake inventory is told which entry lies under the pointer, so the point passed with the
  // press plays no part.
  inventory_->entryUnderPoint = inventory_->FindEntry("key");
  room_.HandleInventoryPress(Vec2(), PointerButton::kPrimary);
  EXPECT_EQ(Held(), items_->Find("key"));
  // Pressed again with the key held: the key goes back.
  room_.HandleInventoryPress(Vec2(), PointerButton::kPrimary);
  EXPECT_EQ(Held(), nullptr);
  held.Release();

  inventory_->entryUnderPoint = inventory_->FindEntry("gem");
  room_.HandleInventoryPress(Vec2(), PointerButton::kPrimary);
  // One gem of three cannot be taken; the press ends in a message and an empty hand.
  EXPECT_EQ(Held(), nullptr);
  EXPECT_EQ(log_, Lines{"message NEED_COMPLETE_SET"});
  inventory_->Add("gem", hom::HOMInventory::Arrival::kArrived, 2);
  // The set is complete now, one and two making three, but a right press still takes nothing.
  room_.HandleInventoryPress(Vec2(), PointerButton::kSecondary);
  EXPECT_EQ(Held(), nullptr);
  room_.HandleInventoryPress(Vec2(), PointerButton::kPrimary);
  EXPECT_EQ(Held(), items_->Find("gem"));
}

}  // namespace
