/*
 * Turns script entries into the records of three tables, for environments, critters and layers,
 * and picks the points where critters appear. Each ParseEntry fills a fresh record, leaves
 * silently when a required text is missing, and otherwise hands the record to AddRecord. Numbers
 * are read against fixed bounds, with the source file and record name passed along as their place.
 */
#include "minigames/ambient/hom_environment_data.h"

#include <algorithm>
#include <string>

#include "core/bounded_number.h"
#include "core/random.h"
#include "core/string_utils.h"
#include "script/bounded_read.h"
#include "script/scripthelper.h"

namespace hom {

namespace {

// The characters that part the names of "Image" and "Critters".
constexpr const char* kEnvironmentNameSeparators = ",;|";

// Generous ends for the tables' physics: accelerations, masses and speeds in screens a second,
// turns in degrees a second, spawn points in screen fractions.
constexpr float kMaxEnvironmentFactor = 10000.0f;
// Equal to 1000 full turns a second, in either direction.
constexpr float kMaxCritterTurn = 360000.0f;
constexpr float kMaxCritterSpawnPos = 100.0f;

// The values of key1, key2, … up to the first missing or empty one.
std::vector<std::string> ReadNumberedTexts(const script::LuaObject& entry, const char* key) {
  std::vector<std::string> texts;
  // Numbering starts at 1 and a gap ends the list: with Force1, Force2 and Force4 given, only the
  // first two are read.
  for (int n = 1;; ++n) {
    const std::string text = script::GetString(entry, (std::string(key) + std::to_string(n)).c_str(), "");
    if (text.empty()) return texts;
    texts.push_back(text);
  }
}

// Case is ignored, and any word not listed, a misspelt one included, means the bottom edge.
CritterSpawnEdge ReadSpawnEdge(const std::string& text) {
  const std::string word = ToLower(text);
  if (word == "top") return CritterSpawnEdge::kTop;
  if (word == "left") return CritterSpawnEdge::kLeft;
  if (word == "right") return CritterSpawnEdge::kRight;
  if (word == "point") return CritterSpawnEdge::kPoint;
  return CritterSpawnEdge::kBottom;
}

}  // namespace

void EnvironmentData::ParseEntry(const script::LuaObject& entry) {
  auto info = std::make_unique<EnvironmentInfo>();
  info->Name = script::GetString(entry, "Name", "");
  // Checked before the place is built, since the place carries the record's name.
  if (info->Name.empty()) return;
  const num::DataPlace place{kSource.file, info->Name};
  info->Gravity = script::GetBoundedFloat(entry, "Gravity", 1.0f, -kMaxEnvironmentFactor, kMaxEnvironmentFactor, place);
  // Held to its range silently, as before: 1 and above mean "stops at once".
  info->Friction = std::clamp(script::GetBoundedFloat(entry, "Friction", 0.0f, -kMaxEnvironmentFactor,
                                                      kMaxEnvironmentFactor, place),
                              0.0f, 1.0f);
  info->Forces = ReadNumberedTexts(entry, "Force");
  info->Spawners = ReadNumberedTexts(entry, "Spawner");
  // Copied first, because the order in which call arguments are evaluated is not fixed: the record
  // could already be moved away when its name is read.
  const std::string name = info->Name;
  AddRecord(name, std::move(info));
}

void EnvironmentCritterData::ParseEntry(const script::LuaObject& entry) {
  auto info = std::make_unique<EnvironmentCritterInfo>();
  info->Name = script::GetString(entry, "Name", "");
  info->Type = script::GetString(entry, "Type", "");
  info->Images = Tokenize(script::GetString(entry, "Image", ""), kEnvironmentNameSeparators, true);
  // A critter needs all three: the name to be found by, the type for the factory to make it, and
  // at least one picture to show.
  if (info->Name.empty() || info->Type.empty() || info->Images.empty()) return;
  info->Movement = script::GetString(entry, "Movement", "");
  const num::DataPlace place{kSource.file, info->Name};
  const auto factor = [&entry, &place](const char* key, float defaultValue) {
    return script::GetBoundedFloat(entry, key, defaultValue, -kMaxEnvironmentFactor, kMaxEnvironmentFactor, place);
  };
  // The two positions are not put in order here, because for the "point" edge they are not a range
  // but x and y; swapping them would move the point.
  info->MinSpawnPos =
      script::GetBoundedFloat(entry, "MinSpawnPos", 0.0f, -kMaxCritterSpawnPos, kMaxCritterSpawnPos, place);
  info->MaxSpawnPos =
      script::GetBoundedFloat(entry, "MaxSpawnPos", 1.0f, -kMaxCritterSpawnPos, kMaxCritterSpawnPos, place);
  info->Mass = factor("Mass", 1.0f);
  info->Speed = factor("Speed", 1.0f);
  info->MaxSpeed = factor("MaxSpeed", -1.0f);
  info->RotateSpeed = script::GetBoundedFloat(entry, "RotateSpeed", 720.0f, -kMaxCritterTurn, kMaxCritterTurn, place);
  info->GroupID = script::GetBoundedInt(entry, "GroupID", -1, -num::kMaxDataId, num::kMaxDataId, place);
  info->CollideSelf = script::GetBool(entry, "CollideSelf", false);
  info->CollideOther = script::GetBool(entry, "CollideOther", false);
  info->SpawnPos = ReadSpawnEdge(script::GetString(entry, "SpawnPos", "bottom"));
  info->Behaviors = ReadNumberedTexts(entry, "Behavior");
  const std::string name = info->Name;
  AddRecord(name, std::move(info));
}

void EnvironmentLayerData::ParseEntry(const script::LuaObject& entry) {
  auto info = std::make_unique<EnvironmentLayerInfo>();
  info->Name = script::GetString(entry, "Name", "");
  info->Environment = script::GetString(entry, "Environment", "");
  // A layer without an environment has nothing to join, so both texts are required.
  if (info->Name.empty() || info->Environment.empty()) return;
  // The environment item splits the names at ",", ";" and "|" as it takes the layer on.
  info->Critters = script::GetString(entry, "Critters", "");
  const std::string name = info->Name;
  AddRecord(name, std::move(info));
}

// Works in screen fractions with y growing downwards, so y 0 is the top edge and y 1 the bottom.
// No record gives the lower left corner.
Vec2 CritterSpawnPosition(const EnvironmentCritterInfo* record) {
  if (!record) return Vec2(0.0f, 1.0f);
  // Taken before the random draw: a minimum of 0.3 and a maximum of 0.8 mean the fixed point (0.3,
  // 0.8).
  if (record->SpawnPos == CritterSpawnEdge::kPoint) return Vec2(record->MinSpawnPos, record->MaxSpawnPos);
  // One draw places the critter along its edge: with 0.2 and 0.6 on the right edge, x is 1 and y
  // lies between 0.2 and 0.6.
  const float a = Random::Instance().RangeFloat(record->MinSpawnPos, record->MaxSpawnPos);
  switch (record->SpawnPos) {
    case CritterSpawnEdge::kTop: return Vec2(a, 0.0f);
    case CritterSpawnEdge::kLeft: return Vec2(0.0f, a);
    case CritterSpawnEdge::kRight: return Vec2(1.0f, a);
    default: return Vec2(a, 1.0f);
  }
}

}  // namespace hom
