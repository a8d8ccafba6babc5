#pragma once

#include <memory>
#include <string>

#include "cutscene/vfx_entry.h"

namespace vfx {
class VFXSnow;
}

namespace cutscene {

// The cutscene entry "SnowVFX": layers of falling snow blown by one wind, read from and written
// to the file's "SnowVFX" table. Its editor (the snow editor) opens through the entry editor
// makers. Main thread only.
class SnowVFX : public VFXEntry {
 public:
  static constexpr const char* kTypeKey = "SnowVFX";

  SnowVFX();
  ~SnowVFX() override;

  // A new empty snow, the editor closed.
  bool Clear() override;
  // The snow, then the open editor.
  void Tick(float dt, bool force) override;
  void Render(const Vec2& origin, float scale) override;
  // The "SnowVFX" table with its layers; false without a snow.
  bool WriteData(WriteLua& writer) override;
  // The "SnowVFX" table; without its "Layers" nothing of it applies. Always true.
  bool ReadData(luaplus::LuaState* state) override;
  void OnMouseDown(const Vec2& point, int value) override;
  void OnMouseClick(const Vec2& point, int value) override;
  void OnMouseUp(const Vec2& point, int value) override;
  void OnMouseMove(const Vec2& point, int value) override;
  void OnMouseWheel(const Vec2& point, int value) override;
  void OnKeyDown(const input::KeyState& key) override;
  void OnKeyRepeat(const input::KeyState& key) override;
  void SetTime(float /*seconds*/) override {}
  void Restart() override {}
  void Stop() override {}
  void Reset() override {}
  void ReleaseResources() override {}
  void Rewind() override {}
  std::string GetTypeKey() const override { return kTypeKey; }
  // The whole screen.
  void GetBounds(Vec2* min, Vec2* max) const override;

  vfx::VFXSnow* GetSnow() const { return snow_.get(); }

 private:
  std::unique_ptr<vfx::VFXSnow> snow_;
};

}  // namespace cutscene
