/*
 * Loads three Lua tables, collectable objects, books and page items, and answers from saved
 * keyword levels which pages, items and pictures show. As each book is stored it walks the object
 * table in file order and keeps plain pointers to its objects, so that table must be loaded before
 * the books and outlive them. Pages count from 1 in the data and in pageItems, but from 0 in the
 * page queries.
 */
#include "hom/data/book_data.h"

#include <algorithm>
#include <memory>
#include <strings.h>
#include <utility>

#include "core/bounded_number.h"
#include "core/hash_name.h"
#include "core/log.h"
#include "hom/save/hom_game_rms.h"
#include "script/bounded_read.h"

namespace hom {

namespace {

// The level of show reaches that of hide; true without a save store.
bool BookKeywordsShow(const std::string& show, const std::string& hide) {
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (!store) return true;
  // Equal levels count as shown, so a page or item stays visible until the hide keyword's level
  // passes that of the show keyword: 1 against 1 shows, 1 against 2 does not.
  return store->GetKeywordLevel(show) >= store->GetKeywordLevel(hide);
}

// The object's area, held inside the book.
void ReadArea(const script::LuaObject& entry, BookItemInfo* info) {
  const num::DataPlace place{tables::kBookItems.file, "book item " + info->Name};
  Vec2& position = info->AreaPosition;
  Vec2& size = info->AreaSize;
  position.x = script::GetBoundedFloat(entry, "AreaX", position.x, 0.0f, 1.0f, place);
  position.y = script::GetBoundedFloat(entry, "AreaY", position.y, 0.0f, 1.0f, place);
  // The position is read first because it limits the size: with AreaX at 0.25 the width may be at
  // most 0.75, which is also its default, so the area cannot run past the book's right edge.
  size.x = script::GetBoundedFloat(entry, "AreaWidth", 1.0f - position.x, 0.0f, 1.0f - position.x, place);
  size.y = script::GetBoundedFloat(entry, "AreaHeight", 1.0f - position.y, 0.0f, 1.0f - position.y, place);
}

}  // namespace

// ---- BookItemData ----

void BookItemData::ParseEntry(const script::LuaObject& entry) {
  auto info = std::make_unique<BookItemInfo>();
  info->Name = script::GetString(entry, "Name", "");
  info->Book = script::GetString(entry, "Book", "");
  // A missing Page becomes 0 and is then refused by the check below.
  info->Page = script::GetInt(entry, "Page", 0);
  info->Action = script::GetString(entry, "Action", "");
  info->Keyword = script::GetString(entry, "Keyword", "");
  info->Cursor = script::GetString(entry, "Cursor", "");
  // Must come after Name is read, since ReadArea puts the name in the place it hands to the
  // bounded reads.
  ReadArea(entry, info.get());
  if (info->Name.empty() || info->Book.empty() || info->Action.empty() || info->Keyword.empty() || info->Page < 1) {
    LOG_BADDATA("Book item data " << info->Name << " contains invalid information!!");
    return;
  }
  // The name is copied because the order in which arguments are evaluated is not fixed: info could
  // already be moved from, and null, when info->Name is read.
  const std::string name = info->Name;
  Append(name, std::move(info));
}

// ---- BookInfo and BookData ----

bool BookInfo::IsPageEnabled(int page) const {
  if (KeywordShow.empty() && KeywordHide.empty()) return true;
  // Page 0 with the prefixes "a" and "b" compares the levels of "a_1" and "b_1".
  const std::string number = std::to_string(page + 1);
  return BookKeywordsShow(KeywordShow + "_" + number, KeywordHide + "_" + number);
}

void BookData::ParseEntry(const script::LuaObject& entry) {
  auto info = std::make_unique<BookInfo>();
  info->Name = script::GetString(entry, "Name", "");
  info->ActionFirst = script::GetString(entry, "ActionFirst", "");
  info->ActionLast = script::GetString(entry, "ActionLast", "");
  info->Effect = script::GetString(entry, "Effect", "");
  info->PostEffect = script::GetString(entry, "PostEffect", "");
  info->KeywordShow = script::GetString(entry, "KeywordShow", "");
  info->KeywordHide = script::GetString(entry, "KeywordHide", "");
  info->NextCursor = script::GetString(entry, "NextCursor", "");
  info->PrevCursor = script::GetString(entry, "PrevCursor", "");
  info->DisabledCursor = script::GetString(entry, "DisabledCursor", "");
  // FlipFX and Duration pass the record's own initial values as defaults, so a missing key leaves
  // "book" and 1.0 in place.
  info->FlipFX = script::GetString(entry, "FlipFX", info->FlipFX);
  info->Duration = script::GetFloat(entry, "Duration", info->Duration);
  // Pages count from 1 and the book subtracts one from them; a page turn past hidden pages walks
  // them one by one, so the count has a bound.
  const num::DataPlace place{tables::kBook.file, "book " + info->Name};
  info->PageCount = script::GetBoundedInt(entry, "PageCount", info->PageCount, 1, num::kMaxPages, place);
  // Read after PageCount, which is its upper bound: a book of 12 pages cannot start on page 15.
  info->StartPage = script::GetBoundedInt(entry, "StartPage", info->StartPage, 1, info->PageCount, place);
  info->SaveStatus = script::GetBool(entry, "SaveStatus", false);
  info->DisableFlip = script::GetBool(entry, "DisableFlip", false);
  info->SingleEffectOnly = script::GetBool(entry, "SingleEffectOnly", false);
  info->Looping = script::GetBool(entry, "Looping", false);
  // One sound for both directions, unless it is left at "_nil".
  const std::string flipSound = script::GetString(entry, "FlipSound", "_nil");
  // The comparison ignores case, and a missing FlipSound counts as "_nil" too. An empty FlipSound
  // does not, so it leaves both directions without a sound name.
  if (::strcasecmp(flipSound.c_str(), "_nil") != 0) {
    info->FlipLeftSound = info->FlipRightSound = flipSound;
  } else {
    info->FlipLeftSound = script::GetString(entry, "FlipLeftSound", "");
    info->FlipRightSound = script::GetString(entry, "FlipRightSound", "");
  }
  info->ItemList.Parse(script::GetString(entry, "ItemList", ""));
  if (info->Name.empty()) return;
  // The reference is taken before the move, which leaves info null. If AddRecord refuses the
  // record, the reference may already point at a destroyed book, hence the return before it is
  // used.
  BookInfo& book = *info;
  if (!AddRecord(book.Name, std::move(info))) return;
  CollectPageItems(book);
}

void BookData::CollectPageItems(BookInfo& book) const {
  const BookItemData& items = items_ ? *items_ : BookItemData::Instance();
  const uint32_t hash = HashName(book.Name, true);
  // Every book walks the whole object list. File order also holds objects whose name repeats an
  // earlier one, so these can still be placed on a page.
  for (const BookItemInfo* item : items.InFileOrder()) {
    if (HashName(item->Book, true) != hash) continue;
    // emplace never replaces, so of two objects on page 3 the one earlier in the file stays and
    // the later one is only logged.
    if (!book.pageItems.emplace(item->Page, item).second) {
      LOG_BADDATA("Book " << book.Name << " already has an item in page " << item->Page << " !!");
    }
  }
}

// ---- BookPageItemData ----

std::string BookPageItemData::PageKey(const std::string& book, const std::string& item, int page) {
  return book + item + std::to_string(page);
}

void BookPageItemData::ParseEntry(const script::LuaObject& entry) {
  auto info = std::make_unique<BookPageItemInfo>();
  info->Book = script::GetString(entry, "Book", "");
  info->Item = script::GetString(entry, "Item", "");
  info->Page = script::GetInt(entry, "Page", 0);
  info->ImageSet.Parse(script::GetString(entry, "ImageSet", ""));
  info->KeywordShow = script::GetString(entry, "KeywordShow", "");
  info->KeywordHide = script::GetString(entry, "KeywordHide", "");
  if (info->Book.empty() || info->Item.empty() || info->Page < 1) {
    LOG_BADDATA("Book page data " << info->Book << " contains invalid information!!");
    return;
  }
  // The file's page is lowered by one to match the queries: book "diary", item "key", Page 3 is
  // stored as "diarykey2" and found by asking for page 2.
  const std::string key = PageKey(info->Book, info->Item, info->Page - 1);
  AddRecord(key, std::move(info));
}

bool BookPageItemData::IsItemVisible(const std::string& book, const std::string& item, int page) const {
  const BookPageItemInfo* info = Find(PageKey(book, item, page));
  if (!info || (info->KeywordShow.empty() && info->KeywordHide.empty())) return true;
  // Unlike the page test of BookInfo, the keywords are used as written, without a page number
  // added.
  return BookKeywordsShow(info->KeywordShow, info->KeywordHide);
}

std::string BookPageItemData::GetItemImage(const std::string& book, const std::string& item, int page) const {
  const BookPageItemInfo* info = Find(PageKey(book, item, page));
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (!info || !store) return std::string();
  // The order in the data decides: when several conditions hold, the earlier picture wins, so a
  // picture with a broad condition belongs after the more specific ones.
  for (const BookParamList::Entry& picture : info->ImageSet.Entries()) {
    if (store->TestKeywords(picture.param, HOMGameRMS::KeywordMatch::All, nullptr)) return picture.name;
  }
  return std::string();
}

}  // namespace hom
