/*
 * Darkens a scene and lets lights show through, in one of two ways behind one interface. One draws
 * light sprites into a map and multiplies it over the scene; the other draws a backdrop through a
 * grid whose alpha zones stand for the lights. In both, the base list owns the handles given to
 * callers while the lighting scene or the grid holds the light behind each, so adding and removing
 * must touch both.
 */
#include "vfx/effects/vfx_lightscene.h"

#include <algorithm>

#include "core/hash_name.h"
#include "graphics/graphics.h"
#include "graphics/screen.h"

namespace vfx {
namespace {

constexpr int kLightMapDepth = 16;
constexpr float kZoneInner = 0.5f;
constexpr float kZoneRadiusPerSide = 0.25f;

// The automatic kind once decided, -1 before.
int& AutomaticLightSceneKind() {
  static int kind = -1;
  return kind;
}

int DecideAutomaticKind() {
  int& kind = AutomaticLightSceneKind();
  // Decided once and kept until ForgetAutomaticKind, even when no Graphics existed at the time.
  // The light map needs a render target, so without an image-cache pool the alpha grid is chosen.
  if (kind < 0) {
    Graphics* graphics = Graphics::Instance();
    const bool targets = graphics && graphics->GetImageCachePool();
    kind = targets ? VFXLightScene::kDefaultKind : VFXLightScene::kAlphaGridKind;
  }
  return kind;
}

// A side of 1280 gives 2048 and 720 gives 1024; the floor of 2 covers a screen size of 0.
int LightMapSide(uint32_t screenPixels) { return NextPowerOfTwo(std::max(static_cast<int>(screenPixels), 2)); }

}  // namespace

// --- the scene ---------------------------------------------------------------------------------

std::unique_ptr<VFXLightScene> VFXLightScene::Create(int kind) {
  if (kind == kAutomaticKind) kind = DecideAutomaticKind();
  if (kind == kAlphaGridKind) return std::make_unique<VFXLightSceneAlphaGrid>();
  return std::make_unique<VFXLightSceneDefault>();
}

void VFXLightScene::ForgetAutomaticKind() { AutomaticLightSceneKind() = -1; }

VFXLightScene::~VFXLightScene() = default;

VFXLightObj* VFXLightScene::AppendLight(std::unique_ptr<VFXLightObj> light) {
  lights_.push_back(std::move(light));
  return lights_.back().get();
}

std::unique_ptr<VFXLightObj> VFXLightScene::TakeLight(const VFXLightObj* light) {
  const auto it = std::find_if(lights_.begin(), lights_.end(),
                               [light](const std::unique_ptr<VFXLightObj>& held) { return held.get() == light; });
  if (it == lights_.end()) return nullptr;
  // Moved out before the erase, which would otherwise delete the handle; the caller then owns it.
  std::unique_ptr<VFXLightObj> taken = std::move(*it);
  lights_.erase(it);
  return taken;
}

// --- the alpha-zone handle ---------------------------------------------------------------------

void VFXLightObjAlphaZone::SetPosition(const Vec2& position) {
  zone_->position = position;
  GetScene()->OnLightChanged(this);
}

void VFXLightObjAlphaZone::SetScale(float scale) {
  zone_->scale = scale;
  GetScene()->OnLightChanged(this);
}

void VFXLightObjAlphaZone::SetEnabled(bool enabled) {
  zone_->enabled = enabled;
  GetScene()->OnLightChanged(this);
}

// --- the light-map scene -----------------------------------------------------------------------

VFXLightSceneDefault::VFXLightSceneDefault() : lighting_(std::make_unique<LightingScene>()) {}

void VFXLightSceneDefault::Init(const std::string& /*options*/) {
  lighting_->Init(LightMapSide(g_screen.width), LightMapSide(g_screen.height), kLightMapDepth);
}

void VFXLightSceneDefault::Update(float /*dt*/) {
  // Darkness 0 gives 255, 0.75 gives 63 and 1 gives 0.
  const auto grey = static_cast<uint32_t>((1.0f - GetDarkness()) * 255.0f) & 0xFFu;
  lighting_->SetAmbient(0xFF000000u | grey << 16 | grey << 8 | grey);
  // Lights fade in with the darkness: at 0 the ambient is white and the lights have no alpha, so
  // the map stays plain white.
  lighting_->SetIntensity(GetDarkness());
  // Origin and scale are those stored by the last Render, so the map is drawn for the view of the
  // frame before.
  lighting_->RenderLights(origin_, scale_);
}

void VFXLightSceneDefault::Render(const Vec2& origin, float scale) {
  origin_ = origin;
  scale_ = scale;
  lighting_->Composite();
}

VFXLightObj* VFXLightSceneDefault::AddLight(const std::string& spriteFile, const Vec2& position, uint32_t colour) {
  LightingScene::LIGHT* light = lighting_->AddLight(spriteFile, position, colour);
  // A sprite that does not load still yields a handle here; the alpha-grid scene answers null
  // instead.
  return light ? AppendLight(std::make_unique<VFXLightObjDefault>(this, light)) : nullptr;
}

void VFXLightSceneDefault::RemoveLight(VFXLightObj* light) {
  std::unique_ptr<VFXLightObj> taken = TakeLight(light);
  // The handle holds a plain pointer to the light, so the light is deleted through it before the
  // handle itself goes at the end of the scope.
  if (taken) lighting_->RemoveLight(static_cast<VFXLightObjDefault*>(taken.get())->GetLight());
}

// --- the alpha-grid scene ----------------------------------------------------------------------

VFXLightSceneAlphaGrid::VFXLightSceneAlphaGrid() : grid_(std::make_unique<VFXAlphaGrid>()) {}

void VFXLightSceneAlphaGrid::Init(const std::string& /*options*/) {
  grid_->SetGridSize(kGridCells, kGridCells);
  backdrop_.Load(kBackdrop, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
}

void VFXLightSceneAlphaGrid::Update(float dt) { grid_->Update(dt); }

void VFXLightSceneAlphaGrid::Render(const Vec2& origin, float scale) {
  Vec4 colour = grid_->GetColour();
  // Darkness is the backdrop's alpha and is read at each Render, so a change shows without waiting
  // for Update.
  colour.w = GetDarkness();
  grid_->SetColour(colour);
  grid_->SetSprite(&backdrop_, backdrop_.GetUV1(), backdrop_.GetUV2());
  grid_->Render(origin, scale);
}

VFXLightObj* VFXLightSceneAlphaGrid::AddLight(const std::string& spriteFile, const Vec2& position,
                                              uint32_t /*colour*/) {
  // Loaded only to measure its size; neither this sprite nor the colour is drawn.
  ui::UISprite measure;
  if (!measure.Load(spriteFile, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false) || !measure.HasImage()) return nullptr;
  Vec2 size;
  measure.GetNativeSize(&size, 1.0f);
  // The radius is half the mean side: 0.2 by 0.1 gives 0.075.
  VFXAlphaGrid::ALPHA_ZONE* zone = grid_->AddZone(position, (size.x + size.y) * kZoneRadiusPerSide, kZoneInner);
  return zone ? AppendLight(std::make_unique<VFXLightObjAlphaZone>(this, zone)) : nullptr;
}

void VFXLightSceneAlphaGrid::RemoveLight(VFXLightObj* light) {
  std::unique_ptr<VFXLightObj> taken = TakeLight(light);
  if (!taken) return;
  grid_->RemoveZone(static_cast<VFXLightObjAlphaZone*>(taken.get())->GetLight());
  grid_->SetDirty();
}

void VFXLightSceneAlphaGrid::OnLightChanged(VFXLightObj* /*light*/) { grid_->SetDirty(); }

}  // namespace vfx
