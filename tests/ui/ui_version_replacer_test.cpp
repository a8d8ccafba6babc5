#include "ui/ui_version_replacer.h"

#include <gtest/gtest.h>

namespace {

class UIVersionReplacerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tags_.AddTag("ce", true);
    tags_.AddTag("arc", false);
    tags_.AddTag("pc", false);
  }
  void TearDown() override { tags_.AddTag("", true); }

  UIVersionReplacer& tags_ = UIVersionReplacer::Instance();
};

TEST_F(UIVersionReplacerTest, SingleTagsAndTheirNegation) {
  struct Case {
    const char* tag;
    bool expected;
  };
  const Case cases[] = {
      {"ce", true}, {"CE", true},   {"!ce", false}, {"se", false}, {"!se", true},
      {"pc", true}, {"!", false},   {"", false},    {"ce,se", false},
  };
  for (const Case& c : cases) EXPECT_EQ(tags_.HasTag(c.tag), c.expected) << c.tag;
}

TEST_F(UIVersionReplacerTest, EverySeparatorOfAListMeansOr) {
  struct Case {
    const char* list;
    bool expected;
  };
  const Case cases[] = {
      {"deluxe|ce", true}, {"deluxe+se", false}, {"se+pc", true},     {"se;!arc", false},
      {"se, !deluxe", true}, {"", false},         {",;|+", false},     {"deluxe,se", false},
  };
  for (const Case& c : cases) EXPECT_EQ(tags_.MatchVersion(c.list), c.expected) << c.list;
}

TEST_F(UIVersionReplacerTest, ReplacingDropsEveryOtherTag) {
  tags_.AddTag("se", true);
  EXPECT_TRUE(tags_.HasTag("se"));
  EXPECT_FALSE(tags_.HasTag("ce"));
  EXPECT_FALSE(tags_.MatchVersion("arc|pc"));
}

}  // namespace
