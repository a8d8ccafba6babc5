#pragma once

#include <memory>

#include "app/screens/achievements.h"

namespace audio {
class AudioManager;
}

// The achievement tables the achievements' tests share: "infos/achievements.lua" and
// "infos/achievementtriggers.lua".

// Four achievements: Explorer (two levels, a sound, priority 5), Collector (priority 10),
// Survivor (the default priority -1) and the hidden Ghost.
inline constexpr const char* kAchievements = R"(Achievements = {
  { Name = "Explorer", Levels = 2, Header = "ACH_EXPLORER", Body = "ACH_EXPLORER_TXT",
    Icon = "ach/explorer", Sound = "fanfare", Priority = 5 },
  { Name = "Collector", Header = "ACH_COLLECTOR", Body = "ACH_COLLECTOR_TXT",
    Icon = "ach/collector", Priority = 10 },
  { Name = "Survivor", Header = "ACH_SURVIVOR", Body = "ACH_SURVIVOR_TXT", Icon = "ach/survivor" },
  { Name = "Ghost", Header = "ACH_GHOST", Body = "ACH_GHOST_TXT", Icon = "ach/ghost", Hidden = true },
})";

// Six triggers: "party" awards three achievements at once; Collector also has counter
// conditions; "secret" awards the hidden Ghost; "m" records a level-3 milestone whose own
// actions would set "m" again.
inline constexpr const char* kTriggers = R"(AchievementTriggers = {
  { Name = "Survivor", KeywordsInc = "party" },
  { Name = "Explorer", KeywordsInc = "party" },
  { Name = "Collector", KeywordsInc = "party" },
  { Name = "Collector", CounterAbove = "gems[5], coins[3]" },
  { Name = "Ghost", KeywordsInc = "secret" },
  { Name = "milestone[3]", KeywordsInc = "m", TriggerIncCounter = "fired", TriggerSetKeyword = "m" },
})";

// Reads both tables from the working folder afresh and makes the object of kind T over them
// into the holder, dropping the previous object first, as it refers to the previous tables.
template <typename T>
T& RemakeAchievements(std::unique_ptr<Achievements>& holder, std::unique_ptr<AchievementData>& data,
                      std::unique_ptr<AchievementTriggerData>& triggers, audio::AudioManager& audio) {
  holder.reset();
  data = std::make_unique<AchievementData>();
  triggers = std::make_unique<AchievementTriggerData>();
  auto made = std::make_unique<T>(*data, *triggers, audio);
  T& result = *made;
  holder = std::move(made);
  return result;
}
