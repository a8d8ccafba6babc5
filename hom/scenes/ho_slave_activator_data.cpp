/*
 * Finds the items in a game's room that can currently be used to reach another mini-game holding
 * something the game needs. The table groups activators by game name and is read on the first
 * query; each query then filters one group against the live room.
 */
#include "hom/scenes/ho_slave_activator_data.h"

#include <utility>

#include "hom/data/item_rule_data.h"
#include "hom/data/minigame_data.h"
#include "hom/hom_dev_tools.h"
#include "hom/items/hom_item.h"
#include "hom/rooms/hom_room.h"
#include "hom/scenes/hom_minigame_ho.h"
#include "script/scripthelper.h"

namespace hom {

namespace {

// Whether the player can use the activator's item now.
bool SlaveActivatorItemUsable(HOMItem* item) {
  // The cheap state tests come first and also cover null, so the prerequisite check only sees an
  // existing, visible and active item.
  if (!item || !item->IsVisible() || !item->IsActive()) return false;
  bool returnFail = false;
  return HOMItem::GetPrerequisiteTable().Check(item, &returnFail, PrerequisiteFailure::kQuiet,
                                               PrerequisitePurpose::kUse);
}

}  // namespace

SlaveActivatorData::SlaveActivatorData() : HOMDataTable(tables::kSlaveActivators) {}

void SlaveActivatorData::ParseEntry(const script::LuaObject& entry) {
  const std::string name = script::GetString(entry, "Name", "");
  if (name.empty()) return;
  SlaveActivatorInfo activator;
  activator.item = script::GetString(entry, "Item", "");
  activator.minigame = script::GetString(entry, "Minigame", "");
  activator.hintId = script::GetString(entry, "HintID", "");
  // Entries with the same Name share one group: two entries named "A" with items X and Y give one
  // record with two activators, in the order parsed.
  FindOrAddRecord(name, &SlaveActivatorGroupInfo::name).activators.push_back(std::move(activator));
}

SlaveActivators& SlaveActivators::Process() {
  static SlaveActivators activators;
  return activators;
}

const SlaveActivatorData& SlaveActivators::Table() {
  // Read once and then kept, so later queries cost no file access.
  if (!table_) {
    table_ = std::make_unique<SlaveActivatorData>();
    table_->Read();
  }
  return *table_;
}

bool SlaveActivators::FindSlaveActivators(const HOMMinigameHO& game, std::vector<SlaveActivatorHint>* out) {
  const MinigameInfo* record = game.GetInfo();
  HOMRoom* room = game.GetRoom();
  if (!record || !room) return false;
  const SlaveActivatorGroupInfo* group = Table().Find(record->Name);
  // False means the game has no activators listed. True means that it has, even if none passes the
  // tests below and nothing is added.
  if (!group) return false;
  HOMDevTools* tools = HOMDevTools::Instance();
  for (const SlaveActivatorInfo& activator : group->activators) {
    if (activator.minigame.empty() || activator.item.empty()) continue;
    HOMItem* item = room->FindItem(activator.item, NeighbourSearch::kThisRoom);
    if (!SlaveActivatorItemUsable(item)) continue;
    // Without the dev tools no activator passes, as nothing else here can tell whether the other
    // game holds a needed item.
    if (!tools || !tools->SlaveRoomHoldsNeededItem(activator.minigame, game)) continue;
    // Results are appended without clearing the list, so entries the caller already had stay in
    // front.
    out->push_back({item, activator.hintId});
  }
  return true;
}

}  // namespace hom
