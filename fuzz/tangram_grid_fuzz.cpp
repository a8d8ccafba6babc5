// libFuzzer target: tangram grid files. The input is passed over unless it runs briefly as Lua.
// The grid loads it with a grid editor open (so the lattice is built), its cells are toggled,
// drawn and hit, its first element is turned, moved and given displacements, an element of every
// shape is added and removed again, and the grid is saved and read back.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/support/fuzz_stage.h"
#include "fuzz/support/fuzz_support.h"
#include "hom/minigame/hom_minigame_base.h"
#include "minigames/minigame_editors.h"
#include "minigames/tangram/hom_tanagram_grid.h"

namespace {

constexpr const char* kTangramGridFile = "tangram/grid.lua";
constexpr const char* kTangramSavedFile = "tangram/saved.lua";

class NoEditor : public hom::HOMMinigameEditor {
 public:
  void Update(float) override {}
  void Render(const Vec2&, float) override {}
  void Close() override {}
};

void EditGrid(hom::HOMTanagramGrid& grid) {
  grid.Update();
  for (const auto& cell : grid.GetCells()) grid.ToggleCellsAt(cell->position, hom::CellToggle::kFirstHit);
  std::vector<hom::HOMTanagramCell*> selected;
  grid.CollectSelectedCells(selected);
  grid.DrawCells(Vec2(), 1.0f);
  grid.ToggleCellsAt(Vec2(-1.0f, -1.0f), hom::CellToggle::kExclusive);
  if (!grid.GetElements().empty()) {
    hom::HOMTanagramElement* element = grid.GetElements()[0].get();
    grid.RotateElement(element, -3);
    grid.SetElementPos(element, Vec2(0.5f, 0.5f));
    grid.SetDisplacement(element, Vec2(0.2f, 0.0f), -1);
    grid.SetDisplacement(element, Vec2(0.0f, 0.2f), 0);
    grid.GetDisplacement(element, 5);
  }
  grid.SetRotationCount(6);
  grid.Update();
  for (size_t at = 0; at < grid.GetElementBases().size(); ++at) {
    const hom::HOMTanagramElementBase& base = *grid.GetElementBases()[at];
    hom::HOMTanagramElement* added = grid.AddElement(base.GetImage(hom::HOMTanagramElementBase::kShapeImage), 1);
    grid.RemoveElement(added);
  }
  if (!grid.GetElements().empty()) grid.RemoveElement(grid.GetElements()[0].get());
  grid.Update();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterDataStage("tangram_grid_fuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  fuzz::EnterDataStage("tangram_grid_fuzz");
  if (!fuzz::RunsBriefly(bytes, size)) return 0;
  fuzz::PutFile(kTangramGridFile, bytes, size);
  minigames::MinigameEditors::InstallTangramGridEditorOpener(
      [](hom::HOMTanagramGrid&, hom::HOMMinigameEditor&) { return true; });
  {
    NoEditor parent;
    hom::HOMTanagramGrid grid;
    grid.OpenEditor(parent);
    if (grid.Load(kTangramGridFile)) {
      EditGrid(grid);
      // Written into the working folder, which is the scratch folder, and read back as game data.
      if (grid.Save(kTangramSavedFile)) grid.Load(kTangramSavedFile);
    }
  }
  minigames::MinigameEditors::Reset();
  return 0;
}
