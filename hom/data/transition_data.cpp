/*
 * Reads the room transition entries into records and files them under the ordered pair of their
 * room names. LoadData reads each entry, prepares a reversed copy for a two-way one and hands both
 * to Offer, which builds the key and gives the record to the table. Find builds its key through
 * the same KeyOf, so storing and lookup agree on its form.
 */
#include "hom/data/transition_data.h"

#include <memory>
#include <utility>

namespace {

// The ASCII unit separator: room names are data names and never hold control characters.
constexpr char kPairSeparator = '\x1f';

std::unique_ptr<TransitionInfo> ReadTransition(const script::LuaObject& entry) {
  auto record = std::make_unique<TransitionInfo>();
  record->RoomFrom = script::GetString(entry, "RoomFrom", "");
  record->RoomTo = script::GetString(entry, "RoomTo", "");
  record->CustomTransitionName = script::GetString(entry, "CustomTransitionName", "");
  record->Sound = script::GetString(entry, "Sound", "");
  record->IntermediateSprite = script::GetString(entry, "IntermediateSprite", "");
  record->Duration = script::GetFloat(entry, "Duration", TransitionInfo::kNotGiven);
  record->SpeedUp = script::GetFloat(entry, "SpeedUp", TransitionInfo::kNotGiven);
  record->IsTwoWay = script::GetBool(entry, "IsTwoWay", false);
  record->Params.Parse(script::GetString(entry, "Params", ""), false);
  return record;
}

}  // namespace

std::string TransitionData::KeyOf(const std::string& roomFrom, const std::string& roomTo) {
  return roomFrom + kPairSeparator + roomTo;
}

const TransitionInfo* TransitionData::Find(const std::string& roomFrom,
                                           const std::string& roomTo) const {
  return HOMDataTable::Find(KeyOf(roomFrom, roomTo));
}

void TransitionData::Offer(std::unique_ptr<TransitionInfo> record) {
  const std::string key = KeyOf(record->RoomFrom, record->RoomTo);
  AddRecord(key, std::move(record));
}

void TransitionData::LoadData() {
  ForEachEntry([this](const script::LuaObject& entry) {
    std::unique_ptr<TransitionInfo> record = ReadTransition(entry);
    // One named room is enough: such a record is stored with an empty half in its key. Only an
    // entry naming neither room is dropped.
    if (record->RoomFrom.empty() && record->RoomTo.empty()) return;
    std::unique_ptr<TransitionInfo> reverse;
    if (record->IsTwoWay && !record->RoomFrom.empty() && !record->RoomTo.empty()) {
      // Copied before the original is moved away below; sound, timing and params stay the same,
      // only the rooms change places.
      reverse = std::make_unique<TransitionInfo>(*record);
      std::swap(reverse->RoomFrom, reverse->RoomTo);
    }
    Offer(std::move(record));
    if (reverse) Offer(std::move(reverse));
  });
}
