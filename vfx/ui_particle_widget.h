#pragma once

#include <memory>
#include <string>

#include "ui/ui_widget.h"

namespace part2d {
class Part2DSystem;
}

namespace ui {

// A widget that owns a particle system emitting over its rectangle (kind "part2d"), drawn in
// place of the widget's images and text, under its children, or in the overlay pass above every
// panel ("ForceOnTop"). The particles are drawn only while the UI manager holds a camera. The
// system comes from the particle cache and goes back to it. Fires no events. Main thread only.
class UIPart2DWidget : public UIWidget {
 public:
  explicit UIPart2DWidget(UIWidget* parent = nullptr, const std::string& name = "");
  // The system goes back to the cache.
  ~UIPart2DWidget() override;

  // The base keys, then "Partsys" (the ".p2d" file) and "ForceOnTop"; then the system is set.
  bool Load(const luaplus::LuaObject& table) override;
  // Emits (unless paused) and moves the particles, also while the widget is hidden. True.
  bool Update(float dt) override;
  // While visible and active: the particles (unless ForceOnTop), then the children.
  bool Render(bool force) override;
  // With ForceOnTop, while visible and active: the particles, then the children's overlays.
  void RenderOverlay() override;
  // A particle widget with the base's fields and no particle system.
  std::unique_ptr<UIWidget> Clone() const override;
  // "Partsys" and "ForceOnTop", while a file is set.
  bool SaveExtra(WriteLua& writer) const override;

  // Replaces the system with one of the file (none for an empty name); the file already set is
  // kept, with its particles, and a warning. A file that does not load leaves no system, but
  // the name stays set (and saved).
  void SetPartsys(const std::string& name);
  // Every particle dies.
  void ResetParticles();
  // That many times (the largest particle limit of the system when count is 0 or more than it)
  // one particle of every group at a random point of the widget.
  void Burst(int count);

  part2d::Part2DSystem* GetSystem() const { return system_.get(); }
  const std::string& GetPartsys() const { return partsys_; }
  bool IsForceOnTop() const { return forceOnTop_; }
  void SetForceOnTop(bool on) { forceOnTop_ = on; }

  // Set by game code: no new particles are emitted; the live ones keep moving.
  bool emissionPaused = false;

 private:
  void ReleaseSystem();
  // The particles at the render origin and scale, while the UI manager holds a camera.
  void DrawParticles();

  std::unique_ptr<part2d::Part2DSystem> system_;
  std::string partsys_;
  bool forceOnTop_ = false;
};

}  // namespace ui
