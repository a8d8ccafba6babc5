// The mini-game factory and the holder: opening and its failures, the open steps (room, UI,
// status, reset and background items), starting, ticking rounds and triggers, completing and its
// rewards, closing, ChangeTo, NextGame, transitions, drawing and the data verifier's run.
#include "hom/minigame/hom_minigame_holder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "hom/data/item_state_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/items/hom_inventory.h"
#include "hom/items/hom_item_state.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/minigame/hom_minigame_ui_factory.h"
#include "hom/popups/hom_overlay_minigame.h"
#include "hom/rooms/hom_room_res_man.h"
#include "hom/transitions/hom_transition_manager.h"
#include "tests/hom/minigame/hom_minigame_holder_fixture.h"
#include "ui/ui_widget.h"

namespace holder_test {
namespace {

using hom::HOMMinigameFactory;
using hom::HOMMinigameHolder;
using hom::HOMMinigameManager;

// Matches a whole line exactly, not a part of one, so the expected text must be spelled in full,
// numbers and quotes included.
bool Contains(const Lines& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// ---- the factory ----

hom::HOMMinigameBase* MakeOtherProbe(hom::HOMRoom* room) {
  // Both creators make the same class, so the tag is what tells them apart: 7 comes from this one,
  // 0 from the creator that was registered before the test.
  auto* game = new HolderProbeGame(room);
  game->SetTag(7);
  return game;
}

// Walks the factory's rules in one go: look-up, the replace flag, registration order, then the
// inputs that give no game. Later steps rely on earlier games being gone.
TEST_F(HolderTest, TheFactoryFindsKeysInAnyCaseKeepsTheFirstCreatorUnlessToldAndLogsNothing) {
  HOMMinigameFactory& factory = HOMMinigameFactory::Instance();
  // Cleared before the first factory call, because the last check wants the log empty after
  // unknown names and useless registrations too.
  log_.Clear();
  HOMMinigameHolder& holder = MakeHolder();
  const hom::MinigameInfo* record = records_->Find("plain");

  std::unique_ptr<hom::HOMMinigameBase> made = factory.Create("PROBE", record, own_, &holder);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetHolder(), &holder);
  EXPECT_EQ(made->GetInfo(), record);
  // The holder was in place when Setup ran.
  EXPECT_EQ(TakeJournal(), (Lines{"game setup with holder set"}));
  // Drops the first game, since the nesting check further down needs the manager's list to be
  // empty when it starts.
  made.reset();

  // With the last argument false an existing key keeps its creator, so the next game still has tag
  // 0. With true the entry is replaced, even though the key is spelled "Probe" this time.
  factory.Register("probe", &MakeOtherProbe, false);
  // The returned pointer is a temporary, so the game is deleted at the end of this statement and
  // does not stay registered beneath the games made later.
  EXPECT_EQ(factory.Create("probe", record, own_, &holder)->GetTag(), 0);
  factory.Register("Probe", &MakeOtherProbe, true);
  EXPECT_EQ(factory.Create("probe", record, own_, &holder)->GetTag(), 7);

  // A family made while another game is registered is told of that game once it is constructed.
  ASSERT_TRUE(HOMMinigameManager::Instance().GetMinigames().empty());
  // The outer game finds nobody registered and records 0; the inner one records the outer one's
  // serial. The serial is compared, not the address, because it names one particular game.
  std::unique_ptr<hom::HOMMinigameBase> under = factory.Create("PROBE", record, own_, &holder);
  std::unique_ptr<hom::HOMMinigameBase> over = factory.Create("PROBE", record, own_, &holder);
  EXPECT_EQ(dynamic_cast<HolderProbeGame&>(*under).registeredOver, 0);
  EXPECT_EQ(dynamic_cast<HolderProbeGame&>(*over).registeredOver, dynamic_cast<HolderProbeGame&>(*under).serial);
  // The later game goes first, so the two leave in the reverse of the order they were made in. The
  // journal is then emptied of their lines.
  over.reset();
  under.reset();
  TakeJournal();

  // An empty or unknown type gives a null pointer and no log line; reporting the failure is left
  // to the holder, whose Open logs "Could not create minigame type ...".
  EXPECT_EQ(factory.Create("", record, own_, &holder), nullptr);
  EXPECT_EQ(factory.Create("teleporter", record, own_, &holder), nullptr);
  factory.Register("", &MakeOtherProbe, true);
  // A null creator is dropped even with the replace flag set, so a key that counts as registered
  // has something to call.
  factory.Register("nothing", nullptr, true);
  EXPECT_FALSE(factory.IsRegistered("nothing"));
  EXPECT_TRUE(log_.Lines().empty());
}

// ---- opening ----

struct FailedOpen {
  const char* name;
  // A level of -1 marks a case whose log is not checked; its line is then ignored.
  int level;
  const char* line;
};

// Each case takes its own baseline of references and stack size, makes a new holder and expects
// the failure to undo whatever the opening had got to: no game, no room, no registration, no extra
// reference.
TEST_F(HolderTest, AFailedOpenLogsItsReasonAndLeavesTheRegistryAndTheRoomsAsTheyWere) {
  const FailedOpen cases[] = {
      {"", -1, ""},
      {"nosuchgame", MSG_BADDATA, "Could not find minigame data nosuchgame !!!"},
      {"nosuchtype", MSG_BADDATA, "Could not create minigame type teleporter !!!"},
      {"lostroom", MSG_BADDATA, "Could not load room for minigame lostroom !!!"},
      {"broken", -1, ""},
  };
  for (const FailedOpen& c : cases) {
    SCOPED_TRACE(c.name);
    log_.Clear();
    // Read anew for each case, so that a leak in one of them is reported under that case's name
    // and does not carry over into the next.
    const int ownReferences = References(own_);
    const size_t stacked = rooms_.GetStackSize();
    HOMMinigameHolder& holder = MakeHolder();
    EXPECT_FALSE(holder.Open(c.name));
    EXPECT_EQ(holder.GetMinigame(), nullptr);
    EXPECT_EQ(holder.GetRoom(), nullptr);
    EXPECT_TRUE(HOMMinigameManager::Instance().GetMinigames().empty());
    EXPECT_EQ(References(own_), ownReferences);
    EXPECT_EQ(rooms_.GetStackSize(), stacked);
    if (c.level >= 0) {
      EXPECT_TRUE(log_.Contains(c.level, c.line)) << c.line;
    }
  }
  // The game whose setup failed was made and deleted.
  const Lines journal = TakeJournal();
  EXPECT_TRUE(Contains(journal, "game deleted"));
  // Listeners hear of an opening only when it succeeds; not one of the five failures may reach
  // them.
  EXPECT_TRUE(events_.lines.empty());
}

// One record can be open in one holder at a time. Other tests here depend on this: they must clear
// their holders before they open the same record again.
TEST_F(HolderTest, OpeningAnOpenRecordAgainWarnsAndLeavesTheFirstGameAlone) {
  HOMMinigameHolder& first = MakeHolder();
  ASSERT_TRUE(first.Open("plain"));
  HolderProbeGame* game = Game(first);
  TakeJournal();
  HOMMinigameHolder& second = MakeHolder();
  EXPECT_FALSE(second.Open("plain"));
  EXPECT_TRUE(log_.Contains(MSG_WARNING, "Minigame plain is already open!!!"));
  EXPECT_EQ(Game(first), game);
  EXPECT_EQ(HOMMinigameManager::Instance().GetMinigames().size(), 1u);
  // The journal stays empty, without even a set-up line, so the refusal comes before a second game
  // is made.
  EXPECT_TRUE(TakeJournal().empty());
  EXPECT_EQ(events_.lines, (Lines{"opened plain"}));
}

// The completed check belongs to Open, so the permission has to be set on the holder beforehand.
// The refusal is a comment in the log plus a message in the own room, not an error.
TEST_F(HolderTest, ACompletedRecordIsNotOpenedAndTheOwnRoomSaysSoUnlessCompletedGamesAreAllowed) {
  ScopedKeywordStore store;
  store.Set("solved");
  HOMMinigameHolder& holder = MakeHolder();
  EXPECT_FALSE(holder.Open("keyed"));
  EXPECT_TRUE(log_.Contains(MSG_COMMENT, "Not opening minigame keyed because it was already completed."));
  EXPECT_TRUE(Contains(catalogue_.journal, "Hall message 'Done already' 4 0"));

  HOMMinigameHolder& allowed = MakeHolder();
  allowed.SetAllowCompleted(true);
  EXPECT_TRUE(allowed.Open("keyed"));
}

// The block ends the first holder's life so that the reference count can be compared again: one
// more while the game is open in the own room, back to the old number afterwards.
TEST_F(HolderTest, TheOwnRoomServesWithOneMoreReferenceAndAnotherRoomIsLoadedUnderIt) {
  const int before = References(own_);
  {
    HOMMinigameHolder holder(own_);
    ASSERT_TRUE(holder.Open("plain"));
    EXPECT_EQ(holder.GetRoom(), own_);
    EXPECT_EQ(References(own_), before + 1);
  }
  EXPECT_EQ(References(own_), before);

  HOMMinigameHolder holder(own_);
  ASSERT_TRUE(holder.Open("closeup"));
  hom::HOMRoom* vault = holder.GetRoom();
  ASSERT_NE(vault, nullptr);
  EXPECT_NE(vault, own_);
  EXPECT_EQ(vault->GetName(), "Vault");
  EXPECT_EQ(vault->GetBlackList(), "hidden_list");
  EXPECT_EQ(vault->GetParentRoom(), own_);
  EXPECT_EQ(References(vault), 1);
  // The trigger item is looked for in the mini-game's room.
  holder.Release();
  EXPECT_EQ(rooms_.FindEntry(vault), nullptr);
  EXPECT_EQ(References(own_), before);
}

TEST_F(HolderTest, ARoomNamedLikeTheOwnRoomInAnyCaseIsTheOwnRoom) {
  records_ = data_.Read<hom::MinigameData>(R"({ { Name = "here", Type = "probe", Room = "HALL" } })");
  // The table is handed over as a raw pointer and records_ has just let go of the previous one, so
  // the new table must be in place before a holder looks up a name.
  HOMMinigameHolder::UseMinigameTable(records_.get());
  HOMMinigameHolder& holder = MakeHolder();
  ASSERT_TRUE(holder.Open("here"));
  EXPECT_EQ(holder.GetRoom(), own_);
}

// ---- the UI ----

TEST_F(HolderTest, TheUIOfTheRecordsTypeOrOfTheGamesForcedTypeIsLinkedBothWays) {
  // The UI kinds live in a shared factory, so they are registered for this test and reset at its
  // end.
  hom::HOMMinigameUIFactory::Instance().RegisterFrameworkKinds();
  records_ = data_.Read<hom::MinigameData>(R"({
    { Name = "withui", Type = "probe", UIType = "default" },
    { Name = "noui", Type = "probe" },
  })");
  HOMMinigameHolder::UseMinigameTable(records_.get());

  HOMMinigameHolder& holder = MakeHolder();
  ASSERT_TRUE(holder.Open("withui"));
  hom::HOMMinigameUIBase* ui = holder.GetUI();
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(ui->GetKindName(), "default");
  EXPECT_EQ(ui->GetMinigame(), holder.GetMinigame());
  EXPECT_EQ(ui->GetHolder(), &holder);
  EXPECT_EQ(holder.GetMinigame()->GetUI(), ui);

  HOMMinigameHolder& none = MakeHolder();
  ASSERT_TRUE(none.Open("noui"));
  EXPECT_EQ(none.GetUI(), nullptr);

  // "noui" is still open in the second holder and would be refused a second time, so the earlier
  // holders go first.
  holders_.clear();
  // The game's forced type is used even though the record names no UI type at all; the same record
  // gave no UI a moment ago.
  script_.forcedUI = "ui_generic";
  log_.Clear();
  HOMMinigameHolder& forced = MakeHolder();
  ASSERT_TRUE(forced.Open("noui"));
  ASSERT_NE(forced.GetUI(), nullptr);
  EXPECT_EQ(forced.GetUI()->GetKindName(), "ui_generic");
  EXPECT_TRUE(log_.Contains(MSG_COMMENT, "Minigame noui forcing UI type to ui_generic"));
  hom::HOMMinigameUIFactory::Instance().Reset();
}

// ---- status, reset and background items ----

TEST_F(HolderTest, TheStatusItemTakesTheStateOfTheFirstStatusFlagSetElseDefault) {
  auto states = data_.Read<hom::ItemStateData>(R"({
    { Name = "green" }, { Name = "red" }, { Name = "amber" }, { Name = "off" },
  })");
  // The state table is a local of this test and is used by pointer, so it is withdrawn again at
  // the end, before the local is destroyed.
  hom::HOMItemState::UseStateTable(states.get());
  HOMMinigameHolder& holder = MakeHolder();
  ASSERT_TRUE(holder.Open("status"));
  ASSERT_EQ(holder.GetStatusItem(), OwnItem("lamp"));
  struct Case {
    int flags;
    const char* state;
  };
  // The cases add flags one by one to show the order of precedence: wrong alone gives amber,
  // adding stuck gives red, adding win gives green. Busy alone ends in the same default as no flag
  // at all.
  const Case cases[] = {
      {0, "off"},
      {hom::kMinigameStatusWrong, "amber"},
      {hom::kMinigameStatusWrong | hom::kMinigameStatusStuck, "red"},
      {hom::kMinigameStatusWrong | hom::kMinigameStatusStuck | hom::kMinigameStatusWin, "green"},
      {hom::kMinigameStatusBusy, "off"},
  };
  for (const Case& c : cases) {
    script_.statusFlags = c.flags;
    // kLater just marks the item as out of date; kNow applies the state at once and clears the
    // mark. The state is therefore read after the second call.
    holder.UpdateStatusItem(hom::StatusRefresh::kLater);
    EXPECT_TRUE(holder.IsStatusItemDirty());
    holder.UpdateStatusItem(hom::StatusRefresh::kNow);
    EXPECT_FALSE(holder.IsStatusItemDirty());
    ASSERT_NE(OwnItem("lamp")->GetItemState(), nullptr);
    EXPECT_EQ(OwnItem("lamp")->GetItemState()->GetStateName(), c.state) << c.flags;
  }
  // The holder goes while the state table is still installed; the table is withdrawn after it.
  holders_.clear();
  hom::HOMItemState::UseStateTable(nullptr);
}

// A bad status item costs the game its lamp, not its opening: Open still returns true and the
// fault in the data goes to the log.
TEST_F(HolderTest, AStatusItemWithoutParametersIsLoggedAndLeftOut) {
  HOMMinigameHolder& holder = MakeHolder();
  ASSERT_TRUE(holder.Open("bare_status"));
  EXPECT_EQ(holder.GetStatusItem(), nullptr);
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Status item 'lamp' does not have any valid parameters!!"));
}

TEST_F(HolderTest, ResetItemsAreActivatedAndKeptOnlyForAResettableGame) {
  // Switched off first, so that the check below proves that opening the game activates it.
  OwnItem("reset_a")->SetActive(false);
  script_.resettable = true;
  HOMMinigameHolder& holder = MakeHolder();
  ASSERT_TRUE(holder.Open("status"));
  // "missing" is not in the room; both items lack a record.
  EXPECT_EQ(holder.GetResetItems(), (std::vector<hom::HOMItem*>{OwnItem("reset_a"), OwnItem("reset_b")}));
  EXPECT_TRUE(OwnItem("reset_a")->IsActive());
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Reset item doesn't have gamedata entry."), 2);

  // The record must be closed before it can be opened again. The game's answer on resetting is
  // scripted before Open, since the items are gathered during it.
  holders_.clear();
  script_.resettable = false;
  HOMMinigameHolder& plain = MakeHolder();
  ASSERT_TRUE(plain.Open("status"));
  EXPECT_TRUE(plain.GetResetItems().empty());
}

// The first number in an item's name is the round counted from one, the second its place in that
// round: bg_002_001 belongs to round index 1. Items of the current round are shown, those of later
// rounds hidden.
TEST_F(HolderTest, BackgroundItemsAreCollectedPerRoundUntilOneIsMissingAndShownForTheRound) {
  HOMMinigameHolder& single = MakeHolder();
  ASSERT_TRUE(single.Open("single"));
  EXPECT_TRUE(single.GetBackgroundItems().empty());
  holders_.clear();

  HOMMinigameHolder& holder = MakeHolder();
  ASSERT_TRUE(holder.Open("backdrop"));
  Lines found;
  for (const HOMMinigameHolder::BackgroundItem& background : holder.GetBackgroundItems()) {
    found.push_back(background.item->GetName() + "@" + std::to_string(background.round));
  }
  // bg_004_001 is beyond the three rounds.
  EXPECT_EQ(found, (Lines{"bg_001_001@0", "bg_001_002@0", "bg_002_001@1", "bg_003_001@2"}));
  EXPECT_TRUE(OwnItem("bg_001_001")->IsVisible());
  EXPECT_TRUE(OwnItem("bg_001_002")->IsVisible());
  EXPECT_FALSE(OwnItem("bg_002_001")->IsVisible());
  EXPECT_FALSE(OwnItem("bg_003_001")->IsVisible());
  // Not collected and so never hidden: an item beyond the last round keeps the visibility it had
  // in the room.
  EXPECT_TRUE(OwnItem("bg_004_001")->IsVisible());
  // A game that sets itself up again asks for them again: the items found stay, none twice.
  holder.CollectBackgroundItems();
  EXPECT_EQ(holder.GetBackgroundItems().size(), found.size());
}

// Names carry the round in three digits: the set-up walks at most 999 rounds, however many the
// record claims; the record's reader says once that the number was out of bounds.
TEST_F(HolderTest, BackgroundItemsOfARecordOfCountlessRoundsAreCollectedUpToTheLastNameable) {
  // The same room items as for "backdrop", but with so many rounds claimed bg_004_001 now belongs
  // to a round, index 3.
  HOMMinigameHolder& holder = MakeHolder();
  ASSERT_TRUE(holder.Open("endless"));
  Lines found;
  for (const HOMMinigameHolder::BackgroundItem& background : holder.GetBackgroundItems()) {
    found.push_back(background.item->GetName() + "@" + std::to_string(background.round));
  }
  EXPECT_EQ(found, (Lines{"bg_001_001@0", "bg_001_002@0", "bg_002_001@1", "bg_003_001@2", "bg_004_001@3"}));
  EXPECT_EQ(log_.Count(MSG_BADDATA, "minigame endless: \"Rounds\" 2147483647 is outside 0 to 1000"), 1);
  // Counts any line that mentions the field, whatever its wording, so a second complaint phrased
  // differently would be caught as well.
  EXPECT_EQ(log_.Count(MSG_BADDATA, "\"Rounds\""), 1) << "one line for the one bad number";
}

// ---- starting and ticking ----

TEST_F(HolderTest, StartRaisesTheTriggerAndStartsTheGameAndOnStartRunsOnTheFirstTickWithTime) {
  HOMMinigameHolder& holder = MakeHolder();
  ASSERT_TRUE(holder.Open("plain"));
  TakeJournal();
  // Start tells the outside world and the game at once but leaves the record's start actions to a
  // later tick, so no action has run yet at this point.
  holder.Start();
  EXPECT_TRUE(holder.IsStarted());
  EXPECT_EQ(triggers_.fired, (Lines{"minigame_start:plain"}));
  EXPECT_EQ(TakeJournal(), (Lines{"game start"}));
  EXPECT_EQ(events_.lines, (Lines{"opened plain", "started plain"}));
  EXPECT_TRUE(TakeExecutedProbes().empty());

  // A tick of zero must not use up the start actions: they run on the first tick with time, and
  // the tick after that does not repeat them.
  holder.Tick(0.0f);
  EXPECT_TRUE(TakeExecutedProbes().empty());
  holder.Tick(0.1f);
  EXPECT_EQ(TakeExecutedProbes(), (Lines{"start"}));
  holder.Tick(0.1f);
  EXPECT_TRUE(TakeExecutedProbes().empty());
}

TEST_F(HolderTest, ATickWithoutTimeOnlyUpdatesTheRoomAndLeavesTheGameUnasked) {
  HOMMinigameHolder& holder = MakeHolder();
  ASSERT_TRUE(holder.Open("plain"));
  holder.Start();
  TakeJournal();
  catalogue_.journal.clear();
  holder.Tick(0.0f);
  EXPECT_EQ(catalogue_.journal, (Lines{"Hall update 0"}));
  EXPECT_TRUE(TakeJournal().empty());
  holder.Tick(0.25f);
  EXPECT_EQ(catalogue_.journal.back(), "Hall update 250");
  EXPECT_EQ(TakeJournal(), (Lines{"game check"}));
}

// One solved answer is scripted before each tick, so the index goes 0, 1, 2. The third answer
// falls on the last round and completes the game in place of starting round 3.
TEST_F(HolderTest, ASolvedRoundStartsTheNextUntilTheLastRoundCompletes) {
  HOMMinigameHolder& holder = MakeHolder();
  ASSERT_TRUE(holder.Open("rounds"));
  holder.Start();
  TakeJournal();
  script_.gameOver = {true};
  holder.Tick(0.1f);
  EXPECT_EQ(holder.GetRoundIndex(), 1);
  EXPECT_FALSE(holder.IsClosed());
  EXPECT_TRUE(Contains(TakeJournal(), "game round 1"));
  EXPECT_TRUE(Contains(events_.lines, "round rounds"));

  script_.gameOver = {true};
  holder.Tick(0.1f);
  EXPECT_EQ(holder.GetRoundIndex(), 2);
  EXPECT_FALSE(holder.IsClosed());
  EXPECT_FALSE(holder.IsOnLastRound() && holder.GetRoundIndex() != 2);
  EXPECT_TRUE(holder.IsOnLastRound());

  script_.gameOver = {true};
  holder.Tick(0.1f);
  // Completion sets both states: the game is closed, and the holder asks its owner to take it
  // away.
  EXPECT_TRUE(holder.IsClosed());
  EXPECT_TRUE(holder.IsCloseRequested());
  EXPECT_EQ(events_.lines.back(), "ended rounds");
}

TEST_F(HolderTest, BackgroundItemsOfTheNextRoundAreShownThroughTheirActions) {
  HOMMinigameHolder& holder = MakeHolder();
  ASSERT_TRUE(holder.Open("backdrop"));
  holder.Start();
  // Forgets the actions run while opening and starting, so that the list below holds those of the
  // round change alone.
  ProbeJournal().clear();
  script_.gameOver = {true};
  holder.Tick(0.1f);
  // Round 0's two items hide, round 1's one shows; the others stay as they are.
  Lines ran = TakeExecutedProbes();
  // Sorted because the test cares which actions run, not in what order.
  std::sort(ran.begin(), ran.end());
  EXPECT_EQ(ran, (Lines{"HIDE_ITEM", "HIDE_ITEM", "SHOW_ITEM"}));
}

// With a trigger item the game is not asked on every tick. A press allows one check; if that
// fails, the game is told which item failed and the press is used up, so the next tick is silent
// again.
TEST_F(HolderTest, ATriggerItemHoldsTheCheckBackUntilClickedAndAFailedCheckIsReportedOnce) {
  HOMMinigameHolder& holder = MakeHolder();
  ASSERT_TRUE(holder.Open("trigger"));
  ASSERT_EQ(holder.GetTriggerItem(), OwnItem("lever"));
  holder.Start();
  TakeJournal();
  holder.Tick(0.1f);
  holder.Tick(0.1f);
  EXPECT_TRUE(TakeJournal().empty());

  holder.SetTriggerPressed(true);
  holder.Tick(0.1f);
  EXPECT_EQ(TakeJournal(), (Lines{"game check", "game trigger failed lever"}));
  EXPECT_FALSE(holder.IsTriggerPressed());
  holder.Tick(0.1f);
  EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(HolderTest, TheHolderKnowsItsOwnItems) {
  // Must be set before Open: a game that cannot be reset keeps no reset items, and reset_b would
  // then not count as the holder's own.
  script_.resettable = true;
  HOMMinigameHolder& status = MakeHolder();
  ASSERT_TRUE(status.Open("status"));
  EXPECT_TRUE(status.IsHolderItem(OwnItem("lamp")));
  EXPECT_TRUE(status.IsHolderItem(OwnItem("reset_b")));
  EXPECT_FALSE(status.IsHolderItem(OwnItem("lever")));
  // Null belongs to no holder, so callers may pass an item they failed to find.
  EXPECT_FALSE(status.IsHolderItem(nullptr));
  // Both holders are open side by side on the same room, yet each answers for its own record's
  // items: the lever is this one's, the lamp the other's.
  HOMMinigameHolder& trigger = MakeHolder();
  ASSERT_TRUE(trigger.Open("trigger"));
  EXPECT_TRUE(trigger.IsHolderItem(OwnItem("lever")));
  EXPECT_FALSE(trigger.IsHolderItem(OwnItem("lamp")));
}

// The keyword is unset at opening, otherwise the record would be refused as completed. It is
// tested again while ticking, and the game completes although the probe never reports itself
// solved.
TEST_F(HolderTest, ACompletionKeywordThatComesTrueWhilePlayingCompletesTheGame) {
  ScopedKeywordStore store;
  HOMMinigameHolder& holder = MakeHolder();
  ASSERT_TRUE(holder.Open("keyed"));
  holder.Start();
  holder.Tick(0.1f);
  EXPECT_FALSE(holder.IsClosed());
  store.Set("solved");
  holder.Tick(0.1f);
  EXPECT_TRUE(holder.IsClosed());
  EXPECT_TRUE(holder.IsCloseRequested());
  EXPECT_TRUE(Contains(triggers_.fired, "minigame_end:keyed"));
}

// The request is made on the game and reaches the holder on its next tick. Asking to close is not
// closing: the holder stays open until its owner acts on it.
TEST_F(HolderTest, AnExitRequestOfTheGameBecomesTheHoldersCloseRequest) {
  HOMMinigameHolder& holder = MakeHolder();
  ASSERT_TRUE(holder.Open("plain"));
  holder.Start();
  holder.Tick(0.1f);
  EXPECT_FALSE(holder.IsCloseRequested());
  holder.GetMinigame()->RequestSkip();
  holder.Tick(0.1f);
  EXPECT_TRUE(holder.IsCloseRequested());
  EXPECT_FALSE(holder.IsClosed());
}

// ---- completing ----

class HolderCompletionTest : public HolderTest {
 protected:
  // Adds what completing needs beyond the base fixture: an item table that knows the rewards, with
  // room for nine of each, and a listener that catches overlays as they are queued.
  HolderCompletionTest() {
    data_.Write("infos/items.lua", R"(Items = {
      { Name = "coin", IsInventory = 1, MaxQuantity = 9 },
      { Name = "gem", IsInventory = 1, MaxQuantity = 9 },
    })");
    items_ = DataFolder::Read<hom::ItemData>();
    hom::HOMItem::UseItemTable(items_.get());
    hom::HOMPopupManager::Instance().OnQueued.SetListener(this, &HolderCompletionTest::OnQueued, nullptr);
  }
  // Order matters. The listener goes first, so no callback reaches an object being torn down; the
  // holders go before the popup manager is reset; the item table is withdrawn while items_ still
  // exists, as members are destroyed after this body.
  ~HolderCompletionTest() override {
    hom::HOMPopupManager::Instance().OnQueued.RemoveListener(this);
    holders_.clear();
    hom::HOMPopupManager::ResetInstance();
    // The rewards' flights to the inventory.
    hom::HOMRewardPopup::ResetInstance();
    hom::HOMItemTransitionManager::Instance().Reset();
    hom::HOMItem::UseItemTable(nullptr);
  }
  static void OnQueued(hom::HOMOverlay* overlay, void* listener, void*) {
    // Keeps a pointer without owning the overlay, so it is good only while the popup manager still
    // has it.
    static_cast<HolderCompletionTest*>(listener)->queued_ = overlay;
  }
  // The holder of the mini-game overlay queued last; null for none.
  HOMMinigameHolder* QueuedHolder() const {
    // The type is checked before the cast because static_cast does not check it, and other kinds
    // of overlay can be queued as well.
    if (!queued_ || queued_->GetType() != hom::kOverlayMinigame) return nullptr;
    return static_cast<hom::HOMOverlayMinigame*>(queued_)->GetHolder();
  }
  // The "won" game, started, solved and completed by the next tick.
  HOMMinigameHolder& Win(bool skipped) {
    // EXPECT is used here, not ASSERT, since googletest's fatal checks need a function returning
    // void and this one returns the holder.
    HOMMinigameHolder& holder = MakeHolder();
    EXPECT_TRUE(holder.Open("won"));
    holder.Start();
    // The skip is marked before the game is solved, so that completion already finds it and
    // chooses the skip actions.
    if (skipped) Game(holder)->SkipGame();
    Game(holder)->Solve();
    // Leaves in the journal just the actions that the completing tick runs.
    ProbeJournal().clear();
    script_.gameOver = {true};
    holder.Tick(0.1f);
    return holder;
  }

  std::unique_ptr<hom::ItemData> items_;
  hom::HOMOverlay* queued_ = nullptr;
  FakeInventory inventory_;
  ScopedKeywordStore store_;
};

// Follows one completion through everything it touches: the save capture, the keyword, the win
// actions and after them the complete actions, the deferred ones, the trigger and the listeners.
TEST_F(HolderCompletionTest, AWonGameRunsItsWinActionsSetsItsKeywordAndEndsWithTheTrigger) {
  HOMMinigameHolder& holder = Win(false);
  EXPECT_TRUE(holder.IsClosed());
  EXPECT_TRUE(Contains(TakeJournal(), "game capture won"));
  EXPECT_TRUE(store_.Store().TestKeyword("won_it"));
  EXPECT_EQ(TakeExecutedProbes(), (Lines{"win", "complete"}));
  // "@" defers the no-hint actions to the own room's next update.
  EXPECT_EQ(own_->GetDeferredActions(), (Lines{"BELL[nohint]"}));
  EXPECT_TRUE(Contains(triggers_.fired, "minigame_end:won"));
  EXPECT_TRUE(Contains(events_.lines, "ended won"));
}

TEST_F(HolderCompletionTest, ASkippedGameRunsItsSkipActionsInstead) {
  Win(true);
  // "skip" takes the place of "win", while the complete actions run either way. The no-hint
  // actions are left out for a skipped game, so nothing is deferred.
  EXPECT_EQ(TakeExecutedProbes(), (Lines{"skip", "complete"}));
  EXPECT_TRUE(own_->GetDeferredActions().empty());
}

TEST_F(HolderCompletionTest, RewardsGoStraightIntoTheInventoryOnTheClosingPath) {
  HOMMinigameHolder& holder = MakeHolder();
  ASSERT_TRUE(holder.Open("won"));
  // Calls the completion directly, without ticking, because kDirect is the way rewards are given
  // when there is no time left to show them.
  holder.OnCompleted(*records_->Find("won"), hom::RewardDelivery::kDirect);
  EXPECT_EQ(inventory_.GetCount("coin"), 1);
  EXPECT_EQ(inventory_.GetCount("gem"), 3);
  // Stray separators and brackets give what parses.
  holder.OnCompleted(*records_->Find("won"), hom::RewardDelivery::kDirect);
  // A copy, so that the odd reward text does not change the record in the shared table.
  hom::MinigameInfo odd = *records_->Find("won");
  odd.RewardItem = ",,coin;;|gem[2]|[|ruby[";
  holder.OnCompleted(odd, hom::RewardDelivery::kDirect);
  // Coins: 1 + 1 from the two normal completions and 1 from the odd text make 3. Gems: 3 + 3 and
  // then 2 from "gem[2]" make 8. The empty pieces and the lone bracket add nothing.
  EXPECT_EQ(inventory_.GetCount("coin"), 3);
  EXPECT_EQ(inventory_.GetCount("gem"), 8);
}

TEST_F(HolderCompletionTest, TheSaveIsWrittenAtCompletionFromSaveLevelThree) {
  for (const int level : {2, 3}) {
    SCOPED_TRACE(level);
    store_.Hooks().autosaveLevel = level;
    // The counter runs on through both passes, so the difference is compared: no save at level 2,
    // one at level 3.
    const int before = store_.SaveCount();
    Win(false);
    EXPECT_EQ(store_.SaveCount() - before, level >= 3 ? 1 : 0);
    // Clears the way for the second pass: "won" must be closed to open again, and resetting the
    // popup manager drops the queued overlay in which the next game, "plain", is already open.
    holders_.clear();
    hom::HOMPopupManager::ResetInstance();
  }
}

// The pair of animations is split between two holders: the leaving game gets the closing one, the
// game that follows gets the starting one. The new overlay is queued, not started, and its holder
// knows it.
TEST_F(HolderCompletionTest, TheNextGameOpensInAnOverlayQueuedBehindWithItsBracketedAnimations) {
  HOMMinigameHolder& holder = Win(false);
  EXPECT_EQ(holder.GetCloseAnim(), "slide_out");
  HOMMinigameHolder* next = QueuedHolder();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->GetEntry()->Name, "plain");
  EXPECT_EQ(next->GetStartAnim(), "slide_in");
  EXPECT_EQ(next->GetOverlay(), queued_);
  EXPECT_TRUE(Contains(events_.lines, "next plain from won"));
}

TEST_F(HolderCompletionTest, ATransitionRecordWinsOverTheBracketedAnimations) {
  auto transitions = data_.Read<hom::MinigameTransitionData>(
      R"({ { From = "won", To = "plain", StartAnim = "", CloseAnim = "fade" } })");
  HOMMinigameHolder::UseTransitionTable(transitions.get());
  HOMMinigameHolder& holder = Win(false);
  EXPECT_EQ(holder.GetCloseAnim(), "fade");
  ASSERT_NE(QueuedHolder(), nullptr);
  // The record replaces the bracketed pair as a whole. Its empty start animation becomes "none"
  // and does not fall back to "slide_in".
  EXPECT_EQ(QueuedHolder()->GetStartAnim(), "none");
}

TEST_F(HolderTest, ANextGameThatCannotOpenIsLoggedAndNothingIsQueued) {
  HOMMinigameHolder& holder = MakeHolder();
  ASSERT_TRUE(holder.Open("plain"));
  // The log quotes the entire text with its brackets, not just the name. As the next game fails to
  // open, the current one is not given a closing animation either.
  holder.NextGame("nosuchgame[a,b]");
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Could not continue to NextGame nosuchgame[a,b] !!!"));
  EXPECT_EQ(hom::HOMPopupManager::Instance().FindPopup(std::string(), hom::kOverlayMinigame, nullptr), nullptr);
  EXPECT_EQ(holder.GetCloseAnim(), "");
}

TEST_F(HolderTest, AParentActionWithoutAnOwnRoomIsLoggedAndSkipped) {
  HOMMinigameHolder holder(nullptr);
  holder.RunParentAction("BELL[lost]");
  EXPECT_TRUE(log_.Contains(MSG_ERROR, "Parent is invalid, unable to set parent action!!"));
  EXPECT_TRUE(TakeExecutedProbes().empty());
  log_.Clear();
  // An empty action is dropped before the own room is looked at, so even a holder without a room
  // logs nothing for it.
  holder.RunParentAction("");
  EXPECT_TRUE(log_.Lines().empty());
}

// ---- closing ----

TEST_F(HolderTest, CloseEndsAGameNotCompletedCapturingItsSaveAndClearsTheMessage) {
  HOMMinigameHolder& holder = MakeHolder();
  ASSERT_TRUE(holder.Open("plain"));
  holder.Start();
  TakeJournal();
  ProbeJournal().clear();
  catalogue_.journal.clear();
  holder.Close();
  EXPECT_FALSE(holder.IsStarted());
  EXPECT_TRUE(holder.IsClosed());
  // The game's state is captured before it is ended, while it is still there to be saved.
  EXPECT_EQ(TakeJournal(), (Lines{"game capture plain", "game end"}));
  // A game left unsolved is reported as "closed"; "ended" is kept for one that was completed.
  EXPECT_EQ(events_.lines.back(), "closed plain");
  EXPECT_EQ(TakeExecutedProbes(), (Lines{"close"}));
  EXPECT_EQ(catalogue_.journal.back(), "Hall message '' 4 7");
}

// The last number in the room's message is the record's own where it gives one, 7 for "plain". A
// record without it passes the unset value on as it is, not as zero.
TEST_F(HolderTest, WithoutClearTooltipTheClosingMessageIsGivenTheUnsetValue) {
  HOMMinigameHolder& holder = MakeHolder();
  ASSERT_TRUE(holder.Open("rounds"));
  holder.Start();
  holder.Close();
  EXPECT_EQ(catalogue_.journal.back(), "Hall message '' 4 -9999");
}

// ---- transitions, ChangeTo and drawing ----

TEST_F(HolderTest, AForcedTransitionAsksTheOldGameToExitAndItsHolderToClose) {
  auto transitions = data_.Read<hom::MinigameTransitionData>(
      R"({ { From = "plain", To = "rounds", StartAnim = "in", ForceClose = 1 } })");
  HOMMinigameHolder::UseTransitionTable(transitions.get());
  HOMMinigameHolder& from = MakeHolder();
  HOMMinigameHolder& to = MakeHolder();
  ASSERT_TRUE(from.Open("plain"));
  ASSERT_TRUE(to.Open("rounds"));
  // A transition has a direction. The table knows plain to rounds, so the reverse finds no record,
  // returns false and changes neither holder.
  EXPECT_FALSE(HOMMinigameHolder::ApplyTransition(to, from));
  EXPECT_TRUE(HOMMinigameHolder::ApplyTransition(from, to));
  EXPECT_EQ(to.GetStartAnim(), "in");
  // The record gives no closing animation, which counts as "none". With ForceClose the leaving
  // game is asked to exit and its holder to close, while the arriving holder is left alone.
  EXPECT_EQ(from.GetCloseAnim(), "none");
  EXPECT_TRUE(from.GetMinigame()->IsSkipRequested());
  EXPECT_TRUE(from.IsCloseRequested());
  EXPECT_FALSE(to.IsCloseRequested());
}

// The name is looked up before anything is taken down, so a misspelt one costs a warning and not
// the running game.
TEST_F(HolderTest, ChangeToAnUnknownNameWarnsAndKeepsTheGame) {
  HOMMinigameHolder& holder = MakeHolder();
  ASSERT_TRUE(holder.Open("plain"));
  hom::HOMMinigameBase* game = holder.GetMinigame();
  EXPECT_FALSE(holder.ChangeTo("nosuchgame", false));
  EXPECT_TRUE(log_.Contains(MSG_WARNING, "Warning!!! Could not change to data nosuchgame because it doesn't exist!!!"));
  EXPECT_EQ(holder.GetMinigame(), game);
}

TEST_F(HolderTest, ChangeToAnotherRecordReplacesTheGameAndKeepsOrDropsTheUIByTheChosenType) {
  hom::HOMMinigameUIFactory::Instance().RegisterFrameworkKinds();
  records_ = data_.Read<hom::MinigameData>(R"({
    { Name = "first", Type = "probe", UIType = "default", TriggerItem = "lever" },
    { Name = "second", Type = "probe", UIType = "ui_generic" },
    { Name = "third", Type = "probe" },
  })");
  HOMMinigameHolder::UseMinigameTable(records_.get());
  HOMMinigameHolder& holder = MakeHolder();
  ASSERT_TRUE(holder.Open("first"));
  hom::HOMMinigameUIBase* ui = holder.GetUI();
  ASSERT_NE(ui, nullptr);

  // True keeps the present UI although the new record names another kind. The old game is deleted,
  // so the UI and the new game must be linked to each other again.
  ASSERT_TRUE(holder.ChangeTo("second", true));
  EXPECT_EQ(holder.GetEntry()->Name, "second");
  // The UI of another kind is kept and relinked both ways; the items of the first stay.
  EXPECT_EQ(holder.GetUI(), ui);
  EXPECT_EQ(ui->GetMinigame(), holder.GetMinigame());
  EXPECT_EQ(holder.GetMinigame()->GetUI(), ui);
  EXPECT_EQ(holder.GetTriggerItem(), OwnItem("lever"));
  // Nobody called Start in this test: ChangeTo starts the new game by itself.
  EXPECT_TRUE(holder.IsStarted());
  EXPECT_EQ(HOMMinigameManager::Instance().GetMinigames().size(), 1u);

  // False takes the UI from the new record; "third" names none, so the old one is dropped and the
  // game has no link to it.
  ASSERT_TRUE(holder.ChangeTo("third", false));
  EXPECT_EQ(holder.GetUI(), nullptr);
  EXPECT_EQ(holder.GetMinigame()->GetUI(), nullptr);

  // The open record again: it is opened afresh (told by its serial, since the new game may be
  // given the deleted one's address).
  const int before = dynamic_cast<HolderProbeGame&>(*holder.GetMinigame()).serial;
  // Being open already does not stop a holder from changing to its own record: it gives up the old
  // game first, which is why one game is registered afterwards, not two.
  ASSERT_TRUE(holder.ChangeTo("third", false));
  ASSERT_NE(holder.GetMinigame(), nullptr);
  EXPECT_GT(dynamic_cast<HolderProbeGame&>(*holder.GetMinigame()).serial, before);
  EXPECT_EQ(HOMMinigameManager::Instance().GetMinigames().size(), 1u);
  holders_.clear();
  hom::HOMMinigameUIFactory::Instance().Reset();
}

TEST_F(HolderTest, RenderDrawsTheGameTheRoomAndTheGameOnTopAtTheOriginLessTheDrawOffset) {
  HOMMinigameHolder holder(own_);
  ASSERT_TRUE(holder.Open("closeup"));
  // The offset is subtracted from the origin: 1 - 0.25 gives 0.75 and 1 - 0.5 gives 0.5, for both
  // of the game's passes.
  holder.GetMinigame()->SetDrawOffset(Vec2(0.25f, 0.5f));
  TakeJournal();
  catalogue_.journal.clear();
  holder.Render(Vec2(1.0f, 1.0f), 1.0f, true, false);
  // The close-up's room has the scene as its parent: its second pass is the scene's.
  EXPECT_EQ(TakeJournal(), (Lines{"game render at 0.75,0.5", "game render over at 0.75,0.5"}));
  EXPECT_EQ(catalogue_.journal, (Lines{"Vault render"}));

  HOMMinigameHolder own(own_);
  ASSERT_TRUE(own.Open("plain"));
  catalogue_.journal.clear();
  own.Render(Vec2(0.0f, 0.0f), 1.0f, true, false);
  // The own room has no scene above it to draw its second pass, so here the holder draws both.
  EXPECT_EQ(catalogue_.journal, (Lines{"Hall render", "Hall render overlay"}));
  catalogue_.journal.clear();
  // With the third argument false the room is not drawn at all, neither its main pass nor its
  // overlay.
  own.Render(Vec2(0.0f, 0.0f), 1.0f, false, false);
  EXPECT_TRUE(catalogue_.journal.empty());
}

// The holder's colour-only setting reaches the room for its pass alone.
TEST_F(HolderTest, RenderDrawsTheRoomColourOnlyWhenAskedAndPutsTheRoomsSettingBack) {
  HOMMinigameHolder holder(own_);
  ASSERT_TRUE(holder.Open("closeup"));
  catalogue_.journal.clear();
  // The last argument is the colour-only wish. Two renders in a row show that the first leaves
  // nothing behind for the second.
  holder.Render(Vec2(0.0f, 0.0f), 1.0f, true, true);
  holder.Render(Vec2(0.0f, 0.0f), 1.0f, true, false);
  EXPECT_EQ(catalogue_.journal, (Lines{"Vault render colour only", "Vault render"}));
  EXPECT_FALSE(holder.GetRoom()->IsColourOnly());
}

// A room opened for a mini-game over a room shown outside the story is shown the same way.
TEST_F(HolderTest, TheMinigamesRoomIsStandaloneAsTheOwnRoomIs) {
  using hom::Standalone;
  for (const Standalone mode : {Standalone::kInteractive, Standalone::kViewOnly, Standalone::kNo}) {
    SCOPED_TRACE(static_cast<int>(mode));
    own_->SetStandalone(mode);
    // Made inside the loop, so it is destroyed before the next mode and "closeup" can be opened
    // again. The own room's mode is set beforehand, as the new room takes it over.
    HOMMinigameHolder holder(own_);
    ASSERT_TRUE(holder.Open("closeup"));
    EXPECT_EQ(holder.GetRoom()->GetStandalone(), mode);
  }
  own_->SetStandalone(Standalone::kNo);
}

// With the switch on, the mini-game's room stays off the room stack and goes with the holder.
TEST_F(HolderTest, TheDetachSwitchKeepsTheMinigamesRoomOffTheStack) {
  EXPECT_FALSE(HOMMinigameHolder::DetachesRooms());
  // The switch is shared by all holders, so it is put back below; the second half then shows the
  // normal way, with the room on the stack.
  HOMMinigameHolder::SetDetachesRooms(true);
  const size_t stacked = rooms_.GetStackSize();
  {
    HOMMinigameHolder holder(own_);
    ASSERT_TRUE(holder.Open("closeup"));
    hom::HOMRoom* vault = holder.GetRoom();
    ASSERT_NE(vault, nullptr);
    EXPECT_TRUE(vault->IsDetached());
    EXPECT_EQ(rooms_.FindEntry(vault), nullptr);
    EXPECT_EQ(rooms_.GetStackSize(), stacked);
    EXPECT_EQ(vault->GetParentRoom(), own_);
  }
  HOMMinigameHolder::SetDetachesRooms(false);
  HOMMinigameHolder holder(own_);
  ASSERT_TRUE(holder.Open("closeup"));
  EXPECT_FALSE(holder.GetRoom()->IsDetached());
  EXPECT_NE(rooms_.FindEntry(holder.GetRoom()), nullptr);
}

// The verifier plays the game briefly with a holder that does not outlive the call: the data is
// checked once, between opening and starting, and the last line in the journal is the game's
// deletion.
TEST_F(HolderTest, TheVerifierOpensStartsAndClosesTheGameOnAHolderOfItsOwn) {
  EXPECT_FALSE(hom::HOMMinigameBase::VerifyMinigame("nosuchgame", own_));
  TakeJournal();
  EXPECT_TRUE(hom::HOMMinigameBase::VerifyMinigame("plain", own_));
  const Lines journal = TakeJournal();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "game verify data"), 1) << "once the game is open";
  EXPECT_LT(std::find(journal.begin(), journal.end(), "game verify data"),
            std::find(journal.begin(), journal.end(), "game start"));
  // Needed beside the order check above: if "game start" were missing, find would return the end,
  // and the comparison would still hold.
  EXPECT_TRUE(Contains(journal, "game start"));
  EXPECT_TRUE(Contains(journal, "game end"));
  EXPECT_EQ(journal.back(), "game deleted");
  EXPECT_TRUE(HOMMinigameManager::Instance().GetMinigames().empty());
}

}  // namespace
}  // namespace holder_test

namespace holder_test {
namespace {

// Follows an overlay through its whole life. It drives the holder, so the test never calls the
// holder's own Start, Tick or Close.
TEST_F(HolderTest, TheOverlayStartsTicksAndClosesItsHolderAndTakesItsCloseRequest) {
  hom::HOMOverlayMinigame failed(own_);
  EXPECT_FALSE(failed.OpenMinigame("nosuchgame"));

  hom::HOMOverlayMinigame overlay(own_);
  ASSERT_TRUE(overlay.OpenMinigame("plain"));
  HOMMinigameHolder* holder = overlay.GetHolder();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->GetOverlay(), &overlay);
  // A general name until the overlay starts; from then on it carries the record's name, by which
  // the popup manager can find it.
  EXPECT_EQ(overlay.GetName(), "minigame_generic");
  TakeJournal();
  catalogue_.journal.clear();
  // Before it starts only the mini-game's room idles.
  overlay.Update(0.1f);
  EXPECT_EQ(catalogue_.journal, (Lines{"Hall update 0"}));
  EXPECT_TRUE(TakeJournal().empty());

  overlay.Start(std::string(), std::string());
  EXPECT_EQ(overlay.GetName(), "plain");
  EXPECT_TRUE(holder->IsStarted());
  TakeJournal();
  overlay.Update(0.1f);
  EXPECT_EQ(TakeJournal(), (Lines{"game check"}));
  holder->GetMinigame()->RequestSkip();
  // This update carries the exit request from the game through the holder to the overlay. Later
  // updates leave the game alone, as the empty journal shows.
  overlay.Update(0.1f);
  EXPECT_TRUE(overlay.IsCloseRequested());
  TakeJournal();
  overlay.Update(0.1f);
  EXPECT_TRUE(TakeJournal().empty());

  overlay.Close(std::string());
  EXPECT_TRUE(overlay.IsClosed());
  EXPECT_FALSE(holder->IsStarted());
  EXPECT_TRUE(Contains(events_.lines, "closed plain"));
}

// Refusing completed records is the default; the constructor's second argument lifts it for the
// holder inside the overlay.
TEST_F(HolderTest, AnOverlayAllowedCompletedGamesOpensACompletedRecord) {
  ScopedKeywordStore store;
  store.Set("solved");
  hom::HOMOverlayMinigame refused(own_);
  EXPECT_FALSE(refused.OpenMinigame("keyed"));
  hom::HOMOverlayMinigame allowed(own_, hom::HOMOverlayMinigame::CompletedGames::kAllowed);
  EXPECT_TRUE(allowed.OpenMinigame("keyed"));
}

// The popup manager lets the overlays behind a mini-game run only once the game is leaving.
TEST_F(HolderTest, AnOverlayQueuedBehindAMinigameStartsOnlyOnceTheGameIsLeaving) {
  auto firstMade = std::make_unique<hom::HOMOverlayMinigame>(own_);
  auto nextMade = std::make_unique<hom::HOMOverlayMinigame>(own_);
  // Plain pointers are kept because the queue takes over ownership below. "first" must not be used
  // after the update that closes it, so the check there asks the manager by name.
  hom::HOMOverlayMinigame* first = firstMade.get();
  hom::HOMOverlayMinigame* next = nextMade.get();
  ASSERT_TRUE(first->OpenMinigame("plain"));
  ASSERT_TRUE(next->OpenMinigame("rounds"));
  hom::HOMPopupManager& popups = hom::HOMPopupManager::Instance();
  popups.QueuePopup(std::move(firstMade), hom::OverlayPlace::kBack, "none", "none", std::string());
  popups.QueuePopup(std::move(nextMade), hom::OverlayPlace::kBack, "none", "none", std::string());
  // A few frames for the first overlay to get going. The second is queued behind it and must still
  // be waiting after them.
  for (int frame = 0; frame < 3; ++frame) popups.Update(0.1f);
  ASSERT_TRUE(first->IsStarted());
  // RunsBehind says whether overlays queued behind may start; KeepsRunning says whether this one
  // goes on beneath a pausing one. Both are false while the game is being played.
  EXPECT_FALSE(first->RunsBehind());
  EXPECT_FALSE(first->KeepsRunning());
  EXPECT_FALSE(next->IsStarted());

  // Asked to exit, the game keeps its overlay running even behind a pausing one.
  first->GetHolder()->GetMinigame()->RequestSkip();
  EXPECT_TRUE(first->RunsBehind());
  EXPECT_TRUE(first->KeepsRunning());
  // The first closes and goes in this update, and the one behind starts in it.
  popups.Update(0.1f);
  EXPECT_FALSE(popups.IsOverlayOpen("plain", hom::StartedOnly::kNo));
  EXPECT_TRUE(next->IsStarted());
}

// The second way to let the queue go on: a solved game has stopped, and that is enough without an
// exit request. An overlay with no game yet, or with one in play, holds the queue back.
TEST_F(HolderTest, AStoppedGameReleasesTheQueueWithoutAskingToExit) {
  hom::HOMOverlayMinigame overlay(own_);
  EXPECT_FALSE(overlay.RunsBehind());
  ASSERT_TRUE(overlay.OpenMinigame("plain"));
  overlay.Start(std::string(), std::string());
  EXPECT_FALSE(overlay.RunsBehind());
  Game(*overlay.GetHolder())->Solve();
  ASSERT_TRUE(overlay.GetHolder()->GetMinigame()->IsStopped());
  EXPECT_TRUE(overlay.RunsBehind());
  EXPECT_FALSE(overlay.GetHolder()->GetMinigame()->IsSkipRequested());
}

TEST_F(HolderTest, TheOverlaysContentAndFramePanelAreThoseOfTheMinigameRoom) {
  hom::HOMOverlayMinigame overlay(own_);
  EXPECT_FALSE(overlay.IsContentChanged());
  // Without a mini-game there is no room to ask, so the panel is null. A room that has no panels
  // gives null as well.
  EXPECT_EQ(overlay.GetFramePanel(), nullptr);
  ASSERT_TRUE(overlay.OpenMinigame("plain"));
  hom::HOMRoom* room = overlay.GetHolder()->GetRoom();
  ASSERT_NE(room, nullptr);
  room->MarkChanged();
  EXPECT_TRUE(overlay.IsContentChanged());
  EXPECT_EQ(overlay.GetFramePanel(), nullptr);

  auto plain = std::make_unique<ui::UIWidget>(nullptr, "plain_frame");
  auto gilded = std::make_unique<ui::UIWidget>(nullptr, "gilded_frame");
  room->AddFramePanel(plain.get());
  room->AddFramePanel(gilded.get());
  // The index wraps round the two panels in the order they were added: 2 is back at the first, 5
  // falls on the second, and -1 counts backwards to the last one.
  const std::pair<int, const ui::UIWidget*> cases[] = {
      {0, plain.get()}, {1, gilded.get()}, {2, plain.get()}, {5, gilded.get()}, {-1, gilded.get()}};
  for (const auto& [index, panel] : cases) {
    SCOPED_TRACE(index);
    room->SetFrameIndex(index);
    EXPECT_EQ(overlay.GetFramePanel(), panel);
  }
  // A deleted panel is no frame.
  room->SetFrameIndex(1);
  // The index still points at the second panel. Once that is deleted the answer is null, not the
  // first panel and not a stale pointer.
  gilded.reset();
  EXPECT_EQ(overlay.GetFramePanel(), nullptr);
}

}  // namespace
}  // namespace holder_test
