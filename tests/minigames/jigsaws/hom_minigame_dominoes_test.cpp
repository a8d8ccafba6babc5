// Dominoes over the jigsaw fixture: tiles of 100 × 80 pixels (turned: 80 × 100). The start tiles
// A "3|5" and B "5|6" lie on the right half with one tile's gap between them (centres (750, 240)
// and (950, 240)); the deck holds the pictures t12, t26, t53 and the double t55; the layout has
// four waypoints and a volume over the left half of the screen.
#include "minigames/jigsaws/hom_minigame_dominoes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/log.h"
#include "graphics/dd_man.h"
#include "hom/items/hom_item_factory.h"
#include "hom/minigame/hom_layout.h"
#include "tests/minigames/jigsaws/jigsaw_fixture.h"
#include "tests/support/quad_bounds.h"
#include "tests/support/sprite_fixtures.h"
#include "ui/sprite_set.h"

namespace jigsaw_test {
namespace {

using hom::HOMDominoTile;
using hom::HOMMinigameDominoes;

// The parameter string most games here are made with. The picture it names is registered by the
// fixture at 100 × 80, the size of a lying tile.
constexpr const char* kHint = "HintImage['pics/hint.png']";

// A start tile: a room item of the pixel size with its top-left corner at (x, y).
struct StartTile {
  std::string name;
  // Becomes the CustomData of the tile's list entry: the two numbers, with or without square
  // brackets, or a word such as Decoy.
  std::string data;
  int x = 0;
  int y = 0;
  int width = 100;
  int height = 80;
};

// The family's own form: an unlimited deck refills the hand, and picking up a hand tile sends
// the others home.
class RefillingDominoes : public HOMMinigameDominoes {
 public:
  using HOMMinigameDominoes::HOMMinigameDominoes;
  bool IsHandEmpty() const override { return GetHand().empty(); }
};

// A test lays the tiles, then the board, and then makes or plays the game, since the game reads
// the tables and the room that those steps fill. To lay tiles a second time within one test, call
// Finish first.
class DominoesTest : public JigsawFixture {
 protected:
  DominoesTest() {
    for (const char* name : {"t12", "t26", "t53", "t55"}) Picture(name, 100, 80);
    // Ten pixels lower than the other lying tiles, for the test of a picture that does not agree
    // with the game's tile size.
    Picture("t99", 100, 70);
    Picture("v14", 80, 100);
    graphics_.AddImage("pics/hint.png", 100, 80);
    // Items the factory is asked to build of the sprite kind become FakeItem, the same class
    // LayTiles uses for the start tiles, so dealt tiles and laid tiles behave alike in the tests.
    hom::HOMItemFactory::Instance().Register(hom::HOMItemFactory::kSpriteKind,
                                             [](hom::HOMRoom* room) { return std::make_unique<FakeItem>(room); });
    record_.Type = "dominoes";
    record_.ItemAnim = "jigsawrec";
  }
  // The game goes first, while the tables and singletons it may still use are in place. The
  // factory and the sprite set outlive the fixture, so they are reset to keep this test's pictures
  // and creator out of the next one.
  ~DominoesTest() override {
    EndCurrent();
    kind_.reset();
    hom::HOMItemFactory::Instance().Reset();
    ui::SpriteSet::Instance().Reset();
  }

  // Registers the picture twice under one name: as an image with its pixel size and as a sprite
  // that points to that image. A deck entry names the sprite, and the tile's size comes from the
  // image.
  void Picture(const std::string& name, uint32_t width, uint32_t height) {
    graphics_.AddImage("pics/" + name + ".png", width, height);
    ui::SpriteSet::Instance().AddSprite(MakeSpriteDesc(name, "pics/" + name + ".png"));
  }
  // The item list: the start tiles (room items) and the deck entries ("name|fields").
  void LayTiles(const std::vector<StartTile>& starts, const std::vector<std::string>& deck) {
    std::string records = "{";
    std::string entries = "{";
    for (const StartTile& tile : starts) {
      // A start tile needs a record in the item table as well as an entry in the list; a deck
      // entry gets only the list entry, and having no item in the room is what sets it apart.
      records += " { Name = '" + tile.name + "', IsVisible = true, IsActive = true },";
      entries += " { Name = \"parts\", Item = \"" + tile.name + "\", CustomData = \"" + tile.data + "\" },";
    }
    for (const std::string& line : deck) {
      // Splits at the first bar only, so the bar between the numbers survives: "t12|CustomData =
      // "1|2"" gives the item t12 and the field CustomData = "1|2". A line without a bar becomes
      // an entry with an item and no further fields.
      const size_t bar = line.find('|');
      entries += " { Name = \"parts\", Item = \"" + line.substr(0, bar) + "\"" +
                 (bar == std::string::npos ? std::string() : ", " + line.substr(bar + 1)) + " },";
    }
    items_ = data_.Read<hom::ItemData>(records + " }");
    // The item class and the room tables are given plain pointers, so items_ and lists_ must stay
    // alive for as long as a game or an item may read them. Assigning a new table destroys the old
    // one, which is why a running game has to be finished first.
    hom::HOMItem::UseItemTable(items_.get());
    lists_ = data_.Read<hom::ItemListData>(entries + " }");
    hom::RoomTables::UseItemLists(lists_.get());
    for (const StartTile& tile : starts) {
      auto item = std::make_unique<FakeItem>(&room_);
      item->Init(tile.name, "", tile.x, tile.y, tile.width, tile.height, 5, "");
      item->SetActive(true);
      room_.AddItem(std::move(item));
    }
  }
  void LayGame(const std::string& t12Fields = "CustomData = \"1|2\"") {
    // The numbers are chosen so that the whole deck can be laid: t55 joins A's 5 to B's 5, t26
    // meets B's 6, t12 meets the 2 of t26, and t53 stands on the double with its 5. A has brackets
    // and B has none, so both spellings are used throughout.
    LayTiles({{"A", "[3|5]", 700, 200}, {"B", "5|6", 900, 200}},
             {"t12|" + t12Fields, "t26|CustomData = \"[2|6]\"", "t53|CustomData = \"5|3\"", "t55|CustomData = \"5|5\""});
    LayBoard(4);
  }
  // Makes the game without starting it: nothing is dealt or fixed into the chain yet, but the
  // start tiles already have their pieces and numbers. Tests of pure geometry or of options stop
  // here.
  HOMMinigameDominoes& MakeDominoes(const std::string& parameters = kHint) {
    return static_cast<HOMMinigameDominoes&>(MakeKind(std::make_unique<hom::HOMMinigameDominoesGame>(&room_), parameters));
  }
  HOMMinigameDominoes& Play(const std::string& parameters = kHint) {
    HOMMinigameDominoes& game = MakeDominoes(parameters);
    game.StartGame();
    return game;
  }
  // Ends and deletes the game, before the item list it reads is replaced.
  void Finish() {
    EndCurrent();
    kind_.reset();
  }
  HOMMinigameDominoes& Dominoes() const { return static_cast<HOMMinigameDominoes&>(*Game()); }
  // Null for a piece that is no domino, such as a decoy.
  HOMDominoTile* Tile(const std::string& name) const { return Dominoes().TileOf(PieceOf(name)); }
  // Stands the tile's item with its centre at the pixel point, turned to the rotation index.
  void Stand(const std::string& name, float x, float y, int rotation) {
    hom::HOMItem* item = Find(name);
    // An item's position is its top-left corner, so half its size is taken off the centre: a 100 ×
    // 80 tile centred on (850, 240) is put at (800, 200).
    const Vec2 half = item->GetSize() * 0.5f;
    // Written straight into the piece. RotatePiece would also take a chain tile off the chain,
    // which a mere change of pose must not do.
    PieceOf(name)->rotation = rotation;
    item->SetPosition(Px(x, y) - half, hom::Placement::kAbsolute);
  }
  // Stands the tile there and drops it.
  void Drop(const std::string& name, float x, float y, int rotation) {
    Stand(name, x, y, rotation);
    // Calls the drop directly, without a press or a frame, so the outcome depends only on the pose
    // set above and not on the pointer.
    Dominoes().PlacePieceInSlot(PieceOf(name), 0);
  }
  // The whole line: t55 in the gap, t26 and t12 to the right of B, each showing its second number
  // to the left, t53 upright above t55.
  void LayLine() {
    Drop("t55", 850, 240, 0);
    // At rotation 2 a lying tile shows its second number on the left, so t26 turns its 6 to B and
    // leaves its 2 open on the right. t12 must come after it, because its own 2 has nothing to
    // meet until t26 is in the chain.
    Drop("t26", 1050, 240, 2);
    Drop("t12", 1150, 240, 2);
  }
  // Counts the hint pictures drawn since the recording was last cleared, so a test clears
  // graphics_ right before the render it wants to measure.
  int HintDraws() const {
    return static_cast<int>(std::count_if(graphics_.Draws().begin(), graphics_.Draws().end(),
                                          [](const RecordingGraphics::Draw& draw) { return draw.texture == "pics/hint.png"; }));
  }
  void ExpectNoHint(const std::string& parameters) {
    LayGame();
    HOMMinigameDominoes& game = Play(parameters);
    // A tile is held on purpose: with a working picture this same state draws three hints, so a
    // count of zero is due to the parameters and not to an empty hand slot.
    Press("t12");
    ASSERT_EQ(game.GetDragSlot(0).held, PieceOf("t12"));
    graphics_.Clear();
    game.RenderOver(Vec2(), 1.0f);
    EXPECT_EQ(HintDraws(), 0);
  }
  static bool InChain(const HOMMinigameDominoes& game, const HOMDominoTile* tile) {
    return std::find(game.GetChain().begin(), game.GetChain().end(), tile) != game.GetChain().end();
  }
  static bool InHand(const HOMMinigameDominoes& game, const HOMDominoTile* tile) {
    return std::find(game.GetHand().begin(), game.GetHand().end(), tile) != game.GetHand().end();
  }
};

void ExpectNear(const Vec2& actual, const Vec2& expected) {
  // Positions are fractions of the screen. Scaling each axis back to 1366 × 768 makes the
  // tolerance a hundredth of a pixel both ways; comparing the raw fractions would be stricter on
  // one axis than on the other.
  EXPECT_NEAR(actual.x * 1366.0f, expected.x * 1366.0f, 0.01f);
  EXPECT_NEAR(actual.y * 768.0f, expected.y * 768.0f, 0.01f);
}

TEST_F(DominoesTest, ChainTilesGetTheSocketsOfTheirLying) {
  struct Row {
    int side;
    bool neighbourVertical;
    float dx;
    float dy;
  };
  // Offsets in pixels from the tile's centre.
  const std::vector<Row> horizontal = {{hom::kSideLeft, false, -100, 0}, {hom::kSideRight, false, 100, 0},
                                       {hom::kSideLeft, true, -90, 0},   {hom::kSideRight, true, 90, 0},
                                       {hom::kSideUp, true, 0, -90},     {hom::kSideDown, true, 0, 90}};
  // The upright tile mirrors this: lying neighbours at left and right are 40 + 50 = 90 away, and
  // above and below there is room for both a lying one at 90 and an upright one at 50 + 50 = 100.
  const std::vector<Row> vertical = {{hom::kSideLeft, false, -90, 0}, {hom::kSideRight, false, 90, 0},
                                     {hom::kSideUp, false, 0, -90},   {hom::kSideDown, false, 0, 90},
                                     {hom::kSideUp, true, 0, -100},   {hom::kSideDown, true, 0, 100}};
  // The two lie far enough apart not to become neighbours, and the deck is empty, so the sockets
  // come from each tile's own pose alone.
  LayTiles({{"H", "1|2", 700, 200}, {"V", "3|4", 1000, 400, 80, 100}}, {});
  LayBoard(4);
  HOMMinigameDominoes& game = Play();
  ExpectNear(game.GetHorizontalSize(), Px(100, 80));
  ExpectNear(game.GetVerticalSize(), Px(80, 100));
  struct Chained {
    const char* name;
    const std::vector<Row>* rows;
    Vec2 centre;
  } const tiles[] = {{"H", &horizontal, Px(750, 240)}, {"V", &vertical, Px(1040, 450)}};
  for (const Chained& chained : tiles) {
    SCOPED_TRACE(chained.name);
    const std::vector<Row>& rows = *chained.rows;
    const Vec2 centre = chained.centre;
    const HOMDominoTile* tile = Tile(chained.name);
    ASSERT_TRUE(tile);
    ASSERT_EQ(tile->sockets.size(), rows.size());
    // Compared index by index, so the order in which the game builds the sockets is part of what
    // is checked.
    for (size_t i = 0; i < rows.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(tile->sockets[i].side, rows[i].side);
      EXPECT_EQ(tile->sockets[i].neighbourVertical, rows[i].neighbourVertical);
      ExpectNear(tile->sockets[i].position, centre + Px(rows[i].dx, rows[i].dy));
    }
  }
}

TEST_F(DominoesTest, OrientationDecidesWhichNumberFacesEachSide) {
  LayTiles({{"H12", "1|2", 700, 100},
            {"V12", "1|2", 900, 100, 80, 100},
            {"H35", "3|5", 700, 300},
            {"H55", "5|5", 900, 300},
            {"V55", "5|5", 700, 500, 80, 100},
            {"V56", "5|6", 900, 500, 80, 100}},
           {});
  // Not started: orientation and matching depend only on a tile's picture and rotation, so the
  // tiles need no place in a chain and rotations can be set freely.
  HOMMinigameDominoes& game = MakeDominoes();
  // A picture drawn lying is one quarter turn ahead of one drawn upright, wrapping after 3:
  // rotation 0 gives orientation 1, and rotation 3 gives (3 + 1) % 4 = 0. Orientation, unlike
  // rotation, therefore means the same for both kinds of picture.
  const int horizontalOrientation[] = {1, 2, 3, 0};
  for (int rotation = 0; rotation < 4; ++rotation) {
    SCOPED_TRACE(rotation);
    PieceOf("H12")->rotation = rotation;
    PieceOf("V12")->rotation = rotation;
    EXPECT_EQ(game.GetOrientation(*Tile("V12")), rotation);
    EXPECT_EQ(game.GetOrientation(*Tile("H12")), horizontalOrientation[rotation]);
    EXPECT_EQ(game.LiesVertically(*Tile("V12")), rotation % 2 == 0);
  }
  // The number on the up, left, down and right side by orientation; -1 for none.
  const int faced[4][4] = {{1, -1, 2, -1}, {-1, 1, -1, 2}, {2, -1, 1, -1}, {-1, 2, -1, 1}};
  for (int o = 0; o < 4; ++o) {
    // V12 is drawn upright, so setting its rotation sets the orientation directly.
    PieceOf("V12")->rotation = o;
    for (int side = 0; side < 4; ++side) {
      SCOPED_TRACE(std::to_string(o) + " " + std::to_string(side));
      const std::optional<int> value = game.FacedValue(*Tile("V12"), side);
      EXPECT_EQ(value.value_or(-1), faced[o][side]);
    }
  }
  struct Case {
    const char* tile;
    const char* chain;
    // The side of the chain tile at which the other one is laid, not the side of the tile being
    // laid.
    int side;
    bool matches;
  } const cases[] = {
      // A double across the end shows its number on both long sides.
      {"V55", "H55", hom::kSideRight, true},
      {"V55", "H55", hom::kSideLeft, true},
      {"V55", "H35", hom::kSideRight, true},
      {"V55", "H35", hom::kSideLeft, false},
      // A tile across the end that is no double never matches.
      {"V56", "H55", hom::kSideRight, false},
      {"V56", "H55", hom::kSideLeft, false},
      // Below a vertical double: along its axis only a double lying across answers.
      {"H55", "V55", hom::kSideDown, true},
      {"H35", "V55", hom::kSideDown, false},
      // Along the axis the touching halves count.
      {"H35", "H55", hom::kSideRight, false},
      {"H55", "H35", hom::kSideRight, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tile) + " beside " + c.chain + " " + std::to_string(c.side));
    // These tiles keep rotation 0, so the lying H35 shows 3 on its left and 5 on its right. That
    // is why the double fits on its right and fails on its left.
    EXPECT_EQ(game.ValuesMatch(Tile(c.tile), Tile(c.chain), c.side), c.matches);
  }
}

TEST_F(DominoesTest, NumbersAreReadFromTheCustomData) {
  LayTiles({{"S1", "[3|5]", 600, 100},
            {"S2", "5|6", 720, 100},
            {"S3", "7", 840, 100},
            {"S4", "|4", 960, 100},
            {"S5", "x|y", 1080, 100},
            {"S6", "Decoy", 1200, 100}},
           {"t12|CustomData = \"[1|2]\"", "t26|CustomData = \"2|6\"", "t53|CustomData = \"x[5|3]\"",
            "t55|CustomData = \"5\""});
  LayBoard(4);
  // The deck's numbers can only be looked up through pieces, and those exist once the deck has
  // been dealt, hence a started game with a waypoint for each entry.
  HOMMinigameDominoes& game = Play();
  struct Case {
    const char* name;
    int first;
    // A part that is missing or not a number reads as 0: "7" gives 7 and 0, "|4" gives 0 and 4,
    // and "x|y" gives 0 twice.
    int second;
  } const cases[] = {{"S1", 3, 5}, {"S2", 5, 6}, {"S3", 7, 0}, {"S4", 0, 4}, {"S5", 0, 0},
                     {"t12", 1, 2}, {"t26", 2, 6}, {"t53", 5, 3}, {"t55", 5, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HOMDominoTile* tile = Tile(c.name);
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->first, c.first);
    EXPECT_EQ(tile->second, c.second);
  }
  EXPECT_TRUE(PieceOf("S6")->decoy);
  // A decoy keeps its jigsaw piece but gets no domino tile, so code that goes from a piece to its
  // tile must expect null.
  EXPECT_EQ(Tile("S6"), nullptr);
  EXPECT_FALSE(game.IsPieceCorrect(PieceOf("S6")));

  // With custom correct sprites the name is the sprite's, never the numbers.
  Finish();
  // Here the text before the bracket is the sprite's name. "_done[2|3]" still yields 2 and 3,
  // while "_done" alone has no numbers and reads as 0.
  LayTiles({{"C1", "_done[2|3]", 600, 300}, {"C2", "_done", 720, 300}}, {});
  MakeDominoes("CustomCorrectSprite[1]");
  EXPECT_EQ(Tile("C1")->first, 2);
  EXPECT_EQ(Tile("C1")->second, 3);
  EXPECT_EQ(Tile("C2")->first, 0);
}

TEST_F(DominoesTest, TheRecordCannotTurnOffTheOptionsTheGameFixes) {
  LayGame();
  HOMMinigameDominoes& game =
      MakeDominoes("RotateAngles[2], DarkenIncorrect[1], EnableDragReturn[1], ConstrainDragReturn[1], SnapSensitivity[2]");
  EXPECT_EQ(game.GetRotateAngles(), 4);
  EXPECT_FALSE(game.IsDarkenIncorrect());
  EXPECT_FALSE(game.IsEnableDragReturn());
  EXPECT_FALSE(game.IsConstrainDragReturn());
  EXPECT_TRUE(game.IsAlwaysReshuffle());
  EXPECT_FLOAT_EQ(game.GetSnapSensitivity(), 2.0f);
  EXPECT_TRUE(game.IsResettable());
}

TEST_F(DominoesTest, StartTilesAreFixedIntoTheChainAndTheDeckIsDealtOntoTheWaypoints) {
  LayGame();
  HOMMinigameDominoes& game = Play();
  EXPECT_TRUE(game.GetStartTiles().empty());
  ASSERT_EQ(game.GetChain().size(), 2u);
  EXPECT_EQ(game.GetChain()[0], Tile("A"));
  EXPECT_EQ(game.GetChain()[1], Tile("B"));
  for (const char* name : {"A", "B"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(Tile(name)->fixed);
    EXPECT_TRUE(PieceOf(name)->placed);
    // A fixed tile stays on the board but can no longer be clicked or picked up.
    EXPECT_FALSE(Find(name)->IsActive());
    EXPECT_FALSE(game.CanPickPiece(PieceOf(name)));
  }
  // A tile's gap apart, the two are not linked.
  EXPECT_EQ(Tile("A")->neighbours[hom::kSideRight], nullptr);

  ASSERT_EQ(game.GetHand().size(), 4u);
  // Names and waypoints are gathered in sets, so the order of dealing does not matter, and four
  // different waypoints prove that no two tiles share one.
  std::set<std::string> dealt;
  std::set<const hom::HOMLayoutWaypoint*> places;
  for (const HOMDominoTile* tile : game.GetHand()) {
    hom::HOMItem* item = tile->piece->item.Get();
    ASSERT_TRUE(item);
    dealt.insert(item->GetName());
    places.insert(tile->waypoint);
    // The tile and the layout each record the waypoint, and the two records have to agree.
    EXPECT_EQ(game.GetLayout()->GetWaypointItem(tile->waypoint), item);
    EXPECT_FALSE(tile->fixed);
    EXPECT_FALSE(tile->piece->placed);
    EXPECT_TRUE(item->IsActive());
    EXPECT_EQ(CountAnim("show " + item->GetName()), 2) << "dealt, then shown with every piece";
  }
  EXPECT_EQ(dealt, (std::set<std::string>{"t12", "t26", "t53", "t55"}));
  EXPECT_EQ(places.size(), 4u);
  // Each count is down to zero, yet the deck does not report itself exhausted: four tiles filled
  // four waypoints, so no waypoint was left for which the deck had nothing to give.
  EXPECT_FALSE(game.IsDeckExhausted());
  for (const hom::HOMDominoDeckEntry& kind : game.GetDeck()) EXPECT_EQ(kind.count, 0);
}

TEST_F(DominoesTest, AnEntryIsDealtAsOftenAsItsCount) {
  // Each case deals a picture of its own: the items a game dealt stay in the room after it.
  struct Case {
    const char* entry;
    size_t dealt;
    // True when the deck ran out before the waypoints did. One tile or three leave some of the
    // four waypoints open, while Count[-1] has no limit and fills them all.
    bool exhausted;
  } const cases[] = {
      {"t12|CustomData = \"1|2\"", 1, true},
      {"t26|CustomData = \"2|6\", Params = \"Count[3]\"", 3, true},
      {"t53|CustomData = \"5|3\", Params = \"Count[-1]\"", 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    LayTiles({}, {c.entry});
    LayBoard(4);
    HOMMinigameDominoes& game = Play();
    EXPECT_EQ(game.GetHand().size(), c.dealt);
    EXPECT_EQ(game.IsDeckExhausted(), c.exhausted);
    int empty = 0;
    for (hom::HOMLayoutWaypoint* waypoint : game.GetLayout()->GetWaypoints()) {
      if (!game.GetLayout()->GetWaypointItem(waypoint)) ++empty;
    }
    // Dealing must leave the other waypoints really free in the layout: 4 - 1 = 3 for the single
    // tile, 1 for the count of three and none for the unlimited entry.
    EXPECT_EQ(empty, 4 - static_cast<int>(c.dealt));
    Finish();
  }
}

TEST_F(DominoesTest, WithoutWaypointsTheHandStaysEmptyAndTheGameIsOver) {
  LayTiles({{"A", "[3|5]", 700, 200}}, {"t12|CustomData = \"1|2\""});
  LayBoard(0);
  HOMMinigameDominoes& game = Play();
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "No valid waypoints found for dominoes minigame!!"));
  EXPECT_TRUE(game.GetHand().empty());
  // Starting with nothing to deal onto reports the bad board but does not end the round; that
  // takes the explicit check below.
  EXPECT_FALSE(game.IsRoundEnded());
  game.CheckGameOver();
  EXPECT_TRUE(game.IsRoundEnded());
}

TEST_F(DominoesTest, ATilePictureOfAnotherSizeIsReportedAndUsed) {
  // A sets the tile size to 100 × 80. t99 is 100 × 70 and matches neither pose, so it is reported,
  // while v14 is 80 × 100, exactly the turned size, and passes as a picture drawn upright.
  LayTiles({{"A", "[3|5]", 700, 200}}, {"t99|CustomData = \"1|2\"", "v14|CustomData = \"1|4\""});
  LayBoard(4);
  HOMMinigameDominoes& game = Play();
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Warning!! Dominoes tile 't99' inconsistent size!!"));
  EXPECT_FALSE(log_.Contains("Dominoes tile 'v14'"));
  EXPECT_TRUE(InHand(game, Tile("t99")));
  EXPECT_TRUE(Tile("v14")->authoredVertical);
}

TEST_F(DominoesTest, AHandTileIsCorrectWhereItFitsAnOpenEndAndMatchesEveryEndItFits) {
  LayGame();
  HOMMinigameDominoes& game = Play();
  struct Case {
    const char* tile;
    float x;
    float y;
    int rotation;
    bool correct;
  } const cases[] = {
      // In the gap the double meets A's 5 and B's 5.
      {"t55", 850, 240, 0, true},
      {"t55", 880, 210, 0, true},
      // Beyond the snap distance of half a tile's height.
      {"t55", 891, 240, 0, false},
      // Near both ends it must match both: 5 on the left suits A, 3 on the right not B.
      {"t53", 850, 240, 0, false},
      // To the right of B its 6 must face B.
      {"t26", 1050, 240, 2, true},
      {"t26", 1050, 240, 0, false},
      // Left of A the board is a forbidden volume.
      {"t53", 650, 240, 2, false},
      // Nowhere near an end.
      {"t12", 1200, 500, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tile) + " at " + std::to_string(c.x));
    // Each case moves the tile without dropping it, so the chain stays A and B for the whole
    // table.
    Stand(c.tile, c.x, c.y, c.rotation);
    EXPECT_EQ(game.IsPieceCorrect(PieceOf(c.tile)), c.correct);
  }
  Stand("t55", 870, 250, 0);
  ASSERT_TRUE(game.IsPieceCorrect(PieceOf("t55")));
  // The check does more than answer: for a correct tile it sets the piece's home to the corner of
  // the socket it fits, here centre (850, 240) less half a tile. The drop relies on this to snap
  // the tile exactly into line.
  ExpectNear(PieceOf("t55")->home, Px(800, 200));
  EXPECT_TRUE(game.IsPieceCorrect(PieceOf("A"))) << "a chain tile";
}

TEST_F(DominoesTest, WithAnEmptyChainEveryHandTileIsCorrect) {
  LayTiles({}, {"t12|CustomData = \"1|2\"", "t26|CustomData = \"2|6\""});
  LayBoard(4);
  HOMMinigameDominoes& game = Play();
  // Neither the odd place nor the quarter turn matters, for there is no end to fit and no number
  // to match. This is how a game without start tiles gets its first tile.
  Stand("t12", 100, 100, 1);
  EXPECT_TRUE(game.IsPieceCorrect(PieceOf("t12")));
  EXPECT_TRUE(game.IsPieceCorrect(PieceOf("t26")));
}

TEST_F(DominoesTest, ACorrectDropJoinsTheChainAndGivesUpItsWaypoint) {
  LayGame();
  HOMMinigameDominoes& game = Play();
  // Kept before the drop, because joining the chain clears the tile's own waypoint.
  hom::HOMLayoutWaypoint* waypoint = Tile("t55")->waypoint;
  Drop("t55", 870, 250, 0);
  HOMDominoTile* tile = Tile("t55");
  EXPECT_TRUE(PieceOf("t55")->placed);
  EXPECT_TRUE(InChain(game, tile));
  EXPECT_FALSE(InHand(game, tile));
  // Between two ends it closes both.
  EXPECT_EQ(Tile("A")->neighbours[hom::kSideRight], tile);
  EXPECT_EQ(tile->neighbours[hom::kSideLeft], Tile("A"));
  EXPECT_EQ(Tile("B")->neighbours[hom::kSideLeft], tile);
  EXPECT_EQ(tile->neighbours[hom::kSideRight], Tile("B"));
  EXPECT_EQ(tile->sockets.size(), 6u);
  // Dropped 20 pixels right and 10 below the socket, the tile is pulled onto it.
  ExpectNear(Where(Find("t55")), Px(800, 200));
  EXPECT_EQ(tile->waypoint, nullptr);
  EXPECT_EQ(game.GetLayout()->GetWaypointItem(waypoint), nullptr);
  EXPECT_EQ(game.GetLayout()->GetItemWaypoint(Find("t55")), nullptr);
  // The game form deals no new tile onto the freed waypoint.
  EXPECT_EQ(game.GetHand().size(), 3u);
  // A closed end is open to no other tile.
  Stand("t53", 950, 240, 0);
  EXPECT_FALSE(game.IsPieceCorrect(PieceOf("t53")));

  Drop("t12", 1000, 500, 0);
  EXPECT_FALSE(PieceOf("t12")->placed) << "a wrong drop";
  EXPECT_TRUE(InHand(game, Tile("t12")));

  Drop("t26", 1050, 240, 2);
  Drop("t12", 1150, 240, 2);
  // t53 is still in the hand, so the game goes on.
  EXPECT_FALSE(game.CheckGameOver());
  EXPECT_FALSE(game.IsRoundEnded());
  // Upright above the double, its 5 at the bottom.
  Drop("t53", 850, 150, 1);
  ASSERT_TRUE(PieceOf("t53")->placed);
  EXPECT_EQ(Tile("t55")->neighbours[hom::kSideUp], Tile("t53"));
  EXPECT_TRUE(game.GetHand().empty());
  game.CheckGameOver();
  EXPECT_TRUE(game.IsRoundEnded());
}

TEST_F(DominoesTest, OnlyEndTilesCanBeTakenBackAndTheyReturnToTheHand) {
  LayGame();
  HOMMinigameDominoes& game = Play();
  LayLine();
  ASSERT_TRUE(InChain(game, Tile("t12")));
  // Between two neighbours: inactive and not to be picked up.
  for (const char* name : {"t55", "t26"}) {
    SCOPED_TRACE(name);
    // With t55 and t26 laid, each has a neighbour on both sides. Taking out either would break the
    // line in two, so only t12, which has one neighbour, may leave.
    EXPECT_FALSE(game.CanPickPiece(PieceOf(name)));
    EXPECT_FALSE(Find(name)->IsActive());
  }
  Press("t26");
  EXPECT_EQ(game.GetDragSlot(0).held, nullptr);
  // Lets the button go away from the tiles, so that the press on t12 below counts as a new one.
  Frame(Vec2(0.99f, 0.99f), "", false);

  EXPECT_TRUE(game.CanPickPiece(PieceOf("t12")));
  Press("t12");
  EXPECT_EQ(game.GetDragSlot(0).held, PieceOf("t12"));
  HOMDominoTile* tile = Tile("t12");
  // Picking up an end undoes all that the drop did: chain, hand, placed flag, sockets and the link
  // on both tiles. A link left on t26 would keep its right end closed for good.
  EXPECT_FALSE(InChain(game, tile));
  EXPECT_TRUE(InHand(game, tile));
  EXPECT_FALSE(PieceOf("t12")->placed);
  EXPECT_TRUE(tile->sockets.empty());
  EXPECT_EQ(tile->neighbours[hom::kSideLeft], nullptr);
  EXPECT_EQ(Tile("t26")->neighbours[hom::kSideRight], nullptr);
  EXPECT_TRUE(Find("t26")->IsActive()) << "an end again";
  EXPECT_EQ(tile->waypoint, nullptr) << "stays where it is until it is dropped or the game reset";
}

TEST_F(DominoesTest, TurningAChainTileTakesItOffTheChain) {
  LayGame();
  HOMMinigameDominoes& game = Play();
  LayLine();
  // One step back from rotation 2 leaves 1. The turned tile no longer shows its 2 to t26, so it
  // cannot stay linked and goes back to the hand, which also opens t26 again.
  game.RotatePiece(PieceOf("t12"), nullptr, -1);
  EXPECT_EQ(PieceOf("t12")->rotation, 1);
  EXPECT_FALSE(InChain(game, Tile("t12")));
  EXPECT_TRUE(InHand(game, Tile("t12")));
  EXPECT_TRUE(Find("t26")->IsActive());
}

TEST_F(DominoesTest, ResetTakesTheLaidTilesBackLastToFirstAndReturnsTheUnplacedToTheDeck) {
  LayGame();
  HOMMinigameDominoes& game = Play();
  Drop("t55", 850, 240, 0);
  Drop("t26", 1050, 240, 2);
  hom::HOMLayout* layout = game.GetLayout();
  // One of the two freed waypoints is taken by something else.
  std::vector<hom::HOMLayoutWaypoint*> free;
  for (hom::HOMLayoutWaypoint* waypoint : layout->GetWaypoints()) {
    if (!layout->GetWaypointItem(waypoint)) free.push_back(waypoint);
  }
  ASSERT_EQ(free.size(), 2u);
  ASSERT_TRUE(layout->PlaceItem(AddItem("blocker", 0, 0, 5), free[0], hom::SnapToWaypoint::kNo));
  hom::HOMLayoutWaypoint* home53 = Tile("t53")->waypoint;
  // Moves t53 off its waypoint without dropping it, so it stays in the hand but has a way to go
  // home.
  Stand("t53", 1100, 500, 0);
  // The calls made while dealing are dropped, so the counts below belong to the reset alone.
  Anim().calls.clear();
  const size_t pieces = game.GetPieces().size();

  game.ResetGame(0);
  EXPECT_EQ(game.GetChain().size(), 2u) << "the start tiles stay";
  // t26 came off last, so it is first to take a waypoint; t55 finds none left.
  EXPECT_EQ(Tile("t26")->waypoint, free[1]);
  ExpectNear(Where(Find("t26")), free[1]->GetAlignedPos(Find("t26")->GetSize()));
  EXPECT_EQ(layout->GetWaypointItem(free[1]), Find("t26"));
  EXPECT_FALSE(PieceOf("t26")->placed);
  EXPECT_EQ(Tile("B")->neighbours[hom::kSideRight], nullptr);
  // A tile without a waypoint cannot stay in the hand: its item leaves the room, its piece is
  // deleted and its deck entry gains one, from 0 back to 1. Pointers to such a tile or piece must
  // not be kept across a reset.
  EXPECT_EQ(Find("t55"), nullptr);
  EXPECT_EQ(game.GetPieces().size(), pieces - 1);
  // t12 and t53, which were never laid, and t26, which got the free waypoint.
  EXPECT_EQ(game.GetHand().size(), 3u);
  const auto kind = std::find_if(game.GetDeck().begin(), game.GetDeck().end(),
                                 [](const hom::HOMDominoDeckEntry& each) { return each.entry->Item == "t55"; });
  ASSERT_NE(kind, game.GetDeck().end());
  EXPECT_EQ(kind->count, 1);
  EXPECT_FALSE(game.IsDeckExhausted());
  // A tile moved off its waypoint goes back through the item animation's move, turned again.
  EXPECT_EQ(CountAnim("move t53"), 1);
  ExpectNear(Where(Find("t53")), home53->GetAlignedPos(Find("t53")->GetSize()));
  EXPECT_EQ(CountAnim("move t12"), 0) << "already on its waypoint";
}

TEST_F(DominoesTest, WhileATileIsHeldTheFreeSocketsThatFitItShowTheHint) {
  LayGame();
  HOMMinigameDominoes& game = Play();
  Press("t12");
  ASSERT_EQ(game.GetDragSlot(0).held, PieceOf("t12"));
  graphics_.Clear();
  game.RenderOver(Vec2(), 1.0f);
  // Lying: A's right end and B's two ends (A's left lies in the volume).
  ASSERT_EQ(HintDraws(), 3);
  std::vector<float> lefts;
  for (const RecordingGraphics::Draw& draw : graphics_.Draws()) {
    if (draw.texture != "pics/hint.png") continue;
    const QuadBox box = QuadBoundsOf(draw.vertices, 0, false);
    EXPECT_NEAR(box.right - box.left, 100.0f, 1.0f);
    EXPECT_NEAR(box.bottom - box.top, 80.0f, 1.0f);
    lefts.push_back(std::round(box.left));
  }
  std::sort(lefts.begin(), lefts.end());
  // The hint's left edge is the socket's centre less 50. The gap's centre, 850, belongs to both A
  // and B and is drawn once for each, giving 800 twice; B's right end at 1050 gives 1000.
  EXPECT_EQ(lefts, (std::vector<float>{800.0f, 800.0f, 1000.0f}));

  // Upright: the crosswise sockets, all but A's left.
  PieceOf("t12")->rotation = 1;
  graphics_.Clear();
  game.RenderOver(Vec2(), 1.0f);
  // A lying tile has four crosswise sockets, one on each side, so A and B have eight together,
  // less the one in the volume.
  EXPECT_EQ(HintDraws(), 7);
  EXPECT_EQ(game.ShowHint(nullptr), 0);

  // A frame with the button up lets the tile go, and the hints must stop with it.
  Frame(Centre("t12"), "t12", false);
  ASSERT_EQ(game.GetDragSlot(0).held, nullptr);
  graphics_.Clear();
  game.RenderOver(Vec2(), 1.0f);
  EXPECT_EQ(HintDraws(), 0) << "nothing held";
}

TEST_F(DominoesTest, TheDebugPassBoxesEverySocketByWhetherItsSideIsTaken) {
  LayGame();
  HOMMinigameDominoes& game = Play();
  Drop("t55", 850, 240, 0);
  Press("t12");
  ASSERT_EQ(game.GetDragSlot(0).held, PieceOf("t12"));
  // The debug shapes are shared by the whole program, so they are cleared before the pass and
  // again after reading, to keep them out of other tests.
  dd::DDMan& shapes = dd::DDMan::Instance();
  shapes.Clear();
  game.RenderDebug(Vec2(), 1.0f);
  int taken = 0;
  int free = 0;
  for (const dd::Box2D& box : shapes.GetBoxes()) {
    // Red boxes mark sockets whose side is taken, yellow ones free sockets; boxes of any other
    // colour do not belong to the sockets and are skipped.
    if (box.colour != 0x80ff0000u && box.colour != 0x80ffff00u) continue;
    ++(box.colour == 0x80ff0000u ? taken : free);
    // Each box has the size of the held tile, even at a socket meant for a crosswise neighbour.
    EXPECT_NEAR(std::fabs(box.b.x - box.a.x) * 1366.0f, 100.0f, 0.01f) << "the held tile's size";
    EXPECT_NEAR(std::fabs(box.b.y - box.a.y) * 768.0f, 80.0f, 0.01f);
  }
  shapes.Clear();
  // Six sockets on each of A, B and t55; two each on A's right and B's left, four on t55's ends.
  EXPECT_EQ(taken, 8);
  // A's left sockets are among these although they lie in the forbidden volume: unlike the hint,
  // this pass looks only at whether the side is taken.
  EXPECT_EQ(free, 10);
}

TEST_F(DominoesTest, TheRefillingFormDealsAgainAndSendsTheOtherHandTilesHome) {
  LayTiles({{"A", "[3|5]", 700, 200}, {"B", "5|6", 900, 200}}, {"t55|CustomData = \"5|5\""});
  LayBoard(4);
  auto& game = static_cast<HOMMinigameDominoes&>(MakeKind(std::make_unique<RefillingDominoes>(&room_), kHint));
  game.StartGame();
  ASSERT_EQ(game.GetHand().size(), 4u) << "no count: unlimited";
  EXPECT_EQ(game.GetDeck()[0].count, -1);
  // Every tile dealt here is a t55, so a lookup by name cannot tell them apart and the test goes
  // through the hand by index.
  HOMDominoTile* laid = game.GetHand()[1];
  hom::HOMLayoutWaypoint* freed = laid->waypoint;
  // The corner of the gap between A and B, where the double fits both 5s.
  laid->piece->item.Get()->SetPosition(Px(800, 200), hom::Placement::kAbsolute);
  game.PlacePieceInSlot(laid->piece, 0);
  ASSERT_TRUE(laid->piece->placed);
  // One tile left for the chain and another was dealt at once, added at the end of the hand.
  ASSERT_EQ(game.GetHand().size(), 4u);
  EXPECT_EQ(game.GetHand().back()->waypoint, freed) << "dealt onto the freed waypoint";

  HOMDominoTile* moved = game.GetHand()[0];
  moved->piece->item.Get()->SetPosition(Px(1200, 500), hom::Placement::kAbsolute);
  // Picking up one hand tile sends back a different one that lay astray; the moved tile itself is
  // not touched by the test again.
  game.OnItemPickup(game.GetHand()[2]->piece->item.Get());
  ExpectNear(Where(moved->piece->item.Get()), moved->waypoint->GetAlignedPos(moved->piece->item.Get()->GetSize()));
}

TEST_F(DominoesTest, WithoutAHintImageNoHintIsDrawn) { ExpectNoHint(""); }

// This path was never given to the fake graphics, so the parameter is well formed but there is no
// picture behind it.
TEST_F(DominoesTest, AnImageThatDoesNotLoadDrawsNoHint) { ExpectNoHint("HintImage['pics/none.png']"); }

TEST_F(DominoesTest, TheSnapDistanceIsHalfATileOnceTheSizesAreSet) {
  LayTiles({}, {"t12|CustomData = \"1|2\""});
  LayBoard(4);
  float plainX = 0.0f;
  float plainY = 0.0f;
  // A plain jigsaw game gives the value to compare with. It is copied out first, since making the
  // dominoes game below replaces that game.
  Make().GetSnapDistance(&plainX, &plainY);
  HOMMinigameDominoes& game = MakeDominoes();
  ASSERT_FALSE(game.AreSizesSet());
  float x = 0.0f;
  float y = 0.0f;
  game.GetSnapDistance(&x, &y);
  EXPECT_FLOAT_EQ(x, plainX);
  EXPECT_FLOAT_EQ(y, plainY);
  // There is no start tile, so the sizes are known only once the first tile has been dealt from
  // the deck.
  game.StartGame();
  ASSERT_TRUE(game.AreSizesSet());
  game.GetSnapDistance(&x, &y);
  // Half of the tile's height, 80 / 2 = 40 pixels, on both axes. As fractions the two differ, 40 /
  // 1366 against 40 / 768, so that the snap area stays square on the screen.
  EXPECT_NEAR(x * 1366.0f, 40.0f, 0.01f);
  EXPECT_NEAR(y * 768.0f, 40.0f, 0.01f);
}

TEST_F(DominoesTest, TheOutsideWinPlacesEveryPieceAndEndsTheRound) {
  LayGame();
  HOMMinigameDominoes& game = Play();
  game.Win();
  for (const auto& piece : game.GetPieces()) EXPECT_TRUE(piece->placed);
  // Win marks the pieces as placed but does not move the tiles from the hand to the chain. The
  // check must therefore accept the round as over with tiles still in the hand.
  EXPECT_FALSE(game.GetHand().empty());
  game.CheckGameOver();
  EXPECT_TRUE(game.IsRoundEnded());
}

}  // namespace
}  // namespace jigsaw_test
