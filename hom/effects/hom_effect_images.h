#pragma once

#include "hom/effects/hom_effect.h"
#include "ui/ui_sprite.h"

namespace hom {

// The record's image ("File"), then each of its "Items" images in turn as the one before ends. A
// timed effect starts the sequence over until its timer ends; an endless one (no "Duration")
// ends with the sequence.
class HOMSpriteEffect : public HOMEffect {
 public:
  explicit HOMSpriteEffect(const EffectInfo* record);

  void Start() override;
  bool IsEndless() const override;
  void Update(float deltaTime) override;
  // At its native size × scale, centred on the effect's rectangle.
  void Render(Vec2 origin, float scale) override;

  // The "Items" image showing, or -1 for "File".
  int GetItemIndex() const { return itemIndex_; }
  const ui::UISprite& GetSprite() const { return sprite_; }

 private:
  bool LoadImage(const std::string& name);
  // The next image of the sequence; false when the sequence has ended for good.
  bool NextImage();

  ui::UISprite sprite_;
  int itemIndex_ = -1;
};

}  // namespace hom
