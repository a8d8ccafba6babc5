#pragma once

#include <string>

#include "hom/items/hom_item.h"
#include "vfx/bones/biped_instance.h"

namespace hom {

class HOMItemFactory;

// The item kind "biped": a skeletal animation standing on the bottom centre of the item's
// rectangle, named by the descriptor's params or by SetImage. It draws with the item's colour (and the
// glow's tint over it), hits by its parts' shapes and wraps fire the item registry's
// OnAnimationEnded. An unknown animation leaves an item that draws nothing. Main thread only.
class HOMItemBiped : public HOMItem {
 public:
  explicit HOMItemBiped(HOMRoom* room);

  void Init(const std::string& name, const std::string& image, int x, int y, int width, int height, int layer,
            const std::string& params) override;
  void SetImage(const std::string& name) override;
  void Update(float dt) override;
  void Draw(const Vec2& position, const Vec2& offset, float zoom) override;
  void DrawOverlay(const Vec2& position, const Vec2& offset, float zoom) override;
  // The base checks first; then the hotspot alone, or the parts under the point.
  bool HitTest(const Vec2& point) override;
  // The box of the visible parts when there is one.
  void GetRect(Vec2* position, Vec2* size) const override;
  bool GetPlayTime(float& length, float& time) override;
  // The time is kept within the animation; an animation without length is left alone.
  bool SetPlayTime(float time) override;
  std::string GetTypeName() const override { return "biped"; }
  void* GetEffectObject() override { return &biped_; }
  bool UsesItemShape() override { return false; }

 private:
  void DrawBiped(const Vec2& position, const Vec2& offset, float zoom, uint32_t colour);
  static void OnCycle(BipedInstance* instance, const bones::BipedAnimation* animation, void* item);

  BipedInstance biped_;
};

void RegisterBipedItemKind(HOMItemFactory& factory);

}  // namespace hom
