/*
 * Checks how transition entries become records that are found by a pair of room names, from and
 * to. An entry makes one record, or two when it is two-way and both rooms are named, and the first
 * record of a pair stays. Lookups therefore depend on direction and on the order of entries in the
 * file, but not on letter case. Records are compared by the fields copied from the entry, and the
 * table's count shows what was dropped.
 */
#include "hom/data/transition_data.h"

#include <gtest/gtest.h>

#include <string>

#include "core/log.h"
#include "tests/hom/data/data_table_fixture.h"

namespace {

using hom::TransitionData;
using hom::TransitionInfo;

using TransitionDataTest = DataTableTest;

TEST_F(TransitionDataTest, ARoomPairFindsItsRecordIgnoringCase) {
  const auto table = data_.Read<TransitionData>(R"({ {
    RoomFrom = "hall", RoomTo = "attic", CustomTransitionName = "pan", Sound = "whoosh",
    IntermediateSprite = "black", Duration = 2.5, SpeedUp = 1.5, Params = "dir['left'], steps[3.9]",
  } })");
  const TransitionInfo* record = table->Find("Hall", "ATTIC");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->RoomFrom, "hall");
  EXPECT_EQ(record->RoomTo, "attic");
  EXPECT_EQ(record->CustomTransitionName, "pan");
  EXPECT_EQ(record->Sound, "whoosh");
  EXPECT_EQ(record->IntermediateSprite, "black");
  // Exact comparison is fine here, since 2.5 and 1.5 have exact float values.
  EXPECT_EQ(record->Duration, 2.5f);
  EXPECT_EQ(record->SpeedUp, 1.5f);
  EXPECT_FALSE(record->IsTwoWay);
  EXPECT_EQ(record->Params.GetString("dir", ""), "left");
  // Params is read into named values, and asking for a whole number cuts the fraction off: 3.9
  // gives 3.
  EXPECT_EQ(record->Params.GetInt("steps", 0), 3);
  // A one-way entry is not found in the opposite direction.
  EXPECT_EQ(table->Find("attic", "hall"), nullptr);
  EXPECT_EQ(table->Count(), 1);
}

TEST_F(TransitionDataTest, ATwoWayEntryAlsoStoresTheReverseWithTheSameFields) {
  const auto table = data_.Read<TransitionData>(R"({
    { RoomFrom = "hall", RoomTo = "attic", IsTwoWay = true, CustomTransitionName = "sweep",
      Sound = "s", IntermediateSprite = "p", Duration = 3, SpeedUp = 2, Params = "dir['up']" },
    { RoomFrom = "attic", RoomTo = "hall", CustomTransitionName = "later" },
  })");
  // The two-way entry fills both directions by itself, so the second entry finds its pair taken
  // and adds nothing.
  EXPECT_EQ(table->Count(), 2);
  const TransitionInfo* reverse = table->Find("attic", "hall");
  ASSERT_NE(reverse, nullptr);
  EXPECT_EQ(reverse->RoomFrom, "attic");
  EXPECT_EQ(reverse->RoomTo, "hall");
  EXPECT_EQ(reverse->CustomTransitionName, "sweep");  // the later entry lost to it
  EXPECT_EQ(reverse->Sound, "s");
  EXPECT_EQ(reverse->IntermediateSprite, "p");
  EXPECT_EQ(reverse->Duration, 3.0f);
  EXPECT_EQ(reverse->SpeedUp, 2.0f);
  // The reverse record is marked two-way as well, so the flag does not tell which direction was
  // written in the file.
  EXPECT_TRUE(reverse->IsTwoWay);
  EXPECT_EQ(reverse->Params.GetString("dir", ""), "up");
  // The two directions are separate objects, each with its own RoomFrom and RoomTo.
  EXPECT_NE(table->Find("hall", "attic"), reverse);
}

// Each case reads a few entries and looks up one pair. The names are compared as a pair, not
// joined: ("ab", "c") and ("a", "bc") both join to "abc", yet they stay apart, and a lookup of
// "abc" with an empty second name finds neither. A single missing name is kept as an empty one and
// must be looked up that way. A number such as RoomFrom = 5 does not count as a name.
TEST_F(TransitionDataTest, TheFirstRecordOfAPairStays) {
  const struct {
    const char* entries;
    const char* from;
    const char* to;
    const char* kind;  // null: no record
    int count;
  } cases[] = {
      // Two one-way entries of opposite directions both stay.
      {R"({RoomFrom = "hall", RoomTo = "attic", CustomTransitionName = "a"},
          {RoomFrom = "attic", RoomTo = "hall", CustomTransitionName = "b"})",
       "attic", "hall", "b", 2},
      // A reverse record that finds its pair taken is dropped; the earlier entry stays.
      {R"({RoomFrom = "attic", RoomTo = "hall", CustomTransitionName = "b"},
          {RoomFrom = "hall", RoomTo = "attic", IsTwoWay = true, CustomTransitionName = "a"})",
       "attic", "hall", "b", 2},
      // The same pair in another case is the same pair.
      {R"({RoomFrom = "Hall", RoomTo = "Attic", CustomTransitionName = "a"},
          {RoomFrom = "HALL", RoomTo = "attic", CustomTransitionName = "b"})",
       "hall", "attic", "a", 1},
      // Two pairs whose names join to the same text stay two records.
      {R"({RoomFrom = "ab", RoomTo = "c", CustomTransitionName = "first"},
          {RoomFrom = "a", RoomTo = "bc", CustomTransitionName = "second"})",
       "a", "bc", "second", 2},
      {R"({RoomFrom = "ab", RoomTo = "c", CustomTransitionName = "first"},
          {RoomFrom = "a", RoomTo = "bc", CustomTransitionName = "second"})",
       "abc", "", nullptr, 2},
      // Without RoomTo only the one direction is made, even two-way.
      {R"({RoomFrom = "hall", IsTwoWay = true, CustomTransitionName = "a"})", "hall", "", "a", 1},
      {R"({RoomFrom = "hall", IsTwoWay = true, CustomTransitionName = "a"})", "", "hall", nullptr,
       1},
      {R"({RoomTo = "hall", CustomTransitionName = "a"})", "", "hall", "a", 1},
      // Entries with neither name, or not tables, are dropped.
      {R"({CustomTransitionName = "a", IsTwoWay = true}, "hall", {RoomFrom = 5})", "", "",
       nullptr, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entries);
    const auto table = data_.Read<TransitionData>(std::string("{") + c.entries + "}");
    // Checked before the lookup, so cases without a matching record still show how many were
    // stored.
    EXPECT_EQ(table->Count(), c.count);
    const TransitionInfo* record = table->Find(c.from, c.to);
    // Has to come before the name check, because comparing a std::string with a null pointer is
    // undefined.
    if (!c.kind) {
      EXPECT_EQ(record, nullptr);
      continue;
    }
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->CustomTransitionName, c.kind);
  }
}

TEST_F(TransitionDataTest, UngivenDurationAndSpeedUpAreMinusOne) {
  const auto table = data_.Read<TransitionData>(R"({ {RoomFrom = "a", RoomTo = "b"} })");
  const TransitionInfo* record = table->Find("a", "b");
  ASSERT_NE(record, nullptr);
  // -1 marks a value that the entry did not give, so a written 0 can be told apart from it.
  EXPECT_EQ(record->Duration, -1.0f);
  EXPECT_EQ(record->SpeedUp, -1.0f);
  EXPECT_EQ(record->CustomTransitionName, "");
  // Without a Params text there are no named values, and reads such as GetInt are left with their
  // defaults.
  EXPECT_EQ(record->Params.Count(), 0u);
}

TEST_F(TransitionDataTest, AMissingFileAnswersNoneForEveryPair) {
  // Reads without giving any text first, so no script can be loaded. The result is still a usable,
  // empty table, and callers need no null check before Find.
  const auto table = DataFolder::Read<TransitionData>();
  EXPECT_EQ(table->Count(), 0);
  EXPECT_EQ(table->Find("hall", "attic"), nullptr);
  // The failed load is reported once, and the lookups after it add no further error.
  EXPECT_EQ(log_.Count(MSG_ERROR, "Unable to load Script from infos/transitions.lua!"), 1);
}

}  // namespace
