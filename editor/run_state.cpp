#include "editor/run_state.h"

#include "editor/cutscene/video_object_brushes.h"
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
  // The video editor's default images by visual kind.
  cutscene::VidCreateObjectBrush::ForgetDefaultImages();
}

}  // namespace editor
