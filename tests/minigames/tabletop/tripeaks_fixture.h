#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/random.h"
#include "minigames/minigame_editors.h"
#include "minigames/tabletop/hom_tabletop_card.h"
#include "minigames/tabletop/table_layer.h"
#include "minigames/tabletop/table_tile_factory.h"
#include "minigames/tabletop/tripeaks_board.h"
#include "minigames/tabletop/tripeaks_data.h"
#include "tests/minigames/tabletop/table_board_fixture.h"
#include "tests/support/data_folder.h"
#include "tests/support/sprite_fixtures.h"
#include "ui/sprite_set.h"

// The game a tri-peaks board belongs to: it hands out the layout record and the mini-game that
// the board names as its events' sender.
class FakeTripeaksOwner : public TripeaksBoardOwner {
 public:
  const TripeaksInfo* GetTripeaksInfo() const override { return info; }
  hom::HOMMinigameBase* GetTripeaksGame() override { return game; }

  const TripeaksInfo* info = nullptr;
  hom::HOMMinigameBase* game = nullptr;
};

// The four movements of the game, each half a second; a dealing sequence waits 0.1 s a place.
inline const char* const kFourMovements = R"({
  { Name = "deal", Duration = 0.5, Delay = 0.1 },
  { Name = "undeal", Duration = 0.5, Delay = 0.05 },
  { Name = "deal_stack", Duration = 0.5, Delay = 0.1 },
  { Name = "slide", Duration = 0.5 },
})";

// Two layers, six cards: layer 0 holds four in row 0, each half covered by one of the two cards
// of layer 1 in row 1.
inline const char* const kSixCardBoard = R"(TableTop = {
  Width = 15, Height = 7,
  Layers = {
    { LayerID = 0, Tiles = { { X = 1, Y = 0, Name = "card" }, { X = 3, Y = 0, Name = "card" },
                             { X = 5, Y = 0, Name = "card" }, { X = 7, Y = 0, Name = "card" } } },
    { LayerID = 1, Tiles = { { X = 2, Y = 1, Name = "card" }, { X = 6, Y = 1, Name = "card" } } },
  },
})";

// A tri-peaks board's world on the table-board one (a 1000 × 1000 screen): the card kinds
// registered, the layout "Hall" round 1 with two piles, its card pictures (the faces of the
// ace and the king of the first suit as sprite-set entries, the back, shadow and selection as
// files), the four movements read from the test's own anim file, and CRand seeded. Boards are
// made by Board and go before the sprite set is emptied.
class TripeaksTest : public TableBoardTest {
 protected:
  TripeaksTest() {
    CRandSeed(11);
    TableTileFactory::Instance().Reset();
    hom::RegisterTableTopCards(TableTileFactory::Instance());
    graphics_.AddImage("cards/back.png", 125, 250);
    graphics_.AddImage("cards/shadow.png", 125, 250);
    graphics_.AddImage("cards/glow.png", 145, 270);
    for (const char* face : {"cards/face_001_001", "cards/face_001_013"}) {
      const std::string file = std::string(face) + ".png";
      graphics_.AddImage(file, 125, 250);
      ui::SpriteSet::Instance().AddSprite(MakeSpriteDesc(face, file));
    }
    info_.Name = "Hall";
    info_.File = "boards/hall.lua";
    info_.PileC = 2;
    info_.PileOffsetX = 2;
    info_.CardBack = "cards/back.png";
    info_.CardFace = "cards/face_";
    info_.CardShadow = "cards/shadow.png";
    info_.CardSelection = "cards/glow.png";
    owner_.info = &info_;
    UseMovements(kFourMovements);
    dir_.Write("boards/hall.lua", kSixCardBoard);
  }
  ~TripeaksTest() override {
    boards_.clear();
    minigames::MinigameEditors::Reset();
    hom::HOMTableTopCard::UseMovementTable(nullptr);
    TableTileFactory::Instance().Reset();
    ui::SpriteSet::Instance().Reset();
  }

  // The cards now read this anim table (the Lua text of "Anim").
  void UseMovements(const std::string& luaTable) {
    movements_ = WriteAndReadTable<TripeaksAnimData>(dir_, luaTable);
    hom::HOMTableTopCard::UseMovementTable(movements_.get());
  }

  // A board of the card size 0.125 × 0.25 (15 × 7 cells), owned by the test.
  TripeaksBoard& Board() {
    boards_.push_back(std::make_unique<TripeaksBoard>(&owner_));
    boards_.back()->SetCardSize(Vec2(0.125f, 0.25f));
    return *boards_.back();
  }
  // A board that has loaded the six-card layout and finished dealing.
  TripeaksBoard& DealtBoard() {
    TripeaksBoard& board = Board();
    board.Load(info_.File);
    Settle(board);
    return board;
  }

  // Frames of 0.1 s until no card flies and the board is idle with its moves counted.
  static void Settle(TripeaksBoard& board) {
    for (int frame = 0; frame < 200; ++frame) {
      if (board.IsIdle() && board.GetMoving().empty() && !board.IsRefreshPending()) return;
      board.Update(0.1f);
    }
    ADD_FAILURE() << "the board never settled";
  }

  static hom::HOMTableTopCard* CardAt(const TripeaksBoard& board, int layer, int col, int row) {
    const TableLayer* cells = board.GetLayer(layer);
    return cells ? dynamic_cast<hom::HOMTableTopCard*>(cells->TileAt(col, row)) : nullptr;
  }

  TripeaksInfo info_;
  FakeTripeaksOwner owner_;
  // Outlives the boards, whose editors write into it.
  std::vector<std::string> editorJournal_;
  std::unique_ptr<TripeaksAnimData> movements_;
  std::vector<std::unique_ptr<TripeaksBoard>> boards_;
};
