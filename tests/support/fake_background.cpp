#include "tests/support/fake_background.h"

#include <algorithm>
#include <utility>

#include "ui/input/keyboard_manager.h"
#include "vfx/vfx_drop.h"

namespace {

std::vector<FakeSoftbody*> g_alive;
int g_made = 0;
const ScopedFakeSoftbodies* g_settings = nullptr;

std::unique_ptr<vfx::SFXSoftbody> MakeFakeSoftbody(int mode) {
  return std::make_unique<FakeSoftbody>(mode);
}

std::unique_ptr<background::BGElement> MakeFakeDrop(background::BGScene* scene) {
  return std::make_unique<FakeDropElement>(scene);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Soft bodies

FakeSoftbody::FakeSoftbody(int makeMode) : mode(makeMode) {
  g_alive.push_back(this);
  ++g_made;
}

FakeSoftbody::~FakeSoftbody() { g_alive.erase(std::find(g_alive.begin(), g_alive.end(), this)); }

bool FakeSoftbody::Load(const std::string& fileName, int modeGiven) {
  file = fileName;
  loadMode = modeGiven;
  if (!g_settings) return false;
  const auto& files = g_settings->loadable;
  if (std::find(files.begin(), files.end(), fileName) == files.end()) return false;
  size = g_settings->size;
  tilt = g_settings->tilt;
  return true;
}

void FakeSoftbody::Render(Vec2 camera, float scale) {
  renders.push_back({position, camera, scale});
}

void FakeSoftbody::RenderDebug(Vec2 camera, float scale) {
  debugRenders.push_back({position, camera, scale});
}

ScopedFakeSoftbodies::ScopedFakeSoftbodies() {
  g_made = 0;
  g_settings = this;
  vfx::SFXSoftbody::SetMaker(&MakeFakeSoftbody);
}

ScopedFakeSoftbodies::~ScopedFakeSoftbodies() {
  vfx::SFXSoftbody::SetMaker(nullptr);
  g_settings = nullptr;
}

const std::vector<FakeSoftbody*>& ScopedFakeSoftbodies::Alive() { return g_alive; }

int ScopedFakeSoftbodies::Made() { return g_made; }

// ---------------------------------------------------------------------------------------------
// Editor

FakeBGEditor::FakeBGEditor(background::BGScene* editedScene, std::shared_ptr<bool> alive)
    : scene(editedScene), alive_(std::move(alive)) {
  *alive_ = true;
}

FakeBGEditor::~FakeBGEditor() { *alive_ = false; }

void FakeBGEditor::Update(float) { calls.push_back("update"); }
void FakeBGEditor::Render(Vec2, float) { calls.push_back("render"); }
void FakeBGEditor::OnMouseDown(const input::ButtonState&, const input::PointerState&) {
  calls.push_back("down");
}
void FakeBGEditor::OnMouseClick(const input::ButtonState&, const input::PointerState&) {
  calls.push_back("click");
}
void FakeBGEditor::OnMouseUp(const input::ButtonState&, const input::PointerState&) {
  calls.push_back("up");
}
void FakeBGEditor::OnMouseMove(const Vec2&, const Vec2&) { calls.push_back("move"); }
void FakeBGEditor::OnWheel(int step, const input::PointerState&) {
  calls.push_back("wheel " + std::to_string(step));
}
void FakeBGEditor::OnKeyDown(const input::KeyState& key) {
  calls.push_back("key " + std::to_string(key.code));
}
void FakeBGEditor::OnKeyRepeat(const input::KeyState& key) {
  calls.push_back("repeat " + std::to_string(key.code));
}
void FakeBGEditor::OnChar(int code) { calls.push_back("char " + std::to_string(code)); }
void FakeBGEditor::AddCustomBrush(const std::string& name, int key, background::BrushCreator) {
  brushes.push_back(name + " " + std::to_string(key));
}

FakeBGEditorHost::FakeBGEditorHost() { Install(this); }

FakeBGEditorHost::~FakeBGEditorHost() { Install(nullptr); }

std::unique_ptr<background::BGEditor> FakeBGEditorHost::OpenEditor(background::BGScene* scene) {
  ++opened;
  auto editor = std::make_unique<FakeBGEditor>(scene, editorAlive_);
  editor_ = editor.get();
  return editor;
}

// ---------------------------------------------------------------------------------------------
// Drop effect

ScopedFakeDrop::ScopedFakeDrop() { vfx::InstallDropComponent({&MakeFakeDrop, nullptr}); }

ScopedFakeDrop::~ScopedFakeDrop() { vfx::InstallDropComponent({}); }
