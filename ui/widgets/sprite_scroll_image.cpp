#include "ui/widgets/sprite_scroll_image.h"

namespace ui {

bool SpriteScrollImage::Load(const std::string& name, Vec2 uv1, Vec2 uv2, bool additive) {
  return sprite_.Load(name, uv1, uv2, additive);
}

bool SpriteScrollImage::UpdateFrame(float dt) { return sprite_.UpdateFrame(dt); }

bool SpriteScrollImage::HasImage() const { return sprite_.HasImage(); }

Image* SpriteScrollImage::GetImage() const { return sprite_.GetImage(); }

Vec2 SpriteScrollImage::GetUV1() const { return sprite_.GetUV1(); }

Vec2 SpriteScrollImage::GetUV2() const { return sprite_.GetUV2(); }

std::unique_ptr<vfx::ScrollImage> MakeSpriteScrollImage() {
  return std::make_unique<SpriteScrollImage>();
}

}  // namespace ui
