#pragma once

#include <cstdint>

#include "core/vec.h"

namespace ui {
class UISprite;
}

namespace hom {

class HOMItem;

// How DrawItemSprite blends the sprite.
enum class ItemSpriteBlend { kNormal, kAdditive };
// What a rotated sprite turns about: its own centre or the item's rotation centre.
enum class ItemSpritePivot { kSpriteCentre, kRotationCentre };

// Shows the item's image in the sprite (fly-to transitions, mini-game item animations): a file
// image is sized to the item and, without texture corners of the item's own, shown at its
// native size cut to the item's rectangle. False when the sprite got no image. Main thread only.
bool LoadItemSprite(ui::UISprite& sprite, HOMItem& item);

// Lays the sprite out on the screen where the item's plain draw shows it: the rectangle at the
// position (top left, item units) scaled about its centre. A sprite's hit test reads this layout,
// so items lay their sprites out before drawing and every draw leaves the layout alone.
void PlaceItemSprite(ui::UISprite& sprite, const Vec2& position, const Vec2& size, float scale, const Vec2& offset,
                     float zoom);

// Draws the sprite for the item at the position (top left, item units) with the size scaled
// about the rectangle's centre, then leaves the sprite's layout, rotation, colour and blending as
// they were. Glows draw items lifted or swollen through here, and the hit test must not follow
// them. Nothing for an empty sprite, a zoom or scale not above 0, or a size of (0, 0).
void DrawItemSprite(const HOMItem& item, ui::UISprite& sprite, const Vec2& position, const Vec2& size,
                    float rotation, float scale, uint32_t colour, ItemSpriteBlend blend, const Vec2& offset,
                    float zoom, ItemSpritePivot pivot);

}  // namespace hom
