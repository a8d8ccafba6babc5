#pragma once

#include <string>

#include "core/vec.h"
#include "hom/data/hom_data.h"

namespace hom {

// The look of one text item, an entry of "ItemTextFormat" in "infos/itemtextformat.lua", keyed
// by the text item's name.
struct ItemTextFormatInfo {
  std::string Name;
  // "left", "right" or "center" ("top", "bottom" or "center"); any other text is centred.
  std::string HJust;
  std::string VJust;
  float Scale = 1.0f;
  // Degrees, wrapped into [0, 360) when read.
  float Rotation = 0.0f;
  // Red, green, blue and alpha, each clamped to 0..1 when read.
  Vec4 TextColor{1.0f, 1.0f, 1.0f, 1.0f};
};

// The text items' formats; the first entry of a name wins, an entry without a name is dropped.
class ItemTextFormatData : public HOMDataTable<ItemTextFormatData, ItemTextFormatInfo> {
 public:
  ItemTextFormatData() : HOMDataTable(tables::kItemTextFormat) {}
  void ParseEntry(const script::LuaObject& entry) override;
};

}  // namespace hom
