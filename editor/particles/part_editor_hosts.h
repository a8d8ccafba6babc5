#pragma once

#include <memory>

#include "core/vec.h"
#include "cutscene/vfx_entry_editor.h"
#include "hom/rooms/hom_particle_editor.h"

namespace cutscene {
class VFXEntry;
}
namespace editor {
class EditorMain;
}

namespace part2d {

// An editor of the framework opened over a room (F3): the room's frame, drawing and input go to
// it; a button press is the editor's click, a release its release, and the wheel turns at the
// editor's pointer. The host opens the editor it adopts (its held keys act at once) and closes it
// before it goes. Main thread only.
class RoomPartEditorHost : public hom::HOMParticleEditor {
 public:
  explicit RoomPartEditorHost(std::unique_ptr<editor::EditorMain> editor);
  ~RoomPartEditorHost() override;

  void Update(float dt) override;
  void Render(const Vec2& origin, float scale) override;
  void OnKeyDown(int key) override;
  void OnKeyHeld(int key) override;
  void OnButtonDown(int button, const Vec2& point) override;
  void OnButtonHeld(int button, const Vec2& point) override;
  void OnButtonUp(int button, const Vec2& point) override;
  void OnMove(const Vec2& from, const Vec2& to) override;
  void OnWheel(int step) override;

  editor::EditorMain& GetEditor() const { return *editor_; }

 private:
  std::unique_ptr<editor::EditorMain> editor_;
};

// The rooms' F3: a particle editor on a new empty system each time.
class PartEditorSlot : public hom::HOMParticleEditorSlot {
 public:
  static PartEditorSlot& Instance();
  std::unique_ptr<hom::HOMParticleEditor> Create() override;
};

// The editor of a "P2DVFX" entry: the particle editor on the entry's own system; null for an
// entry of another kind or without a system.
std::unique_ptr<cutscene::VFXEntryEditor> MakeP2DEntryEditor(cutscene::VFXEntry& entry);

// Fills the rooms' particle-editor slot and the "P2DVFX" entry editor maker; the run resets of
// hom (the system options' shutdown) and cutscene take them out again.
void InstallParticleEditors();

}  // namespace part2d
