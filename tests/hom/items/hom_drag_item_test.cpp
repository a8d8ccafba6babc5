// The held item: picking scene items, connected items, taking and dropping inventory items, and
// the inventory item under a point.

#include "hom/items/hom_drag_item.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cutscene/vfx_entry_manager.h"
#include "hom/data/item_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/rooms/hom_room.h"
#include "hom/save/hom_profile_data.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_inventory.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_vfx_entry.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/sprite_fixtures.h"
#include "ui/input/mouse_manager.h"
#include "ui/run_state.h"
#include "ui/sprite_set.h"

namespace {

using hom::HOMDragItem;
using hom::HOMItem;
using hom::PickAnchor;
using hom::PickScope;

// The records the tests pick, take and drop. Several tests lean on single fields: "sleeper" is
// inactive, "panel" lists knob_a before knob_b, which decides a tie, and only "orb" has an icon
// type that asks for an effect. The key's offsets are half of 1366 and a quarter of 768, so the
// anchor test expects 0.5 and 0.25.
constexpr const char* kItems = R"({
  { Name = "key", IsActive = true, IsVisible = true, IconOffsetX = 683, IconOffsetY = 192 },
  { Name = "gem", IsActive = true, IsVisible = true },
  { Name = "coin", IsActive = true, IsVisible = true },
  { Name = "sleeper", IsActive = false, IsVisible = true },
  { Name = "panel", IsActive = true, IsVisible = true, Connections = "knob_a, knob_b" },
  { Name = "knob_a", IsActive = true, IsVisible = true },
  { Name = "knob_b", IsActive = true, IsVisible = true },
  { Name = "orb", IsActive = true, IsVisible = true, IconType = "video" },
})";

// A room of the test's items in an 800 × 600 room, a profile (so that there is an inventory to
// take from) and a fake inventory holding a key and a coin.
class HOMDragItemTest : public ::testing::Test {
 protected:
  // The item table, the profile data and the current inventory are shared by the whole process, so
  // the constructor sets each one up and the destructor clears it again. The table has to be in
  // place before Place or an inventory entry looks up an item by name.
  HOMDragItemTest() {
    table_ = data_.Read<hom::ItemData>(kItems);
    HOMItem::UseItemTable(table_.get());
    room_.SetPixelSize(800, 600);
    HOMProfileData::Instance().Clear();
    HOMProfileData::Instance().Put(std::make_unique<HOMProfileData::Profile>("player"), 0);
    inventory_ = std::make_unique<FakeInventory>();
    inventory_->Add("key", hom::HOMInventory::Arrival::kArrived, 1);
    inventory_->Add("coin", hom::HOMInventory::Arrival::kArrived, 2);
    held_.OnChanged.SetListener(this, &HOMDragItemTest::OnChanged, nullptr);
  }
  ~HOMDragItemTest() override {
    // The listener goes first: `changes` is declared after `held_` and so is destroyed before it,
    // and a notification sent while `held_` is being destroyed would write into a dead vector.
    held_.OnChanged.RemoveListener(this);
    inventory_.reset();
    HOMProfileData::Instance().Clear();
    hom::HOMInventory::SetCurrent(nullptr);
    // The table itself is freed with the fixture's members, right after this body, so the items
    // must stop pointing at it here.
    HOMItem::UseItemTable(nullptr);
  }

  // Receives the fixture back through the listener pointer and logs the reported item's name, or
  // "none" for a null item, so that tests can compare the order of notifications.
  static void OnChanged(const hom::ItemInfo* item, void* listener, void*) {
    static_cast<HOMDragItemTest*>(listener)->changes.push_back(item ? item->Name : "none");
  }
  // An item of the room at layout pixels, on top of the items made before it.
  HOMItem* Place(const std::string& name, int x, int y, int width, int height) {
    auto item = std::make_unique<FakeItem>(&room_);
    item->Init(name, "", x, y, width, height, 1, "");
    // The room takes ownership in the next step, so the plain pointer is read before the move; it
    // stays usable as long as the room keeps the item.
    HOMItem* placed = item.get();
    room_.AddItem(std::move(item));
    return placed;
  }
  static Vec2 Centre(const HOMItem* item) { return item->GetPosition(hom::Placement::kAbsolute) + item->GetSize() * 0.5f; }
  const hom::ItemInfo* Record(const std::string& name) const { return table_->Find(name); }

  hom::HOMSysOpt options_;
  DataFolder data_;
  std::unique_ptr<hom::ItemData> table_;
  hom::HOMRoom room_;
  std::unique_ptr<FakeInventory> inventory_;
  HOMDragItem held_;
  std::vector<std::string> changes;
};

TEST_F(HOMDragItemTest, APickFindsTheTopmostActiveItem) {
  HOMItem* coin = Place("coin", 100, 100, 200, 200);
  HOMItem* key = Place("key", 150, 150, 50, 50);
  HOMItem* sleeper = Place("sleeper", 150, 150, 50, 50);
  EXPECT_FALSE(sleeper->IsActive());
  // This point lies inside all three items. The sleeper was placed last and is on top, but being
  // inactive it is passed over, and the key beneath it wins over the larger coin.
  EXPECT_EQ(held_.Pick(Centre(key), &room_, PickScope::kFull, PickAnchor::kAtPoint), key);
  // The coin's centre, pixel (200, 200), is also the key's corner. Moving 0.1 of the 800 pixel
  // width to the right gives x = 280, clear of the key and still within the coin's 100 to 300.
  EXPECT_EQ(held_.Pick(Centre(coin) + Vec2(0.1f, 0.0f), &room_, PickScope::kFull, PickAnchor::kAtPoint), coin);
  EXPECT_EQ(held_.Pick(Vec2(0.99f, 0.99f), &room_, PickScope::kFull, PickAnchor::kAtPoint), nullptr);
}

TEST_F(HOMDragItemTest, AConnectedItemUnderThePointWinsElseTheNearestElseTheItemItself) {
  HOMItem* panel = Place("panel", 0, 0, 800, 600);
  HOMItem* knobA = Place("knob_a", 100, 100, 50, 50);
  HOMItem* knobB = Place("knob_b", 600, 100, 50, 50);
  // The panel was placed first, so the knobs would otherwise be hit directly and the next check
  // would pass without the panel handing anything on.
  room_.SortItems();
  // The panel lies in front of the knobs: the pick hits it and hands the click on.
  EXPECT_EQ(held_.Pick(Centre(knobB), &room_, PickScope::kHitOnly, PickAnchor::kAtPoint), knobB);
  EXPECT_EQ(held_.PickConnected(Centre(knobB), panel), knobB);
  // Neither this point nor the next is on a knob, so distance decides. Here x is 125 + 80 = 205
  // pixels, past knob_a's edge at 150 but far nearer to it than to knob_b, whose centre is at 625.
  EXPECT_EQ(held_.PickConnected(Centre(knobA) + Vec2(0.1f, 0.0f), panel), knobA);
  EXPECT_EQ(held_.PickConnected(Centre(knobB) + Vec2(-0.1f, 0.2f), panel), knobB);
  // Halfway between them the first listed wins.
  EXPECT_EQ(held_.PickConnected((Centre(knobA) + Centre(knobB)) * 0.5f, panel), knobA);
  // Hidden knobs no longer count, even with the point right on one of them, and the panel is
  // returned in their place.
  knobA->SetVisible(false);
  knobB->SetVisible(false);
  EXPECT_EQ(held_.PickConnected(Centre(knobA), panel), panel);
}

TEST_F(HOMDragItemTest, TakingAnItemWhileAnotherIsHeldPutsTheFirstBack) {
  held_.Take(Record("key"));
  EXPECT_EQ(held_.GetItem(), Record("key"));
  EXPECT_TRUE(inventory_->FindEntry("key")->held);
  held_.Take(Record("coin"));
  EXPECT_EQ(held_.GetItem(), Record("coin"));
  // Putting the key back is announced with the key's own record, not with null, and it comes
  // before the notice for the coin.
  EXPECT_EQ(changes, (std::vector<std::string>{"key", "key", "coin"}));
  // Held without a picture, the key is back in its slot at once instead of staying hidden.
  EXPECT_FALSE(inventory_->FindEntry("key")->held);
  EXPECT_TRUE(inventory_->FindEntry("coin")->held);
}

TEST_F(HOMDragItemTest, WithoutAProfileNothingIsTaken) {
  HOMProfileData::Instance().Clear();
  held_.Take(Record("key"));
  EXPECT_EQ(held_.GetItem(), nullptr);
  // A refused take is silent as well: listeners hear nothing.
  EXPECT_TRUE(changes.empty());
}

// The lock holds only while the inventory has the item. A drop is then ignored whatever flight it
// asks for; afterwards it clears both the item and the lock. Update's result follows along: true
// while the item is held, false once nothing is.
TEST_F(HOMDragItemTest, ALockedItemTheInventoryStillHoldsIsNotDropped) {
  held_.Take(Record("key"));
  held_.SetLocked(true);
  EXPECT_TRUE(held_.Update(0.1f));
  held_.Drop(hom::DropFlight::kFlyBack, hom::FlightSpin::kNone);
  EXPECT_EQ(held_.GetItem(), Record("key"));
  // Once the inventory lets go of the key the lock gives way.
  inventory_->Remove("key", hom::HOMInventory::Units::kAll, hom::HOMInventory::Reuse::kForced);
  held_.Drop(hom::DropFlight::kNone, hom::FlightSpin::kNone);
  EXPECT_EQ(held_.GetItem(), nullptr);
  EXPECT_FALSE(held_.IsLocked());
  EXPECT_FALSE(held_.Update(0.1f));
}

// An entry is offered when its count, less one if a unit is on the cursor and less those still
// flying in, is above zero. Two coins with one held leave 2 - 1 = 1 and are offered; two coins
// both pending leave 2 - 2 = 0 and are not.
TEST_F(HOMDragItemTest, TheInventoryItemUnderAPointMustHaveAUnitToTake) {
  hom::InventoryEntry* coin = inventory_->FindEntry("coin");
  const struct Case {
    const char* what;
    int count;
    bool held;
    int pending;
    bool offered;
  } cases[] = {
      {"two coins", 2, false, 0, true},
      {"no coin", 0, false, 0, false},
      {"one coin on the cursor", 1, true, 0, false},
      {"two coins, one on the cursor", 2, true, 0, true},
      {"both coins still flying in", 2, false, 2, false},
      {"one of two flying in", 2, false, 1, true},
  };
  // The fake reports this entry for whatever point it is asked about, so the point passed below
  // does not matter.
  inventory_->entryUnderPoint = coin;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    coin->count = c.count;
    coin->held = c.held;
    coin->pending = c.pending;
    hom::InventoryEntry* out = nullptr;
    EXPECT_EQ(held_.GetInventoryItemAt(Vec2(), &out) != nullptr, c.offered);
    EXPECT_EQ(out, c.offered ? coin : nullptr);
  }
  inventory_->entryUnderPoint = nullptr;
  // With nothing under the point the result is null, and a caller that does not want the entry may
  // pass null for it.
  EXPECT_EQ(held_.GetInventoryItemAt(Vec2(), nullptr), nullptr);
}

// Modes 0, 2 and 3 centre the visual on the point and then add the offset; mode 1 puts its top
// left corner on the point. For mode 2 the centred corner is (0.5 - 0.1, 0.5 - 0.2) = (0.4, 0.3),
// and the offset of -0.1 on both axes makes it (0.3, 0.2). Mode 3 shifts right instead of left.
TEST_F(HOMDragItemTest, AnchorModesPlaceTheVisualAroundThePoint) {
  held_.SetAnchor(0, 0.1f);
  const Vec2 point(0.5f, 0.5f);
  const Vec2 size(0.2f, 0.4f);
  const struct {
    int mode;
    Vec2 position;
    Vec2 offset;
  } cases[] = {
      {0, {0.4f, 0.3f}, {0.0f, 0.0f}},
      {1, {0.5f, 0.5f}, {0.0f, 0.0f}},
      {2, {0.3f, 0.2f}, {-0.1f, -0.1f}},
      {3, {0.5f, 0.2f}, {0.1f, -0.1f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    held_.SetAnchor(c.mode, 0.1f);
    Vec2 position;
    held_.GetDrawPosition(&position, point, size, c.mode);
    EXPECT_NEAR(position.x, c.position.x, 1e-6f);
    EXPECT_NEAR(position.y, c.position.y, 1e-6f);
    Vec2 offset;
    held_.GetAnchorOffset(&offset);
    EXPECT_NEAR(offset.x, c.offset.x, 1e-6f);
    EXPECT_NEAR(offset.y, c.offset.y, 1e-6f);
  }
  Vec2 icon;
  held_.GetIconOffset(&icon, Record("key"));
  EXPECT_FLOAT_EQ(icon.x, 0.5f);
  EXPECT_FLOAT_EQ(icon.y, 0.25f);
  held_.GetIconOffset(&icon, nullptr);
  // The variable still held 0.5 from the key, so this shows that a null record writes a zero
  // instead of leaving the output untouched.
  EXPECT_EQ(icon.x, 0.0f);
}

// The gem's icon is an 80 × 60 picture; the pointer rests in the middle of the screen.
class HOMDragItemFlightTest : public HOMDragItemTest {
 protected:
  // The picture is registered before the sprite that names it, and the sprite's name must be
  // "icon_", the item's name and "_lg" for the held item to find it. Without a picture the visual
  // has no size and a drop makes no flight, as with the key.
  HOMDragItemFlightTest() {
    ui::ResetUIState();
    graphics_.AddImage("icons/gem.png", 80, 60);
    ui::SpriteSet::Instance().AddSprite(MakeSpriteDesc("icon_gem_lg", "icons/gem.png"));
    inventory_->Add("gem", hom::HOMInventory::Arrival::kArrived, 1);
    input::MouseManager::Instance().MouseMove(0, Vec2(0.5f, 0.5f));
  }
  ~HOMDragItemFlightTest() override {
    // `held_` belongs to the base class and outlives `graphics_`, so it lets go of its picture
    // here, while the sprites and the graphics still exist.
    held_.Release();
    input::MouseManager::Instance().MouseMove(0, Vec2());
    ui::ResetUIState();
  }

  // An entry's held flag stays set from the take until the flight lands, not just while the item
  // is on the cursor, so a false result here also covers a gem in the air.
  bool GemShown() const { return !inventory_->FindEntry("gem")->held; }

  RecordingGraphics graphics_{800, 600};
};

TEST_F(HOMDragItemFlightTest, ADroppedPictureFliesBackToItsSlotForHalfASecond) {
  inventory_->slots.push_back({"gem", Vec2(0.1f, 0.9f)});
  held_.Take(Record("gem"));
  ASSERT_GT(held_.GetVisualSize().x, 0.0f);
  EXPECT_FALSE(GemShown());
  held_.Drop(hom::DropFlight::kFlyBack, hom::FlightSpin::kNone);
  ASSERT_EQ(held_.GetFlights().size(), 1u);
  const hom::HOMDragFlight& flight = *held_.GetFlights().front();
  // Start and end are top left corners; adding half the size compares centres, from the pointer at
  // 0.5 to the slot at 0.1.
  EXPECT_NEAR(flight.start.x + flight.size.x * 0.5f, 0.5f, 1e-5f);
  EXPECT_NEAR(flight.end.x + flight.size.x * 0.5f, 0.1f, 1e-5f);
  // A second gem is not offered while the first flies.
  inventory_->Add("gem", hom::HOMInventory::Arrival::kArrived, 1);
  inventory_->entryUnderPoint = inventory_->FindEntry("gem");
  held_.Update(0.3f);
  EXPECT_FALSE(GemShown());
  // By count alone a gem would be free, 2 - 1 = 1, as in the case of two coins with one on the
  // cursor. The running flight blocks the item all the same. After the second update 0.6 s have
  // passed, more than the half second, and it is offered again.
  EXPECT_EQ(held_.GetInventoryItemAt(Vec2(), nullptr), nullptr);
  held_.Update(0.3f);
  EXPECT_TRUE(held_.GetFlights().empty());
  EXPECT_TRUE(GemShown());
  EXPECT_EQ(held_.GetInventoryItemAt(Vec2(), nullptr), Record("gem"));
}

// The flight is still created, with its timer already done, and only Update removes finished
// flights and shows the slot again. An update of zero length is enough.
TEST_F(HOMDragItemFlightTest, ADropOnItsOwnSlotShowsNoFlightAndTheItemIsBackAtTheNextUpdate) {
  inventory_->slots.push_back({"gem", Vec2(0.5f, 0.5f)});
  held_.Take(Record("gem"));
  held_.Drop(hom::DropFlight::kFlyBack, hom::FlightSpin::kNone);
  ASSERT_EQ(held_.GetFlights().size(), 1u);
  EXPECT_TRUE(held_.GetFlights().front()->timer.IsDone());
  EXPECT_FALSE(GemShown());
  held_.Update(0.0f);
  EXPECT_TRUE(held_.GetFlights().empty());
  EXPECT_TRUE(GemShown());
}

TEST_F(HOMDragItemFlightTest, TakingAnotherItemSendsTheHeldPictureBack) {
  inventory_->slots.push_back({"gem", Vec2(0.1f, 0.9f)});
  held_.Take(Record("gem"));
  held_.Take(Record("key"));
  EXPECT_EQ(held_.GetFlights().size(), 1u);
  EXPECT_EQ(held_.GetFlights().front()->item, Record("gem"));
  EXPECT_EQ(held_.GetItem(), Record("key"));
  EXPECT_EQ(changes, (std::vector<std::string>{"gem", "gem", "key"}));
}

// The orb's icon is an effect 0.2 wide and 0.1 high, centred on its origin.
class HOMDragItemEffectTest : public HOMDragItemTest {
 protected:
  // No effect kind is registered here. Tests that want the effect call `kind_.emplace` before
  // Take, and the unknown kind test relies on its absence.
  HOMDragItemEffectTest() {
    inventory_->Add("orb", hom::HOMInventory::Arrival::kArrived, 1);
    inventory_->slots.push_back({"orb", Vec2(0.1f, 0.9f)});
    input::MouseManager::Instance().MouseMove(0, Vec2(0.5f, 0.5f));
  }
  ~HOMDragItemEffectTest() override {
    held_.Release();
    // The drop happens in this body because `kind_` is destroyed before the base's `held_`; a
    // later drop would report to a log that is gone.
    held_.Drop(hom::DropFlight::kNone, hom::FlightSpin::kNone);
    input::MouseManager::Instance().MouseMove(0, Vec2());
  }

  bool OrbShown() const { return !inventory_->FindEntry("orb")->held; }

  // Outlives the destructor's drop: the dropped effect reports its deletion into the kind's log.
  std::optional<ScopedFakeVFXKind> kind_;
  cutscene::VFXEntryManager& entries_ = cutscene::VFXEntryManager::Instance();
};

TEST_F(HOMDragItemEffectTest, AnEffectIconIsMadeByNameTickedAndKeptOnTheCursorAtEveryZoom) {
  ScopedFakeVFXKind& kind = kind_.emplace(HOMDragItem::kEffectKind);
  held_.Take(Record("orb"));
  EXPECT_EQ(kind.log.loaded, std::vector<std::string>{"cutscenes/icon_orb_lg.lua"});
  EXPECT_EQ(kind.log.restarts, 1);
  EXPECT_NEAR(held_.GetVisualSize().x, 0.2f, 1e-6f);
  EXPECT_NEAR(held_.GetVisualSize().y, 0.1f, 1e-6f);
  held_.Update(0.25f);
  EXPECT_FLOAT_EQ(kind.log.ticked, 0.25f);
  // The effect maps (point - origin) × zoom: its centre, the point (0, 0), lands on the cursor.
  for (float zoom : {1.0f, 2.0f}) {
    SCOPED_TRACE(zoom);
    held_.Render(Vec2(), zoom);
    ASSERT_FALSE(kind.log.origins.empty());
    // Solving for the origin gives -0.5 at zoom 1 and -0.25 at zoom 2, so an origin that ignored
    // the zoom would fail on the second pass.
    EXPECT_NEAR((0.0f - kind.log.origins.back().x) * kind.log.scales.back(), 0.5f, 1e-5f);
    EXPECT_NEAR((0.0f - kind.log.origins.back().y) * kind.log.scales.back(), 0.5f, 1e-5f);
  }
}

TEST_F(HOMDragItemEffectTest, AFlyingEffectGoesBackToTheManagerWhenItLands) {
  ScopedFakeVFXKind& kind = kind_.emplace(HOMDragItem::kEffectKind);
  held_.Take(Record("orb"));
  held_.Drop(hom::DropFlight::kFlyBack, hom::FlightSpin::kNone);
  ASSERT_EQ(held_.GetFlights().size(), 1u);
  EXPECT_NE(held_.GetFlights().front()->visual.effect, nullptr);
  // The flight takes over the effect that was on the cursor; no second one is made for it.
  EXPECT_EQ(entries_.GetLiveCount(), 1u);
  held_.Update(0.3f);
  held_.Render(Vec2(), 1.0f);
  // The effect is drawn once per render during the flight, now from the flight and no longer from
  // the cursor.
  ASSERT_EQ(kind.log.origins.size(), 1u);
  EXPECT_FALSE(OrbShown());
  held_.Update(0.3f);
  EXPECT_TRUE(OrbShown());
  EXPECT_EQ(entries_.GetLiveCount(), 0u);
  EXPECT_EQ(kind.log.stops, 1) << "handed back, stopped and kept for reuse";
}

// The take itself succeeds and hides the slot, but the visual stays empty. With nothing to fly,
// the drop skips the requested flight and shows the orb in its slot at once, without waiting for
// an update.
TEST_F(HOMDragItemEffectTest, AnEffectOfAnUnknownKindLeavesTheItemInItsSlot) {
  held_.Take(Record("orb"));
  EXPECT_EQ(held_.GetItem(), Record("orb"));
  EXPECT_EQ(held_.GetVisualSize().x, 0.0f);
  EXPECT_FALSE(OrbShown());
  held_.Drop(hom::DropFlight::kFlyBack, hom::FlightSpin::kNone);
  EXPECT_TRUE(held_.GetFlights().empty());
  EXPECT_TRUE(OrbShown());
}

}  // namespace
