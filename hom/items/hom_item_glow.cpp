/*
 * Implements the looks an item can take on while glowing, each a behaviour tied to an owner item,
 * and registers them under keywords. Start resets a behaviour, Update moves its phase or intensity
 * and often reports through SetRunning whether anything is left to show, and GetColor or the
 * drawing hooks turn that value into pixels. Several hooks draw the owner again with another
 * alpha, scale or colour, borrowed through GlowOwnerLook so that nothing sticks. Behaviours that
 * change the owner's image or rotation save the old value and put it back themselves.
 */
#include "hom/items/hom_item_glow.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "core/frame_timer.h"
#include "core/log.h"
#include "core/random.h"
#include "core/string_utils.h"
#include "graphics/screen.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_sprite.h"
#include "hom/items/kinds/hom_item_vfxentry.h"
#include "ui/input/mouse_manager.h"
#include "vfx/bones/biped_instance.h"
#include "vfx/particles/particle_cache.h"
#include "vfx/particles/particle_group.h"
#include "vfx/particles/particle_system.h"

namespace hom {
namespace {

// The sine runs at 3 radians per second, about 2.1 seconds a cycle, and the depth makes the factor
// swing between 0.75 and 1.25.
constexpr float kGlowPulseSpeed = 3.0f;
constexpr float kGlowPulseDepth = 0.25f;
constexpr float kTwoPi = 6.28318f;
// Snapping is left on only while a throb is this close to rest.
constexpr float kThrobSnapPhase = 0.00001f;
const Vec4 kGlowWhite(1.0f, 1.0f, 1.0f, 1.0f);
const Vec4 kGlowBlack(0.0f, 0.0f, 0.0f, 1.0f);
constexpr uint32_t kGlowOpaqueWhite = 0xFFFFFFFFu;

float Unit(float value) { return std::clamp(value, 0.0f, 1.0f); }

float DecimalOr(const std::string& text, float fallback) {
  // The fallback serves empty text only; text that is not a number gives 0 from atof.
  return text.empty() ? fallback : static_cast<float>(std::atof(text.c_str()));
}

// The glow hooks return a signed int, so the packed colour is cast with its bits kept.
int ArgbOf(const Vec4& colour) { return static_cast<int>(MakeColorARGB(colour.x, colour.y, colour.z, colour.w)); }

// The owner's colour with its alpha times the owner's alpha.
uint32_t GlowItemColour(const HOMItem& owner) {
  const Vec4& colour = owner.GetColor();
  return MakeColorARGB(colour.x, colour.y, colour.z, colour.w * owner.GetAlpha());
}

// White while the item registry lists the owner as glowing, else the owner's colour.
Vec4 GlowListedColour(const HOMItem& owner) { return owner.IsGlowing() ? kGlowWhite : owner.GetColor(); }

// Changes the owner's alpha, scale and colour for one drawing call and puts them back after it.
class GlowOwnerLook {
 public:
  // Must be built before the owner is changed, since it reads the values it will restore. The
  // restoring happens in the destructor and so covers every way out of the drawing method.
  explicit GlowOwnerLook(HOMItem& owner)
      : owner_(owner), alpha_(owner.GetAlpha()), scale_(owner.GetScale()), colour_(owner.GetColor()) {}
  ~GlowOwnerLook() {
    owner_.SetAlpha(alpha_);
    owner_.SetScale(scale_);
    owner_.SetColor(colour_);
  }
  GlowOwnerLook(const GlowOwnerLook&) = delete;
  GlowOwnerLook& operator=(const GlowOwnerLook&) = delete;

  float Scale() const { return scale_; }

 private:
  HOMItem& owner_;
  float alpha_;
  float scale_;
  Vec4 colour_;
};

}  // namespace

// ---- default ----

void HOMItemGlowDefault::Setup() { peakAlpha_ = DecimalOr(GetParams(), 1.0f); }

void HOMItemGlowDefault::Start() {
  // Running but still invisible: the intensity rises only through OnHoverDraw, and Update leaves
  // the running flag alone while it is 0.
  SetRunning(true);
  intensity_ = 0.0f;
}

void HOMItemGlowDefault::OnHoverDraw() {
  // Update takes kRate per second away all the time, so with equal frame times a hovered item
  // gains (kRiseFactor - 1) * kRate per second and fades at kRate once the hovering stops.
  intensity_ = Unit(intensity_ + kRiseFactor * kRate * GetFrameTimer().GetDeltaTime());
}

void HOMItemGlowDefault::Update(float dt) {
  if (!IsRunning() || intensity_ <= 0.0f) return;
  intensity_ -= dt * kRate;
  // The sign is read before the clamp below, which would turn a negative value into 0 and keep the
  // glow running. A forced glow stays running even when faded out.
  SetRunning(intensity_ >= 0.0f || GetOwner()->IsGlowForced());
  intensity_ = Unit(intensity_);
}

int HOMItemGlowDefault::GetColor() const {
  const float pulse = std::sin(kGlowPulseSpeed * GetFrameTimer().GetTotalTime()) * kGlowPulseDepth + 1.0f;
  // At intensity 0.6 the pulse moves the alpha between 0.45 and 0.75; at full intensity the upper
  // part of the swing is cut off at 1.
  const float alpha = Unit(pulse * Unit(intensity_));
  // A peak above 1 would wrap the alpha byte.
  return ArgbOf(Vec4(1.0f, 1.0f, 1.0f, Unit(alpha * peakAlpha_)));
}

// ---- spec_glow ----

void HOMItemGlowSpec::Update(float dt) {
  phase_ += direction_ * kSpeed * dt;
  if (phase_ > kHighPhase || phase_ < kLowPhase) direction_ = -direction_;
  // The clamp puts an overshoot back on the bound, so the turned direction leads inwards. Without
  // it a short next step could leave the phase outside and turn the direction again.
  phase_ = std::clamp(phase_, kLowPhase, kHighPhase);
}

bool HOMItemGlowSpec::DrawInstead(const Vec2& position, const Vec2& offset, float zoom) {
  HOMItem& owner = *GetOwner();
  GlowOwnerLook look(owner);
  // The owner fades by as much as GetColor's tint gains: at phase 0.3 it is drawn with alpha 0.7
  // and the tint has 0.3.
  owner.SetAlpha(1.0f - phase_);
  owner.Draw(position, offset, zoom);
  return true;
}

int HOMItemGlowSpec::GetColor() const {
  // In order white, red, green, blue, cyan, magenta and yellow; the alpha of 0 is a placeholder
  // that the phase replaces. The index is clamped to the table's seven entries.
  static const Vec4 kSpecTints[] = {{1, 1, 1, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0},
                                    {0, 1, 1, 0}, {1, 0, 1, 0}, {1, 1, 0, 0}};
  Vec4 colour = kSpecTints[std::clamp(tint_, 0, 6)];
  colour.w = phase_;
  return ArgbOf(colour);
}

// ---- highlight, colorize, spectral ----

void HOMItemGlowHighlight::Start() {
  SetRunning(true);
  intensity_ = 0.0f;
  on_ = true;
}

void HOMItemGlowHighlight::Update(float dt) {
  // The intensity moves by speed_ per second, so a speed of 4 takes a quarter of a second from 0
  // to 1. After on_ is cleared it falls at the same speed, and the glow counts as running until it
  // reaches 0.
  intensity_ = Unit(intensity_ + (on_ ? dt : -dt) * speed_);
  SetRunning(on_ || intensity_ > 0.0f);
}

int HOMItemGlowHighlight::GetColor() const { return ArgbOf(Vec4(1.0f, 1.0f, 1.0f, intensity_)); }

int HOMItemGlowHighlight::TintColour(int tint) const {
  struct TintEntry {
    Vec4 colour;
    float alphaFactor;
  };
  static const TintEntry kHighlightTints[] = {
      {{1.0f, 1.0f, 1.0f, 0.0f}, 1.0f},   {{1.0f, 0.0f, 0.0f, 0.0f}, 1.0f},
      {{0.0f, 1.0f, 0.0f, 0.0f}, 1.0f},   {{0.0f, 0.0f, 1.0f, 0.0f}, 1.0f},
      {{0.98f, 0.22f, 0.35f, 0.0f}, 0.4f}, {{0.4f, 0.9f, 0.07f, 0.0f}, 0.7f},
      {{1.0f, 1.0f, 0.0f, 0.0f}, 1.0f}};
  const TintEntry& entry = kHighlightTints[std::clamp(tint, 0, 6)];
  Vec4 colour = entry.colour;
  // The factor weakens single tints: entry 4 at intensity 0.5 gets alpha 0.2, where entry 1 gets
  // 0.5.
  colour.w = intensity_ * entry.alphaFactor;
  return ArgbOf(colour);
}

bool HOMItemGlowSpectral::DrawInstead(const Vec2& position, const Vec2& offset, float zoom) {
  // At full intensity the owner's alpha would be 0, so the draw is saved; the result is the same
  // true as after drawing.
  if (GetIntensity() >= 1.0f) return true;
  HOMItem& owner = *GetOwner();
  GlowOwnerLook look(owner);
  owner.SetAlpha(1.0f - GetIntensity());
  owner.Draw(position, offset, zoom);
  return true;
}

// ---- float ----

void HOMItemGlowFloat::Start() {
  SetRunning(true);
  intensity_ = 0.0f;
  on_ = true;
}

void HOMItemGlowFloat::Update(float dt) {
  // Rising and sinking have separate speeds, and the range stays 0 to 1 for the offsets and scales
  // multiplied by it below.
  intensity_ = Unit(intensity_ + (on_ ? kRiseSpeed * dt : -kSinkSpeed * dt));
  SetRunning(on_ || intensity_ > 0.0f);
}

bool HOMItemGlowFloat::DrawInstead(const Vec2& position, const Vec2& offset, float zoom) {
  HOMItem& owner = *GetOwner();
  GlowOwnerLook look(owner);
  // This pass is the shadow: the owner in black at its unlifted place, growing darker and larger
  // as the intensity rises. DrawAfter then puts the lifted picture over it.
  owner.SetColor(kGlowBlack);
  owner.SetAlpha(kShadowAlpha * intensity_);
  owner.SetScale(look.Scale() + kGrowth * intensity_);
  owner.Draw(position, offset, zoom);
  return true;
}

bool HOMItemGlowFloat::DrawAfter(const Vec2& position, const Vec2& offset, float zoom) {
  HOMItem& owner = *GetOwner();
  GlowOwnerLook look(owner);
  owner.SetColor(GlowListedColour(owner));
  // The same growth as the shadow's, so the two keep matching sizes while the lift moves them
  // apart.
  owner.SetScale(look.Scale() + kGrowth * intensity_);
  owner.DrawOverlay(position + ScreenPixels(kLiftPixels, kLiftPixels) * intensity_, offset, zoom);
  return true;
}

bool HOMItemGlowFloat::GetExtent(Vec2* extent) const {
  // The extent is left untouched when false is returned.
  if (!IsRunning()) return false;
  *extent = ScreenPixels(kLiftPixels, kLiftPixels) * intensity_;
  return true;
}

// Switching is allowed only near rest, where lift, growth and shadow are small enough not to jump.
bool HOMItemGlowFloat::CanHandOverTo(const HOMGlowBehavior* /*other*/) const { return intensity_ < kSettled; }

bool HOMItemGlowFloat::CanTakeOverFrom(const HOMGlowBehavior* /*other*/) const { return intensity_ < kSettled; }

// ---- sprite, postcat, button ----

void HOMItemGlowSprite::Setup() {
  // Without a param the picture stays without an image, and DrawAfter then draws nothing.
  if (GetParams().empty()) return;
  HOMItem& owner = *GetOwner();
  picture_.Load(owner.ResolveImagePath(GetParams()), Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
  picture_.SetSize(owner.GetSize());
}

void HOMItemGlowSprite::DrawPicture(ui::UISprite& picture, const Vec2& position, const Vec2& offset, float zoom,
                                    uint32_t colour) {
  const HOMItem& owner = *GetOwner();
  DrawItemSprite(owner, picture, position, owner.GetSize(), owner.GetRotation(), owner.GetScale(), colour,
                 ItemSpriteBlend::kNormal, offset, zoom, ItemSpritePivot::kSpriteCentre);
}

bool HOMItemGlowSprite::DrawAfter(const Vec2& position, const Vec2& offset, float zoom) {
  // The colour is taken from the owner on each draw, so a fading owner fades this picture too.
  if (picture_.HasImage()) DrawPicture(picture_, position, offset, zoom, GlowItemColour(*GetOwner()));
  return true;
}

void HOMItemGlowPostcat::Setup() {
  if (GetParams().empty()) {
    // Only logged: the work goes on with an empty suffix, which makes the variant's name the same
    // as the owner's own picture.
    LOG_BADDATA("Error! Glowfx 'postcat' has empty param for item " << GetOwner()->GetName() << " !!");
  }
  DerivePicture();
}

void HOMItemGlowPostcat::Start() {
  SetRunning(true);
  // Derived again at each start because the owner's image may have changed since Setup.
  DerivePicture();
}

std::string HOMItemGlowPostcat::VariantName(const std::string& picture, const std::string& suffix,
                                            bool* isPlainName) {
  // The suffix goes before the extension: "door.png" with "_hot" gives "door_hot.png", while the
  // plain name "door" gives "door_hot". A name without a dot is marked as plain for the caller,
  // which then skips the cutting by native size.
  if (*isPlainName) return picture + suffix;
  const size_t dot = picture.rfind('.');
  if (dot == std::string::npos) {
    *isPlainName = true;
    return picture + suffix;
  }
  return picture.substr(0, dot) + suffix + picture.substr(dot);
}

void HOMItemGlowPostcat::DerivePicture() {
  HOMItem& owner = *GetOwner();
  bool isPlainName = false;
  const std::string own = owner.GetImageFile(&isPlainName);
  const std::string name = VariantName(own, GetParams(), &isPlainName);
  picture_.Load(name, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
  if (!picture_.HasImage()) return;
  const Vec2 size = owner.GetSize();
  if (isPlainName) {
    picture_.SetSize(size);
    return;
  }
  Vec2 native;
  picture_.GetNativeSize(&native, 1.0f);
  // Guards the divisions below; the picture then keeps the size and texture range it was loaded
  // with.
  if (native.x <= 0.0f || native.y <= 0.0f) return;
  // The variant is cut to the item's size, as the owner's own picture is.
  picture_.SetSize(size);
  // For an item of 60 by 80 and a variant of 100 by 80, the texture range ends at 0.6 and 1.0. An
  // item larger than the variant is limited to 1, so the picture is stretched, not repeated.
  picture_.SetUV(Vec2(0.0f, 0.0f), Vec2(Unit(size.x / native.x), Unit(size.y / native.y)));
}

void HOMItemGlowButton::Setup() {
  const std::vector<std::string> names = Tokenize(GetParams(), ",;|", true);
  HOMItem& owner = *GetOwner();
  ui::UISprite* pictures[] = {&picture_, &pressed_};
  // The first name is the normal picture and the second the pressed one; further names are
  // ignored.
  for (size_t i = 0; i < names.size() && i < 2; ++i) {
    pictures[i]->Load(owner.ResolveImagePath(names[i]), Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
    pictures[i]->SetSize(owner.GetSize());
  }
}

bool HOMItemGlowButton::DrawAfter(const Vec2& position, const Vec2& offset, float zoom) {
  const input::PointerState* mouse = input::MouseManager::Instance().GetPointer(0);
  const bool down = mouse && mouse->buttons[0].down;
  // A button with no pressed picture keeps the normal one while the mouse is down; a missing
  // pointer counts as not pressed.
  ui::UISprite& picture = down && pressed_.HasImage() ? pressed_ : picture_;
  if (!picture.HasImage()) return true;
  const HOMItem& owner = *GetOwner();
  const uint32_t colour = owner.IsGlowing() ? kGlowOpaqueWhite : GlowItemColour(owner);
  DrawPicture(picture, position, offset, zoom, colour);
  return true;
}

// ---- animate ----

bool HOMItemGlowAnimate::IsBipedOwner() const { return GetOwner()->GetTypeName() == "biped"; }

void HOMItemGlowAnimate::Setup() {
  if (!IsBipedOwner()) return;
  // The cast from an untyped pointer rests on the type check above: only a biped's effect object
  // may be read as a BipedInstance.
  if (const auto* biped = static_cast<const BipedInstance*>(GetOwner()->GetEffectObject())) {
    savedAnimation_ = biped->GetAnimationName();
  }
}

void HOMItemGlowAnimate::Start() {
  SetRunning(true);
  if (IsBipedOwner() && !GetParams().empty()) GetOwner()->SetImage(GetParams());
}

void HOMItemGlowAnimate::Stop() {
  SetRunning(false);
  // Goes back to the animation noted in Setup, not to one set between Setup and Start.
  if (IsBipedOwner() && !GetParams().empty()) GetOwner()->SetImage(savedAnimation_);
}

// ---- throb ----

void HOMItemGlowThrob::Start() {
  SetRunning(true);
  // Only the phase restarts; the direction carries over from the last run, and at phase 0 a
  // downward direction turns round in the first Update.
  phase_ = 0.0f;
}

void HOMItemGlowThrob::Update(float dt) {
  // The phase runs as a triangle between 0 and 1. Setting it exactly to the bound on arrival drops
  // the overshoot, so a long frame cannot push the swell past its limit.
  if (direction_ > 0.0f) {
    phase_ += kSpeed * dt;
    if (phase_ >= 1.0f) {
      phase_ = 1.0f;
      direction_ = -1.0f;
    }
  } else {
    phase_ -= kSpeed * dt;
    if (phase_ <= 0.0f) {
      phase_ = 0.0f;
      direction_ = 1.0f;
    }
  }
}

bool HOMItemGlowThrob::DrawInstead(const Vec2& position, const Vec2& offset, float zoom) {
  HOMItem& owner = *GetOwner();
  GlowOwnerLook look(owner);
  // Pixel snapping is a setting of the whole screen, so the old value is kept and put back after
  // this one draw; otherwise everything drawn later would inherit the throb's choice.
  const uint8_t snap = g_screen.pixelSnap;
  g_screen.pixelSnap = std::fabs(phase_) <= kThrobSnapPhase ? 1 : 0;
  // Added to the owner's scale, not multiplied: with scale 1 the peak is 1 + kSwell.
  owner.SetScale(look.Scale() + kSwell * phase_);
  if (owner.IsGlowing()) owner.SetColor(kGlowWhite);
  owner.Draw(position, offset, zoom);
  g_screen.pixelSnap = snap;
  return true;
}

int HOMItemGlowThrob::GetColor() const { return ArgbOf(GetOwner()->GetColor()); }

// ---- particles ----

HOMItemGlowParticles::HOMItemGlowParticles(HOMItem* owner, Confine confine)
    : HOMGlowBehavior("partfx", owner), confine_(confine) {}

HOMItemGlowParticles::~HOMItemGlowParticles() {
  if (!system_) return;
  // The system goes back to a shared cache and may outlive this glow, so the callback holding this
  // pointer is cleared first.
  system_->SetSpawnCallback(nullptr, nullptr);
  part2d::Part2DCache::Instance().Release(std::move(system_));
}

void HOMItemGlowParticles::Setup() {
  if (GetParams().empty()) return;
  system_ = part2d::Part2DCache::Instance().Acquire("effects/" + GetParams() + ".p2d", 0);
  // For the confined variant each birth is tested against the owner; system_ may be null here, and
  // the other methods check for that.
  if (system_ && confine_ == Confine::kInsideItem) system_->SetSpawnCallback(&KillOutsideOwner, this);
}

void HOMItemGlowParticles::KillOutsideOwner(part2d::Part2DParticle* particle, void* glow) {
  HOMItem& owner = *static_cast<HOMItemGlowParticles*>(glow)->GetOwner();
  // Marked rather than cleared: the group counts its live particles, and a dying particle goes
  // in the system update that follows the birth, before anything is drawn.
  if (!owner.HitTest(particle->position)) particle->dying = true;
}

void HOMItemGlowParticles::Start() {
  SetRunning(true);
  emitting_ = true;
}

void HOMItemGlowParticles::Stop() {
  // With a system, running stays set until Update finds no live particle. Without one, Update
  // returns at once and would never clear it, so it is cleared here.
  emitting_ = false;
  if (system_) {
    system_->Reset();
  } else {
    SetRunning(false);
  }
}

void HOMItemGlowParticles::Update(float dt) {
  if (!system_) return;
  if (emitting_) {
    const HOMItem& owner = *GetOwner();
    const Vec2 box = owner.GetBoundingSize();
    // Centres the bounding box on the item: with a size of 100 and a box of 140, the corner lies
    // 20 before the item's position.
    const Vec2 corner = owner.GetPosition(Placement::kAbsolute) + (owner.GetSize() - box) * 0.5f;
    system_->Emit(dt, corner, box, true);
    Random& random = Random::Instance();
    for (int index = 0; index < system_->GetGroupCount(); ++index) {
      part2d::Part2DGroup& group = *system_->GetGroup(index);
      // Each group is topped up to its capacity every frame, at random places in the box. The
      // number of free places is read once, before the spawning changes the live count.
      for (int free = group.GetCapacity() - group.GetLiveCount(); free > 0; --free) {
        group.SpawnParticle(corner + random.RangeVec2(Vec2(), box));
      }
    }
  }
  // Runs after the spawning so that births marked as dying are gone before Render, and before the
  // live count is read for the running flag.
  system_->Update(dt);
  SetRunning(emitting_ || system_->HasLiveParticles());
}

bool HOMItemGlowParticles::DrawAfter(const Vec2& /*position*/, const Vec2& offset, float zoom) {
  // The position is not needed: particles are born at absolute places and keep their own.
  if (system_) system_->Render(offset, zoom);
  return true;
}

// ---- outline ----

void HOMItemGlowOutline::Start() {
  SetRunning(true);
  const Vec2 size = GetOwner()->GetSize();
  // The factor is worked out once. If the owner has no size yet, needsSize_ stays set and a later
  // Start tries again.
  if (!needsSize_ || size.x <= 0.0f || size.y <= 0.0f) return;
  const Vec2 border = ScreenPixels(kOutlinePixels, kOutlinePixels);
  // The larger ratio wins, so the shorter side also grows by the full border: a size of 100 by 50
  // with a border of 4 gives 1.04 and 1.08, and 1.08 is used.
  factor_ = std::max((border.x + size.x) / size.x, (border.y + size.y) / size.y);
  needsSize_ = false;
}

bool HOMItemGlowOutline::DrawInstead(const Vec2& position, const Vec2& offset, float zoom) {
  HOMItem& owner = *GetOwner();
  GlowOwnerLook look(owner);
  // The enlarged black copy goes underneath; DrawAfter covers its middle with the owner in its
  // normal look, leaving the rim.
  owner.SetColor(kGlowBlack);
  owner.SetScale(look.Scale() * factor_);
  owner.Draw(position, offset, zoom);
  return true;
}

bool HOMItemGlowOutline::DrawAfter(const Vec2& position, const Vec2& offset, float zoom) {
  GetOwner()->Draw(position, offset, zoom);
  return true;
}

// ---- bobbing ----

void HOMItemGlowBobbing::Start() {
  SetRunning(true);
  phase_ = 0.0f;
  // Marks the start as a rest point, so IsAtRest holds before the first Update.
  wrapped_ = true;
  const std::vector<std::string> pieces = Tokenize(GetParams(), ",", true);
  // The params read "amplitude,speed", and a missing piece keeps the present value: "5,0.5" means
  // 5 pixels and one bob in 2 seconds.
  if (!pieces.empty()) amplitude_ = DecimalOr(pieces[0], amplitude_);
  if (pieces.size() > 1) speed_ = DecimalOr(pieces[1], speed_);
}

void HOMItemGlowBobbing::Update(float dt) {
  wrapped_ = false;
  phase_ += dt * speed_;
  // A loop, since a long frame can pass several bobs: from 0.9 with a step of 1.5 the phase is 2.4
  // and comes down to 0.4 in two rounds.
  while (phase_ > 1.0f) {
    phase_ -= 1.0f;
    wrapped_ = true;
  }
}

float HOMItemGlowBobbing::GetOffset() const {
  // The sine gives a swing from -amplitude_ to +amplitude_ in pixels, which ScreenPixels turns
  // into screen units.
  return ScreenPixels(0.0f, std::sin(phase_ * kTwoPi) * amplitude_).y;
}

bool HOMItemGlowBobbing::IsAtRest() const {
  // The sine crosses 0 at phases 0, 0.5 and 1. A single frame can jump over the narrow window near
  // the wrap, so wrapped_ counts that frame as rest too.
  return wrapped_ || phase_ < 0.01f || phase_ > 0.99f || (phase_ >= 0.499f && phase_ <= 0.501f);
}

bool HOMItemGlowBobbing::DrawInstead(const Vec2& position, const Vec2& offset, float zoom) {
  HOMItem& owner = *GetOwner();
  GlowOwnerLook look(owner);
  if (owner.IsGlowing()) owner.SetColor(kGlowWhite);
  // The drawing position, not the position relative to a parent: a child item would otherwise
  // bob away from where it is drawn.
  owner.Draw(position + Vec2(0.0f, GetOffset()), offset, zoom);
  return true;
}

int HOMItemGlowBobbing::GetColor() const { return ArgbOf(GetOwner()->GetColor()); }

// ---- video ----

namespace {

// The owner as a video item; null for other kinds, and while the owner is being destroyed (its
// video part is gone by then).
HOMItemVideo* GlowVideoOwner(HOMItem* owner) { return dynamic_cast<HOMItemVideo*>(owner); }

}  // namespace

HOMItemGlowVideo::~HOMItemGlowVideo() {
  if (!listening_) return;
  if (HOMItemVideo* video = GlowVideoOwner(GetOwner())) video->VideoEnded.RemoveListener(this);
}

void HOMItemGlowVideo::Start() {
  SetRunning(true);
  HOMItemVideo* video = GlowVideoOwner(GetOwner());
  if (!video) return;
  // The clip's name has to be read before SetImage replaces it, as Stop uses it to go back.
  savedClip_ = video->GetEntryName();
  video->SetImage(GetParams());
  video->VideoEnded.SetListener(this, &OnClipEnded, nullptr);
  // Stays set after Stop, so the destructor still knows there is a listener to remove.
  listening_ = true;
  playing_ = true;
}

void HOMItemGlowVideo::Stop() {
  playing_ = false;
  SetRunning(false);
  HOMItemVideo* video = GlowVideoOwner(GetOwner());
  // Loading is skipped if the saved clip is the one already set.
  if (video && !savedClip_.empty() && savedClip_ != video->GetEntryName()) video->SetImage(savedClip_);
}

void HOMItemGlowVideo::OnClipEnded(cutscene::VFXEntry* /*entry*/, void* glow, void* /*userData*/) {
  auto* self = static_cast<HOMItemGlowVideo*>(glow);
  // A clip that ends while the glow is still playing leaves it running; only an end reported after
  // Stop clears the flag.
  if (!self->playing_) self->SetRunning(false);
}

// ---- jiggle ----

const float HOMItemGlowJiggle::kAngles[kAngleCount] = {-8.289704f, 8.859031f, -11.346674f,
                                                      6.116337f,  -11.029278f, 0.0f};

bool HOMItemGlowJiggle::IsSpriteOwner() const { return GetOwner()->GetTypeName() == "sprite"; }

void HOMItemGlowJiggle::Setup() { amplitude_ = DecimalOr(GetParams(), 1.0f); }

void HOMItemGlowJiggle::OnUse() {
  // A use during a jiggle is ignored: starting again would save a tilted angle as the rotation to
  // return to.
  if (!jiggling_) Start();
}

void HOMItemGlowJiggle::Start() {
  SetRunning(true);
  // Other kinds of owner count as running but are not turned.
  if (!IsSpriteOwner()) return;
  counter_.remaining = counter_.duration;
  // Time is measured by what remains, so starting from the full duration puts the first turn one
  // kStepTime into the countdown.
  lastStep_ = kDuration;
  savedRotation_ = GetOwner()->GetRotation();
  step_ = 0;
  jiggling_ = true;
}

void HOMItemGlowJiggle::HandOver() {
  // Finish comes first because it restores the rotation; otherwise the owner would stay tilted
  // under the next glow.
  if (jiggling_) Finish();
  SetRunning(false);
}

void HOMItemGlowJiggle::Finish() {
  jiggling_ = false;
  SetRunning(false);
  GetOwner()->SetRotation(savedRotation_, RotationTarget::kViaState);
}

void HOMItemGlowJiggle::Update(float dt) {
  counter_.Update(dt);
  if (!jiggling_) return;
  // At most one angle is taken per Update, and only after kStepTime has passed since the last. The
  // index test stops reading past the table when time remains after the final angle.
  if (lastStep_ >= counter_.remaining + kStepTime && step_ < kAngleCount) {
    // The angle replaces the rotation instead of adding to it: with amplitude 2 the first step
    // sets about -16.58, whatever the owner had before.
    GetOwner()->SetRotation(amplitude_ * kAngles[step_++], RotationTarget::kViaState);
    // Uses the time actually reached, so a late frame shifts the later steps instead of bunching
    // them.
    lastStep_ = counter_.remaining;
  }
  if (counter_.remaining < 0.0f) Finish();
}

bool HOMItemGlowJiggle::DrawInstead(const Vec2& position, const Vec2& offset, float zoom) {
  // False hands the drawing back to the caller when no jiggle is under way.
  if (!jiggling_) return false;
  GetOwner()->Draw(position, offset, zoom);
  return true;
}

// ---- the keywords ----

namespace {

template <typename Kind>
HOMGlowBehavior* MakeGlow(HOMItem* owner) {
  // Each maker is a plain function of the same signature, as Register takes, and hands the caller
  // a newly allocated object to own.
  return new Kind(owner);
}

template <typename Kind, int kTint>
HOMGlowBehavior* MakeTintedGlow(HOMItem* owner) {
  return new Kind(owner, kTint);
}

// Speeds in tenths per second, as a template argument.
template <int kTenths>
HOMGlowBehavior* MakeHighlightGlow(HOMItem* owner) {
  return new HOMItemGlowHighlight(owner, static_cast<float>(kTenths) / 10.0f);
}

template <HOMItemGlowParticles::Confine kConfine>
HOMGlowBehavior* MakeParticleGlow(HOMItem* owner) {
  return new HOMItemGlowParticles(owner, kConfine);
}

// The base class itself serves as the glow that has no behaviour of its own.
HOMGlowBehavior* MakePlainGlow(HOMItem* owner) { return new HOMGlowBehavior("none", owner); }

}  // namespace

void RegisterItemGlowKinds(HOMGlowFactory& factory) {
  using Confine = HOMItemGlowParticles::Confine;
  factory.Register("default", &MakeGlow<HOMItemGlowDefault>);
  factory.Register("glow", &MakeGlow<HOMItemGlowDefault>);
  // The template numbers are tenths: 40 is a speed of 4 per second, a full rise in a quarter of a
  // second; 20 takes half a second and 200 a twentieth.
  factory.Register("highlight", &MakeHighlightGlow<40>);
  factory.Register("highlight_s", &MakeHighlightGlow<20>);
  factory.Register("highlight_f", &MakeHighlightGlow<200>);
  // The tint numbers are positions in a colour table, so reordering a table means changing the
  // numbers here as well.
  factory.Register("colorize_r", &MakeTintedGlow<HOMItemGlowColorize, 1>);
  factory.Register("colorize_g", &MakeTintedGlow<HOMItemGlowColorize, 2>);
  factory.Register("colorize_b", &MakeTintedGlow<HOMItemGlowColorize, 3>);
  factory.Register("colorize_r2", &MakeTintedGlow<HOMItemGlowColorize, 4>);
  factory.Register("colorize_g2", &MakeTintedGlow<HOMItemGlowColorize, 5>);
  factory.Register("colorize_y", &MakeTintedGlow<HOMItemGlowColorize, 6>);
  factory.Register("spectral", &MakeTintedGlow<HOMItemGlowSpectral, 0>);
  factory.Register("spectral_r", &MakeTintedGlow<HOMItemGlowSpectral, 1>);
  factory.Register("spectral_g", &MakeTintedGlow<HOMItemGlowSpectral, 2>);
  factory.Register("spectral_b", &MakeTintedGlow<HOMItemGlowSpectral, 3>);
  factory.Register("float", &MakeGlow<HOMItemGlowFloat>);
  factory.Register("sprite", &MakeGlow<HOMItemGlowSprite>);
  factory.Register("postcat", &MakeGlow<HOMItemGlowPostcat>);
  factory.Register("animate", &MakeGlow<HOMItemGlowAnimate>);
  factory.Register("throb", &MakeGlow<HOMItemGlowThrob>);
  factory.Register("partfx", &MakeParticleGlow<Confine::kNone>);
  factory.Register("partfx_in", &MakeParticleGlow<Confine::kInsideItem>);
  // These seven follow the order of kSpecTints, from white at 0 to yellow at 6.
  factory.Register("spec_glow", &MakeTintedGlow<HOMItemGlowSpec, 0>);
  factory.Register("spec_glow_r", &MakeTintedGlow<HOMItemGlowSpec, 1>);
  factory.Register("spec_glow_g", &MakeTintedGlow<HOMItemGlowSpec, 2>);
  factory.Register("spec_glow_b", &MakeTintedGlow<HOMItemGlowSpec, 3>);
  factory.Register("spec_glow_c", &MakeTintedGlow<HOMItemGlowSpec, 4>);
  factory.Register("spec_glow_m", &MakeTintedGlow<HOMItemGlowSpec, 5>);
  factory.Register("spec_glow_y", &MakeTintedGlow<HOMItemGlowSpec, 6>);
  factory.Register("outline", &MakeGlow<HOMItemGlowOutline>);
  factory.Register("button", &MakeGlow<HOMItemGlowButton>);
  factory.Register("bobbing", &MakeGlow<HOMItemGlowBobbing>);
  factory.Register("video", &MakeGlow<HOMItemGlowVideo>);
  factory.Register("jiggle_click", &MakeGlow<HOMItemGlowJiggle>);
  factory.Register("none", &MakePlainGlow);
}

}  // namespace hom
