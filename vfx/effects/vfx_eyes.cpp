/*
 * Moves and draws cartoon eyes from three sprites shared by all the eyes. LookAt turns a target
 * into a pupil offset and starts the counter; Update eases the current offset towards it and then
 * runs the behaviour, which may call LookAt again; Render draws the pupils at the resulting
 * offset. A negative counter means idle. Setup comes before a look, as the back sprite's native
 * size scales the offset.
 */
#include "vfx/effects/vfx_eyes.h"

#include <algorithm>
#include <cmath>

#include "graphics/screen.h"
#include "vfx/effects/vfx_eye_behavior.h"

namespace vfx {

namespace {

bool IsEmptyEyeSprite(const ui::UISprite& sprite) { return !sprite.HasImage() && sprite.GetInstance() == nullptr; }

// A component scaled by the magnitude of the range's bound on its side.
float ScaleByRange(float value, const Vec2& range) {
  // The lower bound is at or below 0, so its magnitude is used to keep the sign. The range scales
  // and does not clamp: with (-0.5, 1), -0.2 becomes -0.1 and 0.2 stays 0.2.
  if (value < 0.0f) return value * std::fabs(range.x);
  if (value > 0.0f) return value * range.y;
  return value;
}

Vec2 OrderedRange(const Vec2& range) {
  return Vec2(std::min(std::min(range.x, range.y), 0.0f), std::max(std::max(range.x, range.y), 0.0f));
}

}  // namespace

VFXEyes::VFXEyes(uint32_t owner) : SFXSet(owner) {}

VFXEyes::~VFXEyes() {
  DropBehavior();
  back_.Release();
  pupil_.Release();
  front_.Release();
}

void VFXEyes::DropBehavior() {
  if (behavior_) behavior_->BeforeDelete();
  behavior_.reset();
}

void VFXEyes::Setup(const std::string& backName, const std::string& pupilName, const std::string& frontName,
                    const Vec2& position, BackMask mask, EyeBlend blend) {
  const bool additive = blend == EyeBlend::kAdditive;
  back_.LoadByName(backName, additive, mask == BackMask::kBuild);
  pupil_.LoadByName(pupilName, false, false);
  front_.LoadByName(frontName, additive, false);
  centre_ = lastTarget_ = position;
  currentOffset_ = Vec2(0.0f, 0.0f);
  counter_.remaining = -1.0f;
  eyeOffsets_.clear();
}

void VFXEyes::SetPosition(const Vec2& position) {
  // Needs the old centre, so it precedes the assignment: a centre going from 0.2 to 0.5 takes a
  // target of 0.6 to 0.9.
  lastTarget_ += position - centre_;
  centre_ = position;
}

void VFXEyes::AddEyeOffset(const Vec2& offset) { eyeOffsets_.push_back(offset); }

void VFXEyes::SetBehavior(const std::string& text) {
  std::unique_ptr<VFXEyeBehavior> next = VFXEyeBehaviorFactory::Instance().Create(text);
  DropBehavior();
  behavior_ = std::move(next);
  if (behavior_) behavior_->Init(this);
}

void VFXEyes::SetLookDuration(float seconds) {
  if (!(seconds > 0.0f)) return;
  counter_.duration = seconds;
  if (!IsIdle()) counter_.remaining = seconds;
}

void VFXEyes::SetRangeX(const Vec2& range) { rangeX_ = OrderedRange(range); }

void VFXEyes::SetRangeY(const Vec2& range) { rangeY_ = OrderedRange(range); }

void VFXEyes::LookAt(const Vec2& target, LookMode mode) {
  const Vec2 change = target - lastTarget_;
  if (change.x * change.x + change.y * change.y > 0.0f) {
    lastTarget_ = target;
    // A look cut short by a new one goes on from where the pupil is now.
    startOffset_ = currentOffset_;
    counter_.remaining = counter_.duration;
    const Vec2 d = lastTarget_ - centre_;
    if (d.x == 0.0f && d.y == 0.0f) {
      targetOffset_ = Vec2(0.0f, 0.0f);
    } else {
      // The pupil travels by the look's direction and distance times the eye's smaller side.
      Vec2 native(0.0f, 0.0f);
      back_.GetNativeSize(&native, 1.0f);
      const Vec2 offset = d * std::min(native.x, native.y);
      // With a back sprite of 0.1 by 0.08, a distance of (0.5, -0.25), a heightOverWidth of 0.75
      // and ranges of -1 to 1, the offset is (0.03, -0.02).
      targetOffset_ = Vec2(ScaleByRange(offset.x * g_screen.heightOverWidth, rangeX_), ScaleByRange(offset.y, rangeY_));
    }
  }
  // Runs for an unchanged target too, so it also ends a look still easing towards it.
  if (mode == LookMode::kImmediate) {
    currentOffset_ = targetOffset_;
    counter_.remaining = -1.0f;
  }
}

bool VFXEyes::HitTest(const Vec2& point) {
  if (IsEmptyEyeSprite(back_)) return false;
  Vec2 size = back_.GetSize();
  back_.GetNativeSize(&size, 1.0f);
  back_.SetSize(size);
  return AnyEye([&](const Vec2& eye) {
    // The one back sprite is moved to each eye in turn and stays at the last one tested;
    // DrawCentred places it afresh before drawing.
    back_.SetPosition(eye - size * 0.5f);
    return back_.HitTestRect(point, false, 0.0f);
  });
}

void VFXEyes::Update(float dt) {
  back_.UpdateFrame(dt);
  pupil_.UpdateFrame(dt);
  front_.UpdateFrame(dt);
  if (!IsIdle()) {
    counter_.Update(dt);
    currentOffset_ = counter_.IsDone() ? targetOffset_
                                       : startOffset_ + (targetOffset_ - startOffset_) * counter_.GetProgress();
  }
  // Comes after the easing, so a look that ends in this frame can be followed by a new one at
  // once.
  if (behavior_) behavior_->Update(dt);
}

void VFXEyes::DrawCentred(ui::UISprite* sprite, const Vec2& point, float scale) {
  if (IsEmptyEyeSprite(*sprite)) return;
  Vec2 size = sprite->GetSize();
  sprite->GetNativeSize(&size, scale);
  sprite->SetSize(size);
  sprite->SetPosition(point - size * 0.5f);
  sprite->Render();
}

void VFXEyes::Render(const Vec2& origin, float scale) {
  AnyEye([&](const Vec2& eye) {
    DrawCentred(&back_, (eye - origin) * scale, scale);
    DrawCentred(&pupil_, (eye + currentOffset_ - origin) * scale, scale);
    DrawCentred(&front_, (eye - origin) * scale, scale);
    return false;
  });
}

}  // namespace vfx
