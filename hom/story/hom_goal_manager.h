#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hom {
class ChapterData;
class CheckpointTracker;
class GoalData;
struct GoalGroupInfo;
struct GoalInfo;
}  // namespace hom

// The player's current objectives: every goal and goal group of "infos/goals.lua" in one of four
// states (0 disabled, 1 not started, 2 in progress, 3 complete), evaluated from keyword
// conditions or checkpoints, with the lists of what is in progress and notifications when goals
// and groups start or complete. The states live in the table's records and are never saved: the
// game state recomputes them (Reset) on entering, and the room (Update) after re-evaluating its
// items. The system options' CreateGoalManager makes the process's one. Main thread only.
class HOMGoalManager {
 public:
  using GoalCallback = void (*)(hom::GoalInfo* goal, void* user);
  using GroupCallback = void (*)(hom::GoalGroupInfo* group, void* user);

  // The process's manager, made by the system options on first use over the process's tables;
  // null while there are no system options.
  static HOMGoalManager* Instance();
  // The process's manager when one was made; never makes one (for those letting go of it).
  static HOMGoalManager* Existing() { return InstanceSlot().get(); }
  // Drops the process's manager; the next run's system options make a new one.
  static void DestroyInstance();

  // Over the process's goal, chapter and checkpoint tables.
  HOMGoalManager();
  // Over tables of the caller's, which outlive the manager.
  HOMGoalManager(hom::GoalData& goals, const hom::ChapterData& chapters, hom::CheckpointTracker& checkpoints);
  virtual ~HOMGoalManager();
  HOMGoalManager(const HOMGoalManager&) = delete;
  HOMGoalManager& operator=(const HOMGoalManager&) = delete;

  // Re-evaluates every enabled goal and group; reports goals started, goals completed, groups
  // started and groups completed, in that order.
  virtual void Update();
  // Empties the lists, rebuilds them from the table and updates.
  virtual void Reset();
  virtual void Rebuild();

  // A goal started or completed during the check is answered false with a programmer assert:
  // each predicate refuses to be asked again while it runs.
  bool IsGoalStarted(const hom::GoalInfo* goal);
  bool IsGoalComplete(const hom::GoalInfo* goal);
  bool IsGroupStarted(const hom::GoalGroupInfo* group);
  bool IsGroupComplete(const hom::GoalGroupInfo* group);

  // The most recent enabled groups of at least the state, at most maxCount of them (-1: all), in
  // index order.
  void CollectGroups(std::vector<hom::GoalGroupInfo*>& groups, int32_t minState, int maxCount) const;
  // Groups in progress or complete (only complete ones with completedOnly).
  void CollectStartedGroups(std::vector<hom::GoalGroupInfo*>& groups, bool completedOnly, int maxCount) const;
  void CollectAllGroups(std::vector<hom::GoalGroupInfo*>& groups) const;

  // Developer command: reaches the goal's "CheckpointDone" checkpoints, or sets the exclude
  // keywords that do not hold yet. Nothing without a keyword store.
  void ForceComplete(hom::GoalInfo* goal);

  void SetGoalStartedCallback(GoalCallback callback, void* user) { goalStarted_ = {callback, user}; }
  void SetGoalCompletedCallback(GoalCallback callback, void* user) { goalCompleted_ = {callback, user}; }
  void SetGroupStartedCallback(GroupCallback callback, void* user) { groupStarted_ = {callback, user}; }
  void SetGroupCompletedCallback(GroupCallback callback, void* user) { groupCompleted_ = {callback, user}; }

  const std::vector<hom::GoalGroupInfo*>& GetGroups() const { return groups_; }
  const std::vector<hom::GoalGroupInfo*>& GetGroupsInProgress() const { return groupsInProgress_; }
  const std::vector<hom::GoalInfo*>& GetGoalsInProgress() const { return goalsInProgress_; }

 protected:
  virtual void OnGoalStarted(hom::GoalInfo* goal);
  virtual void OnGroupStarted(hom::GoalGroupInfo* group);
  virtual void OnGoalCompleted(hom::GoalInfo* goal);
  virtual void OnGroupCompleted(hom::GoalGroupInfo* group);
  // Whether goals of another subgame than the current profile mode are disabled.
  virtual bool FiltersBySubgame() { return false; }
  virtual bool AcceptsGoal(hom::GoalInfo* /*goal*/) { return true; }

 private:
  static std::unique_ptr<HOMGoalManager>& InstanceSlot();
  template <typename Callback>
  struct Listener {
    Callback callback = nullptr;
    void* user = nullptr;
  };

  // Whether the rebuild disables the goal before looking at its conditions.
  bool IsDisabled(hom::GoalInfo& goal);
  void AddForceEntry(hom::GoalInfo* goal, const char* menu);
  static void RunForceComplete(uintptr_t goal, uintptr_t);

  hom::GoalData& goals_;
  const hom::ChapterData& chapters_;
  hom::CheckpointTracker& checkpoints_;
  Listener<GoalCallback> goalStarted_;
  Listener<GoalCallback> goalCompleted_;
  Listener<GroupCallback> groupStarted_;
  Listener<GroupCallback> groupCompleted_;
  std::vector<hom::GoalGroupInfo*> groups_;
  std::vector<hom::GoalGroupInfo*> groupsInProgress_;
  std::vector<hom::GoalInfo*> goalsInProgress_;

  // The manager whose goals the developer menu's entries complete.
  inline static HOMGoalManager* menuManager_ = nullptr;
};
