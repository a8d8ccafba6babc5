#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/vec.h"
#include "tools/sample_content/room_artwork.h"

class GameApp;
class LogCapture;
namespace hom {
class HOMItem;
class HOMMinigameBase;
class HOMMinigameJigsaw;
class HOMMinigameNodeInfect;
class HOMMinigamePictureSwap;
struct HOMJigsawPiece;
struct HOMSwapPiece;
}  // namespace hom

// A player's moves in the sample game's three puzzles (the hall's tapestry, the tower's pane and
// the study's bead board), made with the mouse through the system's event queue like those of
// tests/game/room_player.h, and what the tests read of the running puzzles.

inline constexpr const char* kTapestryGame = "tapestry_swap";
inline constexpr const char* kPaneGame = "pane_jigsaw";
inline constexpr const char* kBeadGame = "bead_board";

// Frames a puzzle is given to open, to settle after a move, to end or to close.
constexpr int kPuzzleFrames = 600;

// Ticks until the condition holds; false when it never does within the bound or the game stops.
bool TickUntilPuzzle(GameApp& app, const std::function<bool()>& condition, int frames = kPuzzleFrames);

hom::HOMMinigameBase* RunningPuzzle(const char* game);
hom::HOMMinigamePictureSwap* Tapestry();
hom::HOMMinigameJigsaw* Pane();
hom::HOMMinigameNodeInfect* BeadBoard();
// The item of that name in the running puzzle's room, or null.
hom::HOMItem* PuzzleItem(const char* game, const std::string& name);

// The middle of an item as it lies now, in fractions of the screen.
Vec2 ItemCentre(const hom::HOMItem& item);

// The opener in the game screen's room clicked once the room finds it under the pointer; then
// frames until the puzzle runs, takes moves and shows its panel.
void OpenPuzzle(GameApp& app, const char* opener, const sample::ItemPlace& place, const char* game);
// The panel's close button clicked; frames until the puzzle has closed.
void ClosePuzzle(GameApp& app, const char* game);
// The reward popup shows once the puzzle is won; its OK puts the reward into the inventory.
void TakePuzzleReward(GameApp& app, const char* reward);
// A click on the opener only says why the finished puzzle does not open.
void ExpectPuzzleRefused(GameApp& app, const LogCapture& log, const char* opener, const sample::ItemPlace& place,
                         const char* game);
// The solved puzzle's thing shows in the opener's place under its own name (the tooltip's text),
// the opener is gone, and a click there only says why the puzzle does not open.
void ExpectSolvedLook(GameApp& app, const LogCapture& log, const char* opener, const char* solved, const wchar_t* name,
                      const sample::ItemPlace& place, const char* game);

// ---- the tapestry ----

// The squares in their list order: a square's index is its home slot.
std::vector<hom::HOMSwapPiece*> TapestrySquares();
bool TapestrySquareHome(const hom::HOMSwapPiece& square);
// The square clicked, and frames until the swap game and the square's item are idle.
void ClickSquare(GameApp& app, hom::HOMSwapPiece& square);
// Every square brought to its slot by exchanges, then turned upright, as a player clicks them.
void SetTheTapestryRight(GameApp& app);

// ---- the pane ----

std::vector<hom::HOMJigsawPiece*> PanePieces();
// The piece's home slot centre, in fractions of the screen.
Vec2 PieceHomeCentre(const hom::HOMJigsawPiece& piece);
// Frames until the jigsaw (the pane, or the running jigsaw of that name) has no piece held,
// dragged or turning.
bool WaitForPaneIdle(GameApp& app, const char* game = kPaneGame);
// A click on the piece at the point, with no drag, and frames until it settles.
void ClickPiece(GameApp& app, const Vec2& point);
// The piece picked up at its middle, dragged to the point and dropped there, in the pane or the
// running jigsaw of that name.
void DragPiece(GameApp& app, const hom::HOMJigsawPiece& piece, const Vec2& to, const char* game = kPaneGame);
// The piece turned upright by clicks at its middle, then dragged home.
void PlacePiece(GameApp& app, hom::HOMJigsawPiece& piece);

// ---- the bead board ----

// The lever (from 1) pulled by a click, and frames until its flood has ended.
void PullLever(GameApp& app, int lever);
// The beads' values by node uid 1 … 7; -1 for a node without a bead.
std::vector<int> BeadValues();
// The count the lever's text item shows.
std::wstring LeverCount(int lever);
