#pragma once

#include "editor/editor_main.h"

namespace cutscene {

class Video;
class VideoObject;

// What a brush changed of a video object, as the editor is told of it.
enum class ObjectEdit { kColor };

// The editor of a layered cutscene video, as its brushes use it: the edited video, the report of
// an object a brush changed, and the timeline panel's refresh. The editor's own content, panels
// and brush table belong to the full editor, which implements the reports. Main thread only.
class VideoEditor : public editor::EditorMain {
 public:
  explicit VideoEditor(Video* video);

  Video* GetVideo() const { return video_; }
  // A brush changed the object.
  virtual void ReportObjectChanged(VideoObject& object, ObjectEdit edit) = 0;
  virtual bool IsTimelinePanelOpen() const = 0;
  // The timeline panel shows the objects' keys again.
  virtual void RefreshTimelinePanel() = 0;

 private:
  Video* video_;
};

}  // namespace cutscene
