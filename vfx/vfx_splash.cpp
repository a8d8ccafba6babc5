/*
 * Shows a room through growing shapes laid over a picture. Setup takes the render target,
 * AddPrimitive makes the shapes, and each shape stays at size zero until its own Start gives it an
 * end size. Update advances the shapes' timers and redraws the room into the target; Draw then
 * puts down the picture and, over it, each shape as a fan of slices textured from that target. A
 * shape's kind matters to the drawing just through Reach, its outline at an angle.
 */
#include "vfx/vfx_splash.h"

#include <strings.h>

#include <algorithm>
#include <cmath>

#include "core/hash_name.h"
#include "core/param_set.h"
#include "core/random.h"
#include "graphics/graphics.h"
#include "graphics/image_cache.h"
#include "graphics/quad_builder.h"
#include "graphics/screen.h"

namespace vfx {

namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;
constexpr uint32_t kClearWhite = 0x00FFFFFFu;

class CirclePrimitive : public VFXSplashPrimitive {
 public:
  float Reach(float /*angle*/) const override { return 1.0f; }
};

// The rectangle of the size about the centre.
class RectanglePrimitive : public VFXSplashPrimitive {
 public:
  // The distance to the side of a unit square: 1 at 0 degrees, about 1.414 at 45. The larger of
  // the two never drops below about 0.707, so the division is sound.
  float Reach(float angle) const override {
    return 1.0f / std::max(std::fabs(std::cos(angle)), std::fabs(std::sin(angle)));
  }
};

// A circle whose edge swells into lobes of random phases; the second kind has twice the lobes
// and sharper ones.
class InkblotPrimitive : public VFXSplashPrimitive {
 public:
  InkblotPrimitive(int lobes, float wobble) : lobes_(lobes), wobble_(wobble) { Scatter(); }

  // The current values serve as defaults, so items left out keep them. The phases are drawn anew
  // at each call, which changes the outline even for the same text.
  void SetParams(const std::string& text) override {
    const num::ParamSet params(text);
    lobes_ = std::clamp(params.GetInt("lobes", lobes_), 1, 32);
    wobble_ = std::clamp(params.GetFloat("wobble", wobble_), 0.0f, 0.9f);
    Scatter();
  }
  float Reach(float angle) const override {
    // Both waves run a whole number of times round the circle, so the outline closes on itself.
    // Their sum stays within 1.5 either way, hence the division: a wobble of 0.3 gives a reach
    // between 0.7 and 1.3, and the limit of 0.9 keeps it above zero.
    const float swell = std::sin(static_cast<float>(lobes_) * angle + phases_[0]) +
                        0.5f * std::sin(static_cast<float>(lobes_ * 2 + 1) * angle + phases_[1]);
    return 1.0f + wobble_ * swell / 1.5f;
  }

 private:
  void Scatter() {
    for (float& phase : phases_) phase = Random::Instance().RangeFloat(0.0f, kTwoPi);
  }

  int lobes_;
  float wobble_;
  float phases_[2] = {0.0f, 0.0f};
};

bool SameKind(const std::string& kind, const char* name) { return strcasecmp(kind.c_str(), name) == 0; }

int TargetSide(int pixels) { return NextPowerOfTwo(std::max(2, pixels)); }

}  // namespace

void VFXSplashPrimitive::Start(float scaleX, float scaleY, float growth) {
  startSize_ = Vec2(0.0f, 0.0f);
  endSize_ = Vec2(scaleX * growth, scaleY * growth);
  // Rewinds the timer but keeps its duration, so a different duration has to be set before this
  // call.
  timer_.remaining = timer_.duration;
}

Vec2 VFXSplashPrimitive::GetSize() const { return startSize_ + (endSize_ - startSize_) * timer_.GetProgress(); }

VFXSplash::VFXSplash(int width, int height) : width_(width), height_(height) {}

VFXSplash::~VFXSplash() {
  if (target_) ReleaseImageCache(target_);
}

void VFXSplash::Setup() {
  // A repeated call keeps the target already held.
  if (!target_) {
    target_ = AcquireImageCache(TargetSide(width_), TargetSide(height_), 32, "vfx_splash", "VFXSplash::Setup", __LINE__);
  }
}

VFXSplashPrimitive* VFXSplash::AddPrimitive(const std::string& kind) {
  std::unique_ptr<VFXSplashPrimitive> primitive;
  if (SameKind(kind, "sprite")) {
    primitive = std::make_unique<RectanglePrimitive>();
  } else if (SameKind(kind, "circle")) {
    primitive = std::make_unique<CirclePrimitive>();
  } else if (SameKind(kind, "inkblot")) {
    primitive = std::make_unique<InkblotPrimitive>(5, 0.3f);
  } else if (SameKind(kind, "inkblot2")) {
    primitive = std::make_unique<InkblotPrimitive>(9, 0.45f);
  } else {
    return nullptr;
  }
  // The duration is copied here; changing the splash's own later affects just the shapes added
  // after that.
  primitive->SetDuration(duration_);
  primitives_.push_back(std::move(primitive));
  // The splash owns the shape, and the pointer stays valid as more are added because the vector
  // moves just the owning pointers.
  return primitives_.back().get();
}

void VFXSplash::Update(float dt) {
  for (const auto& primitive : primitives_) primitive->Update(dt);
  if (!target_) return;
  target_->Clear(0xFF000000u);
  // The shapes have already grown by this point, so their timing does not depend on the target.
  if (!target_->BeginRender()) return;
  DrawRoom();
  target_->EndRender();
}

void VFXSplash::Draw(const Vec2& position, float scale) {
  if (!IsReady()) return;
  DrawPicture();
  for (const auto& primitive : primitives_) DrawPrimitive(*primitive, position, scale);
}

void VFXSplash::DrawPrimitive(const VFXSplashPrimitive& primitive, const Vec2& position, float scale) {
  Graphics* graphics = Graphics::Instance();
  const Vec2 size = primitive.GetSize();
  // Also skips a shape that has not been started, as both its sizes are zero.
  if (!graphics || !target_ || (size.x <= 0.0f && size.y <= 0.0f)) return;
  // The size is in screen widths; heights are stretched so that a circle stays round.
  const float aspect = g_screen.height > 0 ? g_screen.widthOverHeight : 1.0f;
  const Vec2 uvScale(static_cast<float>(g_screen.width) / static_cast<float>(target_->GetWidth()),
                     static_cast<float>(g_screen.height) / static_cast<float>(target_->GetHeight()));
  const Vec2 centre = position + primitive.GetPosition() * scale;
  auto point = [&](float angle, float factor) {
    const float reach = primitive.Reach(angle) * factor;
    return centre + Vec2(std::cos(angle) * size.x * reach, std::sin(angle) * size.y * reach * aspect) * scale;
  };
  // Two quads a segment, slice and rim, of six vertices each.
  vertices_.resize(static_cast<size_t>(kSegments) * 12);
  auto uvOf = [&](const Vec2& p) { return Vec2(p.x * uvScale.x, p.y * uvScale.y); };
  const uint32_t fanColours[4] = {kOpaqueWhite, kOpaqueWhite, kOpaqueWhite, kOpaqueWhite};
  // In corner order inner, outer, inner, outer; the outer colour is still white, so just the alpha
  // fades across the rim.
  const uint32_t rimColours[4] = {kOpaqueWhite, kClearWhite, kOpaqueWhite, kClearWhite};
  size_t count = 0;
  for (int i = 0; i < kSegments; ++i) {
    const float a0 = kTwoPi * static_cast<float>(i) / kSegments;
    const float a1 = kTwoPi * static_cast<float>(i + 1) / kSegments;
    // The slice from the centre (a quad with its two left corners on the centre), then the rim.
    const Vec2 fan[4] = {centre, centre, point(a0, 1.0f), point(a1, 1.0f)};
    const Vec2 rim[4] = {fan[2], point(a0, 1.0f + kRim), fan[3], point(a1, 1.0f + kRim)};
    // The uvs come from the points' places on the screen, not from the shape, so the room stands
    // still while the outline grows over it.
    const Vec2 fanUV[4] = {uvOf(fan[0]), uvOf(fan[1]), uvOf(fan[2]), uvOf(fan[3])};
    const Vec2 rimUV[4] = {uvOf(rim[0]), uvOf(rim[1]), uvOf(rim[2]), uvOf(rim[3])};
    count += static_cast<size_t>(MakeCornerQuad(&vertices_[count], fanUV, fan, fanColours));
    count += static_cast<size_t>(MakeCornerQuad(&vertices_[count], rimUV, rim, rimColours));
  }
  target_->Bind(0);
  graphics->DrawVertices(vertices_.data(), static_cast<int>(count), kPrimitiveTriangles);
}

}  // namespace vfx
