/*
 * Swaps an item's image behind a page turn, with the items lying over it turned along. HOMItemPage
 * draws and measures the item for the book, while HOMItemPageTurn captures it around the image
 * change and then runs the book. The old look has to be captured before SetImage, and both pages
 * before the start.
 */
#include "hom/effects/hom_item_page_turn.h"

#include <algorithm>

#include "hom/items/hom_item.h"
#include "hom/rooms/hom_room.h"

namespace hom {

void HOMItemPage::Render(const Vec2& position) {
  HOMItem* item = item_.Get();
  if (!item) return;
  item->Render(position, 1.0f);
  const HOMRoom* room = item->GetRoom();
  if (!room) return;
  const std::vector<HOMItem*>& items = room->GetItems();
  auto it = std::find(items.begin(), items.end(), item);
  if (it == items.end()) return;
  // Starting one past the item keeps it from being drawn twice; items earlier in the list stay off
  // the page.
  for (++it; it != items.end(); ++it) {
    if ((*it)->IsVisible()) (*it)->Render(position, 1.0f);
  }
}

Vec2 HOMItemPage::GetPosition() const {
  const HOMItem* item = item_.Get();
  return item ? item->GetPosition(Placement::kRelative) : Vec2(0.0f, 0.0f);
}

Vec2 HOMItemPage::GetSize() const {
  const HOMItem* item = item_.Get();
  return item ? item->GetSize() : Vec2(0.0f, 0.0f);
}

HOMItemPageTurn::HOMItemPageTurn(HOMItem* item, const std::string& image, float duration, vfx::VFXBook::Turn turn)
    : page_(item), book_(vfx::VFXBook::Create("default")) {
  book_->SetupFrom(page_);
  // The front page is page A.
  const auto capture = [this](bool front) { return front ? book_->CapturePageA(page_) : book_->CapturePageB(page_); };
  // A forward turn puts the old look on page A and the new one on B; otherwise B is filled first,
  // then A.
  const bool forward = turn == vfx::VFXBook::Turn::kForward;
  capture(forward);
  if (item) item->SetImage(image);
  capture(!forward);
  book_->Start(duration, turn);
}

HOMItemPageTurn::~HOMItemPageTurn() = default;

void HOMItemPageTurn::Update(float dt) { book_->Update(dt); }

bool HOMItemPageTurn::HasEnded() const { return !book_->IsRunning(); }

void HOMItemPageTurn::Render(const Vec2& origin, float scale) { book_->Render(origin, scale); }

}  // namespace hom
