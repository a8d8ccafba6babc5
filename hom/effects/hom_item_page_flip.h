#pragma once

#include <memory>
#include <string>

#include "core/vec.h"
#include "hom/scene_refs.h"
#include "vfx/effects/vfx_book.h"

namespace hom {

class HOMItem;

// A page turn that changes an item's picture: the item's look is captured as the first page, the
// item takes its new image, its new look is captured as the second page, and the turn runs over
// the item's rectangle at the speed (1 turns in a second). The owner updates it, draws it and
// asks when it has ended. Main thread only.
class HOMItemPageFlip {
 public:
  HOMItemPageFlip(HOMItem* item, const std::string& image, float speed, vfx::VFXBook::Turn turn);
  ~HOMItemPageFlip();
  HOMItemPageFlip(const HOMItemPageFlip&) = delete;
  HOMItemPageFlip& operator=(const HOMItemPageFlip&) = delete;

  void Update(float dt);
  bool HasEnded() const;
  void Render(const Vec2& origin, float scale);

  vfx::VFXBook& GetBook() { return *book_; }

 private:
  // The item as a page of the book.
  class ItemPage : public vfx::VFXBookObj {
   public:
    explicit ItemPage(HOMItem* item) : item_(item) {}
    void Render(const Vec2& position) override;
    Vec2 GetPosition() const override;
    Vec2 GetSize() const override;

   private:
    ItemRef item_;
  };

  ItemPage page_;
  std::unique_ptr<vfx::VFXBook> book_;
};

}  // namespace hom
