#pragma once

#include <memory>
#include <string>

#include "core/math_counter.h"
#include "core/vec.h"
#include "hom/items/hom_glow_behavior.h"
#include "ui/ui_sprite.h"

namespace part2d {
class Part2DSystem;
struct Part2DParticle;
}  // namespace part2d

namespace cutscene {
class VFXEntry;
}

namespace hom {

class HOMItem;

// The glow kinds an item's "GlowFX", "SelectedFX" and GLOW_ITEM name. Each kind keeps its
// numbers from construction; the params text (the description's bracket part) is read by Setup
// or Start where a kind takes one. Drawing "the item" means the owner's Draw (or DrawOverlay)
// with the arguments given; a kind that changes an owner field (alpha, scale, colour) for one
// call puts it back right after. Main thread only.

// "default", "glow": a pulsing additive halo. Rises 20 per second while its owner is drawn
// glowing and falls 10 per second, so it fades within 0.1 s once the owner stops glowing and then
// ends by itself (Stop leaves it running). Params: the peak alpha (1 when empty).
class HOMItemGlowDefault : public HOMGlowBehavior {
 public:
  static constexpr float kRate = 10.0f;
  static constexpr float kRiseFactor = 2.0f;

  explicit HOMItemGlowDefault(HOMItem* owner) : HOMGlowBehavior("default", owner) {}
  void Setup() override;
  void Start() override;
  void Stop() override {}
  void Update(float dt) override;
  void OnHoverDraw() override;
  // White with alpha (sin(3 t) × 0.25 + 1) × intensity × peak alpha, t the frame timer's total.
  int GetColor() const override;

  float GetIntensity() const { return intensity_; }

 private:
  float intensity_ = 0.0f;
  float peakAlpha_ = 1.0f;
};

// "spec_glow" and its six tints: a steady cross-fade between the item and a tinted additive copy,
// the phase bouncing between 0.1 and 0.9 at 1.5 per second.
class HOMItemGlowSpec : public HOMGlowBehavior {
 public:
  static constexpr float kSpeed = 1.5f;
  static constexpr float kLowPhase = 0.1f;
  static constexpr float kHighPhase = 0.9f;

  // Tint 0 white, then red, green, blue, cyan, magenta, yellow.
  HOMItemGlowSpec(HOMItem* owner, int tint) : HOMGlowBehavior("spec_glow", owner), tint_(tint) {}
  void Update(float dt) override;
  // The item with alpha 1 − phase.
  bool DrawInstead(const Vec2& position, const Vec2& offset, float zoom) override;
  // The tint with alpha phase.
  int GetColor() const override;

  float GetPhase() const { return phase_; }

 private:
  float phase_ = kHighPhase;
  float direction_ = -1.0f;
  int tint_;
};

// "highlight_s", "highlight", "highlight_f": a white additive copy fading in and out at the
// kind's speed; a stopped highlight stays running until it has faded.
class HOMItemGlowHighlight : public HOMGlowBehavior {
 public:
  HOMItemGlowHighlight(HOMItem* owner, float speed) : HOMGlowBehavior("highlight", owner), speed_(speed) {}
  void Start() override;
  void Stop() override { on_ = false; }
  void Update(float dt) override;
  int GetColor() const override;

  float GetIntensity() const { return intensity_; }
  float GetSpeed() const { return speed_; }

 protected:
  // The colorize and spectral tints: 0 white, 1 red, 2 green, 3 blue, 4 rose at 0.4, 5 lime at
  // 0.7, 6 yellow, each with alpha intensity (times the factor).
  int TintColour(int tint) const;

 private:
  float intensity_ = 0.0f;
  float speed_;
  bool on_ = false;
};

// "colorize_r", "colorize_g", "colorize_b", "colorize_r2", "colorize_g2", "colorize_y": a highlight
// in tints 1 to 6.
class HOMItemGlowColorize : public HOMItemGlowHighlight {
 public:
  static constexpr float kSpeed = 10.0f;

  HOMItemGlowColorize(HOMItem* owner, int tint) : HOMItemGlowHighlight(owner, kSpeed), tint_(tint) {}
  int GetColor() const override { return TintColour(tint_); }

 private:
  int tint_;
};

// "spectral", "spectral_r", "spectral_g", "spectral_b": a highlight in tints 0 to 3 that fades
// the item out as it fades in, leaving only the tinted copy at full intensity.
class HOMItemGlowSpectral : public HOMItemGlowHighlight {
 public:
  static constexpr float kSpeed = 10.0f;

  HOMItemGlowSpectral(HOMItem* owner, int tint) : HOMItemGlowHighlight(owner, kSpeed), tint_(tint) {}
  bool DrawInstead(const Vec2& position, const Vec2& offset, float zoom) override;
  int GetColor() const override { return TintColour(tint_); }

 private:
  int tint_;
};

// "float": the item lifts by 5 screen pixels up and left over a shadow of itself, rising 4 and
// sinking 8 per second; it may give way only once nearly down (intensity below 0.05).
class HOMItemGlowFloat : public HOMGlowBehavior {
 public:
  static constexpr float kLiftPixels = -5.0f;
  static constexpr float kShadowAlpha = 0.75f;
  static constexpr float kRiseSpeed = 4.0f;
  static constexpr float kSinkSpeed = 8.0f;
  static constexpr float kGrowth = 0.05f;
  static constexpr float kSettled = 0.05f;

  explicit HOMItemGlowFloat(HOMItem* owner) : HOMGlowBehavior("float", owner) {}
  void Start() override;
  void Stop() override { on_ = false; }
  void Update(float dt) override;
  // The shadow: black at 0.75 × intensity, grown by 0.05 × intensity.
  bool DrawInstead(const Vec2& position, const Vec2& offset, float zoom) override;
  // The item lifted through its overlay pass, white while listed as glowing.
  bool DrawAfter(const Vec2& position, const Vec2& offset, float zoom) override;
  bool IsAdditive() const override { return false; }
  bool GetExtent(Vec2* extent) const override;
  bool CanHandOverTo(const HOMGlowBehavior* other) const override;
  bool CanTakeOverFrom(const HOMGlowBehavior* other) const override;

  float GetIntensity() const { return intensity_; }

 private:
  float intensity_ = 0.0f;
  bool on_ = false;
};

// "sprite": another picture (the params) drawn in the item's place while the glow runs. A picture
// that does not load leaves the item undrawn.
class HOMItemGlowSprite : public HOMGlowBehavior {
 public:
  explicit HOMItemGlowSprite(HOMItem* owner) : HOMGlowBehavior("sprite", owner) {}
  void Setup() override;
  bool DrawInstead(const Vec2& /*position*/, const Vec2& /*offset*/, float /*zoom*/) override { return true; }
  bool DrawAfter(const Vec2& position, const Vec2& offset, float zoom) override;

  ui::UISprite& GetPicture() { return picture_; }

 protected:
  // The picture where the owner would be, in the colour given.
  void DrawPicture(ui::UISprite& picture, const Vec2& position, const Vec2& offset, float zoom, uint32_t colour);

  ui::UISprite picture_;
};

// "postcat": a variant of the owner's own picture named by a suffix (the params): "door.png"
// with "_open" shows "door_open.png" cut to the item's size, a sheet sprite gets the suffix
// appended. Derived again at every start, so that it follows the owner's current picture.
class HOMItemGlowPostcat : public HOMItemGlowSprite {
 public:
  explicit HOMItemGlowPostcat(HOMItem* owner) : HOMItemGlowSprite(owner) {}
  void Setup() override;
  void Start() override;

  // The variant's name for a picture name; isPlainName is in and out: whether it is a sheet sprite.
  static std::string VariantName(const std::string& picture, const std::string& suffix, bool* isPlainName);

 private:
  void DerivePicture();
};

// "animate": a biped owner switches to the animation the params name while the glow runs, and
// back afterwards. Owners of other kinds only switch the glow's running flag.
class HOMItemGlowAnimate : public HOMGlowBehavior {
 public:
  explicit HOMItemGlowAnimate(HOMItem* owner) : HOMGlowBehavior("animate", owner) {}
  void Setup() override;
  void Start() override;
  void Stop() override;
  bool DrawAfter(const Vec2& /*position*/, const Vec2& /*offset*/, float /*zoom*/) override { return true; }

 private:
  bool IsBipedOwner() const;

  std::string savedAnimation_;
};

// "throb": the item swells by a tenth and back, three half-beats a second.
class HOMItemGlowThrob : public HOMGlowBehavior {
 public:
  static constexpr float kSpeed = 3.0f;
  static constexpr float kSwell = 0.1f;
  static constexpr float kSettled = 0.05f;

  explicit HOMItemGlowThrob(HOMItem* owner) : HOMGlowBehavior("throb", owner) {}
  void Start() override;
  void Update(float dt) override;
  // Snapped to whole pixels only while at rest, so that the swell moves smoothly.
  bool DrawInstead(const Vec2& position, const Vec2& offset, float zoom) override;
  bool DrawAfter(const Vec2& /*position*/, const Vec2& /*offset*/, float /*zoom*/) override { return true; }
  int GetColor() const override;
  bool IsAdditive() const override { return false; }
  bool CanHandOverTo(const HOMGlowBehavior* /*other*/) const override { return phase_ < kSettled; }
  bool CanTakeOverFrom(const HOMGlowBehavior* /*other*/) const override { return phase_ < kSettled; }

  float GetPhase() const { return phase_; }

 private:
  float phase_ = 0.0f;
  float direction_ = 1.0f;
};

// "partfx", "partfx_in": a particle effect ("effects/" + params + ".p2d" from the particle
// cache) emitting over the item's box while the glow runs; after a stop it runs until its
// particles are gone. "partfx_in" kills every particle born outside the owner's hit test. A file
// that does not load leaves a glow that only runs. The system goes back to the cache with the glow.
class HOMItemGlowParticles : public HOMGlowBehavior {
 public:
  enum class Confine { kNone, kInsideItem };

  HOMItemGlowParticles(HOMItem* owner, Confine confine);
  ~HOMItemGlowParticles() override;
  void Setup() override;
  void Start() override;
  void Stop() override;
  void Update(float dt) override;
  bool DrawAfter(const Vec2& position, const Vec2& offset, float zoom) override;
  bool IsAdditive() const override { return false; }

  part2d::Part2DSystem* GetSystem() const { return system_.get(); }

 private:
  static void KillOutsideOwner(part2d::Part2DParticle* particle, void* glow);

  std::unique_ptr<part2d::Part2DSystem> system_;
  Confine confine_;
  bool emitting_ = false;
};

// "outline": the item over a black copy of itself 8 screen pixels wider and higher.
class HOMItemGlowOutline : public HOMGlowBehavior {
 public:
  static constexpr float kOutlinePixels = 8.0f;

  explicit HOMItemGlowOutline(HOMItem* owner) : HOMGlowBehavior("outline", owner) {}
  // The first start with a positive owner size measures the factor.
  void Start() override;
  bool DrawInstead(const Vec2& position, const Vec2& offset, float zoom) override;
  bool DrawAfter(const Vec2& position, const Vec2& offset, float zoom) override;
  bool IsAdditive() const override { return false; }

  float GetScaleFactor() const { return factor_; }

 private:
  float factor_ = 1.0f;
  bool needsSize_ = true;
};

// "button": a normal and a pressed picture (params "normal,pressed"; "," ";" or "|") drawn in the
// item's place, the pressed one while the mouse's left button is down.
class HOMItemGlowButton : public HOMItemGlowSprite {
 public:
  explicit HOMItemGlowButton(HOMItem* owner) : HOMItemGlowSprite(owner) {}
  void Setup() override;
  bool DrawAfter(const Vec2& position, const Vec2& offset, float zoom) override;

  ui::UISprite& GetPressedPicture() { return pressed_; }

 private:
  ui::UISprite pressed_;
};

// "bobbing": the item bobs up and down (params "amplitude,speed": 8 screen pixels once a second
// by default); it gives way only at a rest point of its swing.
class HOMItemGlowBobbing : public HOMGlowBehavior {
 public:
  static constexpr float kAmplitudePixels = 8.0f;
  static constexpr float kCyclesPerSecond = 1.0f;

  explicit HOMItemGlowBobbing(HOMItem* owner) : HOMGlowBehavior("bobbing", owner) {}
  void Start() override;
  void Update(float dt) override;
  bool DrawInstead(const Vec2& position, const Vec2& offset, float zoom) override;
  bool DrawAfter(const Vec2& /*position*/, const Vec2& /*offset*/, float /*zoom*/) override { return true; }
  int GetColor() const override;
  bool IsAdditive() const override { return false; }
  bool CanHandOverTo(const HOMGlowBehavior* /*other*/) const override { return IsAtRest(); }
  bool CanTakeOverFrom(const HOMGlowBehavior* /*other*/) const override { return IsAtRest(); }

  // The vertical offset now, in normalised units.
  float GetOffset() const;
  // Just wrapped, or at the top, middle or end of a cycle.
  bool IsAtRest() const;

 private:
  float phase_ = 0.0f;
  float amplitude_ = kAmplitudePixels;
  float speed_ = kCyclesPerSecond;
  bool wrapped_ = false;
};

// "video": a video owner plays another clip (the params) while the glow runs and returns to its
// own clip when stopped. Owners of other kinds only switch the glow's running flag.
class HOMItemGlowVideo : public HOMGlowBehavior {
 public:
  explicit HOMItemGlowVideo(HOMItem* owner) : HOMGlowBehavior("video", owner) {}
  ~HOMItemGlowVideo() override;
  void Start() override;
  void Stop() override;
  bool DrawAfter(const Vec2& /*position*/, const Vec2& /*offset*/, float /*zoom*/) override { return true; }

 private:
  static void OnClipEnded(cutscene::VFXEntry* entry, void* glow, void* userData);

  std::string savedClip_;
  bool playing_ = false;
  bool listening_ = false;
};

// "jiggle_click": a click on a sprite owner shakes it through a fixed list of angles (times the
// params' amplitude, 1 when empty), a step at most every 0.15 s for 0.7 s, and puts its rotation
// back. A click while it shakes changes nothing. Owners of other kinds only switch the flag.
class HOMItemGlowJiggle : public HOMGlowBehavior {
 public:
  static constexpr float kDuration = 0.7f;
  static constexpr float kStepTime = 0.15f;
  static constexpr int kAngleCount = 6;
  static const float kAngles[kAngleCount];

  explicit HOMItemGlowJiggle(HOMItem* owner) : HOMGlowBehavior("jiggle_click", owner), counter_(kDuration) {}
  void Setup() override;
  void Start() override;
  void Stop() override {}
  // Cut short by another glow: the rotation goes back, so that the item is not left tilted and
  // the next click jiggles again.
  void HandOver() override;
  void OnUse() override;
  void Update(float dt) override;
  bool DrawInstead(const Vec2& position, const Vec2& offset, float zoom) override;
  bool DrawAfter(const Vec2& /*position*/, const Vec2& /*offset*/, float /*zoom*/) override { return true; }

  bool IsJiggling() const { return jiggling_; }

 private:
  bool IsSpriteOwner() const;
  void Finish();

  math::Counter counter_;
  float lastStep_ = 0.0f;
  float savedRotation_ = 0.0f;
  float amplitude_ = 1.0f;
  int step_ = 0;
  bool jiggling_ = false;
};

// Registers the 35 glow keywords in their order.
void RegisterItemGlowKinds(HOMGlowFactory& factory);

}  // namespace hom
