// libFuzzer target: the layout files of the grid games. With the first byte even the rest is a
// picture-logic layout (the table "Grid"), with it odd a fill-grid layout ("FillgridInfo"); it
// is passed over unless it runs briefly as Lua. The game starts on it as its round's layout, and
// over a few frames every cell and arrow is clicked; then the hint, the editor's cell cycling and
// pictures, a save read back, a reset and the skip, the debug drawing and the end.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/screens/ui_popup.h"
#include "fuzz/support/fuzz_stage.h"
#include "fuzz/support/fuzz_support.h"
#include "hom/data/minigame_data.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_factory.h"
#include "hom/items/hom_item_sprite_kind.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_room.h"
#include "minigames/grids/hom_minigame_fillgrid.h"
#include "minigames/grids/hom_minigame_picross.h"

namespace {

constexpr const char* kGridLayoutFile = "layouts/board_1.lua";
constexpr const char* kGridSavedFile = "layouts/saved.lua";
constexpr float kGridFrame = 0.1f;

void ClickEverything(hom::HOMMinigameGrid& game, hom::HOMRoom& room) {
  std::vector<hom::ItemRef> items(room.GetItems().begin(), room.GetItems().end());
  for (const hom::ItemRef& item : items) {
    // As the holder does: only what the player can see takes a click.
    hom::HOMItem* live = item.Get();
    if (live && live->IsVisible()) game.OnItemClicked(live);
  }
}

void PlayGrid(hom::HOMMinigameGrid& game, hom::HOMRoom& room) {
  game.StartGame();
  for (int frame = 0; frame < 6; ++frame) {
    ClickEverything(game, room);
    game.Tick(kGridFrame);
    game.CheckGameOver();
  }
  game.ShowHint(nullptr);
  std::vector<Vec2> centres;
  for (const auto& handle : game.GetCellHandles()) {
    if (hom::HOMItem* item = handle->item.Get()) centres.push_back(item->GetCenter(hom::Placement::kAbsolute));
  }
  for (const Vec2& centre : centres) game.ToggleCellAt(centre);
  for (int index = 0; index < 4; ++index) game.SetCellImage(index, "tile.png");
  // Written into the working folder, which is the scratch folder, and read back as game data.
  if (game.Save(kGridSavedFile)) game.Load(kGridSavedFile);
  game.ResetGame(0);
  game.SkipGame();
  game.Tick(kGridFrame);
  game.CheckGameOver();
  game.RenderDebug(Vec2(), 1.0f);
  game.EndGame();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterDataStage("grid_layout_fuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (size < 1) return 0;
  fuzz::EnterDataStage("grid_layout_fuzz");
  const bool fillGrid = bytes[0] % 2 == 1;
  ++bytes;
  --size;
  if (!fuzz::RunsBriefly(bytes, size)) return 0;
  fuzz::PutFile(kGridLayoutFile, bytes, size);
  hom::RegisterSpriteItemKinds(hom::HOMItemFactory::Instance());
  {
    hom::HOMRoom room;
    hom::MinigameInfo record;
    record.Name = "board";
    record.Type = fillGrid ? "fillgrid" : "picross";
    record.Rounds = 2;
    std::unique_ptr<hom::HOMMinigameGrid> game;
    if (fillGrid) {
      game = std::make_unique<hom::HOMMinigameFillGrid>(&room);
    } else {
      game = std::make_unique<hom::HOMMinigamePicross>(&room);
    }
    game->Setup(&record);
    PlayGrid(*game, room);
  }
  hom::HOMItemFactory::Instance().Reset();
  hom::HOMPopupManager::ResetInstance();
  gameflow::UIPopupManager::Instance().Reset();
  return 0;
}
