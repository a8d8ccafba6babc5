// libFuzzer target: the tables of the item kinds. The first byte picks the reader and the rest is
// its text, passed over unless it runs briefly as Lua. With the first byte even the text is
// written as each of the three book tables ("infos/book.lua", "infos/bookitems.lua",
// "infos/bookpageitems.lua"; one text may define all three globals), and every book read is
// opened as a book item over two page items and leafed through both ways; with it odd the text
// is the zoom table, and every lens read is made, updated, aimed and drawn.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/support/fuzz_stage.h"
#include "fuzz/support/fuzz_support.h"
#include "hom/data/book_data.h"
#include "hom/data/room_presentation_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item_sprite_kind.h"
#include "hom/items/kinds/hom_item_book.h"
#include "hom/items/kinds/hom_item_zoom.h"
#include "hom/rooms/hom_room.h"
#include "vfx/run_state.h"

namespace {

void AddPage(hom::HOMRoom& room, const char* name, int x) {
  auto item = std::make_unique<hom::HOMItemSprite>(&room);
  item->Init(name, "tile.png", x, 100, 300, 400, 5, "");
  room.AddItem(std::move(item));
}

void LeafThrough(hom::HOMItemBook& book) {
  book.Update(0.0f);
  for (int turn = 0; turn < 5; ++turn) {
    book.NextPage();
    book.Update(2.0f);
  }
  for (int turn = 0; turn < 3; ++turn) {
    book.PrevPage();
    book.Update(2.0f);
  }
  book.ShowPage(1);
  book.Draw(Vec2(), Vec2(), 1.0f);
}

void ReadBooks(const uint8_t* bytes, size_t size) {
  auto items = std::make_unique<hom::BookItemData>();
  fuzz::PutFile(items->Source().file, bytes, size);
  items->Read();
  auto books = std::make_unique<hom::BookData>(items.get());
  fuzz::PutFile(books->Source().file, bytes, size);
  books->Read();
  auto pages = std::make_unique<hom::BookPageItemData>();
  fuzz::PutFile(pages->Source().file, bytes, size);
  pages->Read();
  hom::HOMRoom room;
  room.SetPixelSize(800, 600);
  AddPage(room, "left", 100);
  AddPage(room, "right", 400);
  for (const auto& entry : books->Records()) {
    auto item = std::make_unique<hom::HOMItemBook>(&room);
    item->Init("book", "", 0, 0, 800, 600, 4, entry.second->Name);
    item->UseTables(books.get(), pages.get());
    hom::HOMItemBook* book = item.get();
    room.AddItem(std::move(item));
    LeafThrough(*book);
  }
  room.Unload();
}

void ReadZooms(const uint8_t* bytes, size_t size) {
  auto zooms = std::make_unique<hom::ZoomData>();
  fuzz::PutFile(zooms->Source().file, bytes, size);
  zooms->Read();
  hom::HOMItemZoom::UseZoomTable(zooms.get());
  {
    hom::HOMRoom room;
    room.SetPixelSize(800, 600);
    AddPage(room, "left", 100);
    for (const auto& entry : zooms->Records()) {
      auto item = std::make_unique<hom::HOMItemZoom>(&room);
      item->Init("lens", "", 200, 200, 200, 200, 6, entry.second->Name);
      hom::HOMItemZoom* lens = item.get();
      room.AddItem(std::move(item));
      lens->Update(0.1f);
      lens->SetZoomCenter(Vec2(0.5f, 0.5f));
      lens->Update(0.1f);
      lens->Draw(Vec2(), Vec2(), 1.0f);
    }
    room.Unload();
  }
  hom::HOMItemZoom::UseZoomTable(nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterDataStage("item_kind_tables_fuzz");
  static hom::HOMSysOpt options;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (size < 1) return 0;
  fuzz::EnterDataStage("item_kind_tables_fuzz");
  const bool books = bytes[0] % 2 == 0;
  ++bytes;
  --size;
  if (!fuzz::RunsBriefly(bytes, size)) return 0;
  if (books) {
    ReadBooks(bytes, size);
  } else {
    ReadZooms(bytes, size);
  }
  vfx::ResetVfxState();
  return 0;
}
