// The prerequisite check of an item's use: each kind of condition, the drag test, and what a
// failure does with and without acting.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hom/actions/hom_action_factory.h"
#include "hom/actions/hom_action_registry.h"
#include "hom/data/item_data.h"
#include "hom/data/item_rule_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_drag_item.h"
#include "hom/items/hom_item_registry.h"
#include "hom/rooms/hom_room.h"
#include "hom/save/hom_profile_data.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_inventory.h"
#include "tests/support/fake_items.h"
#include "tests/support/keyword_store.h"
#include "tests/support/probe_actions.h"

namespace {

using hom::PrerequisiteFailure;
using hom::PrerequisitePurpose;

// Runs the prerequisite table's Check against a room of fake items, one record per kind of
// condition. The fixture reads both tables from text, installs them on the item class, and gives
// the room and an inventory their starting state. A test then changes one thing, such as a held
// item or an item state, and looks at the verdict, the messages kept by the room and the journal
// of probe actions. The drag item, the profile, the action factory and the installed tables are
// shared by the whole process, so the fixture sets them up and clears them around each test.
constexpr const char* kCheckItems = R"({
  { Name = "key", IsActive = true, IsVisible = true },
  { Name = "crowbar", IsActive = true, IsVisible = true },
  { Name = "gem", IsActive = true, IsVisible = true },
})";

// One record per kind of condition.
constexpr const char* kPrerequisites = R"({
  { Item = "door", Inventory = "key" },
  { Item = "hatch", Inventory = "key", BlockDrag = true },
  { Item = "chest", MouseItem = "Crowbar" },
  { Item = "gate", Keyword = "gate_open" },
  { Item = "lamp", ItemVisible = "bulb, ghost" },
  { Item = "safe", ItemHidden = "cover" },
  { Item = "clock", ItemState = "hand" },
  { Item = "scale", ItemVolume = "weight" },
  { Item = "drawer", Inventory = "key", FailTooltip = "LOCKED", FailAction = "PROBE_NOW[rattle]", ReturnFail = true },
})";

// A room that keeps the messages it is asked to show.
class MessageRoom : public hom::HOMRoom {
 public:
  // The duration is written with std::to_string, which gives six decimals, so expected lines must
  // be built with the same function.
  void ShowMessage(const std::string& text, float seconds, int /*arg*/) override {
    messages.push_back(text + " for " + std::to_string(seconds));
  }
  std::vector<std::string> messages;
};

// The test's tables, a profile whose inventory the test fills, and a room with every guarded
// item and every item the conditions name (all visible).
class HOMPrerequisiteCheckTest : public ::testing::Test {
 protected:
  // The journal is shared by all tests, so it is emptied before the probe actions are registered.
  // The tables are read before they are installed, because the item class is handed plain pointers
  // to them.
  HOMPrerequisiteCheckTest() {
    ProbeJournal().clear();
    RegisterProbes(hom::HOMActionFactory::Instance());
    items_ = data_.Read<hom::ItemData>(kCheckItems);
    rules_ = data_.Read<hom::PrerequisiteData>(kPrerequisites);
    hom::HOMItem::UseItemTable(items_.get());
    hom::HOMItem::UsePrerequisiteTable(rules_.get());
    UseProfile();
    room_.SetPixelSize(800, 600);
    // The lamp's record also names "ghost", which is left out here, so the lamp cases cover a name
    // the room does not have. "plain" is the one guarded name without a record.
    for (const char* name : {"door", "hatch", "chest", "gate", "lamp", "safe", "clock", "scale", "drawer", "plain",
                             "bulb", "cover", "hand", "weight"}) {
      auto item = std::make_unique<FakeItem>(&room_);
      item->Init(name, "", 10, 10, 40, 40, 1, "");
      item->SetVisible(true);
      room_.AddItem(std::move(item));
    }
  }
  // The held item is dropped first, while the inventory and the tables it came from still exist.
  // The tables are uninstalled here because the members that own them are destroyed right after
  // this body.
  ~HOMPrerequisiteCheckTest() override {
    hom::HOMDragItem::Instance().Drop(hom::DropFlight::kNone, hom::FlightSpin::kNone);
    hom::HOMDragItem::ResetInstance();
    inventory_.reset();
    hom::HOMInventory::SetCurrent(nullptr);
    HOMProfileData::Instance().Clear();
    hom::HOMItem::UsePrerequisiteTable(nullptr);
    hom::HOMItem::UseItemTable(nullptr);
    hom::HOMActionFactory::Instance().Reset();
    hom::HOMActionRegistry::Instance().Reset();
  }

  // A profile of its own, so that there is an inventory to fill and to take from.
  void UseProfile() {
    HOMProfileData::Instance().Clear();
    HOMProfileData::Instance().Put(std::make_unique<HOMProfileData::Profile>("player"), 0);
    // The old inventory goes first: leaving, it stops being the current one.
    inventory_.reset();
    inventory_ = std::make_unique<FakeInventory>();
  }
  // The search stays in this room, so a name that was not placed cannot be found in a neighbour.
  hom::HOMItem* Item(const std::string& name) { return room_.FindItem(name, hom::NeighbourSearch::kThisRoom); }
  bool Check(const std::string& name, PrerequisitePurpose purpose = PrerequisitePurpose::kUse) {
    return rules_->Check(Item(name), nullptr, PrerequisiteFailure::kQuiet, purpose);
  }
  // The name must be in kCheckItems, since the drag item takes the table's record for it. The item
  // enters the inventory first, so it is both owned and held.
  void Hold(const std::string& name) {
    inventory_->Add(name, hom::HOMInventory::Arrival::kArrived, 1);
    hom::HOMDragItem::Instance().Take(items_->Find(name));
  }
  // The room's item owns the state. The returned pointer is taken before the move and is good only
  // until another state, or null, is adopted in its place.
  FakeItemState* GiveState(const std::string& name) {
    auto state = std::make_unique<FakeItemState>(*Item(name));
    FakeItemState* given = state.get();
    Item(name)->AdoptItemState(std::move(state));
    return given;
  }

  // Members are destroyed in reverse order, so the room and its items go first, and the options
  // outlive everything else here.
  hom::HOMSysOpt options_;
  DataFolder data_;
  std::unique_ptr<hom::ItemData> items_;
  std::unique_ptr<hom::PrerequisiteData> rules_;
  std::unique_ptr<FakeInventory> inventory_;
  MessageRoom room_;
};

TEST_F(HOMPrerequisiteCheckTest, EachConditionPassesOnlyWhenItHolds) {
  // Loading the keyword store leaves no profile.
  ScopedKeywordStore keywords;
  UseProfile();
  // Each case starts from the fixture's state: nothing held or owned, no keyword, all items shown
  // and no item states. setUp makes the one change that matters.
  const struct Case {
    const char* what;
    const char* item;
    std::function<void()> setUp;
    bool passes;
    PrerequisitePurpose purpose = PrerequisitePurpose::kUse;
  } cases[] = {
      {"an item without a record", "plain", [] {}, true},
      {"the key is missing", "door", [] {}, false},
      {"the key is in the inventory", "door", [&] { inventory_->Add("key", hom::HOMInventory::Arrival::kArrived, 1); }, true},
      {"dragging, a record without BlockDrag", "door", [] {}, true, PrerequisitePurpose::kDrag},
      {"dragging, a record with BlockDrag", "hatch", [] {}, false, PrerequisitePurpose::kDrag},
      {"nothing held", "chest", [] {}, false},
      {"another item held", "chest", [&] { Hold("gem"); }, false},
      {"the named item held, in another case", "chest", [&] { Hold("crowbar"); }, true},
      {"the keyword not set", "gate", [] {}, false},
      {"the keyword set", "gate", [&] { keywords.Set("gate_open"); }, true},
      {"a needed item hidden", "lamp", [&] { Item("bulb")->SetVisible(false); }, false},
      {"needed items visible or not in the room", "lamp", [] {}, true},
      {"an item that must be hidden shown", "safe", [] {}, false},
      {"an item that must be hidden hidden", "safe", [&] { Item("cover")->SetVisible(false); }, true},
      {"no item state", "clock", [] {}, false},
      {"a state not flagged correct", "clock", [&] { GiveState("hand"); }, false},
      {"a state flagged correct", "clock", [&] { GiveState("hand")->record.IsCorrect = true; }, true},
      {"outside the correct volume", "scale", [&] { GiveState("weight"); }, false},
      {"in the correct volume", "scale", [&] { GiveState("weight")->inCorrectVolume = true; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.setUp();
    EXPECT_EQ(Check(c.item, c.purpose), c.passes);
    // Undoes whatever any setUp may have done, so that no case depends on the one before it.
    hom::HOMDragItem::Instance().Drop(hom::DropFlight::kNone, hom::FlightSpin::kNone);
    inventory_->Clear(hom::HOMInventory::SlotDisposal::kKeep);
    keywords.Clear();
    for (const char* name : {"bulb", "cover"}) Item(name)->SetVisible(true);
    for (const char* name : {"hand", "weight"}) Item(name)->AdoptItemState(nullptr);
  }
  // A null item passes, even when failures are asked to act.
  EXPECT_TRUE(rules_->Check(nullptr, nullptr, PrerequisiteFailure::kAct, PrerequisitePurpose::kUse));
  EXPECT_TRUE(room_.messages.empty());
}

TEST_F(HOMPrerequisiteCheckTest, AFailureActsOnlyWhenAskedAndHandsBackReturnFail) {
  // Starts false, so the true below proves that even a quiet failure writes the flag.
  bool returnFail = false;
  EXPECT_FALSE(rules_->Check(Item("drawer"), &returnFail, PrerequisiteFailure::kQuiet, PrerequisitePurpose::kUse));
  EXPECT_TRUE(returnFail);
  EXPECT_TRUE(room_.messages.empty());
  EXPECT_TRUE(ProbeJournal().empty());

  // Cleared again, or the value left by the quiet call would hide a missing write.
  returnFail = false;
  EXPECT_FALSE(rules_->Check(Item("drawer"), &returnFail, PrerequisiteFailure::kAct, PrerequisitePurpose::kUse));
  EXPECT_TRUE(returnFail);
  // The drawer's record gives no duration, so the 4 seconds are a default.
  EXPECT_EQ(room_.messages, std::vector<std::string>{"LOCKED for " + std::to_string(4.0f)});
  EXPECT_EQ(ProbeJournal(), (std::vector<std::string>{"execute rattle", "stop rattle"}));

  // A pass leaves returnFail alone; a failure without the switch hands back false.
  inventory_->Add("key", hom::HOMInventory::Arrival::kArrived, 1);
  // The flag is still true from the failure above, so finding it true afterwards shows that a pass
  // does not write it.
  EXPECT_TRUE(rules_->Check(Item("drawer"), &returnFail, PrerequisiteFailure::kAct, PrerequisitePurpose::kUse));
  EXPECT_TRUE(returnFail);
  // Nothing is held, so the chest fails. Its record has no ReturnFail, and the true left from
  // before is overwritten with false.
  EXPECT_FALSE(rules_->Check(Item("chest"), &returnFail, PrerequisiteFailure::kAct, PrerequisitePurpose::kUse));
  EXPECT_FALSE(returnFail);
}

// No ScopedKeywordStore is made here. With a store and no "gate_open" in it, the same record
// fails, as the table of cases above shows.
TEST_F(HOMPrerequisiteCheckTest, WithoutASaveStoreAKeywordConditionDoesNotFail) {
  EXPECT_TRUE(Check("gate"));
}

TEST_F(HOMPrerequisiteCheckTest, AMissingPrerequisitesFilePassesEverything) {
  DataFolder blank;
  hom::PrerequisiteData empty;
  empty.Read();
  EXPECT_EQ(empty.Count(), 0);
  // The fixture's own table would fail this door, as no key is in the inventory, so the pass comes
  // from the empty table.
  EXPECT_TRUE(empty.Check(Item("door"), nullptr, PrerequisiteFailure::kAct, PrerequisitePurpose::kUse));
  EXPECT_TRUE(room_.messages.empty());
}

}  // namespace
