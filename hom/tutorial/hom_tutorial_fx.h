#pragma once

#include <memory>

#include "core/math_counter.h"
#include "core/vec.h"
#include "hom/tutorial/hom_tutorial_fx_base.h"
#include "vfx/effects/vfx_vertgrid.h"

namespace ui {
class UIWidget;
}

namespace hom {

class HOMItem;
class HOMTutorial;

// The framework's spotlight: a dark layer (an alpha grid with one soft hole) that fades in over
// the screen when a step points at something, slides and resizes its hole towards the next
// thing pointed at, and fades out, faster, when the step ends. Pointing at an item also zooms
// the game state's room view towards it; pointing at a widget, or fading out, zooms back.
// The tuning values are virtual so that a game can change them. Main thread only.
class HOMTutorialFX : public HOMTutorialFXBase {
 public:
  static constexpr float kStartRadius = 0.25f;

  // The tutorial outlives the spotlight (it owns it).
  explicit HOMTutorialFX(HOMTutorial* tutorial) : tutorial_(tutorial) {}
  // Puts the game state's room view back to rest.
  ~HOMTutorialFX() override;

  // ---- tuning ----
  // RadiusFactor × the mean of width and height.
  float RadiusFor(const Vec2& size) const override;
  virtual int GridResolution(int /*requested*/) const { return 40; }
  virtual int DefaultGridResolution() const { return 40; }
  virtual float FadeInTime() const { return 2.0f; }
  // Time runs this much faster while fading out.
  virtual float FadeOutSpeed() const { return 2.0f; }
  virtual float MaxDarkness() const { return 0.8f; }
  // The fraction of the hole that is fully clear.
  virtual float HoleValue() const { return 0.5f; }
  virtual float RadiusFactor() const { return 1.1f; }
  // Screen units per second.
  virtual float MoveSpeed() const { return 1.0f; }
  virtual float RadiusSpeed() const { return 1.0f; }
  virtual float ZoomFactor() const { return 1.1f; }
  virtual float ZoomTime() const { return 1.0f; }

  // ---- the spotlight ----
  // Makes the grid and its hole; both timers idle; invisible.
  void Init() override;
  void Reset() override;
  void Update(float dt) override;
  // The grid over the whole screen while showing.
  void Render(const Vec2& origin, float scale) override;
  bool IsShowing() const override { return darkness_ > 0.0f; }
  // While invisible the hole jumps there and the darkness fades in; while fading out it turns
  // back in from the darkness reached.
  void Focus(const Vec2& centre, float radius, Zoom zoom) override;
  void FadeOut() override;

  float GetDarkness() const { return darkness_; }
  bool IsFadingOut() const { return fadingOut_; }
  const Vec2& GetHolePosition() const { return holePos_; }
  float GetHoleRadius() const { return holeRadius_; }
  const Vec2& GetViewPosition() const { return viewPos_; }
  float GetZoom() const { return zoom_; }
  vfx::VFXAlphaGrid* GetGrid() const { return grid_.get(); }

 protected:
  // The grid the spotlight draws with.
  virtual std::unique_ptr<vfx::VFXAlphaGrid> CreateGrid() { return std::make_unique<vfx::VFXAlphaGrid>(); }

 private:
  void UpdateFade(float step);
  void MoveHole(float step);
  void UpdateZoom(float step);
  // The hole, the grid's alpha and the game state's room view take the values reached.
  void Apply(float step);
  // Restarts a timer; an idle one or one at its end starts from the beginning.
  static void Restart(math::Counter* timer) { timer->remaining = timer->duration; }
  // Runs the timer backwards from where it stands, so the value it drives turns without a jump.
  static void Mirror(math::Counter* timer) { timer->remaining = timer->duration - timer->remaining; }

  HOMTutorial* tutorial_;
  std::unique_ptr<vfx::VFXAlphaGrid> grid_;
  vfx::VFXAlphaGrid::ALPHA_ZONE* hole_ = nullptr;
  math::Counter fadeTimer_{0.0f, -1.0f};
  math::Counter zoomTimer_{0.0f, -1.0f};
  Vec2 holePos_{0.0f, 0.0f};
  Vec2 holeTarget_{0.0f, 0.0f};
  Vec2 viewPos_{0.0f, 0.0f};
  Vec2 viewStart_{0.0f, 0.0f};
  Vec2 viewTarget_{0.0f, 0.0f};
  float holeRadius_ = kStartRadius;
  float radiusTarget_ = kStartRadius;
  float zoom_ = 1.0f;
  float zoomStart_ = 1.0f;
  float zoomTarget_ = 1.0f;
  float darkness_ = 0.0f;
  bool fadingOut_ = false;
};

// Points the spotlight at the item, in screen units through its room's scroll position and
// zoom, zooming in.
void FocusOnItem(HOMTutorialFXBase& effect, const HOMItem& item);
// Points the spotlight at the widget, zooming back to rest.
void FocusOnWidget(HOMTutorialFXBase& effect, const ui::UIWidget& widget);

}  // namespace hom
