/*
 * Shows a vertex animation as a room item, pinned to one point of the item's rectangle. Init loads
 * the animation and reads the anchor, and Update advances it. Draw and DrawOverlay share one
 * animation instance, so each sets the highlight flags and colour afresh before rendering through
 * DrawAnimation.
 */
#include "hom/items/hom_item_vertex_anim.h"

#include "core/string_utils.h"
#include "hom/data/item_data.h"
#include "hom/items/hom_item_factory.h"
#include "hom/items/hom_light_loading.h"
#include "hom/items/hom_model_colour.h"

namespace hom {

HOMItemVertexAnim::HOMItemVertexAnim(HOMRoom* room) : HOMItem(room) {}

void HOMItemVertexAnim::Init(const std::string& name, const std::string& image, int x, int y, int width,
                             int height, int layer, const std::string& params) {
  // While light loading is on, the animation named by params is not set here.
  if (!LightLoading::IsOn() && !params.empty()) SetImage(params);
  HOMItem::Init(name, image, x, y, width, height, layer, params);
  // Needs info_; without a record the anchor keeps its bottom-centre default.
  if (info_) anchor_ = AnchorOf(info_->Properties.GetString("anchor", ""));
}

int HOMItemVertexAnim::AnchorOf(const std::string& text) {
  static const char* const kNames[] = {"top", "left", "right", "center"};
  const std::string lower = ToLower(text);
  for (int i = 0; i < 4; ++i) {
    // The order of kNames must match the Anchor enum from 1 up: "right" is index 2 and returns 3,
    // kRightMiddle.
    if (lower == kNames[i]) return i + 1;
  }
  return kBottomCentre;
}

Vec2 HOMItemVertexAnim::AnchorPoint(const Vec2& position) const {
  const Vec2& size = GetSize();
  switch (anchor_) {
    case kTopCentre:
      return position + Vec2(size.x * 0.5f, 0.0f);
    case kLeftMiddle:
      return position + Vec2(0.0f, size.y * 0.5f);
    case kRightMiddle:
      return position + Vec2(size.x, size.y * 0.5f);
    case kCentre:
      return position + size * 0.5f;
    default:
      // For position (0.2, 0.4) and size (0.2, 0.1), bottom centre is (0.3, 0.5).
      return position + Vec2(size.x * 0.5f, size.y);
  }
}

void HOMItemVertexAnim::SetImage(const std::string& name) {
  HOMItem::SetImage(name);
  vertexAnim_.SetAnimation(name);
}

void HOMItemVertexAnim::Update(float dt) {
  // Pausing or hiding the item freezes the animation on its current frame, while the base update
  // still runs.
  if (!IsPaused() && IsVisibleFlagSet()) vertexAnim_.Update(dt);
  HOMItem::Update(dt);
}

void HOMItemVertexAnim::DrawAnimation(const Vec2& position, const Vec2& offset, float zoom, uint32_t colour) {
  // Colour is held by each object, so it is rewritten on every pass; otherwise the overlay's
  // colour would carry into the next normal draw.
  for (const auto& object : vertexAnim_.GetObjects()) object->colour = colour;
  vertexAnim_.position = AnchorPoint(position);
  vertexAnim_.Render(offset, zoom);
}

void HOMItemVertexAnim::Draw(const Vec2& position, const Vec2& offset, float zoom) {
  vertexAnim_.highlight = false;
  vertexAnim_.secondHighlight = false;
  DrawAnimation(position, offset, zoom, ModelColour(*this));
}

void HOMItemVertexAnim::DrawOverlay(const Vec2& position, const Vec2& offset, float zoom) {
  vertexAnim_.highlight = GlowDrawsItemNormally(*this);
  vertexAnim_.secondHighlight = false;
  DrawAnimation(position, offset, zoom, ModelOverlayColour(*this));
}

bool HOMItemVertexAnim::HitTest(const Vec2& point) {
  // The shape is picked only when the hotspot does not decide.
  return HotspotDecides() || vertexAnim_.PickObject(point) != nullptr;
}

void RegisterVertexAnimItemKind(HOMItemFactory& factory) {
  factory.Register("vanim", [](HOMRoom* room) -> std::unique_ptr<HOMItem> {
    return std::make_unique<HOMItemVertexAnim>(room);
  });
}

}  // namespace hom
