// The sample game's own tables through the bounded readers: every number the game layer reads
// from them is within its range, so reading them writes no BADDATA line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log.h"
#include "game/mf2_data.h"
#include "game/mf2_profile.h"
#include "game/mf2_tuning.h"
#include "game/minigames/mf2_minigame_rule_bossfight.h"
#include "game/pet/pet_data.h"
#include "tests/game/game_tables_fixture.h"

namespace {

using SampleDataBoundsTest = GameTablesTest;

TEST_F(SampleDataBoundsTest, TheSampleTablesAndConstantsReadWithoutABadDataLine) {
  log_.Clear();
  const MF2InkblotTransitionData inkblots;
  const MF2BossfightData bossfights;
  pet::ResetPetData();
  EXPECT_GT(pet::PetData::Instance().Records().Count(), 0u);
  EXPECT_GT(pet::PetActionData::Instance().Records().Count(), 0u);
  AddPlayer("ada");
  for (int difficulty : {0, 1, 2}) {
    SetProfileValue(profile::kDifficulty, difficulty);
    for (float seconds : {GetHOTimer(), GetGlintTimer(), GetHOPenalty(), GetSkipTimer(), GetShowGoalsTime(),
                          GetShowHelpTime(), GetNPCHintTime(), GetGlobalHintTime(), GetShowHintTime()}) {
      EXPECT_GT(seconds, 0.0f);
    }
    EXPECT_GT(GetHOMaxMisclickCount(), 0);
  }
  EXPECT_GT(inkblots.Records().Count(), 0u);
  EXPECT_EQ(bossfights.Records().Count(), 0u) << "the sample has no boss fights";
  EXPECT_EQ(log_.LinesAt(MSG_BADDATA), std::vector<std::string>{});
  pet::ResetPetData();
}

}  // namespace
