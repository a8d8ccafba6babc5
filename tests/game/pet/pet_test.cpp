// The companion pet: creation by type, stats, animations and their chaining, clothes, the
// state record and the debug text.
#include "game/pet/pet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/file_io.h"
#include "core/hash_name.h"
#include "core/log.h"
#include "core/vfs.h"
#include "game/pet/pet_action.h"
#include "game/pet/pet_data.h"
#include "tests/game/pet/pet_fixture.h"
#include "tests/support/recording_font.h"
#include "ui/fonts/font_manager.h"

namespace {

using pet::Pet;
using pet::Toggle;

using PetBehaviourTest = PetTest;

std::vector<float> StatsOf(const Pet& pet) {
  // Happy, Food, Loyal, Smart: the same order as in the saved record, so the lists in the tests
  // can be read against its bytes.
  return {pet.GetStat(pet::kHappy), pet.GetStat(pet::kFood), pet.GetStat(pet::kLoyal), pet.GetStat(pet::kSmart)};
}

std::vector<std::string> WornOf(const Pet& pet) {
  std::vector<std::string> worn;
  // The names are asked for in a fixed order, so the result does not depend on the order in which
  // clothes were put on. Clothes outside this list, such as the ribbon of the click test, do not
  // show up.
  for (const char* name : {"hat", "crown", "scarf", "bow"}) {
    if (pet.IsWearing(name)) worn.push_back(name);
  }
  return worn;
}

// An action callback that answers false lets a finished animation move on instead of looping. The
// user pointer must be that of an int, which counts how often the pet asked.
bool AnswerFalse(const std::string&, void* calls) {
  ++*static_cast<int*>(calls);
  return false;
}

void CountCompletion(const pet::PetActionInfo*, void* count) { ++*static_cast<int*>(count); }

std::string SavedBytes(Pet& pet) {
  util::MemoryFile file;
  EXPECT_TRUE(file.Open());
  EXPECT_TRUE(pet.SaveState(file));
  // The size is given because the record is full of zero bytes.
  return std::string(reinterpret_cast<const char*>(file.GetBuffer()), file.GetSize());
}

vfs::FileData PetDataOf(const std::string& bytes) {
  vfs::FileData data;
  // memcpy is skipped for an empty string, so the data then stays as constructed.
  if (!bytes.empty()) std::memcpy(data.Allocate(static_cast<uint32_t>(bytes.size())), bytes.data(), bytes.size());
  return data;
}

// ---------------------------------------------------------------------------------------------
// Creation, mode and stats

TEST_F(PetBehaviourTest, CreatePetMakesTheTypesRegisteredClassAndNothingElse) {
  // The class is written in capitals and the type is asked for as "Pella", so both lookups must
  // ignore case. "ghost" is a known type whose class nobody registered.
  Write(pet::PetData::kFile, R"(pets = { { Name = "pella", Class = "PELLA" }, { Name = "ghost", Class = "spirit" } })");
  std::unique_ptr<Pet> pella = pet::CreatePet("Pella");
  ASSERT_NE(nullptr, dynamic_cast<NotingPet*>(pella.get()));
  EXPECT_EQ(pet::PetData::Instance().Find("pella"), pella->GetType());

  // Two failures end in nullptr: an unregistered class gives no "Illegal pet type" message, while
  // a type missing from the table does.
  EXPECT_EQ(nullptr, pet::CreatePet("ghost"));
  EXPECT_FALSE(log_.Contains("Illegal pet type ghost"));
  EXPECT_EQ(nullptr, pet::CreatePet("nobody"));
  EXPECT_TRUE(log_.HasMessage(MSG_ERROR, "pet", "Illegal pet type nobody"));
}

TEST_F(PetBehaviourTest, ModeZeroInitialisesOnceAndModeOneOnlyPlaysDefault) {
  std::unique_ptr<Pet> fresh = pet::CreatePet("pella");
  ASSERT_NE(nullptr, fresh);
  // Mode 1 on a pet that was never initialised: the default animation plays, but there is no
  // action and the stats of the table are not taken over.
  fresh->SetMode(1);
  EXPECT_EQ(nullptr, fresh->GetAction());
  EXPECT_EQ((std::vector<float>{0, 0, 0, 0}), StatsOf(*fresh));
  ASSERT_NE(nullptr, fresh->GetAnimation());
  EXPECT_EQ("default", fresh->GetAnimation()->name);

  std::unique_ptr<NotingPet> pet = MakePet();
  ASSERT_NE(nullptr, pet);
  EXPECT_TRUE(pet->IsInitialised());
  ASSERT_NE(nullptr, pet->GetAction());
  EXPECT_EQ("default", pet->GetAction()->GetName());
  EXPECT_EQ((std::vector<float>{2, 3, 4, 5}), StatsOf(*pet));
  pet->AddStat(pet::kSmart, 1.0f);
  // A second initialisation would put Smart back to the table's 5; the 5 + 1 = 6 has to survive.
  pet->SetMode(0);
  EXPECT_EQ(6.0f, pet->GetStat(pet::kSmart));
}

TEST_F(PetBehaviourTest, AddStatClampsToZeroAndAThousand) {
  // The deltas are added to 2 + 1 = 3: 3 - 5 is held at 0, 3 + 2000 at 1000, 3 + 0.5 stays 3.5,
  // and 3 + 997 lands exactly on the upper bound.
  const struct {
    float delta;
    float expected;
  } cases[] = {{-5.0f, 0.0f}, {2000.0f, 1000.0f}, {0.5f, 3.5f}, {997.0f, 1000.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.delta);
    // A new pet per case, so that every delta starts from the same 3.
    std::unique_ptr<NotingPet> pet = MakePet();
    ASSERT_NE(nullptr, pet);
    pet->AddStat(pet::kHappy, 1.0f);
    ASSERT_EQ(3.0f, pet->GetStat(pet::kHappy));
    pet->AddStat(pet::kHappy, c.delta);
    EXPECT_EQ(c.expected, pet->GetStat(pet::kHappy));
  }
}

// ---------------------------------------------------------------------------------------------
// Animations

TEST_F(PetBehaviourTest, AnAnimationBuildsTheBipedWithTheTypesSuffixesAndPlaysItsSound) {
  std::unique_ptr<NotingPet> pet = MakePet();
  ASSERT_NE(nullptr, pet);
  EXPECT_TRUE(Sounds().empty());
  pet->PlayAnimation("WAVE");
  ASSERT_NE(nullptr, pet->GetAnimation());
  EXPECT_EQ("wave", pet->GetAnimation()->name);
  EXPECT_EQ("anim/pet_wave.sbp", pet->GetBiped().GetAnimationName());
  EXPECT_EQ(0, pet->GetBiped().GetFrame());
  EXPECT_EQ("body_brown.png", PartImage(*pet, "body"));
  EXPECT_EQ("head_brown.png", PartImage(*pet, "head"));
  EXPECT_EQ("tail.png", PartImage(*pet, "tail"));
  EXPECT_EQ(std::vector<std::string>{"pet_wave"}, Sounds());

  // A part without a suffix of its own takes the biped's.
  std::unique_ptr<NotingPet> plain = MakePet("plain");
  ASSERT_NE(nullptr, plain);
  // The suffix is set before PlayAnimation, which builds the parts and their images anew. "plain"
  // brings no suffixes, so body and tail both end in ".png" in spite of their different
  // categories.
  plain->GetBiped().imageSuffix = ".png";
  plain->PlayAnimation("jump");
  EXPECT_EQ("body.png", PartImage(*plain, "body"));
  EXPECT_EQ("tail.png", PartImage(*plain, "tail"));
}

TEST_F(PetBehaviourTest, ANameWithoutGroupPlaysADefaultVariantAndWithoutEitherNothingChanges) {
  std::unique_ptr<NotingPet> pet = MakePet();
  ASSERT_NE(nullptr, pet);
  // "jump" plays first so that the change to "default" can be seen; a new pet is already playing
  // "default".
  pet->PlayAnimation("jump");
  pet->PlayAnimation("somersault");
  ASSERT_NE(nullptr, pet->GetAnimation());
  EXPECT_EQ("default", pet->GetAnimation()->name);

  pet->SetAnimation(nullptr);
  EXPECT_TRUE(log_.HasMessage(MSG_ERROR, "pet", "Trying to set invalid animation for pet!"));
  EXPECT_EQ("default", pet->GetAnimation()->name);
}

TEST_F(PetBehaviourTest, WithoutADefaultGroupAnUnknownNameIsLoggedAndThePlayingAnimationStays) {
  Write(pet::PetAnimationData::kFile, R"(pet_animation = { { Name = "jump", Anim = "anim/pet_jump.sbp" } })");
  std::unique_ptr<NotingPet> pet = MakePet();
  ASSERT_NE(nullptr, pet);
  pet->PlayAnimation("jump");
  // Moves off frame 0, because a restart of "jump" would otherwise look the same as "jump" left
  // alone.
  pet->Update(kUpdateStep);
  const int frame = pet->GetBiped().GetFrame();
  ASSERT_NE(0, frame);
  // Initialising the pet in MakePet asks for the default animation too, which this table lacks.
  // Clearing the log makes sure the message found below comes from "somersault".
  log_.Clear();
  pet->PlayAnimation("somersault");
  EXPECT_TRUE(log_.HasMessage(MSG_ERROR, "pet", "No valid default animations for pet!"));
  ASSERT_NE(nullptr, pet->GetAnimation());
  EXPECT_EQ("jump", pet->GetAnimation()->name);
  EXPECT_EQ("anim/pet_jump.sbp", pet->GetBiped().GetAnimationName());
  EXPECT_EQ(frame, pet->GetBiped().GetFrame());
}

TEST_F(PetBehaviourTest, WhenTheCallbackLetsItAnAnimationWhoseNextAnimIsMissingFallsBackToDefault) {
  std::unique_ptr<NotingPet> pet = MakePet();
  ASSERT_NE(nullptr, pet);
  int asked = 0;
  pet->SetActionCallback(&AnswerFalse, &asked);
  pet->PlayAnimation("wave");
  RunToWrap(*pet);
  // Still true although "default" has taken over within the same update: the flag tells of the
  // animation that has just run out.
  EXPECT_TRUE(pet->IsAnimationFinished());
  EXPECT_EQ(1, asked);
  ASSERT_NE(nullptr, pet->GetAnimation());
  EXPECT_EQ("default", pet->GetAnimation()->name);
  EXPECT_EQ("default", pet->GetAction()->GetName());
}

TEST_F(PetBehaviourTest, AnActionWhoseChainEndsIsDoneFiresOnceAndItsNextActionStartsInTheSameUpdate) {
  std::unique_ptr<NotingPet> pet = MakePet();
  ASSERT_NE(nullptr, pet);
  int asked = 0;
  int completed = 0;
  pet->SetActionCallback(&AnswerFalse, &asked);
  // The chain under test: nothing follows "land", so "idle" ends after one animation and hands
  // over to its NextAction "wear_hat", which plays "jump".
  pet->SetAction("idle", &CountCompletion, &completed, Toggle::kOff);
  ASSERT_EQ("land", pet->GetAnimation()->name);
  RunToWrap(*pet);
  // RunToWrap has made just two updates, so the completion, the new action, the hat and the new
  // animation all fall into the second one.
  EXPECT_EQ(1, completed);
  ASSERT_NE(nullptr, pet->GetAction());
  EXPECT_EQ("wear_hat", pet->GetAction()->GetName());
  EXPECT_FALSE(pet->GetAction()->IsDone());
  EXPECT_TRUE(pet->IsWearing("hat"));
  EXPECT_EQ("jump", pet->GetAnimation()->name);

  // "jump" runs out into one of the variants that follow it, and the action goes on.
  RunToWrap(*pet);
  EXPECT_EQ("land", pet->GetAnimation()->name);
  EXPECT_EQ("wear_hat", pet->GetAction()->GetName());
  // Nothing follows "land": the action ends, and without a NextAction "default" follows.
  RunToWrap(*pet);
  EXPECT_EQ("default", pet->GetAction()->GetName());
  // The completion function was given with "idle" only; the end of "wear_hat" must not call it
  // again.
  EXPECT_EQ(1, completed);
  // One question for each of the three animations that ran out: "land", "jump" and "land" again.
  EXPECT_EQ(3, asked);
}

TEST_F(PetBehaviourTest, WithoutACallbackOrWithOneAnsweringTrueTheAnimationLoopsAndTheActionNeverEnds) {
  std::unique_ptr<NotingPet> pet = MakePet();
  ASSERT_NE(nullptr, pet);
  int completed = 0;
  pet->SetAction("idle", &CountCompletion, &completed, Toggle::kOff);
  // The pointer is kept because "land" has two variants. Comparing names would miss a change from
  // one variant to the other.
  const pet::PetAnimationInfo* land = pet->GetAnimation();
  // Each round runs the looping animation past its start once more.
  const auto runRound = [&pet] {
    // RunToWrap does not fit here, since a looping animation need not begin a round at its start.
    // If the wrap keeps the overshoot, the first round ends at 5 - 4 = 1, the second at 3.5 + 2.5
    // - 4 = 2, and the third wraps after a single update at 4.5. Four updates cover ten frames, so
    // the limit is reached only if no wrap is reported.
    int updates = 0;
    do {
      pet->Update(kUpdateStep);
    } while (!pet->IsAnimationFinished() && ++updates < 4);
    EXPECT_TRUE(pet->IsAnimationFinished());
  };
  for (int round = 0; round < 3; ++round) runRound();
  // Answering true has to do the same as having no callback, so the round is repeated with one
  // set.
  pet->SetActionCallback([](const std::string&, void*) { return true; }, nullptr);
  runRound();
  EXPECT_EQ(land, pet->GetAnimation());
  EXPECT_EQ("idle", pet->GetAction()->GetName());
  EXPECT_FALSE(pet->GetAction()->IsDone());
  EXPECT_EQ(0, completed);
}

TEST_F(PetBehaviourTest, AnActionThatCannotBeMadeIsLoggedAndTheCurrentOneStays) {
  std::unique_ptr<NotingPet> pet = MakePet();
  ASSERT_NE(nullptr, pet);
  pet->SetAction("idle", nullptr, nullptr, Toggle::kOff);
  // "nap" is not in the table. With "default" taken out of the factory there is no action to stand
  // in for it, which forces the failure.
  pet::PetActionFactory::Instance().Remove("default");
  pet->SetAction("nap", nullptr, nullptr, Toggle::kOff);
  EXPECT_TRUE(log_.HasMessage(MSG_ERROR, "pet", "Cannot create pet action nap!"));
  ASSERT_NE(nullptr, pet->GetAction());
  EXPECT_EQ("idle", pet->GetAction()->GetName());
}

// ---------------------------------------------------------------------------------------------
// Clothes

TEST_F(PetBehaviourTest, ClothesOfOneNonEmptyCategoryExcludeEachOtherAndOfNoCategoryAddUp) {
  std::unique_ptr<NotingPet> pet = MakePet();
  ASSERT_NE(nullptr, pet);
  pet->WearClothing("hat");
  EXPECT_EQ("hat_brown.png", PartImage(*pet, "head"));
  // The crown's category is written "HEADWEAR" and the hat's "headwear". They count as one
  // category, so the hat comes off by itself.
  pet->WearClothing("Crown");
  EXPECT_EQ(std::vector<std::string>{"crown"}, WornOf(*pet));
  EXPECT_EQ("crown_brown.png", PartImage(*pet, "head"));

  pet->WearClothing("scarf");
  // "scarf" has no Category and "bow" an empty one; neither pushes anything off. Wearing the bow
  // twice counts once, and the unknown "cape" changes nothing.
  pet->WearClothing("bow");
  pet->WearClothing("bow");
  pet->WearClothing("cape");
  EXPECT_EQ((std::vector<std::string>{"crown", "scarf", "bow"}), WornOf(*pet));
  EXPECT_EQ("scarf_brown.png", PartImage(*pet, "body"));
  EXPECT_EQ("bow.png", PartImage(*pet, "tail"));

  pet->RemoveClothing("CROWN");
  // The hat was already replaced by the crown, so this removes something not worn and must leave
  // the rest alone. The head then shows its own image again.
  pet->RemoveClothing("hat");
  EXPECT_EQ((std::vector<std::string>{"scarf", "bow"}), WornOf(*pet));
  EXPECT_EQ("head_brown.png", PartImage(*pet, "head"));
}

TEST_F(PetBehaviourTest, AClothingShowsTheBipedsPrefixItsSpriteAndThePartsSuffix) {
  std::unique_ptr<NotingPet> pet = MakePet();
  ASSERT_NE(nullptr, pet);
  pet->GetBiped().imagePrefix = "pets/";
  // The image is put together as "pets/" + "hat" + "_brown.png". The prefix comes from the biped
  // and the suffix from the head's category "Fur", not from the clothing.
  pet->WearClothing("hat");
  EXPECT_EQ("pets/hat_brown.png", PartImage(*pet, "head"));
  const BipedPart* head = pet->GetBiped().FindPart(HashName("head", true));
  ASSERT_NE(nullptr, head);
  EXPECT_EQ("_brown.png", head->imageSuffix);
  // A new animation keeps the clothes on.
  pet->PlayAnimation("jump");
  EXPECT_EQ("pets/hat_brown.png", PartImage(*pet, "head"));
}

TEST_F(PetBehaviourTest, AClickTakesOffTheClothingNamedAfterTheImageOfThePartUnderIt) {
  // The ribbon is named exactly like the image it produces: sprite "ribbon" with the body's suffix
  // gives "ribbon_brown.png". The hat's image "hat_brown.png" differs from its name "hat", so a
  // click cannot find the hat by its image.
  Write(pet::PetClothingData::kFile, R"(pet_clothing = {
    { Name = "ribbon_brown.png", Bone = "body", Sprite = "ribbon" },
    { Name = "hat", Bone = "head", Sprite = "hat" },
  })");
  graphics_.AddImage("ribbon_brown.png", 32, 64);
  std::unique_ptr<NotingPet> pet = MakePet();
  ASSERT_NE(nullptr, pet);
  pet->WearClothing("ribbon_brown.png");
  pet->WearClothing("hat");
  // The pet is drawn before it is clicked, as the origin read below and the place of the parts
  // belong to a drawn pet.
  pet->Render(Vec2(), 1.0f);
  const Vec2 origin = pet->GetBiped().origin;
  // The parts hang upwards from one joint; the body comes first in draw order.
  pet->RemoveClothingAt(origin + Vec2(0.0f, 40.0f / 768.0f));
  EXPECT_TRUE(pet->IsWearing("ribbon_brown.png"));
  // The images are 64 high and reach upwards from the joint, so 10 above it lies on the body while
  // 40 below it, as tried first, lies on no part.
  pet->RemoveClothingAt(origin + Vec2(0.0f, -10.0f / 768.0f));
  EXPECT_FALSE(pet->IsWearing("ribbon_brown.png"));
  EXPECT_EQ("body_brown.png", PartImage(*pet, "body"));
  // Now the body shows its own image, which names no clothing: the hat stays on.
  pet->Render(Vec2(), 1.0f);
  pet->RemoveClothingAt(origin + Vec2(0.0f, -10.0f / 768.0f));
  EXPECT_TRUE(pet->IsWearing("hat"));
}

// ---------------------------------------------------------------------------------------------
// The state record

TEST_F(PetBehaviourTest, TheRecordOfAPetWearingNothingIsTwentyEightBytesAndLoadsItsStats) {
  std::unique_ptr<NotingPet> pet = MakePet();
  ASSERT_NE(nullptr, pet);
  // The tag, the count 4, the floats 2, 3, 4 and 5, no clothes: all little-endian.
  const std::string expected("\x01\x54\x45\x50" "\x04\x00\x00\x00" "\x00\x00\x00\x40" "\x00\x00\x40\x40"
                             "\x00\x00\x80\x40" "\x00\x00\xA0\x40" "\x00\x00\x00\x00", 28);
  // Of the 28 bytes the tag and the stat count take 4 each, the four floats 16 and the clothing
  // count 4. The length is spelled out when the string is made because the zero bytes would end it
  // early.
  EXPECT_EQ(expected, SavedBytes(*pet));

  std::unique_ptr<Pet> fresh = pet::CreatePet("plain");
  ASSERT_NE(nullptr, fresh);
  vfs::FileData data = PetDataOf(expected);
  // "plain" was not initialised, so the stats compared below can only come from the record. The
  // position shows that it was read to its last byte.
  EXPECT_TRUE(fresh->LoadState(data));
  EXPECT_EQ(28u, data.position);
  EXPECT_EQ((std::vector<float>{2, 3, 4, 5}), StatsOf(*fresh));
}

TEST_F(PetBehaviourTest, WornClothesGoIntoTheRecordAsZeroEndedNamesAndComeBackOn) {
  std::unique_ptr<NotingPet> pet = MakePet();
  ASSERT_NE(nullptr, pet);
  pet->WearClothing("hat");
  pet->WearClothing("scarf");
  const std::string bytes = SavedBytes(*pet);
  ASSERT_EQ(28u + 2 * pet::kMaxClothingName, bytes.size());
  // The clothing count follows the tag, the stat count and the four floats: 4 + 4 + 16 = 24.
  EXPECT_EQ(std::string("\x02\x00\x00\x00", 4), bytes.substr(24, 4));
  // The record may list the clothes in either order, so each name is accepted in each field.
  // c_str() cuts the field at its first zero, and the last check makes sure the rest is zeros as
  // well.
  for (size_t field = 28; field < bytes.size(); field += pet::kMaxClothingName) {
    const std::string name = bytes.substr(field, pet::kMaxClothingName).c_str();
    EXPECT_TRUE(name == "hat" || name == "scarf") << name;
    EXPECT_EQ(std::string(pet::kMaxClothingName - name.size(), '\0'), bytes.substr(field + name.size(), pet::kMaxClothingName - name.size()));
  }

  std::unique_ptr<NotingPet> other = MakePet("plain");
  ASSERT_NE(nullptr, other);
  other->GetBiped().imageSuffix = ".png";
  // The crown shares the hat's category and the bow has none. Loading puts the recorded clothes on
  // under the usual rules and does not undress the pet first.
  other->WearClothing("crown");
  other->WearClothing("bow");
  vfs::FileData data = PetDataOf(bytes);
  EXPECT_TRUE(other->LoadState(data));
  // The hat takes the crown's place; the bow stays on.
  EXPECT_EQ((std::vector<std::string>{"hat", "scarf", "bow"}), WornOf(*other));
  // The record holds the clothing's name and not its image, so the hat takes the suffix of the pet
  // that loads it.
  EXPECT_EQ("hat.png", PartImage(*other, "head"));
}

TEST_F(PetBehaviourTest, ACutOrDamagedRecordIsRefusedWholeAndAnOutOfRangeStatIsClamped) {
  std::unique_ptr<NotingPet> source = MakePet();
  ASSERT_NE(nullptr, source);
  source->WearClothing("hat");
  const std::string whole = SavedBytes(*source);
  // 28 bytes and one name field of 250. The offsets and cuts below count on this layout.
  ASSERT_EQ(278u, whole.size());
  // Replaces one four-byte field in a copy of the good record: 0 is the tag, 4 the stat count, 8
  // the first stat, 24 the clothing count.
  const auto withWord = [&whole](size_t offset, uint32_t value) {
    std::string bytes = whole;
    std::memcpy(&bytes[offset], &value, sizeof(value));
    return bytes;
  };
  const auto withStat = [&withWord](float value) {
    // The float's bits are copied, not converted: passing the value itself on as an integer would
    // change its bit pattern.
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return withWord(8, bits);
  };
  std::string unended = whole;
  // Fills the whole name field, so that no zero byte is left to end the name.
  std::fill(unended.begin() + 28, unended.end(), 'x');

  // The cuts fall inside the tag (3), the first stat (10), the clothing count (27) and the name
  // (30). A refused record must change nothing, even when its stats could already be read. NaN and
  // infinity are refused, while finite values such as -5 and 5000 are brought into 0 to 1000.
  // After a successful load the scarf is still on beside the hat.
  const struct {
    const char* what;
    std::string bytes;
    bool loads;
    std::vector<float> stats;  // afterwards
    std::vector<std::string> worn;
  } cases[] = {
      {"cut after 3", whole.substr(0, 3), false, {1, 1, 1, 1}, {"scarf"}},
      {"cut after 10", whole.substr(0, 10), false, {1, 1, 1, 1}, {"scarf"}},
      {"cut after 27", whole.substr(0, 27), false, {1, 1, 1, 1}, {"scarf"}},
      {"cut after 30", whole.substr(0, 30), false, {1, 1, 1, 1}, {"scarf"}},
      {"a wrong tag", withWord(0, 0x50455402), false, {1, 1, 1, 1}, {"scarf"}},
      {"count 3", withWord(4, 3), false, {1, 1, 1, 1}, {"scarf"}},
      {"a NaN stat", withStat(std::numeric_limits<float>::quiet_NaN()), false, {1, 1, 1, 1}, {"scarf"}},
      {"an infinite stat", withStat(std::numeric_limits<float>::infinity()), false, {1, 1, 1, 1}, {"scarf"}},
      {"a huge clothing count", withWord(24, 0xFFFFFFFF), false, {1, 1, 1, 1}, {"scarf"}},
      {"a name without zero byte", unended, false, {1, 1, 1, 1}, {"scarf"}},
      {"a stat of -5", withStat(-5.0f), true, {0, 3, 4, 5}, {"hat", "scarf"}},
      {"a stat of 5000", withStat(5000.0f), true, {1000, 3, 4, 5}, {"hat", "scarf"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // "plain" has no stats in its table and starts with 1 in each, which differs from the 2, 3, 4,
    // 5 of the record, so a partial load would show.
    std::unique_ptr<NotingPet> pet = MakePet("plain");
    ASSERT_NE(nullptr, pet);
    pet->WearClothing("scarf");
    // Makes the count at the end one for this case: a refusal is logged exactly once, a clamped
    // stat not as a refusal.
    log_.Clear();
    vfs::FileData data = PetDataOf(c.bytes);
    EXPECT_EQ(c.loads, pet->LoadState(data));
    EXPECT_EQ(c.stats, StatsOf(*pet));
    EXPECT_EQ(c.worn, WornOf(*pet));
    EXPECT_EQ(c.loads ? 0 : 1, log_.Count(MSG_BADDATA, "The pet's state record is refused: "));
  }
}

TEST_F(PetBehaviourTest, ARecordWithThreeStatsIsRefusedAfterItsTagAndCount) {
  std::unique_ptr<NotingPet> pet = MakePet();
  ASSERT_NE(nullptr, pet);
  std::string bytes = SavedBytes(*pet);
  // The lowest byte of the little-endian count, whose other three bytes are zero already.
  bytes[4] = 3;
  vfs::FileData data = PetDataOf(bytes);
  EXPECT_FALSE(pet->LoadState(data));
  // Reading stops behind the tag and the count, 4 + 4 bytes; the stats are not touched.
  EXPECT_EQ(8u, data.position);
  EXPECT_TRUE(log_.HasMessage(MSG_BADDATA, "pet", "The pet's state record is refused: it holds 3 stats, not 4"));
}

// ---------------------------------------------------------------------------------------------
// The debug text

class PetDebugTextTest : public PetTest {
 protected:
  PetDebugTextTest() {
    FontManager& fonts = FontManager::Instance();
    fonts.Insert("Default", std::make_unique<RecordingFont>("Default", 10));
    // Made the default so that the debug text is drawn with the recording font, from whose draws
    // Printed gets the strings back.
    fonts.SetDefaultFont(fonts.GetFont("Default"));
  }

  std::vector<std::string> Printed(Pet& pet) {
    // Earlier draws are dropped first, so that the lines returned are those of this one call, in
    // the order drawn.
    graphics_.Clear();
    pet.RenderDebug(Vec2(0.1f, 0.0f), 1.0f);
    std::vector<std::string> lines;
    for (const RecordingFont::Text& text : RecordingFont::TextsOf(graphics_.Draws())) lines.push_back(text.text);
    return lines;
  }
};

TEST_F(PetDebugTextTest, WithoutAnAnimationOnlyTheWornClothesArePrintedOnePerLine) {
  // Made without MakePet on purpose: SetMode would start an animation, and then its name and the
  // stats would be printed as well.
  std::unique_ptr<Pet> pet = pet::CreatePet("pella");
  ASSERT_NE(nullptr, pet);
  pet->WearClothing("hat");
  pet->WearClothing("scarf");
  std::vector<std::string> lines = Printed(*pet);
  // The order of two worn clothes is not promised, so the lines are sorted before they are
  // compared.
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ((std::vector<std::string>{"hat", "scarf"}), lines);
}

TEST_F(PetDebugTextTest, WithAnAnimationItsNameChainAndTheStatsTimesAHundredComeFirst) {
  std::unique_ptr<NotingPet> pet = MakePet();
  ASSERT_NE(nullptr, pet);
  pet->PlayAnimation("wave");
  // 3 + 0.256 is 3.256, times a hundred 325.6, and the text says "325": the fraction is cut off,
  // not rounded.
  pet->AddStat(pet::kFood, 0.256f);
  pet->WearClothing("bow");
  EXPECT_EQ((std::vector<std::string>{"wave(anim/pet_wave.sbp)->missing", "200", "325", "400", "500", "bow"}),
            Printed(*pet));
}

TEST_F(PetDebugTextTest, StatsReadFarOutOfRangePrintWithinTheirBounds) {
  // Happy and Food are held at 1000 and Loyal at 0. In Lua 0/0 is NaN, which has no nearest bound,
  // so Smart gets 1. Times a hundred that prints 100000, 100000, 0 and 100.
  Write(pet::PetData::kFile, R"(pets = { { Name = "pella", Class = "pella", Happy = 1e30, Food = 3e9, Loyal = -1e30,
    Smart = 0/0 } })");
  std::unique_ptr<NotingPet> pet = MakePet();
  ASSERT_NE(nullptr, pet);
  pet->PlayAnimation("jump");
  // "jump" names no NextAnim, so its line ends without the "->" part.
  EXPECT_EQ((std::vector<std::string>{"jump(anim/pet_jump.sbp)", "100000", "100000", "0", "100"}), Printed(*pet));
  // One message for each of the four stats that could not be taken as written.
  EXPECT_EQ(log_.Count(MSG_BADDATA, "infos/pets.lua: pella: "), 4);
}

}  // namespace
