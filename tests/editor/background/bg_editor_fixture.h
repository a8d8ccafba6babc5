#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/background/bg_editor_main.h"
#include "editor/run_state.h"
#include "graphics/dd_man.h"
#include "hom/hom_sys_opt.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"
#include "ui/fonts/font_manager.h"
#include "ui/input/keyboard_manager.h"
#include "ui/input/mouse_manager.h"
#include "vfx/background/bg_decal.h"
#include "vfx/background/bg_scene.h"
#include "vfx/run_state.h"

// System options whose developer mode is a switch.
class DeveloperModeOptions : public hom::HOMSysOpt {
 public:
  bool IsDeveloperMode() override { return developer; }
  bool developer = true;
};

// A 1024 × 512 screen (three pixels are 3/1024 and 3/512, exact in floats), a temporary game
// folder as the working folder, no modifier keys, the debug-draw queue and the font prints
// emptied, and every library's run state empty before and after. The scene is a 2 × 2 grid of
// 0.5 × 0.5 tiles holding four decals whose images do not load (so they keep their sizes):
// "a" at (0.3, 0.3) and "b" at (0.6, 0.5) in front, "c" at (0.8, 0.8) in front and "d" at
// (0.05, 0.05) behind, the waypoints 1 at (0.7, 0.2) and 2 at (0.9, 0.3), and path 1 along
// y = 0.95.
class BGEditorTest : public ::testing::Test {
 protected:
  static constexpr int kScreenWidth = 1024;
  static constexpr int kScreenHeight = 512;
  static constexpr int kF2 = 113;

  BGEditorTest() : folder_(dir_.Path()) {
    vfx::ResetVfxState();
    editor::ResetEditorState();
    SDL_SetModState(KMOD_NONE);
    ClearDrawn();
    BuildScene();
  }
  ~BGEditorTest() override {
    SDL_SetModState(KMOD_NONE);
    scene_.reset();
    dd::DDMan::Instance().Clear();
    FontManager::Instance().Shutdown();
    editor::ResetEditorState();
    vfx::ResetVfxState();
  }

  // Empties the debug-draw queue and the queued font prints.
  static void ClearDrawn() {
    dd::DDMan::Instance().Clear();
    FontManager::Instance().Shutdown();
  }

  void BuildScene() {
    scene_ = std::make_unique<background::BGScene>();
    scene_->SetGrid(2, 2, Vec2(0.5f, 0.5f));
    AddDecal("a", Vec2(0.3f, 0.3f), Vec2(0.1f, 0.1f), 1.0f);
    AddDecal("b", Vec2(0.6f, 0.5f), Vec2(0.05f, 0.05f), 2.0f);
    AddDecal("c", Vec2(0.8f, 0.8f), Vec2(0.05f, 0.05f), 1.0f);
    AddDecal("d", Vec2(0.05f, 0.05f), Vec2(0.05f, 0.05f), -1.0f);
    scene_->AddWaypoint(Vec2(0.7f, 0.2f), 1);
    scene_->AddWaypoint(Vec2(0.9f, 0.3f), 2);
    math::SplineCache2D path(0.001f);
    path.AddNode(Vec2(0.05f, 0.95f));
    path.AddNode(Vec2(0.95f, 0.95f));
    scene_->AddPath(path, -1);
  }

  void AddDecal(const std::string& image, Vec2 pos, Vec2 size, float sort) {
    auto decal = std::make_unique<background::BGDecal>(scene_.get());
    decal->SetImage(image + ".missing");
    decal->SetPos(pos);
    decal->SetHome(pos);
    decal->SetSize(size);
    decal->SetSort(sort);
    scene_->AddElement(std::move(decal));
  }

  // Opens the editor directly on the scene, as the host does, with the dialogs answering the
  // queued paths ("" once they run out).
  std::unique_ptr<background::BGEditorMain> MakeEditor() {
    auto editor = std::make_unique<background::BGEditorMain>(scene_.get());
    UseDialogs(*editor);
    editor->Open();
    return editor;
  }

  // Opens the editor as a developer does: the host installed, developer mode on, F2 on the scene.
  // The scene holds the editor.
  background::BGEditorMain* OpenThroughScene() {
    if (!options_) options_ = std::make_unique<DeveloperModeOptions>();
    editor::InstallBGEditorHost();
    scene_->OnKeyDown(Key(kF2));
    auto* editor = dynamic_cast<background::BGEditorMain*>(scene_->GetEditor());
    if (editor) UseDialogs(*editor);
    return editor;
  }

  void UseDialogs(editor::EditorMain& editor) {
    const auto dialog = [this](const std::string& extension, const std::string& title, const std::string& folder) {
      dialogs_.push_back(title + "|" + extension + "|" + folder);
      if (answers_.empty()) return std::string();
      const std::string answer = answers_.front();
      answers_.erase(answers_.begin());
      return answer;
    };
    editor.SetFileDialogs(dialog, dialog);
  }

  static input::KeyState Key(int code) {
    input::KeyState key;
    key.code = code;
    key.down = true;
    key.changed = true;
    return key;
  }

  // The pointer moved to the point, then the left button released there.
  static void ReleaseAt(editor::EditorMain& editor, Vec2 point) {
    editor.OnMouseMove(point, point);
    editor.OnMouseUp(0, point);
  }
  static void RightClickAt(editor::EditorMain& editor, Vec2 point) {
    editor.OnMouseMove(point, point);
    editor.OnMouseUp(1, point);
  }

  size_t ElementCount() const { return scene_->GetFrontElements().size() + scene_->GetBackElements().size(); }

  // The decal's image names, front list then back list.
  std::vector<std::string> ElementImages() const {
    std::vector<std::string> names;
    for (const auto* list : {&scene_->GetFrontElements(), &scene_->GetBackElements()}) {
      for (const auto& element : *list) names.push_back(element->GetResourceName());
    }
    return names;
  }

  std::vector<int> WaypointIds() const {
    std::vector<int> ids;
    for (const auto& waypoint : scene_->GetWaypoints()) ids.push_back(waypoint->id);
    return ids;
  }

  std::vector<std::string> PrintedTexts() const {
    std::vector<std::string> texts;
    for (const auto& print : FontManager::Instance().GetPrints()) texts.push_back(print.text);
    return texts;
  }

  bool Printed(const std::string& text) const {
    for (const auto& print : FontManager::Instance().GetPrints()) {
      if (print.text == text) return true;
    }
    return false;
  }

  RecordingGraphics graphics_{kScreenWidth, kScreenHeight};
  TempDir dir_;
  ScopedWorkingFolder folder_;
  LogCapture log_;
  std::unique_ptr<DeveloperModeOptions> options_;
  std::unique_ptr<background::BGScene> scene_;
  std::vector<std::string> answers_;
  std::vector<std::string> dialogs_;
};
