#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hom/checkpoints/hom_checkpoint_hint.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_state_logic.h"
#include "hom/rooms/hom_layout.h"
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

// A layout whose volumes are the test's, by index; rooms make it while the scope lives.
class FakeVolumeLayout : public hom::HOMLayout {
 public:
  using Volumes = std::map<int, std::vector<hom::LayoutVolume>>;
  explicit FakeVolumeLayout(const Volumes& volumes) : volumes_(volumes) {}
  bool Load(const std::string&) override { return true; }
  void RemoveAllLayeredItems() override {}
  void ApplyItemLinks(const hom::LayoutItemLinkInfo&) override {}
  void CollectVolumes(int index, std::vector<hom::LayoutVolume>& out) const override {
    if (index < 0) {
      for (const auto& entry : volumes_) out.insert(out.end(), entry.second.begin(), entry.second.end());
      return;
    }
    const auto found = volumes_.find(index);
    if (found != volumes_.end()) out.insert(out.end(), found->second.begin(), found->second.end());
  }

  // Rooms get a layout over the volumes (kept by reference) until the returned scope ends.
  struct Scope {
    explicit Scope(const Volumes& volumes) {
      hom::HOMLayout::SetMaker([&volumes](hom::HOMRoom&) { return std::make_unique<FakeVolumeLayout>(volumes); });
    }
    ~Scope() { hom::HOMLayout::SetMaker(nullptr); }
  };

 private:
  const Volumes& volumes_;
};
