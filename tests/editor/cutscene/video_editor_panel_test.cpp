// The video editor's panels over the three-object video: the object panel's entries and boxes,
// the timeline keys, the rows' drag, clicks and drawing, the panels' visibility, the rows left in
// the UI manager after their video has gone, and panel files that are missing or incomplete.
#include "editor/cutscene/video_editor_panel.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cutscene/video/video_vis.h"
#include "editor/cutscene/video_object_brushes.h"
#include "graphics/screen.h"
#include "tests/editor/cutscene/video_editor_fixture.h"
#include "ui/widgets/ui_check_box.h"
#include "ui/widgets/ui_slider.h"

namespace {

using cutscene::ObjectKeyframe;
using cutscene::VideoEditorPanel;
using cutscene::VideoKeyframeBrush;
using cutscene::VideoObject;
using cutscene::VideoTimelineRow;

// These are the values of the Windows virtual key codes, in which the letter keys equal their
// upper-case characters, as in Key('O').
constexpr int kPanelKeyPageUp = 33;
constexpr int kPanelKeyPageDown = 34;
constexpr int kPanelKeyEnd = 35;
constexpr int kPanelKeyHome = 36;
constexpr int kPanelKeyLeft = 37;
constexpr int kPanelKeyRight = 39;

class VideoEditorPanelTest : public VideoEditorTest {
 protected:
  // The selection is set directly on the video, without a click, so no brush is opened by it. The
  // pointer belongs to the video and is valid only as long as the video lives.
  void OpenOnSparks() {
    Open();
    sparks_ = Find("sparks");
    video_->selectedObject = sparks_;
  }
  // The result is null if either the panel or the widget is missing, so callers can tell a bad
  // name from a wrong value.
  static ui::UIWidget* ObjectField(const char* name) {
    ui::UIWidget* panel = ui::UIManager::Instance().FindPanel(VideoEditorPanel::kObjectPanelName);
    return panel ? panel->FindWidget(name) : nullptr;
  }
  // Setting the text stands for typing; the event that follows stands for the Enter key, on which
  // the panel takes the text over into the object.
  static void Enter(const char* field, const std::string& text) {
    ui::UIWidget* entry = ObjectField(field);
    ASSERT_NE(entry, nullptr) << field;
    entry->SetText(text);
    entry->FireEvent(ui::UIWidget::kEventTextEnter);
  }
  // The box gets its new state before the release is fired, because the handler runs inside
  // FireEvent and has to find the state the click leads to.
  static void Check(const char* box, bool on) {
    auto* widget = dynamic_cast<ui::UICheckBox*>(ObjectField(box));
    ASSERT_NE(widget, nullptr) << box;
    widget->SetChecked(on);
    widget->FireEvent(ui::UIWidget::kEventLmbRelease);
  }
  // The middle of the frame on the row's time axis (start 0, window 3 s).
  static Vec2 OnFrame(const VideoTimelineRow& row, int frame) {
    // The window of 3 s holds 90 frames, so frame 6 gives 6.5 / 90 = 0.072 of the row's width. The
    // half frame keeps the point away from the border to frame 5, where rounding could pick the
    // neighbour.
    const float fraction = (static_cast<float>(frame) + 0.5f) / (VideoEditorPanel::kDefaultWindow * 30.0f);
    return Vec2(row.GetAbsolutePos().x + fraction * row.GetSize().x, row.GetAbsolutePos().y + row.GetSize().y * 0.5f);
  }
  std::vector<int> Frames(const VideoObject& object) const {
    std::vector<int> frames;
    for (const auto& key : object.GetTimeline().GetKeyframes()) frames.push_back(key->frame);
    return frames;
  }
  // Rows count from 0 here while their widget names count from 1: this one is TIMELINE_3 and shows
  // the third object while the list is not scrolled.
  VideoTimelineRow& SparksRow() const { return *Panel().GetRow(2); }

  VideoObject* sparks_ = nullptr;
};

// ---- the object panel --------------------------------------------------------------------------

TEST_F(VideoEditorPanelTest, TypedValuesChangeTheSelectedObjectAsIntegersOfPixelsAndPercent) {
  OpenOnSparks();
  struct Case {
    const char* field;
    const char* text;
    float VideoObject::*number;
    float expected;
  };
  // The order of the cases matters. The scales "1" and "abc" are refused, and their expected 1.5
  // is what "150" left behind; a rotation of "abc" is taken as 0 instead. "45.9" loses its
  // fraction. As a float, 2147483647 becomes 2147483648, on both sides of the comparison.
  const float width = static_cast<float>(g_screen.width);
  const Case cases[] = {
      {"RotEntry", "45.9", &VideoObject::rotation, 45.0f},
      {"RotEntry", "abc", &VideoObject::rotation, 0.0f},
      {"ScaleEntry", "150", &VideoObject::keyframeScale, 1.5f},
      {"ScaleEntry", "1", &VideoObject::keyframeScale, 1.5f},
      {"ScaleEntry", "abc", &VideoObject::keyframeScale, 1.5f},
      // Past the int's ends the typed number is held there.
      {"RotEntry", "99999999999", &VideoObject::rotation, 2147483647.0f},
      {"RotEntry", "-99999999999", &VideoObject::rotation, -2147483648.0f},
  };
  for (const Case& c : cases) {
    Enter(c.field, c.text);
    EXPECT_FLOAT_EQ(sparks_->*c.number, c.expected) << c.field << " " << c.text;
  }
  Enter("XEntry", "250");
  EXPECT_FLOAT_EQ(sparks_->position.x, 250.0f / width);
  // The leading digits are read and the rest is ignored, so "100px" counts as 100 pixels, divided
  // by the screen's height.
  Enter("YEntry", "100px");
  EXPECT_FLOAT_EQ(sparks_->position.y, 100.0f / static_cast<float>(g_screen.height));
  Enter("NameEntry", "embers");
  EXPECT_EQ(sparks_->name, "embers");
  Enter("ImageEntry", "effects/embers.p2d");
  EXPECT_EQ(sparks_->GetVisual()->imageName, "effects/embers.p2d");
}

TEST_F(VideoEditorPanelTest, SoundAndEventGoToTheKeyframeOfExactlyTheCurrentFrameAndTheBoxesSetTheFlags) {
  OpenOnSparks();
  GoToFrame(6);
  Enter("SFXEntry", "sfx/bell.ogg");
  Enter("EventEntry", "OPEN_GATE");
  const ObjectKeyframe* key = sparks_->GetTimeline().FindKeyframe(6);
  EXPECT_EQ(key->triggerSound, "sfx/bell.ogg");
  EXPECT_EQ(key->triggerEvent, "OPEN_GATE");
  // Frame 7 lies between keyframes: the typed sound must neither reach the key at frame 6 nor
  // create a new key, so the count stays at three.
  GoToFrame(7);
  Enter("SFXEntry", "sfx/other.ogg");
  EXPECT_EQ(key->triggerSound, "sfx/bell.ogg") << "no keyframe at frame 7";
  EXPECT_EQ(sparks_->GetTimeline().GetKeyframes().size(), 3u);

  struct BoxCase {
    const char* box;
    bool VideoObject::*flag;
  };
  const BoxCase boxes[] = {{"VisibleEntry", &VideoObject::visible},    {"FlippedEntry", &VideoObject::flipped},
                           {"AdditiveEntry", &VideoObject::additive},  {"ClickableEntry", &VideoObject::canClick},
                           {"CanMaskEntry", &VideoObject::canMask}};
  for (const BoxCase& c : boxes) {
    // Both states are set in turn, so a box wired to nothing cannot pass through the flag's
    // starting value.
    for (const bool on : {true, false}) {
      Check(c.box, on);
      EXPECT_EQ(sparks_->*c.flag, on) << c.box;
    }
  }
  // The mask flag sits in the object's visual and not in the object itself, so it does not fit the
  // table above.
  Check("IsMaskEntry", true);
  EXPECT_TRUE(sparks_->GetVisual()->isMask);
}

TEST_F(VideoEditorPanelTest, RefreshShowsTheObjectAndTheKeyframeFieldsOnlyAtAKeyframe) {
  OpenOnSparks();
  GoToFrame(6);
  // Rotation is shown with its fraction cut off, 12.7 as "12", and scale as percent, 1.25 as
  // "125".
  sparks_->rotation = 12.7f;
  sparks_->keyframeScale = 1.25f;
  Panel().Refresh();
  EXPECT_EQ(ObjectField("NameEntry")->GetText(), "sparks");
  EXPECT_EQ(ObjectField("RotEntry")->GetText(), "12");
  EXPECT_EQ(ObjectField("ScaleEntry")->GetText(), "125");
  EXPECT_EQ(ObjectField("XEntry")->GetText(), std::to_string(static_cast<int>(0.5f * g_screen.width)));
  EXPECT_EQ(ObjectField("SFXEntry")->GetText(), "sfx/chime.wav");
  EXPECT_EQ(ObjectField("EventEntry")->GetText(), "RING");
  EXPECT_TRUE(ObjectField("SFXEntry")->IsVisible());
  GoToFrame(7);
  Panel().Refresh();
  for (const char* name : {"SFXEntry", "EventEntry", "VisibleEntry", "FlippedEntry", "AdditiveEntry"}) {
    EXPECT_FALSE(ObjectField(name)->IsVisible()) << name;
  }
  // This entry stays visible, which shows that single fields are hidden and not the whole panel.
  EXPECT_TRUE(ObjectField("ClickableEntry")->IsVisible());
}

// ---- the timeline keys ---------------------------------------------------------------------------

TEST_F(VideoEditorPanelTest, PageKeysStepBetweenKeyframesAndStopAtTheEnds) {
  OpenOnSparks();
  struct Case {
    int from;
    int key;
    int to;
  };
  // The search leaves out the current frame: Page Up from 10 finds 6, but from 6 it goes on to 0.
  // At the first and last keyframes the frame stays where it is, while the arrow keys step by one
  // frame whether a key is there or not.
  const Case cases[] = {
      {0, kPanelKeyPageUp, 0},    {30, kPanelKeyPageDown, 30}, {10, kPanelKeyPageUp, 6}, {6, kPanelKeyPageUp, 0},
      {10, kPanelKeyPageDown, 30}, {0, kPanelKeyPageDown, 6},  {6, kPanelKeyLeft, 5},   {6, kPanelKeyRight, 7},
  };
  for (const Case& c : cases) {
    GoToFrame(c.from);
    // GoToFrame sets a time in seconds; this makes sure that it comes back as the same frame
    // before the key is judged.
    ASSERT_EQ(video_->GetCurrentFrame(), c.from);
    Key(c.key);
    EXPECT_EQ(video_->GetCurrentFrame(), c.to) << c.from << " key " << c.key;
  }
}

TEST_F(VideoEditorPanelTest, TheWindowStartAndTheFirstRowAreClampedByTheirRefreshes) {
  Open();
  Key('O');
  EXPECT_FLOAT_EQ(Panel().GetStart(), 0.0f);
  // The latest start is 30 − 3 = 27, far fewer steps than 40 presses ask for. One O afterwards
  // gives 26, so the surplus presses were not stored up.
  for (int i = 0; i < 40; ++i) Key('P');
  EXPECT_FLOAT_EQ(Panel().GetStart(), 30.0f - VideoEditorPanel::kDefaultWindow);
  Key('O');
  EXPECT_FLOAT_EQ(Panel().GetStart(), 26.0f);

  for (int i = 0; i < 3; ++i) video_->AddObject(cutscene::CreateVideoObject("partsys", *video_));
  // With six objects and four rows the first index can be at most 6 − 4 = 2; the rows then show
  // objects 2 to 5. Home moves towards the later objects and End back to the first.
  for (int i = 0; i < 5; ++i) Key(kPanelKeyHome);
  EXPECT_EQ(Panel().GetFirstIndex(), 2) << "six objects, four rows";
  EXPECT_EQ(Panel().GetRow(0)->GetObject(), Object(2));
  EXPECT_EQ(Panel().GetRow(3)->GetObject(), Object(5));
  for (int i = 0; i < 5; ++i) Key(kPanelKeyEnd);
  EXPECT_EQ(Panel().GetFirstIndex(), 0);
}

TEST_F(VideoEditorPanelTest, NumericPlusAndMinusSwapTheSelectedObjectsSortPlace) {
  OpenOnSparks();
  // The codes 107 and 109 are plus and minus on the numeric pad. Plus moves the object from 2 to
  // 1, and looking it up by index shows that the list was reordered along with the ID.
  Key(107);
  EXPECT_EQ(sparks_->id, 1);
  EXPECT_EQ(Object(1), sparks_);
  Key(109);
  EXPECT_EQ(sparks_->id, 2);
  Key(109);
  EXPECT_EQ(sparks_->id, 2) << "the last stays last";
}

TEST_F(VideoEditorPanelTest, SWithASelectedObjectOpensItsKeyframeBrushAndFRecordsWithoutBrush) {
  OpenOnSparks();
  // Frame 15 has no keyframe in the file, so the one found after F was recorded by that key press.
  GoToFrame(15);
  Key('F');
  EXPECT_NE(sparks_->GetTimeline().FindKeyframe(15), nullptr);
  Key('S');
  ASSERT_NE(Current<VideoKeyframeBrush>(), nullptr);
  EXPECT_EQ(Current<VideoKeyframeBrush>()->GetObject(), sparks_);
}

// ---- the rows ------------------------------------------------------------------------------------

TEST_F(VideoEditorPanelTest, ADraggedKeyframeStaysOffAnOccupiedFrameAndMovesAndSortsOntoAFreeOne) {
  OpenOnSparks();
  VideoTimelineRow& row = SparksRow();
  // The row is called directly and not through Key, so Shift is set in SDL's state here and stays
  // on for both drags.
  SDL_SetModState(KMOD_LSHIFT);
  EXPECT_TRUE(row.OnButtonDown(OnFrame(row, 6), kLeft));
  EXPECT_NE(row.GetDraggedKeyframe(), nullptr);
  EXPECT_TRUE(Panel().IsDragging());
  EXPECT_EQ(video_->GetCurrentFrame(), 6);
  // Frame 30 already has a keyframe. Moving there would put two keys on one frame, so the dragged
  // one stays at 6 and the drag still ends.
  row.OnButtonUp(OnFrame(row, 30), kLeft);
  EXPECT_EQ(Frames(*sparks_), (std::vector<int>{0, 6, 30})) << "frame 30 is held";
  EXPECT_FALSE(Panel().IsDragging());

  row.OnButtonDown(OnFrame(row, 6), kLeft);
  // Frame 40 is free. The key moves from 6 past the one at 30, so the list has to be sorted again:
  // 0, 30, 40.
  row.OnButtonUp(OnFrame(row, 40), kLeft);
  EXPECT_EQ(Frames(*sparks_), (std::vector<int>{0, 30, 40}));
  SDL_SetModState(KMOD_NONE);
}

TEST_F(VideoEditorPanelTest, RightClicksOnTheAxisDeleteTheKeyframeThereOrWithCtrlTheObject) {
  OpenOnSparks();
  VideoTimelineRow& row = SparksRow();
  EXPECT_FALSE(row.OnButtonUp(OnFrame(row, 15), kRight));
  EXPECT_EQ(Frames(*sparks_), (std::vector<int>{0, 6, 30})) << "no keyframe under the pointer";
  EXPECT_TRUE(row.OnButtonUp(OnFrame(row, 6), kRight));
  EXPECT_EQ(Frames(*sparks_), (std::vector<int>{0, 30}));
  // With Ctrl the click needs no keyframe under it: frame 15 is empty and the object is taken all
  // the same.
  SDL_SetModState(KMOD_LCTRL);
  EXPECT_TRUE(row.OnButtonUp(OnFrame(row, 15), kRight));
  SDL_SetModState(KMOD_NONE);
  // The object is only marked for deletion at this point, which is why sparks_ can still be read.
  // The selection and the row have already let go of it.
  EXPECT_TRUE(sparks_->deleteRequested);
  EXPECT_EQ(video_->selectedObject, nullptr);
  EXPECT_EQ(row.GetObject(), nullptr);
}

TEST_F(VideoEditorPanelTest, ALeftClickOnARowSelectsMovesToTheKeyframeAndEditsTheObject) {
  Open();
  // Nothing is selected at the start, so the selection, the jump to frame 30 and the brush all
  // come from this one click.
  VideoTimelineRow& row = SparksRow();
  row.OnButtonUp(OnFrame(row, 30), kLeft);
  EXPECT_EQ(video_->selectedObject, Find("sparks"));
  EXPECT_EQ(video_->GetCurrentFrame(), 30);
  ASSERT_NE(Current<VideoKeyframeBrush>(), nullptr);
  EXPECT_EQ(Editor().GetQueuedKind(), cutscene::VideoEditor::QueuedBrush::kKeyframe);
}

TEST_F(VideoEditorPanelTest, RowsDrawTheirKeyframesInTheRowColourWithDisabledBeforeSelected) {
  OpenOnSparks();
  VideoTimelineRow& row = SparksRow();
  EXPECT_EQ(row.GetRowColour(), VideoTimelineRow::kSelectedColour);
  EXPECT_EQ(Panel().GetRow(0)->GetRowColour(), VideoTimelineRow::kRowColour);
  sparks_->animating = false;
  // The object is still selected here, so the disabled colour has to win over the selected one.
  EXPECT_EQ(row.GetRowColour(), VideoTimelineRow::kDisabledColour);
  sparks_->animating = true;

  dd::DDMan::Instance().Clear();
  // The result is dropped on purpose: it moves the mark past earlier prints, so the check at the
  // end sees what this Render printed.
  TakePrints();
  row.Render(true);
  const auto& boxes = dd::DDMan::Instance().GetBoxes();
  // Keyframes 0, 6 and 30 all lie within the 90 frames of the window and are drawn filled; the
  // outline is the one box that is not.
  ASSERT_EQ(boxes.size(), 4u) << "the outline and three keyframes in the window";
  int filled = 0;
  for (const auto& box : boxes) filled += box.filled ? 1 : 0;
  EXPECT_EQ(filled, 3);
  EXPECT_EQ(TakePrints(), std::vector<std::string>{"sparks"});
}

TEST_F(VideoEditorPanelTest, XTogglesTheRowUnderThePointerAndClearsItsSelection) {
  OpenOnSparks();
  VideoTimelineRow& row = SparksRow();
  // Frame 50 has no keyframe, since the key needs just the row under the pointer.
  Point(OnFrame(row, 50));
  Key('X');
  EXPECT_FALSE(sparks_->animating);
  EXPECT_EQ(video_->selectedObject, nullptr);
  // The selection is already gone, so this second press proves that X follows the pointer and not
  // the selected object.
  Key('X');
  EXPECT_TRUE(sparks_->animating);
  EXPECT_TRUE(Find("leaf")->animating) << "only the row under the pointer";
}

// ---- drawing and visibility ----------------------------------------------------------------------

TEST_F(VideoEditorPanelTest, ThePanelsShowWithTheEditorAndTheObjectPanelOnlyWithASelection) {
  Open();
  ui::UIManager& manager = ui::UIManager::Instance();
  ui::UIWidget* objectPanel = manager.FindPanel(VideoEditorPanel::kObjectPanelName);
  ui::UIWidget* timeline = manager.FindPanel(VideoEditorPanel::kTimelinePanelName);
  // The panels' visibility is brought up to date during the tick, so a frame has to pass after
  // opening and again after the selection changes.
  Frame();
  EXPECT_FALSE(objectPanel->IsVisible());
  EXPECT_TRUE(timeline->IsVisible());
  video_->selectedObject = Find("sparks");
  Frame();
  EXPECT_TRUE(objectPanel->IsVisible());
  // No frame follows this call: closing the editor has to hide both panels by itself.
  video_->ToggleEditor();
  EXPECT_FALSE(objectPanel->IsVisible());
  EXPECT_FALSE(timeline->IsVisible());
}

TEST_F(VideoEditorPanelTest, WithTheUIOffNoFrameLabelsCursorOrHelpAreDrawn) {
  Open();
  // Frame 45 is 1.5 s, half of the 3 s window, which puts the cursor in the middle of the slider.
  GoToFrame(45);
  dd::DDMan::Instance().Clear();
  TakePrints();
  Panel().Render(Vec2(0.0f, 0.0f), 1.0f);
  const std::vector<std::string> prints = TakePrints();
  EXPECT_EQ(prints, (std::vector<std::string>{"0", "89", VideoEditorPanel::kHelpText}))
      << "the window's end frame counted with the axis's constant, cut toward zero";
  const auto& lines = dd::DDMan::Instance().GetLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].colour, 0xFFFFFFFFu);
  EXPECT_NEAR(lines[0].from.x, 0.2f + 0.5f * 0.6f, 1e-5f) << "the cursor half way through the window";

  ui::UIManager::Instance().SetUIActive(false);
  dd::DDMan::Instance().Clear();
  Panel().Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_TRUE(TakePrints().empty());
  EXPECT_TRUE(dd::DDMan::Instance().GetLines().empty());
}

// ---- the rows after their video ------------------------------------------------------------------

TEST_F(VideoEditorPanelTest, RowsLeftInTheUIAfterTheirVideoWentDrawNothingAndServeTheNextVideo) {
  OpenOnSparks();
  VideoTimelineRow* row = &SparksRow();
  SDL_SetModState(KMOD_LSHIFT);
  // A drag is left open on purpose, so that the row points at both an object and one of its
  // keyframes when the video goes.
  row->OnButtonDown(OnFrame(*row, 6), kLeft);
  SDL_SetModState(KMOD_NONE);
  ASSERT_NE(row->GetDraggedKeyframe(), nullptr);
  video_->ToggleEditor();
  // From here on sparks_ points at a destroyed object and must not be used; the row must have
  // dropped its own pointers by now.
  video_.reset();

  ui::UIWidget* timeline = ui::UIManager::Instance().FindPanel(VideoEditorPanel::kTimelinePanelName);
  ASSERT_EQ(timeline->FindWidget("TIMELINE_3"), row) << "the rows stay with the UI manager";
  EXPECT_EQ(row->GetObject(), nullptr);
  EXPECT_EQ(row->GetDraggedKeyframe(), nullptr);
  dd::DDMan::Instance().Clear();
  TakePrints();
  // Without an object the row must get through its update, its drawing and a right click, and the
  // click is not taken.
  row->Update(0.1f);
  row->Render(true);
  EXPECT_FALSE(row->OnButtonUp(OnFrame(*row, 6), kRight));
  EXPECT_TRUE(dd::DDMan::Instance().GetBoxes().empty());
  EXPECT_TRUE(TakePrints().empty());

  // The new video has a single object, so the first row gets it and the third row, reused by name,
  // stays empty.
  dir_.Write("cutscenes/three.lua", "VideoObjects = { { Type = 'partsys', Name = 'fresh', ID = 0, Vis = 'p2d',"
                                    " Timeline = { { Frame = 3 } } } }\n");
  Open();
  EXPECT_EQ(&SparksRow(), row) << "found again by name";
  EXPECT_EQ(Panel().GetRow(0)->GetObject(), Find("fresh"));
  EXPECT_EQ(row->GetObject(), nullptr);
  Frame();
  ui::UIManager::Instance().Render();
}

// ---- bad panel files -----------------------------------------------------------------------------

// The UI manager forgets the panel files that failed when the test ends.
struct ForgetFailedPanels {
  // A local of this type is destroyed when the test body ends, before the fixture's destructor
  // runs.
  ~ForgetFailedPanels() { ui::UIManager::Instance().Reset(); }
};

TEST_F(VideoEditorPanelTest, MissingPanelFilesAndWidgetsLeaveTheirFieldsAndRowsOut) {
  ForgetFailedPanels forget;
  // These files replace those from the constructor, so they are written before the editor opens.
  // The timeline panel loads but lacks its slider and arrows; the object panel's text breaks off
  // and cannot be loaded at all.
  dir_.Write("framework/editor_timeline.ui",
             "Panel = { Name = 'editor_timeline', Pos = { 0.0, 0.7 }, Size = { 1.0, 0.3 }, Children = {"
             " { Name = 'ScrubTxt' } } }\n");
  dir_.Write("framework/editor_videobj.ui", "Panel = {");
  OpenOnSparks();
  for (int n = 0; n < VideoEditorPanel::kRowCount; ++n) EXPECT_EQ(Panel().GetRow(n), nullptr) << "no slider, no rows";
  // The keys and the pointer move below reach the code for the slider, the rows and the scrolling,
  // which has to do without them. Stepping right still moves the video from frame 0 to 1, and the
  // label that does exist shows it.
  Key(kPanelKeyRight);
  Key('O');
  Key(kPanelKeyHome);
  Point(Vec2(0.3f, 0.8f));
  Key('X');
  Panel().Refresh();
  Frame();
  Panel().Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_EQ(video_->GetCurrentFrame(), 1);
  EXPECT_EQ(ui::UIManager::Instance().FindPanel(VideoEditorPanel::kTimelinePanelName)->FindWidget("ScrubTxt")->GetText(),
            "Frame: 1");
  video_->ToggleEditor();
}

TEST_F(VideoEditorPanelTest, WithoutAnyPanelFileTheEditorStillOpensAndWorks) {
  ForgetFailedPanels forget;
  std::remove(dir_.File("framework/editor_timeline.ui").c_str());
  std::remove(dir_.File("framework/editor_videobj.ui").c_str());
  OpenOnSparks();
  // Without any panel the right arrow still moves to frame 1 and F records there, so 1 joins the
  // frames 0, 6 and 30.
  Key(kPanelKeyRight);
  Key('F');
  Frame();
  Panel().Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_EQ(Frames(*sparks_), (std::vector<int>{0, 1, 6, 30}));
  EXPECT_FALSE(sparks_->GetVisual() == nullptr);
  // The object stays selected without a visual, so the refresh and the frame below must cope with
  // a null one.
  sparks_->SetVisual("nothing");
  EXPECT_EQ(sparks_->GetVisual(), nullptr) << "a kind the visual factory does not hold";
  Panel().Refresh();
  Frame();
}

}  // namespace
