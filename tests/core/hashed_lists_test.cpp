/*
 * Parses short texts into the hashed list types and compares the names, hashes and values that
 * come out. Names() flattens a name list into plain strings, so a whole list is checked in one
 * comparison. Expected hashes come from HashName, cast to int as GetHash returns them.
 */
#include "core/hashed_lists.h"

#include <gtest/gtest.h>

#include <climits>

#include "core/hash_name.h"

namespace num {
namespace {

std::vector<std::string> Names(const HashedNameList& list) {
  std::vector<std::string> names;
  for (const HashedName& entry : list) names.push_back(entry.GetName());
  return names;
}

TEST(HashedListsTest, SplitsAtCommaAndBarDroppingEmptyItems) {
  struct Case {
    const char* text;
    std::vector<std::string> names;
  } cases[] = {
      {"a, b|c", {"a", "b", "c"}},
      {"a,,b", {"a", "b"}},
      {"", {}},
      {" \tspaced name\t , x ", {"spaced name", "x"}},
  };
  for (const Case& c : cases) {
    HashedNameList list;
    list.Parse(c.text);
    EXPECT_EQ(Names(list), c.names) << c.text;
  }
}

TEST(HashedListsTest, NamesHashIgnoringCaseAndReparseReplaces) {
  HashedNameList list;
  list.Parse("old, stale");
  // The second Parse runs on the same list, so leftovers of the first would make the size 4 and
  // keep "old" findable.
  list.Parse("Key, other");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].GetHash(), static_cast<int>(HashName("KEY", true)));
  EXPECT_TRUE(list.Contains(HashedName("KEY")));
  EXPECT_FALSE(list.Contains(HashedName("old")));
  EXPECT_EQ(list.ToString(), "Key, other");
}

TEST(HashedListsTest, ValueListFindsTheLaterEntryIgnoringCase) {
  HashedValueList list;
  list.Parse("Key[3], key[5], other[x], bare, num[12abc]");
  ASSERT_EQ(list.size(), 5u);
  // Entries 0 and 1 share a hash, and the later one wins: 5, not 3.
  const HashedValue* found = list.Find(HashedName("KEY"));
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->value, 5);
  EXPECT_EQ(list[2].value, 0);
  EXPECT_EQ(list[3].name.GetName(), "bare");
  EXPECT_EQ(list[3].value, 0);
  EXPECT_EQ(list[4].value, 12);
  EXPECT_EQ(list.Find(HashedName("missing")), nullptr);
}

TEST(HashedListsTest, FormatItemIsTheInverseOfParseItem) {
  const HashedValue entry = HashedValueList::ParseItem("Door[-42]");
  EXPECT_EQ(HashedValueList::FormatItem(entry), "Door[-42]");

  HashedValue longName;
  longName.name = std::string(1000, 'n');
  longName.value = 7;
  const std::string text = HashedValueList::FormatItem(longName);
  // The name is what gets cut to stay under 256 characters; the bracketed value survives at the
  // end.
  EXPECT_LT(text.size(), 256u);
  EXPECT_EQ(text.substr(text.size() - 3), "[7]");
}

TEST(HashedListsTest, PairsAndTextsKeepTheirValues) {
  HashedPairList pairs;
  pairs.Parse("Door[Open], Gate[]");
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0].name.GetHash(), static_cast<int>(HashName("Door", true)));
  EXPECT_EQ(pairs[0].value.GetHash(), static_cast<int>(HashName("Open", true)));
  EXPECT_EQ(pairs[1].value.GetHash(), -1);

  HashedTextList texts;
  texts.Parse("Page[ image 1 ], page[second]");
  ASSERT_EQ(texts.size(), 2u);
  // A text value keeps its blanks, while the name list trims its items.
  EXPECT_EQ(texts[0].value, " image 1 ");
  ASSERT_NE(texts.Find("PAGE"), nullptr);
  EXPECT_EQ(texts.Find("PAGE")->value, "second");
}

TEST(HashedListsTest, GroupAndIntList) {
  HashedNameGroup group;
  group.Parse("Fruit[apple, pear|plum]");
  EXPECT_EQ(group.name.GetName(), "Fruit");
  EXPECT_EQ(group.values, (std::vector<std::string>{"apple", "pear", "plum"}));

  IntList numbers;
  numbers.Parse("30, 10, -20, x, 3000000000, -99999999999999999999");
  // "x" is not dropped but counts as 0, which sorts between -20 and 10.
  numbers.Sort();
  // Numbers beyond the int range hold its nearest end.
  EXPECT_EQ(numbers, (std::vector<int>{INT_MIN, -20, 0, 10, 30, INT_MAX}));
  // 4294967297 is 2^32 + 1, so cutting it to 32 bits would give 1 instead of INT_MAX.
  EXPECT_EQ(HashedValueList::ParseItem("Far[4294967297]").value, INT_MAX);
}

}  // namespace
}  // namespace num
