// The drop base: pieces from CustomData, the starting keys, clicks on sources and targets, the
// end of a round, skipped wins and resets, hints, the hidden selection, state bits and list, the
// progress, and the selection after the game has ended.
#include "hom/familybases/hom_minigame_dropbase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/data/item_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_tables.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_minigame_parts.h"
#include "tests/support/log_capture.h"
#include "tests/support/probe_item_anim.h"
#include "tests/support/recording_graphics.h"
#include "ui/input/mouse_manager.h"

namespace {

using DropPiece = hom::HOMMinigameDropBase::DropEntry;

// A room that journals its messages as "<text> <seconds>" and its item hints as "hint <name>".
class DropRoom : public hom::HOMRoom {
 public:
  // The seconds are cut to a whole number, so a message shown for 4.0 seconds is journalled as
  // "CLICK_TO_CONTINUE 4". The last parameter is not recorded.
  void ShowMessage(const std::string& text, float seconds, int) override {
    journal.push_back(text + " " + std::to_string(static_cast<int>(seconds)));
  }
  void ShowHintOnItem(hom::HOMItem* item, int) override { journal.push_back("hint " + item->GetName()); }
  std::vector<std::string> journal;
};

// A drop family binding each piece to the room item of its entry's name and showing a key as
// the item's image; it journals the keys it applies, the targets clicked without a source and
// the selection it draws.
class ProbeDropGame : public hom::HOMMinigameDropBase {
 public:
  // Setup runs in this constructor's body rather than the base's, because it reaches virtual hooks
  // such as BindItem. By this point the object is a ProbeDropGame and its journal exists, so the
  // overrides below are the ones called.
  ProbeDropGame(hom::HOMRoom* room, const hom::MinigameInfo* record) : HOMMinigameDropBase(room) { Setup(record); }

  // Returning false makes the base log the entry and leave it out. Entries in GetEntries()
  // therefore have a bound item, which Piece relies on when it asks for the name.
  bool BindItem(DropPiece* entry) override {
    entry->item = GetRoom()->FindItem(entry->listEntry->Item, hom::NeighbourSearch::kThisRoom);
    return entry->item.Get() != nullptr;
  }
  // The key is stored here as well as journalled. The tests read it back through current, so an
  // override that only recorded the call would break them.
  void ApplyKey(DropPiece* entry, const std::string& key) override {
    entry->current = key;
    journal.push_back("apply " + entry->item.Get()->GetName() + " " + key);
  }
  void RenderSelected(DropPiece* entry, const Vec2&, float) override {
    journal.push_back("draw " + entry->item.Get()->GetName());
  }
  void OnTargetWithoutSource(DropPiece* entry) override {
    journal.push_back("no source " + entry->item.Get()->GetName());
  }

  // The pointer belongs to the game's entry list and dies with the game. The result is null when
  // no piece has the name, for instance because its entry was left out.
  DropPiece* Piece(const std::string& name) const {
    for (const auto& entry : GetEntries()) {
      if (entry->item.Get()->GetName() == name) return entry.get();
    }
    return nullptr;
  }

  std::vector<std::string> journal;
};

// An 800 × 600 room; each piece an item side by side in a row, 100 pixels wide, and listed in the
// item list "drops" with its CustomData.
class DropBaseTest : public ::testing::Test {
 protected:
  DropBaseTest() {
    room_.SetPixelSize(800, 600);
    record_.Name = "drops";
    record_.ItemList = "drops";
    // The mouse manager is one instance for the whole process, so its position would carry over
    // from the test before. Each test starts with the pointer in the far corner, away from the row
    // of pieces at the top.
    Mouse().MouseMove(0, Vec2(0.999f, 0.999f));
  }
  ~DropBaseTest() override {
    // The game goes first, while the room, the item lists and the animation factory it was set up
    // with are still in place. The calls after it clear process-wide state that would otherwise
    // reach the next test, and the list table must be unset before lists_ itself is destroyed.
    game_.reset();
    hom::RoomTables::UseItemLists(nullptr);
    hom::HOMMinigameItemAnimFactory::Instance().Reset();
    ResetProbeItemAnims();
  }

  static input::MouseManager& Mouse() { return input::MouseManager::Instance(); }

  // The position follows the order of placing: the first item covers x 0 to 100, the third 200 to
  // 300. The room owns the item, so the returned pointer stays good when a game is destroyed and
  // another is made.
  hom::HOMItem* Item(const std::string& name) {
    auto item = std::make_unique<FakeItem>(&room_);
    item->Init(name, "", 100 * placed_++, 0, 100, 100, 1, "");
    hom::HOMItem* added = item.get();
    room_.AddItem(std::move(item));
    return added;
  }
  hom::HOMItem* Find(const std::string& name) { return room_.FindItem(name, hom::NeighbourSearch::kThisRoom); }
  // The centre of the item in the room's units.
  static Vec2 CentreOf(const hom::HOMItem* item) {
    return item->GetPosition(hom::Placement::kAbsolute) + item->GetSize() * 0.5f;
  }

  // The item list "drops" of (name, CustomData) pairs with a room item for each name the room
  // lacks, and the game over it.
  ProbeDropGame& Make(const std::vector<std::pair<std::string, std::string>>& pieces) {
    // The pairs become the text of a data table with one row per piece, in the order given. That
    // order matters, since the tests expect keys and animations to be applied in list order.
    std::string table = "{";
    for (const auto& [name, data] : pieces) {
      table += " { Name = \"drops\", Item = \"" + name + "\", CustomData = \"" + data + "\" },";
      // An item already in the room is reused. Repeated calls therefore keep a single row of
      // items, and a test can place and prepare an item itself before calling Make.
      if (!Find(name)) Item(name);
    }
    lists_ = data_.Read<hom::ItemListData>(table + " }");
    // The table has to be installed before the game is built, because the constructor already
    // reads the list.
    hom::RoomTables::UseItemLists(lists_.get());
    // This destroys the game before it, so a reference returned by an earlier Make must not be
    // used afterwards.
    game_ = std::make_unique<ProbeDropGame>(&room_, &record_);
    return *game_;
  }

  // Two sources and three targets: red and blue pots, a red, a blue and a green-needing target
  // that starts red.
  ProbeDropGame& MakeStarted() {
    // With only red and blue to draw from, the start is fixed: t1 needs red and starts blue, t2
    // needs blue and starts red, and t3 starts with its listed red. No pot gives green, so t3
    // cannot be solved by clicking.
    ProbeDropGame& game =
        Make({{"redpot", "src[red]"}, {"bluepot", "s[blue]"}, {"t1", "red"}, {"t2", "blue"}, {"t3", "green,red"}});
    game.StartGame();
    // Giving out the starting keys goes through ApplyKey too, so the journal is emptied to leave
    // only what the test itself causes.
    game.journal.clear();
    return game;
  }

  // Members are destroyed in reverse order, so the game goes before the lists, the record and the
  // room it was built from. Keep game_ below them.
  RecordingGraphics graphics_{800, 600};
  LogCapture log_;
  RecordingItemStore store_;
  DataFolder data_;
  DropRoom room_;
  hom::MinigameInfo record_;
  std::unique_ptr<hom::ItemListData> lists_;
  std::unique_ptr<ProbeDropGame> game_;
  int placed_ = 0;
};

// The cases fix the reading rules: a source or target word with a key in brackets, or a plain
// target key with an optional starting key. Comma, semicolon and bar separate, spaces around a
// part are trimmed, and a third part is dropped. Empty brackets give no key, so "red[]" is a
// target for red. The key keeps its letter case.
TEST_F(DropBaseTest, CustomDataGivesTheKindTheKeyAndTheStartingKey) {
  const struct {
    const char* text;
    bool isSource;
    const char* key;
    const char* initial;
  } cases[] = {
      {"src[red]", true, "red", ""},        {"SOURCE[Gold]", true, "Gold", ""},
      {"target[RED]", false, "RED", ""},    {"blue,red", false, "blue", "red"},
      {" blue ; red | x", false, "blue", "red"}, {"blue", false, "blue", ""},
      {"red[]", false, "red", ""},          {"plain text", false, "plain text", ""},
  };
  ProbeDropGame& game = Make({});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // A fresh piece for each case, so that a starting key from one text cannot pass for the result
    // of the next.
    DropPiece piece;
    EXPECT_TRUE(game.ParseCustomData(&piece, c.text));
    EXPECT_EQ(piece.isSource, c.isSource);
    EXPECT_EQ(piece.key, c.key);
    EXPECT_EQ(piece.initial, c.initial);
  }
  DropPiece target;
  game.ParseCustomData(&target, "target[RED]");
  // Letter case does not count when keys are compared, but the whole key must match: a common
  // beginning is not enough.
  EXPECT_TRUE(game.KeysMatch(&target, "red"));
  EXPECT_FALSE(game.KeysMatch(&target, "redd"));
}

TEST_F(DropBaseTest, UnusableEntriesAreLoggedAndLeftOut) {
  Item("pot");
  // Make also places a room item for "bare", so the only thing wrong with that entry is its empty
  // CustomData.
  ProbeDropGame& game = Make({{"bare", ""}, {"pot", "src[red]"}});
  // An entry naming no room item cannot be bound.
  std::string table = "{ { Name = \"drops\", Item = \"ghost\", CustomData = \"red\" }, "
                      "{ Name = \"drops\", Item = \"pot\", CustomData = \"src[red]\" } }";
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Item bare from ItemList does not have valid CustomData property!"));
  ASSERT_EQ(game.GetEntries().size(), 1u);
  EXPECT_TRUE(Find("pot")->IsActive());

  lists_ = data_.Read<hom::ItemListData>(table);
  hom::RoomTables::UseItemLists(lists_.get());
  // The game is built directly here, because Make would place a room item named "ghost" and the
  // entry could then be bound.
  game_ = std::make_unique<ProbeDropGame>(&room_, &record_);
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Unable to initialize CustomData for item ghost !"));
  ASSERT_EQ(game_->GetEntries().size(), 1u);
  // The ghost entry was a target, so a source at the front shows that the pot is the one that
  // stayed.
  EXPECT_TRUE(game_->GetEntries().front()->isSource);

  // The installed table only has rows named "drops", so this name finds nothing. The game is still
  // built, just without pieces.
  record_.ItemList = "missing";
  game_ = std::make_unique<ProbeDropGame>(&room_, &record_);
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Warning! Could not find itemlist missing for minigame drops !!!"));
  EXPECT_TRUE(game_->GetEntries().empty());
}

TEST_F(DropBaseTest, TargetsStartWrongWheneverAnotherSourceCanMakeThemWrong) {
  // The draw is random: enough fresh games that a target left correct would show.
  for (int round = 0; round < 40; ++round) {
    ProbeDropGame& game =
        Make({{"redpot", "src[red]"}, {"bluepot", "src[blue]"}, {"t1", "red"}, {"t2", "BLUE"}, {"t3", "green,red"}});
    game.StartGame();
    // Each target without a listed start has exactly one wrong key to draw: t1 gets blue and t2
    // gets red. The capital BLUE of t2 checks that the draw ignores letter case, as otherwise
    // "blue" would count as wrong for it. t3 takes its listed red and draws nothing.
    EXPECT_FALSE(game.Piece("t1")->correct);
    EXPECT_EQ(game.Piece("t1")->current, "blue");
    EXPECT_EQ(game.Piece("t2")->current, "red");
    EXPECT_EQ(game.Piece("t3")->current, "red");
    EXPECT_FALSE(game.Piece("t3")->correct);
  }
  // Nothing can make a target wrong: it starts correct, and the draw ends.
  const std::vector<std::vector<std::pair<std::string, std::string>>> alwaysRight = {
      {{"pot", "src[red]"}, {"t", "red"}},
      {{"pot", "src[red]"}, {"pot2", "src[RED]"}, {"t", "red"}},
  };
  // In the second set there are two pots, but red and RED are the same key, so there is still no
  // wrong one to draw. Items from the rounds above remain in the room; only the listed ones become
  // pieces.
  for (const auto& pieces : alwaysRight) {
    ProbeDropGame& game = Make(pieces);
    game.StartGame();
    EXPECT_TRUE(game.Piece("t")->correct);
  }
}

TEST_F(DropBaseTest, WithoutSourcesOrTargetsTheTargetsKeepTheirKeys) {
  ProbeDropGame& noSources = Make({{"t", "red"}});
  noSources.StartGame();
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "No valid source items found!"));
  // No key is applied at all when there is nothing to draw from.
  EXPECT_TRUE(noSources.journal.empty());
  ProbeDropGame& noTargets = Make({{"pot", "src[red]"}});
  noTargets.StartGame();
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "No valid target items found!"));
}

TEST_F(DropBaseTest, ClicksSelectSourcesAndApplyTheirKeysToTargets) {
  RegisterProbeItemAnim("dropprobe");
  record_.ItemAnim = "dropprobe";
  ProbeDropGame& game = MakeStarted();
  hom::HOMItem* redPot = Find("redpot");
  hom::HOMItem* t1 = Find("t1");

  // The lock sits in a process-wide manager, so it has to be removed again or the clicks below
  // would be refused as well. A refused click returns 0 and selects nothing.
  hom::HOMInteractionManager::Instance().AddInputLock(hom::kLockClicks);
  EXPECT_EQ(game.OnItemClicked(redPot), 0);
  hom::HOMInteractionManager::Instance().RemoveInputLock(hom::kLockClicks);
  EXPECT_EQ(game.GetSelected(), nullptr);
  // An item of the room that has no entry in the list is not a piece, so its click is left to
  // others with 0.
  EXPECT_EQ(game.OnItemClicked(Item("stranger")), 0);

  // A target clicked with nothing selected still takes the click and goes to the
  // OnTargetWithoutSource hook instead of ApplyKey.
  EXPECT_EQ(game.OnItemClicked(t1), 1);
  EXPECT_EQ(game.journal, std::vector<std::string>{"no source t1"});

  EXPECT_EQ(game.OnItemClicked(redPot), 1);
  EXPECT_EQ(game.GetSelected(), game.Piece("redpot"));
  ProbeItemAnims().calls.clear();
  game.journal.clear();
  EXPECT_EQ(game.OnItemClicked(Find("t2")), 1);
  // The pot is not clicked again: applying a key keeps the source selected, so one selection
  // serves several targets.
  EXPECT_EQ(game.OnItemClicked(t1), 1);
  // t2 already started red, yet the key is applied to it once more.
  EXPECT_EQ(game.journal, (std::vector<std::string>{"apply t2 red", "apply t1 red"}));
  EXPECT_FALSE(game.Piece("t2")->correct);
  EXPECT_TRUE(game.Piece("t1")->correct);
  // For each target the animation is first asked whether that item is busy. A wrong key then plays
  // "wrong", a right one "notify" followed by "showat".
  EXPECT_EQ(ProbeItemAnims().calls,
            (std::vector<std::string>{"dropprobe itembusy t2", "dropprobe wrong t2", "dropprobe itembusy t1",
                                      "dropprobe notify t1", "dropprobe showat t1"}));

  // Without LockCorrect another source changes a correct target.
  game.OnItemClicked(Find("bluepot"));
  game.OnItemClicked(t1);
  EXPECT_FALSE(game.Piece("t1")->correct);
  EXPECT_EQ(game.Piece("t1")->current, "blue");
}

TEST_F(DropBaseTest, LockCorrectLeavesACorrectTargetAsItIs) {
  // The parameter goes into the record before the game is built from it.
  record_.Parameters.Parse("LockCorrect", true);
  ProbeDropGame& game = MakeStarted();
  ASSERT_TRUE(game.IsLockCorrect());
  game.OnItemClicked(Find("redpot"));
  game.OnItemClicked(Find("t1"));
  ASSERT_TRUE(game.Piece("t1")->correct);
  game.OnItemClicked(Find("bluepot"));
  game.journal.clear();
  // The click is still taken with 1, although no key is applied.
  EXPECT_EQ(game.OnItemClicked(Find("t1")), 1);
  EXPECT_TRUE(game.journal.empty());
  EXPECT_TRUE(game.Piece("t1")->correct);
  EXPECT_EQ(game.Piece("t1")->current, "red");
}

TEST_F(DropBaseTest, TheSolvedRoundHidesThePiecesAsksForAClickAndEndsWithTheEndEffect) {
  RegisterProbeItemAnim("dropwin");
  PartJournal effects;
  ScopedPresentation presentation(&effects);
  record_.ItemAnim = "dropwin";
  record_.ClickContinue = true;
  ProbeDropGame& game = MakeStarted();
  // t3 is hidden to show that the end of the round does not play a hide for a piece already out of
  // sight. As no pot gives green, it is also marked correct by hand, or the round could never be
  // solved.
  Find("t3")->SetHidden(true);
  Find("t3")->UpdateVisibility(false);
  game.Piece("t3")->correct = true;
  game.OnItemClicked(Find("redpot"));
  game.OnItemClicked(Find("t1"));
  // t2 still has its starting red, so one wrong target keeps the round going.
  EXPECT_FALSE(game.CheckGameOver());
  EXPECT_FALSE(game.IsStopped());

  game.OnItemClicked(Find("bluepot"));
  game.OnItemClicked(Find("t2"));
  ProbeItemAnims().calls.clear();
  // The first check after the last correct target returns false although everything is solved. It
  // stops the game, hides the pieces, shows the message and starts the end effect; only a later
  // check reports the end.
  EXPECT_FALSE(game.CheckGameOver());
  EXPECT_TRUE(game.IsStopped());
  std::vector<std::string> hides;
  for (const std::string& call : ProbeItemAnims().calls) {
    // Keeps the calls that begin with this prefix, as other animation calls may be journalled in
    // between.
    if (call.rfind("dropwin hide ", 0) == 0) hides.push_back(call);
  }
  EXPECT_EQ(hides, (std::vector<std::string>{"dropwin hide redpot", "dropwin hide bluepot", "dropwin hide t1",
                                             "dropwin hide t2"}));
  EXPECT_EQ(room_.journal, std::vector<std::string>{"CLICK_TO_CONTINUE 4"});

  // The end effect drops the selection and holds the end until it is done.
  ASSERT_EQ(presentation.effects.size(), 1u);
  ASSERT_TRUE(presentation.effects.front()->IsRunning());
  // The selection outlives the check itself and is dropped in the next Tick.
  ASSERT_NE(game.GetSelected(), nullptr);
  game.Tick(0.01f);
  EXPECT_EQ(game.GetSelected(), nullptr);
  EXPECT_FALSE(game.CheckGameOver());
  presentation.effects.front()->EndNow();
  EXPECT_TRUE(game.CheckGameOver());
  // The effect journal and the presentation are locals and go out of scope before the fixture's
  // destructor runs, so the game is destroyed here while they still exist.
  game_.reset();
}

TEST_F(DropBaseTest, ASkippedGameMakesEveryTargetCorrectAndAResetGivesBackTheStartingKeys) {
  RegisterProbeItemAnim("dropskip");
  record_.ItemAnim = "dropskip";
  ProbeDropGame& game = MakeStarted();
  const std::string t1Start = game.Piece("t1")->current;
  game.OnItemClicked(Find("redpot"));
  // Red on t2 leaves it wrong and keeps redpot selected, so the skip has both a target to correct
  // and a selection to drop.
  game.OnItemClicked(Find("t2"));
  ProbeItemAnims().calls.clear();
  game.journal.clear();
  game.OnWin();
  EXPECT_EQ(game.GetSelected(), nullptr);
  // Each target gets the key it needs from its own entry, not from a source. That is how t3
  // becomes green although no pot gives it.
  EXPECT_EQ(game.journal, (std::vector<std::string>{"apply t1 red", "apply t2 blue", "apply t3 green"}));
  for (const char* name : {"t1", "t2", "t3"}) EXPECT_TRUE(game.Piece(name)->correct) << name;
  EXPECT_EQ(ProbeItemAnims().calls,
            (std::vector<std::string>{"dropskip notify t1", "dropskip showat t1", "dropskip notify t2",
                                      "dropskip showat t2", "dropskip notify t3", "dropskip showat t3"}));

  game.journal.clear();
  // t1 and t2 drew their keys at the start and t3 had its red listed; both kinds come back. With
  // these pots t1Start is "blue".
  game.ResetGame(0);
  // A target that started with a drawn key gets that key back, not an empty one.
  EXPECT_EQ(game.journal, (std::vector<std::string>{"apply t1 " + t1Start, "apply t2 red", "apply t3 red"}));
  for (const char* name : {"t1", "t2", "t3"}) EXPECT_FALSE(game.Piece(name)->correct) << name;

  // Nothing changes while the item animation is busy.
  ProbeItemAnims().answersTrue.insert("dropskip busy");
  game.journal.clear();
  game.ResetGame(0);
  EXPECT_TRUE(game.journal.empty());
}

TEST_F(DropBaseTest, HintsSelectAndAutoClickOrOnlyHighlight) {
  ProbeDropGame& game = MakeStarted();
  game.OnItemClicked(Find("bluepot"));
  // With a source selected the hint stays with it: bluepot leads to t2, the target that needs
  // blue. The one queued step is the click that follows by itself.
  EXPECT_EQ(game.ShowHint(nullptr), 2);
  EXPECT_EQ(game.GetSelected(), game.Piece("bluepot"));
  EXPECT_EQ(game.GetQueuedStepCount(), 1u);
  EXPECT_EQ(room_.journal, std::vector<std::string>{"hint t2"});

  // No target needs the selected key: the first pair that matches gives both.
  game_.reset();
  room_.journal.clear();
  ProbeDropGame& other = MakeStarted();
  other.OnItemClicked(Find("bluepot"));
  other.OnItemClicked(Find("t2"));
  ASSERT_TRUE(other.Piece("t2")->correct);
  // Blue has no wrong target left and t3 needs green, so the hint switches the selection to redpot
  // for t1.
  EXPECT_EQ(other.ShowHint(nullptr), 2);
  EXPECT_EQ(other.GetSelected(), other.Piece("redpot"));
  EXPECT_EQ(room_.journal, std::vector<std::string>{"hint t1"});

  game_.reset();
  room_.journal.clear();
  record_.Parameters.Parse("HighlightHint", true);
  ProbeDropGame& highlight = MakeStarted();
  // Highlighting marks the target first and then its source, but selects nothing and queues no
  // click.
  EXPECT_EQ(highlight.ShowHint(nullptr), 2);
  EXPECT_EQ(highlight.GetSelected(), nullptr);
  EXPECT_EQ(highlight.GetQueuedStepCount(), 0u);
  ASSERT_EQ(room_.journal.size(), 2u);
  const bool redPair = room_.journal == std::vector<std::string>{"hint t1", "hint redpot"};
  const bool bluePair = room_.journal == std::vector<std::string>{"hint t2", "hint bluepot"};
  // Nothing is selected to settle the choice, so either of the two solvable pairs is accepted.
  EXPECT_TRUE(redPair || bluePair) << room_.journal[0] << ", " << room_.journal[1];

  // Only a target no source can solve is left: no hint.
  for (const char* name : {"t1", "t2"}) highlight.Piece(name)->correct = true;
  EXPECT_EQ(highlight.ShowHint(nullptr), 0);
}

TEST_F(DropBaseTest, AHiddenSelectionComesBackWhenItsPlaceIsClickedAndPressesDropIt) {
  record_.Parameters.Parse("HideSelected", true);
  ProbeDropGame& game = MakeStarted();
  hom::HOMItem* redPot = Find("redpot");
  game.OnItemClicked(redPot);
  EXPECT_TRUE(redPot->IsHidden());
  // Only the current selection is hidden: choosing another source brings the first one back.
  game.OnItemClicked(Find("bluepot"));
  EXPECT_FALSE(redPot->IsHidden());
  EXPECT_TRUE(Find("bluepot")->IsHidden());

  // Away from its place the source stays hidden and selected.
  Mouse().MouseMove(0, CentreOf(redPot));
  game.SkipEffects();
  EXPECT_TRUE(Find("bluepot")->IsHidden());
  EXPECT_EQ(game.GetSelected(), game.Piece("bluepot"));
  Mouse().MouseMove(0, CentreOf(Find("bluepot")));
  // SkipEffects takes the mouse position, not an item, which is how a click on the hidden source's
  // empty place can be recognised.
  game.SkipEffects();
  EXPECT_FALSE(Find("bluepot")->IsHidden());
  EXPECT_EQ(game.GetSelected(), nullptr);

  // A press drops the selection unless KeepCursor keeps it.
  game.OnItemClicked(redPot);
  // The press counts as handled, with 1, because it dropped something; with KeepCursor below it
  // returns 0 and changes nothing.
  EXPECT_EQ(game.OnItemMouseDown(nullptr), 1);
  EXPECT_EQ(game.GetSelected(), nullptr);
  EXPECT_FALSE(redPot->IsHidden());
  game_.reset();
  // HideSelected is still set in the record, so both parameters apply to this game.
  record_.Parameters.Parse("KeepCursor", true);
  ProbeDropGame& keeping = MakeStarted();
  keeping.OnItemClicked(redPot);
  EXPECT_EQ(keeping.OnItemMouseDown(nullptr), 0);
  EXPECT_EQ(keeping.GetSelected(), keeping.Piece("redpot"));
}

TEST_F(DropBaseTest, PiecesReportTheirStateAndTheSourcesFillTheList) {
  hom::ItemInfo potRecord;
  potRecord.Name = "pot_rec";
  // Placed before MakeStarted so that Make reuses this item with its record. The cast holds
  // because Item creates nothing but FakeItem.
  static_cast<FakeItem*>(Item("redpot"))->UseRecord(&potRecord);
  ProbeDropGame& game = MakeStarted();
  game.OnItemClicked(Find("redpot"));
  game.OnItemClicked(Find("t1"));
  const struct {
    const char* name;
    uint32_t flags;
  } cases[] = {{"redpot", 9u}, {"bluepot", 1u}, {"t1", 2u}, {"t2", 0u}};
  // The bits add up: 1 marks a source, 2 a correct target and 8 the selection. The selected redpot
  // gives 1 + 8 = 9, bluepot only 1, and the still wrong t2 gives 0.
  for (const auto& c : cases) {
    uint32_t flags = 0;
    ASSERT_TRUE(game.GetItemState(Find(c.name), &flags)) << c.name;
    EXPECT_EQ(flags, c.flags) << c.name;
  }
  // An item that is no piece is answered with false, and no place for the flags is needed then.
  EXPECT_FALSE(game.GetItemState(Item("stranger"), nullptr));

  class ListUI : public RecordingMinigameUI {
   public:
    using RecordingMinigameUI::RecordingMinigameUI;
    // Copies just the names of the first count entries, so the test can compare them after the
    // call.
    void SetEntries(std::vector<hom::HOMMinigameListEntry>* entries, int count, bool) override {
      for (int i = 0; i < count; ++i) lines.push_back((*entries)[static_cast<size_t>(i)].name);
    }
    std::vector<std::string> lines;
  };
  PartJournal journal;
  ListUI ui(&room_, &journal);
  ui.hasFindList = true;
  game.SetUI(&ui);
  game.InitUI();
  // The line carries the record's name, not the item's name "redpot". bluepot was placed without a
  // record and gives no line, and targets are not listed.
  EXPECT_EQ(ui.lines, std::vector<std::string>{"pot_rec"});
  // The list UI is a local and the game lives on in the fixture, so it is detached before it goes
  // away.
  game.SetUI(nullptr);
}

TEST_F(DropBaseTest, TheProgressIsTheShareOfTargetsMadeRightAndLeavesTheSourcesOut) {
  ProbeDropGame& game = MakeStarted();
  struct Step {
    const char* source;
    const char* target;
    int done;
  };
  // t3 needs a green no pot gives, and blue on t1 makes it wrong again.
  const Step steps[] = {{nullptr, nullptr, 0}, {"redpot", "t1", 1}, {"bluepot", "t2", 2}, {"redpot", "t3", 2},
                        {"bluepot", "t1", 1}};
  // The steps build on each other in one game. Red on t3 leaves the count at 2 of 3, and blue on
  // the solved t1 takes it back to 1, so progress can fall.
  for (const Step& step : steps) {
    if (step.source) {
      game.OnItemClicked(Find(step.source));
      game.OnItemClicked(Find(step.target));
    }
    // Starting from -1 makes an output that was never written show up, even where 0 is expected.
    int done = -1;
    int total = -1;
    EXPECT_FLOAT_EQ(game.GetProgress(&done, &total), static_cast<float>(step.done) / 3.0f)
        << (step.target ? step.target : "at the start");
    EXPECT_EQ(done, step.done);
    EXPECT_EQ(total, 3) << "the targets alone";
  }
  game.OnWin();
  // Both outputs may be left out when only the share is wanted.
  EXPECT_FLOAT_EQ(game.GetProgress(nullptr, nullptr), 1.0f) << "a skip sets every target right";
}

TEST_F(DropBaseTest, AnEndedGameDrawsNoSelection) {
  ProbeDropGame& game = MakeStarted();
  game.OnItemClicked(Find("redpot"));
  // Drawing over the game passes the selected piece to RenderSelected, which journals it.
  game.RenderOver(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_EQ(game.journal, std::vector<std::string>{"draw redpot"});
  game.journal.clear();
  // The closing overlay captures the game once more after it has ended.
  game.EndGame();
  game.RenderOver(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_TRUE(game.journal.empty());
  EXPECT_EQ(game.GetSelected(), nullptr);
}

}  // namespace
