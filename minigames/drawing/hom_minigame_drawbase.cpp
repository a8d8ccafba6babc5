#include "minigames/drawing/hom_minigame_drawbase.h"

#include <algorithm>

#include "app/screens/ui_popup.h"
#include "core/log.h"
#include "core/random.h"
#include "graphics/graphics.h"
#include "graphics/screen.h"
#include "graphics/vertex.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/minigame_data.h"
#include "hom/input/hom_interaction_manager.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "hom/items/hom_drag_item.h"
#include "hom/minigame/hom_layout.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/rooms/hom_room.h"
#include "ui/input/mouse_manager.h"
#include "ui/ui_manager.h"
#include "vfx/particles/particle_cache.h"
#include "vfx/particles/particle_system.h"

namespace hom {

namespace {

constexpr float kDrawContinueSeconds = 4.0f;
// Direct3D 9 puts pixel centres on whole coordinates: pre-transformed vertices move half a pixel
// back so that the texture's texels land on the pixels.
constexpr float kStrokePixelCentre = -0.5f;

static_assert(HOMMinigameDrawBase::kStrokeVertexCapacity == kScratchVertexCount,
              "strokes are drawn through the renderer's shared scratch vertices");

float DrawUnitsFromPixels(float pixels) { return pixels / static_cast<float>(HOMRoom::kReferenceWidth); }

std::string DrawGameName(const MinigameInfo* record) { return record ? record->Name : std::string(); }

bool DrawButtonHeld() {
  const input::PointerState* pointer = input::MouseManager::Instance().GetPointer(0);
  return pointer && pointer->buttons[0].down;
}

ScreenVertex StrokeVertex(const Vec2& pixel, uint32_t colour, float u) {
  return ScreenVertex{pixel.x, pixel.y, 0.0f, 1.0f, colour, u, 0.5f};
}

}  // namespace

HOMMinigameDrawBase::HOMMinigameDrawBase(HOMRoom* room) : HOMMinigameBase(room) {
  gameflow::UIPopupManager::Instance().GetShownEvent().SetListener(this, &HOMMinigameDrawBase::OnPopupShown, nullptr);
}

HOMMinigameDrawBase::~HOMMinigameDrawBase() {
  gameflow::UIPopupManager::Instance().GetShownEvent().RemoveListener(this);
  StopLoopSound();
  ReleaseInputLock();
  ReleaseParticleSystems();
}

void HOMMinigameDrawBase::OnPopupShown(gameflow::UIPopup* /*popup*/, void* listener, void* /*userData*/) {
  static_cast<HOMMinigameDrawBase*>(listener)->OnPopupEvent();
}

// ---- set-up ----

void HOMMinigameDrawBase::Setup(const MinigameInfo* record) {
  HOMMinigameBase::Setup(record);
  LookUpItemList();
  SetupRules();
  if (record && !record->Layout.empty()) LoadLayout(record->Layout);
  if (record && !record->ItemAnim.empty()) SetupItemAnim(record->ItemAnim);
  PlayEndDelayFX(false);
  LoadLineTexture();
  if (RestoreSave(record)) {
    SetInactive(false);
    return;
  }
  BuildTargets();
}

void HOMMinigameDrawBase::ReadParameters() {
  continuousCheck_ = GetParamFloat("ContinuousCheck", -1.0f) > 0.0f;
  // A type past the bound names no volume: refused, the constraint is off.
  constrainVolumeType_ = GetParamInt("ConstrainVolumeType", -1, -1, num::kMaxDataId, num::OutOfRange::kRefuse);
  applyOffset_ = GetParamFloat("ApplyOffset", -1.0f) > 0.0f;
  ReleaseParticleSystems();
  if (GetParamFloat("DrawFX", -1.0f) > 0.0f) LoadParticleSystems();
}

void HOMMinigameDrawBase::LoadParticleSystems() {
  const std::string stem = "effects/" + DrawGameName(GetInfo());
  part2d::Part2DCache& cache = part2d::Part2DCache::Instance();
  drawFX_ = cache.Acquire(stem + "_draw.p2d", 0);
  correctFX_ = cache.Acquire(stem + "_draw_correct.p2d", 0);
  wrongFX_ = cache.Acquire(stem + "_draw_wrong.p2d", 0);
  hintFX_ = cache.Acquire(stem + "_draw_hint.p2d", 0);
}

void HOMMinigameDrawBase::ReleaseParticleSystems() {
  part2d::Part2DCache& cache = part2d::Part2DCache::Instance();
  cache.Release(std::move(drawFX_));
  cache.Release(std::move(correctFX_));
  cache.Release(std::move(wrongFX_));
  cache.Release(std::move(hintFX_));
}

void HOMMinigameDrawBase::LoadLineTexture() {
  const MinigameInfo* record = GetInfo();
  std::string image = record ? record->CustomData : std::string();
  if (image.empty()) {
    LOG_BADDATA("Warning! No line texture in custom data for minigame " << DrawGameName(record)
                                                                        << "; defaulting to cursor.png");
    image = kDefaultLineTexture;
  }
  lineTexture_.Load(image, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
}

void HOMMinigameDrawBase::AddTarget(HOMItem* item, int value, int extra) {
  auto target = std::make_unique<DrawTarget>();
  target->item = item;
  target->value = value;
  target->extra = extra;
  targets_.push_back(std::move(target));
  if (HOMMinigameItemAnim* anim = GetItemAnim()) anim->ShowItem(item, 0, 0);
}

// ---- life cycle ----

void HOMMinigameDrawBase::StartGame() {
  currentPoint_ = -1;
  const float interval = GetPointInterval();
  if (interval > 0.0f) pointInterval_ = math::Counter(interval);
  PlayEndDelayFX(false);
  StopLoopSound();
  ReleaseInputLock();
  if (IsInactive()) RemoveStroke(-1);
  HOMMinigameBase::StartGame();
}

void HOMMinigameDrawBase::EndGame() {
  StopLoopSound();
  ReleaseInputLock();
  HOMMinigameBase::EndGame();
}

void HOMMinigameDrawBase::ResetGame(int flag) {
  strokeCounter_ = -1;
  currentPoint_ = -1;
  HOMMinigameBase::ResetGame(flag);
  ReleaseInputLock();
}

bool HOMMinigameDrawBase::CanInteract() const { return !IsDrawing() && HOMMinigameBase::CanInteract(); }

bool HOMMinigameDrawBase::TryHint() { return !IsDrawing() && HOMMinigameBase::TryHint(); }

void HOMMinigameDrawBase::InitUI() {
  if (HOMMinigameUIBase* ui = GetUI()) ui->RefreshNoList();
}

void HOMMinigameDrawBase::OnWin() {
  if (IsEffectRunning(false)) {
    SkipActiveEffect(true);
    return;
  }
  if (!IsDrawing()) solved_ = true;
}

void HOMMinigameDrawBase::OnItemAnimFinished() { solved_ = CheckSolved(); }

void HOMMinigameDrawBase::ReportCorrect(HOMItem* item, bool playSound) {
  BurstCorrect();
  HOMMinigameBase::ReportCorrect(item, playSound);
}

void HOMMinigameDrawBase::OnItemWrong(HOMItem* item) {
  BurstWrong();
  HOMMinigameBase::OnItemWrong(item);
}

bool HOMMinigameDrawBase::CheckGameOver() {
  if (IsEffectRunning(false)) return IsEndDelayDone();
  if (IsDrawing()) return false;
  if (!IsStopped()) {
    if (solved_ && EndsWhenSolved()) EndRound();
    if (!IsStopped()) return false;
  }
  if (IsBusy()) return false;
  PlayWinEffect(false);
  if (HOMMinigameItemAnim* anim = GetItemAnim()) {
    std::vector<HOMItem*> items;
    for (const std::unique_ptr<DrawTarget>& target : targets_) {
      if (HOMItem* item = target->item.Get()) items.push_back(item);
    }
    AddListItemsToItemAnim(items, anim, ListItemsTo::kHide, nullptr, nullptr, nullptr, nullptr);
  }
  const MinigameInfo* record = GetInfo();
  HOMRoom* room = GetRoom();
  if (record && record->ClickContinue && room) room->ShowMessage("CLICK_TO_CONTINUE", kDrawContinueSeconds, 0);
  return false;
}

// ---- the frame ----

void HOMMinigameDrawBase::Tick(float dt) {
  if (IsDrawing()) {
    if (continuousCheck_) checkCounter_.Update(dt);
    Vec2 position;
    GetDrawPosition(&position);
    const bool ended = IsStrokeEnded();
    const bool checkDue = continuousCheck_ && checkCounter_.IsDone();
    if (ended || checkDue) {
      if (ended) EndStroke(position);
      solved_ = CheckSolved();
      if (solved_) {
        OnSolved();
        if (checkDue && IsDrawing()) EndStroke(position);
        ReportCorrect(nullptr, true);
      }
      checkCounter_ = math::Counter(kCheckSeconds);
    } else {
      if (GetPointInterval() > 0.0f) pointInterval_.Update(dt);
      AddPoint(position, dt);
    }
  }
  if (!IsDrawing() && CanStartStroke()) {
    Vec2 position;
    GetDrawPosition(&position);
    if (IsPointInPlayArea(position)) StartStroke(position);
  }
  for (part2d::Part2DSystem* system : {drawFX_.get(), correctFX_.get(), wrongFX_.get(), hintFX_.get()}) {
    if (system) system->Update(dt);
  }
  UpdateLoopSound();
  HOMMinigameBase::Tick(dt);
}

void HOMMinigameDrawBase::UpdateLoopSound() {
  if (!IsDrawing()) {
    StopLoopSound();
    return;
  }
  const std::string name = GetLoopSoundName();
  if (loopSoundPlaying_ || name.empty()) return;
  HOMAudioManager::Instance().StartActiveLoop(name, this);
  loopSound_ = name;
  loopSoundPlaying_ = true;
}

void HOMMinigameDrawBase::StopLoopSound() {
  if (!loopSoundPlaying_) return;
  HOMAudioManager::Instance().StopActiveLoop(loopSound_, this);
  loopSound_.clear();
  loopSoundPlaying_ = false;
}

// ---- where the player draws ----

void HOMMinigameDrawBase::GetDrawPosition(Vec2* position) {
  *position = input::MouseManager::Instance().GetCursorPos(0);
  if (!applyOffset_) return;
  Vec2 offset;
  HOMDragItem::Instance().GetAnchorOffset(&offset);
  *position += offset;
}

bool HOMMinigameDrawBase::IsPointAllowed(const Vec2& position) {
  if (constrainVolumeType_ >= 0) {
    const HOMLayout* layout = GetLayout();
    if (!layout || !layout->IsPointInVolume(position, constrainVolumeType_ - 1)) return false;
  }
  return !ui::UIManager::Instance().IsOverUI(position);
}

void HOMMinigameDrawBase::ClampDrawPosition(Vec2* position) {
  const float margin = DrawUnitsFromPixels(GetLineHalfWidth());
  Vec2 low;
  Vec2 high;
  GetPlayArea(&low, &high);
  position->x = std::max(low.x + margin, std::min(position->x, high.x - margin));
  position->y = std::max(low.y + margin, std::min(position->y, high.y - margin));
  if (constrainVolumeType_ < 0) return;
  if (const HOMLayout* layout = GetLayout()) {
    layout->ClampPointToVolumes(position, constrainVolumeType_ - 1, ClampMode::kMove, nullptr);
  }
}

bool HOMMinigameDrawBase::CanStartStroke() {
  if (IsBusy() || IsEffectRunning(false) || IsDrawing()) return false;
  Vec2 position;
  GetDrawPosition(&position);
  return IsPointAllowed(position) && DrawButtonHeld();
}

bool HOMMinigameDrawBase::IsStrokeEnded() {
  if (IsBusy() || IsEffectRunning(false)) return true;
  return !DrawButtonHeld();
}

// ---- strokes ----

void HOMMinigameDrawBase::AppendPoint(const Vec2& position) {
  points_.push_back(DrawPoint{position, strokeCounter_, 0});
  currentPoint_ = static_cast<int>(points_.size()) - 1;
  ResetPointInterval();
  OnPointAdded(points_.back());
}

void HOMMinigameDrawBase::ResetPointInterval() {
  if (GetPointInterval() > 0.0f) pointInterval_.remaining = pointInterval_.duration;
}

void HOMMinigameDrawBase::StartStroke(const Vec2& position) {
  if (!AcceptsPoint(position)) return;
  // The first point of a stroke needs room as much as every later one: without this the list
  // would hold one point past the limit until the stroke's second point.
  TrimPoints(strokeCounter_ + 1);
  ++strokeCounter_;
  AppendPoint(position);
  TakeInputLock();
  if (continuousCheck_) checkCounter_ = math::Counter(kCheckSeconds);
}

bool HOMMinigameDrawBase::AddPoint(const Vec2& position, float dt) {
  const bool intervalOver = GetPointInterval() <= 0.0f || pointInterval_.IsDone();
  if (intervalOver && IsDrawing() && AcceptsPoint(position)) {
    Vec2 clamped = position;
    ClampDrawPosition(&clamped);
    const Vec2 last = points_[static_cast<size_t>(currentPoint_)].position;
    if ((clamped - last).Length() > DrawUnitsFromPixels(GetMinPointSpacing())) {
      TrimPoints(strokeCounter_);
      AppendPoint(clamped);
    }
    return EmitDrawParticles(clamped, dt);
  }
  if (EmitsWhenRejected()) return EmitDrawParticles(position, dt);
  return false;
}

bool HOMMinigameDrawBase::EmitDrawParticles(const Vec2& position, float dt) {
  return drawFX_ && drawFX_->Emit(dt, position, Vec2(0.0f, 0.0f), false);
}

void HOMMinigameDrawBase::EndStroke(const Vec2& position) {
  AddPoint(position, 0.0f);
  if (!points_.empty()) {
    const int stroke = points_.back().stroke;
    if (!KeepsLonePoint() && points_.size() < 2) {
      RemoveStroke(stroke);
    } else if (points_.size() >= 2 && points_[points_.size() - 2].stroke != stroke) {
      RemoveStroke(stroke);
    }
  }
  currentPoint_ = -1;
  ReleaseInputLock();
}

void HOMMinigameDrawBase::RemoveStroke(int stroke) {
  for (size_t i = points_.size(); i-- > 0;) {
    if (stroke == -1 || points_[i].stroke == stroke) points_.erase(points_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  strokeCounter_ = -1;
  for (const DrawPoint& point : points_) strokeCounter_ = std::max(strokeCounter_, point.stroke);
  currentPoint_ = -1;
}

void HOMMinigameDrawBase::TrimPoints(int stroke) {
  const int limit = GetMaxPoints();
  if (limit <= 0 || stroke < 0) return;
  while (points_.size() >= static_cast<size_t>(limit)) {
    const int oldest = points_.front().stroke;
    if (oldest == stroke) {
      points_.erase(points_.begin());
      if (currentPoint_ > 0) --currentPoint_;
    } else {
      RemoveStroke(oldest);
    }
  }
}

int HOMMinigameDrawBase::FindPointNear(const Vec2& position, float radius, int stroke, int first, int last) const {
  const int count = static_cast<int>(points_.size());
  if (first < 1 || first >= count) first = 0;
  if (last < first || last >= count) last = count - 1;
  for (int i = first; i <= last; ++i) {
    const DrawPoint& point = points_[static_cast<size_t>(i)];
    if (stroke != -1 && point.stroke != stroke) continue;
    if ((point.position - position).Length() < radius) return i;
  }
  return -1;
}

void HOMMinigameDrawBase::OnPopupEvent() {
  if (IsDrawing()) {
    Vec2 position;
    GetDrawPosition(&position);
    EndStroke(position);
  }
  solved_ = CheckSolved();
  if (!solved_) return;
  OnSolved();
  ReportCorrect(nullptr, true);
}

void HOMMinigameDrawBase::TakeInputLock() {
  if (inputLockHeld_) return;
  HOMInteractionManager::Instance().AddInputLock(kLockUI);
  inputLockHeld_ = true;
}

void HOMMinigameDrawBase::ReleaseInputLock() {
  if (!inputLockHeld_) return;
  HOMInteractionManager::Instance().RemoveInputLock(kLockUI);
  inputLockHeld_ = false;
}

// ---- effects ----

void HOMMinigameDrawBase::BurstCorrect() { BurstAtRandomPoints(correctFX_.get()); }

void HOMMinigameDrawBase::BurstWrong() { BurstAtRandomPoints(wrongFX_.get()); }

void HOMMinigameDrawBase::BurstAtRandomPoints(part2d::Part2DSystem* system) {
  if (!system || points_.size() < 2) return;
  const int bursts = system->GetParticleLimit(part2d::Part2DSystem::Limit::kLargest);
  const int lastPoint = static_cast<int>(points_.size()) - 1;
  for (int i = 0; i < bursts; ++i) {
    system->Burst(points_[static_cast<size_t>(Random::Instance().RangeInt(0, lastPoint))].position);
  }
}

// ---- drawing ----

void HOMMinigameDrawBase::RenderOver(const Vec2& origin, float scale) {
  RenderStrokes();
  for (part2d::Part2DSystem* system : {drawFX_.get(), correctFX_.get(), wrongFX_.get(), hintFX_.get()}) {
    if (system) system->Render(Vec2(0.0f, 0.0f), 1.0f);
  }
  HOMMinigameBase::RenderOver(origin, scale);
}

bool HOMMinigameDrawBase::JoinsPoints(size_t i) const {
  return JoinsStrokes() || points_[i].stroke == points_[i + 1].stroke;
}

void HOMMinigameDrawBase::RenderStrokes() const {
  Graphics* graphics = Graphics::Instance();
  if (!graphics || !DrawsStrokes() || !lineTexture_.HasImage() || points_.size() < 2) return;
  lineTexture_.BindTexture();
  const float halfWidth = DrawUnitsFromPixels(GetLineHalfWidth());
  const float width = static_cast<float>(g_screen.width);
  const float height = static_cast<float>(g_screen.height);
  const Vec2 shift(kStrokePixelCentre + static_cast<float>(g_screen.drawOffsetX),
                   kStrokePixelCentre + static_cast<float>(g_screen.drawOffsetY));
  // The side offset in screen units; y is stretched by the aspect so that the line keeps its
  // width in pixels whichever way it runs.
  const auto corner = [&](const Vec2& point, const Vec2& normal, float side) {
    return Vec2((point.x + normal.x * halfWidth * side) * width + shift.x,
                (point.y + normal.y * halfWidth * side * g_screen.widthOverHeight) * height + shift.y);
  };
  const auto segmentNormal = [&](size_t i) {
    return Vec2::UnitNormal(points_[i + 1].position - points_[i].position);
  };
  const auto averaged = [](const Vec2& a, const Vec2& b) {
    Vec2 sum = (a + b) * 0.5f;
    sum.Normalize();
    return sum.Length() > 0.0f ? sum : a;
  };
  ScreenVertex* vertices = GetScratchVertices();
  int used = 0;
  for (size_t i = 0; i + 1 < points_.size(); ++i) {
    if (!JoinsPoints(i)) continue;
    const Vec2 normal = segmentNormal(i);
    const Vec2 start = i > 0 && JoinsPoints(i - 1) ? averaged(segmentNormal(i - 1), normal) : normal;
    const Vec2 end = i + 2 < points_.size() && JoinsPoints(i + 1) ? averaged(normal, segmentNormal(i + 1)) : normal;
    if (used + 6 > kStrokeVertexLimit) {
      graphics->DrawVertices(vertices, used, kPrimitiveTriangles);
      used = 0;
    }
    const uint32_t startColour = GetStrokeColour(points_[i].stroke);
    const uint32_t endColour = GetStrokeColour(points_[i + 1].stroke);
    const ScreenVertex a0 = StrokeVertex(corner(points_[i].position, start, 1.0f), startColour, 0.0f);
    const ScreenVertex a1 = StrokeVertex(corner(points_[i].position, start, -1.0f), startColour, 1.0f);
    const ScreenVertex b0 = StrokeVertex(corner(points_[i + 1].position, end, 1.0f), endColour, 0.0f);
    const ScreenVertex b1 = StrokeVertex(corner(points_[i + 1].position, end, -1.0f), endColour, 1.0f);
    for (const ScreenVertex& vertex : {a0, a1, b0, b0, a1, b1}) vertices[used++] = vertex;
  }
  if (used > 0) graphics->DrawVertices(vertices, used, kPrimitiveTriangles);
}

}  // namespace hom
