#include "hom/input/hom_touch_scroll.h"

#include "app/shell/game_app.h"
#include "core/frame_timer.h"
#include "graphics/screen.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_drag_item.h"
#include "hom/items/hom_drag_tracker.h"
#include "ui/input/mouse_manager.h"

#include <memory>

namespace hom {

namespace {

// The scroller of the run, once the options were asked for it.
std::unique_ptr<HOMTouchScroll> g_instance;
bool g_made = false;

}  // namespace

HOMTouchScroll::HOMTouchScroll() : HOMTouchScroll(input::MouseManager::Instance(), FrameTimer::Instance()) {}

HOMTouchScroll::HOMTouchScroll(const input::MouseManager& mouse, const FrameTimer& timer)
    : TouchScroll(mouse, timer), mouse_(mouse) {
  SetBounds(Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
  SetZoomLimits(1.0f, 2.0f);
  SetOffset(Vec2(0.0f, 0.0f));
}

HOMTouchScroll* HOMTouchScroll::Instance() {
  if (!g_made) {
    HOMSysOpt* options = HOMSysOpt::Instance();
    if (!options) return nullptr;
    g_instance = options->CreateTouchScroll();
    g_made = true;
  }
  return g_instance.get();
}

void HOMTouchScroll::ResetInstance() {
  g_instance.reset();
  g_made = false;
}

void HOMTouchScroll::Update(float dt) {
  if (HOMDragItem::Instance().GetItem()) return;
  blocked_ = HOMDragTracker::Instance().IsAnyHandleBusy();
  if (blocked_) return;
  if (IsResetRequested()) Reset();
  if (GameApp::Current && GameApp::Current->GetWindowHandler()) TouchScroll::Update(dt);
}

void HOMTouchScroll::OnDrag(const Vec2& from, const Vec2& to) {
  if (!blocked_) {
    TouchScroll::OnDrag(from, to);
    return;
  }
  // The finger now moves an item, not the view: the drag ends as a release would end it, the
  // view coasting on with the average velocity.
  if (GetState() == kDragging) TouchScroll::OnRelease(0);
}

bool HOMTouchScroll::IsEnabled() const { return !disabled_ && GetZoom() <= kZoomLimit; }

bool HOMTouchScroll::IsDragBeyondThreshold() const {
  const input::PointerState* pointer = mouse_.GetPointer(0);
  if (GetState() != kDragging || !pointer) return false;
  const Vec2 moved = pointer->position - GetPressPosition();
  return Vec2::Dot(moved, moved) > kDragThresholdPixels * g_screen.inverseHeight;
}

}  // namespace hom
