/*
 * Sits between an entry and a framework editor, handing calls straight through to the owned
 * editor, with the arguments swapped where the two interfaces differ and key states cut down to
 * their code. The only state it adds is the last move's point, which turns single-point moves into
 * from-to pairs.
 */
#include "editor/cutscene/entry_editor_host.h"

#include <utility>

#include "cutscene/vfx_entry.h"
#include "editor/editor_main.h"
#include "ui/input/keyboard_manager.h"

namespace editor {

EntryEditorHost::EntryEditorHost(const cutscene::VFXEntry& entry, std::unique_ptr<EditorMain> editor)
    : entry_(entry), editor_(std::move(editor)) {
  editor_->Open();
  editor_->ResetRepeatTimer();
}

EntryEditorHost::~EntryEditorHost() { editor_->OnClose(); }

void EntryEditorHost::Update(float dt) { editor_->Update(dt); }

void EntryEditorHost::Render() { editor_->Render(entry_.GetRenderOrigin(), entry_.GetRenderScale()); }

void EntryEditorHost::OnMouseDown(const Vec2& point, int value) { editor_->OnMouseDown(value, point); }

void EntryEditorHost::OnMouseClick(const Vec2& point, int value) { editor_->OnMouseClick(value, point); }

void EntryEditorHost::OnMouseUp(const Vec2& point, int value) { editor_->OnMouseUp(value, point); }

void EntryEditorHost::OnMouseMove(const Vec2& point, int /*value*/) {
  // Only moves update lastPoint_, so a press or wheel step elsewhere does not shift the start of
  // the next pair.
  const Vec2 previous = lastPoint_;
  lastPoint_ = point;
  editor_->OnMouseMove(previous, point);
}

void EntryEditorHost::OnMouseWheel(const Vec2& point, int value) { editor_->OnMouseWheel(value, point); }

void EntryEditorHost::OnKeyDown(const input::KeyState& key) { editor_->OnKeyDown(key.code); }

void EntryEditorHost::OnKeyRepeat(const input::KeyState& key) { editor_->OnKeyRepeat(key.code); }

}  // namespace editor
