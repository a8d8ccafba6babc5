/*
 * Shows smoke as puffs that cross-fade between two image slots, and emits such puffs at intervals.
 * Each puff is driven by its cycle timer: Update runs it, NextImage swaps the slots when it ends,
 * and Render takes both opacities from it. SetSprite starts the first cycle, so the image count,
 * variant count and cycle times have to be set before it, an order that Spawn keeps.
 */
#include "vfx/effects/smoke.h"

#include <algorithm>

#include "core/random.h"
#include "ui/sprite_set.h"

namespace vfx {
namespace {

// A puff's raise above its position when not drawn exactly, in parts of its drawn height.
constexpr float kSmokeRaise = 0.4f;

// A variant count below 1 would leave no variant to draw (and divide by zero).
int UsableVariantCount(int count) { return std::max(count, 1); }

}  // namespace

// ---- Smoke ----

Smoke::Smoke() { RandomizeDrift(); }

Smoke::~Smoke() = default;

// A repeated draw steps ahead instead of drawing again: with 5 variants, 2 after 2 gives 3 % 5 + 1
// = 4, and 5 after 5 gives 6 % 5 + 1 = 2. The initial last variant of -1 equals no draw.
int Smoke::FollowingVariant(int drawn, int lastVariant, int count) {
  if (drawn != lastVariant) return drawn;
  return (lastVariant + 1) % UsableVariantCount(count) + 1;
}

std::string Smoke::VariantImage(const std::string& baseName, int variant) {
  const std::string entry = baseName + "_" + std::to_string(variant);
  if (ui::SpriteSet::Instance().Has(entry)) return entry;
  return "effects/" + entry + ".png";
}

void Smoke::RandomizeDrift() { drift_ = Vec2(Random::Instance().RangeFloat(-kDefaultDrift, kDefaultDrift), 0.0f); }

void Smoke::SetSprite(const std::string& name) {
  baseName_ = name;
  NextImage();
}

void Smoke::SetSpin(float maximum) {
  if (maximum <= 0.0f) {
    spin_ = false;
    return;
  }
  spin_ = true;
  maxSpinSpeed_ = maximum;
  previousSpinSpeed_ = Random::Instance().RangeFloat(-maximum, maximum);
  currentSpinSpeed_ = Random::Instance().RangeFloat(-maximum, maximum);
}

void Smoke::Update(float dt) {
  if (spin_) {
    previousAngle_ += dt * previousSpinSpeed_;
    currentAngle_ += dt * currentSpinSpeed_;
  }
  position_ += drift_ * dt;
  for (ui::UISprite& image : images_) image.UpdateFrame(dt);
  cycleTimer_.Update(dt);
  if (cycleTimer_.remaining < 0.0f) {
    cycleTimer_.remaining = cycleTimer_.duration;
    NextImage();
  }
}

// With 3 images left, SetSprite loads one (2 left), the next call loads another (1 left), the
// third empties its slot (0 left) while the last image fades, and the fourth finishes the puff. A
// negative count is never lowered.
void Smoke::NextImage() {
  if (imagesLeft_ == 0) {
    finished_ = true;
    return;
  }
  if (imagesLeft_ > 0) --imagesLeft_;
  // The current image becomes the one fading out, with its angle and spin.
  current_ = 1 - current_;
  // These copies must come before LoadNextVariant, which overwrites the current angle and speed.
  previousAngle_ = currentAngle_;
  previousSpinSpeed_ = currentSpinSpeed_;
  if (imagesLeft_ != 0) {
    LoadNextVariant();
  } else {
    images_[current_].Release();
  }
  const float cycle = Random::Instance().RangeFloat(minCycleTime_, maxCycleTime_);
  cycleTimer_.duration = cycle;
  cycleTimer_.remaining = cycle;
}

void Smoke::LoadNextVariant() {
  Random& random = Random::Instance();
  currentAngle_ = randomStartAngle_ ? random.RangeFloat(0.0f, 360.0f) : 0.0f;
  currentSpinSpeed_ = random.RangeFloat(-maxSpinSpeed_, maxSpinSpeed_);
  const int drawn = CRand() % UsableVariantCount(variantCount_) + 1;
  const int variant = FollowingVariant(drawn, lastVariant_, variantCount_);
  ui::UISprite& image = images_[current_];
  image.Load(VariantImage(baseName_, variant), Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
  // Render uses this one size for both slots; it outlasts the final Release, so the last image
  // keeps its size while fading out.
  image.GetNativeSize(&imageSize_, 1.0f);
  lastVariant_ = variant;
}

void Smoke::Render(const Vec2& offset, float scale) {
  const float progress = cycleTimer_.GetProgress();
  const Vec2 size = imageSize_ * scale;
  Vec2 corner = (position_ - offset) * scale;
  if (!exactPosition_) corner.y -= kSmokeRaise * size.y;
  DrawImage(images_[current_], corner, size, currentAngle_, progress);
  DrawImage(images_[1 - current_], corner, size, previousAngle_, 1.0f - progress);
}

void Smoke::DrawImage(ui::UISprite& image, const Vec2& corner, const Vec2& size, float angle, float opacity) {
  const uint32_t colour = MakeColorARGB(colour_.x, colour_.y, colour_.z, colour_.w * alphaMultiplier_ * opacity);
  // Nothing of a fully transparent image would show.
  if ((colour >> 24) == 0) return;
  image.SetTransform(corner, size, angle, colour);
  image.RenderCentred();
}

// ---- SmokeGenerator ----

SmokeGenerator::SmokeGenerator() = default;

SmokeGenerator::~SmokeGenerator() = default;

void SmokeGenerator::Setup(float interval, int imagesPerPuff, const std::string& baseName, int variants) {
  spawnTimer_.duration = interval;
  spawnTimer_.remaining = interval;
  imagesPerPuff_ = imagesPerPuff;
  baseName_ = baseName;
  variants_ = variants;
}

std::unique_ptr<Smoke> SmokeGenerator::CreateSmoke() { return std::make_unique<Smoke>(); }

void SmokeGenerator::Update(float dt) {
  if (active_) {
    spawnTimer_.Update(dt);
    if (spawnTimer_.remaining < 0.0f) {
      spawnTimer_.remaining = spawnTimer_.duration;
      Spawn();
    }
  }
  for (auto puff = puffs_.rbegin(); puff != puffs_.rend(); ++puff) (*puff)->Update(dt);
  // remove_if keeps the survivors in order, so the vector stays oldest first, as the drawing order
  // needs.
  puffs_.erase(std::remove_if(puffs_.begin(), puffs_.end(), [](const auto& puff) { return puff->IsFinished(); }),
               puffs_.end());
}

// The image count, variant count, position and alpha set here replace whatever CreateSmoke gave
// the puff; cycle times must be set inside CreateSmoke to affect the first cycle.
void SmokeGenerator::Spawn() {
  std::unique_ptr<Smoke> puff = CreateSmoke();
  puff->SetImagesLeft(imagesPerPuff_);
  puff->SetVariantCount(variants_);
  puff->SetSprite(baseName_);
  Vec2 position = position_;
  // The position is a corner of the spread area, not its centre: x 0.5 with a spread of 0.2 lands
  // between 0.5 and 0.7.
  if (randomSpread_) position += Random::Instance().RangeVec2(Vec2(0.0f, 0.0f), spread_);
  puff->SetPosition(position);
  puff->SetAlphaMultiplier(alpha_);
  puffs_.push_back(std::move(puff));
}

void SmokeGenerator::Render(const Vec2& offset, float scale) {
  for (auto puff = puffs_.rbegin(); puff != puffs_.rend(); ++puff) {
    (*puff)->SetAlphaMultiplier(alpha_);
    (*puff)->Render(offset, scale);
  }
}

}  // namespace vfx
