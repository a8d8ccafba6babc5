#include "game/mf2_tuning.h"

#include "game/mf2_profile.h"
#include "script/script_constants.h"

namespace {

constexpr int kMediumDifficulty = 1;
constexpr int kHardDifficulty = 2;

const char* DifficultySuffix() {
  switch (GetProfileValue(profile::kDifficulty)) {
    case kMediumDifficulty:
      return "_MEDIUM";
    case kHardDifficulty:
      return "_HARD";
    default:
      return "_EASY";
  }
}

}  // namespace

float GetDifficultyTuning(const std::string& baseName, float defaultValue) {
  return script::GetConstantFloat(baseName + DifficultySuffix(), defaultValue);
}

float GetHOTimer() { return GetDifficultyTuning("HO_TIMER", 15.0f); }
float GetGlintTimer() { return GetDifficultyTuning("GLINT_TIMER", 15.0f); }
float GetHOPenalty() { return GetDifficultyTuning("HO_PENALTY", 4.0f); }
float GetSkipTimer() { return GetDifficultyTuning("SKIP_TIMER", 15.0f); }
int GetHOMaxMisclickCount() { return static_cast<int>(GetDifficultyTuning("HO_MAX_MISCLICK_COUNT", 10.0f)); }
float GetShowGoalsTime() { return script::GetConstantFloat("SHOW_GOALS_TIME", 4.0f); }
float GetShowHelpTime() { return script::GetConstantFloat("SHOW_HELP_TIME", 4.0f); }
float GetNPCHintTime() { return script::GetConstantFloat("NPC_HINT_TIME", 15.0f); }
float GetGlobalHintTime() { return script::GetConstantFloat("GLOBAL_HINT_TIME", 4.0f); }
float GetShowHintTime() { return script::GetConstantFloat("SHOW_HINT_TIME", 4.0f); }
