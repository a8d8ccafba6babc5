/*
 * Reads small Lua tables into the four action tables and checks which entries become records, how
 * they are grouped and what values they get. Each test writes its entries as text, lets data_.Read
 * build a fresh table from them, then looks records up with Find or walks them in file order. Most
 * tables mix complete entries with incomplete or repeated ones, so the counts show what the reader
 * drops and what it merges. The log captured by the fixture tells whether a reading complained.
 */
#include "hom/data/action_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "tests/hom/data/data_table_fixture.h"
#include "tests/support/keyword_store.h"

namespace {

using Match = HOMGameRMS::KeywordMatch;

using ActionDataTest = DataTableTest;

TEST_F(ActionDataTest, ActionsOfOneNameWhateverItsCaseFormOneGroupInFileOrder) {
  const auto table = data_.Read<hom::ActionData>(R"({
    { Name = "open_gate", Action = "PLAY_SOUND", Var1 = "creak" },
    { Name = "other", Action = "HIDE" },
    { Name = "OPEN_GATE", Action = "SHOW", ItemID = "gate", Var2 = "b", Var3 = "c", Delay = 2 },
    { Action = "nameless" },
  })");
  // The two spellings of open_gate share one group and "other" has its own; the entry without a
  // Name makes none.
  ASSERT_EQ(table->Count(), 2);
  const hom::ActionGroupInfo* group = table->Find("Open_Gate");
  ASSERT_NE(group, nullptr);
  // The group keeps the spelling of the entry that opened it, neither that of the later entry nor
  // that of the lookup.
  EXPECT_EQ(group->name, "open_gate");
  ASSERT_EQ(group->actions.size(), 2u);
  const hom::ActionInfo& first = *group->actions[0];
  const hom::ActionInfo& second = *group->actions[1];
  EXPECT_EQ(first.action, "PLAY_SOUND");
  EXPECT_EQ(first.value1, "creak");
  EXPECT_EQ(first.targetItem, "");
  // -1 rather than 0 marks a missing delay, so an entry that gives 0 can still be told apart.
  EXPECT_FLOAT_EQ(first.delay, -1.0f);  // not given: starts at once
  EXPECT_EQ(second.action, "SHOW");
  EXPECT_EQ(second.targetItem, "gate");
  EXPECT_EQ(second.value2, "b");
  EXPECT_EQ(second.value3, "c");
  EXPECT_FLOAT_EQ(second.delay, 2.0f);
}

TEST_F(ActionDataTest, TriggersNeedNameAndActionAndALaterNameIsFoundOnlyInTheFileOrderList) {
  const auto table = data_.Read<hom::ActionTriggerData>(R"({
    { Name = "bell", Action = "ring", Room = "tower", Item = "rope", ItemHidden = "bat",
      KeywordsActive = "@a,b", KeywordsRemove = "done", GameVersionInclude = "ce",
      GameVersionExclude = "!se", PostLoadAction = true, WaitForPopups = true,
      WaitForRoom = true },
    { Name = "idle" },
    { Action = "nameless" },
    { Name = "BELL", Action = "second" },
    { Name = "wind", Action = "howl" },
  })");
  // A Name without an Action makes no trigger, so the lookup finds nothing.
  EXPECT_EQ(table->Find("idle"), nullptr);
  ASSERT_NE(table->Find("Bell"), nullptr);
  // "BELL" comes later under the same name and does not replace the first record.
  EXPECT_EQ(table->Find("Bell")->action, "ring");
  std::vector<std::string> actions;
  for (const hom::ActionTriggerInfo* trigger : table->InFileOrder()) {
    actions.push_back(trigger->action);
  }
  // "second" turns up here although Find cannot reach it, so code that has to see each trigger
  // must walk this list. The two incomplete entries are absent from it as well.
  EXPECT_EQ(actions, (std::vector<std::string>{"ring", "second", "howl"}));

  const hom::ActionTriggerInfo& bell = *table->Find("bell");
  EXPECT_EQ(bell.room, "tower");
  EXPECT_EQ(bell.item, "rope");
  EXPECT_EQ(bell.hiddenItem, "bat");
  EXPECT_EQ(bell.activeKeywords, "@a,b");
  EXPECT_EQ(bell.removeKeywords, "done");
  EXPECT_EQ(bell.versionInclude, "ce");
  EXPECT_EQ(bell.versionExclude, "!se");
  EXPECT_TRUE(bell.postLoad && bell.waitForPopups && bell.waitForRoom);
  const hom::ActionTriggerInfo& wind = *table->Find("wind");
  EXPECT_FALSE(wind.postLoad || wind.waitForPopups || wind.waitForRoom);
  // Incomplete entries and the repeated name are passed over silently: nothing at warning level or
  // worse is logged.
  EXPECT_EQ(FaultLines(), 0);
}

TEST_F(ActionDataTest, ALeadingAtAsksForAnyTriggerKeywordInsteadOfAll) {
  // Just one "@" in the very first place is taken off: "@@a" leaves the keyword "@a". After a
  // space or inside the text it stays part of the keywords, and the match remains All. A lone "@"
  // gives Any with no keywords.
  const struct {
    const char* condition;
    const char* keywords;
    Match match;
  } cases[] = {
      {"a,b", "a,b", Match::All},   {"@a,b", "a,b", Match::Any}, {"@", "", Match::Any},
      {"@@a", "@a", Match::Any},    {" @a", " @a", Match::All},  {"a@b", "a@b", Match::All},
      {"", "", Match::All},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.condition);
    const hom::TriggerKeywordTest test = hom::ParseTriggerKeywords(c.condition);
    EXPECT_EQ(test.keywords, c.keywords);
    EXPECT_EQ(test.match, c.match);
  }
  // With only b set, the any-entry test of "@a,b" holds and the every-entry one does not.
  ScopedKeywordStore store;
  store.Set("b");
  // Passes the parsed keywords and match on to the real store, so the parser's result is also
  // checked by its effect.
  const auto holds = [&store](const char* condition) {
    const hom::TriggerKeywordTest test = hom::ParseTriggerKeywords(condition);
    return store.Store().TestKeywords(test.keywords, test.match, nullptr);
  };
  EXPECT_TRUE(holds("@a,b"));
  EXPECT_FALSE(holds("a,b"));
}

TEST_F(ActionDataTest, SequenceEntriesAddOneStepEachAndAnEntryWithoutActionOnlyMakesTheSequence) {
  const auto table = data_.Read<hom::ActionSequenceData>(R"({
    { Name = "intro", Action = "fade_in", Delay = 1.5, Instant = true },
    { Name = "empty", Delay = 3 },
    { Name = "INTRO", Action = "talk", Repeat = true },
    { Action = "nameless" },
  })");
  // "INTRO" adds its step to "intro", and "empty" counts although it has no Action; the nameless
  // entry is dropped.
  ASSERT_EQ(table->Count(), 2);
  const hom::ActionSequenceInfo* empty = table->Find("empty");
  ASSERT_NE(empty, nullptr);
  // The Delay of 3 stands in an entry without an Action, so there is no step to carry it.
  EXPECT_TRUE(empty->steps.empty());
  const hom::ActionSequenceInfo* intro = table->Find("intro");
  ASSERT_NE(intro, nullptr);
  ASSERT_EQ(intro->steps.size(), 2u);
  EXPECT_EQ(intro->steps[0].action, "fade_in");
  EXPECT_FLOAT_EQ(intro->steps[0].delay, 1.5f);
  EXPECT_TRUE(intro->steps[0].instant);
  EXPECT_FALSE(intro->steps[0].repeat);
  EXPECT_EQ(intro->steps[1].action, "talk");
  // A step without a Delay gets 0, unlike an action in ActionData, which gets -1.
  EXPECT_FLOAT_EQ(intro->steps[1].delay, 0.0f);
  EXPECT_FALSE(intro->steps[1].instant);
  EXPECT_TRUE(intro->steps[1].repeat);
}

TEST_F(ActionDataTest, HintActionsGroupByItemAndParseTheirItemStatesAndVolumes) {
  const auto table = data_.Read<hom::HintActionData>(R"({
    { Item = "safe", Actions = "glow", Keyword = "k", State = "closed", CorrectState = true,
      ItemStates = "dial[open], lever[]", ItemVolumes = "box[3]|jar[x]", DisableHintFX = true },
    { Item = "SAFE", Actions = "shake", CorrectVolume = true },
    { Actions = "nameless" },
  })");
  // Item is the key here, not Name: "safe" and "SAFE" share one group and the entry without an
  // Item is dropped.
  ASSERT_EQ(table->Count(), 1);
  const hom::HintActionGroupInfo* safe = table->Find("Safe");
  ASSERT_NE(safe, nullptr);
  ASSERT_EQ(safe->actions.size(), 2u);
  const hom::HintActionInfo& first = *safe->actions[0];
  EXPECT_EQ(first.actions, "glow");
  EXPECT_EQ(first.keyword, "k");
  EXPECT_EQ(first.state, "closed");
  EXPECT_TRUE(first.correctState);
  EXPECT_FALSE(first.correctVolume);
  EXPECT_TRUE(first.disableHintEffect);
  // The two lists use different separators, a comma here and a bar in ItemVolumes, and both are
  // split into two entries.
  ASSERT_EQ(first.itemStates.size(), 2u);
  // Names and states compare without case: the file says "dial" and "open".
  EXPECT_TRUE(first.itemStates[0].name == "DIAL");
  EXPECT_TRUE(first.itemStates[0].value == "Open");
  EXPECT_TRUE(first.itemStates[1].name == "lever");
  // Empty brackets keep the entry, and the hash of -1 marks that it names no state.
  EXPECT_EQ(first.itemStates[1].value.GetHash(), -1);  // no state given
  ASSERT_EQ(first.itemVolumes.size(), 2u);
  EXPECT_TRUE(first.itemVolumes[0].name == "box");
  EXPECT_EQ(first.itemVolumes[0].value, 3);
  // An unreadable volume does not drop the entry; "jar[x]" stays in the list with volume 0.
  EXPECT_EQ(first.itemVolumes[1].value, 0);  // not a number
  EXPECT_EQ(safe->actions[1]->actions, "shake");
  EXPECT_TRUE(safe->actions[1]->correctVolume);
}

TEST_F(ActionDataTest, OnlyANegativeStateVolumeSwitchesTheVolumeTestOff) {
  const auto table = data_.Read<hom::HintActionData>(R"({
    { Item = "missing" }, { Item = "zero", StateVolume = 0 }, { Item = "two", StateVolume = 2 },
    { Item = "below", StateVolume = -2 }, { Item = "text", StateVolume = "1" },
  })");
  const struct {
    const char* item;
    int volume;
    bool tested;
  } cases[] = {{"missing", -1, false}, {"zero", 0, true}, {"two", 2, true},
               {"below", -2, false},   {"text", -1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    // The lookup is used without a null check, so each item in the cases needs an entry in the
    // table above.
    const hom::HintActionInfo& info = *table->Find(c.item)->actions[0];
    EXPECT_EQ(info.stateVolume, c.volume);
    EXPECT_EQ(info.TestsStateVolume(), c.tested);
  }
}

TEST_F(ActionDataTest, MissingFilesLeaveTheActionTablesEmpty) {
  // The tables are read directly, with no Lua text written to the test's folder first.
  hom::ActionData actions;
  actions.Read();
  hom::ActionTriggerData triggers;
  triggers.Read();
  hom::ActionSequenceData sequences;
  sequences.Read();
  hom::HintActionData hints;
  hints.Read();
  EXPECT_EQ(actions.Find("open_gate"), nullptr);
  EXPECT_EQ(triggers.Find("bell"), nullptr);
  EXPECT_TRUE(triggers.InFileOrder().empty());
  EXPECT_EQ(sequences.Find("intro"), nullptr);
  EXPECT_EQ(hints.Find("safe"), nullptr);
  // The text stops before the file name, so the lines of all four readers are counted together.
  EXPECT_EQ(log_.Count(MSG_ERROR, "Unable to load Script from infos/"), 4);
}

}  // namespace
