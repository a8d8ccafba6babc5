/*
 * Changes an item's image under a page turn. The constructor does the work, capturing the item
 * before and after the change and starting the book; the remaining methods forward to that book.
 */
#include "hom/effects/hom_item_page_flip.h"

#include "hom/items/hom_item.h"

namespace hom {

void HOMItemPageFlip::ItemPage::Render(const Vec2& position) {
  if (HOMItem* item = item_.Get()) item->Render(position, 1.0f);
}

Vec2 HOMItemPageFlip::ItemPage::GetPosition() const {
  Vec2 position;
  if (const HOMItem* item = item_.Get()) item->GetRect(&position, nullptr);
  return position;
}

Vec2 HOMItemPageFlip::ItemPage::GetSize() const {
  Vec2 size;
  if (const HOMItem* item = item_.Get()) item->GetRect(nullptr, &size);
  return size;
}

HOMItemPageFlip::HOMItemPageFlip(HOMItem* item, const std::string& image, float speed, vfx::VFXBook::Turn turn)
    : page_(item), book_(vfx::VFXBook::Create("default")) {
  book_->SetupFrom(page_);
  book_->CapturePageA(page_);
  if (item) item->SetImage(image);
  book_->CapturePageB(page_);
  // The speed counts turns per second, so the book gets its inverse: 2 gives 0.5 seconds. Zero or
  // below takes one second, which also avoids dividing by zero.
  book_->Start(speed > 0.0f ? 1.0f / speed : 1.0f, turn);
}

HOMItemPageFlip::~HOMItemPageFlip() = default;

void HOMItemPageFlip::Update(float dt) { book_->Update(dt); }

bool HOMItemPageFlip::HasEnded() const { return !book_->IsRunning(); }

void HOMItemPageFlip::Render(const Vec2& origin, float scale) { book_->Render(origin, scale); }

}  // namespace hom
