#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "cutscene/vfx_entry_editor.h"
#include "ui/input/keyboard_manager.h"

// A cutscene entry editor that notes the keys and updates it gets, for the entries that forward
// their input to an open editor. Tests clear `noted` before use.
class KeyNotingEditor : public cutscene::VFXEntryEditor {
 public:
  void Update(float /*dt*/) override { noted.push_back("update"); }
  void Render() override {}
  void OnMouseDown(const Vec2& /*point*/, int /*value*/) override {}
  void OnMouseClick(const Vec2& /*point*/, int /*value*/) override {}
  void OnMouseUp(const Vec2& /*point*/, int /*value*/) override {}
  void OnMouseMove(const Vec2& /*point*/, int /*value*/) override {}
  void OnMouseWheel(const Vec2& /*point*/, int /*value*/) override {}
  void OnKeyDown(const input::KeyState& key) override { noted.push_back("key " + std::to_string(key.code)); }
  void OnKeyRepeat(const input::KeyState& /*key*/) override {}

  static std::unique_ptr<cutscene::VFXEntryEditor> Make(cutscene::VFXEntry& /*entry*/) {
    return std::make_unique<KeyNotingEditor>();
  }
  static inline std::vector<std::string> noted;
};
