#pragma once

#include <memory>
#include <string>

#include "core/param_set.h"
#include "hom/data/hom_data.h"

// How the move from one room to another is shown, from "infos/transitions.lua". A two-way
// entry also gives the record of the opposite direction. Never changed after loading.
struct TransitionInfo {
  static constexpr float kNotGiven = -1.0f;

  // The room left and the room entered; one of them may be empty.
  std::string RoomFrom;
  std::string RoomTo;
  // A kind of the room-transition registry; empty, or unknown there, means the plain fade.
  std::string CustomTransitionName;
  std::string Sound;
  // A picture shown over the whole screen once the room left has gone; empty for none.
  std::string IntermediateSprite;
  // Seconds; only a value above 0 replaces the kind's own.
  float Duration = kNotGiven;
  float SpeedUp = kNotGiven;
  bool IsTwoWay = false;
  num::ParamSet Params;
};

// The room transition table, records by the pair of room names (letter case ignored). For each
// pair the first record offered stays; a two-way entry offers its reverse record right after its
// own.
class TransitionData : public hom::HOMDataTable<TransitionData, TransitionInfo> {
 public:
  TransitionData() : HOMDataTable(hom::tables::kTransitions) {}
  void LoadData() override;

  // The record for the move from one room to another, or null. Hides the lookup by key text:
  // the pair is the key.
  const TransitionInfo* Find(const std::string& roomFrom, const std::string& roomTo) const;

 private:
  // The two names with a separator that no room name holds, so that "ab" to "c" and "a" to
  // "bc" are two keys.
  static std::string KeyOf(const std::string& roomFrom, const std::string& roomTo);
  void Offer(std::unique_ptr<TransitionInfo> record);
};
