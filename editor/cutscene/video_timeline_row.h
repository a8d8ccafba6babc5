#pragma once

#include "core/vec.h"
#include "ui/ui_widget.h"

namespace cutscene {

class Video;
class VideoEditorPanel;
class VideoObject;
struct ObjectKeyframe;

// One object's row of the video editor's timeline: its rectangle is the time axis of the
// panel's window, each keyframe a tick one frame wide. Shift and a press on a tick drags the
// keyframe; a left click selects and edits the object, a right click deletes the keyframe under
// the pointer (with Ctrl the object); beside the row on the left a click edits or deletes the
// object. The UI manager owns the row and keeps it, hidden with its panel, between two openings
// of an editor; the panel gives it its panel, video and object, and takes them all back when it
// goes, so that a row without them draws its outline only and does nothing.
class VideoTimelineRow : public ui::UIWidget {
 public:
  static constexpr uint32_t kRowColour = 0xFFFF0000u;
  static constexpr uint32_t kSelectedColour = 0xFF96FF96u;
  static constexpr uint32_t kDisabledColour = 0xFF323232u;

  VideoTimelineRow() = default;

  void Attach(VideoEditorPanel* panel, Video* video);
  // Forgets the panel, the video, the object and the dragged keyframe.
  void Detach();
  void SetObject(VideoObject* object);
  VideoObject* GetObject() const { return object_; }
  ObjectKeyframe* GetDraggedKeyframe() const { return dragged_; }

  bool Update(float dt) override;
  bool Render(bool force) override;
  bool OnButtonDown(Vec2 position, int button) override;
  bool OnButtonUp(Vec2 position, int button) override;

  // The object's keyframe at the frame under the point (not clamped to the row); null when none.
  ObjectKeyframe* KeyframeAtPointer(const Vec2& point) const;
  // The dragged keyframe goes to the frame under the point (clamped to the row), unless another
  // keyframe of the object holds that frame.
  void MoveDraggedKeyframe(const Vec2& point);
  // The row's colour: red, light green for the selected object, dark grey when disabled.
  uint32_t GetRowColour() const;

 private:
  // Editor and panel present, the editor open and no side panel shown.
  bool IsShown() const;
  // The frame under a fraction of the row's width.
  int FrameAt(float fraction) const;
  bool OnReleaseBeside(const Vec2& position, int button);
  bool OnReleaseInside(const Vec2& position, int button);

  VideoEditorPanel* panel_ = nullptr;
  Video* video_ = nullptr;
  VideoObject* object_ = nullptr;
  ObjectKeyframe* dragged_ = nullptr;
};

}  // namespace cutscene
