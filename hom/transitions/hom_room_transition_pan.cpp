/*
 * Slides the old room out and the new one in as pictures placed along one line. OnFromCompleted
 * captures the old room while it is current and sizes the optional picture between the two; each
 * later Update captures the new room again, so its changes show during the slide. Render places
 * everything from the progress and draws nothing without the old room's picture.
 */
#include "hom/transitions/hom_room_transition_pan.h"

#include <cmath>

#include "hom/states/hom_game_state.h"

namespace hom {

namespace {

constexpr uint32_t kPanCaptureBackground = 0xFF000000u;
constexpr uint32_t kPanRoomTint = 0xFFFFFFFFu;
const Vec2 kPanWholeScreen(1.0f, 1.0f);
// A quarter turn as the eased pan has always used it.
constexpr float kQuarterTurn = 1.570795f;

}  // namespace

HOMGameTransitionPan::HOMGameTransitionPan(const TransitionInfo& record, const std::string& roomName,
                                           HOMGameState* state, const Vec2& direction)
    : HOMRoomTransition(record, roomName, state), direction_(direction) {}

void HOMGameTransitionPan::Update(float dt) {
  GameTransition::Update(dt);
  if (IsFinished()) return;
  if (!IsSecondHalf()) {
    EndNow();
    return;
  }
  CaptureRoom(&newRoom_, 32, kPanCaptureBackground, "HOMGameTransitionPan::Tick", __LINE__);
}

void HOMGameTransitionPan::OnFromCompleted() {
  if (GetState() && GetState()->GetRoom() &&
      CaptureRoom(&oldRoom_, 32, kPanCaptureBackground, "HOMGameTransitionPan::OnFromCompleted", __LINE__)) {
    PlayRecordSound();
  }
  const std::string& image = GetRecord().IntermediateSprite;
  spriteLoaded_ = !image.empty() && sprite_.Load(image, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
  if (spriteLoaded_) {
    // The picture fills the side it travels along; the rooms keep its other side apart.
    Vec2 size = sprite_.GetSize();
    // For a sideways pan a 0.2 × 0.5 picture grows to 0.4 × 1, giving a gap of 0.4. A zero side is
    // left alone, as it cannot be divided by.
    if (direction_.x != 0.0f) {
      if (size.y > 0.0f && size.y < 1.0f) size = size * (1.0f / size.y);
      gap_ = Vec2(size.x, 0.0f);
    } else {
      if (size.x > 0.0f && size.x < 1.0f) size = size * (1.0f / size.x);
      gap_ = Vec2(0.0f, size.y);
    }
    sprite_.SetSize(size);
  }
  HOMRoomTransition::OnFromCompleted();
}

void HOMGameTransitionPan::Render() {
  if (!oldRoom_.Get()) return;
  const float s = 1.0f - GetProgress();
  const Vec2 d = direction_ - start_;
  const Vec2 g = d.x > 0.0f || d.y > 0.0f ? gap_ : gap_ * -1.0f;
  // The incoming half's progress falls from 1 to 0, so s rises from 0 to 1. With direction (-1, 0)
  // and gap 0.4, s = 0.5 puts the old room at -0.7 and the new one at 0.7; s = 1 brings the new
  // one to 0.
  const Vec2 p = start_ + (d + g - start_) * s;
  oldRoom_.Draw(p, kPanWholeScreen, kPanRoomTint);
  if (spriteLoaded_) {
    sprite_.SetPosition(p - d);
    sprite_.Render();
  }
  if (newRoom_.Get()) newRoom_.Draw(p - d - g, kPanWholeScreen, kPanRoomTint);
}

float HOMGameTransitionNaturalPan::GetProgress() const {
  const float x = 1.0f - motion_.GetProgress();
  // The speed vanishes at both ends: the sine is flat at x = 1 and the square at x = 0. Halfway, x
  // = 0.5 gives y of about 0.38.
  const float y = std::sin(x * x * kQuarterTurn);
  return IsSecondHalf() ? y : 1.0f - y;
}

}  // namespace hom
