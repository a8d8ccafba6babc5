#include "editor/cutscene/video_editor.h"

#include "cutscene/video/video.h"

namespace cutscene {

VideoEditor::VideoEditor(Video* video) : EditorMain(video), video_(video) {}

}  // namespace cutscene
