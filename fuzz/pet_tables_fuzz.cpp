// libFuzzer target: the companion pet's five tables (the pets, their actions, animations,
// clothes and parts). The first byte picks the table; with the second byte even the rest is the
// table's Lua file as written (passed over unless it runs briefly as Lua), with it odd the rest is
// turned into entries of the keys the tables read set to hostile values (see GenerateHostileLua).
// The tables are read afresh and queried as the pet queries them: a pet type's start stats and an
// action's factors applied to a pet's stats stay finite and within their range (its debug text
// prints them times a hundred as whole numbers); every animation's follower is picked.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/random.h"
#include "fuzz/support/fuzz_hom_tables.h"
#include "fuzz/support/fuzz_stage.h"
#include "fuzz/support/fuzz_support.h"
#include "game/pet/pet.h"
#include "game/pet/pet_data.h"

namespace {

bool IsStat(float value) { return std::isfinite(value) && value >= 0.0f && value <= pet::kMaxStat; }

void ReadPets() {
  for (const auto& [hash, type] : pet::PetData::Instance().Records()) {
    if (!type || pet::PetData::Instance().Find(type->name) != type) std::abort();
    for (float stat : {type->happy, type->food, type->loyal, type->smart}) {
      if (!IsStat(stat)) std::abort();
    }
  }
}

// Each action's factors applied as the action applies them, to a pet at the middle of every stat.
void ReadActions() {
  for (const auto& [hash, action] : pet::PetActionData::Instance().Records()) {
    if (!action) continue;
    pet::Pet pet(nullptr);
    const float factors[pet::kStatCount] = {action->happy, action->food, action->loyal, action->smart};
    for (int stat = 0; stat < pet::kStatCount; ++stat) {
      pet.AddStat(stat, pet::kMaxStat / 2.0f);
      pet.AddStat(stat, pet.GetStat(stat) * factors[stat]);
      if (!IsStat(pet.GetStat(stat))) std::abort();
    }
  }
}

void ReadAnimations() {
  const pet::PetAnimationData& table = pet::PetAnimationData::Instance();
  for (const auto& [hash, group] : table.Records()) {
    if (!group) continue;
    for (const auto& variant : group->variants) static_cast<void>(table.FindFollowing(*variant));
  }
}

template <typename Table>
void FindEachByName() {
  const Table& table = Table::Instance();
  for (const auto& [hash, record] : table.Records()) {
    if (record && !record->name.empty() && table.Find(record->name) == nullptr) std::abort();
  }
}

struct PetTable {
  const char* file;
  const char* global;
  void (*readAndQuery)();
};

const PetTable kPetTables[] = {
    {pet::PetData::kFile, pet::PetData::kTable, &ReadPets},
    {pet::PetActionData::kFile, pet::PetActionData::kTable, &ReadActions},
    {pet::PetAnimationData::kFile, pet::PetAnimationData::kTable, &ReadAnimations},
    {pet::PetClothingData::kFile, pet::PetClothingData::kTable, &FindEachByName<pet::PetClothingData>},
    {pet::PetPartData::kFile, pet::PetPartData::kTable, &FindEachByName<pet::PetPartData>},
};

const std::vector<std::string>& PetTableKeys() {
  static const std::vector<std::string> keys = {
      "Name",       "PostCat",  "PostCatFur", "Class",    "Happy",      "Food",      "Loyal",
      "Smart",      "Type",     "PlayAnimation", "AddKeyword", "Menu",   "HasKeyword", "NextAction",
      "CustomInfo", "Anim",     "PrevAnim",   "NextAnim", "PlaySound",  "AddEffect", "Bone",
      "Sprite",     "Category"};
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterDataStage("pet_tables_fuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (size < 2) return 0;
  fuzz::EnterDataStage("pet_tables_fuzz");
  CRandSeed(7);
  const PetTable& table = kPetTables[bytes[0] % (sizeof(kPetTables) / sizeof(kPetTables[0]))];
  const fuzz::TableInput form = bytes[1] % 2 == 1 ? fuzz::TableInput::kGenerated : fuzz::TableInput::kAsWritten;
  if (!fuzz::PutTableInput(form, table.file, table.global, PetTableKeys(), bytes + 2, size - 2)) return 0;
  pet::ResetPetData();
  table.readAndQuery();
  pet::ResetPetData();
  std::remove(table.file);
  return 0;
}
