// libFuzzer target: the item-animation tables (fly and spline moves, indicators, layout recipes,
// action animations and effect decorations). The first byte picks the table; with the second byte
// even the rest is the table's Lua file as written (passed over unless it runs briefly as Lua),
// with it odd the rest is turned into entries of the keys the tables read set to hostile values
// (see GenerateHostileLua). A fresh table is read from the file, each record found again by its
// name and its numbers used as the animations use them: times and speeds finite and within their
// bounds, turns and types that a float product or a comparison takes without overflow.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/bounded_number.h"
#include "fuzz/support/fuzz_hom_tables.h"
#include "fuzz/support/fuzz_stage.h"
#include "fuzz/support/fuzz_support.h"
#include "minigames/itemanim/hom_minigame_actionanim.h"
#include "minigames/itemanim/hom_minigame_effectsanim.h"
#include "minigames/itemanim/hom_minigame_flyanim.h"
#include "minigames/itemanim/hom_minigame_indicatoranim.h"
#include "minigames/itemanim/hom_minigame_layoutrecipeanim.h"
#include "minigames/itemanim/hom_minigame_splineanim.h"
#include "minigames/itemanim/item_anim_conventions.h"

namespace {

void ExpectWithin(float value, float bound) {
  if (!std::isfinite(value) || std::fabs(value) > bound) std::abort();
}

template <typename Table>
std::unique_ptr<Table> ReadFresh() {
  auto table = std::make_unique<Table>();
  table->Read();
  for (const auto& [hash, record] : table->Records()) {
    if (record && !record->Name.empty() && !table->Find(record->Name)) std::abort();
  }
  return table;
}

void UseFlyMoves() {
  const auto table = ReadFresh<hom::FlyAnimData>();
  for (const auto& [hash, record] : table->Records()) {
    ExpectWithin(record->Duration, minigames::kMaxItemAnimSeconds);
    ExpectWithin(record->Delay, minigames::kMaxItemAnimSeconds);
    // The spin's angle over a whole move.
    ExpectWithin(360.0f * static_cast<float>(record->RotationCount), 360.0f * minigames::kMaxItemAnimTurns);
  }
}

void UseSplineMoves() {
  const auto table = ReadFresh<hom::SplineAnimData>();
  for (const auto& [hash, record] : table->Records()) {
    ExpectWithin(record->Speed, minigames::kMaxItemAnimSpeed);
    ExpectWithin(record->FoundSpeed, minigames::kMaxItemAnimSpeed);
    ExpectWithin(static_cast<float>(record->FoundRotationCount), minigames::kMaxItemAnimTurns);
    if (std::abs(record->WaypointType) > num::kMaxDataId) std::abort();
  }
}

void UseIndicators() {
  const auto table = ReadFresh<hom::IndicatorAnimData>();
  for (const auto& [hash, record] : table->Records()) {
    ExpectWithin(record->ShowDuration, minigames::kMaxItemAnimSeconds);
    ExpectWithin(record->HideDuration, minigames::kMaxItemAnimSeconds);
    for (const auto& entry : record->entries) {
      for (int waypoint : entry.waypoints) static_cast<void>(waypoint == 0);
    }
  }
}

void UseLayoutRecipes() {
  const auto table = ReadFresh<hom::LayoutRecipeData>();
  for (const auto& [hash, record] : table->Records()) {
    for (const auto& entry : record->entries) {
      if (!std::isfinite(entry.CorrectRatio) || std::abs(entry.Type) > num::kMaxDataId) std::abort();
    }
  }
}

void UseActionAnims() {
  const auto table = ReadFresh<hom::MinigameActionAnimData>();
  for (const auto& [hash, record] : table->Records()) {
    for (const auto& entry : record->entries) static_cast<void>(record->EntryFor(entry.Item));
  }
}

void UseEffects() { static_cast<void>(ReadFresh<hom::ItemAnimEffectsData>()); }

struct ItemAnimTable {
  const char* file;
  const char* global;
  void (*readAndUse)();
};

const ItemAnimTable kItemAnimTables[] = {
    {hom::FlyAnimData::kSource.file, hom::FlyAnimData::kSource.table, &UseFlyMoves},
    {hom::SplineAnimData::kSource.file, hom::SplineAnimData::kSource.table, &UseSplineMoves},
    {hom::IndicatorAnimData::kSource.file, hom::IndicatorAnimData::kSource.table, &UseIndicators},
    {hom::LayoutRecipeData::kSource.file, hom::LayoutRecipeData::kSource.table, &UseLayoutRecipes},
    {hom::MinigameActionAnimData::kSource.file, hom::MinigameActionAnimData::kSource.table, &UseActionAnims},
    {hom::ItemAnimEffectsData::kSource.file, hom::ItemAnimEffectsData::kSource.table, &UseEffects},
};

const std::vector<std::string>& ItemAnimTableKeys() {
  static const std::vector<std::string> keys = {
      "Name",         "Duration",     "Delay",        "PlayOnStart", "PlayOnEnd",    "RotationCount",
      "Speed",        "FoundSpeed",   "UseLinks",     "Rotate",      "WaypointType", "FoundRotationCount",
      "RenderOverFX", "ShowDuration", "HideDuration", "BlockAll",    "BlockItems",   "ProximityOnly",
      "Item",         "WaypointSet",  "ItemSet",      "ResultAction", "ResultTarget", "UndoAction",
      "UndoTarget",   "Type",         "CorrectRatio", "Condition",   "OnStart",      "OnCorrect"};
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterDataStage("itemanim_tables_fuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (size < 2) return 0;
  fuzz::EnterDataStage("itemanim_tables_fuzz");
  const ItemAnimTable& table = kItemAnimTables[bytes[0] % (sizeof(kItemAnimTables) / sizeof(kItemAnimTables[0]))];
  const fuzz::TableInput form = bytes[1] % 2 == 1 ? fuzz::TableInput::kGenerated : fuzz::TableInput::kAsWritten;
  if (!fuzz::PutTableInput(form, table.file, table.global, ItemAnimTableKeys(), bytes + 2, size - 2)) return 0;
  table.readAndUse();
  std::remove(table.file);
  return 0;
}
