/*
 * Binds two UI panels to a video: one edits the fields of the selected object, the other scrubs
 * the time and lists objects in rows. Widget callbacks write into the selected object and clear
 * lastSeen_, so the next Update sees a difference and fills the fields again from the object.
 * Changes of time go through the video's SetTime and then RefreshFrame, which evaluates the
 * objects and moves the slider. The slider spans start_ to start_ + window_ in seconds, and the
 * rows show the objects from firstIndex_ on.
 */
#include "editor/cutscene/video_editor_panel.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "core/string_utils.h"
#include "cutscene/video/object_timeline.h"
#include "cutscene/video/video.h"
#include "cutscene/video/video_object.h"
#include "cutscene/video/video_vis.h"
#include "editor/cutscene/video_editor.h"
#include "editor/cutscene/video_timeline_row.h"
#include "editor/editor_panel.h"
#include "graphics/dd_man.h"
#include "graphics/screen.h"
#include "ui/fonts/font_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_check_box.h"
#include "ui/widgets/ui_slider.h"

namespace cutscene {

namespace {

constexpr const char* kVideoEntryNames[] = {"NameEntry",  "XEntry",     "YEntry",   "RotEntry",
                                            "ScaleEntry", "ImageEntry", "SFXEntry", "EventEntry"};
constexpr const char* kVideoCheckBoxNames[] = {"VisibleEntry",   "FlippedEntry", "AdditiveEntry",
                                               "ClickableEntry", "CanMaskEntry", "IsMaskEntry"};
// Shown only while the selected object has a keyframe at the current frame.
constexpr const char* kVideoKeyframeFieldNames[] = {"SFXEntry", "EventEntry", "VisibleEntry", "FlippedEntry",
                                                    "AdditiveEntry"};
// Row names count from 1, so rows_[0] is the widget TIMELINE_1.
constexpr const char* kVideoRowName = "TIMELINE_%i";
// Row n starts at 0.04 × n and is 0.03 high, which leaves a gap of 0.01 between rows; the fourth
// runs from 0.16 to 0.19.
constexpr float kVideoRowStep = 0.04f;
constexpr float kVideoRowHeight = 0.03f;
// Scale values typed below this are no scale.
constexpr int kVideoSmallestTypedScale = 2;
constexpr float kVideoPercent = 0.01f;
constexpr float kVideoLabelLiftPixels = 5.0f;
constexpr uint32_t kVideoCursorColour = 0xFFFFFFFFu;
const Vec2 kVideoHelpPosition(0.51f, 0.6f);
constexpr int kVideoKeyPageUp = 33;
constexpr int kVideoKeyPageDown = 34;
constexpr int kVideoKeyEnd = 35;
constexpr int kVideoKeyHome = 36;
constexpr int kVideoKeyLeft = 37;
constexpr int kVideoKeyRight = 39;
constexpr int kVideoKeyF = 'F';
constexpr int kVideoKeyO = 'O';
constexpr int kVideoKeyP = 'P';
constexpr int kVideoKeyS = 'S';
constexpr int kVideoKeyNumPlus = 107;
constexpr int kVideoKeyNumMinus = 109;

int CurrentFrameOf(const Video& video) { return video.GetCurrentFrame(); }

}  // namespace

const char* const VideoEditorPanel::kHelpText =
    "Timeline tools\n 1          : Create a new object\nLEFT/RIGHT : Advance one frame. \nPGUP/PGDN\t: advance to next/prev "
    "keyframe\nO/P\t\t: Scroll the timeline's starting point in time\nHOME/END\t: scroll the the objects up/down\n+/-\t\t: "
    "move selected widget up/down in sort priority\nS\t\t\t: set selected object as brush\nF\t\t\t: Create a KEYFRAME with "
    "the currently selected item\nX\t\t\t: Enable/Disable the timeline you are mouse-over (so it's no longer "
    "selected)\nSHIFT+LMB\t: Drag/Drop frames around\nRMB\t\t: Delete frame (+CTRL : delete OBJECT)\n";

// The panels are built first: RefreshRows fills the rows that BuildTimelinePanel has made, and
// RefreshFrame writes to its label and slider.
VideoEditorPanel::VideoEditorPanel(Video* video, VideoEditor* editor) : video_(video), editor_(editor) {
  BuildObjectPanel();
  BuildTimelinePanel();
  RefreshRows();
  RefreshFrame();
  helpText_ = kHelpText;
}

VideoEditorPanel::~VideoEditorPanel() {
  if (ui::UIWidget* panel = objectPanel_.Get()) panel->SetVisible(false);
  if (ui::UIWidget* panel = timeline_.Get()) panel->SetVisible(false);
  // The row widgets live on in the UI manager and would otherwise keep the pointer to this panel
  // that Attach gave them.
  for (auto& row : rows_) {
    if (VideoTimelineRow* widget = row.Get()) widget->Detach();
  }
}

// ---- building ----------------------------------------------------------------------------------

namespace {

// Looks for the panel by name before loading its file, so an editor opened later takes up the
// panel an earlier one left behind.
ui::UIWidget* FindOrLoadPanel(const char* name, const char* file) {
  ui::UIManager& manager = ui::UIManager::Instance();
  ui::UIWidget* panel = manager.FindPanel(name);
  return panel ? panel : manager.LoadPanel(file);
}

}  // namespace

void VideoEditorPanel::BuildObjectPanel() {
  ui::UIWidget* panel = FindOrLoadPanel(kObjectPanelName, kObjectPanelFile);
  objectPanel_ = panel;
  if (!panel) return;
  panel->SetVisible(true);
  for (const char* name : kVideoEntryNames) {
    ui::UIWidget* entry = panel->FindWidget(name);
    if (!entry) continue;
    // The callback carries the name of its field, so OnEntry can serve all text entries and branch
    // on the name.
    const std::string key = name;
    entry->SetEventCallback(ui::UIWidget::kEventTextEnter,
                            [this, key](int, ui::UIWidget* widget) { OnEntry(key, *widget); });
  }
  for (const char* name : kVideoCheckBoxNames) {
    ui::UIWidget* box = panel->FindCheckBox(name);
    if (!box) continue;
    const std::string key = name;
    box->SetEventCallback(ui::UIWidget::kEventLmbRelease, [this, key](int, ui::UIWidget* widget) {
      if (auto* checkBox = dynamic_cast<ui::UICheckBox*>(widget)) OnCheckBox(key, *checkBox);
    });
  }
}

void VideoEditorPanel::BuildTimelinePanel() {
  ui::UIWidget* panel = FindOrLoadPanel(kTimelinePanelName, kTimelinePanelFile);
  timeline_ = panel;
  if (!panel) return;
  panel->SetVisible(true);
  timelinePosition_ = panel->GetAbsolutePos();
  timelineSize_ = panel->GetSize();
  auto* slider = dynamic_cast<ui::UISlider*>(panel->FindSlider("scrub"));
  scrub_ = slider;
  if (slider) slider->SetEventCallback(ui::UIWidget::kEventSliderChange, [this](int, ui::UIWidget*) { OnScrub(); });
  arrowUp_ = panel->FindWidget("ArrowUp");
  if (ui::UIWidget* up = arrowUp_.Get()) {
    // Up raises firstIndex_ and so brings later objects into the rows; down goes back towards the
    // first object.
    up->SetEventCallback(ui::UIWidget::kEventLmbRelease, [this](int, ui::UIWidget*) { ScrollRows(1); });
  }
  arrowDown_ = panel->FindWidget("ArrowDown");
  if (ui::UIWidget* down = arrowDown_.Get()) {
    down->SetEventCallback(ui::UIWidget::kEventLmbRelease, [this](int, ui::UIWidget*) { ScrollRows(-1); });
  }
  scrubText_ = panel->FindWidget("ScrubTxt");
  if (slider) BuildRows(*panel, *slider);
}

// Takes each row from the timeline panel if an earlier editor has already made it there, and
// creates it otherwise. Found or new, the row is then attached to this panel and laid out against
// the slider, whose x position and width it shares so that times line up.
void VideoEditorPanel::BuildRows(ui::UIWidget& timeline, ui::UISlider& slider) {
  for (int n = 1; n <= kRowCount; ++n) {
    char name[32];
    std::snprintf(name, sizeof(name), kVideoRowName, n);
    auto* row = dynamic_cast<VideoTimelineRow*>(timeline.FindWidget(name));
    if (!row) {
      auto made = std::make_unique<VideoTimelineRow>();
      made->Init(name, Vec2(0.0f, 0.0f), Vec2(0.0f, 0.0f));
      // The plain pointer is taken before release() empties the unique_ptr.
      row = made.get();
      if (!timeline.AddChild(made.release())) continue;
    }
    row->Attach(this, video_);
    row->SetPos(Vec2(slider.GetPos().x, kVideoRowStep * static_cast<float>(n)));
    row->SetSize(Vec2(slider.GetSize().x, kVideoRowHeight));
    rows_[n - 1] = row;
  }
}

// ---- handlers ----------------------------------------------------------------------------------

VideoObject* VideoEditorPanel::GetSelected() const { return video_ ? video_->selectedObject : nullptr; }

// Writes one typed field into the selected object. The number is read once for all fields, and the
// text fields simply ignore it. Without a selection nothing is stored.
void VideoEditorPanel::OnEntry(const std::string& name, ui::UIWidget& entry) {
  VideoObject* object = GetSelected();
  if (!object) return;
  const std::string text = entry.GetText();
  // Held at the int's ends: a typed number past them is no undefined behaviour.
  const int value = ReadInt(text);
  if (name == "NameEntry") {
    object->name = text;
  } else if (name == "XEntry") {
    // The user types pixels, the object stores a fraction of the screen: 640 on a screen 1280 wide
    // becomes 0.5. The test on the width avoids a division by zero.
    if (g_screen.width > 0) object->position.x = static_cast<float>(value) / static_cast<float>(g_screen.width);
  } else if (name == "YEntry") {
    if (g_screen.height > 0) object->position.y = static_cast<float>(value) / static_cast<float>(g_screen.height);
  } else if (name == "RotEntry") {
    object->rotation = static_cast<float>(value);
  } else if (name == "ScaleEntry") {
    // Returning here leaves lastSeen_ as it is, so the rejected text is not replaced by the next
    // Update. An accepted 150 becomes a scale of 1.5.
    if (value < kVideoSmallestTypedScale) return;
    object->keyframeScale = static_cast<float>(value) * kVideoPercent;
  } else if (name == "ImageEntry") {
    object->SetImage(text);
  } else {
    // Only SFXEntry and EventEntry get this far. Their text belongs to the keyframe at the current
    // frame, not to the object, so without such a keyframe it is dropped.
    ui::UIManager::Instance().SetTextFocus(nullptr);
    ObjectKeyframe* keyframe = object->GetTimeline().FindKeyframe(CurrentFrameOf(*video_));
    if (!keyframe) return;
    (name == "SFXEntry" ? keyframe->triggerSound : keyframe->triggerEvent) = text;
  }
  // The selection now differs from lastSeen_, which makes the next Update call Refresh and show
  // what was really stored.
  lastSeen_ = nullptr;
}

void VideoEditorPanel::OnCheckBox(const std::string& name, const ui::UICheckBox& box) {
  VideoObject* object = GetSelected();
  if (!object) return;
  const bool on = box.IsChecked();
  if (name == "VisibleEntry") {
    object->visible = on;
  } else if (name == "FlippedEntry") {
    object->flipped = on;
  } else if (name == "AdditiveEntry") {
    object->additive = on;
  } else if (name == "ClickableEntry") {
    object->canClick = on;
  } else if (name == "CanMaskEntry") {
    // IsMaskEntry is the one name left for this branch. The mask flag sits in the visual, so an
    // object without a visual ignores the box.
    object->canMask = on;
  } else if (VideoVis* visual = object->GetVisual()) {
    visual->isMask = on;
  }
  lastSeen_ = nullptr;
}

void VideoEditorPanel::OnScrub() {
  ui::UISlider* slider = scrub_.Get();
  if (!slider || !video_) return;
  // The slider value is a fraction of the window: at 0.5 with a start of 2 s and a window of 3 s
  // the time becomes 3.5 s.
  video_->SetTime(slider->GetValue() * window_ + start_);
  RefreshFrame();
}

void VideoEditorPanel::ScrollRows(int step) {
  // The index may leave its range here, since RefreshRows clamps it before use.
  firstIndex_ += step;
  RefreshRows();
}

// ---- frame -------------------------------------------------------------------------------------

bool VideoEditorPanel::IsEditorOpen() const { return editor_ && video_ && video_->IsEditing(); }

bool VideoEditorPanel::IsSidePanelShown() const {
  const editor::EditorPanel* panel = editor_ ? editor_->GetPanel() : nullptr;
  return panel && panel->IsVisible();
}

VideoTimelineRow* VideoEditorPanel::GetRow(int n) const {
  return n >= 0 && n < kRowCount ? rows_[n].Get() : nullptr;
}

// The rows are assigned anew on every update, as objects may have been added, removed or
// reordered. The fields are filled only when the selection differs from lastSeen_: Refresh takes
// away the text focus, so calling it each time would interrupt typing.
void VideoEditorPanel::Update(float /*dt*/) {
  if (!IsEditorOpen()) return;
  RefreshRows();
  if (GetSelected() != lastSeen_) {
    lastSeen_ = GetSelected();
    Refresh();
  }
}

void VideoEditorPanel::RefreshRows() {
  const int count = video_ ? static_cast<int>(video_->GetObjects().size()) : 0;
  // With 6 objects and 4 rows the first index ends at 2; with 3 objects it stays 0. The inner max
  // keeps the upper bound from going below the lower one, which std::clamp does not allow.
  firstIndex_ = std::clamp(firstIndex_, 0, std::max(count - kRowCount, 0));
  for (int n = 0; n < kRowCount; ++n) {
    VideoTimelineRow* row = rows_[n].Get();
    if (!row) continue;
    const int index = firstIndex_ + n;
    // Rows past the end of the list get null and so hold no object.
    row->SetObject(index < count ? video_->GetObjects()[static_cast<size_t>(index)] : nullptr);
  }
}

// Brings label, window, objects and slider in line with the video's time. Call it after each
// change of the time or of start_, since it is also what puts start_ back into range.
void VideoEditorPanel::RefreshFrame() {
  if (!video_) return;
  const int frame = CurrentFrameOf(*video_);
  if (ui::UIWidget* label = scrubText_.Get()) {
    char text[32];
    std::snprintf(text, sizeof(text), "Frame: %i", frame);
    label->SetText(text);
  }
  start_ = std::clamp(start_, 0.0f, Video::kLongestTime - window_);
  if (!dragging_) {
    video_->EvaluateObjects();
    Refresh();
  }
  // The inverse of OnScrub: 3.5 s with a start of 2 s and a window of 3 s gives 0.5. The window
  // does not follow the time, so a time outside it gives a value below 0 or above 1.
  if (ui::UISlider* slider = scrub_.Get()) slider->SetValue((video_->GetTime() - start_) / window_);
}

ui::UIWidget* VideoEditorPanel::Field(const char* name) const {
  ui::UIWidget* panel = objectPanel_.Get();
  return panel ? panel->FindWidget(name) : nullptr;
}

ui::UICheckBox* VideoEditorPanel::Box(const char* name) const {
  ui::UIWidget* panel = objectPanel_.Get();
  return panel ? dynamic_cast<ui::UICheckBox*>(panel->FindCheckBox(name)) : nullptr;
}

void VideoEditorPanel::ShowKeyframeFields(bool shown) {
  for (const char* name : kVideoKeyframeFieldNames) {
    if (ui::UIWidget* field = Field(name)) field->SetVisible(shown);
  }
}

// Fills the object panel from the selected object, turning screen fractions back into pixels and
// the scale into percent (0.5 of 1280 shows 640, a scale of 1.5 shows 150). An object without a
// visual, or a closed editor, leaves the fields as they were.
void VideoEditorPanel::Refresh() {
  VideoObject* object = GetSelected();
  VideoVis* visual = object ? object->GetVisual() : nullptr;
  if (visual && IsEditorOpen() && objectPanel_.Get()) {
    const auto show = [this](const char* name, const std::string& text) {
      if (ui::UIWidget* field = Field(name)) field->SetText(text);
    };
    show("NameEntry", object->name);
    show("RotEntry", std::to_string(static_cast<int>(object->rotation)));
    show("ScaleEntry", std::to_string(static_cast<int>(object->keyframeScale * 100.0f)));
    show("ImageEntry", visual->imageName);
    show("XEntry", std::to_string(static_cast<int>(object->position.x * static_cast<float>(g_screen.width))));
    show("YEntry", std::to_string(static_cast<int>(object->position.y * static_cast<float>(g_screen.height))));
    const std::pair<const char*, bool> boxes[] = {
        {"VisibleEntry", object->visible},   {"FlippedEntry", object->flipped}, {"AdditiveEntry", object->additive},
        {"ClickableEntry", object->canClick}, {"CanMaskEntry", object->canMask}, {"IsMaskEntry", visual->isMask}};
    for (const auto& box : boxes) {
      if (ui::UICheckBox* widget = Box(box.first)) widget->SetChecked(box.second);
    }
    // The sound and event texts are set only if there is a keyframe at this frame. Otherwise the
    // fields are hidden, so text left from another keyframe is not seen.
    const ObjectKeyframe* keyframe = object->GetTimeline().FindKeyframe(CurrentFrameOf(*video_));
    if (keyframe) {
      show("SFXEntry", keyframe->triggerSound);
      show("EventEntry", keyframe->triggerEvent);
    }
    ShowKeyframeFields(keyframe != nullptr);
  }
  // The focus is dropped even when nothing was shown; while a text widget holds it, OnKeyDown
  // turns every key away.
  ui::UIManager::Instance().SetTextFocus(nullptr);
}

void VideoEditorPanel::ForgetObjects() {
  lastSeen_ = nullptr;
  dragging_ = false;
  for (auto& ref : rows_) {
    // Attach rather than Detach: the rows keep working for this panel and video, and the next
    // RefreshRows hands them objects from the list again.
    if (VideoTimelineRow* row = ref.Get()) row->Attach(this, video_);
  }
}

void VideoEditorPanel::ToggleRowUnderPointer(const Vec2& point) {
  for (auto& ref : rows_) {
    VideoTimelineRow* row = ref.Get();
    VideoObject* object = row ? row->GetObject() : nullptr;
    if (!object || !row->HitTest(point)) continue;
    object->animating = !object->animating;
    // The selection is cleared whichever way the flag went, so enabling a row does not leave its
    // object selected either.
    if (video_->selectedObject == object) video_->selectedObject = nullptr;
  }
}

// ---- drawing -----------------------------------------------------------------------------------

void VideoEditorPanel::Render(const Vec2& /*origin*/, float /*scale*/) {
  // Visibility is set before the early return below, so both panels disappear once the editor
  // closes. Past that return editor_ and video_ are known to be non-null, because IsEditorOpen
  // tests them.
  const bool open = IsEditorOpen();
  if (ui::UIWidget* panel = timeline_.Get()) panel->SetVisible(open);
  if (ui::UIWidget* panel = objectPanel_.Get()) panel->SetVisible(open && GetSelected());
  if (!ui::UIManager::Instance().IsUIActive() || !open || IsSidePanelShown()) return;
  FontManager& fonts = FontManager::Instance();
  if (ui::UISlider* slider = scrub_.Get()) {
    const Vec2 at = slider->GetAbsolutePos();
    const Vec2 size = slider->GetSize();
    // Positions are fractions of the screen, so the 5 pixels are divided by its height: 0.005 on a
    // screen 1000 high.
    const float lift = g_screen.height > 0 ? kVideoLabelLiftPixels / static_cast<float>(g_screen.height) : 0.0f;
    fonts.PrintCentered(Vec2(at.x, at.y - lift), "%i", static_cast<int>(start_ * kFramesPerSecond));
    fonts.PrintCentered(Vec2(at.x + size.x, at.y - lift), "%i", static_cast<int>((start_ + window_) * kFramesPerSecond));
    // Maps the time to the slider's width as RefreshFrame does: halfway through the window the
    // line stands at the middle of the slider, and it runs down over the height of the timeline
    // panel.
    const float x = at.x + (video_->GetTime() - start_) / window_ * size.x;
    dd::DDMan::Instance().AddLine2D(Vec2(x, at.y), Vec2(x, at.y + timelineSize_.y), kVideoCursorColour, false);
  }
  if (editor_->ShowsTexts()) fonts.Print(kVideoHelpPosition, "%s", helpText_.c_str());
}

// ---- keys --------------------------------------------------------------------------------------

void VideoEditorPanel::StepToKeyframe(int key, int frame) {
  VideoObject* object = GetSelected();
  if (!object) return;
  const ObjectTimeline& timeline = object->GetTimeline();
  int index = 0;
  // The search backwards starts at frame - 1, so that a keyframe under the cursor is not found
  // again. With keyframes at 10 and 20 and the cursor on 20, page up goes to 10; from 10, page
  // down goes to 20. With no keyframe on that side the time stays.
  const ObjectKeyframe* keyframe =
      key == kVideoKeyPageUp ? timeline.LastKeyframeAtOrBefore(frame - 1) : timeline.FirstKeyframeAfter(frame, &index);
  if (keyframe) video_->SetTime(static_cast<float>(keyframe->frame) * video_->GetFrameTime());
  RefreshFrame();
}

void VideoEditorPanel::MoveSelectedInSort(int key) {
  VideoObject* object = GetSelected();
  if (!object) return;
  if (key == kVideoKeyNumPlus) {
    video_->MoveObjectUp(object);
  } else {
    video_->MoveObjectDown(object);
  }
}

bool VideoEditorPanel::OnKeyDown(int key) {
  // While a text field has the focus, letters are input: an S typed into a name must not open a
  // brush.
  if (ui::UIManager::Instance().GetFocusedTextWidget() || !video_) return false;
  const int frame = CurrentFrameOf(*video_);
  const float frameTime = video_->GetFrameTime();
  switch (key) {
    case kVideoKeyPageUp:
    case kVideoKeyPageDown:
      StepToKeyframe(key, frame);
      break;
    case kVideoKeyEnd:
      ScrollRows(-1);
      break;
    case kVideoKeyHome:
      ScrollRows(1);
      break;
    case kVideoKeyLeft:
    case kVideoKeyRight:
      // Steps from the whole frame number, so a time between two frames lands on a frame.
      video_->SetTime(static_cast<float>(frame + (key == kVideoKeyLeft ? -1 : 1)) * frameTime);
      RefreshFrame();
      break;
    case kVideoKeyF:
      // An open brush blocks this. The keyframe brush records on F itself, and as the panel sees
      // keys first, one press would otherwise record twice.
      if (GetSelected() && IsEditorOpen() && !editor_->GetBrush()) {
        GetSelected()->RecordKeyframe(frame);
        Refresh();
      }
      break;
    case kVideoKeyO:
    case kVideoKeyP:
      // Shifts the window by one second and leaves the time alone. RefreshFrame clamps the result:
      // from 0.5 s, O gives -0.5 and then 0.
      start_ += key == kVideoKeyO ? -1.0f : 1.0f;
      RefreshFrame();
      break;
    case kVideoKeyS:
      if (IsEditorOpen() && GetSelected()) editor_->EditObject(GetSelected());
      break;
    case kVideoKeyNumPlus:
    case kVideoKeyNumMinus:
      MoveSelectedInSort(key);
      break;
    default:
      break;
  }
  return true;
}

}  // namespace cutscene
