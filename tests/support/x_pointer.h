#pragma once

// The X server's pointer moved the way a player's mouse moves it: by another client, with no
// warp through SDL, so that the program learns of it only from the motion events it is sent.
// The X library is looked up where SDL loaded it; its headers are not included (their short
// names clash with the engine's).

// Moves the pointer to the desktop position; false when there is no X display or library.
bool MovePointerFromOutside(int x, int y);
