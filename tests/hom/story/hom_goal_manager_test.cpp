/*
 * Drives a goal manager over small goal, chapter and checkpoint tables and checks the state number
 * it leaves in each goal and group. The usual path is to change the keyword store or the
 * checkpoint tracker, call Reset() or Update(), then read the state back from the shared goal
 * table and the names collected by the callbacks. The numbers seen are 0 for a goal left out, 1
 * for not started, 2 for started and 3 for completed. Later cases cover group collection, debug
 * menu entries, a condition that refers to itself and a run without a keyword store.
 */
#include "hom/story/hom_goal_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/actions/hom_action_trigger_events.h"
#include "hom/checkpoints/checkpoint_manager.h"
#include "hom/data/hint_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/save/keyword_hooks.h"
#include "tests/support/data_folder.h"
#include "tests/support/keyword_store.h"
#include "tests/support/log_capture.h"
#include "ui/dev/debug_menu.h"

namespace {

using hom::GoalGroupInfo;
using hom::GoalInfo;
using Names = std::vector<std::string>;

// "later" shares `has_key` with "open_door", so when both keywords of "later" are set only its
// chapter can hold it back. "plain" has no condition at all, and "elsewhere" is the one entry with
// a Subgame.
constexpr const char* kManagerGoals = R"({
  { Name = "open_door", GroupName = "hall", IncludeKeywords = "has_key", ExcludeKeywords = "door_open" },
  { Name = "plain", GroupName = "hall" },
  { Name = "later", GroupName = "cellar", Chapter = "two", IncludeKeywords = "has_key", ExcludeKeywords = "x" },
  { Name = "by_checkpoint", GroupName = "cellar", CheckpointStart = "arrive", CheckpointDone = "door" },
  { Name = "elsewhere", GroupName = "attic", Subgame = "bonus", IncludeKeywords = "in_attic",
    ExcludeKeywords = "attic_done" },
})";
// Chapter "two" is current only once "reached_two" is set.
constexpr const char* kManagerChapters = R"({ { Name = "one" }, { Name = "two", Keywords = "reached_two" } })";
constexpr const char* kCheckpoints = R"({
  { Name = "arrive", Group = "g" }, { Name = "door", Group = "g", IsMilestone = true },
})";

// The flag starts false and is read on each call, so a test can switch the menus on after the
// fixture is built, as long as it does so before the Reset() that should see it.
class DebugMenuOptions : public hom::HOMSysOpt {
 public:
  bool ShowsDebugMenus() override { return debugMenus; }
  bool debugMenus = false;
};

// Disables the goals of other subgames than the current profile mode.
class SubgameGoalManager : public HOMGoalManager {
 public:
  using HOMGoalManager::HOMGoalManager;

 protected:
  bool FiltersBySubgame() override { return true; }
};

// The tables of each test read from its own folder, a keyword store with profile 0 current and a
// manager whose notifications are written to `reported` as "started <goal>", "completed <goal>",
// "group started <group>" and "group completed <group>".
class HOMGoalManagerTest : public ::testing::Test {
 protected:
  HOMGoalManagerTest() { Use(kManagerGoals); }
  // The debug menu is a singleton that outlives the test. This body runs before the members are
  // destroyed, so both categories are emptied while the manager still exists.
  ~HOMGoalManagerTest() override {
    dd::DebugMenu::Instance().RemoveCategory("Goals");
    dd::DebugMenu::Instance().RemoveCategory("Goals and hints");
  }

  // Builds a complete set of tables, tracker and manager, replacing the previous one. The keyword
  // store is left as it is, so keywords set earlier also apply to the new manager. `Manager` may
  // be a subclass, since it is held through a HOMGoalManager pointer.
  template <typename Manager = HOMGoalManager>
  void Use(const std::string& goals) {
    // The old manager was constructed over the tables and tracker replaced below, so it has to go
    // first.
    manager_.reset();
    goals_ = data_.Read<hom::GoalData>(goals);
    chapters_ = data_.Read<hom::ChapterData>(kManagerChapters);
    checkpoints_ = data_.Read<hom::CheckpointManager>(kCheckpoints);
    tracker_ = std::make_unique<hom::HOMActionTriggerEvents>(*checkpoints_, *chapters_);
    tracker_->Recompute(hom::ReachedSource::kProfile);
    manager_ = std::make_unique<Manager>(*goals_, *chapters_, *tracker_);
    // The second argument comes back as `names` in NoteGoal or NoteGroup, which is how one static
    // function fills different lists. The lists are fixture members, so their addresses stay valid
    // across Use().
    manager_->SetGoalStartedCallback(&NoteGoal, &started_);
    manager_->SetGoalCompletedCallback(&NoteGoal, &completed_);
    manager_->SetGroupStartedCallback(&NoteGroup, &groupsStarted_);
    manager_->SetGroupCompletedCallback(&NoteGroup, &groupsCompleted_);
  }
  // Adds to the keywords already present; a test that wants an exact set clears the store first.
  // The tests then call Update() or Reset() to have the goals evaluated.
  void Set(const std::string& keywords) {
    store_.Store().SetKeywords(keywords, HOMGameRMS::KeywordStorage::Permanent, 0, HOMGameRMS::KeywordNotify::Silent);
  }
  // The lookup result is dereferenced unchecked, so the goal must exist in the current table.
  int32_t StateOf(const std::string& goal) const { return goals_->FindGoal(goal)->state; }
  void ClearReports() {
    started_.clear();
    completed_.clear();
    groupsStarted_.clear();
    groupsCompleted_.clear();
  }
  static void NoteGoal(GoalInfo* goal, void* names) { static_cast<Names*>(names)->push_back(goal->name); }
  static void NoteGroup(GoalGroupInfo* group, void* names) { static_cast<Names*>(names)->push_back(group->name); }
  // Label and category must both match, because the same label can be listed under either
  // category. The pointer belongs to the menu and is good only while the entry stays listed.
  static const dd::DebugMenu::Item* MenuEntry(const std::string& label, const std::string& category) {
    for (const auto& item : dd::DebugMenu::Instance().GetItems()) {
      if (item->label == label && item->category == category) return item.get();
    }
    return nullptr;
  }

  DebugMenuOptions options_;
  DataFolder data_;
  ScopedKeywordStore store_;
  LogCapture log_;
  // Members are destroyed in reverse order: the manager goes before the tracker, and the tracker
  // before the checkpoints and chapters it was built on.
  std::unique_ptr<hom::GoalData> goals_;
  std::unique_ptr<hom::ChapterData> chapters_;
  std::unique_ptr<hom::CheckpointManager> checkpoints_;
  std::unique_ptr<hom::HOMActionTriggerEvents> tracker_;
  std::unique_ptr<HOMGoalManager> manager_;
  Names started_;
  Names completed_;
  Names groupsStarted_;
  Names groupsCompleted_;
};

TEST_F(HOMGoalManagerTest, AGoalStartsWithItsIncludeKeywordsAndCompletesWithItsExcludeKeywords) {
  manager_->Reset();
  const struct {
    const char* keywords;
    int32_t state;
    Names started;
    Names completed;
  } steps[] = {
      {"", 1, {}, {}},
      {"has_key", 2, {"open_door"}, {}},
      {"has_key, door_open", 3, {}, {"open_door"}},
      {"door_open", 1, {}, {}},
  };
  // One manager runs through all the steps, so each starts from the state the last one left: 1, 2,
  // 3, then back to 1 when `has_key` is gone, with nothing reported for that return.
  for (const auto& step : steps) {
    SCOPED_TRACE(step.keywords);
    // Without this, `has_key` would survive into the last step and the goal would stay at 3.
    store_.Clear();
    Set(step.keywords);
    ClearReports();
    manager_->Update();
    EXPECT_EQ(StateOf("open_door"), step.state);
    EXPECT_EQ(started_, step.started);
    EXPECT_EQ(completed_, step.completed);
  }
  // A goal without conditions is never listed nor reported.
  EXPECT_EQ(StateOf("plain"), 0);
}

TEST_F(HOMGoalManagerTest, BothKeywordsInOneStepReportTheStartThenTheCompletion) {
  manager_->Reset();
  ClearReports();
  Set("has_key, door_open");
  // A single update takes the goal from 1 to 3, yet the start is still reported. The group
  // completes as well, although "plain", its other goal, stays at 0.
  manager_->Update();
  EXPECT_EQ(started_, Names{"open_door"});
  EXPECT_EQ(completed_, Names{"open_door"});
  EXPECT_EQ(groupsStarted_, Names{"hall"});
  EXPECT_EQ(groupsCompleted_, Names{"hall"});
  EXPECT_TRUE(manager_->GetGoalsInProgress().empty());
}

TEST_F(HOMGoalManagerTest, AGoalOfAnotherChapterStaysNotStarted) {
  Set("has_key, x");
  manager_->Reset();
  EXPECT_EQ(StateOf("later"), 1);
  // `has_key` and `x` are still stored, so once the chapter is current the next update moves the
  // goal straight from 1 to 3.
  Set("reached_two");
  manager_->Update();
  EXPECT_EQ(StateOf("later"), 3);
}

TEST_F(HOMGoalManagerTest, GoalsOfAnotherSubgameAreDisabledWhenTheManagerFiltersThem) {
  Set("has_key, in_attic");
  manager_->Reset();
  EXPECT_EQ(StateOf("elsewhere"), 2);
  // `in_attic` is still set, so the 0 below comes from the subgame filter. "open_door" names no
  // subgame and is unaffected.
  Use<SubgameGoalManager>(kManagerGoals);
  manager_->Reset();
  EXPECT_EQ(StateOf("elsewhere"), 0);
  EXPECT_EQ(StateOf("open_door"), 2);
}

TEST_F(HOMGoalManagerTest, CheckpointGoalsFollowTheirCheckpointsAndForceCompleteReachesThem) {
  manager_->Reset();
  EXPECT_EQ(StateOf("by_checkpoint"), 1);
  tracker_->ReachByName("arrive");
  manager_->Update();
  EXPECT_EQ(StateOf("by_checkpoint"), 2);
  // Forcing a checkpoint goal reaches its CheckpointDone entry, "door"; the goal's own state is
  // read as 3 after the following update.
  manager_->ForceComplete(goals_->FindGoal("by_checkpoint"));
  EXPECT_TRUE(tracker_->IsReached("door", hom::PassedRule::kReachedOnly, hom::GroupScope::kAnyGroup));
  manager_->Update();
  EXPECT_EQ(StateOf("by_checkpoint"), 3);

  Set("has_key");
  manager_->Update();
  manager_->ForceComplete(goals_->FindGoal("open_door"));
  manager_->Update();
  EXPECT_EQ(StateOf("open_door"), 3);
}

TEST_F(HOMGoalManagerTest, StartedGroupsAreTheMostRecentInIndexOrder) {
  std::string goals = "{";
  // Each goal gets its own group, so group index and name agree. The comma after the last entry is
  // valid in a Lua table.
  for (int i = 0; i < 7; ++i) goals += " { Name = 'g" + std::to_string(i) + "', GroupName = 'G" + std::to_string(i) + "', IncludeKeywords = 'k' },";
  Use(goals + " }");
  manager_->Reset();
  // Written straight into the groups, with no update afterwards that could recompute them. G1 to
  // G6 are at 2 or above; a limit of 5 drops the lowest index, G1, and keeps the rest ascending.
  // With the flag true only the groups at 3 remain, G2 and G6.
  const int32_t states[] = {1, 2, 3, 2, 2, 2, 3};
  for (int i = 0; i < 7; ++i) goals_->Find("G" + std::to_string(i))->state = states[i];
  std::vector<GoalGroupInfo*> groups;
  manager_->CollectStartedGroups(groups, false, 5);
  Names names;
  for (const GoalGroupInfo* group : groups) names.push_back(group->name);
  EXPECT_EQ(names, (Names{"G2", "G3", "G4", "G5", "G6"}));
  groups.clear();
  manager_->CollectStartedGroups(groups, true, -1);
  EXPECT_EQ(groups.size(), 2u);
  groups.clear();
  manager_->CollectAllGroups(groups);
  EXPECT_EQ(groups.size(), 7u);
}

TEST_F(HOMGoalManagerTest, WithDebugMenusAStartedGoalOffersItsForcedCompletionUntilCompleted) {
  options_.debugMenus = true;
  manager_->Reset();
  Set("has_key");
  manager_->Update();
  const dd::DebugMenu::Item* entry = MenuEntry("Force complete open_door", "Goals");
  ASSERT_NE(entry, nullptr);
  // Invokes the entry with its own stored arguments. The next update removes the entry, so `entry`
  // must not be used after that.
  entry->action(entry->argument1, entry->argument2);
  manager_->Update();
  EXPECT_EQ(StateOf("open_door"), 3);
  EXPECT_EQ(MenuEntry("Force complete open_door", "Goals"), nullptr);
  // A rebuild lists the goals in progress under the other menu.
  Set("in_attic");
  manager_->Reset();
  EXPECT_NE(MenuEntry("Force complete elsewhere", "Goals and hints"), nullptr);
}

// A goal's condition that asks about the goal itself must not recurse.
TEST_F(HOMGoalManagerTest, AConditionAskingWhetherItsOwnGoalStartedGetsFalseAndOneAssert) {
  Use(R"({ { Name = "self", GroupName = "G", IncludeKeywords = "%c:goalstart[self]" } })");
  // `inner` starts at -1, so the 0 expected later also proves that the hook ran. The outer call
  // evaluates the condition, the hook asks about the same goal again and gets false, and the outer
  // call still returns the hook's true.
  GoalInfo* self = goals_->FindGoal("self");
  int inner = -1;
  hom::KeywordHooks::Instance().evaluateComplexLogic = [this, self, &inner](const std::string&, hom::HOMRoom*) {
    inner = manager_->IsGoalStarted(self) ? 1 : 0;
    return true;
  };
  EXPECT_TRUE(manager_->IsGoalStarted(self));
  EXPECT_EQ(inner, 0);
  EXPECT_EQ(log_.Count(MSG_FATAL, "--- PROGRAMMER ASSERT!!! ---"), 1);
}

}  // namespace

namespace {

// No ScopedKeywordStore exists here. Include and exclude conditions then both count as met, so
// Reset() takes the goal directly to 3, and a completed goal still answers true to
// IsGoalStarted(). A null goal is accepted by both calls at the end.
TEST(HOMGoalManagerWithoutStoreTest, KeywordConditionsCountAsMetAndForcedCompletionDoesNothing) {
  DataFolder data;
  auto goals = data.Read<hom::GoalData>(R"({ { Name = "door", GroupName = "G", IncludeKeywords = "a", ExcludeKeywords = "b" } })");
  const auto chapters = data.Read<hom::ChapterData>("{}");
  const auto checkpoints = data.Read<hom::CheckpointManager>("{}");
  hom::HOMActionTriggerEvents tracker(*checkpoints, *chapters);
  HOMGoalManager manager(*goals, *chapters, tracker);
  manager.Reset();
  GoalInfo* door = goals->FindGoal("door");
  EXPECT_TRUE(manager.IsGoalStarted(door));
  EXPECT_TRUE(manager.IsGoalComplete(door));
  EXPECT_EQ(door->state, 3);
  manager.ForceComplete(nullptr);
  EXPECT_FALSE(manager.IsGoalStarted(nullptr));
}

}  // namespace
