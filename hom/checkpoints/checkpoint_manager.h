#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/named_set.h"
#include "core/param_set.h"
#include "hom/data/file_ordered_table.h"
#include "hom/save/hom_save_chunk_store.h"

// The game's named progress points: the checkpoint table, the per-profile tracker with its
// queries, save record and developer dump, and the registry of event types through which events
// reach checkpoints. Everything here runs on the main thread.
namespace hom {

struct CheckpointGroup;

// One accepted entry of "infos/checkpoints.lua".
struct CheckpointInfo {
  std::string name;
  std::string group;
  std::string description;
  // Alternatives of the form type[value] (separators , : |); the first fired match reaches it.
  std::string events;
  // Run when an event reaches the checkpoint.
  std::string actions;
  std::string hintData;
  std::string customData;
  std::string appData;
  // May be skipped.
  bool optional = false;
  // Reaching it starts a new chain of progress.
  bool milestone = false;
  const CheckpointGroup* groupRecord = nullptr;
  // 0-based position among all accepted entries, and within the group.
  int index = 0;
  int indexInGroup = 0;
};

// A named run of checkpoints, usually a chapter.
struct CheckpointGroup {
  std::string name;
  std::vector<const CheckpointInfo*> checkpoints;
  // 0-based position among the groups, in order of first mention.
  int index = 0;
};

// The table "Checkpoints" of "infos/checkpoints.lua". Entries without a Name or a Group are
// ignored. A later entry of a name already held keeps its place in the order and in its group,
// but lookups by name find the first.
class CheckpointManager : public FileOrderedTable<CheckpointManager, CheckpointInfo> {
 public:
  CheckpointManager();

  void LoadData() override;
  void ParseEntry(const script::LuaObject& entry) override;

  // Every accepted entry in table order.
  const std::vector<const CheckpointInfo*>& Checkpoints() const { return InFileOrder(); }
  const std::vector<const CheckpointGroup*>& Groups() const { return groupOrder_; }
  // Null for an unknown name (case ignored).
  const CheckpointGroup* FindGroup(const std::string& name) const { return groups_.Find(name); }

 private:
  CheckpointGroup& GroupNamed(const std::string& name);

  num::NamedSet<CheckpointGroup> groups_;
  std::vector<const CheckpointGroup*> groupOrder_;
};

// Whether a query stays inside the checkpoint's group.
enum class GroupScope { kAnyGroup, kSameGroup };
// Whether only the checkpoint right after the current one is next, or also one behind optional
// checkpoints; for IsGroupComplete, whether optional gaps count.
enum class NextRule { kLenient, kStrict };
// Whether IsReached also counts a checkpoint passed by a later reached milestone.
enum class PassedRule { kReachedOnly, kOrPassed };
// Whether AreReached needs every name to hold.
enum class ListRule { kAny, kAll };
// Whether Recompute takes the reached flags from the current profile's set.
enum class ReachedSource { kKeep, kProfile };
// Whether AddDebugMenu leaves its entry in the developer menu.
enum class MenuEntry { kRemove, kAdd };

// The reached checkpoints of seven profile slots, and the queries over the current profile's
// progress. A base: the concrete tracker supplies OnReached and may hook into building,
// recomputing and dumping. The current slot is the save store's current profile; without a store
// or outside 0..6 the operations that need one do nothing. Also the save store's checkpoint
// record (its eighth progress record, written without a chunk frame). Main thread only.
class CheckpointTracker : public HOMSaveChunkStore {
 public:
  static constexpr int kSlotCount = 7;
  // 'chpt' and 'ckgd'.
  static constexpr uint32_t kTag = 0x63687074;
  static constexpr uint32_t kSlotEnd = 0x636B6764;
  // A stored length (name bytes plus the zero) must lie below this.
  static constexpr uint32_t kLengthLimit = 1024;

  struct Entry {
    const CheckpointInfo* record = nullptr;
    // "Events" parsed with strings only.
    num::ParamSet events;
    bool reached = false;
    bool active = true;
  };
  // A checkpoint listening for an event type, with the value it waits for (empty for a bare
  // type).
  struct Candidate {
    const CheckpointInfo* record;
    std::string parameter;
  };

  // Over the process's table, read when first needed: the tracker may be made before the game's
  // data can be read.
  CheckpointTracker();
  // Over a table of the caller's, which outlives the tracker.
  explicit CheckpointTracker(const CheckpointManager& table);
  ~CheckpointTracker() override;
  CheckpointTracker(const CheckpointTracker&) = delete;
  CheckpointTracker& operator=(const CheckpointTracker&) = delete;

  const CheckpointManager& Table() const;

  // Active, unreached entries (of the group, when one is named) whose events hold the type.
  std::vector<Candidate> CollectCandidates(const std::string& type, const std::string& group) const;
  // Marks the checkpoint reached for the current profile, recomputes and calls OnReached; nothing
  // without entries, a record, a current profile, or when it is reached already. True when it
  // was reached now.
  bool Reach(const CheckpointInfo* record);
  bool ReachByName(const std::string& name);
  // Builds the entries on first need, then finds the current and last reached checkpoints and
  // the counts.
  void Recompute(ReachedSource source);

  bool IsNext(const CheckpointInfo* record, GroupScope scope, NextRule rule) const;
  bool IsNextByName(const std::string& name, GroupScope scope, NextRule rule) const;
  // The latest reached checkpoint of the group's last unbroken chain; null when none.
  const CheckpointInfo* FindCurrentInGroup(const CheckpointGroup& group) const;
  bool IsNextInGroup(const CheckpointInfo* record, NextRule rule) const;
  bool IsNextInGroupByName(const std::string& name, NextRule rule) const;
  bool IsGroupComplete(const std::string& group, NextRule rule) const;
  bool IsReached(const std::string& name, PassedRule passed, GroupScope scope) const;
  bool AreReached(const std::vector<std::string>& names, PassedRule passed, GroupScope scope,
                  ListRule rule) const;
  bool IsInGroup(const std::string& name, const std::string& group) const;

  // Profile maintenance; slots outside 0..6 are ignored.
  void ClearProfile(int slot) override;
  // Empties the slot and moves each later slot one down; slot 6 ends empty.
  void DeleteProfile(int slot);
  void RemoveProfile(int slot) override { DeleteProfile(slot); }
  void ClearAll() override;
  void ResetProfiles();
  // The save store made the slot current: the reached flags follow it.
  void SelectProfile(int slot) override;

  // False at the first failed write. A name too long for the reader is left out, with an ERROR.
  bool Save(util::AbstractFile& file) override;
  // False, with every set emptied, for a foreign tag, a bad header, a bad length or a short read;
  // names no longer in the table are dropped with a BADDATA line.
  bool Load(vfs::FileData& data) override;

  // Writes the checkpoint overview to the log.
  void Dump();
  // Takes the entry "Output checkpoints to log" out of the developer menu, and with kAdd puts it
  // back under "Checkpoints" when there are entries.
  void AddDebugMenu(MenuEntry entry);

  const CheckpointInfo* GetCurrent() const { return current_; }
  const CheckpointInfo* GetLastReached() const { return lastReached_; }
  int GetEntryCount() const { return entryCount_; }
  int GetActiveCount() const { return activeCount_; }
  int GetReachedCount() const { return reachedCount_; }
  const std::vector<Entry>& GetEntries() const { return entries_; }
  // The slot's reached set (not owning); slot must lie in 0..6.
  const num::NamedSet<CheckpointInfo>& GetReachedSet(int slot) const { return *reachedSets_[slot]; }

 protected:
  virtual void OnReached(const CheckpointInfo& record) = 0;
  virtual void OnBuildEntriesBegin() {}
  virtual void OnBuildEntriesEnd() {}
  virtual void OnDumpBegin() {}
  virtual void OnDumpEnd() {}
  virtual void OnDumpGroupEnd(const CheckpointGroup& /*group*/) {}
  virtual void OnEntryBuilt(Entry& /*entry*/) {}
  virtual void OnEntryRecomputed(Entry& /*entry*/) {}

 private:
  using ReachedSet = num::NamedSet<CheckpointInfo>;

  void BuildEntries();
  // The current profile's set; null without a store or outside 0..6.
  ReachedSet* CurrentSet() const;
  const Entry* EntryOf(const CheckpointInfo* record) const;
  const CheckpointInfo* Find(const std::string& name) const;
  bool WriteSlot(util::AbstractFile& file, const ReachedSet& set) const;
  bool ReadSlot(vfs::FileData& data, ReachedSet& set) const;
  static void RunDump(uintptr_t, uintptr_t);

  const CheckpointManager* table_ = nullptr;
  std::vector<Entry> entries_;
  bool built_ = false;
  const CheckpointInfo* current_ = nullptr;
  const CheckpointInfo* lastReached_ = nullptr;
  int entryCount_ = 0;
  int activeCount_ = 0;
  int reachedCount_ = 0;
  std::unique_ptr<ReachedSet> reachedSets_[kSlotCount];

  // The tracker whose dump the developer menu's entry runs.
  inline static CheckpointTracker* menuTracker_ = nullptr;
};

// The event types that checkpoints can list, each with the test that decides whether a fired
// value reaches a checkpoint, and the tracker that receives the events (null until one enables
// itself). Built on first use, kept until exit. Main thread only.
class CheckpointConditionRegistry {
 public:
  // (the checkpoint's parameter text, the fired value, the type's user value) → reached.
  using Callback = bool (*)(const std::string& parameter, const std::string& value, uintptr_t userValue);
  enum class Replace { kKeep, kReplace };

  static CheckpointConditionRegistry& Instance();

  // An empty type is ignored; a null callback stands for TextsEqual.
  void Register(const std::string& type, Callback callback, uintptr_t userValue, Replace replace);
  bool IsRegistered(const std::string& type) const { return types_.HasEntry(type); }
  // Reaches every candidate of the type, in checkpoint order, that the type's test accepts;
  // answers how many. Nothing without a tracker or for an unknown type.
  int Fire(const std::string& type, const std::string& value);

  void SetTracker(CheckpointTracker* tracker) { tracker_ = tracker; }
  CheckpointTracker* GetTracker() const { return tracker_; }

  // Both texts are non-empty and equal, case ignored.
  static bool TextsEqual(const std::string& parameter, const std::string& value, uintptr_t userValue);

 private:
  struct Type {
    Callback callback;
    uintptr_t userValue;
  };

  CheckpointTracker* tracker_ = nullptr;
  num::NamedSet<Type> types_;
};

}  // namespace hom
