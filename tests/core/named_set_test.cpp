#include "core/named_set.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace {

// Counts deletions per object by a serial number (addresses are reused after a delete).
struct Counted {
  explicit Counted(std::map<int, int>* deletions) : deletions(deletions), serial(++made) {}
  virtual ~Counted() { ++(*deletions)[serial]; }
  std::map<int, int>* deletions;
  int serial;
  static int made;
};
int Counted::made = 0;

struct DerivedCounted : Counted {
  using Counted::Counted;
  ~DerivedCounted() override { ++derivedDestroyed; }
  static int derivedDestroyed;
};
int DerivedCounted::derivedDestroyed = 0;

std::vector<uint32_t> WalkHashes(const num::NamedSet<int>& set) {
  std::vector<uint32_t> hashes;
  for (auto [hash, entry] : set) {
    EXPECT_EQ(static_cast<uint32_t>(*entry), hash);
    hashes.push_back(hash);
  }
  return hashes;
}

// Entries whose value is their own hash, so a walk can be checked against the inserted keys.
struct HashFixture : ::testing::Test {
  void InsertAll(std::initializer_list<uint32_t> hashes) {
    for (uint32_t h : hashes) ASSERT_TRUE(set.InsertHash(h, new int(static_cast<int>(h))));
  }
  num::NamedSet<int> set;
};

TEST_F(HashFixture, FourEntriesShareOneBucketInAscendingOrder) {
  InsertAll({4, 2, 3, 1});
  EXPECT_EQ(set.BucketCount(), 1u);
  EXPECT_EQ(WalkHashes(set), (std::vector<uint32_t>{1, 2, 3, 4}));
}

TEST_F(HashFixture, FifthInsertionSplitsIntoTwoBuckets) {
  InsertAll({4, 2, 3, 1, 5});
  EXPECT_EQ(set.BucketCount(), 2u);
  // 0xDEADBEEF is odd: odd hashes land in bucket 0, even ones in bucket 1.
  EXPECT_EQ(WalkHashes(set), (std::vector<uint32_t>{1, 3, 5, 2, 4}));
}

TEST_F(HashFixture, NinthInsertionWidensTheMaskAndSplitsBucketZero) {
  InsertAll({1, 2, 3, 4, 5, 6, 7, 8, 9});
  EXPECT_EQ(set.BucketCount(), 3u);
  // Mask 3: low bits 3 -> bucket 0, 2 and 0 -> bucket 1 (3 folds down to 1), 1 -> bucket 2.
  EXPECT_EQ(WalkHashes(set), (std::vector<uint32_t>{3, 7, 2, 4, 6, 8, 1, 5, 9}));
}

TEST(NamedSetTest, GrowthPastTheInitialStorageKeepsEveryEntryReachable) {
  num::NamedSet<int> set;
  std::vector<std::string> names;
  for (int i = 0; i < 200; ++i) {
    names.push_back("entry_" + std::to_string(i));
    ASSERT_TRUE(set.Insert(names.back(), new int(i)));
  }
  EXPECT_EQ(set.Count(), 200u);
  EXPECT_EQ(set.BucketCount(), 199u / 4 + 1);
  for (int i = 0; i < 200; ++i) {
    ASSERT_NE(set.Find(names[i]), nullptr) << names[i];
    EXPECT_EQ(*set.Find(names[i]), i);
  }
  // The walk goes bucket by bucket, ascending within each, and visits every entry once.
  const uint32_t buckets = set.BucketCount();
  const uint32_t mask = 63;  // 50 buckets live in 64 slots
  auto bucketOf = [&](uint32_t h) {
    uint32_t b = (h ^ 0xDEADBEEFu) & mask;
    return b >= buckets ? b - ((mask >> 1) + 1) : b;
  };
  size_t visited = 0;
  uint32_t lastBucket = 0;
  uint32_t lastHash = 0;
  for (auto [hash, entry] : set) {
    ASSERT_NE(entry, nullptr);
    const uint32_t bucket = bucketOf(hash);
    if (visited > 0) {
      ASSERT_TRUE(bucket > lastBucket || (bucket == lastBucket && hash > lastHash));
    }
    lastBucket = bucket;
    lastHash = hash;
    ++visited;
  }
  EXPECT_EQ(visited, 200u);
}

TEST(NamedSetTest, CaseModeDecidesWhetherNamesDifferingInCaseCollide) {
  num::NamedSet<int> insensitive;
  EXPECT_TRUE(insensitive.Insert("Door", new int(1)));
  int spare = 2;
  EXPECT_FALSE(insensitive.Insert("DOOR", &spare));
  EXPECT_EQ(insensitive.Count(), 1u);
  EXPECT_EQ(*insensitive.Find("dOoR"), 1);

  num::NamedSet<int> sensitive(true, false);
  EXPECT_TRUE(sensitive.Insert("Door", new int(1)));
  EXPECT_TRUE(sensitive.Insert("DOOR", new int(2)));
  EXPECT_EQ(sensitive.Count(), 2u);
  EXPECT_EQ(sensitive.Find("door"), nullptr);
}

TEST(NamedSetTest, SecondNameWithTheSameHashIsRefused) {
  ASSERT_EQ(HashName("f_iku7lt", false), HashName("kixq6o56", false));
  num::NamedSet<int> set(false, false);
  int first = 1;
  int second = 2;
  EXPECT_TRUE(set.Insert("f_iku7lt", &first));
  EXPECT_FALSE(set.Insert("kixq6o56", &second));
  EXPECT_EQ(set.Find("kixq6o56"), &first);
  EXPECT_EQ(set.Find("f_iku7lt"), &first);
}

TEST(NamedSetTest, InsertOverAStoredNullEntryFails) {
  num::NamedSet<int> set;
  EXPECT_TRUE(set.Insert("slot", nullptr));
  EXPECT_FALSE(set.HasEntry("slot"));
  auto value = std::make_unique<int>(3);
  EXPECT_FALSE(set.Insert("slot", value.get()));
  EXPECT_EQ(set.Find("slot"), nullptr);
  EXPECT_EQ(set.Count(), 1u);
}

TEST(NamedSetTest, LookupsOfAbsentOrNullNamesAreHarmless) {
  num::NamedSet<int> set;
  EXPECT_EQ(set.Find("missing"), nullptr);
  EXPECT_EQ(set.Find(nullptr), nullptr);
  EXPECT_FALSE(set.HasEntry("missing"));
  set.Remove("missing");
  EXPECT_TRUE(set.Insert(nullptr, new int(5)));  // a null name is the empty name
  EXPECT_EQ(*set.Find(""), 5);
}

TEST(NamedSetTest, OwningClearAndDestructionDeleteEachEntryOnce) {
  std::map<int, int> deletions;
  DerivedCounted::derivedDestroyed = 0;
  {
    num::NamedSet<Counted> set;
    int firstSerial = 0;
    for (int i = 0; i < 30; ++i) {
      Counted* entry = i % 2 ? new DerivedCounted(&deletions) : new Counted(&deletions);
      if (i == 0) firstSerial = entry->serial;
      ASSERT_TRUE(set.Insert("n" + std::to_string(i), entry));
    }
    set.Remove("n0");
    EXPECT_EQ(deletions[firstSerial], 1);
    set.Clear();
    EXPECT_EQ(set.Count(), 0u);
    EXPECT_EQ(set.BucketCount(), 1u);
    EXPECT_TRUE(set.Insert("again", new Counted(&deletions)));
  }
  EXPECT_EQ(deletions.size(), 31u);
  for (const auto& [entry, times] : deletions) EXPECT_EQ(times, 1);
  EXPECT_EQ(DerivedCounted::derivedDestroyed, 15);
}

TEST(NamedSetTest, TakenEntryLeavesTheSetUndeletedAndCanComeBackUnderAnotherHash) {
  std::map<int, int> deletions;
  num::NamedSet<Counted> set(true, false);
  auto* entry = new Counted(&deletions);
  const int serial = entry->serial;
  ASSERT_TRUE(set.InsertHash(7, entry));
  EXPECT_EQ(set.TakeHash(8), nullptr);
  EXPECT_EQ(set.TakeHash(7), entry);
  EXPECT_EQ(set.Count(), 0u);
  EXPECT_TRUE(deletions.empty());
  ASSERT_TRUE(set.InsertHash(9, entry));
  set.Clear();
  EXPECT_EQ(deletions[serial], 1);
}

TEST(NamedSetTest, NonOwningSetDeletesNothing) {
  std::map<int, int> deletions;
  Counted a(&deletions);
  Counted b(&deletions);
  {
    num::NamedSet<Counted> set(false);
    set.Insert("a", &a);
    set.Insert("b", &b);
    set.Remove("a");
    set.DeleteAll();
    set.Insert("b", &b);
  }
  EXPECT_TRUE(deletions.empty());
}

TEST(NamedSetTest, ChangingCaseModeAfterInsertionHidesEntries) {
  num::NamedSet<int> set;
  set.Insert("lower", new int(1));
  set.SetCaseInsensitive(false);
  EXPECT_EQ(set.Find("lower"), nullptr);
  set.SetCaseInsensitive(true);
  EXPECT_NE(set.Find("lower"), nullptr);
}

}  // namespace
