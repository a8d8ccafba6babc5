#pragma once

#include <string>

// The current profile's integer values as the game layer uses them. Every index the game's
// states and popups read or write has its name here. Reads give 0 without a profile or outside
// the table (0 to 2999); writes are then ignored. Main thread only.
namespace profile {

// Main-game plays: one on a new game and on the first resume of a saved game in a run.
constexpr int kMainPlays = 0;
// 0 easy, 1 medium, 2 hard; any other value reads as easy.
constexpr int kDifficulty = 1;
// 0 not started, 1 the first tutorial started (or skipped on hard), 2 and 3 raised by the HUD.
constexpr int kTutorialStage = 2;
// Total play time in seconds.
constexpr int kPlayTime = 3;
// Above 0 while tutorial mode is on.
constexpr int kTutorialMode = 9;
constexpr int kMainFinished = 14;
constexpr int kAchievementsTutorialShown = 15;
// Story skips; −1 once the no-skip achievement was awarded.
constexpr int kStorySkips = 19;
constexpr int kEpiloguePlays = 23;
constexpr int kEpilogueFinished = 24;
// The four values of this program run: reset in every slot at each start.
constexpr int kMainCountedThisRun = 25;
constexpr int kEpilogueCountedThisRun = 26;
constexpr int kRunPlayTime = 27;
constexpr int kStraightTimerRunning = 28;
constexpr int kFirstRunValue = kMainCountedThisRun;
constexpr int kLastRunValue = kStraightTimerRunning;
// 1: this profile plays without achievements.
constexpr int kAchievementsOff = 29;
// The state of a map area is kept at this index plus the area's place in "infos/maparea.lua".
constexpr int kFirstMapArea = 250;

}  // namespace profile

int GetProfileValue(int index);
void SetProfileValue(int index, int value);
// The current value plus the delta.
void AddProfileValue(int index, int delta);
// The current profile's current mode is "epilogue" (any case); false without either.
bool IsEpilogueMode();

// What the current profile keeps of a map area: 0 closed, 1 open, 2 open and travelled to.
enum class MapAreaState { kClosed = 0, kOpen = 1, kVisited = 2 };

// Whether the area of that name (found without case) is open (state above 0) or new (state 1)
// in the current profile; false for an area the map-area table lacks or without a profile.
bool IsMapAreaOpen(const std::string& area);
bool IsMapAreaNew(const std::string& area);
// Closing writes 0; opening only raises the state (a visited area stays visited). Nothing for
// an area the table lacks.
void SetMapAreaState(const std::string& area, MapAreaState state);
