#pragma once

#include <string>

#include "core/param_set.h"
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

// An effect that shows one picture for its timer: the params' "image", else the owner widget's
// image, else the owner item's current image fitted to the item. The params' "duration" (else
// the record's "Duration", else 1 s) sets the timer.
class HOMPictureEffect : public HOMEffect {
 public:
  const ui::UISprite& GetSprite() const { return sprite_; }

 protected:
  explicit HOMPictureEffect(const EffectInfo* record);

  // Reads the params, sets the timer and loads the picture; false (finished, with a warning when
  // there is nothing to show) when the effect cannot go on.
  bool StartPicture();
  const num::ParamSet& Params() const { return params_; }
  ui::UISprite& Sprite() { return sprite_; }

 private:
  bool LoadOwnerImage();

  ui::UISprite sprite_;
  num::ParamSet params_;
};

// The picture grows about the rectangle's centre to 1.5 times the rectangle while it fades out.
class HOMFadeImageEffect : public HOMPictureEffect {
 public:
  explicit HOMFadeImageEffect(const EffectInfo* record);

  void Start() override;
  void Update(float deltaTime) override;
  void Render(Vec2 origin, float scale) override;

  // The rectangle drawn (top left and size, unscrolled) and its alpha at the timer's progress.
  void GetFrame(Vec2* position, Vec2* size, uint32_t* alpha) const;
};

}  // namespace hom
