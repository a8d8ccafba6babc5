/*
 * Drives the keyword half of a game's save store: parsing of keyword texts, the choice between
 * shared, profile and temporary storage, list and logic tests, modes, commits and listeners. The
 * fixture writes a Lua table into a temporary folder, builds a store over it and hands that store
 * to a fake application. Test bodies then write through the store and read back through its tests,
 * its levels or the raw sets. Fakes record hook calls, log lines and save counts, so side effects
 * and their order can be compared as well as results. State builds up within a test, which is why
 * the table-driven ones clear the permanent sets before a row.
 */
#include "hom/save/hom_game_rms.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/save/keyword_data.h"
#include "tests/support/app_fakes.h"
#include "tests/support/fake_keyword_hooks.h"
#include "tests/support/fake_message_box.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"

namespace {

using Storage = HOMGameRMS::KeywordStorage;
using Notify = HOMGameRMS::KeywordNotify;
using Match = HOMGameRMS::KeywordMatch;

// ch1 and ch2 are chapters with levels; "shared" is stored in the shared set; "mine" is flagged
// Global, which stores it in the profile's own set.
constexpr const char* kKeywordTable = R"(Keywords = {
  { Name = "ch1", Level = 1 },
  { Name = "ch2", Level = 2 },
  { Name = "shared" },
  { Name = "mine", Global = true },
})";

class HOMGameRMSKeywordsTest : public ::testing::Test {
 protected:
  HOMGameRMSKeywordsTest() { MakeStore(kKeywordTable); }
  ~HOMGameRMSKeywordsTest() override { folder_.reset(); }

  // Can be called again inside a test to swap the table. The old store goes first because it was
  // built on the old table_, which is replaced here. The working folder is switched just while
  // KeywordData is built, since the table is looked up by the relative path infos/keywords.lua.
  void MakeStore(const std::string& table) {
    app_.SetGameRMS(nullptr);
    folder_.emplace(dir_.Path());
    dir_.Write("infos/keywords.lua", table);
    table_ = std::make_unique<KeywordData>();
    folder_.reset();
    auto store = std::make_unique<SaveCountingRMS>(dir_.Path(), "kw.rms", *table_);
    store_ = store.get();
    app_.SetGameRMS(std::move(store));
    // Set before Load, so a box raised while loading reaches the fake.
    store_->SetMessageBoxSink(&boxes_);
    store_->Load();
    // Comes after Load, so profile 0 is current whatever loading left in the header.
    SetProfile(0);
  }
  // Writes the index unchecked, which lets a test select a profile that does not exist.
  void SetProfile(int index) { store_->GetHeader().currentProfile = index; }

  void Set(const std::string& text, Storage storage = Storage::Permanent, int owner = 0) {
    store_->SetKeywords(text, storage, owner, Notify::Notify);
  }
  bool Test(const std::string& text, Match match = Match::All) {
    return store_->TestKeywords(text, match, nullptr);
  }
  int Level(const std::string& name) { return store_->GetKeywordLevel(name); }
  Keywords& Permanent() { return store_->GetKeywords(); }
  // Counts profile 0's set, whichever profile is current.
  size_t ProfileCount() { return Permanent().GetLocalSet(0)->Count(); }

  TempDir dir_;
  LogCapture log_;
  FakeMessageBox boxes_;
  FakeKeywordHooks hooks_;
  FakeGameApp app_{new FakeWindowHandler(800, 600, 800, 600)};
  std::optional<ScopedWorkingFolder> folder_;
  std::unique_ptr<KeywordData> table_;
  // Borrowed from app_, which owns the store. It dangles once SetGameRMS installs something else,
  // until MakeStore renews it.
  SaveCountingRMS* store_ = nullptr;
};

TEST_F(HOMGameRMSKeywordsTest, SetSyntax) {
  // A plus sign adds to the stored level, so a[2] followed by a[+3] gives 5, while a[-4] is no
  // subtraction but a value below 1. Blanks are trimmed before a name but kept between name and
  // bracket: " a [x] " stores "a " at level 1, as x is no number. Blank entries between separators
  // are dropped.
  const struct {
    const char* before;  // set first, when not empty
    const char* text;
    std::vector<std::pair<std::string, int>> levels;
    size_t count;  // keywords in the profile's set afterwards
  } cases[] = {
      {"", "a[0]", {{"a", 1}}, 1},  // a value below 1 sets 1
      {"", "a[-4]", {{"a", 1}}, 1},
      {"", "a[+3]", {{"a", 3}}, 1},
      {"a[2]", "a[+3]", {{"a", 5}}, 1},
      {"a[5]", "a", {{"a", 1}}, 1},  // a plain entry replaces the level
      {"", "[2]", {{"[2]", 1}}, 1},  // a bracket at the start is part of the name
      {"", "a [2]", {{"a ", 2}, {"a", 0}}, 1},
      {"", "a,b;c/d&e", {{"a", 1}, {"b", 1}, {"c", 1}, {"d", 1}, {"e", 1}}, 5},
      {"", "a, ,b", {{"a", 1}, {"b", 1}}, 2},
      {"", " a [x] ", {{"a ", 1}}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Without this, keywords of the previous row would raise the count and feed relative levels.
    Permanent().ClearAll(true);
    if (*c.before) Set(c.before);
    Set(c.text);
    // Level 0 stands for a keyword that is not set, as with "a" after "a [2]".
    for (const auto& [name, level] : c.levels) EXPECT_EQ(Level(name), level) << name;
    EXPECT_EQ(ProfileCount(), c.count);
  }
}

TEST_F(HOMGameRMSKeywordsTest, TheTableChoosesTheSetAndGlobalMeansTheProfilesOwn) {
  Set("shared,mine,unknown");
  // Of the three names just "shared" lands here; "unknown" has no table entry and goes to the
  // profile's set, as "mine" does.
  EXPECT_EQ(Permanent().GetGlobalSet().Count(), 1u);
  EXPECT_NE(Permanent().GetGlobalSet().Find("shared"), nullptr);
  EXPECT_NE(Permanent().GetLocalSet(0)->Find("mine"), nullptr);
  EXPECT_NE(Permanent().GetLocalSet(0)->Find("unknown"), nullptr);
  // Another profile sees the shared keyword only.
  SetProfile(1);
  EXPECT_TRUE(Test("shared"));
  EXPECT_FALSE(Test("mine", Match::Any));

  // Without a valid profile, writes to a profile's own set store nothing.
  for (int index : {-1, 7}) {
    SCOPED_TRACE(index);
    Permanent().ClearAll(true);
    SetProfile(index);
    Set("mine,unknown,shared");
    // Looks through the sets of all profiles, so a write diverted to some other profile would show
    // up too.
    for (int i = 0; i < Keywords::kLocalSets; ++i) EXPECT_EQ(Permanent().GetLocalSet(i)->Count(), 0u);
    // The shared set does not depend on a profile, so "shared" is still stored.
    EXPECT_EQ(Permanent().GetGlobalSet().Count(), 1u);
    EXPECT_FALSE(Test("mine"));
  }
}

TEST_F(HOMGameRMSKeywordsTest, ABrokenTableLeavesEveryKeywordWithoutALevelInTheProfilesSet) {
  // The outer brace is never closed, so the script fails to load as a whole and even the complete
  // ch1 entry is lost.
  MakeStore("Keywords = { { Name = \"ch1\", Level = 1 }, ");
  EXPECT_TRUE(log_.Contains(MSG_ERROR, "Unable to load Script from infos/keywords.lua!"));
  Set("ch2,shared");
  EXPECT_EQ(store_->GetReachedLevel(), 0);
  EXPECT_FALSE(Test("ch1"));
  // With no table entry, "shared" is treated like an unknown name and joins ch2 in the profile's
  // set.
  EXPECT_EQ(Permanent().GetGlobalSet().Count(), 0u);
  EXPECT_EQ(ProfileCount(), 2u);
}

TEST_F(HOMGameRMSKeywordsTest, ALevelledKeywordImpliesTheLowerLevels) {
  // Logged once, although two keywords in the table have levels.
  EXPECT_EQ(log_.Count(MSG_COMMENT, "Keyword level usage detected!!"), 1);
  EXPECT_FALSE(Test("ch1"));
  Set("ch2");
  EXPECT_EQ(store_->GetReachedLevel(), 2);
  EXPECT_TRUE(Test("ch1"));  // never set
  // An implied keyword passes whatever level is asked for, here 3, though its own level is 0.
  EXPECT_TRUE(Test("ch1[3]"));
  EXPECT_FALSE(Test("!ch1"));
  EXPECT_TRUE(Test("ch2"));
  EXPECT_EQ(Level("ch1"), 0);  // levels are not implied, only tests

  // Recomputed from what is set: dropping the temporary ones keeps the permanent ch2.
  Set("x", Storage::Temporary, 3);
  store_->ClearTemporaryKeywords(0, Notify::Silent, HOMGameRMS::TemporaryDrop::Forced);
  EXPECT_EQ(store_->GetReachedLevel(), 2);
  Permanent().ClearAll(true);
  // The sets were emptied directly, not through the store, so the reached level is recomputed by
  // hand before it is read.
  store_->UpdateReachedLevel();
  EXPECT_EQ(store_->GetReachedLevel(), 0);
  EXPECT_FALSE(Test("ch1"));
}

TEST_F(HOMGameRMSKeywordsTest, ListTests) {
  Set("b,c[3]");
  // With b at 1 and c at 3, c[4] fails because 3 is below 4, and !c[4] therefore holds. A text of
  // bare separators passes All, having no entry that fails, but not Any, having none that
  // succeeds; an empty text fails both. Without a leading percent sign, & is just another
  // separator.
  const struct {
    const char* text;
    bool all;
    bool any;
  } cases[] = {
      {"a,b", false, true},   {"b;c", true, true},     {"", false, false},
      {",;", true, false},    {"c[3]", true, true},    {"c[4]", false, false},
      {"!a", true, true},     {"!b", false, false},    {"!c[4]", true, true},
      {"a/!b", false, false}, {"b & c[+2]", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Test(c.text, Match::All), c.all);
    EXPECT_EQ(Test(c.text, Match::Any), c.any);
  }
}

TEST_F(HOMGameRMSKeywordsTest, KeywordLogic) {
  // For a|b&c with only a set, left to right gives (1|0)&0 = 0, where a stronger & would give 1.
  // In a&!b|c with only c set, (0&1)|1 = 1, where a "!" covering b|c would give 0. A false left
  // side of & skips the right operand, so the second & in a&&b is an error just when a is set.
  // Syntax errors make the result false.
  const struct {
    const char* set;
    const char* expression;
    bool result;
    bool syntaxError;
  } cases[] = {
      // Strictly left to right: (a|b)&c.
      {"a,c", "a|b&c", true, false},
      {"a", "a|b&c", false, false},
      // The skipped operand is not examined.
      {"a", "a&&b", false, true},
      {"", "a&&b", false, false},
      // "!" belongs to b alone.
      {"c", "a&!b|c", true, false},
      {"a,c", "a&(b|c)", true, false},
      {"c", "(a|b)&c", false, false},
      {"a", "!(a&b)", true, false},
      {"b", "a^b", true, false},
      {"", "a^b", false, false},
      {"", "lvl!=0", false, false},
      {"lvl[4]", "lvl!=0", true, false},
      {"lvl[4]", "lvl=4", true, false},
      {"a", "&a", false, true},
      {"a", "!", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.set) + " / " + c.expression);
    Permanent().ClearAll(true);
    if (*c.set) Set(c.set);
    // Keeps the count below to this row's messages.
    log_.Clear();
    EXPECT_EQ(Test(std::string("%") + c.expression), c.result);
    // The message quotes the expression without its leading percent sign.
    EXPECT_EQ(log_.Count(MSG_BADDATA, std::string("Invalid logic syntax in ") + c.expression),
              c.syntaxError ? 1 : 0);
  }
}

TEST_F(HOMGameRMSKeywordsTest, OrderingComparisonsPutTheNumberOnTheLeft) {
  // lvl>=2 is evaluated as 2 >= level: level 1 passes, level 3 fails, and level 2 passes both
  // inclusive forms.
  const struct {
    int level;
    bool atMost2;   // lvl>=2
    bool atLeast2;  // lvl<=2
    bool below2;    // lvl>2
    bool above2;    // lvl<2
  } cases[] = {{0, true, false, true, false},
               {1, true, false, true, false},
               {2, true, true, false, false},
               {3, false, true, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    Permanent().ClearAll(true);
    // Level 0 is reached by leaving the keyword unset, since lvl[0] would store level 1.
    if (c.level > 0) Set("lvl[" + std::to_string(c.level) + "]");
    EXPECT_EQ(Test("%lvl>=2"), c.atMost2);
    EXPECT_EQ(Test("%lvl<=2"), c.atLeast2);
    EXPECT_EQ(Test("%lvl>2"), c.below2);
    EXPECT_EQ(Test("%lvl<2"), c.above2);
  }
}

TEST_F(HOMGameRMSKeywordsTest, ComplexLogicGoesToItsEvaluatorWithTheRoom) {
  int roomA = 0, roomB = 0;
  // The rooms are mere addresses to compare; the ints behind them are not HOMRoom objects and must
  // not be dereferenced as such.
  auto* current = reinterpret_cast<hom::HOMRoom*>(&roomA);
  auto* given = reinterpret_cast<hom::HOMRoom*>(&roomB);
  hooks_.currentRoom = current;
  EXPECT_TRUE(store_->TestKeywords("%c:door_open", Match::All, nullptr));
  hooks_.complexAnswer = false;
  EXPECT_FALSE(store_->TestKeywords("%c:x", Match::Any, given));
  using Call = std::pair<std::string, hom::HOMRoom*>;
  // The prefix is stripped from the text, a null room is replaced by the current one, and a given
  // room is passed on unchanged.
  EXPECT_EQ(hooks_.complexLogic, (std::vector<Call>{{"door_open", current}, {"x", given}}));

  // Exactly "%c:" is keyword logic over "c:".
  hooks_.complexLogic.clear();
  EXPECT_FALSE(Test("%c:"));
  Set("c:");
  EXPECT_TRUE(Test("%c:"));
  EXPECT_TRUE(hooks_.complexLogic.empty());
}

TEST_F(HOMGameRMSKeywordsTest, LevelsAndLogicTextsGivenAsNames) {
  Set("a[3],b[2]");
  Set("b[+4]", Storage::Temporary, 0);
  // The permanent 2 and the temporary 4 add up.
  EXPECT_EQ(Level("b"), 6);
  EXPECT_EQ(store_->GetKeywordLevels("a,b,!c", HOMGameRMS::LevelCombine::Sum), 9);
  // A negated name counts with its level subtracted: 3 - 6 = -3. For Greatest the candidates are
  // 3, -6 and 0 for the unset z, which gives 3.
  EXPECT_EQ(store_->GetKeywordLevels("a,!b", HOMGameRMS::LevelCombine::Sum), -3);
  EXPECT_EQ(store_->GetKeywordLevels("a,!b,z", HOMGameRMS::LevelCombine::Greatest), 3);

  EXPECT_EQ(Level("%x"), 0);
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Cannot test logic '%x' using GetKeywordLevel"), 1);
  EXPECT_EQ(store_->GetKeywordLevels("%a", HOMGameRMS::LevelCombine::Sum), 0);
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Cannot test logic '%a' using GetKeywordLevels"), 1);
}

TEST_F(HOMGameRMSKeywordsTest, TemporaryOnlyAndFrozenModes) {
  Set("p");
  Set("t", Storage::Temporary, 0);
  store_->SetKeywordMode(HOMGameRMS::kModeTemporaryOnly, HOMGameRMS::ModeChange::Keep);
  // List tests look at temporary keywords alone in this mode, whereas logic goes by the level and
  // so still finds p.
  EXPECT_FALSE(Test("p"));
  EXPECT_TRUE(Test("!p"));
  EXPECT_TRUE(Test("t"));
  EXPECT_EQ(Level("p"), 1);  // the level still adds the permanent one
  EXPECT_TRUE(Test("%p"));
  // Keywords set in this mode stay temporary.
  Set("q");
  // Set asked for permanent storage; the mode overrides that.
  EXPECT_EQ(Permanent().GetLocalSet(0)->Find("q"), nullptr);
  EXPECT_TRUE(Test("q"));

  store_->SetKeywordMode(HOMGameRMS::kModeFrozen, HOMGameRMS::ModeChange::Keep);
  Set("r");
  EXPECT_EQ(store_->FindTemporaryKeyword("r"), nullptr);
  EXPECT_FALSE(Test("t"));
  // Frozen mode answers no even to a negated test, so a false result does not show that the
  // keyword is set.
  EXPECT_FALSE(Test("!r"));
  EXPECT_FALSE(Test("%p"));
  EXPECT_EQ(Level("p"), 0);

  // Leaving the mode with a commit writes what is pending.
  store_->SetKeywordMode(0, HOMGameRMS::ModeChange::CommitFirst);
  EXPECT_EQ(store_->GetKeywordMode(), 0);
  EXPECT_NE(Permanent().GetLocalSet(0)->Find("q"), nullptr);
  EXPECT_EQ(store_->FindTemporaryKeyword("t"), nullptr);
}

TEST_F(HOMGameRMSKeywordsTest, CommittingAnOwnerKeepsItsKeywordsAndDropsTheRest) {
  Set("a", Storage::Temporary, 7);
  Set("b[3]", Storage::Temporary, 8);
  Set("c[+2]", Storage::Temporary, 7);
  // Pending keywords already count in levels while the permanent set is still empty.
  EXPECT_EQ(Level("a"), 1);
  EXPECT_EQ(Permanent().GetLocalSet(0)->Count(), 0u);
  store_->CommitTemporaryKeywords(7);
  // Committing owner 7 discards owner 8's b instead of leaving it pending.
  EXPECT_EQ(store_->FindTemporaryKeyword("b"), nullptr);
  EXPECT_EQ(Permanent().GetLevel("a", true, true), 1);
  EXPECT_EQ(Permanent().GetLevel("c", true, true), 2);
  EXPECT_EQ(Level("b"), 0);

  // Owner 0 commits them all; a mode that forbids commits keeps them pending.
  Set("d[4]", Storage::Temporary, 9);
  store_->SetKeywordMode(HOMGameRMS::kModeNoCommit, HOMGameRMS::ModeChange::Keep);
  store_->CommitTemporaryKeywords(0);
  EXPECT_NE(store_->FindTemporaryKeyword("d"), nullptr);
  store_->SetKeywordMode(0, HOMGameRMS::ModeChange::Keep);
  store_->CommitTemporaryKeywords(0);
  EXPECT_EQ(Permanent().GetLevel("d", true, true), 4);
}

TEST_F(HOMGameRMSKeywordsTest, ACommitInTheAllTemporaryModeEnds) {
  Set("a[2]", Storage::Temporary, 0);
  store_->SetKeywordMode(HOMGameRMS::kModeAllTemporary, HOMGameRMS::ModeChange::Keep);
  store_->CommitTemporaryKeywords(0);
  // Getting here shows that the commit returned; a is still pending and its level stays 2 rather
  // than being added to itself.
  ASSERT_NE(store_->FindTemporaryKeyword("a"), nullptr);
  EXPECT_EQ(Level("a"), 2);
}

TEST_F(HOMGameRMSKeywordsTest, DroppingAnOwnersTemporaryKeywords) {
  int heard = 0;
  // The counter's address serves both as the listener's id and as the object handed to the
  // callback.
  store_->AddKeywordListener(
      &heard, [](void* listener, const char*, void*) { ++*static_cast<int*>(listener); }, nullptr,
      HOMGameRMS::ListenerReplace::Keep);
  Set("explicit", Storage::Temporary, 5);
  store_->SetKeywordMode(HOMGameRMS::kModeTemporaryOnly, HOMGameRMS::ModeChange::Keep);
  Set("bymode", Storage::Permanent, 5);
  // The two writes above were announced too, so counting restarts here.
  heard = 0;
  hooks_.events.clear();

  // An owner with none: nothing happens, nobody is told.
  store_->ClearTemporaryKeywords(6, Notify::Notify, HOMGameRMS::TemporaryDrop::Unforced);
  EXPECT_EQ(heard, 0);
  EXPECT_TRUE(hooks_.events.empty());

  // Unforced outside mode 0, a keyword sent here by the mode stays.
  store_->ClearTemporaryKeywords(5, Notify::Notify, HOMGameRMS::TemporaryDrop::Unforced);
  EXPECT_EQ(store_->FindTemporaryKeyword("explicit"), nullptr);
  EXPECT_NE(store_->FindTemporaryKeyword("bymode"), nullptr);
  EXPECT_EQ(heard, 1);
  // The drop is announced once for the whole call, with no keyword text.
  EXPECT_EQ(hooks_.events, (std::vector<std::string>{"check", "keyword:"}));

  store_->ClearTemporaryKeywords(5, Notify::Silent, HOMGameRMS::TemporaryDrop::Forced);
  EXPECT_EQ(store_->FindTemporaryKeyword("bymode"), nullptr);
  EXPECT_EQ(heard, 1);
}

// Points at the hooks' own event list, so listener calls and hook calls end up in one sequence
// whose order can be checked.
struct Recorder {
  std::vector<std::string>* events;
  const char* name;
};

// A trailing plus sign marks non-null user data and so tells which registration of a listener is
// in force.
void Record(void* listener, const char* text, void* userData) {
  auto* recorder = static_cast<Recorder*>(listener);
  recorder->events->push_back(std::string(recorder->name) + ":" + text +
                              (userData ? "+" : ""));
}

TEST_F(HOMGameRMSKeywordsTest, ListenersInIdOrderThenTheTriggersAndParanoidSaves) {
  Recorder recorders[3] = {{&hooks_.events, "first"}, {&hooks_.events, "second"},
                           {&hooks_.events, "third"}};
  int data = 0;
  // Added out of order; ids are the addresses, which ascend along the array.
  store_->AddKeywordListener(&recorders[2], Record, nullptr, HOMGameRMS::ListenerReplace::Keep);
  store_->AddKeywordListener(&recorders[0], Record, nullptr, HOMGameRMS::ListenerReplace::Keep);
  store_->AddKeywordListener(&recorders[1], Record, nullptr, HOMGameRMS::ListenerReplace::Keep);
  store_->AddKeywordListener(&recorders[0], Record, &data, HOMGameRMS::ListenerReplace::Keep);
  store_->AddKeywordListener(&recorders[1], Record, &data, HOMGameRMS::ListenerReplace::Replace);
  store_->RemoveKeywordListener(&recorders[2]);
  store_->RemoveKeywordListener(&data);  // not registered

  const int loaded = store_->saves;  // loading recreates the missing save
  Set("k[2]");
  // The second Keep for the first recorder changed nothing, so it has no plus sign; Replace gave
  // the second one its data; the third was removed.
  EXPECT_EQ(hooks_.events,
            (std::vector<std::string>{"first:k[2]", "second:k[2]+", "check", "keyword:k[2]"}));
  EXPECT_EQ(store_->saves, loaded);

  hooks_.autosaveLevel = 5;
  Set("a,b");
  Set("c", Storage::Temporary, 3);
  // One save per Set call, not per keyword: "a,b" counts once, and the temporary c counts as well.
  EXPECT_EQ(store_->saves, loaded + 2);
  store_->CommitTemporaryKeywords(0);
  // A lower bound, because the number of saves a commit makes is left open.
  EXPECT_GE(store_->saves, loaded + 3);
  hooks_.autosaveLevel = 4;
  const int saves = store_->saves;
  Set("d");
  EXPECT_EQ(store_->saves, saves);
}

TEST_F(HOMGameRMSKeywordsTest, TheStoreIsReachedOnlyWhenTheApplicationHasTheFrameworksOne) {
  EXPECT_EQ(HOMGameRMS::Instance(), store_);
  // Replaces the store, so store_ must not be used from here on. A plain GameRMS yields null from
  // Instance, just as having none does.
  app_.SetGameRMS(std::make_unique<GameRMS>(dir_.Path(), "plain.rms"));
  EXPECT_EQ(HOMGameRMS::Instance(), nullptr);
  app_.SetGameRMS(nullptr);
  EXPECT_EQ(HOMGameRMS::Instance(), nullptr);
}

}  // namespace
