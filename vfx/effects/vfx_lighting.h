#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "ui/ui_sprite.h"

class ImageCache;
class Random;

namespace vfx {

// The generator of the lights' flicker phases and the lightning's jitter, seeded once from the
// clock; tests seed it.
Random& LightingRandom();

// A light map: a render target cleared to an ambient grey into which light sprites are drawn
// (RenderLights), then multiplied over the finished scene (Composite), so that the scene is dark
// but where the lights shine. Main thread only.
class LightingScene {
 public:
  static constexpr uint32_t kDefaultAmbient = 0xFF090909u;
  // The vertex colour of the composite: half grey, so that the doubled modulation multiplies the
  // scene by the light map's own colour.
  static constexpr uint32_t kCompositeColour = 0x80808080u;

  struct LIGHT {
    explicit LIGHT(LightingScene* scene) : owner(scene) {}

    LightingScene* owner;
    Vec2 position{0.0f, 0.0f};  // the centre, normalised screen units
    Vec2 size{0.0f, 0.0f};      // the sprite's native size at scale 1
    bool enabled = true;
    uint32_t colour = 0xFFFFFFFFu;
    float intensity = 1.0f;  // multiplies the colour's alpha
    std::string spriteFile;
    ui::UISprite sprite;
    float scale = 1.0f;
    bool flicker = false;
    float flickerSpeed = 1.0f;
    float flickerAmount = 1.0f;
    float flickerPhase = 0.0f;  // seconds added to the clock, drawn from LightingRandom
  };

  LightingScene();
  // Gives the target back and deletes the lights.
  ~LightingScene();
  LightingScene(const LightingScene&) = delete;
  LightingScene& operator=(const LightingScene&) = delete;

  // Takes a render target of the size from the pool and clears it to opaque black.
  void Init(int width, int height, int depth);
  // A new light at the position in the colour, its size the sprite's native size ((0, 0) when
  // the sprite does not load); the scene owns it.
  LIGHT* AddLight(const std::string& spriteFile, const Vec2& position, uint32_t colour);
  // Deletes the light; nothing for a light of another scene.
  void RemoveLight(const LIGHT* light);
  // Every light's intensity.
  void SetIntensity(float intensity);
  // Redraws the light map: the ambient colour, then every enabled light that lies on screen at
  // (position − origin) × scale. Nothing without target or light.
  void RenderLights(const Vec2& origin, float scale);
  // Multiplies the scene by the light map, over the whole screen. Nothing without target.
  void Composite();

  ImageCache* GetTarget() const { return target_; }
  uint32_t GetAmbient() const { return ambient_; }
  void SetAmbient(uint32_t argb) { ambient_ = argb; }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  int GetDepth() const { return depth_; }
  const std::vector<std::unique_ptr<LIGHT>>& GetLights() const { return lights_; }

 private:
  void DrawLight(LIGHT& light, const Vec2& origin, float scale);

  ImageCache* target_ = nullptr;  // the pool's
  int width_ = 1024;
  int height_ = 1024;
  int depth_ = 8;
  std::vector<std::unique_ptr<LIGHT>> lights_;
  uint32_t ambient_ = kDefaultAmbient;
};

}  // namespace vfx
