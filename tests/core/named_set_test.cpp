/*
 * Checks a hash set that keeps its entries in buckets, sorted by hash within each, and adds a
 * bucket for every four entries. Names are reduced to a hash, so case rules and collisions both
 * come down to whether two hashes are equal. Ownership is fixed at construction: an owning set
 * takes unique pointers, a borrowing one takes raw pointers, and each refuses the other's kind of
 * insert. Counted objects record their deletions in a map that outlives the set, which tells a
 * missing deletion, a single one and a double one apart.
 */
#include "core/named_set.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace {

// Counts deletions per object by a serial number (addresses are reused after a delete).
struct Counted {
  explicit Counted(std::map<int, int>* deletions) : deletions(deletions), serial(++made) {}
  // Virtual, because the set deletes through Counted pointers and a DerivedCounted must still run
  // its own destructor.
  virtual ~Counted() { ++(*deletions)[serial]; }
  std::map<int, int>* deletions;
  int serial;
  // Runs on across tests and is never reset, so a test has to read an object's serial instead of
  // assuming it starts at 1.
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
    // A failed ASSERT returns only from this helper, not from the test that called it, so the
    // checks after InsertAll still run.
    for (uint32_t h : hashes) ASSERT_TRUE(set.InsertHash(h, std::make_unique<int>(static_cast<int>(h))));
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
    ASSERT_TRUE(set.Insert(names.back(), std::make_unique<int>(i)));
  }
  EXPECT_EQ(set.Count(), 200u);
  // The bucket count is (entries - 1) / 4 + 1 in whole numbers: 4 entries give 1, 5 give 2, 9 give
  // 3, and 200 give 49 + 1 = 50.
  EXPECT_EQ(set.BucketCount(), 199u / 4 + 1);
  for (int i = 0; i < 200; ++i) {
    ASSERT_NE(set.Find(names[i]), nullptr) << names[i];
    EXPECT_EQ(*set.Find(names[i]), i);
  }
  // The walk goes bucket by bucket, ascending within each, and visits every entry once.
  const uint32_t buckets = set.BucketCount();
  const uint32_t mask = 63;  // 50 buckets live in 64 slots
  // Repeats the set's bucket rule: a slot past the last bucket folds back by half the table. The
  // low six bits of the constant are 47, so hash 28 gives 47 ^ 28 = 51, which is not below 50 and
  // becomes 51 - 32 = 19.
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
      // The comparison is strict, so an entry visited twice fails as surely as one out of order.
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
  EXPECT_TRUE(insensitive.Insert("Door", std::make_unique<int>(1)));
  EXPECT_FALSE(insensitive.Insert("DOOR", std::make_unique<int>(2)));
  EXPECT_EQ(insensitive.Count(), 1u);
  // The refused insert did not replace the value: the first one stored stays.
  EXPECT_EQ(*insensitive.Find("dOoR"), 1);

  num::NamedSet<int> sensitive(num::EntryOwnership::kOwned, num::NameCase::kSensitive);
  EXPECT_TRUE(sensitive.Insert("Door", std::make_unique<int>(1)));
  EXPECT_TRUE(sensitive.Insert("DOOR", std::make_unique<int>(2)));
  EXPECT_EQ(sensitive.Count(), 2u);
  EXPECT_EQ(sensitive.Find("door"), nullptr);
}

TEST(NamedSetTest, SecondNameWithTheSameHashIsRefused) {
  // Guards the premise: if these two names stopped sharing a hash, the second insert below would
  // rightly succeed and the test would show nothing about collisions.
  ASSERT_EQ(HashName("f_iku7lt", false), HashName("kixq6o56", false));
  num::NamedSet<int> set(num::EntryOwnership::kBorrowed, num::NameCase::kSensitive);
  int first = 1;
  int second = 2;
  EXPECT_TRUE(set.InsertBorrowed("f_iku7lt", &first));
  EXPECT_FALSE(set.InsertBorrowed("kixq6o56", &second));
  // Looking up the refused name yields the entry of the other one, because the set compares hashes
  // and not the names themselves.
  EXPECT_EQ(set.Find("kixq6o56"), &first);
  EXPECT_EQ(set.Find("f_iku7lt"), &first);
}

TEST(NamedSetTest, InsertOverAStoredNullEntryFails) {
  num::NamedSet<int> set;
  EXPECT_TRUE(set.Insert("slot", nullptr));
  // A stored null takes up its hash and is counted, yet HasEntry and Find report it just like an
  // absent name. Only Count and the refused insert reveal it.
  EXPECT_FALSE(set.HasEntry("slot"));
  EXPECT_FALSE(set.Insert("slot", std::make_unique<int>(3)));
  EXPECT_EQ(set.Find("slot"), nullptr);
  EXPECT_EQ(set.Count(), 1u);
}

TEST(NamedSetTest, LookupsOfAbsentOrNullNamesAreHarmless) {
  num::NamedSet<int> set;
  EXPECT_EQ(set.Find("missing"), nullptr);
  // Null here because nothing is stored under the empty name yet; after the insert below the same
  // lookup would find the 5.
  EXPECT_EQ(set.Find(nullptr), nullptr);
  EXPECT_FALSE(set.HasEntry("missing"));
  set.Remove("missing");
  EXPECT_TRUE(set.Insert(nullptr, std::make_unique<int>(5)));  // a null name is the empty name
  EXPECT_EQ(*set.Find(""), 5);
}

TEST(NamedSetTest, OwningClearAndDestructionDeleteEachEntryOnce) {
  std::map<int, int> deletions;
  DerivedCounted::derivedDestroyed = 0;
  {
    num::NamedSet<Counted> set;
    int firstSerial = 0;
    for (int i = 0; i < 30; ++i) {
      // Odd numbers make the derived type, so 15 of the 30 entries should run the derived
      // destructor.
      std::unique_ptr<Counted> entry =
          i % 2 ? std::make_unique<DerivedCounted>(&deletions) : std::make_unique<Counted>(&deletions);
      // The serial is read before the move, which leaves this pointer empty.
      if (i == 0) firstSerial = entry->serial;
      ASSERT_TRUE(set.Insert("n" + std::to_string(i), std::move(entry)));
    }
    set.Remove("n0");
    EXPECT_EQ(deletions[firstSerial], 1);
    set.Clear();
    EXPECT_EQ(set.Count(), 0u);
    // Clear also gives up the growth: 29 entries had needed 8 buckets, and the set starts over
    // with one.
    EXPECT_EQ(set.BucketCount(), 1u);
    EXPECT_TRUE(set.Insert("again", std::make_unique<Counted>(&deletions)));
  }
  // One entry went through Remove, 29 through Clear and the last with the set itself, 31 in all.
  EXPECT_EQ(deletions.size(), 31u);
  for (const auto& [entry, times] : deletions) EXPECT_EQ(times, 1);
  EXPECT_EQ(DerivedCounted::derivedDestroyed, 15);
}

TEST(NamedSetTest, TakenEntryLeavesTheSetUndeletedAndCanComeBackUnderAnotherHash) {
  std::map<int, int> deletions;
  num::NamedSet<Counted> set;
  auto entry = std::make_unique<Counted>(&deletions);
  Counted* const stored = entry.get();
  // Kept in a local because the final check comes after the object has been deleted.
  const int serial = entry->serial;
  ASSERT_TRUE(set.InsertHash(7, std::move(entry)));
  EXPECT_EQ(set.TakeHash(8), nullptr);
  std::unique_ptr<Counted> taken = set.TakeHash(7);
  // Taking hands over the very same object and drops it from the set without deleting it, so it
  // can go back in under a new hash; changing the hash in place would break the sorted order.
  EXPECT_EQ(taken.get(), stored);
  EXPECT_EQ(set.Count(), 0u);
  EXPECT_TRUE(deletions.empty());
  ASSERT_TRUE(set.InsertHash(9, std::move(taken)));
  set.Clear();
  EXPECT_EQ(deletions[serial], 1);
}

TEST(NamedSetTest, NonOwningSetDeletesNothing) {
  std::map<int, int> deletions;
  Counted a(&deletions);
  Counted b(&deletions);
  {
    num::NamedSet<Counted> set(num::EntryOwnership::kBorrowed);
    set.InsertBorrowed("a", &a);
    set.InsertBorrowed("b", &b);
    set.Remove("a");
    // Despite its name, DeleteAll leaves borrowed entries alive. Both are locals, so a delete here
    // would be fatal.
    set.DeleteAll();
    set.InsertBorrowed("b", &b);
    EXPECT_EQ(set.TakeHash(set.HashOf("b")), nullptr);  // not the set's to hand over
    EXPECT_EQ(set.Find("b"), &b);
  }
  EXPECT_TRUE(deletions.empty());
}

// Every way an insert can be refused: the entry is deleted at once, exactly once, and what the
// set held stays as it was.
TEST(NamedSetTest, RefusedInsertDeletesTheEntryItWasGiven) {
  // The collision row below depends on these two names sharing a hash.
  ASSERT_EQ(HashName("f_iku7lt", false), HashName("kixq6o56", false));
  enum class Before { kNothing, kEntry, kNullEntry };
  struct Case {
    const char* what;
    num::EntryOwnership ownership;
    num::NameCase nameCase;
    Before before;
    const char* storedName;
    const char* refusedName;
  };
  const Case cases[] = {
      {"same name", num::EntryOwnership::kOwned, num::NameCase::kInsensitive, Before::kEntry, "door", "door"},
      {"same name in another case", num::EntryOwnership::kOwned, num::NameCase::kInsensitive, Before::kEntry,
       "door", "DOOR"},
      {"another name with the same hash", num::EntryOwnership::kOwned, num::NameCase::kSensitive, Before::kEntry,
       "f_iku7lt", "kixq6o56"},
      {"a stored null entry", num::EntryOwnership::kOwned, num::NameCase::kInsensitive, Before::kNullEntry, "slot",
       "slot"},
      {"a set that only borrows", num::EntryOwnership::kBorrowed, num::NameCase::kInsensitive, Before::kNothing, "",
       "door"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::map<int, int> deletions;
    num::NamedSet<Counted> set(c.ownership, c.nameCase);
    if (c.before != Before::kNothing) {
      // The null row stores an empty pointer, which still occupies the name and makes the later
      // insert fail.
      ASSERT_TRUE(set.Insert(c.storedName, c.before == Before::kEntry ? std::make_unique<Counted>(&deletions)
                                                                      : nullptr));
    }
    const size_t countBefore = set.Count();
    // Looked up by the refused name on purpose: in the collision row this finds the entry stored
    // under the other name, and in the null and borrowing rows it is null.
    Counted* const heldBefore = set.Find(c.refusedName);
    auto refused = std::make_unique<Counted>(&deletions);
    const int serial = refused->serial;
    EXPECT_FALSE(set.Insert(c.refusedName, std::move(refused)));
    // Insert takes the pointer by move, so the caller has nothing left to release, and the set has
    // to delete what it refuses.
    EXPECT_EQ(deletions[serial], 1);
    EXPECT_EQ(set.Count(), countBefore);
    EXPECT_EQ(set.Find(c.refusedName), heldBefore);
  }
}

TEST(NamedSetTest, OwningSetRefusesToBorrowAndLeavesTheEntryAlone) {
  std::map<int, int> deletions;
  Counted outside(&deletions);
  {
    num::NamedSet<Counted> set;
    // Accepting would make the set delete a local when it is destroyed. Unlike a refused Insert,
    // this refusal leaves the object with the caller.
    EXPECT_FALSE(set.InsertBorrowed("outside", &outside));
    EXPECT_FALSE(set.HasEntry("outside"));
  }
  EXPECT_TRUE(deletions.empty());
}

TEST(NamedSetTest, ChangingCaseModeAfterInsertionHidesEntries) {
  num::NamedSet<int> set;
  set.Insert("lower", std::make_unique<int>(1));
  // Existing entries are not hashed again. "lower" stays under its case-insensitive hash, which
  // differs from the hash of its exact spelling, until the old mode is restored.
  set.SetNameCase(num::NameCase::kSensitive);
  EXPECT_EQ(set.Find("lower"), nullptr);
  set.SetNameCase(num::NameCase::kInsensitive);
  EXPECT_NE(set.Find("lower"), nullptr);
}

}  // namespace
