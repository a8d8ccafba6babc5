// The password game: the passwords of the rounds, typing on the keys and the displays, the enter
// and back keys with and without FullTriggerOnly, AutoTrigger, hints, saving, and bad data.
#include "minigames/sequences/hom_minigame_password.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/familybases/hom_minigame_int_savedata.h"
#include "hom/familybases/hom_minigame_sequencer_savedata.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/minigame/hom_minigame_steps.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_tables.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/hint_journal_room.h"
#include "tests/support/log_capture.h"
#include "tests/support/probe_item_anim.h"

namespace {

using hom::HOMMinigamePassword;
using Lines = std::vector<std::string>;

constexpr float kPadTick = 0.125f;

// The keypad's item list "pad": the fallback first (so that a password whose rounds hold the
// round is seen to win over it), "A,B,C" for round 1 and "C,A" for round 2; four keys, kA and kA2
// showing the same image and kC its item's own; a back key, an enter key and three displays, d3
// showing its item's own image when empty.
const char kPadPasswords[] =
    R"({ Name = "pad", Item = "pw", CustomData = "password[A2,A]", RoundMin = 0 },
{ Name = "pad", Item = "pw", CustomData = "password[A,B,C]", RoundMin = 1, RoundMax = 1 },
{ Name = "pad", Item = "pw", CustomData = "PASSWORD[C,A]", RoundMin = 2, RoundMax = 2 },
)";
const char kPadPieces[] =
    R"({ Name = "pad", Item = "kA", CustomData = "node[id[A], image[glyph_a]]" },
{ Name = "pad", Item = "kB", CustomData = "node[id[B], image[glyph_b]]" },
{ Name = "pad", Item = "kC", CustomData = "node[id[C]]" },
{ Name = "pad", Item = "kA2", CustomData = "node[id[A2], image[glyph_a]]" },
{ Name = "pad", Item = "back", CustomData = "trigger[Back]" },
{ Name = "pad", Item = "enter", CustomData = "trigger" },
{ Name = "pad", Item = "d1", CustomData = "disp[blank1]" },
{ Name = "pad", Item = "d2", CustomData = "DISPLAY[blank2]" },
{ Name = "pad", Item = "d3", CustomData = "display" },
)";

// An 800 × 600 keypad room whose items show their own names as images, the probe item animation
// "padprobe" journalling what is reported right and wrong, and the record "pad" of three rounds.
class PasswordTest : public ::testing::Test {
 protected:
  PasswordTest() {
    room_.SetPixelSize(800, 600);
    for (const char* name : {"kA", "kB", "kC", "kA2", "back", "enter", "d1", "d2", "d3"}) {
      auto item = std::make_unique<FakeItem>(&room_);
      item->Init(name, name, 100, 100, 50, 50, 1, "");
      room_.AddItem(std::move(item));
    }
    RegisterProbeItemAnim("padprobe");
    record_.Name = "pad";
    record_.Type = "password";
    record_.ItemList = "pad";
    record_.ItemAnim = "padprobe";
    record_.Rounds = 3;
  }
  ~PasswordTest() override {
    game_.reset();
    hom::RoomTables::UseItemLists(nullptr);
    hom::HOMMinigameItemAnimFactory::Instance().Reset();
    ResetProbeItemAnims();
  }

  // The item list "pad" from its entries, and the game over it, started.
  HOMMinigamePassword& Start(const std::string& entries = std::string(kPadPasswords) + kPadPieces) {
    game_.reset();
    lists_ = data_.Read<hom::ItemListData>("{\n" + entries + "}");
    hom::RoomTables::UseItemLists(lists_.get());
    game_ = std::make_unique<HOMMinigamePassword>(&room_);
    game_->Setup(&record_);
    game_->StartGame();
    ProbeItemAnims().calls.clear();
    return *game_;
  }

  hom::HOMItem* ItemNamed(const std::string& name) const {
    return room_.FindItem(name, hom::NeighbourSearch::kThisRoom);
  }
  int Click(const std::string& name) { return game_->OnItemClicked(ItemNamed(name)); }
  void Type(const Lines& keys) {
    for (const std::string& key : keys) EXPECT_EQ(Click(key), 1) << key;
  }
  // The ids typed so far, joined with ",".
  std::string Typed() const {
    std::string ids;
    for (const auto* key : game_->GetInput()) ids += (ids.empty() ? "" : ",") + key->value;
    return ids;
  }
  // The images of d1, d2 and d3.
  Lines Displays() const {
    return {ItemNamed("d1")->GetImage(), ItemNamed("d2")->GetImage(), ItemNamed("d3")->GetImage()};
  }
  // The probe animation's calls since the last look, each "notify <item>" or "wrong <item>".
  static Lines Reported() {
    Lines calls;
    for (const std::string& call : ProbeItemAnims().calls) {
      if (call.rfind("padprobe notify ", 0) == 0 || call.rfind("padprobe wrong ", 0) == 0) calls.push_back(call.substr(9));
    }
    ProbeItemAnims().calls.clear();
    return calls;
  }

  LogCapture log_;
  RecordingItemStore store_;
  DataFolder data_;
  HintJournalRoom room_;
  hom::MinigameInfo record_;
  std::unique_ptr<hom::ItemListData> lists_;
  std::unique_ptr<HOMMinigamePassword> game_;
};

const Lines kEmptyDisplays = {"blank1", "blank2", "d3"};

// ---- passwords and rounds ----

TEST_F(PasswordTest, ARoundTakesTheFirstPasswordWhoseRoundsHoldItElseTheFallbackElseNone) {
  HOMMinigamePassword& game = Start();
  ASSERT_EQ(game.GetPasswords().size(), 3u);
  EXPECT_EQ(game.GetPasswords()[0].firstRound, -1);
  EXPECT_EQ(game.GetPasswords()[1].ids, (Lines{"A", "B", "C"}));
  EXPECT_EQ(game.GetPasswords()[2].firstRound, 1);
  EXPECT_EQ(game.GetPasswords()[2].lastRound, 1);
  const struct {
    int step;
    int password;
  } cases[] = {{0, 1}, {1, 2}, {2, 0}, {7, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    EXPECT_EQ(game.FindPasswordForRound(c.step), c.password);
    game.SetStep(c.step);
    EXPECT_EQ(game.GetPassword(), &game.GetPasswords()[static_cast<size_t>(c.password)]);
  }
  // A second fallback is never taken.
  HOMMinigamePassword& twice = Start(std::string(kPadPasswords) + "{ Name = \"pad\", Item = \"pw\", CustomData = \"password[C]\" },\n" +
                                     kPadPieces);
  EXPECT_EQ(twice.FindPasswordForRound(2), 0);

  // Without a fallback the third round has no password: every key is refused.
  HOMMinigamePassword& bare = Start(std::string(kPadPasswords).substr(std::string(kPadPasswords).find('\n') + 1) +
                                    kPadPieces);
  ASSERT_EQ(bare.GetPasswords().size(), 2u);
  bare.SetStep(2);
  EXPECT_EQ(bare.GetPassword(), nullptr);
  for (const char* key : {"kA", "kB", "kC", "kA2"}) EXPECT_EQ(Click(key), 3) << key;
  EXPECT_EQ(Typed(), "");
  EXPECT_TRUE(Reported().empty());
  EXPECT_EQ(bare.ShowHint(nullptr), 0);
  EXPECT_EQ(Click("enter"), 1);
  bare.Tick(kPadTick);
  EXPECT_FALSE(bare.IsStepDone());
}

// ---- typing ----

TEST_F(PasswordTest, TypingTheRoundsCodeThenEnterSolvesItAndTheDisplaysShowEachKeysOwnImage) {
  HOMMinigamePassword& game = Start();
  EXPECT_EQ(Displays(), kEmptyDisplays);
  // Every key has its own element of the image list, kA2 too although it shows kA's image.
  EXPECT_EQ(game.GetImageList(), (Lines{"glyph_a", "glyph_b", "kC", "glyph_a"}));
  for (const auto& [key, index] : {std::make_pair("kA", 0), std::make_pair("kC", 2), std::make_pair("kA2", 3)}) {
    EXPECT_EQ(game.FindEntryByItemName(key)->data, index) << key;
  }
  EXPECT_EQ(game.FindEntryByItemName("kA")->value, "A");

  Type({"kA"});
  EXPECT_EQ(Displays(), (Lines{"glyph_a", "blank2", "d3"}));
  EXPECT_EQ(Reported(), Lines{"notify kA"});
  Type({"kB", "kC"});
  EXPECT_EQ(Displays(), (Lines{"glyph_a", "glyph_b", "kC"}));
  EXPECT_FALSE(game.IsCheckPending());
  EXPECT_EQ(Click("enter"), 1);
  EXPECT_TRUE(game.IsCheckPending());
  game.Tick(kPadTick);
  EXPECT_TRUE(game.IsStepDone());

  // Round 2 ("C,A") starts with an empty code and empty displays.
  EXPECT_FALSE(game.CheckGameOver());
  EXPECT_EQ(game.GetRound(), 2);
  EXPECT_EQ(Typed(), "");
  EXPECT_EQ(Displays(), kEmptyDisplays);
  // kA2 is not kA: its id differs, and the wrong code is cleared from the displays.
  Type({"kC", "kA2"});
  EXPECT_EQ(Displays(), (Lines{"kC", "glyph_a", "d3"}));
  Click("enter");
  game.Tick(kPadTick);
  EXPECT_FALSE(game.IsStepDone());
  EXPECT_EQ(Typed(), "");
  EXPECT_EQ(Displays(), kEmptyDisplays);
  Type({"kC", "kA"});
  Click("enter");
  game.Tick(kPadTick);
  EXPECT_TRUE(game.IsStepDone());
}

TEST_F(PasswordTest, TheCheckComparesIdsInTheirLetterCase) {
  std::string pieces = kPadPieces;
  pieces.replace(pieces.find("id[A2]"), 6, "id[a]");
  HOMMinigamePassword& game = Start(std::string(kPadPasswords) + pieces);
  Type({"kA2", "kB", "kC"});
  EXPECT_EQ(Typed(), "a,B,C");
  EXPECT_FALSE(game.CheckInput());
  game.RemoveInput(0);
  game.RemoveInput(0);
  game.RemoveInput(0);
  Type({"kA", "kB", "kC"});
  EXPECT_TRUE(game.CheckInput());
}

TEST_F(PasswordTest, AKeyOnAFullCodeIsReportedWrongAndTypesNothing) {
  HOMMinigamePassword& game = Start();
  Type({"kA", "kB", "kC"});
  Reported();
  EXPECT_EQ(Click("kA2"), 1);
  EXPECT_EQ(Typed(), "A,B,C");
  EXPECT_EQ(Reported(), Lines{"wrong kA2"});
  EXPECT_EQ(Displays(), (Lines{"glyph_a", "glyph_b", "kC"}));
  EXPECT_FALSE(game.IsCheckPending());
}

// ---- the back and enter keys ----

TEST_F(PasswordTest, TheBackKeyTakesTheLastKeyAwayAndWithoutFullTriggerOnlyThenChecks) {
  const struct {
    const char* what;
    bool fullTriggerOnly;
    Lines typed;
    const char* typedAfterBack;
    Lines reported;
    bool checks;
  } cases[] = {
      {"two typed", false, {"kA", "kB"}, "A", {"notify back"}, true},
      {"none typed", false, {}, "", {"wrong back"}, true},
      {"two typed, full trigger only", true, {"kA", "kB"}, "A", {"notify back", "wrong back"}, false},
      {"none typed, full trigger only", true, {}, "", {"wrong back", "wrong back"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    record_.Parameters = num::ParamSet();
    if (c.fullTriggerOnly) record_.Parameters.SetFloat("FullTriggerOnly", 1.0f, true);
    HOMMinigamePassword& game = Start();
    EXPECT_EQ(game.IsFullTriggerOnly(), c.fullTriggerOnly);
    Type(c.typed);
    Reported();
    EXPECT_EQ(Click("back"), 1);
    EXPECT_EQ(Typed(), c.typedAfterBack);
    EXPECT_EQ(Reported(), c.reported);
    EXPECT_EQ(Displays()[0], c.typed.empty() ? "blank1" : "glyph_a");
    EXPECT_EQ(Displays()[1], "blank2");
    EXPECT_EQ(game.IsCheckPending(), c.checks);
    // The check fails, as what is left is shorter than the password, and clears the code.
    game.Tick(kPadTick);
    EXPECT_FALSE(game.IsStepDone());
    EXPECT_EQ(Typed(), c.checks ? "" : c.typedAfterBack);
  }
}

TEST_F(PasswordTest, WithFullTriggerOnlyEnterOnAShortCodeIsWrongAndOnAFullOneChecks) {
  record_.Parameters.SetFloat("FullTriggerOnly", 1.0f, true);
  HOMMinigamePassword& game = Start();
  Type({"kA", "kB"});
  Reported();
  EXPECT_EQ(Click("enter"), 1);
  EXPECT_EQ(Reported(), Lines{"wrong enter"});
  EXPECT_FALSE(game.IsCheckPending());
  EXPECT_EQ(Typed(), "A,B");
  Type({"kC"});
  Click("enter");
  EXPECT_TRUE(game.IsCheckPending());
  game.Tick(kPadTick);
  EXPECT_TRUE(game.IsStepDone());
}

TEST_F(PasswordTest, WithAutoTriggerTheCodeIsCheckedOnceItIsAsLongAsThePassword) {
  record_.Parameters.SetFloat("AutoTrigger", 1.0f, true);
  HOMMinigamePassword& game = Start();
  EXPECT_TRUE(game.IsAutoTrigger());
  Type({"kA", "kB"});
  EXPECT_FALSE(game.IsCheckPending());
  Type({"kC"});
  EXPECT_TRUE(game.IsCheckPending());
  game.Tick(kPadTick);
  EXPECT_TRUE(game.IsStepDone());
  // A wrong code is checked as well, and cleared.
  game.CheckGameOver();
  Type({"kA", "kC"});
  EXPECT_TRUE(game.IsCheckPending());
  game.Tick(kPadTick);
  EXPECT_FALSE(game.IsStepDone());
  EXPECT_EQ(Typed(), "");
}

// ---- hints ----

TEST_F(PasswordTest, AHintTakesTheWrongKeysOffTheEndAndPointsAtTheNextKeyOrTheEnterKey) {
  HOMMinigamePassword& game = Start();
  Type({"kA", "kC"});
  EXPECT_EQ(game.ShowHint(nullptr), 2);
  EXPECT_EQ(Typed(), "A");
  EXPECT_EQ(Displays(), (Lines{"glyph_a", "blank2", "d3"}));
  EXPECT_EQ(room_.hints, Lines{"kB"});
  // Handed back to the caller, the room shows nothing.
  room_.hints.clear();
  Type({"kC"});
  std::unique_ptr<hom::HOMGameItem> target;
  EXPECT_EQ(game.ShowHint(&target), 2);
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->item, ItemNamed("kB"));
  EXPECT_TRUE(room_.hints.empty());
  EXPECT_EQ(Typed(), "A");
  // While the item animation is busy: refused, and the code stays.
  Type({"kC"});
  ProbeItemAnims().answersTrue = {"padprobe busy"};
  EXPECT_EQ(game.ShowHint(nullptr), 3);
  EXPECT_EQ(Typed(), "A,C");
  ProbeItemAnims().answersTrue.clear();
  // A code wrong from its first key is emptied.
  game.ClearInput();
  Type({"kB"});
  EXPECT_EQ(game.ShowHint(nullptr), 2);
  EXPECT_EQ(Typed(), "");
  EXPECT_EQ(room_.hints, Lines{"kA"});
  // Complete and right: the enter key, never the back key.
  Type({"kA", "kB", "kC"});
  EXPECT_EQ(game.ShowHint(nullptr), 2);
  EXPECT_EQ(room_.hints.back(), "enter");
  // A check waiting, then the round solved: refused.
  Click("enter");
  EXPECT_EQ(game.ShowHint(nullptr), 3);
  game.Tick(kPadTick);
  ASSERT_TRUE(game.IsStepDone());
  EXPECT_EQ(game.ShowHint(nullptr), 3);
  EXPECT_EQ(room_.hints.size(), 2u);
}

TEST_F(PasswordTest, AHintWithoutAKeyForTheNextIdFindsNothing) {
  std::string pieces = kPadPieces;
  pieces.replace(pieces.find("id[B]"), 5, "id[X]");
  HOMMinigamePassword& game = Start(std::string(kPadPasswords) + pieces);
  Type({"kA"});
  EXPECT_EQ(game.ShowHint(nullptr), 0);
  EXPECT_TRUE(room_.hints.empty());
  // Ids are found in any letter case.
  pieces.replace(pieces.find("id[X]"), 5, "id[b]");
  HOMMinigamePassword& other = Start(std::string(kPadPasswords) + pieces);
  Type({"kA"});
  EXPECT_EQ(other.ShowHint(nullptr), 2);
  EXPECT_EQ(room_.hints, Lines{"kB"});
}

// ---- saving ----

TEST_F(PasswordTest, AGameLeftInRoundTwoOpensInRoundTwoWithItsPasswordAndADamagedStepStartsFresh) {
  HOMMinigamePassword& game = Start();
  game.SetStep(1);
  std::unique_ptr<hom::AbstractMinigameSave> made =
      hom::HOMSequencerSaveData::Create("password", &hom::ReadIntSaveData, &hom::WriteIntSaveData);
  auto& saved = static_cast<hom::HOMSequencerSaveData&>(*made);
  ASSERT_TRUE(saved.Capture(&game));
  EXPECT_EQ(saved.value, 1);

  game_ = std::make_unique<HOMMinigamePassword>(&room_);
  game_->Setup(&record_);
  ASSERT_TRUE(saved.Restore(game_.get()));
  game_->StartGame();
  EXPECT_EQ(game_->GetRound(), 2);
  ASSERT_NE(game_->GetPassword(), nullptr);
  EXPECT_EQ(game_->GetPassword()->ids, (Lines{"C", "A"}));
  // Built once more from the list: nothing is doubled.
  EXPECT_EQ(game_->GetPasswords().size(), 3u);
  EXPECT_EQ(game_->GetImageList().size(), 4u);
  EXPECT_EQ(game_->FindEntryByItemName("kA2")->data, 3);

  saved.value = 3;
  game_ = std::make_unique<HOMMinigamePassword>(&room_);
  game_->Setup(&record_);
  EXPECT_FALSE(saved.Restore(game_.get()));
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Saved step 3 of sequence game"));
  game_->StartGame();
  EXPECT_EQ(game_->GetRound(), 1);
  EXPECT_EQ(game_->GetPassword()->ids, (Lines{"A", "B", "C"}));
  EXPECT_EQ(game_->GetPasswords().size(), 3u);
}

// ---- bad data ----

TEST_F(PasswordTest, AnEmptyPasswordAndAKeyWithoutIdAreLoggedAndLeftOut) {
  std::string pieces = kPadPieces;
  pieces.replace(pieces.find("id[B], "), 7, "");
  HOMMinigamePassword& game =
      Start(std::string(kPadPasswords) + "{ Name = \"pad\", Item = \"empty\", CustomData = \"password\" },\n" + pieces);
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Password for itemlist entry 'empty' is empty!!"));
  EXPECT_EQ(game.GetPasswords().size(), 3u);
  // Taken without an item: the room is not searched for it.
  EXPECT_FALSE(log_.Contains("Unable to find item"));
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Password node item 'kB' does not contain any 'id' value!!"));
  EXPECT_EQ(game.FindEntryByItemName("kB"), nullptr);
  EXPECT_EQ(game.GetImageList(), (Lines{"glyph_a", "kC", "glyph_a"}));
  EXPECT_FALSE(log_.Contains("Unrecognized type"));
  EXPECT_EQ(game.GetEntries().size(), 8u);
}

TEST_F(PasswordTest, PiecesWithoutAnItemOrAnEntryAreAProgrammersFault) {
  HOMMinigamePassword& game = Start();
  const size_t pieces = game.GetEntries().size();
  const hom::ItemListEntry& entry = game.GetItemList()->Entries.front();
  hom::HOMItem* key = ItemNamed("kA");
  EXPECT_FALSE(game.CreateKeyNode(nullptr, &entry, "id[A]"));
  EXPECT_FALSE(game.CreateKeyNode(key, nullptr, "id[A]"));
  EXPECT_FALSE(game.CreateTriggerNode(nullptr, &entry, "back"));
  EXPECT_FALSE(game.CreateDisplayNode(key, nullptr, ""));
  EXPECT_EQ(log_.Count("--- PROGRAMMER ASSERT!!! ---"), 4);
  EXPECT_TRUE(log_.Contains(MSG_FATAL, "--- PROGRAMMER ASSERT!!! ---"));
  EXPECT_EQ(game.GetEntries().size(), pieces);
  EXPECT_EQ(game.GetImageList().size(), 4u);
}

}  // namespace
