/*
 * Keeps a fixed array of particles moving, offers dead ones to a callback for rebirth and draws
 * the living as coloured, rotated quads. Update ages and moves them and leaves the live count that
 * Render checks before drawing; Tick walks the array in a ring at a pace set by the cycle length.
 * Render samples the four colour curves at each particle's life progress, gathers quads in the
 * scratch vertices and sends them out in batches through Flush.
 */
#include "vfx/cyclic_fx.h"

#include <algorithm>

#include "graphics/graphics.h"
#include "graphics/quad_builder.h"
#include "graphics/screen.h"
#include "ui/sprite_set.h"

namespace vfx {
namespace {

// The shortest time between two respawn looks.
constexpr float kMinPeriod = 0.0001f;
// A batch is drawn once it holds this many vertices.
constexpr int kFlushAt = 19988;

std::vector<CyclicParticle> MakeParticles(int count) {
  return std::vector<CyclicParticle>(static_cast<size_t>(std::max(count, 0)));
}

}  // namespace

CyclicFX::CyclicFX(int particleCount)
    : particles_(MakeParticles(particleCount)), particleCount_(particleCount) {
  AddColourKey(1.0f, 1.0f, 1.0f, 1.0f, 0.0f);
  AddColourKey(1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
  BuildColourCurves();
}

CyclicFX::~CyclicFX() = default;

void CyclicFX::SetImage(const std::string& name) {
  imageName_ = name;
  sprite_.Load(name, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
  // Zeroed first, so the previous image's size cannot linger if the call below writes nothing.
  baseSize_ = Vec2();
  sprite_.GetNativeSize(&baseSize_, 1.0f);
}

void CyclicFX::SetParticleCount(int n) {
  if (n == particleCount_) return;
  particleCount_ = n;
  particles_ = MakeParticles(n);
  // The old round-robin position may lie beyond the new array.
  nextIndex_ = 0;
  // Render draws nothing until the next Update has counted the new array.
  liveCount_ = 0;
}

void CyclicFX::Tick(float dt) {
  // An empty array goes with a particleCount_ of 0 or less, so this test also guards the division
  // and the modulo below.
  if (particles_.empty()) return;
  respawnTime_ += dt;
  // A cycle of 2 s over 100 particles gives a look every 0.02 s: a dt of 0.05 makes two looks and
  // carries 0.01 over. The lower bound keeps the loop ending when the cycle is 0.
  const float period = std::max(cycle_ / static_cast<float>(particleCount_), kMinPeriod);
  while (respawnTime_ > period) {
    respawnTime_ -= period;
    CyclicParticle& particle = particles_[static_cast<size_t>(nextIndex_)];
    nextIndex_ = (nextIndex_ + 1) % particleCount_;
    // A living particle uses up its look as well, so one that dies just afterwards waits about a
    // whole cycle for its rebirth.
    if (!particle.IsAlive() && respawnCallback_ != nullptr) {
      respawnCallback_(&particle, this, respawnUserData_);
    }
  }
}

void CyclicFX::Update(float dt) {
  if (particles_.empty()) return;
  liveCount_ = 0;
  for (CyclicParticle& p : particles_) {
    if (!p.IsAlive()) continue;
    p.lifeCounter.Update(dt);
    // Counted also when its life has just run out, so this frame still draws.
    ++liveCount_;
    // The velocity changes before it is used: from rest, gravity 10 and dt 0.1 give speed 1 and a
    // move of 0.1 in the same step.
    p.velocity.y += dt * gravity_;
    p.position += p.velocity * dt;
    p.rotation += dt * p.spin;
  }
}

void CyclicFX::Render(Vec2 origin, float scale) {
  Graphics* graphics = Graphics::Instance();
  if (graphics == nullptr || particles_.empty() || liveCount_ == 0) return;
  visibleMin_ = origin;
  visibleMax_ = origin + Vec2(1.0f / scale, 1.0f / scale);
  if (additive_) graphics->SetAdditive(true);
  ScreenVertex* vertices = GetScratchVertices();
  const ui::SpriteInstance* animation = sprite_.GetInstance();
  int count = 0;
  for (const CyclicParticle& p : particles_) {
    if (!p.IsAlive()) continue;
    const float t = p.lifeCounter.GetProgress();
    const Vec2 centre = (position_ + p.position - origin) * scale;
    const Vec2 size(p.sizeFactor.x * baseSize_.x * scale, p.sizeFactor.y * baseSize_.y * scale);
    Vec2 uv1 = sprite_.GetUV1();
    Vec2 uv2 = sprite_.GetUV2();
    if (animation != nullptr) {
      // Progress times life is the age in seconds: halfway through a 4 s life at 10 frames per
      // second this is frame 20.
      const float frame = t * p.life * static_cast<float>(animation->GetFrameRate());
      animation->GetFrameUV(math::TruncateToInt(frame), &uv1, &uv2);
    }
    count += MakeRotatedQuad(centre, size, p.rotation, uv1, uv2, ColourAt(t), vertices + count);
    if (count >= kFlushAt) {
      Flush(count);
      count = 0;
    }
  }
  if (count > 0) Flush(count);
  if (additive_) graphics->ResetBlend();
}

void CyclicFX::Flush(int count) const {
  Graphics* graphics = Graphics::Instance();
  graphics->SetTexture(0, sprite_.GetImage());
  graphics->DrawVertices(GetScratchVertices(), count, kPrimitiveTriangles);
}

void CyclicFX::AddColourKey(float red, float green, float blue, float alpha, float position) {
  red_.AddPoint(red, position);
  green_.AddPoint(green, position);
  blue_.AddPoint(blue, position);
  alpha_.AddPoint(alpha, position);
}

void CyclicFX::BuildColourCurves() {
  red_.Build();
  green_.Build();
  blue_.Build();
  alpha_.Build();
}

void CyclicFX::ClearColourCurves() {
  red_.Clear();
  green_.Clear();
  blue_.Clear();
  alpha_.Clear();
}

void CyclicFX::SetColors(const Vec4& start, const Vec4& mid, const Vec4& end) {
  red_.SetThreePoint(start.x, mid.x, end.x);
  green_.SetThreePoint(start.y, mid.y, end.y);
  blue_.SetThreePoint(start.z, mid.z, end.z);
  alpha_.SetThreePoint(start.w, mid.w, end.w);
}

uint32_t CyclicFX::ColourAt(float t) const {
  return MakeColorARGB(red_.Evaluate(t), green_.Evaluate(t), blue_.Evaluate(t), alpha_.Evaluate(t));
}

}  // namespace vfx
