#pragma once

class GameApp;
class MF2MinigameScaleSwap;
class MF2MinigameTriggerSwap;

// A player's moves in the sample game's way to the end, the study's apothecary scale (a
// balance-scale swap) and the tower bell's clockwork (a trigger swap), made with the mouse through
// the system's event queue like those of tests/game/puzzle_player.h, and what the tests read of
// the running games.

inline constexpr const char* kScalesGame = "scales_balance";
inline constexpr const char* kClockworkGame = "bell_clockwork";

MF2MinigameScaleSwap* Scales();
MF2MinigameTriggerSwap* Clockwork();

// Frames until the swap game of that name has no piece in flight; a won or closed game at once.
bool WaitForSwapIdle(GameApp& app, const char* game);

// ---- the scale ----

// From the hall through the study's door, and the scale on the desk opened.
void OpenTheScales(GameApp& app);
// The two pans weigh the same.
bool Level(MF2MinigameScaleSwap& scales);
// The beam leans towards the second pan of the game's walk order (a positive angle) when it is
// the heavier, towards the first when that one is, and comes to rest at that tilt.
void ExpectTheBeamLeansToTheHeavierPan(GameApp& app);
// The weight of the running scale's list index clicked at its middle, and frames until it settles.
void ClickSwapPiece(GameApp& app, const char* game, int index);
// Exchanges that bring the pans nearest to level each, the beam's tilt checked after each, until
// the level scale has closed.
void LevelTheScale(GameApp& app);

// ---- the clockwork ----

// A pressed dial stays dark and a pressed lever glows until its release, which moves its dials.
void ExpectAPressedLeverGlows(GameApp& app);
// The levers clicked in the shortest sequence, searched out from the running game's dials, groups
// and wiring, that sets every dial right (each click's move checked against it), until the set
// clockwork has closed.
void SetTheClockworkRight(GameApp& app);
