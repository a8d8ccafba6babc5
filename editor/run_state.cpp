#include "editor/run_state.h"

#include "editor/background/bg_editor_main.h"
#include "editor/cutscene/particle_cutscene_editor.h"
#include "editor/cutscene/video_object_brushes.h"
#include "editor/devtools/hom_cheat_minigame_ho.h"
#include "editor/devtools/hom_data_verifier.h"
#include "editor/devtools/hom_keywords_check.h"
#include "editor/layout/hom_layout_editor.h"
#include "editor/minigames/hom_puzzle_brushes.h"
#include "editor/sub_editor_registry.h"

namespace editor {

void ResetEditorState() {
  // The objects that open sub-editors register their makers again at the next start.
  SubEditorRegistry::Reset();
  // The puzzle image brush's slot and last names chosen.
  hom::PuzSetImageBrush::ResetChoices();
  // The layout editors' preview image.
  hom::HOMLayoutEditor::ResetPreviewImage();
  // The room tests' findings, kept across the tests of one run and no further.
  hom::HOMDataVerifier::ResetProcess();
  hom::HOMKeywordActionRoles::Instance().ForgetVisited();
  // The background scenes' editor host.
  UninstallBGEditorHost();
  // The cheat scene's record: its copy, its panel and its listening.
  hom::HOMCheatMinigameHO::Reset();
  // The video editor's default images by visual kind.
  cutscene::VidCreateObjectBrush::ForgetDefaultImages();
  // The particle cutscene editor's group names and default texture.
  cutscene::ParticleCutsceneEditor::ResetGroupCounter();
}

}  // namespace editor
