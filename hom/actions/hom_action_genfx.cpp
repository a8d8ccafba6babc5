/*
 * Takes items of a room out of play, moves them by a wave and puts them back. Execute records the
 * items, looks up the curve and makes the motion by name; only when all of this succeeds does the
 * action join the running list. Tick then turns the run timer into one wave value through
 * GenFXWaveValue and hands it to the motion for each live item. The running list is shared by the
 * actions, which lets a later one find the rest pose an earlier one holds.
 */
#include "hom/actions/hom_action_genfx.h"

#include <algorithm>
#include <cmath>

#include "core/log.h"
#include "core/math_angle.h"
#include "core/random.h"
#include "core/string_utils.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/action_data.h"
#include "hom/data/room_presentation_data.h"
#include "hom/items/hom_item.h"
#include "hom/rooms/hom_room.h"

namespace hom {
namespace {

// The wave constants as the motion curves were tuned with, not pi to full precision.
constexpr float kGenFXHalfTurn = 3.14159f;
constexpr float kGenFXFullTurn = 6.28318f;
// Durations up to this count as already finished, which also keeps GenFXWaveValue from dividing by
// zero.
constexpr float kGenFXShortDuration = 0.00001f;
constexpr float kSpinnerSlowFraction = 0.1f;

const ActionEffectData* g_genFXCurveTable = nullptr;

const ActionEffectData& GenFXCurveTable() {
  return g_genFXCurveTable ? *g_genFXCurveTable : ActionEffectData::Instance();
}

// Holds plain pointers without owning them, so an action has to take itself off before it is
// destroyed.
std::vector<HOMActionGenFX*>& RunningGenFXActions() {
  static std::vector<HOMActionGenFX*> running;
  return running;
}

float WrappedAngle(float degrees) {
  math::WrapAngle(degrees);
  return degrees;
}

// The triangle wave's level at the phase (0..1 of one cycle).
float TriangleLevel(float phase, bool half) {
  // The half wave rises to 1 at phase 0.5 and falls back to 0. The full wave below passes 1 at
  // 0.25, 0 at 0.5 and -1 at 0.75, and is back at 0 at phase 1.
  if (half) return phase < 0.5f ? 2.0f * phase : 1.0f - 2.0f * (phase - 0.5f);
  if (phase < 0.25f) return 4.0f * phase;
  if (phase < 0.75f) return 1.0f - 2.0f * 2.0f * (phase - 0.25f);
  return -1.0f + 4.0f * (phase - 0.75f);
}

template <typename Motion>
HOMGenFX* MakeGenFX(const ActionEffectInfo* curve) {
  return new Motion(curve);
}

template <int DX, int DY>
HOMGenFX* MakeGenFXWiggle(const ActionEffectInfo* curve) {
  return new HOMGenFXWiggle(curve, DX, DY);
}

HOMGenFX* MakeGenFXRandomWiggle(const ActionEffectInfo* curve) {
  // The steps are drawn once, when the motion is made, so the direction holds for the whole run.
  const int dx = CRand() % 3 - 1;
  const int dy = CRand() % 3 - 1;
  return new HOMGenFXWiggle(curve, dx, dy);
}

}  // namespace

// ---- motions ----

void HOMGenFXWiggle::Apply(GenFXItemRecord& record, float value, float /*dt*/) {
  // The offset is added to the rest position, not to the last frame's, so offsets never pile up.
  // With steps 1 and -1 a value of 0.02 gives (0.02, -0.02).
  const Vec2 offset(static_cast<float>(dx) * value, static_cast<float>(dy) * value);
  record.item->SetPositionUnrecorded(record.position + offset, Placement::kRelative);
}

void HOMGenFXJiggle::Apply(GenFXItemRecord& record, float value, float /*dt*/) {
  record.item->SetRotationUnrecorded(WrappedAngle(record.rotation + value), RotationTarget::kItem);
}

void HOMGenFXSpinner::Apply(GenFXItemRecord& record, float value, float dt) {
  if (waiting) {
    // The first nonzero value only fixes the direction; turning begins with the next call. From
    // then on the sign no longer matters, since the level is the absolute value.
    if (value != 0.0f) {
      direction = value > 0.0f ? 1 : -1;
      waiting = false;
      spinning = true;
    }
    return;
  }
  if (!spinning) {
    record.item->SetRotationUnrecorded(record.rotation, RotationTarget::kItem);
    return;
  }
  const float level = std::fabs(value);
  peak = std::max(peak, level);
  const bool slowing = level < kSpinnerSlowFraction * peak;
  // Slowing takes off peak * dt, so a peak of 300 falls to its floor of 30 in 0.9 seconds. Without
  // the floor the spinner could stop short of upright, and IsBusy would then stay true.
  speed = slowing ? std::max(speed - peak * dt, kSpinnerSlowFraction * peak) : peak;
  const float previous = angle;
  angle = WrappedAngle(speed * static_cast<float>(direction) * dt + previous);
  if (slowing) {
    // Passing upright shows as a jump across the wrap: 350 plus 20 degrees becomes 10 going
    // forwards, 10 minus 20 becomes 350 going backwards. This needs WrapAngle to answer angles
    // from 0 to 360.
    const bool passedUpright = direction == 1 ? (previous > 180.0f && angle < 180.0f)
                                              : (angle > 180.0f && previous < 180.0f);
    if (passedUpright) {
      angle = 0.0f;
      spinning = false;
    }
  }
  record.item->SetRotationUnrecorded(WrappedAngle(angle + record.rotation), RotationTarget::kItem);
}

HOMGenFXFactory& HOMGenFXFactory::Instance() {
  static HOMGenFXFactory factory;
  return factory;
}

HOMGenFXFactory::HOMGenFXFactory() {
  Register(&MakeGenFXWiggle<1, 0>, "wiggle_lr");
  Register(&MakeGenFXWiggle<0, 1>, "wiggle_ud");
  Register(&MakeGenFXWiggle<1, 1>, "wiggle_x1");
  Register(&MakeGenFXWiggle<1, -1>, "wiggle_x2");
  Register(&MakeGenFXRandomWiggle, "wiggle_random");
  Register(&MakeGenFX<HOMGenFXJiggle>, "jiggle");
  Register(&MakeGenFX<HOMGenFXSpinner>, "spinner");
}

std::unique_ptr<HOMGenFX> HOMGenFXFactory::Create(const std::string& name, const ActionEffectInfo* curve) const {
  return std::unique_ptr<HOMGenFX>(MetaFactory1::Create(name, curve));
}

float GenFXWaveValue(const ActionEffectInfo& curve, HOMGenFX& motion, const math::Counter& runCounter) {
  float value = 0.0f;
  if (motion.ComputeValue(value, runCounter)) return value;
  const int cycles = motion.UsesSingleCycle() ? 1 : curve.CycleCount;
  const float progress =
      runCounter.duration <= kGenFXShortDuration
          ? 1.0f
          : std::clamp(1.0f - runCounter.remaining / runCounter.duration, 0.0f, 1.0f);
  float phase = progress * static_cast<float>(cycles);
  float factor = curve.ReverseDamping ? curve.DampingFactor : 1.0f;
  const bool half = curve.NonZeroSum || motion.UsesHalfWave();
  // Each full cycle passed changes the factor once. With 3 cycles at progress 0.5, phase 1.5
  // becomes 0.5, and a DampingFactor of 0.2 lowers the factor from 1 to 0.8; with reverse damping
  // it grows from 0.2 to 0.4. The strict comparison leaves the very end of the run at phase 1
  // instead of opening another cycle.
  while (phase > 1.0f) {
    phase -= 1.0f;
    if (curve.DampingFactor > 0.0f) {
      factor = curve.ReverseDamping ? factor + curve.DampingFactor : factor * (1.0f - curve.DampingFactor);
    }
  }
  if (!curve.IsLinear && !motion.UsesLinearWave()) {
    return factor * curve.Magnitude * std::sin(phase * (half ? kGenFXHalfTurn : kGenFXFullTurn));
  }
  return factor * curve.Magnitude * TriangleLevel(phase, half);
}

// ---- the action ----

HOMActionGenFX::~HOMActionGenFX() {
  LeaveRunning();
  RestoreItems();
}

void HOMActionGenFX::UseCurveTable(const ActionEffectData* table) { g_genFXCurveTable = table; }

const std::vector<HOMActionGenFX*>& HOMActionGenFX::Running() { return RunningGenFXActions(); }

const GenFXItemRecord* HOMActionGenFX::FindRunningRecord(const HOMItem& target) {
  for (const HOMActionGenFX* action : RunningGenFXActions()) {
    for (const GenFXItemRecord& record : action->records_) {
      if (record.item.Get() == &target) return &record;
    }
  }
  return nullptr;
}

void HOMActionGenFX::TakeItem(HOMItem& target) {
  // An item already in motion is displaced and inactive at this moment, so its current pose must
  // not be taken for its rest pose; the held record is copied instead.
  if (const GenFXItemRecord* held = FindRunningRecord(target)) {
    records_.push_back(*held);
  } else {
    GenFXItemRecord record;
    record.item = &target;
    record.position = target.GetPosition(Placement::kRelative);
    record.rotation = target.GetRotation();
    record.scale = target.GetScale();
    record.alpha = target.GetAlpha();
    record.active = target.IsActive();
    records_.push_back(record);
  }
  target.SetActive(false);
}

void HOMActionGenFX::TakeItems() {
  const std::string& actionName = info->name;
  HOMRoom* own = room.Get();
  // The room is required even when only the action's own item is to move. Var1, when set, wins
  // over that item, and a name not found in it is skipped while the others are still taken.
  if (info->value2.empty() || info->value3.empty()) {
    LOG_BADDATA(actionName << " GenFX action needs valid VAR2 and VAR3!!");
  } else if (!own) {
    LOG_BADDATA(actionName << " GenFX action requires a valid room!!");
  } else if (!info->value1.empty()) {
    for (const std::string& itemName : Tokenize(info->value1, ",;|", true)) {
      if (HOMItem* found = own->FindItem(itemName, NeighbourSearch::kThisRoom)) {
        TakeItem(*found);
      } else {
        LOG_BADDATA(actionName << " could not find item '" << itemName << "' in room!!");
      }
    }
  } else if (HOMItem* target = item.Get()) {
    TakeItem(*target);
  } else {
    LOG_BADDATA(actionName << " GenFX action requires VAR1 or Item to be set!!");
  }
}

void HOMActionGenFX::PlayStartSounds() {
  HOMAudioManager& audio = HOMAudioManager::Instance();
  for (const GenFXItemRecord& record : records_) {
    HOMItem* target = record.item.Get();
    if (!target) continue;
    if (curve_->TriggerCorrect) audio.PlayItemSound(target, kSoundOnCorrect, HOMAudioManager::GenericSound::kAllowed);
    if (curve_->TriggerWrong) audio.PlayItemSound(target, kSoundOnWrong, HOMAudioManager::GenericSound::kAllowed);
  }
}

void HOMActionGenFX::Execute() {
  if (!info) {
    done = true;
    return;
  }
  TakeItems();
  if (records_.empty()) {
    done = true;
    return;
  }
  curve_ = GenFXCurveTable().Find(info->value3);
  if (curve_) {
    runTimer = math::Counter(curve_->Duration);
    PlayStartSounds();
    motion_ = HOMGenFXFactory::Instance().Create(info->value2, curve_);
    if (!motion_) LOG_BADDATA(info->name << " could not create effect type '" << info->value2 << "' !!");
  } else {
    LOG_BADDATA(info->name << " could not find data '" << info->value3 << "' !!");
  }
  if (!curve_ || !motion_) {
    // The items were taken for nothing: they come back at once, as they were.
    RestoreItems();
    done = true;
    return;
  }
  RunningGenFXActions().push_back(this);
}

void HOMActionGenFX::Tick(float seconds) {
  if (done) return;
  if (!delayTimer.IsDone()) {
    delayTimer.Update(seconds);
    return;
  }
  // The timer can run out while a motion is still busy. Later calls then see progress 1, where the
  // wave is close to 0, and that is what makes a spinner slow down and come to rest.
  runTimer.Update(seconds);
  if (!curve_ || !motion_) return;
  const float value = GenFXWaveValue(*curve_, *motion_, runTimer);
  for (GenFXItemRecord& record : records_) {
    // An item that died while it moved is skipped; its record stays until the end.
    if (record.item.Get()) motion_->Apply(record, value, seconds);
  }
}

bool HOMActionGenFX::IsDone() const {
  // Busy is asked before done, so a turning spinner outlasts the timer. OnStop can end it at once
  // only because it drops the motion.
  if (motion_ && motion_->IsBusy()) return false;
  return done || runTimer.IsDone();
}

void HOMActionGenFX::OnStop() {
  LeaveRunning();
  // Must come before the motion is dropped, because RestoreItems asks the motion which parts of
  // the pose to put back.
  RestoreItems();
  motion_.reset();
  done = true;
}

// Without a motion only the active flags are put back, which is enough because nothing has moved
// yet. Clearing the records makes a second call, as from the destructor after OnStop, do nothing.
void HOMActionGenFX::RestoreItems() {
  for (const GenFXItemRecord& record : records_) {
    HOMItem* target = record.item.Get();
    if (!target) continue;
    if (motion_ && motion_->RestoresPosition()) target->SetPosition(record.position, Placement::kRelative);
    if (motion_ && motion_->RestoresRotation()) target->SetRotation(record.rotation, RotationTarget::kItem);
    if (motion_ && motion_->RestoresScale()) target->SetScale(record.scale);
    if (motion_ && motion_->RestoresAlpha()) target->SetAlpha(record.alpha);
    target->SetActive(record.active);
  }
  records_.clear();
}

void HOMActionGenFX::LeaveRunning() {
  std::vector<HOMActionGenFX*>& running = RunningGenFXActions();
  running.erase(std::remove(running.begin(), running.end(), this), running.end());
}

std::unique_ptr<HOMAction> CreateGenFXAction(HOMItem* target, const ActionInfo* record, HOMRoom* room) {
  return std::make_unique<HOMActionGenFX>(target, record, room);
}

}  // namespace hom
