// The keyword check: what the tables set and test, followed through the action lists, compared,
// and reported.
#include "editor/devtools/hom_keywords_check.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/data/action_data.h"
#include "hom/data/hint_data.h"
#include "hom/data/item_data.h"
#include "hom/data/item_rule_data.h"
#include "hom/data/item_state_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/room_data.h"
#include "hom/save/keyword_data.h"
#include "tests/support/data_folder.h"
#include "tests/support/log_capture.h"

namespace {

using Lines = std::vector<std::string>;
using hom::HOMKeywordsCheck;

// The tables of the nine kinds, each from its own text ("{}" when the test gives none), the
// declared keywords and an action factory over the action lists.
struct KeywordFixtureTexts {
  // An unset table is still a readable empty one, so a test fills in just the tables it is about.
  std::string rooms = "{}";
  std::string minigames = "{}";
  std::string chapters = "{}";
  std::string items = "{}";
  std::string itemStates = "{}";
  std::string combinations = "{}";
  std::string recipes = "{}";
  std::string triggers = "{}";
  std::string sequences = "{}";
  std::string actions = "{}";
  std::string keywords = "{}";
};

class KeywordsCheckTest : public ::testing::Test {
 protected:
  // Reads the tables and runs a check over them.
  std::unique_ptr<HOMKeywordsCheck> Check(const KeywordFixtureTexts& texts) {
    // The tables live in the fixture so that they outlast the check returned from here. A further
    // call replaces them, so a test finishes with one check before it asks for the next.
    rooms_ = data_.Read<hom::RoomData>(texts.rooms);
    minigames_ = data_.Read<hom::MinigameData>(texts.minigames);
    chapters_ = data_.Read<hom::ChapterData>(texts.chapters);
    items_ = data_.Read<hom::ItemData>(texts.items);
    itemStates_ = data_.Read<hom::ItemStateData>(texts.itemStates);
    combinations_ = data_.Read<hom::CombinationData>(texts.combinations);
    recipes_ = data_.Read<hom::RecipeData>(texts.recipes);
    triggers_ = data_.Read<hom::ActionTriggerData>(texts.triggers);
    sequences_ = data_.Read<hom::ActionSequenceData>(texts.sequences);
    actionLists_ = data_.Read<hom::ActionData>(texts.actions);
    // KeywordData is built without arguments and takes its declarations from this file, so the
    // file must be written before the object is made.
    data_.Write(KeywordData::kFile, "Keywords = " + texts.keywords);
    keywords_ = std::make_unique<KeywordData>();
    // The factory works on the action lists by pointer, so they have to be read first.
    factory_ = std::make_unique<hom::HOMActionFactory>(actionLists_.get());
    const hom::KeywordCheckTables tables{*rooms_,        *minigames_, *chapters_, *items_,   *itemStates_, *combinations_,
                                         *recipes_,      *triggers_,  *sequences_, *keywords_, *factory_};
    // The constructor does the whole walk; levels and errors can be asked for as soon as this
    // returns.
    return std::make_unique<HOMKeywordsCheck>(tables);
  }
  static Lines Errors(const HOMKeywordsCheck& check) {
    Lines lines;
    for (const HOMKeywordsCheck::Error& error : check.GetErrors()) lines.push_back(error.keyword + " :: " + error.message);
    return lines;
  }

  DataFolder data_;
  std::unique_ptr<hom::RoomData> rooms_;
  std::unique_ptr<hom::MinigameData> minigames_;
  std::unique_ptr<hom::ChapterData> chapters_;
  std::unique_ptr<hom::ItemData> items_;
  std::unique_ptr<hom::ItemStateData> itemStates_;
  std::unique_ptr<hom::CombinationData> combinations_;
  std::unique_ptr<hom::RecipeData> recipes_;
  std::unique_ptr<hom::ActionTriggerData> triggers_;
  std::unique_ptr<hom::ActionSequenceData> sequences_;
  std::unique_ptr<hom::ActionData> actionLists_;
  std::unique_ptr<KeywordData> keywords_;
  std::unique_ptr<hom::HOMActionFactory> factory_;
};

TEST_F(KeywordsCheckTest, AKeywordTestedHigherThanAnyFieldSetsItIsAnError) {
  KeywordFixtureTexts texts;
  // The set reaches 2 and the test asks for 3. Var2 names a list that does not exist, which must
  // add no error of its own.
  texts.actions = R"({
    { Name = "set_door", Action = "SET_KEYWORD", Var1 = "door[2]" },
    { Name = "test_door", Action = "TEST_KEYWORD", Var1 = "door[3]", Var2 = "nowhere_list" },
  })";
  texts.rooms = R"({ { Name = "foyer", OnEnter = "set_door" } })";
  texts.items = R"({ { Name = "key", OnUse = "test_door" } })";
  const auto check = Check(texts);
  EXPECT_EQ(Errors(*check),
            (Lines{"door :: Keyword being tested for a larger value than it could have been set to (3 vs 2)"}));
}

TEST_F(KeywordsCheckTest, DeltasAddUpAcrossFieldsButAListReachedTwiceInOneFieldCountsOnce) {
  KeywordFixtureTexts texts;
  texts.actions = R"({ { Name = "bump", Action = "SET_KEYWORD", Var1 = "lamp[+1]" } })";
  // The foyer's field adds 1 and the hall's adds 1 although it names the list twice, which makes
  // 2. Counting the repeat would give 3, and the error expected below would vanish.
  texts.rooms = R"({ { Name = "foyer", OnEnter = "bump" }, { Name = "hall", OnEnter = "bump; bump", EnterKeyword = "hall_seen" } })";
  // CompletionKeyword is a test and CompletedKeyword a set, so safe_done needs no other mention.
  texts.minigames = R"({ { Name = "safe", Type = "probe", CompletionKeyword = "lamp[3]", CompletedKeyword = "safe_done" } })";
  const auto check = Check(texts);
  EXPECT_EQ(check->GetSetLevel("lamp"), 2);
  EXPECT_EQ(check->GetSetLevel("hall_seen"), 1);
  EXPECT_EQ(Errors(*check),
            (Lines{"lamp :: Keyword being tested for a larger value than it could have been set to (3 vs 2)"}));
}

TEST_F(KeywordsCheckTest, KeywordTextsAreReadAsTheirNamesAndLevels) {
  const auto check = Check(KeywordFixtureTexts());
  // The level is the leading number in the brackets: 2x gives 2 and 5|6 gives 5. Zero, negative
  // numbers and plain words count as 1, a plus sign is ignored in a test, and a number too large
  // is held at the highest int.
  const struct {
    const char* text;
    const char* name;
    int level;
  } cases[] = {
      {"!door", "door", 1},      {"door", "door", 1},        {"gate[0]", "gate", 1},   {"well[ 4]", "well", 4},
      {"pit[-3]", "pit", 1},     {"bell[2x]", "bell", 2},    {"crow[abc]", "crow", 1}, {"  fox[+2] ", "fox", 2},
      {"ink[5|6]", "ink", 5},    {"owl[99999999999]", "owl", 2147483647},
  };
  // Each case has a keyword of its own, since the records pile up in the one check.
  for (const auto& c : cases) {
    check->RecordTestKeyword(c.text);
    EXPECT_EQ(check->GetTestedLevel(c.name), c.level) << c.text;
  }
  // Separators split a text into its keywords; a bracket part stays whole.
  check->RecordSetKeyword("a[2], b; c | d & e + f[1,2]");
  for (const char* name : {"a", "b", "c", "d", "e", "f"}) EXPECT_GE(check->GetSetLevel(name), 1) << name;
  EXPECT_EQ(check->GetSetLevel("a"), 2);
  // Had the comma in f[1,2] split the text, its tail would have become a keyword; one never
  // recorded has level 0.
  EXPECT_EQ(check->GetSetLevel("2]"), 0);
  // A set level is the highest given, or grows by each delta.
  check->RecordSetKeyword("a[1]");
  EXPECT_EQ(check->GetSetLevel("a"), 2);
  check->RecordSetKeyword("a[+3]");
  // The delta is added to the highest level so far, 2 + 3, not to the 1 given last.
  EXPECT_EQ(check->GetSetLevel("a"), 5);
  check->RecordSetKeyword("");
  check->RecordSetKeyword("!");
  // Neither an empty text nor a lone "!" may leave a nameless keyword behind.
  EXPECT_EQ(check->GetSetLevel(""), 0);
}

TEST_F(KeywordsCheckTest, UnsetTestsAndDeclaredKeywordsNobodyMentionsAreReported) {
  KeywordFixtureTexts texts;
  // The first declared keyword is mentioned by the item below, the second by nothing.
  texts.keywords = R"({ { Name = "opened_safe" }, { Name = "forgotten" } })";
  // The item's keyword conditions count as set.
  texts.items = R"({ { Name = "safe", Keyword_Done = "opened_safe", Keyword_Visible = "lit_room" } })";
  // Actions holds an action written out in place, with no list of that name in the action table;
  // it still sets told to 1.
  texts.chapters = R"({ { Name = "one", Keywords = "chapter_two[2]", Actions = "SET_KEYWORD[told]" } })";
  // CompleteKeyword is a test, and as nothing sets brewed it is reported.
  texts.recipes = R"({ { Name = "brew", Item1 = "herb", CompleteKeyword = "brewed" } })";
  // The "@" is not part of the name, or @told would be reported as never set. Testing chapter_two
  // for exactly the level it is set to is no error.
  texts.triggers = R"({ { Name = "t", Action = "none", KeywordsActive = "@told,chapter_two[2]" } })";
  const auto check = Check(texts);
  // Only set (declared or not): nothing; the chapter's keyword reaches its level.
  EXPECT_EQ(Errors(*check), (Lines{"brewed :: Unused keyword being tested",
                                   "forgotten :: Keyword exists in data but never mentioned"}));
  EXPECT_EQ(check->GetSetLevel("lit_room"), 1);
  EXPECT_EQ(check->GetSetLevel("chapter_two"), 2);
  EXPECT_EQ(check->GetSetLevel("told"), 1);
}

TEST_F(KeywordsCheckTest, ListsThatRunThemselvesOrNestDeepOrNameNothingEndTheWalk) {
  KeywordFixtureTexts texts;
  // The list names itself and a list that does not exist, so the walk has to notice both to come
  // to an end.
  std::string lists = R"({ { Name = "loop", Action = "TEST_KEYWORD", Var1 = "gate", Var2 = "loop", Var3 = "missing_list" },)";
  // Two hundred lists, each running the next; the last sets the keyword.
  for (int i = 0; i < 200; ++i) {
    // Round 0 writes deep0, which runs deep1; round 199 writes deep199, which runs the deep200
    // added after the loop.
    lists += " { Name = \"deep" + std::to_string(i) + "\", Action = \"ROOM_ACTION\", Var2 = \"deep" +
             std::to_string(i + 1) + "\" },";
  }
  lists += R"( { Name = "deep200", Action = "SET_KEYWORD", Var1 = "gate" } })";
  texts.actions = lists;
  // Two records share one name and both must be followed: the first leads to the test of gate, the
  // second to its set.
  texts.sequences = R"({ { Name = "seq", Action = "loop" }, { Name = "seq", Action = "deep0" } })";
  const auto check = Check(texts);
  EXPECT_EQ(check->GetTestedLevel("gate"), 1);
  // Reached only by going down the full chain. A walk that gave up early would leave gate tested
  // but never set, which is an error.
  EXPECT_EQ(check->GetSetLevel("gate"), 1);
  EXPECT_TRUE(Errors(*check).empty());
}

TEST_F(KeywordsCheckTest, TheReportWritesEachErrorOnceAtTheLevelAsked) {
  KeywordFixtureTexts texts;
  // A keyword that is set and never tested is no error, so the single finding comes from the
  // mini-game.
  texts.items = R"({ { Name = "door", Keyword_Hint = "hinted" } })";
  texts.minigames = R"({ { Name = "safe", Type = "probe", CompletionKeyword = "cracked" } })";
  {
    LogCapture log;
    const auto check = Check(KeywordFixtureTexts());
    EXPECT_EQ(check->Report(false), 0);
    EXPECT_TRUE(log.LinesAt(MSG_WARNING).empty());
  }
  for (const bool badData : {false, true}) {
    LogCapture log;
    // Report empties the error list, so each level needs a check of its own.
    const auto check = Check(texts);
    EXPECT_EQ(check->Report(badData), 1);
    const int level = badData ? MSG_BADDATA : MSG_WARNING;
    EXPECT_TRUE(log.HasMessage(level, "hom_keywords_check", "Keyword errors were detected !!"));
    EXPECT_TRUE(log.HasMessage(level, "hom_keywords_check", "cracked :: Unused keyword being tested"));
    EXPECT_EQ(check->Report(badData), 0) << "the errors were consumed";
    // Counted after both calls: with nothing left to report, the second one does not write the
    // heading either.
    EXPECT_EQ(log.Count("Keyword errors were detected"), 1);
  }
}

}  // namespace
