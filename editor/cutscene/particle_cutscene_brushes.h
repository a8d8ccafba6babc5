#pragma once

#include <cstdint>
#include <string>

#include <memory>

#include "core/vec.h"
#include "editor/color_picker_brush.h"
#include "editor/editor_brush.h"
#include "ui/widget_ref.h"
#include "ui/widgets/ui_code_panel.h"

namespace cutscene {

class ParticleCutsceneEditor;
class ParticleGroup;

// What the particle cutscene brushes share: the group they edit (the one given, else the
// editor's selected group; may be null) and the pointer of the previous frame. Keys are stored
// on the group's tracks at the timeline panel's current frame; a track the group lacks stores
// nothing. Main thread only.
class ParticleCutsceneBrush : public editor::EditorBrush {
 public:
  ParticleCutsceneBrush(ParticleCutsceneEditor* editor, ParticleGroup* group);

  // A release off the UI panels gives the keys back to the brush after typing in a field.
  void OnRelease() override;

  ParticleGroup* GetGroup() const { return group_; }
  const Vec2& GetLastPointer() const { return lastPointer_; }

 protected:
  ParticleCutsceneEditor& GetCutsceneEditor() const { return *cutsceneEditor_; }
  int CurrentFrame() const;
  // The key on the group's track of that name at the current frame.
  void StoreFloat(const char* track, float value) const;
  void StoreVec2(const char* track, const Vec2& value) const;
  void StoreVec4(const char* track, const Vec4& value) const;
  void StoreString(const char* track, const std::string& value) const;
  // The group's highlighted drawing.
  void DrawGroup(const Vec2& origin, float scale) const;
  static bool TextFieldHasFocus();

  Vec2 lastPointer_;

 private:
  ParticleCutsceneEditor* cutsceneEditor_;
  ParticleGroup* group_;
};

// The code panels of the particle cutscene brushes: cells of 100 × 20 pixels in the tiny font;
// a block of n cells spans them and the gaps between them.
class ParticleBrushPanel : public ui::UICodePanel {
 public:
  Vec2 GetCellPosition(int columns, int rows) const override;
  Vec2 GetElementSize() const override;
};

// The emitter: its own panel shows and edits the rate, the lifespans, the texture, the four
// flags and the particle sizes; Ctrl moves the source and Shift sizes it; Enter picks the source
// kind, T the texture, and 1 to 5 store "Pos", "Size", "PartSize", "Lifespan" and "Texture".
// Typed values that are no finite number are ignored. Ends at once without a group.
class SourceEmitterBrush : public ParticleCutsceneBrush {
 public:
  static constexpr const char* kPanelName = "__PARTICLE_BRUSHSOURCE";
  static constexpr const char* kHelp =
      "EMITTER CONTROLLER\nEnter to select emitter type\nCTRL : Move emitter \nShift : Scale emitter \nT : Set "
      "Sprite\n1 : Place position keyframe\n2 : Place size keyframe\n3 : Place part size keyframe\n4 : Place particle "
      "lifespan key\n5 : Place sprite key\n";
  static constexpr int kKeyEnter = 13;
  static constexpr int kKeyTexture = 'T';
  enum class ListMode { kTexture = 0, kSourceKind = 1 };

  explicit SourceEmitterBrush(ParticleCutsceneEditor* editor, ParticleGroup* group = nullptr);
  ~SourceEmitterBrush() override;

  void Render(const Vec2& origin, float scale) override;
  bool OnKeyDown(int key) override;
  void SetSelection(const std::string& name) override;
  void OnFrameChanged(int /*frame*/) override { Refresh(); }

  // The fields show the group again.
  void Refresh();
  // "PartMax" shows the particle count with "," between groups of three digits.
  void RefreshCount();
  // The text a field shows; "" without it.
  std::string FieldText(const char* name) const;

  int GetRate() const { return rate_; }
  const Vec2& GetLifespan() const { return lifespan_; }
  ListMode GetListMode() const { return listMode_; }

 private:
  void BuildPanel();
  void OnRateEntered();
  void OnLifeEntered(bool isMax);
  void OnTextureEntered();
  void OnSizeEntered(bool isTo);
  void OnBoxChanged(const std::string& name);
  ui::UIWidget* Field(const char* name) const;
  void Show(const char* name, const std::string& text) const;

  std::unique_ptr<ParticleBrushPanel> panel_;
  ListMode listMode_ = ListMode::kSourceKind;
  int rate_ = 0;
  Vec2 lifespan_{0.0f, 0.0f};
};

// Which properties the timeline shows: one panel for the process, "__PARTICLE_VIS_SETTINGS", a
// label and a check box per property of the group it was first built for; the ticked names make
// the timeline panel's filter. The panel stays built, hidden, when the brush ends (Space).
class CutsceneSettingsBrush : public ParticleCutsceneBrush {
 public:
  static constexpr const char* kPanelName = "__PARTICLE_VIS_SETTINGS";
  static constexpr const char* kHelp = "Visualization Settings\nSPACE : End \n";

  explicit CutsceneSettingsBrush(ParticleCutsceneEditor* editor, ParticleGroup* group = nullptr);
  ~CutsceneSettingsBrush() override;

  void Render(const Vec2& /*origin*/, float /*scale*/) override {}

  // The filter of the ticked names, each followed by ", ".
  void RebuildFilter();
  // The shared panel goes (the run is reset).
  static void ForgetPanel();

 private:
  void BuildPanel();
  void TickFromFilter();
};

// The launch: the pointer's direction from the group is the launch direction, with Ctrl its
// angle from that direction the spread, with Shift its distance the launch force. 1, 2 and 3
// store "Direction", "DirRandom" and "InitialForce". Ends at once without a group.
class VelocityLifeBrush : public ParticleCutsceneBrush {
 public:
  static constexpr const char* kHelp =
      "Mouse mouse to place source vector\nCTRL to adjust fuzzy region\nSHIFT to adjust initial velocity region\n1       "
      "Place Initial direction keyframe\n2       Place Initial fuzzy angle keyframe\n3       Place Initial velocity "
      "keyframe\n";

  explicit VelocityLifeBrush(ParticleCutsceneEditor* editor, ParticleGroup* group = nullptr);

  void Render(const Vec2& origin, float scale) override;
  bool OnKeyDown(int key) override;

  float GetForce() const { return force_; }
  float GetDirection() const { return direction_; }
  float GetFuzzy() const { return fuzzy_; }

 private:
  float force_ = 1.0f;
  float direction_ = 0.0f;
  float fuzzy_ = 30.0f;
};

// The gravity is the vector from the group to the pointer, drawn as a white arrow; 1 stores
// "Gravity". Ends at once without a group.
class ParticleGravityBrush : public ParticleCutsceneBrush {
 public:
  static constexpr const char* kHelp = "Mouse mouse to change gravity direction and force\n1       Place gravity keyframe\n";

  explicit ParticleGravityBrush(ParticleCutsceneEditor* editor, ParticleGroup* group = nullptr);

  void Render(const Vec2& origin, float scale) override;
  bool OnKeyDown(int key) override;

  float GetAngle() const { return angle_; }
  float GetForce() const { return force_; }

 private:
  float angle_ = 0.0f;
  float force_ = 0.0f;
};

// Records a motion path: while the left button is held the group follows the pointer, and a
// "Pos" key lands on the next frame whenever more than a frame's time of real time has passed.
class ParticleAutoBrush : public ParticleCutsceneBrush {
 public:
  static constexpr const char* kHelp = "LMB and move to auto-generate positional keyframes";
  static constexpr float kKeyInterval = 0.033333335f;

  explicit ParticleAutoBrush(ParticleCutsceneEditor* editor, ParticleGroup* group = nullptr);

  void Render(const Vec2& origin, float scale) override;
  void Apply() override;
  void OnRelease() override;
  bool WantsHeldInput() const override { return true; }

  bool IsRecording() const { return recording_; }

 private:
  bool recording_ = false;
  int keyFrame_ = 0;
  float lastKeyTime_ = 0.0f;
};

// The colour wheel for the group's life colours: 1, 2 and 3 store the picked colour as
// "ColorStart", "ColorMid" and "ColorEnd" and the group's colours follow its keys.
class ParticleColorBrush : public editor::ColorPickerBrush {
 public:
  static constexpr const char* kHelp =
      "LMB: Click on the wheel / color to select colors\n1:\tKey Start\n2:\tKey Mid\n3:\tKey End\n";

  explicit ParticleColorBrush(ParticleCutsceneEditor* editor);

  bool OnKeyDown(int key) override;
  bool ShowsSelectHint() const override { return false; }

  uint32_t GetPackedColour() const { return packed_; }
  const Vec4& GetColour() const { return colour_; }

 protected:
  void OnColorChosen(float red, float green, float blue, float alpha) override;
  void OnColorChanged(float red, float green, float blue, float alpha) override;

 private:
  ParticleCutsceneEditor* cutsceneEditor_;
  ParticleGroup* group_;
  uint32_t packed_ = 0;
  Vec4 colour_{0.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace cutscene
