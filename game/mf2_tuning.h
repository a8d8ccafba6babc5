#pragma once

#include <string>

// The game's timers and limits tuned by difficulty, read from "infos/constants.lua". A value
// tuned per difficulty reads the constant named base + "_EASY", "_MEDIUM" or "_HARD" by the
// profile's difficulty (anything but 1 and 2, or no profile, reads easy); the others read the
// bare name. A missing constant gives the getter's default; a constant given as 0 gives 0.
// A time outside 0 to 3600 s, or a misclick count outside 0 to 1000, is held at the nearer end
// and one that is not finite gives the default, each with a BADDATA line naming the constant.
// Each call reads afresh, so a change of difficulty counts at the next read. Main thread only.

float GetDifficultyTuning(const std::string& baseName, float defaultValue);

// Per difficulty, in seconds: the hint recharge, the room's glint, the misclick penalty and the
// mini-games' skip delay.
float GetHOTimer();
float GetGlintTimer();
float GetHOPenalty();
float GetSkipTimer();
// Per difficulty: the misclicks allowed, truncated toward zero.
int GetHOMaxMisclickCount();
// The same for every difficulty, in seconds.
float GetShowGoalsTime();
float GetShowHelpTime();
float GetNPCHintTime();
float GetGlobalHintTime();
float GetShowHintTime();
