/*
 * Draws background pictures, still or animated. Reading or copying a decal only records the image
 * name; the base Update loads it later, and DrawSprite skips a decal that has no picture yet. Each
 * moving kind alters one thing, such as position, rotation, draw offset, texture corners or alpha,
 * and leaves the rest to the base, so their Update overrides must go on calling BGDecal::Update.
 */
#include "vfx/background/bg_decal.h"

#include <cmath>

#include "core/frame_timer.h"
#include "core/random.h"
#include "graphics/texture_loading.h"
#include "script/scripthelper.h"
#include "script/write_lua.h"
#include "vfx/background/bg_scene.h"

namespace background {

namespace {

// Degrees per second per unit of "Dir" of the rotating decal.
constexpr float kTurnRate = 300.0f;
// The bobbing decal's swing per unit of "Dir", in units of the zoom.
constexpr float kBobReach = 0.1f;
// Texture widths per second per unit of "Dir" of the UV decal; its offset stays below the wrap.
constexpr float kScrollRate = 2.0f;
constexpr float kScrollWrap = 3.0f;
// Radians of the glow's pulse per second of phase.
constexpr float kGlowRate = 1.57f;

bool HasPicture(const ui::UISprite& sprite) {
  return sprite.HasImage() || sprite.GetInstance() != nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// BGDecal

BGDecal::BGDecal(BGScene* scene)
    : BGElement(scene), phase_(Random::Instance().RangeFloat(0.0f, 10.0f)) {
  SetKind(kKindDecal);
}

BGDecal::~BGDecal() = default;

void BGDecal::SetImage(const std::string& name) {
  image_ = name;
  imageLoaded_ = false;
}

void BGDecal::Update(float dt) {
  sprite_.UpdateFrame(dt);
  // While texture loading is suspended the flag stays false, so the load is tried again on each
  // update until it is allowed.
  if (!imageLoaded_ && !g_textureLoadingSuspended.IsOn()) {
    sprite_.Load(image_, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
    if (!sizeFromFile_) sprite_.GetNativeSize(&size_, 1.0f);
    sprite_.SetAdditive(additive_);
    imageLoaded_ = true;
  }
  UpdateRadius();
}

void BGDecal::DrawSprite(Vec2 camera, float zoom, Vec2 offset, bool additive) {
  if (!HasPicture(sprite_)) return;
  sprite_.SetTransform(ScreenPos(camera, zoom) + offset, size_ * zoom, rotation_,
                       AlphaOverWhite(alpha_));
  // Set on each draw because the glow decal passes true whatever the decal's own flag says.
  sprite_.SetAdditive(additive);
  sprite_.RenderRotated();
}

void BGDecal::Render(Vec2 camera, float zoom) { DrawSprite(camera, zoom, Vec2(), additive_); }

void BGDecal::Read(const luaplus::LuaObject& table) {
  image_ = script::GetString(table, "SpriteImg", "");
  // The second copies keep the values as read, for Reset to restore.
  additive_ = additiveRead_ = script::GetBool(table, "Additive", false);
  alpha_ = alphaRead_ = script::GetFloat(table, "Alpha", 1.0f);
  BGElement::Read(table);
  // A table without "Size" leaves the image's native size to the first update.
  sizeFromFile_ = script::GetField(table, "Size").IsTable();
  SetImage(image_);
  UpdateRadius();
}

void BGDecal::Write(WriteLua& writer) const {
  BGElement::Write(writer);
  writer.WriteString("SpriteImg", image_);
  writer.WriteInt("Additive", additive_ ? 1 : 0);
  writer.WriteFloat("Alpha", alpha_);
}

void BGDecal::ReloadResources() { sprite_.Reload(); }

void BGDecal::Reset() {
  alpha_ = alphaRead_;
  additive_ = additiveRead_;
}

bool BGDecal::UsesResource(const std::string& name) const {
  // A substring match: "tree" also finds "bg/tree_01".
  return image_.find(name) != std::string::npos;
}

void BGDecal::CopyFrom(const BGElement& other) {
  BGElement::CopyFrom(other);
  if (const auto* decal = dynamic_cast<const BGDecal*>(&other)) SetImage(decal->image_);
}

// ---------------------------------------------------------------------------------------------
// Moving decals

BGPanDecal::BGPanDecal(BGScene* scene) : BGDecal(scene) { SetKind(kKindPanDecal); }

void BGPanDecal::Update(float dt) {
  pos_ += dir_ * dt;
  const Vec2 camera = SceneCamera();
  if (!IsVisible(camera, SceneZoom())) {
    // A decal out of view re-enters on the side it moves away from, along its stronger axis, with
    // the other coordinate back at home. With camera.x = 2 and a width of 0.3, moving right
    // restarts at x = 1.7 and moving left at 3.0. Equal components take the vertical branch.
    if (std::fabs(dir_.x) > std::fabs(dir_.y)) {
      pos_ = Vec2(dir_.x > 0.0f ? camera.x - size_.x : camera.x + 1.0f, home_.y);
    } else {
      pos_ = Vec2(home_.x, dir_.y > 0.0f ? camera.y - size_.y : camera.y + 1.0f);
    }
  }
  BGDecal::Update(dt);
}

BGRotDecal::BGRotDecal(BGScene* scene) : BGDecal(scene) { SetKind(kKindRotDecal); }

void BGRotDecal::Update(float dt) {
  // Both components add up: dir (0.1, 0.05) over 0.02 s turns 0.15 × 0.02 × 300 = 0.9 degrees.
  rotation_ += (dir_.x + dir_.y) * dt * kTurnRate;
  BGDecal::Update(dt);
}

BGBobDecal::BGBobDecal(BGScene* scene) : BGDecal(scene) { SetKind(kKindBobDecal); }

void BGBobDecal::Update(float dt) {
  phase_ += dt;
  BGDecal::Update(dt);
}

void BGBobDecal::Render(Vec2 camera, float zoom) {
  // Only the drawing is shifted; pos_ stays put. With dir (0, 1) and zoom 1 the decal swings 0.1
  // either way, once in about 6.3 s.
  const float swing = std::sin(phase_) * kBobReach * zoom;
  DrawSprite(camera, zoom, dir_ * swing, IsAdditive());
}

BGUVDecal::BGUVDecal(BGScene* scene, const FrameTimer* timer)
    : BGDecal(scene), timer_(timer ? timer : &FrameTimer::Instance()) {
  SetKind(kKindUVDecal);
}

void BGUVDecal::Update(float dt) {
  phase_ += dt;
  BGDecal::Update(dt);
}

void BGUVDecal::Render(Vec2 camera, float zoom) {
  // Advances per Render call by the timer's delta, not in Update; dir.x = 0.5 scrolls one texture
  // width per second.
  uvOffset_ += dir_ * (kScrollRate * timer_->GetDeltaTime());
  // Takes off three whole widths, so 3.02 becomes 0.02 and the offset does not grow without end.
  if (uvOffset_.x > kScrollWrap) uvOffset_.x -= kScrollWrap;
  if (uvOffset_.y > kScrollWrap) uvOffset_.y -= kScrollWrap;
  const Vec2 uv1 = sprite_.GetUV1();
  const Vec2 uv2 = sprite_.GetUV2();
  sprite_.SetUV(uv1 + uvOffset_, uv2 + uvOffset_);
  BGDecal::Render(camera, zoom);
  // Put back exactly, so that the corners do not drift by rounding.
  sprite_.SetUV(uv1, uv2);
}

BGGlowDecal::BGGlowDecal(BGScene* scene) : BGDecal(scene) { SetKind(kKindGlowDecal); }

void BGGlowDecal::Update(float dt) {
  phase_ += dt;
  BGDecal::Update(dt);
}

void BGGlowDecal::Render(Vec2 camera, float zoom) {
  // Swings between 0.5 and 1.0, since the sine is scaled to ±0.25 around 0.75; one pulse lasts
  // about 4 s.
  SetAlpha(std::sin(phase_ * kGlowRate) * 0.25f + 0.75f);
  DrawSprite(camera, zoom, Vec2(), true);
}

}  // namespace background
