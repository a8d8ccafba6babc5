#include "minigames/puzzle/puzobj_kinds.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/math_angle.h"
#include "core/spline2d.h"
#include "graphics/dd_man.h"
#include "graphics/screen.h"
#include "minigames/puzzle/puzzle.h"
#include "script/scripthelper.h"
#include "script/write_lua.h"
#include "ui/input/mouse_manager.h"

namespace {

constexpr float kPullSpeed = 2.0f;
constexpr float kCorrectTolerance = 1.0f;
constexpr float kFullTurn = 360.0f;
// The pivot turns quickly while dragged and settles slowly on its snap angle.
constexpr float kDragTurnSpeed = 4800.0f;
constexpr float kSnapTurnSpeed = 200.0f;
// How far (squared, normalised units) the pointer leaves the press before a pivot drag starts.
constexpr float kDragStartDistanceSquared = 0.001f;
constexpr float kGuidePixels = 30.0f;
constexpr uint32_t kInitialGuideColour = 0xFF00FF00u;
constexpr uint32_t kTargetGuideColour = 0xFFFF0000u;
constexpr uint32_t kSliderLineColour = 0xFFFF0000u;
// Sliders find the pointer's nearest sample with x weighing ten times as much as y.
const Vec2 kSliderWeights(1.0f, 0.1f);
// A spinner's speed is the mean pointer speed times this; below the stop speed it stops.
constexpr float kSpinSpeedFactor = 1000.0f;
constexpr float kSpinStopSpeed = 1.0f;
// The target runs this far ahead of a coasting spinner so that the tracker keeps turning.
constexpr float kSpinLead = 15.707951f;

// The pointer and the left button as the mouse manager has them this frame.
struct PointerInput {
  Vec2 screen;
  bool down = false;
};

PointerInput ReadPointer() {
  const input::MouseManager& mouse = input::MouseManager::Instance();
  PointerInput input;
  input.screen = mouse.GetCursorPos(0);
  const input::PointerState* pointer = mouse.GetPointer(0);
  input.down = pointer && pointer->buttons[0].down;
  return input;
}

bool EditorOpen(const PuzObjBase& object) { return object.GetSystem()->GetEditor() != nullptr; }

bool HeldNow(const PuzObjBase& object, const PointerInput& input) {
  return input.down && object.GetSystem()->GetSelected() == &object;
}

// The object's position on screen, with the view of the system's last Render.
Vec2 ScreenCentre(const PuzObjBase& object) {
  const PuzzleSystem& system = *object.GetSystem();
  return (object.GetPosition() - system.GetOrigin()) * system.GetScale();
}

// The turn of the pointer about the centre from one frame to the next, in degrees.
float PointerTurn(const Vec2& from, const Vec2& to, const Vec2& centre) {
  return math::DirectionAngle(to, centre) - math::DirectionAngle(from, centre);
}

// Towards the point at the pull speed, or onto it when nearer than one step.
void PullTowards(PuzObjBase& object, const Vec2& point, float dt) {
  const Vec2 offset = point - object.GetPosition();
  const float distance = offset.Length();
  const float step = kPullSpeed * dt;
  object.SetPosition(distance >= step && distance > 0.0f ? object.GetPosition() + offset * (step / distance) : point);
}

// The difference of two angles the short way round the circle, 0..180.
float WrappedDistance(float a, float b) {
  const float d = std::fmod(std::fabs(a - b), kFullTurn);
  return std::min(d, kFullTurn - d);
}

PuzzleVolume* FirstCorrectVolume(const PuzObjBase& object) {
  for (const PuzObjBase::VolumeLink& link : object.GetLinks()) {
    if (link.correct && link.volume) return link.volume;
  }
  return nullptr;
}

}  // namespace

// ---- pivot ----

void PuzObjPivot::RenderDebug(const Vec2& origin, float scale) {
  PuzObjBase::RenderDebug(origin, scale);
  const Vec2 from = (GetPivot() - origin) * scale;
  const float length = kGuidePixels / static_cast<float>(g_screen.width) * scale;
  dd::DDMan& lines = dd::DDMan::Instance();
  lines.AddLine2D(from, from + math::AngleToVectorAspect(initialRotation_) * length, kInitialGuideColour, false);
  lines.AddLine2D(from, from + math::AngleToVectorAspect(targetRotation_) * length, kTargetGuideColour, false);
}

void PuzObjPivot::Update(float dt) {
  PuzObjBase::Update(dt);
  if (EditorOpen(*this)) return;
  const PointerInput input = ReadPointer();
  math::AngleTracker& turn = GetTurn();
  if (!HeldNow(*this, input)) {
    Snap();
    dragging_ = false;
    pressPosition_ = input.screen;
    return;
  }
  if (dragging_) {
    turn.target += PointerTurn(lastPointer_, input.screen, ScreenCentre(*this));
    turn.speed = kDragTurnSpeed;
  } else {
    const Vec2 moved = input.screen - pressPosition_;
    if (Vec2::Dot(moved, moved) > kDragStartDistanceSquared) dragging_ = true;
  }
  lastPointer_ = input.screen;
}

void PuzObjPivot::Snap() {
  if (snapAngle_ <= 0.0f) return;
  math::AngleTracker& turn = GetTurn();
  const float steps = std::floor(turn.target / snapAngle_);
  const float low = steps * snapAngle_;
  const float high = (steps + 1.0f) * snapAngle_;
  // A tie goes up.
  turn.target = std::fabs(turn.target - high) <= std::fabs(turn.target - low) ? high : low;
  turn.speed = kSnapTurnSpeed;
}

bool PuzObjPivot::IsCorrect() const {
  // The tracker keeps its angle in [0, 360): a target of 0 or 360 is met just below 360 too.
  return WrappedDistance(GetTurn().angle, targetRotation_) <= kCorrectTolerance;
}

bool PuzObjPivot::Solve() {
  GetTurn().target = targetRotation_;
  return true;
}

void PuzObjPivot::WriteExtra(WriteLua& writer) const {
  writer.WriteFloat("InitialRotation", initialRotation_);
  writer.WriteFloat("TargetRotation", targetRotation_);
  writer.WriteFloat("SnapAngle", snapAngle_);
}

void PuzObjPivot::ReadExtra(const luaplus::LuaObject& table) {
  initialRotation_ = script::GetFloat(table, "InitialRotation", 0.0f);
  targetRotation_ = script::GetFloat(table, "TargetRotation", 0.0f);
  snapAngle_ = script::GetFloat(table, "SnapAngle", -1.0f);
  GetTurn().angle = GetTurn().target = initialRotation_;
}

// ---- pickup ----

void PuzObjPickup::Update(float dt) {
  // With an editor open the piece stays exactly as it is: not even its visual moves on.
  if (EditorOpen(*this)) return;
  if (HeldNow(*this, ReadPointer())) {
    FollowPointer();
  } else {
    PuzzleVolume* closest = GetClosestVolume();
    if (closest && GetSnapDistance() > 0.0f) {
      const Vec2 offset = closest->GetCenter() - GetPosition();
      if (offset.Length() < GetSnapDistance()) PullTowards(*this, closest->GetCenter(), dt);
    }
    Release();
  }
  PuzObjBase::Update(dt);
}

void PuzObjPickup::FollowPointer() {
  const PuzzleSystem& system = *GetSystem();
  const Vec2 pointer = ReadPointer().screen / system.GetScale();
  if (held_) {
    SetPosition(system.GetOrigin() + pointer + grabOffset_);
  } else {
    grabOffset_ = (GetPosition() - system.GetOrigin()) - pointer;
  }
  held_ = true;
}

bool PuzObjPickup::Solve() {
  PuzzleVolume* volume = FirstCorrectVolume(*this);
  if (!volume) return false;
  SetPosition(volume->GetCenter());
  return true;
}

// ---- slider ----

void PuzObjSlider::RenderDebug(const Vec2& origin, float scale) {
  PuzObjBase::RenderDebug(origin, scale);
  if (!path_) return;
  math::SplineCache2D& curve = path_->GetCurve();
  const Vec2 onCurve = curve.SampleAt(static_cast<float>(curve.GetSampleCount()) * place_);
  dd::DDMan::Instance().AddLine2D((onCurve - origin) * scale, (GetPosition() - origin) * scale, kSliderLineColour,
                                  false);
}

void PuzObjSlider::Update(float dt) {
  PuzObjBase::Update(dt);
  if (EditorOpen(*this)) return;
  const PointerInput input = ReadPointer();
  float step = dt * speed_;
  if (input.down) {
    if (path_ && GetSystem()->GetSelected() == this) {
      targetPlace_ = path_->GetCurve().ClosestSample(GetSystem()->ToPuzzle(input.screen), kSliderWeights, 0, -1);
    }
  } else if (snapBackToStart_) {
    targetPlace_ = 0.0f;
    step = dt * snapSpeed_;
  }
  const float move = targetPlace_ - place_;
  place_ = std::fabs(move) <= step ? targetPlace_ : place_ + std::copysign(step, move);
  PlaceOnPath();
}

void PuzObjSlider::PlaceOnPath() {
  if (!path_) return;
  math::SplineCache2D& curve = path_->GetCurve();
  const int32_t samples = curve.GetSampleCount();
  // A path under two nodes has no curve to stand on: the slider stays where it is.
  if (samples == 0) return;
  SetPositionOnly(curve.SampleAt(static_cast<float>(samples) * place_));
}

void PuzObjSlider::AttachToPath(PuzzlePath* path, const Vec2& point) {
  path_ = path;
  if (!path_) return;
  place_ = targetPlace_ = path_->GetCurve().ClosestSample(point, kSliderWeights, 0, -1);
  PlaceOnPath();
}

void PuzObjSlider::OnPathRemoved(PuzzlePath* path) {
  if (path && path == path_) AttachToPath(nullptr, Vec2(0.0f, 0.0f));
}

void PuzObjSlider::WriteExtra(WriteLua& writer) const {
  if (!path_) return;
  writer.BeginTable("Path");
  writer.WriteInt("ID", path_->GetID());
  writer.WriteInt("SnapBackToStart", snapBackToStart_ ? 1 : 0);
  writer.WriteFloat("SnapSpeed", snapSpeed_);
  writer.EndTable(true);
}

void PuzObjSlider::ReadExtra(const luaplus::LuaObject& table) {
  const luaplus::LuaObject path = script::GetField(table, "Path");
  if (!path.IsTable()) return;
  const int id = script::GetInt(path, "ID", -1);
  path_ = id < 0 ? nullptr : GetSystem()->FindPath(id);
  snapBackToStart_ = script::GetBool(path, "SnapBackToStart", false);
  snapSpeed_ = script::GetFloat(path, "SnapSpeed", 0.0f);
}

// ---- swap ----

void PuzObjSwap::Update(float dt) {
  if (EditorOpen(*this)) return;
  if (HeldNow(*this, ReadPointer())) {
    FollowPointer();
  } else {
    PuzzleVolume* closest = GetClosestVolume();
    if (closest) {
      if (closest != current_ && IsHeld() && current_) SwapInto(closest);
      if (!current_) MoveToVolume(closest);
    }
    if (current_) PullTowards(*this, current_->GetCenter(), dt);
    Release();
  }
  PuzObjBase::Update(dt);
}

void PuzObjSwap::SwapInto(PuzzleVolume* volume) {
  // A copy: every move changes the volume's occupants.
  const std::vector<PuzObjBase*> occupants = volume->GetOccupants();
  for (PuzObjBase* occupant : occupants) occupant->MoveToVolume(current_);
  MoveToVolume(volume);
}

bool PuzObjSwap::Solve() {
  PuzzleVolume* volume = FirstCorrectVolume(*this);
  if (!volume) return false;
  SwapInto(volume);
  return true;
}

void PuzObjSwap::RemoveVolume(PuzzleVolume* volume) {
  PuzObjPickup::RemoveVolume(volume);
  // The volume is about to be deleted: the piece must not glide towards it any more.
  if (volume && volume == current_) current_ = nullptr;
}

void PuzObjSwap::MoveToVolume(PuzzleVolume* volume) {
  if (!volume || volume == current_) return;
  if (current_) current_->RemoveOccupant(this);
  volume->AddOccupant(this);
  current_ = volume;
}

// ---- spin ----

void PuzObjSpin::Update(float dt) {
  PuzObjBase::Update(dt);
  if (EditorOpen(*this)) return;
  const PointerInput input = ReadPointer();
  if (HeldNow(*this, input)) {
    Follow(input.screen, dt);
  } else {
    Coast(input.screen, dt);
  }
}

void PuzObjSpin::Follow(const Vec2& pointer, float dt) {
  math::AngleTracker& turn = GetTurn();
  if (dragging_) {
    turn.angle = turn.target = turn.angle + PointerTurn(lastPointer_, pointer, ScreenCentre(*this));
  } else {
    dragging_ = true;
    nextSample_ = 0;
    sampleCount_ = 0;
    std::fill(samples_, samples_ + kSampleCount, 0.0f);
  }
  releasePending_ = true;
  // A frame without time measures no speed.
  if (dt > 0.0f) {
    samples_[nextSample_] = (pointer - lastPointer_).Length() / dt;
    nextSample_ = (nextSample_ + 1) % kSampleCount;
    sampleCount_ = std::min(sampleCount_ + 1, kSampleCount);
  }
  lastPointer_ = pointer;
}

void PuzObjSpin::Coast(const Vec2& pointer, float dt) {
  math::AngleTracker& turn = GetTurn();
  if (releasePending_) {
    const float moved = PointerTurn(lastPointer_, pointer, ScreenCentre(*this));
    if (moved < 0.0f) direction_ = -1.0f;
    if (moved > 0.0f) direction_ = 1.0f;
    float sum = 0.0f;
    for (float sample : samples_) sum += sample;
    turn.speed = sampleCount_ > 0 ? sum / static_cast<float>(sampleCount_) * kSpinSpeedFactor : 0.0f;
    releasePending_ = false;
  }
  turn.speed = std::max(0.0f, turn.speed - dt * turn.speed * friction_);
  if (turn.speed < kSpinStopSpeed) {
    turn.target = turn.angle;
    turn.speed = 0.0f;
  } else {
    turn.target = turn.angle + direction_ * kSpinLead;
  }
  dragging_ = false;
}

void PuzObjSpin::WriteExtra(WriteLua& writer) const { writer.WriteFloat("Friction", friction_); }

void PuzObjSpin::ReadExtra(const luaplus::LuaObject& table) {
  friction_ = script::GetFloat(table, "Friction", 0.0f);
}

// ---- the kinds ----

void RegisterPuzObjKinds(PuzObjFactory& factory) {
  factory.Register(&PuzObjFactory::Make<PuzObjPivot>, PuzObjPivot::kKind);
  factory.Register(&PuzObjFactory::Make<PuzObjPickup>, PuzObjPickup::kKind);
  factory.Register(&PuzObjFactory::Make<PuzObjSlider>, PuzObjSlider::kKind);
  factory.Register(&PuzObjFactory::Make<PuzObjSwap>, PuzObjSwap::kKind);
  factory.Register(&PuzObjFactory::Make<PuzObjSpin>, PuzObjSpin::kKind);
}
