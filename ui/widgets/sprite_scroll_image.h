#pragma once

#include <memory>
#include <string>

#include "graphics/vfx_scroll_data.h"
#include "ui/ui_sprite.h"

namespace ui {

// The picture of a coverflow strip entry: a UI sprite (a sprite-set entry or a texture file,
// animated when the set animates it) behind the strip's image interface. Main thread only.
class SpriteScrollImage : public vfx::ScrollImage {
 public:
  bool Load(const std::string& name, Vec2 uv1, Vec2 uv2, bool additive) override;
  bool UpdateFrame(float dt) override;
  bool HasImage() const override;
  Image* GetImage() const override;
  Vec2 GetUV1() const override;
  Vec2 GetUV2() const override;

  const UISprite& GetSprite() const { return sprite_; }

 private:
  UISprite sprite_;
};

// The strip's image maker for UI sprites.
std::unique_ptr<vfx::ScrollImage> MakeSpriteScrollImage();

}  // namespace ui
