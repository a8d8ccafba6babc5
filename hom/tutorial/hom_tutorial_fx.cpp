/*
 * Drives a spotlight from two timers and a hole that moves at limited speed. Focus and FadeOut
 * only set targets and timers; Update advances the darkness, hole and zoom, then Apply copies them
 * to the grid and the game state's room view, and Render draws the result. Darkness above zero is
 * what counts as showing, and it decides whether a new focus slides the hole or places it at once.
 * Init has to run first, since it sets the timers' durations and makes the grid.
 */
#include "hom/tutorial/hom_tutorial_fx.h"

#include <cmath>

#include "hom/items/hom_item.h"
#include "hom/rooms/hom_room.h"
#include "hom/states/hom_game_state.h"
#include "hom/tutorial/hom_tutorial.h"
#include "ui/ui_widget.h"

namespace hom {
namespace {

// One step of at most maxStep from the value towards the target, landing on it when closer.
float StepTowards(float value, float target, float maxStep) {
  const float gap = target - value;
  return std::fabs(gap) <= maxStep ? target : value + (gap > 0.0f ? maxStep : -maxStep);
}

Vec2 StepTowards(const Vec2& point, const Vec2& target, float maxStep) {
  const Vec2 gap = target - point;
  const float distance = std::sqrt(gap.x * gap.x + gap.y * gap.y);
  // The distance test comes first, so a point already on its target never divides by zero. With
  // maxStep 0.1, going from (0, 0) to (0.3, 0.4) is a distance of 0.5 and moves by (0.06, 0.08).
  return distance <= maxStep ? target : point + gap * (maxStep / distance);
}

Vec2 Lerp(const Vec2& from, const Vec2& to, float progress) { return from + (to - from) * progress; }

math::Scrolling* RoomView(const HOMTutorial* tutorial) {
  HOMGameState* state = tutorial ? tutorial->GetGameState() : nullptr;
  return state ? &state->GetScrolling() : nullptr;
}

}  // namespace

HOMTutorialFX::~HOMTutorialFX() {
  // The view belongs to the game state and outlives the effect, so a zoom in progress would
  // otherwise stay on the room.
  if (math::Scrolling* view = RoomView(tutorial_)) {
    view->SetPosition(Vec2(0.0f, 0.0f));
    view->SetZoom(1.0f);
  }
}

// A thing 0.2 wide and 0.1 high has a mean of 0.15, which the default factor of 1.1 turns into
// 0.165.
float HOMTutorialFX::RadiusFor(const Vec2& size) const { return (size.x + size.y) * 0.5f * RadiusFactor(); }

void HOMTutorialFX::Init() {
  fadeTimer_ = math::Counter(FadeInTime(), -1.0f);
  zoomTimer_ = math::Counter(ZoomTime(), -1.0f);
  grid_ = CreateGrid();
  // Without a grid nothing is drawn, but the timers, darkness and room zoom still work.
  if (grid_) {
    const int resolution = GridResolution(DefaultGridResolution());
    grid_->SetGridSize(resolution, resolution);
    grid_->SetColour(Vec4(0.0f, 0.0f, 0.0f, 0.0f));
    hole_ = grid_->AddZone(Vec2(0.5f, 0.5f), kStartRadius, HoleValue());
  }
  Reset();
}

void HOMTutorialFX::Reset() {
  darkness_ = 0.0f;
  fadingOut_ = false;
}

void HOMTutorialFX::Update(float dt) {
  // Scales the zoom and the hole's movement as well as the fade. By default a full fade-in takes 2
  // seconds and a full fade-out 1.
  const float step = fadingOut_ ? dt * FadeOutSpeed() : dt;
  // Both are read before the timers advance, so the frame in which one ends still reaches Apply.
  // Otherwise the grid would keep its last alpha and the view would stop just short of its target.
  const bool fading = !fadeTimer_.IsDone();
  const bool zooming = !zoomTimer_.IsDone();
  if (fading) UpdateFade(step);
  if (IsShowing()) MoveHole(step);
  if (zooming) UpdateZoom(step);
  if (!fading && !zooming && !IsShowing()) return;
  Apply(step);
}

void HOMTutorialFX::UpdateFade(float step) {
  fadeTimer_.Update(step);
  if (fadeTimer_.IsDone()) {
    if (fadingOut_) {
      // Darkness zero ends the showing state, and clearing fadingOut_ returns a zoom still running
      // to normal speed.
      Reset();
    } else {
      darkness_ = MaxDarkness();
    }
    return;
  }
  const float progress = fadeTimer_.GetProgress();
  darkness_ = MaxDarkness() * (fadingOut_ ? 1.0f - progress : progress);
}

void HOMTutorialFX::MoveHole(float step) {
  holePos_ = StepTowards(holePos_, holeTarget_, MoveSpeed() * step);
  holeRadius_ = StepTowards(holeRadius_, radiusTarget_, RadiusSpeed() * step);
}

void HOMTutorialFX::UpdateZoom(float step) {
  zoomTimer_.Update(step);
  if (zoomTimer_.IsDone()) {
    zoom_ = zoomTarget_;
    viewPos_ = viewTarget_;
    return;
  }
  const float progress = zoomTimer_.GetProgress();
  zoom_ = zoomStart_ + (zoomTarget_ - zoomStart_) * progress;
  viewPos_ = Lerp(viewStart_, viewTarget_, progress);
}

void HOMTutorialFX::Apply(float step) {
  if (hole_) {
    hole_->position = holePos_;
    hole_->radius = holeRadius_;
  }
  if (grid_) {
    // Only the alpha is replaced, so the grid keeps whatever colour it was given.
    Vec4 colour = grid_->GetColour();
    colour.w = darkness_;
    grid_->SetColour(colour);
    grid_->SetDirty();
    grid_->Update(step);
  }
  if (math::Scrolling* view = RoomView(tutorial_)) {
    view->SetPosition(viewPos_);
    if (zoom_ > 0.0f) view->SetZoom(zoom_);
  }
}

void HOMTutorialFX::Render(const Vec2& origin, float scale) {
  if (!grid_ || !hole_ || !IsShowing()) return;
  grid_->SetPosition(Vec2(0.0f, 0.0f));
  grid_->SetSize(Vec2(1.0f, 1.0f));
  // Untextured: the layer is the grid's colour alone.
  grid_->SetSprite(nullptr, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
  grid_->Render(origin, scale);
}

void HOMTutorialFX::Focus(const Vec2& centre, float radius, Zoom zoom) {
  holeTarget_ = centre;
  radiusTarget_ = radius;
  zoomStart_ = zoom_;
  viewStart_ = viewPos_;
  // A game that overrides the factor with 1 or less gets no zoom, and the view goes to rest
  // instead.
  if (zoom == Zoom::kIn && ZoomFactor() > 1.0f) {
    zoomTarget_ = ZoomFactor();
    // Keeps the centre where it is on the screen.
    viewTarget_ = centre * (ZoomFactor() - 1.0f);
  } else {
    zoomTarget_ = 1.0f;
    viewTarget_ = Vec2(0.0f, 0.0f);
  }
  // Starts from the zoom reached so far, so a zoom interrupted halfway continues without a jump.
  if (zoomTarget_ != zoomStart_) Restart(&zoomTimer_);
  if (IsShowing()) {
    if (fadingOut_) {
      fadingOut_ = false;
      // With a duration of 2 and 0.5 remaining, a fade-out is at progress 0.75 and darkness 0.2.
      // Mirrored, 1.5 remain, and the fade-in at progress 0.25 also gives 0.2.
      Mirror(&fadeTimer_);
    }
    return;
  }
  Restart(&fadeTimer_);
  holePos_ = holeTarget_;
  holeRadius_ = radiusTarget_;
}

void HOMTutorialFX::FadeOut() {
  // A second call must not mirror the timer again, which would make the darkness jump.
  if (fadingOut_) return;
  fadingOut_ = true;
  if (fadeTimer_.IsDone()) {
    Restart(&fadeTimer_);
  } else {
    Mirror(&fadeTimer_);
  }
  viewStart_ = viewPos_;
  viewTarget_ = Vec2(0.0f, 0.0f);
  zoomStart_ = zoom_;
  zoomTarget_ = 1.0f;
  if (zoom_ != 1.0f) Restart(&zoomTimer_);
}

void FocusOnItem(HOMTutorialFXBase& effect, const HOMItem& item) {
  Vec2 position = item.GetPosition(Placement::kAbsolute);
  Vec2 size = item.GetSize();
  if (const HOMRoom* room = item.GetRoom()) {
    // With the room at 0.1 and zoom 1.5, an item at 0.4 of size 0.2 lands at 0.45 with size 0.3,
    // so its centre is 0.6. Without a room the item's own values are used as they are.
    position = (position - room->GetPosition()) * room->GetZoom();
    size = size * room->GetZoom();
  }
  effect.Focus(position + size * 0.5f, effect.RadiusFor(size), HOMTutorialFXBase::Zoom::kIn);
}

void FocusOnWidget(HOMTutorialFXBase& effect, const ui::UIWidget& widget) {
  const Vec2 size = widget.GetSize();
  effect.Focus(widget.GetAbsolutePos() + size * 0.5f, effect.RadiusFor(size), HOMTutorialFXBase::Zoom::kRest);
}

}  // namespace hom
