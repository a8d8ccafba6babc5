#pragma once

struct SDL_Window;

// The window system can take the game's window or its whole display away from outside (a window
// manager killing the window, another program destroying it, the X server going away). The X
// library then ends the process with exit(1) from inside whatever call noticed it. Watching a
// window routes those ends through one handler instead, which says why and ends the process
// itself. Only X displays can be watched; under other drivers watching does nothing.

// Called once with the reason; it must not return (the X library would end the process after
// it). Null: the X library's own handling.
using Win32DisplayLossHandler = void (*)(const char* reason);
void Win32SetDisplayLossHandler(Win32DisplayLossHandler handler);

// Errors about a watched window (it no longer exists) and the loss of the display connection
// while a window is watched go to the handler; errors about other resources keep the handling
// they had. Every window the platform creates is watched until it is destroyed.
void Win32WatchDisplayLoss(SDL_Window* window);
// The window is being destroyed by its owner: errors about it are no longer a loss.
void Win32UnwatchDisplayLoss(SDL_Window* window);

// The reasons the handler is given.
constexpr const char* kWindowDestroyedReason = "The game's window was destroyed from outside; the game ends.";
constexpr const char* kDisplayLostReason = "The connection to the game's display was lost; the game ends.";
