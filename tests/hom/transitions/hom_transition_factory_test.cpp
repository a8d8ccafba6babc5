// The item-transition factory and the manager's start: which kind a name makes, which creator a
// scene item or a record reaches, what the starter's values become, and the refusals.
#include "hom/transitions/hom_transition_factory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/transitions/hom_transition_drop.h"
#include "hom/transitions/hom_transition_found_item.h"
#include "hom/transitions/hom_transition_found_to_ui.h"
#include "hom/transitions/hom_transition_go_inventory.h"
#include "hom/transitions/hom_transition_manager.h"
#include "hom/transitions/hom_transition_shatter.h"
#include "hom/transitions/hom_transition_video.h"
#include "hom/transitions/hom_transition_waypoint.h"
#include "tests/hom/transitions/transition_fixture.h"

namespace {

using hom::HOMItemTransition;
using hom::HOMItemTransitionFactory;
using hom::ItemHiding;

enum class Kind { kGoInventory, kFoundItem, kFoundToUI, kFoundUIShatter, kShatter, kDrop, kVideo, kWaypoint };

// A dynamic_cast also succeeds for a base class, so a kind that derives from another must be
// tested before it: the first match wins. Adding a kind below one of its bases would report the
// base instead.
Kind KindOf(HOMItemTransition* transition) {
  if (dynamic_cast<hom::HOMItemTransitionShatter*>(transition)) return Kind::kShatter;
  if (dynamic_cast<hom::HOMItemTransitionDrop*>(transition)) return Kind::kDrop;
  if (dynamic_cast<hom::HOMItemTransitionVideo*>(transition)) return Kind::kVideo;
  if (dynamic_cast<hom::HOMItemTransitionWaypoint*>(transition)) return Kind::kWaypoint;
  if (dynamic_cast<hom::HOMItemTransitionFoundUIShatter*>(transition)) return Kind::kFoundUIShatter;
  if (dynamic_cast<hom::HOMItemTransitionFoundToUI*>(transition)) return Kind::kFoundToUI;
  if (dynamic_cast<hom::HOMItemTransitionFoundItem*>(transition)) return Kind::kFoundItem;
  // The check is EXPECT and not ASSERT because gtest's ASSERT macros need a function that returns
  // void. A null or unlisted transition therefore records a failure here and is still returned as
  // kGoInventory.
  EXPECT_NE(dynamic_cast<hom::HOMItemTransitionGoInventory*>(transition), nullptr);
  return Kind::kGoInventory;
}

using FactoryTest = TransitionTest;

TEST_F(FactoryTest, ANameMakesTheKindOfItsKeyWithItsBracketTextAndUnknownOrEmptyKeysMakeTheDefault) {
  const struct {
    std::string name;
    Kind kind;
    ItemHiding hiding;
    std::string params;
  } cases[] = {
      {"go_inv[ui/huge.png]", Kind::kGoInventory, ItemHiding::kHide, "ui/huge.png"},
      {"go_inv", Kind::kGoInventory, ItemHiding::kHide, ""},
      {"GO_INV2", Kind::kGoInventory, ItemHiding::kKeep, ""},
      {"default", Kind::kGoInventory, ItemHiding::kHide, ""},
      {"", Kind::kGoInventory, ItemHiding::kHide, ""},
      {"no_such_kind[ui/huge.png]", Kind::kGoInventory, ItemHiding::kHide, "ui/huge.png"},
      {"found_item", Kind::kFoundItem, ItemHiding::kHide, ""},
      {"found_item_ui[ui/huge.png]", Kind::kFoundToUI, ItemHiding::kHide, "ui/huge.png"},
      {"found_ui_shatter", Kind::kFoundUIShatter, ItemHiding::kHide, ""},
      {"found_shatter", Kind::kShatter, ItemHiding::kHide, ""},
      {"found_drop", Kind::kDrop, ItemHiding::kHide, ""},
      {"found_drop_jump", Kind::kDrop, ItemHiding::kHide, ""},
      {"video[intro]", Kind::kVideo, ItemHiding::kHide, "intro"},
      {"go_waypoint", Kind::kWaypoint, ItemHiding::kHide, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round places its own cup, so whatever the kind before did to its item, such as hiding
    // it, cannot reach this round.
    FakeItem* cup = Place("cup", "cup.png", 100, 200, 100, 50);
    HOMItemTransition* transition = manager_.StartForItem(c.name, cup, &room_, 0);
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(KindOf(transition), c.kind);
    EXPECT_EQ(transition->GetParams(), c.params);
    EXPECT_EQ(transition->GetItem(), cup);
    // Hiding belongs to the go-inventory class alone. For a kind that is not one, the cast gives
    // null and the hiding column of its case is not compared.
    if (auto* flight = dynamic_cast<hom::HOMItemTransitionGoInventory*>(transition)) {
      EXPECT_EQ(flight->GetHiding(), c.hiding);
    }
    // The transition is dropped before the next name, so each round starts with an idle manager.
    // The local pointer must not be used after this.
    manager_.Reset();
  }
}

TEST_F(FactoryTest, ARecordReachesASceneItemOnlyKindThroughTheRoomsVisibleLiveItemOfItsNameOnly) {
  const hom::ItemInfo* cup = Record("cup");
  // Only what the starts below write may count in the check for an empty log.
  log_.Clear();
  // No scene item of that name: nothing, and nothing logged.
  EXPECT_EQ(manager_.StartForInfo("found_item", cup, &room_, 0, 1), nullptr);
  FakeItem* hidden = Place("cup", "cup.png", 100, 200, 100, 50);
  // The hidden cup, and the deleted one after it, stay in place for the rest of the test. The
  // later start thus has to pass over both to reach the visible one.
  hidden->SetVisible(false);
  EXPECT_EQ(manager_.StartForInfo("found_ui_shatter", cup, &room_, 0, 1), nullptr);
  FakeItem* deleted = Place("cup", "cup.png", 100, 200, 100, 50);
  deleted->SetDeleted(true);
  EXPECT_EQ(manager_.StartForInfo("found_item", cup, &room_, 0, 1), nullptr);
  // Without a room there is nowhere to look for the item, and this too ends in null without a
  // message.
  EXPECT_EQ(manager_.StartForInfo("found_item", cup, nullptr, 0, 1), nullptr);
  EXPECT_TRUE(log_.Lines().empty());
  EXPECT_FALSE(manager_.HasActive());

  FakeItem* shown = Place("cup", "cup.png", 100, 200, 100, 50);
  HOMItemTransition* found = manager_.StartForInfo("found_item", cup, &room_, 0, 1);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->GetItem(), shown);
  // A kind with a creator from records is made from the record itself.
  HOMItemTransition* toList = manager_.StartForInfo("found_item_ui", cup, &room_, 0, 1);
  // A visible cup is in the room by now, yet the transition carries the record and no item: a
  // creator from records is preferred to the search for a scene item.
  ASSERT_NE(toList, nullptr);
  EXPECT_EQ(toList->GetItem(), nullptr);
  EXPECT_EQ(toList->GetInfo(), cup);
}

TEST_F(FactoryTest, StartingWithoutAnItemOrARecordIsAProgrammingErrorThatStartsNothing) {
  EXPECT_EQ(manager_.StartForItem("go_inv", nullptr, &room_, 0), nullptr);
  EXPECT_EQ(manager_.StartForInfo("go_inv", nullptr, &room_, 0, 1), nullptr);
  // One assert for each of the two calls. It is only logged, so the test goes on and can see that
  // nothing became active.
  EXPECT_EQ(log_.Count(MSG_FATAL, "--- PROGRAMMER ASSERT!!! ---"), 2);
  EXPECT_FALSE(manager_.HasActive());
}

TEST_F(FactoryTest, RegisteringKeepsOrReplacesAKindAndResetGoesBackToTheFrameworksKinds) {
  HOMItemTransitionFactory& factory = HOMItemTransitionFactory::Instance();
  // This registers the "probe" key for the test and owns the trace that the probes write to.
  ScopedProbeTransitions probes;
  // The creator hands out a pointer to the trace inside probes, so probes has to outlive every
  // transition made through it.
  const auto probeFromInfo = [&probes](const hom::ItemInfo* info, hom::HOMRoom* room) {
    return std::make_unique<ProbeTransition>(info, room, &probes.trace);
  };
  // The key is taken already, so with kKeep this registration changes nothing and the start below
  // still gives the framework's flight.
  factory.Register("go_inv", nullptr, probeFromInfo, HOMItemTransitionFactory::Present::kKeep);
  FakeItem* cup = Place("cup", "cup.png", 100, 200, 100, 50);
  EXPECT_EQ(KindOf(manager_.StartForItem("go_inv", cup, &room_, 0)), Kind::kGoInventory);
  manager_.Reset();

  // Replaced without a creator from scene items: a scene item goes through its record.
  factory.Register("go_inv", nullptr, probeFromInfo, HOMItemTransitionFactory::Present::kReplace);
  FakeItem* other = Place("cup", "cup.png", 100, 200, 100, 50);
  HOMItemTransition* probe = manager_.StartForItem("go_inv[replaced]", other, &room_, 0);
  ASSERT_NE(dynamic_cast<ProbeTransition*>(probe), nullptr);
  EXPECT_EQ(probe->GetItem(), nullptr);
  EXPECT_EQ(probe->GetInfo(), Record("cup"));
  // A scene item without a record has no way in.
  FakeItem* plain = Place("vase", "cup.png", 100, 200, 100, 50);
  // The vase has no record and "go_inv" now has only a creator from records, so neither way is
  // open and the start gives null.
  EXPECT_EQ(manager_.StartForItem("go_inv", plain, &room_, 0), nullptr);
  EXPECT_TRUE(factory.HasKey("probe"));

  // The reset removes the added "probe" key and also undoes the replacement. The same vase that
  // was refused above now gets a go-inventory flight, made from the item itself.
  factory.Reset();
  EXPECT_FALSE(factory.HasKey("probe"));
  EXPECT_EQ(KindOf(manager_.StartForItem("go_inv", plain, &room_, 0)), Kind::kGoInventory);
}

TEST_F(FactoryTest, TheStarterValuesAreInPlaceWhenTheTransitionStartsAndTheStartedEventFollows) {
  ScopedProbeTransitions probes;
  // The listener notes params, count and user value at the moment of the event. Reading them after
  // the start could not show whether they were set in time.
  struct Seen {
    std::vector<std::string> lines;
    static void OnStarted(HOMItemTransition* transition, void* listener, void*) {
      auto* seen = static_cast<Seen*>(listener);
      seen->lines.push_back("started " + transition->GetParams() + " count " + std::to_string(transition->GetCount()) +
                            " value " + std::to_string(transition->GetUserValue()));
    }
  } seen;
  manager_.started.SetListener(&seen, &Seen::OnStarted, nullptr);
  // Here 42 is the user value and 3 the count. The start from a scene item below takes no count,
  // and its transition reports 1.
  HOMItemTransition* first = manager_.StartForInfo("probe[first]", Record("cup"), &room_, 42, 3);
  FakeItem* cup = Place("cup", "cup.png", 100, 200, 100, 50);
  HOMItemTransition* second = manager_.StartForItem("probe[second]", cup, &room_, 7);
  // The listener is a local of this test while the manager belongs to the fixture, so it is
  // removed before it goes out of scope.
  manager_.started.RemoveListener(&seen);

  EXPECT_EQ(probes.trace.lines, (std::vector<std::string>{"first start", "second start"}));
  EXPECT_EQ(seen.lines, (std::vector<std::string>{"started first count 3 value 42", "started second count 1 value 7"}));
  // The manager lists its transitions in the order in which they were started.
  EXPECT_EQ(manager_.GetTransitions(), (std::vector<HOMItemTransition*>{first, second}));
  EXPECT_EQ(first->GetRoom(), &room_);
}

}  // namespace
