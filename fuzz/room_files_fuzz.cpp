// libFuzzer target: a room's layer file and a room-links file. With the first byte even the rest
// is the room file of the room "cellar", loaded by a room with the framework's real item kinds
// (a layer's name picks its kind, "name[kind:params]"), updated, drawn and unloaded; with it odd
// the rest is a room-links file over the rooms "hall", "study" and "cellar", whose exits are then
// asked for as the room manager asks. Either is passed over unless it runs briefly as Lua.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/support/fuzz_stage.h"
#include "fuzz/support/fuzz_support.h"
#include "hom/data/item_data.h"
#include "hom/data/room_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_axis.h"
#include "hom/items/hom_item_bg_scene.h"
#include "hom/items/hom_item_biped.h"
#include "hom/items/hom_item_character.h"
#include "hom/items/hom_item_effect.h"
#include "hom/items/hom_item_factory.h"
#include "hom/items/hom_item_hitpos.h"
#include "hom/items/hom_item_sprite_kind.h"
#include "hom/items/hom_item_vertex_anim.h"
#include "hom/items/hom_item_water_fx.h"
#include "hom/items/kinds/hom_item_cutscene.h"
#include "hom/items/kinds/hom_item_vfxentry.h"
#include "hom/items/kinds/hom_smoke.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_links.h"

namespace {

constexpr const char* kRoomFileTables = R"(Room = {
  { Name = "hall", File = "rooms/hall.lua" },
  { Name = "study", File = "rooms/study.lua", Subgame = "main" },
  { Name = "cellar", File = "rooms/cellar.lua" },
})";

constexpr const char* kRoomItemTable = R"(Items = {
  { Name = "key", IsInventory = true }, { Name = "coin", IsMultiItem = true, MaxQuantity = 5 },
  { Name = "door", Group = "exits" }, { Name = "lever", State = "up" },
})";

struct RoomFileTables {
  std::unique_ptr<hom::RoomData> rooms = std::make_unique<hom::RoomData>();
  std::unique_ptr<hom::ItemData> items = std::make_unique<hom::ItemData>();
};

RoomFileTables& RoomTables() {
  static RoomFileTables tables = [] {
    RoomFileTables made;
    fuzz::PutFile("infos/room.lua", kRoomFileTables, std::string(kRoomFileTables).size());
    fuzz::PutFile("infos/items.lua", kRoomItemTable, std::string(kRoomItemTable).size());
    made.rooms->Read();
    made.items->Read();
    return made;
  }();
  return tables;
}

void LoadCellar() {
  hom::HOMRoom room;
  if (room.Load("cellar")) {
    room.OnLoaded();
    for (int frame = 0; frame < 3; ++frame) room.Update(1.0f / 30.0f);
    room.Render(Vec2(), 1.0f);
    Vec2 min, max;
    room.GetLimits(&min, &max);
    room.GetLayerBounds(&min, &max);
  }
  room.Unload();
}

void ReadRoomLinks() {
  RoomFileTables& tables = RoomTables();
  hom::HOMRoomLinks links(*tables.rooms, *tables.items);
  if (!links.Load("precache/room_links.lua")) return;
  for (const char* name : {"hall", "study", "cellar"}) {
    const hom::RoomInfo* room = tables.rooms->Find(name);
    std::vector<std::string> exits;
    links.GetExits(room, exits, hom::ExitScope::kSubgame);
    links.GetExits(room, exits, hom::ExitScope::kAll);
    links.ContainsRoom(room, hom::LinkPresence::kWithExits);
    links.IsInSubgame(room);
    if (const hom::RoomLinkInfo* record = links.Find(name)) links.AddIncomingLinks(*record);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterDataStage("room_files_fuzz");
  static hom::HOMSysOpt options;
  hom::HOMItemFactory& factory = hom::HOMItemFactory::Instance();
  hom::RegisterSpriteItemKinds(factory);
  hom::RegisterEffectItemKind(factory);
  hom::RegisterAxisItemKind(factory);
  hom::RegisterHitPosItemKind(factory);
  hom::RegisterBGSceneItemKind(factory);
  hom::RegisterBipedItemKind(factory);
  hom::RegisterVertexAnimItemKind(factory);
  hom::RegisterCharacterItemKind(factory);
  hom::RegisterWaterFXItemKind(factory);
  hom::RegisterCutsceneItemKind(factory);
  hom::RegisterVFXEntryItemKinds(factory);
  hom::RegisterSmokeItemKind(factory);
  RoomFileTables& tables = RoomTables();
  hom::HOMRoom::UseRoomTable(tables.rooms.get());
  hom::HOMItem::UseItemTable(tables.items.get());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (size < 1) return 0;
  fuzz::EnterDataStage("room_files_fuzz");
  const bool links = bytes[0] % 2 == 1;
  ++bytes;
  --size;
  if (!fuzz::RunsBriefly(bytes, size)) return 0;
  if (links) {
    fuzz::PutFile("precache/room_links.lua", bytes, size);
    ReadRoomLinks();
  } else {
    fuzz::PutFile("rooms/cellar.lua", bytes, size);
    LoadCellar();
  }
  return 0;
}
