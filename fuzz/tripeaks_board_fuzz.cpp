// libFuzzer target: table-top board files played as tri-peaks boards. The first four bytes make
// the layout record (decks, piles, their spacing and offsets, the deck's offsets; some of them
// far off the grid); the rest is the board file, passed over unless it runs briefly as Lua. The
// board loads and deals it, then every cell is clicked between frames, the deck deals, the board
// re-deals, enters and leaves nothing else, draws and is destroyed.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/support/fuzz_stage.h"
#include "fuzz/support/fuzz_support.h"
#include "minigames/tabletop/hom_tabletop_card.h"
#include "minigames/tabletop/table_tile_factory.h"
#include "minigames/tabletop/tripeaks_board.h"
#include "minigames/tabletop/tripeaks_data.h"

namespace {

constexpr const char* kBoardFile = "boards/board.lua";
constexpr const char* kMovements =
    "Anim = { { Name = 'deal', Duration = 0.2, Delay = 0.01 }, { Name = 'undeal', Duration = 0.2 },"
    " { Name = 'deal_stack', Duration = 0.2, Delay = 0.05 }, { Name = 'slide', Duration = 0.2, RotateC = 1 } }";

class FuzzOwner : public TripeaksBoardOwner {
 public:
  const TripeaksInfo* GetTripeaksInfo() const override { return &info; }
  hom::HOMMinigameBase* GetTripeaksGame() override { return nullptr; }
  TripeaksInfo info;
};

// A layout number from a byte: mostly small, at the ends of int now and then.
int LayoutNumber(uint8_t byte) {
  if (byte == 0xFF) return 2147483647;
  if (byte == 0xFE) return -2147483647 - 1;
  return static_cast<int>(byte % 16) - 3;
}

void Frames(TripeaksBoard& board, int count) {
  for (int frame = 0; frame < count; ++frame) board.Update(0.1f);
}

void Play(TripeaksBoard& board) {
  Frames(board, 30);
  const Vec2 cell = board.GetTileSize() * 0.5f;
  for (int row = 0; row < board.GetHeight(); ++row) {
    for (int col = 0; col < board.GetWidth(); ++col) {
      TableTile* tile = board.PickTile(Vec2((static_cast<float>(col) + 0.5f) * cell.x,
                                            (static_cast<float>(row) + 0.5f) * cell.y));
      board.OnCardClicked(dynamic_cast<hom::HOMTableTopCard*>(tile));
      Frames(board, 3);
    }
  }
  board.GetHintTile();
  board.DealFromStock();
  Frames(board, 5);
  board.Redeal();
  Frames(board, 10);
  board.Render(false);
  board.RenderOver();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterDataStage("tripeaks_board_fuzz");
  hom::RegisterTableTopCards(TableTileFactory::Instance());
  fuzz::PutFile(TripeaksAnimData::kSource.file, kMovements, std::string(kMovements).size());
  static TripeaksAnimData movements;
  movements.Read();
  hom::HOMTableTopCard::UseMovementTable(&movements);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (size < 4) return 0;
  fuzz::EnterDataStage("tripeaks_board_fuzz");
  FuzzOwner owner;
  owner.info.Name = "fuzz";
  owner.info.DeckC = 1 + bytes[0] % 3;
  owner.info.PileC = LayoutNumber(bytes[1]);
  owner.info.PileSpacing = LayoutNumber(bytes[2]);
  owner.info.PileOffsetX = LayoutNumber(static_cast<uint8_t>(bytes[2] ^ bytes[3]));
  owner.info.PileOffsetY = LayoutNumber(static_cast<uint8_t>(bytes[3] >> 4));
  owner.info.DeckOffsetX = LayoutNumber(bytes[3]);
  owner.info.DeckOffsetY = LayoutNumber(static_cast<uint8_t>(bytes[1] >> 4));
  bytes += 4;
  size -= 4;
  if (!fuzz::RunsBriefly(bytes, size)) return 0;
  fuzz::PutFile(kBoardFile, bytes, size);
  {
    TripeaksBoard board(&owner);
    board.SetCardSize(Vec2(0.125f, 0.25f));
    board.Load(kBoardFile);
    Play(board);
  }
  return 0;
}
