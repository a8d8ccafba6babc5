// The particle cutscene editor's timeline panel over the two-group cutscene: the frame and window
// keys (the edges the second table clamps), row selection, the scrub slider, stepping between
// keys, grabbing, dragging, dropping and deleting keys, the filter line and a missing panel file.
#include "editor/cutscene/particle_timeline_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "cutscene/particles/cutscene_timeline.h"
#include "cutscene/particles/particle_cutscene_group.h"
#include "graphics/dd_man.h"
#include "tests/editor/cutscene/particle_cutscene_editor_fixture.h"
#include "ui/fonts/font_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_slider.h"

namespace {

using cutscene::ParticleTimelinePanel;

// A timeline panel is run here without an editor: it gets one row per group of the loaded entry,
// and its frame callback writes into a list the tests compare. Keys change the frame, the visible
// window or the selected row, the slider turns a position in the window into a frame, and the
// mouse works on key boxes and labels. Those boxes exist only once the panel has been drawn with a
// font, so the pointer tests add the font and render before they ask for a point.
class ParticleTimelinePanelTest : public ParticleCutsceneEditorTest {
 protected:
  ParticleTimelinePanelTest() {
    panel_.SetTimeCallback([this](int frame) { heard_.push_back(frame); });
    // Rows follow the group order, so row 0 is "left" and row 1 is "right". They point at tracks
    // owned by the entry, which the base fixture keeps alive longer than the panel.
    for (const auto& group : entry_->GetGroups()) panel_.AddRow(group->name, &group->GetTracks(), group.get());
  }

  // The centre of the key box of the track at the frame in the row, as last laid out.
  Vec2 KeyPoint(size_t row, const char* track, int frame) {
    cutscene::TimelineSet& set = *panel_.GetRows()[row].timeline;
    Vec2 min;
    Vec2 max;
    EXPECT_TRUE(set.TrackKeyRect(panel_.GetRows()[row].layout, set.FindTrack(set.HashOf(track)), frame, min, max));
    return (min + max) * 0.5f;
  }
  // The track must be one the group has, since the lookup result is used directly. Only the key at
  // the frame may be missing.
  bool HasKey(size_t group, const char* track, int frame) {
    cutscene::TimelineSet& set = Group(group)->GetTracks();
    return set.FindTrack(set.HashOf(track))->HasKeyAt(frame);
  }

  ParticleTimelinePanel panel_;
  std::vector<int> heard_;
};

TEST_F(ParticleTimelinePanelTest, FrameAndWindowKeys) {
  struct Case {
    int start, frame, key, wantStart, wantFrame;
  };
  // Left goes back 30 frames (31 to 1) while right goes on by one (7 to 8). O moves the window
  // start back by one and stops at 0. P moves it on by 30, from 290 to 320, and the frame 295, now
  // before the window, is pulled up to 320; a start of 300 stays put.
  const Case cases[] = {
      {0, 30, ParticleTimelinePanel::kKeyLeft, 0, 0},  {0, 31, ParticleTimelinePanel::kKeyLeft, 0, 1},
      {0, 7, ParticleTimelinePanel::kKeyRight, 0, 8},  {0, 7, 'O', 0, 7},
      {5, 7, 'O', 4, 7},                               {290, 295, 'P', 320, 320},
      {300, 310, 'P', 300, 310},
  };
  for (const Case& c : cases) {
    panel_.SetStart(c.start);
    panel_.SetFrame(c.frame);
    // Setting the frame reports it too, so the list is emptied to leave just what the key reports.
    heard_.clear();
    panel_.OnKeyDown(c.key);
    EXPECT_EQ(panel_.GetStart(), c.wantStart) << c.key << " from " << c.frame;
    EXPECT_EQ(panel_.GetCurrentFrame(), c.wantFrame) << c.key << " from " << c.frame;
    // Exactly one report is expected per key, even where the frame did not change, as with O at
    // frame 7.
    EXPECT_EQ(heard_, std::vector<int>{c.wantFrame});
  }
}

TEST_F(ParticleTimelinePanelTest, WindowKeysActAtOnceAndTheNextFrameKeyClampsThem) {
  panel_.OnKeyDown('S');
  EXPECT_EQ(panel_.GetWindow(), 85);
  EXPECT_TRUE(heard_.empty());
  // Each S takes 5 frames off: 90 became 85 above, and 17 more bring it to 0, below the smallest
  // window. The limit is not applied until the page key that follows.
  for (int i = 0; i < 17; ++i) panel_.OnKeyDown('S');
  EXPECT_EQ(panel_.GetWindow(), 0);
  panel_.OnKeyDown(ParticleTimelinePanel::kKeyPageUp);
  EXPECT_EQ(panel_.GetWindow(), ParticleTimelinePanel::kSmallestWindow);
  // Each X adds 5, so 60 of them add 300 to the smallest window of 10, going past the largest
  // until the next frame key.
  for (int i = 0; i < 60; ++i) panel_.OnKeyDown('X');
  EXPECT_EQ(panel_.GetWindow(), 310);
  panel_.OnKeyDown(ParticleTimelinePanel::kKeyRight);
  EXPECT_EQ(panel_.GetWindow(), ParticleTimelinePanel::kLargestWindow);
}

TEST_F(ParticleTimelinePanelTest, RowKeysMoveTheSelectionUnlessLocked) {
  panel_.OnKeyDown(ParticleTimelinePanel::kKeyDown);
  EXPECT_EQ(panel_.GetSelectedRow(), 1);
  // The second row is the last, so a further step down stays there and does not wrap round.
  panel_.OnKeyDown(ParticleTimelinePanel::kKeyDown);
  EXPECT_EQ(panel_.GetSelectedRow(), 1);
  panel_.SetKeysLocked(true);
  panel_.OnKeyDown(ParticleTimelinePanel::kKeyUp);
  panel_.OnKeyDown('S');
  EXPECT_EQ(panel_.GetSelectedRow(), 1);
  EXPECT_EQ(panel_.GetWindow(), ParticleTimelinePanel::kDefaultWindow);
  // The frame keys work whatever the lock.
  panel_.OnKeyDown(ParticleTimelinePanel::kKeyRight);
  // The frame was not set in this test, so 2 is one step on from frame 1.
  EXPECT_EQ(panel_.GetCurrentFrame(), 2);
  panel_.SetKeysLocked(false);
  panel_.OnKeyDown(ParticleTimelinePanel::kKeyUp);
  EXPECT_EQ(panel_.GetSelectedRow(), 0);
  // Names match whatever their case. A name no row has, as below, clears the selection to -1.
  panel_.SelectRowByName("RIGHT");
  EXPECT_EQ(panel_.GetSelectedRow(), 1);
  panel_.SelectRowByName("nobody");
  EXPECT_EQ(panel_.GetSelectedRow(), -1);
}

TEST_F(ParticleTimelinePanelTest, PageKeysStepToTheNearestKeyOfAnyRow) {
  panel_.SetFrame(5);
  panel_.OnKeyDown(ParticleTimelinePanel::kKeyPageDown);
  // "left" is asked first: its next key is at 30, before "right"'s at 12 is looked at.
  EXPECT_EQ(panel_.GetCurrentFrame(), 30);
  // Going back from 30, the first row answers again with its key at 0, and the 12 in "right" is
  // passed over.
  panel_.OnKeyDown(ParticleTimelinePanel::kKeyPageUp);
  EXPECT_EQ(panel_.GetCurrentFrame(), 0);
  // No row has a key before frame 0, so the frame stays.
  panel_.OnKeyDown(ParticleTimelinePanel::kKeyPageUp);
  EXPECT_EQ(panel_.GetCurrentFrame(), 0);
}

TEST_F(ParticleTimelinePanelTest, TheSliderScrubsToTheFrameUnderIt) {
  ui::UISlider* slider = panel_.GetSlider();
  ASSERT_NE(slider, nullptr);
  panel_.SetStart(10);
  // O brings the start from 10 to 9. Half of the 90-frame window is 45, so the slider's middle
  // stands for frame 54.
  panel_.OnKeyDown('O');
  heard_.clear();
  slider->SetValue(0.5f);
  slider->FireEvent(ui::UIWidget::kEventSliderChange);
  EXPECT_EQ(heard_, std::vector<int>{54});
  EXPECT_EQ(panel_.GetCurrentFrame(), 54);
  // The other way round, frame 18 is 9 frames into a window starting at 9, a tenth of its width.
  panel_.SetFrame(18);
  EXPECT_FLOAT_EQ(slider->GetValue(), 9.0f / 90.0f);
}

TEST_F(ParticleTimelinePanelTest, AKeyIsGrabbedDraggedAndDroppedOrDeleted) {
  AddFont();
  panel_.Render();
  const Vec2 from = KeyPoint(0, "Pos", 30);
  // There is no key at 40 to ask for a box, so its place is worked out from the distance between 0
  // and 30, stretched by 40/30.
  const Vec2 to = KeyPoint(0, "Pos", 0) + (KeyPoint(0, "Pos", 30) - KeyPoint(0, "Pos", 0)) * (40.0f / 30.0f);
  panel_.OnButtonDown(0, from);
  EXPECT_TRUE(panel_.GetRows()[0].drag.active);
  // Update switches the slider's input off while a key is held, so that the drag does not scrub as
  // well, and on again after the drop.
  panel_.Update(0.0f);
  EXPECT_FALSE(panel_.GetSlider()->GetEnableInput());
  panel_.DragKey(to);
  panel_.DropKey(to);
  EXPECT_FALSE(HasKey(0, "Pos", 30));
  EXPECT_TRUE(HasKey(0, "Pos", 40));
  panel_.Update(0.0f);
  EXPECT_TRUE(panel_.GetSlider()->GetEnableInput());

  panel_.Render();
  // Button 1 deletes the key at once, without starting a drag.
  panel_.OnButtonDown(1, KeyPoint(0, "Pos", 0));
  EXPECT_FALSE(HasKey(0, "Pos", 0));
  EXPECT_FALSE(panel_.GetRows()[0].drag.active);
}

TEST_F(ParticleTimelinePanelTest, ALabelSelectsItsRowAndTheFilterIsPrinted) {
  AddFont();
  panel_.SetFilter("Pos, Size, ");
  panel_.Render();
  const cutscene::ParticleTimelineRow& second = panel_.GetRows()[1];
  panel_.OnButtonDown(0, (second.labelMin + second.labelMax) * 0.5f);
  EXPECT_EQ(panel_.GetSelectedRow(), 1);
  bool printed = false;
  for (const auto& print : FontManager::Instance().GetPrints()) printed = printed || print.text == "Editing property Pos, Size, ";
  EXPECT_TRUE(printed);
  // The selected row is drawn white and expanded (its shown tracks named), the others grey; the
  // expanded first row had pushed the second below the panel.
  FontManager::Instance().RenderPrints();
  // The prints of the first drawing have been flushed, so the list compared below holds this
  // drawing alone.
  panel_.Render();
  std::vector<std::pair<std::string, uint32_t>> names;
  for (const auto& print : FontManager::Instance().GetPrints()) names.emplace_back(print.text, print.colour);
  // The order is the drawing order, with a row's track names ahead of its own name. "Direction" is
  // a track of "right" too, but the filter does not name it, so it is not printed.
  const std::vector<std::pair<std::string, uint32_t>> expected = {
      {"Editing property Pos, Size, ", 0xFFFFFFFFu}, {"left", 0xFF969696u}, {"Size", 0xFFFFFFFFu},
      {"Pos", 0xFFFFFFFFu}, {"right", 0xFFFFFFFFu}};
  EXPECT_EQ(names, expected);
}

TEST_F(ParticleCutsceneEditorTest, WithoutThePanelFileThePanelDrawsNothing) {
  // The file has to go before a panel is built, which is why this test uses the base fixture and
  // makes its own panel.
  std::remove(dir_.File("framework/editor_timeline.ui").c_str());
  AddFont();
  ParticleTimelinePanel panel;
  panel.AddRow("left", &Group(0)->GetTracks(), Group(0));
  panel.Render();
  panel.Update(0.0f);
  // Stepping between keys reads the tracks and not the widgets, so it still reaches frame 30.
  panel.OnKeyDown(ParticleTimelinePanel::kKeyPageDown);
  panel.OnButtonDown(0, Vec2(0.5f, 0.8f));
  EXPECT_TRUE(FontManager::Instance().GetPrints().empty());
  EXPECT_EQ(panel.GetSlider(), nullptr);
  EXPECT_EQ(panel.GetCurrentFrame(), 30);
}

}  // namespace
