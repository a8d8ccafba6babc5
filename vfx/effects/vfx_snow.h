#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/math_counter.h"
#include "core/vec.h"
#include "vfx/cyclic_fx.h"

namespace vfx {

// The gusting wind every snow layer reads: gusts of a random length around the period, each with
// its own strength and a direction spread around the base direction, rising from the calm
// strength over the first tenth of the gust and falling back over the last tenth.
class VFXSnowWind {
 public:
  VFXSnowWind() = default;
  virtual ~VFXSnowWind() = default;

  // Advances the gust (drawing a new one once it ran out) and sets the current wind.
  virtual void Update(float dt);
  // The base strength becomes |v| (the calm half of it, the spread a fifth), the base direction
  // v's (kept for a zero v); a new gust starts on the next update.
  void SetWind(const Vec2& v);
  // The gust's envelope, 0 to 1.
  float GetEnvelope() const;

  const Vec2& GetCurrent() const { return current_; }
  const math::Counter& GetGust() const { return gust_; }
  const Vec2& GetBaseDirection() const { return baseDirection_; }
  const Vec2& GetGustDirection() const { return gustDirection_; }
  float GetGustStrength() const { return gustStrength_; }
  float GetBaseStrength() const { return baseStrength_; }
  float GetCalmStrength() const { return calmStrength_; }
  float GetStrengthSpread() const { return strengthSpread_; }
  // A fraction of 180 degrees, kept within 0 to 1 when a gust is drawn.
  float GetAngleSpread() const { return angleSpread_; }
  void SetAngleSpread(float spread) { angleSpread_ = spread; }
  void SetGustPeriod(float seconds) { gustPeriod_ = seconds; }
  // A new gust is drawn on the next update, with the base direction and strengths kept.
  void RestartGust() { gust_.remaining = -1.0f; }

 protected:
  void SetCurrent(const Vec2& wind) { current_ = wind; }

 private:
  void StartGust();

  math::Counter gust_{0.0f, -1.0f};
  Vec2 baseDirection_{0.0f, 0.0f};
  float angleSpread_ = 0.2f;
  float gustPeriod_ = 8.0f;
  float calmStrength_ = 0.0f;
  float baseStrength_ = 0.5f;
  float strengthSpread_ = 0.1f;
  Vec2 gustDirection_{0.0f, 0.0f};
  float gustStrength_ = 0.0f;
  Vec2 current_{0.0f, 0.0f};
};

// One layer of falling snow: a cyclic effect of flakes that fall at the density times their
// size, drift with the wind in proportion to their size, and come back at the top (or at the
// windward side) once they left the view. Main thread only.
class VFXSnowPart : public CyclicFX {
 public:
  static constexpr float kMinSize = 0.3f;
  static constexpr float kMaxSize = 1.0f;

  explicit VFXSnowPart(int flakeCount);

  // A flake turns from white towards blue over its life and fades out in its last quarter.
  void SetupColourCurves();
  // The flakes' scale range, each end kept within 0.3 to 1; the flakes take one grey over their
  // life, brighter for a larger range.
  void SetSizeRange(float a, float b);
  // Ages, moves and turns the live flakes; a flake that left the view is spawned again (or, while
  // the layer does not recycle, dies). Nothing for a dt below 0.00001.
  void Update(float dt) override;
  // Gives the flake a new size, place, fall speed, life and spin. At density 0 no flake is made:
  // it stays dead.
  void Spawn(CyclicParticle* flake);
  // Spawns every flake anywhere on the screen and ends the first fill.
  void Prefill();
  // Ends the first fill without spawning: the flakes enter from the edges.
  void EndFirstFill() { firstSpawn_ = false; }

  float GetMinSize() const { return minSize_; }
  float GetMaxSize() const { return maxSize_; }
  bool IsFirstSpawn() const { return firstSpawn_; }
  float GetDensity() const { return density_; }
  void SetDensity(float density) { density_ = density; }
  // The wind the flakes drift with (not owned); none drifts nothing.
  void SetWind(const VFXSnowWind* wind) { wind_ = wind; }
  // Whether flakes that left the view come back; otherwise they die there.
  void SetRecycling(bool on) { recycling_ = on; }

 private:
  bool LeftView(const CyclicParticle& flake) const;

  float minSize_ = 1.0f;
  float maxSize_ = 1.0f;
  bool firstSpawn_ = true;
  float density_ = 1.0f;
  const VFXSnowWind* wind_ = nullptr;
  bool recycling_ = true;
};

// Falling snow over the whole screen: layers of flakes blown by one shared wind. The owner adds
// layers and updates and renders each frame; switching cycling off lets the snow run out.
class VFXSnow {
 public:
  static constexpr int kDefaultFlakeCount = 10;

  VFXSnow();
  virtual ~VFXSnow();
  VFXSnow(const VFXSnow&) = delete;
  VFXSnow& operator=(const VFXSnow&) = delete;

  // The wind first, then every layer, respawning dead flakes while cycling.
  virtual void Update(float dt);
  virtual void Render(const Vec2& origin, float scale);

  // A layer of the flake picture: nothing for an empty name; a count of 0 or less takes the
  // default count. With prefill the flakes start all over the screen.
  void AddLayer(const std::string& spriteFile, int flakeCount, float minSize, float maxSize);
  // Nothing for an index outside the list.
  void RemoveLayer(int index);
  // Kept within 0 to 1, for every layer.
  void SetDensity(float density);
  void SetWind(const Vec2& wind) { wind_.SetWind(wind); }
  // False while cycling; then true once no layer has a live flake.
  bool IsFinished() const;

  float GetDensity() const { return density_; }
  bool IsCycling() const { return cycling_; }
  void SetCycling(bool on);
  bool IsPrefill() const { return prefill_; }
  void SetPrefill(bool on) { prefill_ = on; }
  int GetDefaultFlakeCount() const { return defaultFlakeCount_; }
  void SetDefaultFlakeCount(int count) { defaultFlakeCount_ = count; }
  VFXSnowWind& GetWind() { return wind_; }
  const VFXSnowWind& GetWind() const { return wind_; }
  const std::vector<std::unique_ptr<VFXSnowPart>>& GetLayers() const { return layers_; }

 private:
  std::vector<std::unique_ptr<VFXSnowPart>> layers_;
  VFXSnowWind wind_;
  int defaultFlakeCount_ = kDefaultFlakeCount;
  float density_ = 1.0f;
  bool cycling_ = true;
  bool prefill_ = true;
};

}  // namespace vfx
