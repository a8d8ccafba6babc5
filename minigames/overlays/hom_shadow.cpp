/*
 * Puts something behind an overlay's panel: a shadow picture, a black fade, a frozen or blurred
 * copy of the scene, or a burst of particles. A text such as "blur" is looked up in the registry,
 * its creator builds the effect, the bracketed text is stored in it and only then does OnStart
 * run. Updates advance the effect and copy the scene, with the owning overlay switched off
 * meanwhile, and drawing shows the result. The blurs also share one list of live instances,
 * through which the newest silences the others and a destroyed one wakes the newest left.
 */
#include "minigames/overlays/hom_shadow.h"

#include <algorithm>
#include <utility>

#include "core/hash_name.h"
#include "core/log.h"
#include "core/random.h"
#include "core/string_utils.h"
#include "graphics/graphics.h"
#include "graphics/image_cache.h"
#include "graphics/quad_builder.h"
#include "graphics/vertex.h"
#include "hom/hom_sys_opt.h"
#include "hom/popups/hom_overlay.h"
#include "hom/states/hom_game_state.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "vfx/effects/vfx_blur.h"
#include "vfx/particles/particle_cache.h"
#include "vfx/particles/particle_group.h"
#include "vfx/particles/particle_system.h"

namespace hom {

namespace {

constexpr float kShadowLeadingEdge = 0.025f;
constexpr float kShadowGrowth = 0.1f;
constexpr int kBlurCaptureDepth = 32;

int ShadowCaptureDepth() {
  const HOMSysOpt* options = HOMSysOpt::Instance();
  return options ? options->GetCaptureDepth() : HOMSysOpt::kCaptureDepth;
}

bool ShadowUsesFullBlur() {
  HOMSysOpt* options = HOMSysOpt::Instance();
  return options && options->UsesFullBlurStrength();
}

// The scene without the UI and the front layers, with the overlay hidden so that it does not
// draw itself into the picture.
void DrawSceneWithoutOverlay(HOMGameState& state, HOMOverlay* overlay) {
  // The former state is put back rather than plain true, so an overlay that was already disabled
  // stays disabled.
  const bool shown = overlay && overlay->IsEnabled();
  if (overlay) overlay->SetEnabled(false);
  state.RenderContent(false, false);
  if (overlay) overlay->SetEnabled(shown);
}

void DrawScreenQuad(const Vec2& uvBottomRight, uint32_t colour) {
  Graphics* graphics = Graphics::Instance();
  if (!graphics) return;
  ScreenVertex quad[6];
  MakeQuad(Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), Vec2(0.0f, 0.0f), uvBottomRight, colour, quad);
  graphics->DrawVertices(quad, 6, kPrimitiveTriangles);
}

// A creator is a plain function pointer that receives only the overlay, so each preset has to be
// its own function and carries its numbers as template arguments; 67 becomes a target of 0.67.
template <int targetPercent>
std::unique_ptr<HOMBackgroundEffect> MakeShadowFade(HOMOverlay* overlay) {
  return std::make_unique<HOMBackgroundFade>(overlay, static_cast<float>(targetPercent) / 100.0f);
}

std::unique_ptr<HOMBackgroundEffect> MakeDropShadow(HOMOverlay* overlay) {
  return std::make_unique<HOMBackgroundShadow>(overlay);
}

std::unique_ptr<HOMBackgroundEffect> MakeParticleShadow(HOMOverlay* overlay) {
  return std::make_unique<HOMBackgroundPart2DShadow>(overlay);
}

std::unique_ptr<HOMBackgroundEffect> MakeSceneCache(HOMOverlay* overlay) {
  return std::make_unique<HOMBackgroundCache>(overlay);
}

// Scale in eighths, opacity in hundredths, tint in halves.
template <int scaleEighths, int opacityPercent, int passes, int tintHalves>
std::unique_ptr<HOMBackgroundEffect> MakeSceneBlur(HOMOverlay* overlay) {
  // The preset <2, 67, 5, 1> gives scale 0.25, maximum opacity 0.67, five passes and a tint of 0.5
  // in red, green and blue.
  const float tint = static_cast<float>(tintHalves) / 2.0f;
  const HOMBackgroundBlur::Settings settings{static_cast<float>(scaleEighths) / 8.0f,
                                             static_cast<float>(opacityPercent) / 100.0f, passes, tint, tint, tint};
  return std::make_unique<HOMBackgroundBlur>(overlay, settings);
}

// The pointers are not owned: the constructor adds a blur at the back and the destructor takes it
// out, so the order is the order of creation.
std::vector<HOMBackgroundBlur*>& LiveBlurList() {
  static std::vector<HOMBackgroundBlur*> blurs;
  return blurs;
}

}  // namespace

// ---- the registry ----

HOMBackgroundEffectFactory& HOMBackgroundEffectFactory::Instance() {
  static HOMBackgroundEffectFactory factory;
  return factory;
}

HOMBackgroundEffectFactory::HOMBackgroundEffectFactory() {
  const Creator darken = &MakeShadowFade<67>;
  Register("shadow", &MakeDropShadow, nullptr);
  Register("blur", &MakeSceneBlur<2, 67, 5, 2>, darken);
  Register("blur_less", &MakeSceneBlur<2, 67, 3, 2>, darken);
  Register("blur_more", &MakeSceneBlur<1, 85, 5, 2>, darken);
  Register("darkblur", &MakeSceneBlur<2, 67, 5, 1>, darken);
  Register("darkblur_less", &MakeSceneBlur<2, 67, 3, 1>, darken);
  Register("darkblur_more", &MakeSceneBlur<1, 85, 5, 1>, darken);
  Register("cache", &MakeSceneCache, &MakeShadowFade<100>);
  Register("fadetoblack", &MakeShadowFade<100>, nullptr);
  Register("darken", darken, nullptr);
  Register("part2d", &MakeParticleShadow, nullptr);
}

std::unique_ptr<HOMOverlayEffect> HOMBackgroundEffectFactory::Make(const std::string& text, HOMOverlay* overlay) {
  std::unique_ptr<HOMBackgroundEffect> effect = Instance().Create(text, overlay);
  // OnStart comes after Create has stored the parameters, because the drop shadow and the particle
  // shadow read them there.
  if (effect) effect->OnStart();
  return effect;
}

void HOMBackgroundEffectFactory::Register(const std::string& name, Creator creator, Creator fallback) {
  // Create calls the creator without testing it, so a null one must not get into the registry. A
  // null fallback is fine and means that the creator is used on every renderer.
  if (name.empty() || !creator || entries_.HasEntry(name)) return;
  entries_.Insert(name, std::make_unique<Entry>(Entry{creator, fallback}));
}

std::unique_ptr<HOMBackgroundEffect> HOMBackgroundEffectFactory::Create(const std::string& text,
                                                                        HOMOverlay* overlay) const {
  if (text.empty()) return nullptr;
  // "shadow[a.png]" gives the name "shadow" and the parameters "a.png".
  const auto [name, parameters] = SplitBrackets(text, '[', ']');
  const Entry* entry = name.empty() ? nullptr : entries_.Find(name);
  if (!entry) return nullptr;
  std::unique_ptr<HOMBackgroundEffect> effect;
  Graphics* graphics = Graphics::Instance();
  // The fallback needs a renderer that reports no render targets; with no graphics at all the
  // normal creator is used.
  if (entry->fallback && graphics && !graphics->RenderTargetsSupported()) effect = entry->fallback(overlay);
  if (!effect) effect = entry->creator(overlay);
  if (effect) effect->SetParameters(parameters);
  return effect;
}

// ---- the drop shadow ----

void HOMBackgroundShadow::OnStart() {
  // The conditional yields a temporary string, which the reference keeps alive until the function
  // ends.
  const std::string& picture = GetParameters().empty() ? std::string(kDefaultPicture) : GetParameters();
  sprite_.Load(picture, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
}

void HOMBackgroundShadow::Render(const Vec2& origin, float scale) {
  if (!sprite_.HasImage()) return;
  const HOMOverlay* overlay = GetOverlay();
  const Vec2 position = overlay ? overlay->GetRectPosition() : Vec2(0.0f, 0.0f);
  const Vec2 size = overlay ? overlay->GetRectSize() : Vec2(1.0f, 1.0f);
  // The growth covers both sides, so the leading edge is part of it. With origin 0 and scale 1, a
  // rectangle from 0.2 to 0.7 gets a picture from 0.175 to 0.775.
  sprite_.SetPosition((position - Vec2(kShadowLeadingEdge, kShadowLeadingEdge) - origin) * scale);
  sprite_.SetSize((size + Vec2(kShadowGrowth, kShadowGrowth)) * scale);
  sprite_.Render();
}

// ---- the frozen scene ----

HOMBackgroundCache::~HOMBackgroundCache() { ReleaseCache(); }

void HOMBackgroundCache::OnStart() {
  Graphics* graphics = Graphics::Instance();
  if (cache_ || !graphics) return;
  // A screen of 1366 by 768 asks for a picture of 2048 by 1024. A failed request leaves cache_
  // null, and Update and Render then do nothing.
  cache_ = AcquireImageCache(NextPowerOfTwo(graphics->GetScreenWidth()), NextPowerOfTwo(graphics->GetScreenHeight()),
                             ShadowCaptureDepth(), __FILE__, "HOMBackgroundCache::OnStart", __LINE__);
}

void HOMBackgroundCache::End() {
  ReleaseCache();
  HOMBackgroundEffect::End();
}

void HOMBackgroundCache::ReleaseCache() {
  if (cache_) ReleaseImageCache(cache_);
  // Clearing the pointer keeps the destructor from releasing the picture a second time after End.
  cache_ = nullptr;
}

void HOMBackgroundCache::Update(float /*dt*/) {
  HOMGameState* state = HOMGameState::GetCurrent();
  // BeginRender is tested last, so no early return leaves a begun capture open. When it fails,
  // captured_ stays false and the next update tries again.
  if (!state || captured_ || !cache_ || !cache_->BeginRender()) return;
  cache_->Clear(0);
  DrawSceneWithoutOverlay(*state, GetOverlay());
  cache_->EndRender();
  cache_->SetContentValid(true);
  captured_ = true;
}

void HOMBackgroundCache::Render(const Vec2& /*origin*/, float /*scale*/) {
  Graphics* graphics = Graphics::Instance();
  if (!cache_ || !captured_ || !graphics || cache_->GetWidth() == 0 || cache_->GetHeight() == 0) return;
  cache_->Bind(0);
  // The screen fills the top left of the power-of-two picture.
  const Vec2 screenEnd(static_cast<float>(graphics->GetScreenWidth()) / static_cast<float>(cache_->GetWidth()),
                       static_cast<float>(graphics->GetScreenHeight()) / static_cast<float>(cache_->GetHeight()));
  // For a 1366 by 768 screen in a 2048 by 1024 picture, screenEnd is about (0.667, 0.75), which
  // keeps the unused right and bottom parts off the screen.
  ScreenVertex quad[6];
  MakeQuad(Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), cache_->GetUVScale(Vec2(0.0f, 0.0f)), cache_->GetUVScale(screenEnd),
           0xFFFFFFFFu, quad);
  graphics->DrawVertices(quad, 6, kPrimitiveTriangles);
}

// ---- the fade ----

void HOMBackgroundFade::OnStart() {
  opacity_ = 0.0f;
  fadingIn_ = true;
}

void HOMBackgroundFade::Update(float dt) {
  if (fadingIn_) {
    // Capping at the target lets the opacity land on it exactly, whatever the frame time, which is
    // what IsReady waits for.
    if (opacity_ < target_) opacity_ = std::min(opacity_ + dt * kSpeed, target_);
  } else {
    opacity_ -= dt * kSpeed * kOutFactor;
    // This test has to come before the clamp below, which lifts negative values to 0 and would
    // hide the end of the fade. From 0.67, going out takes a little over 0.22 s.
    if (opacity_ < 0.0f) Finish();
  }
  opacity_ = std::clamp(opacity_, 0.0f, 1.0f);
}

void HOMBackgroundFade::Render(const Vec2& /*origin*/, float /*scale*/) {
  Graphics* graphics = Graphics::Instance();
  if (!graphics) return;
  graphics->SetTexture(0, nullptr);
  DrawScreenQuad(Vec2(1.0f, 1.0f), MakeColorARGB(0.0f, 0.0f, 0.0f, opacity_));
}

bool HOMBackgroundFade::IsReady() const {
  // Tested on both sides, so the fade stops being ready once it has gone out below its target.
  return opacity_ >= target_ - 0.00001f && opacity_ <= target_ + 0.00001f;
}

// ---- the blur ----

const std::vector<HOMBackgroundBlur*>& HOMBackgroundBlur::LiveBlurs() { return LiveBlurList(); }

void HOMBackgroundBlur::ResetLiveBlurs() { LiveBlurList().clear(); }

// The full strength option is read once here, so a later change of it does not reach a blur that
// already exists.
HOMBackgroundBlur::HOMBackgroundBlur(HOMOverlay* overlay, const Settings& settings)
    : HOMBackgroundEffect(overlay),
      settings_(settings),
      maximumOpacity_(ShadowUsesFullBlur() ? 1.0f : settings.maximumOpacity) {
  LiveBlurList().push_back(this);
}

HOMBackgroundBlur::~HOMBackgroundBlur() {
  std::vector<HOMBackgroundBlur*>& blurs = LiveBlurList();
  const auto newest = std::find(blurs.rbegin(), blurs.rend(), this);
  // The search runs from the newest end, and stepping the reverse iterator once before base()
  // makes it point at the found element itself. After ResetLiveBlurs nothing is found and nothing
  // is erased.
  if (newest != blurs.rend()) blurs.erase(std::next(newest).base());
  if (!blurs.empty()) blurs.back()->suppressed_ = false;
}

void HOMBackgroundBlur::Update(float dt) {
  if (suppressed_) return;
  // The first update only clears the flag, so the scene is captured on the next one.
  if (justStarted_) {
    justStarted_ = false;
    return;
  }
  if (!blur_) MakeBlur();
  if (fadingOut_) {
    if (opacity_ > 0.0f) {
      opacity_ -= dt * kOutSpeed;
      if (opacity_ < 0.0f) Finish();
    }
  } else if (opacity_ < maximumOpacity_) {
    opacity_ += dt * kInSpeed;
  }
  // Cuts off the overshoot of the step above and also limits an opacity taken over from another
  // blur to this blur's own maximum.
  opacity_ = std::clamp(opacity_, 0.0f, maximumOpacity_);
  if (blur_->IsStale()) Capture(false);
}

// Runs once per blur: blur_ is set even when there is no graphics or the capture fails, and Update
// relies on that when it uses blur_ afterwards.
void HOMBackgroundBlur::MakeBlur() {
  blur_ = std::make_unique<vfx::VFXBlur>();
  Graphics* graphics = Graphics::Instance();
  if (graphics) {
    blur_->Init(graphics->GetScreenWidth(), graphics->GetScreenHeight(), kBlurCaptureDepth, settings_.scale,
                settings_.passes);
  }
  Capture(true);
  for (HOMBackgroundBlur* other : LiveBlurList()) {
    if (other == this) continue;
    other->suppressed_ = true;
    // Taking the highest opacity among the others avoids a visible jump: a blur opened over one at
    // 0.67 starts at 0.67 instead of 0.
    opacity_ = std::max(opacity_, other->opacity_);
  }
}

void HOMBackgroundBlur::Capture(bool force) {
  Graphics* graphics = Graphics::Instance();
  // The IsCapturing test keeps a capture from starting inside another one.
  if (!blur_ || !graphics || !graphics->IsDeviceUsable() || blur_->IsCapturing()) return;
  if (!force) {
    // Bringing back the saved picture is tried first, and the scene is drawn again only if the
    // blur is still stale after that.
    blur_->RestoreContent();
    if (!blur_->IsStale()) return;
  }
  HOMGameState* state = HOMGameState::GetCurrent();
  // A refused capture returns here, before zoom and filtering are touched, so there is nothing to
  // put back.
  if (!state || !blur_->BeginCapture(0)) return;
  math::Scrolling& scrolling = state->GetScrolling();
  const float zoom = scrolling.GetZoom();
  const bool filtering = graphics->IsLinearFiltering();
  // The scene is drawn at the blur's reduced scale: a zoom of 1.0 with scale 0.25 becomes 0.25.
  // Zoom and filtering belong to the running game, so both must be restored after the drawing.
  if (zoom > 0.0f) scrolling.SetZoom(zoom * settings_.scale);
  graphics->SetLinearFiltering(true);
  DrawSceneWithoutOverlay(*state, GetOverlay());
  graphics->SetLinearFiltering(filtering);
  if (zoom > 0.0f) scrolling.SetZoom(zoom);
  blur_->EndCapture();
  // Saved only after the capture has ended; this is the copy that RestoreContent brings back
  // later.
  blur_->SaveContent();
}

void HOMBackgroundBlur::Render(const Vec2& origin, float scale) {
  if (suppressed_ || !blur_) return;
  // Content lost since the last update gets one attempt at restoring, and without it nothing is
  // drawn this frame.
  if (blur_->IsStale()) {
    blur_->RestoreContent();
    if (blur_->IsStale()) return;
  }
  blur_->SetColour(MakeColorARGB(settings_.red, settings_.green, settings_.blue, opacity_));
  blur_->Render(origin, scale);
}

void HOMBackgroundBlur::End() {
  // Nothing to fade out when another blur shows, when no picture could be had or when none shows yet.
  if (LiveBlurList().size() > 1 || !blur_ || !blur_->GetTarget() || opacity_ < 0.00001f) {
    Finish();
    return;
  }
  fadingOut_ = true;
}

bool HOMBackgroundBlur::IsSeeThrough() const {
  // The presets stop at 0.67 or 0.85, so the scene behind them counts as showing even when they
  // are fully in, unless the full strength option raises the maximum to 1.0.
  return opacity_ < 0.99f || suppressed_ || !blur_ || blur_->IsStale();
}

// ---- the particle shadow ----

HOMBackgroundPart2DShadow::~HOMBackgroundPart2DShadow() {
  if (system_) part2d::Part2DCache::Instance().Release(std::move(system_));
}

void HOMBackgroundPart2DShadow::OnStart() {
  if (GetParameters().empty()) return;
  parameters_.Parse(GetParameters(), true);
  const std::string widgetName = parameters_.GetString("widget", "");
  ui::UIWidget* widget = ui::UIManager::Instance().FindWidget(widgetName);
  if (!widget) {
    LOG_BADDATA("Cannot find " << widgetName << " widget for part2 shadow!");
    // Without a widget no system is acquired, so the effect neither updates nor draws and stays
    // idle until it is ended.
    return;
  }
  widget_ = widget;
  edge_.BuildFromWidget(*widget, 2.0f, 0.0f, true, math::ObjectEdge::RADIAL);
  const std::string file = parameters_.GetString("part2d", "");
  system_ = part2d::Part2DCache::Instance().Acquire(file, 0);
  if (!system_) LOG_BADDATA("Cannot load " << file << " for part2 shadow!");
}

void HOMBackgroundPart2DShadow::Update(float dt) {
  ui::UIWidget* widget = widget_.Get();
  if (!widget || !system_ || !widget->IsVisibleInTree()) return;
  // The burst waits for the first update with the widget visible and uses its position at that
  // moment. It must come before the test for live particles, since a system with nothing spawned
  // would finish at once.
  if (!spawned_) SpawnAlongEdge();
  if (IsFinished()) return;
  system_->Update(dt);
  if (!system_->HasLiveParticles()) Finish();
}

void HOMBackgroundPart2DShadow::SpawnAlongEdge() {
  const Graphics* graphics = Graphics::Instance();
  // The jitter is given in pixels and divided by the screen size to match the 0 to 1 screen
  // coordinates: 10 on a screen 1000 wide shifts a particle by up to 0.01 either way.
  const float jitter = static_cast<float>(parameters_.GetInt("width", 0));
  const float width = graphics && graphics->GetScreenWidth() > 0 ? static_cast<float>(graphics->GetScreenWidth()) : 1.0f;
  const float height =
      graphics && graphics->GetScreenHeight() > 0 ? static_cast<float>(graphics->GetScreenHeight()) : 1.0f;
  Random& random = Random::Instance();
  const Vec2 corner = widget_->GetAbsolutePos();
  for (int index = 0; index < system_->GetGroupCount(); ++index) {
    part2d::Part2DGroup* group = system_->GetGroup(index);
    // A missing group is skipped by the loop condition.
    for (int birth = 0; group && birth < group->GetCapacity(); ++birth) {
      const float dy = random.RangeFloat(-jitter / height, jitter / height);
      const float dx = random.RangeFloat(-jitter / width, jitter / width);
      group->SpawnParticle(corner + edge_.RandomPoint() + Vec2(dx, dy));
    }
  }
  spawned_ = true;
}

void HOMBackgroundPart2DShadow::Render(const Vec2& origin, float scale) {
  if (system_) system_->Render(origin, scale);
}

}  // namespace hom
