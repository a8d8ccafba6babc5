// The tri-peaks editor over a tri-peaks game in a room, with the editor tools installed: edit
// mode on opening, the card brush and its preview, painting with the button held, the brush
// layer on the wheel, saving and loading through fake dialogs, and closing into a new game.
#include "editor/minigames/hom_tripeaks_editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/random.h"
#include "editor/editor_dev_tools.h"
#include "editor/minigames/table_board_editor.h"
#include "hom/data/minigame_data.h"
#include "hom/rooms/hom_room.h"
#include "minigames/minigame_editors.h"
#include "minigames/tabletop/hom_minigame_tabletop.h"
#include "minigames/tabletop/hom_tabletop_card.h"
#include "minigames/tabletop/table_layer.h"
#include "minigames/tabletop/table_tile_factory.h"
#include "minigames/tabletop/tripeaks_data.h"
#include "tests/editor/editor_test_fixture.h"
#include "tests/support/data_folder.h"
#include "tests/support/probe_table_board.h"
#include "ui/input/keyboard_manager.h"
#include "ui/input/mouse_manager.h"
#include "ui/sprite_set.h"

namespace {

using hom::HOMMinigameTripeaks;
using hom::HOMTripeaksEditor;

constexpr int kKeyClose = 112;
constexpr int kKeyCard = 67;
constexpr int kKeySave = 120;
constexpr int kKeyLoad = 121;

// Three cards side by side in row 0 of one layer, and two on another board.
constexpr const char* kThreeCards = R"(TableTop = {
  Layers = { { Tiles = { { X = 1, Y = 0, Name = "card" }, { X = 3, Y = 0, Name = "card" },
                         { X = 5, Y = 0, Name = "card" } } } },
})";
constexpr const char* kTwoCards = R"(TableTop = {
  Layers = { { Tiles = { { X = 2, Y = 2, Name = "card" }, { X = 6, Y = 2, Name = "card" } } } },
})";

// A tile as (layer, col, row, name, value).
using Tile = std::tuple<int, int, int, std::string, int>;

std::vector<Tile> TilesOf(const TableBase& board) {
  std::vector<Tile> tiles;
  for (int index = 0; index < board.GetLayerCount(); ++index) {
    const TableLayer* layer = board.GetLayer(index);
    for (int row = 0; row < layer->GetHeight(); ++row) {
      for (int col = 0; col < layer->GetWidth(); ++col) {
        if (const TableTile* tile = layer->TileAt(col, row)) {
          tiles.emplace_back(index, col, row, tile->GetName(), tile->GetValue());
        }
      }
    }
  }
  return tiles;
}

// The game with its editor in sight.
class EditedTripeaks : public HOMMinigameTripeaks {
 public:
  using HOMMinigameTripeaks::HOMMinigameTripeaks;
  hom::HOMMinigameEditor* GetEditor() const { return editor_.get(); }
};

// The game "peaks" on the layout "Hall" in a room of its own on the 1000 × 500 screen; its card
// back is 125 × 125 pixels, so the board has 15 × 7 cells of 0.0625 × 0.125.
class TripeaksEditorTest : public EditorTest {
 protected:
  TripeaksEditorTest() {
    CRandSeed(5);
    graphics_.AddImage("cards/back.png", 125, 125);
    TableTileFactory::Instance().Reset();
    hom::RegisterTableTopCards(TableTileFactory::Instance());
    layouts_ = WriteAndReadTable<TripeaksData>(
        dir_, R"({ { Name = "Hall", File = "boards/three.lua", CardBack = "cards/back.png" } })");
    HOMMinigameTripeaks::UseLayoutTable(layouts_.get());
    movements_ = WriteAndReadTable<TripeaksAnimData>(dir_, R"({ { Name = "deal", Duration = 0.2 },
      { Name = "undeal", Duration = 0.2 }, { Name = "deal_stack", Duration = 0.2 }, { Name = "slide", Duration = 0.2 } })");
    hom::HOMTableTopCard::UseMovementTable(movements_.get());
    dir_.Write("boards/three.lua", kThreeCards);
    dir_.Write("boards/two.lua", kTwoCards);
    dir_.Write("levels/readme.txt", "layouts");
    editor::InstallEditorTools();
    record_.Name = "peaks";
    record_.Type = "tripeaks";
    record_.CustomData = "Hall";
    game_ = std::make_unique<EditedTripeaks>(&room_);
    game_->Setup(&record_);
  }
  ~TripeaksEditorTest() override {
    input::MouseManager::Instance().ButtonUp(0, 0);
    game_.reset();
    minigames::MinigameEditors::Reset();
    HOMMinigameTripeaks::UseLayoutTable(nullptr);
    hom::HOMTableTopCard::UseMovementTable(nullptr);
    TableTileFactory::Instance().Reset();
    ui::SpriteSet::Instance().Reset();
  }

  TripeaksBoard& Board() const { return *game_->GetBoard(); }
  void Settle() {
    for (int frame = 0; frame < 100; ++frame) {
      if (Board().IsIdle() && Board().GetMoving().empty() && !Board().IsRefreshPending()) return;
      game_->GetBoardItem()->Update(0.1f);
    }
    ADD_FAILURE() << "the board never settled";
  }
  // The editor opened on the settled board, past the frame that swallows the opening key.
  HOMTripeaksEditor* Open() {
    Settle();
    game_->ToggleEditor(true);
    game_->Tick(0.02f);
    return Editor();
  }
  HOMTripeaksEditor* Editor() const { return dynamic_cast<HOMTripeaksEditor*>(game_->GetEditor()); }
  TripeaksBoardEditor* BoardEditor() const { return dynamic_cast<TripeaksBoardEditor*>(Board().GetEditor()); }
  TableTileBrush* Brush() const {
    TripeaksBoardEditor* editor = BoardEditor();
    return editor ? dynamic_cast<TableTileBrush*>(editor->GetBrush()) : nullptr;
  }
  static void Press(int key) {
    input::KeyboardManager::Instance().KeyDown(key);
    input::KeyboardManager::Instance().KeyUp(key);
  }
  static void MoveTo(const Vec2& point) { input::MouseManager::Instance().MouseMove(0, point); }
  // A point inside the cell.
  static Vec2 Cell(int col, int row) {
    return Vec2(0.0625f * (static_cast<float>(col) + 0.5f), 0.125f * (static_cast<float>(row) + 0.5f));
  }
  // Board frames, as the room runs them.
  void Frames(int count) {
    for (int frame = 0; frame < count; ++frame) game_->GetBoardItem()->Update(0.1f);
  }
  // The middle of the card anchored at the cell.
  static Vec2 CardMiddle(int col, int row) {
    return Vec2(0.0625f * static_cast<float>(col + 1), 0.125f * static_cast<float>(row + 1));
  }
  // The board's dialogs answer the queued paths, "" once they run out, and note what they were
  // asked as "<extension> <title> <folder>".
  void UseBoardDialogs() {
    const auto dialog = [this](const std::string& extension, const std::string& title, const std::string& folder) {
      titles_.push_back(extension + " " + title + " " + folder);
      if (answers_.empty()) return std::string();
      const std::string answer = answers_.front();
      answers_.erase(answers_.begin());
      return answer;
    };
    BoardEditor()->SetFileDialogs(dialog, dialog);
  }

  hom::HOMRoom room_;
  hom::MinigameInfo record_;
  std::unique_ptr<TripeaksData> layouts_;
  std::unique_ptr<TripeaksAnimData> movements_;
  std::unique_ptr<EditedTripeaks> game_;
};

TEST_F(TripeaksEditorTest, OpeningPutsTheBoardInEditModeAndABusyBoardClosesTheEditorAtOnce) {
  ASSERT_NE(Open(), nullptr);
  ASSERT_NE(BoardEditor(), nullptr);
  EXPECT_EQ(Editor()->GetBoardEditor(), BoardEditor());
  EXPECT_FALSE(Editor()->IsClosing());
  EXPECT_EQ(Board().GetDeck(), nullptr);
  EXPECT_EQ(Board().GetStock(), nullptr);
  EXPECT_TRUE(Board().GetPiles().empty());
  EXPECT_EQ(Editor()->GetHelpText(), "Tripeaks Editor (experimental)\n-----------------------------");
  const size_t queued = FontManager::Instance().GetPrints().size();
  Board().Render(false);
  bool counted = false;
  for (size_t i = queued; i < FontManager::Instance().GetPrints().size(); ++i) {
    counted = counted || FontManager::Instance().GetPrints()[i].text == "Cards: 3";
  }
  EXPECT_TRUE(counted);

  // A game just dealt is busy: the editor closes at its next tick and the board plays on.
  game_ = std::make_unique<EditedTripeaks>(&room_);
  game_->Setup(&record_);
  game_->GetBoardItem()->Update(0.1f);
  ASSERT_FALSE(Board().IsIdle());
  game_->ToggleEditor(true);
  ASSERT_NE(Editor(), nullptr);
  EXPECT_TRUE(Editor()->IsClosing());
  game_->Tick(0.02f);
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_EQ(Board().GetEditor(), nullptr);
  EXPECT_NE(Board().GetDeck(), nullptr);
}

TEST_F(TripeaksEditorTest, TheCardBrushPreviewsInRedPlacesInWhiteAndAReplacedBrushTakesItsPreviewAway) {
  ASSERT_NE(Open(), nullptr);
  MoveTo(Cell(2, 5));
  Press(kKeyCard);
  TableTileBrush* brush = Brush();
  ASSERT_NE(brush, nullptr);
  EXPECT_EQ(brush->GetTileName(), "card");
  EXPECT_EQ(brush->GetTileValue(), 1);
  EXPECT_TRUE(BoardEditor()->PaintsWhileDragging());
  Board().Render(false);
  TableTile* preview = brush->GetPreview();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(Board().GetLayer(0)->TileAt(2, 5), preview);
  EXPECT_EQ(preview->GetColour(), TableTileBrush::kPreviewColour);
  // The preview follows the pointer.
  MoveTo(Cell(6, 5));
  Board().Render(false);
  EXPECT_EQ(Board().GetLayer(0)->TileAt(2, 5), nullptr);
  EXPECT_EQ(Board().GetLayer(0)->TileAt(6, 5), preview);

  input::MouseManager::Instance().ButtonDown(0, 0);
  input::MouseManager::Instance().ButtonUp(0, 0);
  EXPECT_EQ(Board().GetLayer(0)->TileAt(6, 5), preview);
  EXPECT_EQ(preview->GetColour(), TableTileBrush::kPlacedColour);
  ASSERT_NE(brush->GetPreview(), nullptr);
  EXPECT_NE(brush->GetPreview(), preview);
  // The fresh preview finds its cell taken and stays off the board until the pointer moves on.
  Board().Render(false);
  EXPECT_EQ(TilesOf(Board()).size(), 3u + 1u);
  EXPECT_EQ(brush->GetPreview()->GetLayer(), nullptr);
  MoveTo(Cell(10, 5));
  Board().Render(false);
  EXPECT_EQ(TilesOf(Board()).size(), 3u + 1u + 1u) << "the layout, the placed card and the fresh preview";

  // A new brush: the old one's preview leaves the board.
  Press(kKeyCard);
  EXPECT_EQ(TilesOf(Board()).size(), 4u);
  EXPECT_NE(Brush(), nullptr);
}

TEST_F(TripeaksEditorTest, SweepingWithTheButtonHeldLaysACardInEveryFreeCellAndNoneOverlap) {
  ASSERT_NE(Open(), nullptr);
  MoveTo(Vec2(0.0f, 0.5f));
  Press(kKeyCard);
  input::MouseManager::Instance().ButtonDown(0, 0);
  for (float x = 0.0f; x < 0.98f; x += 0.01f) MoveTo(Vec2(x, 0.5f));
  input::MouseManager::Instance().ButtonUp(0, 0);
  std::vector<int> columns;
  for (const Tile& tile : TilesOf(Board())) {
    if (std::get<2>(tile) == 4) columns.push_back(std::get<1>(tile));
  }
  ASSERT_GE(columns.size(), 7u);
  for (size_t i = 1; i < columns.size(); ++i) EXPECT_GE(columns[i] - columns[i - 1], 2) << "overlap at " << columns[i];
  // Every cell the pointer crossed is taken or next to a taken one.
  EXPECT_EQ(columns.front(), 0);
  EXPECT_GE(columns.back(), 12);
}

TEST_F(TripeaksEditorTest, TheWheelMovesTheBrushLayerNoFurtherThanOneAboveTheTop) {
  ASSERT_NE(Open(), nullptr);
  MoveTo(CardMiddle(1, 0));
  Press(kKeyCard);
  for (int notch = 0; notch < 3; ++notch) input::MouseManager::Instance().MouseWheel(0, 1);
  EXPECT_EQ(Brush()->GetBrushLayer(), 1);
  MoveTo(CardMiddle(1, 0));
  EXPECT_EQ(Brush()->GetStatus(), "Layer : 1\nTop : 0\n\n");
  EXPECT_EQ(Brush()->GetHelpText(), Brush()->GetStatus());
  MoveTo(CardMiddle(2, 1));
  input::MouseManager::Instance().ButtonDown(0, 0);
  input::MouseManager::Instance().ButtonUp(0, 0);
  EXPECT_EQ(Board().GetLayerCount(), 2) << "the card made the new layer";
  for (int notch = 0; notch < 3; ++notch) input::MouseManager::Instance().MouseWheel(0, 1);
  EXPECT_EQ(Brush()->GetBrushLayer(), 2);
  for (int notch = 0; notch < 4; ++notch) input::MouseManager::Instance().MouseWheel(0, -1);
  EXPECT_EQ(Brush()->GetBrushLayer(), 0);
}

TEST_F(TripeaksEditorTest, F9WritesTheBoardF10LoadsAnotherAndF1ClosesIntoANewGame) {
  ASSERT_NE(Open(), nullptr);
  std::vector<Tile> layout = TilesOf(Board());
  ASSERT_EQ(layout.size(), 3u);
  UseBoardDialogs();
  MoveTo(Cell(8, 3));
  Press(kKeyCard);
  input::MouseManager::Instance().ButtonDown(0, 0);
  input::MouseManager::Instance().ButtonUp(0, 0);
  Board().Render(false);

  // Cancelled, then too short a path: nothing is written.
  answers_ = {"", "a.l"};
  Press(kKeySave);
  Press(kKeySave);
  EXPECT_FALSE(std::ifstream(dir_.Path() + "/a.l").good());
  answers_ = {"levels/new.lua"};
  Press(kKeySave);
  EXPECT_EQ(titles_.back(), "lua Save level File levels");
  TableProbeJournal journal;
  ProbeTableBoard written(&journal);
  ASSERT_TRUE(written.Load("levels/new.lua"));
  layout.emplace_back(0, 8, 3, "card", 1);
  std::sort(layout.begin(), layout.end());
  std::vector<Tile> saved = TilesOf(written);
  std::sort(saved.begin(), saved.end());
  EXPECT_EQ(saved, layout);

  // A cancelled load keeps the board; a load goes on with a new board editor.
  answers_ = {""};
  Press(kKeyLoad);
  EXPECT_EQ(TilesOf(Board()).size(), 4u);
  answers_ = {"boards/two.lua"};
  Press(kKeyLoad);
  ASSERT_NE(BoardEditor(), nullptr);
  EXPECT_EQ(Editor()->GetBoardEditor(), BoardEditor());
  EXPECT_EQ(TilesOf(Board()).size(), 2u);
  EXPECT_EQ(Board().GetDeck(), nullptr);

  Frames(10);
  Press(kKeyClose);
  EXPECT_TRUE(Editor()->IsClosing());
  game_->Tick(0.02f);
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_EQ(Board().GetEditor(), nullptr);
  EXPECT_NE(Board().GetDeck(), nullptr);
  EXPECT_NE(Board().GetStock(), nullptr);
  Settle();
  EXPECT_EQ(Board().GetCardsLeft(), 2);
}

}  // namespace
