#pragma once

#include <memory>
#include <string>

#include "core/vec.h"

namespace input {
struct KeyState;
}

namespace cutscene {

class VFXEntry;

// The editor a cutscene entry kind opens on itself. The editors live above this library, so they
// reach the entries only through the makers installed here, one per type key; a kind forwards
// its update, drawing and input to the editor it holds. Main thread only.
class VFXEntryEditor {
 public:
  VFXEntryEditor() = default;
  virtual ~VFXEntryEditor() = default;
  VFXEntryEditor(const VFXEntryEditor&) = delete;
  VFXEntryEditor& operator=(const VFXEntryEditor&) = delete;

  virtual void Update(float dt) = 0;
  virtual void Render() = 0;
  // Each mouse call carries the pointer position and the button or wheel value.
  virtual void OnMouseDown(const Vec2& point, int value) = 0;
  virtual void OnMouseClick(const Vec2& point, int value) = 0;
  virtual void OnMouseUp(const Vec2& point, int value) = 0;
  virtual void OnMouseMove(const Vec2& point, int value) = 0;
  virtual void OnMouseWheel(const Vec2& point, int value) = 0;
  virtual void OnKeyDown(const input::KeyState& key) = 0;
  virtual void OnKeyRepeat(const input::KeyState& key) = 0;

  // The editor's panel sees every key before the editor does.
  virtual void OnPanelKeyDown(const input::KeyState& /*key*/) {}
  // The panel freezes or frees the own animation of the entry's objects.
  virtual void ToggleObjectAnimation() {}
  // The panel shows the entry's state again.
  virtual void RefreshPanel() {}
  // The entry is about to drop its content (a clear, a load, its end): the editor lets go of
  // what it holds of it while it is still there.
  virtual void OnContentCleared() {}
  // While true the entry draws no per-object overlays.
  virtual bool HidesObjectOverlays() const { return false; }
  // Where the editor's pointer is; false without one.
  virtual bool GetPointer(Vec2* /*point*/) const { return false; }
};

// The editor makers by entry type key (letter case ignored). Without a maker for its key an
// entry opens no editor.
class VFXEntryEditorMakers {
 public:
  using Maker = std::unique_ptr<VFXEntryEditor> (*)(VFXEntry& entry);

  // Null takes the key's maker out.
  static void Install(const std::string& typeKey, Maker maker);
  // The editor of the entry's kind on that entry; null without a maker.
  static std::unique_ptr<VFXEntryEditor> Make(VFXEntry& entry);
  // Takes every maker out.
  static void Reset();
};

}  // namespace cutscene
