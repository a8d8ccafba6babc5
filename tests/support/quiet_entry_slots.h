#pragma once

#include <string>

#include "core/vec.h"
#include "cutscene/vfx_entry.h"

// Empty bodies for the cutscene entry slots a fake kind has no use for, on top of the entry
// class it derives from (the entry base or a kind's seam).
template <typename Entry>
class QuietEntrySlots : public Entry {
 public:
  bool Clear() override { return true; }
  bool WriteData(WriteLua& /*writer*/) override { return true; }
  bool ReadData(luaplus::LuaState* /*state*/) override { return true; }
  void OnMouseDown(const Vec2& /*point*/, int /*value*/) override {}
  void OnMouseClick(const Vec2& /*point*/, int /*value*/) override {}
  void OnMouseUp(const Vec2& /*point*/, int /*value*/) override {}
  void OnMouseMove(const Vec2& /*point*/, int /*value*/) override {}
  void OnMouseWheel(const Vec2& /*point*/, int /*value*/) override {}
  void OnKeyDown(const input::KeyState& /*key*/) override {}
  void OnKeyRepeat(const input::KeyState& /*key*/) override {}
  void Stop() override {}
  void Reset() override {}
  void ReleaseResources() override {}
  void Rewind() override {}
};
