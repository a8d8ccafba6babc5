/*
 * Reads text formats into records whose angle and colours are already brought into range, so users
 * of a record need not check them again.
 */
#include "hom/data/item_text_format_data.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/math_angle.h"

namespace hom {
namespace {

float ItemTextColourComponent(const script::LuaObject& entry, const char* key) {
  // A missing component counts as 1, so an entry without colour keys is opaque white. 1.5 becomes
  // 1 and -0.2 becomes 0.
  return std::clamp(script::GetFloat(entry, key, 1.0f), 0.0f, 1.0f);
}

}  // namespace

void ItemTextFormatData::ParseEntry(const script::LuaObject& entry) {
  const std::string name = script::GetString(entry, "Name", "");
  // A later entry of a name already read is skipped before its keys are looked at.
  if (name.empty() || Find(name)) return;
  auto info = std::make_unique<ItemTextFormatInfo>();
  info->Name = name;
  info->HJust = script::GetString(entry, "HJust", "");
  info->VJust = script::GetString(entry, "VJust", "");
  info->Scale = script::GetFloat(entry, "Scale", 1.0f);
  info->Rotation = script::GetFloat(entry, "Rotation", 0.0f);
  // Changes the value in place: -90 becomes 270 and 450 becomes 90.
  math::WrapAngle(info->Rotation);
  info->TextColor = Vec4(ItemTextColourComponent(entry, "TextColorR"), ItemTextColourComponent(entry, "TextColorG"),
                         ItemTextColourComponent(entry, "TextColorB"), ItemTextColourComponent(entry, "TextColorA"));
  AddRecord(name, std::move(info));
}

}  // namespace hom
