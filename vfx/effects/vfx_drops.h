#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/math_counter.h"
#include "core/vec.h"
#include "ui/ui_sprite.h"
#include "vfx/background/bg_element.h"
#include "vfx/effects/sfx_set.h"

class WriteLua;

namespace luaplus {
class LuaObject;
}

namespace part2d {
class Part2DSystem;
}

namespace vfx {

// Drops falling one after another along a straight path and splashing where they land (water
// from a ledge, trickling sand, sparks): each drop an animated sprite-set image, optionally
// trailing particles from one shared system; a landing drop shows an animated splash image and
// bursts its own copy of the splash particle system. Drop records are reused, never freed while
// the effect lives. Positions are normalised scene units. Main thread only.
class VFXDrops : public SFXSet {
 public:
  struct DROP {
    Vec2 position;
    Vec2 start;   // from + the drop's offset
    Vec2 target;  // to + the same offset
    Vec2 direction;
    float speed = 0.0f;
    float acceleration = 0.0f;
    float frameTime = 0.0f;  // the clock of the image drawing the drop or its splash
    int frameRuns = 0;       // the animation runs counted by that clock
    std::unique_ptr<part2d::Part2DSystem> splash;
    math::Counter splashTimer;
    bool landed = false;
    bool active = false;
  };

  VFXDrops();
  ~VFXDrops() override;

  // Loads both images (sprite-set images) and both particle files; the spawn timer starts again.
  void SetVisuals(const std::string& dropImage, const std::string& splashImage, const std::string& dropParticles,
                  const std::string& splashParticles);
  // Acceleration and frequency only when above 0; the direction runs from `from` to `to`,
  // straight down when they meet.
  void SetPath(const Vec2& to, const Vec2& from, float acceleration, float frequency);
  // The settings keys of a scene element or a template.
  void Read(const luaplus::LuaObject& table);
  // The settings keys in order, "RandomDelay" and "WiggleZone" only when set.
  void Write(WriteLua& writer) const;
  // Name, visuals, path, wiggle zone and random delay of the other effect.
  void CopyFrom(const VFXDrops& other);
  // Every record inactive.
  void ClearDrops();
  // The box the drops and their images cover.
  void GetBounds(Vec2* topLeft, Vec2* bottomRight) const;
  // A record in use (active) or a spare one; its index.
  int AllocDrop(bool active);
  void RenderDebug(const Vec2& origin);

  // Spawns the drops due, moves and lands them, runs the splashes and the trail.
  void Update(float dt) override;
  void Render(const Vec2& origin, float scale) override;

  const std::vector<DROP>& GetDrops() const { return drops_; }
  int GetActiveCount() const { return activeCount_; }
  const std::string& GetName() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  const Vec2& GetFrom() const { return from_; }
  const Vec2& GetTo() const { return to_; }
  const Vec2& GetDirection() const { return direction_; }
  float GetAcceleration() const { return acceleration_; }
  float GetFrequency() const { return frequency_; }
  void SetFrequency(float seconds) { frequency_ = seconds; }
  float GetRandomDelay() const { return randomDelay_; }
  void SetRandomDelay(float seconds) { randomDelay_ = seconds; }
  const Vec2& GetWiggleZone() const { return wiggle_; }
  void SetWiggleZone(const Vec2& halfExtent) { wiggle_ = halfExtent; }
  const std::string& GetDropImage() const { return dropImageName_; }
  const std::string& GetSplashImage() const { return splashImageName_; }
  const std::string& GetDropParticles() const { return dropParticles_; }
  const std::string& GetSplashParticles() const { return splashParticles_; }
  part2d::Part2DSystem* GetTrailSystem() const { return trail_.get(); }

 private:
  void Spawn();
  void Fall(DROP& drop, float dt);
  void Splash(DROP& drop, float dt);
  // The splash image's run time: 1 s without a sprite-set splash image.
  float SplashTime() const;

  Vec2 from_;
  Vec2 to_;
  Vec2 direction_{0.0f, 1.0f};
  Vec2 wiggle_;
  float acceleration_ = 0.0f;
  float frequency_ = 0.0f;
  float spawnTimer_ = 0.0f;
  float randomDelay_ = 0.0f;
  float extraDelay_ = 0.0f;
  ui::UISprite dropImage_;
  ui::UISprite splashImage_;
  std::string dropImageName_;
  std::string splashImageName_;
  std::string dropParticles_;
  std::string splashParticles_;
  std::string name_;
  std::unique_ptr<part2d::Part2DSystem> trail_;
  std::unique_ptr<part2d::Part2DSystem> splashPrototype_;
  Vec2 dropSize_;
  Vec2 splashSize_;
  Vec2 dropDrawnSize_;
  Vec2 splashDrawnSize_;
  std::vector<DROP> drops_;
  int activeCount_ = 0;
};

// Installs the drop element as the background scenes' "VFXDrop" custom component (its brush
// comes with the editors). The vfx run reset takes it out again.
void InstallDropElement();

}  // namespace vfx

namespace background {

// The drop effect as a background-scene element ("VFXDrop", kind 10): its box follows the drops'
// bounds. Main thread only.
class BGDropFX : public BGElement {
 public:
  explicit BGDropFX(BGScene* scene);
  ~BGDropFX() override;

  void Render(Vec2 camera, float zoom) override;
  // The element's box, then the drops' debug view.
  void RenderDebug(Vec2 camera, float zoom) override;
  void Update(float dt) override;
  // The common keys, then the drop keys.
  void Read(const luaplus::LuaObject& table) override;
  void Write(WriteLua& writer) const override;
  // The box becomes the drops' bounds.
  void UpdateRadius() override;
  std::string GetResourceName() const override { return drops_.GetName(); }
  // The common fields and the drops' settings of another drop element.
  void CopyFrom(const BGElement& other) override;
  // Every drop record goes out of use.
  void ReleaseResources() { drops_.ClearDrops(); }

  vfx::VFXDrops& GetDrops() { return drops_; }

 private:
  vfx::VFXDrops drops_;
};

}  // namespace background
