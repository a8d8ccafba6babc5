/*
 * Pages through a book by giving a fixed group of room items new pictures and visibility in place.
 * The first Update finds the book and its items, restores the saved page and shows it. A click
 * then either takes the page's object or searches for another page and hands it to ChangePage,
 * which captures the old page, switches the items and captures the new one, in that order, so the
 * turn has both images. page_ counts from 0 and changes when a turn starts, not when it ends,
 * while collectable objects are looked up by page numbers from 1.
 */
#include "hom/items/kinds/hom_item_book.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <strings.h>
#include <utility>

#include "app/save/gen_string_data.h"
#include "core/log.h"
#include "graphics/graphics.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/book_data.h"
#include "hom/effects/hom_effect.h"
#include "hom/effects/hom_effect_manager.h"
#include "hom/items/hom_item_factory.h"
#include "hom/rooms/hom_room.h"
#include "hom/save/hom_game_rms.h"
#include "ui/input/mouse_manager.h"

namespace hom {
namespace {

// The string data the book keeps its page in; null without a framework save store.
GenStringData* BookPageStore() {
  HOMGameRMS* store = HOMGameRMS::Instance();
  return store ? &store->GetStringData() : nullptr;
}

// The decimal value of a saved page; 0 for a text that holds none.
int ParseSavedBookPage(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }

}  // namespace

// ---- HOMItemBookObj ----

HOMItemBookObj::HOMItemBookObj(const std::vector<ItemRef>& items) : items_(items) {
  // Hidden items count towards the rectangle too, so it does not depend on which items the current
  // page shows. The list is held by reference and must outlive this object.
  for (const ItemRef& ref : items_) {
    const HOMItem* item = ref.Get();
    if (!item) continue;
    const Vec2 position = item->GetPosition(Placement::kAbsolute);
    const Vec2& size = item->GetSize();
    minimum_.x = std::min(minimum_.x, position.x);
    minimum_.y = std::min(minimum_.y, position.y);
    maximum_.x = std::max(maximum_.x, position.x + size.x);
    maximum_.y = std::max(maximum_.y, position.y + size.y);
  }
  // Cuts off what lies left of or above the screen: an item at x -0.1 and 0.5 wide gives 0 to 0.4.
  // Without items the starting minimum of 1 drops to the maximum of 0, which leaves an empty
  // rectangle instead of a negative size.
  minimum_.x = std::min(std::max(minimum_.x, 0.0f), maximum_.x);
  minimum_.y = std::min(std::max(minimum_.y, 0.0f), maximum_.y);
}

void HOMItemBookObj::Render(const Vec2& position) {
  for (const ItemRef& ref : items_) {
    HOMItem* item = ref.Get();
    if (item && item->IsVisible()) item->Render(position, 1.0f);
  }
}

// ---- HOMItemBook ----

HOMItemBook::HOMItemBook(HOMRoom* room) : HOMItem(room) {}

// Defined here because the header only declares HOMEffect, and deleting the effects needs the full
// type.
HOMItemBook::~HOMItemBook() = default;

// Call before the first Update, which looks the book up. The tables are not owned and must outlive
// the book: book_ points into one, and the other is read whenever a page is shown.
void HOMItemBook::UseTables(const BookData* books, const BookPageItemData* pages) {
  books_ = books;
  pages_ = pages;
}

const BookData& HOMItemBook::Books() const { return books_ ? *books_ : BookData::Instance(); }

const BookPageItemData& HOMItemBook::Pages() const { return pages_ ? *pages_ : BookPageItemData::Instance(); }

void HOMItemBook::Setup() {
  if (!GetRoom() || GetParams().empty()) return;
  book_ = Books().Find(GetParams());
  if (!book_) {
    LOG_BADDATA("Cannot find \"" << GetParams() << "\" entry in infos/book.lua");
    return;
  }
  if (!book_->DisableFlip) flip_ = vfx::VFXBook::Create(book_->FlipFX);
  for (const BookParamList::Entry& entry : book_->ItemList.Entries()) {
    HOMItem* item = GetRoom()->FindItem(entry.name, NeighbourSearch::kThisRoom);
    if (!item) {
      LOG_BADDATA("Cannot find item " << entry.name << " in the room.");
    } else if (entry.param.empty()) {
      // Must be taken before the first ShowPage, which may replace the picture.
      defaultImages_.Insert(item->GetName(), std::make_unique<std::string>(item->GetImage()));
    }
    // A missing item still gets a null entry, so the list is empty only when ItemList is.
    pageItems_.emplace_back(item);
  }
  // StartPage counts from 1, page_ and the saved text from 0.
  page_ = book_->StartPage - 1;
  GenStringData* strings = BookPageStore();
  std::string saved;
  if (book_->SaveStatus && strings && strings->GetString(kSaveSet, book_->Name, saved, nullptr, nullptr, 1)) {
    // With 5 pages a saved "7" becomes 4, and "-2" or a text without a number becomes 0. The saved
    // page has to be read before ShowPage below, which writes page_ under the same key.
    page_ = std::min(std::max(ParseSavedBookPage(saved), 0), book_->PageCount - 1);
  }
  ShowPage(page_);
  CaptureCurrentPage();
}

void HOMItemBook::CaptureCurrentPage() {
  if (!flip_) return;
  HOMItemBookObj object(pageItems_);
  flip_->SetupFrom(object);
  flip_->CapturePageA(object);
  flip_->CapturePageB(object);
}

// Skips disabled pages and goes round the end only in a looping book. With 5 looping pages and
// page 0 disabled, the search from page 4 tries 0, returns 1 and sets wrapped, since 1 is below 4.
int HOMItemBook::FindNextPage(int page, bool* wrapped) const {
  if (!book_) return -1;
  *wrapped = false;
  const int count = book_->PageCount;
  int candidate = page + 1;
  if (candidate >= count) {
    if (!book_->Looping) return -1;
    candidate = 0;
  }
  while (!book_->IsPageEnabled(candidate)) {
    ++candidate;
    if (candidate >= count) {
      if (!book_->Looping) return -1;
      candidate = 0;
    }
    // Back at the start with no other page enabled; without this test the search could circle
    // forever.
    if (book_->Looping && candidate == page) return -1;
  }
  // Catches a looping book of one page, where the first candidate is already the starting page.
  if (book_->Looping && candidate == page) return -1;
  *wrapped = candidate < page;
  return candidate;
}

// Mirror of FindNextPage: in a looping book of 5 enabled pages, page 0 leads to 4 with wrapped
// set, since 4 is above 0.
int HOMItemBook::FindPrevPage(int page, bool* wrapped) const {
  if (!book_) return -1;
  *wrapped = false;
  const int count = book_->PageCount;
  int candidate = page - 1;
  if (candidate < 0) {
    if (!book_->Looping) return -1;
    candidate = count - 1;
  }
  while (!book_->IsPageEnabled(candidate)) {
    --candidate;
    if (candidate < 0) {
      if (!book_->Looping) return -1;
      candidate = count - 1;
    }
    if (book_->Looping && candidate == page) return -1;
  }
  if (book_->Looping && candidate == page) return -1;
  *wrapped = candidate > page;
  return candidate;
}

const BookItemInfo* HOMItemBook::GetPageBookItem(int page, bool* taken) const {
  *taken = false;
  if (!book_) return nullptr;
  const auto found = book_->pageItems.find(page);
  if (found == book_->pageItems.end()) return nullptr;
  // Without a save store no object counts as taken.
  HOMGameRMS* store = HOMGameRMS::Instance();
  *taken = store && store->TestKeywords(found->second->Keyword, HOMGameRMS::KeywordMatch::All, nullptr);
  return found->second;
}

// Tries the page table first, then the item's numbered prefix, then the picture it had in the
// room. Only the prefix form changes when the page's object is taken.
std::string HOMItemBook::GetPageItemImage(const std::string& itemName, int page) const {
  if (!book_) return std::string();
  std::string image = Pages().GetItemImage(book_->Name, itemName, page);
  if (!image.empty()) return image;
  const BookParamList::Entry* entry = nullptr;
  for (const BookParamList::Entry& candidate : book_->ItemList.Entries()) {
    if (::strcasecmp(candidate.name.c_str(), itemName.c_str()) == 0) {
      entry = &candidate;
      break;
    }
  }
  if (entry && !entry->param.empty()) {
    char numbered[16];
    // Page 4 with the prefix "leaf_" gives "leaf_005", or "leaf_005_empty" once its object is
    // taken.
    std::snprintf(numbered, sizeof(numbered), "%.3d", page + 1);
    image = entry->param + numbered;
    bool taken = false;
    if (GetPageBookItem(page + 1, &taken) && taken) image += "_empty";
    return image;
  }
  // Brings the room's picture back after a page whose table entry replaced it.
  if (const std::string* original = defaultImages_.Find(itemName)) return *original;
  return std::string();
}

// Leaves page_ alone; callers that change the page set it themselves.
void HOMItemBook::ShowPage(int page) {
  if (!book_) return;
  GenStringData* strings = BookPageStore();
  if (book_->SaveStatus && strings) strings->SetString(kSaveSet, book_->Name, std::to_string(page));
  for (const ItemRef& ref : pageItems_) {
    HOMItem* item = ref.Get();
    if (!item) continue;
    item->SetHidden(!Pages().IsItemVisible(book_->Name, item->GetName(), page));
    item->UpdateVisibility(false);
    const std::string image = GetPageItemImage(item->GetName(), page);
    if (!image.empty()) item->SetImage(image);
  }
}

void HOMItemBook::StartEffect(const std::string& effect, HOMItem* owner, OtherEffects others) {
  if (effect.empty()) return;
  Vec2 position, size;
  GetRect(&position, &size);
  std::unique_ptr<HOMEffect> started =
      HOMEffectManager::Instance().CreateUnstartedEffectByName(effect, position, size, nullptr);
  if (!started) return;
  started->SetOwnerItem(owner ? owner : this);
  started->SetOwnerWidget(nullptr);
  started->SetFollowOwner(true);
  started->Start();
  // The new effect joins the list only after this loop, so it does not expire itself. Expired
  // effects stay listed until Update finds them finished.
  if (others == OtherEffects::kFinish) {
    for (const std::unique_ptr<HOMEffect>& running : effects_) running->Expire();
  }
  effects_.push_back(std::move(started));
}

void HOMItemBook::ApplyEffect(const std::string& effect, EffectPass pass) {
  for (size_t i = 0; i < pageItems_.size(); ++i) {
    // Only the first start may finish older effects; if later ones did, they would end those this
    // same pass has just started. A null entry still starts an effect, owned by the book.
    const bool finish = i == 0 && pass == EffectPass::kSingle;
    StartEffect(effect, pageItems_[i].Get(), finish ? OtherEffects::kFinish : OtherEffects::kKeep);
  }
}

void HOMItemBook::RefreshPage(int page) {
  const bool single = book_->SingleEffectOnly;
  ApplyEffect(book_->Effect, single ? EffectPass::kSingle : EffectPass::kAlongside);
  ShowPage(page);
  // PostEffect may finish running effects only when there is no Effect; otherwise it would cut
  // short the ones started just above.
  ApplyEffect(book_->PostEffect, single && book_->Effect.empty() ? EffectPass::kSingle : EffectPass::kAlongside);
}

// Going from 1 to 2 puts the old page in image A and turns forward; from 2 to 1 the old page goes
// in B and the turn runs in reverse. Wrapping swaps this: from the last page on to 0, the old page
// goes in B and the turn is reversed, though the reader went forward.
void HOMItemBook::ChangePage(int page, Direction direction, bool wrapped) {
  page_ = page;
  // The first image always holds the lower-numbered page.
  const bool oldIsFirst = (direction == Direction::kForward) != wrapped;
  // Serves both captures, so both use the rectangle measured before the items change.
  HOMItemBookObj object(pageItems_);
  if (flip_) {
    flip_->SetupFrom(object);
    if (oldIsFirst) {
      flip_->CapturePageA(object);
    } else {
      flip_->CapturePageB(object);
    }
  }
  RefreshPage(page);
  if (flip_) {
    if (oldIsFirst) {
      flip_->CapturePageB(object);
    } else {
      flip_->CapturePageA(object);
    }
    flip_->Start(book_->Duration, oldIsFirst ? vfx::VFXBook::Turn::kForward : vfx::VFXBook::Turn::kReverse);
  }
  const std::string& sound = direction == Direction::kForward ? book_->FlipRightSound : book_->FlipLeftSound;
  if (!sound.empty()) HOMAudioManager::Instance().PlaySound(sound, 1.0f);
}

// Ignored while a turn runs, because a new change would overwrite the images being shown.
void HOMItemBook::NextPage() {
  if (!book_ || pageItems_.empty() || IsTurning()) return;
  bool wrapped = false;
  const int next = FindNextPage(page_, &wrapped);
  if (next < 0) {
    RunActions(book_->ActionLast);
    return;
  }
  ChangePage(next, Direction::kForward, wrapped);
}

void HOMItemBook::PrevPage() {
  if (!book_ || pageItems_.empty() || IsTurning()) return;
  bool wrapped = false;
  const int previous = FindPrevPage(page_, &wrapped);
  if (previous < 0) {
    RunActions(book_->ActionFirst);
    return;
  }
  ChangePage(previous, Direction::kBackward, wrapped);
}

// The area is given in fractions of the book: for a book at x 0.2, 0.5 wide at scale 1, an area at
// 0.5 and 0.2 wide spans 0.45 to 0.55, edges included.
bool HOMItemBook::LiesOnObject(const BookItemInfo& object, const Vec2& point) const {
  const Vec2 corner = GetPosition(Placement::kAbsolute);
  const Vec2 area = corner + object.AreaPosition * GetSize() * GetScale();
  const Vec2 extent = object.AreaSize * GetSize() * GetScale();
  return point.x >= area.x && point.y >= area.y && point.x <= area.x + extent.x && point.y <= area.y + extent.y;
}

const BookItemInfo* HOMItemBook::ObjectAt(const Vec2& point) const {
  bool taken = false;
  const BookItemInfo* object = GetPageBookItem(page_ + 1, &taken);
  return object && !taken && LiesOnObject(*object, point) ? object : nullptr;
}

void HOMItemBook::OnUse(const Vec2& point) {
  if (!book_) return;
  const BookItemInfo* object = ObjectAt(point);
  if (!object) {
    // A click exactly on the centre line goes back.
    if (point.x > GetCenter(Placement::kAbsolute).x) {
      NextPage();
    } else {
      PrevPage();
    }
    return;
  }
  RunActions(object->Action);
  // The keyword is what marks the object as taken, so it must be set before RefreshPage for the
  // "_empty" picture to appear.
  if (HOMGameRMS* store = HOMGameRMS::Instance()) {
    store->SetKeywords(object->Keyword, HOMGameRMS::KeywordStorage::Permanent, 0, HOMGameRMS::KeywordNotify::Notify);
  }
  RefreshPage(page_);
  // Renews the idle images with the object gone, but leaves them alone during a turn.
  if (flip_ && !flip_->IsRunning()) CaptureCurrentPage();
}

std::string HOMItemBook::GetCursor() {
  if (!book_) return HOMItem::GetCursor();
  const Vec2 mouse = input::MouseManager::Instance().GetCursorPos(0);
  const BookItemInfo* object = ObjectAt(mouse);
  if (object && !object->Cursor.empty()) return object->Cursor;
  if (book_->NextCursor.empty() && book_->PrevCursor.empty() && book_->DisabledCursor.empty()) {
    return HOMItem::GetCursor();
  }
  // Uses the same halves as OnUse, so the cursor matches what a click would do.
  const bool forward = mouse.x > GetCenter(Placement::kAbsolute).x;
  bool wrapped = false;
  const int found = forward ? FindNextPage(page_, &wrapped) : FindPrevPage(page_, &wrapped);
  const std::string& cursor = found < 0 ? book_->DisabledCursor : forward ? book_->NextCursor : book_->PrevCursor;
  return cursor.empty() ? HOMItem::GetCursor() : cursor;
}

void HOMItemBook::Update(float dt) {
  if (!setUp_) {
    Setup();
    // Set even when Setup found no book, so a bad entry is reported once and not every frame.
    setUp_ = true;
  }
  HOMItem::Update(dt);
  if (flip_) flip_->Update(dt);
  // Runs backwards so that erasing an effect does not shift those still to be visited.
  for (size_t i = effects_.size(); i-- > 0;) {
    effects_[i]->Update(dt);
    if (!effects_[i]->IsFinished()) continue;
    effects_[i]->Stop();
    effects_.erase(effects_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void HOMItemBook::Draw(const Vec2& /*position*/, const Vec2& offset, float zoom) {
  if (IsTurning()) {
    Graphics* graphics = Graphics::Instance();
    // The earlier filtering is put back after the turn, so later drawing is unaffected.
    const bool linear = graphics && graphics->IsLinearFiltering();
    if (graphics) graphics->SetLinearFiltering(false);
    flip_->Render(offset, zoom);
    if (graphics) graphics->SetLinearFiltering(linear);
  }
  for (const std::unique_ptr<HOMEffect>& effect : effects_) effect->Render(offset, zoom);
}

void HOMItemBook::OnKeywordsRefreshed() {
  // Uses ShowPage rather than RefreshPage, so a keyword change starts no effects.
  if (!IsTurning()) ShowPage(page_);
}

void RegisterBookItemKind(HOMItemFactory& factory) {
  factory.Register(HOMItemBook::kTypeName, [](HOMRoom* room) { return std::make_unique<HOMItemBook>(room); });
}

}  // namespace hom
