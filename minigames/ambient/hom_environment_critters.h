#pragma once

#include <string>

#include "core/vec.h"
#include "hom/items/kinds/hom_environment.h"
#include "ui/ui_sprite.h"

// The creature kinds of the ambient environments that show one picture each. Main thread only.
namespace hom {

// "default", "sprite" and "sprite_horz": one of its record's pictures, taken at random, drawn
// centred on the creature, turned by its heading, in its item's colour. A creature whose pictures
// do not load is dead and goes at the next update.
class HOMEnvironmentSpriteCritter : public HOMEnvironmentCritter {
 public:
  using HOMEnvironmentCritter::HOMEnvironmentCritter;

  void Setup(const EnvironmentCritterInfo* data, const Vec2& position) override;
  // Takes the picture; the radius becomes half its diagonal. False when nothing loaded.
  virtual bool LoadImage(const std::string& name);
  void UpdateVisual(float dt) override;
  void Render(const Vec2& offset, float zoom) override;

  const ui::UISprite& GetSprite() const { return sprite_; }
  // The picture's size at scale 1.
  const Vec2& GetImageSize() const { return imageSize_; }
  const Vec2& GetDrawOffset() const { return drawOffset_; }

 protected:
  void SetDrawOffset(const Vec2& offset) { drawOffset_ = offset; }

 private:
  ui::UISprite sprite_;
  Vec2 imageSize_;
  Vec2 drawOffset_;
};

// "sprite_tail": a creature whose tall picture trails behind its head. Its radius is the head's
// (the square of the picture's width), drawn with the picture moved down by the tail's length;
// the tail radius, half the picture's diagonal, keeps it on screen until the tail is gone too.
class HOMEnvironmentTailCritter : public HOMEnvironmentSpriteCritter {
 public:
  using HOMEnvironmentSpriteCritter::HOMEnvironmentSpriteCritter;

  bool LoadImage(const std::string& name) override;
  bool IsNearScreen() const override;

  float GetTailRadius() const { return tailRadius_; }

 private:
  float tailRadius_ = 0.0f;
};

// Registers the four picture kinds with the creature factory.
void RegisterEnvironmentCritterKinds(HOMEnvironmentCritterFactory& factory);

}  // namespace hom
