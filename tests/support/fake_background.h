#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vfx/background/bg_editor.h"
#include "vfx/background/bg_element.h"
#include "vfx/sfx_softbody.h"

// Stand-ins for what background scenes reach of modules built later: soft bodies, the background
// editor and its host, and the drop effect's custom component.

// A soft body that records what its element asks of it. Made through ScopedFakeSoftbodies.
class FakeSoftbody : public vfx::SFXSoftbody {
 public:
  explicit FakeSoftbody(int mode);
  ~FakeSoftbody() override;

  bool Load(const std::string& fileName, int modeGiven) override;
  Vec2 GetSize() const override { return size; }
  void SetPosition(Vec2 value) override { position = value; }
  void SetColour(uint32_t value) override { colour = value; }
  void SetAdditive(bool on) override { additive = on; }
  void Update(float dt) override { updates.push_back(dt); }
  void Render(Vec2 camera, float scale) override;
  void RenderDebug(Vec2 camera, float scale) override;
  void Touch(Vec2 point) override { touches.push_back(point); }
  float GetTiltAngle() const override { return tilt; }
  void ReloadTexture() override { ++reloads; }

  int mode;
  std::string file;
  int loadMode = 0;
  Vec2 size;
  float tilt = 0.0f;
  Vec2 position;
  uint32_t colour = 0;
  bool additive = false;
  std::vector<float> updates;
  // The position each draw was made at, and its camera and scale.
  struct Draw {
    Vec2 position;
    Vec2 camera;
    float scale;
  };
  std::vector<Draw> renders;
  std::vector<Draw> debugRenders;
  std::vector<Vec2> touches;
  int reloads = 0;
};

// Installs the maker of FakeSoftbody for its lifetime. Bodies load the files listed in
// loadable (any other fails), take the size and tilt given; the ones alive are listed.
class ScopedFakeSoftbodies {
 public:
  ScopedFakeSoftbodies();
  ~ScopedFakeSoftbodies();

  // The bodies alive, oldest first; the maker's count of bodies made.
  static const std::vector<FakeSoftbody*>& Alive();
  static int Made();

  std::vector<std::string> loadable{"jelly.sbd"};
  Vec2 size{0.2f, 0.1f};
  float tilt = 15.0f;
};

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
