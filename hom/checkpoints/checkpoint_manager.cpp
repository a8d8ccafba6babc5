/*
 * Turns the checkpoint table into numbered records and groups, and tracks for each profile slot
 * which records have been reached. The tracker's entries_ runs parallel to the table's file order,
 * so a record's index leads straight to its entry. A slot's ReachedSet borrows records from the
 * table; Recompute copies the current slot's set into the entries and derives current_ and
 * lastReached_, which the queries read. Events enter through Fire, which collects candidates and
 * passes the matching ones to Reach. Load fills only the sets, so SelectProfile has to follow
 * before the queries show the loaded progress.
 */
#include "hom/checkpoints/checkpoint_manager.h"

#include <utility>

#include "app/save/game_rms.h"
#include "core/file_io.h"
#include "core/hash_name.h"
#include "core/log.h"
#include "core/vfs.h"
#include "script/scripthelper.h"
#include "ui/dev/debug_menu.h"

namespace hom {
namespace {

constexpr DataTableSource kCheckpointTable{"infos/checkpoints.lua", "Checkpoints"};
constexpr const char* kMenuCategory = "Checkpoints";
constexpr const char* kMenuLabel = "Output checkpoints to log";
constexpr int kMenuOrder = 0;
constexpr const char* kRuleLine = "\t===================================================";
constexpr const char* kThinRuleLine = "\t---------------------------------------------------";

// Compares hashes rather than text, so two names count as the same whenever HashName gives them
// the same value.
bool SameCheckpointGroup(const std::string& a, const std::string& b) { return HashName(a, true) == HashName(b, true); }

bool ReadU32(vfs::FileData& data, uint32_t& value) { return data.Read(&value, sizeof(value)); }

bool WriteU32(util::AbstractFile& file, uint32_t value) { return file.Write(&value, sizeof(value)); }

const char* Mark(bool done) { return done ? "[x]" : "[o]"; }

}  // namespace

// ---- CheckpointManager ----

CheckpointManager::CheckpointManager() : FileOrderedTable(kCheckpointTable) {}

// The groups go before the records are read again: a group kept from an earlier load would still
// list its old records, and indexInGroup would go on counting from them.
void CheckpointManager::LoadData() {
  groups_.Clear();
  groupOrder_.clear();
  FileOrderedTable::LoadData();
}

// Finds or creates a group. groups_ owns it while groupOrder_ only points to it; moving the
// unique_ptr does not move the group itself, so the reference taken beforehand stays good. The
// index is the order of first appearance.
CheckpointGroup& CheckpointManager::GroupNamed(const std::string& name) {
  if (CheckpointGroup* group = groups_.Find(name)) return *group;
  auto added = std::make_unique<CheckpointGroup>();
  added->name = name;
  added->index = static_cast<int>(groupOrder_.size());
  CheckpointGroup& group = *added;
  groups_.Insert(name, std::move(added));
  groupOrder_.push_back(&group);
  return group;
}

void CheckpointManager::ParseEntry(const script::LuaObject& entry) {
  auto checkpoint = std::make_unique<CheckpointInfo>();
  checkpoint->name = script::GetString(entry, "Name", "");
  checkpoint->group = script::GetString(entry, "Group", "");
  // Dropped before a group is made or a number is given, so the numbering has no gaps: if the
  // second of three entries lacks a group, the third gets index 1.
  if (checkpoint->name.empty() || checkpoint->group.empty()) return;
  checkpoint->description = script::GetString(entry, "Description", "");
  checkpoint->events = script::GetString(entry, "Events", "");
  checkpoint->actions = script::GetString(entry, "Actions", "");
  checkpoint->hintData = script::GetString(entry, "HintData", "");
  checkpoint->customData = script::GetString(entry, "CustomData", "");
  checkpoint->appData = script::GetString(entry, "AppData", "");
  checkpoint->optional = script::GetBool(entry, "IsOptional", false);
  checkpoint->milestone = script::GetBool(entry, "IsMilestone", false);
  CheckpointGroup& group = GroupNamed(checkpoint->group);
  checkpoint->groupRecord = &group;
  // Must be taken before Append, while the size still equals this record's coming position.
  // EntryOf and the IsNext walk rely on index and position being the same.
  checkpoint->index = static_cast<int>(InFileOrder().size());
  checkpoint->indexInGroup = static_cast<int>(group.checkpoints.size());
  group.checkpoints.push_back(checkpoint.get());
  // Copied first because the order in which arguments are evaluated is unspecified: reading
  // checkpoint->name in the same call as the move could go through an emptied pointer.
  const std::string name = checkpoint->name;
  Append(name, std::move(checkpoint));
}

// ---- CheckpointTracker ----

CheckpointTracker::CheckpointTracker() { ResetProfiles(); }

// The table is borrowed and has to outlive the tracker, whose entries and sets point into it.
CheckpointTracker::CheckpointTracker(const CheckpointManager& table) : table_(&table) { ResetProfiles(); }

const CheckpointManager& CheckpointTracker::Table() const { return table_ ? *table_ : CheckpointManager::Instance(); }

// Both the debug menu and the condition registry reach the tracker through a plain pointer. Each
// is cleared only if it still names this tracker, so destroying an old one does not disconnect its
// successor.
CheckpointTracker::~CheckpointTracker() {
  if (menuTracker_ == this) menuTracker_ = nullptr;
  CheckpointConditionRegistry& registry = CheckpointConditionRegistry::Instance();
  if (registry.GetTracker() == this) registry.SetTracker(nullptr);
}

const CheckpointInfo* CheckpointTracker::Find(const std::string& name) const { return Table().Find(name); }

// Checks the pointer as well as the index: a record of another table may have a valid index, such
// as 3, yet is not the record held at entries_[3]. Before the entries are built the result is null
// for every record.
const CheckpointTracker::Entry* CheckpointTracker::EntryOf(const CheckpointInfo* record) const {
  if (!record || record->index < 0 || record->index >= static_cast<int>(entries_.size())) return nullptr;
  const Entry& entry = entries_[record->index];
  return entry.record == record ? &entry : nullptr;
}

// Null without a save store or with a profile index outside the slots; Reach then refuses, and a
// recompute from the profile marks everything unreached.
CheckpointTracker::ReachedSet* CheckpointTracker::CurrentSet() const {
  const GameRMS* store = GameRMS::Instance();
  if (!store) return nullptr;
  const int slot = store->GetCurrentProfileIndex();
  return slot >= 0 && slot < kSlotCount ? reachedSets_[slot].get() : nullptr;
}

// Returns copies of the parameters, so the caller may reach records while going through the list.
// A string parameter hands over its text, a bare flag an empty text; an empty group means no group
// filter.
std::vector<CheckpointTracker::Candidate> CheckpointTracker::CollectCandidates(const std::string& type,
                                                                              const std::string& group) const {
  std::vector<Candidate> candidates;
  for (const Entry& entry : entries_) {
    if (!entry.active || entry.reached) continue;
    if (!group.empty() && !SameCheckpointGroup(entry.record->group, group)) continue;
    if (const auto* value = entry.events.FindTyped(type, num::ParamSet::TYPE_STRING)) {
      candidates.push_back({entry.record, value->text});
    } else if (entry.events.FindTyped(type, num::ParamSet::TYPE_FLAG)) {
      candidates.push_back({entry.record, std::string()});
    }
  }
  return candidates;
}

// Succeeds once per name and profile. The entry's flag is set by hand because the kKeep recompute
// does not read the set, and OnReached runs last so that it sees the new current_ and counts.
bool CheckpointTracker::Reach(const CheckpointInfo* record) {
  const Entry* found = EntryOf(record);
  ReachedSet* set = CurrentSet();
  if (!found || !set || set->HasEntry(record->name)) return false;
  entries_[record->index].reached = true;
  // The set borrows the table's records and never changes them.
  set->InsertBorrowed(record->name, const_cast<CheckpointInfo*>(record));
  Recompute(ReachedSource::kKeep);
  OnReached(*record);
  return true;
}

bool CheckpointTracker::ReachByName(const std::string& name) { return Reach(Find(name)); }

// An empty table leaves built_ false, so the next Recompute tries again.
void CheckpointTracker::BuildEntries() {
  const std::vector<const CheckpointInfo*>& checkpoints = Table().Checkpoints();
  entryCount_ = static_cast<int>(checkpoints.size());
  if (entryCount_ == 0) return;
  built_ = true;
  OnBuildEntriesBegin();
  entries_.resize(checkpoints.size());
  for (size_t i = 0; i < checkpoints.size(); ++i) {
    Entry& entry = entries_[i];
    entry.record = checkpoints[i];
    entry.events.ParseStrings(checkpoints[i]->events, true);
    OnEntryBuilt(entry);
  }
  OnBuildEntriesEnd();
}

// Derives the progress in one pass in file order. current_ needs a reached milestone to start a
// chain, which then runs on until an unreached required entry. Take A (milestone) reached, B
// reached, C unreached, D reached: current_ is B, lastReached_ is D. If D were a milestone it
// would start a new chain and become current_. With no milestone reached, current_ stays null
// whatever else is reached.
void CheckpointTracker::Recompute(ReachedSource source) {
  if (!built_) BuildEntries();
  current_ = lastReached_ = nullptr;
  activeCount_ = reachedCount_ = 0;
  const ReachedSet* set = source == ReachedSource::kProfile ? CurrentSet() : nullptr;
  bool chain = false;
  for (Entry& entry : entries_) {
    // A later entry of a name held by an earlier one is never found in the set.
    if (source == ReachedSource::kProfile) entry.reached = set && set->Find(entry.record->name) == entry.record;
    // An inactive entry still gets its flag from the profile, but it is not counted and does not
    // break the chain, even when it is required.
    if (!entry.active) continue;
    ++activeCount_;
    if (entry.reached) {
      ++reachedCount_;
      lastReached_ = entry.record;
      if (chain) {
        current_ = entry.record;
      } else if (entry.record->milestone) {
        current_ = entry.record;
        chain = true;
      }
    } else if (!entry.record->optional) {
      chain = false;
    }
    // Called while the pass is still running, so current_, lastReached_ and the counts cover only
    // the entries up to this one.
    OnEntryRecomputed(entry);
  }
}

// Without a current record, the first record of the table is next. The lenient rule also lets
// optional records be skipped: with current_ at 2, optional 3 and 4 and required 5, the records 3,
// 4 and 5 are all next, but 6 is not.
bool CheckpointTracker::IsNext(const CheckpointInfo* record, GroupScope scope, NextRule rule) const {
  if (!EntryOf(record)) return false;
  if (!current_ && record->index == 0) return true;
  if (current_ && record->index == current_->index + 1) {
    return scope == GroupScope::kAnyGroup || record->groupRecord == current_->groupRecord;
  }
  if (rule == NextRule::kStrict) return false;
  const size_t from = current_ ? static_cast<size_t>(current_->index) + 1 : 0;
  for (size_t i = from; i < entries_.size(); ++i) {
    const CheckpointInfo* candidate = entries_[i].record;
    // With kSameGroup the walk ends at the first record outside the asked record's group, even if
    // that one is optional.
    if (scope == GroupScope::kSameGroup && candidate->groupRecord != record->groupRecord) break;
    // Tested before the optional check, so that the first required record itself still counts as
    // next.
    if (candidate == record) return true;
    if (!candidate->optional) break;
  }
  return false;
}

bool CheckpointTracker::IsNextByName(const std::string& name, GroupScope scope, NextRule rule) const {
  return IsNext(Find(name), scope, rule);
}

// Same chain as in Recompute, but it starts unbroken, so a group needs no milestone to have a
// current record. With G1 reached, G2 required and unreached, and G3 reached, the result is G1, or
// G3 if that is a milestone.
const CheckpointInfo* CheckpointTracker::FindCurrentInGroup(const CheckpointGroup& group) const {
  const CheckpointInfo* found = nullptr;
  bool chain = true;
  for (const CheckpointInfo* record : group.checkpoints) {
    const Entry* entry = EntryOf(record);
    if (!entry || !entry->active) continue;
    if (entry->reached) {
      if (chain || record->milestone) {
        found = record;
        chain = true;
      }
    } else if (!record->optional) {
      chain = false;
    }
  }
  return found;
}

// IsNext within one group: positions are indexInGroup, so records of other groups lying between in
// the file do not matter.
bool CheckpointTracker::IsNextInGroup(const CheckpointInfo* record, NextRule rule) const {
  if (!EntryOf(record)) return false;
  const CheckpointGroup& group = *record->groupRecord;
  const CheckpointInfo* current = FindCurrentInGroup(group);
  if (current ? record->indexInGroup == current->indexInGroup + 1 : record->indexInGroup == 0) return true;
  if (rule == NextRule::kStrict) return false;
  const size_t from = current ? static_cast<size_t>(current->indexInGroup) + 1 : 0;
  for (size_t i = from; i < group.checkpoints.size(); ++i) {
    if (group.checkpoints[i] == record) return true;
    if (!group.checkpoints[i]->optional) break;
  }
  return false;
}

bool CheckpointTracker::IsNextInGroupByName(const std::string& name, NextRule rule) const {
  return IsNextInGroup(Find(name), rule);
}

// Strict wants every active record reached, optional ones too. Lenient ignores unreached optional
// records, and a reached milestone makes up for everything before it: A unreached, B (milestone)
// reached, C optional and unreached is complete when lenient, not when strict. A group without
// active records counts as complete.
bool CheckpointTracker::IsGroupComplete(const std::string& groupName, NextRule rule) const {
  const CheckpointGroup* group = Table().FindGroup(groupName);
  if (entries_.empty() || !group) return false;
  bool complete = true;
  for (const CheckpointInfo* record : group->checkpoints) {
    const Entry* entry = EntryOf(record);
    if (!entry || !entry->active) continue;
    if (!entry->reached) {
      if (rule == NextRule::kStrict) return false;
      if (!record->optional) complete = false;
    } else if (record->milestone) {
      complete = true;
    }
  }
  return complete;
}

// Unless kReachedOnly is asked for, an unreached record also counts once a later milestone is
// reached: record 2 is passed when milestone 5 is reached.
bool CheckpointTracker::IsReached(const std::string& name, PassedRule passed, GroupScope scope) const {
  const Entry* entry = entries_.empty() ? nullptr : EntryOf(Find(name));
  if (!entry) return false;
  if (entry->reached) return true;
  if (passed == PassedRule::kReachedOnly || !lastReached_) return false;
  const CheckpointInfo* record = entry->record;
  // Nothing active is reached beyond lastReached_, so a record at or after it cannot have been
  // passed.
  if (record->index >= lastReached_->index) return false;
  // The scope only sets where the search ends: at the last record of the asked record's group, or
  // at lastReached_.
  const int last = scope == GroupScope::kSameGroup ? record->groupRecord->checkpoints.back()->index
                                                   : lastReached_->index;
  for (int i = record->index + 1; i <= last && i < static_cast<int>(entries_.size()); ++i) {
    const Entry& later = entries_[i];
    if (later.active && later.reached && later.record->milestone) return true;
  }
  return false;
}

// Except under kAll, unreached optional names are skipped, but at least one name must be reached:
// a list of one reached and one optional unreached name passes, the optional one alone does not.
// An unknown name or an empty list fails.
bool CheckpointTracker::AreReached(const std::vector<std::string>& names, PassedRule passed, GroupScope scope,
                                   ListRule rule) const {
  if (entries_.empty() || names.empty()) return false;
  bool anyReached = false;
  for (const std::string& name : names) {
    if (IsReached(name, passed, scope)) {
      anyReached = true;
      continue;
    }
    const CheckpointInfo* record = Find(name);
    if (rule == ListRule::kAll || !record || !record->optional) return false;
  }
  return anyReached;
}

bool CheckpointTracker::IsInGroup(const std::string& name, const std::string& group) const {
  const CheckpointInfo* record = Find(name);
  return record && SameCheckpointGroup(record->group, group);
}

// Empties only the stored set; the entries keep their flags until the next recompute from the
// profile.
void CheckpointTracker::ClearProfile(int slot) {
  if (slot >= 0 && slot < kSlotCount) reachedSets_[slot]->Clear();
}

// Swaps the emptied set up to the last slot, moving later profiles down by one: with three slots
// A, B, C, deleting slot 0 leaves B, C, empty. Swapping rather than moving keeps every slot
// non-null.
void CheckpointTracker::DeleteProfile(int slot) {
  if (slot < 0 || slot >= kSlotCount) return;
  reachedSets_[slot]->Clear();
  for (int i = slot; i + 1 < kSlotCount; ++i) std::swap(reachedSets_[i], reachedSets_[i + 1]);
}

void CheckpointTracker::ClearAll() {
  for (auto& set : reachedSets_) set->Clear();
}

// Gives each slot a set of its own. The constructors call it because clearing, saving and deleting
// dereference the slots without a null check.
void CheckpointTracker::ResetProfiles() {
  for (auto& set : reachedSets_) set = std::make_unique<ReachedSet>(num::EntryOwnership::kBorrowed);
}

// The slot argument is not used: CurrentSet asks the save store, so the store has to be on the new
// profile before this call.
void CheckpointTracker::SelectProfile(int /*slot*/) { Recompute(ReachedSource::kProfile); }

// Writes each name as a length that includes the closing zero, then the bytes, then kSlotEnd after
// the last name. "abc" becomes length 4 and four bytes.
bool CheckpointTracker::WriteSlot(util::AbstractFile& file, const ReachedSet& set) const {
  for (const auto& [hash, record] : set) {
    const std::string& name = record->name;
    if (name.empty()) continue;
    // The reader refuses such a length and then drops every profile's progress: one name that
    // long must not cost the whole save.
    if (name.size() + 1 >= kLengthLimit) {
      LOG_ERROR("Checkpoint name of " << name.size() << " bytes is too long to save; '" << name
                                      << "' is left out of the savegame");
      continue;
    }
    if (!WriteU32(file, static_cast<uint32_t>(name.size() + 1)) ||
        !file.Write(name.c_str(), static_cast<uint32_t>(name.size() + 1))) {
      return false;
    }
  }
  return WriteU32(file, kSlotEnd);
}

// The header is tag, a reserved 0 and the slot count; Load rejects the data if one of them
// differs.
bool CheckpointTracker::Save(util::AbstractFile& file) {
  if (!WriteU32(file, kTag) || !WriteU32(file, 0) || !WriteU32(file, kSlotCount)) return false;
  for (const auto& set : reachedSets_) {
    if (!WriteSlot(file, *set)) return false;
  }
  return true;
}

bool CheckpointTracker::ReadSlot(vfs::FileData& data, ReachedSet& set) const {
  for (;;) {
    uint32_t length = 0;
    if (!ReadU32(data, length)) return false;
    if (length == kSlotEnd) return true;
    if (length == 0 || length >= kLengthLimit) return false;
    std::string bytes(length, '\0');
    if (!data.Read(&bytes[0], length)) return false;
    // Cuts at the first zero byte. The buffer for "abc" holds 4 characters with the stored
    // terminator, and would not equal the table's 3-character name.
    const std::string name(bytes.c_str());
    CheckpointInfo* record = Table().Find(name);
    if (!record) {
      LOG_BADDATA("Checkpoint from savegame '" << name << "' is no longer valid!!");
      // The name's bytes are already consumed, so the next length can be read and a checkpoint
      // removed from the table costs only itself.
      continue;
    }
    set.InsertBorrowed(name, record);
  }
}

// Reads into temporary sets first, so a file that breaks off midway never leaves some slots new
// and others old. On failure all progress is cleared, including what was there before the call.
bool CheckpointTracker::Load(vfs::FileData& data) {
  uint32_t tag = 0;
  uint32_t reserved = 0;
  uint32_t slots = 0;
  bool loaded = ReadU32(data, tag) && tag == kTag && ReadU32(data, reserved) && reserved == 0 &&
                ReadU32(data, slots) && slots == static_cast<uint32_t>(kSlotCount);
  std::unique_ptr<ReachedSet> read[kSlotCount];
  for (int i = 0; loaded && i < kSlotCount; ++i) {
    read[i] = std::make_unique<ReachedSet>(num::EntryOwnership::kBorrowed);
    loaded = ReadSlot(data, *read[i]);
  }
  if (!loaded) {
    ClearAll();
    return false;
  }
  for (int i = 0; i < kSlotCount; ++i) reachedSets_[i] = std::move(read[i]);
  return true;
}

void CheckpointTracker::Dump() {
  LOG_COMMENT(" ");
  LOG_COMMENT(kRuleLine);
  LOG_COMMENT("\tCheckpoint Info");
  LOG_COMMENT(kThinRuleLine);
  LOG_COMMENT(" ");
  OnDumpBegin();
  const CheckpointGroup* group = nullptr;
  for (const Entry& entry : entries_) {
    if (!entry.active) continue;
    const CheckpointGroup* entryGroup = entry.record->groupRecord;
    // A heading is printed whenever the group changes between neighbouring active entries, so a
    // group whose records are scattered in the table appears more than once.
    if (entryGroup != group) {
      if (group) OnDumpGroupEnd(*group);
      group = entryGroup;
      LOG_COMMENT("\t" << Mark(IsGroupComplete(group->name, NextRule::kLenient)) << " " << group->name);
    }
    LOG_COMMENT("\t  " << Mark(entry.reached) << " " << entry.record->name);
  }
  if (group) OnDumpGroupEnd(*group);
  OnDumpEnd();
  LOG_COMMENT(" ");
  LOG_COMMENT(kRuleLine);
  LOG_COMMENT(" ");
}

// The menu item carries no tracker of its own; going through menuTracker_ makes it do nothing once
// that tracker is destroyed.
void CheckpointTracker::RunDump(uintptr_t, uintptr_t) {
  if (menuTracker_) menuTracker_->Dump();
}

void CheckpointTracker::AddDebugMenu(MenuEntry entry) {
  dd::DebugMenu& menu = dd::DebugMenu::Instance();
  // Removed first in every case, so repeated calls leave a single menu item rather than adding one
  // each time.
  menu.RemoveCategory(kMenuCategory);
  if (menuTracker_ == this) menuTracker_ = nullptr;
  if (entry == MenuEntry::kRemove || entries_.empty()) return;
  menuTracker_ = this;
  menu.AddItem(kMenuLabel, kMenuCategory, kMenuOrder, true, &RunDump, 0, 0, nullptr, 0);
}

// ---- CheckpointConditionRegistry ----

CheckpointConditionRegistry& CheckpointConditionRegistry::Instance() {
  static CheckpointConditionRegistry registry;
  return registry;
}

// The default comparison. An empty text matches nothing, so a type whose checkpoints give it as a
// bare flag needs its own callback.
bool CheckpointConditionRegistry::TextsEqual(const std::string& parameter, const std::string& value, uintptr_t) {
  return !parameter.empty() && !value.empty() && SameCheckpointGroup(parameter, value);
}

// A null callback selects TextsEqual. A type already registered keeps its callback and user value
// unless kReplace is given.
void CheckpointConditionRegistry::Register(const std::string& type, Callback callback, uintptr_t userValue,
                                           Replace replace) {
  if (type.empty()) return;
  Type registered{callback ? callback : &TextsEqual, userValue};
  if (Type* existing = types_.Find(type)) {
    if (replace == Replace::kReplace) *existing = registered;
    return;
  }
  types_.Insert(type, std::make_unique<Type>(registered));
}

// Reaches every matching candidate, whether or not it is next in order, and returns how many. The
// candidates are collected before the first Reach, so one event does not pick up records that
// become active through its own effects. Reach checks again, so a record already reached meanwhile
// is not counted.
int CheckpointConditionRegistry::Fire(const std::string& type, const std::string& value) {
  const Type* registered = types_.Find(type);
  if (!tracker_ || !registered) return 0;
  int reached = 0;
  for (const CheckpointTracker::Candidate& candidate : tracker_->CollectCandidates(type, std::string())) {
    if (registered->callback(candidate.parameter, value, registered->userValue) && tracker_->Reach(candidate.record)) {
      ++reached;
    }
  }
  return reached;
}

}  // namespace hom
