// The sample game's keyword table against the store's level rule: a keyword of the table's level
// N makes every keyword of a lower level hold, so levels may only order steps that always come
// one after another. The sample's steps are taken in any order (the box before or after the
// lever, either before the bell), so no keyword the player sets may make another one hold; and
// each is one player's own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/mf2_game_rms.h"
#include "hom/save/keyword_data.h"
#include "tests/game/game_tables_fixture.h"

namespace {

using SampleKeywordsTest = GameTablesTest;
using Storage = HOMGameRMS::KeywordStorage;

std::vector<std::string> TableNames(const KeywordData& table) {
  std::vector<const KeywordInfo*> entries;
  table.CollectAll(entries);
  std::vector<std::string> names;
  for (const KeywordInfo* entry : entries) names.push_back(entry->name);
  return names;
}

TEST_F(SampleKeywordsTest, EachKeywordSetAloneByANewPlayerHoldsOnlyItself) {
  const std::vector<std::string> names = TableNames(*keywords_);
  ASSERT_FALSE(names.empty()) << "the sample's table lists its keywords";
  AddPlayer("ada");
  for (const std::string& set : names) {
    SCOPED_TRACE("set " + set);
    store_->GetKeywords().ClearAll(true);
    store_->UpdateReachedLevel();
    store_->SetKeywords(set, Storage::Permanent, 0, HOMGameRMS::KeywordNotify::Silent);
    for (const std::string& other : names) {
      EXPECT_EQ(store_->TestKeywords(other, HOMGameRMS::KeywordMatch::All, nullptr), other == set) << other;
    }
  }
}

// Every keyword of the table is the player's own progress: what one player sets, another player
// of the same save does not hold.
TEST_F(SampleKeywordsTest, AKeywordOnePlayerSetsIsNotHeldByAnother) {
  const std::vector<std::string> names = TableNames(*keywords_);
  AddPlayer("ada");
  for (const std::string& name : names) {
    store_->SetKeywords(name, Storage::Permanent, 0, HOMGameRMS::KeywordNotify::Silent);
    EXPECT_TRUE(store_->TestKeywords(name, HOMGameRMS::KeywordMatch::All, nullptr)) << name;
  }
  AddPlayer("bo");
  for (const std::string& name : names) {
    EXPECT_FALSE(store_->TestKeywords(name, HOMGameRMS::KeywordMatch::All, nullptr)) << name << " is shared";
  }
}

}  // namespace
