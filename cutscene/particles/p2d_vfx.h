#pragma once

#include <memory>
#include <string>

#include "cutscene/vfx_entry.h"
#include "vfx/particles/particle_emitter.h"

namespace part2d {
class Part2DSystem;
}

namespace cutscene {

// The cutscene entry "P2DVFX": one particle system ("Part2D" table) fed by an emitter
// ("VFXP2DEmitter" table) that spawns at random points of a rectangle each interval. Without an
// editor open, the key E switches the emitter's kind. Its editor (the particle editor) opens
// through the entry editor makers. Main thread only.
class P2DVFX : public VFXEntry {
 public:
  static constexpr const char* kTypeKey = "P2DVFX";
  static constexpr int kKindSwitchKey = 69;  // E
  static constexpr float kBurstInterval = 2.0f;
  static constexpr float kContinuousInterval = 0.01f;

  P2DVFX();
  ~P2DVFX() override;

  // The kind of an emitter type name, letter case ignored; kUnknown for any other name.
  static part2d::Part2DEmitter::Kind KindByName(const std::string& name);
  // "follow", "burst", "continuous", else "unknown".
  static const char* KindName(part2d::Part2DEmitter::Kind kind);

  // A new empty system and a new emitter with their creation values, the editor closed.
  bool Clear() override;
  // The open editor alone; otherwise the system, then the emitter, and the emitter's kind as a
  // debug text.
  void Tick(float dt, bool force) override;
  void Render(const Vec2& origin, float scale) override;
  // "Part2D", then "VFXP2DEmitter"; false without a system.
  bool WriteData(WriteLua& writer) override;
  // The system's "Part2D" and, when present, the emitter's table; false without system or
  // emitter.
  bool ReadData(luaplus::LuaState* state) override;
  void OnMouseDown(const Vec2& point, int value) override;
  void OnMouseClick(const Vec2& point, int value) override;
  void OnMouseUp(const Vec2& point, int value) override;
  void OnMouseMove(const Vec2& point, int value) override;
  void OnMouseWheel(const Vec2& point, int value) override;
  // To the open editor; without one E switches follow → burst → continuous → follow.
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

  part2d::Part2DSystem* GetSystem() const { return system_.get(); }
  part2d::Part2DEmitter* GetEmitter() const { return emitter_.get(); }

 private:
  void SwitchEmitterKind();

  std::unique_ptr<part2d::Part2DSystem> system_;
  std::unique_ptr<part2d::Part2DEmitter> emitter_;
};

}  // namespace cutscene
