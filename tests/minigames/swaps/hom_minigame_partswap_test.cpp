// The part and group swaps' pieces: one per entry or per numbered variation, entries without a
// group left out; which pairs each swap kind lets the player exchange; the part swap's snapshot
// with the swap save switch on and off.
#include "minigames/swaps/hom_minigame_partswap.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/familybases/hom_family_save_kinds.h"
#include "hom/minigame/hom_minigame_save_kinds.h"
#include "hom/minigame/hom_minigame_save_store.h"
#include "hom/save/hom_game_rms.h"
#include "hom/save/keyword_data.h"
#include "minigames/swaps/hom_minigame_groupswap.h"
#include "minigames/swaps/hom_minigame_spriteswap.h"
#include "tests/minigames/swaps/swap_kinds_fixture.h"
#include "tests/support/app_fakes.h"

namespace swap_test {
namespace {

using GameMaker = std::function<std::unique_ptr<hom::HOMMinigameSwapBase>(hom::HOMRoom*)>;

std::unique_ptr<hom::HOMMinigameSwapBase> PartSwap(hom::HOMRoom* room) {
  return std::make_unique<hom::HOMMinigamePartSwap>(room);
}
std::unique_ptr<hom::HOMMinigameSwapBase> GroupSwap(hom::HOMRoom* room) {
  return std::make_unique<hom::HOMMinigameGroupSwap>(room);
}
std::unique_ptr<hom::HOMMinigameSwapBase> SpriteSwap(hom::HOMRoom* room) {
  return std::make_unique<hom::HOMMinigameSpriteSwap>(room);
}

using PartSwapTest = SwapKindFixture;

// The plain gear lies in the room beside its numbered variations, so each count has to pick the
// right names: a count of 3 must give gear_001 to gear_003 and pass gear by, a count of 1 must
// give gear itself and no numbered item.
TEST_F(PartSwapTest, AnEntryWithVariationsGivesOnePiecePerVariationInBothKinds) {
  for (const char* name : {"gear_001", "gear_002", "gear_003", "gear"}) AddItem(name, 80, 60, 80, 60);
  for (const GameMaker& make : {GameMaker(&PartSwap), GameMaker(&GroupSwap)}) {
    ListEntries({"Item = \"gear\", VariationC = 3, CustomData = \"gears\""});
    Play(make(&room_));
    SCOPED_TRACE(kind_->GetTypeName());
    EXPECT_EQ(Names(), (std::vector<std::string>{"gear_001", "gear_002", "gear_003"}));
    // The variations share one entry by address, not by equal content, and the pointer has to lead
    // into the game's own item list.
    for (const auto& piece : kind_->GetPieces()) EXPECT_EQ(piece->entry, &kind_->GetItemList()->Entries[0]);

    ListEntries({"Item = \"gear\", VariationC = 1, CustomData = \"gears\""});
    Play(make(&room_));
    EXPECT_EQ(Names(), std::vector<std::string>{"gear"});
  }
}

TEST_F(PartSwapTest, EntriesWithoutAGroupAndMissingItemsMakeNoPieces) {
  struct Case {
    GameMaker make;
    const char* warning;
  };
  const Case cases[] = {
      {&PartSwap, "Warning: List item loose does not contain CustomData; excluding from partswap game!"},
      {&GroupSwap, "Warning: List item loose does not contain CustomData; excluding from groupswap game!"},
  };
  // The item is put in the room inactive at x 400, which reads back as 0.5, so a game that
  // activated or moved an item it leaves out would show in the last two checks.
  hom::HOMItem* loose = AddItem("loose", 400, 400, 80, 60);
  loose->SetActive(false);
  AddItem("gear", 80, 60, 80, 60);
  for (const Case& c : cases) {
    ListEntries({"Item = \"gear\", CustomData = \"gears\"", "Item = \"loose\"", "Item = \"gone\", CustomData = \"gears\""});
    // Both kinds write to the same log and each warning must appear exactly once per game, so the
    // lines of the previous case have to go before Play builds the next one.
    log_.Clear();
    Play(c.make(&room_));
    SCOPED_TRACE(kind_->GetTypeName());
    EXPECT_EQ(log_.Count(MSG_BADDATA, c.warning), 1);
    EXPECT_EQ(log_.Count(MSG_BADDATA, "Warning: Item gone does not exist in room!"), 1);
    EXPECT_EQ(Names(), std::vector<std::string>{"gear"});
    // The left-out item is not touched.
    EXPECT_FALSE(loose->IsActive());
    EXPECT_FLOAT_EQ(Where(loose).x, 0.5f);
  }
}

TEST_F(PartSwapTest, EachKindSaysWhichPairsMayBeExchanged) {
  struct Case {
    const char* what;
    GameMaker make;
    const char* parameters;
    const char* first;
    const char* second;
    // The two pieces' items; an item named "stray" is in no piece of the game.
    const char* items[2];
    bool swaps;
  };
  const Case cases[] = {
      {"part swap, one group in two cases", &PartSwap, "", "gear", "GEAR", {"p", "q"}, true},
      {"part swap, two groups", &PartSwap, "", "gear", "lever", {"p", "q"}, false},
      {"group swap, two groups", &GroupSwap, "", "gear", "lever", {"p", "q"}, true},
      {"group swap, one group", &GroupSwap, "", "gear", "GEAR", {"p", "q"}, false},
      {"group swap, one group with SameGroupSwap", &GroupSwap, "SameGroupSwap", "gear", "gear", {"p", "q"}, true},
      {"sprite swap, one prefix in two cases", &SpriteSwap, "", "lamp[_1]", "LAMP[_2]", {"p_1", "q_2"}, true},
      {"sprite swap, two prefixes", &SpriteSwap, "", "lamp[_1]", "vase[_2]", {"p_1", "q_2"}, false},
      {"sprite swap, no prefixes", &SpriteSwap, "", "_1", "_2", {"p_1", "q_2"}, true},
      {"sprite swap, one piece without a record", &SpriteSwap, "", "_1", "_2", {"p_1", "stray"}, false},
  };
  // All five items may lie on the same spot, since the answer hangs on groups, prefixes and
  // records, not on places.
  for (const char* name : {"p", "q", "p_1", "q_2", "stray"}) AddItem(name, 80, 60, 80, 60);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Only p and q are listed. In the sprite swap the suffix in the data completes the item's
    // name: entry p with lamp[_1] plays item p_1, and lamp is the prefix compared with the other
    // piece's.
    ListEntries({std::string("Item = \"p\", CustomData = \"") + c.first + "\"",
                 std::string("Item = \"q\", CustomData = \"") + c.second + "\""});
    Play(c.make(&room_), c.parameters);
    // This piece is built on the stack and never handed to the game. It gets a real item and the
    // second entry of the list, so a refusal comes from the game holding no record of it and not
    // from a null field.
    hom::HOMSwapPiece stray;
    stray.item = Find("stray");
    stray.entry = &kind_->GetItemList()->Entries[1];
    hom::HOMSwapPiece* a = Piece(c.items[0]);
    hom::HOMSwapPiece* b = std::string(c.items[1]) == "stray" ? &stray : Piece(c.items[1]);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(kind_->CanSwapPieces(a, b), c.swaps);
    // The answer must not depend on which piece was selected first, so each pair is asked both
    // ways round.
    EXPECT_EQ(kind_->CanSwapPieces(b, a), c.swaps);
  }
}

// Two machines of three parts each, saved through the snapshot store over a profile save; the
// kinds the system options offer are registered as the framework registers them.
class PartSwapSaveTest : public SwapKindFixture {
 protected:
  // The order counts: the keyword file is written before the table is built, and the table exists
  // before the profile save that is given a reference to it.
  PartSwapSaveTest() {
    data_.Write("infos/keywords.lua", "Keywords = {}");
    table_ = std::make_unique<KeywordData>();
    app_.SetGameRMS(std::make_unique<HOMGameRMS>(".", "minigames.rms", *table_));
    record_.Type = "partswap";
    LaySix();
  }
  ~PartSwapSaveTest() override {
    // The game goes first, then the store's contents, then the profile save, so nothing is taken
    // away under a live game. The store is a singleton, and without the reset its kinds and
    // snapshots would reach the next test.
    Close();
    hom::HOMMinigameSaveStore::Instance().Reset();
    app_.SetGameRMS(nullptr);
  }
  // The switch has to be set before the options are asked for their kinds, because only the kinds
  // they name are registered with the store. Call this before Play, as the tests do.
  void RegisterSaveKinds(bool on) {
    options_.savesSwaps = on;
    hom::HOMMinigameSaveKinds kinds;
    hom::AddFamilySaveKinds(kinds);
    for (const std::string& kind : options_.GetMinigameSaveKinds()) {
      kinds.RegisterWith(kind, hom::HOMMinigameSaveStore::Instance());
    }
  }
  // Starts a game, exchanges the pieces in the first two slots, and notes where every piece
  // stands.
  void PlayAndExchange() {
    Play(PartSwap(&room_));
    kind_->StartGame();
    kind_->SwapPairWithEffects(Slot(0), Slot(1));
    // Index i stands for the same piece here and in ExpectAsNoted. The slot field is where that
    // piece stands now, so after a shuffle it differs from i.
    for (size_t i = 0; i < 6; ++i) {
      slots_.push_back(Slot(i)->slot);
      places_.push_back(Where(Slot(i)->item.Get()));
    }
  }
  // Puts all items on one spot without touching the pieces' slots. Items belong to the room and
  // keep their places from game to game, so correct places afterwards can only have been set by
  // the new game.
  void ScatterItems() {
    for (const auto& piece : kind_->GetPieces()) piece->item.Get()->SetPosition(Vec2(0.9f, 0.9f), hom::Placement::kAbsolute);
  }
  void ExpectAsNoted() {
    // The count is asserted before the loop, so a game that came back with fewer pieces fails here
    // instead of being asked for a piece it lacks.
    ASSERT_EQ(kind_->GetPieces().size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(Slot(i)->slot, slots_[i]);
      EXPECT_FLOAT_EQ(Where(Slot(i)->item.Get()).x, places_[i].x);
      EXPECT_FLOAT_EQ(Where(Slot(i)->item.Get()).y, places_[i].y);
    }
  }

  FakeGameApp app_{new FakeWindowHandler(800, 600, 800, 600)};
  // Declared after app_ and therefore destroyed before it, which is why the destructor clears the
  // app's profile save by hand while the table still stands.
  std::unique_ptr<KeywordData> table_;
  std::vector<int> slots_;
  std::vector<Vec2> places_;
};

TEST_F(PartSwapSaveTest, WithTheSwitchOnAnExchangedGameComesBackWithoutAShuffle) {
  RegisterSaveKinds(true);
  PlayAndExchange();
  // The snapshot is taken before the items are scattered, so it holds the true places.
  ASSERT_TRUE(kind_->CaptureSave(&record_));
  ScatterItems();
  kind_->EndGame();
  Play(PartSwap(&room_));
  // A resumed game is already active before StartGame. StartGame must then leave the slots alone,
  // or the noted layout would be lost to a new shuffle.
  EXPECT_FALSE(kind_->IsInactive());
  kind_->StartGame();
  ExpectAsNoted();
}

TEST_F(PartSwapSaveTest, WithTheSwitchOffTheGameIsShuffledAnew) {
  RegisterSaveKinds(false);
  PlayAndExchange();
  EXPECT_FALSE(kind_->CaptureSave(&record_));
  ScatterItems();
  Play(PartSwap(&room_));
  EXPECT_TRUE(kind_->IsInactive());
  kind_->StartGame();
  // The shuffle leaves no piece at home, so all six are checked, not merely that something moved.
  for (size_t i = 0; i < 6; ++i) EXPECT_NE(Slot(i)->slot, static_cast<int>(i)) << i;
}

TEST_F(PartSwapSaveTest, ASnapshotNamingAMissingItemStartsAFreshGame) {
  RegisterSaveKinds(true);
  PlayAndExchange();
  ASSERT_TRUE(kind_->CaptureSave(&record_));
  // The cast proves that the store holds a swap snapshot for this record. The pointer leads to the
  // stored data itself, so the renamed entry is what the next Play reads.
  auto* save = dynamic_cast<hom::HOMSwapSaveData*>(hom::HOMMinigameSaveStore::Instance().GetRecord(&record_));
  ASSERT_NE(save, nullptr);
  save->entries[1].name = "gone";
  log_.Clear();
  Play(PartSwap(&room_));
  EXPECT_EQ(log_.Count(MSG_ERROR, "Failed to resume minigame due to missing item 'gone' !!"), 1);
  EXPECT_TRUE(kind_->IsInactive());
  // One bad name discards the whole snapshot: the pieces come from the item list again, all six,
  // with none missing or doubled by the failed resume.
  EXPECT_EQ(Names(), (std::vector<std::string>{"wheel_001", "wheel_002", "wheel_003", "bolt_001", "bolt_002",
                                              "bolt_003"}));
}

}  // namespace
}  // namespace swap_test
