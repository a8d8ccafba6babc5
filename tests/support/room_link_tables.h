#pragma once

#include <memory>
#include <string>

#include "hom/data/item_data.h"
#include "hom/data/room_data.h"
#include "hom/hom_sys_opt.h"
#include "tests/support/data_folder.h"

// A game folder with a room table of three rooms ("Hall" and "Cellar" of the main game, "Tower"
// of the subgame "bonus") and an item table with the item "Door", and system options whose
// main mode is "main". Files written to the folder are read by the code under test.
class RoomLinkTables {
 public:
  RoomLinkTables()
      : rooms(folder.Read<hom::RoomData>(
            "{ { Name = 'Hall', File = 'house/hall' }, { Name = 'Cellar', File = 'house/cellar' },"
            "  { Name = 'Tower', File = 'tower', Subgame = 'bonus' } }")),
        items(folder.Read<hom::ItemData>("{ { Name = 'Door' } }")) {}

  const hom::RoomInfo* Room(const std::string& name) const { return rooms->Find(name); }

  hom::HOMSysOpt options;
  DataFolder folder;
  std::unique_ptr<hom::RoomData> rooms;
  std::unique_ptr<hom::ItemData> items;
};
