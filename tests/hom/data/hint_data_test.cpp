/*
 * Checks the tables of hint texts, chapters, goals and global hints by reading small inline Lua
 * tables and querying what was kept. A ScopedKeywordStore makes a save store exist for as long as
 * it lives, so queries made before its declaration test the answers without one. Global hints are
 * built on a ChapterData, whose current chapter takes part in deciding which hint is active.
 * FindActive, IsActive and SetCursor work on one cursor held by the hint table, so the order of
 * calls inside a test matters.
 */
#include "hom/data/hint_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log.h"
#include "tests/hom/data/data_table_fixture.h"
#include "tests/support/fake_checkpoint_hooks.h"
#include "tests/support/fake_keyword_hooks.h"
#include "tests/support/keyword_store.h"

namespace {

using hom::ChapterData;
using hom::ChapterMatch;
using hom::GlobalHintData;
using hom::GlobalHintInfo;
using hom::HintRequest;

class HintDataTest : public DataTableTest {
 protected:
  // Maps a null result to "none", so that a failed lookup can stand in the same case tables as the
  // names and prints readably on a mismatch.
  static std::string Name(const GlobalHintInfo* hint) { return hint ? hint->hint : "none"; }
  static std::string Name(const hom::ChapterInfo* chapter) {
    return chapter ? chapter->name : "none";
  }
};

// "hall" and "HALL" differ only in case, so the first room of the two must win. "gap" leaves out
// its first keyword and room but fills the second ones, which shows that reading stops at the
// first gap.
constexpr const char* kHints = R"({
  { Name = "door", DefaultDesc = "door_default", ActiveHint = "door_active",
    Keyword1 = "k1", Desc1 = "door_k1", Keyword2 = "k2", Desc2 = "door_k2",
    Keyword3 = "k3", Desc3 = "door_k3",
    Room1 = "hall", RoomDesc1 = "door_hall1", Room2 = "HALL", RoomDesc2 = "door_hall2",
    Room3 = "attic", RoomDesc3 = "door_attic" },
  { Name = "gap", DefaultDesc = "gap_default", Keyword1 = "", Keyword2 = "k2", Desc2 = "gap_k2",
    Room2 = "hall", RoomDesc2 = "gap_hall" },
  { Name = "plain", DefaultDesc = "plain_default" },
  { Name = "DOOR", DefaultDesc = "second_door" },
})";

TEST_F(HintDataTest, HintTextsPreferTheActiveTextThenTheLastKeywordThatHoldsThenTheFirstRoom) {
  const auto table = data_.Read<hom::HintTextData>(kHints);
  const hom::HintTextInfo* gap = table->Find("gap");
  ASSERT_NE(gap, nullptr);
  EXPECT_EQ(gap->keywordCount, 0);  // the second pair is never read
  EXPECT_EQ(gap->roomCount, 0);
  // This also shows which record answers to the name: the later "DOOR" lists no keywords and would
  // give 0.
  EXPECT_EQ(table->Find("door")->keywordCount, 3);

  // The order of preference shows where several texts compete. With k1 held, the room "hall" and a
  // running request, "door" has three candidates and gives door_active; idle, it gives door_k1
  // before door_hall1. "plain" has no active text, so a running request falls through to its
  // default.
  const struct {
    const char* name;
    const char* keywords;  // set first, when not empty
    HintRequest request;
    const char* room;
    const char* text;
  } cases[] = {
      {"lamp", "k1", HintRequest::Idle, "hall", "lamp"},  // no record: the name itself
      {"door", "k1,k3", HintRequest::Idle, "hall", "door_k3"},
      {"door", "k1,k2", HintRequest::Idle, "", "door_k2"},
      {"door", "k1", HintRequest::Idle, "hall", "door_k1"},
      {"door", "k1", HintRequest::Running, "hall", "door_active"},
      {"door", "", HintRequest::Idle, "Hall", "door_hall1"},
      {"door", "", HintRequest::Idle, "attic", "door_attic"},
      {"door", "", HintRequest::Idle, "cellar", "door_default"},
      {"door", "", HintRequest::Idle, "", "door_default"},
      {"gap", "k2", HintRequest::Idle, "hall", "gap_default"},
      {"plain", "", HintRequest::Running, "", "plain_default"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " with " + c.keywords + " in " + c.room);
    // A new store for each case keeps the keywords of one case out of the next.
    ScopedKeywordStore store;
    if (*c.keywords) store.Set(c.keywords);
    EXPECT_EQ(table->GetHintText(c.name, c.request, c.room), c.text);
  }
  // Without a save store no keyword is asked.
  EXPECT_EQ(table->GetHintText("door", HintRequest::Idle, "hall"), "door_hall1");
}

// Five entries, of which three are kept: "b" repeats "B" apart from case, and the entry without a
// Name is dropped.
constexpr const char* kChapters = R"({
  { Name = "A", Keywords = "ka", Room = "hall", Desc = "a_desc", GainItems = "key[2], coin[1]",
    UsedItems = "map | rope", IsCE = true, Group = "act1" },
  { Name = "B", Keywords = "kb[2], ka[0]", Group = "ACT1" },
  { Name = "b", Keywords = "never" },
  { Room = "nameless" },
  { Name = "C", Keywords = "kc" },
})";

TEST_F(HintDataTest, ChaptersReadTheirListsAndGroupsInFileOrder) {
  const auto table = data_.Read<ChapterData>(kChapters);
  ASSERT_EQ(table->InFileOrder().size(), 3u);
  const hom::ChapterInfo* a = table->Find("a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->room, "hall");
  EXPECT_EQ(a->description, "a_desc");
  EXPECT_TRUE(a->collectorsEdition);
  ASSERT_EQ(a->gainItems.size(), 2u);
  EXPECT_TRUE(a->gainItems[0].name == "key");
  EXPECT_EQ(a->gainItems[0].value, 2);
  EXPECT_EQ(a->usedItems, (num::StringList{{"map", "rope"}}));
  // Group names compare without regard to case: "act1" and "ACT1" give one hash. Zero is the mark
  // of a chapter without a group, which is why a real group is also checked to be nonzero.
  EXPECT_EQ(a->groupHash, table->Find("B")->groupHash);
  EXPECT_NE(a->groupHash, 0u);
  EXPECT_EQ(table->Find("C")->groupHash, 0u);
  // The index counts kept chapters, not Lua entries: "C" is the fifth entry of the file but has
  // index 2. Global hints number theirs differently.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(table->InFileOrder()[i]->index, i);
  EXPECT_EQ(table->Find("B")->keywords.size(), 2u);  // the later "b" is dropped
}

TEST_F(HintDataTest, TheCurrentChapterIsTheLastOneReachedBeforeTheFirstThatIsNot) {
  const auto table = data_.Read<ChapterData>(kChapters);
  EXPECT_EQ(table->GetCurrentChapter(), nullptr);  // no save store

  // The walk goes in file order and stops at the first chapter whose keywords do not hold. With
  // "kb[2],kc" the keyword of C holds, but A fails first, so the answer is the first chapter, the
  // same as when nothing is reached.
  const struct {
    const char* keywords;
    const char* current;  // "chapter_info"/"current", when not empty
    const char* chapter;
  } cases[] = {
      {"", "", "A"},                 // none reached: the first
      {"ka,kb[2]", "", "B"},         // A and B reached
      {"ka,kb[2],kc", "", "C"},      // all reached: the last
      {"ka,kb", "", "A"},            // kb below its level 2
      {"kb[2],kc", "", "A"},         // A not reached: the walk stops there
      {"", "c", "C"},                // the string names a chapter
      {"ka,kb[2]", "gone", "B"},     // a chapter that no longer exists: the walk decides
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.keywords) + " / " + c.current);
    ScopedKeywordStore store;
    if (*c.keywords) store.Set(c.keywords);
    // Names the current chapter directly in the store's string data. When the name matches a
    // chapter, it overrides the walk: with no keyword set the walk would give A, but "c" gives C.
    if (*c.current) store.Store().GetStringData().SetString("chapter_info", "current", c.current);
    EXPECT_EQ(Name(table->GetCurrentChapter()), c.chapter);
    // Read without being removed.
    EXPECT_EQ(Name(table->GetCurrentChapter()), c.chapter);
  }
}

TEST_F(HintDataTest, CurrentChapterAndGroupTestsCountChaptersWithoutAGroupAsOneGroupOnlyInSameGroup) {
  const auto table = data_.Read<ChapterData>(R"({
    { Name = "A", Group = "act1" }, { Name = "B", Group = "ACT1" }, { Name = "C" },
    { Name = "D" }, { Name = "E", Group = "act2" },
  })");
  ScopedKeywordStore store;
  // Sets the current chapter by name, so the cases need no keywords. Each call overwrites the name
  // set by the case before.
  const auto makeCurrent = [&store](const char* name) {
    store.Store().GetStringData().SetString("chapter_info", "current", name);
  };
  // C and D both lack a group. That does not make D count as current while C is, even with
  // SameGroup; C itself still matches there, by its own name.
  const struct {
    const char* current;
    const char* name;
    bool exact;
    bool sameGroup;
  } isCurrent[] = {
      {"A", "a", true, true},      {"A", "B", false, true},  {"A", "E", false, false},
      {"C", "D", false, false},    {"C", "C", true, true},   {"A", "Z", false, false},
  };
  for (const auto& c : isCurrent) {
    SCOPED_TRACE(std::string(c.name) + " while " + c.current);
    makeCurrent(c.current);
    EXPECT_EQ(table->IsCurrentChapter(c.name, ChapterMatch::Exact), c.exact);
    EXPECT_EQ(table->IsCurrentChapter(c.name, ChapterMatch::SameGroup), c.sameGroup);
  }
  // Here two chapters without a group do count as one group, so C and D match. A name that is not
  // in the table differs from a chapter without a group: C with Z, and Z with Y, give false.
  const struct {
    const char* a;
    const char* b;
    bool same;
  } sameGroup[] = {{"A", "B", true}, {"A", "E", false}, {"C", "D", true},
                   {"A", "C", false}, {"C", "Z", false}, {"Z", "Y", false}};
  for (const auto& c : sameGroup) {
    SCOPED_TRACE(std::string(c.a) + " and " + c.b);
    EXPECT_EQ(table->SameGroup(c.a, c.b), c.same);
  }
}

TEST_F(HintDataTest, GoalsFormGroupsNumberedInOrderOfFirstAppearance) {
  const auto table = data_.Read<hom::GoalData>(R"({
    { Name = "g1", GroupName = "Cellar", Difficulty = "Easy", IncludeKeywords = "a; b|c" },
    { Name = "g2", GroupName = "tower", Difficulty = "INSANE", CheckpointDone = "cp1, cp2" },
    { Name = "g3", GroupName = "CELLAR", Difficulty = "heroic" },
    { Name = "g4", GroupName = "garden", Difficulty = "medium" },
    { Name = "g5", GroupName = "garden", Difficulty = "hard" },
    { Name = "g6", GroupName = "garden", Difficulty = "" },
    { Name = "g7", GroupName = "garden" },
    { Name = "nogroup" },
    { GroupName = "nameless" },
  })");
  // Nine entries make three groups: "CELLAR" joins "Cellar", and the entries lacking a group or a
  // name create none. The ids follow from this as 0, 1 and 2, without holes.
  ASSERT_EQ(table->Count(), 3);
  const struct {
    const char* group;
    int id;
    std::vector<std::string> goals;
  } groups[] = {{"cellar", 0, {"g1", "g3"}},
                {"Tower", 1, {"g2"}},
                {"garden", 2, {"g4", "g5", "g6", "g7"}}};
  for (const auto& c : groups) {
    SCOPED_TRACE(c.group);
    const hom::GoalGroupInfo* group = table->Find(c.group);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->id, c.id);
    EXPECT_EQ(group->state, 1);
    std::vector<std::string> names;
    for (const auto& goal : group->goals) names.push_back(goal->name);
    EXPECT_EQ(names, c.goals);
  }
  // The four known words give 0 to 3 in rising order, without regard to case. An unknown word such
  // as "heroic" reads as 0, like "Easy", while an empty or absent difficulty gives 4.
  const struct {
    const char* goal;
    int difficulty;
  } difficulties[] = {{"g1", 0}, {"g2", 3}, {"g3", 0}, {"g4", 1}, {"g5", 2}, {"g6", 4}, {"g7", 4}};
  for (const auto& c : difficulties) {
    SCOPED_TRACE(c.goal);
    ASSERT_NE(table->FindGoal(c.goal), nullptr);
    EXPECT_EQ(table->FindGoal(c.goal)->difficulty, c.difficulty);
  }
  // A goal without a group is dropped altogether, so it cannot be found by its own name either.
  EXPECT_EQ(table->FindGoal("nogroup"), nullptr);
  EXPECT_EQ(table->FindGoal("g1")->includeKeywords, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_FALSE(table->FindGoal("g1")->usesCheckpoints);
  EXPECT_TRUE(table->FindGoal("g2")->usesCheckpoints);
  // One goal with a checkpoint is enough to set the answer for the whole table; here that is g2.
  EXPECT_TRUE(table->UsesCheckpoints());
  // Neither the two dropped entries nor the unknown word "heroic" counts as a fault worth a log
  // line.
  EXPECT_EQ(FaultLines(), 0);
}

TEST_F(HintDataTest, GlobalHintsAreReachedByListPositionAndTheCursorStaysInTheList) {
  ChapterData chapters;
  const auto table = data_.Read<GlobalHintData>(R"({
    { Hint = "one", Chapter = "A", IncludeKeywords = "a; b", ActionRooms = "hall|attic" },
    { Hint = "two" }, { Hint = "ONE" },
  })", chapters);
  EXPECT_TRUE(table->UsesChapters());
  // The repeated "ONE" stays in the list, so positions still match the file. A lookup by name
  // reaches the first of the two.
  EXPECT_EQ(table->ListCount(), 3);
  const struct {
    int i;
    const char* hint;
  } byIndex[] = {{-1, "none"}, {0, "one"}, {1, "two"}, {2, "ONE"}, {3, "none"}};
  for (const auto& c : byIndex) EXPECT_EQ(Name(table->GetByIndex(c.i)), c.hint) << c.i;
  EXPECT_EQ(table->Find("one"), table->GetByIndex(0));  // the later name is in the list only

  // SetCursor returns the length of the list whether or not it accepts the position, so the result
  // does not tell if the cursor moved. Positions 3 and -1 lie outside the three entries and leave
  // the cursor at 2.
  const struct {
    int i;
    int cursor;
  } cursors[] = {{2, 2}, {3, 2}, {-1, 2}, {0, 0}, {1, 1}};
  for (const auto& c : cursors) {
    EXPECT_EQ(table->SetCursor(c.i), 3) << c.i;
    EXPECT_EQ(table->GetCursor(), c.cursor) << c.i;
  }
  const GlobalHintInfo* one = table->GetByIndex(0);
  EXPECT_EQ(one->includeKeywords, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(one->actionRooms, (std::vector<std::string>{"hall", "attic"}));
}

TEST_F(HintDataTest, AHintWithOnlyExcludeKeywordsIsActiveUntilOneHoldsAndTheCursorThenPassesIt) {
  ChapterData chapters;
  ScopedKeywordStore store;
  const auto table = data_.Read<GlobalHintData>(R"({
    { Hint = "find_key", ExcludeKeywords = "has_key; door_open" },
    { Hint = "open_door", IncludeKeywords = "has_key", ExcludeKeywords = "door_open" },
    { Hint = "leave" },
  })", chapters);
  EXPECT_EQ(Name(table->FindActive()), "find_key");
  EXPECT_EQ(table->GetCursor(), 0);
  // One of the two exclude keywords is enough to end "find_key". The same keyword is what
  // "open_door" includes, so the walk goes on to position 1 and stops there.
  store.Set("has_key");
  EXPECT_EQ(Name(table->FindActive()), "open_door");
  EXPECT_EQ(table->GetCursor(), 1);
  store.Set("door_open");
  // "leave" has no conditions, so it catches the walk once both earlier hints are excluded.
  EXPECT_EQ(Name(table->FindActive()), "leave");
  EXPECT_EQ(table->GetCursor(), 2);
}

TEST_F(HintDataTest, TheCursorFollowsTheLuaIndexOfAHintAfterDroppedEntries) {
  ChapterData chapters;
  const auto table = data_.Read<GlobalHintData>(R"({
    { Item = "no_hint" }, { Hint = "first" }, { Hint = "second" },
  })", chapters);
  ASSERT_EQ(table->ListCount(), 2);
  // The index of a hint counts Lua entries from 0 and includes the dropped one, so here it runs
  // one ahead of the list position.
  EXPECT_EQ(table->GetByIndex(0)->index, 1);
  EXPECT_EQ(table->GetByIndex(1)->index, 2);
  EXPECT_EQ(Name(table->FindActive()), "first");
  // The index of "first" is the list position of "second".
  EXPECT_EQ(table->GetCursor(), 1);
  // Nothing about "first" has changed, but the walk starts at the cursor, which now stands at 1,
  // and so begins with "second".
  EXPECT_EQ(Name(table->FindActive()), "second");
  EXPECT_EQ(table->GetCursor(), 1);  // index 2 lies outside the list
}

TEST_F(HintDataTest, TheWalkReachesHintsAfterARepeatedName) {
  ChapterData chapters;
  ScopedKeywordStore store;
  const auto table = data_.Read<GlobalHintData>(R"({
    { Hint = "search", ExcludeKeywords = "found_a" }, { Hint = "search", ExcludeKeywords = "found_b" },
    { Hint = "last" },
  })", chapters);
  // Both entries named "search" are now excluded. The walk has to step by position to get past
  // them: looking up the next hint by name would lead back to the first "search".
  store.Set("found_a,found_b");
  EXPECT_EQ(Name(table->FindActive()), "last");
}

TEST_F(HintDataTest, AHintsActivityFollowsItsVersionChapterConditionAndKeywordsInOrder) {
  const auto chapters = data_.Read<ChapterData>(R"({
    { Name = "A" }, { Name = "B", Keywords = "kb" },
  })");
  // Each hint carries a single kind of condition, so every answer below has one cause.
  const auto table = data_.Read<GlobalHintData>(R"({
    { Hint = "versioned", Version = "nosuchtag" },
    { Hint = "unversioned", Version = "!nosuchtag" },
    { Hint = "in_b", Chapter = "b" },
    { Hint = "in_z", Chapter = "z" },
    { Hint = "logic", Condition = "lamp.on" },
    { Hint = "needs_k", IncludeKeywords = "k" },
  })", *chapters);
  // Asks about one hint directly, without a walk over the ones before it.
  const auto active = [&table](const char* name) { return table->IsActive(*table->Find(name)); };
  {
    // Without a save store the version and chapter are not asked, nor are the keywords.
    FakeKeywordHooks logic;
    // The fake gives this answer to each condition it is asked about and records the text it was
    // asked.
    logic.complexAnswer = false;
    EXPECT_TRUE(active("versioned"));
    EXPECT_TRUE(active("in_z"));
    EXPECT_TRUE(active("needs_k"));
    EXPECT_FALSE(active("logic"));
    // Four hints were tested but one question was recorded, since "logic" is the one among them
    // with a Condition. Unlike keywords, a Condition is evaluated even without a save store.
    ASSERT_EQ(logic.complexLogic.size(), 1u);
    EXPECT_EQ(logic.complexLogic[0].first, "lamp.on");
  }
  ScopedKeywordStore store;
  FakeKeywordHooks logic;
  logic.complexAnswer = false;
  EXPECT_FALSE(active("versioned"));
  EXPECT_TRUE(active("unversioned"));
  EXPECT_FALSE(active("in_b"));  // A is current
  EXPECT_FALSE(active("in_z"));  // no such chapter
  EXPECT_FALSE(active("needs_k"));
  EXPECT_FALSE(active("logic"));
  // "kb" makes B the current chapter, because A has no keywords and so counts as reached. "k"
  // serves the keyword hint.
  store.Set("kb,k");
  EXPECT_TRUE(active("in_b"));
  EXPECT_TRUE(active("needs_k"));
  logic.complexAnswer = true;
  EXPECT_TRUE(active("logic"));
  // "versioned" stands at position 0, under the cursor, and answered no above. A no from the
  // version check leaves the cursor in place, whereas a no from a checkpoint moves it on.
  EXPECT_EQ(table->GetCursor(), 0);
}

TEST_F(HintDataTest, ACheckpointAloneDecidesAHintsActivityAndPassesTheCursorWhenItAnswersNo) {
  const auto chapters = data_.Read<ChapterData>(R"({ { Name = "A" } })");
  const auto table = data_.Read<GlobalHintData>(R"({
    { Hint = "gate", Checkpoint = "cp_gate", IncludeKeywords = "never" },
    { Hint = "well", Checkpoint = "cp_well" },
  })", *chapters);
  FakeCheckpointHooks checkpoints;
  // "passing" feeds the test that ignores chapters. The entries in "asked" begin with "without:"
  // or "in:", which shows which of the two tests the table chose.
  checkpoints.passing = {"cp_gate"};
  const GlobalHintInfo& gate = *table->Find("gate");

  // No save store, so no current chapter: the test without a chapter decides.
  EXPECT_TRUE(table->IsActive(gate));
  EXPECT_EQ(checkpoints.asked, (std::vector<std::string>{"without:cp_gate"}));

  ScopedKeywordStore store;
  // Forgets the question recorded above, so that the next check sees what this call alone asks.
  checkpoints.asked.clear();
  EXPECT_FALSE(table->IsActive(gate));  // not in the current chapter A: nothing asked
  EXPECT_TRUE(checkpoints.asked.empty());
  // Each entry pairs a chapter with a checkpoint. With "cp_gate" now listed under the current
  // chapter A and still passing, "gate" becomes active.
  checkpoints.inChapter = {"A:cp_gate", "A:cp_well"};
  EXPECT_TRUE(table->IsActive(gate));  // its keywords are never read
  EXPECT_EQ(checkpoints.asked, (std::vector<std::string>{"in:cp_gate"}));
  EXPECT_EQ(table->GetCursor(), 0);

  // Both answer no: the walk finds nothing, and the cursor, standing at each in turn, passes
  // both. One standing elsewhere stays.
  checkpoints.passing = {};
  EXPECT_EQ(table->FindActive(), nullptr);
  // The cursor went from 0 to 1 past "gate" and from 1 to 2 past "well". With two hints, 2 is one
  // past the last position.
  EXPECT_EQ(table->GetCursor(), 2);
  table->SetCursor(0);
  // The cursor stands at 0, on "gate", while "well" at position 1 is asked, so its no moves
  // nothing.
  EXPECT_FALSE(table->IsActive(*table->Find("well")));
  EXPECT_EQ(table->GetCursor(), 0);
}

TEST_F(HintDataTest, AWalkStartedWhileAWalkRunsLogsAFatalLineAndFindsNothing) {
  ChapterData chapters;
  const auto table = data_.Read<GlobalHintData>(R"({
    { Hint = "riddle", Condition = "ask_again" }, { Hint = "plain" },
  })", chapters);
  FakeKeywordHooks logic;
  std::vector<std::string> nested;
  // Replaces the fake's answer with one that starts a second walk from inside the evaluation of a
  // Condition, which happens while the outer FindActive is still running.
  hom::KeywordHooks::Instance().evaluateComplexLogic = [&](const std::string&, hom::HOMRoom*) {
    nested.push_back(Name(table->FindActive()));
    return true;
  };
  // The refused inner walk does not disturb the outer one: the condition answers true, so "riddle"
  // is found.
  EXPECT_EQ(Name(table->FindActive()), "riddle");
  EXPECT_EQ(nested, (std::vector<std::string>{"none"}));
  EXPECT_EQ(log_.Count(MSG_FATAL, "--- PROGRAMMER ASSERT!!! ---"), 1);
  // The walk is over: the next one runs.
  nested.clear();
  EXPECT_EQ(Name(table->FindActive()), "riddle");
  // The log is not cleared in between, so 2 means one new line. It shows that the second walk ran
  // its condition and refused the inner walk again.
  EXPECT_EQ(log_.Count(MSG_FATAL, "--- PROGRAMMER ASSERT!!! ---"), 2);
}

TEST_F(HintDataTest, MissingFilesLeaveNoHintTextNoGlobalHintNoGoalsAndNoCurrentChapter) {
  // With a store present, the missing current chapter below is due to the empty table and not to a
  // missing store.
  ScopedKeywordStore store;
  hom::HintTextData hints;
  hints.Read();
  ChapterData chapters;
  chapters.Read();
  GlobalHintData globalHints(chapters);
  globalHints.Read();
  hom::GoalData goals;
  goals.Read();
  // With no record to read, the name itself is the text, even for a running request in a room.
  EXPECT_EQ(hints.GetHintText("door", HintRequest::Running, "hall"), "door");
  EXPECT_EQ(globalHints.FindActive(), nullptr);
  EXPECT_EQ(globalHints.GetByIndex(0), nullptr);
  // The returned list length is 0, so no position can be accepted.
  EXPECT_EQ(globalHints.SetCursor(0), 0);
  EXPECT_EQ(goals.Find("cellar"), nullptr);
  EXPECT_EQ(goals.FindGoal("g1"), nullptr);
  EXPECT_EQ(chapters.GetCurrentChapter(), nullptr);
  EXPECT_FALSE(chapters.IsCurrentChapter("A", ChapterMatch::SameGroup));
  // One line for each of the four tables: the queries above do not try to read the files again.
  EXPECT_EQ(log_.Count(MSG_ERROR, "Unable to load Script from infos/"), 4);
}

}  // namespace
