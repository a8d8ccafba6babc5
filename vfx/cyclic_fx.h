#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/curve_table.h"
#include "core/math_counter.h"
#include "core/vec.h"
#include "ui/ui_sprite.h"

namespace vfx {

// One particle of a cyclic effect. It is alive while its life counter's remaining time is 0 or
// more; the respawn callback gives a dead one new values.
struct CyclicParticle {
  Vec2 position;  // relative to the effect's position
  Vec2 velocity;  // per second
  float callbackValue = 0.0f;  // the respawn callback's own
  float life = 0.0f;           // seconds; also times the sprite-set animation
  float rotation = 0.0f;       // degrees
  float spin = 0.0f;           // degrees per second
  math::Counter lifeCounter{0.0f, -1.0f};
  Vec2 sizeFactor{1.0f, 1.0f};  // times the image's native size

  bool IsAlive() const { return lifeCounter.remaining >= 0.0f; }
};

// The base of effects that keep a fixed number of particles cycling (snow layers, the particle
// groups of particle cutscenes): the particles move under gravity with a spin, take their colour
// from four curves over their life and are drawn as rotated sprites; a subclass's respawn
// callback decides where and how a dead particle is reborn. Each frame the owner calls Update,
// Tick (while particles are to be reborn) and Render. No particle is allocated per birth. Main
// thread only.
class CyclicFX {
 public:
  using RespawnCallback = void (*)(CyclicParticle* particle, CyclicFX* effect, void* userData);

  // particleCount dead particles (none for 0 or less); opaque white curves.
  explicit CyclicFX(int particleCount);
  virtual ~CyclicFX();
  CyclicFX(const CyclicFX&) = delete;
  CyclicFX& operator=(const CyclicFX&) = delete;

  // Loads the particle image (texture or sprite-set name); the base size becomes its native
  // size, (0, 0) when it does not load.
  virtual void SetImage(const std::string& name);
  // Moves, spins and ages the live particles; counts them for the next Render.
  virtual void Update(float dt);
  // Draws the live particles at ((effect position + particle position) − origin) × scale, unless
  // the last update found none.
  virtual void Render(Vec2 origin, float scale);
  // Added to every particle's position when drawn.
  virtual void SetPosition(Vec2 position) { position_ = position; }

  // The respawn step: the particles are looked at in turn, all of them once per cycle; a dead one
  // is handed to the respawn callback.
  void Tick(float dt);
  // A new array of n dead particles when n differs from the count; nothing otherwise.
  void SetParticleCount(int n);

  // One point (value at a life progress of 0–1) on each of the four curves; BuildColourCurves
  // bakes them.
  void AddColourKey(float red, float green, float blue, float alpha, float position);
  void BuildColourCurves();
  void ClearColourCurves();
  // The colour ramp of three colours: start at birth, mid at a quarter of the life, end at death.
  void SetColors(const Vec4& start, const Vec4& mid, const Vec4& end);
  // The packed ARGB colour of the curves at life progress t.
  uint32_t ColourAt(float t) const;

  void SetRespawnCallback(RespawnCallback callback, void* userData) {
    respawnCallback_ = callback;
    respawnUserData_ = userData;
  }
  Vec2 GetPosition() const { return position_; }
  bool IsAdditive() const { return additive_; }
  void SetAdditive(bool on) { additive_ = on; }
  float GetGravity() const { return gravity_; }
  // Downward acceleration, per second squared.
  void SetGravity(float gravity) { gravity_ = gravity; }
  float GetCycle() const { return cycle_; }
  // Seconds in which every particle is looked at once by Tick.
  void SetCycle(float seconds) { cycle_ = seconds; }
  Vec2 GetBaseSize() const { return baseSize_; }
  const ui::UISprite& GetSprite() const { return sprite_; }
  // The name SetImage was given.
  const std::string& GetImageName() const { return imageName_; }
  int GetParticleCount() const { return particleCount_; }
  CyclicParticle& GetParticle(int index) { return particles_[static_cast<size_t>(index)]; }
  // Live particles found by the last update.
  int GetLiveCount() const { return liveCount_; }
  // The particle the next respawn look goes to.
  int GetNextIndex() const { return nextIndex_; }
  // Time gathered towards the next respawn look.
  float GetRespawnTime() const { return respawnTime_; }
  // The area the last drawing showed: its origin and origin + (1 ÷ scale, 1 ÷ scale).
  Vec2 GetVisibleMin() const { return visibleMin_; }
  Vec2 GetVisibleMax() const { return visibleMax_; }

 protected:
  // For subclasses that move the particles with their own update.
  void SetLiveCount(int count) { liveCount_ = count; }
  // Steps the sprite-set animation of the particle image.
  void UpdateSpriteFrame(float dt) { sprite_.UpdateFrame(dt); }

 private:
  // Draws count scratch vertices with the particles' texture.
  void Flush(int count) const;

  RespawnCallback respawnCallback_ = nullptr;
  void* respawnUserData_ = nullptr;
  bool additive_ = false;
  Vec2 position_;
  ui::UISprite sprite_;
  std::string imageName_;
  Vec2 baseSize_;
  math::CurveTable red_;
  math::CurveTable green_;
  math::CurveTable blue_;
  math::CurveTable alpha_;
  std::vector<CyclicParticle> particles_;
  float gravity_ = 0.0f;
  int particleCount_;
  int liveCount_ = 0;
  int nextIndex_ = 0;
  float respawnTime_ = 0.0f;
  float cycle_ = 1.0f;
  Vec2 visibleMin_;
  Vec2 visibleMax_;
};

}  // namespace vfx
