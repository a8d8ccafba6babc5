// The tangram's set-up: the tangram file read into pieces and a layout, the scatter over the
// layout's waypoints, the rounds' files, the element images, the background's layers and the
// tangram files and records that do not read.
#include "minigames/tangram/hom_minigame_tanagram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/string_utils.h"
#include "hom/hom_verifier.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "tests/minigames/tangram/tangram_game_fixture.h"
#include "tests/support/sprite_fixtures.h"
#include "ui/run_state.h"
#include "ui/sprite_set.h"
#include "vfx/background/bg_element.h"
#include "vfx/background/custom_component_factory.h"

namespace tangram_test {
namespace {

using hom::HOMTanagramElementBase;
using hom::HOMTanagramPiece;

// Builds tangram games from small Lua files and records and checks the state they are in once set
// up. Make gives a game whose file is then loaded by hand, which leaves the pieces on their
// solutions; Start also scatters them over the waypoints of the room layout. Tests change the
// shared record, the tangram table or the files first and start afterwards, since a running game
// has already read them. The helpers compare where a piece lies with the waypoints or with its
// solution.
class TangramGameTest : public TangramGameFixture {
 protected:
  // The aligned positions of the layout's waypoints for an item of the size.
  std::vector<Vec2> Spots(const Vec2& size) const {
    // The aligned position depends on the item's size, so the spots of one piece cannot be reused
    // for a piece of another size.
    std::vector<Vec2> spots;
    for (const hom::HOMLayoutWaypoint* waypoint : game_->GetLayout()->GetWaypoints()) {
      spots.push_back(waypoint->GetAlignedPos(size));
    }
    return spots;
  }
  // The tolerance is about 0.014 of a pixel on a 1366 wide screen: rounding passes, a neighbouring
  // pixel does not.
  static bool Near(Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) < 1e-5f && std::fabs(a.y - b.y) < 1e-5f; }
  // Within the pixel the solution was truncated to.
  static bool AtHome(const HOMTanagramPiece* piece) {
    // A piece loaded at pixel 512.7 has its home at 512, so it counts as at home with a distance
    // of 0.7; a full pixel or more does not.
    const Vec2 d = Where(piece) - piece->GetHomePosition();
    return std::fabs(d.x) < 1.0f / 1366.0f && std::fabs(d.y) < 1.0f / 768.0f;
  }
};

// A data check that keeps the item names reported as used.
class NameVerifier : public hom::HOMVerifier {
 public:
  // The verifier is installed by pointer, so the destructor has to take it out again before the
  // object goes.
  NameVerifier() { Install(this); }
  ~NameVerifier() override { Install(nullptr); }
  void CheckRoom(const hom::RoomInfo&, const std::vector<hom::HOMItem*>&) override {}
  void RegisterItemName(const std::string& name) override { names.push_back(name); }
  std::vector<std::string> names;
};

TEST_F(TangramGameTest, TheFileBecomesNamedPiecesAtTheirSolutionsAndALayoutOfTheirCells) {
  // Installed ahead of the load, because the piece names are reported while the pieces are made.
  NameVerifier verifier;
  hom::HOMMinigameTanagram& game = Make();
  EXPECT_EQ(game.GetTag(), hom::HOMMinigameTanagram::kFamily);
  EXPECT_FLOAT_EQ(game.GetDragThreshold(), 4.0f / 1366.0f);
  ASSERT_TRUE(game.Load(game.GetTangramFile(1)));
  ASSERT_EQ(game.GetPieces().size(), 2u);
  EXPECT_EQ(Piece(0)->GetName(), "tg_piece001");
  EXPECT_EQ(Piece(1)->GetName(), "tg_piece002");
  EXPECT_EQ(Piece(0)->GetElementCount(), 2);
  EXPECT_EQ(Piece(0)->GetColour(), 0);
  EXPECT_EQ(Piece(1)->GetColour(), 1);
  // The solution is the default position, in whole pixels of the screen.
  for (const HOMTanagramPiece* piece : game.GetPieces()) {
    const Vec2 home = piece->GetHomePosition();
    // The added 0.001 keeps a float product such as 682.9999 from being floored to 682 when the
    // home is really pixel 683.
    EXPECT_FLOAT_EQ(home.x * 1366.0f, std::floor(home.x * 1366.0f + 0.001f));
    EXPECT_LT(std::fabs(home.x - Where(piece).x), 1.0f / 1366.0f);
    EXPECT_TRUE(piece->IsActive());
  }
  EXPECT_NEAR(Piece(1)->GetCentre().x, 0.5f, 1e-6f);
  // The layout carries every element; the room owns all of them and never stores them.
  hom::HOMTanagramLayout* layout = game.GetTangramLayout();
  ASSERT_NE(layout, nullptr);
  // Two elements of the first piece and one of the second.
  EXPECT_EQ(layout->GetElementCount(), 3);
  // Two pieces, the layout and the one item that was in the room before; Clear brings the count
  // back to 1.
  EXPECT_EQ(room_.GetItems().size(), 4u);
  EXPECT_EQ(layout->GetLayer(), -1);
  EXPECT_EQ(Piece(0)->GetLayer(), -3);
  // While the data check runs, the names count as used.
  EXPECT_NE(std::find(verifier.names.begin(), verifier.names.end(), "tg_piece002"), verifier.names.end());

  // The pieces lie on their cells: dropped where they are, they are placed and complete it.
  for (HOMTanagramPiece* piece : game.GetPieces()) piece->SetPlaced(layout->TryPlace(*piece));
  EXPECT_TRUE(game.IsComplete());
  // Loading again replaces them.
  ASSERT_TRUE(game.Load(game.GetTangramFile(1)));
  // Old pieces and the old layout must leave the room on a reload, or the count would grow to 7.
  // The new pieces start unplaced, hence the incomplete tangram.
  EXPECT_EQ(room_.GetItems().size(), 4u);
  EXPECT_FALSE(game.IsComplete());
}

TEST_F(TangramGameTest, AFreshStartScattersThePiecesOverTheWaypointsWithRandomSteps) {
  hom::HOMMinigameTanagram& game = Start();
  ASSERT_EQ(game.GetPieces().size(), 2u);
  std::vector<Vec2> taken;
  for (const HOMTanagramPiece* piece : game.GetPieces()) {
    const std::vector<Vec2> spots = Spots(piece->GetSize());
    const auto spot = std::find_if(spots.begin(), spots.end(), [&](Vec2 s) { return Near(s, Where(piece)); });
    // Stops the test before the iterator is dereferenced below.
    ASSERT_NE(spot, spots.end()) << piece->GetName();
    taken.push_back(*spot);
    EXPECT_GE(piece->GetRotationStep(), 0);
    EXPECT_LT(piece->GetRotationStep(), 8);
    // Eight steps make a full turn, so step 3 stands at 135 degrees.
    EXPECT_FLOAT_EQ(piece->GetRotation(), piece->GetRotationStep() * 45.0f);
  }
  // A waypoint is used up by the piece it is given to; two pieces must not share one.
  EXPECT_FALSE(Near(taken[0], taken[1]));
  EXPECT_FALSE(log.Contains(MSG_BADDATA, "Not enough waypoints"));

  // A restart scatters again; the steps drawn differ at least somewhere over a few restarts.
  std::set<std::string> arrangements;
  // One restart could draw the same arrangement by chance, so six are collected in a set and only
  // two different ones are required.
  for (int i = 0; i < 6; ++i) {
    game.RestartGame();
    std::string arrangement;
    for (const HOMTanagramPiece* piece : game.GetPieces()) {
      arrangement += std::to_string(piece->GetRotationStep()) + "@" + std::to_string(Where(piece).x) + " ";
    }
    arrangements.insert(arrangement);
  }
  EXPECT_GT(arrangements.size(), 1u);
}

TEST_F(TangramGameTest, TooFewWaypointsLeaveTheLastPieceAtItsSolution) {
  record_.CustomData = "Trio";
  record_.Layout = "pair";
  hom::HOMMinigameTanagram& game = Start();
  ASSERT_EQ(game.GetPieces().size(), 3u);
  // Three pieces need three waypoints. The shortage is logged but does not stop the scatter: the
  // first piece still moves, and the last stays home with step 0.
  EXPECT_TRUE(log.Contains(MSG_BADDATA, "Not enough waypoints in layout pair, need at least 3"));
  EXPECT_TRUE(AtHome(Piece(2)));
  EXPECT_EQ(Piece(2)->GetRotationStep(), 0);
  EXPECT_FALSE(AtHome(Piece(0)));

  struct Case {
    const char* layout;
    const char* line;
  };
  // Here no piece has a spot to go to, so all three stay home. The two log lines differ, so a
  // message left by the first row cannot satisfy the second.
  const Case cases[] = {
      {"bare", "No valid waypoints found to randomize tangram pieces in layout bare!"},
      {"", "Can't randomize tangram pieces if there is no valid layout!"},
  };
  for (const Case& c : cases) {
    record_.Layout = c.layout;
    Start();
    EXPECT_TRUE(log.Contains(MSG_BADDATA, c.line)) << c.line;
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(AtHome(Piece(i))) << i;
  }
}

TEST_F(TangramGameTest, RoundTwoLoadsTheNumberedLayoutAndFile) {
  hom::HOMMinigameHolder holder;
  // The index counts from zero: 1 is round 2, which loads the file ending in _002.
  holder.SetRoundIndex(1);
  hom::HOMMinigameTanagram& game = Make();
  game.SetHolder(&holder);
  EXPECT_EQ(game.GetTangramFile(2), "tangram/garden_002.lua");
  EXPECT_EQ(game.GetTangramFile(12), "tangram/garden_012.lua");
  game.StartGame();
  ASSERT_EQ(game.GetPieces().size(), 1u);
  // The solution is centred on 0.6, but the home position is cut to a whole pixel, so the centre
  // may be off by up to one.
  EXPECT_NEAR(Piece(0)->GetHomePosition().x + Piece(0)->GetSize().x * 0.5f, 0.6f, 1.0f / 1366.0f);
  // The board_002 waypoints, not the first round's.
  const std::vector<Vec2> spots = Spots(Piece(0)->GetSize());
  EXPECT_NEAR(game.GetLayout()->GetWaypoints()[0]->pos.x, 0.3f, 1e-6f);
  EXPECT_TRUE(std::any_of(spots.begin(), spots.end(), [&](Vec2 s) { return Near(s, Where(Piece(0))); }));
  // The holder is a local and goes at the end of this body, while the fixture's game lives on; it
  // must not keep the pointer.
  game.SetHolder(nullptr);
}

TEST_F(TangramGameTest, TheImageSetsGoToTheBasesInOrder) {
  ui::SpriteSet& sprites = ui::SpriteSet::Instance();
  std::vector<std::string> names = {"ov_a", "ov_b"};
  // Each colour set is a prefix with twelve numbered sprites, _001 to _012, whereas an overlay set
  // is the name of a single sprite.
  for (const char* prefix : {"col_a", "col_b"}) {
    for (int k = 1; k <= 12; ++k) names.push_back(FormatString("%s_%.3d", prefix, k));
  }
  for (const std::string& name : names) {
    graphics.AddImage("img/" + name + ".png", 4, 4);
    sprites.AddSprite(MakeSpriteDesc(name, "img/" + name + ".png"));
  }
  // The lists are split at a comma with a space as well as at a bar; the n-th name belongs to the
  // n-th base of the grid.
  tangrams_ = WriteAndReadTable<hom::TangramData>(
      dir, R"({ { Name = "Garden", File = "garden", OverlayImageSet = "ov_a, ov_b", ColorImageSet = "col_a|col_b" },
                { Name = "Short", File = "garden", OverlayImageSet = "ov_b", ColorImageSet = "col_b" } })");
  // The class is handed a raw pointer, so it has to be given the new table before Start looks the
  // record up.
  hom::HOMMinigameTanagram::UseTangramTable(tangrams_.get());
  Start();
  const auto& bases = game_->GetGrid()->GetElementBases();
  ASSERT_EQ(bases.size(), 2u);
  auto file = [&](size_t base, int image) { return bases[base]->GetImage(image).GetFileName(); };
  EXPECT_NE(file(0, HOMTanagramElementBase::kOverlayImage).find("ov_a"), std::string::npos);
  EXPECT_NE(file(1, HOMTanagramElementBase::kOverlayImage).find("ov_b"), std::string::npos);
  // Images count from 0 and sprite names from 1: image 0 is col_a_001 and image 11 is col_a_012.
  for (int k = 0; k < 12; ++k) {
    EXPECT_NE(file(0, k).find(FormatString("col_a_%.3d", k + 1)), std::string::npos) << k;
    EXPECT_NE(file(1, k).find(FormatString("col_b_%.3d", k + 1)), std::string::npos) << k;
  }
  // A base beyond the lists keeps what the grid gave it.
  record_.CustomData = "Short";
  Start();
  // Fetched anew, since the bases read above belong to the earlier start.
  const auto& again = game_->GetGrid()->GetElementBases();
  EXPECT_NE(again[0]->GetImage(HOMTanagramElementBase::kOverlayImage).GetFileName().find("ov_b"), std::string::npos);
  EXPECT_FALSE(again[1]->GetImage(HOMTanagramElementBase::kOverlayImage).HasImage());
  EXPECT_FALSE(again[1]->GetImage(0).HasImage());
  // The game ends before the UI state is reset, so it is not running while that state goes.
  End();
  ui::ResetUIState();
}

// A background element that notes which layer drew it.
class LayerNote : public background::BGElement {
 public:
  explicit LayerNote(background::BGScene* scene) : BGElement(scene) {}
  static std::unique_ptr<background::BGElement> Make(background::BGScene* scene) {
    return std::make_unique<LayerNote>(scene);
  }
  // Draws nothing through the graphics, so any draw recorded in the test below comes from the game
  // itself.
  void Render(Vec2, float) override { Notes().push_back(GetSort() < 0.0f ? "back" : "front"); }
  // The factory makes the elements, so the test has no handle on them; a static list lets them all
  // write to one place. It lasts for the whole run and must be cleared before use.
  static std::vector<std::string>& Notes() {
    static std::vector<std::string> notes;
    return notes;
  }
};

TEST_F(TangramGameTest, TheBackgroundsBackLayerDrawsInTheScenePassAndItsFrontLayerAfterTheOverlaps) {
  // The type has to be registered before Start, which reads the scene that names it.
  background::CustomComponentFactory::Instance().Register("tangram_layer_note", &LayerNote::Make, 0, nullptr);
  dir.Write("scenes/garden_bg.lua", R"(BGScene = { Info = { }, Background = {
    { Type = "tangram_layer_note", Pos = { 0.5, 0.5 }, Size = { 0.2, 0.2 }, Sort = -1 },
    { Type = "tangram_layer_note", Pos = { 0.5, 0.5 }, Size = { 0.2, 0.2 }, Sort = 1 } } })");
  tangrams_ = WriteAndReadTable<hom::TangramData>(
      dir, R"({ { Name = "Trio", File = "trio", BGScene = "scenes/garden_bg.lua" } })");
  hom::HOMMinigameTanagram::UseTangramTable(tangrams_.get());
  record_.CustomData = "Trio";
  hom::HOMMinigameTanagram& game = Start();
  ASSERT_NE(game.GetBackground(), nullptr);
  // Two squares on the first one's cell: the overlap shows over the room's pass, under the front
  // layer.
  for (size_t i = 0; i < 2; ++i) {
    Piece(i)->SetRotation(0);
    Piece(i)->SetPosition(Piece(0)->GetHomePosition(), hom::Placement::kAbsolute);
    // The second piece is accepted although its cell is already taken; overlapping is allowed and
    // shows as the overlay instead.
    ASSERT_TRUE(game.GetTangramLayout()->TryPlace(*Piece(i)));
  }

  // Both records are emptied after the set-up, so that what follows comes from the two render
  // calls alone.
  LayerNote::Notes().clear();
  graphics.Clear();
  game.Render(Vec2(), 1.0f);
  EXPECT_EQ(LayerNote::Notes(), std::vector<std::string>({"back"}));
  // The overlap must not be drawn in the scene pass, or items drawn later in the room would cover
  // it.
  EXPECT_TRUE(graphics.Draws().empty());
  game.RenderOver(Vec2(), 1.0f);
  EXPECT_EQ(LayerNote::Notes(), std::vector<std::string>({"back", "front"}));
  ASSERT_FALSE(graphics.Draws().empty());
  // The record names no overlay set, so the overlap is drawn in the fallback colour, which
  // identifies the first draw as the overlay.
  EXPECT_EQ(graphics.Draws()[0].vertices[0].colour,
            HOMTanagramElementBase::FallbackColour(HOMTanagramElementBase::kOverlayImage));
}

TEST_F(TangramGameTest, TangramFilesThatDoNotReadLeaveAGameWithoutPieces) {
  struct Case {
    const char* text;
    bool layout;  // the layout was read before the file failed
  };
  // The rows fail one step later each time: the syntax, the type of the global, the grid's name,
  // its file, a path that climbs out of the folder, the layout and last the pieces. Only the last
  // gets far enough to leave a layout.
  const Case cases[] = {
      {"Tangram = {", false},
      {"Tangram = 3", false},
      {"Tangram = { Layout = { }, Pieces = { } }", false},
      {"Tangram = { Grid = \"grids/none.lua\", Layout = { }, Pieces = { } }", false},
      {"Tangram = { Grid = \"../grids/two.lua\", Layout = { }, Pieces = { } }", false},
      {"Tangram = { Grid = \"grids/two.lua\", Pieces = { } }", false},
      {"Tangram = { Grid = \"grids/two.lua\", Layout = { } }", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Each row rewrites the same path, so the cached script state is dropped first; otherwise an
    // earlier text could be read again.
    script::StateCache::Instance().Reset();
    dir.Write("tangram/garden.lua", c.text);
    // Cleared per row, so the message checked below cannot come from the row before.
    log.Clear();
    hom::HOMMinigameTanagram& game = Start();
    EXPECT_TRUE(log.Contains(MSG_BADDATA, "Cannot load layout."));
    EXPECT_TRUE(game.GetPieces().empty());
    EXPECT_EQ(game.GetTangramLayout() != nullptr, c.layout);
    // Without a layout the round never completes; with one but no pieces it completes at once.
    EXPECT_EQ(game.IsComplete(), c.layout);
    game.CheckGameOver();
    EXPECT_EQ(game.IsRoundEnded(), c.layout);
  }
  // An absolute grid path is refused like every data path.
  script::StateCache::Instance().Reset();
  // The grid file is the one the last row above read without trouble, so the refusal is due to the
  // form of the path.
  dir.Write("tangram/garden.lua", "Tangram = { Grid = \"" + dir.File("grids/two.lua") + "\", Layout = { }, Pieces = { } }");
  Start();
  EXPECT_EQ(game_->GetTangramLayout(), nullptr);

  // Pieces naming no base lose those elements; a piece left without any is dropped.
  script::StateCache::Instance().Reset();
  dir.Write("tangram/garden.lua", R"(Tangram = { Grid = "grids/two.lua", Layout = { }, Pieces = {
    { Pos = { 0.3, 0.3 }, Elements = { { Idx = 5 } } }, "not a piece",
    { Image = "shapes/gone.png", Pos = { 0.5, 0.3 }, Elements = { { Idx = 0 }, { Idx = -1 } } } } })");
  Start();
  // The first piece loses its only element to index 5 and is dropped, and the string is skipped.
  // The third keeps index 0 and loses -1, which leaves one piece with one element.
  ASSERT_EQ(game_->GetPieces().size(), 1u);
  EXPECT_EQ(Piece(0)->GetElementCount(), 1);
  // An image that cannot be loaded is only logged; the piece stays in the game.
  EXPECT_TRUE(log.Contains(MSG_ERROR, "Cannot load imageshapes/gone.png"));
}

TEST_F(TangramGameTest, ARecordWithoutItsListOrTangramStillStarts) {
  record_.ItemList = "no_such_list";
  hom::HOMMinigameTanagram& game = Start();
  EXPECT_TRUE(log.Contains(MSG_BADDATA, "Warning! Could not find itemlist no_such_list for minigame tg !!!"));
  // A missing item list costs a warning and nothing more: the pieces load and are scattered as
  // usual.
  EXPECT_EQ(game.GetPieces().size(), 2u);
  const std::vector<Vec2> spots = Spots(Piece(0)->GetSize());
  EXPECT_TRUE(std::any_of(spots.begin(), spots.end(), [&](Vec2 s) { return Near(s, Where(Piece(0))); }));

  record_.CustomData = "Nowhere";
  log.Clear();
  Start();
  // CustomData is the name looked up in the tangram table. An unknown one gives a null info, and
  // the start goes through without pieces.
  EXPECT_EQ(game_->GetTangramInfo(), nullptr);
  EXPECT_TRUE(game_->GetPieces().empty());
  EXPECT_TRUE(log.Contains(MSG_BADDATA, "Cannot load layout."));
}

TEST_F(TangramGameTest, SavingWritesAFileThatLoadsTheSamePieces) {
  hom::HOMMinigameTanagram& game = Make();
  // Nothing is loaded yet, so there is nothing to save and the call reports failure.
  EXPECT_FALSE(game.Save(dir.File("tangram/saved.lua")));
  ASSERT_TRUE(game.Load(game.GetTangramFile(1)));
  ASSERT_TRUE(game.Save(dir.File("tangram/saved.lua")));
  // Copied by value, because the load below replaces the piece it was read from.
  const Vec2 centre = Piece(0)->GetCentre();
  // Saving took the full path, whereas loading takes one relative to the data folder; absolute
  // data paths are refused.
  ASSERT_TRUE(game.Load("tangram/saved.lua"));
  ASSERT_EQ(game.GetPieces().size(), 2u);
  EXPECT_NEAR(Piece(0)->GetCentre().x, centre.x, 1e-5f);
  EXPECT_EQ(game.GetTangramLayout()->GetElementCount(), 3);
  EXPECT_FALSE(game.Save(dir.File("no/such/folder/saved.lua")));
  EXPECT_TRUE(log.Contains(MSG_ERROR, "Unable to open file!"));
  game.Clear();
  EXPECT_TRUE(game.GetPieces().empty());
  EXPECT_EQ(game.GetTangramLayout(), nullptr);
  // The pieces and the layout leave the room with Clear, and the item that was there before them
  // stays.
  EXPECT_EQ(room_.GetItems().size(), 1u);
}

}  // namespace
}  // namespace tangram_test
