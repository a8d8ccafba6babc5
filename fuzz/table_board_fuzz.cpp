// libFuzzer target: table-top board files (the table "TableTop"), passed over unless they run
// briefly as Lua. A probe board loads the file, answers picks over the whole screen and the free
// layer of every tile, draws and updates itself, shrinks and grows, writes the board and reads it
// back.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/support/fuzz_stage.h"
#include "fuzz/support/fuzz_support.h"
#include "minigames/tabletop/table_layer.h"
#include "tests/support/probe_table_board.h"

namespace {

constexpr const char* kBoardFile = "boards/board.lua";
constexpr const char* kSavedFile = "boards/saved.lua";

void Exercise(ProbeTableBoard& board) {
  for (float y = -0.05f; y < 1.1f; y += 0.07f) {
    for (float x = -0.05f; x < 1.1f; x += 0.07f) board.PickTile(Vec2(x, y));
  }
  std::vector<TableTile*> tiles;
  for (int index = 0; index < board.GetLayerCount(); ++index) {
    const TableLayer* layer = board.GetLayer(index);
    for (int row = 0; row < layer->GetHeight(); ++row) {
      for (int col = 0; col < layer->GetWidth(); ++col) {
        if (TableTile* tile = layer->TileAt(col, row)) tiles.push_back(tile);
      }
    }
  }
  for (TableTile* tile : tiles) board.GetFreeLayer(tile);
  board.Update(0.1f);
  board.Render(false);
  board.Render(true);
  board.RenderOver();
  board.DecoAt(Vec2(0.5f, 0.5f));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterDataStage("table_board_fuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  fuzz::EnterDataStage("table_board_fuzz");
  if (!fuzz::RunsBriefly(bytes, size)) return 0;
  fuzz::PutFile(kBoardFile, bytes, size);
  TableProbeJournal journal;
  {
    ProbeTableBoard board(&journal);
    board.Load(kBoardFile);
    Exercise(board);
    board.SetSize(board.GetWidth() / 2 + 1, board.GetHeight() / 2 + 1);
    board.SetSize(board.GetWidth() * 2, board.GetHeight() * 2);
    Exercise(board);
    // Written into the working folder, which is the scratch folder, and read back as game data.
    if (board.Save(kSavedFile)) board.Load(kSavedFile);
    Exercise(board);
  }
  // Every tile the board made went with it.
  if (journal.liveTiles != 0) __builtin_trap();
  return 0;
}
