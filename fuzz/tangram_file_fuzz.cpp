// libFuzzer target: tangram files. The input is passed over unless it runs briefly as Lua. The
// tangram loads it (over a grid of two shapes written beside it) in a room, every piece is turned,
// dropped where it lies and on its solution, the hint, the win and the overlaps are asked for,
// and the file is saved and read back before the game ends.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "fuzz/support/fuzz_stage.h"
#include "fuzz/support/fuzz_support.h"
#include "hom/data/minigame_data.h"
#include "hom/rooms/hom_room.h"
#include "minigames/tangram/hom_minigame_tanagram.h"
#include "minigames/tangram/hom_tanagram_element_set.h"
#include "minigames/tangram/hom_tanagram_layout.h"

namespace {

constexpr const char* kTangramFile = "tangram/fuzzed.lua";
constexpr const char* kTangramSavedFile = "tangram/saved.lua";
constexpr const char* kGridText = R"(TangramGrid = { RotationCount = 8, ElementBases = {
  { Image = "tile.png", RotationCount = 2 }, { Image = "spark.png", RotationCount = 8 } } })";

void Play(hom::HOMMinigameTanagram& game) {
  for (hom::HOMTanagramPiece* piece : game.GetPieces()) {
    piece->RotateNext();
    game.OnItemRotateDone(piece);
    piece->SetPosition(piece->GetHomePosition(), hom::Placement::kAbsolute);
    game.OnItemMoveDone(piece);
  }
  game.ShowHint(nullptr);
  game.CheckGameOver();
  game.RenderOver(Vec2(), 1.0f);
  if (hom::HOMTanagramLayout* layout = game.GetTangramLayout()) layout->Draw(Vec2(), Vec2(), 1.0f);
  game.OnWin();
  // Written into the working folder, which is the scratch folder, and read back as game data.
  if (game.Save(kTangramSavedFile)) game.Load(kTangramSavedFile);
  game.Clear();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterDataStage("tangram_file_fuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  fuzz::EnterDataStage("tangram_file_fuzz");
  if (!fuzz::RunsBriefly(bytes, size)) return 0;
  fuzz::PutFile(kTangramFile, bytes, size);
  fuzz::PutFile("grids/two.lua", kGridText, std::strlen(kGridText));
  {
    hom::HOMRoom room;
    room.SetPixelSize(1366, 768);
    hom::MinigameInfo record;
    record.Name = "fz";
    record.Type = "tangram";
    auto game = std::make_unique<hom::HOMMinigameTanagram>(&room);
    game->Setup(&record);
    if (game->Load(kTangramFile)) Play(*game);
    game->EndGame();
  }
  return 0;
}
