#pragma once

#include <filesystem>
#include <string>

#include "hom/minigame/hom_layout.h"
#include "hom/rooms/hom_room.h"

// A layout the test fills in memory, written to "layouts/<name>.lua" in the working folder (the
// test's own) and loaded by a room the way it loads the layout its record names.
class RoomLayoutFile {
 public:
  RoomLayoutFile() : layout(nullptr, hom::OwnsRoom::kNo) {}

  // Writes the file and has the room load it: the room's layout, null when it did not load.
  hom::HOMLayout* LoadInto(hom::HOMRoom& room, const std::string& name) {
    std::filesystem::create_directories("layouts");
    if (!layout.Save("layouts/" + name + ".lua")) return nullptr;
    room.LoadLayout(name);
    return room.GetLayout();
  }

  hom::HOMLayout layout;
};
