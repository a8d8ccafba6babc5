/*
 * Simulates layers of falling snowflakes under one shared, gusting wind. VFXSnow updates the wind
 * first, then each layer, which reads it to drift its flakes, to judge which have left the view
 * and to choose where new ones enter. Spawn gives a flake its place, speed and life, whether it is
 * called from the prefill, from Update or through the callback registered with the base class.
 * While the snow cycles, flakes that leave are spawned again; otherwise they die and the snow
 * finishes when every layer's live count is zero.
 */
#include "vfx/effects/vfx_snow.h"

#include <algorithm>
#include <cmath>

#include "core/frame_timer.h"
#include "core/random.h"

namespace vfx {
namespace {

constexpr float kSnowMinStep = 0.00001f;
// A flake lives for this many screen heights of its fall.
constexpr float kSnowLifeDistance = 5.0f;
constexpr float kSnowSpinPerSize = 90.0f;
// Wind below this strength blows no flake in from the side.
constexpr float kSnowSideWind = 0.001f;
constexpr float kSnowSideChanceBase = 0.2f;
constexpr float kSnowSideChancePerWind = 0.6f;
constexpr float kSnowDegreesToRadians = 0.01745f;
// The gust's rise and fall each take a tenth of it.
constexpr float kSnowEnvelopeSlope = 10.0f;

// The cast holds because the constructor of VFXSnowPart is what registers this callback.
void RespawnSnowFlake(CyclicParticle* flake, CyclicFX* layer, void* /*userData*/) {
  static_cast<VFXSnowPart*>(layer)->Spawn(flake);
}

}  // namespace

// --- the wind ----------------------------------------------------------------------------------

void VFXSnowWind::SetWind(const Vec2& v) {
  const float strength = std::hypot(v.x, v.y);
  baseStrength_ = strength;
  calmStrength_ = strength * 0.5f;
  strengthSpread_ = strength * 0.2f;
  baseDirection_ = strength > 0.0f ? v * (1.0f / strength) : v;
  gust_.remaining = -1.0f;
}

// Draws a gust lasting from half to twice the period, at the base strength plus or minus the
// spread. The angle spread is a fraction of a half turn: 0.25 turns the base direction by up to 45
// degrees either way.
void VFXSnowWind::StartGust() {
  Random& random = Random::Instance();
  gust_.duration = random.RangeFloat(gustPeriod_ * 0.5f, gustPeriod_ * 2.0f);
  gust_.remaining = gust_.duration;
  gustStrength_ = baseStrength_ + random.RangeFloat(-strengthSpread_, strengthSpread_);
  angleSpread_ = std::clamp(angleSpread_, 0.0f, 1.0f);
  const float angle = random.RangeFloat(-angleSpread_, angleSpread_) * 180.0f * kSnowDegreesToRadians;
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  gustDirection_ = Vec2(baseDirection_.x * c - baseDirection_.y * s, baseDirection_.x * s + baseDirection_.y * c);
  const float length = std::hypot(gustDirection_.x, gustDirection_.y);
  if (length > 0.0f) gustDirection_ = gustDirection_ * (1.0f / length);
}

// A trapezoid over the gust: progress 0.05 gives 0.5, 0.1 to 0.9 give 1, and both ends give 0.
float VFXSnowWind::GetEnvelope() const {
  const float progress = gust_.GetProgress();
  return std::clamp((0.5f - std::fabs(progress - 0.5f)) * kSnowEnvelopeSlope, 0.0f, 1.0f);
}

void VFXSnowWind::Update(float dt) {
  gust_.Update(dt);
  if (gust_.remaining < 0.0f) StartGust();
  const float envelope = GetEnvelope();
  // Blends from calm to gust and back: calm 2.5, gust 6 and envelope 0.5 give 4.25. As gusts begin
  // and end near the calm strength, one passes to the next without a jump in strength, though the
  // direction changes at once.
  current_ = gustDirection_ * ((1.0f - envelope) * calmStrength_ + envelope * gustStrength_);
}

// --- a layer -----------------------------------------------------------------------------------

VFXSnowPart::VFXSnowPart(int flakeCount) : CyclicFX(flakeCount) { SetRespawnCallback(&RespawnSnowFlake, nullptr); }

// The flake stays opaque for three quarters of its life and fades out over the last quarter.
void VFXSnowPart::SetupColourCurves() {
  ClearColourCurves();
  // Red and green fall together, so the flake keeps its blue.
  AddColourKey(1.0f, 1.0f, 1.0f, 1.0f, 0.0f);
  AddColourKey(0.5f, 0.5f, 1.0f, 1.0f, 0.75f);
  AddColourKey(0.0f, 0.0f, 1.0f, 0.0f, 1.0f);
  BuildColourCurves();
}

void VFXSnowPart::SetSizeRange(float a, float b) {
  minSize_ = std::clamp(std::min(a, b), kMinSize, kMaxSize);
  maxSize_ = std::clamp(std::max(a, b), kMinSize, kMaxSize);
  // The mean size sets the brightness, so layers of small flakes look dimmer: sizes 0.2 to 0.6
  // average 0.4 and give grey 0.7. Three equal keys hold that colour for the whole life, replacing
  // any earlier curves.
  const float grey = std::clamp(0.5f + (minSize_ + (maxSize_ - minSize_) * 0.5f) * 0.5f, 0.5f, 1.0f);
  ClearColourCurves();
  for (float position : {0.0f, 0.5f, 1.0f}) AddColourKey(grey, grey, grey, 1.0f, position);
  BuildColourCurves();
}

// Larger flakes fall faster and so live shorter: density 0.5 and size 0.4 give a fall of 0.2 and a
// life of 5 / 0.2 = 25.
void VFXSnowPart::Spawn(CyclicParticle* flake) {
  Random& random = Random::Instance();
  const float size = random.RangeFloat(minSize_, maxSize_);
  flake->sizeFactor = Vec2(size, size);
  // Without density a flake would neither fall nor ever end its life: none is made.
  const float fall = density_ * size;
  if (fall <= 0.0f) {
    flake->lifeCounter = math::Counter(0.0f, -1.0f);
    return;
  }
  if (firstSpawn_) {
    const float x = random.RangeFloat(0.0f, 1.0f);
    flake->position = Vec2(x, random.RangeFloat(0.0f, 1.0f));
  } else {
    const float wind = wind_ ? wind_->GetCurrent().x : 0.0f;
    // The chance of a side entry grows with the wind: 0.5 gives 0.5 * 0.6 + 0.2 = 0.5. Such flakes
    // enter on the upwind edge, so the wind carries them across the screen.
    const bool fromSide = std::fabs(wind) > kSnowSideWind &&
                          random.RangeFloat(0.0f, 1.0f) < std::fabs(wind) * kSnowSideChancePerWind + kSnowSideChanceBase;
    if (fromSide) {
      flake->position = Vec2(wind > 0.0f ? 0.0f : 1.0f, random.RangeFloat(0.0f, 1.0f));
    } else {
      // A full flake height above the top, so that it falls into view instead of appearing there.
      flake->position = Vec2(random.RangeFloat(0.0f, 1.0f), -(GetBaseSize().y * size));
    }
  }
  flake->velocity = Vec2(0.0f, fall);
  const float life = kSnowLifeDistance / fall;
  flake->lifeCounter = math::Counter(life);
  flake->life = life;
  flake->spin = size * kSnowSpinPerSize * (random.Next() % 2 == 0 ? -1.0f : 1.0f);
  flake->callbackValue = FrameTimer::Instance().GetTotalTime();
}

void VFXSnowPart::Prefill() {
  int live = 0;
  for (int i = 0; i < GetParticleCount(); ++i) {
    CyclicParticle& flake = GetParticle(i);
    Spawn(&flake);
    if (flake.IsAlive()) ++live;
  }
  // Cleared only after the loop, since Spawn scatters flakes over the whole screen while it is
  // set; later ones enter from the edges.
  firstSpawn_ = false;
  SetLiveCount(live);
}

// Only the downwind side and the bottom count, as a flake beyond the upwind edge may still drift
// in. Half the size is allowed for: a centre at 1.03 with half height 0.02 has left a view ending
// at 1, but with 0.04 it still shows.
bool VFXSnowPart::LeftView(const CyclicParticle& flake) const {
  Vec2 viewMin = GetVisibleMin();
  Vec2 viewMax = GetVisibleMax();
  // Before the first drawing the view is the screen.
  if (viewMax.x <= viewMin.x || viewMax.y <= viewMin.y) {
    viewMin = Vec2(0.0f, 0.0f);
    viewMax = Vec2(1.0f, 1.0f);
  }
  const float wind = wind_ ? wind_->GetCurrent().x : 0.0f;
  const Vec2 half = Vec2(GetBaseSize().x * flake.sizeFactor.x, GetBaseSize().y * flake.sizeFactor.y) * 0.5f;
  return (wind > 0.0f && flake.position.x - half.x > viewMax.x) ||
         (wind < 0.0f && flake.position.x + half.x < viewMin.x) || flake.position.y - half.y > viewMax.y;
}

void VFXSnowPart::Update(float dt) {
  // Too short a step changes nothing, and the live count stays as it was.
  if (dt < kSnowMinStep) return;
  const Vec2 wind = wind_ ? wind_->GetCurrent() : Vec2(0.0f, 0.0f);
  int live = 0;
  for (int i = 0; i < GetParticleCount(); ++i) {
    CyclicParticle& flake = GetParticle(i);
    if (!flake.IsAlive()) continue;
    flake.lifeCounter.Update(dt);
    if (LeftView(flake)) {
      // A layer running out lets the flake go instead of bringing it back.
      if (recycling_) {
        Spawn(&flake);
      } else {
        flake.lifeCounter.remaining = -1.0f;
      }
      continue;
    }
    ++live;
    flake.position += flake.velocity * dt;
    // The wind acts in proportion to size, as the fall does, so small flakes seem farther away.
    flake.position += (wind * flake.sizeFactor) * dt;
    flake.rotation += flake.spin * dt;
  }
  SetLiveCount(live);
}

// --- the snow ----------------------------------------------------------------------------------

VFXSnow::VFXSnow() = default;

VFXSnow::~VFXSnow() = default;

void VFXSnow::AddLayer(const std::string& spriteFile, int flakeCount, float minSize, float maxSize) {
  if (spriteFile.empty()) return;
  auto layer = std::make_unique<VFXSnowPart>(flakeCount > 0 ? flakeCount : defaultFlakeCount_);
  layer->SetImage(spriteFile);
  layer->SetSizeRange(minSize, maxSize);
  // All layers read this one wind through a pointer, so it must outlive them.
  layer->SetWind(&wind_);
  layer->SetDensity(density_);
  layer->SetRecycling(cycling_);
  // Comes after the image, sizes, wind and density, because Prefill spawns flakes from them at
  // once.
  if (prefill_) {
    layer->Prefill();
  } else {
    layer->EndFirstFill();
  }
  layers_.push_back(std::move(layer));
}

void VFXSnow::RemoveLayer(int index) {
  if (index < 0 || index >= static_cast<int>(layers_.size())) return;
  layers_.erase(layers_.begin() + index);
}

// At 0 Spawn makes no flakes.
void VFXSnow::SetDensity(float density) {
  density_ = std::clamp(density, 0.0f, 1.0f);
  for (const std::unique_ptr<VFXSnowPart>& layer : layers_) layer->SetDensity(density_);
}

void VFXSnow::SetCycling(bool on) {
  cycling_ = on;
  for (const std::unique_ptr<VFXSnowPart>& layer : layers_) layer->SetRecycling(on);
}

void VFXSnow::Update(float dt) {
  wind_.Update(dt);
  for (const std::unique_ptr<VFXSnowPart>& layer : layers_) {
    layer->Update(dt);
    if (cycling_) layer->Tick(dt);
  }
}

void VFXSnow::Render(const Vec2& origin, float scale) {
  for (const std::unique_ptr<VFXSnowPart>& layer : layers_) layer->Render(origin, scale);
}

// A cycling snow never finishes; one without layers that does not cycle is finished at once.
bool VFXSnow::IsFinished() const {
  if (cycling_) return false;
  return std::all_of(layers_.begin(), layers_.end(),
                     [](const std::unique_ptr<VFXSnowPart>& layer) { return layer->GetLiveCount() == 0; });
}

}  // namespace vfx
