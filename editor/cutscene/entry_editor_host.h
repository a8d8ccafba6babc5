#pragma once

#include <memory>

#include "core/vec.h"
#include "cutscene/vfx_entry_editor.h"

namespace cutscene {
class VFXEntry;
}

namespace editor {

class EditorMain;

// A cutscene entry's editor, whatever its kind: the entry's frame, drawing and input go to an
// editor of the framework it owns. The editor draws at the origin and scale the entry last drew
// with; a mouse call's value is the button (the wheel's step for the wheel), and a move goes on
// from the point of the previous one. The host opens the editor it adopts (its held keys act at
// once) and closes it before it goes. The entry owns the host and outlives it. Main thread only.
class EntryEditorHost : public cutscene::VFXEntryEditor {
 public:
  EntryEditorHost(const cutscene::VFXEntry& entry, std::unique_ptr<EditorMain> editor);
  ~EntryEditorHost() override;

  void Update(float dt) override;
  void Render() override;
  void OnMouseDown(const Vec2& point, int value) override;
  void OnMouseClick(const Vec2& point, int value) override;
  void OnMouseUp(const Vec2& point, int value) override;
  void OnMouseMove(const Vec2& point, int value) override;
  void OnMouseWheel(const Vec2& point, int value) override;
  void OnKeyDown(const input::KeyState& key) override;
  void OnKeyRepeat(const input::KeyState& key) override;

  EditorMain& GetEditor() const { return *editor_; }

 private:
  const cutscene::VFXEntry& entry_;
  std::unique_ptr<EditorMain> editor_;
  Vec2 lastPoint_;
};

}  // namespace editor
