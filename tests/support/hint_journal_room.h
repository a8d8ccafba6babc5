#pragma once

#include <string>
#include <vector>

#include "hom/items/hom_item.h"
#include "hom/rooms/hom_room.h"

// A room that journals the names of the items it shows its hint on ("none" for null).
class HintJournalRoom : public hom::HOMRoom {
 public:
  void ShowHintOnItem(hom::HOMItem* item, int) override { hints.push_back(item ? item->GetName() : "none"); }
  std::vector<std::string> hints;
};
