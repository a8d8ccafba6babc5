#include "game/mf2_tuning.h"

#include "core/bounded_number.h"
#include "game/mf2_profile.h"
#include "script/script_constants.h"

namespace {

constexpr int kMediumDifficulty = 1;
constexpr int kHardDifficulty = 2;

constexpr const char* kConstantsFile = "infos/constants.lua";
// Far beyond any honest tuning, and small enough that a count of seconds or clicks derived from
// it stays far from the int's end.
constexpr float kMaxTunedSeconds = 3600.0f;
constexpr int kMaxMisclicks = 1000;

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

std::string DifficultyName(const std::string& baseName) { return baseName + DifficultySuffix(); }

// The constant's time in seconds, within 0 to an hour; one that is not finite gives the default.
float TunedSeconds(const std::string& name, float defaultValue) {
  return num::ClampFloat(script::GetConstantFloat(name, defaultValue), 0.0f, kMaxTunedSeconds, defaultValue,
                         num::DataPlace{kConstantsFile, name}, "Data");
}

}  // namespace

float GetDifficultyTuning(const std::string& baseName, float defaultValue) {
  return script::GetConstantFloat(DifficultyName(baseName), defaultValue);
}

float GetHOTimer() { return TunedSeconds(DifficultyName("HO_TIMER"), 15.0f); }
float GetGlintTimer() { return TunedSeconds(DifficultyName("GLINT_TIMER"), 15.0f); }
float GetHOPenalty() { return TunedSeconds(DifficultyName("HO_PENALTY"), 4.0f); }
float GetSkipTimer() { return TunedSeconds(DifficultyName("SKIP_TIMER"), 15.0f); }

int GetHOMaxMisclickCount() {
  constexpr int kDefaultMisclicks = 10;
  const std::string name = DifficultyName("HO_MAX_MISCLICK_COUNT");
  int count = kDefaultMisclicks;
  // Truncated toward zero once it is known to fit; a NaN keeps the default.
  num::BoundInt(script::GetConstantFloat(name, static_cast<float>(kDefaultMisclicks)), 0, kMaxMisclicks,
                num::OutOfRange::kClamp, num::DataPlace{kConstantsFile, name}, "Data", &count);
  return count;
}

float GetShowGoalsTime() { return TunedSeconds("SHOW_GOALS_TIME", 4.0f); }
float GetShowHelpTime() { return TunedSeconds("SHOW_HELP_TIME", 4.0f); }
float GetNPCHintTime() { return TunedSeconds("NPC_HINT_TIME", 15.0f); }
float GetGlobalHintTime() { return TunedSeconds("GLOBAL_HINT_TIME", 4.0f); }
float GetShowHintTime() { return TunedSeconds("SHOW_HINT_TIME", 4.0f); }
