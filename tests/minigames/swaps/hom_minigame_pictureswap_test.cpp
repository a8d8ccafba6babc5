// The picture swap: pieces from the list's entries and their variations, the correct images,
// and lists or items that are missing.
#include "minigames/swaps/hom_minigame_pictureswap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log.h"
#include "hom/minigame/hom_minigame_end_delay.h"
#include "minigames/common/hom_minigame_enddelay.h"
#include "tests/minigames/swaps/swap_fixture.h"

namespace swap_test {
namespace {

using PictureSwapTest = SwapFixture;

// Gives the names in the order the game holds its pieces, so comparing with a vector checks the
// order as well as the members.
std::vector<std::string> PieceNames(hom::HOMMinigameSwapBase& game) {
  std::vector<std::string> names;
  for (const auto& piece : game.GetPieces()) names.push_back(ProbeSwap::NameOf(piece.get()));
  return names;
}

TEST_F(PictureSwapTest, AnEntryWithVariationsGivesOnePiecePerVariationSharingTheEntry) {
  AddItem("tile_001", 80, 60, 80, 60);
  AddItem("tile_002", 240, 60, 80, 60);
  AddItem("tile_003", 400, 60, 80, 60);
  // The unnumbered item must be ignored while the entry asks for three variations and be the only
  // piece when it asks for one.
  AddItem("tile", 560, 60, 80, 60);
  ListEntries({"Item = \"tile\", VariationC = 3"});
  Make();
  EXPECT_EQ(PieceNames(*game_), (std::vector<std::string>{"tile_001", "tile_002", "tile_003"}));
  for (const auto& piece : game_->GetPieces()) EXPECT_EQ(piece->entry, &game_->GetItemList()->Entries[0]);
  // Slots are counted per piece, not per entry: the third variation of the single entry stands in
  // slot 2.
  EXPECT_EQ(At(2)->slot, 2);

  ListEntries({"Item = \"tile\", VariationC = 1"});
  Make();
  EXPECT_EQ(PieceNames(*game_), std::vector<std::string>{"tile"});
}

TEST_F(PictureSwapTest, AMissingVariationIsLeftOutAndTheOthersPlay) {
  AddItem("tile_001", 80, 60, 80, 60);
  AddItem("tile_003", 400, 60, 80, 60);
  ListEntries({"Item = \"tile\", VariationC = 3"});
  Make();
  EXPECT_TRUE(log_.HasMessage(MSG_BADDATA, "hom_minigame_swapbase", "Warning: Item tile_002 does not exist in room!"));
  EXPECT_EQ(PieceNames(*game_), (std::vector<std::string>{"tile_001", "tile_003"}));
  game_->StartGame();
  // Two pieces have just one arrangement with neither at home, so the result holds for any seed.
  // Slots are numbered over the pieces that exist: tile_003 has home slot 1, not 2.
  EXPECT_EQ(At(0)->slot, 1);
  EXPECT_EQ(At(1)->slot, 0);
}

TEST_F(PictureSwapTest, AMissingListGivesAGameWithoutPiecesThatOpensAndCloses) {
  LayFour();
  record_.ItemList = "nowhere";
  Make();
  EXPECT_TRUE(log_.HasMessage(MSG_BADDATA, "hom_minigame_base_services",
                              "Warning! Could not find itemlist nowhere for minigame swap !!!"));
  EXPECT_TRUE(game_->GetPieces().empty());
  // Each of these calls has to cope with an empty piece list; the click finds no piece even though
  // item a is in the room.
  game_->StartGame();
  game_->Tick(0.01f);
  EXPECT_EQ(game_->ShowHint(nullptr), 0);
  EXPECT_EQ(Click("a"), 0);
  game_->EndGame();
  game_.reset();
}

TEST_F(PictureSwapTest, CorrectImagesFollowThePiecesHomeOrWaitForTheWin) {
  LayFour();
  ListEntries({"Item = \"a\", CustomData = \"_ok\"", "Item = \"b\", CustomData = \"_ok\"",
               "Item = \"c\", CustomData = \"_ok\"", "Item = \"d\", CustomData = \"_ok\""});
  // Without the option the images never change.
  Make();
  // The first exchange takes both pieces from home and the second brings them back, which is when
  // a correct image would appear.
  game_->SwapPairWithEffects(At(0), At(1));
  game_->SwapPairWithEffects(At(0), At(1));
  EXPECT_EQ(Find("a")->GetImage(), "");

  Make("CustomCorrectSprite");
  // Only pieces that move are given an image: a, now away from home, shows its own name, while c
  // keeps the empty image it began with. Back home, a takes its name plus the entry's data, a_ok.
  game_->SwapPairWithEffects(At(0), At(1));
  EXPECT_EQ(Find("a")->GetImage(), "a");
  EXPECT_EQ(Find("c")->GetImage(), "");
  game_->SwapPairWithEffects(At(0), At(1));
  EXPECT_EQ(Find("a")->GetImage(), "a_ok");
  EXPECT_EQ(Find("b")->GetImage(), "b_ok");

  // Through the item animation when it takes the change.
  RegisterProbeItemAnim("probe");
  record_.ItemAnim = "probe";
  // The probe answers that it has handled the image change for a, so the game must not set the
  // image itself.
  ProbeItemAnims().answersTrue.insert("probe image a");
  Make("CustomCorrectSprite");
  // The previous game left a_ok on the item. Cleared here, the image stays empty only if the
  // change went to the animation alone.
  Find("a")->SetImage("");
  game_->SwapPairWithEffects(At(0), At(1));
  EXPECT_EQ(CountAnim("probe image a"), 1);
  EXPECT_EQ(Find("a")->GetImage(), "");
}

TEST_F(PictureSwapTest, WithCorrectAfterCompleteAllImagesSwitchWhenTheWinEffectStarts) {
  hom::InstallEndDelays(hom::HOMMinigameEndDelayFactory::Instance());
  LayFour();
  ListEntries({"Item = \"a\", CustomData = \"_ok\"", "Item = \"b\", CustomData = \"_ok\"",
               "Item = \"c\", CustomData = \"_ok\"", "Item = \"d\", CustomData = \"_ok\""});
  Make("CustomCorrectSprite,CorrectAfterComplete");
  game_->SwapPairWithEffects(At(0), At(1));
  game_->SwapPairWithEffects(At(0), At(1));
  // All pieces are home again at this point, yet a still shows its plain image because the change
  // waits for the win.
  EXPECT_EQ(Find("a")->GetImage(), "a");
  EXPECT_EQ(Find("d")->GetImage(), "");
  // Both calls answer false although the layout is solved: the win effect has to run first, and
  // after the second call it is running.
  EXPECT_FALSE(game_->CheckGameOver());
  EXPECT_FALSE(game_->CheckGameOver());
  ASSERT_TRUE(game_->IsEffectRunning(false));
  for (const char* name : {"a", "b", "c", "d"}) EXPECT_EQ(Find(name)->GetImage(), std::string(name) + "_ok") << name;
  game_->EndGame();
  // The game is destroyed before the shared presentation and the delay factory are reset, so it
  // never outlives what it may still be using; the resets keep the installed delays from later
  // tests.
  game_.reset();
  hom::HOMMinigamePresentation::Reset();
  hom::HOMMinigameEndDelayFactory::Instance().Reset();
}

}  // namespace
}  // namespace swap_test
