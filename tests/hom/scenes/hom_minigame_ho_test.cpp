// The find-list hidden-object game: its click answers, finds of items, externals and groups, the
// found transition, the round's end and its queries.
#include "hom/scenes/hom_minigame_ho.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/vec.h"
#include "ui/dev/debug_menu.h"
#include "hom/data/item_data.h"
#include "hom/data/item_rule_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/items/hom_item_registry.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/minigame/hom_minigame_steps.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/rooms/hom_room.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_dev_tools.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_minigame_parts.h"
#include "tests/support/fake_slave_activators.h"
#include "tests/support/fake_transitions.h"
#include "tests/support/keyword_store.h"
#include "tests/support/log_capture.h"

namespace {

using Lines = std::vector<std::string>;
using hom::HOMMinigameHO;
using hom::SkipDone;

// What OnItemClicked answers in these tests. 0 covers a stopped or locked game and also an item
// that matches no entry, even when that click is reported as wrong, so the journal has to be read
// along with the return value. 3 is given for an item without a record and for an entry the list
// does not show.
constexpr int kLeftToRoom = 0;
constexpr int kTaken = 1;
constexpr int kRefused = 3;

// The game with entries given by the test, noting its reports as "correct <item>", "wrong
// <item|none>" and "init ui".
class ProbeFindGame : public HOMMinigameHO {
 public:
  // The journal is borrowed, not owned, and must outlive the game. The tests keep games as locals
  // and the journal in the fixture, so the games go first.
  ProbeFindGame(hom::HOMRoom* room, Lines* journal) : HOMMinigameHO(room), journal_(journal) {}
  using HOMMinigameHO::AddGroupEntry;
  using HOMMinigameHO::AddItemEntry;

  // Notes one line per entry or group that counts the find, so a single click can leave two lines
  // when an item counts for two groups. The base report is not called.
  void ReportCorrect(hom::HOMItem* item, bool) override { journal_->push_back("correct " + item->GetName()); }
  // A null item is a valid argument: the game passes null for an unmatched or recordless item
  // unless ReportsWrongItem answers true.
  void OnItemWrong(hom::HOMItem* item) override { journal_->push_back("wrong " + (item ? item->GetName() : "none")); }
  // The line is written before the base rebuilds the list, so the journal counts rebuilds while
  // the list UI still receives its entries.
  void InitUI() override {
    journal_->push_back("init ui");
    HOMMinigameHO::InitUI();
  }
  bool ReportsWrongItem() const override { return reportsWrongItem; }
  bool ForcesEndDelayEffect() const override { return forcesEndDelay; }
  // Counting replaces loading, so Setup leaves the game without entries and a test's find list
  // holds just what it adds through AddItemEntry and AddGroupEntry.
  void LoadFindList() override { ++listLoads; }
  // Narrows the vector in place by item name, for example "coin" and not "coin" with a case
  // change, as the set compares exactly.
  void FilterHintCandidates(std::vector<hom::HOHintCandidate>& candidates) override {
    candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                    [this](const hom::HOHintCandidate& c) { return unhinted.count(c.item->GetName()); }),
                     candidates.end());
  }

  // These switches are read through the overrides whenever the game asks, so a test can flip them
  // between two clicks.
  bool reportsWrongItem = false;
  bool forcesEndDelay = false;
  int listLoads = 0;
  // Items the hint filter takes out.
  std::set<std::string> unhinted;

 private:
  Lines* journal_;
};

// A list UI that lists every entry but the ones named.
class ListingUI : public hom::HOMMinigameUIBase {
 public:
  explicit ListingUI(hom::HOMRoom* room) : HOMMinigameUIBase(room, nullptr) {}
  bool LoadPanel() override { return true; }
  void Setup() override {}
  // The name asked for is the record's or the group's, not the room item's: "cup" rather than
  // "cup_a", and "keys" for a find through that group.
  bool IsEntryListed(const std::string& name) const override { return unlisted.count(name) == 0; }
  // A find through a group is noted as "key_1 in keys", a find of a plain item entry as "cup_a"
  // alone.
  void OnItemFound(hom::HOMItem* item, const std::string& group) override {
    found.push_back(item->GetName() + (group.empty() ? "" : " in " + group));
  }
  bool HasFindList() const override { return true; }
  void ShowEntry(const std::string& name) override { entriesShown.push_back(name); }
  // Copies the first count records and replaces the earlier copy, so shown holds the state of the
  // latest rebuild. The count must not exceed the vector's size.
  void SetEntries(std::vector<hom::HOMMinigameListEntry>* entries, int count, bool) override {
    shown.assign(entries->begin(), entries->begin() + count);
  }
  std::set<std::string> unlisted;
  Lines found;
  std::vector<hom::HOMMinigameListEntry> shown;
  Lines entriesShown;
};

// Each record but "plain" sets one option, so a test picks a behaviour by passing the record's
// name to Game(). The list named by "listed" is one the data does not hold, which the setup test
// relies on.
constexpr const char* kFindRecords = R"({
  { Name = "plain", Type = "ho_normal" },
  { Name = "multi", Type = "ho_normal", Parameters = "Multigroup" },
  { Name = "styled", Type = "ho_normal", Parameters = "FoundTransition['probe[option]']" },
  { Name = "hidden", Type = "ho_normal", Parameters = "FindHidden" },
  { Name = "listed", Type = "ho_normal", ItemList = "nowhere_list" },
  { Name = "slaves", Type = "ho_normal", Parameters = "HintSlaveHO" },
})";

// A room that notes the items it shows a hint on.
class HintRoom : public hom::HOMRoom {
 public:
  void ShowHintOnItem(hom::HOMItem* item, int) override { hinted.push_back(item ? item->GetName() : "none"); }
  // std::to_string prints six decimals, so a message of four seconds is noted as "TEXT 4.000000".
  void ShowMessage(const std::string& text, float seconds, int) override {
    messages.push_back(text + " " + std::to_string(seconds));
  }
  Lines hinted;
  Lines messages;
};

// Builds one room with ten items and the records behind them, without any find list. Items, games
// and groups refer to each other by raw pointer, so the member order matters: members are
// destroyed in reverse, which takes the room and its items down before the records in infos_.
class FindListGameTest : public ::testing::Test {
 protected:
  FindListGameTest() {
    records_ = data_.Read<hom::MinigameData>(kFindRecords);
    // The record is owned through a unique_ptr, so the returned pointer stays valid while infos_
    // grows and reallocates.
    const auto record = [this](const char* name, std::vector<std::string> groups = {}) -> hom::ItemInfo* {
      auto info = std::make_unique<hom::ItemInfo>();
      info->Name = name;
      info->Groups = std::move(groups);
      // As the table reads them: shown and active until a keyword says otherwise.
      info->IsVisible = true;
      info->IsActive = true;
      infos_.push_back(std::move(info));
      return infos_.back().get();
    };
    const hom::ItemInfo* cup = record("cup");
    const hom::ItemInfo* coin = record("coin");
    const hom::ItemInfo* key = record("key", {"keys"});
    // The order of the groups counts: "keys" is this item's first group and "brass" its second,
    // and without Multigroup only the first is considered.
    const hom::ItemInfo* oldKey = record("old_key", {"keys", "brass"});
    hom::ItemInfo* lamp = record("lamp");
    // A use makes a click on the lamp the room's business when no entry wants it; the stool below
    // has none and serves as the plain wrong click.
    lamp->OnUse = "BELL[lamp]";
    hom::ItemInfo* vase = record("vase");
    vase->HOFoundFX = "probe[own]";
    // Both cups share one record, as key_1 and key_2 do, which lets the tests tell a match by
    // record from a match by item.
    AddItem("cup_a", cup);
    AddItem("cup_b", cup);
    AddItem("coin", coin);
    AddItem("key_1", key);
    AddItem("key_2", key);
    AddItem("old_key", oldKey);
    AddItem("lamp", lamp);
    AddItem("vase", vase);
    // An item without a record. Info() gives no record for it, and clicks on it are refused.
    AddItem("pebble", nullptr);
    AddItem("stool", record("stool"));
    keys_.name = "keys";
    // The text is chosen by what is left of the group: the plural with %PARAM% replaced by the
    // number, the singular at one, the zero text when nothing is left. With 3 wanted and 1 found
    // it reads "2 keys left".
    keys_.singular = "one key left";
    keys_.plural = "%PARAM% keys left";
    keys_.zero = "all keys found";
    brass_.name = "brass";
  }
  // The manager is a single instance shared by the tests, so its state is dropped here before the
  // room and the records it may refer to are destroyed.
  ~FindListGameTest() override { hom::HOMMinigameManager::Instance().Reset(); }

  // The room takes ownership; tests get at the item again by name through Item().
  void AddItem(const std::string& name, const hom::ItemInfo* info) {
    auto item = std::make_unique<FakeItem>(&room_);
    item->Init(name, std::string(), 0, 0, 10, 10, 0, std::string());
    item->UseRecord(info);
    room_.AddItem(std::move(item));
  }
  hom::HOMItem* Item(const std::string& name) { return room_.FindItem(name, hom::NeighbourSearch::kThisRoom); }
  // Runs Setup but not StartGame. The game is then still inactive, yet it answers clicks and
  // hints, which is why most tests below do without a start.
  std::unique_ptr<ProbeFindGame> Game(const char* record = "plain") {
    auto game = std::make_unique<ProbeFindGame>(&room_, &journal_);
    game->Setup(records_->Find(record));
    return game;
  }
  const hom::ItemInfo* Info(const std::string& name) { return Item(name)->GetInfo(); }
  // Swapping empties the journal, so each expectation covers just what happened since the last
  // call. Called for its effect alone, it discards earlier lines.
  Lines TakeJournal() {
    Lines taken;
    taken.swap(journal_);
    return taken;
  }

  // Declared ahead of the room and so destroyed after it, which keeps the log capture and the item
  // store in place while the items are torn down.
  LogCapture log_;
  // The items' shows and hides are recorded here, not carried into the next test's room.
  RecordingItemStore store_;
  DataFolder data_;
  std::unique_ptr<hom::MinigameData> records_;
  std::vector<std::unique_ptr<hom::ItemInfo>> infos_;
  HintRoom room_;
  hom::GroupInfo keys_;
  hom::GroupInfo brass_;
  Lines journal_;
};

TEST_F(FindListGameTest, TheFactoryBuildsTheGameForHoNormalAsFamilyOne) {
  hom::HOMMinigameFactory& factory = hom::HOMMinigameFactory::Instance();
  hom::RegisterFindListGame(factory);
  std::unique_ptr<hom::HOMMinigameBase> game = factory.Create("HO_Normal", records_->Find("multi"), &room_, nullptr);
  ASSERT_NE(dynamic_cast<HOMMinigameHO*>(game.get()), nullptr);
  EXPECT_EQ(game->GetTag(), 1);
  EXPECT_TRUE(static_cast<HOMMinigameHO*>(game.get())->IsMultigroup());
  EXPECT_FALSE(static_cast<HOMMinigameHO*>(game.get())->AlwaysResets());
  // The game is released before the shared factory is emptied; the reset then keeps the
  // registration from reaching the next test.
  game.reset();
  factory.Reset();
}

TEST_F(FindListGameTest, ClicksAreIgnoredWhileStoppedOrLockedAndRefusedForBusyItemsAndItemsWithoutRecords) {
  std::unique_ptr<ProbeFindGame> game = Game();
  game->AddItemEntry(Item("coin"), Info("coin"));
  hom::HOMInteractionManager& input = hom::HOMInteractionManager::Instance();
  // Input locks live in a shared manager, so the lock is taken off again within the test.
  input.AddInputLock(hom::kLockClicks);
  EXPECT_EQ(game->OnItemClicked(Item("coin")), kLeftToRoom);
  input.RemoveInputLock(hom::kLockClicks);
  // An ignored click leaves no line at all, unlike a wrong one, which is reported even when the
  // answer to the room is the same.
  EXPECT_TRUE(TakeJournal().empty());

  EXPECT_EQ(game->OnItemClicked(Item("pebble")), kRefused);
  // The same click is repeated with the switch on: the refusal stays, but the report now carries
  // the item instead of null.
  game->reportsWrongItem = true;
  EXPECT_EQ(game->OnItemClicked(Item("pebble")), kRefused);
  EXPECT_EQ(TakeJournal(), (Lines{"wrong none", "wrong pebble"}));
  EXPECT_FALSE(game->GetItemEntries()[0]->found);

  std::unique_ptr<ProbeFindGame> stopped = Game();
  stopped->AddItemEntry(Item("coin"), Info("coin"));
  // EndRound stops the game although the coin is not found; from then on a click on a wanted item
  // changes nothing.
  stopped->EndRound();
  ASSERT_TRUE(stopped->IsStopped());
  EXPECT_EQ(stopped->OnItemClicked(Item("coin")), kLeftToRoom);
  EXPECT_FALSE(stopped->GetItemEntries()[0]->found);
}

// Entries match by item or by record; the first unfound one takes the click.
TEST_F(FindListGameTest, EntriesWithOneRecordAreFoundOneClickAtATimeAndExternalsByAnyItemOfTheirRecord) {
  std::unique_ptr<ProbeFindGame> game = Game();
  game->AddItemEntry(Item("cup_a"), Info("cup_a"));
  game->AddItemEntry(Item("cup_b"), Info("cup_b"));
  // A null item makes this an external entry, which has just its record to match by; any item
  // carrying the coin record finds it.
  game->AddItemEntry(nullptr, Info("coin"));
  EXPECT_EQ(game->OnItemClicked(Item("cup_b")), kTaken);
  // The click was on cup_b, whose own entry is the second. The first entry is unfound and has the
  // same record, so it is the one marked, and the click on cup_a below then takes the second.
  EXPECT_TRUE(game->GetItemEntries()[0]->found);
  EXPECT_FALSE(game->GetItemEntries()[1]->found);
  // The report comes first and the list is rebuilt afterwards, once per click.
  EXPECT_EQ(TakeJournal(), (Lines{"correct cup_b", "init ui"}));
  // Without a transition the found item hides, its keywords frozen.
  EXPECT_FALSE(Item("cup_b")->IsVisible());
  EXPECT_TRUE(Item("cup_b")->AreKeywordsFrozen());
  EXPECT_EQ(game->OnItemClicked(Item("cup_a")), kTaken);
  EXPECT_TRUE(game->GetItemEntries()[1]->found);
  EXPECT_FALSE(game->IsRoundSolved());
  EXPECT_EQ(game->OnItemClicked(Item("coin")), kTaken);
  EXPECT_TRUE(game->GetItemEntries()[2]->found);
  EXPECT_TRUE(game->IsRoundSolved());
}

TEST_F(FindListGameTest, AnEntryTheListDoesNotShowIsAWrongClick) {
  std::unique_ptr<ProbeFindGame> game = Game();
  ListingUI ui(&room_);
  // The item entry is looked up as "coin" and the key's entry under its group's name, so listing
  // neither name blocks both clicks.
  ui.unlisted = {"coin", "keys"};
  game->SetUI(&ui);
  game->AddItemEntry(Item("coin"), Info("coin"));
  game->AddGroupEntry(&keys_, 1);
  EXPECT_EQ(game->OnItemClicked(Item("coin")), kRefused);
  EXPECT_EQ(game->OnItemClicked(Item("key_1")), kRefused);
  // Here the item is named although reportsWrongItem is off: an entry matched, it just is not
  // listed. The null report is for clicks that match no entry.
  EXPECT_EQ(TakeJournal(), (Lines{"wrong coin", "wrong key_1"}));
  EXPECT_FALSE(game->GetItemEntries()[0]->found);
  EXPECT_EQ(game->GetGroupEntries()[0]->found, 0);
  // The UI is asked at each click, so listing the entries again takes effect without a rebuild.
  ui.unlisted.clear();
  EXPECT_EQ(game->OnItemClicked(Item("key_1")), kTaken);
  EXPECT_EQ(ui.found, Lines{"key_1 in keys"});
  // The UI is a local declared after the game and is destroyed before it, so the game lets go of
  // the pointer first. The other tests with a ListingUI end the same way.
  game->SetUI(nullptr);
}

// With Multigroup off an item counts for its first group only; on, for every unfinished one.
TEST_F(FindListGameTest, GroupFindsCountForTheFirstGroupOrWithMultigroupForEveryGroupOnce) {
  std::unique_ptr<ProbeFindGame> single = Game();
  single->AddGroupEntry(&brass_, 1);
  // The brass group is added first on purpose: the count still goes to "keys", so it is the item's
  // own group order that decides, not the order of the entries.
  single->AddGroupEntry(&keys_, 2);
  EXPECT_EQ(single->OnItemClicked(Item("old_key")), kTaken);
  EXPECT_EQ(single->GetGroupEntries()[0]->found, 0);
  EXPECT_EQ(single->GetGroupEntries()[1]->found, 1);

  // The find above hid the key; it is shown again so that the second game starts from the same
  // room.
  Item("old_key")->SetVisible(true);
  std::unique_ptr<ProbeFindGame> multi = Game("multi");
  multi->AddGroupEntry(&brass_, 1);
  multi->AddGroupEntry(&keys_, 2);
  TakeJournal();
  EXPECT_EQ(multi->OnItemClicked(Item("old_key")), kTaken);
  EXPECT_EQ(multi->GetGroupEntries()[0]->found, 1);
  EXPECT_EQ(multi->GetGroupEntries()[1]->found, 1);
  // One report for each of the two groups, but a single rebuild of the list for the click.
  EXPECT_EQ(TakeJournal(), (Lines{"correct old_key", "correct old_key", "init ui"}));
}

// Two room items sharing a record: the second is logged as found already and still counts.
TEST_F(FindListGameTest, AGroupMemberWhoseRecordWasFoundIsLoggedAndStillCounts) {
  std::unique_ptr<ProbeFindGame> game = Game();
  hom::HOFindGroup& group = game->AddGroupEntry(&keys_, 3);
  EXPECT_EQ(game->OnItemClicked(Item("key_1")), kTaken);
  EXPECT_EQ(game->OnItemClicked(Item("key_2")), kTaken);
  EXPECT_EQ(group.found, 2);
  // foundInfos holds each record once, while found counts clicks. After key_1 and key_2, which
  // share a record, found is 2 and foundInfos has 1, so the two must not be used for one another.
  EXPECT_EQ(group.foundInfos.size(), 1u);
  EXPECT_EQ(log_.Count(MSG_ERROR, "Group item key_2 already found."), 1);
  EXPECT_FALSE(group.IsComplete());
}

TEST_F(FindListGameTest, AnItemOnNoEntryIsLeftToTheRoomWhenItHasUsesElseAWrongClick) {
  std::unique_ptr<ProbeFindGame> game = Game();
  game->AddItemEntry(Item("coin"), Info("coin"));
  // The lamp has a use, so its click passes through without any report.
  EXPECT_EQ(game->OnItemClicked(Item("lamp")), kLeftToRoom);
  EXPECT_TRUE(TakeJournal().empty());
  // The stool has no use: the answer is the same 0 as for the lamp, and the wrong-click report is
  // what sets the two apart.
  EXPECT_EQ(game->OnItemClicked(Item("stool")), kLeftToRoom);
  game->reportsWrongItem = true;
  EXPECT_EQ(game->OnItemClicked(Item("stool")), kLeftToRoom);
  EXPECT_EQ(TakeJournal(), (Lines{"wrong none", "wrong stool"}));
}

// The item's own transition, else the game's, plays.
TEST_F(FindListGameTest, TheFoundTransitionIsTheItemsElseTheGamesOption) {
  // Supplies the "probe" transition named in the records and traces its starts under the bracketed
  // option, giving "own start" for probe[own].
  ScopedProbeTransitions transitions;
  std::unique_ptr<ProbeFindGame> game = Game("styled");
  game->AddItemEntry(Item("vase"), Info("vase"));
  game->AddItemEntry(Item("coin"), Info("coin"));
  EXPECT_EQ(game->OnItemClicked(Item("vase")), kTaken);
  EXPECT_EQ(game->OnItemClicked(Item("coin")), kTaken);
  EXPECT_EQ(transitions.trace.lines, (Lines{"own start", "option start"}));
  // Keywords are frozen when a transition plays too, not just when the item hides at once.
  EXPECT_TRUE(Item("coin")->AreKeywordsFrozen());
}

TEST_F(FindListGameTest, ASolvedRoundEndsAndTheGameIsOverWithoutEffects) {
  std::unique_ptr<ProbeFindGame> empty = Game();
  // With no entries nothing is left to find, so an empty list counts as solved. A caller that
  // checks before adding entries would end the game straight away.
  EXPECT_TRUE(empty->IsRoundSolved());
  EXPECT_TRUE(empty->CheckGameOver());

  std::unique_ptr<ProbeFindGame> game = Game();
  game->AddItemEntry(Item("coin"), Info("coin"));
  game->AddGroupEntry(&keys_, 1);
  // CheckGameOver does more than answer: once the item and the group are both complete, the call
  // that returns true also leaves the game stopped.
  EXPECT_FALSE(game->CheckGameOver());
  game->OnItemClicked(Item("coin"));
  EXPECT_FALSE(game->CheckGameOver());
  game->OnItemClicked(Item("key_1"));
  EXPECT_TRUE(game->CheckGameOver());
  EXPECT_TRUE(game->IsStopped());
}

TEST_F(FindListGameTest, AFreshGameStartsWithNothingFoundAndItsItemsShown) {
  std::unique_ptr<ProbeFindGame> game = Game();
  // The returned references are used after further entries are added, which works because the game
  // keeps its entries behind pointers.
  hom::HOFindEntry& coin = game->AddItemEntry(Item("coin"), Info("coin"));
  hom::HOFindGroup& keys = game->AddGroupEntry(&keys_, 1);
  hom::HOMItem* key = Item("key_1");
  keys.items.emplace_back(key);
  // The found state is set by hand, as if left over from an earlier round, and the items are
  // hidden to match. Starting an inactive game has to undo all of it: flags, group count, found
  // records and visibility.
  coin.found = true;
  keys.found = 1;
  keys.foundInfos.push_back(Info("key_1"));
  game->HideFoundItem(Item("coin"));
  game->HideFoundItem(key);
  ASSERT_TRUE(game->IsInactive());
  game->StartGame();
  EXPECT_FALSE(coin.found);
  EXPECT_EQ(keys.found, 0);
  EXPECT_TRUE(keys.foundInfos.empty());
  EXPECT_TRUE(Item("coin")->IsVisible());
  EXPECT_TRUE(key->IsVisible());
}

TEST_F(FindListGameTest, TheQueriesAnswerForEntriesGroupsAndListEntries) {
  std::unique_ptr<ProbeFindGame> game = Game();
  game->AddItemEntry(nullptr, Info("coin"));
  hom::HOFindGroup& keys = game->AddGroupEntry(&keys_, 1);
  // Once a group has chosen members, membership is decided by them: key_1 is in, key_2 is not,
  // although both carry the same record.
  keys.items.emplace_back(Item("key_1"));
  EXPECT_TRUE(game->IsItemToFind(Item("coin"), SkipDone::kYes));
  EXPECT_FALSE(game->IsItemToFind(Item("stool"), SkipDone::kNo));
  EXPECT_TRUE(game->IsInFindGroup(Item("key_1"), SkipDone::kYes));
  EXPECT_FALSE(game->IsInFindGroup(Item("key_2"), SkipDone::kYes));
  EXPECT_FALSE(game->IsInFindGroup(Item("cup_a"), SkipDone::kNo));

  uint32_t flags = 0;
  EXPECT_TRUE(game->GetItemState(Item("coin"), &flags));
  // The flags are 1 while the entry is still to find and 2 once it is found. For an item on no
  // entry the call returns false.
  EXPECT_EQ(flags, 1u);
  EXPECT_FALSE(game->GetItemState(Item("stool"), &flags));
  game->OnItemClicked(Item("coin"));
  game->OnItemClicked(Item("key_1"));
  // SkipDone::kYes leaves found entries out of the answer and kNo counts them, so the found coin
  // gives false here and true on the next line.
  EXPECT_FALSE(game->IsItemToFind(Item("coin"), SkipDone::kYes));
  EXPECT_TRUE(game->IsItemToFind(Item("coin"), SkipDone::kNo));
  EXPECT_FALSE(game->IsInFindGroup(Item("key_1"), SkipDone::kYes));
  // key_2 was neither clicked nor chosen for the group, yet it gets the found state once its group
  // is complete.
  ASSERT_TRUE(game->GetItemState(Item("key_2"), &flags));
  EXPECT_EQ(flags, 2u);

  EXPECT_TRUE(game->IsItemUnreachable(nullptr, false));
  // The coin was hidden by its find, which is enough to make it unreachable.
  EXPECT_TRUE(game->IsItemUnreachable(Item("coin"), false));
  // Now the item is switched visible but concealed. Concealment alone makes it unreachable, and
  // the second argument tells the query to disregard that.
  Item("coin")->SetHidden(true);
  Item("coin")->SetVisible(true);
  EXPECT_TRUE(game->IsItemUnreachable(Item("coin"), false));
  EXPECT_FALSE(game->IsItemUnreachable(Item("coin"), true));
  EXPECT_FALSE(game->IsItemUnreachable(Item("stool"), false));

  // The cells are filled by hand, as no UI has built them. The lookup ignores case and returns a
  // pointer into the vector, so resizing the cells invalidates the result.
  game->GetCells().resize(2);
  game->GetCells()[1].name = "Coin";
  EXPECT_EQ(game->FindListEntry("COIN"), &game->GetCells()[1]);
  EXPECT_EQ(game->FindListEntry("cup"), nullptr);
}

// One record per item entry (kind 1) and per group (kind 2), the group's text by what is left.
TEST_F(FindListGameTest, TheListShowsEachEntryAndEachGroupWithWhatIsLeftOfIt) {
  std::unique_ptr<ProbeFindGame> game = Game();
  ListingUI ui(&room_);
  game->SetUI(&ui);
  game->AddItemEntry(Item("coin"), Info("coin"));
  // An entry that is found already stays on the list with its flag set; it is not dropped.
  game->AddItemEntry(nullptr, Info("cup_a")).found = true;
  game->AddGroupEntry(&keys_, 3);
  game->InitUI();
  ASSERT_EQ(ui.shown.size(), 3u);
  EXPECT_EQ(ui.shown[0].name, "coin");
  // This record has no display text, so the name serves as the text.
  EXPECT_EQ(ui.shown[0].text, L"coin");
  EXPECT_EQ(ui.shown[0].kind, 1);
  EXPECT_FALSE(ui.shown[0].found);
  // What source points at depends on kind: the item's record for 1, the group for 2. Code reading
  // it must check kind first.
  EXPECT_EQ(ui.shown[0].source, Info("coin"));
  EXPECT_EQ(ui.shown[1].name, "cup");
  EXPECT_TRUE(ui.shown[1].found);
  EXPECT_EQ(ui.shown[2].name, "keys");
  EXPECT_EQ(ui.shown[2].kind, 2);
  EXPECT_EQ(ui.shown[2].source, &keys_);
  EXPECT_EQ(ui.shown[2].total, 3);
  // The group wants three. The first row clicks nothing and checks the list as built; each later
  // row clicks one key and expects the count to fall by one. key_2 shares its record with key_1
  // and still brings the count from 1 to 0.
  const struct {
    const char* key;
    int remaining;
    const wchar_t* text;
    bool found;
  } steps[] = {
      {"", 3, L"3 keys left", false},
      {"key_1", 2, L"2 keys left", false},
      {"old_key", 1, L"one key left", false},
      {"key_2", 0, L"all keys found", true},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.remaining);
    if (step.key[0] != '\0') {
      ASSERT_EQ(game->OnItemClicked(Item(step.key)), kTaken);
    }
    ASSERT_EQ(ui.shown.size(), 3u);
    EXPECT_EQ(ui.shown[2].remaining, step.remaining);
    EXPECT_EQ(ui.shown[2].text, step.text);
    EXPECT_EQ(ui.shown[2].found, step.found);
  }
  EXPECT_EQ(game->GetCellCount(), 3);
  game->SetUI(nullptr);
}

TEST_F(FindListGameTest, AKeywordChangeRebuildsTheListAtTheNextTickAndAnItemStateChangeAtOnce) {
  ScopedKeywordStore keywords;
  std::unique_ptr<ProbeFindGame> game = Game();
  game->AddItemEntry(Item("coin"), Info("coin"));
  // The change is merely remembered. Several changes before a tick can thus share one rebuild, and
  // the second tick below shows the mark is cleared after use.
  keywords.Store().NotifyKeywordChanged("door_open");
  EXPECT_TRUE(TakeJournal().empty());
  game->Tick(0.1f);
  EXPECT_EQ(TakeJournal(), Lines{"init ui"});
  game->Tick(0.1f);
  EXPECT_TRUE(TakeJournal().empty());

  hom::HOMItemRegistry::Instance().OnStateChanged.Notify(Item("coin"));
  EXPECT_EQ(TakeJournal(), Lines{"init ui"});
  game->EndRound();
  ASSERT_TRUE(game->IsStopped());
  TakeJournal();
  // A stopped game no longer reacts to item state changes. The journal was emptied just before, so
  // lines from EndRound cannot blur this check.
  hom::HOMItemRegistry::Instance().OnStateChanged.Notify(Item("coin"));
  EXPECT_TRUE(TakeJournal().empty());
}

// A won game ends with every entry found: listed items through their clicks, the rest at once.
TEST_F(FindListGameTest, AWonGameFindsEveryEntryClickingTheListedItems) {
  std::unique_ptr<ProbeFindGame> game = Game();
  ListingUI ui(&room_);
  ui.unlisted = {"vase"};
  game->SetUI(&ui);
  game->AddItemEntry(nullptr, Info("coin"));
  game->AddItemEntry(Item("cup_a"), Info("cup_a"));
  game->AddItemEntry(Item("vase"), Info("vase"));
  hom::HOFindGroup& keys = game->AddGroupEntry(&keys_, 2);
  keys.items.emplace_back(Item("key_1"));
  keys.items.emplace_back(Item("old_key"));
  game->OnWin();
  // Of the three item entries just cup_a goes through a click: the coin is external and has no
  // item to click, and the vase is not listed. The first rebuild belongs to that click, the last
  // one closes the win.
  EXPECT_EQ(TakeJournal(), (Lines{"correct cup_a", "init ui", "init ui"}));
  EXPECT_EQ(ui.found, Lines{"cup_a"});
  EXPECT_TRUE(game->IsRoundSolved());
  EXPECT_EQ(keys.foundInfos, (std::vector<const hom::ItemInfo*>{Info("key_1"), Info("old_key")}));
  // The unlisted item was set found without its transition: it still shows.
  EXPECT_TRUE(Item("vase")->IsVisible());
  game->SetUI(nullptr);
}

TEST_F(FindListGameTest, AHintPointsAtAShownItemStillToFindThatTheListShows) {
  std::unique_ptr<ProbeFindGame> game = Game();
  ListingUI ui(&room_);
  game->SetUI(&ui);
  game->AddItemEntry(Item("coin"), Info("coin"));
  game->AddItemEntry(Item("cup_a"), Info("cup_a"));
  // Hiding the cup leaves the coin as the single candidate, so the result does not depend on which
  // one is picked.
  Item("cup_a")->SetVisible(false);
  // 2 means a hint was given, 0 that there was none to give.
  EXPECT_EQ(game->ShowHint(nullptr), 2);
  EXPECT_EQ(room_.hinted, Lines{"coin"});
  EXPECT_EQ(ui.entriesShown, Lines{"coin"});

  // A lock on the hover cursor holds back hints as well, though the coin could be hinted.
  hom::HOMInteractionManager::Instance().AddInputLock(hom::kLockHoverCursor);
  EXPECT_EQ(game->ShowHint(nullptr), 0);
  hom::HOMInteractionManager::Instance().RemoveInputLock(hom::kLockHoverCursor);
  ui.unlisted = {"coin"};
  EXPECT_EQ(game->ShowHint(nullptr), 0);
  ui.unlisted.clear();
  game->OnItemClicked(Item("coin"));
  // The cup's entry is still open, but its item does not show, so no candidate remains.
  EXPECT_EQ(game->ShowHint(nullptr), 0);

  // A group without chosen members hints any shown room item whose first group it is.
  game->AddGroupEntry(&keys_, 1);
  Item("key_1")->SetVisible(false);
  Item("key_2")->SetVisible(false);
  room_.hinted.clear();
  ui.entriesShown.clear();
  EXPECT_EQ(game->ShowHint(nullptr), 2);
  EXPECT_EQ(room_.hinted, Lines{"old_key"});
  // For a group the list points at the group's name, while the room hints the single item.
  EXPECT_EQ(ui.entriesShown, Lines{"keys"});
  game->SetUI(nullptr);
}

// With "FindHidden" the items to find hide at the start, show for each click and hide after it;
// hidden ones can still be hinted.
TEST_F(FindListGameTest, FindHiddenConcealsTheItemsToFindExceptDuringAClick) {
  std::unique_ptr<ProbeFindGame> game = Game("hidden");
  ASSERT_TRUE(game->IsFindHidden());
  game->AddItemEntry(Item("coin"), Info("coin"));
  game->AddItemEntry(Item("cup_a"), Info("cup_a"));
  game->StartGame();
  EXPECT_TRUE(Item("coin")->IsHidden());
  EXPECT_TRUE(Item("cup_a")->IsHidden());
  EXPECT_FALSE(Item("stool")->IsHidden());
  EXPECT_FALSE(Item("coin")->IsVisible());
  // Both concealed items are candidates and either may be picked, so the test counts hints instead
  // of naming one.
  EXPECT_EQ(game->ShowHint(nullptr), 2);
  ASSERT_EQ(room_.hinted.size(), 1u);

  // The order around a click matters: the items are shown before it, the click is handled, and
  // then those still to find are concealed again.
  game->ShowHiddenItems();
  EXPECT_TRUE(Item("coin")->IsVisible());
  EXPECT_EQ(game->OnItemClicked(Item("coin")), kTaken);
  game->HideFindItems();
  EXPECT_TRUE(Item("cup_a")->IsHidden());
  // A found item is no longer concealed by the game.
  EXPECT_FALSE(Item("coin")->IsHidden());
}

TEST_F(FindListGameTest, SetupNamesAMissingItemListAndLeavesAGameWithoutSaveFresh) {
  std::unique_ptr<ProbeFindGame> listed = Game("listed");
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Warning! Could not find itemlist nowhere_list for minigame listed !!!"), 1);
  EXPECT_EQ(listed->GetItemList(), nullptr);
  EXPECT_TRUE(listed->IsInactive());
  // Cleared so that the next count covers the second game's setup alone.
  log_.Clear();
  std::unique_ptr<ProbeFindGame> plain = Game();
  EXPECT_EQ(log_.Count(MSG_BADDATA, "itemlist"), 0);
  EXPECT_EQ(plain->GetCellCount(), 0);
  EXPECT_TRUE(plain->IsInactive());
}

// ---- setup, room hints, highlights and developer commands ----

// System options with the find list's switches.
class FindListOptions : public hom::HOMSysOpt {
 public:
  bool HighlightsUnreachableEntries() override { return highlightsUnreachable; }
  bool DisablesRoomHintsInHO() override { return roomHintsOff; }
  bool ShowsDebugMenus() override { return false; }
  bool highlightsUnreachable = false;
  bool roomHintsOff = false;
};

// A slave game: it plays in a close-up for the room below.
class SlaveProbe : public HOMMinigameHO {
 public:
  using HOMMinigameHO::HOMMinigameHO;
  // Answering true is what sets this game apart. A test just has to keep one alive to have a slave
  // game open over the parent room.
  bool IsSlaveGame() const override { return true; }
};

// Cast to the signed type of the list entry's colour so that the two compare directly; an entry
// without the highlight carries -1.
int32_t Highlight() { return static_cast<int32_t>(MakeColorARGB(0.75f, 0.75f, 0.0f, 1.0f)); }

TEST_F(FindListGameTest, SetupWithoutASavedGameResetsTheRoomsItemsAndBuildsTheList) {
  // The room is disturbed before Setup runs: the stool is concealed and the coin moved. The checks
  // below show both put back.
  Item("stool")->SetHidden(true);
  Item("coin")->SetPosition(Vec2(0.5f, 0.5f), hom::Placement::kAbsolute);
  std::unique_ptr<ProbeFindGame> game = Game();
  EXPECT_EQ(game->listLoads, 1);
  EXPECT_FALSE(Item("stool")->IsHidden());
  EXPECT_EQ(Item("coin")->GetPosition(hom::Placement::kAbsolute), Vec2(0.0f, 0.0f));
}

// With nothing on the list to hint the room's own hint stands in, unless the options switch room
// hints off in these games.
TEST_F(FindListGameTest, TheRoomsOwnHintStandsInOnlyWhileRoomHintsAreAvailable) {
  // Constructing the options is enough to put them in force; they are not handed to the game.
  FindListOptions options;
  std::unique_ptr<ProbeFindGame> game = Game();
  EXPECT_FALSE(game->AreRoomHintsAvailable());
  EXPECT_EQ(game->ShowHint(nullptr), 0);
  Item("stool")->SetHintEnabled(true);
  // Enabling a hint on an item is followed by this refresh, and so is a change of the options;
  // room hint availability is checked after it.
  game->UpdateHintAvailability();
  EXPECT_TRUE(game->AreRoomHintsAvailable());
  room_.hinted.clear();
  EXPECT_EQ(game->ShowHint(nullptr), 2);
  EXPECT_EQ(room_.hinted, Lines{"stool"});

  options.roomHintsOff = true;
  game->UpdateHintAvailability();
  EXPECT_FALSE(game->AreRoomHintsAvailable());
  EXPECT_EQ(game->ShowHint(nullptr), 0);
}

TEST_F(FindListGameTest, AHintWithATargetHandsTheItemBackInsteadOfShowingIt) {
  std::unique_ptr<ProbeFindGame> game = Game();
  ListingUI ui(&room_);
  game->SetUI(&ui);
  game->AddItemEntry(Item("coin"), Info("coin"));
  room_.hinted.clear();
  std::unique_ptr<hom::HOMGameItem> target;
  // With a target the caller receives ownership of a small object naming the item, and the room
  // shows nothing. The list still points at the entry.
  EXPECT_EQ(game->ShowHint(&target), 2);
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->item, Item("coin"));
  EXPECT_TRUE(room_.hinted.empty());
  EXPECT_EQ(ui.entriesShown, Lines{"coin"});
  game->SetUI(nullptr);
}

TEST_F(FindListGameTest, TheHintFilterNarrowsTheCandidatesBeforeThePick) {
  std::unique_ptr<ProbeFindGame> game = Game();
  // The stool gives the room a hint of its own, so a wrongly emptied candidate list would show up
  // as "stool" rather than pass unnoticed.
  Item("stool")->SetHintEnabled(true);
  game->UpdateHintAvailability();
  game->AddItemEntry(Item("coin"), Info("coin"));
  game->AddItemEntry(Item("vase"), Info("vase"));
  game->unhinted = {"coin"};
  // The pick among candidates may vary, so the hint is repeated to show that the filtered coin
  // does not come up.
  for (int hint = 0; hint < 4; ++hint) EXPECT_EQ(game->ShowHint(nullptr), 2);
  EXPECT_EQ(room_.hinted, (Lines{"vase", "vase", "vase", "vase"}));
  // With every candidate filtered out the room's own hint stands in.
  game->unhinted = {"coin", "vase"};
  room_.hinted.clear();
  EXPECT_EQ(game->ShowHint(nullptr), 2);
  EXPECT_EQ(room_.hinted, Lines{"stool"});
}

// With "HintSlaveHO" and nothing on the list to hint, the hint points at an item opening a
// close-up that still holds needed items, before the room's own hint is tried.
TEST_F(FindListGameTest, HintSlaveHOPointsAtTheWayIntoACloseUpWhenNothingHereCanBeHinted) {
  FakeSlaveActivators activators;
  // Each activator pairs the item that opens a close-up with the message shown along with the
  // hint.
  activators.activators = {{Item("stool"), "DRAWER_HINT"}};
  std::unique_ptr<ProbeFindGame> game = Game("slaves");
  ASSERT_TRUE(game->HintsSlaveGames());
  // The lamp offers a room hint that competes with the activators. Seeing "stool" below then
  // proves that activators are tried first.
  Item("lamp")->SetHintEnabled(true);
  game->UpdateHintAvailability();
  ASSERT_TRUE(game->AreRoomHintsAvailable());
  ListingUI ui(&room_);
  game->SetUI(&ui);
  game->AddItemEntry(Item("coin"), Info("coin"));
  // Something on the list: the activators are not asked.
  EXPECT_EQ(game->ShowHint(nullptr), 2);
  EXPECT_EQ(room_.hinted, Lines{"coin"});
  EXPECT_TRUE(activators.asked.empty());

  ASSERT_EQ(game->OnItemClicked(Item("coin")), kTaken);
  room_.hinted.clear();
  ui.entriesShown.clear();
  EXPECT_EQ(game->ShowHint(nullptr), 2);
  // The question is put once, with the name of the asking game.
  EXPECT_EQ(activators.asked, Lines{"slaves"});
  EXPECT_EQ(room_.hinted, Lines{"stool"});
  EXPECT_EQ(room_.messages, Lines{"DRAWER_HINT 4.000000"});
  EXPECT_TRUE(ui.entriesShown.empty());

  // With a target the item is handed back and nothing shows.
  room_.hinted.clear();
  room_.messages.clear();
  std::unique_ptr<hom::HOMGameItem> target;
  EXPECT_EQ(game->ShowHint(&target), 2);
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->item, Item("stool"));
  EXPECT_TRUE(room_.hinted.empty());
  EXPECT_TRUE(room_.messages.empty());

  // An activator without a hint text shows none; one of several is picked.
  activators.activators = {{Item("stool"), ""}, {Item("vase"), ""}};
  std::set<std::string> picked;
  // Sixteen draws make it very likely that both items turn up: with even odds, one of them would
  // be absent about once in 32768 runs.
  for (int hint = 0; hint < 16; ++hint) {
    room_.hinted.clear();
    ASSERT_EQ(game->ShowHint(nullptr), 2);
    ASSERT_EQ(room_.hinted.size(), 1u);
    picked.insert(room_.hinted[0]);
  }
  EXPECT_EQ(picked, (std::set<std::string>{"stool", "vase"}));
  EXPECT_TRUE(room_.messages.empty());

  // No activator qualifies, or none is installed: the room's own hint (which does not hint the
  // same item twice in a row, hence two items to hint).
  Item("cup_b")->SetHintEnabled(true);
  // Three different ways to have no activator follow: an empty answer, a declined question and
  // nothing installed. Each must still end in the room's own hint.
  activators.activators.clear();
  room_.hinted.clear();
  EXPECT_EQ(game->ShowHint(nullptr), 2);
  activators.answers = false;
  EXPECT_EQ(game->ShowHint(nullptr), 2);
  hom::HOSlaveActivators::Install(nullptr);
  EXPECT_EQ(game->ShowHint(nullptr), 2);
  ASSERT_EQ(room_.hinted.size(), 3u);
  for (const std::string& hinted : room_.hinted) EXPECT_TRUE(hinted == "lamp" || hinted == "cup_b") << hinted;
  game->SetUI(nullptr);
}

TEST_F(FindListGameTest, WithoutHintSlaveHOTheActivatorsAreNeverAsked) {
  FakeSlaveActivators activators;
  activators.activators = {{Item("stool"), "DRAWER_HINT"}};
  std::unique_ptr<ProbeFindGame> game = Game();
  // Nothing is on the list and no item has a room hint, so the answer is 0 even though an
  // activator would be available.
  EXPECT_EQ(game->ShowHint(nullptr), 0);
  EXPECT_TRUE(activators.asked.empty());
  EXPECT_TRUE(room_.hinted.empty());
}

// Entries that cannot be found now are drawn in the highlight colour; with a slave game open in
// a close-up, externals count as reachable through its items and, with the switch on, the
// entries of this room are highlighted.
TEST_F(FindListGameTest, EntriesThatCannotBeFoundNowTakeTheHighlightColour) {
  FindListOptions options;
  options.highlightsUnreachable = true;
  std::unique_ptr<ProbeFindGame> game = Game();
  ListingUI ui(&room_);
  game->SetUI(&ui);
  // A record that no item of this room carries, which makes its external entry unreachable until a
  // close-up supplies one.
  hom::ItemInfo ring;
  ring.Name = "ring";
  game->AddItemEntry(Item("coin"), Info("coin"));
  game->AddItemEntry(Item("cup_a"), Info("cup_a"));
  game->AddItemEntry(nullptr, &ring);
  game->AddItemEntry(Item("vase"), Info("vase")).found = true;
  game->AddGroupEntry(&keys_, 1);
  game->AddGroupEntry(&brass_, 1);
  Item("cup_a")->SetVisible(false);
  Item("vase")->SetVisible(false);
  // old_key is the one brass member, so hiding it makes that group unreachable. The "keys" group
  // still has key_1 and key_2 showing.
  Item("old_key")->SetVisible(false);
  // Reads the UI's latest copy, so InitUI must run before each comparison for the colours to be
  // current.
  const auto colours = [&ui] {
    std::vector<int32_t> shown;
    for (const hom::HOMMinigameListEntry& entry : ui.shown) shown.push_back(entry.colour);
    return shown;
  };
  game->InitUI();
  // coin, cup_a, ring, vase (found), keys (key_1 shows), brass (its only member is hidden).
  EXPECT_EQ(colours(), (std::vector<int32_t>{-1, Highlight(), Highlight(), -1, -1, Highlight()}));

  hom::HOMRoom closeUp;
  closeUp.SetParentRoom(&room_);
  auto far = std::make_unique<FakeItem>(&closeUp);
  far->Init("far_ring", std::string(), 0, 0, 10, 10, 0, std::string());
  far->UseRecord(&ring);
  // far_ring carries the ring's record, so the external entry can be found in the close-up once a
  // slave game is open there.
  closeUp.AddItem(std::move(far));
  {
    // The slave is not set up or started; its existence is enough to change the colours. The block
    // ends its life before the close-up is detached from its parent.
    SlaveProbe slave(&closeUp);
    game->InitUI();
    // The group members are judged in the close-up, where there are none.
    EXPECT_EQ(colours(), (std::vector<int32_t>{Highlight(), Highlight(), -1, -1, Highlight(), Highlight()}));
    options.highlightsUnreachable = false;
    game->InitUI();
    // With the switch off the coin loses its highlight, as lying in the room below no longer
    // counts against it. cup_a keeps the colour because its item does not show.
    EXPECT_EQ(colours(), (std::vector<int32_t>{-1, Highlight(), -1, -1, -1, -1}));
  }
  // The close-up is detached while both rooms still exist; it is destroyed before the parent.
  closeUp.SetParentRoom(nullptr);
  game->SetUI(nullptr);
}

TEST_F(FindListGameTest, StartPreparesTheNamedEndDelayEffectOrAForcedOneWithoutAName) {
  // In the expected results an empty list means no effect was made, while a list with one nameless
  // entry means an effect was made without a name. A given name is used once, forced or not.
  const struct {
    const char* what;
    const char* effect;
    bool forces;
    Lines made;
  } cases[] = {
      {"a named effect", "sparkle", false, {"sparkle"}},
      {"a named effect, forced", "sparkle", true, {"sparkle"}},
      {"no name", "", false, {}},
      {"no name, forced", "", true, {""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PartJournal effects;
    ScopedPresentation presentation(&effects);
    // A copy, so that changing the effect does not reach the shared record used by the other rows.
    hom::MinigameInfo record = *records_->Find("plain");
    record.EndDelayFX = c.effect;
    ProbeFindGame game(&room_, &journal_);
    // Set before Setup and StartGame, as the start is where the effect is prepared.
    game.forcesEndDelay = c.forces;
    game.Setup(&record);
    game.StartGame();
    EXPECT_EQ(presentation.names, c.made);
    game.EndGame();
  }
}

TEST_F(FindListGameTest, StartHidesTheItemsOfHideIfUnusedEntriesThatAreNotInPlay) {
  hom::ItemListInfo list;
  for (const char* name : {"stool", "coin", "lamp"}) {
    hom::ItemListEntry& entry = list.Entries.emplace_back();
    entry.Item = name;
    // The lamp is the control: it is not in play either, but without the flag it stays shown.
    entry.HideIfUnused = std::string(name) != "lamp";
  }
  hom::ItemListEntry& keys = list.Entries.emplace_back();
  keys.Item = "keys";
  // For a group the flag works per member: key_1 was chosen and stays, key_2 belongs to the group
  // but is not in play and is concealed.
  keys.IsGroup = true;
  keys.HideIfUnused = true;
  std::unique_ptr<ProbeFindGame> game = Game();
  game->SetItemList(&list);
  game->AddItemEntry(Item("coin"), Info("coin"));
  hom::HOFindGroup& group = game->AddGroupEntry(&keys_, 1);
  group.items.emplace_back(Item("key_1"));
  game->StartGame();
  EXPECT_TRUE(Item("stool")->IsHidden());
  EXPECT_FALSE(Item("coin")->IsHidden());
  EXPECT_FALSE(Item("lamp")->IsHidden());
  EXPECT_FALSE(Item("key_1")->IsHidden());
  EXPECT_TRUE(Item("key_2")->IsHidden());
  game->EndGame();
}

TEST_F(FindListGameTest, TheCheatPanelsKeysAndMenuEntriesReachTheDeveloperTools) {
  std::unique_ptr<ProbeFindGame> game = Game();
  // Without developer tools installed the game does not take the key.
  EXPECT_FALSE(game->OnKey('A'));
  Lines tools;
  auto installed = std::make_unique<FakeDevTools>(tools);
  installed->cheatStartKey = 'S';
  installed->cheatStopKey = 'A';
  // Ownership passes to the tools' holder here, so the keys have to be set on the fake beforehand.
  hom::HOMDevTools::Install(std::move(installed));
  EXPECT_TRUE(game->OnKey('S'));
  EXPECT_TRUE(game->OnKey('A'));
  EXPECT_FALSE(game->OnKey('B'));
  EXPECT_EQ(tools, (Lines{"cheat ho begin", "cheat ho stop"}));

  dd::DebugMenu& menu = dd::DebugMenu::Instance();
  // Looks the entry up anew on each call because starting and stopping the cheat replaces entries.
  // The category is the record's name, "plain".
  const auto entry = [&menu](const std::string& label) -> const dd::DebugMenu::Item* {
    for (const auto& item : menu.GetItems()) {
      if (item->label == label && item->category == "plain") return item.get();
    }
    return nullptr;
  };
  game->AddDebugMenu();
  ASSERT_NE(entry("Reveal Items"), nullptr);
  EXPECT_EQ(entry("Reveal Items")->order, 1);
  EXPECT_EQ(entry("Reveal Everything")->order, 2);
  ASSERT_NE(entry("Start cheat ho"), nullptr);
  EXPECT_EQ(entry("Start cheat ho")->order, 3);
  tools.clear();
  // Running the menu entry with its stored arguments reaches the tools and accounts for the first
  // journal line. StartCheatHO on the next line swaps the menu entry for its stop counterpart and
  // adds no line.
  entry("Start cheat ho")->action(entry("Start cheat ho")->argument1, entry("Start cheat ho")->argument2);
  game->StartCheatHO();
  EXPECT_EQ(entry("Start cheat ho"), nullptr);
  ASSERT_NE(entry("Stop cheat ho"), nullptr);
  entry("Stop cheat ho")->action(entry("Stop cheat ho")->argument1, entry("Stop cheat ho")->argument2);
  EXPECT_EQ(tools, (Lines{"cheat ho begin", "cheat ho stop"}));
  game->RemoveDebugMenu();
  EXPECT_EQ(entry("Stop cheat ho"), nullptr);
  // The installed fake writes into the local journal, so it is taken out before that goes out of
  // scope.
  hom::HOMDevTools::Reset();
}

TEST_F(FindListGameTest, RevealingShowsTheItemsStillToFindOrEveryItemOfTheList) {
  FindListOptions options;
  AddItem("gem_001", nullptr);
  AddItem("gem_002", nullptr);
  std::unique_ptr<ProbeFindGame> game = Game();
  game->AddItemEntry(Item("coin"), Info("coin"));
  game->AddItemEntry(Item("cup_a"), Info("cup_a")).found = true;
  // Everything the test looks at is hidden first, so an item that shows afterwards was revealed by
  // the call.
  for (const char* name : {"coin", "cup_a", "gem_001", "gem_002", "stool"}) Item(name)->SetVisible(false);
  game->RevealItems(hom::RevealScope::kFindList, &room_);
  EXPECT_TRUE(Item("coin")->IsVisible());
  // The cup's entry is found, so this scope, which covers what is still to find, leaves it hidden.
  EXPECT_FALSE(Item("cup_a")->IsVisible());

  hom::ItemListInfo list;
  list.Entries.emplace_back().Item = "stool";
  hom::ItemListEntry& gems = list.Entries.emplace_back();
  gems.Item = "gem";
  // Two variations make the entry stand for numbered items: "gem" with 2 covers gem_001 and
  // gem_002, the number padded to three digits.
  gems.VariationC = 2;
  game->SetItemList(&list);
  game->RevealItems(hom::RevealScope::kEverything, &room_);
  EXPECT_TRUE(Item("stool")->IsVisible());
  EXPECT_TRUE(Item("gem_001")->IsVisible());
  EXPECT_TRUE(Item("gem_002")->IsVisible());
}

}  // namespace
