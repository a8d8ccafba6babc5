/*
 * Packs an item's colour into ARGB, either as it is or multiplied by the current glow's tint.
 * Nothing is kept between calls, so a changed colour or glow shows at the next one.
 */
#include "hom/items/hom_model_colour.h"

#include "core/vec.h"
#include "hom/items/hom_glow_behavior.h"
#include "hom/items/hom_item.h"

namespace hom {

uint32_t ModelColour(const HOMItem& item) {
  const Vec4& colour = item.GetColor();
  return MakeColorARGB(colour.x, colour.y, colour.z, colour.w);
}

uint32_t ModelOverlayColour(const HOMItem& item) {
  const HOMGlowBehavior* glow = item.GetCurrentGlow();
  const int tint = glow ? glow->GetTint() : -1;
  // A missing glow and a glow whose tint is -1 take the same path: the plain colour, with no
  // unpacking.
  if (tint == -1) return ModelColour(item);
  const Vec4 factor = UnpackColorARGB(static_cast<uint32_t>(tint));
  const Vec4& colour = item.GetColor();
  return MakeColorARGB(colour.x * factor.x, colour.y * factor.y, colour.z * factor.z, colour.w * factor.w);
}

bool GlowDrawsItemNormally(const HOMItem& item) {
  const HOMGlowBehavior* glow = item.GetCurrentGlow();
  return !glow || glow->DrawsItemNormally();
}

}  // namespace hom
