#pragma once

#include <memory>

#include "core/vec.h"
#include "editor/sub_editor.h"

namespace cutscene {

class VFXEntry;
class VFXEntryEditor;
class Video;
class VideoEditorPanel;
class VideoObject;

// What a brush changed of a video object, as the editor is told of it.
enum class ObjectEdit { kColor };

// The keyframe editor of a layered cutscene video (not owned): key 1 creates an object, a left
// release without brush edits the object under the pointer with a keyframe brush, a right
// release deletes it. A brush or the timeline queues the next brush (the colour or the keyframe
// brush on an object) and ends the current one; the queued brush opens once the framework has
// dropped the finished one. The video's editor panel (not owned) is given by the host that holds
// both. Main thread only.
class VideoEditor : public editor::SubEditor {
 public:
  static constexpr const char* kAutosaveName = "cutscene_auto";
  static constexpr const char* kCreateBrushName = "VidCreateObjectBrush";
  static constexpr int kKeyCreateObject = 49;

  enum class QueuedBrush { kNone = 0, kColor = 1, kKeyframe = 2 };

  explicit VideoEditor(Video* video);

  Video* GetVideo() const { return video_; }
  // A brush changed the object: the keyframe brush comes back on it once the brush is dropped.
  virtual void ReportObjectChanged(VideoObject& object, ObjectEdit edit);
  virtual bool IsTimelinePanelOpen() const { return panel_ != nullptr; }
  // The panel shows the selected object's fields again.
  virtual void RefreshTimelinePanel();

  // The framework's release; then a left release without brush edits the object picked there.
  void OnMouseUp(int button, const Vec2& position) override;
  // Held keys have no pace to keep.
  void ResetRepeatTimer() override {}
  // Opens the queued brush, then empties the queue.
  void OnBrushFinished() override;
  // The object picked there is flagged for removal (the brush dropped, the selection cleared).
  bool OnRightClick(const Vec2& position) override;

  // The video's objects are about to go: the queue is emptied and the brush dropped.
  void ForgetObjects();
  // A keyframe brush on the object becomes the current brush.
  void EditObject(VideoObject* object);
  // The brush to open when the current one is dropped.
  void SetQueue(QueuedBrush kind, VideoObject* object);
  // SetQueue, and the current brush ends.
  void QueueBrush(QueuedBrush kind, VideoObject* object);
  QueuedBrush GetQueuedKind() const { return queuedKind_; }
  VideoObject* GetQueuedObject() const { return queuedObject_; }

  // The first object in list order whose timeline row is enabled and that contains the pointer
  // position mapped into the video (offset + position ÷ scale); null when none does.
  VideoObject* PickObject(const Vec2& position) const;

  VideoEditorPanel* GetVideoPanel() const { return panel_; }
  void SetVideoPanel(VideoEditorPanel* panel) { panel_ = panel; }

 private:
  Video* video_;
  VideoEditorPanel* panel_ = nullptr;
  QueuedBrush queuedKind_ = QueuedBrush::kNone;
  VideoObject* queuedObject_ = nullptr;
};

// The editor of a "video" entry with its panel; null for an entry of another kind.
std::unique_ptr<VFXEntryEditor> MakeVideoEntryEditor(VFXEntry& entry);

}  // namespace cutscene
