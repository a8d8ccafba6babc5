#pragma once

#include <memory>
#include <string>

#include "core/vec.h"
#include "ui/ui_mover.h"
#include "ui/ui_sprite.h"
#include "ui/widget_ref.h"

namespace part2d {
class Part2DSystem;
}

namespace vfx {

// The widget movers that play a particle effect, taken from the particle cache by file name
// (none when the file does not load: the mover then runs as a plain timed one). Both stay in
// their widget's queue after their duration until the first emitter's particles have died.
// Main thread only.

// Bursts particles from the outline of the widget's image (or of the first widget of its
// subtree that has one, whose alpha masks it switches on): each emitter's particle count, at
// random points of the outline, spawned on the first step (or the first finish).
class UIPart : public ui::UIMover {
 public:
  UIPart(ui::UIWidget* widget, float delay, float duration, const std::string& particleFile);
  // Gives the particle system back to the cache.
  ~UIPart() override;

  // The new mover, already queued on the widget; null without a widget.
  static UIPart* Create(ui::UIWidget* widget, float delay, float duration,
                        const std::string& particleFile, const std::string& endEvent = "");

  void Step(float dt) override;
  void Render() override;
  void OnFinish() override;

  part2d::Part2DSystem* GetSystem() const { return system_.get(); }
  ui::UIWidget* GetEmitter() const { return emitter_; }

 private:
  void Spawn();

  std::unique_ptr<part2d::Part2DSystem> system_;
  // The widget or one of its subtree, which may die before the mover: nothing is spawned then.
  ui::WidgetRef emitter_;
  bool spawned_ = false;
  bool finishing_ = false;
};

// Zooms a copy of the widget's normal image in (from nothing to the widget) or out, with
// particles along the four edges of the widget's rectangle. The widget itself is inactive and
// undrawn meanwhile; zooming in gives it back at the end, zooming out leaves it hidden.
class UIPartZoom : public ui::UIMover {
 public:
  UIPartZoom(ui::UIWidget* widget, float delay, float duration, bool zoomIn,
             const std::string& particleFile);
  // Zoomed in: the widget is active again; zoomed out: hidden. The particle system goes back
  // to the cache.
  ~UIPartZoom() override;

  static UIPartZoom* Create(ui::UIWidget* widget, float delay, float duration, bool zoomIn,
                            const std::string& particleFile, const std::string& endEvent = "");

  void Step(float dt) override;
  void Render() override;
  void OnFinish() override;

  part2d::Part2DSystem* GetSystem() const { return system_.get(); }
  const ui::UISprite& GetSprite() const { return sprite_; }

 private:
  void Spawn();

  std::unique_ptr<part2d::Part2DSystem> system_;
  ui::UISprite sprite_;
  bool zoomIn_;
  Vec4 colour_;
  int perEdge_ = 0;
  bool spawned_ = false;
  bool finishing_ = false;
};

// Registers "part" and "part_zoom" with the widget mover factory; the application calls it once
// at start-up.
void RegisterParticleMovers();

}  // namespace vfx
