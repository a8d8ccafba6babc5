#pragma once

#include <string>

#include "core/vec.h"
#include "ui/widget_ref.h"

namespace ui {
class UICheckBox;
class UISlider;
class UIWidget;
}  // namespace ui

namespace cutscene {

class Video;
class VideoEditor;
class VideoObject;
class VideoTimelineRow;

// The video editor's on-screen companion: the object panel ("editor_videobj") shows and edits the
// selected object's fields and its keyframe at the current frame, the timeline panel
// ("editor_timeline") scrubs the time over a window of seconds and shows four objects' keyframes
// in rows. Both panels and the rows are loaded once and stay with the UI manager, hidden while no
// editor is open; missing widgets leave their fields out (without the slider there are no rows).
// Lives exactly as long as the video's editor. Main thread only.
class VideoEditorPanel {
 public:
  static constexpr const char* kObjectPanelName = "editor_videobj";
  static constexpr const char* kObjectPanelFile = "framework/editor_videobj.ui";
  static constexpr const char* kTimelinePanelName = "editor_timeline";
  static constexpr const char* kTimelinePanelFile = "framework/editor_timeline.ui";
  static constexpr int kRowCount = 4;
  static constexpr float kDefaultWindow = 3.0f;
  // Frames from seconds on the time axis, as the rows and labels count them.
  static constexpr float kFramesPerSecond = 29.999998f;
  static constexpr float kSecondsPerFrame = 0.033333335f;
  static const char* const kHelpText;

  VideoEditorPanel(Video* video, VideoEditor* editor);
  // Hides both panels and takes the video, the panel and the objects back from the rows.
  virtual ~VideoEditorPanel();
  VideoEditorPanel(const VideoEditorPanel&) = delete;
  VideoEditorPanel& operator=(const VideoEditorPanel&) = delete;

  virtual void Update(float dt);
  virtual void Render(const Vec2& origin, float scale);
  // Every key answers true; none is kept from the video's own handling.
  virtual bool OnKeyDown(int key);

  // The object panel shows the selected object.
  void Refresh();
  // The first visible index within the objects, the rows given theirs.
  void RefreshRows();
  // The frame label, the start within 0..30 - window, the objects at the current time (unless a
  // keyframe is dragged) and the slider.
  void RefreshFrame();
  // The video's objects are about to go: the rows, the drag and the last seen object forget them.
  void ForgetObjects();
  // Enables or disables the object of each row under the point.
  void ToggleRowUnderPointer(const Vec2& point);

  // Whether the video's editor is open (the panel drawn and its rows working).
  bool IsEditorOpen() const;
  // Whether the editor shows a side panel.
  bool IsSidePanelShown() const;

  Video* GetVideo() const { return video_; }
  VideoEditor* GetEditor() const { return editor_; }
  float GetStart() const { return start_; }
  void SetStart(float seconds) { start_ = seconds; }
  float GetWindow() const { return window_; }
  int GetFirstIndex() const { return firstIndex_; }
  void SetFirstIndex(int index) { firstIndex_ = index; }
  bool IsDragging() const { return dragging_; }
  void SetDragging(bool on) { dragging_ = on; }
  // The row n (0 to 3); null without it.
  VideoTimelineRow* GetRow(int n) const;
  const std::string& GetHelpText() const { return helpText_; }

 private:
  void BuildObjectPanel();
  void BuildTimelinePanel();
  void BuildRows(ui::UIWidget& timeline, ui::UISlider& slider);
  void OnEntry(const std::string& name, ui::UIWidget& entry);
  void OnCheckBox(const std::string& name, const ui::UICheckBox& box);
  void OnScrub();
  void ScrollRows(int step);
  void StepToKeyframe(int key, int frame);
  void MoveSelectedInSort(int key);
  void ShowKeyframeFields(bool shown);
  VideoObject* GetSelected() const;
  ui::UIWidget* Field(const char* name) const;
  ui::UICheckBox* Box(const char* name) const;

  Video* video_;
  VideoEditor* editor_;
  Vec2 timelinePosition_{0.0f, 0.0f};
  Vec2 timelineSize_{0.0f, 0.0f};
  float start_ = 0.0f;
  float window_ = kDefaultWindow;
  int firstIndex_ = 0;
  ui::WidgetRef timeline_;
  ui::WidgetRef scrubText_;
  ui::WeakRef<ui::UISlider> scrub_;
  ui::WidgetRef arrowUp_;
  ui::WidgetRef arrowDown_;
  ui::WeakRef<VideoTimelineRow> rows_[kRowCount];
  ui::WidgetRef objectPanel_;
  std::string helpText_;
  VideoObject* lastSeen_ = nullptr;
  bool dragging_ = false;
};

}  // namespace cutscene
