#pragma once

#include <string>

#include "hom/data/hom_data.h"

namespace hom {

// One water surface of "infos/water.lua". Never changed after loading.
struct WaterInfo {
  std::string Name;
  // The picture under the water (or, without render targets, the faint picture shown instead).
  std::string Surface;
  // The flat surface's colour, 0 to 255 each (the file gives 0 to 1).
  float ColorR = 127.5f;
  float ColorG = 127.5f;
  float ColorB = 127.5f;
  // Seconds between two pointer disturbances.
  float WaveTime = 0.25f;
  float WavePowerPressed = 100.0f;
  float WavePowerIdle = 10.0f;
  // Columns and rows of the ripple grid.
  int Width = 60;
  int Height = 60;
  // Seconds between two random ripples, drawn between the two.
  float IntervalMin = -1.0f;
  float IntervalMax = -1.0f;
  bool RandomWave = false;
};

// The water table, "infos/water.lua", records by Name; "old_style" is the entry for names
// without their own.
class WaterData : public HOMDataTable<WaterData, WaterInfo> {
 public:
  static constexpr const char* kFallbackName = "old_style";

  WaterData() : HOMDataTable(tables::kWater) {}
  void ParseEntry(const script::LuaObject& entry) override;

  // The entry of that name, else "old_style", else null.
  const WaterInfo* FindOrFallback(const std::string& name) const;
};

}  // namespace hom
