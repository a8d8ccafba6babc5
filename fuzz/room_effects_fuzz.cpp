// libFuzzer target: room effects. The first byte picks the reader: with 0 the rest is the snow
// table and with 1 the water table (each passed over unless it runs briefly as Lua), every record
// of which is started as its room effect; otherwise the rest is a room's effect request ("blur",
// "lighting[…]", "alphagrid[…]", "lightscene[…]", "shake[…]", "pageflip[…]" with its parameters).
// Each effect started is updated, drawn and stopped in a room of two items.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/support/fuzz_stage.h"
#include "fuzz/support/fuzz_support.h"
#include "hom/data/room_presentation_data.h"
#include "hom/data/water_data.h"
#include "hom/effects/hom_room_fx.h"
#include "hom/effects/hom_room_snow.h"
#include "hom/effects/hom_room_water.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item_sprite_kind.h"
#include "hom/rooms/hom_room.h"
#include "vfx/run_state.h"

namespace {

constexpr const char* const kRequestKinds[] = {"blur", "lighting", "alphagrid", "lightscene", "shake", "pageflip"};

void AddItem(hom::HOMRoom& room, const char* name, int x, int layer) {
  auto item = std::make_unique<hom::HOMItemSprite>(&room);
  item->Init(name, "tile.png", x, 100, 200, 150, layer, "");
  room.AddItem(std::move(item));
}

void Run(hom::HOMRoom& room, const std::string& request) {
  if (!room.StartEffect(request)) return;
  for (int frame = 0; frame < 4; ++frame) {
    room.Update(0.25f);
    room.Render(Vec2(), 1.0f);
  }
}

template <typename Table, typename Effect>
void RunTable(const char* keyword, const uint8_t* bytes, size_t size) {
  fuzz::PutFile(Table().Source().file, bytes, size);
  Table table;
  table.Read();
  hom::HOMRoomFXFactory::Instance().Register(
      keyword, [&table](hom::HOMRoom* room) { return std::make_unique<Effect>(room, table); },
      hom::HOMRoomFXFactory::Present::kReplace);
  {
    hom::HOMRoom room;
    room.SetPixelSize(1366, 768);
    AddItem(room, "wall", 0, 1);
    AddItem(room, "vase", 400, 3);
    for (const auto& entry : table.Records()) Run(room, std::string(keyword) + "[" + entry.second->Name + "]");
    room.Unload();
  }
  hom::HOMRoomFXFactory::Instance().Reset();
}

void RunRequest(const uint8_t* bytes, size_t size) {
  const std::string text(reinterpret_cast<const char*>(bytes), size);
  hom::HOMRoom room;
  room.SetPixelSize(1366, 768);
  AddItem(room, "wall", 0, 1);
  AddItem(room, "vase", 400, 3);
  for (const char* kind : kRequestKinds) Run(room, std::string(kind) + "[" + text + "]");
  room.Unload();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterDataStage("room_effects_fuzz");
  static hom::HOMSysOpt options;
  hom::HOMRoomFXFactory::Instance().Reset();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (size < 1) return 0;
  fuzz::EnterDataStage("room_effects_fuzz");
  const int reader = bytes[0] % 3;
  ++bytes;
  --size;
  if (reader == 2) {
    RunRequest(bytes, size);
  } else if (fuzz::RunsBriefly(bytes, size)) {
    if (reader == 0) {
      RunTable<hom::SnowData, hom::HOMRoomSnow>("snow", bytes, size);
    } else {
      RunTable<hom::WaterData, hom::HOMRoomWater>("water", bytes, size);
    }
  }
  vfx::ResetVfxState();
  return 0;
}
