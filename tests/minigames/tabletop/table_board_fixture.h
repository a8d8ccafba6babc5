#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "minigames/tabletop/table_layer.h"
#include "minigames/tabletop/table_tile.h"
#include "tests/support/log_capture.h"
#include "tests/support/probe_table_board.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"

// A probe board's world: a 1000 × 1000 screen whose pictures "felt.png" (the background),
// "tile.png" (50 × 50 px), "leaf.png" (100 × 50 px) and "lamp.png" (40 × 40 px) load, in a
// working folder of the test's own, with the log captured.
class TableBoardTest : public ::testing::Test {
 public:
  // A tile on the board as (layer index, col, row, name, value).
  using TileRow = std::tuple<int, int, int, std::string, int>;

 protected:
  TableBoardTest() {
    graphics_.AddImage("felt.png", 1000, 1000);
    graphics_.AddImage("tile.png", 50, 50);
    graphics_.AddImage("leaf.png", 100, 50);
    graphics_.AddImage("lamp.png", 40, 40);
  }

  // Every tile on the board, layers from the bottom, each row by row.
  static std::vector<TileRow> TilesOf(const TableBase& board) {
    std::vector<TileRow> rows;
    for (int index = 0; index < board.GetLayerCount(); ++index) {
      const TableLayer* layer = board.GetLayer(index);
      for (int row = 0; row < layer->GetHeight(); ++row) {
        for (int col = 0; col < layer->GetWidth(); ++col) {
          if (const TableTile* tile = layer->TileAt(col, row)) {
            rows.emplace_back(layer->GetIndex(), col, row, tile->GetName(), tile->GetValue());
          }
        }
      }
    }
    return rows;
  }

  std::vector<std::string> DrawnTextures() const {
    std::vector<std::string> names;
    for (const auto& draw : graphics_.Draws()) names.push_back(draw.texture);
    return names;
  }

  TempDir dir_;
  ScopedWorkingFolder folder_{dir_.Path()};
  RecordingGraphics graphics_{1000, 1000};
  LogCapture log_;
  TableProbeJournal journal_;
};
