/*
 * Draws light sprites into an off-screen map and blends that map over the scene. Init must have
 * obtained a target first; RenderLights then refills the map with the ambient colour and the
 * visible lights, and Composite lays it over what has been drawn on screen so far. Both set blend
 * states directly and finish with source-alpha blending and the alpha test on, whatever was set
 * before.
 */
#include "vfx/effects/vfx_lighting.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "core/frame_timer.h"
#include "core/random.h"
#include "graphics/graphics.h"
#include "graphics/image_cache.h"
#include "graphics/quad_builder.h"
#include "graphics/screen.h"

namespace vfx {
namespace {

constexpr float kLightPhaseRange = 20.0f;
constexpr uint32_t kLightMapClear = 0xFF000000u;
// The renderer's texture-stage operation of the composite (stage 0, kind 4): 2 while the light
// map is laid over the scene, 0 after.
constexpr int kLightCompositeStageKind = 4;
constexpr int kLightCompositeStageOn = 2;
constexpr int kLightCompositeStageOff = 0;
// The renderer's destination-colour blend factor.
constexpr int kLightBlendDestColour = 9;

// Whether the rectangle from min to max overlaps the screen, 0 to 1 on both axes.
bool LightOverlapsScreen(const Vec2& min, const Vec2& max) {
  return max.x >= 0.0f && min.x <= 1.0f && max.y >= 0.0f && min.y <= 1.0f;
}

void SetLightBlend(Graphics* graphics, int source, int destination, bool alphaTest) {
  graphics->SetRenderState(kRenderSourceBlend, source);
  graphics->SetRenderState(kRenderDestBlend, destination);
  graphics->SetRenderState(kRenderAlphaTest, alphaTest ? 1 : 0);
}

}  // namespace

Random& LightingRandom() {
  static Random generator(static_cast<uint32_t>(std::time(nullptr)));
  return generator;
}

LightingScene::LightingScene() = default;

LightingScene::~LightingScene() {
  if (target_) ReleaseImageCache(target_);
}

void LightingScene::Init(int width, int height, int depth) {
  width_ = width;
  height_ = height;
  depth_ = depth;
  if (target_) ReleaseImageCache(target_);
  target_ = AcquireImageCache(width, height, depth, __FILE__, "vfx::LightingScene::Init", __LINE__);
  if (target_) target_->Clear(kLightMapClear);
}

LightingScene::LIGHT* LightingScene::AddLight(const std::string& spriteFile, const Vec2& position, uint32_t colour) {
  auto light = std::make_unique<LIGHT>(this);
  light->position = position;
  light->colour = colour;
  light->spriteFile = spriteFile;
  // A random phase keeps lights of equal speed from pulsing in step.
  light->flickerPhase = LightingRandom().RangeFloat(0.0f, kLightPhaseRange);
  light->sprite.Load(spriteFile, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
  light->sprite.GetNativeSize(&light->size, 1.0f);
  // Each light has its own allocation, so the returned pointer survives growth of the list and
  // stays good until RemoveLight or the scene's end.
  lights_.push_back(std::move(light));
  return lights_.back().get();
}

void LightingScene::RemoveLight(const LIGHT* light) {
  const auto it = std::find_if(lights_.begin(), lights_.end(),
                               [light](const std::unique_ptr<LIGHT>& held) { return held.get() == light; });
  if (it != lights_.end()) lights_.erase(it);
}

void LightingScene::SetIntensity(float intensity) {
  for (const std::unique_ptr<LIGHT>& light : lights_) light->intensity = intensity;
}

void LightingScene::RenderLights(const Vec2& origin, float scale) {
  Graphics* graphics = Graphics::Instance();
  // BeginRender stands last, so it is reached only when there is something to draw, and each
  // success is matched by EndRender below.
  if (!graphics || !target_ || lights_.empty() || !target_->BeginRender()) return;
  target_->Clear(ambient_);
  SetLightBlend(graphics, kBlendSourceAlpha, kBlendInverseSourceAlpha, false);
  for (const std::unique_ptr<LIGHT>& light : lights_) DrawLight(*light, origin, scale);
  SetLightBlend(graphics, kBlendSourceAlpha, kBlendInverseSourceAlpha, true);
  target_->EndRender();
}

void LightingScene::DrawLight(LIGHT& light, const Vec2& origin, float scale) {
  if (!light.enabled) return;
  // The plain size is tested first, which spares lights off screen the clock and the sine; the
  // size with flicker is tested again below.
  const Vec2 half = light.size * (light.scale * 0.5f);
  if (!LightOverlapsScreen((light.position - half - origin) * scale, (light.position + half - origin) * scale)) {
    return;
  }
  Vec2 size = light.size;
  if (light.flicker) {
    const float time = FrameTimer::Instance().GetTotalTime();
    // The size swings by flickerAmount either way: 0.2 with an amount of 0.1 goes from 0.18 to
    // 0.22. At a speed of 1 a full swing takes about 6.28 seconds.
    size = size + size * (std::sin((time + light.flickerPhase) * light.flickerSpeed) * light.flickerAmount);
  }
  size = size * (scale * light.scale);
  // Alpha stays on the 0 to 255 scale here and is divided below: 0x80 at an intensity of 0.5 gives
  // 64, then about 0.25.
  const float alpha = static_cast<float>(light.colour >> 24) * light.intensity;
  const uint32_t colour = MakeColorARGB(static_cast<float>((light.colour >> 16) & 0xFFu) / 255.0f,
                                        static_cast<float>((light.colour >> 8) & 0xFFu) / 255.0f,
                                        static_cast<float>(light.colour & 0xFFu) / 255.0f, alpha / 255.0f);
  const Vec2 position = (light.position - origin) * scale - size * 0.5f;
  if (!LightOverlapsScreen(position, position + size)) return;
  light.sprite.SetTransform(position, size, 0.0f, colour);
  light.sprite.Render();
}

void LightingScene::Composite() {
  Graphics* graphics = Graphics::Instance();
  if (!graphics || !target_) return;
  // The part of the map that the screen takes up: 1280 by 720 pixels on a 2048 by 1024 map give
  // 0.625 and about 0.703.
  const Vec2 extent(static_cast<float>(g_screen.width) / static_cast<float>(width_),
                    static_cast<float>(g_screen.height) / static_cast<float>(height_));
  ScreenVertex* vertices = GetScratchVertices();
  const int count = MakeQuad(Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), target_->GetUVScale(Vec2(0.0f, 0.0f)),
                             target_->GetUVScale(extent), kCompositeColour, vertices);
  target_->Bind(0);
  graphics->SetTextureStageOp(0, kLightCompositeStageKind, kLightCompositeStageOn);
  // These factors add source times scene to scene times source: a source of 0.3 over a scene of
  // 0.5 gives 0.3, and a source of one half leaves the scene as it is.
  SetLightBlend(graphics, kLightBlendDestColour, kBlendSourceColour, false);
  graphics->DrawVertices(vertices, count, kPrimitiveTriangles);
  graphics->SetTextureStageOp(0, kLightCompositeStageKind, kLightCompositeStageOff);
  SetLightBlend(graphics, kBlendSourceAlpha, kBlendInverseSourceAlpha, true);
}

}  // namespace vfx
