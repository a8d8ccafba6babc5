#pragma once
// What the whole-program benchmarks do to bring the sample game to the screen they measure.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class GameApp;
class MF2App;
class MF2GameState;
namespace hom {
class HOMMinigameBase;
}

// The frame pacing's sleep taken out, so that a frame costs only its own work.
void NoSleep(uint32_t milliseconds);

// The named state is current, with no state pending and no screen transition running.
bool Settled(const char* state);

// A key going down and up, which skips the boot page on show.
void PressSpace();

// The game screen, null while it does not exist.
MF2GameState* GameScreen();

// The room is on show and takes input: its fade-in and the state's switch are over.
bool InRoom(const char* room);

// Whether a key is pressed every frame while waiting, to skip the pages on show.
enum class PageSkip { kNo, kYes };

// The application ticked until done holds or a generous number of frames has passed; false when
// it never held or the application stopped.
bool TickUntil(GameApp& app, const std::function<bool()>& done, PageSkip skip);

// A player to play as: the first start asks for one ("Bench"), and its question is put away.
void EnsurePlayer();

// The sample game started as the program named, its window reported as width × height, in a user
// folder of its own (made afresh for each start and removed at the next one and at exit, so that
// no bench meets the players, saves or solved games another run left), its boot pages skipped and
// a player made: the main menu settled. Null, with the reason in failure, when it did not get there.
std::unique_ptr<MF2App> StartAtMainMenu(const char* program, int width, int height, std::string* failure);

// The sample game started at its main menu as StartAtMainMenu brings it there, then the game
// started in the room as a player would. Null, with the reason in failure, when it did not get there.
std::unique_ptr<MF2App> StartInRoom(const char* program, const char* room, int width, int height, std::string* failure);

// The sample game started in the room as StartInRoom brings it there, with the named mini-game
// opened over it as its opener opens it, by its START_MINIGAME action, and ticked until ready
// answers yes for it. Null, with the reason in failure, when either never shows.
std::unique_ptr<MF2App> StartWithMinigame(const char* program, const char* room, const char* game, int width,
                                          int height, const std::function<bool(hom::HOMMinigameBase&)>& ready,
                                          std::string* failure);
