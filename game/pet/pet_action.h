#pragma once

#include <memory>
#include <string>

#include "core/meta_factory.h"

// What the companion pet is doing: one action at a time, made by kind from its record of
// "infos/pet_actions.lua" and run by the pet (pet.h), which starts it, marks it done when its
// animations have run out and replaces it by the next one. Main thread only.
namespace pet {

class Pet;
struct PetActionInfo;

// Whether a new action may undo what it would do (the helper menu asks so for "wear").
enum class Toggle { kOff, kOn };

// The kind "default": plays its animation, scales the pet's stats and hands over its keyword.
class PetAction {
 public:
  // Called with the action's record (null for an unknown name) and the user value once the
  // action is done.
  using Callback = void (*)(const PetActionInfo* record, void* user);

  // Neither is owned; the record may be null, the pet outlives the action.
  PetAction(Pet* pet, const PetActionInfo* record);
  virtual ~PetAction();
  PetAction(const PetAction&) = delete;
  PetAction& operator=(const PetAction&) = delete;

  // Plays the record's animation, multiplies each stat by 1 + its factor and hands the pet the
  // record's keyword; nothing without a record.
  virtual void Start();
  // Fires the callback while the action is done.
  virtual void Update(float dt);
  virtual void FireCallback();
  virtual bool IsDone() const { return done_; }
  // Whether a toggled start would undo the action: never for this kind.
  virtual bool IsToggleOn() const { return false; }
  // The record's next action; "" without a record.
  virtual std::string GetNextAction() const;
  virtual void SetCallback(Callback callback, void* user);

  // The record's name; "" without a record.
  std::string GetName() const;
  const PetActionInfo* GetRecord() const { return record_; }
  // Set by the pet when the action's animations have run out.
  void MarkDone() { done_ = true; }
  // Set by the pet before Start when asked to toggle and IsToggleOn holds.
  void SetToggle() { toggle_ = true; }
  bool IsToggled() const { return toggle_; }

 protected:
  Pet* GetPet() const { return pet_; }

 private:
  const PetActionInfo* record_;
  Pet* pet_;
  bool done_ = false;
  bool toggle_ = false;
  Callback callback_ = nullptr;
  void* user_ = nullptr;
};

// The kind "wear": the plain start, then puts on the clothing its customInfo names, or takes it
// off when toggled.
class PetWearAction : public PetAction {
 public:
  PetWearAction(Pet* pet, const PetActionInfo* record);

  void Start() override;
  // True while the pet wears the record's clothing.
  bool IsToggleOn() const override;
};

// The action kinds by name (case ignored): "default" and "wear", registered when the factory is
// first used.
class PetActionFactory : public num::MetaFactory2<PetAction, Pet*, const PetActionInfo*> {
 public:
  static PetActionFactory& Instance();
  // Deletes the process's factory; the next Instance registers the two kinds again.
  static void Forget();

  // A new action of the record's kind for the named action (case ignored): "default" for an
  // empty or unknown kind, and, without a record, a "default" action that does nothing. Null,
  // logged, when even "default" is missing.
  std::unique_ptr<PetAction> CreateAction(Pet* pet, const std::string& name) const;

  PetActionFactory();
};

}  // namespace pet
