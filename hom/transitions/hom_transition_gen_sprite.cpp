/*
 * Plays a sprite through an optional delay and an optional flight, each with its own counter.
 * SetupFlight must run first: it fixes the path, the counters and the image that Tick and Render
 * then use. Tick moves the phases on and arrives, while Render only derives the place, size and
 * angle from the counters' progress.
 */
#include "hom/transitions/hom_transition_gen_sprite.h"

#include <algorithm>
#include <cmath>

#include "core/log.h"
#include "hom/items/hom_item.h"
#include "hom/rooms/hom_room.h"

namespace hom {

namespace {

// The value raised to low when below it, then lowered to high when above it: with low above high
// (a sprite larger than the screen) high wins.
float PullInside(float value, float low, float high) { return std::min(std::max(value, low), high); }

}  // namespace

void HOMItemTransitionGenSprite::Start() {
  if (AddsToInventory()) {
    // The record has to be in place first, because AddToInventory takes the inventory name from it
    // and refuses null.
    TakeItemRecord();
    AddToInventory(info_, GetInventoryCount());
  }
}

void HOMItemTransitionGenSprite::OnArrive() {
  if (AddsToInventory()) DeliverToInventory();
}

void HOMItemTransitionGenSprite::TakeItemRecord() {
  if (item_) info_ = item_->GetInfo();
}

Vec2 HOMItemTransitionGenSprite::ItemCentre() const {
  return item_->GetPosition(Placement::kAbsolute) + item_->GetSize() * 0.5f;
}

void HOMItemTransitionGenSprite::SetupFlight(const std::string& image, const Vec2& start, const Vec2& target,
                                             float delay, float flight) {
  start_ = start;
  end_ = target;
  hasDelay_ = delay > 0.0f;
  if (hasDelay_) delayTimer_ = math::Counter(delay, delay);
  hasFlight_ = flight > 0.0f;
  if (hasFlight_) timer_ = math::Counter(flight, flight);
  // Only the start is shifted: 0.7 in a room at -0.2 becomes 0.9, while the target stays as given.
  if (StartsInRoom() && item_ && item_->GetRoom()) start_ = start_ - item_->GetRoom()->GetPosition();

  sprite_.Load(image, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
  if (!sprite_.HasImage()) {
    LOG_WARNING("Failed to create sprite '" << image << "' for transition fx!!");
    // The counters are already set, so Tick still reaches the arrival; the target is left without
    // the on-screen limit.
    return;
  }
  Vec2 native;
  sprite_.GetNativeSize(&native, 1.0f);
  if (item_ && UsesItemSize() && native.x > 0.0f && native.y > 0.0f) {
    const Vec2 size = item_->GetSize();
    sprite_.SetSize(size);
    sprite_.SetUV(Vec2(0.0f, 0.0f), Vec2(size.x / native.x, size.y / native.y));
  }
  if (KeepsOnScreen()) {
    const Vec2 half = native * 0.5f;
    // A sprite 0.2 wide may have its centre between 0.1 and 0.9, so a target of 0.95 becomes 0.9.
    end_.x = PullInside(end_.x, half.x, 1.0f - half.x);
    end_.y = PullInside(end_.y, half.y, 1.0f - half.y);
  }
}

void HOMItemTransitionGenSprite::Tick(float dt) {
  if (hasDelay_ && !delayTimer_.IsDone()) {
    delayTimer_.Update(dt);
    // The flight begins with the next tick; time left over from the delay is not carried into it.
    if (delayTimer_.IsDone()) OnDelayEnd();
  } else {
    // Without a flight the counter still holds its initial second, so it is forced to run out
    // here.
    if (!hasFlight_) timer_.remaining = -1.0f;
    timer_.Update(dt);
    if (timer_.IsDone()) Arrive();
  }
  // The sprite is used after Arrive, so a completion callback must not destroy this transition.
  if (sprite_.HasImage()) sprite_.UpdateFrame(dt);
}

void HOMItemTransitionGenSprite::Render(const Vec2& offset, float scale) {
  if (!sprite_.HasImage() || timer_.IsDone()) return;
  Vec2 point = start_;
  Vec2 bow;
  float rotation = 0.0f;
  float pulse = 0.0f;
  if (hasFlight_ && (!hasDelay_ || delayTimer_.IsDone())) {
    const float t = timer_.GetProgress();
    const Vec2 path = end_ - start_;
    point = start_ + path * t;
    pulse = std::sin(t * kPi);
    if (GetSpinCount() > 0) rotation = static_cast<float>(GetSpinCount()) * t * 360.0f;
    const float arc = GetArcHeight();
    if (std::fabs(arc) > 0.001f) {
      const float length = path.Length();
      const Vec2 normal = Vec2(path.y, -path.x) / (length == 0.0f ? 1.0f : length);
      // For a path of (0.4, 0) the normal is (0, -1); an arc of 0.25 gives a bow of (0, -0.1)
      // halfway. Render subtracts it, so the sprite passes 0.1 lower.
      bow = normal * (arc * length * pulse);
    }
  } else {
    pulse = std::sin(delayTimer_.GetProgress() * kPi);
  }
  Vec2 native;
  sprite_.GetNativeSize(&native, 1.0f);
  // The pulse is added to the scale, not multiplied by it: with the default 0.6 the peak is 1.6 at
  // scale 1 and 2.6 at scale 2.
  sprite_.SetSize(native * (GetSizeFactor() * (scale + GetPulseScale() * pulse)));
  sprite_.SetPosition(((point - bow) - offset) * scale);
  sprite_.SetRotation(rotation);
  sprite_.RenderRotated();
}

}  // namespace hom
