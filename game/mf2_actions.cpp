#include "game/mf2_actions.h"

#include <strings.h>

#include <memory>

#include "app/flow/game_flow_manager.h"
#include "core/log.h"
#include "game/mf2_map_state.h"
#include "game/mf2_profile.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/data/action_data.h"
#include "hom/data/map_data.h"
#include "hom/items/hom_item.h"

namespace {

bool MapShows() {
  return strcasecmp(gameflow::GameFlowManager::Instance().GetCurrentStateName().c_str(), MF2MapState::kName) == 0;
}

std::string Var1(const hom::ActionInfo* record) { return record ? record->value1 : std::string(); }

std::unique_ptr<hom::HOMAction> CreateGoMap(hom::HOMItem* target, const hom::ActionInfo* record, hom::HOMRoom* room) {
  return std::make_unique<MF2ActionGoMap>(target, record, room);
}

std::unique_ptr<hom::HOMAction> CreateGoArea(hom::HOMItem* target, const hom::ActionInfo* record,
                                             hom::HOMRoom* room) {
  return std::make_unique<MF2ActionGoArea>(target, record, room);
}

std::unique_ptr<hom::HOMAction> CreateOpenArea(hom::HOMItem* target, const hom::ActionInfo* record,
                                               hom::HOMRoom* room) {
  return std::make_unique<MF2ActionOpenArea>(target, record, room, MF2ActionOpenArea::Change::kOpen);
}

std::unique_ptr<hom::HOMAction> CreateCloseArea(hom::HOMItem* target, const hom::ActionInfo* record,
                                                hom::HOMRoom* room) {
  return std::make_unique<MF2ActionOpenArea>(target, record, room, MF2ActionOpenArea::Change::kClose);
}

}  // namespace

void MF2ActionGoMap::Execute() {
  done = true;
  if (MapShows()) {
    LOG_WARNING("Cannot go map because we are already in map!!");
    return;
  }
  GoToMap(nullptr, MapEntry::kZoomOut);
}

void MF2ActionGoArea::Execute() {
  done = true;
  if (!item) {
    LOG_WARNING("Cannot go area because we don't have a valid item!!");
    return;
  }
  if (!MapShows()) {
    LOG_WARNING("Cannot go area because we are not in map!!");
    return;
  }
  const std::string name = Var1(info).empty() ? item->GetName() : Var1(info);
  const hom::MapAreaInfo* area = hom::MapAreaData::Instance().Find(name);
  if (!area) {
    LOG_WARNING("Cannot go area because item does not have any MapAreaInfo!!");
    return;
  }
  SetMapAreaState(area->name, MapAreaState::kVisited);
  if (auto* map = dynamic_cast<MF2MapState*>(gameflow::GameFlowManager::Instance().GetCurrentState())) {
    map->StartArea(area, item);
  }
}

void MF2ActionOpenArea::Execute() {
  done = true;
  const std::string area = Var1(info);
  if (area.empty()) {
    LOG_WARNING("Open/Close area action requires Var1 to be set!!");
    return;
  }
  SetMapAreaState(area, change_ == Change::kOpen ? MapAreaState::kOpen : MapAreaState::kClosed);
}

void MF2RegisterActions() {
  hom::HOMActionFactory& factory = hom::HOMActionFactory::Instance();
  const hom::HOMActionFactory::Replace keep = hom::HOMActionFactory::Replace::kKeepFirst;
  factory.Register("GO_MAP", &CreateGoMap, keep);
  factory.Register("GO_AREA", &CreateGoArea, keep);
  factory.Register("OPEN_AREA", &CreateOpenArea, keep);
  factory.Register("CLOSE_AREA", &CreateCloseArea, keep);
}
