#pragma once

#include <memory>
#include <string>

#include "core/vec.h"
#include "hom/scene_refs.h"
#include "vfx/effects/vfx_book.h"

namespace hom {

class HOMItem;

// An item as a page of a book: the item and every visible item after it in its room's list, so
// that whatever lies on top of the item turns with it. The page covers the item's position
// relative to its parent and its size.
class HOMItemPage : public vfx::VFXBookObj {
 public:
  explicit HOMItemPage(HOMItem* item) : item_(item) {}
  void Render(const Vec2& position) override;
  Vec2 GetPosition() const override;
  Vec2 GetSize() const override;

 private:
  ItemRef item_;
};

// A page turn that changes an item's picture: the item's look is captured as one page, the item
// takes its new image, its new look is captured as the other page, and the turn runs over the
// item's rectangle for the duration. A forward turn holds the old look on the front page; a
// reverse one on the back page, so either way the old look shows first. The owner updates it,
// draws it and asks when it has ended. Main thread only.
class HOMItemPageTurn {
 public:
  static constexpr float kSeconds = 1.0f;

  HOMItemPageTurn(HOMItem* item, const std::string& image, float duration, vfx::VFXBook::Turn turn);
  ~HOMItemPageTurn();
  HOMItemPageTurn(const HOMItemPageTurn&) = delete;
  HOMItemPageTurn& operator=(const HOMItemPageTurn&) = delete;

  void Update(float dt);
  // The book no longer runs.
  bool HasEnded() const;
  void Render(const Vec2& origin, float scale);

  vfx::VFXBook& GetBook() { return *book_; }

 private:
  HOMItemPage page_;
  std::unique_ptr<vfx::VFXBook> book_;
};

}  // namespace hom
