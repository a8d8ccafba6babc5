/*
 * Draws particle glows, trails and bursts at the cursor. Each Update compares the position and
 * button with those of the update before, passes at most one press, move or release to the current
 * effect, and then lets that effect emit and advance its systems. A change of record moves the old
 * effect to a retiring list, where it emits nothing new and stays until its particles are gone.
 * SetPosition has to come before Update, because movement and idle emission both use that
 * position.
 */
#include "hom/items/hom_cursor_effects.h"

#include <utility>

#include "hom/data/room_presentation_data.h"
#include "ui/input/mouse_manager.h"
#include "vfx/particles/particle_cache.h"
#include "vfx/particles/particle_system.h"

namespace hom {
namespace {

// Squared movement per frame below which the cursor counts as still.
constexpr float kStillDistanceSquared = 0.00001f;

const input::PointerState* Mouse() { return input::MouseManager::Instance().GetPointer(0); }

std::unique_ptr<part2d::Part2DSystem> AcquirePart(const std::string& name) {
  if (name.empty()) return nullptr;
  return part2d::Part2DCache::Instance().Acquire("effects/" + name + ".p2d", 0);
}

}  // namespace

// ---- HOMCursorEffect ------------------------------------------------------------------------

HOMCursorEffect::HOMCursorEffect(const HOMCursorEffects& owner, const CursorFXInfo& record)
    : owner_(owner), record_(record) {
  // The order must be that of the enum Part, whose values index systems_; a name out of place
  // would play the wrong part.
  const std::string* names[kPartCount] = {&record.IdlePart,    &record.MovePart,  &record.DragPart,
                                          &record.MouseDownPart, &record.MouseUpPart, &record.BeginPart,
                                          &record.EndPart};
  for (int part = 0; part < kPartCount; ++part) systems_[part] = AcquirePart(*names[part]);
}

HOMCursorEffect::~HOMCursorEffect() {
  for (auto& system : systems_) part2d::Part2DCache::Instance().Release(std::move(system));
}

void HOMCursorEffect::Update(float dt, bool active) {
  if (active) {
    const Vec2 position = owner_.GetPosition();
    // The glow fills the frames in which no burst or trail claimed the cursor. With the button
    // held it gives way to the drag trail, but goes on if the record has none.
    if (!emitted_ && (!down_ || !systems_[kDrag])) Emit(kIdle, dt, position);
    if (down_) Emit(kDrag, dt, position);
  }
  // Runs for a retiring effect as well; its particles could not die otherwise.
  for (auto& system : systems_) {
    if (system) system->Update(dt);
  }
  // Cleared last, since the mouse events of a frame set it before this call.
  emitted_ = false;
}

void HOMCursorEffect::Render() {
  for (auto& system : systems_) {
    if (system) system->Render(Vec2(), 1.0f);
  }
}

bool HOMCursorEffect::IsFinished() const {
  // An effect without a loaded system counts as finished, so it goes at the first update after it
  // retires.
  for (const auto& system : systems_) {
    if (system && system->HasLiveParticles()) return false;
  }
  return true;
}

void HOMCursorEffect::PlayBegin() { Burst(kBegin, record_.BeginCount, owner_.GetPosition()); }

void HOMCursorEffect::PlayEnd() { Burst(kEnd, record_.EndCount, owner_.GetPosition()); }

void HOMCursorEffect::OnMouseDown(const Vec2& position) {
  // A silent press part leaves the flag alone, so the idle glow may still fill this frame.
  if (Burst(kMouseDown, record_.MouseDownCount, position)) emitted_ = true;
  down_ = true;
}

void HOMCursorEffect::OnMouseUp(const Vec2& position) {
  if (Burst(kMouseUp, record_.MouseUpCount, position)) emitted_ = true;
  down_ = false;
}

void HOMCursorEffect::OnMove(float dt, const Vec2& /*from*/, const Vec2& to, bool down) {
  Emit(down && systems_[kDrag] ? kDrag : kMove, dt, to);
  // Set even if the chosen trail is silent, unlike with the bursts: a moving cursor shows no idle
  // glow.
  emitted_ = true;
}

bool HOMCursorEffect::Burst(Part part, int count, const Vec2& position) {
  part2d::Part2DSystem* system = systems_[part].get();
  if (!system) return false;
  if (count > 0) {
    system->BurstN(count, position);
  } else {
    system->Burst(position);
  }
  return true;
}

void HOMCursorEffect::Emit(Part part, float dt, const Vec2& position) {
  if (part2d::Part2DSystem* system = systems_[part].get()) system->Emit(dt, position, Vec2(), true);
}

// ---- HOMCursorEffects -----------------------------------------------------------------------

HOMCursorEffects::HOMCursorEffects() = default;

HOMCursorEffects::HOMCursorEffects(const CursorFXData& table) : table_(&table) {}

HOMCursorEffects::~HOMCursorEffects() = default;

const CursorFXData& HOMCursorEffects::Table() {
  if (!table_) table_ = &CursorFXData::Instance();
  return *table_;
}

void HOMCursorEffects::Start() {
  const input::PointerState* mouse = Mouse();
  // Keeps the first Update from taking the way from an old position for a movement.
  lastPosition_ = mouse ? mouse->position : Vec2();
  lastDown_ = false;
}

void HOMCursorEffects::Update(float dt, bool /*visible*/) {
  const input::PointerState* mouse = Mouse();
  const bool down = mouse && mouse->buttons[0].down;
  if (current_) UpdateCurrent(dt, down);
  UpdateRetiring(dt);
  // Kept up to date without a current effect too, so one that begins later does not start with a
  // stale movement or press.
  lastPosition_ = position_;
  lastDown_ = down;
}

void HOMCursorEffects::UpdateCurrent(float dt, bool down) {
  const Vec2 movement = position_ - lastPosition_;
  // Compares squares to save the root; the limit is a distance of about 0.0032. A step of 0.003
  // gives 0.000009 and counts as still, one of 0.004 gives 0.000016 and counts as moved.
  const bool moved = movement.x * movement.x + movement.y * movement.y > kStillDistanceSquared;
  // A press or release wins over movement in the same frame, so the trail starts with the next
  // frame that moves.
  if (down && !lastDown_) {
    current_->OnMouseDown(position_);
  } else if (down && moved) {
    current_->OnMove(dt, lastPosition_, position_, true);
  } else if (!down && lastDown_) {
    current_->OnMouseUp(position_);
  } else if (!down && moved) {
    current_->OnMove(dt, lastPosition_, position_, false);
  }
  current_->Update(dt, true);
}

void HOMCursorEffects::UpdateRetiring(float dt) {
  // Walks backwards so that erasing an entry does not make the loop skip the one after it.
  for (size_t i = retiring_.size(); i-- > 0;) {
    retiring_[i]->Update(dt, false);
    if (retiring_[i]->IsFinished()) retiring_.erase(retiring_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void HOMCursorEffects::DrawUnder(bool visible) {
  if (!visible) return;
  for (const auto& effect : retiring_) effect->Render();
  if (current_) current_->Render();
}

void HOMCursorEffects::Stop() {
  // No end burst here: the particles vanish with their effects.
  current_.reset();
  retiring_.clear();
}

void HOMCursorEffects::SetCursor(const WindowCursor::CursorData* cursor) {
  if (cursor) SetEffect(cursor->name);
}

void HOMCursorEffects::SetEffect(const std::string& name) {
  name_ = name;
  const CursorFXInfo* record = Table().Find(name);
  // Records are compared by address, so the table's entries must stay in place while an effect
  // uses them. The name is already stored by now and may differ from that of the effect still
  // running.
  if (!record || (current_ && &current_->GetRecord() == record)) return;
  if (current_) {
    // The end burst supplies the live particles that keep the effect in the retiring list; it has
    // to come before the pointer is moved away.
    current_->PlayEnd();
    retiring_.push_back(std::move(current_));
  }
  current_ = std::make_unique<HOMCursorEffect>(*this, *record);
  current_->PlayBegin();
}

}  // namespace hom
