/*
 * Turns small Lua texts into ItemData tables and checks the records that come out. The first tests
 * cover defaults, the path from each key to its field, and the parsing of lists, icon types and
 * numbers. A later one hands such a table to ItemListEntry::MatchesItem, which needs it to decide
 * group membership. Lookups by name ignore case, and every test keeps its table in a local while
 * it uses pointers obtained from Find.
 */
#include "hom/data/item_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log.h"
#include "hom/data/minigame_side_data.h"
#include "hom/hom_sys_opt.h"
#include "tests/hom/data/data_table_fixture.h"

namespace {

using hom::ItemData;
using hom::ItemIconType;
using hom::ItemInfo;
using hom::ItemKeywordKind;
using hom::ItemListEntry;
using hom::kItemKeywordKindCount;

using Strings = std::vector<std::string>;

using ItemDataTest = DataTableTest;

// Four entries go in and one record comes out: KEY repeats Key once case is ignored, and a numeric
// or absent Name gives no record. MaxQuantity shows which duplicate won, since 1 is the default of
// the first entry and 4 would mean that the later one had replaced it.
TEST_F(ItemDataTest, AnEntryWithOnlyANameTakesTheDefaults) {
  const auto table = data_.Read<ItemData>(R"({
    {Name = "Key"}, {Name = "KEY", MaxQuantity = 4}, {Name = 12}, {Description = "nameless"} })");
  EXPECT_EQ(table->Count(), 1);
  const ItemInfo* item = table->Find("key");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Name, "Key");
  EXPECT_EQ(item->MaxQuantity, 1);
  EXPECT_EQ(item->ReuseQuantity, 1);
  EXPECT_EQ(item->Priority, -1);
  EXPECT_EQ(item->Difficulty, 0);
  EXPECT_FALSE(item->IsVisible);
  EXPECT_FALSE(item->IsActive);
  EXPECT_FALSE(item->IsInventory);
  EXPECT_EQ(item->IconType, ItemIconType::Image);
  EXPECT_EQ(item->ClickTolerance, 0.0f);
  EXPECT_TRUE(item->Groups.empty());
  EXPECT_TRUE(item->Connections.empty());
  EXPECT_TRUE(item->Version.empty());
  EXPECT_EQ(item->Properties.Count(), 0u);
  for (const std::string& cursor : item->Cursors) EXPECT_EQ(cursor, "");
  for (const std::string& hook : item->KeywordHooks) EXPECT_EQ(hook, "");
  EXPECT_EQ(log_.Count(MSG_ERROR, ""), 0);
}

// Most text keys carry their own name as value, and cursors and keyword hooks carry a numbered
// text, so a value that lands in the wrong field shows up as a mismatch. The numbers differ from
// the defaults checked above, because a key that was never read would otherwise pass.
TEST_F(ItemDataTest, EveryKeyReachesItsField) {
  const auto table = data_.Read<ItemData>(R"({ {
    Name = "lamp", Description = "Description", AddInventory = "AddInventory",
    OnPickup = "OnPickup", OnUse = "OnUse", OnDiscard = "OnDiscard",
    OnDragAndDrop = "OnDragAndDrop", OnMinigameCorrect = "OnMinigameCorrect",
    OnMinigameWrong = "OnMinigameWrong", OnMinigameClick = "OnMinigameClick",
    CombineFailed = "CombineFailed", HintFX = "HintFX", SparkleFX = "SparkleFX",
    FlyInFX = "FlyInFX", GlowFX = "GlowFX", SelectedFX = "SelectedFX", HOFoundFX = "HOFoundFX",
    Tooltip = "Tooltip", State = "State", Hotspot = "Hotspot", HintID = "HintID",
    Cursor = "c0", CursorInvOk = "c1", CursorInvNo = "c2", CursorInvDrag = "c3",
    Keyword_Visible = "k0", Keyword_Hide = "k1", Keyword_Done = "k2", Keyword_Delete = "k3",
    Keyword_Hint = "k4", Keyword_Unhint = "k5", Keyword_Sparkle = "k6",
    Keyword_Unsparkle = "k7", Keyword_Active = "k8",
    IsInventory = true, IsMultiItem = true, UseIndexedIcon = true, ShowFindMessage = true,
    IsGlowing = true, ShowHint = true, ShowExplicitHint = true, IsVisible = true,
    IsActive = 1, IsSparkling = true, CombinationClickThru = true, DisableGenericSound = true,
    IsMask = true, ReturnOnCombineFail = true, DisableCombiTooltip = true,
    DisableInteraction = true, ResetItem = true,
    MaxQuantity = 5, ReuseQuantity = 3, Priority = 2, Difficulty = 7.9,
    IconOffsetX = 1.5, IconOffsetY = -2.25, ClickTolerance = 0.125,
    IconType = "biped", Properties = "speed[2.7], sync",
  } })");
  const ItemInfo* item = table->Find("LAMP");
  ASSERT_NE(item, nullptr);
  // The field member is a reference into the record, so these rows are valid only while the table
  // lives.
  const struct {
    const std::string& field;
    const char* key;
  } strings[] = {
      {item->Description, "Description"}, {item->AddInventory, "AddInventory"},
      {item->OnPickup, "OnPickup"}, {item->OnUse, "OnUse"}, {item->OnDiscard, "OnDiscard"},
      {item->OnDragAndDrop, "OnDragAndDrop"}, {item->OnMinigameCorrect, "OnMinigameCorrect"},
      {item->OnMinigameWrong, "OnMinigameWrong"}, {item->OnMinigameClick, "OnMinigameClick"},
      {item->CombineFailed, "CombineFailed"}, {item->HintFX, "HintFX"},
      {item->SparkleFX, "SparkleFX"}, {item->FlyInFX, "FlyInFX"}, {item->GlowFX, "GlowFX"},
      {item->SelectedFX, "SelectedFX"}, {item->HOFoundFX, "HOFoundFX"},
      {item->Tooltip, "Tooltip"}, {item->State, "State"}, {item->Hotspot, "Hotspot"},
      {item->HintID, "HintID"},
  };
  for (const auto& s : strings) EXPECT_EQ(s.field, s.key);
  EXPECT_EQ(item->Cursors, (std::array<std::string, 4>{"c0", "c1", "c2", "c3"}));
  EXPECT_EQ(item->KeywordHook(ItemKeywordKind::Visible), "k0");
  EXPECT_EQ(item->KeywordHook(ItemKeywordKind::Delete), "k3");
  EXPECT_EQ(item->KeywordHook(ItemKeywordKind::Unsparkle), "k7");
  EXPECT_EQ(item->KeywordHook(ItemKeywordKind::Active), "k8");
  // The named kinds above tie a few enum values to their keys, and this loop covers every slot by
  // index. A kind added to the count needs the next numbered text in the Lua above, or its slot
  // will not match.
  for (int i = 0; i < kItemKeywordKindCount; ++i) {
    EXPECT_EQ(item->KeywordHooks[i], "k" + std::to_string(i));
  }
  // IsActive is written as the number 1 and the others as true, so this also shows that a flag
  // accepts 1.
  const bool flags[] = {item->IsInventory,         item->IsMultiItem,
                        item->UseIndexedIcon,      item->ShowFindMessage,
                        item->IsGlowing,           item->ShowHint,
                        item->ShowExplicitHint,    item->IsVisible,
                        item->IsActive,            item->IsSparkling,
                        item->CombinationClickThru, item->DisableGenericSound,
                        item->IsMask,              item->ReturnOnCombineFail,
                        item->DisableCombiTooltip, item->DisableInteraction,
                        item->ResetItem};
  for (bool flag : flags) EXPECT_TRUE(flag);
  EXPECT_EQ(item->MaxQuantity, 5);
  EXPECT_EQ(item->ReuseQuantity, 3);
  EXPECT_EQ(item->Priority, 2);
  // The Lua gives 7.9, so an integer field drops the fraction instead of rounding to 8.
  EXPECT_EQ(item->Difficulty, 7);
  EXPECT_EQ(item->IconOffsetX, 1.5f);
  EXPECT_EQ(item->IconOffsetY, -2.25f);
  EXPECT_EQ(item->ClickTolerance, 0.125f);
  EXPECT_EQ(item->IconType, ItemIconType::Biped);
  EXPECT_EQ(item->Properties.GetInt("speed", 0), 2);  // numbers truncate
  // A name without brackets in Properties reads as true.
  EXPECT_TRUE(item->Properties.GetBool("sync", false));
}

// Group and MetaData fill one list, Group first. Groups and Connections also split at spaces,
// while Version does not, so Collector Edition stays one name; empty pieces are dropped. Icon
// names ignore case, and an unknown name or a number falls back to Image. MaxQuantity takes only a
// Lua number: the text "3" leaves the default of 1.
TEST_F(ItemDataTest, ListsIconTypesAndNumbersReadFromTheirTexts) {
  const struct {
    const char* fields;
    Strings groups;
    Strings connections;
    Strings version;
    ItemIconType icon;
    int maxQuantity;
  } cases[] = {
      {R"(Group = "a b", MetaData = "c|d")", {"a", "b", "c", "d"}, {}, {}, ItemIconType::Image, 1},
      {R"(Group = "", MetaData = "x, ,y")", {"x", "y"}, {}, {}, ItemIconType::Image, 1},
      {R"(Group = "alpha.beta")", {"alpha", "beta"}, {}, {}, ItemIconType::Image, 1},
      {R"(Group = " ,, ", MetaData = "gems")", {"gems"}, {}, {}, ItemIconType::Image, 1},
      {R"(Connections = "r1; r2")", {}, {"r1", "r2"}, {}, ItemIconType::Image, 1},
      {R"(Connections = "a.b|c d,e")", {}, {"a", "b", "c", "d", "e"}, {}, ItemIconType::Image, 1},
      {R"(Version = "Collector Edition, !Demo")", {}, {}, {"Collector Edition", "!Demo"},
       ItemIconType::Image, 1},
      {R"(Version = "a;b.c|d")", {}, {}, {"a", "b", "c", "d"}, ItemIconType::Image, 1},
      {R"(IconType = "Video")", {}, {}, {}, ItemIconType::Video, 1},
      {R"(IconType = "VIDEO")", {}, {}, {}, ItemIconType::Video, 1},
      {R"(IconType = "Biped")", {}, {}, {}, ItemIconType::Biped, 1},
      {R"(IconType = "sprite")", {}, {}, {}, ItemIconType::Image, 1},
      {R"(IconType = 2)", {}, {}, {}, ItemIconType::Image, 1},
      {R"(MaxQuantity = "3")", {}, {}, {}, ItemIconType::Image, 1},
      {R"(MaxQuantity = 3)", {}, {}, {}, ItemIconType::Image, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields);
    // Splices the row into a single entry, such as { {Name = "i", MaxQuantity = 3} }, so one row
    // may hold several fields separated by commas.
    const auto table = data_.Read<ItemData>(std::string("{ {Name = \"i\", ") + c.fields + "} }");
    const ItemInfo* item = table->Find("i");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Groups, c.groups);
    EXPECT_EQ(item->Connections, c.connections);
    EXPECT_EQ(item->Version, c.version);
    EXPECT_EQ(item->IconType, c.icon);
    EXPECT_EQ(item->MaxQuantity, c.maxQuantity);
  }
}

// A positive VariationC accepts only numbered names up to that count: with 3, coin_002 and
// coin_003 match, while coin, coin_000 and coin_004 do not. Zero or a negative count accepts only
// the bare name. For a group, the offered name is looked up in the item table and its record must
// list the group, so ruby matches gems. Case is ignored, and an empty name matches nothing.
TEST_F(ItemDataTest, AnItemListEntryMatchesItsItemItsVariationsOrTheMembersOfItsGroup) {
  hom::HOMSysOpt options;  // names the variations
  // The item called gems exists but lists no group, so its rejection below comes from the
  // membership check and not from a failed lookup. Membership may come from Group, as for ruby, or
  // from MetaData, as for pearl.
  const auto items = data_.Read<ItemData>(R"({
    {Name = "ruby", Group = "red, gems"}, {Name = "pearl", MetaData = "white|gems"},
    {Name = "coal", Group = "black"}, {Name = "gems"} })");
  const auto entry = [](const char* item, int variations, bool group) {
    ItemListEntry e;
    e.Item = item;
    e.VariationC = variations;
    e.IsGroup = group;
    return e;
  };
  const struct {
    ItemListEntry entry;
    const char* name;
    bool matches;
  } cases[] = {
      {entry("coin", 3, false), "COIN_002", true},
      {entry("coin", 3, false), "coin_003", true},
      {entry("coin", 3, false), "coin", false},
      {entry("coin", 3, false), "coin_004", false},
      {entry("coin", 3, false), "coin_000", false},
      {entry("coin", 1, false), "coin_001", true},
      {entry("coin", 1, false), "coin", false},
      {entry("coin", 0, false), "Coin", true},
      {entry("coin", -2, false), "coin", true},
      {entry("coin", 0, false), "coin_001", false},
      {entry("", 0, false), "", false},
      {entry("gems", 0, true), "ruby", true},
      {entry("GEMS", 0, true), "pearl", true},
      {entry("gems", 0, true), "coal", false},
      {entry("gems", 0, true), "gems", false},  // the group's own name is no member
      {entry("gems", 0, true), "emerald", false},  // not in the item table
      {entry("gems", 0, true), "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry.Item + "/" + std::to_string(c.entry.VariationC) + " " + c.name);
    EXPECT_EQ(c.entry.MatchesItem(c.name, *items), c.matches);
    // Entries that are not groups never need an item table.
    if (!c.entry.IsGroup) {
      EXPECT_EQ(c.entry.MatchesItem(c.name), c.matches);
    }
  }
}

// No Lua text is passed, so there is no file to load. The read still has to return a table that
// answers lookups, and it reports the failed load once.
TEST_F(ItemDataTest, AMissingFileLeavesTheTableEmpty) {
  const auto table = DataFolder::Read<ItemData>();
  EXPECT_EQ(table->Count(), 0);
  EXPECT_EQ(table->Find("lamp"), nullptr);
  EXPECT_EQ(log_.Count(MSG_ERROR, "Unable to load Script from infos/items.lua!"), 1);
}

}  // namespace
