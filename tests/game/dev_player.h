#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <string>

class GameApp;
class MF2App;

// A developer's moves in the running sample game, driven through the system's event queue like
// the player's moves of tests/game/room_player.h: keys with modifiers held, lines typed at the
// console, entries of the debug menu clicked.

// The game started with "-developer" and the editor library's tools, a new player of that name
// made at the menu, until the game screen shows the room; null, with the test failed, when a
// step fails.
std::unique_ptr<MF2App> StartDeveloping(const char* player, const char* room);

// A key pressed and let go with the modifiers held, and the frames after it.
void PressKey(GameApp& app, SDL_Scancode scancode, SDL_Keycode sym, SDL_Keymod held = KMOD_NONE);

// The line typed into the console opened with F11 and entered, and F11 again, which closes it.
void TypeAtTheConsole(GameApp& app, const char* line);

// The debug menu's entry chosen in the menu opened (Ctrl+D) as a developer chooses it with the
// keys: Down until the entry's group is open with the entry selected, then Return. (A click on
// the menu would also reach the room beneath it.)
void ChooseMenuEntry(GameApp& app, const std::string& category, const std::string& label);
