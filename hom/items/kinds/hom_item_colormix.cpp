/*
 * Draws an object whose colour is the average of a list, either by tinting one picture or by
 * stacking a tinted background and three additive light layers. SetImage decides between the two
 * from the brackets in its text, and the loops over layers follow that choice through
 * GetLayerCount. The mixer caches its result, so an edit to the list shows only after the dirty
 * flag is raised. Hit tests use the background layer alone, which both forms have.
 */
#include "hom/items/kinds/hom_item_colormix.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/string_utils.h"
#include "hom/items/hom_item_factory.h"
#include "hom/items/hom_item_sprite.h"

namespace hom {
namespace {

// The layers' picture suffixes, in layer order.
constexpr const char* kColorMixSuffixes[HOMItemColorMix::kLayerCount] = {"_bg", "_b", "_g", "_r"};
// Rotations up to this size, in either direction, count as none in HitTest.
constexpr float kColorMixNoRotation = 0.001f;

}  // namespace

const Vec4& ColorMixer::GetColor() {
  if (!dirty) return mixed_;
  dirty = false;
  // Answered apart because the average below divides by the number of entries.
  if (colours.empty()) {
    mixed_ = defaultColour_;
    return mixed_;
  }
  Vec4 sum(0.0f, 0.0f, 0.0f, 0.0f);
  for (const Entry& entry : colours) {
    sum.x += entry.colour.x;
    sum.y += entry.colour.y;
    sum.z += entry.colour.z;
    sum.w += entry.colour.w;
  }
  const float share = 1.0f / static_cast<float>(colours.size());
  // Clamped after averaging, so an entry above 1 still counts in full: 1.5 and 0.1 give 0.8, while
  // 1.5 and 0.9 give 1.2, cut to 1.
  mixed_ = Vec4(std::clamp(sum.x * share, 0.0f, 1.0f), std::clamp(sum.y * share, 0.0f, 1.0f),
                std::clamp(sum.z * share, 0.0f, 1.0f), std::clamp(sum.w * share, 0.0f, 1.0f));
  return mixed_;
}

// White is the neutral default: with an empty list the mix multiplies by 1 and leaves the item's
// own tint unchanged.
HOMItemColorMix::HOMItemColorMix(HOMRoom* room) : HOMItem(room), mixer_(Vec4(1.0f, 1.0f, 1.0f, 1.0f)) {}

void HOMItemColorMix::Init(const std::string& name, const std::string& image, int x, int y, int width, int height,
                           int layer, const std::string& params) {
  HOMItem::Init(name, image, x, y, width, height, layer, params);
  SetImageFromInit(name, image, params);
}

void HOMItemColorMix::SetImage(const std::string& text) {
  const auto [picture, parameter] = SplitBrackets(text, '[', ']');
  HOMItem::SetImage(picture);
  // Set before the loop, whose bound depends on it. "vase[x]" loads vase_bg, vase_b, vase_g and
  // vase_r; plain "vase" loads one picture, and any pictures left in the upper layers are no
  // longer reached.
  single_ = parameter.empty();
  for (int layer = 0; layer < GetLayerCount(); ++layer) {
    const std::string name = single_ ? picture : picture + kColorMixSuffixes[layer];
    // A picture that does not load leaves its layer empty: it draws and hits nothing.
    layers_[layer].Load(ResolveImagePath(name), Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
    layers_[layer].SetPosition(GetPosition(Placement::kAbsolute));
    layers_[layer].SetSize(GetSize());
  }
}

void HOMItemColorMix::Update(float dt) {
  // A pause freezes the pictures' frames, but the base update still runs.
  if (!IsPaused()) {
    for (int layer = 0; layer < GetLayerCount(); ++layer) layers_[layer].UpdateFrame(dt);
  }
  HOMItem::Update(dt);
}

void HOMItemColorMix::PrepareDraw(const Vec2& offset, float zoom) {
  for (int layer = 0; layer < GetLayerCount(); ++layer) {
    PlaceItemSprite(layers_[layer], GetPosition(Placement::kAbsolute), GetSize(), GetScale(), offset, zoom);
  }
}

uint32_t HOMItemColorMix::GetLayerColour(Layer layer) {
  const Vec4& mix = mixer_.GetColor();
  const Vec4& tint = GetColor();
  // The three alphas multiply, so a zero in any of them makes every layer fully transparent.
  const float alpha = GetAlpha() * tint.w * mix.w;
  // Light layers stay white and carry the mix in their opacity: a mix of (0.5, 0.25, 1, 1) with a
  // white tint and full alpha gives red 0.5, green 0.25 and blue 1. The background takes the mix
  // as its colour instead.
  switch (layer) {
    case kBlue:
      return MakeColorARGB(1.0f, 1.0f, 1.0f, alpha * mix.z * tint.z);
    case kGreen:
      return MakeColorARGB(1.0f, 1.0f, 1.0f, alpha * mix.y * tint.y);
    case kRed:
      return MakeColorARGB(1.0f, 1.0f, 1.0f, alpha * mix.x * tint.x);
    default:
      return MakeColorARGB(mix.x * tint.x, mix.y * tint.y, mix.z * tint.z, alpha);
  }
}

void HOMItemColorMix::Draw(const Vec2& position, const Vec2& offset, float zoom) {
  for (int layer = 0; layer < GetLayerCount(); ++layer) {
    // The background comes first because the additive layers brighten what is already drawn
    // beneath them.
    const ItemSpriteBlend blend = layer == kBackground ? ItemSpriteBlend::kNormal : ItemSpriteBlend::kAdditive;
    DrawItemSprite(*this, layers_[layer], position, GetSize(), GetRotation(), GetScale(),
                   GetLayerColour(static_cast<Layer>(layer)), blend, offset, zoom, ItemSpritePivot::kRotationCentre);
  }
}

bool HOMItemColorMix::HitTest(const Vec2& point) {
  if (!HOMItem::HitTest(point)) return false;
  // Inside a running mini-game the item is hit wherever its rectangle is.
  if (IsInActiveMinigame()) return true;
  ui::UISprite& background = layers_[kBackground];
  const float tolerance = GetClickTolerance();
  const bool rotated = std::fabs(GetRotation()) > kColorMixNoRotation;
  if (!rotated) {
    // Without a mask, which SetActive builds, the layer's whole rectangle counts.
    return background.GetMask() ? background.HitTestMask(point, false, tolerance)
                                : background.HitTestRect(point, false, tolerance);
  }
  // The rotated tests take the layer's centre as its position.
  const Vec2 position = background.GetPosition();
  const float rotation = background.GetRotation();
  background.SetRotation(GetRotation());
  // A corner at (100, 50) with size (40, 20) becomes the centre (120, 60).
  background.SetPosition(position + background.GetSize() * 0.5f);
  background.RefreshMask();
  const bool hit = background.GetMask() ? background.HitTestMask(point, true, tolerance)
                                        : background.HitTestRect(point, true, tolerance);
  // Put back whatever the result; otherwise the next rotated test would add another half size to
  // the position.
  background.SetPosition(position);
  background.SetRotation(rotation);
  return hit;
}

void HOMItemColorMix::SetActive(bool on) {
  ui::UISprite& background = layers_[kBackground];
  // An existing mask is kept, so switching the item off and on does not build it again.
  if (on && background.HasImage() && !background.GetMask()) background.BuildMask();
  HOMItem::SetActive(on);
}

void RegisterColorMixItemKind(HOMItemFactory& factory) {
  factory.Register("colormix", [](HOMRoom* room) { return std::make_unique<HOMItemColorMix>(room); });
}

}  // namespace hom
