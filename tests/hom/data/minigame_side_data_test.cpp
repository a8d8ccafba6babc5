/*
 * Checks the smaller tables that accompany minigames: item lists, item animations, transitions,
 * lock displays, layout links and indicators. They differ mainly in how entries combine. Item
 * lists and layout links gather entries of one key into a single record, whereas a transition can
 * yield two records, one per direction. Two tables build their key by joining two fields, so their
 * lookups pass joined names such as "LockSafe" or "L1Hall".
 */
#include "hom/data/minigame_side_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/hom/data/data_table_fixture.h"

namespace {

using MinigameSideDataTest = SysOptDataTableTest;

TEST_F(MinigameSideDataTest, ItemListEntriesOfOneNameFormOneListInFileOrderWithRangesExpanded) {
  auto table = ReadWithoutFaults<hom::ItemListData>(R"({
    { Name = "Shelf", Item = "cup", VariationC = 3, IsGroup = true, RoundMin = 2 },
    { Name = "SHELF", Item = "coin", FromIdx = 1, ToIdx = 3, Params = "speed[2], sync",
      ImageSet = "coin.png, coin_hi.png[hover]", CustomData = "gold" },
    { Name = "Empty", CustomData = "no item" },
    { Item = "orphan" },
    { Name = "shelf", Item = "key", FromIdx = 0, ToIdx = 0 },
    { Name = "shelf", Item = "gem", FromIdx = 5 },
    { Name = "shelf", Item = "ring", FromIdx = 4, ToIdx = 2 },
  })");
  EXPECT_EQ(table->Count(), 1);  // no list for an entry without Item
  const hom::ItemListInfo* shelf = table->Find("sHeLf");
  ASSERT_NE(shelf, nullptr);
  // Later entries join the list under any spelling, but the name stays as the first one wrote it.
  EXPECT_EQ(shelf->Name, "Shelf");
  std::vector<std::string> items;
  for (const hom::ItemListEntry& entry : shelf->Entries) items.push_back(entry.Item);
  // A range adds a three-digit number to the item: 1 to 3 gives coin001 to coin003, and 0 to 0
  // still gives key000. "gem" lacks its ToIdx and "ring" runs backwards from 4 to 2, so both stay
  // a single entry under the bare name.
  EXPECT_EQ(items, (std::vector<std::string>{"cup", "coin001", "coin002", "coin003", "key000",
                                             "gem", "ring"}));

  const hom::ItemListEntry& cup = shelf->Entries[0];
  EXPECT_EQ(cup.VariationC, 3);
  EXPECT_TRUE(cup.IsGroup);
  EXPECT_EQ(cup.RoundMin, 2);
  // Keys the entry leaves out read as -1 here, which keeps them apart from a written 0.
  EXPECT_EQ(cup.RoundMax, -1);
  EXPECT_EQ(cup.InitialVariation, -1);
  EXPECT_EQ(cup.GroupC, -1);
  EXPECT_EQ(cup.Params.Count(), 0u);
  // Every copy of a range carries the entry's data, parameters and images included.
  for (size_t i = 1; i <= 3; ++i) {
    // Indexes 1 to 3 are the three coins, as the cup stands at 0.
    const hom::ItemListEntry& coin = shelf->Entries[i];
    SCOPED_TRACE(coin.Item);
    EXPECT_EQ(coin.CustomData, "gold");
    EXPECT_EQ(coin.Params.GetInt("speed", 0), 2);
    EXPECT_TRUE(coin.Params.GetBool("sync", false));
    // The image without brackets is the default; the bracketed one is fetched by its tag.
    EXPECT_EQ(coin.ImageSet.GetDefault(), "coin.png");
    EXPECT_EQ(coin.ImageSet.Get("hover", false), "coin_hi.png");
  }
}

TEST_F(MinigameSideDataTest, ItemAnimationsKeepTheirSettingsAndProcessByDefault) {
  auto table = ReadWithoutFaults<hom::ItemAnimData>(R"({
    { Name = "move", RandomMoveSpeed = 0.25, RotationSpeed = 2, HoverMouse = true,
      ProcessOnMove = false },
    { Name = "", RotationSpeed = 9 },
  })");
  EXPECT_EQ(table->Count(), 1);
  const hom::ItemAnimInfo* move = table->Find("MOVE");
  ASSERT_NE(move, nullptr);
  EXPECT_FLOAT_EQ(move->RandomMoveSpeed, 0.25f);
  EXPECT_FLOAT_EQ(move->MoveToFoundSlotSpeed, 0.0f);
  EXPECT_FLOAT_EQ(move->RotationSpeed, 2.0f);
  EXPECT_TRUE(move->HoverMouse);
  EXPECT_FALSE(move->DisableFacing);
  // Both process flags are true unless the entry says otherwise, unlike HoverMouse and
  // DisableFacing, which must be switched on.
  EXPECT_TRUE(move->ProcessOnStart);
  EXPECT_FALSE(move->ProcessOnMove);
}

TEST_F(MinigameSideDataTest, ATwoWayTransitionIsAlsoFoundTheWayBack) {
  auto table = ReadWithoutFaults<hom::MinigameTransitionData>(R"({
    { From = "Lock", To = "Safe", StartAnim = "zoom_in", CloseAnim = "fade", ForceClose = true,
      IsTwoWay = true },
    { From = "Safe", To = "Box", StartAnim = "slide" },
    { From = "Loop", To = "Loop", IsTwoWay = true },
    { From = "Safe", To = "Lock", StartAnim = "later" },
    { From = "", To = "Box" },
    { From = "Box" },
  })");
  // Lock to Safe counts twice for its two directions, Safe to Box once. Loop to Loop is two-way,
  // but its way back has the same key, so it counts once. The later Safe to Lock finds its key
  // taken, and the last two entries lack an end.
  EXPECT_EQ(table->Count(), 4);
  const struct {
    const char* key;
    const char* from;
    const char* to;
    const char* startAnim;
  } cases[] = {
      {"LockSafe", "Lock", "Safe", "zoom_in"},
      {"safelock", "Safe", "Lock", "zoom_in"},
      {"SafeBox", "Safe", "Box", "slide"},
      {"LoopLoop", "Loop", "Loop", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const hom::MinigameTransitionInfo* info = table->Find(c.key);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->From, c.from);
    EXPECT_EQ(info->To, c.to);
    EXPECT_EQ(info->StartAnim, c.startAnim);
  }
  // The way back swaps From and To but keeps the animations and flags of the entry that made it,
  // so StartAnim is "zoom_in" and not the "later" of the explicit entry.
  const hom::MinigameTransitionInfo& back = *table->Find("SafeLock");
  EXPECT_EQ(back.CloseAnim, "fade");
  EXPECT_TRUE(back.ForceClose);
  EXPECT_TRUE(back.IsTwoWay);
  // Safe to Box is not marked two-way, so no reverse record exists.
  EXPECT_EQ(table->Find("BoxSafe"), nullptr);
}

TEST_F(MinigameSideDataTest, CombinationLockDisplaysAreKeptByName) {
  auto table = ReadWithoutFaults<hom::CombiLockDisplayData>(R"({
    { Name = "Safe", BaseItem = "digit", BaseImage = "num_", ShowCurrent = true },
    { Name = "Plain" },
    { BaseItem = "lost" },
  })");
  // "Plain" is kept with a Name alone, while the entry without one is dropped.
  EXPECT_EQ(table->Count(), 2);
  const hom::CombiLockDisplayInfo* safe = table->Find("safe");
  ASSERT_NE(safe, nullptr);
  EXPECT_EQ(safe->BaseItem, "digit");
  EXPECT_EQ(safe->BaseImage, "num_");
  EXPECT_EQ(safe->EmptyImage, "");
  EXPECT_TRUE(safe->ShowCurrent);
  EXPECT_FALSE(table->Find("plain")->ShowCurrent);
}

TEST_F(MinigameSideDataTest, LayoutItemLinksOfOneLayoutAndRoomFormOneRecord) {
  auto table = ReadWithoutFaults<hom::LayoutItemLinkData>(R"({
    { Name = "L1", Room = "Hall", Item = "door", Type = 1 },
    { Name = "l1", Room = "HALL", Item = "lamp", UIDFrom = 4 },
    { Name = "L1", Room = "Hall", Item = "DOOR", Type = 3, UIDFrom = 1, UIDTo = 2 },
    { Name = "L1", Room = "Hall" },
    { Name = "L2", Room = "Hall", Item = "chest", Type = 0, UIDFrom = 2, UIDTo = 9 },
    { Name = "L3", Room = "Hall" },
    { Room = "Hall", Item = "lost" },
    { Name = "L4", Item = "lost" },
  })");
  // A record is made for its key even when its entry brings no link.
  EXPECT_EQ(table->Count(), 3);
  ASSERT_NE(table->Find("L3Hall"), nullptr);
  EXPECT_TRUE(table->Find("L3Hall")->Links.empty());

  // Holds the four compared fields of a link with an equality operator, so that whole lists can be
  // checked in one comparison.
  struct Link {
    std::string item;
    int type, from, to;
    bool operator==(const Link& o) const {
      return item == o.item && type == o.type && from == o.from && to == o.to;
    }
  };
  // Type is stored one lower than written: 1 becomes 0, 3 becomes 2, and both 0 and an absent Type
  // end as -1. A lone UIDFrom of 4 is also taken as the end, giving 4 to 4; with neither bound
  // both are -1.
  const struct {
    const char* key;
    std::vector<Link> links;
  } cases[] = {
      {"l1hall", {{"door", 0, -1, -1}, {"lamp", -1, 4, 4}, {"DOOR", 2, 1, 2}}},
      {"L2Hall", {{"chest", -1, 2, 9}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const hom::LayoutItemLinkInfo* info = table->Find(c.key);
    ASSERT_NE(info, nullptr);
    std::vector<Link> links;
    for (const auto& link : info->Links) {
      links.push_back({link->Item, link->Type, link->UIDFrom, link->UIDTo});
    }
    EXPECT_EQ(links, c.links);
  }
  // The second link of an item is listed but the item's lookup keeps the first.
  const hom::LayoutItemLinkInfo& l1 = *table->Find("L1Hall");
  EXPECT_EQ(l1.Name, "L1");
  EXPECT_EQ(l1.Room, "Hall");
  // Three links but two items, because "door" and "DOOR" are the same key.
  EXPECT_EQ(l1.LinksByItem.Count(), 2u);
  // The lookup returns the address of the object held in Links, so Links has to live as long as
  // such pointers are used.
  EXPECT_EQ(l1.LinksByItem.Find("Door"), l1.Links[0].get());
  EXPECT_EQ(l1.LinksByItem.Find("lamp"), l1.Links[1].get());
}

TEST_F(MinigameSideDataTest, IndicatorsClampTheirDistanceAndSplitTheirLists) {
  auto table = ReadWithoutFaults<hom::MinigameIndicatorData>(R"({
    { Name = "zero", MaxDistance = 0 },
    { Name = "negative", MaxDistance = -3 },
    { Name = "far", MaxDistance = 5 },
    { Name = "half", MaxDistance = 0.5 },
    { Name = "unset", MaxDistance = "0.5" },
    { Name = "lists", SpriteSet = "a , ,b|c,,", ItemSet = "|key| chest ,", FadeIn = true,
      ScaleIn = "min[0.2], max[1.5]" },
    { SpriteSet = "lost" },
  })");
  EXPECT_EQ(table->Count(), 6);
  // Distances are kept within 0.01 and 1, so 0 and -3 rise to 0.01 and 5 falls to 1. "unset"
  // writes its number as a text, which does not count as one and leaves the default of 1.
  const struct {
    const char* name;
    float distance;
  } cases[] = {{"zero", 0.01f}, {"negative", 0.01f}, {"far", 1.0f}, {"half", 0.5f},
               {"unset", 1.0f},  {"lists", 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(table->Find(c.name), nullptr);
    EXPECT_FLOAT_EQ(table->Find(c.name)->MaxDistance, c.distance);
  }
  const hom::MinigameIndicatorInfo& lists = *table->Find("lists");
  // Comma and bar both separate; blanks are trimmed and empty pieces vanish, also at the start and
  // end of a list.
  EXPECT_EQ(lists.SpriteSet, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(lists.ItemSet, (std::vector<std::string>{"key", "chest"}));
  EXPECT_TRUE(lists.FadeIn);
  // The fallbacks 0 and 1 differ from the written 0.2 and 1.5, so a scale that was not parsed
  // would fail here.
  EXPECT_FLOAT_EQ(lists.ScaleIn.GetFloat("min", 0.0f), 0.2f);
  EXPECT_FLOAT_EQ(lists.ScaleIn.GetFloat("max", 1.0f), 1.5f);
  EXPECT_EQ(table->Find("zero")->ScaleIn.Count(), 0u);
}

}  // namespace
