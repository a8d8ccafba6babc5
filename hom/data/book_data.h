#pragma once

#include <map>
#include <string>

#include "core/hashed_param_list.h"
#include "core/vec.h"
#include "hom/data/file_ordered_table.h"
#include "hom/data/hom_data.h"

namespace hom {

// The list type of a book's page items and of a page item's pictures.
using BookParamList = num::HashedParamList;

// One collectable object of a book page, "infos/bookitems.lua". Never changed after loading.
struct BookItemInfo {
  std::string Name;
  std::string Book;
  // Counted from 1.
  int Page = 0;
  std::string Action;
  // The condition that tells whether it has been taken; set when it is taken.
  std::string Keyword;
  std::string Cursor;
  // Where it lies on its page, in shares of the book's width and height from the book's top-left
  // corner ("AreaX", "AreaY", "AreaWidth", "AreaHeight"): a click elsewhere turns the page. The
  // whole book unless the entry says otherwise.
  Vec2 AreaPosition{0.0f, 0.0f};
  Vec2 AreaSize{1.0f, 1.0f};
};

// The collectable objects by Name, and in file order. An entry without Name, Book, Action or
// Keyword, or with a Page below 1, is left out with a BADDATA line.
class BookItemData : public FileOrderedTable<BookItemData, BookItemInfo> {
 public:
  BookItemData() : FileOrderedTable(tables::kBookItems) {}
  void ParseEntry(const script::LuaObject& entry) override;
};

// One book of "infos/book.lua". Never changed after loading.
struct BookInfo {
  // True without page keywords or without a save store; otherwise the level of KeywordShow +
  // "_" + (page + 1) must reach that of KeywordHide + "_" + (page + 1). page counts from 0.
  bool IsPageEnabled(int page) const;

  std::string Name;
  std::string ActionFirst;
  std::string ActionLast;
  std::string Effect;
  std::string PostEffect;
  std::string KeywordShow;
  std::string KeywordHide;
  std::string NextCursor;
  std::string PrevCursor;
  std::string DisabledCursor;
  std::string FlipFX = "book";
  float Duration = 1.0f;
  int PageCount = 1;
  // Counted from 1, within 1..PageCount.
  int StartPage = 1;
  bool SaveStatus = false;
  bool DisableFlip = false;
  bool SingleEffectOnly = false;
  bool Looping = false;
  std::string FlipLeftSound;
  std::string FlipRightSound;
  // The page items: room item names, each with an optional picture prefix.
  BookParamList ItemList;
  // The collectable object of each page (counted from 1) that has one.
  std::map<int, const BookItemInfo*> pageItems;
};

// The books by Name. Each book, once read, takes its collectable objects from the object table
// (read first): a second object for one page is left out with a BADDATA line.
class BookData : public HOMDataTable<BookData, BookInfo> {
 public:
  // items: the objects' table; null takes the process's.
  explicit BookData(const BookItemData* items = nullptr) : HOMDataTable(tables::kBook), items_(items) {}
  void ParseEntry(const script::LuaObject& entry) override;

 private:
  void CollectPageItems(BookInfo& book) const;

  const BookItemData* items_;
};

// One page item's rules on one page, "infos/bookpageitems.lua". Never changed after loading.
struct BookPageItemInfo {
  std::string Book;
  std::string Item;
  // Counted from 1.
  int Page = 0;
  // Pictures, each with a keyword condition: the first that holds gives the item's picture.
  BookParamList ImageSet;
  std::string KeywordShow;
  std::string KeywordHide;
};

// The page items' rules, one per book, item and page (key Book + Item + page counted from 0).
// An entry without Book or Item, or with a Page below 1, is left out with a BADDATA line.
class BookPageItemData : public HOMDataTable<BookPageItemData, BookPageItemInfo> {
 public:
  BookPageItemData() : HOMDataTable(tables::kBookPageItems) {}
  void ParseEntry(const script::LuaObject& entry) override;

  // True without a rule, without keywords or without a save store; otherwise the level of
  // KeywordShow must reach that of KeywordHide. page counts from 0.
  bool IsItemVisible(const std::string& book, const std::string& item, int page) const;
  // The first ImageSet picture whose condition holds; empty without one.
  std::string GetItemImage(const std::string& book, const std::string& item, int page) const;

 private:
  static std::string PageKey(const std::string& book, const std::string& item, int page);
};

}  // namespace hom
