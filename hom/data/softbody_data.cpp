/*
 * Reads one soft-body entry into a record, parses its "Params" text into a parameter set, and
 * stores it under a name copied before ownership moves to the table.
 */
#include "hom/data/softbody_data.h"

#include <memory>
#include <utility>

namespace hom {

void SoftbodyData::ParseEntry(const script::LuaObject& entry) {
  auto info = std::make_unique<SoftbodyInfo>();
  info->Name = script::GetString(entry, "Name", "");
  info->Softbody = script::GetString(entry, "Softbody", "");
  info->Type = script::GetString(entry, "Type", "");
  info->AlwaysUpdate = script::GetBool(entry, "AlwaysUpdate", false);
  info->Params.Parse(script::GetString(entry, "Params", ""), true);
  const std::string name = info->Name;
  AddRecord(name, std::move(info));
}

}  // namespace hom
