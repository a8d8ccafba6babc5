/*
 * Tracks the progress of goals and goal groups by testing their keywords or checkpoints and
 * storing the resulting state in the goal records themselves. Rebuild indexes the groups by id,
 * decides which goals are disabled and sets first states without calling the callbacks. Update
 * tests everything again, compares old states with new ones and reports each rise to started or
 * complete. Reset empties the lists and runs both in that order. Debug menu entries can force a
 * goal's completion conditions to hold, which a later Update then picks up.
 */
#include "hom/story/hom_goal_manager.h"

#include <algorithm>
#include <memory>

#include "core/hash_name.h"
#include "core/log.h"
#include "hom/actions/hom_action_trigger_events.h"
#include "hom/data/hint_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/save/hom_game_rms.h"
#include "hom/save/hom_profile_data.h"
#include "ui/dev/debug_menu.h"

using hom::GoalGroupInfo;
using hom::GoalInfo;

namespace {

constexpr const char* kBrokenInvariant = "--- PROGRAMMER ASSERT!!! ---";
constexpr const char* kRebuildMenu = "Goals and hints";
constexpr const char* kStartedMenu = "Goals";
constexpr int kForceEntryOrder = 0;

// The numeric order matters: the code compares states with < and >=, so disabled must stay lowest
// and complete highest.
constexpr int32_t kDisabled = 0;
constexpr int32_t kNotStarted = 1;
constexpr int32_t kInProgress = 2;
constexpr int32_t kComplete = 3;

// Each predicate's own flag: set while it runs, so that a condition asking the same predicate
// again is refused rather than recursing.
bool goalStartedBusy = false;
bool goalCompleteBusy = false;
bool groupStartedBusy = false;
bool groupCompleteBusy = false;

// False, with the programmer assert, when the predicate is running already.
bool Enter(bool busy) {
  // This only tests the flag. The caller raises it through ScopedRestore after passing, so a
  // refused inner call leaves the outer call's flag set.
  if (busy) LOG_FATAL(kBrokenInvariant);
  return !busy;
}

// The label doubles as the key for removing the entry, so adding and removing must both build it
// here.
std::string ForceLabel(const GoalInfo& goal) { return "Force complete " + goal.name; }

bool ShowsDebugMenus() {
  hom::HOMSysOpt* options = hom::HOMSysOpt::Instance();
  return options && options->ShowsDebugMenus();
}

// Every condition holds; without a keyword store keyword conditions count as met.
bool KeywordsHold(const std::vector<std::string>& conditions) {
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (!store) return true;
  // An empty list holds: a keyword goal without include keywords counts as started, and one
  // without exclude keywords as complete.
  return std::all_of(conditions.begin(), conditions.end(), [store](const std::string& condition) {
    return store->TestKeywords(condition, HOMGameRMS::KeywordMatch::All, nullptr);
  });
}

}  // namespace

std::unique_ptr<HOMGoalManager>& HOMGoalManager::InstanceSlot() {
  static std::unique_ptr<HOMGoalManager> manager;
  return manager;
}

HOMGoalManager* HOMGoalManager::Instance() {
  std::unique_ptr<HOMGoalManager>& manager = InstanceSlot();
  // Without system options the answer is null and the next call tries again, so callers must check
  // the result.
  if (!manager && hom::HOMSysOpt::Instance()) manager = hom::HOMSysOpt::Instance()->CreateGoalManager();
  return manager.get();
}

void HOMGoalManager::DestroyInstance() { InstanceSlot().reset(); }

HOMGoalManager::HOMGoalManager()
    : HOMGoalManager(hom::GoalData::Instance(), hom::ChapterData::Instance(), hom::HOMActionTriggerEvents::Instance()) {}

HOMGoalManager::HOMGoalManager(hom::GoalData& goals, const hom::ChapterData& chapters,
                               hom::CheckpointTracker& checkpoints)
    : goals_(goals), chapters_(chapters), checkpoints_(checkpoints) {}

HOMGoalManager::~HOMGoalManager() {
  // The menu callback is static and reaches the manager through this pointer. Another manager that
  // has since taken it over keeps it.
  if (menuManager_ == this) menuManager_ = nullptr;
}

bool HOMGoalManager::IsGoalStarted(const GoalInfo* goal) {
  if (!Enter(goalStartedBusy)) return false;
  ScopedRestore<bool> busy(&goalStartedBusy, true);
  if (!goal || goal->state == kDisabled) return false;
  // A goal tied to a chapter counts as started only while that chapter is the current one.
  // IsGoalComplete makes no such test.
  if (!goal->chapter.empty() && !chapters_.IsCurrentChapter(goal->chapter, hom::ChapterMatch::Exact)) return false;
  if (goal->usesCheckpoints) {
    return goal->startCheckpoints.empty() ||
           checkpoints_.AreReached(goal->startCheckpoints, hom::PassedRule::kOrPassed, hom::GroupScope::kSameGroup,
                                   hom::ListRule::kAny);
  }
  return KeywordsHold(goal->includeKeywords);
}

bool HOMGoalManager::IsGoalComplete(const GoalInfo* goal) {
  if (!Enter(goalCompleteBusy)) return false;
  ScopedRestore<bool> busy(&goalCompleteBusy, true);
  if (!goal || goal->state == kDisabled) return false;
  if (goal->usesCheckpoints) {
    return checkpoints_.AreReached(goal->doneCheckpoints, hom::PassedRule::kOrPassed, hom::GroupScope::kSameGroup,
                                   hom::ListRule::kAny);
  }
  return KeywordsHold(goal->excludeKeywords);
}

bool HOMGoalManager::IsGroupStarted(const GoalGroupInfo* group) {
  if (!Enter(groupStartedBusy)) return false;
  ScopedRestore<bool> busy(&groupStartedBusy, true);
  if (!group) return false;
  // With no enabled goal the answer is false, whereas IsGroupComplete answers true for the same
  // group.
  return std::any_of(group->goals.begin(), group->goals.end(), [this](const std::unique_ptr<GoalInfo>& goal) {
    return goal->state != kDisabled && IsGoalStarted(goal.get());
  });
}

bool HOMGoalManager::IsGroupComplete(const GoalGroupInfo* group) {
  if (!Enter(groupCompleteBusy)) return false;
  ScopedRestore<bool> busy(&groupCompleteBusy, true);
  if (!group) return false;
  return std::all_of(group->goals.begin(), group->goals.end(), [this](const std::unique_ptr<GoalInfo>& goal) {
    return goal->state == kDisabled || IsGoalComplete(goal.get());
  });
}

bool HOMGoalManager::IsDisabled(GoalInfo& goal) {
  // A goal without any condition is disabled, since its empty keyword lists would otherwise count
  // as met at once.
  if (goal.startCheckpoints.empty() && goal.doneCheckpoints.empty() && goal.includeKeywords.empty() &&
      goal.excludeKeywords.empty()) {
    return true;
  }
  if (FiltersBySubgame() && HOMGameRMS::Instance()) {
    // A goal that names no subgame belongs to the main mode, so it is disabled while another mode
    // is current.
    const std::string subgame = goal.subgame.empty() ? HOMProfileData::MainModeName() : goal.subgame;
    if (HashName(subgame, true) != HashName(HOMGameRMS::GetCurrentModeName(), true)) return true;
  }
  return !AcceptsGoal(&goal);
}

void HOMGoalManager::Rebuild() {
  // One slot per record, indexed by id. With three records, ids 0 to 2 are kept and others are
  // left out; a slot no group claims stays null, hence the null checks in the walks over groups_.
  groups_.assign(goals_.Records().Count(), nullptr);
  for (const auto& [hash, group] : goals_.Records()) {
    if (group->id >= 0 && group->id < static_cast<int32_t>(groups_.size())) groups_[group->id] = group;
  }
  for (GoalGroupInfo* group : groups_) {
    if (!group || group->state == kDisabled) continue;
    bool allStarted = true;
    bool allComplete = true;
    for (const std::unique_ptr<GoalInfo>& owned : group->goals) {
      GoalInfo* goal = owned.get();
      // The state is lifted before the tests because the predicates refuse a disabled goal. Update
      // skips disabled goals, so it is here that a goal can become enabled again.
      goal->state = kNotStarted;
      if (IsDisabled(*goal)) {
        goal->state = kDisabled;
        continue;
      }
      if (IsGoalStarted(goal)) goal->state = kInProgress;
      if (IsGoalComplete(goal)) goal->state = kComplete;
      allStarted = allStarted && goal->state > kNotStarted;
      allComplete = allComplete && goal->state > kInProgress;
      // Appends without clearing; Reset empties both progress lists before it calls Rebuild.
      if (goal->state == kInProgress) goalsInProgress_.push_back(goal);
    }
    // With one goal complete (3) and one in progress (2), allStarted holds and allComplete does
    // not, so the group is in progress.
    group->state = allComplete ? kComplete : allStarted ? kInProgress : kNotStarted;
  }
  for (GoalGroupInfo* group : groups_) {
    if (group && group->state == kInProgress) groupsInProgress_.push_back(group);
  }
  if (!ShowsDebugMenus()) return;
  for (GoalInfo* goal : goalsInProgress_) AddForceEntry(goal, kRebuildMenu);
}

void HOMGoalManager::Update() {
  goalsInProgress_.clear();
  groupsInProgress_.clear();
  // Changes are gathered in locals and reported after the walk, so callbacks see all states
  // settled, and a callback that refills the member lists does not disturb these.
  std::vector<GoalInfo*> goalsStarted;
  std::vector<GoalInfo*> goalsCompleted;
  std::vector<GoalGroupInfo*> groupsStarted;
  std::vector<GoalGroupInfo*> groupsCompleted;
  for (GoalGroupInfo* group : groups_) {
    if (!group || group->state == kDisabled) continue;
    bool allComplete = true;
    bool anyStarted = false;
    for (const std::unique_ptr<GoalInfo>& owned : group->goals) {
      GoalInfo* goal = owned.get();
      if (goal->state == kDisabled) continue;
      const int32_t old = goal->state;
      const bool started = IsGoalStarted(goal);
      const bool complete = IsGoalComplete(goal);
      // Not started wins over complete, so a state can also fall, for example when the goal's
      // chapter is no longer current. A fall is not reported, but a later rise is reported again.
      goal->state = !started ? kNotStarted : complete ? kComplete : kInProgress;
      if (goal->state == kInProgress) goalsInProgress_.push_back(goal);
      // A goal can jump from 1 to 3 in one pass; it then passes both tests and is reported as
      // started and as completed.
      if (old < kInProgress && goal->state >= kInProgress) goalsStarted.push_back(goal);
      if (old < kComplete && goal->state == kComplete) goalsCompleted.push_back(goal);
      // This uses the raw answer rather than the state: a goal whose completion holds before it
      // has started still counts towards the group's completion.
      allComplete = allComplete && complete;
      anyStarted = anyStarted || started;
    }
    const int32_t old = group->state;
    group->state = !anyStarted ? kNotStarted : allComplete ? kComplete : kInProgress;
    if (old < kInProgress && group->state >= kInProgress) groupsStarted.push_back(group);
    if (old < kComplete && group->state == kComplete) groupsCompleted.push_back(group);
    if (group->state == kInProgress) groupsInProgress_.push_back(group);
  }
  // Starts go out before completions and goals before groups. A goal that does both in one pass
  // thus gets its menu entry first and loses it afterwards.
  for (GoalInfo* goal : goalsStarted) OnGoalStarted(goal);
  for (GoalInfo* goal : goalsCompleted) OnGoalCompleted(goal);
  for (GoalGroupInfo* group : groupsStarted) OnGroupStarted(group);
  for (GoalGroupInfo* group : groupsCompleted) OnGroupCompleted(group);
}

void HOMGoalManager::Reset() {
  groups_.clear();
  groupsInProgress_.clear();
  goalsInProgress_.clear();
  Rebuild();
  Update();
}

void HOMGoalManager::CollectGroups(std::vector<GoalGroupInfo*>& groups, int32_t minState, int maxCount) const {
  // Walks from the highest id down and inserts at the front, so the limit keeps the highest ids
  // while the result stays in ascending order. With groups 0 to 4 all matching, an empty vector
  // and maxCount 2, the result is 3, 4. Entries already in the vector count towards the limit; a
  // negative limit means none.
  for (auto it = groups_.rbegin(); it != groups_.rend(); ++it) {
    if (maxCount >= 0 && static_cast<int>(groups.size()) >= maxCount) return;
    GoalGroupInfo* group = *it;
    if (group && group->state != kDisabled && group->state >= minState) groups.insert(groups.begin(), group);
  }
}

void HOMGoalManager::CollectStartedGroups(std::vector<GoalGroupInfo*>& groups, bool completedOnly, int maxCount) const {
  // Without completedOnly the threshold is in progress, which lets completed groups through as
  // well.
  CollectGroups(groups, completedOnly ? kComplete : kInProgress, maxCount);
}

void HOMGoalManager::CollectAllGroups(std::vector<GoalGroupInfo*>& groups) const { CollectGroups(groups, kNotStarted, -1); }

void HOMGoalManager::ForceComplete(GoalInfo* goal) {
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (!store) return;
  if (!goal) {
    LOG_FATAL(kBrokenInvariant);
    return;
  }
  // The goal's state is not touched here. Only its conditions are made to hold, and Update derives
  // the new state and fires the callbacks.
  if (goal->usesCheckpoints) {
    for (const std::string& name : goal->doneCheckpoints) checkpoints_.ReachByName(name);
    return;
  }
  for (const std::string& condition : goal->excludeKeywords) {
    // Conditions that already hold are skipped, so their keywords are not set and notified a
    // second time.
    if (!store->TestKeywords(condition, HOMGameRMS::KeywordMatch::All, nullptr)) {
      store->SetKeywords(condition, HOMGameRMS::KeywordStorage::Permanent, 0, HOMGameRMS::KeywordNotify::Notify);
    }
  }
}

void HOMGoalManager::AddForceEntry(GoalInfo* goal, const char* menu) {
  // The entry carries just the goal's address, so the manager that added the latest entry is
  // remembered for RunForceComplete.
  menuManager_ = this;
  dd::DebugMenu::Instance().AddItem(ForceLabel(*goal), menu, kForceEntryOrder, true, &RunForceComplete,
                                    reinterpret_cast<uintptr_t>(goal), 0, nullptr, 0);
}

void HOMGoalManager::RunForceComplete(uintptr_t goalAddress, uintptr_t) {
  if (!menuManager_) return;
  // An entry may outlive the goals of another manager: only this manager's goals are completed.
  auto* goal = reinterpret_cast<GoalInfo*>(goalAddress);
  for (const GoalGroupInfo* group : menuManager_->groups_) {
    if (!group) continue;
    for (const std::unique_ptr<GoalInfo>& owned : group->goals) {
      // The address is only compared until it matches an owned goal, so an entry whose goal is
      // gone is never dereferenced.
      if (owned.get() == goal) {
        menuManager_->ForceComplete(goal);
        return;
      }
    }
  }
}

void HOMGoalManager::OnGoalStarted(GoalInfo* goal) {
  if (!goal) {
    LOG_FATAL(kBrokenInvariant);
    return;
  }
  if (goalStarted_.callback) goalStarted_.callback(goal, goalStarted_.user);
  if (ShowsDebugMenus()) AddForceEntry(goal, kStartedMenu);
}

void HOMGoalManager::OnGoalCompleted(GoalInfo* goal) {
  if (!goal) {
    LOG_FATAL(kBrokenInvariant);
    return;
  }
  if (goalCompleted_.callback) goalCompleted_.callback(goal, goalCompleted_.user);
  if (ShowsDebugMenus()) dd::DebugMenu::Instance().RemoveItem(ForceLabel(*goal), kStartedMenu);
}

void HOMGoalManager::OnGroupStarted(GoalGroupInfo* group) {
  if (groupStarted_.callback) groupStarted_.callback(group, groupStarted_.user);
}

void HOMGoalManager::OnGroupCompleted(GoalGroupInfo* group) {
  if (groupCompleted_.callback) groupCompleted_.callback(group, groupCompleted_.user);
}
