// The subset find-list games: the sequence opening its list one subset at a time (in list order
// or at random), groups staying open until complete, a record's other items counting for its
// entry, the outside win, the wrong-item report, an empty list, a subset game that does not refill
// and the "ho_sequence" snapshot.
#include "minigames/hoscenes/hom_minigame_ho_subset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/file_io.h"
#include "core/log.h"
#include "core/random.h"
#include "core/vfs.h"
#include "hom/data/item_data.h"
#include "hom/data/item_rule_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/minigame/hom_minigame_save_store.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_tables.h"
#include "tests/support/byte_image.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_minigame_parts.h"
#include "tests/support/fake_transitions.h"
#include "tests/support/keyword_store.h"
#include "tests/support/log_capture.h"

namespace {

using Names = std::vector<std::string>;
using hom::HOMMinigameHOSubset;
using hom::SkipDone;

constexpr int kLeftToRoom = 0;
constexpr int kTaken = 1;
constexpr int kRefused = 3;

// The sequence noting the items it reports wrong ("none" for a report without one).
class ProbeSequence : public hom::HOMMinigameHOSequence {
 public:
  using HOMMinigameHOSequence::HOMMinigameHOSequence;
  void OnItemWrong(hom::HOMItem* item) override {
    wrong.push_back(item ? item->GetName() : "none");
    HOMMinigameHOSequence::OnItemWrong(item);
  }
  Names wrong;
};

// A subset game of two open subsets that is not refilled after a find.
class TwoOpenSubsets : public HOMMinigameHOSubset {
 public:
  using HOMMinigameHOSubset::HOMMinigameHOSubset;
  int GetActiveSubsetCount() const override { return 2; }
  bool RefillsOnFound() const override { return false; }
};

// A find-list UI listing every entry, keeping the names of the entries it was last given.
class ShownEntriesUI : public hom::HOMMinigameUIBase {
 public:
  explicit ShownEntriesUI(hom::HOMRoom* room) : HOMMinigameUIBase(room, nullptr) {}
  bool LoadPanel() override { return true; }
  void Setup() override {}
  bool HasFindList() const override { return true; }
  bool IsEntryListed(const std::string&) const override { return true; }
  void SetEntries(std::vector<hom::HOMMinigameListEntry>* entries, int count, bool) override {
    shown.clear();
    for (int i = 0; i < count; ++i) shown.push_back((*entries)[static_cast<size_t>(i)].name);
  }
  Names shown;
};

// The entries A ("cup") and B ("coin") and the group G ("keys", three members in the room), with
// a second room item of A's record ("cup_b") and an item on no list ("stool").
constexpr const char* kItems = R"({
  { Name = "cup", IsVisible = true, IsActive = true },
  { Name = "coin", IsVisible = true, IsActive = true },
  { Name = "key_1", Group = "keys", IsVisible = true, IsActive = true },
  { Name = "key_2", Group = "keys", IsVisible = true, IsActive = true },
  { Name = "key_3", Group = "keys", IsVisible = true, IsActive = true },
  { Name = "stool", IsVisible = true, IsActive = true },
})";

constexpr const char* kLists = R"({
  { Name = "sequence", Item = "cup", IsStatic = true },
  { Name = "sequence", Item = "coin", IsStatic = true },
  { Name = "sequence", Item = "keys", IsGroup = true },
  { Name = "nothing", Item = "not_in_the_room", IsStatic = true },
})";

class SubsetGameTest : public ::testing::Test {
 protected:
  SubsetGameTest() {
    items_ = data_.Read<hom::ItemData>(kItems);
    groups_ = data_.Read<hom::GroupData>("{ { Name = 'keys' } }");
    lists_ = data_.Read<hom::ItemListData>(kLists);
    hom::HOMItem::UseItemTable(items_.get());
    hom::RoomTables::UseGroups(groups_.get());
    hom::RoomTables::UseItemLists(lists_.get());
    for (const char* name : {"cup", "coin", "key_1", "key_2", "key_3", "stool"}) AddItem(name, name);
    AddItem("cup_b", "cup");
    CRandSeed(1);
  }
  ~SubsetGameTest() override {
    game_.reset();
    hom::HOMItem::UseItemTable(nullptr);
    hom::RoomTables::Reset();
    hom::HOMMinigameManager::Instance().Reset();
  }

  void AddItem(const std::string& name, const std::string& record) {
    auto item = std::make_unique<FakeItem>(&room_);
    item->Init(name, std::string(), 0, 0, 10, 10, 0, std::string());
    item->UseRecord(items_->Find(record));
    room_.AddItem(std::move(item));
  }
  hom::HOMItem* Item(const std::string& name) { return room_.FindItem(name, hom::NeighbourSearch::kThisRoom); }

  // A record of the list with the parameters, its type the sequence's.
  const hom::MinigameInfo* Record(const std::string& parameters, const std::string& list = "sequence") {
    record_ = hom::MinigameInfo();
    record_.Name = "seq";
    record_.Type = "ho_sequence";
    record_.ItemList = list;
    record_.ItemC = 5;
    record_.Parameters.Parse(parameters, true);
    return &record_;
  }
  // A game of the kind set up over the record with the list UI, and started.
  template <typename Game>
  Game& Start(const hom::MinigameInfo* record) {
    auto game = std::make_unique<Game>(&room_);
    Game& made = *game;
    game_ = std::move(game);
    made.Setup(record);
    made.SetUI(&ui_);
    made.StartGame();
    return made;
  }
  int Click(const std::string& item) { return game_->OnItemClicked(Item(item)); }

  static std::string SubsetName(const HOMMinigameHOSubset::SUBSET& subset) {
    return subset.entry ? subset.entry->info->Name : subset.group->group->name;
  }
  static Names NamesOf(const HOMMinigameHOSubset::SubsetRecords& subsets) {
    Names names;
    for (const auto& subset : subsets) names.push_back(SubsetName(*subset));
    return names;
  }
  Names Active() const { return NamesOf(game_->GetActiveSubsets()); }
  Names Waiting() const { return NamesOf(game_->GetWaitingSubsets()); }
  // The names of the subsets in the order the sequence opens them, each completed by clicks.
  Names PlayThrough() {
    Names opened;
    while (!game_->GetActiveSubsets().empty()) {
      const std::string name = Active().front();
      opened.push_back(name);
      if (name == "keys") {
        for (const char* key : {"key_1", "key_2", "key_3"}) EXPECT_EQ(Click(key), kTaken);
      } else {
        EXPECT_EQ(Click(name), kTaken);
      }
    }
    return opened;
  }

  LogCapture log_;
  RecordingItemStore store_;
  DataFolder data_;
  std::unique_ptr<hom::ItemData> items_;
  std::unique_ptr<hom::GroupData> groups_;
  std::unique_ptr<hom::ItemListData> lists_;
  hom::HOMRoom room_;
  ShownEntriesUI ui_{&room_};
  hom::MinigameInfo record_;
  std::unique_ptr<HOMMinigameHOSubset> game_;
};

TEST_F(SubsetGameTest, AnOrderedSequenceOpensItsEntriesOneByOneAndAGroupUntilItIsComplete) {
  ProbeSequence& game = Start<ProbeSequence>(Record("OrderedSet"));
  EXPECT_TRUE(game.IsOrderedSet());
  ASSERT_EQ(game.GetGroupEntries().size(), 1u);
  const hom::HOFindGroup& keys = *game.GetGroupEntries()[0];
  ASSERT_EQ(keys.required, 3);
  EXPECT_EQ(Active(), Names{"cup"});
  EXPECT_EQ(Waiting(), (Names{"coin", "keys"}));
  EXPECT_EQ(ui_.shown, Names{"cup"});

  // B's item and a group member wait their turn; an item on no list is reported with itself.
  EXPECT_EQ(Click("coin"), kRefused);
  EXPECT_EQ(Click("key_1"), kRefused);
  EXPECT_FALSE(game.GetItemEntries()[1]->found);
  EXPECT_EQ(keys.found, 0);
  EXPECT_TRUE(Item("coin")->IsVisible());
  EXPECT_EQ(Active(), Names{"cup"});
  EXPECT_TRUE(game.wrong.empty());
  EXPECT_EQ(Click("stool"), kLeftToRoom);
  EXPECT_EQ(game.wrong, Names{"stool"});

  EXPECT_EQ(Click("cup"), kTaken);
  EXPECT_EQ(Active(), Names{"coin"});
  EXPECT_EQ(ui_.shown, Names{"coin"});
  EXPECT_EQ(Click("coin"), kTaken);
  EXPECT_EQ(Active(), Names{"keys"});
  EXPECT_TRUE(Waiting().empty());
  EXPECT_EQ(ui_.shown, Names{"keys"});
  for (const char* key : {"key_1", "key_2"}) {
    EXPECT_EQ(Click(key), kTaken) << key;
    EXPECT_EQ(Active(), Names{"keys"}) << key;
  }
  EXPECT_EQ(keys.found, 2);
  EXPECT_FALSE(game.IsRoundSolved());
  EXPECT_EQ(Click("key_3"), kTaken);
  EXPECT_TRUE(Active().empty());
  EXPECT_TRUE(ui_.shown.empty());
  EXPECT_TRUE(game.IsRoundSolved());
  EXPECT_TRUE(game.CheckGameOver());
  EXPECT_TRUE(game.IsStopped());
}

TEST_F(SubsetGameTest, WithTheSkipFlagOnlyTheItemsActiveSubsetCountsForTheFindQueries) {
  HOMMinigameHOSubset& game = Start<ProbeSequence>(Record("OrderedSet"));
  EXPECT_TRUE(game.IsItemToFind(Item("cup"), SkipDone::kYes));
  EXPECT_TRUE(game.IsItemToFind(Item("cup_b"), SkipDone::kYes));
  EXPECT_FALSE(game.IsItemToFind(Item("coin"), SkipDone::kYes));
  EXPECT_TRUE(game.IsItemToFind(Item("coin"), SkipDone::kNo));
  EXPECT_FALSE(game.IsInFindGroup(Item("key_1"), SkipDone::kYes));
  EXPECT_TRUE(game.IsInFindGroup(Item("key_1"), SkipDone::kNo));
  Click("cup");
  Click("coin");
  EXPECT_TRUE(game.IsInFindGroup(Item("key_1"), SkipDone::kYes));
  EXPECT_FALSE(game.IsItemToFind(Item("key_1"), SkipDone::kYes));
  for (const char* key : {"key_1", "key_2", "key_3"}) Click(key);
  EXPECT_FALSE(game.IsInFindGroup(Item("key_1"), SkipDone::kYes));
  EXPECT_TRUE(game.IsInFindGroup(Item("key_1"), SkipDone::kNo));
}

TEST_F(SubsetGameTest, AnotherItemOfAnActiveEntrysRecordCountsForThatEntry) {
  HOMMinigameHOSubset& game = Start<ProbeSequence>(Record("OrderedSet"));
  EXPECT_EQ(Click("cup_b"), kTaken);
  EXPECT_TRUE(game.GetItemEntries()[0]->found);
  EXPECT_EQ(Active(), Names{"coin"});
  EXPECT_TRUE(Item("cup")->IsVisible());
}

TEST_F(SubsetGameTest, WithoutOrderedSetTheNextSubsetIsDrawnAtRandomFromThoseWaiting) {
  std::set<Names> orders;
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    CRandSeed(seed);
    Start<ProbeSequence>(Record(""));
    const Names order = PlayThrough();
    EXPECT_EQ(std::multiset<std::string>(order.begin(), order.end()),
              (std::multiset<std::string>{"coin", "cup", "keys"}));
    EXPECT_TRUE(game_->IsRoundSolved());
    // The same seed draws the same order.
    CRandSeed(seed);
    Start<ProbeSequence>(Record(""));
    EXPECT_EQ(PlayThrough(), order) << seed;
    orders.insert(order);
  }
  // Every one of the six orders comes up.
  EXPECT_EQ(orders.size(), 6u);
}

TEST_F(SubsetGameTest, TheOutsideWinFindsEverythingWithoutTransitionsAndTheEndDelayNeedsNoName) {
  PartJournal journal;
  ScopedPresentation presentation(&journal);
  ScopedProbeTransitions transitions;
  Record("OrderedSet, FoundTransition['probe[found]']");
  record_.EndDelayFX.clear();
  HOMMinigameHOSubset& game = Start<ProbeSequence>(&record_);
  // The sequence prepares its effect at the start.
  EXPECT_EQ(presentation.names, Names{""});
  EXPECT_EQ(Click("cup"), kTaken);
  EXPECT_EQ(transitions.trace.lines, Names{"found start"});
  game.OnWin();
  EXPECT_EQ(transitions.trace.lines, Names{"found start"});
  for (const auto& entry : game.GetItemEntries()) EXPECT_TRUE(entry->found);
  const hom::HOFindGroup& keys = *game.GetGroupEntries()[0];
  EXPECT_EQ(keys.found, keys.required);
  EXPECT_TRUE(Item("coin")->IsVisible());
  EXPECT_TRUE(game.IsRoundSolved());
  // The record names no end-delay effect; the sequence's runs at the win all the same.
  EXPECT_FALSE(game.CheckGameOver());
  EXPECT_EQ(presentation.names, Names{""});
  ASSERT_NE(game.GetEndDelayEffect(), nullptr);
  EXPECT_TRUE(game.GetEndDelayEffect()->IsRunning());
}

TEST_F(SubsetGameTest, AListWithoutEntriesOrGroupsFindsNothingAndTheGameCanBeClosed) {
  ProbeSequence& game = Start<ProbeSequence>(Record("OrderedSet", "nothing"));
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "No subsets founds!"));
  EXPECT_TRUE(Active().empty());
  EXPECT_TRUE(Waiting().empty());
  for (const char* name : {"cup", "key_1", "stool"}) EXPECT_NE(Click(name), kTaken) << name;
  EXPECT_TRUE(ui_.shown.empty());
  EXPECT_TRUE(game.CanExit(false));
  game.EndGame();
  game_.reset();
}

TEST_F(SubsetGameTest, AGameThatDoesNotRefillKeepsItsGapUntilTheNextStartTopsItUp) {
  HOMMinigameHOSubset& game = Start<TwoOpenSubsets>(Record("OrderedSet"));
  EXPECT_EQ(Active(), (Names{"cup", "coin"}));
  EXPECT_EQ(ui_.shown, (Names{"cup", "coin"}));
  EXPECT_EQ(Click("cup"), kTaken);
  EXPECT_EQ(Active(), Names{"coin"});
  EXPECT_EQ(Waiting(), Names{"keys"});
  EXPECT_EQ(ui_.shown, Names{"coin"});
  game.StartGame();
  EXPECT_EQ(Active(), (Names{"coin", "keys"}));
  EXPECT_EQ(ui_.shown, (Names{"coin", "keys"}));
  // Each find of a member ends the group's subset here.
  EXPECT_EQ(Click("key_1"), kTaken);
  EXPECT_EQ(Active(), Names{"coin"});
  EXPECT_EQ(Click("key_2"), kRefused);
}

TEST_F(SubsetGameTest, AnActivationTakesTheCountAskedWhenItFitsElseWhatIsFree) {
  HOMMinigameHOSubset& game = Start<TwoOpenSubsets>(Record("OrderedSet"));
  game.ClearSubsetEntries();
  for (const auto& entry : game.GetItemEntries()) {
    game.AppendSubsetEntry(hom::HOSubsetLists::SubsetList::kPool, entry.get(), nullptr);
  }
  game.AppendSubsetEntry(hom::HOSubsetLists::SubsetList::kPool, nullptr, game.GetGroupEntries()[0].get());
  game.ActivateSubsets(1);
  EXPECT_EQ(Active(), Names{"cup"});
  game.ActivateSubsets(5);
  EXPECT_EQ(Active(), (Names{"cup", "coin"}));
  game.ActivateSubsets(-1);
  EXPECT_EQ(Active(), (Names{"cup", "coin"}));
  EXPECT_EQ(Waiting(), Names{"keys"});
}

// The snapshot store with the subset record registered for the sequence's type, as the
// framework registers it.
class SequenceSnapshotTest : public SubsetGameTest {
 protected:
  SequenceSnapshotTest() {
    saves_.Register("ho_sequence", &hom::HOSubsetSaveData::Create, &hom::HOSubsetSaveData::Read,
                    &hom::HOSubsetSaveData::Write, hom::HOMMinigameSaveStore::RegisterMode::kKeep);
  }
  ~SequenceSnapshotTest() override { saves_.Reset(); }

  // The mini-game section written to memory, the store emptied and the section read back.
  void SaveAndLoad() {
    util::MemoryFile file;
    file.Open();
    ASSERT_TRUE(saves_.Save(file));
    const std::string bytes = WrittenBytes(file);
    saves_.Clear();
    vfs::FileData data;
    FillFileData(data, bytes);
    ASSERT_TRUE(saves_.Load(data));
  }

  ScopedKeywordStore keywords_;
  hom::HOMMinigameSaveStore& saves_ = hom::HOMMinigameSaveStore::Instance();
};

TEST_F(SequenceSnapshotTest, ASequenceSavedAfterTwoFindsComesBackWithItsFindsAndBothLists) {
  // A seed that opens the group first, so that two finds leave it open with both entries waiting.
  uint32_t seed = 1;
  for (;; ++seed) {
    ASSERT_LT(seed, 100u);
    CRandSeed(seed);
    Start<ProbeSequence>(Record(""));
    if (Active() == Names{"keys"}) break;
  }
  EXPECT_EQ(Click("key_2"), kTaken);
  EXPECT_EQ(Click("key_3"), kTaken);
  const Names waiting = Waiting();
  ASSERT_EQ(waiting.size(), 2u);
  ASSERT_TRUE(game_->CaptureSave(&record_));
  ASSERT_NO_FATAL_FAILURE(SaveAndLoad());
  game_->EndGame();
  game_.reset();

  // Another seed would draw differently: the lists must come from the record.
  CRandSeed(seed + 1);
  HOMMinigameHOSubset& restored = Start<ProbeSequence>(&record_);
  EXPECT_EQ(Active(), Names{"keys"});
  EXPECT_EQ(Waiting(), waiting);
  for (const auto& entry : restored.GetItemEntries()) EXPECT_FALSE(entry->found) << entry->info->Name;
  ASSERT_EQ(restored.GetGroupEntries().size(), 1u);
  EXPECT_EQ(restored.GetGroupEntries()[0]->found, 2);
  EXPECT_EQ(ui_.shown, Names{"keys"});
  // The group completes and one of the waiting entries opens.
  EXPECT_EQ(Click("key_1"), kTaken);
  ASSERT_EQ(Active().size(), 1u);
  EXPECT_NE(std::find(waiting.begin(), waiting.end(), Active().front()), waiting.end());
  EXPECT_EQ(Waiting().size(), 1u);
}

}  // namespace
