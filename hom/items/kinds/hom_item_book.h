#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/named_set.h"
#include "core/vec.h"
#include "hom/items/hom_item.h"
#include "hom/scene_refs.h"
#include "vfx/effects/vfx_book.h"

namespace hom {

class BookData;
class BookPageItemData;
class HOMEffect;
class HOMItemFactory;
struct BookInfo;
struct BookItemInfo;

// One page of a book as its page-turn effect captures it: the book's page items drawn over the
// rectangle they cover together.
class HOMItemBookObj : public vfx::VFXBookObj {
 public:
  // The items are the book's; null entries are skipped.
  explicit HOMItemBookObj(const std::vector<ItemRef>& items);
  // Draws every visible page item moved back by the position.
  void Render(const Vec2& position) override;
  Vec2 GetPosition() const override { return minimum_; }
  Vec2 GetSize() const override { return maximum_ - minimum_; }

 private:
  const std::vector<ItemRef>& items_;
  Vec2 minimum_{1.0f, 1.0f};
  Vec2 maximum_{0.0f, 0.0f};
};

// Item kind "book" (params: the book's name in "infos/book.lua"): turns a group of room items
// into the pages of a book. Each page gives the page items their pictures and visibility, may
// hold one collectable object, taken by a click on its area, and is reached by clicking elsewhere
// on the right half (forward) or the left half (back) of the book; a page-turn effect animates
// each change. The book knows nothing of its book until its first update. It draws no picture of
// its own. Main thread only.
class HOMItemBook : public HOMItem {
 public:
  static constexpr const char* kTypeName = "book";
  // The profile's string data set the current page is kept under, keyed by the book's name.
  static constexpr const char* kSaveSet = "item_book";

  explicit HOMItemBook(HOMRoom* room);
  ~HOMItemBook() override;

  void Update(float dt) override;
  // Draws the turn and the running effects.
  void Draw(const Vec2& position, const Vec2& offset, float zoom) override;
  void OnUse(const Vec2& point) override;
  std::string GetCursor() override;
  std::string GetTypeName() const override { return kTypeName; }
  void* GetEffectObject() override { return flip_.get(); }
  bool CanHint() override { return true; }
  // Pictures and visibility follow keyword changes made elsewhere, unless a turn is running.
  void OnKeywordsRefreshed() override;

  // One reachable page forward; ActionLast when there is none.
  virtual void NextPage();
  // One reachable page back; ActionFirst when there is none.
  virtual void PrevPage();
  // Applies the page (counted from 0) to the page items, and keeps it when SaveStatus is set.
  virtual void ShowPage(int page);
  // Starts the effect once per page-item entry; with single first, the pass's first start
  // finishes the effects already running.
  enum class EffectPass { kAlongside, kSingle };
  virtual void ApplyEffect(const std::string& effect, EffectPass pass);
  // Starts one room effect over the book, owned by the owner (the book when null).
  enum class OtherEffects { kKeep, kFinish };
  virtual void StartEffect(const std::string& effect, HOMItem* owner, OtherEffects others);

  // The next reachable page after page, or -1; wrapped tells that the search went round.
  int FindNextPage(int page, bool* wrapped) const;
  int FindPrevPage(int page, bool* wrapped) const;
  // The collectable object of the page (counted from 1), or null; taken tells its keyword holds.
  const BookItemInfo* GetPageBookItem(int page, bool* taken) const;
  // The picture the page item shows on the page (counted from 0); empty for none.
  std::string GetPageItemImage(const std::string& itemName, int page) const;

  // The tables set-up reads; null (the default) takes the process's. Tests hand in their own.
  void UseTables(const BookData* books, const BookPageItemData* pages);

  const BookInfo* GetBookInfo() const { return book_; }
  int GetCurrentPage() const { return page_; }
  const std::vector<ItemRef>& GetPageItems() const { return pageItems_; }
  size_t GetRunningEffectCount() const { return effects_.size(); }
  const HOMEffect* GetRunningEffect(size_t index) const { return effects_[index].get(); }

 private:
  // Which way a page change goes.
  enum class Direction { kForward, kBackward };

  void Setup();
  // The point lies in the object's area of the book.
  bool LiesOnObject(const BookItemInfo& object, const Vec2& point) const;
  // The current page's object when it is still there and lies under the point; else null.
  const BookItemInfo* ObjectAt(const Vec2& point) const;
  const BookData& Books() const;
  const BookPageItemData& Pages() const;
  bool IsTurning() const { return flip_ && flip_->IsRunning(); }
  void ChangePage(int page, Direction direction, bool wrapped);
  // Effect, the page shown again, PostEffect.
  void RefreshPage(int page);
  // Both page images show the current page.
  void CaptureCurrentPage();

  std::unique_ptr<vfx::VFXBook> flip_;
  const BookInfo* book_ = nullptr;
  // One per ItemList entry; null for an item the room lacks. The items belong to the room.
  std::vector<ItemRef> pageItems_;
  int page_ = 0;
  bool setUp_ = false;
  std::vector<std::unique_ptr<HOMEffect>> effects_;
  // The picture each page item without a picture prefix had in the room.
  num::NamedSet<std::string> defaultImages_;
  const BookData* books_ = nullptr;
  const BookPageItemData* pages_ = nullptr;
};

// Registers the "book" kind with the factory.
void RegisterBookItemKind(HOMItemFactory& factory);

}  // namespace hom
