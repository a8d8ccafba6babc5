/*
 * Ties a cached particle system to a widget's rectangle. SetPartsys swaps the system, Update emits
 * into it and moves it, and either Render or RenderOverlay draws it, depending on the on-top flag.
 * The system pointer may be null at any time, so the methods that use it check it first.
 */
#include "vfx/ui_particle_widget.h"

#include <utility>

#include "core/log.h"
#include "core/random.h"
#include "script/scripthelper.h"
#include "script/write_lua.h"
#include "ui/ui_manager.h"
#include "vfx/particles/particle_cache.h"
#include "vfx/particles/particle_system.h"

namespace ui {

namespace {

// The line the log names for a file set twice, as the game's log has always shown it.
constexpr int kResetFileLine = 127;

}  // namespace

UIPart2DWidget::UIPart2DWidget(UIWidget* parent, const std::string& name) : UIWidget(parent, name) {
  SetKind(kKindPart2D);
}

UIPart2DWidget::~UIPart2DWidget() { ReleaseSystem(); }

bool UIPart2DWidget::Load(const luaplus::LuaObject& table) {
  if (!UIWidget::Load(table)) return false;
  const std::string partsys = script::GetString(table, "Partsys", "");
  forceOnTop_ = script::GetBool(table, "ForceOnTop", false);
  SetPartsys(partsys);
  return true;
}

bool UIPart2DWidget::SaveExtra(WriteLua& writer) const {
  if (partsys_.empty()) return true;
  writer.WriteString("Partsys", partsys_);
  writer.WriteInt("ForceOnTop", forceOnTop_ ? 1 : 0);
  return true;
}

std::unique_ptr<UIWidget> UIPart2DWidget::Clone() const {
  auto copy = std::make_unique<UIPart2DWidget>(GetParent(), NextCloneName());
  CopyTo(*copy);
  return copy;
}

void UIPart2DWidget::ReleaseSystem() {
  if (system_) part2d::Part2DCache::Instance().Release(std::move(system_));
}

void UIPart2DWidget::SetPartsys(const std::string& name) {
  // Only a non-empty name counts as a repeat; setting an empty name twice just clears again.
  if (!partsys_.empty() && partsys_ == name) {
    Log& log = Log::Instance().SetContext(MSG_WARNING, RVL_LOG_SOURCE, kResetFileLine);
    log << "Trying to re-set the file. Reset instead?";
    log.EndEntry();
    return;
  }
  // The old system goes back before the new one is requested, so the widget does not hold two at
  // once.
  ReleaseSystem();
  partsys_ = name;
  if (name.empty()) return;
  // A file that does not load gives none; the cache logs it.
  system_ = part2d::Part2DCache::Instance().Acquire(name, 0);
}

void UIPart2DWidget::ResetParticles() {
  if (system_) system_->Reset();
}

void UIPart2DWidget::Burst(int count) {
  if (!system_) return;
  int bursts = system_->GetParticleLimit(part2d::Part2DSystem::Limit::kLargest);
  // With a limit of 50, a count of 20 gives 20 bursts, while 0 or 80 gives 50. A negative count
  // also gives the limit.
  if (count > 0 && count < bursts) bursts = count;
  const Vec2 corner = GetAbsolutePos();
  for (int i = 0; i < bursts; ++i) {
    system_->Burst(Random::Instance().RangeVec2(corner, corner + GetSize()));
  }
}

bool UIPart2DWidget::Update(float dt) {
  // The particles live on while the widget is hidden.
  UIWidget::Update(dt);
  if (!system_) return true;
  // Emission comes before the move, so this frame's new particles are included in the Update
  // below. Pausing skips only this line.
  if (!emissionPaused) system_->Emit(dt, GetAbsolutePos(), GetSize(), true);
  system_->Update(dt);
  return true;
}

void UIPart2DWidget::DrawParticles() {
  if (system_ && manager_->GetCamera()) system_->Render(GetRenderOrigin(), GetRenderScale());
}

// Replaces the base drawing instead of calling it, so it must count the widget and draw the
// children itself. Both happen even when no particles are drawn.
bool UIPart2DWidget::Render(bool /*force*/) {
  if (!IsVisible() || !IsActive()) return false;
  if (!forceOnTop_) DrawParticles();
  manager_->CountDrawnWidget();
  RenderChildren(false);
  return true;
}

void UIPart2DWidget::RenderOverlay() {
  if (!forceOnTop_ || !IsVisible() || !IsActive()) return;
  DrawParticles();
  // Comes after the particles, so the children's overlays lie above them.
  UIWidget::RenderOverlay();
}

}  // namespace ui
