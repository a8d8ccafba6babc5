/*
 * Drives the achievements engine through its public calls and checks the awards, notices, saved
 * bytes, pages and log lines that follow. The fixture writes two Lua tables into a temporary
 * folder, builds an engine over them with Make(), and listens for awards, which land in events_ as
 * text. Changing a keyword or counter tries the triggers at once, while timers and notice popups
 * move only when a test calls Update(), directly or through Tick(). Progress is kept per profile,
 * chosen by the current profile index in the save store, so tests switch profile in the middle of
 * a run. Popups, sound and message boxes are fakes whose state the tests read back.
 */
#include "app/screens/achievements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/save/game_rms.h"
#include "audio/audio_manager.h"
#include "core/file_io.h"
#include "core/log.h"
#include "core/string_utils.h"
#include "core/vfs.h"
#include "tests/app/screens/achievement_tables.h"
#include "tests/support/byte_image.h"
#include "tests/audio/audio_manager_fixture.h"
#include "tests/support/app_fakes.h"
#include "tests/support/fake_audio_provider.h"
#include "tests/support/fake_message_box.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"

namespace {

// The notice popup as the tests see it: what was set, and whether its panel is on screen.
struct NoticeState {
  // Keyed by the lower-cased widget name, so a lookup must use lower case whatever spelling the
  // engine passes in.
  std::map<std::string, std::string> texts;
  std::map<std::string, std::string> images;
  bool visible = false;
  // Counts Show() calls for the life of the state, not per popup, so three notices shown through
  // one popup give 3.
  int shows = 0;
};

// Keeps nothing itself: every call lands in a NoticeState owned by the host, which the test can
// read and change while the engine owns the popup. Clearing visible there is how a test closes the
// panel, since the engine polls IsPanelVisible().
class FakeNotice : public AchievementNoticeView {
 public:
  explicit FakeNotice(NoticeState* state) : state_(state) {}
  bool IsPanelVisible() override { return state_->visible; }
  void SetText(const std::string& widget, const std::string& text) override {
    state_->texts[ToLower(widget)] = text;
  }
  void SetImage(const std::string& widget, const std::string& file) override {
    state_->images[ToLower(widget)] = file;
  }
  void Show() override {
    state_->visible = true;
    ++state_->shows;
  }

 private:
  // Borrowed; the state must outlive the popup that the engine holds.
  NoticeState* state_;
};

// Makes the notice popup unless told it cannot be loaded; counts the attempts.
class FakeScreenHost : public AchievementScreenHost {
 public:
  std::unique_ptr<AchievementNoticeView> OpenNotice() override {
    // Counted before the outcome is decided, so a refused attempt counts too. The tests use this
    // to tell a retry from a popup that is being reused.
    ++opens;
    return loads ? std::make_unique<FakeNotice>(&notice) : nullptr;
  }
  std::unique_ptr<AchievementListView> OpenList() override { return nullptr; }
  bool loads = true;
  int opens = 0;
  NoticeState notice;
};

// Turns on the single summed figure: with targets 5 and 3, the progress text becomes one "5/5 "
// instead of one pair per counter.
class CombinedProgress : public Achievements {
 public:
  using Achievements::Achievements;
  bool CombinesProgress() override { return true; }
};

// Makes an entry that is not yet awarded take the "_locked" variants of its icon and body; the
// header is left alone.
class LockedEntries : public Achievements {
 public:
  using Achievements::Achievements;
  bool LocksIcons() override { return true; }
  bool LocksBodies() override { return true; }
};

class FourPerPageAchievements : public Achievements {
 public:
  using Achievements::Achievements;
  // How far one page turn moves the start. The page test also asks for four entries at a time, so
  // consecutive pages neither overlap nor skip an entry.
  int GetPageStep() override { return 4; }
};

// A memory file whose writes fail once the limit would be passed.
class LimitedFile : public util::MemoryFile {
 public:
  // Opened here so the file can be handed to Save() straight away.
  explicit LimitedFile(uint32_t limit) : limit_(limit) { Open(); }
  bool Write(const void* data, uint32_t length) override {
    // A write that would go past the limit is refused whole and leaves the size unchanged. With
    // limit 4 and 4 bytes present, even a one-byte write fails.
    return GetSize() + length <= limit_ && util::MemoryFile::Write(data, length);
  }

 private:
  uint32_t limit_;
};

// A game folder of its own with the two tables, a save store whose current profile is 0, an
// audio manager that is not started, and no popup host. Award events are written into
// events_ as "Name:level".
class AchievementsTest : public ::testing::Test {
 protected:
  // folder_ is built from dir_, which works because dir_ is declared first; members are
  // initialised in declaration order, not in the order written here.
  AchievementsTest() : folder_(dir_.Path()) {
    // The file system object is shared by the whole process, so mounts left by another test could
    // otherwise answer the table lookups instead of this test's folder.
    vfs::VFS::Instance().UnmountAll();
    app_.SetGameRMS(std::make_unique<GameRMS>(dir_.Path(), "ach.rms"));
    // The app takes ownership of the store; this is a borrowed pointer for setting profiles.
    store_ = app_.GetGameRMS();
    // Installed before Load() so that the fake is already in place while loading runs.
    store_->SetMessageBoxSink(&boxes_);
    store_->Load();
    SetProfile(0);
    AchievementScreenHost::Install(nullptr);  // the application installed its own
  }
  ~AchievementsTest() override {
    // The installed host may be the host_ member. It is taken out here, in the destructor body,
    // because members are destroyed only after the body ends and a pointer left behind would
    // dangle into the next test.
    AchievementScreenHost::Install(nullptr);
    // Only tests that called StartAudio() have a device to give back. The manager is released
    // before the backend is reset.
    if (audioStarted_) {
      audio_.Release();
      audiotest::ResetBackend();
    }
  }

  // Takes effect on the engine's next call, with no notification needed. An index of -1 stands for
  // no profile, in which case progress is not stored.
  void SetProfile(int index) { store_->GetHeader().currentProfile = index; }

  // Writes the tables and makes a fresh object of kind T over them.
  template <typename T = Achievements>
  T& Make(const std::string& triggers = kTriggers, const std::string& achievements = kAchievements) {
    // Both files must be on disk before Remake(), since the table objects read them when
    // constructed. A second Make() in one test overwrites the files and starts with empty
    // progress, but leaves events_ and the current profile as they were.
    dir_.Write("infos/achievements.lua", achievements);
    dir_.Write("infos/achievementtriggers.lua", triggers);
    return Remake<T>();
  }

  // A fresh object over the tables already written.
  template <typename T = Achievements>
  T& Remake() {
    T& result = RemakeAchievements<T>(achievements_, data_, triggerData_, audio_);
    // The listener belongs to the engine object, so each new object needs it attached again;
    // without this events_ would stay empty after a rebuild.
    achievements_->GetAwardEvent().SetListener(this, &OnAward, nullptr);
    return result;
  }

  // Static because the event takes a plain function pointer; the fixture comes back through the
  // listener argument given in Remake().
  static void OnAward(const AchievementInfo* achievement, void* listener, void*) {
    auto* self = static_cast<AchievementsTest*>(listener);
    // The level is asked of the engine rather than carried by the event, so it relies on the award
    // being recorded before listeners are called. A level-2 trigger for Explorer yields
    // "Explorer:2".
    self->events_.push_back(achievement->name.GetName() + ":" +
                            std::to_string(self->achievements_->GetAwardLevel(achievement, nullptr)));
  }

  // Starts the audio manager on the dummy device with the one sound event "fanfare".
  void StartAudio() {
    audiotest::ResetBackend();
    auto provider = std::make_unique<FakeAudioProvider>();
    // The event list is filled in while the provider is still held here; the next line gives up
    // ownership to the manager, which deletes it.
    provider->events = {"fanfare"};
    // A failed ASSERT returns from this helper only, not from the test. audioStarted_ then stays
    // false and the destructor leaves the audio alone.
    ASSERT_TRUE(audio_.Init(provider.release(), audio::AudioManager::ProviderOwnership::kManagerDeletes, false));
    audioStarted_ = true;
  }

  // Lends out the member without passing ownership. Until a test calls this there is no host, and
  // the first Update() with notifications on switches them off.
  void InstallHost() { AchievementScreenHost::Install(&host_); }

  // One Update per timer tick: the accumulator then passes 1.0 on every call.
  void Tick(int count) {
    // Each call adds one to every running timer: a timer started at 1 reads 60 after Tick(59).
    // Update() also handles notices, so with a host installed a Tick() can open the popup.
    for (int i = 0; i < count; ++i) achievements_->Update(1.5f);
  }

  // Null for an unknown name. The pointer goes into data_, so it must be fetched again after
  // Make() or Remake() replaces the tables.
  const AchievementInfo* Info(const std::string& name) { return data_->Find(name); }

  // Joins with single spaces, so award events and the "|" marks read as one line, such as
  // "Explorer:1 | Explorer:2 |".
  std::string Events() const {
    std::string joined;
    for (const std::string& event : events_) joined += (joined.empty() ? "" : " ") + event;
    return joined;
  }

  std::vector<std::string> Names(const std::vector<const AchievementInfo*>& list) {
    std::vector<std::string> names;
    // Empty slots on a page are null entries; "-" keeps them visible in the comparison.
    for (const AchievementInfo* info : list) names.push_back(info ? info->name.GetName() : "-");
    return names;
  }

  std::string Saved() {
    util::MemoryFile file;
    file.Open();
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
    // returns void.
    EXPECT_TRUE(achievements_->Save(file));
    return WrittenBytes(file);
  }
  bool LoadBytes(const std::string& bytes) {
    vfs::FileData data;
    FillFileData(data, bytes);
    return achievements_->Load(data);
  }

  // The declaration order below matters, since destruction runs backwards: the working folder goes
  // before the directory it points at, and the engine goes before the tables and the audio manager
  // it refers to.
  TempDir dir_;
  ScopedWorkingFolder folder_;
  LogCapture log_;
  FakeMessageBox boxes_;
  FakeGameApp app_{new FakeWindowHandler(800, 600, 800, 600)};
  GameRMS* store_ = nullptr;
  audio::AudioManager audio_;
  bool audioStarted_ = false;
  FakeScreenHost host_;
  std::unique_ptr<AchievementData> data_;
  std::unique_ptr<AchievementTriggerData> triggerData_;
  // Declared after data_, triggerData_ and audio_ so that it is destroyed before them;
  // RemakeAchievements keeps the same order when it swaps objects.
  std::unique_ptr<Achievements> achievements_;
  std::vector<std::string> events_;
};

TEST_F(AchievementsTest, TablesReadEveryKeyWithItsDefault) {
  Make(kTriggers,
       R"(Achievements = {
         { Name = "First", Levels = 3, Header = "H", Body = "B", Icon = "i/first", Sound = "s",
           Priority = 7, Hidden = true },
         { Name = "FIRST", Header = "dropped" },
         { Name = "Second" },
       })");
  // Three rows give two records, because names are compared without regard to case and "FIRST"
  // repeats "First". The first row wins, so its header stays "H".
  ASSERT_EQ(data_->Count(), 2);
  const AchievementInfo* first = data_->FindByIndex(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name.GetName(), "First");
  EXPECT_EQ(first->levels, 3);
  EXPECT_EQ(first->header, "H");
  EXPECT_EQ(first->body, "B");
  EXPECT_EQ(first->icon, "i/first");
  EXPECT_EQ(first->sound, "s");
  EXPECT_EQ(first->priority, 7);
  EXPECT_TRUE(first->hidden);
  // The duplicate is dropped and takes no index.
  const AchievementInfo* second = data_->FindByIndex(1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->name.GetName(), "Second");
  EXPECT_EQ(second->levels, 1);
  EXPECT_EQ(second->priority, -1);
  EXPECT_FALSE(second->hidden);
  EXPECT_EQ(second->header, "");
  // Comparing pointers shows that lookup by name and lookup by index reach the same record,
  // whatever the case of the name.
  EXPECT_EQ(data_->Find("second"), second);
  EXPECT_EQ(data_->FindByIndex(2), nullptr);
}

TEST_F(AchievementsTest, TriggerListsAreSplitTrimmedAndHashed) {
  // Both "|" and "," separate items, and blanks around items are trimmed. A bracketed number
  // belongs to the item before it.
  Make(R"(AchievementTriggers = {
    { Name = " Explorer[3] ", Achievement = "Collector[9] | Ghost", KeywordsInc = " a | b ,c",
      KeywordsEx = "x", CounterAbove = "gems[2], coins", TimerBelow = "run[-4]",
      TriggerIncCounter = "n", TriggerDecCounter = "d|e", TriggerSetKeyword = "done" },
    { Name = "Survivor[-2]" },
  })");
  ASSERT_EQ(triggerData_->Records().Count(), 2u);
  // Triggers are keyed by their position in the table, as text. Their names can't serve as keys,
  // because one achievement may have several triggers.
  const AchievementTriggerInfo* trigger = triggerData_->Find("0");
  ASSERT_NE(trigger, nullptr);
  EXPECT_TRUE(trigger->name == "EXPLORER");
  EXPECT_EQ(trigger->level, 3);
  EXPECT_EQ(trigger->prerequisites.size(), 2u);
  EXPECT_NE(trigger->prerequisites.Find(num::HashedName("ghost")), nullptr);
  EXPECT_EQ(trigger->requiredKeywords.ToString(), "a, b, c");
  EXPECT_TRUE(trigger->excludedKeywords.Contains(num::HashedName("X")));
  ASSERT_EQ(trigger->counterMinimums.size(), 2u);
  EXPECT_EQ(trigger->counterMinimums.Find(num::HashedName("gems"))->value, 2);
  // A bound with no brackets is 0, whereas a trigger name with no brackets means level 1.
  EXPECT_EQ(trigger->counterMinimums.Find(num::HashedName("coins"))->value, 0);
  // Bounds keep negative values; only the trigger's own level is raised to at least 1.
  EXPECT_EQ(trigger->timerMaximums.Find(num::HashedName("run"))->value, -4);
  EXPECT_EQ(trigger->decCounters.ToString(), "d, e");
  EXPECT_EQ(trigger->setKeywords.ToString(), "done");
  EXPECT_EQ(triggerData_->Find("1")->level, 1);  // a level below 1 becomes 1
}

TEST_F(AchievementsTest, MissingTablesLeaveNothingToAward) {
  // Make() is not called here, so the folder holds no tables and both readers log an error and end
  // up empty.
  achievements_.reset();
  data_ = std::make_unique<AchievementData>();
  triggerData_ = std::make_unique<AchievementTriggerData>();
  EXPECT_EQ(data_->Count(), 0);
  EXPECT_EQ(triggerData_->Records().Count(), 0u);
  EXPECT_TRUE(log_.Contains("Unable to load Script from infos/achievements.lua"));
  EXPECT_TRUE(log_.Contains("Unable to load Script from infos/achievementtriggers.lua"));
  Achievements achievements(*data_, *triggerData_, audio_);
  // With no triggers to try, the keyword is still stored, so an engine over empty tables remains
  // usable.
  achievements.SetKeyword("party");
  EXPECT_TRUE(achievements.TestKeyword("party"));
  EXPECT_TRUE(achievements.GetListed().empty());
}

// Each case runs its steps on fresh tables; the award events and the steps' marks ("|") are
// compared in order.
TEST_F(AchievementsTest, TriggerTable) {
  using Steps = std::function<void(Achievements&, std::vector<std::string>&)>;
  // Each case gets the event list as well as the engine, so its steps can push "|" between
  // actions. Awards are notified during the call that causes them, which is why the position of a
  // mark shows which step led to which award.
  const struct {
    const char* what;
    const char* triggers;
    Steps steps;
    const char* expected;
  } cases[] = {
      {"a level-2 trigger fires over level 1, and a level-1 trigger is done after level 2",
       R"({ Name = "Explorer", KeywordsInc = "k1" }, { Name = "Explorer[2]", KeywordsInc = "k2" })",
       [](Achievements& a, std::vector<std::string>& e) {
         a.SetKeyword("k1");
         e.push_back("|");
         a.SetKeyword("k2");
         e.push_back("|");
         // Dropping and setting k1 meets the level-1 condition a second time. Nothing may follow
         // the last mark, as Explorer already stands at level 2.
         a.DropKeyword("k1");
         a.SetKeyword("k1");
       },
       "Explorer:1 | Explorer:2 |"},
      {"level 2 first leaves the level-1 trigger done",
       R"({ Name = "Explorer", KeywordsInc = "k1" }, { Name = "Explorer[2]", KeywordsInc = "k2" })",
       [](Achievements& a, std::vector<std::string>& e) {
         a.SetKeyword("k2");
         e.push_back("|");
         a.SetKeyword("k1");
       },
       "Explorer:2 |"},
      {"a bracketed 0 awards level 1", R"({ Name = "Survivor[0]", KeywordsInc = "k" })",
       [](Achievements& a, std::vector<std::string>&) { a.SetKeyword("k"); }, "Survivor:1"},
      {"IncCounter from 4 to 5 fires a minimum of 5", R"({ Name = "Collector", CounterAbove = "C[5]" })",
       [](Achievements& a, std::vector<std::string>& e) {
         // A counter minimum is inclusive: 4 is too low for 5, and the increment to 5 passes.
         // Timer minimums differ, needing a value above the bound.
         a.SetCounter("C", 4);
         e.push_back("|");
         a.IncCounter("C");
       },
       "| Collector:1"},
      {"DecCounter to 0 fires a maximum of 0; SetCounter to 1 does not",
       R"({ Name = "Survivor", CounterBelow = "D[0]" })",
       [](Achievements& a, std::vector<std::string>& e) {
         // Both 2 and 1 exceed the maximum of 0, so neither call awards anything; only the step
         // from 1 to 0 does.
         a.SetCounter("D", 2);
         a.SetCounter("D", 1);
         e.push_back("|");
         a.DecCounter("D");
       },
       "| Survivor:1"},
      {"an excluded keyword blocks until dropped",
       R"({ Name = "Survivor", KeywordsEx = "x", KeywordsInc = "go" })",
       [](Achievements& a, std::vector<std::string>& e) {
         // The block has to be in place before "go" is set, otherwise the trigger would fire at
         // once. Dropping x later is itself a change that tries the trigger again.
         a.SetKeyword("x");
         a.SetKeyword("go");
         e.push_back("|");
         a.DropKeyword("x");
       },
       "| Survivor:1"},
      {"prerequisites use the trigger's own level, not the level written",
       R"({ Name = "Collector", KeywordsInc = "c1" }, { Name = "Collector[2]", KeywordsInc = "c2" },
          { Name = "Explorer[2]", Achievement = "Collector[1]", KeywordsInc = "go" })",
       [](Achievements& a, std::vector<std::string>& e) {
         // Collector at level 1 doesn't satisfy the Explorer[2] trigger, even though it asks for
         // "Collector[1]". Once c2 raises Collector to 2, Explorer follows without "go" being set
         // again, because an award tries the triggers that depend on it.
         a.SetKeyword("c1");
         a.SetKeyword("go");
         e.push_back("|");
         a.SetKeyword("c2");
       },
       "Collector:1 | Collector:2 Explorer:2"},
      {"chained actions raise, lower and set in turn, firing further triggers",
       R"({ Name = "Collector", KeywordsInc = "a", TriggerIncCounter = "n", TriggerDecCounter = "d",
            TriggerSetKeyword = "b" },
          { Name = "Survivor", CounterAbove = "n[1]" }, { Name = "Explorer", CounterBelow = "d[-1]" },
          { Name = "Ghost", KeywordsInc = "b" })",
       [](Achievements& a, std::vector<std::string>&) { a.SetKeyword("a"); },
       "Collector:1 Survivor:1 Explorer:1 Ghost:1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Make() does not empty the list, so events from the previous case would otherwise run into
    // this one.
    events_.clear();
    Make(std::string("AchievementTriggers = { ") + c.triggers + " }");
    c.steps(*achievements_, events_);
    // In the chained case, setting "a" awards Collector, then its actions run in order: n goes
    // from 0 to 1 and awards Survivor, d goes from 0 to -1 and awards Explorer, and b awards
    // Ghost.
    EXPECT_EQ(Events(), c.expected);
  }
}

TEST_F(AchievementsTest, TimerMinimumPassesOnlyAfterItsValue) {
  Make(R"(AchievementTriggers = { { Name = "Explorer", TimerAbove = "T[60]" } })");
  achievements_->StartTimer("T", false);
  // The timer starts at 1, so 59 ticks bring it to 60. The bound is strict and 60 is not above 60;
  // the 60th tick reaches 61 and fires the trigger from within Update().
  Tick(59);
  EXPECT_EQ(achievements_->GetTimer("T"), 60.0f);
  EXPECT_FALSE(achievements_->IsAwarded("Explorer", 1));
  Tick(1);
  EXPECT_EQ(achievements_->GetTimer("T"), 61.0f);
  EXPECT_EQ(Events(), "Explorer:1");
}

// The timer tests as another condition's trigger meets them: a minimum of 60 passes from 61 on,
// a maximum of 30 up to 29; a timer that never ran fails both.
TEST_F(AchievementsTest, TimerBoundsWhenAnotherConditionTriesThem) {
  // With the start value of 1, ticks 59 and 60 give 60 and 61 around the minimum, and 28 and 29
  // give 29 and 30 around the maximum. The bound -5 is chosen because a reading of 0 would pass
  // it, so that row shows that a timer which never ran fails outright.
  const struct {
    const char* condition;
    int ticks;  // the timer starts at 1; -1: never started
    bool awarded;
  } cases[] = {
      {"TimerAbove = 'T[60]'", 59, false}, {"TimerAbove = 'T[60]'", 60, true},
      {"TimerBelow = 'T[30]'", 28, true},  {"TimerBelow = 'T[30]'", 29, false},
      {"TimerAbove = 'T[-5]'", -1, false}, {"TimerBelow = 'T[30]'", -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.condition) + " after " + std::to_string(c.ticks));
    Make(std::string("AchievementTriggers = { { Name = 'Survivor', KeywordsInc = 'go', ") + c.condition + " } }");
    if (c.ticks >= 0) achievements_->StartTimer("T", false);
    // std::max turns the -1 marker into zero ticks.
    Tick(std::max(c.ticks, 0));
    // Set last, so the timer is already at its final value when this keyword makes the trigger
    // eligible.
    achievements_->SetKeyword("go");
    EXPECT_EQ(achievements_->IsAwarded("Survivor", 1), c.awarded);
  }
}

// The flag restarts from 1 in StartTimer() and discards the value in StopTimer(). Trace: 1 plus 6
// ticks is 7, kept through a stop and three idle ticks; a restart gives 1, two ticks give 3, and
// another restart gives 1 again.
TEST_F(AchievementsTest, TimersResumeRestartAndDiscard) {
  Make();
  achievements_->StartTimer("T", false);
  Tick(6);
  achievements_->StopTimer("T", false);
  Tick(3);
  EXPECT_EQ(achievements_->GetTimer("T"), 7.0f);  // stopped timers do not tick
  achievements_->StartTimer("T", false);
  EXPECT_EQ(achievements_->GetTimer("T"), 7.0f);
  achievements_->StartTimer("T", false);  // running: keeps its level
  EXPECT_EQ(achievements_->GetTimer("T"), 7.0f);
  achievements_->StopTimer("T", false);
  achievements_->StartTimer("T", true);
  EXPECT_EQ(achievements_->GetTimer("T"), 1.0f);
  Tick(2);
  achievements_->StartTimer("T", true);  // running with restart: from 1
  EXPECT_EQ(achievements_->GetTimer("T"), 1.0f);
  achievements_->StopTimer("T", true);
  EXPECT_EQ(achievements_->GetTimer("T"), 0.0f);
}

TEST_F(AchievementsTest, HiddenMilestoneIsRecordedAtTheTriggersLevel) {
  Make();
  // The milestone has to be recorded before the trigger's actions run. "fired" goes to 1, then the
  // action sets "m" again, and the trigger is found done; the other order would recurse up to the
  // depth limit.
  achievements_->SetKeyword("m");
  // The trigger's own action set "m" again: it is done at level 3 and fired once.
  EXPECT_EQ(achievements_->GetCounter("fired"), 1);
  EXPECT_TRUE(achievements_->IsAwarded("milestone", 3));
  EXPECT_FALSE(achievements_->IsAwarded("milestone", 4));
  EXPECT_EQ(Events(), "");  // no achievement of that name: no award, no notice
  EXPECT_EQ(achievements_->GetPendingCount(), 0u);
  EXPECT_EQ(log_.Count(MSG_ERROR, "nested"), 0);
}

TEST_F(AchievementsTest, SelfFeedingTriggersStopWithOneError) {
  // Without a profile nothing is stored, so the trigger is never done and its branching
  // actions meet its conditions again and again.
  Make(R"(AchievementTriggers = { { Name = "Collector", KeywordsEx = "x", TriggerSetKeyword = "x, x, x" } })");
  // Set after Make() so the engine is built normally and only the storing of progress is disabled.
  SetProfile(-1);
  // Every firing sets x three times, so a limit on depth alone would still allow about 3 to the
  // power of 32 firings. One error and at most one event per level show that the whole evaluation
  // is abandoned once the limit is reached.
  achievements_->DropKeyword("x");
  EXPECT_EQ(log_.Count(MSG_ERROR, "Achievement triggers nested deeper than 32 levels"), 1);
  EXPECT_LE(events_.size(), static_cast<size_t>(Achievements::kMaxTriggerDepth));
  // The next change is evaluated afresh and stopped again.
  events_.clear();
  achievements_->DropKeyword("x");
  EXPECT_EQ(log_.Count(MSG_ERROR, "Achievement triggers nested deeper than 32 levels"), 2);
  EXPECT_FALSE(events_.empty());
}

TEST_F(AchievementsTest, SuspendedAnswersNothingAndChangesNothing) {
  Make();
  achievements_->SetKeyword("secret");
  achievements_->SetCounter("gems", 4);
  achievements_->StartTimer("T", false);
  // With a host present, the zero opens below come from the suspension and not from having nothing
  // to open.
  InstallHost();
  achievements_->SetSuspended(true);

  achievements_->SetKeyword("party");
  achievements_->SetCounter("gems", 9);
  achievements_->StartTimer("U", false);
  EXPECT_FALSE(achievements_->TestKeyword("secret"));
  EXPECT_EQ(achievements_->GetCounter("gems"), 0);
  EXPECT_EQ(achievements_->GetTimer("T"), 0.0f);
  EXPECT_FALSE(achievements_->IsAwarded("Ghost", 1));
  // Three of the four achievements: Ghost was awarded before the suspension, but queries answer as
  // if it had not been.
  EXPECT_EQ(achievements_->GetListed().size(), 3u);  // the hidden one counts as not awarded
  Tick(3);
  EXPECT_EQ(host_.opens, 0);
  EXPECT_EQ(achievements_->PopPending(), nullptr);

  achievements_->SetSuspended(false);
  // Changes made while suspended are lost, not queued: "party" is unset, gems is still 4 rather
  // than 9, and T did not advance during the three ticks.
  EXPECT_FALSE(achievements_->TestKeyword("party"));
  EXPECT_EQ(achievements_->GetCounter("gems"), 4);
  EXPECT_EQ(achievements_->GetTimer("T"), 1.0f);
  EXPECT_EQ(achievements_->GetTimer("U"), 0.0f);
  EXPECT_TRUE(achievements_->IsAwarded("Ghost", 1));
  EXPECT_EQ(Events(), "Ghost:1");
}

TEST_F(AchievementsTest, NoticesShowOneAtATimeHighestPriorityFirst) {
  Make();
  InstallHost();
  std::vector<std::string> shown;
  // The address of the local list travels as the listener argument; the lambda captures nothing,
  // so it converts to the plain function pointer the event takes.
  achievements_->GetNoticeEvent().SetListener(
      &shown, [](const AchievementInfo* a, void* list, void*) {
        static_cast<std::vector<std::string>*>(list)->push_back(a->name.GetName());
      },
      nullptr);
  achievements_->SetKeyword("party");
  EXPECT_EQ(achievements_->GetPendingCount(), 3u);
  // The queue is ordered by priority (10, 5, then the default -1), not by the trigger order, which
  // would put Survivor first.
  for (const char* expected : {"Collector", "Explorer", "Survivor"}) {
    SCOPED_TRACE(expected);
    // Notices are handled on every Update(), not only on timer ticks: the steps of 0.1 here add up
    // to less than one second.
    achievements_->Update(0.1f);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), expected);
    EXPECT_EQ(host_.notice.texts["achievement_header"], Info(expected)->header);
    EXPECT_EQ(host_.notice.texts["achievement_body"], Info(expected)->body);
    EXPECT_EQ(host_.notice.images["achievement_icon"], Info(expected)->icon);
    const size_t count = shown.size();
    achievements_->Update(0.1f);  // the panel is still on screen
    EXPECT_EQ(shown.size(), count);
    // Stands in for the player closing the panel; the next notice waits until this is false.
    host_.notice.visible = false;
  }
  EXPECT_EQ(achievements_->GetPendingCount(), 0u);
  EXPECT_EQ(host_.notice.shows, 3);
  // The popup is made once and reused for all three notices.
  EXPECT_EQ(host_.opens, 1);
}

TEST_F(AchievementsTest, WhileHeldTheNoticesStayPendingAndShowOnceReleased) {
  Make();
  InstallHost();
  achievements_->SetKeyword("party");
  achievements_->SetHeld(true);
  // Three frames, so that a notice dropped on any one of them would show in the pending count.
  for (int frame = 0; frame < 3; ++frame) achievements_->Update(0.1f);
  EXPECT_EQ(host_.notice.shows, 0);
  EXPECT_EQ(achievements_->GetPendingCount(), 3u) << "nothing is dropped while held";
  achievements_->SetHeld(false);
  achievements_->Update(0.1f);
  EXPECT_EQ(host_.notice.shows, 1);
  EXPECT_EQ(achievements_->GetPendingCount(), 2u);
}

TEST_F(AchievementsTest, NoticeSoundPlaysWhenTheNoticeShows) {
  // Started so that the sound checks mean something; the manager is otherwise not running and
  // plays nothing.
  StartAudio();
  Make();
  InstallHost();
  achievements_->SetKeyword("party");
  achievements_->Update(0.1f);  // Collector has no sound
  EXPECT_FALSE(audio_.IsSoundPlaying("fanfare"));
  // Without this the panel would still count as on screen, and Explorer's notice, with its sound,
  // would not come up.
  host_.notice.visible = false;
  achievements_->Update(0.1f);  // Explorer's "fanfare"
  EXPECT_TRUE(audio_.IsSoundPlaying("fanfare"));
}

TEST_F(AchievementsTest, WithNotificationsOffAnAwardIsRecordedButNotQueued) {
  // The audio is running and a host is installed, so silence and zero opens can only come from the
  // setting.
  StartAudio();
  Make();
  InstallHost();
  achievements_->SetNotifications(false);
  achievements_->SetKeyword("party");
  EXPECT_TRUE(achievements_->IsAwarded("Explorer", 1));
  EXPECT_EQ(events_.size(), 3u);  // the award event is notified all the same
  EXPECT_EQ(achievements_->GetPendingCount(), 0u);
  achievements_->Update(0.1f);
  EXPECT_EQ(host_.opens, 0);
  EXPECT_EQ(host_.notice.shows, 0);
  EXPECT_FALSE(audio_.IsSoundPlaying("fanfare"));
}

TEST_F(AchievementsTest, NoticeTextIsSetAsPlainText) {
  // The percent signs would be altered if any text were used as a format string. The trigger
  // awards level 2, and levels above 1 add "_2" to the header, body and icon names.
  Make(R"(AchievementTriggers = { { Name = "Percent[2]", KeywordsInc = "k" } })",
       R"(Achievements = { { Name = "Percent", Header = "SCORE_%s_%n", Body = "100%d%%",
                             Icon = "ach/%x" } })");
  InstallHost();
  achievements_->SetKeyword("k");
  // The popup is opened by Update(), and nothing is handed out before it exists. The notice stays
  // queued, as the texts checked next show.
  EXPECT_EQ(achievements_->PopPending(), nullptr);  // no popup yet
  achievements_->Update(0.1f);
  EXPECT_EQ(host_.notice.texts["achievement_header"], "SCORE_%s_%n_2");
  EXPECT_EQ(host_.notice.texts["achievement_body"], "100%d%%_2");
  EXPECT_EQ(host_.notice.images["achievement_icon"], "ach/%x_2");
}

TEST_F(AchievementsTest, NoticePopupThatCannotBeMadeSwitchesNotificationsOff) {
  Make();
  for (const bool installed : {false, true}) {
    SCOPED_TRACE(installed);
    AchievementScreenHost::Install(installed ? &host_ : nullptr);
    host_.loads = false;
    // Needed on the second pass, because the first pass has already switched notifications off.
    achievements_->SetNotifications(true);
    achievements_->Update(0.1f);
    EXPECT_FALSE(achievements_->GetNotifications());
  }
  // Only the second pass reached a host, so one attempt is counted; with no host installed there
  // is nothing to ask.
  EXPECT_EQ(host_.opens, 1);
  achievements_->SetKeyword("party");
  EXPECT_EQ(achievements_->GetPendingCount(), 0u);
  // Switched on again, the next update tries once more.
  host_.loads = true;
  achievements_->SetNotifications(true);
  achievements_->Update(0.1f);
  EXPECT_EQ(host_.opens, 2);
  EXPECT_TRUE(achievements_->GetNotifications());
  achievements_->Update(0.1f);
  // The popup from the successful attempt is kept, so a further update does not open another.
  EXPECT_EQ(host_.opens, 2);
}

// A keyword chunk whose only record is in profile 0's set.
std::string KeywordChunk(const std::string& name, int level) {
  // The header carries the number of sets, 7. Set 0 has a record count of 1 and one record of
  // name, level and a zero byte; the loop adds a count of 0 for each of the other six sets. Adding
  // a set to the format means changing both the 7 and the loop bound.
  ByteImage image;
  image.U32(0x6B776401).U32(0).U32(7);
  image.U32(1).Field(name, 250).U32(static_cast<uint32_t>(level)).U8(0);
  for (int slot = 1; slot < 7; ++slot) image.U32(0);
  return image.U32(0x075DB389).Bytes();
}

TEST_F(AchievementsTest, ChunkLayout) {
  Make();
  achievements_->SetKeyword("secret");  // awards Ghost
  achievements_->SetCounter("gems", 2);
  achievements_->StartTimer("run", false);
  achievements_->StartTimer("clock", false);
  achievements_->StopTimer("clock", false);  // stopped timers are not saved
  achievements_->RecordHiddenAward("milestone", 3);
  // The stores come in a fixed order: keywords, counters, running timers, awards, hidden awards.
  // The explicit length of 4 is needed because the first byte is zero, which would end a plain C
  // string at once.
  const std::string expected = ByteImage()
                                   .Raw(std::string("\x00\x68\x63\x61", 4))
                                   .Raw(KeywordChunk("secret", 1))
                                   .Raw(KeywordChunk("gems", 2))
                                   .Raw(KeywordChunk("run", 1))
                                   .Raw(KeywordChunk("Ghost", 1))
                                   .Raw(KeywordChunk("milestone", 3))
                                   .Raw(std::string("\x3C\x77\x56\x01", 4))
                                   .Bytes();
  EXPECT_EQ(Saved(), expected);
}

TEST_F(AchievementsTest, LoadReplacesTheSavedStoresAndKeepsStoppedTimers) {
  Make();
  achievements_->SetKeyword("secret");
  achievements_->SetCounter("gems", 2);
  achievements_->StartTimer("run", false);
  Tick(4);
  achievements_->RecordHiddenAward("milestone", 3);
  const std::string bytes = Saved();

  // A new object over the same tables, with no progress. The data it is given next must replace
  // what it collects in the meantime, not add to it.
  Remake();
  achievements_->SetKeyword("stale");
  achievements_->StartTimer("clock", false);
  Tick(2);
  achievements_->StopTimer("clock", false);
  ASSERT_TRUE(LoadBytes(bytes));
  EXPECT_TRUE(achievements_->TestKeyword("secret"));
  EXPECT_FALSE(achievements_->TestKeyword("stale"));
  EXPECT_EQ(achievements_->GetCounter("gems"), 2);
  // Saved at 1 plus 4 ticks, so the running timer comes back with its value and not restarted.
  EXPECT_EQ(achievements_->GetTimer("run"), 5.0f);
  EXPECT_TRUE(achievements_->IsAwarded("Ghost", 1));
  EXPECT_TRUE(achievements_->IsAwarded("milestone", 3));
  // The stopped timer is not part of the saved data, so its 1 plus 2 ticks outlast the load.
  EXPECT_EQ(achievements_->GetTimer("clock"), 3.0f);
}

TEST_F(AchievementsTest, DamagedChunksDoNotLoad) {
  Make();
  achievements_->SetKeyword("secret");
  const std::string good = Saved();
  std::string wrongTag = good;
  // The tag is stored low byte first, so this changes its last two hex digits only.
  wrongTag[0] = 0x01;  // 0x61636801
  std::string wrongEnd = good;
  wrongEnd[wrongEnd.size() - 1] = 0x02;
  std::string wrongStore = good;
  wrongStore[4] = 0x02;  // the first keyword chunk claims version 2
  // Besides the three altered copies, the data is cut inside the opening tag, inside the body and
  // one byte short of the end, so a reader that ignored a short read at one of these places would
  // be noticed.
  for (const std::string& bytes : {wrongTag, wrongEnd, wrongStore, good.substr(0, 3), good.substr(0, 300),
                                   good.substr(0, good.size() - 1)}) {
    SCOPED_TRACE(bytes.size());
    // A new object for each attempt, so one failed load can't influence the next.
    Remake();
    EXPECT_FALSE(LoadBytes(bytes));
  }
  Remake();
  // The unaltered bytes must load, otherwise the refusals above would prove nothing.
  EXPECT_TRUE(LoadBytes(good));
}

TEST_F(AchievementsTest, SaveFailsWhenAnyWriteFails) {
  Make();
  achievements_->SetKeyword("secret");
  const uint32_t size = static_cast<uint32_t>(Saved().size());
  // The limits fall before, within and just after the opening four bytes, in the body, and at the
  // closing four bytes. Each makes a different write the first to fail, and Save() must report
  // every one.
  for (const uint32_t limit : {0u, 3u, 4u, 300u, size - 4, size - 1}) {
    SCOPED_TRACE(limit);
    LimitedFile file(limit);
    EXPECT_FALSE(achievements_->Save(file));
  }
  // The exact size has to pass, which shows that the failures above were caused by the limit.
  LimitedFile file(size);
  EXPECT_TRUE(achievements_->Save(file));
}

TEST_F(AchievementsTest, ProgressFigures) {
  Make();
  achievements_->SetCounter("gems", 2);
  achievements_->SetCounter("coins", 7);
  float fraction = 0.0f;
  // Each figure is capped at its own target, so 7 coins of 3 read "3/3". The fraction uses the
  // uncapped sum: (2 + 7) / 5 is 1.8, limited to 1.
  EXPECT_EQ(achievements_->GetProgress(Info("Collector"), &fraction), "2/5 3/3 ");
  EXPECT_EQ(fraction, 1.0f);  // 9 counted against the largest target, 5
  EXPECT_EQ(achievements_->GetProgressText(Info("Collector")), "2/5 3/3 ");

  achievements_->SetCounter("coins", 0);
  achievements_->GetProgress(Info("Collector"), &fraction);
  // With no coins the sum is 2, and 2/5 is 0.4.
  EXPECT_FLOAT_EQ(fraction, 0.4f);

  Make<CombinedProgress>();
  achievements_->SetCounter("gems", 2);
  achievements_->SetCounter("coins", 7);
  // The combined figure sums the counters first, 2 + 7 = 9, and caps the sum at the largest
  // target, 5. The counters had to be set again because Make() began with empty progress.
  EXPECT_EQ(achievements_->GetProgress(Info("Collector"), &fraction), "5/5 ");
  EXPECT_EQ(fraction, 1.0f);

  // Without counter conditions: no figure, and a fraction that hides a progress bar.
  EXPECT_EQ(achievements_->GetProgress(Info("Explorer"), &fraction), "");
  EXPECT_EQ(fraction, -1.0f);
  EXPECT_LT(achievements_->DescribeEntry(Info("Explorer")).fraction, 0.0f);
}

TEST_F(AchievementsTest, EntriesShowLevelsAndLocks) {
  Make<LockedEntries>(R"(AchievementTriggers = { { Name = "Explorer[2]", KeywordsInc = "k" } })");
  AchievementEntryContent locked = achievements_->DescribeEntry(Info("Explorer"));
  EXPECT_EQ(locked.header, "ACH_EXPLORER");
  // The locked variants take the place of a level suffix. Once awarded at level 2, the three names
  // get "_2" instead.
  EXPECT_EQ(locked.body, "ACH_EXPLORER_TXT_locked");
  EXPECT_EQ(locked.icon, "ach/explorer_locked");
  EXPECT_FALSE(locked.awarded);
  achievements_->SetKeyword("k");
  const AchievementEntryContent awarded = achievements_->DescribeEntry(Info("Explorer"));
  EXPECT_EQ(awarded.header, "ACH_EXPLORER_2");
  EXPECT_EQ(awarded.body, "ACH_EXPLORER_TXT_2");
  EXPECT_EQ(awarded.icon, "ach/explorer_2");
  EXPECT_TRUE(awarded.awarded);
  const AchievementEntryContent empty = achievements_->DescribeEntry(nullptr);
  EXPECT_EQ(empty.header + empty.body + empty.progress + empty.icon, "");
  // An empty slot gives a fraction of 0, unlike the negative one of a real achievement without
  // counter conditions.
  EXPECT_EQ(empty.fraction, 0.0f);
}

TEST_F(AchievementsTest, HiddenAchievementsAreListedOnceAwarded) {
  Make();
  EXPECT_EQ(Names(achievements_->GetListed()), (std::vector<std::string>{"Explorer", "Collector", "Survivor"}));
  EXPECT_FALSE(achievements_->IsListed(nullptr));
  // Ghost joins at its place in the table, which is last, so the order of the other entries does
  // not shift.
  achievements_->SetKeyword("secret");
  EXPECT_EQ(Names(achievements_->GetListed()),
            (std::vector<std::string>{"Explorer", "Collector", "Survivor", "Ghost"}));
}

TEST_F(AchievementsTest, TenAchievementsOnPagesOfFour) {
  std::string table = "Achievements = {";
  // The names A0 to A9 follow the table order, so each expected page can be read from its start
  // index. The comma after the last row is valid in Lua.
  for (int i = 0; i < 10; ++i) table += " { Name = \"A" + std::to_string(i) + "\" },";
  Make<FourPerPageAchievements>(kTriggers, table + " }");
  auto& pages = *achievements_;
  const struct {
    int start;
    std::vector<std::string> entries;
    bool next;
    bool previous;
  } expected[] = {
      {0, {"A0", "A1", "A2", "A3"}, true, false},
      {4, {"A4", "A5", "A6", "A7"}, true, true},
      {8, {"A8", "A9", "-", "-"}, false, true},
  };
  for (const auto& page : expected) {
    SCOPED_TRACE(page.start);
    EXPECT_EQ(pages.GetPageStart(), page.start);
    const AchievementPage shown = pages.GetPage(4);
    EXPECT_EQ(Names(shown.entries), page.entries);
    EXPECT_EQ(shown.nextVisible, page.next);
    EXPECT_EQ(shown.previousVisible, page.previous);
    // Moves on for the next pass of the loop and returns whether it moved. On the last page it
    // returns false and leaves the start at 8.
    EXPECT_EQ(pages.NextPage(4), page.next);
  }
  EXPECT_EQ(pages.GetPageStart(), 8);
  // Going back takes the same steps of four, 8 to 4 to 0, and then refuses to go below 0.
  EXPECT_TRUE(pages.PreviousPage());
  EXPECT_TRUE(pages.PreviousPage());
  EXPECT_EQ(pages.GetPageStart(), 0);
  EXPECT_FALSE(pages.PreviousPage());
  pages.NextPage(4);
  pages.RestartPages();
  EXPECT_EQ(pages.GetPageStart(), 0);
}

TEST_F(AchievementsTest, DumpWritesEveryStoreBetweenBanners) {
  Make();
  achievements_->SetKeyword("secret");
  // Removes what was logged before, so the loop below sees only the lines of the dump.
  log_.Clear();
  achievements_->Dump();
  const std::vector<std::string> banners = {
      "========================== ACHIEVEMENT KEYWORDS ===========================",
      "========================== ACHIEVEMENT COUNTERS ===========================",
      "=========================== ACHIEVEMENT TIMERS ============================",
      "======================= ACHIEVEMENT INACTIVE TIMERS =======================",
      "========================== ACHIEVEMENTS TRIGGERED =========================",
      "======================= HIDDEN ACHIEVEMENTS TRIGGERED =====================",
  };
  // Each banner, then the store's own dump, which ends in its rule of '=', then the closing rule.
  const std::string rule(75, '=');
  std::vector<std::string> found;
  std::string previous;
  for (const auto& line : log_.Lines()) {
    // Cuts the message out of a formatted log line: it lies between the first "> " and the level
    // tag, and the 2 skips the "> " itself.
    const size_t start = line.text.find("> ");
    const size_t end = line.text.find("  [MSG_COMMENT]");
    ASSERT_NE(start, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    const std::string text = line.text.substr(start + 2, end - start - 2);
    if (text.find("ACHIEVEMENT") != std::string::npos) {
      EXPECT_EQ(text.size(), 75u);
      EXPECT_NE(line.text.find("achievements.cpp("), std::string::npos);
      found.push_back(text);
    }
    // A store's dump ends in a rule and the closing rule follows directly, so two rules in a row
    // mark the end of a section. A single rule is not enough.
    if (text == rule && previous == rule) found.push_back("closing");
    if (text == "   -> secret   :: 1" || text == "   -> Ghost   :: 1") found.push_back(text);
    previous = text;
  }
  const std::vector<std::string> expected = {
      banners[0], "   -> secret   :: 1", "closing", banners[1], "closing", banners[2], "closing",
      banners[3], "closing", banners[4], "   -> Ghost   :: 1", "closing", banners[5], "closing"};
  EXPECT_EQ(found, expected);
}

TEST_F(AchievementsTest, ProfilesClearAndMoveTheirProgress) {
  Make();
  InstallHost();
  achievements_->SetKeyword("party");
  SetProfile(1);
  achievements_->SetKeyword("secret");
  EXPECT_FALSE(achievements_->IsAwarded("Explorer", 1));  // per profile
  // Three notices from profile 0 and one from profile 1: progress is per profile, but the queue of
  // notices is shared.
  EXPECT_EQ(achievements_->GetPendingCount(), 4u);

  achievements_->ClearAll();
  EXPECT_FALSE(achievements_->IsAwarded("Ghost", 1));
  EXPECT_EQ(achievements_->GetPendingCount(), 4u);  // the notices stay

  achievements_->SetKeyword("secret");
  SetProfile(2);
  achievements_->SetKeyword("party");
  // Removing a profile moves the later ones down by one, so the progress of profile 2 is found at
  // index 1 afterwards. It also empties the shared queue.
  achievements_->RemoveProfile(1);
  EXPECT_EQ(achievements_->GetPendingCount(), 0u);
  SetProfile(1);  // the former profile 2
  EXPECT_TRUE(achievements_->IsAwarded("Explorer", 1));
  EXPECT_FALSE(achievements_->IsAwarded("Ghost", 1));

  // Gives the profile a keyword, an award and a queued notice, so the checks after ClearProfile()
  // have something of each kind to find gone.
  achievements_->SetKeyword("secret");
  achievements_->ClearProfile(1);
  EXPECT_FALSE(achievements_->IsAwarded("Explorer", 1));
  EXPECT_FALSE(achievements_->TestKeyword("secret"));
  EXPECT_EQ(achievements_->GetPendingCount(), 0u);
}

// Keywords follow the first setting alone. When it is off, everything is shared whatever the other
// two say, as the last row shows. When it is on, awards follow the second setting, and milestones
// are shared only if both the second and the third are off.
TEST_F(AchievementsTest, PerProfileSettingsChooseTheSets) {
  // Which of profile 0's progress profile 1 sees, after each setting.
  const struct {
    const char* what;
    bool perProfile;
    bool awards;
    bool hidden;
    bool keywordShared;
    bool awardShared;
    bool milestoneShared;
  } cases[] = {
      {"all per profile", true, true, false, false, false, false},
      {"awards shared", true, false, false, false, true, true},
      {"awards shared, milestones per profile", true, false, true, false, true, false},
      {"all shared", false, true, true, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Make();
    // The settings choose which set is written as well as which is read, so they must be in place
    // before any progress is recorded.
    achievements_->SetPerProfile(c.perProfile);
    achievements_->SetAwardsPerProfile(c.awards);
    achievements_->SetHiddenAwardsPerProfile(c.hidden);
    // The previous case ended on profile 1, and Make() does not change the profile back.
    SetProfile(0);
    achievements_->SetKeyword("secret");
    achievements_->SetKeyword("m");
    SetProfile(1);
    EXPECT_EQ(achievements_->TestKeyword("secret"), c.keywordShared);
    EXPECT_EQ(achievements_->IsAwarded("Ghost", 1), c.awardShared);
    EXPECT_EQ(achievements_->IsAwarded("milestone", 3), c.milestoneShared);
  }
}

TEST_F(AchievementsTest, CompleteAllDrivesEveryCondition) {
  Make();
  achievements_->CompleteAll();
  for (const char* name : {"Explorer", "Collector", "Survivor", "Ghost"}) {
    EXPECT_TRUE(achievements_->IsAwarded(name, 1)) << name;
  }
  // Minimums are overshot by one: the target for gems is 5, so it is left at 6.
  EXPECT_EQ(achievements_->GetCounter("gems"), 6);

  // A timer condition is met in the store; the next tick tries its trigger.
  Make(R"(AchievementTriggers = { { Name = "Explorer", TimerAbove = "T[60]" } })");
  achievements_->CompleteAll();
  // For timers the extra one is needed, since a minimum of 60 passes only from 61 on. Setting the
  // value does not try the trigger; that happens on a tick.
  EXPECT_EQ(achievements_->GetTimer("T"), 61.0f);
  EXPECT_FALSE(achievements_->IsAwarded("Explorer", 1));
  Tick(1);
  EXPECT_TRUE(achievements_->IsAwarded("Explorer", 1));
}

}  // namespace
