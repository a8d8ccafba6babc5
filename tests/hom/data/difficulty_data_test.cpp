// The difficulty mix: weights evened out per level, quotas per class, what a short class passes
// on, the fill-up, the level names and the choice among scene items.

#include "hom/data/difficulty_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/random.h"
#include "hom/data/item_data.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"

namespace {

using hom::DifficultyData;

constexpr const char* kTable = R"(Difficulty = {
  { Difficulty = "easy", easy = 2, medium = 1, hard = 1 },
  { Difficulty = "MEDIUM", easy = 0.5, medium = 0.5, hard = 0 },
  { Difficulty = "hard", easy = 5, medium = 5, hard = 5 },
  { Difficulty = "hard", easy = 1, medium = -4, hard = 3 },
  { easy = 9 },
  { Difficulty = "", easy = 9 },
})";

class DifficultyDataTest : public ::testing::Test {
 protected:
  DifficultyDataTest() {
    folder_.Write("infos/difficulty.lua", kTable);
    table_ = std::make_unique<DifficultyData>();
    CRandSeed(7);
  }

  // Candidates of each class: counts[c] of class c, indices running on.
  static std::vector<DifficultyData::Candidate> Candidates(std::array<int, 3> counts) {
    std::vector<DifficultyData::Candidate> made;
    for (int itemClass = 0; itemClass < 3; ++itemClass) {
      for (int i = 0; i < counts[itemClass]; ++i) made.push_back({static_cast<int>(made.size()), itemClass});
    }
    return made;
  }
  // How many of each class a pick chose.
  static std::array<int, 3> ClassesOf(const std::vector<DifficultyData::Candidate>& candidates,
                                      const std::vector<int>& chosen) {
    std::array<int, 3> counts = {0, 0, 0};
    for (int index : chosen) ++counts[candidates[static_cast<size_t>(index)].itemClass];
    return counts;
  }

  DataFolder folder_;
  std::unique_ptr<DifficultyData> table_;
};

TEST_F(DifficultyDataTest, WeightsAreEvenedOutPerLevelAndAMissingLevelTakesAThirdEach) {
  struct Row {
    int level;
    std::array<float, 3> weights;
  };
  const Row rows[] = {
      {0, {0.5f, 0.25f, 0.25f}},
      {1, {0.5f, 0.5f, 0.0f}},
      // The later entry replaced the earlier one; a weight below 0 counts as 0.
      {2, {0.25f, 0.0f, 0.75f}},
      {3, {1.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f}},
  };
  for (const Row& row : rows) {
    for (int itemClass = 0; itemClass < 3; ++itemClass) {
      EXPECT_FLOAT_EQ(table_->GetWeight(row.level, itemClass), row.weights[itemClass])
          << row.level << " " << itemClass;
    }
  }
}

TEST_F(DifficultyDataTest, QuotasFollowTheWeightsWhenEveryClassHasEnough) {
  struct Case {
    int wanted;
    int level;
    std::array<int, 3> classes;
  };
  const Case cases[] = {
      {5, 0, {3, 1, 1}},
      {4, 1, {2, 2, 0}},
      {3, 3, {1, 1, 1}},
      // 0.5 / 0.5 / 0: both quotas round up, yet no more than asked are drawn.
      {1, 1, {1, 0, 0}},
      {3, 1, {2, 1, 0}},
  };
  const auto candidates = Candidates({6, 6, 6});
  for (const Case& c : cases) {
    std::vector<int> chosen;
    EXPECT_EQ(table_->PickByDifficulty(candidates, c.wanted, c.level, chosen), c.wanted);
    EXPECT_EQ(ClassesOf(candidates, chosen), c.classes) << c.wanted << " at " << c.level;
    std::vector<int> sorted = chosen;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
  }
}

TEST_F(DifficultyDataTest, WhatAClassLacksMovesOnAndWhateverIsLeftFillsUpEasyFirst) {
  // Quotas 3/1/1: the one easy item, then medium takes 3 but has 2, hard takes 2.
  auto candidates = Candidates({1, 2, 4});
  std::vector<int> chosen;
  EXPECT_EQ(table_->PickByDifficulty(candidates, 5, 0, chosen), 5);
  EXPECT_EQ(ClassesOf(candidates, chosen), (std::array<int, 3>{1, 2, 2}));
  // The easy item comes first, the medium ones next.
  EXPECT_EQ(chosen[0], 0);

  // Only easy items: the quota takes 3, the fill-up the last one there is.
  candidates = Candidates({4, 0, 0});
  chosen.clear();
  EXPECT_EQ(table_->PickByDifficulty(candidates, 5, 0, chosen), 4);
  // Easy items past their quota fill up for the hard ones missing, after the quotas; what the
  // caller's list held stays in front.
  candidates = Candidates({4, 0, 1});
  chosen = {99};
  EXPECT_EQ(table_->PickByDifficulty(candidates, 6, 0, chosen), 5);
  EXPECT_EQ(chosen.front(), 99);
  const std::vector<int> picked(chosen.begin() + 1, chosen.end());
  EXPECT_EQ(ClassesOf(candidates, picked), (std::array<int, 3>{4, 0, 1}));
  EXPECT_EQ(candidates[static_cast<size_t>(picked[3])].itemClass, 2);
  EXPECT_EQ(candidates[static_cast<size_t>(picked[4])].itemClass, 0);
}

TEST_F(DifficultyDataTest, NothingIsPickedForALevelOutsideTheTableOrNoWantedItems) {
  const auto candidates = Candidates({3, 3, 3});
  std::vector<int> chosen;
  for (int level : {-1, 4, 100}) EXPECT_EQ(table_->PickByDifficulty(candidates, 3, level, chosen), 0);
  EXPECT_EQ(table_->PickByDifficulty(candidates, 0, 0, chosen), 0);
  EXPECT_TRUE(chosen.empty());
}

TEST_F(DifficultyDataTest, LevelNamesAndIndicesReadEitherWay) {
  EXPECT_STREQ(DifficultyData::GetLevelName(3), "insane");
  EXPECT_STREQ(DifficultyData::GetLevelName(1), "medium");
  EXPECT_STREQ(DifficultyData::GetLevelName(9), "easy");
  EXPECT_STREQ(DifficultyData::GetLevelName(-1), "easy");
  EXPECT_EQ(DifficultyData::GetLevelIndex("Hard"), 2);
  EXPECT_EQ(DifficultyData::GetLevelIndex("INSANE"), 3);
  EXPECT_EQ(DifficultyData::GetLevelIndex("nightmare"), 0);
  EXPECT_EQ(DifficultyData::GetLevelIndex(""), 0);
}

TEST_F(DifficultyDataTest, OnlyVisibleItemsWithARecordAreChosenWithoutAFilter) {
  std::vector<hom::ItemInfo> records(6);
  std::vector<std::unique_ptr<FakeItem>> items;
  std::vector<hom::HOMItem*> candidates;
  for (size_t i = 0; i < records.size(); ++i) {
    records[i].IsVisible = i % 2 == 0;
    // Out-of-range classes are clamped: 7 reads as hard.
    records[i].Difficulty = i < 4 ? 0 : 7;
    items.push_back(std::make_unique<FakeItem>(nullptr));
    items.back()->UseRecord(&records[i]);
    candidates.push_back(items.back().get());
  }
  auto bare = std::make_unique<FakeItem>(nullptr);
  candidates.push_back(bare.get());

  for (int seed = 1; seed <= 20; ++seed) {
    CRandSeed(static_cast<uint32_t>(seed));
    std::vector<hom::HOMItem*> out = {nullptr};
    EXPECT_EQ(table_->SelectItems(out, candidates, 6, 0), 3);
    ASSERT_EQ(out.size(), 4u);
    for (size_t i = 1; i < out.size(); ++i) {
      ASSERT_NE(out[i], nullptr);
      EXPECT_TRUE(out[i]->GetInfo()->IsVisible);
    }
  }

  // A filter decides instead of the visible flag; the item without a record still never counts.
  std::vector<hom::HOMItem*> out;
  const auto hidden = [](const hom::HOMItem& item) { return !item.GetInfo()->IsVisible; };
  EXPECT_EQ(table_->SelectItems(out, candidates, 6, 0, hidden), 3);
  for (hom::HOMItem* item : out) EXPECT_FALSE(item->GetInfo()->IsVisible);
  out.clear();
  EXPECT_EQ(table_->SelectItems(out, {}, 3, 0), 0);
  EXPECT_EQ(table_->SelectItems(out, candidates, 3, 5), 0);
  EXPECT_TRUE(out.empty());
}

TEST(DifficultyDataFileTest, AMissingFileLeavesEveryLevelEven) {
  DataFolder folder;
  DifficultyData table;
  for (int level = 0; level < DifficultyData::kLevelCount; ++level) {
    EXPECT_FLOAT_EQ(table.GetWeight(level, 2), 1.0f / 3.0f);
  }
}

}  // namespace
