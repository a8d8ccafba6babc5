// The framework's flying kinds: the flight into the inventory ("default", "go_inv", "go_inv2")
// with its hand-over, target, image and hiding; the pulse of "found_item"; the flight to the find
// list of "found_item_ui" and its fall-backs; the shatter of "found_ui_shatter".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log.h"
#include "hom/effects/hom_effect_manager.h"
#include "hom/items/hom_inventory.h"
#include "hom/save/hom_item_state_store.h"
#include "hom/transitions/hom_transition_gen_sprite.h"
#include "hom/transitions/hom_transition_go_inventory.h"
#include "tests/hom/transitions/transition_fixture.h"
#include "tests/support/fake_minigame.h"
#include "ui/ui_manager.h"

namespace {

using hom::HOMItemTransition;
using hom::HOMItemTransitionGenSprite;
using Lines = std::vector<std::string>;

// Gives null for a transition that is not a sprite flight and for null itself, so one ASSERT_NE at
// the caller covers both a failed start and a wrong kind.
const HOMItemTransitionGenSprite* Sprite(const HOMItemTransition* transition) {
  return dynamic_cast<const HOMItemTransitionGenSprite*>(transition);
}

// The tolerance of 1e-5 is a hundredth of a pixel on the 1000 pixel wide screen, enough to absorb
// float rounding.
void ExpectPoint(const Vec2& point, float x, float y) {
  EXPECT_NEAR(point.x, x, 1e-5f);
  EXPECT_NEAR(point.y, y, 1e-5f);
}

// The cup lies at (0.1, 0.2), 0.1 × 0.05 (its centre (0.15, 0.225)); the pointer rests at
// (0.4, 0.6).
class KindsTest : public TransitionTest {
 protected:
  // The pointer position lives in the UIManager singleton. Flights started from a record take
  // their start from it, as the tests on records expect.
  KindsTest() {
    cup_ = Place("cup", "cup.png", 100, 200, 100, 50, "sprite");
    ui::UIManager::Instance().SetUIActive(true);
    ui::UIManager::Instance().OnMove(Vec2(), Vec2(0.4f, 0.6f));
  }
  // The inventory lock is static and the effects sit in a singleton, so both would carry over into
  // the next test. A failed ASSERT can leave the lock set, and the shatter test leaves an effect
  // running.
  ~KindsTest() override {
    hom::HOMInventory::SetLocked(false);
    hom::HOMEffectManager::Instance().Reset();
  }

  // The value -1 means that there is no entry at all, 0 that there is one with nothing still under
  // way.
  int Pending(const std::string& name) const {
    const hom::HOMInventory::INVENTORY_ENTRY* entry = inventory_.FindEntry(name);
    return entry ? entry->pending : -1;
  }

  // gtest builds the fixture anew for each test, so this cup starts out unhidden every time.
  // Several tests place further cups of the same name beside it.
  FakeItem* cup_;
};

TEST_F(KindsTest, ACollectedItemJoinsTheInventoryAtOnceFliesToItsSlotAndArrivesWhenTheFlightEnds) {
  const struct {
    const char* name;
    Lines hideActions;
  } cases[] = {{"default", {"execute hide", "stop hide"}}, {"go_inv", {"execute hide", "stop hide"}}, {"go_inv2", {}}};
  // The slot is where the flight has to end. It is set once, since no round of the loop clears the
  // slots.
  inventory_.slots["cup"] = Vec2(0.3f, 0.9f);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeItem* cup = Place("cup", "cup.png", 100, 200, 100, 50);
    ProbeJournal().clear();
    room_.arrived.clear();
    // The count grows by one with each round, as nothing empties the inventory between them, so
    // the check is relative to it. The pending number is not: each round ends with its copy
    // delivered.
    const int before = inventory_.GetCount("cup");

    const HOMItemTransition* flight = manager_.StartForItem(c.name, cup, &room_, 0);
    ASSERT_NE(flight, nullptr);
    EXPECT_EQ(inventory_.GetCount("cup"), before + 1);
    EXPECT_EQ(Pending("cup"), 1);
    EXPECT_EQ(ProbeJournal(), c.hideActions);
    EXPECT_EQ(flight->GetInfo(), Record("cup"));
    EXPECT_FALSE(flight->BlocksInput());
    // The start is the centre of the item: 0.1 + 0.1 / 2 = 0.15 and 0.2 + 0.05 / 2 = 0.225.
    ExpectPoint(flight->GetStart(), 0.15f, 0.225f);
    ExpectPoint(flight->GetEnd(), 0.3f, 0.9f);
    EXPECT_EQ(flight->GetTargetName(), "ui/cup_icon.png");

    // 0.7 s of delay and 0.7 s of flight in frames of 0.25 s: delivered in the sixth (1.5 s).
    Run(5, 0.25f);
    // The delay ends in the third frame (0.75 s), and what it overran is not taken off the flight.
    // After the fifth frame 0.7 - 0.5 = 0.2 s remain, so the sixth is the first that can deliver.
    EXPECT_EQ(Pending("cup"), 1);
    EXPECT_TRUE(room_.arrived.empty());
    Run(1, 0.25f);
    EXPECT_EQ(Pending("cup"), 0);
    EXPECT_EQ(room_.arrived, Lines{"cup"});
    EXPECT_FALSE(manager_.HasActive());
  }
}

TEST_F(KindsTest, ACollectedItemIsSavedAsNotVisibleEvenWhenItStaysOnScreen) {
  // The profile-less store, which keeps what it is told.
  hom::HOMItemStateStore::SetCurrent(nullptr);
  // The reference must be taken after SetCurrent(nullptr), or it would name the fixture's store.
  hom::HOMItemStateStore& store = hom::HOMItemStateStore::Instance();
  for (const char* name : {"go_inv2", "go_inv"}) {
    SCOPED_TRACE(name);
    store.Clear();
    FakeItem* cup = Place("cup", "cup.png", 100, 200, 100, 50);
    // The active flag is set so that the record can show both halves: visible is saved as false
    // whatever the item shows, while active is saved as the item has it.
    cup->SetActive(true);
    manager_.StartForItem(name, cup, &room_, 0);
    const hom::HOMItemStateStore::ItemStateRecord* record = store.Find(cup->GetSaveKey());
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(record->visible);
    EXPECT_TRUE(record->active);
    manager_.Reset();
  }
  // The store belongs to no fixture, so it is emptied before the fixture's own one is made current
  // again.
  store.Clear();
  hom::HOMItemStateStore::SetCurrent(&store_);
}

TEST_F(KindsTest, AFlightWithoutASlotGoesToTheBottomCentre) {
  const struct {
    const char* what;
    bool slot;
    bool locked;
    Vec2 end;
    int count;
  } cases[] = {
      {"a slot shows it", true, false, Vec2(0.3f, 0.9f), 1},
      {"no slot shows it", false, false, Vec2(0.5f, 0.96f), 1},
      {"the inventory refuses it", true, true, Vec2(0.5f, 0.96f), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each round starts from an empty inventory, so the count checked below is that of this one
    // start.
    inventory_.Clear(hom::HOMInventory::SlotDisposal::kKeep);
    inventory_.slots.clear();
    if (c.slot) inventory_.slots["cup"] = Vec2(0.3f, 0.9f);
    hom::HOMInventory::SetLocked(c.locked);
    const HOMItemTransition* flight = manager_.StartForInfo("go_inv", Record("cup"), &room_, 0, 1);
    ASSERT_NE(flight, nullptr);
    ExpectPoint(flight->GetEnd(), c.end.x, c.end.y);
    EXPECT_EQ(inventory_.GetCount("cup"), c.count);
    // The lock is static, so it is lifted at once and neither the reset nor the next round meets
    // it.
    hom::HOMInventory::SetLocked(false);
    manager_.Reset();
  }
}

TEST_F(KindsTest, ARecordsFlightStartsAtThePointerAndDeliversItsCountUnderItsInventoryAlias) {
  const HOMItemTransition* cups = manager_.StartForInfo("go_inv", Record("cup"), &room_, 0, 3);
  ASSERT_NE(cups, nullptr);
  ExpectPoint(cups->GetStart(), 0.4f, 0.6f);
  EXPECT_EQ(inventory_.GetCount("cup"), 3);

  // The key is collected as the ring, with the ring's indexed icon for the one ring held.
  const auto* key = Sprite(manager_.StartForInfo("go_inv", Record("key"), &room_, 0, 1));
  ASSERT_NE(key, nullptr);
  // The alias takes the place of the record's own name, so nothing is filed under "key".
  EXPECT_EQ(inventory_.GetCount("key"), 0);
  EXPECT_EQ(inventory_.GetCount("ring"), 1);
  EXPECT_EQ(key->GetInventoryName(), "ring");
  EXPECT_EQ(key->GetTargetName(), "ui/ring_icon.png");
  Run(8, 0.25f);
  // The room hears once for each flight and not for each copy: the three cups arrive as a single
  // "cup".
  EXPECT_EQ(room_.arrived, (Lines{"cup", "ring"}));
  EXPECT_EQ(Pending("ring"), 0);
}

// Options whose go-inventory flights show the item's own image and block input.
class ItemImageOptions : public ProbeHideOptions {
 public:
  bool UsesIconForInventoryFlight() override { return false; }
  bool ItemTransitionOption() override { return true; }
};

TEST_F(KindsTest, WithoutInventoryIconsTheCopyShowsTheItemsOwnImageAtTheItemsSize) {
  // Nothing below passes this object on. It takes effect by existing, so it has to be declared
  // before the starts and live past them.
  ItemImageOptions options;
  const auto* flight = Sprite(manager_.StartForItem("go_inv2", cup_, &room_, 0));
  ASSERT_NE(flight, nullptr);
  EXPECT_TRUE(flight->BlocksInput());
  EXPECT_TRUE(flight->UsesItemSize());
  EXPECT_EQ(flight->GetTargetName(), "rooms/cup.png");
  // The size is that of the item, 0.1 × 0.05, and not the 0.08 × 0.04 of the icon.
  ExpectPoint(flight->GetSprite().GetSize(), 0.1f, 0.05f);
  // A record has no image of its own: the icon flies.
  const auto* icon = Sprite(manager_.StartForInfo("go_inv2", Record("cup"), &room_, 0, 1));
  ASSERT_NE(icon, nullptr);
  EXPECT_FALSE(icon->UsesItemSize());
  EXPECT_EQ(icon->GetTargetName(), "ui/cup_icon.png");
}

TEST_F(KindsTest, AFoundItemPulsesInPlaceHiddenAndVanishesWhenThePulseIsOver) {
  const struct {
    const char* name;
    std::string image;
  } cases[] = {{"found_item", "rooms/cup.png"}, {"found_item[ui/huge.png]", "ui/huge.png"}};
  for (const auto& c : cases) {
    // The text in brackets takes the place of the item's own image, and the timing is the same for
    // both.
    SCOPED_TRACE(c.name);
    FakeItem* cup = Place("cup", "cup.png", 100, 200, 100, 50);
    const HOMItemTransition* found = manager_.StartForItem(c.name, cup, &room_, 0);
    ASSERT_NE(found, nullptr);
    EXPECT_FALSE(cup->IsVisible());
    EXPECT_FALSE(found->BlocksInput());
    EXPECT_EQ(found->GetTargetName(), c.image);
    ExpectPoint(found->GetStart(), 0.15f, 0.225f);
    // 0.7 s of pulse: over in the third frame of 0.25 s, arrived in the fourth.
    Run(3, 0.25f);
    EXPECT_TRUE(manager_.Contains(found));
    Run(1, 0.25f);
    // The manager deletes what has arrived, so from here on the pointer may be compared but not
    // followed.
    EXPECT_FALSE(manager_.HasActive());
  }
  // Finding an item is not collecting it: none of the rounds adds to the inventory.
  EXPECT_EQ(inventory_.GetCount("cup"), 0);
}

TEST_F(KindsTest, AFoundItemFliesToItsFindListEntryOrItsGroupsElsePulsesInPlace) {
  FakeFindListPositions positions;
  MinigameTrace games;
  FakeItem* gem = Place("gem", "cup.png", 300, 200, 100, 50);
  const struct {
    const char* what;
    bool minigame;
    FakeItem* item;
    Lines entries;
    Vec2 end;
    int framesToArrive;
    Lines asked;
  } cases[] = {
      {"the item's entry", true, cup_, {"cup", "gems"}, Vec2(0.8f, 0.1f), 6, {"cup"}},
      {"the first group's entry", true, gem, {"cup", "gems"}, Vec2(0.7f, 0.2f), 6, {"gem", "gems"}},
      {"no entry: the pulse", true, gem, {"cup"}, Vec2(0.5f, 0.5f), 4, {"gem", "gems"}},
      {"no mini-game: the pulse", false, cup_, {"cup", "gems"}, Vec2(0.5f, 0.5f), 4, {}},
  };
  // The item's own name is asked first and its group only when that has no entry, so the cup asks
  // once and the gem twice. Without a mini-game the list is not asked at all. A pulse shows in the
  // end point left at (0.5, 0.5) and in arriving after four frames instead of six.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The mini-game lives for one round only, so the last case really runs without one.
    std::unique_ptr<FakeMinigame> minigame;
    if (c.minigame) minigame = std::make_unique<FakeMinigame>("hidden objects", &games, &room_);
    // The entries are keyed by the address of the mini-game, so those of the round before would
    // point at a destroyed one.
    positions.entries.clear();
    positions.asked.clear();
    const std::map<std::string, Vec2> placed = {{"cup", Vec2(0.8f, 0.1f)}, {"gems", Vec2(0.7f, 0.2f)}};
    for (const std::string& entry : c.entries) positions.entries[{minigame.get(), entry}] = placed.at(entry);
    // The cup and the gem are used in two rounds each, and the start hides them, so they are shown
    // again first.
    c.item->SetVisible(true);

    const HOMItemTransition* found = manager_.StartForItem("found_item_ui", c.item, &room_, 0);
    ASSERT_NE(found, nullptr);
    EXPECT_FALSE(c.item->IsVisible());
    ExpectPoint(found->GetEnd(), c.end.x, c.end.y);
    EXPECT_EQ(positions.asked, c.asked);
    Run(c.framesToArrive - 1, 0.25f);
    EXPECT_TRUE(manager_.Contains(found));
    Run(1, 0.25f);
    EXPECT_FALSE(manager_.HasActive());
  }
}

TEST_F(KindsTest, ARecordFoundFliesItsIconFromThePointerSeenThroughTheScenesView) {
  FakeFindListPositions positions;
  MinigameTrace games;
  FakeMinigame minigame("hidden objects", &games, &room_);
  positions.entries[{&minigame, "cup"}] = Vec2(0.8f, 0.1f);
  // The view has a scale of 2 and a scroll of (0.1, 0.2). It has to exist before the start, which
  // is when the pointer is converted.
  FakeSceneView view(2.0f, Vec2(0.1f, 0.2f));
  const HOMItemTransition* found = manager_.StartForInfo("found_item_ui", Record("cup"), &room_, 0, 1);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->GetTargetName(), "ui/cup_icon.png");
  // The pointer (0.4, 0.6) halved and scrolled by (0.1, 0.2).
  ExpectPoint(found->GetStart(), 0.3f, 0.5f);
  // Only the start passes through the view; the end is the position as the list gives it.
  ExpectPoint(found->GetEnd(), 0.8f, 0.1f);
}

TEST_F(KindsTest, AShatteringFindBreaksItsImageWhereItLanded) {
  FakeFindListPositions positions;
  MinigameTrace games;
  FakeMinigame minigame("hidden objects", &games, &room_);
  positions.entries[{&minigame, "cup"}] = Vec2(0.8f, 0.1f);
  RecordingShatterKind shatter;
  manager_.StartForItem("found_ui_shatter", cup_, &room_, 0);
  Run(5, 0.25f);
  // The shatter is made on arrival, not at the start. Its corner is the entry less half the copy:
  // 0.8 - 0.05 = 0.75 and 0.1 - 0.025 = 0.075.
  EXPECT_TRUE(shatter.made.empty());
  Run(1, 0.25f);
  // The copy is the cup's size, 0.1 × 0.05, centred on the entry.
  EXPECT_EQ(shatter.made, Lines{"shatter shatter 1.000 at 0.750 0.075 size 0.100 0.050 params image['rooms/cup.png']"});
  // The effect belongs to the effect manager and outlives the transition that made it.
  EXPECT_EQ(hom::HOMEffectManager::Instance().GetEffectCount(), 1u);

  // Without an image nothing breaks.
  FakeItem* other = Place("cup", "cup.png", 100, 200, 100, 50);
  manager_.StartForItem("found_ui_shatter[ui/none.png]", other, &room_, 0);
  Run(6, 0.25f);
  // The count is still the one from the first flight. The second has no image to break, but it
  // ends in its usual sixth frame and leaves the manager idle.
  EXPECT_EQ(shatter.made.size(), 1u);
  EXPECT_FALSE(manager_.HasActive());
}

}  // namespace
