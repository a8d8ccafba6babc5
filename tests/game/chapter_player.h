#pragma once

#include <cstdint>
#include <string>
#include <vector>

class GameApp;
class MF2MapState;
namespace hom {
class HOMActionSequence;
class HOMItem;
}  // namespace hom

// What the sample game's chapter tests ask of a running game's progress, and the waits its
// player scripts need between moves, in the manner of tests/game/room_player.h.

// Frames allowed for a sequence's delay, the map's camera moves and a state switch.
constexpr int kChapterWaitFrames = 2000;

bool Reached(const char* checkpoint);
// The save store holds the keyword (at any level).
bool Holds(const char* keyword);
// The trigger is waiting for its event.
bool Primed(const char* trigger);
// The goal's state as the goal manager computed it: 2 in progress, 3 complete; -1 unknown.
int GoalState(const char* name);
bool HasJournalEntry(const char* id);
// The room's running sequence of that name, or null.
hom::HOMActionSequence* RunningSequence(const char* name);
// The in-game bar's goal line.
std::string GoalText();
MF2MapState* MapScreen();

// A click in the middle of a widget of the in-game bar; fails the test when there is none.
void ClickBar(GameApp& app, const char* button);
// The help pages as a player opens them: the bar's menu button, then, once the in-game menu
// stands still, its "Help"; fails the test when either is missing or the menu never settles.
void OpenHelpFromMenu(GameApp& app);
// Ticks until the item's fade-in has ended: a fading item takes no clicks (its fade holds the
// player back, and at first it is all but transparent).
bool WaitForFadeIn(GameApp& app, hom::HOMItem& item);
// Ticks until the game screen's room is the named one, before its fade-in has ended.
bool WaitForRoomLoaded(GameApp& app, const char* room);

// The page states (kPageLocked, kPageNew, kPageRead) of the current journal's entry of that ID;
// empty when the journal has no such entry.
std::vector<int32_t> JournalPageStates(const char* id);
// Ticks until the room's item of that name shows, answering the seconds it took; negative when
// it never does.
float WaitForShown(GameApp& app, const char* item);

// A player in the hall walks the walkthrough's way to the tower: the door into the study, the letter
// once it has shown on the desk, then the map's tower mark; fails the test at a step that fails.
void WalkFromTheHallToTheTower(GameApp& app);
// Its first half: from the hall through the door into the study, where the letter, once shown on
// the desk, is taken.
void TakeTheLetterInTheStudy(GameApp& app);
// Its second half: from the study by the bar's map button to the map's tower mark.
void TravelFromTheStudyToTheTower(GameApp& app);
// In the tower, the bell clicked and its scene skipped by a click: its end starts chapter two and
// its card, "Chapter Two", shows; fails the test at a step that fails.
void RingTheBellIntoChapterTwo(GameApp& app);
