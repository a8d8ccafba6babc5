/*
 * Shows track sets as rows under a scrub slider and turns keys, clicks and slider moves into a
 * current frame. The visible frames run from start_ to start_ + window_, and both SetFrame and
 * OnScrub report the chosen frame through timeCallback_. Render lays the rows out and stores the
 * geometry in each of them; the mouse code tests against that stored geometry, so a row needs to
 * have been drawn before it can be hit. A key drag starts in OnButtonDown and continues in DragKey
 * and DropKey, which act on the selected row alone.
 */
#include "editor/cutscene/particle_timeline_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "core/hashed_name.h"
#include "cutscene/particles/cutscene_timeline.h"
#include "graphics/dd_man.h"
#include "graphics/screen.h"
#include "ui/fonts/font_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_slider.h"

namespace cutscene {

namespace {

constexpr int kTimelineKeyA = 'A';
constexpr int kTimelineKeyS = 'S';
constexpr int kTimelineKeyX = 'X';
constexpr int kTimelineKeyZ = 'Z';
constexpr int kTimelineKeyO = 'O';
constexpr int kTimelineKeyP = 'P';
constexpr int kTimelineWindowStep = 5;
constexpr int kTimelineBigStep = 30;
constexpr int kTimelineLastStart = 300;
constexpr int kTimelineShownRows = 6;
// Rows after the first visible one that still count as visible when following the selection.
constexpr int kTimelineRowsAfterFirst = 5;
// Given in pixels; PixelsDown turns it into the screen fraction that the drawing works in.
constexpr float kTimelineRowPixels = 12.0f;
constexpr float kTimelineLinePixels = 2.0f;
constexpr uint32_t kTimelineSelectedName = 0xFFFFFFFFu;
constexpr uint32_t kTimelineOtherName = 0xFF969696u;
constexpr uint32_t kTimelineLineColour = 0xFFFFFFFFu;
constexpr uint32_t kTimelineCursorColour = 0xFFFFFF00u;
constexpr int kTimelineLeftButton = 0;
constexpr int kTimelineRightButton = 1;

// Clearing the flag and the track makes HasGrabbedKey false; -1 stands for no frame, since 0 is a
// real one.
void ResetTimelineDrag(TimelineDrag& drag) {
  drag.fromFrame = -1;
  drag.toFrame = -1;
  drag.active = false;
  drag.track = nullptr;
}

// On a screen 600 pixels high, 12 pixels become 0.02. A height of zero gives 0 instead of a
// division by zero.
float PixelsDown(float pixels) { return g_screen.height > 0 ? pixels / static_cast<float>(g_screen.height) : 0.0f; }

}  // namespace

// Uses the panel already loaded under this name if there is one and loads it otherwise. If neither
// works, the widget references stay empty and the other methods check them before use.
ParticleTimelinePanel::ParticleTimelinePanel() {
  ui::UIManager& manager = ui::UIManager::Instance();
  ui::UIWidget* panel = manager.FindPanel(kPanelName);
  if (!panel) panel = manager.LoadPanel(kPanelFile);
  panel_ = panel;
  if (!panel) return;
  panel->SetVisible(true);
  position_ = panel->GetAbsolutePos();
  // The position is read once, here; Render uses the lower edge to stop drawing rows that start
  // below the panel.
  lowerRight_ = position_ + panel->GetSize();
  auto* slider = dynamic_cast<ui::UISlider*>(panel->FindSlider("scrub"));
  scrub_ = slider;
  if (slider) slider->SetEventCallback(ui::UIWidget::kEventSliderChange, [this](int, ui::UIWidget*) { OnScrub(); });
  arrowUp_ = panel->FindWidget("ArrowUp");
  if (ui::UIWidget* up = arrowUp_.Get()) {
    up->SetEventCallback(ui::UIWidget::kEventLmbRelease, [this](int, ui::UIWidget*) { ScrollRows(-1); });
  }
  arrowDown_ = panel->FindWidget("ArrowDown");
  if (ui::UIWidget* down = arrowDown_.Get()) {
    down->SetEventCallback(ui::UIWidget::kEventLmbRelease, [this](int, ui::UIWidget*) { ScrollRows(1); });
  }
  scrubText_ = panel->FindWidget("ScrubTxt");
}

// The widgets can outlive this object, and their callbacks capture this, so each one set in the
// constructor is taken off again.
ParticleTimelinePanel::~ParticleTimelinePanel() {
  Clear();
  if (ui::UISlider* slider = scrub_.Get()) slider->SetEventCallback(ui::UIWidget::kEventSliderChange, nullptr);
  if (ui::UIWidget* up = arrowUp_.Get()) up->SetEventCallback(ui::UIWidget::kEventLmbRelease, nullptr);
  if (ui::UIWidget* down = arrowDown_.Get()) down->SetEventCallback(ui::UIWidget::kEventLmbRelease, nullptr);
}

ui::UISlider* ParticleTimelinePanel::GetSlider() const { return scrub_.Get(); }

void ParticleTimelinePanel::SetShown(bool shown) {
  if (ui::UIWidget* panel = panel_.Get()) panel->SetVisible(shown);
}

bool ParticleTimelinePanel::HitTest(const Vec2& point) const {
  ui::UIWidget* panel = panel_.Get();
  return panel && panel->HitTest(point);
}

// ---- rows ------------------------------------------------------------------------------------

void ParticleTimelinePanel::AddRow(const std::string& name, TimelineSet* timeline, ParticleGroup* group) {
  ParticleTimelineRow row;
  row.timeline = timeline;
  row.group = group;
  row.name = name;
  ResetTimelineDrag(row.drag);
  rows_.push_back(std::move(row));
}

// Matches by address and leaves selectedRow_ as it is, so the index may point past the end
// afterwards; SelectedRow and HasGrabbedKey check the range for that reason.
void ParticleTimelinePanel::RemoveRow(const TimelineSet* timeline) {
  rows_.erase(std::remove_if(rows_.begin(), rows_.end(),
                             [timeline](const ParticleTimelineRow& row) { return row.timeline == timeline; }),
              rows_.end());
}

void ParticleTimelinePanel::SelectRowByName(const std::string& name) {
  const num::HashedName wanted(name);
  // Stays -1 if no row matches. With equal names the first row wins.
  selectedRow_ = -1;
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (num::HashedName(rows_[i].name).GetHash() == wanted.GetHash()) {
      selectedRow_ = static_cast<int>(i);
      return;
    }
  }
}

void ParticleTimelinePanel::ResetDrags() {
  for (ParticleTimelineRow& row : rows_) ResetTimelineDrag(row.drag);
}

// Puts the view back to its defaults but keeps timeCallback_, and does not call it.
void ParticleTimelinePanel::Clear() {
  rows_.clear();
  start_ = 0;
  currentFrame_ = 0;
  firstVisibleRow_ = 0;
  selectedRow_ = 0;
  window_ = kDefaultWindow;
  filter_.clear();
  expandSelected_ = true;
}

ParticleTimelineRow* ParticleTimelinePanel::SelectedRow() {
  if (selectedRow_ < 0 || selectedRow_ >= static_cast<int>(rows_.size())) return nullptr;
  return &rows_[static_cast<size_t>(selectedRow_)];
}

bool ParticleTimelinePanel::HasGrabbedKey() const {
  if (selectedRow_ < 0 || selectedRow_ >= static_cast<int>(rows_.size())) return false;
  const TimelineDrag& drag = rows_[static_cast<size_t>(selectedRow_)].drag;
  return drag.active && drag.track;
}

// ---- frames ----------------------------------------------------------------------------------

void ParticleTimelinePanel::SetFrame(int frame) {
  // Clamps into the visible window: with start_ 30 and window_ 60, frame 100 becomes 90 and frame
  // 10 becomes 30.
  currentFrame_ = std::max(start_, std::min(frame, start_ + window_));
  if (timeCallback_) timeCallback_(currentFrame_);
  if (ui::UISlider* slider = scrub_.Get()) {
    // The slider value is the share of the window: frame 45 with start_ 30 and window_ 60 gives
    // 0.25.
    slider->SetValue(window_ != 0 ? static_cast<float>(currentFrame_ - start_) / static_cast<float>(window_) : 0.0f);
  }
}

void ParticleTimelinePanel::OnScrub() {
  ui::UISlider* slider = scrub_.Get();
  if (!slider) return;
  // The reverse of SetFrame's share, rounded to the nearest frame: window_ 45, value 0.5 and
  // start_ 30 give 22.5, then 23, then frame 53.
  const int frame = static_cast<int>(std::floor(static_cast<float>(window_) * slider->GetValue() + 0.5f)) + start_;
  if (timeCallback_) timeCallback_(frame);
  currentFrame_ = frame;
}

void ParticleTimelinePanel::ScrollRows(int step) {
  const int count = static_cast<int>(rows_.size());
  if (step < 0 && firstVisibleRow_ > 0) --firstVisibleRow_;
  // With 8 rows the first visible row can grow to 3; with 5 or fewer it stays at 0.
  if (step > 0 && firstVisibleRow_ < count - kTimelineRowsAfterFirst) ++firstVisibleRow_;
}

void ParticleTimelinePanel::StepToKey(int direction) {
  for (const ParticleTimelineRow& row : rows_) {
    if (!row.timeline) continue;
    // Every property counts here, whatever the filter shows.
    TimelinePanel unfiltered;
    const int frame = row.timeline->NearestKeyFrame(currentFrame_, direction, unfiltered);
    // A negative frame means this row has no key that way. The first row in list order with a key
    // decides, even if a later row has a nearer one.
    if (frame >= 0) {
      SetFrame(frame);
      return;
    }
  }
}

// ---- input -----------------------------------------------------------------------------------

void ParticleTimelinePanel::OnKeyDown(int key) {
  // The lock is on while a brush is open and leaves out only this block; the frame keys below work
  // either way.
  if (!keysLocked_) {
    const int count = static_cast<int>(rows_.size());
    if (key == kKeyUp && selectedRow_ > 0) {
      // Drags are looked up through the selected row, so one must not stay active on the row being
      // left.
      ResetDrags();
      --selectedRow_;
    } else if (key == kKeyDown && selectedRow_ < count - 1) {
      ResetDrags();
      ++selectedRow_;
    } else if (key == kTimelineKeyA) {
      ScrollRows(-1);
    } else if (key == kTimelineKeyS) {
      window_ -= kTimelineWindowStep;
    } else if (key == kTimelineKeyX) {
      window_ += kTimelineWindowStep;
    } else if (key == kTimelineKeyZ) {
      ScrollRows(1);
    }
  }
  // A key that changes no frame ends here, so moving between rows does not run the time callback.
  if (!HandleFrameKey(key)) return;
  window_ = std::max(kSmallestWindow, std::min(window_, kLargestWindow));
  if (selectedRow_ < firstVisibleRow_) firstVisibleRow_ = selectedRow_;
  // Scrolls just far enough to show the selection: row 9 with first row 0 makes the first row 4,
  // so rows 4 to 9 are in view.
  if (selectedRow_ > firstVisibleRow_ + kTimelineRowsAfterFirst) firstVisibleRow_ = selectedRow_ - kTimelineRowsAfterFirst;
  // HandleFrameKey changes the fields directly, so this pass clamps the frame to the new window,
  // reports it and moves the slider.
  SetFrame(currentFrame_);
}

bool ParticleTimelinePanel::HandleFrameKey(int key) {
  switch (key) {
    case kKeyPageUp:
      StepToKey(-1);
      return true;
    case kKeyPageDown:
      StepToKey(1);
      return true;
    case kKeyLeft:
      currentFrame_ = currentFrame_ > kTimelineBigStep ? currentFrame_ - kTimelineBigStep : 0;
      return true;
    case kKeyRight:
      ++currentFrame_;
      return true;
    case kTimelineKeyO:
      if (start_ > 0) --start_;
      return true;
    case kTimelineKeyP:
      if (start_ < kTimelineLastStart) start_ += kTimelineBigStep;
      return true;
    default:
      return false;
  }
}

void ParticleTimelinePanel::OnButtonDown(int button, const Vec2& point) {
  for (size_t i = 0; i < rows_.size(); ++i) {
    ParticleTimelineRow& row = rows_[i];
    // On a hit, BeginDrag fills row.drag with the track and the frame of the key under the
    // pointer, which the lines below rely on.
    if (row.timeline && row.timeline->BeginDrag(point, row.layout, row.drag)) {
      if (button == kTimelineRightButton) {
        row.drag.track->RemoveKey(row.drag.fromFrame);
        row.drag.track->Rebuild();
        // The key is gone, so the drag BeginDrag has just started must not go on to move it.
        ResetTimelineDrag(row.drag);
      } else if (button == kTimelineLeftButton) {
        // Needed for the drag itself: DragKey and DropKey reach the grabbed key only through the
        // selected row.
        selectedRow_ = static_cast<int>(i);
      }
      return;
    }
    // Off the keys, the label strip between the screen's left edge and the slider still selects
    // its row.
    if (point.x >= row.labelMin.x && point.x <= row.labelMax.x && point.y >= row.labelMin.y &&
        point.y <= row.labelMax.y) {
      selectedRow_ = static_cast<int>(i);
      return;
    }
  }
}

void ParticleTimelinePanel::DragKey(const Vec2& point) {
  if (!HasGrabbedKey()) return;
  // HasGrabbedKey has checked the index, so SelectedRow is not null here; a drag starts only on a
  // row with a timeline.
  ParticleTimelineRow& row = *SelectedRow();
  row.timeline->DragTo(point, row.layout, row.drag);
}

void ParticleTimelinePanel::DropKey(const Vec2& point) {
  if (!HasGrabbedKey()) return;
  ParticleTimelineRow& row = *SelectedRow();
  row.timeline->Drop(point, row.layout, row.drag);
}

// ---- frame and drawing -----------------------------------------------------------------------

void ParticleTimelinePanel::Update(float /*dt*/) {
  // Scrubbing is off while a key is held, so one pointer movement cannot move both the key and the
  // current frame.
  if (ui::UISlider* slider = scrub_.Get()) slider->SetEnableInput(!HasGrabbedKey());
  if (ui::UIWidget* text = scrubText_.Get()) text->SetTextF("%i..%i\n:%i", start_, start_ + window_, currentFrame_);
}

float ParticleTimelinePanel::LayOut(ParticleTimelineRow& row, int index, float top, float left, float width) {
  const float rowHeight = PixelsDown(kTimelineRowPixels);
  const bool expanded = index == selectedRow_ && expandSelected_ && row.timeline;
  // The expanded row has a line per track and at least one: 4 tracks take 48 pixels, no tracks 12.
  const int lines = expanded ? std::max(1, row.timeline->TrackCount()) : 1;
  const float height = rowHeight * static_cast<float>(lines);
  row.layout.nameFilter.Parse(filter_);
  row.layout.firstFrame = start_;
  row.layout.frameCount = window_;
  row.layout.origin = Vec2(left, top);
  row.layout.width = width;
  row.layout.height = height;
  row.layout.emptyHeight = rowHeight;
  row.layout.textOrigin = Vec2(left, top);
  // A collapsed row shows every key on one line.
  row.layout.singleRow = !expanded;
  row.layout.boundsMin = row.layout.origin;
  row.layout.boundsMax = row.layout.origin + Vec2(width, height);
  // The label rectangle fills the space left of the slider and is what OnButtonDown tests for a
  // row pick.
  row.labelMin = Vec2(0.0f, top);
  row.labelMax = Vec2(left, top + height);
  return height;
}

void ParticleTimelinePanel::Render() {
  ui::UISlider* slider = scrub_.Get();
  FontManager& fonts = FontManager::Instance();
  // The slider supplies the left edge and width of the rows, so without it, or without a font,
  // nothing is drawn.
  if (!slider || !fonts.GetDefaultFont()) return;
  if (!filter_.empty()) fonts.Print(Vec2(0.0f, 0.0f), "Editing property %s", filter_.c_str());
  const int count = static_cast<int>(rows_.size());
  // The index can be out of range here: OnKeyDown copies a selected row of -1 into it, and
  // removing rows can leave it too high.
  firstVisibleRow_ = std::max(0, std::min(firstVisibleRow_, count));
  const Vec2 at = slider->GetAbsolutePos();
  const float width = slider->GetSize().x;
  float top = at.y + slider->GetSize().y * 0.5f;
  dd::DDMan& draw = dd::DDMan::Instance();
  const int last = std::min(count, firstVisibleRow_ + kTimelineShownRows);
  for (int index = firstVisibleRow_; index < last; ++index) {
    ParticleTimelineRow& row = rows_[static_cast<size_t>(index)];
    const float height = LayOut(row, index, top, at.x, width);
    if (top < lowerRight_.y && row.timeline) {
      row.timeline->RenderPanel(row.layout);
      fonts.SetPrintColour(index == selectedRow_ ? kTimelineSelectedName : kTimelineOtherName);
      fonts.Print(Vec2(0.0f, top), "%s", row.name.c_str());
      // The font manager is shared, so white is put back before other text is printed.
      fonts.SetPrintColour(kTimelineSelectedName);
    }
    const float lineY = row.layout.boundsMax.y + PixelsDown(kTimelineLinePixels);
    draw.AddLine2D(Vec2(0.0f, lineY), Vec2(1.0f, lineY), kTimelineLineColour, false);
    if (index == 0 && row.timeline) {
      Vec2 min;
      Vec2 max;
      // Only the x range of this rectangle is used. LayOut gives the rows the same left edge,
      // width and frames, so one box from the slider down to the screen's bottom at 1.0 marks the
      // frame for them all.
      row.timeline->KeyRect(row.layout, currentFrame_, 0, min, max);
      draw.AddBox2D(Vec2(min.x, at.y), Vec2(max.x, 1.0f), kTimelineCursorColour, true);
    }
    top += height;
  }
}

}  // namespace cutscene
