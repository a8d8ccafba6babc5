#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vfx/background/bg_editor.h"
#include "vfx/background/bg_element.h"

// Stand-ins for what background scenes reach of modules built later: the background editor and its
// host, and the drop effect's custom component.

// A background editor that logs every call it gets as a line ("key 113", "down", "render", ...).
class FakeBGEditor : public background::BGEditor {
 public:
  // While the editor lives, *alive is true.
  FakeBGEditor(background::BGScene* scene, std::shared_ptr<bool> alive);
  ~FakeBGEditor() override;

  background::BGScene* GetScene() const override { return scene; }
  void Update(float dt) override;
  void Render(Vec2 camera, float zoom) override;
  void OnMouseDown(const input::ButtonState&, const input::PointerState&) override;
  void OnMouseClick(const input::ButtonState&, const input::PointerState&) override;
  void OnMouseUp(const input::ButtonState&, const input::PointerState&) override;
  void OnMouseMove(const Vec2& from, const Vec2& to) override;
  void OnWheel(int step, const input::PointerState& pointer) override;
  void OnKeyDown(const input::KeyState& key) override;
  void OnKeyRepeat(const input::KeyState& key) override;
  void OnChar(int code) override;
  bool HidesFrontElements() const override { return hidesFront; }
  bool IsDebugView() const override { return debugView; }
  void DropBrush() override { calls.push_back("drop brush"); }
  void AddCustomBrush(const std::string& name, int key, background::BrushCreator) override;

  background::BGScene* scene;
  bool hidesFront = false;
  bool debugView = false;
  std::vector<std::string> calls;
  // "name key" for every custom brush offered.
  std::vector<std::string> brushes;

 private:
  std::shared_ptr<bool> alive_;
};

// Opens FakeBGEditor on a scene; the cheat flag says whether the developer profile is active.
// Installed for as long as it lives.
class FakeBGEditorHost : public background::BGEditorHost {
 public:
  FakeBGEditorHost();
  ~FakeBGEditorHost() override;

  bool IsCheatProfile() override { return cheat; }
  std::unique_ptr<background::BGEditor> OpenEditor(background::BGScene* scene) override;

  bool cheat = false;
  // The editor opened last, while it is alive; null otherwise.
  FakeBGEditor* Editor() const { return *editorAlive_ ? editor_ : nullptr; }
  int opened = 0;

 private:
  FakeBGEditor* editor_ = nullptr;
  std::shared_ptr<bool> editorAlive_ = std::make_shared<bool>(false);
};

// The drop effect's element: draws nothing, counts its updates.
class FakeDropElement : public background::BGElement {
 public:
  explicit FakeDropElement(background::BGScene* scene) : BGElement(scene) {}
  void Render(Vec2, float) override {}
  void Update(float) override { ++updates; }
  int updates = 0;
};

// Installs the drop effect's creators (FakeDropElement, no brush) for its lifetime.
class ScopedFakeDrop {
 public:
  ScopedFakeDrop();
  ~ScopedFakeDrop();
};
