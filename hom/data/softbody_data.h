#pragma once

#include <string>

#include "core/param_set.h"
#include "hom/data/hom_data.h"

namespace hom {

// One soft body of "infos/softbodies.lua": the description file the softbody and rope items
// load, and the rope's settings. Never changed after loading.
struct SoftbodyInfo {
  std::string Name;
  // The soft-body description (".sbd").
  std::string Softbody;
  std::string Type;
  // The rope lays itself out every frame instead of after its ends come to rest.
  bool AlwaysUpdate = false;
  // For the rope: "item1" and "item2", the items it is tied to.
  num::ParamSet Params;
};

// The soft-body table, "infos/softbodies.lua", records by Name.
class SoftbodyData : public HOMDataTable<SoftbodyData, SoftbodyInfo> {
 public:
  SoftbodyData() : HOMDataTable(tables::kSoftbodies) {}
  void ParseEntry(const script::LuaObject& entry) override;
};

}  // namespace hom
