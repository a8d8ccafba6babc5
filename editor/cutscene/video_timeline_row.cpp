/*
 * Draws one object's keyframes as ticks along a time axis and turns mouse input on that axis into
 * edits of the object's timeline. A press with Shift starts a drag, Update moves the dragged
 * keyframe with the cursor, and the release ends the drag before it could count as a click.
 * Without a drag, the release selects, edits or deletes, depending on whether the pointer is in
 * the row or on the name to its left. Positions become frames through the panel's start and
 * window, so Attach and SetObject have to come first.
 */
#include "editor/cutscene/video_timeline_row.h"

#include <algorithm>

#include "cutscene/video/object_timeline.h"
#include "cutscene/video/video.h"
#include "cutscene/video/video_object.h"
#include "editor/cutscene/video_editor.h"
#include "editor/cutscene/video_editor_panel.h"
#include "editor/editor_brush.h"
#include "graphics/dd_man.h"
#include "ui/fonts/font_manager.h"
#include "ui/input/mouse_manager.h"

namespace cutscene {

namespace {

constexpr int kRowLeftButton = 0;
constexpr int kRowRightButton = 1;
// Where the click beside a row begins: the names are drawn from here.
constexpr float kRowNameX = 0.001f;

}  // namespace

// The object and the dragged keyframe belong to the earlier video, so both are dropped; SetObject
// has to follow before the row shows ticks again.
void VideoTimelineRow::Attach(VideoEditorPanel* panel, Video* video) {
  panel_ = panel;
  video_ = video;
  object_ = nullptr;
  dragged_ = nullptr;
}

void VideoTimelineRow::Detach() { Attach(nullptr, nullptr); }

// Setting the same object again leaves a running drag alone. Another object ends it, because the
// keyframe belongs to the old object's timeline.
void VideoTimelineRow::SetObject(VideoObject* object) {
  if (object != object_) dragged_ = nullptr;
  object_ = object;
}

bool VideoTimelineRow::IsShown() const {
  return panel_ && video_ && panel_->IsEditorOpen() && !panel_->IsSidePanelShown();
}

// Needs a panel. With a start of 2 s, a window of 10 s and, say, 30 frames per second, the
// fraction 0.25 gives 4.5 s and so frame 135. The cast cuts off the rest, so a point anywhere
// within a tick's width finds that tick's frame.
int VideoTimelineRow::FrameAt(float fraction) const {
  return static_cast<int>((panel_->GetStart() + fraction * panel_->GetWindow()) * VideoEditorPanel::kFramesPerSecond);
}

uint32_t VideoTimelineRow::GetRowColour() const {
  // Disabled is tested first, so a disabled object stays grey even while it is the selected one.
  if (object_ && !object_->animating) return kDisabledColour;
  if (object_ && video_ && video_->selectedObject == object_) return kSelectedColour;
  return kRowColour;
}

bool VideoTimelineRow::Render(bool force) {
  const bool drawn = UIWidget::Render(force);
  if (!IsShown()) return drawn;
  const Vec2 at = GetAbsolutePos();
  const Vec2 size = GetSize();
  const uint32_t colour = GetRowColour();
  dd::DDMan& shapes = dd::DDMan::Instance();
  shapes.AddBox2D(at, at + size, colour, false);
  if (!object_) return drawn;
  FontManager::Instance().Print(Vec2(kRowNameX, at.y), "%s", object_->name.c_str());
  const float start = panel_->GetStart();
  const float window = panel_->GetWindow();
  // The window spans window * kFramesPerSecond frames, and a tick gets one frame's share of the
  // width.
  const float tickWidth = size.x / (window * VideoEditorPanel::kFramesPerSecond);
  for (const auto& keyframe : object_->GetTimeline().GetKeyframes()) {
    // The reverse of FrameAt: at 30 frames per second, frame 135 is 4.5 s, which a start of 2 s
    // and a window of 10 s place at 0.25 of the width.
    const float x = (static_cast<float>(keyframe->frame) * VideoEditorPanel::kSecondsPerFrame - start) / window;
    if (x < 0.0f || x > 1.0f) continue;
    const Vec2 from(at.x + x * size.x, at.y);
    shapes.AddBox2D(from, from + Vec2(tickWidth, size.y), colour, true);
  }
  return drawn;
}

bool VideoTimelineRow::Update(float dt) {
  const bool result = UIWidget::Update(dt);
  // The cursor is polled here, so the keyframe keeps following it after it has left the row.
  if (dragged_ && panel_ && object_) MoveDraggedKeyframe(input::MouseManager::Instance().GetCursorPos(0));
  return result;
}

ObjectKeyframe* VideoTimelineRow::KeyframeAtPointer(const Vec2& point) const {
  if (!object_ || !panel_ || GetSize().x <= 0.0f) return nullptr;
  const int frame = FrameAt((point.x - GetAbsolutePos().x) / GetSize().x);
  return object_->GetTimeline().FindKeyframe(frame);
}

void VideoTimelineRow::MoveDraggedKeyframe(const Vec2& point) {
  if (!dragged_ || !object_ || !panel_ || GetSize().x <= 0.0f) return;
  const float fraction = std::clamp((point.x - GetAbsolutePos().x) / GetSize().x, 0.0f, 1.0f);
  const int frame = FrameAt(fraction);
  ObjectTimeline& timeline = object_->GetTimeline();
  const ObjectKeyframe* holder = timeline.FindKeyframe(frame);
  // Two keyframes may not share a frame. The dragged one waits at its last place and jumps over
  // the other as soon as the pointer reaches a free frame.
  if (holder && holder != dragged_) return;
  dragged_->frame = frame;
  // The frame was written straight into the keyframe, so the timeline has to be rebuilt to take
  // the change in.
  timeline.Rebuild();
}

bool VideoTimelineRow::OnButtonDown(Vec2 position, int button) {
  if (!HitTest(position)) return false;
  if (!IsShown() || button != kRowLeftButton || dragged_ || !object_ || !object_->animating ||
      !editor::EditorBrush::IsShiftDown()) {
    // A press that hits the row counts as handled even when it starts nothing.
    return true;
  }
  video_->selectedObject = object_;
  if (ObjectKeyframe* keyframe = KeyframeAtPointer(position)) {
    video_->SetTime(static_cast<float>(keyframe->frame) * video_->GetFrameTime());
    dragged_ = keyframe;
    panel_->GetEditor()->SetBrush(nullptr);
    panel_->SetDragging(true);
  }
  return true;
}

bool VideoTimelineRow::OnButtonUp(Vec2 position, int button) {
  if (!panel_ || !video_) return false;
  // A drag ends with the release of any button, wherever the pointer is, and that release does
  // nothing else.
  if (dragged_) {
    if (video_->selectedObject) MoveDraggedKeyframe(position);
    dragged_ = nullptr;
    panel_->SetDragging(false);
    return false;
  }
  if (!HitTest(position)) return OnReleaseBeside(position, button);
  return OnReleaseInside(position, button);
}

bool VideoTimelineRow::OnReleaseBeside(const Vec2& position, int button) {
  const Vec2 at = GetAbsolutePos();
  const bool beside =
      position.x >= kRowNameX && position.x < at.x && position.y >= at.y && position.y <= at.y + GetSize().y;
  VideoEditor* editor = panel_->GetEditor();
  // Unlike a click inside the row, this one also works on a disabled object, but not while a brush
  // is open.
  if (!beside || !object_ || !editor || editor->GetBrush()) return false;
  if (button == kRowLeftButton) {
    editor->EditObject(object_);
  } else if (button == kRowRightButton) {
    object_->deleteRequested = true;
  }
  return false;
}

bool VideoTimelineRow::OnReleaseInside(const Vec2& position, int button) {
  VideoEditor* editor = panel_->GetEditor();
  if (!editor || !object_ || !object_->animating) return false;
  if (button == kRowRightButton) {
    if (editor->GetBrush()) return false;
    if (editor::EditorBrush::IsCtrlDown()) {
      object_->deleteRequested = true;
      // The object is only marked for deletion here, so the selection and the row let go of it at
      // once.
      if (video_->selectedObject == object_) video_->selectedObject = nullptr;
      object_ = nullptr;
      return true;
    }
    const ObjectKeyframe* keyframe = KeyframeAtPointer(position);
    return keyframe && object_->GetTimeline().RemoveKeyframe(keyframe);
  }
  if (button != kRowLeftButton) return false;
  VideoObject* object = object_;
  video_->selectedObject = object;
  if (const ObjectKeyframe* keyframe = KeyframeAtPointer(position)) {
    video_->SetTime(static_cast<float>(keyframe->frame) * video_->GetFrameTime());
    panel_->RefreshFrame();
  }
  editor->EditObject(object);
  editor->SetQueue(VideoEditor::QueuedBrush::kKeyframe, object);
  return false;
}

}  // namespace cutscene
