#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/vec.h"
#include "hom/items/kinds/hom_item_click_zone.h"
#include "ui/ui_sprite.h"

namespace hom {

class HOMRoom;

// A click zone hit only where its mask picture is solid (within the record's "ClickTolerance"),
// such as a button drawn by something else: the room frame makes one for its exit. It is no kind
// of the item factory; the frame asks Create, whose maker the system options' start-up fills
// with Make and whose shutdown empties it (tests put their own). Main thread only.
class HOMItemClickMask : public HOMItemClickZone {
 public:
  using Maker = std::function<std::unique_ptr<HOMItemClickMask>(HOMRoom& room)>;

  // An empty maker empties the slot.
  static void SetMaker(Maker maker);
  // A new click mask for the room; null while no maker is in place.
  static std::unique_ptr<HOMItemClickMask> Create(HOMRoom& room);
  // The maker of this kind.
  static std::unique_ptr<HOMItemClickMask> Make(HOMRoom& room);

  explicit HOMItemClickMask(HOMRoom* room) : HOMItemClickZone(room) {}

  // Names the item and shapes it from the mask picture at its native size, its top-left corner at
  // the position (normalised units); the params text is the alignment keyword ("none" for
  // none) and the fill flags stay off. False, leaving the item uninitialised, when the picture
  // does not load.
  virtual bool InitFromImage(const std::string& name, const std::string& mask, const Vec2& position, int layer,
                             const std::string& image);
  // The base checks, then the mask picture laid over the item.
  bool HitTest(const Vec2& point) override;
  bool UsesItemShape() override { return false; }
  // Whether the mask reports the item as a way out of its room: a mask made as an exit button
  // reports itself, any other mask nothing.
  virtual bool IsExitItem(const HOMItem* item) const { return exitButton_ && item == this; }
  // The room frame makes its exit button from a mask.
  void SetExitButton(bool exitButton) { exitButton_ = exitButton; }
  std::string GetTypeName() const override { return "clickmask"; }
  // The mask picture.
  void* GetEffectObject() override { return &mask_; }

 private:
  ui::UISprite mask_;
  bool exitButton_ = false;
};

}  // namespace hom
