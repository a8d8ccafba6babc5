/*
 * Reads the pet's five script tables into records that are looked up by name. Each table is
 * created by its first Instance call, whose constructor loads the file, copies the values into
 * records and closes the script holder. The pets table depends on the part table, because the part
 * categories decide which suffix keys it reads. Pets, actions and worn sets keep plain pointers to
 * these records, so ResetPetData may run only when none of them is left.
 */
#include "game/pet/pet_data.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "core/hash_name.h"
#include "core/log.h"
#include "core/random.h"
#include "script/bounded_read.h"
#include "script/scripthelper.h"

namespace pet {
namespace {

// The process's table of one kind: made and read on first use, deleted by ResetPetData.
template <typename Table>
std::unique_ptr<Table>& ProcessPetTable() {
  // Each Table type instantiates its own copy of this static, so the five tables share the code
  // but not the pointer.
  static std::unique_ptr<Table> table;
  return table;
}

template <typename Table>
Table& ProcessPetTableInstance() {
  std::unique_ptr<Table>& table = ProcessPetTable<Table>();
  // The pointer is set only after the constructor has returned. A table that called its own
  // Instance while loading would still find null here and recurse without end; calling another
  // table's Instance, as PetData does, works.
  if (!table) table = std::make_unique<Table>();
  return *table;
}

// Runs the file and, when its global is a table, empties the records (clear) and hands every
// table entry 1..N to read. A file that does not run (its loader says why) or a global that is
// no table leaves the records as they were.
void ReadPetTable(script::StateHolder& holder, const char* file, const char* global,
                  const std::function<void()>& clear,
                  const std::function<void(const script::LuaObject& entry)>& read) {
  if (!holder.Load(file)) return;
  const script::LuaObject table = holder.FindObject(global);
  if (!table.IsTable()) return;
  // Comes after both checks, so a failed load keeps the old records instead of leaving an empty
  // table.
  clear();
  script::ForEachTableAt(table, [&read](int, const script::LuaObject& entry) { read(entry); });
}

// The distinct part categories in the part table's order, the empty one included.
std::vector<std::string> PartCategories() {
  std::vector<std::string> categories;
  std::vector<uint32_t> seen;
  for (const auto& [hash, part] : PetPartData::Instance().Records()) {
    // Compared by a hash that ignores case, and the first spelling is kept: "Head" followed by
    // "head" yields just "Head". That spelling matters, as it becomes part of a script key, and
    // Lua keys are case-sensitive.
    const uint32_t category = HashName(part->postCat, true);
    if (std::find(seen.begin(), seen.end(), category) != seen.end()) continue;
    seen.push_back(category);
    categories.push_back(part->postCat);
  }
  return categories;
}

}  // namespace

// ---- PetPartData ----

PetPartData& PetPartData::Instance() { return ProcessPetTableInstance<PetPartData>(); }

PetPartData::PetPartData() {
  LoadData();
  // Nothing in the records refers to the script any more: their texts are std::string copies.
  Close();
}

void PetPartData::LoadData() {
  ReadPetTable(*this, kFile, kTable, [this] { records_.Clear(); },
               [this](const script::LuaObject& entry) {
                 auto part = std::make_unique<PetPartInfo>();
                 part->name = script::GetString(entry, "Name", "");
                 part->postCat = script::GetString(entry, "PostCat", "");
                 // Copied out because the order in which arguments are evaluated is unspecified:
                 // part->name inside the call could be read after the move had emptied the
                 // pointer.
                 const std::string name = part->name;
                 AddRecord(name, std::move(part));
               });
}

// ---- PetData ----

PetData& PetData::Instance() { return ProcessPetTableInstance<PetData>(); }

PetData::PetData() {
  LoadData();
  Close();
}

void PetData::LoadData() {
  // The first use of the part table loads it here, before this table's own file is run.
  const std::vector<std::string> categories = PartCategories();
  ReadPetTable(*this, kFile, kTable, [this] { records_.Clear(); },
               [this, &categories](const script::LuaObject& entry) {
                 auto info = std::make_unique<PetInfo>();
                 info->name = script::GetString(entry, "Name", "");
                 for (const std::string& category : categories) {
                   // A part category "Head" is read from the key "PostCatHead", and the empty
                   // category from plain "PostCat".
                   const std::string key = "PostCat" + category;
                   std::string suffix = script::GetString(entry, key.c_str(), "");
                   // An empty suffix is not stored, so Pet::ApplyPartSuffixes finds none for the
                   // category and leaves those parts alone.
                   if (!suffix.empty()) {
                     info->partSuffixes.Insert(category, std::make_unique<std::string>(std::move(suffix)));
                   }
                 }
                 info->className = script::GetString(entry, "Class", "");
                 const num::DataPlace place{kFile, info->name};
                 // All four stats share the fallback 1.0 and the range 0..kMaxStat. The place
                 // carries the pet's name, so the name has to be read before this point.
                 const auto stat = [&entry, &place](const char* key) {
                   return script::GetBoundedFloat(entry, key, 1.0f, 0.0f, kMaxStat, place);
                 };
                 info->happy = stat("Happy");
                 info->food = stat("Food");
                 info->loyal = stat("Loyal");
                 info->smart = stat("Smart");
                 const std::string name = info->name;
                 AddRecord(name, std::move(info));
               });
}

// ---- PetActionData ----

PetActionData& PetActionData::Instance() { return ProcessPetTableInstance<PetActionData>(); }

PetActionData::PetActionData() {
  LoadData();
  Close();
}

void PetActionData::LoadData() {
  ReadPetTable(*this, kFile, kTable, [this] { records_.Clear(); },
               [this](const script::LuaObject& entry) {
                 auto info = std::make_unique<PetActionInfo>();
                 info->name = script::GetString(entry, "Name", "");
                 info->type = script::GetString(entry, "Type", "");
                 info->playAnimation = script::GetString(entry, "PlayAnimation", "");
                 info->addKeyword = script::GetString(entry, "AddKeyword", "");
                 info->menu = script::GetString(entry, "Menu", "");
                 info->hasKeyword = script::GetString(entry, "HasKeyword", "");
                 info->nextAction = script::GetString(entry, "NextAction", "");
                 info->customInfo = script::GetString(entry, "CustomInfo", "");
                 const num::DataPlace place{kFile, info->name};
                 // Factors are relative and may be negative: -0.25 takes a stat of 0.8 down to
                 // 0.6. The fallback 0 leaves the stat unchanged.
                 const auto factor = [&entry, &place](const char* key) {
                   return script::GetBoundedFloat(entry, key, 0.0f, -kMaxStatFactor, kMaxStatFactor, place);
                 };
                 info->happy = factor("Happy");
                 info->food = factor("Food");
                 info->loyal = factor("Loyal");
                 info->smart = factor("Smart");
                 const std::string name = info->name;
                 AddRecord(name, std::move(info));
               });
}

// ---- PetAnimationData ----

PetAnimationData& PetAnimationData::Instance() { return ProcessPetTableInstance<PetAnimationData>(); }

PetAnimationData::PetAnimationData() {
  LoadData();
  Close();
}

void PetAnimationData::LoadData() {
  ReadPetTable(*this, kFile, kTable, [this] { records_.Clear(); },
               [this](const script::LuaObject& entry) {
                 auto variant = std::make_unique<PetAnimationInfo>();
                 variant->name = script::GetString(entry, "Name", "");
                 // Without a name the variant could not be asked for, and FindFollowing treats an
                 // empty name as having no followers.
                 if (variant->name.empty()) return;
                 variant->anim = script::GetString(entry, "Anim", "");
                 variant->prevAnim = script::GetString(entry, "PrevAnim", "");
                 variant->nextAnim = script::GetString(entry, "NextAnim", "");
                 variant->playSound = script::GetString(entry, "PlaySound", "");
                 variant->addEffect = script::GetString(entry, "AddEffect", "");
                 // Entries that share a name become variants of one group, from which
                 // Pet::PlayAnimation draws at random. Three entries named "idle" make one group
                 // of three, so repeated names are intended in this table.
                 PetAnimationGroup* group = records_.Find(variant->name);
                 if (!group) {
                   auto added = std::make_unique<PetAnimationGroup>();
                   // The plain pointer is taken before the move, since the variant is added to the
                   // group after the table has taken it over.
                   group = added.get();
                   records_.Insert(variant->name, std::move(added));
                 }
                 // The variants are held by pointer, so a record keeps its address when the vector
                 // grows; the pet stores such addresses.
                 group->variants.push_back(std::move(variant));
               });
}

// Searches each group, because a follower may have any name; what counts is that its prevAnim
// equals this variant's name, case ignored. One of the matches is drawn at random: with 3
// followers, a CRand of 5 picks index 2, the last. Null tells Pet::ChainOn that the animation
// chain has ended.
const PetAnimationInfo* PetAnimationData::FindFollowing(const PetAnimationInfo& variant) const {
  if (variant.name.empty()) return nullptr;
  const uint32_t name = HashName(variant.name, true);
  std::vector<const PetAnimationInfo*> followers;
  for (const auto& [hash, group] : records_) {
    for (const auto& candidate : group->variants) {
      // Most of the link is optional data: an empty prevAnim means the variant follows nothing, so
      // it is passed over before any hashing.
      if (!candidate->prevAnim.empty() && HashName(candidate->prevAnim, true) == name) {
        followers.push_back(candidate.get());
      }
    }
  }
  if (followers.empty()) return nullptr;
  return followers[static_cast<size_t>(CRand()) % followers.size()];
}

// ---- PetClothingData ----

PetClothingData& PetClothingData::Instance() { return ProcessPetTableInstance<PetClothingData>(); }

PetClothingData::PetClothingData() {
  LoadData();
  Close();
}

void PetClothingData::LoadData() {
  ReadPetTable(*this, kFile, kTable, [this] { records_.Clear(); },
               [this](const script::LuaObject& entry) {
                 auto clothing = std::make_unique<PetClothingInfo>();
                 clothing->name = script::GetString(entry, "Name", "");
                 // A longer name would not fit the pet's state record, so a worn one could not
                 // be saved.
                 if (clothing->name.size() >= kMaxClothingName) {
                   LOG_BADDATA(kFile << ": the clothing name " << clothing->name.substr(0, 32)
                                     << "... is " << clothing->name.size() << " bytes long (at most "
                                     << kMaxClothingName - 1 << "); the entry is dropped");
                   return;
                 }
                 clothing->bone = script::GetString(entry, "Bone", "");
                 clothing->sprite = script::GetString(entry, "Sprite", "");
                 // An empty category makes the piece compatible with all others; a filled one lets
                 // Pet::WearClothing swap out whatever is worn of the same category.
                 clothing->category = script::GetString(entry, "Category", "");
                 const std::string name = clothing->name;
                 AddRecord(name, std::move(clothing));
               });
}

// Each table is read from its file again at its next Instance call. References and record pointers
// obtained earlier are dangling from here on.
void ResetPetData() {
  // The pets table reads the part table while it loads; users go before what they use.
  ProcessPetTable<PetData>().reset();
  ProcessPetTable<PetActionData>().reset();
  ProcessPetTable<PetAnimationData>().reset();
  ProcessPetTable<PetClothingData>().reset();
  ProcessPetTable<PetPartData>().reset();
}

}  // namespace pet
