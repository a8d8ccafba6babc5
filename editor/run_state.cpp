#include "editor/run_state.h"

#include "editor/sub_editor_registry.h"

namespace editor {

void ResetEditorState() {
  // The objects that open sub-editors register their makers again at the next start.
  SubEditorRegistry::Reset();
}

}  // namespace editor
