/*
 * Loads an item's image into a sprite and lays it out or draws it with scale, zoom and drawing
 * origin applied. LoadItemSprite settles size and texture corners, PlaceItemSprite writes the
 * lasting layout, and DrawItemSprite borrows the sprite for one draw and puts its state back.
 */
#include "hom/items/hom_item_sprite.h"

#include <algorithm>
#include <string>

#include "hom/items/hom_item.h"
#include "ui/ui_sprite.h"

namespace hom {

bool LoadItemSprite(ui::UISprite& sprite, HOMItem& item) {
  bool isPlainName = false;
  const std::string path = item.GetImageFile(&isPlainName);
  sprite.Load(path, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
  if (!sprite.HasImage()) return false;
  if (isPlainName) return true;
  Vec2 uv1;
  Vec2 uv2;
  if (item.GetTextureRect(&uv1, &uv2)) {
    sprite.SetUV(uv1, uv2);
    sprite.SetSize(item.GetSize());
    return true;
  }
  Vec2 native;
  sprite.GetNativeSize(&native, 1.0f);
  if (native.x <= 0.0f || native.y <= 0.0f) return true;
  const Vec2 size = item.GetSize();
  sprite.SetSize(size);
  // An item half as wide as the native picture shows u from 0 to 0.5; one twice as wide would give
  // 2, is clamped to 1 and so stretches the picture.
  sprite.SetUV(Vec2(0.0f, 0.0f),
               Vec2(std::clamp(size.x / native.x, 0.0f, 1.0f), std::clamp(size.y / native.y, 0.0f, 1.0f)));
  return true;
}

void PlaceItemSprite(ui::UISprite& sprite, const Vec2& position, const Vec2& size, float scale, const Vec2& offset,
                     float zoom) {
  sprite.SetSize(size * (scale * zoom));
  // The last term keeps the centre in place: size 0.4 at scale 0.5 draws 0.2 wide and shifts by
  // 0.4 * 0.25 = 0.1, leaving 0.1 free on either side.
  sprite.SetPosition((position - offset + size * ((1.0f - scale) * 0.5f)) * zoom);
}

void DrawItemSprite(const HOMItem& item, ui::UISprite& sprite, const Vec2& position, const Vec2& size,
                    float rotation, float scale, uint32_t colour, ItemSpriteBlend blend, const Vec2& offset,
                    float zoom, ItemSpritePivot pivot) {
  if (!sprite.HasImage() || zoom <= 0.0f || scale <= 0.0f || (size.x == 0.0f && size.y == 0.0f)) return;
  const Vec2 savedPosition = sprite.GetPosition();
  const Vec2 savedSize = sprite.GetSize();
  const float savedRotation = sprite.GetRotation();
  const uint32_t savedColour = sprite.GetColour();
  const bool savedAdditive = sprite.IsAdditive();
  sprite.SetSize(size * (scale * zoom));
  sprite.SetRotation(rotation);
  sprite.SetColour(colour);
  sprite.SetAdditive(blend == ItemSpriteBlend::kAdditive);
  const Vec2 local = position - offset;
  if (sprite.IsRotated()) {
    Vec2 centre;
    if (pivot == ItemSpritePivot::kRotationCentre && item.GetRotationCentre(&centre)) {
      sprite.SetPosition(local * zoom);
      sprite.RenderAbout((centre - offset) * zoom, true, false, 0.0f);
    } else {
      // RenderRotated works from the centre, which is the same point at every scale, so no scale
      // term is needed.
      sprite.SetPosition((local + size * 0.5f) * zoom);
      sprite.RenderRotated();
    }
  } else {
    sprite.SetRotation(0.0f);
    PlaceItemSprite(sprite, position, size, scale, offset, zoom);
    sprite.Render();
  }
  sprite.SetPosition(savedPosition);
  sprite.SetSize(savedSize);
  sprite.SetRotation(savedRotation);
  sprite.SetColour(savedColour);
  sprite.SetAdditive(savedAdditive);
}

}  // namespace hom
