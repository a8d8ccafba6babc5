#pragma once

#include <cstdint>

namespace hom {

class HOMItem;

// The colours the model kinds (biped, vertex animation) draw an item with, as ARGB.
// The item's colour as it is; its alpha field counts, the item's fade alpha does not.
uint32_t ModelColour(const HOMItem& item);
// The same multiplied, channel by channel (alpha too), by the current glow's tint when it has one.
uint32_t ModelOverlayColour(const HOMItem& item);
// Whether the current glow still lets the item draw normally (true without a glow).
bool GlowDrawsItemNormally(const HOMItem& item);

}  // namespace hom
