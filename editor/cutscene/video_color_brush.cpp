/*
 * Ties the colour picker to one video object: each change is written to the object at once, and
 * accepting a colour also reports it to the video editor before the brush ends.
 */
#include "editor/cutscene/video_color_brush.h"

#include "cutscene/video/video.h"
#include "cutscene/video/video_object.h"
#include "editor/cutscene/video_editor.h"
#include "ui/ui_manager.h"

namespace cutscene {

namespace {

constexpr uint32_t kColorBrushStartWhite = 0xFFFFFFFFu;

}  // namespace

VideoColorBrush::VideoColorBrush(VideoEditor* editor, VideoObject* object)
    : ColorPickerBrush(editor, UnpackColorARGB(object ? object->colour : kColorBrushStartWhite)),
      videoEditor_(editor),
      object_(object) {}

bool VideoColorBrush::OnKeyDown(int key) {
  if (key != kKeyframeKey || ui::UIManager::Instance().GetFocusedTextWidget()) return false;
  // F counts as handled even when there is nothing to record.
  if (!object_ || !videoEditor_ || !videoEditor_->GetVideo()) return true;
  object_->RecordKeyframe(videoEditor_->GetVideo()->GetCurrentFrame());
  if (videoEditor_->IsTimelinePanelOpen()) videoEditor_->RefreshTimelinePanel();
  return true;
}

void VideoColorBrush::OnColorChanged(float red, float green, float blue, float alpha) {
  if (object_) object_->colour = MakeColorARGB(red, green, blue, alpha);
}

void VideoColorBrush::OnColorChosen(float red, float green, float blue, float alpha) {
  OnColorChanged(red, green, blue, alpha);
  // The report queues the keyframe brush for this object, so it must come before SetFinished for
  // the editor to find it queued.
  if (object_ && videoEditor_) videoEditor_->ReportObjectChanged(*object_, ObjectEdit::kColor);
  SetFinished();
}

}  // namespace cutscene
