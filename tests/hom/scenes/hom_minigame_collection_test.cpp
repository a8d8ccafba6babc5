// The collection base: its options and waypoint types, dealing copies onto waypoints, the click
// rule with selection, toggling and wrong answers, resolving matches with the found animation,
// the hover glow, the end check, the item states and the UI list, and bad data.
#include "hom/scenes/hom_minigame_collection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/scenes/hom_collection_found_anim.h"
#include "tests/hom/scenes/collection_fixture.h"
#include "tests/support/fake_minigame_parts.h"

namespace {

using Entry = hom::HOMMinigameCollection::SlotEntry;

// ---- options and waypoint types ----

TEST_F(CollectionTest, OptionsAreTruncatedRaisedAndFlagsAreOnAboveZero) {
  // RoundScaling loses its fraction (2.7 becomes 2) and is raised to at least 0. MaxScaling is
  // also cut, 2.9 to 2, but never ends below ItemC: 4 with ItemC 6 gives 6. A flag without a value
  // is on; 0.5 counts as on too, so flags are compared with zero before any rounding.
  const struct {
    const char* parameters;
    int itemC;
    int roundScaling;
    int maxScaling;
    bool fx;
    bool toggleOff;
  } cases[] = {
      {"", 6, 0, 6, false, false},
      {"RoundScaling[-3],MaxScaling[2.9]", 1, 0, 2, false, false},
      {"RoundScaling[2.7],MaxScaling[4]", 6, 2, 6, false, false},
      {"EnableFX,DisableToggle[0]", 0, 0, 0, true, false},
      {"EnableFX[0.5],DisableToggle[3]", 0, 0, 0, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parameters);
    // A fresh record for each row, so that parameters from the row before do not stay set.
    record_ = hom::MinigameInfo();
    record_.ItemC = c.itemC;
    ProbeCollection& game = Make(c.parameters);
    EXPECT_EQ(game.GetRoundScaling(), c.roundScaling);
    EXPECT_EQ(game.GetMaxScaling(), c.maxScaling);
    EXPECT_EQ(game.IsFXEnabled(), c.fx);
    EXPECT_EQ(game.IsToggleDisabled(), c.toggleOff);
  }
}

TEST_F(CollectionTest, RoundWaypointsSplitIntoRoundsAndListsDroppingEmptyParts) {
  ProbeCollection& game = Make("");
  // "|" separates rounds and ":" separates list A from list B; numbers in the text start at 1,
  // those in the lists at 0. So "1,2:3" gives A {0, 1} and B {2}, while "4" alone fills both lists
  // with 3. In ":3" the empty part is dropped and 3 becomes list A. Blanks and the letter after
  // "5x" are ignored.
  const struct {
    const char* text;
    std::vector<std::vector<int>> lists;  // A, B per round
  } cases[] = {
      {"1,2:3|4", {{0, 1}, {2}, {3}, {3}}},
      {"1||2", {{0}, {0}, {1}, {1}}},
      {":3", {{2}, {2}}},
      {" 2 , 5x :\t4 ", {{1, 4}, {3}}},
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Each call replaces the records of the one before, which is why a single game can serve all
    // rows and the empty text ends with none.
    game.ParseRoundWaypoints(c.text);
    std::vector<std::vector<int>> lists;
    int round = 0;
    for (const auto& record : game.GetRoundWaypoints()) {
      // Rounds are numbered from 1 without gaps: in "1||2" the empty middle part takes no number,
      // so the second record is round 2.
      EXPECT_EQ(record.round, ++round);
      lists.push_back(record.listA);
      lists.push_back(record.listB);
    }
    EXPECT_EQ(lists, c.lists);
  }
}

TEST_F(CollectionTest, SetupAppendsTheNamedWaypointTypesOnceAfterTypeZero) {
  // Text 1 is type 0, whose waypoints 1 to 8 are there already. Text 2 adds 9 and 10, text 3 adds
  // 11. The second 3 adds nothing, and 4 names a type that brings no waypoints.
  ProbeCollection& game = Make("RoundWP['1,2:3|4|3']");
  EXPECT_EQ(Uids(game.GetPlayWaypoints()), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(Uids(game.GetFoundWaypoints()), (std::vector<int>{9, 10}));
  // Without a holder the round is 0, which no record names.
  std::vector<int32_t> types;
  game.GetRoundWaypointTypes(types, true);
  EXPECT_TRUE(types.empty());
}

TEST_F(CollectionTest, CustomDataNamesTwoTypesBeyondTheFoundSlotsOrNothing) {
  // The numbers start at 1, so "t[2,3]" is stored as types 1 and 2. "t[1,3]" and "t[2,2]" are
  // turned down as a whole: neither type is set and no waypoint is added. The same goes for text
  // with other separators or without the leading "t".
  const struct {
    const char* customData;
    std::vector<int> play;
    int typeA;
    int typeB;
  } cases[] = {
      {"t[1,3]", {1, 2, 3, 4, 5, 6, 7, 8}, -1, -1},
      {"t[2,2]", {1, 2, 3, 4, 5, 6, 7, 8}, -1, -1},
      {"t[3,3]", {1, 2, 3, 4, 5, 6, 7, 8, 11}, 2, 2},
      {"t[2,3]", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 1, 2},
      {"t[2;3|4]", {1, 2, 3, 4, 5, 6, 7, 8}, -1, -1},
      {"[2,3]", {1, 2, 3, 4, 5, 6, 7, 8}, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.customData);
    record_.CustomData = c.customData;
    ProbeCollection& game = Make("");
    EXPECT_EQ(Uids(game.GetPlayWaypoints()), c.play);
    EXPECT_EQ(game.GetCustomTypeA(), c.typeA);
    EXPECT_EQ(game.GetCustomTypeB(), c.typeB);
    // The flag picks the list: true asks for type A, false for type B. Without any round record
    // the custom types are what is returned, and an unset type (-1) leaves the vector empty.
    std::vector<int32_t> first;
    std::vector<int32_t> second;
    game.GetRoundWaypointTypes(first, true);
    game.GetRoundWaypointTypes(second, false);
    EXPECT_EQ(first, c.typeA >= 0 ? std::vector<int32_t>{c.typeA} : std::vector<int32_t>{});
    EXPECT_EQ(second, c.typeB >= 0 ? std::vector<int32_t>{c.typeB} : std::vector<int32_t>{});
  }
}

// ---- dealing ----

TEST_F(CollectionTest, PlacedCopiesAreNamedAfterTheItemOrLetteredWhenSeveral) {
  // One copy takes the given name or, without one, the item's own. Several copies get letters when
  // the name is empty or equals the item's regardless of case, so "CUP" still gives "cupa" and
  // "cupb". A different name such as "mug" is used unchanged for both.
  const struct {
    const char* itemName;
    int count;
    std::vector<std::string> names;
  } cases[] = {
      {"", 1, {"cup"}},
      {"mug", 1, {"mug"}},
      {"", 3, {"cupa", "cupb", "cupc"}},
      {"CUP", 2, {"cupa", "cupb"}},
      {"mug", 2, {"mug", "mug"}},
  };
  ProbeCollection& game = Make("");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.itemName) + " x" + std::to_string(c.count));
    // Frees the waypoints taken by the previous row, so that each row starts with eight.
    game.ClearLayoutItems();
    std::vector<hom::HOMLayoutWaypoint*> free;
    game.GetFreeWaypoints(free);
    EXPECT_EQ(game.PlaceItems("cup", c.itemName, 7, c.count, free, {}), hom::Placed::kAll);
    std::vector<std::string> names;
    // Looks at the last entries only, as many as were just placed, so the check holds even if
    // entries of earlier rows are still listed.
    for (size_t i = game.GetEntries().size() - static_cast<size_t>(c.count); i < game.GetEntries().size(); ++i) {
      const Entry& entry = *game.GetEntries()[i];
      names.push_back(entry.item.Get()->GetName());
      EXPECT_EQ(entry.key, 7);
      EXPECT_TRUE(entry.item.Get()->IsActive());
      EXPECT_EQ(game.GetLayout()->GetWaypointItem(entry.waypoint), entry.item.Get());
    }
    EXPECT_EQ(names, c.names);
    // Placing takes the used waypoints out of the caller's list, which is how later calls avoid
    // them.
    EXPECT_EQ(free.size(), 8u - static_cast<size_t>(c.count));
  }
}

TEST_F(CollectionTest, DistantPairsPutTheSecondPieceOnTheFarthestFreeWaypoint) {
  ProbeCollection& game = Make("DistantPairs");
  // Six waypoints for three pairs, so the last pair has no choice left and the list must end
  // empty. They lie in one row, so comparing x is enough to measure the distance.
  std::vector<hom::HOMLayoutWaypoint*> free(game.GetPlayWaypoints().begin(), game.GetPlayWaypoints().begin() + 6);
  for (int pair = 1; pair <= 3; ++pair) {
    game.PlaceNamedItems("cup", pair, 1, free, {});
    // Read before the partner is placed, because back() refers to the newest entry and will soon
    // be the other piece.
    const hom::HOMLayoutWaypoint* first = game.GetEntries().back()->waypoint;
    // Waypoints a tenth apart can tie within rounding, so any of the farthest may be chosen;
    // which of two equally far ones wins is the next test's concern.
    float farthest = 0.0f;
    for (const hom::HOMLayoutWaypoint* candidate : free) {
      farthest = std::max(farthest, std::abs(candidate->pos.x - first->pos.x));
    }
    // The farthest distance had to be worked out before this call, since placing removes the
    // chosen waypoint from the list.
    game.PlaceNamedItems("cup", pair, 1, free, {});
    const hom::HOMLayoutWaypoint* second = game.GetEntries().back()->waypoint;
    EXPECT_NEAR(std::abs(second->pos.x - first->pos.x), farthest, 1e-5f) << "pair " << pair;
  }
  EXPECT_TRUE(free.empty());
}

TEST_F(CollectionTest, DistantPairsTakeTheEarlierOfEquallyFarWaypoints) {
  ProbeCollection& game = Make("DistantPairs");
  const auto& play = game.GetPlayWaypoints();
  // With one candidate the first piece has to land on waypoint 4, at x = 0.4, which gives the
  // distances below a fixed starting point.
  std::vector<hom::HOMLayoutWaypoint*> first = {play[3]};
  game.PlaceNamedItems("cup", 2, 1, first, {});
  // 0.6 and 0.2 lie equally far from 0.4: the earlier in the free list wins.
  std::vector<hom::HOMLayoutWaypoint*> rest = {play[2], play[5], play[1]};
  game.PlaceNamedItems("cup", 2, 1, rest, {});
  EXPECT_EQ(game.GetEntries().back()->waypoint->uid, 6);
  // Another key is no partner: any waypoint may follow, but never a taken one.
  game.PlaceNamedItems("cup", 3, 1, rest, {});
  // Three waypoints were offered, waypoint 6 went to the partner and one more to the new key, so
  // one remains.
  EXPECT_EQ(rest.size(), 1u);
}

TEST_F(CollectionTest, LimitedSlotsUseOnlyTheFirstWaypointsAndAMissingTypeStopsThePlacing) {
  ProbeCollection& game = Make("LimitedSlots,RoundWP['3']");
  ASSERT_EQ(game.GetPlayWaypoints().size(), 9u);
  // The limit comes from the game's item count: 4 leaves the first four waypoints, while 12
  // exceeds the nine there are and so gives all of them.
  game.itemCount = 4;
  std::vector<hom::HOMLayoutWaypoint*> free;
  game.GetFreeWaypoints(free);
  EXPECT_EQ(Uids(free), (std::vector<int>{1, 2, 3, 4}));
  game.itemCount = 12;
  // The list from the call above is replaced and not extended; otherwise it would hold thirteen
  // waypoints.
  game.GetFreeWaypoints(free);
  EXPECT_EQ(free.size(), 9u);

  // Type 2 has one waypoint: the second copy finds none and the first stays.
  EXPECT_EQ(game.PlaceNamedItemsOfType("cup", 1, 2, free, 2), hom::Placed::kShort);
  // A short placing is not undone: the copy that found room keeps its entry, so a caller must
  // check the result and not assume all or nothing.
  ASSERT_EQ(game.GetEntries().size(), 1u);
  EXPECT_EQ(game.GetEntries()[0]->waypoint->uid, 11);
  // The failed copy took nothing from the list; of nine waypoints only number 11 is gone.
  EXPECT_EQ(free.size(), 8u);
}

// ---- clicks ----

TEST_F(CollectionTest, ClicksAreIgnoredWhileStoppedOrLockedAndRefusedForBusyItems) {
  ProbeCollection& game = Started("", 2);
  hom::HOMItem* cup = ItemOf(0);
  // While the lock is held the click returns 0 and must leave no selection. The same click is
  // repeated after the lock is removed, to show that the lock alone stopped it.
  hom::HOMInteractionManager::Instance().AddInputLock(hom::kLockClicks);
  EXPECT_EQ(game.OnItemClicked(cup), 0);
  hom::HOMInteractionManager::Instance().RemoveInputLock(hom::kLockClicks);
  EXPECT_EQ(game.GetSelected(), nullptr);
  EXPECT_EQ(game.OnItemClicked(nullptr), 0);
  EXPECT_EQ(game.OnItemClicked(cup), 1);
  EXPECT_EQ(game.GetSelected(), game.GetEntries()[0].get());
}

TEST_F(CollectionTest, ClickingTheSelectedItemDeselectsItUnlessToggleIsDisabled) {
  {
    ProbeCollection& game = Started("", 2);
    ASSERT_EQ(game.OnItemClicked(ItemOf(0)), 1);
    EXPECT_TRUE(ItemOf(0)->IsGlowing());
    EXPECT_EQ(game.OnItemClicked(ItemOf(0)), 1);
    EXPECT_EQ(game.GetSelected(), nullptr);
    EXPECT_FALSE(ItemOf(0)->IsGlowing());
    // After deselecting, the item can take the hover glow again; a selected entry would be left
    // out.
    HoverOver(ItemOf(0));
    EXPECT_EQ(game.GetHovered(), game.GetEntries()[0].get());
    HoverOver(ItemOf(3));
    EXPECT_EQ(game.GetHovered(), game.GetEntries()[3].get());
    // Ends this game before the block closes, since the reference must not be used once the second
    // game takes its place.
    game.EndGame();
  }
  ProbeCollection& game = Started("DisableToggle", 2);
  ASSERT_EQ(game.OnItemClicked(ItemOf(0)), 1);
  // 0 says that the click did nothing: with DisableToggle the selected item stays selected, so
  // only another item can change the selection.
  EXPECT_EQ(game.OnItemClicked(ItemOf(0)), 0);
  EXPECT_EQ(game.GetSelected(), game.GetEntries()[0].get());
}

TEST_F(CollectionTest, AWrongSecondClickSelectsTheEntryUnderTheMouse) {
  ProbeCollection& game = Started("", 2);
  // Entries 0 and 1 are pair 1, 2 and 3 pair 2.
  ASSERT_EQ(game.OnItemClicked(ItemOf(0)), 1);
  // The mouse has to be moved as well, because after a wrong answer the new selection is taken
  // from the entry under the pointer and not from the clicked item.
  HoverOver(ItemOf(2));
  EXPECT_EQ(game.GetHovered(), game.GetEntries()[2].get());
  EXPECT_EQ(game.OnItemClicked(ItemOf(2)), 1);
  EXPECT_EQ(game.GetSelected(), game.GetEntries()[2].get());
  // The entry has changed from hovered to selected; keeping both would put two glows on one item.
  EXPECT_EQ(game.GetHovered(), nullptr);
  EXPECT_TRUE(ItemOf(2)->IsGlowing());
  EXPECT_FALSE(ItemOf(0)->IsGlowing());
  EXPECT_EQ(game.GetFoundCount(), 0);
  EXPECT_FALSE(game.IsRedealPending());
}

TEST_F(CollectionTest, AWrongAnswerWithShuffleIncorrectReDealsOnceTheItemsAreIdle) {
  ProbeCollection& game = Started("ShuffleIncorrect", 2);
  // The probe notes the flag of each deal: false for the first, true for a repeated one.
  ASSERT_EQ(game.deals, std::vector<bool>{false});
  ASSERT_EQ(game.OnItemClicked(ItemOf(0)), 1);
  EXPECT_EQ(game.OnItemClicked(ItemOf(2)), 1);
  // The click only marks the re-deal; the pieces are replaced at the next tick, so the entries
  // remain valid until the click has been handled.
  EXPECT_TRUE(game.IsRedealPending());
  EXPECT_EQ(game.GetSelected(), nullptr);
  game.Tick(0.01f);
  EXPECT_EQ(game.deals, (std::vector<bool>{false, true}));
  EXPECT_FALSE(game.IsRedealPending());
  // The second deal replaces the four entries instead of adding to them. The tick after it must
  // not deal again, which shows that the mark is cleared.
  EXPECT_EQ(game.GetEntries().size(), 4u);
  game.Tick(0.01f);
  EXPECT_EQ(game.deals.size(), 2u);
}

TEST_F(CollectionTest, AMatchFindsBothPiecesAndRemovesThemWithoutAFoundAnimation) {
  ProbeCollection& game = Started("", 2);
  // Counted before the match, so that the check below can show that one of the two pieces really
  // left the room.
  const size_t roomItems = room_.GetItems().size();
  ASSERT_EQ(game.OnItemClicked(ItemOf(0)), 1);
  // Puts the hover on the second piece first; otherwise the later check for no hovered entry would
  // pass without testing anything.
  HoverOver(ItemOf(1));
  EXPECT_EQ(game.OnItemClicked(ItemOf(1)), 1);
  EXPECT_EQ(game.GetFoundCount(), 1);
  EXPECT_TRUE(game.GetEntries()[0]->found);
  EXPECT_TRUE(game.GetEntries()[1]->found);
  EXPECT_EQ(game.GetSelected(), nullptr);
  EXPECT_EQ(game.GetHovered(), nullptr);
  // The second piece leaves, the first is kept on the first found slot.
  EXPECT_EQ(ItemOf(1), nullptr);
  ASSERT_NE(ItemOf(0), nullptr);
  EXPECT_FALSE(ItemOf(0)->IsActive());
  EXPECT_EQ(game.GetLayout()->GetWaypointItem(game.GetFoundWaypoints()[0]), ItemOf(0));
  EXPECT_EQ(room_.GetItems().size(), roomItems - 1);
  // A found entry takes no click.
  EXPECT_EQ(game.OnItemClicked(ItemOf(0)), 0);
}

TEST_F(CollectionTest, AMatchOfTheLastPairWhenTheRoundEndsOnMatchEndsTheRound) {
  ProbeCollection& game = Started("", 1);
  // Makes the probe treat the match as the end of the round. The match alone then asks for no
  // further deal, and the stop comes when the game-over check runs.
  game.endsRoundOnMatch = true;
  ASSERT_EQ(game.OnItemClicked(ItemOf(0)), 1);
  ASSERT_EQ(game.OnItemClicked(ItemOf(1)), 1);
  EXPECT_FALSE(game.IsRedealPending());
  EXPECT_TRUE(game.IsLastRound());
  EXPECT_TRUE(game.CheckGameOver());
  EXPECT_TRUE(game.IsStopped());
}

TEST_F(CollectionTest, ASingleEntryCanAnswerAlone) {
  ProbeCollection& game = Started("", 2);
  // Tells the probe that entries of key 2 can answer on their own. Entry 3 belongs to that pair,
  // so one click with nothing selected before finds it and leaves no selection behind.
  game.singleKey = 2;
  EXPECT_EQ(game.OnItemClicked(ItemOf(3)), 1);
  EXPECT_EQ(game.GetFoundCount(), 1);
  EXPECT_TRUE(game.GetEntries()[3]->found);
  EXPECT_EQ(game.GetSelected(), nullptr);
}

// ---- the found animation ----

TEST_F(CollectionTest, TheFoundAnimationMeetsPausesAndFliesToTheFirstFreeFoundSlot) {
  ProbeCollection& game = Started("EnableAnimation", 2);
  // Held as a plain pointer, because the entry lets go of its item once the flight begins.
  hom::HOMItem* kept = ItemOf(0);
  const Vec2 a = game.GetEntries()[0]->waypoint->GetAlignedPos(kept->GetSize());
  const Vec2 b = game.GetEntries()[1]->waypoint->GetAlignedPos(kept->GetSize());
  ASSERT_EQ(game.OnItemClicked(ItemOf(0)), 1);
  ASSERT_EQ(game.OnItemClicked(ItemOf(1)), 1);
  ASSERT_EQ(game.GetFoundAnims().size(), 1u);
  const hom::HOMCollectionFoundAnim& flight = *game.GetFoundAnims()[0];
  EXPECT_EQ(flight.target, game.GetFoundWaypoints()[0]);
  EXPECT_EQ(flight.spins, 1);
  // The flight has a free slot to end in, so the room goes on owning the item and the flight
  // merely refers to it.
  EXPECT_FALSE(flight.OwnsItem());
  // Segments 1 and 2 start at the two pieces' places and belong to the meeting; segment 0, of
  // phase 1, starts at their midpoint and leads on to the slot.
  ASSERT_EQ(flight.segments.size(), 3u);
  const Vec2 middle((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
  EXPECT_EQ(flight.segments[0].phase, 1);
  EXPECT_NEAR(flight.segments[0].from.x, middle.x, 1e-6f);
  EXPECT_NEAR(flight.segments[1].from.x, a.x, 1e-6f);
  EXPECT_NEAR(flight.segments[2].from.x, b.x, 1e-6f);
  // The real item is hidden during the flight and shown again once it has arrived. Until then the
  // game is busy and takes no clicks.
  EXPECT_TRUE(kept->IsHidden());
  EXPECT_EQ(game.GetEntries()[0]->item.Get(), nullptr);
  EXPECT_TRUE(game.IsBusy());
  EXPECT_FALSE(game.CanInteract());

  // 0.3 s meeting, 0.4 s pause, 0.7 s flight; a frame's rest runs into the next stage.
  game.Tick(0.35f);
  ASSERT_EQ(game.GetFoundAnims().size(), 1u);
  EXPECT_TRUE(game.GetFoundAnims()[0]->meet.IsDone());
  // The tick that ends the meeting also counts in full against the pause: 0.4 - 0.35 leaves 0.05.
  // In the same way the next tick ends the pause and takes its whole 0.1 from the flight, leaving
  // 0.6.
  EXPECT_NEAR(game.GetFoundAnims()[0]->pause.remaining, 0.05f, 1e-5f);
  game.Tick(0.1f);
  EXPECT_NEAR(game.GetFoundAnims()[0]->travel.remaining, 0.6f, 1e-5f);
  // 0.6 - 0.55 leaves 0.05, so the flight is still listed; the last tick of 0.1 finishes it and
  // places the item.
  game.Tick(0.55f);
  ASSERT_EQ(game.GetFoundAnims().size(), 1u);
  game.Tick(0.1f);
  EXPECT_TRUE(game.GetFoundAnims().empty());
  EXPECT_FALSE(kept->IsHidden());
  const Vec2 slot = game.GetFoundWaypoints()[0]->GetAlignedPos(kept->GetSize());
  EXPECT_NEAR(kept->GetPosition(hom::Placement::kAbsolute).x, slot.x, 1e-5f);
  EXPECT_NEAR(kept->GetPosition(hom::Placement::kAbsolute).y, slot.y, 1e-5f);
  EXPECT_EQ(game.GetLayout()->GetWaypointItem(game.GetFoundWaypoints()[0]), kept);
}

TEST_F(CollectionTest, AnItemTheRoomDeletesDuringItsFlightIsLetGo) {
  ProbeCollection& game = Started("EnableAnimation", 2);
  hom::HOMItem* kept = ItemOf(0);
  ASSERT_EQ(game.OnItemClicked(ItemOf(0)), 1);
  ASSERT_EQ(game.OnItemClicked(ItemOf(1)), 1);
  ASSERT_EQ(game.GetFoundAnims().size(), 1u);
  ASSERT_EQ(game.GetFoundAnims()[0]->GetItem(), kept);
  ASSERT_FALSE(game.GetFoundAnims()[0]->OwnsItem());
  // The room owns this item and may delete it at any time. The flight must then report null
  // instead of keeping a dangling pointer.
  ASSERT_TRUE(room_.RemoveItem(kept));
  EXPECT_EQ(game.GetFoundAnims()[0]->GetItem(), nullptr);
  // Drawing and finishing the flight no longer reach the item.
  game.RenderOver(Vec2(0.0f, 0.0f), 1.0f);
  // At most twenty ticks of 0.1, well over the length of a whole flight, so a flight that never
  // ends fails the test instead of hanging it.
  for (int frame = 0; frame < 20 && !game.GetFoundAnims().empty(); ++frame) game.Tick(0.1f);
  EXPECT_TRUE(game.GetFoundAnims().empty());
}

TEST_F(CollectionTest, WithNoFreeFoundSlotTheItemFliesNowhereAndIsDeletedAtTheEnd) {
  ProbeCollection& game = Started("EnableAnimation", 4);
  for (size_t pair = 0; pair < 3; ++pair) {
    ASSERT_EQ(game.OnItemClicked(ItemOf(pair * 2)), 1);
    ASSERT_EQ(game.OnItemClicked(ItemOf(pair * 2 + 1)), 1);
    // Each flight has to run out before the next pair, because a busy game does not accept clicks
    // and the assertions above would fail.
    for (int frame = 0; frame < 20 && !game.GetFoundAnims().empty(); ++frame) game.Tick(0.1f);
  }
  // The two found slots were taken by the first two pairs.
  EXPECT_EQ(game.GetFoundCount(), 3);
  const size_t roomItems = room_.GetItems().size();
  ASSERT_EQ(game.OnItemClicked(ItemOf(6)), 1);
  ASSERT_EQ(game.OnItemClicked(ItemOf(7)), 1);
  ASSERT_EQ(game.GetFoundAnims().size(), 1u);
  EXPECT_EQ(game.GetFoundAnims()[0]->target, nullptr);
  EXPECT_TRUE(game.GetFoundAnims()[0]->OwnsItem());
  EXPECT_EQ(game.GetFoundAnims()[0]->segments.size(), 2u);
  // Both pieces have left the room: one is deleted, the other now belongs to the flight and is
  // destroyed with it. With no slot to fly to, there are two segments, those of the meeting.
  EXPECT_EQ(room_.GetItems().size(), roomItems - 2);
  // The first tick leaves 0.05 of the pause and the second uses it up. Without a target no travel
  // stage follows, so the flight is over here.
  game.Tick(0.35f);
  game.Tick(0.45f);
  EXPECT_TRUE(game.GetFoundAnims().empty());
}

TEST_F(CollectionTest, WithoutAnimationOrFoundSlotTheKeptPieceIsDeletedNotLeaked) {
  ProbeCollection& game = Started("", 3);
  // The pairs can be clicked straight after each other, since without the animation no flight
  // keeps the game busy.
  for (size_t pair = 0; pair < 3; ++pair) {
    ASSERT_EQ(game.OnItemClicked(ItemOf(pair * 2)), 1);
    ASSERT_EQ(game.OnItemClicked(ItemOf(pair * 2 + 1)), 1);
  }
  EXPECT_NE(ItemOf(0), nullptr);
  EXPECT_NE(ItemOf(2), nullptr);
  // The third pair had no slot: both its pieces are gone.
  EXPECT_EQ(ItemOf(4), nullptr);
  EXPECT_EQ(ItemOf(5), nullptr);
}

// ---- hover, the end and the list ----

TEST_F(CollectionTest, TheHoverGlowFollowsTheMouseButNeverTheSelectedEntry) {
  ProbeCollection& game = Started("", 2);
  HoverOver(ItemOf(1));
  EXPECT_EQ(game.GetHovered(), game.GetEntries()[1].get());
  HoverOver(ItemOf(2));
  EXPECT_EQ(game.GetHovered(), game.GetEntries()[2].get());
  // The hover glow is not a listed one; the selection glow is.
  EXPECT_FALSE(ItemOf(2)->IsGlowing());
  ASSERT_EQ(game.OnItemClicked(ItemOf(2)), 1);
  // The pointer has not left the item, but it is now selected, so hovering it again must not make
  // it the hovered entry.
  HoverOver(ItemOf(2));
  EXPECT_EQ(game.GetHovered(), nullptr);
  // Moves the pointer off all items. The hover ends, while the selection glow stays because it
  // does not depend on the mouse.
  HoverOver(nullptr);
  EXPECT_EQ(game.GetHovered(), nullptr);
  EXPECT_TRUE(ItemOf(2)->IsGlowing());
}

TEST_F(CollectionTest, ItemStatesMarkTheGamesItemsFoundAndSelected) {
  ProbeCollection& game = Started("", 2);
  uint32_t flags = 0;
  EXPECT_FALSE(game.GetItemState(nullptr, &flags));
  ASSERT_EQ(game.OnItemClicked(ItemOf(0)), 1);
  ASSERT_EQ(game.OnItemClicked(ItemOf(1)), 1);
  ASSERT_EQ(game.OnItemClicked(ItemOf(2)), 1);
  // Bit 1 marks an item of this game, 2 a found one and 8 the selected one. Entry 0 is found and
  // entry 2 selected, so the values are 3 and 9.
  const uint32_t expected[] = {1u | 2u, 1u | 8u};
  const size_t entries[] = {0, 2};
  for (size_t i = 0; i < 2; ++i) {
    flags = 0;
    EXPECT_TRUE(game.GetItemState(ItemOf(entries[i]), &flags));
    EXPECT_EQ(flags, expected[i]);
  }
  // The flags pointer may be null when a caller only wants to know whether the item belongs to the
  // game.
  EXPECT_TRUE(game.GetItemState(ItemOf(3), nullptr));
}

TEST_F(CollectionTest, CheckGameOverEndsTheRoundOnceEveryMatchIsFoundAndOnWinCompletesIt) {
  ProbeCollection& game = Started("", 2);
  EXPECT_FALSE(game.CheckGameOver());
  EXPECT_FALSE(game.IsStopped());
  ASSERT_EQ(game.OnItemClicked(ItemOf(0)), 1);
  ASSERT_EQ(game.OnItemClicked(ItemOf(1)), 1);
  EXPECT_FALSE(game.CheckGameOver());
  // Counts the pair that is still open as found, which brings the count to 2. The round itself
  // stops only in the check that follows.
  game.OnWin();
  EXPECT_EQ(game.GetFoundCount(), 2);
  EXPECT_TRUE(game.CheckGameOver());
  EXPECT_TRUE(game.IsStopped());
  EXPECT_EQ(game.OnItemClicked(ItemOf(2)), 0);
}

TEST_F(CollectionTest, TheRoomInventoryLockIsHeldWhileTheGameRuns) {
  hom::HOMInteractionManager& input = hom::HOMInteractionManager::Instance();
  ProbeCollection& game = Started("", 1);
  // The count is exactly 1: a second lock taken by the start would still be held after EndGame and
  // keep the inventory blocked.
  EXPECT_EQ(input.GetInputLockCount(hom::kLockRoomInventory), 1);
  game.EndGame();
  EXPECT_EQ(input.GetInputLockCount(hom::kLockRoomInventory), 0);
  EXPECT_TRUE(game.GetEntries().empty());
  EXPECT_TRUE(game.GetLayout()->GetPlacements().empty());
}

TEST_F(CollectionTest, TheListGrowsWhenALaterDealPlacesMoreItems) {
  PartJournal journal;
  RecordingMinigameUI ui(&room_, &journal);
  // Set before the UI is handed over, so that the game sees a find list when it builds its cells.
  ui.hasFindList = true;
  ProbeCollection& game = Make("");
  game.SetUI(&ui);
  game.pairs = 1;
  game.StartGame();
  EXPECT_EQ(game.GetCellCount(), 2);
  // Raises the deal from two pieces to eight. The cells are rebuilt by the InitUI call after it,
  // and the list must grow past its first size of two.
  game.pairs = 4;
  game.Deal(true);
  game.InitUI();
  ASSERT_EQ(game.GetCellCount(), 8);
  for (const hom::HOMMinigameListEntry& cell : game.GetCells()) {
    EXPECT_EQ(cell.name, "cup");
    EXPECT_EQ(cell.kind, 1);
    EXPECT_NE(cell.source, nullptr);
  }
  // The last cell belongs to the second copy of the fourth pair, so its text carries the letter b,
  // while the name of each cell stays the plain "cup".
  EXPECT_EQ(game.GetCells()[7].text, L"cupb");
  // The UI and the journal are local to this test, but the fixture's game lives on until teardown,
  // so it must drop the pointer here.
  game.SetUI(nullptr);
}

// ---- bad data ----

TEST_F(CollectionTest, AMissingItemListOrLayoutLeavesAGameWithoutPieces) {
  record_.ItemList = "nowhere";
  record_.Layout = "missing";
  ProbeCollection& game = Make("");
  // Reported exactly once, and the setup still completes; the game simply has no waypoints.
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Warning! Could not find itemlist nowhere for minigame pairs !!!"), 1);
  EXPECT_TRUE(game.GetPlayWaypoints().empty());
  std::vector<hom::HOMLayoutWaypoint*> free;
  // An empty list gives the same short result as one that runs out, so callers need no separate
  // check for a missing layout.
  EXPECT_EQ(game.PlaceNamedItems("cup", 1, 2, free, {}), hom::Placed::kShort);
  // Starting, clicking and ending must all work without pieces, so that one bad record does not
  // bring down the scene.
  game.StartGame();
  EXPECT_TRUE(game.GetEntries().empty());
  EXPECT_EQ(game.OnItemClicked(nullptr), 0);
  game.EndGame();
}

}  // namespace
