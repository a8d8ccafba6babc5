#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/math_counter.h"
#include "core/vec.h"
#include "ui/ui_sprite.h"

namespace vfx {

// One puff of smoke: it drifts, turns and cross-fades through randomly chosen variants of one
// image, named base + "_" + variant (a sprite-set entry, else the file "effects/<base>_<v>.png").
// Each cycle fades the current image in while the previous one fades out.
//
// Life with images left N above 0: SetSprite takes the first image (N − 1 left); every cycle's
// end takes the next variant while images are left, then one cycle fades the last image out,
// and the next cycle's end finishes the puff. N images thus show N − 1 variants over N cycles;
// −1 never finishes. Positions are normalised screen units. Main thread only.
class Smoke {
 public:
  static constexpr float kDefaultDrift = 0.05f;

  Smoke();
  virtual ~Smoke();
  Smoke(const Smoke&) = delete;
  Smoke& operator=(const Smoke&) = delete;

  // Spins, drifts, advances both images' animations and starts the next cycle when one ends.
  virtual void Update(float dt);
  // Both images at (position − offset) × scale, raised by 0.4 of their height unless drawn at
  // their exact position; the current image's opacity grows with the cycle, the previous one's
  // falls.
  virtual void Render(const Vec2& offset, float scale);
  // A new sideways drift within ±kDefaultDrift, none vertically.
  virtual void RandomizeDrift();
  // Keeps the base name and starts the first cycle.
  virtual void SetSprite(const std::string& name);
  // Above 0: spins, both images at speeds drawn within ±maximum; else no spin.
  void SetSpin(float maximum);

  // The variant that follows the last one for a draw of 1 to count: the draw itself, or, when it
  // repeats the last, ((last + 1) mod count) + 1, two on from the last. With three variants or
  // more no variant thus shows twice in a row.
  static int FollowingVariant(int drawn, int lastVariant, int count);
  // The image a variant of the base shows: the sprite-set entry of that name, else its file.
  static std::string VariantImage(const std::string& baseName, int variant);

  void SetVariantCount(int count) { variantCount_ = count; }
  int GetVariantCount() const { return variantCount_; }
  void SetImagesLeft(int count) { imagesLeft_ = count; }
  int GetImagesLeft() const { return imagesLeft_; }
  void SetCycleTimes(float shortest, float longest) {
    minCycleTime_ = shortest;
    maxCycleTime_ = longest;
  }
  // Spin and a random start angle for each new image, set apart from SetSpin's speeds.
  void SetSpinFlags(bool spin, bool randomStartAngle) {
    spin_ = spin;
    randomStartAngle_ = randomStartAngle;
  }
  // Exact: drawn from the position down, not raised.
  void SetExactPosition(bool on) { exactPosition_ = on; }
  void SetDrift(const Vec2& perSecond) { drift_ = perSecond; }
  const Vec2& GetDrift() const { return drift_; }
  void SetPosition(const Vec2& position) { position_ = position; }
  const Vec2& GetPosition() const { return position_; }
  void SetColour(const Vec4& colour) { colour_ = colour; }
  const Vec4& GetColour() const { return colour_; }
  void SetAlphaMultiplier(float alpha) { alphaMultiplier_ = alpha; }
  bool IsFinished() const { return finished_; }
  int GetLastVariant() const { return lastVariant_; }
  const math::Counter& GetCycleTimer() const { return cycleTimer_; }
  const Vec2& GetImageSize() const { return imageSize_; }
  const ui::UISprite& GetCurrentImage() const { return images_[current_]; }
  const ui::UISprite& GetPreviousImage() const { return images_[1 - current_]; }
  float GetCurrentAngle() const { return currentAngle_; }

 private:
  // Ends the puff, or takes the next image (or none, fading the last out), and draws the
  // cycle's length.
  void NextImage();
  // Loads the next variant as the current image with a new angle and spin speed.
  void LoadNextVariant();
  void DrawImage(ui::UISprite& image, const Vec2& corner, const Vec2& size, float angle, float opacity);

  std::string baseName_;
  math::Counter cycleTimer_{0.0f};
  int variantCount_ = 5;
  // The current image and the one it replaced; a new cycle turns the current into the previous.
  std::array<ui::UISprite, 2> images_;
  int current_ = 0;
  Vec2 imageSize_{0.0f, 0.0f};
  int lastVariant_ = -1;
  float previousAngle_ = 0.0f;
  float currentAngle_ = 0.0f;
  bool spin_ = true;
  bool randomStartAngle_ = true;
  float previousSpinSpeed_ = 0.0f;
  float currentSpinSpeed_ = 0.0f;
  Vec2 drift_{0.0f, 0.0f};
  float maxSpinSpeed_ = 30.0f;
  float minCycleTime_ = 2.0f;
  float maxCycleTime_ = 4.0f;
  int imagesLeft_ = -1;
  Vec2 position_{0.0f, 0.0f};
  Vec4 colour_{1.0f, 1.0f, 1.0f, 1.0f};
  float alphaMultiplier_ = 1.0f;
  bool finished_ = false;
  bool exactPosition_ = false;
};

// A stream of puffs: while active, one puff every interval at the position (spread over the
// area when asked), each with the generator's images per puff, variants and base name. It owns
// its puffs, oldest first; the newest are updated and drawn first, so older puffs lie on top.
// Subclasses shape the puffs through CreateSmoke. Main thread only.
class SmokeGenerator {
 public:
  static constexpr float kDefaultInterval = 0.4f;

  SmokeGenerator();
  virtual ~SmokeGenerator();
  SmokeGenerator(const SmokeGenerator&) = delete;
  SmokeGenerator& operator=(const SmokeGenerator&) = delete;

  // The spawn timer restarts at the interval.
  void Setup(float interval, int imagesPerPuff, const std::string& baseName, int variants);
  // Spawns at most one puff however long the frame (the time beyond the interval is dropped),
  // then updates the puffs and deletes the finished ones.
  virtual void Update(float dt);
  // Every puff with the generator's alpha.
  virtual void Render(const Vec2& offset, float scale);

  void SetPosition(const Vec2& position) { position_ = position; }
  const Vec2& GetPosition() const { return position_; }
  void SetSpread(const Vec2& spread) { spread_ = spread; }
  void SetRandomSpread(bool on) { randomSpread_ = on; }
  void SetAlpha(float alpha) { alpha_ = alpha; }
  float GetAlpha() const { return alpha_; }
  // Inactive generators spawn nothing; their puffs live on.
  void SetActive(bool on) { active_ = on; }
  bool IsActive() const { return active_; }
  void SetImagesPerPuff(int count) { imagesPerPuff_ = count; }
  int GetImagesPerPuff() const { return imagesPerPuff_; }
  math::Counter& GetSpawnTimer() { return spawnTimer_; }
  const math::Counter& GetSpawnTimer() const { return spawnTimer_; }
  const std::vector<std::unique_ptr<Smoke>>& GetPuffs() const { return puffs_; }
  bool HasPuffs() const { return !puffs_.empty(); }

 protected:
  // A new puff with a puff's defaults; subclasses give it their own look.
  virtual std::unique_ptr<Smoke> CreateSmoke();
  std::vector<std::unique_ptr<Smoke>>& Puffs() { return puffs_; }

 private:
  void Spawn();

  std::vector<std::unique_ptr<Smoke>> puffs_;
  std::string baseName_ = "mist";
  int imagesPerPuff_ = 5;
  int variants_ = 4;
  math::Counter spawnTimer_{kDefaultInterval};
  Vec2 position_{0.0f, 0.0f};
  Vec2 spread_{0.0f, 0.0f};
  float alpha_ = 1.0f;
  bool randomSpread_ = false;
  bool active_ = true;
};

}  // namespace vfx
