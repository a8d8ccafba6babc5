#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/named_set.h"
#include "script/state_data_abstract.h"

// The companion pet's five data tables, each read from its own Lua file on first use and kept
// until the run resets them (ResetPetData); the pet, its actions and its menu read the records
// and never change them, and hold plain pointers to them. Names are compared without case, and a
// repeated name keeps its first record (the animation table keeps every entry as a variant).
// Main thread only.
namespace pet {

// Every stat stays within 0..kMaxStat, from the pets table's start values on.
constexpr float kMaxStat = 1000.0f;
// An action's factor on a stat: far beyond any honest one, and small enough that a stat times it
// stays a finite number.
constexpr float kMaxStatFactor = 1000.0f;

// One pet type, from "infos/pets.lua".
struct PetInfo {
  std::string name;
  // The sprite suffix of each part category that has a non-empty one, keyed by category.
  num::NamedSet<std::string> partSuffixes;
  // The class registered in PetFactory.
  std::string className;
  // The initial stats.
  float happy = 1.0f;
  float food = 1.0f;
  float loyal = 1.0f;
  float smart = 1.0f;
};

// One thing the pet can do, from "infos/pet_actions.lua".
struct PetActionInfo {
  std::string name;
  // The action kind in PetActionFactory; empty or unknown is "default".
  std::string type;
  std::string playAnimation;
  std::string addKeyword;
  // The helper menu listing the action; empty for none.
  std::string menu;
  // A keyword the pet must have for the menu to list the action; empty for always.
  std::string hasKeyword;
  // Started when the action's animations have run out; empty for "default".
  std::string nextAction;
  // The kind's own argument: the clothing name of "wear".
  std::string customInfo;
  // Each stat is multiplied by 1 + its factor when the action starts.
  float happy = 0.0f;
  float food = 0.0f;
  float loyal = 0.0f;
  float smart = 0.0f;
};

// One variant of a pet animation, from "infos/pet_animation.lua".
struct PetAnimationInfo {
  std::string name;
  // The biped animation played.
  std::string anim;
  // This variant may follow the animation of that name when it runs out.
  std::string prevAnim;
  // Played when this one runs out; empty to look for a follower.
  std::string nextAnim;
  std::string playSound;
  // Kept for the data's sake; nothing acts on it.
  std::string addEffect;
};

// Every variant of one animation name, in file order.
struct PetAnimationGroup {
  std::vector<std::unique_ptr<PetAnimationInfo>> variants;
};

// One piece of clothing, from "infos/pet_clothing.lua".
struct PetClothingInfo {
  // Shorter than kMaxClothingName bytes, so that it fits the pet's state record.
  std::string name;
  // The biped part whose sprite the clothing replaces.
  std::string bone;
  std::string sprite;
  // Clothes of one non-empty category exclude each other.
  std::string category;
};

// One biped part of the pet, from "infos/pet_parts.lua".
struct PetPartInfo {
  std::string name;
  // The category whose suffix of the pet type the part's sprite takes.
  std::string postCat;
};

// The state record keeps each worn clothing name in a field of this many bytes, its zero byte
// included: the clothing table refuses longer names.
constexpr size_t kMaxClothingName = 250;

class PetPartData final : public script::StateDataAbstract<PetPartInfo> {
 public:
  static constexpr const char* kFile = "infos/pet_parts.lua";
  static constexpr const char* kTable = "pet_parts";

  // The process's table, read on first use.
  static PetPartData& Instance();
  // Reads the file and lets go of the Lua state.
  PetPartData();
  void LoadData() override;
};

class PetData final : public script::StateDataAbstract<PetInfo> {
 public:
  static constexpr const char* kFile = "infos/pets.lua";
  static constexpr const char* kTable = "pets";

  static PetData& Instance();
  // Reads the file (after the part table, whose categories name the suffix keys) and lets go of
  // the Lua state.
  PetData();
  void LoadData() override;
};

class PetActionData final : public script::StateDataAbstract<PetActionInfo> {
 public:
  static constexpr const char* kFile = "infos/pet_actions.lua";
  static constexpr const char* kTable = "pet_actions";

  static PetActionData& Instance();
  PetActionData();
  void LoadData() override;
};

class PetAnimationData final : public script::StateDataAbstract<PetAnimationGroup> {
 public:
  static constexpr const char* kFile = "infos/pet_animation.lua";
  static constexpr const char* kTable = "pet_animation";

  static PetAnimationData& Instance();
  PetAnimationData();
  void LoadData() override;

  // A variant picked with the C-style random source among every variant whose prevAnim names
  // the given variant (case ignored), walking the groups in the table's order; null when there
  // is none or the variant has no name.
  const PetAnimationInfo* FindFollowing(const PetAnimationInfo& variant) const;
};

class PetClothingData final : public script::StateDataAbstract<PetClothingInfo> {
 public:
  static constexpr const char* kFile = "infos/pet_clothing.lua";
  static constexpr const char* kTable = "pet_clothing";

  static PetClothingData& Instance();
  PetClothingData();
  void LoadData() override;
};

// Deletes the process's five tables; the next Instance of each reads its file again. Run by the
// game's run reset, after every pet is gone.
void ResetPetData();

}  // namespace pet
