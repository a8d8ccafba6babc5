/*
 * Checks a swap game that cuts a picture into tiles by itself, from its parameter text through to
 * the pieces in the room. A typical test fills the item list, lets Auto build a game from a
 * parameter string and calls StartGame, which is when the tiles come into being. The results are
 * read back from two sides: the game's slots, which stay in row order whatever the shuffle does,
 * and the room's items, found by the names that the cut derives from the picture. Later tests
 * reuse the same room for several games, so leftover tiles matter as much as new ones.
 */
#include "minigames/swaps/hom_minigame_autopicswap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/minigames/swaps/picture_cut_fixture.h"

namespace swap_test {
namespace {

using AutoPicSwapTest = PictureSwapFixture;

// Sizes drop their fraction and go no lower than 2, so 3.7 gives 3 and 0 gives 2, while the border
// stays within 0 and 0.5. A width of 70000 passes here because the limit on cells acts only when
// the picture is cut.
TEST_F(AutoPicSwapTest, KeysAreHeldToTheirRanges) {
  struct Case {
    const char* parameters;
    int width;
    int height;
    float border;
  } cases[] = {
      {"", 4, 4, 0.0f},
      {"Width[1],Height[0]", 2, 2, 0.0f},
      {"Width[3.7],Height[5.2]", 3, 5, 0.0f},
      {"Border[0.8]", 4, 4, 0.5f},
      {"Border[-1]", 4, 4, 0.0f},
      {"Width[70000.5]", 70000, 4, 0.0f},
  };
  ListItems({"map"});
  for (const Case& c : cases) {
    // The comma goes in only after a case's own keys, so the empty case does not start with a
    // separator. The two keys added here are expected to have no effect: the getters below still
    // report false and 0.
    HOMMinigameAutoPicSwap& game = Auto(std::string(c.parameters) + (*c.parameters ? "," : "") +
                                        "UseLayoutRotate[1],Alignment[2]");
    EXPECT_EQ(game.GetWidth(), c.width) << c.parameters;
    EXPECT_EQ(game.GetHeight(), c.height) << c.parameters;
    EXPECT_FLOAT_EQ(game.GetBorder(), c.border) << c.parameters;
    EXPECT_FALSE(game.IsUseLayoutRotate());
    EXPECT_EQ(game.GetAlignment(), 0);
    EXPECT_TRUE(game.GetPieces().empty()) << "no piece before the game starts";
  }
}

TEST_F(AutoPicSwapTest, CutsAFramedPictureIntoTilesRowByRow) {
  // The picture covers 0.5 by 0.4. A border of 0.2 is shared by opposite sides, a tenth each: 0.05
  // wide at the left and right, 0.04 high at the top and bottom. The top and bottom strips run the
  // full width and the side strips fit between them, 0.4 - 2 * 0.04 = 0.32 high.
  ListEntries({"Item = \"map\", Params = \"pos[(0.2,0.1)]\""});
  Auto("Border[0.2]").StartGame();
  ExpectRect("map_border_top", Vec2(0.2f, 0.1f), Vec2(0.5f, 0.04f));
  ExpectRect("map_border_bottom", Vec2(0.2f, 0.46f), Vec2(0.5f, 0.04f));
  ExpectRect("map_border_left", Vec2(0.2f, 0.14f), Vec2(0.05f, 0.32f));
  ExpectRect("map_border_right", Vec2(0.65f, 0.14f), Vec2(0.05f, 0.32f));
  const float* top = RectOf(Find("map_border_top"));
  ASSERT_NE(top, nullptr);
  EXPECT_NEAR(top[0], 0.0f, 1e-5f);
  EXPECT_NEAR(top[1], 0.0f, 1e-5f);
  EXPECT_NEAR(top[2], 1.0f, 1e-5f);
  EXPECT_NEAR(top[3], 0.1f, 1e-5f);
  const float* right = RectOf(Find("map_border_right"));
  ASSERT_NE(right, nullptr);
  EXPECT_NEAR(right[0], 0.9f, 1e-5f);
  EXPECT_NEAR(right[1], 0.1f, 1e-5f);
  EXPECT_NEAR(right[2], 1.0f, 1e-5f);
  EXPECT_NEAR(right[3], 0.9f, 1e-5f);

  ASSERT_EQ(Game().GetPieces().size(), 16u);
  ASSERT_NE(Piece("map_autopicswap3_2"), nullptr);
  // Names count columns and rows from 1, slots from 0: column 3 of row 2 is slot 1 * 4 + 2 = 6.
  EXPECT_EQ(Names()[6], "map_autopicswap3_2");
  // The shuffle moved the tiles; their slots' places are where the cut laid them.
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      const size_t home = static_cast<size_t>(row * 4 + column);
      EXPECT_EQ(Names()[home], "map_autopicswap" + std::to_string(column + 1) + "_" + std::to_string(row + 1));
      const Vec2 place = Slot(home)->item->GetHomePosition();
      EXPECT_NEAR(place.x, 0.25f + column * 0.1f, 1e-3f);
      EXPECT_NEAR(place.y, 0.14f + row * 0.08f, 1e-3f);
      EXPECT_NEAR(Slot(home)->item->GetSize().x, 0.1f, 1e-5f);
      EXPECT_NEAR(Slot(home)->item->GetSize().y, 0.08f, 1e-5f);
    }
  }
  const float* tile = RectOf(Find("map_autopicswap3_2"));
  ASSERT_NE(tile, nullptr);
  // The tiles share what the border leaves of the texture, 0.1 to 0.9 both ways. Tile 3_2
  // therefore spans 0.5 to 0.7 across and 0.3 to 0.5 down.
  const float uA = 0.1f, vA = 0.1f, uB = 0.9f, vB = 0.9f;
  EXPECT_NEAR(tile[0], uA + 2.0f / 4 * (uB - uA), 1e-5f);
  EXPECT_NEAR(tile[1], vA + 1.0f / 4 * (vB - vA), 1e-5f);
  EXPECT_NEAR(tile[2], uA + 3.0f / 4 * (uB - uA), 1e-5f);
  EXPECT_NEAR(tile[3], vA + 2.0f / 4 * (vB - vA), 1e-5f);
  auto* uv = dynamic_cast<hom::HOMItemUVSprite*>(Find("map_autopicswap3_2"));
  ASSERT_NE(uv, nullptr);
  EXPECT_NEAR(uv->GetUV1().x, tile[0], 1e-6f);
  EXPECT_NEAR(uv->GetUV2().y, tile[3], 1e-6f);
}

TEST_F(AutoPicSwapTest, TheTileItemAnswersToItsKindInAnyCase) {
  hom::HOMItemSwapPiece piece(&room_);
  EXPECT_TRUE(piece.IsKindOf("SwapPiece"));
  EXPECT_TRUE(piece.IsKindOf("uvsprite"));
  EXPECT_FALSE(piece.IsKindOf("sprite"));
  // The type name and the kind test are separate answers: the name is "sprite", yet asking for
  // that kind fails.
  EXPECT_EQ(piece.GetTypeName(), "sprite");
  piece.SetPieceUV(Vec2(0.25f, 0.5f), Vec2(0.75f, 1.0f));
  const float* rect = static_cast<const float*>(piece.GetVariable("swappiece"));
  ASSERT_NE(rect, nullptr);
  EXPECT_FLOAT_EQ(rect[0], 0.25f);
  EXPECT_FLOAT_EQ(rect[3], 1.0f);
  // Compares addresses, so the variable must expose the piece's own corner and not a copy.
  EXPECT_EQ(piece.GetVariable("uv1"), &piece.GetUV1());
}

TEST_F(AutoPicSwapTest, BaseEntriesAndParamsPlaceThePicture) {
  struct Case {
    std::vector<std::string> entries;
    Vec2 position;
    int layer;
  } cases[] = {
      {{"Item = \"sea\""}, Vec2(0.1f, 0.1f), 0},
      {{"Item = \"stand\", CustomData = \"base[x]\"", "Item = \"sea\""}, Vec2(0.3f, 0.2f), 4},
      {{"Item = \"stand\", CustomData = \"BASE\"", "Item = \"sea\", Params = \"pos[(0.5,0.6)],layer[9]\""},
       Vec2(0.5f, 0.6f), 9},
  };
  // The stand's pixels 240 and 120 come out as 0.3 and 0.2, and its layer 5 puts the picture on 4,
  // one below. The picture's own pos and layer override both.
  AddItem("stand", 240, 120, 40, 40, 5);
  for (const Case& c : cases) {
    ListEntries(c.entries);
    Auto("Width[2],Height[2]").StartGame();
    ASSERT_EQ(Game().GetPieces().size(), 4u);
    // Without a border the first slot's home is the picture's upper left corner, so it shows where
    // the whole picture was placed.
    hom::HOMItem* first = Slot(0)->item.Get();
    EXPECT_NEAR(first->GetHomePosition().x, c.position.x, 1e-3f);
    EXPECT_NEAR(first->GetHomePosition().y, c.position.y, 1e-3f);
    EXPECT_EQ(first->GetLayer(), c.layer);
  }
}

TEST_F(AutoPicSwapTest, BadEntriesAreLoggedAndLeaveTheRoundEmpty) {
  ListEntries({"Item = \"gone\", CustomData = \"base\"", "Item = \"sea\""});
  Auto("Width[2],Height[2]").StartGame();
  EXPECT_TRUE(log_.Contains("Could not find item 'gone' in room!!"));
  // A missing base costs only the placement: the picture is still cut, at the default 0.1.
  EXPECT_NEAR(Slot(0)->item->GetHomePosition().x, 0.1f, 1e-3f);

  ListEntries({"Item = \"nothing\""});
  Auto().StartGame();
  EXPECT_TRUE(log_.Contains("Unable to use 'nothing' for autopicswap, image is not valid!!"));
  EXPECT_TRUE(Game().GetPieces().empty());
  EXPECT_TRUE(Game().AreAllPiecesHome()) << "a round without pieces is solved";

  // A base only places a picture and is not one to cut, so a list holding nothing else leaves the
  // round without a candidate.
  ListEntries({"Item = \"stand\", CustomData = \"base\""});
  AddItem("stand", 240, 120, 40, 40, 5);
  Auto().StartGame();
  EXPECT_TRUE(log_.Contains("No valid nodes available for minigame 'swap' during round 1 !!"));
  EXPECT_TRUE(Game().GetPieces().empty());

  ListEntries({"Item = \"sea\""});
  Auto("Width[300],Height[300]").StartGame();
  EXPECT_TRUE(Game().GetPieces().empty()) << "beyond the cell cap nothing is cut";
  EXPECT_EQ(LiveTiles("sea"), 0);
}

TEST_F(AutoPicSwapTest, RoundsDrawFromTheirEntriesAndRunToTheEnd) {
  record_.Rounds = 3;
  // One entry fits each round, so the first tile's name tells which entry was drawn.
  ListEntries({"Item = \"sea\", RoundMin = 1, RoundMax = 1", "Item = \"sky\", RoundMin = 2, RoundMax = 2",
               "Item = \"sun\", RoundMin = 3, RoundMax = 3"});
  HOMMinigameAutoPicSwap& game = Auto("Width[2],Height[2]");
  game.StartGame();
  EXPECT_EQ(game.GetRoundCount(), 3);
  EXPECT_EQ(game.GetRound(), 1);
  EXPECT_EQ(Names()[0], "sea_autopicswap1_1");
  EXPECT_FALSE(game.StartRound(1)) << "the holder's rounds are declined";

  // Ending a round only marks the next as pending. The following tick opens it, even with no time
  // elapsed, and until then the game must not count as over.
  game.EndRound();
  EXPECT_TRUE(game.IsNextRoundPending());
  EXPECT_FALSE(game.CheckGameOver());
  game.Tick(0.0f);
  EXPECT_FALSE(game.IsNextRoundPending());
  EXPECT_EQ(game.GetRound(), 2);
  EXPECT_EQ(Names()[0], "sky_autopicswap1_1");
  EXPECT_EQ(LiveTiles("sea"), 0) << "the old tiles are flagged for removal";
  EXPECT_EQ(LiveTiles("sky"), 4);

  // Asked during round 2: 0 to 0 sets no limit, and 2 to 1 passes although its maximum is already
  // behind. Only 3 to 3, which has yet to begin, is refused.
  EXPECT_TRUE(game.IsRoundInRange(0, 0));
  EXPECT_TRUE(game.IsRoundInRange(2, 1));
  EXPECT_TRUE(game.IsRoundInRange(1, 2));
  EXPECT_FALSE(game.IsRoundInRange(3, 3));
}

TEST_F(AutoPicSwapTest, OneRoundMakesEveryEntryACandidate) {
  // Rounds 4 to 5 would shut this entry out of round 1 if the range were applied in a game of one
  // round.
  ListEntries({"Item = \"sun\", RoundMin = 4, RoundMax = 5"});
  Auto("Width[2],Height[2]").StartGame();
  EXPECT_EQ(Game().GetPieces().size(), 4u);
}

TEST_F(AutoPicSwapTest, ClearPiecesRemovesOnlyTiles) {
  // Shares the tiles' sprite class but was not made by the cut, so clearing by class alone would
  // wrongly take it too.
  auto plain = std::make_unique<hom::HOMItemUVSprite>(&room_);
  plain->Init("plain", "sun", 0, 0, 0, 0, 1, "");
  hom::HOMItem* kept = plain.get();
  room_.AddItem(std::move(plain));
  ListEntries({"Item = \"sea\""});
  Auto("Width[2],Height[2],Border[0.1]").StartGame();
  ASSERT_EQ(Game().GetPieces().size(), 4u);
  Game().ClearPieces();
  EXPECT_TRUE(Game().GetPieces().empty());
  EXPECT_FALSE(kept->IsRemoved());
  // The border strips go with the tiles. The strip can still be found because removal flags the
  // item first and does not delete it at once.
  EXPECT_TRUE(Find("sea_border_left")->IsRemoved());
  EXPECT_EQ(LiveTiles("sea"), 0);
}

}  // namespace
}  // namespace swap_test
