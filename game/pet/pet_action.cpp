/*
 * Carries out the pet's actions and makes them by kind. CreateAction looks up the record and picks
 * the class, Pet::SetAction then sets callback and toggle and calls Start, which acts back on the
 * pet through its public methods. Once the pet has marked the action done, Update fires the
 * callback.
 */
#include "game/pet/pet_action.h"

#include "core/log.h"
#include "game/pet/pet.h"
#include "game/pet/pet_data.h"

namespace pet {
namespace {

std::unique_ptr<PetActionFactory>& ProcessActionFactory() {
  static std::unique_ptr<PetActionFactory> factory;
  return factory;
}

}  // namespace

// ---- PetAction ----

PetAction::PetAction(Pet* pet, const PetActionInfo* record) : record_(record), pet_(pet) {}

PetAction::~PetAction() = default;

void PetAction::Start() {
  if (!pet_ || !record_) return;
  pet_->PlayAnimation(record_->playAnimation);
  // The order has to match PetStat, since the loop uses the stat's index for both.
  const float factors[kStatCount] = {record_->happy, record_->food, record_->loyal, record_->smart};
  for (int stat = 0; stat < kStatCount; ++stat) {
    // Adds a share of the current value: 0.5 with a factor of 0.2 gains 0.1 and becomes 0.6. A
    // stat at 0 stays there whatever the factor.
    pet_->AddStat(stat, pet_->GetStat(stat) * factors[stat]);
  }
  if (!record_->addKeyword.empty()) pet_->AddKeyword(record_->addKeyword);
}

void PetAction::Update(float /*dt*/) {
  if (IsDone()) FireCallback();
}

// The callback may start the pet's next action, which deletes this one: nothing here touches the
// action once it has been called.
void PetAction::FireCallback() {
  if (callback_) callback_(record_, user_);
}

std::string PetAction::GetNextAction() const { return record_ ? record_->nextAction : std::string(); }

void PetAction::SetCallback(Callback callback, void* user) {
  callback_ = callback;
  user_ = user;
}

std::string PetAction::GetName() const { return record_ ? record_->name : std::string(); }

// ---- PetWearAction ----

PetWearAction::PetWearAction(Pet* pet, const PetActionInfo* record) : PetAction(pet, record) {}

void PetWearAction::Start() {
  Pet* pet = GetPet();
  const PetActionInfo* record = GetRecord();
  if (!pet || !record) return;
  PetAction::Start();
  if (record->customInfo.empty()) return;
  // The toggle was fixed in SetAction before this call: a worn "hat" asked for with Toggle::kOn
  // comes off, while one not worn is put on, because IsToggleOn was false.
  if (IsToggled()) {
    pet->RemoveClothing(record->customInfo);
  } else {
    pet->WearClothing(record->customInfo);
  }
}

bool PetWearAction::IsToggleOn() const {
  const PetActionInfo* record = GetRecord();
  return GetPet() && record && GetPet()->IsWearing(record->customInfo);
}

// ---- PetActionFactory ----

PetActionFactory& PetActionFactory::Instance() {
  std::unique_ptr<PetActionFactory>& factory = ProcessActionFactory();
  if (!factory) factory = std::make_unique<PetActionFactory>();
  return *factory;
}

// References obtained from Instance dangle after this; actions already made belong to their pets
// and live on.
void PetActionFactory::Forget() { ProcessActionFactory().reset(); }

PetActionFactory::PetActionFactory() {
  Register(&Make<PetAction>, "default");
  Register(&Make<PetWearAction>, "wear");
}

std::unique_ptr<PetAction> PetActionFactory::CreateAction(Pet* pet, const std::string& name) const {
  const PetActionInfo* record = PetActionData::Instance().Find(name);
  const std::string kind = record ? record->type : std::string();
  // An unknown action name gives a null record, hence an empty kind and "default". The pointer may
  // refer into kind, which therefore has to stay alive until Create has run.
  const char* creatorName = !kind.empty() && HasEntry(kind) ? kind.c_str() : "default";
  if (!HasEntry(creatorName)) {
    LOG_ERROR("Cannot find default pet action!");
    return nullptr;
  }
  return std::unique_ptr<PetAction>(Create(creatorName, pet, record));
}

}  // namespace pet
