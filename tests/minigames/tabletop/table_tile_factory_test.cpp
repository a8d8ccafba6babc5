// The tile factory: what it registers, when it replaces, and what it makes.
#include "minigames/tabletop/table_tile_factory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "minigames/tabletop/hom_tabletop_card.h"
#include "minigames/tabletop/tripeaks_board.h"

namespace {

// A plain tile whose value says which creator made it.
TableTileFactory::Creator MakesValue(int made) {
  // The creator hands the key on as the tile's name and drops the number it is called with, so a
  // tile's value tells only which registration won.
  return [made](TripeaksBoard*, const std::string& key, int) { return std::make_unique<TableTile>(key, made); };
}

class TableTileFactoryTest : public ::testing::Test {
 protected:
  // Empties the factory while the board is still alive; members are destroyed only after this body
  // has run.
  ~TableTileFactoryTest() override { factory_.Reset(); }

  TableTileFactory factory_;
  TripeaksBoard board_{nullptr};
};

TEST_F(TableTileFactoryTest, RegistersOnlyWholeEntriesAndReplacesOnlyWhenAsked) {
  factory_.Register("", MakesValue(1), true);
  // Both refused entries ask for replacement, so it is the empty key and the null creator that
  // keep them out.
  factory_.Register("stone", nullptr, true);
  EXPECT_FALSE(factory_.Has(""));
  EXPECT_FALSE(factory_.Has("stone"));
  EXPECT_EQ(factory_.Create("stone", &board_, 0), nullptr);

  factory_.Register("Stone", MakesValue(1), false);
  // The key differs only in case, so it counts as the same entry, and without the replace flag the
  // first creator stays.
  factory_.Register("STONE", MakesValue(2), false);
  EXPECT_EQ(factory_.Create("stone", &board_, 0)->GetValue(), 1);
  factory_.Register("stone", MakesValue(3), true);
  // The lookup ignores case, yet the creator receives the key as the caller wrote it, which is why
  // the name below is "sTone".
  const std::unique_ptr<TableTile> tile = factory_.Create("sTone", &board_, 0);
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->GetValue(), 3);
  EXPECT_EQ(tile->GetName(), "sTone");
}

TEST_F(TableTileFactoryTest, MakesNothingWithoutKeyBoardOrEntry) {
  factory_.Register("stone", MakesValue(1), false);
  EXPECT_EQ(factory_.Create("", &board_, 0), nullptr);
  EXPECT_EQ(factory_.Create("stone", nullptr, 0), nullptr);
  EXPECT_EQ(factory_.Create("pebble", &board_, 0), nullptr);
  factory_.Reset();
  EXPECT_EQ(factory_.Create("stone", &board_, 0), nullptr);
}

TEST_F(TableTileFactoryTest, TheCardKindsMakeCardsAndADeckOfValueZero) {
  factory_.Register("card", MakesValue(7), false);
  hom::RegisterTableTopCards(factory_);
  // Registered before, "card" keeps its creator.
  EXPECT_EQ(factory_.Create("card", &board_, 14)->GetValue(), 7);

  TableTileFactory fresh;
  hom::RegisterTableTopCards(fresh);
  const std::unique_ptr<TableTile> card = fresh.Create("card", &board_, 14);
  const auto* ace = dynamic_cast<const hom::HOMTableTopCard*>(card.get());
  ASSERT_NE(ace, nullptr);
  EXPECT_FALSE(ace->IsDeck());
  EXPECT_EQ(ace->GetValue(), 14);
  EXPECT_EQ(ace->GetTripeaksBoard(), &board_);
  // The deck drops the value it is asked for: 33 goes in and 0 comes out, while the card above
  // kept its 14.
  const std::unique_ptr<TableTile> tile = fresh.Create("deck", &board_, 33);
  const auto* deck = dynamic_cast<const hom::HOMTableTopDeck*>(tile.get());
  ASSERT_NE(deck, nullptr);
  EXPECT_TRUE(deck->IsDeck());
  EXPECT_FALSE(deck->CanMove());
  EXPECT_EQ(deck->GetValue(), 0);
  EXPECT_EQ(deck->GetName(), "deck");
}

}  // namespace
