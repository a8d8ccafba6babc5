// The slave find-list game of a close-up: its parent, its list of the parent's needed items, the
// clicks it forwards, its closing with the parent, and the slave activators the parent's hint asks.
#include "hom/scenes/hom_minigame_ho_slave.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/data/item_data.h"
#include "hom/data/item_rule_data.h"
#include "hom/data/minigame_data.h"
#include "hom/hom_dev_tools.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/rooms/hom_minigame_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/scenes/ho_slave_activator_data.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_dev_tools.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_keyword_hooks.h"
#include "tests/support/log_capture.h"

namespace {

using Lines = std::vector<std::string>;
using hom::HOMMinigameHOSlave;
using hom::HOMMinigameManager;

// OnItemClicked answers 1 for a find and 3 for an item that has no record. The tests write the
// third answer, 0, as a plain number: the click was no find and is left to the room.
constexpr int kSlaveTaken = 1;
constexpr int kSlaveRefused = 3;

// The parent find-list game with entries given by the test, noting what its slaves ask of it.
class ProbeParentGame : public hom::HOMMinigameHO {
 public:
  // The journal belongs to the fixture and is shared with the slave probe, so one list shows the
  // order of calls across both games. It must outlive the games that write to it.
  ProbeParentGame(hom::HOMRoom* room, Lines* journal) : HOMMinigameHO(room), journal_(journal) {}
  // Loads nothing, so the parent's list holds exactly what a test adds through AddItemEntry and
  // AddGroupEntry, in that order.
  void LoadFindList() override {}
  // The real InitUI still runs after the note. A "parent init ui" line therefore marks each
  // refresh of the parent's list, whether after a find or after a slave signs on or off.
  void InitUI() override {
    journal_->push_back("parent init ui");
    HOMMinigameHO::InitUI();
  }
  bool SupportsSlaveGames() const override { return supportsSlaves; }
  // Only notes the call and skips the base class. The slave's record is read unchecked, so a slave
  // that signs on here needs one.
  void AddSlave(hom::HOMMinigameHO& slave) override { journal_->push_back("add slave " + slave.GetInfo()->Name); }
  void RemoveSlave(hom::HOMMinigameHO& slave) override {
    journal_->push_back("remove slave " + slave.GetInfo()->Name);
  }
  // Answers true without reaching the base class. The noted name tells whose record the slave
  // passed on: its parent's or its own.
  bool CaptureSave(const hom::MinigameInfo* record) override {
    journal_->push_back("parent capture " + record->Name);
    return true;
  }
  // Set this before Drawer() builds the slave, because the slave asks for it while looking up its
  // parent during Setup.
  bool supportsSlaves = true;

 private:
  Lines* journal_;
};

// The slave noting the parent's answers it mirrors.
class ProbeSlaveGame : public HOMMinigameHOSlave {
 public:
  ProbeSlaveGame(hom::HOMRoom* room, Lines* journal) : HOMMinigameHOSlave(room), journal_(journal) {}
  // Notes the call first and then lets the real slave mark its own entry, so a test can check both
  // the notification and its effect.
  void OnParentItemCorrect(hom::HOMItem* item) override {
    journal_->push_back("slave correct " + item->GetName());
    HOMMinigameHOSlave::OnParentItemCorrect(item);
  }
  void OnParentItemWrong(hom::HOMItem* item) override {
    journal_->push_back("slave wrong " + item->GetName());
    HOMMinigameHOSlave::OnParentItemWrong(item);
  }

 private:
  Lines* journal_;
};

// A room that notes its messages as "<text> <seconds>" and its item hints.
class SlaveMessageRoom : public hom::HOMRoom {
 public:
  // std::to_string prints six decimals, so a message shown for 4 seconds is kept as "DRAWER_EMPTY
  // 4.000000". The last argument is dropped.
  void ShowMessage(const std::string& text, float seconds, int) override {
    messages.push_back(text + " " + std::to_string(seconds));
  }
  // A null item is noted as "none", so a hint without a target shows up in a comparison instead of
  // crashing the test.
  void ShowHintOnItem(hom::HOMItem* item, int) override { hinted.push_back(item ? item->GetName() : "none"); }
  Lines messages;
  Lines hinted;
};

constexpr const char* kSlaveRecords = R"({
  { Name = "desk", Type = "ho_normal", Parameters = "HintSlaveHO" },
  { Name = "drawer", Type = "ho_slave", CompletedMessage = "DRAWER_EMPTY" },
  { Name = "drawer_open", Type = "ho_slave", Parameters = "DontCloseEmpty" },
  { Name = "drawer_groups", Type = "ho_slave", Parameters = "AllowGroups" },
  { Name = "drawer_multi", Type = "ho_slave", Param1 = "AllowGroups", Value1 = 1, Param2 = "Multigroup", Value2 = 1 },
  { Name = "drawer_all", Type = "ho_slave", Parameters = "ShowAllItems" },
})";

// A desk whose list holds five items and a group of keys; a drawer holding two of them, a
// pencil the desk does not need and a lamp the drawer uses.
class SlaveGameTest : public ::testing::Test {
 protected:
  // Records come before items, because AddItem looks each record up by name at once and an item
  // added too early would stay without one.
  SlaveGameTest() {
    records_ = data_.Read<hom::MinigameData>(kSlaveRecords);
    keys_.name = "keys";
    brass_.name = "brass";
    for (const char* name : {"cup", "coin", "vase", "stool", "bell", "pencil", "lamp"}) Record(name, {});
    Record("key", {"keys"});
    // The order of the groups matters: "keys" is this item's first group and "brass" its second,
    // which the test of the group options relies on.
    Record("old_key", {"keys", "brass"});
    // The use script sets the lamp apart from the pencil. The parent needs neither, yet StartGame
    // hides the pencil and leaves the lamp.
    Info("lamp")->OnUse = "BELL[lamp]";
    for (const char* name : {"cup", "coin", "vase", "stool", "bell", "key"}) AddItem(desk_, name, name);
    // The cup and the coin exist in both rooms as separate items sharing one record. That shared
    // record lets a click in the drawer count for the desk's entry.
    AddItem(drawer_, "cup", "cup");
    AddItem(drawer_, "coin", "coin");
    AddItem(drawer_, "pencil", "pencil");
    AddItem(drawer_, "lamp", "lamp");
  }
  // The destructor body runs while the members still exist, so installed developer tools that
  // write to journal_ are gone before the journal is. Both singletons are emptied so that nothing
  // reaches the next test.
  ~SlaveGameTest() override {
    HOMMinigameManager::Instance().Reset();
    hom::HOMDevTools::Reset();
  }

  // The returned pointer stays valid when more records are added: each record has its own
  // allocation, and only the unique_ptrs move as the vector grows.
  hom::ItemInfo* Record(const std::string& name, std::vector<std::string> groups) {
    auto info = std::make_unique<hom::ItemInfo>();
    info->Name = name;
    info->Groups = std::move(groups);
    info->IsVisible = true;
    info->IsActive = true;
    infos_.push_back(std::move(info));
    return infos_.back().get();
  }
  // An unknown name gives null. The "dust" item uses this on purpose, asking for the record "none"
  // to become an item without a record.
  hom::ItemInfo* Info(const std::string& name) {
    for (const auto& info : infos_) {
      if (info->Name == name) return info.get();
    }
    return nullptr;
  }
  // The item's name and its record's name are separate: "key_x" with the record "key" is found in
  // the room as "key_x" but matched on lists as "key".
  void AddItem(hom::HOMRoom& room, const std::string& name, const std::string& record) {
    auto item = std::make_unique<FakeItem>(&room);
    item->Init(name, std::string(), 0, 0, 10, 10, 0, std::string());
    item->UseRecord(Info(record));
    room.AddItem(std::move(item));
  }
  // The search stays in the given room. Both rooms hold a "cup", so a wider search could return
  // the other room's item.
  static hom::HOMItem* In(hom::HOMRoom& room, const std::string& name) {
    return room.FindItem(name, hom::NeighbourSearch::kThisRoom);
  }
  // The desk running with its list: cup, coin, vase, stool, bell and two keys.
  std::unique_ptr<ProbeParentGame> Desk(const char* record = "desk") {
    auto desk = std::make_unique<ProbeParentGame>(&desk_, &journal_);
    // A null record makes the nameless game that the "?unknown?" and no-activator tests need.
    desk->Setup(record ? records_->Find(record) : nullptr);
    // The order fixes the indexes: the cup is entry 0, which the click test reads directly.
    for (const char* name : {"cup", "coin", "vase", "stool", "bell"}) desk->AddItemEntry(In(desk_, name), Info(name));
    // Two keys are wanted, so a single key found leaves the group at 1 of 2 and the parent's round
    // unsolved.
    desk->AddGroupEntry(&keys_, 2);
    return desk;
  }
  // The slave picks its parent and fills its list within Setup. A test that wants a parent must
  // therefore call Desk() first, and changes to the desk's list made later do not show in the
  // drawer's names.
  std::unique_ptr<ProbeSlaveGame> Drawer(const char* record = "drawer") {
    auto drawer = std::make_unique<ProbeSlaveGame>(&drawer_, &journal_);
    drawer->Setup(records_->Find(record));
    return drawer;
  }
  // A star marks a found entry: a found cup beside an open coin reads {"cup*", "coin"}. Group
  // entries are not included.
  static Lines EntryNames(const hom::HOMMinigameHO& game) {
    Lines names;
    for (const auto& entry : game.GetItemEntries()) names.push_back(entry->info->Name + (entry->found ? "*" : ""));
    return names;
  }
  // Swapping empties the journal, so the next check sees only what happened since this call.
  Lines TakeJournal() {
    Lines taken;
    taken.swap(journal_);
    return taken;
  }

  // Declared first, so it is already capturing while the other members are built and is destroyed
  // after them.
  LogCapture log_;
  RecordingItemStore store_;
  DataFolder data_;
  std::unique_ptr<hom::MinigameData> records_;
  // Declared ahead of the rooms. Members are destroyed in reverse order, so the items go before
  // the records they point to.
  std::vector<std::unique_ptr<hom::ItemInfo>> infos_;
  hom::GroupInfo keys_;
  hom::GroupInfo brass_;
  SlaveMessageRoom desk_;
  SlaveMessageRoom drawer_;
  Lines journal_;
};

TEST_F(SlaveGameTest, TheFactoryBuildsTheSlaveForHoSlaveWithItsOptions) {
  std::unique_ptr<ProbeParentGame> desk = Desk();
  hom::HOMMinigameFactory& factory = hom::HOMMinigameFactory::Instance();
  // The kind must be registered before Create can build "ho_slave".
  hom::RegisterSlaveFindListGame(factory);
  // The game is asked for through the base class, so the cast below proves which type the factory
  // chose. This record gives its options as Param and Value pairs instead of a Parameters string.
  std::unique_ptr<hom::HOMMinigameBase> game = factory.Create("ho_slave", records_->Find("drawer_multi"), &drawer_, nullptr);
  auto* slave = dynamic_cast<HOMMinigameHOSlave*>(game.get());
  ASSERT_NE(slave, nullptr);
  EXPECT_EQ(slave->GetTag(), 1);
  EXPECT_TRUE(slave->IsSlaveGame());
  EXPECT_TRUE(slave->AllowsGroups());
  EXPECT_TRUE(slave->IsMultigroup());
  EXPECT_FALSE(slave->ShowsAllItems());
  EXPECT_FALSE(slave->KeepsOpenWhenEmpty());
  EXPECT_EQ(slave->GetParent(), desk.get());
  EXPECT_FALSE(slave->OnKey('c'));
  game.reset();
  // The factory is shared by the whole process, so the registration is removed again for later
  // tests.
  factory.Reset();
}

TEST_F(SlaveGameTest, WithoutAParentTheSlaveRefusesEveryItemAndEndsEmpty) {
  // No Desk() was made, so the lookup finds nothing. Setup logs the error once and still returns a
  // game that can be asked questions.
  std::unique_ptr<ProbeSlaveGame> drawer = Drawer();
  EXPECT_EQ(drawer->GetParent(), nullptr);
  EXPECT_EQ(log_.Count(MSG_BADDATA, "ho_slave minigame could not find a valid parent!!!"), 1);
  EXPECT_FALSE(drawer->IsValidFindItem(In(drawer_, "cup")));
  EXPECT_TRUE(drawer->GetItemEntries().empty());
  // An empty list counts as a failed setup here, as it does with a parent that needs nothing from
  // the room.
  EXPECT_TRUE(drawer->IsSetupFailed());
  // Nobody to tell: no message and no comment.
  EXPECT_EQ(log_.Count(MSG_COMMENT, "does not contain any items"), 0);
  EXPECT_EQ(drawer->IsItemIdle(In(drawer_, "cup")), true);
  EXPECT_FALSE(drawer->ReportsWrongItem());
  EXPECT_EQ(drawer->ForwardEvent55(In(drawer_, "cup"), nullptr), 0);
}

TEST_F(SlaveGameTest, AParentWithoutSlaveGamesIsWarnedAboutAndPlayGoesOn) {
  std::unique_ptr<ProbeParentGame> desk = Desk();
  // Switched off before the drawer exists, since the question is asked during its Setup.
  desk->supportsSlaves = false;
  std::unique_ptr<ProbeSlaveGame> drawer = Drawer();
  EXPECT_EQ(log_.Count(MSG_WARNING, "Parent game 'desk' does not support slave HO !!"), 1);
  // The missing support costs only a warning: the parent is still adopted and its needs still fill
  // the list.
  EXPECT_EQ(drawer->GetParent(), desk.get());
  EXPECT_EQ(EntryNames(*drawer), (Lines{"cup", "coin"}));
  // The slave goes first, while its parent is alive, so it does not take the path for a lost
  // parent.
  drawer.reset();
  desk.reset();

  // A parent without a record is named "?unknown?".
  std::unique_ptr<ProbeParentGame> nameless = Desk(nullptr);
  nameless->supportsSlaves = false;
  std::unique_ptr<ProbeSlaveGame> other = Drawer();
  EXPECT_EQ(log_.Count(MSG_WARNING, "Parent game '?unknown?' does not support slave HO !!"), 1);
}

TEST_F(SlaveGameTest, TheSlaveListsTheRoomItemsTheParentNeedsAndTheNewestOtherFindListGameIsItsParent) {
  std::unique_ptr<ProbeParentGame> older = Desk();
  // Two desks are running and the drawer itself is a third find-list game, newer than both. The
  // search must skip the drawer and take the later desk.
  std::unique_ptr<ProbeParentGame> desk = Desk();
  std::unique_ptr<ProbeSlaveGame> drawer = Drawer();
  EXPECT_EQ(drawer->GetParent(), desk.get());
  EXPECT_EQ(EntryNames(*drawer), (Lines{"cup", "coin"}));
  EXPECT_FALSE(drawer->IsSetupFailed());
  // Found entries still count as needed: the slave opens with them found.
  In(drawer_, "coin")->SetVisible(false);
  // The coin is on the parent's list but is refused now that it is invisible. The pencil below is
  // visible but refused because the parent has no entry for it.
  EXPECT_FALSE(drawer->IsValidFindItem(In(drawer_, "coin")));
  EXPECT_TRUE(drawer->IsValidFindItem(In(drawer_, "cup")));
  EXPECT_FALSE(drawer->IsValidFindItem(In(drawer_, "pencil")));
}

TEST_F(SlaveGameTest, ACloseUpWithoutNeededItemsIsDiscardedAndTheParentRoomSaysSo) {
  std::unique_ptr<ProbeParentGame> desk = Desk();
  // The list is cut down to the vase, which the drawer does not hold, so no item of the close-up
  // matches.
  desk->ClearFindList();
  desk->AddItemEntry(In(desk_, "vase"), Info("vase"));
  std::unique_ptr<ProbeSlaveGame> drawer = Drawer();
  EXPECT_TRUE(drawer->IsSetupFailed());
  // The text comes from the slave's CompletedMessage, but it appears in the parent's room because
  // the close-up is being discarded.
  EXPECT_EQ(desk_.messages, Lines{"DRAWER_EMPTY 4.000000"});
  EXPECT_EQ(log_.Count(MSG_COMMENT,
                       "Warning: ho_slave minigame drawer does not contain any items required by parent desk !!!"),
            1);
}

// With "DontCloseEmpty" an empty slave stays open and is never over by itself, yet it still
// closes once the parent's round is solved.
TEST_F(SlaveGameTest, AnEmptySlaveThatStaysOpenClosesOnlyWithTheParentsRound) {
  std::unique_ptr<ProbeParentGame> desk = Desk();
  desk->ClearFindList();
  desk->AddItemEntry(In(desk_, "vase"), Info("vase"));
  std::unique_ptr<ProbeSlaveGame> drawer = Drawer("drawer_open");
  // The option turns the same empty list from a failed setup into a valid game, and the parent's
  // room shows no message.
  EXPECT_FALSE(drawer->IsSetupFailed());
  EXPECT_TRUE(drawer->GetItemEntries().empty());
  EXPECT_TRUE(desk_.messages.empty());
  EXPECT_FALSE(drawer->CheckGameOver());
  // A tick with the parent's round still open must not ask for the exit.
  drawer->Tick(0.1f);
  EXPECT_FALSE(drawer->IsSkipRequested());
  // The vase is the desk's only entry, so this click solves the parent's round.
  ASSERT_EQ(desk->OnItemClicked(In(desk_, "vase")), kSlaveTaken);
  // The slave's own game-over answer stays false even now. The exit request comes from Tick, which
  // looks at the parent's round.
  EXPECT_FALSE(drawer->CheckGameOver());
  drawer->Tick(0.1f);
  EXPECT_TRUE(drawer->IsSkipRequested());
}

// Items the parent found already, here or in an earlier opening of the close-up, open found.
TEST_F(SlaveGameTest, EntriesTheParentHasFoundOpenFoundAndAFullyFoundCloseUpIsSolvedAtOnce) {
  std::unique_ptr<ProbeParentGame> desk = Desk();
  // The cup is found in the desk before the drawer exists, so the star below can only come from
  // the parent's state read during Setup.
  ASSERT_EQ(desk->OnItemClicked(In(desk_, "cup")), kSlaveTaken);
  std::unique_ptr<ProbeSlaveGame> drawer = Drawer();
  EXPECT_EQ(EntryNames(*drawer), (Lines{"cup*", "coin"}));
  EXPECT_FALSE(drawer->IsRoundSolved());
  // This click goes through the drawer and marks the desk's entry too. That is how the reopened
  // drawer below learns of the coin.
  ASSERT_EQ(drawer->OnItemClicked(In(drawer_, "coin")), kSlaveTaken);
  drawer.reset();

  // The close-up's room loads again as its data made it.
  In(drawer_, "coin")->SetVisible(true);
  std::unique_ptr<ProbeSlaveGame> reopened = Drawer();
  // A list whose entries are all found is not an empty list: the setup succeeds and the round is
  // simply solved from the start.
  EXPECT_FALSE(reopened->IsSetupFailed());
  EXPECT_EQ(EntryNames(*reopened), (Lines{"cup*", "coin*"}));
  EXPECT_TRUE(reopened->IsRoundSolved());
  // The parent still has items to find elsewhere: the close-up stays until its own game ends.
  reopened->Tick(0.1f);
  EXPECT_FALSE(reopened->IsSkipRequested());
}

TEST_F(SlaveGameTest, AFoundGroupMemberRestoredAsANameIsResolvedInTheCloseUpAndCountedOnce) {
  // The pending list holds item names while foundInfos holds records, so the item is named
  // differently from its record to tell the two apart.
  AddItem(drawer_, "key_x", "key");
  std::unique_ptr<ProbeParentGame> desk = Desk();
  hom::HOFindListCounts counts;
  counts.groupsAnnounced = 1;
  desk->SetListCounts(counts);
  hom::HOFindGroup& keys = *desk->GetGroupEntries()[0];
  // The restored count already includes the pending member. Resolving the name must fill in the
  // record without raising the count to 2.
  keys.found = 1;
  // Only "key_x" is in the drawer. The other name cannot be resolved there and has to stay
  // pending.
  keys.pendingFound = {"key_x", "key_elsewhere"};
  // The second opening meets a member that is already resolved. It must give the same list, with
  // one record and a count of 1, and not add the key again.
  for (int opening = 0; opening < 2; ++opening) {
    std::unique_ptr<ProbeSlaveGame> drawer = Drawer();
    EXPECT_EQ(EntryNames(*drawer), (Lines{"cup", "coin", "key*"}));
    EXPECT_EQ(keys.foundInfos, (std::vector<const hom::ItemInfo*>{Info("key")}));
    EXPECT_EQ(keys.pendingFound, Lines{"key_elsewhere"});
    EXPECT_EQ(keys.found, 1);
  }
}

TEST_F(SlaveGameTest, ClicksGoToTheParentAndItsFindsAreMirroredInTheCloseUp) {
  // There is no record called "none", so this item has none at all, unlike the pencil, which has a
  // record that is not on the list.
  AddItem(drawer_, "dust", "none");
  std::unique_ptr<ProbeParentGame> desk = Desk();
  std::unique_ptr<ProbeSlaveGame> drawer = Drawer();
  // Drops the notes made while the games were set up, so the checks below see only the clicks.
  TakeJournal();
  EXPECT_EQ(drawer->OnItemClicked(In(drawer_, "cup")), kSlaveTaken);
  EXPECT_TRUE(desk->GetItemEntries()[0]->found);
  EXPECT_EQ(EntryNames(*drawer), (Lines{"cup*", "coin"}));
  // The parent hides the found item in the close-up's room.
  EXPECT_FALSE(In(drawer_, "cup")->IsVisible());
  // The parent takes the find and refreshes its own list first; the slave is told afterwards.
  EXPECT_EQ(TakeJournal(), (Lines{"parent init ui", "slave correct cup"}));
  // Not on the parent's list: left to the room; without a record: refused.
  EXPECT_EQ(drawer->OnItemClicked(In(drawer_, "pencil")), 0);
  // The wrong-item note comes only from this click. The pencil's answer of 0 leaves the journal
  // empty.
  EXPECT_EQ(drawer->OnItemClicked(In(drawer_, "dust")), kSlaveRefused);
  EXPECT_EQ(TakeJournal(), Lines{"slave wrong dust"});
  EXPECT_EQ(EntryNames(*drawer), (Lines{"cup*", "coin"}));
}

// An unmatched find counts for the slave's unfinished group entries with "AllowGroups": the first
// entry of the item's first group only, unless Multigroup.
TEST_F(SlaveGameTest, WithAllowGroupsAFindCountsForTheSlavesGroupEntries) {
  AddItem(drawer_, "old_key", "old_key");
  const struct {
    const char* record;
    // Expected counts of the slave's three group entries, in the order they are added below: keys,
    // keys, brass.
    std::vector<int32_t> found;
  } cases[] = {
      {"drawer", {0, 0, 0}},
      {"drawer_groups", {1, 0, 0}},
      {"drawer_multi", {1, 1, 1}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.record);
    // The find in the previous round hid the item, and an invisible item cannot be found again.
    In(drawer_, "old_key")->SetVisible(true);
    std::unique_ptr<ProbeParentGame> desk = Desk();
    std::unique_ptr<ProbeSlaveGame> drawer = Drawer(test.record);
    // Leaves three group entries wanting one item each. The old key belongs to "keys" and then
    // "brass". With AllowGroups the first keys entry takes it, giving {1, 0, 0}; Multigroup
    // credits both keys entries and the brass one, giving {1, 1, 1}.
    drawer->ClearFindList();
    drawer->AddGroupEntry(&keys_, 1);
    drawer->AddGroupEntry(&keys_, 1);
    drawer->AddGroupEntry(&brass_, 1);
    ASSERT_EQ(drawer->OnItemClicked(In(drawer_, "old_key")), kSlaveTaken);
    // The parent counts the key once in every case, since the options change only the slave's own
    // bookkeeping.
    EXPECT_EQ(desk->GetGroupEntries()[0]->found, 1);
    std::vector<int32_t> found;
    for (const auto& group : drawer->GetGroupEntries()) found.push_back(group->found);
    EXPECT_EQ(found, test.found);
    if (test.found[0] > 0) {
      EXPECT_EQ(drawer->GetGroupEntries()[0]->foundInfos, (std::vector<const hom::ItemInfo*>{Info("old_key")}));
    }
  }
}

TEST_F(SlaveGameTest, StartHidesWhatTheParentDoesNotNeedAndStartAndEndSignOnAndOff) {
  std::unique_ptr<ProbeParentGame> desk = Desk();
  std::unique_ptr<ProbeSlaveGame> drawer = Drawer();
  TakeJournal();
  // Signing on is followed by a refresh of the parent's list, and signing off in EndGame does the
  // same.
  drawer->StartGame();
  EXPECT_EQ(TakeJournal(), (Lines{"add slave drawer", "parent init ui"}));
  EXPECT_TRUE(In(drawer_, "pencil")->IsHidden());
  // What the close-up uses and what the parent needs stay.
  EXPECT_FALSE(In(drawer_, "lamp")->IsHidden());
  EXPECT_FALSE(In(drawer_, "cup")->IsHidden());
  drawer->EndGame();
  EXPECT_EQ(TakeJournal(), (Lines{"remove slave drawer", "parent init ui"}));
  // EndGame lets go of the parent, so the slave's later destruction has nobody left to sign off
  // from.
  EXPECT_EQ(drawer->GetParent(), nullptr);
  drawer.reset();

  // Hiding changes the room's item and outlasts the game that did it, so it is undone before the
  // second drawer is tried.
  In(drawer_, "pencil")->SetHidden(false);
  std::unique_ptr<ProbeSlaveGame> showing = Drawer("drawer_all");
  showing->StartGame();
  EXPECT_FALSE(In(drawer_, "pencil")->IsHidden());
}

// A parent closed, or deleted, while the close-up is open is dropped and never touched again.
TEST_F(SlaveGameTest, TheParentGoingAwayMakesTheCloseUpRequestItsExit) {
  std::unique_ptr<ProbeParentGame> desk = Desk();
  std::unique_ptr<ProbeSlaveGame> drawer = Drawer();
  // Made after the drawer, so it is the newest find-list game but not the parent: the choice was
  // settled in the drawer's Setup.
  std::unique_ptr<ProbeParentGame> unrelated = Desk();
  // The event is sent by hand for a game that is not the parent. The slave must compare the closed
  // game with its own parent before reacting.
  HOMMinigameManager::Instance().GetEvent(HOMMinigameManager::kClosed).Notify(unrelated.get(), nullptr);
  EXPECT_EQ(drawer->GetParent(), desk.get());
  EXPECT_FALSE(drawer->IsSkipRequested());
  HOMMinigameManager::Instance().GetEvent(HOMMinigameManager::kClosed).Notify(desk.get(), nullptr);
  EXPECT_EQ(drawer->GetParent(), nullptr);
  EXPECT_TRUE(drawer->IsSkipRequested());
  // The parent is really freed here, so a pointer kept by the slave would be dangling in the Tick
  // and EndGame that follow.
  desk.reset();
  unrelated.reset();
  TakeJournal();
  drawer->Tick(0.1f);
  drawer->EndGame();
  // With the parent dropped, EndGame signs off from nobody, so no "remove slave" line appears.
  EXPECT_TRUE(TakeJournal().empty());
  drawer.reset();

  std::unique_ptr<ProbeParentGame> deleted = Desk();
  std::unique_ptr<ProbeSlaveGame> orphan = Drawer();
  // The second way to lose a parent: it is deleted without the test sending the closed event, and
  // the slave must notice all the same.
  deleted.reset();
  EXPECT_EQ(orphan->GetParent(), nullptr);
  EXPECT_TRUE(orphan->IsSkipRequested());
  orphan->Tick(0.1f);
  // Its own list answers now.
  EXPECT_EQ(orphan->OnItemClicked(In(drawer_, "coin")), kSlaveTaken);
  orphan->EndGame();
}

TEST_F(SlaveGameTest, FromThePerRoomLoadAutosaveLevelTheSlavesCaptureSavesTheParentToo) {
  FakeKeywordHooks hooks;
  std::unique_ptr<ProbeParentGame> desk = Desk();
  std::unique_ptr<ProbeSlaveGame> drawer = Drawer();
  TakeJournal();
  // The level is still the fake's default here, and the parent is left out of the save.
  drawer->CaptureSave(records_->Find("drawer"));
  EXPECT_TRUE(TakeJournal().empty());
  hooks.autosaveLevel = 2;
  drawer->CaptureSave(records_->Find("drawer"));
  // The slave was given its own record, yet the parent is captured under "desk", so the slave
  // passes on the parent's record.
  EXPECT_EQ(TakeJournal(), Lines{"parent capture desk"});
}

// ---- slave activators ----

constexpr const char* kSlaveActivatorTable = R"({
  { Name = "desk", Item = "stool", Minigame = "drawer", HintID = "DRAWER_HINT" },
  { Name = "desk", Item = "vase" },
  { Name = "DESK", Item = "bell", Minigame = "drawer_all" },
  { Item = "coin", Minigame = "drawer" },
  { Name = "desk", Item = "cup", Minigame = "drawer_open" },
  { Name = "desk", Item = "nothing", Minigame = "drawer" },
  { Name = "desk", Item = "coin", Minigame = "cabinet" },
  { Name = "desk", Minigame = "drawer" },
})";

class SlaveActivatorTest : public SlaveGameTest {
 protected:
  SlaveActivatorTest() {
    activators_.UseTable(data_.Read<hom::SlaveActivatorData>(kSlaveActivatorTable));
    auto tools = std::make_unique<FakeDevTools>(journal_);
    // The plain pointer is taken before the move below, after which the unique_ptr is empty.
    tools_ = tools.get();
    // The room test answers yes for these two close-ups only; "drawer_open" and "cabinet" count as
    // holding nothing needed.
    tools_->slaveRoomsWithNeeds = {"drawer", "drawer_all"};
    hom::HOMDevTools::Install(std::move(tools));
  }
  // Two results are kept apart: the answer says whether the game has activators at all, the list
  // which of them can be used now. A true answer with an empty list is a normal outcome.
  std::vector<std::string> Offered(const hom::HOMMinigameHO& game, bool* answer) {
    std::vector<hom::SlaveActivatorHint> found;
    *answer = activators_.FindSlaveActivators(game, &found);
    Lines offered;
    for (const hom::SlaveActivatorHint& hint : found) offered.push_back(hint.item->GetName() + " " + hint.hintText);
    return offered;
  }

  hom::SlaveActivators activators_;
  // Owned by HOMDevTools once installed, so it dangles after HOMDevTools::Reset.
  FakeDevTools* tools_ = nullptr;
};

TEST_F(SlaveActivatorTest, EntriesWithANameFormOneGroupPerNameInFileOrder) {
  std::unique_ptr<hom::SlaveActivatorData> table = data_.Read<hom::SlaveActivatorData>(kSlaveActivatorTable);
  // "desk" and "DESK" fall into one group, since names are compared without regard to case. The
  // row without a Name forms no group.
  ASSERT_EQ(table->Count(), 1);
  const hom::SlaveActivatorGroupInfo* group = table->Find("Desk");
  ASSERT_NE(group, nullptr);
  Lines items;
  for (const hom::SlaveActivatorInfo& activator : group->activators) items.push_back(activator.item);
  // Seven of the eight rows remain. The coin listed here is the cabinet's row, not the nameless
  // one, and a row without an Item is kept with an empty name.
  EXPECT_EQ(items, (Lines{"stool", "vase", "bell", "cup", "nothing", "coin", ""}));
  EXPECT_EQ(group->activators[0].hintId, "DRAWER_HINT");
  EXPECT_EQ(group->activators[0].minigame, "drawer");
  EXPECT_TRUE(group->activators[1].minigame.empty());
}

// Only activators with a mini-game whose item the player can use now and whose close-up still
// holds a needed item are offered.
TEST_F(SlaveActivatorTest, OnlyUsableActivatorsOfCloseUpsWithNeededItemsAreOffered) {
  std::unique_ptr<ProbeParentGame> desk = Desk();
  // An invisible bell rules out its activator before the room test, which is why "drawer_all" is
  // missing from the journal below.
  In(desk_, "bell")->SetVisible(false);
  bool answer = false;
  EXPECT_EQ(Offered(*desk, &answer), Lines{"stool DRAWER_HINT"});
  EXPECT_TRUE(answer);
  // The stool, cup and coin rows reach the room test, in file order. The vase row has no
  // mini-game, and the last two candidates name no item in the desk. Only "drawer" passes, leaving
  // the stool.
  EXPECT_EQ(TakeJournal(), (Lines{"room test drawer", "room test drawer_open", "room test cabinet"}));

  // An inactive item is as unusable as an invisible one. The answer stays true because the desk
  // still has activators.
  In(desk_, "stool")->SetActive(false);
  EXPECT_TRUE(Offered(*desk, &answer).empty());
  EXPECT_TRUE(answer);

  // Without the developer tools' room test no activator qualifies.
  In(desk_, "stool")->SetActive(true);
  hom::HOMDevTools::Reset();
  EXPECT_TRUE(Offered(*desk, &answer).empty());
  EXPECT_TRUE(answer);
}

TEST_F(SlaveActivatorTest, GamesWithoutARecordOrActivatorsHaveNone) {
  std::unique_ptr<ProbeParentGame> nameless = Desk(nullptr);
  bool answer = true;
  EXPECT_TRUE(Offered(*nameless, &answer).empty());
  EXPECT_FALSE(answer);
  nameless.reset();
  std::unique_ptr<ProbeParentGame> desk = Desk();
  // The drawer has a record, but no row of the table carries its name.
  std::unique_ptr<ProbeSlaveGame> drawer = Drawer();
  EXPECT_TRUE(Offered(*drawer, &answer).empty());
  EXPECT_FALSE(answer);
}

TEST_F(SlaveActivatorTest, TheParentsHintPointsAtTheWayIntoTheCloseUpWithItsHintText) {
  // Only a pointer is installed, and the table stays a member of the fixture. It is taken out
  // again at the end of the test, before the fixture is destroyed.
  hom::HOSlaveActivators::Install(&activators_);
  std::unique_ptr<ProbeParentGame> desk = Desk();
  ASSERT_TRUE(desk->HintsSlaveGames());
  // Nothing left to hint in the desk's own room, and one way in.
  desk->ClearFindList();
  // Leaves the stool as the single activator on offer, which makes the hinted item predictable.
  In(desk_, "bell")->SetVisible(false);
  EXPECT_EQ(desk->ShowHint(nullptr), 2);
  EXPECT_EQ(desk_.hinted, Lines{"stool"});
  // The text is the HintID of the stool's row, shown in the parent's room for 4 seconds.
  EXPECT_EQ(desk_.messages, Lines{"DRAWER_HINT 4.000000"});
  hom::HOSlaveActivators::Install(nullptr);
}

}  // namespace
