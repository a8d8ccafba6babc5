#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hom/data/minigame_data.h"
#include "hom/familybases/hom_minigame_grid.h"
#include "hom/items/hom_item_factory.h"
#include "hom/rooms/hom_room.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_minigame_holder.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/temp_dir.h"

// A room that keeps the items it was asked to show a hint on.
class HintRecordingRoom : public hom::HOMRoom {
 public:
  void ShowHintOnItem(hom::HOMItem* item, int) override { hinted.push_back(item); }
  std::vector<const hom::HOMItem*> hinted;
};

// What a grid game's board is made of in a test: a 1000 × 1000 screen and room whose scene items
// are fake items, the cell pictures (50 × 40 pixels) "cells/fill.png", "cells/free.png",
// "cells/block.png" and the arrow "cells/arrow.png" (20 × 10), the record "board1" of the type
// given, and a holder on its first round. Layouts are written into the working folder as
// "layouts/board1_1.lua", from rows of characters: 'F' filled, '.' free, 'B' blocked, '?' an
// unknown state; the layer of a cell is its row.
class GridBoard {
 public:
  GridBoard(const TempDir& dir, const std::string& type) : dir_(dir) {
    graphics.AddImage("cells/fill.png", 50, 40);
    graphics.AddImage("cells/free.png", 50, 40);
    graphics.AddImage("cells/block.png", 50, 40);
    graphics.AddImage("cells/arrow.png", 20, 10);
    room.SetPixelSize(1000, 1000);
    hom::HOMItemFactory::Instance().Register(hom::HOMItemFactory::kSpriteKind,
                                             [](hom::HOMRoom* owner) { return std::make_unique<FakeItem>(owner); });
    record.Name = "board1";
    record.Type = type;
    record.Rounds = 3;
  }
  ~GridBoard() { hom::HOMItemFactory::Instance().Reset(); }
  GridBoard(const GridBoard&) = delete;
  GridBoard& operator=(const GridBoard&) = delete;

  // The game made, linked to the holder and set up with the record (not started).
  template <typename Game>
  std::unique_ptr<Game> Make() {
    auto game = std::make_unique<Game>(&room);
    game->SetHolder(&holder);
    game->Setup(&record);
    holder.game = game.get();
    return game;
  }

  // The layout file of the table, its cells from the rows and the keys given before "Items".
  void WriteLayout(const std::string& table, const std::vector<std::string>& rows, const std::string& keys) const {
    std::string items;
    for (size_t row = 0; row < rows.size(); ++row) {
      for (size_t column = 0; column < rows[row].size(); ++column) {
        items += "{ X = " + std::to_string(column) + ", Y = " + std::to_string(row) + ", Layer = " +
                 std::to_string(row) + ", State = \"" + StateName(table, rows[row][column]) + "\" },\n";
      }
    }
    WriteFile(table + " = { Width = " + std::to_string(rows.empty() ? 0 : rows[0].size()) +
              ", Height = " + std::to_string(rows.size()) + ", Offset = { 0.1, 0.2 }, " + keys +
              ", Items = {\n" + items + "} }");
  }
  void WriteFile(const std::string& text) const { dir_.Write("layouts/board1_1.lua", text); }

  // The middle of the cell, on 0.05 × 0.04 cells from (0.1, 0.2).
  static Vec2 CellMiddle(int column, int row) {
    return Vec2(0.1f + 0.05f * (static_cast<float>(column) + 0.5f), 0.2f + 0.04f * (static_cast<float>(row) + 0.5f));
  }
  // The item of the game's cell there; null without one.
  hom::HOMItem* ItemAt(hom::HOMMinigameGrid& game, int column, int row) const {
    hom::HOMMinigameGrid::CellHandle* handle = game.GetHandleAtPoint(CellMiddle(column, row));
    return handle ? handle->item.Get() : nullptr;
  }
  // The board's pictures as rows of characters, as WriteLayout takes them ('-' no cell, '.' also a
  // hidden item).
  std::vector<std::string> Rows(hom::HOMMinigameGrid& game, int columns, int rows) const {
    std::vector<std::string> lines;
    for (int row = 0; row < rows; ++row) {
      std::string line;
      for (int column = 0; column < columns; ++column) {
        const hom::HOMItem* item = ItemAt(game, column, row);
        if (!item) {
          line += '-';
        } else if (!item->IsVisibleFlagSet() || item->GetImage() == "cells/free.png") {
          line += '.';
        } else {
          line += item->GetImage() == "cells/block.png" ? 'B' : 'F';
        }
      }
      lines.push_back(line);
    }
    return lines;
  }
  size_t ItemsNamed(const std::string& name) const {
    size_t count = 0;
    for (const hom::HOMItem* item : room.GetItems()) count += item->GetName() == name ? 1 : 0;
    return count;
  }

  RecordingGraphics graphics{1000, 1000};
  RecordingItemStore store;
  HintRecordingRoom room;
  hom::MinigameInfo record;
  GameHolder holder;

 private:
  static std::string StateName(const std::string& table, char cell) {
    switch (cell) {
      case 'F': return table == "Grid" ? "fill" : "FILL";
      case 'B': return "block";
      case '.': return "free";
      default: return "chequered";
    }
  }

  const TempDir& dir_;
};
