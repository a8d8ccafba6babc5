/*
 * Connects the particle editor to two hosts: a room, through an adapter that passes each call
 * straight on to the editor it owns, and a cutscene entry, through a maker function.
 * InstallParticleEditors registers both ways in and creates no editor itself; one is built when
 * the slot's Create or the maker is called.
 */
#include "editor/particles/part_editor_hosts.h"

#include <utility>

#include "cutscene/particles/p2d_vfx.h"
#include "editor/cutscene/entry_editor_host.h"
#include "editor/editor_main.h"
#include "editor/particles/part_editor.h"

namespace part2d {

// The editor must not be null, because it is used here at once and in each later call without a
// check.
RoomPartEditorHost::RoomPartEditorHost(std::unique_ptr<editor::EditorMain> editor) : editor_(std::move(editor)) {
  editor_->Open();
  editor_->ResetRepeatTimer();
}

// The body runs before the members are destroyed, so OnClose still reaches a living editor.
RoomPartEditorHost::~RoomPartEditorHost() { editor_->OnClose(); }

void RoomPartEditorHost::Update(float dt) { editor_->Update(dt); }

void RoomPartEditorHost::Render(const Vec2& origin, float scale) { editor_->Render(origin, scale); }

void RoomPartEditorHost::OnKeyDown(int key) { editor_->OnKeyDown(key); }

void RoomPartEditorHost::OnKeyHeld(int key) { editor_->OnKeyRepeat(key); }

void RoomPartEditorHost::OnButtonDown(int button, const Vec2& point) { editor_->OnMouseClick(button, point); }

// The names shift here: a held button is the editor's OnMouseDown, while the first press is its
// OnMouseClick.
void RoomPartEditorHost::OnButtonHeld(int button, const Vec2& point) { editor_->OnMouseDown(button, point); }

void RoomPartEditorHost::OnButtonUp(int button, const Vec2& point) { editor_->OnMouseUp(button, point); }

void RoomPartEditorHost::OnMove(const Vec2& from, const Vec2& to) { editor_->OnMouseMove(from, to); }

void RoomPartEditorHost::OnWheel(int step) { editor_->OnMouseWheel(step, editor_->GetMousePosition()); }

PartEditorSlot& PartEditorSlot::Instance() {
  static PartEditorSlot slot;
  return slot;
}

std::unique_ptr<hom::HOMParticleEditor> PartEditorSlot::Create() {
  return std::make_unique<RoomPartEditorHost>(std::make_unique<PartEditor>(nullptr));
}

std::unique_ptr<cutscene::VFXEntryEditor> MakeP2DEntryEditor(cutscene::VFXEntry& entry) {
  auto* particles = dynamic_cast<cutscene::P2DVFX*>(&entry);
  if (!particles || !particles->GetSystem()) return nullptr;
  return std::make_unique<editor::EntryEditorHost>(entry, std::make_unique<PartEditor>(particles->GetSystem()));
}

// The slot is registered by address, which stays valid because the slot is a function-local
// static.
void InstallParticleEditors() {
  hom::HOMParticleEditorSlot::Install(&PartEditorSlot::Instance());
  cutscene::VFXEntryEditorMakers::Install(cutscene::P2DVFX::kTypeKey, &MakeP2DEntryEditor);
}

}  // namespace part2d
