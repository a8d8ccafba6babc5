#pragma once

#include <string>
#include <vector>

#include "core/vec.h"

class GameApp;
namespace hom {
class HOMMinigameColorDropper;
class HOMMinigameTanagram;
class HOMMinigameTripeaks;
class HOMTableTopCard;
class HOMTanagramPiece;
}  // namespace hom

// A player's moves in the sample game's tri-peaks (the hall's deck), tangram (the study's puzzle
// box) and colour drop (the tower's signal board), made with the mouse through the system's event
// queue like those of tests/game/puzzle_player.h, and what the tests read of the running games.

inline constexpr const char* kPeaksGame = "card_peaks";
inline constexpr const char* kTangramGame = "box_tangram";
inline constexpr const char* kSignalGame = "signal_lamps";

hom::HOMMinigameTripeaks* Peaks();
hom::HOMMinigameTanagram* Tangram();
hom::HOMMinigameColorDropper* SignalBoard();

// ---- the card game ----

// The cards lying on the board (layout cards, the pile's top and the deck), layers from the
// bottom; none without a running game.
std::vector<hom::HOMTableTopCard*> TableCards();
// The layout cards among them.
std::vector<hom::HOMTableTopCard*> LayoutCards();
// A point of the card that a higher card leaves in sight (in its top half), in fractions of the
// screen; and the point of its own pixels (from its top left corner) on the screen.
Vec2 CardPoint(const hom::HOMTableTopCard& card);
Vec2 CardPixel(const hom::HOMTableTopCard& card, int x, int y);
// The deck in the hall clicked, frames until the board is open and takes moves and the deal has
// come to rest.
void OpenThePeaks(GameApp& app);
// Frames until the board has no card in flight and has counted its moves, each no-more-moves
// prompt confirmed once it stands still; false when it never settles or the game closes.
bool WaitForPeaksIdle(GameApp& app);
// One move as a greedy player makes it: a playable card read from the running board clicked at its
// place, else the deck; then frames until the board is idle. False when neither was there.
bool PlayOneCard(GameApp& app);
// Greedy moves until the game is won and has closed (each redeal's prompt confirmed on the way).
void PlayThePeaksToTheWin(GameApp& app);

// ---- the tangram ----

// A point where the piece, and no piece above it, takes the pointer, in fractions of the screen;
// (-1, -1) when there is none.
Vec2 PieceGrip(hom::HOMTanagramPiece& piece);
// Press and release at the piece's grip without moving, and the frames after it.
void TurnPiece(GameApp& app, hom::HOMTanagramPiece& piece);
// The piece turned by clicks until its step is 0, then dragged by its grip onto its solution.
void PlaceTangramPiece(GameApp& app, hom::HOMTanagramPiece& piece);

// ---- the signal board ----

// The lamp's (from 0) middle in fractions of the screen, and the tint it shows; "" without it.
Vec2 LampCentre(int lamp);
std::string LampColour(int lamp);
// A click on the pot of the colour, then on the lamp, and frames until the board is idle.
void PaintLamp(GameApp& app, int lamp, const std::string& colour);
