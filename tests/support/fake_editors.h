#pragma once

#include "editor/editor_brush.h"
#include "editor/editor_main.h"
#include "vfx/background/bg_editor.h"

// An editor of nothing, standing for any editor but the background editor.
class FakePlainEditor : public editor::EditorMain {
 public:
  FakePlainEditor() : EditorMain(nullptr) {}
};

// The background editor as its brushes see it: an editor whose scene is the one given. The
// scene's own calls to its editor do nothing.
class FakeBackgroundEditor : public editor::EditorMain, public background::BGEditor {
 public:
  explicit FakeBackgroundEditor(background::BGScene* scene) : EditorMain(nullptr), scene_(scene) {}

  using EditorMain::OnKeyDown;
  using EditorMain::Render;
  background::BGScene* GetScene() const override { return scene_; }
  void Update(float dt) override { EditorMain::Update(dt); }
  void Render(Vec2 camera, float zoom) override { EditorMain::Render(camera, zoom); }
  void OnMouseDown(const input::ButtonState&, const input::PointerState&) override {}
  void OnMouseClick(const input::ButtonState&, const input::PointerState&) override {}
  void OnMouseUp(const input::ButtonState&, const input::PointerState&) override {}
  void OnMouseMove(const Vec2& from, const Vec2& to) override { EditorMain::OnMouseMove(from, to); }
  void OnWheel(int, const input::PointerState&) override {}
  void OnKeyDown(const input::KeyState&) override {}
  void OnKeyRepeat(const input::KeyState&) override {}
  bool HidesFrontElements() const override { return false; }
  bool IsDebugView() const override { return false; }
  void DropBrush() override { SetBrush(nullptr); }
  void AddCustomBrush(const std::string&, int, background::BrushCreator) override {}

 private:
  background::BGScene* scene_;
};
