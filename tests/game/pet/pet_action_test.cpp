// The pet's actions: kinds by record, the start's stats and keyword, the wear kind's toggle, the
// completion callback and the menu lists.
#include "game/pet/pet_action.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "game/pet/pet.h"
#include "game/pet/pet_data.h"
#include "tests/game/pet/pet_fixture.h"

namespace {

using pet::PetAction;
using pet::PetActionFactory;
using pet::PetActionInfo;
using pet::PetWearAction;
using pet::Toggle;

using PetActionTest = PetTest;

// The void pointer carries an int owned by the test, which has to live as long as the action may
// still call back.
void CountActionCompletion(const PetActionInfo*, void* count) { ++*static_cast<int*>(count); }

// A null entry becomes a visible name instead of being dereferenced, so a test can check that an
// entry it put in itself is still there.
std::vector<std::string> NamesOf(const std::vector<const PetActionInfo*>& actions) {
  std::vector<std::string> names;
  for (const PetActionInfo* action : actions) names.push_back(action ? action->name : "(null)");
  return names;
}

TEST_F(PetActionTest, TheRecordsTypePicksTheKindAndAnUnknownNameGivesADefaultActionThatDoesNothing) {
  // The three records cover a known type in mixed case, a type no kind is registered for, and no
  // type at all. The last two must both come out as something other than a wear action.
  Write(pet::PetActionData::kFile, R"(pet_actions = {
    { Name = "wear_hat", Type = "WeAr", CustomInfo = "hat" },
    { Name = "juggle", Type = "juggle", PlayAnimation = "jump" },
    { Name = "wave", PlayAnimation = "wave", Happy = 1 },
  })");
  std::unique_ptr<pet::Pet> pet = pet::CreatePet("pella");
  ASSERT_NE(nullptr, pet);
  const PetActionFactory& factory = PetActionFactory::Instance();

  std::unique_ptr<PetAction> wear = factory.CreateAction(pet.get(), "WEAR_HAT");
  EXPECT_NE(nullptr, dynamic_cast<PetWearAction*>(wear.get()));
  std::unique_ptr<PetAction> juggle = factory.CreateAction(pet.get(), "juggle");
  ASSERT_NE(nullptr, juggle);
  EXPECT_EQ(nullptr, dynamic_cast<PetWearAction*>(juggle.get()));
  EXPECT_EQ("juggle", juggle->GetName());
  std::unique_ptr<PetAction> plain = factory.CreateAction(pet.get(), "wave");
  EXPECT_EQ(nullptr, dynamic_cast<PetWearAction*>(plain.get()));

  std::unique_ptr<PetAction> unknown = factory.CreateAction(pet.get(), "somersault");
  // The null check comes first because a cast of a null pointer also gives null, and the next line
  // would then pass without any action.
  ASSERT_NE(nullptr, unknown);
  EXPECT_EQ(nullptr, dynamic_cast<PetWearAction*>(unknown.get()));
  EXPECT_EQ(nullptr, unknown->GetRecord());
  EXPECT_EQ("", unknown->GetName());
  EXPECT_EQ("", unknown->GetNextAction());
  // The stat is raised from 0 to 2 before the start, since scaling a stat of 0 would leave it at 0
  // and show nothing.
  pet->AddStat(pet::kHappy, 2.0f);
  unknown->Start();
  EXPECT_EQ(nullptr, pet->GetAnimation());
  EXPECT_EQ(2.0f, pet->GetStat(pet::kHappy));
  EXPECT_TRUE(Sounds().empty());
}

TEST_F(PetActionTest, WithoutTheDefaultKindNoActionIsMade) {
  std::unique_ptr<pet::Pet> pet = pet::CreatePet("pella");
  ASSERT_NE(nullptr, pet);
  PetActionFactory::Instance().Remove("DEFAULT");
  EXPECT_EQ(nullptr, PetActionFactory::Instance().CreateAction(pet.get(), "idle"));
  EXPECT_TRUE(log_.HasMessage(MSG_ERROR, "pet_action", "Cannot find default pet action!"));
  // The wear kind is registered on its own, so its actions can still be made after the default
  // kind is removed.
  EXPECT_NE(nullptr, PetActionFactory::Instance().CreateAction(pet.get(), "wear_hat"));
}

TEST_F(PetActionTest, StartPlaysTheAnimationScalesEachStatByOnePlusItsFactorAndHandsOverTheKeyword) {
  Write(pet::PetActionData::kFile, R"(pet_actions = {
    { Name = "default", PlayAnimation = "default" },
    { Name = "idle", PlayAnimation = "land", Happy = 0.5, Food = -2, Smart = -1, AddKeyword = "rested" },
    { Name = "still" },
  })");
  std::unique_ptr<NotingPet> pet = MakePet();
  ASSERT_NE(nullptr, pet);
  // This record has no animation, factor or keyword, so the stats read after it are the pet's
  // starting values and no keyword has been handed over.
  pet->SetAction("still", nullptr, nullptr, Toggle::kOff);
  EXPECT_EQ(2.0f, pet->GetStat(pet::kHappy));
  EXPECT_TRUE(pet->added.empty());

  pet->SetAction("idle", nullptr, nullptr, Toggle::kOff);
  EXPECT_EQ("land", pet->GetAnimation()->name);
  // The stat is multiplied by one plus the factor: 2 * (1 + 0.5) = 3.
  EXPECT_EQ(3.0f, pet->GetStat(pet::kHappy));
  // A factor of -2 gives the multiplier -1, which would make a positive stat negative; the
  // expected 0 shows that it stops there. Loyal has no factor in the record and keeps its 4, while
  // Smart's -1 gives the multiplier 0.
  EXPECT_EQ(0.0f, pet->GetStat(pet::kFood));
  EXPECT_EQ(4.0f, pet->GetStat(pet::kLoyal));
  EXPECT_EQ(0.0f, pet->GetStat(pet::kSmart));
  EXPECT_EQ(std::vector<std::string>{"rested"}, pet->added);
}

TEST_F(PetActionTest, AToggledWearActionTakesAWornClothingOffAndOtherwiseItPutsItOn) {
  const struct {
    bool wornBefore;
    Toggle toggle;
    bool wornAfter;
  } cases[] = {
      {true, Toggle::kOn, false},
      {false, Toggle::kOn, true},
      {true, Toggle::kOff, true},
      {false, Toggle::kOff, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.wornBefore ? "worn" : "not worn") + (c.toggle == Toggle::kOn ? ", toggled" : ""));
    // Each case gets a new pet, so clothing from the case before cannot decide the result.
    std::unique_ptr<NotingPet> pet = MakePet();
    ASSERT_NE(nullptr, pet);
    if (c.wornBefore) pet->WearClothing("hat");
    pet->SetAction("wear_hat", nullptr, nullptr, c.toggle);
    EXPECT_EQ(c.wornAfter, pet->IsWearing("hat"));
    ASSERT_NE(nullptr, pet->GetAction());
    // IsToggled tells whether the action really took the clothing off, not whether a toggle was
    // asked for. It is therefore true in the first case alone; in the second the toggle was on,
    // but there was nothing to take off.
    EXPECT_EQ(c.wornBefore && c.toggle == Toggle::kOn, pet->GetAction()->IsToggled());
    EXPECT_EQ("jump", pet->GetAnimation()->name);
  }
}

TEST_F(PetActionTest, AWearActionWithoutCustomInfoActsAsADefaultAction) {
  Write(pet::PetActionData::kFile, R"(pet_actions = {
    { Name = "default", PlayAnimation = "default" },
    { Name = "wear_nothing", Type = "wear", PlayAnimation = "jump", Happy = 1 },
  })");
  std::unique_ptr<NotingPet> pet = MakePet();
  ASSERT_NE(nullptr, pet);
  // The scarf is there to show that a wear action without a clothing name does not take off
  // something else.
  pet->WearClothing("scarf");
  pet->SetAction("wear_nothing", nullptr, nullptr, Toggle::kOn);
  // The toggle passed as kOn is not kept, because without CustomInfo there is nothing to toggle.
  // The rest of the record still works: the animation plays and Happy goes from 2 to 2 * (1 + 1) =
  // 4.
  EXPECT_FALSE(pet->GetAction()->IsToggleOn());
  EXPECT_FALSE(pet->GetAction()->IsToggled());
  EXPECT_TRUE(pet->IsWearing("scarf"));
  EXPECT_EQ("jump", pet->GetAnimation()->name);
  EXPECT_EQ(4.0f, pet->GetStat(pet::kHappy));
}

TEST_F(PetActionTest, UpdateFiresTheCallbackOnlyOnceTheActionIsDone) {
  std::unique_ptr<NotingPet> pet = MakePet();
  ASSERT_NE(nullptr, pet);
  std::unique_ptr<PetAction> action = PetActionFactory::Instance().CreateAction(pet.get(), "idle");
  ASSERT_NE(nullptr, action);
  int fired = 0;
  action->SetCallback(&CountActionCompletion, &fired);
  // Passing time does not complete the action; a whole unit goes by and the callback stays silent.
  action->Update(1.0f);
  EXPECT_EQ(0, fired);
  action->MarkDone();
  // A step of zero time is enough once the action is marked done, so the mark decides and not the
  // clock. The callback comes from Update, not from MarkDone itself.
  action->Update(0.0f);
  EXPECT_EQ(1, fired);
  EXPECT_EQ("wear_hat", action->GetNextAction());
}

TEST_F(PetActionTest, AMenuListsItsActionsInTableOrderWhoseKeywordThePetHas) {
  std::unique_ptr<NotingPet> pet = MakePet();
  ASSERT_NE(nullptr, pet);
  // The list starts with one null entry, so the check below shows that an unknown or empty menu
  // name neither adds to the list nor clears it.
  std::vector<const PetActionInfo*> listed = {nullptr};
  pet->GetMenuActions("nobody", listed);
  pet->GetMenuActions("", listed);
  EXPECT_EQ(std::vector<std::string>{"(null)"}, NamesOf(listed));

  listed.clear();
  // The menu name is matched without regard to case. The pet has no keyword yet, so the action
  // that needs one is left out.
  pet->GetMenuActions("PLAY", listed);
  EXPECT_EQ(std::vector<std::string>{"idle"}, NamesOf(listed));
  pet->keywords = {"Tired"};
  listed.clear();
  pet->GetMenuActions("play", listed);
  // The expected order is read from the table itself, whose records are keyed by hash, so the test
  // does not assume the order of the file. It takes every action with a menu, which fits as long
  // as all of those belong to "play".
  std::vector<std::string> inTableOrder;
  for (const auto& [hash, action] : pet::PetActionData::Instance().Records()) {
    if (!action->menu.empty()) inTableOrder.push_back(action->name);
  }
  // The count makes sure that the comparison below is not between two empty lists.
  EXPECT_EQ(2u, inTableOrder.size());
  EXPECT_EQ(inTableOrder, NamesOf(listed));
}

}  // namespace
