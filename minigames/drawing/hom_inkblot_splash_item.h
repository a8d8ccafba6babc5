#pragma once

#include <memory>
#include <string>

#include "core/math_counter.h"
#include "core/vec.h"
#include "hom/items/hom_item.h"
#include "ui/ui_sprite.h"

namespace vfx {
class VFXSplash;
class VFXSplashPrimitive;
}  // namespace vfx

namespace hom {

// The ink-blot game's picture of the "from" item over the "to" item (kind "mg_inkblot_vx", made
// by the game, never by room data): a splash on the rectangle both pictures cover, the from
// picture as its background and the to picture showing through the blots. Once the game is
// solved the splash fades, so that the to picture shows whole after 1 s. The item keeps its own
// copies of both pictures, so that it never reads an item that went first. Blots lie in the
// item's own units, from its top-left corner. Main thread only.
class HOMInkblotSplashItem : public HOMItem {
 public:
  static constexpr float kFadeSeconds = 1.0f;
  static constexpr const char* kTypeName = "mg_inkblot_vx";

  explicit HOMInkblotSplashItem(HOMRoom* room);
  ~HOMInkblotSplashItem() override;

  // The cover follows the fade (1 until it starts), then the splash paints its blots.
  void Update(float dt) override;
  void Draw(const Vec2& position, const Vec2& offset, float zoom) override;
  // Covered by a blot.
  bool HitTest(const Vec2& point) override;
  std::string GetTypeName() const override { return kTypeName; }
  bool IsKindOf(const std::string& kind) const override;

  // Takes the rectangle both items cover, builds a splash of its pixel size with the from
  // picture behind and the to picture through the blots, names itself after the from item on
  // the from item's layer, and hides the from item.
  virtual void SetupSplash(HOMItem* from, HOMItem* to);

  // A blot of the kind with the image at the position (item units from the top-left corner),
  // growing from the start to the end scale over the duration; the sound plays when one is set.
  // Null without a splash or for a kind the splash does not know.
  vfx::VFXSplashPrimitive* AddBlot(const std::string& kind, const std::string& image, const Vec2& position,
                                   float startScale, float endScale, float duration);
  // The fade restarts from its full second.
  void StartFade();

  vfx::VFXSplash* GetSplash() const { return splash_.get(); }
  const std::string& GetSoundName() const { return soundName_; }
  void SetSoundName(const std::string& name) { soundName_ = name; }
  bool IsFading() const { return fading_; }
  const math::Counter& GetFade() const { return fade_; }

 private:
  // Lays both pictures over the screen rectangle.
  void PlacePictures(const Vec2& position, const Vec2& size);

  std::unique_ptr<vfx::VFXSplash> splash_;
  math::Counter fade_{kFadeSeconds};
  std::string soundName_;
  bool fading_ = false;
  ui::UISprite fromPicture_;
  ui::UISprite toPicture_;
};

}  // namespace hom
