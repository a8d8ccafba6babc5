// The particle cutscene brushes on the two-group cutscene's editor: the launch brush (its three
// pointer modes and keys, a negative spread kept), the gravity arrow, the colour keys before the
// wheel is touched, the motion-path recorder against a fixed-step frame clock, and the brushes
// that end at once without a group.
#include "editor/cutscene/particle_cutscene_brushes.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/frame_timer.h"
#include "core/math_angle.h"
#include "cutscene/particles/cutscene_timeline.h"
#include "cutscene/particles/particle_cutscene_group.h"
#include "graphics/dd_man.h"
#include "tests/editor/cutscene/particle_cutscene_editor_fixture.h"
#include "ui/ui_manager.h"

namespace {

using cutscene::ParticleAutoBrush;
using cutscene::ParticleColorBrush;
using cutscene::ParticleGravityBrush;
using cutscene::ParticleGroup;
using cutscene::VelocityLifeBrush;

class ParticleCutsceneBrushTest : public ParticleCutsceneEditorTest {
 protected:
  ParticleCutsceneBrushTest() { editor_.GetTimelinePanel().SetFrame(7); }
  ~ParticleCutsceneBrushTest() override {
    FrameTimer::Instance().SetFixedStep(0.0f);
    SDL_SetModState(KMOD_NONE);
  }

  void Point(const Vec2& at) { editor_.OnMouseMove(at, at); }
  ParticleGroup& Left() const { return *Group(0); }
  // The keys of a track of the first group as (frame, value).
  template <typename Track>
  const Track& TrackOf(const char* name) const {
    cutscene::TimelineSet& tracks = Left().GetTracks();
    return *dynamic_cast<const Track*>(tracks.FindTrack(tracks.HashOf(name)));
  }

  AnsweringCutsceneEditor editor_{entry_.get()};
};

TEST_F(ParticleCutsceneBrushTest, TheLaunchBrushFollowsThePointerInItsThreeModes) {
  Left().direction = 10.0f;
  Left().dirRandom = 25.0f;
  Left().initialForce = 0.4f;
  VelocityLifeBrush brush(&editor_);
  EXPECT_FALSE(brush.IsFinished());
  EXPECT_EQ(brush.GetHelpText(), VelocityLifeBrush::kHelp);
  EXPECT_FLOAT_EQ(brush.GetDirection(), 10.0f);
  EXPECT_FLOAT_EQ(brush.GetFuzzy(), 25.0f);
  EXPECT_FLOAT_EQ(brush.GetForce(), 0.4f);

  const Vec2 g = Left().WorldPosition();
  const Vec2 above = g + Vec2(0.0f, -0.2f);
  Point(above);
  brush.Render(Vec2(0.0f, 0.0f), 1.0f);
  const float direction = math::DirectionAngle(g, above);
  EXPECT_FLOAT_EQ(brush.GetDirection(), direction);
  EXPECT_FLOAT_EQ(Left().direction, direction);

  // Ctrl: the pointer's angle from the direction; turned the other way it is negative.
  SDL_SetModState(KMOD_LCTRL);
  const Vec2 aside = g + Vec2(-0.2f, -0.2f);
  Point(aside);
  brush.Render(Vec2(0.0f, 0.0f), 1.0f);
  const float fuzzy = math::AngleDiff(direction, math::DirectionAngle(g, aside));
  EXPECT_FLOAT_EQ(brush.GetFuzzy(), fuzzy);
  SDL_SetModState(KMOD_NONE);
  Point(g + Vec2(0.2f, -0.2f));
  SDL_SetModState(KMOD_LCTRL);
  brush.Render(Vec2(0.0f, 0.0f), 1.0f);
  const float otherWay = brush.GetFuzzy();
  EXPECT_LT(otherWay * fuzzy, 0.0f);

  SDL_SetModState(KMOD_LSHIFT);
  Point(g + Vec2(0.3f, 0.4f));
  brush.Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_NEAR(brush.GetForce(), 0.5f, 1e-5f);
  SDL_SetModState(KMOD_NONE);

  EXPECT_TRUE(brush.OnKeyDown('1'));
  EXPECT_TRUE(brush.OnKeyDown('2'));
  EXPECT_TRUE(brush.OnKeyDown('3'));
  EXPECT_FALSE(brush.OnKeyDown('4'));
  const auto& spread = TrackOf<cutscene::FloatTrack>("DirRandom").GetKeys();
  ASSERT_EQ(spread.size(), 1u);
  EXPECT_EQ(spread[0].frame, 7);
  EXPECT_FLOAT_EQ(spread[0].value, otherWay);
  EXPECT_FLOAT_EQ(TrackOf<cutscene::FloatTrack>("Direction").GetKeys()[0].value, direction);
  EXPECT_NEAR(TrackOf<cutscene::FloatTrack>("InitialForce").GetKeys()[0].value, 0.5f, 1e-5f);
}

TEST_F(ParticleCutsceneBrushTest, BrushKeysAreNotTakenWhileAFieldHasTheFocus) {
  ui::UIWidget field;
  field.GetTextBox().SetEditable(true);
  ui::UIManager::Instance().SetTextFocus(&field);
  VelocityLifeBrush velocity(&editor_);
  ParticleGravityBrush gravity(&editor_);
  EXPECT_FALSE(velocity.OnKeyDown('1'));
  EXPECT_FALSE(gravity.OnKeyDown('1'));
  ui::UIManager::Instance().SetTextFocus(nullptr);
  EXPECT_TRUE(TrackOf<cutscene::FloatTrack>("Direction").IsEmpty());
  EXPECT_TRUE(TrackOf<cutscene::Vec2Track>("Gravity").IsEmpty());
}

TEST_F(ParticleCutsceneBrushTest, WithoutAGroupTheEditingBrushesEndAtOnce) {
  editor_.SetSelectedGroup(nullptr);
  VelocityLifeBrush velocity(&editor_);
  ParticleGravityBrush gravity(&editor_);
  ParticleColorBrush colour(&editor_);
  ParticleAutoBrush path(&editor_);
  EXPECT_TRUE(velocity.IsFinished());
  EXPECT_TRUE(gravity.IsFinished());
  EXPECT_TRUE(velocity.GetHelpText().empty());
  EXPECT_FALSE(velocity.OnKeyDown('1'));
  EXPECT_FALSE(gravity.OnKeyDown('1'));
  EXPECT_FALSE(colour.OnKeyDown('1'));
  EXPECT_EQ(path.GetHelpText(), ParticleAutoBrush::kHelp);
  path.Apply();
  path.Render(Vec2(0.0f, 0.0f), 1.0f);
  velocity.Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_FALSE(path.IsRecording());
}

TEST_F(ParticleCutsceneBrushTest, TheGravityIsTheVectorToThePointerDrawnAsAnArrow) {
  Left().gravity = Vec2(0.0f, 0.3f);
  ParticleGravityBrush brush(&editor_);
  EXPECT_FLOAT_EQ(brush.GetForce(), 0.3f);
  EXPECT_FLOAT_EQ(brush.GetAngle(), math::VectorAngle(Vec2(0.0f, 0.3f)));
  const Vec2 g = Left().WorldPosition();
  Point(g + Vec2(0.1f, 0.2f));
  dd::DDMan::Instance().Clear();
  brush.Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_NEAR(Left().gravity.x, 0.1f, 1e-3f);
  EXPECT_NEAR(Left().gravity.y, 0.2f, 1e-3f);
  bool arrow = false;
  for (const dd::Line2D& line : dd::DDMan::Instance().GetLines()) {
    arrow = arrow || (line.arrow && line.colour == 0xFFFFFFFFu && line.from.x == g.x && line.from.y == g.y);
  }
  EXPECT_TRUE(arrow);
  EXPECT_TRUE(brush.OnKeyDown('1'));
  EXPECT_FALSE(brush.OnKeyDown('2'));
  const auto& keys = TrackOf<cutscene::Vec2Track>("Gravity").GetKeys();
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0].frame, 7);
  EXPECT_NEAR(keys[0].value.y, 0.2f, 1e-3f);
}

TEST_F(ParticleCutsceneBrushTest, TheColourKeysStoreThePickedColourAndRebuildTheGroupsColours) {
  ParticleColorBrush brush(&editor_);
  EXPECT_FALSE(brush.ShowsSelectHint());
  EXPECT_EQ(brush.GetHelpText(), ParticleColorBrush::kHelp);
  EXPECT_TRUE(brush.OnKeyDown('1'));
  const auto& start = TrackOf<cutscene::Vec4Track>("ColorStart").GetKeys();
  ASSERT_EQ(start.size(), 1u);
  EXPECT_EQ(start[0].frame, 7);
  EXPECT_FLOAT_EQ(start[0].value.x, 0.0f);
  EXPECT_FLOAT_EQ(start[0].value.w, 0.0f);
  EXPECT_TRUE(brush.OnKeyDown('2'));
  EXPECT_TRUE(brush.OnKeyDown('3'));
  EXPECT_FALSE(brush.OnKeyDown('4'));
  EXPECT_EQ(TrackOf<cutscene::Vec4Track>("ColorMid").KeyCount(), 1);
  EXPECT_EQ(TrackOf<cutscene::Vec4Track>("ColorEnd").KeyCount(), 1);
}

TEST_F(ParticleCutsceneBrushTest, TheMotionPathKeysConsecutiveFramesAtMostOncePerFrameTime) {
  FrameTimer& timer = FrameTimer::Instance();
  timer.SetFixedStep(0.02f);
  timer.Update();
  ParticleAutoBrush brush(&editor_);
  EXPECT_TRUE(brush.WantsHeldInput());
  const Vec2 still(0.35f, 0.55f);
  Point(still);
  brush.Apply();
  EXPECT_TRUE(brush.IsRecording());
  brush.Render(Vec2(0.0f, 0.0f), 1.0f);
  const auto& keys = TrackOf<cutscene::Vec2Track>("Pos").GetKeys();
  // The file's keys at 0 and 30, nothing yet.
  EXPECT_EQ(keys.size(), 2u);
  std::vector<int> keyed;
  for (int frame = 0; frame < 6; ++frame) {
    timer.Update();
    brush.Apply();
    brush.Render(Vec2(0.0f, 0.0f), 1.0f);
  }
  for (const auto& key : keys) keyed.push_back(key.frame);
  // 0.12 s held: keys after 0.04, 0.08 and 0.12 s, on frames 8, 9 and 10.
  EXPECT_EQ(keyed, (std::vector<int>{0, 8, 9, 10, 30}));
  for (const auto& key : keys) {
    if (key.frame < 8 || key.frame > 10) continue;
    EXPECT_NEAR(key.value.x, still.x - entry_->GetAnchor().x, 1e-5f);
    EXPECT_NEAR(key.value.y, still.y - entry_->GetAnchor().y, 1e-5f);
  }
  brush.OnRelease();
  EXPECT_FALSE(brush.IsRecording());
}

}  // namespace
