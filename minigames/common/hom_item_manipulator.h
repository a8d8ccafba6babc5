#pragma once

#include <string>

#include "core/vec.h"
#include "hom/items/hom_item.h"
#include "hom/scene_refs.h"
#include "ui/ui_sprite.h"

namespace hom {

// Item kind "manipulator": a small button that sits on another item (the swap mini-games' rotate
// button on the selected piece). Attached to an item it takes that item's place and size each
// update and shows one of three sprites centred on it at their native size: normal, hover while
// the mouse is over the normal sprite's opaque pixels, pressed while the primary button is held
// there. It reports entering (1), leaving (2) and a click (0: pressed and released over it)
// through its callback. A hidden button forgets its item and must be attached again. The game
// places it in its room itself; it is never made from room data. Its image name is the item's
// alone: the pictures come from the system options with Attach. Main thread only.
class HOMItemManipulator : public HOMItem {
 public:
  enum Event { kClick = 0, kEnter = 1, kLeave = 2 };
  using Callback = void (*)(HOMItemManipulator* manipulator, int event, void* userData);

  static constexpr const char* kTypeName = "manipulator";

  explicit HOMItemManipulator(HOMRoom* room);
  ~HOMItemManipulator() override;

  // Reset, the item's own initialisation, then the button is made active.
  void Init(const std::string& name, const std::string& image, int x, int y, int width, int height, int layer,
            const std::string& params) override;
  // Follows the item, tracks the mouse over the button and advances the sprite shown.
  void Update(float dt) override;
  // The sprite shown, centred on the item at its native size times the scale.
  void Draw(const Vec2& position, const Vec2& origin, float scale) override;
  // The ordinary item test while a mini-game plays in the item's room and is the active one;
  // otherwise the normal sprite's pixels with the item's click tolerance.
  bool HitTest(const Vec2& point) override;
  std::string GetTypeName() const override { return kTypeName; }

  // Sits on the item (none detaches) and reports to the callback; with an item the three
  // sprites load the system options' rotate icons, and the button draws one layer in front of
  // the item.
  void Attach(HOMItem* item, Callback callback, void* userData);
  // Forgets the item, the callback and the mouse.
  virtual void Reset();

  HOMItem* GetFollowed() const { return follow_.Get(); }
  bool IsInside() const { return inside_; }
  bool IsPressed() const { return pressed_; }
  const ui::UISprite& GetCurrentSprite() const { return *current_; }
  const ui::UISprite& GetNormalSprite() const { return normalSprite_; }
  const ui::UISprite& GetHoverSprite() const { return hoverSprite_; }
  const ui::UISprite& GetPressedSprite() const { return pressedSprite_; }

 private:
  // Steps 4 and 5 of the update: the mouse over the normal sprite or not.
  void TrackMouse();
  void Notify(Event event);
  // The normal sprite at its native size centred on the item, where the mouse is tested against
  // it, with its mask up to date.
  void PlaceNormalSprite();
  // The top-left corner that centres a sprite of that size on the item.
  Vec2 CentredCorner(const Vec2& position, const Vec2& spriteSize) const;

  ui::UISprite normalSprite_;
  ui::UISprite hoverSprite_;
  ui::UISprite pressedSprite_;
  ui::UISprite* current_ = &normalSprite_;
  bool inside_ = false;
  bool pressed_ = false;
  ItemRef follow_;
  Callback callback_ = nullptr;
  void* userData_ = nullptr;
};

}  // namespace hom
