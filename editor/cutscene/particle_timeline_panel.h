#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/vec.h"
#include "cutscene/particles/cutscene_timeline.h"
#include "ui/widget_ref.h"

namespace ui {
class UISlider;
}  // namespace ui

namespace cutscene {

class ParticleGroup;

// One group's row of the particle timeline: the group's tracks (not owned), where they were last
// laid out, the key the pointer holds, and the label box that selects the row.
struct ParticleTimelineRow {
  TimelineSet* timeline = nullptr;
  TimelinePanel layout;
  TimelineDrag drag;
  ParticleGroup* group = nullptr;
  std::string name;
  Vec2 labelMin{0.0f, 0.0f};
  Vec2 labelMax{0.0f, 0.0f};
};

// The particle-cutscene editor's timeline: the shared "editor_timeline" panel scrubs a window of
// frames, one row per group shows its keys (the selected row expanded to a line per property),
// keys are grabbed, dragged, dropped and deleted with the pointer, and the arrow and page keys
// move the frame and the window. The panel widget stays with the UI manager; without a slider
// nothing is drawn. The time callback hears every frame change. Main thread only.
class ParticleTimelinePanel {
 public:
  using TimeCallback = std::function<void(int frame)>;

  static constexpr const char* kPanelName = "editor_timeline";
  static constexpr const char* kPanelFile = "framework/editor_timeline.ui";
  static constexpr int kDefaultWindow = 90;
  static constexpr int kSmallestWindow = 10;
  static constexpr int kLargestWindow = 300;
  static constexpr int kKeyPageUp = 33;
  static constexpr int kKeyPageDown = 34;
  static constexpr int kKeyLeft = 37;
  static constexpr int kKeyUp = 38;
  static constexpr int kKeyRight = 39;
  static constexpr int kKeyDown = 40;

  ParticleTimelinePanel();
  ~ParticleTimelinePanel();
  ParticleTimelinePanel(const ParticleTimelinePanel&) = delete;
  ParticleTimelinePanel& operator=(const ParticleTimelinePanel&) = delete;

  void Render();
  void Update(float dt);
  void OnKeyDown(int key);
  // The first row with a key at the point takes it: the right button deletes it, the left one
  // selects the row and grabs the key; else a row whose label holds the point is selected.
  void OnButtonDown(int button, const Vec2& point);
  // The selected row's grabbed key is dropped at the point.
  void DropKey(const Vec2& point);
  // The selected row's grabbed key follows the point.
  void DragKey(const Vec2& point);

  // The current frame becomes the frame within start .. start + window; the callback hears it
  // and the slider shows it.
  void SetFrame(int frame);
  void AddRow(const std::string& name, TimelineSet* timeline, ParticleGroup* group);
  void RemoveRow(const TimelineSet* timeline);
  // The first row of that name (case ignored), or none (-1).
  void SelectRowByName(const std::string& name);
  void ResetDrags();
  // No rows; the window, the frame, the selection and the filter as at the start.
  void Clear();
  // Shows or hides the panel widget.
  void SetShown(bool shown);
  // Whether the point lies on the panel widget.
  bool HitTest(const Vec2& point) const;

  void SetTimeCallback(TimeCallback callback) { timeCallback_ = std::move(callback); }
  // While set (a brush is current) the row and window keys are ignored.
  void SetKeysLocked(bool locked) { keysLocked_ = locked; }
  void SetFilter(const std::string& filter) { filter_ = filter; }
  const std::string& GetFilter() const { return filter_; }

  int GetStart() const { return start_; }
  void SetStart(int start) { start_ = start; }
  int GetWindow() const { return window_; }
  int GetCurrentFrame() const { return currentFrame_; }
  int GetFirstVisibleRow() const { return firstVisibleRow_; }
  int GetSelectedRow() const { return selectedRow_; }
  void SetSelectedRow(int row) { selectedRow_ = row; }
  const std::vector<ParticleTimelineRow>& GetRows() const { return rows_; }
  std::vector<ParticleTimelineRow>& GetRows() { return rows_; }
  ui::UISlider* GetSlider() const;

 private:
  void OnScrub();
  void ScrollRows(int step);
  void StepToKey(int direction);
  // The keys of the second table; false for any other.
  bool HandleFrameKey(int key);
  bool HasGrabbedKey() const;
  // The selected row, or null when the index is out of range.
  ParticleTimelineRow* SelectedRow();
  // Lays the row out from its top; returns its height.
  float LayOut(ParticleTimelineRow& row, int index, float top, float left, float width);

  ui::WidgetRef panel_;
  ui::WeakRef<ui::UISlider> scrub_;
  ui::WidgetRef scrubText_;
  ui::WidgetRef arrowUp_;
  ui::WidgetRef arrowDown_;
  bool keysLocked_ = false;
  TimeCallback timeCallback_;
  Vec2 position_{0.0f, 0.0f};
  Vec2 lowerRight_{0.0f, 0.0f};
  bool expandSelected_ = true;
  int start_ = 0;
  int window_ = kDefaultWindow;
  int currentFrame_ = 1;
  int firstVisibleRow_ = 0;
  std::vector<ParticleTimelineRow> rows_;
  int selectedRow_ = 0;
  std::string filter_;
};

}  // namespace cutscene
