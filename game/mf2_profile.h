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
// Whole seconds of skip time owed by mini-game skips; every mini-game's finish clears it.
constexpr int kMinigameSkipTime = 5;
// Above 0 while the map may be opened (kEpilogueMapEnabled in the epilogue).
constexpr int kMapEnabled = 7;
// Above 0 while the locket may be opened.
constexpr int kLocketEnabled = 8;
// Above 0 while tutorial mode is on.
constexpr int kTutorialMode = 9;
// The HUD tutorials of the locket and the map: 1 armed, 2 done.
constexpr int kLocketTutorial = 10;
constexpr int kMapTutorial = 11;
// 1 once the map button was used while tutorials were on.
constexpr int kMapButtonUsed = 12;
// Raised and lowered by the locket-effect actions; the locket button glows above 0.
constexpr int kLocketEffects = 13;
constexpr int kMainFinished = 14;
constexpr int kAchievementsTutorialShown = 15;
// 1 once the help tutorial was shown.
constexpr int kHelpTutorialDone = 16;
// Hints used in the current chapter and in all.
constexpr int kChapterHints = 17;
constexpr int kTotalHints = 18;
// Story skips; −1 once the no-skip achievement was awarded.
constexpr int kStorySkips = 19;
// Click penalties served in mini-games, over every game.
constexpr int kClickPenalties = 20;
// The running mini-game's name hash (case-insensitive) and the hints used in it.
constexpr int kMinigameHash = 21;
constexpr int kMinigameHints = 22;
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
// The hint button's style, set by the hint-state action.
constexpr int kHintButtonStyle = 30;
constexpr int kEpilogueMapEnabled = 31;
// 1 from the end of the game (main or epilogue) until its credits show: a program ended during the
// end scene shows them when it next starts.
constexpr int kCreditsPending = 32;
// The state of a map area is kept at this index plus the area's place in "infos/maparea.lua".
constexpr int kFirstMapArea = 250;

}  // namespace profile

int GetProfileValue(int index);
void SetProfileValue(int index, int value);
// The current value plus the delta, held at the int's ends (the value comes from the save).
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
