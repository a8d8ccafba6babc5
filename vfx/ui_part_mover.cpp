/*
 * Runs two timed widget effects that emit particles, one from an image's outline and one along the
 * edges of a zooming copy. Create queues the mover; Step then moves the effect on, Render draws
 * it, and OnFinish is entered again for as long as it clears the done flag. Both movers hold a
 * particle system borrowed from the cache, which may be null, and give it back in their
 * destructors. The spawned and finishing flags make the burst and the end-of-duration work happen
 * once.
 */
#include "vfx/ui_part_mover.h"

#include <utility>

#include "core/random.h"
#include "graphics/screen.h"
#include "ui/ui_object_edge.h"
#include "ui/ui_widget.h"
#include "vfx/particles/particle_cache.h"
#include "vfx/particles/particle_group.h"
#include "vfx/particles/particle_system.h"

namespace vfx {

namespace {

// Particles land up to this many pixels off the outline, in each axis.
constexpr float kScatterPixels = 5.0f;
// An outline is traced as a ring unless one side is more than this many times the other.
constexpr float kRingAspect = 1.5f;
// The outline's sampling step in pixels (and in degrees round a ring).
constexpr float kOutlineStep = 4.0f;

// An empty name gives null without asking the cache; the movers test for null wherever they use
// the system.
std::unique_ptr<part2d::Part2DSystem> AcquireSystem(const std::string& file) {
  return file.empty() ? nullptr : part2d::Part2DCache::Instance().Acquire(file, 0);
}

void ReleaseSystem(std::unique_ptr<part2d::Part2DSystem> system) {
  if (system) part2d::Part2DCache::Instance().Release(std::move(system));
}

part2d::Part2DGroup* FirstEmitter(const part2d::Part2DSystem* system) {
  return system ? system->GetGroup(0) : nullptr;
}

// Only group 0 decides how long a mover lingers. Without a system or a first group the answer is
// false, so the mover can finish.
bool HasLiveParticles(const part2d::Part2DSystem* system) {
  const part2d::Part2DGroup* first = FirstEmitter(system);
  return first && first->GetLiveCount() > 0;
}

// The widget of the subtree, depth first, that has an image.
ui::UIWidget* FindImageWidget(ui::UIWidget* widget) {
  // Tested before the children, so a parent with an image wins over them.
  if (widget->HasImage()) return widget;
  for (ui::UIWidget* child : *widget) {
    if (ui::UIWidget* found = FindImageWidget(child)) return found;
  }
  return nullptr;
}

// Turns the pixel limit into a fraction of the screen: at a width of 1000 the x offset lies within
// ±0.005. A screen without size gives no offset, which avoids a division by zero.
Vec2 Scatter() {
  if (g_screen.width == 0 || g_screen.height == 0) return Vec2();
  const float x = kScatterPixels / static_cast<float>(g_screen.width);
  const float y = kScatterPixels / static_cast<float>(g_screen.height);
  return Random::Instance().RangeVec2(Vec2(-x, -y), Vec2(x, y));
}

}  // namespace

// --- UIPart ----------------------------------------------------------------------------------

UIPart::UIPart(ui::UIWidget* widget, float delay, float duration, const std::string& particleFile)
    : UIMover(widget, delay, duration, false), system_(AcquireSystem(particleFile)) {
  ui::UIWidget* withImage = FindImageWidget(widget);
  // Without an image anywhere in the subtree the widget itself is the emitter.
  ui::UIWidget* emitter = withImage ? withImage : widget;
  // The outline is traced from the image.
  emitter->SetUseMask(true);
  emitter_ = emitter;
}

UIPart::~UIPart() { ReleaseSystem(std::move(system_)); }

UIPart* UIPart::Create(ui::UIWidget* widget, float delay, float duration,
                       const std::string& particleFile, const std::string& endEvent) {
  if (!widget) return nullptr;
  auto* mover = new UIPart(widget, delay, duration, particleFile);
  ui::QueueMover(widget, mover, endEvent);
  return mover;
}

void UIPart::Spawn() {
  // Set before the checks, so a missing system or a dead emitter is not tried again on later
  // steps.
  spawned_ = true;
  ui::UIWidget* emitter = emitter_;
  if (!system_ || !emitter) return;
  const Vec2 position = emitter->GetAbsolutePos();
  const Vec2 size = emitter->GetSize();
  ui::UIObjectEdge outline;
  // At 150 by 100 both comparisons hold and a ring is traced; at 160 by 100 the first fails (160 >
  // 150) and the plain rectangle is used.
  const bool ring = size.x <= size.y * kRingAspect && size.y <= size.x * kRingAspect;
  if (ring) {
    outline.BuildFromWidget(*emitter, kOutlineStep, 0.0f, false, math::ObjectEdge::RADIAL);
  } else {
    outline.BuildRect(position, size, kOutlineStep, 0.0f, false);
  }
  for (int i = 0; i < system_->GetGroupCount(); ++i) {
    part2d::Part2DGroup* group = system_->GetGroup(i);
    // The whole capacity of every group is spawned in one go; nothing is emitted later.
    for (int k = 0; k < group->GetCapacity(); ++k) {
      // The outline's points lie relative to the shape's top-left.
      group->SpawnParticle(position + outline.RandomPoint() + Scatter());
    }
  }
}

void UIPart::Step(float dt) {
  if (!spawned_) Spawn();
  if (system_) system_->Update(dt);
}

void UIPart::Render() {
  if (system_) system_->Render(Vec2(), 1.0f);
}

// The first call after the duration keeps the mover alive unconditionally, so the particles get at
// least one more round. Later calls hold it until the first group is empty, and only then does the
// base finish run. A stopped mover skips all of this.
void UIPart::OnFinish() {
  if (IsStopped()) return;
  if (!finishing_) {
    finishing_ = true;
    // The duration can end before any Step has run.
    if (!spawned_) Spawn();
    SetDone(false);
    return;
  }
  if (HasLiveParticles(system_.get())) {
    SetDone(false);
    return;
  }
  UIMover::OnFinish();
}

// --- UIPartZoom ------------------------------------------------------------------------------

UIPartZoom::UIPartZoom(ui::UIWidget* widget, float delay, float duration, bool zoomIn,
                       const std::string& particleFile)
    : UIMover(widget, delay, duration, false),
      system_(AcquireSystem(particleFile)),
      zoomIn_(zoomIn),
      colour_(UnpackColorARGB(widget->GetColor())) {
  const std::string image = ui::UIWidget::GetImageName(widget->GetImage(ui::UIWidget::kImageOff));
  sprite_.Load(image, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
  // Zooming in starts transparent, so the full-size image does not flash up before the first Step
  // sets the real size.
  sprite_.SetTransform(widget->GetAbsolutePos(), widget->GetSize(), 0.0f,
                       MakeColorARGB(colour_.x, colour_.y, colour_.z, zoomIn ? 0.0f : colour_.w));
  SetDrawImages(false);
  SetDrawText(false);
  widget->SetActive(false);
  const part2d::Part2DGroup* first = FirstEmitter(system_.get());
  // A quarter of the first group's capacity for each edge, rounded down: 42 gives 10, and fewer
  // than 4 gives none.
  perEdge_ = first ? first->GetCapacity() / 4 : 0;
}

// Sets the widget's final state even if the mover goes away before OnFinish has run. The target is
// used unchecked, so it must still exist here.
UIPartZoom::~UIPartZoom() {
  if (zoomIn_) {
    GetTarget()->SetActive(true);
  } else {
    GetTarget()->SetVisible(false);
  }
  ReleaseSystem(std::move(system_));
}

UIPartZoom* UIPartZoom::Create(ui::UIWidget* widget, float delay, float duration, bool zoomIn,
                               const std::string& particleFile, const std::string& endEvent) {
  if (!widget) return nullptr;
  auto* mover = new UIPartZoom(widget, delay, duration, zoomIn, particleFile);
  ui::QueueMover(widget, mover, endEvent);
  return mover;
}

void UIPartZoom::Spawn() {
  spawned_ = true;
  if (!system_) return;
  const Vec2 topLeft = GetTarget()->GetAbsolutePos();
  const Vec2 size = GetTarget()->GetSize();
  const Vec2 corners[4] = {topLeft, topLeft + Vec2(size.x, 0.0f), topLeft + size,
                           topLeft + Vec2(0.0f, size.y)};
  for (int edge = 0; edge < 4; ++edge) {
    // The modulo closes the outline: the last edge runs from the bottom-left corner back to the
    // top-left.
    for (int k = 0; k < perEdge_; ++k) system_->BurstAlongLine(corners[edge], corners[(edge + 1) % 4]);
  }
}

void UIPartZoom::Step(float dt) {
  const ui::UIWidget* widget = GetTarget();
  // The shown fraction, used for both size and alpha: at progress 0.25 it is 0.25 zooming in and
  // 0.75 zooming out.
  const float t = zoomIn_ ? GetProgress() : 1.0f - GetProgress();
  const Vec2 size = widget->GetSize() * t;
  // The rectangle is read anew on each step, so the copy follows a widget that moves and stays
  // centred on it.
  const Vec2 centre = widget->GetAbsolutePos() + widget->GetSize() * 0.5f;
  sprite_.SetTransform(centre - size * 0.5f, size, 0.0f,
                       MakeColorARGB(colour_.x, colour_.y, colour_.z, colour_.w * t));
  // Zooming out bursts at the start, while the image shrinks; zooming in bursts in OnFinish, once
  // the image has its full size.
  if (!zoomIn_ && !spawned_) Spawn();
  if (system_) system_->Update(dt);
}

void UIPartZoom::Render() {
  // After the duration the copy is no longer drawn, while the particles still are.
  if (!GetDuration().IsDone()) sprite_.Render();
  if (system_) system_->Render(Vec2(), 1.0f);
}

// Zooming in hands drawing back to the widget, bursts and returns, so the new particles get a
// round before being counted. Zooming out has burst already and goes straight on to the count.
void UIPartZoom::OnFinish() {
  if (IsStopped()) return;
  if (!finishing_) {
    finishing_ = true;
    if (zoomIn_) {
      GetTarget()->SetActive(true);
      SetDrawImages(true);
      SetDrawText(true);
      Spawn();
      SetDone(false);
      return;
    }
    GetTarget()->SetActive(false);
  }
  if (HasLiveParticles(system_.get())) {
    SetDone(false);
    return;
  }
  UIMover::OnFinish();
}

// --- Registration ----------------------------------------------------------------------------

void RegisterParticleMovers() {
  ui::UIMoverFactory& factory = ui::UIMoverFactory::Instance();
  // Create has already queued the mover when these lambdas return it, so it must not be queued
  // again.
  factory.Register(
      [](ui::UIWidget* widget, const ui::UIMoverParams& p) -> ui::UIMover* {
        return UIPart::Create(widget, p.delay, p.duration, p.particleFile, p.endEvent);
      },
      "part");
  factory.Register(
      [](ui::UIWidget* widget, const ui::UIMoverParams& p) -> ui::UIMover* {
        return UIPartZoom::Create(widget, p.delay, p.duration, p.zoomIn, p.particleFile, p.endEvent);
      },
      "part_zoom");
}

}  // namespace vfx
