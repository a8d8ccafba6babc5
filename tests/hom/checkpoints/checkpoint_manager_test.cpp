/*
 * Drives the checkpoint table and its tracker from small Lua tables, without the game around them.
 * A test turns table text into a CheckpointManager, builds a RecordingTracker over it and reaches
 * checkpoints by name. It then asks which one is current, next, passed or complete, or looks at
 * the saved bytes, the log and the developer menu. Save records are also put together by hand with
 * RecordBytes, so reading and writing are each held against a layout spelled out here. The keyword
 * store's current profile decides whether a checkpoint can be reached, and a tracker is recomputed
 * or given a profile before its current checkpoint is asked for.
 */
#include "hom/checkpoints/checkpoint_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/file_io.h"
#include "core/log.h"
#include "core/vfs.h"
#include "tests/hom/data/data_table_fixture.h"
#include "tests/support/byte_image.h"
#include "tests/support/keyword_store.h"
#include "ui/dev/debug_menu.h"

namespace {

using hom::CheckpointInfo;
using hom::CheckpointManager;
using hom::CheckpointTracker;
using hom::GroupScope;
using hom::NextRule;
using hom::PassedRule;
using hom::ReachedSource;
using Names = std::vector<std::string>;

// Two chapters: optional entries around milestones, and a name used twice.
constexpr const char* kCheckpoints = R"({
  { Name = "intro", Group = "ch1", IsOptional = true },
  { Name = "arrive", Group = "ch1", IsMilestone = true, Events = "room[hall]" },
  { Name = "note", Group = "ch1", IsOptional = true },
  { Name = "key", Group = "ch1", Events = "invitem[key]", Description = "first" },
  { Name = "door", Group = "ch1", IsMilestone = true },
  { Name = "nameless", Group = "" },
  { Name = "groupless" },
  { Name = "cellar", Group = "ch2", IsMilestone = true },
  { Name = "lamp", Group = "ch2", IsOptional = true },
  { Name = "exit", Group = "ch2", Events = "room[yard], keyword" },
  { Name = "KEY", Group = "ch2", Description = "second" },
})";

// A tracker that notes each checkpoint it is told was reached.
class RecordingTracker : public CheckpointTracker {
 public:
  using CheckpointTracker::CheckpointTracker;
  // In the order of the notifications. A checkpoint reached a second time must not appear twice,
  // and a refused one not at all.
  Names reached;

 protected:
  void OnReached(const CheckpointInfo& record) override { reached.push_back(record.name); }
};

// Passing itself to ByteWriter makes the inherited writers return RecordBytes&, so calls such as
// Header().Name("arrive").U32(0) chain freely, also into deliberately broken records.
class RecordBytes : public ByteWriter<RecordBytes> {
 public:
  // Three words: the tag, a reserved word that must be zero, and the slot count.
  RecordBytes& Header() { return U32(CheckpointTracker::kTag).U32(0).U32(CheckpointTracker::kSlotCount); }
  // The length counts the closing zero byte: "arrive" is written as 7, six letters and a zero, 11
  // bytes in all.
  RecordBytes& Name(const std::string& name) { return U32(static_cast<uint32_t>(name.size() + 1)).Raw(name).U8(0); }
  // A slot carries no count of its names. This word stands where the next name's length would be
  // and closes the slot.
  RecordBytes& SlotEnd() { return U32(CheckpointTracker::kSlotEnd); }
  // A whole record whose slots hold the names given, one list per slot.
  RecordBytes& Slots(const std::vector<Names>& slots) {
    Header();
    // Writes every slot, since the reader refuses a record with fewer. Slots without a list stay
    // empty, and lists beyond kSlotCount are ignored.
    for (int i = 0; i < CheckpointTracker::kSlotCount; ++i) {
      if (i < static_cast<int>(slots.size())) {
        for (const std::string& name : slots[i]) Name(name);
      }
      SlotEnd();
    }
    return *this;
  }
};

// The checkpoint table of each test read from its own folder, a tracker over it, and a save
// store with profile 0 current.
class CheckpointTrackerTest : public DataTableTest {
 protected:
  CheckpointTrackerTest() { Use(kCheckpoints); }

  // Starts over with another table. The old tracker was built over the old table, so it goes
  // before the assignment to table_ frees that table.
  void Use(const std::string& luaTable) {
    tracker_.reset();
    table_ = ReadWithoutFaults<CheckpointManager>(luaTable);
    tracker_ = std::make_unique<RecordingTracker>(*table_);
    tracker_->Recompute(ReachedSource::kProfile);
  }
  // Drops the results of ReachByName, so an unknown or repeated name passes silently here. Tests
  // that compare the reached count with the list's size need distinct, known names.
  void Reach(const Names& names) {
    for (const std::string& name : names) tracker_->ReachByName(name);
  }
  static std::string NameOf(const CheckpointInfo* record) { return record ? record->name : "-"; }
  // The names follow the set's own iteration order, not the order of reaching. The tests therefore
  // compare only slots that hold at most one name.
  Names SlotNames(int slot) const {
    Names names;
    for (const auto& [hash, record] : tracker_->GetReachedSet(slot)) names.push_back(record->name);
    return names;
  }
  // Tests that ask for the current checkpoint afterwards call SelectProfile first; the others look
  // only at the slots.
  bool LoadBytes(const std::string& bytes) {
    vfs::FileData data;
    FillFileData(data, bytes);
    return tracker_->Load(data);
  }

  // Members are destroyed in reverse order, so the tracker goes before the table it was built
  // over. Keep table_ declared ahead of tracker_.
  ScopedKeywordStore store_;
  std::unique_ptr<CheckpointManager> table_;
  std::unique_ptr<RecordingTracker> tracker_;
};

TEST_F(CheckpointTrackerTest, TheTableKeepsTheFirstOfANameForLookupsAndEveryEntryInItsPlace) {
  Names order;
  for (const CheckpointInfo* record : table_->Checkpoints()) order.push_back(record->name);
  // Eleven entries are written but nine kept: "nameless" and "groupless" belong to no group and
  // take up no index either.
  EXPECT_EQ(order, (Names{"intro", "arrive", "note", "key", "door", "cellar", "lamp", "exit", "KEY"}));
  // Lookups ignore case, so "Key" fits both "key" and "KEY"; the earlier entry wins.
  EXPECT_EQ(table_->Find("Key")->description, "first");
  const CheckpointInfo& second = *table_->Checkpoints()[8];
  EXPECT_EQ(second.description, "second");
  // Both positions count from 0: eight kept entries precede KEY in the table, and cellar, lamp and
  // exit precede it in ch2.
  EXPECT_EQ((std::vector<int>{second.index, second.indexInGroup}), (std::vector<int>{8, 3}));
  ASSERT_EQ(table_->Groups().size(), 2u);
  EXPECT_EQ(table_->FindGroup("CH2")->checkpoints.size(), 4u);
  EXPECT_EQ(table_->FindGroup("ch2")->index, 1);
  EXPECT_EQ(tracker_->GetEntryCount(), 9);
}

TEST_F(CheckpointTrackerTest, TheCurrentCheckpointEndsTheChainStartedAtTheLastReachedMilestone) {
  const struct {
    Names reached;
    std::string current;
    std::string lastReached;
  } cases[] = {
      {{}, "-", "-"},
      // Nothing is current before a milestone.
      {{"note"}, "-", "note"},
      {{"arrive"}, "arrive", "arrive"},
      {{"arrive", "note"}, "note", "note"},
      // An optional gap does not break the chain.
      {{"arrive", "key"}, "key", "key"},
      // An unreached mandatory checkpoint does.
      {{"arrive", "exit"}, "arrive", "exit"},
      {{"arrive", "exit", "cellar"}, "exit", "exit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.reached));
    // A fresh tracker for each row; otherwise the checkpoints of the row before would still count
    // as reached.
    Use(kCheckpoints);
    Reach(c.reached);
    // With arrive, exit and cellar reached, the walk starts at cellar, skips the optional lamp and
    // ends at exit. Without cellar it starts at arrive and stops at the unreached key.
    EXPECT_EQ(NameOf(tracker_->GetCurrent()), c.current);
    // Last means furthest along the table, not latest in time: exit stays the answer although
    // cellar is reached after it.
    EXPECT_EQ(NameOf(tracker_->GetLastReached()), c.lastReached);
    EXPECT_EQ(tracker_->GetReachedCount(), static_cast<int>(c.reached.size()));
  }
}

TEST_F(CheckpointTrackerTest, NextIsTheFirstCheckpointOrOneBehindOnlyOptionalOnes) {
  const auto next = [this](const std::string& name, GroupScope scope, NextRule rule) {
    return tracker_->IsNextByName(name, scope, rule);
  };
  // Nothing reached: the first, and leniently the first mandatory one behind it.
  EXPECT_TRUE(next("intro", GroupScope::kAnyGroup, NextRule::kStrict));
  // Only the optional intro lies before arrive, and the lenient rule may skip it.
  EXPECT_TRUE(next("arrive", GroupScope::kAnyGroup, NextRule::kLenient));
  EXPECT_FALSE(next("arrive", GroupScope::kAnyGroup, NextRule::kStrict));
  // The lenient rule skips optional entries only; arrive is mandatory and still unreached before
  // note.
  EXPECT_FALSE(next("note", GroupScope::kAnyGroup, NextRule::kLenient));
  EXPECT_FALSE(next("unknown", GroupScope::kAnyGroup, NextRule::kLenient));

  // The chain runs from the milestone door, the last entry of ch1, so what follows it is cellar in
  // ch2.
  Reach({"arrive", "key", "door"});
  EXPECT_TRUE(next("cellar", GroupScope::kAnyGroup, NextRule::kStrict));
  // The next checkpoint lies in the next group.
  EXPECT_FALSE(next("cellar", GroupScope::kSameGroup, NextRule::kStrict));
  EXPECT_FALSE(next("lamp", GroupScope::kAnyGroup, NextRule::kLenient));

  Reach({"cellar"});
  // The optional lamp lies between cellar and exit, which is why the strict rule refuses the same
  // question.
  EXPECT_TRUE(next("exit", GroupScope::kSameGroup, NextRule::kLenient));
  EXPECT_FALSE(next("exit", GroupScope::kSameGroup, NextRule::kStrict));
  // False for either entry of this name: key lies before the current cellar, KEY behind the
  // mandatory exit.
  EXPECT_FALSE(next("KEY", GroupScope::kAnyGroup, NextRule::kLenient));
}

TEST_F(CheckpointTrackerTest, NextInGroupFollowsTheGroupsOwnChain) {
  Reach({"arrive", "cellar"});
  // The milestone cellar is further along, but the group's chain looks at ch1 alone and still ends
  // at arrive.
  EXPECT_EQ(NameOf(tracker_->FindCurrentInGroup(*table_->FindGroup("ch1"))), "arrive");
  EXPECT_TRUE(tracker_->IsNextInGroupByName("note", NextRule::kStrict));
  EXPECT_TRUE(tracker_->IsNextInGroupByName("key", NextRule::kLenient));
  EXPECT_FALSE(tracker_->IsNextInGroupByName("key", NextRule::kStrict));
  // The unreached key is mandatory and blocks door even under the lenient rule.
  EXPECT_FALSE(tracker_->IsNextInGroupByName("door", NextRule::kLenient));
  EXPECT_TRUE(tracker_->IsNextInGroupByName("exit", NextRule::kLenient));
  EXPECT_TRUE(tracker_->IsInGroup("exit", "CH2"));
  EXPECT_FALSE(tracker_->IsInGroup("exit", "ch1"));
}

TEST_F(CheckpointTrackerTest, AGroupIsCompleteWithOnlyOptionalGapsUnlessStrict) {
  const struct {
    Names reached;
    bool lenient;
    bool strict;
  } cases[] = {
      {{"arrive", "key", "door"}, true, false},
      {{"intro", "arrive", "note", "key", "door"}, true, true},
      {{"arrive"}, false, false},
      // A reached milestone closes the gaps before it.
      {{"door"}, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.reached));
    Use(kCheckpoints);
    Reach(c.reached);
    EXPECT_EQ(tracker_->IsGroupComplete("ch1", NextRule::kLenient), c.lenient);
    // Strict wants all five entries of ch1. Lenient accepts missing intro and note, and with door
    // reached even a missing arrive and key.
    EXPECT_EQ(tracker_->IsGroupComplete("ch1", NextRule::kStrict), c.strict);
  }
  // An unknown group is not complete, rather than complete for having nothing left to reach.
  EXPECT_FALSE(tracker_->IsGroupComplete("ch9", NextRule::kLenient));
}

TEST_F(CheckpointTrackerTest, ACheckpointIsPassedByALaterReachedMilestone) {
  const struct {
    Names reached;
    std::string name;
    GroupScope scope;
    bool reachedOnly;
    bool orPassed;
  } cases[] = {
      {{"arrive", "door"}, "key", GroupScope::kAnyGroup, false, true},
      {{"arrive", "door"}, "cellar", GroupScope::kAnyGroup, false, false},
      // exit is no milestone.
      {{"arrive", "exit"}, "key", GroupScope::kAnyGroup, false, false},
      {{"arrive", "cellar"}, "key", GroupScope::kAnyGroup, false, true},
      // Within its group nothing later is reached.
      {{"arrive", "cellar"}, "key", GroupScope::kSameGroup, false, false},
      {{"arrive"}, "arrive", GroupScope::kAnyGroup, true, true},
      {{"arrive"}, "missing", GroupScope::kAnyGroup, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name + " after " + testing::PrintToString(c.reached));
    Use(kCheckpoints);
    Reach(c.reached);
    EXPECT_EQ(tracker_->IsReached(c.name, PassedRule::kReachedOnly, c.scope), c.reachedOnly);
    // For key after arrive and cellar, the milestone cellar passes it across groups, but within
    // ch1 nothing later is reached. A checkpoint that was itself reached also satisfies kOrPassed.
    EXPECT_EQ(tracker_->IsReached(c.name, PassedRule::kOrPassed, c.scope), c.orPassed);
  }
}

TEST_F(CheckpointTrackerTest, AListIsReachedWhenOneNameIsAndTheOthersAreOptional) {
  Reach({"arrive"});
  const auto reached = [this](const Names& names, hom::ListRule rule) {
    return tracker_->AreReached(names, PassedRule::kReachedOnly, GroupScope::kAnyGroup, rule);
  };
  EXPECT_TRUE(reached({"arrive", "note"}, hom::ListRule::kAny));
  EXPECT_FALSE(reached({"arrive", "note"}, hom::ListRule::kAll));
  // One reached name is not enough here: key is mandatory, so its absence fails the list.
  EXPECT_FALSE(reached({"arrive", "key"}, hom::ListRule::kAny));
  EXPECT_FALSE(reached({"arrive", "missing"}, hom::ListRule::kAny));
  // Being optional only excuses a name beside a reached one; at least one must really be reached.
  EXPECT_FALSE(reached({"note"}, hom::ListRule::kAny));
  EXPECT_FALSE(reached({}, hom::ListRule::kAny));
}

TEST_F(CheckpointTrackerTest, ReachingTwiceTellsOnceAndNeedsACurrentProfile) {
  EXPECT_TRUE(tracker_->ReachByName("arrive"));
  // The other spelling means the same checkpoint, so the call reports nothing new and OnReached
  // stays silent.
  EXPECT_FALSE(tracker_->ReachByName("ARRIVE"));
  EXPECT_EQ(tracker_->reached, Names{"arrive"});
  EXPECT_EQ(SlotNames(0), Names{"arrive"});

  // Slots run from 0 to 6, so profile 7 has no set to store into. The checkpoint must then be
  // neither recorded nor announced.
  store_.Store().GetHeader().currentProfile = 7;
  EXPECT_FALSE(tracker_->ReachByName("key"));
  EXPECT_EQ(tracker_->reached, Names{"arrive"});
}

TEST_F(CheckpointTrackerTest, SelectingAProfileTakesItsReachedSet) {
  ASSERT_TRUE(LoadBytes(RecordBytes().Slots({{"arrive"}, {"arrive", "key", "door"}}).Bytes()));
  tracker_->SelectProfile(0);
  EXPECT_EQ(tracker_->GetReachedCount(), 1);
  // The header and the tracker are switched together, because ReachByName depends on the header's
  // current profile.
  store_.Store().GetHeader().currentProfile = 1;
  tracker_->SelectProfile(1);
  EXPECT_EQ(NameOf(tracker_->GetCurrent()), "door");
  EXPECT_TRUE(tracker_->IsReached("key", PassedRule::kReachedOnly, GroupScope::kAnyGroup));
}

TEST_F(CheckpointTrackerTest, TheRecordWithNothingReachedHoldsTheHeaderAndSevenSlotEnds) {
  util::MemoryFile file;
  ASSERT_TRUE(file.Open());
  ASSERT_TRUE(tracker_->Save(file));
  const std::string expected = RecordBytes().Slots({}).Bytes();
  // Three header words and seven slot ends, four bytes each: 12 + 28 = 40.
  EXPECT_EQ(expected.size(), 40u);
  EXPECT_EQ(WrittenBytes(file), expected);
  // The builder takes kTag from the class and would follow a changed value, so the stored bytes
  // are also fixed literally.
  EXPECT_EQ(expected.substr(0, 4), std::string("\x74\x70\x68\x63", 4));
}

TEST_F(CheckpointTrackerTest, SavedProgressLoadsBackIntoItsSlots) {
  Reach({"arrive", "key"});
  util::MemoryFile file;
  ASSERT_TRUE(file.Open());
  ASSERT_TRUE(tracker_->Save(file));

  RecordingTracker loaded(*table_);
  vfs::FileData data;
  FillFileData(data, WrittenBytes(file));
  ASSERT_TRUE(loaded.Load(data));
  // The reader must consume the record exactly, leaving nothing behind for whatever is read next.
  EXPECT_EQ(data.Remaining(), 0u);
  loaded.Recompute(ReachedSource::kProfile);
  EXPECT_EQ(NameOf(loaded.GetCurrent()), "key");
  EXPECT_EQ(loaded.GetReachedCount(), 2);
}

// The reader refuses lengths from 1,024 up and then drops every profile's progress, so such a
// name must never be written.
TEST_F(CheckpointTrackerTest, ANameTooLongForTheReaderIsLeftOutAndTheRestSaves) {
  Use(R"({ { Name = "short", Group = "g" }, { Name = ")" + std::string(1100, 'n') + R"(", Group = "g" } })");
  Reach({"short", std::string(1100, 'n')});
  // The tracker itself accepts the long name; only Save leaves it out.
  ASSERT_EQ(tracker_->GetReachedCount(), 2);
  util::MemoryFile file;
  ASSERT_TRUE(file.Open());
  // Cleared so that the count below sees only what Save logs.
  log_.Clear();
  ASSERT_TRUE(tracker_->Save(file));
  EXPECT_EQ(log_.Count(MSG_ERROR, "Checkpoint name of 1100 bytes is too long to save"), 1);
  EXPECT_EQ(WrittenBytes(file), RecordBytes().Slots({{"short"}}).Bytes());

  RecordingTracker loaded(*table_);
  vfs::FileData data;
  FillFileData(data, WrittenBytes(file));
  EXPECT_TRUE(loaded.Load(data));
}

TEST_F(CheckpointTrackerTest, ADamagedRecordEmptiesEverySetAndFails) {
  // With its closing zero this name has length 1024, the first value the reader refuses.
  const std::string longName(1023, 'x');
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"foreign tag", RecordBytes().U32(0x63687075).U32(0).U32(7).Bytes()},
      {"reserved word set", RecordBytes().U32(CheckpointTracker::kTag).U32(1).U32(7).Bytes()},
      {"six slots", RecordBytes().U32(CheckpointTracker::kTag).U32(0).U32(6).Bytes()},
      {"length 0", RecordBytes().Header().Name("arrive").U32(0).Bytes()},
      {"length 1024", RecordBytes().Header().Name(longName).Bytes()},
      {"short name", RecordBytes().Header().Name("arrive").Cut(20).Bytes()},
      {"no slot end", RecordBytes().Header().Name("arrive").Bytes()},
      {"short header", RecordBytes().U32(CheckpointTracker::kTag).U32(0).Bytes()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Fills slots 0, 2 and 6 first, so that empty sets afterwards show the failed load cleared
    // them.
    ASSERT_TRUE(LoadBytes(RecordBytes().Slots({{"arrive"}, {}, {"key"}, {}, {}, {}, {"door"}}).Bytes()));
    EXPECT_FALSE(LoadBytes(c.bytes));
    // Names read before the damage are dropped too: the "no slot end" row holds a whole "arrive"
    // in slot 0.
    for (int slot = 0; slot < CheckpointTracker::kSlotCount; ++slot) EXPECT_TRUE(SlotNames(slot).empty()) << slot;
  }
}

TEST_F(CheckpointTrackerTest, ARemovedCheckpointIsDroppedWithABadDataLineAndTheRestLoads) {
  ASSERT_TRUE(LoadBytes(RecordBytes().Slots({{"gone", "arrive"}, {"door"}}).Bytes()));
  EXPECT_TRUE(log_.HasMessage(MSG_BADDATA, "checkpoint_manager", "Checkpoint from savegame 'gone' is no longer valid!!"));
  EXPECT_EQ(SlotNames(0), Names{"arrive"});
  EXPECT_EQ(SlotNames(1), Names{"door"});
  // A name is taken up to its first zero byte.
  RecordBytes padded;
  // The length covers all nine bytes, and the reader must step over all of them, or "junk" would
  // be taken for the next length. The explicit 9 keeps std::string from stopping at the first
  // zero.
  padded.Header().U32(9).Raw(std::string("key\0junk\0", 9));
  for (int slot = 0; slot < CheckpointTracker::kSlotCount; ++slot) padded.SlotEnd();
  ASSERT_TRUE(LoadBytes(padded.Bytes()));
  EXPECT_EQ(SlotNames(0), Names{"key"});
}

TEST_F(CheckpointTrackerTest, DeletingAProfileMovesTheLaterSlotsDown) {
  ASSERT_TRUE(LoadBytes(
      RecordBytes().Slots({{"intro"}, {"arrive"}, {"note"}, {"key"}, {"door"}, {"cellar"}, {"lamp"}}).Bytes()));
  // Slot 2 held "note"; slots 3 to 6 move to 2 to 5, and slot 6 is left empty.
  tracker_->DeleteProfile(2);
  const std::vector<Names> expected = {{"intro"}, {"arrive"}, {"key"}, {"door"}, {"cellar"}, {"lamp"}, {}};
  for (int slot = 0; slot < CheckpointTracker::kSlotCount; ++slot) EXPECT_EQ(SlotNames(slot), expected[slot]) << slot;
  // Clearing empties the slot in place, unlike deleting: "arrive" stays in slot 1.
  tracker_->ClearProfile(0);
  // One past the last slot, so nothing may move.
  tracker_->DeleteProfile(7);
  EXPECT_TRUE(SlotNames(0).empty());
  EXPECT_EQ(SlotNames(1), Names{"arrive"});
  tracker_->ClearAll();
  EXPECT_TRUE(SlotNames(1).empty());
}

TEST_F(CheckpointTrackerTest, TheDumpListsGroupsAndCheckpointsWithTheirMarks) {
  Reach({"arrive", "key", "door"});
  log_.Clear();
  tracker_->Dump();
  // A line reads "<path>\<source>.cpp(<line>)> <message>  [<tag>]".
  Names lines;
  for (const LogCapture::Line& line : log_.Lines()) {
    if (line.level != MSG_COMMENT || line.text.find("\\checkpoint_manager.cpp(") == std::string::npos) continue;
    // The 3 skips ")> ". The tag is searched from the end, because messages such as "\t  [x]
    // arrive" contain "  [" themselves.
    const size_t begin = line.text.find(")> ") + 3;
    lines.push_back(line.text.substr(begin, line.text.rfind("  [") - begin));
  }
  const std::string rule = "\t" + std::string(51, '=');
  // ch1 is marked reached although intro and note are missing, so the group mark follows the
  // lenient rule. KEY stays open although its namesake key is reached.
  const Names expected = {" ", rule, "\tCheckpoint Info", "\t" + std::string(51, '-'), " ",
                          "\t[x] ch1", "\t  [o] intro", "\t  [x] arrive", "\t  [o] note", "\t  [x] key", "\t  [x] door",
                          "\t[o] ch2", "\t  [o] cellar", "\t  [o] lamp", "\t  [o] exit", "\t  [o] KEY",
                          " ", rule, " "};
  EXPECT_EQ(lines, expected);
}

// Finds the entry by its label, or gives null. The menu keeps ownership, so the pointer must not
// be used once the entry is removed.
const dd::DebugMenu::Item* DumpEntry() {
  for (const auto& item : dd::DebugMenu::Instance().GetItems()) {
    if (item->label == "Output checkpoints to log") return item.get();
  }
  return nullptr;
}

TEST_F(CheckpointTrackerTest, TheDeveloperMenuOffersTheDumpOnlyWithEntries) {
  tracker_->AddDebugMenu(hom::MenuEntry::kAdd);
  const dd::DebugMenu::Item* entry = DumpEntry();
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->category, "Checkpoints");
  log_.Clear();
  // Runs the action with the arguments stored in the entry, which must lead back to this tracker's
  // dump.
  entry->action(entry->argument1, entry->argument2);
  EXPECT_TRUE(log_.Contains(MSG_COMMENT, "\tCheckpoint Info"));
  // The menu is one shared instance, so an entry left in it would still be there for later tests.
  tracker_->AddDebugMenu(hom::MenuEntry::kRemove);
  EXPECT_EQ(DumpEntry(), nullptr);

  Use("{}");
  tracker_->AddDebugMenu(hom::MenuEntry::kAdd);
  EXPECT_EQ(DumpEntry(), nullptr);
}

// Accepts every parameter, including the empty one of a bare event type.
bool AlwaysHolds(const std::string&, const std::string&, uintptr_t) { return true; }

TEST_F(CheckpointTrackerTest, FiredEventsReachTheCandidatesTheirTypeAccepts) {
  using Replace = hom::CheckpointConditionRegistry::Replace;
  hom::CheckpointConditionRegistry registry;
  registry.Register("room", nullptr, 0, Replace::kKeep);
  // Without a tracker there are no candidates, so firing reaches nothing.
  EXPECT_EQ(registry.Fire("room", "hall"), 0);
  registry.SetTracker(tracker_.get());

  Names candidates;
  // Candidates need not be next in the chain: exit is listed while arrive is still unreached.
  for (const auto& candidate : tracker_->CollectCandidates("room", "")) {
    candidates.push_back(candidate.record->name + "=" + candidate.parameter);
  }
  EXPECT_EQ(candidates, (Names{"arrive=hall", "exit=yard"}));
  EXPECT_EQ(tracker_->CollectCandidates("room", "ch2").size(), 1u);

  // Parameters are compared without regard to case, and the result counts the checkpoints newly
  // reached. Firing again gives 0, since arrive no longer waits.
  EXPECT_EQ(registry.Fire("room", "HALL"), 1);
  EXPECT_EQ(registry.Fire("room", "hall"), 0);
  // The checkpoint key waits for exactly this event, but the type "invitem" was never registered.
  EXPECT_EQ(registry.Fire("invitem", "key"), 0);
  // A bare type waits with an empty parameter, which the default test refuses.
  registry.Register("keyword", nullptr, 0, Replace::kKeep);
  EXPECT_EQ(registry.Fire("keyword", "door"), 0);
  registry.Register("keyword", &AlwaysHolds, 0, Replace::kKeep);
  // kKeep leaves the earlier registration standing, so the default test still refuses.
  EXPECT_EQ(registry.Fire("keyword", "door"), 0);
  registry.Register("keyword", &AlwaysHolds, 0, Replace::kReplace);
  // Now exit is reached through "keyword" alone, though its "room[yard]" never fired: one of its
  // events is enough.
  EXPECT_EQ(registry.Fire("keyword", "door"), 1);
  EXPECT_EQ(tracker_->reached, (Names{"arrive", "exit"}));

  registry.Register("", nullptr, 0, Replace::kReplace);
  EXPECT_FALSE(registry.IsRegistered(""));
}

}  // namespace
