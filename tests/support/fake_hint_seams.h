#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hom/checkpoints/hom_checkpoint_hint.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_state_logic.h"
#include "hom/rooms/hom_room.h"

// The checkpoint hint in place for the length of a scope: it designates the room's items named.
class FakeCheckpointHint : public hom::HOMCheckpointHint {
 public:
  FakeCheckpointHint() { Install(this); }
  ~FakeCheckpointHint() override { Install(nullptr); }
  int CollectItems(std::vector<hom::HOMItem*>& out, hom::HOMRoom& room) override {
    int count = 0;
    for (const std::string& name : names) {
      if (hom::HOMItem* item = room.FindItem(name, hom::NeighbourSearch::kThisRoom)) {
        out.push_back(item);
        ++count;
      }
    }
    return count;
  }
  std::vector<std::string> names;
};

// The item-state logic in place for the length of a scope: it accepts the drops of the pairs
// listed (dropped name, target name) and every held item used while `applies` is set, keeping
// "apply HELD on ITEM" and "drop A on B MODE" lines.
class FakeItemStateLogic : public hom::HOMItemStateLogic {
 public:
  FakeItemStateLogic() { Install(this); }
  ~FakeItemStateLogic() override { Install(nullptr); }
  bool ApplyHeldItem(const hom::ItemInfo* held, hom::HOMItem* item, hom::HOMRoom&, hom::ClickThrough) override {
    lines.push_back("apply " + std::string(held ? "held" : "none") + " on " + (item ? item->GetName() : "none"));
    return applies;
  }
  bool Drop(hom::HOMItem* dropped, hom::HOMItem* target, hom::HOMRoom&, hom::DropMode mode) override {
    lines.push_back("drop " + dropped->GetName() + " on " + target->GetName() + " " +
                    std::to_string(static_cast<int>(mode)));
    for (const auto& pair : accepted) {
      if (pair.first == dropped->GetName() && pair.second == target->GetName()) return true;
    }
    return false;
  }
  std::vector<std::pair<std::string, std::string>> accepted;
  std::vector<std::string> lines;
  bool applies = false;
};

