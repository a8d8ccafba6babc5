#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/vec.h"

class GameApp;
namespace hom {
class HOMMinigameCombi;
class HOMMinigameJigsaw;
class HOMMinigameSimonSays;
struct HOMJigsawPiece;
}  // namespace hom

// A player's moves in the sample game's strongbox (a combination lock in the study), chimes (a
// simon says in the tower) and letter rack (a sorting jigsaw in the hall), made with the mouse
// through the system's event queue like those of tests/game/puzzle_player.h, and what the tests
// read of the running games.

inline constexpr const char* kStrongboxGame = "strongbox";
inline constexpr const char* kChimesGame = "chimes";
inline constexpr const char* kLetterGame = "letter_sort";

// The game screen sent to the room at once, and frames until it shows it.
void GoStraightTo(GameApp& app, const char* room);

hom::HOMMinigameCombi* Strongbox();
hom::HOMMinigameSimonSays* Chimes();
hom::HOMMinigameJigsaw* LetterRack();

// ---- the strongbox ----

enum class DialHand { kLeft, kRight };
// The number the dial points at; -1 without a running lock.
int DialNumber();
// The image the digit window (from 1) shows.
std::string DigitImage(int window);
// The three windows' images, in order.
std::vector<std::string> DigitImages();
// A click on the dial with that button, and frames until the lock is idle.
void TurnDial(GameApp& app, DialHand hand);
// Clicks of that button until the dial points at the number (at least one click).
void TurnDialTo(GameApp& app, DialHand hand, int number);
// The last click of the combination: the windows' images as they stand on the frame the dial
// reaches the number, before the opened lock closes; empty when it never does.
std::vector<std::string> TurnDialToOpen(GameApp& app, DialHand hand, int number);

// ---- the chimes ----

// The chimes' names in the running tune, in order.
std::vector<std::string> Tune();
// Frames until a tune has been demonstrated and the chimes take clicks, each prompt that shows
// meanwhile confirmed once it stands still; answers the prompts' messages in order. Fails the
// test when a chime takes clicks while the tune plays or the tune never ends. The callback runs
// on each frame of the tune in which a chime glows and no prompt covers the chimes.
std::vector<std::string> WaitForTune(GameApp& app, const std::function<void()>& whileLit = {});
// A click on the chime, and frames until its glow has gone.
void RingChime(GameApp& app, const std::string& chime);
// Frames until the chimes have closed, each prompt that shows meanwhile confirmed once it stands
// still; answers the prompts' messages in order.
std::vector<std::string> ConfirmPromptsUntilClosed(GameApp& app);
// The prompt's OK, and frames until the prompt has gone.
void ConfirmPrompt(GameApp& app);

// ---- the letter rack ----

hom::HOMJigsawPiece* Letter(const std::string& name);
// The letter's top left corner as it lies now; (-1, -1) without it.
Vec2 LetterCorner(const std::string& name);
bool LetterPlaced(const std::string& name);
// The middle a sorted letter (by its index of sample::LetterName) takes in its hole: the first of
// a colour above the hole's middle, the second below it.
Vec2 SortedLetterCentre(int index);
// The middle of the pigeonhole (0 red, 1 green, 2 blue), in fractions of the screen.
Vec2 PigeonholeCentre(int hole);
// The letter dragged from its middle to the point and dropped there, and frames until it settles.
void DragLetter(GameApp& app, const std::string& name, const Vec2& to);
