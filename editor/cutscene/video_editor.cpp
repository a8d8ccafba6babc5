/*
 * Edits a video's objects by mouse and brush. A click picks an object and opens the keyframe brush
 * on it, and a right click marks one for deletion. A follow-up brush waits in a one-place queue, a
 * kind and an object, which OnBrushFinished empties and turns into the next brush; a later entry
 * replaces an earlier one.
 */
#include "editor/cutscene/video_editor.h"

#include <memory>

#include "cutscene/vfx_entry_editor.h"
#include "cutscene/video/video.h"
#include "cutscene/video/video_object.h"
#include "editor/cutscene/video_color_brush.h"
#include "editor/cutscene/video_editor_host.h"
#include "editor/cutscene/video_editor_panel.h"
#include "editor/cutscene/video_object_brushes.h"
#include "editor/editor_brush.h"
#include "ui/ui_manager.h"

namespace cutscene {

namespace {

constexpr int kVideoEditorLeftButton = 0;

}  // namespace

VideoEditor::VideoEditor(Video* video) : SubEditor(nullptr, video), video_(video) {
  SetAutosaveName(kAutosaveName);
  SetAutosaveAfterBrush(true);
  SetHelpText("");
  RegisterBrush(kCreateBrushName, kKeyCreateObject, [](editor::EditorMain* editor) -> std::unique_ptr<editor::EditorBrush> {
    return std::make_unique<VidCreateObjectBrush>(static_cast<VideoEditor*>(editor));
  });
}

void VideoEditor::ReportObjectChanged(VideoObject& object, ObjectEdit /*edit*/) {
  SetQueue(QueuedBrush::kKeyframe, &object);
}

void VideoEditor::RefreshTimelinePanel() {
  if (panel_) panel_->Refresh();
}

VideoObject* VideoEditor::PickObject(const Vec2& position) const {
  if (!video_) return nullptr;
  const float scale = video_->GetRenderScale();
  // Turns a screen position into the video's own coordinates: at scale 2, an offset of 0.5 becomes
  // 0.25 from the render origin. A zero scale skips the division.
  const Vec2 point = video_->GetRenderOrigin() + (scale != 0.0f ? position / scale : position);
  for (VideoObject* object : video_->GetObjects()) {
    if (object->animating && object->Contains(point)) return object;
  }
  return nullptr;
}

void VideoEditor::OnMouseUp(int button, const Vec2& position) {
  SubEditor::OnMouseUp(button, position);
  // A brush that is still current keeps the click for itself, and a click on the UI must not pick
  // the object behind it.
  if (button != kVideoEditorLeftButton || GetBrush() || ui::UIManager::Instance().IsOverUI(position)) return;
  if (VideoObject* object = PickObject(GetMousePosition())) EditObject(object);
}

bool VideoEditor::OnRightClick(const Vec2& position) {
  VideoObject* object = PickObject(position);
  if (!object) return false;
  // The brush and the queue may hold bare pointers to this object, so both let go of it here; the
  // object itself is only flagged.
  SetBrush(nullptr);
  object->deleteRequested = true;
  video_->selectedObject = nullptr;
  if (queuedObject_ == object) SetQueue(QueuedBrush::kNone, nullptr);
  return true;
}

void VideoEditor::OnBrushFinished() {
  // Copied before the queue is cleared, so the new brush starts with an empty queue and the same
  // request cannot run twice.
  VideoObject* object = queuedObject_;
  const QueuedBrush kind = queuedKind_;
  SetQueue(QueuedBrush::kNone, nullptr);
  if (kind == QueuedBrush::kKeyframe) {
    SetBrush(std::make_unique<VideoKeyframeBrush>(this, object));
  } else if (kind == QueuedBrush::kColor) {
    SetBrush(std::make_unique<VideoColorBrush>(this, object));
  }
}

void VideoEditor::ForgetObjects() {
  SetQueue(QueuedBrush::kNone, nullptr);
  SetBrush(nullptr);
}

void VideoEditor::EditObject(VideoObject* object) { SetBrush(std::make_unique<VideoKeyframeBrush>(this, object)); }

void VideoEditor::SetQueue(QueuedBrush kind, VideoObject* object) {
  queuedKind_ = kind;
  queuedObject_ = object;
}

void VideoEditor::QueueBrush(QueuedBrush kind, VideoObject* object) {
  SetQueue(kind, object);
  // The queue is filled first, since finishing the current brush is what leads to it being read.
  if (editor::EditorBrush* brush = GetBrush()) brush->SetFinished();
}

std::unique_ptr<VFXEntryEditor> MakeVideoEntryEditor(VFXEntry& entry) {
  auto* video = dynamic_cast<Video*>(&entry);
  if (!video) return nullptr;
  return std::make_unique<VideoEditorHost>(*video, std::make_unique<VideoEditor>(video));
}

}  // namespace cutscene
