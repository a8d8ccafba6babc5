/*
 * Exercises named integer levels kept in one global set and seven local sets, one per profile.
 * Boolean arguments choose between the global set and the local set of the profile named in the
 * store's header, so tests switch local sets by changing that header. A keyword counts as set
 * while its level is above zero, and a leading "!" turns a test around. Save chunks are compared
 * with hand-built images, including the older record form without flags.
 */
#include "app/save/keywords.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>

#include "app/save/game_rms.h"
#include "core/file_io.h"
#include "core/vfs.h"
#include "tests/support/byte_image.h"
#include "tests/support/fake_message_box.h"
#include "tests/support/log_capture.h"
#include "tests/support/app_fakes.h"
#include "tests/support/temp_dir.h"

namespace {

// keywords_ is declared last and so destroyed first, while the application and the store whose
// header selects the local set still exist. The message box and the folder outlive that store.
class KeywordsTest : public ::testing::Test {
 protected:
  KeywordsTest() {
    app_.SetGameRMS(std::make_unique<GameRMS>(dir_.Path(), "kw.rms"));
    store_ = app_.GetGameRMS();
    store_->SetMessageBoxSink(&boxes_);
    store_->Load();
    SetProfile(0);
  }
  // Takes out-of-range values as they are, which the test without a profile relies on.
  void SetProfile(int index) { store_->GetHeader().currentProfile = index; }

  // name → level of a set, for whole-set comparisons.
  static std::map<std::string, int> Levels(const Keywords::KeywordSet& set) {
    std::map<std::string, int> levels;
    // The sets are keyed by hash; going through a sorted map of names makes comparisons
    // independent of their iteration order. Flags are left out and need their own check.
    for (const auto& [hash, keyword] : set) levels[keyword->name] = keyword->level;
    return levels;
  }

  // The memory file has to be open before Save writes to it. A failed save is recorded, yet the
  // bytes are still returned to the caller.
  std::string Saved(Keywords& keywords) {
    util::MemoryFile file;
    file.Open();
    EXPECT_TRUE(keywords.Save(file));
    return WrittenBytes(file);
  }
  bool LoadBytes(Keywords& keywords, const std::string& bytes) {
    vfs::FileData data;
    FillFileData(data, bytes);
    return keywords.Load(data);
  }

  TempDir dir_;
  LogCapture log_;
  FakeMessageBox boxes_;
  FakeGameApp app_{new FakeWindowHandler(800, 600, 800, 600)};
  GameRMS* store_ = nullptr;
  Keywords keywords_;
};

TEST_F(KeywordsTest, TestsWithAndWithoutNegation) {
  EXPECT_FALSE(keywords_.Test("door", true, true));
  EXPECT_TRUE(keywords_.Test("!door", true, true));
  // SetKeyword takes the name, whether the set is local, the level, and whether to add to the old
  // level. The two flags of Test and TestLevel allow the local and the global set, in that order.
  keywords_.SetKeyword("door", false, 1, false);
  EXPECT_TRUE(keywords_.Test("door", true, true));
  EXPECT_FALSE(keywords_.Test("!door", true, true));
  EXPECT_FALSE(keywords_.Test("door", true, false));  // not in the local set
  EXPECT_FALSE(keywords_.Test("", true, true));
  // A missing keyword has level 0, which would reach -5, so an empty name has to be turned down
  // before any comparison.
  EXPECT_FALSE(keywords_.TestLevel("", -5, true, true));

  const struct {
    int level;
    bool atLeast3;
    bool negated;
  } levels[] = {{2, false, true}, {3, true, false}, {4, true, false}};
  for (const auto& l : levels) {
    SCOPED_TRACE(l.level);
    // Adding is off, so each round replaces the level; with it on, the rounds would see 2, 5 and
    // 9.
    keywords_.SetKeyword("gems", true, l.level, false);
    EXPECT_EQ(keywords_.TestLevel("gems", 3, true, false), l.atLeast3);
    EXPECT_EQ(keywords_.TestLevel("!gems", 3, true, false), l.negated);
  }
}

TEST_F(KeywordsTest, AddFlagAddsToTheLevel) {
  EXPECT_EQ(keywords_.SetKeyword("key", false, 1, false), 1);
  EXPECT_EQ(keywords_.SetKeyword("key", false, -2, true), -1);
  // The keyword exists at 1 - 2 = -1, but a level below zero doesn't count as set.
  EXPECT_FALSE(keywords_.Test("key", false, true));
  EXPECT_EQ(keywords_.SetKeyword("key", false, 7, false), 7);
  // Adding to a keyword that doesn't exist yet starts from 0.
  EXPECT_EQ(keywords_.SetKeyword("fresh", false, 5, true), 5);
}

// Levels come from save files; a counter at the edge must not wrap to the other sign.
TEST_F(KeywordsTest, AddingStopsAtTheEdgesOfTheLevelRange) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  keywords_.SetKeyword("high", false, kMax - 1, false);
  EXPECT_EQ(keywords_.SetKeyword("high", false, 5, true), kMax);
  // A wrapped sum would be negative and fail this test.
  EXPECT_TRUE(keywords_.Test("high", false, true));
  keywords_.SetKeyword("low", false, kMin + 1, false);
  EXPECT_EQ(keywords_.SetKeyword("low", false, -5, true), kMin);
  // Only sums outside the range are clamped: the lowest int plus the highest is exactly -1.
  EXPECT_EQ(keywords_.SetKeyword("low", false, kMax, true), -1);
}

TEST_F(KeywordsTest, NamesIgnoreCase) {
  keywords_.SetKeyword("Door_Open", false, 2, false);
  EXPECT_EQ(keywords_.GetLevel("dOOR_oPEN", false, true), 2);
  keywords_.SetKeyword("DOOR_OPEN", false, 3, false);
  EXPECT_EQ(keywords_.GetGlobalSet().Count(), 1u);
  EXPECT_EQ(keywords_.Find("door_open", false)->level, 3);
}

TEST_F(KeywordsTest, LocalLevelWinsWhenLookingLocally) {
  keywords_.SetKeyword("k", false, 1, false);
  keywords_.SetKeyword("k", true, 5, false);
  // The local level replaces the global one and is not added to it, so the result is 5 and not 6.
  EXPECT_EQ(keywords_.GetLevel("k", true, true), 5);
  EXPECT_EQ(keywords_.GetLevel("k", false, true), 1);
  SetProfile(1);
  // Profile 1 has no local "k": looking locally alone gives 0, and allowing the global set falls
  // back to its 1.
  EXPECT_EQ(keywords_.GetLevel("k", true, false), 0);
  EXPECT_EQ(keywords_.GetLevel("k", true, true), 1);
}

TEST_F(KeywordsTest, LocalKeywordWithoutProfileStoresNothing) {
  for (int index : {-1, 7}) {
    SetProfile(index);
    // The return value is the level actually stored, hence 0 and not the 4 asked for.
    EXPECT_EQ(keywords_.SetKeyword("lost", true, 4, false), 0);
    EXPECT_EQ(keywords_.Find("lost", true), nullptr);
  }
  for (int i = 0; i < Keywords::kLocalSets; ++i) EXPECT_TRUE(keywords_.GetLocalSet(i)->IsEmpty());
  EXPECT_TRUE(keywords_.GetGlobalSet().IsEmpty());
  EXPECT_EQ(keywords_.GetLocalSet(7), nullptr);
}

TEST_F(KeywordsTest, TooLongNamesAreRefused) {
  EXPECT_EQ(keywords_.SetKeyword(std::string(250, 'k'), false, 3, false), 0);
  EXPECT_TRUE(keywords_.GetGlobalSet().IsEmpty());
  // 249 characters plus the terminator exactly fill the 250-byte name field of a saved record.
  EXPECT_EQ(keywords_.SetKeyword(std::string(249, 'k'), false, 3, false), 3);
}

TEST_F(KeywordsTest, RemoveAndClear) {
  for (int i = 0; i < 3; ++i) {
    SetProfile(i);
    keywords_.SetKeyword("x", true, i + 1, false);
  }
  keywords_.SetKeyword("x", false, 9, false);
  SetProfile(1);
  // With both last flags off, only the current profile's local set loses the keyword.
  keywords_.Remove("x", true, false, false);
  EXPECT_EQ(keywords_.GetLocalSet(1)->Count(), 0u);
  EXPECT_EQ(keywords_.GetLocalSet(0)->Count(), 1u);
  // Profile 1 is still current and no longer has the keyword, yet the copies in the other profiles
  // and the global one go too.
  keywords_.Remove("X", true, true, true);
  EXPECT_EQ(keywords_.GetLocalSet(0)->Count(), 0u);
  EXPECT_EQ(keywords_.GetLocalSet(2)->Count(), 0u);
  EXPECT_TRUE(keywords_.GetGlobalSet().IsEmpty());

  keywords_.SetKeyword("kept", false, 1, false);
  keywords_.SetKeyword("dropped", false, 1, false);
  // SetKeyword has no flags argument, so the flag is written through the pointer from Find.
  keywords_.Find("kept", false)->flags = Keywords::FLAG_KEEP;
  // False spares keywords marked FLAG_KEEP; true further down removes those as well.
  keywords_.ClearAll(false);
  EXPECT_EQ(Levels(keywords_.GetGlobalSet()), (std::map<std::string, int>{{"kept", 1}}));
  EXPECT_EQ(keywords_.Find("kept", false)->flags, Keywords::FLAG_KEEP);
  keywords_.ClearAll(true);
  EXPECT_TRUE(keywords_.GetGlobalSet().IsEmpty());
}

TEST_F(KeywordsTest, RemovingAProfileMovesTheLaterSetsDown) {
  for (int i = 0; i < 4; ++i) {
    SetProfile(i);
    keywords_.SetKeyword("set" + std::to_string(i), true, i, false);
  }
  // Sets 4 and 5 stay empty, so "last" reaching index 5 shows that the move runs through gaps to
  // the final set.
  SetProfile(6);
  keywords_.SetKeyword("last", true, 6, false);
  keywords_.RemoveProfile(1);
  // Level 0 is a stored keyword like any other; set0 is kept although it would not test as set.
  EXPECT_EQ(Levels(*keywords_.GetLocalSet(0)), (std::map<std::string, int>{{"set0", 0}}));
  EXPECT_EQ(Levels(*keywords_.GetLocalSet(1)), (std::map<std::string, int>{{"set2", 2}}));
  EXPECT_EQ(Levels(*keywords_.GetLocalSet(2)), (std::map<std::string, int>{{"set3", 3}}));
  EXPECT_EQ(Levels(*keywords_.GetLocalSet(5)), (std::map<std::string, int>{{"last", 6}}));
  EXPECT_TRUE(keywords_.GetLocalSet(6)->IsEmpty());
  keywords_.RemoveProfile(7);  // nothing
  EXPECT_EQ(keywords_.GetLocalSet(5)->Count(), 1u);
}

TEST_F(KeywordsTest, SaveWritesTheChunkLayout) {
  keywords_.SetKeyword("Global", false, -2, false);
  SetProfile(3);
  // 258 is 0x0102, whose two low bytes differ, so a swapped byte order would show.
  keywords_.SetKeyword("mine", true, 258, false);
  keywords_.Find("mine", true)->flags = 1;
  ByteImage expected;
  // Each record is a zero-padded 250-byte name, a four-byte level and one byte of flags. The level
  // -2 is stored in two's complement as 0xFFFFFFFE.
  expected.U32(0x6B776401).U32(1).Field("Global", 250).U32(static_cast<uint32_t>(-2)).U8(0);
  expected.U32(7);
  for (int i = 0; i < 7; ++i) {
    if (i == 3) {
      expected.U32(1).Field("mine", 250).U32(258).U8(1);
    } else {
      expected.U32(0);
    }
  }
  expected.U32(0x075DB389);
  const std::string bytes = Saved(keywords_);
  EXPECT_EQ(bytes, expected.Bytes());
  // The version sits in the low byte of the tag and therefore comes first in the file.
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x01\x64\x77\x6B", 4));
  EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string("\x89\xB3\x5D\x07", 4));
}

TEST_F(KeywordsTest, SaveAndLoadRoundTripEverySet) {
  for (int i = 0; i < 7; ++i) {
    SetProfile(i);
    // Levels encode set and keyword, as in 32 for k2 of set 3, so mixed-up sets would not compare
    // equal.
    for (int k = 0; k <= i; ++k) keywords_.SetKeyword("k" + std::to_string(k), true, i * 10 + k, false);
  }
  for (int k = 0; k < 20; ++k) keywords_.SetKeyword("g" + std::to_string(k), false, -k, false);
  keywords_.Find("g3", false)->flags = 1;
  const std::string bytes = Saved(keywords_);

  Keywords loaded;
  // Loading must replace what was there; if this keyword survived, the comparison of the global
  // sets would fail.
  loaded.SetKeyword("stale", false, 1, false);
  ASSERT_TRUE(LoadBytes(loaded, bytes));
  EXPECT_EQ(Levels(loaded.GetGlobalSet()), Levels(keywords_.GetGlobalSet()));
  EXPECT_EQ(loaded.Find("g3", false)->flags, 1);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(Levels(*loaded.GetLocalSet(i)), Levels(*keywords_.GetLocalSet(i))) << i;
  }
}

TEST_F(KeywordsTest, VersionZeroRecordsLoadWithoutFlags) {
  ByteImage chunk;
  // "a" and "A" are the same keyword, and the first record wins with level 4. These records end
  // after the level, 254 bytes instead of 255.
  chunk.U32(0x6B776400).U32(2).Field("a", 250).U32(4).Field("A", 250).U32(5);  // duplicate dropped
  chunk.U32(7).U32(1).Field("local", 250).U32(9);
  for (int i = 1; i < 7; ++i) chunk.U32(0);
  chunk.U32(0x075DB389);
  ASSERT_TRUE(LoadBytes(keywords_, chunk.Bytes()));
  EXPECT_EQ(Levels(keywords_.GetGlobalSet()), (std::map<std::string, int>{{"a", 4}}));
  EXPECT_EQ(keywords_.Find("a", false)->flags, 0);
  EXPECT_EQ(keywords_.GetLevel("local", true, false), 9);
}

TEST_F(KeywordsTest, BadChunksFail) {
  auto chunk = [](uint32_t tag, uint32_t sets, uint32_t endTag, const std::string& name) {
    ByteImage image;
    // The empty Field adds no bytes; the name goes in raw so that a case can fill all 250 bytes
    // and leave no terminator.
    image.U32(tag).U32(1).Field("", 0).Raw(name).U32(1).U8(0).U32(sets);
    for (uint32_t i = 0; i < sets; ++i) image.U32(0);
    image.U32(endTag);
    return image.Bytes();
  };
  const std::string good(250, '\0');
  const std::string unterminated(250, 'u');
  // Proves the builder makes a loadable chunk, so each case below fails for the one argument it
  // changes.
  ASSERT_TRUE(LoadBytes(keywords_, chunk(0x6B776401, 7, 0x075DB389, good)));
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"set count 6", chunk(0x6B776401, 6, 0x075DB389, good)},
      {"end tag", chunk(0x6B776401, 7, 0x075DB388, good)},
      {"version 2", chunk(0x6B776402, 7, 0x075DB389, good)},
      {"tag", chunk(0x6B776501, 7, 0x075DB389, good)},
      {"unterminated name", chunk(0x6B776401, 7, 0x075DB389, unterminated)},
  };
  for (const auto& c : cases) EXPECT_FALSE(LoadBytes(keywords_, c.bytes)) << c.what;

  const std::string whole = chunk(0x6B776401, 7, 0x075DB389, good);
  // Each shorter prefix must fail, and a new object per length keeps one attempt from affecting
  // the next.
  for (size_t length = 0; length < whole.size(); ++length) {
    Keywords keywords;
    ASSERT_FALSE(LoadBytes(keywords, whole.substr(0, length))) << length;
  }
}

TEST_F(KeywordsTest, DumpListsGlobalAndCurrentLocalKeywords) {
  keywords_.SetKeyword("Glob", false, 3, false);
  keywords_.SetKeyword("Loc", true, -1, false);
  // Drops what was logged before, since the dump is compared line by line.
  log_.Clear();
  keywords_.Dump();
  std::vector<std::string> texts;
  for (const auto& line : log_.Lines()) texts.push_back(line.text);
  // The rules and the title lines are all 75 wide; the start title has 24 characters and gets 51
  // spaces.
  const std::string equals(75, '=');
  const std::string dashes(75, '-');
  const std::vector<std::string> expected = {
      equals,
      "= START LOGGING KEYWORDS" + std::string(75 - 24, ' '),
      dashes,
      " ",
      "GLOBAL KEYWORDS:",
      "   -> Glob   :: 3",
      " ",
      "LOCAL KEYWORDS:",
      "   -> Loc   :: -1",
      " ",
      dashes,
      "= END LOGGING KEYWORDS" + std::string(75 - 22, ' '),
      equals,
  };
  // ASSERT stops here on a mismatch, because the loop indexes both lists by the expected size.
  ASSERT_EQ(texts.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    // The "> " before and the tag after the text pin both its ends, while whatever the logger puts
    // in front is ignored.
    EXPECT_NE(texts[i].find("> " + expected[i] + "  [MSG_COMMENT]"), std::string::npos) << texts[i];
  }
}

}  // namespace
