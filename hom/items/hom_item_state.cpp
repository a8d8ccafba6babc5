#include "hom/items/hom_item_state.h"

#include "core/log.h"
#include "hom/data/item_state_data.h"
#include "hom/items/hom_item.h"

namespace hom {

HOMItemState::HOMItemState(HOMItem& owner) : owner_(owner) {}

void HOMItemState::SetState(const std::string& name, int /*flag*/) {
  const ItemStateInfo* record = ItemStateData::Instance().Find(name);
  if (!record) {
    LOG_BADDATA("Attempting to set invalid state " << name << " for item " << owner_.GetName() << " !!");
    return;
  }
  record_ = record;
}

void HOMItemState::Click(const Vec2& /*point*/) {
  if (!record_) return;
  const ItemStateInfo& clicked = *record_;
  owner_.RunActions(clicked.OnLeftClick);
  if (!clicked.LeftClick.empty()) SetState(clicked.LeftClick, 0);
}

const std::string& HOMItemState::GetStateName() const {
  static const std::string none;
  const ItemStateInfo* record = GetRecord();
  return record ? record->Name : none;
}

bool HOMItemState::IsCorrect() const {
  const ItemStateInfo* record = GetRecord();
  return record && record->IsCorrect;
}

}  // namespace hom
