// The sprite swap: its records from "CustomData", exchanges that trade looks and leave the items
// in place, and entries it leaves out.
#include "minigames/swaps/hom_minigame_spriteswap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "tests/minigames/swaps/swap_kinds_fixture.h"

namespace swap_test {
namespace {

// Lays items and an entry list, starts the sprite swap on them, and checks the records it builds,
// the pieces it makes and the images the items carry after an exchange. The items and entries have
// to be in place before PlaySprites, which builds the game. From then on the exchanges go through
// kind_, while the records are read from the reference PlaySprites returns.
class SpriteSwapTest : public SwapKindFixture {
 protected:
  // The lamps red_1, green_2 and blue_3 in a row.
  void LayLamps() {
    AddItem("red_1", 80, 60, 80, 60);
    AddItem("green_2", 240, 60, 80, 60);
    AddItem("blue_3", 400, 60, 80, 60);
    // An entry finds its room item by Item plus the suffix in brackets: "red" with "lamp[_1]"
    // means red_1. The prefix "lamp" is no part of the item's name.
    ListEntries({"Item = \"red\", CustomData = \"lamp[_1]\"", "Item = \"green\", CustomData = \"lamp[_2]\"",
                 "Item = \"blue\", CustomData = \"lamp[_3]\""});
  }
  hom::HOMMinigameSpriteSwap& PlaySprites(const std::string& parameters = std::string()) {
    return static_cast<hom::HOMMinigameSpriteSwap&>(
        Play(std::make_unique<hom::HOMMinigameSpriteSwap>(&room_), parameters));
  }
  std::string Image(const std::string& name) const { return Find(name)->GetImage(); }
};

TEST_F(SpriteSwapTest, CustomDataGivesThePrefixAndTheSuffix) {
  struct Case {
    const char* data;
    const char* key;
    const char* prefix;
    const char* suffix;
  };
  // Text before the '[' is the prefix and the rest, less one closing ']', is the suffix, so
  // "a[b]c]" gives "a" and "b]c". Without a '[' all of it is suffix, and with empty brackets the
  // front text becomes the suffix.
  const Case cases[] = {
      {"lamp[_1]", "red_1", "lamp", "_1"},
      {"_1", "red_1", "", "_1"},
      {"[_1]", "red_1", "", "_1"},
      {"lamp[]", "redlamp", "", "lamp"},
      {"_2]", "red_2", "", "_2"},
      {"a[b]c]", "redb]c", "a", "b]c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    ListEntries({std::string("Item = \"red\", CustomData = \"") + c.data + "\""});
    hom::HOMMinigameSpriteSwap& game = PlaySprites();
    // This test lays no items, so the record must come from the entry alone.
    ASSERT_EQ(game.GetSprites().Count(), 1u);
    const hom::HOMMinigameSpriteSwap::Sprite* sprite = game.GetSprites().Find(c.key);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->key, c.key);
    EXPECT_EQ(sprite->baseName, "red");
    EXPECT_EQ(sprite->prefix, c.prefix);
    EXPECT_EQ(sprite->suffix, c.suffix);
  }
}

TEST_F(SpriteSwapTest, VariationsMakeOneRecordEachAndGroupEntriesAreLeftOut) {
  AddItem("red_001_x", 80, 60, 80, 60);
  AddItem("red_002_x", 240, 60, 80, 60);
  AddItem("lamps_x", 400, 60, 80, 60);
  // VariationC = 2 numbers the base name before the suffix is added: red_001 and red_002 become
  // red_001_x and red_002_x. The group entry yields neither piece nor record, although lamps_x
  // stands in the room.
  ListEntries({"Item = \"red\", VariationC = 2, CustomData = \"_x\"",
               "Item = \"lamps\", IsGroup = true, CustomData = \"_x\""});
  hom::HOMMinigameSpriteSwap& game = PlaySprites();
  EXPECT_EQ(Names(), (std::vector<std::string>{"red_001_x", "red_002_x"}));
  EXPECT_EQ(game.GetSprites().Count(), 2u);
  EXPECT_EQ(game.GetSprites().Find("red_002_x")->baseName, "red_002");
}

TEST_F(SpriteSwapTest, AnExchangeTradesLooksAndLeavesTheItemsWhereTheyStand) {
  LayLamps();
  PlaySprites();
  ASSERT_EQ(Names(), (std::vector<std::string>{"red_1", "green_2", "blue_3"}));
  const Vec2 red = Where(Find("red_1"));
  const Vec2 green = Where(Find("green_2"));
  kind_->SwapPairWithEffects(Slot(0), Slot(1));
  EXPECT_FLOAT_EQ(Where(Find("red_1")).x, red.x);
  EXPECT_FLOAT_EQ(Where(Find("green_2")).x, green.x);
  // Each item keeps its own base name and takes the other's suffix: red with _2, green with _1.
  EXPECT_EQ(Image("red_1"), "red_2");
  EXPECT_EQ(Image("green_2"), "green_1");
  EXPECT_EQ(Image("blue_3"), "");
  // The items have not moved, so being home depends here on the look a piece shows.
  EXPECT_FALSE(kind_->AreAllPiecesHome());

  kind_->SwapPairWithEffects(Slot(0), Slot(1));
  EXPECT_EQ(Image("red_1"), "red_1");
  EXPECT_EQ(Image("green_2"), "green_2");
  EXPECT_FLOAT_EQ(Where(Find("red_1")).x, red.x);
  EXPECT_TRUE(kind_->AreAllPiecesHome());
}

TEST_F(SpriteSwapTest, TheItemAnimationShowsTheLookWhenItTakesIt) {
  LayLamps();
  RegisterProbeItemAnim("probe");
  record_.ItemAnim = "probe";
  // The probe accepts the image call for red_1 only. The game then leaves that item's image alone,
  // but sets green_2's itself because its call was not taken.
  ProbeItemAnims().answersTrue.insert("probe image red_1");
  PlaySprites();
  kind_->SwapPairWithEffects(Slot(0), Slot(1));
  EXPECT_EQ(CountAnim("probe image red_1"), 1);
  EXPECT_EQ(Image("red_1"), "");
  EXPECT_EQ(Image("green_2"), "green_1");
}

TEST_F(SpriteSwapTest, EntriesWithoutDataAndDuplicatesAreLeftOutAndARecordWithoutItemStaysUnused) {
  LayLamps();
  ListEntries({"Item = \"red\", CustomData = \"lamp[_1]\"", "Item = \"plain\"", "Item = \"red\", CustomData = \"vase[_1]\"",
               "Item = \"ghost\", CustomData = \"_9\"", "Item = \"green\", CustomData = \"lamp[_2]\""});
  hom::HOMMinigameSpriteSwap& game = PlaySprites();
  EXPECT_EQ(log_.Count(MSG_BADDATA,
                       "Warning! ItemList entry plain does not have CustomData! Ignoring for spriteswap minigame..."),
            1);
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Warning! Duplicate item red_1 found! Ignoring for spriteswap minigame..."), 1);
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Warning: Item ghost_9 does not exist in room!"), 1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"red_1", "green_2"}));
  // Records and pieces are counted apart: red_1, green_2 and ghost_9 have records, but ghost_9 has
  // no item and so no piece. The duplicate is found by key, which ignores the prefix, and the
  // first entry wins.
  EXPECT_EQ(game.GetSprites().Count(), 3u);
  EXPECT_EQ(game.GetSprites().Find("red_1")->prefix, "lamp");
  EXPECT_NE(game.GetSprites().Find("ghost_9"), nullptr);
}

}  // namespace
}  // namespace swap_test
