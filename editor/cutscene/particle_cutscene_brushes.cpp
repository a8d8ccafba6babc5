#include "editor/cutscene/particle_cutscene_brushes.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "core/frame_timer.h"
#include "core/math_angle.h"
#include "core/vec.h"
#include "cutscene/particles/cutscene_timeline.h"
#include "cutscene/particles/particle_cutscene_group.h"
#include "editor/cutscene/particle_cutscene_editor.h"
#include "editor/cutscene/particle_timeline_panel.h"
#include "graphics/dd_man.h"
#include "ui/ui_manager.h"

namespace cutscene {

namespace {

constexpr int kCutsceneBrushKey1 = '1';
constexpr int kCutsceneBrushKey2 = '2';
constexpr int kCutsceneBrushKey3 = '3';
constexpr uint32_t kGravityArrowColour = 0xFFFFFFFFu;

float Length(const Vec2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

ParticleGroup* GroupOrSelected(ParticleCutsceneEditor* editor, ParticleGroup* group) {
  if (group) return group;
  return editor ? editor->GetSelectedGroup() : nullptr;
}

int PanelFrame(ParticleCutsceneEditor& editor) { return editor.GetTimelinePanel().GetCurrentFrame(); }

}  // namespace

// ---- the shared part -------------------------------------------------------------------------

ParticleCutsceneBrush::ParticleCutsceneBrush(ParticleCutsceneEditor* editor, ParticleGroup* group)
    : EditorBrush(editor), cutsceneEditor_(editor), group_(GroupOrSelected(editor, group)) {
  lastPointer_ = GetMousePosition();
}

void ParticleCutsceneBrush::OnRelease() {
  ui::UIManager& manager = ui::UIManager::Instance();
  if (!manager.IsOverUI(GetEditor()->GetMousePosition())) manager.SetTextFocus(nullptr);
}

int ParticleCutsceneBrush::CurrentFrame() const { return PanelFrame(*cutsceneEditor_); }

void ParticleCutsceneBrush::StoreFloat(const char* track, float value) const {
  TimelineSet& tracks = group_->GetTracks();
  tracks.SetFloatKey(tracks.HashOf(track), CurrentFrame(), value);
}

void ParticleCutsceneBrush::StoreVec2(const char* track, const Vec2& value) const {
  TimelineSet& tracks = group_->GetTracks();
  tracks.SetVec2Key(tracks.HashOf(track), CurrentFrame(), value);
}

void ParticleCutsceneBrush::StoreVec4(const char* track, const Vec4& value) const {
  TimelineSet& tracks = group_->GetTracks();
  tracks.SetVec4Key(tracks.HashOf(track), CurrentFrame(), value);
}

void ParticleCutsceneBrush::StoreString(const char* track, const std::string& value) const {
  TimelineSet& tracks = group_->GetTracks();
  tracks.SetStringKey(tracks.HashOf(track), CurrentFrame(), value);
}

void ParticleCutsceneBrush::DrawGroup(const Vec2& origin, float scale) const {
  group_->RenderDebug(origin, scale, ParticleGroup::SourceShape::kShown);
}

bool ParticleCutsceneBrush::TextFieldHasFocus() { return ui::UIManager::Instance().GetFocusedTextWidget() != nullptr; }

// ---- the launch ------------------------------------------------------------------------------

VelocityLifeBrush::VelocityLifeBrush(ParticleCutsceneEditor* editor, ParticleGroup* group)
    : ParticleCutsceneBrush(editor, group) {
  ParticleGroup* edited = GetGroup();
  if (!edited) {
    SetFinished();
    return;
  }
  force_ = edited->initialForce;
  fuzzy_ = edited->dirRandom;
  direction_ = edited->direction;
  SetHelpText(kHelp);
}

void VelocityLifeBrush::Render(const Vec2& origin, float scale) {
  ParticleGroup* group = GetGroup();
  if (!group) return;
  const Vec2 g = group->WorldPosition();
  const Vec2 m = GetMousePosition();
  if (IsCtrlDown()) {
    fuzzy_ = math::AngleDiff(direction_, math::DirectionAngle(g, m));
  } else if (IsShiftDown()) {
    force_ = Length(m - g);
  } else {
    direction_ = math::DirectionAngle(g, m);
  }
  group->dirRandom = fuzzy_;
  group->direction = direction_;
  group->initialForce = force_;
  DrawGroup(origin, scale);
  lastPointer_ = m;
}

bool VelocityLifeBrush::OnKeyDown(int key) {
  if (TextFieldHasFocus() || !GetGroup()) return false;
  if (key == kCutsceneBrushKey1) {
    StoreFloat("Direction", direction_);
  } else if (key == kCutsceneBrushKey2) {
    StoreFloat("DirRandom", fuzzy_);
  } else if (key == kCutsceneBrushKey3) {
    StoreFloat("InitialForce", force_);
  } else {
    return false;
  }
  return true;
}

// ---- gravity ---------------------------------------------------------------------------------

ParticleGravityBrush::ParticleGravityBrush(ParticleCutsceneEditor* editor, ParticleGroup* group)
    : ParticleCutsceneBrush(editor, group) {
  ParticleGroup* edited = GetGroup();
  if (!edited) {
    SetFinished();
    return;
  }
  angle_ = math::VectorAngle(edited->gravity);
  force_ = Length(edited->gravity);
  SetHelpText(kHelp);
}

void ParticleGravityBrush::Render(const Vec2& origin, float scale) {
  ParticleGroup* group = GetGroup();
  if (!group) return;
  const Vec2 g = group->WorldPosition();
  const Vec2 m = GetMousePosition();
  angle_ = math::DirectionAngle(g, m);
  force_ = Length(m - g);
  group->gravity = math::AngleToVector(angle_) * force_;
  DrawGroup(origin, scale);
  dd::DDMan::Instance().AddLine2D(g, g + group->gravity, kGravityArrowColour, true);
  lastPointer_ = m;
}

bool ParticleGravityBrush::OnKeyDown(int key) {
  if (TextFieldHasFocus() || !GetGroup() || key != kCutsceneBrushKey1) return false;
  StoreVec2("Gravity", GetGroup()->gravity);
  return true;
}

// ---- the motion path -------------------------------------------------------------------------

ParticleAutoBrush::ParticleAutoBrush(ParticleCutsceneEditor* editor, ParticleGroup* group)
    : ParticleCutsceneBrush(editor, group) {
  SetHelpText(kHelp);
}

void ParticleAutoBrush::Render(const Vec2& origin, float scale) {
  ParticleGroup* group = GetGroup();
  if (!group) return;
  if (recording_) group->SetPosition(GetMousePosition());
  DrawGroup(origin, scale);
}

void ParticleAutoBrush::Apply() {
  ParticleGroup* group = GetGroup();
  if (!group) return;
  const float now = FrameTimer::Instance().GetTotalTime();
  if (!recording_) {
    recording_ = true;
    lastKeyTime_ = now;
    keyFrame_ = CurrentFrame();
  }
  if (now - lastKeyTime_ <= kKeyInterval) return;
  lastKeyTime_ = now;
  ++keyFrame_;
  TimelineSet& tracks = group->GetTracks();
  tracks.SetVec2Key(tracks.HashOf("Pos"), keyFrame_, group->pos);
}

void ParticleAutoBrush::OnRelease() {
  ParticleCutsceneBrush::OnRelease();
  recording_ = false;
}

// ---- colours ---------------------------------------------------------------------------------

ParticleColorBrush::ParticleColorBrush(ParticleCutsceneEditor* editor)
    : ColorPickerBrush(editor), cutsceneEditor_(editor), group_(editor ? editor->GetSelectedGroup() : nullptr) {
  SetHelpText(kHelp);
}

void ParticleColorBrush::OnColorChanged(float red, float green, float blue, float alpha) {
  colour_ = Vec4(red, green, blue, alpha);
  packed_ = MakeColorARGB(red, green, blue, alpha);
}

void ParticleColorBrush::OnColorChosen(float red, float green, float blue, float alpha) {
  OnColorChanged(red, green, blue, alpha);
}

bool ParticleColorBrush::OnKeyDown(int key) {
  if (!group_) return false;
  const char* track = nullptr;
  if (key == kCutsceneBrushKey1) {
    track = "ColorStart";
  } else if (key == kCutsceneBrushKey2) {
    track = "ColorMid";
  } else if (key == kCutsceneBrushKey3) {
    track = "ColorEnd";
  } else {
    return false;
  }
  const int frame = PanelFrame(*cutsceneEditor_);
  TimelineSet& tracks = group_->GetTracks();
  tracks.SetVec4Key(tracks.HashOf(track), frame, colour_);
  group_->RebuildColors(frame);
  return true;
}

}  // namespace cutscene
