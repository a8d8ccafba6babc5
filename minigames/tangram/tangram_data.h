#pragma once

#include <string>
#include <vector>

#include "hom/data/hom_data.h"

namespace hom {

// One puzzle of "infos/tangram.lua": its tangram file, background scene and the image sets its
// shapes are drawn with, entry i of a set going to the grid's base i.
struct TangramInfo {
  std::string Name;
  // The tangram file's base name under "tangram/".
  std::string File;
  std::string BGScene;
  // Kept; the tangram does not use it.
  int Layer = -1;
  // The overlay image of each base.
  std::vector<std::string> OverlayImageSet;
  // The prefix of each base's twelve colour images.
  std::vector<std::string> ColorImageSet;
};

// The table "TangramData" of "infos/tangram.lua", puzzles by Name (the first of a name stays, a
// nameless entry is dropped).
class TangramData : public HOMDataTable<TangramData, TangramInfo> {
 public:
  static constexpr DataTableSource kSource{"infos/tangram.lua", "TangramData"};

  TangramData() : HOMDataTable(kSource) {}
  void ParseEntry(const script::LuaObject& entry) override;
};

}  // namespace hom
