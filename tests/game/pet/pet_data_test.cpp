// The pet's five tables as read from their Lua files: defaults, repeated names, the part
// categories' suffix keys, followers, and broken files.
#include "game/pet/pet_data.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/random.h"
#include "game/run_state.h"
#include "tests/game/pet/pet_fixture.h"

namespace {

using pet::PetActionData;
using pet::PetAnimationData;
using pet::PetAnimationGroup;
using pet::PetAnimationInfo;
using pet::PetClothingData;
using pet::PetData;
using pet::PetInfo;
using pet::PetPartData;

using PetDataTest = PetTest;

std::vector<std::string> AnimsOf(const PetAnimationGroup& group) {
  std::vector<std::string> anims;
  for (const auto& variant : group.variants) anims.push_back(variant->anim);
  return anims;
}

// A missing suffix gets a text of its own, so that a failed check tells it from a suffix that is
// present but empty.
std::string SuffixOf(const PetInfo& type, const std::string& category) {
  const std::string* suffix = type.partSuffixes.Find(category);
  return suffix ? *suffix : "(none)";
}

TEST_F(PetDataTest, MissingKeysReadTheirDefaultsAndWrongTypesReadAsMissing) {
  // The second pet has a table, a string and a boolean where a text and two numbers belong. Those
  // three fall back to their defaults while Loyal keeps 0.25, so one bad value does not cost the
  // record its good ones.
  Write(PetData::kFile, R"(pets = {
    { Name = "plain" },
    { Name = "odd", Class = { "pella" }, Happy = "lots", Food = true, Loyal = 0.25 },
  })");
  // Type is a number here and must read as missing. Lua readily turns numbers into strings, so a
  // looser reader would give "3".
  Write(PetActionData::kFile, R"(pet_actions = { { Name = "nap", Type = 3, Smart = 0.5 } })");
  const struct {
    const char* name;
    const char* className;
    float happy, food, loyal, smart;
  } types[] = {{"plain", "", 1.0f, 1.0f, 1.0f, 1.0f}, {"ODD", "", 1.0f, 1.0f, 0.25f, 1.0f}};
  for (const auto& expected : types) {
    SCOPED_TRACE(expected.name);
    // The second name is asked for in capitals though the file has it in small letters, so this
    // also covers lookup without regard to case.
    const PetInfo* type = PetData::Instance().Find(expected.name);
    ASSERT_NE(nullptr, type);
    EXPECT_EQ(expected.className, type->className);
    EXPECT_EQ(expected.happy, type->happy);
    EXPECT_EQ(expected.food, type->food);
    EXPECT_EQ(expected.loyal, type->loyal);
    EXPECT_EQ(expected.smart, type->smart);
  }
  const pet::PetActionInfo* nap = PetActionData::Instance().Find("Nap");
  ASSERT_NE(nullptr, nap);
  EXPECT_EQ("", nap->type);
  // An action's factors default to 0 while a pet's stats default to 1. A factor of 0 leaves a stat
  // unchanged, as the start multiplies by one plus the factor.
  EXPECT_EQ(0.0f, nap->happy);
  EXPECT_EQ(0.0f, nap->food);
  EXPECT_EQ(0.5f, nap->smart);
}

TEST_F(PetDataTest, AnimationsOfOneNameFormOneGroupInFileOrderWhileOtherTablesKeepTheFirst) {
  // The second entry differs from the first in case alone and so counts as a repeat, and the third
  // has an empty name. Just the first may remain, which the bone and the count of 1 confirm.
  Write(PetClothingData::kFile, R"(pet_clothing = {
    { Name = "hat", Bone = "head", Sprite = "hat" },
    { Name = "HAT", Bone = "tail", Sprite = "other" },
    { Name = "", Bone = "body", Sprite = "nameless" },
  })");
  const PetAnimationGroup* defaults = PetAnimationData::Instance().Find("Default");
  ASSERT_NE(nullptr, defaults);
  EXPECT_EQ((std::vector<std::string>{"anim/pet_sit.sbp", "anim/pet_sit2.sbp"}), AnimsOf(*defaults));
  // Variants that share a name are one record, so the two "default" animations add one to this
  // count.
  EXPECT_EQ(4u, PetAnimationData::Instance().Records().Count());

  const pet::PetClothingInfo* hat = PetClothingData::Instance().Find("hat");
  ASSERT_NE(nullptr, hat);
  EXPECT_EQ("head", hat->bone);
  EXPECT_EQ(1u, PetClothingData::Instance().Records().Count());
}

TEST_F(PetDataTest, EachPartCategoryNamesTheSuffixKeyThePetsAreReadWith) {
  // The key is "PostCat" followed by the part's category: "fur" is read from PostCatFur, and the
  // empty category from plain PostCat.
  Write(PetData::kFile, R"(pets = {
    { Name = "pella", PostCatFur = "_brown.png", PostCat = ".png", PostCatScales = "_green" },
    { Name = "bald", PostCatFur = "" },
    { Name = "bare" },
  })");
  const PetInfo* pella = PetData::Instance().Find("pella");
  ASSERT_NE(nullptr, pella);
  EXPECT_EQ("_brown.png", SuffixOf(*pella, "fur"));
  EXPECT_EQ(".png", SuffixOf(*pella, ""));
  // No part has the category Scales, so its key is never read.
  EXPECT_EQ(2u, pella->partSuffixes.Count());
  // An empty suffix is not stored, so a pet that writes "" ends up the same as one that leaves the
  // key out.
  for (const char* name : {"bald", "bare"}) {
    const PetInfo* type = PetData::Instance().Find(name);
    ASSERT_NE(nullptr, type) << name;
    EXPECT_EQ(0u, type->partSuffixes.Count()) << name;
  }
}

TEST_F(PetDataTest, WithoutThePartTableNoPetHasASuffix) {
  // The file has to go before the first lookup of a pet, because the suffix keys to read come from
  // the part table.
  ASSERT_EQ(0, std::remove(PetPartData::kFile));
  const PetInfo* pella = PetData::Instance().Find("pella");
  ASSERT_NE(nullptr, pella);
  EXPECT_EQ(0u, pella->partSuffixes.Count());
  // The stat shows that the pet's own record was still read and that the suffixes alone are lost.
  EXPECT_EQ(2.0f, pella->happy);
}

TEST_F(PetDataTest, FollowersAreTheVariantsWhosePrevAnimIsTheNameAndTheSeedRepeatsThePick) {
  const PetAnimationData& animations = PetAnimationData::Instance();
  const PetAnimationInfo& jump = *animations.Find("jump")->variants.front();
  const PetAnimationGroup& land = *animations.Find("land");
  const std::set<const PetAnimationInfo*> followers = {land.variants[0].get(), land.variants[1].get()};

  // Each call seeds the generator again and then draws 16 times, so two calls with one seed start
  // from the same state.
  const auto picks = [&animations, &jump](uint32_t seed) {
    CRandSeed(seed);
    std::vector<const PetAnimationInfo*> picked;
    for (int i = 0; i < 16; ++i) picked.push_back(animations.FindFollowing(jump));
    return picked;
  };
  const std::vector<const PetAnimationInfo*> first = picks(7);
  // Comparing sets checks both directions: nothing but the two "land" variants is picked, and each
  // of them turns up at least once. With two equally likely variants, 16 draws would miss one in
  // about 1 of 32768 runs, and the fixed seed makes the outcome the same every time.
  EXPECT_EQ(followers, std::set<const PetAnimationInfo*>(first.begin(), first.end()));
  EXPECT_EQ(first, picks(7));

  // Nothing follows "land" or "default", and a nameless variant has no follower.
  EXPECT_EQ(nullptr, animations.FindFollowing(*land.variants[0]));
  EXPECT_EQ(nullptr, animations.FindFollowing(*animations.Find("default")->variants[0]));
  // The info made here has an empty name, which must not be taken as a match for variants that
  // name no previous animation.
  EXPECT_EQ(nullptr, animations.FindFollowing(PetAnimationInfo{}));
}

TEST_F(PetDataTest, ABrokenFileOrAGlobalThatIsNoTableLeavesTheTableEmptyWithOnlyTheLoadersLine) {
  // Each table is a class of its own, so the counts are wrapped in functions to let one loop
  // handle them all.
  const struct {
    const char* file;
    std::function<size_t()> count;
  } tables[] = {
      {PetPartData::kFile, [] { return PetPartData::Instance().Records().Count(); }},
      {PetData::kFile, [] { return PetData::Instance().Records().Count(); }},
      {PetActionData::kFile, [] { return PetActionData::Instance().Records().Count(); }},
      {PetAnimationData::kFile, [] { return PetAnimationData::Instance().Records().Count(); }},
      {PetClothingData::kFile, [] { return PetClothingData::Instance().Records().Count(); }},
  };
  // The broken text ends inside a string, so Lua cannot compile it. The last one is valid Lua that
  // sets all five globals to numbers in one assignment, so it serves for any of the files; it
  // loads without trouble, and therefore no loader line is expected.
  const struct {
    const char* what;
    const char* text;  // null: no file
    bool loaderLine;
  } faults[] = {
      {"missing", nullptr, true},
      {"broken", "pets = { { Name = ", true},
      {"number", "pets, pet_actions, pet_animation, pet_clothing, pet_parts = 1, 2, 3, 4, 5", false},
  };
  // Each table's file goes through every fault; a broken part table costs the pets nothing more
  // than their suffixes.
  for (const auto& table : tables) {
    for (const auto& fault : faults) {
      SCOPED_TRACE(std::string(fault.what) + " " + table.file);
      // The state is reset for each fault, so that the table is read again and not answered from
      // records loaded earlier. The log is cleared after that, which keeps lines of the previous
      // round out of the counts.
      game::ResetGameState();
      log_.Clear();
      if (fault.text) {
        Write(table.file, fault.text);
      } else {
        ASSERT_EQ(0, std::remove(table.file));
      }
      // The count has to come before the log checks, because asking for the table is what makes it
      // read its file.
      EXPECT_EQ(0u, table.count());
      EXPECT_EQ(fault.loaderLine, log_.Contains(MSG_ERROR, std::string("Unable to load Script from ") + table.file));
      // The table's own source adds no message to the loader's, and the next check makes sure that
      // no bad data is reported either.
      EXPECT_EQ(0, log_.Count("\\pet_data.cpp("));
      EXPECT_EQ(0, log_.Count(MSG_BADDATA, ""));
    }
  }
}

TEST_F(PetDataTest, AClothingNameTooLongForTheStateRecordIsRefused) {
  // The two names lie on either side of the limit: 249 bytes is accepted and 250 is refused. They
  // use different letters, so a name that was cut short instead of dropped could not pass for the
  // other one.
  const std::string longest(pet::kMaxClothingName - 1, 'a');
  const std::string tooLong(pet::kMaxClothingName, 'b');
  Write(PetClothingData::kFile, "pet_clothing = { { Name = '" + longest + "', Bone = 'head' }, { Name = '" + tooLong +
                                    "', Bone = 'head' } }");
  EXPECT_NE(nullptr, PetClothingData::Instance().Find(longest));
  EXPECT_EQ(nullptr, PetClothingData::Instance().Find(tooLong));
  // Exactly one line is expected, so the name of 249 bytes must not be reported.
  EXPECT_EQ(1, log_.Count(MSG_BADDATA, "is 250 bytes long (at most 249); the entry is dropped"));
}

// A pet type's start stats are held to 0..kMaxStat and an action's factors to ±kMaxStatFactor,
// one BADDATA line per number; one that is not finite keeps its default. The pet's debug text,
// which prints a stat times a hundred as a whole number, then stays within the int.
TEST_F(PetDataTest, HostileStatsAndFactorsAreHeldToTheirRangeWithOneLineEach) {
  // In Lua 1/0 is infinity and 0/0 is not a number. Both keep the default, 1 for a stat and 0 for
  // a factor, where a finite value is moved to the nearest end of its range. The ranges differ
  // below zero: -1e30 becomes 0 as a stat but -kMaxStatFactor as a factor.
  const struct {
    const char* value;
    float stat;
    float factor;
  } cases[] = {{"1e30", pet::kMaxStat, pet::kMaxStatFactor},
               {"-1e30", 0.0f, -pet::kMaxStatFactor},
               {"1/0", 1.0f, 0.0f},
               {"0/0", 1.0f, 0.0f},
               {"3e9", pet::kMaxStat, pet::kMaxStatFactor}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    Write(PetData::kFile, std::string("pets = { { Name = \"pella\", Class = \"pella\", Happy = ") + c.value + " } }");
    Write(PetActionData::kFile, std::string("pet_actions = { { Name = \"feed\", Food = ") + c.value + " } }");
    // Without this reset the second case would still see the records read for the first. It comes
    // after both files are written and before the first lookup.
    pet::ResetPetData();
    log_.Clear();
    const PetInfo* type = PetData::Instance().Find("pella");
    ASSERT_NE(nullptr, type);
    EXPECT_FLOAT_EQ(type->happy, c.stat);
    // Food is not in the file, so its default shows that the bad Happy value does not touch the
    // stat next to it.
    EXPECT_FLOAT_EQ(type->food, 1.0f);
    const pet::PetActionInfo* feed = PetActionData::Instance().Find("feed");
    ASSERT_NE(nullptr, feed);
    EXPECT_FLOAT_EQ(feed->food, c.factor);
    EXPECT_EQ(log_.Count(MSG_BADDATA, "infos/pets.lua: pella: \"Happy\""), 1);
    EXPECT_EQ(log_.Count(MSG_BADDATA, "infos/pet_actions.lua: feed: \"Food\""), 1);
  }
}

}  // namespace
