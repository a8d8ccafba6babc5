#include "editor/editor_dev_tools.h"

#include "core/log.h"
#include "editor/vfx_drop_brush.h"
#include "editor/vfx_partgrid_editor.h"
#include "hom/states/hom_game_state.h"
#include "vfx/vfx_drop.h"

namespace editor {

namespace {

// The finding count of a check that could not run.
constexpr int kDevCheckNotRun = -1;

int ToolNotBuilt(const char* tool) {
  LOG_ERROR(tool << " is not built yet");
  return kDevCheckNotRun;
}

}  // namespace

std::unique_ptr<hom::HOMDevEditor> EditorDevTools::OpenLayoutEditor(hom::HOMLayout& /*layout*/) { return nullptr; }

std::unique_ptr<hom::HOMDevEditor> EditorDevTools::OpenGridEditor(HOMGameState& state) {
  return std::make_unique<DevEditorHost>(std::make_unique<vfx::VFXPartGridEditor>(&state.GetGridSet()));
}

void EditorDevTools::RunRoomDataTest(hom::HOMRoomTestHook& /*hook*/) { ToolNotBuilt("Room data test"); }

int EditorDevTools::RunAssetCheck() { return ToolNotBuilt("Asset check"); }

int EditorDevTools::RunKeywordsCheck() { return ToolNotBuilt("Keywords check"); }

void EditorDevTools::BeginCheatHO(hom::HOMMinigameHO& /*game*/) { ToolNotBuilt("Cheat hidden-object scene"); }

void InstallEditorTools() {
  hom::HOMDevTools::Install(std::make_unique<EditorDevTools>());
  vfx::InstallDropBrushCreator(&CreateVFXDropBrush);
}

}  // namespace editor
