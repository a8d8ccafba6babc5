#include "tests/support/fake_background.h"

#include <utility>

#include "ui/input/keyboard_manager.h"
#include "vfx/vfx_drop.h"

namespace {

std::unique_ptr<background::BGElement> MakeFakeDrop(background::BGScene* scene) {
  return std::make_unique<FakeDropElement>(scene);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Editor

FakeBGEditor::FakeBGEditor(background::BGScene* editedScene, std::shared_ptr<bool> alive)
    : scene(editedScene), alive_(std::move(alive)) {
  *alive_ = true;
}

// The flag is shared with the host and outlives the editor, so Editor() can return null instead of
// a dangling pointer.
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

// Leaves no host installed rather than restoring an earlier one, so hosts must not overlap.
FakeBGEditorHost::~FakeBGEditorHost() { Install(nullptr); }

std::unique_ptr<background::BGEditor> FakeBGEditorHost::OpenEditor(background::BGScene* scene) {
  ++opened;
  // One flag serves all editors of this host, so the previous editor must be destroyed before the
  // next opens.
  auto editor = std::make_unique<FakeBGEditor>(scene, editorAlive_);
  editor_ = editor.get();
  return editor;
}

// ---------------------------------------------------------------------------------------------
// Drop effect

ScopedFakeDrop::ScopedFakeDrop() { vfx::InstallDropComponent({&MakeFakeDrop, nullptr}); }

// An empty component takes the place of the creators set above.
ScopedFakeDrop::~ScopedFakeDrop() { vfx::InstallDropComponent({}); }
