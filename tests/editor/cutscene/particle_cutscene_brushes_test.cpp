// The particle cutscene brushes on the two-group cutscene's editor: the launch brush (its three
// pointer modes and keys, a negative spread kept), the gravity arrow, the colour keys before the
// wheel is touched, the motion-path recorder against a fixed-step frame clock, and the brushes
// that end at once without a group.
#include "editor/cutscene/particle_cutscene_brushes.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/frame_timer.h"
#include "core/math_angle.h"
#include "cutscene/particles/cutscene_timeline.h"
#include "cutscene/particles/particle_cutscene_group.h"
#include "graphics/dd_man.h"
#include "tests/editor/cutscene/particle_cutscene_editor_fixture.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_check_box.h"

namespace {

using cutscene::CutsceneSettingsBrush;
using cutscene::ParticleAutoBrush;
using cutscene::ParticleColorBrush;
using cutscene::ParticleGravityBrush;
using cutscene::ParticleGroup;
using cutscene::SourceEmitterBrush;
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

// ---- the timeline filter ------------------------------------------------------------------------

class CutsceneSettingsBrushTest : public ParticleCutsceneBrushTest {
 protected:
  static ui::UICheckBox* Box(const char* name) {
    ui::UIWidget* panel = ui::UIManager::Instance().FindPanel(CutsceneSettingsBrush::kPanelName);
    return panel ? dynamic_cast<ui::UICheckBox*>(panel->FindChild(name)) : nullptr;
  }
  static void Tick(const char* name, bool on) {
    ui::UICheckBox* box = Box(name);
    ASSERT_NE(box, nullptr) << name;
    box->SetChecked(on);
    box->FireEvent(ui::UIWidget::kEventLmbRelease);
  }
};

TEST_F(CutsceneSettingsBrushTest, TickedPropertiesMakeTheFilterThePanelPrints) {
  {
    CutsceneSettingsBrush brush(&editor_);
    EXPECT_EQ(brush.GetHelpText(), CutsceneSettingsBrush::kHelp);
    ui::UIWidget* panel = ui::UIManager::Instance().FindPanel(CutsceneSettingsBrush::kPanelName);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsVisible());
    ASSERT_NE(panel->FindChild("PosLBL"), nullptr);
    EXPECT_EQ(panel->FindChild("PosLBL")->GetText(), "Pos");
    EXPECT_FALSE(Box("Pos")->IsChecked());
    Tick("Pos", true);
    Tick("Size", true);
    const std::string filter = editor_.GetTimelinePanel().GetFilter();
    // The set's order decides which comes first.
    EXPECT_TRUE(filter == "Pos, Size, " || filter == "Size, Pos, ") << filter;
    Tick("Pos", false);
    EXPECT_EQ(editor_.GetTimelinePanel().GetFilter(), "Size, ");
    Tick("Pos", true);
  }
  // Ended, the panel stays built and hidden.
  ui::UIWidget* panel = ui::UIManager::Instance().FindPanel(CutsceneSettingsBrush::kPanelName);
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->IsVisible());

  AddFont();
  editor_.GetTimelinePanel().SetFilter("Pos, Size, ");
  editor_.GetTimelinePanel().Render();
  bool printed = false;
  for (const auto& print : FontManager::Instance().GetPrints()) printed = printed || print.text == "Editing property Pos, Size, ";
  EXPECT_TRUE(printed);
}

TEST_F(CutsceneSettingsBrushTest, ThePanelKeepsItsBoxesForAnotherGroupAndTicksFromTheFilter) {
  { CutsceneSettingsBrush first(&editor_); }
  const ui::UICheckBox* built = Box("Direction");
  ASSERT_NE(built, nullptr);
  editor_.SetSelectedGroup(Group(1));
  editor_.GetTimelinePanel().SetFilter("Direction, ");
  CutsceneSettingsBrush second(&editor_);
  EXPECT_EQ(Box("Direction"), built);
  EXPECT_TRUE(Box("Direction")->IsChecked());
  EXPECT_FALSE(Box("Pos")->IsChecked());
}

TEST_F(CutsceneSettingsBrushTest, WithoutAGroupNoPanelIsBuilt) {
  editor_.SetSelectedGroup(nullptr);
  CutsceneSettingsBrush brush(&editor_);
  EXPECT_EQ(ui::UIManager::Instance().FindPanel(CutsceneSettingsBrush::kPanelName), nullptr);
  brush.RebuildFilter();
  EXPECT_TRUE(editor_.GetTimelinePanel().GetFilter().empty());
}

// ---- the emitter ----------------------------------------------------------------------------------

class SourceEmitterBrushTest : public ParticleCutsceneBrushTest {
 protected:
  // Types the text into the emitter panel's entry and presses Enter.
  static void Type(const char* entry, const std::string& text) {
    ui::UIWidget* panel = ui::UIManager::Instance().FindPanel(SourceEmitterBrush::kPanelName);
    ASSERT_NE(panel, nullptr);
    ui::UIWidget* field = panel->FindChild(entry);
    ASSERT_NE(field, nullptr) << entry;
    field->SetText(text);
    field->FireEvent(ui::UIWidget::kEventTextEnter);
  }
};

TEST_F(SourceEmitterBrushTest, ThePanelShowsTheGroupAndTheKeysStoreItsValues) {
  Left().SetCycle(2.0f);
  Left().partSize = Vec2(0.5f, 1.25f);
  SourceEmitterBrush brush(&editor_);
  EXPECT_EQ(brush.GetHelpText(), SourceEmitterBrush::kHelp);
  EXPECT_EQ(brush.FieldText("PartSec"), "5");
  EXPECT_EQ(brush.FieldText("PartLifeMin"), "0.50");
  EXPECT_EQ(brush.FieldText("PartLifeMax"), "1.00");
  EXPECT_EQ(brush.FieldText("PartSizeFrom"), "50");
  EXPECT_EQ(brush.FieldText("PartSizeTo"), "125");
  EXPECT_EQ(brush.FieldText("PartMax"), "10");
  for (int key : {'1', '2', '3', '4', '5'}) EXPECT_TRUE(brush.OnKeyDown(key)) << key;
  EXPECT_FALSE(brush.OnKeyDown('6'));
  const auto& pos = TrackOf<cutscene::Vec2Track>("Pos");
  EXPECT_EQ(pos.KeyCount(), 3);
  EXPECT_TRUE(pos.HasKeyAt(7));
  EXPECT_EQ(TrackOf<cutscene::Vec2Track>("PartSize").GetKeys()[0].value, Vec2(0.5f, 1.25f));
  EXPECT_EQ(TrackOf<cutscene::Vec2Track>("Lifespan").GetKeys()[0].value, Vec2(0.5f, 1.0f));
  EXPECT_EQ(TrackOf<cutscene::StringTrack>("Texture").KeyCount(), 1);
}

TEST_F(SourceEmitterBrushTest, TypedRatesAndLivesSizeThePool) {
  SourceEmitterBrush brush(&editor_);
  Type("PartLifeMin", "1");
  Type("PartLifeMax", "2");
  Type("PartSec", "50");
  EXPECT_EQ(Left().GetParticleCount(), 100);
  EXPECT_FLOAT_EQ(Left().GetCycle(), 2.0f);
  EXPECT_EQ(brush.FieldText("PartMax"), "100");
  Type("PartSec", "0");
  EXPECT_EQ(Left().GetParticleCount(), 0);
  Type("PartSec", "abc");
  EXPECT_EQ(brush.GetRate(), 0);
  Type("PartSec", "50");
  Type("PartLifeMin", "2");
  Type("PartLifeMax", "1");
  EXPECT_EQ(Left().lifespan, Vec2(1.0f, 2.0f));
  Left().SetPoolSize(1500);
  brush.RefreshCount();
  EXPECT_EQ(brush.FieldText("PartMax"), "1,500");
  Left().SetPoolSize(1234567);
  brush.RefreshCount();
  EXPECT_EQ(brush.FieldText("PartMax"), "1,234,567");
}

TEST_F(SourceEmitterBrushTest, ALifeThatIsNoFiniteNumberChangesNothing) {
  SourceEmitterBrush brush(&editor_);
  Type("PartSec", "50");
  const int pool = Left().GetParticleCount();
  for (const char* typed : {"inf", "nan", "-inf", "1e40"}) {
    Type("PartLifeMax", typed);
    EXPECT_EQ(Left().lifespan, Vec2(0.5f, 1.0f)) << typed;
    EXPECT_EQ(Left().GetParticleCount(), pool) << typed;
    EXPECT_EQ(brush.FieldText("PartLifeMax"), "1.00") << typed;
  }
}

TEST_F(SourceEmitterBrushTest, AGroupWithoutACycleShowsNoRate) {
  Left().SetCycle(0.0f);
  SourceEmitterBrush brush(&editor_);
  EXPECT_EQ(brush.FieldText("PartSec"), "0");
  Left().SetPoolSize(0);
  Left().SetCycle(1.0f);
  brush.Refresh();
  EXPECT_EQ(brush.FieldText("PartSec"), "0");
}

TEST_F(SourceEmitterBrushTest, TheFlagsSizesTextureAndSourceKindFollowThePanel) {
  SourceEmitterBrush brush(&editor_);
  ui::UIWidget* panel = ui::UIManager::Instance().FindPanel(SourceEmitterBrush::kPanelName);
  ASSERT_NE(panel, nullptr);
  for (const char* name : {"IsSquareCb", "ConstSizeCb", "AdditiveCB"}) {
    auto* box = dynamic_cast<ui::UICheckBox*>(panel->FindChild(name));
    ASSERT_NE(box, nullptr) << name;
    box->SetChecked(true);
    box->FireEvent(ui::UIWidget::kEventLmbRelease);
  }
  EXPECT_TRUE(Left().squareSize);
  EXPECT_TRUE(Left().uniformSize);
  EXPECT_TRUE(Left().IsAdditive());
  Type("PartSizeFrom", "40");
  Type("PartSizeTo", "x");
  EXPECT_EQ(Left().partSize, Vec2(0.4f, 0.0f));
  Type("Texture", "effects/spark.png");
  EXPECT_EQ(Left().textureName, "effects/spark.png");

  EXPECT_TRUE(brush.OnKeyDown(SourceEmitterBrush::kKeyEnter));
  EXPECT_EQ(brush.GetListMode(), SourceEmitterBrush::ListMode::kSourceKind);
  brush.SetSelection("unit_sphere");
  ASSERT_NE(Left().GetSource(), nullptr);
  EXPECT_EQ(Left().GetSource()->GetKindName(), "unit_sphere");
}

TEST_F(SourceEmitterBrushTest, CtrlMovesAndShiftSizesTheSource) {
  Point(Vec2(0.5f, 0.5f));
  SourceEmitterBrush brush(&editor_);
  SDL_SetModState(KMOD_LCTRL);
  Point(Vec2(0.4f, 0.6f));
  brush.Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_NEAR(Left().WorldPosition().x, 0.4f, 1e-5f);
  EXPECT_NEAR(Left().WorldPosition().y, 0.6f, 1e-5f);
  SDL_SetModState(KMOD_LSHIFT);
  const Vec2 size = Left().size;
  Point(Vec2(0.45f, 0.6f));
  brush.Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_NEAR(Left().size.x, size.x + 0.05f, 1e-5f);
  EXPECT_NEAR(Left().size.y, size.y, 1e-5f);
}

TEST_F(SourceEmitterBrushTest, AFrameChangeRefreshesTheCurrentEmitterAndNoGroupEndsIt) {
  editor_.SetBrush(std::make_unique<SourceEmitterBrush>(&editor_));
  auto* brush = dynamic_cast<SourceEmitterBrush*>(editor_.GetBrush());
  ASSERT_NE(brush, nullptr);
  Left().lifespan = Vec2(0.25f, 3.0f);
  editor_.GetTimelinePanel().SetFrame(3);
  EXPECT_EQ(brush->FieldText("PartLifeMax"), "3.00");
  EXPECT_FLOAT_EQ(entry_->GetTime(), 3.0f * entry_->GetFrameTime());
  editor_.SetBrush(nullptr);
  EXPECT_FALSE(ui::UIManager::Instance().FindPanel(SourceEmitterBrush::kPanelName));

  editor_.SetSelectedGroup(nullptr);
  SourceEmitterBrush none(&editor_);
  EXPECT_TRUE(none.IsFinished());
  EXPECT_FALSE(none.OnKeyDown('1'));
  none.Render(Vec2(0.0f, 0.0f), 1.0f);
}

}  // namespace
