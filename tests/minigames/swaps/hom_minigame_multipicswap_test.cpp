/*
 * Checks a swap game that cuts several pictures into 2 × 2 tiles and lays each picture on a base
 * item of the room. Each test lists bases and pictures through Lay, then starts either the plain
 * form or the group form, since the game reads the entries when it starts. Tiles are numbered
 * picture by picture, so slots 0 to 3 belong to the first base and 4 to 7 to the second, and the
 * tests tell pictures apart by these ranges. The cases cover too few pictures, no bases, exchanges
 * between pictures, solving by whole pictures and a second round.
 */
#include "minigames/swaps/hom_minigame_multipicswap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/minigames/swaps/picture_cut_fixture.h"

namespace swap_test {
namespace {

using hom::HOMMinigameMultiPicGroupSwap;
using hom::HOMMinigameMultiPicSwap;

constexpr const char* kInsufficient = "Insufficient items to cover all bases for multipicswap!!";
constexpr const char* kUnequal = "Not all pics in multipicswap are identical size; cross-swapping is disabled!!";

// Three base items in a row; pictures are cut 2 × 2.
class MultiPicSwapTest : public PictureSwapFixture {
 protected:
  // All stands are on layer 3, which is why the tiles are expected on layer 2.
  MultiPicSwapTest() {
    AddItem("stand1", 80, 60, 40, 40, 3);
    AddItem("stand2", 320, 60, 40, 40, 3);
    AddItem("stand3", 560, 60, 40, 40, 3);
  }
  // Writes the first `bases` stands as base entries, then the pictures. Zero bases gives a list of
  // pictures alone.
  void Lay(int bases, const std::vector<std::string>& pictures) {
    std::vector<std::string> entries;
    for (int i = 1; i <= bases; ++i) {
      entries.push_back("Item = \"stand" + std::to_string(i) + "\", CustomData = \"base\"");
    }
    for (const std::string& picture : pictures) entries.push_back("Item = \"" + picture + "\"");
    ListEntries(entries);
  }
  // The parameters are appended directly to the size settings, so a non-empty string has to begin
  // with a comma.
  HOMMinigameMultiPicSwap& Multi(const std::string& parameters = std::string()) {
    return static_cast<HOMMinigameMultiPicSwap&>(
        Start(std::make_unique<HOMMinigameMultiPicSwap>(&room_), "Width[2],Height[2]" + parameters));
  }
  HOMMinigameMultiPicGroupSwap& Group(const std::string& parameters = std::string()) {
    return static_cast<HOMMinigameMultiPicGroupSwap&>(
        Start(std::make_unique<HOMMinigameMultiPicGroupSwap>(&room_), "Width[2],Height[2]" + parameters));
  }
};

TEST_F(MultiPicSwapTest, MorePlacesThanPicturesLeaveTheLastBaseEmpty) {
  Lay(3, {"sea", "sky"});
  HOMMinigameMultiPicSwap& game = Multi();
  ASSERT_EQ(game.GetBases().size(), 3u);
  EXPECT_EQ(game.GetPieces().size(), 8u);
  EXPECT_EQ(game.GetBases()[0].firstPiece, 0);
  EXPECT_EQ(game.GetBases()[0].lastPiece, 3);
  EXPECT_EQ(game.GetBases()[1].firstPiece, 4);
  EXPECT_EQ(game.GetBases()[1].lastPiece, 7);
  // Four tiles per picture fill bases 0 and 1, and -1 marks a base that got no tiles.
  EXPECT_EQ(game.GetBases()[2].firstPiece, -1);
  EXPECT_EQ(game.GetBases()[2].lastPiece, -1);
  EXPECT_EQ(log_.Count(kInsufficient), 1);
  // Each picture lies on its base, one layer below the base item.
  EXPECT_NEAR(Slot(4)->item->GetHomePosition().x, 0.4f, 1e-3f);
  EXPECT_EQ(Slot(4)->item->GetLayer(), 2);
}

TEST_F(MultiPicSwapTest, TilesCrossPicturesOnlyWhenAllowedAndOfOneSize) {
  struct Case {
    const char* parameters;
    const char* second;
    bool crosses;
    bool unequalLogged;
  } cases[] = {
      {"", "sky", false, false},
      {",AllowXSwap[1]", "sky", true, false},
      {",AllowXSwap[1]", "sun", false, true},
  };
  for (const Case& c : cases) {
    Lay(2, {"sea", c.second});
    log_.Clear();
    HOMMinigameMultiPicSwap& game = Multi(c.parameters);
    ASSERT_EQ(game.GetPieces().size(), 8u) << c.parameters << c.second;
    hom::HOMSwapPiece* inFirst = nullptr;
    hom::HOMSwapPiece* inFirstToo = nullptr;
    hom::HOMSwapPiece* inSecond = nullptr;
    for (const auto& piece : game.GetPieces()) {
      // The reference stands for whichever pointer this tile could fill. A tile in slots 0 to 3
      // goes to inFirst, the next such tile to inFirstToo, and others go to inSecond. A pointer
      // already set is left alone, so the first match wins. Going by slot keeps the choice right
      // wherever the tiles lie.
      hom::HOMSwapPiece*& pick = piece->slot < 4 ? (inFirst ? inFirstToo : inFirst) : inSecond;
      if (!pick) pick = piece.get();
    }
    ASSERT_TRUE(inFirst && inFirstToo && inSecond);
    EXPECT_EQ(game.CanSwapPieces(inFirst, inSecond), c.crosses) << c.parameters << c.second;
    EXPECT_TRUE(game.CanSwapPieces(inFirst, inFirstToo));
    // AllowXSwap is only a request: with pictures of unequal size it is turned off again and the
    // reason is logged.
    EXPECT_EQ(game.IsAllowCrossSwap(), c.crosses);
    EXPECT_EQ(log_.Contains(kUnequal), c.unequalLogged) << c.parameters << c.second;
  }
}

TEST_F(MultiPicSwapTest, TheGroupFormIsSolvedByWholePicturesOnAnyBase) {
  Lay(2, {"sea", "sky"});
  HOMMinigameMultiPicGroupSwap& game = Group(",EnableRotate[4]");
  ASSERT_EQ(game.GetStride(), 4);
  // Crossing is on here although AllowXSwap was not given, unlike in the plain form.
  ASSERT_TRUE(game.IsAllowCrossSwap());
  // Tiles 0 to 3 go to the second base and 4 to 7 to the first, so the pictures trade bases whole
  // and in order, which counts as solved.
  const int slots[] = {4, 5, 6, 7, 0, 1, 2, 3};
  for (size_t i = 0; i < 8; ++i) Slot(i)->slot = slots[i];
  for (const auto& piece : game.GetPieces()) piece->rotationStep = 0;
  EXPECT_TRUE(game.AreAllPiecesHome());
  EXPECT_TRUE(game.IsPieceHome(Slot(0), -1));

  // Only one picture whole: no tile counts as placed.
  game.SwapPair(Slot(4), Slot(5));
  // Tile 0 belongs to the picture that is still whole, yet it isn't home either: a tile's answer
  // depends on all the pictures.
  EXPECT_FALSE(game.AreAllPiecesHome());
  EXPECT_FALSE(game.IsPieceHome(Slot(0), -1));
  game.SwapPair(Slot(4), Slot(5));
  EXPECT_TRUE(game.AreAllPiecesHome());

  // A whole picture turned one step.
  for (int i = 0; i < 4; ++i) Slot(static_cast<size_t>(i))->rotationStep = 1;
  // Exchanging the same two tiles twice restores the arrangement, so the turn is all that differs
  // from the solved board. Turning all four tiles alike doesn't make up for it.
  game.SwapPair(Slot(6), Slot(7));
  game.SwapPair(Slot(6), Slot(7));
  EXPECT_FALSE(game.AreAllPiecesHome());
}

TEST_F(MultiPicSwapTest, ALaterRoundListsEachBaseOnce) {
  record_.Rounds = 2;
  Lay(2, {"sea", "sky"});
  HOMMinigameMultiPicSwap& game = Multi();
  game.EndRound();
  // A tick of no length after EndRound is enough to have the second round laid out.
  game.Tick(0.0f);
  EXPECT_EQ(game.GetRound(), 2);
  EXPECT_EQ(game.GetBases().size(), 2u);
  EXPECT_EQ(game.GetPieces().size(), 8u);
  // Bases added again to the first round's list would make four for two pictures, which is the
  // shortage this message reports.
  EXPECT_EQ(log_.Count(kInsufficient), 0);
}

TEST_F(MultiPicSwapTest, WithoutBasesOnePictureGoesToTheDefaultPlace) {
  Lay(0, {"sea", "sky"});
  HOMMinigameMultiPicSwap& game = Multi();
  EXPECT_TRUE(log_.Contains("No valid bases to setup multipicswap!!"));
  // Only one of the two listed pictures is cut, giving four tiles instead of eight.
  ASSERT_EQ(game.GetPieces().size(), 4u);
  EXPECT_NEAR(Slot(0)->item->GetHomePosition().x, 0.1f, 1e-3f);
  EXPECT_NEAR(Slot(0)->item->GetHomePosition().y, 0.1f, 1e-3f);
}

}  // namespace
}  // namespace swap_test
