#pragma once

#include <string>

#include "hom/data/hom_data.h"

namespace hom {

// One critter of "infos/critter.lua": a small creature drawn as a biped animation or as one
// picture, and how it moves. Never changed after loading.
struct CritterInfo {
  std::string Name;
  bool IsBiped = false;
  // The biped animation played from the start.
  std::string IdleAnim;
  std::string MoveAnim;
  // Seconds a move takes.
  float MoveTime = 1.0f;
  std::string Movement;
  int StartPoint = -1;
  std::string OnClick;
  // The move step runs while the critter is not moving too.
  bool MoveIdle = false;
  // The critter turns toward the direction of its move.
  bool AlignPath = false;
};

// The critter table, "infos/critter.lua", records by Name.
class CritterData : public HOMDataTable<CritterData, CritterInfo> {
 public:
  CritterData() : HOMDataTable(tables::kCritter) {}
  void ParseEntry(const script::LuaObject& entry) override;
};

}  // namespace hom
