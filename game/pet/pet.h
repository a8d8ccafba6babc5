#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/meta_factory.h"
#include "core/named_set.h"
#include "core/vec.h"
#include "game/pet/pet_action.h"
// The worn set holds the clothing records, whose type its deleter must see.
#include "game/pet/pet_data.h"
#include "vfx/bones/biped_instance.h"

namespace util {
class AbstractFile;
}
namespace vfs {
class FileData;
}

// The companion pet: a biped playing the animations of "infos/pet_animation.lua", running one
// action at a time, carrying four stats its actions scale, and wearing clothes in place of the
// sprites of its bones. Its owner creates it by type name (CreatePet), calls SetMode (0) once,
// then Update and Render every frame, and drives it through SetAction and the action-end
// callback. The pet holds pointers to records of the pet tables (pet_data.h), which outlive it.
// Main thread only.
namespace pet {

class PetHelperMenu;

// The stats by index.
enum PetStat : int { kHappy = 0, kFood = 1, kLoyal = 2, kSmart = 3, kStatCount = 4 };

// The state record: tag, stat count, the stats, the number of worn clothes, then each worn name
// in a zero-padded field of kMaxClothingName bytes (pet_data.h). Little-endian.
constexpr uint32_t kPetStateTag = 0x50455401;

class Pet {
 public:
  // Told the current action's name ("" without one) and the user value when the animation has
  // run out; answering false lets the pet chain on by itself, true keeps it looping.
  using ActionEndCallback = bool (*)(const std::string& actionName, void* user);

  // The type is not owned and may be null: a pet without one does nothing that needs it.
  explicit Pet(const PetInfo* type);
  virtual ~Pet();
  Pet(const Pet&) = delete;
  Pet& operator=(const Pet&) = delete;

  // Draws the biped at its own position with the scale; the origin is unused.
  virtual void Render(Vec2 origin, float scale);
  // The current animation, its chain, the stats (× 100) and the worn clothes, centred below the
  // pet in the font manager's default font; nothing without one.
  virtual void RenderDebug(Vec2 origin, float zoom);
  // Advances the biped; when its animation has wrapped and the action-end callback answers
  // false, chains to the next animation, or else ends the action and starts its next one. Then
  // the helper menu's update.
  virtual void Update(float dt);
  // Replaces the current action by a new one of that name, with its completion callback, and
  // starts it; logged, keeping the current one, when none can be made.
  virtual void SetAction(const std::string& name, PetAction::Callback callback, void* user, Toggle toggle);
  // Plays the variant from its start, parts and clothes rebuilt, and its sound; logged for null.
  virtual void SetAnimation(const PetAnimationInfo* variant);
  // A random variant of the name, else of "default"; logged, changing nothing, without either.
  virtual void PlayAnimation(const std::string& name);
  // The action keyword hook: nothing here.
  virtual void AddKeyword(const std::string& keyword);
  // The animation wrapped in the last Update.
  virtual bool IsAnimationFinished() const { return animationFinished_; }
  // Each part takes the type's suffix for its category, where it has one.
  virtual void ApplyPartSuffixes();
  // Null removes it.
  virtual void SetActionCallback(ActionEndCallback callback, void* user);
  // Makes the helper menu (attached to this pet, without a root), starts the action "default"
  // and copies the type's initial stats.
  virtual void Initialize();
  // Writes the state record; false at the first failed write.
  virtual bool SaveState(util::AbstractFile& file);
  // Reads a state record at the data's position: the stats (clamped) and the worn clothes put on.
  // A record cut short or damaged (tag, count, a stat not finite, a name without its zero byte)
  // is refused whole with a BADDATA line, leaving the pet as it was.
  virtual bool LoadState(vfs::FileData& data);
  // Every part's own sprite again, then each worn clothing's in its part, from the start.
  virtual void RebuildParts();
  // The keyword test of menu entries: always true here.
  virtual bool HasKeyword(const std::string& keyword);
  // The biped animation played for an animation record's anim value: the value.
  virtual std::string GetBipedAnimationName(const std::string& anim);
  virtual std::string GetDefaultActionName();

  // 0 initialises once, then plays "default"; 1 plays "default"; other values do nothing.
  void SetMode(int mode);
  // 0 for an index out of range.
  float GetStat(int index) const;
  // Adds delta, clamped to 0..kMaxStat.
  void AddStat(int index, float delta);
  // Puts on the clothing of that name, taking off every worn one of its non-empty category.
  void WearClothing(const std::string& name);
  void RemoveClothing(const std::string& name);
  // Takes off the clothing whose name is the image the part under the point shows.
  void RemoveClothingAt(Vec2 point);
  bool IsWearing(const std::string& name) const;
  // Appends every action record of the menu (case ignored) whose keyword condition holds, in
  // the action table's order.
  void GetMenuActions(const std::string& menu, std::vector<const PetActionInfo*>& out);

  const PetInfo* GetType() const { return type_; }
  PetAction* GetAction() const { return action_.get(); }
  const PetAnimationInfo* GetAnimation() const { return animation_; }
  bool IsInitialised() const { return initialised_; }
  // The pet's own helper menu; null until Initialize.
  PetHelperMenu* GetHelperMenu() const { return helper_.get(); }
  // Where and how large the pet is drawn; the owner places it.
  BipedInstance& GetBiped() { return biped_; }
  const BipedInstance& GetBiped() const { return biped_; }

  // Where the pet stands in normalised screen units; only the debug text reads it.
  Vec2 position{0.5f, 0.5f};

 private:
  // The chain of Update once the animation has run out.
  void ChainOn();
  std::string DebugText();

  const PetInfo* type_;
  std::unique_ptr<PetHelperMenu> helper_;
  std::unique_ptr<PetAction> action_;
  bool initialised_ = false;
  const PetAnimationInfo* animation_ = nullptr;
  BipedInstance biped_;
  bool animationFinished_ = false;
  std::string pendingAction_;
  float stats_[kStatCount] = {0.0f, 0.0f, 0.0f, 0.0f};
  // The clothing table's records by name.
  num::NamedSet<PetClothingInfo> worn_{num::EntryOwnership::kBorrowed};
  ActionEndCallback actionEndCallback_ = nullptr;
  void* actionEndUser_ = nullptr;
};

// The pet classes by class name (case ignored); a second registration of a name keeps the first.
class PetFactory : public num::MetaFactory1<Pet, const PetInfo*> {
 public:
  static PetFactory& Instance();
};

// A new pet of the type's class, made with the type's record; null when the type is unknown
// (logged) or its class has no creator.
std::unique_ptr<Pet> CreatePet(const std::string& typeName);

}  // namespace pet
