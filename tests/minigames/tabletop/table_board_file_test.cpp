/*
 * Runs board files, which are Lua scripts that fill a TableTop table, through the board's Load and
 * Save and compares what arrives. Load first clears the parts it was asked for, then runs the
 * script and reads the header, the layers with their tiles, and the decorations; Save writes the
 * same parts back. Most good files are checked by a round trip through a second board, with the
 * tiles listed as rows. The second half feeds scripts that fail, wrong types, huge numbers and
 * forbidden paths, where a bad entry costs its own value or place and the rest still loads. The
 * journal's count of live tiles shows whether refused and cleared tiles were deleted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "minigames/tabletop/table_base.h"
#include "minigames/tabletop/table_deco.h"
#include "minigames/tabletop/table_layer.h"
#include "minigames/tabletop/table_tile.h"
#include "tests/minigames/tabletop/table_board_fixture.h"
#include "tests/support/fake_table_editor.h"

namespace {

// Two layers, six tiles; the top layer's tiles half cover the bottom ones.
const char kSixTiles[] =
    "TableTop = {\n"
    "  Width = 12, Height = 8, Background = 'felt.png',\n"
    "  Layers = {\n"
    "    { LayerID = 0, Tiles = {\n"
    "      { X = 0, Y = 0, Name = 'card', Value = 11 },\n"
    "      { X = 2, Y = 0, Name = 'card', Value = 12 },\n"
    "      { X = 4, Y = 2, Name = 'card', Value = 13 },\n"
    "      { X = 0, Y = 4, Name = 'deck', Value = 0 },\n"
    "    } },\n"
    "    { LayerID = 1, Tiles = {\n"
    "      { X = 1, Y = 0, Name = 'card', Value = 21 },\n"
    "      { X = 3, Y = 0, Name = 'card', Value = 22 },\n"
    "    } },\n"
    "  },\n"
    "}\n";

// One layer and two decorations, the first under the tiles, listed out of Layer order.
const char kTwoDecos[] =
    "TableTop = {\n"
    "  Layers = { { Tiles = { { X = 2, Y = 2, Name = 'card', Value = 5 } } } },\n"
    "  Decos = {\n"
    "    { Pos = { 0.1, 0.2 }, Image = 'leaf.png', Layer = 7, Rotation = 1 },\n"
    "    { Pos = { 0.5, 0.5 }, Image = 'lamp.png', Layer = 2 },\n"
    "  },\n"
    "}\n";

// A row holds layer, column, row, name and value. The rows stand layer by layer and from the top
// row down, the order in which TilesOf lists a board, so whole lists can be compared directly.
const std::vector<TableBoardTest::TileRow> kSixTileRows = {
    {0, 0, 0, "card", 11}, {0, 2, 0, "card", 12}, {0, 4, 2, "card", 13},
    {0, 0, 4, "deck", 0},  {1, 1, 0, "card", 21}, {1, 3, 0, "card", 22},
};

using TableBoardFileTest = TableBoardTest;

// The second board starts empty and reads nothing but the saved copy, so a value lost by Save
// cannot be hidden by what the first board still holds.
TEST_F(TableBoardFileTest, ASixTileBoardLoadsAndSavesBackTheSame) {
  dir_.Write("six.lua", kSixTiles);
  ProbeTableBoard board(&journal_);
  ASSERT_TRUE(board.Load("six.lua"));
  EXPECT_EQ(board.GetWidth(), 12);
  EXPECT_EQ(board.GetHeight(), 8);
  EXPECT_EQ(board.GetBackground().GetFileName(), "felt.png");
  ASSERT_EQ(board.GetLayerCount(), 2);
  EXPECT_EQ(board.GetLayer(1)->GetWidth(), 12);
  EXPECT_EQ(TilesOf(board), kSixTileRows);
  EXPECT_EQ(journal_.liveTiles, 6);

  ASSERT_TRUE(board.Save("copy.lua"));
  const std::string text = ReadFileBytes(dir_.File("copy.lua"));
  // A board without decorations writes no list for them, not even an empty one.
  EXPECT_EQ(text.find("Decos"), std::string::npos) << text;

  ProbeTableBoard copy(&journal_);
  ASSERT_TRUE(copy.Load("copy.lua"));
  EXPECT_EQ(copy.GetWidth(), 12);
  EXPECT_EQ(copy.GetHeight(), 8);
  EXPECT_EQ(copy.GetBackground().GetFileName(), "felt.png");
  EXPECT_EQ(TilesOf(copy), kSixTileRows);
}

TEST_F(TableBoardFileTest, TheFileHoldsTheHeaderAndTheTilesRowByRow) {
  ProbeTableBoard board(&journal_);
  // The tiles are placed in the reverse of the expected order, so the file's order must come from
  // the cells: row 0 with columns 2 and 4, then row 2.
  ASSERT_NE(board.Put("c", 0, 0, 2, 3), nullptr);
  ASSERT_NE(board.Put("b", 0, 4, 0, 2), nullptr);
  ASSERT_NE(board.Put("a", 0, 2, 0, 1), nullptr);
  ASSERT_TRUE(board.Save("board.lua"));
  // The text is compared byte for byte, so a change in spacing, in the commas after the last
  // entries or in the closing empty line fails here even if the file would still load.
  EXPECT_EQ(ReadFileBytes(dir_.File("board.lua")),
            "TableTop = \n"
            "{ \n"
            "   Width = 10,\n"
            "   Height = 10,\n"
            "   Background = \"\",\n"
            "   Layers = \n"
            "   { \n"
            "      { \n"
            "         LayerID = 0,\n"
            "         Tiles = \n"
            "         { \n"
            "            { \n"
            "               X = 2,\n"
            "               Y = 0,\n"
            "               Name = \"a\",\n"
            "               Value = 1,\n"
            "            }, \n"
            "            { \n"
            "               X = 4,\n"
            "               Y = 0,\n"
            "               Name = \"b\",\n"
            "               Value = 2,\n"
            "            }, \n"
            "            { \n"
            "               X = 0,\n"
            "               Y = 2,\n"
            "               Name = \"c\",\n"
            "               Value = 3,\n"
            "            }, \n"
            "         }, \n"
            "      }, \n"
            "   }, \n"
            "}\n"
            "\n");
}

TEST_F(TableBoardFileTest, DecorationsAreReadSortedAndWrittenBack) {
  dir_.Write("decos.lua", kTwoDecos);
  ProbeTableBoard board(&journal_);
  ASSERT_TRUE(board.Load("decos.lua"));
  ASSERT_EQ(board.GetDecos().size(), 2u);
  // The file lists the leaf first, but Layer 2 sorts before Layer 7, so the lamp leads.
  const TableDeco& lamp = *board.GetDecos()[0];
  const TableDeco& leaf = *board.GetDecos()[1];
  EXPECT_EQ(lamp.GetImageName(), "lamp.png");
  EXPECT_EQ(lamp.GetLayer(), 2);
  // The lamp's entry has no Rotation, which reads as 0.
  EXPECT_EQ(lamp.GetRotation(), 0);
  EXPECT_EQ(leaf.GetImageName(), "leaf.png");
  EXPECT_EQ(leaf.GetLayer(), 7);
  EXPECT_EQ(leaf.GetRotation(), 1);
  EXPECT_EQ(leaf.GetPos(), Vec2(0.1f, 0.2f));

  ASSERT_TRUE(board.Save("copy.lua"));
  EXPECT_NE(ReadFileBytes(dir_.File("copy.lua")).find("Decos"), std::string::npos);
  ProbeTableBoard copy(&journal_);
  ASSERT_TRUE(copy.Load("copy.lua"));
  ASSERT_EQ(copy.GetDecos().size(), 2u);
  // The copy was written in sorted order, so this order would survive even a plain read; the
  // values and the turn are what the second load adds to the proof.
  EXPECT_EQ(copy.GetDecos()[0]->GetImageName(), "lamp.png");
  EXPECT_EQ(copy.GetDecos()[0]->GetPos(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(copy.GetDecos()[1]->GetImageName(), "leaf.png");
  EXPECT_EQ(copy.GetDecos()[1]->GetRotation(), 1);
  EXPECT_EQ(TilesOf(copy), TilesOf(board));
}

TEST_F(TableBoardFileTest, OnlyTheAskedPartsAreClearedAndRead) {
  dir_.Write("decos.lua", kTwoDecos);
  dir_.Write("six.lua", kSixTiles);
  ProbeTableBoard board(&journal_);
  ASSERT_TRUE(board.Load("decos.lua"));
  // The layers alone, as a re-deal reads them: the decorations and the size stay.
  ASSERT_TRUE(board.Load("six.lua", TableBase::kLayers));
  EXPECT_EQ(board.GetDecos().size(), 2u);
  EXPECT_EQ(board.GetWidth(), 10);
  EXPECT_EQ(TilesOf(board), kSixTileRows);
  // Six and not seven: the tile of the first file was deleted when the layers were cleared.
  EXPECT_EQ(journal_.liveTiles, 6);
  // Each part can be cleared alone; the layers and their tiles are still there after the
  // decorations have gone.
  board.Clear(TableBase::kDecos);
  EXPECT_TRUE(board.GetDecos().empty());
  EXPECT_EQ(board.GetLayerCount(), 2);
  board.Clear(TableBase::kLayers);
  EXPECT_EQ(board.GetLayerCount(), 0);
  EXPECT_EQ(journal_.liveTiles, 0);
}

TEST_F(TableBoardFileTest, AHeaderReadAloneResizesTheLayersItKeeps) {
  dir_.Write("six.lua", kSixTiles);
  dir_.Write("small.lua", "TableTop = { Width = 3, Height = 3 }\n");
  ProbeTableBoard board(&journal_);
  ASSERT_TRUE(board.Load("six.lua"));
  // With the layers left out of the parts they are kept and cut to 3 × 3. Anchors need a column
  // and a row below 3, so (0, 0), (2, 0) and (1, 0) stay, while (4, 2), (0, 4) and (3, 0) are
  // deleted.
  ASSERT_TRUE(board.Load("small.lua", TableBase::kHeader));
  ASSERT_EQ(board.GetLayerCount(), 2);
  EXPECT_EQ(board.GetLayer(0)->GetWidth(), 3);
  EXPECT_EQ(board.GetLayer(0)->GetHeight(), 3);
  EXPECT_EQ(TilesOf(board), (std::vector<TileRow>{{0, 0, 0, "card", 11}, {0, 2, 0, "card", 12}, {1, 1, 0, "card", 21}}));
  EXPECT_EQ(journal_.liveTiles, 3);
}

TEST_F(TableBoardFileTest, AFileWithoutLayersLoadsNoneAndPlacingMakesLayerZero) {
  dir_.Write("bare.lua", "TableTop = { Width = 6, Height = 6 }\n");
  ProbeTableBoard board(&journal_);
  ASSERT_TRUE(board.Load("bare.lua"));
  EXPECT_EQ(board.GetLayerCount(), 0);
  // A board without layers and a null tile are both accepted by the lookup, which answers null.
  EXPECT_EQ(board.GetFreeLayer(nullptr), nullptr);
  // Layer 3 is asked for, but with no layers yet the highest possible one is 0. The new layer
  // takes its width from the header that was read, 6, and not from the board's initial 10.
  TableTile* tile = board.Put("card", 3, 1, 1);
  ASSERT_NE(tile, nullptr);
  ASSERT_EQ(board.GetLayerCount(), 1);
  EXPECT_EQ(tile->GetLayer(), board.GetLayer(0));
  EXPECT_EQ(board.GetLayer(0)->GetIndex(), 0);
  EXPECT_EQ(board.GetLayer(0)->GetWidth(), 6);
}

TEST_F(TableBoardFileTest, TilesThatCannotBePlacedWhileReadingAreDeleted) {
  dir_.Write("crowded.lua",
             "TableTop = { Width = 6, Height = 6, Layers = { { Tiles = {\n"
             "  { X = 2, Y = 2, Name = 'kept' },\n"
             "  { X = 3, Y = 3, Name = 'touching' },\n"  // one cell away
             "  { X = 6, Y = 0, Name = 'right of the grid' },\n"
             "  { X = 0, Y = -1, Name = 'above the grid' },\n"
             "  { X = 1e12, Y = 0, Name = 'far away' },\n"
             "  { X = 4, Y = 0, Name = 'apart' },\n"
             "  { X = 0, Y = 0, Name = 'none' },\n"  // the board makes no such tile
             "} } } }\n");
  ProbeTableBoard board(&journal_);
  ASSERT_TRUE(board.Load("crowded.lua"));
  // "far away" also shows that an oversized X does not fall back to 0 as a missing one does: cell
  // (0, 0) was free when it was read, and the tile would have ended up there. (3, 3) is refused
  // for touching (2, 2), and column 6 is one past the last.
  EXPECT_EQ(TilesOf(board), (std::vector<TileRow>{{0, 4, 0, "apart", 0}, {0, 2, 2, "kept", 0}}));
  // The refused tiles had already been created, so loading has to delete them; the two left are
  // the ones on the board.
  EXPECT_EQ(journal_.liveTiles, 2);
}

TEST_F(TableBoardFileTest, SaveLetsTheEditorDropItsBrushBeforeWriting) {
  // The fake writes "deleted" while the board goes away at the end of the block, so its journal
  // must outlive the board.
  std::vector<std::string> editorJournal;
  {
    ProbeTableBoard board(&journal_);
    ASSERT_NE(board.Put("card", 0, 0, 0), nullptr);
    // The preview is an ordinary tile on the board, so without the editor's help Save would write
    // it like the others.
    TableTile* preview = board.Put("preview", 1, 4, 4);
    ASSERT_NE(preview, nullptr);
    board.SetEditor(std::make_unique<FakeTableEditor>(&editorJournal, &board, preview));
    // Save has the editor drop its brush before it goes through the tiles. The preview is deleted,
    // which leaves one live tile and keeps its name out of the file.
    ASSERT_TRUE(board.Save("board.lua"));
    EXPECT_EQ(editorJournal, (std::vector<std::string>{"drop"}));
    EXPECT_EQ(journal_.liveTiles, 1);
    const std::string text = ReadFileBytes(dir_.File("board.lua"));
    EXPECT_EQ(text.find("preview"), std::string::npos) << text;
    EXPECT_NE(text.find("\"card\""), std::string::npos) << text;
  }
  // The board deletes its editor with itself.
  EXPECT_EQ(editorJournal.back(), "deleted");
  EXPECT_EQ(journal_.liveTiles, 0);
}

TEST_F(TableBoardFileTest, AFileThatCannotBeOpenedIsNotWritten) {
  ProbeTableBoard board(&journal_);
  ASSERT_NE(board.Put("card", 0, 0, 0), nullptr);
  // The folder does not exist and Save does not create it, so opening fails and the result is
  // false.
  EXPECT_FALSE(board.Save(dir_.File("no/such/folder/board.lua")));
  EXPECT_EQ(ReadFileBytes(dir_.File("no/such/folder/board.lua")), "");
}

TEST_F(TableBoardFileTest, TheGameBaseCallsCoverTheWholeBoard) {
  dir_.Write("decos.lua", kTwoDecos);
  ProbeTableBoard board(&journal_);
  // Through the base type no parts are named, so the calls must reach all of them: the header, the
  // layers and the decorations.
  editor::GameBase& base = board;
  EXPECT_EQ(base.GetTypeName(), "gamebase");
  ASSERT_TRUE(base.Load("decos.lua"));
  ASSERT_TRUE(base.Save("copy.lua"));
  // The board is emptied between saving and loading, so what is counted afterwards comes from the
  // file.
  EXPECT_TRUE(base.Clear());
  EXPECT_EQ(board.GetLayerCount(), 0);
  EXPECT_TRUE(board.GetDecos().empty());
  ASSERT_TRUE(base.Load("copy.lua"));
  EXPECT_EQ(board.GetDecos().size(), 2u);
  EXPECT_EQ(board.GetLayerCount(), 1);
  EXPECT_TRUE(board.IsEditable());
  EXPECT_EQ(board.GetHintTile(), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Bad input

TEST_F(TableBoardFileTest, ABoardFileThatDoesNotRunLeavesTheBoardCleared) {
  dir_.Write("six.lua", kSixTiles);
  dir_.Write("decos.lua", kTwoDecos);
  dir_.Write("broken.lua", "TableTop = {");
  // One script has a syntax error and the other file does not exist; both must end in the same
  // message and the same empty board.
  for (const char* name : {"broken.lua", "missing.lua"}) {
    ProbeTableBoard board(&journal_);
    ASSERT_TRUE(board.Load("six.lua"));
    // Reading the decorations alone keeps the six tiles, so both parts are filled before the
    // failing load and both must be empty after it.
    ASSERT_TRUE(board.Load("decos.lua", TableBase::kDecos));
    // Messages of the two good loads are dropped, so the one found below belongs to the failure.
    log_.Clear();
    EXPECT_FALSE(board.Load(name));
    EXPECT_TRUE(log_.HasMessage(MSG_BADDATA, "table_base", std::string("Unable to load board from ") + name + "!"))
        << name;
    EXPECT_EQ(board.GetLayerCount(), 0) << name;
    EXPECT_TRUE(board.GetDecos().empty()) << name;
    EXPECT_EQ(journal_.liveTiles, 0) << name;
  }
}

TEST_F(TableBoardFileTest, KeysOfTheWrongTypeCountAsMissing) {
  dir_.Write("types.lua",
             "TableTop = { Width = 'wide', Height = {}, Background = 5,\n"
             "  Layers = { { LayerID = 'top', Tiles = {\n"
             "    { X = '4', Y = 2, Name = 7, Value = 'high' },\n"
             "  } } },\n"
             "  Decos = { { Pos = 'here', Image = {}, Layer = 'low', Rotation = 'left' } },\n"
             "}\n");
  ProbeTableBoard board(&journal_);
  // A background is set beforehand to show that a header with an unusable Background clears it and
  // does not keep the old picture.
  board.SetBackground("felt.png");
  ASSERT_TRUE(board.Load("types.lua"));
  EXPECT_EQ(board.GetWidth(), 10);
  EXPECT_EQ(board.GetHeight(), 10);
  EXPECT_FALSE(board.GetBackground().HasImage());
  ASSERT_EQ(board.GetLayerCount(), 1);
  // Lua would readily turn the text '4' into a number and the 7 into text, but the reader goes by
  // the stored type: X becomes 0 and the name stays empty. Y is a real number and keeps its 2.
  EXPECT_EQ(TilesOf(board), (std::vector<TileRow>{{0, 0, 2, "", 0}}));
  // The entry is a table, so the decoration exists although none of its keys could be used; each
  // takes its default.
  ASSERT_EQ(board.GetDecos().size(), 1u);
  const TableDeco& deco = *board.GetDecos()[0];
  EXPECT_EQ(deco.GetPos(), Vec2(0.0f, 0.0f));
  EXPECT_EQ(deco.GetImageName(), "");
  EXPECT_EQ(deco.GetLayer(), TableDeco::kDefaultLayer);
  EXPECT_EQ(deco.GetRotation(), 0);
}

TEST_F(TableBoardFileTest, EntriesThatAreNotTablesAreSkipped) {
  dir_.Write("entries.lua",
             "TableTop = {\n"
             "  Layers = { 5, 'layer', { Tiles = { 3, 'tile', { X = 2, Y = 2, Name = 'a' } } },\n"
             "             { Tiles = 'none' } },\n"
             "  Decos = { 1, { Image = 'lamp.png' } },\n"
             "}\n");
  ProbeTableBoard board(&journal_);
  ASSERT_TRUE(board.Load("entries.lua"));
  // The two plain values are skipped without leaving gaps, so the third and fourth entries become
  // layers 0 and 1. The last one has no usable tile list and is an empty layer.
  ASSERT_EQ(board.GetLayerCount(), 2);
  EXPECT_EQ(board.GetLayer(1)->GetIndex(), 1);
  EXPECT_EQ(TilesOf(board), (std::vector<TileRow>{{0, 2, 2, "a", 0}}));
  EXPECT_EQ(board.GetDecos().size(), 1u);
  // Entries are counted from one, as Lua does, so the first bad entry is number 1 while layers
  // start at 0.
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Board layer entry 1 is not a table!"));
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Board layer entry 2 is not a table!"));
}

TEST_F(TableBoardFileTest, NumbersOutOfRangeKeepTheirDefaults) {
  dir_.Write("huge.lua",
             "TableTop = { Width = 1e9, Height = -3,\n"
             "  Layers = { { LayerID = 2147483647, Tiles = { { X = 1, Y = 1, Name = 'a' } } },\n"
             "             { LayerID = -4 } } }\n");
  ProbeTableBoard board(&journal_);
  ASSERT_TRUE(board.Load("huge.lua"));
  // Too large and negative are treated alike: the board keeps the size it had.
  EXPECT_EQ(board.GetWidth(), 10);
  EXPECT_EQ(board.GetHeight(), 10);
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "is out of range"));
  ASSERT_EQ(board.GetLayerCount(), 2);
  // The layers are numbered by their place in the list and not by LayerID. Taken from the file,
  // 2147483647 is the largest 32-bit int, and adding one to find the layer above would overflow.
  EXPECT_EQ(board.GetLayer(0)->GetIndex(), 0);
  EXPECT_EQ(board.GetLayer(1)->GetIndex(), 1);
  // The tile still draws; the layer above it is looked up without overflow.
  board.Render(false);
  EXPECT_NE(std::find(journal_.calls.begin(), journal_.calls.end(), "face a"), journal_.calls.end());
}

TEST_F(TableBoardFileTest, AFileWithTooManyLayersKeepsTheFirstOnes) {
  dir_.Write("tall.lua",
             "local layers = {}\n"
             "for i = 1, 100 do layers[i] = { Tiles = { { X = 0, Y = 0, Name = 't' } } } end\n"
             "TableTop = { Layers = layers }\n");
  // The script builds its list in a loop, so the number of layers cannot be judged from the length
  // of the file. One tile in each layer makes the live count equal to the layers kept.
  ProbeTableBoard board(&journal_);
  ASSERT_TRUE(board.Load("tall.lua"));
  EXPECT_EQ(board.GetLayerCount(), TableBase::kMaxFileLayers);
  // Had the tiles of the surplus layers been created and left somewhere, this count would be
  // higher than the limit.
  EXPECT_EQ(journal_.liveTiles, TableBase::kMaxFileLayers);
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "layers; the rest are left out!"));
}

TEST_F(TableBoardFileTest, PathsOutsideTheGameFolderAreRefused) {
  // The four forms are an absolute path, a step up at the start, a step up hidden behind a folder,
  // and a leading backslash. In the third, one ".." cancels "art" and the other leaves the folder.
  for (const char* path : {"/felt.png", "../felt.png", "art/../../felt.png", "\\felt.png"}) {
    // The picture is made available under the forbidden name, so a load would succeed; that it is
    // absent afterwards can only be due to the refusal.
    graphics_.AddImage(path, 100, 100);
    // Double square brackets take the path literally in Lua. In a quoted string the backslash of
    // the last path would start an escape and change the name.
    dir_.Write("escape.lua", std::string("TableTop = { Background = [[") + path +
                                 "]], Decos = { { Image = [[" + path + "]] } } }\n");
    ProbeTableBoard board(&journal_);
    log_.Clear();
    ASSERT_TRUE(board.Load("escape.lua")) << path;
    EXPECT_FALSE(board.GetBackground().HasImage()) << path;
    // The decoration itself is kept, without picture or name; refusing the path does not drop the
    // entry.
    ASSERT_EQ(board.GetDecos().size(), 1u) << path;
    EXPECT_FALSE(board.GetDecos()[0]->GetSprite().HasImage()) << path;
    EXPECT_EQ(board.GetDecos()[0]->GetImageName(), "") << path;
    EXPECT_TRUE(log_.Contains(MSG_BADDATA, std::string("Refused board background ") + path)) << path;
    EXPECT_TRUE(log_.Contains(MSG_BADDATA, std::string("Refused board decoration ") + path)) << path;
    // The refusal must come before the graphics are asked, so not even a request may have been
    // recorded.
    EXPECT_TRUE(graphics_.LoadRequests().empty()) << path;
  }
}

TEST_F(TableBoardFileTest, AFileWhoseTableTopIsNoTableReadsNothing) {
  dir_.Write("plain.lua", "TableTop = 'board'\n");
  ProbeTableBoard board(&journal_);
  ASSERT_NE(board.Put("card", 0, 0, 0), nullptr);
  // The script runs without error, but there is no table to read, so the load fails after the
  // clearing: the placed tile is gone, and the size stays as it was because no header was read.
  EXPECT_FALSE(board.Load("plain.lua"));
  EXPECT_EQ(board.GetLayerCount(), 0);
  EXPECT_EQ(board.GetWidth(), 10);
}

}  // namespace
