#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cutscene/particles/particle_cutscene.h"
#include "cutscene/particles/particle_cutscene_group.h"
#include "cutscene/vfx_entry_editor.h"
#include "editor/cutscene/particle_cutscene_editor.h"
#include "editor/cutscene/particle_timeline_panel.h"
#include "graphics/dd_man.h"
#include "tests/editor/editor_test_fixture.h"
#include "tests/support/bitmap_font_fixture.h"
#include "ui/fonts/font_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

// Two groups: "left" at world (0.2, 0.5) and "right" at (0.8, 0.5), each of source radius 0.1,
// with "Pos" keys at frames 0 and 30 and "Size" at frame 0 ("right" also "Direction" at 12).
constexpr const char* kTwoGroupCutscene =
    "ParticleCutscene = {\n"
    "  Particles = {\n"
    "    { Name = 'left', MaxC = 10, Timeline = {\n"
    "      { Name = 'Pos', Values = { { Frame = 0, Value = { -0.3, 0 } }, { Frame = 30, Value = { -0.3, 0.1 } } } },\n"
    "      { Name = 'Size', Values = { { Frame = 0, Value = { 0.1, 0.1 } } } } } },\n"
    "    { Name = 'right', MaxC = 10, Timeline = {\n"
    "      { Name = 'Pos', Values = { { Frame = 0, Value = { 0.3, 0 } } } },\n"
    "      { Name = 'Size', Values = { { Frame = 0, Value = { 0.1, 0.1 } } } },\n"
    "      { Name = 'Direction', Values = { { Frame = 12, Value = 45 } } } } },\n"
    "  },\n"
    "}\n";

// The shared timeline panel: the label, the scrub slider (0.2 to 0.8 wide) at 0.7 and the arrows.
constexpr const char* kParticleTimelinePanelFile =
    "Panel = { Name = 'editor_timeline', Pos = { 0.0, 0.7 }, Size = { 1.0, 0.3 }, Children = {\n"
    "  { Name = 'ScrubTxt', Pos = { 0.0, 0.0 }, Size = { 0.1, 0.03 } },\n"
    "  { Name = 'scrub', Type = 'slider', Pos = { 0.2, 0.0 }, Size = { 0.6, 0.03 } },\n"
    "  { Name = 'ArrowUp', Pos = { 0.9, 0.05 }, Size = { 0.03, 0.03 } },\n"
    "  { Name = 'ArrowDown', Pos = { 0.9, 0.2 }, Size = { 0.03, 0.03 } } } }\n";

// A particle cutscene whose open editor the test reaches.
class ReachableParticleCutscene : public cutscene::ParticleCutscene {
 public:
  cutscene::VFXEntryEditor* GetHost() const { return GetEditor(); }
};

// The editor with the yes/no box replaced: each question is noted and answered as told.
class AnsweringCutsceneEditor : public cutscene::ParticleCutsceneEditor {
 public:
  using ParticleCutsceneEditor::ParticleCutsceneEditor;
  void AskYesNo(const std::string& text, std::function<void()> onYes) override {
    questions.push_back(text);
    if (answerYes) onYes();
  }
  std::vector<std::string> questions;
  bool answerYes = true;
};

// The two-group cutscene loaded from its file, the panel file and an effects texture in the game
// folder, and the "PartCutscene" maker installed.
class ParticleCutsceneEditorTest : public EditorTest {
 protected:
  static constexpr int kLeft = 0;
  static constexpr int kRight = 1;

  ParticleCutsceneEditorTest() {
    dir_.Write("framework/editor_timeline.ui", kParticleTimelinePanelFile);
    dir_.Write("cutscenes/two.lua", kTwoGroupCutscene);
    dir_.Write("effects/spark.png", "");
    graphics_.AddImage("effects/spark.png", 8, 8);
    cutscene::VFXEntryEditorMakers::Install(cutscene::ParticleCutscene::kTypeKey, &cutscene::MakeParticleCutsceneEditor);
    entry_ = std::make_unique<ReachableParticleCutscene>();
    EXPECT_TRUE(entry_->Load("cutscenes/two.lua"));
    entry_->ApplyFrame(0);
    dd::DDMan::Instance().Clear();
  }
  ~ParticleCutsceneEditorTest() override {
    if (entry_ && entry_->IsEditing()) entry_->ToggleEditor();
    entry_.reset();
    cutscene::VFXEntryEditorMakers::Reset();
    ui::UIManager::Instance().SetTextFocus(nullptr);
    ui::UIManager::Instance().RemoveAllPanels();
    dd::DDMan::Instance().Clear();
  }

  void AddFont() {
    AddTestBitmapFontImages(graphics_);
    dir_.Write("fonts/test.lua", TestBitmapFontDescription(false));
    FontManager::Instance().SetDefaultFont(FontManager::Instance().CreateBitmapFont("Test", "fonts/test.lua"));
  }

  cutscene::ParticleGroup* Group(size_t index) const { return entry_->GetGroups()[index].get(); }
  static ui::UIWidget* TimelineWidget(const char* name) {
    ui::UIWidget* panel = ui::UIManager::Instance().FindPanel(cutscene::ParticleTimelinePanel::kPanelName);
    return panel ? panel->FindWidget(name) : nullptr;
  }

  std::unique_ptr<ReachableParticleCutscene> entry_;
};
