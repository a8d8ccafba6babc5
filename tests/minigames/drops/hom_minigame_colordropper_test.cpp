// The colour drop: its pieces from CustomData, the room items they bind, tints and images of the
// colours dropped, the selection at the mouse as an icon or a cursor, the item effects, and a
// game played to the win through its holder and brought back from a save.
#include "minigames/drops/hom_minigame_colordropper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/file_io.h"
#include "core/log.h"
#include "core/vfs.h"
#include "graphics/vertex.h"
#include "hom/data/item_data.h"
#include "hom/familybases/hom_minigame_colordrop_savedata.h"
#include "hom/hom_sys_opt.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/minigame/hom_minigame_save_store.h"
#include "tests/minigames/drops/drop_game_fixture.h"
#include "tests/support/byte_image.h"
#include "tests/support/keyword_store.h"
#include "tests/support/sprite_fixtures.h"
#include "ui/sprite_set.h"

namespace drops_test {
namespace {

using hom::HOMMinigameColorDropper;

// Shared base of the tests here. Items stay in the room for the whole test, while games are built
// from piece lists, so one test can build several games over the same items.
class ColorDropperTest : public DropGameTest {
 protected:
  // Hides the fixture's template of the same name, so tests pass a piece list alone. The qualified
  // call inside is needed because plain Make would find this non-template method.
  Journaled<HOMMinigameColorDropper>& Make(const std::vector<Piece>& pieces) {
    return DropGameTest::Make<HOMMinigameColorDropper>(pieces);
  }
  // A red and a blue pot and the vase "vase" of the CustomData, with their coloured items.
  Journaled<HOMMinigameColorDropper>& OneVase(const std::string& vase) {
    // Looked up before being added, so calls in a loop reuse the items instead of adding
    // duplicates. An item therefore enters the next pass with the tint or image the last pass gave
    // it.
    for (const char* name : {"potred", "potblue", "vasered", "vaseblue", "vasegreen", "vase"}) {
      if (!Find(name)) Item(name);
    }
    // Both pots share one entry name and are told apart by colour, binding potred and potblue. No
    // item called plain "pot" is added here, so the PropertyAsImage cases rely on the pots still
    // being found by name and colour.
    return Make({{"pot", "src[red]"}, {"pot", "src[blue]"}, {"vase", vase}});
  }
};

// A bracketed text is a source for the prefixes src, S and source, and a target for another prefix
// such as vase. Without brackets it is a target whose first field is the key and whose second is
// the starting colour: "red;blue|x" gives key red and initial blue, and the x is ignored.
TEST_F(ColorDropperTest, CustomDataMakesSourcesAndTargetsWithTheirStartingColours) {
  const struct {
    const char* text;
    bool isSource;
    const char* key;
    const char* initial;
  } cases[] = {
      {"src[red]", true, "red", ""},       {"S[blue]", true, "blue", ""},       {"source[green]", true, "green", ""},
      {"vase[red]", false, "red", ""},     {"red,blue", false, "red", "blue"},  {"red;blue|x", false, "red", "blue"},
      {"red", false, "red", ""},
  };
  // Built without pieces, since the game serves only as the parser; each case fills a fresh
  // DropPiece, so no field carries over from the case before.
  HOMMinigameColorDropper& game = Make({});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    DropPiece piece;
    ASSERT_TRUE(game.ParseCustomData(&piece, c.text));
    EXPECT_EQ(piece.isSource, c.isSource);
    EXPECT_EQ(piece.key, c.key);
    EXPECT_EQ(piece.initial, c.initial);
  }
}

TEST_F(ColorDropperTest, AnEntryBindsItsOwnNameWithPropertyAsImageElseItsNameAndColour) {
  Item("pot");
  Item("potred");
  const std::vector<Piece> pieces = {{"pot", "red"}};
  // Both "pot" and "potred" are in the room, so the parameter alone decides which of them the same
  // piece list binds.
  EXPECT_EQ(NameOf(Make(pieces).GetEntries().at(0)->item.Get()), "potred");
  Parameters("PropertyAsImage");
  EXPECT_EQ(NameOf(Make(pieces).GetEntries().at(0)->item.Get()), "pot");

  // Neither "pot" nor "potblue" without the switch: the entry is dropped, both lines logged.
  Parameters("");
  // "pot" is in the room, yet it is no substitute for the absent "potblue" while the switch is
  // off. The source beside it binds "potred" and must survive the loss of its neighbour.
  HOMMinigameColorDropper& missing = Make({{"pot", "blue"}, {"pot", "src[red]"}});
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Could not find item potblue in room!"));
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Unable to initialize CustomData for item pot !"));
  ASSERT_EQ(missing.GetEntries().size(), 1u);
  EXPECT_TRUE(missing.GetEntries()[0]->isSource);

  // An entry without CustomData is left out by the base, the game still plays.
  log_.Clear();
  HOMMinigameColorDropper& bare = Make({{"pot", ""}, {"pot", "src[red]"}});
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Item pot from ItemList does not have valid CustomData property!"));
  EXPECT_EQ(bare.GetEntries().size(), 1u);
}

// Names are compared whole: "PINK" matches, but "pink " with its trailing space does not and gives
// white, as an unlisted or empty name does.
TEST_F(ColorDropperTest, TheTintTableIgnoresCaseAndGivesWhiteForAnyOtherName) {
  const struct {
    const char* name;
    Vec4 tint;
  } cases[] = {
      {"red", {1, 0, 0, 1}},        {"green", {0, 1, 0, 1}},       {"BLUE", {0, 0, 1, 1}},
      {"yellow", {1, 1, 0, 1}},     {"Orange", {1, 0.5f, 0, 1}},   {"cyan", {0, 1, 1, 1}},
      {"purple", {0.5f, 0, 1, 1}},  {"brown", {0.5f, 0.25f, 0, 1}}, {"PINK", {1, 0.5f, 0.5f, 1}},
      {"pink ", {1, 1, 1, 1}},      {"teal", {1, 1, 1, 1}},        {"", {1, 1, 1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("'") + c.name + "'");
    const Vec4 tint = HOMMinigameColorDropper::TintOf(c.name);
    EXPECT_FLOAT_EQ(tint.x, c.tint.x);
    EXPECT_FLOAT_EQ(tint.y, c.tint.y);
    EXPECT_FLOAT_EQ(tint.z, c.tint.z);
    EXPECT_FLOAT_EQ(tint.w, 1.0f);
  }
}

TEST_F(ColorDropperTest, ColorOnlyTintsTheTargetAndWithColorCorrectOnlyOnlyTheRightColour) {
  record_.ItemAnim = "droprecord";
  const auto tintOf = [this](const char* item) { return Find(item)->GetColor(); };
  for (const bool correctOnly : {false, true}) {
    SCOPED_TRACE(correctOnly);
    Parameters(correctOnly ? "ColorOnly, ColorCorrectOnly" : "ColorOnly");
    HOMMinigameColorDropper& game = OneVase("red");
    game.StartGame();
    // Cleared after StartGame so that the image count below covers the two drops and not the
    // starting colours.
    Anims().calls.clear();
    Drop(game, "potblue", "vasered");
    // Blue on a vase that needs red tints it (0,0,1), or leaves it white (1,1,1) with
    // ColorCorrectOnly. The second pass reuses the item the first pass left red, so white also
    // shows that the old tint is gone. Blue is 1 either way, which is why z has no condition.
    EXPECT_FLOAT_EQ(tintOf("vasered").x, correctOnly ? 1.0f : 0.0f);
    EXPECT_FLOAT_EQ(tintOf("vasered").y, correctOnly ? 1.0f : 0.0f);
    EXPECT_FLOAT_EQ(tintOf("vasered").z, 1.0f);
    // The colour dropped is recorded even when ColorCorrectOnly keeps it from being shown: state
    // and display are separate.
    EXPECT_EQ(PieceOf(game, "vasered")->current, "blue");
    Drop(game, "potred", "vasered");
    EXPECT_FLOAT_EQ(tintOf("vasered").x, 1.0f);
    EXPECT_FLOAT_EQ(tintOf("vasered").y, 0.0f);
    EXPECT_FLOAT_EQ(tintOf("vasered").z, 0.0f);
    EXPECT_FLOAT_EQ(tintOf("vasered").w, 1.0f);
    // A tint changes no image.
    EXPECT_EQ(std::count_if(Anims().calls.begin(), Anims().calls.end(),
                            [](const std::string& call) { return call.rfind("image ", 0) == 0; }),
              0);
    EXPECT_EQ(Find("vasered")->GetImage(), "vasered");
  }
}

// With ColorCorrectOnly a wrong drop shows the starting colour: "red,green" hit by blue gives
// "vasegreen", and plain "red", having no starting colour, gives "vase". PropertyAsImage leaves
// out the name, giving "blue" or "green". The match number is not the piece's correct flag: red on
// red without ColorCorrectOnly still sends 0.
TEST_F(ColorDropperTest, WithoutColorOnlyTheImageIsNamedByTheColourOrWithColorCorrectOnlyByTheRightOne) {
  record_.ItemAnim = "droprecord";
  const struct {
    const char* parameters;
    const char* vase;
    const char* dropped;
    const char* image;
    int match;
  } cases[] = {
      {"ColorCorrectOnly", "red", "potred", "vasered", 1},
      {"ColorCorrectOnly", "red,green", "potblue", "vasegreen", 0},
      {"ColorCorrectOnly", "red", "potblue", "vase", 0},
      {"", "red", "potblue", "vaseblue", 0},
      {"", "red", "potred", "vasered", 0},
      {"PropertyAsImage", "red", "potblue", "blue", 0},
      {"PropertyAsImage, ColorCorrectOnly", "red,green", "potblue", "green", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.parameters) + " / " + c.vase + " / " + c.dropped);
    Parameters(c.parameters);
    HOMMinigameColorDropper& game = OneVase(c.vase);
    // The entry binds "vasered" by name and colour, or "vase" by its own name under
    // PropertyAsImage, so the item to check depends on the case.
    hom::HOMItem* vase = PieceOf(game, "vasered") ? Find("vasered") : Find("vase");
    game.StartGame();
    // The animation declines: the item's own image follows.
    Anims().calls.clear();
    Drop(game, c.dropped, vase->GetName());
    // Checking the first call also fixes the order: the image change comes before any correct or
    // wrong call the drop makes.
    EXPECT_EQ(Anims().calls.front(), "image " + vase->GetName() + " " + c.image + " " + std::to_string(c.match));
    EXPECT_EQ(vase->GetImage(), c.image);
    // The animation takes the change: the item's image is the animation's business.
    vase->SetImage("before");
    Anims().acceptsImages = true;
    Anims().calls.clear();
    // The same colour is dropped a second time, even on a vase already correct, and must be sent
    // to the animation again. The marker image "before" shows whether the item was touched.
    Drop(game, c.dropped, vase->GetName());
    EXPECT_EQ(Anims().calls.front(), "image " + vase->GetName() + " " + c.image + " " + std::to_string(c.match));
    EXPECT_EQ(vase->GetImage(), "before");
    // The animation recorder outlives the game, so the flag has to be put back or the next case
    // would not see the declining path.
    Anims().acceptsImages = false;
  }
  // Without an item animation the item shows the image itself.
  record_.ItemAnim.clear();
  Parameters("");
  HOMMinigameColorDropper& plain = OneVase("red");
  plain.StartGame();
  Drop(plain, "potblue", "vasered");
  EXPECT_EQ(Find("vasered")->GetImage(), "vaseblue");
}

// The selection at the mouse: a sprite set of the pots' icons, the cursors "arrow" (the default)
// and "cursor_Red", and a pot record whose "Hotspot" the test sets.
class ColorDropperSelectionTest : public ColorDropperTest {
 protected:
  // Only potRed gets the record that leads to the icon; potblue has neither an icon nor a cursor
  // of its colour, which the fallback checks use. The capital in "Red" has to agree in the piece,
  // the item name and the cursor name.
  ColorDropperSelectionTest() {
    graphics_.AddImage("icons/pot.png", 40, 40);
    ui::SpriteSet::Instance().AddSprite(MakeSpriteDesc("icon_pot_sm", "icons/pot.png"));
    cursors_.AddCursorMap("arrow", "arrow.png", 0, "", -1);
    cursors_.AddCursorMap("cursor_Red", "red.png", 9, "", -1);
    potRecord_.Name = "pot";
    Item("vaseblue");
    static_cast<FakeItem*>(Item("potRed"))->UseRecord(&potRecord_);
    Item("potblue");
  }
  ~ColorDropperSelectionTest() override {
    // The game goes first, while the sprites and cursors it may use still exist; a base member
    // would otherwise be destroyed only after this body. The two singletons are then emptied so
    // nothing leaks into the next test.
    game_.reset();
    ui::SpriteSet::Instance().Reset();
    cursors_.Reset();
  }

  // Returns a started game with the red pot selected by a click. The draws are cleared last, so a
  // test sees only what its own RenderOver adds.
  HOMMinigameColorDropper& Selected() {
    HOMMinigameColorDropper& game = Make({{"pot", "src[Red]"}, {"pot", "src[blue]"}, {"vase", "blue"}});
    game.StartGame();
    EXPECT_EQ(game.OnItemClicked(Find("potRed")), 1);
    graphics_.Clear();
    return game;
  }
  // The top-left pixel of the one quad drawn.
  Vec2 DrawnCorner() {
    EXPECT_EQ(graphics_.Draws().size(), 1u);
    if (graphics_.Draws().empty()) return Vec2(-1.0f, -1.0f);
    const auto& vertices = graphics_.Draws().front().vertices;
    // Starts far beyond any screen coordinate so the first vertex replaces it, and takes the
    // minimum per axis so the order of the vertices does not matter.
    Vec2 corner(1e9f, 1e9f);
    for (const ScreenVertex& vertex : vertices) corner = Vec2(std::min(corner.x, vertex.x), std::min(corner.y, vertex.y));
    return corner;
  }

  hom::HOMSysOpt options_;
  hom::HOMInteractionManager& cursors_ = hom::HOMInteractionManager::Instance();
  hom::ItemInfo potRecord_;
};

TEST_F(ColorDropperSelectionTest, UseCursorRequestsTheColoursCursorEveryFrameAndDrawsNothing) {
  Parameters("UseCursor");
  HOMMinigameColorDropper& game = Selected();
  // Two frames, because a request is used up by Update: a game that asked only once would fail the
  // second pass.
  for (int frame = 0; frame < 2; ++frame) {
    SCOPED_TRACE(frame);
    game.RenderOver(Vec2(0.0f, 0.0f), 1.0f);
    EXPECT_TRUE(cursors_.HasRequests());
    cursors_.Update(false);
    const WindowCursorMap* shown = cursors_.GetEntryMap(cursors_.GetCurrentIndex());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->name, "cursor_Red");
  }
  EXPECT_TRUE(graphics_.Draws().empty());
  // A colour without a cursor of its name gets the default one.
  game.OnItemClicked(Find("potblue"));
  game.RenderOver(Vec2(0.0f, 0.0f), 1.0f);
  cursors_.Update(false);
  ASSERT_NE(cursors_.GetEntryMap(cursors_.GetCurrentIndex()), nullptr);
  EXPECT_EQ(cursors_.GetEntryMap(cursors_.GetCurrentIndex())->name, "arrow");
  EXPECT_TRUE(graphics_.Draws().empty());
  // Without a selection nothing is asked for.
  game.OnItemMouseDown(nullptr);
  game.RenderOver(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_FALSE(cursors_.HasRequests());
}

TEST_F(ColorDropperSelectionTest, TheIconIsCentredOnTheMouseAndMovedByATwoNumberHotspot) {
  const struct {
    const char* hotspot;
    // The 40 by 40 icon centred on (400,300) has its corner at (380,280). The hotspot "12,8" is
    // subtracted from that, giving (368,272); text that is not two numbers leaves the icon
    // centred.
    Vec2 corner;
  } cases[] = {{"12,8", {368, 272}}, {"circle", {380, 280}}, {"", {380, 280}}, {"12", {380, 280}}, {"a,b", {380, 280}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hotspot);
    // Set before the game is built and the pot selected, so the hotspot is in place whenever the
    // game reads it.
    potRecord_.Hotspot = c.hotspot;
    HOMMinigameColorDropper& game = Selected();
    game.RenderOver(Vec2(0.0f, 0.0f), 1.0f);
    const Vec2 corner = DrawnCorner();
    // The renderer's half-pixel shift.
    EXPECT_NEAR(corner.x, c.corner.x, 0.51f);
    EXPECT_NEAR(corner.y, c.corner.y, 0.51f);
    EXPECT_EQ(graphics_.Draws().front().texture, "icons/pot.png");
    EXPECT_FALSE(graphics_.Draws().front().additive);
    EXPECT_FALSE(cursors_.HasRequests());
  }
  // A source without an icon draws nothing and the game plays on.
  HOMMinigameColorDropper& game = Selected();
  game.OnItemClicked(Find("potblue"));
  game.RenderOver(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_TRUE(graphics_.Draws().empty());
  // The selection works without anything to show for it: the blue pot still colours the vase that
  // needs blue.
  Drop(game, "potblue", "vaseblue");
  EXPECT_TRUE(PieceOf(game, "vaseblue")->correct);
}

TEST_F(ColorDropperTest, EnableFXAddsTheItemEffectsToTheBasesReports) {
  record_.ItemAnim = "droprecord";
  for (const bool fx : {false, true}) {
    SCOPED_TRACE(fx);
    Parameters(fx ? "EnableFX" : "");
    Journaled<HOMMinigameColorDropper>& game = OneVase("red");
    game.StartGame();
    effects_.clear();
    Anims().calls.clear();
    Drop(game, "potblue", "vasered");
    Drop(game, "potred", "vasered");
    // The same with and without EnableFX: the effects come on top of the base's report and do not
    // replace it.
    EXPECT_EQ(game.reports, Lines{"correct vasered sound"});
    EXPECT_NE(std::find(Anims().calls.begin(), Anims().calls.end(), "wrong vasered"), Anims().calls.end());
    const hom::HOMItem* vase = Find("vasered");
    const Vec2 at = vase->GetPosition(hom::Placement::kAbsolute);
    // Turns the item's position, a fraction of the screen, into whole pixels of 800 by 600. Adding
    // 0.5 before the cast rounds to the nearest: 0.333 * 800 = 266.4 becomes 266.
    const std::string where = " " + std::to_string(static_cast<int>(at.x * 800.0f + 0.5f)) + "," +
                              std::to_string(static_cast<int>(at.y * 600.0f + 0.5f));
    // The order follows the drops, wrong first and correct second, both at the vase and not at the
    // pot.
    EXPECT_EQ(effects_, fx ? (Lines{"effect paints_onwrong" + where, "effect paints_oncorrect" + where}) : Lines{});
  }
}

}  // namespace
}  // namespace drops_test
