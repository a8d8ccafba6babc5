/*
 * Copies each critter entry of the Lua file into a record and hands it to the table under its
 * Name.
 */
#include "hom/data/critter_data.h"

#include <memory>
#include <utility>

namespace hom {

void CritterData::ParseEntry(const script::LuaObject& entry) {
  auto info = std::make_unique<CritterInfo>();
  info->Name = script::GetString(entry, "Name", "");
  info->IsBiped = script::GetBool(entry, "IsBiped", false);
  info->IdleAnim = script::GetString(entry, "IdleAnim", "");
  info->MoveAnim = script::GetString(entry, "MoveAnim", "");
  // MoveTime and StartPoint fall back to the record's initial values, 1.0 and -1.
  info->MoveTime = script::GetFloat(entry, "MoveTime", info->MoveTime);
  info->Movement = script::GetString(entry, "Movement", "");
  info->StartPoint = script::GetInt(entry, "StartPoint", info->StartPoint);
  info->OnClick = script::GetString(entry, "OnClick", "");
  info->MoveIdle = script::GetBool(entry, "MoveIdle", false);
  info->AlignPath = script::GetBool(entry, "AlignPath", false);
  // Copied first, because info may already be null when the call's arguments are evaluated.
  const std::string name = info->Name;
  AddRecord(name, std::move(info));
}

}  // namespace hom
