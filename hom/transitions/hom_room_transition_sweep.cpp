/*
 * Cuts the outgoing half short as soon as an update finds it running, takes a picture of the old
 * room when that half completes, and then draws the picture with a wipe in the chosen direction.
 * Without a picture Render draws nothing.
 */
#include "hom/transitions/hom_room_transition_sweep.h"

#include "vfx/vfx_sweep.h"

namespace hom {

namespace {

constexpr uint32_t kSweepCaptureBackground = 0xFF000000u;
constexpr uint32_t kSweepRoomTint = 0xFFFFFFFFu;

}  // namespace

HOMGameTransitionSweep::HOMGameTransitionSweep(const TransitionInfo& record, const std::string& roomName,
                                               HOMGameState* state, Side side)
    : HOMRoomTransition(record, roomName, state), side_(side) {}

void HOMGameTransitionSweep::Update(float dt) {
  GameTransition::Update(dt);
  if (!IsFinished() && !IsSecondHalf()) EndNow();
}

void HOMGameTransitionSweep::OnFromCompleted() {
  // Only a successful capture plays the sound; the base handler runs either way.
  if (CaptureRoom(&oldRoom_, 32, kSweepCaptureBackground, "HOMGameTransitionSweep::OnFromCompleted", __LINE__)) {
    PlayRecordSound();
  }
  HOMRoomTransition::OnFromCompleted();
}

void HOMGameTransitionSweep::Render() {
  if (!oldRoom_.Get()) return;
  const vfx::SweepDirection direction =
      side_ == Side::kLeft ? vfx::SweepDirection::kLeft : vfx::SweepDirection::kRight;
  // The amount falls as progress rises: at progress 0.25 the wipe gets 0.75.
  vfx::DrawSweepWipe(oldRoom_.Get(), direction, 1.0f - GetProgress(), Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f),
                     Vec2(0.0f, 0.0f), oldRoom_.UsedPart(), kSweepRoomTint);
}

}  // namespace hom
