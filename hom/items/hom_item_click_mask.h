#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/vec.h"
#include "hom/items/hom_item.h"

namespace hom {

class HOMRoom;

// A scene item hit only where its mask image is solid, such as a button drawn by something
// else. The item kind fills the maker at start-up; the system options' shutdown empties it.
// Main thread only.
class HOMItemClickMask : public HOMItem {
 public:
  using Maker = std::function<std::unique_ptr<HOMItemClickMask>(HOMRoom& room)>;

  // An empty maker empties the slot.
  static void SetMaker(Maker maker);
  // A new click mask for the room; null while no maker is in place.
  static std::unique_ptr<HOMItemClickMask> Create(HOMRoom& room);

  explicit HOMItemClickMask(HOMRoom* room) : HOMItem(room) {}

  // Names the item and shapes it from the mask image, its top-left corner at the position
  // (normalised units), showing the item image ("none" for nothing); false when the mask does
  // not load.
  virtual bool InitFromImage(const std::string& name, const std::string& mask, const Vec2& position, int layer,
                             const std::string& image) = 0;
};

}  // namespace hom
