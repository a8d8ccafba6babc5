/*
 * Loads the water surfaces and answers lookups by name with a fallback entry. ParseEntry turns one
 * script entry into a record, scaling its colours on the way, and gives it to the table;
 * FindOrFallback reads the table without changing it.
 */
#include "hom/data/water_data.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace hom {

namespace {

constexpr float kWaterFileColour = 0.5f;

// A 0..1 colour of the file as the 0..255 level the ripple grid works with.
float WaterColourLevel(const script::LuaObject& entry, const char* key) {
  // A missing colour gives 0.5 * 255 = 127.5, the same as the record's own default; 1.2 would give
  // 306 and is held at 255.
  return std::clamp(script::GetFloat(entry, key, kWaterFileColour) * 255.0f, 0.0f, 255.0f);
}

}  // namespace

void WaterData::ParseEntry(const script::LuaObject& entry) {
  auto info = std::make_unique<WaterInfo>();
  info->Name = script::GetString(entry, "Name", "");
  info->Surface = script::GetString(entry, "Surface", "");
  info->ColorR = WaterColourLevel(entry, "ColorR");
  info->ColorG = WaterColourLevel(entry, "ColorG");
  info->ColorB = WaterColourLevel(entry, "ColorB");
  // From here to IntervalMax the record's initial values serve as the fallbacks, so those defaults
  // are changed in WaterInfo alone.
  info->WaveTime = script::GetFloat(entry, "WaveTime", info->WaveTime);
  info->WavePowerPressed = script::GetFloat(entry, "WavePowerPressed", info->WavePowerPressed);
  info->WavePowerIdle = script::GetFloat(entry, "WavePowerIdle", info->WavePowerIdle);
  info->Width = script::GetInt(entry, "Width", info->Width);
  info->Height = script::GetInt(entry, "Height", info->Height);
  info->IntervalMin = script::GetFloat(entry, "IntervalMin", info->IntervalMin);
  info->IntervalMax = script::GetFloat(entry, "IntervalMax", info->IntervalMax);
  info->RandomWave = script::GetBool(entry, "RandomWave", false);
  if (info->IntervalMin < 0.0f && info->IntervalMax < info->IntervalMin) info->RandomWave = false;
  const std::string name = info->Name;
  AddRecord(name, std::move(info));
}

const WaterInfo* WaterData::FindOrFallback(const std::string& name) const {
  if (const WaterInfo* found = Find(name)) return found;
  // The fallback is an ordinary record of the table, so null comes back when that is absent too.
  return Find(kFallbackName);
}

}  // namespace hom
